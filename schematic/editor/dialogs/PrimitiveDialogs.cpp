/*
 * Builds the property dialogs of the basic drawing objects: text, arcs, ellipse, pie, line,
 * rectangles and polygon. They share one course: an Edit function runs the dialog and calls
 * InitInfo, which sets the captions, keeps a pointer to the object and fills the widgets, and
 * ModifyInfo writes the widgets back into the same object. Constructors make the widgets first and
 * then pass them to FinishForm, which adds picture, buttons and layout. Dialogs with lengths set
 * the unit scale before showing any, since the same unit serves for showing and reading. List
 * positions are stored as values, so the order of list entries is part of the data.
 */
#include "schematic/editor/dialogs/PrimitiveDialogs.h"

#include "geometry/GeoBasic.h"

namespace schematic {

namespace {

// Ends with its separator, because BasicPicture simply appends the file name.
constexpr const char* kBasicPictures = "Images\\Toldan\\BasicLineSys\\";
// Text sizes are stored in world units, fonts are chosen in points: 12 points are stored as
// 1200000.
constexpr std::int32_t kWorldPerTextPoint = 100000;

std::string BasicPicture(const char* file) { return std::string(kBasicPictures) + file; }

}  // namespace

// ---- what the dialogs share ---------------------------------------------------------

void TLineWidthRow::MakeLineWidthRow(QWidget* form) {
  // Has to run before FinishForm, whose row list reads the two members set here.
  LineWidthLabel = NewLabel(form, "LineWidthLabel", "Line Width");
  LineWidthComboBox = NewList(form, "LineWidthComboBox");
  FillWidthList(LineWidthComboBox);
}

// Makes the widgets but neither places nor limits them: the calling constructor lists them in
// FinishForm and passes them to LimitLengthBox.
void TLocationRows::MakeLocationRows(QWidget* form) {
  LocationXLabel = NewLabel(form, "LocationXLabel", "Location X:");
  LocationXEdit = NewEdit(form, "LocationXEdit");
  LocationYLabel = NewLabel(form, "LocationYLabel", "Y:");
  LocationYEdit = NewEdit(form, "LocationYEdit");
}

// The picture label starts empty; FinishForm loads the picture once the derived constructor has
// made its fields.
TPrimitiveDialog::TPrimitiveDialog(QWidget* parent, const char* title) : TSchPropertyDialog(parent) {
  setWindowTitle(title);
  Image = NewLabel(this, "Image", "");
}

// The closing step of a derived constructor, called when every widget named in rows exists, as the
// rows hold plain pointers that are read here. A row without a label is used for widgets that
// carry their own caption, such as check boxes. The object name of the OK button and the caption
// of the cancel button vary from form to form, so they are passed in.
void TPrimitiveDialog::FinishForm(std::initializer_list<TFormRow> rows, const char* picture, const char* okName,
                                  const char* cancelCaption) {
  OKButton = NewButton(this, okName, "Ok");
  CanelButton = NewButton(this, "CanelButton", cancelCaption);
  LayOutForm(*this, Image, rows, OKButton, CanelButton);
  SetButtons(OKButton, CanelButton);
  SetPicture(Image, BasicPicture(picture));
}

// ---- text ------------------------------------------------------------------------

const QStringList& TUnitTextStringDialog::PresetTexts() {
  // Built on the first call and shared afterwards by every dialog that asks for it. InitInfo
  // compares a text with these entries letter by letter, so a change in spelling or case makes it
  // no longer match.
  static const QStringList presets = {
      "Current Time", "Current Date", "Time",      "Date",           "DocumentFullPathAndName", "DocumentName",
      "Modifieddate", "ApprovedBy",   "CheckedBy", "Author",         "CompanyName",             "DrawBy",
      "Engineer",     "Organization", "Address 1", "Address 2",      "Address 3",               "Address 4",
      "Title",        "DocumentNumber", "Revision", "SheetNumber",   "SheetTotal",              "Ruel",
      "ImagePath"};
  return presets;
}

// The fields are made first, then laid out by FinishForm and only then limited. FormCreate at the
// end clears the in-place editor, so an editor has to be set after construction.
TUnitTextStringDialog::TUnitTextStringDialog(QWidget* parent) : TPrimitiveDialog(parent, "Text String") {
  MirrorCheckBox = NewCheck(this, "MirrorCheckBox", "Mirror");
  ColorLabel = NewLabel(this, "ColorLabel", "Color");
  ColorPanel = NewPanel(this, "ColorPanel");
  OrientationLabel = NewLabel(this, "OrientationLabel", "Orientation");
  OrientationComboBox = NewList(this, "OrientationComboBox");
  FillOrientationList(OrientationComboBox);
  HorizontalJustificationLabel = NewLabel(this, "HorizontalJustificationLabel", "Horizontal Justification");
  HorizontalJustificationComboBox = NewList(this, "HorizontalJustificationComboBox");
  HorizontalJustificationComboBox->addItems({"Left", "Center", "Right"});
  // Both justification lists are shown but cannot be changed by the user. ModifyInfo still stores
  // their index, which is the one InitInfo selected.
  HorizontalJustificationComboBox->setEnabled(false);
  VerticalJustificationLabel = NewLabel(this, "VerticalJustificationLabel", "Vertical Justification");
  VerticalJustificationComboBox = NewList(this, "VerticalJustificationComboBox");
  VerticalJustificationComboBox->addItems({"Bottom", "Center", "Top"});
  VerticalJustificationComboBox->setEnabled(false);
  MakeLocationRows(this);
  PropertiesLabel = NewLabel(this, "PropertiesLabel", "Ptoperties:");
  TextLabel = NewLabel(this, "TextLabel", "Text");
  TextComboBox = NewList(this, "TextComboBox");
  // Editable, so the user can type free text as well as pick a preset; ModifyInfo therefore reads
  // the current text and not the index.
  TextComboBox->setEditable(true);
  // Without this, pressing Enter in the box would add the typed text to the list of presets.
  TextComboBox->setInsertPolicy(QComboBox::NoInsert);
  TextComboBox->addItems(PresetTexts());
  FontLabel = NewLabel(this, "FontLabel", "Font");
  FontButton = NewButton(this, "FontButton", "Change...");
  FinishForm({{nullptr, MirrorCheckBox},
              {ColorLabel, ColorPanel},
              {OrientationLabel, OrientationComboBox},
              {HorizontalJustificationLabel, HorizontalJustificationComboBox},
              {VerticalJustificationLabel, VerticalJustificationComboBox},
              {LocationXLabel, LocationXEdit},
              {LocationYLabel, LocationYEdit},
              {nullptr, PropertiesLabel},
              {TextLabel, TextComboBox},
              {FontLabel, FontButton}},
             "TEXT.JPG", "OKButton", "canel");
  // The last argument is true for coordinates and false for radii throughout these dialogs.
  LimitLengthBox(LocationXEdit, LocationXLabel, true);
  LimitLengthBox(LocationYEdit, LocationYLabel, true);
  connect(FontButton, &QPushButton::clicked, this, [this] { FontButtonClick(); });
  FormCreate();
}

// Null means that no editor on the sheet has to follow the change; OKButtonClick tests for it.
void TUnitTextStringDialog::FormCreate() { InPlaceEditor = nullptr; }

// Pairs caption numbers with widgets. The numbers belong to the captions, so they stay with their
// widget when the rows of the form are reordered.
void TUnitTextStringDialog::SetActiVeLanguage(std::string_view language) {
  const TCaptionTarget targets[] = {
      {471, nullptr},           {472, MirrorCheckBox},   {473, ColorLabel},
      {474, OrientationLabel},  {475, HorizontalJustificationLabel},
      {476, VerticalJustificationLabel},                 {477, LocationXLabel},
      {478, LocationYLabel},    {479, PropertiesLabel},  {480, TextLabel},
      {481, FontLabel},         {482, FontButton}};
  ApplyCaptions(language, targets);
}

// Keeps the address of the text, so the object must live until the dialog is done. Nothing is
// written to it here; changes wait for ModifyInfo.
void TUnitTextStringDialog::InitInfo(TText& text, std::int32_t unitScale, std::string_view language) {
  SetActiVeLanguage(language);
  text_ = &text;
  SetUnitScale(unitScale);
  // Starts from a fresh choice, so nothing from an earlier use of the dialog is carried into this
  // text's font.
  FontDialog = TFontChoice{};
  // The reverse of the product in ModifyInfo: a stored size of 1200000 gives 12 points.
  FontDialog.Points = text.GetSize() / kWorldPerTextPoint;
  FontDialog.Font = text.GetFont();
  ColorPanel->SetStoredColor(text.GetColor());
  SetCheck(MirrorCheckBox, text.GetMirror());
  SetListIndex(HorizontalJustificationComboBox, text.GetHorizontalJustification());
  SetListIndex(VerticalJustificationComboBox, text.GetVerticalJustification());
  const QString string = Q(text.GetText());
  int found = -1;
  // Looks for the first entry equal to the text, so a preset is selected in its place instead of
  // being listed twice.
  for (int i = 0; i < TextComboBox->count(); ++i) {
    if (TextComboBox->itemText(i) == string) {
      found = i;
      break;
    }
  }
  // Free text is put on top and selected. The presets move down by one, which does no harm because
  // the list is read by its text.
  if (found < 0) {
    TextComboBox->insertItem(0, string);
    found = 0;
  }
  TextComboBox->setCurrentIndex(found);
  // Sets the edit line explicitly after the selection, so the box shows the object's own string.
  TextComboBox->setEditText(string);
  // The list position stands for the orientation through this conversion; ModifyInfo uses the
  // opposite one.
  SetListIndex(OrientationComboBox, SetOrientationToSpecialByte(text.GetOrientation()));
  ShowLength(LocationXEdit, text.GetLocation().X);
  ShowLength(LocationYEdit, text.GetLocation().Y);
}

// Writes all fields back to the object given to InitInfo, which must have run before. Where a box
// may hold unusable input, the object's present value is handed along as the fallback.
void TUnitTextStringDialog::ModifyInfo() {
  TText& text = *text_;
  text.SetColor(ColorPanel->Color());
  text.SetSize(FontDialog.Points * kWorldPerTextPoint);
  // Starts from the text's own font and replaces five fields, so whatever else the font holds is
  // kept. The size goes separately through SetSize.
  platform::CanvasFont font = text.GetFont();
  font.Name = FontDialog.Font.Name;
  font.Style = FontDialog.Font.Style;
  font.Pitch = FontDialog.Font.Pitch;
  font.Charset = FontDialog.Font.Charset;
  font.Color = FontDialog.Font.Color;
  text.SetFont(font);
  text.SetMirror(CheckFlag(MirrorCheckBox));
  // ReadName is given the present string to work on, and the text is set only when it reports
  // success, so rejected input leaves the old string.
  std::string string = text.GetText();
  if (ReadName(TextComboBox->currentText(), string)) text.SetText(string);
  text.SetHorizontalJustification(ListIndex(HorizontalJustificationComboBox));
  text.SetVerticalJustification(ListIndex(VerticalJustificationComboBox));
  text.SetOrientation(SetSpecialByteToOrientation(ListIndex(OrientationComboBox)));
  // Taken once before the change, so each coordinate falls back to its own old value: clearing
  // only the X box keeps X and still applies Y.
  const TPoint old = text.GetLocation();
  text.SetLocation({ReadLengthUnlessEmpty(LocationXEdit->text(), Unit(), old.X),
                    ReadLengthUnlessEmpty(LocationYEdit->text(), Unit(), old.Y)});
}

// If a box is out of range the dialog stays open and the text is untouched. Otherwise the text is
// updated first, since the in-place editor is then filled from it, and the dialog closes last.
void TUnitTextStringDialog::OKButtonClick() {
  if (!BoxesInRange()) return;
  ModifyInfo();
  // A hidden editor is left alone: only one in use on the sheet has to show the new string.
  if (InPlaceEditor != nullptr && InPlaceEditor->isVisible()) InPlaceEditor->setPlainText(Q(text_->GetText()));
  done(QDialog::Accepted);
}

// Changes only the dialog's own font choice. The text gets it in ModifyInfo, so cancelling the
// dialog afterwards leaves the text's font as it was.
void TUnitTextStringDialog::FontButtonClick() { CurrentChooserDialogs().ChooseFont(this, FontDialog); }

// ---- arc --------------------------------------------------------------------------

TFrmArcDialog::TFrmArcDialog(QWidget* parent) : TPrimitiveDialog(parent, "Arc") {
  // Widgets come before FinishForm, which needs them for its rows, and the limits follow at the
  // end. The rows set the order on screen, so the start angle stands above the end angle although
  // it is made later.
  ColorLabel = NewLabel(this, "ColorLabel", "Color");
  ColorPanel = NewPanel(this, "ColorPanel");
  MakeLineWidthRow(this);
  EndAngleLabel = NewLabel(this, "EndAngleLabel", "End Angle");
  EndAngleEdit = NewEdit(this, "EndAngleEdit");
  RadiusLabel = NewLabel(this, "RadiusLabel", "Radius X:");
  RadiusEdit = NewEdit(this, "RadiusEdit");
  StartAngleLabel = NewLabel(this, "StartAngleLabel", "Start Angle:");
  StartAngleEdit = NewEdit(this, "StartAngleEdit");
  MakeLocationRows(this);
  FinishForm({{ColorLabel, ColorPanel},
              {LineWidthLabel, LineWidthComboBox},
              {StartAngleLabel, StartAngleEdit},
              {EndAngleLabel, EndAngleEdit},
              {RadiusLabel, RadiusEdit},
              {LocationXLabel, LocationXEdit},
              {LocationYLabel, LocationYEdit}},
             "ARC.JPG", "okbutton");
  LimitLengthBox(LocationXEdit, LocationXLabel, true);
  LimitLengthBox(LocationYEdit, LocationYLabel, true);
  // The radius box is limited with false, unlike the two coordinates above.
  LimitLengthBox(RadiusEdit, RadiusLabel, false);
}

void TFrmArcDialog::SetActiVeLanguage(std::string_view language) {
  const TCaptionTarget targets[] = {{491, nullptr},         {492, ColorLabel},     {493, LineWidthLabel},
                                    {494, EndAngleLabel},   {495, RadiusLabel},    {496, StartAngleLabel},
                                    {497, LocationXLabel},  {498, LocationYLabel}};
  ApplyCaptions(language, targets);
}

// The unit scale is set before the radius and centre are shown. Angles do not depend on the unit
// and go through AngleText.
void TFrmArcDialog::InitInfo(TArc& arc, std::int32_t unitScale, std::string_view language) {
  SetActiVeLanguage(language);
  arc_ = &arc;
  SetUnitScale(unitScale);
  ColorPanel->SetStoredColor(arc.GetColor());
  SetListIndex(LineWidthComboBox, arc.GetLineWidth());
  StartAngleEdit->setText(AngleText(arc.GetStartAngle()));
  EndAngleEdit->setText(AngleText(arc.GetEndAngle()));
  ShowLength(RadiusEdit, arc.GetRadius());
  ShowLength(LocationXEdit, arc.GetCenter().X);
  ShowLength(LocationYEdit, arc.GetCenter().Y);
}

// Writes the boxes back one property at a time. Each reader is handed the value the arc has at
// that moment, so input that cannot be used leaves that property unchanged.
void TFrmArcDialog::ModifyInfo() {
  TArc& arc = *arc_;
  arc.SetCenter(ReadEditPoint(LocationXEdit, LocationYEdit, arc.GetCenter()));
  // The variable is loaded with the present angle before each read and reloaded for the end angle;
  // otherwise the start angle would be passed on as the end angle's old value.
  std::int32_t angle = arc.GetStartAngle();
  if (ReadAngle(StartAngleEdit->text(), angle)) arc.SetStartAngle(angle);
  angle = arc.GetEndAngle();
  if (ReadAngle(EndAngleEdit->text(), angle)) arc.SetEndAngle(angle);
  const std::int32_t radius = ReadEditLength(RadiusEdit, arc.GetRadius());
  // A radius of 0 is not taken, and an unchanged one is not set again: with a radius of 50 in the
  // arc, a box reading 0 or 50 leaves it alone, while 60 is stored.
  if (radius != 0 && radius != arc.GetRadius()) arc.SetRadius(radius);
  arc.SetColor(ColorPanel->Color());
  arc.SetLineWidth(ListIndex(LineWidthComboBox));
}

// ---- elliptical arc ----------------------------------------------------------------

TFrmEllipticalArcDialog::TFrmEllipticalArcDialog(QWidget* parent) : TPrimitiveDialog(parent, "Elliptical Arc") {
  // Has two radii where the arc has one, both limited as plain lengths. The calls here only make
  // the widgets; their order on screen comes from the rows given to FinishForm.
  MakeLineWidthRow(this);
  XRadiusLabel = NewLabel(this, "XRadiusLabel", "X-Radius");
  XRadiusEdit = NewEdit(this, "XRadiusEdit");
  EndAngleLabel = NewLabel(this, "EndAngleLabel", "End Angle");
  EndAngleEdit = NewEdit(this, "EndAngleEdit");
  YRadiusLabel = NewLabel(this, "YRadiusLabel", "Y-Radius");
  YRadiusEdit = NewEdit(this, "YRadiusEdit");
  StartAngleLabel = NewLabel(this, "StartAngleLabel", "Start Angle");
  StartAngleEdit = NewEdit(this, "StartAngleEdit");
  ColorLabel = NewLabel(this, "ColorLabel", "Color");
  ColorPanel = NewPanel(this, "ColorPanel");
  MakeLocationRows(this);
  FinishForm({{ColorLabel, ColorPanel},
              {LineWidthLabel, LineWidthComboBox},
              {XRadiusLabel, XRadiusEdit},
              {YRadiusLabel, YRadiusEdit},
              {StartAngleLabel, StartAngleEdit},
              {EndAngleLabel, EndAngleEdit},
              {LocationXLabel, LocationXEdit},
              {LocationYLabel, LocationYEdit}},
             "ELLIPTICALARC.JPG");
  LimitLengthBox(LocationXEdit, LocationXLabel, true);
  LimitLengthBox(LocationYEdit, LocationYLabel, true);
  LimitLengthBox(XRadiusEdit, XRadiusLabel, false);
  LimitLengthBox(YRadiusEdit, YRadiusLabel, false);
}

// The caption numbers run in a different order from the rows on the form, so each is tied to its
// label by pointer and not by position.
void TFrmEllipticalArcDialog::SetActiVeLanguage(std::string_view language) {
  const TCaptionTarget targets[] = {{511, nullptr},        {512, LineWidthLabel},  {513, XRadiusLabel},
                                    {514, EndAngleLabel},  {515, YRadiusLabel},    {516, StartAngleLabel},
                                    {517, ColorLabel},     {518, LocationXLabel},  {519, LocationYLabel}};
  ApplyCaptions(language, targets);
}

// Same course as in TFrmArcDialog: captions, object, unit, then values. The arc is kept by address
// and changed only in ModifyInfo.
void TFrmEllipticalArcDialog::InitInfo(TEllipticalArc& arc, std::int32_t unitScale, std::string_view language) {
  SetActiVeLanguage(language);
  arc_ = &arc;
  SetUnitScale(unitScale);
  ColorPanel->SetStoredColor(arc.GetColor());
  SetListIndex(LineWidthComboBox, arc.GetLineWidth());
  StartAngleEdit->setText(AngleText(arc.GetStartAngle()));
  EndAngleEdit->setText(AngleText(arc.GetEndAngle()));
  ShowLength(XRadiusEdit, arc.GetXRadius());
  ShowLength(YRadiusEdit, arc.GetYRadius());
  ShowLength(LocationXEdit, arc.GetCenter().X);
  ShowLength(LocationYEdit, arc.GetCenter().Y);
}

void TFrmEllipticalArcDialog::ModifyInfo() {
  TEllipticalArc& arc = *arc_;
  arc.SetColor(ColorPanel->Color());
  arc.SetLineWidth(ListIndex(LineWidthComboBox));
  std::int32_t angle = arc.GetStartAngle();
  // ReadAngle is called with a third argument here and in the pie dialog, unlike in TFrmArcDialog.
  // The angle is set only when the read succeeds.
  if (ReadAngle(StartAngleEdit->text(), angle, true)) arc.SetStartAngle(angle);
  angle = arc.GetEndAngle();
  if (ReadAngle(EndAngleEdit->text(), angle, true)) arc.SetEndAngle(angle);
  // Each radius has its own value as the fallback, so an X box that cannot be read does not take
  // over the Y radius or the other way round.
  arc.SetXRadius(ReadEditLength(XRadiusEdit, arc.GetXRadius()));
  arc.SetYRadius(ReadEditLength(YRadiusEdit, arc.GetYRadius()));
  // The centre is read as a point from both boxes, with the present centre handed along for input
  // that cannot be used.
  arc.SetCenter(ReadEditPoint(LocationXEdit, LocationYEdit, arc.GetCenter()));
}

// ---- ellipse ----------------------------------------------------------------------

TFrmEllipseDialog::TFrmEllipseDialog(QWidget* parent) : TPrimitiveDialog(parent, "Ellipse") {
  // The two check boxes have no label of their own, so their rows below start with a null pointer.
  MakeLineWidthRow(this);
  XRadiusLabel = NewLabel(this, "XRadiusLabel", "X-Radius");
  XRadiusEdit = NewEdit(this, "XRadiusEdit");
  YRadiusLabel = NewLabel(this, "YRadiusLabel", "Y-Radius");
  YRadiusEdit = NewEdit(this, "YRadiusEdit");
  BorderColorLabel = NewLabel(this, "BorderColorLabel", "Border Color");
  BorderColorPanel = NewPanel(this, "BorderColorPanel");
  FillColorLabel = NewLabel(this, "FillColorLabel", "Fill Color");
  FillColorPanel = NewPanel(this, "FillColorPanel");
  DrawSolidCheckBox = NewCheck(this, "DrawSolidCheckBox", "Draw Solid");
  TransparentCheckBox = NewCheck(this, "TransparentCheckBox", "Transparent");
  MakeLocationRows(this);
  FinishForm({{LineWidthLabel, LineWidthComboBox},
              {XRadiusLabel, XRadiusEdit},
              {YRadiusLabel, YRadiusEdit},
              {BorderColorLabel, BorderColorPanel},
              {FillColorLabel, FillColorPanel},
              {nullptr, DrawSolidCheckBox},
              {nullptr, TransparentCheckBox},
              {LocationXLabel, LocationXEdit},
              {LocationYLabel, LocationYEdit}},
             "ELLIPSE.JPG");
  LimitLengthBox(LocationXEdit, LocationXLabel, true);
  LimitLengthBox(LocationYEdit, LocationYLabel, true);
  LimitLengthBox(XRadiusEdit, XRadiusLabel, false);
  LimitLengthBox(YRadiusEdit, YRadiusLabel, false);
}

// Check boxes take their captions directly, as they carry their own text, while the colour panels
// are named by the labels beside them.
void TFrmEllipseDialog::SetActiVeLanguage(std::string_view language) {
  const TCaptionTarget targets[] = {{531, nullptr},          {532, LineWidthLabel},    {533, XRadiusLabel},
                                    {534, YRadiusLabel},     {535, BorderColorLabel},  {536, FillColorLabel},
                                    {537, DrawSolidCheckBox}, {538, TransparentCheckBox}, {539, LocationXLabel},
                                    {540, LocationYLabel}};
  ApplyCaptions(language, targets);
}

// Border and fill have separate panels, and the two drawing flags are shown as check boxes; all
// are taken from the ellipse as it is now, so opening and confirming without an edit writes back
// the same choices.
void TFrmEllipseDialog::InitInfo(TElliptical& ellipse, std::int32_t unitScale, std::string_view language) {
  SetActiVeLanguage(language);
  ellipse_ = &ellipse;
  SetUnitScale(unitScale);
  SetListIndex(LineWidthComboBox, ellipse.GetLineWidth());
  ShowLength(XRadiusEdit, ellipse.GetXRadius());
  ShowLength(YRadiusEdit, ellipse.GetYRadius());
  BorderColorPanel->SetStoredColor(ellipse.GetBorderColor());
  FillColorPanel->SetStoredColor(ellipse.GetFillColor());
  SetCheck(DrawSolidCheckBox, ellipse.GetDrawSolid());
  SetCheck(TransparentCheckBox, ellipse.GetTransparent());
  ShowLength(LocationXEdit, ellipse.GetCenter().X);
  ShowLength(LocationYEdit, ellipse.GetCenter().Y);
}

// Colours, flags and line width always have a usable value in their widgets and are stored
// directly. Radii and centre are typed, so they go through readers that know the old value.
void TFrmEllipseDialog::ModifyInfo() {
  TElliptical& ellipse = *ellipse_;
  ellipse.SetBorderColor(BorderColorPanel->Color());
  ellipse.SetFillColor(FillColorPanel->Color());
  ellipse.SetDrawSolid(CheckFlag(DrawSolidCheckBox));
  ellipse.SetTransparent(CheckFlag(TransparentCheckBox));
  ellipse.SetLineWidth(ListIndex(LineWidthComboBox));
  ellipse.SetXRadius(ReadEditLength(XRadiusEdit, ellipse.GetXRadius()));
  ellipse.SetYRadius(ReadEditLength(YRadiusEdit, ellipse.GetYRadius()));
  ellipse.SetCenter(ReadEditPoint(LocationXEdit, LocationYEdit, ellipse.GetCenter()));
}

// ---- pie ----------------------------------------------------------------------------

TFrmPieChartDialog::TFrmPieChartDialog(QWidget* parent) : TPrimitiveDialog(parent, "Pie Chart") {
  // ColorPanel holds the fill colour of the pie, although its caption says only Color; the outline
  // has BorderColorPanel.
  MakeLineWidthRow(this);
  EndAngleLabel = NewLabel(this, "EndAngleLabel", "End Angle");
  EndAngleEdit = NewEdit(this, "EndAngleEdit");
  RadiusLabel = NewLabel(this, "RadiusLabel", "Radius");
  RadiusEdit = NewEdit(this, "RadiusEdit");
  StartAngleLabel = NewLabel(this, "StartAngleLabel", "Start Angle");
  StartAngleEdit = NewEdit(this, "StartAngleEdit");
  MakeLocationRows(this);
  ColorLabel = NewLabel(this, "ColorLabel", "Color");
  ColorPanel = NewPanel(this, "ColorPanel");
  BorderColorLabel = NewLabel(this, "BorderColorLabel", "Border Color");
  BorderColorPanel = NewPanel(this, "BorderColorPanel");
  DrawSolidCheckBox = NewCheck(this, "DrawSolidCheckBox", "Draw Solid");
  FinishForm({{LineWidthLabel, LineWidthComboBox},
              {StartAngleLabel, StartAngleEdit},
              {EndAngleLabel, EndAngleEdit},
              {RadiusLabel, RadiusEdit},
              {LocationXLabel, LocationXEdit},
              {LocationYLabel, LocationYEdit},
              {ColorLabel, ColorPanel},
              {BorderColorLabel, BorderColorPanel},
              {nullptr, DrawSolidCheckBox}},
             "PIECHART.JPG");
  LimitLengthBox(LocationXEdit, LocationXLabel, true);
  LimitLengthBox(LocationYEdit, LocationYLabel, true);
  LimitLengthBox(RadiusEdit, RadiusLabel, false);
}

// Number 558 names the fill colour's label and 559 the border's; swapping them would mislabel the
// two panels.
void TFrmPieChartDialog::SetActiVeLanguage(std::string_view language) {
  const TCaptionTarget targets[] = {{551, nullptr},        {552, LineWidthLabel},  {553, EndAngleLabel},
                                    {554, RadiusLabel},    {555, StartAngleLabel}, {556, LocationXLabel},
                                    {557, LocationYLabel}, {558, ColorLabel},      {559, BorderColorLabel},
                                    {560, DrawSolidCheckBox}};
  ApplyCaptions(language, targets);
}

// The unit scale comes before the radius and the centre, which are shown in it. The pie is kept by
// address for ModifyInfo.
void TFrmPieChartDialog::InitInfo(TPieChart& pie, std::int32_t unitScale, std::string_view language) {
  SetActiVeLanguage(language);
  pie_ = &pie;
  SetUnitScale(unitScale);
  SetListIndex(LineWidthComboBox, pie.GetLineWidth());
  StartAngleEdit->setText(AngleText(pie.GetStartAngle()));
  EndAngleEdit->setText(AngleText(pie.GetEndAngle()));
  ShowLength(RadiusEdit, pie.GetRadius());
  ShowLength(LocationXEdit, pie.GetCenter().X);
  ShowLength(LocationYEdit, pie.GetCenter().Y);
  // Fill goes to ColorPanel and border to BorderColorPanel; ModifyInfo has to read them back in
  // the same pairing.
  ColorPanel->SetStoredColor(pie.GetFillColor());
  BorderColorPanel->SetStoredColor(pie.GetBorderColor());
  SetCheck(DrawSolidCheckBox, pie.GetDrawSolid());
}

void TFrmPieChartDialog::ModifyInfo() {
  TPieChart& pie = *pie_;
  pie.SetLineWidth(ListIndex(LineWidthComboBox));
  pie.SetDrawSolid(CheckFlag(DrawSolidCheckBox));
  pie.SetBorderColor(BorderColorPanel->Color());
  pie.SetFillColor(ColorPanel->Color());
  // A radius read as 0 would put the circle points on the centre: it is kept.
  const std::int32_t radius = ReadEditLength(RadiusEdit, pie.GetRadius());
  // Setting is also skipped when the radius has not changed.
  if (radius != 0 && radius != pie.GetRadius()) pie.SetRadius(radius);
  pie.SetCenter(ReadEditPoint(LocationXEdit, LocationYEdit, pie.GetCenter()));
  // As in the arc dialog, the present angle is loaded before each read, and a failed read sets
  // nothing.
  std::int32_t angle = pie.GetStartAngle();
  if (ReadAngle(StartAngleEdit->text(), angle, true)) pie.SetStartAngle(angle);
  angle = pie.GetEndAngle();
  if (ReadAngle(EndAngleEdit->text(), angle, true)) pie.SetEndAngle(angle);
}

// ---- line ---------------------------------------------------------------------------

TFrmLinedialog::TFrmLinedialog(QWidget* parent) : TPrimitiveDialog(parent, "Line") {
  // The width row is made by hand and not by MakeLineWidthRow, because the list has the name
  // BusWidthComboBox here. It is still filled by the same FillWidthList.
  LineWidthLabel = NewLabel(this, "LineWidthLabel", "Line Width");
  BusWidthComboBox = NewList(this, "BusWidthComboBox");
  FillWidthList(BusWidthComboBox);
  ColorLabel = NewLabel(this, "ColorLabel", "Color");
  ColorPanel = NewPanel(this, "ColorPanel");
  LineStyleLabel = NewLabel(this, "LineStyleLabel", "Line Style");
  LineStyleComboBox = NewList(this, "LineStyleComboBox");
  // The position is the stored line style: 0 for Solid, 1 for Dashed, 2 for Dotted.
  LineStyleComboBox->addItems({"Solid", "Dashed", "Dotted"});
  FinishForm({{LineWidthLabel, BusWidthComboBox}, {ColorLabel, ColorPanel}, {LineStyleLabel, LineStyleComboBox}},
             "Line.JPG");
}

// The label is captioned as line width, though the list beside it is named after the bus width.
void TFrmLinedialog::SetActiVeLanguage(std::string_view language) {
  const TCaptionTarget targets[] = {{571, nullptr}, {572, LineWidthLabel}, {573, ColorLabel}, {574, LineStyleLabel}};
  ApplyCaptions(language, targets);
}

// Takes no unit scale, because the form shows no length or coordinate: the end points of a line
// cannot be edited here.
void TFrmLinedialog::InitInfo(TLine& line, std::string_view language) {
  SetActiVeLanguage(language);
  line_ = &line;
  SetListIndex(LineStyleComboBox, line.GetLineStyle());
  SetListIndex(BusWidthComboBox, line.GetLineWidth());
  ColorPanel->SetStoredColor(line.GetColor());
}

// All three values come from lists and a panel, so there is no typed input to check and no
// fallback is needed.
void TFrmLinedialog::ModifyInfo() {
  TLine& line = *line_;
  line.SetLineWidth(ListIndex(BusWidthComboBox));
  line.SetColor(ColorPanel->Color());
  line.SetLineStyle(ListIndex(LineStyleComboBox));
}

// The base class runs first and the focus is set afterwards, so the width list is the one that
// ends up with it.
void TFrmLinedialog::FormShow() {
  TSchPropertyDialog::FormShow();
  BusWidthComboBox->setFocus();
}

// ---- rectangle ------------------------------------------------------------------------

TFrmRectangleDialog::TFrmRectangleDialog(QWidget* parent) : TPrimitiveDialog(parent, "Rectangle") {
  // The rectangle is described by two opposite corners instead of a position and a size, so four
  // coordinate boxes are made and all are limited as coordinates.
  DrawSolidCheckBox = NewCheck(this, "DrawSolidCheckBox", "Draw Solid");
  TransparentCheckBox = NewCheck(this, "TransparentCheckBox", "Transparent");
  FillColorLabel = NewLabel(this, "FillColorLabel", "Fill Color");
  FillColorPanel = NewPanel(this, "FillColorPanel");
  BorderColorLabel = NewLabel(this, "BorderColorLabel", "Border Color");
  BorderColorPanel = NewPanel(this, "BorderColorPanel");
  MakeLineWidthRow(this);
  LocationX1Label = NewLabel(this, "LocationX1Label", "Location X1:");
  LocationX1Edit = NewEdit(this, "LocationX1Edit");
  LocationY1Label = NewLabel(this, "LocationY1Label", "  Y1:");
  LocationY1Edit = NewEdit(this, "LocationY1Edit");
  LocationX2Label = NewLabel(this, "LocationX2Label", "Location X2:");
  LocationX2Edit = NewEdit(this, "LocationX2Edit");
  LocationY2Label = NewLabel(this, "LocationY2Label", " Y2:");
  LocationY2Edit = NewEdit(this, "LocationY2Edit");
  FinishForm({{nullptr, DrawSolidCheckBox},
              {nullptr, TransparentCheckBox},
              {FillColorLabel, FillColorPanel},
              {BorderColorLabel, BorderColorPanel},
              {LineWidthLabel, LineWidthComboBox},
              {LocationX1Label, LocationX1Edit},
              {LocationY1Label, LocationY1Edit},
              {LocationX2Label, LocationX2Edit},
              {LocationY2Label, LocationY2Edit}},
             "RECTANGLE.JPG");
  LimitLengthBox(LocationX1Edit, LocationX1Label, true);
  LimitLengthBox(LocationY1Edit, LocationY1Label, true);
  LimitLengthBox(LocationX2Edit, LocationX2Label, true);
  LimitLengthBox(LocationY2Edit, LocationY2Label, true);
}

void TFrmRectangleDialog::SetActiVeLanguage(std::string_view language) {
  const TCaptionTarget targets[] = {{581, nullptr},          {582, DrawSolidCheckBox}, {583, TransparentCheckBox},
                                    {584, FillColorLabel},   {585, BorderColorLabel},  {586, LineWidthLabel},
                                    {587, LocationX1Label},  {588, LocationY1Label},   {589, LocationX2Label},
                                    {590, LocationY2Label}};
  ApplyCaptions(language, targets);
}

// X1 and Y1 show the location, X2 and Y2 the opposite corner. Both are absolute positions, so the
// width is not shown: corners at 2 and 12 mean a width of 10.
void TFrmRectangleDialog::InitInfo(TRectangle& rectangle, std::int32_t unitScale, std::string_view language) {
  SetActiVeLanguage(language);
  rectangle_ = &rectangle;
  SetUnitScale(unitScale);
  SetCheck(DrawSolidCheckBox, rectangle.GetDrawSolid());
  SetCheck(TransparentCheckBox, rectangle.GetTransparent());
  FillColorPanel->SetStoredColor(rectangle.GetFillColor());
  BorderColorPanel->SetStoredColor(rectangle.GetBorderColor());
  SetListIndex(LineWidthComboBox, rectangle.GetLineWidth());
  ShowLength(LocationX1Edit, rectangle.GetLocation().X);
  ShowLength(LocationY1Edit, rectangle.GetLocation().Y);
  ShowLength(LocationX2Edit, rectangle.GetCorner().X);
  ShowLength(LocationY2Edit, rectangle.GetCorner().Y);
}

void TFrmRectangleDialog::ModifyInfo() {
  TRectangle& rectangle = *rectangle_;
  rectangle.SetBorderColor(BorderColorPanel->Color());
  rectangle.SetFillColor(FillColorPanel->Color());
  rectangle.SetLineWidth(ListIndex(LineWidthComboBox));
  rectangle.SetDrawSolid(CheckFlag(DrawSolidCheckBox));
  rectangle.SetTransparent(CheckFlag(TransparentCheckBox));
  // The first corner moves the whole figure; the opposite corner then takes its
  // own fields, so both end where their fields say.
  rectangle.SetLocation(ReadEditPoint(LocationX1Edit, LocationY1Edit, rectangle.GetLocation()));
  // Suppose the figure runs from (0,0) to (10,5) and X1 is changed to 2. SetLocation moves it to
  // (2,0) and (12,5); this line then puts the corner back to (10,5), so the width becomes 8. In
  // the opposite order the move would carry the corner away from its fields. The fallback corner
  // is read after the move as well.
  rectangle.SetCorner(ReadEditPoint(LocationX2Edit, LocationY2Edit, rectangle.GetCorner()));
}

// ---- round rectangle ---------------------------------------------------------------------

TFrmRoundRectangleDialog::TFrmRoundRectangleDialog(QWidget* parent) : TPrimitiveDialog(parent, "Round Rectangle") {
  // Adds two corner radii to the boxes of a plain rectangle. The radii are limited as plain
  // lengths, the four corner boxes as coordinates.
  MakeLineWidthRow(this);
  DrawSolidCheckBox = NewCheck(this, "DrawSolidCheckBox", "Draw Solid");
  FillColorLabel = NewLabel(this, "FillColorLabel", "Fill Color");
  FillColorPanel = NewPanel(this, "FillColorPanel");
  BorderColorLabel = NewLabel(this, "BorderColorLabel", "Border Color");
  BorderColorPanel = NewPanel(this, "BorderColorPanel");
  LocationX1Label = NewLabel(this, "LocationX1Label", "Location X1:");
  LocationX1Edit = NewEdit(this, "LocationX1Edit");
  LocationY1Label = NewLabel(this, "LocationY1Label", "Y1:");
  LocationY1Edit = NewEdit(this, "LocationY1Edit");
  LocationX2Label = NewLabel(this, "LocationX2Label", "Location X2:");
  LocationX2Edit = NewEdit(this, "LocationX2Edit");
  LocationY2Label = NewLabel(this, "LocationY2Label", "Y2:");
  LocationY2Edit = NewEdit(this, "LocationY2Edit");
  YRadiusLabel = NewLabel(this, "YRadiusLabel", "Y-Radius");
  YRadiusEdit = NewEdit(this, "YRadiusEdit");
  XRadiusLabel = NewLabel(this, "XRadiusLabel", "X-Radius");
  XRadiusEdit = NewEdit(this, "XRadiusEdit");
  FinishForm({{LineWidthLabel, LineWidthComboBox},
              {nullptr, DrawSolidCheckBox},
              {FillColorLabel, FillColorPanel},
              {BorderColorLabel, BorderColorPanel},
              {LocationX1Label, LocationX1Edit},
              {LocationY1Label, LocationY1Edit},
              {LocationX2Label, LocationX2Edit},
              {LocationY2Label, LocationY2Edit},
              {XRadiusLabel, XRadiusEdit},
              {YRadiusLabel, YRadiusEdit}},
             "ROUNDRECTANGE.JPG");
  LimitLengthBox(LocationX1Edit, LocationX1Label, true);
  LimitLengthBox(LocationY1Edit, LocationY1Label, true);
  LimitLengthBox(LocationX2Edit, LocationX2Label, true);
  LimitLengthBox(LocationY2Edit, LocationY2Label, true);
  LimitLengthBox(XRadiusEdit, XRadiusLabel, false);
  LimitLengthBox(YRadiusEdit, YRadiusLabel, false);
}

// The Y radius has the lower number, 610, while the form lists the X radius first; the pointers
// keep each caption with its own label.
void TFrmRoundRectangleDialog::SetActiVeLanguage(std::string_view language) {
  const TCaptionTarget targets[] = {{601, nullptr},         {602, LineWidthLabel},  {603, DrawSolidCheckBox},
                                    {604, FillColorLabel},  {605, BorderColorLabel}, {606, LocationX1Label},
                                    {607, LocationY1Label}, {608, LocationX2Label}, {609, LocationY2Label},
                                    {610, YRadiusLabel},    {611, XRadiusLabel}};
  ApplyCaptions(language, targets);
}

// The unit scale has to be set before the six lengths below, as corners and radii are all shown in
// it.
void TFrmRoundRectangleDialog::InitInfo(TRoundRectangle& rectangle, std::int32_t unitScale,
                                        std::string_view language) {
  SetActiVeLanguage(language);
  rectangle_ = &rectangle;
  SetUnitScale(unitScale);
  SetListIndex(LineWidthComboBox, rectangle.GetLineWidth());
  SetCheck(DrawSolidCheckBox, rectangle.GetDrawSolid());
  FillColorPanel->SetStoredColor(rectangle.GetFillColor());
  BorderColorPanel->SetStoredColor(rectangle.GetBorderColor());
  ShowLength(LocationX1Edit, rectangle.GetLocation().X);
  ShowLength(LocationY1Edit, rectangle.GetLocation().Y);
  ShowLength(LocationX2Edit, rectangle.GetCorner().X);
  ShowLength(LocationY2Edit, rectangle.GetCorner().Y);
  ShowLength(XRadiusEdit, rectangle.GetXRadius());
  ShowLength(YRadiusEdit, rectangle.GetYRadius());
}

// Radii are written before the corners, each with its present value as the fallback.
void TFrmRoundRectangleDialog::ModifyInfo() {
  TRoundRectangle& rectangle = *rectangle_;
  rectangle.SetBorderColor(BorderColorPanel->Color());
  rectangle.SetLineWidth(ListIndex(LineWidthComboBox));
  rectangle.SetFillColor(FillColorPanel->Color());
  rectangle.SetDrawSolid(CheckFlag(DrawSolidCheckBox));
  rectangle.SetXRadius(ReadEditLength(XRadiusEdit, rectangle.GetXRadius()));
  rectangle.SetYRadius(ReadEditLength(YRadiusEdit, rectangle.GetYRadius()));
  // The location is set before the corner, as in TFrmRectangleDialog, and the corner passed as
  // fallback on the next line is the one the figure has after this call.
  rectangle.SetLocation(ReadEditPoint(LocationX1Edit, LocationY1Edit, rectangle.GetLocation()));
  rectangle.SetCorner(ReadEditPoint(LocationX2Edit, LocationY2Edit, rectangle.GetCorner()));
}

// ---- polygon ---------------------------------------------------------------------------

TFrmPolygonDialog::TFrmPolygonDialog(QWidget* parent) : TPrimitiveDialog(parent, "Polygon") {
  // The form covers only the look of the polygon. It has no coordinate boxes, so there is nothing
  // to limit after FinishForm.
  FillColorLabel = NewLabel(this, "FillColorLabel", "Fill Color");
  FillColorPanel = NewPanel(this, "FillColorPanel");
  BorderColorLabel = NewLabel(this, "BorderColorLabel", "Border Color");
  BorderColorPanel = NewPanel(this, "BorderColorPanel");
  BorderWidthLabel = NewLabel(this, "BorderWidthLabel", "Border Width");
  BorderWidthComboBox = NewList(this, "BorderWidthComboBox");
  // The same width list as in the other dialogs, under a different name; its position is stored as
  // the polygon's line width.
  FillWidthList(BorderWidthComboBox);
  DrawSolidCheckBox = NewCheck(this, "DrawSolidCheckBox", "Draw Solid");
  TransparentCheckBox = NewCheck(this, "TransparentCheckBox", "Transparent");
  FinishForm({{FillColorLabel, FillColorPanel},
              {BorderColorLabel, BorderColorPanel},
              {BorderWidthLabel, BorderWidthComboBox},
              {nullptr, DrawSolidCheckBox},
              {nullptr, TransparentCheckBox}},
             "POLYGON.JPG");
}

void TFrmPolygonDialog::SetActiVeLanguage(std::string_view language) {
  const TCaptionTarget targets[] = {{621, nullptr},          {622, FillColorLabel},    {623, BorderColorLabel},
                                    {624, BorderWidthLabel}, {625, DrawSolidCheckBox}, {626, TransparentCheckBox}};
  ApplyCaptions(language, targets);
}

// Needs no unit scale, since no length is shown. The polygon is kept by address for ModifyInfo.
void TFrmPolygonDialog::InitInfo(TPolygon& polygon, std::string_view language) {
  SetActiVeLanguage(language);
  polygon_ = &polygon;
  FillColorPanel->SetStoredColor(polygon.GetFillColor());
  BorderColorPanel->SetStoredColor(polygon.GetBorderColor());
  SetListIndex(BorderWidthComboBox, polygon.GetLineWidth());
  SetCheck(DrawSolidCheckBox, polygon.GetDrawSolid());
  SetCheck(TransparentCheckBox, polygon.GetTransparent());
}

// All values come from panels, a list and check boxes, so each can be stored without a check. The
// points of the polygon are not touched.
void TFrmPolygonDialog::ModifyInfo() {
  TPolygon& polygon = *polygon_;
  polygon.SetBorderColor(BorderColorPanel->Color());
  polygon.SetLineWidth(ListIndex(BorderWidthComboBox));
  polygon.SetFillColor(FillColorPanel->Color());
  polygon.SetDrawSolid(CheckFlag(DrawSolidCheckBox));
  polygon.SetTransparent(CheckFlag(TransparentCheckBox));
}

// ---- entry points ------------------------------------------------------------------------

TModalResult EditText(TText& text, std::int32_t unitScale, std::string_view language, QWidget* owner,
                      QPlainTextEdit* inPlaceEditor) {
  // The editor is set here because the constructor has just cleared it. Both steps happen while
  // the dialog is being prepared, before OKButtonClick can use the editor.
  return RunDialog<TUnitTextStringDialog>(owner, [&](TUnitTextStringDialog& d) {
    d.InPlaceEditor = inPlaceEditor;
    d.InitInfo(text, unitScale, language);
  });
}
TModalResult EditArc(TArc& arc, std::int32_t unitScale, std::string_view language, QWidget* owner) {
  // The lambda borrows its arguments by reference and is used during this call, so they outlast
  // it. The entry points below work in the same way, each with its own dialog type.
  return RunDialog<TFrmArcDialog>(owner, [&](TFrmArcDialog& d) { d.InitInfo(arc, unitScale, language); });
}
TModalResult EditEllipticalArc(TEllipticalArc& arc, std::int32_t unitScale, std::string_view language,
                               QWidget* owner) {
  return RunDialog<TFrmEllipticalArcDialog>(owner, [&](TFrmEllipticalArcDialog& d) { d.InitInfo(arc, unitScale, language); });
}
TModalResult EditEllipse(TElliptical& ellipse, std::int32_t unitScale, std::string_view language, QWidget* owner) {
  return RunDialog<TFrmEllipseDialog>(owner, [&](TFrmEllipseDialog& d) { d.InitInfo(ellipse, unitScale, language); });
}
TModalResult EditPieChart(TPieChart& pie, std::int32_t unitScale, std::string_view language, QWidget* owner) {
  return RunDialog<TFrmPieChartDialog>(owner, [&](TFrmPieChartDialog& d) { d.InitInfo(pie, unitScale, language); });
}
// Without a unit scale, like EditPolygon, because these two forms show no lengths.
TModalResult EditLine(TLine& line, std::string_view language, QWidget* owner) {
  return RunDialog<TFrmLinedialog>(owner, [&](TFrmLinedialog& d) { d.InitInfo(line, language); });
}
TModalResult EditRectangle(TRectangle& rectangle, std::int32_t unitScale, std::string_view language,
                           QWidget* owner) {
  return RunDialog<TFrmRectangleDialog>(owner, [&](TFrmRectangleDialog& d) { d.InitInfo(rectangle, unitScale, language); });
}
TModalResult EditRoundRectangle(TRoundRectangle& rectangle, std::int32_t unitScale, std::string_view language,
                                QWidget* owner) {
  return RunDialog<TFrmRoundRectangleDialog>(owner,
                                       [&](TFrmRoundRectangleDialog& d) { d.InitInfo(rectangle, unitScale, language); });
}
TModalResult EditPolygon(TPolygon& polygon, std::string_view language, QWidget* owner) {
  return RunDialog<TFrmPolygonDialog>(owner, [&](TFrmPolygonDialog& d) { d.InitInfo(polygon, language); });
}

}  // namespace schematic
