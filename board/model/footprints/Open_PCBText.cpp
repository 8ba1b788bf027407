/*
 * Fills a text from a record of its own or from fields embedded in another record. LoadFromStream
 * opens and closes the record and reads the flag 1 order itself; for the other order it calls
 * ReadAt. ReadAt leaves opening, closing and the extension to its caller, which is what allows it
 * to run inside a foreign body.
 */
#include "board/model/footprints/Open_PCBText.h"

#include "board/model/footprints/RecordTags.h"
#include "board/model/display/StoredTextField.h"
#include "platform/RecordReader.h"

namespace board {

bool TOpen_PCBText::ReadAt(platform::RecordReader& reader, std::uint8_t enciphered) {
  FontID = reader.U8();
  LocationX = reader.I32();
  LocationY = reader.I32();
  Mirror = reader.U8();
  Rotation = reader.I32();
  Layer = reader.I32();
  ReadShortField(reader, enciphered, Text);
  Locked = reader.U8();
  BoxWidth = reader.I32();
  BoxHeight = reader.I32();
  return !reader.Failed();
}

bool TOpen_PCBText::LoadFromStream(platform::RecordReader& reader, std::uint8_t flag) {
  if (!reader.OpenRecord("text")) return false;
  if (flag == 1) {
    Mirror = reader.U8();
    LocationX = reader.I32();
    LocationY = reader.I32();
    Layer = reader.I32();
    FontID = reader.U8();
    Rotation = reader.I32();
    BoxWidth = reader.I32();
    ReadShortField(reader, 1, Text);
    Locked = reader.U8();
    BoxHeight = reader.I32();
  } else {
    ReadAt(reader, 0);
  }
  // Comes after the fixed fields and before the close, since the extension belongs to the body;
  // the flag is reduced to 0 or 1, so a value such as 2 reads as plain.
  ReadOptionalExtension(reader, flag == 1 ? 1 : 0, Text);
  reader.CloseRecord(tags::ClosingTagsOf(tags::TPrimitiveKind::Text));
  return !reader.Failed();
}

}  // namespace board
