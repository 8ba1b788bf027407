// The system preferences dialog on a copy of the caller's settings.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

#include "DialogFixture.h"
#include "platform/FileDialog.h"
#include "schematic/editor/dialogs/SystemPreferencesDialog.h"
#include "schematic/editor/shell/EFotrelStack.h"
#include "schematic/editor/shell/Inidata.h"

namespace schematic::testing {
namespace {

// Opens the preferences dialog on settings rooted in the test's own folder, with the answers of
// file dialogs scripted through FileScript and those of message boxes through Script. The dialog
// works on a copy: OK and Apply carry it over to Settings, whereas Cancel drops what has not been
// applied, and Save and Load move the copy to and from a file. Tests therefore prepare Settings,
// the caption table and the folders before Open(), and queue the scripted answers before the click
// that asks for them.
class SystemPreferencesTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // From here on file dialogs are answered by FileScript, until TearDown takes the handler away.
    Files = std::make_unique<platform::ScopedFileDialogHandler>(&FileScript);
    // The slash at the end matters: the tests build the expected folders by appending to Base, as
    // in Base + "Files/".
    Base = Folder.string() + "/";
    Settings = std::make_unique<TInidata>(0, Base);
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp, so the handler is gone before the base fixture is torn
    // down.
    Files.reset();
    DialogTest::TearDown();
  }
  std::unique_ptr<TFrmDesigndialog> Open() {
    auto dialog = std::make_unique<TFrmDesigndialog>();
    // The dialog is given a plain pointer, so Settings must not be replaced while a dialog is
    // still open on it.
    dialog->InitInfo(Settings.get(), "English");
    Show(*dialog);
    return dialog;
  }

  std::string Base;
  std::unique_ptr<TInidata> Settings;
  platform::ScriptedFileDialog FileScript;
  // Declared after FileScript and thus destroyed before it, so the handler does not outlive the
  // script it points to.
  std::unique_ptr<platform::ScopedFileDialogHandler> Files;
};

TEST_F(SystemPreferencesTest, FreshValuesAndTheirControls) {
  auto dialog = Open();
  EXPECT_TRUE(dialog->ASFileCheckBox->isChecked());
  EXPECT_EQ(dialog->AutoSaveTimeEvery->text(), "30");
  EXPECT_EQ(dialog->Numberofversiontokeep->text(), "5");
  EXPECT_EQ(S(dialog->AutoSavePathEdit->text()), Base + "Recovery/");
  EXPECT_EQ(S(dialog->DocumentPathEdit->text()), Base + "Files/");
  // Clearing auto-save disables its controls and switches it off in the copy at once.
  dialog->ASFileCheckBox->click();
  // The casts give the list one element type, as edits and a button are mixed in it.
  for (QWidget* w : {static_cast<QWidget*>(dialog->AutoSaveTimeEvery), static_cast<QWidget*>(dialog->Numberofversiontokeep),
                     static_cast<QWidget*>(dialog->AutoSavePathEdit), static_cast<QWidget*>(dialog->ASPathButton)})
    EXPECT_FALSE(w->isEnabled());
  // The click reaches the working copy at once, while the caller's settings still say 1 until OK
  // or Apply.
  EXPECT_EQ(dialog->Working().GetAutoSave(), 0);
  EXPECT_EQ(Settings->GetAutoSave(), 1);
}

TEST_F(SystemPreferencesTest, ReadingTheControlsBack) {
  struct Case {
    QString Interval, Versions, Document, Recovery;
    std::int32_t WantInterval, WantVersions;
    std::string WantDocument, WantRecovery;
  };
  // The document folder is taken only if it exists, so the first row needs this one on disk. The
  // recovery folder of the same row is taken without the test creating it.
  std::filesystem::create_directories(Folder / "Docs");
  const std::string base = Folder.string() + "/";
  // Spaces at the end are cut, so "Docs  " is stored as Docs. An interval of seven digits,
  // "1234567", falls back to 30, yet six digits are taken for the versions. Blank folders and text
  // that is no number leave the fresh values.
  const Case cases[] = {
      {"15", "7", QString::fromStdString(base + "Docs  "), "/nowhere/rec  ", 15, 7, base + "Docs", "/nowhere/rec"},
      {"1234567", "123456", "/no/such/folder", "   ", 30, 123456, base + "Files/", base + "Recovery/"},
      {"abc", "", "   ", "", 30, 5, base + "Files/", base + "Recovery/"},
  };
  for (const Case& c : cases) {
    // Fresh settings for each row; otherwise the 15 and 7 of the first row would be where the
    // later rows start.
    Settings = std::make_unique<TInidata>(0, Base);
    auto dialog = Open();
    Type(dialog->AutoSaveTimeEvery, c.Interval);
    Type(dialog->Numberofversiontokeep, c.Versions);
    Type(dialog->DocumentPathEdit, c.Document);
    Type(dialog->AutoSavePathEdit, c.Recovery);
    QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
    // The interval is different in each row and so names the row in a failure.
    SCOPED_TRACE(c.Interval.toStdString());
    EXPECT_EQ(dialog->ModalResult(), mrOk);
    EXPECT_EQ(Settings->GetAutoSaveInterval(), c.WantInterval);
    EXPECT_EQ(Settings->GetVersionsToKeep(), c.WantVersions);
    EXPECT_EQ(Settings->GetDocumentFolder(), c.WantDocument);
    EXPECT_EQ(Settings->GetRecoveryFolder(), c.WantRecovery);
  }
}

TEST_F(SystemPreferencesTest, ApplyThenCancelKeepsTheAppliedValues) {
  auto dialog = Open();
  Type(dialog->AutoSaveTimeEvery, "12");
  // Apply writes to the caller's settings without waiting for OK.
  QTest::mouseClick(dialog->ApplyButton, Qt::LeftButton);
  EXPECT_EQ(Settings->GetAutoSaveInterval(), 12);
  Type(dialog->AutoSaveTimeEvery, "44");
  QTest::mouseClick(dialog->CancelButton, Qt::LeftButton);
  EXPECT_EQ(dialog->ModalResult(), mrCancel);
  // Cancel drops the 44 typed since Apply but does not go back to the 30 from before it.
  EXPECT_EQ(Settings->GetAutoSaveInterval(), 12);
}

TEST_F(SystemPreferencesTest, SetToDefaultKeepsFontSwitchAndFont) {
  // Set before Open(), because the dialog takes its copy when it is initialised. 9 is not the
  // default, so the reset to 30 can be seen.
  Settings->SetAutoSaveInterval(9);
  Settings->SetSystemFontSwitch(1);
  platform::CanvasFont font = Settings->GetSystemFont();
  font.Color = 0x123456;
  Settings->SetSystemFont(font);
  auto dialog = Open();
  // The reset happens in the copy and its controls; the caller's interval follows only with OK.
  QTest::mouseClick(dialog->DefaultButton, Qt::LeftButton);
  EXPECT_EQ(dialog->AutoSaveTimeEvery->text(), "30");
  EXPECT_TRUE(dialog->SystemFontCheckBox->isChecked());
  EXPECT_EQ(dialog->Working().GetSystemFont().Color, 0x123456u);
  QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
  EXPECT_EQ(Settings->GetAutoSaveInterval(), 30);
  EXPECT_EQ(Settings->GetSystemFont().Color, 0x123456u);
}

TEST_F(SystemPreferencesTest, SaveOntoAnExistingFileAndLoadingAForeignFile) {
  const std::string existing = (Folder / "old.SysPrf").string();
  // The stream is a temporary, so the file is closed and on disk when the statement ends.
  std::ofstream(existing) << "something else entirely";
  auto dialog = Open();
  Type(dialog->AutoSaveTimeEvery, "21");
  // No asks for a name again; the second dialog is cancelled: nothing written.
  FileScript.PushSave(platform::SaveFileAnswer{existing, 1});
  // An empty answer stands for a cancelled dialog. It is used only if No really asks for a name
  // again, which the count of two below confirms.
  FileScript.PushSave(std::nullopt);
  Script.Push(platform::MsgResult::No);
  QTest::mouseClick(dialog->SaveButton, Qt::LeftButton);
  EXPECT_EQ(FileScript.SaveAsked().size(), 2u);
  ASSERT_EQ(Texts().size(), 1u);
  // The question names the file without its folder and breaks its lines with carriage returns.
  EXPECT_EQ(Texts()[0], "old.SysPrf already exist. \r\rDo you want to replace them?");
  std::ifstream in(existing);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "something else entirely");

  // Yes writes it; Load reads it back into the copy.
  FileScript.PushSave(platform::SaveFileAnswer{existing, 1});
  Script.Push(platform::MsgResult::Yes);
  QTest::mouseClick(dialog->SaveButton, Qt::LeftButton);
  // A different number is typed before loading, so the 21 seen afterwards can only come from the
  // file.
  Type(dialog->AutoSaveTimeEvery, "3");
  FileScript.Push(existing);
  QTest::mouseClick(dialog->LoadButton, Qt::LeftButton);
  EXPECT_EQ(dialog->AutoSaveTimeEvery->text(), "21");

  // A file of another magic: its message, the copy unchanged and shown again.
  const std::string foreign = (Folder / "foreign.SysPrf").string();
  std::ofstream(foreign) << "brdCfg" << std::string(100, '\n');
  // The 8 is never applied: after the failed load the controls are filled from the copy again,
  // which still holds 21.
  Type(dialog->AutoSaveTimeEvery, "8");
  FileScript.Push(foreign);
  QTest::mouseClick(dialog->LoadButton, Qt::LeftButton);
  EXPECT_EQ(Texts().back(), "This File is Wrong");
  EXPECT_EQ(dialog->AutoSaveTimeEvery->text(), "21");
  QTest::mouseClick(dialog->CancelButton, Qt::LeftButton);
  // Neither Save nor Load touches the caller's settings, so after Cancel they hold the fresh 30.
  EXPECT_EQ(Settings->GetAutoSaveInterval(), 30);
}

TEST_F(SystemPreferencesTest, CaptionsFromTheLanguageTable) {
  // The table must be written before Open(), as the captions are looked up when the dialog is
  // initialised. Its lines need no order: here 233 stands between 957 and 953.
  WriteCaptions("English", "951\tPreferences X\n957\tSave every\n233\tUse\n953\tLibraries\n968\tFolder\n231\tFine\n");
  auto dialog = Open();
  EXPECT_EQ(dialog->windowTitle(), "Preferences X");
  EXPECT_EQ(dialog->ASFileCheckBox->text(), "Save every");
  EXPECT_EQ(dialog->ApplyButton->text(), "Use");
  EXPECT_EQ(dialog->OKButton->text(), "Fine");
  EXPECT_EQ(dialog->PageControl->tabText(1), "Libraries");
  EXPECT_EQ(dialog->InstallListView->headerItem()->text(1), "Folder");
}

}  // namespace
}  // namespace schematic::testing
