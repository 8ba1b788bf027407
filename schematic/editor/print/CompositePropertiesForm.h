#pragma once
// The page set-up of a schematic sheet ("Composite Properties"): paper size and
// orientation, scale mode and scale, margins and colour set of the frame's print
// settings. It opens on the settings as they are; Close writes back only what the
// user changed (a typed paper size cut to 32 characters), so opening it and
// closing it changes nothing. The close box writes nothing.

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace schematic {

struct TPrintParameter;

class TCompositePropertiesForm : public QDialog {
 public:
  explicit TCompositePropertiesForm(QWidget* parent = nullptr);

  // The settings the dialog shows and writes (not owned; kept until it closes).
  void SetPrintParameter(TPrintParameter* settings);
  // Writes what the user changed into the settings.
  void ModifyInfo();
  // The Close button: ModifyInfo, then closes with OK.
  void CloseBitBtnClick();
  // Closes without writing.
  void ESC1Click();

  QGroupBox* PaperGroup = nullptr;
  QComboBox* SizeComboBox = nullptr;
  QRadioButton* PortraitRadioButton = nullptr;
  QRadioButton* LandscapeRadioButton = nullptr;
  QGroupBox* ScalingGroup = nullptr;
  QComboBox* ScaleModeComboBox = nullptr;
  QSpinBox* ScaleSpinEdit = nullptr;
  QGroupBox* MarginsGroup = nullptr;
  QSpinBox* HorixontalSpinEdit = nullptr;
  QSpinBox* VerticalSpinEdit = nullptr;
  QCheckBox* HorixontalCheckBox = nullptr;
  QCheckBox* VerticalCheckBox = nullptr;
  QGroupBox* ColorGroup = nullptr;
  QRadioButton* ColorRadioButton = nullptr;
  QRadioButton* GrayRadioButton = nullptr;
  QPushButton* PrintBitBtn = nullptr;
  QPushButton* PreviewBitBtn = nullptr;
  QPushButton* AdvancedBitBtn = nullptr;
  QPushButton* PrintSetupBitBtn = nullptr;
  QPushButton* CloseBitBtn = nullptr;

 protected:
  // Esc on the form itself (no control holding the focus) clicks Close.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // What the controls showed when the settings came in.
  struct TShown {
    QString PaperName;
    int ScaleModeIndex = -1;
    bool Portrait = true;
    int Scale = 1;
    int HorizontalMargin = 1;
    int VerticalMargin = 1;
    bool Color = true;
  };
  TShown Shown() const;

  TPrintParameter* Settings = nullptr;
  TShown Opened;
};

}  // namespace schematic
