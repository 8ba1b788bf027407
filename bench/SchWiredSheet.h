#pragma once
// A large schematic sheet wired as a real one is: components on a grid and
// wires that run between their pins, each in its own course with doglegs, so
// that wires meet at pins and at their bends but do not pile up on one spot.
#include <cstdint>

namespace schematic {
class TBaseToldanDataBase;
}

namespace schematic::bench {

// `components` quad-gate components 10000000 apart in rows of 100, and `wires`
// two- and three-segment wires from pin to pin (about four per component); the
// sheet takes a custom size that holds them.
void FillWiredSheet(TBaseToldanDataBase& sheet, std::int32_t components, std::int32_t wires);

}  // namespace schematic::bench
