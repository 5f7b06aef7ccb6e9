// Message boxes of the subtitle loader and the other commands: one with no
// owner leaves the main window usable but stays above it, one owned by the
// main window is modal to it. Both return when the user has closed them.
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

#include "error_box.h"
#include "main_window.h"

void TfmMain::ShowMessage(const MessageBoxRequest& box) {
  const QMessageBox::Icon icon =
      box.Icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information;
  const QString text = QString::fromStdString(box.Text);
  const QString caption = QString::fromStdString(box.Caption);
  if (box.OwnedByMainWindow) {
    QMessageBox owned(icon, caption, text, QMessageBox::Ok, this);
    owned.setObjectName("OwnedMessageBox");
    owned.setWindowModality(Qt::WindowModal);
    KeepAboveMainWindow(&owned);
    owned.exec();
    return;
  }
  // No owner: a window of its own, not modal, waited for in a local loop
  // while the main window and its timer go on.
  QPointer<QMessageBox> unowned = new QMessageBox(icon, caption, text, QMessageBox::Ok, nullptr);
  unowned->setObjectName("FreeMessageBox");
  unowned->setAttribute(Qt::WA_DeleteOnClose);
  unowned->setWindowModality(Qt::NonModal);
  KeepAboveMainWindow(unowned);
  // Kept above the main window by the window manager (transient for it):
  // a click on the main window, which stays usable, does not bury the box
  // behind it while it waits for its OK.
  if (isVisible() && windowHandle()) {
    unowned->winId();
    if (QWindow* box = unowned->windowHandle()) box->setTransientParent(windowHandle());
  }
  QEventLoop loop;
  connect(unowned.data(), &QMessageBox::finished, &loop, &QEventLoop::quit);
  connect(unowned.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
  unowned->show();
  loop.exec();
  if (unowned) unowned->deleteLater();
}
