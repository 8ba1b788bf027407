// The pour engine's relation tests and boolean operations on obstacles.

#include <algorithm>
#include <optional>

#include "board/model/pour/PourEngineHelpers.h"
#include "board/model/pour/PolygonProbe.h"
#include "board/model/pour/PourHelpers.h"
#include "board/model/pour/QuadrantCut.h"
#include "board/model/pour/RunSmartCopper.h"
#include "geometry/ContourDirection.h"
#include "geometry/GeoBasic.h"
#include "geometry/PolygonGeometry.h"

namespace board {

using pour::NextIndex;
using pour::PrevIndex;

namespace pour {

// Leaves an obstacle ready for the next relation test: the marks go, but elements that a test
// split stay split. Zero-length elements are erased only when the list holds more than one
// element, so a contour of a single degenerate element keeps it. Renumbering follows the erasure
// because start indices and links refer to list positions.
void CleanAfterRelation(TObstacle& obstacle) {
  std::vector<TLineEntry>& list = obstacle.GetElementList();
  if (list.size() > 1) {
    std::erase_if(list, [](const TLineEntry& e) { return IsZeroLength(*e); });
  }
  obstacle.Renumber();
  obstacle.ResetWork();
  for (std::int32_t i = 0; i < obstacle.GetLineCount(); ++i) obstacle.GetLine(i)->SetUsed(0);
  obstacle.SetInsideMark(0);
}

bool IsClosedChain(const TPCBBoardOutLine& contour) {
  const std::int32_t n = contour.GetLineCount();
  if (n == 0) return false;
  for (std::int32_t i = 0; i < n; ++i) {
    if (contour.GetLine(i)->GetEndPoint() != contour.GetLine(NextIndex(i, n))->GetStartPoint()) return false;
  }
  return true;
}

std::unique_ptr<TObstacle> CopyOf(const TObstacle& obstacle) {
  auto copy = std::make_unique<TObstacle>();
  copy->Assign(&obstacle);
  return copy;
}

// Adds a hole to the region, first joining it with the holes it crosses. The relation is asked
// with the new hole as first contour, so 2 means that the existing hole lies in the new one and 3
// the reverse. The walk runs downwards so that erasing entry i shifts only entries already
// visited.
bool MergeIntoHoles(TObstacle& region, std::unique_ptr<TObstacle> hole) {
  hole->UpdateBox();
  TObstacleList& holes = region.GetHoleList();
  for (std::int32_t i = static_cast<std::int32_t>(holes.size()) - 1; i >= 0; --i) {
    TObstacle& existing = *holes[static_cast<std::size_t>(i)];
    if (hole->BoxesOverlap(&existing) != 1) continue;
    switch (TRun_SmartCopper::CrossingRelation(*hole, existing)) {
      case 1: {
        TObstacleList enclosed;
        // On success the union replaces `hole`, with its box renewed, and the remaining holes are
        // compared with that larger contour. The existing hole has given elements away by then, so
        // it must leave the list.
        if (!TRun_SmartCopper::UniteObstacles(hole, existing, enclosed)) return false;
        holes.erase(holes.begin() + i);
        break;
      }
      case 2:
        holes.erase(holes.begin() + i);
        break;
      case 3:
        CleanAfterRelation(existing);
        return true;
      default:
        CleanAfterRelation(existing);
        CleanAfterRelation(*hole);
        break;
    }
  }
  CleanAfterRelation(*hole);
  region.AddHole(std::move(hole));
  return true;
}

// Cuts one hole out of the results it reaches. Walking down lets pieces be appended without being
// visited again: with three results and a cut at index 1, the pieces land from index 2 on and the
// loop continues at 0.
void CutResultsByHole(TObstacleList& results, TObstacle& hole) {
  for (std::int32_t i = static_cast<std::int32_t>(results.size()) - 1; i >= 0; --i) {
    TObstacle& result = *results[static_cast<std::size_t>(i)];
    hole.UpdateBox();
    result.UpdateBox();
    if (hole.BoxesOverlap(&result) != 1) continue;
    // The relation snaps and splits its contours, so each result is tested against a fresh copy
    // and the hole keeps its own elements for the next one.
    auto cutter = CopyOf(hole);
    cutter->UpdateBox();
    switch (TRun_SmartCopper::ClippingRelation(*cutter, result)) {
      case 1: {
        TObstacleList pieces;
        if (TRun_SmartCopper::CutRegion(result, *cutter, false, pieces)) {
          results.erase(results.begin() + i);
          for (auto& piece : pieces) results.push_back(std::move(piece));
        } else {
          CleanAfterRelation(result);
        }
        break;
      }
      case 2:
        results.erase(results.begin() + i);
        break;
      case 3: {
        CleanAfterRelation(result);
        auto copy = CopyOf(hole);
        CleanAfterRelation(*copy);
        result.AddHole(std::move(copy));
        return;
      }
      default:
        CleanAfterRelation(result);
        break;
    }
  }
}

}  // namespace pour

namespace {

using pour::CleanAfterRelation;
using pour::CopyOf;
using pour::IsClosedChain;

// Every element start of `inner` inside `outer` (its box first, then the point
// test). The outer contour's box, vertices and start polygon are taken once for all
// the points; the answers are those of TObstacle::IsPointInside.
bool AllStartsInside(TObstacle& inner, TObstacle& outer) {
  const std::int32_t n = outer.GetLineCount();
  // An empty contour on either side answers false, which also guarantees that polygon.front()
  // below has a point to return.
  if (inner.GetLineCount() == 0 || n == 0) return false;
  // The box is kept current by every operation that changes a contour, so it is
  // also the bound the point test would compute.
  const TRect& box = outer.GetBox();
  std::vector<TPoint> polygon;
  std::vector<TPoint> vertices;
  std::vector<const TBasicLine*> arcs;
  polygon.reserve(static_cast<std::size_t>(n) + 1);
  for (std::int32_t i = 0; i < n; ++i) {
    const TBasicLine* line = outer.GetLine(i);
    polygon.push_back(line->GetStartPoint());
    vertices.push_back(line->GetStartPoint());
    vertices.push_back(line->GetEndPoint());
    if (line->GetIsArc() == 1) arcs.push_back(line);
  }
  polygon.push_back(polygon.front());
  auto less = [](TPoint a, TPoint b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; };
  // Few points against a long contour: a scan per point beats sorting the vertices.
  const bool sorted = inner.GetLineCount() > 16;
  if (sorted) std::sort(vertices.begin(), vertices.end(), less);
  auto isVertex = [&](TPoint p) {
    return sorted ? std::binary_search(vertices.begin(), vertices.end(), p, less)
                  : std::find(vertices.begin(), vertices.end(), p) != vertices.end();
  };
  const bool withArcs = !arcs.empty();
  std::optional<pour::TPolygonProbe> probe;
  for (std::int32_t i = 0; i < inner.GetLineCount(); ++i) {
    const TPoint p = inner.GetLine(i)->GetStartPoint();
    if (p.X < box.Left || p.X > box.Right || p.Y < box.Bottom || p.Y > box.Top) return false;
    // IsPointInArcs: a vertex is inside; then the first arc whose segment holds the
    // point decides; else the start polygon (IsPointInStarts: a start is inside).
    if (isVertex(p)) continue;
    bool decided = false, inside = false;
    if (withArcs) {
      for (const TBasicLine* arc : arcs) {
        if (!arc->IsPointInArcSegment(p)) continue;
        decided = true;
        inside = arc->GetArcDirection() == 0;
        break;
      }
    }
    if (!decided) {
      if (sorted) {
        // The probe is built only when a point first needs it; if vertices and arcs settle every
        // start, that work is spared.
        if (!probe) probe.emplace(polygon);
        inside = probe->Contains(p);
      } else {
        inside = IsPiontInPolygon(p.X, p.Y, polygon.data(), static_cast<std::int32_t>(polygon.size()) - 1) == 1;
      }
    }
    if (!inside) return false;
  }
  return true;
}

// The vertex tests of a relation that found no crossing.
std::uint8_t ContainmentRelation(TObstacle& a, TObstacle& b) {
  // Inside marks left by earlier steps settle the matter before the point tests. 3 means that a
  // lies in b, 2 that b lies in a, 0 that neither does. The test for a comes first, so two
  // contours with the same vertices give 3.
  if (a.GetInsideMark() == 1) return 3;
  if (b.GetInsideMark() == 1) return 2;
  if (AllStartsInside(a, b)) return 3;
  if (AllStartsInside(b, a)) return 2;
  return 0;
}

// Each caller passes the far point of B's neighbouring element as t, then the shared vertex, then
// A's points before and after that vertex.
bool LineInOther(TPoint t, TPoint vertex, TPoint previous, TPoint next) {
  return IsLineInOtherObject(t.X, t.Y, vertex.X, vertex.Y, previous.X, previous.Y, next.X, next.Y) == 1;
}

// B's element that is the first (or last) of one of B's runs and runs from `from` to `to`.
TBasicLine* RunEnd(const TElementRuns& runs, bool first, TPoint from, TPoint to) {
  for (const auto& run : runs) {
    TBasicLine* line = first ? run.front() : run.back();
    if (line->GetStartPoint() == from && line->GetEndPoint() == to) return line;
  }
  // Without a match the caller's answer for that end of the run stays false.
  return nullptr;
}

// Marks the ends of A's runs of elements lying on B that are crossing vertices.
void MarkRunEnds(TObstacle& a, TObstacle& b, std::int32_t& crossings, bool clipping) {
  for (std::uint8_t kind : {std::uint8_t{1}, std::uint8_t{2}}) {
    TElementRuns runsA, runsB;
    if (kind == 1) {
      a.GetOppositeOverlapRuns(runsA);
      b.GetOppositeOverlapRuns(runsB);
    } else {
      a.GetSameOverlapRuns(runsA);
      b.GetSameOverlapRuns(runsB);
    }
    const std::int32_t na = a.GetLineCount(), nb = b.GetLineCount();
    for (auto run = runsA.rbegin(); run != runsA.rend(); ++run) {
      TBasicLine& fe = *run->front();
      TBasicLine& le = *run->back();
      const TPoint p = fe.GetStartPoint(), q = fe.GetEndPoint(), s = le.GetStartPoint(), e = le.GetEndPoint();
      const std::int32_t iF = fe.GetListIndex(), iL = le.GetListIndex();
      TBasicLine& before = *a.GetLine(PrevIndex(iF, na));
      TBasicLine& after = *a.GetLine(NextIndex(iL, na));
      TPoint r = before.GetStartPoint(), n = after.GetEndPoint();
      bool startAnswer = false, endAnswer = false;
      if (kind == 1) {
        // B passes an opposite run in reverse, so its last element there lies on A's first. With A
        // going (0,0), (10,0), (20,0), B comes from (20,0) and the match is its element from
        // (10,0) to (0,0); the element after it shows where B leaves.
        if (TBasicLine* m = RunEnd(runsB, false, q, p)) {
          const TPoint t = b.GetLine(NextIndex(m->GetListIndex(), nb))->GetEndPoint();
          // When B leaves towards A's own previous point, that point gives no angle to compare, so
          // A is followed one element further back.
          if (t == r) r = a.GetLine(PrevIndex(PrevIndex(iF, na), na))->GetStartPoint();
          startAnswer = LineInOther(t, p, r, q);
        }
        if (TBasicLine* m = RunEnd(runsB, true, e, s)) {
          const TPoint t = b.GetLine(PrevIndex(m->GetListIndex(), nb))->GetStartPoint();
          if (t == n) n = a.GetLine(NextIndex(NextIndex(iL, na), na))->GetEndPoint();
          endAnswer = LineInOther(t, e, s, n);
        }
      } else {
        if (TBasicLine* m = RunEnd(runsB, true, p, q)) {
          std::int32_t at = PrevIndex(m->GetListIndex(), nb);
          TPoint t = b.GetLine(at)->GetStartPoint();
          if (t == r) {
            at = PrevIndex(at, nb);
            t = b.GetLine(at)->GetStartPoint();
          }
          // The far end of an arc does not tell which way the arc leaves the vertex, so for an arc
          // the far end itself is tested against A.
          startAnswer = b.GetLine(at)->GetIsArc() == 1 ? a.IsPointInside(t) == 1 : LineInOther(t, p, r, q);
        }
        if (TBasicLine* m = RunEnd(runsB, false, s, e)) {
          const TBasicLine& next = *b.GetLine(NextIndex(m->GetListIndex(), nb));
          const TPoint t = next.GetEndPoint();
          endAnswer = next.GetIsArc() == 1 ? a.IsPointInside(t) == 1 : LineInOther(t, e, s, n);
        }
      }
      bool markStart = false, markEnd = false;
      if (clipping) {
        markStart = kind == 1 ? startAnswer : !startAnswer;
        markEnd = kind == 1 ? endAnswer : !endAnswer;
      } else if (kind == 1) {
        markStart = !startAnswer;
        markEnd = !endAnswer;
      } else {
        // A same-way run gets a mark at its end only. Closed contours cross an even number of
        // times, so a single run adds one when the count so far is odd: 3 becomes 4. With several
        // runs, the mark is set when B's answers at the two ends differ.
        markEnd = runsA.size() == 1 ? (crossings % 2 == 1) : (startAnswer != endAnswer);
      }
      if (markStart) {
        // The mark goes on both elements of A that meet at the vertex and on B at the same point,
        // since PresetUsed and RecordLinks read the marks of either contour.
        fe.SetStartAtCross(1);
        before.SetEndAtCross(1);
        b.MarkCrossingAt(p);
        ++crossings;
      }
      if (markEnd) {
        le.SetEndAtCross(1);
        after.SetStartAtCross(1);
        b.MarkCrossingAt(e);
        ++crossings;
      }
    }
  }
}

bool HasOverlap(const TObstacle& o) {
  for (std::int32_t i = 0; i < o.GetLineCount(); ++i) {
    if (o.GetLine(i)->GetOverlapKind() != 0) return true;
  }
  return false;
}

// Splits the contours against each other, classifies the touches and reads the answer from what
// was counted: 1 for a crossing, 2 when b lies in a, 3 when a lies in b, otherwise 0. After a 1
// both contours stay split and marked, which is the state that UniteObstacles, CutRegion and
// IntersectIsland start from.
std::uint8_t Relation(TObstacle& a, TObstacle& b, bool clipping) {
  if (a.GetLineCount() == 0 || b.GetLineCount() == 0) return 0;
  const std::int32_t countA = a.GetLineCount(), countB = b.GetLineCount();
  // The callers keep the boxes of both contours and their elements current.
  a.SnapVertices(&b);
  std::uint8_t overlap = 0;
  std::int32_t crossings = a.SplitAgainst(&b, overlap, 0);
  if (clipping) {
    a.ClassifyTouchesFinal(&b, crossings, 0);
  } else {
    a.ClassifyTouches(&b, crossings, 0);
  }
  if (HasOverlap(a) || HasOverlap(b)) MarkRunEnds(a, b, crossings, clipping);
  std::uint8_t result = 0;
  if (!clipping) {
    // Two cut points count as a crossing even when none was counted; a single one falls through to
    // the containment test.
    if (crossings >= 1 || a.GetCutPoints().size() >= 2) {
      a.MarkCutPointsOnBoth(&b);
      result = 1;
    } else {
      result = ContainmentRelation(a, b);
    }
  } else if (crossings >= 1) {
    if (a.GetInsideMark() == 1) a.MarkCutPointsOnBoth(&b);
    result = 1;
  } else if (!a.GetTouchPoints().empty()) {
    // Touch points without a crossing settle the answer for clipping before the inside marks or
    // containment are looked at, so the order of these branches matters.
    result = 0;
  } else if (a.GetInsideMark() == 1) {
    result = 3;
  } else if (b.GetInsideMark() == 1) {
    result = 2;
  } else if (a.CountOverlapKind(1) >= 1 && a.CountOverlapKind(2) == 0) {
    result = 0;
  } else {
    result = ContainmentRelation(a, b);
  }
  if (result != 1) {
    if (a.GetLineCount() > countA) a.Renumber();
    if (b.GetLineCount() > countB) b.Renumber();
  }
  return result;
}

// Used presets along a contour from its start index: the start element lies outside
// the other contour (the start search sees to it) and every crossing vertex flips.
void PresetUsed(TObstacle& contour, bool keepOutside) {
  const std::int32_t n = contour.GetLineCount();
  const std::int32_t start = std::clamp(contour.GetStartIndex(), 0, std::max(n - 1, 0));
  bool inside = false;
  for (std::int32_t k = 0; k < n; ++k) {
    TBasicLine& line = *contour.GetLine((start + k) % n);
    // The start element's own crossing mark is passed over, as it is the state the walk begins
    // with. With 8 elements and crossing marks at steps 2 and 5, steps 2 to 4 are inside;
    // keepOutside gives those Used 1 and the others 0, and without it the values are swapped.
    if (k > 0 && line.GetStartAtCross() == 1) inside = !inside;
    line.SetUsed(inside == keepOutside ? 1 : 0);
  }
}

// Index of the element of `other` to continue with at the vertex: one starting there
// (or, `ending`, the one after the element ending there), kept ones first.
std::int32_t LinkAt(const TObstacle& other, TPoint vertex, bool ending) {
  const std::int32_t n = other.GetLineCount();
  std::int32_t best = -1, bestRank = 3;
  for (std::int32_t i = 0; i < n; ++i) {
    const TBasicLine& line = *other.GetLine(i);
    if ((ending ? line.GetEndPoint() : line.GetStartPoint()) != vertex) continue;
    // The lowest rank wins: 0 for a kept element, 1 for a kept one without length, 2 for one
    // marked used. The strict comparison lets the first of equal rank stand.
    const std::int32_t rank = line.GetUsed() == 0 ? (pour::IsZeroLength(line) ? 1 : 0) : 2;
    if (rank < bestRank) {
      best = i;
      bestRank = rank;
    }
  }
  if (best < 0) return 0;
  return ending ? NextIndex(best, n) : best;
}

// Must follow PresetUsed on both contours, because LinkAt ranks elements by their Used values.
void RecordLinks(TObstacle& first, TObstacle& second, bool difference) {
  for (TObstacle* x : {&first, &second}) {
    TObstacle& other = x == &first ? second : first;
    for (std::int32_t i = 0; i < x->GetLineCount(); ++i) {
      TBasicLine& line = *x->GetLine(i);
      // In a difference the second contour links its ends to the element after the cutter's
      // element that ends at the vertex; the other links name an element that starts there.
      if (line.GetEndAtCross() == 1) line.SetEndLink(LinkAt(other, line.GetEndPoint(), difference && x == &second));
      if (line.GetStartAtCross() == 1) line.SetStartLink(LinkAt(other, line.GetStartPoint(), false));
    }
  }
}

// A union traced along one contour alone has left the other out, so UniteObstacles refuses it. An
// owner mark other than 1 counts as the second contour.
bool HasBothOwners(const TObstacle& traced) {
  bool first = false, second = false;
  for (std::int32_t i = 0; i < traced.GetLineCount(); ++i) {
    (traced.GetLine(i)->GetOwnerMark() == 1 ? first : second) = true;
  }
  return first && second;
}

// Whether the traced elements, turned round as NormaliseChain turns them, close into
// a chain that passes no vertex twice; tested on their end points alone, so a refusal
// leaves the elements as they were.
bool ChainsWithoutRepeat(const TObstacle& traced) {
  const std::int32_t n = traced.GetLineCount();
  if (n == 0) return false;
  std::vector<std::pair<TPoint, TPoint>> ends;
  for (std::int32_t i = 0; i < n; ++i) ends.emplace_back(traced.GetLine(i)->GetStartPoint(), traced.GetLine(i)->GetEndPoint());
  // The first element is turned when its start is the point shared with the second: (5,0)-(0,0)
  // before (5,0)-(5,5) becomes (0,0)-(5,0). A later one is turned when its end, not its start,
  // meets the end before it.
  if (n >= 2 && (ends[0].first == ends[1].first || ends[0].first == ends[1].second)) std::swap(ends[0].first, ends[0].second);
  for (std::int32_t i = 1; i < n; ++i) {
    auto& e = ends[static_cast<std::size_t>(i)];
    if (e.second == ends[static_cast<std::size_t>(i - 1)].second) std::swap(e.first, e.second);
  }
  std::vector<TPoint> starts;
  for (std::int32_t i = 0; i < n; ++i) {
    if (ends[static_cast<std::size_t>(i)].second != ends[static_cast<std::size_t>((i + 1) % n)].first) return false;
    starts.push_back(ends[static_cast<std::size_t>(i)].first);
  }
  // Sorting puts equal starts side by side, so one pass finds a vertex used twice, as in a figure
  // of eight.
  std::sort(starts.begin(), starts.end(), [](TPoint a, TPoint b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; });
  return std::adjacent_find(starts.begin(), starts.end()) == starts.end();
}

TRect JoinedBox(const TRect& a, const TRect& b) {
  TRect u{};
  ConnectRect(&u, a.Left, a.Top, a.Right, a.Bottom, b.Left, b.Top, b.Right, b.Bottom, 0);
  return u;
}

// Hands the region's holes to the results: all to a single result, else each to the
// result that contains it.
void HandOnHoles(TObstacleList& holes, TObstacleList& results) {
  for (auto& hole : holes) {
    if (results.size() == 1) {
      results.front()->AddHole(std::move(hole));
      continue;
    }
    for (auto& result : results) {
      // The relation would split the hole, so a copy is tested and the hole itself is handed over
      // unsplit.
      auto probe = CopyOf(*hole);
      result->UpdateBox();
      probe->UpdateBox();
      if (result->BoxesOverlap(probe.get()) != 1) continue;
      const std::uint8_t relation = TRun_SmartCopper::CrossingRelation(*result, *probe);
      CleanAfterRelation(*result);
      if (relation == 2) {
        result->AddHole(std::move(hole));
        break;
      }
    }
  }
  // Holes that no result contains are dropped here, as are all of them when there are no results.
  holes.clear();
}

}  // namespace

std::uint8_t TRun_SmartCopper::CrossingRelation(TObstacle& a, TObstacle& b) { return Relation(a, b, false); }
std::uint8_t TRun_SmartCopper::ClippingRelation(TObstacle& a, TObstacle& b) { return Relation(a, b, true); }

void TRun_SmartCopper::CleanObstacleArcs() {
  for (TObstacleList* list : {&Obstacles, &RingObstacles, &RingIslands}) {
    for (auto& obstacle : *list) obstacle->SplitArcsAtQuadrants();
  }
}

void TRun_SmartCopper::CleanObstacleCrossings() {
  for (TObstacleList* list : {&Obstacles, &RingObstacles, &RingIslands}) {
    for (auto& obstacle : *list) {
      obstacle->RemoveLoops();
      // The relation tests trust the box to be current, so it is recomputed once the loops are
      // gone.
      obstacle->UpdateBox();
    }
  }
}

std::uint8_t TRun_SmartCopper::RelatePours(TSmartCopper* other) {
  if (other == nullptr) return 0;
  return RelateContours(GetPourOutLine(), other->GetPourOutLine());
}

std::uint8_t TRun_SmartCopper::RelateContours(const TPCBBoardOutLine* a, const TPCBBoardOutLine* b) {
  if (a == nullptr || b == nullptr) return 0;
  // The relation splits what it is given, so it works on two local obstacles instead of the pours'
  // own outlines.
  TObstacle first, second;
  first.AssignShape(a);
  second.AssignShape(b);
  first.UpdateBox();
  second.UpdateBox();
  return CrossingRelation(first, second);
}

// Finds a start that lies outside the other contour, as PresetUsed needs, and sets the start index
// of both. If the first contour offers no such start, or no crossing that leads into the second,
// the roles are exchanged.
bool TRun_SmartCopper::FindStartVertices(TObstacle& first, TObstacle& second, std::uint8_t choice) {
  const TRect u = JoinedBox(first.GetBox(), second.GetBox());
  auto attempt = [&](TObstacle& f, TObstacle& s) {
    const std::int32_t n = f.GetLineCount();
    std::int32_t start = -1;
    for (std::int32_t i = 0; i < n && start < 0; ++i) {
      const TBasicLine& line = *f.GetLine(i);
      if (pour::IsZeroLength(line)) continue;
      const TPoint p = line.GetStartPoint();
      // A vertex on the edge of the joint box cannot be enclosed by the other contour: for boxes
      // from X 0 to 100 and 50 to 150, a vertex at X 0 lies beyond the second. A vertex shared by
      // both would settle nothing and is skipped.
      if ((p.X == u.Left || p.X == u.Right || p.Y == u.Top || p.Y == u.Bottom) && !s.IsVertex(p)) start = i;
    }
    if (start < 0) return false;
    f.SetStartIndex(start);
    for (std::int32_t k = 0; k < n; ++k) {
      const TBasicLine& line = *f.GetLine((start + k) % n);
      if (line.GetEndAtCross() != 1) continue;
      TBasicLine* found = s.FindElementFrom(line.GetEndPoint(), choice);
      if (found == nullptr) continue;
      s.SetStartIndex(found->GetListIndex());
      return true;
    }
    return false;
  };
  return attempt(first, second) || attempt(second, first);
}

namespace {

// A result takes its source's region flags and becomes one clockwise chain.
void FinishResult(TObstacle& result, const TObstacle& flagsFrom) {
  result.SetKeepClear(flagsFrom.GetKeepClear());
  result.SetIsolated(flagsFrom.GetIsolated());
  result.SetOwnNet(flagsFrom.GetOwnNet());
  result.SetLineWidth(flagsFrom.GetLineWidth());
  result.SetColor(flagsFrom.GetColor());
  // Traced elements can run either way, so they are turned into one chain first and MakeClockwise
  // then works on a consistent order.
  result.NormaliseChain();
  result.ResetWork();
  result.UpdateBox();
  result.MakeClockwise(0);
}

// The closed results of a trace, prepared, into `results`.
void CollectResults(const TObstacleList& traced, const TObstacle& flagsFrom, TObstacleList& results) {
  for (const auto& piece : traced) {
    if (piece->GetLineCount() < 2) continue;
    auto result = TRun_SmartCopper::PrepareResult(*piece, flagsFrom);
    if (IsClosedChain(*result)) results.push_back(std::move(result));
  }
}

}  // namespace

std::unique_ptr<TObstacle> TRun_SmartCopper::PrepareResult(const TObstacle& traced, const TObstacle& flagsFrom) {
  auto result = std::make_unique<TObstacle>();
  for (std::int32_t i = 0; i < traced.GetLineCount(); ++i) result->AddLine(traced.GetLine(i));
  FinishResult(*result, flagsFrom);
  return result;
}


namespace {

// The traced contour as an obstacle that takes over its elements from the two
// contours they belong to (no copies): those contours are freed after the union.
std::unique_ptr<TObstacle> AdoptResult(const TObstacle& traced, TObstacle& c, TObstacle& e) {
  std::vector<const TBasicLine*> taken;
  taken.reserve(static_cast<std::size_t>(traced.GetLineCount()));
  for (std::int32_t i = 0; i < traced.GetLineCount(); ++i) taken.push_back(traced.GetLine(i));
  std::sort(taken.begin(), taken.end());
  auto result = std::make_unique<TObstacle>();
  // Ownership is released in the sources first and taken below, so no element has two owners. Each
  // traced element must occur once, which ChainsWithoutRepeat has ensured, and must belong to one
  // of the two contours.
  for (TObstacle* source : {&c, &e}) {
    for (TLineEntry& entry : source->GetElementList()) {
      if (entry.IsOwned() && std::binary_search(taken.begin(), taken.end(), entry.get())) {
        entry.SetOwned(false);
      }
    }
  }
  for (std::int32_t i = 0; i < traced.GetLineCount(); ++i) {
    result->AttachLine(std::unique_ptr<TBasicLine>(traced.GetLine(i)));
  }
  FinishResult(*result, c);
  return result;
}

}  // namespace

// Expects a pair for which CrossingRelation gave 1. On success c holds a new obstacle and e has
// lost the elements that went into it, so the caller must discard e. On failure both remain, still
// split, and e is flagged.
bool TRun_SmartCopper::UniteObstacles(std::unique_ptr<TObstacle>& c, TObstacle& e, TObstacleList& enclosed) {
  // The relation test cut and marked both; the union itself only presets, links and
  // traces, so a failed union is undone by clearing that work state.
  bool ok = FindStartVertices(*c, e, 0);
  TObstacleList traced;
  const TRect u = JoinedBox(c->GetBox(), e.GetBox());
  if (ok) {
    PresetUsed(*c, true);
    PresetUsed(e, true);
    RecordLinks(*c, e, false);
    ok = IsClosedChain(*c) && c->TraceUnion(&e, traced, u) == 1 && !traced.empty();
  }
  if (ok) {
    TObstacle& first = *traced.front();
    TRect box{};
    // The outline of a true union reaches as far as both contours do. If their boxes run from X 0
    // to 100 and 50 to 150, a trace that spans only 50 to 150 has lost a part and is refused.
    ok = IsClosedChain(first) && HasBothOwners(first) && first.GetBoundRect(box) && TObstacle::SameBox(box, u) == 1;
  }
  if (ok) ok = ChainsWithoutRepeat(*traced.front());
  if (!ok) {
    traced.clear();
    CleanAfterRelation(*c);
    CleanAfterRelation(e);
    e.SetMergeFailed(1);
    return false;
  }
  // These areas are prepared before AdoptResult takes elements away from the same contours and
  // turns them.
  for (std::size_t i = 1; i < traced.size(); ++i) {
    auto area = PrepareResult(*traced[i], *c);
    area->SetKeepClear(1);
    if (area->GetLineCount() >= 2) enclosed.push_back(std::move(area));
  }
  std::unique_ptr<TObstacle> united = AdoptResult(*traced.front(), *c, e);
  // The traced contours only refer to elements, so they go before the assignment frees the old c
  // with whatever was not adopted.
  traced.clear();
  c = std::move(united);
  return true;
}

// Keeps the region's part outside the cutter and the cutter's part inside the region. On success
// the region's holes are moved out, so it is spent afterwards; on failure it keeps them and loses
// its marks. The cutter keeps its work state either way, hence the copy that CutResultsByHole
// passes.
bool TRun_SmartCopper::CutRegion(TObstacle& region, TObstacle& cutter, bool cutByHoles, TObstacleList& results) {
  results.clear();
  bool ok = FindStartVertices(cutter, region, 1);
  TObstacleList traced;
  if (ok) {
    PresetUsed(cutter, false);
    PresetUsed(region, true);
    RecordLinks(cutter, region, true);
    std::uint8_t failure = 0;
    ok = IsClosedChain(cutter) && cutter.TraceDifference(failure, &region, traced) == 1;
  }
  if (!ok) {
    CleanAfterRelation(region);
    return false;
  }
  CollectResults(traced, region, results);
  traced.clear();
  TObstacleList holes;
  holes.swap(region.GetHoleList());
  if (cutByHoles) {
    cutter.UpdateBox();
    for (auto it = holes.begin(); it != holes.end();) {
      (*it)->UpdateBox();
      if ((*it)->BoxesOverlap(&cutter) == 1) {
        // A hole that the cutter's box reaches may meet the new edge, so it is cut from the
        // results; one farther away is handed on unchanged below.
        pour::CutResultsByHole(results, **it);
        it = holes.erase(it);
      } else {
        ++it;
      }
    }
  }
  HandOnHoles(holes, results);
  return true;
}

// Keeps the part of each contour that lies inside the other and gives the results the island's
// flags. On failure only the island's marks are taken away.
bool TRun_SmartCopper::IntersectIsland(TObstacle& outline, TObstacle& island, TObstacleList& results) {
  results.clear();
  bool ok = FindStartVertices(outline, island, 0);
  TObstacleList traced;
  if (ok) {
    PresetUsed(outline, false);
    PresetUsed(island, false);
    RecordLinks(outline, island, false);
    ok = outline.TraceIntersection(&island, traced) == 1;
  }
  if (!ok) {
    CleanAfterRelation(island);
    return false;
  }
  CollectResults(traced, island, results);
  traced.clear();
  // The results get copies, so the island still has its holes afterwards.
  for (auto& hole : island.GetHoleList()) pour::CutResultsByHole(results, *hole);
  return true;
}

// Splits a contour that passes a vertex twice into its loops. For the vertices A, B, C, D, B, E,
// A, element D-B meets the chained start B, so B-C, C-D, D-B become a loop and only A-B stays
// chained; B-E joins it and E-A closes the second loop.
bool TRun_SmartCopper::SplitTouchingLoops(TObstacle& contour, TObstacleList& loops) {
  loops.clear();
  std::vector<TBasicLine*> chain;
  std::vector<std::vector<TBasicLine*>> found;
  for (std::int32_t i = 0; i < contour.GetLineCount(); ++i) {
    TBasicLine* line = contour.GetLine(i);
    std::int32_t at = -1;
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(chain.size()); ++k) {
      if (chain[static_cast<std::size_t>(k)]->GetStartPoint() == line->GetEndPoint()) {
        at = k;
        break;
      }
    }
    if (at < 0) {
      chain.push_back(line);
      continue;
    }
    std::vector<TBasicLine*> loop(chain.begin() + at, chain.end());
    loop.push_back(line);
    chain.resize(static_cast<std::size_t>(at));
    found.push_back(std::move(loop));
  }
  // A single loop means that the contour does not touch itself; `loops` is then empty and the
  // contour unchanged.
  if (found.size() < 2) return false;
  for (const auto& loop : found) {
    TObstacle traced;
    for (TBasicLine* line : loop) traced.AddLineRef(line);
    auto piece = PrepareResult(traced, contour);
    // PrepareResult does not carry this flag over, so it is set here.
    piece->SetMergeFailed(contour.GetMergeFailed());
    loops.push_back(std::move(piece));
  }
  // The holes go with the loop that holds them; a split never lets copper over them.
  TObstacleList holes;
  holes.swap(contour.GetHoleList());
  HandOnHoles(holes, loops);
  return true;
}

}  // namespace board
