/*
 * Checks the list of installed symbol libraries: how it is read from and written to SysConf.xml,
 * how its entries are numbered, and the record an entry has in the system preferences file. A list
 * is built for a mode, which picks the element of the settings file it belongs to, or none.
 * Entries have a position counted from 0 and a number counted from 1; moves change the numbers
 * alone, and the file is written in number order. Tests that look at the file afterwards let the
 * list go out of scope first. The libraries are real files saved by the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "schematic/editor/shell/EFotrelStack.h"
#include "schematic/editor/shell/tests/LibraryFixture.h"

namespace schematic::installedtest {
namespace {

using librarytest::ReadFile;
using librarytest::TProgramFolder;
using librarytest::TTempFolder;
using librarytest::WriteFile;

// A settings file written by hand: "toldan" lists `schematic`, "symvar" `symbol`
// (nothing at all for "symvar" when `symbol` is empty: no "libref" either).
std::string SysConf(const std::vector<std::string>& schematic, const std::vector<std::string>& symbol) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<halvorn>\n  <toldan>\n    <language>english</language>\n"
      "    <libref>\n";
  for (const std::string& path : schematic) xml += "      <libpath>" + path + "</libpath>\n";
  xml += "    </libref>\n  </toldan>\n  <symvar>\n";
  if (!symbol.empty()) {
    xml += "    <libref>\n";
    for (const std::string& path : symbol) xml += "      <libpath>" + path + "</libpath>\n";
    xml += "    </libref>\n";
  }
  xml += "  </symvar>\n  <brevan/>\n  <fotrel/>\n</halvorn>\n";
  return xml;
}

// The listed paths of an element of a settings file, in file order.
std::vector<std::string> Listed(const std::string& xml, const std::string& element) {
  std::vector<std::string> paths;
  const std::size_t start = xml.find("<" + element + ">");
  const std::size_t end = xml.find("</" + element + ">");
  // A search that finds nothing returns npos, the largest value of its type, so the comparison
  // with the end also stops the loop after the last path.
  for (std::size_t at = xml.find("<libpath>", start); at < end; at = xml.find("<libpath>", at + 1)) {
    // The tag "<libpath>" is 9 characters long, so this is where the path itself starts.
    const std::size_t from = at + 9;
    paths.push_back(xml.substr(from, xml.find("</libpath>", from) - from));
  }
  return paths;
}

// A number that no entry holds reads as "-", so a gap fails the comparison instead of
// dereferencing null.
std::vector<std::string> NamesByNumber(const TEFotrelStack& list) {
  std::vector<std::string> names;
  for (std::int32_t n = 1; n <= list.GetCount(); ++n)
    names.push_back(list.FindByNumber(n) != nullptr ? list.FindByNumber(n)->GetFileName() : "-");
  return names;
}

// The order of storage, counted from 0, which a move leaves alone.
std::vector<std::string> NamesByPosition(const TEFotrelStack& list) {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < list.GetCount(); ++i) names.push_back(list.GetEntry(i)->GetFileName());
  return names;
}

class InstalledLibrariesTest : public ::testing::Test {
 protected:
  InstalledLibrariesTest() {
    std::filesystem::create_directories(Program.Path + "Library");
    for (const char* name : {"A.Symvar", "B.Symvar", "C.Symvar", "D.Symvar"})
      librarytest::WriteLibraryFile(Files.Path, name, 2);
    // A library without components, which the list refuses to install.
    librarytest::WriteLibraryFile(Files.Path, "Empty.Symvar", 0);
  }
  std::string Settings() const { return Program.Path + "Library/SysConf.xml"; }
  std::string File(const char* name) const { return Files.Path + name; }

  // Has to come first: the constructor body saves the libraries through a plug-in in the program
  // folder this sets. Program is another, empty folder whose settings file the lists use.
  TProgramFolder Plugins;
  TTempFolder Program, Files;
  platform::ScriptedMessageBox Boxes;
  platform::ScopedMessageBoxHandler Handler{&Boxes};
};

TEST_F(InstalledLibrariesTest, TheSettingsFileListsTheLibrariesOfEachMode) {
  WriteFile(Settings(), SysConf({File("A.Symvar"), File("Gone.Symvar"), File("Empty.Symvar"), File("B.Symvar"),
                                 File("A.Symvar")},
                                {File("C.Symvar")}));
  struct Case {
    std::uint8_t Mode;
    std::vector<std::string> Installed;
  };
  // A path listed twice is installed twice; a file gone and one without components are not.
  for (const Case& c : {Case{TEFotrelStack::kSchematicSettings, {"A.Symvar", "B.Symvar", "A.Symvar"}},
                        Case{TEFotrelStack::kSymbolSettings, {"C.Symvar"}}, Case{TEFotrelStack::kNoSettings, {}}}) {
    // The constructor alone reads the settings file; nothing is added to the list here.
    TEFotrelStack list(c.Mode, Program.Path);
    EXPECT_EQ(NamesByNumber(list), c.Installed) << int(c.Mode);
    if (!c.Installed.empty()) {
      EXPECT_EQ(list.GetEntry(0)->GetFolder(), Files.Path);
      EXPECT_EQ(list.GetEntry(0)->GetExtension(), ".Symvar");
      // The count comes from the library file itself, which the fixture saved with two components,
      // so the entry has really been loaded.
      EXPECT_EQ(list.GetEntry(0)->GetComponentCount(), 2);
    }
  }
  EXPECT_TRUE(Boxes.Asked().empty());

  // Mode 0 writes nothing whatever it holds; "symvar" without "libref" is kept as it is.
  const std::string before = ReadFile(Settings());
  {
    TEFotrelStack scratch(TEFotrelStack::kNoSettings, Program.Path);
    scratch.AddFile(Files.Path, "D.Symvar");
  }
  EXPECT_EQ(ReadFile(Settings()), before);
  WriteFile(Settings(), SysConf({File("A.Symvar")}, {}));
  const std::string noSymbolList = ReadFile(Settings());
  {
    // There is no "libref" to list the added library in, so the file must stay the same to the
    // byte.
    TEFotrelStack symbols(TEFotrelStack::kSymbolSettings, Program.Path);
    symbols.AddFile(Files.Path, "D.Symvar");
  }
  EXPECT_EQ(ReadFile(Settings()), noSymbolList);
}

TEST_F(InstalledLibrariesTest, AMissingSettingsFileIsWrittenWithTheDefaultsFirst) {
  { TEFotrelStack none(TEFotrelStack::kNoSettings, Program.Path); }
  // A list without a mode does not even create the file, while one in schematic mode does so as
  // soon as it is constructed.
  EXPECT_FALSE(std::filesystem::exists(Settings()));
  TEFotrelStack list(TEFotrelStack::kSchematicSettings, Program.Path);
  EXPECT_TRUE(std::filesystem::exists(Settings()));
  EXPECT_TRUE(Boxes.Asked().empty());
}

TEST_F(InstalledLibrariesTest, MovesSwapNumbersWhichTheFileFollows) {
  WriteFile(Settings(), SysConf({File("A.Symvar"), File("B.Symvar"), File("C.Symvar")}, {}));
  {
    TEFotrelStack list(TEFotrelStack::kSchematicSettings, Program.Path);
    // Numbers 3 and 2 trade places, so C becomes 2 and B becomes 3, while the positions stay A, B,
    // C.
    list.MoveUp(3);
    EXPECT_EQ(NamesByNumber(list), (std::vector<std::string>{"A.Symvar", "C.Symvar", "B.Symvar"}));
    EXPECT_EQ(NamesByPosition(list), (std::vector<std::string>{"A.Symvar", "B.Symvar", "C.Symvar"}));
    // No neighbour: nothing moves.
    list.MoveUp(1);
    list.MoveDown(3);
    list.MoveDown(7);
    EXPECT_EQ(NamesByNumber(list), (std::vector<std::string>{"A.Symvar", "C.Symvar", "B.Symvar"}));
  }
  // The list is gone by now, and the file has the paths in number order, not in position order.
  EXPECT_EQ(Listed(ReadFile(Settings()), "toldan"),
            (std::vector<std::string>{File("A.Symvar"), File("C.Symvar"), File("B.Symvar")}));
}

TEST_F(InstalledLibrariesTest, RemovingAndRefreshingLeaveNoGapInTheNumbers) {
  TEFotrelStack list(TEFotrelStack::kNoSettings, Program.Path);
  for (const char* name : {"A.Symvar", "B.Symvar", "C.Symvar", "D.Symvar", "Empty.Symvar"})
    list.AddFile(Files.Path, name);
  // Five files were added, but the one without components was turned away.
  ASSERT_EQ(list.GetCount(), 4);
  // B goes, and the entries behind it move down by one: C from 3 to 2 and D from 4 to 3.
  list.RemoveByNumber(2);
  EXPECT_EQ(NamesByNumber(list), (std::vector<std::string>{"A.Symvar", "C.Symvar", "D.Symvar"}));
  // Numbers that no entry has are ignored.
  list.RemoveByNumber(9);
  list.RemoveByNumber(-1);
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.FindByNumber(-1), nullptr);

  std::filesystem::remove(File("C.Symvar"));
  // This makes C number 1 and A number 2, with D still 3. The refresh drops C, whose file is gone,
  // and closes the gap at the front: A becomes 1 and D becomes 2.
  list.MoveDown(1);
  list.Refresh();
  EXPECT_EQ(NamesByNumber(list), (std::vector<std::string>{"A.Symvar", "D.Symvar"}));
  EXPECT_EQ(list.GetEntry(1)->GetComponentCount(), 2);

  // Assign copies in number order and loads anew.
  TEFotrelStack copy(TEFotrelStack::kNoSettings, Program.Path);
  // D is number 1 now but still sits behind A in this list. The copy stores the entries by number,
  // so there D also comes first by position.
  list.MoveUp(2);
  copy.Assign(list);
  EXPECT_EQ(NamesByPosition(copy), (std::vector<std::string>{"D.Symvar", "A.Symvar"}));
  EXPECT_TRUE(Boxes.Asked().empty());
}

// The record of the system preferences file, against bytes written by hand.
TEST(InstalledLibraryRecordTest, ThreeCountsThenTheTexts) {
  // The length in front does not count itself: three counts of 4 bytes and texts of 8, 3 and 7
  // bytes make 12 + 18 = 30.
  const std::vector<std::uint8_t> bytes = {
      0x1E, 0x00,                                          // body length 30
      0x08, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,      // file name 8, folder 3
      0x07, 0x00, 0x00, 0x00,                              // extension 7
      'A', '.', 'S', 'y', 'm', 'v', 'a', 'r', '/', 'x', '/', '.', 'S', 'y', 'm', 'v', 'a', 'r'};
  TEFotrel entry;
  entry.SetFileName("A.Symvar");
  entry.SetFolder("/x/");
  entry.SetExtension(".Symvar");
  platform::RecordWriter writer;
  entry.WriteBody(writer);
  EXPECT_EQ(writer.Data(), bytes);

  TEFotrel read;
  platform::RecordReader reader(bytes, "This File is Wrong");
  ASSERT_TRUE(read.ReadBody(reader));
  EXPECT_EQ(read.GetPath(), "/x/A.Symvar");
  EXPECT_EQ(read.GetExtension(), ".Symvar");
  // The whole record has been consumed, so a following section would be read from its first byte.
  EXPECT_TRUE(reader.AtEnd());

  // A count running past the record (the folder's 3 made 30) reads nothing.
  std::vector<std::uint8_t> damaged = bytes;
  // Index 6 is the low byte of the folder count, after 2 bytes of length and 4 of the file name
  // count. Texts of 8 + 30 + 7 = 45 bytes are then claimed where 18 are left.
  damaged[6] = 30;
  platform::RecordReader bad(damaged, "This File is Wrong");
  EXPECT_FALSE(read.ReadBody(bad));
  // The failed read leaves the entry with the values of the read before.
  EXPECT_EQ(read.GetPath(), "/x/A.Symvar");
}

}  // namespace
}  // namespace schematic::installedtest
