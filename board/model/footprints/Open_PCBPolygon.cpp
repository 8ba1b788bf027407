/*
 * Fills a polygon from a record of variable length, and takes an object id from a reference
 * record; the vertex list carries its own count, so fields placed after it are found only by
 * reading it completely.
 */
#include "board/model/footprints/Open_PCBPolygon.h"

#include "board/model/footprints/RecordTags.h"
#include "platform/RecordReader.h"

namespace board {

void TOpen_PCBPolygon::ReadVertices(platform::RecordReader& reader) {
  const std::int32_t count = reader.I32();
  // Each vertex is two int32, hence 8 bytes: a count of 3 needs 24. Checking before the resize
  // keeps a damaged count from causing a huge allocation, and a refused count leaves PointCount as
  // it was.
  if (!reader.CheckCount(count, 8, "polygon vertices")) return;
  PointCount = count;
  if (count < 1) return;
  Points.resize(static_cast<std::size_t>(count));
  for (TPoint& point : Points) {
    point.X = reader.I32();
    point.Y = reader.I32();
  }
}

bool TOpen_PCBPolygon::LoadFromStream(platform::RecordReader& reader, std::uint8_t flag) {
  if (!reader.OpenRecord("polygon")) return false;
  if (flag == 1) {
    Keepout = reader.U8();
    Locked = reader.U8();
    ReadVertices(reader);
    // In this order the layer follows the vertices, so its position varies with their number.
    Layer = reader.I32();
  } else {
    Layer = reader.I32();
    Keepout = reader.U8();
    Locked = reader.U8();
    ReadVertices(reader);
  }
  reader.CloseRecord(tags::ClosingTagsOf(tags::TPrimitiveKind::Polygon));
  return !reader.Failed();
}

bool TOpen_PCBPolygon::ReadReference(platform::RecordReader& reader, std::int32_t& id) {
  const std::int32_t stored = reader.I32();
  reader.SkipToTag(tags::kPolygonReference);
  if (reader.Failed()) return false;
  id = stored;
  return true;
}

}  // namespace board
