#pragma once
// The stored part of a footprint pad: its id within the footprint, selection flag,
// location relative to the footprint origin (1/10000 mil), the number and
// designator the user gave it, and the id of its pad stack in the footprint's
// pad-stack table. The live pad (board/model/pads/Pad.h) adds the binding to that table.

#include <cstdint>
#include <string>
#include <string_view>

#include "geometry/GeoTypes.h"

namespace board {

class TBasePad {
 public:
  // Every field 0, the designator empty.
  TBasePad() = default;

  // Back to the state of a new pad.
  void Clear();
  // Copies Id, Selected, Location, Number, Designator and PadStackId. Nothing for nil.
  void Assign(const TBasePad* source);
  // Exchanges all stored fields with another pad. Nothing for nil.
  void Swap(TBasePad* other);

  std::int32_t GetId() const { return Id; }
  std::uint8_t GetSelected() const { return Selected; }
  TPoint GetLocation() const { return {LocationX, LocationY}; }
  std::int32_t GetLocationX() const { return LocationX; }
  std::int32_t GetLocationY() const { return LocationY; }
  std::int32_t GetNumber() const { return Number; }
  const std::string& GetDesignator() const { return Designator; }
  // The stored pad-stack id; a live pad's bound pad stack may carry another id once
  // its table was renumbered.
  std::int32_t GetStoredPadStackId() const { return PadStackId; }

  // Each stores only a changed value.
  void SetId(std::int32_t value);
  void SetSelected(std::uint8_t value);
  void SetLocation(const TPoint& point);
  void SetNumber(std::int32_t value);
  // Compared without regard to letter case: a change of case alone is not stored.
  void SetDesignator(std::string_view value);
  // Stores the pad-stack id only; binds nothing.
  void StorePadModuleID(std::int32_t id) { PadStackId = id; }

 protected:
  std::int32_t Id = 0;  // 1..n within the footprint, given when the footprint adds the pad
  std::uint8_t Selected = 0;
  std::int32_t LocationX = 0;
  std::int32_t LocationY = 0;
  std::int32_t Number = 0;
  std::string Designator;  // the pad's name, compared without regard to case
  std::int32_t PadStackId = 0;
};

}  // namespace board
