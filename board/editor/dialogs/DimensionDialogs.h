#pragma once
// The property dialogs of the dimensions, built on one pattern: a table of
// fields in the order they are written back, each a length, a signed length,
// a coordinate, a rotation, an angular step, a list, a precision, the lock or
// the layer, some only shown (disabled) and some only shown and never written.
// Lengths are shown in the caller's unit; the layer list offers the enabled
// mechanical layers; a list without a selected entry (a stored code the list
// lacks) leaves its value. The value text's font is edited on a private text
// object and reaches the dimension on OK as font name and font height only.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/editor/dialogs/DialogCommon.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace board {

class TLayerStack;
class TPCBText;
class TLinear;
class TBaseline;
class TLinearDiameter;
class TAngular;
class TCenter;
class TDatum;
class TDimension;
class TLeader;
class TRadial;
class TRadialDiameter;

enum class TDimFieldKind : std::uint8_t {
  Length,            // unsigned length
  Signed,            // signed length (offsets)
  Coordinate,        // absolute board coordinate, signed
  Rotation,          // degrees, three decimals; x x 10000 to the nearest integer
  WholeRotation,     // as Rotation, but 360 taken off once and whole degrees kept
  AngularStep,       // shortest decimal form; x x 10000 to the nearest integer
  WholeAngularStep,  // whole degrees n: n x 10000, less a full turn at 360 or more
  List,              // index = stored byte
  Precision,         // spin box
  Flag,              // check box: the lock, the dot
  Text,              // a string; an empty text keeps it
  Layer,             // the enabled mechanical layers
};

struct TDimField {
  const char* Control;
  const char* LabelName;  // nil: no label of its own
  const char* Caption;
  TDimFieldKind Kind;
  bool Shown = false;    // disabled in the form
  bool Written = true;   // false: only shown
  std::vector<const char*> Items;  // List
  int Minimum = 0;                 // Precision
  int Maximum = 6;
  std::function<std::int32_t()> Get;
  std::function<void(std::int32_t)> Set;
  std::function<std::string()> GetText;                 // Text
  std::function<void(const std::string&)> SetText;
};

class TDimensionDialog : public QDialog {
 public:
  ~TDimensionDialog() override;

  void OkButtonClick();
  void OK1Click() { OkButtonClick(); }
  void ESC1Click();
  void FontButtonClick();

  // A field's control by its name (QLineEdit, QComboBox, QSpinBox or QCheckBox).
  template <class T>
  T* Control(const char* name) const {
    return findChild<T*>(QString::fromLatin1(name));
  }
  TPCBText* PrivateText() { return FontText.get(); }

  QPushButton* FontButton = nullptr;  // nil in the centre dialog
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 protected:
  // `enterName` nil: Enter has no shortcut in this dialog.
  TDimensionDialog(QWidget* owner, const char* formName, const char* caption, bool font, bool editableLayer,
                   const char* cancelName, const char* enterName);
  void Build(std::vector<TDimField> fields);
  // Captions, the kept values, the controls, then the value text's copy.
  void Setup(TPCBText* valueText, std::int32_t scale, std::string_view languageName, const TLayerStack* layers,
             std::span<const TCaptionTarget> captions);
  virtual void AfterFill() {}

  std::vector<TDimField> Fields;

 private:
  void ShowProperties();
  void SaveProperties();

  std::unique_ptr<TPCBText> FontText;
  TPCBText* ValueText = nullptr;
  const TLayerStack* Layers = nullptr;
  std::string Language;
  TDisplayUnit UnitNow;
  bool EditableLayer = false;
  QGridLayout* Grid = nullptr;
  std::vector<QWidget*> Controls;
};

class TLinearDialog : public TDimensionDialog {
 public:
  explicit TLinearDialog(QWidget* owner = nullptr);
  void InitDialog(TLinear* dimension, std::int32_t scale, std::string_view languageName, const TLayerStack* layers);

 private:
  TLinear* Dim = nullptr;
};

class TFrmRadialDialog : public TDimensionDialog {
 public:
  explicit TFrmRadialDialog(QWidget* owner = nullptr);
  void InitDialog(TRadial* dimension, std::int32_t scale, std::string_view languageName, const TLayerStack* layers);

 private:
  TRadial* Dim = nullptr;
};

class TFrmBaselineDialog : public TDimensionDialog {
 public:
  explicit TFrmBaselineDialog(QWidget* owner = nullptr);
  void InitDialog(TBaseline* dimension, std::int32_t scale, std::string_view languageName,
                  const TLayerStack* layers);

 private:
  TBaseline* Dim = nullptr;
};

class TFrmLinearDiameterDialog : public TDimensionDialog {
 public:
  explicit TFrmLinearDiameterDialog(QWidget* owner = nullptr);
  void InitDialog(TLinearDiameter* dimension, std::int32_t scale, std::string_view languageName,
                  const TLayerStack* layers);
  void ESC2Click() { ESC1Click(); }

 private:
  TLinearDiameter* Dim = nullptr;
};

class TFrmAngularDialog : public TDimensionDialog {
 public:
  explicit TFrmAngularDialog(QWidget* owner = nullptr);
  void InitDialog(TAngular* dimension, std::int32_t scale, std::string_view languageName, const TLayerStack* layers);

 private:
  TAngular* Dim = nullptr;
};

class TFrmRadialDiameterDialog : public TDimensionDialog {
 public:
  explicit TFrmRadialDiameterDialog(QWidget* owner = nullptr);
  void InitDialog(TRadialDiameter* dimension, std::int32_t scale, std::string_view languageName,
                  const TLayerStack* layers);

 private:
  TRadialDiameter* Dim = nullptr;
};

class TFrmLeaderDialog : public TDimensionDialog {
 public:
  explicit TFrmLeaderDialog(QWidget* owner = nullptr);
  void InitDialog(TLeader* dimension, std::int32_t scale, std::string_view languageName, const TLayerStack* layers);
  // The dot size edit follows the dot box; the shape size edit is off for "None".
  void DotCheckBoxClick();
  void ShapeComboBoxChange();

 protected:
  void AfterFill() override;

 private:
  TLeader* Dim = nullptr;
};

class TFrmDatumDialog : public TDimensionDialog {
 public:
  explicit TFrmDatumDialog(QWidget* owner = nullptr);
  void InitDialog(TDatum* dimension, std::int32_t scale, std::string_view languageName, const TLayerStack* layers);

 private:
  TDatum* Dim = nullptr;
};

class TFrmCenterDialog : public TDimensionDialog {
 public:
  explicit TFrmCenterDialog(QWidget* owner = nullptr);
  void InitDialog(TCenter* dimension, std::int32_t scale, std::string_view languageName, const TLayerStack* layers);

 private:
  TCenter* Dim = nullptr;
};

class TFrmDimensionDialog : public TDimensionDialog {
 public:
  explicit TFrmDimensionDialog(QWidget* owner = nullptr);
  void InitDialog(TDimension* dimension, std::int32_t scale, std::string_view languageName,
                  const TLayerStack* layers);

 private:
  TDimension* Dim = nullptr;
};

}  // namespace board
