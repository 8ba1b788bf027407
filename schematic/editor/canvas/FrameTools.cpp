// The placement tools: their starters, the click dispatch and what the tools share
// (the default objects, the settings, the grid, the front image, the hot spots).
#include "board/editor/router/CreatDrawFigData.h"
#include "geometry/GeoBasic.h"
#include "libraries/symbol/model/SchfigParameter.h"
#include "platform/CursorService.h"
#include "platform/qt/QtCanvas.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/model/CursorCross.h"
#include "schematic/model/GridGroup.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic {

// Yields nullptr without a workspace. BeginTool relies on that to refuse a start, so a starter
// past its own null test can read the prototypes directly.
symvar::TSchfigParameter* TSchPCBFrame::DefaultObjects() const {
  return Workspace != nullptr ? Workspace->GetDefaultParameters() : nullptr;
}

TSchUserSettings* TSchPCBFrame::UserSettings() const {
  return Workspace != nullptr ? Workspace->GetSettings() : nullptr;
}

// Without a workspace or its settings the step falls back to 1.
std::int32_t TSchPCBFrame::AutoIncrementStep() const {
  return UserSettings() != nullptr ? UserSettings()->GetAutoIncrement() : 1;
}

// Made on first use and then kept, so callers need no null test; the reference holds only as long
// as Path keeps the same object.
board::TCreatDrawFigData& TSchPCBFrame::PathData() {
  if (Path == nullptr) Path = std::make_shared<board::TCreatDrawFigData>();
  return *Path;
}

// Works on a copy that the snap routine changes in place. Without a sheet there is no grid to snap
// to and the point comes back as it was.
TPoint TSchPCBFrame::SnapToGrid(const TPoint& point) const {
  TPoint p = point;
  if (SheetDatabase == nullptr) return p;
  const TGridGroup& grid = *SheetDatabase->GetOption()->GetGridGroup();
  GetSch_SnapGridPoint(&p, SheetDatabase->GetSheetLeft(), SheetDatabase->GetSheetTop(), SheetDatabase->GetSheetRight(),
                       SheetDatabase->GetSheetBottom(), grid.GetSnapEnabled() == 1 ? 1 : 0, grid.GetSnapGrid());
  return p;
}

// A hot spot near the point wins over the grid: on a hit the point moves to it and the owner's
// kind and numbers are handed out; on a miss the point goes to the grid and false comes back. The
// sheet must exist, since the search runs on it without a test.
bool TSchPCBFrame::FindToolPoint(std::uint8_t kind, TPoint& point, std::uint8_t& ownerKind, std::int32_t& ownerId,
                                 std::int32_t& subId) const {
  std::uint8_t found = 0;
  TPoint snapped = point;
  ownerKind = 0;
  ownerId = 0;
  subId = 0;
  SheetDatabase->FindHotSpot(point, found, snapped, -1, 1, kind, ownerId, subId, ownerKind);
  if (found == 1) {
    point = snapped;
    return true;
  }
  // The search was given these by reference, so they are zeroed again on a miss, whatever it left
  // in them.
  ownerKind = 0;
  ownerId = 0;
  subId = 0;
  point = SnapToGrid(point);
  return false;
}

// Draws straight onto the window's picture and leaves the back image alone, so the next
// CopyBackToFront over the same area removes the drawing again.
void TSchPCBFrame::DrawOnFront(const std::function<void(platform::Canvas&, const TSchPCBView&)>& draw) {
  {
    // The inner block ends the canvas's life before the host is told to update, so nothing is
    // still drawing on the image by then.
    platform::QtCanvas canvas(*WindowImage);
    draw(canvas, View);
    canvas.Flush();
  }
  NotifyWhole();
}

// The cross works in canvas pixels, hence the conversion from sheet units.
void TSchPCBFrame::MoveCrossTo(const TPoint& point) { CursorCross->SetPosition(SheetToClient(point)); }

void TSchPCBFrame::WarpPointerTo(const TPoint& point) {
  const platform::CanvasPoint p = SheetToDesktop(point);
  platform::SetCursorPos(p.X, p.Y);
}

// ---- starters ----

// The common start: the tool's code and the auto-pan; the default objects, or nil
// (nothing starts) without an attached sheet or a workspace.
symvar::TSchfigParameter* TSchPCBFrame::BeginTool(std::uint8_t code) {
  // Both tests come before any state changes, so a refused start leaves ToolMode and a pending
  // edit as they were.
  if (DocumentAttached != 1 || DefaultObjects() == nullptr) return nullptr;
  // A drag or carry under way, or the Drag command waiting for its pick, ends
  // first: its put-back would otherwise end the tool halfway.
  if (PutBackPendingEdit()) Redraw();
  ToolMode = code;
  AutoPanArmed = 1;
  EdgePanReady = 0;
  return DefaultObjects();
}

// The selection cleared (the sheet's pick in its clear form), the cross-hair in
// place of the mouse cursor, and the object registered with the hot-spot finder.
void TSchPCBFrame::ArmTool(std::uint8_t code) {
  SheetDatabase->SelectObjectsAtPoint(*SelectionSet, 1, 1, 0, 0, 0);
  SetCanvasCursor(-1);
  // The object to place must be set before this call, because HotSpotsStart passes it on to the
  // finder. Codes 8 to 16 and 42 to 44 have no case there and register nothing.
  HotSpotsStart(code);
}

// Does not go through BeginTool: the part comes from ScratchComponent and not from the default
// objects, so this tool needs an attached document but no workspace.
void TSchPCBFrame::StartPartTool() {
  if (DocumentAttached != 1) return;
  if (PutBackPendingEdit()) Redraw();
  ToolMode = 3;
  AutoPanArmed = 1;
  EdgePanReady = 0;
  // A component prepared by StartPartPlacement is kept; an empty one is made only when there is
  // none.
  if (ScratchComponent == nullptr) ScratchComponent = std::make_shared<TSchComponent>();
  ArmTool(3);
}

// The pattern of the starters below: BeginTool checks and sets the code, the prototype is taken,
// and ArmTool gets the same code. The prototype has to come before ArmTool, and the code must
// match the cases in ToolClick and TrackTool.
void TSchPCBFrame::StartBusEntryTool() {
  symvar::TSchfigParameter* defaults = BeginTool(2);
  if (defaults == nullptr) return;
  PlacingBusEntry = defaults->GetBusEntryProto();
  ArmTool(2);
}

void TSchPCBFrame::StartJunctionTool() {
  symvar::TSchfigParameter* defaults = BeginTool(4);
  if (defaults == nullptr) return;
  PlacingJunction = defaults->GetJunctionProto();
  ArmTool(4);
}

void TSchPCBFrame::StartPowerPortTool() {
  symvar::TSchfigParameter* defaults = BeginTool(5);
  if (defaults == nullptr) return;
  PlacingPowerPort = defaults->GetPowerPortProto();
  ArmTool(5);
}

void TSchPCBFrame::StartNetLabelTool() {
  symvar::TSchfigParameter* defaults = BeginTool(7);
  if (defaults == nullptr) return;
  PlacingNetLabel = defaults->GetNetLabelProto();
  ArmTool(7);
}

void TSchPCBFrame::StartPortTool() {
  symvar::TSchfigParameter* defaults = BeginTool(41);
  if (defaults == nullptr) return;
  PlacingPort = defaults->GetPortProto();
  ArmTool(41);
}

void TSchPCBFrame::StartSheetSymbolTool() {
  symvar::TSchfigParameter* defaults = BeginTool(42);
  if (defaults == nullptr) return;
  PlacingSheetSymbol = defaults->GetSheetSymbolProto();
  ArmTool(42);
}

void TSchPCBFrame::StartSheetEntryTool() {
  symvar::TSchfigParameter* defaults = BeginTool(43);
  if (defaults == nullptr) return;
  PlacingSheetEntry = defaults->GetSheetEntryProto();
  ArmTool(43);
}

void TSchPCBFrame::StartNoERCTool() {
  symvar::TSchfigParameter* defaults = BeginTool(44);
  if (defaults == nullptr) return;
  PlacingNoERC = defaults->GetNoErcProto();
  ArmTool(44);
}

void TSchPCBFrame::StartTextTool() {
  symvar::TSchfigParameter* defaults = BeginTool(16);
  if (defaults == nullptr) return;
  PlacingText = defaults->GetTextProto();
  ArmTool(16);
}

void TSchPCBFrame::StartArcTool() {
  symvar::TSchfigParameter* defaults = BeginTool(8);
  if (defaults == nullptr) return;
  PlacingArc = defaults->GetArcProto();
  ArmTool(8);
}

void TSchPCBFrame::StartEllipticalArcTool() {
  symvar::TSchfigParameter* defaults = BeginTool(9);
  if (defaults == nullptr) return;
  PlacingEllipticalArc = defaults->GetEllipticalArcProto();
  ArmTool(9);
}

void TSchPCBFrame::StartEllipseTool() {
  symvar::TSchfigParameter* defaults = BeginTool(10);
  if (defaults == nullptr) return;
  PlacingEllipse = defaults->GetEllipseProto();
  ArmTool(10);
}

void TSchPCBFrame::StartPieTool() {
  symvar::TSchfigParameter* defaults = BeginTool(11);
  if (defaults == nullptr) return;
  PlacingPie = defaults->GetPieProto();
  ArmTool(11);
}

// Rectangle is code 14 and round rectangle 13; StartPlaceTool, ToolClick and TrackTool use the
// same pair, so a change to one code has to be made in all of them.
void TSchPCBFrame::StartRectangleTool() {
  symvar::TSchfigParameter* defaults = BeginTool(14);
  if (defaults == nullptr) return;
  PlacingRectangle = defaults->GetRectangleProto();
  ArmTool(14);
}

void TSchPCBFrame::StartRoundRectangleTool() {
  symvar::TSchfigParameter* defaults = BeginTool(13);
  if (defaults == nullptr) return;
  PlacingRoundRectangle = defaults->GetRoundRectangleProto();
  ArmTool(13);
}

void TSchPCBFrame::StartPolygonTool() {
  symvar::TSchfigParameter* defaults = BeginTool(15);
  if (defaults == nullptr) return;
  PlacingPolygon = defaults->GetPolygonProto();
  ArmTool(15);
}

// The only starter here that takes two prototypes; both are set before the tool is armed.
void TSchPCBFrame::StartLineTool() {
  symvar::TSchfigParameter* defaults = BeginTool(12);
  if (defaults == nullptr) return;
  PlacingLine1 = defaults->GetLineProto();
  PlacingLine2 = defaults->GetSecondLineProto();
  ArmTool(12);
}

void TSchPCBFrame::StartWireTool() { StartRubberTool(6); }

void TSchPCBFrame::StartBusTool() { StartRubberTool(1); }

void TSchPCBFrame::StartPartPlacement(const TSchComponent* component, const TSchPlacePartForm* form) {
  if (component == nullptr || form == nullptr) return;
  // The old tool ends before the component is swapped: HotSpotsStart gave the finder a bare
  // pointer to the old ScratchComponent, which the assignment below may destroy.
  EndRunningTool();
  CancelEditState();
  auto scratch = std::make_shared<TSchComponent>();
  scratch->Assign(component);
  ScratchComponent = std::move(scratch);
  PlacePartForm = form;
  // Comes last, since StartPartTool arms the finder with whatever ScratchComponent holds at that
  // moment.
  StartPartTool();
}

// A running tool ends first, as the right button ends it: a wire or bus in
// progress is recorded rather than left in the sheet outside the undo log.
void TSchPCBFrame::EndRunningTool() {
  // FinishTool runs at most twice and stops as soon as ToolMode reads 0. The bound keeps a tool
  // that stays set from holding the loop forever.
  for (int i = 0; i < 2 && ToolMode != 0; ++i) FinishTool();
  // Cleared even when no tool was running, so that the next tool begins with ToolStarted at 0 and
  // its first click goes through TrackTool.
  ToolStarted = ToolStage2 = ToolStage3 = ToolStage4 = 0;
}

// A command still waiting for its clicks (zoom to area, area selection, delete,
// move) ends as well, here and when the library pane starts a part: zoom to
// area would otherwise take the tool's left clicks, the others would wait on
// behind the tool.
void TSchPCBFrame::StartPlaceTool(std::uint8_t tool) {
  if (DocumentAttached != 1) return;
  EndRunningTool();
  CancelEditState();
  switch (tool) {
    case 1: StartBusTool(); break;
    case 2: StartBusEntryTool(); break;
    case 4: StartJunctionTool(); break;
    case 5: StartPowerPortTool(); break;
    case 6: StartWireTool(); break;
    case 7: StartNetLabelTool(); break;
    case 8: StartArcTool(); break;
    case 9: StartEllipticalArcTool(); break;
    case 10: StartEllipseTool(); break;
    case 11: StartPieTool(); break;
    case 12: StartLineTool(); break;
    case 13: StartRoundRectangleTool(); break;
    case 14: StartRectangleTool(); break;
    case 15: StartPolygonTool(); break;
    case 16: StartTextTool(); break;
    case 41: StartPortTool(); break;
    case 42: StartSheetSymbolTool(); break;
    case 43: StartSheetEntryTool(); break;
    case 44: StartNoERCTool(); break;
    // Code 3 ends up here, as a part needs a component and goes through StartPartPlacement. The
    // running tool and the edit state have already been ended by then.
    default: break;
  }
}

// The click's coordinates are not used; the tool works from the position it tracked.
void TSchPCBFrame::ToolClick(std::int32_t /*x*/, std::int32_t /*y*/) {
  // The tool's start is taken while it tracks the pointer; a press with no move
  // since the tool began (a tool started from the keys) must start it there too.
  if (ToolStarted == 0) TrackTool();
  switch (ToolMode) {
    case 1: ClickBus(); break;
    case 2: ClickBusEntry(); break;
    case 3: ClickPart(); break;
    case 4: ClickJunction(); break;
    case 5: ClickPowerPort(); break;
    case 6: ClickWire(); break;
    case 7: ClickNetLabel(); break;
    case 8: ClickArc(); break;
    case 9: ClickEllipticalArc(); break;
    case 10: ClickEllipse(); break;
    case 11: ClickPie(); break;
    case 12: ClickLine(); break;
    case 13: ClickRoundRectangle(); break;
    case 14: ClickRectangle(); break;
    case 15: ClickPolygon(); break;
    case 16: ClickText(); break;
    case 41: ClickPort(); break;
    case 42: ClickSheetSymbol(); break;
    case 43: ClickSheetEntry(); break;
    case 44: ClickNoERC(); break;
    case 49: PlacePreparedSheetSymbol(); break;
    default: break;
  }
}

// Needs a case for each code that ToolClick handles: the first click calls this to set the tool's
// start, and a code left out here would be clicked without one.
void TSchPCBFrame::TrackTool() {
  switch (ToolMode) {
    case 1: TrackBus(); break;
    case 2: TrackBusEntry(); break;
    case 3: TrackPart(); break;
    case 4: TrackJunction(); break;
    case 5: TrackPowerPort(); break;
    case 6: TrackWire(); break;
    case 7: TrackNetLabel(); break;
    case 8: TrackArc(); break;
    case 9: TrackEllipticalArc(); break;
    case 10: TrackEllipse(); break;
    case 11: TrackPie(); break;
    case 12: TrackLine(); break;
    case 13: TrackRoundRectangle(); break;
    case 14: TrackRectangle(); break;
    case 15: TrackPolygon(); break;
    case 16: TrackText(); break;
    case 41: TrackPort(); break;
    case 42: TrackSheetSymbol(); break;
    case 43: TrackSheetEntry(); break;
    case 44: TrackNoERC(); break;
    case 49: TrackPreparedSheetSymbol(); break;
    default: break;
  }
}

// ---- the hot-spot finder ----

void TSchPCBFrame::HotSpotsStart(std::uint8_t kind) {
  TDynamicCheckDoc& hot = *DynamicCheck;
  switch (kind) {
    case 1:
    case 6: {
      const bool bus = kind == 1;
      // Bus (1) and wire (6) share this case; the placing object of the chosen kind gives the
      // width for both of its legs.
      const std::int32_t width = bus ? GetBusDrawWidth(PlacingBus) : GetWireDrawWidth(PlacingWire);
      // The cast gives both arms of the conditional a common type, as the bus and wire segments
      // are different classes.
      TBaseSeg* leg1 = bus ? static_cast<TBaseSeg*>(RubberBusSeg1.get()) : RubberWireSeg1.get();
      TBaseSeg* leg2 = bus ? static_cast<TBaseSeg*>(RubberBusSeg2.get()) : RubberWireSeg2.get();
      if (bus) {
        hot.StartBusSegment(leg1, width, SheetDatabase);
        hot.StartBusSegment(leg2, width, nullptr);
      } else {
        hot.StartWireSegment(leg1, width, SheetDatabase);
        hot.StartWireSegment(leg2, width, nullptr);
      }
      break;
    }
    case 2: hot.StartBusEntry(PlacingBusEntry, SheetDatabase); break;
    // The finder gets a bare pointer while the frame keeps the ownership, so the component has to
    // outlive the registration.
    case 3: hot.StartComponent(ScratchComponent.get(), SheetDatabase); break;
    case 4: hot.StartJunction(PlacingJunction, SheetDatabase); break;
    case 5: hot.StartPowerPort(PlacingPowerPort, SheetDatabase); break;
    case 7: hot.StartNetLabel(PlacingNetLabel, SheetDatabase); break;
    case 41: hot.StartPort(PlacingPort, SheetDatabase); break;
    // Other codes add nothing, and an earlier registration is not cleared here either; that is
    // left to HotSpotsClear.
    default: break;
  }
}

// The shift is zeroed first, so the caller does not read an old value when no connection is found.
bool TSchPCBFrame::HotSpotsShift(TPoint& shift) {
  shift = {0, 0};
  return DynamicCheck->FindConnection(0, 0, shift.X, shift.Y);
}

// Canvas and view go together: a null canvas is passed on with a null view.
void TSchPCBFrame::HotSpotsMark(platform::Canvas* canvas) {
  DynamicCheck->MarkConnections(canvas, canvas != nullptr ? &View : nullptr);
}

void TSchPCBFrame::HotSpotsClear() { DynamicCheck->Clear(); }

}  // namespace schematic
