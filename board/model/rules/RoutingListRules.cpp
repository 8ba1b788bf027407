/*
 * Implements the routing rules that carry a list, of layer codes or of via-style identifiers, and
 * describes their stored form to the rule frame. The adding methods keep entries distinct and the
 * indexed ones check their range. Layer lists also support a renumbering pass, which relies on
 * marks kept beside the list.
 */
#include "board/model/rules/RoutingListRules.h"

#include <algorithm>

#include "board/model/rules/RuleFieldTable.h"

namespace board {

using namespace rulefields;

const TRuleField TRouteLayer::Fields[] = {
    EnabledByte, ScopeKind(0), UInt32List(&TRouteLayer::Layers), TextFields, AddedRuleByte,
};
const TRuleKindInfo TRouteLayer::Kind = MakeKind<TRouteLayer>(
    {.Number = 4, .Category = 1, .RuleKind = 3, .KindText = "Layer", .DefaultName = "RouteLayer", .ScopeCount = 1,
     .Family = TScopeFamily::Nets, .OpenTag = 0x6D, .Writable = true},
    Fields, kScopeAllNets);
TRouteLayer::TRouteLayer() : TWritableRule(Kind) {}

void TRouteLayer::AddLayer(std::uint32_t code) {
  if (!HasLayer(code)) Layers.push_back(code);
}

std::uint32_t TRouteLayer::GetLayer(std::int32_t index) const {
  // The sign is tested before the cast, which would turn a negative index into a huge one. A
  // stored code of 0 looks the same to the caller as a bad index.
  return index >= 0 && index < GetLayerCount() ? Layers[static_cast<std::size_t>(index)] : 0;
}

void TRouteLayer::SetLayer(std::int32_t index, std::uint32_t code) {
  if (index >= 0 && index < GetLayerCount()) Layers[static_cast<std::size_t>(index)] = code;
}

bool TRouteLayer::HasLayer(std::uint32_t code) const {
  return std::find(Layers.begin(), Layers.end(), code) != Layers.end();
}

void TRouteLayer::ResetRemapMarks(std::uint8_t flag) {
  // With no entries the old marks are left as they are; RenumberLayer cuts them to the list's size
  // anyway.
  if (Layers.empty()) return;
  RemapMarks.assign(Layers.size(), flag);
}

void TRouteLayer::RenumberLayer(std::uint32_t oldCode, std::uint32_t newCode) {
  // A list that grew since the marks were reset counts its new entries as unmoved.
  RemapMarks.resize(Layers.size(), 0);
  // The marks keep chained moves apart. With layers {2, 3} and the moves 2 to 3, then 3 to 4, the
  // first entry becomes 3 and is marked, so the second move changes only the other entry: {3, 4},
  // where unmarked entries would end as {4, 4}.
  for (std::size_t i = 0; i < Layers.size(); ++i) {
    if (Layers[i] == oldCode && RemapMarks[i] == 0) {
      Layers[i] = newCode;
      RemapMarks[i] = 1;
    }
  }
}

// The list follows the texts here, so its position in the record depends on their lengths.
const TRuleField TRouteVia::Fields[] = {
    EnabledByte,
    ScopeKind(0),
    Int16(&TRouteVia::CurrentViaStyle),
    TextFields,
    Int32List(&TRouteVia::ViaStyles),
    AddedRuleByte,
};
const TRuleKindInfo TRouteVia::Kind = MakeKind<TRouteVia>(
    {.Number = 6, .Category = 1, .RuleKind = 6, .KindText = "Via", .DefaultName = "Via", .ScopeCount = 1,
     .Family = TScopeFamily::Nets, .OpenTag = 0x71, .Writable = true},
    Fields, kScopeAllNets);
TRouteVia::TRouteVia() : TWritableRule(Kind) {}

void TRouteVia::AddViaStyle(std::int32_t id) {
  if (std::find(ViaStyles.begin(), ViaStyles.end(), id) == ViaStyles.end()) ViaStyles.push_back(id);
}

std::int32_t TRouteVia::GetViaStyle(std::int32_t index) const {
  return index >= 0 && index < GetViaStyleCount() ? ViaStyles[static_cast<std::size_t>(index)] : 0;
}

}  // namespace board
