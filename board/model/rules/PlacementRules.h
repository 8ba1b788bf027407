#pragma once
// Category 6, "Placement", all scoped to components: a room the components are
// kept in ("Room Definition"), the gap between components of two groups
// ("Component Clearance") and to the board outline ("CompClearanceToOutLine",
// read only), the board sides they may sit on ("Permitted Layers") and the
// rotations they may take ("Component Orientations"); the last two are long-text
// kinds. The three kinds of code 1 are told apart by class, never by the code.

#include "board/model/ModelHelpers.h"
#include "board/model/rules/RuleFrame.h"

namespace board {

class TRoomDefinition : public TWritableRule {
  BOARD_RULE_KIND(TRoomDefinition)
  std::uint8_t GetRoomLocked() const { return RoomLocked; }
  std::uint8_t GetComponentsLocked() const { return ComponentsLocked; }
  const TPoint& GetFirstCorner() const { return FirstCorner; }
  const TPoint& GetSecondCorner() const { return SecondCorner; }
  std::int32_t GetRoomClearance() const { return RoomClearance; }
  void SetRoomLocked(std::uint8_t value) { StoreChanged(RoomLocked, value); }
  void SetComponentsLocked(std::uint8_t value) { StoreChanged(ComponentsLocked, value); }
  // Each stores both coordinates when either differs.
  void SetFirstCorner(const TPoint& point) { StoreChangedPoint(FirstCorner.X, FirstCorner.Y, point); }
  void SetSecondCorner(const TPoint& point) { StoreChangedPoint(SecondCorner.X, SecondCorner.Y, point); }
  void SetRoomClearance(std::int32_t value) { StoreChanged(RoomClearance, value); }

 protected:
  std::uint8_t RoomLocked = 1;
  std::uint8_t ComponentsLocked = 1;
  TPoint FirstCorner{10000000, 10000000};   // 1000 mil
  TPoint SecondCorner{60000000, 60000000};  // 6000 mil
  std::int32_t RoomClearance = 0;
};

class TCompClearance : public TWritableRule {
  BOARD_RULE_KIND(TCompClearance)
  std::int32_t GetGap() const { return Gap; }
  void SetGap(std::int32_t value) { StoreChanged(Gap, value); }

 protected:
  std::int32_t Gap = 100000;
};

class TCompClearanceToOutLine : public TShortTextRule {
  BOARD_RULE_KIND(TCompClearanceToOutLine)
  std::int32_t GetMinClearance() const { return MinClearance; }
  void SetMinClearance(std::int32_t value) { StoreChanged(MinClearance, value); }

 protected:
  std::int32_t MinClearance = 100000;
};

class TPermittedLayers : public TLongTextRule {
  BOARD_RULE_KIND(TPermittedLayers)
  std::uint8_t GetTopAllowed() const { return TopAllowed; }
  std::uint8_t GetBottomAllowed() const { return BottomAllowed; }
  void SetTopAllowed(std::uint8_t value) { StoreChanged(TopAllowed, value); }
  void SetBottomAllowed(std::uint8_t value) { StoreChanged(BottomAllowed, value); }

 protected:
  std::uint8_t TopAllowed = 1;
  std::uint8_t BottomAllowed = 1;
};

class TCompOrientations : public TLongTextRule {
  BOARD_RULE_KIND(TCompOrientations)
  std::uint8_t GetAllow0() const { return Allow0; }
  std::uint8_t GetAllow90() const { return Allow90; }
  std::uint8_t GetAllow180() const { return Allow180; }
  std::uint8_t GetAllow270() const { return Allow270; }
  std::uint8_t GetAllow45() const { return Allow45; }
  std::uint8_t GetAllow135() const { return Allow135; }
  std::uint8_t GetAllow225() const { return Allow225; }
  std::uint8_t GetAllow315() const { return Allow315; }
  std::uint8_t GetAllowAny() const { return AllowAny; }
  void SetAllow0(std::uint8_t value) { StoreChanged(Allow0, value); }
  void SetAllow90(std::uint8_t value) { StoreChanged(Allow90, value); }
  void SetAllow180(std::uint8_t value) { StoreChanged(Allow180, value); }
  void SetAllow270(std::uint8_t value) { StoreChanged(Allow270, value); }
  void SetAllow45(std::uint8_t value) { StoreChanged(Allow45, value); }
  void SetAllow135(std::uint8_t value) { StoreChanged(Allow135, value); }
  void SetAllow225(std::uint8_t value) { StoreChanged(Allow225, value); }
  void SetAllow315(std::uint8_t value) { StoreChanged(Allow315, value); }
  void SetAllowAny(std::uint8_t value) { StoreChanged(AllowAny, value); }

 protected:
  std::uint8_t Allow0 = 1;
  std::uint8_t Allow90 = 1;
  std::uint8_t Allow180 = 1;
  std::uint8_t Allow270 = 1;
  std::uint8_t Allow45 = 0;
  std::uint8_t Allow135 = 0;
  std::uint8_t Allow225 = 0;
  std::uint8_t Allow315 = 0;
  std::uint8_t AllowAny = 0;  // any angle
};

}  // namespace board
