// The installed-library dialogs driven through their controls offscreen: the
// library list added to, removed from and reordered, and the system preferences
// kept on a working copy until OK or Apply.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "board/editor/dialogs/AvailableLibrariesDialog.h"
#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/SystemPreferencesDialog.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/model/components/EFotrelStack.h"
#include "board/model/document/Inidata.h"
#include "platform/FileDialog.h"

namespace board {
namespace {

// Drives two dialogs that edit a list of installed libraries and compares the caller's object with
// what the controls show. The library dialog changes the caller's list at once, while the
// preferences dialog edits a copy that OK or Apply hands over. SetUp writes an empty caption
// table, makes a library folder and routes file choosers to Chooser, so a test pushes a path
// before pressing the button that asks for one.
class LibraryDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    WriteCaptions("");
    Files = std::make_unique<platform::ScopedFileDialogHandler>(&Chooser);
    // The closing slash matters because the tests build paths by adding a file name straight to
    // Lib.
    Lib = (Folder->Path / "lib").string() + "/";
    std::filesystem::create_directories(Lib);
  }
  void TearDown() override {
    // The handler points at Chooser, so it is taken down while Chooser still exists and before the
    // base class cleans up.
    Files.reset();
    DialogTest::TearDown();
  }
  static std::vector<std::string> Names(const QTreeWidget* view) {
    std::vector<std::string> names;
    for (int i = 0; i < view->topLevelItemCount(); ++i) names.push_back(S(view->topLevelItem(i)->text(0)));
    return names;
  }
  static void Pick(QTreeWidget* view, int row) {
    // The row must exist: topLevelItem gives null past the end, and the next line uses the result.
    view->setCurrentItem(view->topLevelItem(row));
    view->topLevelItem(row)->setSelected(true);
  }
  bool Shown(const std::string& text) const {
    // The whole list of texts so far is searched, so a match may come from an earlier step of the
    // same test.
    const std::vector<std::string> texts = Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  platform::ScriptedFileDialog Chooser;
  std::unique_ptr<platform::ScopedFileDialogHandler> Files;
  std::string Lib;
};

TEST_F(LibraryDialogTest, AvailableLibrariesChangeTheListAtOnce) {
  TEFotrelStack list(efkScratch, Folder->Path.string() + "/");
  list.AddFile(Lib, "A.Fotrel");
  TFrmAvailabledialog dialog;
  dialog.Init("Test", &list);
  Pick(dialog.LibInstallListView, 0);
  // The last library in the list cannot be removed. The text begins with a space, which the
  // comparison needs.
  dialog.RemoveButtonClick();
  EXPECT_TRUE(Shown(" Can not Delete Library"));
  EXPECT_EQ(list.GetLibCount(), 1);

  dialog.InstallFile(Lib + "B.Symvar");
  EXPECT_EQ(list.GetLibCount(), 1) << "only footprint libraries";
  // The name differs from the installed A.Fotrel in letter case alone and is still taken as the
  // same file.
  dialog.InstallFile(Lib + "a.fotrel");
  EXPECT_TRUE(Shown("The File has been Loaded "));
  Chooser.Push(Lib + "B.Fotrel");
  dialog.InstallButtonClick();
  Chooser.Push(Lib + "C.Fotrel");
  dialog.InstallButtonClick();
  EXPECT_EQ(Names(dialog.LibInstallListView), (std::vector<std::string>{"A.Fotrel", "B.Fotrel", "C.Fotrel"}));

  Pick(dialog.LibInstallListView, 1);
  dialog.LibInstallListViewClick();
  EXPECT_TRUE(dialog.InstallMoveUpButton->isEnabled());
  // B goes from row 1 to row 0. The selection goes with it, so the up button turns off at the top
  // while down stays on.
  dialog.InstallMoveUpButtonClick();
  EXPECT_EQ(Names(dialog.LibInstallListView), (std::vector<std::string>{"B.Fotrel", "A.Fotrel", "C.Fotrel"}));
  EXPECT_FALSE(dialog.InstallMoveUpButton->isEnabled());
  EXPECT_TRUE(dialog.InstallMoveDownButton->isEnabled());
  Pick(dialog.LibInstallListView, 1);
  // A stands at row 1 after the first move and now goes to row 2, the last one, which turns the
  // down button off.
  dialog.InstallMoveDownButtonClick();
  EXPECT_EQ(Names(dialog.LibInstallListView), (std::vector<std::string>{"B.Fotrel", "C.Fotrel", "A.Fotrel"}));
  EXPECT_FALSE(dialog.InstallMoveDownButton->isEnabled());
  Pick(dialog.LibInstallListView, 0);
  dialog.RemoveButtonClick();
  dialog.reject();
  EXPECT_EQ(list.GetLibCount(), 2) << "kept whatever closes the dialog";
  // Removing B from the order B, C, A leaves C first. Library numbers start at 1, so number 1 is
  // row 0.
  EXPECT_EQ(list.FindLibByNumber(1)->GetFileName(), "C.Fotrel");
}

TEST_F(LibraryDialogTest, SystemPreferencesWorkOnACopyUntilOkOrApply) {
  TInidata target(0, Folder->Path.string() + "/");
  target.GetLibraryStack().AddFile(Lib, "A.Fotrel");
  // The refused inputs are compared with this value, so the test does not depend on what the
  // default interval is.
  const std::int32_t interval = target.GetAutoSaveInterval();
  const std::string existing = Folder->Path.string();
  struct Case {
    const char* interval;
    const char* document;
    std::int32_t expected;
  } cases[] = {{"1234567", "/no/such/folder", -1}, {"abc", "", -1}, {"15", nullptr, 15}};
  // The cases share one target, so the accepted one stands last. Had 15 been stored earlier, the
  // refused cases could no longer be compared with the starting interval.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interval);
    TFrmDesigndialog dialog;
    dialog.Init(&target, "Test");
    dialog.ASIntervalEdit->setText(c.interval);
    // A null document means the temporary folder, the one path here known to exist.
    dialog.DocumentPathEdit->setText(c.document != nullptr ? QString::fromLatin1(c.document) : Q(existing));
    dialog.ASPathEdit->setText("D:\\Save  ");
    dialog.OKButtonClick();
    EXPECT_EQ(target.GetAutoSaveInterval(), c.expected < 0 ? interval : c.expected);
    // The two trailing spaces are cut and a backslash is added. This holds in the three cases, so
    // a refused interval or folder does not hold back the other fields.
    EXPECT_EQ(target.GetAutoSaveFolder(), "D:\\Save\\");
    if (c.document == nullptr) EXPECT_EQ(target.GetDocumentFolder(), existing);
    else EXPECT_NE(target.GetDocumentFolder(), c.document);
  }

  TFrmDesigndialog dialog;
  dialog.Init(&target, "Test");
  Chooser.Push(Lib + "S.Symvar");
  dialog.InstallButtonClick();
  // Choosing a file also moves the library folder of the copy to the folder of that file. A
  // .Symvar library is accepted here, unlike in the other dialog.
  EXPECT_EQ(dialog.Working().GetLibraryFolder(), Lib);
  Pick(dialog.InstallListView, 0);
  dialog.RemoveButtonClick();
  // The copy has gained S.Symvar and lost A.Fotrel by now, while the caller still has its one
  // library.
  EXPECT_EQ(target.GetLibraryStack().GetLibCount(), 1) << "nothing before OK or Apply";
  dialog.show();
  dialog.findChild<QAction*>("OkEnter1")->trigger();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Stops the test here if the count is wrong, because the next line uses the library it finds
  // without a null check.
  ASSERT_EQ(target.GetLibraryStack().GetLibCount(), 1);
  EXPECT_EQ(target.GetLibraryStack().FindLibByNumber(1)->GetFileName(), "S.Symvar");

  TFrmDesigndialog empty;
  empty.Init(&target, "Test");
  Pick(empty.InstallListView, 0);
  empty.RemoveButtonClick();
  // Apply hands the copy over just as OK does, and the caller's list becomes empty.
  empty.ApplyButtonClick();
  EXPECT_EQ(target.GetLibraryStack().GetLibCount(), 0) << "this dialog may empty the list";
}

TEST_F(LibraryDialogTest, SystemPreferencesFileSavedAndLoaded) {
  TInidata target(0, Folder->Path.string() + "/");
  target.GetLibraryStack().AddFile(Lib, "A.Fotrel");
  const std::string path = (Folder->Path / "my.SysPrf").string();
  {
    TFrmDesigndialog dialog;
    dialog.Init(&target, "Test");
    dialog.VersionsEdit->setText("9");
    // The chooser for saving is a member of the dialog and is replaced here, while loading below
    // goes through Chooser.
    dialog.SaveFileChooser = [&] { return std::optional<std::string>(path); };
    dialog.SaveButtonClick();
    ASSERT_TRUE(std::filesystem::exists(path));
    // The file exists after the first save, so the second one asks before replacing it. The queued
    // Cancel answers that question.
    Script.Push(platform::MsgResult::Cancel);
    dialog.SaveButtonClick();
    EXPECT_EQ(Texts().back(), "my.SysPrf already exist. \r\rDo you want to replace them?");
    dialog.reject();
  }
  EXPECT_NE(target.GetVersionsKept(), 9) << "Save alone does not reach the caller";
  TFrmDesigndialog dialog;
  dialog.Init(&target, "Test");
  Chooser.Push(path);
  dialog.LoadButtonClick();
  // The target still has its former number of versions, so the 9 can come from nowhere but the
  // loaded file.
  EXPECT_EQ(S(dialog.VersionsEdit->text()), "9");
  EXPECT_EQ(Names(dialog.InstallListView), std::vector<std::string>{"A.Fotrel"});
  const std::string wrong = (Folder->Path / "wrong.SysPrf").string();
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // file is read.
  std::ofstream(wrong) << "not a preferences file";
  // Earlier texts are dropped so that the comparison below sees just what the damaged file causes.
  Script.Clear();
  EXPECT_FALSE(dialog.ReadSysCfgFile(wrong));
  EXPECT_EQ(Texts(), std::vector<std::string>{"This File is Wrong"});
  // A failed read leaves the copy as the earlier load made it, and does not put it back to
  // defaults.
  EXPECT_EQ(dialog.Working().GetVersionsKept(), 9);
}

}  // namespace
}  // namespace board
