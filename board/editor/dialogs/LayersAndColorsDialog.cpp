/*
 * Builds a tabbed dialog over a layer stack and a colour set, loads their values into widgets and
 * copies the edits back on OK. The constructor creates the widgets with no board data; InitDialog
 * then stores the two pointers and FillPages loads the pages, so it has to run before the dialog
 * is of use. Each layer row carries the code of its layer, and loading, filtering and saving look
 * the layer up again by that code instead of keeping a pointer to it. Colours and ticks live in
 * the widgets and fonts in two working copies until OkButtonClick writes them. The system page is
 * driven by one table that ties a caption, widget names and accessors together.
 */
#include "board/editor/dialogs/LayersAndColorsDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBsystemColor.h"

namespace board {

namespace {

constexpr int kRowHeight = 20;  // the height of a colour panel
// Headers cover y 2 to 22, so the first row starts 4 pixels below them.
constexpr int kFirstRowTop = 26;
// Column positions of the layer pages. The system page has longer captions and places its columns
// at 170 and 246 instead.
constexpr int kColorLabelLeft = 8;
constexpr int kPanelLeft = 130;
constexpr int kShowLeft = 200;

// Red sits in the lowest byte, then green, then blue: 0x000080FF gives red 255, green 128, blue 0.
// A non-zero top byte means the value is no plain RGB triple, so its lower bytes are not read as a
// colour.
QColor ToQColor(TColorValue value) {
  const auto bits = static_cast<std::uint32_t>(value);
  if ((bits & 0xFF000000u) != 0) return QColor(192, 192, 192);  // a system colour: shown neutral
  return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                static_cast<int>((bits >> 16) & 0xFF));
}

// Inverse of ToQColor for plain colours. Alpha is dropped, as the colour value has no place for
// it.
TColorValue FromQColor(const QColor& color) {
  return RGB(static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
             static_cast<std::uint8_t>(color.blue()));
}

QString N(const std::string& text) { return QString::fromStdString(text); }

// The number becomes part of the object name, ListView1 and so on, which SetActiVeLanguage uses to
// pair a header with its caption. It must therefore be unique across the whole dialog, not just on
// one page. Disabling the label only greys it.
QLabel* Header(QWidget* parent, int number, const char* caption, int left, int width) {
  auto* label = new QLabel(QString::fromLatin1(caption), parent);
  label->setObjectName(QStringLiteral("ListView%1").arg(number));
  label->setFrameShape(QFrame::StyledPanel);
  label->setEnabled(false);
  label->setGeometry(left, 2, width, 20);
  return label;
}

// The box has no text of its own; the row's label and the column header explain it. The object
// name matters for boxes that are later fetched with findChild.
QCheckBox* Box(QWidget* parent, const std::string& name, int left, int top) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(N(name));
  box->move(left, top);
  return box;
}

// The system colours: label, panel, box and the fields of the colour set.
struct TSystemColorDesc {
  // Get and Set are present in every entry. BoxName, GetShow and SetShow are either all set or all
  // null, so the code tests BoxName alone before it calls through the show accessors. A new entry
  // has to keep to this, since calling through a null member pointer is undefined.
  const char* Caption;
  const char* PanelName;
  const char* BoxName;  // nil: no show box
  TColorValue (TPCBsystemColor::*Get)() const;
  void (TPCBsystemColor::*Set)(TColorValue);
  std::uint8_t (TPCBsystemColor::*GetShow)() const;
  void (TPCBsystemColor::*SetShow)(std::uint8_t);
};

// The position in this table is also the index into SystemPanels and decides the row order on the
// page. The 15 entries match the fixed size of that array, so adding one means enlarging the array
// in the header too.
constexpr TSystemColorDesc kSystemColors[] = {
    {"Sigflies", "SystemSigflyPanel", nullptr, &TPCBsystemColor::GetSigflyColor, &TPCBsystemColor::SetSigflyColor,
     nullptr, nullptr},
    {"DRC Error Markets", "SystemDRCPanel", "SystemDRCCheckBox", &TPCBsystemColor::GetDRCErrorMarkersColor,
     &TPCBsystemColor::SetDRCErrorMarkersColor, &TPCBsystemColor::GetDRCErrorMarkersShow,
     &TPCBsystemColor::SetDRCErrorMarkersShow},
    {"Selections", "SystemSelectionPanel", nullptr, &TPCBsystemColor::GetSelectionsColor,
     &TPCBsystemColor::SetSelectionColor, nullptr, nullptr},
    {"Visible Grid1", "SystemVisble1Panel", "SystemVisble1CheckBox", &TPCBsystemColor::GetVisbleGrid1Color,
     &TPCBsystemColor::SetVisbleGrid1Color, &TPCBsystemColor::GetVisbleGrid1Show,
     &TPCBsystemColor::SetVisbleGrid1Show},
    {"Visible Grid2", "SystemVisble2Panel", "SystemVisble2CheckBox", &TPCBsystemColor::GetVisbleGrid2Color,
     &TPCBsystemColor::SetVisbleGrid2Color, &TPCBsystemColor::GetVisbleGrid2Show,
     &TPCBsystemColor::SetVisbleGrid2Show},
    {"Pad Holes", "SystemPadPanel", "SystemPadCheckBox", &TPCBsystemColor::GetPadHoleColor,
     &TPCBsystemColor::SetPadHoleColor, &TPCBsystemColor::GetPadHoleShow, &TPCBsystemColor::SetPadHoleShow},
    {"Via Holes", "SystemViaPanel", "SystemViaCheckBox", &TPCBsystemColor::GetViaHoleColor,
     &TPCBsystemColor::SetViaHoleColor, &TPCBsystemColor::GetViaHoleShow, &TPCBsystemColor::SetViaHoleShow},
    {"Hightlight Color", "SystemHightColoPanel", nullptr, &TPCBsystemColor::GetHightlightColor,
     &TPCBsystemColor::SetHightlightColor, nullptr, nullptr},
    {"Board Line Color", "SystemBoardLineColorPanel", nullptr, &TPCBsystemColor::GetBoardLineColor,
     &TPCBsystemColor::SetBoardLineColor, nullptr, nullptr},
    {"Board Area Color", "SystemBoardAreaColorPanel", nullptr, &TPCBsystemColor::GetBoardAreaColor,
     &TPCBsystemColor::SetBoardAreaColor, nullptr, nullptr},
    {"Sheet Line Color", "SystemSheetLineColoPanel", nullptr, &TPCBsystemColor::GetSheetLineColor,
     &TPCBsystemColor::SetSheetLineColor, nullptr, nullptr},
    {"Sheet Area Color", "SystemSheetAreaColoPanel", nullptr, &TPCBsystemColor::GetSheetAreaColor,
     &TPCBsystemColor::SetSheetAreaColor, nullptr, nullptr},
    {"Workspace Start Color", "WorkspaceStartPanel", nullptr, &TPCBsystemColor::GetWorkspaceStartColor,
     &TPCBsystemColor::SetWorkspaceStartColor, nullptr, nullptr},
    {"Workspace End Color", "WorkspaceEndPanel", nullptr, &TPCBsystemColor::GetWorkspaceEndColor,
     &TPCBsystemColor::SetWorkspaceEndColor, nullptr, nullptr},
    {"Copper Color", "CopperColorPanel", "CopperColorCheckBox", &TPCBsystemColor::GetCopperColor,
     &TPCBsystemColor::SetCopperColor, &TPCBsystemColor::GetCopperColorEnable,
     &TPCBsystemColor::SetCopperColorEnable},
};

// Carries over name, size and style only; whatever else the target font holds stays as it was.
void CopyFontFace(const platform::CanvasFont& from, platform::CanvasFont& to) {
  to.Name = from.Name;
  to.SetSize(from.Size());
  to.Style = from.Style;
}

// Takes a layer type, not a row code. The accepted values do not overlap with 3 and 4, which the
// plane page accepts, or 49, which the mechanical page accepts.
bool IsSignalLayerKind(std::uint8_t kind) { return kind == 1 || kind == 2 || kind == 48; }

}  // namespace

TColorPanel::TColorPanel(QWidget* parent) : QPushButton(parent) {
  // Two pixels less than a row, which leaves a gap between panels. Stack adds these 2 pixels back
  // to the panel height to find the row step, so both places must change together.
  setFixedSize(60, kRowHeight - 2);
  // A flat button draws no raised face, and the automatic fill paints its area from the palette,
  // which is how the colour becomes visible.
  setFlat(true);
  setAutoFillBackground(true);
  SetColor(0);
}

// The raw value is stored apart from the palette. A value that ToQColor can only show as grey is
// still returned unchanged by Color(), so saving an untouched panel does not alter it.
void TColorPanel::SetColor(TColorValue value) {
  Value = value;
  QPalette palette = this->palette();
  palette.setColor(QPalette::Button, ToQColor(value));
  palette.setColor(QPalette::Window, ToQColor(value));
  setPalette(palette);
  update();
}

// Boxes that a row does not have are null and are skipped. The method can be const because it
// changes the widgets pointed to, not the row.
void TColorLayerRow::SetShown(bool shown) const {
  for (QWidget* control : std::initializer_list<QWidget*>{Label, Panel, CheckBox, EnableBox, SingleModeBox,
                                                          LinkSheetBox}) {
    if (control != nullptr) control->setVisible(shown);
  }
}

// Asks for the explicit hidden flag, not isVisible(), which is also false while the dialog is
// closed or another tab is in front. Stack needs the right answer in those states as well, and the
// label can speak for the row because SetShown treats its widgets alike.
bool TColorLayerRow::IsShown() const { return !Label->isHidden(); }

TLayerandColorForm::TLayerandColorForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("LayerandColorForm"));
  setWindowTitle(QStringLiteral("Board Layers and  Colors"));
  // The dialog returns an invalid colour when it is cancelled; in that case the caller's value is
  // left untouched.
  ChooseColor = [this](TColorValue& color) {
    const QColor chosen = QColorDialog::getColor(ToQColor(color), this);
    if (!chosen.isValid()) return false;
    color = FromQColor(chosen);
    return true;
  };
  ChooseFont = [this](platform::CanvasFont& font) { return ChooseFontWithDialog(this, font); };

  auto* layout = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  layout->addWidget(PageControl1);

  // Makes the part that layer rows have in common, a label and a panel; the caller adds the boxes
  // and stores the row. The click handler captures the panel pointer and not the row, because the
  // row is a local that gets copied into a vector.
  const auto makeRow = [this](QWidget* host, const std::string& prefix, const std::string& labelName,
                              const char* caption, std::int32_t code, int top) {
    TColorLayerRow row;
    row.Code = code;
    row.BaseTop = top;
    row.Label = new QLabel(QString::fromLatin1(caption), host);
    row.Label->setObjectName(N(labelName));
    // The width comes to 130 - 8 - 4 = 118, the same as the header above the column.
    row.Label->setGeometry(kColorLabelLeft, top, kPanelLeft - kColorLabelLeft - 4, kRowHeight);
    row.Panel = new TColorPanel(host);
    row.Panel->setObjectName(N(prefix + "Panel"));
    // One pixel down centres the 18 pixel panel in its 20 pixel row.
    row.Panel->move(kPanelLeft, top + 1);
    connect(row.Panel, &QPushButton::clicked, this, [this, panel = row.Panel] { PanelClick(panel); });
    return row;
  };
  // Makes a tab whose rows sit on a host widget inside a scroll area. The scroll area does not
  // resize the host, so the caller must give it a size that holds its rows. The index is the slot
  // in Scrolls: 0 signal, 1 planes, 2 mechanical.
  const auto scrollPage = [this](int index, const char* name, const char* caption, int width) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    auto* pageLayout = new QVBoxLayout(page);
    auto* scroll = new QScrollArea(page);
    auto* host = new QWidget;
    scroll->setWidget(host);
    scroll->setFixedWidth(width);
    pageLayout->addWidget(scroll);
    Scrolls[static_cast<std::size_t>(index)] = scroll;
    PageControl1->addTab(page, QString::fromLatin1(caption));
    return std::make_pair(page, host);
  };

  // Signal layers.
  {
    auto [page, host] = scrollPage(0, "TabSheet1", "Signal Layers", 349);
    Header(host, 1, "Signal Layers(S)", kColorLabelLeft, 118);
    Header(host, 2, "Color", kPanelLeft, 62);
    Header(host, 3, "Show", kShowLeft - 4, 50);
    for (std::int32_t code = 1; code <= 48; ++code) {
      // Codes 1 and 48 are the outer layers and those between are numbered from 1, so code 2 is
      // Midlayer1 and code 47 is Midlayer46.
      std::string prefix = code == 1 ? "TopLayer" : code == 48 ? "BottomLayer" : "Midlayer" + std::to_string(code - 1);
      const std::string caption =
          code == 1 ? "Top Layer" : code == 48 ? "Bottom Layer" : "Mid-Layer" + std::to_string(code - 1);
      const int top = kFirstRowTop + (code - 1) * kRowHeight;
      TColorLayerRow row = makeRow(host, prefix, prefix + "Label", caption.c_str(), code, top);
      row.CheckBox = Box(host, prefix + "CheckBox", kShowLeft, top);
      Signal.push_back(row);
    }
    // Room for 48 rows: 26 + 48 * 20 + 4 = 990 pixels.
    host->resize(330, kFirstRowTop + 48 * kRowHeight + 4);
    ShowLayerCheckBox = new QCheckBox(QStringLiteral(" Only Show Layers in Layer Stack"), page);
    ShowLayerCheckBox->setObjectName(QStringLiteral("ShowLayerCheckBox"));
    page->layout()->addWidget(ShowLayerCheckBox);
    connect(ShowLayerCheckBox, &QCheckBox::clicked, this, [this] { ShowLayerCheckBoxClick(); });
  }
  // Internal planes.
  {
    auto [page, host] = scrollPage(1, "TabSheet2", "Internal Planes", 353);
    Header(host, 4, "Intenal Planes(P)", kColorLabelLeft, 118);
    Header(host, 5, "Color", kPanelLeft, 62);
    Header(host, 6, "Show", kShowLeft - 4, 50);
    // These codes are also used by the mid-layer rows of the signal page. The type of the layer
    // found under a code decides which of the two pages shows and saves it. Plane numbers trail
    // the code by one, so code 2 is plane 1 and code 47 is plane 46.
    for (std::int32_t code = 2; code <= 47; ++code) {
      const std::string prefix = "IntenalPlane" + std::to_string(code - 1);
      const std::string caption = "Intenal Plane" + std::to_string(code - 1);
      const int top = kFirstRowTop + (code - 2) * kRowHeight;
      TColorLayerRow row = makeRow(host, prefix, prefix + "Label", caption.c_str(), code, top);
      row.CheckBox = Box(host, prefix + "CheckBox", kShowLeft, top);
      Plane.push_back(row);
    }
    host->resize(330, kFirstRowTop + 46 * kRowHeight + 4);
    (void)page;
  }
  // Mechanical layers.
  {
    auto [page, host] = scrollPage(2, "TabSheet3", "Mechanical Layers", 510);
    Header(host, 7, "Mechanical Layer(M)", kColorLabelLeft, 118);
    Header(host, 8, "Color", kPanelLeft, 62);
    Header(host, 9, "Show", kShowLeft - 4, 50);
    Header(host, 10, "Enable", 250, 56);
    Header(host, 11, "Single Layer Modle", 310, 110);
    Header(host, 12, "Link To Sheet", 424, 80);
    for (std::int32_t index = 1; index <= 16; ++index) {
      const std::string number = std::to_string(index);
      const std::string prefix = "Mechanical" + number;
      const int top = kFirstRowTop + (index - 1) * kRowHeight;
      // The sixteen mechanical rows use codes 49 to 64.
      TColorLayerRow row = makeRow(host, prefix, prefix + "Label", prefix.c_str(), 48 + index, top);
      row.CheckBox = Box(host, "MechanicalShow" + number + "CheckBox", kShowLeft, top);
      row.EnableBox = Box(host, "MechanicalEnable" + number + "CheckBox", 260, top);
      row.SingleModeBox = Box(host, "MechanicalSingleMode" + number + "CheckBox", 350, top);
      row.LinkSheetBox = Box(host, "MechanicalSLinkSheet" + number + "CheckBox", 450, top);
      // The user cannot switch the first mechanical layer on or off here. Both boxes are still
      // loaded by FillPages and written back by OkButtonClick.
      if (index == 1) {
        row.CheckBox->setEnabled(false);
        row.EnableBox->setEnabled(false);
      }
      Mechanical.push_back(row);
    }
    host->resize(500, kFirstRowTop + 16 * kRowHeight + 4);
    ShowMechanicalCheckBox = new QCheckBox(QStringLiteral(" Only Show enabled Mechanical  Layers"), page);
    ShowMechanicalCheckBox->setObjectName(QStringLiteral("ShowMechanicalCheckBox"));
    LayerPairsButton = new QPushButton(QStringLiteral("Layers Pairs..."), page);
    LayerPairsButton->setObjectName(QStringLiteral("LayerPairsButton"));
    auto* line = new QHBoxLayout;
    line->addWidget(ShowMechanicalCheckBox);
    line->addWidget(LayerPairsButton);
    // The cast holds because scrollPage gives each page a QVBoxLayout.
    static_cast<QVBoxLayout*>(page->layout())->addLayout(line);
    connect(ShowMechanicalCheckBox, &QCheckBox::clicked, this, [this] { ShowMechanicalCheckBoxClick(); });
  }
  // Mask, silkscreen and other layers.
  {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet4"));
    PageControl1->addTab(page, QStringLiteral("Other Layers"));
    // Describes one block of the page. Header numbers run in threes from FirstHeader and layer
    // codes run upwards from FirstCode in item order, so reordering Items would tie rows to other
    // layers. The blocks together cover codes 65 to 73 without a gap.
    struct Group {
      std::vector<TColorLayerRow>* Rows;
      int FirstHeader;
      const char* Title;
      std::int32_t FirstCode;
      std::vector<std::pair<const char*, const char*>> Items;  // prefix, caption
    };
    const Group groups[] = {
        {&Mask, 16, "Mask Layer(S)", 65,
         {{"MaskTopPaste", "Top Paste"}, {"MaskBottomPaste", "Bottom Paste"}, {"MaskTopSolde", "Top Solder"},
          {"MaskBottomSolder", "Bottom Solder"}}},
        {&Silkscreen, 19, "Silkscreen Layer(K)", 69,
         {{"SilkscreenTopOverlay", "Top Overlay"}, {"SilkscreenBottomOverlay", "Bottom Overlay"}}},
        {&Other, 22, "Other Layer(O)", 71,
         {{"OtherDrillguide", "Drill Guide "}, {"OtherDrillDrawing", "Drill Drawing"},
          {"OtherKeepout", "Keep-out Layer"}}},
    };
    // Running y position of the next block. The mask block has four rows, so top ends at 26 + 80 =
    // 106 and the silkscreen block starts at 116; the third starts at 192 and the page needs 288.
    int groupTop = 0;
    for (const Group& group : groups) {
      auto* host = new QWidget(page);
      host->move(0, groupTop);
      Header(host, group.FirstHeader, group.Title, kColorLabelLeft, 118);
      Header(host, group.FirstHeader + 1, "Color", kPanelLeft, 62);
      Header(host, group.FirstHeader + 2, "Show", kShowLeft - 4, 50);
      std::int32_t code = group.FirstCode;
      int top = kFirstRowTop;
      for (const auto& [prefix, caption] : group.Items) {
        const std::string name(prefix);
        // The one row whose label name does not follow from its prefix: the panel and the box use
        // MaskTopSolde, the label MaskTopSolder.
        const std::string labelName = name == "MaskTopSolde" ? "MaskTopSolderLabel" : name + "Label";
        TColorLayerRow row = makeRow(host, name, labelName, caption, code++, top);
        row.CheckBox = Box(host, name + "CheckBox", kShowLeft, top);
        group.Rows->push_back(row);
        top += kRowHeight;
      }
      host->resize(330, top + 4);
      groupTop += top + 10;
    }
    // This page has no scroll area, so its minimum height has to keep the blocks from being cut
    // off.
    page->setMinimumHeight(groupTop);
  }
  // System colours.
  {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet5"));
    PageControl1->addTab(page, QStringLiteral("System Color"));
    Header(page, 13, "System Colors(Y)", kColorLabelLeft, 150);
    Header(page, 14, "Color", 170, 62);
    Header(page, 15, "Show", 240, 50);
    int top = kFirstRowTop;
    const auto label = [page](const char* caption, int y) {
      auto* made = new QLabel(QString::fromLatin1(caption), page);
      made->setGeometry(kColorLabelLeft, y, 160, kRowHeight);
    };
    for (std::size_t index = 0; index < std::size(kSystemColors); ++index) {
      const TSystemColorDesc& desc = kSystemColors[index];
      label(desc.Caption, top);
      auto* panel = new TColorPanel(page);
      panel->setObjectName(QString::fromLatin1(desc.PanelName));
      panel->move(170, top + 1);
      connect(panel, &QPushButton::clicked, this, [this, panel] { PanelClick(panel); });
      SystemPanels[index] = panel;
      // The pointer is not kept here. The box is reached later through its object name, both below
      // and when values are loaded or saved.
      if (desc.BoxName != nullptr) Box(page, desc.BoxName, 246, top);
      top += kRowHeight;
    }
    label("Component Designator", top);
    CompDesCheckBox = Box(page, "CompDesCheckBox", 246, top);
    top += kRowHeight;
    label("Component Comment", top);
    CompComCheckBox = Box(page, "CompComCheckBox", 246, top);
    top += kRowHeight;
    // Takes the member pointers by reference and sets them, and moves top on through its capture,
    // so the order of the calls is the order of the rows.
    const auto fontRow = [this, page, &top, &label](const char* caption, const char* panelName, const char* boxName,
                                                   QPushButton*& panel, QCheckBox*& box) {
      label(caption, top);
      panel = new QPushButton(QStringLiteral("Font"), page);
      panel->setObjectName(QString::fromLatin1(panelName));
      panel->setGeometry(170, top, 62, kRowHeight - 2);
      box = new QCheckBox(QStringLiteral("DesignatorAllSizeChecked"), page);
      box->setObjectName(QString::fromLatin1(boxName));
      box->move(246, top);
      top += kRowHeight;
    };
    fontRow("Designator All  Font", "DesignatorAllFontPanel", "AllDesignatorFontCheckBox", DesignatorAllFontPanel,
            AllDesignatorFontCheckBox);
    fontRow("Comment All Font", "AllCommentPanel", "AllCommentFontCheckBox", AllCommentPanel, AllCommentFontCheckBox);
    connect(DesignatorAllFontPanel, &QPushButton::clicked, this, [this] { DesignatorAllFontPanelClick(); });
    connect(AllCommentPanel, &QPushButton::clicked, this, [this] { AllCommentPanelClick(); });
    // These lookups have to follow the table loop that creates the boxes. They search the whole
    // dialog, which the page joined when it was added to the tab widget; a name that differs from
    // the table would leave the pointer null.
    SystemDRCCheckBox = findChild<QCheckBox*>(QStringLiteral("SystemDRCCheckBox"));
    SystemVisble1CheckBox = findChild<QCheckBox*>(QStringLiteral("SystemVisble1CheckBox"));
    SystemVisble2CheckBox = findChild<QCheckBox*>(QStringLiteral("SystemVisble2CheckBox"));
    SystemPadCheckBox = findChild<QCheckBox*>(QStringLiteral("SystemPadCheckBox"));
    SystemViaCheckBox = findChild<QCheckBox*>(QStringLiteral("SystemViaCheckBox"));
    CopperColorCheckBox = findChild<QCheckBox*>(QStringLiteral("CopperColorCheckBox"));
    page->setMinimumHeight(top + 4);
  }

  auto* buttons = new QHBoxLayout;
  // Buttons line up in the order of the calls, and the stretch added between them pushes Ok and
  // Cancel to the right, away from the default button.
  const auto button = [this, buttons](const char* name, const char* caption) {
    auto* made = new QPushButton(QString::fromLatin1(caption), this);
    made->setObjectName(QString::fromLatin1(name));
    buttons->addWidget(made);
    return made;
  };
  DefaultColorButton = button("DefaultColorButton", "Default Color Set");
  buttons->addStretch();
  OkButton = button("OkButton", "Ok");
  CancelButton = button("CancelButton", "Cancel");
  layout->addLayout(buttons);
  connect(DefaultColorButton, &QPushButton::clicked, this, [this] { DefaultColorButtonClick(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { ESC1Click(); });
  InstallDialogKeys(*this, "ESC1", "OkEnter1", [this] { OkEnter1Click(); });
}

// The widgets are freed through their Qt parents. The layer stack and the colour set are only
// borrowed and are not deleted.
TLayerandColorForm::~TLayerandColorForm() = default;

// Pairs caption numbers with the object names given in the constructor, so renaming a widget there
// means changing its entry here. Layer rows are not in the table; signal and plane rows take their
// text from the layer names in FillPages.
void TLayerandColorForm::SetActiVeLanguage(std::string_view languageName) {
  static constexpr TCaptionTarget kTargets[] = {
      {851, ""},           {852, "TabSheet1"},  {857, "ListView1"},  {858, "ListView2"},
      {859, "ListView3"},  {860, "ShowLayerCheckBox"}, {853, "TabSheet2"}, {861, "ListView4"},
      {862, "ListView5"},  {863, "ListView6"},  {854, "TabSheet3"},  {864, "ListView7"},
      {865, "ListView8"},  {866, "ListView9"},  {867, "ListView10"}, {868, "ListView11"},
      {869, "ListView12"}, {870, "ShowMechanicalCheckBox"}, {871, "LayerPairsButton"}, {855, "TabSheet4"},
      {872, "ListView16"}, {873, "ListView17"}, {874, "ListView18"}, {875, "ListView22"},
      {876, "ListView23"}, {877, "ListView24"}, {878, "ListView19"}, {879, "ListView20"},
      {880, "ListView21"}, {856, "TabSheet5"},  {881, "ListView13"}, {882, "ListView14"},
      {883, "ListView15"}, {884, "DefaultColorButton"}, {kOkCaptionId, "OkButton"},
      {kCancelCaptionId, "CancelButton"},
  };
  ApplyDialogCaptions(*this, languageName, kTargets);
}

// Neither object is copied, so both must outlive the use of the dialog. With a null layer stack no
// page is filled; with a null colour set only the system page is left out.
void TLayerandColorForm::InitDialog(TLayerStack* layers, TPCBsystemColor* colors, std::string_view languageName) {
  SetActiVeLanguage(languageName);
  Layers = layers;
  Colors = colors;
  FillPages();
}

// The index is not checked; it must be 0, 1 or 2.
int TLayerandColorForm::ScrollWidth(int page) const {
  return Scrolls[static_cast<std::size_t>(page)]->width();
}

// Closes the gaps left by hidden rows by moving the shown ones up in code order. If only
// mechanical rows 1 and 3 are shown, they land at 26 and 46, although row 3 was built at 66.
// Hidden rows are not moved, and x positions stay as built.
void TLayerandColorForm::Stack(const std::vector<TColorLayerRow>& rows) const {
  if (rows.empty()) return;
  // BaseTop is the position at construction. The label's current y would not do, as an earlier
  // pass may have moved it, and the first row supplies the start even when it is hidden.
  const int firstTop = rows.front().BaseTop;
  const int step = rows.front().Panel->height() + 2;
  int shown = 0;
  for (const TColorLayerRow& row : rows) {
    if (!row.IsShown()) continue;
    const int top = firstTop + shown * step;
    row.Label->move(row.Label->x(), top);
    row.Panel->move(row.Panel->x(), top + 1);
    for (QCheckBox* box : {row.CheckBox, row.EnableBox, row.SingleModeBox, row.LinkSheetBox}) {
      if (box != nullptr) box->move(box->x(), top);
    }
    ++shown;
  }
}

// Also run again after the defaults are set, so Filled is worked out anew for each layer row. A
// row left unfilled keeps the text and colour it had before.
void TLayerandColorForm::FillPages() {
  if (Layers == nullptr) return;
  // Signal page.
  ShowLayerCheckBox->setChecked(true);
  // The handler hangs on clicked, which setChecked does not emit, so it is called by hand to apply
  // the filter.
  ShowLayerCheckBoxClick();
  for (TColorLayerRow& row : Signal) {
    const TLayer* layer = Layers->GetLayer(row.Code);
    row.Filled = layer != nullptr && layer->GetEnabled() == 1;
    if (!row.Filled) continue;
    row.Panel->SetColor(layer->GetColor());
    row.Label->setText(Q(layer->GetName()));
    row.CheckBox->setChecked(layer->GetVisible() == 1);
  }
  // Plane page.
  for (TColorLayerRow& row : Plane) {
    const TLayer* layer = Layers->GetLayer(row.Code);
    // A code may hold a signal layer instead of a plane, so the type is tested along with the
    // enabled flag.
    const bool plane =
        layer != nullptr && layer->GetEnabled() == 1 && (layer->GetLayerType() == 3 || layer->GetLayerType() == 4);
    row.SetShown(plane);
    row.CheckBox->setChecked(plane);
    row.Filled = plane;
  }
  Stack(Plane);
  Scrolls[1]->setFixedWidth(353);
  // Filled implies that the layer exists, so the pointer needs no test here. The tick set in the
  // first pass is replaced by the layer's real show flag.
  for (TColorLayerRow& row : Plane) {
    if (!row.Filled) continue;
    const TLayer* layer = Layers->GetLayer(row.Code);
    row.Panel->SetColor(layer->GetColor());
    row.Label->setText(Q(layer->GetName()));
    row.CheckBox->setChecked(layer->GetVisible() == 1);
  }
  // Mechanical page.
  for (TColorLayerRow& row : Mechanical) {
    const TLayer* layer = Layers->GetLayer(row.Code);
    // Disabled layers are filled as well, unlike on the signal and plane pages, because this page
    // has a box to enable them.
    row.Filled = layer != nullptr && layer->GetLayerType() == 49;
    if (!row.Filled) continue;
    row.Panel->SetColor(layer->GetColor());
    row.EnableBox->setChecked(layer->GetEnabled() == 1);
    row.CheckBox->setChecked(layer->GetVisible() == 1);
    row.SingleModeBox->setChecked(layer->GetSingleLayerMode() == 1);
  }
  ShowMechanicalCheckBox->setChecked(true);
  // Has to follow the loop above, since the filter reads the enable and show boxes as well as the
  // layers.
  ShowMechanicalCheckBoxClick();
  // Mask, silkscreen and other layers.
  for (std::vector<TColorLayerRow>* group : {&Mask, &Silkscreen, &Other}) {
    for (TColorLayerRow& row : *group) {
      const TLayer* layer = Layers->GetLayer(row.Code);
      row.Filled = layer != nullptr;
      if (!row.Filled) continue;
      // The tick needs both flags: a layer that is visible but not enabled appears unticked.
      row.CheckBox->setChecked(layer->GetEnabled() == 1 && layer->GetVisible() == 1);
      row.Panel->SetColor(layer->GetColor());
    }
  }
  // System page.
  if (Colors == nullptr) return;
  for (std::size_t index = 0; index < std::size(kSystemColors); ++index) {
    const TSystemColorDesc& desc = kSystemColors[index];
    SystemPanels[index]->SetColor((Colors->*desc.Get)());
    if (desc.BoxName != nullptr) {
      findChild<QCheckBox*>(QString::fromLatin1(desc.BoxName))->setChecked((Colors->*desc.GetShow)() == 1);
    }
  }
  CompDesCheckBox->setChecked(Colors->GetDesignatorShow() == 1);
  CompComCheckBox->setChecked(Colors->GetCommentShow() == 1);
  AllDesignatorFontCheckBox->setChecked(Colors->GetAllDesignatorFont() == 1);
  AllCommentFontCheckBox->setChecked(Colors->GetAllCommentFont() == 1);
  // The font buttons work on these copies, so a newly chosen font reaches the colour set only with
  // OK.
  CopyFontFace(Colors->GetDesignatorFont(), DesignatorFont);
  CopyFontFace(Colors->GetCommentFont(), CommentFont);
}

// Ticked, a row shows when its layer is a signal layer and enabled. Unticked, the enabled flag is
// ignored and the layer is fetched by position, which counts from 0, so code 1 asks for index 0
// and code 48 for index 47.
void TLayerandColorForm::ShowLayerCheckBoxClick() {
  if (Layers == nullptr) return;
  const bool onlyStack = ShowLayerCheckBox->isChecked();
  for (const TColorLayerRow& row : Signal) {
    const TLayer* layer = onlyStack ? Layers->GetLayer(row.Code) : Layers->GetLayerByIndex(row.Code - 1);
    const bool signal = layer != nullptr && IsSignalLayerKind(layer->GetLayerType());
    row.SetShown(signal && (!onlyStack || layer->GetEnabled() == 1));
    // FillPages skips disabled layers, so rows that appear only in the unfiltered view get their
    // colour here.
    if (!onlyStack && signal) row.Panel->SetColor(layer->GetColor());
  }
  Stack(Signal);
  Scrolls[0]->setFixedWidth(onlyStack ? 349 : 364);
}

// With the filter on, a ticked enable or show box is enough to keep a row, so a layer just
// switched on in the dialog stays in view before OK has changed the layer itself. A missing layer
// stack counts as nothing enabled.
void TLayerandColorForm::ShowMechanicalCheckBoxClick() {
  const bool onlyEnabled = ShowMechanicalCheckBox->isChecked();
  for (const TColorLayerRow& row : Mechanical) {
    const TLayer* layer = Layers != nullptr ? Layers->GetLayer(row.Code) : nullptr;
    const bool enabled = layer != nullptr && layer->GetEnabled() == 1;
    row.SetShown(!onlyEnabled || enabled || row.EnableBox->isChecked() || row.CheckBox->isChecked());
  }
  Stack(Mechanical);
  Scrolls[2]->setFixedWidth(onlyEnabled ? 510 : 528);
}

// The chooser starts from the panel's present colour and works on a copy. When it returns false
// the panel keeps its exact value. An empty ChooseColor makes the click do nothing.
void TLayerandColorForm::PanelClick(TColorPanel* panel) {
  if (panel == nullptr || !ChooseColor) return;
  TColorValue color = panel->Color();
  if (ChooseColor(color)) panel->SetColor(color);
}

// The chooser gets a temporary copy, so whatever it does to the font before returning false is
// discarded.
void TLayerandColorForm::DesignatorAllFontPanelClick() {
  platform::CanvasFont font = DesignatorFont;
  if (ChooseFont && ChooseFont(font)) CopyFontFace(font, DesignatorFont);
}

void TLayerandColorForm::AllCommentPanelClick() {
  platform::CanvasFont font = CommentFont;
  if (ChooseFont && ChooseFont(font)) CopyFontFace(font, CommentFont);
}

// Changes the stack and the colour set directly and then reloads the pages from them, which
// replaces unsaved edits. Cancel does not bring the former values back. Both objects must be
// present, otherwise nothing happens.
void TLayerandColorForm::DefaultColorButtonClick() {
  if (Layers == nullptr || Colors == nullptr) return;
  Layers->SetDefaultColors();
  Colors->Reset();
  FillPages();
}

// Saves page by page under the tests by which rows were loaded, because a panel that never took a
// colour from its layer would overwrite the layer's own.
void TLayerandColorForm::OkButtonClick() {
  const auto visible = [](const TColorLayerRow& row) {
    return static_cast<std::uint8_t>(row.CheckBox->isChecked() ? 1 : 0);
  };
  if (Layers != nullptr) {
    for (const TColorLayerRow& row : Signal) {
      TLayer* layer = Layers->GetLayer(row.Code);
      // Signal and plane rows share codes 2 to 47. The type tests here and in the next loop
      // exclude each other, so a layer is written from one page only.
      if (layer == nullptr || layer->GetEnabled() != 1 || !IsSignalLayerKind(layer->GetLayerType())) continue;
      layer->SetColor(row.Panel->Color());
      layer->SetVisible(visible(row));
    }
    // Only the planes whose rows were filled: a disabled plane's row holds no
    // colour of its own, and writing it would lose the layer's colour and show flag.
    for (const TColorLayerRow& row : Plane) {
      TLayer* layer = Layers->GetLayer(row.Code);
      if (layer == nullptr || !row.Filled || (layer->GetLayerType() != 3 && layer->GetLayerType() != 4)) continue;
      layer->SetColor(row.Panel->Color());
      layer->SetVisible(visible(row));
    }
    for (const TColorLayerRow& row : Mechanical) {
      TLayer* layer = Layers->GetLayer(row.Code);
      // The same type test that set Filled in FillPages; disabled layers are included so that the
      // enable box can turn them on.
      if (layer == nullptr || layer->GetLayerType() != 49) continue;
      layer->SetColor(row.Panel->Color());
      layer->SetEnabled(row.EnableBox->isChecked() ? 1 : 0);
      layer->SetVisible(visible(row));
      layer->SetSingleLayerMode(row.SingleModeBox->isChecked() ? 1 : 0);
    }
    for (const std::vector<TColorLayerRow>* group : {&Mask, &Silkscreen, &Other}) {
      for (const TColorLayerRow& row : *group) {
        TLayer* layer = Layers->GetLayer(row.Code);
        if (layer == nullptr) continue;
        layer->SetColor(row.Panel->Color());
        layer->SetVisible(visible(row));
      }
    }
  }
  if (Colors != nullptr) {
    for (std::size_t index = 0; index < std::size(kSystemColors); ++index) {
      const TSystemColorDesc& desc = kSystemColors[index];
      (Colors->*desc.Set)(SystemPanels[index]->Color());
      // Guards the lookup and the setter together, as an entry without a box has no show setter
      // either.
      if (desc.BoxName != nullptr) {
        (Colors->*desc.SetShow)(findChild<QCheckBox*>(QString::fromLatin1(desc.BoxName))->isChecked() ? 1 : 0);
      }
    }
    Colors->SetDesignatorShow(CompDesCheckBox->isChecked() ? 1 : 0);
    Colors->SetCommentShow(CompComCheckBox->isChecked() ? 1 : 0);
    Colors->SetAllDesignatorFont(AllDesignatorFontCheckBox->isChecked() ? 1 : 0);
    Colors->SetAllCommentFont(AllCommentFontCheckBox->isChecked() ? 1 : 0);
    // The getter's result is passed as the target, so the font is changed in place inside the
    // colour set and there is no separate setter call.
    CopyFontFace(DesignatorFont, Colors->GetDesignatorFont());
    CopyFontFace(CommentFont, Colors->GetCommentFont());
  }
  done(QDialog::Accepted);
}

void TLayerandColorForm::OkEnter1Click() { OkButtonClick(); }
// Closes without writing anything; edits held in the widgets and the working fonts are dropped.
void TLayerandColorForm::ESC1Click() { done(QDialog::Rejected); }

}  // namespace board
