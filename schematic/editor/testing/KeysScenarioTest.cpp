// The keys of a running tool through the user's path: the real main window
// offscreen, the wire and bus tools started from the Place menu, Space,
// Shift+Space, Backspace, Tab and Esc pressed on the window, the sheet checked by
// code of its own and undone back to how it was opened.
#include <gtest/gtest.h>

#include <utility>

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
  std::pair<int, int> Corner() const { return {S.Frame().CornerMode, S.Frame().LegOrder}; }
  void ExpectClean() {
    const TSheetReport report = CheckSheet(S.Sheet());
    EXPECT_TRUE(report.Clean()) << report.Text();
  }

  TScenario S;
  TPoint Base{0, 0};
  std::int32_t Start = 0;
};

TEST_F(KeysScenario, SpaceAndShiftSpaceWalkTheCornerModes) {
  S.Key(Qt::Key_Tab);  // no tool: nothing
  EXPECT_EQ(S.Frame().ToolMode, 0);
  ASSERT_TRUE(S.Trigger("Place", "Wire"));
  S.Frame().CornerMode = 1;
  S.Frame().LegOrder = 0;
  using P = std::pair<int, int>;
  for (const P expected : {P{1, 1}, P{2, 0}, P{2, 1}}) {
    S.Key(Qt::Key_Space);
    EXPECT_EQ(Corner(), expected);
  }
  S.Key(Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(Corner(), (P{3, 1}));
  S.Key(Qt::Key_Space);
  EXPECT_EQ(Corner(), (P{1, 0}));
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

TEST_F(KeysScenario, BackspaceOnAOneSegmentBusRemovesIt) {
  ASSERT_TRUE(S.Trigger("Place", "Bus"));
  S.Frame().CornerMode = 1;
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
    S.Frame().GetWorkspace()->GetSettings()->SetOptimizeWires(optimize);
    ASSERT_TRUE(S.Trigger("Place", "Wire"));
    S.Frame().CornerMode = 1;
    S.Frame().LegOrder = 0;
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
