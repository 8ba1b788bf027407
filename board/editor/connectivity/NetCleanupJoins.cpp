// Steps 8 to 12 of the net clean-up: tracks that stop at a via or a segment and
// finish with a flying line are joined to their partner half-routes, pulled onto
// a nearby via or onto other connected copper, or rejoined at a via that another
// track passes through.

#include <algorithm>
#include <cstdlib>

#include "board/editor/connectivity/NetCleanup.h"
#include "board/editor/connectivity/NetCleanupWork.h"

namespace board {

using namespace cleanup;

namespace {

// Brings tracks that still finish with a flying line to real copper, by joining two of them or by
// moving a track's end. The steps coded here move their candidates out of TrackList into a local
// queue and put them back afterwards, so the moment of return decides which tracks can see each
// other. The last figure is found through the stored figure count, which must therefore be right
// whenever an end is looked up. Two steps share a helper that uses up the partner track; two
// others shift the end, pick a new end pad and remove the flying line.
TElecVia* EndVia(const TTrack& t) {
  const std::int32_t n = t.GetStoredFigCount();
  return t.FindFlyBySeqNo(n) != nullptr ? t.FindViaBySeqNo(n - 1) : nullptr;
}
TTrackSeg* EndSeg(const TTrack& t) {
  const std::int32_t n = t.GetStoredFigCount();
  return t.FindFlyBySeqNo(n) != nullptr ? t.FindSegBySeqNo(n - 1) : nullptr;
}

// Ends of the segments and flying lines among the first (figure count - 1)
// figures.
void InnerEnds(const TTrack& t, std::vector<TPoint>& out) {
  const std::int32_t n = t.GetStoredFigCount();
  for (const auto& s : t.Segments())
    if (s->GetSeqNo() < n) {
      out.push_back(s->GetStartPoint());
      out.push_back(s->GetEndPoint());
    }
  for (const auto& f : t.FlyLines())
    if (f->GetSeqNo() < n) {
      out.push_back(f->GetStartPoint());
      out.push_back(f->GetEndPoint());
    }
}

// Compares exact end points only: layers are ignored, vias are not looked at, and inner flying
// lines count as well as segments. The last figure of each track is left out, so two final flying
// lines that meet do not count as shared.
bool TracksShareCopper(const TTrack& a, const TTrack& b) {
  std::vector<TPoint> pa, pb;
  InnerEnds(a, pa);
  InnerEnds(b, pb);
  for (const TPoint p : pa)
    for (const TPoint q : pb)
      if (p == q) return true;
  return false;
}

// Does nothing unless the last figure is a flying line. The count must drop with the deletion so
// that the figure before it becomes the last: a flying line at number 4 leaves a count of 3.
void RemoveFinalFly(TTrack& t) {
  const std::int32_t n = t.GetStoredFigCount();
  if (t.FindFlyBySeqNo(n) == nullptr) return;
  t.DeleteFlyBySeqNo(n);
  t.SetFigCount(n - 1);
}

using TTrackQueue = std::vector<std::unique_ptr<TTrack>>;

}  // namespace

// u walked back from its end via or end segment onto t's final flying line.
static void AppendReversedTrack(TOptimizeSingleNet_Net& net, const TOwnedTracks& list, TTrack& t,
                                std::unique_ptr<TTrack> u, bool atVia) {
  // The final flying line of t stays as the bridge between the halves, so only its end moves. The
  // one of u is left behind, because the copying below starts at figure n - 1.
  TSigFly* last = t.FindFlyBySeqNo(t.GetStoredFigCount());
  const std::int32_t n = u->GetStoredFigCount();
  if (last != nullptr) {
    if (atVia) {
      if (const TElecVia* v = u->FindViaBySeqNo(n - 1)) last->SetEndPoint(v->GetPosition());
    } else if (const TTrackSeg* g = u->FindSegBySeqNo(n - 1)) {
      last->SetEndPoint(g->GetEndPoint());
    }
  }
  // With three figures in each track, figure 2 of u becomes number 4 of t and figure 1 becomes
  // number 5. The next number is read afresh on every pass, which counts on the stored count
  // growing with each added figure.
  for (std::int32_t m = n - 1; m >= 1; --m) {
    const std::int32_t no = t.GetStoredFigCount() + 1;
    if (const TTrackSeg* s = u->FindSegBySeqNo(m)) {
      TTrackSeg copy;
      copy.Assign(static_cast<const TBaseTrackSeg*>(s));
      // Walking backwards also means turning each segment round, or its start and end would run
      // against the chain.
      ReverseSeg(&copy);
      copy.SetSeqNo(no);
      copy.SetTrackID(t.GetTrackID());
      t.AddSeg(static_cast<const TBaseTrackSeg*>(&copy));
    } else if (const TElecVia* v = u->FindViaBySeqNo(m)) {
      TElecVia copy;
      copy.Assign(static_cast<const TBaseElecVia*>(v));
      copy.SetSeqNo(no);
      copy.SetTrackID(t.GetTrackID());
      t.AddVia(static_cast<const TBaseElecVia*>(&copy));
    } else if (const TSigFly* f = u->FindFlyBySeqNo(m)) {
      InsertFlyAt(t, no, f->GetEndPoint(), f->GetStartPoint());
    }
  }
  t.SetEndPoint(u->GetStartPoint());
  t.SetEndPad(u->GetStartPad());
  u.reset();
  // The callers hold t outside the list here, so it is complete only when both its pads also
  // belong to tracks still in the list.
  TPadSet pads;
  for (const auto& x : list) {
    pads.Add(x->GetStartPad());
    pads.Add(x->GetEndPad());
  }
  net.SetComplete(&t, pads.Has(t.GetStartPad()) && pads.Has(t.GetEndPad()));
}

// ---- step 8 ----
void TOptimizeSingleNet_Net::JoinPlaneViaTracks() {
  TTrackQueue l;
  // Going from the back, an erase shifts only entries already visited. The queue ends up in
  // reverse list order.
  for (std::size_t i = TrackList.size(); i-- > 0;)
    if (EndVia(*TrackList[i]) != nullptr) {
      l.push_back(std::move(TrackList[i]));
      TrackList.erase(TrackList.begin() + static_cast<std::ptrdiff_t>(i));
    }
  if (l.size() == 1) {
    TrackList.push_back(std::move(l.front()));
    return;
  }
  while (!l.empty()) {
    std::unique_ptr<TTrack> t = std::move(l.front());
    l.erase(l.begin());
    std::ptrdiff_t partner = -1;
    // The first choice runs from the start pad of t back to its end pad, so the two are halves of
    // one connection. The search stops at the first hit from the back of the queue, which is the
    // earliest such track in the old list.
    for (std::size_t i = l.size(); i-- > 0 && partner < 0;) {
      const TTrack& u = *l[i];
      if (u.GetEndPad() != nullptr && SamePad(u.GetEndPad(), t->GetStartPad()) && Reaches(u, t->GetEndPad()) &&
          !TracksShareCopper(*t, u))
        partner = static_cast<std::ptrdiff_t>(i);
    }
    if (partner < 0) {
      // Failing that, the track with the nearest end via is taken, unless it has the same start
      // pad or neither has one, as that would join no new pads. EndVia cannot be null, since only
      // tracks with an end via were queued. On a tie the first one met stays.
      double best = 0;
      const TPoint tv = EndVia(*t)->GetPosition();
      for (std::size_t i = l.size(); i-- > 0;) {
        const TTrack& u = *l[i];
        if (SamePad(u.GetStartPad(), t->GetStartPad()) || (u.GetStartPad() == nullptr && t->GetStartPad() == nullptr) ||
            TracksShareCopper(*t, u))
          continue;
        const double d = Dist(EndVia(u)->GetPosition(), tv);
        if (partner < 0 || d < best) {
          partner = static_cast<std::ptrdiff_t>(i);
          best = d;
        }
      }
    }
    if (partner >= 0) {
      std::unique_ptr<TTrack> u = std::move(l[static_cast<std::size_t>(partner)]);
      l.erase(l.begin() + partner);
      AppendReversedTrack(*this, TrackList, *t, std::move(u), true);
    }
    TrackList.push_back(std::move(t));
  }
}

// ---- step 9 ----
void TOptimizeSingleNet_Net::JoinViaEndedTracks() {
  TTrackQueue v, s;
  for (std::size_t i = TrackList.size(); i-- > 0;) {
    const TTrack& t = *TrackList[i];
    // Tracks with a via before the final flying line go to v and the others to s, even those with
    // no segment there; EndSeg weeds these out below.
    if (t.GetStoredFigCount() < 1 || t.FindFlyBySeqNo(t.GetStoredFigCount()) == nullptr) continue;
    (EndVia(t) != nullptr ? v : s).push_back(std::move(TrackList[i]));
    TrackList.erase(TrackList.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (!v.empty() && !s.empty()) {
    while (!v.empty()) {
      std::unique_ptr<TTrack> t = std::move(v.front());
      v.erase(v.begin());
      const TElecVia* via = EndVia(*t);
      std::ptrdiff_t partner = -1;
      for (std::size_t i = s.size(); i-- > 0 && partner < 0;) {
        const TTrack& u = *s[i];
        const TTrackSeg* g = EndSeg(u);
        if (g == nullptr || SamePad(u.GetStartPad(), t->GetStartPad()) ||
            (u.GetStartPad() == nullptr && t->GetStartPad() == nullptr))
          continue;
        // The segment need not end on the via's centre: half its width is the tolerance, so a
        // width of 200 is tested with 100, on the segment's own layer.
        if (!via->HitTestOnLayer(g->GetWidth() / 2, g->GetEndPoint(), g->GetLayer()) || TracksShareCopper(*t, u)) continue;
        partner = static_cast<std::ptrdiff_t>(i);
      }
      if (partner >= 0) {
        std::unique_ptr<TTrack> u = std::move(s[static_cast<std::size_t>(partner)]);
        s.erase(s.begin() + partner);
        AppendReversedTrack(*this, TrackList, *t, std::move(u), false);
      }
      TrackList.push_back(std::move(t));
      if (s.empty()) break;
    }
  }
  // Both queues were filled last first, so reading them from the back restores the former order
  // among the tracks left over.
  for (std::size_t i = v.size(); i-- > 0;) TrackList.push_back(std::move(v[i]));
  for (std::size_t i = s.size(); i-- > 0;) TrackList.push_back(std::move(s[i]));
}

// ---- step 10 ----
void TOptimizeSingleNet_Net::SnapSegmentEndsToVias() {
  TTrackQueue c;
  for (std::size_t i = TrackList.size(); i-- > 0;) {
    const TTrack& t = *TrackList[i];
    // Only a flying line that ends exactly on the centre of its end pad qualifies. Candidates stay
    // out of the list until the end of the step, so they cannot snap to one another's vias.
    if (EndSeg(t) == nullptr || t.GetEndPad() == nullptr || t.GetEndPad()->GetPosition() != t.GetEndPoint()) continue;
    c.push_back(std::move(TrackList[i]));
    TrackList.erase(TrackList.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (std::size_t ci = c.size(); ci-- > 0;) {
    TTrack& t = *c[ci];
    TTrackSeg* s = EndSeg(t);
    if (s->GetIsArc() != 0) continue;
    const TPoint p = s->GetEndPoint();
    const TElecPad* x = t.GetStartPad();
    bool done = false;
    for (const auto& up : TrackList) {
      const TTrack& u = *up;
      for (const auto& vp : u.ViaFigures()) {
        const TElecVia& v = *vp;
        if (v.GetLayerPan(s->GetLayer()) == nullptr) continue;
        // The window is a square, open at its edge: a difference of 9999 on both axes passes,
        // 10000 on either fails. Widening to 64 bits first keeps the subtraction from overflowing.
        if (std::abs(static_cast<std::int64_t>(v.GetPosition().X) - p.X) >= 10000 ||
            std::abs(static_cast<std::int64_t>(v.GetPosition().Y) - p.Y) >= 10000)
          continue;
        TElecPad* pad = t.GetEndPad();
        if (u.GetEndPad() == nullptr) {
          TElecPad* us = u.GetStartPad();
          if (us == nullptr || SamePad(us, x) || us->GetPosition() != u.GetStartPoint()) continue;
          pad = us;
        } else if (!Reaches(u, x)) {
          const bool cs = u.IsEndConnected(1), ce = u.IsEndConnected(2);
          if (cs && ce) {
            // With both ends connected the pad nearer to p wins. A missing start pad is measured
            // as distance 0, so the extra null test is what makes the end pad win in that case.
            pad = Dist(u.GetEndPad()->GetPosition(), p) < Dist(u.GetStartPad() != nullptr ? u.GetStartPad()->GetPosition() : p, p) ||
                          u.GetStartPad() == nullptr
                      ? u.GetEndPad()
                      : u.GetStartPad();
          } else if (cs) {
            pad = u.GetStartPad();
          } else if (ce) {
            pad = u.GetEndPad();
          }
        } else if (SamePad(u.GetStartPad(), x)) {
          // This track already holds the start pad of t, so t must be given the opposite pad, and
          // only if that end is connected; otherwise t would lead back to its own start.
          if (!u.IsEndConnected(2)) continue;
          pad = u.GetEndPad();
        } else {
          if (!u.IsEndConnected(1)) continue;
          pad = u.GetStartPad();
        }
        t.SetEndPad(pad);
        RemoveFinalFly(t);
        // Segment end and track end move together to the via's centre, so the chain still closes
        // once the flying line is gone.
        s->SetEndPoint(v.GetPosition());
        t.SetEndPoint(v.GetPosition());
        done = true;
        break;
      }
      if (done) break;
    }
  }
  for (std::size_t i = c.size(); i-- > 0;) TrackList.push_back(std::move(c[i]));
}

// ---- step 11 ----
void TOptimizeSingleNet_Net::CloseFlyLinesOntoCopper() {
  TTrackQueue c;
  for (std::size_t i = TrackList.size(); i-- > 0;) {
    const TTrack& t = *TrackList[i];
    if (EndSeg(t) == nullptr || t.GetEndPad() == nullptr) continue;
    c.push_back(std::move(TrackList[i]));
    TrackList.erase(TrackList.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (std::size_t ci = c.size(); ci-- > 0;) {
    std::unique_ptr<TTrack> owned = std::move(c[ci]);
    c.pop_back();
    TTrack& t = *owned;
    const TTrackSeg* s = EndSeg(t);
    const std::int32_t layer = s->GetLayer(), width = s->GetWidth();
    const TPoint p = s->GetEndPoint();
    const TElecPad* x = t.GetStartPad();
    for (const auto& up : TrackList) {
      const TTrack& u = *up;
      bool hasQ = false;
      TPoint q{0, 0};
      for (const auto& v : u.ViaFigures())
        if (v->HitTestOnLayer(0, p, layer)) {
          q = v->GetPosition();
          hasQ = true;
          break;
        }
      if (!hasQ)
        for (const auto& g : u.Segments()) {
          if (g->GetLayer() != layer) continue;
          // Two round-ended segments overlap when their end points are no further apart than half
          // the sum of their widths: widths 10 and 6 give a reach of 8.
          const double reach = (static_cast<double>(width) + g->GetWidth()) / 2.0;
          if (Dist(g->GetStartPoint(), p) <= reach) {
            q = g->GetStartPoint();
          } else if (Dist(g->GetEndPoint(), p) <= reach) {
            q = g->GetEndPoint();
          } else {
            continue;
          }
          hasQ = true;
          break;
        }
      // A target that t already passes through would make it loop back on itself, so the search
      // goes on with the next track. The point p itself is allowed, since it needs no extra
      // segment.
      if (!hasQ || (q != p && PointOnTrack(t, q))) continue;
      const bool cs = u.IsEndConnected(1), ce = u.IsEndConnected(2);
      TElecPad* pad = nullptr;
      if (cs && ce) {
        if (!Reaches(u, x)) {
          pad = Dist(u.GetEndPad()->GetPosition(), p) < Dist(u.GetStartPad()->GetPosition(), p) ? u.GetEndPad()
                                                                                               : u.GetStartPad();
        } else {
          pad = SamePad(u.GetStartPad(), x) ? u.GetEndPad() : u.GetStartPad();
        }
      } else if (cs && !SamePad(u.GetStartPad(), x)) {
        pad = u.GetStartPad();
      } else if (ce && !SamePad(u.GetEndPad(), x)) {
        pad = u.GetEndPad();
      }
      if (pad == nullptr) continue;
      t.SetEndPad(pad);
      t.SetEndPoint(p);
      RemoveFinalFly(t);
      if (q != p) {
        TTrackSeg joint;
        joint.SetLayer(layer);
        joint.SetWidth(width);
        joint.SetStartPoint(p);
        joint.SetEndPoint(q);
        joint.SetNetID(NetID);
        joint.SetTrackID(t.GetTrackID());
        // The flying line has gone by now, so the joint takes over its number: with the flying
        // line at 4, the count is 3 and the joint becomes 4.
        joint.SetSeqNo(t.GetStoredFigCount() + 1);
        t.AddSeg(static_cast<const TBaseTrackSeg*>(&joint));
        t.SetEndPoint(q);
      }
      break;
    }
    // Unlike in the step before, each track returns at once, so candidates handled later can close
    // onto it. It must wait until the loop over TrackList has ended, as growing the vector would
    // invalidate that loop's iterators.
    TrackList.push_back(std::move(owned));
  }
}

// ---- step 12 ----
void TOptimizeSingleNet_Net::ResolveViaFlyEnds() { TSingleNet::JoinViaEndedTracks(); }

}  // namespace board
