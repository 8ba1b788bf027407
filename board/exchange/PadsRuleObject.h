#pragma once
// One rule set of a PADS *MISC* block: its rule group, the objects it applies
// to, the objects on the other side, and its keyword lines. Filled from the
// buffered lines and consumed when the rule sets are applied to the board.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace board {

class TPadsRuleObject {
 public:
  // Rule groups.
  static constexpr std::uint8_t kNoGroup = 0;
  static constexpr std::uint8_t kClearanceGroup = 1;
  static constexpr std::uint8_t kRouteGroup = 2;
  static constexpr std::uint8_t kHighSpeedGroup = 3;

  TPadsRuleObject() = default;
  // The group goes back to none and the three lists are emptied.
  ~TPadsRuleObject();
  TPadsRuleObject(const TPadsRuleObject&) = delete;
  TPadsRuleObject& operator=(const TPadsRuleObject&) = delete;

  std::uint8_t GetRuleCategory() const { return RuleCategory; }
  void SetRuleCategory(std::uint8_t value);
  // Each appends the line; an empty one is ignored.
  void AddForItem(std::string_view item);
  void AddAgainstItem(std::string_view item);
  void AddRuleItem(std::string_view item);
  std::int32_t GetForCount() const { return static_cast<std::int32_t>(ForItems.size()); }
  std::int32_t GetAgainstCount() const { return static_cast<std::int32_t>(AgainstItems.size()); }
  std::int32_t GetRuleCount() const { return static_cast<std::int32_t>(RuleItems.size()); }
  // Empty text for an index below 0 or not below the count.
  std::string GetForItem(std::int32_t index) const { return ItemAt(ForItems, index); }
  std::string GetAgainstItem(std::int32_t index) const { return ItemAt(AgainstItems, index); }
  std::string GetRuleItem(std::int32_t index) const { return ItemAt(RuleItems, index); }
  const std::vector<std::string>& GetForItems() const { return ForItems; }
  const std::vector<std::string>& GetAgainstItems() const { return AgainstItems; }
  const std::vector<std::string>& GetRuleItems() const { return RuleItems; }

 private:
  static std::string ItemAt(const std::vector<std::string>& list, std::int32_t index);

  std::uint8_t RuleCategory = kNoGroup;
  std::vector<std::string> ForItems;
  std::vector<std::string> AgainstItems;
  std::vector<std::string> RuleItems;
};

}  // namespace board
