#include "synchronize_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QWheelEvent>
#include <climits>

#include "tick_rules.h"

namespace {

// The offset's spin box: the whole 32-bit range, its text not editable,
// its own arrows and the Up and Down keys stepping by 1. It has no page
// step: PageUp and PageDown do nothing, and a turn of the wheel steps by 1
// per notch like its arrows, whatever modifier is held.
class OffsetSpinBox : public QSpinBox {
 public:
  explicit OffsetSpinBox(QWidget* parent) : QSpinBox(parent) {
    setRange(INT_MIN, INT_MAX);
    setSingleStep(1);
    setValue(0);
    lineEdit()->setReadOnly(true);
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    switch (e->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
        stepBy(e->key() == Qt::Key_Up ? 1 : -1);  // also with Ctrl, which would step by 10
        e->accept();
        return;
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        e->accept();
        return;
      default:
        QSpinBox::keyPressEvent(e);
    }
  }

  void wheelEvent(QWheelEvent* e) override {
    wheelRest_ += e->angleDelta().y();
    const int notches = wheelRest_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRest_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0) stepBy(notches);
    e->accept();
  }

 private:
  int wheelRest_ = 0;  // the part of a notch turned so far (fine-grained wheels)
};

QToolButton* MakeStepButton(QWidget* parent, const char* caption, int left, int width) {
  auto* button = new QToolButton(parent);
  button->setText(QString::fromLatin1(caption));
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setGeometry(left, 40, width, 22);
  return button;
}

QPushButton* MakeButton(QWidget* parent, const char* caption, int left, int width) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setGeometry(left, 72, width, 25);
  return button;
}

}  // namespace

TfmSynchronize::TfmSynchronize(QWidget* parent)
    : ClassicDialog(parent, QStringLiteral("fmSynchronize"), QStringLiteral("Synchronize"), 298, 108) {

  seSyn = new OffsetSpinBox(this);
  seSyn->setObjectName(QStringLiteral("seSyn"));
  seSyn->setGeometry(24, 8, 185, 22);
  auto* unit = new QLabel(QStringLiteral("ms"), this);
  unit->move(216, 11);
  unit->adjustSize();

  SpeedButton8 = MakeStepButton(this, "-10s", 8, 30);
  SpeedButton1 = MakeStepButton(this, "-1s", 40, 23);
  SpeedButton2 = MakeStepButton(this, "-100ms", 64, 41);
  SpeedButton5 = MakeStepButton(this, "-10ms", 108, 37);
  SpeedButton6 = MakeStepButton(this, "+10ms", 148, 37);
  SpeedButton3 = MakeStepButton(this, "+100ms", 187, 41);
  SpeedButton4 = MakeStepButton(this, "+1s", 230, 23);
  SpeedButton7 = MakeStepButton(this, "+10s", 256, 33);

  Button1 = MakeButton(this, "Reset", 32, 57);
  BitBtn1 = MakeButton(this, "OK", 120, 75);
  BitBtn2 = MakeButton(this, "Cancel", 200, 75);
  BitBtn1->setDefault(true);
  BitBtn1->setAutoDefault(true);

  const struct {
    QToolButton* button;
    int amount;
  } steps[] = {{SpeedButton8, -10000}, {SpeedButton1, -1000}, {SpeedButton2, -100},
               {SpeedButton5, -10},    {SpeedButton6, 10},    {SpeedButton3, 100},
               {SpeedButton4, 1000},   {SpeedButton7, 10000}};
  for (const auto& step : steps) {
    const int amount = step.amount;
    connect(step.button, &QToolButton::clicked, this, [this, amount] { Step(amount); });
  }
  connect(seSyn, &QSpinBox::valueChanged, this, [this](int value) {
    if (OnOffsetChanged) OnOffsetChanged(value);
  });
  connect(Button1, &QPushButton::clicked, this, &TfmSynchronize::Button1Click);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &TfmSynchronize::BitBtn2Click);
}

int32_t TfmSynchronize::Offset() const { return seSyn->value(); }

void TfmSynchronize::Step(int amount) { seSyn->setValue(SteppedOffset(seSyn->value(), amount)); }

void TfmSynchronize::Button1Click() {
  seSyn->setValue(0);
  if (OnReset) OnReset();
}

void TfmSynchronize::BitBtn2Click() {
  if (!OnCancel || !OnCancel()) seSyn->setValue(0);
  reject();
}

// Esc is the Cancel button (the offset returns to 0); the close box only
// closes, keeping the offset.
void TfmSynchronize::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    BitBtn2->click();
    return;
  }
  QDialog::keyPressEvent(e);
}
