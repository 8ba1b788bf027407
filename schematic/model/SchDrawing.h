#pragma once
// What every schematic object shares when it draws and measures itself: colours,
// the line width table, world-to-canvas points, box helpers, quarter turns and the
// hatch flood fill of drawing mode 2. World coordinates are signed 32-bit, y up;
// canvas points are pixels, y down.

#include <cstdint>
#include <span>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "schematic/model/SchPCBView.h"

namespace schematic {

using platform::TColor;

constexpr TColor kSelectionColor = 0xFFFF00;  // aqua
constexpr TColor kBlack = 0x000000;
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kGrey = 0x808080;
constexpr TColor kGreen = 0x008000;
constexpr TColor kTeal = 0x808000;
constexpr TColor kMaroon = 0x000080;

// Drawing modes of every Draw.
constexpr std::uint8_t kModeNormal = 0;  // own colours, aqua when selected
constexpr std::uint8_t kModeBlack = 1;
constexpr std::uint8_t kModeHatch = 2;  // as 0, then white hatch flood fills from the anchor points

// Half the extent a box of zero width or height is widened by on each side.
constexpr std::int32_t kZeroSizeWidening = 400000;

// World width of a line width index of graphic lines, arcs, closed figures and bus
// entries: 50000, 100000, 200000, 400000; 0 for an index beyond 3 (a one-pixel pen).
std::int32_t LineWidthValue(std::uint8_t index);

// The canvas point of a world point: (ToScreenX(x), ClientHeight - ToScreenY(y)),
// held at the ends of the 32-bit range.
platform::CanvasPoint ScreenPoint(const TSchPCBView& view, const TPoint& point);
inline platform::CanvasPoint ScreenPoint(const TSchPCBView& view, std::int32_t x, std::int32_t y) {
  return ScreenPoint(view, TPoint{x, y});
}

// The world point under client pixel (x, y), y counted down from the top:
// (ToWorldX(x), ToWorldY(ClientHeight - y)), each rounded.
TPoint ClickToWorld(const TSchPCBView& view, std::int32_t x, std::int32_t y);

// The box of two points: left the smaller x, top the larger y.
TRect NormalizedRect(const TPoint& a, const TPoint& b);
// A box of zero width gets 400000 more on the left and on the right; one of zero
// height 400000 more above and below.
TRect WidenZeroSize(TRect box);
// The smallest box holding both (top the larger y).
TRect UniteRects(const TRect& a, const TRect& b);
// The box grown to hold the point.
TRect IncludePoint(TRect box, const TPoint& point);

// The point turned counter-clockwise by 90, 180 or 270 degrees about the centre;
// any other angle leaves it.
TPoint TurnQuarter(const TPoint& point, const TPoint& center, std::int32_t angle);
// Through the geometry library's RotatePoint (angle in degrees).
TPoint RotatedPoint(const TPoint& point, const TPoint& center, std::int32_t angle);
// Mode 0 mirrors x about the centre's x, mode 1 y about the centre's y; other modes
// leave the point.
TPoint FlippedPoint(const TPoint& point, const TPoint& center, std::uint8_t mode);
TPoint Offset(const TPoint& point, std::int32_t dx, std::int32_t dy);
// The point moved by the step from `from` to `to` (a point that follows another).
TPoint MovedWith(const TPoint& point, const TPoint& from, const TPoint& to);

// The four corners of a world box as a closed canvas polygon.
void DrawBoxPolygon(platform::Canvas& canvas, const TSchPCBView& view, const TRect& box);
// A rectangle over a world box on the canvas.
void DrawBoxRectangle(platform::Canvas& canvas, const TSchPCBView& view, const TRect& box);
// The dotted green frame of a selected port, power port or no-ERC marker: a white
// clear brush, a one-pixel dotted green pen, the box, then the pen solid again.
void DrawSelectionBox(platform::Canvas& canvas, const TSchPCBView& view, const TRect& box);
// Mode 2's afterthought: a white diagonal-cross brush flood-filled from each canvas
// point, bounded by the pen's colour and kept within the box of the points (which
// lie on the figure): a point the outline missed (a corner the rectangle leaves
// out, a line too short to draw) hatches no more than that box, never the sheet
// around the figure.
void HatchFloodFill(platform::Canvas& canvas, std::span<const platform::CanvasPoint> points);
// Pen colour, style and width in one call.
void SetPen(platform::Canvas& canvas, TColor color, platform::PenStyle style, std::int32_t width);
void SetBrush(platform::Canvas& canvas, TColor color, platform::BrushStyle style);

}  // namespace schematic
