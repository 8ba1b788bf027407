#pragma once
// Reader of a planar section: a section without a body of its own, holding
// primitive records of one tag set up to that set's end tag.

#include <cstdint>

#include "board/model/shapes/PurePCBPlanarSystem.h"

namespace platform {
class RecordReader;
}

namespace board {

class TOpen_PCBPlanarSystem : public TPurePCBPlanarSystem {
 public:
  TOpen_PCBPlanarSystem() = default;

  // From just after the section's opening tag: frees the objects (the counters
  // stay), then reads the primitives of tag set 1, 2 or 3 up to the set's end tag,
  // each into a fresh reader of its kind in layout B, added with the kind's adder;
  // other bytes are skipped. Reads nothing for set 3 or any other set. False on a
  // fault of the reader; the container is then to be discarded.
  bool ReadSection(platform::RecordReader& reader, std::int32_t set);
  // The same for any set 1..3, the primitives read with the flag (1: layout A with
  // enciphered texts, else layout B).
  bool ReadSection(platform::RecordReader& reader, std::uint8_t flag, std::int32_t set);

};

// ReadSection's stream form into any data-only container: its objects are freed,
// then each primitive read is added with the kind's adder (ids go on from its
// counters), as if a section read apart were assigned to it.
bool ReadPlanarSection(TPurePCBPlanarSystem& container, platform::RecordReader& reader, std::uint8_t flag,
                       std::int32_t set);

}  // namespace board
