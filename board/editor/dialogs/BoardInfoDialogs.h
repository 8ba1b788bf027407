#pragma once
// The board information dialog (counts of the board's primitives, its sheet
// size, components by side and nets; it changes nothing) and the options of a
// batch design-rule check ("Design Rule Checker"), kept in the board's rule set.

#include <QDialog>

#include <cstdint>
#include <string_view>

#include "board/model/document/BrevanDatabase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace board {

class TPCBDesignRuleSet;

// The counts of the General page.
struct TBoardCounts {
  std::int32_t Arcs = 0;
  std::int32_t Fills = 0;
  std::int32_t Pads = 0;
  std::int32_t Strings = 0;
  std::int32_t Tracks = 0;
  std::int32_t Vias = 0;
  std::int32_t Polygons = 0;
  std::int32_t Coordinates = 0;
  std::int32_t Dimensions = 0;
  std::int32_t SigFly = 0;
  std::int32_t PadViaHoles = 0;
};
// One pass over the nets of the all-nets class ("No Net" included), their pads
// and tracks, and the free shapes and dimensions. Circles are counted nowhere.
TBoardCounts CountBoard(const TBrevanDatabase& database);

class TfrmBoardInformation : public QDialog {
 public:
  explicit TfrmBoardInformation(QWidget* owner = nullptr);
  ~TfrmBoardInformation() override;

  // Fills the three pages when the database is not nil.
  void Init(const TBrevanDatabase* database, std::string_view language);

  QTabWidget* PageControl = nullptr;
  QLabel* ArcsValueLabel = nullptr;
  QLabel* FillsValueLabel = nullptr;
  QLabel* PadsValueLabel = nullptr;
  QLabel* StringsValueLabel = nullptr;
  QLabel* TracksValueLabel = nullptr;
  QLabel* ViasValueLabel = nullptr;
  QLabel* PolygonsValueLabel = nullptr;
  QLabel* CoordinatesValueLabel = nullptr;
  QLabel* DimensionsValueLabel = nullptr;
  QLabel* SigFlyValueLabel = nullptr;
  QLabel* WidthValueLabel = nullptr;
  QLabel* HeightValueLabel = nullptr;
  QLabel* PadViaHolesValueLabel = nullptr;
  QLabel* DRCViolationsValueLabel = nullptr;
  QLabel* TotalComponentValueLabel = nullptr;
  QLabel* TopComponentValueLabel = nullptr;
  QLabel* BottomComponentValueLabel = nullptr;
  QListWidget* ComponentListViewListView = nullptr;
  QLabel* LoadedValueLabel = nullptr;
  QListWidget* NetListView = nullptr;
  QPushButton* CloseButton = nullptr;

 private:
  void ShowGeneral();
  void ShowComponents();
  void ShowNets();

  const TBrevanDatabase* Database = nullptr;
};

class TDRCheckerDialog : public QDialog {
 public:
  explicit TDRCheckerDialog(QWidget* owner = nullptr);

  void Init(TPCBDesignRuleSet* rules, std::string_view language);
  void OptionsToControls();
  // Stores the four boxes, and the maximum error number when it reads as a
  // decimal integer.
  void ControlsToOptions();

  QCheckBox* CheckRouteCheckBox = nullptr;
  QCheckBox* CheckUnRouteCheckBox = nullptr;
  QCheckBox* CreateReoprotFile = nullptr;
  QCheckBox* ShowErrorCheckBox = nullptr;
  QLineEdit* MaxErrorNumberEdit = nullptr;
  QPushButton* RunDesignRuleCheckButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  TPCBDesignRuleSet* Rules = nullptr;
};

}  // namespace board
