/*
 * Replaces the "?" in component designators with numbers, changing the components in place.
 * Annotate groups the components by designator prefix, sorts each group by position on the sheet,
 * and then numbers it one library reference at a time. Each candidate is tested with IsTaken, and
 * an accepted component joins the group's Taken list at once, so later ones avoid it.
 */
#include "schematic/model/CompentsAnnotate.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/NumberText.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/Text.h"

namespace schematic {

namespace {

// The unsigned casts keep bytes above 127 from comparing as negative and being trimmed like
// blanks.
std::string Trimmed(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return std::string(text.substr(first, last - first));
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y && std::tolower(x) != std::tolower(y)) return false;
  }
  return true;
}

std::string Without(std::string_view text, bool (*drop)(char)) {
  std::string out;
  for (char c : text)
    if (!drop(c)) out.push_back(c);
  return out;
}

// D with its first "?" replaced by the number and every further "?" removed.
std::string Numbered(std::string_view d, std::int32_t number) {
  std::string out;
  bool first = true;
  for (char c : d) {
    if (c != '?') {
      out.push_back(c);
    } else if (first) {
      out += platform::IntToStr(number);
      first = false;
    }
  }
  return out;
}

TCompentKind& GroupOf(std::vector<std::unique_ptr<TCompentKind>>& groups, const std::string& prefix) {
  for (auto& g : groups)
    if (SameIgnoringCase(g->GetPrefix(), prefix)) return *g;
  groups.push_back(std::make_unique<TCompentKind>(prefix));
  return *groups.back();
}

// A positive result puts a after b. The primary axis decides only when its difference exceeds the
// tolerance. With tolerance 10 in the default order, a at (100, 50) and b at (105, 20) differ by
// -5 in X, so the Y difference of 30 decides and a comes later.
std::int64_t Compare(std::int32_t order, const TSchComponent& a, const TSchComponent& b, std::int32_t tolerance) {
  const TPoint pa = a.GetLocation();
  const TPoint pb = b.GetLocation();
  const std::int64_t dx = static_cast<std::int64_t>(pa.X) - pb.X;
  const std::int64_t dy = static_cast<std::int64_t>(pa.Y) - pb.Y;
  std::int64_t primary = 0;
  std::int64_t secondary = 0;
  switch (order) {
    case TCompentsAnnotate::kDownThenAcross: primary = dx; secondary = -dy; break;
    case TCompentsAnnotate::kAcrossThenUp: primary = dy; secondary = dx; break;
    case TCompentsAnnotate::kAcrossThenDown: primary = -dy; secondary = dx; break;
    default: primary = dx; secondary = dy; break;
  }
  return std::llabs(primary) > tolerance ? primary : secondary;
}

}  // namespace

// A single-part component conflicts with any equal designator, a multi-part one only when the
// current part is equal as well, so parts 1 and 2 of U1 can coexist.
bool TCompentKind::IsTaken(const TSchComponent& component) const {
  const std::string own = Trimmed(component.GetDesignatorText().GetText());
  const bool multiPart = component.GetPartCount() >= 2;
  for (const TSchComponent* t : Taken) {
    if (!SameIgnoringCase(Trimmed(t->GetDesignatorText().GetText()), own)) continue;
    if (!multiPart || t->GetCurrentPartNo() == component.GetCurrentPartNo()) return true;
  }
  return false;
}

std::string_view TCompentsAnnotate::OrderName(std::int32_t order) {
  switch (order) {
    case kUpThenAcross: return "Up Then Across";
    case kDownThenAcross: return "Down Then Across";
    case kAcrossThenUp: return "Across Then Up";
    case kAcrossThenDown: return "Across Then Down";
    default: return {};
  }
}

void TCompentsAnnotate::Annotate(std::int32_t order, const std::vector<TSchComponent*>& toNumber,
                                 const std::vector<TSchComponent*>& taken, std::int32_t tolerance,
                                 std::int32_t startNumber) {
  std::vector<std::unique_ptr<TCompentKind>> groups;
  for (TSchComponent* c : toNumber) {
    if (c == nullptr) continue;
    const std::string prefix =
        Without(Trimmed(c->GetDesignatorText().GetText()), [](char ch) { return ch == '?'; });
    GroupOf(groups, prefix).ToNumber.push_back(c);
  }
  for (TSchComponent* c : taken) {
    if (c == nullptr) continue;
    // Digits are dropped here and "?" above, so that a taken "U12" and an unnumbered "U?" both
    // land in group "U".
    const std::string prefix =
        Without(Trimmed(c->GetDesignatorText().GetText()), [](char ch) { return ch >= '0' && ch <= '9'; });
    GroupOf(groups, prefix).Taken.push_back(c);
  }

  for (auto& group : groups) {
    std::vector<TSchComponent*>& list = group->ToNumber;
    // The tolerance makes the order intransitive: at X 0, 8 and 16 with tolerance 10, only the
    // outer pair is ordered by X. std::sort requires a consistent ordering, while these plain
    // exchanges end with any comparison result.
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
      for (std::size_t f = i + 1; f < list.size(); ++f)
        if (Compare(order, *list[i], *list[f], tolerance) > 0) std::swap(list[i], list[f]);

    // Collected in sorted order, so the reference placed first on the sheet gets the lowest
    // numbers.
    std::vector<std::string> references;
    for (const TSchComponent* c : list) {
      bool seen = false;
      for (const std::string& r : references) seen = seen || r == c->GetLibraryRef();
      if (!seen) references.push_back(c->GetLibraryRef());
    }

    std::int32_t n = startNumber;
    std::int32_t p = 0;
    for (const std::string& reference : references) {
      for (TSchComponent* c : list) {
        if (c->GetLibraryRef() != reference) continue;
        // Kept from before the first SetText, which removes the "?" that each retry needs.
        const std::string d = Trimmed(c->GetDesignatorText().GetText());
        c->GetDesignatorText().SetText(Numbered(d, n));
        while (group->IsTaken(*c)) {
          if (c->GetPartCount() < 2) {
            ++n;
            c->GetDesignatorText().SetText(Numbered(d, n));
          } else {
            // Parts are used up before the number advances. Starting at 1, three two-part
            // components of one reference, all "U?" at part 1 with nothing taken, become U1 part
            // 1, U1 part 2 and U2 part 1.
            ++p;
            if (p > c->GetPartCount()) {
              ++n;
              c->GetDesignatorText().SetText(Numbered(d, n));
              p = 1;
            }
            c->SetCurrentPart(p);
          }
        }
        group->Taken.push_back(c);
      }
      // Moves past the last number used, so the next reference does not fill spare parts of this
      // one's last package.
      ++n;
    }
  }
}

}  // namespace schematic
