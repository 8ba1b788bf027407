#pragma once
// What a user relies on in a filled copper pour, checked on a whole board by
// geometry of its own (no obstacle or contour builder of the pour is used):
// - clearance: no pad, via or track segment of a net other than the pour's
//   ("No Net" included), no keep-out line or arc and no copper of another
//   net's pour on the layer lies nearer to a poured piece than the clearance
//   the rules give between the two nets (the keep-out clearance for keep-outs);
// - own pad gap: fill copper keeps the clearance of the pour's net from a pad
//   of that net joined by relief spokes, and all copper from one not joined;
// - unjoined: a pad of the pour's net with room around it inside the pour
//   outline (away from board outline cuts and other nets' pours) is joined as
//   its polygon-connect rule says: by a relief spoke that touches both the pad
//   and the fill, or, for a direct connection, by fill copper on the pad;
// - outside: every element of every piece lies within the pour outline and
//   outside the board outline cuts.
// A piece's copper is each of its elements (lines and arcs) stroked with the
// piece's line width; a pad's copper is its shape on the pour's layer (circle,
// oblong or rectangle, turned, and mirrored on the bottom, as it is drawn); a
// via's is its shape unturned; a segment's is its line or arc stroked with its
// width. A pour without copper is not checked. Lengths in 1/10000 mil.
//
// Benchmark and test support, not a feature of the editor. The whole-board
// checker (BoardChecker.h) runs it among its checks.

#include <cstdint>
#include <string>
#include <vector>

#include "board/model/shapes/BasePCBPlanarSystem.h"

namespace board {
template <TShapeOwnership>
class TBrevanDatabaseOf;
}

namespace board::testing {

struct TPourInvariantOptions {
  // Shortfalls up to this much are taken as the rounding of board units: a
  // grown contour's corners and arc ends are rounded to whole units.
  std::int32_t Tolerance = 100;
  // Examples kept per kind of fault.
  std::int32_t Examples = 5;
};

struct TPourInvariantReport {
  // Faults by kind: objects (or other pours' elements) too near, own pads too
  // near the fill, own pads not joined, piece elements outside.
  std::int64_t Clearance = 0;
  std::int64_t OwnPadGap = 0;
  std::int64_t Unjoined = 0;
  std::int64_t Outside = 0;
  // The clearance faults by what came too near: pads, vias, track segments,
  // keep-out lines and arcs, copper of other pours.
  std::int64_t NearPads = 0, NearVias = 0, NearSegments = 0, NearKeepOuts = 0, NearPours = 0;
  // What was looked at, so that a clean report is seen not to be an empty one.
  std::int64_t Pours = 0;
  std::int64_t Pieces = 0;
  std::int64_t Elements = 0;
  std::int64_t ObjectsNear = 0;  // object and pour pairs whose boxes came near
  std::int64_t OwnPads = 0;      // own pads that had to be joined
  std::vector<std::string> ClearanceExamples, OwnPadGapExamples, UnjoinedExamples, OutsideExamples;

  std::int64_t Faults() const { return Clearance + OwnPadGap + Unjoined + Outside; }
  // One line of counts, then the examples, one a line.
  std::string Text() const;
};

// Checks every filled pour of the board. The clearances are those of the
// board's rule lookup between the pour's net and the other net, as the pour
// driver asks for them. The board is only read.
TPourInvariantReport CheckPourInvariants(board::TBrevanDatabaseOf<board::TShapeOwnership::Owns>& db,
                                         const TPourInvariantOptions& options = {});

}  // namespace board::testing
