// Start-up, settings and shutdown of the main window, and the "Always on
// Top" and "&Exit" commands.
#include <QAction>
#include <unistd.h>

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
  FrameDX = width() - ClientArea->width();
  FrameDY = height() - ClientArea->height();
  RawLines.clear();
  ClearCues();
  MsgHook = InstallMessageHook(this);
  SetHook();
  SameAsMovie1->setChecked(true);
}

void TfmMain::LoadSettings() {
  const IniProfile ini(SettingsPath());
  OnTop = ini.ReadBool(SettingSection, OnTopKey, true);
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
  ini.WriteBool(SettingSection, OnTopKey, OnTop);
  ini.WriteInteger(LastProcessSection, LastProcessKey, static_cast<int32_t>(getpid()));
}

void TfmMain::ApplyOnTop() {
  SetKeepAbove(this, OnTop);
  AlwaysonTop1->setChecked(OnTop);
}

void TfmMain::KeepOnTopWhenMapped() {
  // Hiding the window (full screen) withdraws it, and the window manager
  // drops its states then; Qt shows it again without the keep-above state.
  CallOnEveryMap(this, [this] {
    if (OnTop) SetKeepAbove(this, true);
  });
}

void TfmMain::AlwaysonTop1Click() {
  OnTop = !OnTop;
  ApplyOnTop();
}

void TfmMain::Exit1Click() { close(); }

void TfmMain::FormClose() {
  RawLines.clear();
  RawLines.shrink_to_fit();
  ClearCues();
  FreeHook();
  SaveSettings();
}

void TfmMain::FormDestroy() { setAcceptDrops(false); }
