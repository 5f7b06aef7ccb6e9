// SetHook / FreeHook: install and remove the key watcher on the running
// application. Both are called from the GUI thread.
#include <QCoreApplication>
#include <QPointer>

#include "key_hook.h"
#include "libraries.h"

namespace {

// The application owns the watcher, so it never outlives the application.
QPointer<KeyHook>& Installed() {
  static QPointer<KeyHook> hook;
  return hook;
}

}  // namespace

extern "C" {

int32_t SetHook(void) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return 0;
  if (!Installed()) {
    auto* hook = new KeyHook(app);
    app->installEventFilter(hook);
    Installed() = hook;
  }
  return 1;
}

int32_t FreeHook(void) {
  KeyHook* hook = Installed();
  if (!hook) return 0;
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(hook);
  Installed() = nullptr;
  delete hook;
  return 1;
}

}  // extern "C"
