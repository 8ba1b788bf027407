/*
 * Writes a rectangle as a length-prefixed record, optionally between the rectangle tags of a tag
 * set.
 */
#include "board/model/footprints/Save_PCBRectangle.h"

#include "board/model/footprints/RecordTags.h"
#include "platform/RecordWriter.h"

namespace board {

void TSave_PCBRectangle::BuildRecord(platform::RecordWriter& writer) const {
  writer.BeginRecord();
  // All four corners are stored besides the rotation, and none is derived from another here. The
  // body is 42 bytes: ten 4-byte integers and two flags.
  writer.I32(Corner1X);
  writer.I32(Corner1Y);
  writer.I32(Corner2X);
  writer.I32(Corner2Y);
  writer.I32(Corner3X);
  writer.I32(Corner3Y);
  writer.I32(Corner4X);
  writer.I32(Corner4Y);
  writer.I32(Layer);
  writer.I32(Rotation);
  writer.U8(Keepout);
  writer.U8(Locked);
  writer.EndBody();
}

void TSave_PCBRectangle::WriteBlock(platform::RecordWriter& writer, std::int32_t set) const {
  const tags::TPrimitiveTagSet* tagSet = tags::TagSet(set);
  if (tagSet != nullptr) writer.U8(tagSet->OpenOf(tags::TPrimitiveKind::Rectangle));
  BuildRecord(writer);
  if (tagSet != nullptr) writer.U8(tagSet->CloseOf(tags::TPrimitiveKind::Rectangle));
}

}  // namespace board
