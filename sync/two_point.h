// Synchronising by hand: the user marks lines at the moments they are
// spoken, and the marks give the synchronisation offset and, with two marks
// far enough apart, the speed of the subtitle against the movie.
//
// As in the fit, a cue at time t of the subtitle's clock (milliseconds)
// shows at movie time (t - offset) x speed, where speed is the working
// frame rate over the movie's rate for clock-timed cues, and the scale of
// frame numbers for frame-numbered ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// One mark: the start of the cue the user took, on the subtitle's clock,
// and the movie time at which its line was heard (both milliseconds).
struct SyncMark {
  double CueMs = 0;
  double MovieMs = 0;
};

struct MarkSolution {
  enum class Kind {
    Offset,          // one mark (or a second one too close): the offset alone, speed kept
    OffsetAndSpeed,  // two marks: both
    TooClose,        // two marks less than a tenth of the movie apart: the later one alone gave the offset
    Disagree,        // two marks that no forward speed joins (reversed, same cue, speed beyond 1/2..2)
    OutOfRange,      // the offset would leave the 32-bit range
  };
  Kind What = Kind::Offset;
  int32_t OffsetMs = 0;
  double Speed = 1.0;
};

// The slowest and fastest speeds two marks may give: a subtitle twice too
// slow or too fast is another film, not another frame rate.
inline constexpr double kSlowestMarkedSpeed = 0.5;
inline constexpr double kFastestMarkedSpeed = 2.0;

// The timing that puts the marks' cues at their movie times. One mark keeps
// currentSpeed and finds the offset; two marks at least a tenth of
// movieLengthMs apart find offset and speed together (the last two marks
// count). A second mark too close to the first gives the offset alone, as
// if it were the only one (the caller drops the first); one that disagrees
// leaves the first one's solution (the caller drops the second).
MarkSolution SolveMarks(const std::vector<SyncMark>& marks, double currentSpeed, double movieLengthMs);

// A cue as the mark picker sees it: start and end on the subtitle's clock.
struct MarkableCue {
  double StartMs = 0;
  double EndMs = 0;
};

// The cue a mark takes at subtitle time nowMs (cues in order of their
// starts): the one shown now, the latest started when several are; between
// two cues the one nearer in time (the last one shown, or the next one when
// the line is heard before its text shows); before the first cue the first,
// after the last the last. Empty when there are no cues.
std::optional<size_t> PickMarkedCue(const std::vector<MarkableCue>& cues, double nowMs);

// Subtitle time of a movie time under a timing: movieMs / speed + offset.
double SubtitleTimeAt(double movieMs, int32_t offsetMs, double speed);
