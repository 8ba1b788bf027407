/*
 * Builds the component property window, fills it from a component and writes the edits back on OK.
 * The constructor lays out and connects the controls. Init has to run before the window is of use:
 * it copies the designator and comment into working texts, records their offsets from the
 * component and fills the boxes. Leaving the rotation, X or Y box recalculates the two texts'
 * boxes from those offsets. OK first has BoxesRead check the number boxes and only then lets
 * ApplyChanges touch the component, so a refused box leaves nothing half written.
 */
#include "board/editor/dialogs/ComponentDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/editor/dialogs/SmallDialogs.h"
#include "board/editor/rules/DesignRuleDialog.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/LayerStack.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/shapes/PCBText.h"
#include "geometry/GeoBasic.h"
#include "platform/NumberText.h"

namespace board {

namespace {

// In the board's internal units. ApplyChanges calls MoveTo when either axis differs by at least
// this much: a difference of 9 on both axes does not call it, 10 on one axis does.
constexpr std::int32_t kComponentMoveThreshold = 10;


// The order of the items carries meaning: index 0 has to be the top and index 1 the bottom,
// because the side handling passes these indexes straight from one combo to another.
QComboBox* ComboRow(QGridLayout* grid, int row, const char* labelName, const char* editName,
                    std::initializer_list<const char*> items) {
  grid->addWidget(NamedLabel(labelName, "Layer"), row, 0);
  auto* combo = Named(new QComboBox, editName);
  for (const char* item : items) combo->addItem(QString::fromLatin1(item));
  grid->addWidget(combo, row, 1);
  return combo;
}

QString Degrees(double degrees) { return Q(platform::FloatToStr(degrees)); }

}  // namespace

// The layouts hand the controls to Qt's parent ownership, so the member pointers do not own them.
// The object names given here are the keys by which Init's caption table finds the controls.
// Renaming one leaves its caption untranslated without an error.
TFrmComponentDialog::TFrmComponentDialog(QWidget* owner)
    : QDialog(owner), DesignatorText(std::make_unique<TPCBText>()), CommentText(std::make_unique<TPCBText>()) {
  setWindowTitle(QStringLiteral("Component"));
  auto* root = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  root->addLayout(columns);

  auto* left = new QVBoxLayout;
  auto* properties = Named(new QGroupBox(QStringLiteral("Componet Properties")), "ComponentGroupBox");
  auto* grid = new QGridLayout(properties);
  LayerComboBox = ComboRow(grid, 0, "LayerLabel", "LayerComboBox", {"Top Layer", "Bottom Layer"});
  RotationEdit = AddGridRow(grid, 1, "RotationLabel", "Rotation", "RotationEdit");
  XLocationEdit = AddGridRow(grid, 2, "XLocationLabel", "X-Location", "XLocationEdit");
  yLocationEdit = AddGridRow(grid, 3, "YLocationLabel", "Y-Location", "yLocationEdit");
  LockPrimsCheckBox = Named(new QCheckBox(QStringLiteral("Lock Prims")), "LockPrimsCheckBox");
  LockPrimsCheckBox->setEnabled(false);
  LockedCheckBox = Named(new QCheckBox(QStringLiteral("Locked")), "LockedCheckBox");
  grid->addWidget(LockPrimsCheckBox, 4, 0);
  grid->addWidget(LockedCheckBox, 4, 1);
  left->addWidget(properties);
  auto* footprint = Named(new QGroupBox(QStringLiteral("Footprint")), "FootprintGroupBox");
  auto* footGrid = new QGridLayout(footprint);
  FootNameEdit = AddGridRow(footGrid, 0, "FootNameLabel", "Name", "FootNameEdit");
  // Shown for information. ApplyChanges still writes the box's text back to the footprint, which
  // returns the name that was loaded.
  FootNameEdit->setEnabled(false);
  FootLibraryEdit = AddGridRow(footGrid, 1, "FootLibraryLabel", "Library", "FootLibraryEdit");
  DesctiptionEdit = AddGridRow(footGrid, 2, "DescriptionLabel", "Description", "DesctiptionEdit");
  FootDefaultEdit = AddGridRow(footGrid, 3, "FootDefaultLabel", "Default 3d model", "FootDefaultEdit");
  left->addWidget(footprint);
  columns->addLayout(left);

  // The designator and comment groups share their layout.
  const auto textGroup = [&](const char* title, const char* groupName, const char* prefix, QLineEdit*& text,
                             QLineEdit*& height, QLineEdit*& width, QComboBox*& layer, QLineEdit*& rotation,
                             QLineEdit*& x, QLineEdit*& y, QCheckBox*& hide, QCheckBox*& mirror, QPushButton*& font,
                             const char* names[10]) {
    // The reference parameters are the dialog's member pointers, which this call fills. One lambda
    // thus creates both groups, and the two differ in object names and title alone.
    auto* group = Named(new QGroupBox(QString::fromLatin1(title)), groupName);
    auto* g = new QGridLayout(group);
    // The labels are named after the group's prefix: "DeTextLabel", "CoXLabel", ...
    const std::string p(prefix);
    // The strings are kept in a local array because the calls below take c_str() pointers into
    // them. Prefix "De" with "XLabel" gives "DeXLabel", the name listed in Init's caption table.
    std::string n[7];
    const char* what[] = {"TextLabel", "HeightLabel", "WidthLabel", "LayerLabel", "RotationLabel", "XLabel", "YLabel"};
    for (int i = 0; i < 7; ++i) n[i] = p + what[i];
    text = AddGridRow(g, 0, n[0].c_str(), "Text", names[0]);
    height = AddGridRow(g, 1, n[1].c_str(), "Height", names[1]);
    width = AddGridRow(g, 2, n[2].c_str(), "Width", names[2]);
    // Height and width are display only: ComponentToControls fills them from the working text, and
    // ApplyText does not read them back.
    height->setEnabled(false);
    width->setEnabled(false);
    layer = ComboRow(g, 3, n[3].c_str(), names[3], {"Top OverLayer", "Bottom OverLayer"});
    // The texts' layer is derived from the component's side, so the user changes it through the
    // component's own layer combo.
    layer->setEnabled(false);
    rotation = AddGridRow(g, 4, n[4].c_str(), "Rotation", names[4]);
    x = AddGridRow(g, 5, n[5].c_str(), "X-Location", names[5]);
    y = AddGridRow(g, 6, n[6].c_str(), "Y-Location", names[6]);
    hide = Named(new QCheckBox(QStringLiteral("Hide")), names[7]);
    // The mirror box shows whether the text is mirrored, which follows the side:
    // it is not edited on its own.
    mirror = Named(new QCheckBox(QStringLiteral("Mirror")), names[8]);
    mirror->setEnabled(false);
    font = Named(new QPushButton(QStringLiteral("Font")), names[9]);
    g->addWidget(hide, 7, 0);
    g->addWidget(font, 7, 1);
    g->addWidget(mirror, 8, 0);
    columns->addWidget(group);
  };
  // The order is fixed by textGroup: entries 0 to 6 name the grid rows from text to Y location, 7
  // the hide box, 8 the mirror box and 9 the font button.
  const char* deNames[10] = {"DesignatorTextEdit", "DeHeightEdit", "DeWidthEdit", "DeLayerComboBox",
                             "DeRotationEdit", "DexlocationEdit", "DeYLocationEdi", "DeHideCheckBox",
                             "DeMirrorCheckBox", "FontDesButton"};
  textGroup("Designator", "DesignatorGroupBox", "De", DesignatorTextEdit, DeHeightEdit, DeWidthEdit, DeLayerComboBox,
            DeRotationEdit, DexlocationEdit, DeYLocationEdi, DeHideCheckBox, DeMirrorCheckBox, FontDesButton, deNames);
  const char* coNames[10] = {"CoTextEdit", "CoHeightEdit", "CoWidthEdit", "ComLayerComboBox",
                             "ComRotationEdit", "ComXLocationEdit", "ComYLocationEdit", "ComHideCheckBox",
                             "ComMirrorCheckBox", "FontCommButton"};
  textGroup("Comment", "CommentGroupBox", "Co", CoTextEdit, CoHeightEdit, CoWidthEdit, ComLayerComboBox,
            ComRotationEdit, ComXLocationEdit, ComYLocationEdit, ComHideCheckBox, ComMirrorCheckBox, FontCommButton,
            coNames);

  auto* buttons = new QHBoxLayout;
  RulesBitBtn = Named(new QPushButton(QStringLiteral("Rules")), "RulesBitBtn");
  buttons->addWidget(RulesBitBtn);
  root->addLayout(buttons);
  AddOkCancelRow(*this, root, OkBrn, "OkBrn", "OK", CanceBtn, "CanceBtn");
  // Shared by the OK button and the Enter key, so both go through the same check. A refusal
  // returns before done(), which keeps the window open with the offending box focused.
  const auto ok = [this] {
    if (!BoxesRead()) return;
    ApplyChanges();
    done(QDialog::Accepted);
  };
  connect(OkBrn, &QPushButton::clicked, this, ok);
  connect(CanceBtn, &QPushButton::clicked, this, &QDialog::reject);
  // The texts' layer and mirror follow the side chosen, as OK will set them.
  connect(LayerComboBox, &QComboBox::activated, this, [this](int side) {
    // The three layer combos list top and bottom in the same order, so the index can be passed on
    // as it is. The activated signal comes from a user's choice, not from setCurrentIndex, so
    // filling the controls does not run this.
    for (QComboBox* layer : {DeLayerComboBox, ComLayerComboBox}) layer->setCurrentIndex(side);
    for (QCheckBox* mirror : {DeMirrorCheckBox, ComMirrorCheckBox}) mirror->setChecked(side == 1);
  });
  connect(RulesBitBtn, &QPushButton::clicked, this, [this] { RulesBitBtnClick(); });
  connect(RotationEdit, &QLineEdit::editingFinished, this, [this] { RotationEditExit(); });
  connect(XLocationEdit, &QLineEdit::editingFinished, this, [this] { XLocationEditExit(); });
  connect(yLocationEdit, &QLineEdit::editingFinished, this, [this] { YLocationEditExit(); });
  connect(FontDesButton, &QPushButton::clicked, this, [this] {
    // The font window gets the working text, not the component's own. Whatever it changes there
    // reaches the component through the Assign in ApplyChanges, and Cancel drops it.
    TExtendFontFrm font(this);
    font.InitDialog(DesignatorText.get(), Language);
    font.exec();
  });
  connect(FontCommButton, &QPushButton::clicked, this, [this] {
    TExtendFontFrm font(this);
    font.InitDialog(CommentText.get(), Language);
    font.exec();
  });
  // QLineEdit has no signal for a mouse press, so the press is caught in eventFilter.
  DesignatorTextEdit->installEventFilter(this);
  // Has to come after the buttons are created: InstallDialogKeys clears the default state of the
  // push buttons that exist when it runs.
  InstallDialogKeys(*this, "ESC1", "Ok1", ok);
}

// Defined here rather than in the header because the unique_ptr members need the complete TPCBText
// to delete it, and the header only declares that class.
TFrmComponentDialog::~TFrmComponentDialog() = default;

// A press on the designator box opens the designator window. The isEnabled test matters because a
// filter sees events before the box itself handles them, and Init may have disabled the box. The
// press is then passed on, so the box still reacts as usual.
bool TFrmComponentDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DesignatorTextEdit && event->type() == QEvent::MouseButtonPress && DesignatorTextEdit->isEnabled())
    DesignatorTextEditMouseDown();
  return QDialog::eventFilter(watched, event);
}

// Unit and Origin have to be set before ComponentToControls, which formats the values with them.
// The designator list, database and component are borrowed pointers, while the language is copied.
// A null component still gets its captions, but the boxes stay unfilled, and the handlers that
// need a component return at once.
void TFrmComponentDialog::Init(TPCBComponent* component, std::int32_t unitScale, std::uint8_t severalSelected,
                               const std::vector<std::string>* designators, std::string_view language,
                               TBrevanDatabase* database, TPCBDesignRuleSet* /*rules*/, TPoint origin,
                               const TLayerStack* /*layers*/) {
  // Pairs a caption id with the object name of the control that takes it. The names have to match
  // those given in the constructor. A name that finds no control is skipped.
  static constexpr TCaptionTarget kCaptions[] = {
      {661, ""},                   {662, "ComponentGroupBox"},  {663, "LayerLabel"},
      {664, "RotationLabel"},      {665, "XLocationLabel"},     {666, "YLocationLabel"},
      {669, "LockPrimsCheckBox"},  {670, "LockedCheckBox"},     {671, "DesignatorGroupBox"},
      {672, "DeTextLabel"},        {673, "DeHeightLabel"},      {674, "DeWidthLabel"},
      {675, "DeLayerLabel"},       {676, "DeRotationLabel"},    {677, "DeXLabel"},
      {678, "DeYLabel"},           {681, "DeHideCheckBox"},     {682, "DeMirrorCheckBox"},
      {679, "FontDesButton"},      {695, "FootprintGroupBox"},  {696, "FootNameLabel"},
      {697, "FootLibraryLabel"},   {698, "DescriptionLabel"},   {699, "FootDefaultLabel"},
      {683, "CommentGroupBox"},    {684, "CoTextLabel"},        {685, "CoHeightLabel"},
      {686, "CoWidthLabel"},       {687, "CoLayerLabel"},       {688, "CoRotationLabel"},
      {689, "CoXLabel"},           {690, "CoYLabel"},           {693, "ComHideCheckBox"},
      {694, "ComMirrorCheckBox"},  {691, "FontCommButton"},     {kOkCaptionId, "OkBrn"},
      {kCancelCaptionId, "CanceBtn"}};
  Designators = designators;
  Database = database;
  Language = std::string(language);
  ApplyDialogCaptions(*this, language, kCaptions);
  Unit = UnitOfScale(unitScale);
  Origin = origin;
  Component = component;
  if (component == nullptr) return;
  CommentText->Assign(&component->GetComment());
  DesignatorText->Assign(&component->GetDesignator());
  const TPoint at = component->GetPosition();
  // Rotations are stored in ten-thousandths of a degree. A component at 900000 with a text at
  // 1800000 gives an offset of 90 degrees. Converting to double before subtracting keeps the
  // difference from overflowing 32 bits.
  const auto offsets = [&](const TPCBText& text) {
    return TTextOffsets{{text.GetLocationX() - at.X, text.GetLocationY() - at.Y},
                        (static_cast<double>(text.GetRotation()) - component->GetRotation()) / 10000.0};
  };
  DesignatorOffsets = offsets(component->GetDesignator());
  CommentOffsets = offsets(component->GetComment());
  ComponentToControls();
  // Rotation, side, flags and the comment's text stay editable here. The disabled boxes hold
  // values that belong to one component.
  if (severalSelected == 1)
    for (QWidget* w : std::initializer_list<QWidget*>{XLocationEdit, yLocationEdit, DesignatorTextEdit, DexlocationEdit,
                                                       DeYLocationEdi, ComXLocationEdit, ComYLocationEdit})
      w->setEnabled(false);
}

// Needs a non-null Component and working texts that are already assigned, since the text boxes are
// filled from the copies and not from the component.
void TFrmComponentDialog::ComponentToControls() {
  // Side 1 is the top and maps to index 0. Other values are taken as the bottom, index 1.
  // ApplyChanges does the reverse.
  const int side = Component->GetSide() == 1 ? 0 : 1;
  LayerComboBox->setCurrentIndex(side);
  RotationEdit->setText(AngleQ(Component->GetRotation()));
  // Stores the exact position along with the rounded text, so a box that is not edited gives back
  // the same position on OK.
  ShowCoordinateInBox(XLocationEdit, Component->GetPosition().X, Origin.X, Unit);
  ShowCoordinateInBox(yLocationEdit, Component->GetPosition().Y, Origin.Y, Unit);
  LockedCheckBox->setChecked(Component->GetLocked() == 1);
  const auto show = [&](const TPCBText& text, QLineEdit* textBox, QLineEdit* height, QLineEdit* width,
                        QLineEdit* rotation, QLineEdit* x, QLineEdit* y) {
    textBox->setText(Q(text.GetText()));
    height->setText(LengthQ(text.GetBoxHeight(), Unit));
    width->setText(LengthQ(text.GetBoxWidth(), Unit));
    rotation->setText(AngleQ(text.GetRotation()));
    ShowCoordinateInBox(x, text.GetLocationX(), Origin.X, Unit);
    ShowCoordinateInBox(y, text.GetLocationY(), Origin.Y, Unit);
  };
  show(*DesignatorText, DesignatorTextEdit, DeHeightEdit, DeWidthEdit, DeRotationEdit, DexlocationEdit,
       DeYLocationEdi);
  show(*CommentText, CoTextEdit, CoHeightEdit, CoWidthEdit, ComRotationEdit, ComXLocationEdit, ComYLocationEdit);
  DeLayerComboBox->setCurrentIndex(side);
  ComLayerComboBox->setCurrentIndex(side);
  // The hidden flags are kept by the component, not by the texts, so they are read from it and
  // written back to it directly.
  DeHideCheckBox->setChecked(Component->GetDesignatorHidden() == 1);
  ComHideCheckBox->setChecked(Component->GetCommentHidden() == 1);
  DeMirrorCheckBox->setChecked(DesignatorText->GetMirror() != 0);
  ComMirrorCheckBox->setChecked(CommentText->GetMirror() != 0);
  if (const auto* footprint = Component->GetFootprint()) {
    FootNameEdit->setText(Q(footprint->GetName()));
    FootLibraryEdit->setText(Q(footprint->GetLibrary()));
    DesctiptionEdit->setText(Q(footprint->GetDescription()));
    FootDefaultEdit->setText(Q(footprint->GetDefaultName()));
  }
  // The exit handlers compare against the text as displayed, not the stored value. Leaving an
  // untouched box therefore is not taken for a change because of rounding.
  LastRotation = RotationEdit->text();
  LastX = XLocationEdit->text();
  LastY = yLocationEdit->text();
  HasLastRotation = HasLastX = HasLastY = true;
}

// Turns the two texts' boxes along with a changed component rotation. The change is measured from
// the last accepted text, not from the component, because the boxes already contain the earlier
// turns. An emptied box gets the last angle back.
void TFrmComponentDialog::RotationEditExit() {
  if (Component == nullptr) return;
  std::int32_t previous = Component->GetRotation();
  const bool remembered = HasLastRotation && ReadAngle(LastRotation, previous);
  const QString typed = Q(TrimTrailingBlanks(S(RotationEdit->text())));
  double change = 0;
  double newDegrees = 0;
  if (!typed.isEmpty()) {
    double degrees = 0;
    // The conversion runs only after the text has passed as a decimal number. The isfinite test
    // keeps an infinity away from fmod, which would return no number for it.
    if (IsDecimalText(typed) && std::isfinite(degrees = typed.trimmed().toDouble())) {
      // Brings the angle into one turn. fmod keeps the sign, hence the second step: 450 becomes
      // 90, 360 becomes 0, and -90 stays -90 until 360 is added to give 270.
      degrees = std::fmod(degrees, 360.0);
      if (degrees < 0) degrees += 360.0;
      RotationEdit->setText(Degrees(degrees));
      LastRotation = RotationEdit->text();
      HasLastRotation = true;
      const std::int32_t now = static_cast<std::int32_t>(std::lround(degrees * 10000));
      // Both angles are compared as whole ten-thousandths, so two spellings of one angle, such as
      // 90 and 90.0, count as no change. Going from 900000 to 2700000 gives a change of 180
      // degrees.
      if (remembered && now != previous) {
        change = (static_cast<double>(now) - previous) / 10000.0;
        newDegrees = degrees;
      }
    } else {
      // No angle: the text stays as typed for OK to refuse, the texts' boxes
      // untouched.
      return;
    }
  }
  // Reached with zero for an emptied box, for the same angle typed again, or when no earlier angle
  // could be read. The texts' boxes are then left as they are.
  if (change == 0) {
    RotationEdit->setText(LastRotation);
    return;
  }
  // The texts keep their angle relative to the component, and this replaces what was typed in
  // their rotation boxes. With the component at 90 and an offset of 90, the box shows 180.
  DeRotationEdit->setText(Degrees(newDegrees + DesignatorOffsets.Rotation));
  ComRotationEdit->setText(Degrees(newDegrees + CommentOffsets.Rotation));
  // The texts' locations as typed turn about the component's location as typed.
  const TPoint at = Component->GetPosition();
  const TPoint centre{ReadCoordinateBox(XLocationEdit, Origin.X, Unit, at.X),
                      ReadCoordinateBox(yLocationEdit, Origin.Y, Unit, at.Y)};
  // A box that cannot be read falls back to the working text's location. The result goes in with
  // plain setText, which leaves the remembered text alone. The box then counts as edited, and OK
  // reads the turned location from it.
  const auto turn = [&](QLineEdit* xBox, QLineEdit* yBox, const TPCBText& text) {
    const TPoint p{ReadCoordinateBox(xBox, Origin.X, Unit, text.GetLocationX()),
                   ReadCoordinateBox(yBox, Origin.Y, Unit, text.GetLocationY())};
    TPoint turned = p;
    RotatePoint(&turned, p.X, p.Y, centre.X, centre.Y, change);
    xBox->setText(CoordinateQ(turned.X, Origin.X, Unit));
    yBox->setText(CoordinateQ(turned.Y, Origin.Y, Unit));
  };
  turn(DexlocationEdit, DeYLocationEdi, *DesignatorText);
  turn(ComXLocationEdit, ComYLocationEdit, *CommentText);
}

void TFrmComponentDialog::XLocationEditExit() { LocationEditExit(true); }
void TFrmComponentDialog::YLocationEditExit() { LocationEditExit(false); }

// One handler for both axes, working in coordinates relative to Origin, as the boxes show them. A
// changed value moves the same axis of both texts' boxes, replacing what was typed there.
void TFrmComponentDialog::LocationEditExit(bool x) {
  if (Component == nullptr) return;
  QLineEdit* box = x ? XLocationEdit : yLocationEdit;
  QString& last = x ? LastX : LastY;
  bool& hasLast = x ? HasLastX : HasLastY;
  const std::int32_t own = x ? Component->GetPosition().X - Origin.X : Component->GetPosition().Y - Origin.Y;
  // The last text is read the same way as the new one, so both carry the same rounding and an
  // unchanged box compares equal.
  const std::int32_t previous = hasLast ? ReadLength(last, Unit, own, true) : own;
  const bool hadLast = hasLast;
  const QString typed = Q(TrimTrailingBlanks(S(box->text())));
  // An emptied box keeps the location and a text that is no length stays as
  // typed for OK to refuse: neither moves the texts' boxes.
  if (!IsLengthText(typed, Unit, true)) return;
  const std::int32_t now = ReadLength(typed, Unit, previous, true);
  // Rewrites the typed value in the dialog's own format. The box is set only if that differs, and
  // the result becomes the text to compare with next time.
  const QString shown = LengthQ(now, Unit);
  if (shown != box->text()) box->setText(shown);
  last = box->text();
  hasLast = true;
  // Without a change the texts' boxes keep whatever the user typed into them.
  if (now == previous || !hadLast) return;
  // With an offset of 50, a component moved from 1000 to 1200 puts the text at 1250, whatever its
  // box held before.
  const std::int32_t de = x ? DesignatorOffsets.Location.X : DesignatorOffsets.Location.Y;
  const std::int32_t co = x ? CommentOffsets.Location.X : CommentOffsets.Location.Y;
  (x ? DexlocationEdit : DeYLocationEdi)->setText(LengthQ(now + de, Unit));
  (x ? ComXLocationEdit : ComYLocationEdit)->setText(LengthQ(now + co, Unit));
}

// Works on a local string, and the box changes only if the window is accepted. The component
// itself gets the new designator at OK.
void TFrmComponentDialog::DesignatorTextEditMouseDown() {
  std::string designator = S(DesignatorTextEdit->text());
  TDesignatorDlg dialog(this);
  dialog.InitDialog(designator, Designators);
  if (dialog.exec() == QDialog::Accepted) DesignatorTextEdit->setText(Q(designator));
}

// The rule window is given the database itself and the component's id. This dialog's OK and Cancel
// neither apply nor take back what is done there.
void TFrmComponentDialog::RulesBitBtnClick() {
  if (Database == nullptr || Component == nullptr) return;
  RunDesignRuleDialog(this, *Database, Component->GetID(), Language, kFocusComponent);
}

// Writes the boxes into a working text, not into the component. An emptied text box keeps the old
// text, and a rotation that cannot be read keeps the old rotation.
void TFrmComponentDialog::ApplyText(TPCBText& text, QLineEdit* textBox, QLineEdit* xBox, QLineEdit* yBox,
                                    QLineEdit* rotationBox, TPoint moveOffset) {
  const std::string typed = TrimTrailingBlanks(S(textBox->text()));
  if (!typed.empty()) text.SetText(typed);
  const TPoint present = text.GetLocation();
  // Unedited boxes return the exact stored location, so comparing with the present one shows
  // whether they were left alone. A text at (500, 300) with a move of (100, 0) then goes to (600,
  // 300). If an exit handler has already rewritten the boxes, the locations differ and the offset
  // is not added a second time.
  const TPoint location{ReadCoordinateBox(xBox, Origin.X, Unit, present.X),
                        ReadCoordinateBox(yBox, Origin.Y, Unit, present.Y)};
  // Boxes left alone: the text follows the component's move.
  if (location == present)
    text.SetLocation({present.X + moveOffset.X, present.Y + moveOffset.Y});
  else
    text.SetLocation(location);
  std::int32_t rotation = 0;
  if (ReadAngle(rotationBox->text(), rotation)) text.SetRotation(rotation);
}

// Changes nothing in the component. The values read are discarded, which is why 0 serves as the
// current value, and ApplyChanges reads the boxes again. The first refusal ends the check, so the
// user sees one message at a time.
bool TFrmComponentDialog::BoxesRead() {
  std::int32_t value = 0;
  const struct {
    QLineEdit* Box;
    std::int32_t Origin;
    const char* Field;
  } coordinates[] = {{XLocationEdit, Origin.X, "X Location"},        {yLocationEdit, Origin.Y, "Y Location"},
                     {DexlocationEdit, Origin.X, "Designator X"},    {DeYLocationEdi, Origin.Y, "Designator Y"},
                     {ComXLocationEdit, Origin.X, "Comment X"},      {ComYLocationEdit, Origin.Y, "Comment Y"}};
  for (const auto& c : coordinates)
    if (!TakeCoordinateBox(c.Box, c.Origin, Unit, 0, value, c.Field)) return false;
  const struct {
    QLineEdit* Box;
    const char* Field;
  } angles[] = {
      {RotationEdit, "Rotation"}, {DeRotationEdit, "Designator Rotation"}, {ComRotationEdit, "Comment Rotation"}};
  for (const auto& a : angles)
    if (!TakeAngleBox(a.Box, 0, value, a.Field)) return false;
  // The limit applies to the component's own rotation; 0 and 360 themselves are accepted. An empty
  // box does not read as an angle, so it passes here and leaves the rotation as it is.
  if (ReadAngle(RotationEdit->text(), value) && (value < 0 || value > 3600000))
    return RefuseBox(RotationEdit, "Rotation: \"" + TrimTrailingBlanks(S(RotationEdit->text())) +
                                       "\" is not an angle from 0 to 360 degrees");
  return true;
}

// The order matters. Rotation and move act on the component first, then the boxes go into the
// working texts, and Assign replaces the component's texts with those. Side, mirror and layer come
// last, since Assign would otherwise overwrite them.
void TFrmComponentDialog::ApplyChanges() {
  if (Component == nullptr) return;
  std::int32_t rotation = 0;
  if (ReadAngle(RotationEdit->text(), rotation) && rotation >= 0 && rotation <= 3600000) {
    // The change is in degrees. For a component not on side 1 its sign is reversed: going from 0
    // to 90 passes 90 for the top and -90 for the bottom. The side still has its old value here,
    // as SetSide runs later.
    double change = (static_cast<double>(rotation) - Component->GetRotation()) / 10000.0;
    if (Component->GetSide() != 1) change = -change;
    if (change != 0) Component->Rotate(0, 0, 1, change);
  }
  // Read after the rotation, so the move is measured from where the component then lies.
  const TPoint old = Component->GetPosition();
  const TPoint location{ReadCoordinateBox(XLocationEdit, Origin.X, Unit, old.X),
                        ReadCoordinateBox(yLocationEdit, Origin.Y, Unit, old.Y)};
  // The subtraction is done in 64 bits because the difference of two 32-bit coordinates can exceed
  // 32 bits.
  if (std::abs(static_cast<std::int64_t>(location.X) - old.X) >= kComponentMoveThreshold ||
      std::abs(static_cast<std::int64_t>(location.Y) - old.Y) >= kComponentMoveThreshold)
    Component->MoveTo(location);
  const TPoint moveOffset{location.X - old.X, location.Y - old.Y};
  Component->SetDesignatorHidden(DeHideCheckBox->isChecked() ? 1 : 0);
  Component->SetCommentHidden(ComHideCheckBox->isChecked() ? 1 : 0);
  Component->SetLocked(LockedCheckBox->isChecked() ? 1 : 0);
  ApplyText(*DesignatorText, DesignatorTextEdit, DexlocationEdit, DeYLocationEdi, DeRotationEdit, moveOffset);
  ApplyText(*CommentText, CoTextEdit, ComXLocationEdit, ComYLocationEdit, ComRotationEdit, moveOffset);
  if (auto* footprint = Component->GetFootprint()) {
    footprint->SetLibrary(S(FootLibraryEdit->text()));
    footprint->SetDescription(S(DesctiptionEdit->text()));
    footprint->SetDefaultName(S(FootDefaultEdit->text()));
    footprint->SetName(S(FootNameEdit->text()));
  }
  // Takes over the working texts as a whole, including what the font window changed in them.
  Component->GetComment().Assign(CommentText.get());
  Component->GetDesignator().Assign(DesignatorText.get());
  const bool bottom = LayerComboBox->currentIndex() == 1;
  Component->SetSide(bottom ? 0 : 1);
  // Works on the component's own texts after the Assign, so the chosen side decides their mirror
  // and layer whatever the working copies held.
  for (TPCBText* text : {&Component->GetDesignator(), &Component->GetComment()}) {
    text->SetMirror(bottom ? 1 : 0);
    text->SetLayer(bottom ? kBottomOverlay : kTopOverlay);
  }
}

}  // namespace board
