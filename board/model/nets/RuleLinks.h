#pragma once
// The links from a net or a component to the design rules in force for it, by the
// rule-link kind codes that nets and components share: 0 clearance, 1 component
// clearance, 2 width, 3 topology, 4 priority, 5 routing layers, 6 corner, 7 via
// style, 8 paste mask, 9 solder mask, 10 SMD neck-down, 11 SMD to corner, 12 SMD
// to plane, 13 clearance to outline, 14 component clearance to outline, 15 plane
// connect, 16 polygon connect, 17 plane clearance, 18 parallel segment, 19 length,
// 20 room, 21 permitted layers, 22 orientations, 23 matched lengths, 24 stub
// length, 25 vias under SMD, 26 maximum via count. The rules belong to the rule
// set; the links are valid until the next binding pass.

#include <array>
#include <cstdint>
#include <vector>

namespace board {

class TPCBDesignRuleSet;
class TRuleFrame;
class TClearance;
class TRouteTopology;

inline constexpr std::uint8_t kRuleLinkCount = 27;

// The rule set's kind number (1..30) of a link code; 0 for none.
std::int32_t RuleSetKindOfLink(std::uint8_t code);

struct TRuleLinks {
  // One rule per single-link code; the clearance list (code 0 or 1) apart.
  std::array<TRuleFrame*, kRuleLinkCount> Single{};
  std::vector<TRuleFrame*> Clearances;

  void Clear() {
    Single.fill(nullptr);
    Clearances.clear();
  }
  TRuleFrame* Get(std::uint8_t code) const { return code < kRuleLinkCount ? Single[code] : nullptr; }
  // Appends unless a listed rule has the same name, ignoring letter case, both
  // cut to 255 characters.
  void AddClearance(TRuleFrame* rule);
  TClearance* GetClearance(std::int32_t index) const;
  TRuleFrame* GetClearanceRule(std::int32_t index) const;
  // The rule of that code's kind with that priority, or nil.
  static TRuleFrame* Lookup(const TPCBDesignRuleSet* rules, std::uint8_t code, std::int32_t priority);
};

}  // namespace board
