#pragma once
// Our stand-in for the outside string library: the routines that the design-rule
// records, the schematic file libraries, the schematic editor and the footprint
// editor import by name.
// Exported with C linkage. Texts passed in are NUL-terminated 8-bit texts (code page
// 936); a "counted text" is a length byte n followed by n characters in a buffer of
// kWordaneCountedTextSize bytes; an out text goes to a caller's buffer of `size`
// bytes and is always NUL-terminated there (cut to size - 1 bytes).

#include <cstdint>

#define WORDANE_API extern "C" __attribute__((visibility("default")))

// Size of a counted text: a length byte and up to 255 characters.
constexpr std::int32_t kWordaneCountedTextSize = 256;

// `text` is a counted text. Returns the count of its stored image, n + 1, the number
// of bytes from the length byte to the last character. A text of 255 characters,
// whose count would not fit in a byte, is first cut to 254 (its length byte becomes
// 254) and gives 255. A null text gives 0.
WORDANE_API std::uint8_t GetStrLen(std::uint8_t* text);

// The number of characters (bytes) of a text; 0 for an empty or null text.
WORDANE_API std::int32_t GetStrLength(const char* text);

// Removes the trailing blanks (spaces, tabs) of a counted text in place.
WORDANE_API void DeleteStringLastAllSpace(std::uint8_t* text);

// The most members a bus range names.
constexpr std::int32_t kWordaneMaxBusWidth = 65536;

// A bus range is a base name followed by "[first..last]", two decimal indices of up
// to nine digits ("D[0..7]", "ADDR[15..0]") that name at most kWordaneMaxBusWidth
// members. Gives 1 with both indices and the base name for a bus range; 0, with the
// outputs untouched, for any other name.
WORDANE_API std::int32_t DisposeBusName(const char* name, std::int32_t* first, std::int32_t* last, char* baseName,
                                        std::int32_t size);

// 1 for a bus range (DisposeBusName), 6 for a plain net name (not empty, without
// brackets), 0 for anything else.
WORDANE_API std::int32_t GetNetlabelKind(const char* name);

// The display unit of a sheet's unit value (world units per display unit) and the
// power of ten that shown values are rounded to: 10000 "Mils" 1000, 10000000 "In"
// 1000000, 393700 "mm" 10000, 3937000 "cm" 100000, 393700000 "m" 10000000; any
// other value an empty name and 1000.
WORDANE_API void GetUnitName(char* unitName, std::int32_t size, std::int32_t* rounding, std::int32_t unitValue);

// Splits a designator into its letter part and the decimal number that ends it:
// "R12" leaves "R" in the buffer, gives 12 in `number` and returns 1. A designator
// that does not end in a digit is left whole and gives 0. A number too long for 32
// bits is taken as the largest 32-bit value.
WORDANE_API std::int32_t GetNumberAndString(char* designator, std::int32_t* number);

// Fills the buffer with the name of a standard sheet style ("A4" for 0 .. "OrCAD E"
// for 17), at most `size` characters and a NUL (the buffer holds size + 1 bytes);
// an empty text for a style outside 0 .. 17.
WORDANE_API void Sch_SetStrByByte(char* buffer, std::int32_t size, std::uint8_t style);

// The style number of a style name, compared on its first `size` characters without
// regard to letter case; 0 (A4) for a name that is no style.
WORDANE_API std::int32_t Sch_StrHashTOInt(const char* text, std::int32_t size);

// The text before the first "(" into `out` and 1 when there was one; the whole text
// and 0 otherwise.
WORDANE_API std::int32_t Sch_GetStrBeforeBracket(char* out, std::int32_t size, const char* text);

// 1 when the path's file name is not empty, ends with the extension (without regard
// to letter case), has more than the extension and holds none of the characters that
// a file name may not hold (control characters and <>:"|?*); else 0.
WORDANE_API std::int32_t IsLegalFileName(const char* path, const char* extension);

// ---- typed numbers and lengths (the dialogs of both editors, their wizard pages
// and the pick-and-place writer) ----
//
// One number syntax serves every routine below: optional blanks, a sign, digits
// with an optional point (at least one digit), an optional exponent "E"/"e" with a
// sign and up to four digits, optional blanks. A length may carry a unit after its
// number, with or without blanks between, in any letter case: "mil" or "mils",
// "in", "mm", "cm", "m" (every unit text GetUnitName gives among them); without
// one it is in the caller's unit. Lengths are computed on the decimal digits, so a
// typed value gives the same coordinate whichever unit the dialog shows.
// FormatLocationXY writes what the dialogs show, and every text it writes reads
// back through the readers to the value it shows, in every unit of GetUnitName.

// Coordinate units per display unit, as those callers pass them.
constexpr std::int32_t kWordaneMetricFactor = 393700;   // per mm
constexpr std::int32_t kWordaneImperialFactor = 10000;  // per mil

// Leaves, in the counted text, the part of a typed value that the number is read
// from: leading and trailing blanks go, and so does a unit after the number
// ("12.5mil" -> "12.5", " -3 mm" -> "-3"); the number ends at the first letter other
// than an exponent "E"/"e" that a digit or sign follows.
WORDANE_API void GetString(std::uint8_t* text);

// Leaves the number in the counted text: blanks inside it are removed and the number
// is written in its shortest plain decimal form ("007" -> "7", "0.0" -> "0",
// "1.5e3" -> "1500"; kept as typed when that form passes 255 characters), so every
// zero reads "0". A text that is no number becomes "00", the mark of no number,
// which the dialogs' decimal checks below refuse.
WORDANE_API void SaveNumber(std::uint8_t* text);

// 1 when the text is a number of the syntax above, else 0; 0 for a null text.
WORDANE_API std::int32_t IsLegitimationNumber(const char* text);

// As IsLegitimationNumber, but the no-number mark "00" is refused. The dialogs'
// check of a decimal value (sign and point allowed).
WORDANE_API std::int32_t IsLegitimationVectorNumber(const char* text);

// The same check, for the rotation of a component.
WORDANE_API std::int32_t IsLegalRealNumber(const char* text);

// 1 when the text is a whole number (optional blanks and sign, digits) within the
// 32-bit range, else 0.
WORDANE_API std::int32_t IsLegitimationIntNumber(const char* text);

// As IsLegitimationIntNumber without a sign: a count or index field.
WORDANE_API std::int32_t IsLegitimationNumberInt(const char* text);

// The length in 1/10000 mil of a typed value in a counted text: a number in the
// current unit (unit factor), or with its own unit after it, rounded halves to
// even and held within the 32-bit range. A text that is no such number (an unknown
// unit included), or a negative length, gives the current value back.
WORDANE_API std::int32_t PCB_GetLocationXY(std::uint8_t* text, std::int32_t unitFactor, std::int32_t current);

// The same for locations and offsets, where a negative value is allowed.
WORDANE_API std::int32_t PCB_GetZhengFuLocationXY(std::uint8_t* text, std::int32_t unitFactor,
                                                  std::int32_t current);

// The schematic dialogs' reading, in world units (the same 1/10000 mil): signed,
// as sheet locations are.
WORDANE_API std::int32_t Sch_GetLocationXY(std::uint8_t* text, std::int32_t unitFactor, std::int32_t current);

// The shown text of a length: n / P in its shortest decimal form followed at once
// by the unit text, where GetUnitName gives the unit text and P for the unit
// factor and n is value x P / unitFactor to the nearest integer (halves to even).
// "12.345Mils", "-0.5mm", "3In". A unit factor of 0 or less writes an empty text.
WORDANE_API void FormatLocationXY(char* out, std::int32_t size, std::int32_t value, std::int32_t unitFactor);

// Removes every blank (space, tab) of a counted text.
WORDANE_API void PCBStr_DeleteSpace(std::uint8_t* text);

// Reduces a counted path to its file name, the part after its last '/' or '\'.
WORDANE_API void GetFileName(std::uint8_t* path);

// Reduces a counted path to its folder, with the separator that ends it, so that
// the folder followed by the file name is the path: the counted `name` is cut off
// when the path ends in it after a separator (or is it), else the part after the
// last separator.
WORDANE_API void DeleteFileName(std::uint8_t* path, const std::uint8_t* name);

// The value divided by the divisor as its exact decimal text in the shortest form:
// a minus sign for a negative quotient, the integer digits, and a point and the
// fraction digits only when the fraction is not zero, without trailing zeros
// (123456 / 10000 gives "12.3456", 5000 / 10000 "0.5", -20 / 10000 "-0.002",
// 120000 / 10000 "12"). Computed on the integers, so no binary fraction decides a
// digit. A quotient whose decimal fraction does not end (a divisor with a prime
// factor other than 2 and 5) is cut to 255 characters. A divisor of 0 gives an
// empty text. The board exports write board units in mils with the divisor 10000.
WORDANE_API void IntegerToStr(std::int32_t value, std::int32_t divisor, char* out, std::int32_t size);
