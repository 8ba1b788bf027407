#pragma once
// The whole-board checker of the editor's tests: what a user relies on after
// any edit, checked on the live board by code of its own (the geometry of
// CopperGeometry.h; no clearance, obstacle or connection routine of the model):
// - clearance: no two copper objects of different nets on one layer (pads of
//   every shape, vias, track segments and arcs, poured pieces, free copper
//   lines, arcs, solid circles, rectangles and polygons) nearer than the
//   clearance the board's rules give for the two nets; objects of "No Net"
//   count as of a net of their own each, except two pads of one component;
// - open ends: every end of every track segment lies on a pad, a via or
//   another segment of its net on its layer, or on a flying line of its own
//   track (a connection left to route, as a move leaves it);
// - lists: every component a component class lists and every net a net class
//   lists is owned by class 0 and listed once in its class; every pad a net
//   lists is a pad of a component of class 0, listed by one net once; every
//   track, segment and via is listed once; every pour, free shape and
//   dimension is listed once. References are compared by address, never
//   followed, so a freed object is found without reading it;
// - the pours' own invariants (PourInvariant.h): own pad gaps, joins, outside.
// The undo log holds copies, never live objects; its replay is checked by the
// scenario layer through the editor's own Undo and Redo (Scenario.h).
// Lengths in 1/10000 mil. Test support, not a feature of the editor.

#include <cstdint>
#include <string>
#include <vector>

#include "board/editor/testing/PourInvariant.h"

namespace board::testing {

struct TBoardCheckOptions {
  // Shortfalls up to this much are taken as rounding of board units.
  std::int32_t Tolerance = 100;
  // Examples kept per kind of fault.
  std::int32_t Examples = 5;
  // Check the clearances between copper of different nets, and run the pours'
  // own invariants.
  bool Clearances = true;
  bool Pours = true;
  // Check that every segment end lies on copper of its net or on a flying line
  // of its own track.
  bool Ends = true;
};

struct TBoardCheckReport {
  // Faults by kind.
  std::int64_t Clearance = 0;
  std::int64_t OpenEnds = 0;
  std::int64_t Lists = 0;
  TPourInvariantReport PourReport;
  // What was looked at, so that a clean report is seen not to be an empty one.
  std::int64_t Objects = 0;
  std::int64_t PairsNear = 0;
  std::int64_t SegmentEnds = 0;
  std::vector<std::string> ClearanceExamples, OpenEndExamples, ListExamples;

  std::int64_t PourFaults() const { return PourReport.OwnPadGap + PourReport.Unjoined + PourReport.Outside; }
  std::int64_t Faults() const { return Clearance + OpenEnds + Lists + PourFaults(); }
  bool Clean() const { return Faults() == 0; }
  // One line of counts, then the examples, one a line.
  std::string Text() const;
};

// Checks the whole board; it is only read (a pour's outline is built when
// first asked for).
TBoardCheckReport CheckBoard(board::TBrevanDatabaseOf<board::TShapeOwnership::Owns>& db,
                             const TBoardCheckOptions& options = {});

// The pours' own invariants alone: the count CheckBoard(db, options).PourFaults()
// gives, without the whole board's copper checked.
std::int64_t CheckPourFaults(board::TBrevanDatabaseOf<board::TShapeOwnership::Owns>& db,
                             const TBoardCheckOptions& options = {});

}  // namespace board::testing
