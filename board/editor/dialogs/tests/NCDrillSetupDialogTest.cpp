// The NC drill set-up dialog, offscreen through its controls.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "board/editor/dialogs/NCDrillSetupDialog.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/editor/outputs/NCDrillSetUp.h"

namespace board {
namespace {

using NCDrillSetupDialogTest = DialogTest;

// A snapshot of the five stored choices, taken after OK. Units are 0 for inches and 1 for
// millimetres; format is 0 to 2 for the three format buttons; zeros is 0 to keep them, 1 for
// leading and 2 for trailing; reference is 0 for relative and 1 for absolute.
struct TShown {
  std::uint8_t units, format, zeros, optimise, reference;
};

// The values fill TShown by position, so their order must follow the field order. A swap would
// still compile, as the fields share one type.
TShown Read(const TNCDrillSetUp& s) {
  return {s.GetUnits(), s.GetNumberFormat(), s.GetZeroSuppression(), s.GetOptimize(), s.GetReference()};
}

TEST_F(NCDrillSetupDialogTest, AFreshSetUpShowsTheDefaultsAndOkKeepsThem) {
  TNCDrillSetUp settings;
  TNCDrillSetupDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("NC Drill Setup"));
  EXPECT_FALSE(dialog.InchesRadioButton->isChecked());  // nothing checked before the settings are loaded
  // Loading is what ties the dialog to the settings and checks the buttons; the settings must
  // outlive the dialog's use of them.
  dialog.LoadSetUp(&settings, "English");
  EXPECT_TRUE(dialog.InchesRadioButton->isChecked());
  EXPECT_TRUE(dialog.Fomat1RadioButton->isChecked());
  EXPECT_EQ(dialog.Fomat1RadioButton->text(), QStringLiteral("2 : 3"));
  EXPECT_EQ(dialog.Fomat3RadioButton->text(), QStringLiteral("2 : 5"));
  EXPECT_TRUE(dialog.KeepZeroeRadioButton->isChecked());
  EXPECT_TRUE(dialog.relRadioButton->isChecked());
  EXPECT_EQ(dialog.relRadioButton->text(), QStringLiteral("Reference to  relative  origin"));
  EXPECT_FALSE(dialog.OptimizeCheckBox->isChecked());
  EXPECT_TRUE(dialog.Label3->text().startsWith(
      QStringLiteral("The number format should be set to suit the requirements of your design.The 2 : 3\n\nformat")));
  // Clicking the real button also proves that it is connected to the handler, which a direct call
  // would not.
  dialog.OkButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const TShown shown = Read(settings);
  EXPECT_EQ(shown.units, 0);
  EXPECT_EQ(shown.format, 0);
  EXPECT_EQ(shown.zeros, 0);
  EXPECT_EQ(shown.optimise, 0);
  EXPECT_EQ(shown.reference, 0);
  // With the English captions no message box may appear.
  EXPECT_TRUE(Script.Asked().empty());
}

TEST_F(NCDrillSetupDialogTest, MillimetreSettingsRoundTripAndTheUnitRenamesTheFormats) {
  TNCDrillSetUp settings;
  settings.SetUnits(1);
  // The format is stored as a button index, not as digits. Index 2 is the third button, which
  // reads "4 : 4" in millimetres but "2 : 5" in inches.
  settings.SetNumberFormat(2);
  settings.SetZeroSuppression(1);
  settings.SetOptimize(1);
  settings.SetReference(1);
  TNCDrillSetupDialog dialog;
  dialog.LoadSetUp(&settings, "English");
  EXPECT_TRUE(dialog.MillimeterRadioButton->isChecked());
  EXPECT_EQ(dialog.Fomat1RadioButton->text(), QStringLiteral("4 : 2"));
  EXPECT_EQ(dialog.Fomat2RadioButton->text(), QStringLiteral("4 : 3"));
  EXPECT_EQ(dialog.Fomat3RadioButton->text(), QStringLiteral("4 : 4"));
  EXPECT_TRUE(dialog.Fomat3RadioButton->isChecked());
  EXPECT_TRUE(dialog.LeadRadioButton->isChecked());
  EXPECT_TRUE(dialog.absRadioButton->isChecked());
  EXPECT_TRUE(dialog.OptimizeCheckBox->isChecked());
  // The user goes to inches, the second format, trailing zeros suppressed, relative.
  dialog.InchesRadioButton->click();
  EXPECT_FALSE(dialog.MillimeterRadioButton->isChecked());
  // The click on inches alone renames the formats, before anything is saved: the second button
  // goes from "4 : 3" to "2 : 4".
  EXPECT_EQ(dialog.Fomat2RadioButton->text(), QStringLiteral("2 : 4"));
  dialog.Fomat2RadioButton->click();
  EXPECT_FALSE(dialog.Fomat3RadioButton->isChecked());
  dialog.trailRadioButton->click();
  dialog.relRadioButton->click();
  dialog.OptimizeCheckBox->click();
  dialog.OkButton->click();
  const TShown shown = Read(settings);
  // Every one of the five values differs from the one loaded, so a field that OK failed to write
  // would show up here.
  EXPECT_EQ(shown.units, 0);
  EXPECT_EQ(shown.format, 1);
  EXPECT_EQ(shown.zeros, 2);
  EXPECT_EQ(shown.optimise, 0);
  EXPECT_EQ(shown.reference, 0);
}

TEST_F(NCDrillSetupDialogTest, CancelLeavesTheSettingsAndNilBindsNothing) {
  TNCDrillSetUp settings;
  TNCDrillSetupDialog dialog;
  dialog.LoadSetUp(nullptr, "English");
  // After a load with null there are no settings bound, and saving must return without touching
  // anything.
  dialog.SaveSetUp();  // unbound: nothing to write
  dialog.LoadSetUp(&settings, "English");
  // These clicks change the controls alone. The settings are written on OK, so Cancel has nothing
  // to undo.
  dialog.MillimeterRadioButton->click();
  dialog.Fomat3RadioButton->click();
  dialog.OptimizeCheckBox->click();
  dialog.CancelButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(settings.GetUnits(), 0);
  EXPECT_EQ(settings.GetNumberFormat(), 0);
  EXPECT_EQ(settings.GetOptimize(), 0);
}

TEST_F(NCDrillSetupDialogTest, OutOfRangeSettingsCheckNoButtonAndSaveLeavesThem) {
  TNCDrillSetUp settings;
  // The buttons cover 0 to 2 in both groups, so 7 and 9 match none of them.
  settings.SetNumberFormat(7);
  settings.SetZeroSuppression(9);
  TNCDrillSetupDialog dialog;
  dialog.LoadSetUp(&settings, "English");
  EXPECT_FALSE(dialog.Fomat1RadioButton->isChecked() || dialog.Fomat2RadioButton->isChecked() ||
               dialog.Fomat3RadioButton->isChecked());
  // With no button checked in a group there is no choice to store, so saving keeps the old number
  // instead of falling back to 0.
  dialog.OkButtonClick();
  EXPECT_EQ(settings.GetNumberFormat(), 7);
  EXPECT_EQ(settings.GetZeroSuppression(), 9);
}

TEST_F(NCDrillSetupDialogTest, CaptionsFromTheTableButEnglishFormatTexts) {
  // Each table line is a caption id, a tab and the text. The ids 501 and 502 are the OK and Cancel
  // captions.
  WriteCaptions("3515\tBohrformat\n3520\tErklaerung\n3530\tZoll\n3529\tOptimieren\n501\tJa\n502\tNein\n");
  TNCDrillSetUp settings;
  TNCDrillSetupDialog dialog;
  dialog.LoadSetUp(&settings, "Test");
  // The group box is reached by its object name, so renaming it in the dialog would make this
  // lookup return null.
  EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->title(), QStringLiteral("Bohrformat"));
  EXPECT_EQ(dialog.InchesRadioButton->text(), QStringLiteral("Zoll"));
  EXPECT_EQ(dialog.OptimizeCheckBox->text(), QStringLiteral("Optimieren"));
  EXPECT_EQ(dialog.OkButton->text(), QStringLiteral("Ja"));
  EXPECT_EQ(dialog.CancelButton->text(), QStringLiteral("Nein"));
  // The window title, the explanation and the format texts stay in English even though the table
  // was found and used for the other controls.
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("NC Drill Setup"));
  EXPECT_TRUE(dialog.Label3->text().startsWith(QStringLiteral("The number format")));
  EXPECT_EQ(dialog.Fomat1RadioButton->text(), QStringLiteral("2 : 3"));

  // A language without a table brings up one message box, and the dialog still opens with its
  // built-in captions.
  TNCDrillSetupDialog missing;
  missing.LoadSetUp(&settings, "Klingon");
  // An assertion rather than an expectation, because the next line reads the first entry.
  ASSERT_EQ(Script.Asked().size(), 1u);
  EXPECT_NE(Script.Asked()[0].Text.find(" Not Find! The Dialog will use the default language"), std::string::npos);
  EXPECT_EQ(missing.InchesRadioButton->text(), QStringLiteral("Inches"));
}

}  // namespace
}  // namespace board
