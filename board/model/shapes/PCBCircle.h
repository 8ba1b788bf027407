#pragma once
// The circle primitive: box, hit test, selection, drawing, moves, its square
// outline, the polygon and point strings for Gerber output, and its closed
// contour of two half circles.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/model/shapes/BasePCBCircle.h"
#include "board/model/shapes/PCBShapeProtocol.h"
#include "geometry/GeoTypes.h"

namespace board {

class TPCBBoardOutLine;

class TPCBCircle : public TBasePCBCircle {
 public:
  TPCBCircle() = default;

  // The square centre +- Radius, corners ordered, widened by 1 on every side.
  void UpdateBox();
  TRect GetUpdatedBox() {
    UpdateBox();
    return Box;
  }
  // The same square about the centre as drawn with that offset, rotation and flip.
  TRect GetTransformedBox(std::int32_t dx, std::int32_t dy, std::int32_t rotation, std::uint8_t flip) const;

  // The whole disc, grown by extend, counts.
  bool HitTest(const TPoint& point, std::int32_t extend) const;

  // The shared selection operations, on the recomputed Box; redraws use the
  // draw mode's display mode for circles.
  template <class List>
  void SelectInRect(List& list, const TRect& rect, std::uint8_t insideMode, std::uint8_t selectMode) {
    const TRect box = GetUpdatedBox();
    SelectShapeInRect(*this, list, box, rect, insideMode, selectMode, RedrawMode());
  }
  template <class List>
  void SelectAtPoint(List& list, std::uint8_t allFlag, const TPoint& point, std::uint8_t singleFlag,
                     std::int32_t extend) {
    SelectShapeAtPoint(*this, list, allFlag, point, singleFlag, extend, RedrawMode());
  }

  // Filled, or hollow for a keep-out, with a pen one coordinate unit wide.
  void Draw(const TShapeDrawArgs& args);
  // Copies the screen area of the recomputed Box, transformed, from the back buffer.
  void RefreshScreenArea(std::int32_t clientHeight, std::int32_t dx, std::int32_t dy, std::int32_t rotation,
                         std::uint8_t flip);

  // The four corners of the square around the circle, from the top-left
  // clockwise; then UpdateBox.
  void UpdateOutline();
  // The circumscribed polygon (vertex 0 on the positive x axis, the others
  // clockwise) followed by vertex 0 again.
  void UpdatePoints();
  // UpdatePoints; string i is "x?y?D02*?" for the first point and "x?y?*?" for
  // the others. The array is grown when shorter than Points.
  void GetGerberPoints(std::vector<std::string>& strings);
  // Appends a closed contour of two clockwise half circles, left to right and back.
  void AddContourTo(std::vector<std::unique_ptr<TPCBBoardOutLine>>& list) const;

  // Centre and Outline by the offset (Points stay), then UpdateBox.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // Angle in degrees about (x, y), or about the centre when aboutOwnCentre is
  // not 0; the Outline turns along, Points stay. Then UpdateBox.
  void Rotate(std::int32_t x, std::int32_t y, double angle, std::uint8_t aboutOwnCentre);
  // To the flip layer; the centre mirrored about the vertical line through the
  // axis point; UpdateBox. Outline and Points stay.
  void Flip(const TPoint& axis);
  // Swaps contents (not the selected flags). Nothing for nil.
  void Exchange(TPCBCircle* other) { ExchangeShapes(*this, other); }

 private:
  // The centre as drawn: moved, turned and flipped per args, then mirrored about
  // the board centre when the own layer is mirrored.
  TPoint TransformCentre(const TShapeDrawArgs& args) const;
  // The current draw mode's display mode for circles; 0 without one.
  static std::uint8_t RedrawMode();
};

}  // namespace board
