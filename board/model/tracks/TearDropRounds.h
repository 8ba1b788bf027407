#pragma once
// The bound on the rounds of a teardrop fill, shared by the drawing and the
// outputs that fill teardrops with strokes.

#include <cstdint>

namespace board {

// The most rounds a teardrop fill draws with strokes of half width h: each round
// moves the stroke one full width further in, so more than width / stroke + 1
// rounds can only repeat themselves; the bound also ends fills whose edge
// computation keeps failing.
std::int32_t MaxTearDropRounds(std::int32_t teardropWidth, std::int32_t h);

}  // namespace board
