#pragma once
// The online checker's serpentine run with plain settings, for the frame's
// serpentine command: its dialog edits the router's settings object, which
// shares its name with the checker's, so no source sees both.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/shapes/ShapeOwnership.h"

namespace board {

template <TShapeOwnership Ownership>
class TBrevanDatabaseOf;
using TBrevanDatabase = TBrevanDatabaseOf<TShapeOwnership::Owns>;
class TErrorSystem;
class TTrackSeg;

// Replaces the segment in its track by a serpentine (TErrorSystem::MakeSerpentine);
// `output` receives copies of the new segments, empty when nothing was replaced.
void BuildSerpentineSegments(TErrorSystem& checker, TTrackSeg* segment, TBrevanDatabase* document,
                             std::uint8_t mode, std::int32_t width, std::int32_t height, std::int32_t gap,
                             std::uint8_t angleMode, std::uint8_t direction,
                             std::vector<std::unique_ptr<TTrackSeg>>* output);

}  // namespace board
