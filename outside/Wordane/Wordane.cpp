#include "outside/Wordane/Wordane.h"

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/NumberText.h"
#include "platform/Numerics.h"

namespace {

std::string_view View(const std::uint8_t* text) {
  return {reinterpret_cast<const char*>(text + 1), text[0]};
}

void Store(std::uint8_t* text, std::string_view value) {
  text[0] = static_cast<std::uint8_t>(value.size());
  std::memmove(text + 1, value.data(), value.size());
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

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
    const bool exponent = (text[i] == 'e' || text[i] == 'E') && i > 0 && i + 1 < text.size() &&
                          (IsDigit(text[i + 1]) || text[i + 1] == '+' || text[i + 1] == '-');
    if (!exponent) return i;
  }
  return text.size();
}

// Coordinate units per one of the unit's own name, 0 for no known unit.
platform::Extended UnitFactorOf(std::string_view unit) {
  std::string lower(unit);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "mil") return kWordaneImperialFactor;
  if (lower == "mm") return kWordaneMetricFactor;
  if (lower == "in") return platform::Extended(kWordaneImperialFactor) * 1000;
  return 0;
}

std::int32_t ReadLength(const std::uint8_t* text, std::int32_t unitFactor, std::int32_t current, bool signedValue) {
  if (text == nullptr) return current;
  const std::string_view typed = Trim(View(text));
  const std::size_t end = NumberEnd(typed);
  platform::Extended number = 0;
  if (!platform::TryStrToFloat(typed.substr(0, end), number)) return current;
  platform::Extended factor = unitFactor;
  const std::string_view unit = Trim(typed.substr(end));
  if (!unit.empty()) {
    factor = UnitFactorOf(unit);
    if (factor == 0) return current;
  }
  const platform::Extended length = number * factor;
  if (!(length == length)) return current;  // NaN
  if (!signedValue && length < 0) return current;
  if (length >= platform::Extended(INT32_MAX)) return INT32_MAX;
  if (length <= platform::Extended(INT32_MIN)) return INT32_MIN;
  return platform::ClampToInt32(platform::Round(length));
}

}  // namespace

std::uint8_t GetStrLen(std::uint8_t* text) {
  if (text == nullptr) return 0;
  // The count must hold the length byte as well as the characters.
  if (text[0] == 255) text[0] = 254;
  return static_cast<std::uint8_t>(text[0] + 1);
}

void DeleteStringLastAllSpace(std::uint8_t* text) {
  if (text == nullptr) return;
  while (text[0] > 0 && text[text[0]] == ' ') --text[0];
}

void GetString(std::uint8_t* text) {
  if (text == nullptr) return;
  const std::string_view typed = Trim(View(text));
  Store(text, Trim(typed.substr(0, NumberEnd(typed))));
}

void SaveNumber(std::uint8_t* text) {
  if (text == nullptr) return;
  std::string number;
  for (char c : View(text))
    if (!IsBlank(c)) number += c;
  Store(text, number);
}

std::int32_t IsLegitimationNumber(const char* text) {
  platform::Extended value = 0;
  return text != nullptr && platform::TryStrToFloat(text, value) ? 1 : 0;
}

std::int32_t IsLegitimationIntNumber(const char* text) {
  if (text == nullptr) return 0;
  std::string_view digits = Trim(text);
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  if (digits.empty()) return 0;
  for (char c : digits)
    if (!IsDigit(c)) return 0;
  platform::Extended value = 0;
  if (!platform::TryStrToFloat(text, value)) return 0;
  return value >= INT32_MIN && value <= INT32_MAX ? 1 : 0;
}

void GetUnitName(std::uint8_t* unitText, std::int32_t* precision, std::int32_t unitFactor) {
  const bool metric = unitFactor == kWordaneMetricFactor;
  if (unitText != nullptr) Store(unitText, metric ? "mm" : "mil");
  if (precision != nullptr) *precision = metric ? 10000 : 1000;
}

std::int32_t PCB_GetLocationXY(std::uint8_t* text, std::int32_t unitFactor, std::int32_t current) {
  return ReadLength(text, unitFactor, current, false);
}

std::int32_t PCB_GetZhengFuLocationXY(std::uint8_t* text, std::int32_t unitFactor, std::int32_t current) {
  return ReadLength(text, unitFactor, current, true);
}
