#include "window_placement.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include "window_map_watch.h"

namespace {

// The frame the window manager gave the window, or failing that the one Qt
// measured (none off X11 or before the window is shown).
QMargins KnownFrame(QWidget* window) {
  if (const auto extents = FrameExtents(window)) return *extents;
  const QRect frame = window->frameGeometry();
  const QRect client = window->geometry();
  return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                  frame.bottom() - client.bottom());
}

void Place(QWidget* dialog, QWidget* form, const QMargins& dialogFrame) {
  const QRect formFrame = form->geometry().marginsAdded(KnownFrame(form));
  const QSize outer = dialog->size().grownBy(dialogFrame);
  const QPoint frameTopLeft(formFrame.left() + (formFrame.width() - outer.width()) / 2,
                            formFrame.top() + (formFrame.height() - outer.height()) / 2);
  // The window itself, inside its frame: Qt's idea of the frame of a window
  // that is not mapped is none at all.
  dialog->setGeometry(QRect(frameTopLeft + QPoint(dialogFrame.left(), dialogFrame.top()), dialog->size()));
}

// Rides on the dialog: the form to centre on at the dialog's next mapping.
class CentringWatch : public QObject {
 public:
  explicit CentringWatch(QWidget* dialog) : QObject(dialog), dialog_(dialog) {
    setObjectName("CentringWatch");
    CallOnEveryMap(dialog, [this] { Mapped(); });
  }
  void Centre(QWidget* form) { form_ = form; }

 private:
  void Mapped() {
    if (!form_ || !dialog_) return;
    if (const auto real = FrameExtents(dialog_)) Place(dialog_, form_, *real);
    form_ = nullptr;
  }
  QPointer<QWidget> dialog_;
  QPointer<QWidget> form_;
};

}  // namespace

void CentreOnWindow(QWidget* dialog, QWidget* form) {
  if (!dialog || !form) return;
  auto* watch = dialog->findChild<CentringWatch*>("CentringWatch", Qt::FindDirectChildrenOnly);
  if (!watch) watch = new CentringWatch(dialog);
  watch->Centre(form);
  // The frame the dialog had when it was last shown, else one like form's.
  Place(dialog, form, FrameExtents(dialog).value_or(KnownFrame(form)));
}
