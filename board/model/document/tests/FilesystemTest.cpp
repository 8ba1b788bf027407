/*
 * Tests how TFilesystem creates, reads and rewrites the settings file in a program folder. Each
 * test works in its own temporary folder with a scripted message box, so failures can be provoked
 * without a dialog. Constructing the holder loads the settings, or writes the default file if
 * there is none, and destroying it writes the file again when it has gone missing. Several tests
 * therefore close the holder in an inner block before they look at the disk.
 */
#include "board/model/document/Filesystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/model/components/EFotrelStack.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/ArraySetup.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/Inidata.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/testing/RecordBytes.h"
#include "platform/MessageBox.h"
#include "platform/SysConf.h"

namespace board {
namespace {

using testing::TTempFolder;

class FilesystemTest : public ::testing::Test {
 protected:
  // The handler gets a pointer to messages_, so messages_ has to be declared before scoped_: it is
  // then built earlier and destroyed later than the handler that uses it.
  FilesystemTest() : scoped_(&messages_) {}

  std::string SettingsFile() const { return dir_.File("Library/SysConf.xml"); }

  TTempFolder dir_;
  platform::ScriptedMessageBox messages_;
  platform::ScopedMessageBoxHandler scoped_;
};

TEST_F(FilesystemTest, AFirstStartWritesTheDefaultFileAndComesUpWithItsValues) {
  // The test means nothing if a file already exists, so it stops here in that case.
  ASSERT_FALSE(std::filesystem::exists(SettingsFile()));
  TFilesystem holder(fsmBoardEditor, dir_.Folder());
  EXPECT_TRUE(std::filesystem::exists(SettingsFile()));
  // A missing file is the normal first start and must not bring up a message.
  EXPECT_TRUE(messages_.Asked().empty());

  const TPCBiniData& s = holder.GetPCBiniData();
  EXPECT_EQ(holder.GetLanguageName(), "English");
  EXPECT_EQ(s.GetDisplayPadsNet(), 1);
  EXPECT_EQ(s.GetDisplayPadsNumber(), 1);
  EXPECT_EQ(s.GetDisplayViasNet(), 0);
  EXPECT_EQ(s.GetCursorType(), 1);
  EXPECT_EQ(s.GetDefaultColorEnable(), 0);
  const TPCBsystemColor& c = *holder.GetSystemColor();
  for (std::uint8_t on : {c.GetSigflyShow(), c.GetDRCErrorMarkersShow(), c.GetVisbleGrid1Show(),
                          c.GetVisbleGrid2Show(), c.GetPadHoleShow(), c.GetViaHoleShow(), c.GetDesignatorShow()})
    EXPECT_EQ(on, 1);
  EXPECT_EQ(c.GetCommentShow(), 0);
  EXPECT_EQ(c.GetCopperColorEnable(), 0);
  // The default file's colours, not the colour table's own.
  EXPECT_EQ(c.GetDRCErrorMarkersColor(), 16711680);
  EXPECT_EQ(c.GetBoardLineColor(), -16777207);
  const TLayerStack defaults;
  // For this layer the file and the built-in layer stack agree, unlike the two colours above.
  EXPECT_EQ(holder.GetLayerStack()->GetLayer(57)->GetColor(), defaults.GetLayer(57)->GetColor());

  // The file's skeleton and the board element's defaults, in code page 936.
  platform::SysConfDocument document;
  ASSERT_EQ(document.Load(SettingsFile()), platform::SysConfState::Loaded);
  const pugi::xml_node brevan = document.FindElement("brevan");
  // The order of the elements counts too: the language has to come first.
  EXPECT_STREQ(brevan.first_child().name(), "Language");
  EXPECT_EQ(platform::ElementText(brevan.child("defaultColorEnable")), "false");
  EXPECT_FALSE(platform::ElementText(brevan.child("libref").child("libpath")).empty());
  // Spelling is compared exactly, and it differs within the file: "True" here, but lower case
  // "false" for the option above.
  EXPECT_EQ(platform::ElementText(brevan.child("SystemColor").child("VisbleGrid1show")), "True");
  // The element names run one behind the layer numbers of the stack, so Layer72 holds the colour
  // of layer 73.
  EXPECT_EQ(platform::ElementText(brevan.child("LayerStack").child("Layer72").child("Color")),
            std::to_string(defaults.GetLayer(73)->GetColor()));

  EXPECT_EQ(holder.GetArraySetup().HorizontalCount, 1);
  EXPECT_EQ(holder.GetArraySetup().HorizontalIncrement, 1);
  EXPECT_EQ(holder.GetArraySetup().VerticalIncrement, 1);
  EXPECT_EQ(holder.GetInidata().GetAutoSaveFolder(), dir_.Folder() + "Recovery/");
  // Compares addresses: both getters must give the same library list, so that a change made
  // through one is seen through the other.
  EXPECT_EQ(&holder.GetLibraryStack(), &holder.GetInidata().GetLibraryStack());
}

TEST_F(FilesystemTest, ASettingsFileDeletedWhileRunningIsWrittenAgainWithTheRunningSettings) {
  {
    TFilesystem holder(fsmBoardEditor, dir_.Folder());
    holder.SetLanguageName("simplechinese");
    holder.GetPCBiniData().SetDragScreen(1);
    // Removed while the holder is still alive; the end of this block destroys the holder, and that
    // is when the file must come back.
    std::filesystem::remove(SettingsFile());
  }
  platform::SysConfDocument document;
  ASSERT_EQ(document.Load(SettingsFile()), platform::SysConfState::Loaded);
  const pugi::xml_node brevan = document.FindElement("brevan");
  // The name was set in lower case and is stored in its standard spelling.
  EXPECT_EQ(platform::ElementText(brevan.child("Language")), "SimpleChinese");
  EXPECT_EQ(platform::ElementText(brevan.child("pcbinidata").child("DragScreen")), "true");
  std::size_t options = 0;
  for ([[maybe_unused]] pugi::xml_node child : brevan.child("pcbinidata").children()) ++options;
  // Pins the number of options written, so one that is added or lost shows up here even if no
  // other check reads it.
  EXPECT_EQ(options, 6u);

  // The footprint library editor shares the board element.
  TFilesystem fotrel(fsmFootprintEditor, dir_.Folder());
  EXPECT_EQ(fotrel.GetLanguageName(), "SimpleChinese");
}

TEST_F(FilesystemTest, LanguageNames) {
  TFilesystem holder(fsmBoardEditor, dir_.Folder());
  struct Row {
    std::string name;
    const char* result;
  };
  const Row rows[] = {
      {"simplechinese", "SimpleChinese"},
      {"Klingon", "SimpleChinese"},
      {"TraditionalChinese" + std::string(22, ' '), "SimpleChinese"},  // 40 characters, cut to 32
      {"TRADITIONALCHINESE", "TraditionalChinese"},
      {"English", "English"},
  };
  // The rows share one holder and depend on their order. An unknown name and the overlong one both
  // expect "SimpleChinese", which the first row has set. The overlong one still ends in 14 spaces
  // after the cut (32 - 18), so it does not match "TraditionalChinese".
  for (const Row& r : rows) {
    holder.SetLanguageName(r.name);
    EXPECT_EQ(holder.GetLanguageName(), r.result) << r.name;
  }
}

TEST_F(FilesystemTest, ASettingsFileThatCannotBeWrittenLeavesTheDefaults) {
  // A plain file where the Library folder would be.
  dir_.Write("Library", {1});
  {
    TFilesystem holder(fsmBoardEditor, dir_.Folder());
    EXPECT_EQ(holder.GetLanguageName(), "English");
    EXPECT_EQ(holder.GetPCBiniData().GetCursorType(), 1);
    EXPECT_FALSE(messages_.Asked().empty());
  }
  // Read after the holder is gone, so a write attempted during its destruction is covered as well.
  EXPECT_EQ(dir_.Read("Library"), (std::vector<std::uint8_t>{1}));
}

}  // namespace
}  // namespace board
