/*
 * Fills a circle from one stored record whose field order depends on the flag, and takes an object
 * id from a reference record, judging success once at the end by the reader's Failed.
 */
#include "board/model/footprints/Open_PCBCircle.h"

#include "board/model/footprints/RecordTags.h"
#include "platform/RecordReader.h"

namespace board {

bool TOpen_PCBCircle::LoadFromStream(platform::RecordReader& reader, std::uint8_t flag) {
  if (!reader.OpenRecord("circle")) return false;
  if (flag == 1) {
    // Both orders take four int32 and two bytes, 18 in all, so swapping two reads would misplace
    // values without changing the length.
    Layer = reader.I32();
    CenterX = reader.I32();
    CenterY = reader.I32();
    Keepout = reader.U8();
    Radius = reader.I32();
  } else {
    CenterX = reader.I32();
    CenterY = reader.I32();
    Radius = reader.I32();
    Layer = reader.I32();
    Keepout = reader.U8();
  }
  Locked = reader.U8();
  reader.CloseRecord(tags::ClosingTagsOf(tags::TPrimitiveKind::Circle));
  return !reader.Failed();
}

bool TOpen_PCBCircle::ReadReference(platform::RecordReader& reader, std::int32_t& id) {
  const std::int32_t stored = reader.I32();
  reader.SkipToTag(tags::kCircleReference);
  // The id is handed over after this check, so a fault leaves the caller's value untouched.
  if (reader.Failed()) return false;
  id = stored;
  return true;
}

}  // namespace board
