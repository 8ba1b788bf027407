// The PDF dialog: its captions by id with the first scope chosen, the stored
// captions and no scope without a table, and what Save and Cancel leave.
#include <QLabel>

#include "schematic/editor/dialogs/SchPDFDialog.h"
#include "schematic/editor/dialogs/tests/DialogFixture.h"

namespace schematic::testing {
namespace {

// Fills the PDF dialog from a caption table, or leaves it without one, and checks the captions,
// the chosen scope and the result of closing it. Captions have to be set before a scope can be
// expected: the dialog starts at -1 and goes to the first scope once a table is found. The typed
// texts are read back through the getters after the dialog has closed.
class SchPDFDialogTest : public DialogTest {};

TEST_F(SchPDFDialogTest, CaptionsByIdAndTheFirstScope) {
  WriteCaptions("English",
                "2030\tPDF Export\n6\tWrite\n232\tStop\n2031\tT:\n2032\tA:\n2033\tK:\n2034\tS:\n1277\tSheet\n"
                "1278\tProject\n1279\tOpen\n");
  TTSchPDFDlg dialog;
  // With no item chosen yet the scope is -1, so 0 further down comes from SetCaptions.
  EXPECT_EQ(dialog.GetScope(), -1);
  dialog.SetCaptions("English");
  EXPECT_EQ(dialog.windowTitle(), "PDF Export");
  EXPECT_EQ(dialog.OKBtn->text(), "Write");
  EXPECT_EQ(dialog.CancelBtn->text(), "Stop");
  EXPECT_EQ(dialog.lblTitleLabel->text(), "T:");
  EXPECT_EQ(dialog.lblEditorLabel->text(), "A:");
  EXPECT_EQ(dialog.lblKeyWordLabel->text(), "K:");
  EXPECT_EQ(dialog.lblScopeLabel->text(), "S:");
  ASSERT_EQ(dialog.ScopeCom->count(), 3);
  EXPECT_EQ(dialog.ScopeCom->itemText(2), "Open");
  EXPECT_EQ(dialog.GetScope(), 0);
  EXPECT_EQ(dialog.ScopeCom->currentText(), "Sheet");
  EXPECT_TRUE(Texts().empty());
}

TEST_F(SchPDFDialogTest, MissingTableKeepsTheStoredCaptionsAndChoosesNoScope) {
  TTSchPDFDlg dialog;
  dialog.SetCaptions("Klingon");
  // A missing table is reported in one message that names the language; the dialog stays usable
  // with its built-in texts.
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_NE(Texts()[0].find("Orvellianth_Klingon"), std::string::npos);
  EXPECT_TRUE(Texts()[0].ends_with(" Not Find"));
  EXPECT_EQ(dialog.windowTitle(), "PDFPrint");
  EXPECT_EQ(dialog.OKBtn->text(), "Save");
  EXPECT_EQ(dialog.ScopeCom->itemText(0), "Current Sheet");
  EXPECT_EQ(dialog.GetScope(), -1);
}

TEST_F(SchPDFDialogTest, SaveGivesTheTypedTextsAndEscCancels) {
  WriteCaptions("English", "1277\tCurrent Sheet\n");
  {
    TTSchPDFDlg dialog;
    dialog.SetCaptions("English");
    Show(dialog);
    Type(dialog.edtTitle, "T");
    Type(dialog.edtAuthor, "Ann");
    Type(dialog.edtKeyWordEdit, "k1 k2");
    dialog.ScopeCom->setCurrentIndex(2);
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The getters still answer after the dialog is accepted, and the scope is the index in the
    // list.
    EXPECT_EQ(dialog.GetTitle(), "T");
    EXPECT_EQ(dialog.GetAuthor(), "Ann");
    EXPECT_EQ(dialog.GetKeywords(), "k1 k2");
    EXPECT_EQ(dialog.GetScope(), 2);
  }
  // Each way out gets its own dialog, since the first one is already closed. No captions are set,
  // so cancelling doesn't depend on them.
  for (bool esc : {true, false}) {
    TTSchPDFDlg dialog;
    Show(dialog);
    if (esc)
      QTest::keyClick(&dialog, Qt::Key_Escape);
    else
      QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
  }
}

}  // namespace
}  // namespace schematic::testing
