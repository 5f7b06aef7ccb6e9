// Writes the program's icon, as the program draws it, into PNG files:
//   quorvex_icon_export FOLDER SIZE...
// gives FOLDER/SIZExSIZE/quorvex.png for every SIZE (1 to 1024).
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "program_icons.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: quorvex_icon_export FOLDER SIZE...\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  for (int i = 2; i < argc; ++i) {
    char* end = nullptr;
    const long size = std::strtol(argv[i], &end, 10);
    if (*argv[i] == '\0' || *end != '\0' || size < 1 || size > 1024) {
      std::fprintf(stderr, "quorvex_icon_export: bad size '%s'\n", argv[i]);
      return 2;
    }
    const QString dir = folder + QString("/%1x%1").arg(size);
    const QString file = dir + "/quorvex.png";
    if (!QDir().mkpath(dir) || !ProgramIconImage(static_cast<int>(size)).save(file, "PNG")) {
      std::fprintf(stderr, "quorvex_icon_export: cannot write %s\n", file.toLocal8Bit().constData());
      return 1;
    }
  }
  return 0;
}
