#include "window_map_watch.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "x11_access.h"

namespace {

struct MapWatch {
  QPointer<QWidget> widget;  // a top-level widget; Qt may give it a new X window when it shows it again
  std::function<void()> callback;
};

// Sees every X event before Qt handles it and picks out the map
// notifications of the watched windows.
class MapWatcher : public QAbstractNativeEventFilter {
 public:
  static MapWatcher& Instance() {
    static MapWatcher* watcher = [] {
      auto* w = new MapWatcher;
      QCoreApplication::instance()->installNativeEventFilter(w);
      return w;
    }();
    return *watcher;
  }

  void Add(MapWatch watch) {
    Prune();
    watches_.push_back(std::move(watch));
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) return false;
    const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
    for (const MapWatch& watch : watches_) {
      if (!watch.widget || static_cast<xcb_window_t>(watch.widget->internalWinId()) != map->window) continue;
      // Qt handles the notification first; the callback runs after it.
      QTimer::singleShot(0, watch.widget.data(), watch.callback);
    }
    return false;
  }

 private:
  void Prune() {
    std::erase_if(watches_, [](const MapWatch& w) { return w.widget.isNull(); });
  }
  std::vector<MapWatch> watches_;
};

}  // namespace

void CallOnEveryMap(QWidget* widget, std::function<void()> callback) {
  if (!widget || !CurrentX11()) return;
  QWidget* window = widget->window();
  MapWatcher::Instance().Add({window, std::move(callback)});
}

std::optional<QMargins> FrameExtents(QWidget* widget) {
  const auto x11 = CurrentX11();
  if (!x11 || !widget) return std::nullopt;
  const xcb_atom_t extents = InternAtom(x11->connection, "_NET_FRAME_EXTENTS");
  const std::vector<uint32_t> v = ReadProperty32(x11->connection, NativeWindow(widget), extents, XCB_ATOM_CARDINAL);
  if (v.size() < 4) return std::nullopt;
  return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3]));
}
