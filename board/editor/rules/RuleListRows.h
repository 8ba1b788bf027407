#pragma once
// What the rule editor's lists show of the rules of a working set, and the tests
// its pages make before they change a rule: the length texts of the display
// unit, one row per rule in priority order (with the lists' scope filter by the
// dialog's focus), the attributes text of every kind, and the unique-name test.
// No Qt here.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace board {

class TPCBDesignRuleSet;
class TRuleFrame;
class TRuteObject;
class TNetSystem;
class TComponentSystem;
class TLayerStack;
class TViaGroup;

// Focus kinds of the dialog.
enum : std::uint8_t {
  kFocusNet = 1,
  kFocusNetClass = 2,
  kFocusComponent = 4,
  kFocusComponentClass = 5,
  kFocusNone = 6,
};

// Lengths in a dialog: Factor board units per shown unit, rounded to 1/Precision.
struct TDisplayUnit {
  std::int32_t Factor = 10000;
  std::int32_t Precision = 1000;
  std::string Unit = "mils";
};
// The display unit of the board options' unit: 0 metric, 1 imperial; false,
// leaving `unit` as it was, for any other value.
bool DisplayUnitOf(std::uint8_t boardUnit, TDisplayUnit& unit);
// Round(v / f x m) / m in its shortest decimal form followed at once by the unit
// text: 100000 is "10mils" or "0.254mm".
std::string LengthText(std::int32_t value, const TDisplayUnit& unit);

// What the row fills read besides the rules; any pointer may be nil.
struct TRuleListContext {
  const TPCBDesignRuleSet* Rules = nullptr;
  const TNetSystem* Nets = nullptr;
  const TComponentSystem* Components = nullptr;
  const TLayerStack* Layers = nullptr;
  const TViaGroup* ViaStyles = nullptr;
  TDisplayUnit Unit;
  std::uint8_t FocusKind = kFocusNone;
  std::int32_t FocusId = 0;
};

// One row of a rule list: the check box and the six texts of the columns.
struct TRuleRow {
  bool Enabled = false;
  std::string Name;
  std::string Priority;
  std::string Type;
  std::string Category;
  std::string Scope;
  std::string Attributes;
  bool operator==(const TRuleRow&) const = default;
};

// The lists' scope filters by the dialog's focus.
bool NetScopeMatchesFocus(const TRuteObject& scope, const TRuleListContext& context);
bool ComponentScopeMatchesFocus(const TRuteObject& scope, const TRuleListContext& context);

// The attributes text of a rule (cut to 255 characters).
std::string RuleAttributes(const TRuleFrame& rule, const TRuleListContext& context);
// The row of a rule, its texts cut to the columns' lengths.
TRuleRow RuleRow(const TRuleFrame& rule, const TRuleListContext& context);
// Appends the rows of kind 1..30 in priority order 1 to the kind's count, each
// rule that the kind's scope filter passes; a priority no rule holds is skipped.
// Another kind number appends nothing.
void AppendRuleRows(std::int32_t kind, const TRuleListContext& context, std::vector<TRuleRow>& rows);

// The unique-name test of a rule page: false when a rule of the kind bears, as
// its whole name, the name cut to its first 32 characters (the rule being edited
// counts too). Letter case counts unless `caseless`; a caseless test passes when
// the set holds no rule of the kind.
bool IsRuleNameFree(const TPCBDesignRuleSet& rules, std::int32_t kind, std::string_view name, bool caseless);

// A text without its trailing blanks, as the string library leaves it.
std::string TrimTrailingBlanks(std::string_view text);
// The length a typed text gives through the string library's readers; the text
// is first cut to 255 bytes. `signedValue` takes the reader that allows negative
// values.
std::int32_t ReadTypedLength(std::string_view text, std::int32_t factor, std::int32_t current, bool signedValue);

}  // namespace board
