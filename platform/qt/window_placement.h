// Placing a dialog over another window by their frames, as a user sees them.
#pragma once

class QWidget;

// Moves dialog (not shown yet) so that its frame is centred on form's frame.
// A window manager frames the dialog only when it maps it, so the frame it
// will get is taken to be form's until then, and the dialog is centred again
// from its real frame as soon as it is mapped.
void CentreOnWindow(QWidget* dialog, QWidget* form);
