// Every pour of the synthetic boards filled through the frame, one after the
// other as a user pours them: each net's flying lines shown are one fewer than
// the groups of its copper and each joins two of them, the groups worked out by
// the checkers' own geometry (board/editor/testing/CopperGroups.h); and so they
// stay after the frame saves the board and another frame opens the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/testing/CopperGroups.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/testing/RecordBytes.h"
#include "outside/Tovrin/Tovrin.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/tests/QtTestApp.h"

namespace bench {
namespace {

// A frame on a board file of the folder, as the editor opens one.
std::unique_ptr<board::TImgBrevanFrame> OpenFrame(board::TFilesystem& settings, const std::string& folder,
                                                  const std::string& file) {
  auto frame = std::make_unique<board::TImgBrevanFrame>();
  frame->FotrelPanelResize(400, 300);
  frame->BindSettings(&settings);
  if (!frame->LoadNativeBoard(folder, file)) return nullptr;
  frame->PCBiniData->SetOnlineDRCMode(0);
  return frame;
}

// The nets whose flying lines disagree with their copper, the first few with
// what is wrong.
std::string Disagreements(board::TBrevanDatabase& db) {
  std::string text;
  std::int32_t wrong = 0;
  const board::TNetClass& nets = *db.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets.GetNetCount(); ++n) {
    const board::TSingleNet& net = *nets.GetNet(n);
    if (net.GetNetID() == 0 || net.GetPadCount() == 0) continue;
    const std::string faults = board::testing::TCopperGroups(db, net).FlyingLineFaults(net);
    if (!faults.empty() && ++wrong <= 5) text += net.GetName() + ":\n" + faults.substr(0, 400);
  }
  return wrong == 0 ? std::string() : std::to_string(wrong) + " nets disagree\n" + text;
}

TEST(FramePourFlyingLines, EveryNetShowsOneLineFewerThanItsCopperGroups) {
  EnsureQtApp();
  platform::SetProgramFolder(SUITE_PROGRAM_DIR "/");
  TSynthDescription kept;
  std::string error;
  ASSERT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", kept, error)) << error;
  const struct {
    const char* Name;
    TSynthDescription Board;
  } rows[] = {{"one pour a layer", kept}, {"3 x 3 tiles a layer", GenerateSynthDescription(1000, 3)}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    // The generated board needs the generator script, which a bare checkout may lack.
    if (row.Board.Parts.empty()) {
      std::printf("%s: not generated, not checked\n", row.Name);
      continue;
    }
    board::testing::TTempFolder folder;
    {
      board::TBrevanDatabase source;
      BuildSynthBoard(row.Board, source);
      source.GetNetSystem().ApplyTopologies();
      board::TPureBrevanDatabase snapshot;
      board::CopyDatabaseToSnapshot(&source, &snapshot);
      ASSERT_EQ(SaveBrevanToFile(&snapshot, kTovrinBoard, folder.Folder().c_str(), "synth.Brevan", 0, 0), 1);
    }
    board::TFilesystem settings(board::fsmBoardEditor, folder.Folder());
    std::unique_ptr<board::TImgBrevanFrame> frame = OpenFrame(settings, folder.Folder(), "synth.Brevan");
    ASSERT_NE(frame, nullptr);
    board::TSmartCopperSystem& pours = frame->GetDatabase()->GetSmartCopperSystem();
    std::vector<std::int32_t> ids;
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) ids.push_back(pours.GetSmartCopper(i)->GetId());
    for (const std::int32_t id : ids) frame->RepourSmartCopper(pours.FindSmartCopperById(id), 0);
    std::int32_t pieces = 0;
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) pieces += pours.GetSmartCopper(i)->GetSmallCopperCount();
    ASSERT_GT(pieces, 0) << "nothing was poured";
    EXPECT_EQ(Disagreements(*frame->GetDatabase()), "") << "after the pours";
    ASSERT_TRUE(frame->SaveToFile(folder.Folder(), "saved.Brevan"));
    EXPECT_EQ(Disagreements(*frame->GetDatabase()), "") << "after the save";
    frame.reset();
    std::unique_ptr<board::TImgBrevanFrame> again = OpenFrame(settings, folder.Folder(), "saved.Brevan");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Disagreements(*again->GetDatabase()), "") << "after the file is opened again";
  }
  platform::SetProgramFolder("");
}

}  // namespace
}  // namespace bench
