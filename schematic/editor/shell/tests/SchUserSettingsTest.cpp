/*
 * Checks how the user settings travel between TSchUserSettings and Library/SysConf.xml under the
 * program folder, and how they are reset by page and copied. An object made for an editor loads in
 * its constructor and saves in its destructor, so the tests put it in a block and look at the file
 * after the block ends. An object made with ssmCopy leaves the file alone, which lets tests call
 * LoadSysConf themselves or work in memory. The fixture points the process-wide program folder at
 * a temporary one and records the message boxes.
 */
#include "schematic/editor/shell/SchUserSettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "libraries/symbol/model/SchfigParameter.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/SysConf.h"
#include "schematic/editor/shell/SchSettingsFile.h"

namespace schematic {
namespace {

namespace fs = std::filesystem;

// A program folder of its own with a Library folder, message boxes answered by script.
class SchUserSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "schsettings-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable string, and root_ can
    // take the name only afterwards. Folder() reads root_, so the program folder has to be set
    // after that.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "Library");
    platform::SetProgramFolder(Folder());
  }
  void TearDown() override {
    platform::SetProgramFolder({});
    fs::remove_all(root_);
  }

  std::string Folder() const { return root_.string() + "/"; }
  std::string SettingsFile() const { return (root_ / "Library" / "SysConf.xml").string(); }
  // A settings file of the two schematic elements' children, as a user's file holds them.
  void WriteSettings(const std::string& toldan, const std::string& symvar = "") const {
    // Opening the stream empties an earlier file, and the temporary stream is closed at the end of
    // the statement, so the text is complete on disk when the method returns. The brevan element
    // belongs to neither editor and lets tests see that a save keeps foreign content.
    std::ofstream(SettingsFile(), std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<halvorn>\r\n  <toldan>" << toldan
        << "</toldan>\r\n  <symvar>" << symvar << "</symvar>\r\n  <brevan><Language>English</Language></brevan>\r\n"
        << "</halvorn>\r\n";
  }
  std::string ReadSettings() const {
    std::ifstream in(SettingsFile(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  platform::SysConfDocument SavedDocument() const {
    platform::SysConfDocument document;
    // The ASSERT macros return without a value and can't be used in a function that returns a
    // document, hence EXPECT.
    EXPECT_EQ(document.Load(SettingsFile()), platform::SysConfState::Loaded);
    return document;
  }
  static std::string Text(const platform::SysConfDocument& document, const char* element, const char* child) {
    return platform::ElementText(document.FindElement(element).child(child));
  }

  fs::path root_;
  // boxes_ must stay above scope_, which holds its address: members are destroyed in reverse
  // order, so the pointer doesn't outlive the object.
  platform::ScriptedMessageBox boxes_;
  platform::ScopedMessageBoxHandler scope_{&boxes_};
};

TEST_F(SchUserSettingsTest, AFirstStartWritesTheDefaultFileAndReadsTheDefaultsBack) {
  // The program's templates folder, spelt in lower case on disk.
  fs::create_directories(root_ / "templates");
  ASSERT_FALSE(fs::exists(SettingsFile()));
  {
    // The constructor creates the missing file and reads it at once, while the destructor at the
    // end of the block writes the settings back. The texts checked below are those of that second
    // writing.
    TSchUserSettings settings(ssmToldan);
    ASSERT_TRUE(fs::exists(SettingsFile()));
    EXPECT_EQ(settings.GetLanguage(), 0);
    EXPECT_EQ(settings.GetFullScreen(), 0);
    EXPECT_EQ(settings.GetNavigatorPane(), 1);
    EXPECT_EQ(settings.GetLibraryPane(), 1);
    EXPECT_EQ(settings.GetProjectPane(), 1);
    EXPECT_EQ(settings.GetMessagePane(), 1);
    EXPECT_EQ(settings.GetImportReport(), 1);
    EXPECT_EQ(settings.GetSheetSize(), 0);
    EXPECT_EQ(settings.GetTemplateFileName(), Folder() + "templates/A4.Toldot");
  }
  // Written back in the file's own forms.
  const platform::SysConfDocument saved = SavedDocument();
  EXPECT_EQ(Text(saved, "toldan", "language"), "English");
  EXPECT_EQ(Text(saved, "toldan", "fullscreen"), "False");
  EXPECT_EQ(Text(saved, "toldan", "SheetSize"), "A4");
  EXPECT_EQ(Text(saved, "toldan", "TemplateFileName"), Folder() + "templates/A4.Toldot");
  // The letter case is the evidence: a save writes "English" with a capital, so the small letter
  // shows that this element still has the text of the default file.
  EXPECT_EQ(Text(saved, "symvar", "language"), "english") << "only the editor's own element is written";
  EXPECT_TRUE(boxes_.Asked().empty());
}

TEST_F(SchUserSettingsTest, ChildElementTextsReadIntoTheSettings) {
  const struct {
    const char* name;
    std::string toldan;
    void (*check)(const TSchiniData&);
  } cases[] = {
      {"only False turns a switch off",
       "<fullscreen>False</fullscreen><library>false</library><navigator></navigator><project>FALSE</project>"
       "<message>0</message><AssicReport>False</AssicReport>",
       [](const TSchiniData& s) {
         // The comparison is exact. Of all these texts only "False" gives 0, while "false",
         // "FALSE", "0" and an empty element give 1.
         EXPECT_EQ(s.GetFullScreen(), 0);
         EXPECT_EQ(s.GetLibraryPane(), 1);
         EXPECT_EQ(s.GetNavigatorPane(), 1);
         EXPECT_EQ(s.GetProjectPane(), 1);
         EXPECT_EQ(s.GetMessagePane(), 1);
         EXPECT_EQ(s.GetImportReport(), 0);
       }},
      {"a lower-case full screen false reads as on", "<fullscreen>false</fullscreen>",
       [](const TSchiniData& s) { EXPECT_EQ(s.GetFullScreen(), 1); }},
      {"a language name in any letter case", "<language>simplechinese</language>",
       [](const TSchiniData& s) { EXPECT_EQ(s.GetLanguage(), 1); }},
      {"a standard sheet size", "<SheetSize>Letter</SheetSize>",
       [](const TSchiniData& s) { EXPECT_EQ(s.GetSheetSize(), 10); }},
      {"a sheet size of its own template", "<SheetSize>Definition</SheetSize>",
       [](const TSchiniData& s) { EXPECT_EQ(s.GetSheetSize(), 18); }},
      {"an unknown sheet size is A4", "<SheetSize>Z9</SheetSize>",
       [](const TSchiniData& s) { EXPECT_EQ(s.GetSheetSize(), 0); }},
      {"the template's full path", "<TemplateFileName>/t/My.Toldot</TemplateFileName>",
       [](const TSchiniData& s) { EXPECT_EQ(s.GetTemplateFileName(), "/t/My.Toldot"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSettings(c.toldan);
    // With ssmCopy neither the constructor nor the destructor touches the file, so the explicit
    // load is the only access and each case sees just the text written for it.
    TSchUserSettings settings(ssmCopy);
    EXPECT_TRUE(LoadSysConf(settings, ssmToldan));
    c.check(settings);
  }
}

TEST_F(SchUserSettingsTest, AnUnknownLanguageNameAndMissingChildrenLeaveTheFields) {
  TSchUserSettings settings(ssmCopy);
  // The three values differ from the defaults of 0, so a load that reset fields it found no usable
  // text for would be noticed.
  settings.SetLanguage(2);
  settings.SetSheetSize(3);
  settings.SetFullScreen(1);
  WriteSettings("<language>Chinese</language>");
  // The load succeeds although it changes nothing. An unknown language name keeps the old value,
  // unlike an unknown sheet size, which becomes 0.
  EXPECT_TRUE(LoadSysConf(settings, ssmToldan));
  EXPECT_EQ(settings.GetLanguage(), 2);
  EXPECT_EQ(settings.GetSheetSize(), 3);
  EXPECT_EQ(settings.GetFullScreen(), 1);
}

TEST_F(SchUserSettingsTest, ASavePutsTextsIntoTheChildrenThereAreAndAddsNone) {
  WriteSettings("<language>english</language><fullscreen>True</fullscreen><AssicReport>True</AssicReport>"
                "<TemplateFileName>x</TemplateFileName>",
                "<language>english</language>");
  {
    TSchUserSettings settings(ssmToldan);
    EXPECT_EQ(settings.GetSheetSize(), 0) << "no SheetSize element";
    settings.SetLanguageName("TraditionalChinese");
    settings.SetFullScreen(0);
    settings.SetImportReport(2);  // "True" is written for 1 only
    // The file has no SheetSize child, so this value is lost on saving; the list of children below
    // confirms that none was added.
    settings.SetSheetSize(18);
    settings.SetTemplateFileName("/t/Mine.Toldot");
  }
  const platform::SysConfDocument saved = SavedDocument();
  std::string children;
  // The names are joined in document order, which checks both that no child was added and that the
  // existing ones kept their places.
  for (pugi::xml_node child : saved.FindElement("toldan").children()) children += std::string(child.name()) + " ";
  EXPECT_EQ(children, "language fullscreen AssicReport TemplateFileName ");
  EXPECT_EQ(Text(saved, "toldan", "language"), "TraditionalChinese");
  EXPECT_EQ(Text(saved, "toldan", "fullscreen"), "False");
  EXPECT_EQ(Text(saved, "toldan", "AssicReport"), "False");
  EXPECT_EQ(Text(saved, "toldan", "TemplateFileName"), "/t/Mine.Toldot");
  EXPECT_EQ(Text(saved, "symvar", "language"), "english");
  EXPECT_EQ(Text(saved, "brevan", "Language"), "English");
}

TEST_F(SchUserSettingsTest, TheSheetSizeComesBackFromItsText) {
  // The SheetSize child has to exist before the loop, because a save fills existing children only
  // and the sizes would otherwise be dropped.
  WriteSettings("<SheetSize>A4</SheetSize>");
  for (std::uint8_t size : {std::uint8_t{1}, std::uint8_t{10}, std::uint8_t{17}, kDefinitionSheetSize}) {
    {
      TSchUserSettings settings(ssmToldan);
      settings.SetSheetSize(size);
    }
    // A second object reads the text the first one saved on leaving its block, so the number has
    // gone through its text form and back. It saves again at the end of the round, with the same
    // size.
    TSchUserSettings again(ssmToldan);
    EXPECT_EQ(again.GetSheetSize(), size) << SheetSizeText(size);
  }
  EXPECT_EQ(Text(SavedDocument(), "toldan", "SheetSize"), "Definition");
}

TEST_F(SchUserSettingsTest, TheSymbolEditorKeepsItsOwnElement) {
  WriteSettings("<language>SimpleChinese</language><fullscreen>True</fullscreen><library>False</library>",
                "<language>TraditionalChinese</language><fullscreen>False</fullscreen><library>False</library>");
  {
    TSchUserSettings settings(ssmSymvar);
    EXPECT_EQ(settings.GetLanguage(), 2);
    EXPECT_EQ(settings.GetFullScreen(), 0);
    // The symvar element does hold a library child with "False"; a value of 1 shows that it was
    // not read.
    EXPECT_EQ(settings.GetLibraryPane(), 1) << "the symbol editor reads two children only";
    settings.SetLanguage(0);
    settings.SetFullScreen(1);
  }
  const platform::SysConfDocument saved = SavedDocument();
  EXPECT_EQ(Text(saved, "symvar", "language"), "English");
  EXPECT_EQ(Text(saved, "symvar", "fullscreen"), "True");
  // The pane is on in memory, so a save that covered this child would have turned its text into
  // "True".
  EXPECT_EQ(Text(saved, "symvar", "library"), "False");
  EXPECT_EQ(Text(saved, "toldan", "language"), "SimpleChinese");
}

TEST_F(SchUserSettingsTest, AWorkingCopyReadsAndWritesNothing) {
  {
    TSchUserSettings copy(ssmCopy);
    copy.SetLanguage(1);
  }
  EXPECT_FALSE(fs::exists(SettingsFile())) << "not even the default file";

  WriteSettings("<language>TraditionalChinese</language>");
  const std::string before = ReadSettings();
  {
    TSchUserSettings copy(ssmCopy);
    // The file says TraditionalChinese, which would read as 2; the 0 shows that the constructor
    // took nothing from it.
    EXPECT_EQ(copy.GetLanguage(), 0);
    copy.SetLanguage(1);
    // Even an explicit save is turned down for a working copy, and the result says so.
    EXPECT_FALSE(SaveSysConf(copy, ssmCopy));
  }
  // The raw text is compared, so rewriting the same settings in another layout would also fail
  // here.
  EXPECT_EQ(ReadSettings(), before);
}

TEST_F(SchUserSettingsTest, AFileWithoutTheEditorsElementIsSavedWithoutIt) {
  // There is no toldan element, and the save doesn't create one, so the language set below is
  // dropped while the rest of the file is kept.
  std::ofstream(SettingsFile(), std::ios::binary) << "<halvorn><brevan><Language>English</Language></brevan></halvorn>";
  {
    TSchUserSettings settings(ssmToldan);
    settings.SetLanguage(1);
  }
  const platform::SysConfDocument saved = SavedDocument();
  EXPECT_FALSE(saved.FindElement("toldan"));
  EXPECT_EQ(Text(saved, "brevan", "Language"), "English");
}

TEST_F(SchUserSettingsTest, ADamagedFileIsNeitherReadNorOverwritten) {
  // The closing tag of the root is left out. The language inside is well formed and would read as
  // 1, so the 0 expected below shows that nothing is taken from a damaged file.
  const std::string damaged = "<halvorn><toldan><language>SimpleChinese</language></toldan>";
  std::ofstream(SettingsFile(), std::ios::binary) << damaged;
  {
    TSchUserSettings settings(ssmToldan);
    EXPECT_EQ(settings.GetLanguage(), 0);
    settings.SetLanguage(2);
  }
  EXPECT_EQ(ReadSettings(), damaged);
  // One box comes from the load in the constructor and the second from the save in the destructor,
  // in that order. The count is asserted first because both entries are indexed next.
  ASSERT_EQ(boxes_.Asked().size(), 2u);
  EXPECT_NE(boxes_.Asked()[0].Text.find("is damaged"), std::string::npos);
  EXPECT_NE(boxes_.Asked()[1].Text.find("The settings were not saved."), std::string::npos);
}

// Changes a field of every page and the shell switches.
void ChangeEveryPage(TSchUserSettings& s) {
  // The values are picked away from the defaults, such as 7 against 50 for the undo stack and "PE"
  // against "EARTH", so that a field missed by a reset or a copy stands out.
  s.SetLanguage(2);
  s.SetFullScreen(1);
  s.SetNavigatorPane(0);
  s.SetLibraryPane(0);
  s.SetProjectPane(0);
  s.SetMessagePane(0);
  s.SetImportReport(0);
  s.SetPermanent(1);
  s.SetOptimizeWires(0);           // Schematic
  s.SetEarthName("PE");            // Schematic
  s.SetSheetSize(5);               // Schematic
  s.SetUndoStackSize(7);           // Graphical Editing
  s.SetSelectionColor(1);          // Graphical Editing
  s.GetErrorMarkers()->SetWarningShown(1);   // Compiler
  s.SetAllowDuplicateNames(1);               // Compiler
  s.GetPrimitiveDefaults()->GetWireProto()->SetColor(0x123456);  // Default Primitives
  s.SetGridStyle(0);                         // Grids
  // One grid list is emptied and the other keeps its length with a changed entry, so a reset or
  // copy must get both the count and the contents right. The metric list must not be empty, since
  // its first entry is used.
  s.GetImperialGrids()->Clear();             // Grids
  s.GetMetricGrids()->GetAt(0)->SetSnapGrid(7);  // Grids
}

TEST_F(SchUserSettingsTest, DefaultsByPage) {
  // An untouched parameter object supplies the default wire colour, so the test needs no fixed
  // number for it.
  const symvar::TSchfigParameter fresh;
  TSchUserSettings s(ssmCopy);
  ChangeEveryPage(s);
  s.SetToDefaults(TSchiniData::kGridsPage);
  EXPECT_EQ(s.GetGridStyle(), 1);
  EXPECT_EQ(s.GetImperialGrids()->GetCount(), 3);
  EXPECT_EQ(s.GetMetricGrids()->GetAt(0)->GetSnapGrid(), 393700);  // 1 mm
  EXPECT_EQ(s.GetUndoStackSize(), 7) << "the other pages stay";
  EXPECT_EQ(s.GetEarthName(), "PE");
  EXPECT_EQ(s.GetAllowDuplicateNames(), 1);
  EXPECT_EQ(s.GetPrimitiveDefaults()->GetWireProto()->GetColor(), 0x123456u);

  s.SetToDefaults(TSchiniData::kDefaultPrimitivesPage);
  EXPECT_EQ(s.GetPrimitiveDefaults()->GetWireProto()->GetColor(), fresh.GetWireProto()->GetColor());
  EXPECT_EQ(s.GetUndoStackSize(), 7);

  // The two resets above have already restored grids and primitives. Changing everything again
  // ensures that the full reset has work to do on every page.
  ChangeEveryPage(s);
  s.SetToDefaults(TSchiniData::kAllPages);
  EXPECT_EQ(s.GetOptimizeWires(), 1);
  EXPECT_EQ(s.GetEarthName(), "EARTH");
  EXPECT_EQ(s.GetSheetSize(), 0);
  EXPECT_EQ(s.GetUndoStackSize(), 50);
  EXPECT_EQ(s.GetSelectionColor(), 228u);
  EXPECT_EQ(s.GetErrorMarkers()->GetWarningShown(), 0);
  EXPECT_EQ(s.GetAllowDuplicateNames(), 0);
  EXPECT_EQ(s.GetPrimitiveDefaults()->GetWireProto()->GetColor(), fresh.GetWireProto()->GetColor());
  EXPECT_EQ(s.GetGridStyle(), 1);
  EXPECT_EQ(s.GetImperialGrids()->GetCount(), 3);
  // Never the language, full screen or the pane and report switches.
  EXPECT_EQ(s.GetLanguage(), 2);
  EXPECT_EQ(s.GetFullScreen(), 1);
  // The sum is 0 only if all four panes are still off, as ChangeEveryPage left them.
  EXPECT_EQ(s.GetNavigatorPane() + s.GetLibraryPane() + s.GetProjectPane() + s.GetMessagePane(), 0);
  EXPECT_EQ(s.GetImportReport(), 0);
}

TEST_F(SchUserSettingsTest, AssignCopiesAllButTheShellSwitchesAndPermanent) {
  TSchUserSettings source(ssmCopy);
  ChangeEveryPage(source);
  TSchUserSettings target(ssmCopy);
  target.Assign(&source);
  EXPECT_EQ(target.GetOptimizeWires(), 0);
  EXPECT_EQ(target.GetEarthName(), "PE");
  EXPECT_EQ(target.GetSheetSize(), 5);
  EXPECT_EQ(target.GetUndoStackSize(), 7);
  EXPECT_EQ(target.GetErrorMarkers()->GetWarningShown(), 1);
  EXPECT_EQ(target.GetAllowDuplicateNames(), 1);
  EXPECT_EQ(target.GetPrimitiveDefaults()->GetWireProto()->GetColor(), 0x123456u);
  EXPECT_EQ(target.GetGridStyle(), 0);
  // The empty list is copied as empty: the target's own three default grids must go, not stay
  // beside the copied ones.
  EXPECT_EQ(target.GetImperialGrids()->GetCount(), 0);
  EXPECT_EQ(target.GetMetricGrids()->GetAt(0)->GetSnapGrid(), 7);
  // Equal colours alone would also result from a shared object, through which a later change in
  // one settings object would reach the other.
  EXPECT_NE(target.GetPrimitiveDefaults(), source.GetPrimitiveDefaults()) << "copied, not shared";

  EXPECT_EQ(target.GetLanguage(), 0);
  EXPECT_EQ(target.GetFullScreen(), 0);
  // The sum of 4 stands for four panes still at their default of 1, although the source has them
  // all at 0.
  EXPECT_EQ(target.GetNavigatorPane() + target.GetLibraryPane() + target.GetProjectPane() + target.GetMessagePane(),
            4);
  EXPECT_EQ(target.GetImportReport(), 1);
  EXPECT_EQ(target.GetPermanent(), 0);

  // Through the model's class, as the preferences file hands them over.
  TSchiniData& asModel = target;
  // The target already holds 7 from the first copy, so the source needs a new value to show that
  // this second call copies too.
  source.SetUndoStackSize(9);
  asModel.Assign(&source);
  EXPECT_EQ(target.GetUndoStackSize(), 9);
  // A null source is accepted and leaves the target as it is, without resetting it to defaults.
  target.Assign(nullptr);
  EXPECT_EQ(target.GetUndoStackSize(), 9);
}

}  // namespace
}  // namespace schematic
