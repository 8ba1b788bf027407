#pragma once
// The short mark: a wire or bus that the user starts from an existing one, shown as
// a junction dot at the start point and a dotted line of the wire's width to the
// cursor.

#include <cstdint>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "schematic/model/Junction.h"

namespace schematic {

class TSchPCBView;

class TBaseShortMark {
 public:
  // Not shown; the junction is hidden with it.
  TBaseShortMark() { Junction.SetVisible(0); }

  std::uint8_t GetShown() const { return Shown; }
  // A change also shows or hides the junction.
  void SetShown(std::uint8_t value);
  TPoint GetStartPoint() const { return StartPoint; }
  // The junction moves with the start point.
  void SetStartPoint(const TPoint& point);
  TPoint GetEndPoint() const { return EndPoint; }
  void SetEndPoint(const TPoint& point) { EndPoint = point; }
  std::uint8_t GetLineWidth() const { return LineWidth; }
  void SetLineWidth(std::uint8_t value) { LineWidth = value; }
  const TJunction& GetJunction() const { return Junction; }

 protected:
  std::uint8_t Shown = 0;  // also the junction's visible flag
  TPoint StartPoint{0, 0};
  TPoint EndPoint{0, 0};  // the cursor
  TJunction Junction;
  std::uint8_t LineWidth = 0;  // width index of the wire or bus
};

class TShortMark : public TBaseShortMark {
 public:
  // The junction's dot, enlarged to hold the end point.
  TRect GetBoundRect() const;
  // Culled; an aqua dotted line from the start to the end, then the dot while shown.
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const;
};

}  // namespace schematic
