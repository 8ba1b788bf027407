/*
 * Runs the editor window for a single board text. InitDialog stores the mode, origin, display unit
 * and layer stack, loads the given text into the working copy, and calls ShowProperties to fill
 * the boxes. The mode decides which layers are offered, which check boxes can be changed and
 * whether a press on the text box opens the designator chooser. On OK, SaveProperties moves the
 * boxes into the copy, and only when that succeeds is the copy assigned to the caller's text.
 * InitDialog must therefore run before the dialog is shown, since saving uses the same origin and
 * unit as showing.
 */
#include "board/editor/dialogs/StringDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/PrimitiveDialogs.h"
#include "board/editor/dialogs/SmallDialogs.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/shapes/PCBText.h"

namespace board {

TFrmStringDialog::TFrmStringDialog(QWidget* owner) : QDialog(owner), Working(std::make_unique<TPCBText>()) {
  setObjectName(QStringLiteral("FrmStringDialog"));
  setWindowTitle(QStringLiteral("String"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("Picture"));
  const QPixmap pixmap = LoadDialogPicture("String.jpg");
  if (!pixmap.isNull()) picture->setPixmap(pixmap);
  top->addWidget(picture);
  auto* fields = new QGridLayout;
  // The object names given here matter beyond lookup by hand: the caption table in InitDialog
  // names the same labels, so a rename must be made in both places.
  const auto edit = [this, fields](const char* name, const char* labelName, const char* caption, int row) {
    auto* label = new QLabel(QString::fromLatin1(caption), this);
    label->setObjectName(QString::fromLatin1(labelName));
    auto* made = new QLineEdit(this);
    made->setObjectName(QString::fromLatin1(name));
    fields->addWidget(label, row, 0);
    fields->addWidget(made, row, 1);
    return made;
  };
  LocationXEdit = edit("LocationXEdit", "LocationXLabel", "Location X:", 0);
  LocationYEdit = edit("LocationYEdit", "LocationYLabel", "Y:", 1);
  RotationEdit = edit("RotationEdit", "RotationLabel", "Rotation:", 2);
  top->addLayout(fields, 1);
  layout->addLayout(top);

  ProperitesGroupBox = new QGroupBox(QStringLiteral("Properties"), this);
  ProperitesGroupBox->setObjectName(QStringLiteral("ProperitesGroupBox"));
  auto* grid = new QGridLayout(ProperitesGroupBox);
  auto* textLabel = new QLabel(QStringLiteral("Text"), ProperitesGroupBox);
  textLabel->setObjectName(QStringLiteral("TextLabel"));
  TextComboBox = new QLineEdit(ProperitesGroupBox);
  TextComboBox->setObjectName(QStringLiteral("TextComboBox"));
  // QLineEdit has no clicked signal, so eventFilter watches this box to notice a mouse press on
  // it.
  TextComboBox->installEventFilter(this);
  auto* layerLabel = new QLabel(QStringLiteral("Layer"), ProperitesGroupBox);
  layerLabel->setObjectName(QStringLiteral("LayerLabel"));
  LayerComboBox = new QComboBox(ProperitesGroupBox);
  LayerComboBox->setObjectName(QStringLiteral("LayerComboBox"));
  LockedCheckBox = new QCheckBox(QStringLiteral("Locked"), ProperitesGroupBox);
  LockedCheckBox->setObjectName(QStringLiteral("LockedCheckBox"));
  MirrorCheckBox = new QCheckBox(QStringLiteral("Mirror"), ProperitesGroupBox);
  MirrorCheckBox->setObjectName(QStringLiteral("MirrorCheckBox"));
  FontButton = new QPushButton(QStringLiteral("Font"), ProperitesGroupBox);
  FontButton->setObjectName(QStringLiteral("FontButton"));
  grid->addWidget(textLabel, 0, 0);
  grid->addWidget(TextComboBox, 0, 1);
  grid->addWidget(layerLabel, 1, 0);
  grid->addWidget(LayerComboBox, 1, 1);
  grid->addWidget(LockedCheckBox, 2, 0);
  grid->addWidget(MirrorCheckBox, 2, 1);
  grid->addWidget(FontButton, 3, 1);
  layout->addWidget(ProperitesGroupBox);

  AddOkCancelRow(*this, layout, OkButton, "OkButton", "OK", CancelButton, "CancelButton");
  connect(FontButton, &QPushButton::clicked, this, [this] { FontButtonClick(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { ESC1Click(); });
  InstallDialogKeys(*this, "ESC1", "Ok1", [this] { OK1Click(); });
}

// Defined here because the header only forward-declares TPCBText, and the unique_ptr needs the
// complete type to delete it.
TFrmStringDialog::~TFrmStringDialog() = default;

void TFrmStringDialog::InitDialog(TPCBText* text, std::int32_t scale, std::uint8_t mode,
                                  const std::vector<std::string>* designators, std::string_view languageName,
                                  std::uint8_t positionLocked, const TPoint& origin, const TLayerStack* layers) {
  // Only the pointer is kept, as with the text and the layers below, so the caller must keep all
  // three alive while the dialog is in use. The language name is copied into a string.
  Designators = designators;
  Mode = mode;
  Language = std::string(languageName);
  static constexpr TCaptionTarget kTargets[] = {
      {1371, ""},
      {1372, "RotationLabel"},
      {1373, "LocationXLabel"},
      {1374, "LocationYLabel"},
      {1375, "ProperitesGroupBox"},
      {1376, "TextLabel"},
      {1377, "LayerLabel"},
      {1380, "LockedCheckBox"},
      {1381, "MirrorCheckBox"},
      {1378, "FontButton"},
      {kOkCaptionId, "OkButton"},
      {kCancelCaptionId, "CancelButton"},
  };
  ApplyDialogCaptions(*this, languageName, kTargets);
  Given = text;
  // With a null text the working copy keeps what it already holds, and the dialog still opens on
  // it.
  if (Given != nullptr) Working->Assign(Given);
  Layers = layers;
  UnitNow = UnitOfScale(scale);
  Origin = origin;
  // Must come after the mode, layers, unit and origin are set, because ShowProperties reads all
  // four.
  ShowProperties();
  // The lock covers the position and the text only; rotation and layer can still be edited.
  // SaveProperties still reads the disabled boxes.
  if (positionLocked == 1) {
    LocationXEdit->setEnabled(false);
    LocationYEdit->setEnabled(false);
    TextComboBox->setEnabled(false);
  }
}

void TFrmStringDialog::ShowProperties() {
  const TPCBText& text = *Working;
  // The origin and unit passed here are the ones SaveProperties hands to TakeCoordinateBox, so
  // showing and reading must be changed together.
  ShowCoordinateInBox(LocationXEdit, text.GetLocationX(), Origin.X, UnitNow);
  ShowCoordinateInBox(LocationYEdit, text.GetLocationY(), Origin.Y, UnitNow);
  TextComboBox->setText(Q(text.GetText()));
  LayerComboBox->clear();
  const TLayer* own = Layers != nullptr ? Layers->GetLayer(text.GetLayer()) : nullptr;
  // Stays -1 when the text's own layer is not in the list. The combo box then has no current item
  // and its text is empty, so SaveProperties leaves the layer alone instead of moving the text to
  // the first entry.
  int selected = -1;
  if (Layers != nullptr) {
    for (std::int32_t index = 0; index < Layers->GetCount(); ++index) {
      const TLayer* layer = Layers->GetLayerByIndex(index);
      if (layer == nullptr || layer->GetEnabled() != 1 || layer->GetVisible() != 1) continue;
      const std::int32_t code = layer->GetCode();
      // A footprint text may go only on the two overlay layers. In the other modes the code must
      // be above 48, so 48 is left out and 49 is offered.
      const bool offered = Mode == kStringFootprintText ? (code == kTopOverlay || code == kBottomOverlay) : code > 48;
      if (!offered) continue;
      LayerComboBox->addItem(Q(layer->GetName()));
      // The text's own layer only when it is offered: a text on copper shows none.
      if (selected < 0 && own != nullptr && own->GetCode() == code) selected = LayerComboBox->count() - 1;
    }
  }
  LayerComboBox->setCurrentIndex(selected);
  LockedCheckBox->setChecked(text.GetLocked() == 1);
  MirrorCheckBox->setChecked(text.GetMirror() == 1);
  // A disabled check box still shows the text's state, and SaveProperties writes that state back,
  // so the flag survives an OK in modes where it cannot be changed.
  LockedCheckBox->setEnabled(Mode != kStringFootprintText);
  MirrorCheckBox->setEnabled(Mode == kStringFree);
  RotationEdit->setText(AngleQ(text.GetRotation()));
}

bool TFrmStringDialog::SaveProperties() {
  TPCBText& text = *Working;
  // The location and the rotation are read first: refused, the dialog stays
  // open and the text as it was.
  const TPoint current = text.GetLocation();
  // The boxes are read into these locals, starting from the present values, and reach the working
  // copy only after all three have been accepted.
  TPoint point = current;
  std::int32_t rotation = text.GetRotation();
  // A footprint's text lies about the footprint's reference point.
  const TCoordinateWorld world =
      Mode == kStringFootprintText ? TCoordinateWorld::Footprint : TCoordinateWorld::BoardSquare;
  // The reads stop at the first refused box, so the later boxes are not checked in that attempt.
  if (!TakeCoordinateBox(LocationXEdit, Origin.X, UnitNow, current.X, point.X, "Location X", world) ||
      !TakeCoordinateBox(LocationYEdit, Origin.Y, UnitNow, current.Y, point.Y, "Location Y", world) ||
      !TakeAngleBox(RotationEdit, text.GetRotation(), rotation, "Rotation"))
    return false;
  // A box holding only blanks trims to an empty string, and the old text is kept; "R1  " is stored
  // as "R1".
  const std::string typed = TrimTrailingBlanks(S(TextComboBox->text()));
  if (!typed.empty()) text.SetText(typed);
  const std::string layerText = TrimTrailingBlanks(S(LayerComboBox->currentText()));
  if (Layers != nullptr && !layerText.empty()) {
    // The layer is found again by its name, not by its list position, because the list skips
    // layers. A code of 0 leaves the layer unchanged.
    const std::int32_t code = Layers->FindCodeByName(layerText);
    if (code != 0) text.SetLayer(code);
  }
  text.SetMirror(MirrorCheckBox->isChecked() ? 1 : 0);
  text.SetLocked(LockedCheckBox->isChecked() ? 1 : 0);
  if (ValueDiffers(point.X, current.X) || ValueDiffers(point.Y, current.Y)) text.SetLocation(point);
  if (rotation != text.GetRotation()) text.SetRotation(rotation);
  return true;
}

void TFrmStringDialog::OkButtonClick() {
  // A refused box returns here before done, which keeps the dialog open for correction.
  if (!SaveProperties()) return;
  // Without a given text the result remains in the working copy, which the caller can read through
  // Copy().
  if (Given != nullptr) Given->Assign(Working.get());
  done(QDialog::Accepted);
}

// Nothing needs undoing, since the given text is written only by OkButtonClick.
void TFrmStringDialog::ESC1Click() { done(QDialog::Rejected); }

void TFrmStringDialog::FontButtonClick() {
  TExtendFontFrm chooser(this);
  // The chooser gets the working copy itself, so a font change reaches the given text only with a
  // later OK.
  chooser.InitDialog(Working.get(), Language);
  chooser.exec();
}

void TFrmStringDialog::TextComboBoxMouseDown() {
  if (Mode != kStringDesignator) return;
  // The chooser works on a local string, and its result goes to the box only when accepted; the
  // working copy receives it in SaveProperties.
  std::string designator = S(TextComboBox->text());
  TDesignatorDlg chooser(this);
  chooser.InitDialog(designator, Designators);
  if (chooser.exec() == QDialog::Accepted) TextComboBox->setText(Q(designator));
}

bool TFrmStringDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TextComboBox && event->type() == QEvent::MouseButtonPress && Mode == kStringDesignator) {
    TextComboBoxMouseDown();
    // Consumes the press so that the line edit does not also handle it after the chooser closes.
    // In other modes the event passes on and the text is edited in place.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace board
