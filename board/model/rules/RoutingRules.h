#pragma once
// Category 1, "Routing", the kinds of plain values: track widths ("Width"), the
// routing order of nets ("Priority"), how a net's pads are joined ("Topology"),
// corner style ("Corner") and how component pads fan out ("Fanout"). Lengths in
// board units (1/10000 mil).

#include <string>

#include "board/model/ModelHelpers.h"
#include "board/model/rules/RuleFrame.h"

namespace board {

class TRouteWidth : public TWritableRule {
  BOARD_RULE_KIND(TRouteWidth)
  // Minimum 1 mil, maximum 50 mil, preferred 10 mil; set through the range's setters.
  TDataRangeSet* GetWidthRange() { return &WidthRange; }
  const TDataRangeSet* GetWidthRange() const { return &WidthRange; }

 protected:
  TDataRangeSet WidthRange;  // owned
};

class TRoutePriority : public TWritableRule {
  BOARD_RULE_KIND(TRoutePriority)
  // The routing priority given to the nets of the scope (not the rule's own Priority).
  std::int32_t GetRoutingPriority() const { return RoutingPriority; }
  void SetRoutingPriority(std::int32_t value) { StoreChanged(RoutingPriority, value); }

 protected:
  std::int32_t RoutingPriority = 1;
};

class TRouteTopology : public TWritableRule {
  BOARD_RULE_KIND(TRouteTopology)
  std::uint8_t GetTopology() const { return Topology; }
  void SetTopology(std::uint8_t value) { StoreChanged(Topology, value); }
  // "Shortest" .. "Starburst" for the codes 0..6; empty for any other.
  void GetTopologyText(std::string& text) const;

 protected:
  std::uint8_t Topology = 0;
};

class TRouteCorner : public TWritableRule {
  BOARD_RULE_KIND(TRouteCorner)
  std::uint8_t GetCornerStyle() const { return CornerStyle; }
  std::int32_t GetMinSetback() const { return MinSetback; }
  std::int32_t GetMaxSetback() const { return MaxSetback; }
  void SetCornerStyle(std::uint8_t value) { StoreChanged(CornerStyle, value); }
  void SetMinSetback(std::int32_t value) { StoreChanged(MinSetback, value); }
  void SetMaxSetback(std::int32_t value) { StoreChanged(MaxSetback, value); }

 protected:
  std::uint8_t CornerStyle = 0;  // 0 90-degree, 1 45-degree, 2 rounded
  std::int32_t MinSetback = 1000000;
  std::int32_t MaxSetback = 1000000;
};

class TFanout : public TWritableRule {
  BOARD_RULE_KIND(TFanout)
  std::uint8_t GetDirection() const { return Direction; }
  std::uint8_t GetStyle() const { return Style; }
  std::uint8_t GetBgaDirection() const { return BgaDirection; }
  std::uint8_t GetBgaViaMode() const { return BgaViaMode; }
  void SetDirection(std::uint8_t value) { StoreChanged(Direction, value); }
  void SetStyle(std::uint8_t value) { StoreChanged(Style, value); }
  void SetBgaDirection(std::uint8_t value) { StoreChanged(BgaDirection, value); }
  void SetBgaViaMode(std::uint8_t value) { StoreChanged(BgaViaMode, value); }

 protected:
  std::uint8_t Direction = 5;  // 0 disabled, 1 in, 2 out, 3 in then out, 4 out then in, 5 all
  // Kept, copied and stored; nothing else reads them.
  std::uint8_t ReservedByte1 = 0;
  std::uint8_t ReservedByte2 = 0;
  std::uint8_t ReservedByte3 = 0;
  std::uint8_t ReservedByte4 = 0;
  std::int32_t ReservedValue = 0;
  std::uint8_t ReservedByte5 = 0;
  std::uint8_t Style = 0;         // 0 auto, 1 inline rows, 2 staggered, 3 BGA, 4 under pads
  std::uint8_t BgaDirection = 0;  // 0 away from the centre .. 5 towards it
  std::uint8_t BgaViaMode = 0;    // 0 close to the pads, 1 centred between them
};

}  // namespace board
