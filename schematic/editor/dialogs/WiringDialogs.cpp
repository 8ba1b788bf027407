/*
 * Implements five property forms that edit one wiring object in place. An Edit function at the end
 * hands RunDialog a callback that runs InitInfo, which keeps the address of the caller's object
 * and copies its values into the controls. ModifyInfo goes the other way and writes the controls
 * back through that address, so InitInfo has to run first and the object has to outlive the form.
 * Where a form has coordinates, the unit scale is set before the first of them is shown. The
 * colour and the chosen list entry stay in the controls until ModifyInfo, so closing a form
 * without it leaves the object as it was.
 */
#include "schematic/editor/dialogs/WiringDialogs.h"

#include <QVBoxLayout>

namespace schematic {

namespace {

constexpr const char* kElectricalPictures = "Images\\Toldan\\ElectricalSys\\";

std::string ElectricalPicture(const char* file) { return std::string(kElectricalPictures) + file; }

}  // namespace

// ---- bus entry ----------------------------------------------------------------------

TFrmBusEntryDialog::TFrmBusEntryDialog(QWidget* parent) : TSchPropertyDialog(parent) {
  // The texts in the constructor are the built-in English captions. InitInfo then calls
  // SetActiVeLanguage to put the chosen language's captions on the same widgets.
  setWindowTitle("BusEntry");
  Image = NewLabel(this, "Image", "");
  Label14 = NewLabel(this, "Label14", "Location X1:");
  LocationXEdit = NewEdit(this, "LocationXEdit");
  Label1 = NewLabel(this, "Label1", "Y1:");
  LocationY1Edit = NewEdit(this, "LocationY1Edit");
  Label2 = NewLabel(this, "Label2", "Color");
  ColorPanel = NewPanel(this, "ColorPanel");
  Label3 = NewLabel(this, "Label3", "Location X2:");
  LocationX2Edit = NewEdit(this, "LocationX2Edit");
  Label4 = NewLabel(this, "Label4", "Y2:");
  LocationY2Edit = NewEdit(this, "LocationY2Edit");
  Label5 = NewLabel(this, "Label5", "Line Width");
  LineWidthComboBox = NewList(this, "LineWidthComboBox");
  // The entries have to be in the list before InitInfo selects one by index.
  FillWidthList(LineWidthComboBox);
  btnOK = NewButton(this, "btnOK", "OK");
  Button2 = NewButton(this, "Button2", "Cancel");
  // Row order is given here and not by the order of creation: the colour panel is created between
  // the two points but its row comes after both of them.
  LayOutForm(*this, Image,
             {{Label14, LocationXEdit},
              {Label1, LocationY1Edit},
              {Label3, LocationX2Edit},
              {Label4, LocationY2Edit},
              {Label2, ColorPanel},
              {Label5, LineWidthComboBox}},
             btnOK, Button2);
  // Tells the base class which two buttons accept and cancel, since their member names differ from
  // form to form.
  SetButtons(btnOK, Button2);
  SetPicture(Image, ElectricalPicture("BusEntry.JPG"));
}

// Pairs caption numbers with the widgets that take them. The entry with a null widget, 271, is for
// the form itself. A label added to the form needs its own number here, or it stays English in
// other languages.
void TFrmBusEntryDialog::SetActiVeLanguage(std::string_view language) {
  const TCaptionTarget targets[] = {{271, nullptr}, {272, Label14}, {273, Label1}, {274, Label2},
                                    {275, Label3},  {276, Label4},  {277, Label5}};
  ApplyCaptions(language, targets);
}

// Binds the form to the entry and fills it. The reference is kept as a pointer, so a temporary or
// an entry deleted while the form is open would leave ModifyInfo writing to a dead object.
void TFrmBusEntryDialog::InitInfo(TBusEntry& entry, std::int32_t unitScale, std::string_view language) {
  SetActiVeLanguage(language);
  entry_ = &entry;
  // Has to come before the ShowLength calls below, and stays in force for reading the fields back
  // in ModifyInfo.
  SetUnitScale(unitScale);
  ColorPanel->SetStoredColor(entry.GetColor());
  ShowLength(LocationXEdit, entry.GetStartPoint().X);
  ShowLength(LocationY1Edit, entry.GetStartPoint().Y);
  ShowLength(LocationX2Edit, entry.GetEndPoint().X);
  ShowLength(LocationY2Edit, entry.GetEndPoint().Y);
  // The line width is a position in the list, not a measure: a stored 2 selects the third entry.
  // Reordering the list would change the meaning of stored widths.
  SetListIndex(LineWidthComboBox, entry.GetLineWidth());
}

// Writes the whole form back, including fields the user did not touch. Needs a preceding InitInfo,
// as entry_ is null until then.
void TFrmBusEntryDialog::ModifyInfo() {
  TBusEntry& entry = *entry_;
  // The present point goes in as the fallback for a coordinate that cannot be read from its field,
  // so it has to be fetched before the setter replaces it.
  entry.SetStartPoint(ReadEditPoint(LocationXEdit, LocationY1Edit, entry.GetStartPoint()));
  entry.SetEndPoint(ReadEditPoint(LocationX2Edit, LocationY2Edit, entry.GetEndPoint()));
  entry.SetColor(ColorPanel->Color());
  entry.SetLineWidth(ListIndex(LineWidthComboBox));
}

// ---- bus --------------------------------------------------------------------------------

TfrmBusDialog::TfrmBusDialog(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Bus");
  Image = NewLabel(this, "Image", "");
  Label1 = NewLabel(this, "Label1", "Color");
  ColorPanel = NewPanel(this, "ColorPanel");
  Label14 = NewLabel(this, "Label14", "Bus Width");
  BusWidthComboBox = NewList(this, "BusWidthComboBox");
  // Bus, bus entry, wire and junction size fill their lists through the same helper, so a change
  // to its entries reaches all four.
  FillWidthList(BusWidthComboBox);
  OK = NewButton(this, "OK", "OK");
  CancelButton = NewButton(this, "CancelButton", "Cancel");
  LayOutForm(*this, Image, {{Label14, BusWidthComboBox}, {Label1, ColorPanel}}, OK, CancelButton);
  SetButtons(OK, CancelButton);
  SetPicture(Image, ElectricalPicture("Bus.JPG"));
}

void TfrmBusDialog::SetActiVeLanguage(std::string_view language) {
  const TCaptionTarget targets[] = {{241, nullptr}, {242, Label1}, {243, Label14}};
  ApplyCaptions(language, targets);
}

// Takes no unit scale, as the form has no length field. The bus has to stay alive until the form
// is closed.
void TfrmBusDialog::InitInfo(TBus& bus, std::string_view language) {
  bus_ = &bus;
  ColorPanel->SetStoredColor(bus.GetColor());
  SetListIndex(BusWidthComboBox, bus.GetWidth());
  // The bus dialog shows its values before it takes the captions.
  SetActiVeLanguage(language);
}

void TfrmBusDialog::ModifyInfo() {
  bus_->SetColor(ColorPanel->Color());
  // Stores the list position, the counterpart of SetListIndex in InitInfo.
  bus_->SetWidth(ListIndex(BusWidthComboBox));
}

// ---- junction -----------------------------------------------------------------------------

TFrmJunctionDialog::TFrmJunctionDialog(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Junction");
  Image = NewLabel(this, "Image", "");
  Label2 = NewLabel(this, "Label2", "Color");
  ColorPanel = NewPanel(this, "ColorPanel");
  Label14 = NewLabel(this, "Label14", "Location X1:");
  LocationXEdit = NewEdit(this, "LocationXEdit");
  Label3 = NewLabel(this, "Label3", "Y1:");
  LocationYEdit = NewEdit(this, "LocationYEdit");
  GroupBox1 = Named(new QGroupBox(this), "GroupBox1");
  // The label and the list are children of the group box and not of the form, so they move, hide
  // and disable together with it.
  Label4 = NewLabel(GroupBox1, "Label4", "Size");
  SizeComboBox = NewList(GroupBox1, "SizeComboBox");
  FillWidthList(SizeComboBox);
  // A layout constructed with a widget as its parent becomes that widget's layout, so no setLayout
  // call is needed.
  auto* group = new QHBoxLayout(GroupBox1);
  group->addWidget(Label4);
  // Stretch 1 gives the list the spare width, while the label keeps its natural size.
  group->addWidget(SizeComboBox, 1);
  btnOK = NewButton(this, "btnOK", "OK");
  Button2 = NewButton(this, "Button2", "Cancel");
  // The group box goes in without a row label because it has a caption of its own, number 295
  // below.
  LayOutForm(*this, Image,
             {{Label2, ColorPanel}, {Label14, LocationXEdit}, {Label3, LocationYEdit}, {nullptr, GroupBox1}}, btnOK,
             Button2);
  SetButtons(btnOK, Button2);
  SetPicture(Image, ElectricalPicture("Junction.JPG"));
}

void TFrmJunctionDialog::SetActiVeLanguage(std::string_view language) {
  // The targets are not all labels: 295 goes to the title of the group box.
  const TCaptionTarget targets[] = {{291, nullptr}, {292, Label2},    {293, Label14},
                                    {294, Label3},  {295, GroupBox1}, {296, Label4}};
  ApplyCaptions(language, targets);
}

void TFrmJunctionDialog::InitInfo(TJunction& junction, std::int32_t unitScale, std::string_view language) {
  SetActiVeLanguage(language);
  junction_ = &junction;
  // The two ShowLength calls depend on the scale, so it is set first.
  SetUnitScale(unitScale);
  ColorPanel->SetStoredColor(junction.GetColor());
  ShowLength(LocationXEdit, junction.GetLocation().X);
  ShowLength(LocationYEdit, junction.GetLocation().Y);
  SetListIndex(SizeComboBox, junction.GetSizeIndex());
}

void TFrmJunctionDialog::ModifyInfo() {
  TJunction& junction = *junction_;
  junction.SetLocation(ReadEditPoint(LocationXEdit, LocationYEdit, junction.GetLocation()));
  // The junction size is an index into the same kind of list as the widths, again not a length.
  junction.SetSizeIndex(ListIndex(SizeComboBox));
  junction.SetColor(ColorPanel->Color());
}

// ---- wire --------------------------------------------------------------------------------

TFrmWireDialog::TFrmWireDialog(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Wire");
  Image = NewLabel(this, "Image", "");
  Label1 = NewLabel(this, "Label1", "Color");
  ColorPanel = NewPanel(this, "ColorPanel");
  Label14 = NewLabel(this, "Label14", "Wire Width");
  WireWidthConboBoc = NewList(this, "WireWidthConboBoc");
  FillWidthList(WireWidthConboBoc);
  OK = NewButton(this, "OK", "OK");
  Cancel = NewButton(this, "Cancel", "Cancel");
  // Same two rows as the bus form, with the width above the colour although the colour panel is
  // created first.
  LayOutForm(*this, Image, {{Label14, WireWidthConboBoc}, {Label1, ColorPanel}}, OK, Cancel);
  SetButtons(OK, Cancel);
  SetPicture(Image, ElectricalPicture("WIRE.JPG"));
}

void TFrmWireDialog::SetActiVeLanguage(std::string_view language) {
  const TCaptionTarget targets[] = {{331, nullptr}, {332, Label1}, {333, Label14}};
  ApplyCaptions(language, targets);
}

void TFrmWireDialog::InitInfo(TWire& wire, std::int32_t, std::string_view language) {
  SetActiVeLanguage(language);
  wire_ = &wire;
  ColorPanel->SetStoredColor(wire.GetColor());
  // The wire width is shown and stored as a list index, which is why this form can do without the
  // unit scale it is given.
  SetListIndex(WireWidthConboBoc, wire.GetWidth());
}

void TFrmWireDialog::ModifyInfo() {
  wire_->SetWidth(ListIndex(WireWidthConboBoc));
  wire_->SetColor(ColorPanel->Color());
}

// ---- no-ERC mark -----------------------------------------------------------------------------

TFrmNoERCDialog::TFrmNoERCDialog(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("No ERC");
  Image = NewLabel(this, "Image", "");
  Label1 = NewLabel(this, "Label1", "Color");
  ColorPanel = NewPanel(this, "ColorPanel");
  Label14 = NewLabel(this, "Label14", "Location X:");
  LocationxEdit = NewEdit(this, "LocationxEdit");
  Label3 = NewLabel(this, "Label3", "Y:");
  LocationYEdit = NewEdit(this, "LocationYEdit");
  OK = NewButton(this, "OK", "OK");
  Cancel = NewButton(this, "Cancel", "Cancel");
  LayOutForm(*this, Image, {{Label1, ColorPanel}, {Label14, LocationxEdit}, {Label3, LocationYEdit}}, OK, Cancel);
  SetButtons(OK, Cancel);
  SetPicture(Image, ElectricalPicture("NoERC.JPG"));
}

void TFrmNoERCDialog::SetActiVeLanguage(std::string_view language) {
  const TCaptionTarget targets[] = {{461, nullptr}, {462, Label1}, {463, Label14}, {464, Label3}};
  ApplyCaptions(language, targets);
}

void TFrmNoERCDialog::InitInfo(TNoERC& mark, std::int32_t unitScale, std::string_view language) {
  // Captions go on before the values. No value field is among the caption targets, so the order
  // affects nothing the user typed.
  SetActiVeLanguage(language);
  mark_ = &mark;
  SetUnitScale(unitScale);
  ColorPanel->SetStoredColor(mark.GetColor());
  ShowLength(LocationxEdit, mark.GetLocation().X);
  ShowLength(LocationYEdit, mark.GetLocation().Y);
}

void TFrmNoERCDialog::ModifyInfo() {
  mark_->SetColor(ColorPanel->Color());
  // Passes the mark's own location as the fallback, so an unreadable X can keep its old value
  // while a typed Y is taken.
  mark_->SetLocation(ReadEditPoint(LocationxEdit, LocationYEdit, mark_->GetLocation()));
}

// ---- entry points -------------------------------------------------------------------------------

TModalResult EditBusEntry(TBusEntry& entry, std::int32_t unitScale, std::string_view language, QWidget* owner) {
  // The lambda captures the arguments by reference. That holds because it is used while RunDialog
  // is running; it must not be stored for later.
  return RunDialog<TFrmBusEntryDialog>(owner, [&](TFrmBusEntryDialog& d) { d.InitInfo(entry, unitScale, language); });
}
TModalResult EditBus(TBus& bus, std::string_view language, QWidget* owner) {
  // No unit scale to pass on, unlike the other four entry points.
  return RunDialog<TfrmBusDialog>(owner, [&](TfrmBusDialog& d) { d.InitInfo(bus, language); });
}
TModalResult EditJunction(TJunction& junction, std::int32_t unitScale, std::string_view language, QWidget* owner) {
  return RunDialog<TFrmJunctionDialog>(owner, [&](TFrmJunctionDialog& d) { d.InitInfo(junction, unitScale, language); });
}
TModalResult EditWire(TWire& wire, std::int32_t unitScale, std::string_view language, QWidget* owner) {
  return RunDialog<TFrmWireDialog>(owner, [&](TFrmWireDialog& d) { d.InitInfo(wire, unitScale, language); });
}
TModalResult EditNoERC(TNoERC& mark, std::int32_t unitScale, std::string_view language, QWidget* owner) {
  return RunDialog<TFrmNoERCDialog>(owner, [&](TFrmNoERCDialog& d) { d.InitInfo(mark, unitScale, language); });
}

}  // namespace schematic
