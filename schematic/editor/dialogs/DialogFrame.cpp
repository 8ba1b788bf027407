/*
 * Gives the property dialogs their shared behaviour: converting between stored integers and typed
 * text, building and captioning a form, and running it modally. Typed text is turned into a
 * counted byte buffer, read by the string routines against a unit scale, and comes back as a
 * world-unit integer. In the dialog class, keys and clicks lead to the OK or Cancel button; OK
 * checks the registered boxes, writes the object, then closes through done, which sets the modal
 * result. Derived forms register their buttons before applying captions, and any picture before
 * the form is shown.
 */
#include "schematic/editor/dialogs/DialogFrame.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "outside/Wordane/Wordane.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/QtCanvas.h"
#include "schematic/editor/shell/DialogCaptions.h"

namespace schematic {

// The string routines edit these bytes in place, so the array has to have exactly the size their
// counted texts use.
static_assert(sizeof(TCountedText::Bytes) == kWordaneCountedTextSize);

// The count is a single byte, so a text of 300 bytes keeps its first 255 and the count reads 255.
// A text that long fills the array without a closing zero, which is why Text() goes by the count.
TCountedText::TCountedText(std::string_view text) {
  const std::size_t n = std::min<std::size_t>(text.size(), 255);
  Bytes[0] = static_cast<std::uint8_t>(n);
  std::memcpy(Bytes + 1, text.data(), n);
}

QString Q(std::string_view text) { return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())); }
std::string S(const QString& text) { return text.toLocal8Bit().toStdString(); }
QString U(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The name buffer starts zeroed, so it reads as an empty text if nothing is written to it. A
// rounding factor of zero or less becomes 1, which keeps it usable as a divisor; the scale is
// stored as given.
TUnitData UnitDataOf(std::int32_t scale) {
  TUnitData unit;
  unit.Scale = scale;
  char name[kWordaneCountedTextSize] = {};
  std::int32_t rounding = 1000;
  GetUnitName(name, sizeof name, &rounding, scale);
  unit.Text = name;
  unit.Rounding = rounding > 0 ? rounding : 1;
  return unit;
}

QString LengthText(std::int32_t value, const TUnitData& unit) {
  char out[kWordaneCountedTextSize] = {};
  FormatLocationXY(out, sizeof out, value, unit.Scale);
  return Q(out);
}

std::int32_t ReadLength(const QString& text, const TUnitData& unit, std::int32_t current) {
  TCountedText counted(S(text));
  return Sch_GetLocationXY(counted.Bytes, unit.Scale, current);
}

// Blanks are removed from the counted copy, not from the box, so a box holding three spaces ends
// with count 0 and gives back the current value without any parsing.
std::int32_t ReadLengthUnlessEmpty(const QString& text, const TUnitData& unit, std::int32_t current) {
  TCountedText counted(S(text));
  DeleteStringLastAllSpace(counted.Bytes);
  if (counted.Bytes[0] == 0) return current;
  return Sch_GetLocationXY(counted.Bytes, unit.Scale, current);
}

QString AngleText(std::int32_t angle) {
  // Four decimals of a degree are exact in 1/10000 degree: the integer digits
  // decide, no binary fraction.
  char out[kWordaneCountedTextSize] = {};
  IntegerToStr(angle, 10000, out, sizeof out);
  return QString::fromLatin1(out);
}

// A typed 45.5 becomes 455000. The angle is assigned on the last step alone, so each refusal on
// the way leaves the caller's value as it was.
bool ReadAngle(const QString& text, std::int32_t& angle, bool clean) {
  std::string typed = S(text);
  if (clean) {
    TCountedText counted(typed);
    GetString(counted.Bytes);
    typed = counted.Text();
  }
  if (typed.empty()) return false;
  if (IsLegitimationVectorNumber(typed.c_str()) == 0) return false;
  if (typed.size() >= 8) return false;
  bool read = false;
  // The C locale makes the point the decimal sign whatever the system's settings are. Seven
  // characters can still overflow: 9999999 times 10000 is far above 2147483647, so the range is
  // tested before lround and the cast, whose results would not be defined there.
  const double value = QLocale::c().toDouble(QString::fromLatin1(typed.c_str()).trimmed(), &read) * 10000.0;
  if (!read || !std::isfinite(value) || value > 2147483647.0 || value < -2147483648.0) return false;
  angle = static_cast<std::int32_t>(std::lround(value));
  return true;
}

// The name is assigned after the test, so a box of blanks cannot wipe it. The text passes through
// a counted copy and is therefore cut to 255 bytes.
bool ReadName(const QString& text, std::string& name) {
  TCountedText counted(S(text));
  DeleteStringLastAllSpace(counted.Bytes);
  const std::string rest = counted.Text();
  if (GetStrLength(rest.c_str()) == 0) return false;
  name = rest;
  return true;
}

void FillWidthList(QComboBox* list) {
  list->addItems({QStringLiteral("Smallest"), QStringLiteral("Small"), QStringLiteral("Medium"),
                  QStringLiteral("Large")});
}

void FillOrientationList(QComboBox* list) {
  list->addItems({QStringLiteral("0 Degress"), QStringLiteral("90 Degress"), QStringLiteral("180 Degress"),
                  QStringLiteral("270 Degress")});
}

// Qt reports -1 when nothing is chosen; the clamp turns that into 0, where a plain cast to a byte
// would give 255.
std::uint8_t ListIndex(const QComboBox* list) {
  return static_cast<std::uint8_t>(std::max(0, list->currentIndex()));
}

// In a list of four lines, index 3 chooses the last line, while 4 clears the choice and ListIndex
// then reads 0.
void SetListIndex(QComboBox* list, int index) { list->setCurrentIndex(index < list->count() ? index : -1); }

// Exactly 1 counts as set. A flag of 2 shows as unchecked, and CheckFlag would then write it back
// as 0.
void SetCheck(QCheckBox* box, std::uint8_t flag) { box->setChecked(flag == 1); }
std::uint8_t CheckFlag(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

// ---- choosers -------------------------------------------------------------------

namespace {

class TToolkitChoosers : public TChooserDialogs {
 public:
  std::optional<platform::TColor> ChooseColor(QWidget* owner, platform::TColor preset) override {
    const QColor chosen = QColorDialog::getColor(platform::ToQColor(preset), owner);
    // QColorDialog signals a cancel with an invalid colour, so this has to be tested before the
    // channels are read.
    if (!chosen.isValid()) return std::nullopt;
    // Red goes into the low byte, green into the next and blue above it: red 255, green 128, blue
    // 0 gives 255 + 32768 = 33023.
    return static_cast<platform::TColor>(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
  }
  bool ChooseFont(QWidget* owner, TFontChoice& font) override {
    QFont preset(Q(font.Font.Name));
    // QFont does not accept a point size of zero or less, so the preset starts at 1 at the least.
    preset.setPointSize(std::max(1, font.Points));
    preset.setBold((font.Font.Style & platform::fsBold) != 0);
    preset.setItalic((font.Font.Style & platform::fsItalic) != 0);
    preset.setUnderline((font.Font.Style & platform::fsUnderline) != 0);
    preset.setStrikeOut((font.Font.Style & platform::fsStrikeOut) != 0);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, preset, owner);
    if (!ok) return false;
    font.Font.Name = S(chosen.family());
    // A QFont sized in pixels reports -1 points; the previous size is kept in that case.
    font.Points = chosen.pointSize() > 0 ? chosen.pointSize() : font.Points;
    // The style is built up from zero, so it holds just the four flags below. The other fields of
    // the font, apart from its name, are not touched.
    std::uint8_t style = 0;
    if (chosen.bold()) style |= platform::fsBold;
    if (chosen.italic()) style |= platform::fsItalic;
    if (chosen.underline()) style |= platform::fsUnderline;
    if (chosen.strikeOut()) style |= platform::fsStrikeOut;
    font.Font.Style = style;
    return true;
  }
};

TToolkitChoosers& ToolkitChoosers() {
  static TToolkitChoosers choosers;
  return choosers;
}

// Null stands for the toolkit's choosers. The pointer owns nothing, so an object installed here
// must outlive its time as the current one.
TChooserDialogs* currentChoosers = nullptr;

}  // namespace

TChooserDialogs& CurrentChooserDialogs() {
  return currentChoosers != nullptr ? *currentChoosers : ToolkitChoosers();
}

// The result may be null, meaning the toolkit's choosers were in use. Passing it back later
// restores the earlier state in either case.
TChooserDialogs* SetChooserDialogs(TChooserDialogs* dialogs) {
  TChooserDialogs* previous = currentChoosers;
  currentChoosers = dialogs;
  return previous;
}

// ---- colour panel -------------------------------------------------------------

TColorPanel::TColorPanel(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Sunken);
  // Without the automatic fill the panel would not paint the Window colour that SetColor puts into
  // its palette.
  setAutoFillBackground(true);
  setMinimumSize(60, 20);
  setCursor(Qt::PointingHandCursor);
  SetColor(0);
}

void TColorPanel::SetStoredColor(platform::TColor color) {
  stored_ = color;
  SetColor(color);
}

void TColorPanel::SetColor(platform::TColor color) {
  color_ = color;
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, platform::ToQColor(color));
  setPalette(palette);
}

void TColorPanel::Choose() {
  // A cancelled chooser returns no value, and the panel then keeps the colour it shows.
  if (const auto chosen = CurrentChooserDialogs().ChooseColor(window(), stored_)) SetColor(*chosen);
}

void TColorPanel::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  // Releasing the mouse outside the panel does nothing, so a press can be taken back by dragging
  // away. The button is not looked at, so any of them opens the chooser.
  if (rect().contains(event->position().toPoint())) {
    Choose();
  }
}

// ---- building the forms ----------------------------------------------------------

QLabel* NewLabel(QWidget* parent, const char* name, const char* caption) {
  return Named(new QLabel(QString::fromLatin1(caption), parent), name);
}
QLineEdit* NewEdit(QWidget* parent, const char* name) { return Named(new QLineEdit(parent), name); }
QComboBox* NewList(QWidget* parent, const char* name) { return Named(new QComboBox(parent), name); }
QCheckBox* NewCheck(QWidget* parent, const char* name, const char* caption) {
  return Named(new QCheckBox(QString::fromLatin1(caption), parent), name);
}
TColorPanel* NewPanel(QWidget* parent, const char* name) { return Named(new TColorPanel(parent), name); }
QPushButton* NewButton(QWidget* parent, const char* name, const char* caption) {
  return Named(new QPushButton(QString::fromLatin1(caption), parent), name);
}

void LayOutForm(QDialog& dialog, QLabel* image, std::initializer_list<TFormRow> rows, QPushButton* ok,
                QPushButton* cancel) {
  auto* outer = new QVBoxLayout(&dialog);
  auto* body = new QHBoxLayout;
  outer->addLayout(body);
  if (image != nullptr) {
    image->setFixedSize(124, 94);
    image->setAlignment(Qt::AlignCenter);
    body->addWidget(image, 0, Qt::AlignTop);
  }
  auto* grid = new QGridLayout;
  body->addLayout(grid, 1);
  int row = 0;
  for (const TFormRow& r : rows) {
    if (r.Label != nullptr) grid->addWidget(r.Label, row, 0);
    // A row without a label lets its control start in column 0 and span both columns; with a label
    // the control takes column 1 alone.
    if (r.Control != nullptr) grid->addWidget(r.Control, row, r.Label != nullptr ? 1 : 0, 1, r.Label != nullptr ? 1 : 2);
    ++row;
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  outer->addLayout(buttons);
}

// ---- pictures ------------------------------------------------------------------

void LoadPicture(QLabel* image, std::string_view path) {
  if (image == nullptr) return;
  // The old picture goes first, so that each early return below leaves an empty label and not a
  // stale image.
  image->clear();
  const std::optional<std::string> file = platform::ResolvePath(path);
  if (!file) return;
  QImage picture;
  if (!picture.load(QString::fromStdString(*file))) return;
  image->setPixmap(QPixmap::fromImage(picture));
}

// ---- the dialog ------------------------------------------------------------------

TSchPropertyDialog::TSchPropertyDialog(QWidget* parent) : QDialog(parent) {}

// The result is reset because a dialog object can be shown again. It changes in done, so a run
// that ends without passing there reports mrNone.
TModalResult TSchPropertyDialog::ShowModal() {
  modalResult_ = mrNone;
  exec();
  return modalResult_;
}

// The order matters: the boxes are checked before anything is written, and a refusal returns with
// the object unchanged and the dialog open.
void TSchPropertyDialog::OKButtonClick() {
  if (!BoxesInRange()) return;
  ModifyInfo();
  done(QDialog::Accepted);
}

void TSchPropertyDialog::FormShow() { LoadPicture(image_, picture_); }

// The keys press the buttons through click(), so they take the same path as the mouse, including
// an overridden OKButtonClick. A disabled button ignores click(), yet the key still counts as
// handled and goes no further. Modifiers play no part.
bool TSchPropertyDialog::FormKeyDown(int key, Qt::KeyboardModifiers) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (cancel_ != nullptr && cancel_->hasFocus()) {
      cancel_->click();
    } else if (ok_ != nullptr) {
      ok_->click();
    }
    return true;
  }
  if (key == Qt::Key_Escape) {
    if (cancel_ != nullptr) {
      cancel_->click();
    } else {
      ESC1Click();
    }
    return true;
  }
  return false;
}

void TSchPropertyDialog::ESC1Click() { done(QDialog::Rejected); }

void TSchPropertyDialog::SetButtons(QPushButton* ok, QPushButton* cancel) {
  ok_ = ok;
  cancel_ = cancel;
  // The form handles Enter itself (OK unless Cancel has the focus); OK shows as
  // the default button (see showEvent).
  for (QPushButton* button : {ok, cancel}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  // The call is virtual, so a dialog that adds checks of its own in OKButtonClick gets them for
  // the mouse and for Enter.
  connect(ok, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

// The ids are copied in the order of the targets, so the index given to the callback finds the
// matching control. OK and Cancel join in only if SetButtons has run before. Radio buttons and
// checkboxes are reached as QAbstractButton; a group box is not one and needs its own branch. A
// control of another class keeps its text.
void TSchPropertyDialog::ApplyCaptions(std::string_view language, std::span<const TCaptionTarget> targets) {
  std::vector<TCaptionTarget> all(targets.begin(), targets.end());
  if (ok_ != nullptr) all.push_back({kOkCaptionId, ok_});
  if (cancel_ != nullptr) all.push_back({kCancelCaptionId, cancel_});
  std::vector<std::uint32_t> ids;
  ids.reserve(all.size());
  for (const TCaptionTarget& target : all) ids.push_back(target.Id);
  ApplyDialogCaptions(language, ids, [&](std::size_t index, const std::string& caption) {
    QWidget* control = all[index].Control;
    const QString text = QString::fromStdString(caption);
    if (control == nullptr) {
      setWindowTitle(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
      group->setTitle(text);
    }
  });
}

// Nothing is loaded yet; FormShow reads the file on every show.
void TSchPropertyDialog::SetPicture(QLabel* image, std::string_view path) {
  image_ = image;
  picture_ = path;
}

void TSchPropertyDialog::ShowLength(QLineEdit* edit, std::int32_t value) const {
  edit->setText(LengthText(value, unit_));
}

std::int32_t TSchPropertyDialog::ReadEditLength(const QLineEdit* edit, std::int32_t current) const {
  return ReadLength(edit->text(), unit_, current);
}

void TSchPropertyDialog::LimitBox(QLineEdit* box, const QLabel* label, std::int32_t low, std::int32_t high,
                                  TBoxReader read) {
  limited_.push_back({box, label, low, high, std::move(read)});
}

void TSchPropertyDialog::LimitLengthBox(QLineEdit* box, const QLabel* label, bool signedValue) {
  LimitBox(box, label, signedValue ? -kTypedLimit : 0, kTypedLimit,
           [this](const QString& text) -> std::optional<std::int64_t> {
             // A text the reader does not take gives back the current value, whichever it is.
             const std::int32_t value = ReadLength(text, unit_, 0);
             if (value == 0 && ReadLength(text, unit_, 1) != 0) return std::nullopt;
             return value;
           });
}

bool TSchPropertyDialog::BoxesInRange() {
  for (const TLimitedBox& limited : limited_) {
    // setText clears the modified mark and typing sets it. A stored value that is already out of
    // range therefore does not block OK as long as the user leaves its box alone, and an emptied
    // box is passed over too.
    if (!limited.Box->isModified() || limited.Box->text().trimmed().isEmpty()) continue;
    const std::optional<std::int64_t> value = limited.Read(limited.Box->text());
    if (value && *value >= limited.Low && *value <= limited.High) continue;
    // The limits are printed as lengths in the dialog's unit, so LimitBox expects them in world
    // units: at scale 10000 a limit of 500000000 stands for 50000 units.
    RefuseBox(limited.Box, limited.Label,
              !value ? QStringLiteral("is not a number")
                     : QStringLiteral("is out of range (") + LengthText(limited.Low, unit_) + QStringLiteral(" to ") +
                           LengthText(limited.High, unit_) + QStringLiteral(")"));
    return false;
  }
  return true;
}

void TSchPropertyDialog::RefuseBox(QLineEdit* box, const QLabel* label, const QString& problem) {
  QString name = label != nullptr ? label->text().trimmed() : QString();
  // The caption may carry its own colon, and the message adds one: a label Width: with the text
  // abc gives Width: "abc" is not a number.
  if (name.endsWith(u':')) name.chop(1);
  const QString message = name.trimmed() + QStringLiteral(": \"") + box->text().trimmed() + QStringLiteral("\" ") + problem;
  platform::ShowMessageBox(message.toStdString(), {}, platform::MsgIcon::Warning, platform::MsgButtons::OK);
  box->setFocus();
  box->selectAll();
}

TPoint TSchPropertyDialog::ReadEditPoint(const QLineEdit* x, const QLineEdit* y, const TPoint& current) const {
  return {ReadEditLength(x, current.X), ReadEditLength(y, current.Y)};
}

// Every show runs this again. Removing first keeps the filter from being registered twice, and Qt
// calls the filter installed last before the others.
void TSchPropertyDialog::WatchKeys(QObject* object) {
  object->removeEventFilter(this);
  object->installEventFilter(this);
}

bool TSchPropertyDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Returning true stops the event here, so a line edit or list never sees an Enter or Esc the
    // form has handled.
    if (FormKeyDown(key->key(), key->modifiers())) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TSchPropertyDialog::showEvent(QShowEvent* event) {
  // The form sees the keys before its controls.
  for (QWidget* child : findChildren<QWidget*>()) WatchKeys(child);
  WatchKeys(this);
  // No other push button takes the default look when it has the focus or when
  // the dialog first shows (Qt's auto-default): Enter never presses them.
  for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
  if (ok_ != nullptr) ok_->setDefault(true);
  QDialog::showEvent(event);
  FormShow();
}

// The buttons, Esc and the close box all end here, since QDialog turns a close into a reject. Any
// code other than Accepted counts as a cancel.
void TSchPropertyDialog::done(int result) {
  modalResult_ = result == QDialog::Accepted ? mrOk : mrCancel;
  QDialog::done(result);
}

}  // namespace schematic
