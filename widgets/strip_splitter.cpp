/*
 * A vertical splitter whose handle follows a left-button drag itself. Each mouse move shows a
 * rubber-band line where the drop would put the handle's top, using the same StripHeightAfterDrag
 * limits. Releasing the button hands that top to FinishDrag, which turns it into a strip height,
 * stores it, and calls OnMoved only when the height changed. The stored height is applied again on
 * every resize, so the movie panel absorbs the window's size changes.
 */
#include "strip_splitter.h"

#include <QMouseEvent>

#include "strip_rules.h"

StripSplitter::StripSplitter(QWidget* parent) : QSplitter(Qt::Vertical, parent) {
  setOpaqueResize(false);
  setChildrenCollapsible(false);
}

QSplitterHandle* StripSplitter::createHandle() { return new StripSplitterHandle(this); }

void StripSplitter::SetStripHeight(int height) {
  stripHeight_ = height < 0 ? 0 : height;
  if (count() < 2) return;
  const int available = this->height() - handleWidth();
  const int strip = stripHeight_ > available ? available : stripHeight_;
  setSizes({available - strip < 0 ? 0 : available - strip, strip});
}

void StripSplitter::resizeEvent(QResizeEvent* e) {
  QSplitter::resizeEvent(e);
  // The strip keeps its height; the movie panel takes what the window gives.
  SetStripHeight(stripHeight_);
}

void StripSplitter::ShowDragLine(int pos) { setRubberBand(pos); }

void StripSplitter::FinishDrag(int pos) {
  setRubberBand(-1);
  const int available = height() - handleWidth();
  // The strip is what lies below the handle: a height of 400, a handle of 5 and pos 300 give 95.
  const int proposed = height() - pos - handleWidth();
  const int strip = StripHeightAfterDrag(proposed, available);
  // A drop that lands on the current height leaves the layout alone and reports no move.
  if (strip == stripHeight_) return;
  SetStripHeight(strip);
  if (OnMoved) OnMoved();
}

StripSplitterHandle::StripSplitterHandle(StripSplitter* parent)
    : QSplitterHandle(Qt::Vertical, parent), owner_(parent) {
  setCursor(Qt::SplitVCursor);
}

namespace {
// Where the handle's top edge goes for a drag at the mouse position, with the
// same limits the drop applies, so the line shows where the edge will land.
int LimitedHandleTop(StripSplitter* s, int handleTop) {
  const int available = s->height() - s->handleWidth();
  const int strip = StripHeightAfterDrag(s->height() - handleTop - s->handleWidth(), available);
  return s->height() - strip - s->handleWidth();
}
}  // namespace

void StripSplitterHandle::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  dragging_ = true;
  // Where in the handle the mouse took hold, so the handle's top follows the mouse without jumping
  // to it.
  grabOffset_ = e->position().toPoint().y();
}

void StripSplitterHandle::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_) return;
  const int top = mapTo(owner_, e->position().toPoint()).y() - grabOffset_;
  owner_->ShowDragLine(LimitedHandleTop(owner_, top));
}

void StripSplitterHandle::mouseReleaseEvent(QMouseEvent* e) {
  if (!dragging_ || e->button() != Qt::LeftButton) return;
  dragging_ = false;
  const int top = mapTo(owner_, e->position().toPoint()).y() - grabOffset_;
  owner_->FinishDrag(top);
}
