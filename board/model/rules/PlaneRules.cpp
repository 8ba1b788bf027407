/*
 * Describes the plane and polygon rule kinds as data for the shared rule frame. Fields fixes what
 * is copied and stored and in which order, Kind adds the identity, default scope and tags, and the
 * constructors pass Kind on. There is no reading or writing code here: the frame does that by
 * walking the tables.
 */
#include "board/model/rules/PlaneRules.h"

#include "board/model/rules/RuleFieldTable.h"

namespace board {

using namespace rulefields;

// The connect style is stored after the lengths, though the class declares it first. The entries
// take 17 bytes without the texts.
const TRuleField TPlaneConnect::Fields[] = {
    EnabledByte,
    ScopeKind(0),
    Byte(&TPlaneConnect::ConductorCount),
    Int32(&TPlaneConnect::ConductorWidth),
    Int32(&TPlaneConnect::AirGap),
    Int32(&TPlaneConnect::Expansion),
    Byte(&TPlaneConnect::ConnectStyle),
    TextFields,
    AddedRuleByte,
};
const TRuleKindInfo TPlaneConnect::Kind = MakeKind<TPlaneConnect>(
    {.Number = 8, .Category = 2, .RuleKind = 1, .KindText = "Plane Connect", .DefaultName = "PlaneConnect",
     .ScopeCount = 1, .Family = TScopeFamily::Nets, .OpenTag = 0x75, .Writable = true},
    Fields, kScopeAllNets);
TPlaneConnect::TPlaneConnect() : TWritableRule(Kind) {}

const TRuleField TPlaneClearance::Fields[] = {
    EnabledByte, ScopeKind(0), Int32(&TPlaneClearance::MinClearance), TextFields, AddedRuleByte,
};
const TRuleKindInfo TPlaneClearance::Kind = MakeKind<TPlaneClearance>(
    {.Number = 9, .Category = 2, .RuleKind = 2, .KindText = "Plane Clearance", .DefaultName = "PlaneClearance",
     .ScopeCount = 1, .Family = TScopeFamily::Nets, .OpenTag = 0x77, .Writable = true},
    Fields, kScopeAllNets);
TPlaneClearance::TPlaneClearance() : TWritableRule(Kind) {}

const TRuleField TPolygonConnect::Fields[] = {
    EnabledByte,
    ScopeKind(0),
    Byte(&TPolygonConnect::ConductorCount),
    Int32(&TPolygonConnect::ConductorWidth),
    Byte(&TPolygonConnect::ConnectStyle),
    Byte(&TPolygonConnect::ReliefAngle),
    TextFields,
    AddedRuleByte,
};
// The family is ByKind since the scope may name nets or components; the scope's own kind byte
// tells which. A new rule still starts on kScopeAllNets.
const TRuleKindInfo TPolygonConnect::Kind = MakeKind<TPolygonConnect>(
    {.Number = 10, .Category = 2, .RuleKind = 3, .KindText = "Polygon Connect", .DefaultName = "PolygonConnect",
     .ScopeCount = 1, .Family = TScopeFamily::ByKind, .OpenTag = 0x79, .Writable = true},
    Fields, kScopeAllNets);
TPolygonConnect::TPolygonConnect() : TWritableRule(Kind) {}

}  // namespace board
