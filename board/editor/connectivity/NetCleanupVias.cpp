// Step 5 of the net clean-up: each via left in the pool goes into the track
// whose figures meet at it (exact junctions, then track ends, then junctions the
// via's copper reaches); the vias that fit nowhere are strung between the two
// nearest pads, and the pool is freed.

#include <algorithm>

#include "board/editor/connectivity/NetCleanup.h"
#include "board/editor/connectivity/NetCleanupWork.h"

namespace board {

using namespace cleanup;

namespace {

// Moves the loose vias of the pool track, the one whose track ID is 0, into the net's numbered
// tracks. PlacePoolVias offers each via to the tracks in list order, one kind of placement at a
// time, and TryPlaceVia changes the first track that fits. A track is a chain ordered by sequence
// number, so placing a via means opening a gap in the numbers and, for Near, adding or bending
// flying lines so that the chain still passes through the via's centre.
enum class TViaPlace { Exact, End, Near };

// A via without a definition gets the empty range 1..0, which overlaps no range of layers numbered
// from 1 up.
void Span(const TElecVia* v, std::int32_t& lo, std::int32_t& hi) {
  if (v->GetVia() == nullptr) {
    lo = 1;
    hi = 0;
  } else if (v->IsThrough()) {
    lo = 1;
    hi = 48;
  } else {
    lo = std::min(v->GetStartLayer(), v->GetEndLayer());
    hi = std::max(v->GetStartLayer(), v->GetEndLayer());
  }
}

bool InSpan(const TElecVia* v, std::int32_t layer) { return layer != 0 && ViaSpans(v, layer); }

// No figure of the track other than the junction's two meets the via's position.
bool Acceptable(const TTrack& t, const TElecVia* v, TPoint p, const void* a, const void* b, bool flyFly) {
  std::int32_t lo = 0, hi = 0;
  Span(v, lo, hi);
  for (const auto& w : t.ViaFigures()) {
    if (w->GetPosition() != p) continue;
    std::int32_t wlo = 0, whi = 0;
    Span(w.get(), wlo, whi);
    if (wlo <= hi && lo <= whi) return false;
  }
  // The junction's own figures are excluded by address, so a null a or b excludes nothing. A third
  // segment ending here blocks the via only on a layer where the via has a pan.
  for (const auto& s : t.Segments())
    if (s.get() != a && s.get() != b && (s->GetStartPoint() == p || s->GetEndPoint() == p) &&
        v->GetLayerPan(s->GetLayer()) != nullptr)
      return false;
  // Other flying lines at the point matter only for a junction of two flying lines; the other
  // placements ignore them.
  if (flyFly)
    for (const auto& f : t.FlyLines())
      if (f.get() != a && f.get() != b && (f->GetStartPoint() == p || f->GetEndPoint() == p)) return false;
  return true;
}

void InsertViaAt(TTrack& t, const TElecVia* v, std::int32_t n) {
  TElecVia copy;
  copy.Assign(static_cast<const TBaseElecVia*>(v));
  copy.SetSeqNo(n);
  copy.SetNetID(t.GetNetID());
  copy.SetTrackID(t.GetTrackID());
  // The gap is opened before the via is added, or the via's own number would move too. With n = 3,
  // figures 3 and 4 become 4 and 5 and the via takes 3.
  t.ShiftSeqNos(n, 1);
  t.AddVia(static_cast<const TBaseElecVia*>(&copy));
}

// Places the via in the track by one kind of placement; false when it fits none.
bool TryPlaceVia(TTrack& t, const TElecVia* v, TViaPlace kind) {
  const TPoint p = v->GetPosition();
  for (const auto& w : t.ViaFigures())
    if (w->GetPosition() == p) return false;
  // Candidate figures: segments in list order, then flying lines.
  struct TFig {
    const TTrackSeg* Seg;
    const TSigFly* Fly;
    std::int32_t No() const { return Seg != nullptr ? Seg->GetSeqNo() : Fly->GetSeqNo(); }
    TPoint End() const { return Seg != nullptr ? Seg->GetEndPoint() : Fly->GetEndPoint(); }
    const void* Ptr() const { return Seg != nullptr ? static_cast<const void*>(Seg) : Fly; }
  };
  std::vector<TFig> figs;
  for (const auto& s : t.Segments()) figs.push_back({s.get(), nullptr});
  for (const auto& f : t.FlyLines()) figs.push_back({nullptr, f.get()});

  if (kind == TViaPlace::Exact) {
    // The pass is the outer loop, so a better junction anywhere in the track wins over a lesser
    // one earlier in it: two flying lines, a layer change, segment to flying line, flying line to
    // segment, then two segments on one layer.
    for (int pass = 1; pass <= 5; ++pass)
      for (const TFig& f : figs) {
        if (f.End() != p) continue;
        const std::int32_t k = f.No();
        // When number k + 1 is a via or does not exist, both pointers stay null and no pass fits.
        const TTrackSeg* ns = t.FindSegBySeqNo(k + 1);
        const TSigFly* nf = ns == nullptr ? t.FindFlyBySeqNo(k + 1) : nullptr;
        bool fits = false;
        switch (pass) {
          case 1: fits = f.Fly != nullptr && nf != nullptr; break;
          case 2:
            fits = f.Seg != nullptr && ns != nullptr && ns->GetLayer() != f.Seg->GetLayer() && InSpan(v, f.Seg->GetLayer()) &&
                   InSpan(v, ns->GetLayer());
            break;
          case 3: fits = f.Seg != nullptr && InSpan(v, f.Seg->GetLayer()) && nf != nullptr; break;
          case 4: fits = f.Fly != nullptr && ns != nullptr && InSpan(v, ns->GetLayer()); break;
          default:
            fits = f.Seg != nullptr && ns != nullptr && ns->GetLayer() == f.Seg->GetLayer() && InSpan(v, ns->GetLayer());
            break;
        }
        const void* next = ns != nullptr ? static_cast<const void*>(ns) : nf;
        if (!fits || !Acceptable(t, v, p, f.Ptr(), next, pass == 1)) continue;
        InsertViaAt(t, v, k + 1);
        return true;
      }
    return false;
  }
  if (kind == TViaPlace::End) {
    // Only a track whose last figure is a segment qualifies; the via then takes the next free
    // number and nothing is shifted.
    const TTrackSeg* last = t.FindSegBySeqNo(t.GetStoredFigCount());
    if (last == nullptr || last->GetEndPoint() != p || !InSpan(v, last->GetLayer())) return false;
    InsertViaAt(t, v, t.GetStoredFigCount() + 1);
    return true;
  }
  for (int pass = 1; pass <= 4; ++pass)
    for (const auto& sp : t.Segments()) {
      TTrackSeg* s = sp.get();
      const std::int32_t layer = s->GetLayer(), half = s->GetWidth() / 2, k = s->GetSeqNo();
      if (!InSpan(v, layer)) continue;
      if (pass == 3) {
        // The segment's start, where it joins the flying line before it.
        TSigFly* before = t.FindFlyBySeqNo(k - 1);
        if (before == nullptr || !v->HitTestOnLayer(half, s->GetStartPoint(), layer) ||
            !Acceptable(t, v, p, s, before, false))
          continue;
        if (s->GetStartPoint() == p) {
          InsertViaAt(t, v, k);
          return true;
        }
        before->SetEndPoint(p);
        InsertFlyAt(t, k, p, s->GetStartPoint());
        InsertViaAt(t, v, k);
        return true;
      }
      if (!v->HitTestOnLayer(half, s->GetEndPoint(), layer)) continue;
      TTrackSeg* ns = t.FindSegBySeqNo(k + 1);
      TSigFly* nf = ns == nullptr ? t.FindFlyBySeqNo(k + 1) : nullptr;
      bool fits = false;
      if (pass == 1) fits = ns != nullptr && ns->GetLayer() != layer && ns->GetLayer() != 0 && InSpan(v, ns->GetLayer());
      if (pass == 2) fits = nf != nullptr;
      if (pass == 4) fits = ns != nullptr && ns->GetLayer() == layer;
      const void* next = ns != nullptr ? static_cast<const void*>(ns) : nf;
      if (!fits || !Acceptable(t, v, p, s, next, false)) continue;
      const TPoint end = s->GetEndPoint();
      if (ns != nullptr) {
        if (end == p) {
          InsertViaAt(t, v, k + 1);
        } else {
          const TPoint nextStart = ns->GetStartPoint();
          InsertFlyAt(t, k + 1, p, nextStart);
          InsertViaAt(t, v, k + 1);
          InsertFlyAt(t, k + 1, end, p);
        }
      } else if (end == p) {
        InsertViaAt(t, v, k + 1);
      } else {
        nf->SetStartPoint(p);
        InsertFlyAt(t, k + 1, end, p);
        InsertViaAt(t, v, k + 2);
      }
      return true;
    }
  return false;
}

}  // namespace

void TOptimizeSingleNet_Net::PlacePoolVias() {
  std::unique_ptr<TTrack> pool;
  for (std::size_t i = 0; i < TrackList.size(); ++i)
    if (TrackList[i]->GetTrackID() == 0) {
      // Taking the pool out of the list keeps its vias from being placed back into it, and frees
      // it on return.
      pool = std::move(TrackList[i]);
      TrackList.erase(TrackList.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  if (pool == nullptr) return;
  // Every via is tried for an exact junction in all tracks before any via settles for a track end
  // or a near junction.
  for (TViaPlace kind : {TViaPlace::Exact, TViaPlace::End, TViaPlace::Near}) {
    for (std::int32_t i = 0; i < pool->GetViaCount();) {
      const TElecVia* v = pool->GetVia(i);
      bool placed = false;
      for (auto& t : TrackList)
        if (TryPlaceVia(*t, v, kind)) {
          placed = true;
          break;
        }
      if (placed)
        pool->UnlinkViaAt(i);
      else
        ++i;
    }
  }
  // With fewer than two pads no track can be strung, and the remaining vias go with the pool.
  if (pool->GetViaCount() > 0 && PadList.size() > 1) {
    TElecPad* first = FindNearestPad(pool->GetVia(0)->GetPosition());
    TElecPad* second = FindNearestOtherPad(first->GetPosition(), first);
    auto t = NewTrack(NetID);
    // The ID is set before any figure is added, because the insert helpers copy it from the track.
    t->SetTrackID(GetTrackCount() + 1);
    t->SetStartPad(first);
    t->SetStartPoint(first->GetPosition());
    TPoint prev = first->GetPosition();
    for (std::int32_t i = 0; i < pool->GetViaCount(); ++i) {
      const TElecVia* v = pool->GetVia(i);
      AppendFly(*t, prev, v->GetPosition());
      InsertViaAt(*t, v, t->GetStoredFigCount() + 1);
      prev = v->GetPosition();
    }
    AppendFly(*t, prev, second->GetPosition());
    t->SetEndPad(second);
    t->SetEndPoint(second->GetPosition());
    // This must come before the move below, which leaves t null.
    SetComplete(t.get(), true);
    TrackList.push_back(std::move(t));
  }
}

}  // namespace board
