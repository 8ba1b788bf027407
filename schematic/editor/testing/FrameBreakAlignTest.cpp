// Break Wire/Bus and aligning the selection through the frame's API on small
// sheets built here: what each action leaves, its undo records and group values,
// and one undo step taking it back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/GridGroup.h"
#include "schematic/model/Junction.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic {
namespace break_align_test {

using testing::EnsureApplication;
// Coordinates are written as multiples of this, so 12 * M is 12,000,000 units. In 32 bits a factor
// up to 2147 fits, which leaves room for 135 * M / 10, where the product is formed before the
// division.
constexpr std::int32_t M = 1000000;
constexpr std::uint8_t kSheet = TBaseToldanDataBase::kSheetGraphics;

// L is the line class and S the segment class it is built from; the two must belong together, as
// TWire with TWireSeg. Callers pass get() of the temporary result, so the built line is gone at
// the end of that statement and the tests read the sheet's own line back by index.
template <class L, class S>
std::unique_ptr<L> MakeLine(std::initializer_list<TPoint> points) {
  auto line = std::make_unique<L>();
  const TPoint* previous = nullptr;
  for (const TPoint& p : points) {
    // The first point only starts the line: four points give three segments, and a single point or
    // an empty list gives a line without segments. previous points into the list's own array,
    // which outlives the loop.
    if (previous != nullptr) {
      S segment;
      segment.SetStartPoint(*previous);
      segment.SetEndPoint(p);
      line->AppendSegmentCopy(&segment);
    }
    previous = &p;
  }
  return line;
}

// The points of a line, start of each segment then the last end.
std::vector<TPoint> Points(const TSegmentedLine& line) {
  // A corner is reported once, as the start of the segment leaving it, so three segments give four
  // points and a line without segments gives an empty list. The end of an inner segment is not
  // looked at.
  std::vector<TPoint> points;
  for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i) points.push_back(line.GetSegment(i)->GetStartPoint());
  if (line.GetSegmentCount() > 0) points.push_back(line.GetSegment(line.GetSegmentCount() - 1)->GetEndPoint());
  return points;
}

// A test fills Sheet directly and then calls Attach, which builds the frame on it. Frame is null
// until then, so Log, Records and BreakClick may be used only after Attach.
struct TFrameFixture {
  TFilesystem Workspace{0};
  TToldanDataBase Sheet;
  std::unique_ptr<TSchPCBFrame> Frame;
  TFrameFixture() {
    EnsureApplication();
    Sheet.GetOption()->SetOrientation(0);
    Sheet.GetOption()->SetStandardStyle(0);
    Sheet.GetOption()->GetGridGroup()->SetSnapEnabled(0);
    Sheet.ComputeSheetBox();
  }
  void Attach() {
    Frame = std::make_unique<TSchPCBFrame>(1000, 800);
    Frame->AttachSheet(&Sheet, &Workspace, nullptr, nullptr);
    // Switched off before the first action, so the point lists compared later are the ones the
    // action itself leaves.
    Workspace.GetSettings()->SetOptimizeWires(0);
  }
  // The frame was given the addresses of Sheet and Workspace, so it has to be destroyed before
  // them.
  ~TFrameFixture() { Frame.reset(); }
  const TCommandManger& Log() { return Frame->GetUndoLog(); }
  // The code and group of the records from the oldest of the last count.
  std::vector<std::pair<std::int32_t, std::int32_t>> Records(std::int32_t count) {
    // The current position is one past the newest record: at position 7 a count of 3 reads indexes
    // 4, 5 and 6. The tests assert how far the position moved from their mark before they read
    // that many records.
    std::vector<std::pair<std::int32_t, std::int32_t>> records;
    for (std::int32_t i = count; i >= 1; --i) {
      const TR_Command* c = Log().GetCommand(Log().GetCurrentPosition() - i);
      records.emplace_back(c->Code, c->Group);
    }
    return records;
  }
  // A click of the break tool at the point, the mark following the cursor there first.
  void BreakClick(TPoint at) {
    // The click handler takes no point, so the position has to be in CursorPoint and the mark
    // brought up to date before the call.
    Frame->CursorPoint = at;
    Frame->TrackBreakMark();
    Frame->BreakWireBusClick();
  }
  void ExpectClean() {
    const testing::TSheetReport report = testing::CheckSheet(Sheet);
    EXPECT_TRUE(report.Clean()) << report.Text();
  }
};

// Runs the same four-point path through four breaks. The first click places the mark, the second
// removes the stretch between the two points, and the old line is replaced by two new ones.
TEST(FrameBreak, CutsTheHitSegmentIntoTwoLinesInOneUndoStep) {
  struct TCase {
    const char* name;
    bool bus;
    TPoint first, second;
    std::vector<TPoint> before, after;
  };
  // W: (10,10)-(20,10)-(20,30)-(40,30) in millions.
  const std::vector<TCase> cases = {
      {"first segment of three", false, {12 * M, 10 * M}, {15 * M, 10 * M},
       {{10 * M, 10 * M}, {12 * M, 10 * M}},
       {{15 * M, 10 * M}, {20 * M, 10 * M}, {20 * M, 30 * M}, {40 * M, 30 * M}}},
      {"gap drawn backwards", false, {18 * M, 10 * M}, {13 * M, 10 * M},
       {{10 * M, 10 * M}, {13 * M, 10 * M}},
       {{18 * M, 10 * M}, {20 * M, 10 * M}, {20 * M, 30 * M}, {40 * M, 30 * M}}},
      {"middle segment", false, {20 * M, 14 * M}, {20 * M, 20 * M},
       {{10 * M, 10 * M}, {20 * M, 10 * M}, {20 * M, 14 * M}},
       {{20 * M, 20 * M}, {20 * M, 30 * M}, {40 * M, 30 * M}}},
      {"bus, last segment", true, {25 * M, 30 * M}, {30 * M, 30 * M},
       {{10 * M, 10 * M}, {20 * M, 10 * M}, {20 * M, 30 * M}, {25 * M, 30 * M}},
       {{30 * M, 30 * M}, {40 * M, 30 * M}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TFrameFixture f;
    // Named so that both branches can build from it; the array behind the list lives as long as
    // this variable.
    const std::initializer_list<TPoint> path = {{10 * M, 10 * M}, {20 * M, 10 * M}, {20 * M, 30 * M}, {40 * M, 30 * M}};
    if (c.bus)
      f.Sheet.AddBusAndConnect(MakeLine<TBus, TBusSeg>(path).get());
    else
      f.Sheet.AddWireAndConnect(MakeLine<TWire, TWireSeg>(path).get());
    f.Attach();
    auto lines = [&]() { return c.bus ? f.Sheet.GetBusCount() : f.Sheet.GetWireCount(); };
    // The return type is spelled out because the two branches yield different classes, and both
    // must come back as a reference to the common base. The line is looked up on each call, so no
    // reference is kept across a break, undo or redo.
    auto line = [&](std::int32_t i) -> TSegmentedLine& {
      if (c.bus) return *f.Sheet.GetBus(i);
      return *f.Sheet.GetWire(i);
    };
    // Taken from the sheet rather than from path, so undo is compared with what the sheet really
    // held before the break.
    const std::vector<TPoint> original = Points(line(0));
    const std::int32_t mark = f.Log().GetCurrentPosition();
    f.Frame->StartBreakTool();
    EXPECT_EQ(f.Frame->EditState, 8);
    f.BreakClick(c.first);
    // One click only opens the break: the mark is shown and waits for the second point on the same
    // line.
    EXPECT_EQ(f.Frame->GetBreakMark().GetShown(), 1);
    f.BreakClick(c.second);
    EXPECT_EQ(f.Frame->GetBreakMark().GetShown(), 0);
    EXPECT_EQ(f.Frame->EditState, 8);  // ready for the next break
    ASSERT_EQ(lines(), 2);
    EXPECT_EQ(Points(line(0)), c.before);
    EXPECT_EQ(Points(line(1)), c.after);
    ASSERT_EQ(f.Log().GetCurrentPosition() - mark, 3);
    // The log uses separate codes for buses and wires, so the expected pair follows the kind of
    // the line.
    const std::int32_t deleted = c.bus ? 32 : 37, added = c.bus ? 11 : 16;
    // The removal of the old line comes first, then the two additions. All three carry group 3,
    // the number of records one undo step has to take back.
    EXPECT_EQ(f.Records(3), (std::vector<std::pair<std::int32_t, std::int32_t>>{{deleted, 3}, {added, 3}, {added, 3}}));
    f.ExpectClean();
    f.Frame->UndoStep();
    ASSERT_EQ(lines(), 1);
    EXPECT_EQ(Points(line(0)), original);
    f.ExpectClean();
    // Redo must bring back the same first part and leave the step undoable again, which the last
    // undo proves by returning to one line.
    f.Frame->RedoStep();
    ASSERT_EQ(lines(), 2);
    EXPECT_EQ(Points(line(0)), c.before);
    f.Frame->UndoStep();
    EXPECT_EQ(lines(), 1);
  }
}

// Keeps one break open through several second clicks that must be refused, then completes it, so a
// refused click may neither cut anything nor lose the mark.
TEST(FrameBreak, SecondClicksThatBreakNothing) {
  TFrameFixture f;
  f.Sheet.AddWireAndConnect(MakeLine<TWire, TWireSeg>({{10 * M, 10 * M}, {30 * M, 10 * M}}).get());
  f.Sheet.AddWireAndConnect(MakeLine<TWire, TWireSeg>({{10 * M, 20 * M}, {30 * M, 20 * M}}).get());
  // A bus whose id and segment id equal the first wire's.
  f.Sheet.AddBusAndConnect(MakeLine<TBus, TBusSeg>({{10 * M, 40 * M}, {30 * M, 40 * M}}).get());
  f.Attach();
  // The click on the bus below tests something only if the numbers really coincide: a match by id
  // alone would then take the bus for the marked wire.
  ASSERT_EQ(f.Sheet.GetBus(0)->GetId(), f.Sheet.GetWire(0)->GetId());
  const std::int32_t mark = f.Log().GetCurrentPosition();
  f.Frame->StartBreakTool();
  f.BreakClick({5 * M, 60 * M});  // nothing there: no mark
  EXPECT_EQ(f.Frame->GetBreakMark().GetShown(), 0);
  f.BreakClick({12 * M, 10 * M});
  ASSERT_EQ(f.Frame->GetBreakMark().GetShown(), 1);
  f.BreakClick({15 * M, 20 * M});  // another wire
  f.BreakClick({12 * M, 10 * M});  // back on the first point: a gap of length 0
  f.BreakClick({15 * M, 40 * M});  // the bus of the same numbers
  f.BreakClick({15 * M, 60 * M});  // nothing under the cursor
  // After four refused clicks the mark still stands at 12, the line counts are unchanged and the
  // log has not moved.
  EXPECT_EQ(f.Frame->GetBreakMark().GetShown(), 1);
  EXPECT_EQ(f.Sheet.GetWireCount(), 2);
  EXPECT_EQ(f.Sheet.GetBusCount(), 1);
  EXPECT_EQ(f.Log().GetCurrentPosition(), mark);
  // Back on the first wire the break is made.
  f.BreakClick({16 * M, 10 * M});
  // The gap from 12 to 16 splits the first wire in two, so two wires become three while the bus
  // stays whole.
  EXPECT_EQ(f.Sheet.GetWireCount(), 3);
  EXPECT_EQ(f.Sheet.GetBusCount(), 1);
}

// Probes both sides of the search limit, which depends on the width value: 10000 units at width 0
// and 700000 at width 3. The limit itself still hits and one unit more misses.
TEST(FrameBreak, FindsByTheToleranceOfTheWidth) {
  TFrameFixture f;
  f.Sheet.AddWireAndConnect(MakeLine<TWire, TWireSeg>({{10 * M, 10 * M}, {30 * M, 10 * M}}).get());
  f.Sheet.AddBusAndConnect(MakeLine<TBus, TBusSeg>({{10 * M, 20 * M}, {30 * M, 20 * M}, {30 * M, 40 * M}}).get());
  f.Sheet.GetWire(0)->SetWidth(0);
  f.Sheet.GetBus(0)->SetWidth(3);
  f.Attach();
  EXPECT_NE(f.Frame->FindWireAt({15 * M, 10 * M + 10000}), nullptr);
  EXPECT_EQ(f.Frame->FindWireAt({15 * M, 10 * M + 10001}), nullptr);
  // The probe lies beside the vertical part, at x = 30 and halfway between y = 20 and 40, so only
  // the second segment is near enough.
  TBus* bus = f.Frame->FindBusAt({30 * M + 700000, 30 * M});
  ASSERT_NE(bus, nullptr);
  // The search also stores which segment was hit, counted from 1, so the second of the two
  // segments gives 2.
  EXPECT_EQ(bus->GetSelectedSegment(), 2);
  EXPECT_EQ(f.Frame->FindBusAt({30 * M + 700001, 30 * M}), nullptr);
}

struct TAlignFixture : TFrameFixture {
  // Rectangles of the given left edges and widths, all selected.
  void AddRectangles(const std::vector<std::pair<std::int32_t, std::int32_t>>& spans) {
    // Rectangles are 2 high and start 5 apart, so they lie at y 10 to 12, 15 to 17 and so on
    // without overlapping, whatever their left edges are.
    std::int32_t y = 10 * M;
    for (const auto& [left, width] : spans) {
      TRectangle r;
      r.SetLocation({left, y});
      r.SetCorner({left + width, y + 2 * M});
      Sheet.GetSheetGraphics()->AddRectangle(&r);
      y += 5 * M;
    }
  }
  // An object is selected only when both its own flag is set and the frame's selection set refers
  // to it, so the two are done together. It needs the frame, hence Attach before it.
  void SelectRectangles() {
    for (std::int32_t i = 0; i < Sheet.GetSheetRectangleCount(); ++i) {
      TRectangle* r = Sheet.GetGraphicRectangle(kSheet, i);
      r->SetSelected(1);
      Frame->GetSelectionSet().AttachRectangle(kSheet, r);
    }
  }
  // Returns the boxes by value, so a list taken before an action stays as it was while the
  // rectangles move.
  std::vector<TRect> Boxes() {
    std::vector<TRect> boxes;
    for (std::int32_t i = 0; i < Sheet.GetSheetRectangleCount(); ++i)
      boxes.push_back(Sheet.GetGraphicRectangle(kSheet, i)->GetBoundRect());
    return boxes;
  }
  std::vector<std::int32_t> Lefts() {
    std::vector<std::int32_t> lefts;
    for (const TRect& r : Boxes()) lefts.push_back(r.Left);
    return lefts;
  }
};

TEST(FrameAlign, ModesAgainstTheSelectionBoxInOneUndoStep) {
  struct TCase {
    const char* name;
    std::int16_t mode;
    std::vector<std::pair<std::int32_t, std::int32_t>> spans;
    std::vector<std::int32_t> lefts;
  };
  // Spans are left edge and width. For the right mode the box ends at 3 + 1 = 4, so width 1 puts
  // each left edge at 3. For the centre mode the box runs from 0 to 5 with its middle at 2.5:
  // width 2 starts at 1.5 and width 4 at 0.5.
  const std::vector<TCase> cases = {
      {"left", 1, {{0, M}, {M, M}, {3 * M, M}}, {0, 0, 0}},
      {"right", 2, {{0, M}, {M, M}, {3 * M, M}}, {3 * M, 3 * M, 3 * M}},
      {"horizontal centre", 3, {{0, 2 * M}, {M, 4 * M}}, {15 * M / 10, M / 2}},
      {"to the grid: nothing moves", 7, {{0, M}, {M, M}}, {0, M}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TAlignFixture f;
    f.AddRectangles(c.spans);
    f.Attach();
    f.SelectRectangles();
    const std::vector<TRect> before = f.Boxes();
    const std::int32_t mark = f.Log().GetCurrentPosition();
    f.Frame->Align(static_cast<std::uint8_t>(c.mode), 1);
    EXPECT_EQ(f.Lefts(), c.lefts);
    // Every selected object recorded, the unmoved too.
    const std::int32_t n = static_cast<std::int32_t>(c.spans.size());
    // The count is that of the selected objects, not of the moved ones: the grid case moves
    // nothing and still writes two records.
    ASSERT_EQ(f.Log().GetCurrentPosition() - mark, n);
    for (const auto& [code, group] : f.Records(n)) EXPECT_EQ(group, n);
    const std::vector<TRect> after = f.Boxes();
    f.Frame->UndoStep();
    EXPECT_EQ(f.Boxes(), before);
    f.Frame->RedoStep();
    EXPECT_EQ(f.Boxes(), after);
  }
}

// Aligning in both directions from the dialog must be one undo step; the later parts check the two
// remaining vertical modes and the calls that write nothing.
TEST(FrameAlign, VerticalModesAndTheDialogsTwoDirectionsInOneStep) {
  TAlignFixture f;
  f.AddRectangles({{0, M}, {4 * M, 3 * M}});  // y 10..12 and 15..17 millions
  f.Attach();
  f.SelectRectangles();
  const std::vector<TRect> before = f.Boxes();
  // Stands in for the dialog and answers as if it had been accepted. Its numbering is its own:
  // right is 3 here but mode 2 in a direct Align call.
  f.Frame->AlignDialogHook = [](std::int32_t& h, std::int32_t& v, std::uint8_t& grid) {
    h = 3;  // right
    v = 2;  // centre
    grid = 0;
    return true;
  };
  const std::int32_t mark = f.Log().GetCurrentPosition();
  f.Frame->ShowAlignDialog();
  const std::vector<TRect> boxes = f.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (const TRect& r : boxes) {
    // The second rectangle ends at 4 + 3 = 7, the right side of the selection box. Taking max and
    // min makes the check independent of which side each field holds.
    EXPECT_EQ(std::max(r.Left, r.Right), 7 * M);
    // The box spans y 10 to 17, so both middles must land at 13.5.
    EXPECT_EQ((std::min(r.Top, r.Bottom) + std::max(r.Top, r.Bottom)) / 2, 135 * M / 10);
  }
  // Two objects moved in two directions still give two records, not four.
  EXPECT_EQ(f.Log().GetCurrentPosition() - mark, 2);  // one snapshot
  f.Frame->UndoStep();
  EXPECT_EQ(f.Boxes(), before);
  EXPECT_EQ(f.Log().GetCurrentPosition(), mark);

  // Top and bottom (undo lets the selection go).
  f.SelectRectangles();
  f.Frame->AlignSelection(4, 1);
  // Y grows upwards, so the top edge is the larger value: 17, from the upper rectangle.
  EXPECT_EQ(std::max(f.Boxes()[0].Top, f.Boxes()[0].Bottom), 17 * M);
  f.Frame->UndoStep();
  f.SelectRectangles();
  f.Frame->AlignSelection(5, 1);
  EXPECT_EQ(std::min(f.Boxes()[1].Top, f.Boxes()[1].Bottom), 10 * M);
  f.Frame->UndoStep();
  EXPECT_EQ(f.Boxes(), before);

  // Cancel and an empty selection write nothing.
  f.Frame->AlignDialogHook = [](std::int32_t&, std::int32_t&, std::uint8_t&) { return false; };
  f.Frame->ShowAlignDialog();
  // Leaves the selection empty, so that the following align call has nothing to work on.
  f.Frame->SelectAt(1, 0, 1, 0);
  f.Frame->AlignSelection(1, 1);
  EXPECT_EQ(f.Log().GetCurrentPosition(), mark);
}

// The junction sits on the end of the wire and is selected while the wire is not. Aligning must
// take the junction away and leave the wire's points alone.
TEST(FrameAlign, AnAttachedWireIsNotStretched) {
  TAlignFixture f;
  f.AddRectangles({{0, M}});
  f.Sheet.AddWireAndConnect(MakeLine<TWire, TWireSeg>({{10 * M, 40 * M}, {20 * M, 40 * M}}).get());
  TJunction junction;
  junction.SetLocation({20 * M, 40 * M});
  f.Sheet.AddJunctionAndConnect(&junction);
  f.Attach();
  f.SelectRectangles();
  f.Sheet.GetJunction(0)->SetSelected(1);
  f.Frame->GetSelectionSet().AttachJunction(f.Sheet.GetJunction(0));
  const std::vector<TPoint> wire = Points(*f.Sheet.GetWire(0));
  f.Frame->AlignSelection(1, 1);
  EXPECT_EQ(Points(*f.Sheet.GetWire(0)), wire);
  const TRect moved = f.Sheet.GetJunction(0)->GetBoundRect(0);
  // The rectangle starts at 0 and sets the left side of the box, so the junction's left edge moves
  // there from near 20.
  EXPECT_EQ(std::min(moved.Left, moved.Right), 0);
  f.Frame->UndoStep();
  EXPECT_EQ(f.Sheet.GetJunction(0)->GetLocation(), (TPoint{20 * M, 40 * M}));
}

// Runs several menu commands in turn on one frame, each part undoing its change and renewing the
// selection before the next begins.
TEST(FrameMenuCommands, MirrorRotateAboutAPointAndMoveSelected) {
  TFrameFixture f;
  for (std::int32_t i = 0; i < 2; ++i) {
    TSchComponent component;
    component.SetLocation({(30 + 10 * i) * M, 30 * M});
    f.Sheet.AddComponentAndConnect(&component);
  }
  f.Sheet.AddWireAndConnect(MakeLine<TWire, TWireSeg>({{10 * M, 10 * M}, {20 * M, 10 * M}}).get());
  f.Attach();

  // Move Selected with nothing selected does nothing.
  f.Frame->StartMoveSelected();
  EXPECT_EQ(f.Frame->EditState, 0);

  // Mirror: one changed record per selected component, the group their count.
  for (std::int32_t i = 0; i < 2; ++i) {
    f.Sheet.GetComponent(i)->SetSelected(1);
    f.Frame->GetSelectionSet().AttachComponent(f.Sheet.GetComponent(i));
  }
  for (const bool x : {true, false}) {
    const std::int32_t mark = f.Log().GetCurrentPosition();
    if (x)
      f.Frame->mirroredX1Click();
    else
      f.Frame->mirroredY1Click();
    ASSERT_EQ(f.Log().GetCurrentPosition() - mark, 2);
    for (const auto& [code, group] : f.Records(2)) EXPECT_EQ(group, 2);
    EXPECT_EQ(f.Sheet.GetComponent(0)->GetMirrored(), 0);
    f.Frame->UndoStep();
    EXPECT_EQ(f.Log().GetCurrentPosition(), mark);
    // Undo lets the selection go, so it is emptied and built again from the sheet's present
    // objects for the second mirror command.
    f.Frame->SelectAt(1, 0, 1, 0);
    for (std::int32_t i = 0; i < 2; ++i) {
      f.Sheet.GetComponent(i)->SetSelected(1);
      f.Frame->GetSelectionSet().AttachComponent(f.Sheet.GetComponent(i));
    }
  }
  f.Frame->SelectAt(1, 0, 1, 0);

  // Rotate about a point: the wire turned a quarter about the click, one step.
  f.Sheet.GetWire(0)->SetSelected(1);
  f.Frame->GetSelectionSet().AttachWire(f.Sheet.GetWire(0));
  const std::vector<TPoint> before = Points(*f.Sheet.GetWire(0));
  const std::int32_t mark = f.Log().GetCurrentPosition();
  f.Frame->RotateSelectionAboutPoint({10 * M, 10 * M});
  // The start lies on the pivot and stays. The end is (10,0) away from it, which a quarter turn
  // makes (0,10), giving (10,20).
  EXPECT_EQ(Points(*f.Sheet.GetWire(0)), (std::vector<TPoint>{{10 * M, 10 * M}, {10 * M, 20 * M}}));
  EXPECT_EQ(f.Log().GetCurrentPosition() - mark, 1);
  f.Frame->UndoStep();
  EXPECT_EQ(Points(*f.Sheet.GetWire(0)), before);

  // Move Selected hangs a selection on the cursor at once.
  f.Sheet.GetWire(0)->SetSelected(1);
  f.Frame->GetSelectionSet().AttachWire(f.Sheet.GetWire(0));
  f.Frame->StartMoveSelected();
  EXPECT_EQ(f.Frame->EditState, 3);
  EXPECT_EQ(f.Frame->MovePending, 1);
  EXPECT_EQ(f.Frame->Carrying, 1);
  // Ends the carrying state, so the frame is not destroyed in the middle of a move.
  f.Frame->CancelEditState();
}

}  // namespace break_align_test
}  // namespace schematic
