/*
 * Converts between the board's integer values and the text of dialog boxes, and supplies the
 * shared parts of dialogs: caption setting, the OK and Cancel row, keys, font choice and pictures.
 * A Show function puts a value into a box and remembers both the text and the exact value on the
 * widget. The matching read function returns that exact value as long as the text is unchanged.
 * The Take functions add a check in front: a refusal text is worked out first, and an empty one
 * means the box may be read. Otherwise RefuseBox reports it and returns the user to the box.
 */
#include "board/editor/dialogs/DialogCommon.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "board/model/display/PCBView.h"
#include "outside/Wordane/Wordane.h"
#include "platform/CaptionTable.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "platform/ProgramFolder.h"

namespace board {

// A scale of 0 or less falls back to the mil scale and a rounding of 0 or less to 1000, so later
// divisions by Factor or Precision cannot divide by zero. The name buffer starts zeroed and is
// read as a terminated string.
TDisplayUnit UnitOfScale(std::int32_t scale) {
  std::array<char, 64> name{};
  std::int32_t rounding = 1000;
  GetUnitName(name.data(), static_cast<std::int32_t>(name.size()), &rounding, scale);
  TDisplayUnit unit;
  unit.Factor = scale > 0 ? scale : kMilScale;
  unit.Precision = rounding > 0 ? rounding : 1000;
  unit.Unit = name.data();
  return unit;
}

// The length is passed along because a string_view need not end in a zero. Both directions use
// UTF-8.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string S(const QString& text) { return text.toStdString(); }

QString LengthQ(std::int32_t value, const TDisplayUnit& unit) { return Q(LengthText(value, unit)); }

// Blank text gives back the current value. The reader also returns it for text it cannot read, so
// the result alone does not tell failure from success; IsLengthText does.
std::int32_t ReadLength(const QString& text, const TDisplayUnit& unit, std::int32_t current, bool signedValue) {
  const std::string typed = TrimTrailingBlanks(S(text));
  if (typed.empty()) return current;
  return ReadTypedLength(typed, unit.Factor, current, signedValue);
}

namespace {

// The readers give back the value they were handed for a text they cannot
// read: a text that gives back each of two different values is no length.
template <typename Read>
bool Unreadable(const Read& read) {
  // One probe would not be enough: the text "0" gives 0 for read(0) just as unreadable text does.
  // With read(1) it still gives 0, which shows that it was read.
  return read(0) == 0 && read(1) == 1;
}

}  // namespace

// Blank text has to be ruled out as well. ReadLength returns the current value for it, but the
// answer here is about the text, not about a value to keep.
bool IsLengthText(const QString& text, const TDisplayUnit& unit, bool signedValue) {
  return !TrimTrailingBlanks(S(text)).empty() &&
         !Unreadable([&](std::int32_t c) { return ReadLength(text, unit, c, signedValue); });
}

// Value 1500 with origin 1000 is shown as 500. The subtraction runs in 64 bits before it is
// narrowed.
QString CoordinateQ(std::int32_t value, std::int32_t origin, const TDisplayUnit& unit) {
  return LengthQ(static_cast<std::int32_t>(static_cast<std::int64_t>(value) - origin), unit);
}

// The reverse of CoordinateQ. With origin 1000 and current 1500 the shown value is 500, and a
// typed value read as 700 gives 1700.
std::int32_t ReadCoordinate(const QString& text, std::int32_t origin, const TDisplayUnit& unit,
                            std::int32_t current) {
  const std::int64_t relative = static_cast<std::int64_t>(current) - origin;
  const std::int32_t shown = static_cast<std::int32_t>(relative);
  const std::int32_t read = ReadLength(text, unit, shown, true);
  // Covers blank, unreadable and unchanged text at once, and returns the current value without a
  // round trip through the origin.
  if (read == shown) return current;
  const std::int64_t value = static_cast<std::int64_t>(read) + origin;
  // Adding the origin can leave the 32-bit range, in which case the current value is kept.
  // CoordinateBoxRefusal reports such input before the Take functions get here.
  if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min()) {
    return current;
  }
  return static_cast<std::int32_t>(value);
}

namespace {

// The dynamic properties that hold the text a box was set up with and the
// exact value behind it.
constexpr const char* kShownTextProperty = "suiteShownText";
constexpr const char* kShownValueProperty = "suiteShownValue";

}  // namespace

// Sets the baseline for BoxEdited. A later plain setText leaves both properties alone, so the box
// then counts as edited unless the text is the same.
void ShowTextInBox(QLineEdit* box, const QString& text, std::int32_t value) {
  box->setText(text);
  box->setProperty(kShownTextProperty, text);
  box->setProperty(kShownValueProperty, value);
}

void ShowLengthInBox(QLineEdit* box, std::int32_t value, const TDisplayUnit& unit) {
  ShowTextInBox(box, LengthQ(value, unit), value);
}

// The remembered value is the absolute coordinate while the text is relative to the origin.
// ReadCoordinateBox therefore returns it without adding the origin.
void ShowCoordinateInBox(QLineEdit* box, std::int32_t value, std::int32_t origin, const TDisplayUnit& unit) {
  ShowTextInBox(box, CoordinateQ(value, origin, unit), value);
}

// A box that was not filled by a Show function has no remembered text and counts as edited, so its
// text gets read. Trailing blanks make no difference, and typing the shown text again counts as
// unedited.
bool BoxEdited(const QLineEdit* box) {
  const QVariant shown = box->property(kShownTextProperty);
  if (!shown.isValid()) return true;
  return TrimTrailingBlanks(S(box->text())) != TrimTrailingBlanks(S(shown.toString()));
}

namespace {

// Meaningful only when BoxEdited is false, since otherwise the property may be absent or out of
// date.
std::int32_t ShownValue(const QLineEdit* box) { return box->property(kShownValueProperty).toInt(); }

}  // namespace

// Avoids losing what the display rounds away. If 10000 units make 1 and three decimals are shown,
// 10004 appears as 1, and reading that text would give 10000. The current value matters only for
// edited text that is blank or unreadable.
std::int32_t ReadLengthBox(const QLineEdit* box, const TDisplayUnit& unit, std::int32_t current, bool signedValue) {
  return BoxEdited(box) ? ReadLength(box->text(), unit, current, signedValue) : ShownValue(box);
}

std::int32_t ReadCoordinateBox(const QLineEdit* box, std::int32_t origin, const TDisplayUnit& unit,
                               std::int32_t current) {
  return BoxEdited(box) ? ReadCoordinate(box->text(), origin, unit, current) : ShownValue(box);
}

// The result is a constant false, so a caller can refuse and return in one statement. The focus is
// set after the message is closed, which leaves the cursor in the box with the text ready to be
// overtyped.
bool RefuseBox(QLineEdit* box, const std::string& message) {
  platform::ShowMessageBox(message, "", platform::MsgIcon::Error, platform::MsgButtons::OK);
  box->setFocus();
  box->selectAll();
  return false;
}

std::string NotReadText(const QLineEdit* box, std::string_view field, std::string_view what) {
  return std::string(field) + ": \"" + TrimTrailingBlanks(S(box->text())) + "\" is not " + std::string(what);
}

namespace {

bool BoxLeftEmpty(const QLineEdit* box) { return TrimTrailingBlanks(S(box->text())).empty(); }

std::string OutOfRangeText(const QLineEdit* box, std::string_view field, const std::string& least,
                           const std::string& most) {
  return std::string(field) + ": \"" + TrimTrailingBlanks(S(box->text())) + "\" is out of range (" + least + " to " +
         most + ")";
}

// The board keeps its objects inside its square, 0..kBoardEdge on both axes:
// no length or offset reaches farther than the edge, and no coordinate lies
// outside (a footprint's, about its reference point, no farther than the edge
// on either side). The length readers hold a typed value within the 32-bit range,
// which is wider, so a value they had to cut is refused as well.
constexpr std::int64_t kBoardReach = static_cast<std::int64_t>(TSchPCBView::kBoardEdge);

// A bound of the values taken, as shown: rounded to the unit's precision
// towards the inside of the range (`upper` for the most), so that the shown
// bound itself is taken when typed.
QString BoundQ(std::int64_t value, const TDisplayUnit& unit, bool upper) {
  // Counts the bound in display steps and rounds inwards. With Factor 10000 and Precision 1000, a
  // bound of 12345 is 1234.5 steps: as the most it becomes 12340, as the least 12350. Rounding
  // outwards would show a limit that is itself refused.
  const long double steps = static_cast<long double>(value) * unit.Precision / unit.Factor;
  const long double inward = upper ? std::floor(steps) : std::ceil(steps);
  const std::int64_t units = std::llround(inward * unit.Factor / unit.Precision);
  // The bound passed in may have had an origin subtracted and lie beyond 32 bits, so it is clamped
  // before the cast.
  return LengthQ(static_cast<std::int32_t>(std::clamp<std::int64_t>(units, std::numeric_limits<std::int32_t>::min(),
                                                                     std::numeric_limits<std::int32_t>::max())),
                 unit);
}

std::string RangeText(const QLineEdit* box, std::string_view field, std::int64_t least, std::int64_t most,
                      const TDisplayUnit& unit) {
  return OutOfRangeText(box, field, S(BoundQ(least, unit, false)), S(BoundQ(most, unit, true)));
}

}  // namespace

// Returns an empty string when the box may be read. Unedited text is not checked, so a value
// loaded from the board is not refused. Blank text passes too, as it means keeping the current
// value.
std::string LengthBoxRefusal(const QLineEdit* box, const TDisplayUnit& unit, std::string_view field,
                             bool signedValue) {
  if (!BoxEdited(box) || BoxLeftEmpty(box)) return {};
  if (!IsLengthText(box->text(), unit, signedValue))
    return NotReadText(box, field, signedValue ? "a length" : "a length of 0 or more");
  // The text is known to be readable at this point, so the 0 passed as current cannot come back as
  // a false result.
  return ReachRefusal(box, ReadLength(box->text(), unit, 0, signedValue), unit, field, signedValue);
}

// Takes the value separately from the box, whose text serves only for the message. Both limits are
// inclusive.
std::string ReachRefusal(const QLineEdit* box, std::int64_t value, const TDisplayUnit& unit, std::string_view field,
                         bool signedValue) {
  const std::int64_t least = signedValue ? -kBoardReach : 0;
  if (value >= least && value <= kBoardReach) return {};
  return RangeText(box, field, least, kBoardReach, unit);
}

// The limits apply to the absolute position, while the text is relative to the origin. With origin
// 1000, a typed -500 is position 500 and is accepted although it is negative.
std::string CoordinateBoxRefusal(const QLineEdit* box, std::int32_t origin, const TDisplayUnit& unit,
                                 std::string_view field, TCoordinateWorld world) {
  if (!BoxEdited(box) || BoxLeftEmpty(box)) return {};
  // Read relative to the origin, before it is added back: a sum beyond the
  // 32-bit range would read as no coordinate at all.
  const auto relative = [&](std::int32_t c) { return ReadLength(box->text(), unit, c, true); };
  if (Unreadable(relative)) return NotReadText(box, field, "a coordinate on the board");
  const std::int64_t least = world == TCoordinateWorld::Footprint ? -kBoardReach : 0;
  const std::int64_t at = static_cast<std::int64_t>(relative(0)) + origin;
  if (at >= least && at <= kBoardReach) return {};
  // The limits are shown relative to the origin, as the user types them. With origin 1000, the
  // least value on the board reads as -1000.
  return RangeText(box, field, least - origin, kBoardReach - origin, unit);
}

// Does not ask whether the box was edited, so a preset number is checked as well. Blank text
// passes.
std::string WholeBoxRefusal(const QLineEdit* box, std::string_view field, bool signedValue) {
  if (BoxLeftEmpty(box)) return {};
  const QString typed = Q(TrimTrailingBlanks(S(box->text()))).trimmed();
  if (IsWholeText(box->text())) {
    if (signedValue || typed.toInt() >= 0) return {};
    return NotReadText(box, field, "a whole number of 0 or more");
  }
  // Digits after a sign at most: a whole number too long for the 32-bit range.
  const bool sign = typed.startsWith(QLatin1Char('+')) || typed.startsWith(QLatin1Char('-'));
  const QString digits = sign ? typed.mid(1) : typed;
  const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
  // Decides which message fits. "12a" or a lone "-" is not a whole number, while a string of
  // digits such as 99999999999 that IsWholeText turned down gets the message with the range.
  if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), digit))
    return NotReadText(box, field, "a whole number");
  return OutOfRangeText(box, field, signedValue ? std::to_string(std::numeric_limits<std::int32_t>::min()) : "0",
                        std::to_string(std::numeric_limits<std::int32_t>::max()));
}

// On a refusal the value is left untouched and false is returned, with the message already shown.
// On success a blank box yields the current value.
bool TakeLengthBox(QLineEdit* box, const TDisplayUnit& unit, std::int32_t current, std::int32_t& value,
                   std::string_view field, bool signedValue) {
  const std::string refusal = LengthBoxRefusal(box, unit, field, signedValue);
  if (!refusal.empty()) return RefuseBox(box, refusal);
  value = ReadLengthBox(box, unit, current, signedValue);
  return true;
}

// Checks with CoordinateBoxRefusal first, because ReadCoordinate would quietly fall back to the
// current value for text it cannot use.
bool TakeCoordinateBox(QLineEdit* box, std::int32_t origin, const TDisplayUnit& unit, std::int32_t current,
                       std::int32_t& value, std::string_view field, TCoordinateWorld world) {
  const std::string refusal = CoordinateBoxRefusal(box, origin, unit, field, world);
  if (!refusal.empty()) return RefuseBox(box, refusal);
  value = ReadCoordinateBox(box, origin, unit, current);
  return true;
}

bool TakeWholeBox(QLineEdit* box, std::int32_t current, std::int32_t& value, std::string_view field,
                  bool signedValue) {
  const std::string refusal = WholeBoxRefusal(box, field, signedValue);
  if (!refusal.empty()) return RefuseBox(box, refusal);
  value = ReadWholeBox(box, current);
  return true;
}

// Text that is not a whole number gives the current value without a message, so callers that need
// to report it go through TakeWholeBox.
std::int32_t ReadWholeBox(const QLineEdit* box, std::int32_t current) {
  if (!IsWholeText(box->text())) return current;
  return Q(TrimTrailingBlanks(S(box->text()))).trimmed().toInt();
}

// Unlike the other Take functions, this one sets the value even on a refusal, to the current one.
// It checks that the text is an angle but not that it lies within one turn, so callers with such a
// limit test it themselves.
bool TakeAngleBox(QLineEdit* box, std::int32_t current, std::int32_t& value, std::string_view field) {
  value = current;
  if (BoxLeftEmpty(box) || ReadAngle(box->text(), value)) return true;
  value = current;
  return RefuseBox(box, NotReadText(box, field, "an angle in degrees"));
}

// Angles are ten-thousandths of a degree. A negative count of decimals leaves the digits to
// FloatToStr, otherwise the count is fixed: 455000 with two decimals gives 45.50.
QString AngleQ(std::int32_t angle, int decimals) {
  if (decimals < 0) return Q(platform::FloatToStr(static_cast<platform::Extended>(angle) / 10000));
  return QString::number(static_cast<double>(angle) / 10000.0, 'f', decimals);
}

bool IsDecimalText(const QString& text) {
  const std::string typed = TrimTrailingBlanks(S(text));
  return IsLegitimationVectorNumber(typed.c_str()) == 1;
}

bool IsWholeText(const QString& text) {
  const std::string typed = TrimTrailingBlanks(S(text));
  return IsLegitimationIntNumber(typed.c_str()) == 1;
}

// 90.5 becomes 905000. The angle is not reduced to one turn, so negative angles and those above
// 360 pass. On false the caller's angle is unchanged, and callers rely on this to keep a preset.
bool ReadAngle(const QString& text, std::int32_t& angle) {
  if (!IsDecimalText(text)) return false;
  bool ok = false;
  const double degrees = QString::fromStdString(TrimTrailingBlanks(S(text))).trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(degrees)) return false;
  const double scaled = std::nearbyint(degrees * 10000.0);
  // Tested before the cast because converting a double outside the integer's range is undefined.
  // The largest angle that fits is 214748.3647 degrees.
  if (scaled > std::numeric_limits<std::int32_t>::max() || scaled < std::numeric_limits<std::int32_t>::min()) {
    return false;
  }
  angle = static_cast<std::int32_t>(scaled);
  return true;
}

// The called functions work in place on a counted text, with the length in byte 0 and the
// characters after it. One byte can count to 255, hence the cut. The result is taken with the
// length found in byte 0 after the calls.
std::string ReducedNumberText(const QString& text) {
  std::array<std::uint8_t, kWordaneCountedTextSize> counted{};
  const std::string cut = platform::CutShortText(S(text), 255);
  counted[0] = static_cast<std::uint8_t>(cut.size());
  std::memcpy(counted.data() + 1, cut.data(), cut.size());
  GetString(counted.data());
  SaveNumber(counted.data());
  return std::string(reinterpret_cast<const char*>(counted.data() + 1), counted[0]);
}

bool ReduceTypedNumber(const QString& text, double& number) {
  const std::string reduced = ReducedNumberText(text);
  // A reduced text of "00" counts as no number although it consists of digits. The number check
  // has to come before std::stod, which throws on text that does not begin with a number.
  if (reduced == "00" || IsLegitimationVectorNumber(reduced.c_str()) != 1) return false;
  number = std::stod(reduced);
  return std::isfinite(number);
}

// Creates the buttons as children of the dialog and hands them back through the references.
// Connecting them is left to the caller. The stretch comes first so that both buttons sit at the
// right.
void AddOkCancelRow(QDialog& dialog, QBoxLayout* layout, QPushButton*& ok, const char* okName,
                    const char* okCaption, QPushButton*& cancel, const char* cancelName) {
  ok = new QPushButton(QString::fromLatin1(okCaption), &dialog);
  ok->setObjectName(QString::fromLatin1(okName));
  cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
  cancel->setObjectName(QString::fromLatin1(cancelName));
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  layout->addLayout(row);
}

// The ids are passed in the order of the targets, so the index handed back with a caption picks
// the matching target. An empty or null name means the window title.
void ApplyDialogCaptions(QDialog& dialog, std::string_view language, std::span<const TCaptionTarget> targets,
                         const platform::CaptionFailureTexts& failures) {
  std::vector<std::uint32_t> ids;
  ids.reserve(targets.size());
  for (const TCaptionTarget& target : targets) ids.push_back(target.Id);
  platform::ApplyCaptions(platform::CaptionFamily::Board, language, ids,
                          [&dialog, targets](std::size_t index, const std::string& caption) {
                            const QString text = Q(caption);
                            const char* name = targets[index].Name;
                            if (name == nullptr || *name == '\0') {
                              dialog.setWindowTitle(text);
                              return;
                            }
                            QObject* control = dialog.findChild<QObject*>(QString::fromLatin1(name));
                            // The casts go from specific to general. Trees, buttons, labels and
                            // group boxes are widgets too, so the plain QWidget case has to stay
                            // last or it would catch them first.
                            if (auto* tree = qobject_cast<QTreeWidget*>(control)) {
                              const int column = targets[index].Column;
                              if (column >= 0 && column < tree->columnCount()) tree->headerItem()->setText(column, text);
                            } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                              button->setText(text);
                            } else if (auto* label = qobject_cast<QLabel*>(control)) {
                              label->setText(text);
                            } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
                              group->setTitle(text);
                            } else if (auto* action = qobject_cast<QAction*>(control)) {
                              action->setText(text);
                            } else if (auto* page = qobject_cast<QWidget*>(control)) {
                              // A page of a tab widget takes the caption on its tab.
                              for (QWidget* up = page->parentWidget(); up != nullptr; up = up->parentWidget()) {
                                // QTabWidget keeps its pages inside an inner stack, so it is not
                                // the page's direct parent and the search climbs upwards. It stops
                                // at the nearest tab widget, and a widget that is not itself one
                                // of its pages changes no tab.
                                if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
                                  const int index = tabs->indexOf(page);
                                  if (index >= 0) tabs->setTabText(index, text);
                                  break;
                                }
                              }
                            }
                          },
                          failures);
}

// Call this once the dialog has its buttons, as the last step reaches only those that exist by
// then. With an empty onEnter no Enter action is created.
void InstallDialogKeys(QDialog& dialog, const char* escName, const char* enterName,
                       const std::function<void()>& onEnter) {
  auto* esc = new QAction(&dialog);
  esc->setObjectName(QString::fromLatin1(escName));
  esc->setShortcut(QKeySequence(Qt::Key_Escape));
  esc->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(esc, &QAction::triggered, &dialog, [&dialog] { dialog.done(QDialog::Rejected); });
  dialog.addAction(esc);
  if (onEnter) {
    auto* enter = new QAction(&dialog);
    enter->setObjectName(QString::fromLatin1(enterName));
    // Return is the main key and Enter the one on the number pad, which Qt treats as two keys.
    enter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    enter->setShortcutContext(Qt::WindowShortcut);
    // The function is captured by value, so it stays valid after the caller's own object is gone.
    QObject::connect(enter, &QAction::triggered, &dialog, [onEnter] { onEnter(); });
    dialog.addAction(enter);
  }
  // In a QDialog, push buttons are auto-default, so one of them could take the Return key as a
  // click. Clearing both flags leaves the key to the action above.
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
}

// The caller's font changes only if the user accepts. A size of 0 or less is offered as 10 points.
bool ChooseFontWithDialog(QWidget* owner, platform::CanvasFont& font) {
  QFont preset(Q(font.Name), font.Size() > 0 ? font.Size() : 10);
  preset.setBold((font.Style & platform::fsBold) != 0);
  preset.setItalic((font.Style & platform::fsItalic) != 0);
  preset.setUnderline((font.Style & platform::fsUnderline) != 0);
  preset.setStrikeOut((font.Style & platform::fsStrikeOut) != 0);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, preset, owner);
  if (!ok) return false;
  font.Name = S(chosen.family());
  // Qt reports -1 as the point size of a font set in pixels, and the old size is kept in that
  // case.
  if (chosen.pointSize() > 0) font.SetSize(chosen.pointSize());
  // The style is rebuilt from these four flags rather than merged, so a flag the user cleared
  // disappears.
  font.Style = static_cast<std::uint8_t>((chosen.bold() ? platform::fsBold : 0) |
                                         (chosen.italic() ? platform::fsItalic : 0) |
                                         (chosen.underline() ? platform::fsUnderline : 0) |
                                         (chosen.strikeOut() ? platform::fsStrikeOut : 0));
  return true;
}

// Returns a null pixmap both when the path cannot be resolved and when the image does not load, so
// a caller can test isNull() for either case.
QPixmap LoadDialogPicture(std::string_view name) {
  const std::optional<std::string> path = platform::ResolvePath("Images\\" + std::string(name));
  if (!path) return {};
  QImage image;
  if (!image.load(QString::fromStdString(*path))) return {};
  return QPixmap::fromImage(image);
}

}  // namespace board
