/*
 * Writes a line as a length-prefixed record, optionally between the line tags of a tag set.
 */
#include "board/model/footprints/Save_PCBLine.h"

#include "board/model/footprints/RecordTags.h"
#include "platform/RecordWriter.h"

namespace board {

void TSave_PCBLine::BuildRecord(platform::RecordWriter& writer) const {
  writer.BeginRecord();
  // The second end point goes before the first. The body is 25 bytes: six 4-byte integers and the
  // lock flag.
  writer.I32(X2);
  writer.I32(Y2);
  writer.I32(X1);
  writer.I32(Y1);
  writer.I32(Width);
  writer.I32(Layer);
  writer.U8(Locked);
  writer.EndBody();
}

void TSave_PCBLine::WriteBlock(platform::RecordWriter& writer, std::int32_t set) const {
  const tags::TPrimitiveTagSet* tagSet = tags::TagSet(set);
  if (tagSet != nullptr) writer.U8(tagSet->OpenOf(tags::TPrimitiveKind::Line));
  BuildRecord(writer);
  if (tagSet != nullptr) writer.U8(tagSet->CloseOf(tags::TPrimitiveKind::Line));
}

}  // namespace board
