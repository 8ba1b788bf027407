#pragma once
// Our stand-in for the outside board DXF exporter, built as System/Skarvel.so. Its
// one export, ExportPCBtoCadInfo (board/editor/outputs/PCBExportCad.h gives its
// type), writes a DXF file (AutoCAD R12 text, millimetres) of a flattened board:
// one DXF layer per board layer that holds primitives, named after it, each
// primitive on its layer. Lines are two-vertex polylines carrying their width,
// arcs and circles their centre lines, polygons and rectangles closed polylines,
// texts TEXT entities. The file is written beside the target and renamed into
// place; a failure leaves the old file as it was.

#include <string>

#include "board/editor/outputs/PCBExportCad.h"

namespace skarvel {

// The DXF text of the planar system (the export writes this to the file).
std::string BoardToDxf(const board::TPCBPlanarSystem& planar, const board::TLayerStack& layers);
// A board layer name as a DXF layer name: characters a DXF name may not hold
// become "_"; letters outside ASCII are kept (as \U+XXXX escapes).
std::string DxfLayerName(const std::string& name, std::int32_t code);

}  // namespace skarvel
