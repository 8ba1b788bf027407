/*
 * Builds two small modal forms, one asking for a component designator and one for paste-array
 * settings, and starts the desktop's viewer on a help file. For both forms the constructor makes
 * the controls, Init then sets the captions and keeps a pointer to the caller's data, and that
 * data is written on OK. The paste-array form shows one settings record in a linear and a circular
 * set of boxes. The chosen radio button enables one set, and that enabled state later decides
 * which bad entries hold the dialog open. Lengths are shown and read with the scale given to Init,
 * so Init must run before the boxes are used.
 */
#include "board/editor/dialogs/JumpPasteArrayDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/model/document/ArraySetup.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramStart.h"

namespace board {

// ---- jump to component ----

TJumpComponentDlg::TJumpComponentDlg(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Jump Component"));
  auto* root = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(NamedLabel("DesignatorLabel", "Designator:"));
  EditDesignatorValue = Named(new QLineEdit, "EditDesignatorValue");
  row->addWidget(EditDesignatorValue);
  root->addLayout(row);
  AddOkCancelRow(*this, root, OkButton, "OkButton", "Ok", CancelButton, "CancelButton");
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // The key handler gets the same method as the button, so the check for an empty text applies on
  // both ways.
  InstallDialogKeys(*this, "ESC1", "Ok1", [this] { OkButtonClick(); });
}

// The pointer is kept, not the text, and the edit box is not filled from it. With a null pointer
// OK still closes the dialog as accepted but writes nothing.
void TJumpComponentDlg::Init(std::string* designator, std::string_view language) {
  static constexpr TCaptionTarget kCaptions[] = {
      {79, ""}, {514, "DesignatorLabel"}, {kOkCaptionId, "OkButton"}, {kCancelCaptionId, "CancelButton"}};
  ApplyDialogCaptions(*this, language, kCaptions);
  Designator = designator;
}

void TJumpComponentDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Focus is set on each show, after the base class has handled the event, so the user can type
  // the designator at once.
  EditDesignatorValue->setFocus();
}

bool TJumpComponentDlg::OkButtonClick() {
  const std::string text = S(EditDesignatorValue->text());
  if (text.empty()) {
    platform::ShowMessageBox("Please Fill Component Designator!", "", platform::MsgIcon::Information,
                             platform::MsgButtons::OK);
    return false;
  }
  if (Designator != nullptr) *Designator = text;
  // The text is written before the dialog closes, so a caller that waits on exec() finds it there
  // when the call returns.
  done(QDialog::Accepted);
  return true;
}

// ---- paste array ----

namespace {

// Captions that Init sets straight from this table, because they are not among the numbered
// captions it hands to ApplyDialogCaptions. The texts are UTF-8.
struct TCircularTexts {
  const char* Language;
  const char* Type;
  const char* Linear;
  const char* Circular;
  const char* Placement;
  const char* ItemCount;
  const char* TextIncrement;
  const char* CircularArray;
  const char* Rotate;
  const char* Spacing;
};

// The first column is compared exactly, letter case included, with the language name given to
// Init. For a language that is not listed these controls keep the captions they already have.
constexpr TCircularTexts kCircularTexts[] = {
    {"English", "Array Type", "Linear", "Circular", "Placement Varaibles", "Item Count", "Text Increment",
     "Circular Array", "Rotate Item to Match", "Spacing(Degrees)"},
    {"SimpleChinese", "队列类型(A)", "直线型", "圆形", "放置变量(P)", "项目数", "文本增量", "圆形队列(R)",
     "旋转项目去匹配", "间距(角度)"},
    {"TraditionalChinese", "隊列類型(A)", "直線型", "圓形", "放置變量(P)", "項目數", "文本增量", "圓形隊列(R)",
     "旋轉項目去匹配", "間距(角度)"},
};

}  // namespace

// Init later finds GroupBox2, GroupBox3, Label7, Label8 and Label10 by these object names and uses
// the result without a null test, so a name changed here must be changed there too.
TPasteArrayDialog::TPasteArrayDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Setup Paste Array"));
  auto* root = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  RagArrayType = Named(new QGroupBox(QStringLiteral("Array Type")), "RagArrayType");
  auto* typeColumn = new QVBoxLayout(RagArrayType);
  LinearRadio = Named(new QRadioButton(QStringLiteral("Linear")), "LinearRadio");
  CircularRadio = Named(new QRadioButton(QStringLiteral("Circular")), "CircularRadio");
  typeColumn->addWidget(LinearRadio);
  typeColumn->addWidget(CircularRadio);
  // The ids 0 and 1 are the same numbers that StoreSettings writes as ArrayType. The group is a
  // child of the dialog and is freed with it.
  auto* types = new QButtonGroup(this);
  types->addButton(LinearRadio, 0);
  types->addButton(CircularRadio, 1);
  top->addWidget(RagArrayType);
  auto* placement = Named(new QGroupBox(QStringLiteral("Placement Varaibles")), "GroupBox2");
  auto* placementGrid = new QGridLayout(placement);
  ItemCountEdit = AddGridRow(placementGrid, 0, "Label7", "Item Count", "ItemCountEdit");
  TextIncrementEdit = AddGridRow(placementGrid, 1, "Label8", "Text Increment", "TextIncrementEdit");
  top->addWidget(placement);
  root->addLayout(top);

  auto* middle = new QHBoxLayout;
  auto* horizontal = Named(new QGroupBox(QStringLiteral("Horizontal  Variables")), "HorizontalGroupBox");
  auto* horizontalGrid = new QGridLayout(horizontal);
  HorizontalCountEdit =
      AddGridRow(horizontalGrid, 0, "HorizontalCountLabel", "Horizontal Items Count:", "HorizontalCountEdit");
  HorizontalIncrementEdit =
      AddGridRow(horizontalGrid, 1, "HorizontalIncrementLabel", "Horizontal  Increment", "HorizontalIncrementEdit");
  middle->addWidget(horizontal);
  auto* vertical = Named(new QGroupBox(QStringLiteral("Vertical  Variables")), "VerticalGroupBox");
  auto* verticalGrid = new QGridLayout(vertical);
  VerticalCountEdit = AddGridRow(verticalGrid, 0, "VerticalCountLabel", "Vertical Items Count", "VerticalCountEdit");
  VerticalIncrementEdit =
      AddGridRow(verticalGrid, 1, "VerticalIncrementLabel", "Vertical  Increment", "VerticalIncrementEdit");
  middle->addWidget(vertical);
  root->addLayout(middle);

  auto* circular = Named(new QGroupBox(QStringLiteral("Circular Array")), "GroupBox3");
  auto* circularGrid = new QGridLayout(circular);
  ChkRotateMatch = Named(new QCheckBox(QStringLiteral("Rotate Item to Match")), "ChkRotateMatch");
  circularGrid->addWidget(ChkRotateMatch, 0, 0, 1, 2);
  SpacingEdit = AddGridRow(circularGrid, 1, "Label10", "Spacing(Degrees)", "SpacingEdit");
  root->addWidget(circular);

  AddOkCancelRow(*this, root, Okbtn, "Okbtn", "OK", Canel, "Canel");
  // Shared by the OK button and the key handler: the dialog closes only when StoreSettings returns
  // true, so a refused box leaves it open with the typed texts in place.
  const auto ok = [this] {
    if (StoreSettings()) done(QDialog::Accepted);
  };
  connect(Okbtn, &QPushButton::clicked, this, ok);
  connect(Canel, &QPushButton::clicked, this, &QDialog::reject);
  // The clicked signal comes from the user's action and not from setChecked, which is why Init
  // calls RagArrayTypeClick itself after choosing a button.
  connect(LinearRadio, &QRadioButton::clicked, this, [this] { RagArrayTypeClick(); });
  connect(CircularRadio, &QRadioButton::clicked, this, [this] { RagArrayTypeClick(); });
  InstallDialogKeys(*this, "pasteArrayESC", "pasteArrayOkEnter", ok);
}

// Keeps the settings pointer, so the record must outlive the dialog. With null settings the
// captions, scale and unit are still set, but the boxes stay as they are and OK closes without
// storing.
void TPasteArrayDialog::Init(TArraySetup* settings, std::int32_t unitScale, std::string_view language) {
  static constexpr TCaptionTarget kCaptions[] = {
      {1091, ""},
      {1092, "HorizontalGroupBox"},   {1093, "HorizontalCountLabel"}, {1094, "HorizontalIncrementLabel"},
      {1095, "VerticalGroupBox"},     {1096, "VerticalCountLabel"},   {1097, "VerticalIncrementLabel"},
      {kOkCaptionId, "Okbtn"},        {kCancelCaptionId, "Canel"}};
  ApplyDialogCaptions(*this, language, kCaptions);
  for (const TCircularTexts& t : kCircularTexts) {
    if (language != t.Language) continue;
    RagArrayType->setTitle(QString::fromUtf8(t.Type));
    LinearRadio->setText(QString::fromUtf8(t.Linear));
    CircularRadio->setText(QString::fromUtf8(t.Circular));
    findChild<QGroupBox*>(QStringLiteral("GroupBox2"))->setTitle(QString::fromUtf8(t.Placement));
    findChild<QLabel*>(QStringLiteral("Label7"))->setText(QString::fromUtf8(t.ItemCount));
    findChild<QLabel*>(QStringLiteral("Label8"))->setText(QString::fromUtf8(t.TextIncrement));
    findChild<QGroupBox*>(QStringLiteral("GroupBox3"))->setTitle(QString::fromUtf8(t.CircularArray));
    ChkRotateMatch->setText(QString::fromUtf8(t.Rotate));
    findChild<QLabel*>(QStringLiteral("Label10"))->setText(QString::fromUtf8(t.Spacing));
  }
  Settings = settings;
  Scale = unitScale;
  // Must be set before the increment boxes are filled below, and ReadIncrementBox uses the same
  // unit again on OK.
  Unit = UnitOfScale(unitScale);
  if (settings == nullptr) return;
  // An untouched increment box gives back the exact value it was shown with
  // (the shown text is rounded to the unit's precision).
  HorizontalCountEdit->setText(QString::number(settings->HorizontalCount));
  ShowLengthInBox(HorizontalIncrementEdit, settings->HorizontalIncrement, Unit);
  VerticalCountEdit->setText(QString::number(settings->VerticalCount));
  ShowLengthInBox(VerticalIncrementEdit, settings->VerticalIncrement, Unit);
  ItemCountEdit->setText(QString::number(settings->ItemCount));
  TextIncrementEdit->setText(QString::number(settings->TextIncrement));
  (settings->ArrayType == 1 ? CircularRadio : LinearRadio)->setChecked(true);
  // Only the value 1 counts as checked, and OK writes back plain 1 or 0.
  ChkRotateMatch->setChecked(settings->RotateItems == 1);
  // Integer division drops the last digit of the stored angle before it is shown: 1237 becomes
  // 1230.
  SpacingEdit->setText(AngleQ(settings->Spacing / 10 * 10));
  RagArrayTypeClick();
}

// Besides guiding the user, the enabled state is read by StoreSettings: an entry it cannot take is
// refused in an enabled box and passed over in a disabled one. It must therefore follow each
// change of the radio buttons.
void TPasteArrayDialog::RagArrayTypeClick() {
  const bool circular = CircularRadio->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{HorizontalCountEdit, HorizontalIncrementEdit, VerticalCountEdit,
                                                     VerticalIncrementEdit})
    w->setEnabled(!circular);
  for (QWidget* w : std::initializer_list<QWidget*>{ItemCountEdit, TextIncrementEdit, ChkRotateMatch, SpacingEdit})
    w->setEnabled(circular);
}

namespace {

// An increment typed in the board's unit: the number multiplied by the scale,
// rounded. An untouched or empty box keeps the value. Why it cannot be taken,
// naming the field; empty when it can.
std::string ReadIncrementBox(const QLineEdit* box, std::int32_t scale, const TDisplayUnit& unit,
                             std::string_view field, std::int32_t& value) {
  // An empty result means success, here with the value left alone. Reading an unedited box again
  // would replace the exact increment by its rounded display text.
  if (!BoxEdited(box) || box->text().trimmed().isEmpty()) return {};
  double number = 0;
  if (!ReduceTypedNumber(box->text(), number))
    return NotReadText(box, field, "a length");
  // Held within the 64-bit range so that the test of reach sees how far it goes.
  const double units = std::clamp(std::nearbyint(number * scale), -9.0e18, 9.0e18);
  // With a scale of 10000 a typed 12.5 becomes 125000 units. The clamp limits of 9.0e18 lie inside
  // the 64-bit range, so a huge number can still be cast and then refused by its size.
  std::string refusal = ReachRefusal(box, static_cast<std::int64_t>(units), unit, field, true);
  // The value is narrowed to 32 bits and handed out only after the reach test had no objection; a
  // refused number leaves the caller's value unchanged.
  if (refusal.empty()) value = static_cast<std::int32_t>(units);
  return refusal;
}

}  // namespace

// Works in two passes: all boxes are read into local copies, then the copies are stored together.
// Without settings there is nothing to store, and true lets the dialog close.
bool TPasteArrayDialog::StoreSettings() {
  if (Settings == nullptr) return true;
  TArraySetup& s = *Settings;
  // The copies start from the stored values, so a box that is skipped below writes back what was
  // there before.
  std::int32_t horizontalCount = s.HorizontalCount;
  std::int32_t horizontalIncrement = s.HorizontalIncrement;
  std::int32_t verticalCount = s.VerticalCount;
  std::int32_t verticalIncrement = s.VerticalIncrement;
  std::int32_t itemCount = s.ItemCount;
  std::int32_t textIncrement = s.TextIncrement;
  struct TBox {
    QLineEdit* Box;
    const char* Field;
    // Points at one of the local copies above, not into the settings, which keeps a later refusal
    // from leaving a half-changed record.
    std::int32_t* Value;
    // Chooses the reader: ReadIncrementBox for a length, WholeBoxRefusal and ReadWholeBox for a
    // whole number. Signed is passed on only for whole numbers.
    bool Length;
    bool Signed;  // a whole number below 0 is taken (the text increment)
  };
  // The order is the order of checking, so with several bad entries the first enabled one in this
  // list is reported.
  const TBox boxes[] = {
      {HorizontalCountEdit, "Horizontal Items Count", &horizontalCount, false, false},
      {HorizontalIncrementEdit, "Horizontal Increment", &horizontalIncrement, true, true},
      {VerticalCountEdit, "Vertical Items Count", &verticalCount, false, false},
      {VerticalIncrementEdit, "Vertical Increment", &verticalIncrement, true, true},
      {ItemCountEdit, "Item Count", &itemCount, false, false},
      {TextIncrementEdit, "Text Increment", &textIncrement, false, true},
  };
  // Every box of the chosen array type is read before anything is stored: a
  // refused box leaves the settings as they were. A box of the other type
  // (disabled, so it cannot be put right) keeps its value when it cannot be
  // taken.
  for (const TBox& b : boxes) {
    std::int32_t value = *b.Value;
    const std::string refusal = b.Length ? ReadIncrementBox(b.Box, Scale, Unit, b.Field, value)
                                         : WholeBoxRefusal(b.Box, b.Field, b.Signed);
    if (!refusal.empty()) {
      if (b.Box->isEnabled()) return RefuseBox(b.Box, refusal);
      continue;
    }
    // WholeBoxRefusal only judged the text; the number itself is fetched here, with the present
    // value as the fallback. For a length ReadIncrementBox has already set it.
    if (!b.Length) value = ReadWholeBox(b.Box, value);
    *b.Value = value;
  }
  std::int32_t spacing = s.Spacing;
  // Same rule as for the boxes above: an enabled spacing box can stop the OK, while a disabled one
  // that cannot be read falls back to the stored angle.
  if (SpacingEdit->isEnabled()) {
    if (!TakeAngleBox(SpacingEdit, s.Spacing, spacing, "Spacing(Degrees)")) return false;
  } else if (!ReadAngle(SpacingEdit->text(), spacing)) {
    spacing = s.Spacing;
  }
  // Nothing from here on can fail, so the record changes as a whole. The boxes of the type not
  // chosen are stored as well, and their values are shown again when the dialog is next opened on
  // these settings.
  s.HorizontalCount = horizontalCount;
  s.HorizontalIncrement = horizontalIncrement;
  s.VerticalCount = verticalCount;
  s.VerticalIncrement = verticalIncrement;
  s.ItemCount = itemCount;
  s.TextIncrement = textIncrement;
  s.ArrayType = CircularRadio->isChecked() ? 1 : 0;
  s.RotateItems = ChkRotateMatch->isChecked() ? 1 : 0;
  s.Spacing = spacing;
  return true;
}

// ---- help ----

bool OpenHelpFile(std::string_view relativeName, const std::function<bool(const std::string&)>& opener) {
  const std::string path = platform::InProgramFolder(relativeName);
  std::error_code error;
  // The overload with an error code does not throw; a path that cannot be examined counts as
  // missing. A folder is refused too, since only a regular file passes.
  if (relativeName.empty() || !std::filesystem::is_regular_file(path, error)) {
    platform::ShowMessageBox("The help file " + path + " is missing.", "", platform::MsgIcon::Warning,
                             platform::MsgButtons::OK);
    return false;
  }
  // A given opener replaces the desktop call entirely. For the desktop call a result above 0
  // counts as started, which says nothing about whether the viewer could show the file.
  const bool started = opener ? opener(path) : platform::OpenWithDesktop(path) > 0;
  if (!started)
    platform::ShowMessageBox("The help file " + path + " could not be opened: xdg-open did not start.", "",
                             platform::MsgIcon::Warning, platform::MsgButtons::OK);
  return started;
}

}  // namespace board
