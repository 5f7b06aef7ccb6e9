#include "main_window.h"

#include <QApplication>
#include <QWidget>
#include <cstring>

namespace quorvex {

QWidget* FindMainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (std::strcmp(widget->metaObject()->className(), "TfmMain") == 0 && widget->windowTitle() == "Quorvex")
      return widget;
  }
  return nullptr;
}

}  // namespace quorvex
