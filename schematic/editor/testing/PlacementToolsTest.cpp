// The placement tools through the frame's own API on small sheets built here: the
// cursor put at sheet points, the move step and the click of the running tool, the
// end step; the sheet, the undo log and the frame's tool state read back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libraries/symbol/model/SchfigParameter.h"
#include "platform/CursorService.h"
#include "platform/qt/QtCanvas.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/GridGroup.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/tests/SheetBuild.h"

namespace schematic {
namespace {

using testing::EnsureApplication;

// Every point of the tests lies this far inside the sheet.
constexpr TPoint kBase{20000000, 20000000};
// Shifts an offset by kBase, so offsets may be negative and still land inside the sheet:
// At(-2000000, 1000000) is (18000000, 21000000). The tests state expected results in the same
// form.
TPoint At(std::int32_t dx, std::int32_t dy) { return {kBase.X + dx, kBase.Y + dy}; }

// A frame on an empty A4 sheet with a workspace of its own (its settings read and
// write nothing); wire optimization off unless a test turns it on.
struct TToolFrame {
  // Workspace and Sheet are declared before Frame and so are destroyed after it. The frame is
  // given plain pointers to both and must not outlive them.
  TFilesystem Workspace{0};
  TToldanDataBase Sheet;
  std::unique_ptr<TSchPCBFrame> Frame;
  // The settings are changed only after the sheet is attached, and tests go on changing them
  // later. That works because Settings() and Defaults() return the workspace's own objects, not
  // copies.
  TToolFrame() {
    EnsureApplication();
    Sheet.ComputeSheetBox();
    Frame = std::make_unique<TSchPCBFrame>(1000, 800);
    Frame->AttachSheet(&Sheet, &Workspace, nullptr, nullptr);
    Settings().SetOptimizeWires(0);
  }
  TSchUserSettings& Settings() { return *Workspace.GetSettings(); }
  // The running tools use these default objects as their floating objects. A value set here before
  // a tool starts shows up in what it places, and the tool's own changes, such as a stepped name,
  // are written back here.
  symvar::TSchfigParameter& Defaults() { return *Workspace.GetDefaultParameters(); }
  // Puts the cursor at a sheet point directly, with no mouse event or pixel conversion, then runs
  // the tool's move step. The tool may still snap the object: a part moved to 9030000 ends up at
  // 9000000.
  void Move(TPoint p) {
    Frame->CursorPoint = p;
    Frame->TrackTool();
  }
  // The move step comes first, so the floating object already stands at p when the click commits
  // it. Tests that need to look at the object between the two steps call Move and then the frame's
  // ToolClick themselves.
  void Click(TPoint p) {
    Move(p);
    Frame->ToolClick(0, 0);
  }
  void Clicks(std::initializer_list<TPoint> points) {
    for (const TPoint& p : points) Click(p);
  }
  const TCommandManger& Log() const { return Frame->GetUndoLog(); }
  // The record that the next undo would take back, which right after a commit is the one just
  // added. It must be read before UndoStep, since undoing moves on from that record.
  const TR_Command* LastRecord() const { return Log().GetUndoCommand(); }
  void ExpectClean() const {
    const testing::TSheetReport report = testing::CheckSheet(Sheet);
    EXPECT_TRUE(report.Clean()) << report.Text();
  }
};

// StartPartPlacement refuses a null form, so the tests need a pointer that is merely not null.
// This one is the address of a static int: it may be compared and passed on, but nothing may read
// or call through it.
TSchPlacePartForm* SomeForm() {
  static int form = 0;
  return reinterpret_cast<TSchPlacePartForm*>(&form);
}

// Covers both ends of the start step. A frame with no sheet attached must stay at tool mode 0, and
// one with a sheet must drop the selection before the new tool takes over.
TEST(PlacementTools, NothingStartsWithoutASheetAndAStartClearsTheSelection) {
  EnsureApplication();
  TFilesystem workspace(0);
  TSchPCBFrame bare(400, 300);
  bare.StartPlaceTool(6);
  bare.StartPlaceTool(7);
  EXPECT_EQ(bare.ToolMode, 0);

  TToolFrame t;
  // Put straight into the sheet and not drawn by a tool, so the wire is there to be selected
  // without running the code under test.
  auto wire = schtest::MakeLine({At(0, 0), At(1000000, 0)});
  t.Sheet.AddWireAndConnect(wire.get());
  t.Frame->SelectAll();
  // Without a selection to begin with, the count of 0 expected after the start would prove
  // nothing.
  ASSERT_GT(t.Frame->GetSelectionSet().GetSelectionCount(), 0);
  t.Frame->StartPlaceTool(7);
  EXPECT_EQ(t.Frame->ToolMode, 7);
  EXPECT_EQ(t.Frame->GetSelectionSet().GetSelectionCount(), 0);
  // The tool works on the default object itself.
  EXPECT_EQ(t.Frame->PlacingNetLabel, t.Defaults().GetNetLabelProto());
  // The floating label is drawn on the front image only, and goes with the tool.
  t.Move(At(3000000, 3000000));
  // QImage compares by content, so this says that some pixel differs between the two. After the
  // tool ends, the images must match again pixel for pixel, which shows that the floating label
  // left no trace.
  EXPECT_NE(t.Frame->FrontImage(), t.Frame->BackImage());
  t.Frame->FinishTool();
  EXPECT_EQ(t.Frame->ToolMode, 0);
  EXPECT_EQ(t.Frame->FrontImage(), t.Frame->BackImage());
}

// The rubber path's corner by corner mode and leg order, then the click that
// commits the first leg and the end step that records the wire (or bus).
TEST(PlacementTools, WireAndBusCornersByModeAndLegOrder) {
  // One rubber path from At(0, 0) to End. Corner is where the first leg must stop. When TwoLegs is
  // false, the first leg reaches End by itself, so Corner equals End and the second leg stays
  // hidden.
  struct TCase {
    std::uint8_t Tool;
    std::uint8_t Mode;
    std::uint8_t Order;
    TPoint End;     // from the anchor
    TPoint Corner;  // from the anchor
    bool TwoLegs;
  };
  // Mode 1 bends at a right angle, order 0 taking the horizontal leg first. Mode 2 joins a
  // straight leg and a diagonal: for an end at (3000000, 1000000), order 1 runs the diagonal first
  // to (1000000, 1000000), while order 0 runs straight to 3000000 - 1000000 = 2000000 and then
  // diagonally. Mode 3 is one direct leg whatever the order. An end lying on the first leg's own
  // line leaves no second leg.
  const TCase cases[] = {
      {6, 1, 0, {3000000, 2000000}, {3000000, 0}, true},
      {6, 1, 1, {3000000, 2000000}, {0, 2000000}, true},
      {6, 2, 1, {3000000, 1000000}, {1000000, 1000000}, true},
      {6, 2, 0, {3000000, 1000000}, {2000000, 0}, true},
      {6, 2, 0, {2000000, 2000000}, {2000000, 2000000}, false},
      {6, 3, 0, {3000000, 1000000}, {3000000, 1000000}, false},
      {6, 3, 1, {3000000, 1000000}, {3000000, 1000000}, false},
      {6, 1, 0, {0, 2000000}, {0, 2000000}, false},
      {1, 1, 0, {3000000, 2000000}, {3000000, 0}, true},
      {1, 1, 1, {3000000, 2000000}, {0, 2000000}, true},
      {1, 2, 1, {3000000, 1000000}, {1000000, 1000000}, true},
      {1, 2, 0, {3000000, 1000000}, {2000000, 0}, true},
      {1, 3, 1, {3000000, 1000000}, {3000000, 1000000}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tool " << int(c.Tool) << " mode " << int(c.Mode) << " order "
                                    << int(c.Order) << " end " << c.End.X << "," << c.End.Y);
    TToolFrame t;
    const bool bus = c.Tool == 1;
    t.Frame->StartPlaceTool(c.Tool);
    ASSERT_EQ(t.Frame->ToolMode, c.Tool);
    t.Frame->CornerMode = c.Mode;
    t.Frame->LegOrder = c.Order;
    t.Click(At(0, 0));
    EXPECT_EQ(t.Frame->ToolStarted, 1);
    t.Move(At(c.End.X, c.End.Y));
    // Bus and wire segments are different classes, so one arm is cast to the shared base to give
    // the conditional a single type. The checks below then serve both tools.
    const TBaseSeg& leg1 = bus ? static_cast<const TBaseSeg&>(*t.Frame->RubberBusSeg1) : *t.Frame->RubberWireSeg1;
    const TBaseSeg& leg2 = bus ? static_cast<const TBaseSeg&>(*t.Frame->RubberBusSeg2) : *t.Frame->RubberWireSeg2;
    EXPECT_EQ(leg1.GetStartPoint(), At(0, 0));
    EXPECT_EQ(leg1.GetEndPoint(), At(c.Corner.X, c.Corner.Y));
    EXPECT_EQ(leg2.GetVisible(), c.TwoLegs ? 1 : 0);
    if (c.TwoLegs) EXPECT_EQ(leg2.GetEndPoint(), At(c.End.X, c.End.Y));
    // No new move here: the click commits exactly the legs just checked.
    t.Frame->ToolClick(0, 0);
    // Both legs go down: the next path starts at the point clicked and bends as this one.
    EXPECT_EQ(t.Frame->LegOrder, c.Order);
    EXPECT_EQ(t.Frame->ToolAnchor, At(c.End.X, c.End.Y));
    EXPECT_EQ(t.Log().GetCommandCount(), 0);  // nothing recorded per vertex
    // Ending takes two steps for wires and buses. The first call closes the line in progress and
    // writes its single record, 11 for a bus or 16 for a wire; only a call with no line in
    // progress leaves the tool.
    t.Frame->FinishTool();
    // The first right click records the line and keeps the tool armed.
    EXPECT_EQ(t.Frame->ToolMode, c.Tool);
    EXPECT_EQ(t.Frame->ToolStarted, 0);
    ASSERT_EQ(t.Log().GetCommandCount(), 1);
    EXPECT_EQ(t.LastRecord()->Code, bus ? 11 : 16);
    EXPECT_EQ(t.LastRecord()->Group, 1);
    const TSegmentedLine* line = bus ? static_cast<const TSegmentedLine*>(t.Sheet.GetBus(0)) : t.Sheet.GetWire(0);
    ASSERT_NE(line, nullptr);
    // The hidden second leg must not be stored, so a path with one leg gives one segment and not a
    // second of zero length.
    ASSERT_EQ(line->GetSegmentCount(), c.TwoLegs ? 2 : 1);
    EXPECT_EQ(line->GetSegment(0)->GetStartPoint(), At(0, 0));
    EXPECT_EQ(line->GetSegment(0)->GetEndPoint(), At(c.Corner.X, c.Corner.Y));
    EXPECT_EQ(line->GetSegment(line->GetSegmentCount() - 1)->GetEndPoint(), At(c.End.X, c.End.Y));
    EXPECT_EQ(line->GetEndNode().GetLocation(), At(c.End.X, c.End.Y));
    t.ExpectClean();
    // A second right click ends the tool.
    t.Frame->FinishTool();
    EXPECT_EQ(t.Frame->ToolMode, 0);
  }
}

// The component's pin ends at the point of the second click. Reaching it closes the wire without a
// call to FinishTool, so the record, the cleared state and the armed tool all have to come from
// that one click.
TEST(PlacementTools, AClickOnAPinEndFinishesTheWireWithBothLegs) {
  TToolFrame t;
  auto component = schtest::MakeComponent({At(3000000, 2000000)});
  t.Sheet.AddComponentAndConnect(component.get());
  t.Frame->StartWireTool();
  t.Frame->CornerMode = 1;
  t.Frame->LegOrder = 0;
  t.Click(At(0, 0));
  t.Click(At(3000000, 2000000));
  // Finished in the same click, and armed again for a new wire.
  EXPECT_EQ(t.Frame->ToolMode, 6);
  EXPECT_EQ(t.Frame->ToolStarted, 0);
  EXPECT_EQ(t.Frame->WireAdded, 0);
  ASSERT_EQ(t.Sheet.GetWireCount(), 1);
  const TWire& wire = *t.Sheet.GetWire(0);
  // An ordinary click commits the two legs and waits for more. The finishing click must do no
  // less: the corner is at (3000000, 0) and the second leg runs up to the pin.
  ASSERT_EQ(wire.GetSegmentCount(), 2);
  EXPECT_EQ(wire.GetSegment(0)->GetEndPoint(), At(3000000, 0));
  EXPECT_EQ(wire.GetSegment(1)->GetEndPoint(), At(3000000, 2000000));
  // Both legs share one record, which is why a single UndoStep below removes the whole wire and a
  // single RedoStep brings back both segments.
  ASSERT_EQ(t.Log().GetCommandCount(), 1);
  EXPECT_EQ(t.LastRecord()->Code, 16);
  // The tool draws on the default wire again.
  EXPECT_EQ(t.Frame->PlacingWire, t.Defaults().GetWireProto());
  t.ExpectClean();
  t.Frame->UndoStep();
  EXPECT_EQ(t.Sheet.GetWireCount(), 0);
  t.Frame->RedoStep();
  ASSERT_EQ(t.Sheet.GetWireCount(), 1);
  EXPECT_EQ(t.Sheet.GetWire(0)->GetSegmentCount(), 2);
}

// A path of zero length has its first leg hidden, and a click then must add no segment. The cursor
// is first moved away so that the leg is seen to go from visible to hidden.
TEST(PlacementTools, TheCursorBackOnTheAnchorCommitsNothing) {
  TToolFrame t;
  t.Frame->StartWireTool();
  t.Click(At(0, 0));
  t.Move(At(2000000, 0));
  EXPECT_EQ(t.Frame->RubberWireSeg1->GetVisible(), 1);
  t.Move(At(0, 0));
  EXPECT_EQ(t.Frame->RubberWireSeg1->GetVisible(), 0);
  t.Frame->ToolClick(0, 0);
  EXPECT_EQ(t.Sheet.GetWireCount(), 0);
  EXPECT_EQ(t.Frame->WireAdded, 0);
  // A right click before any segment leaves the tool armed and records nothing.
  t.Frame->FinishTool();
  EXPECT_EQ(t.Frame->ToolMode, 6);
  EXPECT_EQ(t.Log().GetCommandCount(), 0);
}

// Another tool chosen while a wire is half drawn: the wire is recorded first, so
// that undo can take it back.
TEST(PlacementTools, ANewToolRecordsTheWireInProgress) {
  // One segment is committed and a further rubber leg is pending when the bus tool starts. The
  // switch must write one wire record and clear ToolStarted and WireAdded, or the bus tool would
  // begin with the wire's state.
  TToolFrame t;
  t.Frame->StartPlaceTool(6);
  t.Clicks({At(0, 0), At(2000000, 0)});
  t.Move(At(2000000, 2000000));
  t.Frame->StartPlaceTool(1);
  EXPECT_EQ(t.Frame->ToolMode, 1);
  EXPECT_EQ(t.Frame->ToolStarted, 0);
  EXPECT_EQ(t.Frame->WireAdded, 0);
  ASSERT_EQ(t.Log().GetCommandCount(), 1);
  EXPECT_EQ(t.LastRecord()->Code, 16);
  t.Frame->UndoStep();
  EXPECT_EQ(t.Sheet.GetWireCount(), 0);
}

TEST(PlacementTools, SpaceAndShiftSpaceWalkTheCornerModes) {
  TToolFrame t;
  t.Frame->StartWireTool();
  t.Frame->CornerMode = 1;
  t.Frame->LegOrder = 0;
  // RotatePlacing turns the leg order from 0 to 1 first, and only then goes to the next mode with
  // order 0. Mode 3 takes a single step, since a direct leg has no order to swap, so five presses
  // lead from (1, 0) back to (1, 0).
  const std::pair<int, int> walk[] = {{1, 1}, {2, 0}, {2, 1}, {3, 0}, {1, 0}};
  for (const auto& [mode, order] : walk) {
    t.Frame->RotatePlacing();
    EXPECT_EQ(t.Frame->CornerMode, mode);
    EXPECT_EQ(t.Frame->LegOrder, order);
  }
  t.Frame->LegOrder = 1;
  // CycleCornerMode goes round 1, 2, 3, 1 and leaves the leg order alone. The order is set to 1
  // beforehand so that a reset to 0 would show.
  for (int mode : {2, 3, 1}) {
    t.Frame->CycleCornerMode();
    EXPECT_EQ(t.Frame->CornerMode, mode);
    EXPECT_EQ(t.Frame->LegOrder, 1);
  }
}

// The bus is in the sheet from its first committed segment, before the tool records it. Taking
// away its only segment must therefore remove the bus as well, and not leave an empty one behind.
TEST(PlacementTools, BackspaceOnAOneSegmentBusDeletesIt) {
  TToolFrame t;
  t.Frame->StartBusTool();
  t.Click(At(0, 0));
  t.Click(At(2000000, 0));
  ASSERT_EQ(t.Sheet.GetBusCount(), 1);
  t.Frame->DeleteLastSegment();
  EXPECT_EQ(t.Sheet.GetBusCount(), 0);
  t.ExpectClean();
}

// Thickness comes from the width index, with a fallback for a null line: 500000 for a bus and
// 300000 for a wire. A wire given index 7 is drawn at that same 300000, and index 0 gives the thin
// 10000.
TEST(PlacementTools, BusOfWidthIndexThreeIsDrawnSevenHundredThousandWide) {
  TBus bus;
  bus.SetWidth(3);
  EXPECT_EQ(TSchPCBFrame::GetBusDrawWidth(&bus), 700000);
  EXPECT_EQ(TSchPCBFrame::GetBusDrawWidth(nullptr), 500000);
  TWire wire;
  wire.SetWidth(7);
  EXPECT_EQ(TSchPCBFrame::GetWireDrawWidth(&wire), 300000);
  wire.SetWidth(0);
  EXPECT_EQ(TSchPCBFrame::GetWireDrawWidth(&wire), 10000);
  EXPECT_EQ(TSchPCBFrame::GetWireDrawWidth(nullptr), 300000);
}

// The rubber leg on the front image is as thick as the width index says: a bus
// of index 3 and one of index 0 drawn across the same column.
TEST(PlacementTools, RubberBusIsDrawnAtItsIndexWidth) {
  for (const std::uint8_t index : {std::uint8_t{3}, std::uint8_t{0}}) {
    SCOPED_TRACE(int(index));
    TToolFrame t;
    t.Frame->CentreViewOn(At(2000000, 0));
    // Zooming in makes the bus cover more pixels, so the tolerance of one row below is small
    // against its thickness.
    for (int i = 0; i < 3; ++i) t.Frame->ZoomIn(true);
    // Set before the tool starts, because the floating bus is this default object.
    t.Defaults().GetBusProto()->SetWidth(index);
    t.Frame->StartBusTool();
    t.Click(At(0, 0));
    t.Move(At(4000000, 0));
    const platform::CanvasPoint middle = t.Frame->SheetToClient(At(2000000, 0));
    const QRgb colour = platform::ToQRgb(t.Defaults().GetBusProto()->GetColor());
    const QImage& front = t.Frame->FrontImage();
    int rows = 0;
    // Counts the pixels of the bus colour down one column halfway along the leg; as the leg is
    // horizontal, that count is its thickness. The mask sets the alpha bits so that only red,
    // green and blue decide the match.
    for (int y = 0; y < front.height(); ++y) rows += (front.pixel(middle.X, y) | 0xFF000000u) == colour ? 1 : 0;
    // One row either way is allowed for rounding to whole pixels.
    const int expected = t.Frame->GetView().ToScreenLength(TSchPCBFrame::GetBusDrawWidth(t.Frame->PlacingBus));
    EXPECT_GE(rows, expected - 1);
    EXPECT_LE(rows, expected + 1);
    if (index == 3) EXPECT_EQ(TSchPCBFrame::GetBusDrawWidth(t.Frame->PlacingBus), 700000);
  }
}

// Only digits at the very end of the name are stepped, so A1B and the empty name come back
// unchanged. The digits are read as a number, which drops leading zeros: D07 gives D8. A result
// beyond 32 bits leaves the name alone, as with N2147483647. The limit is on the value and not on
// the digit count, so N000000000001 still gives N2.
TEST(PlacementTools, StepName) {
  struct TCase {
    const char* Name;
    std::int32_t Step;
    const char* Next;
  };
  const TCase cases[] = {
      {"NET9", 1, "NET10"}, {"D07", 1, "D8"},         {"A1B", 1, "A1B"},
      {"NET9", 0, "NET9"},  {"R1", 5, "R6"},          {"", 1, ""},
      {"7", 1, "8"},        {"N2147483647", 1, "N2147483647"},
      {"N99999999999", 1, "N99999999999"},            {"N000000000001", 1, "N2"},
  };
  for (const TCase& c : cases) EXPECT_EQ(TSchPCBFrame::StepName(c.Name, c.Step), c.Next) << c.Name;
}

// Each one-click and multi-click tool from its start to its commit: the add record's
// code and group, one object more in the sheet, undo taking it away, redo back.
TEST(PlacementTools, EveryToolCommitsRecordsAndReplays) {
  // Code is the kind of the add record expected in the undo log, a different numbering from Tool:
  // tool 4 writes code 14. Count picks out the one list of the sheet that the tool adds to.
  struct TCase {
    std::uint8_t Tool;
    std::vector<TPoint> Clicks;
    std::int32_t Code;
    std::function<std::int32_t(const TToldanDataBase&)> Count;
  };
  // The last point of each list is the click that must commit the object. For the arc the four are
  // centre, radius, start angle and end angle.
  const TCase cases[] = {
      {2, {At(0, 0)}, 12, [](const TToldanDataBase& s) { return s.GetBusEntryCount(); }},
      {4, {At(0, 0)}, 14, [](const TToldanDataBase& s) { return s.GetJunctionCount(); }},
      {5, {At(0, 0)}, 15, [](const TToldanDataBase& s) { return s.GetPowerPortCount(); }},
      {7, {At(0, 0)}, 17, [](const TToldanDataBase& s) { return s.GetNetLabelCount(); }},
      {44, {At(0, 0)}, 21, [](const TToldanDataBase& s) { return s.GetNoERCCount(); }},
      {16, {At(0, 0)}, 8, [](const TToldanDataBase& s) { return s.GetSheetTextCount(); }},
      {41, {At(0, 0), At(3000000, 0)}, 18, [](const TToldanDataBase& s) { return s.GetPortCount(); }},
      {42, {At(0, 0), At(4000000, -3000000)}, 19, [](const TToldanDataBase& s) { return s.GetSheetSymbolCount(); }},
      {14, {At(0, 0), At(2000000, 1000000)}, 5, [](const TToldanDataBase& s) { return s.GetSheetRectangleCount(); }},
      {13, {At(0, 0), At(2000000, 1000000)}, 6,
       [](const TToldanDataBase& s) { return s.GetSheetRoundRectangleCount(); }},
      {10, {At(0, 0), At(2000000, 0), At(0, 1000000)}, 9,
       [](const TToldanDataBase& s) { return s.GetSheetEllipticalCount(); }},
      {8, {At(0, 0), At(2000000, 0), At(0, 2000000), At(-2000000, 0)}, 2,
       [](const TToldanDataBase& s) { return s.GetSheetArcCount(); }},
      {11, {At(0, 0), At(2000000, 0), At(0, 2000000), At(-2000000, 0)}, 4,
       [](const TToldanDataBase& s) { return s.GetSheetPieChartCount(); }},
      {9, {At(0, 0), At(2000000, 0), At(0, 1000000), At(0, 1000000), At(-2000000, 0)}, 3,
       [](const TToldanDataBase& s) { return s.GetSheetEllipticalArcCount(); }},
      {12, {At(0, 0), At(2000000, 0)}, 1, [](const TToldanDataBase& s) { return s.GetSheetLineCount(); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tool " << int(c.Tool));
    TToolFrame t;
    t.Frame->StartPlaceTool(c.Tool);
    ASSERT_EQ(t.Frame->ToolMode, c.Tool);
    // Clicks all points but the last, and none of them may add an object yet. Writing i + 1 on the
    // left avoids subtracting from an unsigned size; tools with one click skip the loop.
    for (std::size_t i = 0; i + 1 < c.Clicks.size(); ++i) {
      t.Click(c.Clicks[i]);
      EXPECT_EQ(c.Count(t.Sheet), 0) << "click " << i;
    }
    t.Click(c.Clicks.back());
    ASSERT_EQ(c.Count(t.Sheet), 1);
    ASSERT_EQ(t.Log().GetCommandCount(), 1);
    EXPECT_EQ(t.LastRecord()->Code, c.Code);
    EXPECT_EQ(t.LastRecord()->Group, 1);
    EXPECT_EQ(t.Frame->GetUndoBudget(), t.Settings().GetUndoStackSize());
    EXPECT_EQ(t.Sheet.GetModified(), 1);
    EXPECT_EQ(t.Frame->ToolMode, c.Tool);  // the tool stays for the next object
    // The line tool is the exception: after a commit it remains started, ready for another line,
    // while the others wait for a fresh first click.
    EXPECT_EQ(t.Frame->ToolStarted, c.Tool == 12 ? 1 : 0);
    t.ExpectClean();
    // Undo and redo run while the tool is still active, so replaying must work alongside a
    // floating object.
    t.Frame->UndoStep();
    EXPECT_EQ(c.Count(t.Sheet), 0);
    t.Frame->RedoStep();
    EXPECT_EQ(c.Count(t.Sheet), 1);
    t.ExpectClean();
    // The right button ends the tool.
    t.Frame->FinishTool();
    // The first call only ended the line in progress; this one leaves the tool.
    if (c.Tool == 12) t.Frame->FinishTool();
    EXPECT_EQ(t.Frame->ToolMode, 0);
  }
}

// The vertex that follows the cursor does not count. Two clicks and a move to a third point still
// make a polygon of two vertices, which is dropped without a record.
TEST(PlacementTools, PolygonOfTwoVerticesIsNotAddedOfThreeIs) {
  TToolFrame t;
  t.Frame->StartPolygonTool();
  t.Clicks({At(0, 0), At(2000000, 0)});
  t.Move(At(2000000, 2000000));
  t.Frame->FinishTool();
  EXPECT_EQ(t.Sheet.GetSheetPolygonCount(), 0);
  EXPECT_EQ(t.Frame->ToolMode, 0);
  // The default polygon is cut back to one vertex, so the points of the abandoned polygon do not
  // turn up in the next one.
  EXPECT_EQ(t.Defaults().GetPolygonProto()->GetVertexCount(), 1);

  t.Frame->StartPolygonTool();
  t.Clicks({At(0, 0), At(2000000, 0), At(2000000, 2000000)});
  t.Move(At(0, 3000000));
  t.Frame->FinishTool();
  ASSERT_EQ(t.Sheet.GetSheetPolygonCount(), 1);
  const TPolygon& polygon = *t.Sheet.GetGraphicPolygon(TBaseToldanDataBase::kSheetGraphics, 0);
  // Three clicks give three vertices; the cursor's last position, At(0, 3000000), is left out. The
  // check of vertex 2, counted from 0, confirms that the last click is the end.
  ASSERT_EQ(polygon.GetVertexCount(), 3);
  TPoint last{};
  polygon.GetVertex(2, last);
  EXPECT_EQ(last, At(2000000, 2000000));
  ASSERT_EQ(t.Log().GetCommandCount(), 1);
  EXPECT_EQ(t.LastRecord()->Code, 7);
}

TEST(PlacementTools, ArcWithCoincidingHandlesIsAFullCircle) {
  TToolFrame t;
  // Stands in for the real mouse pointer, which the arc tool moves from handle to handle, and lets
  // the test read where it was sent. It is declared before the scope object that installs it and
  // so outlives it.
  platform::RecordedCursorService pointer;
  platform::ScopedCursorService scope(&pointer);
  t.Frame->StartArcTool();
  // A known radius fixes the first handle: the centre plus 1000000 along x.
  t.Frame->PlacingArc->SetRadius(1000000);
  // The first click fixes the centre and takes the pointer to the radius handle.
  t.Click(At(0, 0));
  const platform::CanvasPoint handle = t.Frame->SheetToDesktop(At(1000000, 0));
  EXPECT_EQ(pointer.Pos().X, handle.X);
  EXPECT_EQ(pointer.Pos().Y, handle.Y);
  t.Clicks({At(2000000, 0), At(0, 2000000), At(0, 2000000)});
  ASSERT_EQ(t.Sheet.GetSheetArcCount(), 1);
  const TArc& arc = *t.Sheet.GetGraphicArc(TBaseToldanDataBase::kSheetGraphics, 0);
  EXPECT_EQ(arc.GetCenter(), At(0, 0));
  EXPECT_EQ(arc.GetRadius(), 2000000);
  // Both angle clicks are at At(0, 2000000), straight above the centre. Equal angles would mean an
  // empty arc, so the tool stores 0 to 3600000 instead, a full turn at 10000 units per degree.
  EXPECT_EQ(arc.GetStartAngle(), 0);
  EXPECT_EQ(arc.GetEndAngle(), 3600000);
  // The angle handles on the centre itself: start 0, end a full turn.
  t.Clicks({At(0, 0), At(1000000, 0), At(0, 0)});
  // A handle on the centre has no direction to take an angle from, so the start must fall to a
  // fixed 0, and the end below to a full turn.
  EXPECT_EQ(t.Frame->PlacingArc->GetStartAngle(), 0);
  t.Move(At(0, 0));
  EXPECT_EQ(t.Frame->PlacingArc->GetEndAngle(), 3600000);
}

// A symbol grows right and down from its first click, with y counted upwards. A drag the other way
// gives a width and height of 0, and the click is ignored. The first corner is kept, so the later
// click at At(3000000, -2000000) gives 3000000 by 2000000.
TEST(PlacementTools, SheetSymbolDraggedUpLeftIsNotPlaced) {
  TToolFrame t;
  t.Frame->StartSheetSymbolTool();
  t.Click(At(0, 0));
  t.Move(At(-2000000, 1000000));
  EXPECT_EQ(t.Frame->PlacingSheetSymbol->GetWidth(), 0);
  EXPECT_EQ(t.Frame->PlacingSheetSymbol->GetHeight(), 0);
  t.Frame->ToolClick(0, 0);
  EXPECT_EQ(t.Sheet.GetSheetSymbolCount(), 0);
  EXPECT_EQ(t.Frame->ToolStarted, 1);  // the tool waits
  t.Click(At(3000000, -2000000));
  ASSERT_EQ(t.Sheet.GetSheetSymbolCount(), 1);
  EXPECT_EQ(t.Sheet.GetSheetSymbol(0)->GetWidth(), 3000000);
  EXPECT_EQ(t.Sheet.GetSheetSymbol(0)->GetHeight(), 2000000);
}

// Builds a component with the given number of parts and no pins of its own. The parts are added
// first so that part 1, the lowest number, is there to be made current.
std::unique_ptr<TSchComponent> MakeParts(std::int32_t parts, const std::string& designator) {
  auto component = std::make_unique<TSchComponent>();
  for (std::int32_t i = 0; i < parts; ++i) component->AddNewPart();
  component->SetCurrentPart(1);
  component->GetDesignatorText().SetText(designator);
  return component;
}

// Lists designator and part number in the sheet's own order, which the tests expect to be the
// order of placement.
std::vector<std::pair<std::string, std::int32_t>> PlacedParts(const TToldanDataBase& sheet) {
  std::vector<std::pair<std::string, std::int32_t>> parts;
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i)
    parts.emplace_back(sheet.GetComponent(i)->GetDesignatorText().GetText(),
                       sheet.GetComponent(i)->GetCurrentPartNo());
  return parts;
}

// Each click uses up one part. The part number runs from 1 to 4 under U1, and only then does the
// designator step to U2 and the number return to 1. Every placement has a record of its own, hence
// five.
TEST(PlacementTools, FourPartU1PlacedFiveTimes) {
  TToolFrame t;
  auto u1 = MakeParts(4, "U1");
  t.Frame->StartPartPlacement(u1.get(), SomeForm());
  ASSERT_EQ(t.Frame->ToolMode, 3);
  for (int i = 0; i < 5; ++i) t.Click(At(i * 5000000, 0));
  const std::vector<std::pair<std::string, std::int32_t>> expected = {
      {"U1", 1}, {"U1", 2}, {"U1", 3}, {"U1", 4}, {"U2", 1}};
  EXPECT_EQ(PlacedParts(t.Sheet), expected);
  ASSERT_EQ(t.Log().GetCommandCount(), 5);
  EXPECT_EQ(t.LastRecord()->Code, 13);
  EXPECT_EQ(t.LastRecord()->Group, 1);
  t.ExpectClean();
}

// A part whose pin comes within the electrical range of a wire end jumps onto it;
// away from every point it follows the grid.
TEST(PlacementTools, PartPinJumpsOntoAWireEnd) {
  TToolFrame t;
  auto wire = schtest::MakeLine({At(0, 0), At(5000000, 0)});
  t.Sheet.AddWireAndConnect(wire.get());
  auto part = schtest::MakeComponent({{0, 0}});
  t.Frame->StartPartPlacement(part.get(), SomeForm());
  t.Move(At(5100000, 100000));
  // The part's only pin lies at the component's origin, so the pin and the component share a
  // location. The cursor is 100000 off the wire end both ways, and the pin must still land exactly
  // on it.
  const TSchComponent& floating = *t.Frame->ScratchComponent;
  EXPECT_EQ(floating.GetCurrentPart()->GetPin(0)->GetLocation(), At(5000000, 0));
  t.Move(At(9030000, 9040000));
  EXPECT_EQ(floating.GetLocation(), At(9000000, 9000000));
  // The part is brought back to the wire end before the click, since a click commits the object
  // where the last move left it.
  t.Move(At(5100000, 100000));
  t.Frame->ToolClick(0, 0);
  ASSERT_EQ(t.Sheet.GetComponentCount(), 1);
  EXPECT_EQ(t.Sheet.GetComponent(0)->GetCurrentPart()->GetPin(0)->GetLocation(), At(5000000, 0));
}

TEST(PlacementTools, DesignatorsByStep) {
  struct TCase {
    const char* Designator;
    std::int32_t Step;
    std::vector<std::string> Placed;
  };
  // A name without digits at its end has nothing to step, so U? and the empty designator repeat.
  // With one part per component the designator steps at every placement: step 2 from R1 gives R1,
  // R3, R5, and step 0 repeats R1.
  const TCase cases[] = {
      {"U?", 1, {"U?", "U?", "U?"}},
      {"R1", 0, {"R1", "R1", "R1"}},
      {"R1", 1, {"R1", "R2", "R3"}},
      {"R1", 2, {"R1", "R3", "R5"}},
      {"", 1, {"", "", ""}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Designator);
    TToolFrame t;
    // The step is a user setting and must be in place before the first click, after which the next
    // name is worked out.
    t.Settings().SetAutoIncrement(c.Step);
    auto part = MakeParts(1, c.Designator);
    t.Frame->StartPartPlacement(part.get(), SomeForm());
    for (int i = 0; i < 3; ++i) t.Click(At(i * 5000000, 0));
    std::vector<std::string> placed;
    for (const auto& [designator, number] : PlacedParts(t.Sheet)) placed.push_back(designator);
    EXPECT_EQ(placed, c.Placed);
  }
  // A placement without a form or component starts nothing.
  TToolFrame t;
  auto part = MakeParts(1, "R1");
  t.Frame->StartPartPlacement(part.get(), nullptr);
  t.Frame->StartPartPlacement(nullptr, SomeForm());
  EXPECT_EQ(t.Frame->ToolMode, 0);
}

// The names stepped for the next placement are not what the add records hold:
// redo gives back the object as it was placed.
TEST(PlacementTools, RedoGivesBackTheNamePlaced) {
  TToolFrame t;
  t.Defaults().GetNetLabelProto()->SetNetName("NET9");
  t.Frame->StartNetLabelTool();
  t.Clicks({At(0, 0), At(0, 2000000)});
  ASSERT_EQ(t.Sheet.GetNetLabelCount(), 2);
  EXPECT_EQ(t.Sheet.GetNetLabel(0)->GetNetName(), "NET9");
  EXPECT_EQ(t.Sheet.GetNetLabel(1)->GetNetName(), "NET10");
  // Already stepped past both labels. Because the floating label changes after each commit, a
  // record that merely pointed to it would redo the wrong name.
  EXPECT_EQ(t.Frame->PlacingNetLabel->GetNetName(), "NET11");
  t.Frame->FinishTool();
  t.Frame->UndoStep();
  ASSERT_EQ(t.Sheet.GetNetLabelCount(), 1);
  t.Frame->RedoStep();
  ASSERT_EQ(t.Sheet.GetNetLabelCount(), 2);
  EXPECT_EQ(t.Sheet.GetNetLabel(1)->GetNetName(), "NET10");

  t.Defaults().GetTextProto()->SetText("T1");
  t.Frame->StartTextTool();
  t.Click(At(0, 4000000));
  // The text tool is still running here and its floating text already reads T2, so redo has to
  // take T1 from the record.
  t.Frame->UndoStep();
  t.Frame->RedoStep();
  ASSERT_EQ(t.Sheet.GetSheetTextCount(), 1);
  EXPECT_EQ(t.Sheet.GetGraphicText(TBaseToldanDataBase::kSheetGraphics, 0)->GetText(), "T1");
  EXPECT_EQ(t.Frame->PlacingText->GetText(), "T2");

  auto part = MakeParts(1, "R1");
  t.Frame->StartPartPlacement(part.get(), SomeForm());
  t.Click(At(10000000, 0));
  t.Frame->UndoStep();
  t.Frame->RedoStep();
  ASSERT_EQ(t.Sheet.GetComponentCount(), 1);
  EXPECT_EQ(t.Sheet.GetComponent(0)->GetDesignatorText().GetText(), "R1");
  t.Frame->FinishTool();

  t.Defaults().GetSheetSymbolProto()->GetFileNameText().SetText("Sub1.sch");
  t.Frame->StartSheetSymbolTool();
  // In sheet coordinates the corners are (40000000, 40000000) and (50000000, 30000000), which
  // makes the host symbol needed by the entry part of this test.
  t.Clicks({At(20000000, 20000000), At(30000000, 10000000)});
  ASSERT_EQ(t.Sheet.GetSheetSymbolCount(), 1);
  t.Frame->UndoStep();
  t.Frame->RedoStep();
  ASSERT_EQ(t.Sheet.GetSheetSymbolCount(), 1);
  EXPECT_EQ(t.Sheet.GetSheetSymbol(0)->GetFileNameText().GetText(), "Sub1.sch");
  t.Frame->FinishTool();

  t.Defaults().GetSheetEntryProto()->GetNameText().SetText("IN3");
  t.Frame->StartSheetEntryTool();
  // The point (40500000, 35000000) lies 500000 inside the symbol's left edge and halfway down, so
  // the entry finds its host there. Undo must then remove the entry alone and keep the symbol.
  t.Click(At(20500000, 15000000));
  ASSERT_EQ(t.Sheet.GetSheetSymbol(0)->GetEntryCount(), 1);
  t.Frame->UndoStep();
  EXPECT_EQ(t.Sheet.GetSheetSymbol(0)->GetEntryCount(), 0);
  t.Frame->RedoStep();
  ASSERT_EQ(t.Sheet.GetSheetSymbol(0)->GetEntryCount(), 1);
  EXPECT_EQ(t.Sheet.GetSheetSymbol(0)->GetEntry(0)->GetNameText().GetText(), "IN3");
  EXPECT_EQ(t.Frame->PlacingSheetEntry->GetNameText().GetText(), "IN4");
  t.ExpectClean();
}

// A sheet symbol of 20000000 x 10000000 with its top-left corner at (10000000,
// 40000000); the default entry's half height 300000 makes the band 2400000.
TEST(PlacementTools, SheetEntriesStandOnTheNearestEdgeBand) {
  // Cursor and Location are plain sheet coordinates, not offsets for At. Side and Location are not
  // looked at when Host is false.
  struct TCase {
    TPoint Cursor;
    bool Host;
    std::uint8_t Side;
    TPoint Location;
  };
  // Side is 0 for left, 1 right, 2 top and 3 bottom. At (11000000, 35000000) the cursor is 1000000
  // from the left edge, inside the band, and the entry slides onto x 10000000 at the same height.
  // At (20000000, 39800000) it is only 200000 below the top, less than the half height of 300000,
  // and finds no host.
  const TCase cases[] = {
      {{11000000, 35000000}, true, 0, {10000000, 35000000}},
      {{29000000, 36000000}, true, 1, {30000000, 36000000}},
      {{20000000, 38000000}, true, 2, {20000000, 40000000}},
      {{20000000, 32000000}, true, 3, {20000000, 30000000}},
      {{20000000, 35000000}, true, 3, {20000000, 30000000}},  // the middle goes to the bottom
      {{5000000, 35000000}, false, 0, {0, 0}},
      {{20000000, 39800000}, false, 0, {0, 0}},  // within a half height of the edge
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Cursor.X << "," << c.Cursor.Y);
    TToolFrame t;
    TSheetSymbol symbol;
    symbol.SetLocation({10000000, 40000000});
    symbol.SetBottomRight({30000000, 30000000});
    t.Sheet.AddSheetSymbolAndConnect(&symbol);
    t.Frame->StartSheetEntryTool();
    t.Move(c.Cursor);
    // The host is chosen in the move step, before any click, and the click then relies on it:
    // without a host it adds nothing.
    EXPECT_EQ(t.Frame->EntryHostSymbol != nullptr, c.Host);
    t.Frame->ToolClick(0, 0);
    ASSERT_EQ(t.Sheet.GetSheetSymbol(0)->GetEntryCount(), c.Host ? 1 : 0);
    if (!c.Host) continue;
    const TSheetEntry& entry = *t.Sheet.GetSheetSymbol(0)->GetEntry(0);
    EXPECT_EQ(entry.GetSide(), c.Side);
    EXPECT_EQ(entry.GetLocation(), c.Location);
    // The id must be that of the symbol held by the sheet, so it is read from there and not from
    // the local symbol.
    EXPECT_EQ(entry.GetOwnerId(), t.Sheet.GetSheetSymbol(0)->GetId());
    // The symbol was added to the sheet directly and left no record, so the entry's record is the
    // only one.
    ASSERT_EQ(t.Log().GetCommandCount(), 1);
    EXPECT_EQ(t.LastRecord()->Code, 20);
  }
}

TEST(PlacementTools, PortIsSizedAlongItsAxisOnly) {
  TToolFrame t;
  // Orientation 0 lays the port along x. The cursor's y offset of 500000 must then have no effect
  // on the end point or the length.
  t.Defaults().GetPortProto()->SetOrientation(0);
  t.Frame->StartPortTool();
  t.Click(At(0, 0));
  // Back past the location: the port faces the pointer at the length drawn.
  t.Move(At(-2000000, 500000));
  EXPECT_EQ(t.Frame->PlacingPort->GetEndPoint(), At(-2000000, 0));
  EXPECT_EQ(t.Frame->PlacingPort->GetOrientation(), 180);
  EXPECT_EQ(t.Frame->PlacingPort->GetLength(), 2000000);
  // Crossing the location again turns the port back to orientation 0, so the earlier turn to 180
  // must not stick.
  t.Move(At(3000000, 500000));
  EXPECT_EQ(t.Frame->PlacingPort->GetEndPoint(), At(3000000, 0));
  EXPECT_EQ(t.Frame->PlacingPort->GetOrientation(), 0);
  t.Frame->ToolClick(0, 0);
  ASSERT_EQ(t.Sheet.GetPortCount(), 1);
  EXPECT_EQ(t.Sheet.GetPort(0)->GetEndPoint(), At(3000000, 0));
}

// A power port on another power port takes the owner kind of the hit with its ids.
TEST(PlacementTools, PowerPortAttachmentTakesKindAndIdsOfTheHit) {
  TToolFrame t;
  TPowerPort other = schtest::MakePowerPort(At(0, 0));
  t.Sheet.AddPowerPortAndConnect(&other);
  auto wire = schtest::MakeLine({At(0, 5000000), At(4000000, 5000000)});
  t.Sheet.AddWireAndConnect(wire.get());
  t.Frame->StartPowerPortTool();
  t.Move(At(0, 0));
  // This reference to the floating port stays valid through the moves, so each check sees what the
  // latest move wrote.
  const TPowerPort& port = *t.Frame->PlacingPowerPort;
  // The two id fields are filled differently by kind. A hit on a power port puts its id in the sub
  // id and leaves the owner 0; a hit on a wire puts the wire's id in the owner and 1 in the sub
  // id.
  EXPECT_EQ(port.GetAttachKind(), 5);
  EXPECT_EQ(port.GetAttachSubId(), t.Sheet.GetPowerPort(0)->GetId());
  EXPECT_EQ(port.GetAttachOwnerId(), 0);
  t.Move(At(2000000, 5000000));
  EXPECT_EQ(port.GetAttachKind(), 47);
  EXPECT_EQ(port.GetAttachOwnerId(), t.Sheet.GetWire(0)->GetId());
  EXPECT_EQ(port.GetAttachSubId(), 1);
  // Away from everything, the kind and both ids must return to 0, or the port would be placed with
  // the wire's ids still in it.
  t.Move(At(2000000, 9000000));
  EXPECT_EQ(port.GetAttachKind(), 0);
  EXPECT_EQ(port.GetAttachOwnerId(), 0);
  EXPECT_EQ(port.GetAttachSubId(), 0);
}

}  // namespace
}  // namespace schematic
