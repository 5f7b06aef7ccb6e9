// Makes small test movies with the ffmpeg command line. Every frame carries
// its own number twice: as ten black/white blocks across the top half
// (bit k of the number in block k, block 0 on the left) and as text below.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

namespace quorvex_test {

struct MovieRecipe {
  QString fileName;   // e.g. "m25.avi"; the extension picks the container
  QString videoCodec; // mpeg4, mpeg1video, mpeg2video; empty: sound only
  QString audioCodec; // libmp3lame, pcm_s16le, mp2; empty: no sound
  QString rate;       // ffmpeg rate: "25", "24000/1001", "30000/1001"
  int frames = 50;
  int width = 320;
  int height = 240;
};

// Writes the movie into `folder`; returns its path, or an empty string (with
// the reason in `error`) when ffmpeg fails.
QString MakeMovie(const QString& folder, const MovieRecipe& recipe, QString* error);

// Frame number read back from a picture of a whole frame (any scale): -1
// when the blocks are not clearly black or white.
int ReadFrameCode(const QImage& picture);

// The rectangle a picture of size `movie` takes inside `area` when it is
// scaled to fit with its aspect kept and centred.
QRect FittedRect(QSize movie, QRect area);

}  // namespace quorvex_test
