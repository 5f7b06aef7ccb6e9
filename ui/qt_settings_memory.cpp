#include "qt_settings_memory.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QSettings>
#include <QStringList>

namespace {

// The folders the file dialogs of this run went through: a dialog that
// closes leaves its history here, a dialog that opens starts from it.
class FileDialogHistory : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::Show && e->type() != QEvent::Hide) return false;
    auto* dialog = qobject_cast<QFileDialog*>(watched);
    if (!dialog) return false;
    if (e->type() == QEvent::Hide) {
      folders_ = dialog->history();
    } else if (!folders_.isEmpty()) {
      QStringList history = folders_;
      for (const QString& folder : dialog->history()) {
        if (!history.contains(folder)) history << folder;
      }
      dialog->setHistory(history);
    }
    return false;
  }

 private:
  QStringList folders_;
};

}  // namespace

void KeepQtSettingsInMemory() {
  // A folder below a device file can never be made, so QSettings finds
  // nothing to read there and nothing it writes reaches a disk (not even a
  // lock file).
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
  }
  if (qApp) qApp->installEventFilter(new FileDialogHistory(qApp));
}
