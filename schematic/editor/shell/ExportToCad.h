#pragma once
// A sheet flattened into plain graphics for the drawing-exchange (DXF) export: the
// sheet's own graphics, the template's when asked, then every bus, bus entry, wire,
// net label, no-ERC mark, sheet symbol, port, power port and component turned into
// lines, arcs, ellipses, polygons, rectangles and texts of one planar container. The
// outside exporter (System/Morvane.so) writes the file from that container; the
// caller creates and frees it. The sheet is only read.

#include <cstdint>

namespace schematic {

class TBaseToldanDataBase;
class TBaseSchPlanarSystem;

class TExportToCad {
 public:
  // The container becomes a copy of the sheet's graphics (ids kept); then, with
  // withTemplate not 0, copies of the template graphics; then the primitives of the
  // electrical objects, each kind in list order. Nothing when either is nil.
  void Prepare(const TBaseToldanDataBase* sheet, TBaseSchPlanarSystem* container, std::uint8_t withTemplate) const;
};

}  // namespace schematic
