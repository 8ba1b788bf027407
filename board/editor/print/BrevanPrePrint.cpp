#include "board/editor/print/BrevanPrePrint.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSplitter>

#include "board/editor/dialogs/FrameRecords.h"
#include "board/editor/dialogs/LayerforPreviewDialog.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "output/qt/PrePrintFrame.h"
#include "platform/Canvas.h"

namespace board {

namespace {

// The tag of the "Option" entry of the layer menu.
constexpr std::int32_t kOptionTag = 74;

// Draws the whole board through a view of the area with the preview's layers and
// hole switches. Nothing is culled while it draws, flying lines and the board's own
// hole display stay off (holes come only through the preview's switch), and the
// drawing context and the board's switches are as they were afterwards.
void DrawBoard(TBrevanDatabase& board, const TLayerStack& layers, std::uint8_t mirrorHoles, std::uint8_t showHoles,
               platform::Canvas& canvas, const output::TPrintArea& area) {
  // Not held to the board square: the page area is shown exactly as asked.
  TSchPCBView view(0);
  view.Init(area.Width, area.Height);
  view.SetViewArea(area.Left, area.Top, area.Right, area.Bottom);
  view.SetClientSize(area.Width, area.Height);
  TPCBsystemColor& colours = board.GetSystemColor();
  const std::uint8_t fly = colours.GetSigflyShow(), padHoles = colours.GetPadHoleShow(),
                     viaHoles = colours.GetViaHoleShow();
  colours.SetSigflyShow(0);
  colours.SetPadHoleShow(0);
  colours.SetViaHoleShow(0);
  const TRect* edges = DrawingContext.ViewEdges;
  const std::uint8_t stripMode = DrawingContext.StripMode;
  static constexpr TRect kEverything{0, 900000000, 900000000, 0};
  DrawingContext.ViewEdges = &kEverything;
  DrawingContext.StripMode = 0;
  board.DrawTo(&canvas, &view, &layers, mirrorHoles, showHoles);
  DrawingContext.ViewEdges = edges;
  DrawingContext.StripMode = stripMode;
  colours.SetSigflyShow(fly);
  colours.SetPadHoleShow(padHoles);
  colours.SetViaHoleShow(viaHoles);
}

}  // namespace

TBrevanPrePrintForm::TBrevanPrePrintForm(QWidget* parent) : output::TPrePrintForm(parent) {
  setObjectName(QStringLiteral("TBrevanPrePrintForm"));
  OrientationLabel = Label2;
  OrientationLabel->setObjectName(QStringLiteral("OrientationLabel"));
  OrientationLabel->setText(QStringLiteral("Orientation"));
  LandSpaceRadioButton = LandscapeButton;
  LandSpaceRadioButton->setObjectName(QStringLiteral("LandSpaceRadioButton"));
  PortraitRadioButton = PortraitButton;
  PortraitRadioButton->setObjectName(QStringLiteral("PortraitRadioButton"));
  PortraitRadioButton->setText(QStringLiteral("&Portrait"));
  // Boards are only fitted onto one page.
  ScaleModeComboBox->removeItem(1);
  Option1 = menuView->addAction(QStringLiteral("Option"));
  Option1->setObjectName(QStringLiteral("Option1"));
  connect(Option1, &QAction::triggered, this, [this] { Option1Click(); });
  LayerMenu = new QMenu(this);
  LayerMenu->setObjectName(QStringLiteral("LayerMenu"));
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { LayerMenu->popup(mapToGlobal(at)); });
  LeftFrame->SetScrollable(false);
  RightFrame->SetScrollable(false);
  RunLayerDialog = [](TLayerforPreview& dialog) { return dialog.exec(); };
}

TBrevanPrePrintForm::~TBrevanPrePrintForm() = default;

bool TBrevanPrePrintForm::InitInfo(TPrintParameter* settings, TBrevanDatabase* board, std::int32_t flag) {
  if (settings == nullptr || board == nullptr) return false;
  board_ = board;
  flag_ = flag;
  layers_.Assign(&board->GetLayerStack());
  BuildLayerMenu();
  layers_.SetCurrentLayer(kTopLayer);
  const TRect sheet = board->GetBoardOption().GetSheetRect();
  const output::TDocumentExtent extent{sheet.Left, sheet.Right, sheet.Top, sheet.Bottom};
  SetDocument(
      extent,
      [this](platform::Canvas& canvas, const output::TPrintArea& area) {
        if (board_ != nullptr) DrawBoard(*board_, layers_, mirrorHoles_, showHoles_, canvas, area);
      },
      &settings->PrintMode);
  // The printer is checked before anything is laid out: without one there is no
  // page size to lay the board out on.
  const bool opened = OpenPreview();
  // The board's preview keeps its splitter.
  Splitter1->handle(1)->setEnabled(true);
  return opened;
}

void TBrevanPrePrintForm::BuildLayerMenu() {
  LayerMenu->clear();
  const auto add = [this](const QString& caption, std::int32_t tag) {
    QAction* action = LayerMenu->addAction(caption);
    action->setData(tag);
    if (tag == kOptionTag)
      connect(action, &QAction::triggered, this, [this] { Option1Click(); });
    else
      connect(action, &QAction::triggered, this, [this, tag] { LayerClick(tag); });
  };
  add(QStringLiteral("MultiLayer"), 0);
  for (std::int32_t code = 1; code <= kLayerCount; ++code) {
    TLayer* layer = layers_.GetLayer(code);
    if (layer == nullptr || layer->GetEnabled() == 0) continue;
    // Every layer in use prints in black and starts shown.
    layer->SetColor(0);
    layer->SetVisible(1);
    add(QString::fromStdString(layer->GetName()), code);
  }
  add(QStringLiteral("Option"), kOptionTag);
}

void TBrevanPrePrintForm::LayerClick(std::int32_t tag) {
  for (std::int32_t code = 1; code <= kLayerCount; ++code) {
    TLayer* layer = layers_.GetLayer(code);
    if (layer == nullptr || layer->GetEnabled() == 0) continue;
    layer->SetVisible(tag == 0 || tag == code ? 1 : 0);
  }
  layers_.SetCurrentLayer(tag == 0 ? kTopLayer : tag);
  RightFrame->ShowAllPages();
  LeftFrame->ShowAllPages();
}

void TBrevanPrePrintForm::Option1Click() {
  {
    TLayerforPreview dialog(this);
    std::uint8_t mirror = mirrorHoles_, show = showHoles_;
    dialog.InitInfo(&layers_, &mirror, &show);
    if (RunLayerDialog && RunLayerDialog(dialog) == QDialog::Accepted) SetHoleOption(mirror, show);
  }
  RightFrame->ShowAllPages();
  LeftFrame->ShowAllPages();
}

void TBrevanPrePrintForm::SetHoleOption(std::uint8_t mirrorHoles, std::uint8_t showHoles) {
  mirrorHoles_ = mirrorHoles;
  showHoles_ = showHoles;
}

}  // namespace board
