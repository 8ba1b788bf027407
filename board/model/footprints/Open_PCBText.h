#pragma once
// Reader of the text record in its two stored layouts (layout A with an enciphered
// text, layout B with a plain one), and of a text embedded in another record's body.
// The text height, width and measured sizes are not stored.

#include <cstdint>

#include "board/model/shapes/BasePCBText.h"

namespace platform {
class RecordReader;
}

namespace board {

class TOpen_PCBText : public TBasePCBText {
 public:
  TOpen_PCBText() = default;

  // One record from just after its opening tag to the closing tag of any tag set,
  // in layout B with a plain text. False on a fault of the reader; the object is
  // then to be discarded.
  bool LoadFromFile(platform::RecordReader& reader) { return LoadFromStream(reader, 0); }
  // The same in layout A with an enciphered text for flag 1, else layout B plain.
  bool LoadFromStream(platform::RecordReader& reader, std::uint8_t flag);
  // The fields of layout B from FontID to BoxHeight at the reader's position, which
  // advances; no extension. The text is deciphered when `enciphered` is 1.
  bool ReadAt(platform::RecordReader& reader, std::uint8_t enciphered);
};

}  // namespace board
