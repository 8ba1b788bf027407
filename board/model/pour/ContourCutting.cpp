/*
 * Cuts contour elements at the cross and touch points stored on them. Both ways of cutting collect
 * the points, sort them along the element, turn them into travel order, shorten the element to its
 * first stretch and create new elements for the rest. The numbered way hands its pieces over in a
 * separate list that SplitAllAtPoints attaches at the end, while the in-place way inserts them
 * directly behind the element. SplitAgainst drives the in-place way for two contours: it runs the
 * crossing tests itself, cuts the other contour as it goes and cuts its own element once all its
 * points are known.
 */
#include "board/model/pour/ContourCutting.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "board/model/pour/ElementCrossing.h"
#include "board/model/pour/PourHelpers.h"
#include "board/model/shapes/BoardOutLine.h"
#include "geometry/GeoBasic.h"

namespace board {

namespace {

// A cut point: where, its order key along the element, and whether it is a crossing (1).
struct TCutPoint {
  TPoint Point{0, 0};
  double Key = 0;
  std::uint8_t Flag = 0;
};

// Each record against every later one, swapping when the later key is smaller; the
// order of equal keys follows from this exchange and is kept as it is.
void ExchangeSort(std::vector<TCutPoint>& records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    for (std::size_t j = i + 1; j < records.size(); ++j) {
      if (records[j].Key < records[i].Key) std::swap(records[i], records[j]);
    }
  }
}

// Gives an arc's point its angle about the centre and a line's point its distance from the start,
// in units of 10000. From (0,0) the point (30000,40000) gets key 5. The differences are taken in
// double, so far-apart coordinates can't overflow.
double KeyOf(const TBasicLine& line, TPoint point) {
  if (line.GetIsArc() == 1) {
    const TPoint c = line.GetCenterPoint();
    return GetAngle(c.X, c.Y, point.X, point.Y);
  }
  const double dx = (static_cast<double>(point.X) - line.GetStartPoint().X) / 10000.0;
  const double dy = (static_cast<double>(point.Y) - line.GetStartPoint().Y) / 10000.0;
  return std::sqrt(dx * dx + dy * dy);
}

// The element's cut points away from its own ends, in ascending key order (an arc
// through 0 degrees: the keys from its from angle on first).
std::vector<TCutPoint> CollectCutPoints(const TBasicLine& line, bool crossFirst) {
  std::vector<TCutPoint> records;
  auto take = [&](const std::vector<TPoint>& list, std::uint8_t flag) {
    for (const TPoint& point : list) {
      // A cut at the element's own end would leave a piece of zero length.
      if (point == line.GetStartPoint() || point == line.GetEndPoint()) continue;
      records.push_back({point, KeyOf(line, point), flag});
    }
  };
  // Which list goes first matters just for points with equal keys, because the sort starts from
  // this order.
  if (crossFirst) {
    take(line.GetCrossPoints(), 1);
    take(line.GetTouchPoints(), 0);
  } else {
    take(line.GetTouchPoints(), 0);
    take(line.GetCrossPoints(), 1);
  }
  // An arc that passes 0 degrees has keys that drop in mid-course, so one ascending sort would
  // misplace them. With from 300 and to 60, the keys 10, 350, 40, 320 split into 320, 350 and 10,
  // 40, and are joined in that order.
  if (line.GetIsArc() == 1 && line.GetToAngle() <= line.GetFromAngle()) {
    const double from = line.GetFromAngle();
    std::vector<TCutPoint> high, low;
    for (const TCutPoint& r : records) (r.Key >= from ? high : low).push_back(r);
    ExchangeSort(high);
    ExchangeSort(low);
    high.insert(high.end(), low.begin(), low.end());
    return high;
  }
  ExchangeSort(records);
  return records;
}

// The points the element runs through in travel order, ending at its own end.
std::vector<TCutPoint> TravelOrder(const TBasicLine& line, std::vector<TCutPoint> records, std::uint8_t endFlag) {
  // The end's key of 0 is never compared, since sorting is already done by now.
  const TCutPoint end{line.GetEndPoint(), 0, endFlag};
  // Keys rise counter-clockwise, so a clockwise arc meets its cut points in reverse: keys 100 and
  // 200 are passed as 200, then 100, then the end.
  if (line.GetIsArc() == 1 && line.GetArcDirection() == TDataBasicLine::kClockwise) {
    std::vector<TCutPoint> travel(records.rbegin(), records.rend());
    travel.push_back(end);
    return travel;
  }
  records.push_back(end);
  return records;
}

// Starts from the parent's base data and then sets its own ends. A cut point's flag goes to the
// end of one piece and to the start of the next, so both sides of a joint agree.
std::unique_ptr<TBasicLine> MakePiece(const TBasicLine& parent, const TCutPoint& from, const TCutPoint& to) {
  auto piece = std::make_unique<TBasicLine>();
  piece->AssignBase(&parent);
  piece->SetStartPoint(from.Point);
  piece->SetEndPoint(to.Point);
  piece->SetStartAtCross(from.Flag);
  piece->SetEndAtCross(to.Flag);
  return piece;
}

// The numbered cut shared by arcs and lines.
void SplitNumbered(TPCBBoardOutLine& contour, TBasicLine& line, std::vector<TBasicLine*>& pieces) {
  const std::vector<TCutPoint> records = CollectCutPoints(line, line.GetIsArc() != 1);
  if (records.empty()) return;
  const std::vector<TCutPoint> travel = TravelOrder(line, records, 0);
  // With travel P1, P2, End and parent number 4, the loop makes P1-P2 as 5 and P2-End as 6, while
  // the parent keeps the stretch up to P1.
  for (std::size_t i = 0; i + 1 < travel.size(); ++i) {
    const std::int32_t number = line.GetNumber() + static_cast<std::int32_t>(i) + 1;
    contour.ShiftNumbers(number);
    // Pieces made so far aren't in the contour yet, so their numbers have to be shifted
    // separately. Shifting comes before the new piece is added, so that it keeps the number just
    // freed for it.
    TPCBBoardOutLine::ShiftNumbers(pieces, number);
    auto piece = MakePiece(line, travel[i], travel[i + 1]);
    piece->SetNumber(number);
    // The list holds plain pointers that own nothing by themselves; SplitAllAtPoints takes them
    // back into owned elements when it attaches them.
    pieces.push_back(piece.release());
  }
  // The records aren't empty here, so the front is a real cut point and not the old end, which
  // lives on in the last piece.
  line.SetEndPoint(travel.front().Point);
  line.SetEndAtCross(travel.front().Flag);
}

// The in-place cut; answers the pieces inserted after the element (in travel order).
std::vector<TBasicLine*> SplitInserting(TPCBBoardOutLine& contour, TBasicLine& line, std::int32_t index) {
  std::vector<TBasicLine*> made;
  if (!line.HasCrossPoints() && !line.HasTouchPoints()) return made;
  const std::vector<TCutPoint> records = CollectCutPoints(line, true);
  if (records.empty()) return made;
  // The last piece takes over the end flag the element had before the cut, which must be read
  // before the element is shortened.
  const std::vector<TCutPoint> travel = TravelOrder(line, records, line.GetEndAtCross());
  std::vector<TLineEntry>& list = contour.GetElementList();
  for (std::size_t i = 0; i + 1 < travel.size(); ++i) {
    auto piece = MakePiece(line, travel[i], travel[i + 1]);
    piece->SetHasCross(line.GetHasCross());
    piece->SetCrossCount(0);
    piece->UpdateBoundRect();
    made.push_back(piece.get());
    // The growing offset keeps the pieces in travel order: for index 3 they land at 4, 5 and so
    // on. The list entries hold pointers, so the reference to the element stays valid while the
    // list grows.
    list.insert(list.begin() + index + 1 + static_cast<std::ptrdiff_t>(i), TLineEntry(piece.release(), TLineRelease{true}));
  }
  line.SetEndPoint(travel.front().Point);
  line.SetEndAtCross(travel.front().Flag);
  line.UpdateBoundRect();
  return made;
}

// Cuts the element and then compares its shortened self and each new piece with the coinciding
// pieces of the other contour. A match marks both sides, and FindSamePiece passes over marked
// pieces, so one piece of the other contour isn't paired twice.
void SplitMarking(TPCBBoardOutLine& contour, TBasicLine& line, std::int32_t index, std::vector<TBasicLine*>& others) {
  std::vector<TBasicLine*> made = SplitInserting(contour, line, index);
  line.SetHasCross(1);
  made.insert(made.begin(), &line);
  for (TBasicLine* piece : made) {
    if (TBasicLine* same = FindSamePiece(*piece, others)) MarkOverlap(*piece, *same);
  }
}

}  // namespace

void SplitAllAtPoints(TPCBBoardOutLine& contour, std::uint8_t /*flag*/) {
  std::vector<TBasicLine*> pieces;
  // New pieces stay out of the contour until this loop ends, so it walks just the original
  // elements and no piece is cut again.
  for (std::int32_t i = 0; i < contour.GetLineCount(); ++i) {
    TBasicLine& line = *contour.GetLine(i);
    // The flags are cleared before the cut because the cut then writes the end flag of the first
    // joint.
    line.SetStartAtCross(0);
    line.SetEndAtCross(0);
    if (line.GetIsArc() == 1) {
      SplitArcAtPoints(contour, line, pieces);
    } else {
      SplitLineAtPoints(contour, line, pieces);
    }
    line.SetCrossCount(0);
    line.UpdateBoundRect();
  }
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    (*it)->UpdateBoundRect();
    contour.AttachLine(std::unique_ptr<TBasicLine>(*it));
  }
}

void SplitArcAtPoints(TPCBBoardOutLine& contour, TBasicLine& arc, std::vector<TBasicLine*>& pieces) {
  SplitNumbered(contour, arc, pieces);
}

void SplitLineAtPoints(TPCBBoardOutLine& contour, TBasicLine& line, std::vector<TBasicLine*>& pieces) {
  SplitNumbered(contour, line, pieces);
}

void SplitInPlace(TPCBBoardOutLine& contour, TBasicLine& line, std::int32_t index) {
  if (line.GetIsArc() == 1) {
    SplitArcInPlace(contour, line, index);
  } else {
    SplitLineInPlace(contour, line, index);
  }
  line.SetCrossCount(0);
}

void SplitArcInPlace(TPCBBoardOutLine& contour, TBasicLine& arc, std::int32_t index) {
  SplitInserting(contour, arc, index);
}

void SplitLineInPlace(TPCBBoardOutLine& contour, TBasicLine& line, std::int32_t index) {
  SplitInserting(contour, line, index);
}

void SplitMarkOverlap(TPCBBoardOutLine& contour, TBasicLine& line, std::int32_t index, std::uint8_t /*flag*/,
                      std::vector<TBasicLine*>& others) {
  if (line.GetIsArc() == 1) {
    SplitArcMarkOverlap(contour, line, index, others);
  } else {
    SplitLineMarkOverlap(contour, line, index, others);
  }
  line.SetCrossCount(0);
}

void SplitArcMarkOverlap(TPCBBoardOutLine& contour, TBasicLine& arc, std::int32_t index,
                         std::vector<TBasicLine*>& others) {
  SplitMarking(contour, arc, index, others);
}

void SplitLineMarkOverlap(TPCBBoardOutLine& contour, TBasicLine& line, std::int32_t index,
                          std::vector<TBasicLine*>& others) {
  SplitMarking(contour, line, index, others);
}

// Needs exactly equal ends, in either order, and passes over pieces that already carry an overlap
// kind. For arcs the radius must be equal too, while the centres may differ by up to 3 units on
// each axis.
TBasicLine* FindSamePiece(const TBasicLine& line, const std::vector<TBasicLine*>& list) {
  const TPoint s = line.GetStartPoint(), e = line.GetEndPoint();
  for (TBasicLine* piece : list) {
    if (piece->GetOverlapKind() != 0 || piece->GetIsArc() != line.GetIsArc()) continue;
    const TPoint ps = piece->GetStartPoint(), pe = piece->GetEndPoint();
    if (line.GetIsArc() != 1) {
      if ((ps == s && pe == e) || (ps == e && pe == s)) return piece;
      continue;
    }
    if (piece->GetRadius() != line.GetRadius()) continue;
    const TPoint pc = piece->GetCenterPoint(), c = line.GetCenterPoint();
    if (std::abs(static_cast<std::int64_t>(pc.X) - c.X) > 3 || std::abs(static_cast<std::int64_t>(pc.Y) - c.Y) > 3) continue;
    // Two arcs on one circle between the same ends may be its two complementary parts, so the
    // direction has to fit as well: equal for equal ends, opposite for swapped ends.
    const bool same = ps == s && pe == e && piece->GetArcDirection() == line.GetArcDirection();
    const bool opposite = ps == e && pe == s && piece->GetArcDirection() != line.GetArcDirection();
    if (same || opposite) return piece;
  }
  return nullptr;
}

void MarkOverlap(TBasicLine& a, TBasicLine& b) {
  const std::uint8_t kind = a.GetStartPoint() == b.GetStartPoint() ? 2 : 1;
  a.SetOverlapKind(kind);
  b.SetOverlapKind(kind);
}

std::int32_t SplitAgainst(TPCBBoardOutLine& contour, TPCBBoardOutLine& other, std::uint8_t& overlap,
                          std::uint8_t flag) {
  overlap = 0;
  if (contour.GetLineCount() == 0 || other.GetLineCount() == 0) return 0;
  std::int32_t found = 0;
  // Both loops run backwards because a cut inserts pieces behind the current index. The indexes
  // still to come stay valid, and fresh pieces aren't visited again in the same pass.
  for (std::int32_t ie = contour.GetLineCount() - 1; ie >= 0; --ie) {
    TBasicLine& e = *contour.GetLine(ie);
    const TRect eBox = e.GetBoundRect();
    std::vector<TBasicLine*> coinciding;
    std::vector<TLineEntry>& others = other.GetElementList();
    for (std::int32_t jf = other.GetLineCount() - 1; jf >= 0; --jf) {
      TBasicLine& f = *others[static_cast<std::size_t>(jf)];
      if (!pour::BoxesTouch(eBox, f.GetBoundRect())) continue;
      TPoint p1{0, 0}, p2{0, 0};
      // Leaves points on both elements. Those on f are used up right away by its cut, while those
      // on e pile up over the whole inner loop and are cut once after it.
      CrossElementEx(e, &f, p1, p2);
      if (!f.HasCrossPoints() && !f.HasTouchPoints()) continue;
      const std::int32_t before = other.GetLineCount();
      SplitInPlace(other, f, jf);
      if (f.GetOverlapping() != 1) continue;
      overlap = 1;
      const std::int32_t made = other.GetLineCount() - before;
      // The shared stretch p1-p2 gives at most two cuts on f, so it is f itself or one of the next
      // two pieces. If f runs from 0 to 100 and the stretch from 30 to 60, f becomes 0-30 and the
      // piece at jf + 1 is the stretch.
      auto isStretch = [&](const TBasicLine& piece) {
        const TPoint s = piece.GetStartPoint(), t = piece.GetEndPoint();
        return (s == p1 && t == p2) || (s == p2 && t == p1);
      };
      if (isStretch(f)) {
        coinciding.push_back(&f);
      } else if (made >= 1 && isStretch(*other.GetLine(jf + 1))) {
        coinciding.push_back(other.GetLine(jf + 1));
      } else if (made >= 2 && isStretch(*other.GetLine(jf + 2))) {
        coinciding.push_back(other.GetLine(jf + 2));
      }
    }
    // Counts crossings and leaves touches out. It must be read before the cut below, which empties
    // the lists.
    found += static_cast<std::int32_t>(std::as_const(e).GetCrossPoints().size());
    if (!e.HasCrossPoints() && !e.HasTouchPoints()) continue;
    if (coinciding.empty()) {
      SplitInPlace(contour, e, ie);
    } else {
      SplitMarkOverlap(contour, e, ie, flag, coinciding);
    }
  }
  return found;
}

void InsertCrossMarks(TPCBBoardOutLine& contour, const std::vector<TPoint>& points) {
  for (const TPoint& point : points) {
    // Read anew for each point, because a marker inserted for the previous point has made the list
    // longer.
    const std::int32_t count = contour.GetLineCount();
    for (std::int32_t i = 0; i < count; ++i) {
      TBasicLine& line = *contour.GetLine(i);
      TBasicLine& next = *contour.GetLine(pour::NextIndex(i, count));
      // The joint qualifies when the element ends exactly at the point and at least one of its two
      // neighbours there has its cross mark set.
      if (line.GetEndPoint() != point || (line.GetHasCross() != 1 && next.GetHasCross() != 1)) continue;
      auto marker = std::make_unique<TBasicLine>();
      marker->SetStartPoint(point);
      marker->SetEndPoint(point);
      marker->SetStartAtCross(1);
      marker->SetEndAtCross(1);
      marker->UpdateBoundRect();
      line.SetEndAtCross(1);
      next.SetStartAtCross(1);
      std::vector<TLineEntry>& list = contour.GetElementList();
      list.insert(list.begin() + i + 1, TLineEntry(marker.release(), TLineRelease{true}));
      // One marker per point; going on would also use a count that the insertion has made stale.
      break;
    }
  }
}

}  // namespace board
