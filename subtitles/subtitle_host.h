// What the subtitle loader needs from its caller: the main window implements
// it with real message boxes and the bitmap-subtitle library; subdump records.
#pragma once

#include <string>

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
};
