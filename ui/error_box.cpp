/*
 * Holds the error box and the places that catch std::exception so that no such error leaves a Qt
 * handler.
 */
#include "error_box.h"

#include <QMessageBox>
#include <exception>

#include "startup_rules.h"

namespace {
// Set only through KeepBoxesAbove and read when each box opens.
bool boxesAbove = false;
}  // namespace

void KeepBoxesAbove(bool above) { boxesAbove = above; }

void KeepAboveMainWindow(QWidget* box) {
  if (boxesAbove) box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void ShowErrorBox(const std::string& message) {
  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                  QString::fromStdString(ErrorBoxText(message)), QMessageBox::Ok);
  box.setObjectName("ErrorBox");
  KeepAboveMainWindow(&box);
  box.exec();
}

bool RunHandler(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& e) {
    ShowErrorBox(e.what());
  }
  return false;
}

QuorvexApplication::QuorvexApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QuorvexApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowErrorBox(e.what());
  }
  // An event whose handler threw counts as handled.
  return true;
}
