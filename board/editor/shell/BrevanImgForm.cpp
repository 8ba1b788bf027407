#include "board/editor/shell/BrevanImgForm.h"

#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QWheelEvent>
#include <optional>

#include "board/editor/shell/MainForm.h"
#include "board/editor/shell/StatusBarTexts.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "platform/Canvas.h"
#include "platform/CursorService.h"
#include "platform/Numerics.h"

namespace board {

TBoardCanvas::TBoardCanvas(TBrevanImgForm& owner) : QWidget(&owner), Owner(owner) {
  setObjectName("imgSchPCBFrame");
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

void TBoardCanvas::paintEvent(QPaintEvent* event) {
  RepaintAsked = false;
  QPainter painter(this);
  const QImage& image = Owner.Frame().WindowImage();
  if (image.isNull()) {
    painter.fillRect(event->rect(), Qt::black);
    return;
  }
  painter.drawImage(event->rect(), image, event->rect());
}

void TBoardCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Owner.Frame().FotrelPanelResize(width(), height());
  update();
}

namespace {

// The shift state of a canvas event as the frame takes it: keys, held buttons,
// and whether the press is the second one of a double click.
std::uint16_t ShiftOf(const QMouseEvent& event) {
  std::uint16_t shift = event.type() == QEvent::MouseButtonDblClick ? TImgBrevanFrame::ssDouble : 0;
  const Qt::KeyboardModifiers keys = event.modifiers();
  if (keys & Qt::ShiftModifier) shift |= TImgBrevanFrame::ssShift;
  if (keys & Qt::AltModifier) shift |= TImgBrevanFrame::ssAlt;
  if (keys & Qt::ControlModifier) shift |= TImgBrevanFrame::ssCtrl;
  const Qt::MouseButtons buttons = event.buttons();
  if (buttons & Qt::LeftButton) shift |= TImgBrevanFrame::ssLeft;
  if (buttons & Qt::RightButton) shift |= TImgBrevanFrame::ssRight;
  if (buttons & Qt::MiddleButton) shift |= TImgBrevanFrame::ssMiddle;
  return shift;
}

// Other buttons (back, forward) are not the canvas's.
std::optional<TImgBrevanFrame::TMouseButton> ButtonOf(const QMouseEvent& event) {
  switch (event.button()) {
    case Qt::LeftButton:
      return TImgBrevanFrame::mbLeft;
    case Qt::RightButton:
      return TImgBrevanFrame::mbRight;
    case Qt::MiddleButton:
      return TImgBrevanFrame::mbMiddle;
    default:
      return std::nullopt;
  }
}

}  // namespace

bool TBoardCanvas::PointerAt(QPoint& at) const {
  if (!Pointer) return false;
  at = *Pointer;
  return true;
}

void TBoardCanvas::NotePointer(QPoint at) {
  if (rect().contains(at))
    Pointer = at;
  else
    Pointer.reset();
}

void TBoardCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  NotePointer(at);
  Owner.Frame().imgSchPCBFrameMouseMove(ShiftOf(*event), at.x(), at.y());
  Owner.Frame().NoteCommandRunning();
  Owner.UpdateStatusBar();
}

void TBoardCanvas::mousePressEvent(QMouseEvent* event) {
  const auto button = ButtonOf(*event);
  if (!button) return QWidget::mousePressEvent(event);
  const QPoint at = event->position().toPoint();
  NotePointer(at);
  Owner.Frame().imgSchPCBFrameMouseDown(*button, ShiftOf(*event), at.x(), at.y());
  Owner.Frame().SettleScreen();
  // A press may take or end a measured line.
  Owner.UpdateStatusBar();
}

// The second press of a double click: a press that carries the double-click flag.
void TBoardCanvas::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TBoardCanvas::mouseReleaseEvent(QMouseEvent* event) {
  const auto button = ButtonOf(*event);
  if (!button) return QWidget::mouseReleaseEvent(event);
  const QPoint at = event->position().toPoint();
  NotePointer(at);
  TImgBrevanFrame& frame = Owner.Frame();
  frame.imgSchPCBFrameMouseUp(*button, ShiftOf(*event), at.x(), at.y());
  frame.SettleScreen();
  // A question a press left (the pours of a drop) is asked now that the
  // button is up.
  frame.AskPendingRepourQuestions();
  // The popup the right press chose for the state opens at the pointer, unless
  // the press panned the view (the release took the popup away then).
  if (*button == TImgBrevanFrame::mbRight && frame.GetDocumentReady() == 1 && frame.GetEditEnabled() == 1 &&
      frame.CanvasPopup != nullptr)
    frame.CanvasPopup->popup(event->globalPosition().toPoint());
}

// The pointer went off the canvas: it stands nowhere on it, and no cross-hair
// is left where it went out.
void TBoardCanvas::leaveEvent(QEvent* event) {
  Pointer.reset();
  Owner.Frame().imgSchPCBFrameMouseLeave();
  QWidget::leaveEvent(event);
}

void TBoardCanvas::wheelEvent(QWheelEvent* event) {
  const QPoint at = event->position().toPoint();
  // A notch at a pixel no mouse event reported (the pointer stood there when
  // the board opened or a dialog closed) moves the board cursor there first, as
  // a move would: the zoom then puts the pointer back on the point it pointed
  // at, not where the cursor was left.
  if (rect().contains(at) && Pointer != at) {
    QMouseEvent move(QEvent::MouseMove, event->position(), event->globalPosition(), Qt::NoButton, event->buttons(),
                     event->modifiers());
    mouseMoveEvent(&move);
  }
  NotePointer(at);
  const platform::CanvasPoint pointer{at.x(), at.y()};
  Owner.MainForm.MouseWheelZoom(event->angleDelta().y(), &pointer);
  event->accept();
}

TBrevanImgForm::TBrevanImgForm(TMainForm& mainForm)
    : QMdiSubWindow(nullptr), MainForm(mainForm), FImgBrevanFrame(std::make_unique<TImgBrevanFrame>()) {
  setObjectName("TBrevanImgForm");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* panel = new QWidget(this);
  panel->setObjectName("FotrelPanel");
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  CanvasWidget = new TBoardCanvas(*this);
  CanvasWidget->setParent(panel);
  sbUpDown = new QScrollBar(Qt::Vertical, panel);
  sbUpDown->setObjectName("sbUpDown");
  sbLeftRight = new QScrollBar(Qt::Horizontal, panel);
  sbLeftRight->setObjectName("sbLeftRight");
  LayerPageControl = new QTabBar(panel);
  LayerPageControl->setObjectName("LayerPageControl");
  LayerPageControl->setShape(QTabBar::RoundedSouth);
  LayerPageControl->setExpanding(false);
  // The strip keeps the height of a row of tabs while it has none, so that the
  // canvas keeps its size when a board's layer tabs arrive and the board read
  // into it is not drawn again at another size.
  LayerPageControl->addTab(QStringLiteral("TopLayer"));
  LayerPageControl->setMinimumHeight(LayerPageControl->sizeHint().height());
  LayerPageControl->removeTab(0);
  grid->addWidget(CanvasWidget, 0, 0);
  grid->addWidget(sbUpDown, 0, 1);
  grid->addWidget(LayerPageControl, 1, 0, 1, 2);
  grid->addWidget(sbLeftRight, 2, 0, 1, 2);
  setWidget(panel);
  // The scroll bars count mils; the board's y grows upward, the bar's downward,
  // which the frame's own handlers account for.
  connect(sbLeftRight, &QScrollBar::valueChanged, this, [this](int value) {
    if (!Mirroring) FImgBrevanFrame->sbLeftRightScroll(value);
  });
  connect(sbUpDown, &QScrollBar::valueChanged, this, [this](int value) {
    if (!Mirroring) FImgBrevanFrame->sbUpDownScroll(value);
  });
  connect(LayerPageControl, &QTabBar::currentChanged, this, [this](int index) { LayerTabChanged(index); });
  FImgBrevanFrame->SetHost(this);
}

TBrevanImgForm::~TBrevanImgForm() {
  // A footprint still out with the footprint editor: the main window's controls
  // the round trip locked are given back before the frame goes.
  if (FImgBrevanFrame->GetEditEnabled() == 0) FImgBrevanFrame->CloseFootprintTrip(1);
  FImgBrevanFrame->SetHost(nullptr);
  FImgBrevanFrame.reset();
}

// The board pane's lists follow the edits of the board they list.
void TBrevanImgForm::BoardSettled() { MainForm.BrowserFollowBoard(*this); }

void TBrevanImgForm::UpdateStatusBar() {
  const TBrevanDatabase* db = FImgBrevanFrame->GetDatabase();
  if (!db) return;
  const TPCBBoardOption& options = db->GetBoardOption();
  // The measuring tool's line, while it has one, is shown as its distance.
  std::optional<TMeasureSpan> measure;
  if (TPoint start{}, end{}; FImgBrevanFrame->GetMeasuredLine(start, end)) measure = TMeasureSpan{start, end};
  const TStatusBarTexts texts = BuildStatusBarTexts(options.GetUnit() != 0, options.GetSnapX(), options.GetSnapY(),
                                                    FImgBrevanFrame->GetCursorFromOrigin(), measure);
  MainForm.GetStatusPanel(0)->setText(QString::fromStdString(texts.Position));
  MainForm.GetStatusPanel(1)->setText(QString::fromStdString(texts.Grids));
  MainForm.SetMeasureText(texts.Measure);
}

bool TBrevanImgForm::NudgeCursor(std::int32_t key, platform::CanvasPoint pointer) {
  TImgBrevanFrame& frame = *FImgBrevanFrame;
  const TBrevanDatabase* db = frame.GetDatabase();
  if (!db || frame.GetArrowKeysEnabled() == 0) return false;
  frame.SetHeldArrowKey(0);
  const std::int64_t gx = db->GetBoardOption().GetSnapX();
  const std::int64_t gy = db->GetBoardOption().GetSnapY();
  TPoint c = frame.CursorPoint;
  auto step = [](std::int32_t value, std::int64_t delta) {
    return platform::ClampToInt32(static_cast<std::int64_t>(value) + delta);
  };
  platform::CanvasPoint s{};
  // Board y grows upward, screen y downward.
  switch (key) {
    case 37:
      c.X = step(c.X, -gx);
      s = frame.WorldToDesktop(c);
      s.Y = pointer.Y;
      if (s.X >= pointer.X) s.X = pointer.X - 1;
      break;
    case 38:
      c.Y = step(c.Y, gy);
      s = frame.WorldToDesktop(c);
      s.X = pointer.X;
      if (s.Y >= pointer.Y) s.Y = pointer.Y - 1;
      break;
    case 39:
      c.X = step(c.X, gx);
      s = frame.WorldToDesktop(c);
      s.Y = pointer.Y;
      if (pointer.X >= s.X) s.X = pointer.X + 1;
      break;
    case 40:
      c.Y = step(c.Y, -gy);
      s = frame.WorldToDesktop(c);
      s.X = pointer.X;
      if (pointer.Y >= s.Y) s.Y = pointer.Y + 1;
      break;
    default:
      return false;
  }
  platform::SetCursorPos(s.X, s.Y);
  frame.SetKeyMovedCursor(1);
  frame.SetHeldArrowKey(static_cast<std::int16_t>(key));
  return true;
}

void TBrevanImgForm::SetCaption(const QString& caption) {
  Caption = caption;
  const TBrevanDatabase* board = FImgBrevanFrame->GetDatabase();
  setWindowTitle(!Caption.isEmpty() || board == nullptr ? Caption : QString::fromStdString(board->GetDocumentName()));
}

void TBrevanImgForm::closeEvent(QCloseEvent* event) {
  if (!MainForm.DocumentCloseQuery(*this)) {
    event->ignore();
    return;
  }
  QMdiSubWindow::closeEvent(event);
  // Closed, the window is deleted later: until then none of its board's timers
  // may run (the double-click wait would open the chooser on a closed board).
  if (event->isAccepted()) FImgBrevanFrame->StopTimers();
}

void TBrevanImgForm::UpdateRect(const platform::CanvasRect& rect) {
  CanvasWidget->update(QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1)));
}

void TBrevanImgForm::ScrollBarsChanged() {
  Mirroring = true;
  auto mirror = [](QScrollBar* bar, const TFrameScrollBar& state) {
    bar->setRange(state.Min, state.Max);
    bar->setValue(state.Position);
    bar->setPageStep(state.LargeChange);
    bar->setSingleStep(state.SmallChange);
    bar->setEnabled(state.Enabled != 0);
  };
  mirror(sbLeftRight, FImgBrevanFrame->sbLeftRight);
  mirror(sbUpDown, FImgBrevanFrame->sbUpDown);
  Mirroring = false;
}

void TBrevanImgForm::LayerTabsChanged() {
  Mirroring = true;
  while (LayerPageControl->count() > 0) LayerPageControl->removeTab(LayerPageControl->count() - 1);
  for (const std::string& caption : FImgBrevanFrame->LayerTabs) LayerPageControl->addTab(QString::fromStdString(caption));
  LayerPageControl->setCurrentIndex(FImgBrevanFrame->ActiveLayerTab);
  Mirroring = false;
}

void TBrevanImgForm::LayerTabChanged(int index) {
  if (Mirroring) return;
  // The tab's layer becomes the current one and the board is drawn with it on
  // top; a refused change (a layer change not allowed now) puts the tab back.
  if (FImgBrevanFrame->SelectLayerTab(index)) return;
  Mirroring = true;
  LayerPageControl->setCurrentIndex(FImgBrevanFrame->ActiveLayerTab);
  Mirroring = false;
}

void TBrevanImgForm::SetCanvasCursor(std::int32_t cursor) {
  switch (cursor) {
    case -1:
      CanvasWidget->setCursor(Qt::BlankCursor);
      break;
    case -12:
      CanvasWidget->setCursor(Qt::ClosedHandCursor);
      break;
    default:
      CanvasWidget->setCursor(Qt::ArrowCursor);
  }
}

platform::CanvasRect TBrevanImgForm::DocumentWindowRect() const {
  const QPoint origin = mapToGlobal(QPoint(0, 0));
  return {origin.x(), origin.y(), origin.x() + width(), origin.y() + height()};
}

platform::CanvasPoint TBrevanImgForm::CanvasOnDesktop() const {
  const QPoint origin = CanvasWidget->mapToGlobal(QPoint(0, 0));
  return {origin.x(), origin.y()};
}

bool TBrevanImgForm::PointerOnCanvas(platform::CanvasPoint& at) const {
  QPoint pixel;
  if (!CanvasWidget->PointerAt(pixel)) return false;
  at = {pixel.x(), pixel.y()};
  return true;
}

}  // namespace board
