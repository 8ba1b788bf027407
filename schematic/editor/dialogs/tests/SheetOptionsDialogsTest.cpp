// The sheet options dialog and the parameter dialog through their fields: what
// set-up shows, what OK writes, what Cancel and Esc leave, and the document
// parameter list edited through Add, Edit and Remove.
#include <QTreeWidget>

#include <functional>
#include <sstream>

#include "schematic/editor/dialogs/SheetOptionsDialogs.h"
#include "schematic/editor/dialogs/tests/DialogFixture.h"
#include "schematic/editor/dialogs/tests/NextModal.h"
#include "schematic/editor/dialogs/tests/ObjectFields.h"

namespace schematic {
namespace {

using testing::DialogTest;
using testing::Fields;
using testing::TNextModal;

// Every field of the options the dialog touches, and the parameters.
std::string OptionFields(const TToldanOption& o) {
  // Both sides of a comparison go through this one text, so a field that OK changed by mistake
  // fails a test as surely as one it failed to change. The int() casts matter for the byte-sized
  // flags, which a stream would otherwise print as characters.
  std::ostringstream out;
  const TGridGroup& g = *o.GetGridGroup();
  out << "template=" << o.GetTemplateFile() << " orient=" << int(o.GetOrientation())
      << " title=" << int(o.GetTitleBlock()) << '/' << int(o.GetTitleStyle()) << " spaces=" << o.GetSheetNumberSpaces()
      << " show=" << int(o.GetShowReferenceZones()) << int(o.GetShowBorder()) << int(o.GetShowTemplateGraphics())
      << " colors=" << o.GetBorderColor() << '/' << o.GetSheetColor() << " snap=" << int(g.GetSnapEnabled()) << '/'
      << g.GetSnapGrid() << " visible=" << int(g.GetVisibleEnabled()) << '/' << g.GetVisibleGrid()
      << " electrical=" << int(g.GetElectricalEnabled()) << '/' << g.GetElectricalGridRange()
      << " style=" << int(o.GetStandardStyle()) << " custom=" << int(o.GetUseCustomStyle()) << '/'
      << o.GetCustomWidth() << 'x' << o.GetCustomHeight() << " regions=" << o.GetXRegionCount() << ','
      << o.GetYRegionCount() << " margin=" << o.GetMarginWidth() << " size=" << o.GetSheetWidth() << 'x'
      << o.GetSheetHeight() << " units=" << int(o.GetUseImperial()) << int(o.GetImperialUnit())
      << int(o.GetUseMetric()) << int(o.GetMetricUnit()) << " parameters=";
  // Parameters are written in list order with name, value and origin, so a lost, added or
  // reordered entry changes the text. The sample's second entry comes out as "Engineer=Ada/0;".
  const TRemarkInfo& p = *o.GetRemarkInfo();
  for (std::int32_t i = 0; i < p.GetCount(); ++i)
    out << p.GetItem(i)->GetName() << '=' << p.GetItem(i)->GetValue() << '/' << int(p.GetItem(i)->GetFromTemplate())
        << ';';
  return out.str();
}

// The new entry goes to the end of the list, which is why tests can address parameters by the
// order of these calls. The local object dies on return, so the list is handed a copy.
void AddParameter(TToldanOption& option, const char* name, const char* value, std::uint8_t fromTemplate) {
  TRemarkText parameter;
  parameter.SetName(name);
  parameter.SetValue(value);
  parameter.SetFromTemplate(fromTemplate);
  option.GetRemarkInfo()->AddCopy(parameter);
}

// A sheet in mils whose every length shows exactly.
void SampleOption(TToldanOption& option) {
  // Style 0 in landscape matches the name A4, so a plain OK leaves this path unchanged. The folder
  // part matters too: changing the style replaces the file name but keeps the folder.
  option.SetTemplateFile("Templates\\A4.Toldot");
  option.SetTitleBlock(1);
  option.SetTitleStyle(0);
  // The stored 4 is also the upper limit in the OK cases: a typed 3 is taken, a typed 5 is
  // ignored.
  option.SetSheetNumberSpaces(4);
  option.SetBorderColor(0x000080);
  option.SetSheetColor(0xE0FFFF);
  // Lengths are held at 10000 units to the mil, so 100000 shows as "10Mils", the visible grid of
  // 1000000 as "100Mils" and the electrical range of 400000 as "40Mils".
  option.GetGridGroup()->SetSnapGrid(100000);
  option.GetGridGroup()->SetVisibleGrid(1000000);
  option.GetGridGroup()->SetElectricalGridRange(400000);
  option.SetCustomWidth(150000000);
  option.SetCustomHeight(95000000);
  option.SetXRegionCount(6);
  option.SetYRegionCount(4);
  option.SetMarginWidth(200000);
  option.SetStandardStyle(0);
  // The row numbers used by the tests follow this order: 0 is the one template parameter, with an
  // empty value, and 1 and 2 belong to the user. Reordering these calls breaks the tests that
  // select rows.
  AddParameter(option, "Title", "", 1);
  AddParameter(option, "Engineer", "Ada", 0);
  AddParameter(option, "Revision", "B", 0);
}

// Adds what the parameter list tests share: a scripted reply to the nested parameter dialog, a
// reader for one column of the list, and a selection helper. The list rows and the sheet's own
// parameters are checked separately, since some edits reach the sheet before OK.
class SheetOptionsTest : public DialogTest {
 protected:
  // A parameter dialog answered with a name and a value.
  TNextModal<TFrmParameterDialog> Answer(const QString& name, const QString& value) {
    // The strings are captured by value because the lambda runs later, when the nested dialog
    // opens. By then the temporaries made from the caller's literals are gone, and captured
    // references would dangle.
    return {[name, value](TFrmParameterDialog& d) {
      // A template parameter has its name edit switched off, so only the value is typed for it.
      if (d.NameEdit->isEnabled()) Type(d.NameEdit, name);
      Type(d.ValueEdit, value);
      d.OkButton->click();
    }};
  }
  static QStringList Rows(const TDocumentOptionsDialog& d, int column) {
    QStringList rows;
    for (int i = 0; i < d.ParametersListView->topLevelItemCount(); ++i)
      rows << d.ParametersListView->topLevelItem(i)->text(column);
    return rows;
  }
  static void Select(TDocumentOptionsDialog& d, std::initializer_list<int> rows) {
    // Clearing first makes the selection exactly the given rows; otherwise rows from an earlier
    // call could stay selected and change which one Edit or Remove acts on.
    d.ParametersListView->clearSelection();
    for (int row : rows) d.ParametersListView->topLevelItem(row)->setSelected(true);
  }
};

// Opens the sample twice, first as a standard sheet and then as a custom one, and reads the
// widgets without showing the dialog. The two openings differ in how the template file is shown
// and in which size edits are on.
TEST_F(SheetOptionsTest, SetUpShowsTheOptions) {
  TToldanOption option;
  SampleOption(option);
  TDocumentOptionsDialog dialog;
  dialog.InitInfo(option, nullptr, "English");
  // For a standard sheet the name is shown with a leading backslash that the stored path lacks.
  EXPECT_EQ(dialog.FileNameEdit->text(), "\\Templates\\A4.Toldot");
  EXPECT_FALSE(dialog.FileNameEdit->isEnabled());
  EXPECT_EQ(dialog.StandardStyleComboBox->count(), 18);
  // Style numbers are combo box indexes, 0 to 17, so the last entry pins the whole table's length
  // and the stored style 0 must read "A4".
  EXPECT_EQ(dialog.StandardStyleComboBox->itemText(17), "OrCAD E");
  EXPECT_EQ(dialog.StandardStyleComboBox->currentText(), "A4");
  EXPECT_EQ(dialog.SnapEdit->text(), "10Mils");
  EXPECT_EQ(dialog.VisbleEdit->text(), "100Mils");
  EXPECT_EQ(dialog.GridRangeEdit->text(), "40Mils");
  EXPECT_EQ(dialog.CustomWidthEdit->text(), "15000Mils");
  EXPECT_EQ(dialog.MargionWidthEdit->text(), "20Mils");
  EXPECT_EQ(dialog.XRegionCountEdit->text(), "6");
  EXPECT_EQ(dialog.SheetNumberSpacesEdit->text(), "4");
  EXPECT_TRUE(dialog.SheetNumberSpacesEdit->isEnabled());
  EXPECT_FALSE(dialog.CustomWidthEdit->isEnabled()) << "no custom size: its edits are off";
  EXPECT_TRUE(dialog.StandardStyleComboBox->isEnabled());
  // The sample sets no unit system, so this pair shows the default of a new option: imperial on,
  // metric off, with just the active system's unit box enabled.
  EXPECT_TRUE(dialog.ImperialunitComboBox1->isEnabled());
  EXPECT_FALSE(dialog.MetricunitusedComboBox2->isEnabled());
  EXPECT_EQ(dialog.BorderColorPalnel->Color(), 0x000080u);
  EXPECT_EQ(Rows(dialog, 0), QStringList({"Title", "Engineer", "Revision"}));
  EXPECT_EQ(Rows(dialog, 1), QStringList({"*", "Ada", "B"})) << "an empty value shows as *";
  EXPECT_FALSE(dialog.Button4->isVisibleTo(&dialog));
  EXPECT_EQ(dialog.PageControl1->currentIndex(), 0);

  // A custom sheet names its template file as stored.
  option.SetUseCustomStyle(1);
  TDocumentOptionsDialog custom;
  custom.InitInfo(option, nullptr, "English");
  EXPECT_EQ(custom.FileNameEdit->text(), "Templates\\A4.Toldot");
  EXPECT_TRUE(custom.CustomHeightEdit->isEnabled());
  EXPECT_FALSE(custom.StandardStyleComboBox->isEnabled());
}

// One row per edit: the fields changed, then what OK stores.
TEST_F(SheetOptionsTest, OkWritesTheFields) {
  using Dialog = TDocumentOptionsDialog;
  // Before is applied to the edited sheet and to the expected one, so Expect needs to name just
  // what the edit and OK change between them.
  struct Case {
    const char* Name;
    std::function<void(TToldanOption&)> Before;  // a different start
    std::function<void(Dialog&)> Edit;
    std::function<void(TToldanOption&)> Expect;
  };
  auto none = [](TToldanOption&) {};
  // Grid cases show a floor of 1 mil for snap and visible grid: 0.5 and 0 are both stored as
  // 10000. The electrical range has no floor and keeps 0. A typed unit overrides the sheet's:
  // 2.5mm is 2.5 times 393700, or 984250.
  const Case cases[] = {
      {"plain OK", none, [](Dialog&) {}, none},
      {"snap of half a mil", none, [](Dialog& d) { Type(d.SnapEdit, "0.5"); },
       [](TToldanOption& o) { o.GetGridGroup()->SetSnapGrid(10000); }},
      {"visible grid 0", none, [](Dialog& d) { Type(d.VisbleEdit, "0"); },
       [](TToldanOption& o) { o.GetGridGroup()->SetVisibleGrid(10000); }},
      {"electrical range 0 has no minimum", none, [](Dialog& d) { Type(d.GridRangeEdit, "0"); },
       [](TToldanOption& o) { o.GetGridGroup()->SetElectricalGridRange(0); }},
      {"snap 2.5mm", none, [](Dialog& d) { Type(d.SnapEdit, "2.5mm"); },
       [](TToldanOption& o) { o.GetGridGroup()->SetSnapGrid(984250); }},
      {"custom height of 100 mil", none,
       [](Dialog& d) {
         // The custom size edits are off on a standard sheet, so the switch has to be clicked
         // before anything can be typed there.
         d.UseCustomStyleCheckBox->click();
         Type(d.CustomHeightEdit, "100");
       },
       [](TToldanOption& o) {
         o.SetUseCustomStyle(1);
         // The typed 100 mils would be 1000000 units, but 600 mils is stored: a custom height is
         // raised to a minimum.
         o.SetCustomHeight(6000000);
       }},
      {"custom width of 100 mil", none,
       [](Dialog& d) {
         d.UseCustomStyleCheckBox->click();
         Type(d.CustomWidthEdit, "100");
       },
       [](TToldanOption& o) {
         o.SetUseCustomStyle(1);
         // Width has its own, larger minimum: the typed 100 mils ends up as 3500 mils.
         o.SetCustomWidth(35000000);
       }},
      {"A2 portrait", [](TToldanOption& o) { o.SetTemplateFile("Sheets\\Frames\\Old.Toldot"); },
       [](Dialog& d) {
         d.StandardStyleComboBox->setCurrentIndex(2);
         d.OrientationComboBox->setCurrentIndex(1);
       },
       [](TToldanOption& o) {
         o.SetStandardStyle(2);
         o.SetOrientation(1);
         // The file name is rebuilt from the style's name plus "_portrait", while the folder
         // "Sheets\Frames\" survives. The old file name "Old" is dropped altogether.
         o.SetTemplateFile("Sheets\\Frames\\A2_portrait.Toldot");
       }},
      {"A3 portrait", none,
       [](Dialog& d) {
         d.StandardStyleComboBox->setCurrentIndex(1);
         d.OrientationComboBox->setCurrentIndex(1);
       },
       [](TToldanOption& o) {
         o.SetStandardStyle(1);
         o.SetOrientation(1);
         // Same rule with a one-level folder: "Templates\" stays and "A4" becomes "A3_portrait".
         o.SetTemplateFile("Templates\\A3_portrait.Toldot");
       }},
      {"custom keeps the template file", [](TToldanOption& o) { o.SetUseCustomStyle(1); },
       [](Dialog& d) { d.OrientationComboBox->setCurrentIndex(1); },
       [](TToldanOption& o) { o.SetOrientation(1); }},
      {"metric", none, [](Dialog& d) { d.UseMetricCheckBox2->click(); },
       [](TToldanOption& o) {
         // Changing the system flips these two flags and leaves the stored lengths as they are,
         // because lengths are kept in internal units whatever the display unit.
         o.SetUseImperial(0);
         o.SetUseMetric(1);
       }},
      {"seven-digit region count", none, [](Dialog& d) { d.UseCustomStyleCheckBox->click(); Type(d.XRegionCountEdit, "1234567"); },
       [](TToldanOption& o) { o.SetUseCustomStyle(1); }},
      {"region count 12", none, [](Dialog& d) { d.UseCustomStyleCheckBox->click(); Type(d.XRegionCountEdit, "12"); },
       [](TToldanOption& o) {
         // Two digits are taken, whereas the seven-digit count in the case before leaves the
         // stored 6 in place.
         o.SetUseCustomStyle(1);
         o.SetXRegionCount(12);
       }},
      {"region count 12.5 to even", none,
       [](Dialog& d) { d.UseCustomStyleCheckBox->click(); Type(d.YRegionCountEdit, "12.5"); },
       [](TToldanOption& o) {
         o.SetUseCustomStyle(1);
         // 12.5 lies halfway between 12 and 13 and goes to the even 12. Text that is no number, as
         // in the next case, leaves the stored 4.
         o.SetYRegionCount(12);
       }},
      {"region count text", none, [](Dialog& d) { d.UseCustomStyleCheckBox->click(); Type(d.YRegionCountEdit, "ab"); },
       [](TToldanOption& o) { o.SetUseCustomStyle(1); }},
      {"sheet number spaces 3", none, [](Dialog& d) { Type(d.SheetNumberSpacesEdit, "3  "); },
       [](TToldanOption& o) { o.SetSheetNumberSpaces(3); }},
      {"sheet number spaces above the stored", none, [](Dialog& d) { Type(d.SheetNumberSpacesEdit, "5"); }, none},
      {"sheet number spaces negative", none, [](Dialog& d) { Type(d.SheetNumberSpacesEdit, "-1"); }, none},
      {"sheet number spaces text", none, [](Dialog& d) { Type(d.SheetNumberSpacesEdit, "x"); }, none},
      {"switches and colours", none,
       [this](Dialog& d) {
         d.TitleBlockCheckBox->click();
         d.ShowBorderCheckBox->click();
         d.SnapCheckBox->click();
         // The colour chooser's answer has to be queued before the click on the panel, because the
         // click is what asks for it.
         Choosers.Colors = {0x123456u};
         QTest::mouseClick(d.SheetColorPanel, Qt::LeftButton);
       },
       [](TToldanOption& o) {
         o.SetTitleBlock(0);
         o.SetShowBorder(0);
         o.GetGridGroup()->SetSnapEnabled(0);
         o.SetSheetColor(0x123456u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TToldanOption option;
    SampleOption(option);
    c.Before(option);
    TToldanOption expected;
    SampleOption(expected);
    // Without this the expected sheet would start from the plain sample, and a case with its own
    // start would fail on fields the dialog never touched.
    c.Before(expected);
    c.Expect(expected);
    expected.GetRemarkInfo()->GetItem(0)->SetValue("*");  // an empty value is stored as *
    TDocumentOptionsDialog dialog;
    dialog.InitInfo(option, nullptr, "English");
    Show(dialog);
    c.Edit(dialog);
    dialog.OKButton->click();
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_EQ(OptionFields(option), OptionFields(expected));
  }
}

// Follows the unit choice through three dialogs on one option: the two check boxes act as a pair,
// the choice is stored by OK, and the next opening shows lengths in the stored unit.
TEST_F(SheetOptionsTest, UnitSystemsExcludeEachOtherAndTheNextOpeningUsesTheUnit) {
  TToldanOption option;
  SampleOption(option);
  {
    TDocumentOptionsDialog dialog;
    dialog.InitInfo(option, nullptr, "English");
    Show(dialog);
    dialog.UseMetricCheckBox2->click();
    EXPECT_FALSE(dialog.UseImperialUnitSystemCheckBox1->isChecked());
    EXPECT_FALSE(dialog.ImperialunitComboBox1->isEnabled());
    EXPECT_TRUE(dialog.MetricunitusedComboBox2->isEnabled());
    EXPECT_TRUE(dialog.Label10->text().contains("Millimeters"));
    // Each of the three clicks flips both boxes, ending with metric on, which is the state that
    // Enter then stores.
    dialog.UseMetricCheckBox2->click();  // unchecking one checks the other
    EXPECT_TRUE(dialog.UseImperialUnitSystemCheckBox1->isChecked());
    EXPECT_FALSE(dialog.MetricunitusedComboBox2->isEnabled());
    dialog.UseImperialUnitSystemCheckBox1->click();
    EXPECT_TRUE(dialog.UseMetricCheckBox2->isChecked());
    Enter(dialog.SnapEdit);
    EXPECT_EQ(dialog.ModalResult(), mrOk);
  }
  TDocumentOptionsDialog again;
  again.InitInfo(option, nullptr, "English");
  // The stored length is unchanged, only its display: 100000 units divided by 393700 per
  // millimetre gives 0.254.
  EXPECT_EQ(again.SnapEdit->text(), "0.254mm");
  EXPECT_TRUE(again.UseMetricCheckBox2->isChecked());
  EXPECT_FALSE(again.ImperialunitComboBox1->isEnabled());

  // Neither system on: lengths in mils.
  option.SetUseMetric(0);
  TDocumentOptionsDialog none;
  none.InitInfo(option, nullptr, "English");
  EXPECT_EQ(none.SnapEdit->text(), "10Mils");
}

// Changes the dialog's fields, then leaves by the button on the first pass and by Esc on the
// second. The field text taken beforehand must match afterwards, so a handler that writes straight
// to the sheet would be caught.
TEST_F(SheetOptionsTest, CancelAndEscWriteNothing) {
  for (const bool escape : {false, true}) {
    TToldanOption option;
    SampleOption(option);
    const std::string before = OptionFields(option);
    TDocumentOptionsDialog dialog;
    dialog.InitInfo(option, nullptr, "English");
    Show(dialog);
    dialog.UseCustomStyleCheckBox->click();
    EditEverything(dialog, "7");
    // One preset for the border panel and one for the sheet panel prove that both choosers really
    // were asked; without that the comparison at the end would say little about colours.
    ASSERT_EQ(Choosers.ColorPresets.size(), 2u);
    EXPECT_EQ(Choosers.ColorPresets[0], 0x000080u) << "the border panel's dialog starts at the stored colour";
    // The fixture's record outlives a pass of the loop. Left uncleared, the second pass would
    // count four presets instead of two.
    Choosers.ColorPresets.clear();
    if (escape)
      QTest::keyClick(dialog.SnapEdit, Qt::Key_Escape);
    else
      dialog.CanelButton->click();
    EXPECT_EQ(dialog.ModalResult(), mrCancel);
    EXPECT_EQ(OptionFields(option), before);
  }
}

// Tries refused and accepted names one after another in the same open dialog, so later cases also
// show that a refusal does not block the next Add. Names are compared without regard to letter
// case: "ENGINEER" and "title" both clash with the sample.
TEST_F(SheetOptionsTest, AddRefusesEmptyAndDuplicateNamesAndStaysAfterCancel) {
  TToldanOption option;
  SampleOption(option);
  TDocumentOptionsDialog dialog;
  dialog.InitInfo(option, nullptr, "English");
  Show(dialog);
  struct Case {
    const char* Name;
    const char* Value;
    const char* Message;  // nil: accepted
  };
  const Case cases[] = {
      {"", "x", "The Name Can not been Empty!"},
      {"ENGINEER", "x", "The Name is Duplicated,Please Fill it Again!"},
      {"title", "x", "The Name is Duplicated,Please Fill it Again!"},
      {"Checker", "Grace", nullptr},
      {"Approved", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Messages accumulate in the script, so it is emptied for each case; otherwise the check for
    // one message, or for none, would see those of earlier cases.
    Script.Clear();
    auto script = Answer(c.Name, c.Value);
    // The reply has to be armed before the click, since the nested dialog opens and is answered
    // while the click is still being handled.
    script.Arm();
    dialog.AddNameValue->click();
    ASSERT_TRUE(script.Seen);
    // A refused name keeps the nested dialog open after its OK, and an accepted one closes it, so
    // this flag must agree with whether a message is expected.
    EXPECT_EQ(script.LeftOpen, c.Message != nullptr);
    if (c.Message != nullptr) EXPECT_EQ(Texts(), std::vector<std::string>{c.Message});
    else EXPECT_TRUE(Texts().empty());
  }
  EXPECT_EQ(Rows(dialog, 0), QStringList({"Title", "Engineer", "Revision", "Checker", "Approved"}));
  EXPECT_EQ(Rows(dialog, 1), QStringList({"*", "Ada", "B", "Grace", "*"}));
  // Added to the sheet at once; Cancel keeps them and writes nothing else.
  dialog.CanelButton->click();
  // The sample's Title keeps its empty value here, because turning it into "*" is part of OK. The
  // empty value of "Approved" is already stored as "*", because Add writes its entry itself.
  TToldanOption expected;
  SampleOption(expected);
  AddParameter(expected, "Checker", "Grace", 0);
  AddParameter(expected, "Approved", "*", 0);
  EXPECT_EQ(OptionFields(option), OptionFields(expected));
}

// Edits three times in one dialog to separate what takes effect at once from what waits. The list
// row changes on the nested OK, a bound text's colour and font change then too, and the bound
// text's own value changes on the outer OK.
TEST_F(SheetOptionsTest, EditKeepsItsOwnNameAndPassesColourAndFontToTheTemplateText) {
  TToldanOption option;
  SampleOption(option);
  TText placeholder;
  placeholder.SetText("*");
  placeholder.SetColor(0x111111);
  // 20000000 units are 2000 mils, the figure the nested dialog must show as X. It comes from this
  // text, as the parameter was given no location.
  placeholder.SetLocation({20000000, 30000000});
  option.GetRemarkInfo()->GetItem(0)->SetBoundText(&placeholder);
  TDocumentOptionsDialog dialog;
  dialog.InitInfo(option, nullptr, "English");
  Show(dialog);

  // The user's own parameter: its name stays allowed, letter case changes too.
  Select(dialog, {1});
  // The new name differs from the old one in letter case alone. The duplicate check has to skip
  // the parameter being edited, or this harmless change would be refused.
  auto own = Answer("engineer", "Grace");
  own.Arm();
  dialog.Button3->click();
  ASSERT_TRUE(own.Seen);
  EXPECT_FALSE(own.LeftOpen);
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(Rows(dialog, 0)[1], "engineer");
  EXPECT_EQ(Rows(dialog, 1)[1], "Grace");

  // Renamed to another parameter's name: refused.
  Select(dialog, {1});
  // The value "x" goes down with the refused name: after the outer OK the parameter still holds
  // "Grace" from the edit before.
  auto clash = Answer("Revision", "x");
  clash.Arm();
  dialog.Button3->click();
  EXPECT_TRUE(clash.LeftOpen);
  EXPECT_EQ(Texts(), std::vector<std::string>{"The Name is Duplicated,Please Fill it Again!"});

  // A template parameter: the name is fixed; the text shows the placeholder's
  // location; colour and font go to the placeholder at once.
  Select(dialog, {0});
  TNextModal<TFrmParameterDialog> fixed{[this](TFrmParameterDialog& d) {
    EXPECT_FALSE(d.NameEdit->isEnabled());
    EXPECT_EQ(d.LocationXEdit->text(), "2000");
    Type(d.ValueEdit, "Amplifier");
    Choosers.Colors = {0x00FF00u};
    QTest::mouseClick(d.ColorPanel, Qt::LeftButton);
    // Starting from the dialog's current choice keeps the rest of the font as it was, so just the
    // name and the size are changed.
    TFontChoice font = d.FontDialog;
    font.Font.Name = "Courier New";
    font.Points = 14;
    Choosers.Fonts = {font};
    d.FontButton->click();
    d.OkButton->click();
  }};
  fixed.Arm();
  // Calls the handler directly, where the two edits above go through the button.
  dialog.EditParameterButtonClick();
  ASSERT_TRUE(fixed.Seen);
  EXPECT_FALSE(fixed.LeftOpen);
  EXPECT_EQ(placeholder.GetColor(), 0x00FF00u);
  EXPECT_EQ(placeholder.GetFont().Name, "Courier New");
  EXPECT_EQ(placeholder.GetText(), "*") << "the value waits for OK";
  EXPECT_EQ(Rows(dialog, 1)[0], "Amplifier");

  dialog.OKButton->click();
  EXPECT_EQ(placeholder.GetText(), "Amplifier");
  const TRemarkInfo& parameters = *option.GetRemarkInfo();
  EXPECT_EQ(parameters.GetItem(0)->GetValue(), "Amplifier");
  EXPECT_EQ(parameters.GetItem(1)->GetValue(), "Grace");
  // The option was declared before the placeholder and therefore outlives it. Unbinding here keeps
  // the option from holding a pointer to a destroyed text at the end of the test.
  option.GetRemarkInfo()->GetItem(0)->SetBoundText(nullptr);
}

// Removal takes effect on the sheet without OK, as Add does, which is why the option's count is
// read while the dialog is still open.
TEST_F(SheetOptionsTest, RemoveTakesOnlyTheFirstSelectedParameterOfTheUser) {
  TToldanOption option;
  SampleOption(option);
  TDocumentOptionsDialog dialog;
  dialog.InitInfo(option, nullptr, "English");
  Show(dialog);
  Select(dialog, {0});  // from the template: stays, no message
  dialog.RMNameValue->click();
  EXPECT_EQ(Rows(dialog, 0), QStringList({"Title", "Engineer", "Revision"}));
  EXPECT_TRUE(Texts().empty());
  // With rows 1 and 2 selected, Engineer goes and Revision stays, so a second Remove would be
  // needed to take both.
  Select(dialog, {1, 2});
  dialog.RMNameValue->click();
  EXPECT_EQ(Rows(dialog, 0), QStringList({"Title", "Revision"}));
  ASSERT_EQ(option.GetRemarkInfo()->GetCount(), 2);
  EXPECT_EQ(option.GetRemarkInfo()->GetItem(1)->GetName(), "Revision");
  dialog.ParametersListView->clearSelection();
  dialog.RMNameValue->click();  // nothing selected
  EXPECT_EQ(option.GetRemarkInfo()->GetCount(), 2);
}

// OK checks the parameter names before it writes, so one nameless entry holds back unrelated edits
// as well.
TEST_F(SheetOptionsTest, AnEmptyParameterNameRefusesOk) {
  TToldanOption option;
  SampleOption(option);
  AddParameter(option, "", "loose", 0);
  AddParameter(option, "", "again", 0);
  const std::string before = OptionFields(option);
  TDocumentOptionsDialog dialog;
  dialog.InitInfo(option, nullptr, "English");
  Show(dialog);
  // A valid edit made on purpose: if OK stored the grid before checking names, the snap would
  // change from 10 to 50 mils and the final comparison would fail.
  Type(dialog.SnapEdit, "50");
  dialog.OKButton->click();
  // One message per nameless parameter: the check goes on after the first instead of stopping
  // there.
  EXPECT_EQ(Texts(), std::vector<std::string>(2, "The Name Can not been Empty!"));
  EXPECT_EQ(dialog.ModalResult(), mrNone);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(OptionFields(option), before);
}

// Contrasts two kinds of gap. A caption that has no row in the table keeps its built-in text
// silently, while a language with no table at all gives a single message and leaves the built-in
// captions.
TEST_F(SheetOptionsTest, CaptionsFromTheTable) {
  // Each row is a number, a tab and the caption. The rows for the Units tab and the Cancel button
  // are left out so that their built-in texts can be checked.
  WriteCaptions("English", "671\tSheet Options\n672\tSheet\n717\tFields\n722\tField\n685\tSnap To\n231\tAccept\n");
  TToldanOption option;
  SampleOption(option);
  TDocumentOptionsDialog dialog;
  dialog.InitInfo(option, nullptr, "English");
  EXPECT_EQ(dialog.windowTitle(), "Sheet Options");
  EXPECT_EQ(dialog.PageControl1->tabText(0), "Sheet");
  EXPECT_EQ(dialog.PageControl1->tabText(1), "Units");
  EXPECT_EQ(dialog.PageControl1->tabText(2), "Fields");
  EXPECT_EQ(dialog.ParametersListView->headerItem()->text(0), "Field");
  EXPECT_EQ(dialog.SnapCheckBox->text(), "Snap To");
  EXPECT_EQ(dialog.OKButton->text(), "Accept");
  EXPECT_EQ(dialog.CanelButton->text(), "Canel");
  EXPECT_TRUE(Texts().empty());

  TDocumentOptionsDialog missing;
  missing.InitInfo(option, nullptr, "Klingon");
  ASSERT_EQ(Texts().size(), 1u) << "one box for the whole table";
  EXPECT_NE(Texts()[0].find(" Not Find"), std::string::npos);
  EXPECT_EQ(missing.windowTitle(), "DocumentOptionsDialog");
}

// ---- the parameter dialog ---------------------------------------------------------

TBaseText SampleParameterText() {
  // X is 123.5 mils and Y is -122.5 mils, both exactly halfway, so showing them in whole mils
  // exposes the rounding rule. The size of 1200000 shows as 12 points.
  TBaseText text;
  text.SetText("74HC00");
  text.SetColor(0x0000FF);
  text.SetLocation({1235000, -1225000});
  text.SetOrientation(270);
  text.SetSize(1200000);
  text.SetVisible(1);
  // The font is copied, changed and set back as a whole, so fields not named here keep the
  // defaults of a new text.
  platform::CanvasFont font = text.GetFont();
  font.Name = "Arial";
  font.Charset = 134;
  text.SetFont(font);
  return text;
}

std::string TextFields(const TBaseText& t) {
  // As with the sheet options, one text covers the object, so a comparison also proves that fields
  // outside the edit were left alone.
  std::ostringstream out;
  const auto& f = t.GetFont();
  out << "text=" << t.GetText() << " color=" << t.GetColor() << " visible=" << int(t.GetVisible())
      << " size=" << t.GetSize() << " font=" << f.Name << '/' << int(f.Style) << '/' << int(f.Pitch) << '/'
      << int(f.Charset) << '/' << f.Color << " orient=" << t.GetOrientation() << " at=" << t.GetLocation().X << ','
      << t.GetLocation().Y;
  return out.str();
}

// The third argument of InitInfo is 0 here, which locks the name; the tests that pass 1 can type a
// new one.
TEST_F(DialogTest, ParameterDialogShowsAndWritesTheText) {
  TBaseText text = SampleParameterText();
  std::string name = "Comment";
  TFrmParameterDialog dialog;
  dialog.InitInfo(text, name, 0, "English", nullptr, 0);
  EXPECT_EQ(dialog.windowTitle(), "Parameter Property");
  EXPECT_FALSE(dialog.NameEdit->isEnabled());
  EXPECT_EQ(dialog.NameEdit->text(), "Comment");
  EXPECT_EQ(dialog.ValueEdit->text(), "74HC00");
  EXPECT_EQ(dialog.LocationXEdit->text(), "124") << "123.5 mils to the even 124";
  EXPECT_EQ(dialog.LocationYEdit->text(), "-122") << "-122.5 mils to the even -122";
  EXPECT_EQ(dialog.OrienationComboBox->currentText(), "270 Degrees");
  EXPECT_EQ(dialog.FontDialog.Points, 12);
  EXPECT_EQ(dialog.FontDialog.Font.Charset, 134);
  EXPECT_TRUE(dialog.NameVisibleCheckBox->isChecked());
  EXPECT_EQ(dialog.ColorPanel->Color(), 0x0000FFu);
  Show(dialog);
  Type(dialog.ValueEdit, "74HC04");
  dialog.NameVisibleCheckBox->click();
  dialog.OrienationComboBox->setCurrentIndex(1);
  Type(dialog.LocationXEdit, "-50");
  Enter(dialog.LocationXEdit);
  EXPECT_EQ(dialog.ModalResult(), mrOk);
  TBaseText expected = SampleParameterText();
  expected.SetText("74HC04");
  expected.SetVisible(0);
  expected.SetOrientation(90);
  // Y was not edited, yet it moves from -1225000 to -1220000, because OK writes back the rounded
  // -122 that the field showed. X is the typed -50 mils times 10000.
  expected.SetLocation({-500000, -1220000});
  EXPECT_EQ(TextFields(text), TextFields(expected));
  EXPECT_EQ(name, "Comment");
}

// A location that is no whole number is found before anything is written: the
// name, value, colour and visible flag stay as they were and the dialog stays open.
TEST_F(DialogTest, ParameterDialogWritesNothingOnABadLocation) {
  // Covers a fraction, plain text and an empty field. 300000 is a whole number but is refused too:
  // times 10000 it gives 3000000000, beyond a signed 32-bit integer.
  for (const char* bad : {"12.5", "abc", "", "300000"}) {
    SCOPED_TRACE(bad);
    Script.Clear();
    TBaseText text = SampleParameterText();
    std::string name = "Engineer";
    TFrmParameterDialog dialog;
    dialog.InitInfo(text, name, 1, "English", nullptr, 0);
    Show(dialog);
    Type(dialog.NameEdit, "Checker");
    Type(dialog.ValueEdit, "Grace");
    Choosers.Colors = {0x00FF00u};
    QTest::mouseClick(dialog.ColorPanel, Qt::LeftButton);
    dialog.NameVisibleCheckBox->click();
    // The bad value goes in Y, the last field to be edited, after name, value, colour and
    // visibility have changed, so a write made ahead of the check would show up in the comparison.
    Type(dialog.LocationYEdit, bad);
    dialog.OkButton->click();
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], "'" + std::string(bad) + "' is not a valid integer value");
    EXPECT_EQ(dialog.ModalResult(), mrNone);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(TextFields(text), TextFields(SampleParameterText()));
    EXPECT_EQ(name, "Engineer");
    // Mended, the whole edit goes in.
    Type(dialog.LocationYEdit, "7");
    // The same dialog is confirmed again without retyping the rest, which shows that the refused
    // OK also kept the pending edits. The typed 7 mils becomes 70000.
    dialog.OkButton->click();
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_EQ(name, "Checker");
    EXPECT_EQ(text.GetText(), "Grace");
    EXPECT_EQ(text.GetColor(), 0x00FF00u);
    EXPECT_EQ(text.GetVisible(), 0);
    EXPECT_EQ(text.GetLocation().Y, 70000);
  }
}

// The font is changed through its own chooser, whose answer must be queued before the button is
// clicked. Neither way out may let it, or the typed name, reach the caller's text.
TEST_F(DialogTest, ParameterDialogCancelAndEscWriteNothing) {
  for (const bool escape : {false, true}) {
    TBaseText text = SampleParameterText();
    std::string name = "Engineer";
    TFrmParameterDialog dialog;
    dialog.InitInfo(text, name, 1, "English", nullptr, 0);
    Show(dialog);
    EditEverything(dialog, "9");
    Choosers.Fonts = {TFontChoice{}};
    dialog.FontButton->click();
    if (escape)
      QTest::keyClick(dialog.ValueEdit, Qt::Key_Escape);
    else
      dialog.CancelButton->click();
    EXPECT_EQ(dialog.ModalResult(), mrCancel);
    EXPECT_EQ(TextFields(text), TextFields(SampleParameterText()));
    EXPECT_EQ(name, "Engineer");
  }
}

}  // namespace
}  // namespace schematic
