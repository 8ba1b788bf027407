#include "board/model/display/Layer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "board/model/display/StoredName.h"
#include "board/model/display/StoredTextField.h"
#include "platform/CodePage936.h"
#include "platform/Texts.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {

namespace {

// The short section's count is one byte.
constexpr std::size_t kMaxStoredNetNames = 255;

// True when `whole` is the text that `cut` holds cut short: it starts with it. A cut
// that split a two-byte character ends in one replacement character, which is left out
// of the comparison.
bool ExtendsCutName(std::string_view whole, std::string_view cut) {
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  if (cut.ends_with(kReplacement)) cut.remove_suffix(kReplacement.size());
  return whole.size() > cut.size() && whole.starts_with(cut);
}

}  // namespace

struct TLayer::StoredRecord {
  std::int32_t Code = 0;
  TColorValue Color = 0;
  std::uint8_t Visible = 0;
  std::uint8_t Enabled = 0;
  std::int32_t LayerClass = 0;
  std::uint8_t LayerType = 0;
  std::uint8_t ExtraFlag = 0;
  std::uint8_t Plot = 0;
  std::uint8_t Mirror = 0;
  std::uint8_t Selectable = 0;
  std::string Name;
  std::vector<std::string> ShortNames;
  // The long section's blocks, one name per stored entry, empty where none.
  std::vector<std::vector<std::string>> LongNames;
};

void TLayer::ResetSettings() {
  Selectable = 1;
  SingleLayerMode = 0;
  LayerTypeName.clear();
  PlaneName.clear();
  ImportNumber = 0;
}

void TLayer::Clear() {
  NetNames.clear();
  SingleLayerMode = 0;
  LayerTypeName.clear();
  PlaneName.clear();
}

void TLayer::Assign(const TLayer* source) {
  if (source == nullptr || source == this) return;
  OldCode = source->OldCode;
  Color = source->Color;
  Visible = source->Visible;
  Enabled = source->Enabled;
  Name = source->Name;
  LayerType = source->LayerType;
  ExtraFlag = source->ExtraFlag;
  Plot = source->Plot;
  Mirror = source->Mirror;
  Selectable = source->Selectable;
  LayerClass = source->LayerClass;
  PrevLayer = source->PrevLayer;
  NetNames.clear();
  for (const std::string& name : source->NetNames) {
    if (!name.empty()) AddNetName(name);
  }
}

void TLayer::SetOldCode(std::int32_t value) {
  if (OldCode != value) OldCode = value;
}
void TLayer::SetCode(std::int32_t value) {
  if (Code != value) Code = value;
}
void TLayer::SetColor(TColorValue value) {
  if (Color != value) Color = value;
}
void TLayer::SetVisible(std::uint8_t value) {
  if (Visible != value) Visible = value;
}
void TLayer::SetEnabled(std::uint8_t value) {
  if (Enabled != value) Enabled = value;
}
void TLayer::SetName(std::string_view value) {
  std::string cut = platform::CutShortText(value, kLayerNameSize);
  if (Name != cut) Name = std::move(cut);
}
void TLayer::SetLayerType(std::uint8_t value) {
  if (LayerType != value) LayerType = value;
}
void TLayer::SetPlot(std::uint8_t value) {
  if (Plot != value) Plot = value;
}
void TLayer::SetMirror(std::uint8_t value) {
  if (Mirror != value) Mirror = value;
}
void TLayer::SetSelectable(std::uint8_t value) {
  if (Selectable != value) Selectable = value;
}
void TLayer::SetLayerClass(std::int32_t value) {
  if (LayerClass != value) LayerClass = value;
}
void TLayer::SetSingleLayerMode(std::uint8_t value) {
  if (SingleLayerMode != value) SingleLayerMode = value;
}
void TLayer::SetLayerTypeName(std::string_view value) {
  if (!platform::SameText(LayerTypeName, value)) LayerTypeName = value;
}
void TLayer::SetPlaneName(std::string_view value) {
  if (!platform::SameText(PlaneName, value)) PlaneName = value;
}
void TLayer::SetImportNumber(std::int32_t value) {
  if (ImportNumber != value) ImportNumber = value;
}
void TLayer::SetPrevLayer(std::int32_t value) {
  if (PrevLayer != value) PrevLayer = value;
}

void TLayer::GetNetName(std::int32_t index, std::string& text) const {
  if (index >= 0 && index < GetNetCount()) text = NetNames[static_cast<std::size_t>(index)];
}

void TLayer::AddNetName(std::string_view text) {
  if (IndexOfNetName(text) < 0) NetNames.emplace_back(text);
}

void TLayer::SetNetName(std::int32_t index, std::string_view text) {
  if (index < 0 || index >= GetNetCount() || text.empty()) return;
  // Names stay unique: a text that another entry already holds changes nothing.
  for (std::size_t i = 0; i < NetNames.size(); ++i) {
    if (static_cast<std::int32_t>(i) != index && platform::SameText(NetNames[i], text)) return;
  }
  NetNames[static_cast<std::size_t>(index)] = text;
}

void TLayer::DeleteNetName(std::int32_t index) {
  if (index >= 0 && index < GetNetCount()) NetNames.erase(NetNames.begin() + index);
}

std::int32_t TLayer::IndexOfNetName(std::string_view text) const {
  for (std::size_t i = 0; i < NetNames.size(); ++i) {
    if (platform::SameText(NetNames[i], text)) return static_cast<std::int32_t>(i);
  }
  return -1;
}

bool TLayer::ReadRecord(platform::RecordReader& reader, std::uint8_t enciphered,
                        StoredRecord& record) const {
  if (!reader.OpenRecord("layer")) return false;
  record.Code = reader.I32();
  record.Color = reader.I32();
  record.Visible = reader.U8();
  record.Enabled = reader.U8();
  record.LayerClass = reader.I32();
  record.LayerType = reader.U8();
  record.ExtraFlag = reader.U8();
  record.Plot = reader.U8();
  record.Mirror = reader.U8();
  record.Selectable = reader.U8();
  // The name is always taken, empty when its field stores nothing.
  std::string name;
  ReadShortField(reader, enciphered, name);
  record.Name = platform::CutShortText(name, kLayerNameSize);
  const std::uint8_t shortCount = reader.U8();
  for (std::uint8_t i = 0; i < shortCount && !reader.Failed(); ++i) {
    std::string netName;
    // An empty entry keeps its place, so that long entry i still completes short entry i.
    ReadShortField(reader, enciphered, netName);
    record.ShortNames.push_back(netName);
  }
  // The long section is optional (older records end after the short names) and is
  // read in blocks, a count and its entries, while the position lies inside the body;
  // each block counts its entries from 0.
  while (!reader.Failed() && reader.BytesLeft() > 0) {
    const std::int32_t longCount = reader.I32();
    if (longCount <= 0) continue;
    if (!reader.CheckCount(longCount, 4, "long net names")) break;
    std::vector<std::string> block;
    for (std::int32_t i = 0; i < longCount && !reader.Failed(); ++i) {
      block.push_back(DecodeLongName(reader.LongText(platform::TextCoding::Raw), enciphered));
    }
    record.LongNames.push_back(std::move(block));
  }
  reader.CloseRecord(kCloseTag);
  return !reader.Failed();
}

void TLayer::ApplyRecord(const StoredRecord& record) {
  Code = record.Code;
  Color = record.Color;
  Visible = record.Visible;
  Enabled = record.Enabled;
  LayerClass = record.LayerClass;
  LayerType = record.LayerType;
  ExtraFlag = record.ExtraFlag;
  Plot = record.Plot;
  Mirror = record.Mirror;
  Selectable = record.Selectable;
  Name = record.Name;
  // Long entry i of a block holds the whole of the name that short entry i holds cut.
  // It goes with that entry, not with the layer's net i (names the layer had before,
  // or two names cut to the same short one, would otherwise put it on another net),
  // and only where it really extends that entry's text.
  std::vector<std::string> names = record.ShortNames;
  for (const std::vector<std::string>& block : record.LongNames) {
    for (std::size_t i = 0; i < block.size() && i < names.size(); ++i) {
      if (!names[i].empty() && ExtendsCutName(block[i], record.ShortNames[i])) names[i] = block[i];
    }
  }
  for (const std::string& name : names) {
    if (!name.empty()) AddNetName(name);
  }
}

bool TLayer::LoadFromFile(platform::RecordReader& reader) {
  StoredRecord record;
  if (!ReadRecord(reader, 0, record)) return false;
  Clear();
  ApplyRecord(record);
  return true;
}

bool TLayer::LoadFromStream(platform::RecordReader& reader, std::uint8_t enciphered) {
  StoredRecord record;
  if (!ReadRecord(reader, enciphered, record)) return false;
  ApplyRecord(record);
  return true;
}

void TLayer::SaveToFile(platform::RecordWriter& writer) const {
  const auto count = static_cast<std::size_t>(
      std::count_if(NetNames.begin(), NetNames.end(), [](const std::string& name) { return !name.empty(); }));
  // Leaving names out would lose nets of the plane without a word: the layer is not written.
  if (count > kMaxStoredNetNames) {
    writer.Fail("layer \"" + Name + "\" (code " + std::to_string(Code) + ") has " + std::to_string(count) +
                " plane net names, more than the " + std::to_string(kMaxStoredNetNames) + " a saved layer holds");
    return;
  }
  std::vector<TStoredText> stored;
  for (const std::string& name : NetNames) {
    if (!name.empty()) stored.emplace_back(name);
  }
  writer.U8(kOpenTag);
  writer.BeginRecord();
  writer.I32(Code);
  writer.I32(Color);
  writer.U8(Visible);
  writer.U8(Enabled);
  writer.I32(LayerClass);
  writer.U8(LayerType);
  writer.U8(ExtraFlag);
  writer.U8(Plot);
  writer.U8(Mirror);
  writer.U8(Selectable);
  WriteShortField(writer, TStoredText(Name));
  writer.U8(static_cast<std::uint8_t>(stored.size()));
  for (const TStoredText& name : stored) WriteShortField(writer, name);
  writer.U32(static_cast<std::uint32_t>(stored.size()));
  for (const TStoredText& name : stored) WriteExtension(writer, name);
  writer.EndRecord(kCloseTag);
}

}  // namespace board
