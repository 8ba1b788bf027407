/*
 * Puts an editing frame into a Qt window and carries traffic both ways. Qt's mouse and resize
 * events become calls of the frame, while the frame answers through the host overrides, which
 * repaint, set the scroll bars and the cursor, place the text editor and open the popup. On a
 * press or a move the frame acts first, then the document window's hook, and SettleScreen comes
 * last. Popup items and commands are tied together by Qt object names, so a renamed item or action
 * loses its command.
 */
#include "schematic/editor/canvas/SchFrameWidget.h"

#include <QCursor>
#include <QGridLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPainter>
#include <QScrollBar>
#include <QAction>
#include <QWheelEvent>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/QtCanvas.h"

namespace schematic {

namespace {

// Qt's buttons() is the state after the event: a left press arrives with LeftHeld true, a left
// release with LeftHeld false. The button that caused the event is passed separately through
// ButtonOf.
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
  // A double click is sent through mousePressEvent with its event type intact, so this flag is how
  // the frame tells the second press from a first one.
  shift.Double = event.type() == QEvent::MouseButtonDblClick;
  return shift;
}

// Other buttons, such as the side buttons of a mouse, give false and leave `button` unset. The
// callers then return before the frame hears of the event.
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

// Qt's maximum is the largest position, while state.Max includes the page: Min 0, Max 100 and
// PageSize 30 give a range of 0 to 70. A page larger than the whole span leaves only the position
// Min. The range is set before the value, because setValue clamps to the range in force.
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
  // Without tracking, Qt sends moves only while a button is held, and a tool could not follow the
  // cursor between clicks.
  setMouseTracking(true);
  // Qt then no longer erases the background, so paintEvent has to cover the whole exposed area
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(16, 16);
}

void TSchCanvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area = event->rect();
  // One rectangle serves as target and source, so image pixel (x, y) lands on widget pixel (x, y).
  // This relies on resizeEvent passing the canvas size on to the frame.
  painter.drawImage(area, Owner.Frame().FrontImage(), area);
}

void TSchCanvas::resizeEvent(QResizeEvent* /*event*/) { Owner.Frame().panelSchPCBFrameResize(width(), height()); }

void TSchCanvas::mousePressEvent(QMouseEvent* event) {
  TSchButton button;
  if (!ButtonOf(event->button(), button)) return;
  const QPoint at = event->position().toPoint();
  Owner.Frame().imgSchPCBFrameMouseDown(button, ShiftOf(*event), at.x(), at.y());
  if (Owner.OnMouseDown) Owner.OnMouseDown();
  // Settling after the hook means that whatever the hook changed in the frame is taken in as well.
  Owner.Frame().SettleScreen();
}

// The second press of a double click comes as its own event.
void TSchCanvas::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TSchCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  Owner.Frame().imgSchPCBFrameMouseMove(ShiftOf(*event), at.x(), at.y());
  if (Owner.OnMouseMove) Owner.OnMouseMove();
  Owner.Frame().SettleScreen();
}

void TSchCanvas::mouseReleaseEvent(QMouseEvent* event) {
  TSchButton button;
  if (!ButtonOf(event->button(), button)) return;
  const QPoint at = event->position().toPoint();
  Owner.Frame().imgSchPCBFrameMouseUp(button, ShiftOf(*event), at.x(), at.y());
  Owner.Frame().SettleScreen();
}

// The frame has no wheel handler of its own: what a turn does is left to the hook. The event is
// accepted even when no hook is set, so it does not go on to the parent widget.
void TSchCanvas::wheelEvent(QWheelEvent* event) {
  if (Owner.OnWheel) Owner.OnWheel(event->angleDelta().y(), event->position().toPoint());
  event->accept();
  Owner.Frame().SettleScreen();
}

TSchFrameWidget::TSchFrameWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("SchPCBFrame");
  SchPCBFrame = std::make_unique<TSchPCBFrame>(640, 480);
  // The host overrides use the canvas, the scroll bars and the text editor, which are null until
  // they are made below. Nothing in between may cause the frame to call its host.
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
  // As a child of the canvas, the editor can be placed directly with the canvas pixels of the
  // frame's TextMemo.
  TextMemoEdit = new QPlainTextEdit(imgSchPCBFrame);
  TextMemoEdit->setObjectName("TextMemo");
  TextMemoEdit->setFrameShape(QFrame::NoFrame);
  TextMemoEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TextMemoEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TextMemoEdit->hide();
  connect(sbLeftRight, &QScrollBar::valueChanged, this, [this](int value) {
    if (Mirroring) return;
    // The frame scrolls before the hook runs, so the document window reads the new view.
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

// Members are destroyed after this body. With its host taken away first, the frame cannot call
// back into a widget that is already being taken down.
TSchFrameWidget::~TSchFrameWidget() { SchPCBFrame->SetHost(nullptr); }

void TSchFrameWidget::UpdateRect(const platform::CanvasRect& rect) {
  // Right and bottom are excluded, so Left 10 and Right 15 make a width of 5. The call only
  // schedules a paint; paintEvent copies the image later.
  imgSchPCBFrame->update(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top));
}

void TSchFrameWidget::ScrollBarsChanged() {
  // setRange and setValue both emit valueChanged at once, and without the flag these changes would
  // return to the frame as scrolling by the user. It has to stay set until both bars are done.
  Mirroring = true;
  Mirror(*sbLeftRight, SchPCBFrame->HorizontalBar());
  Mirror(*sbUpDown, SchPCBFrame->VerticalBar());
  Mirroring = false;
}

void TSchFrameWidget::SetCanvasCursor(std::int32_t cursor) {
  // Only -1 hides the pointer. Any other code, the drag code -12 included, shows the inherited
  // cursor.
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

platform::CanvasPoint TSchFrameWidget::CanvasOrigin() const {
  const QPoint origin = imgSchPCBFrame->mapToGlobal(QPoint(0, 0));
  return {origin.x(), origin.y()};
}

void TSchFrameWidget::TextMemoChanged() {
  const TSchTextMemo& memo = SchPCBFrame->TextMemo;
  // A width or height of 0 or less is raised to one pixel.
  TextMemoEdit->setGeometry(memo.Left, memo.Top, std::max(1, memo.Width), std::max(1, memo.Height));
  TextMemoEdit->setFont(platform::ToQFont(memo.Font));
  QPalette palette = TextMemoEdit->palette();
  const platform::TColor color = memo.Font.Color;
  // The colour holds red in its lowest byte: 0xFF8000 gives red 0, green 128 and blue 255.
  palette.setColor(QPalette::Text, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
  TextMemoEdit->setPalette(palette);
  // Setting the text again would move the text cursor to the start and drop the editor's own undo
  // history, so an equal text is left alone.
  if (TextMemoEdit->toPlainText().toStdString() != memo.Text)
    TextMemoEdit->setPlainText(QString::fromStdString(memo.Text));
  TextMemoEdit->setVisible(memo.Visible);
}

platform::CanvasPoint TSchFrameWidget::PointerPosition() const {
  const QPoint at = QCursor::pos();
  return {at.x(), at.y()};
}

namespace {

// The edit popup's commands by item name.
using TFrameCommand = void (TSchPCBFrame::*)();
// The names must equal the items' Name exactly, letter case included. A chosen item without an
// entry here does nothing.
const std::pair<const char*, TFrameCommand> kEditCommands[] = {
    {"ObjProperties", &TSchPCBFrame::ObjPropertiesClick},
    {"ObjMove", &TSchPCBFrame::ObjMoveClick},
    {"ObjRotate", &TSchPCBFrame::ObjRotateClick},
    {"RotateGroup1", &TSchPCBFrame::RotateGroup1Click},
    {"mirroredX1", &TSchPCBFrame::mirroredX1Click},
    {"mirroredY1", &TSchPCBFrame::mirroredY1Click},
    {"ObjDelete", &TSchPCBFrame::ObjDeleteClick},
    {"ObjLeft", &TSchPCBFrame::ObjLeftClick},
    {"ObjRight", &TSchPCBFrame::ObjRightClick},
    {"ObjTop", &TSchPCBFrame::ObjTopClick},
    {"ObjBottom", &TSchPCBFrame::ObjBottomClick},
    {"DisplayDesignator", &TSchPCBFrame::DisplayDesignatorClick},
    {"DisplayName", &TSchPCBFrame::DisplayNameClick},
    {"OpenSymvar1", &TSchPCBFrame::OpenSymvar1Click},
    {"EditPart1", &TSchPCBFrame::EditPart1Click},
    {"AddFootPrint", &TSchPCBFrame::AddFootPrintClick},
    {"EditComment1", &TSchPCBFrame::EditComment1Click},
    {"FindNet", &TSchPCBFrame::FindNetClick},
    {"FindCompInPcb", &TSchPCBFrame::FindCompInPcbClick},
    {"FindAllCompsSameLibRef1", &TSchPCBFrame::FindAllCompsSameLibRef1Click},
    {"FindAllCompsSameComment1", &TSchPCBFrame::FindAllCompsSameComment1Click},
    {"Cancel1", &TSchPCBFrame::Cancel1Click},
};

// The items of the empty canvas's popup that run a command of the main window, by
// the name of the main window's action (the place items without their suffix).
const std::pair<const char*, const char*> kWindowCommands[] = {
    {"FindTextPopupItem", "FindText1"},       {"ReplaceTextPopupItem", "ReplaceText1"},
    {"ToggleSnapGrid1", "ToggleSnapGrid1"},   {"ToggleVisibleGrid1", "ToggleVisibleGrid1"},
    {"SetSnap1", "SetSnap1"},                 {"ToggleUnitsPopupItem", "ToggleUnits1"},
    {"ZoomInPopupItem", "ZoomIn1"},           {"ZoomOut1", "ZoomOut1"},
    {"FitDocument1", "FitDocument1"},         {"FitAllObjects1", "FitAllObjects1"},
    {"DocumentOption1", "DocumentOptions1"},  {"Bus", "PlaceBus1"},
    {"BusEntry", "PlaceBusEntry1"},           {"Part", "PlacePart1"},
    {"MannualJunction", "ManualJunction1"},   {"PowerPort", "PowerPort1"},
    {"Wire", "PlaceWire1"},                   {"NetLabel", "PlaceNetLabel1"},
    {"Port", "PlacePort1"},                   {"SheetSymbol", "SheetSymbol1"},
    {"AddSheetEntry", "AddSheetEntry1"},      {"NoERC", "NoERC1"},
    {"TextString", "TextString1"},            {"Arc", "Arc1"},
    {"EllipticalArc", "EllipticalArc1"},      {"Elliptical", "Elliptical1"},
    {"PieChart", "PieChart1"},                {"Line", "Line1"},
    {"Rectangle", "Rectangle1"},              {"RoundRectangle", "RoundRectangle1"},
    {"Polygon", "Polygon1"},
};

}  // namespace

// The items form a flat list linked by Parent, and each call picks out the children of one parent
// in list order. A hidden item is passed by together with everything below it, since the recursion
// never enters it.
void FillPopupMenu(QMenu& menu, const std::vector<TSchMenuItemState>& items, const std::string& parent) {
  for (const TSchMenuItemState& item : items) {
    if (item.Parent != parent || !item.Visible) continue;
    if (item.Name == "-") {
      menu.addSeparator();
      continue;
    }
    const QString caption = QString::fromStdString(item.Caption);
    // Hidden children count too, so an item whose children are all hidden still becomes a submenu.
    const bool hasItems =
        std::any_of(items.begin(), items.end(), [&](const TSchMenuItemState& child) { return child.Parent == item.Name; });
    if (hasItems) {
      QMenu* sub = menu.addMenu(caption);
      sub->setObjectName(QString::fromStdString(item.Name));
      sub->setEnabled(item.Enabled);
      FillPopupMenu(*sub, items, item.Name);
      continue;
    }
    QAction* action = menu.addAction(caption);
    action->setObjectName(QString::fromStdString(item.Name));
    action->setEnabled(item.Enabled);
  }
}

// The frame must have set CanvasPopup beforehand: 1 opens the edit popup, 2 that of the empty
// canvas, and other values open nothing.
void TSchFrameWidget::ShowCanvasPopup(const platform::CanvasPoint& pixel) {
  TSchPCBFrame& frame = *SchPCBFrame;
  const bool edit = frame.CanvasPopup == 1;
  if (frame.CanvasPopup != 1 && frame.CanvasPopup != 2) return;
  // The popup's own opening step: captions, and for the edit popup the pin toggles.
  if (edit)
    frame.EditPopupMenuPopup();
  else
    frame.SetActiveLanguage();
  QMenu menu(this);
  const std::string name = edit ? "EditPopupMenu" : "OtherPopupMenu";
  menu.setObjectName(QString::fromStdString(name));
  FillPopupMenu(menu, edit ? frame.EditPopupItems : frame.FramePopupItems, name);
  // The chosen command runs once the menu has closed.
  QAction* chosen = menu.exec(imgSchPCBFrame->mapToGlobal(QPoint(pixel.X, pixel.Y)));
  // Null means the menu was closed without a choice.
  if (chosen == nullptr) return;
  // The item is recognised by its object name, because its caption changes with the interface
  // language.
  const std::string item = chosen->objectName().toStdString();
  if (edit) {
    for (const auto& [command, handler] : kEditCommands)
      if (item == command) (frame.*handler)();
    return;
  }
  // An item Wire1 under Place1 is looked up as Wire and triggers PlaceWire1, whereas ZoomOut1
  // under another parent keeps its 1 and matches as it stands.
  std::string key = item;
  // A place item's name ends in the menu's suffix.
  if (!key.empty() && key.back() == '1' && frame.FindPopupItem(item) != nullptr &&
      (frame.FindPopupItem(item)->Parent == "Place1" || frame.FindPopupItem(item)->Parent == "DrawingTools1"))
    key.pop_back();
  // The action is searched for through the whole top-level window. When the window holds no action
  // of that name, nothing is triggered.
  for (const auto& [command, action] : kWindowCommands)
    if (key == command)
      if (QAction* target = window()->findChild<QAction*>(QString::fromLatin1(action))) target->trigger();
}

}  // namespace schematic
