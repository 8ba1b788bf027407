#pragma once
// Writer of the rectangle record: the stored fields in the order the record readers
// take them (layout B), as one block of a tag set.

#include <cstdint>

#include "board/model/shapes/DataPCBRectangle.h"

namespace platform {
class RecordWriter;
}

namespace board {

class TSave_PCBRectangle : public TDataPCBRectangle {
 public:
  TSave_PCBRectangle() = default;

  // The 2-byte body length and the body.
  void BuildRecord(platform::RecordWriter& writer) const;
  // The kind's opening tag of tag set 1, 2 or 3, the record, the closing tag; only
  // the record for any other set.
  void WriteBlock(platform::RecordWriter& writer, std::int32_t set) const;
};

}  // namespace board
