/*
 * Checks the command log and the object that replays it on a sheet. An edit is recorded in the log
 * together with the number of commands in its group, and the replay walks back or forward over a
 * whole group, changing the sheet and the log position together. A separate allowance, passed in
 * by reference, limits how far undo and redo may go. What a command stores depends on its kind: an
 * offset, a centre with quarter turns, or a copy of the object that trades places with the live
 * one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "schematic/model/Arc.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/Junction.h"
#include "schematic/model/Line.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/UndoRedoOperateObject.h"
#include "SheetBuild.h"

namespace schematic {
namespace {

using schtest::MakeComponent;
using schtest::MakeLine;

// Expected state of the log. The current position is the number of commands in effect and so
// counts from 1, while GetCommand counts from 0. Once something has been recorded, the redo
// position is one above the current one.
struct LogState {
  std::int32_t count, current, redo;
  std::uint8_t canUndo, canRedo;
};

void ExpectLog(const TCommandManger& log, LogState want, const char* step) {
  EXPECT_EQ(log.GetCommandCount(), want.count) << step;
  EXPECT_EQ(log.GetCurrentPosition(), want.current) << step;
  EXPECT_EQ(log.GetRedoPosition(), want.redo) << step;
  EXPECT_EQ(log.GetCanUndo(), want.canUndo) << step;
  EXPECT_EQ(log.GetCanRedo(), want.canRedo) << step;
}

TEST(CommandMangerTest, PositionsAndFlagsThroughRecordingUndoingAndRecordingAgain) {
  TCommandManger log;
  ExpectLog(log, {0, 0, 0, 0, 0}, "new");
  EXPECT_EQ(log.GetUndoLimit(), 5000);
  TJunction junction;
  for (int id = 1; id <= 3; ++id) {
    junction.SetId(id);
    // The same junction is recorded three times under changing ids. Reading back ids 1 and 9
    // further down shows that each command holds its own copy, so the caller may reuse the object.
    log.RecordAdded(&junction, 1);
  }
  ExpectLog(log, {3, 3, 4, 1, 0}, "three recorded");
  log.StepBack();
  log.StepBack();
  ExpectLog(log, {3, 1, 2, 1, 1}, "two undone");
  junction.SetId(9);
  // Recording after an undo first drops the commands that could have been redone. With one of
  // three still in effect, two go and the new one is added, which leaves 2.
  log.RecordDeleted(&junction, 1);
  ExpectLog(log, {2, 2, 3, 1, 0}, "recorded after undo");
  EXPECT_EQ(log.GetCommand(0)->Junction->GetId(), 1);
  EXPECT_EQ(log.GetCommand(1)->Junction->GetId(), 9);
  EXPECT_EQ(log.GetCommand(1)->Code, 35);
  log.StepBack();
  log.StepBack();
  ExpectLog(log, {2, 0, 1, 0, 1}, "all undone");
  // Nothing is in effect at this point, so both old commands are dropped and the new one becomes
  // the first.
  log.RecordMoved(&junction, 5, 6, 1);
  ExpectLog(log, {1, 1, 2, 1, 0}, "the whole log dropped");
  EXPECT_EQ(log.GetCommand(0)->Code, 83);
  // The cast picks the junction overload, since a bare nullptr could match several of them.
  log.RecordAdded(static_cast<const TJunction*>(nullptr), 1);
  EXPECT_EQ(log.GetCommandCount(), 1) << "nil records nothing";
  EXPECT_EQ(log.GetCommand(5), nullptr);
  EXPECT_EQ(log.GetCommand(-1), nullptr);
  log.Clear();
  ExpectLog(log, {0, 0, 0, 0, 0}, "cleared");
}

TEST(CommandMangerTest, PayloadsAndCodes) {
  TCommandManger log;
  auto component = MakeComponent({{0, 0}});
  component->SetId(7);
  component->SetSelected(1);
  // The arguments after the object are the centre, the number of quarter turns and the group size.
  // The copy in the command keeps the component's id, its selected flag and the owner id on its
  // texts.
  log.RecordRotated(component.get(), 100, 200, 1, 1);
  const TR_Command& turned = *log.GetCommand(0);
  EXPECT_EQ(turned.Code, 108);
  EXPECT_EQ(turned.Component->GetId(), 7);
  EXPECT_EQ(turned.Component->GetDesignatorText().GetOwnerId(), 7);
  EXPECT_EQ(turned.Component->GetSelected(), 1);
  EXPECT_EQ(turned.CenterX, 100);
  EXPECT_EQ(turned.Turns, 1);

  TText designator;
  designator.SetText("R1");
  designator.SetOwnerId(7);
  log.RecordDesignatorMoved(&designator, 10, 20, 1);
  EXPECT_EQ(log.GetCommand(1)->Code, 92);
  EXPECT_EQ(log.GetCommand(1)->Text->GetOwnerId(), 7);
  EXPECT_NE(log.GetCommand(1)->Text->GetText(), "R1") << "a moved text keeps only its owner";
  // A changed text is stored with its contents, because undo exchanges them with the live text.
  log.RecordDesignatorChanged(&designator, 1);
  EXPECT_EQ(log.GetCommand(2)->Code, 95);
  EXPECT_EQ(log.GetCommand(2)->Text->GetText(), "R1");

  struct Row {
    std::function<void()> record;
    std::int32_t code;
  };
  TPort port;
  TSheetEntry entry;
  TArc arc;
  // The code depends on both the kind of object and the action. For texts the method called
  // decides it, which is why one TText can stand in for a comment and for a symbol's file name
  // here.
  const Row rows[] = {
      {[&] { log.RecordMoved(&port, 1, 1, 1); }, 89},
      {[&] { log.RecordRotated(&port, 0, 0, 1, 1); }, 117},
      {[&] { log.RecordMoved(&entry, 1, 1, 1); }, 90},
      {[&] { log.RecordChanged(&entry, 1); }, 62},
      {[&] { log.RecordMoved(component.get(), 1, 1, 1); }, 80},
      {[&] { log.RecordAdded(&arc, 1); }, 2},
      {[&] { log.RecordCommentRotated(&designator, 0, 0, 1, 1); }, 119},
      {[&] { log.RecordSymbolFileNameMoved(&designator, 0, 0, 1); }, 94},
  };
  for (const Row& row : rows) {
    row.record();
    // Each call appends one command, so the row's result is the last entry in the log.
    EXPECT_EQ(log.GetCommand(log.GetCommandCount() - 1)->Code, row.code);
  }
  const std::int32_t before = log.GetCommandCount();
  log.RecordRotated(&entry, 0, 0, 1, 1);
  EXPECT_EQ(log.GetCommandCount(), before) << "a sheet entry is never turned";
}

// Fixture that ties the replay to one sheet and one log. The starting allowance equals the log's
// default undo limit of 5000.
class UndoRedoTest : public ::testing::Test {
 protected:
  UndoRedoTest() {
    replay.DataBase = &sheet;
    replay.Log = &log;
  }
  // The first argument must be nonzero for anything to happen. The allowance goes down by one with
  // each undo that runs and up by one with each redo.
  void Undo() { replay.Undo(1, allowance); }
  void Redo() { replay.Redo(1, allowance); }

  TToldanDataBase sheet;
  TCommandManger log;
  TUndoRedoOperateObject replay;
  std::int32_t allowance = 5000;
};

TEST_F(UndoRedoTest, AGroupOfThreeIsUndoneNewestFirstAndRedoneInOrder) {
  sheet.AddComponentAndConnect(MakeComponent({{0, 0}}).get());
  sheet.AddWireAndConnect(MakeLine({{0, 0}, {0, 1000000}}).get());
  // One action: the old wire removed, the component moved, a new wire added.
  log.RecordDeleted(sheet.GetWire(0), 3);
  // The wire is recorded before it is deleted, because its pointer cannot be used afterwards.
  sheet.DeleteWireById(1);
  sheet.GetComponent(0)->MoveBy(1000000, 0);
  // The command stores the offset, and undo applies it with the opposite sign. All three commands
  // carry the same group size, 3.
  log.RecordMoved(sheet.GetComponent(0), 1000000, 0, 3);
  sheet.AddWireAndConnect(MakeLine({{1000000, 0}, {1000000, 1000000}}).get());
  log.RecordAdded(sheet.GetWire(0), 3);
  ASSERT_EQ(log.GetCurrentPosition(), 3);

  // Works backwards: the new wire goes, the component moves by -1000000, then the old wire
  // returns. In the opposite order the old wire would come back while the component was still in
  // its new place.
  Undo();
  EXPECT_EQ(log.GetCurrentPosition(), 0);
  // The allowance counts actions, not commands, so a group of three costs one.
  EXPECT_EQ(allowance, 4999);
  ASSERT_EQ(sheet.GetWireCount(), 1);
  EXPECT_EQ(sheet.GetWire(0)->GetId(), 1) << "the old wire is back under its id";
  EXPECT_EQ(sheet.GetWire(0)->GetSegment(0)->GetStartPoint(), (TPoint{0, 0}));
  EXPECT_EQ(sheet.GetComponent(0)->GetCurrentPart()->GetPin(0)->GetLocation(), (TPoint{0, 0}));

  Redo();
  EXPECT_EQ(log.GetCurrentPosition(), 3);
  EXPECT_EQ(allowance, 5000);
  ASSERT_EQ(sheet.GetWireCount(), 1);
  // The new wire also returns under its own id, so later commands that look it up by id still find
  // it.
  EXPECT_EQ(sheet.GetWire(0)->GetId(), 2);
  EXPECT_EQ(sheet.GetComponent(0)->GetCurrentPart()->GetPin(0)->GetLocation(), (TPoint{1000000, 0}));
  Redo();
  EXPECT_EQ(log.GetCurrentPosition(), 3) << "nothing left to redo";
}

TEST_F(UndoRedoTest, DeletedComponentComesBackWithItsIdOnItsTexts) {
  sheet.AddComponentAndConnect(MakeComponent({{0, 0}}).get());
  sheet.AddComponentAndConnect(MakeComponent({{5000000, 0}}).get());
  log.RecordDeleted(sheet.GetComponent(0), 1);
  sheet.DeleteComponentById(1);
  Undo();
  // The component is looked up by id and not by index, since its place in the list may differ
  // after it is restored.
  const TSchComponent* back = sheet.FindComponentById(1);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetDesignatorText().GetOwnerId(), 1);
  EXPECT_EQ(back->GetCommentText().GetOwnerId(), 1);
  Redo();
  EXPECT_EQ(sheet.FindComponentById(1), nullptr);
}

TEST_F(UndoRedoTest, ChangedCommandsSwapBothWays) {
  TNetLabel label;
  label.SetNetName("OLD");
  sheet.AddNetLabelAndConnect(&label);
  // Recorded before the edit, so the command holds the old state.
  log.RecordChanged(sheet.GetNetLabel(0), 1);
  sheet.GetNetLabel(0)->SetNetName("NEW");
  Undo();
  EXPECT_EQ(sheet.GetNetLabel(0)->GetNetName(), "OLD");
  // Undo exchanges the two states and does not just copy one. The command now holds "NEW", which
  // is what lets the next redo put it back.
  EXPECT_EQ(log.GetCommand(0)->NetLabel->GetNetName(), "NEW");
  Redo();
  EXPECT_EQ(sheet.GetNetLabel(0)->GetNetName(), "NEW");
  EXPECT_EQ(log.GetCommand(0)->NetLabel->GetNetName(), "OLD");

  auto component = MakeComponent({{0, 0}});
  component->GetDesignatorText().SetText("R1");
  sheet.AddComponentAndConnect(component.get());
  TText& designator = sheet.GetComponent(0)->GetDesignatorText();
  log.RecordDesignatorChanged(&designator, 1);
  designator.SetText("R2");
  Undo();
  EXPECT_EQ(sheet.GetComponent(0)->GetDesignatorText().GetText(), "R1");
  Redo();
  EXPECT_EQ(sheet.GetComponent(0)->GetDesignatorText().GetText(), "R2");
}

// Every kind turned a quarter about a point and undone comes back to what it was.
TEST_F(UndoRedoTest, AQuarterTurnIsUndoneBy270DegreesForEveryKind) {
  const TPoint c{1000000, 500000};
  auto component = MakeComponent({{0, 0}, {3000000, 0}});
  sheet.AddComponentAndConnect(component.get());
  sheet.AddWireAndConnect(MakeLine({{0, 0}, {2000000, 0}, {2000000, 3000000}}).get());
  TPort port;
  port.SetLocation({300000, 400000});
  // A further 90 degrees makes 360, which has to be stored as 0, so this port covers the
  // wraparound in both directions.
  port.SetOrientation(270);
  sheet.AddPortAndConnect(&port);
  TPowerPort power = schtest::MakePowerPort({700000, 100000});
  sheet.AddPowerPortAndConnect(&power);
  TNetLabel label;
  label.SetLocation({100000, 900000});
  sheet.AddNetLabelAndConnect(&label);
  TJunction junction;
  junction.SetLocation({400000, 0});
  sheet.AddJunctionAndConnect(&junction);
  TNoERC mark;
  mark.SetLocation({500000, 600000});
  sheet.AddNoERCAndConnect(&mark);
  TArc arc;
  arc.SetCenter({200000, 200000});
  arc.SetRadius(100000);
  // A quarter turn carries these angles past the full circle, so undo has to bring them back
  // across it as well.
  arc.SetStartAngle(3000000);
  arc.SetEndAngle(3500000);
  sheet.AddArc(TBaseToldanDataBase::kSheetGraphics, &arc);
  TLine line;
  line.SetStartPoint({0, 0});
  line.SetEndPoint({0, 700000});
  sheet.AddLine(TBaseToldanDataBase::kSheetGraphics, &line);

  // One row per kind: how to turn it, and a text of its position that can be compared. The objects
  // are fetched from the sheet on every call and not kept across undo and redo.
  struct Row {
    const char* kind;
    std::function<void()> turnAndRecord;
    std::function<std::string()> state;
  };
  auto p = [](TPoint q) { return std::to_string(q.X) + "," + std::to_string(q.Y); };
  const Row rows[] = {
      {"component",
       [&] {
         // One quarter turn is recorded about the same centre that the real rotation uses. With a
         // different centre, undo would restore the orientation but not the position.
         log.RecordRotated(sheet.GetComponent(0), c.X, c.Y, 1, 1);
         sheet.GetComponent(0)->Rotate(c, 90, 0);
       },
       [&] { return p(sheet.GetComponent(0)->GetCurrentPart()->GetPin(1)->GetLocation()); }},
      {"wire",
       [&] {
         log.RecordRotated(sheet.GetWire(0), c.X, c.Y, 1, 1);
         sheet.GetWire(0)->Rotate(c, 90);
       },
       [&] { return p(sheet.GetWire(0)->GetSegment(1)->GetEndPoint()); }},
      {"port from 270 to 0",
       [&] {
         log.RecordRotated(sheet.GetPort(0), c.X, c.Y, 1, 1);
         sheet.GetPort(0)->Rotate(c, 90);
       },
       [&] { return std::to_string(sheet.GetPort(0)->GetOrientation()) + "@" + p(sheet.GetPort(0)->GetLocation()); }},
      {"power port",
       [&] {
         log.RecordRotated(sheet.GetPowerPort(0), c.X, c.Y, 1, 1);
         sheet.GetPowerPort(0)->Rotate(c, 90);
       },
       [&] {
         return std::to_string(sheet.GetPowerPort(0)->GetOrientation()) + "@" + p(sheet.GetPowerPort(0)->GetLocation());
       }},
      {"net label",
       [&] {
         log.RecordRotated(sheet.GetNetLabel(0), c.X, c.Y, 1, 1);
         sheet.GetNetLabel(0)->Rotate(c, 90);
       },
       [&] { return std::to_string(sheet.GetNetLabel(0)->GetOrientation()) + "@" + p(sheet.GetNetLabel(0)->GetLocation()); }},
      {"junction",
       [&] {
         log.RecordRotated(sheet.GetJunction(0), c.X, c.Y, 1, 1);
         sheet.GetJunction(0)->Rotate(c, 90);
       },
       [&] { return p(sheet.GetJunction(0)->GetLocation()); }},
      {"no-ERC mark",
       [&] {
         log.RecordRotated(sheet.GetNoERC(0), c.X, c.Y, 1, 1);
         sheet.GetNoERC(0)->Rotate(c, 90);
       },
       [&] { return p(sheet.GetNoERC(0)->GetLocation()); }},
      {"arc past 360 degrees",
       [&] {
         TArc* live = sheet.GetGraphicArc(TBaseToldanDataBase::kSheetGraphics, 0);
         log.RecordRotated(live, c.X, c.Y, 1, 1);
         live->Rotate(c, 90);
       },
       [&] {
         const TArc* live = sheet.GetGraphicArc(TBaseToldanDataBase::kSheetGraphics, 0);
         return std::to_string(live->GetStartAngle()) + "/" + std::to_string(live->GetEndAngle()) + "@" +
                p(live->GetCenter());
       }},
      {"line",
       [&] {
         TLine* live = sheet.GetGraphicLine(TBaseToldanDataBase::kSheetGraphics, 0);
         log.RecordRotated(live, c.X, c.Y, 1, 1);
         live->Rotate(c, 90);
       },
       [&] { return p(sheet.GetGraphicLine(TBaseToldanDataBase::kSheetGraphics, 0)->GetEndPoint()); }},
  };
  for (const Row& row : rows) {
    const std::string before = row.state();
    row.turnAndRecord();
    const std::string turned = row.state();
    // Makes sure that the turn had an effect; otherwise the comparison after undo would pass
    // without proving anything.
    EXPECT_NE(turned, before) << row.kind;
    Undo();
    EXPECT_EQ(row.state(), before) << row.kind;
    // Ends with the command in effect again, so the next row's undo reaches only its own command.
    Redo();
    EXPECT_EQ(row.state(), turned) << row.kind;
  }
}

TEST_F(UndoRedoTest, SheetEntryMoveExchangesPlaces) {
  TSheetSymbol symbol;
  TSheetEntry entry;
  entry.SetSide(0);
  entry.SetPosition(100000);
  entry.SetLocation({0, 100000});
  symbol.AddEntryCopy(&entry);
  sheet.AddSheetSymbolAndConnect(&symbol);
  TSheetEntry& live = *sheet.GetSheetSymbol(0)->GetEntry(0);
  // The offsets are 0 because the way back does not come from them. The command holds the entry's
  // old side, position and location, so it must be recorded before they change.
  log.RecordMoved(&live, 0, 0, 1);
  live.SetSide(1);
  live.SetPosition(300000);
  live.SetLocation({2000000, 300000});
  Undo();
  EXPECT_EQ(live.GetSide(), 0);
  EXPECT_EQ(live.GetPosition(), 100000);
  EXPECT_EQ(live.GetLocation(), (TPoint{0, 100000}));
  // The connection node has to follow the entry, or the entry would be drawn in one place and
  // connected in another.
  EXPECT_EQ(live.GetNode().GetLocation(), (TPoint{0, 100000}));
  Redo();
  EXPECT_EQ(live.GetSide(), 1);
  EXPECT_EQ(live.GetLocation(), (TPoint{2000000, 300000}));
}

TEST_F(UndoRedoTest, AllowanceAndDisabledFrameBlock) {
  TJunction junction;
  sheet.AddJunctionAndConnect(&junction);
  log.RecordAdded(sheet.GetJunction(0), 1);
  // With nothing left in the allowance an undo leaves both the log and the sheet alone.
  allowance = 0;
  Undo();
  EXPECT_EQ(log.GetCurrentPosition(), 1);
  EXPECT_EQ(sheet.GetJunctionCount(), 1);
  allowance = 3;
  replay.Undo(0, allowance);
  EXPECT_EQ(log.GetCurrentPosition(), 1) << "no document attached";
  // This one runs and takes the allowance from 3 to 2.
  Undo();
  EXPECT_EQ(sheet.GetJunctionCount(), 0);
  // Redo needs an allowance below the limit. It is 2 and the limit is now 2 as well, so the redo
  // is refused and the position stays 0.
  log.SetUndoLimit(2);
  Redo();
  EXPECT_EQ(log.GetCurrentPosition(), 0) << "allowance at the limit";
}

TEST_F(UndoRedoTest, GroupValuesOverrunningTheLogStopAtItsEnds) {
  TJunction junction;
  for (int i = 0; i < 2; ++i) {
    sheet.AddJunctionAndConnect(&junction);
    // Each command claims a group of five, but the log holds two, so undo has to stop at the start
    // and redo at the end.
    log.RecordAdded(sheet.GetJunction(i), 5);
  }
  Undo();
  EXPECT_EQ(log.GetCurrentPosition(), 0);
  EXPECT_EQ(log.GetRedoPosition(), 1);
  EXPECT_EQ(log.GetCanUndo(), 0);
  EXPECT_EQ(log.GetCanRedo(), 1);
  EXPECT_EQ(sheet.GetJunctionCount(), 0);
  Redo();
  EXPECT_EQ(log.GetCurrentPosition(), 2);
  EXPECT_EQ(log.GetCanRedo(), 0);
  EXPECT_EQ(sheet.GetJunctionCount(), 2);
  // The group size is read from the newest command in effect. A value of 0 still steps back once,
  // from 2 to 1, so undo cannot get stuck on it.
  log.GetCommand(1)->SetGroup(0);
  Undo();
  EXPECT_EQ(log.GetCurrentPosition(), 1) << "a group of 0 still steps once";
}

}  // namespace
}  // namespace schematic
