#pragma once
// Boards with objects of every kind for the board file and conversion tests and the
// fuzz seeds: one snapshot and one live board.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/PureBrevanDatabase.h"

namespace board::testing {

// A snapshot with every kind of object, numbered as an open board numbers them:
// layers, colours, a font, the outline with a cut, two via styles, a footprint, two
// components with pads on nets and a further class, nets with copper of each kind
// and tracks (segment with a teardrop, via, flying line, end shape), a further net
// class, free primitives of each kind, a dimension of each kind, a pour with a piece
// and an obstacle, and a split plane.
std::unique_ptr<TPureBrevanDatabase> EveryKindBoard();

// A live board: two resistors whose pads 1 share net "A" with a routed track between
// them; pad 2 of the first is on net "B" alone; a second via style "Blind".
std::unique_ptr<TBrevanDatabase> SmallLiveBoard();

// Adds to the board: pads U1 and U2 of "GND" on one poured piece of a "GND"
// pour, U3 off it, and flying lines whose plane marks are out of date (U1-U2
// unjoined, U2-U3 joined). Returns the pads' places.
std::vector<TPoint> AddStalePlaneMarks(TBrevanDatabase& board);

// The plane marks of the flying lines of "GND", by the pads each line joins
// ("U1-U2", "U2-U3"); empty when the board has no "GND".
std::map<std::string, int> GroundPlaneMarks(const TBrevanDatabase& board, const std::vector<TPoint>& at);

}  // namespace board::testing
