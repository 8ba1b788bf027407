// The popup captions read from the caption table of the interface language: the
// table's rows, the built-in texts of the known languages, and the message of a
// missing table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "board/editor/frame/PopupCaptions.h"
#include "board/editor/frame/PopupMenus.h"
#include "board/model/testing/RecordBytes.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

namespace board {
namespace {

class PopupCaptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = std::make_unique<testing::TTempFolder>();
    std::filesystem::create_directories(Folder->Path / "System" / "languages");
    platform::SetProgramFolder(Folder->Path.string());
  }
  void TearDown() override { platform::SetProgramFolder(""); }
  void WriteTable(const std::string& language, const std::string& lines) {
    std::ofstream(Folder->Path / "System" / "languages" / ("Tessaravonk_" + language + ".cap")) << lines;
  }

  std::unique_ptr<testing::TTempFolder> Folder;
  platform::ScriptedMessageBox Script;
  platform::ScopedMessageBoxHandler Box{&Script};
};

constexpr const char* kTable =
    "3151\tAbfrage\n"
    "3183\tVerbindung\n"
    "3122\tEcke\n"
    "3532\tDrehen\n"
    "3191\tAlles\n";

TEST_F(PopupCaptionsTest, TableRowsAndBuiltInTextsByLanguage) {
  struct Case {
    const char* Language;  // the table is written under this name
    const char* SmartShape;
    const char* PinPair;
    const char* IgnoreDrc;
  };
  const Case cases[] = {
      // Letter case of the name does not matter for the built-in texts.
      {"english", "Selec SmartCopper Shape", "Select Connection", "Ignore Online DRC"},
      {"SimpleChinese", "选择智能覆铜的外框", "Verbindung", "忽略在线规则检查"},
      {"TraditionalChinese", "選擇智能覆銅的外框", "Verbindung", "忽略在線規則檢查"},
      // An unknown language takes every row and no built-in text.
      {"Klingon", "Selec Shape", "Verbindung", "Ignore Online DRC"},
  };
  for (const Case& c : cases) {
    WriteTable(c.Language, kTable);
    TPopupMenu object = MakeObjectMenu();
    TPopupMenu select = MakeSelectMenu();
    TPopupMenu track = MakeTrackMenu();
    track.Item("IgnoreOnlineDRC").Caption = "Ignore Online DRC";
    EXPECT_EQ(LoadObjectMenuCaptions(object, c.Language), platform::CaptionLoad::Loaded) << c.Language;
    EXPECT_EQ(LoadSelectMenuCaptions(select, object, c.Language), platform::CaptionLoad::Loaded);
    EXPECT_EQ(LoadTrackMenuCaptions(track, c.Language), platform::CaptionLoad::Loaded);
    EXPECT_EQ(object.Item("QueryModify1").Caption, "Abfrage") << c.Language;
    EXPECT_EQ(object.Item("Delete1").Caption, "Delete") << c.Language;  // no row: the form's caption
    EXPECT_EQ(object.Item("SelecSmartShape").Caption, c.SmartShape) << c.Language;
    EXPECT_EQ(object.Item("SelectPinPair1").Caption, c.PinPair) << c.Language;
    EXPECT_EQ(object.Item("Turn").Caption, "Drehen") << c.Language;  // set by the selection menu's rows
    EXPECT_EQ(select.Item("SelectAnything").Caption, "Alles") << c.Language;
    EXPECT_EQ(track.Item("AddCorner").Caption, "Ecke") << c.Language;
    EXPECT_EQ(track.Item("IgnoreOnlineDRC").Caption, c.IgnoreDrc) << c.Language;
  }
  EXPECT_TRUE(Script.Asked().empty());
}

TEST_F(PopupCaptionsTest, MissingTableShowsItsPathEachTimeAndChangesNothing) {
  TPopupMenu object = MakeObjectMenu();
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(LoadObjectMenuCaptions(object, "English"), platform::CaptionLoad::Missing);
  ASSERT_EQ(Script.Asked().size(), 2u);
  const platform::MessageRequest& box = Script.Asked()[0];
  EXPECT_EQ(box.Icon, platform::MsgIcon::Error);
  EXPECT_EQ(box.Buttons, platform::MsgButtons::OK);
  const std::string path = (Folder->Path / "System" / "languages" / "Tessaravonk_English.cap").string();
  EXPECT_EQ(box.Text, path + " Not Find! The Dialog will use the default language");
  // Not even the English built-in texts are applied.
  EXPECT_EQ(object.Item("SelecSmartShape").Caption, "Selec Shape");
  EXPECT_EQ(object.Item("SelectRelativeComponent1").Caption, "Select Relative  Components");

  // A damaged table: silent, nothing changes.
  WriteTable("English", "not a row\n");
  Script.Clear();
  EXPECT_EQ(LoadObjectMenuCaptions(object, "English"), platform::CaptionLoad::Unreadable);
  EXPECT_TRUE(Script.Asked().empty());
  EXPECT_EQ(object.Item("SelecSmartShape").Caption, "Selec Shape");
}

}  // namespace
}  // namespace board
