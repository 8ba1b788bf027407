#pragma once
// The rounds of a teardrop fill with strokes, shared by the drawing, the
// outputs and the plain copies that fill teardrops with lines or arcs.

#include <cstdint>

#include "geometry/GeoTypes.h"

namespace board {

class TDataTearDrop;

// The most rounds a teardrop fill draws with strokes of half width h: each round
// moves the stroke one full width further in, so more than width / stroke + 1
// rounds can only repeat themselves; the bound also ends fills whose edge
// computation keeps failing.
std::int32_t MaxTearDropRounds(std::int32_t teardropWidth, std::int32_t h);

// One round of a teardrop fill: the stroke's two edge points and, for an arc
// teardrop, the centres of the arc from the first edge point to the track point
// and of the arc from the track point to the second edge point.
struct TTearDropRound {
  TPoint Edge1{0, 0};
  TPoint Edge2{0, 0};
  TPoint Centre1{0, 0};
  TPoint Centre2{0, 0};
};

using TTearDropRoundVisit = void (*)(void* context, const TTearDropRound& round);

// Visits the rounds of the fill of `drop` as the given kind with strokes of
// half width h, inset h, 3h, 5h ... from its edge, and returns how many it
// visited. A straight fill (kind 1) strokes lines from the track point to both
// edge points, an arc fill (kind 2) two arcs; other kinds have no rounds. A
// straight round is visited before the test that ends the fill, an arc round
// only after it.
std::int32_t ForEachTearDropRound(const TDataTearDrop& drop, std::uint8_t kind, std::int32_t h,
                                  TTearDropRoundVisit visit, void* context);

template <class Visit>
std::int32_t ForEachTearDropRound(const TDataTearDrop& drop, std::uint8_t kind, std::int32_t h, Visit& visit) {
  return ForEachTearDropRound(
      drop, kind, h, [](void* context, const TTearDropRound& round) { (*static_cast<Visit*>(context))(round); },
      &visit);
}

}  // namespace board
