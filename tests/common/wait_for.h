// Running the event loop until a condition holds: shared by the tests that
// wait for windows, keys and library events.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace window_support {

// Runs the event loop until done holds or ms milliseconds have passed;
// false when the time ran out. The loop is let to wait for events between
// looks, as the program's own loop does, so timers fire and the handlers
// that run when it has nothing to do (the idle handler) run too. The bound
// is generous: a loaded machine only makes the wait longer.
inline bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > ms) return false;
    QEventLoop turn;
    QTimer::singleShot(5, &turn, &QEventLoop::quit);
    turn.exec();
  }
  return true;
}

}  // namespace window_support
