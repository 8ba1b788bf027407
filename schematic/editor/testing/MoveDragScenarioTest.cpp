// Moving, carrying with a turn, the Drag command and a grip drag, driven as a
// user drives them on the sample sheet: presses, moves and releases on the
// canvas, Space, Ctrl and the Edit menu's Undo and Redo; each step undone and
// done again, the sheet checked whole and taken back to how it was opened.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/SheetExpect.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic::testing {
namespace {

constexpr std::int32_t kM = 1000000;

// Every wire's points, written out by code of its own.
std::string Wires(const TToldanDataBase& sheet) {
  std::string out;
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) {
    const TWire& wire = *sheet.GetWire(i);
    for (std::int32_t k = 0; k < wire.GetSegmentCount(); ++k) {
      const TBaseSeg& s = *wire.GetSegment(k);
      out += std::to_string(s.GetStartPoint().X) + "," + std::to_string(s.GetStartPoint().Y) + "-" +
             std::to_string(s.GetEndPoint().X) + "," + std::to_string(s.GetEndPoint().Y) + " ";
    }
    out += "\n";
  }
  return out;
}

// The undo step just written taken back and done again through the Edit menu:
// back to `before`, then to what the action left.
void UndoAndRedo(TScenario& s, const std::string& before) {
  const std::string after = Wires(s.Sheet());
  ASSERT_NE(after, before);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(Wires(s.Sheet()), before);
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(Wires(s.Sheet()), after);
  const TSheetReport report = CheckSheet(s.Sheet());
  EXPECT_TRUE(report.Clean()) << report.Text();
}

TEST(MoveDragScenario, MoveCarryDragAndGripEachUndoneAndRedone) {
  TScenario s("");
  TBaseToldanDataBase sample;
  FillSampleSheet(sample);
  ASSERT_TRUE(OpenThroughFileMenu(s, sample, "Moves.Toldan"));
  ASSERT_EQ(s.Sheet().GetWireCount(), 9);
  const std::string opened = Wires(s.Sheet());
  const TCommandManger& log = s.Frame().GetUndoLog();

  // A rung pressed, dragged to the right and released: one step.
  std::string before = Wires(s.Sheet());
  s.Click({89 * kM, 38 * kM});
  s.Drag({89 * kM, 38 * kM}, {91 * kM, 38 * kM});
  EXPECT_EQ(s.Frame().EditState, 0);
  EXPECT_GT(log.GetCommandCount(), 0);
  UndoAndRedo(s, before);

  // Two rungs carried by a press on one of them, turned once with Space while
  // they hang on the cursor, dropped by the next click.
  before = Wires(s.Sheet());
  std::int32_t records = log.GetCommandCount();
  s.Click({41 * kM, 38 * kM});
  s.Click({57 * kM, 38 * kM}, Qt::ShiftModifier);
  ASSERT_EQ(s.Frame().GetSelectionSet().GetWireCount(), 2);
  s.Drag({41 * kM, 40 * kM}, {45 * kM, 42 * kM});
  ASSERT_EQ(s.Frame().EditState, 3);
  s.Key(Qt::Key_Space);
  EXPECT_EQ(s.Frame().PendingRotations, 1);
  s.Click({45 * kM, 42 * kM});
  // Two wire moves and two turns, one group of twice the selection.
  ASSERT_EQ(log.GetCommandCount() - records, 4);
  for (std::int32_t i = records; i < log.GetCommandCount(); ++i) EXPECT_EQ(log.GetCommand(i)->Group, 4);
  EXPECT_EQ(log.GetCommand(records)->Code, 85);
  EXPECT_EQ(log.GetCommand(records + 3)->Code, 113);
  s.RightClick({10 * kM, 10 * kM});
  UndoAndRedo(s, before);

  // Ctrl starts Drag; the rung is picked, carried and dropped by three clicks.
  before = Wires(s.Sheet());
  records = log.GetCommandCount();
  s.Click({10 * kM, 10 * kM}, Qt::ControlModifier);
  ASSERT_EQ(s.Frame().EditState, 7);
  s.Click({73 * kM, 38 * kM});
  ASSERT_EQ(s.Frame().DragPicked, 1);
  s.Click({73 * kM, 38 * kM});
  s.MoveTo({74 * kM, 38 * kM});
  s.MoveTo({75 * kM, 38 * kM});
  s.Click({75 * kM, 38 * kM});
  EXPECT_EQ(s.Frame().GetDragSet().GetObjectCount(), 0);
  ASSERT_EQ(log.GetCommandCount() - records, 1);
  EXPECT_EQ(log.GetCommand(records)->Code, 58);
  s.RightClick({10 * kM, 10 * kM});
  EXPECT_EQ(s.Frame().EditState, 0);
  UndoAndRedo(s, before);

  // The free left end of the second rail dragged down by its grip.
  before = Wires(s.Sheet());
  records = log.GetCommandCount();
  s.Click({22 * kM, 32 * kM});
  ASSERT_EQ(s.Frame().GripsShown, 1);
  s.Drag({20 * kM, 32 * kM}, {20 * kM, 27 * kM});
  ASSERT_EQ(log.GetCommandCount() - records, 1);
  EXPECT_EQ(log.GetCommand(records)->Code, 58);
  UndoAndRedo(s, before);

  // Everything taken back: the sheet as it was opened.
  for (int i = 0; i < 64 && log.GetCanUndo() == 1; ++i) ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(Wires(s.Sheet()), opened);
  const TSheetReport report = CheckSheet(s.Sheet());
  EXPECT_TRUE(report.Clean()) << report.Text();
}

// A part with a wire on each pin moved by the mouse as a hand moves it, in many
// small steps: it goes with the pointer and lands where the pointer leaves it,
// whatever the steps' size; one undo step takes it back, redo brings it again.
TEST(MoveDragScenario, AWiredPartGoesWithThePointerAtAnySpeed) {
  struct TCase {
    const char* Name;
    bool MoveCommand;  // Edit > Move > Move, the part picked by a click and carried
    int Steps;
  };
  const TCase cases[] = {
      {"a press on the part dragged in 8 steps", false, 8},
      {"a press on the part dragged in 40 steps", false, 40},
      {"carried by Move in 30 moves", true, 30},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TScenario s("");
    TBaseToldanDataBase sheet;
    FillWiredPart(sheet);
    ASSERT_TRUE(OpenThroughFileMenu(s, sheet, "Wired.Toldan"));
    ASSERT_EQ(s.Sheet().GetComponentCount(), 1);
    const std::string before = WholeSheet(s.Sheet());
    const TPoint press{43 * 1000000, 49 * 1000000};
    const TPoint drop{46 * 1000000, 52 * 1000000};
    // The pointer's way, from `start` on: the part lands by the sheet points the
    // frame reads under its two ends.
    QPoint start = s.ToWidget(press);
    const QPoint way = s.ToWidget(drop) - s.ToWidget(press);
    if (!c.MoveCommand) {
      s.Drag(press, drop, Qt::LeftButton, c.Steps);
    } else {
      ASSERT_TRUE(s.Trigger("Edit/Move", "Move"));
      s.Click(press);
      // The pointer hangs on the part's corner now; the hand moves on from there
      // (the first move after the click only takes the pointer's place).
      start = s.Canvas().mapFromGlobal(QPoint(s.Pointer().Pos().X, s.Pointer().Pos().Y));
      s.MoveTo(s.ToSheet(start));
      for (int i = 1; i <= c.Steps; ++i) s.MoveTo(s.ToSheet(start + way * i / c.Steps));
      s.Click(s.ToSheet(start + way));
      s.RightClick(s.ToSheet(start + way));
    }
    ASSERT_EQ(s.Frame().EditState, 0);
    const TPoint a = s.Frame().ClientToSheet(start.x(), start.y());
    const TPoint b = s.Frame().ClientToSheet(start.x() + way.x(), start.y() + way.y());
    const TPoint moved = s.Sheet().GetComponent(0)->GetLocation();
    const TPoint expected{40 * 1000000 + b.X - a.X, 46 * 1000000 + b.Y - a.Y};
    EXPECT_EQ(moved.X, expected.X);
    EXPECT_EQ(moved.Y, expected.Y);
    EXPECT_GT(b.X - a.X, 2 * 1000000);
    const TSheetReport report = CheckSheet(s.Sheet());
    EXPECT_TRUE(report.Clean()) << report.Text();
    const std::string after = WholeSheet(s.Sheet());
    ASSERT_TRUE(s.Trigger("Edit", "Undo"));
    EXPECT_EQ(WholeSheet(s.Sheet()), before);
    ASSERT_TRUE(s.Trigger("Edit", "Redo"));
    EXPECT_EQ(WholeSheet(s.Sheet()), after);
  }
}

}  // namespace
}  // namespace schematic::testing
