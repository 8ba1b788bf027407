// The board editor preferences driven through their controls offscreen: Apply,
// OK, Enter and Cancel against the caller's settings and changed flag, the
// defaults, the value rules, the display modes, and the preference file saved and
// loaded.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <filesystem>
#include <fstream>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/LayersAndColorsDialog.h"
#include "board/editor/dialogs/PadModuleDialog.h"
#include "board/editor/dialogs/PreferencesDialog.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/pads/PadModule.h"
#include "platform/FileDialog.h"

namespace board {
namespace {

// Gives each test its own settings object and changed flag. The tests build dialogs on the stack,
// pass both to Init by address, and then compare what the controls show with what the caller's
// copy holds, so both must outlive the dialogs.
class PreferencesTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    WriteCaptions("");
    Settings = std::make_unique<TPCBiniData>(0);
  }
  std::unique_ptr<TPCBiniData> Settings;
  // Starts at 0 for each test, because the framework builds a new fixture every time. Within one
  // test it keeps its value from dialog to dialog and has to be reset by hand.
  std::uint8_t Changed = 0;
};

TEST_F(PreferencesTest, ApplyOkAndCancelAgainstTheCallersSettings) {
  {
    // The block destroys this dialog before the settings are read again, so the checks after it
    // see only what was really written to the caller.
    TFrmPreferencesDialog dialog;
    dialog.Init(Settings.get(), &Changed, "Test");
    EXPECT_EQ(S(dialog.RotationStepEdit->text()), "90");
    EXPECT_EQ(dialog.OnlineDRCRadioGroup->checkedId(), 3);
    dialog.OnlineDRCRadioGroup->button(1)->click();
    dialog.ShowOriginMarkerCheckBox->setChecked(true);
    EXPECT_EQ(Settings->GetOnlineDRCMode(), 3) << "nothing before Apply";
    dialog.ApplyButton->click();
    EXPECT_EQ(Settings->GetOnlineDRCMode(), 1);
    EXPECT_EQ(Changed, 1);
    // A second edit after Apply, left pending. Cancel must drop this 0 and also must not roll back
    // to the original 3, so the mode has to stay at 1.
    dialog.OnlineDRCRadioGroup->button(0)->click();
    dialog.CancelButton->click();
  }
  EXPECT_EQ(Settings->GetOnlineDRCMode(), 1) << "Cancel keeps what Apply wrote";
  EXPECT_EQ(Settings->GetShowOriginMarker(), 1);

  // Apply above left the flag at 1. Without this reset the last check would pass even if Enter
  // reported no change.
  Changed = 0;
  TFrmPreferencesDialog dialog;
  dialog.Init(Settings.get(), &Changed, "Test");
  dialog.OnlineDRCRadioGroup->button(2)->click();
  dialog.show();
  // The Enter action is found by its object name. findChild returns null for an unknown name, so
  // renaming the action in the dialog makes this line crash rather than fail an expectation.
  dialog.findChild<QAction*>("OkEnter")->trigger();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Settings->GetOnlineDRCMode(), 2) << "Enter applies as OK does";
  EXPECT_EQ(Changed, 1);
}

TEST_F(PreferencesTest, DefaultsReachTheCallerOnlyThroughOk) {
  Settings->SetLanguage(1);
  Settings->SetStretchTraces(1);
  // Starts opposite to the default of 1, so that the defaults button has a visible effect and an
  // unwanted write to the caller would show.
  Settings->SetSnapToCenter(0);
  {
    TFrmPreferencesDialog dialog;
    dialog.Init(Settings.get(), &Changed, "Test");
    // The button refills only the controls. The caller still holds 0 for snap-to-centre once the
    // dialog has been cancelled, and the changed flag stays 0.
    dialog.SetToDefaultsButton->click();
    EXPECT_TRUE(dialog.SnapToCenterCheckBox->isChecked());
    EXPECT_TRUE(dialog.StretchTracesCheckBox->isChecked()) << "the defaults leave it";
    dialog.CancelButton->click();
  }
  EXPECT_EQ(Settings->GetSnapToCenter(), 0);
  EXPECT_EQ(Changed, 0);
  // The same click on settings that are still unchanged, this time closed with OK, which is the
  // step that carries the defaults to the caller.
  TFrmPreferencesDialog dialog;
  dialog.Init(Settings.get(), &Changed, "Test");
  dialog.SetToDefaultsButton->click();
  dialog.OKButton->click();
  EXPECT_EQ(Settings->GetLanguageName(), "English");
  EXPECT_EQ(Settings->GetSnapToCenter(), 1);
  EXPECT_EQ(Settings->GetStretchTraces(), 1);
}

TEST_F(PreferencesTest, RotationStepAndRatiosKeepTheirValueOnBadInput) {
  // Angles are stored in 1/10000 degree, so "45.5" becomes 455000. The length ratio takes 7 and
  // 1000 but refuses 0 and 1001; the width ratio takes 100 but refuses 0 and 101. Trailing blanks
  // do no harm, and a refused text leaves the stored value, here 900000, 100 and 100.
  struct Case {
    const char* step;
    const char* length;
    const char* width;
    std::int32_t stepValue, lengthValue, widthValue;
  } cases[] = {
      {"45.5", "1000", "100", 455000, 1000, 100}, {"abc", "0", "101", 900000, 100, 100},
      {"", "1001", "0", 900000, 100, 100},        {"30  ", "7 ", "x", 300000, 7, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // Fresh settings for every case, so a refused text falls back to the initial values and not to
    // what the case before it stored.
    TPCBiniData settings(0);
    TFrmPreferencesDialog dialog;
    dialog.Init(&settings, &Changed, "Test");
    dialog.RotationStepEdit->setText(c.step);
    dialog.LengthRatioEdit->setText(c.length);
    dialog.WidthRatioEdit->setText(c.width);
    dialog.OKButtonClick();
    EXPECT_EQ(settings.GetRotationStep(), c.stepValue);
    EXPECT_EQ(settings.GetTeardropLengthRatio(), c.lengthValue);
    EXPECT_EQ(settings.GetTeardropWidthRatio(), c.widthValue);
  }
}

// The up-down arrows are disabled in the form; their handlers step a ratio's
// integer by 1, only the length ratio's down arrow stops at 0, and a text that is
// no integer is left alone.
TEST_F(PreferencesTest, RatioArrowsStepTheEdits) {
  TFrmPreferencesDialog dialog;
  dialog.Init(Settings.get(), &Changed, "Test");
  // Blanks after a number are dropped when it is stepped ("7  " down gives "6"), and the largest
  // 32-bit integer stays put instead of wrapping. Three steps down from 1 give 0 for the length
  // ratio but -2 for the width ratio.
  struct Case {
    bool length;  // else the width ratio
    const char* before;
    int ups, downs;
    const char* after;
  } cases[] = {
      {true, "100", 2, 0, "102"}, {true, "1", 0, 3, "0"},     {true, "7  ", 0, 1, "6"},
      {true, "x", 1, 1, "x"},     {true, "", 1, 0, ""},       {true, "2147483647", 1, 0, "2147483647"},
      {false, "100", 1, 0, "101"}, {false, "1", 0, 3, "-2"}, {false, "1.5", 1, 1, "1.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    QLineEdit* edit = c.length ? dialog.LengthRatioEdit : dialog.WidthRatioEdit;
    QToolButton* up = c.length ? dialog.LengthRatioUpButton : dialog.WidthRatioUpButton;
    QToolButton* down = c.length ? dialog.LengthRatioDownButton : dialog.WidthRatioDownButton;
    // Qt ignores click() on a disabled button, which is why the loops below call the handler
    // directly instead of pressing the arrows.
    EXPECT_FALSE(up->isEnabled() || down->isEnabled());
    edit->setText(QString::fromLatin1(c.before));
    // The last argument asks for the stop at 0, so it is true for the length ratio and false for
    // the width ratio.
    for (int i = 0; i < c.ups; ++i) dialog.RatioArrowClick(edit, 1, c.length);
    for (int i = 0; i < c.downs; ++i) dialog.RatioArrowClick(edit, -1, c.length);
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.after));
  }
  EXPECT_EQ(dialog.findChild<QToolButton*>(QStringLiteral("WidthRatioDownButton")), dialog.WidthRatioDownButton);
}

TEST_F(PreferencesTest, DisplayModesAndTeardropShapeAreStoredAndShownAgain) {
  {
    TFrmPreferencesDialog dialog;
    dialog.Init(Settings.get(), &Changed, "Test");
    // Sets the groups to mode 1 in one go. It has to come before the single choice on the next
    // line, which it would otherwise overwrite.
    dialog.AllModesClick(1);
    dialog.ModeGroups[9]->button(2)->click();  // Rooms: Hidden
    dialog.ShapePanels[2]->click();
    // isHidden reads the widget's own flag and so works in a dialog that was never shown, where
    // isVisible would be false for every image.
    EXPECT_TRUE(dialog.ShapeImages[0]->isHidden());
    EXPECT_FALSE(dialog.ShapeImages[2]->isHidden());
    dialog.OKButtonClick();
  }
  const TPCBDrawMode* modes = Settings->GetDrawMode();
  EXPECT_EQ(modes->GetRoomsMode(), 2);
  EXPECT_EQ(modes->GetArcsMode(), 1);
  EXPECT_EQ(modes->GetLinesMode(), 1);
  EXPECT_EQ(Settings->GetTeardropStyle(), 2);
  TFrmPreferencesDialog dialog;
  // A new dialog filled from the stored settings closes the round trip: what OK wrote must select
  // the same buttons again.
  dialog.Init(Settings.get(), &Changed, "Test");
  EXPECT_EQ(dialog.ModeGroups[9]->checkedId(), 2);
  EXPECT_EQ(dialog.SelectedTeardropShape(), 2);
}

TEST_F(PreferencesTest, PreferenceFileSavedAndLoaded) {
  const std::string path = (Folder->Path / "mine.PCBProf").string();
  {
    TFrmPreferencesDialog dialog;
    dialog.Init(Settings.get(), &Changed, "Test");
    dialog.OnlineDRCRadioGroup->button(0)->click();
    dialog.RotationStepEdit->setText("15");
    int asked = 0;
    // Stands in for the file chooser, gives the same path every time and counts the calls, so the
    // test can tell a repeated question from a single one.
    dialog.SaveFileChooser = [&]() -> std::optional<std::string> {
      ++asked;
      return path;
    };
    // The file does not exist yet, so the path is taken after one question and no replace message
    // appears.
    dialog.SaveButtonClick();
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(Settings->GetRotationStep(), 150000) << "Save applies first";
    // Over an existing file: No asks for a file again, Yes writes.
    Script.Push(platform::MsgResult::No);
    // The answers are used in the order pushed. The second save asks for a file, gets No, asks
    // again and gets Yes, which brings the count from 1 to 3 and leaves two messages.
    Script.Push(platform::MsgResult::Yes);
    dialog.SaveButtonClick();
    EXPECT_EQ(asked, 3);
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[0], "mine.PCBProf already exist. \r\rDo you want to replace them?");
  }
  // Loading changes the profile's settings in the dialog only; the others stay.
  Settings->SetOnlineDRCMode(3);
  Settings->SetRotationStep(900000);
  Settings->SetLineAngleMode(2);
  Settings->SetRemoveDuplicates(0);
  Settings->SetLeftBackgroundColor(0x123456);
  Changed = 0;
  TFrmPreferencesDialog dialog;
  dialog.Init(Settings.get(), &Changed, "Test");
  platform::ScriptedFileDialog files;
  // Routes file dialogs to the script while it is in scope. The script is declared first, so it is
  // destroyed after the handler that points to it.
  platform::ScopedFileDialogHandler scope(&files);
  files.Push(path);
  dialog.LoadButtonClick();
  EXPECT_EQ(dialog.OnlineDRCRadioGroup->checkedId(), 0);
  EXPECT_EQ(S(dialog.RotationStepEdit->text()), "15");
  EXPECT_EQ(dialog.LineAngleRadioGroup->checkedId(), 2);
  EXPECT_FALSE(dialog.RmDup->isChecked());
  EXPECT_EQ(dialog.LeftBGColorPanel->Color(), 0x123456);
  EXPECT_EQ(Settings->GetOnlineDRCMode(), 3) << "the caller's settings wait for Apply or OK";
  EXPECT_EQ(Changed, 0);

  const std::string bad = (Folder->Path / "bad.PCBProf").string();
  std::ofstream(bad, std::ios::binary) << std::string(132, 'x');
  // An edit that never reached the working copy. The failed load refills the controls, so this 5
  // gives way to the 15 from the earlier good load.
  dialog.RotationStepEdit->setText("5");
  // Drops the two replace messages from the saving part, since the check below compares the whole
  // list with a single text.
  Script.Clear();
  EXPECT_FALSE(dialog.LoadPreferenceFile(bad));
  EXPECT_EQ(Texts(), std::vector<std::string>{"The File Format Is Error "});
  EXPECT_EQ(S(dialog.RotationStepEdit->text()), "15") << "refilled from the unchanged working copy";
}

// Pictures of the pad stack and preferences dialogs, for a person to look at, when
// SUITE_SHOTS names a folder.
TEST_F(PreferencesTest, Screenshots) {
  const QByteArray folder = qgetenv("SUITE_SHOTS");
  TFrmPreferencesDialog preferences;
  preferences.Init(Settings.get(), &Changed, "Test");
  preferences.show();
  TPadModule stack;
  // Declared after the pad stack whose address it is given, so the dialog is destroyed first.
  TPadModuleDialog pads;
  pads.InitDialog(&stack, nullptr, "Test", kMilScale, nullptr);
  pads.TopMiddleBottomRadioButtonClick();
  pads.TopMiddleBottomRadioButton->setChecked(true);
  pads.show();
  const QImage image = preferences.grab().toImage();
  // Compares device pixels with the dialog's logical size, which agree only at a device pixel
  // ratio of 1.
  EXPECT_EQ(image.size(), preferences.size());
  // Without a folder the test ends here, having still built, shown and rendered the dialogs; no
  // file is written.
  if (folder.isEmpty()) return;
  for (int page = 0; page < 4; ++page) {
    preferences.PageControl->setCurrentIndex(page);
    preferences.grab().save(QString::fromUtf8(folder) + QStringLiteral("/preferences-%1.png").arg(page));
  }
  pads.grab().save(QString::fromUtf8(folder) + QStringLiteral("/padstack.png"));
}

}  // namespace
}  // namespace board
