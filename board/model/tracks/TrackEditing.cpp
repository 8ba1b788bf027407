// Edits of a track's chain that keep it a connection from start to end.
#include <algorithm>

#include "board/model/pads/Pan.h"
#include "board/model/pads/Via.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "geometry/Geomira.h"

namespace board {

// Puts a copy of the via into the chain at the selected figure; the caller keeps its own object. A
// figure that starts or ends at the via's position just gets the via before or after it, and any
// other is cut in two there. That position is taken as lying on the figure; it is not tested here.
void TBaseTrack::InsertVia(const TBaseElecVia* via) {
  if (via == nullptr) return;
  auto copy = std::make_unique<TElecVia>();
  copy->Assign(via);
  const TPoint p = via->GetPosition();
  // Taken before the loop so that halves appended during it are not visited in their turn.
  const std::size_t segCount = Segs.size();
  for (std::size_t i = 0; i < segCount; ++i) {
    TTrackSeg* s = Segs[i].get();
    if (s->GetSelected() == 0) continue;
    const std::int32_t n = s->GetSeqNo();
    if (s->GetStartPoint() == p) {
      ShiftSeqNos(n, 1);
      copy->SetSeqNo(n);
    } else if (s->GetEndPoint() == p) {
      ShiftSeqNos(n + 1, 1);
      copy->SetSeqNo(n + 1);
    } else {
      // Cutting needs two new numbers, one for the via and one for the second half. With segment 3
      // of 5 cut, figures 4 and 5 become 6 and 7, the via takes 4 and the half takes 5.
      ShiftSeqNos(n + 1, 2);
      copy->SetSeqNo(n + 1);
      // The second half is the same copper as the first: same layer, width, net,
      // track and lock.
      TTrackSeg* half = AppendSeg(n + 2);
      half->SetStartPoint(p);
      // The old end must be read here, before the first half's end is moved to the via below;
      // otherwise the second half would have no length.
      half->SetEndPoint(s->GetEndPoint());
      half->SetLayer(s->GetLayer());
      half->SetWidth(s->GetWidth());
      half->SetNetID(s->GetNetID());
      half->SetTrackID(s->GetTrackID());
      half->SetLocked(s->GetLocked());
      s = Segs[i].get();
      s->SetEndPoint(p);
      s->UpdateOutline();
      half->UpdateOutline();
      ++FigCount;  // the count stays the highest number in use
    }
  }
  // Flying lines follow the same three cases as segments, again with the count fixed beforehand.
  const std::size_t flyCount = FlyFigures.size();
  for (std::size_t i = 0; i < flyCount; ++i) {
    TSigFly* f = FlyFigures[i].get();
    if (f->GetSelected() == 0) continue;
    const std::int32_t n = f->GetSeqNo();
    if (f->GetStartPoint() == p) {
      ShiftSeqNos(n, 1);
      copy->SetSeqNo(n);
    } else if (f->GetEndPoint() == p) {
      ShiftSeqNos(n + 1, 1);
      copy->SetSeqNo(n + 1);
    } else {
      ShiftSeqNos(n + 1, 2);
      copy->SetSeqNo(n + 1);
      // Saved before the first part is shortened, because the second part has to reach the old
      // end.
      const TPoint end = f->GetEndPoint();
      AppendFly(n + 2, p, end);
      ++FigCount;
      f = FlyFigures[i].get();
      f->SetEndPoint(p);
      f->UpdateOutline();
    }
  }
  // Counts the via itself; a cut has already counted its second half, so 5 figures become 7. The
  // copy joins the list only now, so the shifts above cannot change its number.
  ++FigCount;
  Vias.push_back(std::move(copy));
}

namespace {

// The figure next to a deleted one, by kind.
struct TNeighbour {
  // At most one of the three is set, as the lookups stop at the first kind they find. The pointers
  // are borrowed from the track. Start() reads Seg and otherwise Via, so it must not be called for
  // a flying line or when nothing was found.
  TTrackSeg* Seg = nullptr;
  TElecVia* Via = nullptr;
  TSigFly* Fly = nullptr;
  bool None() const { return Seg == nullptr && Via == nullptr && Fly == nullptr; }
  // The point where the next figure starts.
  TPoint Start() const { return Seg != nullptr ? Seg->GetStartPoint() : Via->GetPosition(); }
};

}  // namespace

// Removes a segment and keeps the chain joined. A flying line beside the gap is stretched over it;
// between copper figures a new one takes the freed number. A segment of no length between copper
// figures leaves no gap, so the numbers simply close up.
void TBaseTrack::DeleteSeg(const TTrackSeg* segment) {
  if (segment == nullptr) return;
  const std::int32_t a = segment->GetSeqNo();
  // Both points are copied because the segment is gone once RemoveSegBySeqNo has run.
  const TPoint ds = segment->GetStartPoint(), de = segment->GetEndPoint();
  const bool zero = ds == de;
  TNeighbour prev, next;
  // Both neighbours are looked up while the numbers are still unchanged. Removing the segment
  // leaves its number a free, so the branches below choose between filling it and shifting the
  // later figures down.
  if ((prev.Via = FindViaBySeqNo(a - 1)) == nullptr && (prev.Fly = FindFlyBySeqNo(a - 1)) == nullptr)
    prev.Seg = FindSegBySeqNo(a - 1);
  if ((next.Via = FindViaBySeqNo(a + 1)) == nullptr && (next.Seg = FindSegBySeqNo(a + 1)) == nullptr)
    next.Fly = FindFlyBySeqNo(a + 1);
  RemoveSegBySeqNo(a);
  const bool nextSegOrVia = next.Seg != nullptr || next.Via != nullptr;
  if (prev.Seg != nullptr || prev.Via != nullptr) {
    const TPoint q = prev.Seg != nullptr ? prev.Seg->GetEndPoint() : prev.Via->GetPosition();
    if (next.Fly != nullptr) {
      next.Fly->SetStartPoint(q);
      next.Fly->UpdateOutline();
      ShiftSeqNos(next.Fly->GetSeqNo(), -1);
    } else if (nextSegOrVia) {
      if (!zero) {
        AppendFly(a, q, next.Start());
      } else {
        ShiftSeqNos(a + 1, -1);
      }
    } else {
      // The track's own end is refreshed first because EndPoint is where the new line must finish.
      SetEndsFromLinks(0, 1);
      if (!zero) AppendFly(a, q, EndPoint);
    }
  } else if (prev.Fly != nullptr) {
    TSigFly* f = prev.Fly;
    if (next.None()) {
      SetEndsFromLinks(0, 1);
      f->SetEndPoint(EndPoint);
    } else if (next.Seg != nullptr) {
      f->SetEndPoint(next.Seg->GetStartPoint());
      ShiftSeqNos(a + 1, -1);
    } else if (next.Fly != nullptr) {
      f->SetEndPoint(next.Fly->GetEndPoint());
      DeleteFlyBySeqNo(a + 1);
      ShiftSeqNos(a + 2, -2);
    } else {
      f->SetEndPoint(next.Via->GetPosition());
      ShiftSeqNos(a + 1, -1);
    }
    f->UpdateOutline();
  } else if (next.None()) {
    // The segment was the whole track, so a flying line between its old ends keeps the connection.
    SetEndsFromLinks(1, 1);
    AppendFly(1, ds, de);
  } else if (nextSegOrVia) {
    // With nothing before it the segment was number 1, so the new line can take 1 and the later
    // numbers stay as they are.
    if (!zero) {
      SetEndsFromLinks(1, 0);
      AppendFly(1, StartPoint, next.Start());
    } else {
      ShiftSeqNos(a + 1, -1);
    }
  } else {
    SetEndsFromLinks(1, 0);
    next.Fly->SetStartPoint(StartPoint);
    next.Fly->UpdateOutline();
    ShiftSeqNos(2, -1);
  }
  FigCount = GetFigCount();
}

// Works like DeleteSeg, with the neighbours found before the via is removed. A via has no length,
// so neighbours that met at it may need no filler: the layers of the segments on either side
// decide that.
void TBaseTrack::DeleteVia(const TElecVia* via) {
  if (via == nullptr) return;
  const std::int32_t a = via->GetSeqNo();
  TNeighbour prev, next;
  if ((prev.Fly = FindFlyBySeqNo(a - 1)) == nullptr && (prev.Seg = FindSegBySeqNo(a - 1)) == nullptr)
    prev.Via = FindViaBySeqNo(a - 1);
  if ((next.Fly = FindFlyBySeqNo(a + 1)) == nullptr && (next.Seg = FindSegBySeqNo(a + 1)) == nullptr)
    next.Via = FindViaBySeqNo(a + 1);
  DeleteViaBySeqNo(a);
  if (prev.None()) {
    if (next.None()) {
      SetEndsFromLinks(1, 1);
      AppendFly(1, StartPoint, EndPoint);
    } else if (next.Fly == nullptr) {
      SetEndsFromLinks(1, 0);
      AppendFly(1, StartPoint, next.Start());
    } else {
      SetEndsFromLinks(1, 0);
      next.Fly->SetStartPoint(StartPoint);
      next.Fly->UpdateOutline();
      ShiftSeqNos(2, -1);
    }
  } else if (prev.Seg != nullptr) {
    const TPoint q = prev.Seg->GetEndPoint();
    if (next.None()) {
      SetEndsFromLinks(0, 1);
      AppendFly(a, q, EndPoint);
    } else if (next.Fly != nullptr) {
      next.Fly->SetStartPoint(q);
      next.Fly->UpdateOutline();
      // Segments on one layer join directly: with segments 2 and 4 around via 3, segment 4 becomes
      // 3. On different layers they get a flying line numbered a, even if both touch the same
      // point, because the copper is no longer connected there.
      ShiftSeqNos(next.Fly->GetSeqNo(), -1);
    } else if (next.Seg != nullptr && next.Seg->GetLayer() == prev.Seg->GetLayer()) {
      ShiftSeqNos(next.Seg->GetSeqNo(), -1);
    } else {
      AppendFly(a, q, next.Start(), false);
    }
  } else if (prev.Fly != nullptr) {
    TSigFly* f = prev.Fly;
    if (next.None()) {
      SetEndsFromLinks(0, 1);
      f->SetEndPoint(EndPoint);
      f->UpdateOutline();
    } else if (next.Seg != nullptr) {
      // The flying line before the via is left as it is and only the numbering closes up.
      ShiftSeqNos(next.Seg->GetSeqNo(), -1);
    } else if (next.Fly != nullptr) {
      // Two flying lines merge as in DeleteSeg: one number goes with the via and one with the
      // second line, so later figures move down by 2.
      f->SetEndPoint(next.Fly->GetEndPoint());
      f->UpdateOutline();
      DeleteFlyBySeqNo(a + 1);
      ShiftSeqNos(a + 2, -2);
    } else {
      ShiftSeqNos(a + 1, -1);
    }
  } else {
    const TPoint q = prev.Via->GetPosition();
    if (next.None()) {
      SetEndsFromLinks(0, 1);
      AppendFly(a, q, EndPoint);
    } else if (next.Fly != nullptr) {
      next.Fly->SetStartPoint(q);
      next.Fly->SetSeqNo(a);
      next.Fly->UpdateOutline();
    } else {
      AppendFly(a, q, next.Start(), false);
    }
  }
  FigCount = GetFigCount();
}

// Drops the via numbered one below the last figure and gives that number to the first flying line
// in the list. With 5 figures, via 4 goes and the line becomes 4. This relies on the first listed
// flying line being the track's last figure.
void TBaseTrack::DeleteViaBeforeLastFly() {
  const std::int32_t n = FigCount;
  for (std::int32_t i = GetViaCount() - 1; i >= 0; --i) {
    if (Vias[static_cast<std::size_t>(i)]->GetSeqNo() != n - 1) continue;
    Vias.erase(Vias.begin() + i);
    --FigCount;
    if (!FlyFigures.empty()) FlyFigures.front()->SetSeqNo(FigCount);
    return;
  }
}

void TTrack::DeleteFlyAndClose(std::int32_t n) {
  // Found before the shift, which lowers this line's own number to n - 1 as well. From then on it
  // can share that number with its predecessor, so it is erased by pointer and not by number.
  TSigFly* target = FindFlyBySeqNo(n);
  ShiftSeqNos(n, -1);
  --FigCount;
  if (target == nullptr) return;
  FlyFigures.erase(std::find_if(FlyFigures.begin(), FlyFigures.end(), [target](const auto& f) { return f.get() == target; }));
}

// Changes nothing and returns false when no flying line has number n. Here the line is erased
// first, so the shift starts at n + 1.
bool TTrack::DeleteFlyShift(std::int32_t n) {
  for (std::int32_t i = GetFlyCount() - 1; i >= 0; --i) {
    if (FlyFigures[static_cast<std::size_t>(i)]->GetSeqNo() != n) continue;
    FlyFigures.erase(FlyFigures.begin() + i);
    ShiftSeqNos(n + 1, -1);
    --FigCount;
    return true;
  }
  return false;
}

void TTrack::MergeFlies() {
  if (!FlyFigures.empty()) {
    for (std::int32_t i = 1; i <= FigCount; ++i) {
      TSigFly* f = FindFlyBySeqNo(i);
      if (f == nullptr) continue;
      while (TSigFly* g = FindFlyBySeqNo(f->GetSeqNo() + 1)) {
        f->SetEndPoint(g->GetEndPoint());
        DeleteFlyAndClose(g->GetSeqNo());
      }
      f->UpdateOutline();
    }
  }
  // Consecutive segments on different layers have no copper between them, so a flying line with
  // the second one's number is inserted. Running this after the merge keeps these lines out of it.
  for (std::size_t i = 0; i < Segs.size(); ++i) {
    const TTrackSeg* s = Segs[i].get();
    const TTrackSeg* t = FindSegBySeqNo(s->GetSeqNo() + 1);
    if (t == nullptr || t->GetLayer() == s->GetLayer()) continue;
    TSigFly temporary;
    temporary.SetStartPoint(s->GetEndPoint());
    temporary.SetEndPoint(t->GetStartPoint());
    temporary.SetSeqNo(t->GetSeqNo());
    temporary.SetNetID(NetID);
    temporary.SetTrackID(TrackID);
    temporary.UpdateOutline();
    InsertFly(&temporary);
  }
}

// Walks the numbers as they stand and does not shift any, so figures after the range are not
// renumbered here. Deleting 2..3 of 5 leaves 4 and 5 to the caller.
void TTrack::DeleteRange(std::int32_t first, std::int32_t last) {
  for (std::int32_t n = first; n <= last; ++n) {
    if (FindViaBySeqNo(n) != nullptr) {
      DeleteViaBySeqNo(n);
    } else if (FindSegBySeqNo(n) != nullptr) {
      DeleteSegBySeqNo(n);
    } else {
      DeleteFlyBySeqNo(n);
    }
  }
  FigCount = GetFigCount();
}

// Adds the source's figures in number order, skipping numbers it does not have. The casts choose
// the overloads that take the base types.
void TTrack::CopyRange(const TBaseTrack* source, std::int32_t first, std::int32_t last) {
  if (source == nullptr) return;
  for (std::int32_t n = first; n <= last; ++n) {
    if (const TElecVia* v = source->FindViaBySeqNo(n)) {
      AddVia(static_cast<const TBaseElecVia*>(v));
    } else if (const TTrackSeg* s = source->FindSegBySeqNo(n)) {
      AddSeg(static_cast<const TBaseTrackSeg*>(s));
    } else if (const TSigFly* f = source->FindFlyBySeqNo(n)) {
      AddFly(static_cast<const TBaseSigFly*>(f));
    }
  }
}

// A range that starts below 1 or runs backwards is ignored. A flying line inside the range stays,
// since a number without a segment is tried only as a via.
void TTrack::DeleteSegsAndVias(std::int32_t first, std::int32_t last) {
  if (first <= 0 || last < first) return;
  for (std::int32_t n = first; n <= last; ++n) {
    if (FindSegBySeqNo(n) != nullptr) {
      DeleteSegBySeqNo(n);
    } else {
      DeleteViaBySeqNo(n);
    }
  }
}

// Cuts segments that pass through a via or pad without ending in it. One of the two arguments must
// be given; the via is used when both are. Segments that already end at the centre or inside the
// shape, or whose layer has no shape, are left whole.
void TTrack::SplitSegsAt(const TElecVia* via, const TElecPad* pad) {
  const TPoint p = via != nullptr ? via->GetPosition() : pad->GetPosition();
  auto hasShape = [&](std::int32_t layer) {
    return via != nullptr ? via->GetLayerPan(layer) != nullptr : pad->GetLayerPan(layer) != nullptr;
  };
  auto inside = [&](TPoint q, std::int32_t layer) {
    return via != nullptr ? via->HitTestOnLayer(0, q, layer) : pad->IsPointInShape(0, q, layer);
  };
  const std::size_t count = Segs.size();
  for (std::size_t i = 0; i < count; ++i) {
    TTrackSeg* s = Segs[i].get();
    const std::int32_t layer = s->GetLayer();
    if (s->GetStartPoint() == p || s->GetEndPoint() == p || !hasShape(layer)) continue;
    if (inside(s->GetStartPoint(), layer) || inside(s->GetEndPoint(), layer)) continue;
    TPoint r;
    // The cut lies on the segment and not at the shape's centre, so the copper keeps its line. For
    // a segment from (0,0) to (100,0) and a via at (40,3) of radius 10, it falls at (40,0).
    if (!s->GetNearestPoint(p, r) || !inside(r, layer)) continue;
    auto copy = std::make_unique<TTrackSeg>();
    // Copied before the original is shortened, so the second part still has the old end.
    copy->Assign(static_cast<const TBaseTrackSeg*>(s));
    s->SetEndPoint(r);
    s->UpdateOutline();
    copy->SetStartPoint(r);
    copy->UpdateOutline();
    Segs.push_back(std::move(copy));
  }
}

void TTrack::SplitSegsAtVia(const TElecVia* via) {
  if (via != nullptr) SplitSegsAt(via, nullptr);
}

void TTrack::SplitSegsAtVias() {
  if (Segs.empty()) return;
  // Each via goes through the segment list afresh, so pieces cut at one via can be cut again at
  // the next.
  for (std::size_t i = 0; i < Vias.size(); ++i) SplitSegsAtVia(Vias[i].get());
}

void TTrack::SplitSegsAtPad(const TElecPad* pad) {
  if (pad != nullptr) SplitSegsAt(nullptr, pad);
}

// Works in two passes: crossings are first noted on both segments of each pair, and cuts follow
// once all pairs are tested, so the tests see whole segments. Only straight segments on one layer
// count, and overlapping ones are passed over.
void TTrack::SplitSegsAtCrossings() {
  for (auto& s : Segs) s->ClearDistinctPoints();
  for (std::size_t i = 0; i < Segs.size(); ++i) {
    for (std::size_t j = i + 1; j < Segs.size(); ++j) {
      TTrackSeg* a = Segs[i].get();
      TTrackSeg* b = Segs[j].get();
      if (a->GetLayer() != b->GetLayer() || a->GetIsArc() != 0 || b->GetIsArc() != 0) continue;
      const TPoint as = a->GetStartPoint(), ae = a->GetEndPoint(), bs = b->GetStartPoint(), be = b->GetEndPoint();
      TPoint p{0, 0}, q{0, 0};
      GBool overlap = 0;
      if (GetTwoLineSegMentCrossPointIncludeSameLine(as.X, as.Y, ae.X, ae.Y, bs.X, bs.Y, be.X, be.Y, &p, &q,
                                                     &overlap) != 1 ||
          overlap != 0)
        continue;
      // A crossing at an end of either segment is not noted, so a segment that merely touches
      // another's middle does not cut it.
      if (p == as || p == ae || p == bs || p == be) continue;
      a->AddDistinctPoint(p);
      b->AddDistinctPoint(p);
    }
  }
  const std::size_t count = Segs.size();
  for (std::size_t i = 0; i < count; ++i) SplitAtDistinctPoints(Segs[i].get());
}

// Cuts a straight segment at its noted points. From (0,0) to (30,0) with points (20,0) and (10,0),
// the sorted list with the end added is 10, 20, 30: the segment keeps 0 to 10 and copies cover 10
// to 20 and 20 to 30.
void TTrack::SplitAtDistinctPoints(TTrackSeg* segment) {
  if (segment == nullptr || segment->GetDistinctPoints().empty() || segment->GetIsArc() != 0) return;
  const TPoint start = segment->GetStartPoint();
  std::vector<TPoint> points = segment->GetDistinctPoints();
  std::stable_sort(points.begin(), points.end(), [&](TPoint a, TPoint b) {
    return GetSqrDistance(start.X, start.Y, a.X, a.Y) < GetSqrDistance(start.X, start.Y, b.X, b.Y);
  });
  // The old end is added before the next statement overwrites it; the last piece needs it.
  points.push_back(segment->GetEndPoint());
  segment->SetEndPoint(points.front());
  segment->UpdateOutline();
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    auto copy = std::make_unique<TTrackSeg>();
    copy->Assign(static_cast<const TBaseTrackSeg*>(segment));
    // Keeps a new piece from carrying cut points that have already been used.
    copy->ClearDistinctPoints();
    copy->SetStartPoint(points[k]);
    copy->SetEndPoint(points[k + 1]);
    copy->UpdateOutline();
    Segs.push_back(std::move(copy));
  }
}

// Turns flying lines into copper where they bridge a segment and a pad or via that reaches across
// the gap. A line qualifies only when it sits directly between the two by number. Each replacement
// keeps the number, so n and the via numbers remain valid throughout.
void TTrack::FliesToSegs() {
  if (FlyFigures.empty()) return;
  if (TSigFly* f = FindFlyBySeqNo(1); f != nullptr && StartPad != nullptr)
    if (const TTrackSeg* s = FindSegBySeqNo(2)) FlyToSegAtPad(f, 1, s);
  const std::int32_t n = GetFigCount();
  if (TSigFly* f = FindFlyBySeqNo(n); f != nullptr && EndPad != nullptr)
    if (const TTrackSeg* s = FindSegBySeqNo(n - 1)) FlyToSegAtPad(f, 2, s);
  for (std::size_t i = 0; i < Vias.size(); ++i) {
    const TElecVia* via = Vias[i].get();
    const std::int32_t v = via->GetSeqNo();
    if (TSigFly* f = FindFlyBySeqNo(v - 1))
      if (const TTrackSeg* s = FindSegBySeqNo(v - 2)) FlyToSegAtVia(f, via, 0, s);
    if (TSigFly* f = FindFlyBySeqNo(v + 1))
      if (const TTrackSeg* s = FindSegBySeqNo(v + 2)) FlyToSegAtVia(f, via, 1, s);
  }
}

namespace {

// Half the larger size of a shape with both sizes positive; -1 without one.
std::int32_t ReachOf(const TPan* shape) {
  // The failure value is negative because 0 is a possible reach for a tiny shape. A 40 by 60 shape
  // gives 30.
  if (shape == nullptr || !shape->IsValid()) return -1;
  return std::max(shape->GetXSize(), shape->GetYSize()) / 2;
}

}  // namespace

// The new segment takes its layer and width from the neighbour. One figure replaces another under
// the same number, so nothing is shifted or recounted. The fly pointer must not be used after the
// call.
void TTrack::ReplaceFlyBySeg(TSigFly* fly, const TTrackSeg* segment) {
  const std::int32_t n = fly->GetSeqNo();
  TTrackSeg* s = AppendSeg(n);
  s->SetStartPoint(fly->GetStartPoint());
  s->SetEndPoint(fly->GetEndPoint());
  s->SetLayer(segment->GetLayer());
  s->SetWidth(segment->GetWidth());
  s->SetNetID(NetID);
  s->SetTrackID(TrackID);
  s->UpdateOutline();
  DeleteFlyBySeqNo(n);
}

void TTrack::FlyToSegAtPad(TSigFly* fly, std::int32_t end, const TTrackSeg* segment) {
  if (fly == nullptr || segment == nullptr) return;
  const TElecPad* pad = end == 1 ? StartPad : EndPad;
  if (pad == nullptr) return;
  const std::int32_t d = ReachOf(pad->GetLayerPan(segment->GetLayer()));
  if (d < 0) return;
  // The end away from the pad is the one tested, being where the segment lies. With a reach of 30,
  // a distance of 30 is accepted and 31 is not.
  const TPoint far = end == 1 ? fly->GetEndPoint() : fly->GetStartPoint();
  const TPoint at = pad->GetPosition();
  if (GetDistance(far.X, far.Y, at.X, at.Y) > d) return;
  ReplaceFlyBySeg(fly, segment);
}

void TTrack::FlyToSegAtVia(TSigFly* fly, const TElecVia* via, std::uint8_t side, const TTrackSeg* segment) {
  if (fly == nullptr || via == nullptr || segment == nullptr) return;
  const std::int32_t d = ReachOf(via->GetLayerPan(segment->GetLayer()));
  if (d < 0) return;
  // Side 0 is a line before the via, whose far end is its start; side 1 is a line after it, whose
  // far end is its end.
  const TPoint tested = side == 0 ? fly->GetStartPoint() : fly->GetEndPoint();
  const TPoint at = via->GetPosition();
  if (GetDistance(tested.X, tested.Y, at.X, at.Y) > d) return;
  ReplaceFlyBySeg(fly, segment);
}

// Turns the whole chain round: numbers, the direction of each segment and flying line, pads and
// end points.
void TTrack::Reverse() {
  const std::int32_t n = GetFigCount();
  if (n == 0) return;
  for (std::int32_t a = n; a >= 1; --a) {
    if (TTrackSeg* s = FindSegBySeqNo(a)) {
      // The new numbers are stored negative first, so a figure already handled cannot be found
      // again under a number still to come. With n = 4, figure 1 becomes -4 and then 4, and figure
      // 4 becomes -1 and then 1.
      s->SetSeqNo(a - n - 1);
    } else if (TElecVia* v = FindViaBySeqNo(a)) {
      v->SetSeqNo(a - n - 1);
    } else if (TSigFly* f = FindFlyBySeqNo(a)) {
      f->SetSeqNo(a - n - 1);
    }
  }
  for (auto& s : Segs) {
    s->SetSeqNo(-s->GetSeqNo());
    s->Reverse();
  }
  for (auto& v : Vias) v->SetSeqNo(-v->GetSeqNo());
  for (auto& f : FlyFigures) {
    f->SetSeqNo(-f->GetSeqNo());
    const TPoint s = f->GetStartPoint();
    f->SetStartPoint(f->GetEndPoint());
    f->SetEndPoint(s);
  }
  // Both pads are saved before either is set, as setting the start would lose the old one.
  TElecPad* oldStart = StartPad;
  TElecPad* oldEnd = EndPad;
  SetStartPad(oldEnd);
  SetEndPad(oldStart);
  std::swap(StartPoint, EndPoint);
}

}  // namespace board
