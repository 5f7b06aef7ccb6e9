// Helpers shared by the engine tests: a temporary folder per test, fixture
// files, a host that records what the loader asks of the window, and a dump
// of the loader's outcome in the line format of subdump.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "subtitle_host.h"
#include "subtitle_state.h"

// Text in the escaped form subdump prints.
std::string EscapeForDump(std::string_view text);

class RecordingHost : public SubtitleHost {
 public:
  explicit RecordingHost(const SubtitleState* watched = nullptr) : watched_(watched) {}
  void ShowMessage(const MessageBoxRequest& box) override;
  void LoadBitmapSet(const std::string& pathWithoutExtension) override;
  void FrameRateBackToMovie() override { ++FrameRateResets; }

  std::vector<MessageBoxRequest> Messages;
  std::vector<size_t> CuesWhenShown;  // size of the watched cue list at each box
  std::vector<std::string> BitmapSets;
  int FrameRateResets = 0;

 private:
  const SubtitleState* watched_;
};

// A fresh temporary folder, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& Path() const { return path_; }
  // Writes bytes to a file in the folder and returns its full path.
  std::string Write(const std::string& name, std::string_view bytes) const;

 private:
  std::string path_;
};

// Loads content as a file named fileName and describes the outcome:
// "message <caption>|<text>" lines, "error <message>" (the folder's path
// written as DIR), "timebased 0|1" and "cue <start> <end> <text>" lines.
std::string DumpState(const SubtitleState& state);
std::string LoadAndDump(std::string_view content, const std::string& fileName = "test.txt");

// A file's content and the dump (DumpState) its load must give.
struct LoadCase {
  std::string content;
  std::string dump;
};
// Loads every case through LoadAndDump and compares the dumps.
void ExpectLoads(const LoadCase* begin, const LoadCase* end);

// What a program printed on its standard output, and how it ended.
struct ProcessResult {
  std::string out;
  int exitCode;  // -1 when it did not exit by itself
};
// Runs program with args (no shell between), in folder when one is given,
// with its standard error discarded.
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& folder = "");

// Bytes of a UTF-16 little-endian file: the mark FF FE, then every code unit
// of text, low byte first.
std::string Utf16LeWithMark(std::u16string_view text);
// The same in big-endian order: the mark FE FF, then high byte first.
std::string Utf16BeWithMark(std::u16string_view text);
