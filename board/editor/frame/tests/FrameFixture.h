#pragma once
// A bound frame on a canvas of a fixed size, with its own settings folder, and the
// small boards the frame tests put into it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bench/SynthBoard.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/OpenBoard.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/document/tests/BoardFixture.h"
#include "board/model/testing/BoardComparison.h"
#include "board/model/testing/Mil.h"
#include "board/model/testing/RecordBytes.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/tests/QtTestApp.h"

namespace board::testing {

class FrameTest : public ::testing::Test {
 protected:
  static constexpr std::int32_t kWidth = 400;
  static constexpr std::int32_t kHeight = 300;

  void SetUp() override {
    EnsureQtApp();
    // The program folder of the built suite: the board saver is loaded from there.
    // Named as the program has it, without a trailing separator.
    platform::SetProgramFolder(SUITE_PROGRAM_DIR);
    Settings = std::make_unique<TFilesystem>(fsmBoardEditor, Folder.Folder());
    Frame = std::make_unique<TImgBrevanFrame>();
    Frame->FotrelPanelResize(kWidth, kHeight);
    Frame->BindSettings(Settings.get());
  }
  void TearDown() override {
    Frame.reset();
    Settings.reset();
    platform::SetProgramFolder("");
  }

  TBrevanDatabase& Db() { return *Frame->GetDatabase(); }

  // The small live board of the board fixture, written to "small.Brevan" and
  // opened in the frame as the program opens a board.
  void OpenSmallBoard() {
    std::unique_ptr<TBrevanDatabase> board = SmallLiveBoard();
    TPureBrevanDatabase snapshot;
    CopyDatabaseToSnapshot(board.get(), &snapshot);
    std::string error;
    ASSERT_TRUE(SaveBoardFile(snapshot, Folder.File("small.Brevan"), &error)) << error;
    ASSERT_TRUE(Frame->LoadNativeBoard(Folder.Folder(), "small.Brevan"));
  }

  // What differs between the frame's board and "small.Brevan" as it was
  // opened. The texts' boxes and outlines are a cache the opened board has not
  // filled yet, and the modified flags and last ids follow every edit.
  std::string DifferencesFromOpened() {
    std::unique_ptr<TBrevanDatabase> opened = OpenBoardFile(Folder.Folder(), "small.Brevan");
    const TBoardDifferences d = CompareBoards(*Frame->GetDatabase(), *opened, 100);
    std::string text;
    for (const std::string& line : d.Lines)
      if (line.find("modified") == std::string::npos && line.find(": last ") == std::string::npos &&
          line.find("designator: box") == std::string::npos && line.find("designator: outline") == std::string::npos &&
          line.find("comment: box") == std::string::npos && line.find("comment: outline") == std::string::npos)
        text += line + "\n";
    return text;
  }

  TTempFolder Folder;
  std::unique_ptr<TFilesystem> Settings;
  std::unique_ptr<TImgBrevanFrame> Frame;
};


// The 1,000-part synthetic board of the benchmark data, written to
// "synth.Brevan" in a folder of its own and opened in a frame of its own, as the
// program opens a board. The program folder is the built suite's meanwhile.
struct TSynthFrame {
  TSynthFrame() {
    EnsureQtApp();
    platform::SetProgramFolder(SUITE_PROGRAM_DIR "/");
  }
  ~TSynthFrame() {
    Frame.reset();
    Settings.reset();
    platform::SetProgramFolder("");
  }

  // False with the reason when the board could not be read, written or opened.
  bool Open(std::string& error) {
    if (!bench::ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", Description, error)) return false;
    TBrevanDatabase source;
    bench::BuildSynthBoard(Description, source);
    source.GetNetSystem().ApplyTopologies();
    TPureBrevanDatabase snapshot;
    CopyDatabaseToSnapshot(&source, &snapshot);
    if (!SaveBoardFile(snapshot, Folder.File("synth.Brevan"), &error)) return false;
    Settings = std::make_unique<TFilesystem>(fsmBoardEditor, Folder.Folder());
    Frame = std::make_unique<TImgBrevanFrame>();
    Frame->FotrelPanelResize(400, 300);
    Frame->BindSettings(Settings.get());
    if (Frame->LoadNativeBoard(Folder.Folder(), "synth.Brevan")) return true;
    error = "synth.Brevan was not opened";
    return false;
  }

  bench::TSynthDescription Description;
  TTempFolder Folder;
  std::unique_ptr<TFilesystem> Settings;
  std::unique_ptr<TImgBrevanFrame> Frame;
};

}  // namespace board::testing
