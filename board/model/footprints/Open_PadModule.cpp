/*
 * Reads a pad stack in two stages: the fields of its body, then the pad shapes nested as records
 * behind it. ReadBody copes with bodies of different lengths, and ReadShapes relies on it having
 * finished, because it ends the body before searching for tags. Both load methods remove the
 * existing shapes before the nested ones are added.
 */
#include "board/model/footprints/Open_PadModule.h"

#include <array>

#include "board/model/footprints/Open_Pan.h"
#include "board/model/footprints/RecordTags.h"
#include "board/model/display/StoredTextField.h"
#include "platform/RecordReader.h"

namespace board {

void TOpen_PadModule::ReadBody(platform::RecordReader& reader, std::uint8_t enciphered) {
  HoleSize = reader.I32();
  StackMode = reader.U8();
  OffsetX = reader.I32();
  OffsetY = reader.I32();
  Rotation = reader.I32();
  TestpointTop = reader.U8();
  TestpointBottom = reader.U8();
  Plated = reader.U8();
  PasteMaskExpansion = reader.I32();
  SolderMaskExpansion = reader.I32();
  TentingTop = reader.U8();
  TentingBottom = reader.U8();
  IsSMD = reader.U8();
  ReadShortField(reader, enciphered, Name);
  // Older records end here: the hole is then as wide as it is long.
  HoleYSize = reader.AtEnd() ? HoleSize : reader.I32();
  // Each trailing field is tested separately, so a body that stops after HoleYSize leaves
  // HoleRotation and HoleShape at the values they had.
  if (!reader.AtEnd()) HoleRotation = reader.I32();
  if (!reader.AtEnd()) HoleShape = reader.U8();
  ReadOptionalExtension(reader, enciphered, Name);
}

bool TOpen_PadModule::ReadShapes(platform::RecordReader& reader, std::uint8_t enciphered) {
  reader.EndBody();
  constexpr std::array<std::uint8_t, 2> kExpected{tags::kPanOpen, tags::kPadStackClose};
  // A result other than the shape's opening tag ends the loop, be it the stack's closing tag or a
  // fault; Failed tells the two apart below.
  while (reader.SkipToTag(kExpected) == tags::kPanOpen) {
    TOpen_Pan shape;
    if (!shape.LoadFromStream(reader, enciphered)) return false;
    AddPan(&shape);
  }
  reader.CloseRecord();
  return !reader.Failed();
}

bool TOpen_PadModule::LoadFromFile(platform::RecordReader& reader) {
  ClearPans();
  if (!reader.OpenRecord("pad stack")) return false;
  ReadBody(reader, 0);
  return ReadShapes(reader, 0);
}

bool TOpen_PadModule::LoadFromStream(platform::RecordReader& reader, std::uint8_t enciphered) {
  if (!reader.OpenRecord("pad stack")) return false;
  ReadBody(reader, enciphered);
  // A new stack starts with one default shape, which would otherwise stay in front of those read.
  // On a failed open this method leaves the shapes alone, whereas LoadFromFile has already removed
  // them.
  ClearPans();
  return ReadShapes(reader, enciphered);
}

}  // namespace board
