#pragma once
// The property dialogs of the arc, full circle, rectangle and polygon. Each
// writes into the primitive it was given on OK and leaves it untouched on
// Cancel. Lengths and coordinates (relative to the board origin) are shown in
// the caller's unit; a typed value counts only when it lies 10 board units or
// more from the current one, so OK without edits never moves anything by the
// display's rounding. With the position-locked flag (several primitives
// selected) the position edits and the net list are shown but disabled.

#include <QDialog>

#include <vector>

#include <cstdint>
#include <string_view>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/rules/RuleListRows.h"
#include "geometry/GeoTypes.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace board {

class TLayerStack;
class TNetClass;
class TBasePCBShape;
class TPCBArc;
class TPCBCircle;
class TPCBRectangle;
class TPCBPolygon;

// A value read from an edited box differs from the current one when it lies
// this far or more; an untouched box is not read at all (see ReadLengthBox).
constexpr std::int32_t kChangeThreshold = 10;
bool ValueDiffers(std::int32_t value, std::int32_t current);

// What the four dialogs share: the properties group (layer, net, locked and,
// but for the arc, keep-out), the unit, the origin, the stack and net class.
class TPrimitiveDialog : public QDialog {
 public:
  QGroupBox* PropertiesGroupBox = nullptr;
  QComboBox* LayerComboBox = nullptr;
  QComboBox* NetComboBox = nullptr;
  QCheckBox* LockedCheckBox = nullptr;
  QCheckBox* KeepoutCheckBox = nullptr;  // nil in the arc dialog
  QPushButton* OkButton = nullptr;       // "OKButton" in the circle and polygon dialogs
  QPushButton* CancelButton = nullptr;

  const TDisplayUnit& Unit() const { return UnitNow; }
  // Where the coordinates typed may lie: the board square unless the
  // footprint editor says otherwise.
  void SetCoordinateWorld(TCoordinateWorld world) { World = world; }
  void LayerComboBoxChange();
  void KeepoutCheckBoxClick();
  void ESC1Click();

 protected:
  TPrimitiveDialog(QWidget* owner, const char* formName, const char* caption, const char* picture,
                   bool keepout, const char* okName, const char* enterName);
  // What a box of the fields area holds: OK refuses a text that is none.
  enum class TBoxKind { Length, CoordinateX, CoordinateY, Angle };
  // A labelled edit in the fields area; `field` names it in a refusal.
  QLineEdit* AddEdit(const char* name, const char* labelName, const char* caption, TBoxKind kind, const char* field);
  // Every box of the fields area reads as what it holds; at the first that
  // does not, the refusal (RefuseBox) and false.
  bool BoxesRead();
  void Keep(std::int32_t scale, const TPoint& origin, const TNetClass* nets, const TLayerStack* layers);
  // Layer and net lists, locked and keep-out boxes, and the net list's state.
  void ShowCommon(const TBasePCBShape& shape, std::uint8_t keepout);
  // Layer and net from the lists, when they name one.
  void SaveLayerAndNet(TBasePCBShape& shape, bool onlySelected) const;
  std::int32_t ReadLengthOf(const QLineEdit* edit, std::int32_t current) const;
  // The point from two coordinate edits, starting at `current`.
  TPoint ReadPoint(const QLineEdit* x, const QLineEdit* y, const TPoint& current) const;
  static bool PointDiffers(const TPoint& a, const TPoint& b);
  virtual void SaveProperties() = 0;
  void OkClick();

  QWidget* Fields = nullptr;
  struct TFieldBox {
    QLineEdit* Box;
    TBoxKind Kind;
    const char* Field;
  };
  std::vector<TFieldBox> FieldBoxes;
  bool UncheckKeepoutOffCopper = false;
  const TLayerStack* Layers = nullptr;
  const TNetClass* Nets = nullptr;
  TDisplayUnit UnitNow;
  TPoint Origin{0, 0};
  TCoordinateWorld World = TCoordinateWorld::BoardSquare;

 private:
  int FieldRow = 0;
};

class TFrmArcDialog : public TPrimitiveDialog {
 public:
  explicit TFrmArcDialog(QWidget* owner = nullptr);
  void InitDialog(TPCBArc* arc, std::int32_t scale, std::uint8_t filter, std::string_view languageName,
                  std::uint8_t positionLocked, const TPoint& origin, const TNetClass* nets, const TLayerStack* layers);
  void OkButtonClick() { OkClick(); }
  void OK1Click() { OkClick(); }

  QLineEdit* RadiusEdit = nullptr;
  QLineEdit* WidthEdit = nullptr;
  QLineEdit* StartEdit = nullptr;
  QLineEdit* EndAngleEdit = nullptr;
  QLineEdit* CenterXEdit = nullptr;
  QLineEdit* CenterYEdit = nullptr;

 protected:
  void SaveProperties() override;

 private:
  TPCBArc* Arc = nullptr;
};

class TFrmFullCircleDialog : public TPrimitiveDialog {
 public:
  explicit TFrmFullCircleDialog(QWidget* owner = nullptr);
  void InitDialog(TPCBCircle* circle, std::int32_t scale, std::uint8_t positionLocked, std::string_view languageName,
                  const TPoint& origin, const TNetClass* nets, const TLayerStack* layers);
  void OKButtonClick() { OkClick(); }
  void OK1Click() { OkClick(); }

  QLineEdit* RadiusEdit = nullptr;
  QLineEdit* LocationXEdit = nullptr;
  QLineEdit* LocationYEdit = nullptr;

 protected:
  void SaveProperties() override;

 private:
  TPCBCircle* Circle = nullptr;
};

class TFrmRectangleDialog : public TPrimitiveDialog {
 public:
  explicit TFrmRectangleDialog(QWidget* owner = nullptr);
  void InitDialog(TPCBRectangle* rectangle, std::int32_t scale, std::uint8_t filter, std::string_view languageName,
                  std::uint8_t positionLocked, const TPoint& origin, const TNetClass* nets,
                  const TLayerStack* layers);
  void OkButtonClick() { OkClick(); }
  void OK1Click() { OkClick(); }

  QLineEdit* LocationX1Edit = nullptr;
  QLineEdit* LocationY1Edit = nullptr;
  QLineEdit* LocationX2Edit = nullptr;
  QLineEdit* LocationY2Edit = nullptr;
  QLineEdit* RotationEdit = nullptr;

 protected:
  void SaveProperties() override;

 private:
  TPCBRectangle* Rectangle = nullptr;
};

class TFrmPolygonDialog : public TPrimitiveDialog {
 public:
  explicit TFrmPolygonDialog(QWidget* owner = nullptr);
  void InitDialog(TPCBPolygon* polygon, const TLayerStack* layers, std::uint8_t positionLocked,
                  std::string_view languageName, const TPoint& origin, const TNetClass* nets);
  void OKButtonClick() { OkClick(); }
  void Ok1Click() { OkClick(); }

 protected:
  void SaveProperties() override;

 private:
  TPCBPolygon* Polygon = nullptr;
};

}  // namespace board
