/*
 * Tidies wires and buses: lines are cut where ends of earlier ones lie on them, pieces lying on
 * another piece are dropped, and the rest is chained and joined end to end. OptimizeLines works on
 * copies, lets MergeWithSheet draw in the sheet lines that touch them, and hands back both the new
 * lines and the ones to remove; OptimizeAll alone changes the sheet. The order of steps matters:
 * DropCovered, RemovePiecesOn and Chain read just the first segment of a piece, so Explode must
 * come first. The last two functions find wires running between a component's pins and cut that
 * stretch out.
 */
#include "schematic/editor/canvas/WireOptimize.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "geometry/LineGeometry.h"
#include "schematic/editor/canvas/SheetBoxGrid.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

// IsPointOnLine reaches this far off a 45-degree segment.
constexpr std::int32_t kOptOnLineReach = 10;
// The grids of the segments and ends: two cells a box.
constexpr std::int32_t kOptCellsPerBox = 2;

bool OptSamePoint(const TPoint& a, const TPoint& b) { return a.X == b.X && a.Y == b.Y; }

bool OptOnSegment(const TPoint& p, const TBaseSeg& s) {
  const TPoint a = s.GetStartPoint(), b = s.GetEndPoint();
  return IsPointOnLine(p.X, p.Y, a.X, a.Y, b.X, b.Y) != 0;
}

// The ends are excluded by exact comparison, so a cut at such a point leaves no piece of zero
// length.
bool StrictlyInside(const TPoint& p, const TBaseSeg& s) {
  return OptOnSegment(p, s) && !OptSamePoint(p, s.GetStartPoint()) && !OptSamePoint(p, s.GetEndPoint());
}

// Saturates instead of wrapping: 2147483647 + 10 stays 2147483647, so a grown box at the
// coordinate limit keeps its edges in order.
std::int32_t OptClamp32(std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

// The ends may come in either order and the sums are made in 64 bits before clamping. From (10,40)
// to (30,20) with a growth of 10 the box is Left 0, Top 50, Right 40, Bottom 10.
TRect SegmentBox(const TBaseSeg& s, std::int64_t grow) {
  const TPoint a = s.GetStartPoint(), b = s.GetEndPoint();
  return TRect{OptClamp32(std::int64_t{std::min(a.X, b.X)} - grow), OptClamp32(std::int64_t{std::max(a.Y, b.Y)} + grow),
               OptClamp32(std::int64_t{std::max(a.X, b.X)} + grow), OptClamp32(std::int64_t{std::min(a.Y, b.Y)} - grow)};
}

TRect OptUnite(const TRect& a, const TRect& b) {
  return TRect{std::min(a.Left, b.Left), std::max(a.Top, b.Top), std::max(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

// Shared edges count, so boxes that just touch meet, and so do the flat boxes of level or upright
// segments.
bool OptMeet(const TRect& a, const TRect& b) {
  return a.Left <= b.Right && b.Left <= a.Right && a.Bottom <= b.Top && b.Bottom <= a.Top;
}

struct TPointHash {
  std::size_t operator()(const TPoint& p) const {
    // X fills the high half and Y the low half. The casts to unsigned 32 bits keep a negative Y
    // from spreading its sign over X: Y = -1 sets the low 32 bits and no others.
    return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.X)) << 32) ^
                                      static_cast<std::uint32_t>(p.Y));
  }
};
struct TPointEqual {
  bool operator()(const TPoint& a, const TPoint& b) const { return OptSamePoint(a, b); }
};

// ---- the sheet's lines of each kind ----
template <class L>
struct TSheetLines;
// These two specializations give the templates below one set of calls for wires and buses, so the
// same steps serve both kinds.
template <>
struct TSheetLines<TWire> {
  static std::int32_t Count(const TToldanDataBase& s) { return s.GetWireCount(); }
  static TWire* At(const TToldanDataBase& s, std::int32_t i) { return s.GetWire(i); }
  static void Detach(TToldanDataBase& s, std::int32_t i) { s.DetachWireAt(i); }
  static void Add(TToldanDataBase& s, const TWire* w) { s.AddWire(w); }
  static void Refresh(TToldanDataBase& s) { s.RefreshWireDots(); }
};
template <>
struct TSheetLines<TBus> {
  static std::int32_t Count(const TToldanDataBase& s) { return s.GetBusCount(); }
  static TBus* At(const TToldanDataBase& s, std::int32_t i) { return s.GetBus(i); }
  static void Detach(TToldanDataBase& s, std::int32_t i) { s.DetachBusAt(i); }
  static void Add(TToldanDataBase& s, const TBus* b) { s.AddBus(b); }
  static void Refresh(TToldanDataBase& s) { s.RefreshBusDots(); }
};

// ---- lines and segments ----
template <class L>
std::unique_ptr<L> CopyLine(const L& source) {
  auto copy = std::make_unique<L>();
  copy->Assign(&source);
  // MergeWithSheet uses this id to get from a touched copy back to the line on the sheet.
  copy->SetId(source.GetId());
  return copy;
}

// An empty line of the source's width index and colour.
template <class L>
std::unique_ptr<L> LineLike(const L& source) {
  // The id is not carried over, so a line built this way cannot be matched to its sheet line by
  // id.
  auto line = std::make_unique<L>();
  line->SetWidth(source.GetWidth());
  line->SetColor(source.GetColor());
  return line;
}

std::unique_ptr<TBaseSeg> CopySegment(const TSegmentedLine& line, const TBaseSeg& source) {
  auto copy = std::make_unique<TBaseSeg>(line.GetNodeOwnerKind());
  copy->Assign(&source);
  return copy;
}

// Needs a line with at least one segment, as does LineEnd; the join code leaves empty lines out
// before it asks.
TPoint LineStart(const TSegmentedLine& line) { return line.GetSegment(0)->GetStartPoint(); }
TPoint LineEnd(const TSegmentedLine& line) { return line.GetSegment(line.GetSegmentCount() - 1)->GetEndPoint(); }

// The segment at the index cut at the points (each strictly inside it): the
// pieces from its start to its end in order, the last one the segment itself.
// Answers how many pieces were inserted before it.
std::int32_t CutSegmentAt(TSegmentedLine& line, std::int32_t index, std::vector<TPoint> points) {
  // A segment from (0,0) to (10,0) cut at (7,0) and (3,0) becomes 0-3, 3-7 and 7-10, and the
  // answer is 2. The caller adds that to its index to stand on the last piece.
  TBaseSeg* segment = line.GetSegment(index);
  const TPoint a = segment->GetStartPoint();
  auto distance = [&](const TPoint& p) {
    return std::llabs(std::int64_t{p.X} - a.X) + std::llabs(std::int64_t{p.Y} - a.Y);
  };
  // The cuts must run from the start outward, because each one shortens the remaining segment from
  // its start. The sum of the x and y distances orders points along a straight segment without a
  // square root.
  std::sort(points.begin(), points.end(),
            [&](const TPoint& p, const TPoint& q) { return distance(p) < distance(q); });
  points.erase(std::unique(points.begin(), points.end(), OptSamePoint), points.end());
  std::int32_t inserted = 0;
  for (const TPoint& p : points) {
    TBaseSeg* rest = line.GetSegment(index + inserted);
    // The remainder begins at the last cut, so a point must be tested against it again: one that
    // fitted the whole segment within the reach of IsPointOnLine may miss the remainder, and a
    // repeated point is now its start.
    if (!StrictlyInside(p, *rest)) continue;
    auto piece = CopySegment(line, *rest);
    piece->SetEndPoint(p);
    // The position counts from one here, so the piece lands in front of the remainder, which moves
    // up by one.
    line.InsertSegment(std::move(piece), index + inserted + 1);
    ++inserted;
    // The remainder now begins where the piece ends, so the two still meet end to start.
    line.SetSegmentStart(index + inserted, p);
  }
  return inserted;
}

// Every later segment with the same two ends, either way round, goes.
void RemoveDuplicateSegments(TSegmentedLine& line) {
  for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i) {
    const TPoint a = line.GetSegment(i)->GetStartPoint(), b = line.GetSegment(i)->GetEndPoint();
    // Going down from the end, a removal shifts just the segments that were already compared.
    for (std::int32_t j = line.GetSegmentCount() - 1; j > i; --j) {
      const TBaseSeg* s = line.GetSegment(j);
      if ((OptSamePoint(s->GetStartPoint(), a) && OptSamePoint(s->GetEndPoint(), b)) ||
          (OptSamePoint(s->GetStartPoint(), b) && OptSamePoint(s->GetEndPoint(), a)))
        line.RemoveSegmentAt(j);
    }
  }
  // Removals leave holes in the numbering, so the ids run from 1 again.
  for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i) line.GetSegment(i)->SetId(i + 1);
}

// Runs of segments that meet end to start, as new lines.
template <class L>
void BreakIntoRuns(const L& line, TLineList<L>& runs) {
  L* current = nullptr;
  for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i) {
    const TBaseSeg* s = line.GetSegment(i);
    // The null test comes first, so segment i - 1 is not read for i = 0. A gap between two
    // segments starts a new line, which is how a line with a removed piece falls apart.
    if (current == nullptr || !OptSamePoint(s->GetStartPoint(), line.GetSegment(i - 1)->GetEndPoint())) {
      runs.push_back(LineLike(line));
      current = runs.back().get();
    }
    current->AppendSegmentCopy(s);
  }
}

template <class L>
void Renumber(TLineList<L>& list) {
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->SetId(static_cast<std::int32_t>(i) + 1);
}

// Every segment's ends with the index of its line.
template <class L>
TSheetBoxGrid EndPointGrid(const TLineList<L>& list, std::vector<std::pair<TPoint, std::int32_t>>& points) {
  std::vector<TRect> boxes;
  for (std::size_t w = 0; w < list.size(); ++w)
    for (std::int32_t i = 0; i < list[w]->GetSegmentCount(); ++i)
      for (const TPoint p : {list[w]->GetSegment(i)->GetStartPoint(), list[w]->GetSegment(i)->GetEndPoint()}) {
        // Points and boxes are filled in step, so an item number from the grid is also the index
        // into the points. This needs the vector to be empty on entry.
        points.emplace_back(p, static_cast<std::int32_t>(w));
        boxes.push_back(TRect{p.X, p.Y, p.X, p.Y});
      }
  return TSheetBoxGrid(std::move(boxes), kOptCellsPerBox);
}

// Each line cut at the ends of the segments of the lines before it that lie
// strictly inside its segments; a line that was cut loses its duplicates.
template <class L>
void SplitPairwise(TLineList<L>& list) {
  std::vector<std::pair<TPoint, std::int32_t>> ends;
  // The grid is built once and stays complete while lines are cut: each cut is made at an end of
  // an earlier line, which is already in it and counts for the later lines too.
  TSheetBoxGrid grid = EndPointGrid(list, ends);
  std::vector<std::int32_t> found;
  for (std::size_t w = 1; w < list.size(); ++w) {
    L& line = *list[w];
    bool cut = false;
    for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i) {
      const TBaseSeg& s = *line.GetSegment(i);
      // The box is grown because a point slightly off a 45-degree segment can still count as on it
      // and would lie outside the exact box.
      grid.Query(SegmentBox(s, kOptOnLineReach), found);
      std::vector<TPoint> points;
      for (std::int32_t k : found) {
        const auto& [p, owner] = ends[static_cast<std::size_t>(k)];
        // Just the ends of earlier lines cut, so of two overlapping lines the earlier keeps its
        // shape and the later is divided to fit it.
        if (owner < static_cast<std::int32_t>(w) && StrictlyInside(p, s)) points.push_back(p);
      }
      if (points.empty()) continue;
      const std::int32_t inserted = CutSegmentAt(line, i, points);
      cut = cut || inserted > 0;
      // Steps onto the last piece. The points were gathered for the whole segment, so the pieces
      // need no second look.
      i += inserted;
    }
    if (cut) RemoveDuplicateSegments(line);
  }
}

// Each segment becomes a line of its own with the width and colour of its old line, in the same
// order, which Chain relies on later. The source list is left empty.
template <class L>
TLineList<L> Explode(TLineList<L>& list) {
  TLineList<L> out;
  for (const auto& line : list)
    for (std::int32_t i = 0; i < line->GetSegmentCount(); ++i) {
      out.push_back(LineLike(*line));
      out.back()->AppendSegmentCopy(line->GetSegment(i));
    }
  list.clear();
  return out;
}

// Single-segment lines: a later one lying on an earlier one goes; with
// dropEarlier the earlier one also goes when it lies on a later one.
template <class L>
void DropCovered(TLineList<L>& list, bool dropEarlier) {
  std::vector<TRect> boxes;
  for (const auto& line : list) boxes.push_back(SegmentBox(*line->GetSegment(0), 0));
  TSheetBoxGrid grid(std::move(boxes), kOptCellsPerBox);
  std::vector<char> gone(list.size(), 0);
  std::vector<std::int32_t> found;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (gone[i]) continue;
    const TBaseSeg& si = *list[i]->GetSegment(0);
    grid.Query(SegmentBox(si, kOptOnLineReach), found);
    for (std::int32_t k : found) {
      const std::size_t j = static_cast<std::size_t>(k);
      // Pairs are looked at once, from the earlier side, and a piece already dropped can neither
      // cover nor be covered.
      if (j <= i || gone[j]) continue;
      const TBaseSeg& sj = *list[j]->GetSegment(0);
      // Both ends must lie on the same segment. Of two equal pieces this branch drops the later
      // one, so one of them stays.
      if (OptOnSegment(sj.GetStartPoint(), si) && OptOnSegment(sj.GetEndPoint(), si)) {
        gone[j] = 1;
      } else if (dropEarlier && OptOnSegment(si.GetStartPoint(), sj) && OptOnSegment(si.GetEndPoint(), sj)) {
        gone[i] = 1;
        // Once the earlier piece is gone it may not drop others; the later one that covers it gets
        // its own turn.
        break;
      }
    }
  }
  TLineList<L> kept;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!gone[i]) kept.push_back(std::move(list[i]));
  list = std::move(kept);
}

// Pieces lying on a segment of the reference lines go.
template <class L>
void RemovePiecesOn(TLineList<L>& pieces, const TLineList<L>& reference, bool dropEarlier) {
  // The reference lines are copied because Explode empties its list, and the group is still needed
  // as whole lines for the join.
  TLineList<L> copies;
  for (const auto& line : reference) copies.push_back(CopyLine(*line));
  copies = Explode(copies);
  DropCovered(copies, dropEarlier);
  std::vector<TRect> boxes;
  // Here the stored boxes carry the reach and the question does not, since the reference segments
  // are the ones a piece may lie slightly off.
  for (const auto& line : copies) boxes.push_back(SegmentBox(*line->GetSegment(0), kOptOnLineReach));
  TSheetBoxGrid grid(std::move(boxes), kOptCellsPerBox);
  std::vector<std::int32_t> found;
  TLineList<L> kept;
  for (auto& piece : pieces) {
    const TBaseSeg& s = *piece->GetSegment(0);
    grid.Query(SegmentBox(s, 0), found);
    bool covered = false;
    for (std::int32_t k : found) {
      const TBaseSeg& r = *copies[static_cast<std::size_t>(k)]->GetSegment(0);
      // A piece stretching over two reference segments would not be found. SplitTouched has cut
      // the lines at the group's ends beforehand, so their pieces do not run past such an end.
      if (OptOnSegment(s.GetStartPoint(), r) && OptOnSegment(s.GetEndPoint(), r)) {
        covered = true;
        break;
      }
    }
    if (!covered) kept.push_back(std::move(piece));
  }
  pieces = std::move(kept);
}

// Single-segment lines in order: each joins the line before when it starts where
// the one before it in the list ended.
template <class L>
TLineList<L> Chain(TLineList<L>& list) {
  TLineList<L> out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const TBaseSeg* s = list[i]->GetSegment(0);
    // Only the piece just before in the list is compared, so the order left by Explode decides
    // what is chained; other meetings are left to the joins. A new line takes the width and colour
    // of its first piece.
    if (i == 0 || !OptSamePoint(s->GetStartPoint(), list[i - 1]->GetSegment(0)->GetEndPoint()))
      out.push_back(LineLike(*list[i]));
    out.back()->AppendSegmentCopy(s);
  }
  list.clear();
  return out;
}

// The order and the ends of each segment are both turned round, so the run still meets end to
// start.
void ReverseSegments(std::vector<std::unique_ptr<TBaseSeg>>& segments) {
  std::reverse(segments.begin(), segments.end());
  for (auto& s : segments) {
    const TPoint a = s->GetStartPoint(), b = s->GetEndPoint();
    s->SetStartPoint(b);
    s->SetEndPoint(a);
  }
}

std::vector<std::unique_ptr<TBaseSeg>> TakeSegments(TSegmentedLine& line) {
  std::vector<std::unique_ptr<TBaseSeg>> out;
  while (line.GetSegmentCount() > 0) out.push_back(line.RemoveSegmentAt(0));
  return out;
}

// w absorbs w2 (which then is empty), by the first of the four ways they meet.
void JoinPair(TSegmentedLine& w, TSegmentedLine& w2) {
  // Both lines need at least one segment, and their ends are read before the segments are taken
  // out. The result keeps the width and colour of w.
  const TPoint ws = LineStart(w), we = LineEnd(w), vs = LineStart(w2), ve = LineEnd(w2);
  auto first = TakeSegments(w);
  auto second = TakeSegments(w2);
  std::vector<std::unique_ptr<TBaseSeg>> order;
  auto append = [&](std::vector<std::unique_ptr<TBaseSeg>>& part) {
    for (auto& s : part) order.push_back(std::move(s));
  };
  // With w from (0,0) to (5,0) and w2 from (0,0) to (0,4), w is turned round and the result runs
  // (5,0), (0,0), (0,4).
  if (OptSamePoint(vs, ws)) {
    ReverseSegments(first);
    append(first);
    append(second);
  } else if (OptSamePoint(ve, ws)) {
    append(second);
    append(first);
  } else if (OptSamePoint(vs, we)) {
    append(first);
    append(second);
  } else {
    // Reached when none of the other three holds. It takes for granted that the two ends meet, so
    // the caller must have found a shared end first.
    append(second);
    ReverseSegments(first);
    append(first);
  }
  for (std::size_t i = 0; i < order.size(); ++i) {
    order[i]->SetId(static_cast<std::int32_t>(i) + 1);
    w.AddSegment(std::move(order[i]));
  }
}

// The lines of `others` by their end points, for the join scans.
template <class L>
struct TEndIndex {
  std::unordered_map<TPoint, std::vector<std::int32_t>, TPointHash, TPointEqual> ByEnd;
  explicit TEndIndex(const TLineList<L>& list) {
    // Lines are added by rising index, so each list is sorted, as the binary search in Next
    // requires. A closed line is entered once under its single end point.
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i]->GetSegmentCount() == 0) continue;
      const TPoint a = LineStart(*list[i]), b = LineEnd(*list[i]);
      ByEnd[a].push_back(static_cast<std::int32_t>(i));
      if (!OptSamePoint(a, b)) ByEnd[b].push_back(static_cast<std::int32_t>(i));
    }
  }
  // The first live line at or after `from`, other than `self`, ending at either point.
  std::int32_t Next(const TPoint& a, const TPoint& b, std::int32_t from, std::int32_t self,
                    const std::vector<char>& gone) const {
    std::int32_t best = -1;
    for (const TPoint& p : {a, b}) {
      auto it = ByEnd.find(p);
      if (it == ByEnd.end()) continue;
      // The search skips straight to the first index not below the start of the scan, then past
      // lines already taken. The lower of the two points' finds wins, so lines are met in list
      // order.
      for (auto k = std::lower_bound(it->second.begin(), it->second.end(), from); k != it->second.end(); ++k) {
        if (*k == self || gone[static_cast<std::size_t>(*k)]) continue;
        if (best < 0 || *k < best) best = *k;
        break;
      }
    }
    return best;
  }
};

template <class L>
void KeepLive(TLineList<L>& list, const std::vector<char>& gone) {
  TLineList<L> kept;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!gone[i]) kept.push_back(std::move(list[i]));
  list = std::move(kept);
}

// Within one list: each line takes in the later lines that meet its ends, its
// scan repeated until a pass takes none.
template <class L>
void JoinWithin(TLineList<L>& list) {
  // The index is not updated during the joins and need not be: the growing line is left out by its
  // own number, absorbed lines are marked gone, and later lines are still as they were.
  TEndIndex<L> index(list);
  std::vector<char> gone(list.size(), 0);
  for (std::size_t w = 0; w < list.size(); ++w) {
    if (gone[w] || list[w]->GetSegmentCount() == 0) continue;
    const std::int32_t self = static_cast<std::int32_t>(w);
    std::int32_t from = self + 1;
    bool took = false;
    for (;;) {
      const std::int32_t j = index.Next(LineStart(*list[w]), LineEnd(*list[w]), from, self, gone);
      // A join moves the ends, so a line passed over before may fit now. With 0-5, 9-12 and 5-9
      // the first pass takes the third line, giving 0-9, and the second pass takes 9-12. Every
      // join uses up a line, so the loop ends.
      if (j < 0) {
        if (!took) break;
        took = false;
        from = self + 1;
        continue;
      }
      JoinPair(*list[w], *list[static_cast<std::size_t>(j)]);
      gone[static_cast<std::size_t>(j)] = 1;
      took = true;
      from = j + 1;
    }
  }
  KeepLive(list, gone);
}

// Each line of `into` scans `from` once and takes in every line meeting its ends.
template <class L>
void JoinInto(TLineList<L>& into, TLineList<L>& from) {
  TEndIndex<L> index(from);
  std::vector<char> gone(from.size(), 0);
  for (auto& line : into) {
    if (line->GetSegmentCount() == 0) continue;
    std::int32_t position = 0;
    for (;;) {
      // The ends are read anew after each join, but the position just moves forward: a line passed
      // over is not tried again for this one. The -1 excludes nothing, since the two lists are
      // separate.
      const std::int32_t j = index.Next(LineStart(*line), LineEnd(*line), position, -1, gone);
      if (j < 0) break;
      JoinPair(*line, *from[static_cast<std::size_t>(j)]);
      gone[static_cast<std::size_t>(j)] = 1;
      position = j + 1;
    }
  }
  // What no line took stays behind in its old order for the caller to deal with.
  KeepLive(from, gone);
}

template <class L>
void DropEmpty(TLineList<L>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& l) { return l->GetSegmentCount() == 0; }),
             list.end());
}

// Buses also drop an earlier piece that lies on a later one; wires drop the later piece only.
template <class L>
constexpr bool kDropsEarlier = std::is_same_v<L, TBus>;

// Split at own vertices, renumbered, split pairwise, exploded and covered
// pieces dropped: the steps shared by the group, the touched pieces and the cut.
template <class L>
TLineList<L> Pieces(TLineList<L>& list) {
  // With an earlier wire 0-10 and a later one 5-15, the later is cut at 10 into 5-10 and 10-15,
  // and 5-10 is dropped as covered. The cuts must come before the covering test, which drops whole
  // pieces only. The given list ends up empty.
  TLineList<L> runs;
  for (auto& line : list) SplitLineAtOwnVertices(*line, runs);
  list.clear();
  Renumber(runs);
  SplitPairwise(runs);
  TLineList<L> pieces = Explode(runs);
  DropCovered(pieces, kDropsEarlier<L>);
  return pieces;
}

// The group cuts the other lines; the touched ones, each once, in the order of
// their last touch.
template <class L>
TLineList<L> SplitTouched(const TLineList<L>& group, TLineList<L>& others) {
  std::vector<TRect> boxes;
  std::vector<std::int32_t> owner;
  for (std::size_t b = 0; b < others.size(); ++b)
    for (std::int32_t i = 0; i < others[b]->GetSegmentCount(); ++i) {
      boxes.push_back(SegmentBox(*others[b]->GetSegment(i), 0));
      owner.push_back(static_cast<std::int32_t>(b));
    }
  // The grid picks candidate lines, not segments. It stays usable after cuts because the pieces
  // still belong to the same line, whose segments are read afresh below.
  TSheetBoxGrid grid(std::move(boxes), kOptCellsPerBox);
  std::vector<std::int32_t> order;  // others' indices, last touch last
  std::vector<std::int32_t> found, lines;
  for (const auto& a : group) {
    lines.clear();
    for (std::int32_t i = 0; i < a->GetSegmentCount(); ++i) {
      grid.Query(SegmentBox(*a->GetSegment(i), kOptOnLineReach), found);
      for (std::int32_t k : found) lines.push_back(owner[static_cast<std::size_t>(k)]);
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    for (std::int32_t b : lines) {
      L& line = *others[static_cast<std::size_t>(b)];
      bool touched = false, cut = false;
      for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i) {
        const TBaseSeg& s = *line.GetSegment(i);
        std::vector<TPoint> points;
        for (std::int32_t k = 0; k < a->GetSegmentCount(); ++k) {
          const TBaseSeg& l = *a->GetSegment(k);
          for (const TPoint p : {l.GetStartPoint(), l.GetEndPoint()}) {
            // A shared end counts as a touch but needs no cut; the line still has to be drawn in
            // so that it can be joined.
            if (OptSamePoint(p, s.GetStartPoint()) || OptSamePoint(p, s.GetEndPoint())) touched = true;
            if (StrictlyInside(p, s)) {
              touched = true;
              points.push_back(p);
            }
          }
          // The other way round, an end of the sheet line lying on the group's segment is a touch
          // too. The group itself is const here and is not cut.
          if (OptOnSegment(s.GetStartPoint(), l) || OptOnSegment(s.GetEndPoint(), l)) touched = true;
        }
        if (points.empty()) continue;
        const std::int32_t inserted = CutSegmentAt(line, i, points);
        cut = cut || inserted > 0;
        i += inserted;
      }
      if (cut) RemoveDuplicateSegments(line);
      if (touched) {
        // Taking out an earlier entry before adding it again keeps each line in the list once, at
        // the place of its last touch.
        order.erase(std::remove(order.begin(), order.end(), b), order.end());
        order.push_back(b);
      }
    }
  }
  TLineList<L> out;
  // The touched lines are moved out, which leaves null entries in the other list, so the caller
  // must not use that list afterwards.
  for (std::int32_t b : order) out.push_back(std::move(others[static_cast<std::size_t>(b)]));
  return out;
}

// Draws the sheet lines that touch the group into it. They are listed for deletion, cut into
// pieces, freed of what the group already covers and joined to the group's lines; the sheet itself
// is only read.
template <class L>
void MergeWithSheet(const TToldanDataBase& sheet, std::vector<L*>& toDelete, TLineList<L>& group) {
  using Lines = TSheetLines<L>;
  if (group.empty()) return;
  // The lines being replaced are already in the group as copies, so they are skipped on the sheet;
  // otherwise the group would meet its own originals.
  std::unordered_set<std::int32_t> deleting;
  for (const L* line : toDelete) deleting.insert(line->GetId());
  // Only a sheet line within reach of the group can be touched.
  TRect reach{0, 0, 0, 0};
  bool any = false;
  for (const auto& line : group)
    for (std::int32_t i = 0; i < line->GetSegmentCount(); ++i) {
      const TRect box = SegmentBox(*line->GetSegment(i), kOptOnLineReach);
      reach = any ? OptUnite(reach, box) : box;
      any = true;
    }
  if (!any) return;
  TLineList<L> copies;
  for (std::int32_t i = 0; i < Lines::Count(sheet); ++i) {
    const L* line = Lines::At(sheet, i);
    if (line->GetSegmentCount() == 0 || deleting.count(line->GetId()) != 0) continue;
    bool near = false;
    // One box around the whole group is a coarse filter that saves copies. SplitTouched decides
    // what really touches.
    for (std::int32_t k = 0; k < line->GetSegmentCount() && !near; ++k)
      near = OptMeet(SegmentBox(*line->GetSegment(k), 0), reach);
    if (near) copies.push_back(CopyLine(*line));
  }
  TLineList<L> touched = SplitTouched(group, copies);
  if (touched.empty()) return;
  for (const auto& line : touched) {
    // This must happen before Pieces, which empties the touched list and with it the ids needed to
    // find the sheet lines.
    for (std::int32_t i = 0; i < Lines::Count(sheet); ++i)
      if (Lines::At(sheet, i)->GetId() == line->GetId()) {
        toDelete.push_back(Lines::At(sheet, i));
        break;
      }
  }
  TLineList<L> pieces = Pieces(touched);
  RemovePiecesOn(pieces, group, kDropsEarlier<L>);
  pieces = Chain(pieces);
  // The group's lines take in pieces and keep their own width and colour. Pieces meeting none of
  // their ends are added as separate lines.
  JoinInto(group, pieces);
  for (auto& piece : pieces) group.push_back(std::move(piece));
}

// On return the list also holds the touched sheet lines, and the caller is to replace everything
// in it by the result. The count is added to, not set. An empty list gives false and an empty
// result.
template <class L>
bool OptimizeLines(const TToldanDataBase& sheet, std::vector<L*>& lines, std::int32_t& count, TLineList<L>& result) {
  result.clear();
  if (lines.empty()) return false;
  const std::int32_t given = static_cast<std::int32_t>(lines.size());
  for (const L* line : lines) result.push_back(CopyLine(*line));
  NormalizeLineGroup(result);
  MergeWithSheet(sheet, lines, result);
  count += given + static_cast<std::int32_t>(lines.size()) + static_cast<std::int32_t>(result.size());
  return !result.empty();
}

// Every line of the sheet is in the list to begin with, so MergeWithSheet finds nothing further to
// draw in and the group is the whole sheet.
template <class L>
void OptimizeAll(TToldanDataBase& sheet) {
  using Lines = TSheetLines<L>;
  std::vector<L*> lines;
  for (std::int32_t i = 0; i < Lines::Count(sheet); ++i) lines.push_back(Lines::At(sheet, i));
  std::int32_t count = 0;
  TLineList<L> result;
  // If no line has a segment the result is empty, and the sheet is left untouched.
  if (!OptimizeLines(sheet, lines, count, result)) return;
  // Every line to delete taken out in one pass from the end.
  std::unordered_set<const L*> deleting(lines.begin(), lines.end());
  // Going down keeps the lower indices valid while lines are detached. A detached line is deleted
  // here, so pointers to the old lines are dead afterwards.
  for (std::int32_t i = Lines::Count(sheet) - 1; i >= 0; --i) {
    L* line = Lines::At(sheet, i);
    if (deleting.count(line) == 0) continue;
    Lines::Detach(sheet, i);
    delete line;
  }
  for (const auto& line : result) Lines::Add(sheet, line.get());
  // The dots are refreshed once, after both the removals and the additions, so they fit the final
  // lines.
  Lines::Refresh(sheet);
}

}  // namespace

// Cuts a line where it runs over ends of its own earlier segments, drops repeated segments and
// adds the resulting runs to the list without clearing it. The line itself is changed, and an
// empty one adds nothing.
template <class L>
void SplitLineAtOwnVertices(L& line, TLineList<L>& runs) {
  if (line.GetSegmentCount() == 0) return;
  // The ends of every segment cut the segments after it.
  std::vector<TPoint> ends;
  std::vector<std::int32_t> endOwner;  // the original position of the segment
  // The count and the ends are taken before any cut, since cuts raise the segment count and shift
  // the indices.
  const std::int32_t n = line.GetSegmentCount();
  for (std::int32_t i = 0; i < n; ++i) {
    ends.push_back(line.GetSegment(i)->GetStartPoint());
    ends.push_back(line.GetSegment(i)->GetEndPoint());
  }
  std::int32_t position = 0;  // the present index of original segment j
  for (std::int32_t j = 0; j < n; ++j, ++position) {
    std::vector<TPoint> points;
    for (std::int32_t i = 0; i < j; ++i)
      for (std::int32_t e = 0; e < 2; ++e) {
        const TPoint p = ends[static_cast<std::size_t>(2 * i + e)];
        if (StrictlyInside(p, *line.GetSegment(position))) points.push_back(p);
      }
    // If the segment at 1 is cut at two points it is now at 3, and the loop's step leads to the
    // next original segment at 4.
    if (!points.empty()) position += CutSegmentAt(line, position, points);
  }
  RemoveDuplicateSegments(line);
  BreakIntoRuns(line, runs);
}

// Turns a group into joined lines without repeated stretches, in place. Chain restores the runs
// that follow each other in the list, then JoinWithin connects lines whose ends meet wherever they
// stand in it.
template <class L>
void NormalizeLineGroup(TLineList<L>& group) {
  DropEmpty(group);
  if (group.empty()) return;
  TLineList<L> pieces = Pieces(group);
  if (pieces.empty()) return;
  group = Chain(pieces);
  JoinWithin(group);
}

// The template bodies are in this file, so other files can link to them just for the types
// instantiated here.
template void SplitLineAtOwnVertices<TWire>(TWire&, TLineList<TWire>&);
template void SplitLineAtOwnVertices<TBus>(TBus&, TLineList<TBus>&);
template void NormalizeLineGroup<TWire>(TLineList<TWire>&);
template void NormalizeLineGroup<TBus>(TLineList<TBus>&);

bool OptimizeWires(const TToldanDataBase& sheet, std::vector<TWire*>& lines, std::int32_t& count,
                   TLineList<TWire>& result) {
  return OptimizeLines(sheet, lines, count, result);
}

bool OptimizeBusLines(const TToldanDataBase& sheet, std::vector<TBus*>& lines, std::int32_t& count,
                      TLineList<TBus>& result) {
  return OptimizeLines(sheet, lines, count, result);
}

void OptimizeAllWires(TToldanDataBase& sheet) { OptimizeAll<TWire>(sheet); }
void OptimizeAllBuses(TToldanDataBase& sheet) { OptimizeAll<TBus>(sheet); }

namespace {

// Takes the pins of the current part alone, skipping null ones; without a current part the list is
// empty.
std::vector<TPoint> ShownPins(const TSchComponent& component) {
  std::vector<TPoint> pins;
  if (const TPart* part = component.GetCurrentPart())
    for (std::int32_t i = 0; i < part->GetPinCount(); ++i)
      if (const TPin* pin = part->GetPin(i)) pins.push_back(pin->GetLocation());
  return pins;
}

// Within half the drawn width of the segment (its round ends included).
bool UnderStroke(const TPoint& p, const TBaseSeg& s, std::int32_t width) {
  if (OptOnSegment(p, s)) return true;
  const double ax = s.GetStartPoint().X, ay = s.GetStartPoint().Y;
  const double bx = s.GetEndPoint().X, by = s.GetEndPoint().Y;
  const double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
  // Projects the point onto the segment as a fraction of its length; the clamp turns anything
  // beyond an end into that end. For (0,0) to (100,0) at width 8, the point (103,0) gives 1 and a
  // distance of 3, within 4, so it counts. A zero-length segment uses its start.
  double t = length2 > 0 ? ((p.X - ax) * dx + (p.Y - ay) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = p.X - (ax + t * dx), ey = p.Y - (ay + t * dy);
  return std::sqrt(ex * ex + ey * ey) <= width / 2.0;
}

bool InWindow(const TPoint& p, const TRect& window) {
  return window.Left <= p.X && p.X <= window.Right && window.Bottom <= p.Y && p.Y <= window.Top;
}

}  // namespace

// Lists, once each and in sheet order, the wires having a segment with exactly two pins strictly
// inside it. Fewer than two pins, or a sheet without wires, gives an empty list.
std::vector<TWire*> FindWiresUnderComponent(const TToldanDataBase& sheet, const TSchComponent& component) {
  std::vector<TWire*> listed;
  const std::vector<TPoint> pins = ShownPins(component);
  if (sheet.GetWireCount() == 0 || pins.size() < 2) return listed;
  TRect pinBox{pins[0].X, pins[0].Y, pins[0].X, pins[0].Y};
  for (const TPoint& p : pins) pinBox = OptUnite(pinBox, TRect{p.X, p.Y, p.X, p.Y});
  for (std::int32_t w = 0; w < sheet.GetWireCount(); ++w) {
    TWire* wire = sheet.GetWire(w);
    for (std::int32_t i = 0; i < wire->GetSegmentCount(); ++i) {
      const TBaseSeg& s = *wire->GetSegment(i);
      // A cheap test against the box around all pins spares the exact test for segments far from
      // the component.
      if (!OptMeet(SegmentBox(s, kOptOnLineReach), pinBox)) continue;
      const auto inside = std::count_if(pins.begin(), pins.end(), [&](const TPoint& p) { return StrictlyInside(p, s); });
      if (inside == 2) {
        listed.push_back(wire);
        break;
      }
    }
  }
  return listed;
}

// Removes the stretch between two pins from wires running under them, then tidies all the copies,
// even where nothing was cut. The copies are taken over by value, and the caller gets new lines
// back.
TLineList<TWire> CutWiresBetweenPins(TLineList<TWire> copies, const TSchComponent& component, const TRect& window) {
  const std::vector<TPoint> pins = ShownPins(component);
  if (!copies.empty() && pins.size() > 1) {
    for (auto& wire : copies) {
      const std::int32_t width = WireWidthValue(wire->GetWidth());
      for (std::int32_t i = 0; i < wire->GetSegmentCount(); ++i) {
        TBaseSeg& s = *wire->GetSegment(i);
        // Only what the view shows of the segment counts.
        std::vector<TPoint> counted;
        for (const TPoint& p : pins) {
          // The drawn width counts here, and a pin on a segment's end counts too, unlike in
          // FindWiresUnderComponent.
          if (InWindow(p, window) && UnderStroke(p, s, width)) counted.push_back(p);
          // Three pins already rule the segment out, so counting further is needless.
          if (counted.size() > 2) break;
        }
        if (counted.size() != 2) continue;
        TPoint p = counted[0], q = counted[1];
        const TPoint a = s.GetStartPoint();
        auto along = [&](const TPoint& x) {
          return std::llabs(std::int64_t{x.X} - a.X) + std::llabs(std::int64_t{x.Y} - a.Y);
        };
        // The pin nearer the start must be the first, so that the kept parts lie outside the two
        // pins.
        if (along(p) > along(q)) std::swap(p, q);
        auto piece = std::make_unique<TBaseSeg>(wire->GetNodeOwnerKind());
        // The piece has to copy the segment before its start is moved. A wire 0-100 with pins at
        // 30 and 60 leaves 0-30 and 60-100.
        piece->Assign(&s);
        piece->SetEndPoint(p);
        wire->SetSegmentStart(i, q);
        wire->InsertSegment(std::move(piece), i + 1);
        ++i;  // past the shortened segment
      }
    }
  }
  TLineList<TWire> runs;
  // The gap between the two pins makes the segments no longer meet, so the wire falls into
  // separate runs here.
  for (auto& wire : copies) SplitLineAtOwnVertices(*wire, runs);
  Renumber(runs);
  SplitPairwise(runs);
  if (runs.empty()) return runs;
  TLineList<TWire> pieces = Explode(runs);
  DropCovered(pieces, false);
  if (pieces.empty()) return pieces;
  TLineList<TWire> out = Chain(pieces);
  // Lines whose ends still meet are joined again; the two sides of a gap stay apart unless another
  // wire links them.
  JoinWithin(out);
  return out;
}

}  // namespace schematic
