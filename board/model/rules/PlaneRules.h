#pragma once
// Category 2, "Plane": how pads and vias join an internal plane ("Plane Connect")
// or poured copper ("Polygon Connect"), and how far plane copper keeps from other
// nets ("Plane Clearance"). Connect styles: 0 relief with spokes, 1 direct, 2 none.

#include "board/model/ModelHelpers.h"
#include "board/model/rules/RuleFrame.h"

namespace board {

class TPlaneConnect : public TWritableRule {
  BOARD_RULE_KIND(TPlaneConnect)
  std::uint8_t GetConnectStyle() const { return ConnectStyle; }
  std::uint8_t GetConductorCount() const { return ConductorCount; }
  std::int32_t GetConductorWidth() const { return ConductorWidth; }
  std::int32_t GetAirGap() const { return AirGap; }
  std::int32_t GetExpansion() const { return Expansion; }
  void SetConnectStyle(std::uint8_t value) { StoreChanged(ConnectStyle, value); }
  void SetConductorCount(std::uint8_t value) { StoreChanged(ConductorCount, value); }
  void SetConductorWidth(std::int32_t value) { StoreChanged(ConductorWidth, value); }
  void SetAirGap(std::int32_t value) { StoreChanged(AirGap, value); }
  void SetExpansion(std::int32_t value) { StoreChanged(Expansion, value); }

 protected:
  std::uint8_t ConnectStyle = 0;
  std::uint8_t ConductorCount = 4;  // relief spokes, 2 or 4
  std::int32_t ConductorWidth = 100000;
  std::int32_t AirGap = 100000;
  std::int32_t Expansion = 100000;
};

class TPlaneClearance : public TWritableRule {
  BOARD_RULE_KIND(TPlaneClearance)
  std::int32_t GetMinClearance() const { return MinClearance; }
  void SetMinClearance(std::int32_t value) { StoreChanged(MinClearance, value); }

 protected:
  std::int32_t MinClearance = 200000;
};

// Scoped to nets (kinds 0..2) or to components (kinds 3..5).
class TPolygonConnect : public TWritableRule {
  BOARD_RULE_KIND(TPolygonConnect)
  std::uint8_t GetConnectStyle() const { return ConnectStyle; }
  std::uint8_t GetConductorCount() const { return ConductorCount; }
  std::int32_t GetConductorWidth() const { return ConductorWidth; }
  std::uint8_t GetReliefAngle() const { return ReliefAngle; }
  void SetConnectStyle(std::uint8_t value) { StoreChanged(ConnectStyle, value); }
  void SetConductorCount(std::uint8_t value) { StoreChanged(ConductorCount, value); }
  void SetConductorWidth(std::int32_t value) { StoreChanged(ConductorWidth, value); }
  void SetReliefAngle(std::uint8_t value) { StoreChanged(ReliefAngle, value); }

 protected:
  std::uint8_t ConnectStyle = 0;
  std::uint8_t ConductorCount = 4;
  std::int32_t ConductorWidth = 100000;
  std::uint8_t ReliefAngle = 1;  // 0 spokes at 45 degrees, 1 at 90 degrees
};

}  // namespace board
