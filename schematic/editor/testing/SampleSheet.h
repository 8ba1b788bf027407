#pragma once
// Small sheets for the schematic editor's tests and the sample that ./run.sh
// opens, built through the model's own routines (no Qt).
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/GeoTypes.h"

namespace schematic {
class TBaseToldanDataBase;
}

namespace schematic::testing {

// One straight wire of the sample, from one point to the other.
struct TSampleWire {
  TPoint From;
  TPoint To;
};

// The wires of the sample sheet: a ladder of horizontal and vertical wires over
// the middle of an A4 sheet, on the 100000 grid.
std::vector<TSampleWire> SampleWires();
// The wires' colour (0x00BBGGRR) and width index.
inline constexpr std::uint32_t kSampleWireColor = 0x800000;
inline constexpr std::uint8_t kSampleWireWidth = 1;

// An A4 sheet (landscape) holding the sample wires, a rectangle and a text.
void FillSampleSheet(TBaseToldanDataBase& sheet);

}  // namespace schematic::testing

namespace schematic::testing {

// Writes a sheet through the sheet saver (folder ends in a separator); true
// when the file is on disk.
bool SaveSheetFile(TBaseToldanDataBase& sheet, const std::string& folder, const std::string& name);
// The sample sheet written as folder + name.
bool SaveSampleSheet(const std::string& folder, const std::string& name);

}  // namespace schematic::testing
