/*
 * Edits the unit, grids and sheet area of a board's options as texts, and in a second small dialog
 * a single snap size. InitDialog copies the options into the controls, a change of unit rewrites
 * the texts alone, and OKButtonClick is the one place that writes to the options. UnitNow links
 * these steps: texts are formatted with it and read back with it, so it must change together with
 * what the controls show. The grid boxes and sheet edits are handled by index, and the array and
 * switch methods must agree on the order.
 */
#include "board/editor/dialogs/BoardOptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <cstring>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "outside/Wordane/Wordane.h"
#include "platform/Texts.h"

namespace board {

namespace {

// Lengths of the step lists: the first five grid boxes offer seven steps, the two visible-grid
// boxes five. They also bound the index passed to the option's step getters.
constexpr std::uint8_t kLongListCount = 7;
constexpr std::uint8_t kVisibleListCount = 5;

QLabel* Label(QWidget* parent, const char* name, const char* caption) {
  auto* label = new QLabel(QString::fromLatin1(caption), parent);
  if (name != nullptr) label->setObjectName(QString::fromLatin1(name));
  return label;
}

QComboBox* Combo(QWidget* parent, const char* name, bool editable) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setEditable(editable);
  // Keeps a typed text from becoming a list item when Enter is pressed. An item's index must stay
  // equal to its step number, because a change of unit carries the selection over by index.
  if (editable) box->setInsertPolicy(QComboBox::NoInsert);
  return box;
}

QLineEdit* Edit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

QPushButton* OptionsButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

// The whole number of board units a sheet edit holds in the old unit: the
// number the string library reduces the text to, times the scale; the stored
// value when the text holds no positive number.
std::int32_t SheetUnits(const QString& text, std::int32_t scale, std::int32_t stored) {
  const std::string number = ReducedNumberText(text);
  // This compares texts, not numbers: an empty text, "0" and a text that begins with '-' all sort
  // at or before "0" and give the stored value. The second test has to pass before std::stod runs,
  // since that throws on a text that is no number.
  if (QString::compare(Q(number), QStringLiteral("0"), Qt::CaseInsensitive) <= 0 ||
      IsLegitimationVectorNumber(number.c_str()) != 1) {
    return stored;
  }
  // Rounds to the nearest whole unit instead of cutting off: at a scale of 10000, "2.5" gives
  // 25000 and "0.00019" gives 2.
  const double units = std::nearbyint(std::stod(number) * scale);
  // The range is tested while the value is still a double, because converting one that does not
  // fit into 32 bits is undefined.
  if (!std::isfinite(units) || units > 2147483647.0 || units < -2147483648.0) return stored;
  return static_cast<std::int32_t>(units);
}

}  // namespace

// The index is the position in UnitComboBox: 0 is metric, and any other value is taken as
// imperial.
TDisplayUnit BoardOptionsUnit(std::int32_t index) {
  if (index == 0) return {kMillimetreScale, 1000000, "mm"};
  return {kMilScale, 10000, "mils"};
}

// Builds the groups in two columns and connects the signals. The controls hold no option values
// until InitDialog runs. Object names given here are the keys of the caption table in
// SetActiVeLanguage, including Label4 and Label5 for the component grid.
TFrmBoardOptionsDialog::TFrmBoardOptionsDialog(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FrmBoardOptionsDialog"));
  setWindowTitle(QStringLiteral("Board Options"));
  auto* layout = new QGridLayout(this);

  const auto group = [this](const char* name, const char* caption) {
    auto* made = new QGroupBox(QString::fromLatin1(caption), this);
    made->setObjectName(QString::fromLatin1(name));
    return made;
  };
  // The last two parameters are references to the member pointers, so a call both builds a group
  // and sets the members for its X and Y boxes.
  const auto pairGroup = [this, &group](const char* name, const char* caption, const char* xLabel,
                                        const char* yLabel, const char* xBox, const char* yBox, QComboBox*& x,
                                        QComboBox*& y) {
    QGroupBox* made = group(name, caption);
    auto* grid = new QGridLayout(made);
    x = Combo(made, xBox, true);
    y = Combo(made, yBox, true);
    grid->addWidget(Label(made, xLabel, "X"), 0, 0);
    grid->addWidget(x, 0, 1);
    grid->addWidget(Label(made, yLabel, "Y"), 1, 0);
    grid->addWidget(y, 1, 1);
    return made;
  };

  QGroupBox* measurement = group("MeasurementGroupBox", "&Measurement Unit");
  {
    auto* grid = new QGridLayout(measurement);
    UnitComboBox = Combo(measurement, "UnitComboBox", false);
    // The order is fixed by the stored unit: item 0 is written as unit 0 and item 1 as unit 1.
    UnitComboBox->addItems({QStringLiteral("Metric"), QStringLiteral("Imperial")});
    grid->addWidget(Label(measurement, "UnitLabel", "&Unit"), 0, 0);
    grid->addWidget(UnitComboBox, 0, 1);
  }
  QGroupBox* snap =
      pairGroup("SnapGroupBox", "&Snap Grid", "SnapXLabel", "SnapYLabel", "SnapXComboBox", "SnapYComboBox",
                SnapXComboBox, SnapYComboBox);
  QGroupBox* component = pairGroup("ComponentGroupBox", "&Component Grid", "Label4", "Label5", "CompXComboBox",
                                   "CompYComboBox", CompXComboBox, CompYComboBox);
  QGroupBox* electrical = group("ElectricalGroupBox", "&Electrical Grid");
  {
    auto* grid = new QGridLayout(electrical);
    ElectricalGridCheckBox = new QCheckBox(QStringLiteral("Electrical Grid"), electrical);
    ElectricalGridCheckBox->setObjectName(QStringLiteral("ElectricalGridCheckBox"));
    RangeComboBox = Combo(electrical, "RangeComboBox", true);
    SnapToBoardCheckBox = new QCheckBox(QStringLiteral("Snap To Board Outline"), electrical);
    SnapToBoardCheckBox->setObjectName(QStringLiteral("SnapToBoardCheckBox"));
    grid->addWidget(ElectricalGridCheckBox, 0, 0, 1, 2);
    grid->addWidget(Label(electrical, "RangeLabel", "Range"), 1, 0);
    grid->addWidget(RangeComboBox, 1, 1);
    grid->addWidget(SnapToBoardCheckBox, 2, 0, 1, 2);
  }
  QGroupBox* visible = group("VisibleGroupBox", "&Visible Grid");
  {
    auto* grid = new QGridLayout(visible);
    MarkersComboBox = Combo(visible, "MarkersComboBox", false);
    // Item 1 is stored as marker value 1 and item 0 as 0, so the order must not change.
    MarkersComboBox->addItems({QStringLiteral("Dots"), QStringLiteral("Lines")});
    Grid1ComboBox = Combo(visible, "Grid1ComboBox", true);
    Grid2ComboBox = Combo(visible, "Grid2ComboBox", true);
    grid->addWidget(Label(visible, "MarkersLabel", "Markers"), 0, 0);
    grid->addWidget(MarkersComboBox, 0, 1);
    grid->addWidget(Label(visible, "Grid1Label", "Grid 1"), 1, 0);
    grid->addWidget(Grid1ComboBox, 1, 1);
    grid->addWidget(Label(visible, "Grid2Label", "Grid 2"), 2, 0);
    grid->addWidget(Grid2ComboBox, 2, 1);
  }
  QGroupBox* sheet = group("SheetPositionGroupBox", "Sheet Position");
  {
    auto* grid = new QGridLayout(sheet);
    SheetPositionXEdit = Edit(sheet, "SheetPositionXEdit");
    SheetPositionYEdit = Edit(sheet, "SheetPositionYEdit");
    SheetPositionWidthEdit = Edit(sheet, "SheetPositionWidthEdit");
    SheetPositionHeightEdit = Edit(sheet, "SheetPositionHeightEdit");
    DisplaySheetCheckBox = new QCheckBox(QStringLiteral("Display Sheet"), sheet);
    DisplaySheetCheckBox->setObjectName(QStringLiteral("DisplaySheetCheckBox"));
    grid->addWidget(Label(sheet, "SheetPositionXLabel", "X"), 0, 0);
    grid->addWidget(SheetPositionXEdit, 0, 1);
    grid->addWidget(Label(sheet, "SheetPositionYLabel", "Y"), 1, 0);
    grid->addWidget(SheetPositionYEdit, 1, 1);
    grid->addWidget(Label(sheet, "SheetPositionWidthLabel", "Width"), 2, 0);
    grid->addWidget(SheetPositionWidthEdit, 2, 1);
    grid->addWidget(Label(sheet, "SheetPositionHeightLabel", "Height"), 3, 0);
    grid->addWidget(SheetPositionHeightEdit, 3, 1);
    grid->addWidget(DisplaySheetCheckBox, 4, 0, 1, 2);
  }
  layout->addWidget(measurement, 0, 0);
  layout->addWidget(snap, 1, 0);
  layout->addWidget(component, 2, 0);
  layout->addWidget(electrical, 0, 1);
  layout->addWidget(visible, 1, 1);
  layout->addWidget(sheet, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OKButton = OptionsButton(this, "OKButton", "OK");
  CancelButton = OptionsButton(this, "CancelButton", "Cancel");
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons, 3, 0, 1, 2);

  // The activated signal follows a choice by the user and not setCurrentIndex, so InitDialog can
  // set the box without starting a conversion.
  connect(UnitComboBox, &QComboBox::activated, this, [this] { UnitComboBoxChange(); });
  connect(ElectricalGridCheckBox, &QCheckBox::clicked, this, [this] { ElectricalGridCheckBoxClick(); });
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { ESC1Click(); });
  InstallDialogKeys(*this, "ESC1", "OkEnter", [this] { OkEnterClick(); });
  // Gives UnitNow a usable value before InitDialog; it stays imperial if that is called without
  // options.
  UnitNow = BoardOptionsUnit(1);
}

void TFrmBoardOptionsDialog::SetActiVeLanguage(std::string_view languageName) {
  static constexpr TCaptionTarget kTargets[] = {
      {621, ""},
      {622, "MeasurementGroupBox"},
      {623, "UnitLabel"},
      {624, "SnapGroupBox"},
      {625, "SnapXLabel"},
      {626, "SnapYLabel"},
      {627, "ComponentGroupBox"},
      {628, "Label4"},
      {629, "Label5"},
      {630, "ElectricalGroupBox"},
      {631, "ElectricalGridCheckBox"},
      {632, "RangeLabel"},
      {633, "SnapToBoardCheckBox"},
      {634, "VisibleGroupBox"},
      {635, "MarkersLabel"},
      {636, "Grid1Label"},
      {637, "Grid2Label"},
      {638, "SheetPositionGroupBox"},
      {639, "SheetPositionXLabel"},
      {640, "SheetPositionYLabel"},
      {641, "SheetPositionWidthLabel"},
      {642, "SheetPositionHeightLabel"},
      {643, "DisplaySheetCheckBox"},
      {kOkCaptionId, "OKButton"},
      {kCancelCaptionId, "CancelButton"},
  };
  ApplyDialogCaptions(*this, languageName, kTargets);
}

// This order defines the box numbers used by GridValue, GridStep and FillGridBoxes. The two
// visible grids must stay last, because box 5 and above get the short list.
std::array<QComboBox*, 7> TFrmBoardOptionsDialog::GridBoxes() const {
  return {SnapXComboBox, SnapYComboBox, CompXComboBox, CompYComboBox, RangeComboBox, Grid1ComboBox, Grid2ComboBox};
}

// Reads the option without a null test, as GridStep and SheetValue do, so they may be called once
// InitDialog has received an option.
std::int32_t TFrmBoardOptionsDialog::GridValue(std::size_t box) const {
  switch (box) {
    case 0: return Option->GetSnapX();
    case 1: return Option->GetSnapY();
    case 2: return Option->GetComponentX();
    case 3: return Option->GetComponentY();
    case 4: return Option->GetElectricalRange();
    case 5: return Option->GetVisibleGrid1();
    default: return Option->GetVisibleGrid2();
  }
}

std::int32_t TFrmBoardOptionsDialog::GridStep(std::size_t box, std::uint8_t index) const {
  switch (box) {
    case 0: return Option->GetSnapStep(index);
    case 1: return Option->GetSnapYStep(index);
    case 2: return Option->GetComponentXStep(index);
    case 3: return Option->GetComponentYStep(index);
    case 4: return Option->GetRangeStep(index);
    default: return Option->GetVisibleGridStep(index);  // both visible grids use the first list
  }
}

// Rebuilds each list in the present unit and selects the stored value. It discards typed texts, so
// a caller that needs them must read them first.
void TFrmBoardOptionsDialog::FillGridBoxes() {
  const auto boxes = GridBoxes();
  for (std::size_t box = 0; box < boxes.size(); ++box) {
    QComboBox* combo = boxes[box];
    const std::int32_t value = GridValue(box);
    const std::uint8_t count = box >= 5 ? kVisibleListCount : kLongListCount;
    combo->clear();
    int selected = -1;
    for (std::uint8_t index = 0; index < count; ++index) {
      const std::int32_t step = GridStep(box, index);
      combo->addItem(LengthQ(step, UnitNow));
      // The comparison is made in board units and not on the shown text, so rounding in the
      // display cannot select a wrong step.
      if (step == value) selected = index;
    }
    // A stored value that is none of the steps gets an item of its own at the end, index 7 in a
    // long list or 5 in a short one. Without it the box would show a value the board does not
    // have.
    if (selected < 0) {
      combo->addItem(LengthQ(value, UnitNow));
      selected = combo->count() - 1;
    }
    combo->setCurrentIndex(selected);
  }
}

// Same order as the cases of SheetValue: X, Y, width, height.
std::array<QLineEdit*, 4> TFrmBoardOptionsDialog::SheetEdits() const {
  return {SheetPositionXEdit, SheetPositionYEdit, SheetPositionWidthEdit, SheetPositionHeightEdit};
}

std::int32_t TFrmBoardOptionsDialog::SheetValue(std::size_t edit) const {
  switch (edit) {
    case 0: return Option->GetAreaX();
    case 1: return Option->GetAreaY();
    case 2: return Option->GetAreaWidth();
    default: return Option->GetAreaHeight();
  }
}

void TFrmBoardOptionsDialog::InitDialog(TPCBBoardOption* option, std::string_view languageName) {
  SetActiVeLanguage(languageName);
  Option = option;
  if (Option == nullptr) return;
  // Any unit other than 0 counts as imperial, which keeps the index within the two items of the
  // box.
  UnitIndex = Option->GetUnit() == 0 ? 0 : 1;
  UnitComboBox->setCurrentIndex(UnitIndex);
  // Must be set before the boxes and edits are filled, since their texts are formatted with it.
  UnitNow = BoardOptionsUnit(UnitIndex);
  FillGridBoxes();
  ElectricalGridCheckBox->setChecked(Option->GetElectricalGrid() == 1);
  // Called directly because setChecked does not emit clicked; otherwise the dependent controls
  // could start in the wrong state.
  ElectricalGridCheckBoxClick();
  SnapToBoardCheckBox->setChecked(Option->GetSnapToOutline() == 1);
  MarkersComboBox->setCurrentIndex(Option->GetGridMarkers() == 1 ? 1 : 0);
  DisplaySheetCheckBox->setChecked(Option->GetDisplaySheet() == 1);
  const auto edits = SheetEdits();
  for (std::size_t edit = 0; edit < edits.size(); ++edit) edits[edit]->setText(LengthQ(SheetValue(edit), UnitNow));
}

// Switches the availability of the two controls and leaves their contents alone; OKButtonClick
// stores them even while they are disabled.
void TFrmBoardOptionsDialog::ElectricalGridCheckBoxClick() {
  const bool on = ElectricalGridCheckBox->isChecked();
  RangeComboBox->setEnabled(on);
  SnapToBoardCheckBox->setEnabled(on);
}

void TFrmBoardOptionsDialog::UnitComboBoxChange() {
  const int index = UnitComboBox->currentIndex();
  // Choosing the same unit again ends here, so typed texts are not reformatted or lost.
  if (index == UnitIndex || Option == nullptr) return;
  UnitIndex = index;
  // The edits are converted to board units with the old UnitNow, so this has to happen before it
  // is replaced. A typed size survives the change of unit; a text that cannot be used turns into
  // the stored value.
  const auto edits = SheetEdits();
  std::array<std::int32_t, 4> units{};
  for (std::size_t edit = 0; edit < edits.size(); ++edit) {
    units[edit] = SheetUnits(edits[edit]->text(), UnitNow.Factor, SheetValue(edit));
  }
  UnitNow = BoardOptionsUnit(UnitIndex);
  const auto boxes = GridBoxes();
  std::array<int, 7> noted{};
  // The selection is noted by position, because the texts of the items change with the unit while
  // their order does not.
  for (std::size_t box = 0; box < boxes.size(); ++box) {
    // A typed text that is no item of the list selects nothing.
    noted[box] = boxes[box]->findText(boxes[box]->currentText(), Qt::MatchExactly);
  }
  // The option has not changed, so the refill yields the same items, including an extra one for a
  // value outside the steps. A noted index of 7 therefore still finds its item.
  FillGridBoxes();
  for (std::size_t box = 0; box < boxes.size(); ++box) {
    // Overrides the stored value that FillGridBoxes selected, so a step chosen but not yet
    // confirmed stays selected. A typed text outside the list is cleared and not converted.
    boxes[box]->setCurrentIndex(noted[box]);
    if (noted[box] < 0) boxes[box]->setEditText(QString());
  }
  for (std::size_t edit = 0; edit < edits.size(); ++edit) edits[edit]->setText(LengthQ(units[edit], UnitNow));
}

// Writes the controls to the option and closes as accepted. Without an option it just closes.
void TFrmBoardOptionsDialog::OKButtonClick() {
  if (Option == nullptr) {
    done(QDialog::Accepted);
    return;
  }
  using Setter = void (TPCBBoardOption::*)(std::int32_t);
  struct Field {
    QString Text;
    std::int32_t Stored;
    Setter Set;
    std::int32_t Minimum;  // stored only above this
  };
  // All texts and present values are collected before the first setter runs, so no setter can
  // influence what is read for a later field. The present value is handed to ReadLength along with
  // the text.
  const Field fields[] = {
      {SnapXComboBox->currentText(), Option->GetSnapX(), &TPCBBoardOption::SetSnapX, 0},
      {SnapYComboBox->currentText(), Option->GetSnapY(), &TPCBBoardOption::SetSnapY, 0},
      {CompXComboBox->currentText(), Option->GetComponentX(), &TPCBBoardOption::SetComponentX, 0},
      {CompYComboBox->currentText(), Option->GetComponentY(), &TPCBBoardOption::SetComponentY, 0},
      {RangeComboBox->currentText(), Option->GetElectricalRange(), &TPCBBoardOption::SetElectricalRange, 0},
      {Grid1ComboBox->currentText(), Option->GetVisibleGrid1(), &TPCBBoardOption::SetVisibleGrid1, 0},
      {Grid2ComboBox->currentText(), Option->GetVisibleGrid2(), &TPCBBoardOption::SetVisibleGrid2, 99999},
      {SheetPositionXEdit->text(), Option->GetAreaX(), &TPCBBoardOption::SetSheetX, 0},
      {SheetPositionYEdit->text(), Option->GetAreaY(), &TPCBBoardOption::SetSheetY, 0},
      {SheetPositionWidthEdit->text(), Option->GetAreaWidth(), &TPCBBoardOption::SetSheetWidth, 0},
      {SheetPositionHeightEdit->text(), Option->GetAreaHeight(), &TPCBBoardOption::SetSheetHeight, 0},
  };
  for (const Field& field : fields) {
    const std::int32_t value = ReadLength(field.Text, UnitNow, field.Stored);
    // A value at or below the minimum is skipped, so the field keeps what it had. For most fields
    // that means 0 and negative values; for the second visible grid 99999 is skipped and 100000 is
    // stored.
    if (value > field.Minimum) (Option->*field.Set)(value);
  }
  Option->SetDisplaySheet(DisplaySheetCheckBox->isChecked() ? 1 : 0);
  Option->SetGridMarkers(static_cast<std::uint8_t>(MarkersComboBox->currentIndex() == 1 ? 1 : 0));
  Option->SetSnapToOutline(SnapToBoardCheckBox->isChecked() ? 1 : 0);
  // Stores the unit for the next opening of the dialog; the lengths above are in board units and
  // do not depend on it.
  Option->SetUnit(static_cast<std::uint8_t>(UnitComboBox->currentIndex() == 0 ? 0 : 1));
  Option->SetElectricalGrid(ElectricalGridCheckBox->isChecked() ? 1 : 0);
  done(QDialog::Accepted);
}

void TFrmBoardOptionsDialog::OkEnterClick() { OKButtonClick(); }
void TFrmBoardOptionsDialog::ESC1Click() { done(QDialog::Rejected); }

// Builds a dialog with one edit for the snap size; InitDialog must supply the variable before OK
// can change anything.
TFormSetGridDialog::TFormSetGridDialog(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormSetGridDialog"));
  setWindowTitle(QStringLiteral("Set Snap Grid Size"));
  auto* layout = new QVBoxLayout(this);
  GridEdit = Edit(this, "GridEdit");
  // Tab does not reach the edit, and the focus is requested for OK below, so the present size can
  // be confirmed at once; changing it takes a click into the edit.
  GridEdit->setFocusPolicy(Qt::ClickFocus);
  layout->addWidget(GridEdit);
  auto* buttons = new QHBoxLayout;
  OKButton = OptionsButton(this, "OKButton", "OK");
  CancelButton = OptionsButton(this, "CancelButton", "Cancel");
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { setGridSizeESCClick(); });
  InstallDialogKeys(*this, "setGridSizeESC", "OkEnter", [this] { OkEnterClick(); });
  OKButton->setFocus();
}

void TFormSetGridDialog::InitDialog(std::int32_t& snap, const TPCBBoardOption* option,
                                    std::string_view languageName) {
  static constexpr TCaptionTarget kTargets[] = {
      {1811, ""}, {kOkCaptionId, "OKButton"}, {kCancelCaptionId, "CancelButton"}};
  ApplyDialogCaptions(*this, languageName, kTargets);
  // Keeps the address of the caller's variable, which must therefore live as long as the dialog is
  // in use. It is written on OK and left alone on Cancel.
  Snap = &snap;
  Option = option;
  // Without options the size is shown in mils; with them, unit 1 selects mils and any other value
  // millimetres.
  const bool imperial = Option == nullptr || Option->GetUnit() == 1;
  // The scales are those of BoardOptionsUnit but the second number differs in both units, so that
  // function cannot simply be used here.
  UnitNow = imperial ? TDisplayUnit{kMilScale, 1000, "mils"} : TDisplayUnit{kMillimetreScale, 10000, "mm"};
  GridEdit->setText(LengthQ(snap, UnitNow));
}

void TFormSetGridDialog::OKButtonClick() {
  // The variable's present value goes in with the text, and the result replaces it in board units.
  if (Snap != nullptr) *Snap = ReadLength(GridEdit->text(), UnitNow, *Snap);
  done(QDialog::Accepted);
}

void TFormSetGridDialog::OkEnterClick() { OKButtonClick(); }
void TFormSetGridDialog::setGridSizeESCClick() { done(QDialog::Rejected); }

}  // namespace board
