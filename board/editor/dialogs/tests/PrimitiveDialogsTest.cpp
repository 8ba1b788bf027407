// The arc, circle, rectangle and polygon dialogs: set-up from the primitive,
// OK writing what changed by 10 units or more, angles, keep-out and the net
// list, the position lock, Cancel.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <string_view>
#include <vector>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/PrimitiveDialogs.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"

namespace board {
namespace {

// Supplies the layers, nets and board origin that the primitive dialogs are opened with. Each test
// keeps its primitive on the stack, hands it to InitDialog, edits the boxes, calls the OK handler
// directly and reads the primitive back. Lengths are in 1/10000 mil and angles in 1/10000 degree.
class PrimitiveDialogsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // These layers are offered in the layer lists. The tests treat 1 and 48 as copper, where a net
    // may be chosen, and 69 and 73 as off copper.
    for (std::int32_t code : {1, 48, 69, 73}) {
      Layers.GetLayer(code)->SetEnabled(1);
      Layers.GetLayer(code)->SetVisible(1);
    }
    Layers.GetLayer(2)->SetEnabled(1);  // in use but hidden: not offered
    Layers.GetLayer(2)->SetVisible(0);
    Nets.AddNewNet()->SetName("GND");
    Nets.AddNewNet()->SetName("VCC");
  }
  const TNetClass* All() const { return Nets.AllNets(); }
  // Uses the search result unchecked, so the name must be one of the nets added in SetUp.
  std::int32_t NetId(const char* name) const { return All()->FindNetByName(name)->GetNetID(); }

  TLayerStack Layers;
  TNetSystem Nets;
  // Positions are shown relative to this point: a stored centre of (600000, 300000) reads 50 and
  // 50 mils. The two signs differ, so an origin added instead of subtracted, or swapped axes,
  // would show.
  const TPoint Origin{100000, -200000};
};

TEST_F(PrimitiveDialogsTest, ArcShowsAndWritesBack) {
  TPCBArc arc;
  arc.SetLayer(1);
  arc.SetGeometry({600000, 300000}, 100000, 0, 900000);
  arc.SetWidth(50000);
  TFrmArcDialog dialog;
  dialog.InitDialog(&arc, kMilScale, 0, "English", 0, Origin, All(), &Layers);
  EXPECT_EQ(dialog.RadiusEdit->text(), QStringLiteral("10Mils"));
  EXPECT_EQ(dialog.CenterXEdit->text(), QStringLiteral("50Mils"));
  EXPECT_EQ(dialog.CenterYEdit->text(), QStringLiteral("50Mils"));
  EXPECT_EQ(dialog.EndAngleEdit->text(), QStringLiteral("90"));
  EXPECT_EQ(dialog.LayerComboBox->currentText(), QString::fromStdString(Layers.GetLayer(1)->GetName()));
  // Layer 2 is enabled but not visible, and that is enough to keep it out of the list.
  EXPECT_EQ(dialog.LayerComboBox->findText(QString::fromStdString(Layers.GetLayer(2)->GetName())), -1);
  EXPECT_TRUE(dialog.NetComboBox->isEnabled());
  EXPECT_EQ(dialog.NetComboBox->currentText(), QStringLiteral("No Net"));

  // 10.0009 mil is 100009 units, too near the stored 100000 to count, while 5.001 mil is 50010
  // against 50000 and just reaches the limit.
  dialog.RadiusEdit->setText(QStringLiteral("10.0009"));  // 9 units off: unchanged
  dialog.WidthEdit->setText(QStringLiteral("5.001"));     // 10 units off: taken
  // Typed relative to the origin: -100000 plus the origin's 100000 gives a stored X of 0. The Y
  // box is left alone and keeps 300000.
  dialog.CenterXEdit->setText(QStringLiteral("-10"));
  dialog.StartEdit->setText(QStringLiteral("45"));
  // The end is compared with the new start of 45, not with the old one of 0. It is 0.5 degree
  // away, so both angles end up as 450000.
  dialog.EndAngleEdit->setText(QStringLiteral("45.5"));  // within 0.9 degree: closes onto the start
  dialog.NetComboBox->setCurrentText(QStringLiteral("VCC"));
  dialog.LockedCheckBox->setChecked(true);
  dialog.OkButtonClick();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(arc.GetRadius(), 100000);
  EXPECT_EQ(arc.GetWidth(), 50010);
  EXPECT_EQ(arc.GetCenter(), (TPoint{0, 300000}));
  EXPECT_EQ(arc.GetStartAngle(), 450000);
  EXPECT_EQ(arc.GetEndAngle(), 450000);
  EXPECT_EQ(arc.GetNetID(), NetId("VCC"));
  EXPECT_EQ(arc.GetLocked(), 1);

  // A text that is no angle is refused with a message, the arc as it was.
  struct Case {
    const char* end;
    std::int32_t expected;
    const char* refusal;
  } ends[] = {{"45.9", 459000, ""},
              {"44.2", 450000, ""},
              {"44.1", 441000, ""},
              {"x", 441000, "End Angle: \"x\" is not an angle in degrees"},
              {"", 441000, ""}};
  for (const Case& c : ends) {
    TFrmArcDialog again;
    again.InitDialog(&arc, kMilScale, 0, "English", 0, Origin, All(), &Layers);
    again.EndAngleEdit->setText(QString::fromLatin1(c.end));
    Script.Clear();
    again.OK1Click();
    // A QDialog that has not been closed reports result 0, which equals Rejected. Here that value
    // means OK refused the text and left the dialog unfinished.
    EXPECT_EQ(again.result(), *c.refusal == '\0' ? int(QDialog::Accepted) : int(QDialog::Rejected)) << c.end;
    EXPECT_EQ(Texts(), *c.refusal == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.refusal});
    EXPECT_EQ(arc.GetEndAngle(), c.expected) << c.end;
    EXPECT_EQ(arc.GetCenter(), (TPoint{0, 300000})) << "OK without edits moves nothing";
  }
}

// Millimetres show four decimals, about 39 units a step: an untouched box must
// not write its rounded value back.
TEST_F(PrimitiveDialogsTest, NoEditsChangeNothingInMilsAndMillimetres) {
  TPCBArc arc;
  arc.SetLayer(2);  // hidden: no layer selected, kept on OK
  // The odd numbers do not survive rounding. The radius 33333 shows as 0.0847 mm, which reads back
  // as 33346: 13 units off and beyond the 10-unit limit, so that limit alone would not protect an
  // untouched box.
  arc.SetGeometry({123457, -98765}, 33333, 123400, 2000000);
  arc.SetWidth(12347);
  TPCBCircle circle;
  circle.SetLayer(73);
  circle.SetCenter({-55555, 77777});
  circle.SetRadius(44447);
  TPCBRectangle rectangle;
  rectangle.SetLayer(69);
  rectangle.SetCorner({11111, 22222}, 1);
  rectangle.SetSecondCorner({99999, 88888});
  // Alternates the units and repeats them on the same three primitives, so that even a small drift
  // in one pass is carried on and seen at the end.
  for (std::int32_t scale : {kMilScale, kMillimetreScale, kMilScale, kMillimetreScale}) {
    TFrmArcDialog arcDialog;
    arcDialog.InitDialog(&arc, scale, 0, "English", 0, Origin, All(), &Layers);
    // The arc's layer is hidden and so missing from the list. OK must read "nothing selected" as
    // "keep the layer", which the check for layer 2 below confirms.
    EXPECT_EQ(arcDialog.LayerComboBox->currentIndex(), -1);
    arcDialog.OkButtonClick();
    TFrmFullCircleDialog circleDialog;
    circleDialog.InitDialog(&circle, scale, 0, "English", Origin, All(), &Layers);
    circleDialog.OKButtonClick();
    TFrmRectangleDialog rectangleDialog;
    rectangleDialog.InitDialog(&rectangle, scale, 0, "English", 0, Origin, All(), &Layers);
    rectangleDialog.OkButtonClick();
  }
  EXPECT_EQ(arc.GetLayer(), 2);
  EXPECT_EQ(arc.GetCenter(), (TPoint{123457, -98765}));
  EXPECT_EQ(arc.GetRadius(), 33333);
  EXPECT_EQ(arc.GetWidth(), 12347);
  EXPECT_EQ(circle.GetCenter(), (TPoint{-55555, 77777}));
  EXPECT_EQ(circle.GetRadius(), 44447);
  EXPECT_EQ(rectangle.GetCorner1(), (TPoint{11111, 22222}));
  EXPECT_EQ(rectangle.GetCorner2(), (TPoint{99999, 88888}));
  EXPECT_EQ(rectangle.GetRotation(), 0);
}

TEST_F(PrimitiveDialogsTest, EditedBoxesApplyInMillimetres) {
  TPCBArc arc;
  arc.SetLayer(1);
  arc.SetGeometry({123457, -98765}, 33333, 0, 900000);
  arc.SetWidth(12347);
  TFrmArcDialog dialog;
  dialog.InitDialog(&arc, kMillimetreScale, 0, "English", 0, Origin, All(), &Layers);
  // The same text typed again (trailing blanks aside) counts as untouched.
  dialog.RadiusEdit->setText(dialog.RadiusEdit->text() + QStringLiteral("  "));
  dialog.WidthEdit->setText(QStringLiteral("1mm"));
  // A number without a unit is read in the dialog's own unit: 2 mm is 787400 units, and the
  // origin's X is added to get the stored centre.
  dialog.CenterXEdit->setText(QStringLiteral("2"));
  dialog.OkButtonClick();
  EXPECT_EQ(arc.GetRadius(), 33333);
  EXPECT_EQ(arc.GetWidth(), 393700);
  EXPECT_EQ(arc.GetCenter(), (TPoint{Origin.X + 787400, -98765}));

  // An edit within 10 units of the value still writes nothing.
  TPCBCircle circle;
  circle.SetLayer(73);
  circle.SetCenter({-55555, 77777});
  // 5 units more than 1 mm, a difference the four decimals cannot show. Typing "1" changes the
  // text but gives 393700, which is too close to be written.
  circle.SetRadius(393705);
  TFrmFullCircleDialog circleDialog;
  circleDialog.InitDialog(&circle, kMillimetreScale, 0, "English", Origin, All(), &Layers);
  EXPECT_EQ(circleDialog.RadiusEdit->text(), QStringLiteral("1mm"));
  circleDialog.RadiusEdit->setText(QStringLiteral("1"));
  // Only Y is edited, giving 393700 - 200000 = 193700. X must keep its exact value although its
  // box shows a rounded one.
  circleDialog.LocationYEdit->setText(QStringLiteral("1"));
  circleDialog.OKButtonClick();
  EXPECT_EQ(circle.GetRadius(), 393705);
  EXPECT_EQ(circle.GetCenter(), (TPoint{-55555, Origin.Y + 393700}));
}

TEST_F(PrimitiveDialogsTest, CircleKeepoutAndLayers) {
  TPCBCircle circle;
  circle.SetLayer(1);
  circle.SetNetID(NetId("GND"));
  TFrmFullCircleDialog dialog;
  dialog.InitDialog(&circle, kMilScale, 0, "English", Origin, All(), &Layers);
  EXPECT_EQ(dialog.NetComboBox->currentText(), QStringLiteral("GND"));
  dialog.KeepoutCheckBox->setChecked(true);
  // setChecked does not emit clicked, so the handler that enables or disables the net list is
  // called by hand.
  dialog.KeepoutCheckBoxClick();
  EXPECT_FALSE(dialog.NetComboBox->isEnabled());
  dialog.KeepoutCheckBox->setChecked(false);
  dialog.KeepoutCheckBoxClick();
  EXPECT_TRUE(dialog.NetComboBox->isEnabled());
  // Set again just before the layer change, so that there is a keep-out for the move off copper to
  // clear.
  dialog.KeepoutCheckBox->setChecked(true);
  dialog.LayerComboBox->setCurrentText(QString::fromStdString(Layers.GetLayer(73)->GetName()));
  dialog.LayerComboBoxChange();  // off copper: the circle's keep-out is cleared
  EXPECT_FALSE(dialog.KeepoutCheckBox->isChecked());
  EXPECT_FALSE(dialog.NetComboBox->isEnabled());
  // Back on copper the net list opens again, which it can do only because the keep-out was cleared
  // on the way.
  dialog.LayerComboBox->setCurrentText(QString::fromStdString(Layers.GetLayer(48)->GetName()));
  dialog.LayerComboBoxChange();
  EXPECT_TRUE(dialog.NetComboBox->isEnabled());
  // The click handler is not called this time, so the list stays enabled with a net in it. OK has
  // to go by the check box and store net 0 all the same.
  dialog.KeepoutCheckBox->setChecked(true);
  dialog.RadiusEdit->setText(QStringLiteral("3"));
  dialog.OKButtonClick();
  EXPECT_EQ(circle.GetLayer(), 48);
  EXPECT_EQ(circle.GetKeepout(), 1);
  EXPECT_EQ(circle.GetNetID(), 0);  // keep-out: no net, whatever the list shows
  EXPECT_EQ(circle.GetRadius(), 30000);
}

TEST_F(PrimitiveDialogsTest, RectangleCornersRotationAndKeepout) {
  TPCBRectangle rectangle;
  rectangle.SetLayer(1);
  rectangle.SetCorner({100000, 100000}, 1);
  rectangle.SetSecondCorner({300000, 200000});
  TFrmRectangleDialog dialog;
  // With the origin at zero the boxes show the stored corners directly.
  dialog.InitDialog(&rectangle, kMilScale, 0, "English", 0, {0, 0}, All(), &Layers);
  EXPECT_EQ(dialog.LocationX2Edit->text(), QStringLiteral("30Mils"));
  dialog.LocationX1Edit->setText(QStringLiteral("0"));  // only X1: resized, the second corner stays
  dialog.OkButtonClick();
  EXPECT_EQ(rectangle.GetCorner1(), (TPoint{0, 100000}));
  EXPECT_EQ(rectangle.GetCorner2(), (TPoint{300000, 200000}));

  TFrmRectangleDialog turn;
  turn.InitDialog(&rectangle, kMilScale, 0, "English", 0, {0, 0}, All(), &Layers);
  // The box holds the absolute rotation. The rectangle is turned by the difference from its
  // current one, here 90 - 0.
  turn.RotationEdit->setText(QStringLiteral("90"));
  turn.KeepoutCheckBox->setChecked(true);
  turn.LayerComboBox->setCurrentText(QString::fromStdString(Layers.GetLayer(69)->GetName()));
  // Unlike the circle dialog, this one does not clear the box when the layer leaves copper, so OK
  // stores the keep-out on layer 69.
  turn.LayerComboBoxChange();  // off copper: the rectangle keeps its keep-out
  EXPECT_TRUE(turn.KeepoutCheckBox->isChecked());
  turn.OkButtonClick();
  EXPECT_EQ(rectangle.GetRotation(), 900000);
  EXPECT_EQ(rectangle.GetKeepout(), 1);
  EXPECT_EQ(rectangle.GetLayer(), 69);
  // Turned about the middle (150000, 150000).
  const TPoint a = rectangle.GetCorner1();
  const TPoint b = rectangle.GetCorner2();
  // Added in 64 bits, because the sum of two 32-bit coordinates can overflow before it is halved.
  EXPECT_EQ((static_cast<std::int64_t>(a.X) + b.X) / 2, 150000);
  EXPECT_EQ((static_cast<std::int64_t>(a.Y) + b.Y) / 2, 150000);
  // Opened on the turned rectangle, so its box already reads 90. Were that applied as a further
  // turn, the rotation would become 180 and the corners would move.
  TFrmRectangleDialog same;
  same.InitDialog(&rectangle, kMilScale, 0, "English", 0, {0, 0}, All(), &Layers);
  same.OkButtonClick();  // the current rotation: turned by 0
  EXPECT_EQ(rectangle.GetRotation(), 900000);
  EXPECT_EQ(rectangle.GetCorner1(), a);
}

TEST_F(PrimitiveDialogsTest, PositionLockAndPolygon) {
  TPCBCircle circle;
  circle.SetLayer(1);
  circle.SetCenter({500000, 500000});
  TFrmFullCircleDialog locked;
  // The third argument locks the position: the location and net boxes are disabled but still
  // filled, while the radius stays editable.
  locked.InitDialog(&circle, kMilScale, 1, "English", Origin, All(), &Layers);
  EXPECT_FALSE(locked.LocationXEdit->isEnabled());
  EXPECT_FALSE(locked.NetComboBox->isEnabled());
  EXPECT_TRUE(locked.RadiusEdit->isEnabled());
  EXPECT_FALSE(locked.LocationXEdit->text().isEmpty());
  locked.OKButtonClick();
  EXPECT_EQ(circle.GetCenter(), (TPoint{500000, 500000}));

  TPCBPolygon polygon;
  polygon.SetLayer(1);
  polygon.SetNetID(NetId("VCC"));
  TNetSystem empty;
  TFrmPolygonDialog noNets;
  noNets.InitDialog(&polygon, &Layers, 0, "English", Origin, empty.AllNets()->GetNetCount() > 1 ? nullptr : nullptr);
  EXPECT_EQ(noNets.NetComboBox->count(), 1);
  EXPECT_EQ(noNets.NetComboBox->currentText(), QStringLiteral("No Net"));
  // Given no net list, the box can offer just "No Net", yet OK must not take that as a choice. The
  // polygon keeps VCC.
  noNets.Ok1Click();
  EXPECT_EQ(polygon.GetNetID(), NetId("VCC"));
  TFrmPolygonDialog dialog;
  dialog.InitDialog(&polygon, &Layers, 0, "English", Origin, All());
  dialog.LockedCheckBox->setChecked(true);
  // Leaves through the Escape handler, so the lock ticked above must not reach the polygon.
  dialog.ESC1Click();
  EXPECT_EQ(polygon.GetLocked(), 0);
  TFrmPolygonDialog keep;
  keep.InitDialog(&polygon, &Layers, 0, "English", Origin, All());
  // VCC is still the polygon's net here; as with the circle, the keep-out forces it to 0 on OK.
  keep.KeepoutCheckBox->setChecked(true);
  keep.OKButtonClick();
  EXPECT_EQ(polygon.GetKeepout(), 1);
  EXPECT_EQ(polygon.GetNetID(), 0);
}

TEST_F(PrimitiveDialogsTest, Captions) {
  // Each line is a caption number, a tab and the text. It has to be written before InitDialog,
  // which looks the numbers up for the language "Test": 571 and 1111 are window titles, 572 the
  // radius label, 501 an OK button and 842 a keep-out box.
  WriteCaptions("571\tBogen\n572\tHalbmesser\n501\tJa\n1111\tVieleck\n842\tSperre\n");
  TPCBArc arc;
  TFrmArcDialog dialog;
  dialog.InitDialog(&arc, kMilScale, 0, "Test", 0, Origin, All(), &Layers);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Bogen"));
  EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("RadiusLabel"))->text(), QStringLiteral("Halbmesser"));
  EXPECT_EQ(dialog.OkButton->text(), QStringLiteral("Ja"));
  TPCBPolygon polygon;
  TFrmPolygonDialog polygonDialog;
  polygonDialog.InitDialog(&polygon, &Layers, 0, "Test", Origin, All());
  EXPECT_EQ(polygonDialog.windowTitle(), QStringLiteral("Vieleck"));
  TPCBCircle circle;
  TFrmFullCircleDialog circleDialog;
  circleDialog.InitDialog(&circle, kMilScale, 0, "Test", Origin, All(), &Layers);
  EXPECT_EQ(circleDialog.KeepoutCheckBox->text(), QStringLiteral("Sperre"));
}

}  // namespace
}  // namespace board
