#include "board/model/rules/RuleScopes.h"

#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RuteObject.h"

namespace board {

namespace {

bool Find(const std::function<bool(std::string_view, std::int32_t&)>& lookup, std::string_view name,
          std::int32_t& id) {
  return lookup && lookup(name, id);
}

}  // namespace

void ResolveNetScope(TRuteObject* scope, const TScopeLookup& lookup) {
  if (scope == nullptr) return;
  std::int32_t id = 0;
  if (scope->GetKind() == kScopeNet) {
    const bool found = Find(lookup.FindNet, scope->GetName(), id);
    scope->SetNetId(found ? id : 0);
    if (found) return;
  } else if (scope->GetKind() == kScopeNetClass) {
    if (Find(lookup.FindNetClass, scope->GetName(), id)) {
      scope->SetNetClassId(id);
      return;
    }
  } else {
    return;
  }
  scope->SetKind(kScopeAllNets);
  scope->SetName(lookup.AllNetsClassName);
  scope->SetNetClassId(0);
}

void ResolveComponentScope(TRuteObject* scope, const TScopeLookup& lookup) {
  if (scope == nullptr) return;
  std::int32_t id = 0;
  if (scope->GetKind() == kScopeComponent) {
    const bool found = Find(lookup.FindComponent, scope->GetName(), id);
    scope->SetComponentId(found ? id : 0);
    if (found) return;
  } else if (scope->GetKind() == kScopeComponentClass) {
    if (Find(lookup.FindComponentClass, scope->GetName(), id)) {
      scope->SetCompClassId(id);
      return;
    }
  } else {
    return;
  }
  scope->SetKind(kScopeAllComponents);
  scope->SetName(lookup.AllComponentsClassName);
  scope->SetCompClassId(0);
}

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
