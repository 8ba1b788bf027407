#include "libraries/footprint/wizards/PCBTGAMode.h"

#include <algorithm>
#include <charconv>

#include "board/model/ModelHelpers.h"
#include "platform/NumberText.h"
#include "platform/Texts.h"

namespace fotrel {

namespace {

constexpr std::int32_t kMaxNameLength = 255;
constexpr std::int32_t kRowLetterCount = 20;

// The letters of a row index: up to 20 one letter; beyond, the last letter is
// that of the remainder (20 for none), led by the letter of the number of whole
// twenties (mode 1; empty past 20 twenties) or by that many "A" (letters only).
std::string RowLetters(std::int32_t row, bool lettersAndColumn) {
  if (row <= kRowLetterCount) return GridRowLetter(row);
  std::int32_t last = row % kRowLetterCount;
  if (last == 0) last = kRowLetterCount;
  const std::int32_t twenties = (row - last) / kRowLetterCount;
  // A name keeps at most 255 characters, so no longer run of "A" is ever kept.
  const auto repeats = static_cast<std::size_t>(std::min<std::int32_t>(twenties, kMaxNameLength));
  std::string prefix = lettersAndColumn ? GridRowLetter(twenties) : std::string(repeats, 'A');
  return prefix + GridRowLetter(last);
}

// The whole text is an optional sign and decimal digits that fit 32 bits.
bool ReadWholeNumber(std::string_view text, std::int32_t& value) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

}  // namespace

void TGAMode::SetLocation(const TPoint& point) { board::StoreChangedPoint(Location.X, Location.Y, point); }

void TGAMode::SetRemoved(std::uint8_t flag) { board::StoreChanged(Removed, flag); }

void TGAMode::SetName(std::string_view text) {
  const std::string cut = platform::CutShortText(text, kMaxNameLength);
  if (!platform::SameText(Name, cut)) Name = cut;
}

void TGAMode::SetNumber(std::int32_t value) { board::StoreChanged(Number, value); }

std::string GridRowLetter(std::int32_t index) {
  static constexpr char kLetters[] = "ABCDEFGHJKLMNPRTUVWY";
  if (index < 1 || index > kRowLetterCount) return {};
  return std::string(1, kLetters[index - 1]);
}

void GridArrayPadName(std::string& name, std::int32_t count, std::int32_t mode) {
  if (mode != 1) {
    name = platform::CutShortText(RowLetters(count, false), kMaxNameLength);
    return;
  }
  std::int32_t sequence = 0;
  if (count < 1 || !ReadWholeNumber(name, sequence)) return;
  std::int32_t column = sequence % count;
  if (column == 0) column = count;
  const std::int32_t row = (sequence - column) / count + 1;
  name = platform::CutShortText(RowLetters(row, true) + platform::IntToStr(column), kMaxNameLength);
}

}  // namespace fotrel
