// The placement tools through the user's path: the real main window offscreen, a
// tool started from the Place menu, the object placed by mouse events and keys on
// the canvas, undone and redone through the Edit menu; the sheet checked by code of
// its own and taken back to how it was opened.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "schematic/editor/canvas/SchFrameWidget.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/ModalAnswer.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/editor/testing/SheetExpect.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Port.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic::testing {
namespace {

class PlacementScenario : public ::testing::Test {
 protected:
  PlacementScenario() : S("") {
    EXPECT_TRUE(S.Trigger("File", "New"));
    TScenario::ProcessEvents();
    // Close enough that every canvas pixel is finer than the snap grid: the
    // points below are reached exactly.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(S.Trigger("View", "Zoom In"));
    const TSchPCBView& view = S.Frame().GetView();
    const double cx = view.ToWorldX(S.Frame().CanvasWidth() / 2);
    const double cy = view.ToWorldY(S.Frame().CanvasHeight() / 2);
    Base = {static_cast<std::int32_t>(cx / 1000000) * 1000000, static_cast<std::int32_t>(cy / 1000000) * 1000000};
    Start = S.Sheet().GetObjectCount();
  }
  TPoint At(std::int32_t dx, std::int32_t dy) const { return {Base.X + dx, Base.Y + dy}; }
  void Click(TPoint at) {
    S.MoveTo(at);
    S.Press(at);
    S.Release(at);
  }
  void RightClick(TPoint at) { S.RightClick(at); }
  void Undo() { EXPECT_TRUE(S.Trigger("Edit", "Undo")); }
  void Redo() { EXPECT_TRUE(S.Trigger("Edit", "Redo")); }
  void ExpectClean() {
    const TSheetReport report = CheckSheet(S.Sheet());
    EXPECT_TRUE(report.Clean()) << report.Text();
  }
  // Undo until the log is empty: the sheet as it was opened.
  void UndoToStart() {
    while (S.Frame().GetUndoLog().GetCanUndo() == 1 && S.Trigger("Edit", "Undo")) {
    }
    EXPECT_EQ(S.Sheet().GetObjectCount(), Start);
    ExpectClean();
  }

  TScenario S;
  TPoint Base{0, 0};
  std::int32_t Start = 0;
};

TEST_F(PlacementScenario, WireAndBusDrawnByTheMouse) {
  ASSERT_TRUE(S.Trigger("Place", "Wire"));
  ASSERT_EQ(S.Frame().ToolMode, 6);
  // A new sheet's wire bends at right angles, the horizontal leg first; Space
  // puts the vertical leg first.
  S.Key(Qt::Key_Space);
  Click(At(0, 0));
  Click(At(3000000, 2000000));  // the vertical leg first: corner at (0, 2000000)
  S.MoveTo(At(5000000, 2000000));
  Click(At(5000000, 2000000));
  RightClick(At(5000000, 2000000));
  EXPECT_EQ(S.Frame().ToolMode, 6);  // armed for the next wire
  ASSERT_EQ(S.Sheet().GetWireCount(), 1);
  const TWire& wire = *S.Sheet().GetWire(0);
  // Each click is a vertex: the corner, then the point clicked, then the end.
  ASSERT_EQ(wire.GetSegmentCount(), 3);
  EXPECT_EQ(wire.GetSegment(0)->GetStartPoint(), At(0, 0));
  EXPECT_EQ(wire.GetSegment(0)->GetEndPoint(), At(0, 2000000));
  EXPECT_EQ(wire.GetSegment(1)->GetEndPoint(), At(3000000, 2000000));
  EXPECT_EQ(wire.GetSegment(2)->GetEndPoint(), At(5000000, 2000000));
  EXPECT_EQ(wire.GetEndNode().GetLocation(), At(5000000, 2000000));
  RightClick(At(5000000, 2000000));
  EXPECT_EQ(S.Frame().ToolMode, 0);

  ASSERT_TRUE(S.Trigger("Place", "Bus"));
  Click(At(0, -3000000));
  Click(At(4000000, -3000000));
  RightClick(At(4000000, -3000000));
  RightClick(At(4000000, -3000000));
  ASSERT_EQ(S.Sheet().GetBusCount(), 1);
  EXPECT_EQ(S.Sheet().GetBus(0)->GetSegment(0)->GetEndPoint(), At(4000000, -3000000));
  ExpectClean();

  Undo();
  EXPECT_EQ(S.Sheet().GetBusCount(), 0);
  Undo();
  EXPECT_EQ(S.Sheet().GetWireCount(), 0);
  Redo();
  Redo();
  ASSERT_EQ(S.Sheet().GetWireCount(), 1);
  ASSERT_EQ(S.Sheet().GetBusCount(), 1);
  EXPECT_EQ(S.Sheet().GetWire(0)->GetSegmentCount(), 3);
  ExpectClean();
  UndoToStart();
}

// Every other tool from its menu item to its commit, then undone and redone.
TEST_F(PlacementScenario, EveryToolPlacesByTheMouse) {
  struct TCase {
    const char* Menu;
    const char* Item;
    std::vector<TPoint> Clicks;  // from the base point
    std::function<std::int32_t(const TToldanDataBase&)> Count;
  };
  const std::vector<TCase> cases = {
      {"Place", "BusEntry", {TPoint{0, 0}}, [](const TToldanDataBase& s) { return s.GetBusEntryCount(); }},
      {"Place", "Mannual Junction", {TPoint{0, 1000000}}, [](const TToldanDataBase& s) { return s.GetJunctionCount(); }},
      {"Place", "Power Port", {TPoint{1000000, 0}}, [](const TToldanDataBase& s) { return s.GetPowerPortCount(); }},
      {"Place", "Net Label", {TPoint{2000000, 0}}, [](const TToldanDataBase& s) { return s.GetNetLabelCount(); }},
      {"Place", "Port", {{-4000000, 0}, {-2000000, 0}}, [](const TToldanDataBase& s) { return s.GetPortCount(); }},
      {"Place/Directives", "No ERC", {TPoint{3000000, 0}}, [](const TToldanDataBase& s) { return s.GetNoERCCount(); }},
      {"Place", "Text String", {TPoint{0, 3000000}}, [](const TToldanDataBase& s) { return s.GetSheetTextCount(); }},
      {"Place", "Sheet Symbol", {{-5000000, 4000000}, {-2000000, 2000000}},
       [](const TToldanDataBase& s) { return s.GetSheetSymbolCount(); }},
      {"Place", "Add Sheet Entry", {{-4600000, 3000000}},
       [](const TToldanDataBase& s) { return s.GetSheetSymbol(0)->GetEntryCount(); }},
      {"Place/Drawing Tools", "Arc", {{1000000, 1000000}, {2000000, 1000000}, {1000000, 2000000}, {0, 1000000}},
       [](const TToldanDataBase& s) { return s.GetSheetArcCount(); }},
      {"Place/Drawing Tools",
       "Elliptical Arc",
       {{1000000, -1000000}, {2000000, -1000000}, {1000000, -500000}, {1000000, -500000}, {0, -1000000}},
       [](const TToldanDataBase& s) { return s.GetSheetEllipticalArcCount(); }},
      {"Place/Drawing Tools", "Elliptical", {{3000000, 3000000}, {4000000, 3000000}, {3000000, 3500000}},
       [](const TToldanDataBase& s) { return s.GetSheetEllipticalCount(); }},
      {"Place/Drawing Tools", "Pie Chart", {{-1000000, -1000000}, {0, -1000000}, {-1000000, 0}, {-2000000, -1000000}},
       [](const TToldanDataBase& s) { return s.GetSheetPieChartCount(); }},
      {"Place/Drawing Tools", "Line", {{-3000000, -2000000}, {-1000000, -3000000}},
       [](const TToldanDataBase& s) { return s.GetSheetLineCount(); }},
      {"Place/Drawing Tools", "Rectangle", {{2000000, -3000000}, {3000000, -4000000}},
       [](const TToldanDataBase& s) { return s.GetSheetRectangleCount(); }},
      {"Place/Drawing Tools", "Round Rectangle", {{4000000, -3000000}, {5000000, -4000000}},
       [](const TToldanDataBase& s) { return s.GetSheetRoundRectangleCount(); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Item);
    ASSERT_TRUE(S.Trigger(c.Menu, c.Item));
    ASSERT_NE(S.Frame().ToolMode, 0);
    const std::int32_t before = c.Count(S.Sheet());
    for (const TPoint& p : c.Clicks) Click(At(p.X, p.Y));
    EXPECT_EQ(c.Count(S.Sheet()), before + 1);
    const TPoint last = At(c.Clicks.back().X, c.Clicks.back().Y);
    RightClick(last);
    if (S.Frame().ToolMode != 0) RightClick(last);  // the line tool stays for another line
    EXPECT_EQ(S.Frame().ToolMode, 0);
    ExpectClean();
    Undo();
    EXPECT_EQ(c.Count(S.Sheet()), before);
    Redo();
    EXPECT_EQ(c.Count(S.Sheet()), before + 1);
    ExpectClean();
  }
  // The polygon: three corners, the right button completing it.
  ASSERT_TRUE(S.Trigger("Place/Drawing Tools", "Polygon"));
  Click(At(-5000000, -5000000));
  Click(At(-3000000, -5000000));
  Click(At(-3000000, -3000000));
  S.MoveTo(At(-4000000, -2000000));
  RightClick(At(-4000000, -2000000));
  ASSERT_EQ(S.Sheet().GetSheetPolygonCount(), 1);
  Undo();
  EXPECT_EQ(S.Sheet().GetSheetPolygonCount(), 0);
  Redo();
  EXPECT_EQ(S.Sheet().GetSheetPolygonCount(), 1);
  ExpectClean();
  UndoToStart();
}

// View > Area waits for the next two clicks after each zoom. A tool started
// then, from the Place menu or the library pane's Place button, ends that wait:
// the clicks on the canvas place the tool's object instead of zooming again.
// The new sheet belongs to a project whose other sheet, Child.Toldan, gives the
// sheet symbol of Design > Create Sheet Symbol from sheet.
TEST(PlacementAfterZoomScenario, AToolStartedAfterZoomToAreaTakesTheClicks) {
  TScenarioOptions options;
  options.ShippedLibraries = true;
  TScenario s("", options);
  const std::string folder = s.ProgramFolder() + "sheets/";
  std::filesystem::create_directories(folder);
  {
    TToldanDataBase child;
    TPort port;
    port.GetNameText().SetText("OUT");
    port.SetIOType(1);
    port.SetLocation({10000000, 10000000});
    child.AddPort(&port);
    ASSERT_TRUE(SaveSheetFile(child, folder, "Child.Toldan"));
    TSchProject project;
    auto entry = std::make_unique<TToldanCon>();
    entry->SetName("Child.Toldan");
    entry->SetFolder(folder);
    project.AddEntry(std::move(entry));
    ASSERT_TRUE(project.WriteProjectFile(folder, "Design.PCF"));
  }
  s.Files().Push(folder + "Design.PCF");
  ASSERT_TRUE(s.Trigger("File/Project", "Open"));
  ASSERT_TRUE(s.Trigger("File", "New"));
  TScenario::ProcessEvents();
  auto* list = s.Form().findChild<QTreeWidget*>("ComponentList");
  ASSERT_NE(list, nullptr);
  const auto pixel = [&s](double x, double y) {
    return s.ToSheet(QPoint(static_cast<int>(x * s.Canvas().width()), static_cast<int>(y * s.Canvas().height())));
  };
  struct TCase {
    const char* Name;
    std::function<void()> Start;
    int Clicks;
    std::function<std::int32_t(const TToldanDataBase&)> Count;
  };
  const std::vector<TCase> cases = {
      {"Place > Wire", [&s] { ASSERT_TRUE(s.Trigger("Place", "Wire")); }, 2,
       [](const TToldanDataBase& sheet) { return sheet.GetWireCount(); }},
      {"Place > Port", [&s] { ASSERT_TRUE(s.Trigger("Place", "Port")); }, 2,
       [](const TToldanDataBase& sheet) { return sheet.GetPortCount(); }},
      {"the pane's Place button",
       [&] {
         const QList<QTreeWidgetItem*> rows = list->findItems("RES", Qt::MatchExactly);
         ASSERT_FALSE(rows.isEmpty());
         QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rows.front()).center());
         QTest::mouseClick(s.Form().findChild<QPushButton*>("PlaceButton"), Qt::LeftButton);
         TScenario::ProcessEvents();
       },
       1, [](const TToldanDataBase& sheet) { return sheet.GetComponentCount(); }},
      {"Design > Create Sheet Symbol from sheet",
       [&s] {
         TModalAnswer answer([](QDialog& dialog) {
           auto* rows = dialog.findChild<QTreeWidget*>("ChooseListView");
           const QList<QTreeWidgetItem*> found =
               rows != nullptr ? rows->findItems("Child.Toldan", Qt::MatchExactly | Qt::MatchRecursive)
                               : QList<QTreeWidgetItem*>();
           if (found.isEmpty()) {
             dialog.reject();
             return;
           }
           QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(found.front()).center());
           QTest::mouseClick(dialog.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
         });
         ASSERT_TRUE(s.Trigger("Design", "Create Sheet Symbol from sheet"));
       },
       1, [](const TToldanDataBase& sheet) { return sheet.GetSheetSymbolCount(); }},
  };
  ASSERT_TRUE(s.Trigger("View", "Fit Document"));
  for (const TCase& each : cases) {
    SCOPED_TRACE(each.Name);
    ASSERT_TRUE(s.Trigger("View", "Area"));
    s.Click(pixel(0.3, 0.3));
    s.Click(pixel(0.7, 0.7));
    ASSERT_EQ(s.Frame().EditState, 19);
    const std::int32_t before = each.Count(s.Sheet());
    each.Start();
    ASSERT_NE(s.Frame().ToolMode, 0);
    EXPECT_EQ(s.Frame().EditState, 0);
    for (int i = 0; i < each.Clicks; ++i) {
      const TPoint at = pixel(0.3 + 0.2 * i, 0.5);
      s.MoveTo(at);
      s.Click(at);
    }
    for (int i = 0; i < 2 && s.Frame().ToolMode != 0; ++i) s.RightClick(pixel(0.9, 0.9));
    EXPECT_EQ(s.Frame().ToolMode, 0);
    EXPECT_EQ(each.Count(s.Sheet()), before + 1);
  }
  const TSheetReport report = CheckSheet(s.Sheet());
  EXPECT_TRUE(report.Clean()) << report.Text();
}

// The fit commands draw the window as a fresh redraw does, with the object just
// placed and still selected.
TEST(FitAfterPlacementScenario, TheFitsDrawWhatARedrawDraws) {
  TScenario s("");
  ASSERT_TRUE(s.Trigger("File", "New"));
  TScenario::ProcessEvents();
  const auto pixel = [&s](double x, double y) {
    return s.ToSheet(QPoint(static_cast<int>(x * s.Canvas().width()), static_cast<int>(y * s.Canvas().height())));
  };
  for (const char* item : {"Fit Document", "Fit All Objects"}) {
    SCOPED_TRACE(item);
    const std::int32_t ports = s.Sheet().GetPortCount();
    ASSERT_TRUE(s.Trigger("View", "Zoom In"));
    ASSERT_TRUE(s.Trigger("Place", "Port"));
    for (double x : {0.4, 0.5}) {
      s.MoveTo(pixel(x, 0.4));
      s.Click(pixel(x, 0.4));
    }
    for (int i = 0; i < 2 && s.Frame().ToolMode != 0; ++i) s.RightClick(pixel(0.9, 0.9));
    ASSERT_EQ(s.Sheet().GetPortCount(), ports + 1);
    ASSERT_TRUE(s.Trigger("View", item));
    EXPECT_TRUE(s.CheckScreen(item));
  }
  const TSheetReport report = CheckSheet(s.Sheet());
  EXPECT_TRUE(report.Clean()) << report.Text();
}

// A port drawn from its first click to the left, to the right, down or up has
// the length drawn, facing the way it was drawn; after a turn with Space it is
// drawn along its new axis, either way. Undone and redone whole.
TEST(PortPlacementScenario, APortHasTheLengthDrawnInEitherDirection) {
  constexpr std::int32_t M = 1000000;
  const TPoint from{50 * M, 40 * M};
  const struct {
    const char* Name;
    bool Turned;
    TPoint To;
    std::int32_t Orientation;
  } cases[] = {
      {"to the left", false, {30 * M, 40 * M}, 180},
      {"to the right", false, {70 * M, 40 * M}, 0},
      {"up after a turn", true, {50 * M, 55 * M}, 90},
      {"down after a turn", true, {50 * M, 25 * M}, 270},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TScenario s("");
    ASSERT_TRUE(s.Trigger("File", "New"));
    TScenario::ProcessEvents();
    const std::string before = WholeSheet(s.Sheet());
    ASSERT_TRUE(s.Trigger("Place", "Port"));
    if (c.Turned) {
      s.MoveTo(from);
      s.Key(Qt::Key_Space);
    }
    s.MoveTo(from);
    s.Click(from);
    s.MoveTo({(from.X + c.To.X) / 2, (from.Y + c.To.Y) / 2});
    s.MoveTo(c.To);
    s.Click(c.To);
    for (int i = 0; i < 2 && s.Frame().ToolMode != 0; ++i) s.RightClick({10 * M, 10 * M});
    ASSERT_EQ(s.Sheet().GetPortCount(), 1);
    // Each end where its click put it, to the pixel and grid step the click
    // snapped to; the end on the port's axis.
    const TPort& port = *s.Sheet().GetPort(0);
    const std::int32_t near = 2 * (s.ToSheet({1, 0}).X - s.ToSheet({0, 0}).X) + 100000;
    const TPoint l = port.GetLocation(), e = port.GetEndPoint();
    EXPECT_NEAR(l.X, from.X, near);
    EXPECT_NEAR(l.Y, from.Y, near);
    EXPECT_NEAR(e.X, c.To.X, near);
    EXPECT_NEAR(e.Y, c.To.Y, near);
    EXPECT_TRUE(e.X == l.X || e.Y == l.Y);
    EXPECT_EQ(port.GetLength(), std::abs(e.X - l.X) + std::abs(e.Y - l.Y));
    EXPECT_EQ(port.GetOrientation(), c.Orientation);
    ExpectSound(s, "placed");
    ExpectUndoneAndRedone(s, before, WholeSheet(s.Sheet()));
  }
}

}  // namespace
}  // namespace schematic::testing
