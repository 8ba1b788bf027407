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

// The text's fields from the font id to the box height, with the text in a short
// field and no extension: the body of a text record without its extension, and the
// text form a component record embeds for its designator and comment.
void WritePCBTextFields(platform::RecordWriter& writer, const TDataPCBText& text);
// The 2-byte length and the body of a text record: the fields, then the extension.
void WritePCBTextRecord(platform::RecordWriter& writer, const TDataPCBText& text);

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
