#pragma once
// "Modify FootPrint": picks one footprint of the installed footprint libraries,
// with a preview, a name mask and, where the caller offers it, the library
// search, whose results are listed as the library "Query Result". The footprint
// it returns always belongs to an installed library: a search result from
// outside them is first copied into the target library.

#include <QDialog>

#include <memory>
#include <string>
#include <string_view>

#include "board/model/shapes/ShapeOwnership.h"
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace board {

class TFilesystem;
template <TShapeOwnership Ownership>
class TFootprintOf;
using TFootprint = TFootprintOf<TShapeOwnership::Owns>;
class TFotrelDatabase;
class TLayerStack;

// The mask of the list: cut at every "*"; the first non-empty piece picks the
// text (the name, else the description) in which it occurs at the start (any
// letter case; anywhere when the mask begins with "*"), and every further piece
// must follow in that text after the piece before it. An empty mask or "*"
// matches every row.
bool FootprintMaskMatches(std::string_view mask, std::string_view name, std::string_view description);

class TFrmFootPrintDlg : public QDialog {
 public:
  explicit TFrmFootPrintDlg(QWidget* owner = nullptr);
  ~TFrmFootPrintDlg() override;

  void Init(TLayerStack* layerStack, TFilesystem* settingsHolder, std::uint8_t offerSearch,
            std::string_view languageName, std::int32_t targetLibraryNumber);
  TFootprint* GetChosenFootprint() const { return Chosen; }
  TFotrelDatabase& QueryLibrary() { return *Query; }

  void SetActiveLanguage(std::string_view languageName);
  void FillLibraries();
  void LibraryComboBoxChange();
  void ListLibrary();
  void FilterByMask();
  void PreviewFootprint(TFootprint* footprint);
  // The chosen footprint, or nil, from the selected row.
  void ChooseSelected();
  void OkButtonClick();
  void FindFootPrintOkEnterClick();
  void FindFootPrintESCClick();
  void CancleButtonClick();
  void FindButtonClick();
  void ShowQueryResult();
  // The footprint of the list row (nil outside the list).
  TFootprint* RowFootprint(int row) const;

  QLabel* LibraryLabel = nullptr;
  QComboBox* LibraryComboBox = nullptr;
  QTreeWidget* LibraryListView = nullptr;
  QLabel* FootPrintImage = nullptr;
  QLabel* MaskLabel = nullptr;
  QLineEdit* MaskEdit = nullptr;
  QPushButton* FindButton = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancleButton = nullptr;

 private:
  struct TRow {
    std::string Name;
    std::string Library;
    std::string Description;
    TFootprint* Footprint;
  };
  void AddRow(const TRow& row);

  std::string Language;
  TFilesystem* SettingsHolder = nullptr;  // not owned
  TLayerStack* LayerStack = nullptr;      // not owned
  std::uint8_t OfferSearch = 0;
  std::int32_t TargetLibrary = 0;
  std::int32_t CurrentLibrary = 0;  // entry number; 0 for "Query Result"
  std::vector<std::int32_t> ComboNumbers;  // entry number of each combo item
  TFootprint* Chosen = nullptr;
  std::unique_ptr<TFotrelDatabase> Query;
  std::vector<TRow> StoredRows;
};

}  // namespace board
