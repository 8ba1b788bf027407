#pragma once
// Our stand-in for the outside foreign schematic exporter, built as System/Vantrel.so.
// Its one export, ExportProtelFile (schematic/exports/OutsideExports.h gives its
// type), writes a sheet as foreign ASCII in one of the two formats that the foreign
// import (System/Intaker.so) reads, so that the suite reads its own exports back:
//   - kind 0, the record format: a header line, then one "|"-separated record per
//     object: the sheet record with the font table, the sheet's graphics, buses, bus
//     entries, wires, free junctions, net labels, no-ERC marks, ports, power ports,
//     sheet symbols with their entries and texts, then each component with its parts'
//     graphics and pins, designator, comment and footprints. Coordinates keep every
//     world unit through the "_FRAC" keys where the format has them.
//   - kind 1 (".Sch"), the token format: the font table, a library holding one
//     component per placed component (graphics and pins relative to its location),
//     then the sheet: options, placed parts with designator and comment, wiring,
//     ports, power ports, net labels, sheet symbols, no-ERC marks and graphics, all
//     with coordinates in decimal file units.
// A target named "*.asc" is written in the token format whatever the kind, as the
// foreign import reads such a file in that format.
// Text sizes become entries of the file's font table, so they come back as near as
// the format's sizes allow. Characters a format cannot hold inside a text ("|" in
// the record format, "'" in the token format, line ends) become spaces. Ports are
// written so that their I/O type and extent read back; the record format reads a
// horizontal port as output or bidirectional and a vertical one as input or
// bidirectional, turned to 0 and 90 degrees. The file is written beside the target
// and renamed into place; when that fails the user is told and 0 is returned.

#include <cstdint>
#include <string>

namespace schematic {
class TBaseToldanDataBase;
}

namespace vantrel {

// The file's bytes: kind 0 the record format, any other kind the token format.
std::string SheetToForeignAscii(const schematic::TBaseToldanDataBase& sheet, std::int32_t kind);

}  // namespace vantrel
