/*
 * Fills one rule-set record line by line and hands the lines back by index. Empty text stays out
 * of the lists, so an empty result from an indexed read means the index was out of range.
 */
#include "board/exchange/PadsRuleObject.h"

namespace board {

TPadsRuleObject::~TPadsRuleObject() {
  RuleCategory = kNoGroup;
  ForItems.clear();
  AgainstItems.clear();
  RuleItems.clear();
}

void TPadsRuleObject::SetRuleCategory(std::uint8_t value) {
  if (value != RuleCategory) RuleCategory = value;
}

void TPadsRuleObject::AddForItem(std::string_view item) {
  if (!item.empty()) ForItems.emplace_back(item);
}

void TPadsRuleObject::AddAgainstItem(std::string_view item) {
  if (!item.empty()) AgainstItems.emplace_back(item);
}

void TPadsRuleObject::AddRuleItem(std::string_view item) {
  if (!item.empty()) RuleItems.emplace_back(item);
}

std::string TPadsRuleObject::ItemAt(const std::vector<std::string>& list, std::int32_t index) {
  // The sign test must come first: cast to size_t, a negative index becomes a huge number.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return {};
  return list[static_cast<std::size_t>(index)];
}

}  // namespace board
