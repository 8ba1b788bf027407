#include "schematic/files/TDFont.h"

#include "platform/Texts.h"
#include "schematic/files/LoadAndSaveFileFlag.h"
#include "schematic/files/SchFileFrame.h"
#include "schematic/model/TextShape.h"

namespace schematic::files {

namespace {

// The writer copies at most this many characters of a font name.
constexpr std::size_t kMaxFontName = 64;

// The fields an entry gives a text's font; the point size stays that of a new font.
void CopyFace(const platform::CanvasFont& from, platform::CanvasFont& to) {
  to.Name = from.Name;
  to.Charset = from.Charset;
  to.Color = from.Color;
  to.Pitch = from.Pitch;
  to.Style = from.Style;
}

}  // namespace

bool TDFont::SameAs(const TDFont& other) const {
  return DFontSize == other.DFontSize && platform::SameText(Font.Name, other.Font.Name) &&
         Font.Charset == other.Font.Charset && Font.Color == other.Font.Color && Font.Pitch == other.Font.Pitch &&
         Font.Style == other.Font.Style && byteOrientation == other.byteOrientation;
}

void TSave_DFont::SaveToStream(TSchFileWriter& stream) const {
  platform::RecordWriter& out = stream.Out;
  const std::size_t body = stream.BeginRecord(kTagFont);
  out.U8(Font.Style & 0x0F);
  out.U8(DFontID);
  out.I32(DFontSize);
  out.U8(Font.Charset);
  out.U32(Font.Color);
  out.U8(static_cast<std::uint8_t>(Font.Pitch));
  WriteShortText(out, platform::CutShortText(Font.Name, kMaxFontName));
  stream.EndRecord(body, "font", kClose(kTagFont));
}

void TOpen_DFont::LoadFromStream(platform::RecordReader& in) {
  if (!in.OpenRecord("font")) return;
  Font.Style = in.U8() & 0x0F;
  DFontID = in.U8();
  DFontSize = in.I32();
  Font.Charset = in.U8();
  Font.Color = in.U32();
  const std::uint8_t pitch = in.U8();
  Font.Pitch = pitch <= 2 ? static_cast<platform::FontPitch>(pitch) : platform::FontPitch::Default;
  std::string name;
  if (ReadShortText(in, name) && !name.empty()) Font.Name = name;
  in.CloseRecord(kClose(kTagFont));
}

TDFont DefaultFontEntry(std::int32_t size) {
  TDFont entry;
  entry.Font.Name = "Times New Roman";
  entry.Font.Charset = 50;
  entry.Font.Pitch = platform::FontPitch::Default;
  entry.Font.Color = platform::clBlack;
  entry.Font.Style = 0;
  entry.DFontSize = size;
  return entry;
}

TSaveFontSystem::TSaveFontSystem() { Enter(DefaultFontEntry(500000)); }

std::uint8_t TSaveFontSystem::Enter(const TDFont& candidate) {
  for (const TDFont& entry : entries_)
    if (entry.SameAs(candidate)) return entry.DFontID;
  if (entries_.size() >= kMaxEntries) {
    overflowed_ = true;
    return 0;
  }
  TDFont& entry = entries_.emplace_back();
  // The stored entry keeps the point size of a new font: the file has no field for it.
  CopyFace(candidate.Font, entry.Font);
  entry.DFontSize = candidate.DFontSize;
  entry.byteOrientation = candidate.byteOrientation;
  entry.DFontID = static_cast<std::uint8_t>(entries_.size());
  return entry.DFontID;
}

std::uint8_t TSaveFontSystem::AddFont(const platform::CanvasFont& font, std::int32_t size,
                                      std::int32_t orientation) {
  TDFont candidate;
  candidate.Font = font;
  candidate.DFontSize = size;
  candidate.byteOrientation = OrientationCode(orientation);
  return Enter(candidate);
}

void TSaveFontSystem::AddText(TTextShape& text) {
  text.SetFontId(AddFont(text.GetFont(), text.GetSize(), text.GetOrientation()));
}

void TSaveFontSystem::SaveToStream(TSchFileWriter& stream) const {
  TSave_DFont writer;
  for (const TDFont& entry : entries_) {
    static_cast<TDFont&>(writer) = entry;
    writer.SaveToStream(stream);
  }
}

const TDFont* TOpenFontSystem::Find(std::int32_t id) const {
  for (const TDFont& entry : entries_)
    if (entry.DFontID == id) return &entry;
  return nullptr;
}

void TOpenFontSystem::ApplyToText(TTextShape& text) const {
  const TDFont* entry = Find(text.GetFontId());
  if (entry == nullptr) return;
  text.SetSize(entry->DFontSize);
  text.SetFontId(entry->DFontID);
  platform::CanvasFont font;
  CopyFace(entry->Font, font);
  text.SetFont(font);
}

bool TOpenFontSystem::ApplyFontOnly(std::int32_t id, platform::CanvasFont& font) const {
  const TDFont* entry = Find(id);
  if (entry == nullptr) return false;
  CopyFace(entry->Font, font);
  return true;
}

}  // namespace schematic::files
