// The thread message hook GetMessageHook: an application-wide event filter
// that sees every event before it is delivered and never swallows one. It
// picks out the movie library's WM_GRAPHNOTIFY at the movie panel and the
// left mouse button going down and up on the position track bar.
#pragma once

#include <QObject>

class TfmMain;

class MessageHook : public QObject {
 public:
  // Watches for window, which owns the hook.
  explicit MessageHook(TfmMain& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TfmMain& window_;
};

// The hook procedure: looks at one event about to be delivered to watched.
void GetMessageHook(TfmMain& window, QObject* watched, QEvent* event);

// Installs the hook of window on the application, owned by window; the
// program never removes it (it goes with its owner).
MessageHook* InstallMessageHook(TfmMain& window);
