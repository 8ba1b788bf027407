#pragma once
// "Annotate": the direction in which the board's components are taken when their
// designators are renumbered, the first number and the accuracy (a length).

#include <QDialog>

#include <array>
#include <cstdint>
#include <string_view>

#include "board/editor/rules/RuleListRows.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace board {

class TPCBCompAnnotateDlg : public QDialog {
 public:
  explicit TPCBCompAnnotateDlg(QWidget* owner = nullptr);

  // Keeps the references, shows the accuracy in the scale's unit and takes the
  // captions of the language.
  void Load(std::int32_t unitScale, std::string_view language, std::int32_t* accuracy, std::int32_t* startNumber,
            std::int32_t* direction);
  void rgSelDirClick();
  void OKBtnClick();

  QGroupBox* rgSelDir = nullptr;
  std::array<QRadioButton*, 4> DirectionButtons{};
  // UptheArcrossAnnotateImage, DownThenArcRossImage, ArcCrossThenUpImage, AcrossThenDownImage.
  std::array<QLabel*, 4> DirectionImages{};
  QLabel* NumberLabel = nullptr;
  QLineEdit* NumberEidt = nullptr;
  QLabel* accuracyLabel = nullptr;
  QLineEdit* accuracyEdit = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

 private:
  QButtonGroup* directions_ = nullptr;
  std::int32_t scale_ = 10000;
  TDisplayUnit unit_;
  std::int32_t* accuracy_ = nullptr;
  std::int32_t* startNumber_ = nullptr;
  std::int32_t* direction_ = nullptr;
};

}  // namespace board
