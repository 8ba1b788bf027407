/*
 * Writes a text either as bare fields for embedding in another record or as a complete record with
 * its own length and extension. Both forms share one field routine, so their field order cannot
 * drift apart.
 */
#include "board/model/footprints/Save_PCBText.h"

#include "board/model/footprints/RecordTags.h"
#include "board/model/display/StoredTextField.h"
#include "platform/RecordWriter.h"

namespace board {

namespace {

// Takes the prepared text from the caller, so that the record form can use the same one for the
// extension.
void WriteFields(platform::RecordWriter& writer, const TDataPCBText& text, const TStoredText& stored) {
  writer.U8(text.GetFontID());
  writer.I32(text.GetLocationX());
  writer.I32(text.GetLocationY());
  writer.U8(text.GetMirror());
  writer.I32(text.GetRotation());
  writer.I32(text.GetLayer());
  WriteShortField(writer, stored);
  writer.U8(text.GetLocked());
  writer.I32(text.GetBoxWidth());
  writer.I32(text.GetBoxHeight());
}

}  // namespace

void WritePCBTextFields(platform::RecordWriter& writer, const TDataPCBText& text) {
  // Opens no record of its own; the caller provides the framing.
  WriteFields(writer, text, TStoredText(text.GetText()));
}

void WritePCBTextRecord(platform::RecordWriter& writer, const TDataPCBText& text) {
  const TStoredText stored(text.GetText());
  writer.BeginRecord();
  WriteFields(writer, text, stored);
  // Must come before EndBody, so that the record's length covers the extension.
  WriteExtension(writer, stored);
  writer.EndBody();
}

void TSave_PCBText::BuildRecord(platform::RecordWriter& writer) const { WritePCBTextRecord(writer, *this); }

void TSave_PCBText::WriteBlock(platform::RecordWriter& writer, std::int32_t set) const {
  const tags::TPrimitiveTagSet* tagSet = tags::TagSet(set);
  if (tagSet != nullptr) writer.U8(tagSet->OpenOf(tags::TPrimitiveKind::Text));
  BuildRecord(writer);
  if (tagSet != nullptr) writer.U8(tagSet->CloseOf(tags::TPrimitiveKind::Text));
}

}  // namespace board
