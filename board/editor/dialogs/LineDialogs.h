#pragma once
// Three small dialogs of the board frame: the free line's properties ("Line"),
// the choice of the surviving net when two pads of two nets are joined, and the
// board's test-point settings ("Audit Rules").

#include <QDialog>

#include <cstdint>
#include <string>
#include <string_view>

#include "board/editor/rules/RuleListRows.h"
#include "geometry/GeoTypes.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace board {

class TLayerStack;
class TNetClass;
class TPCBLine;
class TSetTestPoint;

class TFrmLineDialog : public QDialog {
 public:
  explicit TFrmLineDialog(QWidget* owner = nullptr);

  // `lockGeometry` 1 disables the four coordinate boxes and the net list (the
  // dialog edits the last of several selected lines).
  void Init(TPCBLine* line, std::int32_t unitScale, std::uint8_t lockGeometry, std::string_view language,
            TPoint origin, const TNetClass* allNets, const TLayerStack* layers);
  void LayerComboBoxChange();
  void ApplyToLine();

  QLineEdit* StartxEdit = nullptr;
  QLineEdit* StartYEdit = nullptr;
  QLineEdit* EndXEdit = nullptr;
  QLineEdit* EndYEdit = nullptr;
  QLineEdit* WidthEdit = nullptr;
  QLineEdit* LengthEdit = nullptr;
  QComboBox* LayerComboBox = nullptr;
  QComboBox* NetComboBox = nullptr;
  QCheckBox* LockedCheckBox = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  void FillFromLine();
  std::int32_t LayerCodeOf(const QString& name) const;

  TPCBLine* Line = nullptr;
  const TNetClass* AllNets = nullptr;
  const TLayerStack* Layers = nullptr;
  TPoint Origin{0, 0};
  TDisplayUnit Unit;
};

class TSelNetNamein2Dialog : public QDialog {
 public:
  explicit TSelNetNamein2Dialog(QWidget* owner = nullptr);

  // Each name cut to 64 characters; the first is chosen.
  void SetNetNames(std::string_view firstName, std::string_view secondName);
  // The name in the edit box after OK (empty when it is empty).
  std::string GetNetName() const;

  QRadioButton* FirstRadio = nullptr;
  QRadioButton* SecondRadio = nullptr;
  QLineEdit* NameNetEdit = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;
};

class TTestPointDialog : public QDialog {
 public:
  explicit TTestPointDialog(QWidget* owner = nullptr);

  void Init(TSetTestPoint* settings, std::string_view language);
  // Shows the settings (the form's show).
  void FormShow();
  // Writes the flags, then the nine boxes in order; at the first box that is
  // refused the message is shown and that box takes the focus. True when all
  // were taken (the dialog then closes with OK).
  bool OkButtonClick();

  QCheckBox* ProbePCBCheckBox = nullptr;
  QCheckBox* ProbeViasCheckBox = nullptr;
  QCheckBox* ProbeUnusedPinsCheckBox = nullptr;
  QLineEdit* ProbeToProbeEdit = nullptr;
  QLineEdit* ProbeToBoardEdit = nullptr;
  QLineEdit* ProbeToCompEdit = nullptr;
  QLineEdit* ProbeToTraceEdit = nullptr;
  QLineEdit* ProbeToPadEdit = nullptr;
  QLineEdit* ViasMinEdit = nullptr;
  QLineEdit* ViasMaxEdit = nullptr;
  QLineEdit* CompPinsMinEdit = nullptr;
  QLineEdit* CompPinsMaxEdit = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  void showEvent(QShowEvent* event) override;

  TSetTestPoint* Settings = nullptr;
};

// The test-point dialog's reading of a distance box (mils, 0 to 1000, digits
// and at most one point): true and the value in 1/10000 mil when accepted.
bool ReadProbeDistance(const QString& text, std::int32_t& value);

}  // namespace board
