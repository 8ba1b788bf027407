#pragma once
// Our stand-in for the outside string library: the routines that the design-rule
// records, the schematic file libraries and the schematic editor import by name.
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

// Removes the trailing spaces of a counted text in place.
WORDANE_API void DeleteStringLastAllSpace(std::uint8_t* text);

// A bus range is a base name followed by "[first..last]", two decimal indices of up
// to nine digits ("D[0..7]", "ADDR[15..0]"). Gives 1 with both indices and the base
// name for a bus range; 0, with the outputs untouched, for any other name.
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
