#pragma once
// Number texts and files shared by the drill and pick-and-place writers. Every
// digit comes from integer board units by integer arithmetic, so inches and
// millimetres are exact and never pass through a binary fraction; rounding takes
// halves to the even neighbour.

#include <cstdint>
#include <string>
#include <string_view>

namespace board {

// numerator / denominator rounded to the nearest integer, halves to even
// (denominator > 0).
std::int64_t RoundHalfEven(std::int64_t numerator, std::int64_t denominator);

// The value scaled / 10^decimals in its shortest plain decimal form: trailing
// zeros and a bare point dropped, a "-" for negative values ("0.03", "12", "-1.5").
std::string ShortDecimalText(std::int64_t scaled, int decimals);

// 10^exponent for 0..18.
std::int64_t PowerOfTen(int exponent);

// The digits of a board length (units of 1/10000 mil) in a fixed coordinate
// format: the length in inches (outputUnits 0) or millimetres (1) rounded half to
// even at `decimalDigits` decimals, written without a point; a "-" first when it
// is negative and does not round to zero; the integer part padded with zeros to
// `integerDigits` when `padLeading`, else without leading zeros (at least one
// digit); the decimals' trailing zeros dropped when `trimTrailing`. The Gerber
// and the drill coordinates both come from here. The format's divisors are worked
// out once, so that a writer formats each coordinate without building a string.
class TFixedDigits {
 public:
  // The longest text Write can give.
  static constexpr std::size_t kMaxSize = 48;

  TFixedDigits(std::uint8_t outputUnits, int integerDigits, int decimalDigits, bool padLeading, bool trimTrailing);

  // Writes the digits of `units` to `to` (room for kMaxSize characters) and gives
  // their count; 0, with nothing written, when the integer part needs more than
  // the format's integer digits.
  std::size_t Write(char* to, std::int64_t units) const;

 private:
  // The rounded value split into its whole and decimal parts: divisions by
  // constants for the formats the writers use, by the format's numbers otherwise.
  static void SplitAny(const TFixedDigits& format, std::int64_t numerator, std::int64_t& whole,
                       std::int64_t& fraction);
  template <int Exponent, int Decimals>
  static void SplitBy(const TFixedDigits& format, std::int64_t numerator, std::int64_t& whole,
                      std::int64_t& fraction);

  // Write for one format: the formats the writers use each have their own, with the
  // divisions by constants and the digit counts known (WriteBy<0, 0> for any other).
  using TWriter = std::size_t (*)(const TFixedDigits& format, char* to, std::int64_t units);
  template <int Exponent, int Decimals>
  static std::size_t WriteBy(const TFixedDigits& format, char* to, std::int64_t units);

  TWriter WriteDigits;
  bool Millimetres;
  bool PadLeading, TrimTrailing;
  int IntegerDigits, DecimalDigits;
  std::int64_t Divisor;     // the rounding step in exact units (1 when scaling up)
  std::int64_t Multiplier;  // the scale up from exact units (1 when rounding)
  std::int64_t Unit;        // 10^decimalDigits
  std::int64_t Limit;       // 10^integerDigits
};

// A coordinate word ("X" or "Y" with its digits) kept to compare with the next,
// with the value it was formed from: words of one value in one format are equal.
struct TWord {
  std::uint8_t Size = 0;  // 0: no word
  char Text[TFixedDigits::kMaxSize + 1];
  std::int64_t Value = 0;
  std::string_view View() const { return {Text, Size}; }
  bool operator==(const TWord& other) const {
    if (Size != other.Size) return false;
    if (Value == other.Value) return true;
    // A few characters: compared in place rather than through a library call.
    for (std::uint8_t i = 0; i < Size; ++i)
      if (Text[i] != other.Text[i]) return false;
    return true;
  }
};

// `word` := `axis` and the digits of `units` in the format; false, the word left
// as it was, when the integer part needs more than the format's digits. The Gerber
// and drill writers form every coordinate word here, into the word's own buffer.
bool FormWord(const TFixedDigits& digits, char axis, std::int64_t units, TWord& word);

// The shortest exact decimal text of a board length in inches (outputUnits 0) or
// millimetres (1), with "." as the point: 100000 gives "0.01" or "0.254".
std::string ExactLengthText(std::int64_t units, std::uint8_t outputUnits);

// The name without the extension after its last dot ("Board1.Brevan" -> "Board1").
std::string OutputNameStem(std::string_view name);

// `folder` joined with `name` ("" folder: the name as it is).
std::string OutputPath(std::string_view folder, std::string_view name);

// Creates the folder (one level) when it does not exist, ignoring failure: a
// folder that still cannot be written shows when the first file is saved.
void PrepareOutputFolder(std::string_view folder);

// Writes the bytes through a temporary file renamed into place. False with the
// system's reason and the file's path in `error`.
bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string* error);

}  // namespace board
