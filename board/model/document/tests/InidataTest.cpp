/*
 * Tests the binary preferences file of TInidata against bytes put together by hand. The helpers
 * build the file in stored order: a 54-byte head, the settings section, the library section tag,
 * then a tag and a record for each library. The tests load such files, compare the getters, and
 * check that saving gives the expected bytes. They also check that a failed load leaves the object
 * unchanged and a failed save leaves the disk unchanged.
 */
#include "board/model/document/Inidata.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/model/components/EFotrelStack.h"
#include "board/model/testing/RecordBytes.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

using testing::TRecordBytes;
using testing::TTempFolder;

// A section tag: length byte, name, zeros to 33 bytes.
TRecordBytes Tag(std::string_view name) {
  // The length byte is part of the 33, which leaves 32 for the name. A longer name would not be
  // cut here and would make the tag too long.
  TRecordBytes tag = TRecordBytes().U8(static_cast<std::uint8_t>(name.size())).Raw(name);
  while (tag.Size() < 33) tag.U8(0);
  return tag;
}

// A length byte and the text.
TRecordBytes Text(TRecordBytes bytes, std::string_view text) {
  // The length has to fit in one byte, so texts of up to 255 characters can be stored this way.
  return bytes.U8(static_cast<std::uint8_t>(text.size())).Raw(text);
}

TRecordBytes Head() {
  // Six bytes of magic and 46 bytes of description fill offsets 0 to 51; the zero is at 52 and the
  // line feed at 53. The damage test below relies on that last offset.
  return TRecordBytes().Raw("iniCfg").Raw("No--1.0.0 File Structure Is Designed By Kelmir").U8(0).U8(0x0A);
}

TRecordBytes SettingsBody(std::string_view document, std::string_view library, std::string_view autoSave) {
  // In order: font colour, character set, pitch, style, the switches for the system font and for
  // automatic saving, the save interval in four bytes and the number of versions kept. The three
  // folders follow as texts.
  TRecordBytes body = TRecordBytes().I32(0x00FF8040).U8(134).U8(2).U8(5).U8(1).U8(0).I32(12).I32(9);
  return Text(Text(Text(body, document), library), autoSave);
}

TRecordBytes LibraryRecord(std::string_view name, std::string_view folder, std::string_view extension,
                           std::int32_t number) {
  // The number comes last, so cutting the final byte of a file damages the number of its last
  // library.
  return Text(Text(Text(TRecordBytes(), name), folder), extension).I32(number);
}

// A file with a settings record and three symbol libraries (which load nothing),
// stored with the numbers `numbers`.
TRecordBytes ThreeLibraries(std::array<std::int32_t, 3> numbers) {
  // The names are deliberately not in alphabetical order and the folders differ, so a list that
  // was sorted on loading would be noticed.
  return Head()
      .Append(Tag("iniData"))
      .Record(SettingsBody("/docs/", "/libs/", "/rec/"))
      .Append(Tag("EPCBSysLib"))
      .Append(Tag("TEFotrel"))
      .Record(LibraryRecord("c.Symvar", "/s/", ".Symvar", numbers[0]))
      .Append(Tag("TEFotrel"))
      .Record(LibraryRecord("a.Symvar", "/s/", ".Symvar", numbers[1]))
      .Append(Tag("TEFotrel"))
      .Record(LibraryRecord("b.Symvar", "/t/", ".Symvar", numbers[2]));
}

class InidataTest : public ::testing::Test {
 protected:
  InidataTest() : scoped_(&messages_) {}

  // The object starts in the test's own folder, which keeps its default folders inside the
  // temporary one.
  std::unique_ptr<TInidata> Make() { return std::make_unique<TInidata>(0, dir_.Folder()); }
  // Looks the libraries up by number instead of by position and puts "?;" where a number is
  // missing, so a gap in the numbering shows in the resulting string.
  std::string Names(const TInidata& data) const {
    std::string names;
    const TEFotrelStack& list = data.GetLibraryStack();
    for (std::int32_t n = 1; n <= list.GetLibCount(); ++n) {
      const TEFotrel* entry = list.FindLibByNumber(n);
      names += entry != nullptr ? entry->GetPath() + ";" : std::string("?;");
    }
    return names;
  }

  TTempFolder dir_;
  platform::ScriptedMessageBox messages_;
  platform::ScopedMessageBoxHandler scoped_;
};

TEST_F(InidataTest, ANewObjectStartsUnderTheProgramFolder) {
  auto data = Make();
  EXPECT_EQ(data->GetAutoSaveFolder(), dir_.Folder() + "Recovery/");
  EXPECT_EQ(data->GetDocumentFolder(), dir_.Folder() + "Files/");
  EXPECT_EQ(data->GetSystemFolder(), dir_.Folder() + "System/");
  EXPECT_EQ(data->GetProgramFolder(), dir_.Folder());
  EXPECT_EQ(data->GetAutoSaveInterval(), 30);
  EXPECT_EQ(data->GetVersionsKept(), 5);
  EXPECT_EQ(data->GetAutoSaveOn(), 1);
  EXPECT_EQ(data->GetUseSystemFont(), 0);

  // Folders compare without regard to case.
  data->SetDocumentFolder(dir_.Folder() + "FILES/");
  // The new name differs only in case, so it counts as the same folder and the old spelling stays.
  EXPECT_EQ(data->GetDocumentFolder(), dir_.Folder() + "Files/");
}

TEST_F(InidataTest, AFileIsReadFromHandWrittenBytesAndWrittenBackToThem) {
  auto data = Make();
  // Neither the default 30 nor the stored 12, so the check below shows that loading replaces a
  // value the user has set.
  data->SetAutoSaveInterval(77);
  ASSERT_TRUE(data->LoadFromFile(dir_.Write("a.SysPrf", ThreeLibraries({7, 9, 2}).Data)));
  EXPECT_TRUE(messages_.Asked().empty());
  EXPECT_EQ(data->GetSystemFont().Color, 0x00FF8040u);
  EXPECT_EQ(data->GetSystemFont().Charset, 134);
  EXPECT_EQ(data->GetSystemFont().Pitch, platform::FontPitch::Fixed);
  EXPECT_EQ(data->GetSystemFont().Style, 5);
  EXPECT_EQ(data->GetUseSystemFont(), 1);
  EXPECT_EQ(data->GetAutoSaveOn(), 0);
  EXPECT_EQ(data->GetAutoSaveInterval(), 12);
  EXPECT_EQ(data->GetVersionsKept(), 9);
  EXPECT_EQ(data->GetDocumentFolder(), "/docs/");
  EXPECT_EQ(data->GetLibraryFolder(), "/libs/");
  EXPECT_EQ(data->GetAutoSaveFolder(), "/rec/");
  // Numbered 1, 2, 3 in the stored order, whatever numbers were stored.
  EXPECT_EQ(Names(*data), "/s/c.Symvar;/s/a.Symvar;/t/b.Symvar;");

  ASSERT_TRUE(data->SaveToFile(dir_.File("b.SysPrf")));
  // The saved file carries the new numbers 1, 2, 3, so it differs from the loaded one in just
  // those fields.
  EXPECT_EQ(dir_.Read("b.SysPrf"), ThreeLibraries({1, 2, 3}).Data);
}

TEST_F(InidataTest, EmptyFoldersKeepTheirValuesAndNoLibrariesEmptiesTheList) {
  auto data = Make();
  ASSERT_TRUE(data->LoadFromFile(dir_.Write("a.SysPrf", ThreeLibraries({1, 2, 3}).Data)));
  // The unknown tag "Other" has no record and must be skipped. The document and automatic save
  // folders are empty, while the library folder has a new value.
  const TRecordBytes noLibraries =
      Head().Append(Tag("Other")).Append(Tag("iniData")).Record(SettingsBody("", "/l2/", "")).Append(Tag("EPCBSysLib"));
  ASSERT_TRUE(data->LoadFromFile(dir_.Write("b.SysPrf", noLibraries.Data)));
  EXPECT_EQ(data->GetDocumentFolder(), "/docs/");
  EXPECT_EQ(data->GetLibraryFolder(), "/l2/");
  // The library section is there but has no entries. That replaces the three libraries of the
  // first load instead of keeping them.
  EXPECT_EQ(data->GetLibraryStack().GetLibCount(), 0);

  // With no libraries the file ends with the "EPCBSysLib" tag.
  ASSERT_TRUE(data->SaveToFile(dir_.File("c.SysPrf")));
  const std::vector<std::uint8_t> bytes = dir_.Read("c.SysPrf");
  const std::vector<std::uint8_t> tag = Tag("EPCBSysLib").Data;
  // Guards the iterator arithmetic below, which would start before the beginning of a shorter
  // file.
  ASSERT_GE(bytes.size(), tag.size());
  EXPECT_TRUE(std::equal(tag.begin(), tag.end(), bytes.end() - 33));
}

TEST_F(InidataTest, ADamagedFileIsRefusedAndChangesNothing) {
  TRecordBytes wrongLineFeed = ThreeLibraries({1, 2, 3});
  // Offset 53 is the line feed that ends the head.
  wrongLineFeed.Data[53] = 0;
  TRecordBytes cutRecord = ThreeLibraries({1, 2, 3});
  cutRecord.Data.pop_back();
  TRecordBytes cutTag = ThreeLibraries({1, 2, 3}).Append(Tag("TEFotrel"));
  // Leaves 28 of the 33 bytes of a fourth library tag, so the damage comes after three complete
  // libraries.
  cutTag.Data.resize(cutTag.Data.size() - 5);
  struct Row {
    const char* name;
    std::vector<std::uint8_t> bytes;
    // Whether the user is told. Only the missing line feed is refused without a message.
    bool message;
  };
  const Row rows[] = {
      {"wrong magic", TRecordBytes().Raw("iniCFG").Append(ThreeLibraries({1, 2, 3})).Data, true},
      {"empty file", {}, true},
      {"no line feed at offset 53", wrongLineFeed.Data, false},
      {"ends before its line feed", TRecordBytes().Raw("iniCfg No--1.0.0").Data, true},
      {"ends inside a library record", cutRecord.Data, true},
      {"ends inside a tag", cutTag.Data, true},
  };
  for (const Row& r : rows) {
    messages_.Clear();
    auto data = Make();
    // Each row starts from a loaded object, so that there is something a bad file could spoil.
    ASSERT_TRUE(data->LoadFromFile(dir_.Write("good.SysPrf", ThreeLibraries({1, 2, 3}).Data)));
    const std::string before = data->FileBytes();
    EXPECT_FALSE(data->LoadFromFile(dir_.Write("bad.SysPrf", r.bytes))) << r.name;
    // The cut files fail only after the settings and some libraries could be read, so this holds
    // only if nothing is taken over before the whole file has been accepted.
    EXPECT_EQ(data->FileBytes(), before) << r.name;
    // An ASSERT, because the text of the first message is read next and the list may be empty.
    ASSERT_EQ(messages_.Asked().size(), r.message ? 1u : 0u) << r.name;
    if (r.message) {
      EXPECT_EQ(messages_.Asked()[0].Text, "This File is Wrong") << r.name;
    }
  }
}

TEST_F(InidataTest, ASaveThatCannotBeDoneLeavesTheOldFile) {
  auto data = Make();
  const std::string path = dir_.Write("old.SysPrf", {1, 2, 3});
  // The folder has 302 characters and cannot be described by a length byte, so the save must fail
  // before it touches the old file.
  data->SetDocumentFolder("/" + std::string(300, 'd') + "/");
  EXPECT_FALSE(data->SaveToFile(path));
  EXPECT_EQ(dir_.Read("old.SysPrf"), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(messages_.Asked().size(), 1u);

  // A save that cannot replace what is there leaves it, and no temporary file beside it.
  data->SetDocumentFolder("/docs/");
  // A folder with something in it cannot be replaced by a file, which makes the last step of the
  // save fail.
  std::filesystem::create_directories(dir_.Path / "taken.SysPrf" / "keep");
  EXPECT_FALSE(data->SaveToFile(dir_.File("taken.SysPrf")));
  EXPECT_TRUE(std::filesystem::is_directory(dir_.Path / "taken.SysPrf" / "keep"));
  // The messages add up over the test: one for the overlong folder and one for this save.
  EXPECT_EQ(messages_.Asked().size(), 2u);
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_.Path)) ++entries;
  EXPECT_EQ(entries, 2u);  // old.SysPrf and the folder
}

TEST_F(InidataTest, AssignCopiesNonEmptyFoldersAndTheLibraries) {
  auto source = Make();
  ASSERT_TRUE(source->LoadFromFile(dir_.Write("a.SysPrf", ThreeLibraries({1, 2, 3}).Data)));
  // Built on a different program folder, so the values checked below cannot come from the copy's
  // own defaults.
  auto copy = std::make_unique<TInidata>(0, "/elsewhere/");
  copy->Assign(*source);
  EXPECT_EQ(copy->GetDocumentFolder(), "/docs/");
  EXPECT_EQ(copy->GetVersionsKept(), 9);
  EXPECT_EQ(copy->GetSystemFont().Charset, 134);
  EXPECT_EQ(Names(*copy), Names(*source));
  // Compares the complete file form, which covers the settings not checked one by one above.
  EXPECT_EQ(copy->FileBytes(), source->FileBytes());
}

}  // namespace
}  // namespace board
