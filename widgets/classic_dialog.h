// The frame of the program's small fixed-size dialogs (the synchronisation,
// language and About dialogs): a title and a close box, kept above other
// windows, an object name, a fixed size and the classic dialog font.
#pragma once

#include <QDialog>
#include <QFont>

// "MS Sans Serif" 11 pixels high, or a face of the same width.
QFont ClassicDialogFont();

class ClassicDialog : public QDialog {
 public:
  ClassicDialog(QWidget* parent, const QString& name, const QString& title, int width, int height,
                const QFont& font = ClassicDialogFont());
};
