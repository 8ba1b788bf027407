/*
 * Packs plain numbers into a settings object that lives for the call and passes it to the
 * checker's serpentine builder, which fills `output`.
 */
#include "board/editor/frame/FrameSnakeBuild.h"

#include "board/model/check/ErrorSystem.h"
#include "board/model/check/Serpentine.h"
#include "board/model/document/BrevanDatabase.h"

namespace board {

void BuildSerpentineSegments(TErrorSystem& checker, TTrackSeg* segment, TBrevanDatabase* document,
                             std::uint8_t mode, std::int32_t width, std::int32_t height, std::int32_t gap,
                             std::uint8_t angleMode, std::uint8_t direction,
                             std::vector<std::unique_ptr<TTrackSeg>>* output) {
  TSnakeTrackSetup setup;
  // The values are stored as given, so the caller must supply usable ones.
  setup.Width = width;
  setup.Height = height;
  setup.Gap = gap;
  setup.AngleMode = angleMode;
  setup.Direction = direction;
  checker.MakeSerpentine(segment, document, mode, &setup, output);
}

}  // namespace board
