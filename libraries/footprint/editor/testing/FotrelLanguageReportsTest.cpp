// The footprint editor's language chooser, reports and help, through its menus.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "board/editor/shell/LanguageDialog.h"
#include "board/model/document/Filesystem.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/editor/testing/FotrelScenario.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/CaptionTable.h"

namespace fotrel::testing {
namespace {

namespace fs = std::filesystem;

const std::string kSampleLibrary = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Fotrel";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class FotrelLanguage : public ::testing::Test {
 protected:
  fs::path Languages() const { return fs::path(S.ProgramFolder()) / "System" / "languages"; }
  void Table(const std::string& name, const std::string& lines) { std::ofstream(Languages() / name) << lines; }
  std::string Text(const char* item) const { return S.Form().MenuAction(item)->text().toStdString(); }
  // File > Language > Change with the row of `choice` picked ("" the prompt),
  // confirmed by the OK button or by Enter. `meanwhile` runs while the dialog is open.
  void Change(const std::string& choice, bool enter, std::function<void()> meanwhile = {}) {
    S.OnDialog([&](QDialog& dialog) {
      auto& chooser = dynamic_cast<board::TLanguageDialog&>(dialog);
      Rows.clear();
      for (int i = 0; i < chooser.LanguageComboBox->count(); ++i)
        Rows.push_back(chooser.LanguageComboBox->itemText(i).toStdString());
      const int row = choice.empty() ? 0 : chooser.LanguageComboBox->findText(QString::fromStdString(choice));
      EXPECT_GE(row, 0) << choice;
      chooser.LanguageComboBox->setCurrentIndex(row);
      if (meanwhile) meanwhile();
      if (enter)
        dialog.findChild<QAction*>("OkEnter")->trigger();
      else
        chooser.OkButton->click();
      return dialog.result();
    });
    ASSERT_TRUE(S.Trigger("File/Language", "Change"));
    S.OnDialog({});
  }

  TFotrelScenario S{kSampleLibrary};
  std::vector<std::string> Rows;
};

TEST_F(FotrelLanguage, TheListIsBuiltFromTheTablesPresent) {
  Table("Tessaravonk_SimpleChinese.cap", "1\tWenjian\n");
  Table("Tessaravonk_German.cap", "1\tDatei\n");
  Table("Tessaravonk_.cap", "");            // no language part
  Table("tessaravonk_Lower.cap", "");        // another prefix
  Table("Tessaravonk_Other.txt", "");        // another extension
  const QStringList listed = S.Form().ListLanguages();
  EXPECT_EQ(std::set<QString>(listed.begin(), listed.end()),
            (std::set<QString>{"English", "SimpleChinese", "German"}));
  Change("", false);
  ASSERT_EQ(Rows.size(), 4u);
  EXPECT_EQ(Rows[0], board::TLanguageDialog::kPrompt);
}

TEST_F(FotrelLanguage, OkAndEnterAsTheChoiceAllows) {
  Table("Tessaravonk_SimpleChinese.cap", "1\tWenjian\n2\tXinjian\n3550\tXin\n3590\tMingcheng\n");
  Table("Tessaravonk_German.cap", "2\tNeu\n");
  board::TFilesystem& settings = S.Form().GetFilesystem();
  const auto mark = [&] { S.Form().MenuAction("menuNew")->setText("marked"); };
  struct TCase {
    const char* Choice;
    bool Enter;
    const char* Language;  // afterwards
    const char* NewItem;   // File > New's caption afterwards
  };
  const TCase cases[] = {
      {"", false, "English", "marked"},         // the prompt cancels
      {"English", false, "English", "marked"},  // no change cancels
      {"", true, "English", "New"},             // Enter applies the language in use again
      {"English", true, "English", "New"},
      {"German", false, "English", "New"},      // not a language the settings keep
      {"SimpleChinese", false, "SimpleChinese", "Xinjian"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Choice) + (c.Enter ? " Enter" : " OK"));
    mark();
    Change(c.Choice, c.Enter);
    EXPECT_EQ(settings.GetLanguageName(), c.Language);
    EXPECT_EQ(Text("menuNew"), c.NewItem);
  }
  // The menus, the toolbar hints and the list columns come from the table.
  EXPECT_EQ(S.Form().findChild<QMenu*>("File")->menuAction()->text().toStdString(), "Wenjian");
  EXPECT_EQ(S.Form().GetInitToolbar()->actions()[0]->toolTip().toStdString(), "Xin");
  EXPECT_EQ(S.Form().GetFootprintList()->headerItem()->text(0).toStdString(), "Mingcheng");
  EXPECT_TRUE(S.Boxes().Asked().empty());
  EXPECT_EQ(S.UnansweredDialogs(), 0);
}

TEST_F(FotrelLanguage, ATableMissingOrDamagedKeepsTheCaptions) {
  Table("Tessaravonk_TraditionalChinese.cap", "2\tXinjian\n");
  // The table goes while the chooser is open.
  Change("TraditionalChinese", false, [&] { fs::remove(Languages() / "Tessaravonk_TraditionalChinese.cap"); });
  ASSERT_EQ(S.Boxes().Asked().size(), 1u);
  EXPECT_EQ(S.Boxes().Asked()[0].Text,
            (Languages() / "Tessaravonk_TraditionalChinese.cap").string() +
                " Not Find! The Dialog will use the default language");
  EXPECT_EQ(Text("menuNew"), "New");

  Table("Tessaravonk_SimpleChinese.cap", "2 Xinjian\n");  // no tab: damaged
  Change("SimpleChinese", false);
  // The chooser itself reads the captions of the language in use, whose table is gone.
  ASSERT_EQ(S.Boxes().Asked().size(), 3u);
  EXPECT_EQ(S.Boxes().Asked()[1].Text, S.Boxes().Asked()[0].Text);
  EXPECT_EQ(S.Boxes().Asked()[2].Text, "Load Language dll Fail !");
  EXPECT_EQ(Text("menuNew"), "New");
}

TEST(FotrelCaptionTable, TheEnglishTableCarriesTheFootprintEditorsCaptions) {
  // Read as the program reads it, from the built program folder.
  std::ifstream in(fs::path(SUITE_PROGRAM_DIR) / "System" / "languages" / "Tessaravonk_English.cap", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  platform::CaptionTable table;
  ASSERT_TRUE(table.Parse(bytes.str()));
  const std::pair<std::uint32_t, const char*> expected[] = {
      {1821, "LanguageDialog"}, {1610, "Save All"}, {1646, "Next Component"}, {3590, "Name"},
      {3597, "Layer"},          {3573, "Measure Distance"}, {1065, "Force complete tenting on top"},
      {2549, "Click on the finish button to complete the task."}, {3541, "NewComponent"}};
  for (const auto& [id, text] : expected) {
    const std::string* caption = table.Find(id);
    ASSERT_NE(caption, nullptr) << id;
    EXPECT_EQ(*caption, text) << id;
  }
  // Ids the board editor had before keep its captions, but for two it never reads.
  EXPECT_EQ(*table.Find(1), "&File");
  EXPECT_EQ(*table.Find(1631), "Library Options...");
  EXPECT_EQ(*table.Find(1642), "Wizard Component");
}

class FotrelReports : public ::testing::Test {
 protected:
  FotrelReports() {
    const char* old = std::getenv("XDG_DATA_HOME");
    OldData = old != nullptr ? old : "";
    HadData = old != nullptr;
    setenv("XDG_DATA_HOME", (fs::path(S.ProgramFolder()) / "data").c_str(), 1);
    S.Form().DesktopOpener = [this](const std::string& path) {
      Opened.push_back(path);
      return true;
    };
  }
  ~FotrelReports() override {
    if (HadData)
      setenv("XDG_DATA_HOME", OldData.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }
  fs::path ReportFile() const {
    return fs::path(S.ProgramFolder()) / "data" / "Fotrel" / "Library" / (S.Library()->GetFileName() + ".txt");
  }

  TFotrelScenario S{kSampleLibrary};
  std::vector<std::string> Opened;
  std::string OldData;
  bool HadData = false;
};

TEST_F(FotrelReports, EachReportIsWrittenToTheReportFolderAndOpened) {
  ASSERT_TRUE(S.Open());
  ASSERT_TRUE(S.ClickFootprintRow(S.Library()->GetFootprint(0)->GetName()));
  struct TCase {
    const char* Item;
    const char* Begins;
  };
  const TCase cases[] = {{"Library List", "PCB Library:   "},
                         {"Component", "Component :"},
                         {"Component Rule Check", ""}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Item);
    Opened.clear();
    fs::remove(ReportFile());
    ASSERT_TRUE(S.Trigger("Reports", c.Item));
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0], ReportFile().string());
    const std::string text = ReadFile(ReportFile());
    EXPECT_FALSE(text.empty());
    if (c.Begins[0] != '\0') EXPECT_EQ(text.rfind(c.Begins, 0), 0u) << text.substr(0, 40);
  }
  // The listing names every footprint of the library.
  S.Trigger("Reports", "Library List");
  const std::string listing = ReadFile(ReportFile());
  for (std::int32_t i = 0; i < S.Library()->GetFootprintCount(); ++i)
    EXPECT_NE(listing.find(S.Library()->GetFootprint(i)->GetName() + " \r\n"), std::string::npos);

  // The Design popup's Library Options lists the library; the menu's item opens
  // the options dialog.
  Opened.clear();
  fs::remove(ReportFile());
  QAction* twin = S.Form().KeyPopup("DesignMenu")->findChild<QAction*>("LibraryOptions2");
  ASSERT_NE(twin, nullptr);
  EXPECT_FALSE(S.Form().KeyPopup("DesignMenu")->actions().contains(S.Form().MenuAction("LibraryOptions1")));
  twin->trigger();
  ASSERT_EQ(Opened.size(), 1u);
  EXPECT_EQ(ReadFile(ReportFile()).rfind("PCB Library:   ", 0), 0u);
  EXPECT_EQ(S.UnansweredDialogs(), 0);
  EXPECT_TRUE(S.Trigger("Design", "Library Options"));
  EXPECT_EQ(S.UnansweredDialogs(), 1);
  EXPECT_TRUE(S.Boxes().Asked().empty());
}

TEST_F(FotrelReports, AReportThatCannotBeWrittenIsNotOpened) {
  ASSERT_TRUE(S.Open());
  // The report folder's place is taken by a file.
  fs::create_directories(fs::path(S.ProgramFolder()) / "data");
  std::ofstream(fs::path(S.ProgramFolder()) / "data" / "Fotrel") << "x";
  ASSERT_TRUE(S.Trigger("Reports", "Library List"));
  EXPECT_TRUE(Opened.empty());
  ASSERT_EQ(S.Boxes().Asked().size(), 1u);
  EXPECT_NE(S.Boxes().Asked()[0].Text.find("report folder"), std::string::npos) << S.Boxes().Asked()[0].Text;
}

// A desktop where no program opens text files: the desktop's opener (here a
// stand-in xdg-open that answers as the real one does then, with status 3) fails,
// and the user is told where the report was written.
TEST_F(FotrelReports, AReportNoProgramCanShowIsNamedWhereItWasWritten) {
  ASSERT_TRUE(S.Open());
  const fs::path bin = fs::path(S.ProgramFolder()) / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  S.Form().DesktopOpener = nullptr;
  const bool triggered = S.Trigger("Reports", "Library List");
  setenv("PATH", path.c_str(), 1);
  ASSERT_TRUE(triggered);
  ASSERT_TRUE(fs::exists(ReportFile()));
  ASSERT_EQ(S.Boxes().Asked().size(), 1u) << "the report was not shown and nothing was said";
  EXPECT_NE(S.Boxes().Asked()[0].Text.find(ReportFile().string()), std::string::npos) << S.Boxes().Asked()[0].Text;
}

// Without a document the report items are shown disabled; a library opened
// through File > Open enables them. The Design key's popup shows Library Options
// as the menu does.
TEST(FotrelReportsWithoutDocument, TheReportItemsAreDisabledUntilALibraryIsOpen) {
  TFotrelScenario s("");
  const std::vector<const char*> items = {"Component", "Library List", "Component Rule Check"};
  QAction* twin = s.Form().KeyPopup("DesignMenu")->findChild<QAction*>("LibraryOptions2");
  ASSERT_NE(twin, nullptr);
  for (const char* item : items) {
    ASSERT_NE(s.FindItem("Reports", item), nullptr) << item;
    EXPECT_FALSE(s.Enabled("Reports", item)) << item << " is enabled without a document";
  }
  EXPECT_EQ(twin->isEnabled(), s.FindItem("Design", "Library Options")->isEnabled());

  const std::string copy = s.ProgramFolder() + "Files/Sample.Fotrel";
  ASSERT_TRUE(fs::copy_file(kSampleLibrary, copy, fs::copy_options::overwrite_existing));
  s.Files().Push(copy);
  ASSERT_TRUE(s.Trigger("File", "Open"));
  ASSERT_NE(s.Frame(), nullptr);
  for (const char* item : items) EXPECT_TRUE(s.Enabled("Reports", item)) << item << " stays disabled";
  EXPECT_TRUE(s.Enabled("Design", "Library Options"));
  EXPECT_TRUE(twin->isEnabled());
  EXPECT_TRUE(s.Boxes().Asked().empty());
}

TEST(FotrelHelp, ContentsAndContextHelpOpenTheHelpFileOrSayItIsMissing) {
  TFotrelScenario s("");
  std::vector<std::string> opened;
  s.Form().DesktopOpener = [&](const std::string& path) {
    opened.push_back(path);
    return true;
  };
  ASSERT_TRUE(s.Trigger("Help", "Contents"));
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(s.Boxes().Asked().size(), 1u);
  EXPECT_NE(s.Boxes().Asked()[0].Text.find("is missing"), std::string::npos);

  const fs::path help = fs::path(s.ProgramFolder()) / "Help" / "PCB_EnglishHelp.CHM";
  fs::create_directories(help.parent_path());
  std::ofstream(help) << "help";
  ASSERT_TRUE(s.Trigger("Help", "Contents"));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(fs::path(opened[0]).lexically_normal(), help.lexically_normal());

  // F1 on an open menu: the highlighted item's context, or none.
  QMenu* file = s.Form().findChild<QMenu*>("File");
  ASSERT_NE(file, nullptr);
  const std::pair<const char*, std::uint32_t> items[] = {{"menuNew", 101}, {"menuOpen", 102}, {"menuSave", 0}};
  for (const auto& [name, context] : items) {
    SCOPED_TRACE(name);
    emit file->hovered(s.Form().MenuAction(name));
    QTest::keyClick(file, Qt::Key_F1);
    EXPECT_EQ(s.Form().GetHelpContext(), context);
  }
  EXPECT_EQ(opened.size(), 4u);
}

}  // namespace
}  // namespace fotrel::testing
