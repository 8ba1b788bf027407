/*
 * Shows a document window's picture inside an MDI subwindow and turns Qt input into calls on that
 * window. The surface widget holds no picture of its own: it paints from the window's SurfaceImage
 * and forwards resizes, mouse events and wheel turns to the window's Surface handlers. Scrolling
 * runs both ways: user actions on the bars reach the Scroll methods, while MirrorScrollBars writes
 * the document's scroll state back into the bars. PlaceSurface has to run before there is a
 * surface to paint or receive input.
 */
#include "platform/qt/QtDocumentWindow.h"

#include <QCursor>
#include <QGridLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace platform {

std::uint8_t MouseButtonBits(Qt::MouseButtons buttons) {
  std::uint8_t bits = 0;
  if (buttons & Qt::LeftButton) bits |= 8;
  if (buttons & Qt::RightButton) bits |= 16;
  if (buttons & Qt::MiddleButton) bits |= 32;
  return bits;
}

// The event's own button is added because on a release Qt has already dropped it from buttons().
// Releasing the left button with Shift held gives 1 | 8 = 9.
std::uint8_t MouseShiftState(const QMouseEvent& event, std::uint8_t extra) {
  std::uint8_t shift = extra;
  if (event.modifiers() & Qt::ShiftModifier) shift |= 1;
  if (event.modifiers() & Qt::AltModifier) shift |= 2;
  if (event.modifiers() & Qt::ControlModifier) shift |= 4;
  return shift | MouseButtonBits(event.buttons() | event.button());
}

int MouseButtonIndex(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return 0;
    case Qt::RightButton: return 1;
    case Qt::MiddleButton: return 2;
    // The surface's handlers test for a negative index and leave such buttons to QWidget.
    default: return -1;
  }
}

QtDocumentSurface::QtDocumentSurface(QtDocumentWindowBase& window) : QWidget(&window), Window(window) {
  setObjectName("imgSchPCBFrame");
  setMouseTracking(true);
  // Qt no longer clears the background, so paintEvent must cover the whole exposed rectangle, even
  // when there is no image yet.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

void QtDocumentSurface::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QImage& image = Window.SurfaceImage();
  if (image.isNull())
    painter.fillRect(event->rect(), Qt::white);
  else
    painter.drawImage(event->rect(), image, event->rect());
}

namespace {

CanvasPoint SurfacePointOf(const QMouseEvent& event) {
  const QPoint at = event.position().toPoint();
  return {at.x(), at.y()};
}

}  // namespace

void QtDocumentSurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Window.SurfaceResized(width(), height());
  update();
}

void QtDocumentSurface::mouseMoveEvent(QMouseEvent* event) {
  Window.SurfaceMouseMove(SurfacePointOf(*event), event->buttons());
}

void QtDocumentSurface::mousePressEvent(QMouseEvent* event) {
  const int button = MouseButtonIndex(event->button());
  if (button < 0) return QWidget::mousePressEvent(event);
  Window.SurfaceMouseDown(button, MouseShiftState(*event, 0), SurfacePointOf(*event), false);
}

// Qt delivers the second press of a double click here instead of as a press, so it must be
// forwarded as a mouse down too. A left double click without modifiers passes 64 | 8 = 72.
void QtDocumentSurface::mouseDoubleClickEvent(QMouseEvent* event) {
  const int button = MouseButtonIndex(event->button());
  if (button < 0) return QWidget::mouseDoubleClickEvent(event);
  Window.SurfaceMouseDown(button, MouseShiftState(*event, 64), SurfacePointOf(*event), true);
}

void QtDocumentSurface::mouseReleaseEvent(QMouseEvent* event) {
  const int button = MouseButtonIndex(event->button());
  if (button < 0) return QWidget::mouseReleaseEvent(event);
  Window.SurfaceMouseUp(button, MouseShiftState(*event, 0), SurfacePointOf(*event));
}

void QtDocumentSurface::wheelEvent(QWheelEvent* event) {
  Window.SurfaceWheel(event->angleDelta().y());
  event->accept();
}

QtDocumentWindowBase::QtDocumentWindowBase(const char* objectName, const char* panelName) : QMdiSubWindow(nullptr) {
  setObjectName(objectName);
  // Closing the window destroys it, so pointers to it must not be used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  Panel = new QWidget(this);
  Panel->setObjectName(panelName);
  Grid = new QGridLayout(Panel);
  Grid->setContentsMargins(0, 0, 0, 0);
  Grid->setSpacing(0);
  sbUpDown = new QScrollBar(Qt::Vertical, Panel);
  sbUpDown->setObjectName("sbUpDown");
  sbLeftRight = new QScrollBar(Qt::Horizontal, Panel);
  sbLeftRight->setObjectName("sbLeftRight");
  Grid->addWidget(sbUpDown, 0, 1);
  Grid->addWidget(sbLeftRight, 1, 0, 1, 2);
  setWidget(Panel);
  // actionTriggered comes from user actions, before value() is updated, so the new place is read
  // from sliderPosition().
  connect(sbLeftRight, &QScrollBar::actionTriggered, this, [this](int) {
    if (!Mirroring) ScrollHorizontally(sbLeftRight->sliderPosition());
  });
  connect(sbUpDown, &QScrollBar::actionTriggered, this, [this](int) {
    if (!Mirroring) ScrollVertically(sbUpDown->sliderPosition());
  });
}

QGridLayout& QtDocumentWindowBase::PlaceSurface() {
  Surface = new QtDocumentSurface(*this);
  Surface->setParent(Panel);
  Grid->addWidget(Surface, 0, 0);
  return *Grid;
}

void QtDocumentWindowBase::MirrorScrollBars(const ScrollBarState& horizontal, const ScrollBarState& vertical) {
  Mirroring = true;
  const auto mirror = [](QScrollBar& bar, const ScrollBarState& state) {
    // The page is taken off the maximum: 0 to 1000 with a page of 200 scrolls over 0 to 800. A
    // page larger than the span leaves only Min. The range is set before the value, since setValue
    // clamps to it.
    bar.setRange(state.Min, std::max(state.Min, state.Max - state.PageSize));
    bar.setPageStep(std::max(state.PageSize, 1));
    bar.setSingleStep(std::max(state.SmallChange, 1));
    bar.setValue(state.Position);
    bar.setEnabled(state.Enabled != 0);
  };
  mirror(*sbLeftRight, horizontal);
  mirror(*sbUpDown, vertical);
  Mirroring = false;
}

void QtDocumentWindowBase::RepaintSurface(const CanvasRect& rect) {
  // Right and Bottom are exclusive: 10 to 30 repaints 20 pixels.
  if (Surface != nullptr) Surface->update(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top));
}

CanvasPoint QtDocumentWindowBase::SurfaceOriginOnScreen() const {
  // Without a surface, the window's own corner serves as the origin.
  const QPoint origin = Surface != nullptr ? Surface->mapToGlobal(QPoint(0, 0)) : mapToGlobal(QPoint(0, 0));
  return {origin.x(), origin.y()};
}

CanvasPoint QtDocumentWindowBase::PointerOnScreen() {
  const QPoint at = QCursor::pos();
  return {at.x(), at.y()};
}

}  // namespace platform
