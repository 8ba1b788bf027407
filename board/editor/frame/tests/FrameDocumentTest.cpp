#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "board/editor/connectivity/ConnSystem.h"
#include "board/editor/connectivity/NetComb.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/OpenBoard.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/document/tests/BoardFixture.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/testing/BoardComparison.h"
#include "board/model/testing/RecordBytes.h"
#include "board/model/shapes/PCBLine.h"
#include "platform/ProgramFolder.h"
#include "platform/MessageBox.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/tests/DatabaseFixtures.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BasicLine.h"

namespace board {
namespace {

using testing::FrameTest;

// The small board with two resistors, saved by the board file's writer.
void WriteSmallBoard(const testing::TTempFolder& folder, const std::string& name) {
  std::unique_ptr<TBrevanDatabase> board = testing::SmallLiveBoard();
  TPureBrevanDatabase snapshot;
  CopyDatabaseToSnapshot(board.get(), &snapshot);
  std::string error;
  ASSERT_TRUE(SaveBoardFile(snapshot, folder.File(name), &error)) << error;
}

TEST_F(FrameTest, ReadsANativeBoardAsTheEditorOpensIt) {
  WriteSmallBoard(Folder, "small.Brevan");
  ASSERT_TRUE(Frame->LoadNativeBoard(Folder.Folder(), "small.Brevan"));
  EXPECT_EQ(Frame->DocumentReady, 1);
  EXPECT_EQ(Db().GetDocumentName(), "small.Brevan");
  EXPECT_EQ(Db().GetSaved(), 1);
  EXPECT_EQ(Db().GetModified(), 0);
  EXPECT_FALSE(Frame->LayerTabs.empty());
  // The same board as the open of the board file gives, post-processed.
  std::unique_ptr<TBrevanDatabase> opened = OpenBoardFile(Folder.Folder(), "small.Brevan");
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(Db().GetNetSystem().AllNets()->GetNetCount(), opened->GetNetSystem().AllNets()->GetNetCount());
  EXPECT_EQ(Db().GetPadCount(), opened->GetPadCount());
  // The routed track from pad centre to pad centre keeps its copper: one segment,
  // no flying line, both ends on their pads.
  for (TBrevanDatabase* board : {&Db(), opened.get()}) {
    const TSingleNet* a = board->GetNetSystem().AllNets()->FindNetByName("A");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->GetTrackCount(), 1);
    const TTrack& track = *a->GetTrack(0);
    ASSERT_EQ(track.GetSegCount(), 1);
    EXPECT_EQ(track.GetFlyCount(), 0);
    const TTrackSeg& seg = *track.GetSeg(0);
    EXPECT_EQ(std::minmax(seg.GetStartPoint().X, seg.GetEndPoint().X), std::minmax(0, 1000000));
    EXPECT_EQ(seg.GetStartPoint().Y, 0);
    EXPECT_EQ(seg.GetEndPoint().Y, 0);
    ASSERT_NE(track.GetStartPad(), nullptr);
    ASSERT_NE(track.GetEndPad(), nullptr);
  }
  // The move box and the view work on the new board.
  EXPECT_EQ(Frame->MoveBox != nullptr, true);
  Frame->ZoomToBoard();
  EXPECT_LT(Frame->ViewRight - Frame->ViewLeft, 1000000000);
}

TEST_F(FrameTest, AFileThatCannotBeReadLeavesTheEmptyBoardBound) {
  platform::ScriptedMessageBox answers;
  platform::ScopedMessageBoxHandler scoped(&answers);
  Folder.Write("damaged.Brevan", testing::TRecordBytes().Raw(".BRV").U8(0).Data);
  for (const char* name : {"damaged.Brevan", "missing.Brevan"}) {
    answers.Clear();
    EXPECT_FALSE(Frame->LoadNativeBoard(Folder.Folder(), name));
    EXPECT_EQ(answers.Asked().size(), 1u) << name;
    EXPECT_EQ(Frame->DocumentReady, 1);
    EXPECT_EQ(Db().GetTotalObjectCount(), 0);
    EXPECT_TRUE(Db().GetDocumentName().empty());
  }
}

TEST_F(FrameTest, SavesTheBoardItHoldsAndSaysWhenNothingWasWritten) {
  WriteSmallBoard(Folder, "small.Brevan");
  ASSERT_TRUE(Frame->LoadNativeBoard(Folder.Folder(), "small.Brevan"));
  Db().SetModified(1);
  ASSERT_TRUE(Frame->SaveToFile(Folder.Folder(), "copy.Brevan"));
  EXPECT_EQ(Db().GetDocumentName(), "copy.Brevan");
  EXPECT_EQ(Db().GetDocumentFolder(), Folder.Folder());
  EXPECT_EQ(Db().GetModified(), 0);
  EXPECT_EQ(Db().GetSaved(), 1);
  // The copy read into another frame is the board that was saved.
  TImgBrevanFrame second;
  second.BindSettings(Settings.get());
  ASSERT_TRUE(second.LoadNativeBoard(Folder.Folder(), "copy.Brevan"));
  const testing::TBoardDifferences differences = testing::CompareBoards(Db(), *second.GetDatabase());
  // What the file does not keep: the order of "No Net"'s pads (component order in
  // the file), the numbering of its one connection, and the texts' measured boxes
  // with the outlines laid out from them (each frame measures at its own view).
  const auto measured = [](const std::string& kind) {
    for (const char* text : {"designator: ", "comment: "})
      for (const char* what : {"record", "box", "outline"})
        if (kind.find(std::string(text) + what) != std::string::npos) return true;
    return false;
  };
  for (const auto& [kind, count] : differences.Kinds)
    EXPECT_TRUE(kind == "nets/class/net/pad: key" || kind == "nets/class/net/track: id" ||
                kind == "nets/class/net/track/flying line: net and track" || measured(kind))
        << differences.Text();

  // A folder that does not exist: nothing written, the board keeps its file.
  platform::ScriptedMessageBox answers;
  platform::ScopedMessageBoxHandler scoped(&answers);
  Db().SetModified(1);
  EXPECT_FALSE(Frame->SaveToFile(Folder.Folder() + "no-such-folder/", "lost.Brevan"));
  EXPECT_EQ(answers.Asked().size(), 1u);
  EXPECT_EQ(Db().GetDocumentName(), "copy.Brevan");
  EXPECT_EQ(Db().GetModified(), 1);
  EXPECT_FALSE(std::filesystem::exists(Folder.Folder() + "no-such-folder/lost.Brevan"));
  ASSERT_TRUE(Frame->SaveToOwnFile());
  EXPECT_EQ(Db().GetModified(), 0);
}

// A save that writes nothing, because the saver is missing or the write fails,
// says so; the board stays modified with its undo history and its own file, and
// the file on disk stays whole.
TEST_F(FrameTest, ASaveThatWritesNothingKeepsTheBoardModifiedWithItsHistory) {
  WriteSmallBoard(Folder, "small.Brevan");
  ASSERT_TRUE(Frame->LoadNativeBoard(Folder.Folder(), "small.Brevan"));
  const auto read = [this] {
    std::ifstream in(Folder.File("small.Brevan"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string before = read();
  TPCBLine line;
  line.SetLayer(57);
  line.SetEndPoint({50000, 0});
  Db().AddLine(&line);
  Frame->PendingLog->RecordLineDeleted(Db().FindLineById(Db().GetLastAddedLineId()), 1);
  Db().DeleteLineById(Db().GetLastAddedLineId());
  Frame->CommitPendingLog(*Frame->PendingLog, *Frame->UndoLog);
  ASSERT_TRUE(Frame->UndoLog->GetCanUndo());
  Db().SetModified(1);

  const std::string empty = Folder.Folder() + "program/";  // a program folder without the saver
  std::filesystem::create_directories(empty);
  const struct {
    const char* Name;
    std::string ProgramFolder;
    std::string Folder;
  } cases[] = {
      {"the saver missing", empty, Folder.Folder()},
      {"the write failing", SUITE_PROGRAM_DIR "/", Folder.Folder() + "small.Brevan/"},
  };
  for (const auto& c : cases) {
    platform::SetProgramFolder(c.ProgramFolder);
    platform::ScriptedMessageBox answers;
    platform::ScopedMessageBoxHandler scoped(&answers);
    EXPECT_FALSE(Frame->SaveToFile(c.Folder, "small.Brevan")) << c.Name;
    ASSERT_EQ(answers.Asked().size(), 1u) << c.Name;
    EXPECT_NE(answers.Asked()[0].Text.find("could not be written"), std::string::npos) << c.Name;
    EXPECT_EQ(Db().GetModified(), 1) << c.Name;
    EXPECT_TRUE(Frame->UndoLog->GetCanUndo()) << c.Name;
    EXPECT_EQ(Db().GetDocumentFolder(), Folder.Folder()) << c.Name;
    EXPECT_EQ(read(), before) << c.Name;
  }
  platform::SetProgramFolder(SUITE_PROGRAM_DIR "/");
  ASSERT_TRUE(Frame->SaveToOwnFile());
  EXPECT_FALSE(Frame->UndoLog->GetCanUndo());
  EXPECT_EQ(Db().GetModified(), 0);
}


// Opened as the main window opens it, both marks are taken from the copper:
// U1-U2 joined (and no longer drawn), U2-U3 not.
TEST_F(FrameTest, OpeningTakesThePlaneMarksOfTheFlyingLinesFromThePouredCopper) {
  const std::vector<TPoint> at = testing::AddStalePlaneMarks(Db());
  TPureBrevanDatabase snapshot;
  CopyDatabaseToSnapshot(&Db(), &snapshot);
  std::string error;
  ASSERT_TRUE(SaveBoardFile(snapshot, Folder.File("stale.Brevan"), &error)) << error;

  ASSERT_TRUE(Frame->LoadNativeBoard(Folder.Folder(), "stale.Brevan"));
  Frame->PrepareOpenedBoard();
  EXPECT_EQ(testing::GroundPlaneMarks(Db(), at), (std::map<std::string, int>{{"U1-U2", 1}, {"U2-U3", 0}}));
}

// Opened as the main window opens it, every net's connections are built once:
// the builder runs once on each net but "No Net", and the copper groups that
// pours and planes join are built once for the one net with a pour.
TEST_F(FrameTest, OpeningBuildsEveryNetsConnectionsOnce) {
  testing::AddStalePlaneMarks(Db());
  TPureBrevanDatabase snapshot;
  CopyDatabaseToSnapshot(&Db(), &snapshot);
  std::string error;
  ASSERT_TRUE(SaveBoardFile(snapshot, Folder.File("counted.Brevan"), &error)) << error;

  const std::uint64_t builds = NetBuildRuns(), groups = TConnSystem::RebuildRuns();
  ASSERT_TRUE(Frame->LoadNativeBoard(Folder.Folder(), "counted.Brevan"));
  Frame->PrepareOpenedBoard();
  const std::int32_t nets = Db().GetNetSystem().AllNets()->GetNetCount();
  ASSERT_GE(nets, 2);
  EXPECT_EQ(NetBuildRuns() - builds, static_cast<std::uint64_t>(nets - 1));
  EXPECT_EQ(TConnSystem::RebuildRuns() - groups, 1u);
}

// Saved by the frame, the board's file carries the marks its copper gives: read
// back without the fix-ups of opening, U1-U2 is joined and U2-U3 not.
TEST_F(FrameTest, SavingWritesThePlaneMarksThePouredCopperGives) {
  const std::vector<TPoint> at = testing::AddStalePlaneMarks(Db());
  ASSERT_TRUE(Frame->SaveToFile(Folder.Folder(), "saved.Brevan"));

  TImgBrevanFrame second;
  second.BindSettings(Settings.get());
  ASSERT_TRUE(second.LoadNativeBoard(Folder.Folder(), "saved.Brevan"));
  EXPECT_EQ(testing::GroundPlaneMarks(*second.GetDatabase(), at), (std::map<std::string, int>{{"U1-U2", 1}, {"U2-U3", 0}}));
}

}  // namespace
}  // namespace board
