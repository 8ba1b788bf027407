#pragma once
// "Layer Stack Manager": the copper layers of a board as a column of pictures
// with a name label per layer. Adds signal layers, planes and mixed planes,
// moves and deletes mid layers, edits a row's name, kind and plane nets, and on
// OK replaces the board's stack with its working copy.
//
// The working copy keeps its layers sorted by code (list position p holds code
// p+1); its mid rows hold codes 2.. in row order, so every row but the bottom one
// stands at the list position of its layer. Layers move between codes rather
// than being renamed, so each keeps the old code the caller stored in it.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/editor/dialogs/LayerEditControl.h"

class QAction;
class QLabel;
class QPushButton;
class QScrollArea;

namespace board {

class TLayerStack;
class TNetSystem;

// Copies every layer of `from` into `to` with every field, the single-layer
// mode and the import texts and number too, which TLayerStack::Assign leaves out.
void CopyWholeLayerStack(const TLayerStack& from, TLayerStack& to);

class TLayerStackManagerForm : public QDialog {
 public:
  explicit TLayerStackManagerForm(QWidget* owner = nullptr);
  ~TLayerStackManagerForm() override;

  // Captions of the language, then a copy of the board stack and its rows. The
  // board stack is written only on OK.
  void InitDialog(TLayerStack* boardStack, const TNetSystem* nets, std::int32_t maxRowCount,
                  std::string_view languageName);
  void SetActiVeLanguage(std::string_view languageName);

  // Rows, top first and bottom last.
  const std::vector<std::unique_ptr<TLayerEditControl>>& Rows() const { return RowList; }
  TLayerStack& WorkingCopy() { return *Working; }
  // The position of the selected row; -1 without one.
  std::int32_t SelectedIndex() const;
  void SelectRow(std::int32_t index);
  // The name of a new layer of the prefix: the prefix and one more than the
  // largest number the rows' labels carry after it.
  std::string NewLayerName(std::string_view prefix) const;

  void SrcLabelClick(TLayerEditControl* row);
  void SrcLabelDblClick(TLayerEditControl* row);
  void PropertiesButtonClick();
  void AddSignalClick();
  void AddPlaneButtonClick();
  void MixedPlaneClick();
  void MoveUpButtonClick();
  void MoveDownButtonClick();
  void DeleteButtonClick();
  void OkButtonClick();
  void layerOkEnterClick();
  void ESC1Click();
  void ConfigureDrillPairsButtonClick() {}

  QScrollArea* LayerStackManagerScrollBox = nullptr;
  QPushButton* AddSignal = nullptr;
  QPushButton* AddPlaneButton = nullptr;
  QPushButton* MixedPlane = nullptr;
  QPushButton* MoveUpButton = nullptr;
  QPushButton* MoveDownButton = nullptr;
  QPushButton* DeleteButton = nullptr;
  QPushButton* PropertiesButton = nullptr;
  QPushButton* ConfigureDrillPairsButton = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildRows();
  std::unique_ptr<TLayerEditControl> MakeRow(std::string_view name, std::int16_t code, std::int16_t type,
                                             std::string_view picture);
  void LayoutRows();
  void Renumber(std::int32_t start, std::int32_t firstCode);
  void AddLayer(std::int16_t type, std::string_view prefix, std::string_view picture, bool visible);
  void MoveSelected(bool up);
  void WriteBack();

  std::unique_ptr<TLayerStack> Working;
  TLayerStack* BoardStack = nullptr;
  const TNetSystem* Nets = nullptr;
  std::string ImagesFolder;
  std::vector<std::unique_ptr<TLayerEditControl>> RowList;
  std::int32_t MaxRowCount = 48;
  QWidget* RowHost = nullptr;
};

}  // namespace board
