// Carrying the selection (the Move command, the press on several selected
// objects) and the direct drag of one selected object: the anchor the carried
// objects hang by, the move step with electrical snapping, quarter turns while
// carrying, and the one undo step a finished movement writes.
#include <memory>
#include <vector>

#include "platform/CursorService.h"
#include "platform/qt/QtCanvas.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/canvas/WireOptimize.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/ParameterText.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

// A line without segments yields the origin, so calling this on an empty wire or bus is harmless.
TPoint FirstSegmentStart(const TSegmentedLine& line) {
  return line.GetSegmentCount() > 0 ? line.GetSegment(0)->GetStartPoint() : TPoint{0, 0};
}

// The sheet's component that holds a parameter text, and the text's index in it.
TSchComponent* OwnerOfParameterText(const TToldanDataBase& sheet, const TParameterText* parameter,
                                    std::int32_t& index) {
  // The text is found by its address, not by its content, so two parameters with equal strings are
  // kept apart. When no component holds it the result is null and index keeps the caller's value.
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i) {
    TSchComponent* component = sheet.GetComponent(i);
    for (std::int32_t k = 0; k < component->GetParameterCount(); ++k)
      if (component->GetParameter(k) == parameter) {
        index = k;
        return component;
      }
  }
  return nullptr;
}

// One undo step takes back exactly the records written from `first` on.
void GroupRecordsSince(TCommandManger& log, std::int32_t first) {
  // With first = 10 and 13 records in the log, written is 3 and records 10, 11 and 12 get group 3.
  // If nothing was written the loop does not run.
  const std::int32_t written = log.GetCommandCount() - first;
  for (std::int32_t i = first; i < log.GetCommandCount(); ++i) log.GetCommand(i)->SetGroup(written);
}

}  // namespace

// The order of these tests is a fixed priority, and the carry depends on it: GetAnchorOffset
// compares the anchor now with the one kept at the start, so both calls must choose the same
// object. A set that changes its members during a carry would give a false offset. Picked entries
// and texts come before whole objects, and an empty set gives the origin.
TPoint TSchPCBFrame::AnchorOfSet(const TToldanDataBase& set) {
  if (set.PickedSheetEntry != nullptr) return set.PickedSheetEntry->GetLocation();
  for (const TText* text : {set.PickedComment, set.PickedDesignator, set.PickedSymbolDesignator, set.PickedFileName})
    if (text != nullptr) return text->GetLocation();
  if (set.PickedParameter != nullptr) return set.PickedParameter->GetLocation();
  if (set.GetComponentCount() > 0) return set.GetComponent(0)->GetLocation();
  if (set.GetWireCount() > 0) return FirstSegmentStart(*set.GetWire(0));
  if (set.GetBusCount() > 0) return FirstSegmentStart(*set.GetBus(0));
  if (set.GetBusEntryCount() > 0) return set.GetBusEntry(0)->GetStartPoint();
  if (set.GetPortCount() > 0) return set.GetPort(0)->GetLocation();
  if (set.GetPowerPortCount() > 0) return set.GetPowerPort(0)->GetLocation();
  if (set.GetNoERCCount() > 0) return set.GetNoERC(0)->GetLocation();
  if (set.GetNetLabelCount() > 0) return set.GetNetLabel(0)->GetLocation();
  if (set.GetSheetSymbolCount() > 0) return set.GetSheetSymbol(0)->GetLocation();
  if (set.GetJunctionCount() > 0) return set.GetJunction(0)->GetLocation();
  const TSchPlanarSystem& g = *set.GetSheetGraphics();
  if (g.GetLineCount() > 0) return g.GetLine(0)->GetStartPoint();
  if (g.GetTextCount() > 0) return g.GetText(0)->GetLocation();
  if (g.GetEllipticalCount() > 0) return g.GetElliptical(0)->GetCenter();
  // A polygon without vertices leaves p at the origin, because GetVertex is called only when there
  // is a vertex 0.
  if (g.GetPolygonCount() > 0) {
    TPoint p{0, 0};
    if (g.GetPolygon(0)->GetVertexCount() > 0) g.GetPolygon(0)->GetVertex(0, p);
    return p;
  }
  if (g.GetArcCount() > 0) return g.GetArc(0)->GetCenter();
  if (g.GetEllipticalArcCount() > 0) return g.GetEllipticalArc(0)->GetCenter();
  if (g.GetPieChartCount() > 0) return g.GetPieChart(0)->GetCenter();
  if (g.GetRectangleCount() > 0) return g.GetRectangle(0)->GetLocation();
  if (g.GetRoundRectangleCount() > 0) return g.GetRoundRectangle(0)->GetLocation();
  return {0, 0};
}

TPoint TSchPCBFrame::GetSelectionAnchor() { return AnchorOfSet(*SelectionSet); }

// The carry's displacement is measured from the objects themselves rather than summed over the
// steps, so snapping and the stop at the world's edge are already in it. An anchor at (300, 200)
// with MoveAnchor at (100, 200) gives (200, 0).
TPoint TSchPCBFrame::GetAnchorOffset() {
  const TPoint p = GetSelectionAnchor();
  return {p.X - MoveAnchor.X, p.Y - MoveAnchor.Y};
}

// Takes back a carry that was not dropped, in the reverse order of its making: turns first, then
// text places, then the shift, and last any mirrored components. Nothing is written to the undo
// log.
void TSchPCBFrame::UndoFloatingMove() {
  if (PendingRotations > 0) {
    // One pending turn is completed by 270 degrees, three by 90. The pivot is the anchor where it
    // stands now, the same point of the set that the turns were made about.
    SelectionSet->RotateAll(GetSelectionAnchor(), 360 - 90 * PendingRotations);
    PendingRotations = 0;
  }
  const TPoint offset = GetAnchorOffset();
  // The turns laid the components' texts out anew: they go back to where they stood.
  for (std::int32_t i = 0; i < SelectionSet->GetComponentCount(); ++i) {
    TSchComponent& component = *SelectionSet->GetComponent(i);
    // The kept places are those from before the carry, so the offset is added here; MoveAllBy
    // below then takes it off again together with the rest of the component.
    TSchComponent::TTextPlaces places;
    if (CarriedTextPlacesOf(component.GetId(), offset, places.DesignatorAt, places.CommentAt))
      component.SetTextPlaces(places);
  }
  CarriedTextPlaces.clear();
  if (offset.X != 0 || offset.Y != 0) {
    SelectionSet->MoveAllBy(-offset.X, -offset.Y);
    // A picked text is carried on its own (TrackSelectionMove): it goes back alike.
    TToldanDataBase& set = *SelectionSet;
    // Only the first text found moves, in the same order of tests as in TrackSelectionMove, so
    // exactly the text that was carried goes back.
    if (set.GetSelectionCount() == 1) {
      for (TText* text : {set.PickedFileName, set.PickedSymbolDesignator, set.PickedDesignator, set.PickedComment})
        if (text != nullptr) {
          text->MoveBy(-offset.X, -offset.Y);
          break;
        }
      if (set.PickedParameter != nullptr) set.PickedParameter->MoveBy(-offset.X, -offset.Y);
    }
  }
  // A mirror while carrying: the parts as they stood before the carry come back whole.
  for (const auto& original : CarriedOriginals) SheetDatabase->ExchangeComponentAndConnect(original.get());
  // KeepCarriedOriginals does nothing while this list is filled, so it has to be emptied or the
  // next carry would restore these old copies.
  CarriedOriginals.clear();
  HotSpotsClear();
}

// ---- the Move and Rotate items ----

void TSchPCBFrame::ObjMoveClick() {
  if (DocumentAttached == 0) return;
  // A drag under way lets go of its pick, which the move's rerouting may free.
  if (PutBackPendingEdit()) Redraw();
  // The move state is entered even with nothing selected. MovePending stays untouched in that
  // case, as there is no movement to finish.
  EditState = 3;
  Carrying = 1;
  if (SelectionSet->GetSelectionCount() == 0) return;
  // MoveAnchor is the zero point for GetAnchorOffset and must be taken before the first step moves
  // anything.
  MoveAnchor = GetSelectionAnchor();
  LastMovePoint = MoveAnchor;
  // The pointer jumps to the anchor, so that the selection hangs by that point and not by wherever
  // the menu was clicked.
  const platform::CanvasPoint desktop = SheetToDesktop(MoveAnchor);
  platform::SetCursorPos(desktop.X, desktop.Y);
  SetCursorCode(-1);
  MovePending = 1;
  PrepareHotSpots(1);
}

// A turn has two forms. During a carry or drag it is only counted, and the drop or
// UndoFloatingMove settles it later; at rest it becomes an undo step at once. In both forms
// RotateSelection90 turns the objects themselves.
void TSchPCBFrame::ObjRotateClick() {
  if (DocumentAttached == 0 || SelectionSet->GetSelectionCount() == 0) return;
  // One sheet symbol in the selection refuses the turn for all of it.
  if (SelectionSet->GetSheetSymbolCount() > 0) return;
  if (EditState != 0 || LeftDown != 0) {
    // The places must be kept before the first turn, since turning lays the texts out anew. Later
    // turns find the list filled and leave it alone.
    if (CarriedTextPlaces.empty()) KeepCarriedTextPlaces();
    // The count runs 1, 2, 3, 0: a fourth quarter turn brings the set round, and no turn is left
    // to record.
    PendingRotations = static_cast<std::uint8_t>((PendingRotations + 1) % 4);
  } else {
    TCommandManger& log = *UndoLog;
    // The redo tail goes before the count is read. Dropped later, it would shorten the log and
    // leave first pointing past the new records.
    log.DropRedoTail();
    const std::int32_t first = log.GetCommandCount();
    // The records are written while the objects still stand unturned; the turn itself follows at
    // the end of the method.
    RecordSelectionRotation(GetSelectionAnchor(), 1, 1);
    // A parameter text has no turn record of its own: its component as it was.
    RecordPickedParameterBefore({0, 0}, 0);
    GroupRecordsSince(log, first);
  }
  RotateSelection90();
}

// Writes a copy of the text's whole component with the text put back by the given offset and
// quarter turns. The caller states how far the live text has already gone: zero for both when it
// has not moved yet, the carry's offset and turns at a drop.
void TSchPCBFrame::RecordPickedParameterBefore(const TPoint& offset, std::int32_t turns) {
  const TParameterText* picked = SelectionSet->PickedParameter;
  if (picked == nullptr || SheetDatabase == nullptr) return;
  std::int32_t index = -1;
  const TSchComponent* owner = OwnerOfParameterText(*SheetDatabase, picked, index);
  if (owner == nullptr) return;
  TSchComponent before;
  before.Assign(owner);
  // The copy carries the id of the component on the sheet, which it stands for in the log.
  before.SetId(owner->GetId());
  // The index found in the owner is used in the copy. The loop below adds what is missing to a
  // full circle: after one turn it runs for k = 1, 2, 3, after three turns once, after none not at
  // all.
  TParameterText& text = *before.GetParameter(index);
  // Quarter turns about the text's own place only turn it; four make none.
  for (std::int32_t k = turns % 4; k > 0 && k < 4; ++k) text.Rotate(text.GetLocation(), 90);
  text.MoveBy(-offset.X, -offset.Y);
  // The stored text is not selected, so an undo does not bring the selection mark back with it.
  text.SetSelected(0);
  // The group of 1 is provisional for a text recorded along with other changes; the callers
  // regroup all records of the step afterwards.
  UndoLog->RecordChanged(&before, 1);
  UndoBudget = UndoLog->GetUndoLimit();
}

// Must run before the first turn of a carry, while the texts have only been shifted. A designator
// now at (350, 400) after a carry of (200, 0) is kept as (150, 400).
void TSchPCBFrame::KeepCarriedTextPlaces() {
  CarriedTextPlaces.clear();
  // Kept where they stood when the carry began: the carry so far moved them only.
  const TPoint carried = GetAnchorOffset();
  for (std::int32_t i = 0; i < SelectionSet->GetComponentCount(); ++i) {
    const TSchComponent& component = *SelectionSet->GetComponent(i);
    const TSchComponent::TTextPlaces places = component.GetTextPlaces();
    CarriedTextPlaces.push_back({component.GetId(), Offset(places.DesignatorAt, -carried.X, -carried.Y),
                                 Offset(places.CommentAt, -carried.X, -carried.Y)});
  }
}

// Copies the selected components as they were before the carry, for UndoFloatingMove to put back
// or FinishSelectionMove to record. It has to be called before the mirror is applied.
void TSchPCBFrame::KeepCarriedOriginals() {
  // Only the first mirror of a carry takes copies. Taken again at the second, they would already
  // contain the first mirror.
  if (!CarriedOriginals.empty()) return;
  const TPoint anchor = GetSelectionAnchor();
  const TPoint offset = GetAnchorOffset();
  for (std::int32_t i = 0; i < SelectionSet->GetComponentCount(); ++i) {
    const TSchComponent& component = *SelectionSet->GetComponent(i);
    auto original = std::make_shared<TSchComponent>();
    original->Assign(&component);
    original->SetId(component.GetId());
    // The carry so far undone on the copy: its pending turns, then its move.
    if (PendingRotations > 0) original->Rotate(anchor, 360 - 90 * PendingRotations, 0);
    // Turning back about the present anchor comes before the shift, because that anchor is still
    // in carried coordinates.
    original->MoveBy(-offset.X, -offset.Y);
    // The copy is already back at its starting place, so the kept text places are asked for with
    // no offset. Without a turn in this carry no places are kept, and the shifted texts are right
    // as they are.
    TSchComponent::TTextPlaces places;
    if (CarriedTextPlacesOf(component.GetId(), {0, 0}, places.DesignatorAt, places.CommentAt))
      original->SetTextPlaces(places);
    CarriedOriginals.push_back(std::move(original));
  }
}

// The caller chooses the frame through offset: zero for the places at the start of the carry, the
// carry's displacement for the same places moved along. For an id that is not kept both outputs
// stay unchanged.
bool TSchPCBFrame::CarriedTextPlacesOf(std::int32_t id, TPoint offset, TPoint& designator, TPoint& comment) const {
  for (const TCarriedTextPlaces& kept : CarriedTextPlaces)
    if (kept.Id == id) {
      designator = Offset(kept.DesignatorAt, offset.X, offset.Y);
      comment = Offset(kept.CommentAt, offset.X, offset.Y);
      return true;
    }
  return false;
}

void TSchPCBFrame::RotateSelection90() {
  // The pivot is the anchor, so a turn while carrying keeps the set hanging at the same point and
  // GetAnchorOffset still measures the shift alone.
  SelectionSet->RotateAll(GetSelectionAnchor(), 90);
  // Turned lines, pins and ports may meet others now, or no longer.
  if (SheetDatabase != nullptr) SheetDatabase->RefreshAllDots();
  Redraw();
}

void TSchPCBFrame::PrepareHotSpots() { PrepareHotSpots(1); }

void TSchPCBFrame::PrepareHotSpots(std::uint8_t kind) {
  if (SheetDatabase == nullptr) return;
  // Kind 2 checks the clipboard's floating objects against the sheet and does not redraw the sheet
  // here.
  if (kind == 2) {
    if (ClipboardSet != nullptr)
      DynamicCheck->StartMove(ClipboardSet, SheetDatabase, TDynamicCheckDoc::kFilterAllPasted);
    return;
  }
  // The sheet's own selected objects are filtered out, since the moving set must not snap to
  // itself.
  DynamicCheck->StartMove(SelectionSet.get(), SheetDatabase, TDynamicCheckDoc::kFilterUnselected);
  // The sheet without what floats, for the feedback to be drawn over.
  const std::uint8_t letter = UserSettings() != nullptr ? UserSettings()->GetAlphaSuffix() : 0;
  SheetDatabase->Draw(0, letter, 0, 0);
}

void TSchPCBFrame::ClearHotSpots() { HotSpotsClear(); }

// ---- the move state (edit state 3) ----

void TSchPCBFrame::MoveStatePress(TSchShift /*shift*/, std::int32_t /*x*/, std::int32_t /*y*/) {
  // Presses alternate: with Carrying set this one drops the selection, otherwise it picks up what
  // lies under the cursor and starts a carry.
  if (Carrying != 0) {
    EditState = 0;
    ToolMode = 0;
    Carrying = 0;
    SetCursorCode(0);
    if (MovePending != 0) {
      // The snapping was started on the selected objects, and recording the move may free selected
      // lines, so it is cleared first.
      HotSpotsClear();
      FinishSelectionMove();
      MovePending = 0;
    }
    // Deselecting has to wait until the move is recorded, because the records are made from the
    // selection.
    DeselectAll();
    Redraw();
    // The command waits for the next object.
    EditState = 3;
    SetCursorCode(-1);
    return;
  }
  // A press on an object already selected carries the whole selection; a press elsewhere selects
  // anew at the cursor.
  if (SelectionSet->GetSelectionCount() > 0 && HitSelection(CursorPoint))
    MoveStarted = 0;
  else
    SelectAt(0, CursorPoint.X, 1, CursorPoint.Y);
  // This is set even when the press hit nothing. TrackMoveState ignores an empty selection, and
  // the next press then ends the carry without a record, as its offset is zero.
  Carrying = 1;
  MoveAnchor = GetSelectionAnchor();
  LastMovePoint = MoveAnchor;
  const platform::CanvasPoint desktop = SheetToDesktop(MoveAnchor);
  platform::SetCursorPos(desktop.X, desktop.Y);
  MovePending = 1;
  PrepareHotSpots(1);
}

void TSchPCBFrame::TrackMoveState(TSchShift /*shift*/, std::int32_t /*x*/, std::int32_t /*y*/) {
  EraseCrossHair();
  // The area under the set is restored at its old place, before the step below moves it.
  RefreshSetArea(*SelectionSet);
  if (SelectionSet->GetSelectionCount() == 0 || Carrying == 0) return;
  // The first movement after a pick-up only sets the reference point. Otherwise the distance
  // between the press and the anchor would be taken as a step and the set would jump.
  if (MoveStarted == 0) {
    MoveStarted = 1;
    LastMovePoint = CursorPoint;
    WarpPending = 0;
    return;
  }
  // After the pointer was moved by the program, the reference is set to the cursor, so this step
  // is zero and the jump does not count as movement.
  if (WarpPending != 0) {
    LastMovePoint = CursorPoint;
    WarpPending = 0;
  }
  MoveStep = {CursorPoint.X - LastMovePoint.X, CursorPoint.Y - LastMovePoint.Y};
  TrackSelectionMove();
  // The reference advances by the step really made, not to the cursor. From (100, 100) to a cursor
  // at (107, 100) the step is 7; if snapping adds 3, the reference becomes (110, 100), and a
  // cursor at (112, 100) next gives 2. So what snapping added or the world's edge cut off is made
  // up for later and does not pile up.
  LastMovePoint = {LastMovePoint.X + MoveStep.X, LastMovePoint.Y + MoveStep.Y};
}

void TSchPCBFrame::MoveSelectionBy(std::int32_t dx, std::int32_t dy) {
  MoveStep = {dx, dy};
  TrackSelectionMove();
}

// Serves three situations: a carry in edit state 3, a direct drag in state 0 with the button down,
// and a floating paste in state 2. In any other state nothing moves or is drawn. On return
// MoveStep holds the step made, which may differ from the one asked for.
void TSchPCBFrame::TrackSelectionMove() {
  TToldanDataBase* set = nullptr;
  if ((EditState == 3 && Carrying == 1) || (EditState == 0 && LeftDown == 1)) {
    if (SelectionSet->GetSelectionCount() == 0) return;
    MoveStep = MoveFloatingSet(*SelectionSet, MoveStep.X, MoveStep.Y);
    // MoveFloatingSet does not move a text picked on its own, so it is moved here by the step that
    // came back. A sheet entry does not take the step but slides along its symbol's edge.
    if (SelectionSet->GetSelectionCount() == 1) {
      if (SelectionSet->PickedSheetEntry != nullptr) TrackMovedSheetEntry();
      for (TText* text : {SelectionSet->PickedFileName, SelectionSet->PickedSymbolDesignator,
                          SelectionSet->PickedDesignator, SelectionSet->PickedComment}) {
        if (text == nullptr) continue;
        // The old rectangle is refreshed before the text moves, or its former image would stay on
        // the screen.
        RefreshScreenRect(text->GetBoundRect());
        text->MoveBy(MoveStep.X, MoveStep.Y);
        break;
      }
      if (SelectionSet->PickedParameter != nullptr) SelectionSet->PickedParameter->MoveBy(MoveStep.X, MoveStep.Y);
    }
    set = SelectionSet.get();
  } else if (EditState == 2 && ClipboardSet != nullptr) {
    // TrackSelectionMove reads the clipboard set here; the selection on the sheet is not touched
    // during a paste.
    MoveStep = MoveFloatingSet(*ClipboardSet, MoveStep.X, MoveStep.Y);
    if (ClipboardSet->PickedSheetEntry != nullptr) TrackPastedSheetEntry();
    set = ClipboardSet;
  } else {
    return;
  }
  const std::uint8_t letter = UserSettings() != nullptr ? UserSettings()->GetAlphaSuffix() : 0;
  DrawSetOnFront(*set, letter);
}

void TSchPCBFrame::DrawSetOnFront(TToldanDataBase& set, std::uint8_t letter) {
  // The set's objects belong to the sheet, which draws them on the back image:
  // they get that canvas back afterwards.
  DrawOnFront([&](platform::Canvas& front, const TSchPCBView& frontView) {
    set.SetCanvas(&front, &frontView);
    set.DrawOverlay(0, 1, letter);
    // This has to happen inside the callback: front and frontView belong to the drawing call, and
    // the objects must not keep pointing to them after it.
    set.SetCanvas(BackCanvas.get(), &View);
  });
}

// ---- recording a finished movement ----

void TSchPCBFrame::FinishSelectionMove() {
  if (SheetDatabase == nullptr) return;
  // The objects already stand at their new places. This method only works out what happened from
  // the anchor, the pending turns and the kept originals, and writes it to the log.
  const TPoint offset = GetAnchorOffset();
  const bool mirrored = !CarriedOriginals.empty();
  // A carry dropped where it began leaves the log alone, its redo tail included.
  if (offset.X == 0 && offset.Y == 0 && PendingRotations == 0 && !mirrored) return;
  TCommandManger& log = *UndoLog;
  log.DropRedoTail();
  const std::int32_t first = log.GetCommandCount();
  // RecordCarriedMove sets PendingRotations to zero, while the parameter record further down still
  // needs the number.
  const std::int32_t turns = PendingRotations;
  // The mirrored parts as they were, first: their exchange is the last thing an
  // undo of the carry does and the first a redo does, the moves and turns between.
  for (const auto& original : CarriedOriginals) log.RecordChanged(original.get(), 1);
  CarriedOriginals.clear();
  // A carry with turns is recorded without rerouting wires; a plain shift passes reroute = 1 and
  // may have them optimized.
  if (PendingRotations != 0)
    RecordCarriedMove();
  else if (offset.X != 0 || offset.Y != 0)
    RecordSelectionMove(offset.X, offset.Y, 1, 1);
  const bool parameter = SelectionSet->GetSelectionCount() == 1 && SelectionSet->PickedParameter != nullptr;
  if (parameter) RecordPickedParameterBefore(offset, turns);
  if (mirrored || parameter) {
    // The parts above each carry their own group count. One component mirrored and shifted gives
    // one record of each kind, both with group 1, and is regrouped here to 2, so that a single
    // undo takes back both.
    GroupRecordsSince(log, first);
    UndoBudget = log.GetUndoLimit();
  }
  // Wires moved without optimization, pins and ports may all meet others now.
  SheetDatabase->RefreshAllDots();
}

void TSchPCBFrame::RecordCarriedMove() {
  // The turns were made about the anchor, so the anchor's shift is the pure move. The step is
  // therefore split into a move from MoveAnchor to p and then the turns about p, in that order.
  const TPoint p = GetSelectionAnchor();
  const bool moved = p != MoveAnchor;
  const std::int32_t r = PendingRotations;
  TCommandManger& log = *UndoLog;
  log.DropRedoTail();
  const std::int32_t first = log.GetCommandCount();
  if (moved) RecordSelectionMove(p.X - MoveAnchor.X, p.Y - MoveAnchor.Y, 0, 1);
  if (r > 0) RecordSelectionRotation(p, r, 1);
  // The turn records hold the components as dropped: their texts' places before
  // the turns are the kept ones, carried by the move.
  for (std::int32_t i = first; i < log.GetCommandCount(); ++i) {
    TR_Command& command = *log.GetCommand(i);
    if (!command.Component) continue;
    // The offset puts the texts where they stood after the move and before the turns, which is the
    // state between the two records: a designator kept at (150, 400) with a move of (200, 0) goes
    // to (350, 400).
    TSchComponent::TTextPlaces places;
    if (command.Code == 108 && CarriedTextPlacesOf(command.Component->GetId(), {p.X - MoveAnchor.X, p.Y - MoveAnchor.Y},
                                                   places.DesignatorAt, places.CommentAt))
      command.Component->SetTextPlaces(places);
  }
  CarriedTextPlaces.clear();
  // Two objects moved and turned give two records with group 2 and two more with group 2; here all
  // four get group 4.
  GroupRecordsSince(log, first);
  PendingRotations = 0;
}

// Records a shift the selected objects have already made. With wire optimization the selected
// lines are replaced by rerouted ones and the selection is emptied at the end, so callers must not
// rely on its members afterwards.
void TSchPCBFrame::RecordSelectionMove(std::int32_t dx, std::int32_t dy, std::uint8_t reroute, std::int32_t factor) {
  if (SheetDatabase == nullptr) return;
  TToldanDataBase& set = *SelectionSet;
  const std::int32_t count = set.GetSelectionCount();
  if (count == 0) return;
  TCommandManger& log = *UndoLog;
  SheetDatabase->BuildConnectionIndex();
  // Each record carries the size of its undo step, so n has to be settled before the first one is
  // written.
  std::int32_t n = factor * count;
  TSchUserSettings* settings = UserSettings();
  // Wire optimization needs the caller's consent, existing settings and the option switched on.
  // Later uses of settings stand behind this flag, which also covers the null case.
  const bool optimize = reroute == 1 && settings != nullptr && settings->GetOptimizeWires() == 1;
  const std::int32_t wireCount = set.GetWireCount();
  const std::int32_t busCount = set.GetBusCount();
  bool cutHandled = false;
  if (optimize) {
    // The pointers are copied out because the selection gives up its lines before the commits,
    // which still need them.
    std::vector<TWire*> wires;
    std::vector<TBus*> buses;
    TLineList<TWire> newWires;
    std::vector<std::unique_ptr<TBus>> newBuses;
    for (std::int32_t i = 0; i < wireCount; ++i) wires.push_back(set.GetWire(i));
    for (std::int32_t i = 0; i < busCount; ++i) buses.push_back(set.GetBus(i));
    if (wireCount > 0) {
      // Optimized lines are not recorded one by one, so they leave the count first: two wires and
      // three components start with n = 5, and 3 remain for the components.
      n -= wireCount;
      OptimizeWires(*SheetDatabase, wires, n, newWires);
    }
    if (busCount > 0) {
      n -= busCount;
      newBuses = OptimizeBuses(buses, n);
    }
    // The commits free the selected lines: the selection lets them go first.
    set.DetachAllWires();
    set.DetachAllBuses();
    if (wireCount > 0) {
      // The commits come after both wires and buses have been planned, since they take the n that
      // covers both.
      CommitOptimizedWires(wires, newWires, dx, dy, n, wireCount, 0);
      SheetDatabase->RefreshPinDots();
    }
    if (busCount > 0) CommitOptimizedBuses(buses, newBuses, dx, dy, n, busCount, 0);
  } else {
    for (std::int32_t i = 0; i < wireCount; ++i) log.RecordMoved(set.GetWire(i), dx, dy, n);
    if (wireCount > 0) SheetDatabase->RefreshPinDots();
    for (std::int32_t i = 0; i < busCount; ++i) log.RecordMoved(set.GetBus(i), dx, dy, n);
  }
  if (optimize && settings->GetComponentsCutWires() == 1 && set.GetComponentCount() == 1) {
    // For a single component this call stands in place of the RecordMoved loop below, so the
    // component must not be recorded there as well.
    CutWiresUnderComponent(set.GetComponent(0), dx, 0, dy);
    cutHandled = true;
  } else {
    // After moved wires the whole refresh above has counted every pin on the sheet as
    // it is now; otherwise the components' pins are counted within one batch (one grid).
    const bool pinsCounted = wireCount > 0;
    SheetDatabase->BeginEditBatch();
    for (std::int32_t i = 0; i < set.GetComponentCount(); ++i) {
      log.RecordMoved(set.GetComponent(i), dx, dy, n);
      if (!pinsCounted) SheetDatabase->RefreshPinDotsOf(SheetDatabase->FindComponentById(set.GetComponent(i)->GetId()));
    }
    SheetDatabase->EndEditBatch();
  }
  const TSchPlanarSystem& g = *set.GetSheetGraphics();
  for (std::int32_t i = 0; i < g.GetLineCount(); ++i) log.RecordMoved(g.GetLine(i), dx, dy, n);
  for (std::int32_t i = 0; i < g.GetTextCount(); ++i) log.RecordMoved(g.GetText(i), dx, dy, n);
  for (std::int32_t i = 0; i < g.GetArcCount(); ++i) log.RecordMoved(g.GetArc(i), dx, dy, n);
  for (std::int32_t i = 0; i < g.GetRectangleCount(); ++i) log.RecordMoved(g.GetRectangle(i), dx, dy, n);
  for (std::int32_t i = 0; i < g.GetPolygonCount(); ++i) log.RecordMoved(g.GetPolygon(i), dx, dy, n);
  for (std::int32_t i = 0; i < g.GetEllipticalArcCount(); ++i) log.RecordMoved(g.GetEllipticalArc(i), dx, dy, n);
  for (std::int32_t i = 0; i < g.GetEllipticalCount(); ++i) log.RecordMoved(g.GetElliptical(i), dx, dy, n);
  for (std::int32_t i = 0; i < g.GetPieChartCount(); ++i) log.RecordMoved(g.GetPieChart(i), dx, dy, n);
  for (std::int32_t i = 0; i < g.GetRoundRectangleCount(); ++i) log.RecordMoved(g.GetRoundRectangle(i), dx, dy, n);
  for (std::int32_t i = 0; i < set.GetPortCount(); ++i) log.RecordMoved(set.GetPort(i), dx, dy, n);
  // Picked texts are recorded only when they are the whole selection, the same condition under
  // which TrackSelectionMove moves them.
  if (count == 1) {
    if (set.PickedComment != nullptr) log.RecordCommentMoved(set.PickedComment, dx, dy, n);
    if (set.PickedDesignator != nullptr) log.RecordDesignatorMoved(set.PickedDesignator, dx, dy, n);
  }
  for (std::int32_t i = 0; i < set.GetBusEntryCount(); ++i) log.RecordMoved(set.GetBusEntry(i), dx, dy, n);
  for (std::int32_t i = 0; i < set.GetJunctionCount(); ++i) log.RecordMoved(set.GetJunction(i), dx, dy, n);
  for (std::int32_t i = 0; i < set.GetPowerPortCount(); ++i) log.RecordMoved(set.GetPowerPort(i), dx, dy, n);
  for (std::int32_t i = 0; i < set.GetNetLabelCount(); ++i) log.RecordMoved(set.GetNetLabel(i), dx, dy, n);
  for (std::int32_t i = 0; i < set.GetSheetSymbolCount(); ++i) log.RecordMoved(set.GetSheetSymbol(i), dx, dy, n);
  if (count == 1 && set.PickedSheetEntry != nullptr && ScratchSheetEntry != nullptr) {
    TSheetEntry* entry = set.PickedSheetEntry;
    const TSheetSymbol* symbol = SheetDatabase->FindSheetSymbolById(entry->GetOwnerId());
    if (symbol != nullptr) {
      const TPoint at = entry->GetLocation();
      const TPoint tl = symbol->GetLocation();
      // The side follows from the edge the entry lies on, with Y growing upwards. Later tests win,
      // so an entry exactly on the top-left corner counts as top. On no edge it keeps its side.
      std::uint8_t side = entry->GetSide();
      if (at.X == tl.X) side = kSideLeft;
      if (at.X == tl.X + symbol->GetWidth()) side = kSideRight;
      if (at.Y == tl.Y) side = kSideTop;
      if (at.Y == tl.Y - symbol->GetHeight()) side = kSideBottom;
      entry->SetSide(side);
      // The position is the distance from the symbol's top-left corner, along Y for the left and
      // right sides and along X for the others. With the corner at (1000, 5000) and an entry on
      // the right side at Y = 4900 the difference is -100 and the position 100. The subtraction is
      // done in 64 bits so that it cannot overflow.
      const std::int64_t along = side <= kSideRight ? std::int64_t{at.Y} - tl.Y : std::int64_t{at.X} - tl.X;
      entry->SetPosition(static_cast<std::int32_t>(along < 0 ? -along : along));
      log.RecordMoved(ScratchSheetEntry.get(), dx, dy, 1);
    }
  } else if (count == 1 && set.PickedSymbolDesignator != nullptr) {
    log.RecordSymbolDesignatorMoved(set.PickedSymbolDesignator, dx, dy, n);
  } else if (count == 1 && set.PickedFileName != nullptr) {
    log.RecordSymbolFileNameMoved(set.PickedFileName, dx, dy, n);
  }
  for (std::int32_t i = 0; i < set.GetNoERCCount(); ++i) log.RecordMoved(set.GetNoERC(i), dx, dy, n);
  // Rerouted or cut lines may have replaced the objects the selection points to, so it lets go of
  // everything.
  if (optimize && (wireCount > 0 || busCount > 0 || cutHandled)) set.DetachAll();
  UndoBudget = log.GetUndoLimit();
}

// Records quarter turns about the pivot for each kind of object that RotateAll turns; it turns
// nothing itself.
void TSchPCBFrame::RecordSelectionRotation(const TPoint& pivot, std::int32_t turns, std::int32_t factor) {
  TToldanDataBase& set = *SelectionSet;
  const std::int32_t count = set.GetSelectionCount();
  if (count == 0) return;
  TCommandManger& log = *UndoLog;
  // The count includes objects that get no record below, so n can be too high. A wire selected
  // with a junction gives n = 2 but one record; ObjRotateClick and RecordCarriedMove set the true
  // number through GroupRecordsSince.
  const std::int32_t n = factor * count;
  // Junctions, no-ERC marks and sheet symbols keep their turn when the selection
  // turns (RotateAll): they get no record, or a replay would turn them.
  const auto rec = [&](const auto* object) { log.RecordRotated(object, pivot.X, pivot.Y, turns, n); };
  const TSchPlanarSystem& g = *set.GetSheetGraphics();
  for (std::int32_t i = 0; i < g.GetLineCount(); ++i) rec(g.GetLine(i));
  for (std::int32_t i = 0; i < g.GetTextCount(); ++i) rec(g.GetText(i));
  for (std::int32_t i = 0; i < g.GetArcCount(); ++i) rec(g.GetArc(i));
  for (std::int32_t i = 0; i < g.GetRectangleCount(); ++i) rec(g.GetRectangle(i));
  for (std::int32_t i = 0; i < g.GetPolygonCount(); ++i) rec(g.GetPolygon(i));
  for (std::int32_t i = 0; i < g.GetEllipticalArcCount(); ++i) rec(g.GetEllipticalArc(i));
  for (std::int32_t i = 0; i < g.GetEllipticalCount(); ++i) rec(g.GetElliptical(i));
  for (std::int32_t i = 0; i < g.GetPieChartCount(); ++i) rec(g.GetPieChart(i));
  for (std::int32_t i = 0; i < g.GetRoundRectangleCount(); ++i) rec(g.GetRoundRectangle(i));
  for (std::int32_t i = 0; i < set.GetComponentCount(); ++i) rec(set.GetComponent(i));
  for (std::int32_t i = 0; i < set.GetBusCount(); ++i) rec(set.GetBus(i));
  for (std::int32_t i = 0; i < set.GetBusEntryCount(); ++i) rec(set.GetBusEntry(i));
  for (std::int32_t i = 0; i < set.GetPowerPortCount(); ++i) rec(set.GetPowerPort(i));
  for (std::int32_t i = 0; i < set.GetNetLabelCount(); ++i) rec(set.GetNetLabel(i));
  for (std::int32_t i = 0; i < set.GetPortCount(); ++i) rec(set.GetPort(i));
  for (std::int32_t i = 0; i < set.GetWireCount(); ++i) rec(set.GetWire(i));
  if (count == 1) {
    if (set.PickedComment != nullptr) log.RecordCommentRotated(set.PickedComment, pivot.X, pivot.Y, turns, n);
    if (set.PickedDesignator != nullptr) log.RecordDesignatorRotated(set.PickedDesignator, pivot.X, pivot.Y, turns, n);
  }
  UndoBudget = log.GetUndoLimit();
}

}  // namespace schematic
