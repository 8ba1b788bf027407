#pragma once
// The rule editor's table of the thirty rule kinds: for each kind number 1..30
// its tree node, its pages in the dialog's page stack, which rows its lists show,
// how its name and comment edits take text, and how its scopes are chosen. The
// dialog is built and driven from this table; only what a kind's values need is
// written by hand. No Qt here, so the table and everything read from it can be
// tested without a display.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace board {

// Which rows of a kind a list shows, by the dialog's focus.
enum class TRowFilter : std::uint8_t { None, Net, Component, NetOrComponent };

// How a name edit takes its text.
enum class TNameEntry : std::uint8_t {
  Trimmed,     // trailing blanks removed; empty changes nothing; first 32 characters tested with letter case
  Raw,         // as typed, empty too; tested with letter case
  RawCaseless  // as typed, empty too; tested ignoring letter case
};

// How a comment edit takes its text.
enum class TCommentEntry : std::uint8_t {
  Trimmed,  // trailing blanks removed; empty changes nothing
  Raw       // as typed, empty too
};

// The objects a scope radio group offers.
enum class TScopeChoice : std::uint8_t {
  Nets,        // "1.All Nets", "2.Net", "3.Net Class": kinds 0..2
  Components,  // "1.All Components", "2.Component", "3.Component Class": kinds 3..5
  Both,        // the six items, kinds 0..5
  OneNet       // the single item "Net": kind 1
};

// Which nets a net combo box lists and which a typed or chosen text finds.
enum class TNetList : std::uint8_t {
  AllNets,  // every net of "All Nets", "No Net" (identifier 0) included
  Nets      // "No Net" left out
};

// The signal that stands for a scope combo box's change: a choice from its list
// only, or every change of its text (typed text included).
enum class TComboTrigger : std::uint8_t { Choice, TextChange };

struct TScopeSlot {
  TScopeChoice Choice;
  TNetList LoadList;    // filled when a rule of scope kind 1 is shown
  TNetList ClickList;   // filled, and searched, when item "Net" is clicked
  TNetList ComboFind;   // what a combo box text finds
  TComboTrigger Trigger;
};

struct TRuleKindDesc {
  std::uint8_t Number;               // 1..30
  std::uint8_t Category;             // 1 Routing .. 7 High Speed
  std::string_view TreeCaption;      // the kind node of the tree
  std::uint8_t ListPage;             // page indexes of the dialog's page stack
  std::uint8_t PropertyPage;
  std::string_view ListViewName;
  std::string_view NameEditName;     // the controls every property page has
  std::string_view CommentEditName;
  std::string_view RadioGroupName[2];
  std::string_view ComboBoxName[2];
  TRowFilter Filter;
  TNameEntry NameEntry;
  TCommentEntry CommentEntry;
  std::uint8_t ScopeCount;           // scope radio groups on the page
  TScopeSlot Scopes[2];
  bool ScopeEditableEnablesCombos;   // the scope-editable flag enables combo boxes, not radio groups
};

struct TRuleCategoryDesc {
  std::uint8_t Code;                 // 1..7
  std::string_view Caption;          // the category node
  std::uint8_t ListPage;
  std::string_view ListViewName;
  std::span<const std::uint8_t> Kinds;      // list order
  std::span<const std::uint8_t> TreeKinds;  // the kind nodes' order in the tree
  std::uint8_t FirstKind;            // what New Rule on the category node adds
};

inline constexpr std::int32_t kRuleKindCount = 30;
inline constexpr std::uint8_t kAllRulesPage = 40;
inline constexpr std::int32_t kRulePageCount = 68;
inline constexpr std::string_view kRootCaption = "Design Rules";

// Kind 1..30; nil for any other number.
const TRuleKindDesc* RuleKindDesc(std::int32_t number);
// The kind whose tree caption it is under a category of that caption; nil when none.
const TRuleKindDesc* RuleKindByTreeCaption(std::string_view category, std::string_view caption);
// The kind whose "Type" column text it is; nil when none.
const TRuleKindDesc* RuleKindByTypeText(std::string_view typeText);
// The kind whose list or property page it is; nil when none.
const TRuleKindDesc* RuleKindByListPage(std::int32_t page);
const TRuleKindDesc* RuleKindByPropertyPage(std::int32_t page);

// The seven categories in the tree's order.
std::span<const TRuleCategoryDesc> RuleCategories();
const TRuleCategoryDesc* RuleCategoryByCaption(std::string_view caption);
const TRuleCategoryDesc* RuleCategoryByCode(std::int32_t code);
// The kinds of the list of all rules, in its order: 1..20, 29, 30, 21..28.
std::span<const std::uint8_t> AllRulesOrder();

}  // namespace board
