#pragma once
// Writer of the full circle record: the stored fields in the order the record readers
// take them (layout B), as one block of a tag set.

#include <cstdint>

#include "board/model/shapes/DataPCBCircle.h"

namespace platform {
class RecordWriter;
}

namespace board {

class TSave_PCBCircle : public TDataPCBCircle {
 public:
  TSave_PCBCircle() = default;

  // The 2-byte body length and the body.
  void BuildRecord(platform::RecordWriter& writer) const;
  // The kind's opening tag of tag set 1, 2 or 3, the record, the closing tag; only
  // the record for any other set.
  void WriteBlock(platform::RecordWriter& writer, std::int32_t set) const;
};

}  // namespace board
