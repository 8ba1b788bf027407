#pragma once
// The pad layer editor: one grid row per copper layer of a Full Stack pad stack -
// the top and bottom layers first, then every inner layer in use - that edits the
// shape each layer takes. OK gives a layer whose row differs from the shape it
// takes now a shape of its own (replacing one it already has), then copies the
// working copy into the pad stack; Cancel writes nothing.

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
class TPadModule;

class TPadLayerEditor : public QDialog {
 public:
  explicit TPadLayerEditor(QWidget* owner = nullptr);
  ~TPadLayerEditor() override;

  void InitDialog(TPadModule* padStack, const TLayerStack* layers, std::string_view languageName,
                  std::int32_t unitScale);
  // Writes the rows and closes with result 1.
  void OKButtonClick();

  std::int32_t RowCount() const { return static_cast<std::int32_t>(Rows.size()); }
  TSASControl& Row(std::int32_t index) { return *Rows[static_cast<std::size_t>(index)]; }

  QTreeWidget* ListView2 = nullptr;
  QScrollArea* SASScrollBox = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  void BuildRows();
  void AddRow(std::int32_t code);
  void ApplyRows();

  TPadModule* PadStack = nullptr;  // not owned
  const TLayerStack* Layers = nullptr;
  TDisplayUnit Unit;
  std::unique_ptr<TPadModule> WorkingCopy;
  QWidget* RowBox = nullptr;  // the scroll box's inner widget
  std::vector<std::unique_ptr<TSASControl>> Rows;
};

// The white scroll box the grid rows are placed in, and the widget inside it that
// holds them; also the via layer editor's.
QWidget* BuildLayerRowBox(QScrollArea*& scrollBox);

// The shared filling of a grid row: the shape's kind, sizes, and the layer's
// colour, name and number; also the via layer editor's.
void FillLayerRow(TSASControl& row, const TLayerStack* layers, std::int32_t code, std::uint8_t kind,
                  std::int32_t xSize, std::int32_t ySize, const TDisplayUnit& unit);

}  // namespace board
