/*
 * Keeps the window to notify under a mutex and forgets it when Qt reports it destroyed; any thread
 * may post WM_GRAPHNOTIFY, once until acknowledged.
 */
#include "notify_target.h"

#include "window_message.h"
#include "window_messages.h"

namespace quorvex {

NotifyTarget::~NotifyTarget() { Set(nullptr); }

void NotifyTarget::Set(QObject* target) {
  QObject::disconnect(watch_);
  {
    std::lock_guard lock(mutex_);
    target_ = target;
  }
  // A new target starts with no post waiting, so the first Post reaches it.
  pending_.store(false);
  if (target) watch_ = QObject::connect(target, &QObject::destroyed, [this](QObject* gone) { Clear(gone); });
}

void NotifyTarget::Clear(QObject* gone) {
  std::lock_guard lock(mutex_);
  if (target_ == gone) target_ = nullptr;
}

void NotifyTarget::Post() {
  std::lock_guard lock(mutex_);
  if (!target_) return;
  if (pending_.exchange(true)) return;
  PostWindowMessage(target_, WM_GRAPHNOTIFY);
}

}  // namespace quorvex
