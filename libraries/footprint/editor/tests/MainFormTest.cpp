#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeWidget>
#include <filesystem>
#include <memory>

#include "libraries/footprint/editor/FotrelImgForm.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/MessageBox.h"

namespace fotrel {
namespace {

const std::string kSampleLibrary = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Fotrel";

QApplication& App() {
  static int argc = 1;
  static char name[] = "fotrel_editor_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// A main window over a program folder of its own, shown offscreen.
class MainFormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    folder_ = std::filesystem::temp_directory_path() /
              ("fotrel_main_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    form_ = std::make_unique<TMainForm>(QStringList{}, false, folder_.string() + "/");
    form_->resize(1200, 860);
    form_->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    form_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  platform::ScriptedMessageBox boxes_;
  platform::ScopedMessageBoxHandler boxScope_{&boxes_};
  std::filesystem::path folder_;
  std::unique_ptr<TMainForm> form_;
};

TEST_F(MainFormFixture, OpensTheSampleLibraryIntoAWindowAndItsList) {
  ASSERT_TRUE(form_->OpenLibrary(kSampleLibrary));
  ASSERT_EQ(form_->DocumentCount(), 1);
  EXPECT_EQ(form_->ActiveDocumentIndex(), 0);
  EXPECT_EQ(form_->GetFootprintList()->topLevelItemCount(), 12);
  EXPECT_EQ(form_->ActiveFrame()->GetOperateFootPrintCode(), 1);
  EXPECT_EQ(form_->windowTitle(), "Fotrel2.0");
}

}  // namespace
}  // namespace fotrel
