/*
 * Supplies the steps that shape drawing, selection and refresh have in common, reading the current
 * stack, view, options and canvases from DrawingContext at each call. A Draw first asks
 * GetShapeDrawLayer for its layer, then transforms its points and lets IsShapeInView decide
 * whether to go on. Selection redraws go to the buffer canvas, and RefreshShapeArea then copies
 * the touched area to the window. The remaining functions do coordinate arithmetic and build the
 * polygon that stands for a circle.
 */
#include "board/model/shapes/PCBShapeProtocol.h"

#include "platform/Numerics.h"

#include <limits>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/display/PCBView.h"
#include "geometry/GeoBasic.h"

namespace board {

using platform::Extended;

const TLayer* GetShapeDrawLayer(std::int32_t layer, const TShapeDrawArgs& args, std::uint8_t* overlay) {
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  if (stack == nullptr) return nullptr;
  const std::int32_t code = args.Flip == 1 ? stack->GetFlipLayer(layer) : layer;
  const TLayer* drawn = stack->GetLayer(code);
  // With Flip 1 these flags are those of the flip layer, so a shape can vanish or appear by being
  // flipped.
  if (drawn == nullptr || drawn->GetEnabled() == 0 || drawn->GetVisible() == 0) return nullptr;
  // Written only on success, so the caller must initialise its overlay variable itself.
  if (overlay != nullptr) *overlay = code == stack->GetCurrentLayerCode() ? 1 : 0;
  return drawn;
}

TPoint TransformShapePoint(const TPoint& point, const TShapeDrawArgs& args) {
  // Moved in 64 bits and held at the 32-bit ends, so a far offset cannot wrap.
  auto clamp = [](std::int64_t v) {
    return static_cast<std::int32_t>(v < INT32_MIN ? INT32_MIN : (v > INT32_MAX ? INT32_MAX : v));
  };
  // The pivot of the turn and the mirror is (DX, DY), where the shape's local origin lands. With
  // DX 1000 and Rotation 900000, point (100, 50) moves to (1100, 50) and turns to (950, 100); Flip
  // 1 then makes it (1050, 100). Mirroring before turning would give (950, -100).
  TPoint p{clamp(static_cast<std::int64_t>(point.X) + args.DX), clamp(static_cast<std::int64_t>(point.Y) + args.DY)};
  if (args.Rotation != 0) {
    TPoint turned{};
    // The floating divisor keeps fractions of a degree: 455000 is 45.5.
    RotatePoint(&turned, p.X, p.Y, args.DX, args.DY, args.Rotation / 10000.0);
    p = turned;
  }
  if (args.Flip == 1) {
    TPoint mirrored{};
    FlipPoint(&mirrored, p.X, p.Y, args.DX, args.DY);
    p = mirrored;
  }
  return p;
}

bool IsShapeLayerMirrored(std::int32_t layer) {
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  if (stack == nullptr || DrawingContext.CurrentBoardOption == nullptr) return false;
  const TLayer* own = stack->GetLayer(layer);
  return own != nullptr && own->GetMirror() != 0;
}

TPoint BoardMirrorPoint(const TPoint& point) {
  const TPCBBoardOption* option = DrawingContext.CurrentBoardOption;
  if (option == nullptr) return point;
  const TPoint centre = option->GetMirrorCenter();
  TPoint mirrored{};
  FlipPoint(&mirrored, point.X, point.Y, centre.X, centre.Y);
  return mirrored;
}

bool IsShapeInView(const TShapeDrawArgs& args, const TRect& box) {
  return args.Force == 1 || IsBoxInView(box);
}

void RefreshShapeArea(const TRect& box, std::int32_t clientHeight, std::int32_t dx, std::int32_t dy,
                      std::int32_t rotation, std::uint8_t flip) {
  if (DrawingContext.CurrentView == nullptr) return;
  TShapeDrawArgs args;
  args.DX = dx;
  args.DY = dy;
  args.Rotation = rotation;
  args.Flip = flip;
  const TPoint a = TransformShapePoint({box.Left, box.Top}, args);
  const TPoint b = TransformShapePoint({box.Right, box.Bottom}, args);
  TRect area{};
  // A turn or mirror can exchange left with right or top with bottom, so the two corners are put
  // in order again before copying.
  GetBox(&area, a.X, a.Y, b.X, b.Y, 0);
  CopyScreenArea(area, clientHeight, DrawingContext.CurrentView, DrawingContext.WindowCanvas,
                 DrawingContext.BufferCanvas);
}

std::int32_t GetShapeFlipLayer(std::int32_t code) {
  // Without a current stack, the flip map of a new stack of the 73 default layers.
  static const TLayerStack kDefaultStack;
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  if (stack == nullptr) stack = &kDefaultStack;
  const std::int32_t flipped = stack->GetFlipLayer(code);
  return stack->GetLayer(flipped) != nullptr ? flipped : code;
}

bool IsShapeLayerSelectable(std::int32_t layer) {
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  return stack != nullptr && stack->IsLayerSelectable(layer) == 1;
}

std::int32_t GetCurrentClientHeight() {
  const TSchPCBView* view = DrawingContext.CurrentView;
  return view != nullptr ? view->GetClientHeight() : 0;
}

TShapeDrawArgs SelectionRedrawArgs(std::uint8_t mode) {
  TShapeDrawArgs args;
  // Drawing goes to the buffer because the refresh that follows copies from there; a window draw
  // would be overwritten by the old buffer contents.
  args.CanvasSel = 1;
  args.Force = 1;
  args.Mode = mode;
  args.AltColour = kSelectionAltColour;
  return args;
}

TShapeDrawArgs SelectionShowArgs(std::uint8_t mode) {
  TShapeDrawArgs args = SelectionRedrawArgs(mode);
  args.CanvasSel = 0;
  return args;
}

bool IsBoxInsideSelectionRect(const TRect& shapeBox, const TRect& rect) {
  // The containing rectangle goes first and the shape's box second; exchanging them would ask the
  // opposite question.
  return IsBoxIncludeAnotherBox(rect.Left, rect.Top, rect.Right, rect.Bottom, shapeBox.Left, shapeBox.Top,
                                shapeBox.Right, shapeBox.Bottom, 1) != 0;
}

std::int32_t ClampShapeCoord(std::int64_t value) { return platform::ClampToInt32(value); }

TPoint OffsetShapePoint(const TPoint& p, std::int64_t dx, std::int64_t dy) {
  // The 64-bit offset widens the sum, so 2147483647 + 10 is held at 2147483647 instead of
  // wrapping.
  return {ClampShapeCoord(p.X + dx), ClampShapeCoord(p.Y + dy)};
}

TPoint RotateShapePoint(std::int32_t px, std::int32_t py, std::int32_t x, std::int32_t y, double c, double s) {
  const platform::Extended rx = static_cast<platform::Extended>(px) - x;
  const platform::Extended ry = static_cast<platform::Extended>(py) - y;
  // The pivot is added before rounding, so each coordinate is rounded just once.
  return {ClampShapeCoord(platform::Round(rx * c - ry * s + x)), ClampShapeCoord(platform::Round(ry * c + rx * s + y))};
}

std::int32_t GetSegmentCount(std::int32_t radius) {
  if (radius <= 100000) return 8;
  if (radius <= 500000) return 16;
  // Adding 499999 makes the division round up: 500001 and 1000000 both give one step and 24 sides,
  // 1000001 gives two steps and 32.
  const std::int64_t steps = (static_cast<std::int64_t>(radius) - 500000 + 499999) / 500000;
  return static_cast<std::int32_t>(16 + 8 * steps);
}

void AppendCircumscribedPolygon(std::vector<TPoint>& points, const TPoint& centre, std::int32_t radius) {
  const std::int32_t n = GetSegmentCount(radius);
  const Extended d = radius;
  // Half the angle between neighbouring vertices. There are at least 8 sides, so the sine of twice
  // this step, used as divisor below, is not zero.
  const Extended step = kShapePi / n;
  const Extended s2 = platform::Sin(2 * step);
  // Equals radius / cos(step), the distance at which the sides touch the circle: radius 100000
  // with 8 sides puts the vertex 108239 from the centre.
  points.push_back({platform::RoundToInt(centre.X + 2 * d * platform::Sin(step) / s2), centre.Y});
  for (std::int32_t i = 1; i < n; ++i) {
    const Extended next = (2 * i + 1) * step;
    const Extended prev = (2 * i - 1) * step;
    // The sine and cosine differences reduce to that same distance at angle -2 * i * step. With 8
    // sides, i = 2 is a quarter turn and gives x 0 and y -108239 for radius 100000.
    const Extended x = (platform::Sin(next) - platform::Sin(prev)) / s2 * d;
    const Extended y = d * (platform::Cos(next) - platform::Cos(prev)) / s2;
    points.push_back({platform::RoundToInt(centre.X + x), platform::RoundToInt(centre.Y + y)});
  }
}

}  // namespace board
