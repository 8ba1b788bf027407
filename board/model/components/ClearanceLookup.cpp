/*
 * Finds the gap between two nets or two components by walking the rules linked to the first
 * object, from the last to the first. For each enabled rule, MatchScopePair decides whether the
 * first object belongs to one scope and hands back the opposite one, which Covers then tests
 * against the partner. Class scopes are resolved through the systems passed in. Only the first
 * object's rules are read, so swapping the arguments can change the answer.
 */
#include "board/model/components/ClearanceLookup.h"

#include "board/model/components/ComponentSystem.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/PlacementRules.h"
#include "board/model/rules/RuteObject.h"

namespace board {

namespace {

// The scope's own identifier that a kind names.
std::int32_t NamedID(const TRuteObject* scope, std::uint8_t kind) {
  // Callers pass only the net, net class, component and component class kinds, so the default
  // branch stands for the component class.
  switch (kind) {
    case kScopeNet: return scope->GetNetId();
    case kScopeNetClass: return scope->GetNetClassId();
    case kScopeComponent: return scope->GetComponentId();
    default: return scope->GetCompClassId();
  }
}

// Whether the answer q of a rule covers the partner (id): the search stops there.
bool Covers(const TScopeSystems& systems, const TRuteObject* q, std::int32_t partner, bool nets) {
  const std::uint8_t kind = q->GetKind();
  if (kind == (nets ? kScopeAllNets : kScopeAllComponents)) return true;
  if (kind == (nets ? kScopeNet : kScopeComponent)) return NamedID(q, kind) == partner;
  if (kind == (nets ? kScopeNetClass : kScopeComponentClass))
    return ScopeClassHolds(systems, kind, NamedID(q, kind), partner);
  return false;
}

// The gap is stored before the partner is tested, so an uncovered rule still serves as fallback.
// Say rule 1 pairs net 5 with net 7 at gap 12 and rule 0 pairs All Nets with All Nets at gap 8:
// for nets 5 and 9 the result is 8, and without rule 0 it is 12.
template <class Rule, class GetRule>
std::int32_t ClearanceOf(const TScopeSystems& systems, std::int32_t ownID, std::int32_t partner, std::int32_t count,
                         const GetRule& rule, bool nets) {
  std::int32_t answer = 0;
  for (std::int32_t i = count - 1; i >= 0; --i) {
    const Rule* r = rule(i);
    if (r == nullptr || r->GetEnabled() != 1) continue;
    const TRuteObject* q = MatchScopePair(systems, r->GetFirstScope(), r->GetSecondScope(), ownID);
    if (q == nullptr) continue;
    answer = r->GetGap();
    if (Covers(systems, q, partner, nets)) break;
  }
  return answer;
}

}  // namespace

bool ScopeClassHolds(const TScopeSystems& systems, std::uint8_t kind, std::int32_t classID, std::int32_t id) {
  if (kind == kScopeNetClass) {
    const TNetClass* c = systems.Nets != nullptr ? systems.Nets->FindClassByID(classID) : nullptr;
    return c != nullptr && c->HasNetID(id);
  }
  const TPCBComponentClass* c = systems.Components != nullptr ? systems.Components->FindClassByID(classID) : nullptr;
  return c != nullptr && c->HasComponentID(id);
}

// The kind of scopeA alone selects the case, and scopeB's identifier is read by that same kind. If
// both scopes match the object, scopeB is returned because scopeA is tested first.
const TRuteObject* MatchScopePair(const TScopeSystems& systems, const TRuteObject* scopeA,
                                  const TRuteObject* scopeB, std::int32_t id) {
  if (scopeA == nullptr || scopeB == nullptr) return nullptr;
  const std::uint8_t kind = scopeA->GetKind();
  switch (kind) {
    case kScopeAllNets:
    case kScopeAllComponents:
      return scopeB;
    case kScopeNet:
    case kScopeComponent:
      if (id == NamedID(scopeA, kind)) return scopeB;
      if (id == NamedID(scopeB, kind)) return scopeA;
      return nullptr;
    case kScopeNetClass:
    case kScopeComponentClass: {
      const std::int32_t own = NamedID(scopeA, kind);
      if (own == 0) return nullptr;
      const bool exists = kind == kScopeNetClass
                              ? systems.Nets != nullptr && systems.Nets->FindClassByID(own) != nullptr
                              : systems.Components != nullptr && systems.Components->FindClassByID(own) != nullptr;
      // A missing class in scopeA ends the match, even if scopeB's class holds the object.
      if (!exists) return nullptr;
      if (ScopeClassHolds(systems, kind, own, id)) return scopeB;
      if (ScopeClassHolds(systems, kind, NamedID(scopeB, kind), id)) return scopeA;
      return nullptr;
    }
    default:
      return nullptr;
  }
}

std::int32_t GetNetClearance(const TScopeSystems& systems, const TSingleNet* netA, const TSingleNet* netB) {
  if (netA == nullptr || netB == nullptr) return 0;
  return ClearanceOf<TClearance>(systems, netA->GetNetID(), netB->GetNetID(), netA->GetClearanceCount(),
                                 [&](std::int32_t i) { return netA->GetClearance(i); }, true);
}

std::int32_t GetComponentClearance(const TScopeSystems& systems, const TPCBComponent* compA,
                                   const TPCBComponent* compB) {
  if (compA == nullptr || compB == nullptr) return 0;
  // The cast relies on the component's linked rules being TCompClearance objects; a null entry
  // stays null and is skipped by the walk.
  return ClearanceOf<TCompClearance>(
      systems, compA->GetID(), compB->GetID(), compA->GetClearanceRuleCount(),
      [&](std::int32_t i) { return static_cast<const TCompClearance*>(compA->GetClearanceRule(i)); }, false);
}

}  // namespace board
