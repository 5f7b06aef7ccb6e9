/*
 * Builds the language dialog's fixed layout, reads the chosen index back from the selected item on
 * OK, and keeps the dialog centred on the main window's outer rectangle. CentreOn stores that
 * window and places the dialog at once with a guessed frame; showEvent then starts a 10 ms poll
 * that centres it again once the window manager has framed it.
 */
#include "select_language_dialog.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>

#include "language_rules.h"

namespace {

// List items 13 pixels high.
class FixedHeightItems : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 13);
  }
};

}  // namespace

TfmSelLan::TfmSelLan(QWidget* parent)
    : ClassicDialog(parent, QStringLiteral("fmSelLan"), QStringLiteral("Select Language"), 240, 167) {

  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setGeometry(8, 8, 225, 121);
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setSortingEnabled(false);
  ListBox1->setUniformItemSizes(true);
  ListBox1->setItemDelegate(new FixedHeightItems(ListBox1));

  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(136, 136, 75, 25);
  Button1->setAutoDefault(false);
  connect(Button1, &QPushButton::clicked, this, &TfmSelLan::Button1Click);

  // The window manager frames the dialog a moment after it shows; until
  // then its outer size is a guess.
  framePoll_ = new QTimer(this);
  framePoll_->setInterval(10);
  connect(framePoll_, &QTimer::timeout, this, [this] {
    const bool framed = frameGeometry() != geometry();
    if (framed) PlaceCentred();
    // Stops after centring once, or after about two seconds (200 polls of 10 ms) when no frame
    // appears.
    if (framed || ++framePolls_ > 200) framePoll_->stop();
  });
}

void TfmSelLan::CentreOn(QWidget* main) {
  centreOn_ = main;
  PlaceCentred();
}

void TfmSelLan::PlaceCentred() {
  if (!centreOn_) return;
  const QRect outer = centreOn_->frameGeometry();
  QSize frame = frameGeometry().size();
  // Not framed yet: expect the frame the main window has.
  if (frameGeometry() == geometry()) frame = size() + (outer.size() - centreOn_->size());
  // Example: an outer main window 400 wide at x 100 and a framed dialog 250 wide give a left edge
  // of 100 + 75 = 175.
  const QPoint topLeft(outer.x() + (outer.width() - frame.width()) / 2,
                       outer.y() + (outer.height() - frame.height()) / 2);
  if (frameGeometry().topLeft() != topLeft) move(topLeft);
}

void TfmSelLan::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Without a window to centre on, no poll starts.
  if (!centreOn_) return;
  framePolls_ = 0;
  framePoll_->start();
}

void TfmSelLan::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Cancel)) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TfmSelLan::Button1Click() {
  const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
  // With nothing selected, SelectedLang keeps its value and the dialog stays open.
  if (selected.isEmpty()) return;
  // An item text with no integer before " -" makes LanguageIndexOf throw before accept is reached.
  SelectedLang = LanguageIndexOf(selected.first()->text().toStdString());
  accept();
}
