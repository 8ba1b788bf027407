/*
 * Fills a rectangle from one stored record in the field order the flag selects, and takes an
 * object id from a reference record, with faults judged once after the last read.
 */
#include "board/model/footprints/Open_PCBRectangle.h"

#include "board/model/footprints/RecordTags.h"
#include "platform/RecordReader.h"

namespace board {

bool TOpen_PCBRectangle::LoadFromStream(platform::RecordReader& reader, std::uint8_t flag) {
  if (!reader.OpenRecord("rectangle")) return false;
  if (flag == 1) {
    Layer = reader.I32();
    Corner1X = reader.I32();
    Corner1Y = reader.I32();
    // Here the single bytes sit between the corners, while the other order keeps them at the end.
    // Either way ten int32 and two bytes make 42 bytes, so a misplaced byte read would shift the
    // int32 values after it.
    Keepout = reader.U8();
    Corner2X = reader.I32();
    Corner2Y = reader.I32();
    Locked = reader.U8();
    Corner3X = reader.I32();
    Corner3Y = reader.I32();
    Corner4X = reader.I32();
    Corner4Y = reader.I32();
    Rotation = reader.I32();
  } else {
    Corner1X = reader.I32();
    Corner1Y = reader.I32();
    Corner2X = reader.I32();
    Corner2Y = reader.I32();
    Corner3X = reader.I32();
    Corner3Y = reader.I32();
    Corner4X = reader.I32();
    Corner4Y = reader.I32();
    Layer = reader.I32();
    Rotation = reader.I32();
    Keepout = reader.U8();
    Locked = reader.U8();
  }
  reader.CloseRecord(tags::ClosingTagsOf(tags::TPrimitiveKind::Rectangle));
  return !reader.Failed();
}

bool TOpen_PCBRectangle::ReadReference(platform::RecordReader& reader, std::int32_t& id) {
  const std::int32_t stored = reader.I32();
  reader.SkipToTag(tags::kRectangleReference);
  // A missing reference tag counts as failure even when the id itself was read, and the caller's
  // id then keeps its value.
  if (reader.Failed()) return false;
  id = stored;
  return true;
}

}  // namespace board
