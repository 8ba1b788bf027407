#pragma once
// "Board Layers and  Colors": every layer of a board with its colour and show
// flag, and the board's display colour set with its switches and the two fonts
// that can be given to all designators or comments. Writes into the board's
// stack and colour set on OK; "Default Color Set" writes the defaults at once.
//
// Only rows that were filled from a layer are written back, so a layer whose row
// was never shown keeps its own colour and show flag.

#include <QDialog>
#include <QPushButton>

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "board/model/display/Layer.h"
#include "platform/Canvas.h"

class QCheckBox;
class QLabel;
class QScrollArea;
class QTabWidget;

namespace board {

class TLayerStack;
class TPCBsystemColor;

// A colour panel: shows a colour value and edits it through the colour chooser
// when clicked.
class TColorPanel : public QPushButton {
 public:
  explicit TColorPanel(QWidget* parent);
  void SetColor(TColorValue value);
  TColorValue Color() const { return Value; }

 private:
  TColorValue Value = 0;
};

// One layer row: label, colour panel, show box; the mechanical rows add the
// enable, single-layer-mode and link-to-sheet boxes.
struct TColorLayerRow {
  std::int32_t Code = 0;
  QLabel* Label = nullptr;
  TColorPanel* Panel = nullptr;
  QCheckBox* CheckBox = nullptr;
  QCheckBox* EnableBox = nullptr;
  QCheckBox* SingleModeBox = nullptr;
  QCheckBox* LinkSheetBox = nullptr;
  bool Filled = false;  // took its values from its layer
  int BaseTop = 0;
  void SetShown(bool shown) const;
  bool IsShown() const;
};

class TLayerandColorForm : public QDialog {
 public:
  explicit TLayerandColorForm(QWidget* owner = nullptr);
  ~TLayerandColorForm() override;

  void InitDialog(TLayerStack* layers, TPCBsystemColor* colors, std::string_view languageName);
  void SetActiVeLanguage(std::string_view languageName);

  void ShowLayerCheckBoxClick();
  void ShowMechanicalCheckBoxClick();
  void DefaultColorButtonClick();
  void PanelClick(TColorPanel* panel);
  void DesignatorAllFontPanelClick();
  void AllCommentPanelClick();
  void OkButtonClick();
  void OkEnter1Click();
  void ESC1Click();

  // The colour chooser (preset colour in, chosen colour out; false when
  // cancelled) and the font chooser; the toolkit's dialogs unless replaced.
  std::function<bool(TColorValue&)> ChooseColor;
  std::function<bool(platform::CanvasFont&)> ChooseFont;

  const std::vector<TColorLayerRow>& SignalRows() const { return Signal; }
  const std::vector<TColorLayerRow>& PlaneRows() const { return Plane; }
  const std::vector<TColorLayerRow>& MechanicalRows() const { return Mechanical; }
  const std::vector<TColorLayerRow>& MaskRows() const { return Mask; }
  const std::vector<TColorLayerRow>& SilkscreenRows() const { return Silkscreen; }
  const std::vector<TColorLayerRow>& OtherRows() const { return Other; }
  const platform::CanvasFont& WorkingDesignatorFont() const { return DesignatorFont; }
  const platform::CanvasFont& WorkingCommentFont() const { return CommentFont; }
  // The width of a page's scroll box: 0 signal, 1 planes, 2 mechanical.
  int ScrollWidth(int page) const;

  QTabWidget* PageControl1 = nullptr;
  QCheckBox* ShowLayerCheckBox = nullptr;
  QCheckBox* ShowMechanicalCheckBox = nullptr;
  QPushButton* LayerPairsButton = nullptr;
  QPushButton* DefaultColorButton = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

  // System page, in the order of the colour set's colours.
  std::array<TColorPanel*, 15> SystemPanels{};  // the 14 colours, then the copper colour
  QCheckBox* SystemDRCCheckBox = nullptr;
  QCheckBox* SystemVisble1CheckBox = nullptr;
  QCheckBox* SystemVisble2CheckBox = nullptr;
  QCheckBox* SystemPadCheckBox = nullptr;
  QCheckBox* SystemViaCheckBox = nullptr;
  QCheckBox* CompDesCheckBox = nullptr;
  QCheckBox* CompComCheckBox = nullptr;
  QCheckBox* CopperColorCheckBox = nullptr;
  QCheckBox* AllDesignatorFontCheckBox = nullptr;
  QCheckBox* AllCommentFontCheckBox = nullptr;
  QPushButton* DesignatorAllFontPanel = nullptr;
  QPushButton* AllCommentPanel = nullptr;

 private:
  void FillPages();
  void Stack(const std::vector<TColorLayerRow>& rows) const;

  TLayerStack* Layers = nullptr;
  std::vector<TColorLayerRow> Signal;
  std::vector<TColorLayerRow> Plane;
  std::vector<TColorLayerRow> Mechanical;
  std::vector<TColorLayerRow> Mask;
  std::vector<TColorLayerRow> Other;
  std::vector<TColorLayerRow> Silkscreen;
  TPCBsystemColor* Colors = nullptr;
  platform::CanvasFont CommentFont;
  platform::CanvasFont DesignatorFont;
  std::array<QScrollArea*, 3> Scrolls{};
};

}  // namespace board
