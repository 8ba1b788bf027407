#pragma once
// Writer of a planar-system block: the section's begin tag of a tag set, every
// text, arc, full circle, line, rectangle and polygon (each list in order) as
// blocks of that set, and the section's end tag. Ids are not stored.

#include <cstdint>

#include "board/model/shapes/PurePCBPlanarSystem.h"

namespace platform {
class RecordWriter;
}

namespace board {

class TSave_PCBPlanarSystem : public TPurePCBPlanarSystem {
 public:
  TSave_PCBPlanarSystem() = default;

  // The block of this container; with a set other than 1..3 only the bare records.
  void WriteBlock(platform::RecordWriter& writer, std::int32_t set) const;
  // The same for any data-only container, without copying it first.
  static void WriteBlockOf(const TPurePCBPlanarSystem& system, platform::RecordWriter& writer, std::int32_t set);
  // The primitives' blocks of the set without the section's own tags (a net's copper
  // in the board file, tag set 3).
  static void WriteRecordsOf(const TPurePCBPlanarSystem& system, platform::RecordWriter& writer, std::int32_t set);
};

}  // namespace board
