// The picture's mouse double-clicks go on to the panel the program handed to
// PlayFile, as a video window hands its mouse messages to its owner: the
// program decides what a double-click on its movie means. Installed as an
// event filter on the video window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace quorvex {

class MessageDrain : public QObject {
 public:
  void SetTarget(QWidget* panel) { target_ = panel; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> target_;
};

}  // namespace quorvex
