#pragma once
// The two-point segment shared by the graphic line and the segments of wires and
// buses (TBaseLine), the drawn line's width, colour and style (TSrcLine), and the
// graphic line of sheets and symbols with its hit test and drawing (TLine).

#include <cstdint>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "schematic/model/BaseShape.h"

namespace schematic {

class TSchPCBView;

class TBaseLine : public TBaseShape {
 public:
  TBaseLine() { Init(); }
  // Shape flags; both points (0, 0).
  void Init();

  TPoint GetStartPoint() const { return StartPoint; }
  TPoint GetEndPoint() const { return EndPoint; }
  void SetStartPoint(const TPoint& point) { StartPoint = point; }
  void SetEndPoint(const TPoint& point) { EndPoint = point; }

  // The visible flag and both points. Nothing for nil.
  void Assign(const TBaseLine* source);

 protected:
  TPoint StartPoint{0, 0};
  TPoint EndPoint{0, 0};
};

class TSrcLine : public TBaseLine {
 public:
  static constexpr std::uint8_t kSolid = 0;
  static constexpr std::uint8_t kDashed = 1;
  static constexpr std::uint8_t kDotted = 2;

  TSrcLine() { Init(); }
  // The base's Init; width index 1, blue, solid.
  void Init();

  std::uint8_t GetLineWidth() const { return LineWidth; }
  platform::TColor GetColor() const { return Color; }
  std::uint8_t GetLineStyle() const { return LineStyle; }
  void SetLineWidth(std::uint8_t value) { LineWidth = value; }
  void SetColor(platform::TColor value) { Color = value; }
  void SetLineStyle(std::uint8_t value) { LineStyle = value; }

  void Assign(const TSrcLine* source);

 protected:
  std::uint8_t LineWidth = 1;  // width index 0..3
  platform::TColor Color = 0;
  std::uint8_t LineStyle = 0;  // 0 solid, 1 dashed, 2 dotted
};

class TLine : public TSrcLine {
 public:
  void Exchange(TLine& other) { ExchangeShapes(*this, other); }
  // The two points normalised, widened when of zero size.
  TRect GetBoundRect() const;
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void Rotate(const TPoint& center, std::int32_t angle);
  void Flip(const TPoint& center, std::uint8_t mode);
  // Inside the band of the line's width along the segment (reaching that half-width
  // beyond both ends), grown by the tolerance.
  bool HitTest(const TPoint& point, std::int32_t tolerance) const;
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const;
};

}  // namespace schematic
