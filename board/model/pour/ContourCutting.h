#pragma once
// Cutting contours at the points the crossing tests left on their elements. The
// numbered family numbers the pieces right after their parent (the pour tracing and
// the quadrant cut); the in-place family inserts them after their parent without
// renumbering (obstacle merging). Pieces record whether their ends are crossings.

#include <cstdint>
#include <vector>

#include "geometry/GeoTypes.h"

namespace board {

class TBasicLine;
class TPCBBoardOutLine;

// Cuts every element at its recorded points; the pieces are numbered after their
// parent (later numbers move up) and appended; sort by number afterwards.
void SplitAllAtPoints(TPCBBoardOutLine& contour, std::uint8_t flag);
// The numbered cut of one element into `pieces`.
void SplitArcAtPoints(TPCBBoardOutLine& contour, TBasicLine& arc, std::vector<TBasicLine*>& pieces);
void SplitLineAtPoints(TPCBBoardOutLine& contour, TBasicLine& line, std::vector<TBasicLine*>& pieces);

// The in-place cut of the element at the list index; its point lists are emptied after.
void SplitInPlace(TPCBBoardOutLine& contour, TBasicLine& line, std::int32_t index);
void SplitArcInPlace(TPCBBoardOutLine& contour, TBasicLine& arc, std::int32_t index);
void SplitLineInPlace(TPCBBoardOutLine& contour, TBasicLine& line, std::int32_t index);
// The in-place cut that also marks the pieces lying on a piece of `others`.
void SplitMarkOverlap(TPCBBoardOutLine& contour, TBasicLine& line, std::int32_t index, std::uint8_t flag,
                      std::vector<TBasicLine*>& others);
void SplitArcMarkOverlap(TPCBBoardOutLine& contour, TBasicLine& arc, std::int32_t index,
                         std::vector<TBasicLine*>& others);
void SplitLineMarkOverlap(TPCBBoardOutLine& contour, TBasicLine& line, std::int32_t index,
                          std::vector<TBasicLine*>& others);
// The first unmarked piece of the list that lies exactly on the element, else nullptr.
TBasicLine* FindSamePiece(const TBasicLine& line, const std::vector<TBasicLine*>& list);
// OverlapKind 2 on both when they start at one point (same way), else 1.
void MarkOverlap(TBasicLine& a, TBasicLine& b);
// Cuts both contours at their mutual crossings, marking coinciding pieces; returns the
// number of crossing points found on this contour's elements.
std::int32_t SplitAgainst(TPCBBoardOutLine& contour, TPCBBoardOutLine& other, std::uint8_t& overlap,
                          std::uint8_t flag);
// Inserts zero-length crossing markers after the elements that end at the points.
void InsertCrossMarks(TPCBBoardOutLine& contour, const std::vector<TPoint>& points);

}  // namespace board
