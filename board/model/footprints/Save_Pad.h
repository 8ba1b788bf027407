#pragma once
// Writer of the footprint pad record: Number, location, the designator's short
// field, the pad-stack id and the designator's extension. Id and Selected are not
// stored: pads are written in id order and a reader numbers them again.

#include "board/model/pads/BasePad.h"

namespace platform {
class RecordWriter;
}

namespace board {

class TSave_Pad : public TBasePad {
 public:
  TSave_Pad() = default;

  // The 2-byte body length and the body.
  void BuildRecord(platform::RecordWriter& writer) const;
  // 0x3B, the record, 0x3C.
  void WriteBlock(platform::RecordWriter& writer) const;
};

}  // namespace board
