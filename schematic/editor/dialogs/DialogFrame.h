#pragma once
// What every schematic property dialog shares: the display unit of the sheet
// (unit text and rounding from the outside string routines), lengths and
// coordinates shown and read back, the angle and name rules, captions from the
// schematic caption table with the shared OK (231) and Cancel (232), the key
// handling (the form sees Enter and Esc before its controls), the colour panel,
// the colour and font choosers behind a replaceable interface, and the object
// pictures of the program's Images folder.
//
// A dialog edits one live object in place: InitInfo shows its values, OK runs
// ModifyInfo once and closes with mrOk; Cancel, Esc and the close box end it
// with the object untouched. It records no undo and draws nothing.

#include <QDialog>
#include <QFrame>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QComboBox;
class QCheckBox;

namespace schematic {

// The modal results the callers compare with.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

// ---- display unit -----------------------------------------------------------

struct TUnitData {
  std::int32_t Scale = 10000;     // world units per display unit
  std::string Text;               // appended directly to every shown length
  std::int32_t Rounding = 1000;   // shown values are rounded to 1 / Rounding
};

// The unit text and rounding factor of a unit scale (GetUnitName).
TUnitData UnitDataOf(std::int32_t scale);

// A coordinate or length shown: value / scale rounded to 1 / rounding factor, in
// the shortest decimal form, followed directly by the unit text.
QString LengthText(std::int32_t value, const TUnitData& unit);
// A typed coordinate or length: the text cut to 255 characters goes with the
// scale and the current value to Sch_GetLocationXY, whose result is returned.
std::int32_t ReadLength(const QString& text, const TUnitData& unit, std::int32_t current);
// The same for a text whose trailing blanks go first and that keeps `current`
// when nothing is left.
std::int32_t ReadLengthUnlessEmpty(const QString& text, const TUnitData& unit, std::int32_t current);

// A typed coordinate lies within -kTypedLimit to kTypedLimit and a typed length
// within 0 to kTypedLimit, so a point plus a length stays inside the world
// (2^30 about the origin) that no sheet leaves.
inline constexpr std::int32_t kTypedLimit = 500000000;

// ---- angles, names ------------------------------------------------------------

// An angle in 1/10000 degree shown in degrees, at most four decimals, no unit.
QString AngleText(std::int32_t angle);
// A typed angle: taken only when not empty, a number (IsLegitimationVectorNumber)
// and shorter than 8 characters; the angle then becomes round(value x 10000).
// With `clean` the text first goes through GetString. Returns whether taken;
// otherwise `angle` keeps its value.
bool ReadAngle(const QString& text, std::int32_t& angle, bool clean = false);
// A typed name or text: trailing blanks removed; when nothing is left the name
// keeps its value. Returns whether taken.
bool ReadName(const QString& text, std::string& name);

// Texts of the sheet's 8-bit strings shown in the controls.
QString Q(std::string_view text);
std::string S(const QString& text);
// Texts the program itself writes in UTF-8 (messages, status texts).
QString U(std::string_view text);

// A counted text of the string routines (a count byte, then the characters) from
// a typed text cut to 255 characters.
struct TCountedText {
  std::uint8_t Bytes[256] = {};
  explicit TCountedText(std::string_view text);
  std::string Text() const { return std::string(reinterpret_cast<const char*>(Bytes + 1), Bytes[0]); }
};

// ---- the lists every dialog shares ------------------------------------------

// "Smallest", "Small", "Medium", "Large": the list index is the stored width.
void FillWidthList(QComboBox* list);
// "0 Degress" .. "270 Degress", index 0..3.
void FillOrientationList(QComboBox* list);
// An index stored in a byte: the list's current index, 0 when none is chosen.
std::uint8_t ListIndex(const QComboBox* list);
// Sets a list to a stored index; an index the list lacks chooses nothing.
void SetListIndex(QComboBox* list, int index);
// Byte flags of the object shown as a checkbox and written back as 0 or 1.
void SetCheck(QCheckBox* box, std::uint8_t flag);
std::uint8_t CheckFlag(const QCheckBox* box);

// ---- colour and font choosers -----------------------------------------------

// The font the text dialog edits: the stored font's fields (pitch and character
// set kept as plain fields) and the size in whole points.
struct TFontChoice {
  platform::CanvasFont Font;
  std::int32_t Points = 10;
  bool operator==(const TFontChoice&) const = default;
};

// The standard colour and font dialogs; tests make a scripted one current.
class TChooserDialogs {
 public:
  virtual ~TChooserDialogs() = default;
  // The colour dialog preset with `preset`; the chosen colour, or none when cancelled.
  virtual std::optional<platform::TColor> ChooseColor(QWidget* owner, platform::TColor preset) = 0;
  // The font dialog preset with `font`; true with `font` changed when confirmed.
  virtual bool ChooseFont(QWidget* owner, TFontChoice& font) = 0;
};
// The process's current choosers (the toolkit's QColorDialog and QFontDialog
// unless replaced). SetChooserDialogs returns the previous one; nullptr goes
// back to the toolkit's.
TChooserDialogs& CurrentChooserDialogs();
TChooserDialogs* SetChooserDialogs(TChooserDialogs* dialogs);

// ---- colour panel -------------------------------------------------------------

// A clickable panel showing a colour. A click opens the colour dialog preset
// with the stored colour (the object's, never the panel's current one); on
// confirmation the panel takes the chosen colour. The object changes only when
// the dialog writes Color() back.
class TColorPanel : public QFrame {
 public:
  explicit TColorPanel(QWidget* parent = nullptr);
  // Shows the object's colour and keeps it as the dialog's preset.
  void SetStoredColor(platform::TColor color);
  platform::TColor StoredColor() const { return stored_; }
  platform::TColor Color() const { return color_; }
  void SetColor(platform::TColor color);
  // What a click does.
  void Choose();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  platform::TColor stored_ = 0;
  platform::TColor color_ = 0;
};

// ---- the dialog ----------------------------------------------------------------

// One caption of the table: the id and the control it goes to (nullptr: the
// form's own title). Labels, buttons, checkboxes and group boxes are understood.
struct TCaptionTarget {
  std::uint32_t Id;
  QWidget* Control;
};

class TSchPropertyDialog : public QDialog {
 public:
  explicit TSchPropertyDialog(QWidget* parent = nullptr);

  // The form's modal result after exec(): mrOk, mrCancel or mrNone.
  TModalResult ModalResult() const { return modalResult_; }
  // Runs the dialog modally and gives its modal result.
  TModalResult ShowModal();

  // Writes the controls into the object.
  virtual void ModifyInfo() = 0;
  // Calls ModifyInfo and closes with mrOk.
  virtual void OKButtonClick();
  // Loads the dialog's picture.
  virtual void FormShow();
  // Enter: Cancel when the Cancel button has the focus, else OK. Esc: Cancel.
  // True when the key was handled.
  bool FormKeyDown(int key, Qt::KeyboardModifiers shift);
  // Closes without writing.
  void ESC1Click();

  // The unit data InitInfo got for the scale.
  const TUnitData& Unit() const { return unit_; }

 protected:
  // Registers the OK and Cancel buttons of the form (their own field names)
  // and wires OK to OKButtonClick and Cancel to a plain close.
  void SetButtons(QPushButton* ok, QPushButton* cancel);
  // The caption table of the language onto the controls; OK and Cancel take
  // 231 and 232. A missing table shows its path and " Not Find" and keeps the
  // form's built-in captions.
  void ApplyCaptions(std::string_view language, std::span<const TCaptionTarget> targets);
  void SetUnitScale(std::int32_t scale) { unit_ = UnitDataOf(scale); }
  // The picture the form shows, relative to the program folder
  // ("Images\Toldan\..."), and the label that shows it.
  void SetPicture(QLabel* image, std::string_view path);
  // Shows a length in an edit box / reads one back.
  void ShowLength(QLineEdit* edit, std::int32_t value) const;
  std::int32_t ReadEditLength(const QLineEdit* edit, std::int32_t current) const;
  // A point read coordinate by coordinate, each with its current value.
  TPoint ReadEditPoint(const QLineEdit* x, const QLineEdit* y, const TPoint& current) const;
  // A box whose edited value OK refuses outside `low` to `high`, naming it by
  // its label; `read` gives the value the dialog would store, none for a text
  // that is no number, which OK refuses too. LimitLengthBox reads as ReadEditLength does, a coordinate
  // (`signedValue`) within kTypedLimit either way, a length from 0.
  using TBoxReader = std::function<std::optional<std::int64_t>(const QString&)>;
  void LimitBox(QLineEdit* box, const QLabel* label, std::int32_t low, std::int32_t high, TBoxReader read);
  void LimitLengthBox(QLineEdit* box, const QLabel* label, bool signedValue);
  // False after refusing the first edited box out of its range or holding no
  // number: a message "<label>: \"<text>\" is out of range (<low> to <high>)"
  // or "<label>: \"<text>\" is not a number", then the box takes the focus with
  // its text selected and the dialog stays open.
  bool BoxesInRange();
  // The refusal BoxesInRange shows: "<label>: \"<text>\" <problem>", then the
  // box takes the focus with its text selected.
  void RefuseBox(QLineEdit* box, const QLabel* label, const QString& problem);

  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButtonOf() const { return cancel_; }

 private:
  void WatchKeys(QObject* object);

  TUnitData unit_ = UnitDataOf(10000);
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QLabel* image_ = nullptr;
  std::string picture_;
  struct TLimitedBox {
    QLineEdit* Box;
    const QLabel* Label;
    std::int32_t Low;
    std::int32_t High;
    TBoxReader Read;
  };
  std::vector<TLimitedBox> limited_;
  TModalResult modalResult_ = mrNone;
};

// ---- building the forms ----------------------------------------------------------

// Names a control after its field and gives it back.
template <class Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}
QLabel* NewLabel(QWidget* parent, const char* name, const char* caption);
QLineEdit* NewEdit(QWidget* parent, const char* name);
QComboBox* NewList(QWidget* parent, const char* name);
QCheckBox* NewCheck(QWidget* parent, const char* name, const char* caption);
TColorPanel* NewPanel(QWidget* parent, const char* name);
QPushButton* NewButton(QWidget* parent, const char* name, const char* caption);
// One row of a form: its label (or nullptr) and its control.
struct TFormRow {
  QWidget* Label;
  QWidget* Control;
};
// The usual form: the picture at the left, the rows beside it, the OK and
// Cancel buttons at the bottom right.
void LayOutForm(QDialog& dialog, QLabel* image, std::initializer_list<TFormRow> rows, QPushButton* ok,
                QPushButton* cancel);

// Makes a dialog for one use, sets it up and shows it modally.
template <class Dialog, class Init>
TModalResult RunDialog(QWidget* owner, Init init) {
  Dialog dialog(owner);
  init(dialog);
  return dialog.ShowModal();
}

// Loads a picture of the program folder (found without regard to letter case)
// into the label; a missing or unreadable one leaves it empty.
void LoadPicture(QLabel* image, std::string_view path);

}  // namespace schematic
