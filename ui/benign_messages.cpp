#include "benign_messages.h"

#include <QString>
#include <cstdio>
#include <QtGlobal>

namespace {

QtMessageHandler previousHandler = nullptr;

// Messages about the session, not the program, that change nothing it does.
bool IsBenign(QtMsgType type, const QString& message) {
  if (type != QtWarningMsg) return false;
  // No XDG_RUNTIME_DIR (a bare X session, a remote shell): Qt makes its own
  // folder, which the program never uses.
  return message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

void FilterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (IsBenign(type, message)) return;
  if (previousHandler) {
    previousHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

}  // namespace

void QuietBenignQtMessages() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  previousHandler = qInstallMessageHandler(FilterMessage);
}
