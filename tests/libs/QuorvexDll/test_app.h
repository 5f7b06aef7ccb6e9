// What the library tests share: a stand-in for the program's main window (the
// library finds it by class "TfmMain" and title "Quorvex"), the program's
// routing of WM_GRAPHNOTIFY to GraphNotify, and waiting with events flowing.
#pragma once

#include <QObject>
#include <QWidget>
#include <functional>
#include <vector>

#include "window_message.h"
#include "wait_for.h"

class TfmMain : public QWidget {
  Q_OBJECT
 public:
  TfmMain();
  std::vector<uint32_t> messages;  // window messages received, in order

 protected:
  bool event(QEvent* event) override;
};

namespace quorvex_test {

// Calls GraphNotify for each WM_GRAPHNOTIFY taken from the queue for the
// panel, as the program's message hook does; counts them.
class GraphNotifyRouter : public QObject {
 public:
  explicit GraphNotifyRouter(QObject* panel);
  ~GraphNotifyRouter() override;
  int notifications = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QObject* panel_;
};

using window_support::WaitFor;
// Runs the event loop for `ms` milliseconds.
void Pump(int ms);

int32_t Pos();
int32_t Dur();
int32_t Rate();

}  // namespace quorvex_test
