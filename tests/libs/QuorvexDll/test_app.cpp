/*
 * Stands in for the program around the library. TfmMain records the window message events it
 * receives. GraphNotifyRouter watches every application event for WM_GRAPHNOTIFY aimed at the
 * panel and answers with GraphNotify. Pos, Dur and Rate wrap the library's getters.
 */
#include "test_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include "libraries.h"
#include "window_messages.h"

TfmMain::TfmMain() { setWindowTitle("Quorvex"); }

bool TfmMain::event(QEvent* event) {
  if (event->type() == WindowMessageEventType) {
    messages.push_back(static_cast<WindowMessageEvent*>(event)->Msg);
    // Consumed here, so QWidget never sees the custom event.
    return true;
  }
  return QWidget::event(event);
}

namespace quorvex_test {

// Installed on qApp, so it sees events for every object until the destructor removes it.
GraphNotifyRouter::GraphNotifyRouter(QObject* panel) : panel_(panel) { qApp->installEventFilter(this); }

GraphNotifyRouter::~GraphNotifyRouter() { qApp->removeEventFilter(this); }

bool GraphNotifyRouter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == panel_ && event->type() == WindowMessageEventType &&
      static_cast<WindowMessageEvent*>(event)->Msg == WM_GRAPHNOTIFY) {
    ++notifications;
    GraphNotify();
  }
  // Returning false lets the panel still receive the event.
  return false;
}


void Pump(int ms) {
  // The predicate is never true, so WaitFor always runs for the full time.
  WaitFor([] { return false; }, ms);
}

int32_t Pos() {
  // -99 stays when the getter does not write, making that visible in test failures.
  int32_t value = -99;
  GetPos(&value);
  return value;
}

int32_t Dur() {
  int32_t value = -99;
  GetDur(&value);
  return value;
}

int32_t Rate() {
  int32_t value = -99;
  GetFrameRate(&value);
  return value;
}

}  // namespace quorvex_test
