// A reader's cue texts written at the front of the file it reads (see
// CueList::BeginInPlace) for as long as this lives or until Finish, which
// hands the file's bytes to the cue list. Finish comes before any message
// box: the load touches nothing of the list afterwards.
#pragma once

#include "cue_list.h"
#include "text_file.h"

class InPlaceTexts {
 public:
  InPlaceTexts(TextFile& file, CueList& cues) : file_(file), cues_(cues) {
    cues_.BeginInPlace(file_.Data(), file_.Bounds());
    // Room for the cues of a file of short cues at once: what is not used is
    // never touched and takes no memory.
    cues_.ReserveCues(file_.Size() / kFewestBytesPerCue + 1);
  }
  ~InPlaceTexts() { Finish(); }
  static constexpr size_t kFewestBytesPerCue = 24;
  InPlaceTexts(const InPlaceTexts&) = delete;
  InPlaceTexts& operator=(const InPlaceTexts&) = delete;

  // Nothing more is read from the file afterwards.
  void Finish() {
    if (done_) return;
    done_ = true;
    cues_.EndInPlace(file_.ReleaseBytes());
  }

 private:
  TextFile& file_;
  CueList& cues_;
  bool done_ = false;
};
