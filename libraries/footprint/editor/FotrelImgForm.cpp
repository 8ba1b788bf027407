#include "libraries/footprint/editor/FotrelImgForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QAction>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTabBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "board/editor/shell/StatusBarTexts.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "geometry/GeoBasic.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/CursorService.h"

namespace fotrel {

TFotrelStatusTexts BuildFotrelStatusTexts(bool unitIsMil, std::int32_t snapX, std::int32_t snapY, TPoint cursor,
                                          const std::optional<std::pair<TPoint, TPoint>>& measure) {
  // The position and grid texts are the board editor's; the measurement's differ.
  const board::TStatusBarTexts shared = board::BuildStatusBarTexts(unitIsMil, snapX, snapY, cursor, std::nullopt);
  TFotrelStatusTexts texts{shared.Position, shared.Grids, {}};
  if (measure) {
    const long double scale = unitIsMil ? 10000.0L : 393700.0L;
    const int decimals = unitIsMil ? 3 : 4;
    const auto& [a, b] = *measure;
    const std::int64_t dx = std::llabs(static_cast<std::int64_t>(b.X) - a.X);
    const std::int64_t dy = std::llabs(static_cast<std::int64_t>(b.Y) - a.Y);
    const std::int32_t distance = GetDistance(a.X, a.Y, b.X, b.Y);
    texts.Measure = " X=" + board::FormatStatusNumber(dx / scale, decimals) + " , Y:" +
                    board::FormatStatusNumber(dy / scale, decimals) + " , l=" +
                    board::FormatStatusNumber(distance / scale, decimals);
  }
  return texts;
}

TFotrelCanvas::TFotrelCanvas(TFotrelImgForm& owner) : QWidget(&owner), Owner(owner) {
  setObjectName("imgSchPCBFrame");
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

void TFotrelCanvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.drawImage(event->rect(), Owner.Frame().WindowImage(), event->rect());
}

void TFotrelCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Owner.Frame().FotrelPanelResize(width(), height());
  update();
}

void TFotrelCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const std::uint8_t held = (event->buttons() & (Qt::RightButton | Qt::MiddleButton)) ? 1 : 0;
  TImgFotrelFrame& frame = Owner.Frame();
  frame.imgSchPCBFrameMouseMove(at.x(), at.y(), held);
  Owner.ShowCursorPosition(frame.GetMousePoint());
}

namespace {

std::optional<TImgFotrelFrame::TMouseButton> FrameButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return TImgFotrelFrame::mbLeft;
    case Qt::RightButton: return TImgFotrelFrame::mbRight;
    case Qt::MiddleButton: return TImgFotrelFrame::mbMiddle;
    default: return std::nullopt;
  }
}

// The frame's shift state of a mouse event: the keys and the buttons held.
std::uint8_t ShiftOf(const QMouseEvent* event, std::uint8_t extra) {
  std::uint8_t shift = extra;
  if (event->modifiers() & Qt::ShiftModifier) shift |= TImgFotrelFrame::ssShift;
  if (event->modifiers() & Qt::AltModifier) shift |= TImgFotrelFrame::ssAlt;
  if (event->modifiers() & Qt::ControlModifier) shift |= TImgFotrelFrame::ssCtrl;
  const Qt::MouseButtons held = event->buttons() | event->button();
  if (held & Qt::LeftButton) shift |= TImgFotrelFrame::ssLeft;
  if (held & Qt::RightButton) shift |= TImgFotrelFrame::ssRight;
  if (held & Qt::MiddleButton) shift |= TImgFotrelFrame::ssMiddle;
  return shift;
}

}  // namespace

void TFotrelCanvas::mousePressEvent(QMouseEvent* event) {
  const auto button = FrameButtonOf(event->button());
  if (!button) return QWidget::mousePressEvent(event);
  const QPoint at = event->position().toPoint();
  // The frame's keys come back with a press on the surface while a footprint is edited.
  if (Owner.Frame().GetOperateFootPrintCode() != 0) Owner.MainForm.SetShortcuts();
  Owner.Frame().imgSchPCBFrameMouseDown(*button, ShiftOf(event, 0), at.x(), at.y());
}

// The second press of a double click comes with the double-click bit.
void TFotrelCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  const auto button = FrameButtonOf(event->button());
  if (!button) return QWidget::mouseDoubleClickEvent(event);
  const QPoint at = event->position().toPoint();
  if (Owner.Frame().GetOperateFootPrintCode() != 0) Owner.MainForm.SetShortcuts();
  Owner.Frame().imgSchPCBFrameMouseDown(*button, ShiftOf(event, TImgFotrelFrame::ssDouble), at.x(), at.y());
}

void TFotrelCanvas::mouseReleaseEvent(QMouseEvent* event) {
  const auto button = FrameButtonOf(event->button());
  if (!button) return QWidget::mouseReleaseEvent(event);
  const QPoint at = event->position().toPoint();
  Owner.Frame().imgSchPCBFrameMouseUp(*button, ShiftOf(event, 0), at.x(), at.y());
}

void TFotrelCanvas::wheelEvent(QWheelEvent* event) {
  Owner.MainForm.MouseWheelZoom(event->angleDelta().y());
  event->accept();
}

TFotrelImgForm::TFotrelImgForm(TMainForm& mainForm)
    : QMdiSubWindow(nullptr), MainForm(mainForm), FImgFotrelFrame(std::make_unique<TImgFotrelFrame>()) {
  setObjectName("TFotrelImgForm");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* panel = new QWidget(this);
  panel->setObjectName("FotrelPanel");
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  CanvasWidget = new TFotrelCanvas(*this);
  // The in-place text editor lies over the drawing surface; the Edit items follow
  // the frame's selection and clipboard after each click.
  FImgFotrelFrame->GetTextMemo().setParent(CanvasWidget);
  FImgFotrelFrame->GetTextMemo().hide();
  FImgFotrelFrame->EditMenuChanged = [this] {
    MainForm.UpdateCommandStates();
    // Align wants two objects at least.
    const bool align = FImgFotrelFrame->GetSelectedCount() >= 2;
    for (const char* name : {"Align1", "AlignLeft1", "AlignRight1", "AlignHorizontalCenter1", "AlignTop1",
                             "AlignBottom1", "AlignVerticalCenter1", "AlignToGrid1"})
      if (QAction* item = MainForm.MenuAction(name)) item->setEnabled(align);
  };
  CanvasWidget->setParent(panel);
  sbUpDown = new QScrollBar(Qt::Vertical, panel);
  sbUpDown->setObjectName("sbUpDown");
  sbLeftRight = new QScrollBar(Qt::Horizontal, panel);
  sbLeftRight->setObjectName("sbLeftRight");
  LayerPageControl = new QTabBar(panel);
  LayerPageControl->setObjectName("LayerPageControl");
  LayerPageControl->setShape(QTabBar::RoundedSouth);
  LayerPageControl->setExpanding(false);
  grid->addWidget(CanvasWidget, 0, 0);
  grid->addWidget(sbUpDown, 0, 1);
  grid->addWidget(sbLeftRight, 1, 0, 1, 2);
  grid->addWidget(LayerPageControl, 2, 0, 1, 2);
  setWidget(panel);
  connect(sbLeftRight, &QScrollBar::actionTriggered, this, [this](int) {
    if (!Mirroring) Frame().sbLeftRightScroll(sbLeftRight->sliderPosition());
  });
  connect(sbUpDown, &QScrollBar::actionTriggered, this, [this](int) {
    if (!Mirroring) Frame().sbUpDownScroll(sbUpDown->sliderPosition());
  });
  connect(LayerPageControl, &QTabBar::currentChanged, this, [this](int index) {
    if (!Mirroring) Frame().LayerPageControlChange(index);
  });
  FImgFotrelFrame->SetHost(this);
}

TFotrelImgForm::~TFotrelImgForm() { FImgFotrelFrame->SetHost(nullptr); }

void TFotrelImgForm::ShowCursorPosition(TPoint cursor) {
  const TImgFotrelFrame& frame = Frame();
  if (frame.GetReady() != 1) return;
  board::TPCBBoardOption& option = frame.GetLibrary().GetBoardOption();
  const TFotrelStatusTexts texts =
      BuildFotrelStatusTexts(option.GetUnit() == 1, option.GetSnapX(), option.GetSnapY(), cursor,
                             frame.GetMeasurePoints());
  MainForm.SetStatusText(0, texts.Position);
  MainForm.SetStatusText(1, texts.Grids);
  if (!texts.Measure.empty()) MainForm.SetStatusText(2, texts.Measure);
}

bool TFotrelImgForm::KeyMoveCursor(std::int32_t key, platform::CanvasPoint pointer) {
  TImgFotrelFrame& frame = Frame();
  if (frame.GetReady() != 1 || frame.GetCursorKeysEnabled() != 1 || QApplication::activeModalWidget() != nullptr)
    return false;
  if (key < TImgFotrelFrame::kKeyLeft || key > TImgFotrelFrame::kKeyDown) return false;
  frame.SetHeldArrow(frame.GetHeldArrow(), 0);
  board::TPCBBoardOption& option = frame.GetLibrary().GetBoardOption();
  const TPoint at = frame.GetMousePoint();
  const std::int64_t sx = option.GetSnapX(), sy = option.GetSnapY();
  platform::CanvasPoint target = pointer;
  switch (key) {
    case TImgFotrelFrame::kKeyLeft:
      target.X = std::min(frame.WorldToScreen({platform::ClampToInt32(at.X - sx), at.Y}).X, pointer.X - 1);
      break;
    case TImgFotrelFrame::kKeyRight:
      target.X = std::max(frame.WorldToScreen({platform::ClampToInt32(at.X + sx), at.Y}).X, pointer.X + 1);
      break;
    case TImgFotrelFrame::kKeyUp:  // world y grows upward
      target.Y = std::min(frame.WorldToScreen({at.X, platform::ClampToInt32(at.Y + sy)}).Y, pointer.Y - 1);
      break;
    default:
      target.Y = std::max(frame.WorldToScreen({at.X, platform::ClampToInt32(at.Y - sy)}).Y, pointer.Y + 1);
      break;
  }
  platform::SetCursorPos(target.X, target.Y);
  frame.SetHeldArrow(1, static_cast<std::int16_t>(key));
  return true;
}

void TFotrelImgForm::UpdateRect(const platform::CanvasRect& rect) {
  CanvasWidget->update(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top));
}

void TFotrelImgForm::ScrollBarsChanged() {
  Mirroring = true;
  const auto mirror = [](QScrollBar& bar, const TFotrelScrollBar& state) {
    bar.setRange(state.Min, std::max(state.Min, state.Max - state.PageSize));
    bar.setPageStep(std::max(state.PageSize, 1));
    bar.setSingleStep(std::max(state.SmallChange, 1));
    bar.setValue(state.Position);
    bar.setEnabled(state.Enabled != 0);
  };
  mirror(*sbLeftRight, Frame().GetHorizontalBar());
  mirror(*sbUpDown, Frame().GetVerticalBar());
  Mirroring = false;
}

void TFotrelImgForm::LayerTabsChanged() {
  Mirroring = true;
  while (LayerPageControl->count() > 0) LayerPageControl->removeTab(LayerPageControl->count() - 1);
  for (const std::string& caption : Frame().GetLayerTabs()) LayerPageControl->addTab(QString::fromStdString(caption));
  if (Frame().GetActiveLayerTab() >= 0) LayerPageControl->setCurrentIndex(Frame().GetActiveLayerTab());
  Mirroring = false;
}

void TFotrelImgForm::SetCanvasCursor(std::int32_t cursor) {
  if (cursor == -1)
    CanvasWidget->setCursor(Qt::BlankCursor);
  else if (cursor == -12)
    CanvasWidget->setCursor(Qt::ClosedHandCursor);
  else
    CanvasWidget->setCursor(Qt::ArrowCursor);
}

platform::CanvasPoint TFotrelImgForm::SurfaceOrigin() const {
  const QPoint origin = CanvasWidget->mapToGlobal(QPoint(0, 0));
  return {origin.x(), origin.y()};
}

platform::CanvasRect TFotrelImgForm::DocumentWindowRect() const {
  const QPoint topLeft = mapToGlobal(QPoint(0, 0));
  return {topLeft.x(), topLeft.y(), topLeft.x() + width(), topLeft.y() + height()};
}

platform::CanvasPoint TFotrelImgForm::PointerPosition() const {
  const QPoint at = QCursor::pos();
  return {at.x(), at.y()};
}

void TFotrelImgForm::closeEvent(QCloseEvent* event) {
  if (!MainForm.DocumentCloseQuery(*this)) {
    event->ignore();
    return;
  }
  QMdiSubWindow::closeEvent(event);
}

}  // namespace fotrel
