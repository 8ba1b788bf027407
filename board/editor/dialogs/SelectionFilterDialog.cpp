/*
 * Shows a selection filter as tick boxes on one page and the selectable layers as a checkable list
 * on the other. Init loads both from the filter, the user's changes stay in the controls, and OK
 * writes everything back through ApplyToFilter; Cancel leaves the filter as it was. Net and
 * Connection exclude each other, and ticking either clears the via, trace, copper and signal fly
 * boxes. These rules run on each toggle, so code that sets boxes in bulk raises Filling to keep
 * them quiet.
 */
#include "board/editor/dialogs/SelectionFilterDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "platform/CaptionTable.h"
#include "platform/Texts.h"

namespace board {

namespace {

// The names are the object names given in the constructor and have to stay in step with them.
// ShapeEnCheckBox has no entry; SetActiveLanguage sets its text directly. The two list view
// entries differ by an index, one for each header column.
constexpr TCaptionTarget kSelectionFilterCaptions[] = {
    {2991, ""},
    {2992, "ObjectTabSheet"},
    {2993, "LayerTabSheet"},
    {2994, "DesignGroupBox"},
    {2995, "ComponentEnCheckBox"},
    {2996, "DesignatorEnCheckBox"},
    {2997, "CommentEnCheckBox"},
    {2998, "PadEnCheckBox"},
    {2999, "ViaEnCheckBox"},
    {3000, "TraceEnCheckBox"},
    {3001, "CopperEnCheckBox"},
    {3002, "ConnectionEnCheckBox"},
    {3003, "NetEnCheckBox"},
    {3004, "SigFlyEnCheckBox"},
    {3006, "DraftingGroupBox"},
    {3007, "DimensionEnCheckBox"},
    {3008, "KeepOutEnCheckBox"},
    {3009, "PCBTextCheckBox"},
    {3010, "PCBArcCheckBox"},
    {3011, "PCBCircleCheckBox"},
    {3012, "PCBLineCheckBox"},
    {3013, "PCBRectangleCheckBox"},
    {3014, "PCBPolygonCheckBox"},
    {3015, "AnythingButton"},
    {3016, "NothingButton"},
    {3017, "SelLayerListView", 0},
    {3018, "SelLayerListView", 1},
    {kOkCaptionId, "OKButton"},
    {kCancelCaptionId, "CancelButton"},
};

// Highest layer code Init asks the stack for; a layer with a greater code would not appear in the
// list.
constexpr std::int32_t kLastLayerCode = 73;

QCheckBox* Box(const char* name, const char* text) { return Named(new QCheckBox(QString::fromUtf8(text)), name); }
std::uint8_t FilterFlag(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

}  // namespace

TFilterDialog::TFilterDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Selection filter item"));
  auto* root = new QVBoxLayout(this);
  PageControl = Named(new QTabWidget, "PageControl");
  auto* objects = Named(new QWidget, "ObjectTabSheet");
  auto* objectLayout = new QHBoxLayout(objects);
  auto* design = Named(new QGroupBox(QStringLiteral("Design Items")), "DesignGroupBox");
  auto* designLayout = new QGridLayout(design);
  DesignatorEnCheckBox = Box("DesignatorEnCheckBox", "DesignatorEn");
  CommentEnCheckBox = Box("CommentEnCheckBox", "CommentEn");
  PadEnCheckBox = Box("PadEnCheckBox", "PadEn");
  ViaEnCheckBox = Box("ViaEnCheckBox", "ViaEn");
  ComponentEnCheckBox = Box("ComponentEnCheckBox", "ComponentEn");
  TraceEnCheckBox = Box("TraceEnCheckBox", "TraceEn");
  CopperEnCheckBox = Box("CopperEnCheckBox", "CopperEn");
  ConnectionEnCheckBox = Box("ConnectionEnCheckBox", "ConnectionEn");
  NetEnCheckBox = Box("NetEnCheckBox", "NetEn");
  SigFlyEnCheckBox = Box("SigFlyEnCheckBox", "SigFlyEn");
  ShapeEnCheckBox = Box("ShapeEnCheckBox", "ShapeEn");
  int row = 0;
  // The grid fills downwards, six boxes to a column: Copper, at index 6, lands in row 0 of column
  // 1. The order here only sets the layout.
  for (QCheckBox* b : {DesignatorEnCheckBox, CommentEnCheckBox, PadEnCheckBox, ViaEnCheckBox, ComponentEnCheckBox,
                       TraceEnCheckBox, CopperEnCheckBox, ConnectionEnCheckBox, NetEnCheckBox, SigFlyEnCheckBox,
                       ShapeEnCheckBox}) {
    designLayout->addWidget(b, row % 6, row / 6);
    ++row;
  }
  objectLayout->addWidget(design);
  auto* drafting = Named(new QGroupBox(QStringLiteral("Drafting Items")), "DraftingGroupBox");
  auto* draftingLayout = new QGridLayout(drafting);
  DimensionEnCheckBox = Box("DimensionEnCheckBox", "DimensionEn");
  KeepOutEnCheckBox = Box("KeepOutEnCheckBox", "KeepoutEn");
  PCBTextCheckBox = Box("PCBTextCheckBox", "Text");
  PCBArcCheckBox = Box("PCBArcCheckBox", "Arc");
  PCBCircleCheckBox = Box("PCBCircleCheckBox", "Circle");
  PCBLineCheckBox = Box("PCBLineCheckBox", "Line");
  PCBRectangleCheckBox = Box("PCBRectangleCheckBox", "Rectangle");
  PCBPolygonCheckBox = Box("PCBPolygonCheckBox", "Polygon");
  row = 0;
  for (QCheckBox* b : {DimensionEnCheckBox, KeepOutEnCheckBox, PCBTextCheckBox, PCBArcCheckBox, PCBCircleCheckBox,
                       PCBLineCheckBox, PCBRectangleCheckBox, PCBPolygonCheckBox}) {
    // Same scheme with four rows: Circle, at index 4, opens the second column.
    draftingLayout->addWidget(b, row % 4, row / 4);
    ++row;
  }
  objectLayout->addWidget(drafting);
  // This page is added first and so has index 0, which the Anything and Nothing buttons test to
  // tell the object page from the layer page.
  PageControl->addTab(objects, QStringLiteral("Object"));
  SelLayerListView = Named(new QTreeWidget, "SelLayerListView");
  SelLayerListView->setRootIsDecorated(false);
  SelLayerListView->setHeaderLabels({QStringLiteral("SelectLayer"), QStringLiteral("LayerName")});
  auto* layers = Named(new QWidget, "LayerTabSheet");
  (new QVBoxLayout(layers))->addWidget(SelLayerListView);
  PageControl->addTab(layers, QStringLiteral("Layer"));
  root->addWidget(PageControl);

  auto* buttons = new QHBoxLayout;
  AnythingButton = Named(new QPushButton(QStringLiteral("An&ything")), "AnythingButton");
  NothingButton = Named(new QPushButton(QStringLiteral("&Nothing")), "NothingButton");
  OKButton = Named(new QPushButton(QStringLiteral("&OK")), "OKButton");
  CancelButton = Named(new QPushButton(QStringLiteral("&Cancel")), "CancelButton");
  buttons->addWidget(AnythingButton);
  buttons->addWidget(NothingButton);
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  root->addLayout(buttons);

  // Toggled, not clicked, because the two handlers also rely on being called when one of them
  // unticks the other's box from code.
  connect(NetEnCheckBox, &QCheckBox::toggled, this, [this] { NetEnCheckBoxClick(); });
  connect(ConnectionEnCheckBox, &QCheckBox::toggled, this, [this] { ConnectionEnCheckBoxClick(); });
  connect(AnythingButton, &QPushButton::clicked, this, [this] { AnythingButtonClick(); });
  connect(NothingButton, &QPushButton::clicked, this, [this] { NothingButtonClick(); });
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  InstallDialogKeys(*this, "ESC1", "FilterOkEnter", [this] { OKButtonClick(); });
}

// From here on both toggle handlers return at once, so a late signal cannot change further boxes.
TFilterDialog::~TFilterDialog() { Filling = true; }

// The shape box gets its text here for the two Chinese languages; for any other language name it
// keeps the text it already has.
void TFilterDialog::SetActiveLanguage(std::string_view languageName) {
  ApplyDialogCaptions(*this, languageName, kSelectionFilterCaptions);
  if (platform::SameText(languageName, "SimpleChinese"))
    ShapeEnCheckBox->setText(QStringLiteral(u"显示图形外框"));
  else if (platform::SameText(languageName, "TraditionalChinese"))
    ShapeEnCheckBox->setText(QStringLiteral(u"顯示圖形外框"));
}

// Meant for a newly built dialog: boxes are only ever ticked, not cleared, and layers are appended
// to the list. Without a filter everything stays empty, and OK later changes nothing.
void TFilterDialog::Init(TFigFilter* filter, std::string_view languageName) {
  SetActiveLanguage(languageName);
  Filter = filter;
  // The stored flags are shown exactly as they are, even a combination the handlers would not
  // produce, such as Net together with Via. With the handlers active, ticking Net would clear
  // boxes ticked just before.
  Filling = true;
  if (Filter != nullptr) {
    const std::pair<QCheckBox*, std::uint8_t> flags[] = {
        {DesignatorEnCheckBox, Filter->GetDesignatorEn()}, {CommentEnCheckBox, Filter->GetCommentEn()},
        {PadEnCheckBox, Filter->GetPadEn()},               {ViaEnCheckBox, Filter->GetViaEn()},
        {ComponentEnCheckBox, Filter->GetComponentEn()},   {TraceEnCheckBox, Filter->GetTraceEn()},
        {CopperEnCheckBox, Filter->GetCopperEn()},         {ConnectionEnCheckBox, Filter->GetConnectionEn()},
        {NetEnCheckBox, Filter->GetNetEn()},               {SigFlyEnCheckBox, Filter->GetSigFlyEn()},
        {ShapeEnCheckBox, Filter->GetShapeEn()},           {DimensionEnCheckBox, Filter->GetDimensionEn()},
        {KeepOutEnCheckBox, Filter->GetKeepoutEn()},       {PCBTextCheckBox, Filter->GetText()},
        {PCBArcCheckBox, Filter->GetArc()},                {PCBCircleCheckBox, Filter->GetCircle()},
        {PCBLineCheckBox, Filter->GetLine()},              {PCBRectangleCheckBox, Filter->GetRectangle()},
        {PCBPolygonCheckBox, Filter->GetPolygon()},
    };
    for (const auto& [box, on] : flags)
      if (on != 0) box->setChecked(true);
    if (const TLayerStack* stack = Filter->GetLayerStack()) {
      for (std::int32_t code = 1; code <= kLastLayerCode; ++code) {
        const TLayer* layer = stack->GetLayer(code);
        // Disabled and hidden layers get no row, so OK leaves their selectable flag untouched.
        if (layer == nullptr || layer->GetEnabled() == 0 || layer->GetVisible() == 0) continue;
        // The first column holds the layer code as text, and ApplyToFilter parses it to find the
        // layer again. The item is owned by the list view it is created in.
        auto* item = new QTreeWidgetItem(SelLayerListView, {QString::number(code), Q(layer->GetName())});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, layer->GetSelectable() != 0 ? Qt::Checked : Qt::Unchecked);
      }
    }
  }
  Filling = false;
}

// The four boxes that Net and Connection switch off while one of them is ticked, and on again once
// neither is.
void TFilterDialog::SetRoutingItemsChecked(bool checked) {
  for (QCheckBox* b : {ViaEnCheckBox, TraceEnCheckBox, SigFlyEnCheckBox, CopperEnCheckBox}) b->setChecked(checked);
}

// Ticking Net while Connection is ticked only unticks Connection. That calls the other handler,
// which finds Net ticked and does nothing, so the routing boxes stay as they are. Ticking it alone
// clears them, and unticking it brings them back if Connection is off too.
void TFilterDialog::NetEnCheckBoxClick() {
  if (Filling) return;
  if (NetEnCheckBox->isChecked()) {
    if (ConnectionEnCheckBox->isChecked()) ConnectionEnCheckBox->setChecked(false);
    else SetRoutingItemsChecked(false);
  } else if (!ConnectionEnCheckBox->isChecked()) {
    SetRoutingItemsChecked(true);
  }
}

// Mirror image of NetEnCheckBoxClick; the two have to be changed together, since each depends on
// what the other does during the nested call.
void TFilterDialog::ConnectionEnCheckBoxClick() {
  if (Filling) return;
  if (ConnectionEnCheckBox->isChecked()) {
    if (NetEnCheckBox->isChecked()) NetEnCheckBox->setChecked(false);
    else SetRoutingItemsChecked(false);
  } else if (!NetEnCheckBox->isChecked()) {
    SetRoutingItemsChecked(true);
  }
}

void TFilterDialog::AnythingButtonClick() {
  // On the layer page only the layer rows are ticked; the object boxes keep their state.
  if (PageControl->currentIndex() != 0) {
    for (int i = 0; i < SelLayerListView->topLevelItemCount(); ++i)
      SelLayerListView->topLevelItem(i)->setCheckState(0, Qt::Checked);
    return;
  }
  // Shape, Designator, Copper, Comment, Pad, Via, Component, Trace, Dimension,
  // Connection (off), SigFly, Net (off), Keepout and the six primitives: the
  // Net and Connection rules of the last two changes leave every other box
  // ticked.
  for (QCheckBox* b : {ShapeEnCheckBox, DesignatorEnCheckBox, CopperEnCheckBox, CommentEnCheckBox, PadEnCheckBox,
                       ViaEnCheckBox, ComponentEnCheckBox, TraceEnCheckBox, DimensionEnCheckBox})
    b->setChecked(true);
  // The handlers stay active here. If Connection was ticked, unticking it ticks the routing boxes,
  // or does nothing while Net is still ticked; unticking Net below then ticks them. Either way
  // they end up on.
  ConnectionEnCheckBox->setChecked(false);
  SigFlyEnCheckBox->setChecked(true);
  NetEnCheckBox->setChecked(false);
  for (QCheckBox* b : {KeepOutEnCheckBox, PCBTextCheckBox, PCBArcCheckBox, PCBCircleCheckBox, PCBLineCheckBox,
                       PCBRectangleCheckBox, PCBPolygonCheckBox})
    b->setChecked(true);
  SetRoutingItemsChecked(true);
}

void TFilterDialog::NothingButtonClick() {
  if (PageControl->currentIndex() != 0) {
    for (int i = 0; i < SelLayerListView->topLevelItemCount(); ++i)
      SelLayerListView->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    return;
  }
  // Unticking Net or Connection would tick the routing boxes again.
  Filling = true;
  // The search goes through all nested widgets, so it reaches the boxes of both groups. Any check
  // box added to this dialog later is cleared as well.
  for (QCheckBox* b : findChildren<QCheckBox*>()) b->setChecked(false);
  Filling = false;
}

// Writes every box back, changed or not, as 1 or 0. This is the only place where the filter and
// the layers are modified.
void TFilterDialog::ApplyToFilter() {
  if (Filter == nullptr) return;
  Filter->SetDesignatorEn(FilterFlag(DesignatorEnCheckBox));
  Filter->SetCommentEn(FilterFlag(CommentEnCheckBox));
  Filter->SetPadEn(FilterFlag(PadEnCheckBox));
  Filter->SetViaEn(FilterFlag(ViaEnCheckBox));
  Filter->SetComponentEn(FilterFlag(ComponentEnCheckBox));
  Filter->SetTraceEn(FilterFlag(TraceEnCheckBox));
  Filter->SetCopperEn(FilterFlag(CopperEnCheckBox));
  Filter->SetConnectionEn(FilterFlag(ConnectionEnCheckBox));
  Filter->SetNetEn(FilterFlag(NetEnCheckBox));
  Filter->SetSigFlyEn(FilterFlag(SigFlyEnCheckBox));
  Filter->SetShapeEn(FilterFlag(ShapeEnCheckBox));
  Filter->SetDimensionEn(FilterFlag(DimensionEnCheckBox));
  Filter->SetKeepoutEn(FilterFlag(KeepOutEnCheckBox));
  Filter->SetText(FilterFlag(PCBTextCheckBox));
  Filter->SetArc(FilterFlag(PCBArcCheckBox));
  Filter->SetCircle(FilterFlag(PCBCircleCheckBox));
  Filter->SetLine(FilterFlag(PCBLineCheckBox));
  Filter->SetRectangle(FilterFlag(PCBRectangleCheckBox));
  Filter->SetPolygon(FilterFlag(PCBPolygonCheckBox));
  // The stack is fetched again instead of being kept since Init, and a row whose code no longer
  // yields a layer is skipped. The selectable flag is stored in the layer itself, not in the
  // filter.
  if (TLayerStack* stack = Filter->GetLayerStack()) {
    for (int i = 0; i < SelLayerListView->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = SelLayerListView->topLevelItem(i);
      if (TLayer* layer = stack->GetLayer(item->text(0).toInt()))
        layer->SetSelectable(item->checkState(0) == Qt::Checked ? 1 : 0);
    }
  }
}

// Applies before closing, so the filter is already up to date when the caller sees the accepted
// result.
void TFilterDialog::OKButtonClick() {
  ApplyToFilter();
  done(QDialog::Accepted);
}

}  // namespace board
