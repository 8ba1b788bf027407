#pragma once
// Reader of the pad-shape record: Layer, XSize, YSize (int32 each) and Shape (a
// byte), 13 bytes, closed by 0x40 or 0x52.

#include <cstdint>

#include "board/model/pads/Pan.h"

namespace platform {
class RecordReader;
}

namespace board {

class TOpen_Pan : public TPan {
 public:
  TOpen_Pan() = default;

  // One record from just after its opening tag to its closing tag. The four fields
  // are stored as read; the outline is not rebuilt (the data-only pad stack copies
  // only these fields). False on a fault of the reader; the object is then to be
  // discarded.
  bool LoadFromFile(platform::RecordReader& reader);
  // The same: the record holds no text, so the flag changes nothing.
  bool LoadFromStream(platform::RecordReader& reader, std::uint8_t flag);
};

}  // namespace board
