/*
 * Turns board coordinates into the texts of the status bar. BuildStatusBarTexts picks scale,
 * decimals and suffix from the unit, snaps the cursor in display units, and passes each number
 * through FormatStatusNumber. The measure text stays empty when no span is given.
 */
#include "board/editor/shell/StatusBarTexts.h"

#include <cstdlib>

#include "geometry/GeoBasic.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"

namespace board {

namespace {

constexpr long double kMilScale = 10000.0L;
constexpr long double kMmScale = 393700.0L;

// The display coordinate of `value` board units on a grid of `step` board units.
long double Snapped(std::int32_t value, std::int32_t step, long double scale) {
  // With value 123456, step 50000 and the mil scale, shown is 12.3456 and grid is 5; the quotient
  // 2.469 rounds to 2, which gives 10.
  const long double shown = value / scale;
  if (step <= 0) return shown;
  const long double grid = step / scale;
  return grid * static_cast<long double>(platform::Round(shown / grid));
}

}  // namespace

std::string FormatStatusNumber(long double value, int decimals) {
  std::int64_t factor = 1;
  for (int i = 0; i < decimals; ++i) factor *= 10;
  const std::int64_t scaled = platform::Round(value * factor);
  // Negated as unsigned, because the lowest 64-bit value has no positive counterpart in the signed
  // type.
  const std::uint64_t magnitude = scaled < 0 ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
  std::string text = scaled < 0 ? "-" : "";
  text += platform::IntToStr(static_cast<std::int64_t>(magnitude / static_cast<std::uint64_t>(factor)));
  std::string fraction = platform::IntToStr(static_cast<std::int64_t>(magnitude % static_cast<std::uint64_t>(factor)));
  // Restores the leading zeros lost by the remainder: 1.005 with 3 decimals leaves 5, which must
  // become "005".
  fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

TStatusBarTexts BuildStatusBarTexts(bool unitIsMil, std::int32_t snapX, std::int32_t snapY, TPoint cursor,
                                    const std::optional<TMeasureSpan>& measure) {
  const long double scale = unitIsMil ? kMilScale : kMmScale;
  const int decimals = unitIsMil ? 3 : 4;
  const std::string suffix = unitIsMil ? "mil" : "mm";
  auto number = [&](long double value) { return FormatStatusNumber(value, decimals); };

  TStatusBarTexts texts;
  texts.Position = "X: " + number(Snapped(cursor.X, snapX, scale)) + suffix + " Y: " +
                   number(Snapped(cursor.Y, snapY, scale)) + suffix;
  texts.Grids = " Grids: X:  " + number(snapX / scale) + suffix + "  Y:  " + number(snapY / scale) + suffix;
  if (measure) {
    // Widened to 64 bits before the subtraction, since the difference of two 32-bit coordinates
    // can exceed 32 bits.
    const std::int64_t dx = std::llabs(static_cast<std::int64_t>(measure->End.X) - measure->Start.X);
    const std::int64_t dy = std::llabs(static_cast<std::int64_t>(measure->End.Y) - measure->Start.Y);
    const std::int32_t distance = GetDistance(measure->Start.X, measure->Start.Y, measure->End.X, measure->End.Y);
    // Each value with its unit, as the position shows it.
    texts.Measure = "  X=" + number(dx / scale) + suffix + " , Y=" + number(dy / scale) + suffix + " , T=" +
                    number(distance / scale) + suffix;
  }
  return texts;
}

}  // namespace board
