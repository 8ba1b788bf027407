#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/tracks/TrackSeg.h"

namespace board {

// The meander that replaces a horizontal or vertical segment: top length
// width, standing out by height, with gap between meanders; style 0
// orthogonal, 1 diagonal, 2 half-circle tops; side 0 left/up, 1 right/down.
// The new segments are copies of seg (same width, layer, net) numbered on
// from seg's sequence number. Any other segment, and settings whose period is
// not positive, give no segments.
std::vector<std::unique_ptr<TTrackSeg>> BuildSerpentine(const TTrackSeg& seg, std::int32_t width,
                                                        std::int32_t height, std::int32_t gap,
                                                        std::int32_t style, std::int32_t side);

}  // namespace board
