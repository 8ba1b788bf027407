#pragma once
// The polygon primitive: box, hit test, the self-crossing test of the editor,
// selection, drawing, moves, rotation and flip, and its vertices as a polygon
// for the outline collectors.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/shapes/BasePCBPolygon.h"
#include "board/model/display/ExtendPolygon.h"
#include "board/model/shapes/PCBShapeProtocol.h"
#include "geometry/GeoTypes.h"

namespace board {

class TPCBPolygon : public TBasePCBPolygon {
 public:
  // Unlike the other primitives a new polygon is all zero: no vertices, layer 0,
  // no net, not a keep-out. Its creator sets the layer.
  TPCBPolygon();

  // Least x, greatest y, greatest x, least y over all of Points; the Box is left
  // as it is while there are fewer than two vertices. RecalcBox is the same.
  void UpdateBox();
  void RecalcBox() { UpdateBox(); }
  // The box of the vertices as drawn with that offset, rotation and flip; `box`
  // is left unwritten when there are fewer than two vertices.
  void GetTransformedBox(std::int32_t dx, std::int32_t dy, std::int32_t rotation, std::uint8_t flip,
                         TRect& box) const;

  // The point lies in the polygon or on its edge; extend is not used.
  bool HitTest(const TPoint& point, std::int32_t extend) const;
  // Whether the edge being added crosses an earlier one at a point that is not
  // an end of either: the closing edge (last to first vertex) when `closing` is
  // not 0, else the last edge. False for two vertices or fewer.
  bool CrossesItself(std::uint8_t closing) const;

  // The shared selection operations, on the Box as stored; redraws in mode 0.
  template <class List>
  void SelectInRect(List& list, const TRect& rect, std::uint8_t insideMode, std::uint8_t selectMode) {
    SelectShapeInRect(*this, list, GetBox(), rect, insideMode, selectMode, 0);
  }
  template <class List>
  void SelectAtPoint(List& list, std::uint8_t allFlag, const TPoint& point, std::uint8_t singleFlag,
                     std::int32_t extend) {
    SelectShapeAtPoint(*this, list, allFlag, point, singleFlag, extend, 0);
  }

  // Draws the transformed vertices as one polygon: hollow for a keep-out, else
  // filled. A polygon without vertices draws nothing.
  void Draw(const TShapeDrawArgs& args);
  // Copies the screen area of the Box as stored, transformed, from the back buffer.
  void RefreshScreenArea(std::int32_t clientHeight, std::int32_t dx, std::int32_t dy, std::int32_t rotation,
                         std::uint8_t flip);

  // The first PointCount vertices by the offset, then UpdateBox.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // Angle in degrees counter-clockwise about (x, y), or about vertex 1 when
  // aboutFirstVertex is not 0; the first PointCount vertices; then UpdateBox.
  void Rotate(std::int32_t x, std::int32_t y, double angle, std::uint8_t aboutFirstVertex);
  // To the flip layer; the first PointCount vertices mirrored about the vertical
  // line through the axis point; UpdateBox.
  void Flip(const TPoint& axis);
  // Into the frame of an origin turned by `angle` (1/10000 degree): every vertex
  // turned about the origin by -angle, then taken relative to it. The Box stays.
  void MakeRelative(const TPoint& origin, std::int32_t angle);
  // Appends a new polygon of the first PointCount vertices; the list owns it.
  void AddPolygonTo(std::vector<std::unique_ptr<TExtendPolygon>>& list) const;
  // Swaps contents (not the selected flags). Nothing for nil.
  void Exchange(TPCBPolygon* other) { ExchangeShapes(*this, other); }

 private:
  // Points as drawn with the arguments, the mirrored-layer step included.
  std::vector<TPoint> TransformedPoints(const TShapeDrawArgs& args) const;
};

}  // namespace board
