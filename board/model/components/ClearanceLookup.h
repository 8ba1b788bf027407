#pragma once
// Which clearance applies between two nets or two components, from the rules the
// binding passes linked to the first one, and the scope matching that decides
// whether a rule concerns an object.

#include <cstdint>

namespace board {

class TComponentSystem;
class TNetSystem;
class TPCBComponent;
class TRuteObject;
class TSingleNet;

// The systems a scope's classes are looked up in (either may be nil).
struct TScopeSystems {
  const TNetSystem* Nets = nullptr;
  const TComponentSystem* Components = nullptr;
};

// The scope the other object of a pair must match when the object with the
// identifier belongs to one of the two scopes; nil when it belongs to neither.
const TRuteObject* MatchScopePair(const TScopeSystems& systems, const TRuteObject* scopeA,
                                  const TRuteObject* scopeB, std::int32_t id);
// The class of that scope kind (2 a net class, 5 a component class) holds the
// object; false for a missing class.
bool ScopeClassHolds(const TScopeSystems& systems, std::uint8_t kind, std::int32_t classID, std::int32_t id);

// The gap of netA's enabled clearance rules, tried from the last to the first:
// the first that covers netB (All Nets, the net itself, or a class holding it)
// decides, else the last one tried that concerned netA, else 0.
std::int32_t GetNetClearance(const TScopeSystems& systems, const TSingleNet* netA, const TSingleNet* netB);
// The same over compA's component-clearance rules.
std::int32_t GetComponentClearance(const TScopeSystems& systems, const TPCBComponent* compA,
                                   const TPCBComponent* compB);

}  // namespace board
