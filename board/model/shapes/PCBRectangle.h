#pragma once
// The rectangle primitive: box, sides, outline, hit test, selection, drawing,
// moves, rotation and flip, and the dotted frame of the rectangle being drawn.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/shapes/BasePCBRectangle.h"
#include "board/model/display/ExtendPolygon.h"
#include "board/model/shapes/PCBShapeProtocol.h"
#include "geometry/GeoTypes.h"

namespace platform {
class Canvas;
}

namespace board {

class TSchPCBView;

class TPCBRectangle : public TBasePCBRectangle {
 public:
  TPCBRectangle() = default;

  // Least x, greatest y, greatest x, least y of the four corners; not widened.
  void UpdateBox();
  const TRect& GetUpdatedBox() {
    UpdateBox();
    return GetBox();
  }
  // The least and greatest x and y of the corners moved by the offset, turned
  // about it and mirrored about it for flip 1 (without the mirrored-layer step).
  TRect GetTransformedBox(std::int32_t dx, std::int32_t dy, std::int32_t rotation, std::uint8_t flip) const;

  // Length of side 1-4 and of side 1-3, measured in whole mil (coordinates
  // truncated to mil first), in 1/10000 mil.
  std::int64_t GetWidth() const;
  std::int64_t GetHeight() const;

  // The Outline becomes corners 1, 3, 2, 4; then UpdateBox.
  void UpdateOutline();
  void GetOutlinePoints(std::vector<TPoint>& points) const { points = Outline.GetPoints(); }

  // The point lies in the Outline grown by extend. False while the Outline has
  // not been built.
  bool HitTest(const TPoint& point, std::int32_t extend) const;

  // The shared selection operations, on GetUpdatedBox; redraws in display mode 0.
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

  // Draws the transformed corners as a quad: hollow for a keep-out, else filled.
  void Draw(const TShapeDrawArgs& args);
  // Copies the screen area of GetUpdatedBox, transformed, from the back buffer.
  void RefreshScreenArea(std::int32_t clientHeight, std::int32_t dx, std::int32_t dy, std::int32_t rotation,
                         std::uint8_t flip);

  // Corners and Outline by the offset, then UpdateBox.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // Angle in degrees counter-clockwise about (x, y), or about corner 1 when
  // aboutFirstCorner is not 0; corners, rotation and Outline; then UpdateBox.
  void Rotate(std::int32_t x, std::int32_t y, double angle, std::uint8_t aboutFirstCorner);
  // To the flip layer; rotation 1800000 - Rotation (kept in 0..3599999 for a
  // rotation in range); corners mirrored about the vertical line through the
  // axis point; UpdateBox. The Outline is not mirrored.
  void Flip(const TPoint& axis);
  // Appends a new polygon assigned from the Outline; the list owns it.
  void AddPolygonTo(std::vector<std::unique_ptr<TExtendPolygon>>& list) const;
  // The axis-parallel frame from corner 1 to corner 2 in white dots, brush clear
  // (colour black); the canvas keeps that pen and brush. Nothing for nil.
  void DrawDottedFrame(platform::Canvas* canvas, const TSchPCBView* view) const;
  // Swaps contents (not the selected flags). Nothing for nil.
  void Exchange(TPCBRectangle* other) { ExchangeShapes(*this, other); }

 private:
  // Corners 3, 2, 4, 1 as drawn with the arguments, the mirrored-layer step
  // included when `boardMirror` is set.
  std::array<TPoint, 4> TransformedCorners(const TShapeDrawArgs& args, bool boardMirror) const;
};

}  // namespace board
