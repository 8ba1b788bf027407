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

// The class identifier of a class scope whose class no longer exists: it names
// no class, so the scope reaches nothing (0 would be the whole board's class).
inline constexpr std::int32_t kScopeNoClass = -1;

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

// Kind 1 sets NetId, kind 2 NetClassId from the name. A net name not found makes
// the scope All Nets (kind 0, class 0's name, NetClassId 0 and NetId 0); a class
// name not found keeps kind and name with NetClassId kScopeNoClass, so the rule
// reaches no net until a class of that name exists again. Other kinds and nil
// are left alone.
void ResolveNetScope(TRuteObject* scope, const TScopeLookup& lookup);
// Kind 4 sets ComponentId, kind 5 CompClassId; a designator not found makes the
// scope All Components (kind 3, class 0's name, CompClassId 0, ComponentId 0), a
// class name not found keeps the scope with CompClassId kScopeNoClass.
void ResolveComponentScope(TRuteObject* scope, const TScopeLookup& lookup);
// Every scope of the short-text kinds by the kind's family: net kinds through the
// net routine, component kinds (the room definition among them) through the
// component routine, polygon connect by its scope's kind. The long-text kinds are
// not touched. Nothing for nil.
void ResolveRuleScopes(TPCBDesignRuleSet* rules, const TScopeLookup& lookup);

}  // namespace board
