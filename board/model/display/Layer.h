#pragma once
// One board layer: code, name, display colour, display and output switches, its
// role in the physical stack and, for planes, the names of the nets tied to it.
// The layer stack owns the layers of a board or footprint library.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class RecordReader;
class RecordWriter;
}  // namespace platform

namespace board {

// A colour value 0x00BBGGRR; with a high byte of 0xFF the low byte names a system
// colour, resolved when drawn. Held as a signed 32-bit value, as stored.
using TColorValue = std::int32_t;

constexpr TColorValue RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return r + 256 * g + 65536 * b;
}
constexpr TColorValue SysColor(std::uint8_t index) {
  return static_cast<TColorValue>(0xFF000000u | index);
}

// Longest layer name, in bytes of its stored (code page 936) form.
constexpr std::size_t kLayerNameSize = 32;

class TLayer {
 public:
  static constexpr std::uint8_t kOpenTag = 0x01;
  static constexpr std::uint8_t kCloseTag = 0x02;

  TLayer() { ResetSettings(); }

  // Selectable 1; single-layer mode, the import texts and number cleared.
  void ResetSettings();
  // Empties the net names, single-layer mode and the import texts.
  void Clear();
  // Copies the settings of another layer except Code, SingleLayerMode, the import
  // texts and ImportNumber; the net names are rebuilt from the source's non-empty
  // ones. Nothing for a null source.
  void Assign(const TLayer* source);

  // Record after its opening tag: length, body, bytes up to the closing tag. The
  // file form clears the layer first and takes plain names; the stream form keeps
  // the net names it has and deciphers names when `enciphered` is 1. False, with
  // the layer unchanged, when the record is damaged.
  bool LoadFromFile(platform::RecordReader& reader);
  bool LoadFromStream(platform::RecordReader& reader, std::uint8_t enciphered);
  // Opening tag, the record that LoadFromFile reads, closing tag: the name and the
  // net names in short text fields (StoredTextField.h), then the count again and one
  // extension per net name. Empty names are not written. At most 255 net names fit the
  // record: a layer with more writes nothing and fails the writer with a detail that
  // names the layer.
  void SaveToFile(platform::RecordWriter& writer) const;

  std::int32_t GetOldCode() const { return OldCode; }
  std::int32_t GetCode() const { return Code; }
  TColorValue GetColor() const { return Color; }
  std::uint8_t GetVisible() const { return Visible; }
  std::uint8_t GetEnabled() const { return Enabled; }
  const std::string& GetName() const { return Name; }
  std::uint8_t GetLayerType() const { return LayerType; }
  std::uint8_t GetPlot() const { return Plot; }
  std::uint8_t GetMirror() const { return Mirror; }
  std::uint8_t GetSelectable() const { return Selectable; }
  std::int32_t GetLayerClass() const { return LayerClass; }
  std::uint8_t GetSingleLayerMode() const { return SingleLayerMode; }
  const std::string& GetLayerTypeName() const { return LayerTypeName; }
  const std::string& GetPlaneName() const { return PlaneName; }
  std::int32_t GetImportNumber() const { return ImportNumber; }
  std::int32_t GetPrevLayer() const { return PrevLayer; }

  void SetOldCode(std::int32_t value);
  void SetCode(std::int32_t value);
  void SetColor(TColorValue value);
  void SetVisible(std::uint8_t value);
  void SetEnabled(std::uint8_t value);
  // Cut to kLayerNameSize bytes, then stored when it differs byte for byte.
  void SetName(std::string_view value);
  void SetLayerType(std::uint8_t value);
  void SetPlot(std::uint8_t value);
  void SetMirror(std::uint8_t value);
  void SetSelectable(std::uint8_t value);
  void SetLayerClass(std::int32_t value);
  void SetSingleLayerMode(std::uint8_t value);
  // Both keep the stored text when the new one differs only in letter case.
  void SetLayerTypeName(std::string_view value);
  void SetPlaneName(std::string_view value);
  void SetImportNumber(std::int32_t value);
  void SetPrevLayer(std::int32_t value);

  // Net names are unique without regard to letter case.
  std::int32_t GetNetCount() const { return static_cast<std::int32_t>(NetNames.size()); }
  // Leaves `text` unchanged for an index outside 0..count-1.
  void GetNetName(std::int32_t index, std::string& text) const;
  void AddNetName(std::string_view text);
  // Replaces the name at a valid index with a non-empty text, unless another entry
  // already holds that text without regard to case (names stay unique).
  void SetNetName(std::int32_t index, std::string_view text);
  void DeleteNetName(std::int32_t index);
  void ClearNetNames() { NetNames.clear(); }
  // First index whose name equals the text without regard to case, else -1.
  std::int32_t IndexOfNetName(std::string_view text) const;
  bool HasNetName(std::string_view text) const { return IndexOfNetName(text) >= 0; }

 private:
  struct StoredRecord;
  bool ReadRecord(platform::RecordReader& reader, std::uint8_t enciphered, StoredRecord& record) const;
  void ApplyRecord(const StoredRecord& record);

  std::int32_t OldCode = 0;      // code before the last layer-stack edit; not stored
  std::int32_t Code = 0;         // 1..73
  TColorValue Color = 0;
  std::uint8_t Visible = 0;
  std::uint8_t Enabled = 0;      // in use in the board's stack
  std::string Name;              // at most kLayerNameSize bytes stored
  std::uint8_t LayerType = 0;    // 1 top, 2 mid, 3 plane, 4 split plane, 48 bottom, 49 mechanical, else the code
  std::uint8_t ExtraFlag = 0;    // stored and copied, otherwise unused
  std::vector<std::string> NetNames;
  std::uint8_t Plot = 0;         // plotted in Gerber output
  std::uint8_t Mirror = 0;       // mirrored in output about the board's centre line
  std::uint8_t Selectable = 1;
  std::int32_t LayerClass = 0;
  std::uint8_t SingleLayerMode = 0;  // not stored, nor are the fields below
  std::string LayerTypeName;
  std::string PlaneName;
  std::int32_t ImportNumber = 0;
  std::int32_t PrevLayer = 0;    // code of the layer above in an imported stack
};

}  // namespace board
