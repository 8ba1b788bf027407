// The keys of a running tool through the user's path: the real main window
// offscreen, the wire and bus tools started from the Place menu, Space,
// Shift+Space, Backspace, Tab and Esc pressed on the window, the sheet checked by
// code of its own and undone back to how it was opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/editor/testing/ModalAnswer.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/SchPCBView.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic::testing {
namespace {

class KeysScenario : public ::testing::Test {
 protected:
  KeysScenario() : S("") {
    EXPECT_TRUE(S.Trigger("File", "New"));
    TScenario::ProcessEvents();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(S.Trigger("View", "Zoom In"));
    const TSchPCBView& view = S.Frame().GetView();
    Base = {static_cast<std::int32_t>(view.ToWorldX(S.Frame().CanvasWidth() / 2) / 1000000) * 1000000,
            static_cast<std::int32_t>(view.ToWorldY(S.Frame().CanvasHeight() / 2) / 1000000) * 1000000};
    Start = S.Sheet().GetObjectCount();
  }
  TPoint At(std::int32_t dx, std::int32_t dy) const { return {Base.X + dx, Base.Y + dy}; }
  void Click(TPoint at) {
    S.MoveTo(at);
    S.Press(at);
    S.Release(at);
  }
  void ExpectClean() {
    const TSheetReport report = CheckSheet(S.Sheet());
    EXPECT_TRUE(report.Clean()) << report.Text();
  }

  TScenario S;
  TPoint Base{0, 0};
  std::int32_t Start = 0;
};

// The wire drawn from (0, 0) to (3, 2) after the keys pressed on a new sheet's
// wire tool: Space walks right angles with the horizontal leg first, then the
// vertical one, 45 degrees with the straight leg first, then the slanted one,
// then any angle, and round again; Shift+Space steps the angle alone.
TEST_F(KeysScenario, SpaceAndShiftSpaceChooseTheBendOfTheWireDrawn) {
  struct TCase {
    const char* Keys;  // ' ' Space, 'S' Shift+Space
    std::vector<TPoint> Points;
  };
  constexpr std::int32_t g = 1000000;
  const std::vector<TCase> cases = {
      {"", {{0, 0}, {3 * g, 0}, {3 * g, 2 * g}}},
      {" ", {{0, 0}, {0, 2 * g}, {3 * g, 2 * g}}},
      {"  ", {{0, 0}, {g, 0}, {3 * g, 2 * g}}},
      {"   ", {{0, 0}, {2 * g, 2 * g}, {3 * g, 2 * g}}},
      {"    ", {{0, 0}, {3 * g, 2 * g}}},
      {"     ", {{0, 0}, {3 * g, 0}, {3 * g, 2 * g}}},
      {"S", {{0, 0}, {g, 0}, {3 * g, 2 * g}}},
      {" S", {{0, 0}, {2 * g, 2 * g}, {3 * g, 2 * g}}},
      {"SS", {{0, 0}, {3 * g, 2 * g}}},
      {"SSS", {{0, 0}, {3 * g, 0}, {3 * g, 2 * g}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string("keys \"") + c.Keys + "\"");
    // A new sheet: its own window, the tool as a fresh start has it.
    ASSERT_TRUE(S.Trigger("File", "New"));
    TScenario::ProcessEvents();
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(S.Trigger("View", "Zoom In"));
    ASSERT_TRUE(S.Trigger("Place", "Wire"));
    Click(At(0, 0));
    S.MoveTo(At(3 * g, 2 * g));
    for (const char* k = c.Keys; *k != 0; ++k)
      S.Key(Qt::Key_Space, *k == 'S' ? Qt::ShiftModifier : Qt::NoModifier);
    // The click puts down both legs; a second one at the same point adds nothing.
    Click(At(3 * g, 2 * g));
    Click(At(3 * g, 2 * g));
    S.Key(Qt::Key_Escape);
    S.Key(Qt::Key_Escape);
    EXPECT_EQ(S.Frame().ToolMode, 0);
    ASSERT_EQ(S.Sheet().GetWireCount(), 1);
    const TWire& wire = *S.Sheet().GetWire(0);
    std::vector<TPoint> points;
    for (std::int32_t i = 0; i < wire.GetSegmentCount(); ++i) {
      if (i == 0) points.push_back(wire.GetSegment(i)->GetStartPoint());
      points.push_back(wire.GetSegment(i)->GetEndPoint());
    }
    std::vector<TPoint> expected;
    for (const TPoint& p : c.Points) expected.push_back(At(p.X, p.Y));
    EXPECT_EQ(points, expected);
    ExpectClean();
  }
}

TEST_F(KeysScenario, TabBackspaceAndEscOfTheWireTool) {
  S.Key(Qt::Key_Tab);  // no tool: nothing
  EXPECT_EQ(S.Frame().ToolMode, 0);
  ASSERT_TRUE(S.Trigger("Place", "Wire"));
  {
    // The default wire's dialog, left with Esc: the tool runs on.
    TModalAnswer esc([](QDialog& dialog) { dialog.reject(); });
    S.Key(Qt::Key_Tab);
    EXPECT_EQ(esc.Titles, QStringList{"Wire"});
  }
  EXPECT_EQ(S.Frame().ToolMode, 6);

  // Three clicks, Backspace takes the last segment back, Esc keeps the rest.
  Click(At(0, 0));
  Click(At(2000000, 0));
  Click(At(2000000, 2000000));
  ASSERT_EQ(S.Sheet().GetWireCount(), 1);
  ASSERT_EQ(S.Sheet().GetWire(0)->GetSegmentCount(), 2);
  S.Key(Qt::Key_Backspace);
  ASSERT_EQ(S.Sheet().GetWireCount(), 1);
  ASSERT_EQ(S.Sheet().GetWire(0)->GetSegmentCount(), 1);
  EXPECT_EQ(S.Frame().ToolAnchor, At(2000000, 0));
  S.Key(Qt::Key_Escape);
  ASSERT_EQ(S.Sheet().GetWireCount(), 1);
  EXPECT_EQ(S.Sheet().GetWire(0)->GetSegment(0)->GetEndPoint(), At(2000000, 0));
  S.Key(Qt::Key_Escape);
  EXPECT_EQ(S.Frame().ToolMode, 0);
  ExpectClean();
  EXPECT_TRUE(S.Trigger("Edit", "Undo"));
  EXPECT_EQ(S.Sheet().GetObjectCount(), Start);
  EXPECT_TRUE(S.Trigger("Edit", "Redo"));
  EXPECT_EQ(S.Sheet().GetWireCount(), 1);
  EXPECT_TRUE(S.Trigger("Edit", "Undo"));
  EXPECT_EQ(S.Sheet().GetObjectCount(), Start);
  ExpectClean();
}

// A wire or bus started from the menu while the pointer rests on the sheet, and
// clicked there before any move: it starts at the point clicked.
TEST_F(KeysScenario, APathToolClickedBeforeAnyMoveStartsAtThePress) {
  for (const char* tool : {"Wire", "Bus"}) {
    SCOPED_TRACE(tool);
    const TPoint start = At(-2000000, 1000000);
    S.MoveTo(At(3000000, -1000000));
    S.MoveTo(start);
    ASSERT_TRUE(S.Trigger("Place", tool));
    S.Press(start);
    S.Release(start);
    Click(At(1000000, 1000000));
    S.Key(Qt::Key_Escape);
    S.Key(Qt::Key_Escape);
    ASSERT_EQ(S.Frame().ToolMode, 0);
    const bool wire = std::string(tool) == "Wire";
    ASSERT_EQ(wire ? S.Sheet().GetWireCount() : S.Sheet().GetBusCount(), 1);
    const TBaseSeg& first = wire ? *S.Sheet().GetWire(0)->GetSegment(0) : *S.Sheet().GetBus(0)->GetSegment(0);
    EXPECT_EQ(first.GetStartPoint(), start);
    EXPECT_EQ(first.GetEndPoint(), At(1000000, 1000000));
    ExpectClean();
  }
}

// Each click of a bent wire puts down both legs up to the point clicked: the
// points clicked are vertices, and Backspace takes back the last leg alone.
TEST_F(KeysScenario, EachClickOfABentWireIsAVertex) {
  constexpr std::int32_t g = 1000000;
  ASSERT_TRUE(S.Trigger("Place", "Wire"));
  for (const TPoint& p : {At(0, 0), At(3 * g, 2 * g), At(5 * g, 0)}) Click(p);
  const auto points = [this] {
    std::vector<TPoint> out;
    if (S.Sheet().GetWireCount() != 1) return out;
    const TWire& wire = *S.Sheet().GetWire(0);
    for (std::int32_t i = 0; i < wire.GetSegmentCount(); ++i) {
      if (i == 0) out.push_back(wire.GetSegment(i)->GetStartPoint());
      out.push_back(wire.GetSegment(i)->GetEndPoint());
    }
    return out;
  };
  EXPECT_EQ(points(), (std::vector<TPoint>{At(0, 0), At(3 * g, 0), At(3 * g, 2 * g), At(5 * g, 2 * g), At(5 * g, 0)}));
  S.Key(Qt::Key_Backspace);
  EXPECT_EQ(S.Frame().ToolAnchor, At(5 * g, 2 * g));
  S.Key(Qt::Key_Escape);
  S.Key(Qt::Key_Escape);
  ASSERT_EQ(S.Frame().ToolMode, 0);
  EXPECT_EQ(points(), (std::vector<TPoint>{At(0, 0), At(3 * g, 0), At(3 * g, 2 * g), At(5 * g, 2 * g)}));
  ExpectClean();
  EXPECT_TRUE(S.Trigger("Edit", "Undo"));
  EXPECT_EQ(S.Sheet().GetObjectCount(), Start);
  EXPECT_TRUE(S.Trigger("Edit", "Redo"));
  EXPECT_EQ(points().size(), 4U);
  ExpectClean();
}

TEST_F(KeysScenario, BackspaceOnAOneSegmentBusRemovesIt) {
  ASSERT_TRUE(S.Trigger("Place", "Bus"));
  Click(At(0, 0));
  Click(At(3000000, 0));
  ASSERT_EQ(S.Sheet().GetBusCount(), 1);
  S.Key(Qt::Key_Backspace);
  EXPECT_EQ(S.Sheet().GetBusCount(), 0);
  EXPECT_EQ(S.Frame().ToolAnchor, At(0, 0));
  // The next click starts a new bus from the old start point.
  Click(At(0, 2000000));
  ASSERT_EQ(S.Sheet().GetBusCount(), 1);
  EXPECT_EQ(S.Sheet().GetBus(0)->GetSegment(0)->GetStartPoint(), At(0, 0));
  S.Key(Qt::Key_Escape);
  S.Key(Qt::Key_Escape);
  EXPECT_EQ(S.Frame().ToolMode, 0);
  ExpectClean();
  while (S.Frame().GetUndoLog().GetCanUndo() == 1 && S.Trigger("Edit", "Undo")) {
  }
  EXPECT_EQ(S.Sheet().GetObjectCount(), Start);
  ExpectClean();
}

// A wire drawn on from the end of another joins it when wires are optimized, and
// stays a wire of its own when they are not; one undo takes either back.
TEST_F(KeysScenario, WireMeetingAnotherJoinsOnlyWithOptimizationOn) {
  for (const std::uint8_t optimize : {1, 0}) {
    SCOPED_TRACE(optimize);
    ASSERT_TRUE(S.SetWireOptimization(optimize == 1));
    ASSERT_TRUE(S.Trigger("Place", "Wire"));
    Click(At(0, 0));
    Click(At(2000000, 0));
    S.Key(Qt::Key_Escape);
    ASSERT_EQ(S.Sheet().GetWireCount(), 1);
    Click(At(2000000, 0));
    Click(At(2000000, 2000000));
    S.Key(Qt::Key_Escape);
    S.Key(Qt::Key_Escape);
    EXPECT_EQ(S.Frame().ToolMode, 0);
    if (optimize == 1) {
      ASSERT_EQ(S.Sheet().GetWireCount(), 1);
      EXPECT_EQ(S.Sheet().GetWire(0)->GetSegmentCount(), 2);
    } else {
      EXPECT_EQ(S.Sheet().GetWireCount(), 2);
    }
    ExpectClean();
    EXPECT_TRUE(S.Trigger("Edit", "Undo"));
    ASSERT_EQ(S.Sheet().GetWireCount(), 1);
    EXPECT_EQ(S.Sheet().GetWire(0)->GetSegmentCount(), 1);
    EXPECT_EQ(S.Sheet().GetWire(0)->GetSegment(0)->GetEndPoint(), At(2000000, 0));
    EXPECT_TRUE(S.Trigger("Edit", "Undo"));
    EXPECT_EQ(S.Sheet().GetObjectCount(), Start);
    ExpectClean();
  }
}

}  // namespace
}  // namespace schematic::testing
