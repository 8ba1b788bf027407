#pragma once
// Category 4, "Mask": how far the solder-mask ("Solder Mask Exp") and paste-mask
// ("Paste Mask Exp") openings of a group of components extend beyond each pad.

#include "board/model/ModelHelpers.h"
#include "board/model/rules/RuleFrame.h"

namespace board {

class TSolderMaskExp : public TWritableRule {
  BOARD_RULE_KIND(TSolderMaskExp)
  std::int32_t GetExpansion() const { return Expansion; }
  void SetExpansion(std::int32_t value) { StoreChanged(Expansion, value); }

 protected:
  std::int32_t Expansion = 40000;  // may be negative
};

// Its SetComment ignores a change of letter case.
class TPasteMaskExp : public TWritableRule {
  BOARD_RULE_KIND(TPasteMaskExp)
  std::int32_t GetExpansion() const { return Expansion; }
  void SetExpansion(std::int32_t value) { StoreChanged(Expansion, value); }

 protected:
  std::int32_t Expansion = 40000;
};

}  // namespace board
