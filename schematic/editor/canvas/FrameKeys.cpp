// The keys a running tool receives from the main window (Tab, Esc, Space,
// Shift+Space, Backspace), the frame's move step over the snapping, the edit
// states that hide the pointer, the prepared sheet symbol of tool 49, the sheet
// entry sliding along a symbol's edge, and the direction of a point.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/qt/QtCanvas.h"
#include "libraries/symbol/model/SchfigParameter.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/model/Arc.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/CursorCross.h"
#include "schematic/model/Elliptical.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/Line.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

// The quarter turn of the object being placed.
constexpr std::int32_t kQuarterTurn = 90;

// Where a sheet entry of half height h goes for a cursor point over a symbol's
// rectangle; false when the symbol does not take it there.
bool SlideEntryOnSymbol(const TSheetSymbol& symbol, TSheetEntry& entry, const TPoint& cursor) {
  const TPoint topLeft = symbol.GetLocation();
  const TPoint bottomRight = symbol.GetBottomRight();
  const std::int64_t left = std::min(topLeft.X, bottomRight.X), right = std::max(topLeft.X, bottomRight.X);
  const std::int64_t bottom = std::min(topLeft.Y, bottomRight.Y), top = std::max(topLeft.Y, bottomRight.Y);
  const std::int64_t h = entry.GetHalfHeight();
  const std::int64_t x = cursor.X, y = cursor.Y;
  if (!(left + h < x && x < right - h && bottom + h < y && y < top - h)) return false;
  std::uint8_t side = 0;
  TPoint at{0, 0};
  if (right - 8 * h < x && x < right) {
    side = kSideRight;
    at = {static_cast<std::int32_t>(right), cursor.Y};
  } else if (left < x && x < left + 8 * h) {
    side = kSideLeft;
    at = {static_cast<std::int32_t>(left), cursor.Y};
  } else {
    const std::int64_t mid = bottom + (top - bottom) / 2;
    if (y <= mid) {
      side = kSideBottom;
      at = {cursor.X, static_cast<std::int32_t>(bottom)};
    } else {
      side = kSideTop;
      at = {cursor.X, static_cast<std::int32_t>(top)};
    }
  }
  entry.SetSide(side);
  entry.SetLocation(at);
  return true;
}

// A step of a span [low, high] cut so that it ends within the world's half range;
// a span already beyond it may come back but goes no further out.
std::int32_t StepWithinWorld(std::int32_t low, std::int32_t high, std::int32_t step) {
  constexpr std::int64_t kEdge = INT32_MAX / 2;
  std::int64_t s = step;
  if (s < 0) s = std::max(s, std::min<std::int64_t>(0, -kEdge - std::int64_t{low}));
  if (s > 0) s = std::min(s, std::max<std::int64_t>(0, kEdge - std::int64_t{high}));
  return static_cast<std::int32_t>(s);
}

}  // namespace

TPoint TSchPCBFrame::MoveFloatingSet(TToldanDataBase& set, std::int32_t dx, std::int32_t dy) {
  std::int32_t sx = 0, sy = 0;
  if (set.GetObjectCount() > 0 && DynamicCheck->FindConnection(dx, dy, sx, sy)) {
    dx += sx;
    dy += sy;
  }
  // The set stops at the edge of the world (a picked text too, which its caller
  // moves by the step returned): whatever it holds then lies within half the
  // coordinate range, so the offset of any two of its places still fits.
  TRect box{0, 0, 0, 0};
  set.GetBoundRect(box);
  dx = StepWithinWorld(box.Left, box.Right, dx);
  dy = StepWithinWorld(box.Bottom, box.Top, dy);
  if (set.GetObjectCount() == 0) return {dx, dy};
  set.MoveAllBy(dx, dy);
  platform::QtCanvas front(*WindowImage);
  DynamicCheck->MarkConnections(&front, &View);
  return {dx, dy};
}

double TSchPCBFrame::AngleOfPoint(const TPoint& point, const TPoint& centre) {
  const double dx = (static_cast<double>(point.X) - centre.X) / 1000000.0;
  const double dy = (static_cast<double>(point.Y) - centre.Y) / 1000000.0;
  if (dx == 0 && dy == 0) return 0;
  if (dy == 0) return dx > 0 ? 0 : 180;
  if (dx == 0) return dy > 0 ? 90 : 270;
  const double c = dx / std::sqrt(dx * dx + dy * dy);
  if (std::fabs(c) > 1) return 0;
  const double a = std::acos(c) * 180 / 3.14159265357;
  return dy >= 0 ? a : 360 - a;
}

// ---- the keys of a running tool ----

void TSchPCBFrame::EditPlacingDefaults() {
  EditToolDefaults();
  if (ToolMode == 0 || DocumentAttached == 0) return;
  // The floating object shows what the dialog set at once, not at the next move.
  Repaint(true);
  TrackTool();
  if (CanvasCursor == -1) DrawCrossHair();
}

void TSchPCBFrame::EscapePlacement() {
  if (SheetDatabase == nullptr) return;
  CancelEditState();
  FinishTool();
  PrepareEditPopup();
  ClearSelection();
  Redraw();
}

void TSchPCBFrame::CycleCornerMode() {
  if (SheetDatabase == nullptr || (ToolMode != 6 && ToolMode != 1)) return;
  CornerMode = CornerMode == 1 ? 2 : CornerMode == 2 ? 3 : 1;
}

void TSchPCBFrame::RotatePlacing() {
  if (SheetDatabase == nullptr) return;
  if (ToolMode == 0) {
    if (EditState == 0 || EditState == 3) {
      ObjRotateClick();
      WarpPending = 0;
    }
    return;
  }
  if (ToolMode == 1 || ToolMode == 6 || ToolMode == 12) {
    // (1, 0) (1, 1) (2, 0) (2, 1) (3, 0) and round again.
    if (CornerMode == 3 || (CornerMode != 1 && CornerMode != 2)) {
      CornerMode = 1;
      LegOrder = 0;
    } else if (LegOrder == 0) {
      LegOrder = 1;
    } else {
      CornerMode = CornerMode == 1 ? 2 : 3;
      LegOrder = 0;
    }
    TrackTool();
    return;
  }
  bool turned = true;
  switch (ToolMode) {
    case 8:
      if (PlacingArc) PlacingArc->Rotate(PlacingArc->GetCenter(), kQuarterTurn);
      break;
    case 9:
      if (PlacingEllipticalArc) PlacingEllipticalArc->Rotate(PlacingEllipticalArc->GetCenter(), kQuarterTurn);
      break;
    case 10:
      if (PlacingEllipse) PlacingEllipse->Rotate(PlacingEllipse->GetCenter(), kQuarterTurn);
      break;
    case 11:
      if (PlacingPie) PlacingPie->Rotate(PlacingPie->GetCenter(), kQuarterTurn);
      break;
    case 14:
      if (PlacingRectangle) PlacingRectangle->Rotate(PlacingRectangle->GetLocation(), kQuarterTurn);
      break;
    case 13:
      if (PlacingRoundRectangle) PlacingRoundRectangle->Rotate(PlacingRoundRectangle->GetLocation(), kQuarterTurn);
      break;
    case 16:
      if (PlacingText) PlacingText->Rotate(PlacingText->GetLocation(), kQuarterTurn);
      break;
    case 2:
      if (PlacingBusEntry) PlacingBusEntry->Rotate(PlacingBusEntry->GetStartPoint(), kQuarterTurn);
      break;
    case 5:
      if (PlacingPowerPort) PlacingPowerPort->Rotate(PlacingPowerPort->GetLocation(), kQuarterTurn);
      break;
    case 7:
      if (PlacingNetLabel) PlacingNetLabel->Rotate(PlacingNetLabel->GetLocation(), kQuarterTurn);
      break;
    case 41:
      if (PlacingPort) PlacingPort->Rotate(PlacingPort->GetLocation(), kQuarterTurn);
      break;
    case 42:
      if (PlacingSheetSymbol) PlacingSheetSymbol->Rotate(PlacingSheetSymbol->GetLocation(), kQuarterTurn);
      break;
    case 3:
      if (ScratchComponent) ScratchComponent->Rotate(ScratchComponent->GetLocation(), kQuarterTurn, 1);
      break;
    default:
      turned = false;
      break;
  }
  if (!turned) return;
  // What follows the cursor is drawn again in its new direction.
  CopyBackToFront({0, 0, CanvasWidth(), CanvasHeight()});
  TrackTool();
}

void TSchPCBFrame::DeleteLastSegment() {
  if (SheetDatabase == nullptr || ToolStarted == 0) return;
  const bool bus = ToolMode == 1;
  if (!bus && ToolMode != 6) return;
  TSegmentedLine* line = bus ? static_cast<TSegmentedLine*>(PlacingBus) : static_cast<TSegmentedLine*>(PlacingWire);
  const bool added = bus ? BusAdded == 1 : WireAdded == 1;
  if (line == nullptr || !added || line->GetSegmentCount() == 0) return;
  const std::int32_t last = line->GetSegmentCount() - 1;
  ToolAnchor = line->GetSegment(last)->GetStartPoint();
  line->DeleteSegment(last + 1);
  if (line->GetSegmentCount() == 0) {
    const std::int32_t id = line->GetId();
    symvar::TSchfigParameter* defaults = DefaultObjects();
    if (bus) {
      SheetDatabase->DeleteBusById(id);
      BusAdded = 0;
      PlacingBus = defaults != nullptr ? defaults->GetBusProto() : nullptr;
    } else {
      SheetDatabase->DeleteWireById(id);
      WireAdded = 0;
      PlacingWire = defaults != nullptr ? defaults->GetWireProto() : nullptr;
    }
  }
  // The static set of the snapping refers to the sheet as the tool started it:
  // loaded again, so that no reference outlives the segment or line just gone.
  TBaseSeg* leg1 = bus ? static_cast<TBaseSeg*>(RubberBusSeg1.get()) : static_cast<TBaseSeg*>(RubberWireSeg1.get());
  TBaseSeg* leg2 = bus ? static_cast<TBaseSeg*>(RubberBusSeg2.get()) : static_cast<TBaseSeg*>(RubberWireSeg2.get());
  if (leg1 != nullptr) {
    leg1->SetStartPoint(ToolAnchor);
    const std::int32_t width = bus ? GetBusDrawWidth(PlacingBus) : GetWireDrawWidth(PlacingWire);
    if (bus) {
      DynamicCheck->StartBusSegment(leg1, width, SheetDatabase);
      DynamicCheck->StartBusSegment(leg2, width, nullptr);
    } else {
      DynamicCheck->StartWireSegment(leg1, width, SheetDatabase);
      DynamicCheck->StartWireSegment(leg2, width, nullptr);
    }
  }
  Redraw();
}

// ---- edit states and the canvas cursor ----

void TSchPCBFrame::SetCanvasCursor(std::int32_t cursor) {
  Host->SetCanvasCursor(cursor);
  const TSchUserSettings* settings = Workspace != nullptr ? Workspace->GetSettings() : nullptr;
  if (settings != nullptr && CursorCross->GetStyle() != settings->GetCursorType())
    CursorCross->SetStyle(settings->GetCursorType());
}

void TSchPCBFrame::StartCreateSheetFromSymbol() {
  EditState = 16;
  SetCanvasCursor(-1);
}

void TSchPCBFrame::StartUpDownHierarchy() {
  EditState = 17;
  SetCanvasCursor(-1);
}

void TSchPCBFrame::StartBreakWireBus() {
  EditState = 8;
  Host->SetCanvasCursor(-1);
}

// ---- the prepared sheet symbol and the sliding sheet entry ----

// As for the other placement tools, a running tool and a command still waiting
// for its clicks end first, so the next click places the symbol.
void TSchPCBFrame::StartPlacePreparedSheetSymbol(TSheetSymbol* symbol) {
  if (symbol == nullptr) return;
  EndRunningTool();
  CancelEditState();
  ToolMode = 49;
  PreparedSheetSymbol = symbol;
  if (symbol->GetEntryCount() == 0) symbol->SetHeight(10000000);
}

// The prepared symbol's top-left corner to the cursor, on the snap grid and
// inside the sheet.
void TSchPCBFrame::PutPreparedSheetSymbol() {
  TSheetSymbol& symbol = *PreparedSheetSymbol;
  TPoint target = CursorPoint;
  const std::int32_t step = SnapStep();
  if (step > 0) {
    auto round = [step](std::int32_t v) {
      return static_cast<std::int32_t>(std::llround(static_cast<double>(v) / step) * step);
    };
    target = {round(target.X), round(target.Y)};
  }
  target.X = std::clamp(target.X, SheetDatabase->GetSheetLeft(), SheetDatabase->GetSheetRight());
  target.Y = std::clamp(target.Y, SheetDatabase->GetSheetBottom(), SheetDatabase->GetSheetTop());
  symbol.MoveBy(target.X - symbol.GetLocation().X, target.Y - symbol.GetLocation().Y);
}

void TSchPCBFrame::TrackPreparedSheetSymbol() {
  if (SheetDatabase == nullptr || PreparedSheetSymbol == nullptr) return;
  TSheetSymbol& symbol = *PreparedSheetSymbol;
  RefreshScreenRect(symbol.GetFullBoundRect());
  PutPreparedSheetSymbol();
  platform::QtCanvas front(*WindowImage);
  symbol.Draw(front, View, 1, DrawMode, 1, 1);
  front.Flush();
  NotifyWhole();
}

// The click of tool 49: a copy of the prepared symbol, where it was shown, goes to
// the sheet as one undo step, and the tool ends.
void TSchPCBFrame::PlacePreparedSheetSymbol() {
  if (SheetDatabase == nullptr || PreparedSheetSymbol == nullptr) return;
  TSheetSymbol& symbol = *PreparedSheetSymbol;
  PutPreparedSheetSymbol();
  SheetDatabase->SetModified(1);
  UndoBudget = UndoLog->GetUndoLimit();
  SheetDatabase->AddSheetSymbolAndConnect(&symbol);
  UndoLog->RecordAdded(SheetDatabase->FindSheetSymbolById(SheetDatabase->GetLastSheetSymbolId()), 1);
  symbol.ClearEntries();
  symbol.GetFileNameText().SetText("Filename.Toldan");
  symbol.GetDesignatorText().SetText("Designator");
  PreparedSheetSymbol = nullptr;
  ToolMode = 0;
  AutoPanArmed = 0;
  SetCanvasCursor(0);
  Repaint(true);
}

void TSchPCBFrame::TrackPastedSheetEntry() {
  if (SheetDatabase == nullptr || ClipboardSet == nullptr || ClipboardSet->PickedSheetEntry == nullptr) return;
  TSheetEntry& entry = *ClipboardSet->PickedSheetEntry;
  entry.SetSelected(0);
  RefreshScreenRect(entry.GetBoundRect());
  // Every symbol that takes the entry becomes its owner: the last one wins.
  for (std::int32_t i = 0; i < SheetDatabase->GetSheetSymbolCount(); ++i) {
    TSheetSymbol* symbol = SheetDatabase->GetSheetSymbol(i);
    if (SlideEntryOnSymbol(*symbol, entry, CursorPoint)) entry.SetOwnerId(symbol->GetId());
  }
  platform::QtCanvas front(*WindowImage);
  entry.Draw(front, View, 1, 1, DrawMode);
  front.Flush();
  NotifyWhole();
}

void TSchPCBFrame::TrackMovedSheetEntry() {
  if (SheetDatabase == nullptr || SelectionSet->PickedSheetEntry == nullptr) return;
  TSheetEntry& entry = *SelectionSet->PickedSheetEntry;
  const TSheetSymbol* own = SheetDatabase->FindSheetSymbolById(entry.GetOwnerId());
  if (own == nullptr) return;
  RefreshScreenRect(entry.GetBoundRect());
  // Outside its own symbol's inner rectangle the entry stays where it is.
  SlideEntryOnSymbol(*own, entry, CursorPoint);
  platform::QtCanvas front(*WindowImage);
  entry.Draw(front, View, 1, 1, DrawMode);
  front.Flush();
  NotifyWhole();
}

}  // namespace schematic

namespace schematic {

// The main window's keys while a tool runs.
void TSchPCBFrame::SpaceRotate() { RotatePlacing(); }
void TSchPCBFrame::StepCornerMode() { CycleCornerMode(); }
void TSchPCBFrame::EditPlacementDefaults() { EditPlacingDefaults(); }
void TSchPCBFrame::CancelTool() { EscapePlacement(); }
void TSchPCBFrame::RemoveLastSegment() { DeleteLastSegment(); }

}  // namespace schematic
