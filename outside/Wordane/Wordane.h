#pragma once
// The outside string and number routines: the count of a stored short text, and
// the reading of lengths and numbers that users type. Exported with C linkage, as
// the callers bind them by name.
//
// A short text is a counted text: a length byte n, then n characters, in a buffer
// of kWordaneCountedTextSize bytes; the routines that take one by address change
// it in place. A plain text is zero-terminated.

#include <cstdint>

#define WORDANE_API extern "C" __attribute__((visibility("default")))

// Size of a counted text: a length byte and up to 255 characters.
constexpr std::int32_t kWordaneCountedTextSize = 256;

// Coordinate units per display unit, as the callers pass them.
constexpr std::int32_t kWordaneMetricFactor = 393700;   // per mm
constexpr std::int32_t kWordaneImperialFactor = 10000;  // per mil

// Returns the count of the text's stored image, n + 1, the number of bytes from
// the length byte to the last character. A text of 255 characters, whose count
// would not fit in a byte, is first cut to 254 (its length byte becomes 254) and
// gives 255. A null text gives 0.
WORDANE_API std::uint8_t GetStrLen(std::uint8_t* text);

// Removes every trailing space. Nothing for a null text.
WORDANE_API void DeleteStringLastAllSpace(std::uint8_t* text);

// Leaves the part of a typed value that the number is read from: leading and
// trailing blanks go, and so does a unit after the number ("12.5mil" -> "12.5",
// " -3 mm" -> "-3"); the number ends at the first letter other than an exponent
// "E"/"e" that a digit or sign follows.
WORDANE_API void GetString(std::uint8_t* text);

// Leaves the number text: blanks inside the text are removed.
WORDANE_API void SaveNumber(std::uint8_t* text);

// 1 when the text is a decimal number that the standard text-to-number
// conversion accepts (platform::TryStrToFloat), else 0; 0 for a null text.
WORDANE_API std::int32_t IsLegitimationNumber(const char* text);

// 1 when the text is a whole number (optional blanks and sign, digits) within the
// 32-bit range, else 0.
WORDANE_API std::int32_t IsLegitimationIntNumber(const char* text);

// The unit text and display precision of a unit factor: "mm" and 10000 (four
// decimals) for kWordaneMetricFactor, "mil" and 1000 (three decimals) for any
// other. A value v is shown as round(v / factor * precision) / precision. Null
// pointers are passed over.
WORDANE_API void GetUnitName(std::uint8_t* unitText, std::int32_t* precision, std::int32_t unitFactor);

// The length in 1/10000 mil of a typed value: a number in the current unit (unit
// factor), or with its own unit "mil", "mm" or "in" (any letter case) after it,
// rounded halves to even and held within the 32-bit range. A text that is no such
// number, or a negative length, gives the current value back.
WORDANE_API std::int32_t PCB_GetLocationXY(std::uint8_t* text, std::int32_t unitFactor, std::int32_t current);

// The same for locations and offsets, where a negative value is allowed.
WORDANE_API std::int32_t PCB_GetZhengFuLocationXY(std::uint8_t* text, std::int32_t unitFactor,
                                                  std::int32_t current);
