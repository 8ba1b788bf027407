// The frame's side of the undo log: the pending log committed as one group, Undo
// and Redo stepping whole groups, the refusals, a failed replay ending the
// history, and the ECO records of connections that the replay reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/editor/netlist/WriteEco.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/UndoRecords.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {
namespace {

using FrameUndoTest = testing::FrameTest;

// Three free lines on a layer that is no copper; their ids.
std::vector<std::int32_t> ThreeLines(TBrevanDatabase& db) {
  std::vector<std::int32_t> ids;
  for (int i = 0; i < 3; ++i) {
    TPCBLine line;
    line.SetLayer(57);
    line.SetStartPoint({i * 100000, 0});
    line.SetEndPoint({i * 100000 + 50000, 0});
    db.AddLine(&line);
    ids.push_back(db.GetLastAddedLineId());
  }
  return ids;
}

// Deletes the lines as one user action: recorded in the pending log, then
// committed.
void DeleteLines(TImgBrevanFrame& frame, const std::vector<std::int32_t>& ids) {
  for (std::int32_t id : ids) {
    frame.PendingLog->RecordLineDeleted(frame.GetDatabase()->FindLineById(id), 1);
    frame.GetDatabase()->DeleteLineById(id);
  }
  frame.CommitPendingLog(*frame.PendingLog, *frame.UndoLog);
}

TEST_F(FrameUndoTest, ADeleteOfThreeObjectsIsOneGroupThatUndoAndRedoStepWhole) {
  const std::vector<std::int32_t> ids = ThreeLines(Db());
  DeleteLines(*Frame, ids);
  ASSERT_EQ(Frame->UndoLog->GetCommandCount(), 3);
  EXPECT_EQ(Frame->PendingLog->GetCommandCount(), 0);
  for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ(Frame->UndoLog->GetCommand(i)->GetActionSize(), 3);
  EXPECT_EQ(Db().GetLineCount(), 0);

  Frame->Undo();
  EXPECT_EQ(Frame->UndoLog->GetPosition(), 0);
  EXPECT_FALSE(Frame->UndoLog->GetCanUndo());
  EXPECT_TRUE(Frame->UndoLog->GetCanRedo());
  ASSERT_EQ(Db().GetLineCount(), 3);
  for (std::int32_t id : ids) EXPECT_NE(Db().FindLineById(id), nullptr) << id;
  EXPECT_EQ(Db().GetModified(), 1);

  Frame->Redo();
  EXPECT_EQ(Frame->UndoLog->GetPosition(), 3);
  EXPECT_EQ(Db().GetLineCount(), 0);
  EXPECT_FALSE(Frame->UndoLog->GetCanRedo());

  // A route under way keeps both from stepping; any other running tool ends
  // first, as Escape ends it, and the step follows.
  Frame->PlaceTool = RouteManual;
  Frame->FirstPointTaken = 1;
  Frame->Undo();
  EXPECT_EQ(Frame->UndoLog->GetPosition(), 3);
  EXPECT_EQ(Frame->PlaceTool, RouteManual);
  Frame->FirstPointTaken = 0;
  Frame->PlaceTool = 0;
  for (const std::uint8_t tool : {std::uint8_t{ChangePick}, std::uint8_t{SpinSelection}}) {
    Frame->EditTool = tool;
    Frame->Undo();
    EXPECT_EQ(Frame->EditTool, EditNone) << int(tool);
    EXPECT_EQ(Frame->UndoLog->GetPosition(), 0) << int(tool);
    Frame->EditTool = tool;
    Frame->Redo();
    EXPECT_EQ(Frame->EditTool, EditNone) << int(tool);
    EXPECT_EQ(Frame->UndoLog->GetPosition(), 3) << int(tool);
  }
  Frame->PlaceTool = PlaceText;
  Frame->Undo();
  EXPECT_EQ(Frame->PlaceTool, PlaceNone);
  EXPECT_EQ(Frame->UndoLog->GetPosition(), 0);
  Frame->Redo();

  // A new edit after an undo ends the redo history.
  Frame->Undo();
  const std::vector<std::int32_t> more = ThreeLines(Db());
  DeleteLines(*Frame, {more.front()});
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 1);
  EXPECT_FALSE(Frame->UndoLog->GetCanRedo());
  Frame->Redo();
  EXPECT_EQ(Db().GetLineCount(), 5);
}

TEST_F(FrameUndoTest, ATrimmedViaIsKeptAsARemovedOne) {
  TElecVia via;
  via.SetSeqNo(2);
  Frame->PendingLog->RecordViaTrimmed(&via, 1);
  Frame->PendingLog->RecordViaRemoved(&via, 1);
  Frame->CommitPendingLog(*Frame->PendingLog, *Frame->UndoLog);
  ASSERT_EQ(Frame->UndoLog->GetCommandCount(), 2);
  EXPECT_EQ(Frame->UndoLog->GetCommand(0)->GetOperationCode(), 49);
  EXPECT_EQ(Frame->UndoLog->GetCommand(1)->GetOperationCode(), 49);
}

TEST_F(FrameUndoTest, CommittingNothingDropsTheHistory) {
  DeleteLines(*Frame, ThreeLines(Db()));
  ASSERT_TRUE(Frame->UndoLog->GetCanUndo());
  Frame->CommitPendingLog(*Frame->PendingLog, *Frame->UndoLog);
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
  EXPECT_FALSE(Frame->UndoLog->GetCanUndo());
  Frame->Undo();
  EXPECT_EQ(Db().GetLineCount(), 0);
}

TEST_F(FrameUndoTest, AReplayThatFailsEndsTheHistoryAndKeepsWhatWasReplayed) {
  // A group of two: a line deleted, then a track changed whose net is gone.
  const std::vector<std::int32_t> ids = ThreeLines(Db());
  Frame->PendingLog->RecordLineDeleted(Db().FindLineById(ids[0]), 1);
  Db().DeleteLineById(ids[0]);
  TTrack orphan(kEmptyTrack);
  orphan.SetNetID(4242);
  orphan.SetTrackID(1);
  Frame->PendingLog->RecordTrack(&orphan, 1);
  Frame->CommitPendingLog(*Frame->PendingLog, *Frame->UndoLog);
  ASSERT_EQ(Frame->UndoLog->GetCommandCount(), 2);
  Frame->Undo();
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
  EXPECT_FALSE(Frame->UndoLog->GetCanUndo());
  EXPECT_FALSE(Frame->UndoLog->GetCanRedo());
  EXPECT_EQ(Db().GetLineCount(), 2);  // the newest command failed first: nothing replayed

  // Newest first: the line comes back before the failing command clears the log.
  Frame->PendingLog->RecordTrack(&orphan, 1);
  Frame->PendingLog->RecordLineDeleted(Db().FindLineById(ids[1]), 1);
  Db().DeleteLineById(ids[1]);
  Frame->CommitPendingLog(*Frame->PendingLog, *Frame->UndoLog);
  Frame->Undo();
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
  EXPECT_NE(Db().FindLineById(ids[1]), nullptr);
}

TEST_F(FrameUndoTest, ConnectionsComingBackAreReportedToTheEcoLogWithTheirPads) {
  const std::filesystem::path eco = std::filesystem::path(Folder.Folder()) / "brevan.eco";
  Frame->EcoLog->SetEcoFileName(eco.string());
  Frame->EcoLog->SetMode(kEcoNewFile);
  ASSERT_TRUE(Frame->EcoLog->StartEcoFile());

  // A net joining a pad of U1 to a free pad.
  TPCBComponentClass& all = *Db().GetComponentSystem().FindClassByID(0);
  if (all.FindComponentByID(0) == nullptr) all.CreatePlaceholder();
  TPCBComponent& holder = *all.FindComponentByID(0);
  if (holder.GetFootprint() == nullptr) holder.SetFootprintID(Db().GetFootprintLibrary().NewFootprint());
  TPCBComponent& u1 = *Db().AddNewComponent();
  u1.GetDesignator().SetText("U1");
  TElecPad* free = holder.AddNewFreePad();
  TElecPad* pin = u1.AddNewFreePad();
  ASSERT_NE(free, nullptr);
  ASSERT_NE(pin, nullptr);
  TSingleNet& net = *Db().GetNetSystem().AllNets()->AddNewNet();
  net.SetName("SIG");
  for (TElecPad* pad : {pin, free}) {
    pad->SetNetID(net.GetNetID());
    net.AddPad(pad);
  }
  TTrack link;
  link.SetNetID(net.GetNetID());
  link.SetStartComponentID(u1.GetID());
  link.SetStartPadID(pin->GetPadID());
  link.SetEndComponentID(0);
  link.SetEndPadID(free->GetPadID());
  TTrack* track = net.AddTrackCopy(&link, 1);
  net.RelinkTrack(track);
  ASSERT_NE(track->GetEndPad(), nullptr);

  const std::int32_t trackId = track->GetTrackID();
  Frame->PendingLog->RecordTrackDeleted(track, 1);
  net.DeleteTrackByID(trackId);
  Frame->CommitPendingLog(*Frame->PendingLog, *Frame->UndoLog);
  Frame->Undo();
  ASSERT_NE(net.FindTrackByID(trackId), nullptr);
  Frame->Redo();

  std::ifstream in(eco);
  std::stringstream text;
  text << in.rdbuf();
  const std::string pins = "SIG|U1|" + pin->GetPadName() + "|COMPONENT0|" + free->GetPadName();
  EXPECT_NE(text.str().find("ADDTRACK"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("DELETETRACK"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find(pins), std::string::npos) << text.str();
}

// Net A's one connection carries id 4 (the ids before it were taken by tracks
// since gone). Unrouting the net and taking it back gives the connection its
// own id and the net its counter, however often the change is undone and
// redone: later records name the track by that id.
TEST_F(FrameUndoTest, AnUnroutedNetComesBackWithItsTrackIds) {
  OpenSmallBoard();
  // The board as opened, its connection given id 4 like the frame's.
  const auto renumber = [](TBrevanDatabase& db) -> TSingleNet& {
    TSingleNet& a = *db.GetNetSystem().AllNets()->FindNetByName("A");
    a.GetTrack(0)->SetTrackID(4);
    a.SetLastTrackID(6);
    return a;
  };
  std::unique_ptr<TBrevanDatabase> opened = OpenBoardFile(Folder.Folder(), "small.Brevan");
  renumber(*opened);
  TSingleNet& net = renumber(Db());
  ASSERT_EQ(net.GetTrackCount(), 1);
  const auto differences = [&] {
    std::string text;
    for (const std::string& line : testing::CompareBoards(Db(), *opened, 100).Lines)
      if (line.find("modified") == std::string::npos && line.find(": box") == std::string::npos &&
          line.find(": outline") == std::string::npos)
        text += line + "\n";
    return text;
  };
  ASSERT_EQ(differences(), "");

  net.SetSelected(1);
  Frame->SelectDatabase->AddSelectedNet(&net);
  Frame->UnrouteByKind(2);
  ASSERT_EQ(net.GetTrackCount(), 1);
  EXPECT_EQ(net.GetTrack(0)->GetSegCount(), 0) << "only the flying line is left";
  ASSERT_TRUE(Frame->UndoLog->GetCanUndo());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Frame->Undo();
    EXPECT_EQ(differences(), "");
    EXPECT_EQ(net.GetLastTrackID(), 6);
    ASSERT_EQ(net.GetTrackCount(), 1);
    EXPECT_EQ(net.GetTrack(0)->GetTrackID(), 4);
    EXPECT_EQ(net.GetTrack(0)->GetSeg(0)->GetTrackID(), 4);
    Frame->Redo();
    ASSERT_EQ(net.GetTrackCount(), 1);
    EXPECT_EQ(net.GetTrack(0)->GetSegCount(), 0);
  }
  // A record naming the track by its id after the round trip still finds it.
  Frame->Undo();
  EXPECT_NE(net.FindTrackByID(4), nullptr);
}

// A group whose replay first puts a segment back into net A's connection (which
// lists the connection among the tracks to chain again) and then replaces or
// deletes the whole net: the connections freed with it must not be chained at
// the end of the replay.
TEST_F(FrameUndoTest, TracksFreedWithTheirNetAreNotChainedAfterTheReplay) {
  struct Case {
    const char* Name;
    void (*Record)(TCommandManger& log, TSingleNet& net);
    bool NetStays;
  };
  const Case cases[] = {
      {"the net exchanged for its copy", [](TCommandManger& log, TSingleNet& net) { log.RecordNetChange(&net, 1); },
       true},
      {"the net deleted",
       [](TCommandManger& log, TSingleNet& net) {
         TStackNet added;
         added.FillFromNet(&net);
         log.RecordNetAdded(&added, 1);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    OpenSmallBoard();
    TSingleNet& net = *Db().GetNetSystem().AllNets()->FindNetByName("A");
    TTrack& track = *net.GetTrack(0);
    c.Record(*Frame->PendingLog, net);
    Frame->PendingLog->RecordSegRemoved(track.FindSegBySeqNo(1), 1);
    track.DeleteSegBySeqNo(1);
    track.SetFigCount(track.GetFigCount());
    Frame->CommitPendingLog(*Frame->PendingLog, *Frame->UndoLog);
    ASSERT_EQ(Frame->UndoLog->GetCommandCount(), 2);
    Frame->Undo();
    EXPECT_EQ(Frame->UndoLog->GetPosition(), 0);
    TSingleNet* after = Db().GetNetSystem().AllNets()->FindNetByName("A");
    if (!c.NetStays) {
      EXPECT_EQ(after, nullptr);
      TearDown();
      continue;
    }
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(DifferencesFromOpened(), "");
    Frame->Redo();
    ASSERT_EQ(after->GetTrackCount(), 1);
    EXPECT_EQ(after->GetTrack(0)->GetSegCount(), 0);
    Frame->Undo();
    EXPECT_EQ(DifferencesFromOpened(), "");
    TearDown();
  }
}

}  // namespace
}  // namespace board
