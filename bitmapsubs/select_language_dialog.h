// The language dialog TfmSelLan: lists the languages of a bitmap subtitle
// set as "<index> - <name>" and keeps the index chosen with OK.
#pragma once

#include <cstdint>

#include "classic_dialog.h"

class QKeyEvent;
class QListWidget;
class QPushButton;
class QShowEvent;
class QTimer;

class TfmSelLan : public ClassicDialog {
 public:
  explicit TfmSelLan(QWidget* parent = nullptr);
  QListWidget* ListBox1 = nullptr;
  QPushButton* Button1 = nullptr;  // "OK"
  int32_t SelectedLang = 0;        // changed only by Button1Click

  // With an item selected: its index into SelectedLang, then close.
  void Button1Click();

  // Places the dialog so that its outer rectangle (frame included) is
  // centred on that of `main`, and keeps it there once the window manager
  // has framed it.
  void CentreOn(QWidget* main);

 protected:
  void keyPressEvent(QKeyEvent* e) override;  // Esc does not close: only OK and the close box do
  void showEvent(QShowEvent* e) override;

 private:
  void PlaceCentred();
  QWidget* centreOn_ = nullptr;
  QTimer* framePoll_ = nullptr;
  int framePolls_ = 0;
};
