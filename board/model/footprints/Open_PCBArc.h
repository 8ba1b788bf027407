#pragma once
// Reader of the arc record (53 bytes) in its two stored layouts, and of the arc
// reference record of the board file.

#include <cstdint>

#include "board/model/shapes/DataPCBArc.h"

namespace platform {
class RecordReader;
}

namespace board {

class TOpen_PCBArc : public TDataPCBArc {
 public:
  TOpen_PCBArc() = default;

  // One record from just after its opening tag to the closing tag of any tag set,
  // in layout B. Both angles are brought into 0..3599999. False on a fault of the
  // reader; the object is then to be discarded.
  bool LoadFromFile(platform::RecordReader& reader) { return LoadFromStream(reader, 0); }
  // The same in layout A for flag 1, else layout B.
  bool LoadFromStream(platform::RecordReader& reader, std::uint8_t flag);
  // A reference record: the 4-byte object id, then bytes up to the arc reference tag.
  static bool ReadReference(platform::RecordReader& reader, std::int32_t& id);
};

}  // namespace board
