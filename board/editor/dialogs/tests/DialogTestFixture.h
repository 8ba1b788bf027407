#pragma once
// The offscreen application, a program folder of its own with a caption table
// "Test" and an Images folder, and the scripted message box, for every dialog
// test of this folder.

#include <gtest/gtest.h>

#include <QDialog>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "board/model/testing/RecordBytes.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/tests/QtTestApp.h"

namespace board {

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    static const bool quiet = [] {
      Previous = qInstallMessageHandler(Quiet);
      return true;
    }();
    (void)quiet;
    Folder = std::make_unique<testing::TTempFolder>();
    std::filesystem::create_directories(Folder->Path / "System" / "languages");
    std::filesystem::create_directories(Folder->Path / "Images");
    std::ofstream(Folder->Path / "System" / "languages" / "Tessaravonk_English.cap") << "# built-in captions\n";
    platform::SetProgramFolder(Folder->Path.string());
    Box = std::make_unique<platform::ScopedMessageBoxHandler>(&Script);
  }
  void TearDown() override {
    Box.reset();
    platform::SetProgramFolder("");
  }
  // Writes the caption table of the language "Test".
  void WriteCaptions(const std::string& lines) {
    std::ofstream(Folder->Path / "System" / "languages" / "Tessaravonk_Test.cap") << lines;
  }
  // The texts of the boxes shown so far.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& request : Script.Asked()) texts.push_back(request.Text);
    return texts;
  }

  std::unique_ptr<testing::TTempFolder> Folder;
  platform::ScriptedMessageBox Script;
  std::unique_ptr<platform::ScopedMessageBoxHandler> Box;

 private:
  static inline QtMessageHandler Previous = nullptr;
  static void Quiet(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QStringLiteral("propagateSizeHints"))) return;
    if (Previous != nullptr) Previous(type, context, message);
  }
};

}  // namespace board
