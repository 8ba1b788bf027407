#pragma once
// Board options of a board or footprint library: display unit, snap, component and
// visible grids, the electrical grid, and the board area (the sheet). Lengths are in
// coordinate units (1/10000 mil). Stored as one record between tags 0x03 and 0x04.

#include <array>
#include <cstdint>
#include <string>

#include "geometry/GeoTypes.h"

namespace platform {
class RecordReader;
class RecordWriter;
}  // namespace platform

namespace board {

class TPCBBoardOption {
 public:
  static constexpr std::uint8_t kOpenTag = 0x03;
  static constexpr std::uint8_t kCloseTag = 0x04;
  static constexpr std::uint16_t kBodyLength = 49;
  // Constructor kinds that place the board area.
  static constexpr std::int32_t kLibraryKind = 3;  // area centred on (0, 0)
  static constexpr std::int32_t kBoardKind = 4;    // lower-left corner at (10000000, 10000000)

  // Defaults; the area's corner depends on the kind (3, 4, or (0, 0) for any other).
  explicit TPCBBoardOption(std::int32_t kind = 0);

  // Every option field, the step lists and their counts excepted.
  void Assign(const TPCBBoardOption* source);

  // "mm" for unit 0, "mil" for unit 1 (and an empty text for any other).
  std::string GetUnitName() const;

  std::uint8_t GetUnit() const { return Unit; }                 // 0 metric, 1 imperial
  std::int32_t GetSnapX() const { return SnapX; }
  std::int32_t GetSnapY() const { return SnapY; }
  std::int32_t GetComponentX() const { return ComponentX; }
  std::int32_t GetComponentY() const { return ComponentY; }
  std::uint8_t GetElectricalGrid() const { return ElectricalGrid; }
  std::int32_t GetElectricalRange() const { return ElectricalRange; }
  std::uint8_t GetSnapToOutline() const { return SnapToOutline; }
  std::uint8_t GetGridMarkers() const { return GridMarkers; }   // 0 dots, 1 lines
  std::int32_t GetVisibleGrid1() const { return VisibleGrid1; }
  std::int32_t GetVisibleGrid2() const { return VisibleGrid2; }
  // The board area (the sheet): lower-left corner and size.
  std::int32_t GetAreaX() const { return AreaX; }
  std::int32_t GetAreaY() const { return AreaY; }
  std::int32_t GetAreaWidth() const { return AreaWidth; }
  std::int32_t GetAreaHeight() const { return AreaHeight; }
  std::uint8_t GetDisplaySheet() const { return DisplaySheet; }

  // The point that output-mirrored objects are mirrored about:
  // (AreaX + AreaWidth div 2, AreaY + AreaHeight div 2), halves toward zero; a sum
  // beyond the 32-bit range is held at its nearest end.
  TPoint GetMirrorCenter() const;
  // The sheet as a rectangle (Left AreaX, Top AreaY + AreaHeight, Right AreaX +
  // AreaWidth, Bottom AreaY); an edge beyond the 32-bit range is held at its end.
  TRect GetSheetRect() const;

  // Each stores its value only when it differs.
  void SetUnit(std::uint8_t value);
  void SetSnapX(std::int32_t value);
  void SetSnapY(std::int32_t value);
  void SetComponentX(std::int32_t value);
  void SetComponentY(std::int32_t value);
  void SetElectricalGrid(std::uint8_t value);
  void SetElectricalRange(std::int32_t value);
  void SetSnapToOutline(std::uint8_t value);
  void SetGridMarkers(std::uint8_t value);
  void SetVisibleGrid1(std::int32_t value);
  void SetVisibleGrid2(std::int32_t value);
  void SetSheetX(std::int32_t value);       // AreaX
  void SetSheetY(std::int32_t value);       // AreaY
  void SetSheetWidth(std::int32_t value);   // AreaWidth
  void SetSheetHeight(std::int32_t value);  // AreaHeight
  void SetDisplaySheet(std::uint8_t value);

  // Entries of the step lists offered by the board options dialog; 0 for an index
  // not below the list's count.
  std::int32_t GetSnapStep(std::uint8_t index) const;
  std::int32_t GetSnapYStep(std::uint8_t index) const;
  std::int32_t GetComponentXStep(std::uint8_t index) const;
  std::int32_t GetComponentYStep(std::uint8_t index) const;
  std::int32_t GetRangeStep(std::uint8_t index) const;
  std::int32_t GetVisibleGridStep(std::uint8_t index) const;
  // Each snap step to the next entry of its own list (the entries run until the
  // first 0): the first after the last, and the first for a step that is not
  // listed. A step with an empty list stays.
  void StepSnapGrids();

  // The block: opening tag, the record (length and body), closing tag.
  void WriteRecord(platform::RecordWriter& writer) const;
  // The record alone: the 2-byte length and the body.
  void BuildRecord(platform::RecordWriter& writer) const;
  // The record after its opening tag: length, body, bytes up to the closing tag.
  // False, with the options unchanged, when the record is damaged.
  bool ReadRecord(platform::RecordReader& reader);
  // The board side's name for ReadRecord.
  bool LoadFromFile(platform::RecordReader& reader) { return ReadRecord(reader); }
  // The body's fields in stored order, from a body the reader has open.
  void ParseRecord(platform::RecordReader& reader);

 private:
  static constexpr std::size_t kLongSteps = 7;
  static constexpr std::size_t kShortSteps = 5;

  std::uint8_t Unit = 1;
  std::int32_t SnapX = 50000;
  std::int32_t SnapY = 50000;
  std::int32_t ComponentX = 200000;
  std::int32_t ComponentY = 200000;
  std::uint8_t ElectricalGrid = 1;
  std::int32_t ElectricalRange = 80000;
  std::uint8_t SnapToOutline = 0;
  std::uint8_t GridMarkers = 1;
  std::int32_t VisibleGrid1 = 200000;
  std::int32_t VisibleGrid2 = 1000000;
  std::int32_t AreaX = 0;
  std::int32_t AreaY = 0;
  std::int32_t AreaWidth = 100000000;
  std::int32_t AreaHeight = 80000000;
  std::uint8_t DisplaySheet = 1;

  // Not stored, not assigned.
  std::array<std::int32_t, kLongSteps> SnapXSteps{};
  std::array<std::int32_t, kLongSteps> SnapYSteps{};
  std::array<std::int32_t, kLongSteps> ComponentXSteps{};
  std::array<std::int32_t, kLongSteps> ComponentYSteps{};
  std::array<std::int32_t, kLongSteps> RangeSteps{};
  std::array<std::int32_t, kShortSteps> VisibleGridSteps{};
  std::array<std::int32_t, kShortSteps> VisibleGrid2Steps{};  // the second list; no getter reads it
  std::array<std::int32_t, 7> StepCounts{};
};

}  // namespace board
