#pragma once
// Builders of the stored-field tables and kind descriptions; included only by the
// sources that describe the rule kinds.

#include "board/model/rules/RuleFrame.h"

namespace board::rulefields {

inline constexpr TRuleField EnabledByte{TRuleFieldType::Enabled};
inline constexpr TRuleField AddedRuleByte{TRuleFieldType::AddedRule};
inline constexpr TRuleField TextFields{TRuleFieldType::Texts};

constexpr TRuleField ScopeKind(std::uint8_t index) {
  TRuleField field{TRuleFieldType::ScopeKind};
  field.Index = index;
  return field;
}

template <class R>
constexpr TRuleField Byte(std::uint8_t R::*member) {
  TRuleField field{TRuleFieldType::Byte};
  field.ByteField = static_cast<std::uint8_t TRuleFrame::*>(member);
  return field;
}

template <class R>
constexpr TRuleField Int16(std::int16_t R::*member) {
  TRuleField field{TRuleFieldType::Int16};
  field.Int16Field = static_cast<std::int16_t TRuleFrame::*>(member);
  return field;
}

template <class R>
constexpr TRuleField Int32(std::int32_t R::*member) {
  TRuleField field{TRuleFieldType::Int32};
  field.Int32Field = static_cast<std::int32_t TRuleFrame::*>(member);
  return field;
}

template <class R>
constexpr TRuleField Real(double R::*member) {
  TRuleField field{TRuleFieldType::Real};
  field.RealField = static_cast<double TRuleFrame::*>(member);
  return field;
}

template <class R>
constexpr TRuleField Point(TPoint R::*member) {
  TRuleField field{TRuleFieldType::Point};
  field.PointField = static_cast<TPoint TRuleFrame::*>(member);
  return field;
}

template <class R>
constexpr TRuleField Range(TRuleFieldType part, TDataRangeSet R::*member) {
  TRuleField field{part};
  field.RangeField = static_cast<TDataRangeSet TRuleFrame::*>(member);
  return field;
}

template <class R>
constexpr TRuleField Int32List(std::vector<std::int32_t> R::*member) {
  TRuleField field{TRuleFieldType::Int32List};
  field.Int32ListField = static_cast<std::vector<std::int32_t> TRuleFrame::*>(member);
  return field;
}

template <class R>
constexpr TRuleField UInt32List(std::vector<std::uint32_t> R::*member) {
  TRuleField field{TRuleFieldType::UInt32List};
  field.UInt32ListField = static_cast<std::vector<std::uint32_t> TRuleFrame::*>(member);
  return field;
}

template <class R>
TRuleFrame* CreateRule() {
  return new R();
}

template <class R>
void DestroyRule(TRuleFrame* rule) {
  delete static_cast<R*>(rule);
}

// The parts of a kind description that differ from kind to kind; the rest follows
// from the record form and the scope family.
struct TKindSpec {
  std::uint8_t Number;
  std::uint8_t Category;
  std::uint8_t RuleKind;
  std::string_view KindText;
  std::string_view DefaultName;
  std::uint8_t ScopeCount;
  TScopeFamily Family;
  std::uint8_t OpenTag = 0;    // short-text kinds
  std::uint8_t LongTextType = 0;
  bool Writable = false;
};

inline constexpr std::string_view kNoNetName = "No Net";

// A kind whose default scopes are the whole board, All Nets (kind 0) or All
// Components (kind 3); the import's promotion test compares with the same kind.
// Kinds that differ patch the description after.
template <class R>
constexpr TRuleKindInfo MakeKind(const TKindSpec& spec, std::span<const TRuleField> fields,
                                 std::uint8_t wholeBoardScope) {
  const std::uint8_t scopeKind = wholeBoardScope;
  const std::string_view scopeName = scopeKind == kScopeAllComponents ? kAllComponentsName : kAllNetsName;
  const bool longText = spec.LongTextType != 0;
  return TRuleKindInfo{
      .Number = spec.Number,
      .Category = spec.Category,
      .RuleKind = spec.RuleKind,
      .KindText = spec.KindText,
      .DefaultName = spec.DefaultName,
      .DefaultComment = longText ? std::string_view("Comment") : std::string_view(),
      .ScopeCount = spec.ScopeCount,
      .DefaultScopeKind = {scopeKind, scopeKind},
      .DefaultScopeName = {scopeName, spec.ScopeCount == 2 ? scopeName : std::string_view()},
      .CaselessName = false,
      .CaselessComment = false,
      .OpenTag = spec.OpenTag,
      .CloseTag = static_cast<std::uint8_t>(spec.OpenTag == 0 ? 0 : spec.OpenTag + 1),
      .LongTextType = spec.LongTextType,
      .Writable = spec.Writable,
      .Family = spec.Family,
      .WholeBoardScopeKind = wholeBoardScope,
      .Fields = fields,
      .Create = &CreateRule<R>,
      .Destroy = &DestroyRule<R>,
  };
}

}  // namespace board::rulefields
