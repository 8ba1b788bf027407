#include "board/model/display/Layer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "board/model/display/StoredName.h"
#include "platform/CodePage936.h"
#include "platform/Texts.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {

namespace {

// Net names longer than this many stored bytes are written cut short, followed
// by the whole name in the record's long section.
constexpr std::size_t kShortNetNameSize = 126;
// The short section's count is one byte.
constexpr std::size_t kMaxStoredNetNames = 255;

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
  std::vector<std::string> LongNames;  // one per stored entry, empty where none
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
  if (index >= 0 && index < GetNetCount() && !text.empty()) {
    NetNames[static_cast<std::size_t>(index)] = text;
  }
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
  using platform::TextCoding;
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
  record.Name = platform::CutShortText(DecodeShortName(reader.ShortText(TextCoding::Raw), enciphered), kLayerNameSize);
  const std::uint8_t shortCount = reader.U8();
  for (std::uint8_t i = 0; i < shortCount && !reader.Failed(); ++i) {
    const std::string stored = reader.ShortText(TextCoding::Raw);
    record.ShortNames.push_back(stored.empty() ? std::string() : DecodeShortName(stored, enciphered));
  }
  // The long section is optional: older records end after the short names.
  if (!reader.Failed() && reader.BytesLeft() > 0) {
    const std::int32_t longCount = reader.I32();
    if (reader.CheckCount(longCount, 4, "long net names")) {
      for (std::int32_t i = 0; i < longCount && !reader.Failed(); ++i) {
        record.LongNames.push_back(DecodeLongName(reader.LongText(TextCoding::Raw), enciphered));
      }
    }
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
  // Long entry i holds the whole of the name that short entry i holds cut. It goes
  // with that entry, not with the layer's net i: names the layer had before, or two
  // names cut to the same short one, would otherwise put it on another net.
  for (std::size_t i = 0; i < record.ShortNames.size(); ++i) {
    if (record.ShortNames[i].empty()) continue;
    const bool whole = i < record.LongNames.size() && !record.LongNames[i].empty();
    AddNetName(whole ? record.LongNames[i] : record.ShortNames[i]);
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
  using platform::TextCoding;
  std::vector<std::string> stored;
  for (const std::string& name : NetNames) {
    if (stored.size() == kMaxStoredNetNames) break;
    if (!name.empty()) stored.push_back(platform::Utf8ToCp936(name));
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
  writer.ShortText(Name);
  writer.U8(static_cast<std::uint8_t>(stored.size()));
  for (const std::string& name : stored) {
    writer.ShortText(std::string_view(name).substr(0, kShortNetNameSize), TextCoding::Raw);
  }
  writer.U32(static_cast<std::uint32_t>(stored.size()));
  for (const std::string& name : stored) {
    if (name.size() <= kShortNetNameSize) {
      writer.U32(0);
      continue;
    }
    // The whole name and a zero byte.
    writer.U32(static_cast<std::uint32_t>(name.size() + 1));
    writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
    writer.U8(0);
  }
  writer.EndRecord(kCloseTag);
}

}  // namespace board
