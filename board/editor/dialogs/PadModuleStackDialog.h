#pragma once
// The pad-stack list of one footprint: adds, edits and deletes pad stacks in a
// working table, which OK makes the footprint's table. A pad stack that a pad of
// the footprint uses cannot be deleted. Deleting moves the pad stacks behind it
// down by one identifier; OK rebinds the footprint's pads so that each keeps the
// pad stack it had.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/footprints/Footprint.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace board {

class TLayerStack;
class TPadModuleSystem;

class TPadModuleStackDialog : public QDialog {
 public:
  explicit TPadModuleStackDialog(QWidget* owner = nullptr);
  ~TPadModuleStackDialog() override;

  void InitDialog(TFootprint* footprint, const TLayerStack* layers, std::string_view languageName,
                  std::int32_t unitScale);

  void AddModuleButtonClick();
  void EditModuleButtonClick();
  void ModuleListDblClick() { EditModuleButtonClick(); }
  void DelModuleButtonClick();
  void OKButtonClick();

  TPadModuleSystem& WorkingTable() { return *Working; }
  void FillModuleList();

  QLineEdit* FootPrintEdit = nullptr;
  QListWidget* ModuleList = nullptr;
  QPushButton* AddModuleButton = nullptr;
  QPushButton* EditModuleButton = nullptr;
  QPushButton* DelModuleButton = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  void ApplyChanges();

  TFootprint* Footprint = nullptr;  // not owned
  const TLayerStack* Layers = nullptr;
  std::int32_t UnitScale = 10000;
  std::string LanguageName;
  std::unique_ptr<TPadModuleSystem> Working;
  // By working position: the identifier the pad stack has in the footprint's
  // table, 0 for one added here.
  std::vector<std::int32_t> Origin;
};

}  // namespace board
