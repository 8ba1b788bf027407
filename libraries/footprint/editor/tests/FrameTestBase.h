#pragma once
// What the footprint editor's offscreen tests stand on: the application; a
// program folder of the test's own with a main window's settings holder over it
// (the window itself stays without documents); scripted message boxes and a
// recorded pointer; and a frame with a pad list over the holder's files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTreeWidget>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

#include "board/model/shapes/PCBBoardOption.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/CursorService.h"
#include "platform/MessageBox.h"

namespace fotrel::frame_tests {

inline void EnsureEditorTestApp() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "fotrel_editor_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

// Its members are public: table rows of the tests reach them through the fixture.
class TFrameTestBase : public ::testing::Test {
 public:
  // The folder, named by `prefix`, the process and the test, with its empty
  // languages folder.
  void MakeFolder(const char* prefix) {
    EnsureEditorTestApp();
    folder_ = std::filesystem::temp_directory_path() /
              (prefix + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_ / "System" / "languages");
  }
  void MakeForm(const char* prefix) {
    MakeFolder(prefix);
    form_ = std::make_unique<TMainForm>(QStringList{}, false, folder_.string() + "/");
  }
  // A new frame of `width` by `height` pixels (the old one gone first) with a
  // new pad list, over the holder's files; `host` may be nil.
  void MakeFrame(int width, int height, TFotrelFrameHost* host) {
    frame_.reset();
    frame_ = std::make_unique<TImgFotrelFrame>();
    if (host != nullptr) frame_->SetHost(host);
    padList_ = std::make_unique<QTreeWidget>();
    frame_->SetPadList(padList_.get());
    frame_->FotrelPanelResize(width, height);
    frame_->InitLibrary(form_->GetFilesystem());
    frame_->BindDrawGlobals();
  }
  void TearDown() override {
    frame_.reset();
    padList_.reset();
    form_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  TFotrelDatabase& Library() const { return frame_->GetLibrary(); }
  // The sheet from (x, y), `width` by `height`; a `snap` above 0 sets both snap steps.
  void SetSheet(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t snap = 0) {
    board::TPCBBoardOption& option = Library().GetBoardOption();
    option.SetSheetX(x);
    option.SetSheetY(y);
    option.SetSheetWidth(width);
    option.SetSheetHeight(height);
    if (snap > 0) {
      option.SetSnapX(snap);
      option.SetSnapY(snap);
    }
    Library().UpdateSheetExtents();
  }

  platform::ScriptedMessageBox boxes_;
  platform::ScopedMessageBoxHandler boxScope_{&boxes_};
  platform::RecordedCursorService pointer_;
  platform::ScopedCursorService pointerScope_{&pointer_};
  std::filesystem::path folder_;
  std::unique_ptr<TMainForm> form_;
  std::unique_ptr<QTreeWidget> padList_;
  std::unique_ptr<TImgFotrelFrame> frame_;
};

}  // namespace fotrel::frame_tests
