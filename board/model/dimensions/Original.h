#pragma once
// `TOriginal`: a data-only dimension record. It keeps a start and an end point,
// sizes, a font name and a unit style for its dialog and the board's lists,
// and draws, measures, moves and hits nothing.
//
// Class chain: TBaseOriginal (stored fields) -> TOriginal. Unlike every other
// kind, a new one has every field 0 or empty, the layer and ArrowFlag included.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "board/model/dimensions/BaseDimenShape.h"
#include "geometry/GeoTypes.h"

namespace platform {
class Canvas;
}  // namespace platform

namespace board {

class TSchPCBView;

class TBaseOriginal : public TBaseDimenShape {
 public:
  // Longest font name and unit style (characters of the code page 936 form).
  static constexpr std::size_t kMaxNameLength = 32;

  TBaseOriginal();

  TPoint GetStartPoint() const { return {StartX, StartY}; }
  TPoint GetEndPoint() const { return {EndX, EndY}; }
  std::int32_t GetHeight() const { return Height; }
  std::int32_t GetTextWidth() const { return TextWidth; }
  std::int32_t GetTextHeight() const { return TextHeight; }
  std::int32_t GetLineWidth() const { return LineWidth; }
  const std::string& GetFontName() const { return FontName; }
  const std::string& GetUnitStyle() const { return UnitStyle; }

  // Each stores a changed value and does nothing else.
  void SetStartPoint(const TPoint& point);
  void SetEndPoint(const TPoint& point);
  void SetHeight(std::int32_t value);
  void SetTextWidth(std::int32_t value);
  void SetTextHeight(std::int32_t value);
  void SetLineWidth(std::int32_t value);
  // Keep the first 32 characters.
  void SetFontName(std::string_view value);
  void SetUnitStyle(std::string_view value);

 protected:
  std::int32_t StartX = 0;
  std::int32_t StartY = 0;
  std::int32_t EndX = 0;
  std::int32_t EndY = 0;
  std::int32_t Height = 0;
  std::int32_t TextWidth = 0;
  std::int32_t TextHeight = 0;
  std::int32_t LineWidth = 0;
  std::string FontName;   // at most 32 characters
  std::string UnitStyle;  // at most 32 characters
};

class TOriginal : public TBaseOriginal {
 public:
  TOriginal() = default;

  // Start, end, Height, TextWidth, TextHeight, LineWidth, Layer, Locked,
  // ArrowFlag, FontName and UnitStyle; Id, Selected and Unit are kept.
  // Nothing for nil.
  void Assign(const TOriginal* source);

  // It has no parts: nothing is measured, moved, drawn or hit.
  void UpdateOutline(platform::Canvas*, const TSchPCBView*) {}
  void MoveBy(std::int32_t, std::int32_t) {}
  void Draw(std::uint8_t, std::uint8_t) {}
  bool HitTest(const TPoint&, std::int32_t) const { return false; }
  // It has no box: `box` is left as it is.
  void GetBox(TRect&) const {}
};

}  // namespace board
