#pragma once
// The fixed texts of RS-274X photoplot files: coordinate numbers, the format
// statement, headers, aperture definitions, aperture list lines and file name
// extensions. Every digit comes from the integer board units (1/10000 mil): an
// inch is 10^7 units and a unit is 254/10^8 mm, so both outputs are exact
// decimals before rounding, and rounding to the format's digits goes half to
// even. Lines end in "\r\n" (the files are DOS text files).

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "board/editor/outputs/OutputText.h"
#include "geometry/GeoTypes.h"

namespace board {

class TDCode;
class TGerberSetup;

// A Gerber output that cannot be written: a coordinate beyond the format's
// integer digits, a folder or file that cannot be made.
class TGerberError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kGerberLineEnd = "\r\n";

// Unit (0 inches, 1 millimetres), digits and zero suppression of one output.
struct TGerberNumberFormat {
  std::uint8_t Units = 0;
  std::uint8_t IntegerDigits = 2;
  std::uint8_t DecimalDigits = 4;
  std::uint8_t ZeroSuppression = 2;  // 0 none, 1 leading, else trailing

  // From the set-up's Units, Format and ZeroSuppression (a format index above 2 is 2).
  static TGerberNumberFormat FromSetup(const TGerberSetup& setup);

  // The number of a coordinate word: integer and decimal digits without a point,
  // padded and suppressed as the format says; a negative value gets a leading "-".
  // Throws TGerberError when the integer part has more digits than the format.
  std::string Number(std::int64_t units) const;
  // The same digits appended to `out`.
  void AppendNumber(std::string& out, std::int64_t units) const;
  // The digits' formatter of this format.
  TFixedDigits Digits() const;
  // "%FS" + zero letter + "A" + "X" + digits + "Y" + digits + "*%".
  std::string FormatStatement() const;
  // "%MOIN*%" or "%MOMM*%".
  std::string ModeStatement() const;
  bool operator==(const TGerberNumberFormat&) const = default;
};

// A length in mils in the aperture list layout: the integer part right-aligned in
// six characters, ".", the first three decimals truncated.
std::string ListLengthText(std::int64_t units);

// The text with "*" and "%" replaced by "_", so that a name cannot end or open a
// Gerber statement; line breaks become blanks.
std::string GerberSafeText(std::string_view text);

// The short layer code of a file name: "tl", "bl", ..., "1".."46" for mid layers,
// "p" / "mix" + code - 1 for planes, "m" + code - 48 for mechanical layers; empty for
// any other layer.
std::string LayerShortCode(std::int32_t code, std::uint8_t kind);

// The aperture definition lines of one aperture (empty for a plain aperture of an
// unknown shape), each ended.
std::string ApertureDefinition(const TDCode& aperture, std::uint8_t outputUnits);
// The aperture list file line of one aperture, ended.
std::string ApertureListLine(const TDCode& aperture);

// Where coordinate lines go and the last words written there.
struct TWords {
  std::string* Out = nullptr;
  TWord LastX, LastY;
  std::uint8_t LastDSize = 0;  // 0: none
  char LastD[16] = {};
  // The next line writes all its words: the line before was no plain coordinate line.
  void Forget() { LastX.Size = LastY.Size = LastDSize = 0; }

  // The X or Y word of a value in the format: the last word formed for the axis
  // again when the value repeats. Throws TGerberError as MakeWord.
  const TWord& Word(const TGerberNumberFormat& format, char axis, std::int64_t units);
  TWord FormedX, FormedY;
  std::optional<TFixedDigits> Digits;  // of DigitsFormat
  TGerberNumberFormat DigitsFormat;
};

// The word of a coordinate: `axis` and the digits. Throws TGerberError when the
// integer part has more digits than the format.
void MakeWord(const TFixedDigits& digits, const TGerberNumberFormat& format, char axis, std::int64_t units,
              TWord& word);

// One coordinate line, appended in place: with the set-up's optimisation and not
// first, the X and Y words left out when they repeat the last ones and a repeated
// D word written as "*".
void WriteCoordinate(const TGerberSetup& setup, const TGerberNumberFormat& format, TWords& w, TPoint p,
                     std::string_view d, bool first);
// A filled region: its outline closed back to the first vertex.
void WriteRegion(const TGerberSetup& setup, const TGerberNumberFormat& format, TWords& w,
                 std::span<const TPoint> region);

}  // namespace board
