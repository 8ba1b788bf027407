#pragma once
// The grid settings of a sheet: snap grid, electrical grid range and visible grid
// (world units), each with its switch, and the number of the grid preset the group
// came from.

#include <cstdint>

namespace schematic {

class TGridGroup {
 public:
  TGridGroup() { SetDefaults(); }
  // Snap 100000, electrical range 1000000, visible 1000000, the three switches on; the
  // preset code is kept.
  void SetDefaults();

  std::int32_t GetSnapGrid() const { return SnapGrid; }
  // A step of 0 stores 100000.
  void SetSnapGrid(std::int32_t step) { SnapGrid = step == 0 ? kDefaultSnapGrid : step; }
  std::int32_t GetElectricalGridRange() const { return ElectricalGridRange; }
  void SetElectricalGridRange(std::int32_t value) { ElectricalGridRange = value; }
  std::int32_t GetVisibleGrid() const { return VisibleGrid; }
  void SetVisibleGrid(std::int32_t value) { VisibleGrid = value; }
  std::uint8_t GetSnapEnabled() const { return SnapEnabled; }
  void SetSnapEnabled(std::uint8_t value) { SnapEnabled = value; }
  std::uint8_t GetElectricalEnabled() const { return ElectricalEnabled; }
  void SetElectricalEnabled(std::uint8_t value) { ElectricalEnabled = value; }
  std::uint8_t GetVisibleEnabled() const { return VisibleEnabled; }
  void SetVisibleEnabled(std::uint8_t value) { VisibleEnabled = value; }
  std::int32_t GetCode() const { return Code; }
  void SetCode(std::int32_t value) { Code = value; }

  // All seven fields; nothing for nil.
  void Assign(const TGridGroup* source) {
    if (source != nullptr) *this = *source;
  }

 private:
  static constexpr std::int32_t kDefaultSnapGrid = 100000;

  std::int32_t SnapGrid = kDefaultSnapGrid;
  std::int32_t ElectricalGridRange = 1000000;
  std::int32_t VisibleGrid = 1000000;
  std::uint8_t SnapEnabled = 1;
  std::uint8_t ElectricalEnabled = 1;
  std::uint8_t VisibleEnabled = 1;
  std::int32_t Code = 0;  // grid preset number
};

inline void TGridGroup::SetDefaults() {
  SnapGrid = kDefaultSnapGrid;
  ElectricalGridRange = 1000000;
  VisibleGrid = 1000000;
  SnapEnabled = 1;
  ElectricalEnabled = 1;
  VisibleEnabled = 1;
}

}  // namespace schematic
