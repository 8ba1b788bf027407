#pragma once
// The arc primitive: boxes, hit test, selection, drawing, moves, outlines for
// clearance checks and pour, the centre line and point strings for Gerber output,
// and the closed contour of the arc.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/model/shapes/BasePCBArc.h"
#include "board/model/shapes/PCBShapeProtocol.h"
#include "geometry/GeoTypes.h"

namespace board {

class TPCBBoardOutLine;

class TPCBArc : public TBasePCBArc {
 public:
  TPCBArc() = default;

  // GetArcBox of the end points and centre, widened by Round(width / 2), stored
  // as the Box. RecalcBox is the same.
  void UpdateBox();
  void RecalcBox() { UpdateBox(); }
  // The same box widened by width div 2, not stored.
  TRect GetBoundRect() const;
  // The box of the arc as drawn with that offset, rotation and flip.
  TRect GetTransformedBox(std::int32_t dx, std::int32_t dy, std::int32_t rotation, std::uint8_t flip) const;

  // The point lies on the arc's band, widened by extend. Needs an up-to-date Box.
  bool HitTest(const TPoint& point, std::int32_t extend) const;

  // The shared selection operations, on GetBoundRect; redraws in display mode 0.
  template <class List>
  void SelectInRect(List& list, const TRect& rect, std::uint8_t insideMode, std::uint8_t selectMode) {
    SelectShapeInRect(*this, list, GetBoundRect(), rect, insideMode, selectMode, 0);
  }
  template <class List>
  void SelectAtPoint(List& list, std::uint8_t allFlag, const TPoint& point, std::uint8_t singleFlag,
                     std::int32_t extend) {
    SelectShapeAtPoint(*this, list, allFlag, point, singleFlag, extend, 0);
  }

  // Draws through the drawing layer: a full circle as a hollow circle, else an arc.
  void Draw(const TShapeDrawArgs& args);
  // Copies the screen area of GetBoundRect, transformed, from the back buffer.
  void RefreshScreenArea(std::int32_t clientHeight, std::int32_t dx, std::int32_t dy, std::int32_t rotation,
                         std::uint8_t flip);

  // Centre and end points by the offset (RadiusPoint stays), then UpdateBox.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // Angle in degrees; the centre turns about (x, y) unless aboutOwnCentre is not 0.
  void Rotate(std::int32_t x, std::int32_t y, double angle, std::uint8_t aboutOwnCentre);
  // To the flip layer; centre and end points mirrored about the vertical line
  // through the axis point, start and end exchanged; angles kept; UpdateBox.
  void Flip(const TPoint& axis);
  // Swaps contents (not the selected flags). Nothing for nil.
  void Exchange(TPCBArc* other) { ExchangeShapes(*this, other); }

  // The closed outline of the arc widened by width div 2 + extend.
  void UpdateOutline(std::int32_t extend);
  // The open polyline along the arc at radius Radius + extend.
  void UpdateCenterline(std::int32_t extend);
  void ClearOutline() { OutlinePoints.clear(); }
  // String i is "x?y?D02*?" for the first point of OutlinePoints and "x?y?*?" for
  // the others; the array is grown when shorter than the outline.
  void GetGerberPoints(std::vector<std::string>& strings) const;
  // Appends a closed contour of one counter-clockwise arc element.
  void AddContourTo(std::vector<std::unique_ptr<TPCBBoardOutLine>>& list) const;

 private:
  // Centre, start and end as drawn: moved, turned and flipped per args, then
  // mirrored about the board centre when the own layer is mirrored.
  void TransformForDraw(const TShapeDrawArgs& args, TPoint& centre, TPoint& start, TPoint& end) const;
  // Distance of the end points.
  platform::Extended Chord() const;
};

}  // namespace board
