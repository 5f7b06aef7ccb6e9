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
// The line for a short hint, after the panels over the rest of the bar's
// width, or over the panels after the first when the bar is too narrow for
// it there; hidden until shown.
QLabel* StatusBarLine(QStatusBar* bar);
