#pragma once
// The footprint editor's own small property dialogs: "Line", "Full Circle" and
// "Polygon". Each edits its object in place on OK and leaves it untouched on
// Cancel or Esc. An edit left empty keeps its value; the layer list offers the
// layers in use and shown, and an object on another layer shows no selection
// and keeps its layer unless the user picks one. No range checks are made.
//
// Boxes that were not edited read back as the exact value they were set up
// with, so OK without edits never moves anything by the shown rounding.

#include <QDialog>

#include <cstdint>
#include <string_view>

#include "board/editor/rules/RuleListRows.h"

class QComboBox;
class QGroupBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

namespace board {
class TBasePCBShape;
class TLayerStack;
class TPCBCircle;
class TPCBLine;
class TPCBPolygon;
}  // namespace board

namespace fotrel {

// An edit box whose text is empty once blanks are dropped: its value is kept.
bool EditIsBlank(const QLineEdit* edit);

// What the three share: the properties group with the layer list, the buttons,
// the Esc item, the unit.
class TFotrelShapeDialog : public QDialog {
 public:
  QGroupBox* PropertiesGroupBox = nullptr;
  QComboBox* LayerComboBox = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;
  void OkButtonClick();

 protected:
  TFotrelShapeDialog(QWidget* owner, const char* formName, const char* caption, const char* okName,
                     const char* okCaption, const char* layerCaption);
  QLineEdit* AddEdit(const char* name, const char* labelName, const char* caption);
  void Keep(const board::TLayerStack* layers, std::int32_t unitFactor);
  // The layers of codes 1..count in use and shown; the shape's own one selected.
  void FillLayers(const board::TBasePCBShape& shape);
  // The layer named by the list's text, when the list has entries and one has that name.
  void SaveLayer(board::TBasePCBShape& shape) const;
  // The value of a box into `value` (`current` for a blank one); false when the box
  // was refused, its message shown.
  bool TakeCoordinate(QLineEdit* edit, std::int32_t current, std::int32_t& value, std::string_view field) const;
  bool TakeLength(QLineEdit* edit, std::int32_t current, std::int32_t& value, std::string_view field) const;
  // False, the box refused naming its range 0 to `room`, when `reach` is beyond it.
  bool RefuseReach(QLineEdit* edit, std::int64_t reach, std::int64_t room, std::string_view field) const;
  void ShowLength(QLineEdit* edit, std::int32_t value) const;
  // False when a box was refused: nothing is changed and the dialog stays open.
  virtual bool SaveProperties() = 0;

  const board::TLayerStack* Layers = nullptr;
  board::TDisplayUnit Unit;

 private:
  QGridLayout* Fields = nullptr;
  int FieldRow = 0;
};

class TFrmLineDialog : public TFotrelShapeDialog {
 public:
  explicit TFrmLineDialog(QWidget* owner = nullptr);
  void Setup(const board::TLayerStack* layers, board::TPCBLine* line, std::string_view languageName,
             std::int32_t unitFactor);

  QLineEdit* StartxEdit = nullptr;
  QLineEdit* StartYEdit = nullptr;
  QLineEdit* EndXEdit = nullptr;
  QLineEdit* EndYEdit = nullptr;
  QLineEdit* WidthEdit = nullptr;

 protected:
  bool SaveProperties() override;

 private:
  board::TPCBLine* Line = nullptr;
};

class TFrmFullCircleDialog : public TFotrelShapeDialog {
 public:
  explicit TFrmFullCircleDialog(QWidget* owner = nullptr);
  void Setup(const board::TLayerStack* layers, board::TPCBCircle* circle, std::string_view languageName,
             std::int32_t unitFactor);

  QLineEdit* LocationXEdit = nullptr;
  QLineEdit* LocationYEdit = nullptr;
  QLineEdit* RadiusEdit = nullptr;

 protected:
  bool SaveProperties() override;

 private:
  board::TPCBCircle* Circle = nullptr;
};

class TFrmPolygonDialog : public TFotrelShapeDialog {
 public:
  explicit TFrmPolygonDialog(QWidget* owner = nullptr);
  void Setup(const board::TLayerStack* layers, board::TPCBPolygon* polygon, std::string_view languageName);

 protected:
  bool SaveProperties() override;

 private:
  board::TPCBPolygon* Polygon = nullptr;
};

}  // namespace fotrel
