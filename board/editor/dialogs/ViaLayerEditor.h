#pragma once
// The via layer editor: the per-layer shape grid of a Full Stack via style - top
// and bottom layers first, then every inner layer in use. OK writes the top and
// bottom rows into their shapes and gives an inner layer whose row differs from
// its reference shape a shape of its own. A style whose span leaves out the top
// or bottom layer has no such shape: its row then shows nothing and writes nothing.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "board/editor/dialogs/SASControl.h"
#include "board/editor/rules/RuleListRows.h"

class QPushButton;
class QScrollArea;
class QTreeWidget;

namespace board {

class TLayerStack;
class TPan;
class TVia;

class TViaLayerEditor : public QDialog {
 public:
  explicit TViaLayerEditor(QWidget* owner = nullptr);
  ~TViaLayerEditor() override;

  void InitDialog(TVia* viaStyle, const TLayerStack* layers, std::string_view languageName, std::int32_t unitScale);
  void OKButtonClick();

  std::int32_t RowCount() const { return static_cast<std::int32_t>(Rows.size()); }
  TSASControl& Row(std::int32_t index) { return *Rows[static_cast<std::size_t>(index)]; }

  QTreeWidget* ListView1 = nullptr;
  QTreeWidget* ListView2 = nullptr;
  QScrollArea* SASScrollBox = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  void BuildRows();
  const TPan* Reference(std::int32_t code) const;

  TVia* ViaStyle = nullptr;  // not owned
  const TLayerStack* Layers = nullptr;
  TDisplayUnit Unit;
  TPan* TopShape = nullptr;
  TPan* BottomShape = nullptr;
  std::vector<std::unique_ptr<TPan>> References;  // the inner shape first
  QWidget* RowBox = nullptr;
  std::vector<std::unique_ptr<TSASControl>> Rows;
};

}  // namespace board
