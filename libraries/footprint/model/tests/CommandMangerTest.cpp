/*
 * Checks the command log behind undo and redo by driving it with small board objects and reading
 * back its counters and stored commands. Recording appends a command, stepping back or forward
 * moves the current position, and recording after an undo drops the commands that could still have
 * been redone. The log moves one command at a time, so the Undo and Redo helpers here read the
 * group size from the next command and step that many times. The last test looks at the stored
 * commands themselves: their codes, and which payload each kind of change carries.
 */
#include "libraries/footprint/model/CommandManger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/model/footprints/Footprint.h"

namespace fotrel {
namespace {

// The three positions and two flags compared as one value, so a failing step shows the whole
// state. With three commands recorded and the last one undone it reads {3,2,3,1,1}: count 3,
// current 2, redo position 3, both directions possible. An empty log has redo position 0, not 1.
struct Positions {
  std::int32_t count, current, redo;
  std::uint8_t canUndo, canRedo;
  bool operator==(const Positions&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Positions& p) {
  // The flags are eight-bit integers, which a stream would print as characters, hence the casts to
  // int.
  return out << "{" << p.count << "," << p.current << "," << p.redo << "," << int(p.canUndo) << ","
             << int(p.canRedo) << "}";
}
Positions PositionsOf(const TCommandManger& log) {
  return {log.GetCommandCount(), log.GetCurrent(), log.GetRedoPosition(), log.GetCanUndo(), log.GetCanRedo()};
}

// The frame's replay of a whole group, without applying the commands.
void Undo(TCommandManger& log) {
  if (log.GetCanUndo() != 1) return;
  // The size is read before the loop because each step back changes which command GetUndoCommand
  // returns.
  const std::int32_t group = log.GetUndoCommand()->Group;
  for (std::int32_t i = 0; i < group; ++i) log.StepBack();
}
void Redo(TCommandManger& log) {
  if (log.GetCanRedo() != 1) return;
  // Undo takes the size from the last command of a group and Redo from the first, so all commands
  // of a group must carry the same number.
  const std::int32_t group = log.GetRedoCommand()->Group;
  for (std::int32_t i = 0; i < group; ++i) log.StepForward();
}

board::TPCBLine LineOfId(std::int32_t id) {
  board::TPCBLine line;
  line.SetId(id);
  return line;
}

TEST(CommandManger, PositionsThroughRecordUndoRedoAndClear) {
  TCommandManger log;
  const board::TPCBLine lines[] = {LineOfId(1), LineOfId(2), LineOfId(3), LineOfId(4)};
  struct Step {
    const char* what;
    // A plain function pointer, so the lambdas used here must not capture anything; the log and
    // the line come in as arguments.
    void (*act)(TCommandManger&, const board::TPCBLine*);
    Positions after;
  };
  const auto record = [](TCommandManger& l, const board::TPCBLine* line) { l.RecordLineAdded(line, 1); };
  const auto undo = [](TCommandManger& l, const board::TPCBLine*) { Undo(l); };
  const auto redo = [](TCommandManger& l, const board::TPCBLine*) { Redo(l); };
  const auto clear = [](TCommandManger& l, const board::TPCBLine*) { l.Clear(); };
  const Step steps[] = {
      {"empty", [](TCommandManger&, const board::TPCBLine*) {}, {0, 0, 0, 0, 0}},
      {"record 1", record, {1, 1, 2, 1, 0}},
      {"undo the only one", undo, {1, 0, 1, 0, 1}},
      {"undo with nothing to undo", undo, {1, 0, 1, 0, 1}},
      {"redo it", redo, {1, 1, 2, 1, 0}},
      {"redo with nothing to redo", redo, {1, 1, 2, 1, 0}},
      {"record 2", record, {2, 2, 3, 1, 0}},
      {"record 3", record, {3, 3, 4, 1, 0}},
      {"undo 3", undo, {3, 2, 3, 1, 1}},
      {"record 4 drops the redo tail", record, {3, 3, 4, 1, 0}},
      {"undo 4", undo, {3, 2, 3, 1, 1}},
      {"undo 2", undo, {3, 1, 2, 1, 1}},
      {"redo 2", redo, {3, 2, 3, 1, 1}},
      {"clear", clear, {0, 0, 0, 0, 0}},
  };
  std::size_t next = 0;
  for (const Step& step : steps) {
    // The index wraps because next reaches 4 after the fourth record, and the later steps still
    // form an address from it although they ignore the line.
    step.act(log, &lines[next % 4]);
    // The unary plus turns the lambda into the pointer type held by Step, so that the two can be
    // compared. Just the record steps use up a line.
    if (step.act == +record) ++next;
    EXPECT_EQ(PositionsOf(log), step.after) << step.what;
  }
  // After "record 4" the undone line 3 was freed and line 4 took its place.
  log.RecordLineAdded(&lines[0], 1);
  log.RecordLineAdded(&lines[1], 1);
  Undo(log);
  log.RecordLineAdded(&lines[3], 1);
  ASSERT_EQ(log.GetCommandCount(), 2);
  EXPECT_EQ(log.GetCommand(1)->Line->GetId(), 4);
  EXPECT_EQ(log.GetUndoCommand(), log.GetCommand(1));
  EXPECT_EQ(log.GetRedoCommand(), nullptr);
}

TEST(CommandManger, AGroupIsUndoneAndRedoneAsOne) {
  TCommandManger log;
  const board::TPCBLine placed = LineOfId(1);
  log.RecordLineAdded(&placed, 1);
  board::TPCBText text;
  text.SetId(5);
  // The group size stands between the two offsets: 100 in X, two commands in the group, -50 in Y.
  log.RecordLineMoved(&placed, 100, 2, -50);
  log.RecordTextMoved(&text, 100, 2, -50);
  // Undoes both moves, taking the current position from 3 to 1; the next call undoes the single
  // added line and reaches 0.
  Undo(log);
  EXPECT_EQ(PositionsOf(log), (Positions{3, 1, 2, 1, 1}));
  Undo(log);
  EXPECT_EQ(PositionsOf(log), (Positions{3, 0, 1, 0, 1}));
  Redo(log);
  Redo(log);
  EXPECT_EQ(PositionsOf(log), (Positions{3, 3, 4, 1, 0}));
}

TEST(CommandManger, CodesAndPayloads) {
  board::TFootprint footprint;
  board::TPad* pad = footprint.AddNewPad();
  pad->SetDesignator("A1");
  pad->SetLocation({300, 400});
  board::TPCBArc arc;
  arc.SetId(3);
  board::TPCBRectangle rectangle;
  rectangle.SetId(4);
  board::TPCBPolygon polygon;
  polygon.SetId(6);
  board::TPCBCircle circle;
  circle.SetId(10);

  TCommandManger log;
  log.RecordPadAdded(pad, 1);
  log.RecordPadModified(pad, 1);
  log.RecordArcDeleted(&arc, 1);
  log.RecordRectangleModified(&rectangle, 1);
  log.RecordPolygonMoved(&polygon, 7, 1, 8);
  // Angles are stored as whole ten-thousandths of a degree, so 45.00004 becomes 450000 and the
  // fraction is lost. The centre's X and Y surround the group size and the angle.
  log.RecordCircleRotated(&circle, 11, 1, 45.00004, 12);
  log.RecordPadRotated(pad, 0, 1, -90.0, 0);
  log.RecordLineAdded(nullptr, 1);  // nil records nothing
  log.RecordPadDeleted(nullptr, 1);

  const std::vector<std::int32_t> codes{9, 29, 12, 24, 36, 50, 49};
  // Nine calls leave seven commands, since the two with a null object add none. Stopping here on a
  // wrong count keeps the lookups below within the log.
  ASSERT_EQ(log.GetCommandCount(), static_cast<std::int32_t>(codes.size()));
  for (std::size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(log.GetCommand(static_cast<std::int32_t>(i))->Code, codes[i]) << i;
    // Splitting a code into type and kind and joining them again must give the same code.
    EXPECT_EQ(CommandCode(CommandTypeOf(codes[i]), TCommandKind(CommandKindOf(codes[i]))), codes[i]);
  }

  // An added pad shares the table and the pad stack; a modified one only carries
  // the stored fields.
  const board::TPad& added = *log.GetCommand(0)->Pad;
  EXPECT_EQ(added.GetId(), pad->GetId());
  EXPECT_EQ(added.GetDesignator(), "A1");
  EXPECT_EQ(added.GetPadStackTable(), pad->GetPadStackTable());
  EXPECT_EQ(added.GetPadModule(), pad->GetPadModule());
  // The log holds a pad object of its own, even though its table and pad stack are the ones of the
  // recorded pad.
  EXPECT_NE(&added, pad);
  const board::TPad& modified = *log.GetCommand(1)->Pad;
  EXPECT_EQ(modified.GetPadStackTable(), nullptr);
  EXPECT_EQ(modified.GetStoredPadStackId(), pad->GetStoredPadStackId());
  EXPECT_EQ(modified.GetLocation(), (TPoint{300, 400}));

  EXPECT_EQ(log.GetCommand(2)->Arc->GetId(), 3);
  EXPECT_EQ(log.GetCommand(3)->Rectangle->GetId(), 4);
  // A move or rotation keeps no copy of the object, just its id with the offsets, or with the
  // centre and angle; the typed pointer stays null.
  const TCodeStoreObject& moved = *log.GetCommand(4)->Store;
  EXPECT_EQ((std::vector<std::int32_t>{moved.GetObjectID(), moved.GetDX(), moved.GetDY()}), (std::vector<std::int32_t>{6, 7, 8}));
  EXPECT_EQ(log.GetCommand(4)->Polygon, nullptr);
  const TCodeStoreObject& turned = *log.GetCommand(5)->Store;
  EXPECT_EQ((std::vector<std::int32_t>{turned.GetObjectID(), turned.GetCenterX(), turned.GetCenterY(), turned.GetAngle()}),
            (std::vector<std::int32_t>{10, 11, 12, 450000}));
  EXPECT_EQ(log.GetCommand(6)->Store->GetAngle(), -900000);
}

}  // namespace
}  // namespace fotrel
