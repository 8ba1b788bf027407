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

// The board's answers: each lookup sets the identifier and returns true when an
// object of that name exists. Lookups of nets and components search class 0.
struct TScopeLookup {
  std::function<bool(std::string_view name, std::int32_t& id)> FindNet;
  std::function<bool(std::string_view name, std::int32_t& id)> FindNetClass;
  std::function<bool(std::string_view name, std::int32_t& id)> FindComponent;
  std::function<bool(std::string_view name, std::int32_t& id)> FindComponentClass;
  std::string AllNetsClassName = "All Nets";              // the name of net class 0
  std::string AllComponentsClassName = "All Components";  // the name of component class 0
};

// Kind 1 sets NetId, kind 2 NetClassId from the name; a name not found makes the
// scope All Nets (kind 0, class 0's name, NetClassId 0; for kind 1 NetId 0 as
// well). Other kinds and nil are left alone.
void ResolveNetScope(TRuteObject* scope, const TScopeLookup& lookup);
// Kind 4 sets ComponentId, kind 5 CompClassId; a name not found makes the scope All
// Components (kind 3, class 0's name, CompClassId 0; for kind 4 ComponentId 0).
void ResolveComponentScope(TRuteObject* scope, const TScopeLookup& lookup);
// Every scope of the short-text kinds by the kind's family: net kinds through the
// net routine, component kinds (the room definition among them) through the
// component routine, polygon connect by its scope's kind. The long-text kinds are
// not touched. Nothing for nil.
void ResolveRuleScopes(TPCBDesignRuleSet* rules, const TScopeLookup& lookup);

}  // namespace board
