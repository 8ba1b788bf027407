/*
 * Writes a footprint pad as a length-prefixed record between the pad tags.
 */
#include "board/model/footprints/Save_Pad.h"

#include "board/model/footprints/RecordTags.h"
#include "board/model/display/StoredTextField.h"
#include "platform/RecordWriter.h"

namespace board {

void TSave_Pad::BuildRecord(platform::RecordWriter& writer) const {
  const TStoredText designator(Designator);
  writer.BeginRecord();
  writer.I32(Number);
  writer.I32(LocationX);
  writer.I32(LocationY);
  WriteShortField(writer, designator);
  // The stack id stands between the designator's short field and its extension, so the two text
  // parts cannot be written in one go.
  writer.I32(PadStackId);
  WriteExtension(writer, designator);
  writer.EndBody();
}

void TSave_Pad::WriteBlock(platform::RecordWriter& writer) const {
  writer.U8(tags::kPadOpen);
  BuildRecord(writer);
  writer.U8(tags::kPadClose);
}

}  // namespace board
