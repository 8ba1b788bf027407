/*
 * Replaces the fonts of a document's texts by small numbers for the file, and turns the numbers
 * back into fonts on loading. For a save, a pass over the document sends each text through Enter,
 * which finds or appends an entry, and stores the entry's id in the text; the table is then
 * written as font records. For a load, the entries read are collected and a second pass looks up
 * each text's id. The save pass must therefore run before records are written, and the load pass
 * after both table and records are read.
 */
#include "schematic/files/TDFont.h"

#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/Texts.h"
#include "schematic/files/LoadAndSaveFileFlag.h"
#include "schematic/files/SchFileFrame.h"
#include "schematic/files/ComponentRecords.h"
#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"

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

// Because the orientation counts, two texts with the same font at 0 and 90 degrees can take two
// entries, and the file then holds two font records that differ in nothing but their id.
bool TDFont::SameAs(const TDFont& other) const {
  return DFontSize == other.DFontSize && platform::SameText(Font.Name, other.Font.Name) &&
         Font.Charset == other.Font.Charset && Font.Color == other.Font.Color && Font.Pitch == other.Font.Pitch &&
         Font.Style == other.Font.Style && byteOrientation == other.byteOrientation;
}

// The record has no field names, so the order and width of the fields here must stay in step with
// TOpen_DFont::LoadFromStream.
void TSave_DFont::SaveToStream(TSchFileWriter& stream) const {
  platform::RecordWriter& out = stream.Out;
  const std::size_t body = stream.BeginRecord(kTagFont);
  // The low four bits of the style are stored and the rest dropped, the same mask as on reading:
  // 0x13 is written as 0x03.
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
  // When the record cannot be opened the entry keeps the values it had, and no field is consumed
  // here.
  if (!in.OpenRecord("font")) return;
  Font.Style = in.U8() & 0x0F;
  DFontID = in.U8();
  DFontSize = in.I32();
  Font.Charset = in.U8();
  Font.Color = in.U32();
  const std::uint8_t pitch = in.U8();
  // A pitch byte above 2 becomes Default instead of being cast to an enum value the code does not
  // know: 1 is taken over, 7 reads as Default.
  Font.Pitch = pitch <= 2 ? static_cast<platform::FontPitch>(pitch) : platform::FontPitch::Default;
  std::string name;
  if (ReadShortText(in, name) && !name.empty()) Font.Name = name;
  in.CloseRecord(kClose(kTagFont));
}

// The id is left at 0 and the orientation code at 0; the id is given when the entry passes through
// Enter.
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

// Going through Enter gives this first entry id 1, so 0 never names an entry and can stand for a
// failed one.
TSaveFontSystem::TSaveFontSystem() { Enter(DefaultFontEntry(500000)); }

// A linear search, then an append. In a new table the first different font gets id 2; entering it
// again returns 2 and the table does not grow. An id is thus the entry's position plus one, and
// the order of the passes decides the numbering.
std::uint8_t TSaveFontSystem::Enter(const TDFont& candidate) {
  for (const TDFont& entry : entries_)
    if (entry.SameAs(candidate)) return entry.DFontID;
  // The test comes after the search, so a full table still serves the fonts it holds. A 256th
  // entry is refused because its number would wrap to 0 in a byte. The overflow mark is never
  // cleared, so one refused font fails the whole save.
  if (entries_.size() >= kMaxEntries) {
    overflowed_ = true;
    return 0;
  }
  TDFont& entry = entries_.emplace_back();
  // The stored entry keeps the point size of a new font: the file has no field for it.
  CopyFace(candidate.Font, entry.Font);
  entry.DFontSize = candidate.DFontSize;
  entry.byteOrientation = candidate.byteOrientation;
  // Taken after the append, so the count is already that of the new entry and numbering starts at
  // 1.
  entry.DFontID = static_cast<std::uint8_t>(entries_.size());
  return entry.DFontID;
}

// The angle is reduced to its orientation code first, so texts are compared by that code and not
// by the raw angle.
std::uint8_t TSaveFontSystem::AddFont(const platform::CanvasFont& font, std::int32_t size,
                                      std::int32_t orientation) {
  TDFont candidate;
  candidate.Font = font;
  candidate.DFontSize = size;
  candidate.byteOrientation = OrientationCode(orientation);
  return Enter(candidate);
}

// On overflow the text receives id 0. That id does not reach a file, because the saver refuses an
// overflowed table before it writes records.
void TSaveFontSystem::AddText(TTextShape& text) {
  text.SetFontId(AddFont(text.GetFont(), text.GetSize(), text.GetOrientation()));
}

void TSaveFontSystem::SaveToStream(TSchFileWriter& stream) const {
  TSave_DFont writer;
  for (const TDFont& entry : entries_) {
    // Entries are plain TDFont objects, so the assignment goes to the writer's base part; the
    // writer class has no fields of its own that could go stale.
    static_cast<TDFont&>(writer) = entry;
    writer.SaveToStream(stream);
  }
}

// The wide parameter lets ids read as signed 16-bit values be looked up directly: -1 or 300
// matches no byte id and gives null. The pointer refers into the vector, so a later Add can
// invalidate it.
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
  // A fresh font is filled instead of the text's current one, so the point size is that of a new
  // font; the text's real size travels through SetSize above.
  platform::CanvasFont font;
  CopyFace(entry->Font, font);
  text.SetFont(font);
}

// Writes over the caller's font object, so its point size survives, unlike in ApplyToText, which
// starts from a new font.
bool TOpenFontSystem::ApplyFontOnly(std::int32_t id, platform::CanvasFont& font) const {
  const TDFont* entry = Find(id);
  if (entry == nullptr) return false;
  CopyFace(entry->Font, font);
  return true;
}

namespace {

// Every text of a component in the order of both passes' component step: for each part
// the pins' name and designator texts and the part's graphic texts, then the
// designator and the comment. `graphicsFirst` puts a part's graphics before its pins, as
// the loader's pass does.
template <class Visit>
void ForEachComponentText(TBaseSchComponent& component, bool graphicsFirst, Visit visit) {
  // For a save this order is the order in which new fonts get their numbers, so changing it
  // renumbers the table of the same document. For a load it does not affect which entry a text
  // finds, as lookup goes by id.
  for (std::int32_t p = 0; p < component.GetPartListCount(); ++p) {
    TPart& part = *component.GetPart(p);
    const TSchPlanarSystem& graphics = part.GetPlanarSystem();
    const auto texts = [&] {
      for (std::int32_t i = 0; i < graphics.GetTextCount(); ++i) visit(*graphics.GetText(i));
    };
    if (graphicsFirst) texts();
    for (TPin* pin : part.GetPins()) {
      visit(pin->GetNameText());
      visit(pin->GetDesignatorText());
    }
    if (!graphicsFirst) texts();
  }
  visit(component.GetDesignatorText());
  visit(component.GetCommentText());
}

}  // namespace

// Parameters that the file will not contain are skipped, so their fonts take none of the 255
// places. Any sheetFilter other than 1 counts as the library's.
void TSaveFontSystem::AddComponent(TBaseSchComponent& component, std::uint8_t sheetFilter) {
  ForEachComponentText(component, false, [this](TTextShape& text) { AddText(text); });
  const TParameterFilter filter = sheetFilter == 1 ? TParameterFilter::Sheet : TParameterFilter::Library;
  for (std::int32_t i = 0; i < component.GetParameterCount(); ++i) {
    TParameterText& parameter = *component.GetParameter(i);
    if (PassesFilter(parameter, filter)) AddText(parameter);
  }
}

void TSaveFontSystem::AddContainer(TBaseSchPlanarSystem& container) {
  for (std::int32_t i = 0; i < container.GetTextCount(); ++i) AddText(*container.GetText(i));
}

// Besides filling the table, this pass sets the ids that the record writers later read from the
// objects, so each kind of text that a sheet record stores with a font id has to be visited here.
void TSaveFontSystem::AddSheet(TBaseToldanDataBase& sheet) {
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i) AddComponent(*sheet.GetComponent(i), 1);
  TToldanOption& option = *sheet.GetOption();
  // The options hold a font with a point size and no text size, so the size is converted to world
  // units: 10 points give 10 * 100000 = 1000000. The orientation is fixed at 0.
  option.SetSystemFontId(AddFont(*option.GetFont(), option.GetFont()->Size() * 100000, 0));
  for (std::int32_t i = 0; i < sheet.GetNetLabelCount(); ++i) {
    TNetLabel& label = *sheet.GetNetLabel(i);
    // A net label carries font, size, orientation and id itself, so it calls AddFont directly
    // instead of AddText.
    label.SetFontId(AddFont(label.GetFont(), label.GetSize(), label.GetOrientation()));
  }
  for (std::int32_t i = 0; i < sheet.GetPowerPortCount(); ++i) {
    TPowerPort& port = *sheet.GetPowerPort(i);
    AddText(port.GetNameText());
    // The power port's record writes the port's own font id and not that of its name text, so the
    // id is copied across; ports, sheet symbols and sheet entries below need the same.
    port.SetFontId(port.GetNameText().GetFontId());
  }
  for (std::int32_t i = 0; i < sheet.GetPortCount(); ++i) {
    TPort& port = *sheet.GetPort(i);
    AddText(port.GetNameText());
    port.SetFontId(port.GetNameText().GetFontId());
  }
  for (std::int32_t i = 0; i < sheet.GetSheetSymbolCount(); ++i) {
    TSheetSymbol& symbol = *sheet.GetSheetSymbol(i);
    AddText(symbol.GetDesignatorText());
    symbol.SetDesignatorFontId(symbol.GetDesignatorText().GetFontId());
    AddText(symbol.GetFileNameText());
    symbol.SetFileNameFontId(symbol.GetFileNameText().GetFontId());
    for (std::int32_t e = 0; e < symbol.GetEntryCount(); ++e) {
      TSheetEntry& entry = *symbol.GetEntry(e);
      AddText(entry.GetNameText());
      entry.SetFontId(entry.GetNameText().GetFontId());
    }
  }
  AddContainer(*sheet.GetSheetGraphics());
  AddContainer(*sheet.GetTemplateGraphics());
}

// The table already holds the 500000 entry as id 1. The second default differs from it in size, so
// it becomes id 2, provided it is entered before the components.
void TSaveFontSystem::AddLibrary(symvar::TBaseSymvarDataBase& library) {
  AddLibraryDefault();
  for (std::int32_t i = 0; i < library.GetComponentCount(); ++i) AddComponent(*library.GetComponent(i), 0);
}

// No filter is needed here: a parameter whose id names no entry is left as it is.
void TOpenFontSystem::ApplyToComponent(TBaseSchComponent& component) const {
  ForEachComponentText(component, true, [this](TTextShape& text) { ApplyToText(text); });
  for (std::int32_t i = 0; i < component.GetParameterCount(); ++i) ApplyToText(*component.GetParameter(i));
}

void TOpenFontSystem::ApplyToContainer(TBaseSchPlanarSystem& container) const {
  for (std::int32_t i = 0; i < container.GetTextCount(); ++i) ApplyToText(*container.GetText(i));
}

void TOpenFontSystem::ApplyToSheet(TBaseToldanDataBase& sheet) const {
  TToldanOption& option = *sheet.GetOption();
  // The result can be ignored, since a missing entry leaves the options' font untouched.
  ApplyFontOnly(option.GetSystemFontId(), *option.GetFont());
  // The lookup uses the id held by the name text, not the port's own, which is why the record
  // readers copy the id into that text.
  for (std::int32_t i = 0; i < sheet.GetPowerPortCount(); ++i) ApplyToText(sheet.GetPowerPort(i)->GetNameText());
  for (std::int32_t i = 0; i < sheet.GetNetLabelCount(); ++i) {
    TNetLabel& label = *sheet.GetNetLabel(i);
    // Starting from the label's own font keeps its point size, as ApplyFontOnly replaces the other
    // fields.
    platform::CanvasFont font = label.GetFont();
    if (ApplyFontOnly(label.GetFontId(), font)) {
      label.SetFont(font);
      // Find cannot give null for the id that ApplyFontOnly has just found; this relies on SetFont
      // leaving the label's font id alone.
      label.SetSize(Find(label.GetFontId())->DFontSize);
    }
  }
  for (std::int32_t i = 0; i < sheet.GetSheetSymbolCount(); ++i) {
    TSheetSymbol& symbol = *sheet.GetSheetSymbol(i);
    ApplyToText(symbol.GetDesignatorText());
    ApplyToText(symbol.GetFileNameText());
    for (std::int32_t e = 0; e < symbol.GetEntryCount(); ++e) ApplyToText(symbol.GetEntry(e)->GetNameText());
  }
  for (std::int32_t i = 0; i < sheet.GetPortCount(); ++i) ApplyToText(sheet.GetPort(i)->GetNameText());
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i) ApplyToComponent(*sheet.GetComponent(i));
  ApplyToContainer(*sheet.GetSheetGraphics());
  ApplyToContainer(*sheet.GetTemplateGraphics());
}

void TOpenFontSystem::ApplyToLibrary(symvar::TBaseSymvarDataBase& library) const {
  for (std::int32_t i = 0; i < library.GetComponentCount(); ++i) ApplyToComponent(*library.GetComponent(i));
}

}  // namespace schematic::files
