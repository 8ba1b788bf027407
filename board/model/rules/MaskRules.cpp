/*
 * Describes the two mask rules as data: each class has a table of its fields and a kind
 * description built with that table, and its constructor only hands the description to
 * TWritableRule.
 */
#include "board/model/rules/MaskRules.h"

#include "board/model/rules/RuleFieldTable.h"

namespace board {

using namespace rulefields;

const TRuleField TSolderMaskExp::Fields[] = {
    EnabledByte, ScopeKind(0), Int32(&TSolderMaskExp::Expansion), TextFields, AddedRuleByte,
};
const TRuleKindInfo TSolderMaskExp::Kind = MakeKind<TSolderMaskExp>(
    {.Number = 14, .Category = 4, .RuleKind = 1, .KindText = "Solder Mask Exp", .DefaultName = "SolderMaskExp",
     .ScopeCount = 1, .Family = TScopeFamily::Components, .OpenTag = 0x81, .Writable = true},
    Fields, kScopeAllComponents);
TSolderMaskExp::TSolderMaskExp() : TWritableRule(Kind) {}

const TRuleField TPasteMaskExp::Fields[] = {
    EnabledByte, ScopeKind(0), Int32(&TPasteMaskExp::Expansion), TextFields, AddedRuleByte,
};
const TRuleKindInfo TPasteMaskExp::Kind = [] {
  TRuleKindInfo info = MakeKind<TPasteMaskExp>(
      {.Number = 15, .Category = 4, .RuleKind = 2, .KindText = "Paste Mask Exp", .DefaultName = "PasteMaskExp",
       .ScopeCount = 1, .Family = TScopeFamily::Components, .OpenTag = 0x83, .Writable = true},
      Fields, kScopeAllComponents);
  // The flag is added after MakeKind and before the description becomes the constant Kind, hence
  // the lambda; the solder mask kind keeps what MakeKind gives.
  info.CaselessComment = true;
  return info;
}();
TPasteMaskExp::TPasteMaskExp() : TWritableRule(Kind) {}

}  // namespace board
