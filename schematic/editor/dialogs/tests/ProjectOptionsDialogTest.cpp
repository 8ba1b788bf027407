// The project options: the report modes of the violation tree and the
// connection matrix, on the project's own rule settings.
#include <QtTest/QTest>

#include <map>
#include <set>
#include <string>

#include "schematic/editor/dialogs/ProjectOptionsDialog.h"
#include "schematic/editor/dialogs/tests/DialogFixture.h"
#include "schematic/model/RuleSystem.h"

namespace schematic {
namespace {

using testing::DialogTest;

// Opens the project options form on a rule system, drives its tree, drop-down, matrix and buttons,
// and checks both the display and the levels left in the rules. The fixture's one rule system is
// handed to each form, so a test can close one form, read the stored levels and open another on
// the result. A mode chosen for a tree row waits for OK, while a matrix click and the defaults
// button write at once and outlast Cancel. A row has to be selected before a mode is chosen for
// it.
class ProjectOptionsTest : public DialogTest {
 protected:
  void Open(TOptionsForPCBProjectForm& dialog) {
    dialog.InitInfo(Rules, "English");
    Show(dialog);
  }
  // A mouse press on a row, as the user selects it.
  static void ClickRow(TOptionsForPCBProjectForm& dialog, const char* text) {
    // A failed ASSERT leaves this helper, not the calling test, which then goes on with whatever
    // row was selected before.
    QTreeWidgetItem* row = dialog.Row(QString::fromLatin1(text));
    ASSERT_NE(row, nullptr) << text;
    QTreeWidget* tree = dialog.ErrorReportingTreeView;
    // The click needs a point inside the viewport; a row scrolled out of sight has its rectangle
    // outside it, and the press would miss.
    tree->scrollToItem(row);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
  }
  // The user picks a mode from the drop-down.
  static void Choose(TOptionsForPCBProjectForm& dialog, int mode) {
    // Qt sends activated for a user's pick and not for setCurrentIndex, so the signal is emitted
    // by hand after the index is set.
    dialog.ReportModeComboBox->setCurrentIndex(mode);
    emit dialog.ReportModeComboBox->activated(mode);
  }
  // Icon numbers compare directly with stored modes: 0 to 3 are the modes, 4 is the neutral icon.
  // The text has to match the row exactly, trailing blank included.
  static int Icon(TOptionsForPCBProjectForm& dialog, const char* text) {
    return TOptionsForPCBProjectForm::RowIcon(dialog.Row(QString::fromLatin1(text)));
  }
  // GoogleTest builds a new fixture object for each test, so levels set in one test don't reach
  // the next.
  TRuleSystem Rules;
};

TEST_F(ProjectOptionsTest, OpensOnTheStoredModesWithTheNeutralIconForGroups) {
  TOptionsForPCBProjectForm dialog;
  Open(dialog);
  EXPECT_EQ(dialog.windowTitle(), "Options for PCB Project PCB_Project1.prjPCB");
  const std::map<std::string, int> expected = {
      {"Bus indices out of range", 2},
      {"Duplicate Component Footprint", 1},
      {"Multiple Top-Level Documents ", 3},  // the row's text ends in a blank
      {"Object not completely within sheet boundaries", 0},
      {"Off-grid object", 0},
      {"Same Parameter containing different types", 0},
      {"Same parameter containing different value", 0},
      {"Violations Associated with Buses", 4},
      {"PowerPort with Bus Name", 3},
  };
  for (const auto& [text, icon] : expected) EXPECT_EQ(Icon(dialog, text.c_str()), icon) << text;
  int rows = 0;
  // The iterator visits parents and children alike, so group rows count too: 39 in all.
  for (QTreeWidgetItemIterator it(dialog.ErrorReportingTreeView); *it; ++it) ++rows;
  EXPECT_EQ(rows, 6 + 33);
}

TEST_F(ProjectOptionsTest, AChoiceIsStoredOnOkOnlyAndTheDropDownFollowsTheStoredMode) {
  const char* footprint = "Duplicate Component Footprint";  // Warning
  {
    // The inner scope ends the cancelled form before the second one opens on the same rules.
    TOptionsForPCBProjectForm dialog;
    Open(dialog);
    ClickRow(dialog, footprint);
    EXPECT_EQ(dialog.ReportModeComboBox->currentIndex(), 1);
    Choose(dialog, 2);
    EXPECT_EQ(Icon(dialog, footprint), 2);
    dialog.CancelButton->click();
    EXPECT_EQ(Rules.Components().GetLevel(TComponentsRule::kDuplicateFootprint), 1);
  }
  TOptionsForPCBProjectForm dialog;
  Open(dialog);
  ClickRow(dialog, footprint);
  Choose(dialog, 2);
  // Leaving the row and coming back makes the drop-down read again: it takes 1 from the rules,
  // while the icon still shows the pending 2.
  ClickRow(dialog, "Bus indices out of range");
  EXPECT_EQ(dialog.ReportModeComboBox->currentIndex(), 2);
  ClickRow(dialog, footprint);
  EXPECT_EQ(dialog.ReportModeComboBox->currentIndex(), 1) << "the stored mode, not the pending icon";
  EXPECT_EQ(Icon(dialog, footprint), 2);
  // A group row takes the icon only.
  ClickRow(dialog, "Violations Associated with Others");
  Choose(dialog, 3);
  EXPECT_EQ(Icon(dialog, "Violations Associated with Others"), 3);
  dialog.OkButton->click();
  EXPECT_EQ(dialog.ModalResult(), mrOk);
  EXPECT_EQ(Rules.Components().GetLevel(TComponentsRule::kDuplicateFootprint), 2);
  // The icon 3 set on the group isn't handed down to its rules: both still hold 0 after OK.
  EXPECT_EQ(Rules.Others().GetLevel(1), 0);
  EXPECT_EQ(Rules.Others().GetLevel(2), 0);
}

TEST_F(ProjectOptionsTest, SetToDefaultActsAtOnceAndSurvivesCancel) {
  // Each level is set away from what the test expects of a reset, so it shows which sets the
  // button covers: buses 0 to 2 and nets 3 to 1 go back, others and matrix stay at 3.
  Rules.Buses().SetLevel(1, 0);
  Rules.Nets().SetLevel(18, 3);
  Rules.Others().SetLevel(2, 3);
  Rules.Matrix().SetLevel(TConnectionMatrixRule::kInputPin, TConnectionMatrixRule::kInputPin, 3);
  TOptionsForPCBProjectForm dialog;
  Open(dialog);
  EXPECT_EQ(Icon(dialog, "Bus indices out of range"), 0);
  ClickRow(dialog, "Duplicate Part Designators");
  Choose(dialog, 0);  // pending, lost to the defaults
  dialog.SetDefaultButton->click();
  EXPECT_EQ(Icon(dialog, "Bus indices out of range"), 2);
  EXPECT_EQ(Icon(dialog, "Duplicate Part Designators"), 3);
  EXPECT_EQ(dialog.ReportModeComboBox->currentIndex(), 0) << "the drop-down is not updated";
  dialog.CancelButton->click();
  // Cancel can't bring back the 0 and 3 set at the start, because the button has already written
  // the defaults to the rules.
  EXPECT_EQ(Rules.Buses().GetLevel(1), 2);
  EXPECT_EQ(Rules.Nets().GetLevel(18), 1);
  EXPECT_EQ(Rules.Others().GetLevel(2), 3) << "the others rows keep their modes";
  EXPECT_EQ(Rules.Matrix().GetLevel(TConnectionMatrixRule::kInputPin, TConnectionMatrixRule::kInputPin), 3);
}

TEST_F(ProjectOptionsTest, AStoredModeOutsideTheRangeShowsNeutralAndIsStoredAsFour) {
  Rules.Documents().SetLevel(4, 7);  // from a project file
  TOptionsForPCBProjectForm dialog;
  Open(dialog);
  const char* row = "Multiple Top-Level Documents ";
  EXPECT_EQ(Icon(dialog, row), 4);
  // Selecting this row first puts the drop-down at 1. It still shows 1 after the next click, which
  // proves that a stored 7 leaves it alone.
  ClickRow(dialog, "Duplicate Component Footprint");
  ClickRow(dialog, row);
  EXPECT_EQ(dialog.ReportModeComboBox->currentIndex(), 1) << "the drop-down does not follow";
  dialog.OkButton->click();
  // No mode was chosen for this row, yet OK rewrites it: 7 was shown as icon 4, and 4 is what gets
  // stored.
  EXPECT_EQ(Rules.Documents().GetLevel(4), 4);
}

TEST_F(ProjectOptionsTest, MatrixCellsCarryTheirNamesAndTheDefaults) {
  // 153 is 17 * 18 / 2, one half of a 17 by 17 matrix with its diagonal. Row never exceeds Column,
  // so a pair of kinds has a single cell.
  ASSERT_EQ(MatrixCells().size(), 153u);
  std::set<std::pair<int, int>> pairs;
  std::set<std::string> names;
  for (const TMatrixCell& cell : MatrixCells()) {
    EXPECT_LE(cell.Row, cell.Column);
    pairs.insert({cell.Row, cell.Column});
    names.insert(cell.Name);
  }
  // A set drops duplicates, so a full count of 153 means that no pair and no name occurs twice.
  EXPECT_EQ(pairs.size(), 153u);
  EXPECT_EQ(names.size(), 153u);
  TOptionsForPCBProjectForm dialog;
  Open(dialog);
  int counts[4] = {};
  for (int i = 0; i < 153; ++i) ++counts[dialog.CellPicture(i)];
  // 91 + 35 + 27 = 153, so the three modes account for all the cells and none starts at 3.
  EXPECT_EQ(counts[0], 91);
  EXPECT_EQ(counts[1], 35);
  EXPECT_EQ(counts[2], 27);
  EXPECT_EQ(counts[3], 0);
  struct Named {
    const char* Name;
    int Mode;
  };
  const Named named[] = {
      {"OutputToOutputPinImage", 2},           // Output Pin / Output Pin
      {"InputPintoInputPinImage", 0},          // Input Pin / Input Pin
      {"UnconnectedToInputPinImage", 1},       // Input Pin / Unconnected
      {"BidirectionalSheetToPowerImage", 0},   // Power Pin / Bidirectional Port, by position
      {"UnspecitiedPortToPowerImage", 0},      // Power Pin / Unspecified Port
      {"OutputPortToPorImage", 2},             // Power Pin / Output Port
      {"UnconnectedToUnconnectedImage", 0},
  };
  for (const Named& n : named) {
    QLabel* cell = dialog.Cell(n.Name);
    ASSERT_NE(cell, nullptr) << n.Name;
    // CellPicture takes a position in Cells, so the label found by name is turned into its index
    // first.
    const auto at = std::find(dialog.Cells.begin(), dialog.Cells.end(), cell) - dialog.Cells.begin();
    EXPECT_EQ(dialog.CellPicture(static_cast<int>(at)), n.Mode) << n.Name;
  }
}

TEST_F(ProjectOptionsTest, FourClicksReturnACellAndAClickSurvivesCancel) {
  // Reads the rules afresh at each call, so it shows what a click stored while the form is still
  // open.
  const auto level = [&] {
    return Rules.Matrix().GetLevel(TConnectionMatrixRule::kPowerPin, TConnectionMatrixRule::kBidirectionalPort);
  };
  {
    TOptionsForPCBProjectForm dialog;
    Open(dialog);
    QLabel* cell = dialog.Cell("BidirectionalSheetToPowerImage");
    const int at = static_cast<int>(std::find(dialog.Cells.begin(), dialog.Cells.end(), cell) - dialog.Cells.begin());
    // The cell starts at 0, so four clicks give 1, 2, 3 and 0 again, each stored before the next.
    for (int expected : {1, 2, 3, 0}) {
      QTest::mouseClick(cell, Qt::LeftButton);
      EXPECT_EQ(level(), expected);
      EXPECT_EQ(dialog.CellPicture(at), expected);
    }
    // A fifth click leaves 1, which neither the defaults button nor Cancel takes back.
    QTest::mouseClick(cell, Qt::LeftButton);
    dialog.SetDefaultButton->click();
    dialog.CancelButton->click();
  }
  EXPECT_EQ(level(), 1);
  // The pair reads the same in either order, although a single cell was clicked.
  EXPECT_EQ(Rules.Matrix().GetLevel(TConnectionMatrixRule::kBidirectionalPort, TConnectionMatrixRule::kPowerPin), 1);
  TOptionsForPCBProjectForm reopened;
  Open(reopened);
  QLabel* cell = reopened.Cell("BidirectionalSheetToPowerImage");
  const int at = static_cast<int>(std::find(reopened.Cells.begin(), reopened.Cells.end(), cell) - reopened.Cells.begin());
  EXPECT_EQ(reopened.CellPicture(at), 1);
  // A value outside the four modes starts the cycle again rather than counting on.
  Rules.Matrix().SetLevel(TConnectionMatrixRule::kPowerPin, TConnectionMatrixRule::kBidirectionalPort, 7);
  // The level was changed behind the open form, so the matrix is drawn again before the click. The
  // click then turns 7 into 0, not 8.
  reopened.ShowConnectionMatrix();
  QTest::mouseClick(cell, Qt::LeftButton);
  EXPECT_EQ(level(), 0);
  EXPECT_EQ(reopened.CellPicture(at), 0);
}

}  // namespace
}  // namespace schematic

namespace schematic {
namespace {

TEST_F(ProjectOptionsTest, CaptionsReachTabsListAndLegendButNotTheFormOrTheRows) {
  // Each table line is an id, a tab and a text. One id can serve several places: 2014 names both
  // the first list item and the first legend label.
  WriteCaptions("German", "2010\tFehler\n2011\tMatrix\n2014\tKeine\n817\tFatal\n2012\t&Standard\n");
  TOptionsForPCBProjectForm dialog;
  dialog.InitInfo(Rules, "German");
  EXPECT_EQ(dialog.windowTitle(), "Options for PCB Project PCB_Project1.prjPCB");
  EXPECT_EQ(dialog.Notebook->tabText(0), "Fehler");
  EXPECT_EQ(dialog.Notebook->tabText(1), "Matrix");
  EXPECT_EQ(dialog.ReportModeComboBox->itemText(0), "Keine");
  EXPECT_EQ(dialog.ReportModeComboBox->itemText(3), "Fatal");
  EXPECT_EQ(dialog.LegendLabels[0]->text(), "Keine");
  EXPECT_EQ(dialog.SetDefaultButton->text(), "&Standard");
  // The rows keep their English texts, so the look-up by text works under any caption table.
  EXPECT_NE(dialog.Row(QStringLiteral("Bus indices out of range")), nullptr);
  EXPECT_TRUE(Texts().empty());
  // Esc ends it like Cancel.
  Show(dialog);
  ClickRow(dialog, "Bus indices out of range");
  Choose(dialog, 0);
  // The key goes to the tree; the mode 0 chosen just before is still pending and is dropped,
  // leaving the stored 2.
  QTest::keyClick(dialog.ErrorReportingTreeView, Qt::Key_Escape);
  EXPECT_EQ(dialog.ModalResult(), mrCancel);
  EXPECT_EQ(Rules.Buses().GetLevel(1), 2);
}

}  // namespace
}  // namespace schematic
