// A subtitle file rewritten with a fitted timing: every time in it moved and
// stretched, every other byte kept, in its own layout and encoding (UTF-8 or
// 8-bit as it was; UTF-16 back to UTF-16 in its byte order, mark kept).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The timing the player shows a subtitle with, to be written into it: a
// clock time t (ms) becomes (t - offset) x factor, a MicroDVD frame f
// becomes (f - offset x rate / 1000) x frame factor, each rounded to the
// nearest and held at 0.
struct Retiming {
  int32_t OffsetMs = 0;     // the synchronisation offset
  double Factor = 1.0;      // working rate / movie rate (clock-timed layouts, idx timestamps)
  double MovieRate = 25;    // the rate that turns the offset into frames (MicroDVD): the working rate
  double FrameFactor = 1.0; // the scale of frame numbers (MicroDVD)
};

// The text of a subtitle (UTF-8 or 8-bit, the layout named by its first
// non-empty line) retimed; every byte but the times' is kept, line ends and
// a UTF-8 mark included. A text of no known layout comes back unchanged.
std::string RetimeText(std::string_view text, const Retiming& timing);

// The index of an idx/sub set retimed: every "timestamp: h:m:s:ms" line
// moved (a "delay:" in force stays in force and is kept as written), every
// other byte kept.
std::string RetimeIdxText(std::string_view text, const Retiming& timing);

// Reads source, retimes it and writes it to target. Throws the platform's
// runtime errors (FileOpenError, FileCreateError, WriteError).
void WriteRetimed(const std::string& source, const std::string& target, const Retiming& timing);

// Writes the .idx sourceIdx retimed to targetIdx and puts the set's pictures
// beside it under the target's name: a hard link to the source's .sub (a
// copy where the two folders lie on different file systems); nothing when
// the two names are the same file. Throws as WriteRetimed does.
void WriteRetimedSet(const std::string& sourceIdx, const std::string& sourceSub, const std::string& targetIdx,
                     const Retiming& timing);
