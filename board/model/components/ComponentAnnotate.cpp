/*
 * Numbers components by prefix and by place on the board. A class's entry first resets the
 * designators, since grouping reads the prefix from the text as it then stands, and passes its
 * members to one of four orders. The components are split into groups by prefix; each group is
 * sorted in place and then emptied from the front, a component moving to the numbered list once
 * its text is set. That list is what later candidates are checked against, so the move is part of
 * the numbering.
 */
#include "board/model/components/ComponentAnnotate.h"

#include <algorithm>
#include <cctype>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "platform/NumberText.h"
#include "platform/Texts.h"

namespace board {

namespace {

// Bytes are compared as unsigned, so characters above 127 are not taken for blanks where char is
// signed. Control characters are cut as well, and an all-blank text gives an empty one.
std::string Trimmed(std::string_view text) {
  std::size_t a = 0;
  std::size_t b = text.size();
  while (a < b && static_cast<unsigned char>(text[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(text[b - 1]) <= ' ') --b;
  return std::string(text.substr(a, b - a));
}

std::string Without(std::string text, bool (*drop)(char)) {
  text.erase(std::remove_if(text.begin(), text.end(), drop), text.end());
  return text;
}

// The reference holds only until the next call, as a new group can move the whole vector. A group
// keeps the spelling of the prefix that made it.
TPCBCompentKind& GroupOf(TPCBCompentsAnnotate::Groups& groups, const std::string& prefix) {
  for (TPCBCompentKind& g : groups)
    if (platform::SameText(g.GetPrefix(), prefix)) return g;
  groups.emplace_back();
  groups.back().SetPrefix(prefix);
  return groups.back();
}

}  // namespace

TPCBComponent* TPCBCompentKind::GetToNumber(std::int32_t index) const {
  return index >= 0 && index < GetToNumberCount() ? ToNumber[static_cast<std::size_t>(index)] : nullptr;
}

void TPCBCompentKind::PutToNumber(std::int32_t index, TPCBComponent* component) {
  if (index >= 0 && index < GetToNumberCount()) ToNumber[static_cast<std::size_t>(index)] = component;
}

void TPCBCompentKind::DeleteToNumber(std::int32_t index) {
  if (index >= 0 && index < GetToNumberCount()) ToNumber.erase(ToNumber.begin() + index);
}

// Only the stored designators are trimmed here; the text to test must come without blanks around
// it.
bool TPCBCompentKind::IsTaken(std::string_view text) const {
  return std::any_of(Numbered.begin(), Numbered.end(), [text](const TPCBComponent* c) {
    return platform::SameText(Trimmed(c->GetDesignator().GetText()), text);
  });
}

void TPCBCompentsAnnotate::GroupByPrefix(const std::vector<TPCBComponent*>& toNumber,
                                         const std::vector<TPCBComponent*>& fixed, Groups& groups) {
  for (TPCBComponent* c : toNumber) {
    // Only "?" is dropped here: "U?A" gives "UA", the same group a fixed "U12A" reaches below by
    // losing its digits.
    const std::string prefix = Without(Trimmed(c->GetDesignator().GetText()), [](char ch) { return ch == '?'; });
    GroupOf(groups, prefix).AddToNumber(c);
  }
  // Fixed components come second, so the groups to be numbered stand first. A prefix found only
  // here makes a group with nothing to number.
  for (TPCBComponent* c : fixed) {
    const std::string prefix = Without(Trimmed(c->GetDesignator().GetText()),
                                       [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)) != 0; });
    GroupOf(groups, prefix).AddNumbered(c);
  }
}

std::int64_t TPCBCompentsAnnotate::Compare(std::int32_t order, const TPCBComponent& i, const TPCBComponent& j,
                                           std::int32_t t) {
  // The differences are taken in 64 bits, since two 32-bit coordinates can lie further apart than
  // 32 bits hold.
  const std::int64_t dx = static_cast<std::int64_t>(i.GetPosition().X) - j.GetPosition().X;
  const std::int64_t dy = static_cast<std::int64_t>(i.GetPosition().Y) - j.GetPosition().Y;
  // The tolerance itself still counts as level: with t = 10 a distance of 10 leaves the choice to
  // the other axis, 11 decides by itself.
  const auto beyond = [t](std::int64_t d) { return d < -static_cast<std::int64_t>(t) || d > t; };
  switch (order) {
    // Orders 0 and 1 go by columns from low X, each column upward or downward in Y; orders 2 and 3
    // go by rows, from low Y or from high Y, each row from low X.
    case 0: return beyond(dx) ? dx : dy;
    case 1: return beyond(dx) ? dx : -dy;
    case 2: return beyond(dy) ? dy : dx;
    case 3: return beyond(-dy) ? -dy : dx;
    default: return 0;
  }
}

void TPCBCompentsAnnotate::SortAndNumber(std::int32_t order, TPCBCompentKind& group, std::int32_t startNumber,
                                         std::int32_t t) {
  // The comparison with a tolerance is not transitive: this exchange sort, in this
  // order of indices, defines the result.
  const std::int32_t n = group.GetToNumberCount();
  for (std::int32_t i = 0; i + 1 < n; ++i)
    for (std::int32_t j = i + 1; j < n; ++j) {
      // Both are fetched anew in each pass, because an exchange puts another component at i.
      TPCBComponent* a = group.GetToNumber(i);
      TPCBComponent* b = group.GetToNumber(j);
      if (Compare(order, *a, *b, t) > 0) {
        group.PutToNumber(i, b);
        group.PutToNumber(j, a);
      }
    }
  NumberGroup(group, startNumber);
}

void TPCBCompentsAnnotate::NumberGroup(TPCBCompentKind& group, std::int32_t startNumber) {
  std::int64_t number = startNumber;
  while (group.GetToNumberCount() > 0) {
    TPCBComponent* c = group.GetToNumber(0);
    const std::string pattern = Trimmed(c->GetDesignator().GetText());
    const std::size_t mark = pattern.find('?');
    // A blank designator has no "?" to number: it keeps its text, so the loop
    // below cannot wait for a free candidate that never comes.
    if (mark != std::string::npos) {
      const auto candidateOf = [&](std::int64_t k) {
        std::string text = pattern.substr(0, mark) + platform::IntToStr(k) + pattern.substr(mark + 1);
        text.erase(std::remove(text.begin() + static_cast<std::ptrdiff_t>(mark), text.end(), '?'), text.end());
        return text;
      };
      // The number is not advanced after use; the component just numbered makes it taken for the
      // next. With start 1, a fixed R2 and three "R?", the results are R1, R3 and R4.
      std::string candidate = candidateOf(number);
      while (group.IsTaken(candidate)) candidate = candidateOf(++number);
      c->GetDesignator().SetText(candidate);
    }
    // Every pass removes the front entry, numbered or not, which is what ends the outer loop.
    group.DeleteToNumber(0);
    group.AddNumbered(c);
  }
}

void TPCBCompentsAnnotate::Annotate(std::int32_t order, const std::vector<TPCBComponent*>& toNumber,
                                    const std::vector<TPCBComponent*>& fixed, std::int32_t startNumber,
                                    std::int32_t tolerance) {
  Groups groups;
  GroupByPrefix(toNumber, fixed, groups);
  for (TPCBCompentKind& g : groups) SortAndNumber(order, g, startNumber, tolerance);
}

// ---- the class's entries ----

void TPCBComponentClass::ResetDesignators() {
  for (const TComponentEntry& e : Members)
    if (e.Get()->GetID() != 0) e.Get()->ResetDesignator();
}

void TPCBComponentClass::Annotate(std::int32_t order, std::int32_t startNumber, std::int32_t tolerance) {
  // The count includes the component with identifier 0, so one real component beside it is enough
  // to go on.
  if (!IsAllComponents() || Members.size() < 2) return;
  ResetDesignators();
  std::vector<TPCBComponent*> list;
  for (const TComponentEntry& e : Members)
    if (e.Get()->GetID() != 0) list.push_back(e.Get());
  if (list.empty()) return;
  switch (order) {
    case 0: AnnotateUpThenAcross(list, startNumber, tolerance); break;
    case 1: AnnotateDownThenAcross(list, startNumber, tolerance); break;
    case 2: AnnotateAcrossThenUp(list, startNumber, tolerance); break;
    case 3: AnnotateAcrossThenDown(list, startNumber, tolerance); break;
    default: break;
  }
}

void TPCBComponentClass::AnnotateUpThenAcross(const std::vector<TPCBComponent*>& list, std::int32_t start,
                                              std::int32_t tolerance) {
  // No fixed components are passed, because the reset has covered every component in the list;
  // numbers are checked only against those given in this run.
  TPCBCompentsAnnotate::Annotate(0, list, {}, start, tolerance);
}

void TPCBComponentClass::AnnotateDownThenAcross(const std::vector<TPCBComponent*>& list, std::int32_t start,
                                                std::int32_t tolerance) {
  TPCBCompentsAnnotate::Annotate(1, list, {}, start, tolerance);
}

void TPCBComponentClass::AnnotateAcrossThenUp(const std::vector<TPCBComponent*>& list, std::int32_t start,
                                              std::int32_t tolerance) {
  TPCBCompentsAnnotate::Annotate(2, list, {}, start, tolerance);
}

void TPCBComponentClass::AnnotateAcrossThenDown(const std::vector<TPCBComponent*>& list, std::int32_t start,
                                                std::int32_t tolerance) {
  TPCBCompentsAnnotate::Annotate(3, list, {}, start, tolerance);
}

}  // namespace board
