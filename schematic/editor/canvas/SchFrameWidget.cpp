#include "schematic/editor/canvas/SchFrameWidget.h"

#include <QCursor>
#include <QGridLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <utility>
#include <vector>

#include "platform/qt/QtCanvas.h"

namespace schematic {

namespace {

TSchShift ShiftOf(const QMouseEvent& event) {
  const Qt::KeyboardModifiers keys = event.modifiers();
  const Qt::MouseButtons held = event.buttons();
  TSchShift shift;
  shift.Shift = keys.testFlag(Qt::ShiftModifier);
  shift.Ctrl = keys.testFlag(Qt::ControlModifier);
  shift.Alt = keys.testFlag(Qt::AltModifier);
  shift.LeftHeld = held.testFlag(Qt::LeftButton);
  shift.RightHeld = held.testFlag(Qt::RightButton);
  shift.MiddleHeld = held.testFlag(Qt::MiddleButton);
  shift.Double = event.type() == QEvent::MouseButtonDblClick;
  return shift;
}

bool ButtonOf(Qt::MouseButton qt, TSchButton& button) {
  switch (qt) {
    case Qt::LeftButton:
      button = TSchButton::Left;
      return true;
    case Qt::RightButton:
      button = TSchButton::Right;
      return true;
    case Qt::MiddleButton:
      button = TSchButton::Middle;
      return true;
    default:
      return false;
  }
}

void Mirror(QScrollBar& bar, const TSchScrollBar& state) {
  bar.setRange(state.Min, std::max(state.Min, state.Max - state.PageSize));
  bar.setPageStep(std::max(1, state.PageSize));
  bar.setSingleStep(std::max(1, state.SmallChange));
  bar.setValue(state.Position);
  bar.setEnabled(state.Enabled != 0);
}

}  // namespace

TSchCanvas::TSchCanvas(TSchFrameWidget& owner) : QWidget(&owner), Owner(owner) {
  setObjectName("imgSchPCBFrame");
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(16, 16);
}

void TSchCanvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area = event->rect();
  painter.drawImage(area, Owner.Frame().FrontImage(), area);
}

void TSchCanvas::resizeEvent(QResizeEvent* /*event*/) { Owner.Frame().panelSchPCBFrameResize(width(), height()); }

void TSchCanvas::mousePressEvent(QMouseEvent* event) {
  TSchButton button;
  if (!ButtonOf(event->button(), button)) return;
  const QPoint at = event->position().toPoint();
  Owner.Frame().imgSchPCBFrameMouseDown(button, ShiftOf(*event), at.x(), at.y());
  if (Owner.OnMouseDown) Owner.OnMouseDown();
}

// The second press of a double click comes as its own event.
void TSchCanvas::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TSchCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  Owner.Frame().imgSchPCBFrameMouseMove(ShiftOf(*event), at.x(), at.y());
  if (Owner.OnMouseMove) Owner.OnMouseMove();
}

void TSchCanvas::mouseReleaseEvent(QMouseEvent* event) {
  TSchButton button;
  if (!ButtonOf(event->button(), button)) return;
  const QPoint at = event->position().toPoint();
  Owner.Frame().imgSchPCBFrameMouseUp(button, ShiftOf(*event), at.x(), at.y());
}

void TSchCanvas::wheelEvent(QWheelEvent* event) {
  if (Owner.OnWheel) Owner.OnWheel(event->angleDelta().y(), event->position().toPoint());
  event->accept();
}

TSchFrameWidget::TSchFrameWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("SchPCBFrame");
  SchPCBFrame = std::make_unique<TSchPCBFrame>(640, 480);
  SchPCBFrame->SetHost(this);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  imgSchPCBFrame = new TSchCanvas(*this);
  sbLeftRight = new QScrollBar(Qt::Horizontal, this);
  sbLeftRight->setObjectName("sbLeftRight");
  sbLeftRight->setFixedHeight(16);
  sbUpDown = new QScrollBar(Qt::Vertical, this);
  sbUpDown->setObjectName("sbUpDown");
  sbUpDown->setFixedWidth(16);
  layout->addWidget(imgSchPCBFrame, 0, 0);
  layout->addWidget(sbUpDown, 0, 1);
  layout->addWidget(sbLeftRight, 1, 0);
  TextMemoEdit = new QPlainTextEdit(imgSchPCBFrame);
  TextMemoEdit->setObjectName("TextMemo");
  TextMemoEdit->setFrameShape(QFrame::NoFrame);
  TextMemoEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TextMemoEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TextMemoEdit->hide();
  connect(sbLeftRight, &QScrollBar::valueChanged, this, [this](int value) {
    if (Mirroring) return;
    SchPCBFrame->sbLeftRightScroll(value);
    if (OnScrollBarChange) OnScrollBarChange();
  });
  connect(sbUpDown, &QScrollBar::valueChanged, this, [this](int value) {
    if (Mirroring) return;
    SchPCBFrame->sbUpDownScroll(value);
    if (OnScrollBarChange) OnScrollBarChange();
  });
  ScrollBarsChanged();
}

TSchFrameWidget::~TSchFrameWidget() { SchPCBFrame->SetHost(nullptr); }

void TSchFrameWidget::UpdateRect(const platform::CanvasRect& rect) {
  imgSchPCBFrame->update(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top));
}

void TSchFrameWidget::ScrollBarsChanged() {
  Mirroring = true;
  Mirror(*sbLeftRight, SchPCBFrame->HorizontalBar());
  Mirror(*sbUpDown, SchPCBFrame->VerticalBar());
  Mirroring = false;
}

void TSchFrameWidget::SetCanvasCursor(std::int32_t cursor) {
  if (cursor == -1)
    imgSchPCBFrame->setCursor(Qt::BlankCursor);
  else
    imgSchPCBFrame->unsetCursor();
}

platform::CanvasRect TSchFrameWidget::DocumentWindowRect() const {
  const QWidget* window = DocumentWindow != nullptr ? DocumentWindow : this;
  const QPoint origin = window->mapToGlobal(QPoint(0, 0));
  return {origin.x(), origin.y(), origin.x() + window->width(), origin.y() + window->height()};
}

void TSchFrameWidget::TextMemoChanged() {
  const TSchTextMemo& memo = SchPCBFrame->TextMemo;
  TextMemoEdit->setGeometry(memo.Left, memo.Top, std::max(1, memo.Width), std::max(1, memo.Height));
  TextMemoEdit->setFont(platform::ToQFont(memo.Font));
  QPalette palette = TextMemoEdit->palette();
  const platform::TColor color = memo.Font.Color;
  palette.setColor(QPalette::Text, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
  TextMemoEdit->setPalette(palette);
  if (TextMemoEdit->toPlainText().toStdString() != memo.Text)
    TextMemoEdit->setPlainText(QString::fromStdString(memo.Text));
  TextMemoEdit->setVisible(memo.Visible);
}

platform::CanvasPoint TSchFrameWidget::PointerPosition() const {
  const QPoint at = QCursor::pos();
  return {at.x(), at.y()};
}

void TSchFrameWidget::ShowCanvasPopup(const platform::CanvasPoint& pixel) {
  TSchPCBFrame& frame = *SchPCBFrame;
  if (frame.EditPopupItems.empty()) frame.ResetEditPopup();
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("EditPopupMenu"));
  std::vector<std::pair<QAction*, void (TSchPCBFrame::*)()>> handlers;
  for (const TSchMenuItemState& item : frame.EditPopupItems) {
    if (!item.Visible) continue;
    const QString caption = QString::fromStdString(item.Caption);
    if (item.Caption == "Align") {
      QMenu* align = menu.addMenu(caption);
      align->setObjectName(QStringLiteral("AlignMenu"));
      handlers.emplace_back(align->addAction(QStringLiteral("Left")), &TSchPCBFrame::ObjLeftClick);
      handlers.emplace_back(align->addAction(QStringLiteral("Right")), &TSchPCBFrame::ObjRightClick);
      handlers.emplace_back(align->addAction(QStringLiteral("Top")), &TSchPCBFrame::ObjTopClick);
      handlers.emplace_back(align->addAction(QStringLiteral("Bottom")), &TSchPCBFrame::ObjBottomClick);
      continue;
    }
    QAction* action = menu.addAction(caption);
    action->setEnabled(item.Enabled);
    if (item.Caption == "Properties") handlers.emplace_back(action, &TSchPCBFrame::ObjPropertiesClick);
  }

  // Cross-probing and the find commands; the last item lets the selection go.
  for (QAction* action : menu.actions()) {
    const QString caption = action->text();
    if (caption == QLatin1String("Find Comp In Pcb")) handlers.emplace_back(action, &TSchPCBFrame::FindCompInPcbClick);
    if (caption == QLatin1String("Find All Comps Same  Lib Ref"))
      handlers.emplace_back(action, &TSchPCBFrame::FindAllCompsSameLibRef1Click);
    if (caption == QLatin1String("Find All Comps Same  Comment"))
      handlers.emplace_back(action, &TSchPCBFrame::FindAllCompsSameComment1Click);
    if (caption == QLatin1String("Find Complete Net")) handlers.emplace_back(action, &TSchPCBFrame::FindNetClick);
  }
  handlers.emplace_back(menu.addAction(QStringLiteral("Cancel")), &TSchPCBFrame::Cancel1Click);
  // The chosen command runs once the menu has closed.
  QAction* chosen = menu.exec(imgSchPCBFrame->mapToGlobal(QPoint(pixel.X, pixel.Y)));
  for (const auto& [action, handler] : handlers)
    if (action == chosen) (frame.*handler)();
}

}  // namespace schematic
