/*
 * Writes a full circle as a length-prefixed record, optionally between the circle tags of a tag
 * set.
 */
#include "board/model/footprints/Save_PCBCircle.h"

#include "board/model/footprints/RecordTags.h"
#include "platform/RecordWriter.h"

namespace board {

void TSave_PCBCircle::BuildRecord(platform::RecordWriter& writer) const {
  // The body is fixed at 18 bytes, four 4-byte integers and two flags, so a changed field also
  // changes the stored length.
  writer.BeginRecord();
  writer.I32(CenterX);
  writer.I32(CenterY);
  writer.I32(Radius);
  writer.I32(Layer);
  writer.U8(Keepout);
  writer.U8(Locked);
  writer.EndBody();
}

void TSave_PCBCircle::WriteBlock(platform::RecordWriter& writer, std::int32_t set) const {
  const tags::TPrimitiveTagSet* tagSet = tags::TagSet(set);
  if (tagSet != nullptr) writer.U8(tagSet->OpenOf(tags::TPrimitiveKind::Circle));
  BuildRecord(writer);
  if (tagSet != nullptr) writer.U8(tagSet->CloseOf(tags::TPrimitiveKind::Circle));
}

}  // namespace board
