/*
 * Rewrites each double-click on the watched widget as one on the target, at the same global
 * position.
 */
#include "message_drain.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace quorvex {

bool MessageDrain::eventFilter(QObject* watched, QEvent* event) {
  // A target that was deleted reads as null here.
  if (event->type() != QEvent::MouseButtonDblClick || !target_) return QObject::eventFilter(watched, event);
  const auto* click = static_cast<QMouseEvent*>(event);
  QMouseEvent handed(QEvent::MouseButtonDblClick, target_->mapFromGlobal(click->globalPosition()),
                     click->globalPosition(), click->button(), click->buttons(), click->modifiers());
  QCoreApplication::sendEvent(target_, &handed);
  // Returning true stops the original event.
  return true;
}

}  // namespace quorvex
