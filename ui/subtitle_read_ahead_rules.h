// A subtitle file read on a thread of its own while the movie opens: the
// loader runs there on a store of its own, and what a host would have been
// asked meanwhile (the message boxes, the cues' character set) is kept for
// the GUI thread, which takes the whole result once the movie is open. A
// bitmap set is not read ahead: its language is chosen in a dialog.
#pragma once

#include <exception>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "subtitle_host.h"
#include "subtitle_state.h"

struct SubtitleReadResult {
  std::string name;
  // What the loader made of the file, starting from an empty store.
  SubtitleState state;
  // The file is a bitmap set: nothing was read, the GUI thread loads it.
  bool bitmapSet = false;
  // The character set of the cues, found from the bytes read; nullopt when
  // the file could not be read.
  std::optional<std::string> codePage;
  // The message boxes the load asked for, in order.
  std::vector<MessageBoxRequest> messages;
  // What ended the load, when it did not end by itself.
  std::exception_ptr error;
};

// Loads name into an empty store, as the main window's load would, without
// showing anything.
SubtitleReadResult ReadSubtitle(const std::string& name);

class SubtitleReadAhead {
 public:
  SubtitleReadAhead() = default;
  SubtitleReadAhead(const SubtitleReadAhead&) = delete;
  SubtitleReadAhead& operator=(const SubtitleReadAhead&) = delete;
  ~SubtitleReadAhead() { Drop(); }

  // Starts reading name on a thread of its own, in place of any read before.
  void Start(const std::string& name);
  // The result of the read of name, once it is done; nullopt when no read of
  // that name was started (any other read is dropped).
  std::optional<SubtitleReadResult> Take(const std::string& name);
  // Waits for a read under way and forgets it.
  void Drop();

 private:
  std::string name_;
  std::future<SubtitleReadResult> reading_;
};
