#pragma once
// Our stand-in for the outside sheet DXF exporter, built as System/Morvane.so. Its one
// export, ExportAutoCadInfo (schematic/exports/OutsideExports.h gives its type),
// writes a DXF file (AutoCAD R12 text, millimetres) of a prepared planar container:
//   - lines as two-vertex polylines carrying the width of their width index;
//   - arcs as ARC entities (a full turn as a CIRCLE), ellipses of equal radii as
//     CIRCLEs, other ellipses, elliptical arcs, pies and round rectangles as
//     polylines through points of their outlines, polygons and rectangles as closed
//     polylines through their corners;
//   - texts that are not empty as TEXT entities of the text's size, turned by its
//     orientation, placed at its baseline (the text's anchor is its top-left corner).
// Visible primitives lie on layer "0", hidden ones on the layer "Hidden", which is
// switched off. The header gives the drawing limits of the sheet's standard style.
// The file is written beside the target and renamed into place; a failure leaves
// the old file as it was.

#include <cstdint>
#include <string>

namespace schematic {
class TBaseSchPlanarSystem;
}

namespace morvane {

// The DXF text of the container on a sheet of the standard style (no limits for a
// style outside 0 .. 17).
std::string SheetToDxf(const schematic::TBaseSchPlanarSystem& container, std::int32_t sheetStyle);

}  // namespace morvane
