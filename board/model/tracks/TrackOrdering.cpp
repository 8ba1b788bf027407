// Restoring a track's chain: Orient turns figures so that each starts where the
// previous one ended, Reorder numbers them 1..n in connection order. Both walk
// from the start point taking, in each round, the figure that continues the
// connection by fixed preferences (via, zero-length flying line, flying line,
// segment); the branch stage then attaches the figures left over.
//
// The walks index the figures by point, so a round costs the figures at the
// current point rather than the whole track.
#include <algorithm>
#include <unordered_map>

#include "board/model/pads/Pan.h"
#include "board/model/pads/Via.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/SegFlyChain.h"
#include "board/model/tracks/Track.h"

namespace board {

namespace {

// Packs X into the high and Y into the low 32 bits. Each goes through uint32 first, since a
// negative Y widened directly would spread its sign bits over X: (1, -1) gives 0x00000001FFFFFFFF.
std::uint64_t Key(TPoint p) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.X)) << 32) | static_cast<std::uint32_t>(p.Y);
}

TPoint StartOf(const TTrackSeg* s) { return s->GetStartPoint(); }
TPoint StartOf(const TSigFly* f) { return f->GetStartPoint(); }
// A via starts and ends at its position, which lets TPool index it like the other figures.
TPoint StartOf(const TElecVia* v) { return v->GetPosition(); }
TPoint EndOf(const TTrackSeg* s) { return s->GetEndPoint(); }
TPoint EndOf(const TSigFly* f) { return f->GetEndPoint(); }
TPoint EndOf(const TElecVia* v) { return v->GetPosition(); }

// One input list of a walk: figures in list order, those taken marked, indexed
// by start (and end) point.
template <class Figure>
struct TPool {
  // Indexes are appended in ascending order, and First relies on that to stop early. The keys are
  // the points held at this moment, so a figure that is turned later must already be taken, or it
  // would be looked up at the wrong end.
  void Add(Figure* figure) {
    ByStart[Key(StartOf(figure))].push_back(static_cast<std::int32_t>(Items.size()));
    ByEnd[Key(EndOf(figure))].push_back(static_cast<std::int32_t>(Items.size()));
    Items.push_back(figure);
    Taken.push_back(0);
    ++Left;
  }
  // The lowest index not taken whose start (or, with ends, end) is p and that
  // passes the test; -1 when none.
  template <class Test>
  std::int32_t First(TPoint p, bool ends, Test test) const {
    std::int32_t best = -1;
    auto scan = [&](const std::unordered_map<std::uint64_t, std::vector<std::int32_t>>& index) {
      auto it = index.find(Key(p));
      if (it == index.end()) return;
      for (std::int32_t i : it->second) {
        // The lists ascend, so nothing from here on can beat the best. With starts {4, 9} and ends
        // {2, 6}, the start scan gives 4 and the end scan improves it to 2; with ends {6} it stops
        // at once.
        if (best >= 0 && i >= best) break;
        if (Taken[static_cast<std::size_t>(i)] == 0 && test(Items[static_cast<std::size_t>(i)])) {
          best = i;
          break;
        }
      }
    };
    scan(ByStart);
    if (ends) scan(ByEnd);
    return best;
  }
  std::int32_t First(TPoint p, bool ends) const {
    return First(p, ends, [](const Figure*) { return true; });
  }
  // Every index not taken that starts at p, in list order.
  std::vector<std::int32_t> AllAt(TPoint p) const {
    std::vector<std::int32_t> found;
    auto it = ByStart.find(Key(p));
    if (it == ByStart.end()) return found;
    for (std::int32_t i : it->second)
      if (Taken[static_cast<std::size_t>(i)] == 0) found.push_back(i);
    return found;
  }
  // The index must not be taken yet: Left is unsigned and would be lowered twice for the same
  // figure.
  Figure* Take(std::int32_t i) {
    Taken[static_cast<std::size_t>(i)] = 1;
    --Left;
    return Items[static_cast<std::size_t>(i)];
  }
  std::vector<Figure*> Remaining() const {
    std::vector<Figure*> rest;
    for (std::size_t i = 0; i < Items.size(); ++i)
      if (Taken[i] == 0) rest.push_back(Items[i]);
    return rest;
  }

  std::vector<Figure*> Items;
  std::vector<std::uint8_t> Taken;
  std::unordered_map<std::uint64_t, std::vector<std::int32_t>> ByStart, ByEnd;
  std::size_t Left = 0;
};

// The figures already walked; it refers to them and owns nothing.
struct TScratch {
  // Opens a gap in the numbering: with 1, 2, 3, Shift(2, 1) leaves 1, 3, 4 and frees 2. It reaches
  // only figures in these lists, so a newcomer is added after the shift or it would be moved as
  // well.
  void Shift(std::int32_t from, std::int32_t delta) {
    auto shift = [&](auto& list) {
      for (auto* f : list)
        if (f->GetSeqNo() >= from) f->SetSeqNo(f->GetSeqNo() + delta);
    };
    shift(Segs);
    shift(Vias);
    shift(Flies);
  }
  std::int32_t Count() const { return static_cast<std::int32_t>(Segs.size() + Vias.size() + Flies.size()); }
  std::vector<TTrackSeg*> Segs;
  std::vector<TElecVia*> Vias;
  std::vector<TSigFly*> Flies;
};

// The via to take among candidates: with a last segment only those spanning its
// layer; the smallest span wins, the first on a tie. -1 when none qualifies.
std::int32_t ChooseVia(const TPool<TElecVia>& pool, const std::vector<std::int32_t>& candidates,
                       const TTrackSeg* lastSeg) {
  std::int32_t best = -1, bestSpan = 0;
  for (std::int32_t i : candidates) {
    const TElecVia* via = pool.Items[static_cast<std::size_t>(i)];
    if (lastSeg != nullptr && !via->SpansLayer(lastSeg->GetLayer())) continue;
    // The strict comparison keeps the earlier via on equal spans: spans 4, 2, 2 choose the second
    // candidate.
    if (best < 0 || via->GetSpan() < bestSpan) {
      best = i;
      bestSpan = via->GetSpan();
    }
  }
  return best;
}

// The walk from the start point. With numbering the figures get 1..; otherwise
// segments and flying lines met by their end are turned around and a link is
// recorded for each segment and flying line taken.
struct TWalk {
  TPool<TTrackSeg> S;
  TPool<TElecVia> V;
  // Flying lines whose start equals their end; the others go to F. The two are taken under
  // different conditions, so they are kept apart.
  TPool<TSigFly> Z;
  TPool<TSigFly> F;
  TScratch Scratch;
  // Filled in walk order when orienting only; the branch stage then uses it as its chain. When
  // numbering, the chain is rebuilt from Scratch instead.
  std::vector<TExtendTrackSegFly> Links;
  bool Numbering = true;

  // Track order becomes pool order, and since First returns the lowest index, it settles which of
  // several equally fitting figures is taken.
  void Collect(TTrack& track) {
    for (std::int32_t i = 0; i < track.GetViaCount(); ++i) V.Add(track.GetVia(i));
    for (std::int32_t i = 0; i < track.GetSegCount(); ++i) S.Add(track.GetSeg(i));
    for (std::int32_t i = 0; i < track.GetFlyCount(); ++i) {
      TSigFly* f = track.GetFly(i);
      (f->GetStartPoint() == f->GetEndPoint() ? Z : F).Add(f);
    }
  }

  // Each round looks at p, the end of the figure taken last, and at what kind that figure was.
  // After the first take exactly one of lastSeg, lastVia and lastFly is set, and the layer tests
  // depend on it. A round that does not end the walk takes at least one figure, so the loop is
  // finite.
  void Run(TTrack& track) {
    // The count covers all figures of the track, including those the walk may not reach.
    if (Numbering) track.SetFigCount(static_cast<std::int32_t>(F.Left + Z.Left + S.Left + V.Left));
    const std::int32_t total = static_cast<std::int32_t>(F.Left + Z.Left + S.Left + V.Left);
    TPoint p = track.GetStartPoint();
    std::int32_t i = 1;
    TTrackSeg* lastSeg = nullptr;
    TElecVia* lastVia = nullptr;
    TSigFly* lastFly = nullptr;
    auto number = [&](auto* figure) {
      if (Numbering) figure->SetSeqNo(i);
      ++i;
    };
    auto takeSeg = [&](std::int32_t index) {
      TTrackSeg* s = S.Take(index);
      // Turned before p moves on, so that the end read below is the far one. A segment with both
      // ends at p stays as it is. When numbering, figures are matched by their start only, so
      // there is nothing to turn.
      if (!Numbering && s->GetEndPoint() == p && s->GetStartPoint() != p) s->Reverse();
      number(s);
      Scratch.Segs.push_back(s);
      if (!Numbering) AddLink(s, nullptr);
      lastSeg = s;
      lastVia = nullptr;
      lastFly = nullptr;
      p = s->GetEndPoint();
    };
    auto takeFly = [&](TPool<TSigFly>& pool, std::int32_t index) {
      TSigFly* f = pool.Take(index);
      if (!Numbering && f->GetEndPoint() == p && f->GetStartPoint() != p) {
        const TPoint start = f->GetStartPoint();
        f->SetStartPoint(f->GetEndPoint());
        f->SetEndPoint(start);
      }
      number(f);
      Scratch.Flies.push_back(f);
      if (!Numbering) AddLink(nullptr, f);
      lastFly = f;
      lastSeg = nullptr;
      lastVia = nullptr;
      p = f->GetEndPoint();
    };
    const bool ends = !Numbering;
    bool took = true;
    while (took && i <= total) {
      took = true;
      // A via is neither the first figure nor taken directly after another via.
      if (lastVia == nullptr && i != 1) {
        const std::vector<std::int32_t> candidates = V.AllAt(p);
        const std::int32_t vi = ChooseVia(V, candidates, lastSeg);
        if (vi >= 0) {
          // Kept because lastSeg is cleared below, while the choice of the next segment still
          // needs the layer the walk came from.
          const TTrackSeg* before = lastSeg;
          TElecVia* via = V.Take(vi);
          number(via);
          Scratch.Vias.push_back(via);
          lastVia = via;
          lastSeg = nullptr;
          lastFly = nullptr;
          const std::int32_t zi = Z.First(p, false);
          // The candidates were gathered before this via was taken, so more than one means another
          // via still waits here. Taking the zero-length line clears lastVia, which lets the next
          // round take that via: via, line, via.
          const bool others = candidates.size() > 1;
          if (zi >= 0 && others) {
            takeFly(Z, zi);
          } else if (zi >= 0) {
            // With a single via, up to two segments within its span are taken: the first on
            // another layer than the one before, then the last on the same layer. Coming from
            // layer 1 with items 3 (layer 1), 5 (layer 2), 7 (layer 1) and 8 (layer 2), it takes
            // 5, then 7. The zero-length line itself stays in its pool for a later round.
            std::int32_t remembered = -1, other = -1;
            for (std::size_t k = 0; k < S.Items.size(); ++k) {
              const TTrackSeg* s = S.Items[k];
              if (S.Taken[k] != 0 || !via->SpansLayer(s->GetLayer())) continue;
              if (!(s->GetStartPoint() == p || (ends && s->GetEndPoint() == p))) continue;
              if (before != nullptr && s->GetLayer() == before->GetLayer()) {
                remembered = static_cast<std::int32_t>(k);
              } else if (other < 0) {
                other = static_cast<std::int32_t>(k);
              }
            }
            if (other >= 0) takeSeg(other);
            if (remembered >= 0) takeSeg(remembered);
          } else if (before != nullptr) {
            // Coming from a segment, a change of layer through the via is preferred. If there is
            // none, the next round accepts a segment on any layer the via spans.
            const std::int32_t si = S.First(p, ends, [&](const TTrackSeg* s) {
              return via->SpansLayer(s->GetLayer()) && s->GetLayer() != before->GetLayer();
            });
            if (si >= 0) takeSeg(si);
          }
          continue;
        }
      }
      // A segment that goes on along the same layer holds back the zero-length line. It does not
      // hold back the flying lines of F, which are still tried before that segment.
      const bool blocked = lastSeg != nullptr && S.First(p, ends, [&](const TTrackSeg* s) {
                                                   return s->GetLayer() == lastSeg->GetLayer();
                                                 }) >= 0;
      if (!blocked) {
        if (const std::int32_t zi = Z.First(p, false); zi >= 0) {
          takeFly(Z, zi);
          continue;
        }
      }
      // A line of F is not taken directly after another flying line, whereas a zero-length line
      // may be.
      if (lastFly == nullptr) {
        if (const std::int32_t fi = F.First(p, ends); fi >= 0) {
          takeFly(F, fi);
          continue;
        }
      }
      const std::int32_t si = S.First(p, ends, [&](const TTrackSeg* s) {
        // After a via the segment must lie within its span, after a segment on the same layer;
        // after a flying line, or at the start, any layer will do.
        if (lastVia != nullptr) return lastVia->SpansLayer(s->GetLayer());
        if (lastSeg != nullptr) return s->GetLayer() == lastSeg->GetLayer();
        return true;
      });
      if (si >= 0) {
        takeSeg(si);
        continue;
      }
      took = false;
    }
  }

  void AddLink(TTrackSeg* s, TSigFly* f) {
    TExtendTrackSegFly link;
    link.SetKind(s != nullptr ? TExtendTrackSegFly::kSegment : TExtendTrackSegFly::kFly);
    link.SetSegment(s);
    link.SetFly(f);
    Links.push_back(link);
  }

  // Links of the flying lines, then of the segments, left over; each list from
  // its last figure to its first.
  std::vector<TExtendTrackSegFly> LeftOverLinks() const {
    std::vector<TExtendTrackSegFly> left;
    auto add = [&](auto* s, auto* f) {
      TExtendTrackSegFly link;
      link.SetKind(s != nullptr ? TExtendTrackSegFly::kSegment : TExtendTrackSegFly::kFly);
      link.SetSegment(s);
      link.SetFly(f);
      left.push_back(link);
    };
    for (const TPool<TSigFly>* pool : {&F}) {
      const auto rest = pool->Remaining();
      for (auto it = rest.rbegin(); it != rest.rend(); ++it) add(static_cast<TTrackSeg*>(nullptr), *it);
    }
    const auto segs = S.Remaining();
    for (auto it = segs.rbegin(); it != segs.rend(); ++it) add(*it, static_cast<TSigFly*>(nullptr));
    return left;
  }

  void AddToScratch(const TExtendTrackSegFly& link) {
    if (link.GetSegment() != nullptr) Scratch.Segs.push_back(link.GetSegment());
    if (link.GetFly() != nullptr) Scratch.Flies.push_back(link.GetFly());
  }

  // From a point of the chain, attaches left-over figures one after another;
  // true when it attached any.
  bool Extend(TPoint point, std::int32_t number, std::vector<TExtendTrackSegFly>& left,
              std::vector<TExtendTrackSegFly>& chain) {
    const TPoint origin = point;
    bool attached = false;
    while (true) {
      std::int32_t found = -1;
      bool reversed = false;
      for (std::int32_t k = static_cast<std::int32_t>(left.size()) - 1; k >= 0 && found < 0; --k) {
        TPoint s{0, 0}, e{0, 0};
        left[static_cast<std::size_t>(k)].GetStartPoint(s);
        left[static_cast<std::size_t>(k)].GetEndPoint(e);
        // A match by start comes first, so a figure touching the point with both ends is not
        // turned.
        if (s == point) {
          found = k;
        } else if (!Numbering && e == point) {
          found = k;
          reversed = true;
        }
      }
      if (found < 0) break;
      // Copied, because the erase below invalidates references into the list.
      TExtendTrackSegFly link = left[static_cast<std::size_t>(found)];
      left.erase(left.begin() + found);
      if (reversed) {
        if (link.GetSegment() != nullptr) link.GetSegment()->Reverse();
        if (TSigFly* f = link.GetFly()) {
          const TPoint s = f->GetStartPoint();
          f->SetStartPoint(f->GetEndPoint());
          f->SetEndPoint(s);
        }
      }
      if (Numbering) {
        // Everything walked after this link moves up by one, vias included. A figure attached to
        // segment 3 therefore takes 4 even when a via held that number, and the via becomes 5.
        Scratch.Shift(number + 1, 1);
        ++number;
        if (link.GetSegment() != nullptr) link.GetSegment()->SetSeqNo(number);
        if (link.GetFly() != nullptr) link.GetFly()->SetSeqNo(number);
      }
      AddToScratch(link);
      // This may reallocate the chain, which is why the point and number come in by value and not
      // as references to a link.
      chain.push_back(link);
      attached = true;
      link.GetEndPoint(point);
      // The path has closed. Other figures at this point are still found, since the newly added
      // links are extended from in their turn.
      if (point == origin) break;
    }
    return attached;
  }

  // The branch stage. Each pass extends from every chain link; a pass that
  // attaches nothing ends the stage, since further passes could not either.
  void Branches() {
    // Vias count here too: with only vias left the loop below has nothing to attach, but they must
    // still be inserted.
    if (F.Left + Z.Left + S.Left + V.Left == 0) return;
    std::vector<TExtendTrackSegFly> chain;
    if (Numbering) {
      std::vector<std::pair<std::int32_t, TExtendTrackSegFly>> walked;
      for (TTrackSeg* s : Scratch.Segs) {
        TExtendTrackSegFly link;
        link.SetKind(TExtendTrackSegFly::kSegment);
        link.SetSegment(s);
        walked.emplace_back(s->GetSeqNo(), link);
      }
      for (TSigFly* f : Scratch.Flies) {
        TExtendTrackSegFly link;
        link.SetKind(TExtendTrackSegFly::kFly);
        link.SetFly(f);
        walked.emplace_back(f->GetSeqNo(), link);
      }
      // Segments and flying lines were gathered separately, so sorting by number brings back the
      // order of the walk. Vias are not part of the chain.
      std::stable_sort(walked.begin(), walked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      for (auto& w : walked) chain.push_back(w.second);
    } else {
      chain = Links;
    }
    std::vector<TExtendTrackSegFly> left = LeftOverLinks();
    while (!left.empty()) {
      bool progress = false;
      const std::size_t count = chain.size();
      // When numbering, links attached during a pass are visited in the same pass; when orienting
      // they wait for the next one. If a chain of 5 gains 2 links, orienting still visits 5 in
      // this pass and 7 in the next.
      for (std::size_t c = 0; (Numbering ? c < chain.size() : c < count) && !left.empty(); ++c) {
        TPoint end{0, 0};
        chain[c].GetEndPoint(end);
        if (Extend(end, chain[c].GetSeqNo(), left, chain)) progress = true;
      }
      if (!progress) break;
    }
    // Done last, because both steps look for a gap between neighbours in the finished numbering.
    // Orienting skips them, as neither a via nor a zero-length line has a direction to turn.
    if (Numbering) {
      InsertRemainingVias();
      InsertZeroFlies();
    }
  }

  // Removes and returns the via at the point with the smallest span that has a
  // shape on the given layers (0: not asked).
  TElecVia* TakeViaAt(TPoint point, std::vector<TElecVia*>& vias, std::int32_t a, std::int32_t b) {
    std::int32_t best = -1;
    for (std::size_t k = 0; k < vias.size(); ++k) {
      const TElecVia* v = vias[k];
      if (v->GetPosition() != point) continue;
      if (a != 0 && v->GetLayerPan(a) == nullptr) continue;
      if (b != 0 && v->GetLayerPan(b) == nullptr) continue;
      if (best < 0 || v->GetSpan() < vias[static_cast<std::size_t>(best)]->GetSpan()) best = static_cast<std::int32_t>(k);
    }
    if (best < 0) return nullptr;
    TElecVia* via = vias[static_cast<std::size_t>(best)];
    // The via leaves the list so that it is inserted once, and the rest keep their order, so equal
    // spans still go to the earliest.
    vias.erase(vias.begin() + best);
    return via;
  }

  struct TByNumber {
    std::vector<TTrackSeg*> Seg;
    std::vector<TSigFly*> Fly;
  };
  // Puts each walked segment and flying line in the slot of its number. Vias have no slot, so the
  // figures on either side of one do not count as neighbours: segment 1, via 2, segment 3 gives
  // null, s, null, s, null. The two extra slots cover the unused 0 and the look one past the last
  // number. The result is out of date after any Shift.
  TByNumber Index() const {
    TByNumber index;
    const std::size_t n = static_cast<std::size_t>(Scratch.Count()) + 2;
    index.Seg.assign(n, nullptr);
    index.Fly.assign(n, nullptr);
    for (TTrackSeg* s : Scratch.Segs)
      if (s->GetSeqNo() > 0 && static_cast<std::size_t>(s->GetSeqNo()) < n && index.Seg[static_cast<std::size_t>(s->GetSeqNo())] == nullptr)
        index.Seg[static_cast<std::size_t>(s->GetSeqNo())] = s;
    for (TSigFly* f : Scratch.Flies)
      if (f->GetSeqNo() > 0 && static_cast<std::size_t>(f->GetSeqNo()) < n && index.Fly[static_cast<std::size_t>(f->GetSeqNo())] == nullptr)
        index.Fly[static_cast<std::size_t>(f->GetSeqNo())] = f;
    return index;
  }

  // Puts vias the walk did not take between two consecutively numbered figures, the most telling
  // gaps first: segments that change layer, two flying lines, a flying line next to a segment, and
  // last two segments on one layer. A via that fits no gap keeps its number from before.
  void InsertRemainingVias() {
    std::vector<TElecVia*> vias = V.Remaining();
    if (vias.empty()) return;
    auto insert = [&](TElecVia* via, std::int32_t number) {
      // Shifts before adding the via, so that it keeps its own number. Between segments 3 and 4 it
      // becomes 4 and the second segment 5.
      Scratch.Shift(number, 1);
      via->SetSeqNo(number);
      Scratch.Vias.push_back(via);
    };
    for (std::int32_t pass = 1; pass <= 4 && !vias.empty(); ++pass) {
      TByNumber at = Index();
      for (std::int32_t i = 1; i <= Scratch.Count() && !vias.empty(); ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        TTrackSeg* s = at.Seg[k];
        TSigFly* f = at.Fly[k];
        TTrackSeg* sNext = k + 1 < at.Seg.size() ? at.Seg[k + 1] : nullptr;
        TSigFly* fNext = k + 1 < at.Fly.size() ? at.Fly[k + 1] : nullptr;
        TElecVia* via = nullptr;
        std::int32_t number = 0;
        if (pass == 1 && s != nullptr && sNext != nullptr && sNext->GetLayer() != s->GetLayer()) {
          via = TakeViaAt(s->GetEndPoint(), vias, s->GetLayer(), sNext->GetLayer());
          number = sNext->GetSeqNo();
        } else if (pass == 2 && f != nullptr && fNext != nullptr) {
          via = TakeViaAt(f->GetEndPoint(), vias, 0, 0);
          number = fNext->GetSeqNo();
        } else if (pass == 3 && f != nullptr && sNext != nullptr) {
          via = TakeViaAt(f->GetEndPoint(), vias, sNext->GetLayer(), 0);
          number = sNext->GetSeqNo();
        } else if (pass == 3 && s != nullptr && fNext != nullptr) {
          via = TakeViaAt(s->GetEndPoint(), vias, s->GetLayer(), 0);
          number = fNext->GetSeqNo();
        } else if (pass == 4 && s != nullptr && sNext != nullptr && sNext->GetLayer() == s->GetLayer()) {
          via = TakeViaAt(s->GetEndPoint(), vias, s->GetLayer(), 0);
          number = sNext->GetSeqNo();
        }
        if (via == nullptr) continue;
        insert(via, number);
        // The numbers have moved and the count has grown, so the old slots would be wrong and too
        // few for the loop bound. The via now parts the two figures, so a gap receives at most
        // one.
        at = Index();
      }
    }
  }

  void InsertZeroFlies() {
    std::vector<TSigFly*> flies = Z.Remaining();
    for (std::int32_t pass = 0; pass < 2 && !flies.empty(); ++pass) {
      // Runs backwards so that erasing entry k leaves the positions still to be visited unchanged.
      for (std::int32_t k = static_cast<std::int32_t>(flies.size()) - 1; k >= 0; --k) {
        TSigFly* fly = flies[static_cast<std::size_t>(k)];
        // Rebuilt for each line, since placing the one before may have moved the numbers.
        const TByNumber at = Index();
        for (std::size_t b = 1; b + 1 < at.Seg.size(); ++b) {
          const TTrackSeg* s = at.Seg[b];
          const TTrackSeg* next = at.Seg[b + 1];
          if (s == nullptr || next == nullptr || s->GetEndPoint() != fly->GetStartPoint()) continue;
          // The first pass accepts only neighbours on different layers, the second only those on
          // the same layer.
          if ((pass == 0) != (next->GetLayer() != s->GetLayer())) continue;
          const std::int32_t number = next->GetSeqNo();
          fly->SetSeqNo(number);
          Scratch.Shift(number, 1);
          fly->SetSeqNo(number);
          // Added only after the shift, which therefore moves the next segment and all later
          // figures but not this line.
          Scratch.Flies.push_back(fly);
          flies.erase(flies.begin() + k);
          break;
        }
      }
    }
  }
};

}  // namespace

// Numbers are cleared first, so a figure that neither the walk nor, with flag 1, the branch stage
// reaches ends up with 0. Figures are matched by their start only, so one that faces the wrong way
// is not found until Orient has turned it.
void TTrack::Reorder(std::uint8_t flag) {
  TWalk walk;
  walk.Numbering = true;
  for (auto& v : Vias) v->SetSeqNo(0);
  for (auto& s : Segs) s->SetSeqNo(0);
  for (auto& f : FlyFigures) f->SetSeqNo(0);
  walk.Collect(*this);
  walk.Run(*this);
  if (flag == 1) walk.Branches();
}

// Changes directions only: no numbers and no figure count are written. With flag 1 the left-over
// figures that touch the chain are turned as well.
void TTrack::Orient(std::uint8_t flag) {
  TWalk walk;
  walk.Numbering = false;
  walk.Collect(*this);
  walk.Run(*this);
  if (flag == 1) walk.Branches();
}

// Gives the highest number among the figures that start at p and suit the layer; n is left alone
// when there is none. A negative layer skips the segments.
bool TTrack::FindPointSeqNo(TPoint p, std::int32_t& n, std::int32_t layer) const {
  std::int32_t bestSeg = -1, bestFly = -1;
  if (layer >= 0)
    for (const auto& s : Segs)
      if (s->GetLayer() == layer && s->GetStartPoint() == p && s->GetSeqNo() > bestSeg) bestSeg = s->GetSeqNo();
  for (const auto& f : FlyFigures) {
    if (f->GetStartPoint() != p) continue;
    const std::int32_t k = f->GetSeqNo();
    bool fits;
    if (const TElecVia* via = FindViaBySeqNo(k - 1)) {
      fits = via->SpansLayer(layer);
    } else if (const TTrackSeg* s = FindSegBySeqNo(k - 1)) {
      fits = s->GetLayer() == layer || layer == 0;
    } else {
      fits = StartPad != nullptr && StartPad->HasShapeOn(layer);
    }
    if (fits && k > bestFly) bestFly = k;
  }
  if (bestSeg < 0 && bestFly < 0) return false;
  n = std::max(bestSeg, bestFly);
  return true;
}

// Finds the outermost figure touching the pad: the lowest number at the track's start, the highest
// at its end. A segment counts only if the pad has a shape on its layer, a flying line by position
// alone. On failure n is not written.
bool TTrack::FindPadSeqNo(std::int32_t& n, const TElecPad* pad) const {
  const std::uint8_t end = GetPadEnd(pad);
  if (end == 0 || (Segs.empty() && FlyFigures.empty())) return false;
  const TPoint at = pad->GetPosition();
  const bool atStart = end == 1;
  std::int32_t best = 0;
  bool found = false;
  auto consider = [&](std::int32_t k) {
    if (!found || (atStart ? k < best : k > best)) best = k;
    found = true;
  };
  for (const auto& s : Segs)
    if (pad->HasShapeOn(s->GetLayer()) && (atStart ? s->GetStartPoint() : s->GetEndPoint()) == at)
      consider(s->GetSeqNo());
  for (const auto& f : FlyFigures)
    if ((atStart ? f->GetStartPoint() : f->GetEndPoint()) == at) consider(f->GetSeqNo());
  if (!found) return false;
  // A via just outside that figure belongs to the pad's end of the chain and is reported instead:
  // at the start, figure 2 with a via numbered 1 gives 1; at the end, figure 5 with a via numbered
  // 6 gives 6.
  const std::int32_t neighbour = atStart ? best - 1 : best + 1;
  n = FindViaBySeqNo(neighbour) != nullptr ? neighbour : best;
  return true;
}

}  // namespace board
