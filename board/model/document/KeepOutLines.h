#pragma once
// Merging the keep-out lines of a board before they become pour obstacles:
// a line lying on a wider (or equal) one is absorbed, and equal-width lines on
// one straight line that overlap become one line spanning both, so the pour
// sees fewer obstacles.

#include <memory>
#include <vector>

namespace board {

class TPCBLine;

// Whether the earlier line `earlier` merges into the new line `line` (which may
// change: grow to span both, or become a copy of a wider line it lies on).
bool MergeLineInto(const TPCBLine& earlier, TPCBLine& line);
// Visits the merge list from its last line to its first, dropping every line
// that merges into the new one; then appends the new one.
void AddMergedLine(std::unique_ptr<TPCBLine> line, std::vector<std::unique_ptr<TPCBLine>>& merged);
// Merges a list of lines in place: taken from the last to the first into a
// merge list, which then comes back from its last line to its first.
void MergeKeepOutLines(std::vector<std::unique_ptr<TPCBLine>>& lines);

}  // namespace board
