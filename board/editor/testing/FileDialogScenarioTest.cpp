// File > Open, Save, Save As and Export through the program's own Qt file dialog
// (not a scripted answer): the filter entry is picked in the dialog's file type
// box and the name typed into its name box, as a user does, and the file the
// user chose is then read by the board reader, apart from the editor.
#include <gtest/gtest.h>

#include <QStringList>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "board/editor/shell/MainForm.h"
#include "board/editor/testing/BoardChecker.h"
#include "board/editor/testing/Scenario.h"
#include "board/editor/testing/TestBoards.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/OpenBoard.h"
#include "board/model/testing/BoardComparison.h"
#include "board/model/testing/RecordBytes.h"
#include "platform/qt/testing/FileDialogUser.h"

namespace board::testing {
namespace {

std::string FileDialogScenarioText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FileDialogScenario, OpenSaveSaveAsAndExportWriteWhatTheUserChoseInTheQtDialog) {
  TBoardFile file("dialogs.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  const std::string folder = s.ProgramFolder() + "boards/";
  platform::testing::FileDialogUser user(&s.Form(), [&s](auto handler) { s.OnDialog(std::move(handler)); });

  // Save As, in the first entry (whose description holds a double blank and
  // whose pattern starts with one): the native file, read back whole.
  user.Answer(1, folder + "saved-as");
  ASSERT_TRUE(s.Trigger("File", "Save As"));
  EXPECT_TRUE(user.Chosen);
  ASSERT_EQ(user.Shown.size(), 1u);
  EXPECT_EQ(user.Shown[0].size(), 6);
  ASSERT_TRUE(std::filesystem::exists(folder + "saved-as.Brevan")) << "Save As wrote nothing";
  {
    // The board as opened, written by the scenario through the native writer.
    const auto saved = OpenBoardFile(folder, "saved-as.Brevan");
    const auto opened = OpenBoardFile(s.ProgramFolder() + "replay/", "opened.Brevan");
    ASSERT_TRUE(saved && opened);
    const TBoardDifferences differences = CompareBoards(*opened, *saved);
    EXPECT_TRUE(differences.Empty()) << differences.Text();
  }

  // Export opens on the Protel 99 SE entry; the user picks the Altium one
  // (another pattern with a leading blank): an ASCII file, not the binary one.
  user.Answer(2, folder + "exported");
  ASSERT_TRUE(s.Trigger("File", "Export"));
  EXPECT_TRUE(user.Chosen);
  const std::string exported = FileDialogScenarioText(folder + "exported.PcbDoc");
  ASSERT_FALSE(exported.empty()) << "Export wrote nothing";
  EXPECT_EQ(exported.find('\0'), std::string::npos);
  EXPECT_NE(exported.find("R1"), std::string::npos);

  // Open, through the dialog, of the file Save As wrote: a second board, the
  // same as the first.
  user.Answer(1, folder + "saved-as.Brevan");
  ASSERT_TRUE(s.Trigger("File", "Open"));
  EXPECT_TRUE(user.Chosen);
  EXPECT_EQ(s.Board().GetDocumentName(), "saved-as.Brevan");
  {
    const auto original = OpenBoardFile(folder, "saved-as.Brevan");
    ASSERT_TRUE(original);
    const TBoardDifferences differences = CompareBoards(*original, s.Board());
    EXPECT_TRUE(differences.Empty()) << differences.Text();
  }

  // Save of a new board asks where: the file it names is written.
  ASSERT_TRUE(s.Trigger("File", "New"));
  user.Answer(1, folder + "fresh");
  ASSERT_TRUE(s.Trigger("File", "Save"));
  EXPECT_TRUE(user.Chosen);
  EXPECT_TRUE(OpenBoardFile(folder, "fresh.Brevan") != nullptr) << "Save of a new board wrote nothing";
  EXPECT_TRUE(user.Empty());
  EXPECT_EQ(s.Boxes().Asked().size(), 0u) << (s.Boxes().Asked().empty() ? "" : s.Boxes().Asked().front().Text);
}


// A file that is no board, chosen in the Qt dialog, is refused with a message
// that names it; no window is left for it and the board open before is as it
// was, on the screen too.
TEST(FileDialogScenario, OpenRefusesAnEmptyOrTextFileNamedAsABoard) {
  TBoardFile file("open-refused.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  const std::string folder = s.ProgramFolder() + "boards/";
  const auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(folder + name, std::ios::binary) << bytes;
  };
  const std::vector<std::uint8_t> damaged = TRecordBytes().Raw(".BRV").U8(0).Data;
  write("damaged.Brevan", std::string(damaged.begin(), damaged.end()));
  write("empty.Brevan", "");
  write("notes.Brevan", "Parts to order\nR1 10k\n");
  write("NOTES2.BREVAN", "lower and upper case alike\n");
  struct TCase {
    const char* Name;
    const char* File;
    int Filter;           // the dialog's file type entry the user picks
    std::string Message;  // as the box shows it
  };
  const std::vector<TCase> cases = {
      {"an empty file named as a board", "empty.Brevan", 1,
       "The file " + folder + "empty.Brevan was not opened: it is empty, so it holds no board."},
      {"a text file named as a board", "notes.Brevan", 1,
       "The file " + folder + "notes.Brevan was not opened: it is plain text, not a Brevan board."},
      {"the extension in capitals", "NOTES2.BREVAN", 1,
       "The file " + folder + "NOTES2.BREVAN was not opened: it is plain text, not a Brevan board."},
      {"a damaged native file", "damaged.Brevan", 1, "The File Format Is Error " + folder + "damaged.Brevan"},
  };
  platform::testing::FileDialogUser user(&s.Form(), [&s](auto handler) { s.OnDialog(std::move(handler)); });
  const std::int32_t windows = s.Form().DocumentCount();
  for (const TCase& c : cases) {
    const std::size_t asked = s.Boxes().Asked().size();
    user.Answer(c.Filter, folder + c.File);
    ASSERT_TRUE(s.Trigger("File", "Open")) << c.Name;
    EXPECT_TRUE(user.Chosen) << c.Name;
    ASSERT_EQ(s.Boxes().Asked().size(), asked + 1) << c.Name << ": no message";
    EXPECT_EQ(s.Boxes().Asked().back().Text, c.Message) << c.Name;
    EXPECT_EQ(s.Form().DocumentCount(), windows) << c.Name << ": a window was left for the file";
    EXPECT_EQ(s.Board().GetDocumentName(), "open-refused.Brevan") << c.Name;
    EXPECT_EQ(s.DifferencesFromOpened(), "") << c.Name;
    const TBoardCheckReport report = CheckBoard(s.Board());
    EXPECT_TRUE(report.Clean()) << c.Name << ": " << report.Text();
    EXPECT_TRUE(s.CheckScreen(c.Name));
  }
  EXPECT_TRUE(user.Empty());
}

}  // namespace
}  // namespace board::testing
