// Placing a dialog over another window by their frames, as a user sees them.
#pragma once

class QWidget;

// Moves dialog (not shown yet) so that its frame is centred on form's frame.
// A window manager frames the dialog only when it maps it, so until then the
// frame it will get is taken to be the one it had when last shown, or else
// one like form's; the dialog is centred again from its real frame as soon
// as it is mapped.
void CentreOnWindow(QWidget* dialog, QWidget* form);
