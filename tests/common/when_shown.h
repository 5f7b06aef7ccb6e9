// Acting on a window from inside the loop that shows it, and letting the
// event loop run: shared by the window tests.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace window_support {

// Polls still waiting; a test's end may remove them, so none acts in the next test.
inline std::vector<QPointer<QTimer>>& PendingPolls() {
  static std::vector<QPointer<QTimer>> polls;
  return polls;
}

// Runs act on the first visible top-level widget of type T that matches, as
// soon as one shows (from inside the loop that shows it). Fails the test when
// none shows within ten seconds, and closes the modal dialog then open.
template <class T>
void WhenShown(std::function<void(T*)> act, std::function<bool(T*)> match = nullptr) {
  auto* poll = new QTimer;
  PendingPolls().push_back(poll);
  auto since = std::make_shared<QElapsedTimer>();
  since->start();
  QObject::connect(poll, &QTimer::timeout, [poll, act, match, since] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* found = dynamic_cast<T*>(w);
      if (found && w->isVisible() && (!match || match(found))) {
        poll->stop();
        poll->deleteLater();
        act(found);
        return;
      }
    }
    if (since->elapsed() > 10000) {
      poll->stop();
      poll->deleteLater();
      ADD_FAILURE() << "no window of the expected kind was shown";
      if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
    }
  });
  poll->start(10);
}

// Lets the event loop run (timers fire, idle handlers run) for ms.
inline void RunFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace window_support
