#pragma once
// The width rule that the net, track and routing width dialogs share: a new width
// is kept within the net's width rule in online rule-check modes 0 (prevent
// errors) and 1 (warn errors) and taken as it is in modes 2 and 3. A net that
// carries no width rule sets no bound.

#include <cstdint>
#include <vector>

namespace board {

class TRouteWidth;
class TSingleNet;
class TTrackSeg;

// The net's width rule; nil when it carries none.
const TRouteWidth* NetWidthRule(const TSingleNet* net);
// Whether the width may be taken in that mode for a net with that rule.
bool WidthRuleAllows(std::uint8_t onlineCheckMode, const TRouteWidth* rule, std::int32_t width);

// The widths the segments show together: Same false when they differ; Count the
// segments; First the width of the first one.
struct TSegWidths {
  bool Same = true;
  std::int32_t Count = 0;
  std::int32_t First = 0;
};
TSegWidths CompareSegWidths(const std::vector<TTrackSeg*>& segs);

}  // namespace board
