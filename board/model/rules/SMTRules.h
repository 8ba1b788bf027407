#pragma once
// Category 3, "SMT": the tracks that leave the SMD pads of a group of components:
// the distance to their first corner ("SMD To Corner"), to a plane connection
// ("SMD To Plane"), and how much narrower than the pad they may be ("SMD Neck Down").

#include "board/model/ModelHelpers.h"
#include "board/model/rules/RuleFrame.h"

namespace board {

class TSMDtoCorner : public TWritableRule {
  BOARD_RULE_KIND(TSMDtoCorner)
  std::int32_t GetDistance() const { return Distance; }
  void SetDistance(std::int32_t value) { StoreChanged(Distance, value); }

 protected:
  std::int32_t Distance = 0;
};

class TSMDtoPlane : public TWritableRule {
  BOARD_RULE_KIND(TSMDtoPlane)
  std::int32_t GetDistance() const { return Distance; }
  void SetDistance(std::int32_t value) { StoreChanged(Distance, value); }

 protected:
  std::int32_t Distance = 0;
};

class TSMDNeckDown : public TWritableRule {
  BOARD_RULE_KIND(TSMDNeckDown)
  double GetNeckDown() const { return NeckDown; }
  void SetNeckDown(double value) { StoreChanged(NeckDown, value); }

 protected:
  double NeckDown = 0.5;  // a fraction: 0.5 is 50 percent
};

}  // namespace board
