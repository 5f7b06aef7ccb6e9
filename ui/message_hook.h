// The thread message hook GetMessageHook: an application-wide event filter
// that sees every event before it is delivered and never swallows one. It
// picks out the movie library's WM_GRAPHNOTIFY at the movie panel and the
// left mouse button going down and up on the position track bar.
#pragma once

#include <QObject>

class TfmMain;

class MessageHook : public QObject {
 public:
  explicit MessageHook(QObject* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The hook procedure: looks at one event about to be delivered to watched.
// Reaches the main window through fmMain.
void GetMessageHook(QObject* watched, QEvent* event);

// Installs the hook on the application, owned by owner; the program never
// removes it (it goes with its owner).
MessageHook* InstallMessageHook(QObject* owner);
