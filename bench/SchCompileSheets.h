#pragma once
// Generated schematic sheets for the compile benchmark: a flat sheet of resistors in a
// chain, each net named by two labels far apart on the sheet (so every name given at a
// node renames across the sheet), every tenth link on one of the power nets GND0 ..
// GND7; and sub-sheets of the same kind whose chain ends at the ports IN and OUT, for
// a top sheet of sheet symbols linked entry to entry.

#include <cstdint>
#include <string>

namespace schematic {
class TBaseToldanDataBase;
class TToldanDataBase;
}

namespace schbench {

// `components` resistors named <prefix>1.. with their wires, labels and power ports;
// with ports 1 the chain's two ends carry the ports IN and OUT.
void FillChainSheet(schematic::TToldanDataBase& sheet, std::int32_t components, const std::string& prefix,
                    bool ports);
// `symbols` sheet symbols S1.. naming <child>1<extension> .., each with the entries IN
// and OUT; the OUT of one and the IN of the next share a labelled wire.
void FillTopSheet(schematic::TToldanDataBase& sheet, std::int32_t symbols, const std::string& child,
                  const std::string& extension = ".sch");

// `wires` straight wires from one centre out to points of their own on the border of
// a square around it: as many wire ends on one spot, and no end elsewhere on another
// wire. `wires` is a multiple of 4.
void FillStarSheet(schematic::TBaseToldanDataBase& sheet, std::int32_t wires);

}  // namespace schbench
