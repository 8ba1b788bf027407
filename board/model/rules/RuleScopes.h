#pragma once
// Resolving the scopes of a rule set by name once a board is loaded: rule records
// keep only each scope's kind and name, and the net and component systems bind
// rules by identifier. The board document answers the name lookups.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace board {

class TPCBDesignRuleSet;
class TRuteObject;

// The identifier of a scope whose net, component or class no longer exists: it
// names nothing, so the scope reaches nothing (0 would be "No Net", or the whole
// board's class).
inline constexpr std::int32_t kScopeGone = -1;

// The board's answers: each lookup sets the identifier and returns true when an
// object of that name exists. Lookups of nets and components search class 0.
struct TScopeLookup {
  std::function<bool(std::string_view name, std::int32_t& id)> FindNet;
  std::function<bool(std::string_view name, std::int32_t& id)> FindNetClass;
  std::function<bool(std::string_view name, std::int32_t& id)> FindComponent;
  std::function<bool(std::string_view name, std::int32_t& id)> FindComponentClass;
};

// Kind 1 sets NetId, kind 2 NetClassId from the name. A name not found keeps the
// scope's kind and name with the identifier kScopeGone, so the rule reaches no
// net until a net or class of that name exists again (it never widens to the
// whole board). Other kinds and nil are left alone.
void ResolveNetScope(TRuteObject* scope, const TScopeLookup& lookup);
// Kind 4 sets ComponentId, kind 5 CompClassId, in the same way: a designator or
// class name not found keeps the scope with the identifier kScopeGone.
void ResolveComponentScope(TRuteObject* scope, const TScopeLookup& lookup);
// Every scope of the short-text kinds by the kind's family: net kinds through the
// net routine, component kinds (the room definition among them) through the
// component routine, polygon connect by its scope's kind. The long-text kinds are
// not touched. Nothing for nil. With goneOnly, only the scopes whose object was
// gone at their last resolving are looked up again (those bound keep their
// identifier, whatever became of the name since).
void ResolveRuleScopes(TPCBDesignRuleSet* rules, const TScopeLookup& lookup, bool goneOnly = false);

}  // namespace board
