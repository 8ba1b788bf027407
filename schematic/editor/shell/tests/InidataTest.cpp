/*
 * Checks the editor's system preferences and the file they are kept in, against bytes put together
 * by hand. The helpers build a header and tagged sections, the fixture joins them into a file with
 * three installed libraries, and the tests load that file, compare the settings and write it
 * again. A refused file must leave the settings as they were. The installed libraries are also
 * listed in SysConf.xml, which follows the instance opened in schematic mode and not a dialog's
 * scratch copy. Message boxes go to a scripted handler, so the tests can compare what the user
 * would be told.
 */
#include "schematic/editor/shell/Inidata.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/MessageBox.h"
#include "schematic/editor/shell/EFotrelStack.h"
#include "schematic/editor/shell/tests/LibraryFixture.h"

namespace schematic::inidatatest {
namespace {

using librarytest::ReadFile;
using librarytest::TProgramFolder;
using librarytest::TTempFolder;
using librarytest::WriteFile;

// The bytes of a system preferences file, put together by hand.
std::string U32(std::uint32_t value) {
  // Lowest byte first: 15 becomes 0F 00 00 00.
  return {char(value & 0xFF), char((value >> 8) & 0xFF), char((value >> 16) & 0xFF), char(value >> 24)};
}
// Lowest byte first as well. It holds the length of a section body, so a body must stay below
// 65536 bytes.
std::string U16(std::size_t value) { return {char(value & 0xFF), char(value >> 8)}; }
// One length byte and then the text, which limits a text to 255 bytes; an empty text is a single
// zero byte.
std::string Short(const std::string& text) { return char(text.size()) + text; }
// A length byte and a name field of 32 bytes filled up with zeros, 33 bytes together: "iniData" is
// 7, its letters and 25 zeros. A longer name would make the fill count wrap around.
std::string Tag(const std::string& name) { return char(name.size()) + name + std::string(32 - name.size(), '\0'); }

// The zero and the line feed are added as characters because a literal would end at the zero. The
// header is 6 + 46 + 2 = 54 bytes long, so its line feed is the byte at index 53.
const std::string kHeader = std::string("iniCfg") + "No--1.0.0 File Structure Is Designed By Kelmir" + '\0' + '\n';

// The body holds the font colour, the charset, four single bytes, the save interval in minutes,
// the number of versions to keep, and then the document, library and recovery folders. With
// "/rescue/" that is 17 + 7 + 7 + 9 = 40 bytes.
std::string SettingsSection(const std::string& recovery) {
  const std::string body = U32(0x00FF0000) + char(134) + char(1) + char(2) + char(1) + char(0) + U32(15) + U32(3) +
                           Short("/docs/") + Short("/libs/") + Short(recovery);
  return Tag("iniData") + U16(body.size()) + body;
}

// The three lengths come first and the texts follow in the same order. The name already ends in
// the extension, which is stored once more by itself.
std::string LibrarySection(const std::string& folder, const std::string& name) {
  const std::string extension = ".Symvar";
  const std::string body = U32(name.size()) + U32(folder.size()) + U32(extension.size()) + name + folder + extension;
  return Tag("TEFotrel") + U16(body.size()) + body;
}

// Goes by library number and not by place in the list, so a move shows up here. The numbers must
// run from 1 without a gap, since a missing one would be dereferenced as null.
std::vector<std::string> Installed(const TInidata& settings) {
  std::vector<std::string> names;
  const TEFotrelStack& list = settings.GetLibraryStack();
  for (std::int32_t n = 1; n <= list.GetCount(); ++n) names.push_back(list.FindByNumber(n)->GetPath());
  return names;
}

class InidataTest : public ::testing::Test {
 protected:
  InidataTest() {
    std::filesystem::create_directories(Program.Path + "Library");
    for (const char* name : {"A.Symvar", "B.Symvar", "C.Symvar", "D.Symvar"})
      librarytest::WriteLibraryFile(Files.Path, name, 1);
  }
  // Three libraries after one "EPCBSysLib".
  std::string File(const std::string& recovery) const {
    // The "EPCBSysLib" tag stands alone, with neither a length nor a body, and the library
    // sections follow it directly.
    return kHeader + SettingsSection(recovery) + Tag("EPCBSysLib") + LibrarySection(Files.Path, "A.Symvar") +
           LibrarySection(Files.Path, "B.Symvar") + LibrarySection(Files.Path, "C.Symvar");
  }

  // Declared first, so the program folder already points at the build's own when the constructor
  // body saves the libraries through the plug-in found there.
  TProgramFolder Plugins;
  TTempFolder Program, Files;
  platform::ScriptedMessageBox Boxes;
  // Takes the address of Boxes, which therefore has to be declared before it and is destroyed
  // after it.
  platform::ScopedMessageBoxHandler Handler{&Boxes};
};

TEST_F(InidataTest, ANewInstanceStartsUnderTheProgramFolder) {
  const TInidata settings(TEFotrelStack::kNoSettings, Program.Path);
  EXPECT_EQ(settings.GetProgramFolder(), Program.Path);
  EXPECT_EQ(settings.GetDocumentFolder(), Program.Path + "Files/");
  EXPECT_EQ(settings.GetRecoveryFolder(), Program.Path + "Recovery/");
  EXPECT_EQ(settings.GetTemplatesFolder(), Program.Path + "Templates/");
  EXPECT_EQ(settings.GetAutoSave(), 1);
  EXPECT_EQ(settings.GetAutoSaveInterval(), 30);
  // The interval of 30 minutes in milliseconds: 30 * 60 * 1000.
  EXPECT_EQ(settings.GetAutoSaveTimerInterval(), 1800000);
  EXPECT_EQ(settings.GetVersionsToKeep(), 5);
}

TEST_F(InidataTest, AFileOfThreeLibrariesReadsAndIsWrittenAgainByteForByte) {
  const std::string file = File("/rescue/");
  WriteFile(Files.Path + "Three.SysPrf", file);
  TInidata settings(TEFotrelStack::kNoSettings, Program.Path);
  // Loading must replace the list: this library is gone from the names expected below.
  settings.GetLibraryStack().AddFile(Files.Path, "D.Symvar");
  ASSERT_TRUE(settings.LoadFromFile(Files.Path + "Three.SysPrf"));
  EXPECT_TRUE(Boxes.Asked().empty());
  EXPECT_EQ(Installed(settings),
            (std::vector<std::string>{Files.Path + "A.Symvar", Files.Path + "B.Symvar", Files.Path + "C.Symvar"}));
  EXPECT_EQ(settings.GetDocumentFolder(), "/docs/");
  EXPECT_EQ(settings.GetLibraryFolder(), "/libs/");
  EXPECT_EQ(settings.GetRecoveryFolder(), "/rescue/");
  EXPECT_EQ(settings.GetSystemFont().Color, 0x00FF0000u);
  EXPECT_EQ(settings.GetSystemFont().Charset, 134);
  EXPECT_EQ(settings.GetSystemFontSwitch(), 1);
  EXPECT_EQ(settings.GetAutoSave(), 0);
  EXPECT_EQ(settings.GetAutoSaveTimerInterval(), 900000);
  EXPECT_EQ(settings.GetVersionsToKeep(), 3);

  EXPECT_EQ(settings.FileBytes(), file);
  // Written in number order, whatever the list order.
  settings.GetLibraryStack().MoveUp(3);
  ASSERT_TRUE(settings.SaveToFile(Files.Path + "Moved.SysPrf"));
  // C had number 3 and traded it with B's 2, so its section now comes before B's.
  EXPECT_EQ(ReadFile(Files.Path + "Moved.SysPrf"),
            kHeader + SettingsSection("/rescue/") + Tag("EPCBSysLib") + LibrarySection(Files.Path, "A.Symvar") +
                LibrarySection(Files.Path, "C.Symvar") + LibrarySection(Files.Path, "B.Symvar"));
}

TEST_F(InidataTest, WhatAFileChangesAndWhatItIsRefusedFor) {
  // The recovery folder is empty, so the cases that load also check that it falls back to the one
  // under the program folder.
  const std::string whole = File("");
  struct Case {
    const char* Name;
    std::string Bytes;
    bool Loads;
    std::vector<std::string> Messages;
  };
  // The magic is compared with its letter case, and a tag of unknown name is stepped over. The bad
  // line feed at index 53 is refused without a message. Cutting 5 bytes ends the file inside the
  // last library's extension, after sections that could be read.
  const Case cases[] = {
      {"empty recovery folder", whole, true, {}},
      {"unknown section", kHeader + Tag("Other") + whole.substr(kHeader.size()), true, {}},
      {"another magic", "iniCFG" + whole.substr(6), false, {"This File is Wrong"}},
      {"no line feed", whole.substr(0, 53) + ' ' + whole.substr(54), false, {}},
      {"cut short", whole.substr(0, whole.size() - 5), false, {"This File is Wrong"}},
      {"too short for a header", "iniCfg", false, {"This File is Wrong"}},
  };
  for (const Case& c : cases) {
    Boxes.Clear();
    TInidata settings(TEFotrelStack::kNoSettings, Program.Path);
    settings.GetLibraryStack().AddFile(Files.Path, "D.Symvar");
    // Taken after the extra library went in, so a failed load that had emptied the list would be
    // noticed.
    const std::string before = settings.FileBytes();
    EXPECT_EQ(settings.LoadFromBytes(c.Bytes, "Case.SysPrf"), c.Loads) << c.Name;
    std::vector<std::string> messages;
    for (const auto& box : Boxes.Asked()) messages.push_back(box.Text);
    EXPECT_EQ(messages, c.Messages) << c.Name;
    if (!c.Loads) {
      EXPECT_EQ(settings.FileBytes(), before) << c.Name;
    } else {
      EXPECT_EQ(settings.GetRecoveryFolder(), Program.Path + "Recovery/") << c.Name;
      EXPECT_EQ(settings.GetDocumentFolder(), "/docs/") << c.Name;
      EXPECT_EQ(settings.GetLibraryStack().GetCount(), 3) << c.Name;
    }
  }
}

TEST_F(InidataTest, OnlyTheWorkspaceInstanceWritesTheSettingsFile) {
  const std::string settingsFile = Program.Path + "Library/SysConf.xml";
  WriteFile(settingsFile, "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<halvorn>\n  <toldan>\n    <libref>\n"
                          "      <libpath>" +
                              Files.Path + "A.Symvar</libpath>\n    </libref>\n  </toldan>\n</halvorn>\n");
  const std::string before = ReadFile(settingsFile);
  {
    // Without a settings mode the list starts empty, although SysConf.xml names a library.
    TInidata dialog(TEFotrelStack::kNoSettings, Program.Path);
    EXPECT_EQ(dialog.GetLibraryStack().GetCount(), 0);
    dialog.GetLibraryStack().AddFile(Files.Path, "D.Symvar");
    // The dialog's copy goes to the workspace's instance on OK.
    TInidata workspace(TEFotrelStack::kSchematicSettings, Program.Path);
    EXPECT_EQ(Installed(workspace), std::vector<std::string>{Files.Path + "A.Symvar"});
    dialog.SetRecoveryFolder("/rescue/");
    workspace.Assign(&dialog);
    // Assigning null changes nothing: the folder and the list taken from the dialog are still
    // there.
    workspace.Assign(nullptr);
    EXPECT_EQ(workspace.GetRecoveryFolder(), "/rescue/");
    EXPECT_EQ(Installed(workspace), std::vector<std::string>{Files.Path + "D.Symvar"});
  }
  // Read once both instances are gone, so whatever they write at their end is included.
  const std::string after = ReadFile(settingsFile);
  EXPECT_NE(after, before);
  EXPECT_NE(after.find(Files.Path + "D.Symvar"), std::string::npos);
  EXPECT_EQ(after.find(Files.Path + "A.Symvar"), std::string::npos);
  EXPECT_TRUE(Boxes.Asked().empty());
}

}  // namespace
}  // namespace schematic::inidatatest
