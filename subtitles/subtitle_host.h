// What the subtitle loader needs from its caller: the main window implements
// it with real message boxes and the bitmap-subtitle library; subdump records.
#pragma once

#include <string>
#include <string_view>

enum class MessageIcon { Information, Error };

struct MessageBoxRequest {
  std::string Text;
  std::string Caption;
  MessageIcon Icon = MessageIcon::Information;
  bool OwnedByMainWindow = false;  // false: no owner, the main window stays usable
};

class SubtitleHost {
 public:
  virtual ~SubtitleHost() = default;
  // Shows a message box; returns when the user has closed it.
  virtual void ShowMessage(const MessageBoxRequest& box) = 0;
  // Bitmap branch: hands the set to the bitmap library, named by the path of
  // the .idx file found without its extension, and lets the user pick its
  // language.
  virtual void LoadBitmapSet(const std::string& pathWithoutExtension) = 0;
  // The subtitle frame-rate choice returns to "Same As Movie" (menu marks and
  // status text); the loader has already set FrameRate to MovieFrameRate.
  virtual void FrameRateBackToMovie() = 0;
  // Text branch: the bytes the reader will read (the file as read once, or
  // the UTF-8 copy of a UTF-16 file), handed over before the layout is
  // looked for and before any message of the load; the main window finds
  // the cues' character set in them. Not called when the file cannot be read.
  virtual void TextFileRead(std::string_view bytes) { (void)bytes; }
};
