/*
 * Reduces a list of lines by folding together those that overlap along one straight line.
 * MergeKeepOutLines feeds the lines one by one to AddMergedLine, which tests each against the
 * lines kept so far through MergeLineInto. The new line is the survivor: when a merge is reported,
 * the earlier line is erased.
 */
#include "board/model/document/KeepOutLines.h"

#include "board/model/shapes/PCBLine.h"
#include "geometry/Geomira.h"

namespace board {
namespace {

bool OnSegment(TPoint p, TPoint a, TPoint b) { return IsPointOnLine(p.X, p.Y, a.X, a.Y, b.X, b.Y) != 0; }
bool OnLine(TPoint p, const TPCBLine& line) { return OnSegment(p, line.GetStartPoint(), line.GetEndPoint()); }

}  // namespace

bool MergeLineInto(const TPCBLine& earlier, TPCBLine& line) {
  bool merged = false;
  if (OnLine(line.GetStartPoint(), earlier) && OnLine(line.GetEndPoint(), earlier) &&
      earlier.GetWidth() >= line.GetWidth()) {
    line.Assign(&earlier);
    merged = true;
  }
  if (OnLine(earlier.GetStartPoint(), line) && OnLine(earlier.GetEndPoint(), line) &&
      line.GetWidth() >= earlier.GetWidth())
    merged = true;
  // A line has a single width, so lines of different widths are not joined into a longer one.
  if (earlier.GetWidth() != line.GetWidth()) return merged;

  const TPoint ends[2] = {earlier.GetStartPoint(), earlier.GetEndPoint()};
  // The end of the earlier line that lies on the new one (its start first); -1 none.
  auto endOnLine = [&]() -> int {
    for (int i = 0; i < 2; ++i)
      if (OnLine(ends[i], line)) return i;
    return -1;
  };
  if (OnLine(line.GetStartPoint(), earlier)) {
    if (const int e = endOnLine(); e >= 0) {
      const TPoint far = ends[1 - e];
      merged = false;
      if (OnSegment(ends[e], line.GetEndPoint(), far)) {
        line.SetStartPoint(far);
        merged = true;
      }
    }
  }
  if (OnLine(line.GetEndPoint(), earlier)) {
    if (const int e = endOnLine(); e >= 0) {
      const TPoint far = ends[1 - e];
      merged = false;
      if (OnSegment(ends[e], line.GetStartPoint(), far)) {
        line.SetEndPoint(far);
        merged = true;
      }
    }
  }
  return merged;
}

void AddMergedLine(std::unique_ptr<TPCBLine> line, std::vector<std::unique_ptr<TPCBLine>>& merged) {
  // Going backwards, an erase shifts only entries already visited, so the next index stays valid.
  // Testing i before the decrement stops at 0 without wrapping.
  for (std::size_t i = merged.size(); i-- > 0;)
    if (MergeLineInto(*merged[i], *line)) merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(i));
  merged.push_back(std::move(line));
}

void MergeKeepOutLines(std::vector<std::unique_ptr<TPCBLine>>& lines) {
  std::vector<std::unique_ptr<TPCBLine>> merged;
  while (!lines.empty()) {
    std::unique_ptr<TPCBLine> line = std::move(lines.back());
    lines.pop_back();
    AddMergedLine(std::move(line), merged);
  }
  // Taking from the back undoes the reversal above: with nothing merged, a, b, c became c, b, a
  // and is now a, b, c again.
  while (!merged.empty()) {
    lines.push_back(std::move(merged.back()));
    merged.pop_back();
  }
}

}  // namespace board
