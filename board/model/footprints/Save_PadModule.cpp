/*
 * Writes a pad stack as a tagged block: its own record first, then one nested block per pad shape,
 * then the closing tag.
 */
#include "board/model/footprints/Save_PadModule.h"

#include "board/model/footprints/RecordTags.h"
#include "board/model/display/StoredTextField.h"
#include "platform/RecordWriter.h"

namespace board {

void TSave_PadModule::BuildRecord(platform::RecordWriter& writer) const {
  const TStoredText name(Name);
  writer.BeginRecord();
  writer.I32(HoleSize);
  writer.U8(StackMode);
  writer.I32(OffsetX);
  writer.I32(OffsetY);
  writer.I32(Rotation);
  writer.U8(TestpointTop);
  writer.U8(TestpointBottom);
  writer.U8(Plated);
  writer.I32(PasteMaskExpansion);
  writer.I32(SolderMaskExpansion);
  writer.U8(TentingTop);
  writer.U8(TentingBottom);
  writer.U8(IsSMD);
  WriteShortField(writer, name);
  // These three hole fields follow the name's short field, apart from HoleSize at the front;
  // moving them would shift what a reader takes for each.
  writer.I32(HoleYSize);
  writer.I32(HoleRotation);
  writer.U8(HoleShape);
  WriteExtension(writer, name);
  writer.EndBody();
}

void TSave_PadModule::WriteBlock(platform::RecordWriter& writer) const {
  writer.U8(tags::kPadStackOpen);
  BuildRecord(writer);
  // The shapes come after the record's body, so its length does not include them. Each entry is
  // dereferenced and must not be null.
  for (const auto& shape : Pans) WritePadShapeBlock(*shape, writer, 1);
  writer.U8(tags::kPadStackClose);
}

void WritePadShapeBlock(const TBasePan& shape, platform::RecordWriter& writer, std::int32_t kind) {
  // The closing tag below repeats this test, so that both tags belong to the same kind.
  writer.U8(kind == 1 ? tags::kPanOpen : tags::kPanOtherOpen);
  writer.BeginRecord();
  writer.I32(shape.GetLayer());
  writer.I32(shape.GetXSize());
  writer.I32(shape.GetYSize());
  writer.U8(shape.GetShape());
  writer.EndBody();
  writer.U8(kind == 1 ? tags::kPanClose : tags::kPanOtherClose);
}

}  // namespace board
