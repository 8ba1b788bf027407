/*
 * Describes three rule kinds mostly as data: a field table, a kind entry built from it, and a
 * constructor that passes the entry to the common base. The tables drive the stored records, so
 * the order of their entries belongs to the file format.
 */
#include "board/model/rules/SMTRules.h"

#include "board/model/rules/RuleFieldTable.h"

namespace board {

using namespace rulefields;

const TRuleField TSMDtoCorner::Fields[] = {
    EnabledByte, ScopeKind(0), Int32(&TSMDtoCorner::Distance), TextFields, AddedRuleByte,
};
// The number must match the kind's index in RuleKindInfo. The opening tag must be unique among the
// kinds, because KindOfOpenTag returns the first kind whose tag matches.
const TRuleKindInfo TSMDtoCorner::Kind = MakeKind<TSMDtoCorner>(
    {.Number = 11, .Category = 3, .RuleKind = 1, .KindText = "SMD To Corner", .DefaultName = "SMDCorner",
     .ScopeCount = 1, .Family = TScopeFamily::Components, .OpenTag = 0x7B, .Writable = true},
    Fields, kScopeAllComponents);
TSMDtoCorner::TSMDtoCorner() : TWritableRule(Kind) {}

const TRuleField TSMDtoPlane::Fields[] = {
    EnabledByte, ScopeKind(0), Int32(&TSMDtoPlane::Distance), TextFields, AddedRuleByte,
};
const TRuleKindInfo TSMDtoPlane::Kind = MakeKind<TSMDtoPlane>(
    {.Number = 12, .Category = 3, .RuleKind = 2, .KindText = "SMD To Plane", .DefaultName = "SMDPlane",
     .ScopeCount = 1, .Family = TScopeFamily::Components, .OpenTag = 0x7D, .Writable = true},
    Fields, kScopeAllComponents);
TSMDtoPlane::TSMDtoPlane() : TWritableRule(Kind) {}

const TRuleField TSMDNeckDown::Fields[] = {
    EnabledByte, ScopeKind(0), Real(&TSMDNeckDown::NeckDown), TextFields, AddedRuleByte,
};
const TRuleKindInfo TSMDNeckDown::Kind = MakeKind<TSMDNeckDown>(
    {.Number = 13, .Category = 3, .RuleKind = 3, .KindText = "SMD Neck Down", .DefaultName = "NeckDown",
     .ScopeCount = 1, .Family = TScopeFamily::Components, .OpenTag = 0x7F, .Writable = true},
    Fields, kScopeAllComponents);
TSMDNeckDown::TSMDNeckDown() : TWritableRule(Kind) {}

}  // namespace board
