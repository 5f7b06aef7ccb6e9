// The language dialog TfmSelLan: lists the languages of a bitmap subtitle
// set as "<index> - <name>" and keeps the index chosen with OK.
#pragma once

#include <QDialog>
#include <cstdint>

class QListWidget;
class QPushButton;

class TfmSelLan : public QDialog {
 public:
  explicit TfmSelLan(QWidget* parent = nullptr);
  QListWidget* ListBox1 = nullptr;
  QPushButton* Button1 = nullptr;  // "OK"
  int32_t SelectedLang = 0;        // changed only by Button1Click

  // With an item selected: its index into SelectedLang, then close.
  void Button1Click();
};
