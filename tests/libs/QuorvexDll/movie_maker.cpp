/*
 * Synthesizes test movies by running ffmpeg on lavfi sources, and reads the frame number back from
 * any picture of a frame. VideoFilter draws, over black, one white box per bit of the frame number
 * n in the top half, with the number as text below. ReadFrameCode samples the centre of each box
 * to rebuild n. RateValue turns the rate string into frames per second so the sine tone lasts as
 * long as the frames. FittedRect gives the screen area a scaled picture occupies, for grabbing.
 */
#include "movie_maker.h"

#include <QDir>
#include <QProcess>
#include <QStringList>

namespace quorvex_test {
namespace {

// Ten bits hold codes 0 to 1023; a frame past 1023 lights the boxes of n mod 1024.
constexpr int kCodeBits = 10;

QString VideoFilter(const MovieRecipe& recipe) {
  QString filter = QString("color=c=black:s=%1x%2:r=%3,format=yuv420p").arg(recipe.width).arg(recipe.height).arg(recipe.rate);
  // Integer division: 320 gives 32-pixel blocks, while 325 also gives 32 and leaves 5 black pixels
  // at the right.
  const int blockWidth = recipe.width / kCodeBits;
  for (int bit = 0; bit < kCodeBits; ++bit) {
    // Box k is shown while floor(n / 2^k) is odd, that is while bit k of n is set: frame 5 (binary
    // 101) lights blocks 0 and 2.
    filter += QString(",drawbox=x=%1:y=0:w=%2:h=%3:color=white:t=fill:enable='mod(floor(n/%4),2)'")
                  .arg(bit * blockWidth)
                  .arg(blockWidth)
                  .arg(recipe.height / 2)
                  .arg(1 << bit);
  }
  // Font size is a sixth of the height (40 at 240), placed at five eighths down, below the boxes.
  filter += QString(",drawtext=text='%{frame_num}':fontcolor=white:fontsize=%1:x=(w-tw)/2:y=h*5/8").arg(recipe.height / 6);
  return filter;
}

double RateValue(const QString& rate) {
  const QStringList parts = rate.split('/');
  // "24000/1001" gives 23.976..., "25" gives 25.
  return parts.size() == 2 ? parts[0].toDouble() / parts[1].toDouble() : rate.toDouble();
}

}  // namespace

QString MakeMovie(const QString& folder, const MovieRecipe& recipe, QString* error) {
  const QString path = QDir(folder).filePath(recipe.fileName);
  const bool video = !recipe.videoCodec.isEmpty();
  QStringList args{"-v", "error", "-y"};
  if (video) args << "-f" << "lavfi" << "-i" << VideoFilter(recipe);
  if (!recipe.audioCodec.isEmpty()) {
    // 48 frames at 24000/1001 give 2.002 s, written with six decimals.
    const double seconds = recipe.frames / RateValue(recipe.rate);
    args << "-f" << "lavfi" << "-i"
         << QString("sine=frequency=440:sample_rate=44100:duration=%1").arg(seconds, 0, 'f', 6);
  }
  // The lavfi colour source never ends, so -frames:v caps the output at exactly recipe.frames
  // pictures.
  if (video) args << "-frames:v" << QString::number(recipe.frames) << "-c:v" << recipe.videoCodec << "-q:v" << "2";
  if (!recipe.audioCodec.isEmpty()) args << "-c:a" << recipe.audioCodec;
  // The mp3 encoder's start padding would otherwise shift the sound before
  // zero, and the AVI muxer then fills frame 1 with an empty chunk.
  if (recipe.fileName.endsWith(".avi")) args << "-avoid_negative_ts" << "disabled";
  // No output -f is given, so ffmpeg picks the container from this file's extension.
  args << path;
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg", args);
  // Not finishing in 60 s, crashing or a nonzero exit all count as failure; the stderr text plus
  // QProcess's error string then go to `error` when it is given.
  if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
    if (error) *error = QString::fromLocal8Bit(ffmpeg.readAllStandardError()) + ffmpeg.errorString();
    return {};
  }
  return path;
}

// Block width follows the image width, so any scale works; each bit is read at the block's centre,
// a quarter of the height down. Gray above 64 and below 192 is ambiguous and yields -1. For
// example, at 640 wide bit 3 is sampled at x = 224.
int ReadFrameCode(const QImage& picture) {
  if (picture.isNull()) return -1;
  const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
  const double blockWidth = gray.width() / double(kCodeBits);
  const int y = gray.height() / 4;
  int code = 0;
  for (int bit = 0; bit < kCodeBits; ++bit) {
    const int x = static_cast<int>((bit + 0.5) * blockWidth);
    const int level = qGray(gray.pixel(x, y));
    if (level > 64 && level < 192) return -1;
    if (level >= 192) code |= 1 << bit;
  }
  return code;
}

QRect FittedRect(QSize movie, QRect area) {
  // Example: 320x240 in a 480x240 area stays 320x240 and is offset 80 pixels to the right.
  const QSize scaled = movie.scaled(area.size(), Qt::KeepAspectRatio);
  return QRect(area.x() + (area.width() - scaled.width()) / 2, area.y() + (area.height() - scaled.height()) / 2,
               scaled.width(), scaled.height());
}

}  // namespace quorvex_test
