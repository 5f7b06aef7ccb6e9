/*
 * Implements the shared test helpers: temporary folders with fixture files, and a host that
 * records message boxes, bitmap sets and frame-rate resets. LoadAndDump loads a fixture and turns
 * the loader's outcome, including a thrown RuntimeError, into dump lines through DumpState and
 * EscapeForDump. RunProgram starts a program through popen and returns its standard output and
 * exit status.
 */
#include "test_support.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "errors.h"
#include "loader.h"

// Doubles each backslash and writes CR and LF as \r and \n. Every other byte below 0x20 or above
// 0x7E becomes \x with two lowercase hex digits, e.g. 0xE9 gives \xe9. hex holds those four
// characters plus the terminator.
std::string EscapeForDump(std::string_view text) {
  std::string out;
  char hex[5];
  for (unsigned char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || c > 0x7E) {
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

void RecordingHost::ShowMessage(const MessageBoxRequest& box) {
  Messages.push_back(box);
  // Records how many cues the watched state held when the box appeared, or 0 when no state is
  // watched, so a test can tell which cues were read before the box.
  CuesWhenShown.push_back(watched_ ? watched_->Cues.size() : 0);
}

void RecordingHost::LoadBitmapSet(const std::string& pathWithoutExtension) {
  BitmapSets.push_back(pathWithoutExtension);
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qv-engine-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so the pattern's own buffer is passed; a failure throws
  // before path_ is set.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Gives the owner full rights first, so remove_all can enter the folder. The error_code
  // overloads report failures in ignored instead of throwing from the destructor.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, std::string_view bytes) const {
  std::string path = path_ + "/" + name;
  // Binary mode writes CR LF and NUL bytes exactly as given. An existing file of the same name is
  // truncated, so tests can reuse one name.
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write fixture " + path);
  return path;
}

std::string DumpState(const SubtitleState& state) {
  // The first line is "timebased 1" or "timebased 0", followed by one "cue start end text" line
  // per cue in list order.
  std::string out = std::string("timebased ") + (state.TimeBased ? "1" : "0") + "\n";
  for (size_t i = 0; i < state.Cues.size(); ++i) {
    TTimeSpan cue = state.Cues[i];
    out += "cue " + std::to_string(cue.StartTime) + " " + std::to_string(cue.EndTime) + " " +
           EscapeForDump(cue.Text) + "\n";
  }
  return out;
}

void ExpectLoads(const LoadCase* begin, const LoadCase* end) {
  for (const LoadCase* c = begin; c != end; ++c) EXPECT_EQ(LoadAndDump(c->content), c->dump) << EscapeForDump(c->content);
}

// Only RuntimeError is caught: the boxes shown before it come first, then the error line, then the
// state as the loader left it, so cues read before the failure still appear. Any other exception
// propagates to the test.
std::string LoadAndDump(std::string_view content, const std::string& fileName) {
  TempDir dir;
  const std::string path = dir.Write(fileName, content);
  SubtitleState state;
  RecordingHost host(&state);
  std::string out;
  try {
    LoadSubtitle(state, host, path);
  } catch (const RuntimeError& e) {
    std::string message = e.Message();
    // Replaces each occurrence of the random folder path with DIR, so expected dumps do not depend
    // on the temporary name.
    for (size_t p; (p = message.find(dir.Path())) != std::string::npos;) message.replace(p, dir.Path().size(), "DIR");
    for (const auto& box : host.Messages) out += "message " + box.Caption + "|" + EscapeForDump(box.Text) + "\n";
    return out + "error " + EscapeForDump(message) + "\n" + DumpState(state);
  }
  for (const auto& box : host.Messages) out += "message " + box.Caption + "|" + EscapeForDump(box.Text) + "\n";
  return out + DumpState(state);
}

std::string Utf16LeWithMark(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t u : text) {
    // Each UTF-16 code unit is written low byte first; surrogate pairs pass through as their two
    // units.
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  return bytes;
}

std::string Utf16BeWithMark(std::u16string_view text) {
  std::string bytes = "\xFE\xFF";
  for (char16_t u : text) {
    bytes += static_cast<char>(u >> 8);
    bytes += static_cast<char>(u & 0xFF);
  }
  return bytes;
}

namespace {
std::string Quote(const std::string& arg) {
  std::string q = "'";
  // Wraps the argument in single quotes for the shell; an inner quote becomes '\'' (close, escaped
  // quote, reopen), so "it's" becomes 'it'\''s'.
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}
}  // namespace

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& folder) {
  // The command is "cd folder && program args 2>/dev/null". If the cd fails, the program never
  // runs.
  std::string command = folder.empty() ? "" : "cd " + Quote(folder) + " && ";
  command += Quote(program);
  for (const auto& a : args) command += " " + Quote(a);
  command += " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  // If popen fails, the result is empty output with exit code -1.
  if (pipe == nullptr) return {"", -1};
  ProcessResult run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  // A program ended by a signal, not by exiting, gets -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
