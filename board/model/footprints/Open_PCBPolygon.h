#pragma once
// Reader of the polygon record (its flags, layer and vertices) in its two stored
// layouts, and of the polygon reference record of the board file.

#include <cstdint>

#include "board/model/shapes/DataPCBPolygon.h"

namespace platform {
class RecordReader;
}

namespace board {

class TOpen_PCBPolygon : public TDataPCBPolygon {
 public:
  TOpen_PCBPolygon() = default;

  // One record from just after its opening tag to the closing tag of any tag set,
  // in layout B. The vertex count is stored as read and the vertex list takes that
  // length; a negative count, or more vertices than the body holds, is a fault.
  // False on a fault of the reader; the object is then to be discarded.
  bool LoadFromFile(platform::RecordReader& reader) { return LoadFromStream(reader, 0); }
  // The same in layout A for flag 1, else layout B.
  bool LoadFromStream(platform::RecordReader& reader, std::uint8_t flag);
  // A reference record: the 4-byte object id, then bytes up to the polygon reference tag.
  static bool ReadReference(platform::RecordReader& reader, std::int32_t& id);

 private:
  void ReadVertices(platform::RecordReader& reader);
};

}  // namespace board
