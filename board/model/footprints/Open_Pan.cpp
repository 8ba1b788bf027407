/*
 * Fills a pad shape from one record of fixed field order; both load methods share the same path.
 */
#include "board/model/footprints/Open_Pan.h"

#include <array>

#include "board/model/footprints/RecordTags.h"
#include "platform/RecordReader.h"

namespace board {

bool TOpen_Pan::LoadFromFile(platform::RecordReader& reader) {
  if (!reader.OpenRecord("pad shape")) return false;
  Layer = reader.I32();
  XSize = reader.I32();
  YSize = reader.I32();
  Shape = reader.U8();
  // Either tag ends the record, so files using one or the other are read alike.
  constexpr std::array<std::uint8_t, 2> kClosing{tags::kPanClose, tags::kPanOtherClose};
  reader.CloseRecord(kClosing);
  return !reader.Failed();
}

bool TOpen_Pan::LoadFromStream(platform::RecordReader& reader, std::uint8_t /*flag*/) {
  return LoadFromFile(reader);
}

}  // namespace board
