/*
 * Builds and runs the property dialogs of five schematic objects: net label, power port, port,
 * sheet symbol and sheet entry. The Edit functions at the end pass RunDialog a dialog type and a
 * lambda that calls its InitInfo. There the dialog applies the language, keeps a bare pointer to
 * the caller's object and copies the object's values into the controls. ModifyInfo goes the other
 * way and writes the controls back through that pointer without testing it, so InitInfo has to
 * come first and the object has to outlive the dialog. List rows mostly stand for stored values by
 * their index, which ties the order of the list texts to the data.
 */
#include "schematic/editor/dialogs/LabelDialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"

namespace schematic {

namespace {

// The file name is appended as it stands, so it must be a bare name without a leading separator;
// the folder itself is a relative path.
std::string LabelPicture(const char* file) { return std::string("Images\\Toldan\\ElectricalSys\\") + file; }

// The row number is the stored I/O type: the port and sheet entry dialogs hand ListIndex straight
// to SetIOType. Sorting the rows or inserting one in the middle would change what existing objects
// show; "InPut", for instance, must stay row 2.
void FillIOTypeList(QComboBox* list) { list->addItems({"Unspecified", "OutPut", "InPut", "Bidirectional"}); }

// A name of the object's text: trimmed, and kept when nothing is left.
void ReadTextName(const QLineEdit* edit, TText& text) {
  // The present text goes in first, and SetText runs only when ReadName returns true, so a refused
  // entry leaves the object untouched.
  std::string name = text.GetText();
  if (ReadName(edit->text(), name)) text.SetText(name);
}

// The dialog's font choice of a stored font and text size.
TFontChoice FontChoiceOf(const platform::CanvasFont& font, std::int32_t size) {
  // The result is a working copy for the font chooser; changing it does not touch the object the
  // font came from.
  TFontChoice choice;
  choice.Font = font;
  // The stored text size counts 100000 to the point, so 1200000 becomes 12. The division is a
  // whole-number one, and ModifyInfo multiplies by 100000 again, which gives 1200000 back for
  // whole points.
  choice.Points = size / 100000;
  return choice;
}

// The OK and Cancel row under a notebook.
void LabelNotebook(QDialog& dialog, QTabWidget* notebook, QPushButton* ok, QPushButton* cancel) {
  // Giving the dialog to the layout's constructor installs it, so the dialog must not have a
  // layout yet. The dialog then owns the outer layout, and the outer layout owns the button row.
  auto* outer = new QVBoxLayout(&dialog);
  outer->addWidget(notebook);
  auto* buttons = new QHBoxLayout;
  // The stretch comes before the buttons and takes the spare width, which keeps both at the right
  // edge.
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  outer->addLayout(buttons);
}

// Lays label and control pairs out in two columns inside a group box that has no layout yet.
// Either pointer may be null, and its cell then stays empty.
void LabelGroupRows(QGroupBox* group, std::initializer_list<std::pair<QWidget*, QWidget*>> rows) {
  auto* grid = new QGridLayout(group);
  int r = 0;
  for (const auto& [label, control] : rows) {
    if (label != nullptr) grid->addWidget(label, r, 0);
    if (control != nullptr) grid->addWidget(control, r, 1);
    // The row advances even when a pointer was null, so a control without a label still lines up
    // in column 1 and the next pair starts below it.
    ++r;
  }
}

}  // namespace

// ---- net label ------------------------------------------------------------------------------

TFrmNetLabelDialog::TFrmNetLabelDialog(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Net Label");
  Image = NewLabel(this, "Image", "");
  Label2 = NewLabel(this, "Label2", "Color");
  ColorPanel = NewPanel(this, "ColorPanel");
  ColorPanel->SetStoredColor(0xF0CAA6);  // the form's sky blue
  Label14 = NewLabel(this, "Label14", "Location X:");
  LocationXEdit = NewEdit(this, "LocationXEdit");
  Label1 = NewLabel(this, "Label1", "Y1:");
  LocationYEdit = NewEdit(this, "LocationYEdit");
  Label7 = NewLabel(this, "Label7", "Orientation");
  OrientationComboBox = NewList(this, "OrientationComboBox");
  FillOrientationList(OrientationComboBox);
  // The group box has to exist before the controls inside it, because it is passed to them as
  // their parent.
  GroupBox1 = Named(new QGroupBox(this), "GroupBox1");
  Label4 = NewLabel(GroupBox1, "Label4", "Net");
  NetEdit = NewEdit(GroupBox1, "NetEdit");
  Label5 = NewLabel(GroupBox1, "Label5", "Font");
  FontButton = NewButton(GroupBox1, "FontButton", "Change...");
  // Push buttons in a QDialog are auto-default, so without this the Enter key could open the font
  // chooser instead of confirming the dialog.
  FontButton->setAutoDefault(false);
  LabelGroupRows(GroupBox1, {{Label4, NetEdit}, {Label5, FontButton}});
  OK = NewButton(this, "OK", "OK");
  Cancel = NewButton(this, "Cancel", "Cancel");
  LayOutForm(*this, Image,
             {{Label2, ColorPanel}, {Label14, LocationXEdit}, {Label1, LocationYEdit}, {Label7, OrientationComboBox},
              {nullptr, GroupBox1}},
             OK, Cancel);
  SetButtons(OK, Cancel);
  SetPicture(Image, LabelPicture("NetLabel.JPG"));
  // Passing the dialog as context ends the connection when the dialog is destroyed, so the
  // captured pointer cannot be used after that.
  connect(FontButton, &QPushButton::clicked, this, [this] { FontButtonClick(); });
}

// Each number selects the caption for the control beside it, so a number and its control must be
// moved together. OK and Cancel are not in the table and keep the texts given in the constructor.
void TFrmNetLabelDialog::SetActiVeLanguage(std::string_view language) {
  const TCaptionTarget targets[] = {{251, nullptr}, {252, Label2},    {253, Label14}, {254, Label1},
                                    {255, Label7},  {256, GroupBox1}, {257, Label4},  {258, Label5},
                                    {259, FontButton}};
  ApplyCaptions(language, targets);
}

void TFrmNetLabelDialog::InitInfo(TNetLabel& label, std::int32_t unitScale, std::uint8_t several,
                                  std::string_view language) {
  SetActiVeLanguage(language);
  // Only the address is kept. The label belongs to the caller, and ModifyInfo writes to it later.
  label_ = &label;
  // The scale is set before the first ShowLength, because those calls carry no scale of their own.
  SetUnitScale(unitScale);
  // The panel shows the label's colour; its colour dialog starts at the font's.
  ColorPanel->SetStoredColor(label.GetFont().Color);
  ColorPanel->SetColor(label.GetColor());
  // FontDialog1 holds the choice while the dialog is open. The chooser changes this copy, and
  // ModifyInfo carries it to the label.
  FontDialog1 = FontChoiceOf(label.GetFont(), label.GetSize());
  ShowLength(LocationXEdit, label.GetLocation().X);
  ShowLength(LocationYEdit, label.GetLocation().Y);
  // An orientation is not a list row: it is converted on the way in, and ModifyInfo applies the
  // opposite conversion before storing it.
  SetListIndex(OrientationComboBox, SetOrientationToSpecialByte(label.GetOrientation()));
  NetEdit->setText(Q(label.GetNetName()));
  // With several equal to 1 the net name is the one value left open to editing. The disabled
  // controls are still filled, and ModifyInfo reads them like the others, so it writes back what
  // was shown here.
  if (several == 1) {
    // The list type is spelled out because the pointers are of different widget classes, and a
    // plain braced list would not deduce a common type.
    for (QWidget* w : std::initializer_list<QWidget*>{ColorPanel, LocationXEdit, LocationYEdit, OrientationComboBox,
                                                      FontButton})
      w->setEnabled(false);
  }
}

// The choice lands in FontDialog1 and goes no further; the label itself changes in ModifyInfo.
void TFrmNetLabelDialog::FontButtonClick() { CurrentChooserDialogs().ChooseFont(this, FontDialog1); }

void TFrmNetLabelDialog::ModifyInfo() {
  TNetLabel& label = *label_;
  label.SetColor(ColorPanel->Color());
  // Starts from the label's own font and replaces single members, so whatever the chooser does not
  // supply keeps its stored value.
  platform::CanvasFont font = label.GetFont();
  font.Name = FontDialog1.Font.Name;
  font.Pitch = FontDialog1.Font.Pitch;
  font.Style = FontDialog1.Font.Style;
  // The label is drawn at its text size; the font keeps twice the points.
  font.SetSize(2 * FontDialog1.Points);
  font.Color = FontDialog1.Font.Color;
  // The same points go to two places in different units: 12 points give the font a size of 24 and
  // the label a text size of 1200000. Both must change together.
  label.SetSize(FontDialog1.Points * 100000);
  font.Charset = FontDialog1.Font.Charset;
  label.SetFont(font);
  label.SetLocation(ReadEditPoint(LocationXEdit, LocationYEdit, label.GetLocation()));
  label.SetOrientation(SetSpecialByteToOrientation(ListIndex(OrientationComboBox)));
  // This is the same rule as in ReadTextName, written out because the net name is a plain string
  // of the label and not a TText.
  std::string name = label.GetNetName();
  if (ReadName(NetEdit->text(), name)) label.SetNetName(name);
}

// ---- power port ---------------------------------------------------------------------------------

TFrmPowerPortDialog::TFrmPowerPortDialog(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Power Port");
  Image = NewLabel(this, "Image", "");
  Label4 = NewLabel(this, "Label4", "Style");
  StyleComboBox = NewList(this, "StyleComboBox");
  // The row number is the style value, read and written without conversion, so the order of these
  // texts is fixed by the stored data.
  StyleComboBox->addItems({"Circle", "Arrow", "Bar", "Wave", "Power Ground", "Signal Ground", "Earth"});
  // Row 2 is "Bar", the choice shown until InitInfo selects the port's own style.
  StyleComboBox->setCurrentIndex(2);
  Label2 = NewLabel(this, "Label2", "Color");
  ColorPanel = NewPanel(this, "ColorPanel");
  Label14 = NewLabel(this, "Label14", "Location X1:");
  LocationXEdit = NewEdit(this, "LocationXEdit");
  Label1 = NewLabel(this, "Label1", "Y1:");
  LocationYEdit = NewEdit(this, "LocationYEdit");
  OrientationComboBox = NewList(this, "OrientationComboBox");
  FillOrientationList(OrientationComboBox);
  GroupBox1 = Named(new QGroupBox("Properties", this), "GroupBox1");
  Label5 = NewLabel(GroupBox1, "Label5", "Net");
  NetEdit = NewEdit(GroupBox1, "NetEdit");
  LabelGroupRows(GroupBox1, {{Label5, NetEdit}});
  OK = NewButton(this, "OK", "OK");
  Cancel = NewButton(this, "Cancel", "Cancel");
  LayOutForm(*this, Image,
             {{Label4, StyleComboBox}, {Label2, ColorPanel}, {Label14, LocationXEdit}, {Label1, LocationYEdit},
              {nullptr, OrientationComboBox}, {nullptr, GroupBox1}},
             OK, Cancel);
  SetButtons(OK, Cancel);
  SetPicture(Image, LabelPicture("PowerPort.JPG"));
}

void TFrmPowerPortDialog::SetActiVeLanguage(std::string_view language) {
  const TCaptionTarget targets[] = {{311, nullptr}, {312, Label4},    {313, Label2}, {314, Label14},
                                    {315, Label1},  {316, GroupBox1}, {317, Label5}};
  ApplyCaptions(language, targets);
}

void TFrmPowerPortDialog::InitInfo(TPowerPort& port, std::int32_t unitScale, std::string_view language) {
  SetActiVeLanguage(language);
  port_ = &port;
  SetUnitScale(unitScale);
  SetListIndex(StyleComboBox, port.GetStyle());
  ShowLength(LocationXEdit, port.GetLocation().X);
  // As with the net label, the orientation passes through a conversion to its list row, whereas
  // the style above is used directly as an index.
  SetListIndex(OrientationComboBox, SetOrientationToSpecialByte(port.GetOrientation()));
  ShowLength(LocationYEdit, port.GetLocation().Y);
  ColorPanel->SetStoredColor(port.GetColor());
  NetEdit->setText(Q(port.GetNameText().GetText()));
}

// Writes every control back, changed or not. The net name alone can be refused, in which case
// ReadTextName leaves the port's old text in place.
void TFrmPowerPortDialog::ModifyInfo() {
  TPowerPort& port = *port_;
  port.SetLocation(ReadEditPoint(LocationXEdit, LocationYEdit, port.GetLocation()));
  port.SetOrientation(SetSpecialByteToOrientation(ListIndex(OrientationComboBox)));
  ReadTextName(NetEdit, port.GetNameText());
  port.SetStyle(ListIndex(StyleComboBox));
  port.SetColor(ColorPanel->Color());
  port.ClearDrawnOnce();
}

// ---- port ---------------------------------------------------------------------------------------------

TPortForm::TPortForm(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Port Properties");
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  // The page is created without a parent; addTab hands it to the notebook, which owns it from then
  // on.
  GraphicalSheet = Named(new QWidget, "GraphicalSheet");
  PageControl1->addTab(GraphicalSheet, "Graphical");
  QWidget* page = GraphicalSheet;
  Image = NewLabel(page, "Image", "");
  Image->setFixedSize(124, 94);
  Label1 = NewLabel(page, "Label1", "Alignment");
  AlignmentComboBox = NewList(page, "AlignmentComboBox");
  // Alignment is stored as the row number, so "Center" must stay 0, "Left" 1 and "Right" 2.
  AlignmentComboBox->addItems({"Center", "Left", "Right"});
  Label2 = NewLabel(page, "Label2", "Text Color");
  TextColorPanel = NewPanel(page, "TextColorPanel");
  Label3 = NewLabel(page, "Label3", "Length");
  LengthEdit = NewEdit(page, "LengthEdit");
  Label4 = NewLabel(page, "Label4", "Fill Color");
  FillColorPanel = NewPanel(page, "FillColorPanel");
  Label5 = NewLabel(page, "Label5", "Border Color");
  BorderColorPanel = NewPanel(page, "BorderColorPanel");
  Label8 = NewLabel(page, "Label8", "X");
  LocationXEdit = NewEdit(page, "LocationXEdit");
  Label10 = NewLabel(page, "Label10", "Y");
  LocationYEdit = NewEdit(page, "LocationYEdit");
  GroupBox1 = Named(new QGroupBox(page), "GroupBox1");
  Label7 = NewLabel(GroupBox1, "Label7", "Name");
  Edit1 = NewEdit(GroupBox1, "Edit1");
  Label9 = NewLabel(GroupBox1, "Label9", "I/O Type");
  IOTypeComboBox = NewList(GroupBox1, "IOTypeComboBox");
  FillIOTypeList(IOTypeComboBox);
  LabelGroupRows(GroupBox1, {{Label7, Edit1}, {Label9, IOTypeComboBox}});
  auto* grid = new QGridLayout(page);
  // The picture covers the first four rows of column 0, while the labels and controls run down
  // columns 1 and 2 beside it.
  grid->addWidget(Image, 0, 0, 4, 1, Qt::AlignTop);
  const std::pair<QWidget*, QWidget*> rows[] = {{Label1, AlignmentComboBox}, {Label2, TextColorPanel},
                                                {Label3, LengthEdit},        {Label4, FillColorPanel},
                                                {Label5, BorderColorPanel},  {Label8, LocationXEdit},
                                                {Label10, LocationYEdit}};
  int r = 0;
  for (const auto& [label, control] : rows) {
    grid->addWidget(label, r, 1);
    grid->addWidget(control, r, 2);
    ++r;
  }
  // After the seven pairs r is 7, so the group box lands directly below them and spans the three
  // columns. Adding a pair above moves it down by itself.
  grid->addWidget(GroupBox1, r, 0, 1, 3);
  OKButton = NewButton(this, "OKButton", "OK");
  CancelButton = NewButton(this, "CancelButton", "Cancel");
  LabelNotebook(*this, PageControl1, OKButton, CancelButton);
  SetButtons(OKButton, CancelButton);
  SetPicture(Image, LabelPicture("Port.JPG"));
}

void TPortForm::SetActiVeLanguage(std::string_view language) {
  // A tab caption is not a widget and cannot be a caption target. This label, never shown, carries
  // the text through ApplyCaptions; it starts with the present caption, so a caption that is not
  // replaced is put back unchanged.
  QLabel page(PageControl1->tabText(0));
  const TCaptionTarget targets[] = {{341, nullptr}, {342, Label1},    {343, Label2}, {344, Label3},
                                    {345, Label4},  {346, Label5},    {347, Label8}, {348, Label10},
                                    {349, GroupBox1}, {350, Label7},  {351, Label9}, {356, &page}};
  ApplyCaptions(language, targets);
  PageControl1->setTabText(0, page.text());
}

void TPortForm::InitInfo(TPort& port, std::int32_t unitScale, std::string_view language) {
  SetActiVeLanguage(language);
  port_ = &port;
  // The text colour belongs to the port's name text and not to the port, so it is read from there
  // and ModifyInfo returns it there.
  TextColorPanel->SetStoredColor(port.GetNameText().GetColor());
  SetUnitScale(unitScale);
  SetListIndex(AlignmentComboBox, port.GetAlignment());
  FillColorPanel->SetStoredColor(port.GetFillColor());
  BorderColorPanel->SetStoredColor(port.GetBorderColor());
  ShowLength(LocationXEdit, port.GetLocation().X);
  ShowLength(LocationYEdit, port.GetLocation().Y);
  ShowLength(LengthEdit, port.GetLength());
  Edit1->setText(Q(port.GetNameText().GetText()));
  SetListIndex(IOTypeComboBox, port.GetIOType());
}

// The name text receives two separate values, its colour and its string. A refused name therefore
// still lets a new colour through.
void TPortForm::ModifyInfo() {
  TPort& port = *port_;
  port.GetNameText().SetColor(TextColorPanel->Color());
  port.SetAlignment(ListIndex(AlignmentComboBox));
  port.SetLocation(ReadEditPoint(LocationXEdit, LocationYEdit, port.GetLocation()));
  port.SetLength(ReadEditLength(LengthEdit, port.GetLength()));
  ReadTextName(Edit1, port.GetNameText());
  port.SetIOType(ListIndex(IOTypeComboBox));
  port.SetFillColor(FillColorPanel->Color());
  port.SetBorderColor(BorderColorPanel->Color());
}

// ---- sheet symbol ---------------------------------------------------------------------------------

TFrmSheetSymbolDialog::TFrmSheetSymbolDialog(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Sheet Symbol");
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  PropertiesSheet = Named(new QWidget, "PropertiesSheet");
  ParametersSheet = Named(new QWidget, "ParametersSheet");
  PageControl1->addTab(PropertiesSheet, "Properties");
  PageControl1->addTab(ParametersSheet, "Parameters");
  QWidget* page = PropertiesSheet;
  Image = NewLabel(page, "Image", "");
  Image->setFixedSize(124, 94);
  Label14 = NewLabel(page, "Label14", "Location ");
  Label9 = NewLabel(page, "Label9", "X");
  LocationX = NewEdit(page, "LocationX");
  Label10 = NewLabel(page, "Label10", "Y");
  LocationYEdit = NewEdit(page, "LocationYEdit");
  Label5 = NewLabel(page, "Label5", "Border Color");
  BorderColorPanel = NewPanel(page, "BorderColorPanel");
  Label13 = NewLabel(page, "Label13", "Draw Soild");
  DrawSolidCheckBox = NewCheck(page, "DrawSolidCheckBox", "");
  Label7 = NewLabel(page, "Label7", "Fill Color");
  FillColorPanel = NewPanel(page, "FillColorPanel");
  Label3 = NewLabel(page, "Label3", "X-Size");
  XSizeEdit = NewEdit(page, "XSizeEdit");
  Label2 = NewLabel(page, "Label2", "Y-Size");
  YSizeEdit = NewEdit(page, "YSizeEdit");
  Label12 = NewLabel(page, "Label12", "Border Width");
  BorderWidthComboBox = NewList(page, "BorderWidthComboBox");
  FillWidthList(BorderWidthComboBox);
  GroupBox1 = Named(new QGroupBox(page), "GroupBox1");
  Label1 = NewLabel(GroupBox1, "Label1", "Designator");
  DesignatorEdit = NewEdit(GroupBox1, "DesignatorEdit");
  Label4 = NewLabel(GroupBox1, "Label4", "Filename");
  FilenameEdit = NewEdit(GroupBox1, "FilenameEdit");
  Label6 = NewLabel(GroupBox1, "Label6", "Show Hidden Text Fields");
  ShowHiddenCheckBox = NewCheck(GroupBox1, "ShowHiddenCheckBox", "");
  LabelGroupRows(GroupBox1, {{Label1, DesignatorEdit}, {Label4, FilenameEdit}, {Label6, ShowHiddenCheckBox}});
  auto* grid = new QGridLayout(page);
  // The grid has five columns: the picture beside rows 0 to 4, then two pairs of label and control
  // in each row. The group box goes into row 5 across the full width.
  grid->addWidget(Image, 0, 0, 5, 1, Qt::AlignTop);
  grid->addWidget(Label14, 0, 1);
  grid->addWidget(Label9, 1, 1);
  grid->addWidget(LocationX, 1, 2);
  grid->addWidget(Label10, 1, 3);
  grid->addWidget(LocationYEdit, 1, 4);
  grid->addWidget(Label5, 2, 1);
  grid->addWidget(BorderColorPanel, 2, 2);
  grid->addWidget(Label13, 2, 3);
  grid->addWidget(DrawSolidCheckBox, 2, 4);
  grid->addWidget(Label7, 3, 1);
  grid->addWidget(FillColorPanel, 3, 2);
  grid->addWidget(Label12, 3, 3);
  grid->addWidget(BorderWidthComboBox, 3, 4);
  grid->addWidget(Label3, 4, 1);
  grid->addWidget(XSizeEdit, 4, 2);
  grid->addWidget(Label2, 4, 3);
  grid->addWidget(YSizeEdit, 4, 4);
  grid->addWidget(GroupBox1, 5, 0, 1, 5);

  ParameterListView = Named(new QTreeWidget(ParametersSheet), "ParameterListView");
  // SetActiVeLanguage reads and rewrites these headers by position, so a column added or moved
  // here needs the same change there.
  ParameterListView->setHeaderLabels({"Visible", "Name", "Value", "Type"});
  // The tree serves as a flat table; this removes the space for expand marks in front of the top
  // rows.
  ParameterListView->setRootIsDecorated(false);
  AddButton = NewButton(ParametersSheet, "AddButton", "Add...");
  RemoveButton = NewButton(ParametersSheet, "RemoveButton", "Remove...");
  EditButton = NewButton(ParametersSheet, "EditButton", "Edit...");
  AddASButton = NewButton(ParametersSheet, "AddASButton", "Add as Rule..");
  auto* parameters = new QVBoxLayout(ParametersSheet);
  parameters->addWidget(ParameterListView);
  auto* parameterButtons = new QHBoxLayout;
  for (QWidget* w : {AddButton, RemoveButton, EditButton, AddASButton}) parameterButtons->addWidget(w);
  parameters->addLayout(parameterButtons);

  OKButton = NewButton(this, "OKButton", "OK");
  CancelButton = NewButton(this, "CancelButton", "Cancel");
  LabelNotebook(*this, PageControl1, OKButton, CancelButton);
  SetButtons(OKButton, CancelButton);
  SetPicture(Image, LabelPicture("SheetSymbol.JPG"));
}

void TFrmSheetSymbolDialog::SetActiVeLanguage(std::string_view language) {
  // QLabel cannot be copied; these elements compile because each is constructed directly in the
  // array. They carry the two tab captions through ApplyCaptions, as in the port dialog.
  QLabel pages[2] = {QLabel(PageControl1->tabText(0)), QLabel(PageControl1->tabText(1))};
  QLabel columns[4];
  // The header texts take the same detour: each is copied into a label, offered for translation
  // and set again below, so untranslated columns keep their text.
  for (int i = 0; i < 4; ++i) columns[i].setText(ParameterListView->headerItem()->text(i));
  const TCaptionTarget targets[] = {
      {431, nullptr},     {432, &pages[0]},   {433, &pages[1]},   {434, Label9},      {435, Label10},
      {436, Label14},     {437, Label5},      {438, Label13},     {439, Label7},      {440, Label2},
      {441, Label12},     {442, GroupBox1},   {443, Label1},      {444, Label4},      {445, Label6},
      {446, &columns[0]}, {447, &columns[1]}, {448, &columns[2]}, {449, &columns[3]}, {450, AddButton},
      {451, RemoveButton}, {452, EditButton}, {453, AddASButton}};
  ApplyCaptions(language, targets);
  PageControl1->setTabText(0, pages[0].text());
  PageControl1->setTabText(1, pages[1].text());
  ParameterListView->setHeaderLabels({columns[0].text(), columns[1].text(), columns[2].text(), columns[3].text()});
}

void TFrmSheetSymbolDialog::InitInfo(TSheetSymbol& symbol, std::int32_t unitScale, std::string_view language) {
  SetActiVeLanguage(language);
  symbol_ = &symbol;
  SetUnitScale(unitScale);
  ShowLength(LocationX, symbol.GetLocation().X);
  ShowLength(LocationYEdit, symbol.GetLocation().Y);
  BorderColorPanel->SetStoredColor(symbol.GetBorderColor());
  SetCheck(DrawSolidCheckBox, symbol.GetDrawSolid());
  FillColorPanel->SetStoredColor(symbol.GetFillColor());
  ShowLength(XSizeEdit, symbol.GetWidth());
  ShowLength(YSizeEdit, symbol.GetHeight());
  SetListIndex(BorderWidthComboBox, symbol.GetLineWidth());
  DesignatorEdit->setText(Q(symbol.GetDesignatorText().GetText()));
  FilenameEdit->setText(Q(symbol.GetFileNameText().GetText()));
  SetCheck(ShowHiddenCheckBox, symbol.GetShowHidden());
}

// Location and size are treated with care, the remaining values are simply stored. The location is
// applied as a shift and the size only under a condition.
void TFrmSheetSymbolDialog::ModifyInfo() {
  TSheetSymbol& symbol = *symbol_;
  const TPoint at = symbol.GetLocation();
  const TPoint typed = ReadEditPoint(LocationX, LocationYEdit, at);
  // Moves by the difference between typed and present location: from (1000, 500) to (1500, 400)
  // gives MoveBy(500, -100). Equal points skip the call. The subtraction is done in 64 bits, since
  // 2000000000 minus -2000000000 does not fit 32 bits; the clamp then limits it to 2147483647.
  if (typed != at)
    symbol.MoveBy(platform::ClampToInt32(static_cast<std::int64_t>(typed.X) - at.X),
                  platform::ClampToInt32(static_cast<std::int64_t>(typed.Y) - at.Y));
  symbol.SetBorderColor(BorderColorPanel->Color());
  symbol.SetDrawSolid(CheckFlag(DrawSolidCheckBox));
  symbol.SetFillColor(FillColorPanel->Color());
  // A symbol with entries keeps its size: the entries sit on its edges.
  if (symbol.GetEntryCount() == 0) {
    // Width and height are read here or not at all: with one entry or more, whatever the two size
    // fields hold is ignored.
    symbol.SetWidth(ReadEditLength(XSizeEdit, symbol.GetWidth()));
    symbol.SetHeight(ReadEditLength(YSizeEdit, symbol.GetHeight()));
  }
  symbol.SetLineWidth(ListIndex(BorderWidthComboBox));
  ReadTextName(DesignatorEdit, symbol.GetDesignatorText());
  ReadTextName(FilenameEdit, symbol.GetFileNameText());
  symbol.SetShowHidden(CheckFlag(ShowHiddenCheckBox));
}

// ---- sheet entry -------------------------------------------------------------------------------------

TFrmSheetEntryDialog::TFrmSheetEntryDialog(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Sheet Entry");
  Image = NewLabel(this, "Image", "");
  Label7 = NewLabel(this, "Label7", "Fill Color");
  FillCOLORPanel = NewPanel(this, "FillCOLORPanel");
  // Stored colours keep red in the lowest byte: here red and green are FF and blue is 00, which
  // makes yellow. Read in the usual red, green, blue order the same number would be cyan.
  FillCOLORPanel->SetStoredColor(0x00FFFF);  // the form's yellow
  Label8 = NewLabel(this, "Label8", "Text Color");
  TextColorPanel = NewPanel(this, "TextColorPanel");
  Label1 = NewLabel(this, "Label1", "Border Color");
  BordColorPanel = NewPanel(this, "BordColorPanel");
  Label12 = NewLabel(this, "Label12", "Side");
  SideComboBox = NewList(this, "SideComboBox");
  // The row number is the stored side, passed on without conversion, so the order must stay as it
  // is.
  SideComboBox->addItems({"Left", "Right", "Top", "Bottom"});
  Label2 = NewLabel(this, "Label2", "Font");
  Button1 = NewButton(this, "Button1", "Change...");
  Button1->setAutoDefault(false);
  GroupBox1 = Named(new QGroupBox(this), "GroupBox1");
  Label3 = NewLabel(GroupBox1, "Label3", "Name");
  NameEdit = NewEdit(GroupBox1, "NameEdit");
  Label5 = NewLabel(GroupBox1, "Label5", "Position");
  PositionEdit = NewEdit(GroupBox1, "PositionEdit");
  Label6 = NewLabel(GroupBox1, "Label6", "I/O Type");
  IOTypeComboBox = NewList(GroupBox1, "IOTypeComboBox");
  FillIOTypeList(IOTypeComboBox);
  LabelGroupRows(GroupBox1, {{Label3, NameEdit}, {Label5, PositionEdit}, {Label6, IOTypeComboBox}});
  OK = NewButton(this, "OK", "OK");
  Cancel = NewButton(this, "Cancel", "Cancel");
  LayOutForm(*this, Image,
             {{Label7, FillCOLORPanel}, {Label8, TextColorPanel}, {Label1, BordColorPanel}, {Label12, SideComboBox},
              {Label2, Button1}, {nullptr, GroupBox1}},
             OK, Cancel);
  SetButtons(OK, Cancel);
  SetPicture(Image, LabelPicture("SHEETEntry.JPG"));
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TFrmSheetEntryDialog::SetActiVeLanguage(std::string_view language) {
  // The numbers do not follow the order of the controls on the form: 904 belongs to the side and
  // 905 to the border colour.
  const TCaptionTarget targets[] = {{901, nullptr}, {902, Label7},    {903, Label8}, {904, Label12},
                                    {905, Label1},  {906, GroupBox1}, {907, Label3}, {908, Label5},
                                    {909, Label6}};
  ApplyCaptions(language, targets);
}

void TFrmSheetEntryDialog::InitInfo(TSheetEntry& entry, std::int32_t unitScale, std::string_view language) {
  SetUnitScale(unitScale);
  // Font and size come from the entry's name text, since the entry is drawn with that text's font;
  // ModifyInfo writes them back to the same text.
  FontDialog1 = FontChoiceOf(entry.GetNameText().GetFont(), entry.GetNameText().GetSize());
  SetActiVeLanguage(language);
  entry_ = &entry;
  ShowLength(PositionEdit, entry.GetPosition());
  FillCOLORPanel->SetStoredColor(entry.GetFillColor());
  BordColorPanel->SetStoredColor(entry.GetBorderColor());
  TextColorPanel->SetStoredColor(entry.GetTextColor());
  SetListIndex(SideComboBox, entry.GetSide());
  NameEdit->setText(Q(entry.GetNameText().GetText()));
  SetListIndex(IOTypeComboBox, entry.GetIOType());
}

void TFrmSheetEntryDialog::Button1Click() { CurrentChooserDialogs().ChooseFont(this, FontDialog1); }

void TFrmSheetEntryDialog::ModifyInfo() {
  TSheetEntry& entry = *entry_;
  // This is a reference to the entry's own text, so the size, font and name set through it reach
  // the entry without a further call.
  TText& name = entry.GetNameText();
  // The chosen points go into the text size alone, 10 points as 1000000. The font copied below
  // keeps the size it had.
  name.SetSize(FontDialog1.Points * 100000);
  platform::CanvasFont font = name.GetFont();
  font.Name = FontDialog1.Font.Name;
  font.Style = FontDialog1.Font.Style;
  font.Pitch = FontDialog1.Font.Pitch;
  font.Charset = FontDialog1.Font.Charset;
  font.Color = FontDialog1.Font.Color;
  name.SetFont(font);
  entry.SetFillColor(FillCOLORPanel->Color());
  entry.SetBorderColor(BordColorPanel->Color());
  entry.SetSide(ListIndex(SideComboBox));
  entry.SetTextColor(TextColorPanel->Color());
  ReadTextName(NameEdit, name);
  entry.SetIOType(ListIndex(IOTypeComboBox));
  // The position is stored last, and the present value passed along is read after the side has
  // been set.
  entry.SetPosition(ReadEditLength(PositionEdit, entry.GetPosition()));
}

// ---- entry points ---------------------------------------------------------------------------------------

TModalResult EditNetLabel(TNetLabel& label, std::int32_t unitScale, std::uint8_t several, std::string_view language,
                          QWidget* owner) {
  // The lambda holds its arguments by reference, which is enough because they belong to the caller
  // and the dialog is finished when this function returns. The caller learns the outcome from the
  // returned modal result.
  return RunDialog<TFrmNetLabelDialog>(
      owner, [&](TFrmNetLabelDialog& d) { d.InitInfo(label, unitScale, several, language); });
}
TModalResult EditPowerPort(TPowerPort& port, std::int32_t unitScale, std::string_view language, QWidget* owner) {
  return RunDialog<TFrmPowerPortDialog>(owner,
                                        [&](TFrmPowerPortDialog& d) { d.InitInfo(port, unitScale, language); });
}
TModalResult EditPort(TPort& port, std::int32_t unitScale, std::string_view language, QWidget* owner) {
  return RunDialog<TPortForm>(owner, [&](TPortForm& d) { d.InitInfo(port, unitScale, language); });
}
TModalResult EditSheetSymbol(TSheetSymbol& symbol, std::int32_t unitScale, std::string_view language,
                             QWidget* owner) {
  // InitInfo is called from the lambda because it needs the finished controls, which the dialog's
  // constructor creates.
  return RunDialog<TFrmSheetSymbolDialog>(owner,
                                          [&](TFrmSheetSymbolDialog& d) { d.InitInfo(symbol, unitScale, language); });
}
TModalResult EditSheetEntry(TSheetEntry& entry, std::int32_t unitScale, std::string_view language, QWidget* owner) {
  return RunDialog<TFrmSheetEntryDialog>(owner,
                                         [&](TFrmSheetEntryDialog& d) { d.InitInfo(entry, unitScale, language); });
}

}  // namespace schematic
