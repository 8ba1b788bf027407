/*
 * Builds and runs the dialog that edits one pin, and converts between stored integer coordinates
 * and the plain decimal numbers shown in its boxes. EditPin hands the pin to InitInfo, which
 * captions the form, keeps a pointer to the pin and fills the widgets; ModifyInfo later writes the
 * widgets back to that same pin. The scale given to InitInfo is shared by both directions, so a
 * number is read back in the unit it was shown in. The pin picture follows the orientation box:
 * FormShow keeps the unturned pixmap and TurnPicture derives each view from it.
 */
#include "schematic/editor/dialogs/PinDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QTransform>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "outside/Wordane/Wordane.h"

namespace schematic {

// Dividing as double keeps the fraction: 15000 at scale 10000 prints 1.5, where integer division
// would give 1. Fifteen significant digits hold any 32-bit value exactly before scaling, and %g
// drops trailing zeros, so 20000 prints as 2.
QString PinLengthText(std::int32_t value, std::int32_t scale) {
  char out[64];
  std::snprintf(out, sizeof out, "%.15g", static_cast<double>(value) / static_cast<double>(scale));
  return QString::fromLatin1(out);
}

// Two gates have to pass: the number check chosen by vector, then the conversion itself. At scale
// 10000 the text 1.5 becomes 15000, while an empty box gives no value, so the caller decides what
// to keep.
std::optional<std::int32_t> ReadPinLength(const QString& text, std::int32_t scale, bool vector) {
  const std::string typed = S(text);
  const std::int32_t accepted =
      vector ? IsLegitimationVectorNumber(typed.c_str()) : IsLegitimationNumber(typed.c_str());
  if (accepted == 0) return std::nullopt;
  bool read = false;
  // The C locale fixes the point as the decimal separator whatever the user's locale is, matching
  // the form PinLengthText writes. Scaling comes before rounding, so 0.00016 at scale 10000 is 1.6
  // and rounds to 2.
  const double value = QLocale::c().toDouble(text.trimmed(), &read) * static_cast<double>(scale);
  // The range is tested on the double, before the narrowing cast: 300000 at scale 10000 would be
  // 3000000000, which no 32-bit integer holds, so the result is none.
  if (!read || !std::isfinite(value) || value > 2147483647.0 || value < -2147483648.0) return std::nullopt;
  return static_cast<std::int32_t>(std::lround(value));
}

// The choice goes to two places: through last_ into the form's shared colour, where the next
// chooser starts, and into this panel. When the chooser returns nothing, both stay as they were.
void TLastChoiceColorPanel::ChooseFromLast() {
  if (const auto chosen = CurrentChooserDialogs().ChooseColor(window(), *last_)) {
    *last_ = *chosen;
    SetColor(*chosen);
  }
}

// Calls the QFrame handler directly, so release handling that TColorPanel may have does not run as
// well. A press that is dragged off the panel and released outside does not open the chooser.
void TLastChoiceColorPanel::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  if (rect().contains(event->position().toPoint())) ChooseFromLast();
}

namespace {

// Joins with carriage returns and adds none at the end: the lines "a" and "b" give "a\rb".
QString HintLines(std::initializer_list<const char*> lines) {
  QStringList all;
  for (const char* line : lines) all << QString::fromLatin1(line);
  return all.join(QChar('\r'));
}

}  // namespace

// The order matters here: widgets are made before the layouts that place them, signals are
// connected once the lists are filled, and FormCreate comes last because it sets hints on labels
// that must already exist. The fields hold no pin data until InitInfo runs.
TFrmPinProertiesdialog::TFrmPinProertiesdialog(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Pin Properties");
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  // Both pages are made without a parent; addTab then hands them to the tab widget, which deletes
  // them with itself.
  LogicalSheet = Named(new QWidget, "LogicalSheet");
  ParametersSheet = Named(new QWidget, "ParametersSheet");
  PageControl1->addTab(LogicalSheet, "Logical");
  PageControl1->addTab(ParametersSheet, "Parameters");

  QWidget* page = LogicalSheet;
  Image = NewLabel(page, "Image", "");
  DisplayNameLabel = NewLabel(page, "DisplayNameLabel", "Display Name");
  DisplayNameEdit = NewEdit(page, "DisplayNameEdit");
  DisplayNameCheckBox = NewCheck(page, "DisplayNameCheckBox", "Visible");
  DesignatorLabel = NewLabel(page, "DesignatorLabel", "Designator");
  DesignatorEdit = NewEdit(page, "DesignatorEdit");
  DesignatorCheckBox = NewCheck(page, "DesignatorCheckBox", "Visible");
  ElectricalTypeLabel = NewLabel(page, "ElectricalTypeLabel", "Electrical Type");
  ElectricalTypeComboBox = NewList(page, "ElectricalTypeComboBox");
  // The position in the list is the value stored in the pin, since InitInfo selects by
  // GetElectricalType and ModifyInfo stores the index: OpenCollector is 3. Reordering or inserting
  // entries would change the meaning of existing pins. The four symbol lists below follow the same
  // rule.
  ElectricalTypeComboBox->addItems({"Input", "IO", "OutPut", "OpenCollector", "Passive", "Hiz", "Emitter", "Power"});
  DescriptionLabel = NewLabel(page, "DescriptionLabel", "Description");
  DescriptionEdit = NewEdit(page, "DescriptionEdit");
  HideLabel = NewLabel(page, "HideLabel", "Hide");
  HideCheckBox = NewCheck(page, "HideCheckBox", "Connect To");
  ConnectToEdit = NewEdit(page, "ConnectToEdit");
  PartNumberLabel = NewLabel(page, "PartNumberLabel", "Part Number");
  PartNumberListBox = Named(new QListWidget(page), "PartNumberListBox");
  // InitInfo puts a single entry in this list, so it is kept about one row high.
  PartNumberListBox->setMaximumHeight(24);

  SymbolsGroupBox = Named(new QGroupBox("Symbols", page), "SymbolsGroupBox");
  InsideLabel = NewLabel(SymbolsGroupBox, "InsideLabel", "Inisde");
  InsideComboBox = NewList(SymbolsGroupBox, "InsideComboBox");
  InsideComboBox->addItems({"No Symbol", "postponed OutPut", "Open Collector", "Hiz", "Hight Current", "Pulse",
                            "Schmitt", "Open Collect Or Pull Up", "Open Emitter", "Open Emitter Pull Up",
                            "Shift Left", "Open Output"});
  InsideEdgeLabel = NewLabel(SymbolsGroupBox, "InsideEdgeLabel", "Inside Edge");
  InsideEdgeComboBox = NewList(SymbolsGroupBox, "InsideEdgeComboBox");
  InsideEdgeComboBox->addItems({"No Symbol", "Clock"});
  OutsideLabel = NewLabel(SymbolsGroupBox, "OutsideLabel", "Outside");
  OutsideComboBox = NewList(SymbolsGroupBox, "OutsideComboBox");
  OutsideComboBox->addItems({"No Symbol", "Dot", "Active low Input", "Active low Output"});
  OutsideEdgeLabel = NewLabel(SymbolsGroupBox, "OutsideEdgeLabel", "Outside Edge");
  OutsideEdgeComboBox = NewList(SymbolsGroupBox, "OutsideEdgeComboBox");
  OutsideEdgeComboBox->addItems({"No Symbol", "Right Left Signal Flow", "Analog Signal In", "Not Logic Connection",
                                 "Digital Signal In", "Left Right Dignal Flow", "Bidirection Signal Flow"});
  auto* symbols = new QGridLayout(SymbolsGroupBox);
  symbols->addWidget(InsideLabel, 0, 0);
  symbols->addWidget(InsideComboBox, 0, 1);
  symbols->addWidget(InsideEdgeLabel, 1, 0);
  symbols->addWidget(InsideEdgeComboBox, 1, 1);
  symbols->addWidget(OutsideLabel, 2, 0);
  symbols->addWidget(OutsideComboBox, 2, 1);
  symbols->addWidget(OutsideEdgeLabel, 3, 0);
  symbols->addWidget(OutsideEdgeComboBox, 3, 1);

  GraphicalGroupBox = Named(new QGroupBox("Graphical", page), "GraphicalGroupBox");
  LocationXLabel = NewLabel(GraphicalGroupBox, "LocationXLabel", "Location  X ");
  LocationXEdit = NewEdit(GraphicalGroupBox, "LocationXEdit");
  LocationYLabel = NewLabel(GraphicalGroupBox, "LocationYLabel", "Y");
  LocationYEdit = NewEdit(GraphicalGroupBox, "LocationYEdit");
  LengthLabel = NewLabel(GraphicalGroupBox, "LengthLabel", "Length");
  LengthEdit = NewEdit(GraphicalGroupBox, "LengthEdit");
  // Makes a text reader for one kind of box. The inner function captures this rather than the
  // scale, so it uses the value scale_ has when a box is read; the boxes are set up here, before
  // InitInfo supplies the real unit.
  const auto reader = [this](bool vector) {
    return [this, vector](const QString& text) -> std::optional<std::int64_t> {
      return ReadPinLength(text, scale_, vector);
    };
  };
  // Coordinates may lie on either side of zero and use the vector check; the length starts at 0
  // and uses the plain one.
  LimitBox(LocationXEdit, LocationXLabel, -kTypedLimit, kTypedLimit, reader(true));
  LimitBox(LocationYEdit, LocationYLabel, -kTypedLimit, kTypedLimit, reader(true));
  LimitBox(LengthEdit, LengthLabel, 0, kTypedLimit, reader(false));
  OrientationLabel = NewLabel(GraphicalGroupBox, "OrientationLabel", "Orientation");
  OrientationComboBox = NewList(GraphicalGroupBox, "OrientationComboBox");
  // The order carries the angle: ModifyInfo stores 90 times the index, so index 3 means 270.
  OrientationComboBox->addItems({"0", "90", "180", "270"});
  ColorLabel = NewLabel(GraphicalGroupBox, "ColorLabel", "Color");
  // The panel keeps the address of the form's lastChosen_, which is how a chosen colour outlasts a
  // single opening of the chooser.
  ColorPanel = Named(new TLastChoiceColorPanel(GraphicalGroupBox, &lastChosen_), "ColorPanel");
  auto* graphical = new QGridLayout(GraphicalGroupBox);
  graphical->addWidget(LocationXLabel, 0, 0);
  graphical->addWidget(LocationXEdit, 0, 1);
  graphical->addWidget(LocationYLabel, 0, 2);
  graphical->addWidget(LocationYEdit, 0, 3);
  graphical->addWidget(LengthLabel, 1, 0);
  graphical->addWidget(LengthEdit, 1, 1);
  graphical->addWidget(OrientationLabel, 2, 0);
  graphical->addWidget(OrientationComboBox, 2, 1);
  graphical->addWidget(ColorLabel, 3, 0);
  graphical->addWidget(ColorPanel, 3, 1);

  auto* logical = new QGridLayout(LogicalSheet);
  logical->addWidget(Image, 0, 0, 4, 1, Qt::AlignTop);
  // This fixed size is also the box into which TurnPicture fits a picture turned by a quarter.
  Image->setFixedSize(124, 94);
  logical->addWidget(DisplayNameLabel, 0, 1);
  logical->addWidget(DisplayNameEdit, 0, 2);
  logical->addWidget(DisplayNameCheckBox, 0, 3);
  logical->addWidget(DesignatorLabel, 1, 1);
  logical->addWidget(DesignatorEdit, 1, 2);
  logical->addWidget(DesignatorCheckBox, 1, 3);
  logical->addWidget(ElectricalTypeLabel, 2, 1);
  logical->addWidget(ElectricalTypeComboBox, 2, 2);
  logical->addWidget(DescriptionLabel, 3, 1);
  logical->addWidget(DescriptionEdit, 3, 2, 1, 2);
  logical->addWidget(HideLabel, 4, 1);
  logical->addWidget(HideCheckBox, 4, 2);
  logical->addWidget(ConnectToEdit, 4, 3);
  logical->addWidget(PartNumberLabel, 5, 1);
  logical->addWidget(PartNumberListBox, 5, 2);
  logical->addWidget(SymbolsGroupBox, 6, 0, 1, 2);
  logical->addWidget(GraphicalGroupBox, 6, 2, 1, 2);

  ParameterListView = Named(new QTreeWidget(ParametersSheet), "ParameterListView");
  ParameterListView->setHeaderLabels({"Visible", "Name", "Value", "Type"});
  ParameterListView->setRootIsDecorated(false);
  auto* parameters = new QVBoxLayout(ParametersSheet);
  parameters->addWidget(ParameterListView);

  OKButton = NewButton(this, "OKButton", "OK");
  CanelButton = NewButton(this, "CanelButton", "Cancel");
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(PageControl1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OKButton);
  buttons->addWidget(CanelButton);
  outer->addLayout(buttons);
  SetButtons(OKButton, CanelButton);
  SetPicture(Image, "Images\\Toldan\\ElectricalSys\\PIN.JPG");

  // Matches the hide box, which starts unchecked; InitInfo sets the state again from the pin.
  ConnectToEdit->setEnabled(false);
  // clicked fires for the user's clicks but not when code sets the check, which is why InitInfo
  // has to enable or disable ConnectToEdit itself.
  connect(HideCheckBox, &QCheckBox::clicked, this, [this] { HideCheckBoxClick(); });
  // currentIndexChanged also fires when InitInfo selects the orientation. TurnPicture then returns
  // at once if no picture has been kept yet.
  connect(OrientationComboBox, &QComboBox::currentIndexChanged, this, [this] { TurnPicture(); });
  FormCreate();
}

// Sets hints only. They hang mostly on the labels, so they show when the mouse rests on the
// caption rather than on the box beside it.
void TFrmPinProertiesdialog::FormCreate() {
  DisplayNameCheckBox->setToolTip(
      HintLines({"If this option is enabled the pin name is", "shown on the schematic sheet."}));
  DesignatorCheckBox->setToolTip(
      HintLines({"If this option is enabled, the pin number is", "shown on the schematic sheet."}));
  InsideLabel->setToolTip(HintLines({"Select the inside symbol from this pull-down ", "menu to display the electrical",
                                 "characteristics of this pin. This visual",
                                 "symbol is for graphical appearance only."}));
  OutsideLabel->setToolTip(HintLines({"Select the outside symbol from this pull-down", "menu to display the electrical",
                                  "characteristics of this pin. This visual",
                                  "symbol is for graphical appearance only."}));
  LocationXLabel->setToolTip(HintLines({"These fields specify the coordinates of the",
                                    "position of the pin. To change the position",
                                    "of the pin, enter coordinate values in these",
                                    "fields. The pin can also be moved graphically",
                                    "by clicking and dragging directly on the pin ", "with the mouse."}));
  OrientationLabel->setToolTip(HintLines({"This field specifies the rotation of the pin", "relative to the horizontal. Select an",
                                      "orientation from the drop-down list. Pins can",
                                      "be rotated in 90 degree increments. The pin",
                                      "can also be rotated graphically. To do this,",
                                      "click-and-hold the mouse over the pin and",
                                      "then press the spacebar to rotate it. While",
                                      "holding the mouse button you can also",
                                      "reposition the pin by dragging the mouse."}));
}

void TFrmPinProertiesdialog::SetActiVeLanguage(std::string_view language) {
  // The notebook pages and the parameter columns take their captions through
  // labels that are never shown.
  QLabel logicalCaption(PageControl1->tabText(0));
  QLabel parametersCaption(PageControl1->tabText(1));
  QLabel columns[4];
  for (int i = 0; i < 4; ++i) columns[i].setText(ParameterListView->headerItem()->text(i));
  // Pairs a caption number with the widget that receives it. Number 1835 appears twice because
  // both visibility boxes carry the same word.
  const TCaptionTarget targets[] = {
      {1830, nullptr},           {1833, DisplayNameLabel},    {1834, DesignatorLabel},
      {1835, DisplayNameCheckBox}, {1835, DesignatorCheckBox}, {1836, ElectricalTypeLabel},
      {381, DescriptionLabel},   {1837, HideLabel},           {1838, HideCheckBox},
      {1839, PartNumberLabel},   {1840, SymbolsGroupBox},     {1841, InsideLabel},
      {1842, InsideEdgeLabel},   {1843, OutsideLabel},        {1844, OutsideEdgeLabel},
      {1845, GraphicalGroupBox}, {1846, LocationXLabel},      {1847, LengthLabel},
      {1848, OrientationLabel},  {1849, ColorLabel},          {1831, &logicalCaption},
      {1832, &parametersCaption}, {1850, &columns[0]},        {1851, &columns[1]},
      {1852, &columns[2]},       {1853, &columns[3]}};
  // ApplyCaptions fills the local labels through their addresses, so copying them to the tabs and
  // the header has to come after it.
  ApplyCaptions(language, targets);
  PageControl1->setTabText(0, logicalCaption.text());
  PageControl1->setTabText(1, parametersCaption.text());
  ParameterListView->setHeaderLabels(
      {columns[0].text(), columns[1].text(), columns[2].text(), columns[3].text()});
}

// Keeps the address of the pin, not a copy: the pin must outlive the dialog's use of it, and
// ModifyInfo may run only after this.
void TFrmPinProertiesdialog::InitInfo(TPin& pin, std::int32_t unitScale, std::string_view language) {
  SetActiVeLanguage(language);
  // Set before any coordinate is shown, because PinLengthText below and the box readers made in
  // the constructor both use it.
  scale_ = unitScale;
  SetUnitScale(unitScale);
  pin_ = &pin;
  SetCheck(DisplayNameCheckBox, pin.GetNameText().GetVisible());
  SetCheck(DesignatorCheckBox, pin.GetDesignatorText().GetVisible());
  DisplayNameEdit->setText(Q(pin.GetNameText().GetText()));
  DesignatorEdit->setText(Q(pin.GetDesignatorText().GetText()));
  SetListIndex(ElectricalTypeComboBox, pin.GetElectricalType());
  DescriptionEdit->setText(Q(pin.GetDescription()));
  SetCheck(HideCheckBox, pin.GetHidden());
  // The net is loaded only for a hidden pin; for a visible one the box is disabled and its text is
  // left alone.
  if (pin.GetHidden() == 1) {
    ConnectToEdit->setEnabled(true);
    ConnectToEdit->setText(Q(pin.GetConnectTo()));
  } else {
    ConnectToEdit->setEnabled(false);
  }
  SetListIndex(InsideComboBox, pin.GetInsideSymbol());
  SetListIndex(InsideEdgeComboBox, pin.GetInsideEdgeSymbol());
  SetListIndex(OutsideComboBox, pin.GetOutsideSymbol());
  SetListIndex(OutsideEdgeComboBox, pin.GetOutsideEdgeSymbol());
  // Maps degrees to the list position, 270 to index 3. An angle outside these four leaves the box
  // at its present choice.
  switch (pin.GetOrientation()) {
    case 90: OrientationComboBox->setCurrentIndex(1); break;
    case 180: OrientationComboBox->setCurrentIndex(2); break;
    case 270: OrientationComboBox->setCurrentIndex(3); break;
    case 0: OrientationComboBox->setCurrentIndex(0); break;
    default: break;
  }
  ColorPanel->SetColor(pin.GetColor());
  PartNumberListBox->clear();
  // Shown for information: ModifyInfo does not write the part number back.
  PartNumberListBox->addItem(QString::number(pin.GetPartNumber()));
  LocationXEdit->setText(PinLengthText(pin.GetLocation().X, scale_));
  LocationYEdit->setText(PinLengthText(pin.GetLocation().Y, scale_));
  LengthEdit->setText(PinLengthText(pin.GetLength(), scale_));
}

// The pixmap is taken after the base FormShow has run. An orientation chosen while unturned_ was
// still null has turned nothing, so the picture is turned here to catch up.
void TFrmPinProertiesdialog::FormShow() {
  TSchPropertyDialog::FormShow();
  unturned_ = Image->pixmap();
  TurnPicture();
}

// Counter-clockwise as the pin turns on the sheet (y up); the label's y runs down.
void TFrmPinProertiesdialog::TurnPicture() {
  // Reached when the orientation is set before the picture is kept, or when there is no picture at
  // all.
  if (unturned_.isNull()) return;
  // An empty choice has index -1 and counts as upright.
  const int quarters = std::max(0, OrientationComboBox->currentIndex());
  if (quarters == 0) {
    Image->setPixmap(unturned_);
    return;
  }
  QTransform turn;
  // With y running down, a positive Qt rotation is clockwise, so the sign is reversed: index 1
  // turns by -90, a quarter counter-clockwise.
  turn.rotate(-90.0 * quarters);
  // Each turn starts from the unturned picture, so neither angles nor scaling losses add up. A 124
  // x 94 picture turned a quarter is 94 x 124 and is then fitted to about 71 x 94.
  const QPixmap turned = unturned_.transformed(turn);
  // Upright the picture is wider than high: turned a quarter it is fitted into the box.
  Image->setPixmap(quarters % 2 == 0 ? turned
                                     : turned.scaled(Image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The text stays in the box when it is disabled, so checking the box again brings it back;
// ModifyInfo ignores it while the pin is not hidden.
void TFrmPinProertiesdialog::HideCheckBoxClick() { ConnectToEdit->setEnabled(HideCheckBox->isChecked()); }

// Writes the widgets into the pin given to InitInfo. The order counts in two places: the hidden
// flag precedes the net, and the orientation and strings precede SetLength.
void TFrmPinProertiesdialog::ModifyInfo() {
  TPin& pin = *pin_;
  pin.GetNameText().SetVisible(CheckFlag(DisplayNameCheckBox));
  pin.GetDesignatorText().SetVisible(CheckFlag(DesignatorCheckBox));
  pin.GetNameText().SetText(S(DisplayNameEdit->text()));
  pin.GetDesignatorText().SetText(S(DesignatorEdit->text()));
  pin.SetElectricalType(ListIndex(ElectricalTypeComboBox));
  pin.SetDescription(S(DescriptionEdit->text()));
  pin.SetHidden(CheckFlag(HideCheckBox));
  // Reads the hidden flag set on the line before. A pin that is not hidden loses its net name,
  // even if the disabled box still shows one.
  pin.SetConnectTo(pin.GetHidden() == 1 ? S(ConnectToEdit->text()) : std::string());
  pin.SetColor(ColorPanel->Color());
  pin.SetInsideSymbol(ListIndex(InsideComboBox));
  pin.SetInsideEdgeSymbol(ListIndex(InsideEdgeComboBox));
  pin.SetOutsideEdgeSymbol(ListIndex(OutsideEdgeComboBox));
  pin.SetOutsideSymbol(ListIndex(OutsideComboBox));
  // The location is taken as a whole: if either coordinate cannot be read, neither changes.
  if (const auto x = ReadPinLength(LocationXEdit->text(), scale_, true)) {
    if (const auto y = ReadPinLength(LocationYEdit->text(), scale_, true)) pin.SetLocation({*x, *y});
  }
  pin.SetOrientation(90 * ListIndex(OrientationComboBox));
  // An empty length box keeps the length; SetLength runs either way, as it places the
  // end and both texts by the orientation and strings just set.
  pin.SetLength(ReadPinLength(LengthEdit->text(), scale_, false).value_or(pin.GetLength()));
}

// The lambda borrows the pin and the language by reference, which holds because the dialog is
// modal and the call returns only when it is over.
TModalResult EditPin(TPin& pin, std::int32_t unitScale, std::string_view language, QWidget* owner) {
  return RunDialog<TFrmPinProertiesdialog>(owner,
                                           [&](TFrmPinProertiesdialog& d) { d.InitInfo(pin, unitScale, language); });
}

}  // namespace schematic
