// The rule sets of a PADS *MISC* block: each "RULE_SET (n)" block is read into a
// rule-set record, and the records become rules of the board's design-rule set.
// A list that names only "DEFAULT :" changes the kind's built-in default rule;
// nets and net classes add one rule each (one per pair for the two-sided kinds).
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/exchange/PadsIntake.h"
#include "board/exchange/PadsRuleObject.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/HighSpeedRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/PlacementRules.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/rules/RuleFrame.h"
#include "board/model/rules/RuteObject.h"
#include "platform/NumberText.h"
#include "platform/Texts.h"

namespace board {

namespace {

// The kind number selects the rule in the design-rule set, and each write callback casts that rule
// to the class belonging to the kind. The cast is unchecked, so a number and its callback have to
// change together.
constexpr std::int32_t kRouteWidthKind = 1;
constexpr std::int32_t kRoutePriorityKind = 3;
constexpr std::int32_t kRouteLayerKind = 4;
constexpr std::int32_t kRouteViaKind = 6;
constexpr std::int32_t kClearanceKind = 16;
constexpr std::int32_t kCompClearanceKind = 18;
constexpr std::int32_t kOutlineClearanceKind = 19;
constexpr std::int32_t kCompOutlineClearanceKind = 20;
constexpr std::int32_t kParallelKind = 21;
constexpr std::int32_t kLengthKind = 22;
constexpr std::int32_t kMatchedKind = 23;
constexpr std::int32_t kStubKind = 24;
constexpr std::int32_t kViaCountKind = 26;

// Matched against a whole item, blank and colon included.
constexpr std::string_view kDefaultItem = "DEFAULT :";

// The kind word (before the first blank) and the name (every other character
// after it, blanks removed); false unless both are non-empty.
bool SplitPadsItem(const std::string& item, std::string& kind, std::string& name) {
  // "NET A B" gives "NET" and "AB". Without a blank the whole item becomes the kind and the name
  // stays empty, so the result is false; a leading blank leaves the kind empty and fails too.
  const std::size_t blank = item.find(' ');
  kind = item.substr(0, blank);
  // Callers may pass the same strings again for the next item, so the old name has to go first.
  name.clear();
  if (blank != std::string::npos) {
    for (std::size_t k = blank + 1; k < item.size(); ++k) {
      if (item[k] != ' ') name.push_back(item[k]);
    }
  }
  return !kind.empty() && !name.empty();
}

// The list must hold exactly one item. An empty list is not a default list, and neither is
// "DEFAULT :" followed by a net.
bool IsDefaultList(const std::vector<std::string>& items) {
  return items.size() == 1 && platform::SameText(items[0], kDefaultItem);
}

// What an item names: a net of "All Nets" or a net class; neither when it
// resolves to nothing.
struct TScopeTarget {
  // At most one of the two is set, because Resolve follows a single branch per item. Both point at
  // objects the database owns.
  const TSingleNet* Net = nullptr;
  const TNetClass* Class = nullptr;
  bool Found() const { return Net != nullptr || Class != nullptr; }
};

// How a routine's FOR and AGAINST lists are read.
enum class TRuleForm : std::uint8_t {
  OneSided,          // FOR only: default form or one rule per FOR item
  TwoSided,          // one rule per FOR x AGAINST pair, or the default form when both are default
  FirstItemDefault,  // as OneSided, but a first FOR item of DEFAULT alone chooses the default form
  Outline,           // as OneSided; the default form only when AGAINST is default too
  ComponentsOnly,    // the default form only
};

// The routines are written as positional braces, so the field order matters: {kind, form, true}
// sets AnyNet, and a new field belongs at the end.
struct TRuleRoutine {
  std::int32_t Kind;
  TRuleForm Form;
  bool AnyNet = false;    // the "No Net" net counts as found
  bool AnyClass = false;  // the "All Nets" class counts as found
  // Makes ResetScopes point the scopes at all components instead of all nets.
  bool Components = false;
};

// Carries one record's values into the design-rule set. Apply picks the form, then either the
// default rule is changed or rules are added for the resolved items; every path writes the values
// first and sets the scopes afterwards. It keeps references only, so the database and the record
// must outlive it.
class TRuleApplier {
 public:
  TRuleApplier(TBrevanDatabase& database, const TPadsRuleObject& record)
      : Database(database), Record(record), Rules(database.GetDesignRuleSet()) {}

  // Runs one routine; `write` stores the values into each rule it reaches.
  void Apply(const TRuleRoutine& routine, const std::function<void(TRuleFrame&)>& write) {
    const std::vector<std::string>& fors = Record.GetForItems();
    const std::vector<std::string>& againsts = Record.GetAgainstItems();
    const bool forDefault = IsDefaultList(fors);
    const bool againstDefault = IsDefaultList(againsts);
    switch (routine.Form) {
      case TRuleForm::ComponentsOnly:
        // Any other FOR list leaves the component rules as they are.
        if (forDefault) ApplyDefault(routine, write);
        return;
      case TRuleForm::FirstItemDefault:
        // Only the first item is tested, so "DEFAULT :" followed by "NET A" changes the default
        // rule and the net gets no rule of its own.
        if (!fors.empty() && platform::SameText(fors[0], kDefaultItem)) return ApplyDefault(routine, write);
        return ApplyScoped(routine, write);
      case TRuleForm::Outline:
        if (forDefault) {
          // A default FOR list against named objects changes nothing; it must not fall through to
          // the scoped form.
          if (againstDefault) ApplyDefault(routine, write);
          return;
        }
        return ApplyScoped(routine, write);
      case TRuleForm::OneSided:
        if (forDefault) return ApplyDefault(routine, write);
        return ApplyScoped(routine, write);
      case TRuleForm::TwoSided:
        // A pair needs both sides, so one empty list means no rule at all.
        if (fors.empty() || againsts.empty()) return;
        if (forDefault && againstDefault) return ApplyDefault(routine, write);
        // Default on one side only has no form here, and the record is passed over for this kind.
        if (forDefault || againstDefault) return;
        // Two FOR items and three AGAINST items that all resolve give six rules. An item that does
        // not resolve drops only its own pairs.
        for (const std::string& forItem : fors) {
          const TScopeTarget first = Resolve(forItem, routine);
          if (!first.Found()) continue;
          for (const std::string& againstItem : againsts) {
            const TScopeTarget second = Resolve(againstItem, routine);
            if (!second.Found()) continue;
            TRuleFrame* rule = AddRule(routine.Kind);
            if (rule == nullptr) continue;
            write(*rule);
            // Resetting has to come before binding, since it overwrites the kind, name and ids of
            // every scope; the other way round it would erase the pair just bound.
            ResetScopes(*rule, routine);
            Bind(*rule->GetFirstScope(), first);
            // The second scope may be absent, in which case the rule keeps only its first side.
            if (TRuteObject* scope = rule->GetSecondScope()) Bind(*scope, second);
          }
        }
        return;
    }
  }

 private:
  void ApplyDefault(const TRuleRoutine& routine, const std::function<void(TRuleFrame&)>& write) {
    // The built-in rule is changed in place and no rule is added, so a later rule set with the
    // default form overwrites the values of an earlier one.
    TRuleFrame* rule = Rules.GetDefaultRule(routine.Kind);
    if (rule == nullptr) return;
    write(*rule);
    ResetScopes(*rule, routine);
  }

  void ApplyScoped(const TRuleRoutine& routine, const std::function<void(TRuleFrame&)>& write) {
    // Each item that resolves gets its own rule with the same values. An empty FOR list adds
    // nothing, and "DEFAULT :" inside a longer list is skipped because its kind word is neither
    // NET nor NET_CLASS.
    for (const std::string& item : Record.GetForItems()) {
      const TScopeTarget target = Resolve(item, routine);
      if (!target.Found()) continue;
      TRuleFrame* rule = AddRule(routine.Kind);
      if (rule == nullptr) continue;
      write(*rule);
      ResetScopes(*rule, routine);
      Bind(*rule->GetScope(), target);
    }
  }

  TRuleFrame* AddRule(std::int32_t kind) {
    // The new rule is fetched back by using the count after the addition as its priority. This
    // relies on a new rule taking the last place: with two rules present, the addition makes three
    // and priority 3 is looked up. Callers handle a null result by skipping the item.
    Rules.AddNewRule(kind);
    return Rules.GetRuleByPriority(kind, Rules.GetRuleCounter(kind));
  }

  TScopeTarget Resolve(const std::string& item, const TRuleRoutine& routine) const {
    TScopeTarget target;
    std::string kind;
    std::string name;
    // An item without both a kind and a name returns an empty target, which callers skip.
    if (!SplitPadsItem(item, kind, name)) return target;
    const TNetSystem& nets = Database.GetNetSystem();
    if (platform::SameText(kind, "NET")) {
      const TNetClass* allNets = nets.AllNets();
      const TSingleNet* net = allNets != nullptr ? allNets->FindNetByName(name) : nullptr;
      // Net id 0 is the "No Net" net and counts only where the routine allows it; otherwise the
      // item is treated as not found.
      if (net != nullptr && (net->GetNetID() != 0 || routine.AnyNet)) target.Net = net;
    } else if (platform::SameText(kind, "NET_CLASS")) {
      const TNetClass* found = nets.FindClassByName(name);
      // Class id 0 is the "All Nets" class, held back in the same way unless AnyClass is set.
      if (found != nullptr && (found->GetID() != 0 || routine.AnyClass)) target.Class = found;
    }
    return target;
  }

  // Brings every scope of the rule to the widest setting: all nets, or all components for a
  // component routine. For a default rule this is the final state; for an added rule it is the
  // base that Bind narrows.
  void ResetScopes(TRuleFrame& rule, const TRuleRoutine& routine) const {
    // The constant names serve only when the database has no such class object; otherwise the
    // class's own name is used.
    std::string name(kAllNetsName);
    if (routine.Components) {
      const TPCBComponentClass* all = Database.GetComponentSystem().AllComponents();
      name = all != nullptr ? all->GetName() : std::string(kAllComponentsName);
    } else if (const TNetClass* allNets = Database.GetNetSystem().AllNets()) {
      name = allNets->GetName();
    }
    for (std::int32_t s = 0; s < rule.GetScopeCount(); ++s) {
      TRuteObject* scope = rule.GetScopeAt(s);
      if (scope == nullptr) continue;
      scope->SetKind(routine.Components ? kScopeAllComponents : kScopeAllNets);
      // All four ids are cleared, so that none is left over beside the one Bind may set.
      scope->SetNetId(0);
      scope->SetNetClassId(0);
      scope->SetComponentId(0);
      scope->SetCompClassId(0);
      scope->SetName(name);
    }
  }

  // Sets only the id that matches the kind and counts on ResetScopes for the rest: a net with id 7
  // ends with net id 7 and class id 0. An empty target leaves the scope unchanged.
  static void Bind(TRuteObject& scope, const TScopeTarget& target) {
    if (target.Net != nullptr) {
      scope.SetKind(kScopeNet);
      scope.SetName(target.Net->GetName());
      scope.SetNetId(target.Net->GetNetID());
    } else if (target.Class != nullptr) {
      scope.SetKind(kScopeNetClass);
      scope.SetName(target.Class->GetName());
      scope.SetNetClassId(target.Class->GetID());
    }
  }

  TBrevanDatabase& Database;
  const TPadsRuleObject& Record;
  TPCBDesignRuleSet& Rules;
};

// The keyword and value of each rule item, keyword compared in any case.
template <class Visit>
void ForEachRuleItem(const TPadsRuleObject& record, Visit visit) {
  // Both strings are reused for each item, so a visitor that wants to keep a value must copy it.
  std::string keyword;
  std::string value;
  for (const std::string& item : record.GetRuleItems()) {
    // A keyword without a value is not visited, so it cannot raise any of the callers' "has"
    // flags.
    if (SplitPadsItem(item, keyword, value)) visit(keyword, value);
  }
}

bool IsOneOf(const std::string& keyword, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return platform::SameText(keyword, w); });
}

// The number its leading digits form (a sign first allowed); 0 when none.
std::int32_t LeadingInteger(const std::string& text) {
  std::int32_t value = 0;
  // Text that converts as a whole is finished here; the scan below is for text with a tail, such
  // as "12abc", which gives 12, or "-5x", which gives -5.
  if (platform::TryStrToInt(text, value)) return value;
  std::size_t k = 0;
  bool negative = false;
  // The increment steps over either sign, while only a minus makes the result negative.
  if (k < text.size() && (text[k] == '-' || text[k] == '+')) negative = text[k++] == '-';
  std::int64_t number = 0;
  for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) {
    // Capping after each digit keeps the 64-bit product from overflowing however long the text is:
    // "99999999999x" ends at 2147483647.
    number = std::min<std::int64_t>(number * 10 + (text[k] - '0'), INT32_MAX);
  }
  return static_cast<std::int32_t>(negative ? -number : number);
}

}  // namespace

// The line at `from` is itself tested, so a caller must move past a start it has already handled.
// The result is -1 when no start is left.
std::int32_t TPadsIntake::FindNextRuleSet(std::int32_t from) const {
  const std::vector<std::string>& lines = SectionLines[psMisc];
  if (from < 0) return -1;
  for (std::size_t i = static_cast<std::size_t>(from); i < lines.size(); ++i) {
    if (IsRuleSetStart(lines[i])) return static_cast<std::int32_t>(i);
  }
  return -1;
}

// Collects the lines of one block by counting braces, then picks the lists out of it by position.
// On return `index` has moved forward by at least one line whenever it was valid, which is what
// lets the loop in ReadPadsMiscBlock end.
void TPadsIntake::ReadRuleSet(std::int32_t& index, TPadsRuleObject& record) const {
  const std::vector<std::string>& lines = SectionLines[psMisc];
  if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) return;
  std::vector<std::string> block;
  std::size_t open = 0;
  std::size_t close = 0;
  bool balanced = false;
  std::size_t i = static_cast<std::size_t>(index) + 1;
  for (; i < lines.size(); ++i) {
    block.push_back(lines[i]);
    if (lines[i] == "{") ++open;
    if (lines[i] == "}") ++close;
    // Without the test for an opened brace, 0 == 0 would end the block on a first line that is no
    // brace. The outer brace keeps the counts apart through the inner lists: after the FOR list
    // closes, two are open and one is closed.
    if (open > 0 && open == close) {
      balanced = true;
      break;
    }
  }
  // Braces that never balance take the rest of the lines; the search for the next
  // rule set goes on from the line after this start.
  index = balanced ? static_cast<std::int32_t>(i) : index + 1;

  // FOR :, its "{", items up to "}"; the AGAINST header and its "{", items up to
  // "}"; the layer line; the group line, its "{", rule items up to "}".
  std::size_t pos = 0;
  while (pos < block.size() && !platform::SameText(block[pos], "FOR :")) ++pos;
  // The record then keeps no group, and ApplyPadsRuleSet ignores it.
  if (pos == block.size()) return;
  // Adds lines up to the next "}" and returns the position after it. If no "}" follows, the result
  // lies beyond the block, which the size tests after the calls catch.
  const auto readItems = [&block](std::size_t from, const std::function<void(const std::string&)>& add) {
    std::size_t k = from;
    for (; k < block.size() && block[k] != "}"; ++k) add(block[k]);
    return k + 1;
  };
  // The step of 2 passes the header and its "{". With "FOR :" at 1 and one item at 3, the "}" is
  // at 4 and the AGAINST header is expected at 5.
  pos = readItems(pos + 2, [&record](const std::string& item) { record.AddForItem(item); });
  if (pos >= block.size()) return;
  // Continuing that example, one AGAINST item at 7 puts "}" at 8 and the layer line at 9, so the
  // group line is read at 10.
  pos = readItems(pos + 2, [&record](const std::string& item) { record.AddAgainstItem(item); });
  pos += 1;  // the rule set's layer line
  if (pos >= block.size()) return;
  const std::string& group = block[pos];
  // A group line that matches none of the three leaves the category at none; its rule items are
  // still stored but produce no rules.
  if (platform::SameText(group, "CLEARANCE_RULE :")) record.SetRuleCategory(TPadsRuleObject::kClearanceGroup);
  if (platform::SameText(group, "ROUTE_RULE :")) record.SetRuleCategory(TPadsRuleObject::kRouteGroup);
  if (platform::SameText(group, "HIGH_SPEED_RULE :")) record.SetRuleCategory(TPadsRuleObject::kHighSpeedGroup);
  readItems(pos + 2, [&record](const std::string& item) { record.AddRuleItem(item); });
}

// Records are applied in the order they were read, so for a shared default rule the last one
// decides.
void TPadsIntake::ApplyPadsRuleSets(const std::vector<std::unique_ptr<TPadsRuleObject>>& records) {
  for (const auto& record : records) {
    if (record != nullptr) ApplyPadsRuleSet(*record);
  }
}

void TPadsIntake::ClearPadsRuleSets(std::vector<std::unique_ptr<TPadsRuleObject>>& records) {
  while (!records.empty()) records.pop_back();
}

void TPadsIntake::ReadPadsMiscBlock() {
  if (SectionLines[psMisc].empty()) return;
  // Net classes come before the rule sets because a NET_CLASS item is looked up by name in the
  // database when its record is applied.
  ReadPadsNetClasses();
  std::vector<std::unique_ptr<TPadsRuleObject>> records;
  std::int32_t index = 0;
  // FindNextRuleSet ends the loop with -1, and ReadRuleSet moves the index on. All records are
  // read before the first is applied.
  while ((index = FindNextRuleSet(index)) >= 0) {
    auto record = std::make_unique<TPadsRuleObject>();
    ReadRuleSet(index, *record);
    records.push_back(std::move(record));
  }
  ApplyPadsRuleSets(records);
  ClearPadsRuleSets(records);
}

void TPadsIntake::ApplyPadsRuleSet(const TPadsRuleObject& record) {
  switch (record.GetRuleCategory()) {
    case TPadsRuleObject::kClearanceGroup:
      return ApplyPadsClearanceRule(record);
    case TPadsRuleObject::kRouteGroup:
      return ApplyPadsRouteRule(record);
    case TPadsRuleObject::kHighSpeedGroup:
      return ApplyPadsHighSpeedRule(record);
    default:
      return;
  }
}

// Reduces the many PADS clearance pairs to four gaps plus the track widths, then runs one routine
// for each value group that appeared.
void TPadsIntake::ApplyPadsClearanceRule(const TPadsRuleObject& record) {
  std::int32_t copper = 0, outline = 0, smd = 0, smdOutline = 0, minimum = 0, preferred = 0, maximum = 0;
  // The flags tell a stated 0 from a keyword that never came: a stated 0 is written, a missing one
  // leaves its rule kind alone.
  bool hasCopper = false, hasOutline = false, hasSmd = false, hasSmdOutline = false, hasWidth = false;
  const auto largest = [this](std::int32_t& target, bool& seen, const std::string& value) {
    // One gap stands for several pairs, so the largest wins: with converted values 8 for
    // TRACK_TO_TRACK and 10 for VIA_TO_VIA, copper becomes 10. Since the start value is 0, a
    // negative one has no effect.
    target = std::max(target, PadsToBoardUnits(value, 0));
    seen = true;
  };
  ForEachRuleItem(record, [&](const std::string& keyword, const std::string& value) {
    if (IsOneOf(keyword, {"TRACK_TO_TRACK", "VIA_TO_TRACK", "VIA_TO_VIA", "PAD_TO_TRACK", "PAD_TO_VIA", "PAD_TO_PAD",
                          "COPPER_TO_TRACK", "COPPER_TO_VIA", "COPPER_TO_PAD", "COPPER_TO_COPPER", "TEXT_TO_TRACK",
                          "TEXT_TO_VIA", "TEXT_TO_PAD"})) {
      largest(copper, hasCopper, value);
    } else if (IsOneOf(keyword, {"OUTLINE_TO_TRACK", "OUTLINE_TO_VIA", "OUTLINE_TO_PAD"})) {
      largest(outline, hasOutline, value);
    } else if (platform::SameText(keyword, "SMD_TO_SMD")) {
      largest(smd, hasSmd, value);
    } else if (platform::SameText(keyword, "OUTLINE_TO_SMD")) {
      largest(smdOutline, hasSmdOutline, value);
    } else if (platform::SameText(keyword, "MIN_TRACK_WIDTH")) {
      // Widths are assigned, not compared, so a repeated keyword takes its last value.
      minimum = PadsToBoardUnits(value, 0);
      hasWidth = true;
    } else if (platform::SameText(keyword, "REC_TRACK_WIDTH")) {
      preferred = PadsToBoardUnits(value, 0);
      hasWidth = true;
    } else if (platform::SameText(keyword, "MAX_TRACK_WIDTH")) {
      maximum = PadsToBoardUnits(value, 0);
      hasWidth = true;
    }
  });
  TRuleApplier applier(Database, record);
  // The "No Net" net is accepted on either side here, but the "All Nets" class is not, as AnyClass
  // stays false.
  if (hasCopper) {
    // ApplyPadsCopperClearance
    applier.Apply({kClearanceKind, TRuleForm::TwoSided, true},
                  [copper](TRuleFrame& rule) { static_cast<TClearance&>(rule).SetGap(copper); });
  }
  // Accepts both the "No Net" net and the "All Nets" class as FOR items. AGAINST matters only when
  // FOR is the default list.
  if (hasOutline) {
    // ApplyPadsOutlineClearance
    applier.Apply({kOutlineClearanceKind, TRuleForm::Outline, true, true},
                  [outline](TRuleFrame& rule) { static_cast<TClearanceToOutLine&>(rule).SetMinClearance(outline); });
  }
  // Component gaps reach only the default rule, and only from a rule set whose FOR list is
  // default.
  if (hasSmd) {
    // ApplyPadsComponentClearance
    applier.Apply({kCompClearanceKind, TRuleForm::ComponentsOnly, false, false, true},
                  [smd](TRuleFrame& rule) { static_cast<TCompClearance&>(rule).SetGap(smd); });
  }
  if (hasSmdOutline) {
    // ApplyPadsComponentOutlineClearance
    applier.Apply({kCompOutlineClearanceKind, TRuleForm::ComponentsOnly, false, false, true},
                  [smdOutline](TRuleFrame& rule) {
                    static_cast<TCompClearanceToOutLine&>(rule).SetMinClearance(smdOutline);
                  });
  }
  // Any one of the three keywords causes the whole range to be written.
  if (hasWidth) {
    // ApplyPadsTrackWidth
    applier.Apply({kRouteWidthKind, TRuleForm::OneSided}, [=](TRuleFrame& rule) {
      TDataRangeSet* range = static_cast<TRouteWidth&>(rule).GetWidthRange();
      range->SetMinimum(minimum);
      range->SetPreferred(preferred);
      range->SetMaximum(maximum);
    });
  }
}

// Gathers the route keywords first and applies them afterwards, so each added rule receives the
// complete layer and via lists.
void TPadsIntake::ApplyPadsRouteRule(const TPadsRuleObject& record) {
  std::int32_t priority = 0;
  std::int32_t viaCount = 0;
  bool hasPriority = false, hasLayers = false, hasViaCount = false;
  std::vector<std::int32_t> levels;
  std::vector<std::string> viaNames;
  ForEachRuleItem(record, [&](const std::string& keyword, const std::string& value) {
    std::int32_t number = 0;
    if (platform::SameText(keyword, "ROUTE_PRIORITY")) {
      // The priority may carry trailing text, so its leading digits are enough; the layer and via
      // numbers below must convert as a whole.
      priority = LeadingInteger(value);
      hasPriority = true;
    } else if (platform::SameText(keyword, "VALID_LAYER")) {
      // Raised before the number is checked: a VALID_LAYER line with unreadable text still causes
      // the layer list to be rewritten.
      hasLayers = true;
      if (platform::TryStrToInt(value, number)) levels.push_back(number);
    } else if (platform::SameText(keyword, "VALID_VIA_TYPE")) {
      viaNames.push_back(value);
    } else if (platform::SameText(keyword, "MAX_NUMBER_OF_VIAS")) {
      hasViaCount = true;
      if (platform::TryStrToInt(value, number)) viaCount = number;
    }
  });
  TRuleApplier applier(Database, record);
  if (hasPriority) {
    // ApplyPadsRoutePriority
    applier.Apply({kRoutePriorityKind, TRuleForm::OneSided},
                  [priority](TRuleFrame& rule) { static_cast<TRoutePriority&>(rule).SetRoutingPriority(priority); });
  }
  if (hasLayers) {
    // ApplyPadsValidLayers
    std::vector<std::int32_t> codes;
    // Levels that map to no layer, or to a code outside 1 to 48, are dropped without affecting the
    // others.
    for (const std::int32_t level : levels) {
      std::int32_t code = 0;
      if (PadsLevelToLayer(level, code) && code >= 1 && code <= 48) codes.push_back(code);
    }
    applier.Apply({kRouteLayerKind, TRuleForm::OneSided}, [&codes](TRuleFrame& rule) {
      auto& layers = static_cast<TRouteLayer&>(rule);
      // A default rule may already hold layers, so the list is emptied first and ends up with just
      // the codes collected here.
      layers.ClearLayers();
      for (const std::int32_t code : codes) layers.AddLayer(static_cast<std::uint32_t>(code));
    });
  }
  // ApplyPadsViaTypes: even without a VALID_VIA_TYPE the rule's list is emptied.
  std::vector<std::int32_t> styles;
  // Via names are turned into style ids once, before any rule is written; a name the via group
  // does not know is left out.
  for (const std::string& name : viaNames) {
    if (const TVia* style = Database.GetViaGroup().FindViaByName(name)) styles.push_back(style->GetID());
  }
  // Runs for every route record, so each FOR item that resolves gets a via rule, even when the
  // list is empty.
  applier.Apply({kRouteViaKind, TRuleForm::OneSided}, [&styles](TRuleFrame& rule) {
    auto& vias = static_cast<TRouteVia&>(rule);
    vias.ClearViaStyles();
    for (const std::int32_t id : styles) vias.AddViaStyle(id);
  });
  // A count of -1 is written as 1000; any other number goes in unchanged, so 4 stays 4.
  if (hasViaCount) {
    // ApplyPadsMaxViaCount
    const std::int32_t limit = viaCount == -1 ? 1000 : viaCount;
    applier.Apply({kViaCountKind, TRuleForm::OneSided},
                  [limit](TRuleFrame& rule) { static_cast<TPcbMaximumViaCount&>(rule).SetMaxViaCount(limit); });
  }
}

void TPadsIntake::ApplyPadsHighSpeedRule(const TPadsRuleObject& record) {
  std::int32_t minLength = 0, maxLength = 0, stub = 0, parallelLength = 0, parallelGap = 0, tolerance = 0;
  bool hasLength = false, hasStub = false, hasParallel = false, hasTolerance = false;
  ForEachRuleItem(record, [&](const std::string& keyword, const std::string& value) {
    // Converted before the keyword is known, so every branch can share it; for an unknown keyword
    // the result is dropped. A repeated keyword keeps its last value, unlike the clearances, which
    // keep the largest.
    const std::int32_t length = PadsToBoardUnits(value, 0);
    if (platform::SameText(keyword, "MIN_LENGTH")) {
      minLength = length;
      hasLength = true;
    } else if (platform::SameText(keyword, "MAX_LENGTH")) {
      maxLength = length;
      hasLength = true;
    } else if (platform::SameText(keyword, "STUB_LENGTH")) {
      stub = length;
      hasStub = true;
    } else if (platform::SameText(keyword, "PARALLEL_LENGTH")) {
      parallelLength = length;
      hasParallel = true;
    } else if (platform::SameText(keyword, "PARALLEL_GAP")) {
      parallelGap = length;
      hasParallel = true;
    } else if (platform::SameText(keyword, "MATCH_LENGTH_TOLERANCE")) {
      tolerance = length;
      hasTolerance = true;
    }
  });
  TRuleApplier applier(Database, record);
  // Either limit triggers the routine, and both are written together.
  if (hasLength) {
    // ApplyPadsLengthLimits
    applier.Apply({kLengthKind, TRuleForm::OneSided}, [=](TRuleFrame& rule) {
      auto& limits = static_cast<TPcbRuleLength&>(rule);
      limits.SetMinLength(minLength);
      limits.SetMaxLength(maxLength);
    });
  }
  if (hasStub) {
    // ApplyPadsStubLength
    applier.Apply({kStubKind, TRuleForm::OneSided},
                  [stub](TRuleFrame& rule) { static_cast<TPcbStubLength&>(rule).SetMaxStubLength(stub); });
  }
  // Parallel length and gap belong to one rule and are set together. Being two-sided, it needs
  // AGAINST items as well, and neither the "No Net" net nor the "All Nets" class is accepted.
  if (hasParallel) {
    // ApplyPadsParallelRule
    applier.Apply({kParallelKind, TRuleForm::TwoSided}, [=](TRuleFrame& rule) {
      auto& parallel = static_cast<TPCBParallelSegMent&>(rule);
      parallel.SetParallelLimit(parallelLength);
      parallel.SetGap(parallelGap);
    });
  }
  // The one routine that lets a leading "DEFAULT :" decide even when more FOR items follow.
  if (hasTolerance) {
    // ApplyPadsMatchTolerance
    applier.Apply({kMatchedKind, TRuleForm::FirstItemDefault},
                  [tolerance](TRuleFrame& rule) { static_cast<TPCBMatchedLengths&>(rule).SetTolerance(tolerance); });
  }
}

}  // namespace board
