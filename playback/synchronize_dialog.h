// The synchronisation dialog TfmSynchronize: the offset in milliseconds that
// the position tick adds to every lookup, changed in steps of 10 ms to 10 s.
// Created once at start-up, hidden, and kept until the program ends.
#pragma once

#include <cstdint>
#include <functional>

#include "classic_dialog.h"

class QSpinBox;
class QPushButton;
class QToolButton;
class QKeyEvent;

class TfmSynchronize : public ClassicDialog {
 public:
  explicit TfmSynchronize(QWidget* parent = nullptr);
  QSpinBox* seSyn = nullptr;  // the offset, unbounded 32-bit, read-only text, arrows step 1
  // The offset in milliseconds shown now.
  int32_t Offset() const;
  // Called with the new offset whenever it changes.
  std::function<void(int32_t)> OnOffsetChanged;
  // Asked first by Cancel: true when it put back an earlier timing itself,
  // so the offset is not set to 0.
  std::function<bool()> OnCancel;
  // Told by Reset, after the offset is back at 0.
  std::function<void()> OnReset;
  QToolButton* SpeedButton1 = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  QToolButton* SpeedButton3 = nullptr;
  QToolButton* SpeedButton4 = nullptr;
  QToolButton* SpeedButton5 = nullptr;
  QToolButton* SpeedButton6 = nullptr;
  QToolButton* SpeedButton7 = nullptr;
  QToolButton* SpeedButton8 = nullptr;
  QPushButton* Button1 = nullptr;  // "Reset"
  QPushButton* BitBtn1 = nullptr;  // "OK"
  QPushButton* BitBtn2 = nullptr;  // "Cancel"

  void Button1Click();
  void BitBtn2Click();

 protected:
  void keyPressEvent(QKeyEvent* e) override;  // Esc: Cancel

 private:
  void Step(int amount);  // the eight step buttons
};
