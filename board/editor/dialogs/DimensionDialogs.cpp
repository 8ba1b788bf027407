/*
 * Builds and runs the property dialogs of the board's dimension objects from tables of fields.
 * Each dialog's constructor hands `Build` a table that pairs a control with a getter and a setter
 * on `Dim`, and `Build` makes one grid row per entry. `InitDialog` stores the dimension and calls
 * `Setup`, which takes the captions, unit and layers and fills the controls through the getters.
 * OK runs the setters through `SaveProperties` and copies the drafted font back, while Cancel and
 * Escape close without running a setter. `Dim` therefore has to be set before `Setup`, and a
 * control's kind decides both how it is shown and how it is read back.
 */
#include "board/editor/dialogs/DimensionDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <cstring>

#include "board/editor/dialogs/SmallDialogs.h"
#include "board/model/dimensions/Angular.h"
#include "board/model/dimensions/Baseline.h"
#include "board/model/dimensions/Center.h"
#include "board/model/dimensions/Datum.h"
#include "board/model/dimensions/Leader.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/dimensions/Dimension.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/shapes/PCBText.h"
#include "outside/Wordane/Wordane.h"
#include "platform/Texts.h"

namespace board {

namespace {

// One whole turn in the model's angle unit of 1/10000 degree: 360 x 10000.
constexpr std::int32_t kFullTurn = 3600000;

// The index of an item is the very value the model stores, so the order of these lists is part of
// the data: "Automatic" is 0 and "Manual" is 9 here, while in the three-item list "Manual" is 2.
// Inserting or moving an item would change what existing dimensions show and what OK writes. The
// two text position lists are not interchangeable for that reason.
const std::vector<const char*> kTextPositions10 = {
    "Automatic",           "Aligned - Center",       "Aligned - Top",         "Aligned - Bottom",
    "Aligned - Right",     "Aligned - Left",         "Aligned - Inside Right", "Aligned - Inside Left",
    "Unidirectional",      "Manual"};
// For the dimensions whose text position takes only the values 0 to 2.
const std::vector<const char*> kTextPositions3 = {"Aligned", "Unidirectional", "Manual"};
const std::vector<const char*> kArrowPositions = {"Inside", "Outside"};
// Index 0 is Mils and 1 is Millimeters. This is the unit stored in the dimension itself, separate
// from the unit in which the dialog shows its lengths, which comes from the caller's scale.
const std::vector<const char*> kLengthUnits = {"Mils", "Millimeters"};

// Refuses rather than limits: a value that is not finite or does not fit 32 bits gives false and
// leaves `out` alone, because converting such a double to an integer is undefined in C++. The cast
// drops any fraction toward zero, so callers round first. With angles in 1/10000 degree the
// largest that passes is 214748.3647 degrees; 214749 is refused and the field keeps its value.
bool Clamp(double value, std::int32_t& out) {
  if (!std::isfinite(value) || value > 2147483647.0 || value < -2147483648.0) return false;
  out = static_cast<std::int32_t>(value);
  return true;
}

}  // namespace


// Makes the frame shared by the dialogs: an empty grid inside a group box, then the button row.
// The fields come later, when the derived constructor calls `Build`. `cancelName` and `enterName`
// are parameters because the forms name these objects differently, and the caption tables find
// controls by object name.
TDimensionDialog::TDimensionDialog(QWidget* owner, const char* formName, const char* caption, bool font,
                                   bool editableLayer, const char* cancelName, const char* enterName)
    : QDialog(owner), EditableLayer(editableLayer) {
  // A private copy of the value text that the font chooser works on, so that choosing a font and
  // then cancelling the dialog leaves the dimension as it was. Without `font` it stays null, and
  // the null checks in `Setup`, `OkButtonClick` and `FontButtonClick` then skip the font handling.
  if (font) FontText = std::make_unique<TPCBText>();
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QString::fromLatin1(caption));
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QGroupBox(QStringLiteral("Properties"), this);
  fields->setObjectName(QStringLiteral("PropertiesGroupBox"));
  Grid = new QGridLayout(fields);
  layout->addWidget(fields);
  auto* buttons = new QHBoxLayout;
  if (font) {
    FontButton = new QPushButton(QStringLiteral("Font"), this);
    FontButton->setObjectName(QStringLiteral("FontButton"));
    buttons->addWidget(FontButton);
    connect(FontButton, &QPushButton::clicked, this, [this] { FontButtonClick(); });
  }
  // The stretch keeps the Font button at the left and pushes OK and Cancel to the right edge.
  buttons->addStretch();
  OkButton = new QPushButton(QStringLiteral("Ok"), this);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QString::fromLatin1(cancelName));
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { ESC1Click(); });
  // A dialog without an `enterName` gets no Enter handling: the null callback leaves only Escape
  // active, and since the buttons lose their default role as well, Enter does not press OK there.
  if (enterName != nullptr) {
    InstallDialogKeys(*this, "ESC1", enterName, [this] { OK1Click(); });
  } else {
    InstallDialogKeys(*this, "ESC1", "", nullptr);
  }
}

// Defined here, where PCBText.h is included, because destroying `FontText` needs the complete type
// `TPCBText`.
TDimensionDialog::~TDimensionDialog() = default;

// Creates the controls in table order and keeps `Fields` and `Controls` in step, so that entry i
// of one belongs to entry i of the other; `ShowProperties` and `SaveProperties` depend on this. It
// is to run once per dialog, since `Controls` is only appended to while `Fields` is replaced. No
// getter is called here, which is why derived constructors can call it before `Dim` is set.
void TDimensionDialog::Build(std::vector<TDimField> fields) {
  Fields = std::move(fields);
  int row = 0;
  for (const TDimField& field : Fields) {
    QWidget* control = nullptr;
    // The control class chosen for a kind must match the `static_cast` used for the same kind when
    // showing and saving. A new kind that is not a plain edit box needs its own case here and in
    // both of those switches.
    switch (field.Kind) {
      case TDimFieldKind::List: {
        auto* box = new QComboBox(this);
        for (const char* item : field.Items) box->addItem(QString::fromLatin1(item));
        control = box;
        break;
      }
      case TDimFieldKind::Layer: {
        auto* box = new QComboBox(this);
        // An editable box lets the user type a layer name that is not listed. `NoInsert` keeps
        // such a name out of the list when Enter is pressed in the box; the text is looked up only
        // when the dialog is saved.
        box->setEditable(EditableLayer);
        if (EditableLayer) box->setInsertPolicy(QComboBox::NoInsert);
        control = box;
        break;
      }
      case TDimFieldKind::Precision: {
        auto* spin = new QSpinBox(this);
        // The table's minimum and maximum serve only this kind; the 0 and 6 given with other kinds
        // have no effect.
        spin->setRange(field.Minimum, field.Maximum);
        control = spin;
        break;
      }
      case TDimFieldKind::Flag:
        // A flag without a label carries its caption on the check box itself. One with a label
        // leaves the box blank and puts the caption in column 0, so its caption table entry has to
        // name the label rather than the box.
        control = new QCheckBox(field.LabelName == nullptr ? QString::fromLatin1(field.Caption) : QString(), this);
        break;
      default:
        control = new QLineEdit(this);
        break;
    }
    control->setObjectName(QString::fromLatin1(field.Control));
    // `Shown` marks a field for display only and disables its control. It is separate from
    // `Written`: a disabled field with `Written` set is still visited on saving.
    control->setEnabled(!field.Shown);
    if (field.LabelName != nullptr) {
      auto* label = new QLabel(QString::fromLatin1(field.Caption), this);
      label->setObjectName(QString::fromLatin1(field.LabelName));
      Grid->addWidget(label, row, 0);
    }
    Grid->addWidget(control, row, 1);
    Controls.push_back(control);
    ++row;
  }
}

// Prepares the dialog for the dimension already stored in `Dim`. The unit and layers are set
// before `ShowProperties`, which needs them to format lengths and list layers. `valueText` belongs
// to the caller's dimension and is kept as a pointer until OK, so it has to outlive the dialog's
// run; null means there is no font to edit.
void TDimensionDialog::Setup(TPCBText* valueText, std::int32_t scale, std::string_view languageName,
                             const TLayerStack* layers, std::span<const TCaptionTarget> captions) {
  // Kept as an own string because the font chooser needs the language later, when the caller's
  // view may no longer be valid.
  Language = std::string(languageName);
  ApplyDialogCaptions(*this, languageName, captions);
  UnitNow = UnitOfScale(scale);
  Layers = layers;
  ValueText = valueText;
  ShowProperties();
  // The draft starts as a copy of the dimension's text, so pressing OK without opening the chooser
  // writes back the same height and font name.
  if (FontText != nullptr && ValueText != nullptr) FontText->Assign(ValueText);
  // Runs last because a derived dialog enables or disables controls according to the values just
  // filled in.
  AfterFill();
}

// Fills each control from the model through the field's getter. A field without a getter, such as
// a text field, is given 0 here and takes its content from `GetText` instead.
void TDimensionDialog::ShowProperties() {
  for (std::size_t index = 0; index < Fields.size(); ++index) {
    const TDimField& field = Fields[index];
    QWidget* control = Controls[index];
    const std::int32_t value = field.Get ? field.Get() : 0;
    switch (field.Kind) {
      case TDimFieldKind::Length:
      case TDimFieldKind::Signed:
      case TDimFieldKind::Coordinate:
        // Each box remembers its text and the exact value behind it, which `SaveProperties` later
        // uses to tell an edited box from an untouched one. Coordinates use the same call as
        // lengths, so they are shown as stored, with no board origin subtracted; reading them back
        // adds none either, and the two sides must stay alike.
        ShowLengthInBox(static_cast<QLineEdit*>(control), value, UnitNow);
        break;
      case TDimFieldKind::Rotation:
      case TDimFieldKind::WholeRotation:
        // Rotations are shown with three decimals, so 900000 appears as 90.000, while the angular
        // steps below use the shortest form, 150000 appearing as 15. These boxes remember no
        // original value, unlike the length boxes: saving reads whatever text they hold.
        static_cast<QLineEdit*>(control)->setText(AngleQ(value, 3));
        break;
      case TDimFieldKind::AngularStep:
      case TDimFieldKind::WholeAngularStep:
        static_cast<QLineEdit*>(control)->setText(AngleQ(value));
        break;
      case TDimFieldKind::List: {
        auto* box = static_cast<QComboBox*>(control);
        // A model value outside the list selects nothing, and a list with no selection is skipped
        // on saving, so the dimension keeps a value the list cannot express.
        box->setCurrentIndex(value >= 0 && value < box->count() ? value : -1);
        break;
      }
      case TDimFieldKind::Precision:
        // The spin box limits the value to the range set in `Build`, so with 0 to 6 a stored 8
        // appears as 6.
        static_cast<QSpinBox*>(control)->setValue(value);
        break;
      case TDimFieldKind::Flag:
        // Only the value 1 counts as set; saving writes 0 or 1.
        static_cast<QCheckBox*>(control)->setChecked(value == 1);
        break;
      case TDimFieldKind::Text:
        static_cast<QLineEdit*>(control)->setText(field.GetText ? Q(field.GetText()) : QString());
        break;
      // Lists the enabled mechanical layers in code order and selects the first whose code is the
      // dimension's layer. The list is cleared first so that filling the dialog again does not
      // double the entries. Without a layer stack the loop does not run and the box stays empty.
      case TDimFieldKind::Layer: {
        auto* box = static_cast<QComboBox*>(control);
        box->clear();
        int selected = -1;
        for (std::int32_t code = kFirstMechanical; Layers != nullptr && code <= kLastMechanical; ++code) {
          const TLayer* layer = Layers->GetLayer(code);
          if (layer == nullptr || layer->GetEnabled() != 1) continue;
          box->addItem(Q(layer->GetName()));
          if (selected < 0 && code == value) selected = box->count() - 1;
        }
        // Qt selects the first item added to an empty combo box by itself, so the index has to be
        // set even when no layer matched; otherwise a dimension on a layer outside the list would
        // appear to be on the first one listed. The empty edit text does the same for an editable
        // box. `SaveProperties` takes an empty name as no choice, so the dimension then keeps its
        // layer.
        box->setCurrentIndex(selected);
        if (selected < 0) box->setEditText(QString());
        break;
      }
    }
  }
}

// Runs the setters in table order, straight on the dimension. Input that cannot be read is passed
// over or replaced by the current value; there is no message and no early end, so one bad box does
// not stop the others. Because each getter is called just before its own setter, a later field
// sees what earlier setters changed.
void TDimensionDialog::SaveProperties() {
  for (std::size_t index = 0; index < Fields.size(); ++index) {
    const TDimField& field = Fields[index];
    if (!field.Written) continue;
    QWidget* control = Controls[index];
    // Text fields are handled before the check below because they use `GetText` and `SetText` and
    // leave `Get` and `Set` empty, which that check would skip. Trailing blanks are dropped, and
    // an empty box leaves the stored text as it is.
    if (field.Kind == TDimFieldKind::Text) {
      const std::string typed = TrimTrailingBlanks(S(static_cast<QLineEdit*>(control)->text()));
      if (!typed.empty() && field.SetText) field.SetText(typed);
      continue;
    }
    if (!field.Set || !field.Get) continue;
    const std::int32_t current = field.Get();
    switch (field.Kind) {
      case TDimFieldKind::Length:
      case TDimFieldKind::Signed:
      case TDimFieldKind::Coordinate: {
        const auto* box = static_cast<QLineEdit*>(control);
        // An untouched box writes nothing: its text is the rounded value.
        if (TrimTrailingBlanks(S(box->text())).empty() || !BoxEdited(box)) break;
        // A negative number is read only for `Signed` and `Coordinate` fields. In a plain `Length`
        // box it counts as no length, so `ReadLength` returns `current` and the setter receives
        // the value the dimension already has. With the mil scale, a typed 12.5 mils becomes
        // 125000 board units.
        field.Set(ReadLength(box->text(), UnitNow, current, field.Kind != TDimFieldKind::Length));
        break;
      }
      case TDimFieldKind::Rotation:
      case TDimFieldKind::WholeRotation:
      case TDimFieldKind::AngularStep:
      case TDimFieldKind::WholeAngularStep: {
        const QString text = static_cast<QLineEdit*>(control)->text();
        double x = 0;
        // An empty box or a text without a usable number leaves the angle unchanged.
        if (TrimTrailingBlanks(S(text)).empty() || !ReduceTypedNumber(text, x)) break;
        std::int32_t angle = 0;
        bool ok = false;
        // Here whole degrees are kept, and at most one turn is taken off, before rounding: 400.4
        // becomes 40.4, then 40, stored as 400000. `nearbyint` follows the current rounding mode,
        // by default half to even, so 44.5 gives 44 and 45.5 gives 46.
        if (field.Kind == TDimFieldKind::WholeRotation) {
          if (x >= 360) x -= 360;
          ok = Clamp(std::nearbyint(x) * 10000.0, angle);
        } else if (field.Kind == TDimFieldKind::WholeAngularStep) {
          ok = Clamp(std::nearbyint(x) * 10000.0, angle);
          // For a step the turn is taken off after rounding, in model units: 359.6 rounds to 360,
          // which is 3600000 and so becomes 0.
          if (ok && angle >= kFullTurn) angle -= kFullTurn;
        } else {
          // The remaining angle kinds keep fractions to 1/10000 degree and are not wrapped: 22.5
          // is stored as 225000 and 720 as 7200000. Rounding after the multiplication absorbs the
          // small error a decimal fraction has as a double, which the truncating cast in `Clamp`
          // could otherwise turn into one unit too few.
          ok = Clamp(std::nearbyint(x * 10000.0), angle);
        }
        if (ok) field.Set(angle);
        break;
      }
      case TDimFieldKind::List: {
        const int selected = static_cast<QComboBox*>(control)->currentIndex();
        // The setter runs for every valid selection, changed or not; only a list with nothing
        // selected is left out.
        if (selected >= 0) field.Set(selected);
        break;
      }
      case TDimFieldKind::Precision: {
        const QString text = static_cast<QSpinBox*>(control)->text();
        // Reads the text rather than the spin box's value, so a text that is no whole number at
        // this moment writes nothing.
        if (IsWholeText(text)) field.Set(text.trimmed().toInt());
        break;
      }
      case TDimFieldKind::Flag:
        field.Set(static_cast<QCheckBox*>(control)->isChecked() ? 1 : 0);
        break;
      case TDimFieldKind::Text:
        break;
      case TDimFieldKind::Layer: {
        // The layer is found again by its name, not by its list position: the list skips disabled
        // layers, so a position is no layer code, and an editable box may hold a typed name that
        // is not in the list. A lookup result of 0 is taken as no such layer, and the dimension
        // stays where it was.
        const std::string name = TrimTrailingBlanks(S(static_cast<QComboBox*>(control)->currentText()));
        if (name.empty() || Layers == nullptr) break;
        const std::int32_t code = Layers->FindCodeByName(name);
        if (code != 0) field.Set(code);
        break;
      }
    }
  }
}

// Used by the OK button. The fields are written first, then the font, and the dialog closes with
// `Accepted` whatever the boxes held; nothing here keeps it open.
void TDimensionDialog::OkButtonClick() {
  SaveProperties();
  if (FontText != nullptr && ValueText != nullptr) {
    ValueText->SetHeight(FontText->GetHeight());
    // Starts from the dimension's own font and replaces only the name, so the other font
    // attributes are kept even if the draft differs in them. The size travels separately, as the
    // text height set above.
    platform::CanvasFont font = ValueText->GetFont();
    font.Name = FontText->GetFont().Name;
    ValueText->SetFont(font);
  }
  done(QDialog::Accepted);
}

// Serves both the Cancel button and Escape. Nothing has to be undone, since the setters run only
// from `SaveProperties` and the font chooser touches only the draft.
void TDimensionDialog::ESC1Click() { done(QDialog::Rejected); }

// Opens the chooser modally on the draft text. The result of `exec` is not needed: whatever the
// draft holds afterwards reaches the dimension only through `OkButtonClick`.
void TDimensionDialog::FontButtonClick() {
  if (FontText == nullptr) return;
  TExtendFontFrm chooser(this);
  chooser.InitDialog(FontText.get(), Language);
  chooser.exec();
}

// ---- linear ----

TLinearDialog::TLinearDialog(QWidget* owner)
    : TDimensionDialog(owner, "LinearDialog", "Linear Dimension", true, false, "CancelBtn", "OK1") {
  using K = TDimFieldKind;
  // Turns a pointer to a getter of the model into the field's getter. The cast brings the getters'
  // differing return types to the 32 bits of a field. `Dim` is read when the getter is called, not
  // when the table is built, so the table can exist before there is a dimension.
  auto get = [this](auto member) { return [this, member] { return static_cast<std::int32_t>((Dim->*member)()); }; };
  // The last four fields are for display only: they have an empty setter and `Written` off. The
  // text and arrow positions, arrow length and pick gap are disabled but `Written`; the two lists
  // hand their selected index back on OK, while an untouched length box writes nothing. Rotation
  // is kept to whole degrees in this dialog.
  Build({
      {"ArrowSizeEdit", "Label10", "Arrow Size", K::Length, false, true, {}, 0, 6, get(&TLinear::GetArrowSize),
       [this](std::int32_t v) { Dim->SetArrowSize(v); }},
      {"ArrowLenghtEdit", "ArrowLenghtLabel", "Arrow Lenght", K::Length, true, true, {}, 0, 6,
       get(&TLinear::GetArrowLength), [this](std::int32_t v) { Dim->SetArrowLength(v); }},
      {"LayerComboBox", "LayerLabel", "Layer", K::Layer, false, true, {}, 0, 6, get(&TLinear::GetLayer),
       [this](std::int32_t v) { Dim->SetLayer(static_cast<std::uint16_t>(v)); }},
      {"TextPositionComboBox", "TextPositionLabel", "Text Position", K::List, true, true, kTextPositions10, 0, 6,
       get(&TLinear::GetTextPosition), [this](std::int32_t v) { Dim->SetTextPosition(static_cast<std::uint8_t>(v)); }},
      {"ArrowPositionComboBox", "ArrowPositionLabel", "Arrow Position", K::List, true, true, kArrowPositions, 0, 6,
       get(&TLinear::GetArrowPosition),
       [this](std::int32_t v) { Dim->SetArrowPosition(static_cast<std::uint8_t>(v)); }},
      {"UnitComboBox", "UnitLabel", "Unit", K::List, false, true, kLengthUnits, 0, 6, get(&TLinear::GetUnit),
       [this](std::int32_t v) { Dim->SetUnit(static_cast<std::uint8_t>(v)); }},
      {"PrecisionSpinEdit", "PrecisionLabel", "Precision", K::Precision, false, true, {}, 0, 6,
       get(&TLinear::GetPrecision), [this](std::int32_t v) { Dim->SetPrecision(static_cast<std::uint8_t>(v)); }},
      {"PickGapEdit", "PickGapLabel", "Pick Gap", K::Length, true, true, {}, 0, 6, get(&TLinear::GetPickGap),
       [this](std::int32_t v) { Dim->SetPickGap(v); }},
      {"ExtensionWidthEdit", "ExtensionWidthLabel", "Extension Width", K::Length, false, true, {}, 0, 6,
       get(&TLinear::GetExtensionLineWidth), [this](std::int32_t v) { Dim->SetExtensionLineWidth(v); }},
      {"LineWidthEdit", "LineWidthLabel", "Line Width", K::Length, false, true, {}, 0, 6,
       get(&TLinear::GetArrowLineWidth), [this](std::int32_t v) { Dim->SetArrowLineWidth(v); }},
      {"RotationEdit", "RotationLabel", "Rotation", K::WholeRotation, false, true, {}, 0, 6, get(&TLinear::GetAngle),
       [this](std::int32_t v) { Dim->SetAngle(v); }},
      {"LockedCheckBox", nullptr, "  Locked", K::Flag, false, true, {}, 0, 6, get(&TLinear::GetLocked),
       [this](std::int32_t v) { Dim->SetLocked(static_cast<std::uint8_t>(v)); }},
      {"OffsetEdit", "OffsetLabel", "Offset", K::Signed, true, false, {}, 0, 6, get(&TLinear::GetExtensionOffset), {}},
      {"GapEdit", "GapLabel", "Gap", K::Length, true, false, {}, 0, 6, get(&TLinear::GetTextGap), {}},
      {"HeightEdit", "HeightLabel", "Height", K::Length, true, false, {}, 0, 6, get(&TLinear::GetTextBoxHeight), {}},
      {"TextWidthEdit", "TextWidthLabel", "Text Width", K::Length, true, false, {}, 0, 6,
       get(&TLinear::GetTextBoxWidth), {}},
  });
  // A starting value only; `ShowProperties` replaces it with the dimension's precision.
  Control<QSpinBox>("PrecisionSpinEdit")->setValue(2);
}

// The names in the table must be the object names given in the constructor, including the spelling
// `ArrowLenghtLabel` and the Cancel button's `CancelBtn`. The empty name of the first entry stands
// for the window title. The locked flag has no label here, so its caption goes to the check box. A
// null dimension returns before anything is filled.
void TLinearDialog::InitDialog(TLinear* dimension, std::int32_t scale, std::string_view languageName,
                               const TLayerStack* layers) {
  static constexpr TCaptionTarget kTargets[] = {
      {951, ""},          {952, "ArrowLenghtLabel"}, {953, "PickGapLabel"},      {954, "Label10"},
      {955, "ExtensionWidthLabel"}, {956, "LineWidthLabel"}, {957, "OffsetLabel"}, {958, "RotationLabel"},
      {959, "HeightLabel"}, {960, "TextWidthLabel"}, {961, "GapLabel"},        {962, "PropertiesGroupBox"}, {963, "LayerLabel"},
      {966, "TextPositionLabel"}, {967, "ArrowPositionLabel"}, {964, "FontButton"}, {973, "LockedCheckBox"},
      {968, "UnitLabel"},  {969, "PrecisionLabel"}, {kOkCaptionId, "OkButton"}, {kCancelCaptionId, "CancelBtn"},
  };
  Dim = dimension;
  if (Dim == nullptr) return;
  Setup(Dim->GetText(), scale, languageName, layers, kTargets);
}

// ---- radius dimension ----

TFrmRadialDialog::TFrmRadialDialog(QWidget* owner)
    : TDimensionDialog(owner, "FrmRadialDialog", "Radial Diameter Dimension", true, false, "CancelButton",
                       nullptr) {
  using K = TDimFieldKind;
  auto get = [this](auto member) { return [this, member] { return static_cast<std::int32_t>((Dim->*member)()); }; };
  // The angular step is rounded to whole degrees and brought below a full turn when it reaches
  // one, so a typed 22.5 is stored as 220000. Precision may go up to 255, the largest value of the
  // 8-bit type its setter casts to. Text width and height are display only, with no setter.
  Build({
      {"ArrowLineWidthEdit", "ArrowLineWidthLabel", "Arrow Line Width", K::Length, false, true, {}, 0, 6,
       get(&TRadial::GetArrowLineWidth), [this](std::int32_t v) { Dim->SetArrowLineWidth(v); }},
      {"ArrowSizeEdit", "ArrowSizeLabel", "Arrow Size", K::Length, false, true, {}, 0, 6, get(&TRadial::GetArrowSize),
       [this](std::int32_t v) { Dim->SetArrowSize(v); }},
      {"LayerComboBox", "LayerLabel", "Layer", K::Layer, false, true, {}, 0, 6, get(&TRadial::GetLayer),
       [this](std::int32_t v) { Dim->SetLayer(static_cast<std::uint16_t>(v)); }},
      {"LockedCheckBox", "LockedLabel", "Locked", K::Flag, false, true, {}, 0, 6, get(&TRadial::GetLocked),
       [this](std::int32_t v) { Dim->SetLocked(static_cast<std::uint8_t>(v)); }},
      {"AngularStepEdit", "AngularStepLabel", "Angular Step", K::WholeAngularStep, false, true, {}, 0, 6,
       get(&TRadial::GetAngleStep), [this](std::int32_t v) { Dim->SetAngleStep(v); }},
      {"GapEdit", "GapLabel", "Gap", K::Length, true, true, {}, 0, 6, get(&TRadial::GetTextGap),
       [this](std::int32_t v) { Dim->SetTextGap(v); }},
      {"TextPositionComboBox", "TextPositionLabel", "Text Position", K::List, true, true, kTextPositions3, 0, 6,
       get(&TRadial::GetTextPosition), [this](std::int32_t v) { Dim->SetTextPosition(static_cast<std::uint8_t>(v)); }},
      {"ArrowPositionComboBox", "ArrowPositionLabel", "Arrow Position", K::List, true, true, kArrowPositions, 0, 6,
       get(&TRadial::GetArrowPosition),
       [this](std::int32_t v) { Dim->SetArrowPosition(static_cast<std::uint8_t>(v)); }},
      {"UnitComboBox", "UnitLabel", "Unit", K::List, false, true, kLengthUnits, 0, 6, get(&TRadial::GetUnit),
       [this](std::int32_t v) { Dim->SetUnit(static_cast<std::uint8_t>(v)); }},
      {"PrecisionSpinEdit", "PrecisionLabel", "Precision", K::Precision, false, true, {}, 0, 255,
       get(&TRadial::GetPrecision), [this](std::int32_t v) { Dim->SetPrecision(static_cast<std::uint8_t>(v)); }},
      {"TextWidthEdit", "TextWidthLabel", "Text Width", K::Length, true, false, {}, 0, 6,
       get(&TRadial::GetTextBoxWidth), {}},
      {"TextHeightEdit", "TextHeightLabel", "Text Height", K::Length, true, false, {}, 0, 6,
       get(&TRadial::GetTextBoxHeight), {}},
  });
}

// `LockedLabel` takes the caption of the locked flag because that field has a label, which leaves
// its check box without text. The Font button has its own entry in this table.
void TFrmRadialDialog::InitDialog(TRadial* dimension, std::int32_t scale, std::string_view languageName,
                                  const TLayerStack* layers) {
  static constexpr TCaptionTarget kTargets[] = {
      {1281, ""},  {1282, "ArrowLineWidthLabel"}, {1283, "ArrowSizeLabel"}, {1284, "TextWidthLabel"},
      {1285, "TextHeightLabel"}, {1286, "GapLabel"}, {1287, "PropertiesGroupBox"}, {1288, "LayerLabel"}, {1290, "TextPositionLabel"},
      {1291, "ArrowPositionLabel"}, {1292, "AngularStepLabel"}, {1293, "LockedLabel"}, {1289, "FontButton"},
      {1295, "UnitLabel"}, {1296, "PrecisionLabel"}, {kOkCaptionId, "OkButton"}, {kCancelCaptionId, "CancelButton"},
  };
  Dim = dimension;
  if (Dim == nullptr) return;
  Setup(Dim->GetText(), scale, languageName, layers, kTargets);
}

// The getter and setter of a field of `Dim`, the setter's value cast to the
// type the model takes.
#define DIM_GET(call) [this] { return static_cast<std::int32_t>(Dim->call); }
// The narrowing loses nothing for the 8-bit fields, because their controls bound the value: list
// indexes stay below 10, flags are 0 or 1, and a spin box ends at its table maximum, 255 at most.
#define DIM_SET(setter, type) [this](std::int32_t v) { Dim->setter(static_cast<type>(v)); }
// Expands to two initialisers, the getter and then the setter, in the order `TDimField` expects
// them. A display-only field uses `DIM_GET` followed by `{}` instead. The macros rely on a member
// called `Dim` in the dialog that uses them, which lets one text serve dialogs for unrelated model
// classes.
#define DIM_FIELD(getter, setter, type) DIM_GET(getter()), DIM_SET(setter, type)

// ---- baseline ----

TFrmBaselineDialog::TFrmBaselineDialog(QWidget* owner)
    : TDimensionDialog(owner, "FrmBaselineDialog", "Baseline Dimension", true, false, "CancelButton", "OK1") {
  using K = TDimFieldKind;
  // Every field here has a setter, the disabled ones included, so no value is purely for display.
  // Rotation keeps its fraction, unlike in the linear dialog: 30.5 is stored as 305000.
  // `WidthEdit12` holds the width of the text box, not a line width.
  Build({
      {"LengthEdit", "LengthLabel", "Length", K::Length, true, true, {}, 0, 6,
       DIM_FIELD(GetArrowLength, SetArrowLength, std::int32_t)},
      {"ExtensionWidthEdit", "ExtensionWidthLabel", "Extension Width", K::Length, false, true, {}, 0, 6,
       DIM_FIELD(GetExtensionLineWidth, SetExtensionLineWidth, std::int32_t)},
      {"TextGapEdit", "TextGapLabel", "Text Gap", K::Length, true, true, {}, 0, 6,
       DIM_FIELD(GetTextGap, SetTextGap, std::int32_t)},
      {"ArrowSizeEdit", "ArrowSizeLabel", "Arrow Size", K::Length, false, true, {}, 0, 6,
       DIM_FIELD(GetArrowSize, SetArrowSize, std::int32_t)},
      {"ArrowWidthEdit", "ArrowWidthLabel", "Arrow Width", K::Length, false, true, {}, 0, 6,
       DIM_FIELD(GetArrowLineWidth, SetArrowLineWidth, std::int32_t)},
      {"RotationEdit", "RotationLabel", "Rotation", K::Rotation, false, true, {}, 0, 6,
       DIM_FIELD(GetAngle, SetAngle, std::int32_t)},
      {"LayerComboBox", "LayerLabel", "Layer", K::Layer, false, true, {}, 0, 6,
       DIM_FIELD(GetLayer, SetLayer, std::uint16_t)},
      {"LockedCheckBox", nullptr, "      Locked", K::Flag, false, true, {}, 0, 6,
       DIM_FIELD(GetLocked, SetLocked, std::uint8_t)},
      {"PickGapEdit", "PickGapLabel", "Pick Gap", K::Length, true, true, {}, 0, 6,
       DIM_FIELD(GetPickGap, SetPickGap, std::int32_t)},
      {"OffsetEdit", "OffsetLabel", "Offset", K::Signed, true, true, {}, 0, 6,
       DIM_FIELD(GetExtensionOffset, SetExtensionOffset, std::int32_t)},
      {"TextHeightEdit", "TextHeightLabel", "Text Height", K::Length, true, true, {}, 0, 6,
       DIM_FIELD(GetTextBoxHeight, SetTextBoxHeight, std::int32_t)},
      {"WidthEdit12", "WidthLabel", "Width", K::Length, true, true, {}, 0, 6,
       DIM_FIELD(GetTextBoxWidth, SetTextBoxWidth, std::int32_t)},
      {"TextPositionComboBox", "TextPositionLabel", "Text Position", K::List, true, true, kTextPositions10, 0, 6,
       DIM_FIELD(GetTextPosition, SetTextPosition, std::uint8_t)},
      {"ArrowPositionComboBox", "ArrowPositionLabel", "Arrow  Position", K::List, true, true, kArrowPositions, 0, 6,
       DIM_FIELD(GetArrowPosition, SetArrowPosition, std::uint8_t)},
      {"UnitComboBox", "UnitLabel", "Unit", K::List, false, true, kLengthUnits, 0, 6,
       DIM_FIELD(GetUnit, SetUnit, std::uint8_t)},
      {"PrecisionSpinEdit", "PrecisionLabel", "Precision", K::Precision, false, true, {}, 0, 6,
       DIM_FIELD(GetPrecision, SetPrecision, std::uint8_t)},
  });
}

// The unlabelled locked flag takes caption 613 on the check box itself. The text passed to `Setup`
// is also the one that OK writes the chosen height and font name to.
void TFrmBaselineDialog::InitDialog(TBaseline* dimension, std::int32_t scale, std::string_view languageName,
                                    const TLayerStack* layers) {
  static constexpr TCaptionTarget kTargets[] = {
      {591, ""}, {592, "PickGapLabel"}, {593, "LengthLabel"}, {594, "ExtensionWidthLabel"}, {595, "ArrowSizeLabel"},
      {596, "ArrowWidthLabel"}, {597, "OffsetLabel"}, {598, "RotationLabel"}, {599, "TextGapLabel"},
      {600, "WidthLabel"}, {601, "TextHeightLabel"}, {602, "PropertiesGroupBox"}, {603, "LayerLabel"}, {606, "TextPositionLabel"},
      {607, "ArrowPositionLabel"}, {608, "UnitLabel"}, {611, "PrecisionLabel"}, {613, "LockedCheckBox"},
      {kOkCaptionId, "OkButton"}, {kCancelCaptionId, "CancelButton"},
  };
  Dim = dimension;
  if (Dim == nullptr) return;
  // The value text is that of the linear dimension the baseline is built on.
  Setup(Dim->GetLinearText(), scale, languageName, layers, kTargets);
}

// ---- linear diameter ----

TFrmLinearDiameterDialog::TFrmLinearDiameterDialog(QWidget* owner)
    : TDimensionDialog(owner, "FrmLinearDiameterDialog", "Linear Diameter Dimension", true, false, "CancelButton",
                       nullptr) {
  using K = TDimFieldKind;
  // `Label20` is the label of the gap box, and the caption table refers to it by that name. Text
  // width is the only field without a setter; text height, though disabled as well, has one. No
  // Enter name is passed to the base, so this dialog is accepted through its OK button.
  Build({
      {"ArrowSizeEdit", "ArrowSizeLabel", "Arrow Size", K::Length, false, true, {}, 0, 6,
       DIM_FIELD(GetArrowSize, SetArrowSize, std::int32_t)},
      {"ArrowLengthEdit", "ArrowLengthLabel", "Arrow Length", K::Length, true, true, {}, 0, 6,
       DIM_FIELD(GetArrowLength, SetArrowLength, std::int32_t)},
      {"LineWidthEdit", "LineWidthLabel", "Line Width", K::Length, false, true, {}, 0, 6,
       DIM_FIELD(GetArrowLineWidth, SetArrowLineWidth, std::int32_t)},
      {"ExtensionWidthEdit", "ExtensionWidthLabel", "Extension Width", K::Length, false, true, {}, 0, 6,
       DIM_FIELD(GetExtensionLineWidth, SetExtensionLineWidth, std::int32_t)},
      {"LayerComboBox", "LayerLabel", "Layer", K::Layer, false, true, {}, 0, 6,
       DIM_FIELD(GetLayer, SetLayer, std::uint16_t)},
      {"LockedCheckBox", "LockedLabel", "Locked", K::Flag, false, true, {}, 0, 6,
       DIM_FIELD(GetLocked, SetLocked, std::uint8_t)},
      {"RotationEdit", "RotationLabel", "Rotation", K::Rotation, false, true, {}, 0, 6,
       DIM_FIELD(GetAngle, SetAngle, std::int32_t)},
      {"TextHeightEdit", "TextHeightLabel", "Text Height", K::Length, true, true, {}, 0, 6,
       DIM_FIELD(GetTextBoxHeight, SetTextBoxHeight, std::int32_t)},
      {"PickGapEdit", "PickGapLabel", "Pick Gap", K::Length, true, true, {}, 0, 6,
       DIM_FIELD(GetPickGap, SetPickGap, std::int32_t)},
      {"OffsetEdit", "OffsetLabel", "Offset", K::Signed, true, true, {}, 0, 6,
       DIM_FIELD(GetExtensionOffset, SetExtensionOffset, std::int32_t)},
      {"GapEdit", "Label20", "Gap", K::Length, true, true, {}, 0, 6, DIM_FIELD(GetTextGap, SetTextGap, std::int32_t)},
      {"TextPositionComboBox", "TextPositionLabel", "Text Position", K::List, true, true, kTextPositions10, 0, 6,
       DIM_FIELD(GetTextPosition, SetTextPosition, std::uint8_t)},
      {"ArrowPositionComboBox", "ArrowPositionLabel", "Arrow Position", K::List, true, true, kArrowPositions, 0, 6,
       DIM_FIELD(GetArrowPosition, SetArrowPosition, std::uint8_t)},
      {"UnitComboBox", "UnitLabel", "Unit", K::List, false, true, kLengthUnits, 0, 6,
       DIM_FIELD(GetUnit, SetUnit, std::uint8_t)},
      {"PrecisionSpinEdit", "PrecisionLabel", "Precision", K::Precision, false, true, {}, 0, 6,
       DIM_FIELD(GetPrecision, SetPrecision, std::uint8_t)},
      {"TextWidthEdit", "TextWidthLabel", "Text Width", K::Length, true, false, {}, 0, 6, DIM_GET(GetTextBoxWidth()),
       {}},
  });
}

void TFrmLinearDiameterDialog::InitDialog(TLinearDiameter* dimension, std::int32_t scale,
                                          std::string_view languageName, const TLayerStack* layers) {
  static constexpr TCaptionTarget kTargets[] = {
      {2861, ""}, {2862, "TextWidthLabel"}, {2863, "ArrowLengthLabel"}, {2864, "ArrowSizeLabel"},
      {2865, "PickGapLabel"}, {2866, "TextHeightLabel"}, {2867, "OffsetLabel"}, {2868, "LineWidthLabel"},
      {2869, "Label20"}, {2870, "ExtensionWidthLabel"}, {2871, "RotationLabel"}, {2872, "PropertiesGroupBox"}, {2873, "LayerLabel"},
      {2876, "TextPositionLabel"}, {2877, "ArrowPositionLabel"}, {2878, "LockedLabel"}, {2879, "UnitLabel"},
      {2880, "PrecisionLabel"}, {kOkCaptionId, "OkButton"}, {kCancelCaptionId, "CancelButton"},
  };
  Dim = dimension;
  if (Dim == nullptr) return;
  Setup(Dim->GetText(), scale, languageName, layers, kTargets);
}

// ---- angular ----

TFrmAngularDialog::TFrmAngularDialog(QWidget* owner)
    : TDimensionDialog(owner, "FrmAngularDialog", "Angular", true, true, "CancelButton", "OK1") {
  // The base constructor names the group box `PropertiesGroupBox`, but this form's caption table
  // looks for `GroupBox1`. The renaming has to come before `Setup`, which applies the captions by
  // object name.
  findChild<QGroupBox*>(QStringLiteral("PropertiesGroupBox"))->setObjectName(QStringLiteral("GroupBox1"));
  using K = TDimFieldKind;
  // Two boxes are captioned "Line Width": `LineWidthsideEdit` edits the extension lines and
  // `LineWidthEdit` the arrow line, while `WidthEdit` is the line width of the text. The unit list
  // differs from the length dialogs, 0 being Degrees and 1 Radians, and precision ends at 5. The
  // layer box is editable, so a layer can also be given by typing its name.
  Build({
      {"PickGapEdit", "PickGapLabel", "Pick Gap", K::Length, true, true, {}, 0, 6,
       DIM_FIELD(GetPickGap, SetPickGap, std::int32_t)},
      {"ArrowSizeEdit", "ArrowSizeLabel", "Arrow Size", K::Length, false, true, {}, 0, 6,
       DIM_FIELD(GetArrowSize, SetArrowSize, std::int32_t)},
      {"WidthEdit", "WidthLabel", "Width", K::Length, true, true, {}, 0, 6,
       DIM_FIELD(GetTextLineWidth, SetTextLineWidth, std::int32_t)},
      {"LengthEdit", "LengthLabel", "Length", K::Length, true, true, {}, 0, 6,
       DIM_FIELD(GetArrowLength, SetArrowLength, std::int32_t)},
      {"OffsetEdit", "OffsetLabel", "Offset", K::Signed, true, true, {}, 0, 6,
       DIM_FIELD(GetExtensionOffset, SetExtensionOffset, std::int32_t)},
      {"LineWidthsideEdit", "LineWidthsideLabel", "Line Width", K::Length, false, true, {}, 0, 6,
       DIM_FIELD(GetExtensionLineWidth, SetExtensionLineWidth, std::int32_t)},
      {"GapEdit", "GapStaticText", "Gap", K::Length, true, true, {}, 0, 6,
       DIM_FIELD(GetTextGap, SetTextGap, std::int32_t)},
      {"LineWidthEdit", "LineWidthLabel", "Line Width", K::Length, false, true, {}, 0, 6,
       DIM_FIELD(GetArrowLineWidth, SetArrowLineWidth, std::int32_t)},
      {"LayerComboBox", "LayerLabel", "Layer", K::Layer, false, true, {}, 0, 6,
       DIM_FIELD(GetLayer, SetLayer, std::uint16_t)},
      {"TextPositionComboBox", "TextPositionLabel", "Text Position", K::List, true, true, kTextPositions10, 0, 6,
       DIM_FIELD(GetTextPosition, SetTextPosition, std::uint8_t)},
      {"ArrowPositionComboBox", "ArrowPositionLabel", "Arrow Position", K::List, true, true, kArrowPositions, 0, 6,
       DIM_FIELD(GetArrowPosition, SetArrowPosition, std::uint8_t)},
      {"UnitComboBox", "UnitLabel", "Unit", K::List, false, true, {"Degrees", "Radians"}, 0, 6,
       DIM_FIELD(GetUnit, SetUnit, std::uint8_t)},
      {"PrecisionSpinEdit", "PrecisionLabel", "Precision", K::Precision, false, true, {}, 0, 5,
       DIM_FIELD(GetPrecision, SetPrecision, std::uint8_t)},
      {"LockedCheckBox", nullptr, "    Locked", K::Flag, false, true, {}, 0, 6,
       DIM_FIELD(GetLocked, SetLocked, std::uint8_t)},
      {"TextHeightEdit", "TextHeightLabel", "Text Height", K::Length, true, false, {}, 0, 6,
       DIM_GET(GetTextBoxHeight()), {}},
  });
}

// Captions 548 and 550 belong to the two line width labels, arrow line and extension line
// respectively; exchanging them would mislabel boxes that look alike.
void TFrmAngularDialog::InitDialog(TAngular* dimension, std::int32_t scale, std::string_view languageName,
                                   const TLayerStack* layers) {
  static constexpr TCaptionTarget kTargets[] = {
      {541, ""}, {542, "TextHeightLabel"}, {543, "PickGapLabel"}, {544, "ArrowSizeLabel"}, {545, "WidthLabel"},
      {546, "LengthLabel"}, {547, "OffsetLabel"}, {548, "LineWidthLabel"}, {549, "GapStaticText"},
      {550, "LineWidthsideLabel"}, {551, "GroupBox1"}, {552, "LayerLabel"}, {553, "FontButton"}, {555, "TextPositionLabel"},
      {556, "ArrowPositionLabel"}, {557, "UnitLabel"}, {558, "PrecisionLabel"}, {562, "LockedCheckBox"},
      {kOkCaptionId, "OkButton"}, {kCancelCaptionId, "CancelButton"},
  };
  Dim = dimension;
  if (Dim == nullptr) return;
  Setup(Dim->GetText(), scale, languageName, layers, kTargets);
}

// ---- radial diameter ----

TFrmRadialDiameterDialog::TFrmRadialDiameterDialog(QWidget* owner)
    : TDimensionDialog(owner, "FrmRadialDiameterDialog", "Radial Diameter Dimension", true, false, "CancelButton",
                       "OK1") {
  using K = TDimFieldKind;
  // The angular step keeps fractions and is not wrapped, unlike in the radial dialog: 22.5 is
  // stored as 225000 here. The text position uses the three-item list. The locked box is named
  // `CheckBoxLocked` and the arrow position label `ArrowPositionLabel1`, so lookups by name must
  // use these forms.
  Build({
      {"ArrowLineWidthEdit", "ArrowLineWidthLabel", "Arrow Line Width", K::Length, false, true, {}, 0, 6,
       DIM_FIELD(GetArrowLineWidth, SetArrowLineWidth, std::int32_t)},
      {"ArrowLengthEdit", "ArrowLengthLabel", "Arrow Length", K::Length, true, true, {}, 0, 6,
       DIM_FIELD(GetArrowLength, SetArrowLength, std::int32_t)},
      {"ArrowSizeEdit", "ArrowSizeLabel", "Arrow Size", K::Length, false, true, {}, 0, 6,
       DIM_FIELD(GetArrowSize, SetArrowSize, std::int32_t)},
      {"AngularStepEdit", "AngularStepLabel", "Angular Step", K::AngularStep, false, true, {}, 0, 6,
       DIM_FIELD(GetAngleStep, SetAngleStep, std::int32_t)},
      {"LayerComboBox", "LayerLabel", "Layer", K::Layer, false, true, {}, 0, 6,
       DIM_FIELD(GetLayer, SetLayer, std::uint16_t)},
      {"CheckBoxLocked", "LockedLabel", "Locked", K::Flag, false, true, {}, 0, 6,
       DIM_FIELD(GetLocked, SetLocked, std::uint8_t)},
      {"TextWidthEdit", "TextWidthLabel", "Text Width", K::Length, true, true, {}, 0, 6,
       DIM_FIELD(GetTextBoxWidth, SetTextBoxWidth, std::int32_t)},
      {"TextHeightEdit", "TextHeightLabel", "Text Height", K::Length, true, true, {}, 0, 6,
       DIM_FIELD(GetTextBoxHeight, SetTextBoxHeight, std::int32_t)},
      {"GapEdit", "GapLabel", "Gap", K::Length, true, true, {}, 0, 6, DIM_FIELD(GetTextGap, SetTextGap, std::int32_t)},
      {"TextPositionComboBox", "TextPositionLabel", "Text Position", K::List, true, true, kTextPositions3, 0, 6,
       DIM_FIELD(GetTextPosition, SetTextPosition, std::uint8_t)},
      {"ArrowPositionComboBox", "ArrowPositionLabel1", "Arrow Position", K::List, true, true, kArrowPositions, 0, 6,
       DIM_FIELD(GetArrowPosition, SetArrowPosition, std::uint8_t)},
      {"UnitComboBox", "UnitLabel", "Unit", K::List, false, true, kLengthUnits, 0, 6,
       DIM_FIELD(GetUnit, SetUnit, std::uint8_t)},
      {"PrecisionSpinEdit", "PrecisionLabel", "Precision", K::Precision, false, true, {}, 0, 6,
       DIM_FIELD(GetPrecision, SetPrecision, std::uint8_t)},
  });
}

void TFrmRadialDiameterDialog::InitDialog(TRadialDiameter* dimension, std::int32_t scale,
                                          std::string_view languageName, const TLayerStack* layers) {
  static constexpr TCaptionTarget kTargets[] = {
      {1311, ""}, {1312, "ArrowLineWidthLabel"}, {1313, "TextWidthLabel"}, {1314, "TextHeightLabel"},
      {1315, "GapLabel"}, {1316, "ArrowSizeLabel"}, {1317, "ArrowLengthLabel"}, {1318, "PropertiesGroupBox"}, {1319, "LayerLabel"},
      {1321, "TextPositionLabel"}, {1322, "ArrowPositionLabel1"}, {1323, "AngularStepLabel"},
      {1324, "LockedLabel"}, {1326, "UnitLabel"}, {1327, "PrecisionLabel"}, {kOkCaptionId, "OkButton"},
      {kCancelCaptionId, "CancelButton"},
  };
  Dim = dimension;
  if (Dim == nullptr) return;
  Setup(Dim->GetText(), scale, languageName, layers, kTargets);
}

// ---- leader ----

TFrmLeaderDialog::TFrmLeaderDialog(QWidget* owner)
    : TDimensionDialog(owner, "FrmLeaderDialog", "Leader Dimension", true, false, "CancelButton", "OK1") {
  using K = TDimFieldKind;
  // Made apart from the table because the text accessors are set by name after the numeric getter
  // and setter, which stay empty. `Build` receives a copy, and the lambdas reach the leader
  // through `this`, so the local variable may go out of scope.
  TDimField text{"TextEdit", "TextLabel", "Text", K::Text, false, true, {}, 0, 6, {}, {}};
  text.GetText = [this] { return Dim->GetString(); };
  text.SetText = [this](const std::string& value) {
    // The string changes only when it differs without regard to case.
    if (!platform::SameText(value, Dim->GetString())) Dim->SetString(value);
  };
  // Several captions repeat, so go by the setters: `SizeEdit` is the arrow size, `SizeRightEdit`
  // the leader's height and `PropertiesSizeEdit` the dot size, while `GapLefEdit` is the text gap
  // and `GapEdit` the pick gap. The shape list starts with "None" at index 0, whose text
  // `ShapeComboBoxChange` compares.
  Build({
      {"SizeEdit", "SizeLabel", "Size", K::Length, false, true, {}, 0, 6,
       DIM_FIELD(GetArrowSize, SetArrowSize, std::int32_t)},
      {"SizeRightEdit", "SizeRightLabel", "Size", K::Length, false, true, {}, 0, 6,
       DIM_FIELD(GetHeight, SetHeight, std::int32_t)},
      {"PropertiesSizeEdit", "PropertiesSizeLabel", "Size", K::Length, false, true, {}, 0, 6,
       DIM_FIELD(GetDotSize, SetDotSize, std::int32_t)},
      {"ArrowWidthEdit", "ArrowWidthLabel", "Arrow Width", K::Length, false, true, {}, 0, 6,
       DIM_FIELD(GetArrowLineWidth, SetArrowLineWidth, std::int32_t)},
      {"LayerComboBox", "LayerLabel", "Layer", K::Layer, false, true, {}, 0, 6,
       DIM_FIELD(GetLayer, SetLayer, std::uint16_t)},
      text,
      {"ShapeComboBox", "ShapeLabel", "Shape", K::List, false, true, {"None", "Round", "Square"}, 0, 6,
       DIM_FIELD(GetShape, SetShape, std::uint8_t)},
      {"LockedCheckBox", "LockedLabel", "Locked", K::Flag, false, true, {}, 0, 6,
       DIM_FIELD(GetLocked, SetLocked, std::uint8_t)},
      {"DotCheckBox", "DotLabel", "Dot", K::Flag, false, true, {}, 0, 6, DIM_FIELD(GetDot, SetDot, std::uint8_t)},
      {"GapLefEdit", "GapLeftLabel", "Gap", K::Length, true, true, {}, 0, 6,
       DIM_FIELD(GetTextGap, SetTextGap, std::int32_t)},
      {"GapEdit", "GapLabel", "Gap", K::Length, true, true, {}, 0, 6, DIM_FIELD(GetPickGap, SetPickGap, std::int32_t)},
      {"TextPositionComboBox", "TextPositionLabel", "Text Position", K::List, true, true, kTextPositions3, 0, 6,
       DIM_FIELD(GetTextPosition, SetTextPosition, std::uint8_t)},
      {"TextHeightEdit", "TextHeightLabel", "Text Height", K::Length, true, false, {}, 0, 6,
       DIM_GET(GetTextBoxHeight()), {}},
      {"TextWidthEdit", "TextWidthLabel", "Text Width", K::Length, true, false, {}, 0, 6,
       DIM_GET(GetTextBoxWidth()), {}},
  });
  // `clicked` and `activated` are sent for the user's actions only, not when `ShowProperties` sets
  // the check box or the list from code. That is why `AfterFill` calls both handlers once itself.
  connect(Control<QCheckBox>("DotCheckBox"), &QCheckBox::clicked, this, [this] { DotCheckBoxClick(); });
  connect(Control<QComboBox>("ShapeComboBox"), &QComboBox::activated, this, [this] { ShapeComboBoxChange(); });
}

// The captions for the repeated "Size" and "Gap" boxes are told apart only by label name: 922 is
// the arrow size, 926 the height, 936 the dot size, 923 the text gap and 925 the pick gap.
void TFrmLeaderDialog::InitDialog(TLeader* dimension, std::int32_t scale, std::string_view languageName,
                                  const TLayerStack* layers) {
  static constexpr TCaptionTarget kTargets[] = {
      {921, ""}, {922, "SizeLabel"}, {923, "GapLeftLabel"}, {924, "ArrowWidthLabel"}, {925, "GapLabel"},
      {926, "SizeRightLabel"}, {927, "TextHeightLabel"}, {928, "TextWidthLabel"}, {929, "PropertiesGroupBox"}, {930, "LayerLabel"},
      {932, "TextLabel"}, {933, "TextPositionLabel"}, {934, "LockedLabel"}, {935, "DotLabel"},
      {936, "PropertiesSizeLabel"}, {937, "ShapeLabel"}, {931, "FontButton"}, {kOkCaptionId, "OkButton"},
      {kCancelCaptionId, "CancelButton"},
  };
  Dim = dimension;
  if (Dim == nullptr) return;
  Setup(Dim->GetText(), scale, languageName, layers, kTargets);
}

// Brings the two dependent boxes in line with the values just loaded, so that a leader without a
// dot opens with its dot size already disabled.
void TFrmLeaderDialog::AfterFill() {
  DotCheckBoxClick();
  ShapeComboBoxChange();
}

// The dot size can be edited only while the dot is on. Disabling the box does not clear it: a size
// typed before the dot was switched off is still written on OK, because `SaveProperties` does not
// look at whether a control is enabled.
void TFrmLeaderDialog::DotCheckBoxClick() {
  Control<QLineEdit>("PropertiesSizeEdit")->setEnabled(Control<QCheckBox>("DotCheckBox")->isChecked());
}

// The height applies only to a leader with a shape. Comparing the shown text works in any language
// because list items are not among the caption targets; renaming the "None" item in the
// constructor's table would need the same change here.
void TFrmLeaderDialog::ShapeComboBoxChange() {
  Control<QLineEdit>("SizeRightEdit")->setEnabled(Control<QComboBox>("ShapeComboBox")->currentText() !=
                                                  QStringLiteral("None"));
}

// ---- datum ----

TFrmDatumDialog::TFrmDatumDialog(QWidget* owner)
    : TDimensionDialog(owner, "FrmDatumDialog", "Datum Dimension", true, false, "CancelButton", "OK1") {
  using K = TDimFieldKind;
  // `PositionComboBox` edits the text position through the three-item list, and `WidthEdit` the
  // line width of the text. Rotation keeps fractions of a degree. The four disabled length boxes
  // and the disabled list all have setters, but the length boxes write only when their text has
  // changed.
  Build({
      {"TextHeightEdit", "TextHeightLabel", "Text Height", K::Length, true, true, {}, 0, 6,
       DIM_FIELD(GetTextBoxHeight, SetTextBoxHeight, std::int32_t)},
      {"PickGapEdit", "PickGapLabel", "Pick Gap", K::Length, true, true, {}, 0, 6,
       DIM_FIELD(GetPickGap, SetPickGap, std::int32_t)},
      {"RotationEdit", "RotationLabel", "Rotation", K::Rotation, false, true, {}, 0, 6,
       DIM_FIELD(GetAngle, SetAngle, std::int32_t)},
      {"WidthEdit", "WidthLabel", "Width", K::Length, true, true, {}, 0, 6,
       DIM_FIELD(GetTextLineWidth, SetTextLineWidth, std::int32_t)},
      {"ExtensionWidthEdit", "ExtensionWidthLabel", "Extension Width", K::Length, false, true, {}, 0, 6,
       DIM_FIELD(GetExtensionLineWidth, SetExtensionLineWidth, std::int32_t)},
      {"GapEdit", "GapLabel", "Gap", K::Length, true, true, {}, 0, 6, DIM_FIELD(GetTextGap, SetTextGap, std::int32_t)},
      {"LayerComboBox", "LayerLabel", "Layer", K::Layer, false, true, {}, 0, 6,
       DIM_FIELD(GetLayer, SetLayer, std::uint16_t)},
      {"PositionComboBox", "PositionLabel", "Position", K::List, true, true, kTextPositions3, 0, 6,
       DIM_FIELD(GetTextPosition, SetTextPosition, std::uint8_t)},
      {"UnitComboBox", "UnitLabel", "Unit", K::List, false, true, kLengthUnits, 0, 6,
       DIM_FIELD(GetUnit, SetUnit, std::uint8_t)},
      {"PrecisionSpinEdit", "PrecisionLabel", "Precision", K::Precision, false, true, {}, 0, 6,
       DIM_FIELD(GetPrecision, SetPrecision, std::uint8_t)},
      {"LockedCheckBox", "LockedLabel", "Locked", K::Flag, false, true, {}, 0, 6,
       DIM_FIELD(GetLocked, SetLocked, std::uint8_t)},
  });
}

// The position label is `PositionLabel` here, not `TextPositionLabel` as in the other dialogs, so
// entries cannot be copied between the tables unchecked.
void TFrmDatumDialog::InitDialog(TDatum* dimension, std::int32_t scale, std::string_view languageName,
                                 const TLayerStack* layers) {
  static constexpr TCaptionTarget kTargets[] = {
      {721, ""}, {722, "GapLabel"}, {723, "PickGapLabel"}, {724, "RotationLabel"}, {725, "WidthLabel"},
      {726, "ExtensionWidthLabel"}, {727, "TextHeightLabel"}, {728, "PropertiesGroupBox"}, {729, "LayerLabel"}, {732, "PositionLabel"},
      {733, "LockedLabel"}, {730, "FontButton"}, {734, "UnitLabel"}, {735, "PrecisionLabel"},
      {kOkCaptionId, "OkButton"}, {kCancelCaptionId, "CancelButton"},
  };
  Dim = dimension;
  if (Dim == nullptr) return;
  Setup(Dim->GetText(), scale, languageName, layers, kTargets);
}

#undef DIM_FIELD
#undef DIM_SET
#undef DIM_GET

// ---- centre mark ----

TFrmCenterDialog::TFrmCenterDialog(QWidget* owner)
    : TDimensionDialog(owner, "FrmCenterDialog", "Center Dimension", false, true, "CancelButton", "OK1") {
  using K = TDimFieldKind;
  // The smallest of the tables: the base is told to make no font controls, since there is no value
  // text to edit. The layer box is editable, and rotation keeps its fraction, 12.5 being stored as
  // 125000.
  Build({
      {"SizeEdit", "SizeLabel", "Size", K::Length, false, true, {}, 0, 6, [this] { return Dim->GetSize(); },
       [this](std::int32_t v) { Dim->SetSize(v); }},
      {"LayerComboBox", "LayerLabel", "Layer", K::Layer, false, true, {}, 0, 6,
       [this] { return static_cast<std::int32_t>(Dim->GetLayer()); },
       [this](std::int32_t v) { Dim->SetLayer(static_cast<std::uint16_t>(v)); }},
      {"LockedCheckBox", "LockedLabel", "Locked", K::Flag, false, true, {}, 0, 6,
       [this] { return static_cast<std::int32_t>(Dim->GetLocked()); },
       [this](std::int32_t v) { Dim->SetLocked(static_cast<std::uint8_t>(v)); }},
      {"RotationEdit", "RotationLabel", "Rotation", K::Rotation, false, true, {}, 0, 6,
       [this] { return Dim->GetAngle(); }, [this](std::int32_t v) { Dim->SetAngle(v); }},
  });
  Control<QCheckBox>("LockedCheckBox")->setText(QStringLiteral("LockedCheckBox"));
}

// Passes null as the value text, so `Setup` and `OkButtonClick` leave fonts alone. The layers and
// the unit are still needed for the layer box and the size.
void TFrmCenterDialog::InitDialog(TCenter* dimension, std::int32_t scale, std::string_view languageName,
                                  const TLayerStack* layers) {
  static constexpr TCaptionTarget kTargets[] = {
      {651, ""}, {652, "SizeLabel"}, {653, "RotationLabel"}, {654, "PropertiesGroupBox"}, {655, "LayerLabel"}, {656, "LockedLabel"},
      {kOkCaptionId, "OkButton"}, {kCancelCaptionId, "CancelButton"},
  };
  Dim = dimension;
  if (Dim == nullptr) return;
  Setup(nullptr, scale, languageName, layers, kTargets);
}

// ---- two-point dimension ----

TFrmDimensionDialog::TFrmDimensionDialog(QWidget* owner)
    : TDimensionDialog(owner, "FrmDimensionDialog", "Dimension", true, true, "CancelButton", nullptr) {
  using K = TDimFieldKind;
  // The model takes a point as a whole, so each coordinate setter reads the other axis from the
  // dimension and passes it back unchanged: with the start at (100, 200), an X of 150 calls
  // `SetStart({150, 200})`, and the Y field then starts from that result. `EndEditX` is the X of
  // the end point and `EndEdit` its Y. Coordinates may be negative; the unit style is stored as 0
  // to 2.
  Build({
      {"StartXEdit", "StartXLabel", "Start X:", K::Coordinate, false, true, {}, 0, 6,
       [this] { return Dim->GetStart().X; }, [this](std::int32_t v) { Dim->SetStart({v, Dim->GetStart().Y}); }},
      {"StartYEdit", "StartYLabel", "Y:", K::Coordinate, false, true, {}, 0, 6, [this] { return Dim->GetStart().Y; },
       [this](std::int32_t v) { Dim->SetStart({Dim->GetStart().X, v}); }},
      {"LineWidthEdit", "LineWidthLabel", "Line Width", K::Length, false, true, {}, 0, 6,
       [this] { return Dim->GetLineWidth(); }, [this](std::int32_t v) { Dim->SetLineWidth(v); }},
      {"HeightEdit", "HeightLabel", "Height", K::Length, false, true, {}, 0, 6, [this] { return Dim->GetHeight(); },
       [this](std::int32_t v) { Dim->SetHeight(v); }},
      {"EndEditX", "EndXLabel", "End X:", K::Coordinate, false, true, {}, 0, 6, [this] { return Dim->GetEnd().X; },
       [this](std::int32_t v) { Dim->SetEnd({v, Dim->GetEnd().Y}); }},
      {"EndEdit", "EndYLabel", "Y:", K::Coordinate, false, true, {}, 0, 6, [this] { return Dim->GetEnd().Y; },
       [this](std::int32_t v) { Dim->SetEnd({Dim->GetEnd().X, v}); }},
      {"LayerComboBox", "LayerLabel", "Layer", K::Layer, false, true, {}, 0, 6,
       [this] { return static_cast<std::int32_t>(Dim->GetLayer()); },
       [this](std::int32_t v) { Dim->SetLayer(static_cast<std::uint16_t>(v)); }},
      {"TextHeightEdit", "TextHeightLabel", "Text Height", K::Length, true, true, {}, 0, 6,
       [this] { return Dim->GetTextBoxHeight(); }, [this](std::int32_t v) { Dim->SetTextBoxHeight(v); }},
      {"TextWidthEdit", "TextWidthLabel", "Text Width", K::Length, true, true, {}, 0, 6,
       [this] { return Dim->GetTextBoxWidth(); }, [this](std::int32_t v) { Dim->SetTextBoxWidth(v); }},
      {"UnitStyleComboBox", "UnitStyleLabel", "Unit Style", K::List, false, true, {"None", "Normal", "Brackets"}, 0,
       6, [this] { return static_cast<std::int32_t>(Dim->GetStyle()); },
       [this](std::int32_t v) { Dim->SetStyle(static_cast<std::uint8_t>(v)); }},
      {"LockedCheckBox", "LockedLabel", "Locked", K::Flag, false, true, {}, 0, 6,
       [this] { return static_cast<std::int32_t>(Dim->GetLocked()); },
       [this](std::int32_t v) { Dim->SetLocked(static_cast<std::uint8_t>(v)); }},
  });
}

// The start and end labels get separate caption ids although both Y labels read "Y:" by default.
// The value text comes from the dimension as in the other dialogs with a font, so the Font button
// works on a draft of it.
void TFrmDimensionDialog::InitDialog(TDimension* dimension, std::int32_t scale, std::string_view languageName,
                                     const TLayerStack* layers) {
  static constexpr TCaptionTarget kTargets[] = {
      {751, ""}, {752, "StartXLabel"}, {753, "StartYLabel"}, {754, "LineWidthLabel"}, {755, "TextWidthLabel"},
      {756, "HeightLabel"}, {757, "EndXLabel"}, {758, "EndYLabel"}, {759, "TextHeightLabel"}, {760, "PropertiesGroupBox"}, {761, "LayerLabel"},
      {763, "UnitStyleLabel"}, {764, "LockedLabel"}, {kOkCaptionId, "OkButton"}, {kCancelCaptionId, "CancelButton"},
  };
  Dim = dimension;
  if (Dim == nullptr) return;
  Setup(Dim->GetText(), scale, languageName, layers, kTargets);
}

}  // namespace board
