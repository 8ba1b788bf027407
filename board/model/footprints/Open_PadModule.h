#pragma once
// Reader of the pad-stack record: the stack's fields and name in the body, then its
// pad-shape records (each opened by 0x3F) up to the closing tag 0x3E.

#include <cstdint>

#include "board/model/pads/PurePadModule.h"

namespace platform {
class RecordReader;
}

namespace board {

class TOpen_PadModule : public TPurePadModule {
 public:
  // A default pad stack with its one shape.
  TOpen_PadModule() = default;

  // One record from just after its opening tag to its closing tag: the shapes are
  // removed, then the body and the nested shapes are read, each shape appended in
  // file order. Plain names. False on a fault of the reader; the object is then to
  // be discarded.
  bool LoadFromFile(platform::RecordReader& reader);
  // The same; the name is deciphered when `enciphered` is 1.
  bool LoadFromStream(platform::RecordReader& reader, std::uint8_t enciphered);

 private:
  // The body's fields, stored directly (no stack-mode or surface-mount side effects).
  void ReadBody(platform::RecordReader& reader, std::uint8_t enciphered);
  // Nested pad shapes up to the closing tag.
  bool ReadShapes(platform::RecordReader& reader, std::uint8_t enciphered);
};

}  // namespace board
