/*
 * Property dialogs for four board shapes: arc, full circle, rectangle and polygon. The shared base
 * builds the form, fills the layer and net lists and runs OK, while each derived dialog adds its
 * own text boxes. InitDialog stores the shape and the unit, origin, nets and layers, then copies
 * the shape's values into the controls. OK first checks every registered box and then calls the
 * derived SaveProperties, which reads the controls again and writes to the shape directly. The
 * shape, nets and layers are held by pointer, so they must outlive the dialog's use.
 */
#include "board/editor/dialogs/PrimitiveDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"

namespace board {

namespace {

constexpr const char* kNoNet = "No Net";

// Both ends count as copper, and so does any code between them. The net box is usable just for
// these layers.
bool IsCopper(std::int32_t code) { return code >= kTopLayer && code <= kBottomLayer; }

}  // namespace

// True when the two values are at least kChangeThreshold apart. A smaller gap, for instance a
// rounding remainder from unit conversion, counts as unchanged and the shape keeps its exact
// value. Widening before the subtraction avoids overflow: 2000000000 against -2000000000 differs
// by 4000000000, which does not fit in 32 bits.
bool ValueDiffers(std::int32_t value, std::int32_t current) {
  return std::llabs(static_cast<long long>(value) - current) >= kChangeThreshold;
}

// Builds everything the shape dialogs share: the picture beside an empty field grid, the
// properties group and the OK/Cancel row. A derived constructor runs afterwards and fills the grid
// through AddEdit. The object names set here are also used by the caption tables in the InitDialog
// methods, so the two must stay in step, including the case of okName.
TPrimitiveDialog::TPrimitiveDialog(QWidget* owner, const char* formName, const char* caption, const char* picture,
                                   bool keepout, const char* okName, const char* enterName)
    : QDialog(owner) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QString::fromLatin1(caption));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* pictureLabel = new QLabel(this);
  pictureLabel->setObjectName(QStringLiteral("Picture"));
  const QPixmap pixmap = LoadDialogPicture(picture);
  // With no picture loaded, the label stays empty and the dialog still works.
  if (!pixmap.isNull()) pictureLabel->setPixmap(pixmap);
  Fields = new QWidget(this);
  // Constructing the grid with Fields as parent installs it as that widget's layout; AddEdit
  // fetches it from there and casts it back to QGridLayout.
  new QGridLayout(Fields);
  top->addWidget(pictureLabel);
  top->addWidget(Fields, 1);
  layout->addLayout(top);

  PropertiesGroupBox = new QGroupBox(QStringLiteral("Properties"), this);
  PropertiesGroupBox->setObjectName(QStringLiteral("PropertiesGroupBox"));
  auto* grid = new QGridLayout(PropertiesGroupBox);
  const auto label = [this](const char* name, const char* text) {
    auto* made = new QLabel(QString::fromLatin1(text), PropertiesGroupBox);
    made->setObjectName(QString::fromLatin1(name));
    return made;
  };
  LayerComboBox = new QComboBox(PropertiesGroupBox);
  LayerComboBox->setObjectName(QStringLiteral("LayerComboBox"));
  NetComboBox = new QComboBox(PropertiesGroupBox);
  NetComboBox->setObjectName(QStringLiteral("NetComboBox"));
  LockedCheckBox = new QCheckBox(QStringLiteral("Locked"), PropertiesGroupBox);
  LockedCheckBox->setObjectName(QStringLiteral("LockedCheckBox"));
  grid->addWidget(label("LayerLabel", "Layer"), 0, 0);
  grid->addWidget(LayerComboBox, 0, 1);
  grid->addWidget(label("NetLabel", "Net"), 1, 0);
  grid->addWidget(NetComboBox, 1, 1);
  grid->addWidget(LockedCheckBox, 2, 0, 1, 2);
  // Without this flag KeepoutCheckBox stays null, which is why the shared methods test it before
  // use.
  if (keepout) {
    KeepoutCheckBox = new QCheckBox(QStringLiteral("Keepout"), PropertiesGroupBox);
    KeepoutCheckBox->setObjectName(QStringLiteral("KeepoutCheckBox"));
    grid->addWidget(KeepoutCheckBox, 3, 0, 1, 2);
    connect(KeepoutCheckBox, &QCheckBox::clicked, this, [this] { KeepoutCheckBoxClick(); });
  }
  layout->addWidget(PropertiesGroupBox);

  // The row supplies OkButton and CancelButton, so the connections to them must come after this
  // call.
  AddOkCancelRow(*this, layout, OkButton, okName, "OK", CancelButton, "CancelButton");
  // In Qt, activated fires on a user's choice and not on setCurrentIndex, so filling the list in
  // ShowCommon does not run this handler. ShowCommon therefore sets the enabled state of the net
  // box itself.
  connect(LayerComboBox, &QComboBox::activated, this, [this] { LayerComboBoxChange(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { ESC1Click(); });
  InstallDialogKeys(*this, "ESC1", enterName, [this] { OkClick(); });
}

// Adds one labelled box on the next free grid row and registers it with its kind. The order of
// calls is thus both the order on screen and the order in which BoxesRead checks the boxes. A box
// created without this method would not be checked before OK saves.
QLineEdit* TPrimitiveDialog::AddEdit(const char* name, const char* labelName, const char* caption, TBoxKind kind,
                                     const char* field) {
  auto* grid = static_cast<QGridLayout*>(Fields->layout());
  auto* label = new QLabel(QString::fromLatin1(caption), Fields);
  label->setObjectName(QString::fromLatin1(labelName));
  auto* edit = new QLineEdit(Fields);
  edit->setObjectName(QString::fromLatin1(name));
  grid->addWidget(label, FieldRow, 0);
  grid->addWidget(edit, FieldRow, 1);
  ++FieldRow;
  FieldBoxes.push_back({edit, kind, field});
  return edit;
}

// Stores the context that the show and read helpers depend on, so it has to run before any value
// is put in a box. Nets and Layers may be null; the methods that use them test for that.
void TPrimitiveDialog::Keep(std::int32_t scale, const TPoint& origin, const TNetClass* nets,
                            const TLayerStack* layers) {
  UnitNow = UnitOfScale(scale);
  Origin = origin;
  Nets = nets;
  Layers = layers;
}

std::int32_t TPrimitiveDialog::ReadLengthOf(const QLineEdit* edit, std::int32_t current) const {
  return ReadLengthBox(edit, UnitNow, current);
}

// Each axis is converted with its own component of Origin, the same one InitDialog passes when it
// shows the coordinate. Both directions must use the same origin, or an untouched box would move
// the shape.
TPoint TPrimitiveDialog::ReadPoint(const QLineEdit* x, const QLineEdit* y, const TPoint& current) const {
  return {ReadCoordinateBox(x, Origin.X, UnitNow, current.X), ReadCoordinateBox(y, Origin.Y, UnitNow, current.Y)};
}

// One axis over the threshold is enough. The callers then apply the whole point they read, so a
// smaller difference on the other axis is taken over too.
bool TPrimitiveDialog::PointDiffers(const TPoint& a, const TPoint& b) {
  return ValueDiffers(a.X, b.X) || ValueDiffers(a.Y, b.Y);
}

// Fills the layer and net lists, selects the shape's own entries and sets the check boxes. Dialogs
// without a keepout box pass 0 for keepout. It decides whether the net box is enabled, so a caller
// that wants it disabled for a locked position must do that afterwards.
void TPrimitiveDialog::ShowCommon(const TBasePCBShape& shape, std::uint8_t keepout) {
  LayerComboBox->clear();
  const TLayer* own = Layers != nullptr ? Layers->GetLayer(shape.GetLayer()) : nullptr;
  int selected = -1;
  if (Layers != nullptr) {
    for (std::int32_t index = 0; index < Layers->GetCount(); ++index) {
      const TLayer* layer = Layers->GetLayerByIndex(index);
      // Skipped layers make list positions differ from layer indexes: if index 0 is offered and
      // index 1 is hidden, index 2 lands at position 1. The selection is therefore taken from the
      // list's count, and saving goes by name instead of by position.
      if (layer == nullptr || layer->GetEnabled() != 1 || layer->GetVisible() != 1) continue;
      LayerComboBox->addItem(Q(layer->GetName()));
      if (selected < 0 && own != nullptr && layer->GetName() == own->GetName()) selected = LayerComboBox->count() - 1;
    }
  }
  // Stays -1 when the shape's own layer is hidden, disabled or unknown. The current text is then
  // empty, and SaveLayerAndNet leaves the layer alone unless the user picks one.
  LayerComboBox->setCurrentIndex(selected);

  NetComboBox->clear();
  if (Nets != nullptr && Nets->GetNetCount() > 0) {
    int net = -1;
    for (std::int32_t index = 0; index < Nets->GetNetCount(); ++index) {
      const TSingleNet* item = Nets->GetNet(index);
      // A null net still gets a blank entry, so that list positions stay equal to net indexes and
      // the index found below can be selected directly.
      NetComboBox->addItem(item != nullptr ? Q(item->GetName()) : QString());
      // The first net with the shape's id wins. With no match nothing is selected, and saving
      // keeps the shape's net id.
      if (item != nullptr && item->GetNetID() == shape.GetNetID() && net < 0) net = index;
    }
    NetComboBox->setCurrentIndex(net);
  } else {
    // With no nets to offer, the list holds this single placeholder in place of a net name.
    NetComboBox->addItem(QString::fromLatin1(kNoNet));
    NetComboBox->setCurrentIndex(0);
  }
  LockedCheckBox->setChecked(shape.GetLocked() == 1);
  if (KeepoutCheckBox != nullptr) KeepoutCheckBox->setChecked(keepout == 1);
  const bool keptOut = KeepoutCheckBox != nullptr && KeepoutCheckBox->isChecked();
  // A net can be chosen just for a copper shape that is not a keepout.
  NetComboBox->setEnabled(IsCopper(shape.GetLayer()) && !keptOut);
}

// Writes the chosen layer and net to the shape, looking both up by their text with trailing blanks
// removed. Empty text or a missing list leaves the old value in place. With onlySelected, an entry
// must also be selected in the list, not merely some text present.
void TPrimitiveDialog::SaveLayerAndNet(TBasePCBShape& shape, bool onlySelected) const {
  const std::string layerText = TrimTrailingBlanks(S(LayerComboBox->currentText()));
  if (Layers != nullptr && !layerText.empty() && (!onlySelected || LayerComboBox->currentIndex() >= 0)) {
    const std::int32_t code = Layers->FindCodeByName(layerText);
    // Code 0 stands for no layer found, so it is not written to the shape.
    if (code != 0) shape.SetLayer(code);
  }
  const std::string netText = TrimTrailingBlanks(S(NetComboBox->currentText()));
  if (Nets != nullptr && !netText.empty() && (!onlySelected || NetComboBox->currentIndex() >= 0)) {
    // A name that matches no net leaves the net id as it was.
    if (const TSingleNet* net = Nets->FindNetByName(netText)) shape.SetNetID(net->GetNetID());
  }
}

// Adjusts the net and keepout controls to the layer the user has just picked. Nothing is written
// to the shape here; that waits for OK. If the name is not found, the controls stay as they are.
void TPrimitiveDialog::LayerComboBoxChange() {
  if (Layers == nullptr) return;
  const TLayer* layer = Layers->FindLayerByName(S(LayerComboBox->currentText()));
  if (layer == nullptr) return;
  if (IsCopper(layer->GetCode())) {
    NetComboBox->setEnabled(true);
    if (KeepoutCheckBox != nullptr) KeepoutCheckBox->setEnabled(true);
    return;
  }
  NetComboBox->setEnabled(false);
  // Applies just to dialogs that set UncheckKeepoutOffCopper, as the full circle does. In Qt,
  // setChecked does not emit clicked, so KeepoutCheckBoxClick does not run from here and the net
  // box stays disabled.
  if (UncheckKeepoutOffCopper && KeepoutCheckBox != nullptr) KeepoutCheckBox->setChecked(false);
}

// A keepout carries no net: the SaveProperties methods with a keepout box reset the net id to 0
// when it is checked, so a choice made here would be lost.
void TPrimitiveDialog::KeepoutCheckBoxClick() {
  if (KeepoutCheckBox != nullptr) NetComboBox->setEnabled(!KeepoutCheckBox->isChecked());
}

// Closes without calling SaveProperties, so the shape keeps its values.
void TPrimitiveDialog::ESC1Click() { done(QDialog::Rejected); }

// A check pass over the registered boxes in the order they were added, stopping at the first one
// refused. The values read are thrown away; SaveProperties reads the boxes again, with the shape's
// current values. Disabled boxes are checked as well. A dialog with no boxes, such as the
// polygon's, passes at once.
bool TPrimitiveDialog::BoxesRead() {
  for (const TFieldBox& f : FieldBoxes) {
    std::int32_t value = 0;
    bool read = true;
    switch (f.Kind) {
      case TBoxKind::Length: read = TakeLengthBox(f.Box, UnitNow, 0, value, f.Field); break;
      case TBoxKind::CoordinateX: read = TakeCoordinateBox(f.Box, Origin.X, UnitNow, 0, value, f.Field, World); break;
      case TBoxKind::CoordinateY: read = TakeCoordinateBox(f.Box, Origin.Y, UnitNow, 0, value, f.Field, World); break;
      case TBoxKind::Angle: read = TakeAngleBox(f.Box, 0, value, f.Field); break;
    }
    if (!read) return false;
  }
  return true;
}

void TPrimitiveDialog::OkClick() {
  // Every box is read before anything is changed: refused, the dialog stays
  // open and the object as it was.
  if (!BoxesRead()) return;
  // Runs the derived dialog's save, which changes the shape in place, before the dialog reports
  // Accepted. A caller that sees Accepted can thus use the shape's new values straight away.
  SaveProperties();
  done(QDialog::Accepted);
}

// ---- arc ----

TFrmArcDialog::TFrmArcDialog(QWidget* owner)
    : TPrimitiveDialog(owner, "FrmArcDialog", "Arc", "Arc.jpg", false, "OkButton", "OK1") {
  // These calls give grid rows 0 to 5 from top to bottom. The label names have to match the
  // caption table in InitDialog.
  RadiusEdit = AddEdit("RadiusEdit", "RadiusLabel", "Radius", TBoxKind::Length, "Radius");
  WidthEdit = AddEdit("WidthEdit", "WidthLabel", "Width", TBoxKind::Length, "Width");
  StartEdit = AddEdit("StartEdit", "StartAngleLabel", "Start Angle", TBoxKind::Angle, "Start Angle");
  EndAngleEdit = AddEdit("EndAngleEdit", "EndAngleLabel", "End Angle", TBoxKind::Angle, "End Angle");
  CenterXEdit = AddEdit("CenterXEdit", "CenterXLabel", "CenterX:", TBoxKind::CoordinateX, "Center X");
  CenterYEdit = AddEdit("CenterYEdit", "CenterYLabel", "Y:", TBoxKind::CoordinateY, "Center Y");
}

void TFrmArcDialog::InitDialog(TPCBArc* arc, std::int32_t scale, std::uint8_t filter, std::string_view languageName,
                               std::uint8_t positionLocked, const TPoint& origin, const TNetClass* nets,
                               const TLayerStack* layers) {
  (void)filter;  // always 0: every enabled and visible layer is offered
  // Pairs a caption number with the object name of the control it belongs to. The names repeat
  // those given in the constructor, so renaming a control means changing both places.
  static constexpr TCaptionTarget kTargets[] = {
      {571, ""},
      {572, "RadiusLabel"},
      {573, "WidthLabel"},
      {574, "EndAngleLabel"},
      {577, "StartAngleLabel"},
      {578, "CenterXLabel"},
      {579, "CenterYLabel"},
      {580, "PropertiesGroupBox"},
      {581, "LayerLabel"},
      {582, "NetLabel"},
      {583, "LockedCheckBox"},
      {kOkCaptionId, "OkButton"},
      {kCancelCaptionId, "CancelButton"},
  };
  ApplyDialogCaptions(*this, languageName, kTargets);
  Arc = arc;
  // Has to precede the show calls below, which use UnitNow and Origin.
  Keep(scale, origin, nets, layers);
  // A null arc leaves the dialog with its captions but no values, and SaveProperties then returns
  // without doing anything.
  if (Arc == nullptr) return;
  ShowLengthInBox(RadiusEdit, Arc->GetRadius(), UnitNow);
  ShowLengthInBox(WidthEdit, Arc->GetWidth(), UnitNow);
  StartEdit->setText(AngleQ(Arc->GetStartAngle()));
  EndAngleEdit->setText(AngleQ(Arc->GetEndAngle()));
  ShowCoordinateInBox(CenterXEdit, Arc->GetCenterX(), Origin.X, UnitNow);
  ShowCoordinateInBox(CenterYEdit, Arc->GetCenterY(), Origin.Y, UnitNow);
  ShowCommon(*Arc, 0);
  // Comes after ShowCommon, which sets the net box's enabled state and would otherwise undo this.
  // Radius, width, layer and the locked box stay editable.
  if (positionLocked == 1) {
    // The element type is spelled out because the list mixes QLineEdit and QComboBox pointers,
    // from which no common type could be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{StartEdit, EndAngleEdit, CenterXEdit, CenterYEdit,
                                                            NetComboBox}) {
      control->setEnabled(false);
    }
  }
}

// Writes back the values that differ from the arc's own, one property at a time. The start angle
// goes before the end angle, because the end is compared with the start the arc has by then.
void TFrmArcDialog::SaveProperties() {
  if (Arc == nullptr) return;
  SaveLayerAndNet(*Arc, false);
  const TPoint center = ReadPoint(CenterXEdit, CenterYEdit, Arc->GetCenter());
  if (PointDiffers(center, Arc->GetCenter())) Arc->MoveCenterTo(center);
  std::int32_t start = Arc->GetStartAngle();
  // Text that is not an angle leaves the start as it was.
  if (ReadAngle(StartEdit->text(), start) && start != Arc->GetStartAngle()) Arc->SetStartAngle(start);
  std::int32_t end = Arc->GetEndAngle();
  // Angles are counted in 1/10000 degree. With a start of 450000 (45 degrees) and an end of 455000
  // (45.5 degrees) the gap is 5000, below 9000, so the end becomes 450000. An end of 460000 is
  // 10000 away and is kept.
  if (ReadAngle(EndAngleEdit->text(), end)) {
    // An end closer than 0.9 degree to the start closes the arc into a circle.
    if (std::llabs(static_cast<long long>(end) - Arc->GetStartAngle()) < 9000) end = Arc->GetStartAngle();
    if (end != Arc->GetEndAngle()) Arc->SetEndAngle(end);
  }
  const std::int32_t radius = ReadLengthOf(RadiusEdit, Arc->GetRadius());
  if (ValueDiffers(radius, Arc->GetRadius())) Arc->SetRadius(radius);
  const std::int32_t width = ReadLengthOf(WidthEdit, Arc->GetWidth());
  if (ValueDiffers(width, Arc->GetWidth())) Arc->SetWidth(width);
  Arc->SetLocked(LockedCheckBox->isChecked() ? 1 : 0);
}

// ---- full circle ----

TFrmFullCircleDialog::TFrmFullCircleDialog(QWidget* owner)
    : TPrimitiveDialog(owner, "FrmFullCircleDialog", "Full Circle", "FullCircle.jpg", true, "OKButton", "OK1") {
  // Makes LayerComboBoxChange clear the keepout box when the user moves the circle to a layer
  // outside the copper range.
  UncheckKeepoutOffCopper = true;
  RadiusEdit = AddEdit("RadiusEdit", "RadiusLabel", "Radius", TBoxKind::Length, "Radius");
  LocationXEdit = AddEdit("LocationXEdit", "LocationXLabel", "Location X:", TBoxKind::CoordinateX, "Location X");
  LocationYEdit = AddEdit("LocationYEdit", "LocationYLabel", "Y:", TBoxKind::CoordinateY, "Location Y");
}

void TFrmFullCircleDialog::InitDialog(TPCBCircle* circle, std::int32_t scale, std::uint8_t positionLocked,
                                      std::string_view languageName, const TPoint& origin, const TNetClass* nets,
                                      const TLayerStack* layers) {
  static constexpr TCaptionTarget kTargets[] = {
      {831, ""},
      {832, "RadiusLabel"},
      {836, "LocationXLabel"},
      {837, "LocationYLabel"},
      {838, "PropertiesGroupBox"},
      {839, "LayerLabel"},
      {840, "NetLabel"},
      {841, "LockedCheckBox"},
      {842, "KeepoutCheckBox"},
      {kOkCaptionId, "OKButton"},
      {kCancelCaptionId, "CancelButton"},
  };
  ApplyDialogCaptions(*this, languageName, kTargets);
  Circle = circle;
  Keep(scale, origin, nets, layers);
  if (Circle == nullptr) return;
  ShowLengthInBox(RadiusEdit, Circle->GetRadius(), UnitNow);
  ShowCoordinateInBox(LocationXEdit, Circle->GetCenterX(), Origin.X, UnitNow);
  ShowCoordinateInBox(LocationYEdit, Circle->GetCenterY(), Origin.Y, UnitNow);
  ShowCommon(*Circle, Circle->GetKeepout());
  // Fixes the centre and the net but leaves the radius, layer, locked and keepout controls usable.
  // It must follow ShowCommon, which sets the net box's state.
  if (positionLocked == 1) {
    for (QWidget* control : std::initializer_list<QWidget*>{LocationXEdit, LocationYEdit, NetComboBox}) {
      control->setEnabled(false);
    }
  }
}

// Saves the layer and net first and the keepout last, since a keepout overrides the net just
// saved.
void TFrmFullCircleDialog::SaveProperties() {
  if (Circle == nullptr) return;
  SaveLayerAndNet(*Circle, false);
  const std::int32_t radius = ReadLengthOf(RadiusEdit, Circle->GetRadius());
  if (ValueDiffers(radius, Circle->GetRadius())) Circle->SetRadius(radius);
  const TPoint center = ReadPoint(LocationXEdit, LocationYEdit, Circle->GetCenter());
  if (PointDiffers(center, Circle->GetCenter())) Circle->SetCenter(center);
  Circle->SetLocked(LockedCheckBox->isChecked() ? 1 : 0);
  // Used without a null test because this dialog's constructor asks the base for a keepout box.
  Circle->SetKeepout(KeepoutCheckBox->isChecked() ? 1 : 0);
  // Has to come after SaveLayerAndNet, which may have just set the net still selected in the list.
  if (Circle->GetKeepout() == 1) Circle->SetNetID(0);
}

// ---- rectangle ----

TFrmRectangleDialog::TFrmRectangleDialog(QWidget* owner)
    : TPrimitiveDialog(owner, "FrmRectangleDialog", "Rectangle", "Rectangle.jpg", true, "OkButton", "OK1") {
  // The boxes hold two corners and a rotation, in the order X1, Y1, X2, Y2, rotation, and
  // BoxesRead checks them in that order.
  LocationX1Edit =
      AddEdit("LocationX1Edit", "LocationX1Label", "Location X1:", TBoxKind::CoordinateX, "Location X1");
  LocationY1Edit = AddEdit("LocationY1Edit", "LocationY1Label", "  Y1:", TBoxKind::CoordinateY, "Location Y1");
  LocationX2Edit =
      AddEdit("LocationX2Edit", "LocationX2Label", "Location X2:", TBoxKind::CoordinateX, "Location X2");
  LocationY2Edit = AddEdit("LocationY2Edit", "LocationY2Label", " Y2:", TBoxKind::CoordinateY, "Location Y2");
  RotationEdit = AddEdit("RotationEdit", "RotationLabel", "Rotation:", TBoxKind::Angle, "Rotation");
}

void TFrmRectangleDialog::InitDialog(TPCBRectangle* rectangle, std::int32_t scale, std::uint8_t filter,
                                     std::string_view languageName, std::uint8_t positionLocked, const TPoint& origin,
                                     const TNetClass* nets, const TLayerStack* layers) {
  (void)filter;
  static constexpr TCaptionTarget kTargets[] = {
      {1341, ""},
      {1346, "LocationX1Label"},
      {1347, "LocationY1Label"},
      {1343, "RotationLabel"},
      {1344, "LocationX2Label"},
      {1345, "LocationY2Label"},
      {1350, "PropertiesGroupBox"},
      {1351, "LayerLabel"},
      {1352, "NetLabel"},
      {1353, "LockedCheckBox"},
      {1354, "KeepoutCheckBox"},
      {kOkCaptionId, "OkButton"},
      {kCancelCaptionId, "CancelButton"},
  };
  ApplyDialogCaptions(*this, languageName, kTargets);
  Rectangle = rectangle;
  Keep(scale, origin, nets, layers);
  if (Rectangle == nullptr) return;
  const TPoint first = Rectangle->GetCorner1();
  const TPoint second = Rectangle->GetCorner2();
  ShowCoordinateInBox(LocationX1Edit, first.X, Origin.X, UnitNow);
  ShowCoordinateInBox(LocationY1Edit, first.Y, Origin.Y, UnitNow);
  ShowCoordinateInBox(LocationX2Edit, second.X, Origin.X, UnitNow);
  ShowCoordinateInBox(LocationY2Edit, second.Y, Origin.Y, UnitNow);
  // The angle is shown as text by AngleQ and read back by ReadAngle in SaveProperties; unlike the
  // corners it depends on neither unit nor origin.
  RotationEdit->setText(AngleQ(Rectangle->GetRotation()));
  ShowCommon(*Rectangle, Rectangle->GetKeepout());
  // Locks both corners and the net after ShowCommon has set the net box. The rotation box stays
  // enabled.
  if (positionLocked == 1) {
    for (QWidget* control : std::initializer_list<QWidget*>{LocationX1Edit, LocationY1Edit, LocationX2Edit,
                                                            LocationY2Edit, NetComboBox}) {
      control->setEnabled(false);
    }
  }
}

// Applies the corners first and the rotation last, because the turn is made around the middle of
// the corners as they stand after the edits.
void TFrmRectangleDialog::SaveProperties() {
  if (Rectangle == nullptr) return;
  SaveLayerAndNet(*Rectangle, false);
  const TPoint first = ReadPoint(LocationX1Edit, LocationY1Edit, Rectangle->GetCorner1());
  if (PointDiffers(first, Rectangle->GetCorner1())) Rectangle->MoveFirstCornerTo(first);
  // Compared with the second corner as it is after the first was moved. Should that move have
  // shifted it, the value in the boxes is put back here.
  const TPoint second = ReadPoint(LocationX2Edit, LocationY2Edit, Rectangle->GetCorner2());
  if (PointDiffers(second, Rectangle->GetCorner2())) Rectangle->SetSecondCorner(second);
  std::int32_t rotation = 0;
  if (ReadAngle(RotationEdit->text(), rotation)) {
    const TPoint a = Rectangle->GetCorner1();
    const TPoint b = Rectangle->GetCorner2();
    // Added in 64 bits because the sum of two coordinates may not fit in 32: 1500000000 twice
    // gives 3000000000, and half of that fits again. The division cuts toward zero, so corners at
    // -1 and -2 give -1.
    const auto middleX = static_cast<std::int32_t>((static_cast<std::int64_t>(a.X) + b.X) / 2);
    const auto middleY = static_cast<std::int32_t>((static_cast<std::int64_t>(a.Y) + b.Y) / 2);
    // The box holds the absolute angle, while the rectangle is turned by the difference. From
    // 450000 to 900000 the turn is 45.0 degrees; an unchanged angle gives 0. Converting to double
    // first keeps the fraction of a degree and avoids integer overflow.
    const double turn = (static_cast<double>(rotation) - Rectangle->GetRotation()) / 10000.0;
    Rectangle->Rotate(middleX, middleY, turn, 0);
  }
  Rectangle->SetLocked(LockedCheckBox->isChecked() ? 1 : 0);
  Rectangle->SetKeepout(KeepoutCheckBox->isChecked() ? 1 : 0);
  // Clears the net that SaveLayerAndNet may have set above, so this step has to stay after it.
  if (Rectangle->GetKeepout() == 1) Rectangle->SetNetID(0);
}

// ---- polygon ----

TFrmPolygonDialog::TFrmPolygonDialog(QWidget* owner)
    : TPrimitiveDialog(owner, "FrmPolygonDialog", "Polygon", "Polygon.jpg", true, "OKButton", "Ok1") {}

// Sets the shared fields directly instead of calling Keep, since it is given no scale. No unit is
// needed because this dialog has no length or coordinate boxes.
void TFrmPolygonDialog::InitDialog(TPCBPolygon* polygon, const TLayerStack* layers, std::uint8_t positionLocked,
                                   std::string_view languageName, const TPoint& origin, const TNetClass* nets) {
  static constexpr TCaptionTarget kTargets[] = {
      {1111, ""},
      {1114, "PropertiesGroupBox"},
      {1115, "LayerLabel"},
      {1116, "NetLabel"},
      {1117, "LockedCheckBox"},
      {1118, "KeepoutCheckBox"},
      {kOkCaptionId, "OKButton"},
      {kCancelCaptionId, "CancelButton"},
  };
  ApplyDialogCaptions(*this, languageName, kTargets);
  Polygon = polygon;
  Layers = layers;
  Nets = nets;
  Origin = origin;
  if (Polygon == nullptr) return;
  ShowCommon(*Polygon, Polygon->GetKeepout());
  // The net box is the one control locked here, and it has to happen after ShowCommon has decided
  // its state.
  if (positionLocked == 1) NetComboBox->setEnabled(false);
}

// Saves just the shared properties; the outline cannot be edited here. Passing true means the
// layer and net change solely when an entry is selected in their lists. A keepout ends with net id
// 0, whatever the net list shows.
void TFrmPolygonDialog::SaveProperties() {
  if (Polygon == nullptr) return;
  SaveLayerAndNet(*Polygon, true);
  Polygon->SetLocked(LockedCheckBox->isChecked() ? 1 : 0);
  Polygon->SetKeepout(KeepoutCheckBox->isChecked() ? 1 : 0);
  if (Polygon->GetKeepout() == 1) Polygon->SetNetID(0);
}

}  // namespace board
