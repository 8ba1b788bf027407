/*
 * Fills a pad from one record with a single field order, where the flag affects how the designator
 * is read and not where the fields lie.
 */
#include "board/model/footprints/Open_Pad.h"

#include "board/model/footprints/RecordTags.h"
#include "board/model/display/StoredTextField.h"
#include "platform/RecordReader.h"

namespace board {

bool TOpen_Pad::LoadFromStream(platform::RecordReader& reader, std::uint8_t enciphered) {
  if (!reader.OpenRecord("pad")) return false;
  Number = reader.I32();
  LocationX = reader.I32();
  LocationY = reader.I32();
  ReadShortField(reader, enciphered, Designator);
  PadStackId = reader.I32();
  // Must follow PadStackId, the last fixed field, and receives the designator already read.
  ReadOptionalExtension(reader, enciphered, Designator);
  reader.CloseRecord(tags::kPadClose);
  return !reader.Failed();
}

}  // namespace board
