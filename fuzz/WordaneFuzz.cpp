// Typed numbers and lengths as the dialogs read them through Wordane. Whatever is
// typed: a length reader either gives the current value back or a value that shows
// as a text reading back to a value with the same text, in every display unit; a
// text that no reader takes in the dialog's unit keeps the current value in both
// readers; GetString and SaveNumber leave a counted text that is "00" or a number
// the decimal check takes.
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/FuzzContract.h"
#include "outside/Wordane/Wordane.h"

namespace {

using Counted = std::array<std::uint8_t, kWordaneCountedTextSize>;

Counted Text(std::string_view value) {
  Counted text{};
  const std::size_t n = std::min<std::size_t>(value.size(), kWordaneCountedTextSize - 1);
  text[0] = static_cast<std::uint8_t>(n);
  std::memcpy(text.data() + 1, value.data(), n);
  return text;
}

std::string Value(const Counted& text) { return std::string(text.begin() + 1, text.begin() + 1 + text[0]); }

constexpr std::int32_t kUnits[] = {10000, 10000000, 393700, 3937000, 393700000};
constexpr std::int32_t kCurrent = -123457;  // shows in no unit as a round value

void CheckShownReadsBack(std::int32_t value) {
  for (std::int32_t unit : kUnits) {
    char shown[64];
    FormatLocationXY(shown, sizeof shown, value, unit);
    Counted text = Text(shown);
    const std::int32_t back = PCB_GetZhengFuLocationXY(text.data(), unit, kCurrent);
    fuzz::Check(back != kCurrent || value == kCurrent, "a shown length does not read back");
    char again[64];
    FormatLocationXY(again, sizeof again, back, unit);
    fuzz::Check(std::strcmp(shown, again) == 0, "a shown length reads back to a value that shows otherwise");
    Counted other = Text(shown);
    fuzz::Check(Sch_GetLocationXY(other.data(), 10000, kCurrent) == back &&
                    PCB_GetZhengFuLocationXY(other.data(), 393700, kCurrent) == back,
                "a shown length reads otherwise in another dialog unit");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kWordaneCountedTextSize - 1) return 0;
  const std::string typed(reinterpret_cast<const char*>(data), size);
  for (std::int32_t unit : {10000, 393700}) {
    Counted text = Text(typed);
    const std::int32_t length = PCB_GetLocationXY(text.data(), unit, kCurrent);
    const std::int32_t signedLength = PCB_GetZhengFuLocationXY(text.data(), unit, kCurrent);
    fuzz::Check(Value(text) == typed, "a length reader changed the typed text");
    fuzz::Check(length == kCurrent ? signedLength == kCurrent || signedLength < 0 : length == signedLength,
                "the unsigned and signed readers disagree");
    fuzz::Check(Sch_GetLocationXY(text.data(), unit, kCurrent) == signedLength,
                "the schematic reader disagrees with the board reader");
    if (signedLength != kCurrent) CheckShownReadsBack(signedLength);
  }
  Counted bare = Text(typed);
  GetString(bare.data());
  SaveNumber(bare.data());
  const std::string number = Value(bare);
  fuzz::Check(number == "00" || IsLegitimationVectorNumber(number.c_str()) == 1,
              "GetString and SaveNumber left a text that is neither a number nor the mark of none");
  return 0;
}
