#pragma once
// Free routines the sheet frame uses to show the handles of a selected object and
// the guides while an arc, pie or elliptical arc is placed or reshaped, and to find
// the handle in the middle of a circular arc.

#include <cstdint>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"

namespace schematic {

class TSchPCBView;
class TPieChart;
class TEllipticalArc;

// (ToScreenX(x), ClientHeight - ToScreenY(y)).
platform::CanvasPoint ToScreenPoint(const TPoint& point, const platform::Canvas& canvas, const TSchPCBView& view);
// (ToScreenX(x), ToScreenY(y)): rows counted from the bottom edge.
platform::CanvasPoint ToScreenPointUnflipped(const TPoint& point, const platform::Canvas& canvas,
                                             const TSchPCBView& view);
// A small square about the screen point with a pen of 5 pixels.
void DrawHandle(platform::Canvas& canvas, const TSchPCBView& view, const TPoint& point, platform::TColor color);
// A dotted one-pixel line from a to b; the pen style is put back to solid.
void DrawDottedLine(platform::Canvas& canvas, const TSchPCBView& view, const TPoint& a, platform::TColor color,
                    const TPoint& b);
// The dotted part of the pie's circle outside the pie; the pen style is put back to solid.
void DrawPieGuide(platform::Canvas& canvas, const TSchPCBView& view, const TPieChart& pie, platform::TColor color);
// The same for the ellipse of an elliptical arc.
void DrawEllipticalArcGuide(platform::Canvas& canvas, const TSchPCBView& view, const TEllipticalArc& arc,
                            platform::TColor color);
// The point halfway along the circular arc of radius r from the start point counter-
// clockwise to the end point: found geometrically between two candidates, and
// confirmed by a pixel of the arc drawn in black on the scratch canvas.
TPoint FindArcMiddle(std::int32_t r, const TPoint& startPoint, const TPoint& endPoint, const TPoint& center,
                     const TSchPCBView& view, platform::Canvas& scratch);
// The two points of the line through p1 and p2 at distance 2r from p2, the first with
// the larger x, each coordinate rounded to a multiple of 1000. p1.x must differ from p2.x.
void PointsAtDoubleRadius(std::int32_t r, const TPoint& p1, const TPoint& p2, TPoint& first, TPoint& second);
// Bisects between a (farther than d from c) and b (nearer) until the midpoint lies
// within 1 of distance d from c. The rounds are bounded, and the search stops once the
// midpoint no longer moves: with a bracket that does not hold it would never end.
TPoint BisectToDistance(TPoint a, TPoint b, const TPoint& c, std::int32_t d);

}  // namespace schematic
