#pragma once
// Reader of the footprint pad record: Number, location, designator and pad-stack
// id, closed by 0x3C. Id and Selected are not stored: the footprint that takes the
// pad gives it the next pad id.

#include <cstdint>

#include "board/model/pads/BasePad.h"

namespace platform {
class RecordReader;
}

namespace board {

class TOpen_Pad : public TBasePad {
 public:
  TOpen_Pad() = default;

  // One record from just after its opening tag to its closing tag, plain designator.
  // False on a fault of the reader; the object is then to be discarded.
  bool LoadFromFile(platform::RecordReader& reader) { return LoadFromStream(reader, 0); }
  // The same; the designator is deciphered when `enciphered` is 1.
  bool LoadFromStream(platform::RecordReader& reader, std::uint8_t enciphered);
};

}  // namespace board
