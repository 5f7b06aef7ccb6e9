/*
 * Runs the loader on a worker thread into a fresh store, with a host that records what it is asked
 * rather than showing it; the GUI thread takes the record whole.
 */
#include "subtitle_read_ahead_rules.h"

#include "charset_detect.h"
#include "loader.h"

namespace {

// Keeps what the loader asks of its host; shows nothing.
class RecordingHost : public SubtitleHost {
 public:
  explicit RecordingHost(SubtitleReadResult& result) : result_(result) {}
  void ShowMessage(const MessageBoxRequest& box) override { result_.messages.push_back(box); }
  // A bitmap set is only flagged here; the window discards such a read and loads the set itself.
  void LoadBitmapSet(const std::string&) override { result_.bitmapSet = true; }
  void FrameRateBackToMovie() override {}
  void TextFileRead(std::string_view bytes) override { result_.codePage = SubtitleCodePageOf(bytes); }

 private:
  SubtitleReadResult& result_;
};

}  // namespace

SubtitleReadResult ReadSubtitle(const std::string& name) {
  SubtitleReadResult result;
  result.name = name;
  RecordingHost host(result);
  try {
    LoadSubtitle(result.state, host, name);
  } catch (...) {
    result.error = std::current_exception();
  }
  return result;
}

void SubtitleReadAhead::Start(const std::string& name) {
  Drop();
  name_ = name;
  reading_ = std::async(std::launch::async, [name] { return ReadSubtitle(name); });
}

std::optional<SubtitleReadResult> SubtitleReadAhead::Take(const std::string& name) {
  // A take for another name, or with no read started, waits for any running read and discards it.
  if (!reading_.valid() || name != name_) {
    Drop();
    return std::nullopt;
  }
  name_.clear();
  return reading_.get();
}

void SubtitleReadAhead::Drop() {
  if (reading_.valid()) reading_.wait();
  reading_ = {};
  name_.clear();
}
