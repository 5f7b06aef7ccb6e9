#include "player_keys.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include "error_box.h"
#include "libraries.h"
#include "main_window.h"
#include "player_key_rules.h"
#include "window_message.h"
#include "window_messages.h"

namespace {

// The Movie menu's separator before Exit: the seek items go above it.
QAction* ExitSeparator(QMenu* movie) {
  for (QAction* a : movie->actions()) {
    if (a->isSeparator() && a->objectName() == "N1") return a;
  }
  return nullptr;
}

// A dialog or a box has the keyboard: its keys are its own.
bool ADialogIsActive() {
  return QApplication::activeModalWidget() != nullptr || qobject_cast<QDialog*>(QApplication::activeWindow());
}

}  // namespace

PlayerKeys::PlayerKeys(TfmMain* window) : QObject(window), window_(window), panel_(window->plMovie) {
  // Play and Pause are never enabled together (the idle handler), so Space
  // is whichever of them the movie's state allows.
  window->Play1->setShortcut(QKeySequence(Qt::Key_Space));
  window->Pause1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::Key_Space)});
  window->NN3->setShortcuts({QKeySequence(Qt::Key_F4), QKeySequence(Qt::Key_F)});
  window->Exit1->setShortcuts({QKeySequence(Qt::Key_Q), QKeySequence(Qt::CTRL | Qt::Key_Q)});

  back_ = new QAction("Back 5 s", window);
  back_->setObjectName("SeekBack1");
  back_->setShortcut(QKeySequence(Qt::Key_Left));
  forward_ = new QAction("Forward 5 s", window);
  forward_->setObjectName("SeekForward1");
  forward_->setShortcut(QKeySequence(Qt::Key_Right));
  window->Movie1->insertActions(ExitSeparator(window->Movie1), {back_, forward_});
  connect(back_, &QAction::triggered, this, [this] { RunHandler([this] { Seek(-kSeekSeconds); }); });
  connect(forward_, &QAction::triggered, this, [this] { RunHandler([this] { Seek(kSeekSeconds); }); });

  if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { UpdateEnabled(); });
  }
  UpdateEnabled();
  // The keyboard hook's reports reach the main window; a double-click on the
  // picture reaches the movie panel (the movie library hands it on there).
  window->installEventFilter(this);
  panel_->installEventFilter(this);
}

// Also called while the window is being destroyed (its children leave it):
// only the watched object's address is compared then, the window is not read.
bool PlayerKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == WindowMessageEventType) {
    const auto& m = *static_cast<WindowMessageEvent*>(event);
    if (m.Msg == WM_KEYNOTIFY && window_->FullScreen()) {
      const auto key = static_cast<int32_t>(m.WParam);
      RunHandler([this, key] { FullScreenKey(key); });
    }
  } else if (watched == panel_ && event->type() == QEvent::MouseButtonDblClick &&
             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    RunHandler([this] { ToggleFullScreen(); });
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void PlayerKeys::UpdateEnabled() {
  // Seeking needs a running movie, as Pause does.
  const bool running = window_->tmMovie->isActive();
  back_->setEnabled(running);
  forward_->setEnabled(running);
}

void PlayerKeys::Seek(int seconds) {
  if (!window_->tmMovie->isActive()) return;
  int32_t position = 0;
  GetPos(&position);
  SetPos(SeekFrame(position, window_->Subtitles().MovieFrameRate, seconds, window_->Playback().MovieLength()));
}

void PlayerKeys::FullScreenKey(int32_t virtualKey) {
  if (ADialogIsActive()) return;
  switch (FullScreenKeyCommand(virtualKey)) {
    case PlayerKeyCommand::SeekBack:
      Seek(-kSeekSeconds);
      break;
    case PlayerKeyCommand::SeekForward:
      Seek(kSeekSeconds);
      break;
    case PlayerKeyCommand::LeaveFullScreen:
      window_->WMKeyNotify(VK_ESCAPE_CODE);
      break;
    case PlayerKeyCommand::Quit:
      window_->WMKeyNotify(VK_ESCAPE_CODE);
      window_->Exit1->trigger();
      break;
    case PlayerKeyCommand::None:
      break;
  }
}

void PlayerKeys::ToggleFullScreen() {
  if (window_->FullScreen()) {
    window_->WMKeyNotify(VK_ESCAPE_CODE);
  } else if (window_->NN3->isEnabled()) {
    window_->NN3->trigger();
  }
}
