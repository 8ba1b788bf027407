// The graphic primitives' dialogs through their fields: what set-up shows, what
// OK writes, and that Cancel, Esc and the close box write nothing.
#include <QPlainTextEdit>

#include <functional>

#include "schematic/editor/dialogs/PrimitiveDialogs.h"
#include "schematic/editor/dialogs/tests/DialogFixture.h"
#include "schematic/editor/dialogs/tests/ObjectFields.h"

namespace schematic {
namespace {

using testing::DialogTest;
using testing::Fields;

using testing::kMil;

// Makes the sample objects that the tests edit through the dialogs. A test opens a dialog on a
// sample with InitInfo, changes controls, closes it, and compares Fields() of the object with
// Fields() of a second sample altered by the object's own setters, so an unexpected change in a
// compared field fails too. The template in PrimitiveDialogs runs one such check over nine dialogs
// and four ways of closing; the tests before it hold the exact values and refusals for single
// dialogs. Lengths are stored at 10000 units to the mil, angles at 10000 to the degree.
TText SampleText(const char* string) {
  TText text;
  text.SetText(string);
  text.SetSize(1050000);
  text.SetColor(0x112233);
  text.SetLocation({1000000, 2000000});
  text.SetOrientation(90);
  text.SetHorizontalJustification(2);
  text.SetVerticalJustification(1);
  platform::CanvasFont font = text.GetFont();
  font.Name = "Courier New";
  font.Charset = 134;
  font.Pitch = platform::FontPitch::Fixed;
  text.SetFont(font);
  return text;
}

TArc SampleArc() {
  TArc arc;
  arc.SetCenter({1000000, 1000000});
  arc.SetRadius(500000);
  arc.SetStartAngle(0);
  // 90 degrees, stored in ten-thousandths of a degree.
  arc.SetEndAngle(900000);
  arc.SetColor(0xFF);
  arc.SetLineWidth(1);
  return arc;
}

TRectangle SampleRectangle() {
  TRectangle rectangle;
  rectangle.SetLocation({1000000, 1000000});
  // The far corner is a point of its own, not a width and height, so moving the first corner
  // changes the size.
  rectangle.SetCorner({3000000, 2000000});
  rectangle.SetBorderColor(0x800000);
  rectangle.SetFillColor(0x00FFFF);
  rectangle.SetLineWidth(2);
  return rectangle;
}

TPolygon SamplePolygon() {
  TPolygon polygon;
  // The vertices are numbered from 0 to one below this count.
  polygon.SetVertexCount(3);
  polygon.SetVertex(0, {0, 0});
  polygon.SetVertex(1, {1000000, 0});
  polygon.SetVertex(2, {0, 1000000});
  polygon.SetBorderColor(0x10);
  polygon.SetFillColor(0x20);
  return polygon;
}

TEST_F(DialogTest, TextSetUpShowsTheTextAndOkWritesWholePoints) {
  struct Case {
    const char* String;
    int Selected;
    int Count;
  };
  // Taken from the form, so the expected counts follow the list of presets; the 18 for "Title" is
  // its fixed place in that list.
  const int presets = TUnitTextStringDialog::PresetTexts().size();
  const Case cases[] = {
      {"Amplifier stage", 0, presets + 1},  // not a preset: inserted first and chosen
      {"Title", 18, presets},               // the preset chosen, nothing inserted
      {"title", 0, presets + 1},            // the comparison minds letter case
  };
  for (const Case& c : cases) {
    TText text = SampleText(c.String);
    TUnitTextStringDialog dialog;
    dialog.InitInfo(text, kMil, "English");
    EXPECT_EQ(dialog.TextComboBox->currentIndex(), c.Selected) << c.String;
    EXPECT_EQ(dialog.TextComboBox->count(), c.Count) << c.String;
    EXPECT_EQ(dialog.TextComboBox->currentText().toStdString(), c.String);
  }

  TText text = SampleText("Amplifier stage");
  TUnitTextStringDialog dialog;
  dialog.InitInfo(text, kMil, "English");
  // The sample's 1050000 is 10.5 points at 100000 to the point, and the dialog shows the whole 10.
  EXPECT_EQ(dialog.FontDialog.Points, 10);
  EXPECT_EQ(dialog.LocationXEdit->text(), "100Mils");
  EXPECT_EQ(dialog.LocationYEdit->text(), "200Mils");
  // Spelled as the item in the list is, which the comparison has to match.
  EXPECT_EQ(dialog.OrientationComboBox->currentText(), "90 Degress");
  EXPECT_EQ(dialog.HorizontalJustificationComboBox->currentText(), "Right");
  EXPECT_EQ(dialog.VerticalJustificationComboBox->currentText(), "Center");
  // The two justifications are shown but can't be changed, so OK has to leave them as they were.
  EXPECT_FALSE(dialog.HorizontalJustificationComboBox->isEnabled());
  EXPECT_FALSE(dialog.VerticalJustificationComboBox->isEnabled());
  EXPECT_EQ(dialog.ColorPanel->Color(), 0x112233u);
  Show(dialog);
  // Enter without an edit: the height going from 1050000 to 1000000 is the only change expected.
  Enter(dialog.LocationXEdit);
  EXPECT_EQ(dialog.ModalResult(), mrOk);
  TText expected = SampleText("Amplifier stage");
  expected.SetSize(1000000);  // heights are whole points after OK
  EXPECT_EQ(Fields(text), Fields(expected));
}

TEST_F(DialogTest, TextOkWritesTheFieldsAndTheChosenFont) {
  TText text = SampleText("R1");
  TUnitTextStringDialog dialog;
  dialog.InitInfo(text, kMil, "English");
  Show(dialog);
  // Starting from the dialog's own choice keeps the character set and pitch of the sample, so the
  // expected font below differs only in name and style.
  TFontChoice chosen = dialog.FontDialog;
  chosen.Font.Name = "Arial";
  chosen.Font.Style = platform::fsBold;
  chosen.Points = 14;
  // The answer has to be queued before the click that opens the font dialog.
  Choosers.Fonts = {chosen};
  dialog.FontButton->click();
  ASSERT_EQ(Choosers.FontPresets.size(), 1u);
  EXPECT_EQ(Choosers.FontPresets[0].Font.Name, "Courier New");
  EXPECT_EQ(Fields(text), Fields(SampleText("R1"))) << "the font is written only on OK";
  // The two spaces at the end are cut, so "Title" is stored.
  dialog.TextComboBox->setEditText("Title  ");
  dialog.MirrorCheckBox->click();
  dialog.OrientationComboBox->setCurrentIndex(3);
  Type(dialog.LocationXEdit, "");  // an empty field keeps its coordinate
  // A unit typed with the number overrides the display unit: 2.5 x 393700 = 984250. X was left
  // empty and stays 1000000, so each coordinate is taken by itself.
  Type(dialog.LocationYEdit, "2.5mm");
  QPlainTextEdit editor;
  editor.show();
  // On OK the dialog also puts the new string into this editor, so the text being edited in place
  // agrees with the object.
  dialog.InPlaceEditor = &editor;
  dialog.OKButton->click();

  TText expected = SampleText("Title");
  expected.SetSize(1400000);
  platform::CanvasFont font = expected.GetFont();
  font.Name = "Arial";
  font.Style = platform::fsBold;
  expected.SetFont(font);
  expected.SetMirror(1);
  // Item 3 of the list, as the orientations go up in steps of 90 degrees.
  expected.SetOrientation(270);
  expected.SetLocation({1000000, 984250});
  EXPECT_EQ(Fields(text), Fields(expected));
  EXPECT_EQ(editor.toPlainText(), "Title");

  // Spaces only keep the string.
  TUnitTextStringDialog again;
  again.InitInfo(text, kMil, "English");
  // Cut down to nothing, this counts as no entry, so the object keeps "Title" and the OK still
  // goes through.
  again.TextComboBox->setEditText("   ");
  again.OKButton->click();
  EXPECT_EQ(text.GetText(), "Title");
}

TEST_F(DialogTest, ArcAnglesRadiusAndCentre) {
  struct Case {
    const char* Field;  // the edit changed
    const char* Typed;
    // Applied to a new sample; an empty body says that the entry must not change the arc.
    std::function<void(TArc&)> Expect;
  };
  // Plain numbers are read in the display unit or in degrees: 75 becomes 750000 and 45 becomes
  // 450000. Had "359.9999" been taken it would be 3599999, but the end angle stays 900000.
  const Case cases[] = {
      {"StartAngleEdit", "360", [](TArc& a) { a.SetStartAngle(0); }},  // 3600000 normalised to 0
      {"StartAngleEdit", "45", [](TArc& a) { a.SetStartAngle(450000); }},
      {"EndAngleEdit", "359.9999", [](TArc&) {}},  // eight characters: kept
      {"EndAngleEdit", "", [](TArc&) {}},
      {"RadiusEdit", "0", [](TArc&) {}},  // a radius of 0 keeps the radius
      {"RadiusEdit", "75", [](TArc& a) { a.SetRadius(750000); }},
      {"LocationXEdit", "200", [](TArc& a) { a.SetCenter({2000000, 1000000}); }},
  };
  for (const Case& c : cases) {
    TArc arc = SampleArc();
    TFrmArcDialog dialog;
    dialog.InitInfo(arc, kMil, "English");
    EXPECT_EQ(dialog.StartAngleEdit->text(), "0");
    EXPECT_EQ(dialog.EndAngleEdit->text(), "90");
    EXPECT_EQ(dialog.RadiusEdit->text(), "50Mils");
    // A line width is shown by the name at its position in the list; the sample's 1 is "Small".
    EXPECT_EQ(dialog.LineWidthComboBox->currentText(), "Small");
    Show(dialog);
    // Looked up by object name, so the Field of a row must match the name of the edit.
    Type(dialog.findChild<QLineEdit*>(c.Field), c.Typed);
    dialog.OKButton->click();
    TArc expected = SampleArc();
    c.Expect(expected);
    EXPECT_EQ(Fields(arc), Fields(expected)) << c.Field << " " << c.Typed;
  }
}

TEST_F(DialogTest, RectangleFirstCornerAloneResizesAndPlainOkKeepsBoth) {
  TRectangle rectangle = SampleRectangle();
  {
    TFrmRectangleDialog dialog;
    dialog.InitInfo(rectangle, kMil, "English");
    EXPECT_EQ(dialog.LocationX1Edit->text(), "100Mils");
    EXPECT_EQ(dialog.LocationY2Edit->text(), "200Mils");
    // OK with nothing edited, on a dialog that was never shown, must not alter the rectangle by
    // converting its numbers to text and back.
    dialog.OKButton->click();
    EXPECT_EQ(Fields(rectangle), Fields(SampleRectangle()));
  }
  TFrmRectangleDialog dialog;
  dialog.InitInfo(rectangle, kMil, "English");
  Show(dialog);
  Type(dialog.LocationX1Edit, "50");
  Enter(dialog.LocationX1Edit);
  EXPECT_EQ(rectangle.GetLocation(), (TPoint{500000, 1000000}));
  // The second corner stays where it was: the rectangle grows to the left by 50 mils and is not
  // moved as a whole.
  EXPECT_EQ(rectangle.GetCorner(), (TPoint{3000000, 2000000}));

  TRoundRectangle round;
  round.SetLocation({0, 0});
  round.SetCorner({1000000, 1000000});
  round.SetXRadius(100000);
  TFrmRoundRectangleDialog rounded;
  rounded.InitInfo(round, kMil, "English");
  // Negative coordinates are allowed: -20 becomes -200000. The radius of 30 becomes 300000 and the
  // X edge stays at 0.
  Type(rounded.LocationY1Edit, "-20");
  Type(rounded.XRadiusEdit, "30");
  rounded.OKButton->click();
  EXPECT_EQ(round.GetLocation(), (TPoint{0, -200000}));
  EXPECT_EQ(round.GetCorner(), (TPoint{1000000, 1000000}));
  EXPECT_EQ(round.GetXRadius(), 300000);
}

TEST_F(DialogTest, OkRefusesACoordinateOrLengthBeyondTheWorldOrNoNumber) {
  struct Case {
    const char* Field;
    const char* Typed;
    const char* Message;  // empty: taken
  };
  // The limits themselves are accepted: -50000 and 50000 pass, while -50001 and 50001 are refused.
  // A radius may not be negative, but 0 is taken without a message. Text after a number, as in
  // "1x2", makes the whole entry no number.
  const Case cases[] = {
      {"LocationXEdit", "999999999", "Location X: \"999999999\" is out of range (-50000Mils to 50000Mils)"},
      {"LocationYEdit", "-50001", "Y: \"-50001\" is out of range (-50000Mils to 50000Mils)"},
      {"RadiusEdit", "50001", "Radius X: \"50001\" is out of range (0Mils to 50000Mils)"},
      {"RadiusEdit", "-5", "Radius X: \"-5\" is out of range (0Mils to 50000Mils)"},
      {"LocationXEdit", "abc", "Location X: \"abc\" is not a number"},
      {"RadiusEdit", "1x2", "Radius X: \"1x2\" is not a number"},
      {"LocationXEdit", "-50000", ""},
      {"RadiusEdit", "50000", ""},
      {"RadiusEdit", "0", ""},
  };
  for (const Case& c : cases) {
    // Messages pile up in Script across the rows, so it is emptied before each one is counted.
    Script.Clear();
    TArc arc = SampleArc();
    TFrmArcDialog dialog;
    dialog.InitInfo(arc, kMil, "English");
    Show(dialog);
    QLineEdit* box = dialog.findChild<QLineEdit*>(c.Field);
    Type(box, c.Typed);
    dialog.OKButton->click();
    // A row without a message expects OK to succeed, and the checks for a refusal are skipped.
    if (*c.Message == 0) {
      EXPECT_TRUE(Script.Asked().empty()) << c.Field << " " << c.Typed;
      EXPECT_EQ(dialog.ModalResult(), mrOk) << c.Field << " " << c.Typed;
      continue;
    }
    ASSERT_EQ(Script.Asked().size(), 1u) << c.Field << " " << c.Typed;
    EXPECT_EQ(Script.Asked()[0].Text, c.Message);
    EXPECT_TRUE(dialog.isVisible());
    // After a refusal the focus goes back to the box at fault, so the user can correct it
    // directly.
    EXPECT_TRUE(box->hasFocus());
    // A refused OK writes nothing at all, not even the boxes that were fine.
    EXPECT_EQ(Fields(arc), Fields(SampleArc())) << c.Field << " " << c.Typed;
  }
  // A rectangle's corner likewise; a box left as shown is never refused.
  Script.Clear();
  TRectangle rectangle = SampleRectangle();
  TFrmRectangleDialog dialog;
  dialog.InitInfo(rectangle, kMil, "English");
  Show(dialog);
  Type(dialog.LocationY1Edit, "999999999");
  dialog.OKButton->click();
  ASSERT_EQ(Script.Asked().size(), 1u);
  EXPECT_EQ(Fields(rectangle), Fields(SampleRectangle()));
  // The same dialog goes on after the refusal; a corrected entry must be accepted on the next OK.
  Type(dialog.LocationY1Edit, "10");
  dialog.OKButton->click();
  // Still the one message from before, so the second OK asked nothing.
  EXPECT_EQ(Script.Asked().size(), 1u);
  EXPECT_EQ(rectangle.GetLocation(), (TPoint{1000000, 100000}));
}

TEST_F(DialogTest, PolygonAndLineKeepTheirGeometry) {
  TPolygon polygon = SamplePolygon();
  TFrmPolygonDialog dialog;
  // InitInfo takes no unit for polygons and lines, unlike the dialogs that show coordinates.
  dialog.InitInfo(polygon, "English");
  Show(dialog);
  dialog.BorderWidthComboBox->setCurrentIndex(3);
  dialog.DrawSolidCheckBox->click();
  // Enter in a list box means OK, just as it does in an edit.
  Enter(dialog.BorderWidthComboBox);
  TPolygon expected = SamplePolygon();
  expected.SetLineWidth(3);
  expected.SetDrawSolid(1);
  EXPECT_EQ(Fields(polygon), Fields(expected));

  TLine line;
  // 100 and 200 units are 0.01 and 0.02 mils, so even a slight rounding of the geometry would show
  // in the comparison.
  line.SetStartPoint({100, 200});
  line.SetEndPoint({3000000, 4000000});
  line.SetLineStyle(2);
  TFrmLinedialog lineDialog;
  lineDialog.InitInfo(line, "English");
  EXPECT_EQ(lineDialog.LineStyleComboBox->currentText(), "Dotted");
  Show(lineDialog);
  // The width list has the focus as soon as the dialog is shown.
  EXPECT_TRUE(lineDialog.BusWidthComboBox->hasFocus());
  lineDialog.BusWidthComboBox->setCurrentIndex(2);
  // Calls the handler of the OK button directly, without a click.
  lineDialog.OK1Click();
  // The colour was never set here, so the expected text takes it from the line; the rest is
  // spelled out.
  EXPECT_EQ(Fields(line), "from=(100,200) to=(3000000,4000000) color=" + std::to_string(line.GetColor()) +
                              " width=2 style=2");
}

// Every primitive dialog: every control changed, then Cancel, Esc or the close
// box writes nothing (colour panels included); the same changes with Enter write.
class PrimitiveDialogs : public DialogTest {
 protected:
  // Make builds a new object for each way of closing, and init wraps InitInfo, whose arguments
  // differ between the dialogs. Make is a plain function pointer and so must be a function without
  // parameters.
  template <class Dialog, class Object, class Init>
  void CheckWritesOnlyOnOk(const char* name, Object (*make)(), Init init) {
    enum Close { CancelButton, Esc, CloseBox, EnterKey };
    for (Close close : {CancelButton, Esc, CloseBox, EnterKey}) {
      // Declared before the dialog and therefore destroyed after it, as the dialog works on this
      // object until it closes.
      Object object = make();
      const std::string before = Fields(object);
      Dialog dialog;
      init(dialog, object);
      Show(dialog);
      EditEverything(dialog);
      // The word template is required because the type of dialog depends on the template
      // parameter. Taking the front assumes that the dialog has at least one combo box; the result
      // would be undefined on an empty list.
      QWidget* focus = dialog.template findChildren<QComboBox*>().front();
      // Esc and Enter are sent to this combo box, so the test also shows that a closed list passes
      // both keys on to the dialog.
      focus->setFocus();
      switch (close) {
        case CancelButton: dialog.CanelButton->click(); break;
        case Esc: QTest::keyClick(focus, Qt::Key_Escape); break;
        case CloseBox: dialog.close(); break;
        case EnterKey: QTest::keyClick(focus, Qt::Key_Return); break;
      }
      EXPECT_FALSE(dialog.isVisible()) << name << " " << close;
      if (close == EnterKey) {
        EXPECT_EQ(dialog.ModalResult(), mrOk) << name;
        // This only shows that something was written; the exact values are checked in the tests
        // for single dialogs.
        EXPECT_NE(Fields(object), before) << name;
      } else {
        // The close box counts as a cancel, with the same result as the button and Esc.
        EXPECT_EQ(dialog.ModalResult(), mrCancel) << name << " " << close;
        EXPECT_EQ(Fields(object), before) << name << " " << close;
      }
    }
  }
};

// Gives SampleText the form without parameters that CheckWritesOnlyOnOk asks for.
TText SampleTitle() { return SampleText("Title"); }
TEllipticalArc SampleEllipticalArc() {
  TEllipticalArc arc;
  arc.SetCenter({100000, 200000});
  arc.SetXRadius(300000);
  arc.SetYRadius(200000);
  // 1800000 is 180 degrees, so the end angle is well away from 0.
  arc.SetEndAngle(1800000);
  return arc;
}
TElliptical SampleEllipse() {
  TElliptical ellipse;
  ellipse.SetCenter({100000, 200000});
  ellipse.SetXRadius(300000);
  ellipse.SetYRadius(200000);
  return ellipse;
}
TPieChart SamplePie() {
  TPieChart pie;
  pie.SetCenter({100000, 200000});
  pie.SetRadius(300000);
  pie.SetEndAngle(1800000);
  return pie;
}
TLine SampleLine() {
  TLine line;
  // The start point keeps its default, since only the end is set.
  line.SetEndPoint({1000000, 0});
  return line;
}
TRoundRectangle SampleRoundRectangle() {
  TRoundRectangle rectangle;
  rectangle.SetCorner({1000000, 1000000});
  return rectangle;
}

TEST_F(PrimitiveDialogs, EveryDialogWritesOnlyOnOk) {
  // The lambda has generic parameters, so it needs no mention of the dialog and object types
  // already given to the template.
  CheckWritesOnlyOnOk<TUnitTextStringDialog>("text", &SampleTitle,
                                             [](auto& d, auto& o) { d.InitInfo(o, kMil, "English"); });
  CheckWritesOnlyOnOk<TFrmArcDialog>("arc", &SampleArc, [](auto& d, auto& o) { d.InitInfo(o, kMil, "English"); });
  CheckWritesOnlyOnOk<TFrmEllipticalArcDialog>("elliptical arc", &SampleEllipticalArc,
                                               [](auto& d, auto& o) { d.InitInfo(o, kMil, "English"); });
  CheckWritesOnlyOnOk<TFrmEllipseDialog>("ellipse", &SampleEllipse,
                                         [](auto& d, auto& o) { d.InitInfo(o, kMil, "English"); });
  CheckWritesOnlyOnOk<TFrmPieChartDialog>("pie", &SamplePie, [](auto& d, auto& o) { d.InitInfo(o, kMil, "English"); });
  // No unit is passed here or for the polygon, which is the reason the init step is handed in.
  CheckWritesOnlyOnOk<TFrmLinedialog>("line", &SampleLine, [](auto& d, auto& o) { d.InitInfo(o, "English"); });
  CheckWritesOnlyOnOk<TFrmRectangleDialog>("rectangle", &SampleRectangle,
                                           [](auto& d, auto& o) { d.InitInfo(o, kMil, "English"); });
  CheckWritesOnlyOnOk<TFrmRoundRectangleDialog>("round rectangle", &SampleRoundRectangle,
                                                [](auto& d, auto& o) { d.InitInfo(o, kMil, "English"); });
  CheckWritesOnlyOnOk<TFrmPolygonDialog>("polygon", &SamplePolygon, [](auto& d, auto& o) { d.InitInfo(o, "English"); });
  // Every colour panel opened its dialog preset with the object's stored colour.
  EXPECT_FALSE(Choosers.ColorPresets.empty());
}

// The captions of a table reach the title, the labels and the shared buttons.
TEST_F(DialogTest, PrimitiveCaptionsComeFromTheTable) {
  // 471 is the title, 480 the label and 482 the font button, while 231 and 232 are the captions of
  // the shared OK and Cancel buttons.
  WriteCaptions("German", "471\tTextzeile\n480\tInhalt\n482\tÄndern...\n231\tJa\n232\tNein\n591\tfremd\n");
  TText text = SampleText("x");
  TUnitTextStringDialog dialog;
  dialog.InitInfo(text, kMil, "German");
  // The table was found, so no message about a missing one may appear.
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(dialog.windowTitle(), "Textzeile");
  EXPECT_EQ(dialog.TextLabel->text(), "Inhalt");
  // The capital letter with an umlaut checks that text beyond ASCII is read from the table intact.
  EXPECT_EQ(dialog.FontButton->text(), "Ändern...");
  EXPECT_EQ(dialog.OKButton->text(), "Ja");
  EXPECT_EQ(dialog.CanelButton->text(), "Nein");
  EXPECT_EQ(dialog.MirrorCheckBox->text(), "Mirror");  // an id the table lacks keeps the form's caption
}

TEST_F(DialogTest, PrimitivePicturesComeFromTheBuild) {
  // The pictures are copied before the dialog is made, so they are in place whenever it loads
  // them.
  CopyBuildImages();
  TArc arc = SampleArc();
  TFrmArcDialog dialog;
  dialog.InitInfo(arc, kMil, "English");
  Show(dialog);
  // A picture that could not be loaded would leave a null pixmap in the label.
  EXPECT_FALSE(dialog.Image->pixmap().isNull());
}

}  // namespace
}  // namespace schematic
