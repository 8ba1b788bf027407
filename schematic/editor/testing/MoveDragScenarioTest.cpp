// Moving, carrying with a turn, the Drag command and a grip drag, driven as a
// user drives them on the sample sheet: presses, moves and releases on the
// canvas, Space, Ctrl and the Edit menu's Undo and Redo; each step undone and
// done again, the sheet checked whole and taken back to how it was opened.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/canvas/SchFrameWidget.h"
#include "schematic/editor/testing/ModalAnswer.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/SheetExpect.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/Part.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"
#include "schematic/model/tests/SheetBuild.h"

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

// The Drag command used on a part whose grips show from a click before it: the
// pick's release must not end a grip edit, which would empty what the drag keeps
// of the picked part and its wires as they were. The drop is then undone whole,
// and a right click while the part is carried puts everything back.
TEST(MoveDragScenario, TheDragCommandOnAPartShowingItsGripsKeepsWhatItPicked) {
  struct TCase {
    const char* Name;
    bool Drop;  // dropped by a click, else let go by the right button while carried
  };
  const TCase cases[] = {{"dropped, undone and done again", true}, {"cancelled while carried", false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TScenario s("");
    TBaseToldanDataBase sheet;
    FillWiredPart(sheet);
    ASSERT_TRUE(OpenThroughFileMenu(s, sheet, "Grips.Toldan"));
    const std::string opened = WholeSheet(s.Sheet());
    const std::int32_t records = s.Frame().GetUndoLog().GetCommandCount();
    const TPoint body{43 * kM, 48 * kM + 800000};
    const TPoint drop{46 * kM, 50 * kM + 800000};
    s.Click(body);
    ASSERT_EQ(s.Frame().GripsShown, 1);
    ASSERT_TRUE(s.Trigger("Edit/Move", "Drag"));
    s.Click(body);
    ASSERT_EQ(s.Frame().DragPicked, 1);
    ASSERT_EQ(s.Frame().GetDragSet().GetWireCount(), 2);
    s.Click(body);
    s.MoveTo({45 * kM, 49 * kM + 800000});
    s.MoveTo(drop);
    // The part and its wires' ends go as far as the pointer went, pixel to pixel.
    const QPoint a = s.ToWidget(body), b = s.ToWidget(drop);
    const TPoint from = s.Frame().ClientToSheet(a.x(), a.y()), to = s.Frame().ClientToSheet(b.x(), b.y());
    const std::int32_t dx = to.X - from.X, dy = to.Y - from.Y;
    ASSERT_GT(dx, 2 * kM);
    const TPoint carried = s.Sheet().GetComponent(0)->GetLocation();
    EXPECT_EQ(carried.X, 40 * kM + dx);
    EXPECT_EQ(carried.Y, 46 * kM + dy);
    if (!c.Drop) {
      s.RightClick(drop);
      ASSERT_EQ(s.Frame().EditState, 0);
      ExpectWhole(s, opened, "the drag let go");
      EXPECT_EQ(s.Frame().GetUndoLog().GetCommandCount(), records);
      ExpectSound(s, "the drag let go");
      continue;
    }
    s.Click(drop);
    s.RightClick(drop);
    ASSERT_EQ(s.Frame().EditState, 0);
    ExpectSound(s, "dropped");
    const std::string dropped = WholeSheet(s.Sheet());
    ASSERT_NE(dropped, opened);
    // The wires' ends went with the pins.
    const auto end = [](std::int32_t x, std::int32_t y) { return std::to_string(x) + "," + std::to_string(y); };
    EXPECT_EQ(SortedWires(s.Sheet()), "30000000,48000000-" + end(37 * kM + dx, 48 * kM + dy) + " \n" +
                                          end(49 * kM + dx, 48 * kM + dy) + "-56000000,48000000 \n");
    ExpectUndoneAndRedone(s, opened, dropped);
  }
}


// The right click that ends Edit > Move > Drag, waiting for its next pick after
// a drop, or a paste hanging on the cursor, ends it and opens no menu: the user
// meant to stop. The next right click on the empty sheet opens the sheet's menu.
TEST(MoveDragScenario, TheRightClickThatEndsDragOrPasteOpensNoMenu) {
  TScenario s("");
  TBaseToldanDataBase sheet;
  FillWiredPart(sheet);
  ASSERT_TRUE(OpenThroughFileMenu(s, sheet, "Ends.Toldan"));
  const TPoint part{43 * kM, 49 * kM};
  const TPoint empty{20 * kM, 20 * kM};

  // Drag: the part picked, lifted, carried and dropped, then the right button.
  ASSERT_TRUE(s.Trigger("Edit/Move", "Drag"));
  s.Click(part);
  ASSERT_EQ(s.Frame().DragPicked, 1);
  s.Click(part);
  for (int i = 1; i <= 10; ++i) s.MoveTo({part.X + i * kM / 5, part.Y});
  s.Click({part.X + 2 * kM, part.Y});
  ASSERT_EQ(s.Frame().EditState, 7);
  EXPECT_EQ(s.RightClick(empty), 0) << "the click that ended Drag opened a menu";
  EXPECT_EQ(s.Frame().EditState, 0);
  const std::string dragged = WholeSheet(s.Sheet());

  // A paste: the part copied, one copy placed, the right button.
  s.Click({part.X + 2 * kM, part.Y});
  ASSERT_EQ(s.Frame().GetSelectionSet().GetComponentCount(), 1);
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  s.Click({part.X + 2 * kM, part.Y});
  ASSERT_TRUE(s.Trigger("Edit", "Paste"));
  s.MoveTo({part.X + 2 * kM, part.Y - 10 * kM});
  s.Click({part.X + 2 * kM, part.Y - 10 * kM});
  ASSERT_EQ(s.Sheet().GetComponentCount(), 2);
  EXPECT_EQ(s.RightClick(empty), 0) << "the click that ended the paste opened a menu";
  EXPECT_EQ(s.Frame().EditState, 0);

  // Nothing runs now: the right button opens the sheet's menu again.
  s.Click(empty);
  EXPECT_EQ(s.RightClick(empty), 1);
  const TSheetReport report = CheckSheet(s.Sheet());
  EXPECT_TRUE(report.Clean()) << report.Text();
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(WholeSheet(s.Sheet()), dragged);
  EXPECT_TRUE(s.CheckScreen("after the right clicks"));
}

// A wire drawn straight across a pin's end, the pin on the middle of its
// segment rather than at an end or bend: Edit > Move > Drag takes the wire along
// by a new bend at the pin, so the pin stays joined where the part is dropped.
// One undo gives the sheet back as it was opened, redo the dragged one; a right
// click while the part is carried puts the wire back whole.
TEST(MoveDragScenario, TheDragCommandKeepsAPinJoinedToTheMiddleOfAWire) {
  for (const bool drop : {true, false}) {
    SCOPED_TRACE(drop ? "dropped, undone and done again" : "let go by the right button while carried");
    TScenario s("");
    TBaseToldanDataBase sheet;
    FillWiredPart(sheet);
    // The left pin's wire turned into one that runs down across the pin's end at (37, 48).
    sheet.GetWire(0)->SetSegmentStart(0, {37 * kM, 44 * kM});
    sheet.GetWire(0)->SetSegmentEnd(0, {37 * kM, 52 * kM});
    ASSERT_TRUE(OpenThroughFileMenu(s, sheet, "Across.Toldan"));
    ExpectSound(s, "opened");
    const std::string opened = WholeSheet(s.Sheet());
    const TPoint body{43 * kM, 48 * kM + 800000};
    const TPoint to{46 * kM, 50 * kM + 800000};
    ASSERT_TRUE(s.Trigger("Edit/Move", "Drag"));
    s.Click(body);
    ASSERT_EQ(s.Frame().DragPicked, 1);
    EXPECT_EQ(s.Frame().GetDragSet().GetWireCount(), 2);
    s.Click(body);
    s.MoveTo({44 * kM, 49 * kM});
    s.MoveTo({45 * kM, 49 * kM + 800000});
    s.MoveTo(to);
    if (!drop) {
      s.RightClick(to);
      ASSERT_EQ(s.Frame().EditState, 0);
      ExpectWhole(s, opened, "the drag let go");
      ExpectSound(s, "the drag let go");
      continue;
    }
    s.Click(to);
    s.RightClick(to);
    ASSERT_EQ(s.Frame().EditState, 0);
    ExpectSound(s, "dropped");
    EXPECT_TRUE(s.CheckScreen("dropped"));
    const QPoint a = s.ToWidget(body), b = s.ToWidget(to);
    const TPoint p = s.Frame().ClientToSheet(a.x(), a.y()), q = s.Frame().ClientToSheet(b.x(), b.y());
    const std::int32_t dx = q.X - p.X, dy = q.Y - p.Y;
    ASSERT_GT(dx, 2 * kM);
    const TPoint placed = s.Sheet().GetComponent(0)->GetLocation();
    ASSERT_EQ(placed.X, 40 * kM + dx);
    ASSERT_EQ(placed.Y, 46 * kM + dy);
    // The left pin's end now stands at (37 + dx, 48 + dy); the wire bends there and
    // keeps both of its ends, and the right pin's wire followed its pin as before.
    const auto at = [](std::int32_t x, std::int32_t y) { return std::to_string(x) + "," + std::to_string(y); };
    const std::string pin = at(37 * kM + dx, 48 * kM + dy);
    EXPECT_EQ(SortedWires(s.Sheet()), "37000000,44000000-" + pin + " " + pin + "-37000000,52000000 \n" +
                                          at(49 * kM + dx, 48 * kM + dy) + "-56000000,48000000 \n");
    const std::string dropped = WholeSheet(s.Sheet());
    ExpectUndoneAndRedone(s, opened, dropped);
  }
}

// A part turned with Space and mirrored with X and Y while it is carried, by a
// press dragged in small steps and by the Move command: the mirror belongs to
// the carry, whose one undo step gives the part back as it was opened (place,
// turn, mirror and texts), and whose redo brings it again as it was dropped.
TEST(MoveDragScenario, ACarryWithTurnsAndMirrorsIsUndoneAndRedoneWhole) {
  struct TCase {
    const char* Name;
    bool MoveCommand;
    std::vector<int> Keys;  // given half-way through the carry
    bool Cancel = false;    // the Move command's carry let go by the right button
  };
  const TCase cases[] = {
      {"a press dragged, Space then X", false, {Qt::Key_Space, Qt::Key_X}},
      {"a press dragged, X then Space", false, {Qt::Key_X, Qt::Key_Space}},
      {"carried by Move, Space, X and Y", true, {Qt::Key_Space, Qt::Key_X, Qt::Key_Y}},
      {"carried by Move, Y only", true, {Qt::Key_Y}},
      {"carried by Move, Space and X, let go", true, {Qt::Key_Space, Qt::Key_X}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TScenario s("");
    TBaseToldanDataBase sheet;
    FillWiredPart(sheet);
    ASSERT_TRUE(OpenThroughFileMenu(s, sheet, "Mirror.Toldan"));
    const std::string opened = WholeSheet(s.Sheet());
    const std::int32_t records = s.Frame().GetUndoLog().GetCommandCount();
    const TPoint body{43 * kM, 48 * kM + 800000};
    const TPoint drop{46 * kM, 52 * kM + 800000};
    const auto keys = [&] {
      for (const int key : c.Keys) s.Key(key);
    };
    if (!c.MoveCommand) {
      s.Press(body);
      for (int i = 1; i <= 6; ++i)
        s.MoveTo({body.X + (drop.X - body.X) * i / 12, body.Y + (drop.Y - body.Y) * i / 12}, Qt::LeftButton);
      keys();
      for (int i = 7; i <= 12; ++i)
        s.MoveTo({body.X + (drop.X - body.X) * i / 12, body.Y + (drop.Y - body.Y) * i / 12}, Qt::LeftButton);
      s.Release(drop);
    } else {
      ASSERT_TRUE(s.Trigger("Edit/Move", "Move"));
      s.Click(body);
      const TPoint hung = s.ToSheet(s.Canvas().mapFromGlobal(QPoint(s.Pointer().Pos().X, s.Pointer().Pos().Y)));
      s.MoveTo(hung);
      for (int i = 1; i <= 6; ++i) s.MoveTo({hung.X + (drop.X - body.X) * i / 12, hung.Y + (drop.Y - body.Y) * i / 12});
      keys();
      for (int i = 7; i <= 12; ++i)
        s.MoveTo({hung.X + (drop.X - body.X) * i / 12, hung.Y + (drop.Y - body.Y) * i / 12});
      if (c.Cancel) {
        s.RightClick(drop);
        ASSERT_EQ(s.Frame().EditState, 0);
        ExpectWhole(s, opened, "let go");
        EXPECT_EQ(s.Frame().GetUndoLog().GetCommandCount(), records);
        ExpectSound(s, "let go");
        continue;
      }
      s.Click({hung.X + drop.X - body.X, hung.Y + drop.Y - body.Y});
      s.RightClick(drop);
    }
    ASSERT_EQ(s.Frame().EditState, 0);
    ExpectSound(s, "dropped");
    const std::string dropped = WholeSheet(s.Sheet());
    ASSERT_NE(dropped, opened);
    const TCommandManger& log = s.Frame().GetUndoLog();
    ASSERT_GT(log.GetCommandCount(), records);
    // One step: every record the carry wrote in one group.
    EXPECT_EQ(log.GetCommand(records)->Group, log.GetCommandCount() - records);
    ASSERT_TRUE(s.Trigger("Edit", "Undo"));
    ExpectWhole(s, opened, "undone");
    ExpectSound(s, "undone");
    EXPECT_EQ(log.GetCanUndo(), 0);
    ASSERT_TRUE(s.Trigger("Edit", "Redo"));
    ExpectWhole(s, dropped, "done again");
    ExpectSound(s, "done again");
  }
}

// Long chains of mixed commands as a user gives them (a part dragged, carried by
// Move with a Space turn, taken by the Drag command with its wires; a power port
// and a wire placed; a delete), each a step of its own: Undo walks back through
// every sheet the chain passed, whole, Redo forward again, and half-way back and
// forth once more.
TEST(MoveDragScenario, LongUndoAndRedoChainsGiveEverySheetBack) {
  TScenario s("");
  TBaseToldanDataBase sheet;
  FillWiredPart(sheet);
  ASSERT_TRUE(OpenThroughFileMenu(s, sheet, "Chain.Toldan"));
  constexpr std::int32_t u = 1000000;
  auto at = [](TPoint p, double dx, double dy) {
    return TPoint{p.X + static_cast<std::int32_t>(dx * u), p.Y + static_cast<std::int32_t>(dy * u)};
  };
  // A point inside R1's body off the line of its pins, wherever it stands and
  // however it is turned.
  auto body = [&s] {
    const TRectangle& r = *s.Sheet().GetComponent(0)->GetCurrentPart()->GetRectangle(0);
    const TPoint a = r.GetLocation(), b = r.GetCorner();
    const bool level = std::abs(b.X - a.X) > std::abs(b.Y - a.Y);
    return TPoint{(a.X + b.X) / 2 + (level ? 0 : 800000), (a.Y + b.Y) / 2 + (level ? 800000 : 0)};
  };
  auto drag = [&](double dx, double dy) {
    const TPoint from = body();
    s.Drag(from, at(from, dx, dy), Qt::LeftButton, 12);
  };
  auto carryTurned = [&](double dx, double dy) {
    ASSERT_TRUE(s.Trigger("Edit/Move", "Move"));
    s.Click(body());
    const TPoint hung = s.ToSheet(s.Canvas().mapFromGlobal(QPoint(s.Pointer().Pos().X, s.Pointer().Pos().Y)));
    s.MoveTo(hung);
    s.MoveTo(at(hung, dx / 2, 0));
    s.Key(Qt::Key_Space);
    s.MoveTo(at(hung, dx, dy));
    s.Click(at(hung, dx, dy));
    s.RightClick(at(hung, dx, dy));
  };
  // Pressed, dragged in small steps, turned and mirrored on the way.
  auto dragMirrored = [&](double dx, double dy) {
    const TPoint from = body();
    s.Press(from);
    for (int i = 1; i <= 4; ++i) s.MoveTo(at(from, dx * i / 8, dy * i / 8), Qt::LeftButton);
    s.Key(Qt::Key_Space);
    s.Key(Qt::Key_X);
    for (int i = 5; i <= 8; ++i) s.MoveTo(at(from, dx * i / 8, dy * i / 8), Qt::LeftButton);
    s.Release(at(from, dx, dy));
  };
  auto dragCommand = [&](double dx, double dy) {
    ASSERT_TRUE(s.Trigger("Edit/Move", "Drag"));
    const TPoint from = body();
    s.Click(from);
    s.Click(from);
    s.MoveTo(at(from, dx / 2, dy / 2));
    s.MoveTo(at(from, dx, dy));
    s.Click(at(from, dx, dy));
    s.RightClick(at(from, dx, dy));
  };
  auto powerPort = [&](TPoint p) {
    ASSERT_TRUE(s.Trigger("Place", "Power Port"));
    s.MoveTo(p);
    s.Click(p);
    s.RightClick(p);
  };
  auto wire = [&](TPoint a, TPoint b) {
    ASSERT_TRUE(s.Trigger("Place", "Wire"));
    s.MoveTo(a);
    s.Click(a);
    s.MoveTo(b);
    s.Click(b);
    s.RightClick(b);
    s.RightClick(b);
  };
  auto deleteAt = [&](TPoint p) {
    s.Click(p);
    ASSERT_TRUE(s.Trigger("Edit", "Clear"));
  };
  const std::vector<std::pair<const char*, std::function<void()>>> chain = {
      {"drag", [&] { drag(3, 2); }},
      {"carry with a turn", [&] { carryTurned(4, -3); }},
      {"Drag command", [&] { dragCommand(2, 2); }},
      {"power port", [&] { powerPort({70 * u, 40 * u}); }},
      {"wire", [&] { wire({64 * u, 30 * u}, {72 * u, 30 * u}); }},
      {"delete the power port", [&] { deleteAt({70 * u, 40 * u}); }},
      {"drag", [&] { drag(-5, 1); }},
      {"carry with a turn", [&] { carryTurned(-3, 4); }},
      {"Drag command", [&] { dragCommand(-2, -3); }},
      {"power port", [&] { powerPort({76 * u, 44 * u}); }},
      {"carry with a turn", [&] { carryTurned(6, 6); }},
      {"wire", [&] { wire({64 * u, 24 * u}, {72 * u, 24 * u}); }},
      {"drag", [&] { drag(2, 3); }},
      {"Drag command", [&] { dragCommand(3, 1); }},
      {"drag", [&] { drag(4, 3); }},
      {"delete the wire", [&] { deleteAt({68 * u, 24 * u}); }},
      {"drag with a turn and a mirror", [&] { dragMirrored(4, 3); }},
  };
  // No step asks anything: a dialog or a chooser that comes up is a fault.
  // (R1's body is pressed off the wires, so that a press picks it alone.)
  TModalAnswer unexpected([](QDialog& dialog) {
    ADD_FAILURE() << "a dialog came up: " << dialog.windowTitle().toStdString() << " " << dialog.metaObject()->className() << " " << dialog.objectName().toStdString();
    dialog.reject();
  });
  std::vector<std::string> sheets{WholeSheet(s.Sheet())};
  for (const auto& [name, step] : chain) {
    SCOPED_TRACE(name);
    step();
    ASSERT_EQ(s.Frame().EditState, 0);
    ASSERT_EQ(s.Frame().ToolMode, 0);
    sheets.push_back(WholeSheet(s.Sheet()));
    ASSERT_NE(sheets.back(), sheets[sheets.size() - 2]) << "the step changed nothing";
    ExpectSound(s, name);
  }
  const std::size_t n = sheets.size() - 1;
  auto undoTo = [&](std::size_t to, std::size_t from) {
    for (std::size_t k = from; k > to; --k) {
      ASSERT_TRUE(s.Trigger("Edit", "Undo")) << k;
      ExpectWhole(s, sheets[k - 1], ("undone to step " + std::to_string(k - 1)).c_str());
    }
  };
  auto redoTo = [&](std::size_t to, std::size_t from) {
    for (std::size_t k = from; k < to; ++k) {
      ASSERT_TRUE(s.Trigger("Edit", "Redo")) << k;
      ExpectWhole(s, sheets[k + 1], ("done again to step " + std::to_string(k + 1)).c_str());
    }
  };
  undoTo(0, n);
  redoTo(n, 0);
  undoTo(n / 2, n);
  redoTo(n, n / 2);
  undoTo(0, n);
  ExpectSound(s, "all undone");
}

// Edit > Move > Drag dropped while an undone move waits to be done again: the
// drag drops that move from the history and is one undo step of its own, which
// takes back R1 and its wires together and leaves the power port placed before.
TEST(MoveDragScenario, TheDragCommandAfterAnUndoneMoveIsOneUndoStep) {
  TScenario s("");
  TBaseToldanDataBase sheet;
  FillWiredPart(sheet);
  ASSERT_TRUE(OpenThroughFileMenu(s, sheet, "DragAfterUndo.Toldan"));
  ASSERT_TRUE(s.Trigger("Place", "Power Port"));
  s.MoveTo({70 * kM, 40 * kM});
  s.Click({70 * kM, 40 * kM});
  s.RightClick({70 * kM, 40 * kM});
  ASSERT_EQ(s.Sheet().GetPowerPortCount(), 1);
  const std::string placed = WholeSheet(s.Sheet());
  // Inside R1's body, off the line of its pins.
  const TRectangle& r = *s.Sheet().GetComponent(0)->GetCurrentPart()->GetRectangle(0);
  const TPoint body{(r.GetLocation().X + r.GetCorner().X) / 2, (r.GetLocation().Y + r.GetCorner().Y) / 2 + 800000};
  s.Drag(body, {body.X + 3 * kM, body.Y + 2 * kM}, Qt::LeftButton, 12);
  ASSERT_NE(WholeSheet(s.Sheet()), placed);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  ExpectWhole(s, placed, "the move undone");
  ASSERT_EQ(s.Frame().GetUndoLog().GetCanRedo(), 1);

  ASSERT_TRUE(s.Trigger("Edit/Move", "Drag"));
  s.Click(body);
  s.Click(body);
  const TPoint drop{body.X + 2 * kM, body.Y + 2 * kM};
  s.MoveTo({body.X + kM, body.Y + kM});
  s.MoveTo(drop);
  s.Click(drop);
  s.RightClick(drop);
  ASSERT_EQ(s.Frame().EditState, 0);
  ASSERT_NE(s.Sheet().GetComponent(0)->GetLocation(), (TPoint{40 * kM, 46 * kM}));
  ExpectSound(s, "dragged");
  ExpectUndoneAndRedone(s, placed, WholeSheet(s.Sheet()));
}

// Where the power port stands on R1's body (FillWiredPart's part): a press there
// picks both.
constexpr TPoint kOnBody{43 * kM, 48 * kM + 800000};

// The scenario's options for the double-click wait: the screen compared only when
// a step asks, so that the steps take a few milliseconds of the wait's 300.
TScenarioOptions ScreenOnRequest() {
  TScenarioOptions options;
  options.CheckScreen = false;
  return options;
}

// R1 with a wire on each pin and a power port on its body, opened through File >
// Open under `name`.
bool OpenPartWithPortOnBody(TScenario& s, const char* name) {
  TBaseToldanDataBase sheet;
  FillWiredPart(sheet);
  const TPowerPort power = schtest::MakePowerPort(kOnBody);
  sheet.AddPowerPort(&power);
  return OpenThroughFileMenu(s, sheet, name);
}

// With R1 and the port on its body hanging on the cursor, the hand goes on from
// where the pointer hangs, drops them with a click and ends the Move with a right
// click. Both land moved by the pointer's way, no dialog came up, the sheet is
// sound with every connection of the opened sheet kept, the canvas shows what a
// fresh redraw shows, and one undo step gives the opened sheet back (`opened`,
// whose connections are `joined`).
void DropCarriedPartAndPort(TScenario& s, const TModalAnswer& unexpected, const std::string& opened,
                            const std::set<std::string>& joined) {
  const QPoint hung = s.Canvas().mapFromGlobal(QPoint(s.Pointer().Pos().X, s.Pointer().Pos().Y));
  const QPoint way = s.ToWidget({46 * kM, 52 * kM}) - s.ToWidget({43 * kM, 49 * kM});
  s.MoveTo(s.ToSheet(hung));
  s.MoveTo(s.ToSheet(hung + way / 2));
  s.MoveTo(s.ToSheet(hung + way));
  s.Click(s.ToSheet(hung + way));
  s.RightClick(s.ToSheet(hung + way));
  ASSERT_EQ(s.Frame().EditState, 0);
  EXPECT_TRUE(unexpected.Titles.isEmpty());
  const TPoint a = s.Frame().ClientToSheet(hung.x(), hung.y());
  const TPoint b = s.Frame().ClientToSheet(hung.x() + way.x(), hung.y() + way.y());
  const TPoint step{b.X - a.X, b.Y - a.Y};
  ASSERT_GT(step.X, 2 * kM);
  EXPECT_EQ(s.Sheet().GetComponent(0)->GetLocation(), (TPoint{40 * kM + step.X, 46 * kM + step.Y}));
  EXPECT_EQ(s.Sheet().GetPowerPort(0)->GetLocation(), (TPoint{kOnBody.X + step.X, kOnBody.Y + step.Y}));
  ExpectSound(s, "dropped");
  const TSheetReport kept = KeptConnections(joined, SheetConnections(s.Sheet()));
  EXPECT_TRUE(kept.Clean()) << kept.Text();
  EXPECT_TRUE(s.CheckScreen("dropped"));
  ExpectUndoneAndRedone(s, opened, WholeSheet(s.Sheet()));
  EXPECT_TRUE(s.CheckScreen("undone and done again"));
}

// The answer to a dialog that must not come up: the test fails and the dialog goes.
TModalAnswer::TDialogAction NoDialog() {
  return [](QDialog& dialog) {
    ADD_FAILURE() << "a dialog came up: " << dialog.metaObject()->className();
    dialog.reject();
  };
}

// A press on the sheet port leaves the double-click wait running; Edit > Move
// started within it, from the menu bar or from the Edit menu's keys, takes R1
// and the power port standing on its body by one press and carries both for as
// long as the hand takes: the earlier press's wait ends at the Move's press, so
// that it neither ends the carry nor asks which of the two was meant.
TEST(MoveDragScenario, TheDoubleClickWaitOfAnEarlierPressEndsAtTheMoveCommandsPress) {
  struct TCase {
    const char* Name;
    std::vector<int> Keys;  // none: the menu bar's item
  };
  const TCase cases[] = {
      {"Edit > Move > Move", {}},
      {"the keys E, M and Enter", {Qt::Key_E, Qt::Key_M, Qt::Key_Return}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TScenario s("", ScreenOnRequest());
    ASSERT_TRUE(OpenPartWithPortOnBody(s, "Wait.Toldan"));
    const std::string opened = WholeSheet(s.Sheet());
    const std::set<std::string> joined = SheetConnections(s.Sheet());
    TModalAnswer unexpected(NoDialog());
    s.Click({61 * kM, 52 * kM});
    ASSERT_EQ(s.Frame().GetSelectionSet().GetPortCount(), 1);
    if (c.Keys.empty()) {
      ASSERT_TRUE(s.Trigger("Edit/Move", "Move"));
    } else {
      for (const int key : c.Keys) s.Key(key);
    }
    ASSERT_EQ(s.Frame().EditState, 3);
    const QTimer& wait = *s.Frame().GetDbClickTimer();
    ASSERT_TRUE(wait.isActive()) << "the Move came after the wait of the first press";
    s.Click(kOnBody);
    ASSERT_EQ(s.Frame().GetSelectionSet().GetSelectionCount(), 2);
    // The hand rests with both on the cursor past the end of the first press's wait.
    QTest::qWait(wait.interval() + 100);
    ASSERT_EQ(s.Frame().EditState, 3);
    DropCarriedPartAndPort(s, unexpected, opened, joined);
  }
}

// A click where the power port stands on R1's body picks both and leaves the
// double-click wait running, to ask which of the two was meant when it runs out.
// A Move begun within the wait (from the menu bar, by the Edit menu's keys, or
// Move Selected, which carries at once) is the user's command from then on: the
// wait running out before the Move's press neither ends the Move nor asks. The
// hand then carries R1 with the port on its body to where it lets go.
TEST(MoveDragScenario, AMoveBegunWithinTheDoubleClickWaitOutlivesIt) {
  struct TCase {
    const char* Name;
    const char* Item;  // the Edit > Move item; none: the keys
    std::vector<int> Keys;
    bool PickPress;  // the Move takes what a press picks; else it carries the selection at once
  };
  const TCase cases[] = {
      {"Edit > Move > Move", "Move", {}, true},
      {"the keys E, M and Enter", nullptr, {Qt::Key_E, Qt::Key_M, Qt::Key_Return}, true},
      {"Edit > Move > Move Selected", "Move Selected", {}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TScenario s("", ScreenOnRequest());
    ASSERT_TRUE(OpenPartWithPortOnBody(s, "Outlive.Toldan"));
    const std::string opened = WholeSheet(s.Sheet());
    const std::set<std::string> joined = SheetConnections(s.Sheet());
    TModalAnswer unexpected(NoDialog());
    s.Click(kOnBody);
    ASSERT_EQ(s.Frame().GetSelectionSet().GetSelectionCount(), 2);
    if (c.Item != nullptr) {
      ASSERT_TRUE(s.Trigger("Edit/Move", c.Item));
    } else {
      for (const int key : c.Keys) s.Key(key);
    }
    ASSERT_EQ(s.Frame().EditState, 3);
    const QTimer& wait = *s.Frame().GetDbClickTimer();
    ASSERT_TRUE(wait.isActive()) << "the Move came after the wait of the click";
    QTest::qWait(wait.interval() + 100);
    EXPECT_TRUE(unexpected.Titles.isEmpty());
    ASSERT_EQ(s.Frame().EditState, 3) << "the wait ended the Move";
    ASSERT_EQ(s.Frame().GetSelectionSet().GetSelectionCount(), 2);
    if (c.PickPress) s.Click(kOnBody);
    DropCarriedPartAndPort(s, unexpected, opened, joined);
  }
}

}  // namespace
}  // namespace schematic::testing
