/*
 * Declares two dialogs that are used alike: construct, call Init with the object to edit, then
 * run. The constructor creates the widgets behind the public pointers, and ApplyChanges writes
 * straight into the object, so the caller has no values to fetch after OK. Neither dialog owns the
 * object or the layer stack.
 */
#pragma once
// The property dialogs of a coordinate marker and of an "original" dimension:
// sizes and location in display units without origin, layer, unit style and the
// locked flag. The marker's text font is edited on a working copy of its text.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "board/editor/rules/RuleListRows.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace board {

class TBaseCoordinate;
class TBaseOriginal;
class TLayerStack;
class TPCBText;

class TCoordinateDialogue : public QDialog {
 public:
  explicit TCoordinateDialogue(QWidget* owner = nullptr);
  ~TCoordinateDialogue() override;

  // Must come before the dialog is run; until then Marker is null and ApplyChanges changes
  // nothing.
  void Init(TBaseCoordinate* marker, std::int32_t unitScale, std::string_view language, const TLayerStack* layers);
  void FontButtonClick();
  void ApplyChanges();
  // The copy that the font dialog edits, not the marker's text; its font and size reach the marker
  // on OK.
  TPCBText& WorkingText() { return *Text; }

  QLineEdit* LineWidthEdit = nullptr;
  QLineEdit* SizeEdit = nullptr;
  QLineEdit* LocationXEdit = nullptr;
  QLineEdit* LocationYEdit = nullptr;
  QLineEdit* TextHeightEdit = nullptr;
  QLineEdit* TextWidthEdit = nullptr;
  QComboBox* LayerComboBox = nullptr;
  QComboBox* UnitStyleComboBox = nullptr;
  QCheckBox* LockedCheckBox = nullptr;
  QPushButton* FontButton = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  TBaseCoordinate* Marker = nullptr;
  const TLayerStack* Layers = nullptr;
  // Set by Init and used again when the boxes are read, so both directions convert alike.
  TDisplayUnit Unit;
  std::string Language;
  // Created in the constructor and never null, even before Init.
  std::unique_ptr<TPCBText> Text;
};

class TOriginoalDimensionForm : public QDialog {
 public:
  explicit TOriginoalDimensionForm(QWidget* owner = nullptr);
  ~TOriginoalDimensionForm() override;

  void Init(TBaseOriginal* dimension, std::int32_t unitScale, std::string_view language, const TLayerStack* layers);
  void ApplyChanges();

  // Start and end boxes are read even when blank, unlike the size boxes below.
  QLineEdit* StartXEdit = nullptr;
  QLineEdit* StartYEdit = nullptr;
  QLineEdit* EndXEdit = nullptr;
  QLineEdit* EndYEdit = nullptr;
  QLineEdit* LineWidthEdit = nullptr;
  QLineEdit* TextWidthEdit = nullptr;
  QLineEdit* HeightEdit = nullptr;
  QLineEdit* TextHeightEdit = nullptr;
  QComboBox* LayerComboBox = nullptr;
  QComboBox* FontComboBox = nullptr;
  QComboBox* UnitStyleComboBox = nullptr;
  QCheckBox* LockedCheckBox = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  TBaseOriginal* Dimension = nullptr;
  const TLayerStack* Layers = nullptr;
  TDisplayUnit Unit;
};

}  // namespace board
