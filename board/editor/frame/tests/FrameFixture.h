#pragma once
// A bound frame on a canvas of a fixed size, with its own settings folder, and the
// small boards the frame tests put into it.

#include <gtest/gtest.h>

#include <memory>

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/Filesystem.h"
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
    platform::SetProgramFolder(SUITE_PROGRAM_DIR "/");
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

  TTempFolder Folder;
  std::unique_ptr<TFilesystem> Settings;
  std::unique_ptr<TImgBrevanFrame> Frame;
};

}  // namespace board::testing
