#pragma once
// What every board property dialog shares: the unit of the scale its caller
// passes, lengths, coordinates and angles shown in edit boxes and read back from
// them, captions from the language's table, the Enter and Escape keys of the
// hidden menu, and the pictures of the Images folder.
//
// The dialogs are created for one use, set up with the objects they edit, the
// unit scale and the language, run modally and freed; they hold nothing of the
// board frame.

#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "board/editor/rules/RuleListRows.h"
#include "platform/CaptionTable.h"
#include "platform/Canvas.h"

class QBoxLayout;
class QDialog;
class QPushButton;
class QLineEdit;
class QPixmap;
class QWidget;

namespace board {

// Unit scales the callers pass: board units per shown unit.
constexpr std::int32_t kMilScale = 10000;
constexpr std::int32_t kMillimetreScale = 393700;

// The shared captions of the OK and Cancel buttons.
constexpr std::uint32_t kOkCaptionId = 501;
constexpr std::uint32_t kCancelCaptionId = 502;

// The unit text and rounding of a scale, as the string library names them
// ("Mils" and 1/1000 for 10000, "mm" and 1/10000 for 393700).
TDisplayUnit UnitOfScale(std::int32_t scale);

QString Q(std::string_view text);
std::string S(const QString& text);

// A length as shown: the value rounded to the unit's precision, then the unit.
QString LengthQ(std::int32_t value, const TDisplayUnit& unit);
// The length typed in a box: cut to 255 characters and stripped of trailing
// blanks; an empty text or one that is no length keeps `current`. Negative
// values are read only when `signedValue`.
std::int32_t ReadLength(const QString& text, const TDisplayUnit& unit, std::int32_t current,
                        bool signedValue = false);
// True when the text (trailing blanks dropped) reads as a length, signed when
// `signedValue`; an empty text does not.
bool IsLengthText(const QString& text, const TDisplayUnit& unit, bool signedValue = false);
// A coordinate is shown relative to the board origin and read signed, the
// origin added back.
QString CoordinateQ(std::int32_t value, std::int32_t origin, const TDisplayUnit& unit);
std::int32_t ReadCoordinate(const QString& text, std::int32_t origin, const TDisplayUnit& unit,
                            std::int32_t current);

// A length or coordinate box remembers the text it was set up with and the
// exact value behind it. Reading it back gives that value while the box still
// holds that text (trailing blanks aside): the shown text is rounded to the
// unit's precision (about 39 units a step in millimetres), so reading an
// untouched box would move the object. An edited box, or one never set up this
// way, is read as typed, `current` kept for a text that is no length.
// The same for a text of the caller's making that stands for `value`.
void ShowTextInBox(QLineEdit* box, const QString& text, std::int32_t value);
void ShowLengthInBox(QLineEdit* box, std::int32_t value, const TDisplayUnit& unit);
void ShowCoordinateInBox(QLineEdit* box, std::int32_t value, std::int32_t origin, const TDisplayUnit& unit);
bool BoxEdited(const QLineEdit* box);
std::int32_t ReadLengthBox(const QLineEdit* box, const TDisplayUnit& unit, std::int32_t current,
                           bool signedValue = false);
std::int32_t ReadCoordinateBox(const QLineEdit* box, std::int32_t origin, const TDisplayUnit& unit,
                               std::int32_t current);

// A value typed into a dialog's box that the dialog cannot take: the message
// in an error box, then the box takes the focus with its text selected. The
// dialog stays open and has changed nothing. Always false.
bool RefuseBox(QLineEdit* box, const std::string& message);
// Where the objects a dialog edits lie: on a board, inside the board square
// (0 to its edge on both axes); in the footprint editor, about the footprint's
// reference point (0, 0), as far as the square's edge on either side.
enum class TCoordinateWorld : std::uint8_t { BoardSquare, Footprint };

// Why an edited box cannot be taken, as the message that names its `field`;
// empty when it can (an untouched or empty box always can). A length is
// refused when it is no length (a negative one unless `signedValue`) or when
// it reaches farther than the edge of the board square, in which the board
// keeps its objects; a coordinate when it is no length or lies outside the
// `world`; a whole number when it is none, is beyond the 32-bit range or, unless
// `signedValue`, below 0 (a count).
std::string LengthBoxRefusal(const QLineEdit* box, const TDisplayUnit& unit, std::string_view field,
                             bool signedValue = false);
std::string CoordinateBoxRefusal(const QLineEdit* box, std::int32_t origin, const TDisplayUnit& unit,
                                 std::string_view field, TCoordinateWorld world = TCoordinateWorld::BoardSquare);
std::string WholeBoxRefusal(const QLineEdit* box, std::string_view field, bool signedValue = false);
// The refusal of a box whose text is not `what` ("a length", "a whole
// number", ...), naming its `field` and quoting the text.
std::string NotReadText(const QLineEdit* box, std::string_view field, std::string_view what);
// The same test of reach for a length the caller read from the box itself.
std::string ReachRefusal(const QLineEdit* box, std::int64_t value, const TDisplayUnit& unit, std::string_view field,
                         bool signedValue);
// A box read as ReadLengthBox, ReadCoordinateBox or ReadAngle reads it, or as
// a whole number, into `value`; an empty box gives `current`. An edited text
// that cannot be taken (above) or is no angle is refused (RefuseBox) with a
// message naming the `field`.
bool TakeLengthBox(QLineEdit* box, const TDisplayUnit& unit, std::int32_t current, std::int32_t& value,
                   std::string_view field, bool signedValue = false);
bool TakeCoordinateBox(QLineEdit* box, std::int32_t origin, const TDisplayUnit& unit, std::int32_t current,
                       std::int32_t& value, std::string_view field,
                       TCoordinateWorld world = TCoordinateWorld::BoardSquare);
bool TakeAngleBox(QLineEdit* box, std::int32_t current, std::int32_t& value, std::string_view field);
bool TakeWholeBox(QLineEdit* box, std::int32_t current, std::int32_t& value, std::string_view field,
                  bool signedValue = false);
// The whole number in a box; `current` for a text that is none (an empty one
// included).
std::int32_t ReadWholeBox(const QLineEdit* box, std::int32_t current);

// An angle in 1/10000 degree shown in degrees; `decimals` < 0 gives the
// shortest form, otherwise that many decimals.
QString AngleQ(std::int32_t angle, int decimals = -1);
// True when the text (trailing blanks dropped) is a decimal number; `angle`
// then receives round(number x 10000), clamped to the 32-bit range.
bool ReadAngle(const QString& text, std::int32_t& angle);
// True for a decimal number (sign and point allowed) / a whole number.
bool IsDecimalText(const QString& text);
bool IsWholeText(const QString& text);

// A typed text reduced to the digits of its number by the string library
// (GetString, then SaveNumber): "00" marks a text that holds no number.
std::string ReducedNumberText(const QString& text);
// The reduced number when it is one that the decimal check accepts.
bool ReduceTypedNumber(const QString& text, double& number);

// A row with the OK and Cancel buttons at its right, added to `layout`.
void AddOkCancelRow(QDialog& dialog, QBoxLayout* layout, QPushButton*& ok, const char* okName,
                    const char* okCaption, QPushButton*& cancel, const char* cancelName);

// One caption target: the caption id and the object name of the control that
// takes it; an empty name is the form's own caption. Buttons, labels, check
// boxes, group boxes, actions and the pages of a tab widget are understood; a
// `Column` of 0 or more names a header column of a tree widget.
struct TCaptionTarget {
  std::uint32_t Id;
  const char* Name;
  int Column = -1;
};
// Takes the captions of the language's board table onto the dialog's controls;
// a table that cannot be taken shows the boxes of `failures`.
void ApplyDialogCaptions(QDialog& dialog, std::string_view language, std::span<const TCaptionTarget> targets,
                         const platform::CaptionFailureTexts& failures = platform::kDefaultCaptionFailures);

// The hidden menu's keys: Escape closes with result 2 (Rejected); Enter, when
// `onEnter` is given, runs it (the OK handling, which accepts or stays open).
// The actions are named `escName` and `enterName`. Push buttons lose their
// "default" role so that Enter does nothing else.
void InstallDialogKeys(QDialog& dialog, const char* escName, const char* enterName,
                       const std::function<void()>& onEnter);

// The toolkit's font chooser preset with the font's name, size and style; on
// OK the font takes the chosen name, size (points) and style. False when
// cancelled, the font untouched.
bool ChooseFontWithDialog(QWidget* owner, platform::CanvasFont& font);

// A picture of the Images folder of the program (`name` relative to it, such as
// "Image-LayerStack\\TopLayer.bmp"), found without regard to letter case; a null
// pixmap when there is none or it cannot be decoded.
QPixmap LoadDialogPicture(std::string_view name);

}  // namespace board
