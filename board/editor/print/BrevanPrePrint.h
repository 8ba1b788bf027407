#pragma once
// The board print preview ("Print PreView"): the shared preview window on one
// board, its extent the board sheet and its drawing the board's print drawing
// through the preview's own copy of the layer stack, every layer in use in black.
// Layers are chosen from the window's pop-up menu or the layer dialog, and the
// drilled holes can be added, optionally mirrored. The panes cannot be scrolled.

#include <QDialog>

#include <cstdint>
#include <functional>

#include "board/model/display/LayerStack.h"
#include "board/model/shapes/ShapeOwnership.h"
#include "output/qt/PrePrintForm.h"

class QLabel;
class QMenu;
class QRadioButton;

namespace board {

struct TPrintParameter;
class TLayerforPreview;
template <TShapeOwnership Ownership>
class TBrevanDatabaseOf;
using TBrevanDatabase = TBrevanDatabaseOf<TShapeOwnership::Owns>;

class TBrevanPrePrintForm : public output::TPrePrintForm {
 public:
  explicit TBrevanPrePrintForm(QWidget* parent = nullptr);
  ~TBrevanPrePrintForm() override;

  // Sets the preview up on the board: copies its layer stack, builds the layer
  // menu, checks the printer (with its message) and lays the pages out. False,
  // with nothing to show, for nil settings or a nil board, or without a usable
  // printer; the window must not be shown then.
  bool InitInfo(TPrintParameter* settings, TBrevanDatabase* board, std::int32_t flag);

  // The layer menu entries: 0 "MultiLayer", a layer code alone.
  void LayerClick(std::int32_t tag);
  // The layer dialog; on OK its choices take effect in both panes.
  void Option1Click();
  void SetHoleOption(std::uint8_t mirrorHoles, std::uint8_t showHoles);
  void LandSpaceRadioButtonClick() { LandscapeButtonClick(); }
  void PortraitRadioButtonClick() { PortraitButtonClick(); }

  TLayerStack& PreviewLayers() { return layers_; }
  std::uint8_t MirrorHoles() const { return mirrorHoles_; }
  std::uint8_t ShowHoles() const { return showHoles_; }

  // Runs the layer dialog modally; replaced by tests, which drive its fields.
  std::function<int(TLayerforPreview&)> RunLayerDialog;

  QLabel* OrientationLabel = nullptr;
  QRadioButton* LandSpaceRadioButton = nullptr;
  QRadioButton* PortraitRadioButton = nullptr;
  QAction* Option1 = nullptr;
  QMenu* LayerMenu = nullptr;

 private:
  void BuildLayerMenu();

  TLayerStack layers_;
  std::uint8_t mirrorHoles_ = 0;
  std::uint8_t showHoles_ = 0;
  std::int32_t flag_ = 0;
  TBrevanDatabase* board_ = nullptr;
};

}  // namespace board
