/*
 * Builds two Arial fonts at fixed pixel heights, 19 and 11.
 */
#include "subtitle_fonts.h"

QFont DesignedSubtitleFont() {
  QFont f("Arial");
  f.setPixelSize(19);
  return f;
}

QFont DesignedFormFont() {
  QFont f("Arial");
  f.setPixelSize(11);
  return f;
}
