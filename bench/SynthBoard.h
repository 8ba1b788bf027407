#pragma once
// The synthetic benchmark boards: their plain text description ("synth-board 1",
// written by the shared generator synth_board.py), read into records; the
// generator run at benchmark start-up; and the board built from the records
// through the model's own routines. Benchmark code, not a feature of the editor.
//
// Lengths are millimetres as written; the board takes them in its units
// (1/10000 mil) with y turned upward about the outline's middle, so the board
// keeps the outline's place.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/shapes/BasePCBPlanarSystem.h"
#include "geometry/GeoTypes.h"

namespace bench {

struct TSynthPad {
  std::string Pin;
  double X = 0, Y = 0;
  std::string Shape;  // "roundrect" or "circle"
  double SizeX = 0, SizeY = 0, Ratio = 0, Drill = 0;  // Drill 0: surface mount
};
struct TSynthLine {
  std::string Layer;  // "silk", "fab" or "courtyard"
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, Width = 0;
};
struct TSynthText {
  std::string Kind;  // "reference" or "value"
  double X = 0, Y = 0, Height = 0, Width = 0;
};
struct TSynthFootprint {
  std::string Name;
  std::vector<TSynthPad> Pads;
  std::vector<TSynthLine> Lines;
  std::vector<TSynthText> Texts;
};
struct TSynthPart {
  std::string Ref, Footprint;
  double X = 0, Y = 0;
};
struct TSynthPin {
  std::string Ref, Pin, Net;
};
struct TSynthSeg {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  std::string Layer;  // "top" or "bottom"
  double Width = 0;
  std::string Net;
};
struct TSynthVia {
  double X = 0, Y = 0, Diameter = 0, Drill = 0;
  std::string Net;
};
struct TSynthPour {
  std::string Layer, Net;
  double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};
struct TSynthRules {
  double Clearance = 0, Track = 0, Via = 0, ViaDrill = 0, PourClearance = 0, ThermalGap = 0, Spoke = 0,
         MinWidth = 0;
};

struct TSynthDescription {
  double OutlineX0 = 0, OutlineY0 = 0, OutlineX1 = 0, OutlineY1 = 0;
  TSynthRules Rules;
  std::vector<TSynthFootprint> Footprints;
  std::vector<std::string> Nets;  // net ids start at 1 in this order
  std::vector<TSynthPart> Parts;
  std::vector<TSynthPin> Pins;
  std::vector<TSynthSeg> Segs;
  std::vector<TSynthVia> Vias;
  std::vector<TSynthPour> Pours;

  // Pads of every part, from its footprint.
  std::int64_t CountPlacedPads() const;
};

// Reads a description; false with the line number and the fault in `error` for
// a wrong magic, an unknown record, a missing or non-numeric field, an
// unterminated footprint or a name that refers to nothing declared.
bool ReadSynthDescription(std::string_view text, TSynthDescription& description, std::string& error);
bool ReadSynthFile(const std::string& path, TSynthDescription& description, std::string& error);

}  // namespace bench

namespace board {
template <TShapeOwnership>
class TBrevanDatabaseOf;
class TPCBBoardOutLine;
class TElecPad;
class TSingleNet;
}

namespace bench {

// Builds the board of a description into an empty board database through the
// model's own routines: the board area and outline; the rules (clearance, track
// width, relief spokes) and the via style; the footprints of the board's own
// library (pads as pad stacks on the top copper or through all copper, silk
// lines on the top overlay, fab and courtyard lines on mechanical layers 49 and
// 50, reference and value texts); the nets; the components with their texts where the footprint's
// reference and value texts stand (the designator on the top overlay above the
// body, the comment on the fab layer below it) and their pads on the nets (the
// pads of no net on "No Net"), each net listing its pads in component order; one track per routed net with its segments and vias
// in order along the route from a pad (a segment end that rounds a unit or two
// off a pad centre of its net put on that centre);
// the pours, unfilled, of the minimum width as line width and grid; then the
// outlines and boxes of everything and the rules applied. The connections of the
// nets are not built.
void BuildSynthBoard(const TSynthDescription& description, board::TBrevanDatabaseOf<board::TShapeOwnership::Owns>& db);

// Runs python3 on the shared generator (SUITE_SYNTH_BOARD_SCRIPT) for `parts`
// parts and `zoneTiles` tiles into a new file under a fresh temporary folder;
// the path is returned, empty when the run failed.
std::string GenerateSynthBoard(std::int32_t parts, std::int32_t zoneTiles);

// Generates the board of `parts` parts and `zoneTiles` tiles, reads its description
// and removes the generated file and its folder; a failure is written to stderr and
// gives an empty description.
TSynthDescription GenerateSynthDescription(std::int32_t parts, std::int32_t zoneTiles);

// Builds the board of GenerateSynthDescription(parts, zoneTiles), applies its
// net topologies, pours it on 8 threads and saves it as a native board file at
// `path`; false (and the reason on stderr) when it cannot.
bool SavePouredSynthBoard(std::int32_t parts, std::int32_t zoneTiles, const std::string& path);

// The description with each pour cut into 3 x 3 tiles, every other one of another
// net (the first net, or the second when the pour's net is the first).
TSynthDescription TileSynthPours(TSynthDescription description);

// The two pads of the unrouted two-pin net (no segment, no via) nearest the
// point, but `other`; false when there is none.
bool UnroutedPairNear(board::TBrevanDatabaseOf<board::TShapeOwnership::Owns>& db, double mx, double my,
                      const board::TSingleNet* other, board::TElecPad*& a, board::TElecPad*& b);
// ... nearest the board's middle.
bool UnroutedPairNearMiddle(board::TBrevanDatabaseOf<board::TShapeOwnership::Owns>& db, board::TElecPad*& a,
                            board::TElecPad*& b);

// Board units of a length in millimetres.
std::int32_t MmToUnits(double mm);

// Appends the closed axis-parallel rectangle with opposite corners a and b to a
// contour as four lines, from a along x first.
void AddRectangle(board::TPCBBoardOutLine& contour, TPoint a, TPoint b);

// A folder of this process under the system's temporary folder, "<name>-<pid>/",
// made on the first call and removed with everything in it when the program
// ends; the text ends in "/". Later calls give the same folder whatever name
// they pass: one scratch folder per benchmark program.
const std::string& ScratchFolder(const std::string& name);

}  // namespace bench
