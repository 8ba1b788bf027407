#include "board/editor/outputs/OutputText.h"

#include <filesystem>
#include <span>
#include <system_error>

#include "platform/RecordWriter.h"

namespace board {

std::int64_t RoundHalfEven(std::int64_t numerator, std::int64_t denominator) {
  std::int64_t q = numerator / denominator;
  std::int64_t r = numerator % denominator;
  if (r < 0) {  // floor division: 0 <= r < denominator
    --q;
    r += denominator;
  }
  const std::int64_t twice = 2 * r;
  if (twice > denominator || (twice == denominator && (q % 2) != 0)) ++q;
  return q;
}

std::int64_t PowerOfTen(int exponent) {
  std::int64_t p = 1;
  for (int i = 0; i < exponent && i < 18; ++i) p *= 10;
  return p;
}

std::string ShortDecimalText(std::int64_t scaled, int decimals) {
  const bool negative = scaled < 0;
  const std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(-(scaled + 1)) + 1 : static_cast<std::uint64_t>(scaled);
  const auto unit = static_cast<std::uint64_t>(PowerOfTen(decimals));
  std::string text = std::to_string(magnitude / unit);
  std::string fraction = std::to_string(magnitude % unit);
  if (decimals > 0) {
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
  }
  return negative && magnitude != 0 ? "-" + text : text;
}

bool AppendFixedDigits(std::string& out, std::int64_t units, std::uint8_t outputUnits, int integerDigits,
                       int decimalDigits, bool padLeading, bool trimTrailing) {
  // The exact value is magnitude / 10^exponent of the output unit: an inch is 10^7
  // units, a unit 254 / 10^8 mm.
  const std::uint64_t magnitude =
      units < 0 ? static_cast<std::uint64_t>(-(units + 1)) + 1 : static_cast<std::uint64_t>(units);
  const int exponent = outputUnits == 1 ? 8 : 7;
  const auto numerator = static_cast<std::int64_t>(outputUnits == 1 ? magnitude * 254 : magnitude);
  const std::int64_t scaled = decimalDigits <= exponent
                                  ? RoundHalfEven(numerator, PowerOfTen(exponent - decimalDigits))
                                  : numerator * PowerOfTen(decimalDigits - exponent);
  const std::int64_t unit = PowerOfTen(decimalDigits);
  std::int64_t whole = scaled / unit;
  std::int64_t fraction = scaled % unit;
  if (whole >= PowerOfTen(integerDigits)) return false;
  char digits[48];
  int n = 0;
  if (units < 0 && scaled != 0) digits[n++] = '-';
  int integerCount = integerDigits;
  if (!padLeading) {
    integerCount = 1;
    for (std::int64_t w = whole; w >= 10; w /= 10) ++integerCount;
  }
  for (int i = integerCount - 1; i >= 0; --i) {
    digits[n + i] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  }
  n += integerCount;
  const int integerEnd = n;
  for (int i = decimalDigits - 1; i >= 0; --i) {
    digits[n + i] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  n += decimalDigits;
  if (trimTrailing)
    while (n > integerEnd && digits[n - 1] == '0') --n;
  out.append(digits, static_cast<std::size_t>(n));
  return true;
}

std::string ExactLengthText(std::int64_t units, std::uint8_t outputUnits) {
  return outputUnits == 1 ? ShortDecimalText(units * 254, 8) : ShortDecimalText(units, 7);
}

std::string OutputNameStem(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::string OutputPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  return path + std::string(name);
}

void PrepareOutputFolder(std::string_view folder) {
  if (folder.empty()) return;
  std::error_code ignored;
  std::filesystem::create_directory(std::filesystem::path(std::string(folder)), ignored);
}

bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string* error) {
  std::string reason;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  if (platform::SaveFileAtomic(path, std::span<const std::uint8_t>(data, bytes.size()), &reason)) return true;
  if (error != nullptr) *error = "Cannot write " + path + ": " + reason;
  return false;
}

}  // namespace board
