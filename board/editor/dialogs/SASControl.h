#pragma once
// One row of the per-layer shape grids of the pad stack and via style layer
// editors: the shape combo, the X and Y size edits, a panel in the layer's colour,
// the layer's name and number, and the layer code the row stands for. The X and Y
// edits are linked: every change of either text, typed or set by the program, is
// copied into the other, so a row always shows equal texts.

#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace board {

class TSASControl {
 public:
  // Height of one row in the editor's scroll box.
  static constexpr int kRowPitch = 21;

  // The six controls, without parent; layer code 0.
  TSASControl();
  // Frees the six controls.
  ~TSASControl();
  TSASControl(const TSASControl&) = delete;
  TSASControl& operator=(const TSASControl&) = delete;

  // Puts the controls into `box` as row `row` (from 0), at top 1 + 21 x row.
  void Place(QWidget* box, int row);
  void SetLayer(std::int16_t code) { Layer = code; }
  std::int16_t GetLayer() const { return Layer; }

  QComboBox* Shape = nullptr;
  QLineEdit* XSize = nullptr;
  QLineEdit* YSize = nullptr;
  QLabel* Color = nullptr;
  QLineEdit* LayerName = nullptr;
  QLineEdit* LayerNumber = nullptr;

 private:
  void XSizeEditChange();
  void YSizeEditChange();

  std::int16_t Layer = 0;
};

}  // namespace board
