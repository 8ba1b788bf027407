/*
 * Writes a polygon as a length-prefixed record of variable size, optionally between the polygon
 * tags of a tag set.
 */
#include "board/model/footprints/Save_PCBPolygon.h"

#include "board/model/footprints/RecordTags.h"
#include "platform/RecordWriter.h"

namespace board {

void TSave_PCBPolygon::BuildRecord(platform::RecordWriter& writer) const {
  // Taken once so that the stored count and the loop agree; Points must hold at least this many
  // entries. The body is 10 + 8 * count bytes: a triangle takes 34, and 1278 vertices are the most
  // that fit the 10240-byte limit.
  const std::int32_t count = CountedVertices();
  writer.BeginRecord();
  writer.I32(Layer);
  writer.U8(Keepout);
  writer.U8(Locked);
  writer.U32(static_cast<std::uint32_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    writer.I32(Points[static_cast<std::size_t>(i)].X);
    writer.I32(Points[static_cast<std::size_t>(i)].Y);
  }
  writer.EndBody();
}

void TSave_PCBPolygon::WriteBlock(platform::RecordWriter& writer, std::int32_t set) const {
  const tags::TPrimitiveTagSet* tagSet = tags::TagSet(set);
  if (tagSet != nullptr) writer.U8(tagSet->OpenOf(tags::TPrimitiveKind::Polygon));
  BuildRecord(writer);
  if (tagSet != nullptr) writer.U8(tagSet->CloseOf(tags::TPrimitiveKind::Polygon));
}

}  // namespace board
