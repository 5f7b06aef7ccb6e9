#include "message_hook.h"

#include <QCoreApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QSlider>

#include "libraries.h"
#include "main_window.h"
#include "window_message.h"
#include "window_messages.h"

MessageHook::MessageHook(TfmMain& window) : QObject(&window), window_(window) {}

bool MessageHook::eventFilter(QObject* watched, QEvent* event) {
  GetMessageHook(window_, watched, event);
  return false;  // never swallowed: the event goes on as usual
}

void GetMessageHook(TfmMain& window, QObject* watched, QEvent* event) {
  TfmMain* w = &window;
  if (watched == w->plMovie && event->type() == WindowMessageEventType &&
      static_cast<WindowMessageEvent*>(event)->Msg == WM_GRAPHNOTIFY) {
    GraphNotify();
  }
  // Qt hands a mouse event the track bar leaves unused on to its parents;
  // only its delivery to the track bar itself counts, once per press.
  if (watched != w->tbMain) return;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:  // a second press in quick succession
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) w->Playback().SetSeeking(true);
      break;
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        w->Playback().SetSeeking(false);
        SetPos(w->tbMain->value());
      }
      break;
    default:
      break;
  }
}

MessageHook* InstallMessageHook(TfmMain& window) {
  auto* hook = new MessageHook(window);
  QCoreApplication::instance()->installEventFilter(hook);
  return hook;
}
