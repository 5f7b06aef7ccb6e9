// The application-wide key watcher behind SetHook/FreeHook: it sees every key
// press of the program, in any of its windows, and posts WM_KEYNOTIFY with
// the key's virtual-key code to the main window. It observes and never
// swallows a key.
#pragma once

#include <QObject>

class KeyHook : public QObject {
 public:
  explicit KeyHook(QObject* parent = nullptr) : QObject(parent) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
