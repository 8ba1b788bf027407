#pragma once
// The drawable pad shape: the stored part plus its outline (the four corners of its
// unrotated rectangle about the origin, kept in step with the sizes), a closed
// polygon for the clearance checks built on demand, drawing and boxes.

#include <array>
#include <cstdint>
#include <vector>

#include "board/model/pads/BasePan.h"
#include "board/model/display/ExtendPolygon.h"
#include "geometry/GeoTypes.h"

namespace board {

struct TDrawArgs;

// The figure a shape or a hole is drawn as: four corners and, for round figures,
// the centres of the two end circles.
struct TPadFigure {
  std::array<TPoint, 4> Points{};
  TPoint EndA{0, 0};
  TPoint EndB{0, 0};
};

class TPan : public TBasePan {
 public:
  // The stored defaults, ImportLayer -3, an empty ShapePolygon and the outline of
  // a 620000 x 620000 rectangle.
  TPan();

  // When the value differs: store it and UpdateOutline.
  void SetXSize(std::int32_t value);
  void SetYSize(std::int32_t value);
  // AssignBase, then UpdateOutline. Nothing for nil.
  void Assign(const TBasePan* source);
  // Exchanges layer, sizes and shape through a temporary copy. Nothing for nil.
  void Swap(TPan* other);

  std::int32_t GetImportLayer() const { return ImportLayer; }
  void SetImportLayer(std::int32_t value) { ImportLayer = value; }

  // Four points from hx = XSize div 2, hy = YSize div 2:
  // (-hx, +hy), (-hx, -hy), (+hx, -hy), (+hx, +hy).
  void UpdateOutline();
  const TExtendPolygon& GetOutlinePolygon() const { return Outline; }
  // Copies the outline's points, in order, into `points` when it holds at least
  // four; otherwise `points` is left untouched.
  void GetOutline(std::vector<TPoint>& points) const;

  // The closed polygon about the origin: a circumscribed n-gon and its first point
  // again for a circle, else the rectangle of the sizes (obrounds too), 5 points.
  void BuildShapePolygon();
  const std::vector<TPoint>& GetShapePolygon() const { return ShapePolygon; }

  // The figure of this shape placed at `location`, turned by `rotation` (1/10000
  // degree) about it, mirrored about the vertical line through it when notMirrored
  // is 0, and about the board area's centre line when boardMirror is 1. A circle
  // sets only EndA = EndB = location; a rectangle leaves EndA and EndB as given.
  void ComputeDrawPoints(TPoint location, std::int32_t rotation, std::uint8_t notMirrored, std::uint8_t boardMirror,
                         TPadFigure& figure) const;
  // The same for any shape kind and sizes; with roundAsObround 1 a round figure of
  // equal sizes is a lying obround of length 0 instead of a circle (holes).
  static void ComputeFigure(std::uint8_t shape, std::int32_t xSize, std::int32_t ySize, std::uint8_t roundAsObround,
                            TPoint location, std::int32_t rotation, std::uint8_t notMirrored, std::uint8_t boardMirror,
                            TPadFigure& figure);

  // Draws the shape at `location` with the drawing layer's pad routines: round as
  // DrawRoundedPad, rectangular as DrawPadQuad; nothing for draw mode 2 or another
  // kind. boardMirror is the drawn layer's output mirror flag.
  void Draw(const TDrawArgs& style, std::uint8_t notMirrored, std::int32_t rotation, std::uint8_t boardMirror,
            TPoint location) const;

  // Box of the shape's rectangle placed at (x, y): a positive rotation (reduced
  // below 360 degrees) turns the corners, and then notMirrored 0 mirrors them; a
  // non-zero clearance widens every side.
  TRect GetBox(std::int32_t clearance, std::int32_t x, std::int32_t y, std::int32_t rotation,
               std::uint8_t notMirrored) const;

 private:
  TExtendPolygon Outline;             // owned; four points about the origin
  std::int32_t ImportLayer = -3;      // the foreign board import's layer number; -3 when not imported
  std::vector<TPoint> ShapePolygon;   // as the last BuildShapePolygon left it
};

}  // namespace board
