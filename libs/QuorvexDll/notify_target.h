// The window that receives WM_GRAPHNOTIFY. mpv's wakeup callback runs on
// mpv's threads and may only post; this keeps the target safe to post to from
// there while the GUI thread may change or destroy it.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <atomic>
#include <mutex>

namespace quorvex {

class NotifyTarget {
 public:
  NotifyTarget() = default;
  NotifyTarget(const NotifyTarget&) = delete;
  NotifyTarget& operator=(const NotifyTarget&) = delete;
  ~NotifyTarget();

  // GUI thread: the window to notify from now on (nullptr: nobody).
  void Set(QObject* target);
  // Any thread: posts WM_GRAPHNOTIFY unless one is already waiting in the
  // queue; the next Acknowledge() allows the next post.
  void Post();
  // GUI thread, at the start of handling a notification.
  void Acknowledge() { pending_.store(false); }

 private:
  void Clear(QObject* gone);

  std::mutex mutex_;
  QObject* target_ = nullptr;
  QMetaObject::Connection watch_;
  std::atomic<bool> pending_{false};
};

}  // namespace quorvex
