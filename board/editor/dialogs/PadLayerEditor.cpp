/*
 * Shows the copper layers of a pad stack as grid rows and writes the edited rows back on OK.
 * InitDialog copies the pad stack into WorkingCopy, and BuildRows makes a row for each layer that
 * GetLayerPan finds a shape for. On OK, ApplyRows matches rows to layers by the code FillLayerRow
 * stored in them, edits WorkingCopy and then assigns it to the caller's pad stack. That pad stack
 * and the layer stack are held by pointer and must stay alive meanwhile.
 */
#include "board/editor/dialogs/PadLayerEditor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/Pan.h"
#include "platform/CaptionTable.h"

namespace board {

namespace {

constexpr TCaptionTarget kPadLayerEditorCaptions[] = {
    {2701, ""},
    {kOkCaptionId, "OKButton"},
    {kCancelCaptionId, "CancelButton"},
};
// The header columns take 2704..2709.
constexpr std::uint32_t kFirstColumnId = 2704;
constexpr int kColumnWidths[] = {81, 63, 63, 64, 89, 40};

// For example, 0x00FF8000 gives red 0, green 128 and blue 255.
QColor ColorOf(TColorValue value) {
  // Stored as 0x00BBGGRR.
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

}  // namespace

QWidget* BuildLayerRowBox(QScrollArea*& scrollBox) {
  scrollBox = new QScrollArea;
  scrollBox->setObjectName(QStringLiteral("SASScrollBox"));
  auto* rows = new QWidget;
  // Qt fills a child widget with its palette's window colour only when auto-fill is on, so the
  // white set below would not show without this.
  rows->setAutoFillBackground(true);
  QPalette white = rows->palette();
  white.setColor(QPalette::Window, Qt::white);
  rows->setPalette(white);
  scrollBox->setWidget(rows);
  scrollBox->setMinimumSize(420, 200);
  return rows;
}

// Shape kinds count from 1 and combo box entries from 0, so kind 2 selects entry 1. When layers is
// null or has no such layer, the colour and name keep what the row had, while the sizes and number
// are still filled in.
void FillLayerRow(TSASControl& row, const TLayerStack* layers, std::int32_t code, std::uint8_t kind,
                  std::int32_t xSize, std::int32_t ySize, const TDisplayUnit& unit) {
  row.Shape->setCurrentIndex(static_cast<int>(kind) - 1);
  row.XSize->setText(LengthQ(xSize, unit));
  row.YSize->setText(LengthQ(ySize, unit));
  row.LayerNumber->setText(QString::number(code));
  const TLayer* layer = layers != nullptr ? layers->GetLayer(code) : nullptr;
  if (layer != nullptr) {
    QPalette palette = row.Color->palette();
    palette.setColor(QPalette::Window, ColorOf(layer->GetColor()));
    row.Color->setPalette(palette);
    row.LayerName->setText(Q(layer->GetName()));
  }
  row.SetLayer(static_cast<std::int16_t>(code));
}

TPadLayerEditor::TPadLayerEditor(QWidget* owner) : QDialog(owner), WorkingCopy(std::make_unique<TPadModule>()) {
  setWindowTitle(QStringLiteral("Pad Layer Editor"));
  auto* root = new QVBoxLayout(this);
  ListView2 = new QTreeWidget;
  ListView2->setObjectName(QStringLiteral("ListView2"));
  ListView2->setHeaderLabels({QStringLiteral("Shape"), QStringLiteral("XSize"), QStringLiteral("YSize"),
                              QStringLiteral("Color"), QStringLiteral("Name"), QStringLiteral("Index")});
  for (int c = 0; c < 6; ++c) ListView2->setColumnWidth(c, kColumnWidths[c]);
  ListView2->setEnabled(false);
  ListView2->setFixedHeight(ListView2->header()->sizeHint().height() + 2);
  root->addWidget(ListView2);
  RowBox = BuildLayerRowBox(SASScrollBox);
  root->addWidget(SASScrollBox);
  AddOkCancelRow(*this, root, OKButton, "OKButton", "OK", CancelButton, "CancelButton");
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

// The rows go before the scroll box that holds their controls.
TPadLayerEditor::~TPadLayerEditor() { Rows.clear(); }

// Call it once per dialog: BuildRows appends to Rows and nothing here empties it first. With a
// null pad stack no rows appear and OK just closes.
void TPadLayerEditor::InitDialog(TPadModule* padStack, const TLayerStack* layers, std::string_view languageName,
                                 std::int32_t unitScale) {
  ApplyDialogCaptions(*this, languageName, kPadLayerEditorCaptions);
  std::vector<std::uint32_t> columnIds;
  for (std::uint32_t c = 0; c < 6; ++c) columnIds.push_back(kFirstColumnId + c);
  platform::ApplyCaptions(platform::CaptionFamily::Board, languageName, columnIds,
                          [this](std::size_t index, const std::string& caption) {
                            ListView2->headerItem()->setText(static_cast<int>(index), Q(caption));
                          });
  PadStack = padStack;
  Layers = layers;
  Unit = UnitOfScale(unitScale);
  if (padStack == nullptr) return;
  WorkingCopy->Assign(padStack);
  BuildRows();
}

void TPadLayerEditor::AddRow(std::int32_t code) {
  const TPan* shape = WorkingCopy->GetLayerPan(code, 1);
  if (shape == nullptr) return;
  auto row = std::make_unique<TSASControl>();
  row->Place(RowBox, static_cast<int>(Rows.size()));
  FillLayerRow(*row, Layers, code, shape->GetShape(), shape->GetXSize(), shape->GetYSize(), Unit);
  Rows.push_back(std::move(row));
}

// Top and bottom must come first, because ApplyRows handles rows 0 and 1 apart from the inner
// layers.
void TPadLayerEditor::BuildRows() {
  AddRow(kTopLayer);
  AddRow(kBottomLayer);
  for (std::int32_t code = kFirstMidLayer; code <= kLastMidLayer; ++code) AddRow(code);
  // A scroll area does not resize its inner widget by default, so the height has to follow the
  // number of rows.
  RowBox->resize(420, 2 + TSASControl::kRowPitch * static_cast<int>(Rows.size()));
}

void TPadLayerEditor::ApplyRows() {
  for (std::size_t r = 0; r < Rows.size(); ++r) {
    TSASControl& row = *Rows[r];
    const std::int32_t code = row.GetLayer();
    TPan* current = WorkingCopy->GetLayerPan(code, 1);
    if (current == nullptr) continue;
    // No selected entry (-1) keeps the shape the layer has; otherwise the entry turns back into a
    // kind, entry 1 becoming 2.
    const std::uint8_t kind =
        row.Shape->currentIndex() >= 0 ? static_cast<std::uint8_t>(row.Shape->currentIndex() + 1) : current->GetShape();
    const std::int32_t x = ReadLength(row.XSize->text(), Unit, current->GetXSize());
    const std::int32_t y = ReadLength(row.YSize->text(), Unit, current->GetYSize());
    // The first two rows change the found shape in place, so no shape is added or deleted for
    // them.
    if (r < 2) {
      current->SetXSize(x);
      current->SetYSize(y);
      current->SetShape(kind);
      continue;
    }
    // An untouched row is left alone, so an inner layer that borrows its shape goes on borrowing
    // instead of getting an equal one of its own.
    if (kind == current->GetShape() && x == current->GetXSize() && y == current->GetYSize()) continue;
    // The new values sit in a local shape because current may be the one deleted next and must not
    // be read after that.
    TPan own;
    own.SetShape(kind);
    own.SetXSize(x);
    own.SetYSize(y);
    // A shape the layer already has is replaced; the inner shape it borrowed stays.
    if (current->GetLayer() == code) WorkingCopy->DeletePanOfLayer(code);
    WorkingCopy->AddPanForLayer(&own, code);
  }
  PadStack->Assign(WorkingCopy.get());
}

void TPadLayerEditor::OKButtonClick() {
  if (PadStack != nullptr) ApplyRows();
  done(QDialog::Accepted);
}

}  // namespace board
