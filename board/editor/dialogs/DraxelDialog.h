#pragma once
// "Import From Cad Files": which board layer each layer of an imported drawing
// goes to, the drawing's unit and the width of lines that carry none.

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace board {

class TLayer;
class TLayerStack;

// One layer of the drawing and the board layer object the frame made for it; OK
// gives the object the code of the board layer chosen for it.
struct TDrawingLayer {
  std::string Name;
  TLayer* Layer = nullptr;
};

class TDraxelDialog : public QDialog {
 public:
  explicit TDraxelDialog(QWidget* owner = nullptr);

  // Sets the width to 50000 (5 mil) and the unit to imperial, and adds a row for
  // each drawing layer with the board layer of the same name (blanks of the board
  // name dropped, case ignored) chosen, else the first layer of the stack.
  void Load(TLayerStack* layerStack, std::vector<TDrawingLayer>* layers, std::int32_t* width, std::uint8_t* unit);
  void OkButtonClick();

  QScrollArea* LayerMappingScrollBox = nullptr;
  QGroupBox* UnitGroup = nullptr;
  QRadioButton* ImperialButton = nullptr;
  QRadioButton* MetricButton = nullptr;
  QGroupBox* DLWidth = nullptr;
  QLineEdit* WidthEdit = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;
  // One list per drawing layer, in the drawing's order.
  std::vector<QComboBox*> LayerBoxes;

 private:
  QWidget* rows_ = nullptr;
  QButtonGroup* unitGroup_ = nullptr;
  TLayerStack* layerStack_ = nullptr;
  std::vector<TDrawingLayer>* layers_ = nullptr;
  std::int32_t* width_ = nullptr;
  std::uint8_t* unit_ = nullptr;
};

}  // namespace board
