#pragma once
// Delphi-style number texts, locale-free: a dot is always the decimal separator
// and no thousands separator is written. The one place in the suite where reals
// and integers become texts for files, messages and drawn values, and back.
//
// Rounding to the shown digits is decimal and halves go away from zero, as
// Delphi's decimal conversion does: the value is first brought to a fixed
// number of significant decimal digits (15 for FloatToStr and FormatFloat, 18
// for FormatFixed), then rounded at the last digit shown. A result that rounds
// to zero is written without a minus sign.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Numerics.h"

namespace platform {

// General format with 15 significant digits (FloatToStr): trailing zeros and a
// bare decimal point are dropped; fixed notation while the decimal exponent lies
// in -4..14 (0.0001 .. 999999999999999), else scientific as "1.5E20", "1E-5"
// (no plus sign, no leading zeros in the exponent). NaN and infinities give
// "NAN", "INF" and "-INF".
std::string FloatToStr(Extended value);

// Fixed notation with `decimals` digits after the point (0: no point), as
// Format("%.<decimals>f") gives it; a negative count is taken as 0.
std::string FormatFixed(Extended value, int decimals);

// A format picture of one section (FormatFloat): '0' places a digit that is
// always written, '#' one written only when significant, '.' the decimal point;
// the count of '0' and '#' after the point is the number of decimals rounded to,
// and the count of '0' after it the decimals always kept. Before the point, the
// count of '0' is the least number of integer digits ("#0.00", "0.000",
// "0.####"). Other characters before the first placeholder lead the number and
// those after the last one follow it; thousands separators, exponents and
// several sections are not supported.
std::string FormatFloat(std::string_view format, Extended value);

std::string IntToStr(std::int64_t value);

// A decimal number: optional blanks, a sign, digits with an optional point
// (at least one digit), an optional exponent "E"/"e" with sign and digits,
// optional blanks. Nothing else is taken: no thousands separators, no hex, no
// "INF" or "NAN". False leaves `value` unchanged.
bool TryStrToFloat(std::string_view text, Extended& value);
// As TryStrToFloat; throws std::invalid_argument for a text that is no number.
Extended StrToFloat(std::string_view text);

// A whole number as Delphi's TryStrToInt takes it: optional leading blanks, a
// sign, then decimal digits, or "$" or "0x" and hexadecimal digits; nothing may
// follow. A decimal value must fit 32 signed bits; a hexadecimal one 32 bits,
// taken as their signed pattern ("$FF000004" is -16777212). False leaves `value`
// unchanged.
bool TryStrToInt(std::string_view text, std::int32_t& value);

}  // namespace platform
