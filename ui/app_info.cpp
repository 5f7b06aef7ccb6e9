/*
 * Copies the version facts into QCoreApplication's names and into two application properties.
 */
#include "app_info.h"

#include <QCoreApplication>
#include <QVariant>

void ApplyApplicationInfo(QCoreApplication& app) {
  QCoreApplication::setOrganizationName(app_info::Company);
  QCoreApplication::setApplicationName(app_info::Product);
  QCoreApplication::setApplicationVersion(app_info::FileVersion);
  app.setProperty("FileVersion", app_info::FileVersion);
  app.setProperty("ProductVersion", app_info::ProductVersion);
}
