#pragma once
// Category 5, "Electrical": the gap between the copper of two groups of nets
// ("Clearance") and between a group of nets and the board outline
// ("ClearanceToOutLine", read from records but never written). Lengths in board
// units (1/10000 mil).

#include "board/model/ModelHelpers.h"
#include "board/model/rules/RuleFrame.h"

namespace board {

class TClearance : public TWritableRule {
  BOARD_RULE_KIND(TClearance)
  std::int32_t GetGap() const { return Gap; }
  void SetGap(std::int32_t value) { StoreChanged(Gap, value); }

 protected:
  std::int32_t Gap = 100000;  // between copper of the first scope and of the second
};

class TClearanceToOutLine : public TShortTextRule {
  BOARD_RULE_KIND(TClearanceToOutLine)
  std::int32_t GetMinClearance() const { return MinClearance; }
  void SetMinClearance(std::int32_t value) { StoreChanged(MinClearance, value); }

 protected:
  std::int32_t MinClearance = 100000;
};

}  // namespace board
