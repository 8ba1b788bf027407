#pragma once
// Writer of the pad-stack block: the pad-stack record (its fields, the name's short
// field, the hole's second size, rotation and shape, the name's extension), one
// pad-shape block per shape in list order, and the closing tag. The id is not
// stored: pad stacks are written in id order and a reader numbers them again.

#include <cstdint>

#include "board/model/pads/PurePadModule.h"

namespace platform {
class RecordWriter;
}

namespace board {

class TSave_PadModule : public TPurePadModule {
 public:
  TSave_PadModule() = default;

  // The 2-byte body length and the body.
  void BuildRecord(platform::RecordWriter& writer) const;
  // 0x3D, the record, the shapes' blocks (kind 1), 0x3E.
  void WriteBlock(platform::RecordWriter& writer) const;
};

// A pad-shape block: 0x3F, the 13-byte record (layer, sizes, shape), 0x40 for kind
// 1; 0x51 ... 0x52 for any other kind.
void WritePadShapeBlock(const TBasePan& shape, platform::RecordWriter& writer, std::int32_t kind);

}  // namespace board
