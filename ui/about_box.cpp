/*
 * Builds the About box and hooks both the box's link label and the main window's menu items to the
 * home page. The box is made with no owner, centred on the main window, run modally and deleted by
 * the caller. Clicks on the link label reach eventFilter because the constructor installs the box
 * as that label's filter.
 */
#include "about_box.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QUrl>

#include "app_info.h"
#include "main_window.h"
#include "subtitle_fonts.h"

void OpenHomePage() { QDesktopServices::openUrl(QUrl(QString::fromUtf8(app_info::HomePage))); }

// Controls sit at fixed pixel positions, and the centring runs last, once the box has its size.
TfmAbout::TfmAbout(QWidget* parent, const QWidget* centreOn)
    : ClassicDialog(parent, "fmAbout", "About", 339, 100, DesignedFormFont()) {

  Label1 = new QLabel(QString::fromUtf8(app_info::AboutCaption), this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(16, 8, 257, 14);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);

  Label3 = new QLabel(QString::fromUtf8(app_info::HomePage), this);
  Label3->setObjectName("Label3");
  Label3->setGeometry(16, 56, 281, 14);
  QFont underlined = Label3->font();
  underlined.setUnderline(true);
  Label3->setFont(underlined);
  // The text colour is set through the palette's WindowText role.
  QPalette green = Label3->palette();
  green.setColor(QPalette::WindowText, QColor(0, 128, 0));
  Label3->setPalette(green);
  Label3->setCursor(Qt::PointingHandCursor);
  Label3->installEventFilter(this);

  BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "OK", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setGeometry(216, 72, 75, 25);
  BitBtn1->setDefault(true);
  // As the default button, OK also answers Enter.
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

  // Centred over the main window.
  if (centreOn) move(centreOn->frameGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TfmAbout::Label3Click() { OpenHomePage(); }

bool TfmAbout::eventFilter(QObject* watched, QEvent* e) {
  // Acting on the left button's release, and only inside the label, lets a press that is dragged
  // off the label open nothing.
  if (watched == Label3 && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && Label3->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint())) {
    Label3Click();
    // Returning true ends the event's delivery here.
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

void TfmMain::HalbrookHomepage1Click() { OpenHomePage(); }

void TfmMain::About2Click() {
  // A fresh box without owner each time, shown modally and destroyed.
  auto* box = new TfmAbout(nullptr, this);
  // Delete-on-close is off so that the box still exists after exec returns, and the delete below
  // is its only release.
  box->setAttribute(Qt::WA_DeleteOnClose, false);
  box->exec();
  delete box;
}
