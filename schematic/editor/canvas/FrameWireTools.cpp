// The wire and bus tools: a chain of segments drawn click by click, a rubber path of
// at most two legs from the last fixed point to the cursor, its end snapping to the
// electrical points of the sheet. Both tools run the same code on their own kind.
#include "board/editor/router/CreatDrawFigData.h"
#include "libraries/symbol/model/SchfigParameter.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {
constexpr std::uint8_t kWireTool = 6;
constexpr std::uint8_t kBusTool = 1;
}  // namespace

// A null wire and a width value of 0 both come out as 300000, so the rubber path always has a
// width to be drawn with.
std::int32_t TSchPCBFrame::GetWireDrawWidth(const TWire* wire) {
  const std::int32_t width = wire != nullptr ? WireWidthValue(wire->GetWidth()) : 0;
  return width != 0 ? width : 300000;
}

std::int32_t TSchPCBFrame::GetBusDrawWidth(const TBus* bus) {
  const std::int32_t width = bus != nullptr ? BusWidthValue(bus->GetWidth()) : 0;
  return width != 0 ? width : 500000;
}

// The object being drawn, its two legs and its draw width, by tool code.
struct TRubberParts {
  TSegmentedLine* Line = nullptr;
  TBaseSeg* Leg1 = nullptr;
  TBaseSeg* Leg2 = nullptr;
  std::int32_t Width = 0;
};

namespace {
// Gives borrowed pointers as they stand at the moment of the call. Whatever code is not kBusTool
// gets the wire parts. The legs are null until StartRubberTool has run once, and Line goes out of
// date when a click replaces PlacingBus or PlacingWire, so each step calls this again.
TRubberParts PartsOf(TSchPCBFrame& frame, std::uint8_t code) {
  if (code == kBusTool)
    return {frame.PlacingBus, frame.RubberBusSeg1.get(), frame.RubberBusSeg2.get(),
            TSchPCBFrame::GetBusDrawWidth(frame.PlacingBus)};
  return {frame.PlacingWire, frame.RubberWireSeg1.get(), frame.RubberWireSeg2.get(),
          TSchPCBFrame::GetWireDrawWidth(frame.PlacingWire)};
}
}  // namespace

void TSchPCBFrame::StartRubberTool(std::uint8_t code) {
  symvar::TSchfigParameter* defaults = BeginTool(code);
  if (defaults == nullptr) return;
  // All four legs are made together at the first start of either tool and then kept, so testing
  // one of them answers for the rest.
  if (RubberWireSeg1 == nullptr) {
    RubberWireSeg1 = std::make_shared<TWireSeg>();
    RubberWireSeg2 = std::make_shared<TWireSeg>();
    RubberBusSeg1 = std::make_shared<TBusSeg>();
    RubberBusSeg2 = std::make_shared<TBusSeg>();
  }
  if (code == kBusTool)
    PlacingBus = defaults->GetBusProto();
  else
    PlacingWire = defaults->GetWireProto();
  TRubberParts parts = PartsOf(*this, code);
  // Legs left visible by an earlier path would be drawn again, and a click would commit them,
  // since ClickRubberPath goes by the visibility of Leg1.
  parts.Line->GetEndNode().SetVisible(0);
  parts.Leg1->SetVisible(0);
  parts.Leg2->SetVisible(0);
  ArmTool(code);
}

void TSchPCBFrame::TrackWire() { TrackRubberPath(kWireTool); }

void TSchPCBFrame::TrackBus() { TrackRubberPath(kBusTool); }

void TSchPCBFrame::ShiftWireEnd(std::int32_t dx, std::int32_t dy) { ShiftRubberEnd(kWireTool, dx, dy); }

void TSchPCBFrame::ShiftBusEnd(std::int32_t dx, std::int32_t dy) { ShiftRubberEnd(kBusTool, dx, dy); }

// Runs on each mouse move: repairs the area of the last picture, finds the point under the cursor,
// rebuilds the legs and draws them on the front image. The sheet itself is not changed here;
// ClickRubberPath later commits whatever this step left visible.
void TSchPCBFrame::TrackRubberPath(std::uint8_t code) {
  TRubberParts parts = PartsOf(*this, code);
  if (SheetDatabase == nullptr || parts.Line == nullptr || parts.Leg1 == nullptr) return;
  TBaseSeg& leg1 = *parts.Leg1;
  TBaseSeg& leg2 = *parts.Leg2;
  TJunction& endNode = parts.Line->GetEndNode();
  // The repair has to use the old bounds, so it comes before the legs and the end node are moved
  // below.
  RefreshScreenRect(leg1.GetBoundRect());
  RefreshScreenRect(leg2.GetBoundRect());
  RefreshScreenRect(endNode.GetBoundRect(1));

  TPoint p = CursorPoint;
  std::uint8_t ownerKind = 0;
  std::int32_t ownerId = 0;
  std::int32_t subId = 0;
  // Moves p onto an electrical point nearby, or else onto the grid. The result tells which of the
  // two happened and later decides whether the node is marked as connected.
  const bool found = FindToolPoint(code, p, ownerKind, ownerId, subId);
  bool drawEndMark = false;
  bool drawStartNode = false;
  if (ToolStarted == 0) {
    // Until the first click the start follows the cursor, so that click only has to set
    // ToolStarted.
    ToolAnchor = p;
    MoveCrossTo(p);
    leg1.SetStartPoint(ToolAnchor);
    leg1.GetNode().SetMarked(found ? 1 : 0);
    drawStartNode = found;
  } else {
    ToolEnd = p;
    if (ToolEnd == ToolAnchor) {
      // Nothing to commit: no leg is shown and a click adds nothing.
      leg1.SetVisible(0);
      leg2.SetVisible(0);
    } else {
      endNode.SetLocation(p);
      endNode.SetMarked(found ? 1 : 0);
      drawEndMark = true;
      leg1.SetVisible(1);
      board::TCreatDrawFigData& path = PathData();
      // The path runs from ToolAnchor to Point2 and, with a corner, on to Point3. Without a corner
      // leg1 alone reaches the end and leg2 is hidden.
      path.SetPoints(ToolAnchor, ToolEnd, LegOrder, CornerMode);
      leg1.SetEndPoint(path.Point2);
      leg2.SetStartPoint(path.Point2);
      if (path.HasCorner == 1) {
        leg2.SetEndPoint(path.Point3);
        leg2.SetVisible(1);
        // An end on a hot spot stays there: the wire ends where its mark shows.
        // Otherwise the path may shift onto a connection point it passes near,
        // and the end mark goes with its end.
        TPoint shift{0, 0};
        // With the end at (1000, 500) and a shift of (0, 100), the legs are rebuilt to end at
        // (1000, 600), and the end node is then read back from the leg that holds the end.
        if (!found && HotSpotsShift(shift) && (shift.X != 0 || shift.Y != 0)) {
          ShiftRubberEnd(code, shift.X, shift.Y);
          endNode.SetLocation(leg2.GetVisible() == 1 ? leg2.GetEndPoint() : leg1.GetEndPoint());
        }
      } else {
        leg2.SetVisible(0);
      }
    }
  }
  const platform::TColor color = parts.Line->GetColor();
  const std::int32_t width = parts.Width;
  DrawOnFront([&](platform::Canvas& canvas, const TSchPCBView& view) {
    HotSpotsMark(&canvas);
    if (drawStartNode) leg1.GetNode().Draw(canvas, view, 0, 0, 1);
    if (drawEndMark) endNode.Draw(canvas, view, 0, 0, 1);
    if (leg1.GetVisible() == 1) leg1.Draw(canvas, view, color, width, 0, 0);
    if (leg2.GetVisible() == 1) {
      leg2.Draw(canvas, view, color, width, 0, 0);
      leg2.GetNode().Draw(canvas, view, 0, 0, 1);
    }
  });
}

// Takes the present end from leg2, so leg2 must hold the end of the path. TrackRubberPath keeps to
// this by calling it only for a path with a corner. The start stays where it is, and the corner is
// worked out anew for the shifted end.
void TSchPCBFrame::ShiftRubberEnd(std::uint8_t code, std::int32_t dx, std::int32_t dy) {
  TRubberParts parts = PartsOf(*this, code);
  if (parts.Leg1 == nullptr) return;
  TBaseSeg& leg1 = *parts.Leg1;
  TBaseSeg& leg2 = *parts.Leg2;
  const TPoint e{leg2.GetEndPoint().X + dx, leg2.GetEndPoint().Y + dy};
  const TPoint s = leg1.GetStartPoint();
  board::TCreatDrawFigData& path = PathData();
  path.SetPoints(s, e, LegOrder, CornerMode);
  if (path.Point2 != s) {
    leg1.SetVisible(1);
    leg1.SetEndPoint(path.Point2);
  }
  leg2.SetStartPoint(path.Point2);
  if (path.HasCorner == 1) {
    leg2.SetEndPoint(path.Point3);
    leg2.SetVisible(1);
  } else {
    leg2.SetVisible(0);
  }
}

void TSchPCBFrame::ClickWire() { ClickRubberPath(kWireTool); }

void TSchPCBFrame::ClickBus() { ClickRubberPath(kBusTool); }

void TSchPCBFrame::ContinueWire() { ContinueRubberPath(kWireTool); }

void TSchPCBFrame::ContinueBus() { ContinueRubberPath(kBusTool); }

// The first click only fixes the start. Each later click puts the visible legs into the sheet's
// line and starts the next stretch at their end.
void TSchPCBFrame::ClickRubberPath(std::uint8_t code) {
  if (SheetDatabase == nullptr) return;
  if (code == kBusTool || UndoBudget == 0) UndoBudget = UndoLog->GetUndoLimit();
  if (ToolStarted == 0) {
    ToolStarted = 1;
    return;
  }
  // The wire or bus pointer may be replaced below, so after this only the legs of parts are used,
  // not its Line.
  TRubberParts parts = PartsOf(*this, code);
  // Leg1 is hidden while the cursor stands on the anchor, so clicking the same point twice commits
  // nothing.
  if (parts.Leg1 == nullptr || parts.Leg1->GetVisible() != 1) return;
  if (code == kBusTool) {
    if (BusAdded == 0) {
      SheetDatabase->AddBusAndConnect(PlacingBus);
      // From here PlacingBus is the bus found in the sheet rather than the default object, so the
      // segments of later clicks go into that same bus. BusAdded keeps it from being added twice.
      PlacingBus = SheetDatabase->FindBusById(SheetDatabase->GetLastBusId());
      BusAdded = 1;
      SheetDatabase->SetModified(1);
    }
  } else {
    if (WireAdded == 0) {
      SheetDatabase->AddWireAndConnect(PlacingWire);
      PlacingWire = SheetDatabase->FindWireById(SheetDatabase->GetLastWireId());
      WireAdded = 1;
    }
    SheetDatabase->SetModified(1);
  }
  // Both legs go down: the point clicked is a vertex of the path.
  TSegmentedLine* line = code == kBusTool ? static_cast<TSegmentedLine*>(PlacingBus) : PlacingWire;
  // Copies are appended because the rubber legs are used again for the next stretch. Leg1 goes
  // first, so the segments follow the path from the anchor to the end.
  line->AppendSegmentCopy(parts.Leg1);
  if (parts.Leg2->GetVisible() == 1) line->AppendSegmentCopy(parts.Leg2);
  ContinueRubberPath(code);
}

// Needs a started tool, since the line and both legs are used without a null test.
void TSchPCBFrame::ContinueRubberPath(std::uint8_t code) {
  TRubberParts parts = PartsOf(*this, code);
  TBaseSeg& leg1 = *parts.Leg1;
  TBaseSeg& leg2 = *parts.Leg2;
  if (parts.Line->GetEndNode().GetMarked() == 1) {
    // The end lies on a connection point: the line ends there.
    Repaint(true);
    FinishTool();
    return;
  }
  Repaint(true);
  // Must be read before the legs are hidden, because the visibility of leg2 tells which leg holds
  // the end. For legs (0, 0) to (400, 0) to (400, 300) the next anchor is (400, 300).
  ToolAnchor = leg2.GetVisible() == 1 ? leg2.GetEndPoint() : leg1.GetEndPoint();
  leg1.SetStartPoint(ToolAnchor);
  leg1.SetVisible(0);
  leg2.SetVisible(0);
}

}  // namespace schematic
