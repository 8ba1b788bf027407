#pragma once
// Writer of the text record: the stored fields in the order the record readers
// take them (layout B), as one block of a tag set. The text goes in the short field
// and, when that had to cut it, whole in the extension; the height is not stored.

#include <cstdint>

#include "board/model/shapes/BasePCBText.h"

namespace platform {
class RecordWriter;
}

namespace board {

class TSave_PCBText : public TBasePCBText {
 public:
  TSave_PCBText() = default;

  // The 2-byte body length and the body.
  void BuildRecord(platform::RecordWriter& writer) const;
  // The kind's opening tag of tag set 1, 2 or 3, the record, the closing tag; only
  // the record for any other set.
  void WriteBlock(platform::RecordWriter& writer, std::int32_t set) const;
};

}  // namespace board
