/*
 * Keeps the design rules of a board in thirty lists, one per kind, each with a counter that hands
 * out priorities. The operations that take a kind number do the work; the macros at the end wrap
 * them in typed methods that only pass the number and cast. An added rule takes the raised counter
 * as its priority, and a removal moves the higher priorities down before it lowers the counter, so
 * the numbers stay 1..n without gaps. Assign and the import conversion look rules up by priority
 * and so depend on that numbering.
 */
#include "board/model/rules/PCBDesignRuleSet.h"

#include <algorithm>
#include <numeric>

#include "board/model/ModelHelpers.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/HighSpeedRules.h"
#include "board/model/rules/MaskRules.h"
#include "board/model/rules/PlacementRules.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/rules/SMTRules.h"
#include "platform/NumberText.h"
#include "platform/Texts.h"

namespace board {

namespace {

constexpr std::int32_t kRouteWidthKind = 1;
constexpr std::int32_t kRouteLayerKind = 4;
constexpr std::int32_t kRuleShieldKind = 27;
constexpr std::int32_t kDifferentialPairsKind = 28;
constexpr std::size_t kUniqueNameBytes = 64;

// The entry for a kind stands at its number minus one. The macro ignores Number, so the order
// alone decides: the header's list gives 1..26 and the last four are written out as 27..30.
// BOARD_RULE_KINDS would not do here, since it puts 29 and 30 before 27 and 28.
const TRuleKindInfo* const kKinds[TPCBDesignRuleSet::kKindCount] = {
#define BOARD_RULE_KIND_ENTRY(Word, Number) &T##Word::Kind,
    BOARD_RULE_KINDS_WITH_DEFAULT(BOARD_RULE_KIND_ENTRY)
#undef BOARD_RULE_KIND_ENTRY
    &TRuleShield::Kind, &TDifferentialPairs::Kind, &TPermittedLayers::Kind, &TCompOrientations::Kind,
};

// Every scope must have the kind's whole-board scope kind; one narrower scope is enough for false.
// A rule without scopes counts as covering the board.
bool IsWholeBoard(const TRuleFrame& rule) {
  const std::uint8_t whole = rule.Info().WholeBoardScopeKind;
  for (std::int32_t i = 0; i < rule.GetScopeCount(); ++i) {
    if (rule.GetScopeAt(i)->GetKind() != whole) return false;
  }
  return true;
}

}  // namespace

const TRuleKindInfo* RuleKindInfo(std::int32_t kind) {
  return kind >= 1 && kind <= TPCBDesignRuleSet::kKindCount ? kKinds[kind - 1] : nullptr;
}

TPCBDesignRuleSet::TPCBDesignRuleSet() { MakeDefaultRules(); }

TPCBDesignRuleSet::~TPCBDesignRuleSet() { ClearAll(); }

// Does the range check for the operations that take a kind number: 1 gives Lists[0], 30 gives
// Lists[29], and anything else gives nullptr, which callers must test before use.
TPCBDesignRuleSet::TKindList* TPCBDesignRuleSet::List(std::int32_t kind) {
  return kind >= 1 && kind <= kKindCount ? &Lists[static_cast<std::size_t>(kind - 1)] : nullptr;
}

const TPCBDesignRuleSet::TKindList* TPCBDesignRuleSet::List(std::int32_t kind) const {
  return kind >= 1 && kind <= kKindCount ? &Lists[static_cast<std::size_t>(kind - 1)] : nullptr;
}

std::int32_t TPCBDesignRuleSet::GetRuleCount(std::int32_t kind) const {
  const TKindList* list = List(kind);
  return list == nullptr ? 0 : static_cast<std::int32_t>(list->Rules.size());
}

std::int32_t TPCBDesignRuleSet::GetRuleCounter(std::int32_t kind) const {
  const TKindList* list = List(kind);
  return list == nullptr ? 0 : list->Count;
}

// The set keeps ownership of the rule it returns. The pointer survives additions, because the list
// holds pointers and not the rules themselves, but not the rule's deletion or a clear.
TRuleFrame* TPCBDesignRuleSet::GetRule(std::int32_t kind, std::int32_t index) const {
  const TKindList* list = List(kind);
  if (list == nullptr || index < 0 || index >= static_cast<std::int32_t>(list->Rules.size())) return nullptr;
  return list->Rules[static_cast<std::size_t>(index)].get();
}

TRuleFrame* TPCBDesignRuleSet::GetRuleByPriority(std::int32_t kind, std::int32_t priority) const {
  const TKindList* list = List(kind);
  if (list == nullptr) return nullptr;
  const auto matches = [priority](const TRulePtr& rule) { return rule->GetPriority() == priority; };
  // The direction matters only while two rules of the kind share a priority.
  if (kind == kDifferentialPairsKind) {
    const auto found = std::find_if(list->Rules.rbegin(), list->Rules.rend(), matches);
    return found == list->Rules.rend() ? nullptr : found->get();
  }
  const auto found = std::find_if(list->Rules.begin(), list->Rules.end(), matches);
  return found == list->Rules.end() ? nullptr : found->get();
}

TRuleFrame* TPCBDesignRuleSet::FindRule(std::int32_t kind, std::string_view name) const {
  const TKindList* list = List(kind);
  if (list == nullptr) return nullptr;
  for (const TRulePtr& rule : list->Rules) {
    if (platform::SameText(rule->GetName(), name)) return rule.get();
  }
  return nullptr;
}

TRuleFrame* TPCBDesignRuleSet::GetDefaultRule(std::int32_t kind) const {
  const TKindList* list = List(kind);
  if (list == nullptr) return nullptr;
  for (const TRulePtr& rule : list->Rules) {
    if (rule->GetAddedRule() == 0) return rule.get();
  }
  return nullptr;
}

void TPCBDesignRuleSet::AddRule(std::int32_t kind, const TRuleFrame* rule) {
  TKindList* list = List(kind);
  // Comparing the address of the kind description keeps rules of another class out of the list,
  // which the unchecked casts in the typed getters rely on.
  if (list == nullptr || rule == nullptr || &rule->Info() != kKinds[kind - 1]) return;
  ++list->Count;
  TRulePtr copy = rule->Clone();
  // The clone arrives with its source's priority, which means nothing in this list; with three
  // rules present it gets 4.
  copy->SetPriority(list->Count);
  list->Rules.push_back(std::move(copy));
}

void TPCBDesignRuleSet::AddNewRule(std::int32_t kind) {
  TKindList* list = List(kind);
  if (list == nullptr) return;
  ++list->Count;
  TRulePtr rule(kKinds[kind - 1]->Create());
  rule->SetPriority(list->Count);
  // The name is chosen before the rule joins the list; otherwise the rule would find its own
  // default name taken and always get a suffix.
  rule->SetName(MakeUniqueName(kind, rule->GetName()));
  list->Rules.push_back(std::move(rule));
}

// The caller guarantees a valid kind and position. The priority is read first because erase frees
// the rule. Removing priority 2 from 1, 2, 3, 4 leaves 1, 3, 4, which renumbering turns into 1, 2,
// 3, and the counter drops to 3 so that the next rule gets 4.
void TPCBDesignRuleSet::RemoveAt(std::int32_t kind, std::size_t position) {
  TKindList* list = List(kind);
  const std::int32_t priority = list->Rules[position]->GetPriority();
  list->Rules.erase(list->Rules.begin() + static_cast<std::ptrdiff_t>(position));
  RenumberPriorities(kind, priority);
  --list->Count;
}

void TPCBDesignRuleSet::DeleteRule(std::int32_t kind, std::int32_t priority) {
  TKindList* list = List(kind);
  if (list == nullptr) return;
  const std::size_t size = list->Rules.size();
  for (std::size_t i = 0; i < size; ++i) {
    // The width kind looks from the last rule; the others from the first.
    const std::size_t position = kind == kRouteWidthKind ? size - 1 - i : i;
    if (list->Rules[position]->GetPriority() == priority) {
      // Removal shortens the list while size keeps the old length, so the search must stop here.
      // The default rule is not spared, which the import conversion uses.
      RemoveAt(kind, position);
      return;
    }
  }
}

void TPCBDesignRuleSet::DeleteRuleByName(std::int32_t kind, std::string_view name) {
  TKindList* list = List(kind);
  if (list == nullptr) return;
  for (std::size_t i = 0; i < list->Rules.size(); ++i) {
    const TRuleFrame& rule = *list->Rules[i];
    if (rule.GetAddedRule() == 1 && platform::SameText(rule.GetName(), name)) {
      RemoveAt(kind, i);
      return;
    }
  }
}

void TPCBDesignRuleSet::ClearRuleList(std::int32_t kind) {
  TKindList* list = List(kind);
  if (list == nullptr) return;
  FreeEntriesLastToFirst(list->Rules);
  list->Count = 0;
}

// Leaves the counter alone; RemoveAt lowers it separately. A call without a removal can give two
// rules the same priority.
void TPCBDesignRuleSet::RenumberPriorities(std::int32_t kind, std::int32_t priority) {
  TKindList* list = List(kind);
  if (list == nullptr) return;
  for (const TRulePtr& rule : list->Rules) {
    if (rule->GetPriority() > priority) rule->SetPriority(rule->GetPriority() - 1);
  }
}

std::string TPCBDesignRuleSet::MakeUniqueName(std::int32_t kind, std::string_view baseName) const {
  std::string candidate = platform::CutShortText(baseName, kUniqueNameBytes);
  const TKindList* list = List(kind);
  if (list == nullptr || list->Rules.empty()) return candidate;
  const bool caseless = kind >= 21 && kind <= 28;
  const auto taken = [&](const std::string& name) {
    return std::any_of(list->Rules.begin(), list->Rules.end(), [&](const TRulePtr& rule) {
      return caseless ? platform::SameText(rule->GetName(), name) : rule->GetName() == name;
    });
  };
  // Each number is tried once, so the search ends; a long base name is cut to
  // leave room for the suffix.
  for (std::int64_t n = 1; taken(candidate); ++n) {
    const std::string suffix = "_" + platform::IntToStr(n);
    // The suffix goes on the base name and not on the last candidate, so a second clash turns
    // "Width_1" into "Width_2" and not "Width_1_2". With "_10" the base may keep 61 bytes.
    candidate = platform::CutShortText(baseName, kUniqueNameBytes - suffix.size()) + suffix;
  }
  return candidate;
}

void TPCBDesignRuleSet::ConvertImportedKindPriorities(std::int32_t kind) {
  TKindList* list = List(kind);
  if (list == nullptr || list->Rules.empty() || kind == kRuleShieldKind || kind == kDifferentialPairsKind) return;
  // Reverse the order of the added rules; the default rule keeps its priority.
  const std::int32_t base = list->Count + 2;
  // With a default rule at 1 and added rules at 2, 3 and 4, the counter is 4 and base is 6, so the
  // added rules become 4, 3 and 2.
  for (const TRulePtr& rule : list->Rules) {
    if (rule->GetAddedRule() == 1) rule->SetPriority(base - rule->GetPriority());
  }
  // The first added rule that covers the whole board becomes the default rule, in
  // place of the former default of priority 1.
  const auto rules = static_cast<std::int32_t>(list->Rules.size());
  for (std::int32_t p = 1; p <= rules; ++p) {
    TRuleFrame* rule = GetRuleByPriority(kind, p);
    if (rule == nullptr || rule->GetAddedRule() != 1 || !IsWholeBoard(*rule)) continue;
    rule->SetAddedRule(0);
    // The deletion shifts the promoted rule too: promoted at 3, it ends at 2, so the default rule
    // need not have priority 1 afterwards. The loop has to end because the priorities it walks
    // have just moved.
    DeleteRule(kind, 1);
    break;
  }
  // When no default rule stood at 1 (every rule was an added one) the reversal
  // leaves 2..n+1; the kind's priorities run 1..n again, in their order.
  std::vector<std::size_t> order(list->Rules.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorts positions instead of the list, which keeps its insertion order. Priorities 4, 2, 3 by
  // position give the order 1, 2, 0 and become 3, 1, 2; equal priorities are ranked by position.
  std::stable_sort(order.begin(), order.end(), [list](std::size_t a, std::size_t b) {
    return list->Rules[a]->GetPriority() < list->Rules[b]->GetPriority();
  });
  for (std::size_t i = 0; i < order.size(); ++i) list->Rules[order[i]]->SetPriority(static_cast<std::int32_t>(i + 1));
}

// Clears nothing first, so on a filled set each kind would gain a second default rule. The
// priority stays as Create gave it, and the counter comes to 1 only from an empty list.
void TPCBDesignRuleSet::MakeDefaultRules() {
  for (std::int32_t kind = 1; kind <= kKindCount; ++kind) {
    TRulePtr rule(kKinds[kind - 1]->Create());
    rule->SetAddedRule(0);
    TKindList& list = *List(kind);
    list.Rules.push_back(std::move(rule));
    ++list.Count;
  }
  CheckUnrouted = 0;
  CheckRoute = 1;
  CreateReport = 1;
  ShowErrors = 0;
  MaxErrors = 500;
}

void TPCBDesignRuleSet::ClearAll() {
  for (std::int32_t kind = 1; kind <= kKindCount; ++kind) ClearRuleList(kind);
}

// The rules come out by kind and then in list order. The set is left without default rules, so
// GetDefaultRule returns nullptr until rules are added again; the options stay.
std::vector<TRulePtr> TPCBDesignRuleSet::DetachAll() {
  std::vector<TRulePtr> detached;
  for (TKindList& list : Lists) {
    for (TRulePtr& rule : list.Rules) detached.push_back(std::move(rule));
    list.Rules.clear();
    list.Count = 0;
  }
  return detached;
}

void TPCBDesignRuleSet::Assign(const TPCBDesignRuleSet* source) {
  // Without the self test, ClearAll would empty the source before it is copied.
  if (source == nullptr || source == this) return;
  ClearAll();
  for (std::int32_t kind = 1; kind <= kKindCount; ++kind) {
    const bool byCounter = kind == kRuleShieldKind || kind == kDifferentialPairsKind;
    if (byCounter && source->GetRuleCount(kind) == 0) continue;
    const std::int32_t bound = byCounter ? source->GetRuleCounter(kind) : source->GetRuleCount(kind);
    // Copying by priority makes list order and priority order agree in the copy: source positions
    // with priorities 3, 1, 2 arrive as 1, 2, 3. AddRule numbers the copies afresh, and the
    // default rule is copied like the others. The long-text marks are not copied.
    for (std::int32_t p = 1; p <= bound; ++p) {
      const TRuleFrame* rule = source->GetRuleByPriority(kind, p);
      if (rule != nullptr) AddRule(kind, rule);
    }
  }
  CheckUnrouted = source->CheckUnrouted;
  CreateReport = source->CreateReport;
  ShowErrors = source->ShowErrors;
  MaxErrors = source->MaxErrors;
  CheckRoute = source->CheckRoute;
}

void TPCBDesignRuleSet::ConvertImportedPriorities() {
  for (std::int32_t kind = 1; kind <= kKindCount; ++kind) ConvertImportedKindPriorities(kind);
}

void TPCBDesignRuleSet::SetLayerRenumberedMarks(std::uint8_t mark) {
  // The cast holds because AddRule turns away other kinds and the new and default rules are
  // created from the kind's own description.
  for (const TRulePtr& rule : List(kRouteLayerKind)->Rules) static_cast<TRouteLayer&>(*rule).ResetRemapMarks(mark);
}

// The marks matter when codes are exchanged: after 5 becomes 6, the call that turns 6 into 5 would
// otherwise move the same entry back.
void TPCBDesignRuleSet::RenumberLayer(std::uint32_t oldCode, std::uint32_t newCode) {
  for (const TRulePtr& rule : List(kRouteLayerKind)->Rules) {
    static_cast<TRouteLayer&>(*rule).RenumberLayer(oldCode, newCode);
  }
}

void TPCBDesignRuleSet::SetCheckUnrouted(std::uint8_t value) { StoreChanged(CheckUnrouted, value); }
void TPCBDesignRuleSet::SetCheckRoute(std::uint8_t value) { StoreChanged(CheckRoute, value); }
void TPCBDesignRuleSet::SetCreateReport(std::uint8_t value) { StoreChanged(CreateReport, value); }
void TPCBDesignRuleSet::SetShowErrors(std::uint8_t value) { StoreChanged(ShowErrors, value); }
void TPCBDesignRuleSet::SetMaxErrors(std::int32_t value) { StoreChanged(MaxErrors, value); }

// The casts need the complete rule classes, hence the includes of all the rule headers. A nullptr
// from the numbered operation stays nullptr through the cast.
#define BOARD_RULE_DEFINE_MEMBERS(Word, Number)                                                                     \
  std::int32_t TPCBDesignRuleSet::Get##Word##Count() const { return GetRuleCount(Number); }                        \
  T##Word* TPCBDesignRuleSet::Get##Word(std::int32_t index) const {                                                \
    return static_cast<T##Word*>(GetRule(Number, index));                                                          \
  }                                                                                                                \
  T##Word* TPCBDesignRuleSet::Get##Word##ByPriority(std::int32_t priority) const {                                 \
    return static_cast<T##Word*>(GetRuleByPriority(Number, priority));                                             \
  }                                                                                                                \
  T##Word* TPCBDesignRuleSet::Find##Word(std::string_view name) const {                                            \
    return static_cast<T##Word*>(FindRule(Number, name));                                                          \
  }                                                                                                                \
  void TPCBDesignRuleSet::Add##Word(const T##Word* rule) { AddRule(Number, rule); }                                \
  void TPCBDesignRuleSet::AddNew##Word() { AddNewRule(Number); }                                                   \
  void TPCBDesignRuleSet::Delete##Word##ByName(std::string_view name) { DeleteRuleByName(Number, name); }          \
  void TPCBDesignRuleSet::Clear##Word##List() { ClearRuleList(Number); }                                           \
  void TPCBDesignRuleSet::Renumber##Word##Priorities(std::int32_t priority) { RenumberPriorities(Number, priority); } \
  std::string TPCBDesignRuleSet::MakeUnique##Word##Name(std::string_view baseName) const {                         \
    return MakeUniqueName(Number, baseName);                                                                       \
  }
// Expands for all thirty kinds. The default lookup and the delete by priority come from the
// shorter lists below, so kinds 27 and 28 have neither as a typed method and are reached by number
// instead.
BOARD_RULE_KINDS(BOARD_RULE_DEFINE_MEMBERS)
#undef BOARD_RULE_DEFINE_MEMBERS

#define BOARD_RULE_DEFINE_DEFAULT(Word, Number) \
  T##Word* TPCBDesignRuleSet::GetDefault##Word() const { return static_cast<T##Word*>(GetDefaultRule(Number)); }
BOARD_RULE_KINDS_WITH_DEFAULT(BOARD_RULE_DEFINE_DEFAULT)
#undef BOARD_RULE_DEFINE_DEFAULT

#define BOARD_RULE_DEFINE_DELETE(Word, Number)                                                 \
  void TPCBDesignRuleSet::Delete##Word(std::int32_t priority) { DeleteRule(Number, priority); } \
  void TPCBDesignRuleSet::ConvertImported##Word##Priorities() { ConvertImportedKindPriorities(Number); }
BOARD_RULE_KINDS_WITH_PRIORITY_DELETE(BOARD_RULE_DEFINE_DELETE)
#undef BOARD_RULE_DEFINE_DELETE

}  // namespace board
