// Step 4 of the net clean-up: the tracks sorted into connection groups through
// their pads, half tracks bound to end pads, pad-less tracks attached or turned
// into plain copper, the groups merged with flying lines, lone pads tied in and
// the loop tracks kept where they close loops on the group's copper.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/editor/connectivity/NetCleanup.h"
#include "board/editor/connectivity/NetCleanupWork.h"
#include "board/editor/connectivity/TrackNormalise.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBLine.h"

namespace board {

using namespace cleanup;

namespace {

using TGroups = std::vector<std::unique_ptr<TGroup>>;
using TRawTracks = std::vector<TTrack*>;

// The pad that a half track T takes from the track U its end meets.
TElecPad* ChoosePad(const TTrack& t, const TTrack& u, TPoint joint, bool& valid) {
  // A half track has one pad, x, and needs a second, different one. When U already hangs on x at
  // one end, the pad at its other end is the answer, valid only if that pad's centre lies exactly
  // on U's end point.
  const TElecPad* x = t.GetStartPad();
  TElecPad* us = u.GetStartPad();
  TElecPad* ue = u.GetEndPad();
  valid = true;
  if (us != nullptr && SamePad(us, x)) {
    valid = ue != nullptr && ue->GetPosition() == u.GetEndPoint();
    return ue;
  }
  if (ue != nullptr && SamePad(ue, x)) {
    valid = us != nullptr && us->GetPosition() == u.GetStartPoint();
    return us;
  }
  // Neither pad of U is x here. The callers have already run PadOnEndPoint through JointTest or
  // JunctionTest, so at least one centre matches. When both match, the nearer to the joint wins:
  // with the joint 3 from the start pad and 1 from the end pad, the end pad is returned; a tie
  // gives the start pad.
  if (us != nullptr && ue != nullptr) {
    const bool sOn = us->GetPosition() == u.GetStartPoint(), eOn = ue->GetPosition() == u.GetEndPoint();
    if (sOn && eOn) return Dist(ue->GetPosition(), joint) < Dist(us->GetPosition(), joint) ? ue : us;
    return sOn ? us : ue;
  }
  if (us != nullptr) {
    valid = us->GetPosition() == u.GetStartPoint();
    return us;
  }
  valid = false;
  return nullptr;
}

// Exact equality of centre and end point is asked for, so a track that merely ends somewhere
// inside a pad's shape does not count. ChoosePad relies on this having been tested first.
bool PadOnEndPoint(const TTrack& u) {
  return (u.GetStartPad() != nullptr && u.GetStartPad()->GetPosition() == u.GetStartPoint()) ||
         (u.GetEndPad() != nullptr && u.GetEndPad()->GetPosition() == u.GetEndPoint());
}

// Without a pool track there are no loose vias to find, so a null pool simply answers no. The
// layers that the via spans are not looked at here; PoolViaSpansAt does that.
bool PoolViaAt(const TTrack* pool, TPoint p) {
  if (pool == nullptr) return false;
  for (const auto& v : pool->ViaFigures())
    if (v->GetPosition() == p) return true;
  return false;
}

// The joint test of a half track's end against the copper of U: the joint and
// U's segment there, or false.
bool JointTest(const TTrack& t, const TTrack& u, const TTrack* pool, TPoint& joint) {
  // The last figure of T must be a segment; a track that ends in a flying line or a via has no
  // copper at its end to join. Only end points of U's segments are compared: first for exact
  // equality over the whole track, then within 10000 units on each axis, so a close neighbour
  // cannot win over an exact meeting.
  const TTrackSeg* s = t.FindSegBySeqNo(t.GetStoredFigCount());
  if (s == nullptr) return false;
  const TPoint p = t.GetEndPoint();
  const TTrackSeg* hit = nullptr;
  for (const auto& g : u.Segments())
    if (g->GetEndPoint() == p) {
      hit = g.get();
      break;
    }
  if (hit == nullptr)
    for (const auto& g : u.Segments())
      if (std::abs(static_cast<std::int64_t>(g->GetEndPoint().X) - p.X) <= 10000 &&
          std::abs(static_cast<std::int64_t>(g->GetEndPoint().Y) - p.Y) <= 10000) {
        hit = g.get();
        break;
      }
  if (hit == nullptr) return false;
  joint = hit->GetEndPoint();
  // A hit on another layer still counts in three cases: the figure after it is not a segment (a
  // via, for instance, or U stops there), the next segment is on T's layer, or a pool via sits at
  // the joint. It is refused only when U goes on with a segment that is also on a foreign layer
  // and no such via is present.
  if (hit->GetLayer() != s->GetLayer()) {
    const TTrackSeg* next = u.FindSegBySeqNo(hit->GetSeqNo() + 1);
    if (next != nullptr && next->GetLayer() != s->GetLayer() && !PoolViaAt(pool, joint)) return false;
  }
  return PadOnEndPoint(u);
}

// The T-junction test: T's end strictly inside a segment of U on its last
// segment's layer.
TTrackSeg* JunctionTest(const TTrack& t, const TTrack& u) {
  // Meetings at a segment's end points are excluded because JointTest deals with them and a cut
  // there would leave a piece of zero length. The segment comes back writable, although U is const
  // here, since the caller passes it to SplitAt.
  const TTrackSeg* s = t.FindSegBySeqNo(t.GetStoredFigCount());
  if (s == nullptr || !PadOnEndPoint(u)) return nullptr;
  const TPoint p = t.GetEndPoint();
  for (const auto& g : u.Segments())
    if (g->GetLayer() == s->GetLayer() && g->GetStartPoint() != p && g->GetEndPoint() != p &&
        g->IsPointOnCentreLine(p))
      return g.get();
  return nullptr;
}

// The last segment and the track each hold the end point, so both are moved together. If the
// segment already starts at the joint, nothing moves, because the segment would shrink to zero
// length; the caller still sets the end pad.
void MoveEndToJoint(TTrack& t, TPoint joint) {
  TTrackSeg* s = t.FindSegBySeqNo(t.GetStoredFigCount());
  if (s == nullptr || s->GetStartPoint() == joint) return;
  s->SetEndPoint(joint);
  t.SetEndPoint(joint);
}

// U's segment cut at the joint: a copy from the joint to its old end follows it.
void SplitAt(TTrack& u, TTrackSeg* g, TPoint joint) {
  // The copy must be taken before the original is shortened, or the old end point would be lost.
  // Cutting segment 3 from (0,0) to (100,0) at (40,0) leaves 3 as (0,0) to (40,0) and adds segment
  // 4 from (40,0) to (100,0).
  TTrackSeg copy;
  copy.Assign(static_cast<const TBaseTrackSeg*>(g));
  copy.SetStartPoint(joint);
  copy.SetSeqNo(g->GetSeqNo() + 1);
  g->SetEndPoint(joint);
  u.InsertSeg(&copy);
}

// True when each segment is straight and fits, at its full width, inside a single pad on its
// layer. One arc is enough to answer false, flying lines and vias are ignored, and a track without
// segments answers true.
bool AllStubsOnPads(const TTrack& t, const TPadRefs& pads) {
  for (const auto& s : t.Segments()) {
    if (s->GetIsArc() != 0) return false;
    bool over = false;
    for (const TElecPad* pad : pads)
      if (pad->IsSegmentInside(s->GetStartPoint(), s->GetEndPoint(), s->GetWidth() / 2, s->GetLayer())) {
        over = true;
        break;
      }
    if (!over) return false;
  }
  return true;
}

}  // namespace

// ---- groups ----
namespace {

// Working state of the step: the net, its groups and the pool track whose vias bridge layers. The
// groups refer to tracks by plain pointer, so each track taken from the net has to be handed back,
// or freed by hand, before the step ends.
struct TGroupWork {
  TOptimizeSingleNet_Net& Net;
  TGroups Groups;

  // The first group holding either pad wins, and both is judged against that group alone: a track
  // from a pad of group 1 to a pad of group 2 goes to group 1 with both false. An empty group is
  // reused before a new one is made. Returned pointers survive later growth of the list because
  // the groups are held by unique_ptr.
  TGroup* FindGroupForTrack(const TTrack* t, bool& both) {
    for (auto& g : Groups) {
      const bool s = g->Pads.Has(t->GetStartPad()), e = g->Pads.Has(t->GetEndPad());
      if (s || e) {
        both = s && e;
        return g.get();
      }
    }
    both = false;
    for (auto& g : Groups)
      if (g->Empty()) return g.get();
    Groups.push_back(std::make_unique<TGroup>());
    return Groups.back().get();
  }

  // The pads are looked up before the track is added, so the complete flag tells whether the group
  // already held both of them. Both pads must therefore be set on the track before this call.
  void Place(TTrack* t) {
    bool both = false;
    TGroup* g = FindGroupForTrack(t, both);
    Net.SetComplete(t, both);
    g->AddAdded(t);
  }

  // Flying-line track from pad a to pad b, with its ends on their centres.
  TTrack* FlyTrack(TElecPad* a, TElecPad* b) {
    // The caller receives ownership and has to put the track into a group, through which step 8
    // returns it to the net.
    auto t = NewTrack(Net.GetNetID());
    t->SetStartPad(a);
    t->SetEndPad(b);
    t->SetStartPoint(a->GetPosition());
    t->SetEndPoint(b->GetPosition());
    AppendFly(*t, a->GetPosition(), b->GetPosition());
    return t.release();
  }

  // The first group absorbs every other group, a flying line bridging each one
  // that shares no pad with it.
  void MergeGroups() {
    // Without this return, front() would have nothing to refer to and the resize at the end would
    // create a null group.
    if (Groups.empty()) return;
    TGroup& first = *Groups.front();
    for (std::size_t k = 1; k < Groups.size(); ++k) {
      TGroup& other = *Groups[k];
      bool shared = false;
      for (const TElecPad* p : other.Pads.List)
        if (first.Pads.Has(p)) {
          shared = true;
          break;
        }
      if (!shared && !first.Pads.List.empty() && !other.Pads.List.empty()) {
        // The starting pair is taken without a layer test, so a bridge exists even if no pair
        // shares a copper layer; it is replaced only by a closer pair that does. With pads at 0
        // and 10 in the first group and 30 and 50 in the other, all on one layer, the distance
        // falls from 30 to 20 and the line runs from 10 to 30.
        TElecPad* bestA = first.Pads.List.front();
        TElecPad* bestB = other.Pads.List.front();
        double bestD = Dist(bestA->GetPosition(), bestB->GetPosition());
        for (TElecPad* a : first.Pads.List)
          for (TElecPad* b : other.Pads.List) {
            const double d = Dist(a->GetPosition(), b->GetPosition());
            if (d < bestD && Net.PadsShareCopperLayer(a, b)) {
              bestD = d;
              bestA = a;
              bestB = b;
            }
          }
        first.AddMember(FlyTrack(bestA, bestB));
      }
      // Members stay members and added tracks stay added. The first group's pads grow as it
      // absorbs, so a later group may find a shared pad that was not there at the start and then
      // needs no bridge.
      for (std::int32_t i = 0; i < other.Record.GetTrackCount(); ++i) first.AddMember(other.Record.GetTrack(i));
      for (std::int32_t i = 0; i < other.Record.GetPendingCount(); ++i) first.AddAdded(other.Record.GetPendingTrack(i));
    }
    Groups.resize(1);
  }

  // Each pad of the net outside the group's pads (as they were) gets a flying
  // line to the group pad nearest to it among those sharing a copper layer.
  void TieLonePads(TGroup& g) {
    // Copies are taken because adding a member changes the group's pads. Lone pads are thus tied
    // to the pads present at the start and not chained to one another, and the list being walked
    // does not change under the loop.
    const std::vector<TElecPad*> pads = g.Pads.List;
    const TPadSet before = g.Pads;
    const TPadRefs& netPads = Net.GetPadList();
    for (std::size_t i = netPads.size(); i-- > 0;) {
      TElecPad* lone = netPads[i];
      if (before.Has(lone)) continue;
      TElecPad* best = nullptr;
      double bestD = 0;
      for (TElecPad* p : pads) {
        if (SamePad(p, lone)) continue;
        const double d = Dist(p->GetPosition(), lone->GetPosition());
        // The first usable pad is accepted without a layer test as a fallback, so a pad that
        // shares no copper layer with the group still gets a line. Later pads must be both closer
        // and on a shared layer.
        if (best == nullptr) {
          best = p;
          bestD = d;
        } else if (d < bestD && Net.PadsShareCopperLayer(p, lone)) {
          best = p;
          bestD = d;
        }
      }
      if (best != nullptr) g.AddMember(FlyTrack(lone, best));
    }
  }

  // ---- pad-less tracks ----
  const TTrack* Pool = nullptr;

  // The reference segment of F at an end: its single segment, or the figure at
  // that end.
  const TTrackSeg* Reference(const TTrack& f, bool atEnd) const {
    // The reference supplies the layer, and in FindNearTouch also the width, that other copper is
    // compared with. It is null when the figure at that end is a flying line or a via, and both
    // searches then find nothing.
    if (f.GetSegCount() == 1 && f.GetFlyCount() == 0) return f.GetSeg(0);
    return f.FindSegBySeqNo(atEnd ? f.GetStoredFigCount() : 1);
  }

  // Calls visit(track, isMember) over every group's members then added tracks,
  // group by group, until it answers true.
  template <class Visit>
  TTrack* FirstCandidate(const Visit& visit) const {
    // The order sets the priority: an earlier group beats a later one, and within a group its
    // members beat its added tracks, even when a later candidate would lie closer.
    for (const auto& g : Groups) {
      for (std::int32_t i = 0; i < g->Record.GetTrackCount(); ++i)
        if (visit(*g->Record.GetTrack(i), true)) return g->Record.GetTrack(i);
      for (std::int32_t i = 0; i < g->Record.GetPendingCount(); ++i)
        if (visit(*g->Record.GetPendingTrack(i), false)) return g->Record.GetPendingTrack(i);
    }
    return nullptr;
  }

  bool PoolViaSpansAt(TPoint p, std::int32_t layer) const {
    if (Pool == nullptr) return false;
    for (const auto& v : Pool->ViaFigures())
      if (v->GetPosition() == p && ViaSpans(v.get(), layer)) return true;
    return false;
  }

  // Looks for a track with a figure ending exactly on F's end point and copper of F's layer there,
  // then checks how well that track is tied to its pads. A null result sends the caller on to
  // FindNearTouch.
  TTrack* FindExactTouch(const TTrack& f, bool atEnd) const {
    const TTrackSeg* r = Reference(f, atEnd);
    if (r == nullptr) return nullptr;
    const TPoint p = atEnd ? f.GetEndPoint() : f.GetStartPoint();
    const bool single = f.GetSegCount() == 1 && f.GetFlyCount() == 0;
    const std::int32_t layer = r->GetLayer();
    return FirstCandidate([&](const TTrack& c, bool member) {
      bool touches = false;
      for (std::int32_t n = 1; n <= c.GetStoredFigCount() && !touches; ++n) {
        TPoint a{0, 0}, b{0, 0};
        // A sequence number belongs to a segment, a flying line or another figure such as a via;
        // the last kind is skipped, since only segments and flying lines offer end points here.
        const TTrackSeg* s = c.FindSegBySeqNo(n);
        const TSigFly* fl = s == nullptr ? c.FindFlyBySeqNo(n) : nullptr;
        if (s != nullptr) {
          a = s->GetStartPoint();
          b = s->GetEndPoint();
        } else if (fl != nullptr) {
          a = fl->GetStartPoint();
          b = fl->GetEndPoint();
        } else {
          continue;
        }
        if (a != p && b != p) continue;
        const TTrackSeg* next = c.FindSegBySeqNo(n + 1);
        // Layer contact comes in three ways: the touching figure is a segment on F's layer, it
        // ends at the point and the next segment is on that layer, or a pool via at the point
        // spans the layer.
        touches = (s != nullptr && s->GetLayer() == layer) || (b == p && next != nullptr && next->GetLayer() == layer) ||
                  PoolViaSpansAt(p, layer);
      }
      if (!touches) return false;
      const bool sOn = c.GetStartPad() != nullptr && c.GetStartPad()->GetPosition() == c.GetStartPoint();
      const bool eOn = c.GetEndPad() != nullptr && c.GetEndPad()->GetPosition() == c.GetEndPoint();
      // A member track must have pads centred on both ends to be accepted. An added track, or any
      // track when F is one lone segment, needs only one.
      if (single || !member) return sOn || eOn;
      return sOn && eOn;
    });
  }

  // The looser search: copper counts when end points come within reach of each other, and the
  // candidate's pads are not examined. Callers therefore have to cope with missing pads.
  TTrack* FindNearTouch(const TTrack& f, bool atEnd) const {
    const TTrackSeg* r = Reference(f, atEnd);
    if (r == nullptr) return nullptr;
    const TPoint p = atEnd ? f.GetEndPoint() : f.GetStartPoint();
    const std::int32_t layer = r->GetLayer(), half = r->GetWidth() / 2;
    bool viaReaches = false;
    // The answer depends only on F's end, so it is worked out once for all candidates. When a pool
    // via reaches that end on F's layer, the layer of the candidate's figure no longer matters.
    if (Pool != nullptr)
      for (const auto& v : Pool->ViaFigures()) viaReaches = viaReaches || v->HitTestOnLayer(half, p, layer);
    return FirstCandidate([&](const TTrack& c, bool) {
      for (std::int32_t n = 1; n <= c.GetStoredFigCount(); ++n) {
        TPoint a{0, 0}, b{0, 0};
        std::int32_t reach = half;
        const TTrackSeg* s = c.FindSegBySeqNo(n);
        const TSigFly* fl = s == nullptr ? c.FindFlyBySeqNo(n) : nullptr;
        if (s != nullptr) {
          a = s->GetStartPoint();
          b = s->GetEndPoint();
          // Two round ends touch when their centres are no further apart than the sum of the half
          // widths: widths 20 and 10 give a reach of 15. A flying line has no width to add, so its
          // reach stays at half the width of F.
          reach = half + s->GetWidth() / 2;
        } else if (fl != nullptr) {
          a = fl->GetStartPoint();
          b = fl->GetEndPoint();
        } else {
          continue;
        }
        for (int e = 0; e < 2; ++e) {
          if (Dist(e == 0 ? a : b, p) > reach) continue;
          const TTrackSeg* adj = c.FindSegBySeqNo(e == 0 ? n - 1 : n + 1);
          if ((s != nullptr && s->GetLayer() == layer) || (adj != nullptr && adj->GetLayer() == layer) || viaReaches)
            return true;
        }
      }
      return false;
    });
  }

  // With one pad missing the other is returned whatever its distance, and with both missing the
  // result is null. Equal distances give the start pad.
  static TElecPad* NearestOf(const TTrack& t, TPoint q) {
    TElecPad* s = t.GetStartPad();
    TElecPad* e = t.GetEndPad();
    if (s == nullptr) return e;
    if (e == nullptr) return s;
    return Dist(e->GetPosition(), q) < Dist(s->GetPosition(), q) ? e : s;
  }
  // Only pads whose track end is reported as connected are considered (1 is the start, 2 the end),
  // so the result is null when neither end is, even if pads are assigned.
  static TElecPad* ConnectedNearestOf(const TTrack& t, TPoint q) {
    const bool s = t.IsEndConnected(1), e = t.IsEndConnected(2);
    if (s && e) return NearestOf(t, q);
    TElecPad* pad = nullptr;
    if (s) pad = t.GetStartPad();
    if (e) pad = t.GetEndPad();
    return pad;
  }
  // Keeps F from getting the same pad at both ends: if x is one of the track's pads, the opposite
  // one is returned, which may be null and then makes AttachFreeTrack refuse the track.
  static TElecPad* FacingOf(const TTrack& t, const TElecPad* x, TPoint q) {
    if (SamePad(t.GetStartPad(), x)) return t.GetEndPad();
    if (SamePad(t.GetEndPad(), x)) return t.GetStartPad();
    return NearestOf(t, q);
  }

  // Both ends of F touch copper exactly: the pads only.
  static bool PadsForExactBoth(const TTrack& f, const TTrack& a, const TTrack& b, TElecPad*& sp, TElecPad*& ep) {
    auto padOfBAwayFrom = [&](const TElecPad* x) -> TElecPad* {
      if (SamePad(b.GetStartPad(), x)) return b.IsEndConnected(2) ? b.GetEndPad() : nullptr;
      if (SamePad(b.GetEndPad(), x)) return b.IsEndConnected(1) ? b.GetStartPad() : nullptr;
      return ConnectedNearestOf(b, f.GetEndPoint());
    };
    if (a.IsEndConnected(1) && a.IsEndConnected(2)) {
      // A lies at F's start and B at its end. If B holds both pads of A, F would add no new pair
      // and is refused. With one shared pad, the two outer ones are taken: A joining pads 1 and 2
      // and B joining 2 and 3 give F the pads 1 and 3. With none shared, each side offers its
      // nearest connected pad.
      const bool sInB = b.GetPadEnd(a.GetStartPad()) != 0, eInB = b.GetPadEnd(a.GetEndPad()) != 0;
      if (sInB && eInB) return false;
      if (!sInB && !eInB) {
        sp = ConnectedNearestOf(a, f.GetStartPoint());
        ep = ConnectedNearestOf(b, f.GetEndPoint());
      } else {
        sp = eInB ? a.GetStartPad() : a.GetEndPad();
        const TElecPad* onB = eInB ? a.GetEndPad() : a.GetStartPad();
        ep = SamePad(b.GetStartPad(), onB) ? (b.IsEndConnected(2) ? b.GetEndPad() : nullptr)
                                           : (b.IsEndConnected(1) ? b.GetStartPad() : nullptr);
      }
      return sp != nullptr && ep != nullptr;
    }
    // At most one end of A is connected here, so that pad is the only choice for F's start. B must
    // then supply a connected pad other than it.
    sp = nullptr;
    if (a.IsEndConnected(1)) sp = a.GetStartPad();
    if (a.IsEndConnected(2)) sp = a.GetEndPad();
    if (sp == nullptr) return false;
    ep = padOfBAwayFrom(sp);
    return ep != nullptr;
  }

  // Gives a track without pads a pad at each end and places it in a group, or answers false.
  // Points and flying lines are altered only after both pads are known, so a refused track still
  // has its original geometry when the caller turns it into plain copper.
  bool AttachFreeTrack(TTrack* f) {
    const std::int32_t n = f->GetStoredFigCount();
    if (f->FindViaBySeqNo(1) != nullptr || f->FindViaBySeqNo(n) != nullptr) return false;
    const bool single = f->GetSegCount() == 1 && f->GetFlyCount() == 0;
    TSigFly* startFly = f->FindFlyBySeqNo(1);
    TSigFly* endFly = f->FindFlyBySeqNo(n);
    const bool startSeg = f->FindSegBySeqNo(1) != nullptr, endSeg = f->FindSegBySeqNo(n) != nullptr;
    TElecPad* sp = nullptr;
    TElecPad* ep = nullptr;
    // Copper at both ends: each end looks for an exact touch and then for a near one. The end with
    // the exact touch chooses its pad first, and the other end takes a pad facing it, so the
    // better contact decides.
    if (single || (startSeg && endSeg)) {
      TTrack* a = FindExactTouch(*f, false);
      TTrack* b = nullptr;
      bool aExact = a != nullptr, bExact = false;
      if (a != nullptr) {
        b = FindExactTouch(*f, true);
        bExact = b != nullptr;
        if (b == nullptr) b = FindNearTouch(*f, true);
      } else {
        a = FindNearTouch(*f, false);
        if (a == nullptr) return false;
        b = FindExactTouch(*f, true);
        bExact = b != nullptr;
        if (b == nullptr) b = FindNearTouch(*f, true);
      }
      if (a == nullptr || b == nullptr) return false;
      if (aExact && bExact) {
        if (!PadsForExactBoth(*f, *a, *b, sp, ep)) return false;
      } else if (aExact) {
        sp = ConnectedNearestOf(*a, f->GetStartPoint());
        ep = FacingOf(*b, sp, f->GetEndPoint());
      } else if (bExact) {
        ep = ConnectedNearestOf(*b, f->GetEndPoint());
        sp = FacingOf(*a, ep, f->GetStartPoint());
      } else {
        sp = NearestOf(*a, f->GetStartPoint());
        ep = FacingOf(*b, sp, f->GetEndPoint());
      }
      if (sp == nullptr || ep == nullptr) return false;
      // An end that touches copper exactly needs no flying line and stays where it is; only its
      // pad is recorded. For the others the line has to be added before the end point is moved,
      // because it starts from the old end of the copper.
      if (!bExact) {
        AppendFly(*f, f->GetEndPoint(), ep->GetPosition());
        f->SetEndPoint(ep->GetPosition());
      }
      if (!aExact) {
        InsertFlyAt(*f, 1, sp->GetPosition(), f->GetStartPoint());
        f->SetStartPoint(sp->GetPosition());
      }
    } else if (startFly != nullptr && endSeg) {
      TTrack* b = FindExactTouch(*f, true);
      const bool exact = b != nullptr;
      if (b == nullptr) b = FindNearTouch(*f, true);
      if (b == nullptr) return false;
      ep = exact ? ConnectedNearestOf(*b, f->GetEndPoint()) : NearestOf(*b, f->GetEndPoint());
      if (ep == nullptr) return false;
      // The loose flying end has no copper to follow, so it is drawn to the nearest pad other than
      // the one already found for the copper end.
      sp = Net.FindNearestOtherPad(f->GetStartPoint(), ep);
      if (sp == nullptr) return false;
      startFly->SetStartPoint(sp->GetPosition());
      f->SetStartPoint(sp->GetPosition());
      if (!exact) {
        AppendFly(*f, f->GetEndPoint(), ep->GetPosition());
        f->SetEndPoint(ep->GetPosition());
      }
    } else if (startSeg && endFly != nullptr) {
      TTrack* a = FindExactTouch(*f, false);
      const bool exact = a != nullptr;
      if (a == nullptr) a = FindNearTouch(*f, false);
      if (a == nullptr) return false;
      sp = exact ? ConnectedNearestOf(*a, f->GetStartPoint()) : NearestOf(*a, f->GetStartPoint());
      if (sp == nullptr) return false;
      ep = Net.FindNearestOtherPad(f->GetEndPoint(), sp);
      if (ep == nullptr) return false;
      if (!exact) {
        InsertFlyAt(*f, 1, sp->GetPosition(), f->GetStartPoint());
        f->SetStartPoint(sp->GetPosition());
        // The insertion at number 1 alters the track's flying lines and the numbering, so the
        // closing line is fetched again by the new last number before it is stretched.
        endFly = f->FindFlyBySeqNo(f->GetStoredFigCount());
      }
      endFly->SetEndPoint(ep->GetPosition());
      f->SetEndPoint(ep->GetPosition());
    } else if (startFly != nullptr && endFly != nullptr) {
      // With flying lines at both ends no copper is consulted; both are stretched to the nearest
      // pads, which must differ. The caller drops tracks without segments, so the first and last
      // lines are separate figures.
      sp = Net.FindNearestPad(f->GetStartPoint());
      if (sp == nullptr) return false;
      ep = Net.FindNearestOtherPad(f->GetEndPoint(), sp);
      if (ep == nullptr) return false;
      startFly->SetStartPoint(sp->GetPosition());
      endFly->SetEndPoint(ep->GetPosition());
      f->SetStartPoint(sp->GetPosition());
      f->SetEndPoint(ep->GetPosition());
    } else {
      return false;
    }
    // Place finds the group through the pads, so they are set first.
    f->SetStartPad(sp);
    f->SetEndPad(ep);
    Place(f);
    return true;
  }
};

}  // namespace

void TOptimizeSingleNet_Net::ConvertTracksToCopper(const std::vector<TTrack*>& tracks) {
  // Walking backwards fixes the order in which the new lines and arcs enter the net.
  for (std::size_t i = tracks.size(); i-- > 0;) {
    for (const auto& s : tracks[i]->Segments()) {
      if (s->GetIsArc() == 0) {
        TPCBLine line;
        line.SetNetID(NetID);
        line.SetLayer(s->GetLayer());
        line.SetStartPoint(s->GetStartPoint());
        line.SetEndPoint(s->GetEndPoint());
        line.SetWidth(s->GetWidth());
        AddLine(&line, 0);
        continue;
      }
      // Angles are whole ten-thousandths of a degree from 0 up to a full turn. A point straight
      // along positive Y from the centre gives 900000; along negative Y, atan2 yields -90, which
      // becomes 270 and so 2700000. The coordinates are widened to double before subtracting to
      // avoid integer overflow.
      auto angle = [&](TPoint p) {
        const TPoint c = s->GetArcCenter();
        double deg = std::atan2(static_cast<double>(p.Y) - c.Y, static_cast<double>(p.X) - c.X) * 180.0 / 3.14159265357;
        if (deg < 0) deg += 360.0;
        return static_cast<std::int32_t>(std::nearbyint(deg * 10000.0));
      };
      std::int32_t a = angle(s->GetStartPoint()), b = angle(s->GetEndPoint());
      // For direction 1 the start and end angles trade places, so that the stored arc covers the
      // same sweep as the segment.
      if (s->GetArcDirection() == 1) std::swap(a, b);
      TPCBArc arc;
      arc.SetNetID(NetID);
      arc.SetLayer(s->GetLayer());
      arc.SetWidth(s->GetWidth());
      arc.SetGeometry(s->GetArcCenter(), s->GetRadius(), a, b);
      AddArc(&arc, 0);
    }
  }
}

void TOptimizeSingleNet_Net::RebuildConnectionGroups(TOwnedTracks& loops) {
  // 1. Sort. Tracks leave the net's list as plain pointers owned by this step
  // until they are handed back or freed.
  TRawTracks full, half, freeList;
  {
    TOwnedTracks stay;
    // The pool track and tracks already marked complete stay in the net and take no part in the
    // grouping. The rest are released and split by how many pads they have: two, one or none.
    // Stronger kinds are placed first, as the weaker ones attach to their copper.
    for (auto& t : TrackList) {
      if (t->GetTrackID() == 0 || IsComplete(t.get())) {
        stay.push_back(std::move(t));
        continue;
      }
      const bool s = t->GetStartPad() != nullptr, e = t->GetEndPad() != nullptr;
      (s && e ? full : (s || e) ? half : freeList).push_back(t.release());
    }
    TrackList = std::move(stay);
  }
  const TTrack* pool = FindTrackByID(0);
  TGroupWork work{*this, {}, pool};
  TGroups& groups = work.Groups;

  // 2. Full tracks into groups.
  while (!full.empty()) {
    groups.push_back(std::make_unique<TGroup>());
    TGroup& g = *groups.back();
    g.AddMember(full.front());
    full.erase(full.begin());
    // The scan restarts after each addition because the new pads may match a track passed over
    // earlier. With tracks 1-2, 3-4 and 2-3, the group starts from 1-2, skips 3-4, takes 2-3 and
    // only then can take 3-4.
    for (bool again = true; again;) {
      again = false;
      for (std::size_t i = 0; i < full.size(); ++i)
        if (g.Pads.Has(full[i]->GetStartPad()) || g.Pads.Has(full[i]->GetEndPad())) {
          g.AddMember(full[i]);
          full.erase(full.begin() + static_cast<std::ptrdiff_t>(i));
          again = true;
          break;
        }
    }
  }

  // 3. Half tracks.
  {
    TRawTracks kept;
    // A half track with no segments, or whose segments all lie within pads, adds no connection and
    // is freed here.
    for (TTrack* t : half) {
      if (t->GetSegCount() == 0 || AllStubsOnPads(*t, PadList))
        delete t;
      else
        kept.push_back(t);
    }
    half = std::move(kept);
  }
  // With no full tracks an empty group stands in. FindGroupForTrack fills it with the first track
  // placed, and step 6 removes it if it still has no pads.
  if (groups.empty()) groups.push_back(std::make_unique<TGroup>());
  // Bound tracks are moved out only after a whole pass, so that during the pass they remain in the
  // list as copper for the other half tracks to meet. Tracks that arrived with just an end pad go
  // out with the first call.
  auto placeBound = [&]() {
    TRawTracks rest;
    for (TTrack* t : half) {
      if (t->GetEndPad() != nullptr)
        work.Place(t);
      else
        rest.push_back(t);
    }
    half = std::move(rest);
  };
  // 3.3 End on another half track's copper.
  for (TTrack* t : half) {
    if (t->GetEndPad() != nullptr) continue;
    for (TTrack* u : half) {
      // Two tracks from the same pad are not joined to each other, as that would add no new
      // connection.
      if (u == t || SamePad(u->GetStartPad(), t->GetStartPad()) ||
          (u->GetStartPad() == nullptr && t->GetStartPad() == nullptr))
        continue;
      TPoint joint{0, 0};
      if (!JointTest(*t, *u, pool, joint)) continue;
      bool valid = false;
      TElecPad* pad = ChoosePad(*t, *u, joint, valid);
      if (valid && pad != nullptr) {
        MoveEndToJoint(*t, joint);
        t->SetEndPad(pad);
      }
      // The first track that passes the joint test settles the matter, even when it yields no pad;
      // T then stays unbound for the steps below.
      break;
    }
  }
  placeBound();
  // 3.4 End on a group's copper.
  for (std::size_t i = half.size(); i-- > 0;) {
    TTrack* t = half[i];
    for (auto& g : groups) {
      bool bound = false;
      for (std::int32_t m = 0; m < g->Record.GetTrackCount(); ++m) {
        const TTrack* u = g->Record.GetTrack(m);
        TPoint joint{0, 0};
        if (!JointTest(*t, *u, pool, joint)) continue;
        bool valid = false;
        TElecPad* pad = ChoosePad(*t, *u, joint, valid);
        if (!valid || pad == nullptr) continue;
        MoveEndToJoint(*t, joint);
        t->SetEndPad(pad);
        bound = true;
      }
      if (bound) {
        SetComplete(t, g->Pads.Has(t->GetStartPad()));
        g->AddAdded(t);
        half.erase(half.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
  }
  // 3.5 End at a T-junction on another half track.
  for (TTrack* t : half) {
    if (t->GetEndPad() != nullptr) continue;
    for (TTrack* u : half) {
      if (u == t || SamePad(u->GetStartPad(), t->GetStartPad())) continue;
      TTrackSeg* g = JunctionTest(*t, *u);
      if (g == nullptr) continue;
      bool valid = false;
      TElecPad* pad = ChoosePad(*t, *u, t->GetEndPoint(), valid);
      if (!valid || pad == nullptr) break;
      // The cut turns the junction into an end point of two segments. Later searches such as
      // FindExactTouch compare figure ends only and would otherwise miss it.
      SplitAt(*u, g, t->GetEndPoint());
      t->SetEndPad(pad);
      break;
    }
  }
  placeBound();
  // 3.6 End at a T-junction on a group's copper: members of all groups first,
  // then the added tracks of all groups.
  for (std::size_t i = half.size(); i-- > 0;) {
    TTrack* t = half[i];
    TGroup* boundTo = nullptr;
    for (int pass = 0; pass < 2 && boundTo == nullptr; ++pass)
      for (auto& grp : groups) {
        const std::int32_t n = pass == 0 ? grp->Record.GetTrackCount() : grp->Record.GetPendingCount();
        // The loop does not stop at the first match: each fitting track of the group is cut at the
        // junction and the last one gives the pad. Further groups are then left alone.
        for (std::int32_t m = 0; m < n; ++m) {
          TTrack* u = pass == 0 ? grp->Record.GetTrack(m) : grp->Record.GetPendingTrack(m);
          TTrackSeg* g = JunctionTest(*t, *u);
          if (g == nullptr) continue;
          bool valid = false;
          TElecPad* pad = ChoosePad(*t, *u, t->GetEndPoint(), valid);
          if (!valid || pad == nullptr) continue;
          SplitAt(*u, g, t->GetEndPoint());
          t->SetEndPad(pad);
          boundTo = grp.get();
        }
        if (boundTo != nullptr) break;
      }
    if (boundTo != nullptr) {
      SetComplete(t, boundTo->Pads.Has(t->GetStartPad()));
      boundTo->AddAdded(t);
      half.erase(half.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // 3.7 End at the nearest free pad.
  if (PadList.size() >= 2) {
    for (std::size_t i = half.size(); i-- > 0;) {
      TTrack* t = half[i];
      if (t->GetStartPad() == nullptr) continue;
      // The pads that member tracks join to the start pad.
      TPadSet joined;
      // Pads already reachable from the start pad are ruled out, since a line to one of them would
      // join nothing new. With members 1-2 and 2-3 and a start at pad 1, the set grows to 1, 2 and
      // 3, and pad 4 is chosen even if pad 2 is nearer. Each round adds a pad, so the loop ends.
      joined.Add(t->GetStartPad());
      for (bool grew = true; grew;) {
        grew = false;
        for (auto& g : groups)
          for (std::int32_t m = 0; m < g->Record.GetTrackCount(); ++m) {
            const TTrack* u = g->Record.GetTrack(m);
            const bool s = joined.Has(u->GetStartPad()), e = joined.Has(u->GetEndPad());
            if (s != e && u->GetStartPad() != nullptr && u->GetEndPad() != nullptr) {
              joined.Add(s ? u->GetEndPad() : u->GetStartPad());
              grew = true;
            }
          }
      }
      TElecPad* best = nullptr;
      double bestD = 0;
      for (TElecPad* p : PadList) {
        if (joined.Has(p)) continue;
        const double d = Dist(p->GetPosition(), t->GetEndPoint());
        if (best == nullptr || d < bestD) {
          best = p;
          bestD = d;
        }
      }
      if (best == nullptr) continue;
      // A closing flying line is stretched to the pad instead of gaining a second one behind it.
      // If the copper already ends on the pad's centre, no line is needed.
      if (TSigFly* f = t->FindFlyBySeqNo(t->GetStoredFigCount())) {
        f->SetEndPoint(best->GetPosition());
      } else if (t->GetEndPoint() != best->GetPosition()) {
        AppendFly(*t, t->GetEndPoint(), best->GetPosition());
      }
      t->SetEndPad(best);
      t->SetEndPoint(best->GetPosition());
      work.Place(t);
      half.erase(half.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // 3.8 The rest becomes plain copper.
  ConvertTracksToCopper(half);
  // The conversion reads the segments and leaves the tracks allocated, so they are freed only now.
  for (TTrack* t : half) delete t;
  half.clear();

  // 4. Free tracks.
  {
    TRawTracks keep;
    // An attached track joins a group at once and can serve as copper for the free tracks after
    // it. Refused ones are not tried again, so the order of the list influences the result.
    for (TTrack* t : freeList) {
      if (t->GetSegCount() == 0) {
        delete t;
      } else if (!work.AttachFreeTrack(t)) {
        keep.push_back(t);
      }
    }
    ConvertTracksToCopper(keep);
    for (TTrack* t : keep) delete t;
  }

  // 5. Merge the groups.
  work.MergeGroups();

  // 6. Lone pads.
  if (groups.size() == 1 && groups.front()->Pads.List.empty()) {
    // A group without pads offers nothing to tie to. Its tracks are freed and the group removed,
    // which lets the branch below start afresh from the net's own pads.
    for (std::int32_t i = 0; i < groups.front()->Record.GetTrackCount(); ++i) delete groups.front()->Record.GetTrack(i);
    for (std::int32_t i = 0; i < groups.front()->Record.GetPendingCount(); ++i)
      delete groups.front()->Record.GetPendingTrack(i);
    groups.clear();
  }
  if (groups.size() == 1) {
    work.TieLonePads(*groups.front());
  } else if (groups.empty() && PadList.size() >= 2) {
    // No track gave a group, so the first two pads are joined by a flying line and the remaining
    // pads are tied to one of these two. A net with fewer than two pads gets no group.
    groups.push_back(std::make_unique<TGroup>());
    groups.front()->AddMember(work.FlyTrack(PadList[0], PadList[1]));
    work.TieLonePads(*groups.front());
  }

  // 7. Loop tracks.
  for (std::size_t i = loops.size(); i-- > 0;) {
    std::unique_ptr<TTrack> loop = std::move(loops[i]);
    loops.pop_back();
    if (groups.empty()) continue;
    TGroup& g = *groups.front();
    bool onStart = false, onEnd = false;
    // Both ends of the loop must lie on member tracks, though not necessarily the same one;
    // otherwise the loop is freed as it goes out of scope. Accepted loops enter as added tracks,
    // so they do not count as copper for the loops that follow.
    for (std::int32_t m = 0; m < g.Record.GetTrackCount(); ++m) {
      onStart = onStart || PointOnTrack(*g.Record.GetTrack(m), loop->GetStartPoint());
      onEnd = onEnd || PointOnTrack(*g.Record.GetTrack(m), loop->GetEndPoint());
    }
    if (!onStart || !onEnd) continue;
    TElecPad* endPad = nullptr;
    double bestD = 0;
    for (TElecPad* p : g.Pads.List) {
      if (SamePad(p, loop->GetStartPad())) continue;
      const double d = Dist(p->GetPosition(), loop->GetEndPoint());
      if (endPad == nullptr || d < bestD) {
        endPad = p;
        bestD = d;
      }
    }
    loop->SetEndPad(endPad);
    // The pads trade ends when the new end pad is closer to the loop's start than the start pad
    // is, for example 2 against 7. NormaliseTrack has to follow, because the pads have changed
    // ends while the figures have not.
    if (endPad != nullptr && loop->GetStartPad() != nullptr &&
        Dist(loop->GetStartPoint(), endPad->GetPosition()) <
            Dist(loop->GetStartPoint(), loop->GetStartPad()->GetPosition())) {
      TElecPad* s = loop->GetStartPad();
      loop->SetStartPad(endPad);
      loop->SetEndPad(s);
      NormaliseTrack(*loop);
    }
    g.AddAdded(loop.release());
  }

  // 8. Hand back.
  if (groups.size() == 1) {
    TGroup& g = *groups.front();
    // Merging has left at most one group. Its tracks go back under the net's ownership behind
    // those that stayed, members before added ones; without a group the net keeps just the tracks
    // that stayed.
    for (std::int32_t i = 0; i < g.Record.GetTrackCount(); ++i) TrackList.emplace_back(g.Record.GetTrack(i));
    for (std::int32_t i = 0; i < g.Record.GetPendingCount(); ++i) TrackList.emplace_back(g.Record.GetPendingTrack(i));
  } else {
    for (auto& g : groups) {
      for (std::int32_t i = 0; i < g->Record.GetTrackCount(); ++i) delete g->Record.GetTrack(i);
      for (std::int32_t i = 0; i < g->Record.GetPendingCount(); ++i) delete g->Record.GetPendingTrack(i);
    }
  }
}

}  // namespace board
