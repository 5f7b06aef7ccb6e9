// The splitter above the subtitle strip: while it is dragged a line shows the
// new edge, and the strip is resized when the mouse button is released. The
// strip and the movie panel keep at least 30 pixels, except that a strip
// dragged down to 30 pixels or less snaps closed.
#pragma once

#include <QSplitter>
#include <QSplitterHandle>
#include <functional>

class StripSplitter : public QSplitter {
 public:
  explicit StripSplitter(QWidget* parent = nullptr);
  // Called after the user's drag has changed the strip's height.
  std::function<void()> OnMoved;
  // The strip (second widget) gets this height, the movie panel the rest.
  void SetStripHeight(int height);
  int StripHeight() const { return stripHeight_; }
  // Ends a drag at splitter coordinate pos (the strip's new top edge).
  void FinishDrag(int pos);
  void ShowDragLine(int pos);

 protected:
  QSplitterHandle* createHandle() override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  int stripHeight_ = 0;
};

class StripSplitterHandle : public QSplitterHandle {
 public:
  StripSplitterHandle(StripSplitter* parent);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  StripSplitter* owner_;
  bool dragging_ = false;
  int grabOffset_ = 0;
};
