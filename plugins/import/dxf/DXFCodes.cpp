/*
 * Turns a drawing's colour number into a Windows colour value. The 256-entry table is computed,
 * not listed: nine fixed colours, 240 shades worked out from hue and brightness, then six greys.
 * It is built on the first lookup and kept for later ones.
 */
#include "plugins/import/dxf/DXFCodes.h"

#include <array>

#include "platform/Numerics.h"

namespace dxfimport {

namespace {

// Red ends up in the low byte: 255, 128, 0 gives 255 + 128 * 256 = 33023. Each part must be at
// most 255 or it spills into the next one.
constexpr platform::TColor Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | (g << 8) | (b << 16); }

// Indices 10 to 249 are 24 hues, 15 degrees apart from red, each in ten shades:
// the full colour and a half-saturated one at the values 255, 166, 128, 76, 38.
platform::TColor HueShade(std::int32_t index) {
  static constexpr double kValues[5] = {255, 166, 128, 76, 38};
  // Index 35 is hue 2, shade 5: value 128, low 64, 30 degrees. That is sector 0 at fraction 0.5,
  // so rising is 96 and the colour is 128, 96, 64.
  const std::int32_t hue = (index - 10) / 10;
  const std::int32_t shade = (index - 10) % 10;
  const double value = kValues[shade / 2];
  const double low = (shade % 2 == 0) ? 0 : value / 2;
  const double degrees = hue * 15.0;
  // The last hue, 23, lies at 345 degrees, so sector stays within 0 to 5 and the default case
  // below is sector 5.
  const std::int32_t sector = static_cast<std::int32_t>(degrees / 60);
  const double fraction = (degrees - sector * 60) / 60;
  const double rising = low + (value - low) * fraction;
  const double falling = value - (value - low) * fraction;
  double r = 0, g = 0, b = 0;
  switch (sector) {
    case 0: r = value, g = rising, b = low; break;
    case 1: r = falling, g = value, b = low; break;
    case 2: r = low, g = value, b = rising; break;
    case 3: r = low, g = falling, b = value; break;
    case 4: r = rising, g = low, b = value; break;
    default: r = value, g = low, b = falling; break;
  }
  return Rgb(static_cast<std::uint32_t>(platform::Round(r)), static_cast<std::uint32_t>(platform::Round(g)),
             static_cast<std::uint32_t>(platform::Round(b)));
}

std::array<platform::TColor, 256> BuildPalette() {
  // Entry 0 stays zero and is not handed out, because IndexToColor sends 0 to entry 7.
  std::array<platform::TColor, 256> palette{};
  palette[1] = Rgb(255, 0, 0);
  palette[2] = Rgb(255, 255, 0);
  palette[3] = Rgb(0, 255, 0);
  palette[4] = Rgb(0, 255, 255);
  palette[5] = Rgb(0, 0, 255);
  palette[6] = Rgb(255, 0, 255);
  palette[7] = Rgb(255, 255, 255);
  palette[8] = Rgb(128, 128, 128);
  palette[9] = Rgb(191, 191, 191);
  for (std::int32_t i = 10; i <= 249; ++i) palette[static_cast<std::size_t>(i)] = HueShade(i);
  static constexpr std::uint32_t kGreys[6] = {84, 118, 152, 187, 221, 255};
  for (std::int32_t i = 0; i < 6; ++i) palette[static_cast<std::size_t>(250 + i)] = Rgb(kGreys[i], kGreys[i], kGreys[i]);
  return palette;
}

}  // namespace

platform::TColor TDXF_Codes::IndexToColor(std::int64_t number) {
  static const std::array<platform::TColor, 256> palette = BuildPalette();
  if (number == 0 || number == 256) return palette[7];
  if (number >= 1 && number <= 255) return palette[static_cast<std::size_t>(number)];
  return static_cast<platform::TColor>(number);
}

}  // namespace dxfimport
