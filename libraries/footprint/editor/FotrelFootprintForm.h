#pragma once
// "PCB Library Component": the name, height and description of the footprint
// being edited. Ok and Enter write, in this order, the name, the height (a
// decimal integer) and the description; a height that is no integer shows its
// message after the name was written and leaves height and description as they
// were; Ok then still closes with the confirming result, Enter leaves the form
// open. Esc and Cancel write nothing. The name is taken as it stands: it is not
// checked against the library's other footprints.

#include <QDialog>

#include <string>
#include <string_view>

#include "board/model/shapes/ShapeOwnership.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace board {
template <TShapeOwnership Ownership>
class TFootprintOf;
using TFootprint = TFootprintOf<TShapeOwnership::Owns>;
}  // namespace board

namespace fotrel {

class TFotrelComponentForm : public QDialog {
 public:
  explicit TFotrelComponentForm(QWidget* owner = nullptr);
  void Setup(board::TFootprint* footprint, std::string_view languageName);
  // The text of the message for a height that is no decimal integer.
  static std::string NotIntegerText(std::string_view text);

  void OkClick();
  void OkEnterClick();

  QGroupBox* ParametersGroupBox = nullptr;
  QLineEdit* NameEdit = nullptr;
  QLineEdit* HeightEdit = nullptr;
  QLineEdit* DescriptionEdit = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  // Writes the fields; false when the height was refused.
  bool Store();
  board::TFootprint* Footprint = nullptr;
};

}  // namespace fotrel
