/*
 * Exercises TEFotrelStack, a numbered list of footprint libraries, against real files in a
 * temporary folder. The tests write small library files and a settings file, let a list load,
 * change and close, and then read back its entries, the saved paths and the messages shown.
 * Closing happens in the destructor, so the tests that look at the saved settings keep the list in
 * an inner block and check after it. An entry's number and its position in the list are separate
 * things, and several tests turn on that difference.
 */
#include "board/model/components/EFotrelStack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "board/model/footprints/PureFootprint.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "board/model/footprints/SaveFotrelLibrary.h"
#include "board/model/pads/BasePad.h"
#include "board/model/pads/PurePadModule.h"
#include "board/model/testing/RecordBytes.h"
#include "platform/MessageBox.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/SysConf.h"

namespace board {
namespace {

using testing::TRecordBytes;
using testing::TTempFolder;

// The message box is declared before its scoped handler because the handler is built from a
// pointer to it. Members are destroyed in reverse order, so the box still exists while the handler
// goes.
class EFotrelStackTest : public ::testing::Test {
 protected:
  // The Library subfolder must exist before a test writes the settings file, since opening an
  // output stream does not create folders.
  EFotrelStackTest() : scoped_(&messages_) { std::filesystem::create_directories(dir_.Path / "Library"); }

  // A footprint library file with one footprint of one pad.
  std::string WriteLibrary(const std::string& name) {
    TPureFotrelDatabase library(0);
    auto footprint = std::make_unique<TPureFootprint>();
    footprint->SetName("R0805");
    TPurePadModule padStack;
    footprint->GetPadStackTable().AddCopy(&padStack);
    TBasePad pad;
    pad.SetDesignator("1");
    pad.StorePadModuleID(1);
    footprint->AddPad(&pad);
    library.AddFootprint(std::move(footprint));
    // This has to be an EXPECT: the ASSERT macros return without a value and so do not compile in
    // a function that returns a string.
    EXPECT_TRUE(SaveFotrelLibrary(library, dir_.Folder(), name));
    return dir_.File(name);
  }

  std::string SettingsFile() const { return dir_.File("Library/SysConf.xml"); }

  // Saves one libpath element per path, in the order given. An empty vector still produces a file
  // with a libref element, which is a different case from having no settings file. A failed ASSERT
  // here leaves this helper but not the calling test.
  void WriteSettings(const std::vector<std::string>& paths) {
    platform::SysConfDocument doc;
    pugi::xml_node libref = doc.Element("brevan").append_child("libref");
    for (const std::string& path : paths) platform::SetElementText(libref.append_child("libpath"), path);
    ASSERT_TRUE(doc.Save(SettingsFile()));
  }

  // Returns the saved paths in document order, taking every child of libref whatever its name. If
  // an element is absent, pugixml's null node has no children and the result is empty.
  std::vector<std::string> SettingsPaths() const {
    platform::SysConfDocument doc;
    EXPECT_EQ(doc.Load(SettingsFile()), platform::SysConfState::Loaded);
    std::vector<std::string> paths;
    for (pugi::xml_node child : doc.FindElement("brevan").child("libref").children())
      paths.push_back(platform::ElementText(child));
    return paths;
  }

  // Collects the numbers in list order, so {1, 3, 2} means that the second entry carries number 3
  // and the third number 2.
  static std::vector<std::int32_t> Numbers(const TEFotrelStack& list) {
    std::vector<std::int32_t> numbers;
    for (std::int32_t i = 0; i < list.GetLibCount(); ++i) numbers.push_back(list.GetLib(i)->GetNumber());
    return numbers;
  }

  TTempFolder dir_;
  platform::ScriptedMessageBox messages_;
  platform::ScopedMessageBoxHandler scoped_;
};

TEST_F(EFotrelStackTest, StartUpInstallsTheExistingPathsAsFootprintLibrariesAndCloseWritesThemBack) {
  const std::string a = WriteLibrary("a.Fotrel");
  const std::string b = WriteLibrary("b.lib");
  // The middle path names a file that was not created. It gets no entry and leaves no gap: b.lib
  // takes number 2, and the path is gone from the settings after the close.
  WriteSettings({a, dir_.File("gone.Fotrel"), b});
  {
    TEFotrelStack list(efkEditor, dir_.Folder());
    ASSERT_EQ(list.GetLibCount(), 2);
    // The parentheses around the vector keep the commas in its braces from splitting the macro's
    // arguments.
    EXPECT_EQ(Numbers(list), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(list.GetLib(0)->GetFolder(), dir_.Folder());
    EXPECT_EQ(list.GetLib(0)->GetFileName(), "a.Fotrel");
    // This entry came from b.lib, so the expected extension is not the one in the file's name.
    EXPECT_EQ(list.GetLib(1)->GetExtension(), ".Fotrel");
    EXPECT_EQ(list.GetLib(1)->GetFootprintCount(), 1);
    EXPECT_EQ(list.GetLib(1)->GetFootprint(0)->GetName(), "R0805");
  }
  EXPECT_EQ(SettingsPaths(), (std::vector<std::string>{a, b}));
  EXPECT_TRUE(messages_.Asked().empty());
}

TEST_F(EFotrelStackTest, DeleteMoveAndReloadNumbering) {
  TEFotrelStack list(efkScratch, dir_.Folder());
  for (const char* name : {"1.Fotrel", "2.Fotrel", "3.Fotrel", "4.Fotrel"}) {
    WriteLibrary(name);
    list.AddFile(dir_.Folder(), name);
  }
  // Entry 2 goes and the later ones close up: 3.Fotrel becomes number 2 and 4.Fotrel number 3.
  list.DeleteByNumber(2);
  EXPECT_EQ(Numbers(list), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(list.FindLibByNumber(2)->GetFileName(), "3.Fotrel");
  // Numbers that no entry has, negative ones included, are ignored.
  list.DeleteByNumber(9);
  list.DeleteByNumber(-1);
  EXPECT_EQ(list.GetLibCount(), 3);

  list.MoveUp(3);  // "4" becomes number 2, "3" number 3; the list order stays
  EXPECT_EQ(Numbers(list), (std::vector<std::int32_t>{1, 3, 2}));
  EXPECT_EQ(list.FindLibByNumber(2)->GetFileName(), "4.Fotrel");
  list.MoveUp(1);  // no number 0: nothing
  EXPECT_EQ(Numbers(list), (std::vector<std::int32_t>{1, 3, 2}));

  TEFotrelStack copy(efkScratch, dir_.Folder());
  // The source holds 1.Fotrel, 3.Fotrel, 4.Fotrel with numbers 1, 3, 2. Copied by number they
  // become 1, 4, 3, so position 1 now holds 4.Fotrel.
  copy.AssignFrom(list);  // by number
  EXPECT_EQ(copy.GetLib(1)->GetFileName(), "4.Fotrel");

  std::filesystem::remove(dir_.File("1.Fotrel"));
  list.ReloadLibraries();  // list order, renumbered; the missing file's entry goes
  // With 1.Fotrel gone, 3.Fotrel and 4.Fotrel remain in list order and get 1 and 2, so the
  // exchange made by MoveUp is lost.
  ASSERT_EQ(list.GetLibCount(), 2);
  EXPECT_EQ(list.GetLib(0)->GetFileName(), "3.Fotrel");
  EXPECT_EQ(Numbers(list), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(list.GetLib(1)->GetFootprintCount(), 1) << "reloaded, not doubled";
}

TEST_F(EFotrelStackTest, MovedEntriesAreWrittenInListOrder) {
  WriteSettings({});
  const std::string a = WriteLibrary("a.Fotrel");
  const std::string b = WriteLibrary("b.Fotrel");
  {
    TEFotrelStack list(efkEditor, dir_.Folder());
    list.AddFile(dir_.Folder(), "a.Fotrel");
    list.AddFile(dir_.Folder(), "b.Fotrel");
    // Gives b number 1 and a number 2 without changing their positions. The saved order a, b
    // therefore shows that closing goes by position.
    list.MoveUp(2);
  }
  EXPECT_EQ(SettingsPaths(), (std::vector<std::string>{a, b}));
}

TEST_F(EFotrelStackTest, WithoutSettingsFileCloseWritesTheDefaultFileAndThenTheList) {
  const std::string a = WriteLibrary("a.Fotrel");
  {
    TEFotrelStack list(efkEditor, dir_.Folder());
    EXPECT_EQ(list.GetLibCount(), 0);
    list.AddFile(dir_.Folder(), "a.Fotrel");
  }
  EXPECT_EQ(SettingsPaths(), (std::vector<std::string>{a}));
  platform::SysConfDocument doc;
  doc.Load(SettingsFile());
  // The test itself writes no toldan element, so finding one shows that the default settings were
  // written as well as the list.
  EXPECT_TRUE(doc.FindElement("toldan"));
}

TEST_F(EFotrelStackTest, AnEmptyListAndTheOtherKindsLeaveTheSavedPathsAlone) {
  // The saved path does not exist, so the editor list below closes empty. Were an empty list
  // written, this path would be lost.
  WriteSettings({"/nowhere/x.Fotrel"});
  const std::string a = WriteLibrary("a.Fotrel");
  { TEFotrelStack list(efkEditor, dir_.Folder()); }
  // These lists do hold an entry when they close, so it is their kind, not emptiness, that keeps
  // the settings unchanged.
  for (std::uint8_t kind : {efkScratch, efkEnsureFile}) {
    TEFotrelStack list(kind, dir_.Folder());
    EXPECT_EQ(list.GetLibCount(), 0);
    list.AddFile(dir_.Folder(), "a.Fotrel");
  }
  EXPECT_EQ(SettingsPaths(), (std::vector<std::string>{"/nowhere/x.Fotrel"}));
}

TEST_F(EFotrelStackTest, ADamagedSettingsFileIsReportedAndNotOverwritten) {
  const std::string damaged = "<?xml version=\"1.0\"?><halvorn><brevan><libref>";
  // The temporary stream is closed at the end of this statement, so the whole text is on disk
  // before the list reads it.
  std::ofstream(SettingsFile(), std::ios::binary) << damaged;
  WriteLibrary("a.Fotrel");
  {
    TEFotrelStack list(efkEditor, dir_.Folder());
    EXPECT_EQ(list.GetLibCount(), 0);
    list.AddFile(dir_.Folder(), "a.Fotrel");
  }
  ASSERT_EQ(messages_.Asked().size(), 2u);
  EXPECT_NE(messages_.Asked()[0].Text.find("is damaged"), std::string::npos) << messages_.Asked()[0].Text;
  std::ifstream in(SettingsFile(), std::ios::binary);
  // Compares the raw bytes, because a document that cannot be parsed could not be checked through
  // SettingsPaths.
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), damaged);
}

TEST_F(EFotrelStackTest, ALibraryFileThatCannotBeReadLeavesAnEmptyEntry) {
  std::ofstream(dir_.File("bad.Fotrel"), std::ios::binary) << "not a library";
  TEFotrelStack list(efkScratch, dir_.Folder());
  list.AddFile(dir_.Folder(), "bad.Fotrel");
  // An unreadable file keeps its entry, with no footprints, whereas a missing file loses its entry
  // on start-up and reload.
  ASSERT_EQ(list.GetLibCount(), 1);
  EXPECT_EQ(list.GetLib(0)->GetFootprintCount(), 0);
  ASSERT_EQ(messages_.Asked().size(), 1u);
  EXPECT_EQ(messages_.Asked()[0].Text, "The File Format Is Error " + dir_.Folder() + "bad.Fotrel");
}

TEST_F(EFotrelStackTest, TheBinaryRecordStoresTheTextsAsLengthByteTexts) {
  TEFotrel entry;
  entry.SetFileName("a.Fotrel");
  entry.SetFolder("/lib/");
  entry.SetExtension(".Fotrel");
  entry.SetNumber(3);
  // Each text is preceded by its length in one byte, 8 for "a.Fotrel", and the number follows in
  // four bytes. The contents come to 9 + 6 + 8 + 4 = 27 bytes, to which Record adds its own
  // framing.
  const std::vector<std::uint8_t> expected =
      TRecordBytes()
          .Record(TRecordBytes().U8(8).Raw("a.Fotrel").U8(5).Raw("/lib/").U8(7).Raw(".Fotrel").I32(3))
          .Data;
  platform::RecordWriter writer;
  entry.WriteRecord(writer);
  EXPECT_EQ(writer.Data(), expected);
  EXPECT_EQ(entry.GetRecordSize(), static_cast<std::int32_t>(expected.size()));

  TEFotrel read;
  platform::RecordReader reader(expected, "The File Format Is Error ");
  ASSERT_TRUE(read.ReadRecord(reader));
  EXPECT_EQ(read.GetFileName(), "a.Fotrel");
  EXPECT_EQ(read.GetFolder(), "/lib/");
  EXPECT_EQ(read.GetExtension(), ".Fotrel");
  EXPECT_EQ(read.GetNumber(), 3);

  // Two bytes short, the record must be refused as a whole: the file name stays empty although its
  // own bytes are all present.
  std::vector<std::uint8_t> cut(expected.begin(), expected.end() - 2);
  platform::RecordReader shortReader(cut, "The File Format Is Error ");
  TEFotrel untouched;
  EXPECT_FALSE(untouched.ReadRecord(shortReader));
  EXPECT_EQ(untouched.GetFileName(), "");

  // A folder the length byte cannot count is refused, never cut to another folder.
  entry.SetFolder("/" + std::string(300, 'f') + "/");
  // The folder is now 302 characters long, more than the 255 that one byte can count, and the
  // writer reports the failure.
  platform::RecordWriter longWriter;
  entry.WriteRecord(longWriter);
  EXPECT_TRUE(longWriter.Failed());
}

}  // namespace
}  // namespace board
