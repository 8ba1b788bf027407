#pragma once
// The line primitive: length, box, hit test, selection, drawing, moves, its
// covering rectangle as outline, and the footprint-relative form used by imports.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/shapes/BasePCBLine.h"
#include "board/model/shapes/PCBShapeProtocol.h"
#include "geometry/GeoTypes.h"

namespace board {

class TExtendPolygon;

class TPCBLine : public TBasePCBLine {
 public:
  TPCBLine() = default;

  // GetDistance of the end points.
  double GetLength() const;

  // The box of the end points widened by Round(Width / 2).
  void UpdateBox();
  TRect GetUpdatedBox() {
    UpdateBox();
    return Box;
  }
  // The box of the end points as drawn with that offset, rotation and flip,
  // widened by Width div 2.
  TRect GetTransformedBox(std::int32_t dx, std::int32_t dy, std::int32_t rotation, std::uint8_t flip) const;

  // The rectangle covering the line with half width Round(Width / 2), reaching
  // as far beyond both ends, becomes the Outline; then UpdateBox.
  void UpdateOutline();
  // The Outline's points; the array is grown when shorter.
  void GetOutlinePoints(std::vector<TPoint>& points) const;

  // The point lies in the Outline grown by extend. False until UpdateOutline has
  // built the four corners.
  bool HitTest(const TPoint& point, std::int32_t extend) const;

  // The shared selection operations, on the recomputed Box; redraws in display mode 0.
  template <class List>
  void SelectInRect(List& list, const TRect& rect, std::uint8_t insideMode, std::uint8_t selectMode) {
    const TRect box = GetUpdatedBox();
    SelectShapeInRect(*this, list, box, rect, insideMode, selectMode, 0);
  }
  template <class List>
  void SelectAtPoint(List& list, std::uint8_t allFlag, const TPoint& point, std::uint8_t singleFlag,
                     std::int32_t extend) {
    SelectShapeAtPoint(*this, list, allFlag, point, singleFlag, extend, 0);
  }

  // A segment with the pen width Width.
  void Draw(const TShapeDrawArgs& args);
  // Copies the screen area of the recomputed Box, transformed, from the back buffer.
  void RefreshScreenArea(std::int32_t clientHeight, std::int32_t dx, std::int32_t dy, std::int32_t rotation,
                         std::uint8_t flip);

  // Both end points and the Outline by the offset, then UpdateBox.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // Angle in degrees about (x, y), or about the start point when aboutStart is
  // not 0; the Outline turns along. Then UpdateBox.
  void Rotate(std::int32_t x, std::int32_t y, double angle, std::uint8_t aboutStart);
  // To the flip layer; both end points mirrored about the vertical line through
  // the axis point; UpdateBox. The Outline keeps its corners until UpdateOutline.
  void Flip(const TPoint& axis);
  // Into the frame of an origin turned by `angle` (1/10000 degree): the end points
  // turned about the origin by -angle, then taken relative to it.
  void MakeRelative(const TPoint& origin, std::int32_t angle);
  // Appends a new two-point polygon, start and end, to the list.
  void AddSegmentTo(std::vector<std::unique_ptr<TExtendPolygon>>& list) const;
  // Swaps contents (not the selected flags). Nothing for nil.
  void Exchange(TPCBLine* other) { ExchangeShapes(*this, other); }

 private:
  // Both end points as drawn: moved, turned and flipped per args, then mirrored
  // about the board centre when the own layer is mirrored.
  void TransformForDraw(const TShapeDrawArgs& args, TPoint& start, TPoint& end) const;
};

}  // namespace board
