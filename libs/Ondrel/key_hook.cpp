#include "key_hook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "virtual_keys.h"
#include "window_class.h"
#include "window_message.h"
#include "window_messages.h"

bool KeyHook::eventFilter(QObject* watched, QEvent* event) {
  // A key press reaches its native window first; Qt then hands it on to the
  // focus widget and, while ignored, to each parent, and this filter sees
  // every one of those deliveries. Only the delivery to the window counts, so
  // each press is reported once, also for a bare QWindow with the focus.
  // A held key's repeats are the same press.
  if (event->type() != QEvent::KeyPress || !watched->isWindowType()) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->isAutoRepeat()) return false;
  const int32_t code = VirtualKeyFor(key->key());
  if (code == 0) return false;
  if (QWidget* main = FindProgramMainWindow()) PostWindowMessage(main, WM_KEYNOTIFY, code);
  return false;
}
