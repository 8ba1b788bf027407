#pragma once
// The text primitive: measuring through a canvas, the corners of its box, hit
// test and selection, drawing through the drawing layer or straight onto a
// canvas with a rotated font, moves, rotation and flip.

#include <array>
#include <cstdint>
#include <vector>

#include "board/model/shapes/BasePCBText.h"
#include "board/model/shapes/PCBShapeProtocol.h"
#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"

namespace board {

class TSchPCBView;

class TPCBText : public TBasePCBText {
 public:
  // The margin by which the refreshed screen area exceeds the text box (1/10000 mil).
  static constexpr std::int32_t kRefreshMargin = 1000000;

  TPCBText() = default;

  // The font size a text is measured at (points at the font's resolution).
  static constexpr std::int32_t kMeasureSize = 1000;

  // Takes the text's extents on the canvas in its font at kMeasureSize and
  // scales them to Height for BoxWidth and BoxHeight (world units): the box of
  // the text as drawn at any zoom, whatever the view is when measuring.
  // TextWidth and TextHeight are that box in the view's pixels. The Outline and
  // Box are then laid out anew from the new extents (LayOut).
  void Measure(platform::Canvas& canvas, const TSchPCBView& view);
  // The canvas's font as Measure sets it: the text's face at kMeasureSize.
  platform::CanvasFont MeasureFont(const platform::Canvas& canvas) const;

  // The box corners from the anchor: right along the base line, then down;
  // mirrored about the anchor's vertical line when Mirror is 1, then turned about
  // the anchor by Rotation. Fills points 0..last, at most the four corners.
  void GetCorners(TPoint* points, std::int32_t last) const;
  std::array<TPoint, 4> GetCorners() const;

  // Measures first when both canvas and view are given; then LayOut (dx, dy).
  void UpdateOutline(platform::Canvas* canvas, const TSchPCBView* view, std::int32_t dx, std::int32_t dy);
  // The corners, moved by (dx, dy), become the Outline, and UpdateBox.
  void LayOut(std::int32_t dx, std::int32_t dy);
  // The Outline's points.
  void GetOutlinePoints(std::vector<TPoint>& points) const { points = Outline.GetPoints(); }

  void UpdateBox() { Outline.GetBox(Box); }
  // Least and greatest x and y of the corners, moved by (dx, dy).
  TRect GetShiftedBox(std::int32_t dx, std::int32_t dy) const;
  // The anchor as drawn with that offset, rotation and flip, widened by BoxWidth
  // left and right and by BoxHeight up and down.
  TRect GetTransformedBox(std::int32_t dx, std::int32_t dy, std::int32_t rotation, std::uint8_t flip) const;

  // The Outline, grown by extend, holds the point. The Outline must have been built.
  bool HitTest(const TPoint& point, std::int32_t extend) const;

  // The shared selection operations; the rubber band takes the corner box, a click
  // takes only a text whose box has a width and a height.
  template <class List>
  void SelectInRect(List& list, const TRect& rect, std::uint8_t insideMode, std::uint8_t selectMode) {
    SelectShapeInRect(*this, list, GetShiftedBox(0, 0), rect, insideMode, selectMode, 0);
  }
  template <class List>
  void SelectAtPoint(List& list, std::uint8_t allFlag, const TPoint& point, std::uint8_t singleFlag,
                     std::int32_t extend) {
    if (BoxWidth <= 0 || BoxHeight <= 0) return;
    SelectShapeAtPoint(*this, list, allFlag, point, singleFlag, extend, 0);
  }

  // The shared drawing arguments; their Mode is replaced by the draw mode's entry
  // for strings. Direct not 0 draws straight onto the chosen canvas with a rotated
  // font instead of through the drawing layer (no culling, no display list).
  void Draw(const TShapeDrawArgs& args, std::uint8_t direct = 0);
  // Draws the text onto a given canvas through a given view, anchor and angle, as
  // the Gerber writer traces texts; the canvas's pen and brush are put back.
  void DrawOnCanvas(platform::Canvas* canvas, const TSchPCBView* view, std::uint8_t flip, std::uint8_t mode,
                    const TPoint& anchor, std::int32_t angle, TColorValue altColour, std::uint8_t useAlt,
                    std::uint8_t ghost);
  // The shifted corner box widened by kRefreshMargin, transformed; with the link
  // line shown, the box of anchor and link point too.
  void RefreshScreenArea(std::int32_t clientHeight, std::int32_t dx, std::int32_t dy, std::int32_t rotation,
                         std::uint8_t flip);

  // The anchor and the Outline by the offset, then UpdateBox.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // Angle in degrees about (x, y), or about the anchor when aboutAnchor is not 0:
  // anchor and Outline turn, Rotation grows by the angle; then UpdateBox.
  void Rotate(std::int32_t x, std::int32_t y, double angle, std::uint8_t aboutAnchor);
  // To the flip layer; a rotation off the quarter turns becomes 180 degrees minus
  // itself; the anchor mirrored about the vertical line through the axis point;
  // Mirror toggled; then laid out from the stored box with the new Mirror, on
  // the side of the anchor where the text is now drawn.
  void Flip(const TPoint& axis);
  // Swaps contents (not the selected flags). Nothing for nil.
  void Exchange(TPCBText* other) { ExchangeShapes(*this, other); }

 private:
  // The anchor as drawn: moved, turned and flipped by the arguments, then mirrored
  // about the board area's centre when the text's own layer is output-mirrored.
  TPoint TransformAnchor(const TShapeDrawArgs& args) const;
  // The canvas font: the text font's pitch, character set, name, style and the
  // colour given, at the view's screen length of Height (scaled to the canvas
  // font's resolution). Returns that screen length.
  std::int64_t SetCanvasFont(platform::Canvas& canvas, const TSchPCBView& view, platform::TColor color) const;
  // Straight onto a canvas: transparent background, the text font, a rotated font
  // or (Mirror 1) the mirrored glyph outlines. The text font then takes the canvas
  // font's settings.
  void DrawDirect(platform::Canvas* canvas, const TSchPCBView* view, const TPoint& anchor, std::int32_t angle);
  // A black dotted one-pixel line from the anchor to the link point.
  void DrawLink(platform::Canvas& canvas, const TSchPCBView& view, const TPoint& anchor) const;
};

}  // namespace board
