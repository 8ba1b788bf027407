// The symbol editor's rename and document options dialogs: their fields, the values
// written on OK only, refused lengths, and both reached through the Tools menu.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/SymvarDialogs.h"
#include "libraries/symbol/editor/testing/SymvarScenario.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "libraries/symbol/model/SymvarOption.h"
#include "platform/qt/QtMessageBox.h"
#include "schematic/editor/dialogs/ComponentDialogs.h"
#include "schematic/editor/dialogs/PinDialog.h"
#include "schematic/model/ParameterText.h"
#include <QAction>
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/Line.h"
#include "schematic/model/Part.h"
#include "schematic/model/Rectangle.h"
#include <QListWidget>
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"
#include <QTreeWidget>

namespace symvar::testing {
namespace {

// This is the sample in the built program folder. The scenario opens a copy of it in a folder of
// its own, so the edits of the last test do not reach this file.
const std::string kDialogsSampleLibrary = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Symvar";

// Cancel and Esc are separate values although both must end in mrCancel and write nothing: the
// first goes through a button, the second through the form's key handler, and either path could
// fail alone.
enum class TDialogEnd { Ok, Cancel, Esc };

// Closes a dialog that was filled with InitInfo but not run modally, so the caller reads
// ModalResult() and the edited object right after this returns. `focus` matters for Esc alone; the
// two button endings ignore it.
void EndDialog(schematic::TSchPropertyDialog& dialog, QPushButton* ok, QPushButton* cancel, TDialogEnd end, QWidget* focus) {
  switch (end) {
    case TDialogEnd::Ok: QTest::mouseClick(ok, Qt::LeftButton); break;
    case TDialogEnd::Cancel: QTest::mouseClick(cancel, Qt::LeftButton); break;
    case TDialogEnd::Esc:
      // The key as the form sees it before the focused control.
      focus->setFocus();
      // The handler is called directly instead of sending a key event. True means the form took
      // the key for itself, so it would not go on to the focused control.
      EXPECT_TRUE(dialog.FormKeyDown(Qt::Key_Escape, Qt::NoModifier));
      break;
  }
}

// Runs the rename form on a component named U1 and compares both the modal result and the library
// reference afterwards. The typed text may reach the component through OK alone; with Cancel or
// Esc the reference must still read U1.
TEST(SymvarDialogs, RenameWritesTheTypedNameOnOkOnly) {
  TSymvarScenario s;  // the program folder and its caption tables
  struct TCase {
    const char* Typed;
    TDialogEnd End;
    const char* Expected;
    schematic::TModalResult Result;
  };
  const std::vector<TCase> cases = {
      {"OPAMP2", TDialogEnd::Ok, "OPAMP2", schematic::mrOk},
      {"", TDialogEnd::Ok, "", schematic::mrOk},  // an empty name is taken as typed
      {"OPAMP2", TDialogEnd::Cancel, "U1", schematic::mrCancel},
      {"OPAMP2", TDialogEnd::Esc, "U1", schematic::mrCancel},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    // A new component for each case: a name written by an earlier OK would otherwise hide a Cancel
    // that wrongly wrote its text.
    schematic::TSchComponent component;
    component.SetLibraryRef("U1");
    TRenameComponentForm dialog;
    dialog.InitInfo(component);
    EXPECT_EQ(dialog.CompenentNameEdit->text(), "U1");
    EXPECT_EQ(dialog.windowTitle(), "Rename Component");
    dialog.RenameComponentEdit->setText(c.Typed);
    EndDialog(dialog, dialog.OkButton, dialog.CancelButton, c.End, dialog.RenameComponentEdit);
    EXPECT_EQ(dialog.ModalResult(), c.Result);
    EXPECT_EQ(component.GetLibraryRef(), c.Expected);
  }
}

// Builds options with fixed lengths in library units of 1/10000 mil: snap 100000 is 10 mils,
// visible grid 393700 is 39.37 mils or 1 mm, custom size is 1000 by 500 mils. The four lengths all
// differ, so a dialog that mixed up two fields would be noticed. The unit arguments are indexes
// into the dialog's unit boxes, 0 being mils or millimetres.
TSymvarOption OptionsOf(std::uint8_t imperial, std::uint8_t imperialUnit, std::uint8_t metric, std::uint8_t metricUnit) {
  TSymvarOption option;
  option.SetUseImperial(imperial);
  option.SetImperialUnit(imperialUnit);
  option.SetUseMetric(metric);
  option.SetMetricUnit(metricUnit);
  option.SetSnapGrid(100000);
  option.SetVisibleGrid(393700);
  option.SetCustomWidth(10000000);
  option.SetCustomHeight(5000000);
  return option;
}

// The same stored lengths are shown in seven unit settings. For example 100000 units are 10 mils,
// hence 0.01 in, 0.254 mm, 0.0254 cm or 0.000254 m; the stored numbers stay the same and only the
// text changes with the unit.
TEST(SymvarDialogs, OptionsShowLengthsInTheUnitOfTheirSystem) {
  TSymvarScenario s;
  struct TCase {
    std::uint8_t Imperial, ImperialUnit, Metric, MetricUnit;
    const char* Snap;
    const char* Visible;
    bool MetricChecked;
  };
  const std::vector<TCase> cases = {
      {1, 0, 0, 0, "10mils", "39.37mils", false},
      {1, 1, 0, 0, "0.01In", "0.03937In", false},
      {0, 0, 1, 0, "0.254mm", "1mm", true},
      {0, 0, 1, 1, "0.0254cm", "0.1cm", true},
      {0, 0, 1, 2, "0.000254m", "0.001m", true},
      {1, 0, 1, 0, "0.254mm", "1mm", true},    // metric wins when both are on
      {0, 0, 0, 0, "10mils", "39.37mils", false},  // neither: mils
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Snap);
    TSymvarOption option = OptionsOf(c.Imperial, c.ImperialUnit, c.Metric, c.MetricUnit);
    TDocumentOptionsDialog dialog;
    dialog.InitInfo(option, "English");
    EXPECT_EQ(dialog.SnapEdit->text(), c.Snap);
    EXPECT_EQ(dialog.VisibleEdit->text(), c.Visible);
    EXPECT_EQ(dialog.UseMetricCheckBox2->isChecked(), c.MetricChecked);
    // The imperial box must be the opposite of the metric one in each case. This includes both
    // flags on, where imperial is shown unchecked, and both flags off, where it is shown checked.
    EXPECT_NE(dialog.UseImperialUnitSystemCheckBox1->isChecked(), c.MetricChecked);
    EXPECT_EQ(dialog.MetricunitusedComboBox2->isEnabled(), c.MetricChecked);
    EXPECT_NE(dialog.ImperialunitComboBox1->isEnabled(), c.MetricChecked);
  }
}

// Lengths are parsed in mils here and multiplied by 10000. "0.0001" gives 1, the smallest length
// taken; "0.00001" gives 0.1, which rounds to 0 and is refused. "300000mils" would be 3000000000,
// above the largest 32-bit signed value, and is refused too. A refused text leaves the old length
// in place.
TEST(SymvarDialogs, OptionsReadLengthsOnOkAndRefuseWhatRoundsToNothing) {
  TSymvarScenario s;
  struct TCase {
    const char* Typed;
    std::int32_t Expected;  // the snap grid after OK; 100000 when refused
  };
  const std::vector<TCase> cases = {
      {"25mils", 250000}, {"25", 250000},    {" 2.5 mil", 25000}, {"0.0001", 1},
      {"", 100000},       {"0", 100000},     {"0.0", 100000},     {"0.00001", 100000},
      {"-5", 100000},     {"abc", 100000},   {"1e40", 100000},    {"300000mils", 100000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    TSymvarOption option = OptionsOf(1, 0, 0, 0);
    TDocumentOptionsDialog dialog;
    dialog.InitInfo(option, "English");
    // All four length fields get the same text, so one table checks that they follow the same
    // rule, each falling back to its own old value.
    for (QLineEdit* edit : {dialog.SnapEdit, dialog.VisibleEdit, dialog.XEdit, dialog.YEdit}) edit->setText(c.Typed);
    QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
    // A refused length does not keep the dialog open: OK still ends it with mrOk, and only the
    // field concerned is left unwritten.
    EXPECT_EQ(dialog.ModalResult(), schematic::mrOk);
    EXPECT_EQ(option.GetSnapGrid(), c.Expected);
    // 100000 doubles as the mark for a refused text because it is the snap grid set by OptionsOf.
    // A new case whose text is accepted as exactly 10 mils would therefore be taken for a refusal
    // here, and the other three checks would expect the old lengths.
    const bool taken = c.Expected != 100000;
    EXPECT_EQ(option.GetVisibleGrid(), taken ? c.Expected : 393700);
    EXPECT_EQ(option.GetCustomWidth(), taken ? c.Expected : 10000000);
    EXPECT_EQ(option.GetCustomHeight(), taken ? c.Expected : 5000000);
  }
}

// Changes nearly all controls at once and then closes the dialog in each of the three ways. After
// Cancel or Esc the options must equal the copy taken beforehand; after OK each control must have
// reached its own field, and a second dialog must show the result in the new unit.
TEST(SymvarDialogs, OptionsWriteTheControlsOnOkOnly) {
  TSymvarScenario s;
  for (const TDialogEnd end : {TDialogEnd::Ok, TDialogEnd::Cancel, TDialogEnd::Esc}) {
    SCOPED_TRACE(static_cast<int>(end));
    TSymvarOption option = OptionsOf(1, 0, 0, 0);
    option.SetDescription("old");
    option.SetSheetSize(0);
    // A copy by value, taken before the dialog gets `option`, since the dialog works on that
    // object and could change it before OK.
    const TSymvarOption before = option;
    TDocumentOptionsDialog dialog;
    dialog.InitInfo(option, "English");
    EXPECT_EQ(dialog.LibraryDescriptionEdit->text(), "old");
    // Eighteen sizes, so index 17 checked next is the last entry. The sheet size is stored as the
    // index in this box, which makes the order of the entries part of the data.
    EXPECT_EQ(dialog.SizeComboBox->count(), 18);
    EXPECT_EQ(dialog.SizeComboBox->itemText(17), "OrCAD E");
    dialog.LibraryDescriptionEdit->setText("Op amps");
    dialog.SizeComboBox->setCurrentIndex(4);
    dialog.OrientationComboBox->setCurrentIndex(1);
    dialog.StyleComboBox->setCurrentIndex(1);
    dialog.ShowHiddenPinsCheckBox->setChecked(true);
    dialog.UseCustomSizeCheckBox->setChecked(true);
    dialog.SnapCheckBox->setChecked(false);
    // Switching to millimetres: "2" is still read in the mils of the set-up.
    QTest::mouseClick(dialog.UseMetricCheckBox2, Qt::LeftButton);
    EXPECT_FALSE(dialog.UseImperialUnitSystemCheckBox1->isChecked());
    EXPECT_EQ(dialog.Label10->text(), TDocumentOptionsDialog::MetricStatusText());
    // Index 1 of the metric box is centimetres. It is chosen before the snap text is typed, to
    // show that changing the unit does not change how that text is read.
    dialog.MetricunitusedComboBox2->setCurrentIndex(1);
    dialog.SnapEdit->setText("2");
    EndDialog(dialog, dialog.OKButton, dialog.CanelButton, end, dialog.SnapEdit);
    if (end != TDialogEnd::Ok) {
      EXPECT_EQ(dialog.ModalResult(), schematic::mrCancel);
      EXPECT_EQ(option.GetDescription(), before.GetDescription());
      EXPECT_EQ(option.GetSnapGrid(), before.GetSnapGrid());
      EXPECT_EQ(option.GetSheetSize(), before.GetSheetSize());
      EXPECT_EQ(option.GetUseMetric(), 0);
      EXPECT_EQ(option.GetUseCustomSize(), before.GetUseCustomSize());
      continue;
    }
    // "2" was read as 2 mils, which is 2 * 10000 = 20000 units. Read in the newly chosen
    // centimetres it would have been 7874000.
    EXPECT_EQ(option.GetSnapGrid(), 20000);
    EXPECT_EQ(option.GetDescription(), "Op amps");
    EXPECT_EQ(option.GetSheetSize(), 4);
    EXPECT_EQ(option.GetSheetOrientation(), 1);
    EXPECT_EQ(option.GetTitleStyle(), 1);
    EXPECT_EQ(option.GetShowHiddenPins(), 1);
    EXPECT_EQ(option.GetUseCustomSize(), 1);
    EXPECT_EQ(option.GetSnapOn(), 0);
    EXPECT_EQ(option.GetUseImperial(), 0);
    EXPECT_EQ(option.GetUseMetric(), 1);
    EXPECT_EQ(option.GetMetricUnit(), 1);
    // The next opening shows the new unit.
    TDocumentOptionsDialog again;
    again.InitInfo(option, "English");
    // 20000 units divided by 393700 per millimetre is 0.0508 mm, which is 0.00508 cm.
    EXPECT_EQ(again.SnapEdit->text(), "0.00508cm");
  }
}

// The two unit check boxes behave like one switch: clearing either one sets the other, so the
// dialog is not left without a unit system. The enabled unit list and the status text must follow
// each time, in both directions.
TEST(SymvarDialogs, OptionsUnitBoxesActAsAPair) {
  TSymvarScenario s;
  TSymvarOption option = OptionsOf(1, 0, 0, 0);
  TDocumentOptionsDialog dialog;
  dialog.InitInfo(option, "English");
  EXPECT_EQ(dialog.Label10->text(), TDocumentOptionsDialog::ImperialStatusText());
  QTest::mouseClick(dialog.UseImperialUnitSystemCheckBox1, Qt::LeftButton);  // imperial off
  EXPECT_TRUE(dialog.UseMetricCheckBox2->isChecked());
  EXPECT_TRUE(dialog.MetricunitusedComboBox2->isEnabled());
  EXPECT_FALSE(dialog.ImperialunitComboBox1->isEnabled());
  EXPECT_EQ(dialog.Label10->text(), TDocumentOptionsDialog::MetricStatusText());
  QTest::mouseClick(dialog.UseMetricCheckBox2, Qt::LeftButton);  // metric off
  EXPECT_TRUE(dialog.UseImperialUnitSystemCheckBox1->isChecked());
  EXPECT_FALSE(dialog.MetricunitusedComboBox2->isEnabled());
  EXPECT_TRUE(dialog.ImperialunitComboBox1->isEnabled());
  EXPECT_EQ(dialog.Label10->text(), TDocumentOptionsDialog::ImperialStatusText());
}

TEST(SymvarDialogs, OptionsInAMissingLanguageKeepTheirCaptions) {
  TSymvarScenario s;
  TSymvarOption option = OptionsOf(1, 0, 0, 0);
  TDocumentOptionsDialog dialog;
  // The count is taken before InitInfo and compared with the count after it, so boxes asked while
  // the scenario started up do not disturb the check.
  const std::size_t asked = s.Boxes().Asked().size();
  dialog.InitInfo(option, "Nolanguage");
  ASSERT_EQ(s.Boxes().Asked().size(), asked + 1);
  EXPECT_NE(s.Boxes().Asked().back().Text.find(" Not Find"), std::string::npos);
  // These are the captions the form was built with. They are compared letter by letter, so the odd
  // spellings are part of what is expected when no caption table is found.
  EXPECT_EQ(dialog.windowTitle(), "DocumentOptionsDialog");
  EXPECT_EQ(dialog.PageControl1->tabText(0), "Default");
  EXPECT_EQ(dialog.CanelButton->text(), "Canel");
}

// ---- the pin editor ----

TEST(SymvarDialogs, PinEditorAddsEditsAndRemovesPinsOfTheCurrentPart) {
  // The component gets two parts and the second is made current, so that pins landing in the wrong
  // part show up. Current part numbers count from 1 while GetPart counts from 0: part 2 is
  // GetPart(1), and GetPart(0) is the part that must stay unchanged.
  TSymvarScenario s;
  schematic::TSchComponent component;
  component.AddNewPart();
  component.AddNewPart();
  component.SetCurrentPart(2);
  ASSERT_EQ(component.GetCurrentPartNo(), 2);
  schematic::TPart* second = component.GetCurrentPart();
  ASSERT_NE(second, nullptr);
  const std::int32_t firstPins = component.GetPart(0)->GetPinCount();
  TSymvarOption option = OptionsOf(1, 0, 0, 0);
  TFrmComponentPinEditor editor;
  editor.InitInfo(component, option, "English");
  EXPECT_EQ(editor.CompPinListView->topLevelItemCount(), 0);
  QTest::mouseClick(editor.AddPin, Qt::LeftButton);
  QTest::mouseClick(editor.AddPin, Qt::LeftButton);
  ASSERT_EQ(second->GetPinCount(), 2);
  EXPECT_EQ(component.GetPart(0)->GetPinCount(), firstPins);
  // New pins are stacked at X 0, each 500000 units (50 mils) above the one before: the first at Y
  // 500000, the second at 1000000.
  EXPECT_EQ(second->GetPin(0)->GetLocation(), (TPoint{0, 500000}));
  EXPECT_EQ(second->GetPin(1)->GetLocation(), (TPoint{0, 1000000}));
  ASSERT_EQ(editor.CompPinListView->topLevelItemCount(), 2);
  const QTreeWidgetItem* row = editor.CompPinListView->topLevelItem(0);
  const QStringList shown = {row->text(0), row->text(1), row->text(2), row->text(3),
                             row->text(4), row->text(5), row->text(6)};
  EXPECT_EQ(shown, (QStringList{"0", "0", "", "Passive", "True", "True", "True"}));

  // Edit: the pin dialog on the selected row's pin; the list follows after OK.
  const std::int32_t secondId = editor.RowPinIds().at(1);
  // The edit applies to the current row, so the row must be set before the button is clicked. The
  // pin's id was read from RowPinIds first, which lets the checks find the pin whatever its index
  // becomes.
  editor.CompPinListView->setCurrentItem(editor.CompPinListView->topLevelItem(1));
  // RunDialog stands in for the modal run of the pin dialog and must be set before the Edit click.
  // It types into the dialog and clicks its real OK button, so the dialog's own writing code runs;
  // the returned result tells the editor how it ended.
  editor.RunDialog = [](QDialog& dialog) {
    auto* pin = dynamic_cast<schematic::TFrmPinProertiesdialog*>(&dialog);
    // Another kind of dialog is answered with Rejected. The cast to int is needed because a lambda
    // without a stated return type must return the same type everywhere, and result() is an int
    // while Rejected is an enumerator.
    if (pin == nullptr) return int(QDialog::Rejected);
    pin->DisplayNameEdit->setText("CLK");
    pin->OKButton->click();
    return pin->result();
  };
  QTest::mouseClick(editor.EditPin, Qt::LeftButton);
  EXPECT_EQ(second->FindPin(secondId)->GetNameText().GetText(), "CLK");
  EXPECT_EQ(editor.CompPinListView->topLevelItem(1)->text(1), "CLK");

  // Remove: the selected row's pin goes at once; without a selection nothing.
  editor.CompPinListView->setCurrentItem(editor.CompPinListView->topLevelItem(0));
  QTest::mouseClick(editor.RemovePin, Qt::LeftButton);
  ASSERT_EQ(second->GetPinCount(), 1);
  // The pin left at index 0 is the former second one, recognised by its id. This proves that the
  // selected row's pin was removed and not merely the last one.
  EXPECT_EQ(second->GetPin(0)->GetId(), secondId);
  EXPECT_EQ(editor.CompPinListView->topLevelItemCount(), 1);
  // The current row is cleared explicitly, because the list may have moved it to the remaining row
  // after the removal; the next click would then remove that pin.
  editor.CompPinListView->setCurrentItem(nullptr);
  QTest::mouseClick(editor.RemovePin, Qt::LeftButton);
  EXPECT_EQ(second->GetPinCount(), 1);
  // Cancel closes; the pins stay as edited.
  QTest::mouseClick(editor.CancelButton, Qt::LeftButton);
  // Unlike the other dialogs here, this editor changes the component at each button click, so
  // Cancel has nothing to take back.
  EXPECT_EQ(second->GetPinCount(), 1);
}

TEST(SymvarDialogs, AddNewModelOffersOnlyAFootprint) {
  TSymvarScenario s;
  TFrmAddNewModel dialog;
  ASSERT_EQ(dialog.TypeComboBox->count(), 1);
  EXPECT_EQ(dialog.TypeComboBox->itemText(0), "Footprint");
  dialog.NameEdit->setText("DIP8");
  QTest::mouseClick(dialog.Button2, Qt::LeftButton);
  EXPECT_EQ(dialog.ModalResult(), schematic::mrOk);
}

// ---- component properties ----

void AddParameter(schematic::TSchComponent& component, const char* name, const char* value, std::uint8_t type) {
  // The parameter is a local that is gone when the function returns, so the component has to store
  // its own copy and not this address. The type is a number that the properties dialog shows as a
  // word: 1 as BOOLEAN, 3 as FLOAT.
  schematic::TParameterText parameter;
  parameter.SetName(name);
  parameter.SetValue(value);
  parameter.SetParameterType(type);
  parameter.SetValueVisible(1);
  component.AddParameterCopy(&parameter);
}

// Names come back in the component's own order, so comparing the result with a list checks the
// order as well as the presence of the parameters.
std::vector<std::string> ParameterNames(const schematic::TSchComponent& component) {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < component.GetParameterCount(); ++i) names.push_back(component.GetParameter(i)->GetName());
  return names;
}

// A component with three parts, three parameters and two footprints, already loaded into the
// properties dialog. Component and Option are declared before Dialog, which is given both, so they
// are destroyed after it. Refreshed counts how often the dialog triggers the action it was handed.
struct TPropertiesCase {
  schematic::TSchComponent Component;
  TSymvarOption Option = OptionsOf(1, 0, 0, 0);
  TFrmLibraryComponent Dialog;
  QAction Refresh;
  int Refreshed = 0;
  TPropertiesCase() {
    Component.GetDesignatorText().SetText("U?");
    Component.GetCommentText().SetText("OPA");
    Component.SetLibraryRef("OPAMP");
    for (int i = 0; i < 3; ++i) Component.AddNewPart();
    Component.SetCurrentPart(1);
    AddParameter(Component, "A", "1", 0);
    AddParameter(Component, "B", "2", 1);
    AddParameter(Component, "C", "3.5", 3);
    // The library name stored here differs from the "Opamps.Symvar" given to InitInfo, so a check
    // after OK can tell that the dialog rewrote it.
    Component.AddFootprint("DIP8", "old.Symvar");
    Component.AddFootprint("SO8", "old.Symvar");
    // The slot keeps `this`, so the struct must stay where it was built. A QAction member cannot
    // be copied, which rules out copying the struct by accident.
    QObject::connect(&Refresh, &QAction::triggered, [this] { ++Refreshed; });
    Dialog.InitInfo(Component, Option, 10000, "English", "Opamps.Symvar", &Refresh);
  }
};

// First compares what the dialog shows with the component, then changes several fields and checks
// what OK wrote. The parameters must keep their order and types, and the models must come back
// with the current library's name in place of the old one.
TEST(SymvarDialogs, ComponentPropertiesShowAndWriteOnOk) {
  TSymvarScenario s;
  TPropertiesCase c;
  TFrmLibraryComponent& d = c.Dialog;
  EXPECT_EQ(d.DesignatorEdit->text(), "U?");
  EXPECT_EQ(d.CommentComboBox->currentText(), "OPA");
  EXPECT_EQ(d.LibraryRefEdit->text(), "OPAMP");
  EXPECT_EQ(d.ModelHeaderButton->text(), "U?");
  EXPECT_EQ(d.PartLabel->text(), "Part 1/3");
  ASSERT_EQ(d.ParametersListView->topLevelItemCount(), 3);
  EXPECT_EQ(d.ParametersListView->topLevelItem(2)->text(3), "FLOAT");
  EXPECT_EQ(d.ParametersListView->topLevelItem(1)->text(3), "BOOLEAN");
  ASSERT_EQ(d.ModelsListView->topLevelItemCount(), 2);
  EXPECT_EQ(d.ModelsListView->topLevelItem(0)->text(0), "DIP8");
  EXPECT_EQ(d.ModelsListView->topLevelItem(1)->text(0), "SO8");
  EXPECT_EQ(d.ModelsListView->topLevelItem(0)->text(1), "FootPrint");

  d.DesignatorEdit->setText("U1");
  d.DescriptionEdit->setText("dual op amp");
  d.LockedCheckBox->setChecked(true);
  // The check box in column 0 is the visibility of the parameter's value: unchecking the row of
  // "B" must turn the 1 set by AddParameter into 0.
  d.ParametersListView->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
  // A model with no name is dropped on OK.
  d.RunDialog = [](QDialog& dialog) {
    auto* model = dynamic_cast<TFrmAddNewModel*>(&dialog);
    if (model == nullptr) return int(QDialog::Rejected);
    model->NameEdit->setText("");
    model->Button2->click();
    return model->result();
  };
  QTest::mouseClick(d.ModelsAddButton13, Qt::LeftButton);
  EXPECT_EQ(d.ModelsListView->topLevelItemCount(), 3);
  QTest::mouseClick(d.OKButton, Qt::LeftButton);
  EXPECT_EQ(d.ModalResult(), schematic::mrOk);
  // The dialog edits copies of the parameters. None may be left once it has closed, whether by OK
  // or, as a later test checks, by Cancel or Esc.
  EXPECT_TRUE(d.ParameterCopies().empty());
  EXPECT_EQ(c.Component.GetDesignatorText().GetText(), "U1");
  EXPECT_EQ(c.Component.GetDescription(), "dual op amp");
  EXPECT_EQ(c.Component.GetLocked(), 1);
  EXPECT_EQ(ParameterNames(c.Component), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(c.Component.GetParameter(1)->GetValueVisible(), 0);
  EXPECT_EQ(c.Component.GetParameter(2)->GetParameterType(), 3);
  ASSERT_EQ(c.Component.GetFootprintCount(), 2);
  // Footprints are read from index 1 to the count, while parameters are read from 0.
  EXPECT_EQ(c.Component.GetFootprint(1), "DIP8");
  EXPECT_EQ(c.Component.GetFootprint(2), "SO8");
  EXPECT_EQ(c.Component.GetFootprintSecond(1), "Opamps.Symvar");
}

// Remove... on a model row asks in the program's own box, naming the model:
// Enter keeps the row, a click on Yes removes it.
TEST(SymvarDialogs, ComponentPropertiesModelRemovalTakesEnterForNo) {
  TSymvarScenario s;
  TPropertiesCase c;
  TFrmLibraryComponent& d = c.Dialog;
  platform::QtMessageBox boxes(&d);
  // Installs the real message box for this test in place of the scripted answers, so that an
  // actual QMessageBox opens and its default button can be tried. The handler is declared after
  // `boxes` and is therefore destroyed first, so it does not outlast the object it points to.
  platform::ScopedMessageBoxHandler real(&boxes);
  std::vector<std::string> asked;
  bool clickYes = false;
  s.OnDialog([&](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (box == nullptr) return int(QDialog::Rejected);
    asked.push_back(box->text().toStdString());
    if (clickYes)
      QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    else
      QTest::keyClick(box, Qt::Key_Return);
    return dialog.result();
  });
  // Enter comes first because it must leave both rows in place; the Yes round then starts from the
  // same two rows. Either way the first row is chosen, so the box names DIP8 twice, and only the
  // second round brings SO8 to the top.
  for (const bool yes : {false, true}) {
    clickYes = yes;
    d.ModelsListView->setCurrentItem(d.ModelsListView->topLevelItem(0));
    QTest::mouseClick(d.ModelsRemoveButton, Qt::LeftButton);
    ASSERT_EQ(d.ModelsListView->topLevelItemCount(), yes ? 1 : 2) << (yes ? "Yes kept" : "Enter removed") << " the row";
    EXPECT_EQ(d.ModelsListView->topLevelItem(0)->text(0), yes ? "SO8" : "DIP8");
  }
  EXPECT_EQ(asked, (std::vector<std::string>{"DIP8", "DIP8"}));
}

TEST(SymvarDialogs, ComponentPropertiesCancelAndEscChangeNothing) {
  TSymvarScenario s;
  for (const TDialogEnd end : {TDialogEnd::Cancel, TDialogEnd::Esc}) {
    TPropertiesCase c;
    TFrmLibraryComponent& d = c.Dialog;
    d.DesignatorEdit->setText("U9");
    d.ParametersListView->setCurrentItem(d.ParametersListView->topLevelItem(0));
    QTest::mouseClick(d.removeParameterButton, Qt::LeftButton);
    // The row leaves the list at once, but only the dialog's copies have changed. The component
    // must still hold A, B and C after the dialog is cancelled.
    EXPECT_EQ(d.ParametersListView->topLevelItemCount(), 2);
    EndDialog(d, d.OKButton, d.CanelButton, end, d.DesignatorEdit);
    EXPECT_EQ(d.ModalResult(), schematic::mrCancel);
    EXPECT_TRUE(d.ParameterCopies().empty());
    EXPECT_EQ(c.Component.GetDesignatorText().GetText(), "U?");
    EXPECT_EQ(ParameterNames(c.Component), (std::vector<std::string>{"A", "B", "C"}));
  }
}

TEST(SymvarDialogs, ComponentPropertiesPartButtonsStopAtTheEnds) {
  TSymvarScenario s;
  TPropertiesCase c;
  TFrmLibraryComponent& d = c.Dialog;
  // One click with the state expected after it. The steps form a single walk, each starting from
  // the part the previous one reached, and Refreshed is the running total and not the count for
  // one step.
  struct TStep {
    QPushButton* Button;
    std::int32_t Part;
    int Refreshed;
  };
  const std::vector<TStep> steps = {
      {d.BackButton, 1, 0},     {d.BackTopButton, 1, 0}, {d.PrcButton, 2, 1},  {d.PrcBottomButton, 3, 2},
      {d.PrcButton, 3, 2},      {d.BackButton, 2, 3},    {d.BackTopButton, 1, 4},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Button->objectName().toStdString());
    QTest::mouseClick(step.Button, Qt::LeftButton);
    // The part changes in the component as soon as the button is clicked, without waiting for OK.
    // The refresh action fires only when the part really changes: of the seven clicks, two at part
    // 1 and one at part 3 do nothing, which leaves four refreshes.
    EXPECT_EQ(c.Component.GetCurrentPartNo(), step.Part);
    EXPECT_EQ(d.PartLabel->text(), QString("Part %1/3").arg(step.Part));
    EXPECT_EQ(c.Refreshed, step.Refreshed);
  }
}

TEST(SymvarDialogs, ComponentPropertiesTakeElevenModelsAndNewParameters) {
  TSymvarScenario s;
  TPropertiesCase c;
  TFrmLibraryComponent& d = c.Dialog;
  int opened = 0;
  d.RunDialog = [&opened](QDialog& dialog) {
    ++opened;
    if (auto* model = dynamic_cast<TFrmAddNewModel*>(&dialog)) {
      model->NameEdit->setText("M");
      model->Button2->click();
      return model->result();
    }
    if (auto* parameter = dynamic_cast<schematic::TParameterFormDlg*>(&dialog)) {
      parameter->NameEdit->setText("D");
      parameter->ValueEdit->setText("4");
      parameter->OkButton->click();
      return parameter->result();
    }
    return int(QDialog::Rejected);
  };
  while (d.ModelsListView->topLevelItemCount() < 11) QTest::mouseClick(d.ModelsAddButton13, Qt::LeftButton);
  // Two rows were there and nine were added to reach eleven. At that limit the Add button must not
  // even open the dialog, so the number of dialogs opened is compared as well as the number of
  // rows.
  const int before = opened;
  QTest::mouseClick(d.ModelsAddButton13, Qt::LeftButton);
  EXPECT_EQ(opened, before);
  EXPECT_EQ(d.ModelsListView->topLevelItemCount(), 11);
  QTest::mouseClick(d.AddParameterButton, Qt::LeftButton);
  QTest::mouseClick(d.OKButton, Qt::LeftButton);
  EXPECT_EQ(ParameterNames(c.Component), (std::vector<std::string>{"A", "B", "C", "D"}));
  // The nine rows of one name make one model.
  EXPECT_EQ(c.Component.GetFootprintCount(), 3);
}

// ---- the object chooser ----

QStringList ChooserRows(const TFormChooseDialog& dialog) {
  QStringList rows;
  for (int i = 0; i < dialog.SelectedListBox->count(); ++i) rows << dialog.SelectedListBox->item(i)->text();
  return rows;
}

TEST(SymvarDialogs, ChooserShowsPlacesInMilsOrMillimetres) {
  TSymvarScenario s;
  // The shapes live on the stack and the selections are created with Refers, so the lists only
  // point at them and must not delete them.
  schematic::TRectangle wide, tiny, half, metric;
  wide.SetLocation({0, 0});
  wide.SetCorner({1500000, 1000000});
  // Values chosen for the rounding to three decimals: 6 units are 0.0006 mils and show as 0.001,
  // while 4 show as 0. The halves go to the even digit, so 5 units (0.0005) show as 0 and 15 units
  // (0.0015) as 0.002.
  tiny.SetLocation({6, 4});
  tiny.SetCorner({5, 15});
  metric.SetLocation({393700, 0});
  metric.SetCorner({787400, 0});
  schematic::TLine line;
  line.SetStartPoint({10000, 20000});
  line.SetEndPoint({30000, 40000});
  schematic::TPart selection(schematic::TListOwnership::Refers);
  selection.AddRectangle(&wide);
  selection.AddRectangle(&tiny);
  selection.AddLine(&line);
  TFormChooseDialog dialog;
  dialog.Fill(selection, OptionsOf(1, 0, 0, 0));
  EXPECT_EQ(dialog.DisplayUnit(), 10000);
  // Rectangles are listed before lines, and "All" and "Cancel" close the list. Line rows give
  // plain library units, 10000 and not 1mils, so only the rectangle rows follow the unit setting.
  EXPECT_EQ(ChooserRows(dialog),
            (QStringList{"Rectangle     Location1(0mils,0mils),     Location2(150mils,100mils)",
                         "Rectangle     Location1(0.001mils,0mils),     Location2(0mils,0.002mils)",
                         "Line StartPoint: (10000,20000)    EndPoint: (30000,40000)", "All", "Cancel"}));
  schematic::TPart metricSelection(schematic::TListOwnership::Refers);
  metricSelection.AddRectangle(&metric);
  TFormChooseDialog metricDialog;
  metricDialog.Fill(metricSelection, OptionsOf(0, 0, 1, 0));
  // The display unit is the number of library units in one unit shown: 393700 per millimetre
  // against 10000 per mil. Thus 787400 shows as 2mm.
  EXPECT_EQ(metricDialog.DisplayUnit(), 393700);
  EXPECT_EQ(metricDialog.SelectedListBox->item(0)->text(), "Rectangle     Location1(1mm,0mm),     Location2(2mm,0mm)");
}

// Each choice must leave the selection list and the shapes' own selected flags in agreement: an
// object dropped from the list is also unmarked. Esc has to act like the "Cancel" row, which
// empties the selection.
TEST(SymvarDialogs, ChooserLeavesTheChosenObjectAllOrNone) {
  TSymvarScenario s;
  schematic::TEllipticalArc arc;
  schematic::TRectangle rectangle;
  schematic::TLine line;
  struct TCase {
    const char* Row;  // the row chosen; "Esc" presses Escape in the list
    int Rectangles, EllipticalArcs, Lines;
  };
  const std::vector<TCase> cases = {
      {"EllipticalArc", 0, 1, 0}, {"Rectangle", 1, 0, 0}, {"Line", 0, 0, 1},
      {"All", 1, 1, 1},           {"Cancel", 0, 0, 0},    {"Esc", 0, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Row);
    schematic::TPart selection(schematic::TListOwnership::Refers);
    // The three shapes are shared by all cases and earlier choices clear their flags, so they are
    // marked again each time. The list type is written out because pointers to three different
    // classes do not deduce to one type by themselves.
    for (schematic::TBaseShape* shape : std::initializer_list<schematic::TBaseShape*>{&arc, &rectangle, &line})
      shape->SetSelected(1);
    selection.AddEllipticalArc(&arc);
    selection.AddRectangle(&rectangle);
    selection.AddLine(&line);
    TFormChooseDialog dialog;
    dialog.Fill(selection, OptionsOf(1, 0, 0, 0));
    if (std::string(c.Row) == "Esc") {
      dialog.SelectedListBoxKeyDown(Qt::Key_Escape);
    } else {
      // Rows begin with the kind of object followed by its coordinates, so matching the start
      // finds a row without repeating the coordinates. The handler is then called with the row's
      // index, as a click in the list would report it.
      const QList<QListWidgetItem*> found = dialog.SelectedListBox->findItems(c.Row, Qt::MatchStartsWith);
      ASSERT_FALSE(found.isEmpty());
      dialog.SelectedListBoxClick(dialog.SelectedListBox->row(found.front()));
    }
    EXPECT_EQ(selection.GetRectangleCount(), c.Rectangles);
    EXPECT_EQ(selection.GetEllipticalArcCount(), c.EllipticalArcs);
    EXPECT_EQ(selection.GetLineCount(), c.Lines);
    // There is one shape of each kind, so the expected count of 0 or 1 is also the expected value
    // of its flag.
    EXPECT_EQ(arc.GetSelected(), c.EllipticalArcs);
    EXPECT_EQ(rectangle.GetSelected(), c.Rectangles);
    EXPECT_EQ(line.GetSelected(), c.Lines);
  }
}

// ---- through the main window ----

TEST(SymvarDialogs, ToolsMenuRenamesTheComponentAndEditsTheOptions) {
  TSymvarScenario s(kDialogsSampleLibrary);
  ASSERT_TRUE(s.Open());
  const std::vector<std::string> components = s.ListedComponents();
  ASSERT_FALSE(components.empty());
  ASSERT_TRUE(s.ClickComponentRow(components.front()));
  schematic::TSchComponent* component = s.Frame()->GetCurrentComponent();
  ASSERT_NE(component, nullptr);

  // Cancel leaves the name and the modified mark.
  s.Library()->SetModified(0);
  // The handler is set before the menu item is triggered, because the modal dialog runs inside
  // Trigger, which returns only after the dialog has been closed.
  s.OnDialog([](QDialog& dialog) {
    auto* form = dynamic_cast<TRenameComponentForm*>(&dialog);
    if (form == nullptr) return int(QDialog::Rejected);
    form->RenameComponentEdit->setText("RENAMED");
    form->CancelButton->click();
    return form->result();
  });
  ASSERT_TRUE(s.Trigger("Tools", "Rename Component"));
  EXPECT_EQ(component->GetLibraryRef(), components.front());
  EXPECT_EQ(s.Library()->GetModified(), 0);

  s.OnDialog([](QDialog& dialog) {
    auto* form = dynamic_cast<TRenameComponentForm*>(&dialog);
    if (form == nullptr) return int(QDialog::Rejected);
    form->RenameComponentEdit->setText("RENAMED");
    form->OkButton->click();
    return form->result();
  });
  ASSERT_TRUE(s.Trigger("Tools", "Rename Component"));
  EXPECT_EQ(component->GetLibraryRef(), "RENAMED");
  EXPECT_EQ(s.Library()->GetModified(), 1);
  const std::vector<std::string> listed = s.ListedComponents();
  // The panel's list must show the new name without being reloaded by the test.
  EXPECT_NE(std::find(listed.begin(), listed.end(), "RENAMED"), listed.end());

  // A snap grid that rounds to nothing is refused; the visible grid is taken.
  TSymvarOption& option = s.Library()->GetOption();
  // The sample's own snap grid is noted first, so the check for a refused length does not depend
  // on the value stored in the file.
  const std::int32_t snap = option.GetSnapGrid();
  s.OnDialog([](QDialog& dialog) {
    auto* form = dynamic_cast<TDocumentOptionsDialog*>(&dialog);
    if (form == nullptr) return int(QDialog::Rejected);
    form->SnapEdit->setText("0.00001");
    form->VisibleEdit->setText("20mils");
    form->OKButton->click();
    return form->result();
  });
  ASSERT_TRUE(s.Trigger("Tools", "Document Option"));
  EXPECT_EQ(option.GetSnapGrid(), snap);
  // 20 mils are 20 * 10000 = 200000 units. The refused snap grid did not stop the other fields
  // from being written.
  EXPECT_EQ(option.GetVisibleGrid(), 200000);

  // The pin list's Edit opens the pin dialog on the row's pin.
  const schematic::TPart* part = s.Frame()->GetCurrentPart();
  ASSERT_NE(part, nullptr);
  ASSERT_GT(part->GetPinCount(), 0);
  QTreeWidget* list = s.Form().GetAliasesListView();
  QTreeWidgetItem* row = list->topLevelItem(0);
  ASSERT_NE(row, nullptr);
  // The row carries its pin's id as user data. It is read before the edit so that the pin can be
  // looked up in the part afterwards, even if the list has been filled again and this row no
  // longer exists.
  const std::int32_t id = row->data(0, Qt::UserRole).toInt();
  // A list's mouse events arrive at its viewport, and visualItemRect gives coordinates in that
  // viewport, so the click has to be sent there and not to the list widget itself.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(row).center());
  s.OnDialog([](QDialog& dialog) {
    auto* pin = dynamic_cast<schematic::TFrmPinProertiesdialog*>(&dialog);
    if (pin == nullptr) return int(QDialog::Rejected);
    pin->DescriptionEdit->setText("clock in");
    pin->OKButton->click();
    return pin->result();
  });
  ASSERT_TRUE(s.ClickButton("EditAliasesButton"));
  ASSERT_NE(part->FindPin(id), nullptr);
  EXPECT_EQ(part->FindPin(id)->GetDescription(), "clock in");

  // Component Properties writes on OK and marks the library.
  s.Library()->SetModified(0);
  s.OnDialog([](QDialog& dialog) {
    auto* form = dynamic_cast<TFrmLibraryComponent*>(&dialog);
    if (form == nullptr) return int(QDialog::Rejected);
    form->DescriptionEdit->setText("from the dialog");
    form->OKButton->click();
    return form->result();
  });
  ASSERT_TRUE(s.Trigger("Tools", "Component Properties"));
  EXPECT_EQ(s.Frame()->GetCurrentComponent()->GetDescription(), "from the dialog");
  EXPECT_EQ(s.Library()->GetModified(), 1);
  // Confirms that no dialog came up during the whole run without a handler to answer it.
  EXPECT_EQ(s.UnansweredDialogs(), 0);
}

}  // namespace
}  // namespace symvar::testing
