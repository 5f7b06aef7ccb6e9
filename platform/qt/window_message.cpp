/*
 * Qt takes ownership of the posted event; a null target posts nothing.
 */
#include "window_message.h"

#include <QCoreApplication>

void PostWindowMessage(QObject* target, uint32_t msg, intptr_t wparam, intptr_t lparam) {
  if (target) QCoreApplication::postEvent(target, new WindowMessageEvent(msg, wparam, lparam));
}
