/*
 * Small conversions that turn board values into the texts and numbers of the export's records.
 * Angles stay in 1/10000 degree until they become text, and sums and narrowings to 32 bits are
 * clamped, not wrapped. A footprint point goes through MoveOntoBoard first, and for the bottom
 * side its result goes on to MirrorAtComponent. Nothing here keeps state.
 */
#include "board/exchange/ExportPcbPlacement.h"

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "geometry/GeoBasic.h"
#include "board/model/shapes/PCBText.h"
#include "platform/Canvas.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {
constexpr std::int64_t kFullTurn = 3600000;
}  // namespace

const char* UpperFlagText(std::uint8_t flag) { return flag == 1 ? "TRUE" : "FALSE"; }

std::string RoundedAngleText(std::int64_t angle) {
  // For 1234567 the division gives 123.4567, scaling and rounding give 123457, and the text is
  // "123.457".
  const platform::Extended degrees = angle / 10000.0L;
  return platform::FloatToStr(platform::Round(degrees * 1000) / 1000.0L);
}

std::int32_t StartAngleValue(std::int64_t angle) {
  // A full turn becomes 0 and 4500000 becomes 900000.
  return platform::ClampToInt32(angle >= kFullTurn ? angle % kFullTurn : angle);
}

std::int32_t EndAngleValue(std::int64_t angle) {
  const std::int64_t reduced = angle >= kFullTurn ? angle % kFullTurn : angle;
  // An end of 0 would make a full circle look empty beside a start of 0, so 0, 3600000 and 7200000
  // all come out as 3600000.
  return reduced == 0 ? static_cast<std::int32_t>(kFullTurn) : platform::ClampToInt32(reduced);
}

std::int64_t AngleUnits(double degrees) { return platform::Round(static_cast<platform::Extended>(degrees) * 10000); }

const TNetClass* AllNetsOf(const TBrevanDatabase& database) { return database.GetNetSystem().FindClassByID(0); }

const TPCBComponentClass* AllComponentsOf(const TBrevanDatabase& database) {
  return database.GetComponentSystem().FindClassByID(0);
}

TPoint MoveOntoBoard(TPoint offset, const TPCBComponent& component) {
  const TPoint location = component.GetPosition();
  // The sum is formed in 64 bits, so an offset near the 32-bit limit is clamped before the turn
  // and does not overflow.
  const std::int32_t x = platform::ClampToInt32(static_cast<std::int64_t>(offset.X) + location.X);
  const std::int32_t y = platform::ClampToInt32(static_cast<std::int64_t>(offset.Y) + location.Y);
  TPoint turned{};
  RotatePoint(&turned, x, y, location.X, location.Y, component.GetRotation() / 10000.0);
  return turned;
}

TPoint MirrorAtComponent(TPoint point, const TPCBComponent& component) {
  const TPoint location = component.GetPosition();
  TPoint mirrored{};
  FlipPoint(&mirrored, point.X, point.Y, location.X, location.Y);
  return mirrored;
}

}  // namespace board

namespace board {

std::int32_t FontPixelHeight(const platform::CanvasFont& font, std::int32_t points) {
  constexpr std::int32_t kPixelsPerInch = 96;
  platform::CanvasFont copy = font;
  // The resolution is set before the size, so that the point size is applied at 96 pixels per inch
  // whatever the font held.
  copy.PixelsPerInch = kPixelsPerInch;
  copy.SetSize(points);
  // Height can be negative, and callers want only its magnitude.
  return copy.Height < 0 ? -copy.Height : copy.Height;
}

}  // namespace board

namespace board {

std::string DimensionTextHeight(const TPCBText* text) {
  platform::Extended p = 0;
  if (text != nullptr) {
    // A height of 1000000 gives 10, so the font is measured at 9 points; if that is 12 pixels
    // high, the text is "117mil".
    const std::int64_t points = platform::Round(text->GetHeight() / 100000.0L);
    p = points >= 1 ? FontPixelHeight(text->GetFont(), static_cast<std::int32_t>(points - 1))
                    : static_cast<platform::Extended>(points);
  }
  return platform::FloatToStr((p - 0.3L) * 10) + "mil";
}

const char* DimensionFontText(const TPCBText* text) {
  if (text == nullptr) return "DEFAULT";
  const std::string& name = text->GetFont().Name;
  // The comparison ignores case, so "MS Sans Serif" matches too.
  if (platform::SameText(name, "Ms Sans Serif")) return "SANSSERIF";
  if (platform::SameText(name, "Ms Serif")) return "SERIF";
  return "DEFAULT";
}

}  // namespace board
