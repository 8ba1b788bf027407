/*
 * Converts the schematic settings to one byte image and back. Writing lays down a fixed header,
 * four marked sections and two grid tables, with all field values taken from the settings object.
 * Reading walks the same layout with a single reader whose position and failed state are shared by
 * every step, so the order of reads must mirror the order of writes exactly. Values are held in
 * locals until their section or table has been read whole, and then go to the setters. The save
 * and load functions add the file access around these two conversions.
 */
#include "schematic/files/PreferencesFile.h"

#include <array>
#include <cstring>
#include <optional>

#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/Texts.h"
#include "schematic/files/SchFileFrame.h"
#include "schematic/model/SchiniData.h"

namespace schematic::files {

namespace {

constexpr char kPreferencesMagic[] = "RIRUde";
constexpr std::size_t kMagicField = 21;
constexpr char kPreferencesBanner[] = "No--1.0.0 File Structure Is Designed By vo";
constexpr std::size_t kBannerField = 101;
constexpr std::uint8_t kGridTableMark = 0x20;
constexpr std::uint8_t kGridEntryMark = 0x21;
// Power object names keep their first 64 characters in the file.
constexpr std::size_t kNameLimit = 64;

// Pads a text with zeros to a fixed width: "RIRUde" in a field of 21 gives 6 text bytes and 15
// zeros. The text must not be longer than the field, because the padding is an unsigned
// difference.
void WriteField(platform::RecordWriter& out, const char* text, std::size_t size) {
  const std::size_t length = std::strlen(text);
  out.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(text), length));
  out.Zeros(size - length);
}

// A section: its mark, a 2-byte length and the body the writer fills.
template <class Fill>
void WriteSection(platform::RecordWriter& out, std::uint8_t mark, Fill fill) {
  // The length stands before the body, so the body is built in its own writer to learn its size.
  // The size must fit 16 bits, as the cast below drops higher bits; the largest section here, the
  // first, stays under 800 bytes even with three full names.
  platform::RecordWriter body;
  fill(body);
  out.U8(mark);
  out.U16(static_cast<std::uint16_t>(body.Size()));
  out.Bytes(body.Data());
}

// An entry takes 20 bytes: the mark, four 4-byte numbers and three flag bytes. ReadGridGroup takes
// them back in this same order.
void WriteGridGroup(platform::RecordWriter& out, const TGridGroup& group) {
  out.U8(kGridEntryMark);
  out.I32(group.GetSnapGrid());
  out.U8(group.GetSnapEnabled());
  out.I32(group.GetElectricalGridRange());
  out.U8(group.GetElectricalEnabled());
  out.I32(group.GetVisibleGrid());
  out.U8(group.GetVisibleEnabled());
  out.I32(group.GetCode());
}

void WriteGridTable(platform::RecordWriter& out, const TGridStack& stack) {
  out.U8(kGridTableMark);
  out.U8(stack.GetImperial());
  // The number of presets is not stored. Writer and reader both rely on kPresetCount, so changing
  // that constant changes the layout of the file, while the free list after it carries its own
  // count.
  for (int i = 0; i < TGridStack::kPresetCount; ++i) WriteGridGroup(out, *stack.GetPreset(i));
  out.I32(stack.GetCount());
  for (std::int32_t i = 0; i < stack.GetCount(); ++i) WriteGridGroup(out, *stack.GetAt(i));
}

// The text of a fixed field up to its first zero byte.
std::string FieldText(const std::vector<std::uint8_t>& field) {
  // A field with no zero byte gives its full width, and whatever follows the first zero is
  // ignored.
  std::size_t end = 0;
  while (end < field.size() && field[end] != 0) ++end;
  return std::string(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(end));
}

// A grid entry; nothing when its mark is wrong (the entry is abandoned after the mark).
std::optional<TGridGroup> ReadGridGroup(platform::RecordReader& in) {
  // The mark is consumed either way, so after a wrong one the next read starts at the byte right
  // behind it.
  if (in.U8() != kGridEntryMark) return std::nullopt;
  TGridGroup group;
  group.SetSnapGrid(in.I32());
  group.SetSnapEnabled(in.U8());
  group.SetElectricalGridRange(in.I32());
  group.SetElectricalEnabled(in.U8());
  group.SetVisibleGrid(in.I32());
  group.SetVisibleEnabled(in.U8());
  group.SetCode(in.I32());
  return group;
}

// Reads one grid table and applies it when it was read whole. False when reading ends.
bool ReadGridTable(platform::RecordReader& in, TGridStack& stack) {
  if (in.AtEnd()) return false;
  // A wrong mark uses up one byte and leaves the stack as it was. The result is still true, so the
  // caller goes on to try the next table from the following byte.
  if (in.U8() != kGridTableMark) return true;
  const std::uint8_t imperial = in.U8();
  std::array<std::optional<TGridGroup>, TGridStack::kPresetCount> presets;
  // A preset whose mark was wrong stays empty here, and the matching preset of the stack then
  // keeps its present values.
  for (auto& preset : presets) preset = ReadGridGroup(in);
  const std::int32_t count = in.I32();
  // Every entry takes at least its mark byte: a count beyond that reads nothing.
  if (in.Failed() || !in.CheckCount(count, 1, "grid settings")) return false;
  std::vector<TGridGroup> list;
  for (std::int32_t i = 0; i < count && !in.Failed(); ++i)
    if (auto group = ReadGridGroup(in)) list.push_back(*group);
  // Up to here nothing in the stack has been touched, so data that ends inside the table leaves
  // the old grids in place.
  if (in.Failed()) return false;
  stack.SetImperial(imperial);
  for (int i = 0; i < TGridStack::kPresetCount; ++i)
    if (presets[static_cast<std::size_t>(i)]) stack.GetPreset(i)->Assign(&*presets[static_cast<std::size_t>(i)]);
  // The list from the file replaces the present one; without the clearing, a second load would
  // append its entries to those of the first.
  stack.Clear();
  for (const TGridGroup& group : list) stack.Add(&group);
  return true;
}

// Starts from the present name because ReadShortText leaves its argument alone when no text is
// stored. A stored empty text does replace the name.
std::string ReadName(platform::RecordReader& in, const std::string& kept) {
  std::string text = kept;
  ReadShortText(in, text);
  return text;
}

}  // namespace

std::vector<std::uint8_t> WritePreferences(const TSchiniData& s) {
  platform::RecordWriter out;
  WriteField(out, kPreferencesMagic, kMagicField);
  WriteField(out, kPreferencesBanner, kBannerField);
  // Byte 122, the last of the header: 21 for the magic field and 101 for the banner come before
  // it. The reader refuses the file without it.
  out.U8(0x0A);
  // The first eight bytes come back as flags[0] to flags[7] in ReadPreferences, matched by
  // position alone. A field added or moved here needs the same change there.
  WriteSection(out, 0x01, [&](platform::RecordWriter& b) {
    b.U8(s.GetDragOrthogonal());
    b.U8(s.GetOptimizeWires());
    b.U8(s.GetComponentsCutWires());
    b.U8(s.GetInPlaceEditing());
    b.U8(s.GetCtrlDoubleClickOpensSheet());
    b.U8(s.GetConvertCrossJunctions());
    b.U8(s.GetDisplayCrossOvers());
    b.U8(s.GetNoERCInPrints());
    b.I32(s.GetAutoIncrement());
    b.U8(s.GetAlphaSuffix());
    b.I32(s.GetPinNameMargin());
    b.I32(s.GetPinNumberMargin());
    WriteShortText(b, platform::CutShortText(s.GetPowerGroundName(), kNameLimit));
    WriteShortText(b, platform::CutShortText(s.GetSignalGroundName(), kNameLimit));
    WriteShortText(b, platform::CutShortText(s.GetEarthName(), kNameLimit));
    b.U8(s.GetDocumentScope());
    b.U8(s.GetSheetSize());
  });
  WriteSection(out, 0x02, [&](platform::RecordWriter& b) {
    b.U8(s.GetClipboardReference());
    b.U8(s.GetDoubleClickRunsInspector());
    b.U8(s.GetClickClearsSelection());
    b.U8(s.GetShiftClickToSelect());
    b.U8(s.GetAlwaysDrag());
    b.U8(s.GetAutoPanStyle());
    b.I32(s.GetAutoPanSpeed());
    b.I32(s.GetAutoPanStep());
    b.I32(s.GetAutoPanShiftStep());
    b.U8(s.GetCursorType());
    b.I32(s.GetUndoStackSize());
    b.U32(s.GetSelectionColor());
  });
  // The body is 16 bytes: three pairs of a shown flag and a 4-byte colour, then the flag for
  // duplicate names.
  WriteSection(out, 0x03, [&](platform::RecordWriter& b) {
    const TERRWarn& markers = *s.GetErrorMarkers();
    b.U8(markers.GetFatalShown());
    b.U32(markers.GetFatalColor());
    b.U8(markers.GetErrorShown());
    b.U32(markers.GetErrorColor());
    b.U8(markers.GetWarningShown());
    b.U32(markers.GetWarningColor());
    b.U8(s.GetAllowDuplicateNames());
  });
  WriteSection(out, 0x04, [&](platform::RecordWriter& b) {
    b.U8(s.GetGridStyle());
    b.U32(s.GetGridColor());
  });
  // Unlike the sections, a grid table has no length after its mark; its end follows from the
  // preset constant and the stored count. Imperial must come first, as the reader tells the two
  // tables apart by order only.
  WriteGridTable(out, *s.GetImperialGrids());
  WriteGridTable(out, *s.GetMetricGrids());
  return out.Data();
}

bool SavePreferences(const TSchiniData& settings, const std::string& path, std::string* error) {
  platform::RecordWriter out;
  out.Bytes(WritePreferences(settings));
  return out.SaveToFile(path, error);
}

void ReadPreferences(std::span<const std::uint8_t> data, TSchiniData& s) {
  platform::RecordReader in(data, "Stream read error");
  // Empty data leaves the settings as they are.
  if (in.AtEnd()) return;
  const std::string magic = FieldText(in.Bytes(kMagicField));
  const std::string banner = FieldText(in.Bytes(kBannerField));
  const std::uint8_t lineFeed = in.U8();
  // Both texts must match in full up to their first zero byte. The failed state is tested first,
  // so a header cut short is refused whatever its partial fields hold.
  if (in.Failed() || magic != kPreferencesMagic || banner != kPreferencesBanner || lineFeed != 0x0A) return;

  // Each section is read into its values first and applied only when read whole.
  auto section = [&](std::uint8_t mark) {
    // Sections are not searched for: the mark must be the very next byte, and a wrong one ends the
    // whole read. Since the stored length is not used to skip, bytes beyond the fields read below
    // would be taken for the next mark.
    if (in.AtEnd() || in.U8() != mark) return false;
    (void)in.U16();  // the length: the fields are read one by one
    return !in.Failed();
  };
  if (!section(0x01)) return;
  {
    std::uint8_t flags[8];
    for (std::uint8_t& flag : flags) flag = in.U8();
    const std::int32_t autoIncrement = in.I32();
    const std::uint8_t alphaSuffix = in.U8();
    const std::int32_t nameMargin = in.I32();
    const std::int32_t numberMargin = in.I32();
    const std::string power = ReadName(in, s.GetPowerGroundName());
    const std::string signal = ReadName(in, s.GetSignalGroundName());
    const std::string earth = ReadName(in, s.GetEarthName());
    const std::uint8_t scope = in.U8();
    const std::uint8_t sheetSize = in.U8();
    // One test after the last read covers the whole section, and it must stay ahead of the first
    // setter so that a cut section changes nothing.
    if (in.Failed()) return;
    s.SetDragOrthogonal(flags[0]);
    s.SetOptimizeWires(flags[1]);
    s.SetComponentsCutWires(flags[2]);
    s.SetInPlaceEditing(flags[3]);
    s.SetCtrlDoubleClickOpensSheet(flags[4]);
    s.SetConvertCrossJunctions(flags[5]);
    s.SetDisplayCrossOvers(flags[6]);
    s.SetNoERCInPrints(flags[7]);
    s.SetAutoIncrement(autoIncrement);
    s.SetAlphaSuffix(alphaSuffix);
    s.SetPinNameMargin(nameMargin);
    s.SetPinNumberMargin(numberMargin);
    s.SetPowerGroundName(power);
    s.SetSignalGroundName(signal);
    s.SetEarthName(earth);
    s.SetDocumentScope(scope);
    s.SetSheetSize(sheetSize);
  }
  if (!section(0x02)) return;
  {
    // Five selection and drag flags and the auto pan style, in the order written; the style shares
    // the array because it is one byte too.
    std::uint8_t flags[6];
    for (std::uint8_t& flag : flags) flag = in.U8();
    const std::int32_t speed = in.I32();
    const std::int32_t step = in.I32();
    const std::int32_t shiftStep = in.I32();
    const std::uint8_t cursor = in.U8();
    const std::int32_t undo = in.I32();
    const std::uint32_t selection = in.U32();
    if (in.Failed()) return;
    s.SetClipboardReference(flags[0]);
    s.SetDoubleClickRunsInspector(flags[1]);
    s.SetClickClearsSelection(flags[2]);
    s.SetShiftClickToSelect(flags[3]);
    s.SetAlwaysDrag(flags[4]);
    s.SetAutoPanStyle(flags[5]);
    s.SetAutoPanSpeed(speed);
    s.SetAutoPanStep(step);
    s.SetAutoPanShiftStep(shiftStep);
    s.SetCursorType(cursor);
    s.SetUndoStackSize(undo);
    s.SetSelectionColor(selection);
  }
  if (!section(0x03)) return;
  {
    // Read into a separate object, so the markers of the settings change in one step after the
    // check.
    TERRWarn markers;
    markers.SetFatalShown(in.U8());
    markers.SetFatalColor(in.U32());
    markers.SetErrorShown(in.U8());
    markers.SetErrorColor(in.U32());
    markers.SetWarningShown(in.U8());
    markers.SetWarningColor(in.U32());
    const std::uint8_t duplicates = in.U8();
    if (in.Failed()) return;
    s.GetErrorMarkers()->Assign(&markers);
    s.SetAllowDuplicateNames(duplicates);
  }
  if (!section(0x04)) return;
  {
    const std::uint8_t style = in.U8();
    const std::uint32_t color = in.U32();
    if (in.Failed()) return;
    s.SetGridStyle(style);
    s.SetGridColor(color);
  }
  // The metric table is tried only when the imperial one did not end the reading. Its own result
  // is not needed, as nothing follows it.
  if (ReadGridTable(in, *s.GetImperialGrids())) ReadGridTable(in, *s.GetMetricGrids());
}

void LoadPreferences(const std::string& path, TSchiniData& settings) {
  std::vector<std::uint8_t> bytes;
  // No error is reported to the caller, and the settings keep the values they had before the call.
  if (!platform::ReadFileBytes(path, bytes)) return;
  ReadPreferences(bytes, settings);
}

}  // namespace schematic::files
