// The small dialogs through their fields: the snap grid step, the document to
// place, the footprint name, the comment and the export's template switch.
#include <QTreeWidget>

#include <memory>

#include "schematic/editor/dialogs/SmallDialogs.h"
#include "schematic/editor/dialogs/tests/DialogFixture.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"

namespace schematic {
namespace {

using testing::DialogTest;
using testing::kMil;

// Opens the dialog on a step and a display unit, confirms with Enter, and checks the step in the
// caller's variable. Cancel is tried last with a typed value.
TEST_F(DialogTest, SnapGridShowsTheStepWithItsUnitAndKeepsIt) {
  struct Case {
    // Internal units in one display unit: 10000 for mils, 393700 for millimetres. It decides both
    // the text shown and how a number without a unit is read.
    std::int32_t Scale;
    std::int32_t Step;
    const char* Shown;
    const char* Typed;  // nil: plain OK
    std::int32_t Stored;
  };
  // "2.5" takes the display unit, so 2.5 mils is stored as 25000. "0.1in" brings its own unit: 100
  // mils, or 1000000.
  const Case cases[] = {
      {kMil, 100000, "10Mils", nullptr, 100000},
      {393700, 393700, "1mm", nullptr, 393700},
      {kMil, 100000, "10Mils", "2.5", 25000},
      {kMil, 100000, "10Mils", "0.1in", 1000000},
      {kMil, 100000, "10Mils", "grid", 100000},  // no length: the step stays
      {kMil, 100000, "10Mils", "0", 0},          // no minimum here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Shown + std::string(" ") + (c.Typed ? c.Typed : "-"));
    std::int32_t step = c.Step;
    TFormSetGridDialog dialog;
    dialog.InitInfo(step, c.Scale, "English");
    EXPECT_EQ(dialog.windowTitle(), "Set Snap Grid Size");
    EXPECT_EQ(dialog.GridEdit->text(), c.Shown);
    Show(dialog);
    if (c.Typed != nullptr) Type(dialog.GridEdit, c.Typed);
    Enter(dialog.GridEdit);
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_EQ(step, c.Stored);
  }
  std::int32_t step = 100000;
  TFormSetGridDialog dialog;
  dialog.InitInfo(step, kMil, "English");
  Show(dialog);
  Type(dialog.GridEdit, "50");
  dialog.CancelButton->click();
  EXPECT_EQ(step, 100000);
}

// Holds a project that the tests fill with named documents, plus a reader for the list's name and
// folder columns.
class ChooseDocumentTest : public DialogTest {
 protected:
  void AddDocument(const char* name, const char* folder) {
    auto entry = std::make_unique<TToldanCon>();
    entry->SetName(name);
    entry->SetFolder(folder);
    // The project takes ownership of the entry, so it must not be used here after the move.
    Project.AddEntry(std::move(entry));
  }
  static QStringList Rows(const TChooseDocumentToPlaceForm& d, int column) {
    QStringList rows;
    for (int i = 0; i < d.ChooseListView->topLevelItemCount(); ++i)
      rows << d.ChooseListView->topLevelItem(i)->text(column);
    return rows;
  }
  TBaseSchProject Project;
};

// The current document is left out by name without regard to letter case: "MAIN.toldan" hides
// "Main.Toldan" although the folder passed matches none of the entries.
TEST_F(ChooseDocumentTest, ListsTheOtherDocumentsAndNeedsAChoice) {
  AddDocument("Main.Toldan", "/work/a/");
  AddDocument("Power.Toldan", "/work/a/");
  AddDocument("Io.Toldan", "/work/b/");
  // Neither 0 nor 1, the two results the dialog writes, so an early write would be visible.
  std::uint8_t flag = 7;
  TChooseDocumentToPlaceForm dialog;
  dialog.InitInfo(Project, "MAIN.toldan", "English", flag, "/elsewhere/");
  EXPECT_EQ(Rows(dialog, 0), QStringList({"Power.Toldan", "Io.Toldan"}));
  EXPECT_EQ(Rows(dialog, 1), QStringList({"/work/a/", "/work/b/"}));
  EXPECT_FALSE(dialog.OKButton->isEnabled());
  Show(dialog);
  Enter(dialog.ChooseListView);  // no choice yet: nothing
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(flag, 7);
  QTreeWidgetItem* io = dialog.ChooseListView->topLevelItem(1);
  // List items are not widgets, so the click goes to the viewport at the centre of the item's
  // rectangle. The choice also moves the focus to OK, ready for the Return key below.
  QTest::mouseClick(dialog.ChooseListView->viewport(), Qt::LeftButton, {},
                    dialog.ChooseListView->visualItemRect(io).center());
  EXPECT_TRUE(dialog.OKButton->isEnabled());
  EXPECT_TRUE(dialog.OKButton->hasFocus());
  EXPECT_EQ(dialog.ChosenName, "Io.Toldan");
  QTest::keyClick(dialog.OKButton, Qt::Key_Return);
  EXPECT_EQ(dialog.ModalResult(), mrOk);
  EXPECT_EQ(flag, 1);

  TChooseDocumentToPlaceForm cancelled;
  cancelled.InitInfo(Project, "Main.Toldan", "English", flag, "");
  Show(cancelled);
  QTest::keyClick(cancelled.ChooseListView, Qt::Key_Escape);
  EXPECT_EQ(cancelled.ModalResult(), mrCancel);
  // The flag still held 1 from the first dialog, so 0 proves that Esc writes a result instead of
  // leaving it alone.
  EXPECT_EQ(flag, 0);
}

TEST_F(ChooseDocumentTest, OnlyTheCurrentDocumentLeavesNothingToChoose) {
  AddDocument("Main.Toldan", "/work/a/");
  std::uint8_t flag = 5;
  TChooseDocumentToPlaceForm dialog;
  dialog.InitInfo(Project, "Main.Toldan", "English", flag, "/work/a/");
  EXPECT_EQ(dialog.ChooseListView->topLevelItemCount(), 0);
  Show(dialog);
  // Calling the click handler on an empty list must neither enable OK nor fail for want of a
  // current item.
  dialog.ChooseListViewClick();
  EXPECT_FALSE(dialog.OKButton->isEnabled());
  Enter(dialog.CanelButton);  // Enter does nothing while OK is off, even on Cancel
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(flag, 5);
}

// Switches the language of one dialog repeatedly. English and Chinese choose a help file; German,
// and French without a table, keep the one chosen before.
TEST_F(DialogTest, AddFootprintCaptionsAndHelpFile) {
  WriteCaptions("English", "419\tFootprint name\n231\tYes\n");
  TFrmAddNewSchModel dialog;
  dialog.SetActiVeLanguage("English");
  EXPECT_EQ(dialog.Label1->text(), "Footprint name");
  // No table row sets this label, so its built-in text remains.
  EXPECT_EQ(dialog.Label2->text(), "ModeType");
  EXPECT_FALSE(dialog.Label2->isEnabled());
  EXPECT_EQ(dialog.OkButton->text(), "Yes");
  EXPECT_EQ(dialog.HelpFile, "help\\Sch_EngLishHelp.chm");
  EXPECT_EQ(dialog.ModeTypeComboBox->count(), 1);
  EXPECT_EQ(dialog.ModeTypeComboBox->itemText(0), "Footprint");
  WriteCaptions("Chinese", "419\tName\n");
  dialog.SetActiVeLanguage("Chinese");
  EXPECT_EQ(dialog.HelpFile, "help\\Sch_ChineseHelp.chm");
  WriteCaptions("German", "419\tName\n");
  dialog.SetActiVeLanguage("German");
  EXPECT_EQ(dialog.HelpFile, "help\\Sch_ChineseHelp.chm") << "another language keeps the help file";
  dialog.SetActiVeLanguage("French");  // no table: a message, the help file kept
  EXPECT_EQ(Texts().size(), 1u);
  EXPECT_EQ(dialog.HelpFile, "help\\Sch_ChineseHelp.chm");

  Show(dialog);
  Type(dialog.FootPrintNameEdit, "DIP14");
  Enter(dialog.FootPrintNameEdit);
  EXPECT_EQ(dialog.ModalResult(), mrOk);
  EXPECT_EQ(dialog.FootPrintNameEdit->text(), "DIP14");
}

// An empty comment blocks OK from the keyboard and from the button without writing to the caller's
// string. The second dialog starts with the stored comment, and Esc discards what was typed over
// it.
TEST_F(DialogTest, CommentEditRefusesAnEmptyComment) {
  std::string comment;
  TCommentEdit dialog;
  dialog.InitInfo(comment);
  EXPECT_EQ(dialog.windowTitle(), "CommentEdit");
  Show(dialog);
  Enter(dialog.CommentEdit);
  dialog.OkButton->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.ModalResult(), mrNone);
  EXPECT_EQ(comment, "");
  Type(dialog.CommentEdit, "74HC00");
  Enter(dialog.CancelButton);  // the form's Enter confirms wherever the focus is
  EXPECT_EQ(dialog.ModalResult(), mrOk);
  EXPECT_EQ(comment, "74HC00");

  TCommentEdit again;
  again.InitInfo(comment);
  EXPECT_EQ(again.CommentEdit->text(), "74HC00");
  Show(again);
  Type(again.CommentEdit, "LM358");
  QTest::keyClick(again.CommentEdit, Qt::Key_Escape);
  EXPECT_EQ(again.ModalResult(), mrCancel);
  EXPECT_EQ(comment, "74HC00");
}

// Each pass opens a new dialog, so the unchecked start is tested twice. Enter is pressed on the
// check box itself and must confirm without changing its state.
TEST_F(DialogTest, ExportIncludesTheTemplateOnlyWhenChecked) {
  for (const bool check : {false, true}) {
    TExportCadDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Dialog");
    EXPECT_EQ(dialog.GroupBox1->title(), " Schematic Options ");
    EXPECT_FALSE(dialog.chkTemplate->isChecked());
    Show(dialog);
    if (check) dialog.chkTemplate->click();
    Enter(dialog.chkTemplate);
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_EQ(dialog.GetIncludeTemplate(), check ? 1 : 0);
  }
  EXPECT_TRUE(Texts().empty()) << "no caption table is read";
}

}  // namespace
}  // namespace schematic
