// sbMain: the status bar under the subtitle strip, with its five panels at
// fixed places and widths (100, 100, 100, 50, 50 pixels from the left). A
// window too narrow for all of them cuts the last ones off at its edge; no
// panel ever shrinks.
#pragma once

class QLabel;
class QStatusBar;
class QWidget;

constexpr int kStatusPanelCount = 5;

// The status bar with its panels, placed in `parent`; panels[i] is panel i.
QStatusBar* BuildStatusBar(QWidget* parent, QLabel* (&panels)[kStatusPanelCount]);
