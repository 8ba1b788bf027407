#pragma once
// Builders of the stored-field tables and kind descriptions; included only by the
// sources that describe the rule kinds.

#include <type_traits>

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

// A field of the kind's own class, seen through the frame.
template <class R, class T>
constexpr TRuleField Member(TRuleFieldType type, T R::*member) {
  TRuleField field{type};
  const auto seen = static_cast<T TRuleFrame::*>(member);
  if constexpr (std::is_same_v<T, std::uint8_t>) field.ByteField = seen;
  if constexpr (std::is_same_v<T, std::int16_t>) field.Int16Field = seen;
  if constexpr (std::is_same_v<T, std::int32_t>) field.Int32Field = seen;
  if constexpr (std::is_same_v<T, double>) field.RealField = seen;
  if constexpr (std::is_same_v<T, TPoint>) field.PointField = seen;
  if constexpr (std::is_same_v<T, TDataRangeSet>) field.RangeField = seen;
  if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) field.Int32ListField = seen;
  if constexpr (std::is_same_v<T, std::vector<std::uint32_t>>) field.UInt32ListField = seen;
  return field;
}

template <class R>
constexpr TRuleField Byte(std::uint8_t R::*member) { return Member(TRuleFieldType::Byte, member); }
template <class R>
constexpr TRuleField Int16(std::int16_t R::*member) { return Member(TRuleFieldType::Int16, member); }
template <class R>
constexpr TRuleField Int32(std::int32_t R::*member) { return Member(TRuleFieldType::Int32, member); }
template <class R>
constexpr TRuleField Real(double R::*member) { return Member(TRuleFieldType::Real, member); }
template <class R>
constexpr TRuleField Point(TPoint R::*member) { return Member(TRuleFieldType::Point, member); }
template <class R>
constexpr TRuleField Range(TRuleFieldType part, TDataRangeSet R::*member) { return Member(part, member); }
template <class R>
constexpr TRuleField Int32List(std::vector<std::int32_t> R::*member) {
  return Member(TRuleFieldType::Int32List, member);
}
template <class R>
constexpr TRuleField UInt32List(std::vector<std::uint32_t> R::*member) {
  return Member(TRuleFieldType::UInt32List, member);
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

inline constexpr std::string_view kNoNetScopeName = "No Net";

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
