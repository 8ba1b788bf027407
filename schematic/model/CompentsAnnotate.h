#pragma once
// Designator annotation: components whose designator still holds a question mark (R?,
// U?) are grouped by prefix, ordered by position in one of four directions and numbered
// from a start number, skipping designators already taken and spreading multi-part
// components over their parts.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace schematic {

class TSchComponent;

// One prefix group of one annotation.
class TCompentKind {
 public:
  explicit TCompentKind(std::string_view prefix) : Prefix(prefix) {}
  const std::string& GetPrefix() const { return Prefix; }
  // True when a taken component has the same trimmed designator ignoring case and,
  // for a component of two or more parts, the same current part.
  bool IsTaken(const TSchComponent& component) const;

  std::vector<TSchComponent*> ToNumber;
  std::vector<TSchComponent*> Taken;

 private:
  std::string Prefix;
};

class TCompentsAnnotate {
 public:
  // Orders as the annotate dialog lists them.
  enum : std::int32_t { kUpThenAcross = 0, kDownThenAcross, kAcrossThenUp, kAcrossThenDown };
  // The dialog's name of an order; empty outside 0..3.
  static std::string_view OrderName(std::int32_t order);

  // Gives the components of toNumber new designators (and multi-part ones possibly
  // another current part); taken is read only. Components whose primary coordinates
  // lie within the tolerance (world units) count as one row or column. An order
  // outside 0..3 is taken as 0.
  static void Annotate(std::int32_t order, const std::vector<TSchComponent*>& toNumber,
                       const std::vector<TSchComponent*>& taken, std::int32_t tolerance, std::int32_t startNumber);
};

}  // namespace schematic
