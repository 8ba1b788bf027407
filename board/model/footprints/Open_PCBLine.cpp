/*
 * Fills a line from one stored record in the field order the flag selects, and takes an object id
 * from a reference record, with faults judged once after the last read.
 */
#include "board/model/footprints/Open_PCBLine.h"

#include "board/model/footprints/RecordTags.h"
#include "platform/RecordReader.h"

namespace board {

bool TOpen_PCBLine::LoadFromStream(platform::RecordReader& reader, std::uint8_t flag) {
  if (!reader.OpenRecord("line")) return false;
  if (flag == 1) {
    Width = reader.I32();
    // Point 2 is stored ahead of point 1 in both orders; reading them the other way round would
    // swap the line's ends.
    X2 = reader.I32();
    Y2 = reader.I32();
    Layer = reader.I32();
    X1 = reader.I32();
    Y1 = reader.I32();
  } else {
    X2 = reader.I32();
    Y2 = reader.I32();
    X1 = reader.I32();
    Y1 = reader.I32();
    Width = reader.I32();
    Layer = reader.I32();
  }
  Locked = reader.U8();
  reader.CloseRecord(tags::ClosingTagsOf(tags::TPrimitiveKind::Line));
  return !reader.Failed();
}

bool TOpen_PCBLine::ReadReference(platform::RecordReader& reader, std::int32_t& id) {
  // Held in a local until the reference tag is reached, so the caller's id changes on success
  // alone.
  const std::int32_t stored = reader.I32();
  reader.SkipToTag(tags::kLineReference);
  if (reader.Failed()) return false;
  id = stored;
  return true;
}

}  // namespace board
