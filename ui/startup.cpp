// Start-up, settings and shutdown of the main window, and the "Always on
// Top" and "&Exit" commands.
#include <QAction>
#include <unistd.h>

#include "error_box.h"
#include "ini_profile.h"
#include "libraries.h"
#include "instance_window.h"
#include "process_check.h"
#include "main_window.h"
#include "message_hook.h"
#include "startup_rules.h"
#include "window_class.h"
#include "window_map_watch.h"
#include "window_stacking.h"

void TfmMain::FormCreate() {
  LoadSettings();
  ApplyOnTop();
  // The drop target: files, copy only, fetched at the drop.
  setAcceptDrops(true);
  frameDX_ = width() - ClientArea->width();
  frameDY_ = height() - ClientArea->height();
  subtitles_.RawLines.clear();
  subtitles_.ClearCues();
  msgHook_ = InstallMessageHook(*this);
  SetHook();
  SameAsMovie1->setChecked(true);
}

void TfmMain::LoadSettings() {
  const IniProfile ini(SettingsPath());
  onTop_ = ini.ReadBool(SettingSection, OnTopKey, true);
  const uint32_t other = FindOtherInstanceWindow(kMainWindowClass, kMainWindowTitle);
  if (other == 0) return;
  const int32_t storedPid = ini.ReadInteger(LastProcessSection, LastProcessKey, -1);
  if (storedPid == -1) return;
  const std::optional<pid_t> windowPid = WindowProcessId(other);
  // Only a process that runs our own executable under our own user is ended.
  if (IsStaleInstance(windowPid, storedPid)) EndProcessIfOurs(*windowPid);
}

void TfmMain::SaveSettings() {
  IniProfile ini(SettingsPath());
  ini.WriteBool(SettingSection, OnTopKey, onTop_);
  ini.WriteInteger(LastProcessSection, LastProcessKey, static_cast<int32_t>(getpid()));
}

void TfmMain::ApplyOnTop() {
  SetKeepAbove(this, onTop_);
  AlwaysonTop1->setChecked(onTop_);
  KeepBoxesAbove(onTop_);
}

void TfmMain::KeepOnTopWhenMapped() {
  // Hiding the window (full screen) withdraws it, and the window manager
  // drops its states then; Qt shows it again without the keep-above state.
  CallOnEveryMap(this, [this] {
    if (onTop_) SetKeepAbove(this, true);
  });
}

void TfmMain::AlwaysonTop1Click() {
  onTop_ = !onTop_;
  ApplyOnTop();
}

void TfmMain::Exit1Click() { close(); }

void TfmMain::FormClose() {
  playback_.StopAutoSync();
  subtitles_.RawLines.clear();
  subtitles_.RawLines.shrink_to_fit();
  subtitles_.ClearCues();
  FreeHook();
  SaveSettings();
}

void TfmMain::FormDestroy() { setAcceptDrops(false); }
