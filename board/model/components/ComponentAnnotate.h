#pragma once
// Annotation: designators cut back to their letters and "?", grouped by those
// letters (ignoring case), each group sorted along one of four reading orders and
// numbered from a start number, skipping numbers already taken in the group.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace board {

class TPCBComponent;

// One group of components sharing a designator prefix; references only.
class TPCBCompentKind {
 public:
  void SetPrefix(std::string_view prefix) { Prefix = prefix; }
  const std::string& GetPrefix() const { return Prefix; }
  void AddToNumber(TPCBComponent* component) { ToNumber.push_back(component); }
  std::int32_t GetToNumberCount() const { return static_cast<std::int32_t>(ToNumber.size()); }
  TPCBComponent* GetToNumber(std::int32_t index) const;
  void PutToNumber(std::int32_t index, TPCBComponent* component);
  void DeleteToNumber(std::int32_t index);
  void AddNumbered(TPCBComponent* component) { Numbered.push_back(component); }
  // Some numbered component's trimmed designator equals the text, ignoring case.
  bool IsTaken(std::string_view text) const;

 private:
  std::string Prefix;
  std::vector<TPCBComponent*> ToNumber;
  std::vector<TPCBComponent*> Numbered;
};

class TPCBCompentsAnnotate {
 public:
  using Groups = std::vector<TPCBCompentKind>;
  // Components to number by their designator without "?", fixed ones by theirs
  // without digits; groups in the order they are made.
  static void GroupByPrefix(const std::vector<TPCBComponent*>& toNumber, const std::vector<TPCBComponent*>& fixed,
                            Groups& groups);
  // The comparison of order 0..3 of the components at i and j with tolerance t:
  // above 0 when they exchange places.
  static std::int64_t Compare(std::int32_t order, const TPCBComponent& i, const TPCBComponent& j, std::int32_t t);
  static void SortAndNumber(std::int32_t order, TPCBCompentKind& group, std::int32_t startNumber, std::int32_t t);
  static void NumberGroup(TPCBCompentKind& group, std::int32_t startNumber);
  // The whole annotation of one order.
  static void Annotate(std::int32_t order, const std::vector<TPCBComponent*>& toNumber,
                       const std::vector<TPCBComponent*>& fixed, std::int32_t startNumber, std::int32_t tolerance);
};

}  // namespace board
