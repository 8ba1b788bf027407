/*
 * Holds the property dialogs of lines, full circles and polygons on a common base. The base builds
 * the layer box and the buttons, and turns OK into a call of the dialog's own SaveProperties. A
 * dialog adds its boxes in the constructor; its Setup calls Keep first, because showing lengths
 * and filling the layer list depend on the unit and layers kept there. SaveProperties reads the
 * boxes into local values, checks them and only then writes to the shape, so a refused box leaves
 * the shape untouched. The shape is held by plain pointer and must outlive its use by the dialog.
 */
#include "libraries/footprint/editor/FotrelPrimitiveDialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"

namespace fotrel {

using board::Named;
using board::NamedLabel;

// No point of a footprint's object lies beyond the coordinate range on either side.
constexpr std::int64_t kWorldReach = std::numeric_limits<std::int32_t>::max();

// Spaces alone count as blank. In these dialogs and the pad dialog a blank box means that the old
// value stays, not zero.
bool EditIsBlank(const QLineEdit* edit) { return edit->text().trimmed().isEmpty(); }

// The name of the OK button is a parameter because the dialogs differ in its case ("OkButton",
// "OKButton"), and their caption tables refer to the controls by name.
TFotrelShapeDialog::TFotrelShapeDialog(QWidget* owner, const char* formName, const char* caption, const char* okName,
                                       const char* okCaption, const char* layerCaption)
    : QDialog(owner) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QString::fromUtf8(caption));
  auto* root = new QVBoxLayout(this);
  Fields = new QGridLayout;
  root->addLayout(Fields);
  PropertiesGroupBox = Named(new QGroupBox(QStringLiteral("Properties")), "PropertiesGroupBox");
  auto* properties = new QGridLayout(PropertiesGroupBox);
  properties->addWidget(NamedLabel("LayerLabel", layerCaption), 0, 0);
  LayerComboBox = Named(new QComboBox, "LayerComboBox");
  properties->addWidget(LayerComboBox, 0, 1);
  root->addWidget(PropertiesGroupBox);
  board::AddOkCancelRow(*this, root, OkButton, okName, okCaption, CancelButton, "CancelButton");
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  board::InstallDialogKeys(*this, "ESC1", "", {});
}

// FieldRow counts fields, not rows: two pairs of label and box share a grid row. At 3 it gives row
// 1, the label in column 2 and the box in column 3. The order of the calls therefore sets the
// layout.
QLineEdit* TFotrelShapeDialog::AddEdit(const char* name, const char* labelName, const char* caption) {
  const int row = FieldRow / 2;
  const int column = (FieldRow % 2) * 2;
  ++FieldRow;
  Fields->addWidget(NamedLabel(labelName, caption), row, column);
  auto* edit = Named(new QLineEdit, name);
  Fields->addWidget(edit, row, column + 1);
  return edit;
}

void TFotrelShapeDialog::Keep(const board::TLayerStack* layers, std::int32_t unitFactor) {
  Layers = layers;
  Unit = board::UnitOfScale(unitFactor);
}

void TFotrelShapeDialog::FillLayers(const board::TBasePCBShape& shape) {
  LayerComboBox->clear();
  if (Layers == nullptr) return;
  int own = -1;
  // Layer codes start at 1, so the count itself is still a valid code.
  for (std::int32_t code = 1; code <= Layers->GetCount(); ++code) {
    const board::TLayer* layer = Layers->GetLayer(code);
    if (layer == nullptr || layer->GetEnabled() != 1 || layer->GetVisible() != 1) continue;
    LayerComboBox->addItem(board::Q(layer->GetName()));
    // The position in the list is kept, not the code. With layer 2 of three hidden, layer 3 stands
    // at index 1.
    if (code == shape.GetLayer()) own = LayerComboBox->count() - 1;
  }
  // The list selects its first entry by itself: a layer not listed shows none.
  LayerComboBox->setCurrentIndex(own);
}

void TFotrelShapeDialog::SaveLayer(board::TBasePCBShape& shape) const {
  // With no entry chosen the shape keeps its layer. That is how an object on a hidden or disabled
  // layer, which FillLayers does not list, comes through OK unmoved.
  if (Layers == nullptr || LayerComboBox->count() == 0 || LayerComboBox->currentIndex() < 0) return;
  // Looked up by name, since skipped layers make the list index useless as a code.
  if (const board::TLayer* layer = Layers->FindLayerByName(board::S(LayerComboBox->currentText())))
    shape.SetLayer(layer->GetCode());
}

// A coordinate lies about the reference point no farther than the board's edge, and
// a length reaches no farther than that edge: an object so placed stays within the
// coordinate range. A refused box keeps the dialog open.
bool TFotrelShapeDialog::TakeCoordinate(QLineEdit* edit, std::int32_t current, std::int32_t& value,
                                        std::string_view field) const {
  // Set first, so that a blank box yields the old value. The old value comes in as a copy, which
  // lets callers pass one variable for both arguments.
  value = current;
  return EditIsBlank(edit) ||
         board::TakeCoordinateBox(edit, 0, Unit, current, value, field, board::TCoordinateWorld::Footprint);
}

bool TFotrelShapeDialog::RefuseReach(QLineEdit* edit, std::int64_t reach, std::int64_t room,
                                     std::string_view field) const {
  // True means that the value fits, as with the two Take methods, so callers leave when they get
  // false.
  if (reach <= room) return true;
  // The bound shown rounded down to the unit's precision, so that it is taken when typed.
  const std::int64_t step = std::max<std::int64_t>(1, Unit.Factor / std::max(1, Unit.Precision));
  // With a factor of 10000 and a precision of 1000 the step is 10, and a room of 123456 is shown
  // as 123450. A negative room is shown as 0. The cast cannot overflow: the room is smaller than
  // the reach here, and the callers pass a 32-bit value as reach.
  const auto most = static_cast<std::int32_t>(std::max<std::int64_t>(0, room) / step * step);
  return board::RefuseBox(edit, std::string(field) + ": \"" + board::S(edit->text().trimmed()) +
                                    "\" is out of range (" + board::S(board::LengthQ(0, Unit)) + " to " +
                                    board::S(board::LengthQ(most, Unit)) + ")");
}

bool TFotrelShapeDialog::TakeLength(QLineEdit* edit, std::int32_t current, std::int32_t& value,
                                    std::string_view field) const {
  value = current;
  return EditIsBlank(edit) || board::TakeLengthBox(edit, Unit, current, value, field);
}

void TFotrelShapeDialog::ShowLength(QLineEdit* edit, std::int32_t value) const {
  board::ShowLengthInBox(edit, value, Unit);
}

void TFotrelShapeDialog::OkButtonClick() {
  // After a refusal nothing is closed, so the user can correct the box and press OK again.
  if (SaveProperties()) done(QDialog::Accepted);
}

// ---- line ----

TFrmLineDialog::TFrmLineDialog(QWidget* owner)
    : TFotrelShapeDialog(owner, "FrmLineDialog", "Line", "OkButton", "Ok", "Layer:") {
  StartxEdit = AddEdit("StartxEdit", "StartXLabel", "Start   X:");
  StartYEdit = AddEdit("StartYEdit", "StartYLabel", "Y:");
  EndXEdit = AddEdit("EndXEdit", "EndXLabel", "End   X:");
  EndYEdit = AddEdit("EndYEdit", "EndYLabel", "Y:");
  WidthEdit = AddEdit("WidthEdit", "WidthLabel", "Width");
}

void TFrmLineDialog::Setup(const board::TLayerStack* layers, board::TPCBLine* line, std::string_view languageName,
                           std::int32_t unitFactor) {
  static constexpr board::TCaptionTarget kCaptions[] = {
      {981, ""},           {982, "StartXLabel"},        {991, "StartYLabel"},
      {986, "EndXLabel"},  {992, "EndYLabel"},          {985, "WidthLabel"},
      {987, "PropertiesGroupBox"}, {988, "LayerLabel"}, {board::kOkCaptionId, "OkButton"},
      {board::kCancelCaptionId, "CancelButton"},
  };
  board::ApplyDialogCaptions(*this, languageName, kCaptions);
  // Has to come before the ShowLength and FillLayers calls below, which use the unit and the
  // layers stored here.
  Keep(layers, unitFactor);
  Line = line;
  if (line == nullptr) return;
  ShowLength(StartxEdit, line->GetStartPoint().X);
  ShowLength(StartYEdit, line->GetStartPoint().Y);
  ShowLength(WidthEdit, line->GetWidth());
  ShowLength(EndXEdit, line->GetEndPoint().X);
  ShowLength(EndYEdit, line->GetEndPoint().Y);
  FillLayers(*line);
}

bool TFrmLineDialog::SaveProperties() {
  // With no line there is nothing to write, and OK simply closes the dialog as accepted.
  if (Line == nullptr) return true;
  TPoint start = Line->GetStartPoint(), end = Line->GetEndPoint();
  std::int32_t width = Line->GetWidth();
  // The values go into locals, and the chain stops at the first refused box. Writing straight to
  // the line would leave it half changed when a later box is refused.
  if (!TakeCoordinate(StartxEdit, start.X, start.X, "Start X") ||
      !TakeCoordinate(StartYEdit, start.Y, start.Y, "Start Y") || !TakeCoordinate(EndXEdit, end.X, end.X, "End X") ||
      !TakeCoordinate(EndYEdit, end.Y, end.Y, "End Y") || !TakeLength(WidthEdit, width, width, "Width"))
    return false;
  // The stroke reaches half its width beyond either end (an end kept from the tool may
  // lie farther out than a typed one).
  const std::int64_t farthest = std::max({std::abs(std::int64_t{start.X}), std::abs(std::int64_t{start.Y}),
                                          std::abs(std::int64_t{end.X}), std::abs(std::int64_t{end.Y})});
  // Half the width plus the farthest coordinate must stay within the reach, so the width may be
  // twice what is left. With an end at 2147000000 there remain 483647 units, and the width may be
  // up to 967294.
  if (!RefuseReach(WidthEdit, width, 2 * (kWorldReach - farthest), "Width")) return false;
  Line->SetStartPoint(start);
  Line->SetEndPoint(end);
  Line->SetWidth(width);
  SaveLayer(*Line);
  return true;
}

// ---- full circle ----

TFrmFullCircleDialog::TFrmFullCircleDialog(QWidget* owner)
    : TFotrelShapeDialog(owner, "FrmFullCircleDialog", "Full Circle", "OKButton", "OK", "Layer") {
  LocationXEdit = AddEdit("LocationXEdit", "LocationXLabel", "Location X:");
  LocationYEdit = AddEdit("LocationYEdit", "LocationYLabel", "Y:");
  RadiusEdit = AddEdit("RadiusEdit", "RadiusLabel", "Radius");
}

void TFrmFullCircleDialog::Setup(const board::TLayerStack* layers, board::TPCBCircle* circle,
                                 std::string_view languageName, std::int32_t unitFactor) {
  static constexpr board::TCaptionTarget kCaptions[] = {
      {831, ""},
      {836, "LocationXLabel"},
      {837, "LocationYLabel"},
      {832, "RadiusLabel"},
      {838, "PropertiesGroupBox"},
      {839, "LayerLabel"},
      {board::kOkCaptionId, "OKButton"},
      {board::kCancelCaptionId, "CancelButton"},
  };
  board::ApplyDialogCaptions(*this, languageName, kCaptions);
  Keep(layers, unitFactor);
  Circle = circle;
  if (circle == nullptr) return;
  ShowLength(RadiusEdit, circle->GetRadius());
  ShowLength(LocationXEdit, circle->GetCenterX());
  ShowLength(LocationYEdit, circle->GetCenterY());
  FillLayers(*circle);
}

// Works as the line's does: the boxes are taken first, then the reach is checked, and the circle
// is written last.
bool TFrmFullCircleDialog::SaveProperties() {
  if (Circle == nullptr) return true;
  std::int32_t radius = Circle->GetRadius(), x = Circle->GetCenterX(), y = Circle->GetCenterY();
  if (!TakeLength(RadiusEdit, radius, radius, "Radius") || !TakeCoordinate(LocationXEdit, x, x, "Location X") ||
      !TakeCoordinate(LocationYEdit, y, y, "Location Y"))
    return false;
  // Widened before std::abs, because -2147483648 has no positive counterpart in 32 bits. For such
  // a centre the room below becomes -1, and even a radius of 0 is refused.
  const std::int64_t farthest = std::max(std::abs(std::int64_t{x}), std::abs(std::int64_t{y}));
  // The circle reaches its full radius from the centre, so the room is not doubled as it is for a
  // line's width: a centre at 2147000000 allows a radius up to 483647.
  if (!RefuseReach(RadiusEdit, radius, kWorldReach - farthest, "Radius")) return false;
  Circle->SetRadius(radius);
  Circle->SetCenter({x, y});
  SaveLayer(*Circle);
  return true;
}

// ---- polygon ----

TFrmPolygonDialog::TFrmPolygonDialog(QWidget* owner)
    : TFotrelShapeDialog(owner, "FrmPolygonDialog", "Polygon", "OKButton", "OK", "Layer") {}

void TFrmPolygonDialog::Setup(const board::TLayerStack* layers, board::TPCBPolygon* polygon,
                              std::string_view languageName) {
  static constexpr board::TCaptionTarget kCaptions[] = {
      {1111, ""},
      {1114, "PropertiesGroupBox"},
      {1115, "LayerLabel"},
      {board::kOkCaptionId, "OKButton"},
  };
  board::ApplyDialogCaptions(*this, languageName, kCaptions);
  // The dialog shows no lengths, so the unit has no effect here; Keep is called for the layers.
  Keep(layers, board::kMilScale);
  Polygon = polygon;
  if (polygon != nullptr) FillLayers(*polygon);
}

// The layer is the one property edited, and no box can be refused, so OK closes the dialog with or
// without a polygon.
bool TFrmPolygonDialog::SaveProperties() {
  if (Polygon != nullptr) SaveLayer(*Polygon);
  return true;
}

}  // namespace fotrel
