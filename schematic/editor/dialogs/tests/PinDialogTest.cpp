// The pin dialog: plain numbers of the display unit, the connect-to box, the
// symbols and the texts re-placed by the length.
#include "schematic/editor/dialogs/PinDialog.h"
#include "schematic/editor/dialogs/tests/DialogFixture.h"

#include <tuple>

namespace schematic {
namespace {

using testing::DialogTest;

// Builds a pin with known values in stored units, which the tests open in the dialog through
// InitInfo together with a unit factor, 10000 for mils. A test then edits the controls, closes the
// dialog by a button or a key and reads the pin back, as the pin changes on OK and stays as it was
// on Cancel, Esc or a refused OK. The fixture supplies what surrounds the dialog: Script records
// the messages asked, Choosers answers the colour dialog, and WriteCaptions lays down a caption
// table that must exist before InitInfo runs.
TPin MakePin() {
  TPin pin;
  pin.GetNameText().SetText("CLK");
  pin.GetDesignatorText().SetText("3");
  pin.GetDesignatorText().SetVisible(0);
  pin.SetElectricalType(2);
  pin.SetDescription("clock in");
  pin.SetInsideEdgeSymbol(1);
  pin.SetOutsideSymbol(3);
  pin.SetColor(0x00FF00);
  pin.SetPartNumber(2);
  pin.SetLocation({1000000, 2000000});
  pin.SetLength(3000000);
  return pin;
}

// Every field the dialog writes, for before-and-after comparison.
auto StateOf(const TPin& p) {
  // The end point and the places of the two texts are included, so a pin that was turned or
  // resized and then only partly restored still compares as different. The part number is not
  // among the values.
  return std::make_tuple(p.GetNameText().GetText(), p.GetDesignatorText().GetText(), p.GetNameText().GetVisible(),
                         p.GetDesignatorText().GetVisible(), p.GetElectricalType(), p.GetDescription(), p.GetHidden(),
                         p.GetConnectTo(), p.GetInsideSymbol(), p.GetInsideEdgeSymbol(), p.GetOutsideSymbol(),
                         p.GetOutsideEdgeSymbol(), p.GetLocation(), p.GetLength(), p.GetOrientation(), p.GetColor(),
                         p.GetEndPoint(), p.GetNameText().GetLocation(), p.GetDesignatorText().GetLocation());
}

// Adds nothing to DialogTest; it gives these tests a suite name of their own.
class PinDialogTest : public DialogTest {};

TEST_F(PinDialogTest, SetUpShowsPlainNumbersAndTheStoredValues) {
  TPin pin = MakePin();
  TFrmPinProertiesdialog dialog;
  // The factor divides what is stored: 1000000 / 10000 shows as 100, without a unit behind it.
  dialog.InitInfo(pin, 10000, "English");
  EXPECT_EQ(dialog.LocationXEdit->text(), "100");
  EXPECT_EQ(dialog.LocationYEdit->text(), "200");
  EXPECT_EQ(dialog.LengthEdit->text(), "300");
  EXPECT_EQ(dialog.DisplayNameEdit->text(), "CLK");
  EXPECT_TRUE(dialog.DisplayNameCheckBox->isChecked());
  EXPECT_FALSE(dialog.DesignatorCheckBox->isChecked());
  // Stored types and symbols are positions in their lists: 2 is the item spelled "OutPut", inside
  // edge 1 is "Clock" and outside 3 is "Active low Output".
  EXPECT_EQ(dialog.ElectricalTypeComboBox->currentText(), "OutPut");
  EXPECT_EQ(dialog.InsideEdgeComboBox->currentText(), "Clock");
  EXPECT_EQ(dialog.OutsideComboBox->currentText(), "Active low Output");
  EXPECT_EQ(dialog.OrientationComboBox->currentText(), "0");
  // The list holds just the pin's own part number, 2, not a row for each part.
  EXPECT_EQ(dialog.PartNumberListBox->count(), 1);
  EXPECT_EQ(dialog.PartNumberListBox->item(0)->text(), "2");
  EXPECT_EQ(dialog.ColorPanel->Color(), 0x00FF00u);
  // The pin is not hidden, and the net can be edited only for a hidden one.
  EXPECT_FALSE(dialog.ConnectToEdit->isEnabled());
  EXPECT_EQ(dialog.PageControl1->tabText(0), "Logical");
  // Lines of the hint are separated by a carriage return, which the comparison includes.
  EXPECT_TRUE(dialog.OrientationLabel->toolTip().startsWith("This field specifies the rotation of the pin\r"));

  // Cancel and Esc after edits: nothing written.
  for (const bool esc : {false, true}) {
    TPin untouched = MakePin();
    const auto before = StateOf(untouched);
    TFrmPinProertiesdialog edit;
    edit.InitInfo(untouched, 10000, "English");
    Show(edit);
    // The edits reach a number box, a check box and a list, so a control that wrote straight into
    // the pin would show in the comparison.
    Type(edit.LengthEdit, "50");
    edit.HideCheckBox->click();
    edit.OrientationComboBox->setCurrentIndex(2);
    if (esc) {
      QTest::keyClick(edit.LengthEdit, Qt::Key_Escape);
    } else {
      edit.CanelButton->click();
    }
    EXPECT_EQ(edit.ModalResult(), mrCancel);
    EXPECT_EQ(StateOf(untouched), before);
  }
}

TEST_F(PinDialogTest, TypedCoordinatesAndLengthAreNumbersOfTheDisplayUnit) {
  struct Case {
    const char* X;
    const char* Y;
    const char* Length;
    TPoint Location;
    std::int32_t StoredLength;
    bool Taken = true;  // false: OK refuses a box that holds no number
  };
  // The numbers are multiplied by 10000: 12.5 becomes 125000 and -3 becomes -30000. An empty
  // coordinate keeps the whole location, so X 50 beside an empty Y still leaves (1000000,
  // 2000000), yet OK is taken. An empty length keeps 3000000, while a typed 0 is stored as 0. One
  // box without a number refuses the whole OK, so the valid 50 beside "abc" is not written either.
  const Case cases[] = {
      {"100", "200", "150", {1000000, 2000000}, 1500000},
      {"12.5", "-3", "300", {125000, -30000}, 3000000},
      {"abc", "50", "300", {1000000, 2000000}, 3000000, false},
      {"50", "", "300", {1000000, 2000000}, 3000000},
      {"100", "200", "", {1000000, 2000000}, 3000000},
      {"100", "200", "x1", {1000000, 2000000}, 3000000, false},
      {"100", "200", "0", {1000000, 2000000}, 0},
  };
  for (const Case& c : cases) {
    TPin pin = MakePin();
    TFrmPinProertiesdialog dialog;
    dialog.InitInfo(pin, 10000, "English");
    Show(dialog);
    Type(dialog.LocationXEdit, c.X);
    Type(dialog.LocationYEdit, c.Y);
    Type(dialog.LengthEdit, c.Length);
    // Enter in an edit stands for OK, so the rows also cover the keyboard path.
    Enter(dialog.LengthEdit);
    // Compares two truths: a refused OK leaves ModalResult at something other than mrOk, which is
    // what a row with Taken false wants.
    EXPECT_EQ(dialog.ModalResult() == mrOk, c.Taken) << c.X << "," << c.Y << " " << c.Length;
    EXPECT_EQ(pin.GetLocation(), c.Location) << c.X << "," << c.Y;
    EXPECT_EQ(pin.GetLength(), c.StoredLength) << c.Length;
  }
  // In mm the number is scaled likewise.
  TPin mm = MakePin();
  TFrmPinProertiesdialog dialog;
  // One mm is 39.37 mils, hence 39.37 x 10000 = 393700 stored units.
  dialog.InitInfo(mm, 393700, "English");
  // The box shows up to 15 significant digits, here about 7.62, so the expected text is built with
  // the same format.
  EXPECT_EQ(dialog.LengthEdit->text(), QString::number(3000000.0 / 393700, 'g', 15));
  Type(dialog.LengthEdit, "2.54");
  dialog.OKButton->click();
  // This is 2 less than the 1000000 of 100 mils, because the factor for mm is itself a rounded
  // number.
  EXPECT_EQ(mm.GetLength(), 999998);  // round(2.54 x 393700)
}

TEST_F(PinDialogTest, OkRefusesANegativeLengthACoordinateBeyondTheWorldOrNoNumber) {
  struct Case {
    const char* Field;
    const char* Typed;
    const char* Message;
  };
  // Coordinates may run from -50000 to 50000 mils, a length only from 0. The message starts with
  // the caption of the box and quotes the text as typed.
  const Case cases[] = {
      {"LengthEdit", "-250", "Length: \"-250\" is out of range (0Mils to 50000Mils)"},
      {"LocationXEdit", "60000", "Location  X: \"60000\" is out of range (-50000Mils to 50000Mils)"},
      {"LocationYEdit", "-60000", "Y: \"-60000\" is out of range (-50000Mils to 50000Mils)"},
      {"LengthEdit", "abc", "Length: \"abc\" is not a number"},
  };
  for (const Case& c : cases) {
    // Script lasts for the whole test, so without clearing it the count of one message would fail
    // from the second row on.
    Script.Clear();
    TPin pin = MakePin();
    TFrmPinProertiesdialog dialog;
    dialog.InitInfo(pin, 10000, "English");
    Show(dialog);
    // The box is found by its object name, so Field must spell that name exactly; findChild
    // returns null for an unknown one.
    Type(dialog.findChild<QLineEdit*>(c.Field), c.Typed);
    dialog.OKButton->click();
    // An assertion that stops the test, since the next line reads the first message.
    ASSERT_EQ(Script.Asked().size(), 1u) << c.Field;
    EXPECT_EQ(Script.Asked()[0].Text, c.Message);
    EXPECT_TRUE(dialog.isVisible());
    // A new MakePin() gives the untouched values to compare with.
    EXPECT_EQ(pin.GetLength(), MakePin().GetLength());
    EXPECT_EQ(pin.GetLocation(), MakePin().GetLocation());
  }
}

TEST_F(PinDialogTest, ConnectToBoxSetsAndClearsTheHiddenNet) {
  // A hidden pin: the edit shows the net; clearing the box clears the net.
  {
    TPin pin = MakePin();
    pin.SetHidden(1);
    pin.SetConnectTo("GND");
    TFrmPinProertiesdialog dialog;
    dialog.InitInfo(pin, 10000, "English");
    EXPECT_TRUE(dialog.ConnectToEdit->isEnabled());
    EXPECT_EQ(dialog.ConnectToEdit->text(), "GND");
    Show(dialog);
    // Unticking disables the edit at once, but the pin keeps its net until OK.
    dialog.HideCheckBox->click();
    EXPECT_FALSE(dialog.ConnectToEdit->isEnabled());
    dialog.OKButton->click();
    EXPECT_EQ(pin.GetHidden(), 0);
    EXPECT_EQ(pin.GetConnectTo(), "");
  }
  // A shown pin: checking the box with an empty edit hides it with an empty net;
  // with a name it takes the name.
  for (const char* net : {"", "VCC"}) {
    TPin pin = MakePin();
    // The old net makes the empty row count: OK has to replace "stale" even when nothing was
    // typed.
    pin.SetConnectTo("stale");
    TFrmPinProertiesdialog dialog;
    dialog.InitInfo(pin, 10000, "English");
    EXPECT_EQ(dialog.ConnectToEdit->text(), "") << "a shown pin's net is not shown";
    Show(dialog);
    dialog.HideCheckBox->click();
    EXPECT_TRUE(dialog.ConnectToEdit->isEnabled());
    Type(dialog.ConnectToEdit, net);
    dialog.OKButton->click();
    EXPECT_EQ(pin.GetHidden(), 1);
    EXPECT_EQ(pin.GetConnectTo(), net);
  }
}

TEST_F(PinDialogTest, OrientationChangedAloneTurnsThePinAndRePlacesItsTexts) {
  TPin pin = MakePin();
  TPin expected = MakePin();
  expected.SetOrientation(90);
  // The length is set to its own value for the effect it has on the texts: they are placed anew,
  // now for 90 degrees. This gives the places the dialog must arrive at.
  expected.SetLength(expected.GetLength());
  // If turning did not move the name, the comparisons of text places below would prove nothing.
  ASSERT_NE(expected.GetNameText().GetLocation(), pin.GetNameText().GetLocation());
  TFrmPinProertiesdialog dialog;
  dialog.InitInfo(pin, 10000, "English");
  // Item 1 is 90 degrees. The length box stays untouched, so the texts must follow the orientation
  // alone.
  dialog.OrientationComboBox->setCurrentIndex(1);
  dialog.OKButton->click();
  EXPECT_EQ(pin.GetOrientation(), 90);
  // The pin now points along Y: 2000000 + 3000000 = 5000000, with X unchanged.
  EXPECT_EQ(pin.GetEndPoint(), (TPoint{1000000, 5000000}));
  EXPECT_EQ(pin.GetNameText().GetLocation(), expected.GetNameText().GetLocation());
  EXPECT_EQ(pin.GetDesignatorText().GetLocation(), expected.GetDesignatorText().GetLocation());
  EXPECT_EQ(pin.GetNameText().GetOrientation(), 90);
}

TEST_F(PinDialogTest, OkWritesTextsTypesSymbolsAndTheChosenColour) {
  TPin pin = MakePin();
  // Answers are used in order: the first click is cancelled, the second picks a colour, and the
  // third finds no answer left, which counts as cancelled.
  Choosers.Colors = {std::nullopt, 0xABCDEF};
  TFrmPinProertiesdialog dialog;
  dialog.InitInfo(pin, 10000, "English");
  Show(dialog);
  QTest::mouseClick(dialog.ColorPanel, Qt::LeftButton);  // cancelled: the panel keeps the pin's colour
  EXPECT_EQ(dialog.ColorPanel->Color(), 0x00FF00u);
  QTest::mouseClick(dialog.ColorPanel, Qt::LeftButton);
  QTest::mouseClick(dialog.ColorPanel, Qt::LeftButton);  // cancelled again
  EXPECT_EQ(Choosers.ColorPresets, (std::vector<platform::TColor>{0, 0, 0xABCDEF}))
      << "not preset from the pin: black at first, then the last colour chosen";
  // Emptying a text box clears the text, unlike an empty number box, which keeps the old value.
  Type(dialog.DisplayNameEdit, "");
  Type(dialog.DescriptionEdit, "");
  dialog.DesignatorCheckBox->setChecked(true);
  // The chosen positions are what is stored: 7, 11 and 6 come back unchanged below.
  dialog.ElectricalTypeComboBox->setCurrentIndex(7);
  dialog.InsideComboBox->setCurrentIndex(11);
  dialog.OutsideEdgeComboBox->setCurrentIndex(6);
  dialog.OKButton->click();
  EXPECT_EQ(pin.GetNameText().GetText(), "") << "an empty name clears it";
  EXPECT_EQ(pin.GetDescription(), "");
  EXPECT_EQ(pin.GetDesignatorText().GetVisible(), 1);
  EXPECT_EQ(pin.GetElectricalType(), 7);
  EXPECT_EQ(pin.GetInsideSymbol(), 11);
  EXPECT_EQ(pin.GetOutsideEdgeSymbol(), 6);
  // The list for this symbol was not touched, so the sample's 3 stays.
  EXPECT_EQ(pin.GetOutsideSymbol(), 3);
  EXPECT_EQ(pin.GetColor(), 0xABCDEFu);
}

}  // namespace
}  // namespace schematic

namespace schematic {
namespace {

TEST_F(PinDialogTest, CaptionTableReachesThePagesAndColumnsAndAMissingOneIsNamedOnce) {
  // Each line holds an id, a tab and the caption. The table names the title, the first page and
  // one column; the second page and the Y label are not in it and keep the form's own captions.
  WriteCaptions("German", "1830\tPin\n1831\tLogik\n1853\tArt\n");
  TPin pin;
  TFrmPinProertiesdialog dialog;
  dialog.InitInfo(pin, 10000, "German");
  EXPECT_EQ(dialog.windowTitle(), "Pin");
  EXPECT_EQ(dialog.PageControl1->tabText(0), "Logik");
  EXPECT_EQ(dialog.PageControl1->tabText(1), "Parameters");
  EXPECT_EQ(dialog.ParameterListView->headerItem()->text(3), "Art");
  EXPECT_EQ(dialog.LocationYLabel->text(), "Y");
  TFrmPinProertiesdialog missing;
  missing.InitInfo(pin, 10000, "Klingon");
  // One message for both dialogs together: the German table was found silently, and the missing
  // one is reported once, not once for each caption.
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], (Folder / "System" / "languages" / "Orvellianth_Klingon.cap").string() + " Not Find");
  // Without a table the dialog still opens, with the captions of the form.
  EXPECT_EQ(missing.windowTitle(), "Pin Properties");
}

}  // namespace
}  // namespace schematic
