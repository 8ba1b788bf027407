/*
 * Describes the two electrical clearance rules as data: each has a field table, a kind record
 * built from that table, and a constructor that hands the kind to its base class. The table is
 * defined before the kind that uses it.
 */
#include "board/model/rules/ElectricalRules.h"

#include "board/model/rules/RuleFieldTable.h"

namespace board {

using namespace rulefields;

const TRuleField TClearance::Fields[] = {
    EnabledByte, ScopeKind(0), ScopeKind(1), Int32(&TClearance::Gap), TextFields, AddedRuleByte,
};
const TRuleKindInfo TClearance::Kind = MakeKind<TClearance>(
    {.Number = 16, .Category = 5, .RuleKind = 1, .KindText = "Clearance", .DefaultName = "Clearance",
     .ScopeCount = 2, .Family = TScopeFamily::Nets, .OpenTag = 0x85, .Writable = true},
    Fields, kScopeAllNets);
TClearance::TClearance() : TWritableRule(Kind) {}

const TRuleField TClearanceToOutLine::Fields[] = {
    EnabledByte, ScopeKind(0), Int32(&TClearanceToOutLine::MinClearance), TextFields, AddedRuleByte,
};
// Has one scope, since the other side of the gap is the board outline, and leaves Writable at its
// default because this kind is only read.
const TRuleKindInfo TClearanceToOutLine::Kind = MakeKind<TClearanceToOutLine>(
    {.Number = 19, .Category = 5, .RuleKind = 2, .KindText = "ClearanceToOutLine",
     .DefaultName = "ClearanceToOutLine", .ScopeCount = 1, .Family = TScopeFamily::Nets, .OpenTag = 0x87},
    Fields, kScopeAllNets);
TClearanceToOutLine::TClearanceToOutLine() : TShortTextRule(Kind) {}

}  // namespace board
