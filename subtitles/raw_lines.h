// The trimmed non-empty lines of the last MicroDVD file, kept without a copy
// of their bytes where the cue list holds them already: a line read as a cue
// and written as such files write it, {start}{end}text, is made again from
// the cue's record and text (CR LF back to "|": a line never holds a CR LF of
// its own, since one of the two ends it); any other line is kept as it was.
// Lines made again cost nothing each: they are kept as runs of lines that are
// runs of cues.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cue_list.h"
#include "page_memory.h"

class RawLineList {
 public:
  size_t size() const { return lines_; }
  bool empty() const { return lines_ == 0; }
  // The line as the file held it, trimmed.
  std::string operator[](size_t i) const;

  // Empties the list.
  void Start();
  // The cue list's records and texts, which the lines read as cues refer
  // to; given once the load is done with them.
  void SetCues(const CueList& cues) {
    records_ = cues.SharedRecords();
    texts_ = cues.SharedTexts();
  }
  // The next line, read as cue `cue` from start to end (-1: the "{}" of an
  // end left empty), its text from textOffset in the line on and that cue's
  // text being the line's with every "|" replaced by CR LF; false when the
  // line is not written the usual way, so that it is to be kept as it is.
  bool AddCueLine(std::string_view line, size_t textOffset, int32_t start, int32_t end, size_t cue);
  // The same for a line known to begin with "{start}{end}" as such files
  // write it, its text right after; openEnd for "{}".
  void AddUsualCueLine(size_t cue, bool openEnd) {
    // Inline: a file of usual lines comes here for every line, and it only
    // lengthens the last run.
    if (!runs_.empty()) {
      Run& last = runs_.back();
      if (last.FirstLine + last.Count == lines_ && last.FirstCue + last.Count == cue && last.OpenEnd == openEnd) {
        ++last.Count;
        ++lines_;
        return;
      }
    }
    StartRun(cue, openEnd);
  }
  void AddLine(std::string_view line);

  void clear();
  void shrink_to_fit();
  size_t MemoryBytes() const;

 private:
  // Lines FirstLine to FirstLine + Count - 1 are cues FirstCue on.
  struct Run {
    uint64_t FirstLine;
    uint32_t FirstCue;
    uint32_t Count;
    bool OpenEnd;
  };
  // A line kept as it was: its bytes from Begin in kept_, up to the next
  // kept line's.
  struct Kept {
    uint64_t Line;
    uint64_t Begin;
  };

  void StartRun(size_t cue, bool openEnd);

  size_t lines_ = 0;
  std::vector<Run> runs_;
  PageArray<Kept> kept_;
  PageBuffer keptBytes_;
  std::shared_ptr<const CueList::Records> records_;
  std::shared_ptr<const PageBuffer> texts_;
};

// The same lines in the same order.
bool operator==(const RawLineList& lines, const std::vector<std::string>& other);
