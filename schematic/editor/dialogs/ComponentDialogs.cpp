/*
 * Three property dialogs work together here: one for a parameter text, one listing a part's pins,
 * and the component dialog that opens both. InitInfo stores a pointer to the caller's object and
 * fills the controls; ModifyInfo writes the controls back, so the object must outlive the dialog's
 * use. In the component dialog, parameters are edited as detached copies paired by index with the
 * list rows, and footprint rows carry the number of the model they came from. Stepping through
 * parts and editing pins act on the component itself without waiting for ModifyInfo.
 */
#include "schematic/editor/dialogs/ComponentDialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QVBoxLayout>

#include <algorithm>

#include "geometry/GeoBasic.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "schematic/editor/dialogs/PinDialog.h"
#include "schematic/editor/dialogs/SmallDialogs.h"

namespace schematic {

// The position of each text is the stored type value and must match the items of typeComboBox. A
// type of 4 or more gives an empty text.
QString ParameterTypeText(std::uint8_t type) {
  static const char* const kTexts[] = {"STRING", "BOOLEAN", "INTEGER", "FLOAT"};
  return type < 4 ? QString::fromLatin1(kTexts[type]) : QString();
}

// Only the pin list uses these texts. Values 0 to 7 index the table, so 7 gives "Power" and 8
// gives an empty text.
QString PinListTypeText(std::uint8_t type) {
  static const char* const kTexts[] = {"InPut", "Bidirectional", "OutPut", "OpenCollector",
                                       "Passive", "Hiz", "Emitter", "Power"};
  return type < 8 ? QString::fromLatin1(kTexts[type]) : QString();
}

namespace {

// Lays out rows of (label, control) pairs in a grid of a group box.
void ComponentGridRows(QWidget* owner, std::initializer_list<std::initializer_list<QWidget*>> rows) {
  // The grid becomes the owner's layout, so this can be called once for each box.
  auto* grid = new QGridLayout(owner);
  int r = 0;
  for (const auto& row : rows) {
    int c = 0;
    for (QWidget* w : row) {
      // The column is counted for a null as well, so a null leaves a gap and the controls after it
      // keep their columns.
      if (w != nullptr) grid->addWidget(w, r, c);
      ++c;
    }
    ++r;
  }
}

QTreeWidget* NewComponentListView(QWidget* parent, const char* name, const QStringList& columns) {
  auto* view = Named(new QTreeWidget(parent), name);
  view->setHeaderLabels(columns);
  view->setRootIsDecorated(false);
  // The edit, remove and move handlers work on one current row, which single selection guarantees.
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  return view;
}


}  // namespace

// ---- parameter dialog ---------------------------------------------------------------

TParameterFormDlg::TParameterFormDlg(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Parameter Properties");
  NameGroupBox = Named(new QGroupBox("Name", this), "NameGroupBox");
  NameEdit = NewEdit(NameGroupBox, "NameEdit");
  nameVisibleCheckBox = NewCheck(NameGroupBox, "nameVisibleCheckBox", "Visible");
  nameLockCheckBox = NewCheck(NameGroupBox, "nameLockCheckBox", "Lock");
  ComponentGridRows(NameGroupBox, {{NameEdit, nameVisibleCheckBox, nameLockCheckBox}});
  ValueGroupBox = Named(new QGroupBox("Value", this), "ValueGroupBox");
  ValueEdit = NewEdit(ValueGroupBox, "ValueEdit");
  valueVisibleCheckBox = NewCheck(ValueGroupBox, "valueVisibleCheckBox", "Visible");
  valueLockCheckBox = NewCheck(ValueGroupBox, "valueLockCheckBox", "Lock");
  ComponentGridRows(ValueGroupBox, {{ValueEdit, valueVisibleCheckBox, valueLockCheckBox}});
  ParameterPropertiesGroupBox = Named(new QGroupBox("Properties", this), "ParameterPropertiesGroupBox");
  QWidget* g = ParameterPropertiesGroupBox;
  LocationXLabel = NewLabel(g, "LocationXLabel", "LocationX");
  LocationXEdit = NewEdit(g, "LocationXEdit");
  LocationYLabel = NewLabel(g, "LocationYLabel", "LocationY");
  LocationYEdit = NewEdit(g, "LocationYEdit");
  ColorLabel = NewLabel(g, "ColorLabel", "Color");
  ColorPanel = NewPanel(g, "ColorPanel");
  // The parameter's colour has no chooser of its own.
  ColorPanel->setCursor(Qt::ArrowCursor);
  // Clicks pass through to the box behind, so the panel only displays the colour that
  // ShowParameter gives it and ModifyInfo reads back.
  ColorPanel->setAttribute(Qt::WA_TransparentForMouseEvents);
  FontLabel = NewLabel(g, "FontLabel", "Font");
  FontPanel = NewButton(g, "FontPanel", "Changle");
  TypeLabel = NewLabel(g, "TypeLabel", "Type");
  typeComboBox = NewList(g, "typeComboBox");
  // ModifyInfo stores the index of this list as the type, so the order has to stay the same as in
  // ParameterTypeText.
  typeComboBox->addItems({"STRING", "BOOLEAN", "INTEGER", "FLOAT"});
  OrientationLabel = NewLabel(g, "OrientationLabel", "Orientation");
  OrientationComboBox = NewList(g, "OrientationComboBox");
  // The index is not the stored orientation; SetOrientationToSpecialByte and
  // SetSpecialByteToOrientation translate between the two.
  OrientationComboBox->addItems({"0 Degrees", "90 Degrees", "180 Degrees", "270 Degrees"});
  AllowDataBaseCheckBox = NewCheck(g, "AllowDataBaseCheckBox", "Allow Synchoronization With DataBase");
  AllowLibararyCheckBox = NewCheck(g, "AllowLibararyCheckBox", "Allow Synchoronization With Libarary");
  ComponentGridRows(g, {{LocationXLabel, LocationXEdit, ColorLabel, ColorPanel},
               {LocationYLabel, LocationYEdit, FontLabel, FontPanel},
               {TypeLabel, typeComboBox, OrientationLabel, OrientationComboBox},
               {AllowDataBaseCheckBox},
               {AllowLibararyCheckBox}});
  OkButton = NewButton(this, "OkButton", "Ok");
  CancelButton = NewButton(this, "CancelButton", "Cancel");
  LayOutForm(*this, nullptr, {{nullptr, NameGroupBox}, {nullptr, ValueGroupBox}, {nullptr, ParameterPropertiesGroupBox}},
             OkButton, CancelButton);
  SetButtons(OkButton, CancelButton);
  // clicked is emitted for the user's clicks but not when code sets the box, which is why
  // ShowParameter calls both handlers itself.
  connect(nameLockCheckBox, &QCheckBox::clicked, this, [this] { nameLockCheckBoxClick(); });
  connect(valueLockCheckBox, &QCheckBox::clicked, this, [this] { valueLockCheckBoxClick(); });
  connect(FontPanel, &QPushButton::clicked, this, [this] { FontPanelClick(); });
}

TParameterFormDlg::~TParameterFormDlg() { parameter_ = nullptr; }

void TParameterFormDlg::SetActiVeLanguage(std::string_view language) {
  // The form's own caption is not loaded.
  const TCaptionTarget targets[] = {
      {722, NameGroupBox},          {723, ValueGroupBox},       {724, nameVisibleCheckBox},
      {724, valueVisibleCheckBox},  {725, nameLockCheckBox},    {725, valueLockCheckBox},
      {726, ParameterPropertiesGroupBox}, {727, LocationXLabel}, {1668, LocationYLabel},
      {728, FontLabel},             {729, FontPanel},           {730, OrientationLabel},
      {1666, ColorLabel},           {384, TypeLabel},           {1669, AllowDataBaseCheckBox},
      {1670, AllowLibararyCheckBox}};
  // The title is saved around ApplyCaptions and put back, so the window keeps its own title
  // whatever the captions do.
  const QString title = windowTitle();
  ApplyCaptions(language, targets);
  setWindowTitle(title);
}

void TParameterFormDlg::InitInfo(TParameterText& parameter, std::int32_t unitScale, std::string_view language) {
  SetActiVeLanguage(language);
  // Only the address is kept. The parameter must stay alive until ModifyInfo has written to it.
  parameter_ = &parameter;
  // Has to precede ShowParameter, whose ShowLength calls depend on the unit.
  SetUnitScale(unitScale);
  ShowParameter();
}

void TParameterFormDlg::ShowParameter() {
  const TParameterText& p = *parameter_;
  NameEdit->setText(Q(p.GetName()));
  ValueEdit->setText(Q(p.GetValue()));
  SetCheck(nameVisibleCheckBox, p.GetNameVisible());
  SetCheck(nameLockCheckBox, p.GetNameLocked());
  SetCheck(valueVisibleCheckBox, p.GetValueVisible());
  SetCheck(valueLockCheckBox, p.GetValueLocked());
  // Brings the enabled state of the two edits in line with the lock boxes just set; otherwise a
  // locked name could still be typed over.
  nameLockCheckBoxClick();
  valueLockCheckBoxClick();
  ShowLength(LocationXEdit, p.GetLocation().X);
  ShowLength(LocationYEdit, p.GetLocation().Y);
  ColorPanel->SetStoredColor(p.GetColor());
  SetListIndex(typeComboBox, p.GetParameterType());
  SetListIndex(OrientationComboBox, SetOrientationToSpecialByte(p.GetOrientation()));
  SetCheck(AllowDataBaseCheckBox, p.GetAllowDataBaseSync());
  SetCheck(AllowLibararyCheckBox, p.GetAllowLibrarySync());
  // The chooser works on this font, not on the parameter, so a font picked in the dialog takes
  // effect only through ModifyInfo.
  FontDialog.Font = p.GetFont();
  // The stored size is 100000 times the point size: 1200000 is shown as 12, and ModifyInfo
  // multiplies 12 back to 1200000.
  FontDialog.Points = p.GetSize() / 100000;
}

void TParameterFormDlg::nameLockCheckBoxClick() { NameEdit->setEnabled(!nameLockCheckBox->isChecked()); }
void TParameterFormDlg::valueLockCheckBoxClick() { ValueEdit->setEnabled(!valueLockCheckBox->isChecked()); }

void TParameterFormDlg::FontPanelClick() { CurrentChooserDialogs().ChooseFont(this, FontDialog); }

void TParameterFormDlg::ModifyInfo() {
  // Without a preceding InitInfo there is nothing to write to.
  if (parameter_ == nullptr) return;
  TParameterText& p = *parameter_;
  std::string text = p.GetName();
  // The setter runs only when ReadName accepts the field, so a refused field leaves the stored
  // name; the value below is treated alike.
  if (ReadName(NameEdit->text(), text)) p.SetName(text);
  text = p.GetValue();
  if (ReadName(ValueEdit->text(), text)) p.SetValue(text);
  p.SetNameVisible(CheckFlag(nameVisibleCheckBox));
  p.SetNameLocked(CheckFlag(nameLockCheckBox));
  p.SetValueVisible(CheckFlag(valueVisibleCheckBox));
  p.SetValueLocked(CheckFlag(valueLockCheckBox));
  // A copy of the old position, so both fields are read against it before SetLocation replaces it.
  const TPoint at = p.GetLocation();
  p.SetLocation({ReadLengthUnlessEmpty(LocationXEdit->text(), Unit(), at.X),
                 ReadLengthUnlessEmpty(LocationYEdit->text(), Unit(), at.Y)});
  p.SetParameterType(ListIndex(typeComboBox));
  p.SetOrientation(SetSpecialByteToOrientation(ListIndex(OrientationComboBox)));
  p.SetAllowDataBaseSync(CheckFlag(AllowDataBaseCheckBox));
  p.SetAllowLibrarySync(CheckFlag(AllowLibararyCheckBox));
  // Starts from the parameter's own font, so members that are not assigned below keep their
  // values.
  platform::CanvasFont font = p.GetFont();
  font.Color = ColorPanel->Color();
  p.SetFont(font);
  p.SetColor(ColorPanel->Color());
  p.SetSize(FontDialog.Points * 100000);
  font.Name = FontDialog.Font.Name;
  font.Style = FontDialog.Font.Style;
  font.Pitch = FontDialog.Font.Pitch;
  font.Charset = FontDialog.Font.Charset;
  // The final SetFont carries the chooser's colour and replaces the font set above with the
  // panel's colour.
  font.Color = FontDialog.Font.Color;
  p.SetFont(font);
}

TModalResult EditParameter(TParameterText& parameter, std::int32_t unitScale, std::string_view language,
                           QWidget* owner) {
  // The parameter is changed in place; the lambda only fills the dialog, and the modal result
  // tells the caller whether OK was chosen.
  return RunDialog<TParameterFormDlg>(owner,
                                      [&](TParameterFormDlg& d) { d.InitInfo(parameter, unitScale, language); });
}

// ---- pin list --------------------------------------------------------------------------

TFrmComponentPinSchEditor::TFrmComponentPinSchEditor(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Component Pin Sch Editor");
  ComponentPinSchListView =
      NewComponentListView(this, "ComponentPinSchListView", {"Designator", "Name", "ElecType", "Hidden", "NetName"});
  OkButton = NewButton(this, "OkButton", "Ok");
  CancelButton = NewButton(this, "CancelButton", "Cancel");
  LayOutForm(*this, nullptr, {{nullptr, ComponentPinSchListView}}, OkButton, CancelButton);
  // OK closes with result OK and writes nothing.
  SetButtons(OkButton, CancelButton);
  // The clicked column does not matter. The row's index is handed on because it is also the index
  // of the pin in the part.
  connect(ComponentPinSchListView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    ComponentPinSchListViewDblClick(ComponentPinSchListView->indexOfTopLevelItem(item));
  });
}

void TFrmComponentPinSchEditor::SetActiVeLanguage(std::string_view language) {
  // Header columns are not widgets, so four temporary labels carry their texts through
  // ApplyCaptions. They start with the present texts, so a column whose label is not changed keeps
  // its heading.
  QLabel columns[4];
  for (int i = 0; i < 4; ++i) columns[i].setText(ComponentPinSchListView->headerItem()->text(i));
  const TCaptionTarget targets[] = {
      {414, nullptr}, {404, &columns[0]}, {403, &columns[1]}, {406, &columns[2]}, {1907, &columns[3]}};
  ApplyCaptions(language, targets);
  // The fifth column has no caption id. Its text is picked by comparing the language name, and a
  // language other than the two tested gets the English one.
  QString netName = QStringLiteral("NetName");
  if (language == "SimpleChinese") netName = QString::fromUtf8("\xE7\xBD\x91\xE7\xBB\x9C\xE5\x90\x8D");
  if (language == "TraditionalChinese") netName = QString::fromUtf8("\xE7\xB6\xB2\xE7\xB5\xA1\xE5\x90\x8D");
  ComponentPinSchListView->setHeaderLabels(
      {columns[0].text(), columns[1].text(), columns[2].text(), columns[3].text(), netName});
}

void TFrmComponentPinSchEditor::InitInfo(TPart& part, std::int32_t unitScale, std::string_view language,
                                         std::string_view libraryRef) {
  language_ = language;
  // The list works on the caller's part, not on a copy. language_ and scale_ are kept because each
  // double click passes them on to EditPin.
  part_ = &part;
  scale_ = unitScale;
  libraryRef_ = libraryRef;
  SetActiVeLanguage(language);
  FillPinList();
}

void TFrmComponentPinSchEditor::FillPinList() {
  ComponentPinSchListView->clear();
  if (part_ == nullptr) return;
  ComponentPinSchListView->setStyleSheet(part_->GetPinCount() > 0 ? QStringLiteral("QTreeView { gridline-color: gray; }")
                                                                  : QString());
  // Rows follow the order of GetPins(), and the double click finds its pin with GetPin(row).
  // Sorting the view would break that pairing and open the wrong pin.
  for (const TPin* pin : part_->GetPins()) {
    auto* row = new QTreeWidgetItem(ComponentPinSchListView);
    row->setText(0, Q(pin->GetDesignatorText().GetText()));
    row->setText(1, Q(pin->GetNameText().GetText()));
    row->setText(2, PinListTypeText(pin->GetElectricalType()));
    row->setText(3, pin->GetHidden() == 1 ? QStringLiteral("True") : QStringLiteral("False"));
    // The net name is filled in for hidden pins only; for a visible pin the cell stays empty.
    row->setText(4, pin->GetHidden() == 1 ? Q(pin->GetConnectTo()) : QString());
  }
}

void TFrmComponentPinSchEditor::ComponentPinSchListViewDblClick(int row) {
  if (part_ == nullptr) return;
  // GetPin decides whether the row is valid; a null result ends the call.
  TPin* pin = part_->GetPin(row);
  if (pin == nullptr) return;
  // EditPin receives the part's own pin, so what it changes does not depend on how this list or
  // the component dialog is closed. The refill shows the new values.
  if (EditPin(*pin, scale_, language_, this) == mrOk) FillPinList();
}

// ---- component dialog ---------------------------------------------------------------------

TComponentPropertiesForm::TComponentPropertiesForm(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Component Properties");
  PropertiesGroupBox = Named(new QGroupBox("&Properties", this), "PropertiesGroupBox");
  QWidget* p = PropertiesGroupBox;
  DesignatorLabel = NewLabel(p, "DesignatorLabel", "Designator");
  DesignatorEdit = NewEdit(p, "DesignatorEdit");
  DesignatorVisbleCheckBox = NewCheck(p, "DesignatorVisbleCheckBox", "Visible");
  LockedCheckBox = NewCheck(p, "LockedCheckBox", "Locked");
  CommentLabel = NewLabel(p, "CommentLabel", "Comment");
  CommentComboBox = NewList(p, "CommentComboBox");
  CommentComboBox->setEditable(true);
  // Keeps a typed comment from being added to the drop-down when Enter is pressed; ModifyInfo
  // reads the edit text, not an item.
  CommentComboBox->setInsertPolicy(QComboBox::NoInsert);
  CommentComboBox->addItems({"CON AT 628", "=Part Number", "=Manufactuer", "=Manufactuer"});
  CommentVisbleCheckBox = NewCheck(p, "CommentVisbleCheckBox", "Visible");
  PartLabel = NewLabel(p, "PartLabel", "Part 1/1");
  BackBottomButton = NewButton(p, "BackBottomButton", "<<");
  BackButton = NewButton(p, "BackButton", "<");
  PrevButton = NewButton(p, "PrevButton", ">");
  PrevTopButton = NewButton(p, "PrevTopButton", ">>");
  ConnentLockedCheckBox = NewCheck(p, "ConnentLockedCheckBox", "Locked");
  LibraryRefLabel = NewLabel(p, "LibraryRefLabel", "Library Ref");
  LibraryRefEdit = NewEdit(p, "LibraryRefEdit");
  // Read-only but not disabled, so the text can still be selected and copied. ModifyInfo reads it
  // back like the other fields.
  LibraryRefEdit->setReadOnly(true);
  SpeedButton2 = NewButton(p, "SpeedButton2", "...");
  // Stays disabled, as it has no click handler.
  SpeedButton2->setEnabled(false);
  Label2 = NewLabel(p, "Label2", "Library ");
  LibraryEdit = NewEdit(p, "LibraryEdit");
  LibraryEdit->setReadOnly(true);
  DescriptionLabel = NewLabel(p, "DescriptionLabel", "Description");
  DescriptionEdit = NewEdit(p, "DescriptionEdit");
  UniqueIDLabel = NewLabel(p, "UniqueIDLabel", "Unique Id");
  UniqueIDEdit = NewEdit(p, "UniqueIDEdit");
  SpeedButton3 = NewButton(p, "SpeedButton3", "Reset");
  ComponentGridRows(p, {{DesignatorLabel, DesignatorEdit, DesignatorVisbleCheckBox, LockedCheckBox},
               {CommentLabel, CommentComboBox, CommentVisbleCheckBox},
               {PartLabel, BackBottomButton, BackButton, PrevButton, PrevTopButton, ConnentLockedCheckBox},
               {LibraryRefLabel, LibraryRefEdit, SpeedButton2},
               {Label2, LibraryEdit},
               {DescriptionLabel, DescriptionEdit},
               {UniqueIDLabel, UniqueIDEdit, SpeedButton3}});

  GraphicalGroupBox = Named(new QGroupBox("&Graphical", this), "GraphicalGroupBox");
  QWidget* g = GraphicalGroupBox;
  LocationXLabel = NewLabel(g, "LocationXLabel", "Location X");
  LocationXEdit = NewEdit(g, "LocationXEdit");
  LocationYLabel = NewLabel(g, "LocationYLabel", "Y");
  LocationYEdit = NewEdit(g, "LocationYEdit");
  OrientationLabel = NewLabel(g, "OrientationLabel", "Orientation");
  OrientationComboBox = NewList(g, "OrientationComboBox");
  OrientationComboBox->addItems({"0", "90", "180", "270"});
  Degree = NewLabel(g, "Degree", "Degree");
  MirroredCheckBox = NewCheck(g, "MirroredCheckBox", "Mirrored");
  ModeLabel = NewLabel(g, "ModeLabel", "Mode");
  ModeComboBox = NewList(g, "ModeComboBox");
  ShowAllPinsCheckBox = NewCheck(g, "ShowAllPinsCheckBox", "Show All Pins On Sheet (Even if Hidden)");
  LocalColorsCheckBox = NewCheck(g, "LocalColorsCheckBox", "Local Colors ");
  LockPinsCheckBox = NewCheck(g, "LockPinsCheckBox", "Lock Pins");
  FillsLabel = NewLabel(g, "FillsLabel", "Fills");
  // The fill, line and pin panels are given the address of the same lastChosen_, so they share
  // that one value.
  FillsPanel = Named(new TLastChoiceColorPanel(g, &lastChosen_), "FillsPanel");
  LinesLabel = NewLabel(g, "LinesLabel", "Lines");
  LinesPanel = Named(new TLastChoiceColorPanel(g, &lastChosen_), "LinesPanel");
  PinsLabel = NewLabel(g, "PinsLabel", "Pins");
  PinsPanel = Named(new TLastChoiceColorPanel(g, &lastChosen_), "PinsPanel");
  // The form's colours of the three panels.
  FillsPanel->SetColor(0xFFFFFF);
  LinesPanel->SetColor(0x000080);
  PinsPanel->SetColor(0x000000);
  ComponentGridRows(g, {{LocationXLabel, LocationXEdit, LocationYLabel, LocationYEdit},
               {OrientationLabel, OrientationComboBox, Degree, MirroredCheckBox},
               {ModeLabel, ModeComboBox},
               {ShowAllPinsCheckBox},
               {LocalColorsCheckBox, LockPinsCheckBox},
               {FillsLabel, FillsPanel, LinesLabel, LinesPanel},
               {PinsLabel, PinsPanel}});

  ModelsButton = NewButton(this, "ModelsButton", "Models ");
  ModelsListView = NewComponentListView(this, "ModelsListView", {"Name", "Type"});
  ModAddSpeedButton = NewButton(this, "ModAddSpeedButton", "Add...");
  EditButton1 = NewButton(this, "EditButton1", "Edit..");
  ModRemoveSpeedButton = NewButton(this, "ModRemoveSpeedButton", "Remove...");
  MoveUpButton = NewButton(this, "MoveUpButton", "Move Up");
  MoveDownButton = NewButton(this, "MoveDownButton", "Move Down");
  ParametersButton = NewButton(this, "ParametersButton", "Parameters ");
  ParametersListView = NewComponentListView(this, "ParametersListView", {"Visible", "Name", "Value", "Type"});
  AddParameterButton = NewButton(this, "AddParameterButton", "Add...");
  EditParameterButton = NewButton(this, "EditParameterButton", "Edit..");
  removeParameterButton = NewButton(this, "removeParameterButton", "Remove...");
  EditPinsSpeedButton = NewButton(this, "EditPinsSpeedButton", "Show Pins...");
  OkButton = NewButton(this, "OkButton", "OK");
  CancelButton = NewButton(this, "CancelButton", "Cancel");

  auto* outer = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(PropertiesGroupBox);
  top->addWidget(GraphicalGroupBox);
  outer->addLayout(top);
  auto* lists = new QHBoxLayout;
  auto* models = new QVBoxLayout;
  models->addWidget(ModelsButton);
  models->addWidget(ModelsListView);
  auto* modelButtons = new QHBoxLayout;
  for (QWidget* w : {ModAddSpeedButton, EditButton1, ModRemoveSpeedButton, MoveUpButton, MoveDownButton})
    modelButtons->addWidget(w);
  models->addLayout(modelButtons);
  auto* parameters = new QVBoxLayout;
  parameters->addWidget(ParametersButton);
  parameters->addWidget(ParametersListView);
  auto* parameterButtons = new QHBoxLayout;
  for (QWidget* w : {AddParameterButton, EditParameterButton, removeParameterButton}) parameterButtons->addWidget(w);
  parameters->addLayout(parameterButtons);
  lists->addLayout(models);
  lists->addLayout(parameters);
  outer->addLayout(lists);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(EditPinsSpeedButton);
  bottom->addStretch(1);
  bottom->addWidget(OkButton);
  bottom->addWidget(CancelButton);
  outer->addLayout(bottom);
  SetButtons(OkButton, CancelButton);

  // Connects a button to a member function without arguments. Taking QAbstractButton lets check
  // boxes and push buttons use the same helper. The lambda copies the member pointer, since it
  // outlives this call. Because it listens to clicked, states set in code have to be followed by a
  // direct call of the handler.
  const auto on = [this](QAbstractButton* button, void (TComponentPropertiesForm::*handler)()) {
    connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
  };
  on(LocalColorsCheckBox, &TComponentPropertiesForm::LocalColorsCheckBoxClick);
  on(BackBottomButton, &TComponentPropertiesForm::BackBottomButtonClick);
  on(BackButton, &TComponentPropertiesForm::BackButtonClick);
  on(PrevButton, &TComponentPropertiesForm::PrevButtonClick);
  on(PrevTopButton, &TComponentPropertiesForm::PrevTopButtonClick);
  on(ConnentLockedCheckBox, &TComponentPropertiesForm::ConnentLockedCheckBoxClick);
  on(ModAddSpeedButton, &TComponentPropertiesForm::ModAddSpeedButtonClick);
  on(EditButton1, &TComponentPropertiesForm::EditButton1Click);
  on(ModRemoveSpeedButton, &TComponentPropertiesForm::ModRemoveSpeedButtonClick);
  on(MoveUpButton, &TComponentPropertiesForm::MoveUpButtonClick);
  on(MoveDownButton, &TComponentPropertiesForm::MoveDownButtonClick);
  on(AddParameterButton, &TComponentPropertiesForm::AddParameterButtonClick);
  on(EditParameterButton, &TComponentPropertiesForm::EditParameterButtonClick);
  on(removeParameterButton, &TComponentPropertiesForm::removeParameterButtonClick);
  on(EditPinsSpeedButton, &TComponentPropertiesForm::EditPinsSpeedButtonClick);
  connect(ModelsListView, &QTreeWidget::itemDoubleClicked, this, [this] { ModelsListViewDblClick(); });
  connect(ParametersListView, &QTreeWidget::itemDoubleClicked, this, [this] { ParametersListViewDblClick(); });
  // Runs last because it hides controls that must exist by then.
  FormCreate();
}

// Runs while the list view still exists: Qt deletes child widgets in the base destructor, after
// this body, so clearing the list here is still valid.
TComponentPropertiesForm::~TComponentPropertiesForm() { FreeParameterCopies(); }

void TComponentPropertiesForm::FormCreate() {
  // The starting state matches an unchecked Local Colors box; LocalColorsCheckBoxClick takes over
  // from here.
  for (QWidget* w : std::initializer_list<QWidget*>{FillsLabel, LinesLabel, PinsLabel, FillsPanel, LinesPanel, PinsPanel})
    w->setVisible(false);
}

void TComponentPropertiesForm::LocalColorsCheckBoxClick() {
  const bool shown = LocalColorsCheckBox->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{FillsLabel, LinesLabel, PinsLabel, FillsPanel, LinesPanel, PinsPanel})
    w->setVisible(shown);
}

void TComponentPropertiesForm::SetActiVeLanguage(std::string_view language) {
  // Temporary labels stand in for the header columns of both lists, filled with the present
  // headings so that an unchanged one survives. They have no parent and go at the end of the
  // function.
  QLabel modelColumns[2];
  QLabel parameterColumns[4];
  for (int i = 0; i < 2; ++i) modelColumns[i].setText(ModelsListView->headerItem()->text(i));
  for (int i = 0; i < 4; ++i) parameterColumns[i].setText(ParametersListView->headerItem()->text(i));
  // Several ids appear more than once because two controls share a text, such as 398 for both Add
  // buttons and 403 for the name column of both lists.
  const TCaptionTarget targets[] = {
      {413, nullptr},
      {371, PropertiesGroupBox},
      {371, ParametersButton},
      {372, DesignatorLabel},
      {373, DesignatorVisbleCheckBox},
      {374, LockedCheckBox},
      {375, CommentLabel},
      {376, CommentVisbleCheckBox},
      {377, PartLabel},
      {378, ConnentLockedCheckBox},
      {379, LibraryRefLabel},
      {380, Label2},
      {381, DescriptionLabel},
      {382, UniqueIDLabel},
      {383, SpeedButton3},
      {385, GraphicalGroupBox},
      {386, LocationXLabel},
      {387, LocationYLabel},
      {388, OrientationLabel},
      {389, Degree},
      {390, MirroredCheckBox},
      {391, ModeLabel},
      {392, ShowAllPinsCheckBox},
      {393, LocalColorsCheckBox},
      {394, LockPinsCheckBox},
      {395, FillsLabel},
      {396, LinesLabel},
      {397, PinsLabel},
      {398, ModAddSpeedButton},
      {398, AddParameterButton},
      {399, ModRemoveSpeedButton},
      {399, removeParameterButton},
      {400, EditPinsSpeedButton},
      {416, EditButton1},
      {416, EditParameterButton},
      {417, MoveUpButton},
      {418, MoveDownButton},
      {403, &modelColumns[0]},
      {406, &modelColumns[1]},
      {446, &parameterColumns[0]},
      {403, &parameterColumns[1]},
      {448, &parameterColumns[2]},
      {384, &parameterColumns[3]}};
  ApplyCaptions(language, targets);
  ModelsListView->setHeaderLabels({modelColumns[0].text(), modelColumns[1].text()});
  ParametersListView->setHeaderLabels({parameterColumns[0].text(), parameterColumns[1].text(),
                                       parameterColumns[2].text(), parameterColumns[3].text()});
}

void TComponentPropertiesForm::InitInfo(TSchComponent& component, std::int32_t unitScale, std::uint8_t several,
                                        std::string_view language) {
  language_ = language;
  // Has to come before the fields are filled, since the captions also cover PartLabel, whose text
  // ShowPartLabel sets further down.
  SetActiVeLanguage(language);
  component_ = &component;
  SetUnitScale(unitScale);

  DesignatorEdit->setText(Q(component.GetDesignatorText().GetText()));
  SetCheck(DesignatorVisbleCheckBox, component.GetDesignatorText().GetVisible());
  // Sets the free text of the editable box. The comment need not be one of the listed items.
  CommentComboBox->setEditText(Q(component.GetCommentText().GetText()));
  SetCheck(CommentVisbleCheckBox, component.GetCommentText().GetVisible());
  LibraryRefEdit->setText(Q(component.GetLibraryRef()));
  ModelsButton->setText(Q(component.GetLibraryRef()));
  SetCheck(LockedCheckBox, component.GetLocked());
  // Rounds the angle to the nearest quarter turn: 0 gives 0, 44 gives 89 / 90 = 0, 90 gives 135 /
  // 90 = 1 and 270 gives 315 / 90 = 3.
  SetListIndex(OrientationComboBox, (component.GetOrientation() + 45) / 90);

  // The models: each row remembers the model it shows (its 1-based number), so
  // that a model that stays keeps what the list does not show.
  ModelsListView->clear();
  for (std::int32_t n = 1; n <= component.GetFootprintCount(); ++n) {
    const std::string name = component.GetFootprint(n);
    // The first empty name ends the list, even if the count is higher.
    if (name.empty()) break;
    auto* row = new QTreeWidgetItem(ModelsListView, {Q(name), QStringLiteral("FootPrint")});
    row->setData(0, Qt::UserRole, n);
  }

  // The first pin's colour stands for the whole part, because ModifyInfo gives the panel's colour
  // to each pin of the current part. A part without pins leaves the panel at the form's colour.
  if (const TPart* part = component.GetCurrentPart(); part != nullptr && part->GetPinCount() > 0)
    PinsPanel->SetColor(part->GetPin(0)->GetColor());

  LibraryEdit->setText(Q(component.GetLibrary()));
  DescriptionEdit->setText(Q(component.GetDescription()));
  UniqueIDEdit->setText(QString::number(component.GetCurrentPartNo()));
  ShowLength(LocationXEdit, component.GetLocation().X);
  ShowLength(LocationYEdit, component.GetLocation().Y);
  SetCheck(MirroredCheckBox, component.GetMirrored());
  SetCheck(ShowAllPinsCheckBox, component.GetShowAllPins());
  SetCheck(LocalColorsCheckBox, component.GetLocalColors());
  SetCheck(LockPinsCheckBox, component.GetLockPins());
  // Setting the box in code does not emit clicked, so the colour controls have to be shown or
  // hidden here.
  LocalColorsCheckBoxClick();
  ShowPartLabel();
  FillParameterList();

  // Only the value 1 turns this on. The disabled fields keep what was loaded above, and ModifyInfo
  // still reads them, so they write back the component's own values.
  if (several == 1) {
    for (QWidget* w : std::initializer_list<QWidget*>{DesignatorEdit, LibraryRefEdit, OrientationComboBox,
                                                      LocationXEdit, LocationYEdit, MirroredCheckBox})
      w->setEnabled(false);
    ConnentLockedCheckBox->setChecked(true);
    // Called directly because setChecked does not emit clicked. It disables the four part buttons,
    // and disabling the box next keeps the user from releasing them.
    ConnentLockedCheckBoxClick();
    ConnentLockedCheckBox->setEnabled(false);
  }
}

void TComponentPropertiesForm::ShowPartLabel() {
  // Part 2 of 4 is shown as "Part2/4". component_ is not tested here, so InitInfo must have run.
  PartLabel->setText(QStringLiteral("Part%1/%2").arg(component_->GetCurrentPartNo()).arg(component_->GetPartCount()));
}

void TComponentPropertiesForm::ShowPart(std::int32_t target) {
  // Part numbers run from 1 to the count. The step buttons pass their target unchecked and rely on
  // this test at both ends.
  if (component_ == nullptr || target < 1 || target > component_->GetPartCount()) return;
  // The component switches parts at once, not at OK. Pin and shape colours in ModifyInfo therefore
  // go to the part that is current at that time.
  component_->SetCurrentPart(target);
  ShowPartLabel();
  // The action is optional. Triggering it tells the caller that the component now shows another
  // part.
  if (Refresh1 != nullptr) Refresh1->trigger();
}

void TComponentPropertiesForm::BackBottomButtonClick() {
  if (component_ != nullptr && component_->GetPartCount() > 0) ShowPart(1);
}
void TComponentPropertiesForm::BackButtonClick() {
  // From part 1 this asks for 0, which ShowPart ignores.
  if (component_ != nullptr) ShowPart(component_->GetCurrentPartNo() - 1);
}
void TComponentPropertiesForm::PrevButtonClick() {
  // Despite its name this steps forward. On the last of 4 parts it asks for 5, which ShowPart
  // ignores.
  if (component_ != nullptr) ShowPart(component_->GetCurrentPartNo() + 1);
}
void TComponentPropertiesForm::PrevTopButtonClick() {
  if (component_ != nullptr && component_->GetPartCount() > 0) ShowPart(component_->GetPartCount());
}

void TComponentPropertiesForm::ConnentLockedCheckBoxClick() {
  // A checked lock means the part may not be changed, hence the inversion.
  const bool enabled = !ConnentLockedCheckBox->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{BackBottomButton, BackButton, PrevButton, PrevTopButton})
    w->setEnabled(enabled);
}

// ---- models ---------------------------------------------------------------------------------

bool TComponentPropertiesForm::ModelNameTaken(const QString& name, const QTreeWidgetItem* except) const {
  for (int i = 0; i < ModelsListView->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = ModelsListView->topLevelItem(i);
    // Case is ignored, so "SOIC8" and "soic8" clash. When editing, the row itself is passed as
    // except; otherwise keeping its name or changing only its case would count as a duplicate.
    if (row != except && row->text(0).compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

void TComponentPropertiesForm::ModAddSpeedButtonClick() {
  // With 10 rows one more can still be added; with 11 the form no longer opens.
  if (ModelsListView->topLevelItemCount() > 10) return;
  TFrmAddNewSchModel form(this);
  form.SetActiVeLanguage(language_);
  form.ModeTypeComboBox->setCurrentIndex(0);
  if (form.ShowModal() != mrOk) return;
  const QString name = form.FootPrintNameEdit->text();
  // An empty or duplicate name is dropped silently and the list stays unchanged.
  if (name.isEmpty() || ModelNameTaken(name, nullptr)) return;
  auto* row = new QTreeWidgetItem(ModelsListView, {name});
  if (form.ModeTypeComboBox->currentIndex() >= 0) row->setText(1, form.ModeTypeComboBox->currentText());
  // 0 marks a row with no stored model behind it, since model numbers start at 1. StoreFootprints
  // then gives it an empty second text.
  row->setData(0, Qt::UserRole, 0);
}

void TComponentPropertiesForm::EditButton1Click() {
  QTreeWidgetItem* row = ModelsListView->currentItem();
  // The current item can exist without being selected, so both are tested.
  if (row == nullptr || !row->isSelected()) return;
  TFrmAddNewSchModel form(this);
  form.SetActiVeLanguage(language_);
  form.ModeTypeComboBox->setCurrentIndex(0);
  form.FootPrintNameEdit->setText(row->text(0));
  if (form.ShowModal() != mrOk) return;
  const QString name = form.FootPrintNameEdit->text();
  // Passing row leaves it out of the duplicate search. Only the name is taken from the form; the
  // Type column keeps its text.
  if (name.isEmpty() || ModelNameTaken(name, row)) return;
  // A renamed row names another model: what it kept of the old one goes.
  if (name.compare(row->text(0), Qt::CaseInsensitive) != 0) row->setData(0, Qt::UserRole, 0);
  row->setText(0, name);
}

void TComponentPropertiesForm::ModRemoveSpeedButtonClick() {
  QTreeWidgetItem* row = ModelsListView->currentItem();
  if (row == nullptr || !row->isSelected()) return;
  // The question consists of the model's name alone.
  if (platform::ShowMessageBox(S(row->text(0)), "", platform::MsgIcon::Warning, platform::MsgButtons::YesNo) !=
      platform::MsgResult::Yes)
    return;
  // Deleting the item also takes it out of the tree. The component keeps its footprint until
  // StoreFootprints rebuilds the list.
  delete row;
}

void TComponentPropertiesForm::MoveModel(int step) {
  QTreeWidgetItem* row = ModelsListView->currentItem();
  if (row == nullptr || !row->isSelected()) return;
  const int index = ModelsListView->indexOfTopLevelItem(row);
  QTreeWidgetItem* other = ModelsListView->topLevelItem(index + step);
  // topLevelItem returns null for an index outside the list, so moving the first row up or the
  // last row down does nothing.
  if (other == nullptr) return;
  // The names swap, the Type texts stay; what a row remembers of its model
  // travels with the name.
  const QString name = row->text(0);
  // Saved before the row is overwritten, as the swap needs the old name and number for the other
  // row.
  const QVariant model = row->data(0, Qt::UserRole);
  row->setText(0, other->text(0));
  row->setData(0, Qt::UserRole, other->data(0, Qt::UserRole));
  other->setText(0, name);
  other->setData(0, Qt::UserRole, model);
  // The selection follows the moved name, so repeated clicks carry the same model further.
  ModelsListView->setCurrentItem(other);
  other->setSelected(true);
  ModelsListView->setFocus();
}

void TComponentPropertiesForm::MoveUpButtonClick() { MoveModel(-1); }
void TComponentPropertiesForm::MoveDownButtonClick() { MoveModel(1); }

void TComponentPropertiesForm::StoreFootprints() {
  TSchComponent& c = *component_;
  // What the list does not show: each listed model's second text and which
  // model is the current one.
  std::vector<std::string> seconds;
  // Has to be collected before ClearFootprints. Model n ends up at seconds[n - 1].
  for (std::int32_t n = 1; n <= c.GetFootprintCount(); ++n) seconds.push_back(c.GetFootprintSecond(n));
  // Remembered by name, because the numbers change when rows were moved, added or removed. 0 means
  // no current footprint.
  const std::string current = c.GetCurrentFootprint() != 0 ? c.GetCurrentFootprintName() : std::string();
  c.ClearFootprints();
  for (int i = 0; i < ModelsListView->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = ModelsListView->topLevelItem(i);
    const int model = row->data(0, Qt::UserRole).toInt();
    // With models A and B stored, the row for B remembers 2 and gets seconds[1] back wherever it
    // now stands. A new or renamed row remembers 0, fails the range test and gets an empty text.
    const std::string second =
        model >= 1 && model <= static_cast<int>(seconds.size()) ? seconds[static_cast<std::size_t>(model - 1)] : "";
    c.AddFootprint(S(row->text(0)), second);
  }
  if (current.empty()) return;
  // Looks for the former current model under its new number. If its row was removed or renamed, no
  // name matches and SetCurrentFootprint is not called.
  for (std::int32_t n = 1; n <= c.GetFootprintCount(); ++n)
    if (platform::SameText(c.GetFootprint(n), current)) {
      c.SetCurrentFootprint(static_cast<std::uint8_t>(n));
      break;
    }
}

// ---- parameters -------------------------------------------------------------------------------

void TComponentPropertiesForm::AddParameterRow(const TParameterText& parameter) {
  // The row goes to the end of the list, so the caller has to append the matching copy to
  // parameterCopies_ to keep row i and copy i together.
  auto* row = new QTreeWidgetItem(ParametersListView);
  row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
  // The box stands for the visibility of the value, not of the name. The user can toggle it in the
  // list, and StoreParameters reads it from there.
  row->setCheckState(0, parameter.GetValueVisible() == 1 ? Qt::Checked : Qt::Unchecked);
  row->setText(1, Q(parameter.GetName()));
  row->setText(2, Q(parameter.GetValue()));
  row->setText(3, ParameterTypeText(parameter.GetParameterType()));
}

void TComponentPropertiesForm::FillParameterList() {
  // Starts from nothing, so a repeated InitInfo does not list parameters twice.
  FreeParameterCopies();
  for (std::int32_t i = 0; i < component_->GetParameterCount(); ++i) {
    auto copy = std::make_unique<TParameterText>();
    // The edits go to this copy. The component's own parameter is left alone until
    // StoreParameters, which is what makes Cancel possible.
    copy->Assign(component_->GetParameter(i));
    AddParameterRow(*copy);
    // Moved into the vector only after the row has been made from it, since copy is null
    // afterwards.
    parameterCopies_.push_back(std::move(copy));
  }
}

void TComponentPropertiesForm::FreeParameterCopies() {
  while (!parameterCopies_.empty()) parameterCopies_.pop_back();
  // Rows and copies are emptied together, because handlers use a row's index to reach its copy.
  // Calling this again on empty lists does no harm.
  ParametersListView->clear();
}

void TComponentPropertiesForm::AddParameterButtonClick() {
  auto parameter = std::make_unique<TParameterText>();
  // A new parameter starts at the component's position, which is what the dialog then shows as its
  // location.
  parameter->SetLocation(component_->GetLocation());
  // Leaving without OK destroys the new parameter with its unique_ptr; neither list has been
  // touched yet.
  if (EditParameter(*parameter, Unit().Scale, language_, nullptr) != mrOk) return;
  AddParameterRow(*parameter);
  parameterCopies_.push_back(std::move(parameter));
}

void TComponentPropertiesForm::EditParameterButtonClick() {
  QTreeWidgetItem* row = ParametersListView->currentItem();
  if (row == nullptr || !row->isSelected()) return;
  const int index = ParametersListView->indexOfTopLevelItem(row);
  // Guards the access below in case a row has no copy at its index.
  if (index < 0 || index >= static_cast<int>(parameterCopies_.size())) return;
  TParameterText& copy = *parameterCopies_[static_cast<std::size_t>(index)];
  // The dialog is used directly instead of through EditParameter because its fields are read after
  // it closes to refresh the row.
  TParameterFormDlg dialog(nullptr);
  dialog.InitInfo(copy, Unit().Scale, language_);
  // On Cancel the row stays as it is.
  if (dialog.ShowModal() != mrOk) return;
  row->setCheckState(0, copy.GetValueVisible() == 1 ? Qt::Checked : Qt::Unchecked);
  row->setText(1, dialog.NameEdit->text());
  row->setText(2, dialog.ValueEdit->text());
  row->setText(3, dialog.typeComboBox->currentText());
}

void TComponentPropertiesForm::removeParameterButtonClick() {
  QTreeWidgetItem* row = ParametersListView->currentItem();
  if (row == nullptr) return;
  const int index = ParametersListView->indexOfTopLevelItem(row);
  if (index < 0 || index >= static_cast<int>(parameterCopies_.size())) return;
  // The copy and the row go together; removing only one would pair the later rows with the wrong
  // copies. The index is taken beforehand, while the row is still in the list.
  parameterCopies_.erase(parameterCopies_.begin() + index);
  delete row;
}

void TComponentPropertiesForm::StoreParameters() {
  // The component's list is rebuilt from the rows. Clearing it first is possible because the
  // copies do not belong to it. Since the rows are emptied at the end, a second call without a new
  // InitInfo would leave the component with no parameters.
  component_->ClearParameters();
  for (int i = 0; i < ParametersListView->topLevelItemCount(); ++i) {
    // Relies on one copy for each row, in the same order; the index is not checked here.
    TParameterText& copy = *parameterCopies_[static_cast<std::size_t>(i)];
    // The check box in the list has the last word on visibility, over the flag held in the copy.
    copy.SetValueVisible(ParametersListView->topLevelItem(i)->checkState(0) == Qt::Checked ? 1 : 0);
    component_->AddParameterCopy(&copy);
  }
  // The copies are destroyed here, so AddParameterCopy must not hold on to the pointers it was
  // given.
  FreeParameterCopies();
}

void TComponentPropertiesForm::EditPinsSpeedButtonClick() {
  // The list gets the part shown at the moment, so stepping to another part first changes which
  // pins can be edited.
  TPart* part = component_ != nullptr ? component_->GetCurrentPart() : nullptr;
  if (part == nullptr) return;
  TFrmComponentPinSchEditor list(this);
  list.InitInfo(*part, Unit().Scale, language_, component_->GetLibraryRef());
  list.ShowModal();
}

// ---- OK and Cancel -------------------------------------------------------------------------------

void TComponentPropertiesForm::CancelButtonClick() { FreeParameterCopies(); }

void TComponentPropertiesForm::done(int result) {
  // Overriding done catches Escape and the window's close button too, since QDialog sends both
  // through reject() to done(). On acceptance the copies are left to StoreParameters.
  if (result != QDialog::Accepted) CancelButtonClick();
  TSchPropertyDialog::done(result);
}

void TComponentPropertiesForm::ModifyInfo() {
  TSchComponent& c = *component_;
  std::string text;
  // When ReadName refuses the text, the comment is set to empty, so the user can clear it; the
  // designator below works the same way. The library reference, library and description instead
  // keep their old values.
  if (ReadName(CommentComboBox->currentText(), text)) {
    c.GetCommentText().SetText(text);
  } else {
    c.GetCommentText().SetText("");
  }
  if (ReadName(DesignatorEdit->text(), text)) {
    c.GetDesignatorText().SetText(text);
  } else {
    c.GetDesignatorText().SetText("");
  }
  if (ReadName(LibraryRefEdit->text(), text)) c.SetLibraryRef(text);
  c.GetCommentText().SetVisible(CheckFlag(CommentVisbleCheckBox));
  c.GetDesignatorText().SetVisible(CheckFlag(DesignatorVisbleCheckBox));
  if (ReadName(LibraryEdit->text(), text)) c.SetLibrary(text);
  if (ReadName(DescriptionEdit->text(), text)) c.SetDescription(text);
  // Set before the turn and the flip, because both use the component's location as their centre
  // and should act around the new one.
  c.SetLocation(ReadEditPoint(LocationXEdit, LocationYEdit, c.GetLocation()));
  c.SetShowAllPins(CheckFlag(ShowAllPinsCheckBox));
  c.SetLocalColors(CheckFlag(LocalColorsCheckBox));
  c.SetLocked(CheckFlag(LockedCheckBox));

  // The difference between the chosen and the present angle, brought to 0 or above. From 270 to
  // index 0 it is -270, which becomes 90, one step; from 0 to index 3 it is 270, three steps.
  std::int32_t turn = 90 * ListIndex(OrientationComboBox) - c.GetOrientation();
  if (turn < 0) turn += 360;
  // Turned in single quarter steps. A remainder below 90 adds no step, as turn / 90 drops it.
  for (std::int32_t step = 0; step < turn / 90; ++step) c.Rotate(c.GetLocation(), 90, 1);

  // Flip is relative, so it may run only when the flag differs; otherwise each OK would mirror the
  // component again.
  if (CheckFlag(MirroredCheckBox) != c.GetMirrored()) {
    c.SetMirrored(CheckFlag(MirroredCheckBox));
    c.Flip(c.GetLocation(), 1, 0);
  }
  c.SetLockPins(CheckFlag(LockPinsCheckBox));

  TPart* part = c.GetCurrentPart();
  if (part != nullptr)
    for (TPin* pin : part->GetPins()) pin->SetColor(PinsPanel->Color());

  // Reads the model rows and rebuilds the footprints, so the rows must still be those filled by
  // InitInfo and the model buttons.
  StoreFootprints();

  // Only the current part is recoloured. Unchecking the box does not bring earlier colours back;
  // it only skips this step.
  if (part != nullptr && LocalColorsCheckBox->isChecked()) {
    const platform::TColor fill = FillsPanel->Color();
    const platform::TColor lines = LinesPanel->Color();
    for (std::int32_t i = 0; i < part->GetLineCount(); ++i) part->GetLine(i)->SetColor(lines);
    // Takes the base type, so one helper serves rectangles, round rectangles, polygons and
    // ellipses. Their outline uses the same colour as the plain lines.
    const auto closed = [&](TCloseShape* shape) {
      shape->SetFillColor(fill);
      shape->SetBorderColor(lines);
    };
    for (std::int32_t i = 0; i < part->GetRectangleCount(); ++i) closed(part->GetRectangle(i));
    for (std::int32_t i = 0; i < part->GetRoundRectangleCount(); ++i) closed(part->GetRoundRectangle(i));
    for (std::int32_t i = 0; i < part->GetPolygonCount(); ++i) closed(part->GetPolygon(i));
    for (std::int32_t i = 0; i < part->GetEllipticalCount(); ++i) closed(part->GetElliptical(i));
  }

  // Empties the parameter list and its copies, so nothing after it may rely on them.
  StoreParameters();
}

TModalResult EditComponent(TSchComponent& component, std::int32_t unitScale, std::uint8_t several,
                           std::string_view language, QAction* refresh, QWidget* owner) {
  return RunDialog<TComponentPropertiesForm>(owner, [&](TComponentPropertiesForm& d) {
    d.InitInfo(component, unitScale, several, language);
    // Set after InitInfo, which does not use it; the action is needed once the user steps through
    // the parts.
    d.Refresh1 = refresh;
  });
}

}  // namespace schematic
