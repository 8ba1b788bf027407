/*
 * Checks the project file in both directions against bytes assembled by hand: the writer must
 * produce them, and the reader must turn them back into entries and rule levels. Because the
 * expected bytes don't come from the writer, a mistake made alike in writer and reader still
 * shows. Reading has three outcomes here: success without a message box, refusal with one box and
 * nothing changed, and a missing file reported through the error text alone. The fixture records
 * the boxes and supplies the folder for the files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/RecordReader.h"
#include "schematic/editor/shell/ProjectFile.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/shell/tests/ProjectFileBytes.h"
#include "schematic/files/tests/SheetFixture.h"
#include "schematic/model/RuleSystem.h"

namespace schematic {
namespace {

using namespace projectbytes;
using files::testing::TScratchFolder;

// Levels unlike the defaults, neighbours differing, in every group the file stores.
void SetLevels(TRuleSystem& rules) {
  // The levels run through 0 to 3, and each group starts at another point: components begin 1, 2,
  // 3, 0, buses 2, 3, 0, 1 and documents 3, 0, 1, 2. A group stored in another's place would
  // therefore change the bytes.
  for (std::int32_t f = 1; f <= 7; ++f) rules.Components().SetLevel(f, f % 4);
  for (std::int32_t f = 1; f <= 7; ++f) rules.Buses().SetLevel(f, (f + 1) % 4);
  for (std::int32_t f = 1; f <= 6; ++f) rules.Documents().SetLevel(f, (f + 2) % 4);
  for (std::int32_t f = 1; f <= 18; ++f) rules.Nets().SetLevel(f, (f * 3) % 4);
}

std::unique_ptr<TToldanCon> Entry(std::string_view name, std::string_view folder, std::int32_t window) {
  auto entry = std::make_unique<TToldanCon>();
  entry->SetName(name);
  entry->SetFolder(folder);
  entry->SetWindowIndex(window);
  return entry;
}

Bytes ReadFile(const std::string& path) {
  Bytes bytes;
  platform::ReadFileBytes(path, bytes);
  return bytes;
}

// The order of the members matters: scoped takes the address of boxes, and dir is initialised from
// scratch, so each must come after the member it uses. The tests append file names straight to
// dir, which therefore has to end in a separator.
class ProjectFileTest : public ::testing::Test {
 protected:
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler scoped{&boxes};
  TScratchFolder scratch;
  const std::string dir = scratch.Path();
};

// Three documents, the second never saved: the file holds the "Project" record and two
// entries, 52 + 158 + 2 x (33 + 2 + 324 + 33) bytes.
TEST_F(ProjectFileTest, ThreeDocumentsWriteTheHandMadeBytesAndReadBack) {
  TRuleSystem rules;
  SetLevels(rules);
  Bytes expected = Header();
  ProjectRecord(expected, StoredLevels(rules));
  EntryRecord(expected, "Top.Toldan", dir, -1);
  EntryRecord(expected, "Sub.Toldot", "/elsewhere/sub/", 5);
  ASSERT_EQ(expected.size(), 994u);

  TBaseSchProject project;
  project.AddEntry(Entry("Top.Toldan", dir, -1));
  // The empty folder marks this document as never saved. It sits between the other two so that the
  // writer has to skip it without disturbing their order.
  project.AddEntry(Entry("Unsaved.Toldan", "", 2));
  project.AddEntry(Entry("Sub.Toldot", "/elsewhere/sub/", 5));
  std::string error;
  ASSERT_TRUE(WriteProjectFile(project, rules, dir, "Design.pcf", &error)) << error;
  EXPECT_EQ(project.GetModified(), 0);
  const Bytes written = ReadFile(dir + "Design.pcf");
  EXPECT_EQ(written, expected);
  // The closed window's -1 keeps its low three bytes.
  constexpr std::size_t kFirstWindow = 52 + 158 + 33 + 2 + 321;
  // The offset passes the header, the project record, the entry's tag and length (33 + 2) and its
  // name and folder fields (65 + 256 = 321).
  EXPECT_EQ(Bytes(written.begin() + kFirstWindow, written.begin() + kFirstWindow + 3), (Bytes{0xFF, 0xFF, 0xFF}));

  WriteFile(dir + "Hand.pcf", expected);
  TBaseSchProject read;
  TRuleSystem readRules;
  ASSERT_TRUE(ReadProjectFile(read, readRules, dir, "Hand.pcf", &error)) << error;
  EXPECT_TRUE(boxes.Asked().empty());
  // The name comes from the argument of the call: the same bytes were written above as Design.pcf.
  EXPECT_EQ(read.GetName(), "Hand.pcf");
  EXPECT_EQ(read.GetFolder(), dir);
  EXPECT_EQ(StoredLevels(readRules), StoredLevels(rules));
  ASSERT_EQ(read.GetEntryCount(), 2);
  EXPECT_EQ(read.GetEntry(0)->GetName(), "Top.Toldan");
  EXPECT_EQ(read.GetEntry(0)->GetFolder(), dir);
  // Three bytes of 0xFF are read back without a sign, so the -1 of a closed window returns as
  // 0xFFFFFF = 16777215.
  EXPECT_EQ(read.GetEntry(0)->GetWindowIndex(), 16777215);
  EXPECT_EQ(read.GetEntry(1)->GetName(), "Sub.Toldot");
  EXPECT_EQ(read.GetEntry(1)->GetFolder(), "/elsewhere/sub/");
  EXPECT_EQ(read.GetEntry(1)->GetWindowIndex(), 5);
  // After a read the last entry of the file is the current one.
  EXPECT_EQ(read.GetCurrent(), read.GetEntry(1));
}

TEST_F(ProjectFileTest, ANameOfSeventyCharactersIsStoredAsItsFirstSixtyFour) {
  // 66 letters and the four characters of ".Tol" make 70, so the cut at 64 removes the whole
  // extension.
  const std::string name(66, 'n');
  const std::string longName = name + ".Tol";
  TBaseSchProject project;
  project.AddEntry(Entry(longName, dir, 1));
  // The name is already cut in the entry itself, before any file is built.
  EXPECT_EQ(project.GetEntry(0)->GetName(), longName.substr(0, 64));
  const Bytes written = BuildProjectFile(TRuleSystem(), project);
  // This is the offset of the name's length byte. The field has 65 bytes, one for the length and
  // 64 for text, so a name of 64 leaves no zero padding.
  constexpr std::size_t kNameField = 52 + 158 + 33 + 2;
  EXPECT_EQ(written[kNameField], 64);
  EXPECT_EQ(std::string(written.begin() + kNameField + 1, written.begin() + kNameField + 65), longName.substr(0, 64));
}

// Files the reader takes without refusing: what the project holds afterwards.
TEST_F(ProjectFileTest, FilesReadWithoutRefusal) {
  Bytes noLineFeed = Header();
  // Index 51 is the last byte of the 52-byte header, its line feed. With it damaged the reader
  // still succeeds but ignores the good entry that follows.
  noLineFeed[51] = ' ';
  EntryRecord(noLineFeed, "A.Toldan", "/a/", 0);
  Bytes shortProjectBody = Header();  // L = 13: the first level's four bytes stored, the next level's none
  Field(shortProjectBody, "Project", 33);
  // The length field is one more than the bytes stored: 13 stands for 4 + 4 + 4 = 12, just as the
  // full record's 124 stands for 8 + 115 = 123.
  Le(shortProjectBody, 13, 2);
  Le(shortProjectBody, 0, 4);
  Le(shortProjectBody, 0, 4);
  Le(shortProjectBody, 3, 4);
  EntryRecord(shortProjectBody, "B.Toldan", "/b/", 0);
  Bytes unknownTagsAndCutTag = Header();
  // An unknown tag is only its 33-byte field, with no length or body after it, so the reader can
  // go on with the next tag directly behind it.
  Field(unknownTagsAndCutTag, "Layer", 33);
  EntryRecord(unknownTagsAndCutTag, "C.Toldan", "/c/", 7);
  // The length byte announces 12 characters but only nine follow, and the file ends inside the
  // field. That ends the reading without a refusal and without a second entry.
  Put(unknownTagsAndCutTag, "\x0cToldanCon");
  struct Case {
    const char* what;
    Bytes bytes;
    std::int32_t entries;
    std::int32_t firstComponentLevel;
  };
  const TRuleSystem defaults;
  const std::int32_t defaultLevel = defaults.Components().GetLevel(1);
  const std::int32_t secondDefault = defaults.Components().GetLevel(2);
  const Case cases[] = {
      {"damaged banner: the named project, empty", noLineFeed, 0, defaultLevel},
      {"the banner alone", Header(), 0, defaultLevel},
      {"a project body of 12 stored bytes", shortProjectBody, 1, 3},
      {"unknown tags and a tag cut by the end", unknownTagsAndCutTag, 1, defaultLevel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(dir + "P.pcf", c.bytes);
    TBaseSchProject project;
    TRuleSystem rules;
    EXPECT_TRUE(ReadProjectFile(project, rules, dir, "P.pcf"));
    EXPECT_TRUE(boxes.Asked().empty());
    EXPECT_EQ(project.GetName(), "P.pcf");
    EXPECT_EQ(project.GetEntryCount(), c.entries);
    EXPECT_EQ(rules.Components().GetLevel(1), c.firstComponentLevel);
    EXPECT_EQ(rules.Components().GetLevel(2), secondDefault);
  }
}

// Refused files: one box "The type of file is not right", and the project and its
// rules as they were.
TEST_F(ProjectFileTest, RefusedFilesChangeNothing) {
  // The magic is copied over the first four header bytes, so the header keeps its size and the
  // records start at their usual offset.
  auto withRecords = [](std::string_view magic, auto&& records) {
    Bytes bytes = Header();
    std::copy(magic.begin(), magic.end(), bytes.begin());
    records(bytes);
    return bytes;
  };
  // The "Project" tag, the length, then `following` bytes.
  auto projectLength = [](std::uint32_t length, std::size_t following) {
    // For the length 202 a body of 201 bytes is due, one more than the 200 that follow. For 10241
    // enough bytes follow, so there the length itself is the reason for the refusal.
    return [length, following](Bytes& b) {
      Field(b, "Project", 33);
      Le(b, length, 2);
      b.resize(b.size() + following, 1);
    };
  };
  const auto none = [](Bytes&) {};
  const struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"another magic", withRecords(".PCB", none)},
      {"the magic in lower case", withRecords(".pcf", none)},
      {"an empty file", Bytes{}},
      {"three bytes of the magic", Bytes{'.', 'P', 'C'}},
      {"a body length of 0", withRecords(".PCF", projectLength(0, 200))},
      {"a body length above the buffer", withRecords(".PCF", projectLength(10241, 10300))},
      {"a body length past the end of the file", withRecords(".PCF", projectLength(202, 200))},
      {"a body length cut by the end", withRecords(".PCF", [](Bytes& b) {
         Field(b, "ToldanCon", 33);
         // One byte of the two-byte length; 0x45 is the low byte of 325 = 0x145.
         b.push_back(0x45);
       })},
      {"a good entry, then a body cut short", withRecords(".PCF", [](Bytes& b) {
         EntryRecord(b, "A.Toldan", "/a/", 0);
         EntryRecord(b, "B.Toldan", "/b/", 0);
         // Cutting 40 bytes takes the 33-byte end tag and the last 7 bytes of the second body. The
         // first entry is complete, yet it must not reach the project either.
         b.resize(b.size() - 40);
       })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The recorder is shared by all cases, so it's emptied before each one to keep the count of
    // one box meaningful.
    boxes.Clear();
    WriteFile(dir + "P.pcf", c.bytes);
    TBaseSchProject project;
    TRuleSystem rules;
    rules.Components().SetLevel(1, 3);
    const std::vector<std::int32_t> before = StoredLevels(rules);
    EXPECT_FALSE(ReadProjectFile(project, rules, dir, "P.pcf"));
    ASSERT_EQ(boxes.Asked().size(), 1u);
    EXPECT_EQ(boxes.Asked()[0], (platform::MessageRequest{"The type of file is not right", "Confirm",
                                                          platform::MsgIcon::Question, platform::MsgButtons::OK}));
    EXPECT_EQ(project.GetName(), "");
    EXPECT_EQ(project.GetFolder(), "");
    EXPECT_EQ(project.GetEntryCount(), 0);
    EXPECT_EQ(StoredLevels(rules), before);
  }
}

// A file that can't be opened is told to the caller through the error text, unlike a file of the
// wrong type, which is told to the user in a box.
TEST_F(ProjectFileTest, AMissingFileIsAnErrorWithoutABox) {
  TBaseSchProject project;
  TRuleSystem rules;
  std::string error;
  EXPECT_FALSE(ReadProjectFile(project, rules, dir, "Missing.pcf", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(boxes.Asked().empty());
  EXPECT_EQ(project.GetName(), "");
}

}  // namespace
}  // namespace schematic
