#pragma once
// Reader of the line record (25 bytes) in its two stored layouts, and of the line
// reference record of the board file.

#include <cstdint>

#include "board/model/shapes/DataPCBLine.h"

namespace platform {
class RecordReader;
}

namespace board {

class TOpen_PCBLine : public TDataPCBLine {
 public:
  TOpen_PCBLine() = default;

  // One record from just after its opening tag to the closing tag of any tag set,
  // in layout B. False on a fault of the reader; the object is then to be discarded.
  bool LoadFromFile(platform::RecordReader& reader) { return LoadFromStream(reader, 0); }
  // The same in layout A for flag 1, else layout B.
  bool LoadFromStream(platform::RecordReader& reader, std::uint8_t flag);
  // A reference record: the 4-byte object id, then bytes up to the line reference tag.
  static bool ReadReference(platform::RecordReader& reader, std::int32_t& id);
};

}  // namespace board
