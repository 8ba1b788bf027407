#include "outside/Wordane/Wordane.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

constexpr const char* kStyleNames[] = {"A4",     "A3",     "A2",      "A1",      "A0",      "A",
                                       "B",      "C",      "D",       "E",       "Letter",  "Legal",
                                       "Tabloid", "OrCAD A", "OrCAD B", "OrCAD C", "OrCAD D", "OrCAD E"};

// Copies text into a buffer of `size` bytes, cut to fit, always NUL-terminated.
void CopyOut(char* out, std::int32_t size, std::string_view text) {
  if (out == nullptr || size <= 0) return;
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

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
  if (text.empty() || text.size() > 9) return false;
  std::int32_t v = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  return true;
}

bool SplitBusName(std::string_view name, std::int32_t& first, std::int32_t& last, std::string_view& base) {
  const std::size_t open = name.find('[');
  if (open == std::string_view::npos || open == 0 || name.back() != ']') return false;
  const std::string_view range = name.substr(open + 1, name.size() - open - 2);
  const std::size_t dots = range.find("..");
  if (dots == std::string_view::npos) return false;
  if (!ParseIndex(range.substr(0, dots), first) || !ParseIndex(range.substr(dots + 2), last)) return false;
  base = name.substr(0, open);
  return true;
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

void DeleteStringLastAllSpace(std::uint8_t* text) {
  if (text == nullptr) return;
  while (text[0] > 0 && text[text[0]] == ' ') --text[0];
}

std::int32_t DisposeBusName(const char* name, std::int32_t* first, std::int32_t* last, char* baseName,
                            std::int32_t size) {
  if (name == nullptr) return 0;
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
  return text.find_first_of("[]") == std::string_view::npos ? 6 : 0;
}

void GetUnitName(char* unitName, std::int32_t size, std::int32_t* rounding, std::int32_t unitValue) {
  struct Unit {
    std::int32_t Value;
    const char* Name;
    std::int32_t Rounding;
  };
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
    if (value > INT32_MAX) value = INT32_MAX;
  }
  if (number) *number = static_cast<std::int32_t>(value);
  designator[start] = '\0';
  return 1;
}

void Sch_SetStrByByte(char* buffer, std::int32_t size, std::uint8_t style) {
  const char* name = style < std::size(kStyleNames) ? kStyleNames[style] : "";
  CopyOut(buffer, size + 1, name);
}

std::int32_t Sch_StrHashTOInt(const char* text, std::int32_t size) {
  if (text == nullptr || size <= 0) return 0;
  const std::string_view name(text, strnlen(text, static_cast<std::size_t>(size)));
  for (std::size_t style = 0; style < std::size(kStyleNames); ++style)
    if (SameLetters(name, kStyleNames[style])) return static_cast<std::int32_t>(style);
  return 0;
}

std::int32_t Sch_GetStrBeforeBracket(char* out, std::int32_t size, const char* text) {
  const std::string_view whole = text == nullptr ? std::string_view() : std::string_view(text);
  const std::size_t bracket = whole.find('(');
  CopyOut(out, size, whole.substr(0, bracket));
  return bracket != std::string_view::npos ? 1 : 0;
}

std::int32_t IsLegalFileName(const char* path, const char* extension) {
  if (path == nullptr || extension == nullptr) return 0;
  const std::string_view whole(path);
  const std::size_t slash = whole.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? whole : whole.substr(slash + 1);
  const std::string_view ext(extension);
  if (name.size() <= ext.size() || !SameLetters(name.substr(name.size() - ext.size()), ext)) return 0;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos)
      return 0;
  return 1;
}
