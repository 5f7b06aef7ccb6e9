// The fonts the windows are designed with.
#pragma once

#include <QFont>

// White Arial, character height 19 pixels: both subtitle labels at start.
QFont DesignedSubtitleFont();
// Arial, character height 11 pixels: the main window and the About box.
QFont DesignedFormFont();
