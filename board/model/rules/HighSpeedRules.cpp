/*
 * Describes the eight high-speed rule kinds as data, with almost no code of their own. Each has a
 * field table tying entries to its members, a kind record built from that table by MakeKind, and a
 * constructor passing the record to TLongTextRule. HighSpeed supplies what the kinds share, and
 * three of them then adjust the result before it becomes constant.
 */
#include "board/model/rules/HighSpeedRules.h"

#include "board/model/rules/RuleFieldTable.h"

namespace board {

using namespace rulefields;

namespace {

// The kind number is used twice, as RuleKind and as LongTextType, so the two cannot drift apart:
// HighSpeed(24, 4, ...) gives Number 24 with both set to 4.
constexpr TKindSpec HighSpeed(std::uint8_t number, std::uint8_t kind, std::string_view text, std::string_view name,
                              std::uint8_t scopes) {
  return {.Number = number, .Category = 7, .RuleKind = kind, .KindText = text, .DefaultName = name,
          .ScopeCount = scopes, .Family = TScopeFamily::None, .LongTextType = kind};
}

}  // namespace

// Any value other than 1, not just 0, reads as "Same Layer".
void LayerCheckingText(std::uint8_t value, std::string& text) { text = value == 1 ? "Adjacent Layers" : "Same Layer"; }

// The order of entries differs from kind to kind: here LayerChecking comes before the lengths,
// while TDifferentialPairs has it after Distance. Do not copy one table's order to another.
const TRuleField TPCBParallelSegMent::Fields[] = {
    EnabledByte,
    ScopeKind(0),
    ScopeKind(1),
    AddedRuleByte,
    Byte(&TPCBParallelSegMent::LayerChecking),
    Int32(&TPCBParallelSegMent::Gap),
    Int32(&TPCBParallelSegMent::ParallelLimit),
    TextFields,
};
const TRuleKindInfo TPCBParallelSegMent::Kind = MakeKind<TPCBParallelSegMent>(
    HighSpeed(21, 1, "Parallel Segment", "ParallelSegMent", 2), Fields, kScopeAllNets);
TPCBParallelSegMent::TPCBParallelSegMent() : TLongTextRule(Kind) {}

const TRuleField TPcbRuleLength::Fields[] = {
    EnabledByte,   ScopeKind(0), AddedRuleByte, Int32(&TPcbRuleLength::MinLength), Int32(&TPcbRuleLength::MaxLength),
    TextFields,
};
const TRuleKindInfo TPcbRuleLength::Kind =
    MakeKind<TPcbRuleLength>(HighSpeed(22, 2, "Length", "RuleLength", 1), Fields, kScopeAllNets);
TPcbRuleLength::TPcbRuleLength() : TLongTextRule(Kind) {}

const TRuleField TPCBMatchedLengths::Fields[] = {
    EnabledByte,
    ScopeKind(0),
    AddedRuleByte,
    Int32(&TPCBMatchedLengths::Amplitude),
    Int32(&TPCBMatchedLengths::Gap),
    Int32(&TPCBMatchedLengths::Tolerance),
    Byte(&TPCBMatchedLengths::Style),
    TextFields,
};
const TRuleKindInfo TPCBMatchedLengths::Kind = MakeKind<TPCBMatchedLengths>(
    HighSpeed(23, 3, "Matched Nets Lengths", "MathchedLengths", 1), Fields, kScopeAllNets);
TPCBMatchedLengths::TPCBMatchedLengths() : TLongTextRule(Kind) {}

void TPCBMatchedLengths::GetStyleText(std::string& text) const {
  // Styles 1 and 2 have their own text; 0 and any unexpected value fall through to "90 Degrees".
  text = Style == 1 ? "45 Degrees" : Style == 2 ? "Rounded" : "90 Degrees";
}

const TRuleField TPcbStubLength::Fields[] = {
    EnabledByte, ScopeKind(0), AddedRuleByte, Int32(&TPcbStubLength::MaxStubLength), TextFields,
};
const TRuleKindInfo TPcbStubLength::Kind =
    MakeKind<TPcbStubLength>(HighSpeed(24, 4, "Daisy Chain Stub Length", "StubLength", 1), Fields, kScopeAllNets);
TPcbStubLength::TPcbStubLength() : TLongTextRule(Kind) {}

const TRuleField TPcbViasUnderSmd::Fields[] = {
    EnabledByte, ScopeKind(0), AddedRuleByte, Byte(&TPcbViasUnderSmd::ViasAllowed), TextFields,
};
// MakeKind is given all nets as the default scope, but this rule applies to components. The lambda
// changes the default on a local copy, since Kind itself is const; scope kind and scope name must
// change together or they would disagree.
const TRuleKindInfo TPcbViasUnderSmd::Kind = [] {
  TRuleKindInfo info =
      MakeKind<TPcbViasUnderSmd>(HighSpeed(25, 5, "Vias Under SMD", "ViasUnderSmd", 1), Fields, kScopeAllNets);
  info.DefaultScopeKind[0] = kScopeAllComponents;
  info.DefaultScopeName[0] = kAllComponentsName;
  return info;
}();
TPcbViasUnderSmd::TPcbViasUnderSmd() : TLongTextRule(Kind) {}

const TRuleField TPcbMaximumViaCount::Fields[] = {
    EnabledByte, ScopeKind(0), AddedRuleByte, Int32(&TPcbMaximumViaCount::MaxViaCount), TextFields,
};
const TRuleKindInfo TPcbMaximumViaCount::Kind =
    MakeKind<TPcbMaximumViaCount>(HighSpeed(26, 6, "Maximum Via Count", "MaximumViaCount", 1), Fields, kScopeAllNets);
TPcbMaximumViaCount::TPcbMaximumViaCount() : TLongTextRule(Kind) {}

// AddedRuleByte follows Gap here, whereas in the tables above it comes straight after the scopes.
const TRuleField TRuleShield::Fields[] = {
    EnabledByte, ScopeKind(0), ScopeKind(1), Int32(&TRuleShield::Gap), AddedRuleByte, TextFields,
};
// Only the second scope's default changes, to the single net named by kNoNetScopeName; the first
// stays at all nets, so a new rule starts with two different scopes.
const TRuleKindInfo TRuleShield::Kind = [] {
  TRuleKindInfo info = MakeKind<TRuleShield>(HighSpeed(27, 7, "Shield", "Shield", 2), Fields, kScopeAllNets);
  info.DefaultScopeKind[1] = kScopeNet;
  info.DefaultScopeName[1] = kNoNetScopeName;
  info.CaselessName = true;
  info.CaselessComment = true;
  return info;
}();
TRuleShield::TRuleShield() : TLongTextRule(Kind) {}

const TRuleField TDifferentialPairs::Fields[] = {
    EnabledByte,
    ScopeKind(0),
    ScopeKind(1),
    Int32(&TDifferentialPairs::Distance),
    Byte(&TDifferentialPairs::LayerChecking),
    AddedRuleByte,
    TextFields,
};
// Both scopes keep the all-nets default; the lambda is needed just for the two caseless flags,
// which HighSpeed does not set.
const TRuleKindInfo TDifferentialPairs::Kind = [] {
  TRuleKindInfo info = MakeKind<TDifferentialPairs>(HighSpeed(28, 8, "DifferentialPairs", "differentialpairs", 2),
                                                    Fields, kScopeAllNets);
  info.CaselessName = true;
  info.CaselessComment = true;
  return info;
}();
TDifferentialPairs::TDifferentialPairs() : TLongTextRule(Kind) {}

}  // namespace board
