/*
 * Builds two property dialogs widget by widget and moves values between their boxes and one board
 * object held by plain pointer. A constructor lays out the widgets and connects OK to
 * ApplyChanges; Init must run next, since it stores the object, the layer stack and the display
 * unit that ApplyChanges later reads with. The object is written only in ApplyChanges, so Cancel,
 * which just closes the dialog, leaves it as it was. The coordinate dialog also keeps its own
 * TPCBText between Init and OK, so that font changes wait for OK as well.
 */
#include "board/editor/dialogs/MarkerDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/editor/dialogs/SmallDialogs.h"
#include "board/model/dimensions/Coordinate.h"
#include "board/model/dimensions/Original.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/shapes/PCBText.h"
#include "platform/Texts.h"

namespace board {

namespace {

// One label and edit box pair for AddRows. Label and Name are the object names of the two widgets,
// while Text is the caption shown, so swapping Label and Text still compiles but breaks lookups by
// name.
struct TEditRow {
  const char* Label;
  const char* Text;
  // Address of the dialog's own member pointer, through which AddRows hands the new box back to
  // the dialog.
  QLineEdit** Edit;
  const char* Name;
};

void AddRows(QGridLayout* grid, std::initializer_list<TEditRow> rows, int& row) {
  for (const TEditRow& r : rows) {
    *r.Edit = Named(new QLineEdit, r.Name);
    grid->addWidget(Named(new QLabel(QString::fromLatin1(r.Text)), r.Label), row, 0);
    grid->addWidget(*r.Edit, row++, 1);
  }
}

// Sets both button pointers but connects Cancel alone. Each constructor connects OK itself, after
// this call, because `ok` holds no button before it.
void AddOkCancel(QDialog* dialog, QVBoxLayout* root, QPushButton*& ok, QPushButton*& cancel) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  // The stretch added first takes up the spare width and keeps both buttons at the right end of
  // the row.
  ok = Named(new QPushButton(QStringLiteral("OK")), "OKButton");
  cancel = Named(new QPushButton(QStringLiteral("Cancel")), "CancelButton");
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  root->addLayout(buttons);
  QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(QDialog::Rejected); });
}

// With `editable` false the user can only pick a listed entry; with true any typed text is
// accepted and must be handled when it is read.
QComboBox* Combo(const char* name, bool editable) {
  auto* combo = Named(new QComboBox, name);
  combo->setEditable(editable);
  return combo;
}

}  // namespace

// ---- coordinate marker ----

TCoordinateDialogue::TCoordinateDialogue(QWidget* owner) : QDialog(owner), Text(std::make_unique<TPCBText>()) {
  setWindowTitle(QStringLiteral("Coordinate"));
  auto* root = new QVBoxLayout(this);
  auto* group = Named(new QGroupBox(QStringLiteral("Properties")), "PropertiesGroupBox");
  auto* grid = new QGridLayout(group);
  int row = 0;
  AddRows(grid,
          {{"TextWidthLabel", "Text  Width", &TextWidthEdit, "TextWidthEdit"},
           {"LineWidthLabel", "Line  Width", &LineWidthEdit, "LineWidthEdit"},
           {"SizeLabel", "Size", &SizeEdit, "SizeEdit"},
           {"TextHeightLabel", "Text Height", &TextHeightEdit, "TextHeightEdit"},
           {"LocationXLabel", "Location X:", &LocationXEdit, "LocationXEdit"},
           {"LocationYLabel", "Location Y:", &LocationYEdit, "LocationYEdit"}},
          row);
  // These two boxes are for display only: Init fills them and ApplyChanges never reads them. The
  // text's height and width reach the marker from the working text instead. The lines must follow
  // AddRows, which creates the boxes.
  TextWidthEdit->setEnabled(false);
  TextHeightEdit->setEnabled(false);
  LayerComboBox = Combo("LayerComboBox", false);
  UnitStyleComboBox = Combo("UnitStyleComboBox", false);
  // The order is the stored value: ApplyChanges saves the index, so "None" is 0, "Nomal" 1 and
  // "Brackets" 2. Reordering the entries would change the meaning of saved markers.
  UnitStyleComboBox->addItems({QStringLiteral("None"), QStringLiteral("Nomal"), QStringLiteral("Brackets")});
  grid->addWidget(Named(new QLabel(QStringLiteral("Layer")), "LayerLabel"), row, 0);
  grid->addWidget(LayerComboBox, row++, 1);
  grid->addWidget(Named(new QLabel(QStringLiteral("Unit Style")), "UnitStyleLabel"), row, 0);
  grid->addWidget(UnitStyleComboBox, row++, 1);
  LockedCheckBox = Named(new QCheckBox(QStringLiteral("Locked")), "LockedCheckBox");
  grid->addWidget(LockedCheckBox, row++, 0);
  FontButton = Named(new QPushButton(QStringLiteral("Font")), "FontButton");
  grid->addWidget(FontButton, row - 1, 1);
  root->addWidget(group);
  AddOkCancel(this, root, OKButton, CancelButton);
  connect(OKButton, &QPushButton::clicked, this, [this] { ApplyChanges(); });
  connect(FontButton, &QPushButton::clicked, this, [this] { FontButtonClick(); });
  InstallDialogKeys(*this, "ESC", "OkEnter", [this] { ApplyChanges(); });
}

// Defined here, where TPCBText is a complete type; the header only forward declares it, and the
// unique_ptr could not delete it there.
TCoordinateDialogue::~TCoordinateDialogue() = default;

// Loads the marker into the boxes. The captions are applied even for a null marker, but the boxes
// are then left alone and OK merely closes the dialog. Marker and layer stack are kept by pointer
// and must outlive the dialog's use.
void TCoordinateDialogue::Init(TBaseCoordinate* marker, std::int32_t unitScale, std::string_view language,
                               const TLayerStack* layers) {
  // The names must match the object names given in the constructor, which are plain strings that
  // the compiler can't check.
  static constexpr TCaptionTarget kCaptions[] = {
      {3261, ""},           {3262, "TextWidthLabel"},   {3263, "LineWidthLabel"}, {3264, "SizeLabel"},
      {3265, "TextHeightLabel"}, {3266, "LocationXLabel"}, {3267, "LocationYLabel"}, {3268, "PropertiesGroupBox"},
      {3269, "LayerLabel"}, {3271, "UnitStyleLabel"},   {3272, "LockedCheckBox"}, {kOkCaptionId, "OKButton"},
      {kCancelCaptionId, "CancelButton"}};
  ApplyDialogCaptions(*this, language, kCaptions);
  Marker = marker;
  Layers = layers;
  // Kept as an owned string because FontButtonClick needs it long after the caller's view may have
  // ended.
  Language = std::string(language);
  Unit = UnitOfScale(unitScale);
  if (marker == nullptr) return;
  // From here on the font dialog works on this copy. The marker's own text is not touched until
  // ApplyChanges.
  Text->Assign(marker->GetText());
  LineWidthEdit->setText(LengthQ(marker->GetLineWidth(), Unit));
  SizeEdit->setText(LengthQ(marker->GetSize(), Unit));
  LocationXEdit->setText(LengthQ(marker->GetLocation().X, Unit));
  LocationYEdit->setText(LengthQ(marker->GetLocation().Y, Unit));
  TextHeightEdit->setText(LengthQ(marker->GetTextBoxHeight(), Unit));
  TextWidthEdit->setText(LengthQ(marker->GetTextBoxWidth(), Unit));
  // Emptied first so that a second Init doesn't list the layers twice.
  LayerComboBox->clear();
  const TLayer* own = layers != nullptr ? layers->GetLayer(marker->GetLayer()) : nullptr;
  // Only enabled mechanical layers are offered, both end codes included. Without a layer stack the
  // list stays empty, and ApplyChanges then keeps the marker's layer.
  for (std::int32_t code = kFirstMechanical; code <= kLastMechanical; ++code) {
    const TLayer* layer = layers != nullptr ? layers->GetLayer(code) : nullptr;
    if (layer == nullptr || layer->GetEnabled() != 1) continue;
    LayerComboBox->addItem(Q(layer->GetName()));
    if (own != nullptr && platform::SameText(layer->GetName(), own->GetName()))
      LayerComboBox->setCurrentIndex(LayerComboBox->count() - 1);
  }
  // A style above 2 has no entry in the list and is shown as index 0.
  UnitStyleComboBox->setCurrentIndex(marker->GetStyle() <= 2 ? marker->GetStyle() : 0);
  LockedCheckBox->setChecked(marker->GetLocked() == 1);
}

// Runs the font dialog on the working text and ignores how it was closed. Whatever the working
// text holds afterwards is what OK copies to the marker.
void TCoordinateDialogue::FontButtonClick() {
  TExtendFontFrm font(this);
  font.InitDialog(Text.get(), Language);
  font.exec();
}

// Writes the boxes back in the unit chosen by Init, then closes as accepted. Each length is read
// with the marker's present value as an argument, so every read has to come before the setter that
// replaces that value.
void TCoordinateDialogue::ApplyChanges() {
  if (Marker != nullptr) {
    Marker->SetLineWidth(ReadLength(LineWidthEdit->text(), Unit, Marker->GetLineWidth()));
    Marker->SetSize(ReadLength(SizeEdit->text(), Unit, Marker->GetSize()));
    Marker->SetLocation({ReadLength(LocationXEdit->text(), Unit, Marker->GetLocation().X, true),
                         ReadLength(LocationYEdit->text(), Unit, Marker->GetLocation().Y, true)});
    const std::string layer = S(LayerComboBox->currentText());
    if (!layer.empty() && Layers != nullptr) {
      const std::int32_t code = Layers->FindCodeByName(layer);
      // The list holds names, so the code is looked up again here. Code 0 counts as no match and
      // leaves the layer unchanged.
      if (code != 0) Marker->SetLayer(static_cast<std::uint16_t>(code));
    }
    // The index is -1 when nothing is selected; the cast would turn that into 255, hence the test.
    if (UnitStyleComboBox->currentIndex() >= 0)
      Marker->SetStyle(static_cast<std::uint8_t>(UnitStyleComboBox->currentIndex()));
    Marker->SetLocked(LockedCheckBox->isChecked() ? 1 : 0);
    // Only height, width and font are copied from the working text, so any other difference
    // between the two texts is not carried over. The marker must have a text, as the pointer is
    // used without a test.
    TPCBText* text = Marker->GetText();
    text->SetHeight(Text->GetHeight());
    text->SetWidth(Text->GetWidth());
    text->SetFontID(Text->GetFontID());
  }
  done(QDialog::Accepted);
}

// ---- original dimension ----

TOriginoalDimensionForm::TOriginoalDimensionForm(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("OriginoalDimension"));
  auto* root = new QVBoxLayout(this);
  auto* group = Named(new QGroupBox(QStringLiteral("Properties")), "PropertiesGroupBox");
  auto* grid = new QGridLayout(group);
  int row = 0;
  AddRows(grid,
          {{"StartXLabel", "StartX", &StartXEdit, "StartXEdit"},
           {"StartYLabel", "StartY", &StartYEdit, "StartYEdit"},
           {"EndXLabel", "EndX", &EndXEdit, "EndXEdit"},
           {"EndYLabel", "EndY", &EndYEdit, "EndYEdit"},
           {"LineWidthLabel", "Line Width", &LineWidthEdit, "LineWidthEdit"},
           {"TextWidthLabel", "Text Width", &TextWidthEdit, "TextWidthEdit"},
           {"HeightLabel", "Height", &HeightEdit, "HeightEdit"},
           {"TextHeightLabel", "Text Height", &TextHeightEdit, "TextHeightEdit"}},
          row);
  LayerComboBox = Combo("LayerComboBox", false);
  FontComboBox = Combo("FontComboBox", true);
  UnitStyleComboBox = Combo("UnitStyleComboBox", true);
  const struct {
    const char* label;
    const char* text;
    QComboBox* combo;
  } combos[] = {{"LayerLabel", "Layer", LayerComboBox},
                {"FontLabel", "Font", FontComboBox},
                {"UnitStyleLabel", "Unit Style", UnitStyleComboBox}};
  for (const auto& c : combos) {
    grid->addWidget(Named(new QLabel(QString::fromLatin1(c.text)), c.label), row, 0);
    grid->addWidget(c.combo, row++, 1);
  }
  LockedCheckBox = Named(new QCheckBox(QStringLiteral("Locked")), "LockedCheckBox");
  grid->addWidget(LockedCheckBox, row++, 0);
  root->addWidget(group);
  AddOkCancel(this, root, OKButton, CancelButton);
  connect(OKButton, &QPushButton::clicked, this, [this] { ApplyChanges(); });
}

TOriginoalDimensionForm::~TOriginoalDimensionForm() = default;

// Loads the dimension in the given unit. As in the coordinate dialog, a null dimension gets
// captions only, and the pointers must stay valid until the dialog is done.
void TOriginoalDimensionForm::Init(TBaseOriginal* dimension, std::int32_t unitScale, std::string_view language,
                                   const TLayerStack* layers) {
  static constexpr TCaptionTarget kCaptions[] = {
      {1001, ""},           {1002, "StartXLabel"},    {1003, "StartYLabel"},   {1004, "LineWidthLabel"},
      {1005, "TextWidthLabel"}, {1006, "HeightLabel"}, {1007, "EndXLabel"},     {1008, "EndYLabel"},
      {1009, "TextHeightLabel"}, {1010, "PropertiesGroupBox"}, {1011, "LayerLabel"}, {1012, "FontLabel"},
      {1013, "UnitStyleLabel"}, {1014, "LockedCheckBox"}, {kOkCaptionId, "OKButton"}, {kCancelCaptionId, "CancelButton"}};
  ApplyDialogCaptions(*this, language, kCaptions);
  Dimension = dimension;
  Layers = layers;
  Unit = UnitOfScale(unitScale);
  if (dimension == nullptr) return;
  StartXEdit->setText(LengthQ(dimension->GetStartPoint().X, Unit));
  StartYEdit->setText(LengthQ(dimension->GetStartPoint().Y, Unit));
  EndXEdit->setText(LengthQ(dimension->GetEndPoint().X, Unit));
  EndYEdit->setText(LengthQ(dimension->GetEndPoint().Y, Unit));
  LineWidthEdit->setText(LengthQ(dimension->GetLineWidth(), Unit));
  TextWidthEdit->setText(LengthQ(dimension->GetTextWidth(), Unit));
  HeightEdit->setText(LengthQ(dimension->GetHeight(), Unit));
  LayerComboBox->clear();
  const TLayer* own = layers != nullptr ? layers->GetLayer(dimension->GetLayer()) : nullptr;
  // Goes through the whole stack by index, not just the mechanical layers, and lists the enabled
  // ones. A null stack ends the loop before its first pass.
  for (std::int32_t i = 0; layers != nullptr && i < layers->GetCount(); ++i) {
    const TLayer* layer = layers->GetLayerByIndex(i);
    if (layer->GetEnabled() != 1) continue;
    LayerComboBox->addItem(Q(layer->GetName()));
    if (own != nullptr && layer->GetName() == own->GetName()) LayerComboBox->setCurrentIndex(LayerComboBox->count() - 1);
  }
  LockedCheckBox->setChecked(dimension->GetLocked() == 1);
}

// Writes the boxes to the dimension and closes as accepted; with no dimension it only closes.
void TOriginoalDimensionForm::ApplyChanges() {
  if (Dimension != nullptr) {
    TBaseOriginal& d = *Dimension;
    // A box that is empty or holds only spaces skips its setter, so the stored size survives. This
    // guards the four sizes; the start and end coordinates below are read without it.
    const auto filled = [](const QLineEdit* edit) { return !edit->text().trimmed().isEmpty(); };
    if (filled(LineWidthEdit)) d.SetLineWidth(ReadLength(LineWidthEdit->text(), Unit, d.GetLineWidth()));
    if (filled(TextWidthEdit)) d.SetTextWidth(ReadLength(TextWidthEdit->text(), Unit, d.GetTextWidth()));
    if (filled(HeightEdit)) d.SetHeight(ReadLength(HeightEdit->text(), Unit, d.GetHeight()));
    if (filled(TextHeightEdit)) d.SetTextHeight(ReadLength(TextHeightEdit->text(), Unit, d.GetTextHeight()));
    d.SetStartPoint({ReadLength(StartXEdit->text(), Unit, d.GetStartPoint().X, true),
                     ReadLength(StartYEdit->text(), Unit, d.GetStartPoint().Y, true)});
    d.SetEndPoint({ReadLength(EndXEdit->text(), Unit, d.GetEndPoint().X, true),
                   ReadLength(EndYEdit->text(), Unit, d.GetEndPoint().Y, true)});
    const std::string layer = S(LayerComboBox->currentText());
    if (!layer.empty() && Layers != nullptr) {
      const std::int32_t code = Layers->FindCodeByName(layer);
      if (code != 0) d.SetLayer(static_cast<std::uint16_t>(code));
    }
    const std::string font = S(FontComboBox->currentText());
    // Font and unit style are stored as text, not as a list index, so typed names count too. Each
    // is cut to kMaxNameLength, and an empty box keeps the stored name.
    if (!font.empty()) d.SetFontName(platform::CutShortText(font, TBaseOriginal::kMaxNameLength));
    const std::string style = S(UnitStyleComboBox->currentText());
    if (!style.empty()) d.SetUnitStyle(platform::CutShortText(style, TBaseOriginal::kMaxNameLength));
    d.SetLocked(LockedCheckBox->isChecked() ? 1 : 0);
  }
  done(QDialog::Accepted);
}

}  // namespace board
