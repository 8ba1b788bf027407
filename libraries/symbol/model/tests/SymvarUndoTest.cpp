#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "libraries/symbol/model/CommandManger.h"
#include "libraries/symbol/model/UndoRedoOperateObject.h"
#include "schematic/model/Part.h"

namespace {

using namespace symvar;
using schematic::TLine;
using schematic::TPart;
using schematic::TPin;
using ::TPoint;
using schematic::TRectangle;
using schematic::TText;

std::string Pt(const TPoint& p) { return "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")"; }

template <class T>
std::vector<const T*> ById(const std::vector<T*>& list) {
  std::vector<const T*> sorted(list.begin(), list.end());
  std::sort(sorted.begin(), sorted.end(), [](const T* a, const T* b) { return a->GetId() < b->GetId(); });
  return sorted;
}

// What a user sees of the part, objects of a kind in id order (a re-added object lands
// at the end of its list; its place in the list is no part of the undo).
std::string Describe(const TPart& part) {
  std::ostringstream out;
  for (const TPin* pin : ById(part.GetPins()))
    out << "pin" << pin->GetId() << Pt(pin->GetLocation()) << "o" << pin->GetOrientation() << "l"
        << pin->GetLength() << "'" << pin->GetNameText().GetText() << "' ";
  for (const TLine* line : ById(part.GetPlanarSystem().GetLineLines()))
    out << "line" << line->GetId() << Pt(line->GetStartPoint()) << Pt(line->GetEndPoint()) << " ";
  for (const TRectangle* rect : ById(part.GetPlanarSystem().GetRectangleRectangles()))
    out << "rect" << rect->GetId() << Pt(rect->GetLocation()) << Pt(rect->GetCorner()) << " ";
  for (const TText* text : ById(part.GetPlanarSystem().GetTextTexts()))
    out << "text" << text->GetId() << Pt(text->GetLocation()) << "o" << text->GetOrientation() << "'"
        << text->GetText() << "' ";
  return out.str();
}

// Six pins down the left edge, two lines, a rectangle and a text.
void FillPart(TPart& part) {
  for (int i = 1; i <= 6; ++i) {
    TPin pin;
    pin.SetLocation({0, i * 1000000});
    pin.GetNameText().SetText("P" + std::to_string(i));
    part.AddCopyPin(&pin);
  }
  TLine line;
  line.SetStartPoint({0, 0});
  line.SetEndPoint({4000000, 0});
  part.AddCopyLine(&line);
  line.SetStartPoint({0, 7000000});
  line.SetEndPoint({4000000, 7000000});
  part.AddCopyLine(&line);
  TRectangle rect;
  rect.SetLocation({1000000, 1000000});
  rect.SetCorner({3000000, 6000000});
  part.AddCopyRectangle(&rect);
  TText text;
  text.SetLocation({3000000, 1000000});
  text.SetText("U?");
  part.AddCopyText(&text);
}

// One user action: the edit of the part with its records in the log.
using Action = std::function<void(TPart&, TCommandManger&)>;

void MoveThree(TPart& part, TCommandManger& log) {
  TLine* line = part.FindLine(1);
  TRectangle* rect = part.FindRectangle(1);
  TPin* pin = part.FindPin(2);
  line->MoveBy(100000, 0);
  rect->MoveBy(100000, 0);
  pin->MoveBy(100000, 0);
  log.RecordMoved(line, 100000, 0, 3);
  log.RecordMoved(rect, 100000, 0, 3);
  log.RecordMoved(pin, 100000, 0, 3);
}

void MoveText(TPart& part, TCommandManger& log) {
  TText* text = part.FindText(1);
  text->MoveBy(0, 50000);
  log.RecordMoved(text, 0, 50000, 1);
}

void PlacePin(TPart& part, TCommandManger& log) {
  TPin pin;
  pin.SetLocation({5000000, 2000000});
  pin.SetOrientation(180);
  pin.GetNameText().SetText("CLK");
  part.AddCopyPin(&pin);
  log.RecordPlaced(part.FindPin(7), 1);
}

void DeleteLine(TPart& part, TCommandManger& log) {
  log.RecordDeleted(part.FindLine(1), 1);
  part.DeleteLine(1);
}

// A text, a rectangle and a pin turned a quarter about (0, 0), one action.
void TurnThree(TPart& part, TCommandManger& log) {
  TText* text = part.FindText(1);
  TRectangle* rect = part.FindRectangle(1);
  TPin* pin = part.FindPin(3);
  text->Rotate({0, 0}, 90);
  rect->Rotate({0, 0}, 90);
  pin->Rotate({0, 0}, 90);
  log.RecordRotated(text, 0, 0, 1, 3);
  log.RecordRotated(rect, 0, 0, 1, 3);
  log.RecordRotated(pin, 0, 0, 1, 3);
}

void ChangePin(TPart& part, TCommandManger& log) {
  TPin* pin = part.FindPin(4);
  log.RecordBefore(pin, 1);
  pin->GetNameText().SetText("RESET");
  pin->SetOrientation(90);
  pin->SetLength(2000000);
}

// A property change of a rectangle and a grip edit of a line: the state records of shapes.
void ChangeRectangle(TPart& part, TCommandManger& log) {
  TRectangle* rect = part.FindRectangle(1);
  log.RecordBefore(rect, 1);
  rect->SetCorner({3500000, 6500000});
}

void GripLine(TPart& part, TCommandManger& log) {
  TLine* line = part.FindLine(2);
  log.RecordAfter(line, 1);
  line->SetEndPoint({4000000, 9000000});
}

void ChangeText(TPart& part, TCommandManger& log) {
  TText* text = part.FindText(1);
  log.RecordBefore(text, 1);
  text->SetText("IC1");
}

// One step of a row: 'U' undo, 'R' redo, 'u' / 'r' the same with the document closed
// (active 0), 'A' the next of the row's later actions; then the state the part must
// show (index into the states: before any action, after each action in turn, after
// each later action in turn) and the log's positions, flags and length.
struct Step {
  char op;
  int state;
  std::int32_t position;
  std::int32_t redoPosition;
  std::uint8_t canUndo;
  std::uint8_t canRedo;
  std::int32_t count;
};

struct UndoCase {
  const char* name;
  std::vector<Action> actions;
  std::vector<Action> later;
  std::vector<Step> steps;
};

TEST(SymvarUndoLog, PositionsAndGroups) {
  const std::vector<UndoCase> cases = {
      {"three moves of one action undone and redone at once, after a single move",
       {MoveText, MoveThree},
       {},
       {{'U', 1, 1, 2, 1, 1, 4},
        {'U', 0, 0, 1, 0, 1, 4},
        {'U', 0, 0, 1, 0, 1, 4},
        {'R', 1, 1, 2, 1, 1, 4},
        {'R', 2, 4, 5, 1, 0, 4},
        {'R', 2, 4, 5, 1, 0, 4},
        {'U', 1, 1, 2, 1, 1, 4}}},
      {"a pin's placement undone and redone keeps its identifier",
       {PlacePin},
       {},
       {{'U', 0, 0, 1, 0, 1, 1}, {'R', 1, 1, 2, 1, 0, 1}, {'U', 0, 0, 1, 0, 1, 1}, {'R', 1, 1, 2, 1, 0, 1}}},
      {"a deleted line comes back with its identifier and goes again",
       {DeleteLine},
       {},
       {{'U', 0, 0, 1, 0, 1, 1}, {'R', 1, 1, 2, 1, 0, 1}, {'U', 0, 0, 1, 0, 1, 1}}},
      {"a text, a rectangle and a pin turned a quarter, undone and redone",
       {TurnThree},
       {},
       {{'U', 0, 0, 1, 0, 1, 3}, {'R', 1, 3, 4, 1, 0, 3}, {'U', 0, 0, 1, 0, 1, 3}}},
      {"a pin's before-state exchanged both ways",
       {ChangePin},
       {},
       {{'U', 0, 0, 1, 0, 1, 1}, {'R', 1, 1, 2, 1, 0, 1}, {'U', 0, 0, 1, 0, 1, 1}, {'R', 1, 1, 2, 1, 0, 1}}},
      {"a shape's before-state and grip state are redone too",
       {ChangeRectangle, GripLine, ChangeText},
       {},
       {{'U', 2, 2, 3, 1, 1, 3},
        {'U', 1, 1, 2, 1, 1, 3},
        {'U', 0, 0, 1, 0, 1, 3},
        {'R', 1, 1, 2, 1, 1, 3},
        {'R', 2, 2, 3, 1, 1, 3},
        {'R', 3, 3, 4, 1, 0, 3},
        {'U', 2, 2, 3, 1, 1, 3}}},
      {"recording after two undos drops them",
       {MoveText, ChangePin, PlacePin, DeleteLine},
       {ChangeRectangle},
       {{'U', 3, 3, 4, 1, 1, 4},
        {'U', 2, 2, 3, 1, 1, 4},
        {'A', 5, 3, 4, 1, 0, 3},
        {'R', 5, 3, 4, 1, 0, 3},
        {'U', 2, 2, 3, 1, 1, 3},
        {'U', 1, 1, 2, 1, 1, 3},
        {'R', 2, 2, 3, 1, 1, 3},
        {'R', 5, 3, 4, 1, 0, 3}}},
      {"a closed document neither undoes nor redoes",
       {MoveThree},
       {},
       {{'u', 1, 3, 4, 1, 0, 3}, {'U', 0, 0, 1, 0, 1, 3}, {'r', 0, 0, 1, 0, 1, 3}}},
  };

  for (const UndoCase& row : cases) {
    SCOPED_TRACE(row.name);
    TPart part;
    FillPart(part);
    TCommandManger log;
    TUndoRedoOperateObject applier;
    applier.Part = &part;
    applier.Log = &log;
    std::vector<std::string> states{Describe(part)};
    for (const Action& action : row.actions) {
      action(part, log);
      states.push_back(Describe(part));
    }
    ASSERT_NE(states.front(), states.back());
    std::size_t nextLater = 0;
    for (std::size_t i = 0; i < row.steps.size(); ++i) {
      const Step& step = row.steps[i];
      SCOPED_TRACE("step " + std::to_string(i) + " '" + std::string(1, step.op) + "'");
      switch (step.op) {
        case 'U': applier.Undo(1); break;
        case 'R': applier.Redo(1); break;
        case 'u': applier.Undo(0); break;
        case 'r': applier.Redo(0); break;
        case 'A':
          row.later.at(nextLater++)(part, log);
          states.push_back(Describe(part));
          break;
      }
      ASSERT_LT(static_cast<std::size_t>(step.state), states.size());
      EXPECT_EQ(Describe(part), states[static_cast<std::size_t>(step.state)]);
      EXPECT_EQ(log.GetPosition(), step.position);
      EXPECT_EQ(log.GetRedoPosition(), step.redoPosition);
      EXPECT_EQ(log.CanUndo(), step.canUndo);
      EXPECT_EQ(log.CanRedo(), step.canRedo);
      EXPECT_EQ(log.GetCommandCount(), step.count);
    }
  }
}

// The records themselves: codes by block and kind, the payload copied with its id and
// independent of the object, nothing for nil.
TEST(SymvarUndoLog, RecordsCopyTheObject) {
  TPart part;
  FillPart(part);
  TCommandManger log;
  TPin* pin = part.FindPin(5);
  log.RecordPlaced(static_cast<const TPin*>(nullptr), 1);
  log.RecordMoved(static_cast<const TText*>(nullptr), 1, 1, 1);
  EXPECT_EQ(log.GetCommandCount(), 0);
  EXPECT_EQ(log.CanUndo(), 0);

  log.RecordPlaced(part.FindLine(1), 1);
  log.RecordDeleted(part.FindText(1), 1);
  log.RecordBefore(pin, 2);
  log.RecordMoved(part.FindRectangle(1), 7, -9, 1);
  log.RecordAfter(pin, 1);
  log.RecordRotated(pin, 11, 12, 3, 1);
  const std::vector<std::int32_t> codes = {1, 18, 30, 35, 50, 60};
  ASSERT_EQ(log.GetCommandCount(), 6);
  for (std::int32_t i = 0; i < 6; ++i) EXPECT_EQ(log.GetCommand(i)->Code, codes[static_cast<std::size_t>(i)]) << i;

  const TR_Command& before = *log.GetCommand(2);
  ASSERT_TRUE(before.PinCopy);
  EXPECT_FALSE(before.LineCopy);
  EXPECT_NE(before.PinCopy.get(), pin);
  EXPECT_EQ(before.PinCopy->GetId(), 5);
  EXPECT_EQ(before.GroupSize, 2);
  EXPECT_EQ(before.QuarterTurns, 1);
  pin->GetNameText().SetText("CHANGED");
  EXPECT_EQ(before.PinCopy->GetNameText().GetText(), "P5");

  const TR_Command& moved = *log.GetCommand(3);
  EXPECT_EQ(moved.OffsetX, 7);
  EXPECT_EQ(moved.OffsetY, -9);
  const TR_Command& turned = *log.GetCommand(5);
  EXPECT_EQ(turned.PivotX, 11);
  EXPECT_EQ(turned.PivotY, 12);
  EXPECT_EQ(turned.QuarterTurns, 3);
  EXPECT_EQ(log.GetUndoCommand(), &turned);
  EXPECT_EQ(log.GetRedoCommand(), nullptr);
}

// A command whose object is no longer in the part (another part is current, or the
// object went outside the log) changes nothing; a group that claims more commands
// than the log holds stops at its end.
TEST(SymvarUndoLog, MissingObjectsAndShortGroups) {
  TPart part;
  FillPart(part);
  TCommandManger log;
  TUndoRedoOperateObject applier;
  applier.Part = &part;
  applier.Log = &log;
  log.RecordMoved(part.FindLine(2), 100, 0, 5);
  log.RecordRotated(part.FindPin(6), 0, 0, 1, 5);
  TPart other;
  applier.Part = &other;
  applier.Undo(1);
  EXPECT_EQ(log.GetPosition(), 0);
  EXPECT_EQ(log.CanUndo(), 0);
  applier.Part = &part;
  const std::string before = Describe(part);
  part.DeleteLine(2);
  part.DeletePin(6);
  const std::string without = Describe(part);
  applier.Redo(1);
  EXPECT_EQ(Describe(part), without);
  EXPECT_EQ(log.GetPosition(), 2);
  EXPECT_EQ(log.CanRedo(), 0);
  EXPECT_NE(before, without);
}

}  // namespace
