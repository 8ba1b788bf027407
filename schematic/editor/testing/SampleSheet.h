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

// A sheet with what users draw, in sheet units of 1000000 (one grid step):
// - U1 with pins at (30, 50) and (30, 46) and a shown parameter "Value" of "10k"
//   at (22, 56); U2 with pins at (60, 50) and (60, 46);
// - wire W1 from U1's first pin to U2's first pin with the net label "CLK" at
//   (50, 50) and a junction placed at (45, 50); W7 on from U2's first pin to
//   (70, 50), so that two wire ends and a pin meet there;
// - W2 with a corner, from U1's second pin to (40, 46) and down to (40, 36), where
//   a power port stands and W8 goes on down to (40, 30);
// - W4 from (40, 40) on W2 (a T-joint) to (55, 40), which lies on W5; W5 from
//   U2's second pin to (55, 46) and down to (55, 36) (two corners, a T-joint);
// - a port at (70, 30) at the end of W6 from (78, 30); a no-ERC mark at (80, 36);
// - a sheet symbol at (85, 60), 10 by 8, with an entry "IN" on its left side;
// - a bus from (20, 20) to (35, 20) and up to (35, 28) with a bus entry at (28, 20).
void FillUserSheet(TBaseToldanDataBase& sheet);

// A part as users draw one, in units of 1000000 (100 mil): R1, a body 6 by 4 with
// its corner (the part's location) at (40, 46), a pin on each side at (37, 48)
// and (49, 48) with a wire on each, out to (30, 48) and (56, 48); and apart from
// it a port from (60, 52) to (66, 52).
void FillWiredPart(TBaseToldanDataBase& sheet);

}  // namespace schematic::testing

namespace schematic::testing {

// Writes a sheet through the sheet saver (folder ends in a separator); true
// when the file is on disk.
bool SaveSheetFile(TBaseToldanDataBase& sheet, const std::string& folder, const std::string& name);
// The sample sheet written as folder + name.
bool SaveSampleSheet(const std::string& folder, const std::string& name);
// The user's sheet (FillUserSheet) written as folder + name.
bool SaveUserSheet(const std::string& folder, const std::string& name);

}  // namespace schematic::testing
