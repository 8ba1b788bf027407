/*
 * Moves a font between a board text, a stored record and the table that texts refer to by a
 * one-byte id. Reading fills a copy, which replaces the font only when the reader reports no
 * fault; writing puts out the same fields in the same order. CopyFace carries the attributes
 * shared with a text's font, so what AssignFromText takes, ApplyToText can give back. The table
 * owns its fonts and hands out plain pointers to them.
 */
#include "board/model/shapes/DFont.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "board/model/shapes/BasePCBText.h"
#include "board/model/display/Layer.h"
#include "board/model/display/StoredTextField.h"
#include "platform/Texts.h"
#include "platform/CodePage936.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {

namespace {

// What the font record stores for a font without a name.
constexpr const char* kNamelessFontName = "Ms Sans Serif";

// The attributes a font copy takes: all but the drawing-time escapement and orientation.
void CopyFace(platform::CanvasFont& to, const platform::CanvasFont& from) {
  to.Name = from.Name;
  to.Charset = from.Charset;
  to.Color = from.Color;
  to.Pitch = from.Pitch;
  to.Style = from.Style;
  to.PixelsPerInch = from.PixelsPerInch;
  to.Height = from.Height;
}

}  // namespace

void TDFont::SetDFontID(std::uint8_t value) {
  if (DFontID != value) DFontID = value;
}

void TDFont::SetDFontSize(std::int32_t value) {
  if (DFontSize != value) DFontSize = value;
}

bool TDFont::LoadFromStream(platform::RecordReader& reader, std::uint8_t enciphered) {
  if (!reader.OpenRecord("font")) return false;
  // ReadRecord's result is not used here: the Failed check after CloseRecord decides, so a fault
  // while closing also leaves the font unchanged.
  TDFont parsed = *this;
  parsed.ReadRecord(reader, enciphered);
  reader.CloseRecord();
  if (reader.Failed()) return false;
  *this = parsed;
  return true;
}

bool TDFont::ReadRecordPlain(platform::RecordReader& reader) { return ReadRecord(reader, 0); }

// The record holds neither Height nor PixelsPerInch, so both keep the values the font had before.
// The order of the reads must match WriteRecord.
bool TDFont::ReadRecord(platform::RecordReader& reader, std::uint8_t enciphered) {
  TDFont parsed = *this;
  parsed.DFontID = reader.U8();
  parsed.DFontSize = reader.I32();
  parsed.Charset = reader.U8();
  parsed.Color = reader.U32();
  parsed.Pitch = static_cast<platform::FontPitch>(reader.U8());
  parsed.Style = reader.U8() & (platform::fsBold | platform::fsItalic | platform::fsUnderline | platform::fsStrikeOut);
  std::string shortName;
  // An empty short name leaves the font's former name in place.
  if (ReadShortField(reader, enciphered, shortName) && !shortName.empty()) parsed.Name = shortName;
  // The extension is optional: older records end after the short name.
  ReadOptionalExtension(reader, enciphered, parsed.Name);
  if (reader.Failed()) return false;
  *this = parsed;
  return true;
}

void TDFont::WriteRecord(platform::RecordWriter& writer) const {
  writer.BeginRecord();
  writer.U8(DFontID);
  writer.I32(DFontSize);
  writer.U8(Charset);
  writer.U32(Color);
  writer.U8(static_cast<std::uint8_t>(Pitch));
  writer.U8(Style);
  // The field and its extension are written from one stored text, so both carry the same name, the
  // substitute included.
  const TStoredText name(Name.empty() ? std::string_view(kNamelessFontName) : std::string_view(Name));
  WriteShortField(writer, name);
  WriteExtension(writer, name);
  writer.EndBody();
}

void TDFont::AssignFromText(std::int32_t textHeight, const platform::CanvasFont& textFont) {
  DFontSize = textHeight;
  // The id is 1 whatever the text's own id is, so fonts taken from several texts share it until
  // SetDFontID tells them apart.
  DFontID = 1;
  CopyFace(*this, textFont);
}

void TDFont::ApplyToText(TBasePCBText* text) const {
  if (text == nullptr) return;
  text->SetHeight(DFontSize);
  text->SetFontID(DFontID);
  // Starting from the text's own font keeps its escapement and orientation, which CopyFace leaves
  // alone.
  platform::CanvasFont face = text->GetFont();
  CopyFace(face, *this);
  text->SetFont(face);
}

bool TDFont::SameFont(const TDFont& other) const {
  return DFontSize == other.DFontSize && platform::SameText(Name, other.Name) && Charset == other.Charset &&
         Color == other.Color && Pitch == other.Pitch && Style == other.Style && Size() == other.Size();
}

std::unique_ptr<TDFont> CreateDefaultFont() {
  auto font = std::make_unique<TDFont>();
  font->SetDFontID(1);
  font->SetDFontSize(1000000);
  font->Color = platform::clBlack;
  font->Name = "Times New Roman";
  font->Charset = 50;
  font->Pitch = platform::FontPitch::Default;
  return font;
}

// Popping from the back fixes the order of destruction, and pointers from GetFont and FindByID
// dangle afterwards.
void TDFontSystem::Clear() {
  while (!Fonts.empty()) Fonts.pop_back();
}

TDFont* TDFontSystem::GetFont(std::int32_t index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return Fonts[static_cast<std::size_t>(index)].get();
}

// Ids are not checked for duplicates: a second font with id 3 is listed, but FindByID(3) still
// returns the first.
void TDFontSystem::AddCopy(const TDFont* font) {
  if (font == nullptr) return;
  auto copy = std::make_unique<TDFont>();
  copy->SetDFontID(font->GetDFontID());
  copy->SetDFontSize(font->GetDFontSize());
  CopyFace(*copy, *font);
  Fonts.push_back(std::move(copy));
}

TDFont* TDFontSystem::FindByID(std::uint8_t id) const {
  for (const auto& font : Fonts)
    if (font->GetDFontID() == id) return font.get();
  return nullptr;
}

}  // namespace board
