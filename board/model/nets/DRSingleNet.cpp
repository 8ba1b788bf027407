/*
 * Binds a net to the design rules that apply to it and answers queries from those links. Code 0
 * goes to the clearances, the other kept codes to one slot each in Links.Single, which the
 * topology and layer methods read back with an unchecked cast. BindAllNetsRules starts from
 * cleared links and feeds SetRule the rules that pass its scope test.
 */
#include <array>

#include "board/model/nets/SingleNet.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/rules/RuteObject.h"

namespace board {

namespace {

// The link codes a net keeps.
bool IsNetLink(std::uint8_t code) {
  switch (code) {
    case 0: case 2: case 3: case 4: case 5: case 6: case 7: case 13: case 15: case 16: case 17: case 18: case 19:
    case 23: case 24: case 25: case 26:
      return true;
    default:
      return false;
  }
}

}  // namespace

void TDRSingleNet::ClearRules() { Links.Clear(); }

void TDRSingleNet::SetRule(const TPCBDesignRuleSet* rules, std::uint8_t code, std::int32_t priority) {
  if (!IsNetLink(code)) return;
  TRuleFrame* rule = TRuleLinks::Lookup(rules, code, priority);
  if (rule == nullptr) return;
  if (code == 0)
    Links.AddClearance(rule);
  else
    Links.Single[code] = rule;
}

void TDRSingleNet::BindAllNetsRules(const TPCBDesignRuleSet* rules) {
  // Without a rule set the present links stay, as the clearing comes after.
  if (rules == nullptr) return;
  ClearRules();
  // Width, layer, via and clearance to outline need a scope of "All Nets", a
  // clearance either scope so; the others bind whatever their scope.
  struct Pass {
    std::uint8_t code;
    std::uint8_t scoped;  // 0 every rule, 1 its scope, 2 either scope
  };
  static constexpr std::array<Pass, 10> kPasses = {
      {{2, 1}, {3, 0}, {4, 0}, {5, 1}, {6, 0}, {7, 1}, {0, 2}, {13, 1}, {15, 0}, {16, 0}}};
  for (const Pass& pass : kPasses) {
    const std::int32_t count = rules->GetRuleCount(RuleSetKindOfLink(pass.code));
    // Priorities count upward from 1, so in a single slot a later match replaces an earlier one:
    // if 1 and 3 hold, 3 stays bound.
    for (std::int32_t p = 1; p <= count; ++p) {
      const TRuleFrame* rule = TRuleLinks::Lookup(rules, pass.code, p);
      if (rule == nullptr) continue;
      // Needs a first scope on the rule; only the second is tested for null.
      const bool allNets = rule->GetScope()->GetKind() == kScopeAllNets;
      const bool holds =
          pass.scoped == 0 || allNets ||
          (pass.scoped == 2 && rule->GetSecondScope() != nullptr && rule->GetSecondScope()->GetKind() == kScopeAllNets);
      if (holds) SetRule(rules, pass.code, p);
    }
  }
}

TRouteTopology* TDRSingleNet::GetRouteTopology() const { return static_cast<TRouteTopology*>(Links.Single[3]); }

void TDRSingleNet::SetRouteTopology(TRouteTopology* rule) { Links.Single[3] = rule; }

// Without a layer rule no layer is allowed. The sign is tested before the cast, which would turn
// -1 into a huge number.
bool TDRSingleNet::IsLayerAllowed(std::int32_t layer) const {
  const auto* rule = static_cast<const TRouteLayer*>(Links.Single[5]);
  return rule != nullptr && layer >= 0 && rule->HasLayer(static_cast<std::uint32_t>(layer));
}

void TDRSingleNet::SetErrorMark(std::uint8_t value) {
  if (TrackList.empty()) return;
  for (auto& t : TrackList) t->SetErrorMarks(value);
  for (auto& s : Lines.List) s->SetErrorMark(value);
  for (auto& s : Rectangles.List) s->SetErrorMark(value);
  for (auto& s : Arcs.List) s->SetErrorMark(value);
  for (auto& s : Circles.List) s->SetErrorMark(value);
  for (auto& s : Polygons.List) s->SetErrorMark(value);
}

}  // namespace board
