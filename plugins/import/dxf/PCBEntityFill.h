#pragma once
// Builds the board primitives of a DXF drawing: each builder makes one primitive and
// hands it to its target, 0 the planar system (which stores a copy under the next id
// of its kind) or 1 the current block; any other target adds nothing. At the end of
// the ENTITIES section the inserted blocks are placed into the planar system.

#include <cstdint>
#include <string>
#include <vector>

#include "board/model/shapes/PCBPlanarSystem.h"
#include "geometry/GeoTypes.h"
#include "plugins/import/dxf/BufferBlockMgr.h"

namespace dxfimport {

class TPCBEntityFill {
 public:
  // The planar system is borrowed.
  explicit TPCBEntityFill(board::TPCBPlanarSystem* planar) : Planar(planar) {}

  void AddLine(std::int32_t target, const TPoint& start, const TPoint& end, std::int32_t layer, std::int32_t width);
  void AddArc(std::int32_t target, const TPoint& centre, std::int32_t radius, std::int32_t startAngle,
              std::int32_t endAngle, std::int32_t layer, std::int32_t width);
  void AddCircle(std::int32_t target, const TPoint& centre, std::int32_t radius, std::int32_t layer);
  // The four corners of a SOLID, in its order.
  void AddRectangle(std::int32_t target, const TPoint (&corners)[4], std::int32_t layer);
  void AddPolygon(std::int32_t target, const std::vector<TPoint>& vertices, std::int32_t layer);
  // Height and rotation as read (1/10000 mil, 1/10000 degree).
  void AddText(std::int32_t target, const TPoint& position, const std::string& text, std::int32_t height,
               std::int32_t rotation, std::uint8_t mirrored, std::int32_t layer);

  void SelectBlock(const std::string& name) { Blocks.SelectOrAddBlock(name); }
  // Both act on the current block; nothing while none has been named.
  void SetBlockInserted(std::uint8_t flag);
  // Stores the placement as the block's latest and adds it to its placements.
  void SetInsertParams(std::int32_t x, std::int32_t y, std::int32_t z, double scaleX, double scaleY, double scaleZ,
                       double rotation);
  // Every placement of every inserted block, blocks in the order of creation,
  // placements in file order: a moved and turned copy of each buffered primitive,
  // kind by kind (lines, arcs, circles, rectangles, polygons, texts).
  void PlaceInsertedBlocks();

  TBufferBlockMgr& GetBlocks() { return Blocks; }

 private:
  TBufferBlock* CurrentBlock() const { return Blocks.GetCurrent(); }

  board::TPCBPlanarSystem* Planar;
  TBufferBlockMgr Blocks;
};

}  // namespace dxfimport
