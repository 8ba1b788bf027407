#include "board/model/rules/RuleScopes.h"

#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RuteObject.h"

namespace board {

namespace {

using TFinder = std::function<bool(std::string_view, std::int32_t&)>;

// One family of scopes: its single-object kind and class kind, their lookups and
// identifier setters, and the whole-board scope a name not found falls back to.
struct TFamily {
  std::uint8_t SingleKind;
  std::uint8_t ClassKind;
  std::uint8_t AllKind;
  const TFinder TScopeLookup::*FindSingle;
  const TFinder TScopeLookup::*FindClass;
  void (TRuteObject::*SetSingleId)(std::int32_t);
  void (TRuteObject::*SetClassId)(std::int32_t);
  const std::string TScopeLookup::*AllName;
};

constexpr TFamily kNets{kScopeNet,
                        kScopeNetClass,
                        kScopeAllNets,
                        &TScopeLookup::FindNet,
                        &TScopeLookup::FindNetClass,
                        &TRuteObject::SetNetId,
                        &TRuteObject::SetNetClassId,
                        &TScopeLookup::AllNetsClassName};
constexpr TFamily kComponents{kScopeComponent,
                              kScopeComponentClass,
                              kScopeAllComponents,
                              &TScopeLookup::FindComponent,
                              &TScopeLookup::FindComponentClass,
                              &TRuteObject::SetComponentId,
                              &TRuteObject::SetCompClassId,
                              &TScopeLookup::AllComponentsClassName};

void Resolve(TRuteObject* scope, const TScopeLookup& lookup, const TFamily& family) {
  if (scope == nullptr) return;
  const TFinder* finder = nullptr;
  void (TRuteObject::*setId)(std::int32_t) = nullptr;
  if (scope->GetKind() == family.SingleKind) {
    finder = &(lookup.*family.FindSingle);
    setId = family.SetSingleId;
  } else if (scope->GetKind() == family.ClassKind) {
    finder = &(lookup.*family.FindClass);
    setId = family.SetClassId;
  } else {
    return;
  }
  std::int32_t id = 0;
  const bool found = *finder && (*finder)(scope->GetName(), id);
  if (found || scope->GetKind() == family.SingleKind) (scope->*setId)(found ? id : 0);
  if (found) return;
  if (scope->GetKind() == family.ClassKind) {
    // A class that is gone: the scope keeps its kind and name (a class made
    // again under that name takes the rule back) and reaches no object.
    (scope->*setId)(kScopeNoClass);
    return;
  }
  scope->SetKind(family.AllKind);
  scope->SetName(lookup.*family.AllName);
  (scope->*family.SetClassId)(0);
}

}  // namespace

void ResolveNetScope(TRuteObject* scope, const TScopeLookup& lookup) { Resolve(scope, lookup, kNets); }

void ResolveComponentScope(TRuteObject* scope, const TScopeLookup& lookup) { Resolve(scope, lookup, kComponents); }

void ResolveRuleScopes(TPCBDesignRuleSet* rules, const TScopeLookup& lookup) {
  if (rules == nullptr) return;
  for (std::int32_t kind = 1; kind <= TPCBDesignRuleSet::kKindCount; ++kind) {
    const TScopeFamily family = RuleKindInfo(kind)->Family;
    if (family == TScopeFamily::None) continue;
    for (std::int32_t i = 0; i < rules->GetRuleCount(kind); ++i) {
      TRuleFrame* rule = rules->GetRule(kind, i);
      for (std::int32_t s = 0; s < rule->GetScopeCount(); ++s) {
        TRuteObject* scope = rule->GetScopeAt(s);
        const bool components = family == TScopeFamily::Components ||
                                (family == TScopeFamily::ByKind && scope->GetKind() >= kScopeAllComponents);
        if (components) {
          ResolveComponentScope(scope, lookup);
        } else {
          ResolveNetScope(scope, lookup);
        }
      }
    }
  }
}

}  // namespace board
