/*
 * Converts reals and integers to text and back without depending on the process locale. The
 * writers share one path: ToDecimal turns the binary value into a digit string with an exponent,
 * RoundToDecimals cuts it to the places shown, and IntegerPart and FractionPart spell out the two
 * sides of the point. NaN and infinities must be turned away before ToDecimal, which expects a
 * finite value. The readers check the whole text by hand before they store a result.
 */
#include "platform/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <stdexcept>

namespace platform {

namespace {

// value = 0.D1D2D3... × 10^Exponent, as Delphi's decimal record holds it.
struct DecimalDigits {
  bool Negative = false;
  std::string Digits;  // empty for zero
  int Exponent = 0;
};

constexpr int kExtendedDigits = 18;

// The value at 18 significant digits (the binary value rounded to nearest), then
// rounded half away from zero to `significant` digits, trailing zeros dropped.
DecimalDigits ToDecimal(Extended value, int significant) {
  DecimalDigits result;
  result.Negative = std::signbit(value);
  const Extended magnitude = std::fabs(value);
  if (magnitude == 0) return result;
  char buffer[64];
  // One digit stands before the separator, hence one less after it to make 18 in all.
  std::snprintf(buffer, sizeof buffer, "%.*Le", kExtendedDigits - 1, magnitude);
  // "d.ddddde±x"; the separator depends on the process locale, so only digits are taken.
  std::string digits;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits.push_back(*p);
  }
  // The printed exponent belongs to d.ddd, while this form has the point before the first digit,
  // so it is one higher: 1234.5 prints e+03 and gets Exponent 4.
  result.Exponent = std::atoi(p + 1) + 1;
  result.Digits = digits;
  if (significant < static_cast<int>(result.Digits.size())) {
    const bool up = result.Digits[significant] >= '5';
    result.Digits.resize(significant);
    if (up) {
      int i = significant - 1;
      // The carry runs left through the nines. If it passes the first digit, a 1 goes in front and
      // the exponent grows: fifteen nines and a 6 after the point, cut to 15 digits, become "1"
      // with Exponent 1.
      for (; i >= 0 && result.Digits[i] == '9'; --i) result.Digits[i] = '0';
      if (i >= 0) {
        ++result.Digits[i];
      } else {
        result.Digits.insert(result.Digits.begin(), '1');
        result.Digits.pop_back();
        ++result.Exponent;
      }
    }
  }
  while (!result.Digits.empty() && result.Digits.back() == '0') result.Digits.pop_back();
  return result;
}

// Rounds half away from zero so that no digit remains after `decimals` places.
void RoundToDecimals(DecimalDigits& number, int decimals) {
  // The number of leading digits that survive: for 9.96 at one decimal, Exponent 1 plus 1 keeps
  // two of "996".
  const int keep = number.Exponent + decimals;
  if (keep >= static_cast<int>(number.Digits.size())) return;
  // The first dropped place is then a zero in front of Digits, so the value is below half a unit
  // and becomes zero: 0.09 at no decimals. With keep equal to 0 the first digit still decides, so
  // 0.05 at one decimal becomes 0.1.
  if (keep < 0) {
    number.Digits.clear();
    return;
  }
  const bool up = number.Digits[keep] >= '5';
  number.Digits.resize(keep);
  if (up) {
    int i = keep - 1;
    // Nines that carry become trailing zeros, so they are dropped at once. For 9.96 at one decimal
    // both nines go, leaving "1" with Exponent 2, which is 10.
    for (; i >= 0 && number.Digits[i] == '9'; --i) number.Digits.pop_back();
    if (i >= 0) {
      ++number.Digits[i];
    } else {
      number.Digits = "1";
      ++number.Exponent;
    }
  }
  while (!number.Digits.empty() && number.Digits.back() == '0') number.Digits.pop_back();
}

// Places outside the stored digits read as zero on either side. This supplies the zeros of 1200,
// held as "12", and the first decimal of 0.05, whose index is -1.
char DigitAt(const DecimalDigits& number, int index) {
  return index >= 0 && index < static_cast<int>(number.Digits.size()) ? number.Digits[index] : '0';
}

// The integer digits of an already rounded number, padded with zeros to minInt
// ("" for a number below 1 and minInt 0).
std::string IntegerPart(const DecimalDigits& number, int minInt) {
  std::string text;
  for (int i = 0; i < number.Exponent; ++i) text.push_back(DigitAt(number, i));
  if (number.Digits.empty()) text.clear();
  while (static_cast<int>(text.size()) < minInt) text.insert(text.begin(), '0');
  return text;
}

// Exactly `decimals` fraction digits of an already rounded number.
std::string FractionPart(const DecimalDigits& number, int decimals) {
  std::string text;
  for (int i = 0; i < decimals; ++i) text.push_back(DigitAt(number, number.Exponent + i));
  return text;
}

std::string SpecialText(Extended value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

}  // namespace

std::string FloatToStr(Extended value) {
  if (!std::isfinite(value)) return SpecialText(value);
  const DecimalDigits number = ToDecimal(value, 15);
  if (number.Digits.empty()) return "0";
  std::string text = number.Negative ? "-" : "";
  if (number.Exponent > 15 || number.Exponent < -3) {
    text.push_back(number.Digits[0]);
    if (number.Digits.size() > 1) text += "." + number.Digits.substr(1);
    text += "E" + std::to_string(number.Exponent - 1);
    return text;
  }
  // A negative Exponent counts the zeros between the point and the first digit: 0.0001 is "1" with
  // Exponent -3.
  if (number.Exponent <= 0) {
    text += "0." + std::string(-number.Exponent, '0') + number.Digits;
    return text;
  }
  text += IntegerPart(number, 1);
  // Digits beyond Exponent are the fraction: "12345" with Exponent 4 gives ".5", while "12" with
  // Exponent 4 is whole and gets no point.
  if (static_cast<int>(number.Digits.size()) > number.Exponent) text += "." + number.Digits.substr(number.Exponent);
  return text;
}

std::string FormatFixed(Extended value, int decimals) {
  if (!std::isfinite(value)) return SpecialText(value);
  if (decimals < 0) decimals = 0;
  // Eighteen digits hide the binary error of an extended value: 1.005L becomes exactly "1005", so
  // two decimals give 1.01.
  DecimalDigits number = ToDecimal(value, kExtendedDigits);
  RoundToDecimals(number, decimals);
  // Tested after rounding, so that -0.004 at two decimals gives "0.00" without a sign.
  std::string text = number.Negative && !number.Digits.empty() ? "-" : "";
  text += IntegerPart(number, 1);
  if (decimals > 0) text += "." + FractionPart(number, decimals);
  return text;
}

std::string FormatFloat(std::string_view format, Extended value) {
  if (!std::isfinite(value)) return SpecialText(value);
  const std::size_t first = format.find_first_of("0#");
  // A picture without a placeholder is returned as it stands, and the value does not appear.
  if (first == std::string_view::npos) return std::string(format);
  const std::size_t last = format.find_last_of("0#.");
  const std::string_view prefix = format.substr(0, first);
  const std::string_view suffix = format.substr(last + 1);
  const std::string_view picture = format.substr(first, last + 1 - first);
  const std::size_t point = picture.find('.');
  int minInt = 0, minDecimals = 0, maxDecimals = 0;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const bool afterPoint = point != std::string_view::npos && i > point;
    if (picture[i] == '0') {
      if (afterPoint) {
        ++maxDecimals;
        // A '0' also fixes every '#' between it and the point: "0.#0" always keeps two decimals.
        minDecimals = maxDecimals;
      } else {
        ++minInt;
      }
    } else if (picture[i] == '#' && afterPoint) {
      ++maxDecimals;
    }
  }
  DecimalDigits number = ToDecimal(value, 15);
  RoundToDecimals(number, maxDecimals);
  int decimals = static_cast<int>(number.Digits.size()) - number.Exponent;
  if (decimals < minDecimals) decimals = minDecimals;
  if (decimals > maxDecimals) decimals = maxDecimals;
  std::string text(prefix);
  // The sign comes after the prefix, directly before the digits.
  if (number.Negative && !number.Digits.empty()) text.push_back('-');
  text += IntegerPart(number, minInt);
  if (decimals > 0) text += "." + FractionPart(number, decimals);
  text += suffix;
  return text;
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

bool TryStrToFloat(std::string_view text, Extended& value) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto isDigit = [&](std::size_t k) { return k < n && text[k] >= '0' && text[k] <= '9'; };
  while (i < n && text[i] == ' ') ++i;
  const std::size_t start = i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (isDigit(i)) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (isDigit(i)) ++i, ++digits;
  }
  // Digits on either side of the point will do, so "5." and ".5" pass while a lone point or sign
  // fails.
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    if (!isDigit(i)) return false;
    while (isDigit(i)) ++i;
  }
  const std::size_t end = i;
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return false;
  // Created once and kept for the life of the process; it makes strtold_l expect a dot whatever
  // locale the process has set.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  const std::string number(text.substr(start, end - start));
  errno = 0;
  const Extended parsed = strtold_l(number.c_str(), nullptr, cLocale);
  // Only overflow is refused: "1E5000" fails, but "1E-5000" also sets ERANGE and is accepted with
  // its tiny or zero result.
  if (errno == ERANGE && std::isinf(parsed)) return false;
  value = parsed;
  return true;
}

Extended StrToFloat(std::string_view text) {
  Extended value = 0;
  if (!TryStrToFloat(text, value)) {
    throw std::invalid_argument("'" + std::string(text) + "' is not a valid floating point value");
  }
  return value;
}

bool TryStrToInt(std::string_view text, std::int32_t& value) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  bool hex = false;
  if (at < text.size() && text[at] == '$') {
    hex = true;
    ++at;
  } else if (at + 1 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
    hex = true;
    at += 2;
  }
  // Catches an empty text and a sign or hexadecimal prefix with no digits after it.
  if (at == text.size()) return false;
  std::uint64_t magnitude = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (hex && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (hex && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return false;
    }
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    // Checked after each digit, so the 64-bit product cannot overflow however long the text is.
    if (magnitude > 0xFFFFFFFFull) return false;
  }
  std::int64_t result;
  if (hex) {
    result = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
    // The sign applies to the signed pattern: "-$FFFFFFFF" is 1, and "-$80000000" would be
    // 2147483648, which the next check refuses.
    if (negative) result = -result;
    if (result > INT32_MAX) return false;
  } else {
    result = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (result < INT32_MIN || result > INT32_MAX) return false;
  }
  value = static_cast<std::int32_t>(result);
  return true;
}

}  // namespace platform
