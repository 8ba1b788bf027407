// Wiring, dragging, pasting and placing as a user does it on a sheet of gates:
// the Place, Edit and Design menus, clicks and moves on the canvas, undo and
// redo while a tool is still armed. Each scenario ends in checks of the whole
// sheet by code of its own: where wire ends lie against the pins, which labels
// and ports still lie on their wires, what undo gives back.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/SmallDialogs.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/ModalAnswer.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"
#include "schematic/model/Wire.h"

namespace schematic::testing {
namespace wiring_scenario {

constexpr std::int32_t M = 1000000;

TPoint P(double x, double y) { return {static_cast<std::int32_t>(x * M), static_cast<std::int32_t>(y * M)}; }

// A gate whose body is the box (x, y) .. (x + 6, y + 4) (millions): three input
// pins end at (x - 2, y + 1), (x - 2, y + 2), (x - 2, y + 3), one pin apart, and
// the output ends at (x + 8, y + 2).
void AddGate(TBaseToldanDataBase& sheet, double x, double y, const char* designator) {
  TSchComponent component;
  TPart part;
  TRectangle body;
  body.SetLocation({0, 0});
  body.SetCorner(P(6, 4));
  part.AddCopyRectangle(&body);
  for (int k = 1; k <= 3; ++k) {
    TPin pin;
    pin.SetLocation(P(-2, k));
    pin.SetLength(2 * M);
    part.AddCopyPin(&pin);
  }
  TPin out;
  out.SetLocation(P(8, 2));
  out.SetOrientation(180);
  out.SetLength(2 * M);
  part.AddCopyPin(&out);
  component.AddPartCopy(&part);
  component.SetPartCount(1);
  component.SetCurrentPart(1);
  component.SetLibraryRef("GATE");
  component.GetDesignatorText().SetText(designator);
  component.SetLocation(P(x, y));
  sheet.AddComponent(&component);
}

void AddWire(TBaseToldanDataBase& sheet, std::vector<TPoint> points) {
  TWire wire;
  for (std::size_t i = 1; i < points.size(); ++i) {
    TWireSeg segment;
    segment.SetStartPoint(points[i - 1]);
    segment.SetEndPoint(points[i]);
    wire.AppendSegmentCopy(&segment);
  }
  wire.SetWidth(1);
  sheet.AddWire(&wire);
}

void AddLabel(TBaseToldanDataBase& sheet, TPoint at, const char* name) {
  TNetLabel label;
  label.SetLocation(at);
  label.SetNetName(name);
  sheet.AddNetLabel(&label);
}

// How many wire vertices (segment starts and ends) lie at the point.
int WireEndsAt(const TToldanDataBase& sheet, TPoint p) {
  int count = 0;
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) {
    const TWire& wire = *sheet.GetWire(i);
    for (std::int32_t k = 0; k < wire.GetSegmentCount(); ++k)
      count += (wire.GetSegment(k)->GetStartPoint() == p) + (wire.GetSegment(k)->GetEndPoint() == p);
  }
  return count;
}

// Whether the point lies on an orthogonal segment of some wire, ends included.
bool OnSomeWire(const TToldanDataBase& sheet, TPoint p) {
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) {
    const TWire& wire = *sheet.GetWire(i);
    for (std::int32_t k = 0; k < wire.GetSegmentCount(); ++k) {
      const TPoint a = wire.GetSegment(k)->GetStartPoint(), b = wire.GetSegment(k)->GetEndPoint();
      const bool inX = std::min(a.X, b.X) <= p.X && p.X <= std::max(a.X, b.X);
      const bool inY = std::min(a.Y, b.Y) <= p.Y && p.Y <= std::max(a.Y, b.Y);
      if (inX && inY && (a.X == b.X || a.Y == b.Y)) return true;
    }
  }
  return false;
}

TPoint PinAt(const TToldanDataBase& sheet, std::int32_t component, std::int32_t pin) {
  return sheet.GetComponent(component)->GetCurrentPart()->GetPin(pin)->GetLocation();
}

// Every wire's points, every label's, power port's and component's place.
std::string Picture(const TToldanDataBase& sheet) {
  auto at = [](TPoint p) { return std::to_string(p.X) + "," + std::to_string(p.Y) + " "; };
  std::string out;
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) {
    out += "W ";
    for (std::int32_t k = 0; k < sheet.GetWire(i)->GetSegmentCount(); ++k)
      out += at(sheet.GetWire(i)->GetSegment(k)->GetStartPoint()) + at(sheet.GetWire(i)->GetSegment(k)->GetEndPoint());
  }
  for (std::int32_t i = 0; i < sheet.GetNetLabelCount(); ++i) out += "L " + at(sheet.GetNetLabel(i)->GetLocation());
  for (std::int32_t i = 0; i < sheet.GetPowerPortCount(); ++i) out += "P " + at(sheet.GetPowerPort(i)->GetLocation());
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i) out += "C " + at(sheet.GetComponent(i)->GetLocation());
  for (std::int32_t i = 0; i < sheet.GetJunctionCount(); ++i) out += "J " + at(sheet.GetJunction(i)->GetLocation());
  return out;
}

class WiringScenario : public ::testing::Test {
 protected:
  // The gate U1 at (10, 10) (its inputs end at (8, 11), (8, 12), (8, 13)) and
  // what the scenario adds, saved, opened through File > Open and fitted.
  void Open(const std::function<void(TBaseToldanDataBase&)>& add = {}) {
    S.reset();  // one scenario at a time: a case may open its sheet anew
    S = std::make_unique<TScenario>("");
    const std::string folder = S->ProgramFolder() + "sheets/";
    TBaseToldanDataBase sheet;
    sheet.GetOption()->SetOrientation(0);
    sheet.GetOption()->SetStandardStyle(0);
    AddGate(sheet, 10, 10, "U1");
    // Far corners that the fit takes in: the points below lie well inside.
    AddWire(sheet, {P(0, 4), P(1, 4)});
    AddWire(sheet, {P(34, 26), P(35, 26)});
    if (add) add(sheet);
    ASSERT_TRUE(SaveSheetFile(sheet, folder, "Gates.Toldan"));
    S->Files().Push(folder + "Gates.Toldan");
    ASSERT_TRUE(S->Trigger("File", "Open"));
    ASSERT_TRUE(S->Trigger("View", "Fit All Objects"));
    // Every point of the snap grid is one the mouse can reach.
    const TSchPCBView& view = S->Frame().GetView();
    ASSERT_LT(view.ToWorldX(1) - view.ToWorldX(0), 100000.0);
    Opened = Picture(S->Sheet());
  }
  TScenario& Sc() { return *S; }
  TToldanDataBase& Sheet() { return S->Sheet(); }
  void Click(TPoint at) {
    S->MoveTo(at);
    S->Press(at);
    S->Release(at);
  }
  void ExpectClean() {
    const TSheetReport report = CheckSheet(S->Sheet());
    EXPECT_TRUE(report.Clean()) << report.Text();
  }
  // The last step undone and done again through the Edit menu.
  void UndoAndRedo(const std::string& before) {
    const std::string after = Picture(Sheet());
    ASSERT_NE(after, before);
    ASSERT_TRUE(S->Trigger("Edit", "Undo"));
    EXPECT_EQ(Picture(Sheet()), before);
    ASSERT_TRUE(S->Trigger("Edit", "Redo"));
    EXPECT_EQ(Picture(Sheet()), after);
    ExpectClean();
  }
  // The Drag command: the object under `pick` picked, carried to `to`, dropped.
  void DragBy(TPoint pick, TPoint to) {
    ASSERT_TRUE(S->Trigger("Edit/Move", "Drag"));
    Click(pick);
    ASSERT_EQ(S->Frame().DragPicked, 1);
    Click(pick);
    S->MoveTo({(pick.X + to.X) / 2, (pick.Y + to.Y) / 2});
    Click(to);
    EXPECT_EQ(S->Frame().GetDragSet().GetObjectCount(), 0);
    S->RightClick(to);
    EXPECT_EQ(S->Frame().EditState, 0);
  }

  std::unique_ptr<TScenario> S;
  std::string Opened;
};

// The second input of a gate wired while the first has a wire: the pin under
// the cursor takes the wire's end, not the first input's wire 100 mil off.
TEST_F(WiringScenario, APinUnderTheCursorWinsOverAWireNearby) {
  Open([](TBaseToldanDataBase& sheet) { AddWire(sheet, {P(4, 11), P(8, 11)}); });
  const TPoint b = PinAt(Sheet(), 0, 1);
  ASSERT_EQ(b, P(8, 12));
  ASSERT_TRUE(Sc().Trigger("Place", "Wire"));
  Click(P(2, 12));
  Click(b);
  Sc().RightClick(b);
  Sc().RightClick(b);
  EXPECT_EQ(Sc().Frame().ToolMode, 0);
  EXPECT_EQ(WireEndsAt(Sheet(), b), 1) << Picture(Sheet());
  EXPECT_EQ(WireEndsAt(Sheet(), P(8, 11)), 1) << "the first input keeps its one wire";
  EXPECT_EQ(WireEndsAt(Sheet(), P(2, 12)), 1);
  ExpectClean();
  UndoAndRedo(Opened);
}

// A wire aimed at pin A with a corner near it ends on A, where its hot mark
// showed, not shifted one step on along the pins.
TEST_F(WiringScenario, AWireEndsWhereItsHotMarkShowed) {
  Open();
  const TPoint a = PinAt(Sheet(), 0, 0);
  ASSERT_EQ(a, P(8, 11));
  ASSERT_TRUE(Sc().Trigger("Place", "Wire"));
  Click(P(4, 10.5));
  Sc().MoveTo(P(7, 11));
  Sc().MoveTo(a);
  // The mark stands on A before the click.
  const TJunction& endNode = Sc().Frame().PlacingWire->GetEndNode();
  EXPECT_EQ(endNode.GetLocation(), a);
  EXPECT_EQ(endNode.GetMarked(), 1);
  Click(a);
  Sc().RightClick(a);
  EXPECT_EQ(Sc().Frame().ToolMode, 0);
  ASSERT_EQ(Sheet().GetWireCount(), 3);
  EXPECT_EQ(WireEndsAt(Sheet(), a), 1) << Picture(Sheet());
  for (const TPoint& past : {P(8, 11.5), P(8, 12), P(8, 13)}) EXPECT_FALSE(OnSomeWire(Sheet(), past)) << Picture(Sheet());
  ExpectClean();
  UndoAndRedo(Opened);
}

// A wire aimed at a segment 80 mil from a bend ends there, on that segment, not on
// the bend; the other segment of the bend is as near only to its own end. The hot
// mark shows there before the click. The bend is drawn from either end, so that
// either segment comes first in its wire.
TEST_F(WiringScenario, AWireAimedNearABendEndsOnTheSegmentAimedAt) {
  const std::vector<TPoint> fromLeft{P(20, 20), P(26, 20), P(26, 14)};
  const std::vector<TPoint> fromTop{P(26, 14), P(26, 20), P(20, 20)};
  const struct {
    const char* Name;
    std::vector<TPoint> Bend;
    TPoint From;
    TPoint Aim;
  } cases[] = {
      {"on the upright segment, from the right", fromLeft, P(30, 19.2), P(26, 19.2)},
      {"on the level segment, from above", fromLeft, P(25.2, 24), P(25.2, 20)},
      {"on the upright segment drawn first, from the right", fromTop, P(30, 19.2), P(26, 19.2)},
      {"on the level segment drawn last, from above", fromTop, P(25.2, 24), P(25.2, 20)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Open([&c](TBaseToldanDataBase& sheet) { AddWire(sheet, c.Bend); });
    ASSERT_TRUE(Sc().Trigger("Place", "Wire"));
    Click(c.From);
    Sc().MoveTo(c.Aim);
    const TJunction& mark = Sc().Frame().PlacingWire->GetEndNode();
    EXPECT_EQ(mark.GetLocation(), c.Aim);
    EXPECT_EQ(mark.GetMarked(), 1);
    Click(c.Aim);
    Sc().RightClick(c.Aim);
    Sc().RightClick(c.Aim);
    EXPECT_EQ(Sc().Frame().ToolMode, 0);
    // The new wire ends at the point aimed at (where the wire it meets is split
    // for the joint), and the bend keeps its own two ends only.
    EXPECT_GE(WireEndsAt(Sheet(), c.Aim), 1) << Picture(Sheet());
    EXPECT_EQ(WireEndsAt(Sheet(), c.From), 1) << Picture(Sheet());
    EXPECT_EQ(WireEndsAt(Sheet(), P(26, 20)), 2) << Picture(Sheet());
    ExpectClean();
    UndoAndRedo(Opened);
  }
}

// Dragging a component takes along every wire ending on its pins: two on the
// first input, one on the third, one on the output.
TEST_F(WiringScenario, DraggingAComponentTakesEveryWireOnItsPins) {
  Open([](TBaseToldanDataBase& sheet) {
    AddWire(sheet, {P(4, 11), P(8, 11)});
    AddWire(sheet, {P(8, 7), P(8, 11)});
    AddWire(sheet, {P(3, 13), P(5, 13), P(5, 15), P(8, 13)});
    AddWire(sheet, {P(18, 12), P(22, 12)});
  });
  std::vector<TPoint> pins;
  for (std::int32_t k = 0; k < 4; ++k) pins.push_back(PinAt(Sheet(), 0, k));
  std::vector<int> ends;
  for (const TPoint& pin : pins) ends.push_back(WireEndsAt(Sheet(), pin));
  ASSERT_EQ(ends, (std::vector<int>{2, 0, 1, 1}));
  DragBy(P(13, 12), P(15, 13));
  for (std::size_t k = 0; k < pins.size(); ++k) {
    const TPoint moved = PinAt(Sheet(), 0, static_cast<std::int32_t>(k));
    EXPECT_EQ(moved, (TPoint{pins[k].X + 2 * M, pins[k].Y + M}));
    EXPECT_EQ(WireEndsAt(Sheet(), moved), ends[k]) << "pin " << k << ": " << Picture(Sheet());
    EXPECT_EQ(WireEndsAt(Sheet(), pins[k]), 0) << "pin " << k << " left a wire behind";
  }
  // The far ends stayed.
  for (const TPoint& far : {P(4, 11), P(8, 7), P(3, 13), P(22, 12)}) EXPECT_EQ(WireEndsAt(Sheet(), far), 1);
  ExpectClean();
  UndoAndRedo(Opened);
}

// A dragged wire takes its labels and the power port at its end along, on a
// sheet read from its file (which keeps no record of what lies on what): the
// net keeps its name.
TEST_F(WiringScenario, DraggingAWireTakesWhatLiesOnItAfterReopening) {
  Open([](TBaseToldanDataBase& sheet) {
    AddWire(sheet, {P(4, 20), P(14, 20)});
    AddLabel(sheet, P(6, 20), "CLK");
    TPowerPort power;
    power.SetLocation(P(14, 20));
    sheet.AddPowerPort(&power);
    AddWire(sheet, {P(18, 18), P(26, 18), P(26, 22)});
    AddLabel(sheet, P(24, 18), "DATA");
    AddLabel(sheet, P(26, 21), "DATA");
  });
  ASSERT_EQ(Sheet().GetNetLabelCount(), 3);
  DragBy(P(10, 20), P(10, 21));
  EXPECT_EQ(Sheet().GetNetLabel(0)->GetLocation(), P(6, 21)) << Picture(Sheet());
  EXPECT_EQ(Sheet().GetPowerPort(0)->GetLocation(), P(14, 21));
  const std::string afterFirst = Picture(Sheet());
  // The first segment of the bent wire: its label follows, the one on the
  // second segment stays where it is, on the stretched segment.
  DragBy(P(20, 18), P(20, 17));
  EXPECT_EQ(Sheet().GetNetLabel(1)->GetLocation(), P(24, 17)) << Picture(Sheet());
  EXPECT_EQ(Sheet().GetNetLabel(2)->GetLocation(), P(26, 21));
  for (std::int32_t i = 0; i < Sheet().GetNetLabelCount(); ++i)
    EXPECT_TRUE(OnSomeWire(Sheet(), Sheet().GetNetLabel(i)->GetLocation())) << "label " << i << " left its wire";
  ExpectClean();
  UndoAndRedo(afterFirst);
  ASSERT_TRUE(Sc().Trigger("Edit", "Undo"));
  ASSERT_TRUE(Sc().Trigger("Edit", "Undo"));
  EXPECT_EQ(Picture(Sheet()), Opened);
}

// Undo and redo while a placement tool stays armed after its object: the tool's
// snapping is loaded again from the sheet the replay left, and the next moves
// and clicks near the place of the undone object read nothing freed.
TEST_F(WiringScenario, UndoAndRedoWhileAToolIsArmed) {
  Open([](TBaseToldanDataBase& sheet) { AddWire(sheet, {P(4, 20), P(14, 20)}); });
  struct TCase {
    const char* Menu;
    const char* Item;
    std::vector<TPoint> Clicks;
  };
  const std::vector<TCase> cases = {
      {"Place", "Net Label", {P(6, 20)}},
      {"Place", "Power Port", {P(14, 20)}},
      {"Place", "Mannual Junction", {P(10, 20)}},
      {"Place", "Wire", {P(4, 20), P(4, 24)}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Item);
    const std::string before = Picture(Sheet());
    ASSERT_TRUE(Sc().Trigger(c.Menu, c.Item));
    const std::uint8_t tool = Sc().Frame().ToolMode;
    for (const TPoint& p : c.Clicks) Click(p);
    if (tool == 6) Sc().RightClick(c.Clicks.back());
    ASSERT_EQ(Sc().Frame().ToolMode, tool) << "armed for the next object";
    const std::string placed = Picture(Sheet());
    ASSERT_NE(placed, before);
    ASSERT_TRUE(Sc().Trigger("Edit", "Undo"));
    EXPECT_EQ(Picture(Sheet()), before);
    for (const TPoint& p : c.Clicks) Sc().MoveTo({p.X + 100000, p.Y});
    for (const TPoint& p : c.Clicks) Sc().MoveTo(p);
    ASSERT_TRUE(Sc().Trigger("Edit", "Redo"));
    EXPECT_EQ(Picture(Sheet()), placed);
    for (const TPoint& p : c.Clicks) Sc().MoveTo({p.X, p.Y + 100000});
    ASSERT_TRUE(Sc().Trigger("Edit", "Undo"));
    // Still armed: the object goes in again by the same clicks.
    EXPECT_EQ(Sc().Frame().ToolMode, tool);
    for (const TPoint& p : c.Clicks) Click(p);
    if (tool == 6) Sc().RightClick(c.Clicks.back());
    EXPECT_EQ(Picture(Sheet()), placed);
    Sc().RightClick(c.Clicks.back());
    if (Sc().Frame().ToolMode != 0) Sc().RightClick(c.Clicks.back());
    EXPECT_EQ(Sc().Frame().ToolMode, 0);
    ASSERT_TRUE(Sc().Trigger("Edit", "Undo"));
    EXPECT_EQ(Picture(Sheet()), before);
    ExpectClean();
  }
  // A wire half drawn when Undo comes: it ends as the right button would end it,
  // and the undo takes it back.
  ASSERT_TRUE(Sc().Trigger("Place", "Net Label"));
  Click(P(6, 20));
  Sc().RightClick(P(6, 20));
  const std::string labelled = Picture(Sheet());
  ASSERT_TRUE(Sc().Trigger("Place", "Wire"));
  Click(P(4, 20));
  Click(P(4, 24));
  Sc().MoveTo(P(6, 24));
  ASSERT_TRUE(Sc().Trigger("Edit", "Undo"));
  EXPECT_EQ(Picture(Sheet()), labelled);
  Sc().MoveTo(P(4, 22));
  Sc().MoveTo(P(4, 24));
  ExpectClean();
}

// Pasted objects snap onto the pins and wire ends they come near, as moved ones
// do: a copied label dropped a little off the gate's first input lands on it.
TEST_F(WiringScenario, PastedObjectsSnapOntoPins) {
  Open([](TBaseToldanDataBase& sheet) { AddLabel(sheet, P(20, 20), "IN"); });
  const TPoint a = PinAt(Sheet(), 0, 0);
  Sc().Drag(P(19, 19), P(25, 23));
  ASSERT_EQ(Sc().Frame().GetSelectionSet().GetNetLabelCount(), 1);
  ASSERT_TRUE(Sc().Trigger("Edit", "Copy"));
  Click(P(20, 20));
  ASSERT_TRUE(Sc().Trigger("Edit", "Paste"));
  Sc().MoveTo(P(12, 16));
  Sc().MoveTo(P(8.3, 11.2));
  Click(P(8.3, 11.2));
  Sc().RightClick(P(8.3, 11.2));
  EXPECT_EQ(Sc().Frame().EditState, 0);
  ASSERT_EQ(Sheet().GetNetLabelCount(), 2);
  EXPECT_EQ(Sheet().GetNetLabel(1)->GetLocation(), a) << Picture(Sheet());
  ExpectClean();
  ASSERT_TRUE(Sc().Trigger("Edit", "Undo"));
  EXPECT_EQ(Picture(Sheet()), Opened);
}

QTreeWidgetItem* WiringTreeItem(const QTreeWidget& tree, const QString& text) {
  const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.front();
}

// Design > Create Sheet Symbol from sheet: the symbol made from Child.Toldan's
// ports follows the cursor, a click puts it on the sheet as one undo step and
// the tool ends.
TEST(WiringProjectScenario, SheetSymbolFromASheetPlacedByAClick) {
  TScenario s("");
  TfrmMain& form = s.Form();
  const std::string folder = s.ProgramFolder() + "sheets/";
  std::filesystem::create_directories(folder);
  {
    TToldanDataBase top;
    FillSampleSheet(top);
    ASSERT_TRUE(SaveSheetFile(top, folder, "Top.Toldan"));
    TToldanDataBase child;
    child.GetOption()->SetOrientation(0);
    for (const auto& [name, io] : {std::pair{"IN", 2}, std::pair{"OUT", 1}}) {
      TPort port;
      port.GetNameText().SetText(name);
      port.SetIOType(static_cast<std::uint8_t>(io));
      port.SetLocation(P(10, io == 2 ? 10 : 14));
      child.AddPort(&port);
    }
    ASSERT_TRUE(SaveSheetFile(child, folder, "Child.Toldan"));
    TSchProject project;
    for (const char* name : {"Top.Toldan", "Child.Toldan"}) {
      auto entry = std::make_unique<TToldanCon>();
      entry->SetName(name);
      entry->SetFolder(folder);
      project.AddEntry(std::move(entry));
    }
    ASSERT_TRUE(project.WriteProjectFile(folder, "Design.PCF"));
  }
  s.Files().Push(folder + "Design.PCF");
  ASSERT_TRUE(s.Trigger("File/Project", "Open"));
  QTreeWidget& tree = *form.ProjectTreeView;
  QTreeWidgetItem* topNode = WiringTreeItem(tree, "Top.Toldan");
  ASSERT_NE(topNode, nullptr);
  const QPoint at = tree.visualItemRect(topNode).center();
  QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, at);
  TScenario::ProcessEvents();
  ASSERT_EQ(s.Sheet().GetFileName(), "Top.Toldan");
  const std::int32_t symbols = s.Sheet().GetSheetSymbolCount();
  // Close enough that every point of the snap grid is one the mouse can reach.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(s.Trigger("View", "Zoom In"));
  const TSchPCBView& view = s.Frame().GetView();
  ASSERT_LT(view.ToWorldX(1) - view.ToWorldX(0), 100000.0);
  const TPoint base{static_cast<std::int32_t>(view.ToWorldX(s.Frame().CanvasWidth() / 2) / M) * M,
                    static_cast<std::int32_t>(view.ToWorldY(s.Frame().CanvasHeight() / 2) / M) * M};
  const TPoint target{base.X - 3 * M, base.Y + 2 * M};
  {
    TModalAnswer answer([](QDialog& dialog) {
      auto* list = dialog.findChild<QTreeWidget*>("ChooseListView");
      QTreeWidgetItem* row = list != nullptr ? WiringTreeItem(*list, "Child.Toldan") : nullptr;
      if (row == nullptr) {
        dialog.reject();
        return;
      }
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
      QTest::mouseClick(dialog.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    });
    ASSERT_TRUE(s.Trigger("Design", "Create Sheet Symbol from sheet"));
    EXPECT_EQ(answer.Titles.size(), 1);
  }
  ASSERT_EQ(s.Frame().ToolMode, 49);
  s.MoveTo(base);
  s.MoveTo(target);
  s.Click(target);
  EXPECT_EQ(s.Frame().ToolMode, 0);
  ASSERT_EQ(s.Sheet().GetSheetSymbolCount(), symbols + 1);
  const TSheetSymbol& placed = *s.Sheet().GetSheetSymbol(symbols);
  EXPECT_EQ(placed.GetLocation(), target);
  EXPECT_EQ(placed.GetFileNameText().GetText(), "Child.Toldan");
  ASSERT_EQ(placed.GetEntryCount(), 2);
  EXPECT_EQ(placed.GetEntry(0)->GetNameText().GetText(), "IN");
  EXPECT_EQ(placed.GetEntry(1)->GetNameText().GetText(), "OUT");
  // A further click places nothing.
  s.Click(base);
  EXPECT_EQ(s.Sheet().GetSheetSymbolCount(), symbols + 1);
  const TSheetReport report = CheckSheet(s.Sheet());
  EXPECT_TRUE(report.Clean()) << report.Text();
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(s.Sheet().GetSheetSymbolCount(), symbols);
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  ASSERT_EQ(s.Sheet().GetSheetSymbolCount(), symbols + 1);
  EXPECT_EQ(s.Sheet().GetSheetSymbol(symbols)->GetEntryCount(), 2);
  EXPECT_EQ(s.Sheet().GetSheetSymbol(symbols)->GetLocation(), target);
}

// A wire whose corner comes 60 mil beside another wire, its end far from
// anything: no hot mark shows, and the wire goes down where the pointer put it,
// its corner apart from the other wire and its net. A corner set on the other
// wire's end shows the mark and joins it, with its dot.
TEST_F(WiringScenario, AWireCornerJoinsOnlyWhereItsHotMarkShows) {
  const std::vector<TPoint> other{P(20, 16), P(20, 30)};
  const struct {
    const char* Name;
    TPoint End;
    bool Joins;
  } cases[] = {
      {"beside the other wire", P(20.6, 10), false},
      {"on the other wire's end", P(20, 10), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Open([&other](TBaseToldanDataBase& sheet) { AddWire(sheet, other); });
    const std::set<std::string> before = SheetConnections(Sheet());
    ASSERT_TRUE(Sc().Trigger("Place", "Wire"));
    const TPoint anchor = c.Joins ? P(12, 16) : P(12, 24);
    Click(anchor);
    Sc().MoveTo(c.End);
    const TBaseSeg& corner = *Sc().Frame().RubberWireSeg2;
    EXPECT_EQ(corner.GetStartPoint(), (TPoint{c.End.X, anchor.Y}));
    EXPECT_EQ(corner.GetNode().GetMarked(), c.Joins ? 1 : 0);
    Click(c.End);
    Sc().RightClick(c.End);
    Sc().RightClick(c.End);
    EXPECT_EQ(Sc().Frame().ToolMode, 0);
    EXPECT_EQ(WireEndsAt(Sheet(), c.End), 1) << Picture(Sheet());
    EXPECT_EQ(WireEndsAt(Sheet(), anchor), 1) << Picture(Sheet());
    if (!c.Joins) {
      // The sheet as opened and the new wire beside it, nothing else joined.
      EXPECT_EQ(Picture(Sheet()), Opened.substr(0, Opened.find("C ")) + "W " + std::to_string(anchor.X) + "," +
                                      std::to_string(anchor.Y) + " " + std::to_string(c.End.X) + "," +
                                      std::to_string(anchor.Y) + " " + std::to_string(c.End.X) + "," +
                                      std::to_string(anchor.Y) + " " + std::to_string(c.End.X) + "," +
                                      std::to_string(c.End.Y) + " " + Opened.substr(Opened.find("C ")));
      EXPECT_EQ(SheetConnections(Sheet()), before);
    }
    const TSheetReport dots = CheckDots(Sheet());
    EXPECT_TRUE(dots.Clean()) << dots.Text();
    ExpectClean();
    UndoAndRedo(Opened);
  }
}

}  // namespace wiring_scenario
}  // namespace schematic::testing
