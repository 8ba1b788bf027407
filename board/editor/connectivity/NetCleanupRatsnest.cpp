// The last steps of the net clean-up: flying lines merged, flying-line tracks
// over copper that already joins their pads dropped, the ratsnest rebuilt from
// the groups of routed tracks, and the tracks numbered and re-chained. Also the
// flying lines that tie a net's copper shapes to its nearest pads.

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "board/editor/connectivity/NetCleanup.h"
#include "board/editor/connectivity/NetCleanupWork.h"

namespace board {

using namespace cleanup;

namespace {

// Decides which flying lines a net still needs and then finishes its tracks. One pass replaces
// flying lines by runs of copper that already link their pads, or drops them; a later one splits
// routed tracks at shared vias, groups them by common pads and keeps flying lines that tie groups
// together, adding new ones for lone pads. During both passes raw pointers own the tracks, so each
// must end up deleted or back in TrackList. After figures are moved, the stored count has to be
// refreshed before a track's last figure is looked up. The rest numbers the tracks, ties copper
// shapes to pads, and runs the whole clean-up on a work copy that is written back.
bool IsFlyTrack(const TTrack& t) { return t.GetSegCount() == 0 && t.GetViaCount() == 0 && t.GetFlyCount() == 1; }

}  // namespace

// ---- step 6 ----
void TOptimizeSingleNet_Net::MergeAllFlyLines() {
  for (auto& t : TrackList) t->MergeFlies();
}

// ---- step 7 ----
namespace {

// Segments of a and b on one layer sharing an end: per segment of a, only the
// first segment of b with a common end counts.
bool SegmentsTouch(const TTrack& a, const TTrack& b, TPoint& at) {
  for (const auto& s : a.Segments())
    for (const auto& g : b.Segments()) {
      const TPoint sa = s->GetStartPoint(), sb = s->GetEndPoint(), ga = g->GetStartPoint(), gb = g->GetEndPoint();
      TPoint common{0, 0};
      if (sa == ga || sa == gb) {
        common = sa;
      } else if (sb == ga || sb == gb) {
        common = sb;
      } else {
        continue;
      }
      if (s->GetLayer() != g->GetLayer()) break;
      at = common;
      return true;
    }
  return false;
}

bool BothEndsConnected(const TTrack& t) { return t.IsEndConnected(1) && t.IsEndConnected(2); }

// Must run before SnapFlyEndsToPads, which finds the last flying line through the stored count;
// moving or deleting figures can leave that count out of step.
void Rechain(TTrack& t) {
  t.SetFigCount(t.GetFigCount());
  t.Reorder(1);
}

// A first or last flying line that stops short of its pad's centre is pulled onto it.
void SnapFlyEndsToPads(TTrack& t) {
  // In a track of a single flying line, number 1 is also the last number, so both blocks may move
  // the same figure, one end each.
  if (TSigFly* f = t.FindFlyBySeqNo(1); f != nullptr && t.GetStartPad() != nullptr &&
                                         f->GetStartPoint() != t.GetStartPad()->GetPosition()) {
    f->SetStartPoint(t.GetStartPad()->GetPosition());
    t.SetStartPoint(t.GetStartPad()->GetPosition());
  }
  if (TSigFly* f = t.FindFlyBySeqNo(t.GetStoredFigCount()); f != nullptr && t.GetEndPad() != nullptr &&
                                                            f->GetEndPoint() != t.GetEndPad()->GetPosition()) {
    f->SetEndPoint(t.GetEndPad()->GetPosition());
    t.SetEndPoint(t.GetEndPad()->GetPosition());
  }
}

// Unlinks all the flying lines of the track, from the last index down. The stored count is not
// touched here, so callers reset it themselves.
void DropFly(TTrack& t) {
  while (t.GetFlyCount() > 0) t.UnlinkFlyAt(t.GetFlyCount() - 1);
}

// Moves the figures of `from` between p and q into `to`; false when none lie there.
bool MoveRange(TTrack& from, TTrack& to, TPoint p, TPoint q) {
  // A first number still at zero or below means that no run was found, and both tracks are then
  // left as they were. The copy has to come before the delete, since the source figures are gone
  // afterwards.
  std::int32_t first = 0, last = 0;
  from.FindSeqRange(p, q, first, last);
  if (first <= 0 || last < first) return false;
  to.CopyRange(&from, first, last);
  from.DeleteRange(first, last);
  return true;
}

}  // namespace

// Works on raw pointers between emptying the list and refilling it at the end, so an early return
// in between would lose tracks. A flying line handled here is deleted, turned into a track of real
// copper, or kept as it is.
void TOptimizeSingleNet_Net::RemoveRedundantFlyTracks() {
  if (TrackList.empty()) return;
  // 1-2. Every track, last first, into one group; the flying-line tracks go to
  // F in the order of the net's list.
  std::vector<TTrack*> members, added, flies;
  for (auto& t : TrackList)
    if (t->GetStoredFigCount() == 1 && t->FindFlyBySeqNo(1) != nullptr) flies.push_back(t.get());
  for (std::size_t i = TrackList.size(); i-- > 0;) {
    // The pointers in flies were taken before this release and stay valid, because releasing gives
    // up ownership without destroying the track. The later clear then removes empty slots only.
    TTrack* t = TrackList[i].release();
    if (!(t->GetStoredFigCount() == 1 && t->FindFlyBySeqNo(1) != nullptr)) members.push_back(t);
  }
  TrackList.clear();
  // Members by pad and by segment end, rebuilt after every change of the
  // members, so a flying-line track looks only at the tracks that can matter.
  bool stale = true;
  std::unordered_map<std::uint64_t, std::vector<TTrack*>> byPad;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> byEnd;
  auto pointKey = [](TPoint p) {
    // X fills the upper half and Y the lower. Going through the unsigned 32-bit type stops a
    // negative Y from spreading into the upper half: X 1 and Y -1 give 0x00000001FFFFFFFF.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.X)) << 32) | static_cast<std::uint32_t>(p.Y);
  };
  auto refresh = [&]() {
    // Rebuilding only on demand lets several changes share one rebuild. Because byEnd stores
    // positions in members, each change to that vector or to a member's pads or segments must set
    // stale first.
    if (!stale) return;
    stale = false;
    byPad.clear();
    byEnd.clear();
    for (std::size_t m = 0; m < members.size(); ++m) {
      TTrack* t = members[m];
      for (const TElecPad* pad : {t->GetStartPad(), t->GetEndPad()})
        if (pad != nullptr) {
          auto& list = byPad[pad->SamePadKey()];
          // Members are entered one after another, so a repeat of the same track can only be the
          // newest entry; looking at the back is enough to avoid duplicates.
          if (list.empty() || list.back() != t) list.push_back(t);
        }
      for (const auto& s : t->Segments())
        for (const TPoint p : {s->GetStartPoint(), s->GetEndPoint()}) {
          auto& list = byEnd[pointKey(p)];
          if (list.empty() || list.back() != m) list.push_back(m);
        }
    }
  };
  auto reaching = [&](const TElecPad* pad) {
    refresh();
    if (pad == nullptr) return std::vector<TTrack*>{};
    const auto it = byPad.find(pad->SamePadKey());
    return it != byPad.end() ? it->second : std::vector<TTrack*>{};
  };
  // Positions, ascending, of the members with a segment end on a segment end of
  // the listed tracks.
  auto sharingEnds = [&](const std::vector<TTrack*>& list) {
    refresh();
    std::vector<std::size_t> out;
    for (const TTrack* x : list)
      for (const auto& s : x->Segments())
        for (const TPoint p : {s->GetStartPoint(), s->GetEndPoint()})
          if (const auto it = byEnd.find(pointKey(p)); it != byEnd.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    // The set intersection further down needs both of its inputs sorted, and removing repeats
    // keeps a member from being tried twice. Layers are not part of the key, so this is a coarse
    // filter and SegmentsTouch still decides.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  };
  auto pairTouch = [](const std::vector<TTrack*>& l1, const std::vector<TTrack*>& l2, TTrack*& a, TTrack*& b,
                      TPoint& at) {
    // A track found in both lists is not compared with itself, since its own segments would match
    // at once. The outputs a and b are set only on success.
    for (TTrack* x : l1)
      for (TTrack* y : l2)
        if (x != y && SegmentsTouch(*x, *y, at)) {
          a = x;
          b = y;
          return true;
        }
    return false;
  };
  // 3-4. Reroute through a third track.
  for (std::size_t i = 0; i < flies.size();) {
    TTrack* f = flies[i];
    const auto l1 = reaching(f->GetStartPad()), l2 = reaching(f->GetEndPad());
    TTrack* a = nullptr;
    TTrack* b = nullptr;
    TPoint at{0, 0};
    // The pads are already linked by two touching tracks, so no third one is needed; the flying
    // line stays for the shortening step below.
    if (pairTouch(l1, l2, a, b, at)) {
      ++i;
      continue;
    }
    TTrack* third = nullptr;
    TPoint r{0, 0}, q{0, 0};
    // Only a member sharing segment ends with both lists can touch both.
    std::vector<std::size_t> both;
    {
      const auto s1 = sharingEnds(l1), s2 = sharingEnds(l2);
      std::set_intersection(s1.begin(), s1.end(), s2.begin(), s2.end(), std::back_inserter(both));
    }
    for (const std::size_t m : both) {
      TTrack* t = members[m];
      // The third track has to be a bridge between the two lists; one that reaches either pad
      // itself is already in one of them.
      if (Reaches(*t, f->GetStartPad()) || Reaches(*t, f->GetEndPad())) continue;
      bool toL1 = false, toL2 = false;
      for (TTrack* x : l1)
        if (SegmentsTouch(*t, *x, r)) {
          toL1 = true;
          break;
        }
      for (TTrack* y : l2)
        if (SegmentsTouch(*t, *y, q)) {
          toL2 = true;
          break;
        }
      if (toL1 && toL2) {
        third = t;
        break;
      }
    }
    if (third == nullptr || third->GetEndPad() == nullptr || !BothEndsConnected(*third)) {
      ++i;
      continue;
    }
    // The next flying line slides into position i, so the index is not raised on the paths that
    // erase.
    flies.erase(flies.begin() + static_cast<std::ptrdiff_t>(i));
    stale = true;
    // Both lists meet the third track at the same point, so there is no run of copper to hand over
    // and the flying line is simply dropped.
    if (r == q) {
      delete f;
      continue;
    }
    TTrack& t = *third;
    // From here f stops being a flying line: it keeps its pads but is emptied, so that it can take
    // the figures of the third track between r and q.
    DropFly(*f);
    f->SetFigCount(0);
    f->SetStartPoint(r);
    f->SetEndPoint(q);
    const TPoint ts = t.GetStartPoint(), te = t.GetEndPoint();
    TTrack* piece = nullptr;
    bool moved = false;
    // When r or q is an end of t, the run is cut from that end and t shrinks to the other point:
    // if r is the start of t, then t now starts at q.
    if (r == ts || r == te || q == te || q == ts) {
      moved = MoveRange(t, *f, r, q);
      if (r == ts) {
        t.SetStartPoint(q);
      } else if (r == te) {
        t.SetEndPoint(q);
      } else if (q == te) {
        t.SetEndPoint(r);
      } else {
        t.SetStartPoint(r);
      }
    } else {
      std::int32_t first = 0, last = 0;
      t.FindSeqRange(r, q, first, last);
      if (first > 0 && last >= first) {
        // Here the run lies inside t, which falls into three parts. If t has figures 1 to 7 and
        // the run is 3 to 5, f takes 3 to 5, the head takes 1 and 2, and t keeps 6 and 7.
        moved = true;
        f->CopyRange(&t, first, last);
        t.DeleteRange(first, last);
        // The figures ahead of the run form a piece of their own.
        auto head = NewTrack(NetID);
        head->SetTrackID(t.GetTrackID());
        head->SetStartPad(t.GetStartPad());
        head->SetEndPad(t.GetEndPad());
        head->SetStartPoint(ts);
        std::int32_t lo = 0;
        // Leaves lo at first - 1, or at 0 when the run begins with figure 1; in that case there is
        // nothing to move into the head.
        for (std::int32_t n = 1; n < first; ++n) lo = n;
        if (lo > 0) {
          head->CopyRange(&t, 1, lo);
          t.DeleteRange(1, lo);
        }
        const TTrackSeg* firstSeg = f->FindSegBySeqNo(first);
        const TPoint p1 = firstSeg != nullptr ? firstSeg->GetStartPoint() : r;
        head->SetEndPoint(p1);
        // Either r or q may come first along t. The head ends at p1, where the run begins, and
        // what remains of t starts at the other of the two points.
        t.SetStartPoint(p1 == r ? q : r);
        piece = head.release();
      }
    }
    Rechain(*f);
    Rechain(t);
    SnapFlyEndsToPads(*f);
    SnapFlyEndsToPads(t);
    if (piece != nullptr) {
      Rechain(*piece);
      SnapFlyEndsToPads(*piece);
      // The head joins the members at once, so later flying lines can use it. The rerouted f waits
      // in added until the shortening step is over and is not searched before then.
      members.push_back(piece);
    }
    // With both points inside t and no run found between them, f received no figures and would be
    // an empty track.
    if (!moved && piece == nullptr && !(r == ts || r == te || q == te || q == ts)) {
      delete f;
      continue;
    }
    added.push_back(f);
  }
  // 5. Shorten through touching tracks.
  for (std::size_t i = 0; i < flies.size();) {
    TTrack* f = flies[i];
    const auto l1 = reaching(f->GetStartPad()), l2 = reaching(f->GetEndPad());
    TTrack* a = nullptr;
    TTrack* b = nullptr;
    TPoint p{0, 0};
    bool found = false;
    for (TTrack* x : l1) {
      for (TTrack* y : l2)
        if (x != y && SegmentsTouch(*x, *y, p)) {
          a = x;
          b = y;
          found = true;
          break;
        }
      if (found) break;
    }
    // The pads of a or b are about to be reassigned, or a is cut, so both need an end pad and two
    // connected ends. Otherwise the flying line is kept for the last test.
    if (!found || a->GetEndPad() == nullptr || b->GetEndPad() == nullptr || !BothEndsConnected(*a) ||
        !BothEndsConnected(*b)) {
      ++i;
      continue;
    }
    flies.erase(flies.begin() + static_cast<std::ptrdiff_t>(i));
    stale = true;
    // If a ends right at the touching point, it already covers the way from the start pad of f to
    // there. Its far pad becomes the end pad of f, its figures stay as they are, and the flying
    // line is no longer needed.
    if (p == a->GetStartPoint() || p == a->GetEndPoint()) {
      if (SamePad(a->GetStartPad(), f->GetStartPad()))
        a->SetEndPad(f->GetEndPad());
      else
        a->SetStartPad(f->GetEndPad());
      delete f;
      continue;
    }
    // The mirror case: b ends at the touching point, so its far pad becomes the start pad of f.
    if (p == b->GetStartPoint() || p == b->GetEndPoint()) {
      if (SamePad(b->GetEndPad(), f->GetEndPad()))
        b->SetStartPad(f->GetStartPad());
      else
        b->SetEndPad(f->GetStartPad());
      delete f;
      continue;
    }
    // The point lies inside both tracks, so a is cut there. If a runs from S through p to E, f
    // takes the part from S to p and a keeps p to E; when a ends at the start pad of f, the roles
    // of its ends swap.
    DropFly(*f);
    f->SetFigCount(0);
    f->SetEndPoint(p);
    if (SamePad(a->GetStartPad(), f->GetStartPad())) {
      f->SetStartPoint(a->GetStartPoint());
      MoveRange(*a, *f, a->GetStartPoint(), p);
      a->SetStartPoint(p);
    } else {
      f->SetStartPoint(a->GetEndPoint());
      MoveRange(*a, *f, p, a->GetEndPoint());
      a->SetEndPoint(p);
    }
    f->SetNetID(NetID);
    Rechain(*f);
    Rechain(*a);
    SnapFlyEndsToPads(*f);
    SnapFlyEndsToPads(*a);
    added.push_back(f);
  }
  // 6. Added tracks become members, last first.
  for (std::size_t i = added.size(); i-- > 0;) members.push_back(added[i]);
  // 7. Drop joined flying lines, the last first; a kept one counts for the rest.
  // Pads joined through a chain of member tracks are those of one set of a
  // union-find over the members' pads; kept flying lines join their pads' sets.
  {
    std::unordered_map<std::uint64_t, std::uint64_t> parent;
    auto find = [&](std::uint64_t k) {
      std::uint64_t root = k;
      for (;;) {
        // A pad seen for the first time becomes the root of its own set, so no separate set-up of
        // keys is needed. The second loop then points each key on the path straight at the root,
        // which keeps later lookups short.
        const auto it = parent.try_emplace(root, root).first;
        if (it->second == root) break;
        root = it->second;
      }
      while (k != root) {
        const auto it = parent.find(k);
        k = it->second;
        it->second = root;
      }
      return root;
    };
    auto join = [&](const TTrack* t) {
      if (t->GetStartPad() == nullptr || t->GetEndPad() == nullptr) return;
      // Links one root under the other. When both pads are in one set already, the root is just
      // assigned to itself. Tracks lacking a pad join nothing.
      parent[find(t->GetStartPad()->SamePadKey())] = find(t->GetEndPad()->SamePadKey());
    };
    for (const TTrack* m : members) join(m);
    // Take flying lines A-B, B-C and A-C with no member tracks: A-C is looked at first and kept,
    // B-C is kept, and A-B is deleted because A and B are by then in one set. One without both
    // pads is never deleted here.
    for (std::size_t i = flies.size(); i-- > 0;) {
      TTrack* f = flies[i];
      const bool joined = f->GetStartPad() != nullptr && f->GetEndPad() != nullptr &&
                          find(f->GetStartPad()->SamePadKey()) == find(f->GetEndPad()->SamePadKey());
      if (joined) {
        delete f;
      } else {
        join(f);
        members.push_back(f);
      }
    }
  }
  // 8. Back into the net's list, last first.
  for (std::size_t i = members.size(); i-- > 0;) TrackList.emplace_back(members[i]);
}

// ---- step 13 ----
namespace {

// Splits U where it passes through via v of T; the piece beyond the via, or nil.
std::unique_ptr<TTrack> SplitTrackAtVia(const TTrack& t, const TElecVia& v, TTrack& u, bool nearTest) {
  if (!BothEndsConnected(u) || u.GetSegCount() == 0 || u.FindViaBySeqNo(u.GetStoredFigCount()) != nullptr) return {};
  // Tracks that share a pad with t are left whole, as the later grouping by pads puts them
  // together without a split.
  if (u.GetPadEnd(t.GetStartPad()) != 0 || u.GetPadEnd(t.GetEndPad()) != 0) return {};
  const TPoint p = v.GetPosition();
  if (nearTest && PointOnTrack(u, p)) return {};
  std::int32_t k = 0;
  TTrackSeg* seg = nullptr;
  // The last figure is not tried, because nothing would lie beyond it, nor is a segment that a
  // flying line follows. The exact test wants the segment to end on the via's centre; the near
  // test accepts an end within half the segment's width.
  for (std::int32_t n = 1; n < u.GetStoredFigCount() && seg == nullptr; ++n) {
    TTrackSeg* s = u.FindSegBySeqNo(n);
    if (s == nullptr || u.FindFlyBySeqNo(n + 1) != nullptr) continue;
    const bool fits = nearTest ? v.HitTestOnLayer(s->GetWidth() / 2, s->GetEndPoint(), s->GetLayer())
                               : s->GetEndPoint() == p && v.GetLayerPan(s->GetLayer()) != nullptr;
    if (fits) {
      k = n;
      seg = s;
    }
  }
  if (seg == nullptr) return {};
  // Both halves will end at the via, so they take the pad of t that lies nearer to it. That shared
  // pad is what later puts them in one group with t.
  TElecPad* pad = t.GetStartPad();
  if (t.GetEndPad() != nullptr &&
      (pad == nullptr || Dist(t.GetEndPad()->GetPosition(), p) < Dist(pad->GetPosition(), p)))
    pad = t.GetEndPad();
  auto n = NewTrack(u.GetNetID());
  // The piece must copy the old end of u before u is given the via as its new end below. It runs
  // from that old end back to the via.
  n->SetStartPad(u.GetEndPad());
  n->SetStartPoint(u.GetEndPoint());
  n->SetEndPad(pad);
  n->SetEndPoint(p);
  u.SetEndPad(pad);
  u.SetEndPoint(p);
  // Figures beyond k move over in reverse: with six figures and k at 3, numbers 6, 5 and 4 become
  // 1, 2 and 3 of the piece, and u keeps 1 to 3. The count of u falls with each so that it ends at
  // k.
  for (std::int32_t m = u.GetStoredFigCount(); m > k; --m) {
    const std::int32_t no = n->GetStoredFigCount() + 1;
    if (const TTrackSeg* s = u.FindSegBySeqNo(m)) {
      TTrackSeg copy;
      copy.Assign(static_cast<const TBaseTrackSeg*>(s));
      ReverseSeg(&copy);
      copy.SetSeqNo(no);
      n->AddSeg(static_cast<const TBaseTrackSeg*>(&copy));
      u.DeleteSegBySeqNo(m);
    } else if (const TElecVia* w = u.FindViaBySeqNo(m)) {
      TElecVia copy;
      copy.Assign(static_cast<const TBaseElecVia*>(w));
      copy.SetSeqNo(no);
      n->AddVia(static_cast<const TBaseElecVia*>(&copy));
      u.DeleteViaBySeqNo(m);
    } else if (const TSigFly* f = u.FindFlyBySeqNo(m)) {
      InsertFlyAt(*n, no, f->GetEndPoint(), f->GetStartPoint());
      u.DeleteFlyBySeqNo(m);
    }
    u.SetFigCount(u.GetStoredFigCount() - 1);
  }
  // After a near hit the copper stops short of the via's centre, so each half gets a straight stub
  // to it. The arc flag is cleared because the stub is copied from a segment that may be an arc.
  if (seg->GetEndPoint() != p) {
    TTrackSeg stub;
    stub.Assign(static_cast<const TBaseTrackSeg*>(seg));
    stub.SetIsArc(0);
    stub.SetStartPoint(seg->GetEndPoint());
    stub.SetEndPoint(p);
    stub.SetSeqNo(u.GetStoredFigCount() + 1);
    u.AddSeg(static_cast<const TBaseTrackSeg*>(&stub));
    stub.SetSeqNo(n->GetStoredFigCount() + 1);
    n->AddSeg(static_cast<const TBaseTrackSeg*>(&stub));
  }
  return n;
}

}  // namespace

// Takes the flying-line tracks out, builds groups of routed tracks that hang together through
// pads, and puts back flying lines only where they tie groups. From the grouping until the
// hand-back the groups carry the tracks as raw pointers.
void TOptimizeSingleNet_Net::RebuildRatsnest() {
  // 1. Take out the flying-line tracks, last first.
  std::vector<TTrack*> flies;
  for (std::size_t i = TrackList.size(); i-- > 0;)
    if (IsFlyTrack(*TrackList[i])) {
      flies.push_back(TrackList[i].release());
      TrackList.erase(TrackList.begin() + static_cast<std::ptrdiff_t>(i));
    }
  // With no flying-line track nothing was removed, so the list is left as it stands, without any
  // splitting.
  if (flies.empty()) return;
  if (TrackList.empty()) {
    for (std::size_t i = flies.size(); i-- > 0;) TrackList.emplace_back(flies[i]);
    return;
  }
  // 2-3. Split routed tracks that pass through another track's via.
  for (std::size_t n = TrackList.size(); n-- > 0;) {
    TTrack& t = *TrackList[n];
    if (t.GetViaCount() == 0 || !BothEndsConnected(t)) continue;
    // Fixed before the vias are tried, so pieces cut off for this track are not split again for
    // it. Tracks handled later in the loop read a new count and do see those pieces.
    const std::size_t count = TrackList.size();
    for (std::int32_t vi = 0; vi < t.GetViaCount(); ++vi) {
      const TElecVia& v = *t.GetVia(vi);
      std::unique_ptr<TTrack> piece;
      // All tracks get the exact test before any gets the near one, so an exact fit wins wherever
      // it is in the list. Each via splits one track at most.
      for (int nearTest = 0; nearTest < 2 && piece == nullptr; ++nearTest)
        for (std::size_t u = 0; u < count && piece == nullptr; ++u)
          if (u != n) piece = SplitTrackAtVia(t, v, *TrackList[u], nearTest == 1);
      if (piece != nullptr) TrackList.push_back(std::move(piece));
    }
  }
  // 4. Group the routed tracks by their pads. A pad belongs to one group at
  // most, since groups sharing a pad merge at once.
  TGroups groups;
  // Holds plain pointers to groups. They survive moves inside the vector because the groups live
  // on the heap, but each pad must be claimed again before its group is erased.
  std::unordered_map<std::uint64_t, TGroup*> owner;
  auto ownerOf = [&](const TElecPad* pad) -> TGroup* {
    if (pad == nullptr) return nullptr;
    const auto it = owner.find(pad->SamePadKey());
    return it != owner.end() ? it->second : nullptr;
  };
  auto positionOf = [&](const TGroup* g) {
    for (std::size_t i = 0; i < groups.size(); ++i)
      if (groups[i].get() == g) return i;
    return groups.size();
  };
  auto claim = [&](TGroup* g, const TTrack* t) {
    for (const TElecPad* pad : {t->GetStartPad(), t->GetEndPad()})
      if (pad != nullptr) owner[pad->SamePadKey()] = g;
  };
  for (auto& owned : TrackList) {
    TTrack* t = owned.release();
    TGroup* a = ownerOf(t->GetStartPad());
    TGroup* b = ownerOf(t->GetEndPad());
    // One group found through both pads counts once. The swap below it then makes sure that a is
    // set whenever either pad has an owner, so a null a means a new group.
    if (a == b) b = nullptr;
    if (a == nullptr) std::swap(a, b);
    if (a == nullptr) {
      groups.push_back(std::make_unique<TGroup>());
      groups.back()->AddMember(t);
      claim(groups.back().get(), t);
      continue;
    }
    // The last group found in list order takes the track and the other one.
    std::size_t pa = positionOf(a);
    // With owners at positions 0 and 2, the group at 2 takes the track and then the tracks of the
    // group at 0, and goes to the end of the vector.
    if (b != nullptr && positionOf(b) > pa) {
      std::swap(a, b);
      pa = positionOf(a);
    }
    std::unique_ptr<TGroup> into = std::move(groups[pa]);
    groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(pa));
    into->AddMember(t);
    claim(into.get(), t);
    if (b != nullptr) {
      const std::size_t pb = positionOf(b);
      for (std::int32_t m = 0; m < b->Record.GetTrackCount(); ++m) {
        into->AddMember(b->Record.GetTrack(m));
        // Points the pads of the absorbed group at the new owner before that group is destroyed;
        // the map would otherwise keep a dangling pointer.
        claim(into.get(), b->Record.GetTrack(m));
      }
      for (std::int32_t m = 0; m < b->Record.GetPendingCount(); ++m) into->AddAdded(b->Record.GetPendingTrack(m));
      groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(pb));
    }
    groups.push_back(std::move(into));
  }
  TrackList.clear();
  // 5. Keep only flying lines that join two groups.
  for (std::size_t i = flies.size(); i-- > 0 && groups.size() >= 2;) {
    // The vector was filled last first, so reading it from the back takes the flying lines in list
    // order. Once a single group is left the loop stops, and the remaining ones are deleted at the
    // end.
    TTrack* f = flies[i];
    std::vector<std::size_t> holding;
    bool both = false;
    for (std::size_t g = 0; g < groups.size(); ++g) {
      const bool s = groups[g]->Pads.Has(f->GetStartPad()), e = groups[g]->Pads.Has(f->GetEndPad());
      both = both || (s && e);
      if (s || e) holding.push_back(g);
    }
    flies.erase(flies.begin() + static_cast<std::ptrdiff_t>(i));
    // One group already holds both pads, so this flying line would add no connection.
    if (both) {
      delete f;
      continue;
    }
    // Neither pad is known to a group yet, so the flying line starts one, which later flying lines
    // can tie to others.
    if (holding.empty()) {
      groups.push_back(std::make_unique<TGroup>());
      groups.back()->AddMember(f);
      continue;
    }
    // The groups holding either pad merge into the first of them, and the
    // flying line follows their tracks.
    TGroup& into = *groups[holding.front()];
    for (std::size_t h = 1; h < holding.size(); ++h) {
      TGroup& other = *groups[holding[h]];
      for (std::int32_t m = 0; m < other.Record.GetTrackCount(); ++m) into.AddMember(other.Record.GetTrack(m));
      for (std::int32_t m = 0; m < other.Record.GetPendingCount(); ++m) into.AddAdded(other.Record.GetPendingTrack(m));
    }
    into.AddMember(f);
    // Erases from the highest position down so that the lower ones stay right: with 1, 3 and 4
    // holding, 4 and 3 go and 1 remains with everything.
    for (std::size_t h = holding.size(); h-- > 1;) groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(holding[h]));
  }
  // 6. Lone pads.
  for (TElecPad* pad : PadList) {
    bool held = false;
    for (const auto& g : groups) held = held || g->Pads.Has(pad);
    // The groups are looked at afresh for each pad. If lone pads A and B are nearest to each
    // other, the turn of A creates the line A-B, and B is then found held and gets no second line.
    if (held) continue;
    TElecPad* other = FindNearestOtherPad(pad->GetPosition(), pad);
    if (other == nullptr || SamePad(other, pad)) continue;
    auto t = NewTrack(NetID);
    t->SetStartPad(pad);
    t->SetEndPad(other);
    t->SetStartPoint(pad->GetPosition());
    t->SetEndPoint(other->GetPosition());
    AppendFly(*t, pad->GetPosition(), other->GetPosition());
    t->SetNetName(Name);
    TGroup* into = nullptr;
    bool both = false;
    for (auto& g : groups)
      if (g->Pads.Has(pad) || g->Pads.Has(other)) {
        into = g.get();
        both = g->Pads.Has(pad) && g->Pads.Has(other);
        break;
      }
    if (into == nullptr) {
      // A group without members is filled before a new one is made.
      for (auto& g : groups)
        if (g->Empty()) {
          into = g.get();
          break;
        }
    }
    if (into == nullptr) {
      groups.push_back(std::make_unique<TGroup>());
      into = groups.back().get();
    }
    SetComplete(t.get(), both);
    into->AddMember(t.get());
    // Read after the track was added, so the number includes the track itself: the first in a
    // group gets 1.
    t->SetTrackID(into->Record.GetTrackCount());
    t.release();
  }
  // 7. Join the groups still apart.
  MergeGroupsIntoFirst(groups, *this);
  // 8. Hand back.
  if (groups.size() == 1) {
    // Ownership returns to the list here, the group's own tracks first and its pending ones after
    // them.
    TGroup& g = *groups.front();
    for (std::int32_t m = 0; m < g.Record.GetTrackCount(); ++m) TrackList.emplace_back(g.Record.GetTrack(m));
    for (std::int32_t m = 0; m < g.Record.GetPendingCount(); ++m) TrackList.emplace_back(g.Record.GetPendingTrack(m));
  }
  // These were not looked at because a single group was left, so they could not have joined
  // anything.
  for (TTrack* f : flies) delete f;
}

// ---- step 14 ----
void TOptimizeSingleNet_Net::RenumberAndRechain() {
  if (TrackList.empty()) return;
  for (std::size_t i = 0; i < TrackList.size(); ++i) {
    TTrack& t = *TrackList[i];
    // Numbers follow list order from 1 without gaps. With three tracks the counter below ends at
    // 3, so the next track added by raising it first gets 4.
    t.SetTrackID(static_cast<std::int32_t>(i) + 1);
    t.SetNetID(NetID);
    Rechain(t);
  }
  LastTrackID = GetTrackCount();
}

// ---- copper shapes ----
void TOptimizeNetCopper_Net::AddCopperTracks() {
  if (NetID == 0 || PadList.empty()) return;
  // Shared by all kinds of shape: the track runs from the pad nearest the anchor to the anchor
  // itself, and bind records the shape as its end through the setter for its type. No end pad is
  // set.
  auto add = [this](auto* shape, TPoint anchor, auto bind) {
    if (shape == nullptr) return;
    TElecPad* pad = FindNearestPad(anchor);
    if (pad == nullptr) return;
    auto t = std::make_unique<TTrack>();
    t->SetTrackID(++LastTrackID);
    t->SetNetID(NetID);
    t->SetStartPad(pad);
    t->SetStartPoint(pad->GetPosition());
    t->SetEndPoint(anchor);
    // Counts on a newly made TTrack already holding a flying line numbered 1; here it is only
    // placed and given its identifiers, not added.
    TSigFly* f = t->FindFlyBySeqNo(1);
    f->SetStartPoint(pad->GetPosition());
    f->SetEndPoint(anchor);
    f->SetTrackID(t->GetTrackID());
    f->SetNetID(NetID);
    f->UpdateOutline();
    bind(*t, shape);
    TrackList.push_back(std::move(t));
  };
  for (const auto& s : Rectangles.List)
    add(s.get(), s->GetCorner1(), [](TTrack& t, TPCBRectangle* r) { t.SetEndRectangle(r); });
  // The anchor is the leftmost point of the circle: centre (100, 50) with radius 20 gives (80,
  // 50).
  for (const auto& s : Circles.List)
    add(s.get(), TPoint{s->GetCenterX() - s->GetRadius(), s->GetCenterY()},
        [](TTrack& t, TPCBCircle* c) { t.SetEndCircle(c); });
  for (const auto& s : Polygons.List) {
    // Taking the front of an empty point list would be undefined, so such a polygon gets no track.
    if (s->GetPoints().empty()) continue;
    add(s.get(), s->GetPoints().front(), [](TTrack& t, TPCBPolygon* p) { t.SetEndPolygon(p); });
  }
  for (const auto& s : Arcs.List) add(s.get(), s->GetStartPoint(), [](TTrack& t, TPCBArc* a) { t.SetEndArc(a); });
  for (const auto& s : Lines.List)
    add(s.get(), TPoint{s->GetX1(), s->GetY1()}, [](TTrack& t, TPCBLine* l) { t.SetEndLine(l); });
}

// The caller supplies the work net, which is overwritten first and still holds the cleaned tracks
// on return. The result reaches net only through the copy back at the end.
void CleanUpNet(TSingleNet& net, std::uint8_t mode, TOptimizeSingleNet_Net& work) {
  // The copy renumbers its tracks; the pool is known by identifier 0, so the
  // source's identifiers and counter are put back.
  work.Assign(&net);
  // Tracks are paired by index, so this counts on Assign keeping their number and order. It must
  // come before Optimize, which would otherwise see the copy's own numbering.
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) work.GetTrack(i)->SetTrackID(net.GetTrack(i)->GetTrackID());
  work.SetLastTrackID(net.GetLastTrackID());
  work.Optimize(mode);
  const std::int32_t last = work.GetLastTrackID();
  net.Assign(&work);
  // Copying back has the same effect on net as the first copy had on the work net, so the
  // identifiers set by the clean-up are restored one by one, and then the counter.
  for (std::int32_t i = 0; i < work.GetTrackCount(); ++i) net.GetTrack(i)->SetTrackID(work.GetTrack(i)->GetTrackID());
  net.SetLastTrackID(last);
}

}  // namespace board
