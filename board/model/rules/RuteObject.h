#pragma once
// The scope of a design rule (a group of nets or of components) and the
// minimum / maximum / preferred triple of the routing-width rule.
//
// A scope holds the object's name, which rule records, rule files and the rule
// editor deal in, and its identifiers, which the net and component systems bind
// by. Records keep only the kind and the name; the board fills the identifiers
// when it resolves the scope by name.

#include <cstdint>
#include <string>
#include <string_view>

namespace board {

// Scope kinds.
enum : std::uint8_t {
  kScopeAllNets = 0,
  kScopeNet = 1,
  kScopeNetClass = 2,
  kScopeAllComponents = 3,
  kScopeComponent = 4,
  kScopeComponentClass = 5,
};

inline constexpr std::string_view kAllNetsName = "All Nets";
inline constexpr std::string_view kAllComponentsName = "All Components";

class TRuteObject {
 public:
  // Kind 0, an empty name, every identifier 0.
  TRuteObject() = default;

  std::uint8_t GetKind() const { return Kind; }
  const std::string& GetName() const { return Name; }
  std::int32_t GetNetId() const { return NetId; }
  std::int32_t GetNetClassId() const { return NetClassId; }
  std::int32_t GetComponentId() const { return ComponentId; }
  std::int32_t GetCompClassId() const { return CompClassId; }

  // Each stores only a different value.
  void SetKind(std::uint8_t value);
  void SetNetId(std::int32_t value);
  void SetNetClassId(std::int32_t value);
  void SetComponentId(std::int32_t value);
  void SetCompClassId(std::int32_t value);
  // Takes the name only when it differs ignoring letter case: a scope keeps the
  // spelling it has ("All Nets" stays so when given "all nets").
  void SetName(std::string_view value);

  // Copies the kind, the name and the four identifiers. Nothing for nil.
  void Assign(const TRuteObject* source);

 protected:
  std::uint8_t Kind = kScopeAllNets;
  std::string Name;
  std::int32_t NetId = 0;        // kind 1; 0 is the board's "No Net"
  std::int32_t NetClassId = 0;   // kind 2; 0 is the "All Nets" class
  std::int32_t ComponentId = 0;  // kind 4
  std::int32_t CompClassId = 0;  // kind 5; 0 is the "All Components" class
};

class TDataRangeSet {
 public:
  TDataRangeSet() = default;

  std::int32_t GetMinimum() const { return Minimum; }
  std::int32_t GetMaximum() const { return Maximum; }
  std::int32_t GetPreferred() const { return Preferred; }

  // Each stores only a different value; no order between the three is enforced.
  void SetMinimum(std::int32_t value);
  void SetMaximum(std::int32_t value);
  void SetPreferred(std::int32_t value);

 protected:
  std::int32_t Minimum = 0;
  std::int32_t Maximum = 0;
  std::int32_t Preferred = 0;
};

}  // namespace board
