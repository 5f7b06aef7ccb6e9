// A window message (number, WParam, LParam) carried as a Qt event, and the
// function that posts one to a widget. Posting never delivers synchronously:
// the event is queued for the GUI thread's event loop.
#pragma once

#include <QEvent>
#include <QObject>
#include <cstdint>

// One fixed event type for every module (shared libraries included), so no
// runtime registration can hand different modules different numbers.
inline constexpr QEvent::Type WindowMessageEventType = static_cast<QEvent::Type>(QEvent::User + 0x403);

class WindowMessageEvent : public QEvent {
 public:
  WindowMessageEvent(uint32_t msg, intptr_t wparam, intptr_t lparam)
      : QEvent(WindowMessageEventType), Msg(msg), WParam(wparam), LParam(lparam) {}
  uint32_t Msg;
  intptr_t WParam;
  intptr_t LParam;
};

// Queues the message for target; safe to call from any thread.
void PostWindowMessage(QObject* target, uint32_t msg, intptr_t wparam = 0, intptr_t lparam = 0);
