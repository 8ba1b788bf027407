/*
 * Maps the layers of an imported drawing to board layers and picks the drawing's unit and default
 * line width. The constructor builds the fixed controls, and Load then keeps the caller's pointers
 * and adds one row per drawing layer. OkButtonClick writes the choices back through those
 * pointers, so what they point to must live until the dialog closes. Call Load once, before the
 * dialog is shown: it appends to LayerBoxes without clearing, and OK pairs box i with drawing
 * layer i.
 */
#include "board/editor/dialogs/DraxelDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/model/display/LayerStack.h"
#include "platform/Texts.h"

namespace board {

namespace {

// Lengths count 10000 to the mil, so this equals the "5" that Load puts in the width box.
constexpr std::int32_t kDefaultWidth = 50000;  // 5 mil

std::string WithoutBlanks(std::string text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; }), text.end());
  return text;
}

}  // namespace

TDraxelDialog::TDraxelDialog(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("DraxelDialog"));
  setWindowTitle(QStringLiteral("Import From Cad Files"));
  auto* layout = new QVBoxLayout(this);
  auto* centre = Named(new QWidget(this), "CenterPanel");
  auto* centreLayout = new QHBoxLayout(centre);
  centreLayout->setContentsMargins(0, 0, 0, 0);
  LayerMappingScrollBox = Named(new QScrollArea(centre), "LayerMappingScrollBox");
  rows_ = new QWidget;
  LayerMappingScrollBox->setWidget(rows_);
  LayerMappingScrollBox->setMinimumSize(360, 200);
  centreLayout->addWidget(LayerMappingScrollBox, 1);
  auto* side = new QVBoxLayout;
  UnitGroup = Named(new QGroupBox(QStringLiteral("Unit"), centre), "UnitGroup");
  auto* unitLayout = new QVBoxLayout(UnitGroup);
  ImperialButton = Named(new QRadioButton(QStringLiteral("Imperial"), UnitGroup), "ImperialButton");
  MetricButton = Named(new QRadioButton(QStringLiteral("Metric"), UnitGroup), "MetricButton");
  unitLayout->addWidget(ImperialButton);
  unitLayout->addWidget(MetricButton);
  // The ids 0 and 1 are the values OkButtonClick stores as the unit byte.
  unitGroup_ = new QButtonGroup(this);
  unitGroup_->addButton(ImperialButton, 0);
  unitGroup_->addButton(MetricButton, 1);
  ImperialButton->setChecked(true);
  DLWidth = Named(new QGroupBox(QStringLiteral("Default Line Width(mil)"), centre), "DLWidth");
  auto* widthLayout = new QVBoxLayout(DLWidth);
  WidthEdit = Named(new QLineEdit(DLWidth), "WidthEdit");
  widthLayout->addWidget(WidthEdit);
  side->addWidget(UnitGroup);
  side->addWidget(DLWidth);
  side->addStretch(1);
  centreLayout->addLayout(side);
  layout->addWidget(centre, 1);
  AddOkCancelRow(*this, layout, OkButton, "OkButton", "Ok", CancelButton, "CancelButton");
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void TDraxelDialog::Load(TLayerStack* layerStack, std::vector<TDrawingLayer>* layers, std::int32_t* width,
                         std::uint8_t* unit) {
  layerStack_ = layerStack;
  layers_ = layers;
  width_ = width;
  unit_ = unit;
  ImperialButton->setChecked(true);
  // The width reaches the caller here, even if the dialog is cancelled later; the unit is written
  // on OK.
  if (width_ != nullptr) *width_ = kDefaultWidth;
  WidthEdit->setText(QStringLiteral("5"));
  if (layerStack_ == nullptr || layers_ == nullptr) return;
  // Rows 21 pixels apart: the drawing layer's name, an arrow, and the board layers.
  for (std::size_t i = 0; i < layers_->size(); ++i) {
    // Row 2 has its top at 2 * 21 + 5 = 47, its labels 4 pixels lower.
    const int top = static_cast<int>(i) * 21 + 5;
    auto* name = new QLabel(Q((*layers_)[i].Name), rows_);
    name->setGeometry(8, top + 4, 130, 17);
    auto* arrow = new QLabel(QStringLiteral("==>"), rows_);
    arrow->setGeometry(8 + 130, top + 4, 30, 17);
    auto* box = new QComboBox(rows_);
    box->setObjectName(QStringLiteral("LayerBox%1").arg(i));
    box->setGeometry(8 + 130 + 20 + 50, top, 130, 20);
    int chosen = -1;
    for (std::int32_t index = 0; index < layerStack_->GetCount(); ++index) {
      const TLayer* layer = layerStack_->GetLayerByIndex(index);
      box->addItem(Q(layer->GetName()), layer->GetCode());
      // The first match wins. A board layer "Top Layer" is compared as "TopLayer" and so fits a
      // drawing layer "TOPLAYER"; blanks in the drawing's name are kept and prevent a match.
      if (chosen < 0 && platform::SameText(WithoutBlanks(layer->GetName()), (*layers_)[i].Name)) chosen = index;
    }
    // With an empty stack the box has no entry and its index stays -1, which OkButtonClick skips.
    box->setCurrentIndex(chosen < 0 ? 0 : chosen);
    LayerBoxes.push_back(box);
  }
  // The rows are placed by hand without a layout, so the scroll area learns their extent from this
  // size. Three layers give 346 by 73.
  rows_->resize(8 + 130 + 20 + 50 + 130 + 8, static_cast<int>(layers_->size()) * 21 + 10);
}

void TDraxelDialog::OkButtonClick() {
  if (unit_ != nullptr) *unit_ = static_cast<std::uint8_t>(std::max(unitGroup_->checkedId(), 0));
  // The box is read in mil whichever unit button is checked; that choice concerns the drawing.
  if (width_ != nullptr) *width_ = ReadLength(WidthEdit->text(), UnitOfScale(kMilScale), *width_);
  if (layers_ != nullptr)
    for (std::size_t i = 0; i < LayerBoxes.size() && i < layers_->size(); ++i)
      if ((*layers_)[i].Layer != nullptr && LayerBoxes[i]->currentIndex() >= 0)
        (*layers_)[i].Layer->SetCode(LayerBoxes[i]->currentData().toInt());
  done(QDialog::Accepted);
}

}  // namespace board
