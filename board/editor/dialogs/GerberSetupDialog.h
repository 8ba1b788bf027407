#pragma once
// The Gerber set-up of the open board: units and number format, the output
// folder, plotted and mirrored layers, drill drawing and guide layer pairs,
// the aperture list and the advanced switches, on five pages. Opening builds
// the layer rows, the drill layer pairs and the aperture list from the board;
// OK writes everything back, merges near-equal apertures and decides which
// aperture list the writer gets. Cancel stores nothing.
//
// Sizes: each size edit is read by the unit its text names ("Mils" or "mm", in
// any letter case); a bare number is in the unit the edit shows (the chosen
// output unit for the maximum aperture and the two tolerances, the board's unit
// for the film, border and symbol sizes). A text left as the dialog showed it
// gives back the exact setting. While the output unit is millimetres the working
// aperture list holds its X, Y and hole sizes in 1/10000 mm.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "board/model/shapes/ShapeOwnership.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QTreeView;
class QTreeWidget;

namespace board {

template <TShapeOwnership>
class TBrevanDatabaseOf;
class TDCode;
class TGerberSetup;

// One row of the Layers page: the layer's name and its plot and mirror boxes.
struct TGerberLayer {
  QLabel* NameLabel = nullptr;
  QCheckBox* PlotCheckBox = nullptr;
  QCheckBox* MirrorCheckBox = nullptr;
  std::int32_t LayerCode = 0;
};

class TGerberSetupDialog : public QDialog {
 public:
  explicit TGerberSetupDialog(QWidget* owner = nullptr);
  ~TGerberSetupDialog() override;

  // Captions of the language, the settings into the controls, then the layer
  // rows, the layer pairs and the board's aperture list. Nothing for a nil
  // set-up or board.
  void Initialize(TGerberSetup* setup, std::int32_t unitScale, std::string_view languageName,
                  TBrevanDatabaseOf<TShapeOwnership::Owns>* database);

  // OK: ApplyChanges, then the dialog closes accepted.
  void OkButtonClick();
  void ApplyChanges();
  // A click on the unit group: the output unit shown and converted.
  void UnitRadioGroupClick();
  void RzDirectoryTreeChange(const QString& folder);
  void PlotlayersComboBoxChange();
  void MirrorlayersComboBoxChange();
  void CheckBox2Click();
  void CheckBox4Click();
  void EmbeddedApertureCheckBoxClick();
  // The guards of the maximum aperture, plus and minus edits, while typing and
  // on leaving them.
  void SizeEditChange(QLineEdit* edit);
  void SizeEditExit(QLineEdit* edit);
  void AperturesNewButtonClick();
  void AperturesEditButtonClick();
  void AperturesRenameButtonClick();
  void AperturesDeleteButtonClick();
  void AperturesCreatePCBButtonClick();
  void AperturesClearButtonClick();
  void AperturesSaveButtonClick();
  void AperturesLoadButtonClick();
  // The list box's lines from the working list.
  void RefreshApertureList();

  std::vector<std::unique_ptr<TDCode>>& Working() { return WorkingApertures; }
  const std::vector<TGerberLayer>& Rows() const { return LayerRows; }
  const std::vector<QCheckBox*>& DrillDrawingBoxes() const { return DrawingPairBoxes; }
  const std::vector<QCheckBox*>& DrillGuideBoxes() const { return GuidePairBoxes; }
  const QString& GetUnitText() const { return UnitText; }

  QTabWidget* PageControl = nullptr;
  // General
  QGroupBox* UnitRadioGroup = nullptr;
  QButtonGroup* UnitButtons = nullptr;
  QGroupBox* FormatRadioGroup = nullptr;
  QButtonGroup* FormatButtons = nullptr;
  QGroupBox* GeneralMillFormatRadioGroup = nullptr;
  QButtonGroup* MillFormatButtons = nullptr;
  QLabel* GeneralLabel = nullptr;
  QLabel* InchNoteLabel = nullptr;
  QLabel* MillNoteLabel = nullptr;
  QTreeView* RzDirectoryTree = nullptr;
  QFileSystemModel* DirectoryModel = nullptr;
  QLineEdit* CamPathEdit = nullptr;
  // Layers
  QTreeWidget* ListView3 = nullptr;
  QScrollArea* ScrollBox1 = nullptr;
  QComboBox* PlotlayersComboBox = nullptr;
  QComboBox* MirrorlayersComboBox = nullptr;
  QCheckBox* UnConpadCheckBox1 = nullptr;
  // Drill Drawing
  QScrollArea* ScrollBox2 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QRadioButton* GraphicsymbolsRadioButton = nullptr;
  QRadioButton* SizeholestringRadioButton = nullptr;
  QRadioButton* CharactersRadioButton = nullptr;
  QLineEdit* SymbolsizeEdit = nullptr;
  QScrollArea* ScrollBox3 = nullptr;
  QCheckBox* CheckBox4 = nullptr;
  QCheckBox* CheckBox5 = nullptr;
  // Apertures
  QCheckBox* EmbeddedApertureCheckBox = nullptr;
  QGroupBox* OptionsGroupBox = nullptr;
  QLineEdit* MaxapertureEdit = nullptr;
  QCheckBox* GeneraeShapesCheckBox = nullptr;
  QCheckBox* FlashPadShapeCheckBox = nullptr;
  QListWidget* ListBox1 = nullptr;
  QPushButton* AperturesNewButton = nullptr;
  QPushButton* AperturesEditButton = nullptr;
  QPushButton* AperturesRenameButton = nullptr;
  QPushButton* AperturesDeleteButton = nullptr;
  QPushButton* AperturesCreatePCBButton = nullptr;
  QPushButton* AperturesLoadButton = nullptr;
  QPushButton* AperturesSaveButton = nullptr;
  QPushButton* AperturesClearButton = nullptr;
  // Advanced
  QLineEdit* FilmSizeXEdit = nullptr;
  QLineEdit* FilmSizeYEdit = nullptr;
  QLineEdit* FilmBorderSizeEdit = nullptr;
  QLineEdit* AperturePlusEdit = nullptr;
  QLineEdit* ApertureMinusEdit = nullptr;
  QGroupBox* RadioGroup2 = nullptr;  // batch mode
  QButtonGroup* BatchButtons = nullptr;
  QGroupBox* RadioGroup3 = nullptr;  // zero suppression
  QButtonGroup* ZeroButtons = nullptr;
  QGroupBox* RadioGroup4 = nullptr;  // position on film
  QButtonGroup* PositionButtons = nullptr;
  QGroupBox* RadioGroup5 = nullptr;  // plotter type
  QButtonGroup* PlotterButtons = nullptr;
  QCheckBox* CheckBox9 = nullptr;
  QCheckBox* CheckBox10 = nullptr;
  QCheckBox* CheckBox11 = nullptr;
  QCheckBox* CheckBox12 = nullptr;  // rules export file, disabled
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  bool MillimetresChosen() const;
  // The working aperture of the selected line's D number, or nil.
  TDCode* SelectedAperture() const;
  // The setting behind one of the three converted size edits.
  std::int32_t SettingOf(const QLineEdit* edit) const;
  void BuildLayerRows();
  void BuildLayerPairs();
  void AddPairBoxes(std::int32_t first, std::int32_t second);
  void ShowUnitTexts(bool metric);
  void StoreSettings();
  void ApplyApertureList();

  TGerberSetup* Setup = nullptr;                                // not owned
  TBrevanDatabaseOf<TShapeOwnership::Owns>* Database = nullptr;  // not owned
  std::int32_t UnitScale = 10000;
  std::int32_t Rounding = 1000;
  QString UnitText;
  std::int32_t LastDCode = 9;
  std::vector<std::unique_ptr<TDCode>> WorkingApertures;
  std::vector<TGerberLayer> LayerRows;
  std::vector<QCheckBox*> DrawingPairBoxes;  // beside the set-up's drill drawing pairs, in order
  std::vector<QCheckBox*> GuidePairBoxes;
};

}  // namespace board
