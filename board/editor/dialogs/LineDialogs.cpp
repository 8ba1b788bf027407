/*
 * Holds three dialogs that edit a line, choose between two net names, and set test-point options.
 * The line and test-point dialogs keep a pointer to the caller's object, fill their controls from
 * it and write back into it on OK, so that object must outlive their use. The net-name dialog
 * changes no model object; its caller reads the chosen text afterwards. Lengths are whole board
 * units in the model and text in the boxes, and each dialog converts in both directions.
 */
#include "board/editor/dialogs/LineDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/SetTestPoint.h"
#include "board/model/shapes/PCBLine.h"

namespace board {

namespace {

// Changes smaller than this (board units) to a point or width are ignored.
constexpr std::int32_t kChangeThreshold = 10;

// The difference is taken in 64 bits because two 32-bit values can lie further apart than 32 bits
// hold: 2000000000 and -2000000000 differ by 4000000000. A difference of 9 does not count, one of
// 10 does.
bool Differs(std::int32_t a, std::int32_t b) { return std::abs(static_cast<std::int64_t>(a) - b) >= kChangeThreshold; }


}  // namespace

// ---- line ----

TFrmLineDialog::TFrmLineDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Line"));
  auto* root = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  StartxEdit = AddGridRow(grid, 0, "StartXLabel", "Start X:", "StartxEdit");
  StartYEdit = AddGridRow(grid, 1, "StartYLabel", "Start Y:", "StartYEdit");
  EndXEdit = AddGridRow(grid, 2, "EndXLabel", "End X:", "EndXEdit");
  EndYEdit = AddGridRow(grid, 3, "EndYLabel", "End Y:", "EndYEdit");
  WidthEdit = AddGridRow(grid, 4, "WidthLabel", "Width:", "WidthEdit");
  LengthEdit = AddGridRow(grid, 5, "LengthLabel", "Length:", "LengthEdit");
  // The length follows from the end points, so it is shown but cannot be edited, and ApplyToLine
  // does not read it.
  LengthEdit->setEnabled(false);
  root->addLayout(grid);
  auto* group = Named(new QGroupBox(QStringLiteral("Properties")), "PropertiesGroupBox");
  auto* props = new QGridLayout(group);
  LayerComboBox = Named(new QComboBox, "LayerComboBox");
  NetComboBox = Named(new QComboBox, "NetComboBox");
  LockedCheckBox = Named(new QCheckBox(QStringLiteral("Locked")), "LockedCheckBox");
  props->addWidget(NamedLabel("LayerLabel", "Layer"), 0, 0);
  props->addWidget(LayerComboBox, 0, 1);
  props->addWidget(NamedLabel("NetLabel", "Net"), 1, 0);
  props->addWidget(NetComboBox, 1, 1);
  props->addWidget(LockedCheckBox, 2, 1);
  root->addWidget(group);
  AddOkCancelRow(*this, root, OkButton, "OkButton", "Ok", CancelButton, "CancelButton");
  // The OK button and the dialog keys share this one action, so the line is written before the
  // dialog closes whichever way OK is given.
  const auto ok = [this] {
    ApplyToLine();
    done(QDialog::Accepted);
  };
  connect(OkButton, &QPushButton::clicked, this, ok);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // The activated signal comes from a choice by the user, not from setCurrentIndex, so filling the
  // list does not run the handler; FillFromLine sets the state of the net box itself.
  connect(LayerComboBox, &QComboBox::activated, this, [this] { LayerComboBoxChange(); });
  InstallDialogKeys(*this, "ESC1", "Ok1", ok);
  OkButton->setFocus();
}

// Captions and units are set even when there is no line; the boxes then stay unfilled and
// ApplyToLine does nothing.
void TFrmLineDialog::Init(TPCBLine* line, std::int32_t unitScale, std::uint8_t lockGeometry, std::string_view language,
                          TPoint origin, const TNetClass* allNets, const TLayerStack* layers) {
  static constexpr TCaptionTarget kCaptions[] = {
      {981, ""},           {982, "StartXLabel"},        {991, "StartYLabel"}, {986, "EndXLabel"},
      {992, "EndYLabel"},  {985, "WidthLabel"},         {987, "PropertiesGroupBox"},
      {988, "LayerLabel"}, {989, "NetLabel"},           {990, "LockedCheckBox"},
      {kOkCaptionId, "OkButton"}, {kCancelCaptionId, "CancelButton"}};
  ApplyDialogCaptions(*this, language, kCaptions);
  Line = line;
  Unit = UnitOfScale(unitScale);
  Origin = origin;
  AllNets = allNets;
  Layers = layers;
  if (line == nullptr) return;
  FillFromLine();
  // This must follow FillFromLine, which ends by enabling or disabling the net box according to
  // the layer and would undo the lock. Width, layer and the locked flag stay editable.
  if (lockGeometry == 1)
    for (QWidget* w : std::initializer_list<QWidget*>{StartxEdit, StartYEdit, EndXEdit, EndYEdit, NetComboBox})
      w->setEnabled(false);
}

// Needs a line, which Init has checked. Coordinates are shown relative to Origin, and ApplyToLine
// reads them back with the same Origin and Unit; the two must stay in step or the line would shift
// on OK.
void TFrmLineDialog::FillFromLine() {
  ShowCoordinateInBox(StartxEdit, Line->GetStartPoint().X, Origin.X, Unit);
  ShowCoordinateInBox(StartYEdit, Line->GetStartPoint().Y, Origin.Y, Unit);
  ShowCoordinateInBox(EndXEdit, Line->GetEndPoint().X, Origin.X, Unit);
  ShowCoordinateInBox(EndYEdit, Line->GetEndPoint().Y, Origin.Y, Unit);
  ShowLengthInBox(WidthEdit, Line->GetWidth(), Unit);
  // The computed length is rounded to whole board units before it is turned into text.
  LengthEdit->setText(LengthQ(static_cast<std::int32_t>(std::lround(Line->GetLength())), Unit));
  LockedCheckBox->setChecked(Line->GetLocked() == 1);
  LayerComboBox->clear();
  if (Layers != nullptr)
    for (std::int32_t i = 0; i < Layers->GetCount(); ++i) {
      const TLayer* layer = Layers->GetLayerByIndex(i);
      // Disabled and hidden layers are left out, so a position in the box is not a position in the
      // layer stack. That is why a chosen layer is looked up by its name.
      if (layer == nullptr || layer->GetEnabled() != 1 || layer->GetVisible() != 1) continue;
      LayerComboBox->addItem(Q(layer->GetName()));
      // The item just added is the last one. If the line's layer is the fifth in the stack but the
      // third to be added, index 2 is selected.
      if (layer->GetCode() == Line->GetLayer()) LayerComboBox->setCurrentIndex(LayerComboBox->count() - 1);
    }
  NetComboBox->clear();
  NetComboBox->addItem(QStringLiteral("No Net"));
  // "No Net" stays selected unless the loop below meets the net ID of the line.
  NetComboBox->setCurrentIndex(0);
  if (AllNets != nullptr)
    for (std::int32_t i = 0; i < AllNets->GetNetCount(); ++i) {
      const TSingleNet* net = AllNets->GetNet(i);
      if (net == nullptr || net->GetNetID() == 0) continue;  // "No Net" is the first item already
      NetComboBox->addItem(Q(net->GetName()));
      if (net->GetNetID() == Line->GetNetID()) NetComboBox->setCurrentIndex(NetComboBox->count() - 1);
    }
  // The net can be chosen on layer codes from 1 to kBottomLayer, both included.
  // LayerComboBoxChange applies the same range, so the two must be changed together.
  NetComboBox->setEnabled(Line->GetLayer() >= 1 && Line->GetLayer() <= kBottomLayer);
}

// Gives 0 when there is no layer stack. ApplyToLine takes 0 as no layer found and keeps the line's
// layer; LayerComboBoxChange disables the net box for it.
std::int32_t TFrmLineDialog::LayerCodeOf(const QString& name) const {
  return Layers != nullptr ? Layers->FindCodeByName(S(name)) : 0;
}

void TFrmLineDialog::LayerComboBoxChange() {
  const std::int32_t code = LayerCodeOf(LayerComboBox->currentText());
  NetComboBox->setEnabled(code >= 1 && code <= kBottomLayer);
}

// Writes the controls back in the order layer, net, end points, width, locked flag. Names that
// cannot be resolved leave the old layer or net in place, and points and width are set just when
// they differ enough.
void TFrmLineDialog::ApplyToLine() {
  if (Line == nullptr) return;
  const std::string layerName = S(LayerComboBox->currentText());
  if (!layerName.empty()) {
    const std::int32_t code = LayerCodeOf(LayerComboBox->currentText());
    if (code != 0) Line->SetLayer(code);
  }
  const std::string netName = S(NetComboBox->currentText());
  // The net is looked up by the text of the item, "No Net" included. Without a match the line
  // keeps its net ID.
  if (!netName.empty() && AllNets != nullptr)
    if (const TSingleNet* net = AllNets->FindNetByName(netName)) Line->SetNetID(net->GetNetID());
  const TPoint start = Line->GetStartPoint();
  const TPoint newStart{ReadCoordinateBox(StartxEdit, Origin.X, Unit, start.X),
                        ReadCoordinateBox(StartYEdit, Origin.Y, Unit, start.Y)};
  // One changed coordinate is enough to set the whole point. From (1000, 2000), reading (1009,
  // 2000) changes nothing, while (1010, 2003) sets both values, though Y alone moved by just 3.
  if (Differs(newStart.X, start.X) || Differs(newStart.Y, start.Y)) Line->SetStartPoint(newStart);
  const TPoint end = Line->GetEndPoint();
  const TPoint newEnd{ReadCoordinateBox(EndXEdit, Origin.X, Unit, end.X),
                      ReadCoordinateBox(EndYEdit, Origin.Y, Unit, end.Y)};
  if (Differs(newEnd.X, end.X) || Differs(newEnd.Y, end.Y)) Line->SetEndPoint(newEnd);
  const std::int32_t width = ReadLengthBox(WidthEdit, Unit, Line->GetWidth());
  if (Differs(width, Line->GetWidth())) Line->SetWidth(width);
  Line->SetLocked(LockedCheckBox->isChecked() ? 1 : 0);
}

// ---- net-name chooser ----

TSelNetNamein2Dialog::TSelNetNamein2Dialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("SelNetNamein2Dialog"));
  auto* root = new QVBoxLayout(this);
  auto* group = Named(new QGroupBox(QStringLiteral("Mode of Definition")), "ModeRadioGroup");
  auto* column = new QVBoxLayout(group);
  FirstRadio = Named(new QRadioButton, "FirstRadio");
  SecondRadio = Named(new QRadioButton, "SecondRadio");
  column->addWidget(FirstRadio);
  column->addWidget(SecondRadio);
  auto* buttons = new QButtonGroup(this);
  buttons->addButton(FirstRadio);
  buttons->addButton(SecondRadio);
  root->addWidget(group);
  NameNetEdit = Named(new QLineEdit, "NameNetEdit");
  // The box shows the choice and cannot be typed into; its text comes from SetNetNames and from
  // clicks on the two items.
  NameNetEdit->setEnabled(false);
  root->addWidget(NameNetEdit);
  AddOkCancelRow(*this, root, OkButton, "OkButton", "Ok", CancelButton, "CancelButton");
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // A click on an item copies its name into the edit box.
  for (QRadioButton* radio : {FirstRadio, SecondRadio})
    connect(radio, &QRadioButton::clicked, this, [this, radio] { NameNetEdit->setText(radio->text()); });
  InstallDialogKeys(*this, "ESC1", "", nullptr);
}

void TSelNetNamein2Dialog::SetNetNames(std::string_view firstName, std::string_view secondName) {
  // Keeps the first 64 bytes of a name, and a shorter one whole. The edit box takes its text from
  // the item, so GetNetName returns the shortened form too.
  FirstRadio->setText(Q(firstName.substr(0, 64)));
  SecondRadio->setText(Q(secondName.substr(0, 64)));
  FirstRadio->setChecked(true);
  // Checking the item from code does not send clicked, so the edit box has to be filled here as
  // well.
  NameNetEdit->setText(FirstRadio->text());
}

// Returns the text however the dialog was closed, so the caller must look at the dialog result to
// tell OK from Cancel.
std::string TSelNetNamein2Dialog::GetNetName() const { return S(NameNetEdit->text()); }

// ---- test points ----

namespace {

// Shown for each kind of refusal, so also for an empty box or for text that is not a number.
constexpr const char* kClearanceRefused = "Clearance must be between 0 and 1000！";

}  // namespace

// Turns a distance typed in mils into board units, 10000 to the mil, and accepts 0 to 1000 mils.
// "12.5" gives 125000 and ".5" gives 5000; "1000.1", "-1", "1e2" and "." are refused. On refusal
// the value is left untouched. Text beyond 32 bytes is cut off before it is checked.
bool ReadProbeDistance(const QString& text, std::int32_t& value) {
  const std::string typed = S(text).substr(0, 32);
  if (typed.empty()) return false;
  int points = 0;
  int digits = 0;
  for (char c : typed) {
    if (c == '.') ++points;
    else if (c >= '0' && c <= '9') ++digits;
    else return false;
  }
  // At least one digit and at most one point: with this and the length limit, stod below can
  // neither fail to parse nor overflow.
  if (points > 1 || digits == 0) return false;
  const double mils = std::stod(typed == "." ? std::string("0") : typed);
  if (mils < 0 || mils > 1000) return false;
  // The largest result is 1000 * 10000 = 10000000, well within 32 bits. Rounding rather than
  // truncating keeps a product that falls just below a whole number from losing a unit.
  value = static_cast<std::int32_t>(std::lround(mils * 10000));
  return true;
}

TTestPointDialog::TTestPointDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Audit Rules"));
  auto* root = new QVBoxLayout(this);

  auto* probe = Named(new QGroupBox(QStringLiteral("Probe Options")), "ProbeOptionsGroupBox");
  auto* probeColumn = new QVBoxLayout(probe);
  ProbePCBCheckBox = Named(new QCheckBox(QStringLiteral("Probe PCB Top Side")), "ProbePCBCheckBox");
  ProbeViasCheckBox = Named(new QCheckBox(QStringLiteral("Probe Vias")), "ProbeViasCheckBox");
  ProbeUnusedPinsCheckBox = Named(new QCheckBox(QStringLiteral("Probe Unused Pins")), "ProbeUnusedPinsCheckBox");
  for (QCheckBox* box : {ProbePCBCheckBox, ProbeViasCheckBox, ProbeUnusedPinsCheckBox}) probeColumn->addWidget(box);
  root->addWidget(probe);

  auto* distances = Named(new QGroupBox(QStringLiteral("Probe Minimum Distances")), "DistancesGroupBox");
  auto* distanceGrid = new QGridLayout(distances);
  ProbeToProbeEdit = AddGridRow(distanceGrid, 0, "ProbeToProbeLabel", "Probe to Probe:", "ProbeToProbeEdit");
  ProbeToBoardEdit = AddGridRow(distanceGrid, 1, "ProbeToBoardLabel", "Probe to Board:", "ProbeToBoardEdit");
  ProbeToCompEdit = AddGridRow(distanceGrid, 2, "ProbeToCompLabel", "Probe to Component:", "ProbeToCompEdit");
  root->addWidget(distances);

  auto* advanced = Named(new QGroupBox(QStringLiteral("Advanced Parameters")), "AdvancedGroupBox");
  auto* advancedGrid = new QGridLayout(advanced);
  ProbeToTraceEdit = AddGridRow(advancedGrid, 0, "ProbeToTraceLabel", "Probe to Trace:", "ProbeToTraceEdit");
  ProbeToPadEdit = AddGridRow(advancedGrid, 1, "ProbeToPadLabel", "Probe to Pad:", "ProbeToPadEdit");
  root->addWidget(advanced);

  auto* sizes = Named(new QGroupBox(QStringLiteral("Minimum Pad Probing Size")), "SizesGroupBox");
  auto* sizeGrid = new QGridLayout(sizes);
  // The headings take row 0 from column 1 on and the row labels take column 0, so the four edit
  // boxes fill rows 1 and 2 of columns 1 and 2.
  sizeGrid->addWidget(NamedLabel("MinLabel", "Min"), 0, 1);
  sizeGrid->addWidget(NamedLabel("MaxLabel", "Max"), 0, 2);
  sizeGrid->addWidget(NamedLabel("ViasLabel", "Vias:"), 1, 0);
  sizeGrid->addWidget(NamedLabel("CompPinsLabel", "Component Pins:"), 2, 0);
  ViasMinEdit = Named(new QLineEdit, "ViasMinEdit");
  ViasMaxEdit = Named(new QLineEdit, "ViasMaxEdit");
  CompPinsMinEdit = Named(new QLineEdit, "CompPinsMinEdit");
  CompPinsMaxEdit = Named(new QLineEdit, "CompPinsMaxEdit");
  sizeGrid->addWidget(ViasMinEdit, 1, 1);
  sizeGrid->addWidget(ViasMaxEdit, 1, 2);
  sizeGrid->addWidget(CompPinsMinEdit, 2, 1);
  sizeGrid->addWidget(CompPinsMaxEdit, 2, 2);
  root->addWidget(sizes);

  AddOkCancelRow(*this, root, OkButton, "OkButton", "OK", CancelButton, "CancelButton");
  OkButton->setDefault(true);
  // OK is not tied straight to accept, because OkButtonClick can refuse a box, and the dialog must
  // then stay open.
  connect(OkButton, &QPushButton::clicked, this, [this] {
    if (OkButtonClick()) done(QDialog::Accepted);
  });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  InstallDialogKeys(*this, "ESC1", "", nullptr);
  OkButton->setDefault(true);
}

void TTestPointDialog::Init(TSetTestPoint* settings, std::string_view language) {
  static constexpr TCaptionTarget kCaptions[] = {
      {1561, ""},
      {1562, "ProbeOptionsGroupBox"}, {1563, "ProbePCBCheckBox"},  {1564, "ProbeViasCheckBox"},
      {1565, "ProbeUnusedPinsCheckBox"},
      {1566, "DistancesGroupBox"},    {1567, "ProbeToProbeLabel"}, {1568, "ProbeToBoardLabel"},
      {1569, "ProbeToCompLabel"},
      {1570, "AdvancedGroupBox"},     {1571, "ProbeToTraceLabel"}, {1572, "ProbeToPadLabel"},
      {1573, "SizesGroupBox"},        {1574, "MinLabel"},          {1575, "MaxLabel"},
      {1576, "ViasLabel"},            {1577, "CompPinsLabel"},
      {kOkCaptionId, "OkButton"},     {kCancelCaptionId, "CancelButton"}};
  ApplyDialogCaptions(*this, language, kCaptions);
  Settings = settings;
  FormShow();
}

// Refills the controls from the settings when the dialog is shown, so text typed before an earlier
// Cancel does not come back.
void TTestPointDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// Without settings the controls keep what they hold. A flag other than 0 shows as checked, while
// OkButtonClick stores exactly 0 or 1.
void TTestPointDialog::FormShow() {
  if (Settings == nullptr) return;
  ProbePCBCheckBox->setChecked(Settings->GetProbeTopSide() != 0);
  ProbeViasCheckBox->setChecked(Settings->GetProbeVias() != 0);
  ProbeUnusedPinsCheckBox->setChecked(Settings->GetProbeUnusedPins() != 0);
  // The inverse of ReadProbeDistance, with two decimals: 125000 becomes "12.50". The decimal sign
  // written here is a point, the one sign that function accepts besides digits.
  const auto mils = [](std::int32_t v) { return QString::asprintf("%0.2f", static_cast<double>(v) / 10000.0); };
  ProbeToProbeEdit->setText(mils(Settings->GetProbeToProbe()));
  ProbeToBoardEdit->setText(mils(Settings->GetProbeToBoard()));
  ProbeToCompEdit->setText(mils(Settings->GetProbeToComponent()));
  ProbeToTraceEdit->setText(mils(Settings->GetProbeToTrace()));
  ProbeToPadEdit->setText(mils(Settings->GetProbeToPad()));
  ViasMinEdit->setText(mils(Settings->GetViaMinSize()));
  ViasMaxEdit->setText(mils(Settings->GetViaMaxSize()));
  CompPinsMinEdit->setText(mils(Settings->GetPinMinSize()));
  CompPinsMaxEdit->setText(mils(Settings->GetPinMaxSize()));
}

// True lets the dialog close. With no settings there is nothing to store, so that case closes it
// too.
bool TTestPointDialog::OkButtonClick() {
  if (Settings == nullptr) return true;
  Settings->SetProbeTopSide(ProbePCBCheckBox->isChecked() ? 1 : 0);
  Settings->SetProbeVias(ProbeViasCheckBox->isChecked() ? 1 : 0);
  Settings->SetProbeUnusedPins(ProbeUnusedPinsCheckBox->isChecked() ? 1 : 0);
  TSetTestPoint* s = Settings;
  // Pairs each box with the setter for its value, so the nine boxes share one path of reading,
  // checking and storing. A new distance needs a row here and a line in FormShow. The order of the
  // rows is the order of checking, so the first unreadable box among them is the one refused.
  const struct {
    QLineEdit* Box;
    void (TSetTestPoint::*Set)(std::int32_t);
  } boxes[] = {{ProbeToProbeEdit, &TSetTestPoint::SetProbeToProbe},  {ProbeToBoardEdit, &TSetTestPoint::SetProbeToBoard},
               {ProbeToCompEdit, &TSetTestPoint::SetProbeToComponent}, {ProbeToTraceEdit, &TSetTestPoint::SetProbeToTrace},
               {ProbeToPadEdit, &TSetTestPoint::SetProbeToPad},      {ViasMinEdit, &TSetTestPoint::SetViaMinSize},
               {ViasMaxEdit, &TSetTestPoint::SetViaMaxSize},         {CompPinsMinEdit, &TSetTestPoint::SetPinMinSize},
               {CompPinsMaxEdit, &TSetTestPoint::SetPinMaxSize}};
  for (const auto& b : boxes) {
    std::int32_t value = 0;
    // The loop ends at the first refused box, and the result of RefuseBox becomes the answer that
    // the OK handler acts on.
    if (!ReadProbeDistance(b.Box->text(), value)) return RefuseBox(b.Box, kClearanceRefused);
    (s->*b.Set)(value);
  }
  return true;
}

}  // namespace board
