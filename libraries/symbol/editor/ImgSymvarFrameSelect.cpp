// The selection of the symbol editing frame: selecting at a point, by the rubber
// band and by area, the state commands of the Edit menu, and the clipboard: copy,
// cut, paste and delete, each written to the undo log as one step.
#include <QAction>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <map>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/ImgSymvarFrameKinds.h"
#include "libraries/symbol/model/CommandManger.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/Numerics.h"
#include "schematic/editor/dialogs/EditDialogs.h"
#include "schematic/model/ArraySetup.h"
#include "schematic/model/Part.h"
#include "schematic/model/SchPCBView.h"

namespace symvar {
using framekinds::BoxOf;
using framekinds::ForEachObject;

// Pins are counted apart from the planar system's objects. The sum also serves as the record count
// handed to the undo log, so it has to equal the number of objects ForEachObject visits on the
// selection.
std::int32_t TImgSymvarFrame::SelectedCount() const {
  return Selection->GetPinCount() + Selection->GetPlanarSystem().GetObjectCount();
}

// Returns ids by value, in the selection's own pin order, so the list stays usable after the
// selection has been emptied.
std::vector<std::int32_t> TImgSymvarFrame::SelectedPinIds() const {
  std::vector<std::int32_t> ids;
  for (const schematic::TPin* pin : Selection->GetPins()) ids.push_back(pin->GetId());
  return ids;
}

// A carried selection is put back while its objects are still listed, and the selected flags are
// reset for the same reason: after ClearAll the walk would find no object to reset.
void TImgSymvarFrame::ClearSelection() {
  if (SelectedCount() == 0) return;
  PutBackCarried();
  ForEachObject(*Selection, [](auto& object) { object.SetSelected(0); });
  Selection->ClearAll();
}

// Mind the parameter order: replace stands between x and y here, while the part's own SelectAt
// takes x, y and then replace. Swapping two of these integers would still compile.
void TImgSymvarFrame::SelectAt(std::uint8_t mode, std::int32_t x, std::uint8_t replace, std::int32_t y,
                               std::uint8_t draw) {
  if (CurrentPart == nullptr) return;
  if (draw == 1)
    DrawAll(0);
  else
    BindBackImage(0);
  CurrentPart->SelectAt(*Selection, mode, x, y, replace, draw);
}

// Tests the objects' boxes, not their shapes, so a press in the empty corner of a diagonal line's
// box counts. Edges belong to the box, and Y grows upwards: with Left 0, Right 100, Bottom 0 and
// Top 50 the point (100, 50) is inside. An empty selection gives false.
bool TImgSymvarFrame::PressInsideSelection(TPoint point) const {
  bool inside = false;
  ForEachObject(*Selection, [&](const auto& object) {
    const TRect b = BoxOf(object);
    if (!inside && point.X >= b.Left && point.X <= b.Right && point.Y >= b.Bottom && point.Y <= b.Top) inside = true;
  });
  return inside;
}

// ---- area selection ----

void TImgSymvarFrame::AreaSelectClick(std::uint8_t inside, std::uint8_t select) {
  // The same routine serves both clicks, told apart by AreaFirstCornerSet. The first click only
  // stores the corner, in both corner fields, so that the rectangle starts with no extent.
  if (AreaFirstCornerSet == 0) {
    AreaFirstCornerSet = 1;
    AreaCorner1 = CursorPoint;
    AreaCorner2 = CursorPoint;
  } else {
    AutoPanActive = 0;
    // The pointer is set to null at once, because EndAreaWait deletes through the same field.
    delete AreaRectangle;
    AreaRectangle = nullptr;
    SetCursorCode(0);
    AreaFirstCornerSet = 0;
    State = 0;
    // The corners may be clicked in any order: (300, 50) followed by (100, 200) becomes the range
    // 100 to 300 by 50 to 200. The second corner is the cursor point itself, not AreaCorner2. Note
    // that select is passed before inside, the reverse of this method's own parameters.
    if (CurrentPart != nullptr)
      CurrentPart->SelectInRect(*Selection, std::min(AreaCorner1.X, CursorPoint.X),
                                std::min(AreaCorner1.Y, CursorPoint.Y), std::max(AreaCorner1.X, CursorPoint.X),
                                std::max(AreaCorner1.Y, CursorPoint.Y), select, inside);
  }
  Refresh();
}

// ---- moving the selection ----

void TImgSymvarFrame::MoveSelectionBy() {
  // During a paste the clipboard part itself travels, so its coordinates are always those of the
  // floating picture, and PasteClipboardIntoPart can copy them as they are.
  if (State == 2) {
    if (ClipboardPart != nullptr) ClipboardPart->MoveBy(DragDelta.X, DragDelta.Y);
    DrawFloating(ClipboardPart);
    return;
  }
  // The selection moves only in a started carry or in a drag with the left button armed.
  // PopupMenuRotateClick tests the same two cases before it lets a turn wait for the drop, so a
  // change here belongs there too.
  if ((State == 3 && CarryActive == 1) || (State == 0 && LeftPressArmed == 1)) {
    Selection->MoveBy(DragDelta.X, DragDelta.Y);
    // Comes between the move and the drawing, so that the floating picture shows the selection
    // where the sheet limits leave it.
    KeepSelectionInsideSheet();
    DrawFloating(Selection);
  }
}

// The turns made while it hung on the cursor are taken back as well, and forgotten.
void TImgSymvarFrame::UndoFloatingMove() {
  // The remaining quarters complete a full circle: after one waiting turn, three more are made, 90
  // + 270 = 360 degrees.
  if (PendingTurns > 0) {
    TurnPart(*Selection, ReferencePoint(), 4 - PendingTurns);
    PendingTurns = 0;
  }
  // Read after the turn back, so that the distance is measured on the selection in its first
  // orientation. With the origin at (100, 100) and the reference point now at (130, 90), the block
  // goes back by (-30, +10).
  const TPoint now = ReferencePoint();
  const std::int32_t dx = now.X - MoveOrigin.X, dy = now.Y - MoveOrigin.Y;
  if (dx != 0 || dy != 0) Selection->MoveBy(-dx, -dy);
  ForEachObject(*Selection, [&](auto& object) {
    // Pushes belong to single objects and are keyed by address, so they are taken back one by one
    // after the common move. An object without an entry was not pushed.
    if (const auto push = CarryPushes.find(&object); push != CarryPushes.end())
      object.MoveBy(-push->second.X, -push->second.Y);
  });
  // Without this a second call would take the same pushes back again.
  CarryPushes.clear();
}

// Forgets a first corner that was waiting for its second click. State is left alone; the callers
// set it themselves.
void TImgSymvarFrame::EndAreaWait() {
  AreaFirstCornerSet = 0;
  delete AreaRectangle;
  AreaRectangle = nullptr;
}

// Fixes the point from which RecordDrop and UndoFloatingMove measure. Old pushes are dropped
// because they belong to the previous origin. Call it only when the selection lies where an undo
// should return it.
void TImgSymvarFrame::TakeMoveOrigin() {
  MoveOrigin = ReferencePoint();
  CarryPushes.clear();
}

// Moves nothing: the objects already lie at their new place, and only the records are written. The
// waiting turns and pushes are consumed before the early return, so they cannot leak into the next
// drop.
void TImgSymvarFrame::RecordDrop() {
  const TPoint now = ReferencePoint();
  const std::int32_t dx = now.X - MoveOrigin.X, dy = now.Y - MoveOrigin.Y;
  const std::int32_t turns = PendingTurns;
  PendingTurns = 0;
  std::map<const void*, TPoint> pushes;
  pushes.swap(CarryPushes);
  const auto pushOf = [&pushes](const void* object) {
    const auto push = pushes.find(object);
    return push == pushes.end() ? TPoint{0, 0} : push->second;
  };
  // A push alone counts as a move, even when the reference point is back at its origin.
  bool moved = dx != 0 || dy != 0;
  for (const auto& [object, push] : pushes) moved = moved || push.X != 0 || push.Y != 0;
  if ((!moved && turns == 0) || UndoLog == nullptr) return;
  // the turns waited for the drop: they are recorded about the point it hangs by now
  const std::int32_t n = SelectedCount() * (moved && turns != 0 ? 2 : 1);
  // The count covers both records of an object: three objects moved and turned give n = 6, three
  // objects only moved give n = 3.
  ForEachObject(*Selection, [&](const auto& object) {
    const TPoint push = pushOf(&object);
    // Each object's record holds the common distance plus its own push: a block moved by 50 with
    // one object pushed back by 20 records 30 for that object. An object whose sum is zero is
    // recorded too, since n has counted it.
    if (moved) UndoLog->RecordMoved(&object, dx + push.X, dy + push.Y, n);
    // Written after the move because the centre is the reference point at its new place.
    if (turns != 0) UndoLog->RecordRotated(&object, now.X, now.Y, turns, n);
  });
  if (Library != nullptr) Library->SetModified(1);
}

// ---- the state commands ----

void TImgSymvarFrame::ArmState(std::uint8_t state) {
  // Without a document this returns silently, so callers that set further fields test
  // DocumentLoaded again.
  if (DocumentLoaded != 1) return;
  // An armed tool ends first, so that the command's clicks are its own.
  if (Tool != 0) CancelCommand();
  // Both this and the cancelling above come before State is assigned, so that the new state is the
  // one that stands at the end.
  PutBackCarried();
  State = state;
  AreaFirstCornerSet = 0;
  SetCursorCode(-1);
}

void TImgSymvarFrame::SelectInsideCommand() {
  ArmState(9);
  if (DocumentLoaded == 1) AutoPanActive = 1;
}
void TImgSymvarFrame::SelectOutsideCommand() {
  ArmState(10);
  if (DocumentLoaded == 1) AutoPanActive = 1;
}
void TImgSymvarFrame::DeselectInsideCommand() { ArmState(13); }
void TImgSymvarFrame::DeselectOutsideCommand() { ArmState(14); }
void TImgSymvarFrame::DeleteCommand() { ArmState(5); }
void TImgSymvarFrame::ChangeCommand() { ArmState(6); }

// CarryActive is 0 here, so MoveSelectionBy does not yet move the selection in state 3;
// MoveSelectedCommand sets it to 1 and takes the present selection along at once.
void TImgSymvarFrame::MoveCommand() {
  ArmState(3);
  CarryActive = 0;
  if (DocumentLoaded == 1 && Library != nullptr) Library->SetModified(1);
}

void TImgSymvarFrame::MoveSelectedCommand() {
  if (DocumentLoaded == 1) {
    ArmState(3);
    CarryActive = 1;
    CarryStarted = 0;
    // The popup's Move puts the cursor on the reference point and starts from there; here the
    // cursor stays where it is, so the drag starts from the hover point.
    DragLast = HoverPoint;
    if (SelectedCount() > 0) {
      // Has to follow ArmState, which may put a carried selection back and so change the reference
      // point.
      TakeMoveOrigin();
      MovePending = 1;
    }
  }
  PublishViewWindow();
}

// ---- the Edit commands ----

// Both repaint the whole picture after the selection changed: it is not drawn before.
void TImgSymvarFrame::SelectAllCommand() {
  if (DocumentLoaded != 1) return;
  // As Deselect All: what is carried goes back before the selection grows under it.
  PutBackCarried();
  // The arguments are mode 1, x 0, replace 0, y 0, draw 0. Deselect All differs only in passing 1
  // for replace.
  SelectAt(1, 0, 0, 0, 0);
  UpdateEditMenus();
  Refresh();
}

void TImgSymvarFrame::DeselectAllCommand() {
  if (DocumentLoaded == 1) {
    PutBackCarried();
    SelectAt(1, 0, 1, 0, 0);
    ClearSelection();
    UpdateEditMenus();
  }
  Refresh();
}

// Returns 1 when the clipboard holds something afterwards. The old content is freed first, so
// copying an empty selection leaves an empty clipboard, returns 0 and keeps the former anchor.
std::uint8_t TImgSymvarFrame::CopySelection() {
  if (DocumentLoaded != 1 || ClipboardPart == nullptr) return 0;
  // Copies are to be taken from where the selection lies, not from where it hangs on the cursor.
  PutBackCarried();
  ClipboardPart->FreeAll();
  ForEachObject(*Selection, [&](const auto& object) {
    using T = std::remove_cvref_t<decltype(object)>;
    // The pin branch opens the chain, because each kind from the list expands to an else-if and
    // needs an if before it. A new kind added to the list is then copied here without further
    // code.
    if constexpr (std::is_same_v<T, schematic::TPin>)
      ClipboardPart->AddCopyPin(&object);
#define SYMVAR_COPY_KIND(Word, Class, Slot, Field) \
  else if constexpr (std::is_same_v<T, Class>) ClipboardPart->AddCopy##Word(&object);
    SYMVAR_UNDO_KINDS(SYMVAR_COPY_KIND)
#undef SYMVAR_COPY_KIND
  });
  const std::uint8_t any = ClipboardPart->ObjectCount() > 0 ? 1 : 0;
  if (any == 1) {
    TRect box{0, 0, 0, 0};
    ClipboardPart->GetBoundRect(box);
    // The middle of the box, the point about which SpaceKey turns a floating paste. Left 100,
    // Right 300, Bottom 0 and Top 80 give (200, 40). The sum is made in double, since two large
    // 32-bit coordinates could overflow.
    ClipboardAnchor = {static_cast<std::int32_t>(platform::Round((static_cast<double>(box.Left) + box.Right) / 2.0)),
                       static_cast<std::int32_t>(platform::Round((static_cast<double>(box.Bottom) + box.Top) / 2.0))};
  }
  UpdateEditMenus();
  State = 1;
  EndAreaWait();
  SetCursorCode(-1);
  return any;
}

void TImgSymvarFrame::CutSelection() {
  if (DocumentLoaded != 1) return;
  // The copy must come first: DeleteSelection empties the selection. It also puts a carried
  // selection back, so that the deleted records are written from the original place.
  CopySelection();
  DeleteSelection();
}

// Every selected object leaves the part; one deleted record each, all one step.
void TImgSymvarFrame::DeleteSelection() {
  if (DocumentLoaded != 1 || CurrentPart == nullptr) return;
  const std::int32_t n = SelectedCount();
  if (n > 0) {
    // Records are written before the first deletion, while the objects still exist and can be
    // read.
    ForEachObject(*Selection, [&](const auto& object) {
      if (UndoLog != nullptr) UndoLog->RecordDeleted(&object, n);
    });
    std::vector<std::int32_t> pins;
    // Pin ids are collected now because the selection is cleared before the pins are deleted.
    for (std::int32_t i = 0; i < Selection->GetPinCount(); ++i) pins.push_back(Selection->GetPin(i)->GetId());
// For the other kinds, the ids of a kind are gathered completely before its first deletion, so
// that no selection entry is read after its object has left the part.
#define SYMVAR_DELETE_KIND(Word, Class, Slot, Field)                                                       \
  if constexpr (!std::is_same_v<Class, schematic::TPin>) {                                                 \
    std::vector<std::int32_t> ids;                                                                         \
    for (std::int32_t i = 0; i < Selection->Get##Word##Count(); ++i) ids.push_back(Selection->Get##Word(i)->GetId()); \
    for (std::int32_t id : ids) CurrentPart->Delete##Word(id);                                             \
  }
    SYMVAR_UNDO_KINDS(SYMVAR_DELETE_KIND)
#undef SYMVAR_DELETE_KIND
    Selection->ClearAll();
    for (std::int32_t id : pins) CurrentPart->DeletePin(id);
    if (!pins.empty()) FillPinList();
    if (Library != nullptr) Library->SetModified(1);
  }
  UpdateEditMenus();
  Refresh();
}

void TImgSymvarFrame::StartPaste() {
  if (DocumentLoaded != 1) return;
  // Nothing joins the part yet: state 2 only makes the clipboard follow the cursor. With an empty
  // clipboard the present state goes on.
  if (ClipboardPart != nullptr && ClipboardPart->ObjectCount() > 0) {
    PutBackCarried();
    State = 2;
    EndAreaWait();
    SetCursorCode(-1);
  }
  if (Library != nullptr) Library->SetModified(1);
}

// Copies of the clipboard's objects join the part with new ids; one placed record
// each, the copies of one press being one step.
void TImgSymvarFrame::PasteClipboardIntoPart() {
  if (CurrentPart == nullptr || ClipboardPart == nullptr) return;
  // Counted from the clipboard, since each of its objects gets one placed record below.
  const std::int32_t n = ClipboardPart->GetPinCount() + ClipboardPart->GetPlanarSystem().GetObjectCount();
  if (n == 0) return;
  // The copy lands on the sheet, as a moved selection is kept on it: pushed back as
  // one block across the edge its box crosses (to the left and bottom edges when it
  // is larger than the sheet).
  TRect box{0, 0, 0, 0};
  ClipboardPart->GetBoundRect(box);
  // Without a library the box serves as its own sheet, which makes both corrections zero.
  const TRect sheet = Library != nullptr ? Library->GetSheetRect() : box;
  const auto back = [](std::int64_t low, std::int64_t high, std::int64_t min, std::int64_t max) {
    // For a sheet from 0 to 1000, a box from 900 to 1100 gives -100 and one from -50 to 50 gives
    // 50. A box from -100 to 1200 is larger than the sheet and gives 100, which aligns the low
    // edges. The arithmetic is 64-bit because differences of 32-bit coordinates can overflow; the
    // clamp makes the cast fit.
    const std::int64_t d = low < min || high - low > max - min ? min - low : high > max ? max - high : 0;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(d, INT32_MIN, INT32_MAX));
  };
  const std::int32_t dx = back(box.Left, box.Right, sheet.Left, sheet.Right);
  const std::int32_t dy = back(box.Bottom, box.Top, sheet.Bottom, sheet.Top);
  ForEachObject(*ClipboardPart, [&](const auto& object) {
    using T = std::remove_cvref_t<decltype(object)>;
    if constexpr (std::is_same_v<T, schematic::TPin>) {
      CurrentPart->AddCopyPin(&object);
      // The new copy is the last pin of the part. It is moved before the placed record is written,
      // so that the record sees its final position; the clipboard's own object stays unmoved for
      // the next press.
      CurrentPart->GetPin(CurrentPart->GetPinCount() - 1)->MoveBy(dx, dy);
      if (UndoLog != nullptr) UndoLog->RecordPlaced(CurrentPart->GetPin(CurrentPart->GetPinCount() - 1), n);
    }
#define SYMVAR_PASTE_KIND(Word, Class, Slot, Field)                                                         \
  else if constexpr (std::is_same_v<T, Class>) {                                                            \
    CurrentPart->AddCopy##Word(&object);                                                                    \
    CurrentPart->Get##Word(CurrentPart->Get##Word##Count() - 1)->MoveBy(dx, dy);                            \
    if (UndoLog != nullptr) UndoLog->RecordPlaced(CurrentPart->Get##Word(CurrentPart->Get##Word##Count() - 1), n); \
  }
    SYMVAR_UNDO_KINDS(SYMVAR_PASTE_KIND)
#undef SYMVAR_PASTE_KIND
  });
  if (Library != nullptr) Library->SetModified(1);
}

// Lays copies of the selection out in rows and columns, the selection itself being the cell at row
// 0, column 0. With 3 columns 100 apart and 2 rows 50 apart, the offsets are (100, 0), (200, 0),
// (0, 50), (100, 50) and (200, 50).
void TImgSymvarFrame::PasteArray(std::int32_t hcount, std::int32_t hstep, std::int32_t vcount, std::int32_t vstep) {
  // a count below 1 would leave no row for the selected object itself
  if (DocumentLoaded != 1 || CurrentPart == nullptr || hcount < 1 || vcount < 1) return;
  if (Library != nullptr) Library->SetModified(1);
  // The original cell is not a copy: 3 selected objects in a 4 by 2 array give 3 * (8 - 1) = 21
  // records. A 1 by 1 array or an empty selection gives 0 and ends here.
  const std::int32_t added = SelectedCount() * (hcount * vcount - 1);
  if (added <= 0) {
    Refresh();
    return;
  }
  // A scratch part in which each copy is shifted before the current part copies it, so that the
  // selected source object never moves.
  schematic::TPart copies;
  auto place = [&](auto& object, std::int32_t dx, std::int32_t dy) {
    using T = std::remove_cvref_t<decltype(object)>;
    if constexpr (std::is_same_v<T, schematic::TPin>) {
      copies.AddCopyPin(&object);
      schematic::TPin* copy = copies.GetPin(copies.GetPinCount() - 1);
      copy->MoveBy(dx, dy);
      CurrentPart->AddCopyPin(copy);
      if (UndoLog != nullptr) UndoLog->RecordPlaced(CurrentPart->GetPin(CurrentPart->GetPinCount() - 1), added);
    }
#define SYMVAR_ARRAY_KIND(Word, Class, Slot, Field)                                                             \
  else if constexpr (std::is_same_v<T, Class>) {                                                                \
    copies.AddCopy##Word(&object);                                                                              \
    Class* copy = copies.Get##Word(copies.Get##Word##Count() - 1);                                              \
    copy->MoveBy(dx, dy);                                                                                       \
    CurrentPart->AddCopy##Word(copy);                                                                           \
    if (UndoLog != nullptr) UndoLog->RecordPlaced(CurrentPart->Get##Word(CurrentPart->Get##Word##Count() - 1), added); \
  }
    SYMVAR_UNDO_KINDS(SYMVAR_ARRAY_KIND)
#undef SYMVAR_ARRAY_KIND
  };
  // the selection's members, taken before any copy joins the part
  std::vector<std::function<void(std::int32_t, std::int32_t)>> sources;
  ForEachObject(*Selection, [&](auto& object) {
    // The pointer is captured by value because the reference parameter ends with this visit, while
    // the stored function runs later. Capturing place by reference is fine, as it outlives the
    // list.
    auto* source = &object;
    sources.push_back([&, source](std::int32_t dx, std::int32_t dy) { place(*source, dx, dy); });
  });
  for (auto& source : sources)
    for (std::int32_t r = 0; r < vcount; ++r)
      for (std::int32_t c = 0; c < hcount; ++c)
        if (r != 0 || c != 0) source(c * hstep, r * vstep);
  if (Selection->GetPinCount() > 0) FillPinList();
  Refresh();
}

void TImgSymvarFrame::PasteArrayCommand() {
  if (DocumentLoaded != 1) return;
  // A setup provided from elsewhere is used as it is. Otherwise one is made on first use and owned
  // by OwnArraySetup, ArraySetup merely pointing to it, so the entered values last from one call
  // to the next.
  if (ArraySetup == nullptr) {
    if (!OwnArraySetup) OwnArraySetup = std::make_unique<schematic::TArraySetup>();
    ArraySetup = OwnArraySetup.get();
  }
  schematic::TPasteArrayDialog dialog;
  dialog.InitInfo(ArraySetup, UnitFactor > 0 ? UnitFactor : 10000, "");
  // The replaceable runner and the dialog's own exec both answer 1 for accepted; any other answer
  // leaves the part unchanged.
  const int result = RunDialog ? RunDialog(dialog) : dialog.exec();
  if (result != 1) return;
  PasteArray(ArraySetup->GetHorizontalCount(), ArraySetup->GetHorizontalIncrement(), ArraySetup->GetVerticalCount(),
             ArraySetup->GetVerticalIncrement());
}

void TImgSymvarFrame::UpdateEditMenus() {
  const bool any = SelectedCount() > 0;
  const bool several = SelectedCount() > 1;
  auto enable = [&](TSymvarMenuSlot slot, bool on) {
    // A slot without a menu item is skipped.
    if (QAction* item = GetMenuItem(slot)) item->setEnabled(on);
  };
  for (TSymvarMenuSlot slot : {TSymvarMenuSlot::MoveSelected, TSymvarMenuSlot::Clear, TSymvarMenuSlot::Cut,
                               TSymvarMenuSlot::Copy, TSymvarMenuSlot::PopupCut, TSymvarMenuSlot::PopupCopy,
                               TSymvarMenuSlot::PopupClear})
    enable(slot, any);
  // With exactly one object selected, these items keep the state they had: no selection disables
  // them, two or more enable them.
  for (TSymvarMenuSlot slot : {TSymvarMenuSlot::Align, TSymvarMenuSlot::AlignLeft, TSymvarMenuSlot::AlignRight,
                               TSymvarMenuSlot::AlignHorizontalCenter, TSymvarMenuSlot::AlignTop,
                               TSymvarMenuSlot::AlignBottom, TSymvarMenuSlot::AlignVerticalCenter,
                               TSymvarMenuSlot::AlignToGrid})
    if (!any || several) enable(slot, several);
  // Pasting depends on the clipboard alone, whatever is selected.
  const bool clip = ClipboardPart != nullptr && ClipboardPart->ObjectCount() > 0;
  for (TSymvarMenuSlot slot : {TSymvarMenuSlot::Paste, TSymvarMenuSlot::PasteArray, TSymvarMenuSlot::PopupPaste,
                               TSymvarMenuSlot::PopupPasteArray})
    enable(slot, clip);
  // Undo and Redo are offered as the log allows.
  enable(TSymvarMenuSlot::Undo, UndoLog != nullptr && UndoLog->CanUndo() == 1);
  enable(TSymvarMenuSlot::Redo, UndoLog != nullptr && UndoLog->CanRedo() == 1);
}

void TImgSymvarFrame::ShowChooser() {
  // The chooser receives the live selection and may change it, hence the repaint afterwards.
  if (ChooseDialog) ChooseDialog(*Selection);
  if (CurrentPart != nullptr) Refresh();
}

// Acts only on exactly one selected object; with none, with several or with no dialog set, nothing
// happens.
void TImgSymvarFrame::OpenProperties() {
  if (PropertiesDialog && SelectedCount() == 1) PropertiesDialog(*Selection);
}

}  // namespace symvar
