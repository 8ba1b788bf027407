#pragma once
// The teardrop options: teardrops at all pads, at all vias or at the selected
// objects only, added or removed. "Selected Objects Only" excludes the other two.

#include <QDialog>

#include <cstdint>
#include <string_view>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace board {

class TFrmTeardropOptionsDialog : public QDialog {
 public:
  explicit TFrmTeardropOptionsDialog(QWidget* owner = nullptr);
  ~TFrmTeardropOptionsDialog() override;

  // Captions, then the flags by reference; OK writes them back.
  void Init(std::uint8_t& allPads, std::uint8_t& allVias, std::string_view languageName, std::uint8_t& add,
            std::uint8_t& selectedOnly);
  void StoreOptions();

  QCheckBox* AllPadsCheckBox = nullptr;
  QCheckBox* AllViasCheckBox = nullptr;
  QCheckBox* SelectedOnlyCheckBox = nullptr;
  QRadioButton* AddRadioButton = nullptr;
  QRadioButton* RemoveRadioButton = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  std::uint8_t* AllPads = nullptr;
  std::uint8_t* AllVias = nullptr;
  std::uint8_t* Add = nullptr;
  std::uint8_t* SelectedOnly = nullptr;
};

}  // namespace board
