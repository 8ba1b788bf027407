#pragma once
// Stored fields of a via placed on the board. Its shapes, hole and layer span
// are those of its via style, found by ViaStyleID in the board's via-style table.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "board/model/tracks/RuteFig.h"

namespace board {

class TDataElecVia : public TBaseAloneRuteFig {
 public:
  TPoint GetPosition() const { return Position; }
  std::uint8_t GetLocked() const { return Locked; }
  std::uint8_t GetTestPointTop() const { return TestPointTop; }
  std::uint8_t GetTestPointBottom() const { return TestPointBottom; }
  std::int32_t GetViaStyleID() const { return ViaStyleID; }
  std::int32_t GetSpareID() const { return SpareID; }
  const std::string& GetNetName() const { return NetName; }
  std::uint8_t GetRouteMark() const { return RouteMark; }

  void SetPosition(TPoint p) { StoreChanged(Position, p); }
  void SetLocked(std::uint8_t flag) { StoreChanged(Locked, flag); }
  void SetTestPointTop(std::uint8_t flag) { StoreChanged(TestPointTop, flag); }
  void SetTestPointBottom(std::uint8_t flag) { StoreChanged(TestPointBottom, flag); }
  void SetRouteMark(std::uint8_t flag) { StoreChanged(RouteMark, flag); }
  void SetSpareID(std::int32_t id) { StoreChanged(SpareID, id); }
  // Nothing for an empty name or one that differs only in letter case.
  void SetNetName(std::string_view name);

  void SetAllPlaneFlags(std::uint8_t value) { PlaneFlags.fill(value); }
  // The flag of layer code 1..48; 0 for any other code.
  std::uint8_t GetPlaneFlag(std::uint32_t layer) const {
    return layer >= 1 && layer <= kPlaneFlagCount ? PlaneFlags[layer - 1] : 0;
  }
  // 1 when some flag is 1, else the flag of layer 48.
  std::uint8_t HasPlaneConnection() const;
  const TPlaneFlags& GetPlaneFlags() const { return PlaneFlags; }
  void AssignPlaneFlags(const TDataElecVia* source) {
    if (source != nullptr) PlaneFlags = source->PlaneFlags;
  }

  // The stored fields (not Selected). Nothing for nil.
  void Assign(const TDataElecVia* source);

 protected:
  TPoint Position{0, 0};
  std::uint8_t Locked = 0;
  std::uint8_t TestPointTop = 0;
  std::uint8_t TestPointBottom = 0;
  std::int32_t ViaStyleID = 1;  // 1 is the default style "Standard"
  std::int32_t SpareID = 1;     // travels with the via; nothing reads it
  std::string NetName;
  std::uint8_t RouteMark = 0;   // working mark of the router
  TPlaneFlags PlaneFlags{};  // by layer code 1..48: joined to the plane there
};

}  // namespace board
