/*
 * Handles short texts for dialogs and exports: bus names, sheet styles, file paths, and numbers or
 * lengths as typed and as shown. The exported functions view a counted or NUL-terminated buffer,
 * let the local helpers parse it, and write text results through Store or CopyOut. A typed length
 * runs from ReadLength through NumberEnd and ReadDecimal to ScaleDecimal, which stays on decimal
 * digits until the final rounding. The tables are constants and nothing is remembered between
 * calls, so the functions may be called in any order.
 */
#include "outside/Wordane/Wordane.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/NumberText.h"
#include "platform/Numerics.h"

namespace {

// The position is the style number: Sch_SetStrByByte indexes this table and Sch_StrHashTOInt
// returns the index it finds, so reordering the entries changes what a number means.
constexpr const char* kStyleNames[] = {"A4",     "A3",     "A2",      "A1",      "A0",      "A",
                                       "B",      "C",      "D",       "E",       "Letter",  "Legal",
                                       "Tabloid", "OrCAD A", "OrCAD B", "OrCAD C", "OrCAD D", "OrCAD E"};

// Copies text into a buffer of `size` bytes, cut to fit, always NUL-terminated.
void CopyOut(char* out, std::int32_t size, std::string_view text) {
  // A size of 0 would make size - 1 negative and its unsigned conversion huge, so nothing is
  // written then, not even the NUL.
  if (out == nullptr || size <= 0) return;
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

// Folds ASCII letters only and ignores the locale; bytes from 0x80 up are compared as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Up to nine digits, the whole of `text`.
bool ParseIndex(std::string_view text, std::int32_t& value) {
  // Nine digits give at most 999999999, so the 32-bit sum below cannot overflow. Leading zeros
  // count towards the nine.
  if (text.empty() || text.size() > 9) return false;
  std::int32_t v = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  return true;
}

// Takes "D[0..7]" apart at the first "[" and the final "]", leaving "0..7", which splits at ".."
// into 0 and 7 with the base "D". `first` may already be written when the second index fails, so
// callers pass locals and use them only on success.
bool SplitBusName(std::string_view name, std::int32_t& first, std::int32_t& last, std::string_view& base) {
  const std::size_t open = name.find('[');
  // A name that begins with "[" has no base. The final "]" also guarantees that the range length
  // computed below does not drop under zero.
  if (open == std::string_view::npos || open == 0 || name.back() != ']') return false;
  const std::string_view range = name.substr(open + 1, name.size() - open - 2);
  const std::size_t dots = range.find("..");
  if (dots == std::string_view::npos) return false;
  if (!ParseIndex(range.substr(0, dots), first) || !ParseIndex(range.substr(dots + 2), last)) return false;
  // Every member of a range becomes a net of its own: a range wider than a sheet can
  // draw members for is a plain name, never a loop over millions of indices.
  const std::int64_t width = std::int64_t{first > last ? first - last : last - first} + 1;
  if (width > kWordaneMaxBusWidth) return false;
  base = name.substr(0, open);
  return true;
}

// The view points into the caller's buffer, so it must be used before that buffer is changed.
std::string_view View(const std::uint8_t* text) {
  return {reinterpret_cast<const char*>(text + 1), text[0]};
}

// Uses memmove because the value is often a view into this same buffer and can overlap its
// destination. The value must not exceed 255 characters, the most a length byte can express.
void Store(std::uint8_t* text, std::string_view value) {
  text[0] = static_cast<std::uint8_t>(value.size());
  std::memmove(text + 1, value.data(), value.size());
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Where the number of a typed value ends: at the first letter that does not start
// an exponent (an "e" followed by a digit or a sign).
std::size_t NumberEnd(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsLetter(text[i])) continue;
    // In "2e3mil" the "e" has a digit after it and is passed over, so the number ends at position
    // 3, the "m". In "5e" nothing follows the "e", so the number ends at 1.
    const bool exponent = (text[i] == 'e' || text[i] == 'E') && i > 0 && i + 1 < text.size() &&
                          (IsDigit(text[i + 1]) || text[i + 1] == '+' || text[i + 1] == '-');
    if (!exponent) return i;
  }
  return text.size();
}

// A decimal number as typed: value = digits x 10^exponent, exactly. `digits` has
// no leading zeros (empty for zero).
struct Decimal {
  bool Negative = false;
  std::string Digits;
  std::int64_t Exponent = 0;
};

// The one number syntax of the string routines: optional blanks, a sign, digits with
// an optional point (at least one digit), an optional exponent "E"/"e" with sign and
// up to four digits, optional blanks. Nothing else.
bool ReadDecimal(std::string_view text, Decimal& number) {
  text = Trim(text);
  // Parsing goes into a local, so `number` keeps its old value when the text is refused.
  Decimal read;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) read.Negative = text[i++] == '-';
  std::size_t mantissa = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (!IsDigit(c)) break;
    ++mantissa;
    // "0.05" stores only the digit "5", but both places after the point still lower the exponent
    // to -2. The separate mantissa count is what lets "0" pass as a number although no digit is
    // stored for it.
    if (!(read.Digits.empty() && c == '0')) read.Digits += c;
    if (point) --read.Exponent;
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t exponent = 0;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits)
      if (digits < 4) exponent = exponent * 10 + (text[i] - '0');  // more digits are refused below
    if (digits == 0 || digits > 4) return false;
    read.Exponent += negative ? -exponent : exponent;
  }
  // Anything left over, such as a second point, an inner blank or a unit, makes the whole text no
  // number.
  if (i != text.size()) return false;
  number = std::move(read);
  return true;
}

// The whole number nearest to number x factor, halves to even, held within the
// 32-bit range; computed on the decimal digits, so no binary fraction decides a
// digit.
std::int32_t ScaleDecimal(const Decimal& number, std::uint32_t factor) {
  // product = Digits x factor, as decimal digits.
  std::string product;
  // Long multiplication from the last digit. A digit times a 32-bit factor stays below 4 x 10^10,
  // so the 64-bit carry has ample room. The product grows units first and is reversed afterwards.
  std::uint64_t carry = 0;
  for (auto it = number.Digits.rbegin(); it != number.Digits.rend(); ++it) {
    carry += static_cast<std::uint64_t>(*it - '0') * factor;
    product += static_cast<char>('0' + carry % 10);
    carry /= 10;
  }
  for (; carry != 0; carry /= 10) product += static_cast<char>('0' + carry % 10);
  while (!product.empty() && product.back() == '0') product.pop_back();
  std::reverse(product.begin(), product.end());
  if (product.empty()) return 0;
  // Split into the whole part and the fraction at the exponent.
  std::string whole, fraction;
  if (number.Exponent >= 0) {
    // More than 12 digits is far past the 32-bit range, so the result saturates by sign. This also
    // stops an exponent such as 9999 from building a long string, and keeps the 64-bit value below
    // from overflowing.
    if (static_cast<std::int64_t>(product.size()) + number.Exponent > 12) return number.Negative ? INT32_MIN : INT32_MAX;
    whole = product + std::string(static_cast<std::size_t>(number.Exponent), '0');
  } else {
    const std::size_t places = static_cast<std::size_t>(-number.Exponent);
    // The whole part is empty here, and the fraction needs its leading zeros: product "5" with
    // three places becomes "005", which must not be taken for a half.
    if (places >= product.size()) {
      fraction = std::string(places - product.size(), '0') + product;
    } else {
      whole = product.substr(0, product.size() - places);
      fraction = product.substr(product.size() - places);
    }
    if (whole.size() > 12) return number.Negative ? INT32_MIN : INT32_MAX;
  }
  std::int64_t value = 0;
  for (char c : whole) value = value * 10 + (c - '0');
  if (!fraction.empty()) {
    // 0.00025 at factor 10000 is 2.5: whole "2", fraction "50000", an exact half, and 2 is even,
    // so the result stays 2. 0.00035 is 3.5 and goes to 4. A non-zero digit after a leading 5
    // means more than half and rounds up in either case.
    const bool beyondHalf = fraction.find_first_not_of('0', 1) != std::string::npos;
    if (fraction[0] > '5' || (fraction[0] == '5' && (beyondHalf || value % 2 != 0))) ++value;
  }
  // The sign is applied after rounding, so 2.5 and -2.5 reach the same magnitude.
  return platform::ClampToInt32(number.Negative ? -value : value);
}

// Coordinate units per one of a unit's own names (any letter case), the names that
// GetUnitName gives among them; 0 for no known unit.
std::uint32_t UnitFactorOf(std::string_view unit) {
  struct Unit {
    const char* Name;
    std::uint32_t Factor;
  };
  // Must agree with the table in GetUnitName: FormatLocationXY writes those names, and ReadLength
  // looks them up here when the text is read back.
  static constexpr Unit kUnits[] = {{"mil", 10000},      {"mils", 10000},  {"in", 10000000},
                                    {"mm", 393700},      {"cm", 3937000},  {"m", 393700000}};
  for (const Unit& known : kUnits)
    if (SameLetters(unit, known.Name)) return known.Factor;
  return 0;
}

// A unit in the text overrides the caller's factor, so "1mm" gives 393700 even in a dialog that
// works in mils. Every refusal returns `current`, so the result alone does not tell a refused text
// from one that repeats the current value.
std::int32_t ReadLength(const std::uint8_t* text, std::int32_t unitFactor, std::int32_t current, bool signedValue) {
  if (text == nullptr) return current;
  const std::string_view typed = Trim(View(text));
  const std::size_t end = NumberEnd(typed);
  Decimal number;
  if (!ReadDecimal(typed.substr(0, end), number)) return current;
  // A factor of 0 or less becomes 0, which is refused below unless the text names a known unit.
  std::uint32_t factor = unitFactor > 0 ? static_cast<std::uint32_t>(unitFactor) : 0;
  const std::string_view unit = Trim(typed.substr(end));
  if (!unit.empty()) factor = UnitFactorOf(unit);
  if (factor == 0) return current;
  const std::int32_t length = ScaleDecimal(number, factor);
  // The test comes after rounding, so "-0", or a negative value too small to reach one coordinate
  // unit, counts as 0 and is accepted.
  if (!signedValue && length < 0) return current;
  return length;
}

// The number in its shortest plain decimal form ("007" -> "7", "-0.0" -> "0",
// "1.50e2" -> "150"); empty when that form would not fit a counted text.
std::string PlainDecimal(Decimal number) {
  std::string& digits = number.Digits;
  // Trailing zeros move into the exponent: "150" with exponent 0 becomes "15" with exponent 1, so
  // equal values end in the same text however they were typed.
  while (!digits.empty() && digits.back() == '0') {
    digits.pop_back();
    ++number.Exponent;
  }
  if (digits.empty()) return "0";
  constexpr std::int64_t kLongest = kWordaneCountedTextSize - 1;
  // Tested before any zeros are added, so a large exponent never builds a long string. The length
  // test at the end covers what the digits, sign and point add.
  if (number.Exponent > kLongest || number.Exponent < -kLongest) return std::string();
  std::string text = number.Negative ? "-" : "";
  if (number.Exponent >= 0) {
    text += digits + std::string(static_cast<std::size_t>(number.Exponent), '0');
  } else {
    // "5" with exponent -2 has two places but one digit, so one zero goes in and gives "0.05".
    // "125" with exponent -1 is cut into "12.5".
    const std::size_t places = static_cast<std::size_t>(-number.Exponent);
    if (places >= digits.size())
      text += "0." + std::string(places - digits.size(), '0') + digits;
    else
      text += digits.substr(0, digits.size() - places) + "." + digits.substr(digits.size() - places);
  }
  return text.size() <= static_cast<std::size_t>(kLongest) ? text : std::string();
}

bool IsNumberText(std::string_view text) {
  Decimal number;
  return ReadDecimal(text, number);
}

// What SaveNumber leaves for a text without a number; no number check takes it.
constexpr std::string_view kNoNumber = "00";

// A file name starts after the last separator of either kind.
std::size_t FileNameStart(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string_view::npos ? 0 : separator + 1;
}

}  // namespace

std::uint8_t GetStrLen(std::uint8_t* text) {
  if (text == nullptr) return 0;
  // The count must hold the length byte as well as the characters.
  if (text[0] == 255) text[0] = 254;
  return static_cast<std::uint8_t>(text[0] + 1);
}

std::int32_t GetStrLength(const char* text) {
  return text == nullptr ? 0 : static_cast<std::int32_t>(std::strlen(text));
}

// Only the length byte shrinks: text[text[0]] is the last character, and the dropped blanks stay
// in the buffer behind the count.
void DeleteStringLastAllSpace(std::uint8_t* text) {
  if (text == nullptr) return;
  while (text[0] > 0 && IsBlank(static_cast<char>(text[text[0]]))) --text[0];
}

std::int32_t DisposeBusName(const char* name, std::int32_t* first, std::int32_t* last, char* baseName,
                            std::int32_t size) {
  if (name == nullptr) return 0;
  // SplitBusName can fill the first index and then fail on the second, so locals take its results
  // and the caller's outputs are written only after full success.
  std::int32_t a = 0, b = 0;
  std::string_view base;
  if (!SplitBusName(name, a, b, base)) return 0;
  if (first) *first = a;
  if (last) *last = b;
  CopyOut(baseName, size, base);
  return 1;
}

std::int32_t GetNetlabelKind(const char* name) {
  if (name == nullptr || *name == '\0') return 0;
  std::int32_t a = 0, b = 0;
  std::string_view base;
  if (SplitBusName(name, a, b, base)) return 1;
  const std::string_view text(name);
  // A bracket in a name that is no range, as in "D[3]", gives 0 rather than a plain net.
  return text.find_first_of("[]") == std::string_view::npos ? 6 : 0;
}

void GetUnitName(char* unitName, std::int32_t size, std::int32_t* rounding, std::int32_t unitValue) {
  struct Unit {
    std::int32_t Value;
    const char* Name;
    std::int32_t Rounding;
  };
  // Value divided by Rounding is the size of the last decimal place shown: 10000 / 1000 is 10
  // coordinate units for Mils, 393700 / 10000 about 39 for mm.
  static constexpr Unit kUnits[] = {{10000, "Mils", 1000},
                                    {10000000, "In", 1000000},
                                    {393700, "mm", 10000},
                                    {3937000, "cm", 100000},
                                    {393700000, "m", 10000000}};
  const char* name = "";
  std::int32_t factor = 1000;
  for (const Unit& unit : kUnits)
    if (unit.Value == unitValue) {
      name = unit.Name;
      factor = unit.Rounding;
    }
  CopyOut(unitName, size, name);
  if (rounding) *rounding = factor;
}

std::int32_t GetNumberAndString(char* designator, std::int32_t* number) {
  if (designator == nullptr) return 0;
  const std::size_t length = std::strlen(designator);
  std::size_t start = length;
  while (start > 0 && IsDigit(designator[start - 1])) --start;
  if (start == length) return 0;
  std::int64_t value = 0;
  for (std::size_t i = start; i < length; ++i) {
    value = value * 10 + (designator[i] - '0');
    // Clamping at each digit keeps a long run of digits from overflowing 64 bits; once at the
    // limit, the value stays there.
    if (value > INT32_MAX) value = INT32_MAX;
  }
  if (number) *number = static_cast<std::int32_t>(value);
  // Cuts the digits off in place, so it has to follow the loop that reads them. A designator of
  // digits alone leaves an empty text.
  designator[start] = '\0';
  return 1;
}

void Sch_SetStrByByte(char* buffer, std::int32_t size, std::uint8_t style) {
  const char* name = style < std::size(kStyleNames) ? kStyleNames[style] : "";
  // CopyOut counts the NUL in its size and this function does not, hence the + 1.
  CopyOut(buffer, size + 1, name);
}

std::int32_t Sch_StrHashTOInt(const char* text, std::int32_t size) {
  if (text == nullptr || size <= 0) return 0;
  // The scan stops at `size`, so the text needs no NUL within those bytes.
  const std::string_view name(text, strnlen(text, static_cast<std::size_t>(size)));
  for (std::size_t style = 0; style < std::size(kStyleNames); ++style)
    if (SameLetters(name, kStyleNames[style])) return static_cast<std::int32_t>(style);
  return 0;
}

std::int32_t Sch_GetStrBeforeBracket(char* out, std::int32_t size, const char* text) {
  const std::string_view whole = text == nullptr ? std::string_view() : std::string_view(text);
  const std::size_t bracket = whole.find('(');
  // Without a bracket the position is npos, which substr takes as the whole text.
  CopyOut(out, size, whole.substr(0, bracket));
  return bracket != std::string_view::npos ? 1 : 0;
}

std::int32_t IsLegalFileName(const char* path, const char* extension) {
  if (path == nullptr || extension == nullptr) return 0;
  const std::string_view whole(path);
  const std::size_t slash = whole.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? whole : whole.substr(slash + 1);
  const std::string_view ext(extension);
  // The length test refuses a name that is only the extension, and it comes first so that the
  // subtraction cannot wrap.
  if (name.size() <= ext.size() || !SameLetters(name.substr(name.size() - ext.size()), ext)) return 0;
  // The unsigned cast keeps bytes from 0x80 up, negative where char is signed, from counting as
  // control characters.
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos)
      return 0;
  return 1;
}

// Does not check that a number is there: "abc" starts with a letter and leaves an empty text.
void GetString(std::uint8_t* text) {
  if (text == nullptr) return;
  const std::string_view typed = Trim(View(text));
  Store(text, Trim(typed.substr(0, NumberEnd(typed))));
}

void SaveNumber(std::uint8_t* text) {
  if (text == nullptr) return;
  std::string number;
  // Blanks go before parsing because ReadDecimal refuses them between digits: "1 000" becomes
  // "1000".
  for (char c : View(text))
    if (!IsBlank(c)) number += c;
  Decimal read;
  if (!ReadDecimal(number, read)) {
    Store(text, kNoNumber);
    return;
  }
  const std::string plain = PlainDecimal(std::move(read));
  // "1e300" has a plain form that is too long, so PlainDecimal returns an empty text and the typed
  // one is stored without its blanks.
  Store(text, plain.empty() ? number : plain);
}

std::int32_t IsLegitimationNumber(const char* text) { return text != nullptr && IsNumberText(text) ? 1 : 0; }

std::int32_t IsLegitimationVectorNumber(const char* text) {
  // Only "00" itself, apart from blanks around it, is the mark; "0" and "000" pass as numbers.
  return text != nullptr && Trim(text) != kNoNumber && IsNumberText(text) ? 1 : 0;
}

std::int32_t IsLegalRealNumber(const char* text) { return IsLegitimationVectorNumber(text); }

std::int32_t IsLegitimationIntNumber(const char* text) {
  if (text == nullptr) return 0;
  std::string_view digits = Trim(text);
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) return 0;
  std::int64_t value = 0;
  for (char c : digits) {
    if (!IsDigit(c)) return 0;
    // The cap is one more than the largest magnitude allowed, that of -2147483648. An endless run
    // of digits therefore cannot overflow and still fails the range test below.
    value = std::min<std::int64_t>(value * 10 + (c - '0'), std::int64_t{INT32_MAX} + 2);
  }
  return value <= (negative ? std::int64_t{INT32_MAX} + 1 : std::int64_t{INT32_MAX}) ? 1 : 0;
}

std::int32_t IsLegitimationNumberInt(const char* text) {
  if (text == nullptr) return 0;
  const std::string_view trimmed = Trim(text);
  // The sign is tested here because IsLegitimationIntNumber accepts one: "+5" passes there and is
  // refused here.
  return !trimmed.empty() && trimmed.front() != '-' && trimmed.front() != '+' && IsLegitimationIntNumber(text)
             ? 1
             : 0;
}

std::int32_t PCB_GetLocationXY(std::uint8_t* text, std::int32_t unitFactor, std::int32_t current) {
  return ReadLength(text, unitFactor, current, false);
}

std::int32_t PCB_GetZhengFuLocationXY(std::uint8_t* text, std::int32_t unitFactor, std::int32_t current) {
  return ReadLength(text, unitFactor, current, true);
}

std::int32_t Sch_GetLocationXY(std::uint8_t* text, std::int32_t unitFactor, std::int32_t current) {
  return ReadLength(text, unitFactor, current, true);
}

void FormatLocationXY(char* out, std::int32_t size, std::int32_t value, std::int32_t unitFactor) {
  if (out == nullptr || size <= 0) return;
  if (unitFactor <= 0) {
    CopyOut(out, size, "");
    return;
  }
  char unit[16];
  std::int32_t rounding = 1;
  GetUnitName(unit, sizeof unit, &rounding, unitFactor);
  // n = value x rounding / unitFactor to the nearest, halves to even; within 64 bits
  // since |value| < 2^31 and rounding <= 10^7.
  const std::int64_t scaled = std::int64_t{value} * rounding;
  std::int64_t n = scaled / unitFactor;
  // Division truncates toward zero and the remainder keeps the sign of the value, so each sign has
  // its own rounding line. At factor 10000, value 15 gives n = 1 and an exact half, and goes to 2;
  // value 5 gives n = 0, which is even and stays.
  const std::int64_t twice = 2 * (scaled % unitFactor);
  if (twice > unitFactor || (twice == unitFactor && n % 2 != 0)) ++n;
  if (twice < -unitFactor || (twice == -unitFactor && n % 2 != 0)) --n;
  // n / rounding in its shortest decimal form: rounding is a power of ten.
  std::string text = n < 0 ? "-" : "";
  const std::uint64_t magnitude = n < 0 ? static_cast<std::uint64_t>(-n) : static_cast<std::uint64_t>(n);
  text += platform::IntToStr(static_cast<std::int64_t>(magnitude / static_cast<std::uint64_t>(rounding)));
  std::string fraction = platform::IntToStr(static_cast<std::int64_t>(magnitude % static_cast<std::uint64_t>(rounding)));
  // Rounding 1000 means 3 places, so a remainder of 5 is padded to "005"; unpadded, 12.005 would
  // be shown as 12.5. Value 123450 at factor 10000 gives n = 12345, which splits into 12 and "345"
  // and is written as "12.345Mils".
  const std::size_t places = platform::IntToStr(rounding).size() - 1;
  fraction.insert(0, places - std::min(places, fraction.size()), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  CopyOut(out, size, text + unit);
}

void PCBStr_DeleteSpace(std::uint8_t* text) {
  if (text == nullptr) return;
  std::string kept;
  for (char c : View(text))
    if (!IsBlank(c)) kept += c;
  Store(text, kept);
}

void GetFileName(std::uint8_t* path) {
  if (path == nullptr) return;
  const std::string_view whole = View(path);
  Store(path, whole.substr(FileNameStart(whole)));
}

void DeleteFileName(std::uint8_t* path, const std::uint8_t* name) {
  if (path == nullptr) return;
  const std::string_view whole = View(path);
  const std::string_view file = name == nullptr ? std::string_view() : View(name);
  const std::size_t start = whole.size() - std::min(whole.size(), file.size());
  // The match must begin at a separator or at the start of the path. "lib/xb.c" with the name
  // "b.c" fails that and falls back to the last separator, leaving "lib/". A name may hold
  // separators itself: "lib/a/b" with "a/b" also leaves "lib/".
  const bool ends = !file.empty() && whole.size() >= file.size() && whole.substr(start) == file &&
                    (start == 0 || whole[start - 1] == '/' || whole[start - 1] == '\\');
  Store(path, whole.substr(0, ends ? whole.size() - file.size() : FileNameStart(whole)));
}

void IntegerToStr(std::int32_t value, std::int32_t divisor, char* out, std::int32_t size) {
  if (out == nullptr || size <= 0) return;
  if (divisor == 0) {
    CopyOut(out, size, "");
    return;
  }
  constexpr std::size_t kLongest = kWordaneCountedTextSize - 1;
  // Without the test for zero, 0 divided by a negative divisor would be written as "-0".
  const bool negative = value != 0 && ((value < 0) != (divisor < 0));
  // Widened before the sign change, because the negative of INT32_MIN does not fit in 32 bits.
  const std::uint64_t numerator = value < 0 ? std::uint64_t(-std::int64_t{value}) : std::uint64_t(value);
  const std::uint64_t denominator = divisor < 0 ? std::uint64_t(-std::int64_t{divisor}) : std::uint64_t(divisor);
  std::string text = negative ? "-" : "";
  text += platform::IntToStr(static_cast<std::int64_t>(numerator / denominator));
  std::uint64_t remainder = numerator % denominator;
  if (remainder != 0) text += '.';
  // Long division, one digit a turn: 5000 / 10000 leaves remainder 5000, which gives digit 5 and
  // remainder 0, so "0.5". Stopping at remainder 0 avoids trailing zeros, and the length limit
  // ends fractions such as 1 / 3.
  while (remainder != 0 && text.size() < kLongest) {
    remainder *= 10;
    text += static_cast<char>('0' + remainder / denominator);
    remainder %= denominator;
  }
  CopyOut(out, size, text);
}
