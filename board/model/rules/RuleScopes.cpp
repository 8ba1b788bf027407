/*
 * Binds rule scopes to board objects: a scope's kind selects a lookup, an identifier getter and a
 * setter from a family table, and one shared routine applies them for nets and components alike.
 * The walk over a rule set picks the table for each scope, while the two single-scope entry points
 * fix it. The results live only in the scopes' identifiers, and a gone-only pass reads those back,
 * so it depends on an earlier full pass.
 */
#include "board/model/rules/RuleScopes.h"

#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RuteObject.h"

namespace board {

namespace {

using TFinder = std::function<bool(std::string_view, std::int32_t&)>;

// One family of scopes: its single-object kind and class kind, their lookups and
// identifier setters and getters.
struct TFamily {
  std::uint8_t SingleKind;
  std::uint8_t ClassKind;
  // Pointers to members, so the tables stay constant and the caller's lookup object is applied on
  // each call.
  const TFinder TScopeLookup::*FindSingle;
  const TFinder TScopeLookup::*FindClass;
  void (TRuteObject::*SetSingleId)(std::int32_t);
  void (TRuteObject::*SetClassId)(std::int32_t);
  std::int32_t (TRuteObject::*SingleId)() const;
  std::int32_t (TRuteObject::*ClassId)() const;
};

constexpr TFamily kNets{kScopeNet,
                        kScopeNetClass,
                        &TScopeLookup::FindNet,
                        &TScopeLookup::FindNetClass,
                        &TRuteObject::SetNetId,
                        &TRuteObject::SetNetClassId,
                        &TRuteObject::GetNetId,
                        &TRuteObject::GetNetClassId};
constexpr TFamily kComponents{kScopeComponent,
                              kScopeComponentClass,
                              &TScopeLookup::FindComponent,
                              &TScopeLookup::FindComponentClass,
                              &TRuteObject::SetComponentId,
                              &TRuteObject::SetCompClassId,
                              &TRuteObject::GetComponentId,
                              &TRuteObject::GetCompClassId};

void Resolve(TRuteObject* scope, const TScopeLookup& lookup, const TFamily& family, bool goneOnly) {
  if (scope == nullptr) return;
  const bool single = scope->GetKind() == family.SingleKind;
  // Whole-board kinds and kinds of the other family stop here with their identifiers untouched.
  if (!single && scope->GetKind() != family.ClassKind) return;
  // With goneOnly, an identifier of 7 returns here before any lookup, while -1 goes on to a new
  // one.
  if (goneOnly && (scope->*(single ? family.SingleId : family.ClassId))() != kScopeGone) return;
  // Calling an empty std::function throws, so an unset lookup counts as not found; a full pass
  // then overwrites the identifiers of that kind with kScopeGone.
  const TFinder& finder = lookup.*(single ? family.FindSingle : family.FindClass);
  std::int32_t id = 0;
  // A net, component or class that is gone: the scope keeps its kind and name
  // (an object made again under that name takes the rule back) and reaches
  // nothing.
  const bool found = finder && finder(scope->GetName(), id);
  (scope->*(single ? family.SetSingleId : family.SetClassId))(found ? id : kScopeGone);
}

}  // namespace

void ResolveNetScope(TRuteObject* scope, const TScopeLookup& lookup) { Resolve(scope, lookup, kNets, false); }

void ResolveComponentScope(TRuteObject* scope, const TScopeLookup& lookup) {
  Resolve(scope, lookup, kComponents, false);
}

void ResolveRuleScopes(TPCBDesignRuleSet* rules, const TScopeLookup& lookup, bool goneOnly) {
  if (rules == nullptr) return;
  // Kind numbers start at 1, rule and scope indexes at 0.
  for (std::int32_t kind = 1; kind <= TPCBDesignRuleSet::kKindCount; ++kind) {
    const TScopeFamily family = RuleKindInfo(kind)->Family;
    if (family == TScopeFamily::None) continue;
    for (std::int32_t i = 0; i < rules->GetRuleCount(kind); ++i) {
      TRuleFrame* rule = rules->GetRule(kind, i);
      for (std::int32_t s = 0; s < rule->GetScopeCount(); ++s) {
        TRuteObject* scope = rule->GetScopeAt(s);
        // ByKind relies on component kinds being numbered from kScopeAllComponents up and net
        // kinds below it: kind 4 takes kComponents, kind 1 takes kNets.
        const bool components = family == TScopeFamily::Components ||
                                (family == TScopeFamily::ByKind && scope->GetKind() >= kScopeAllComponents);
        Resolve(scope, lookup, components ? kComponents : kNets, goneOnly);
      }
    }
  }
}

}  // namespace board
