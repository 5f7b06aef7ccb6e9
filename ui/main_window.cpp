// The main window's construction, its events and the small accessors the
// other subsystems use.
#include "main_window.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include "error_box.h"
#include "message_hook.h"
#include "program_icons.h"
#include "strip_splitter.h"
#include "overlay_window.h"
#include "player_keys.h"
#include "subtitle_display.h"
#include "subtitle_fonts.h"
#include "window_class.h"
#include "window_message.h"

namespace {
// Sizeable, with the system menu and the minimise button; no maximise button.
constexpr Qt::WindowFlags kMainWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                             Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                             Qt::WindowCloseButtonHint;
constexpr int kDesignClientWidth = 550;
constexpr int kDesignClientHeight = 350;
}  // namespace

TfmMain::TfmMain(QWidget* parent) : QWidget(parent, kMainWindowFlags) {
  setObjectName("fmMain");
  setWindowTitle("Quorvex");
  setWindowIcon(ProgramIcon());
  setFont(DesignedFormFont());
  BuildMenus();
  BuildControls();
  playback_.UseControls(ControlsOfPlayback());
  ConnectHandlers();
  new PlayerKeys(this);

  // Designed client size, centred on the desktop.
  resize(kDesignClientWidth, kDesignClientHeight + MainMenu1->sizeHint().height());
  layout()->activate();
  SetWindowClass(this, kMainWindowClass);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  FormCreate();
  KeepOnTopWhenMapped();
}

TfmMain::~TfmMain() {
  FormDestroy();
  // The hook and the boxes' keep-above state go with the window.
  if (msgHook_) QCoreApplication::instance()->removeEventFilter(msgHook_);
  delete msgHook_;
  msgHook_ = nullptr;
  KeepBoxesAbove(false);
}

PlaybackControls TfmMain::ControlsOfPlayback() const {
  return {plMovie,
          tmMovie,
          tbMain,
          {PlayFile1, tbtnOpenFile},
          {Play1, tbtnPlay},
          {Pause1, tbtnPause},
          {Stop1, tbtnStop},
          {NN1, NN2, NN3, tbtnNN1, tbtnNN2, tbtnNN3},
          ContinuedPlayFile1,
          ChangeSubtitleLanguage1,
          {SameAsMovie1, n001, n002, n003, n004, n005},
          CustomRate1};
}

void TfmMain::UseOverlay(TfmSub* overlay) { overlay_ = overlay; }

void TfmMain::SetStatusText(int panel, const QString& text) {
  if (panel >= 0 && panel < 5) sbPanels[panel]->setText(text);
  if (panel == kDriftHintLine && sbHint) {
    sbHint->setText(text);
    sbHint->setToolTip(text);  // whole, where a narrow window cuts the line
    sbHint->setVisible(!text.isEmpty());
  }
}

QString TfmMain::StatusText(int panel) const {
  if (panel == kDriftHintLine) return sbHint ? sbHint->text() : QString();
  return panel >= 0 && panel < 5 ? sbPanels[panel]->text() : QString();
}

QSize TfmMain::ClientSize() const { return ClientArea->size(); }

void TfmMain::SetClientSize(int width, int height) {
  const int outerWidth = width + frameDX_;
  const int outerHeight = height + frameDY_;
  pendingWidth_ = outerWidth;
  pendingHeight_ = outerHeight;
  resize(outerWidth, outerHeight);
  // A window not shown yet lays out at once; a shown one when the resize arrives.
  if (!isVisible()) layout()->activate();
}

SubtitleLabel* TfmMain::lbSubtitle() const { return StripDisplay->Label(); }

ImageSurface* TfmMain::imSubtitle() const { return StripDisplay->Image(); }

SubtitleDisplays TfmMain::Displays() const { return {StripDisplay, overlay_ ? overlay_->Display : nullptr}; }

int32_t TfmMain::ExtraHeight() const {
  // The strip's own height: while a resize squeezes the window below its
  // controls, the layout has already cut the strip short for the moment.
  const int strip = static_cast<const StripSplitter*>(Splitter1)->StripHeight();
  return sbMain->height() + strip + Splitter1->handleWidth() + tbMain->height();
}

bool TfmMain::event(QEvent* e) {
  if (e->type() == WindowMessageEventType) {
    const auto& m = *static_cast<WindowMessageEvent*>(e);
    RunHandler([this, &m] { DispatchWindowMessage(m); });
    return true;
  }
  // The window manager's frame is known once it has placed the window (at
  // the latest when it activates it), and another screen has another work
  // area: the largest size follows both.
  if (e->type() == QEvent::Move || e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowStateChange) {
    KeepLargestSize();
  }
  return QWidget::event(e);
}

bool TfmMain::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Resize) {
    if (watched == plMovie) {
      RunHandler([this] { plMovieResize(); });
    } else if (watched == lbSubParent) {
      StripDisplay->setGeometry(lbSubParent->rect());
      RunHandler([this] { lbSubParentResize(); });
    }
  }
  return QWidget::eventFilter(watched, e);
}

void TfmMain::closeEvent(QCloseEvent* e) {
  // The window closes whatever happens while its settings are saved: by then
  // the lists and the keyboard hook are gone, so the program must not go on.
  RunHandler([this] { FormClose(); });
  e->accept();
  if (quitOnClose_) QCoreApplication::quit();
}

void TfmMain::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!e->spontaneous()) RunHandler([this] { FormShow(); });
}

void TfmMain::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const QSize now = e->size();
  if (now.width() == pendingWidth_ && now.height() == pendingHeight_) {
    pendingWidth_ = pendingHeight_ = -1;  // the size this window asked for
    lastSizingWidth_ = lastSizingHeight_ = -1;
    return;
  }
  if (!isVisible()) return;
  // Any other size comes from the user dragging the border.
  FollowUserResize();
}

void TfmMain::dragEnterEvent(QDragEnterEvent* e) {
  // Files only, and only as a copy.
  if (acceptDrops() && e->mimeData()->hasUrls() && (e->possibleActions() & Qt::CopyAction)) {
    e->setDropAction(Qt::CopyAction);
    e->accept();
  } else {
    e->ignore();
  }
}

void TfmMain::dropEvent(QDropEvent* e) {
  QStringList files;
  for (const QUrl& url : e->mimeData()->urls()) {
    if (url.isLocalFile()) files << url.toLocalFile();
  }
  if (files.isEmpty()) {
    e->ignore();
    return;
  }
  e->setDropAction(Qt::CopyAction);
  e->accept();
  RunHandler([this, &files] { DropFileTarget1Drop(files); });
}
