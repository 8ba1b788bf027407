// Moves, turns, flips and alignments of the selection: one undo group that Undo
// takes back field for field, everything put back when the online check
// refuses, and the locked-object question.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/OpenBoard.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/document/tests/BoardFixture.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/testing/BoardComparison.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

class FrameMoveTest : public testing::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    OpenSmallBoard();
    Frame->PCBiniData->SetOnlineDRCMode(kOnlineOff);
  }


  TPCBComponent& Part(const std::string& designator) { return *Frame->FindComponentByDesignator(designator); }

  void Select(TPCBComponent& c) {
    c.SetSelected(1);
    Frame->SelectDatabase->AddSelectedComponent(&c);
  }

  std::vector<int> UndoCodes() const {
    std::vector<int> codes;
    for (std::int32_t i = 0; i < Frame->UndoLog->GetCommandCount(); ++i)
      codes.push_back(Frame->UndoLog->GetCommand(i)->GetOperationCode());
    return codes;
  }

  // Every command of the log belongs to one group of the log's size.
  void ExpectOneGroup() const {
    const std::int32_t n = Frame->UndoLog->GetCommandCount();
    ASSERT_GT(n, 0);
    for (std::int32_t i = 0; i < n; ++i) EXPECT_EQ(Frame->UndoLog->GetCommand(i)->GetActionSize(), n) << i;
  }

  platform::ScriptedMessageBox Script;
  platform::ScopedMessageBoxHandler Box{&Script};
};

// A move, a turn by the step, a flip and a spin of R2: each one group in
// UndoLog, the selection emptied, and Undo gives the opened board back.
TEST_F(FrameMoveTest, EachChangeOfPlaceIsOneGroupThatUndoTakesBackFieldForField) {
  struct Case {
    const char* Name;
    std::vector<int> Codes;
    std::function<void(TImgBrevanFrame&, TPCBComponent&)> Run;
  };
  const std::vector<Case> cases = {
      // The routed segment at R2's pad follows it: the checker's edits (track
      // ends 51, segment 146, a flying line 43 where it cannot) share the group.
      {"move", {51, 146, 43, 52},
       [](TImgBrevanFrame& f, TPCBComponent& c) {
         f.PrepareSelectionForMove();
         f.PrepareMoveCheck();
         f.PasteDropPoint = f.GetSelectionReferencePoint();
         f.SelectDatabase->MoveSelection(250000, -120000, 1, 1);
         f.RecordSelectionMove(0);
         EXPECT_EQ(c.GetPosition(), (TPoint{1250000, -120000}));
       }},
      {"turn by the step about its own point", {51, 146, 52},
       [](TImgBrevanFrame& f, TPCBComponent& c) {
         f.PCBiniData->SetRotationStep(450000);
         f.RotateComponentsByStep(0, 0, 0);
         EXPECT_EQ(c.GetRotation(), 450000);
         EXPECT_EQ(c.GetPosition(), (TPoint{1000000, 0}));
       }},
      {"turn by the step about a point", {51, 146, 43, 52},
       [](TImgBrevanFrame& f, TPCBComponent& c) {
         f.PCBiniData->SetRotationStep(900000);
         f.RotateComponentsByStep(1, 0, 0);
         EXPECT_EQ(c.GetPosition(), (TPoint{0, 1000000}));
       }},
      {"flip", {51, 146, 150},
       [](TImgBrevanFrame& f, TPCBComponent& c) {
         const std::uint8_t side = c.GetSide();
         f.FlipSelectedComponents();
         EXPECT_NE(c.GetSide(), side);
       }},
      {"spin", {51, 146, 52},
       [](TImgBrevanFrame& f, TPCBComponent& c) {
         f.StartSpin();
         EXPECT_EQ(f.EditTool, SpinSelection);
         f.CursorPoint = {1000000, 500000};  // straight above the part: 90 degrees
         f.SpinStep();
         EXPECT_DOUBLE_EQ(f.SpinAngle, 90.0);
         f.FinishSpin();
         EXPECT_EQ(c.GetRotation(), 900000);
         // The spin tool stays for the next pick until it is cancelled.
         EXPECT_EQ(f.EditTool, SpinSelection);
         f.CancelCurrentTool();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    TPCBComponent& r2 = Part("R2");
    Select(r2);
    c.Run(*Frame, r2);
    EXPECT_EQ(UndoCodes(), c.Codes);
    ExpectOneGroup();
    EXPECT_EQ(Frame->SelectDatabase->GetObjectCount(), 0);
    EXPECT_EQ(Frame->EditTool, EditNone);
    EXPECT_NE(DifferencesFromOpened(), "");
    Frame->Undo();
    EXPECT_EQ(DifferencesFromOpened(), "");
    Frame->Redo();
    EXPECT_NE(DifferencesFromOpened(), "");
  }
}

// Both parts and their track selected: the segment leaves for its whole track,
// the track for its whole net (whose pads all move), and the move records the
// two parts and the net in one group. The track's
// ends sit on the moved pads, so they are joined at both ends after the move,
// yet Undo must bring its end points back with everything else.
TEST_F(FrameMoveTest, PartsWithTheirTrackMoveAsOneGroup) {
  Select(Part("R1"));
  Select(Part("R2"));
  TSingleNet* a = Db().GetNetSystem().AllNets()->FindNetByName("A");
  TTrack* track = a->GetTrack(0);
  TTrackSeg* seg = track->GetSeg(0);
  seg->SetSelected(1);
  Frame->SelectDatabase->AddSelectedTrackSeg(seg);
  ASSERT_TRUE(Frame->PrepareSelectionForMove());
  EXPECT_EQ(Frame->SelectDatabase->GetSelectedTrackSegCount(), 0);
  EXPECT_EQ(Frame->SelectDatabase->GetSelectedTrackCount(), 0);
  EXPECT_EQ(Frame->SelectDatabase->GetSelectedNetCount(), 1);
  Frame->PrepareMoveCheck();
  Frame->PasteDropPoint = Frame->GetSelectionReferencePoint();
  Frame->SelectDatabase->MoveSelection(0, 300000, 1, 1);
  Frame->RecordSelectionMove(0);
  EXPECT_EQ(UndoCodes(), (std::vector<int>{141, 52, 52}));
  ExpectOneGroup();
  EXPECT_EQ(seg->GetStartPoint(), (TPoint{0, 300000}));
  EXPECT_EQ(track->GetStartPoint(), (TPoint{0, 300000}));
  EXPECT_EQ(track->GetEndPoint(), (TPoint{1000000, 300000}));
  Frame->Undo();
  EXPECT_EQ(seg->GetStartPoint(), (TPoint{0, 0}));
  EXPECT_EQ(seg->GetEndPoint(), (TPoint{1000000, 0}));
  EXPECT_EQ(track->GetStartPoint(), (TPoint{0, 0}));
  EXPECT_EQ(track->GetEndPoint(), (TPoint{1000000, 0}));
  EXPECT_EQ(track->GetStartHeld(), 0);
  EXPECT_EQ(track->GetEndHeld(), 0);
  EXPECT_EQ(Part("R1").GetPosition(), (TPoint{0, 0}));
  EXPECT_EQ(Part("R2").GetPosition(), (TPoint{1000000, 0}));
  EXPECT_EQ(DifferencesFromOpened(), "");
  Frame->Redo();
  EXPECT_EQ(track->GetStartPoint(), (TPoint{0, 300000}));
  EXPECT_EQ(track->GetEndPoint(), (TPoint{1000000, 300000}));
}

// A selection of only component pads cannot move; a designator of a selected
// part leaves the selection.
TEST_F(FrameMoveTest, PreparingDropsWhatMovesWithItsOwner) {
  TPCBComponent& r1 = Part("R1");
  TElecPad* pad = r1.FindPadByName("1");
  pad->SetSelected(1);
  Frame->SelectDatabase->AddSelectedPad(pad);
  EXPECT_FALSE(Frame->PrepareSelectionForMove());
  Select(r1);
  Frame->SelectDatabase->AddSelectedDesignator(&r1.GetDesignator());
  EXPECT_TRUE(Frame->PrepareSelectionForMove());
  EXPECT_EQ(Frame->SelectDatabase->GetSelectedDesignatorCount(), 0);
  EXPECT_EQ(Frame->SelectDatabase->GetObjectCount(), 1);
}

// The check refuses (mode "Prevent Errors", the part off the board): the part
// is back where it was, turned back, and nothing is recorded.
TEST_F(FrameMoveTest, ARefusedChangeIsTakenBackWholeAndRecordsNothing) {
  Frame->PCBiniData->SetOnlineDRCMode(kOnlinePrevent);
  TPCBComponent& r2 = Part("R2");
  Select(r2);
  Frame->PrepareMoveCheck();
  Frame->PasteDropPoint = Frame->GetSelectionReferencePoint();
  Frame->SelectDatabase->MoveSelection(900000000, 0, 1, 1);
  Frame->RecordSelectionMove(0);
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
  EXPECT_EQ(DifferencesFromOpened(), "");

  // In "Warn Errors" the user is asked; Yes cancels.
  Frame->PCBiniData->SetOnlineDRCMode(kOnlineWarn);
  Script.Push(platform::MsgResult::Yes);
  Frame->SelectDatabase->MoveSelection(900000000, 0, 1, 1);
  Frame->RecordSelectionMove(0);
  ASSERT_EQ(Script.Asked().size(), 1u);
  EXPECT_EQ(Script.Asked()[0].Text, "The operation violated design rules,whether to cancel this operation ?");
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
  EXPECT_EQ(DifferencesFromOpened(), "");
}

TEST_F(FrameMoveTest, LockedPartsAreMovedOnlyWhenTheUserSaysYes) {
  TPCBComponent& r2 = Part("R2");
  r2.SetLocked(1);
  const std::uint8_t side = r2.GetSide();
  Select(r2);
  Script.Push(platform::MsgResult::No);
  Frame->PopupMenuMoveClick();
  ASSERT_EQ(Script.Asked().size(), 1u);
  EXPECT_EQ(Script.Asked()[0].Text, "This selection contains locked primitives. Continue?");
  EXPECT_EQ(Script.Asked()[0].Icon, platform::MsgIcon::Warning);
  EXPECT_EQ(Script.Asked()[0].Buttons, platform::MsgButtons::YesNo);
  EXPECT_EQ(Frame->EditTool, EditNone);
  Script.Push(platform::MsgResult::No);
  Frame->FlipSelectedComponents();  // asked again, No: not flipped
  EXPECT_EQ(r2.GetSide(), side);

  Script.Push(platform::MsgResult::Yes);
  Frame->PopupMenuMoveClick();
  EXPECT_EQ(Frame->EditTool, MoveSelection);
  EXPECT_EQ(Frame->MoveStarted, 1);
  EXPECT_EQ(Frame->PasteDropPoint, (TPoint{1000000, 0}));
  // Cancelled before the drop: nothing moved, nothing recorded.
  Frame->CancelCurrentTool();
  EXPECT_EQ(Frame->EditTool, EditNone);
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
}

// A spin cancelled turns the parts back; a drop at the lift point with a
// whole turn records nothing.
TEST_F(FrameMoveTest, CancellingASpinTurnsThePartsBack) {
  TPCBComponent& r2 = Part("R2");
  Select(r2);
  Frame->StartSpin();
  Frame->CursorPoint = {1000000, 500000};
  Frame->SpinStep();
  EXPECT_EQ(r2.GetRotation(), 900000);
  Frame->PasteDropPoint = Frame->GetSelectionReferencePoint();
  Frame->CancelCurrentTool();
  EXPECT_EQ(r2.GetRotation(), 0);
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
}

}  // namespace
}  // namespace board
