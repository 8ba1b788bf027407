// The dimension dialogs: the field tables shown and written back, rotations and
// angular steps, the mechanical layer list, lists without an entry for the
// stored code, the value text's font, Cancel, the keys and a look at one form.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DimensionDialogs.h"
#include "board/editor/dialogs/SmallDialogs.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/model/dimensions/Angular.h"
#include "board/model/dimensions/Baseline.h"
#include "board/model/dimensions/Center.h"
#include "board/model/dimensions/Datum.h"
#include "board/model/dimensions/Leader.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/dimensions/Dimension.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/display/LayerStack.h"

namespace board {
namespace {

// Fixture for the dimension dialog tests. It adds a layer stack to the base fixture, with codes
// 49, 50 and 52 enabled and 51 disabled, so a layer list built from it has three entries and index
// 2 is layer 52. Tests that pick a layer by index or count the entries rely on this set.
class DimensionDialogsTest : public DialogTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it creates the Qt application, the program folder with
    // its caption table and the scripted message box, which the dialogs need before they are
    // built.
    DialogTest::SetUp();
    for (std::int32_t code : {49, 50, 52}) Layers.GetLayer(code)->SetEnabled(1);
    // Switched off explicitly so that the count of three entries proves the list leaves disabled
    // layers out.
    Layers.GetLayer(51)->SetEnabled(0);
    Layers.GetLayer(52)->SetVisible(0);  // hidden but enabled: still offered
  }
  // Names are read from the stack instead of being spelled out, so the tests do not depend on the
  // default layer names.
  std::string LayerName(std::int32_t code) const { return Layers.GetLayer(code)->GetName(); }
  // Handed by pointer to InitDialog. Googletest builds a new fixture for each test, so changes to
  // the layers do not carry over from one test to the next.
  TLayerStack Layers;
};

// Runs one linear dimension through the dialog: first what the boxes show, then what OK writes
// back, then how a typed rotation is read.
TEST_F(DimensionDialogsTest, LinearFieldsAndRotation) {
  TLinear linear;
  linear.SetLayer(50);
  linear.SetArrowSize(200000);
  linear.SetPickGap(30000);
  linear.SetPrecision(3);
  TLinearDialog dialog;
  dialog.InitDialog(&linear, kMilScale, "English", &Layers);
  auto* layers = dialog.Control<QComboBox>("LayerComboBox");
  ASSERT_EQ(layers->count(), 3);
  EXPECT_EQ(S(layers->currentText()), LayerName(50));
  // A mil is 10000 units, so the stored 200000 shows as 20.
  EXPECT_EQ(dialog.Control<QLineEdit>("ArrowSizeEdit")->text(), QStringLiteral("20Mils"));
  EXPECT_FALSE(dialog.Control<QLineEdit>("PickGapEdit")->isEnabled());
  EXPECT_FALSE(dialog.Control<QComboBox>("TextPositionComboBox")->isEnabled());
  EXPECT_EQ(dialog.Control<QSpinBox>("PrecisionSpinEdit")->value(), 3);
  EXPECT_EQ(dialog.Control<QLineEdit>("RotationEdit")->text(), QStringLiteral("0.000"));
  // A unit typed with the number wins over the dialog's own scale: the dialog works in mils, yet
  // 2.5mm is read as 2.5 x 393700 = 984250 units.
  dialog.Control<QLineEdit>("ArrowSizeEdit")->setText(QStringLiteral("2.5mm"));
  dialog.Control<QLineEdit>("PickGapEdit")->setText(QStringLiteral("4"));  // shown only, yet written
  dialog.Control<QLineEdit>("GapEdit")->setText(QStringLiteral("9"));      // never written
  dialog.Control<QComboBox>("UnitComboBox")->setCurrentIndex(1);
  layers->setCurrentIndex(2);
  dialog.OkButtonClick();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(linear.GetArrowSize(), 984250);
  EXPECT_EQ(linear.GetPickGap(), 40000);
  // 9 mils would be 90000 units, so any other value shows that the gap box was not read.
  EXPECT_NE(linear.GetTextGap(), 90000);
  EXPECT_EQ(linear.GetUnit(), 1);
  EXPECT_EQ(linear.GetLayer(), 52);
  // The value text is an object with a layer of its own; it has to follow the dimension, or the
  // two would end up on different layers.
  EXPECT_EQ(linear.GetText()->GetLayer(), 52);

  // The rotation is rounded to whole degrees and stored x 10000, so 45.6 gives 46 and 460000.
  // Above 360 one full turn is taken off: 400 gives 40, and 725 gives 365, not 5. Unreadable or
  // empty text keeps the stored angle, and a unit after the number is ignored. The order of the
  // rows matters: the 3650000 expected for "abc" and "" is what the 725 row left behind.
  struct Case {
    const char* typed;
    std::int32_t angle;
  } cases[] = {{"45.6", 460000}, {"400", 400000}, {"725", 3650000}, {"abc", 3650000},
               {"", 3650000},    {"12 mils", 120000}};
  for (const Case& c : cases) {
    // A new dialog for each row, but the same dimension, so the angle carries over between rows.
    TLinearDialog again;
    again.InitDialog(&linear, kMilScale, "English", &Layers);
    again.Control<QLineEdit>("RotationEdit")->setText(QString::fromLatin1(c.typed));
    again.OK1Click();
    EXPECT_EQ(linear.GetAngle(), c.angle) << c.typed;
  }
}

// Millimetres show lengths rounded to about 39 units: OK without an edit keeps
// every length exactly, an edited box is still read.
TEST_F(DimensionDialogsTest, UntouchedLengthsAreKeptInMillimetres) {
  // The three lengths are chosen so that their shown text cannot give them back. For example 12347
  // units show as 0.0314mm, which reads as 12362.
  TLinear linear;
  linear.SetLayer(50);
  linear.SetArrowSize(200001);
  linear.SetPickGap(30007);
  linear.SetTextGap(12347);
  // Both scales run on the same object, so a length that drifted in the first pass would also fail
  // the second.
  for (std::int32_t scale : {kMillimetreScale, kMilScale}) {
    TLinearDialog dialog;
    dialog.InitDialog(&linear, scale, "English", &Layers);
    dialog.OkButtonClick();
    EXPECT_EQ(linear.GetArrowSize(), 200001);
    EXPECT_EQ(linear.GetPickGap(), 30007);
    EXPECT_EQ(linear.GetTextGap(), 12347);
  }
  TLinearDialog edited;
  edited.InitDialog(&linear, kMillimetreScale, "English", &Layers);
  // Editing one box must not cause the others to be read: the gap becomes 1 x 393700, while the
  // arrow size keeps its odd last unit.
  edited.Control<QLineEdit>("PickGapEdit")->setText(QStringLiteral("1"));
  edited.OkButtonClick();
  EXPECT_EQ(linear.GetArrowSize(), 200001);
  EXPECT_EQ(linear.GetPickGap(), 393700);
}

TEST_F(DimensionDialogsTest, StoredCodesWithoutEntriesAndOtherLayersAreKept) {
  TLinear linear;
  linear.SetLayer(1);  // not a mechanical layer
  linear.SetUnit(2);   // inches: no list entry
  TLinearDialog dialog;
  dialog.InitDialog(&linear, kMillimetreScale, "English", &Layers);
  // An index of -1 is Qt's "nothing selected". OK must take it as "leave the stored code alone"
  // and not write -1 or the first entry.
  EXPECT_EQ(dialog.Control<QComboBox>("LayerComboBox")->currentIndex(), -1);
  EXPECT_EQ(dialog.Control<QComboBox>("UnitComboBox")->currentIndex(), -1);
  dialog.OkButtonClick();
  EXPECT_EQ(linear.GetLayer(), 1);
  EXPECT_EQ(linear.GetUnit(), 2);

  TCenter center;
  center.SetLayer(49);
  TFrmCenterDialog centre;
  centre.InitDialog(&center, kMilScale, "English", &Layers);
  EXPECT_EQ(centre.FontButton, nullptr);
  // Text that matches no layer name leaves the layer as it was, here 49.
  centre.Control<QComboBox>("LayerComboBox")->setEditText(QStringLiteral("No such layer"));
  // This dialog keeps the fraction: 12.3456 degrees become 123456, where the linear dialog would
  // round to 12 and store 120000.
  centre.Control<QLineEdit>("RotationEdit")->setText(QStringLiteral("12.3456"));
  centre.Control<QLineEdit>("SizeEdit")->setText(QStringLiteral("30"));
  centre.OK1Click();
  EXPECT_EQ(center.GetLayer(), 49);
  EXPECT_EQ(center.GetAngle(), 123456);
  EXPECT_EQ(center.GetSize(), 300000);
}

// The angular step follows the same rule as the linear dialog's rotation: rounded to whole
// degrees, with one turn taken off above 360. So 400 gives 40, 720 gives 360, and 22.4 gives 22.
// The "x" row keeps the 220000 stored by the row before it, so the rows must stay in this order.
TEST_F(DimensionDialogsTest, RadialAngularStep) {
  struct Case {
    const char* typed;
    std::int32_t step;
  } cases[] = {{"45", 450000}, {"400", 400000}, {"720", 3600000}, {"22.4", 220000}, {"x", 220000}};
  TRadial radial;
  radial.SetLayer(49);
  for (const Case& c : cases) {
    TFrmRadialDialog dialog;
    dialog.InitDialog(&radial, kMilScale, "English", &Layers);
    dialog.Control<QLineEdit>("AngularStepEdit")->setText(QString::fromLatin1(c.typed));
    dialog.OkButtonClick();
    EXPECT_EQ(radial.GetAngleStep(), c.step) << c.typed;
  }
  TFrmRadialDialog dialog;
  dialog.InitDialog(&radial, kMilScale, "English", &Layers);
  // The step is shown as a whole number, unlike the rotation box with its three decimals.
  EXPECT_EQ(dialog.Control<QLineEdit>("AngularStepEdit")->text(), QStringLiteral("22"));
  dialog.Control<QComboBox>("UnitComboBox")->setCurrentIndex(1);
  dialog.Control<QComboBox>("LayerComboBox")->setCurrentText(Q(LayerName(50)));
  dialog.OkButtonClick();
  EXPECT_EQ(radial.GetUnit(), 1);
  EXPECT_EQ(radial.GetLayer(), 50);
  EXPECT_EQ(radial.GetText()->GetLayer(), 50);
  // No Enter shortcut in this dialog.
  QAction* enter = nullptr;
  // Shortcuts are found through the actions attached to the dialog. Only the Return key is looked
  // for.
  for (QAction* action : dialog.actions()) {
    if (action->shortcut() == QKeySequence(Qt::Key_Return)) enter = action;
  }
  EXPECT_EQ(enter, nullptr);
}

// Start and end points go through coordinate boxes, which unlike unsigned lengths accept a
// negative number.
TEST_F(DimensionDialogsTest, TwoPointDimensionPoints) {
  TDimension dimension;
  dimension.SetLayer(49);
  dimension.SetStart({100000, 200000});
  dimension.SetEnd({500000, 200000});
  TFrmDimensionDialog dialog;
  dialog.InitDialog(&dimension, kMilScale, "English", &Layers);
  EXPECT_EQ(dialog.Control<QLineEdit>("StartXEdit")->text(), QStringLiteral("10Mils"));
  dialog.Control<QLineEdit>("EndEditX")->setText(QStringLiteral("-20"));
  dialog.Control<QComboBox>("UnitStyleComboBox")->setCurrentIndex(2);
  dialog.OkButtonClick();
  // Only X was edited: -20 mils become -200000, and Y comes back from its untouched box unchanged.
  EXPECT_EQ(dimension.GetEnd(), (TPoint{-200000, 200000}));
  EXPECT_EQ(dimension.GetStart(), (TPoint{100000, 200000}));
  EXPECT_EQ(dimension.GetStyle(), 2);
  TFrmDimensionDialog cancel;
  cancel.InitDialog(&dimension, kMilScale, "English", &Layers);
  cancel.Control<QLineEdit>("StartXEdit")->setText(QStringLiteral("0"));
  // Leaving through Escape must drop the edited start point, so the dimension still holds the
  // value from before.
  cancel.ESC1Click();
  EXPECT_EQ(cancel.result(), QDialog::Rejected);
  EXPECT_EQ(dimension.GetStart(), (TPoint{100000, 200000}));
}

TEST_F(DimensionDialogsTest, FontReachesTheValueTextAsNameAndHeightOnly) {
  TLinear linear;
  linear.SetLayer(49);
  platform::CanvasFont font = linear.GetText()->GetFont();
  font.Name = "Arial";
  // Starting from a plain style lets the last check notice if the chooser's bold were carried
  // over.
  font.Style = 0;
  linear.GetText()->SetFont(font);
  const std::int32_t height = linear.GetText()->GetHeight();
  // Prepares the answer to the font chooser and must be called before FontButtonClick. The zero
  // timer fires only once an event loop runs, which is the chooser's own modal loop; by then the
  // chooser is the active modal widget. The name is captured as a pointer, so it must outlive the
  // timer, as a string literal does.
  const auto drive = [](const char* name) {
    QTimer::singleShot(0, [name] {
      auto* chooser = dynamic_cast<TExtendFontFrm*>(QApplication::activeModalWidget());
      // Inside the lambda a failed ASSERT returns from the lambda only; it keeps the null pointer
      // from being used but does not end the test.
      ASSERT_NE(chooser, nullptr);
      // Stands in for the font selection: it fills in the font and returns true for "chosen".
      chooser->ChooseFont = [name](platform::CanvasFont& chosen) {
        chosen.Name = name;
        chosen.Style = platform::fsBold;
        chosen.SetSize(8);
        return true;
      };
      chooser->FontButtonClick();
      // Accepting the chooser ends its modal loop, so the dialog's FontButtonClick can return.
      chooser->OkButtonClick();
    });
  };
  {
    TLinearDialog dialog;
    dialog.InitDialog(&linear, kMilScale, "English", &Layers);
    drive("Courier");
    dialog.FontButtonClick();
    // The font was accepted in the chooser but the dialog itself is cancelled. The choice must
    // therefore wait in the dialog until its OK and not reach the text at once.
    dialog.ESC1Click();
  }
  EXPECT_EQ(linear.GetText()->GetFont().Name, "Arial");
  EXPECT_EQ(linear.GetText()->GetHeight(), height);
  TLinearDialog dialog;
  dialog.InitDialog(&linear, kMilScale, "English", &Layers);
  drive("Courier");
  dialog.FontButtonClick();
  dialog.OkButtonClick();
  EXPECT_EQ(linear.GetText()->GetFont().Name, "Courier");
  // Size 8 arrives as a height of 800000 units, which is 80 mils.
  EXPECT_EQ(linear.GetText()->GetHeight(), 800000);
  EXPECT_EQ(linear.GetText()->GetFont().Style, 0);  // only name and height are carried over
}

// Rotation and angular step entries of the other kinds, written as x x 10000.
TEST_F(DimensionDialogsTest, ExactAnglesOfTheOtherKinds) {
  // These dialogs neither round nor take off a turn: 45.6 stays 456000 and -10 is stored as
  // -100000. Empty text and "1.2.3" are no numbers and keep the 225000 of the row before, so the
  // order of the rows matters.
  struct Case {
    const char* typed;
    std::int32_t angle;
  } cases[] = {{"45.6", 456000}, {"22.5", 225000}, {"", 225000}, {"1.2.3", 225000}, {"-10", -100000}};
  // The four objects live outside the loop because the rows that keep a value need the one written
  // by the previous row.
  TBaseline baseline;
  TLinearDiameter diameter;
  TDatum datum;
  TRadialDiameter radial;
  for (const Case& c : cases) {
    const QString typed = QString::fromLatin1(c.typed);
    TFrmBaselineDialog b;
    b.InitDialog(&baseline, kMilScale, "English", &Layers);
    b.Control<QLineEdit>("RotationEdit")->setText(typed);
    b.OkButtonClick();
    EXPECT_EQ(baseline.GetAngle(), c.angle) << c.typed;
    TFrmLinearDiameterDialog d;
    d.InitDialog(&diameter, kMilScale, "English", &Layers);
    d.Control<QLineEdit>("RotationEdit")->setText(typed);
    d.OkButtonClick();
    EXPECT_EQ(diameter.GetAngle(), c.angle) << c.typed;
    TFrmDatumDialog t;
    t.InitDialog(&datum, kMilScale, "English", &Layers);
    t.Control<QLineEdit>("RotationEdit")->setText(typed);
    t.OkButtonClick();
    EXPECT_EQ(datum.GetAngle(), c.angle) << c.typed;
    TFrmRadialDiameterDialog r;
    r.InitDialog(&radial, kMilScale, "English", &Layers);
    // For this kind the same entries go into the angular step, which follows the same exact rule.
    r.Control<QLineEdit>("AngularStepEdit")->setText(typed);
    r.OkButtonClick();
    EXPECT_EQ(radial.GetAngleStep(), c.angle) << c.typed;
  }
  TFrmDatumDialog shown;
  shown.InitDialog(&datum, kMilScale, "English", &Layers);
  EXPECT_EQ(shown.Control<QLineEdit>("RotationEdit")->text(), QStringLiteral("-10.000"));
}

// One dialog of each remaining kind, checking that a box reaches the right field. The box names
// differ between kinds: the arrow line width is LineWidthEdit for the angular dimension and
// ArrowWidthEdit for the baseline.
TEST_F(DimensionDialogsTest, OtherKindsWriteTheirFields) {
  TAngular angular;
  angular.SetLayer(49);
  TFrmAngularDialog a;
  a.InitDialog(&angular, kMilScale, "English", &Layers);
  EXPECT_EQ(a.Control<QComboBox>("UnitComboBox")->itemText(1), QStringLiteral("Radians"));
  EXPECT_EQ(a.Control<QSpinBox>("PrecisionSpinEdit")->maximum(), 5);
  // As in the centre dialog, an unknown layer name keeps the stored layer.
  a.Control<QComboBox>("LayerComboBox")->setEditText(QStringLiteral("Nowhere"));
  a.Control<QLineEdit>("LineWidthEdit")->setText(QStringLiteral("7"));
  a.Control<QComboBox>("UnitComboBox")->setCurrentIndex(1);
  a.OkButtonClick();
  EXPECT_EQ(angular.GetLayer(), 49);
  EXPECT_EQ(angular.GetArrowLineWidth(), 70000);
  EXPECT_EQ(angular.GetUnit(), 1);

  TBaseline baseline;
  TFrmBaselineDialog b;
  b.InitDialog(&baseline, kMilScale, "English", &Layers);
  b.Control<QLineEdit>("ArrowWidthEdit")->setText(QStringLiteral("3"));
  b.Control<QComboBox>("LayerComboBox")->setCurrentText(Q(LayerName(50)));
  b.Control<QCheckBox>("LockedCheckBox")->setChecked(true);
  b.OkButtonClick();
  EXPECT_EQ(baseline.GetArrowLineWidth(), 30000);
  EXPECT_EQ(baseline.GetLayer(), 50);
  EXPECT_EQ(baseline.GetLocked(), 1);

  TLinearDiameter diameter;
  TFrmLinearDiameterDialog d;
  d.InitDialog(&diameter, kMilScale, "English", &Layers);
  // Like the radial dialog, this one has no Return shortcut.
  for (QAction* action : d.actions()) EXPECT_NE(action->shortcut(), QKeySequence(Qt::Key_Return));
  d.Control<QLineEdit>("ExtensionWidthEdit")->setText(QStringLiteral("2"));
  d.OkButtonClick();
  EXPECT_EQ(diameter.GetExtensionLineWidth(), 20000);

  TDatum datum;
  TFrmDatumDialog t;
  t.InitDialog(&datum, kMilScale, "English", &Layers);
  t.Control<QSpinBox>("PrecisionSpinEdit")->setValue(4);
  t.Control<QLineEdit>("ExtensionWidthEdit")->setText(QStringLiteral("1.5"));
  t.OkButtonClick();
  EXPECT_EQ(datum.GetPrecision(), 4);
  EXPECT_EQ(datum.GetExtensionLineWidth(), 15000);
}

// The leader's two size boxes are enabled by the shape and the dot, and its text is replaced only
// by a text that is not empty and differs in more than letter case.
TEST_F(DimensionDialogsTest, LeaderShapeDotAndText) {
  TLeader leader;
  leader.SetLayer(49);
  leader.SetShape(0);
  leader.SetDot(1);
  leader.SetString("Note");
  TFrmLeaderDialog dialog;
  dialog.InitDialog(&leader, kMilScale, "English", &Layers);
  auto* shapeSize = dialog.Control<QLineEdit>("SizeRightEdit");
  auto* dotSize = dialog.Control<QLineEdit>("PropertiesSizeEdit");
  EXPECT_FALSE(shapeSize->isEnabled());  // shape "None"
  EXPECT_TRUE(dotSize->isEnabled());
  dialog.Control<QComboBox>("ShapeComboBox")->setCurrentIndex(1);
  // The handler is called directly, so the check does not rest on how the combo box signal is
  // connected.
  dialog.ShapeComboBoxChange();
  EXPECT_TRUE(shapeSize->isEnabled());
  dialog.Control<QCheckBox>("DotCheckBox")->setChecked(false);
  // In Qt, setChecked does not emit clicked, so a click handler has to be called by hand here.
  dialog.DotCheckBoxClick();
  EXPECT_FALSE(dotSize->isEnabled());
  EXPECT_EQ(dialog.Control<QLineEdit>("TextEdit")->text(), QStringLiteral("Note"));
  dialog.Control<QLineEdit>("TextEdit")->setText(QStringLiteral("NOTE"));  // differs only in case: kept
  shapeSize->setText(QStringLiteral("40"));
  dialog.OkButtonClick();
  EXPECT_EQ(leader.GetString(), "Note");
  EXPECT_EQ(leader.GetShape(), 1);
  EXPECT_EQ(leader.GetDot(), 0);
  // The shape's size box is stored as the leader's height: 40 x 10000.
  EXPECT_EQ(leader.GetHeight(), 400000);
  TFrmLeaderDialog again;
  again.InitDialog(&leader, kMilScale, "English", &Layers);
  again.Control<QLineEdit>("TextEdit")->setText(QStringLiteral(""));
  again.OkButtonClick();
  // An emptied box does not clear the text; the old one stays.
  EXPECT_EQ(leader.GetString(), "Note");
  TFrmLeaderDialog renamed;
  renamed.InitDialog(&leader, kMilScale, "English", &Layers);
  renamed.Control<QLineEdit>("TextEdit")->setText(QStringLiteral("Drill here"));
  renamed.OkButtonClick();
  EXPECT_EQ(leader.GetString(), "Drill here");
}

TEST_F(DimensionDialogsTest, CaptionsAndALook) {
  // The table has to be written before InitDialog, which applies the captions. Id 502 is the
  // shared Cancel caption; the other ids belong to this dialog.
  WriteCaptions("951\tLinear\n952\tArrow length\n502\tDrop\n962\tValues\n");
  TLinear linear;
  linear.SetLayer(49);
  linear.SetArrowSize(600000);
  TLinearDialog dialog;
  dialog.InitDialog(&linear, kMillimetreScale, "Test", &Layers);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Linear"));
  // The object name must be spelled exactly as in the dialog: findChild returns null for an
  // unknown name, and the call on it would crash the test.
  EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("ArrowLenghtLabel"))->text(), QStringLiteral("Arrow length"));
  EXPECT_EQ(dialog.CancelButton->text(), QStringLiteral("Drop"));
  // The object name differs from the member's name, and caption targets refer to a control by its
  // object name.
  EXPECT_EQ(dialog.CancelButton->objectName(), QStringLiteral("CancelBtn"));
  EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("PropertiesGroupBox"))->title(), QStringLiteral("Values"));
  dialog.show();
  // The picture is saved only when the variable names a folder, so an ordinary run writes nothing.
  // The result of the save is not checked.
  if (const char* shots = std::getenv("BOARD_DIALOG_SHOTS")) {
    dialog.grab().save(QString::fromUtf8(shots) + QStringLiteral("/LinearDimension.png"));
  }
}

}  // namespace
}  // namespace board
