#pragma once
// Boards with objects of every kind for the board file and conversion tests and the
// fuzz seeds: one snapshot and one live board.

#include <memory>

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

}  // namespace board::testing
