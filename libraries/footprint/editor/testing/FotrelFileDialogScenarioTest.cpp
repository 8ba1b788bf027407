// File > Open, Save As and Save of a never-saved library through the program's
// own Qt file dialog (not a scripted answer): the filter entry picked in the
// dialog's file type box and the name typed, as a user does; each file written is
// then read by the library reader, apart from the editor, and compared whole with
// the library the editor holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "board/model/footprints/Footprint.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/editor/testing/FootprintState.h"
#include "libraries/footprint/editor/testing/FotrelScenario.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/qt/testing/FileDialogUser.h"

namespace fotrel::testing {
namespace {

using TFotrelFileState = std::map<std::string, std::vector<std::string>>;

// Every footprint's name and whole state, in list order.
TFotrelFileState FotrelFileState(const TFotrelDatabase& library) {
  TFotrelFileState state;
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) {
    const board::TFootprint& footprint = *library.GetFootprint(i);
    state[std::to_string(i) + " " + footprint.GetName()] = FootprintState(footprint);
  }
  return state;
}

// The library file read by the library reader; empty when it cannot be read.
TFotrelFileState FotrelFileRead(const std::string& path) {
  TFotrelDatabase library(0);
  const std::filesystem::path file(path);
  if (!std::filesystem::exists(file) ||
      !library.LoadFromFile(file.parent_path().string() + "/", file.filename().string()))
    return {};
  return FotrelFileState(library);
}

TEST(FotrelFileDialogScenario, SaveAsOpenAndSaveOfANewLibraryWriteWhatTheUserChoseInTheQtDialog) {
  TFotrelScenario s(std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Fotrel");
  ASSERT_TRUE(s.Open());
  const std::string folder = s.ProgramFolder() + "Files/";
  const TFotrelFileState sample = FotrelFileRead(folder + "Sample.Fotrel");
  ASSERT_GE(sample.size(), 2u);
  ASSERT_EQ(FotrelFileState(*s.Library()), sample);
  platform::testing::FileDialogUser user(&s.Form(), [&s](auto handler) { s.OnDialog(std::move(handler)); });

  // Save As in the library entry, the name typed without its extension.
  user.Answer(1, folder + "saved-as");
  ASSERT_TRUE(s.Trigger("File", "Save As"));
  EXPECT_TRUE(user.Chosen);
  EXPECT_EQ(FotrelFileRead(folder + "saved-as.Fotrel"), sample) << "Save As wrote another library or none";

  // Save As in the "All Files" entry, the name typed with the extension.
  user.Answer(2, folder + "all-files.Fotrel");
  ASSERT_TRUE(s.Trigger("File", "Save As"));
  EXPECT_TRUE(user.Chosen);
  EXPECT_EQ(FotrelFileRead(folder + "all-files.Fotrel"), sample);

  // Open, in a new window, of a copy of the library written by Save As.
  std::filesystem::copy_file(folder + "saved-as.Fotrel", folder + "opened.Fotrel");
  user.Answer(1, folder + "opened.Fotrel");
  ASSERT_TRUE(s.Trigger("File", "Open"));
  EXPECT_TRUE(user.Chosen);
  ASSERT_NE(s.Library(), nullptr);
  EXPECT_EQ(s.Library()->GetFileName(), "opened.Fotrel") << "Open opened nothing";
  EXPECT_EQ(FotrelFileState(*s.Library()), sample);

  // Save of a new library asks where, and writes there.
  ASSERT_TRUE(s.Trigger("File", "New"));
  const TFotrelFileState fresh = FotrelFileState(*s.Library());
  user.Answer(1, folder + "fresh");
  ASSERT_TRUE(s.Trigger("File", "Save"));
  EXPECT_TRUE(user.Chosen);
  EXPECT_FALSE(FotrelFileRead(folder + "fresh.Fotrel").empty()) << "Save of a new library wrote nothing";
  EXPECT_EQ(FotrelFileRead(folder + "fresh.Fotrel"), fresh);

  ASSERT_EQ(user.Shown.size(), 4u);
  for (const QStringList& filters : user.Shown) EXPECT_EQ(filters.size(), 2);
  EXPECT_TRUE(user.Empty());
  EXPECT_TRUE(s.Boxes().Asked().empty());
}

}  // namespace
}  // namespace fotrel::testing
