// The toolbar's nine 20x20 pictures and the program's icon, drawn in code.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

inline constexpr int ToolbarPictureCount = 9;

// Picture index 0..8: open file, play, pause, stop, load subtitle, subtitle
// font, origin size, double size, full screen.
QPixmap ToolbarPicture(int index);
// The program's icon drawn at size x size pixels (no application object needed).
QImage ProgramIconImage(int size);
QIcon ProgramIcon();
