// Plays one movie from start to end through QuorvexDll in a bare window, as
// the program does: a panel inside a top-level window, WM_GRAPHNOTIFY routed
// to GraphNotify, the end reported as WM_STOPPLAYBACK to the main window.
// run.sh measures the CPU time this process uses.
#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

#include "libraries.h"
#include "window_message.h"
#include "window_messages.h"

class TfmMain : public QWidget {
  Q_OBJECT
 public:
  TfmMain() { setWindowTitle("Quorvex"); }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == WindowMessageEventType && static_cast<WindowMessageEvent*>(event)->Msg == WM_STOPPLAYBACK) {
      QApplication::quit();
      return true;
    }
    return QWidget::event(event);
  }
};

class GraphNotifyRouter : public QObject {
 public:
  explicit GraphNotifyRouter(QObject* panel) : panel_(panel) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == panel_ && event->type() == WindowMessageEventType &&
        static_cast<WindowMessageEvent*>(event)->Msg == WM_GRAPHNOTIFY)
      GraphNotify();
    return false;
  }

 private:
  QObject* panel_;
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s MOVIE WIDTH HEIGHT\n", argv[0]);
    return 2;
  }
  TfmMain main;
  auto* layout = new QVBoxLayout(&main);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* panel = new QWidget;
  panel->setFixedSize(std::atoi(argv[2]), std::atoi(argv[3]));
  layout->addWidget(panel);
  main.show();
  GraphNotifyRouter router(panel);
  app.installEventFilter(&router);
  PlayFile(argv[1], panel);
  int32_t rate = 0;
  GetFrameRate(&rate);
  if (rate <= 0) {
    std::fprintf(stderr, "not a movie: %s\n", argv[1]);
    return 1;
  }
  const int rc = app.exec();
  StopMovie();
  return rc;
}

#include "play_movie.moc"
