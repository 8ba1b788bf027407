/*
 * Turns integer board lengths into decimal text and puts finished output on disk. A TFixedDigits
 * settles its divisors and picks a writer function once, when it is built. FormWord then calls
 * Write for a coordinate, which goes through that pointer to WriteBy, where the value is scaled,
 * rounded, checked against the limit and written as digits. Free-form lengths take another path
 * through ShortDecimalText, which drops nothing but trailing zeros and so stays exact. For files,
 * the folder is prepared first with failure ignored, and WriteOutputFile then reports what went
 * wrong.
 */
#include "board/editor/outputs/OutputText.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <span>
#include <system_error>

#include "platform/RecordWriter.h"

namespace board {

std::int64_t RoundHalfEven(std::int64_t numerator, std::int64_t denominator) {
  std::int64_t q = numerator / denominator;
  std::int64_t r = numerator % denominator;
  // C++ division cuts toward zero, so a negative remainder is moved up to make q the floor. For -7
  // / 2, q goes from -3 to -4 and r from -1 to 1; the tie test then finds -4 even and keeps it,
  // while -5 / 2 goes from -3 back up to -2.
  if (r < 0) {  // floor division: 0 <= r < denominator
    --q;
    r += denominator;
  }
  const std::int64_t twice = 2 * r;
  if (twice > denominator || (twice == denominator && (q % 2) != 0)) ++q;
  return q;
}

// Exponents above 18 stop at 10^18, the largest power of ten a signed 64-bit integer holds; zero
// or negative ones give 1.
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
    // The remainder has lost its leading zeros, which carry the place value. With 7 decimals,
    // 300000 is padded to 0300000 and trimmed to 03, so the text is 0.03.
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
  }
  return negative && magnitude != 0 ? "-" + text : text;
}

namespace {

// Powers from 10^0 to 10^18, indexed by digit count, which is why the constructor clamps both
// counts to 18.
constexpr std::int64_t kPowers[19] = {1,
                                      10,
                                      100,
                                      1000,
                                      10000,
                                      100000,
                                      1000000,
                                      10000000,
                                      100000000,
                                      1000000000,
                                      10000000000,
                                      100000000000,
                                      1000000000000,
                                      10000000000000,
                                      100000000000000,
                                      1000000000000000,
                                      10000000000000000,
                                      100000000000000000,
                                      1000000000000000000};

// The two digits of 0..99, one pair after another.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The last `count` decimal digits of the value, zeros in front, two at a time (in
// 32 bits where the value fits, where a division by a constant is cheaper).
template <typename Unsigned>
void PutDigits(char* to, Unsigned value, int count) {
  char* at = to + count;
  // Filled from the right, so the value's own length is not needed: 12345 in 6 places writes 45,
  // then 23, then 01.
  for (; count >= 2; count -= 2) {
    at -= 2;
    std::memcpy(at, kDigitPairs + 2 * (value % 100), 2);
    value /= 100;
  }
  if (count == 1) *--at = static_cast<char>('0' + value % 10);
}

// numerator / divisor rounded half to even, for numerator >= 0 and divisor > 0.
template <typename Value>
Value RoundPositiveHalfEven(Value numerator, Value divisor) {
  Value q = numerator / divisor;
  const Value twice = 2 * (numerator - q * divisor);
  if (twice > divisor || (twice == divisor && (q & 1) != 0)) ++q;
  return q;
}

}  // namespace

void TFixedDigits::SplitAny(const TFixedDigits& format, std::int64_t numerator, std::int64_t& whole,
                            std::int64_t& fraction) {
  const std::int64_t scaled =
      format.Divisor > 1 ? RoundPositiveHalfEven(numerator, format.Divisor) : numerator * format.Multiplier;
  whole = scaled / format.Unit;
  fraction = scaled % format.Unit;
}

template <int Exponent, int Decimals>
void TFixedDigits::SplitBy(const TFixedDigits&, std::int64_t numerator, std::int64_t& whole, std::int64_t& fraction) {
  static_assert(Decimals <= Exponent);
  // Unsigned: the numerator is never negative, and the divisions by constants need
  // no sign corrections.
  constexpr std::uint64_t divisor = kPowers[Exponent - Decimals], unit = kPowers[Decimals];
  const auto value = static_cast<std::uint64_t>(numerator);
  const std::uint64_t scaled = divisor > 1 ? RoundPositiveHalfEven(value, divisor) : value;
  whole = static_cast<std::int64_t>(scaled / unit);
  fraction = static_cast<std::int64_t>(scaled % unit);
}

TFixedDigits::TFixedDigits(std::uint8_t outputUnits, int integerDigits, int decimalDigits, bool padLeading,
                           bool trimTrailing)
    : Millimetres(outputUnits == 1),
      PadLeading(padLeading),
      TrimTrailing(trimTrailing),
      IntegerDigits(std::clamp(integerDigits, 0, 18)),
      DecimalDigits(std::clamp(decimalDigits, 0, 18)) {
  // The exact value is magnitude / 10^exponent of the output unit: an inch is 10^7
  // units, a unit 254 / 10^8 mm.
  const int exponent = Millimetres ? 8 : 7;
  // With 4 decimals an inch value is divided by 10^3 and a millimetre value by 10^4; with 10
  // decimals an inch value is multiplied by 10^3 instead.
  Divisor = DecimalDigits <= exponent ? kPowers[exponent - DecimalDigits] : 1;
  Multiplier = DecimalDigits <= exponent ? 1 : kPowers[DecimalDigits - exponent];
  Unit = kPowers[DecimalDigits];
  Limit = kPowers[std::clamp(integerDigits, 0, 18)];
  // The general writer stands unless the format has 2 to 6 decimals. The tables below start at 2
  // decimals, hence the index offset, and their order must follow the decimals.
  WriteDigits = &WriteBy<0, 0>;
  if (exponent == 7 && DecimalDigits >= 2 && DecimalDigits <= 6) {
    constexpr TWriter inch[] = {&WriteBy<7, 2>, &WriteBy<7, 3>, &WriteBy<7, 4>, &WriteBy<7, 5>, &WriteBy<7, 6>};
    WriteDigits = inch[DecimalDigits - 2];
  } else if (exponent == 8 && DecimalDigits >= 2 && DecimalDigits <= 6) {
    constexpr TWriter mm[] = {&WriteBy<8, 2>, &WriteBy<8, 3>, &WriteBy<8, 4>, &WriteBy<8, 5>, &WriteBy<8, 6>};
    WriteDigits = mm[DecimalDigits - 2];
  }
}

// Exponent 0: the format's own numbers; else the output unit's exponent and the
// decimals, so that the divisions are by constants and the digit counts known.
template <int Exponent, int Decimals>
std::size_t TFixedDigits::WriteBy(const TFixedDigits& format, char* to, std::int64_t units) {
  const std::uint64_t magnitude =
      units < 0 ? static_cast<std::uint64_t>(-(units + 1)) + 1 : static_cast<std::uint64_t>(units);
  const bool millimetres = Exponent == 0 ? format.Millimetres : Exponent == 8;
  // The product is an exact integer, so rounding happens once, in the split. In millimetres at 4
  // decimals, 12345 units become 3135630 / 10^4, rounded to 314, which is 0.0314 mm.
  const auto numerator = static_cast<std::int64_t>(millimetres ? magnitude * 254 : magnitude);
  std::int64_t whole = 0, fraction = 0;
  int decimals = Decimals;
  if constexpr (Exponent == 0) {
    SplitAny(format, numerator, whole, fraction);
    decimals = format.DecimalDigits;
  } else {
    SplitBy<Exponent, Decimals>(format, numerator, whole, fraction);
  }
  // Checked after rounding, since rounding can carry into a new digit: 99.99996 inches with 2
  // integer and 4 decimal digits becomes 100.0000 and is refused. The buffer has not been touched
  // at this point.
  if (whole >= format.Limit) return 0;
  std::size_t n = 0;
  // The sign follows the rounded value: -400 units at 4 inch decimals round to zero and get no
  // minus.
  if (units < 0 && (whole != 0 || fraction != 0)) to[n++] = '-';
  int integerCount = format.IntegerDigits;
  if (!format.PadLeading) {
    integerCount = 1;
    while (integerCount < 18 && whole >= kPowers[integerCount]) ++integerCount;
  }
  if (whole <= UINT32_MAX)
    PutDigits(to + n, static_cast<std::uint32_t>(whole), integerCount);
  else
    PutDigits(to + n, static_cast<std::uint64_t>(whole), integerCount);
  n += static_cast<std::size_t>(integerCount);
  // The decimals' trailing zeros dropped from the value before its digits are
  // written, rather than read back from the text.
  if (format.TrimTrailing) {
    if (fraction == 0) decimals = 0;
    // Dividing the value and shortening the count together keep the leading zeros right: 0050
    // becomes 5 in 3 places, written 005.
    while (decimals > 0 && fraction % 10 == 0) {
      fraction /= 10;
      --decimals;
    }
  }
  if (fraction <= UINT32_MAX)
    PutDigits(to + n, static_cast<std::uint32_t>(fraction), decimals);
  else
    PutDigits(to + n, static_cast<std::uint64_t>(fraction), decimals);
  n += static_cast<std::size_t>(decimals);
  return n;
}

std::size_t TFixedDigits::Write(char* to, std::int64_t units) const { return WriteDigits(*this, to, units); }

bool FormWord(const TFixedDigits& digits, char axis, std::int64_t units, TWord& word) {
  // The digits start at the second character, leaving room for the axis. A refused value writes
  // nothing, so the word keeps its old contents for later comparison.
  const std::size_t n = digits.Write(word.Text + 1, units);
  if (n == 0) return false;
  word.Text[0] = axis;
  word.Size = static_cast<std::uint8_t>(n + 1);
  word.Value = units;
  return true;
}

std::string ExactLengthText(std::int64_t units, std::uint8_t outputUnits) {
  return outputUnits == 1 ? ShortDecimalText(units * 254, 8) : ShortDecimalText(units, 7);
}

std::string OutputNameStem(std::string_view name) {
  // The last dot alone counts: a.b.c gives a.b, and a name that starts with its only dot gives an
  // empty stem.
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
  // The reason goes into a local string first, so the caller may pass a null error.
  if (platform::SaveFileAtomic(path, std::span<const std::uint8_t>(data, bytes.size()), &reason)) return true;
  if (error != nullptr) *error = "Cannot write " + path + ": " + reason;
  return false;
}

}  // namespace board
