/*
 * Lets the user edit an aperture's sizes, shape and use, and give an aperture its D code number.
 * Sizes are stored as whole numbers of 1/10000 unit and shown as text with the unit attached; the
 * helpers at the top convert both ways. In the aperture dialog, edits are checked while typing and
 * on leaving, a bad text falls back to the stored value, and the aperture is written when OK is
 * clicked. The D code dialog checks the number first and, for a new aperture, opens the aperture
 * dialog on it, adding it to the list if that is accepted. Both dialogs need Initialize after
 * construction and before they are shown.
 */
#include "board/editor/dialogs/ApertureDialogs.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/editor/outputs/GerberSetup.h"
#include "outside/Wordane/Wordane.h"
#include "platform/MessageBox.h"

namespace board {

QString ApertureSizeText(std::int32_t value, const QString& unitText) {
  // The array starts out all zero and its size is passed along, so the digits end in a null, which
  // fromLatin1 needs to find their end.
  std::array<char, 64> digits{};
  IntegerToStr(value, 10000, digits.data(), static_cast<std::int32_t>(digits.size()));
  return QString::fromLatin1(digits.data()) + unitText;
}

bool SplitUnitText(const QString& text, const QString& unitText, QString& number) {
  // On false, number is left untouched, and callers rely on that by setting it to the whole text
  // beforehand. The empty unit is refused explicitly because every text ends with an empty string.
  // Case is ignored: "0.5MM" with unit "mm" gives "0.5".
  if (unitText.isEmpty() || !text.endsWith(unitText, Qt::CaseInsensitive)) return false;
  number = text.left(text.size() - unitText.size());
  return true;
}

// A typed unit wins over bareMetric, which decides for a bare number. "-2mm" gives Metric,
// Negative and Number 2, the sign being kept apart from the size. Look at Valid first: a text such
// as "xmm" still sets HasUnit and Metric.
TSizeText ParseSizeText(const QString& text, bool bareMetric) {
  TSizeText size;
  QString number = text;
  size.Metric = bareMetric;
  if (SplitUnitText(text, QStringLiteral("mm"), number)) {
    size.HasUnit = true;
    size.Metric = true;
  } else if (SplitUnitText(text, QStringLiteral("mils"), number) || SplitUnitText(text, QStringLiteral("mil"), number)) {
    size.HasUnit = true;
    size.Metric = false;
  }
  double value = 0;
  if (!IsDecimalText(number) || !ReduceTypedNumber(number, value)) return size;
  size.Valid = true;
  size.Negative = value < 0;
  size.Number = value < 0 ? -value : value;
  return size;
}

namespace {

// A size typed in an aperture edit as the value stored for it: the number
// without its unit, a leading "-" dropped, cut to six characters (never inside
// its whole part, which would change its size), times 10000. False for a text
// that is no number.
bool ReadApertureSize(const QString& text, const QString& unitText, std::int32_t& value) {
  QString number = text;
  SplitUnitText(text, unitText, number);
  if (!IsDecimalText(number)) return false;
  std::string plain = ReducedNumberText(number);
  if (plain == "00") return false;
  if (!plain.empty() && plain[0] == '-') plain.erase(0, 1);
  const std::size_t point = plain.find('.');
  const std::size_t whole = point == std::string::npos ? plain.size() : point;
  // Cutting may leave a bare point, which the next line removes: "12345.6" becomes "12345." and
  // then "12345". "12.34567" becomes "12.345", stored as 123450, while "1234567" keeps its seven
  // digits.
  if (plain.size() > 6) plain.resize(std::max<std::size_t>(6, whole));
  if (!plain.empty() && plain.back() == '.') plain.pop_back();
  // Rounding comes before the cast because the product may land just under a whole number, and the
  // cast alone would drop the fraction.
  const double scaled = std::nearbyint(std::stod(plain) * 10000.0);
  // Checked before the cast, since converting a double beyond the integer's range is undefined.
  // 214748 still fits as 2147480000, 214749 does not. The sign is already gone, so no lower bound
  // is needed.
  if (!std::isfinite(scaled) || scaled > std::numeric_limits<std::int32_t>::max()) return false;
  value = static_cast<std::int32_t>(scaled);
  return true;
}

// The number of a size text in mils, a bare number in `unitText`. False for no
// number.
bool SizeInMils(const QString& text, const QString& unitText, double& mils) {
  // Only "mm" makes a bare number metric; with another unit text it counts as mils. 25.4mm gives
  // 1000. The sign is put back so that a negative size compares as smaller than the maximum.
  const TSizeText size = ParseSizeText(text, unitText.compare(QStringLiteral("mm"), Qt::CaseInsensitive) == 0);
  if (!size.Valid) return false;
  const double value = size.Negative ? -size.Number : size.Number;
  mils = size.Metric ? value * 1000.0 / 25.4 : value;
  return true;
}

// Watches edits for the loss of focus.
class TExitWatch : public QObject {
 public:
  TExitWatch(QObject* owner, std::function<void(QLineEdit*)> onExit) : QObject(owner), OnExit(std::move(onExit)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut)
      if (auto* edit = qobject_cast<QLineEdit*>(watched)) OnExit(edit);
    // False lets the event go on to the edit, which still has to do its own work on losing focus.
    // Returning true would swallow it.
    return false;
  }

 private:
  std::function<void(QLineEdit*)> OnExit;
};

}  // namespace

// One watch serves all the edits and belongs to owner, which deletes it. Whatever onExit captures
// must live as long as owner. Qt also sends FocusOut when the window is deactivated, so the
// callback can run although the user has not moved to another field.
void OnLeavingEdits(QObject* owner, std::initializer_list<QLineEdit*> edits, std::function<void(QLineEdit*)> onExit) {
  auto* watch = new TExitWatch(owner, std::move(onExit));
  for (QLineEdit* edit : edits) edit->installEventFilter(watch);
}

// ---- TApertureDialog ----

TApertureDialog::TApertureDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Aperture"));
  setModal(true);
  auto* properties = Named(new QGroupBox(QStringLiteral("Properties")), "GroupBox1");
  auto* grid = new QGridLayout(properties);
  Edit1 = AddGridRow(grid, 0, "Label1", "X-Size   ", "Edit1");
  Edit2 = AddGridRow(grid, 1, "Label2", "Y-Size   ", "Edit2");
  Edit3 = AddGridRow(grid, 2, "Label3", "Hole-Size   ", "Edit3");
  ComboBox1 = AddGridRow<QComboBox>(grid, 3, "Label4", "Shape   ", "ComboBox1");
  ComboBox2 = AddGridRow<QComboBox>(grid, 4, "Label5", "Use For   ", "ComboBox2");
  // Edit5 is the relief width and Edit4 the relief gap, so the numbers run against the order on
  // screen. StoredValue and StoreAperture depend on this pairing.
  Edit5 = AddGridRow(grid, 5, "Label6", "Relief Width  ", "Edit5");
  Edit4 = AddGridRow(grid, 6, "Label7", "Relief Gap  ", "Edit4");
  grid->addWidget(NamedLabel("Label8", "Relief Entries  "), 7, 0);
  RadioButton1 = Named(new QRadioButton(QStringLiteral("2")), "RadioButton1");
  RadioButton2 = Named(new QRadioButton(QStringLiteral("4")), "RadioButton2");
  auto* entries = new QHBoxLayout;
  entries->addWidget(RadioButton1);
  entries->addWidget(RadioButton2);
  grid->addLayout(entries, 7, 1);
  // Initialize selects these items by index and StoreAperture recognises them by text, so both
  // must follow a change of order or wording. The optional items are appended later and leave
  // these indexes as they are.
  ComboBox1->addItems({QStringLiteral("Rounded"), QStringLiteral("Rectangle"), QStringLiteral("Octagonal")});
  ComboBox2->addItems({QStringLiteral("Anything"), QStringLiteral("Drawing")});

  auto* root = new QVBoxLayout(this);
  root->addWidget(properties);
  AddOkCancelRow(*this, root, Button1, "Button1", "OK", Button2, "Button2");

  OnLeavingEdits(this, {Edit1, Edit2, Edit3, Edit5, Edit4}, [this](QLineEdit* edit) { CheckSizeOnExit(edit); });
  // textEdited reports typing only, not setText, so the handler can rewrite the edit without
  // calling itself again.
  for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit5, Edit4})
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { CheckSizeOnChange(edit); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

TApertureDialog::~TApertureDialog() = default;

// Call it once per dialog: it appends the optional items, and a second call would append them
// again. The aperture is not copied, so it must outlive the dialog. With a null aperture the edits
// stay empty and OK stores nothing.
void TApertureDialog::Initialize(TDCode* aperture, const QString& maxSizeText, const QString& unitText,
                                 bool allowRelief, bool allowFlash) {
  Aperture = aperture;
  MaxSizeText = maxSizeText;
  UnitText = unitText;
  AllowRelief = allowRelief;
  AllowFlash = allowFlash;
  if (allowRelief) {
    ComboBox1->addItem(QStringLiteral("Relief"));
  } else {
    for (QWidget* w : std::initializer_list<QWidget*>{Edit5, Edit4, RadioButton1, RadioButton2}) w->setEnabled(false);
  }
  if (allowFlash) ComboBox2->addItem(QStringLiteral("Flashing"));
  if (aperture == nullptr) return;
  for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit5, Edit4}) Restore(edit);
  (aperture->GetReliefEntries() == 2 ? RadioButton1 : RadioButton2)->setChecked(true);
  switch (aperture->GetShape()) {
    case 'C': ComboBox1->setCurrentIndex(0); break;
    case 'R': ComboBox1->setCurrentIndex(1); break;
    case 'O': ComboBox1->setCurrentIndex(2); break;
    default: break;
  }
  switch (aperture->GetUsage()) {
    case 'A': ComboBox2->setCurrentIndex(0); break;
    case 'D': ComboBox2->setCurrentIndex(1); break;
    case 'F':
      // Index 2 exists only if "Flashing" was appended above.
      if (allowFlash) ComboBox2->setCurrentIndex(2);
      break;
    default: break;
  }
}

// Maps an edit to the field it shows. Edit4 has no test of its own: whatever is not one of the
// other four yields the relief gap.
std::int32_t TApertureDialog::StoredValue(const QLineEdit* edit) const {
  if (Aperture == nullptr) return 0;
  if (edit == Edit1) return Aperture->GetXSize();
  if (edit == Edit2) return Aperture->GetYSize();
  if (edit == Edit3) return Aperture->GetHoleSize();
  if (edit == Edit5) return Aperture->GetReliefWidth();
  return Aperture->GetReliefGap();
}

// Goes back to the aperture's value, not to the last good text typed, because nothing is written
// to the aperture before OK.
void TApertureDialog::Restore(QLineEdit* edit) { edit->setText(ApertureSizeText(StoredValue(edit), UnitText)); }

// Runs at each keystroke. An emptied edit or a bad number before the unit is reset at once, and
// "-5mm" becomes "5mm". A text whose unit is missing or half deleted is left for the check on
// leaving.
void TApertureDialog::CheckSizeOnChange(QLineEdit* edit) {
  const QString text = edit->text();
  if (text.isEmpty()) {
    Restore(edit);
    return;
  }
  QString number;
  if (!SplitUnitText(text, UnitText, number)) return;
  if (!IsDecimalText(number)) {
    Restore(edit);
  } else if (number.startsWith(QLatin1Char('-'))) {
    edit->setText(number.mid(1) + UnitText);
  }
}

// Here the unit is required, so a bare "5" is reset as well. With a maximum of "100mil", "3mm"
// comes to about 118.1 mils and is reset; a size equal to the maximum stays. If either text holds
// no number, no limit is applied.
void TApertureDialog::CheckSizeOnExit(QLineEdit* edit) {
  QString number;
  if (!SplitUnitText(edit->text(), UnitText, number)) {
    Restore(edit);
    return;
  }
  double size = 0;
  double max = 0;
  // The maximum is read by its own unit, so that a size is never weighed against
  // a number of the other unit.
  if (SizeInMils(edit->text(), UnitText, size) && SizeInMils(MaxSizeText, UnitText, max) && size > max)
    Restore(edit);
}

// Each field is written by itself: an edit that cannot be read leaves its old value in place while
// the others are still stored.
void TApertureDialog::StoreAperture() {
  if (Aperture == nullptr) return;
  std::int32_t value = 0;
  if (ReadApertureSize(Edit1->text(), UnitText, value)) Aperture->SetXSize(value);
  if (ReadApertureSize(Edit2->text(), UnitText, value)) Aperture->SetYSize(value);
  if (ReadApertureSize(Edit3->text(), UnitText, value)) Aperture->SetHoleSize(value);
  if (ReadApertureSize(Edit5->text(), UnitText, value)) Aperture->SetReliefWidth(value);
  if (ReadApertureSize(Edit4->text(), UnitText, value)) Aperture->SetReliefGap(value);
  if (RadioButton1->isChecked()) Aperture->SetReliefEntries(2);
  if (RadioButton2->isChecked()) Aperture->SetReliefEntries(4);
  const QString shape = ComboBox1->currentText();
  if (shape == QStringLiteral("Rounded")) Aperture->SetShape('C');
  if (shape == QStringLiteral("Rectangle")) Aperture->SetShape('R');
  if (shape == QStringLiteral("Octagonal")) Aperture->SetShape('O');
  const QString usage = ComboBox2->currentText();
  if (usage == QStringLiteral("Anything")) Aperture->SetUsage('A');
  if (usage == QStringLiteral("Drawing")) Aperture->SetUsage('D');
  if (usage == QStringLiteral("Flashing")) Aperture->SetUsage('F');
}

void TApertureDialog::Button1Click() {
  // Must come before done, because TDCodeDialog puts the aperture into its list as soon as exec
  // returns.
  StoreAperture();
  done(QDialog::Accepted);
}

// ---- TDCodeDialog ----

TDCodeDialog::TDCodeDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("DCode"));
  setModal(true);
  auto* root = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(NamedLabel("Label1", "DCode  D"));
  Edit1 = Named(new QLineEdit, "Edit1");
  row->addWidget(Edit1);
  root->addLayout(row);
  AddOkCancelRow(*this, root, Button1, "Button1", "OK", Button2, "Button2");
  // Checks each change without showing anything: the result is ignored here, and only ErrorText
  // and Entered are brought up to date.
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

TDCodeDialog::~TDCodeDialog() = default;

void TDCodeDialog::Initialize(std::vector<std::unique_ptr<TDCode>>* list, TDCode* aperture,
                              const QString& maxSizeText, const QString& unitText, bool isNew, bool allowRelief,
                              bool allowFlash) {
  ApertureList = list;
  IsNew = isNew;
  MaxSizeText = maxSizeText;
  UnitText = unitText;
  AllowRelief = allowRelief;
  AllowFlash = allowFlash;
  // A new aperture is owned by the dialog until it is accepted, and the aperture argument is then
  // ignored. Otherwise Aperture points at the caller's object, which must outlive the dialog.
  if (isNew) {
    NewAperture = std::make_unique<TDCode>();
    Aperture = NewAperture.get();
  } else {
    Aperture = aperture;
  }
}

bool TDCodeDialog::Edit1Change() {
  // A text that holds no whole number names no D code: refused as out of range.
  const QString text = Edit1->text().trimmed();
  bool whole = IsWholeText(text);
  // toLongLong clears whole when the digits exceed its range, so an overlong number is refused
  // like a text without a number. 9 is refused, 10 is the lowest accepted.
  const long long n = whole ? text.toLongLong(&whole) : 0;
  if (!whole || n < 10) {
    ErrorText = QStringLiteral("The Entered D Code is out of valid range");
    return false;
  }
  if (ApertureList != nullptr) {
    for (const auto& aperture : *ApertureList) {
      if (aperture->GetDCodeNumber() == n) {
        ErrorText = QStringLiteral("The Entered D Code already used");
        return false;
      }
    }
  }
  ErrorText.clear();
  Entered = static_cast<std::int32_t>(n);
  return true;
}

void TDCodeDialog::Button1Click() {
  // Checks again on OK, so the message matches the present text. After a refusal the dialog stays
  // open and the aperture keeps its number.
  if (!Edit1Change()) {
    platform::ShowMessageBox(S(ErrorText), "", platform::MsgIcon::Error, platform::MsgButtons::OK);
    return;
  }
  if (Aperture != nullptr) Aperture->SetDCodeNumber(Entered);
  if (IsNew && NewAperture != nullptr) {
    TApertureDialog dialog(this);
    dialog.Initialize(NewAperture.get(), MaxSizeText, UnitText, AllowRelief, AllowFlash);
    if (dialog.exec() == QDialog::Accepted && ApertureList != nullptr) {
      // The list takes ownership and NewAperture becomes null, so Aperture has to be taken from
      // the list again. It stays valid when the list grows, since only the owning pointers move,
      // not the apertures.
      ApertureList->push_back(std::move(NewAperture));
      Aperture = ApertureList->back().get();
    } else {
      // The aperture is destroyed here, so Aperture is cleared with it and does not point at freed
      // memory.
      NewAperture.reset();
      Aperture = nullptr;
    }
  }
  // Reached after a cancelled size dialog too: the result is still Accepted, and Aperture is then
  // null.
  done(QDialog::Accepted);
}

}  // namespace board
