#include "board/model/footprints/Save_PCBText.h"

#include "board/model/footprints/RecordTags.h"
#include "board/model/display/StoredTextField.h"
#include "platform/RecordWriter.h"

namespace board {

void TSave_PCBText::BuildRecord(platform::RecordWriter& writer) const {
  const TStoredText text(Text);
  writer.BeginRecord();
  writer.U8(FontID);
  writer.I32(LocationX);
  writer.I32(LocationY);
  writer.U8(Mirror);
  writer.I32(Rotation);
  writer.I32(Layer);
  WriteShortField(writer, text);
  writer.U8(Locked);
  writer.I32(BoxWidth);
  writer.I32(BoxHeight);
  WriteExtension(writer, text);
  writer.EndBody();
}

void TSave_PCBText::WriteBlock(platform::RecordWriter& writer, std::int32_t set) const {
  const tags::TPrimitiveTagSet* tagSet = tags::TagSet(set);
  if (tagSet != nullptr) writer.U8(tagSet->OpenOf(tags::TPrimitiveKind::Text));
  BuildRecord(writer);
  if (tagSet != nullptr) writer.U8(tagSet->CloseOf(tags::TPrimitiveKind::Text));
}

}  // namespace board
