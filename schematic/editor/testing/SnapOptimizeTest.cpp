// Electrical snapping, wire optimization with its undo records, the component
// that cuts the wire under it, and the small operations of placement and sheet
// set-up, on sheets built here and through the frame's own API.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/NullCanvas.h"
#include "schematic/editor/canvas/DynamicCheckDoc.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/canvas/WireOptimize.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchSettingsFile.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/GridGroup.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/SchPCBView.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"
#include "schematic/model/tests/SheetBuild.h"

namespace schematic {
namespace {

// Coordinates, ranges and text sizes in these tests are counted in the same unit, mostly as
// multiples of this million; smaller offsets such as 40000 or 800000 sit between those steps.
constexpr std::int32_t kMio = 1000000;

// The range and the step are written even when their switch is off. A case can therefore pass a
// range of a million with the electrical grid disabled and still expect only contact at close
// quarters.
void SetGrids(TToldanDataBase& sheet, bool electrical, std::int32_t range, bool snap, std::int32_t step) {
  TGridGroup* grids = sheet.GetOption()->GetGridGroup();
  grids->SetElectricalEnabled(electrical ? 1 : 0);
  grids->SetElectricalGridRange(range);
  grids->SetSnapEnabled(snap ? 1 : 0);
  grids->SetSnapGrid(step);
}

// The junction is a local that ends with this call, so the tests reach the placed one through the
// sheet's GetJunction and hold no pointer to this one.
void AddJunction(TToldanDataBase& sheet, TPoint at) {
  TJunction junction;
  junction.Init();
  junction.SetLocation(at);
  sheet.AddJunction(&junction);
}

void AddLabel(TToldanDataBase& sheet, TPoint at) {
  TNetLabel label;
  label.SetLocation(at);
  sheet.AddNetLabel(&label);
}

// The line made here lives until the end of the statement; later reads go through the sheet's own
// wires.
void AddWire(TToldanDataBase& sheet, std::initializer_list<TPoint> points) {
  sheet.AddWire(schtest::MakeLine(points).get());
}

// ---- snapping ----

struct TSnapCase {
  const char* Name;
  // False switches the electrical grid off, which the case names call range 0, although the range
  // value itself stays at a million.
  bool Electrical;
  std::function<void(TToldanDataBase&)> Build;
  TPoint Moving;
  bool Hit;
  // What FindConnection has to write into its two outputs. Both a miss and an exact contact give
  // {0, 0}, so Hit is needed to tell them apart.
  TPoint Shift;
};

// The winner depends on the kind of object, not on distance: a label 800000 away beats a junction
// 100000 away, and a junction 900000 away beats a pin 100000 away. With the electrical grid off, a
// junction needs exact contact, while a straight wire still catches a point 40000 off it but not
// one 60000 off.
TEST(ElectricalSnapping, FirstConnectionInCollectionOrder) {
  const std::vector<TSnapCase> cases = {
      {"range 0: one unit off a junction", false, [](auto& s) { AddJunction(s, {kMio, kMio}); }, {kMio + 1, kMio}, false, {0, 0}},
      {"range 0: exactly on a junction", false, [](auto& s) { AddJunction(s, {kMio, kMio}); }, {kMio, kMio}, true, {0, 0}},
      {"range 0: within half the band of a wire", false, [](auto& s) { AddWire(s, {{0, 3 * kMio}, {5 * kMio, 3 * kMio}}); },
       {2 * kMio, 3 * kMio + 40000}, true, {0, -40000}},
      {"range 0: beyond half the band", false, [](auto& s) { AddWire(s, {{0, 3 * kMio}, {5 * kMio, 3 * kMio}}); },
       {2 * kMio, 3 * kMio + 60000}, false, {0, 0}},
      {"a net label before a nearer junction", true,
       [](auto& s) {
         // The junction is both nearer and added first, so neither distance nor order of insertion
         // can explain the label being found.
         AddJunction(s, {0, 100000});
         AddLabel(s, {0, 800000});
       },
       {0, 0}, true, {0, 800000}},
      {"a junction before a nearer pin", true,
       [](auto& s) {
         // Here too the losing object is nearer and added first; the junction has to win by its
         // kind alone.
         s.AddComponent(schtest::MakeComponent({{0, 100000}}).get());
         AddJunction(s, {0, 900000});
       },
       {0, 0}, true, {0, 900000}},
      {"a sloping wire: not between its vertices", true, [](auto& s) { AddWire(s, {{0, 0}, {2 * kMio, 2 * kMio}}); },
       {kMio, kMio}, false, {0, 0}},
      {"a sloping wire: its vertex", true, [](auto& s) { AddWire(s, {{0, 0}, {2 * kMio, 2 * kMio}}); },
       {300000, 300000}, true, {-300000, -300000}},
  };
  for (const TSnapCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TToldanDataBase sheet;
    SetGrids(sheet, c.Electrical, kMio, false, 100000);
    c.Build(sheet);
    TJunction moving;
    moving.SetLocation(c.Moving);
    TDynamicCheckDoc check;
    check.StartJunction(&moving, &sheet);
    // Nonzero starting values show that FindConnection writes both outputs on a miss too, where
    // the expected shift is zero.
    std::int32_t sx = 7, sy = 7;
    EXPECT_EQ(check.FindConnection(0, 0, sx, sy), c.Hit);
    EXPECT_EQ(sx, c.Shift.X);
    EXPECT_EQ(sy, c.Shift.Y);
    // The query also leaves its answer on the moving junction: marked on a hit, unmarked on a
    // miss.
    EXPECT_EQ(moving.GetMarked(), c.Hit ? 1 : 0);
  }
}

// The marking pass is stricter than the snapping query. The electrical range is a million, yet a
// junction one unit off the moving wire stays unmarked. A label is given more room: 250000 off is
// marked, 350000 off is not.
TEST(ElectricalSnapping, MarkingPassTakesLabelsWithinTheBandAndOthersExactly) {
  TToldanDataBase sheet;
  SetGrids(sheet, true, kMio, true, 100000);
  AddLabel(sheet, {2 * kMio, 250000});   // within 300000 of the moving wire
  AddLabel(sheet, {2 * kMio, 350000});   // beyond
  AddJunction(sheet, {kMio, 1});         // one unit off
  AddJunction(sheet, {3 * kMio, 0});     // on it
  // The moving wire lives in a database of its own, while the marks checked below are those set on
  // the objects of the standing sheet.
  TToldanDataBase floating;
  floating.AddWire(schtest::MakeLine({{0, 0}, {4 * kMio, 0}}).get());
  TDynamicCheckDoc check;
  check.StartMove(&floating, &sheet, TDynamicCheckDoc::kFilterAll);
  platform::NullCanvas canvas;
  TSchPCBView view;
  check.MarkConnections(&canvas, &view);
  EXPECT_EQ(sheet.GetNetLabel(0)->GetNode().GetMarked(), 1);
  EXPECT_EQ(sheet.GetNetLabel(1)->GetNode().GetMarked(), 0);
  EXPECT_EQ(sheet.GetJunction(0)->GetMarked(), 0);
  EXPECT_EQ(sheet.GetJunction(1)->GetMarked(), 1);
  EXPECT_EQ(check.GetCollectAll(), 1);
}

TEST(ElectricalSnapping, SelectionNeverMeetsItselfAndAnEmptyInstanceFindsNothing) {
  TToldanDataBase sheet;
  SetGrids(sheet, true, kMio, false, 100000);
  AddJunction(sheet, {0, 0});
  AddJunction(sheet, {200000, 0});
  TToldanDataBase selection;
  // The selection receives the sheet's own junction objects, not new ones, so both databases refer
  // to the same two junctions from here on.
  for (std::int32_t i = 0; i < 2; ++i) {
    sheet.GetJunction(i)->SetSelected(1);
    selection.AttachJunction(sheet.GetJunction(i));
  }
  TDynamicCheckDoc check;
  std::int32_t sx = 1, sy = 1;
  // Before any Start call there is nothing to compare. The query must then return false and still
  // overwrite the outputs, which began at 1, with zeros.
  EXPECT_FALSE(check.FindConnection(100, 100, sx, sy));
  EXPECT_EQ(sx, 0);
  EXPECT_EQ(sy, 0);
  check.StartMove(&selection, &sheet, TDynamicCheckDoc::kFilterUnselected);
  EXPECT_TRUE(check.StaticPoints().empty());
  // Moved by 100000, the first junction would lie 100000 from the second one's place, well inside
  // the range of a million. It finds nothing because both junctions are selected and the filter
  // left no static points.
  EXPECT_FALSE(check.FindConnection(100000, 0, sx, sy));
  // A pasted set meets everything of the sheet, its own originals included.
  check.StartMove(&selection, &sheet, TDynamicCheckDoc::kFilterAllPasted);
  // The same offset now hits, so the filter alone makes the difference from the query above.
  EXPECT_TRUE(check.FindConnection(100000, 0, sx, sy));
  // The junctions belong to the sheet as well, so the selection lets go of them before both
  // databases are destroyed at the end of the scope.
  selection.DetachAll();
}

// The marking pass takes junctions by exact contact, whereas the query reaches a million units. If
// the pass left its own tolerance behind, the second query would miss the junction 500000 away.
TEST(ElectricalSnapping, QueryAfterAMarkingPassKeepsTheElectricalGrid) {
  TToldanDataBase sheet;
  SetGrids(sheet, true, kMio, true, 100000);
  AddJunction(sheet, {0, 0});
  TJunction moving;
  moving.SetLocation({500000, 0});
  TDynamicCheckDoc check;
  check.StartJunction(&moving, &sheet);
  std::int32_t sx = 0, sy = 0;
  ASSERT_TRUE(check.FindConnection(0, 0, sx, sy));
  // The pass accepts null for both the canvas and the view. The moving junction was marked by the
  // hit just before and loses that mark, since it stands 500000 off and not on the other junction.
  check.MarkConnections(nullptr, nullptr);
  EXPECT_EQ(moving.GetMarked(), 0);
  EXPECT_EQ(check.GetElectricalRange(), kMio);
  EXPECT_EQ(check.GetSnapStep(), 100000);
  EXPECT_TRUE(check.FindConnection(0, 0, sx, sy));
  EXPECT_EQ(sx, -500000);
  EXPECT_EQ(sy, 0);
}

// ---- optimization ----

using TPolyline = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Every wire of the sheet as its chain of points, each read in the direction
// that sorts first, the lot sorted: the course, whatever order the steps chose.
std::vector<TPolyline> Courses(const TToldanDataBase& sheet) {
  // Reading each wire from its lesser end makes the result independent of drawing direction: a
  // wire drawn from {4, 0} to {0, 0} is listed as {0, 0}, {4, 0}. Expected courses in the tables
  // must be written in this form and order, or a correct sheet would fail the comparison.
  std::vector<TPolyline> out;
  for (std::int32_t w = 0; w < sheet.GetWireCount(); ++w) {
    const TWire* wire = sheet.GetWire(w);
    TPolyline line;
    for (std::int32_t i = 0; i < wire->GetSegmentCount(); ++i) {
      const TBaseSeg* s = wire->GetSegment(i);
      // The start point is stored for the first segment alone; later segments add just their ends,
      // so n segments give n + 1 points. That holds only if neighbours meet, which the next check
      // confirms.
      if (i == 0) line.emplace_back(s->GetStartPoint().X, s->GetStartPoint().Y);
      EXPECT_EQ(i == 0 ? s->GetStartPoint() : wire->GetSegment(i - 1)->GetEndPoint(), s->GetStartPoint())
          << "a wire whose segments do not meet";
      line.emplace_back(s->GetEndPoint().X, s->GetEndPoint().Y);
    }
    // Points compare by X first and then by Y, so the lesser of the two readings is the same
    // whichever end the wire began at.
    TPolyline reversed(line.rbegin(), line.rend());
    out.push_back(std::min(line, reversed));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Sheet is declared before Frame, so the frame is destroyed first and never outlives the sheet
// attached to it. The constructor prepares the application before it builds the frame, and fits
// the view last, once the sheet is attached.
struct TFramedSheet {
  TToldanDataBase Sheet;
  std::unique_ptr<TSchPCBFrame> Frame;
  TFramedSheet() {
    testing::EnsureApplication();
    Sheet.ComputeSheetBox();
    Frame = std::make_unique<TSchPCBFrame>(800, 600);
    Frame->AttachSheet(&Sheet, nullptr, nullptr, nullptr);
    Frame->FitDocument();
  }
};

// Every record of the log carries the group value, which counts them.
void ExpectOneGroup(const TCommandManger& log) {
  // A group of four records carries the value 4 in each of them. An empty log passes without any
  // check, so the tests compare the number of records separately.
  for (std::int32_t i = 0; i < log.GetCommandCount(); ++i) EXPECT_EQ(log.GetCommand(i)->Group, log.GetCommandCount());
}

struct TOptimizeCase {
  const char* Name;
  // These wires are on the sheet before the operation and must be all that is left after the undo.
  std::vector<TPolyline> Staying;
  // These wires are added to the sheet too, but they are also handed to the optimizer as the newly
  // placed ones.
  std::vector<TPolyline> Placed;
  std::vector<TPolyline> Expected;
};

// The optimizer may add a vertex, join wires or drop doubled stretches. A placed end at 2 million
// inside a staying wire splits that segment there, yet the two wires remain separate. Two wires
// meeting end to end become one. Where three ends meet, the first two placed wires join and the
// third stays on its own.
TEST(WireOptimization, PlacedWiresMergeWithTheSheetAndOneUndoTakesAllBack) {
  const std::vector<TOptimizeCase> cases = {
      {"an end inside a staying segment", {{{0, 0}, {4 * kMio, 0}}}, {{{2 * kMio, 0}, {2 * kMio, 2 * kMio}}},
       {{{0, 0}, {2 * kMio, 0}, {4 * kMio, 0}}, {{2 * kMio, 0}, {2 * kMio, 2 * kMio}}}},
      {"end to end", {{{0, 0}, {2 * kMio, 0}}}, {{{2 * kMio, 0}, {2 * kMio, 2 * kMio}}}, {{{0, 0}, {2 * kMio, 0}, {2 * kMio, 2 * kMio}}}},
      {"an overlap along a straight wire", {{{0, 0}, {6 * kMio, 0}}}, {{{2 * kMio, 0}, {4 * kMio, 0}}},
       {{{0, 0}, {2 * kMio, 0}, {4 * kMio, 0}, {6 * kMio, 0}}}},
      {"two placed wires join, a third stays apart",
       {},
       {{{0, 0}, {2 * kMio, 0}}, {{2 * kMio, 0}, {2 * kMio, 2 * kMio}}, {{2 * kMio, 0}, {4 * kMio, 0}}},
       {{{0, 0}, {2 * kMio, 0}, {2 * kMio, 2 * kMio}}, {{2 * kMio, 0}, {4 * kMio, 0}}}},
      {"a doubled-back wire", {}, {{{0, 0}, {4 * kMio, 0}, {2 * kMio, 0}}}, {{{0, 0}, {4 * kMio, 0}}}},
      {"reversed duplicates", {}, {{{0, 0}, {2 * kMio, 0}, {2 * kMio, kMio}, {2 * kMio, 0}, {0, 0}}},
       {{{0, 0}, {2 * kMio, 0}, {2 * kMio, kMio}}}},
      {"apart from the sheet", {{{0, 5 * kMio}, {4 * kMio, 5 * kMio}}}, {{{0, 0}, {2 * kMio, 0}}},
       {{{0, 0}, {2 * kMio, 0}}, {{0, 5 * kMio}, {4 * kMio, 5 * kMio}}}},
  };
  for (const TOptimizeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFramedSheet framed;
    TToldanDataBase& sheet = framed.Sheet;
    // A course of n points becomes n - 1 segments. The wire returned is the last one on the sheet,
    // because the local one is destroyed when the lambda ends and the optimizer needs pointers to
    // wires of the sheet.
    auto add = [&](const TPolyline& course) {
      auto wire = std::make_unique<TWire>();
      for (std::size_t i = 1; i < course.size(); ++i) {
        TBaseSeg s;
        s.SetStartPoint({course[i - 1].first, course[i - 1].second});
        s.SetEndPoint({course[i].first, course[i].second});
        wire->AppendSegmentCopy(&s);
      }
      sheet.AddWire(wire.get());
      return sheet.GetWire(sheet.GetWireCount() - 1);
    };
    for (const TPolyline& course : c.Staying) add(course);
    // Taken before the placed wires are added, so the undo has to remove those as well as reverse
    // the merging.
    const std::vector<TPolyline> before = Courses(sheet);
    std::vector<TWire*> placed;
    for (const TPolyline& course : c.Placed) placed.push_back(add(course));
    std::int32_t count = 0;
    TLineList<TWire> result;
    // Counted before OptimizeWires receives the list, so the commit is told how many wires were
    // handed in whatever that call does to it.
    const std::int32_t given = static_cast<std::int32_t>(placed.size());
    ASSERT_TRUE(OptimizeWires(sheet, placed, count, result));
    framed.Frame->CommitOptimizedWires(placed, result, 0, 0, count, given, 1);
    EXPECT_EQ(Courses(sheet), c.Expected);
    // The count handed from the optimizer to the commit must equal the number of records logged;
    // ExpectOneGroup then checks that they form a single group, which one UndoStep takes back and
    // one RedoStep repeats.
    EXPECT_EQ(framed.Frame->GetUndoLog().GetCommandCount(), count);
    ExpectOneGroup(framed.Frame->GetUndoLog());
    framed.Frame->UndoStep();
    EXPECT_EQ(Courses(sheet), before);
    framed.Frame->RedoStep();
    EXPECT_EQ(Courses(sheet), c.Expected);
  }
}

TEST(WireOptimization, BusesJoinEndToEndAndOneUndoTakesItBack) {
  TFramedSheet framed;
  framed.Sheet.AddBus(schtest::MakeLine<TBus>({{0, 0}, {2 * kMio, 0}}).get());
  // One segment of the staying bus and two of this one, meeting at {2 million, 0}, make the three
  // segments expected after the join.
  framed.Sheet.AddBus(schtest::MakeLine<TBus>({{2 * kMio, 0}, {2 * kMio, 2 * kMio}, {kMio, 2 * kMio}}).get());
  std::vector<TBus*> placed{framed.Sheet.GetBus(1)};
  std::int32_t count = 0;
  std::vector<std::unique_ptr<TBus>> result = framed.Frame->OptimizeBuses(placed, count);
  ASSERT_EQ(result.size(), 1u);
  framed.Frame->CommitOptimizedBuses(placed, result, 0, 0, count, 1, 1);
  ASSERT_EQ(framed.Sheet.GetBusCount(), 1);
  EXPECT_EQ(framed.Sheet.GetBus(0)->GetSegmentCount(), 3);
  EXPECT_EQ(framed.Frame->GetUndoLog().GetCommandCount(), count);
  ExpectOneGroup(framed.Frame->GetUndoLog());
  framed.Frame->UndoStep();
  EXPECT_EQ(framed.Sheet.GetBusCount(), 1);
  // A single segment shows that the staying bus is back in its first form and the placed bus is
  // gone, not restored beside it.
  EXPECT_EQ(framed.Sheet.GetBus(0)->GetSegmentCount(), 1);
}

TEST(WireOptimization, WholeSheetMergesOverlapsAndEndsWithNoRecords) {
  TFramedSheet framed;
  AddWire(framed.Sheet, {{0, 0}, {3 * kMio, 0}});
  AddWire(framed.Sheet, {{kMio, 0}, {2 * kMio, 0}});
  AddWire(framed.Sheet, {{3 * kMio, 0}, {3 * kMio, kMio}});
  AddWire(framed.Sheet, {{0, 5 * kMio}, {kMio, 5 * kMio}});
  // Unlike the commit of placed wires, this pass writes nothing to the undo log. It also leaves no
  // vertices where the covered piece ended: the course runs straight from 0 to 3 million, without
  // points at 1 and 2 million.
  framed.Frame->OptimizeSheetWiring();
  // The covered piece goes; the rest joins end to end.
  const std::vector<TPolyline> expected = {{{0, 0}, {3 * kMio, 0}, {3 * kMio, kMio}},
                                           {{0, 5 * kMio}, {kMio, 5 * kMio}}};
  EXPECT_EQ(Courses(framed.Sheet), expected);
  EXPECT_EQ(framed.Frame->GetUndoLog().GetCommandCount(), 0);
}

struct TCutCase {
  const char* Name;
  std::vector<TPoint> Pins;
  // Exactly two points are expected; the test builds the wire from the first two and ignores more.
  TPolyline Wire;
  std::vector<TPolyline> Expected;
  // The log size after the call. A case with nothing to cut still has one record, and undoing it
  // removes the component. The case outside the window logs three although the course ends up
  // unchanged.
  std::int32_t Records;
};

// Pins at 2 and 4 million on a wire from 0 to 6 million leave the pieces 0 to 2 and 4 to 6, in
// whichever order the pins are listed. Three pins on the wire, a single pin, or a second pin off
// the wire leave it whole.
TEST(WireOptimization, ComponentCutsTheStretchBetweenExactlyTwoPins) {
  const TPolyline wire = {{0, 0}, {6 * kMio, 0}};
  // Far beyond the A4 sheet the fitted view shows.
  const TPolyline far = {{300 * kMio, 0}, {306 * kMio, 0}};
  const std::vector<TCutCase> cases = {
      {"two pins", {{2 * kMio, 0}, {4 * kMio, 0}}, wire, {{{0, 0}, {2 * kMio, 0}}, {{4 * kMio, 0}, {6 * kMio, 0}}}, 4},
      {"two pins in reverse order", {{4 * kMio, 0}, {2 * kMio, 0}}, wire, {{{0, 0}, {2 * kMio, 0}}, {{4 * kMio, 0}, {6 * kMio, 0}}}, 4},
      {"three pins", {{kMio, 0}, {2 * kMio, 0}, {4 * kMio, 0}}, wire, {wire}, 1},
      {"one of two pins", {{2 * kMio, 0}, {2 * kMio, 3 * kMio}}, wire, {wire}, 1},
      {"a one-pin part", {{2 * kMio, 0}}, wire, {wire}, 1},
      {"outside the visible window", {{302 * kMio, 0}, {304 * kMio, 0}}, far, {far}, 3},
  };
  for (const TCutCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFramedSheet framed;
    TToldanDataBase& sheet = framed.Sheet;
    AddWire(sheet, {{c.Wire[0].first, c.Wire[0].second}, {c.Wire[1].first, c.Wire[1].second}});
    const std::vector<TPolyline> before = Courses(sheet);
    // The component starts without pins so that each case can put its own pins into the current
    // part.
    auto component = schtest::MakeComponent({});
    TPart* part = component->GetCurrentPart();
    for (const TPoint& p : c.Pins) {
      TPin pin;
      pin.SetLocation(p);
      part->AddCopyPin(&pin);
    }
    sheet.AddComponent(component.get());
    // The component was added to the sheet directly, so its record comes from this call. That is
    // why the undo below takes away both the cut and the component. The call gets the sheet's own
    // component, not the local one.
    framed.Frame->CutWiresUnderComponent(sheet.GetComponent(0), 0, 1, 0);
    EXPECT_EQ(Courses(sheet), c.Expected);
    EXPECT_EQ(framed.Frame->GetUndoLog().GetCommandCount(), c.Records);
    ExpectOneGroup(framed.Frame->GetUndoLog());
    framed.Frame->UndoStep();
    EXPECT_EQ(Courses(sheet), before);
    EXPECT_EQ(sheet.GetComponentCount(), 0);
  }
}

// ---- placement keys and set-up ----

TEST(PlacementOperations, AngleOfPointAndTakeField) {
  // Angles are in degrees about the second point and run from 0 up towards 360, so a point
  // straight below gives 270 and not -90. Coinciding points have no direction and give 0.
  EXPECT_DOUBLE_EQ(TSchPCBFrame::AngleOfPoint({0, -5}, {0, 0}), 270.0);
  EXPECT_NEAR(TSchPCBFrame::AngleOfPoint({-3, 3}, {0, 0}), 135.0, 1e-6);
  EXPECT_DOUBLE_EQ(TSchPCBFrame::AngleOfPoint({7, 7}, {7, 7}), 0.0);
  EXPECT_DOUBLE_EQ(TSchPCBFrame::AngleOfPoint({-4, 0}, {0, 0}), 180.0);

  struct TFieldCase {
    std::string Line, Field, Rest;
    bool Taken;
  };
  for (const TFieldCase& c : std::vector<TFieldCase>{
           {"ADD|U1|R", "ADD", "U1|R", true}, {"U1", "U1", "", true}, {"|X", "", "X", false}, {"", "", "", false}}) {
    // The field starts with a value no case expects, which shows that it is overwritten even when
    // the result is an empty field and a return of false.
    std::string line = c.Line, field = "old";
    // The text before the first bar moves into the field and the bar is dropped: "ADD|U1|R" leaves
    // "U1|R". The return value tells whether the field held text, not whether the line changed:
    // "|X" returns false and yet is shortened to "X".
    EXPECT_EQ(TSchPCBFrame::TakeField(line, field), c.Taken) << c.Line;
    EXPECT_EQ(field, c.Field) << c.Line;
    EXPECT_EQ(line, c.Rest) << c.Line;
  }
}

TEST(SheetSetUp, ImportedTextsLiftAndDesignatorsAreFoundWithoutCase) {
  TFramedSheet framed;
  // The upright text is added first, so it is text 0 in the checks below and the level one is text
  // 1.
  for (const std::int32_t orientation : {90, 0}) {
    TText text;
    text.SetSize(kMio);
    text.SetLocation({0, 0});
    text.SetOrientation(orientation);
    framed.Sheet.AddText(TBaseToldanDataBase::kSheetGraphics, &text);
  }
  auto component = schtest::MakeComponent({{0, 0}});
  component->GetDesignatorText().SetText("U1");
  component->GetDesignatorText().SetSize(kMio);
  component->GetDesignatorText().SetLocation({5 * kMio, 5 * kMio});
  framed.Sheet.AddComponent(component.get());
  framed.Frame->LiftImportedTexts();
  const TSchPlanarSystem* graphics = framed.Sheet.GetSheetGraphics();
  // For texts of size one million the lift is 800000, measured across the reading direction: a
  // level text moves up in Y, while one turned by 90 moves to lower X. Designators of components
  // are lifted as well.
  EXPECT_EQ(graphics->GetText(0)->GetLocation(), (TPoint{-800000, 0}));
  EXPECT_EQ(graphics->GetText(1)->GetLocation(), (TPoint{0, 800000}));
  EXPECT_EQ(framed.Sheet.GetComponent(0)->GetDesignatorText().GetLocation(), (TPoint{5 * kMio, 5 * kMio + 800000}));

  std::vector<TSchComponent*> found;
  framed.Frame->FindComponentsByDesignator("u1", found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], framed.Sheet.GetComponent(0));
}

TEST(SheetSetUp, CustomSizeIsRaisedAndAMissingTemplateClearsTheName) {
  testing::TScenario s("");
  ASSERT_TRUE(s.Trigger("File", "New"));
  TSchPCBFrame& frame = s.Frame();
  TSchUserSettings* settings = frame.GetWorkspace()->GetSettings();
  ASSERT_NE(settings, nullptr);
  settings->SetSheetSize(kDefinitionSheetSize);
  settings->SetTemplateFileName(s.ProgramFolder() + "no such template.Toldot");
  TToldanOption& option = *s.Sheet().GetOption();
  // Both values lie below what the sheet accepts, so ApplyCustomSheetSize has to raise them, to
  // 35000000 and 6000000, and switch the custom style on.
  option.SetCustomWidth(20000000);
  option.SetCustomHeight(1000000);
  frame.ApplyCustomSheetSize();
  EXPECT_EQ(option.GetCustomWidth(), 35000000);
  EXPECT_EQ(option.GetCustomHeight(), 6000000);
  EXPECT_EQ(option.GetUseCustomStyle(), 1);

  TText kept;
  s.Sheet().AddText(TBaseToldanDataBase::kSheetGraphics, &kept);
  // A name is set beforehand so that the empty name after the failed load proves it was cleared.
  // The text added above must survive, since a failed load may not empty the sheet's graphics.
  option.SetTemplateFile("A4.Toldot");
  EXPECT_FALSE(frame.LoadSheetTemplate(1));
  EXPECT_EQ(option.GetTemplateFile(), "");
  EXPECT_EQ(s.Sheet().GetSheetGraphics()->GetTextCount(), 1);
}

// A template file that holds no document is refused with an error naming it, and
// neither the new sheet's template nor one the user sets keeps its name.
TEST(SheetSetUp, ADamagedTemplateIsNamedInAnErrorAndNotKept) {
  testing::TScenario s("");
  ASSERT_TRUE(s.Trigger("File", "New"));
  TSchPCBFrame& frame = s.Frame();
  const std::string folder = s.ProgramFolder();
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before anything tries to load it.
  std::ofstream(folder + "noise.Toldot", std::ios::binary) << std::string(200, '\x5a');
  TSchUserSettings* settings = frame.GetWorkspace()->GetSettings();
  settings->SetSheetSize(kDefinitionSheetSize);
  settings->SetTemplateFileName(folder + "noise.Toldot");
  TToldanOption& option = *s.Sheet().GetOption();

  // Clearing drops the boxes recorded so far, so the count below covers this load alone; the
  // answer is queued ahead because the error box appears during the call.
  s.Boxes().Clear();
  s.Boxes().Push(platform::MsgResult::OK);
  EXPECT_FALSE(frame.LoadSheetTemplate(1));
  EXPECT_EQ(option.GetTemplateFile(), "");
  ASSERT_EQ(s.Boxes().Asked().size(), 1u);
  EXPECT_NE(s.Boxes().Asked()[0].Text.find(folder + "noise.Toldot"), std::string::npos) << s.Boxes().Asked()[0].Text;

  s.Boxes().Clear();
  s.Boxes().Push(platform::MsgResult::OK);
  // The second way in, with folder and name given separately, must refuse the file in the same
  // manner: one error box and no name kept.
  frame.SetTemplateFile(folder, "noise.Toldot");
  EXPECT_EQ(option.GetTemplateFile(), "");
  EXPECT_EQ(s.Boxes().Asked().size(), 1u);
}

}  // namespace
}  // namespace schematic
