// The undo log: recording, stepping back and forth over actions, dropping the
// redo part, and the identifiers the copies carry.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "board/model/document/CommandManger.h"
#include "board/model/document/PureTrack.h"
#include "board/model/document/UndoRecords.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackRecord.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {
namespace {

TPCBLine Line(std::int32_t id) {
  TPCBLine line;
  line.SetId(id);
  return line;
}

// The undo of one action as an owner does it; false when the action size is 0.
bool UndoAction(TCommandManger& log, std::vector<std::int32_t>& undone) {
  const std::int32_t n = log.GetLastDoneCommand()->GetActionSize();
  if (n == 0) return false;
  for (std::int32_t i = 0; i < n; ++i) {
    undone.push_back(log.GetLastDoneCommand()->GetLine()->GetId());
    log.StepBack();
  }
  return true;
}

bool RedoAction(TCommandManger& log, std::vector<std::int32_t>& redone) {
  const std::int32_t n = log.GetNextRedoCommand()->GetActionSize();
  if (n == 0) return false;
  for (std::int32_t i = 0; i < n; ++i) {
    redone.push_back(log.GetNextRedoCommand()->GetLine()->GetId());
    log.StepForward();
  }
  return true;
}

TEST(CommandManger, RecordsStepsAndDropsTheRedoPart) {
  TCommandManger log;
  log.Clear();
  EXPECT_EQ(log.GetCommandCount(), 0);
  EXPECT_FALSE(log.GetCanUndo());
  EXPECT_FALSE(log.GetCanRedo());

  const TPCBLine a = Line(1), b = Line(2), c = Line(3), d = Line(4);
  log.RecordLineAdded(&a, 1);
  for (const TPCBLine* line : {&b, &c, &d}) log.RecordLineDeleted(line, 3);  // one action of three
  log.RecordLineAdded(nullptr, 1);
  EXPECT_EQ(log.GetCommandCount(), 4);
  EXPECT_EQ(log.GetPosition(), 4);
  EXPECT_FALSE(log.GetCanRedo());
  EXPECT_EQ(log.GetCommand(1)->GetOperationCode(), 11);
  EXPECT_EQ(log.GetCommand(-1), nullptr);
  EXPECT_EQ(log.GetCommand(4), nullptr);

  std::vector<std::int32_t> steps;
  ASSERT_TRUE(UndoAction(log, steps));  // the three-command action at once
  EXPECT_EQ(steps, (std::vector<std::int32_t>{4, 3, 2}));
  EXPECT_EQ(log.GetPosition(), 1);
  EXPECT_TRUE(log.GetCanUndo());
  ASSERT_TRUE(UndoAction(log, steps));
  EXPECT_EQ(log.GetPosition(), 0);
  EXPECT_FALSE(log.GetCanUndo());
  EXPECT_TRUE(log.GetCanRedo());
  EXPECT_EQ(log.GetLastDoneCommand(), nullptr);

  steps.clear();
  ASSERT_TRUE(RedoAction(log, steps));
  ASSERT_TRUE(RedoAction(log, steps));
  EXPECT_EQ(steps, (std::vector<std::int32_t>{1, 2, 3, 4}));
  EXPECT_FALSE(log.GetCanRedo());

  // Undo the action of three, then record: the undone commands go.
  ASSERT_TRUE(UndoAction(log, steps));
  const TPCBLine e = Line(5);
  log.RecordLineChange(&e, 1);
  EXPECT_EQ(log.GetCommandCount(), 2);
  EXPECT_EQ(log.GetCommand(1)->GetLine()->GetId(), 5);
  EXPECT_TRUE(log.GetCanUndo());
  EXPECT_FALSE(log.GetCanRedo());

  log.GetCommand(1)->SetActionSize(0);  // an action of size 0 undoes nothing
  EXPECT_FALSE(UndoAction(log, steps));

  log.DeleteCommand(5);
  log.DeleteCommand(0);
  EXPECT_EQ(log.GetCommandCount(), 1);
  EXPECT_EQ(log.GetPosition(), 2);  // positions are the scratch owner's affair
  log.Clear();
  EXPECT_EQ(log.GetCommandCount(), 0);
  EXPECT_EQ(log.GetPosition(), 0);
  EXPECT_FALSE(log.GetCanUndo());
}

// Commands joined to the newest action are taken back and brought again with
// it; with nothing applied, or with something to redo, nothing is joined.
TEST(CommandManger, JoinsCommandsToTheNewestActionOnly) {
  const TPCBLine a = Line(1), b = Line(2), c = Line(3), d = Line(4), e = Line(5);
  const auto group = [](std::initializer_list<const TPCBLine*> lines) {
    auto g = std::make_unique<TCommandManger>();
    for (const TPCBLine* line : lines) g->RecordLineChange(line, 1);
    return g;
  };
  TCommandManger log;
  EXPECT_FALSE(log.JoinNewestAction(*group({&a})));
  EXPECT_EQ(log.GetCommandCount(), 0);

  log.RecordLineAdded(&a, 1);
  log.RecordLineAdded(&b, 2);
  log.RecordLineAdded(&c, 2);
  auto joined = group({&d, &e});
  ASSERT_TRUE(log.JoinNewestAction(*joined));
  EXPECT_EQ(joined->GetCommandCount(), 0);
  EXPECT_EQ(log.GetCommandCount(), 5);
  std::vector<std::int32_t> steps;
  ASSERT_TRUE(UndoAction(log, steps));
  EXPECT_EQ(steps, (std::vector<std::int32_t>{5, 4, 3, 2}));
  steps.clear();
  ASSERT_TRUE(RedoAction(log, steps));
  EXPECT_EQ(steps, (std::vector<std::int32_t>{2, 3, 4, 5}));

  // Joined first, they go ahead of the action's own: undone last, done first.
  const TPCBLine f = Line(6);
  ASSERT_TRUE(log.JoinNewestAction(*group({&f}), true));
  steps.clear();
  ASSERT_TRUE(UndoAction(log, steps));
  EXPECT_EQ(steps, (std::vector<std::int32_t>{5, 4, 3, 2, 6}));
  steps.clear();
  ASSERT_TRUE(RedoAction(log, steps));
  EXPECT_EQ(steps, (std::vector<std::int32_t>{6, 2, 3, 4, 5}));

  // Undone, the action is not the newest applied one: the redo part stays whole.
  ASSERT_TRUE(UndoAction(log, steps));
  auto refused = group({&a});
  EXPECT_FALSE(log.JoinNewestAction(*refused));
  EXPECT_EQ(refused->GetCommandCount(), 1);
  EXPECT_EQ(log.GetCommandCount(), 6);
  EXPECT_TRUE(log.GetCanRedo());
}

TEST(CommandManger, CopiesCarryTheLiveIdentifiers) {
  TCommandManger log;
  TPCBLine copper = Line(6);
  copper.SetLayer(1);
  copper.SetNetID(12);
  log.RecordNetLineMove(&copper, 10, -20, 1, 2, 900000, 1);
  const TCodeStoreObject* move = log.GetCommand(0)->GetCodeStore();
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(log.GetCommand(0)->GetOperationCode(), 56);
  EXPECT_EQ(move->GetObjectID(), 6);
  EXPECT_EQ(move->GetNetID(), 12);
  EXPECT_EQ(move->GetDY(), -20);
  EXPECT_EQ(move->GetAngle(), 900000);

  TTrack track(TEmptyTrack{});
  track.SetNetID(3);
  track.SetTrackID(7);
  TElecPad pad;
  pad.SetPadID(2);
  pad.SetComponentID(5);
  track.SetStartPad(&pad);
  TDataTrackSeg seg;
  seg.SetSeqNo(4);
  seg.SetTrackID(7);
  seg.SetNetID(3);
  seg.SetWidth(250);
  track.AddSeg(&seg);
  log.RecordTrack(&track, 1);
  const TTrack* copy = log.GetCommand(1)->GetTrack();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetStartPad(), nullptr);  // never a live pad
  EXPECT_EQ(copy->GetStartPadID(), 2);
  EXPECT_EQ(copy->GetStartComponentID(), 5);
  EXPECT_EQ(copy->GetTrackID(), 7);
  EXPECT_EQ(copy->GetSeg(0)->GetSeqNo(), 4);

  log.RecordSegWidth(track.GetSeg(0), 1);
  EXPECT_EQ(log.GetCommand(2)->GetCodeStore()->GetValue(), 250);
  EXPECT_EQ(log.GetCommand(2)->GetCodeStore()->GetOwnerID(), 7);

  track.SetEndHeld(1);
  log.RecordTrackMove(&track, 1, 1, 0, 0, 0, 1);
  EXPECT_EQ(log.GetCommand(3)->GetCodeStore()->GetValue(), 2);  // the held end, not the joined one
  track.SetEndHeld(0);

  log.RecordDesignatorHidden(0, 1, 1);  // no component: nothing
  log.RecordCommentHidden(5, 1, 1);
  EXPECT_EQ(log.GetCommandCount(), 5);
  EXPECT_EQ(log.GetCommand(4)->GetOperationCode(), 138);
  EXPECT_EQ(log.GetCommand(4)->GetCodeStore()->GetFlag(), 1);
}

TEST(CommandManger, TrackRecordedOnceFromItsPlainCopy) {
  TCommandManger log;
  TTrack track(TEmptyTrack{});
  track.SetNetID(2);
  track.SetTrackID(9);
  log.RecordTrackEnds(&track, 1);
  EXPECT_TRUE(log.IsTrackRecorded(&track));  // a code-51 command is enough

  TPureTrack plain;
  plain.SetNetID(2);
  plain.SetTrackID(4);
  plain.SetFirstFlag(1);
  plain.SetSecondFlag(2);
  TDataTrackSeg seg;
  seg.SetSeqNo(1);
  plain.AddSeg(&seg);
  log.RecordPlainTrack(&plain);
  log.RecordPlainTrack(&plain);
  EXPECT_EQ(log.GetCommandCount(), 2);
  const TTrack* copy = log.GetCommand(1)->GetTrack();
  EXPECT_EQ(log.GetCommand(1)->GetActionSize(), 1);
  EXPECT_EQ(copy->GetTrackID(), 4);
  EXPECT_EQ(copy->GetSegCount(), 1);
  EXPECT_EQ(copy->GetStoredFigCount(), 1);
  EXPECT_EQ(copy->GetMergeMark(), 1);
  EXPECT_EQ(copy->GetCarriedByte(), 2);
  TTrack other(TEmptyTrack{});
  other.SetNetID(2);
  other.SetTrackID(5);
  EXPECT_FALSE(log.IsTrackRecorded(&other));
}

}  // namespace
}  // namespace board
