/*
 * Finds the width rule linked to a net, tests a width against it by check mode, and summarises the
 * widths of a set of segments.
 */
#include "board/editor/dialogs/TrackWidthRule.h"

#include "board/model/nets/SingleNet.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {

namespace {
// The link code of the width rule among a net's rules.
constexpr std::uint8_t kWidthLink = 2;
}  // namespace

const TRouteWidth* NetWidthRule(const TSingleNet* net) {
  const TRuleFrame* rule = net != nullptr ? net->GetLink(kWidthLink) : nullptr;
  // The kind is compared by address with the one static Kind object, which is what makes the
  // downcast below valid.
  if (rule == nullptr || &rule->Info() != &TRouteWidth::Kind) return nullptr;
  return static_cast<const TRouteWidth*>(rule);
}

bool WidthRuleAllows(std::uint8_t onlineCheckMode, const TRouteWidth* rule, std::int32_t width) {
  if (onlineCheckMode >= 2 || rule == nullptr) return true;
  const TDataRangeSet* range = rule->GetWidthRange();
  // Both bounds belong to the range.
  return range->GetMinimum() <= width && width <= range->GetMaximum();
}

TSegWidths CompareSegWidths(const std::vector<TTrackSeg*>& segs) {
  TSegWidths widths;
  for (const TTrackSeg* seg : segs) {
    // Widths 10, 10, 12 give First 10, Count 3 and Same false; no segments give Same true and
    // Count 0.
    if (widths.Count == 0) widths.First = seg->GetWidth();
    else if (seg->GetWidth() != widths.First) widths.Same = false;
    ++widths.Count;
  }
  return widths;
}

}  // namespace board
