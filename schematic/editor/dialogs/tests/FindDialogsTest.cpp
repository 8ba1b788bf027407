// The find, replace, jump and footprint replace dialogs through their controls:
// the start values, what OK writes (cut to its limits) and Cancel writing nothing.
#include <QRadioButton>

#include <string>

#include "schematic/editor/dialogs/FindDialogs.h"
#include "schematic/editor/dialogs/tests/DialogFixture.h"

namespace schematic {
namespace {

using testing::DialogTest;
using testing::kMil;

// The same edits are made twice, ended once by OK and once by Cancel, so that only the button can
// explain the different results.
TEST_F(DialogTest, FindDialogStartsFreshAndWritesOnOkOnly) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    // Values from an earlier search. The dialog must not show them: it opens with an empty text,
    // whole words and the current document.
    std::string text = "previous";
    std::string scope = "Project Documents";
    std::uint8_t whole = 0;
    TFrmFindTextdialog dialog;
    dialog.InitInfo(text, whole, "English", scope);
    EXPECT_EQ(dialog.windowTitle(), "Find Text");
    // Qt takes a single & in a title as a shortcut mark, so the doubled one is displayed as one.
    EXPECT_EQ(dialog.TextGroup->title(), "Text to find && Scope");
    EXPECT_EQ(dialog.TextTofindComboBox->currentText(), "");
    EXPECT_TRUE(dialog.WholeRadioButton->isChecked());
    EXPECT_EQ(dialog.SheetScopeComboBox->currentText(), "Current Document");
    ASSERT_EQ(dialog.SheetScopeComboBox->count(), 3);
    Show(dialog);
    // 300 characters are more than the dialog hands back; OK keeps the first 255.
    dialog.TextTofindComboBox->setEditText(QString(300, QLatin1Char('a')));
    dialog.NotWholeRadioButton->click();
    dialog.SheetScopeComboBox->setCurrentIndex(1);
    (ok ? dialog.OKButton : dialog.CancelButton)->click();
    if (ok) {
      EXPECT_EQ(text, std::string(255, 'a'));
      EXPECT_EQ(whole, 0);
      EXPECT_EQ(scope, "Open Documents");
    } else {
      EXPECT_EQ(text, "previous");
      EXPECT_EQ(whole, 0);
      EXPECT_EQ(scope, "Project Documents");
    }
  }
  // Whole words chosen writes 1.
  std::string text, scope;
  // Starts at 0, so the 1 expected below has to come from the dialog. In the loop above the flag
  // is 0 before and after.
  std::uint8_t whole = 0;
  TFrmFindTextdialog dialog;
  dialog.InitInfo(text, whole, "English", scope);
  Show(dialog);
  dialog.TextTofindComboBox->setEditText("R1");
  Enter(dialog.TextTofindComboBox);
  EXPECT_EQ(dialog.ModalResult(), mrOk);
  EXPECT_EQ(text, "R1");
  EXPECT_EQ(whole, 1);
  EXPECT_EQ(scope, "Current Document");
}

TEST_F(DialogTest, ReplaceDialogWritesItsSwitchesAndCutsTheTexts) {
  std::string find = "x", with = "y", scope = "z";
  // 7 is neither of the values a switch writes, so Cancel can be told from OK.
  std::uint8_t whole = 7, all = 7;
  {
    TFrmReplaceTextdialog dialog;
    dialog.InitInfo(find, with, "English", whole, scope, all);
    EXPECT_EQ(dialog.windowTitle(), "Find and Replace Text");
    Show(dialog);
    dialog.FindComboBox->setEditText("R1");
    dialog.ReplaceComboBox->setEditText(QString(256, QLatin1Char('b')));
    dialog.CancelButton->click();
    // Joining the three texts checks them in one go; likewise the two switches below must still
    // add up to 7 + 7 = 14.
    EXPECT_EQ(find + with + scope, "xyz");
    EXPECT_EQ(whole + all, 14);
  }
  TFrmReplaceTextdialog dialog;
  // The 7 handed in for whole words does not matter: the dialog opens with whole words on and
  // replace all off, and OK writes 1 and 0.
  dialog.InitInfo(find, with, "English", whole, scope, all);
  EXPECT_FALSE(dialog.ReplaceAllCheckBox->isChecked());
  EXPECT_TRUE(dialog.WholeCheckBox->isChecked());
  Show(dialog);
  dialog.FindComboBox->setEditText("R1");
  // One character over the limit of 255, the smallest text that has to be cut.
  dialog.ReplaceComboBox->setEditText(QString(256, QLatin1Char('b')));
  dialog.OKButton->click();
  EXPECT_EQ(all, 0);
  EXPECT_EQ(whole, 1);
  EXPECT_EQ(find, "R1");
  EXPECT_EQ(with, std::string(255, 'b'));
  EXPECT_EQ(scope, "Current Document");
}

TEST_F(DialogTest, JumpDialogShowsTheOriginAndReadsThePoint) {
  TPoint point{0, 0};
  {
    TFrmJumpdialog dialog;
    dialog.InitInfo(point, kMil, "English");
    EXPECT_EQ(dialog.windowTitle(), "Jump To Location");
    EXPECT_EQ(dialog.XEdit->text(), "0Mils");
    EXPECT_EQ(dialog.YEdit->text(), "0Mils");
    Show(dialog);
    Type(dialog.XEdit, "100");
    dialog.CancelButton->click();
    EXPECT_EQ(point, (TPoint{0, 0}));
  }
  TFrmJumpdialog dialog;
  dialog.InitInfo(point, kMil, "English");
  Show(dialog);
  Type(dialog.XEdit, "100");
  // A text that is no length does not hold up OK here. X is still taken, 100 mil being 1000000
  // units, and Y ends at 0.
  Type(dialog.YEdit, "not a length");
  dialog.OKButton->click();
  EXPECT_EQ(point, (TPoint{1000000, 0}));
}

// This dialog takes no variables to write to; the caller reads the results from its getters after
// OK. The scope is the row of the list, so "All Open Sheet" gives 2.
TEST_F(DialogTest, FootprintReplaceDialogGivesItsThreeResults) {
  TFootPrintReplaceTextDlg dialog;
  dialog.InitInfo("English");
  EXPECT_EQ(dialog.windowTitle(), "Replace Pin Text");
  EXPECT_EQ(dialog.GetScope(), 0);
  EXPECT_EQ(dialog.ComboBox1->itemText(2), "All Open Sheet");
  Show(dialog);
  Type(dialog.Edit1, "DIP8");
  Type(dialog.Edit2, "SO8");
  dialog.ComboBox1->setCurrentIndex(2);
  Enter(dialog.Edit2);
  EXPECT_EQ(dialog.ModalResult(), mrOk);
  EXPECT_EQ(dialog.GetFindText(), "DIP8");
  EXPECT_EQ(dialog.GetReplaceText(), "SO8");
  EXPECT_EQ(dialog.GetScope(), 2);
}

}  // namespace
}  // namespace schematic
