// The canvas popup of the symbol editing frame and what it shares with the main
// window's Edit commands: moving the selection onto the cursor, quarter turns of the
// selection (and of a paste's floating clipboard), the alignments with the align
// dialog, and the property dialogs of the selected objects.
//
// A turn made while the selection hangs on the cursor (a drag of one object, a carry
// of several) is counted in PendingTurns and written at the drop with the move; any
// other turn writes before-state records of the selection at once, so that every
// turn is one undo step.
#include <QAction>
#include <QTimer>
#include <QMenu>
#include <QWidget>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/ImgSymvarFrameKinds.h"
#include "libraries/symbol/model/CommandManger.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/CaptionTable.h"
#include "platform/CursorService.h"
#include "platform/MessageBox.h"
#include "schematic/editor/dialogs/ComponentDialogs.h"
#include "schematic/editor/dialogs/EditDialogs.h"
#include "schematic/model/Part.h"

namespace symvar {
namespace framepopup {

// Half the extent, halved toward zero, added to the low edge.
std::int32_t Centre(std::int32_t low, std::int32_t high) {
  const std::int64_t extent = std::int64_t{high} - low;
  return static_cast<std::int32_t>(low + (extent < 0 ? -extent : extent) / 2);
}

}  // namespace framepopup

// ---- the popup ----

QMenu* TImgSymvarFrame::CreatePopupMenu(QWidget* parent) {
  PopupMenu1 = new QMenu(parent);
  PopupMenu1->setObjectName("PopupMenu1");
  const auto item = [&](QMenu* menu, const char* name, const char* caption, void (TImgSymvarFrame::*click)()) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, [this, click] { (this->*click)(); });
    return action;
  };
  PopupMenuMove = item(PopupMenu1, "PopupMenuMove", "Move", &TImgSymvarFrame::PopupMenuMoveClick);
  PopupMenuRotate = item(PopupMenu1, "PopupMenuRotate", "Rotate (90°)", &TImgSymvarFrame::PopupMenuRotateClick);
  PopupMenuDelete = item(PopupMenu1, "PopupMenuDelete", "Delete", &TImgSymvarFrame::PopupMenuDeleteClick);
  PopupMenuAlign = PopupMenu1->addMenu("Align");
  PopupMenuAlign->setObjectName("PopupMenuAlign");
  PopupMenuAlign->menuAction()->setObjectName("PopupMenuAlignItem");
  PopupMenuLeft = item(PopupMenuAlign, "PopupMenuLeft", "Left", &TImgSymvarFrame::PopupMenuLeftClick);
  PopupMenuRight = item(PopupMenuAlign, "PopupMenuRight", "Right", &TImgSymvarFrame::PopupMenuRightClick);
  PopupMenuTop = item(PopupMenuAlign, "PopupMenuTop", "Top", &TImgSymvarFrame::PopupMenuTopClick);
  PopupMenuBottom = item(PopupMenuAlign, "PopupMenuBottom", "Bottom", &TImgSymvarFrame::PopupMenuBottomClick);
  PopupMenu1->addSeparator()->setObjectName("N1");
  PopupMenuProperties =
      item(PopupMenu1, "PopupMenuProperties", "Properties", &TImgSymvarFrame::PopupMenuPropertiesClick);
  QObject::connect(PopupMenu1, &QMenu::aboutToShow, [this] { PopupMenu1Popup(); });
  return PopupMenu1;
}

void TImgSymvarFrame::UpdatePopupMenu() {
  const std::int32_t n = Selection->ObjectCount();
  if (PopupMenuProperties != nullptr) PopupMenuProperties->setEnabled(n < 2);
  if (PopupMenuAlign != nullptr) PopupMenuAlign->menuAction()->setEnabled(n > 1);
  PopupAttached = n > 0 && State != 3 ? 1 : 0;
}

void TImgSymvarFrame::PopupMenu1Popup() {
  if (PopupMenu1 == nullptr) return;
  platform::CaptionTable table;
  std::string path;
  const platform::CaptionLoad load =
      platform::LoadCaptionTable(platform::CaptionFamily::Schematic, LanguageName(), table, &path);
  if (load == platform::CaptionLoad::Missing) {
    platform::ShowMessage(path + " Not Find");
    return;
  }
  if (load != platform::CaptionLoad::Loaded) return;
  const std::pair<QAction*, std::uint32_t> captions[] = {
      {PopupMenuMove, 54},    {PopupMenuRotate, 1631}, {PopupMenuDelete, 52},
      {PopupMenuProperties, 256}, {PopupMenuAlign->menuAction(), 58}, {PopupMenuLeft, 1638},
      {PopupMenuRight, 1639}, {PopupMenuTop, 1640},    {PopupMenuBottom, 1641}};
  for (const auto& [action, id] : captions)
    if (const std::string* caption = table.Find(id)) action->setText(QString::fromStdString(*caption));
}

// The selection hangs on the cursor by its reference point until the next press.
void TImgSymvarFrame::PopupMenuMoveClick() {
  TimerofDbClick->stop();
  State = 3;
  CarryActive = 1;
  if (SelectedCount() == 0) return;
  AutoPanActive = 1;
  TakeMoveOrigin();
  DragLast = MoveOrigin;
  CarryStarted = 1;
  FirstDragStep = 0;
  const platform::CanvasPoint at = WorldToDesktop(MoveOrigin);
  platform::SetCursorPos(at.X, at.Y);
  SetCursorCode(-1);
  MovePending = 1;
}

// ---- turning ----

// Counter-clockwise; texts and pins take only 90, 180 and 270.
void TImgSymvarFrame::TurnPart(schematic::TPart& part, TPoint centre, std::int32_t quarters) {
  const std::int32_t angle = 90 * (((quarters % 4) + 4) % 4);
  if (angle == 0) return;
  framekinds::ForEachObject(part, [&](auto& object) { object.Rotate(centre, angle); });
}

void TImgSymvarFrame::RotateSelectionQuarter(schematic::TPart& part) {
  TurnPart(part, ReferencePoint(), 1);
}

void TImgSymvarFrame::PopupMenuRotateClick() {
  if (SelectedCount() == 0) return;
  // Only a drop that is sure to come records a waiting turn.
  const bool hanging = MovePending == 1 && ((State == 3 && CarryActive == 1) || (State == 0 && LeftPressArmed == 1));
  if (hanging) {
    PendingTurns = (PendingTurns + 1) % 4;
  } else if (GripReshapeHeld()) {
    // The reshape's record, written at the release from the copy taken at the
    // press, takes the turn back with the reshape.
    GripDragged = 1;
  } else {
    RecordPartSnapshot(*Selection, 1);
    if (Library != nullptr) Library->SetModified(1);
  }
  RotateSelectionQuarter(*Selection);
  // A selection in hand is drawn over the picture its move started from, which a
  // redraw would replace by one holding the selection where the turn left it.
  if (hanging)
    DrawFloating(Selection);
  else
    Refresh();
}

void TImgSymvarFrame::RotateSelectedCommand() {
  if (DocumentLoaded != 1) return;
  if (SelectedCount() > 0) {
    PopupMenuRotateClick();
    return;
  }
  // A state command: an area command's corner or an armed tool ends with it.
  ArmState(18);
  AutoPanActive = 1;
}

// The floating clipboard of a paste turns about the point that hangs on the cursor,
// so that it stays under the cursor. A reshape by a handle does not turn: the held
// handle would go on moving a corner that the turn had carried elsewhere.
void TImgSymvarFrame::SpaceKey() {
  if (DocumentLoaded != 1 || Tool != 0 || GripReshapeHeld()) return;
  if ((State == 0 || State == 3) && SelectedCount() > 0) {
    PopupMenuRotateClick();
    if (State == 3) FirstDragStep = 0;
  } else if (State == 2 && ClipboardPart != nullptr && ClipboardPart->ObjectCount() > 0) {
    TurnPart(*ClipboardPart, ClipboardAnchor, 1);
    Refresh();
  }
}

// ---- alignment ----

void TImgSymvarFrame::AlignSelection(std::uint8_t kind, std::uint8_t record) {
  if (DocumentLoaded != 1) return;
  // A carried selection goes back first: its record is written from where it lies.
  PutBackCarried();
  TRect bounds{0, 0, 0, 0};
  if (SelectedCount() > 0) Selection->GetBoundRect(bounds);
  RecordPartSnapshot(*Selection, record);
  bool moved = false;
  framekinds::ForEachObject(*Selection, [&](auto& object) {
    const TRect box = framekinds::BoxOf(object);
    std::int32_t dx = 0, dy = 0;
    bool always = false;
    switch (kind) {
      case 1: dx = bounds.Left - box.Left; break;
      case 2: dx = bounds.Right - box.Right; break;
      case 3:
        dx = framepopup::Centre(bounds.Left, bounds.Right) - framepopup::Centre(box.Left, box.Right);
        always = true;
        break;
      case 4: dy = bounds.Top - box.Top; break;
      case 5: dy = bounds.Bottom - box.Bottom; break;
      case 6:
        dy = framepopup::Centre(bounds.Bottom, bounds.Top) - framepopup::Centre(box.Bottom, box.Top);
        always = true;
        break;
      default: return;
    }
    if (dx == 0 && dy == 0 && !always) return;
    object.MoveBy(dx, dy);
    if (dx != 0 || dy != 0) moved = true;
  });
  // an alignment that moved anything is a change to save
  if (moved && Library != nullptr) Library->SetModified(1);
  Refresh();
}

void TImgSymvarFrame::AlignDialog() {
  if (DocumentLoaded != 1) return;
  std::int32_t horizontal = 0, vertical = 0;
  std::uint8_t toGrid = 0;
  schematic::TFrmAlign dialog;
  dialog.InitInfo(&horizontal, &vertical, LanguageName(), &toGrid);
  if (RunPropertyDialog(dialog) != 1) return;
  constexpr std::uint8_t kHorizontal[] = {0, 1, 3, 2};
  constexpr std::uint8_t kVertical[] = {0, 4, 6, 5};
  const bool aligned = horizontal >= 1 && horizontal <= 3;
  if (aligned) AlignSelection(kHorizontal[horizontal], 1);
  // both alignments are one step: the vertical one writes no records of its own
  if (vertical >= 1 && vertical <= 3) AlignSelection(kVertical[vertical], aligned ? 0 : 1);
  if (toGrid == 1) AlignSelection(7, 1);
  if (Library != nullptr) Library->SetModified(1);
}

// ---- properties ----

void TImgSymvarFrame::PopupMenuPropertiesClick() {
  if (DocumentLoaded != 1) return;
  const std::uint8_t keyMoves = KeyMovesEnabled;
  SetKeyMovesEnabled(0);
  PublishViewWindow();
  bool changed = false;
  bool pinChanged = false;
  schematic::TParameterText* parameter = Selection->GetParameterText();
  if (parameter != nullptr && Selection->ObjectCount() == 1) {
    const std::uint8_t keyHeld = KeyHeld;
    KeyHeld = 0;
    schematic::TParameterFormDlg dialog;
    dialog.InitInfo(*parameter, UnitFactor, LanguageName());
    changed = RunPropertyDialog(dialog) == 1;
    KeyHeld = keyHeld;
  } else {
    // The kinds in the order their dialogs open; the record is written before the
    // dialog, whatever it answers.
    const auto edit = [&](auto* object, auto editKind) {
      if (object == nullptr) return;
      if (UndoLog != nullptr) UndoLog->RecordBefore(object, 1);
      if ((this->*editKind)(*object) == 1) changed = true;
      Redraw(0, 0);
    };
#define SYMVAR_PROPERTIES_OF(Word, Routine) \
  edit(Selection->Get##Word##Count() == 1 ? Selection->Get##Word(0) : nullptr, &TImgSymvarFrame::Routine)
    SYMVAR_PROPERTIES_OF(Line, EditLineProperties);
    SYMVAR_PROPERTIES_OF(Polygon, EditPolygonProperties);
    SYMVAR_PROPERTIES_OF(RoundRectangle, EditRoundRectangleProperties);
    SYMVAR_PROPERTIES_OF(Rectangle, EditRectangleProperties);
    SYMVAR_PROPERTIES_OF(PieChart, EditPieProperties);
    SYMVAR_PROPERTIES_OF(Elliptical, EditEllipseProperties);
    SYMVAR_PROPERTIES_OF(EllipticalArc, EditEllipticalArcProperties);
    SYMVAR_PROPERTIES_OF(Arc, EditArcProperties);
    SYMVAR_PROPERTIES_OF(Text, EditTextProperties);
    const bool wasChanged = changed;
    changed = false;
    SYMVAR_PROPERTIES_OF(Pin, EditPinProperties);
#undef SYMVAR_PROPERTIES_OF
    pinChanged = changed;
    changed = changed || wasChanged;
  }
  if (changed && Library != nullptr) Library->SetModified(1);
  if (pinChanged) FillPinList();
  Redraw(1, 0);
  SetKeyMovesEnabled(keyMoves);
}

}  // namespace symvar
