// The About box TfmAbout: the program's name and build, the maker's home page
// as a link, and an OK button. Made for one showing and destroyed after it.
#pragma once

#include "classic_dialog.h"

class QLabel;
class QPushButton;

class TfmAbout : public ClassicDialog {
 public:
  // Centred over centreOn (the main window) when there is one.
  explicit TfmAbout(QWidget* parent = nullptr, const QWidget* centreOn = nullptr);
  QLabel* Label1 = nullptr;
  QLabel* Label3 = nullptr;
  QPushButton* BitBtn1 = nullptr;

  void Label3Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
};

// Asks the desktop to open the maker's home page; a failure is not reported.
void OpenHomePage();
