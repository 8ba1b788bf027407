/*
 * Translates the rule-link codes shared by nets and components into the rule set's own kind
 * numbers, and keeps a list of clearance rules without repeated names. Lookup goes from code to
 * kind to rule and stores nothing in the links.
 */
#include "board/model/nets/RuleLinks.h"

#include <algorithm>

#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "platform/Texts.h"

namespace board {

namespace {

// The rule set's kind number of each link code.
constexpr std::array<std::int32_t, kRuleLinkCount> kKindOfLink = {
    16, 18, 1, 2, 3, 4, 5, 6, 15, 14, 13, 11, 12, 19, 20, 8, 10, 9, 21, 22, 17, 29, 30, 23, 24, 25, 26};

// The view points into the given string and is good only while that string lives.
std::string_view Cut255(const std::string& name) { return std::string_view(name).substr(0, 255); }

}  // namespace

std::int32_t RuleSetKindOfLink(std::uint8_t code) { return code < kRuleLinkCount ? kKindOfLink[code] : 0; }

void TRuleLinks::AddClearance(TRuleFrame* rule) {
  if (rule == nullptr) return;
  const bool named = std::any_of(Clearances.begin(), Clearances.end(), [rule](const TRuleFrame* listed) {
    return platform::SameText(Cut255(listed->GetName()), Cut255(rule->GetName()));
  });
  if (!named) Clearances.push_back(rule);
}

TRuleFrame* TRuleLinks::GetClearanceRule(std::int32_t index) const {
  return index >= 0 && index < static_cast<std::int32_t>(Clearances.size()) ? Clearances[static_cast<std::size_t>(index)]
                                                                             : nullptr;
}

// The cast is unchecked, so every rule handed to AddClearance must really be a TClearance. A bad
// index gives nil.
TClearance* TRuleLinks::GetClearance(std::int32_t index) const {
  return static_cast<TClearance*>(GetClearanceRule(index));
}

TRuleFrame* TRuleLinks::Lookup(const TPCBDesignRuleSet* rules, std::uint8_t code, std::int32_t priority) {
  const std::int32_t kind = RuleSetKindOfLink(code);
  // Code 2 asks for kind 1; codes from 27 up give kind 0 and so nil.
  return rules == nullptr || kind == 0 ? nullptr : rules->GetRuleByPriority(kind, priority);
}

}  // namespace board
