/*
 * Describes the routing rules made of plain values to the rule frame: tables of stored fields,
 * kind descriptions and the constructors that pass them on. The frame does the copying, reading
 * and writing from these tables. Beyond that there are only the default width range and the text
 * for a topology code.
 */
#include "board/model/rules/RoutingRules.h"

#include "board/model/rules/RuleFieldTable.h"

namespace board {

using namespace rulefields;

// The three Range entries point at the same member and differ in the part they move, so one range
// object fills three 4-byte fields in the order minimum, maximum, preferred.
const TRuleField TRouteWidth::Fields[] = {
    EnabledByte,
    ScopeKind(0),
    Range(TRuleFieldType::RangeMinimum, &TRouteWidth::WidthRange),
    Range(TRuleFieldType::RangeMaximum, &TRouteWidth::WidthRange),
    Range(TRuleFieldType::RangePreferred, &TRouteWidth::WidthRange),
    TextFields,
    AddedRuleByte,
};
const TRuleKindInfo TRouteWidth::Kind = MakeKind<TRouteWidth>(
    {.Number = 1, .Category = 1, .RuleKind = 1, .KindText = "Width", .DefaultName = "Width", .ScopeCount = 1,
     .Family = TScopeFamily::Nets, .OpenTag = 0x67, .Writable = true},
    Fields, kScopeAllNets);
TRouteWidth::TRouteWidth() : TWritableRule(Kind) {
  // The defaults are set in the body because the range is an object changed through its setters. A
  // later read or copy replaces them part by part.
  WidthRange.SetMinimum(10000);
  WidthRange.SetMaximum(500000);
  WidthRange.SetPreferred(100000);
}

const TRuleField TRoutePriority::Fields[] = {
    EnabledByte, ScopeKind(0), Int32(&TRoutePriority::RoutingPriority), TextFields, AddedRuleByte,
};
const TRuleKindInfo TRoutePriority::Kind = MakeKind<TRoutePriority>(
    {.Number = 3, .Category = 1, .RuleKind = 2, .KindText = "Priority", .DefaultName = "Priority",
     .ScopeCount = 1, .Family = TScopeFamily::Nets, .OpenTag = 0x6B, .Writable = true},
    Fields, kScopeAllNets);
TRoutePriority::TRoutePriority() : TWritableRule(Kind) {}

const TRuleField TRouteTopology::Fields[] = {
    EnabledByte, ScopeKind(0), Byte(&TRouteTopology::Topology), TextFields, AddedRuleByte,
};
// Number and RuleKind are separate codes and need not agree: this kind is number 2 with rule kind
// 4, while the priority kind is number 3 with rule kind 2.
const TRuleKindInfo TRouteTopology::Kind = MakeKind<TRouteTopology>(
    {.Number = 2, .Category = 1, .RuleKind = 4, .KindText = "Topology", .DefaultName = "Topology",
     .ScopeCount = 1, .Family = TScopeFamily::Nets, .OpenTag = 0x69, .Writable = true},
    Fields, kScopeAllNets);
TRouteTopology::TRouteTopology() : TWritableRule(Kind) {}

void TRouteTopology::GetTopologyText(std::string& text) const {
  static constexpr std::string_view kTexts[] = {"Shortest",        "Horizontal",     "Vertical", "Daisy-Simple",
                                                "Daisy-MidDriven", "Daisy-Balanced", "Starburst"};
  // The setter takes any byte, so the code is checked against the table's seven entries: 3 gives
  // "Daisy-Simple", 7 gives an empty text. The order of the table is the meaning of the codes.
  text = Topology < std::size(kTexts) ? std::string(kTexts[Topology]) : std::string();
}

const TRuleField TRouteCorner::Fields[] = {
    EnabledByte,
    ScopeKind(0),
    Int32(&TRouteCorner::MinSetback),
    Int32(&TRouteCorner::MaxSetback),
    Byte(&TRouteCorner::CornerStyle),
    TextFields,
    AddedRuleByte,
};
const TRuleKindInfo TRouteCorner::Kind = MakeKind<TRouteCorner>(
    {.Number = 5, .Category = 1, .RuleKind = 5, .KindText = "Corner", .DefaultName = "Corner", .ScopeCount = 1,
     .Family = TScopeFamily::Nets, .OpenTag = 0x6F, .Writable = true},
    Fields, kScopeAllNets);
TRouteCorner::TRouteCorner() : TWritableRule(Kind) {}

// The reserved members must stay in the table: they hold 9 bytes between Direction and
// BgaDirection together with Style, 8 of them reserved plus Style, and dropping one would shift
// the fields that follow.
const TRuleField TFanout::Fields[] = {
    EnabledByte,
    ScopeKind(0),
    Byte(&TFanout::Direction),
    Byte(&TFanout::ReservedByte1),
    Byte(&TFanout::ReservedByte2),
    Byte(&TFanout::ReservedByte3),
    Byte(&TFanout::ReservedByte4),
    Int32(&TFanout::ReservedValue),
    Byte(&TFanout::ReservedByte5),
    Byte(&TFanout::Style),
    Byte(&TFanout::BgaDirection),
    Byte(&TFanout::BgaViaMode),
    TextFields,
    AddedRuleByte,
};
// Unlike the other routing kinds here, this one is scoped to components and starts on
// kScopeAllComponents.
const TRuleKindInfo TFanout::Kind = MakeKind<TFanout>(
    {.Number = 7, .Category = 1, .RuleKind = 7, .KindText = "Fanout", .DefaultName = "Fanout", .ScopeCount = 1,
     .Family = TScopeFamily::Components, .OpenTag = 0x73, .Writable = true},
    Fields, kScopeAllComponents);
TFanout::TFanout() : TWritableRule(Kind) {}

}  // namespace board
