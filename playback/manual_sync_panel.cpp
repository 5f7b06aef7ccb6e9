/*
 * Adds the synchronisation dialog's rows for marking cues by hand and turns the marks into an
 * offset, or an offset and a speed, through the playback handler. A 100 ms timer runs only while
 * the dialog shows and keeps "Takes" naming the cue a mark would take; the arrows shift that
 * choice by step_. Each click records the cue's start on the subtitle clock with the movie time
 * now and keeps the last two pairs. SolveMarks turns them into an offset for the dialog's box and,
 * for a pair, a speed for UseSpeed.
 */
#include "manual_sync_panel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "code_page.h"
#include "drift_hint.h"
#include "number_text_rules.h"
#include "playback_handler.h"
#include "synchronize_dialog.h"

namespace {

constexpr int kTop = 156;  // under the "Automatic" row
// The dialog's height is fixed so that the rows from kTop fit: the lowest label ends at 156 + 50 +
// 32 = 238.
constexpr int kDialogHeight = 244;

QString Clock(double ms) {
  // Drops the milliseconds and clamps at zero: 65,432 ms gives "0:1:5", and a negative time gives
  // "0:0:0".
  return QString::fromStdString(FormatClock(static_cast<int32_t>(std::max(0.0, std::floor(ms / 1000)))));
}

// The cue's first line as the strip shows it, without its styling, for
// "Takes".
QString FirstLine(const std::string& text, const std::string& codePage) {
  QString decoded = QString::fromStdString(codePage.empty() ? DecodeSubtitleText(text) : DecodeTextWith(text, codePage));
  decoded = decoded.section(QStringLiteral("\r\n"), 0, 0).section(QLatin1Char('\n'), 0, 0);
  static const QRegularExpression styling(QStringLiteral("<[^>]*>|\\{[^}]*\\}"));
  // Removes <...> and {...} tags and trims, so "<i>Hi</i>\r\nthere" yields "Hi".
  return decoded.remove(styling).trimmed();
}

}  // namespace

// Parenting the panel to the dialog makes Qt delete it with the dialog.
ManualSyncPanel::ManualSyncPanel(PlaybackHandler& playback, TfmSynchronize& dialog)
    : QObject(&dialog), playback_(playback), dialog_(dialog) {
  dialog.setFixedSize(dialog.width(), kDialogHeight);
  btnMark = new QPushButton(QStringLiteral("Line is spoken now"), &dialog);
  btnMark->setObjectName(QStringLiteral("btnMark"));
  btnMark->setGeometry(8, kTop, 130, 25);
  // With autoDefault off, the button does not become the dialog's default, so Enter does not press
  // it.
  btnMark->setAutoDefault(false);
  btnEarlier = new QToolButton(&dialog);
  btnEarlier->setObjectName(QStringLiteral("btnMarkEarlier"));
  btnEarlier->setArrowType(Qt::LeftArrow);
  btnEarlier->setToolTip(QStringLiteral("Take the line before"));
  btnEarlier->setGeometry(142, kTop, 25, 25);
  btnLater = new QToolButton(&dialog);
  btnLater->setObjectName(QStringLiteral("btnMarkLater"));
  btnLater->setArrowType(Qt::RightArrow);
  btnLater->setToolTip(QStringLiteral("Take the line after"));
  btnLater->setGeometry(169, kTop, 25, 25);
  lbTakes = new QLabel(&dialog);
  lbTakes->setObjectName(QStringLiteral("lbTakes"));
  lbTakes->setGeometry(8, kTop + 30, 282, 16);
  lbMarks = new QLabel(&dialog);
  lbMarks->setObjectName(QStringLiteral("lbMarks"));
  lbMarks->setGeometry(8, kTop + 50, 282, 32);
  lbMarks->setWordWrap(true);
  lbMarks->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  btnDriftRate = new QPushButton(&dialog);
  btnDriftRate->setObjectName(QStringLiteral("btnDriftRate"));
  btnDriftRate->setGeometry(200, kTop, 90, 25);
  btnDriftRate->setAutoDefault(false);
  // Stays hidden until ShowDriftOffer finds a rate.
  btnDriftRate->hide();

  follow_ = new QTimer(this);
  follow_->setInterval(100);
  connect(follow_, &QTimer::timeout, this, &ManualSyncPanel::ShowCueToTake);
  connect(btnMark, &QPushButton::clicked, this, &ManualSyncPanel::MarkClick);
  connect(btnEarlier, &QToolButton::clicked, this, [this] {
    --step_;
    ShowCueToTake();
  });
  connect(btnLater, &QToolButton::clicked, this, [this] {
    ++step_;
    ShowCueToTake();
  });
  connect(btnDriftRate, &QPushButton::clicked, this, &ManualSyncPanel::UseDriftRate);
  // The filter starts and stops follow_ as the dialog shows and hides.
  dialog.installEventFilter(this);
}

std::optional<size_t> ManualSyncPanel::CueToTake() const {
  const auto cues = playback_.CuesOnSubtitleClock();
  std::vector<MarkableCue> spans;
  spans.reserve(cues.size());
  for (const auto& cue : cues) spans.push_back({cue.StartMs, cue.EndMs});
  // Maps the movie's clock onto the subtitle's, so PickMarkedCue compares times on one clock.
  const double now = SubtitleTimeAt(playback_.MovieTimeNow(), playback_.State().SyncOffset(), playback_.Speed());
  const auto picked = PickMarkedCue(spans, now);
  if (!picked) return std::nullopt;
  const long long chosen = static_cast<long long>(*picked) + step_;
  // The arrows' step is applied after picking and then clamped: a picked 3 with step_ -5 gives 0,
  // and with 10 cues step_ +20 gives 9.
  return static_cast<size_t>(std::clamp<long long>(chosen, 0, static_cast<long long>(spans.size()) - 1));
}

void ManualSyncPanel::ShowCueToTake() {
  if (!playback_.State().HasMovie()) {
    lbTakes->setText(QString());
    return;
  }
  const auto cues = playback_.CuesOnSubtitleClock();
  const auto take = CueToTake();
  if (!take) {
    lbTakes->setText(QStringLiteral("No line to mark."));
    return;
  }
  const auto& cue = cues[*take];
  // Textless cues in bitmap mode are named by their 1-based place: index 4 shows "picture 5".
  const QString what = cue.Text.empty() && playback_.Host().Subtitles().BitmapMode
                           ? QStringLiteral("picture %1").arg(*take + 1)
                           : QStringLiteral("\u201C%1\u201D").arg(FirstLine(cue.Text, playback_.Host().SubtitleCodePage()));
  // Where the cue starts now on the movie's clock.
  const double shownAt = (cue.StartMs - playback_.State().SyncOffset()) * playback_.Speed();
  // Example: a start of 10,000 ms, an offset of 500 ms and a speed of 1.001 give 9,509.5 ms, shown
  // as "0:0:9".
  const QString text = QStringLiteral("Takes %1 (%2)").arg(what, Clock(shownAt));
  lbTakes->setText(QFontMetrics(lbTakes->font()).elidedText(text, Qt::ElideMiddle, lbTakes->width()));
}

void ManualSyncPanel::MarkClick() {
  const SubtitleState& subtitles = playback_.Host().Subtitles();
  // The movie rate is needed to report a solved speed as a frame rate.
  if (!playback_.State().HasMovie() || !(subtitles.MovieFrameRate > 0)) {
    Say(QStringLiteral("Play a movie first."));
    return;
  }
  const auto cues = playback_.CuesOnSubtitleClock();
  const auto take = CueToTake();
  if (!take) {
    Say(QStringLiteral("No line in the subtitle to mark."));
    return;
  }
  marks_.push_back({cues[*take].StartMs, playback_.MovieTimeNow()});
  // Only the last two marks are kept; a third click drops the oldest.
  if (marks_.size() > 2) marks_.erase(marks_.begin());
  // The next mark starts again from the cue PickMarkedCue picks.
  step_ = 0;

  // One mark keeps the speed in force; a pair solves it anew.
  const MarkSolution s = SolveMarks(marks_, playback_.Speed(), playback_.MovieLengthMs());
  using Kind = MarkSolution::Kind;
  if (s.What == Kind::OutOfRange || s.What == Kind::Disagree) {
    // A rejected mark is removed again, leaving the earlier marks and the timing as they were.
    marks_.pop_back();
    Say(s.What == Kind::Disagree
            ? QStringLiteral("That line does not agree with the first mark: it was left out.")
            : QStringLiteral("That line is too far from its time: it was left out."));
    return;
  }
  // When the marks are too close, the first one goes and the new one alone sets the offset.
  if (s.What == Kind::TooClose) marks_.erase(marks_.begin());

  // Taken before any change, so Cancel can put back the timing from before the marks.
  playback_.RememberTimingBefore();
  if (s.What == Kind::OffsetAndSpeed) playback_.UseSpeed(s.Speed);
  dialog_.seSyn->setValue(s.OffsetMs);
  const QString at = Clock(marks_.back().MovieMs);
  if (s.What == Kind::OffsetAndSpeed) {
    // For example, a speed of 1.001 on a 23.976 fps movie reports 24.000 fps.
    const double rate = s.Speed * subtitles.MovieFrameRate;
    Say(QStringLiteral("Two marks: offset %1 ms, speed as %2 fps.")
            .arg(s.OffsetMs)
            .arg(QString::fromStdString(RateWithThreeDecimals(rate))));
  } else {
    const QString tooClose = s.What == Kind::TooClose ? QStringLiteral("Too close to the first mark. ") : QString();
    // The distance asked for is a tenth of the movie: a 6,000,000 ms movie asks for "0:10:0".
    Say(tooClose + QStringLiteral("Marked at %1: offset %2 ms. Mark a line %3 or more away for the speed.")
                       .arg(at)
                       .arg(s.OffsetMs)
                       .arg(Clock(playback_.MovieLengthMs() / 10)));
  }
}

void ManualSyncPanel::ClearMarks() {
  marks_.clear();
  step_ = 0;
  Say(QString());
}

void ManualSyncPanel::ShowDriftOffer() {
  const auto rate = playback_.DriftRate();
  if (!rate) {
    btnDriftRate->hide();
    return;
  }
  btnDriftRate->setText(QStringLiteral("Use %1 fps").arg(QString::fromStdString(RateWithThreeDecimals(*rate))));
  btnDriftRate->show();
}

void ManualSyncPanel::UseDriftRate() {
  const auto rate = playback_.DriftRate();
  const double movieRate = playback_.Host().Subtitles().MovieFrameRate;
  // Both a drift rate and a positive movie rate are needed, because the speed is their quotient:
  // 25 fps on a 23.976 fps movie gives about 1.0427.
  if (!rate || !(movieRate > 0)) return;
  playback_.RememberTimingBefore();
  playback_.UseSpeed(*rate / movieRate);
  Say(QStringLiteral("Frame rate %1 in use.").arg(QString::fromStdString(RateWithThreeDecimals(*rate))));
}

void ManualSyncPanel::Say(const QString& line) { lbMarks->setText(line); }

bool ManualSyncPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &dialog_) {
    // Each showing starts from the picked cue and a fresh drift offer; the timer then keeps
    // "Takes" current until Hide.
    if (event->type() == QEvent::Show) {
      step_ = 0;
      ShowDriftOffer();
      ShowCueToTake();
      follow_->start();
    } else if (event->type() == QEvent::Hide) {
      follow_->stop();
    }
  }
  // The event is passed on rather than consumed, so the dialog still shows and hides normally.
  return QObject::eventFilter(watched, event);
}
