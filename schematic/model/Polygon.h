#pragma once
// The polygon of sheets and symbols: any number of vertices, closed from the last
// back to the first, with the border, fill and transparency of closed figures.

#include <cstdint>
#include <vector>

#include "geometry/GeoTypes.h"
#include "schematic/model/CloseShape.h"

namespace schematic {

class TBasePolygon : public TCloseShape {
 public:
  TBasePolygon() { Init(); }
  // Shape flags; one vertex (0, 0); blue border of width index 0, red fill not drawn
  // solid, not transparent.
  void Init();

  std::int32_t GetVertexCount() const { return VertexCount; }
  // Leaves `point` alone for an index out of range (0-based).
  void GetVertex(std::int32_t index, TPoint& point) const;
  // A changed count resizes the vertices; new ones are (0, 0). A negative count is
  // taken as 0.
  void SetVertexCount(std::int32_t count);
  // Ignored out of range.
  void SetVertex(std::int32_t index, const TPoint& point);
  std::uint8_t GetTransparent() const { return Transparent; }
  void SetTransparent(std::uint8_t value) { Transparent = value; }

  void Assign(const TBasePolygon* source);

 protected:
  std::vector<TPoint> Vertices;
  std::int32_t VertexCount = 0;
  std::uint8_t Transparent = 0;  // with DrawSolid 1 the figure is drawn with a not-xor pen
};

class TPolygon : public TBasePolygon {
 public:
  std::int32_t GetEditVertex() const { return EditVertex; }
  void SetEditVertex(std::int32_t value) { EditVertex = value; }

  void Exchange(TPolygon& other) { ExchangeShapes(*this, other); }
  // The box of all vertices, widened when of zero size; leaves `rect` alone without vertices.
  void GetBoundRect(TRect& rect) const;
  // Nothing with fewer than 2 vertices.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void Rotate(const TPoint& center, std::int32_t angle);
  void Flip(const TPoint& center, std::uint8_t mode);
  // Inside or on the boundary.
  bool HitTest(const TPoint& point) const;
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const;

 private:
  std::int32_t EditVertex = 0;  // 1-based number of the vertex the editor holds; 0 none
};

}  // namespace schematic
