// The page set-up dialog on print settings of its own: what it opens with, what
// Close writes back (only the changed fields), the close box and Esc.
#include <QRadioButton>
#include <QSpinBox>

#include <functional>
#include <string>

#include "schematic/editor/dialogs/tests/DialogFixture.h"
#include "schematic/editor/print/CompositePropertiesForm.h"
#include "schematic/editor/print/PrintParameter.h"

namespace schematic::testing {
namespace {

using PageSetupDialog = DialogTest;

// Compares print settings field by field, so a test that expects one change also notices a stray
// write to another field. The table test opens a new form on Odd() for each row, lets the row act
// on the controls, closes with the button and compares the settings with a second Odd() altered by
// the row's Expect. The other test keeps one settings object across two forms, and its blocks
// depend on their order: the second starts from the defaults that the first must have left
// untouched.
bool operator==(const TPrintParameter& a, const TPrintParameter& b) {
  return a.PaperName == b.PaperName && a.Orientation == b.Orientation && a.HorizontalMargin == b.HorizontalMargin &&
         a.VerticalMargin == b.VerticalMargin && a.ScaleMode == b.ScaleMode && a.Scale == b.Scale &&
         a.ColorSet == b.ColorSet && a.LastFlag == b.LastFlag;
}

// Settings no control shows exactly: a mode text of neither item, a scale between
// whole numbers, margins of 0, gray.
TPrintParameter Odd() {
  // Fields not set here, LastFlag among them, keep the values of a new TPrintParameter.
  TPrintParameter settings;
  settings.PaperName = "OrCAD C";
  settings.Orientation = 1;
  settings.ScaleMode = "fit to sheet";
  settings.Scale = 1.25;
  settings.ColorSet = 2;
  return settings;
}

TEST_F(PageSetupDialog, OpensOnTheSettingsAndWritesOnlyWhatChanged) {
  struct TCase {
    const char* Name;
    std::function<void(TCompositePropertiesForm&)> Act;
    std::function<void(TPrintParameter&)> Expect;  // applied to the settings before
  };
  // The 33 typed letters are expected back as 32, so a longer paper name is cut, not refused. The
  // rows "nothing" and "changed and changed back" expect Odd() itself.
  const TCase cases[] = {
      {"nothing", [](TCompositePropertiesForm&) {}, [](TPrintParameter&) {}},
      {"paper from the list",
       [](TCompositePropertiesForm& d) { d.SizeComboBox->setCurrentIndex(1); },
       [](TPrintParameter& s) { s.PaperName = "A3"; }},
      {"33 characters typed",
       [](TCompositePropertiesForm& d) { d.SizeComboBox->setEditText(QString("B").repeated(33)); },
       [](TPrintParameter& s) { s.PaperName = std::string(32, 'B'); }},
      {"portrait", [](TCompositePropertiesForm& d) { d.PortraitRadioButton->click(); },
       [](TPrintParameter& s) { s.Orientation = 0; }},
      {"scaled print", [](TCompositePropertiesForm& d) { d.ScaleModeComboBox->setCurrentIndex(1); },
       [](TPrintParameter& s) { s.ScaleMode = "Scaled Print"; }},
      {"scale", [](TCompositePropertiesForm& d) { d.ScaleSpinEdit->setValue(4); },
       [](TPrintParameter& s) { s.Scale = 4; }},
      {"colour", [](TCompositePropertiesForm& d) { d.ColorRadioButton->click(); },
       [](TPrintParameter& s) { s.ColorSet = 1; }},
      {"changed and changed back",
       [](TCompositePropertiesForm& d) {
         // Landscape is already on, so this click changes nothing; the next two go to portrait and
         // back. The form ends as it opened, and Orientation must still be 1.
         d.LandscapeRadioButton->click();
         d.PortraitRadioButton->click();
         d.LandscapeRadioButton->click();
       },
       [](TPrintParameter&) {}},
  };
  for (const TCase& c : cases) {
    TPrintParameter settings = Odd();
    TCompositePropertiesForm dialog;
    // The form gets a pointer and writes through it when it closes, so the settings are declared
    // before the form and outlive it.
    dialog.SetPrintParameter(&settings);
    Show(dialog);
    EXPECT_EQ(dialog.SizeComboBox->currentText(), "OrCAD C") << c.Name;
    EXPECT_TRUE(dialog.LandscapeRadioButton->isChecked()) << c.Name;
    // "fit to sheet" matches neither item, so the box has no selection; Close must then leave the
    // text as it is.
    EXPECT_EQ(dialog.ScaleModeComboBox->currentIndex(), -1) << c.Name;
    // The box holds whole numbers and shows 1.25 as 1. Writing the shown value back would lose the
    // .25, which the rows that don't touch the scale would catch.
    EXPECT_EQ(dialog.ScaleSpinEdit->value(), 1) << c.Name;
    EXPECT_EQ(dialog.HorixontalSpinEdit->value(), 0) << c.Name;
    EXPECT_FALSE(dialog.HorixontalSpinEdit->isEnabled()) << c.Name;
    EXPECT_TRUE(dialog.GrayRadioButton->isChecked()) << c.Name;
    c.Act(dialog);
    QTest::mouseClick(dialog.CloseBitBtn, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.Name;
    TPrintParameter expected = Odd();
    c.Expect(expected);
    // The message prints three of the fields; a mismatch in another one shows only by the name of
    // the case.
    EXPECT_TRUE(settings == expected) << c.Name << ": paper " << settings.PaperName << ", mode " << settings.ScaleMode
                                      << ", scale " << settings.Scale;
  }
}

// The close box, and Esc while a control holds the focus, write nothing; Esc on
// the form itself is the Close button.
TEST_F(PageSetupDialog, CloseBoxAndEsc) {
  TPrintParameter settings;
  {
    TCompositePropertiesForm dialog;
    dialog.SetPrintParameter(&settings);
    Show(dialog);
    EXPECT_EQ(dialog.ScaleModeComboBox->currentText(), "Fit Document On Page");
    EXPECT_EQ(dialog.SizeComboBox->currentText(), "A4");
    // A real change is pending here, so the unchanged settings after the block prove that the
    // close box drops it.
    dialog.ScaleModeComboBox->setCurrentIndex(1);
    dialog.close();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
  EXPECT_TRUE(settings == TPrintParameter{});
  {
    TCompositePropertiesForm dialog;
    dialog.SetPrintParameter(&settings);
    Show(dialog);
    dialog.GrayRadioButton->click();
    // Esc goes to the control with the focus, so the spin box needs it first: this key press must
    // leave the form open and gray unwritten.
    dialog.ScaleSpinEdit->setFocus();
    QTest::keyClick(dialog.ScaleSpinEdit, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(settings == TPrintParameter{});
    // With the focus on the form itself the same key closes it and writes the pending gray.
    dialog.setFocus();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
  }
  EXPECT_EQ(settings.ColorSet, 2);
  // Putting the colour back to its default of 1 lets one comparison show that it was the only
  // field written.
  settings.ColorSet = 1;
  EXPECT_TRUE(settings == TPrintParameter{});
}

}  // namespace
}  // namespace schematic::testing
