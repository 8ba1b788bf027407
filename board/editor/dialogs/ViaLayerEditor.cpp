/*
 * Edits the shapes of one via style layer by layer, in a scrolling grid with one row per layer.
 * InitDialog takes pointers to the style's own top and bottom shapes but copies the inner ones
 * into References. BuildRows turns both into Rows, and OKButtonClick compares or writes the rows
 * against the same shapes. The style is not written before OK, so Cancel only closes. The methods
 * share a fixed row order: index 0 is top, 1 is bottom, and inner layers start at 2.
 */
#include "board/editor/dialogs/ViaLayerEditor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/PadLayerEditor.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/pads/Pan.h"
#include "platform/CaptionTable.h"
#include "board/model/pads/Via.h"

namespace board {

namespace {

constexpr TCaptionTarget kViaLayerEditorCaptions[] = {
    {3281, ""},
    {kOkCaptionId, "OKButton"},
    {kCancelCaptionId, "CancelButton"},
};

// Disabled and fixed to the height of its header, the tree never shows items; it serves as a strip
// of column titles above the grid.
QTreeWidget* HeaderList(const char* name, const QStringList& columns, std::initializer_list<int> widths) {
  auto* list = new QTreeWidget;
  list->setObjectName(QString::fromLatin1(name));
  list->setHeaderLabels(columns);
  int c = 0;
  for (int width : widths) list->setColumnWidth(c++, width);
  list->setEnabled(false);
  list->setFixedHeight(list->header()->sizeHint().height() + 2);
  return list;
}

}  // namespace

TViaLayerEditor::TViaLayerEditor(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("ViaLayerEditor"));
  auto* root = new QVBoxLayout(this);
  ListView1 = HeaderList("ListView1", {QStringLiteral("Attribultes on Layer"), QStringLiteral("Absolute Layer")},
                         {207, 193});
  ListView2 = HeaderList("ListView2",
                         {QStringLiteral("Shape"), QStringLiteral("XSize"), QStringLiteral("YSize"),
                          QStringLiteral("Color"), QStringLiteral("Name"), QStringLiteral("Index")},
                         {81, 63, 63, 64, 89, 40});
  root->addWidget(ListView1);
  root->addWidget(ListView2);
  RowBox = BuildLayerRowBox(SASScrollBox);
  root->addWidget(SASScrollBox);
  AddOkCancelRow(*this, root, OKButton, "OKButton", "OK", CancelButton, "CancelButton");
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

// Lets the rows go while the dialog's child widgets still exist; the QDialog part, which deletes
// those, is destroyed later.
TViaLayerEditor::~TViaLayerEditor() { Rows.clear(); }

// Call it once per editor: BuildRows appends to Rows, and OK takes the first two rows for top and
// bottom. With a null style no rows are built and OK only closes.
void TViaLayerEditor::InitDialog(TVia* viaStyle, const TLayerStack* layers, std::string_view languageName,
                                 std::int32_t unitScale) {
  ApplyDialogCaptions(*this, languageName, kViaLayerEditorCaptions);
  std::vector<std::uint32_t> ids;
  // Eight captions fill two headers: 3282 and 3283 go to the two columns of ListView1, and 3284 to
  // 3289 to the six of ListView2, so 3284 lands on column 0 there.
  for (std::uint32_t id = 3282; id <= 3289; ++id) ids.push_back(id);
  platform::ApplyCaptions(platform::CaptionFamily::Board, languageName, ids,
                          [this](std::size_t index, const std::string& caption) {
                            if (index < 2) ListView1->headerItem()->setText(static_cast<int>(index), Q(caption));
                            else ListView2->headerItem()->setText(static_cast<int>(index - 2), Q(caption));
                          });
  ViaStyle = viaStyle;
  Layers = layers;
  Unit = UnitOfScale(unitScale);
  if (viaStyle == nullptr) return;
  TopShape = viaStyle->GetLayerPan(kTopLayer);
  BottomShape = viaStyle->GetLayerPan(kBottomLayer);
  References.clear();
  // Pan 0 becomes the front entry, the shape of every inner layer without one of its own. Copies
  // are used because OK deletes and adds pans in the style while it still reads the references.
  if (viaStyle->GetPanCount() > 0) {
    auto inner = std::make_unique<TPan>();
    inner->Assign(viaStyle->GetPan(0));
    References.push_back(std::move(inner));
  }
  // Pans from index 3 on belong to single layers. A style with five pans gives three references:
  // pan 0, then pans 3 and 4.
  for (std::int32_t i = 3; i < viaStyle->GetPanCount(); ++i) {
    auto own = std::make_unique<TPan>();
    own->Assign(viaStyle->GetPan(i));
    References.push_back(std::move(own));
  }
  BuildRows();
}

// Finds the layer's own shape first and otherwise falls back to the common inner shape at the
// front. The result is null only when the style had no pans.
const TPan* TViaLayerEditor::Reference(std::int32_t code) const {
  for (std::size_t i = 1; i < References.size(); ++i)
    if (References[i]->GetLayer() == code) return References[i].get();
  return References.empty() ? nullptr : References.front().get();
}

void TViaLayerEditor::BuildRows() {
  const auto add = [this](std::int32_t code, const TPan* shape) {
    auto row = std::make_unique<TSASControl>();
    row->Place(RowBox, static_cast<int>(Rows.size()));
    if (shape != nullptr) {
      FillLayerRow(*row, Layers, code, shape->GetShape(), shape->GetXSize(), shape->GetYSize(), Unit);
    } else {
      // A layer without a shape still gets its row, which keeps the row positions fixed; its
      // fields are disabled, and OK passes over it.
      FillLayerRow(*row, Layers, code, 1, 0, 0, Unit);
      row->XSize->clear();
      row->Shape->setEnabled(false);
      row->XSize->setEnabled(false);
      row->YSize->setEnabled(false);
    }
    Rows.push_back(std::move(row));
  };
  add(kTopLayer, TopShape);
  add(kBottomLayer, BottomShape);
  for (std::int32_t code = kFirstMidLayer; code <= kLastMidLayer; ++code) {
    const TLayer* layer = Layers != nullptr ? Layers->GetLayer(code) : nullptr;
    if (layer != nullptr && layer->GetEnabled() == 1) add(code, Reference(code));
  }
  // The box grows with the rows, so that the scroll area has the full height to scroll over.
  RowBox->resize(420, 2 + TSASControl::kRowPitch * static_cast<int>(Rows.size()));
}

void TViaLayerEditor::OKButtonClick() {
  if (ViaStyle != nullptr) {
    // The combo box counts from 0 and shape kinds from 1, so index 0 gives kind 1; with nothing
    // chosen the present kind stays.
    const auto kindOf = [](const TSASControl& row, std::uint8_t current) {
      return row.Shape->currentIndex() >= 0 ? static_cast<std::uint8_t>(row.Shape->currentIndex() + 1) : current;
    };
    for (std::size_t r = 0; r < Rows.size(); ++r) {
      TSASControl& row = *Rows[r];
      // Top and bottom are written in place, before any pan is deleted or added, while the
      // pointers into the style are still good.
      if (r < 2) {
        TPan* shape = r == 0 ? TopShape : BottomShape;
        if (shape == nullptr) continue;
        shape->SetXSize(ReadLength(row.XSize->text(), Unit, shape->GetXSize()));
        shape->SetYSize(ReadLength(row.YSize->text(), Unit, shape->GetYSize()));
        shape->SetShape(kindOf(row, shape->GetShape()));
        continue;
      }
      const TPan* reference = Reference(row.GetLayer());
      if (reference == nullptr) continue;
      const std::uint8_t kind = kindOf(row, reference->GetShape());
      const std::int32_t x = ReadLength(row.XSize->text(), Unit, reference->GetXSize());
      const std::int32_t y = ReadLength(row.YSize->text(), Unit, reference->GetYSize());
      // An unchanged row adds nothing, so a layer without its own shape goes on following the
      // common one.
      if (kind == reference->GetShape() && x == reference->GetXSize() && y == reference->GetYSize()) continue;
      TPan own;
      own.SetShape(kind);
      own.SetXSize(x);
      own.SetYSize(y);
      // A reference other than the front one means that the layer already has its own shape, which
      // must go before the new one is added. The pointer decides, not the values, so a row set
      // back to the common sizes still gets its own shape.
      if (reference != References.front().get()) ViaStyle->DeletePanOfLayer(row.GetLayer());
      ViaStyle->AddPanCopyAtLayer(&own, row.GetLayer());
    }
  }
  done(QDialog::Accepted);
}

}  // namespace board
