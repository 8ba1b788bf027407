// Undo and redo replayed from the log against a footprint, without a window:
// every record type for every object kind, objects that are gone, groups, and
// the pad rotation that leaves pads in place.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/model/footprints/Footprint.h"
#include "board/model/pads/PadModule.h"
#include "libraries/footprint/editor/testing/FootprintState.h"
#include "libraries/footprint/model/CommandManger.h"
#include "libraries/footprint/model/UndoReplay.h"

namespace fotrel {
namespace {

using board::TFootprint;
using testing::FootprintState;

// Two pads sharing one pad stack and one primitive of each kind.
void FillSmallFootprint(TFootprint& footprint) {
  for (int i = 0; i < 2; ++i) {
    board::TPad* pad = i == 0 ? footprint.AddNewPad() : footprint.AddPad(footprint.GetPad(0));
    pad->SetLocation({i * 1000000, 0});
    pad->SetDesignator(std::to_string(i + 1));
  }
  board::TPCBLine line;
  line.SetStartPoint({-500000, 500000});
  line.SetEndPoint({1500000, 500000});
  line.SetLayer(69);
  footprint.AddLine(&line);
  board::TPCBArc arc;
  arc.SetGeometry({0, 1000000}, 300000, 0, 1800000);
  footprint.AddArc(&arc);
  board::TPCBCircle circle;
  circle.SetCenter({1000000, 1000000});
  circle.SetRadius(200000);
  footprint.AddCircle(&circle);
  board::TPCBRectangle rectangle;
  rectangle.SetCorner({-800000, -800000}, 1);
  rectangle.SetSecondCorner({-200000, -300000});
  footprint.AddRectangle(&rectangle);
  board::TPCBPolygon polygon;
  polygon.SetPointCount(3);
  polygon.GetPoints() = {{0, -1000000}, {500000, -1000000}, {250000, -600000}};
  footprint.AddPolygon(&polygon);
  board::TPCBText text;
  text.SetText("REF");
  text.SetLocation({300000, 1500000});
  footprint.AddText(&text);
}

constexpr TPoint kCentre{100000, 200000};
constexpr std::int32_t kDx = 250000, kDy = -130000;

// One user action on one object, as the editor records it: the edit applied to
// the footprint and its command written with group 1.
using TAction = std::function<void(TFootprint&, TCommandManger&)>;
struct TKindActions {
  const char* Kind;
  std::int32_t KindCode;
  TAction Added, Deleted, Modified, Moved, Rotated;
};

#define PRIMITIVE_ACTIONS(Kind, Class, Code)                                                             \
  TKindActions{#Kind, Code,                                                                               \
               [](TFootprint& f, TCommandManger& log) {                                                   \
                 f.Add##Kind(f.Get##Kind(0));                                                             \
                 Class* added = f.Find##Kind##ById(f.GetLast##Kind##Id());                                \
                 added->MoveBy(kDx, kDy);                                                                 \
                 log.Record##Kind##Added(added, 1);                                                       \
               },                                                                                         \
               [](TFootprint& f, TCommandManger& log) {                                                   \
                 log.Record##Kind##Deleted(f.Get##Kind(0), 1);                                            \
                 f.Delete##Kind##ById(f.Get##Kind(0)->GetId());                                           \
               },                                                                                         \
               [](TFootprint& f, TCommandManger& log) {                                                   \
                 log.Record##Kind##Modified(f.Get##Kind(0), 1);                                           \
                 f.Get##Kind(0)->SetLayer(70);                                                            \
                 f.Get##Kind(0)->MoveBy(kDx, 0);                                                          \
               },                                                                                         \
               [](TFootprint& f, TCommandManger& log) {                                                   \
                 f.Get##Kind(0)->MoveBy(kDx, kDy);                                                        \
                 log.Record##Kind##Moved(f.Get##Kind(0), kDx, 1, kDy);                                    \
               },                                                                                         \
               [](TFootprint& f, TCommandManger& log) {                                                   \
                 f.Get##Kind(0)->Rotate(kCentre.X, kCentre.Y, 90, 0);                                     \
                 log.Record##Kind##Rotated(f.Get##Kind(0), kCentre.X, 1, 90, kCentre.Y);                  \
               }}

std::vector<TKindActions> AllKinds() {
  return {
      PRIMITIVE_ACTIONS(Line, board::TPCBLine, ckLine),
      PRIMITIVE_ACTIONS(Arc, board::TPCBArc, ckArc),
      PRIMITIVE_ACTIONS(Rectangle, board::TPCBRectangle, ckRectangle),
      PRIMITIVE_ACTIONS(Polygon, board::TPCBPolygon, ckPolygon),
      PRIMITIVE_ACTIONS(Text, board::TPCBText, ckText),
      TKindActions{"Pad", ckPad,
                   [](TFootprint& f, TCommandManger& log) {
                     board::TPad* added = f.AddPad(f.GetPad(1));
                     added->SetLocation({2000000, 0});
                     added->SetDesignator("3");
                     log.RecordPadAdded(added, 1);
                   },
                   [](TFootprint& f, TCommandManger& log) {
                     // The first pad goes, so the re-added one lands behind the other.
                     log.RecordPadDeleted(f.GetPad(0), 1);
                     f.DeletePadById(f.GetPad(0)->GetId());
                   },
                   [](TFootprint& f, TCommandManger& log) {
                     board::TPad* pad = f.GetPad(0);
                     log.RecordPadModified(pad, 1);
                     pad->SetDesignator("A1");
                     board::TPadModule bigger;
                     bigger.CopyFrom(pad->GetPadModule());
                     bigger.SetHoleSize(pad->GetPadModule()->GetHoleSize() + 100000);
                     pad->SetPadStackId(f.GetPadModuleId(&bigger));
                   },
                   [](TFootprint& f, TCommandManger& log) {
                     f.GetPad(0)->MoveBy(kDx, kDy);
                     log.RecordPadMoved(f.GetPad(0), kDx, 1, kDy);
                   },
                   [](TFootprint& f, TCommandManger& log) {
                     // As the editor turns a pad: its stack turns, the pad stays.
                     RotatePadStack(f, *f.GetPad(0), 900000);
                     log.RecordPadRotated(f.GetPad(0), kCentre.X, 1, 90, kCentre.Y);
                   }},
      PRIMITIVE_ACTIONS(Circle, board::TPCBCircle, ckCircle),
  };
}
#undef PRIMITIVE_ACTIONS

// Every record type of every kind: undo gives back the footprint before the
// action, redo the one after it, and only added and deleted commands ask for
// the pad list.
TEST(FotrelUndoReplay, EveryRecordOfEveryKindUndoesAndRedoes) {
  const std::pair<TCommandType, TAction TKindActions::*> types[] = {
      {ctAdded, &TKindActions::Added},
      {ctDeleted, &TKindActions::Deleted},
      {ctModified, &TKindActions::Modified},
      {ctMoved, &TKindActions::Moved},
      {ctRotated, &TKindActions::Rotated},
  };
  for (const TKindActions& kind : AllKinds()) {
    for (const auto& [type, action] : types) {
      const std::int32_t code = CommandCode(type, static_cast<TCommandKind>(kind.KindCode));
      SCOPED_TRACE(std::string(kind.Kind) + " code " + std::to_string(code));
      TFootprint footprint;
      FillSmallFootprint(footprint);
      TCommandManger log;
      const auto before = FootprintState(footprint);
      (kind.*action)(footprint, log);
      ASSERT_EQ(log.GetCommandCount(), 1);
      ASSERT_EQ(log.GetCommand(0)->Code, code);
      const auto after = FootprintState(footprint);
      ASSERT_NE(before, after);

      const TReplayResult undone = UndoGroup(footprint, log);
      EXPECT_EQ(undone.Replayed, 1);
      EXPECT_EQ(undone.AddedOrDeleted, code <= 20);
      EXPECT_EQ(FootprintState(footprint), before);
      EXPECT_EQ(log.GetCanUndo(), 0);

      const TReplayResult redone = RedoGroup(footprint, log);
      EXPECT_EQ(redone.Replayed, 1);
      EXPECT_EQ(redone.AddedOrDeleted, code <= 20);
      EXPECT_EQ(FootprintState(footprint), after);
      EXPECT_EQ(log.GetCanRedo(), 0);

      // Twice over: the modified record holds the other state after each exchange.
      UndoGroup(footprint, log);
      EXPECT_EQ(FootprintState(footprint), before);
      RedoGroup(footprint, log);
      EXPECT_EQ(FootprintState(footprint), after);
    }
  }
}

// A command whose object left the footprint without a record changes nothing,
// and the log still steps over it.
TEST(FotrelUndoReplay, CommandOfAGoneObjectChangesNothing) {
  const std::pair<const char*, TAction> cases[] = {
      {"moved line", [](TFootprint& f, TCommandManger& log) { log.RecordLineMoved(f.GetLine(0), kDx, 1, kDy); }},
      {"rotated arc",
       [](TFootprint& f, TCommandManger& log) { log.RecordArcRotated(f.GetArc(0), 0, 1, 90, 0); }},
      {"modified text", [](TFootprint& f, TCommandManger& log) { log.RecordTextModified(f.GetText(0), 1); }},
      {"rotated pad", [](TFootprint& f, TCommandManger& log) { log.RecordPadRotated(f.GetPad(0), 0, 1, 90, 0); }},
      {"modified pad", [](TFootprint& f, TCommandManger& log) { log.RecordPadModified(f.GetPad(0), 1); }},
  };
  for (const auto& [name, record] : cases) {
    SCOPED_TRACE(name);
    TFootprint footprint;
    FillSmallFootprint(footprint);
    TCommandManger log;
    record(footprint, log);
    // The object goes without a record of its own.
    footprint.DeleteLineById(footprint.GetLine(0)->GetId());
    footprint.DeleteArcById(footprint.GetArc(0)->GetId());
    footprint.DeleteTextById(footprint.GetText(0)->GetId());
    footprint.DeleteCircleById(footprint.GetCircle(0)->GetId());
    footprint.DeletePadById(footprint.GetPad(0)->GetId());
    const auto state = FootprintState(footprint);
    EXPECT_EQ(UndoGroup(footprint, log).Replayed, 1);
    EXPECT_EQ(FootprintState(footprint), state);
    EXPECT_EQ(log.GetCurrent(), 0);
    EXPECT_EQ(RedoGroup(footprint, log).Replayed, 1);
    EXPECT_EQ(FootprintState(footprint), state);
  }
}

// A deleted object that is already back (a second add of the same id) is not
// added twice.
TEST(FotrelUndoReplay, AnObjectIsNeverAddedTwice) {
  TFootprint footprint;
  FillSmallFootprint(footprint);
  TCommandManger log;
  log.RecordLineDeleted(footprint.GetLine(0), 1);
  const auto state = FootprintState(footprint);
  UndoGroup(footprint, log);
  EXPECT_EQ(FootprintState(footprint), state);
  EXPECT_EQ(footprint.GetLineCount(), 1);
}

// One undo replays the whole group and no more; one redo brings it back. A move
// with Space: n moves and n rotations in one group of 2n, pads staying where
// the move left them.
TEST(FotrelUndoReplay, GroupsReplayWhole) {
  TFootprint footprint;
  FillSmallFootprint(footprint);
  TCommandManger log;
  // An earlier action that must stay.
  footprint.GetCircle(0)->MoveBy(kDx, 0);
  log.RecordCircleMoved(footprint.GetCircle(0), kDx, 1, 0);
  const auto start = FootprintState(footprint);

  board::TPCBLine* line = footprint.GetLine(0);
  board::TPad* pads[] = {footprint.GetPad(0), footprint.GetPad(1)};
  line->MoveBy(kDx, kDy);
  for (board::TPad* pad : pads) pad->MoveBy(kDx, kDy);
  const TPoint anchor = pads[1]->GetLocation();
  line->Rotate(anchor.X, anchor.Y, 90, 0);
  for (board::TPad* pad : pads) RotatePadStack(footprint, *pad, 900000);
  log.RecordLineMoved(line, kDx, 6, kDy);
  for (board::TPad* pad : pads) log.RecordPadMoved(pad, kDx, 6, kDy);
  log.RecordLineRotated(line, anchor.X, 6, 90, anchor.Y);
  for (board::TPad* pad : pads) log.RecordPadRotated(pad, anchor.X, 6, 90, anchor.Y);
  const auto moved = FootprintState(footprint);

  EXPECT_EQ(UndoGroup(footprint, log).Replayed, 6);
  EXPECT_EQ(FootprintState(footprint), start);
  EXPECT_EQ(log.GetCurrent(), 1);
  EXPECT_EQ(RedoGroup(footprint, log).Replayed, 6);
  EXPECT_EQ(FootprintState(footprint), moved);
  EXPECT_EQ(pads[0]->GetLocation(), (TPoint{kDx, kDy}));
  EXPECT_EQ(pads[1]->GetLocation(), anchor);
}

// A group that adds and deletes many objects of several kinds, with a move of
// an object between them: undo and redo give back both states, and what stays
// keeps its order in its list.
TEST(FotrelUndoReplay, LargeMixedGroupsKeepTheOrderOfWhatStays) {
  TFootprint footprint;
  FillSmallFootprint(footprint);
  for (int i = 0; i < 40; ++i) footprint.AddPad(footprint.GetPad(0))->SetLocation({i * 100000, -2000000});
  TCommandManger log;
  const auto before = FootprintState(footprint);
  const std::int32_t group = 20 + 10 + 1 + 1;
  // Every other one of the new pads goes, ten lines come, one pad moves, the arc goes.
  for (int i = 0; i < 40; i += 2) {
    board::TPad* pad = footprint.FindPadById(3 + i);
    log.RecordPadDeleted(pad, group);
    footprint.DeletePadById(pad->GetId());
  }
  for (int i = 0; i < 10; ++i) {
    footprint.AddLine(footprint.GetLine(0));
    board::TPCBLine* line = footprint.FindLineById(footprint.GetLastLineId());
    line->MoveBy(0, i * 100000);
    log.RecordLineAdded(line, group);
  }
  footprint.FindPadById(4)->MoveBy(kDx, kDy);
  log.RecordPadMoved(footprint.FindPadById(4), kDx, group, kDy);
  log.RecordArcDeleted(footprint.GetArc(0), group);
  footprint.DeleteArcById(footprint.GetArc(0)->GetId());
  const auto after = FootprintState(footprint);
  std::vector<std::int32_t> order;
  for (std::int32_t i = 0; i < footprint.GetPadCount(); ++i) order.push_back(footprint.GetPad(i)->GetId());

  EXPECT_EQ(UndoGroup(footprint, log).Replayed, group);
  EXPECT_EQ(FootprintState(footprint), before);
  EXPECT_EQ(RedoGroup(footprint, log).Replayed, group);
  EXPECT_EQ(FootprintState(footprint), after);
  std::vector<std::int32_t> redone;
  for (std::int32_t i = 0; i < footprint.GetPadCount(); ++i) redone.push_back(footprint.GetPad(i)->GetId());
  EXPECT_EQ(redone, order);
}

// Nothing to undo or redo: nothing replayed.
TEST(FotrelUndoReplay, EmptyLogReplaysNothing) {
  TFootprint footprint;
  FillSmallFootprint(footprint);
  TCommandManger log;
  EXPECT_EQ(UndoGroup(footprint, log).Replayed, 0);
  EXPECT_EQ(RedoGroup(footprint, log).Replayed, 0);
  log.RecordLineMoved(footprint.GetLine(0), 1, 1, 1);
  EXPECT_EQ(RedoGroup(footprint, log).Replayed, 0);
}

// A pad's stack turned four quarter turns and back: each turn back finds the
// stack it came from (a half turn finds the stack it looks like), and the pad
// never moves.
TEST(FotrelUndoReplay, PadStackTurnsBackToItsOwnStack) {
  TFootprint footprint;
  FillSmallFootprint(footprint);
  board::TPad& pad = *footprint.GetPad(0);
  std::vector<std::int32_t> ids{pad.GetPadStackId()};
  for (int i = 0; i < 4; ++i) {
    RotatePadStack(footprint, pad, 900000);
    ids.push_back(pad.GetPadStackId());
    EXPECT_EQ(pad.GetRotation() % 1800000, (i + 1) % 2 * 900000);
  }
  for (int i = 3; i >= 0; --i) {
    RotatePadStack(footprint, pad, -900000);
    EXPECT_EQ(pad.GetPadStackId(), ids[static_cast<std::size_t>(i)]) << i;
  }
  EXPECT_EQ(pad.GetLocation(), (TPoint{0, 0}));
}

}  // namespace
}  // namespace fotrel
