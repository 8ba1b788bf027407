/*
 * Builds and rearranges a net's unrouted connections to follow its topology rule. For the nets of
 * a class, ApplyTopologyOf moves the data into a working net, dispatches on the rule and moves the
 * result back. A net without tracks gets a first build from its pad list. Otherwise Rework
 * re-points the existing unrouted connections group by group, then joins the pads that have no
 * track. Both ways share the ordering, strip and nearest-pad steps but number tracks differently:
 * FirstConnect goes by the track count, NewConnect goes on from LastTrackID.
 */
#include "board/model/nets/LengthMin_Net.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <tuple>

#include "board/model/nets/ConnectionGroup.h"
#include "board/model/nets/NearestPadGrid.h"
#include "board/model/nets/NetClass.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/TrackGeometry.h"
#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"

namespace board {

namespace {

enum : std::uint8_t { kShortest = 0, kHorizontal = 1, kVertical = 2, kDaisy = 3, kStarburst = 6 };

constexpr std::int32_t kStripSpan = 500000;  // 50 mil

std::int32_t Distance(const TElecPad* a, TPoint b) {
  const TPoint p = a->GetPosition();
  return GetDistance(p.X, p.Y, b.X, b.Y);
}

// A placed pad's identity across the board.
std::uint64_t PadKey(const TElecPad* pad) { return pad->SamePadKey(); }

// Index of the pad nearest the point, the first among equals; -1 for none.
std::ptrdiff_t NearestIndex(const TPadRefs& pads, TPoint point) {
  std::ptrdiff_t best = -1;
  std::int32_t bestDistance = 0;
  for (std::size_t i = 0; i < pads.size(); ++i) {
    const std::int32_t d = Distance(pads[i], point);
    if (best < 0 || d < bestDistance) {
      best = static_cast<std::ptrdiff_t>(i);
      bestDistance = d;
    }
  }
  return best;
}

// A connection qualifies only while one fly line is all it holds. A partly routed track is not
// re-pointed, yet its pads still count as connected in TrackEndCounts.
bool IsUnrouted(const TTrack& t) {
  return t.GetEndPad() != nullptr && t.GetSegCount() == 0 && t.GetViaCount() == 0 && t.GetFlyCount() == 1;
}

}  // namespace

// ---- the driver ----

void TNetClass::ApplyTopologies() {
  if (Nets.empty()) return;
  TLengthMin_Net working;
  // Goes backward so that erasing an empty entry shifts only entries already handled.
  for (std::size_t i = Nets.size(); i-- > 0;) {
    TSingleNet* net = Nets[i].Get();
    if (net == nullptr) {
      Nets.erase(Nets.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (net->GetNetID() == 0) continue;
    working.ApplyTopologyOf(*net);
  }
}

// The rule must be set before ApplyTopology reads it, and the second TakeOver has to come last,
// since until then the changes live in the working net.
void TLengthMin_Net::ApplyTopologyOf(TSingleNet& net) {
  TakeOver(net);
  SetRouteTopology(net.GetRouteTopology());
  ApplyTopology();
  net.TakeOver(*this);
}

// ---- dispatch ----

void TLengthMin_Net::ApplyTopology() {
  if (NetID == 0) return;
  const TRouteTopology* rule = GetRouteTopology();
  // A net without a topology rule is chained as a daisy; a rule with an unlisted topology leaves
  // the connections as they are.
  if (rule == nullptr) {
    ApplyDaisy();
    return;
  }
  switch (rule->GetTopology()) {
    case 0: ApplyShortest(); break;
    case 1: ApplyHorizontal(); break;
    case 2: ApplyVertical(); break;
    case 3: case 4: case 5: ApplyDaisy(); break;
    case 6: ApplyStarburst(); break;
    default: break;
  }
}

void TLengthMin_Net::ApplyShortest() { TrackList.empty() ? FirstBuildShortest() : ReworkShortest(); }
void TLengthMin_Net::ApplyHorizontal() { TrackList.empty() ? FirstBuildHorizontal() : ReworkHorizontal(); }
void TLengthMin_Net::ApplyVertical() { TrackList.empty() ? FirstBuildVertical() : ReworkVertical(); }
void TLengthMin_Net::ApplyDaisy() { TrackList.empty() ? FirstBuildDaisy() : ReworkDaisy(); }
void TLengthMin_Net::ApplyStarburst() { TrackList.empty() ? FirstBuildStarburst() : ReworkStarburst(); }

// ---- shared steps ----

void TLengthMin_Net::GetPadExtent(const TPadRefs& pads, std::uint8_t axis, std::int32_t& least,
                                  std::int32_t& greatest) {
  least = greatest = 0;
  for (std::size_t i = 0; i < pads.size(); ++i) {
    const TPoint p = pads[i]->GetPosition();
    const std::int32_t v = axis == 0 ? p.X : p.Y;
    if (i == 0 || v < least) least = v;
    if (i == 0 || v > greatest) greatest = v;
  }
}

// Moves one pad to the front and keeps the others in order. The reference point is the corner of
// least X and greatest Y, or for 4 the middle of the extent: with X from 0 to 10 and Y from 0 to
// 6, (0, 6) or (5, 3). The sums are widened to 64 bits because two large coordinates could
// overflow 32.
void TLengthMin_Net::MovePadNearestToFront(TPadRefs& pads, std::uint8_t reference) {
  if (pads.empty()) return;
  std::int32_t lx = 0, gx = 0, ly = 0, gy = 0;
  GetPadExtent(pads, 0, lx, gx);
  GetPadExtent(pads, 1, ly, gy);
  TPoint ref{lx, gy};
  if (reference == 4)
    ref = {static_cast<std::int32_t>(platform::Div(static_cast<std::int64_t>(lx) + gx, 2)),
           static_cast<std::int32_t>(platform::Div(static_cast<std::int64_t>(gy) + ly, 2))};
  const std::ptrdiff_t i = NearestIndex(pads, ref);
  TElecPad* pad = pads[static_cast<std::size_t>(i)];
  pads.erase(pads.begin() + i);
  pads.insert(pads.begin(), pad);
}

// Orders the pads greedily: starting at the pad nearest the corner of least X and greatest Y, it
// keeps stepping to the nearest pad left. The chain is stored reversed, so the starting pad ends
// up last: pads in one row at X 0, 10 and 30 come out as 30, 10, 0. Two pads or fewer keep their
// order.
void TLengthMin_Net::ChainOrder(TPadRefs& pads) {
  if (pads.size() <= 2) return;
  std::int32_t lx = 0, gx = 0, ly = 0, gy = 0;
  GetPadExtent(pads, 0, lx, gx);
  GetPadExtent(pads, 1, ly, gy);
  TPadRefs rest = pads;
  TPadRefs chain;
  chain.reserve(rest.size());
  const std::ptrdiff_t first = NearestIndex(rest, {lx, gy});
  chain.push_back(rest[static_cast<std::size_t>(first)]);
  rest.erase(rest.begin() + first);
  while (!rest.empty()) {
    const TPoint last = chain.back()->GetPosition();
    // The first remaining pad, then the others from the last backward: among equals
    // the first pad wins if it is one of them, else the last of them.
    std::size_t best = 0;
    std::int32_t bestDistance = Distance(rest[0], last);
    for (std::size_t j = rest.size() - 1; j >= 1; --j) {
      const std::int32_t d = Distance(rest[j], last);
      if (d < bestDistance) {
        best = j;
        bestDistance = d;
      }
    }
    chain.push_back(rest[best]);
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(best));
  }
  pads.assign(chain.rbegin(), chain.rend());
}

// Returns nil when the list is empty or holds nothing but the pad itself; FirstConnect and
// NewConnect then add no track.
TElecPad* TLengthMin_Net::FindNearestPadIn(const TElecPad* pad, const TPadRefs& pads) {
  if (pad == nullptr) return nullptr;
  TElecPad* best = nullptr;
  std::int32_t bestDistance = 0;
  for (TElecPad* p : pads) {
    if (p == nullptr || pad->IsSamePad(p)) continue;
    const std::int32_t d = Distance(p, pad->GetPosition());
    if (best == nullptr || d < bestDistance) {
      best = p;
      bestDistance = d;
    }
  }
  return best;
}

// Both bounds are inclusive, so a pad on a shared border goes to the strip taken first, because it
// leaves pads at once. Empty strips are not stored, which lets ConnectStrips bridge neighbours
// without meeting an empty one.
void TLengthMin_Net::TakeStrip(TPadStrips& strips, std::int64_t lower, std::uint8_t mode, TPadRefs& pads,
                               std::int64_t upper) {
  TPadRefs strip;
  for (std::size_t i = pads.size(); i-- > 0;) {
    const TPoint p = pads[i]->GetPosition();
    const std::int64_t v = mode == 0 ? p.Y : p.X;
    if (v < lower || v > upper) continue;
    strip.push_back(pads[i]);
    pads.erase(pads.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (!strip.empty()) strips.push_back(std::move(strip));
}

namespace {

// Rows (mode 0) or columns (mode 1). The last strip reaches the greatest
// coordinate, so no pad is left out when the strip height rounds down.
void SplitIntoStrips(TPadRefs& pads, TPadStrips& strips, std::uint8_t mode) {
  if (pads.empty()) return;
  std::int32_t la = 0, ga = 0, lb = 0, gb = 0;
  TLengthMin_Net::GetPadExtent(pads, mode == 0 ? 0 : 1, la, ga);
  TLengthMin_Net::GetPadExtent(pads, mode == 0 ? 1 : 0, lb, gb);
  const std::int64_t across = static_cast<std::int64_t>(ga) - la;
  // q is the length of a strip in units of kStripSpan, rounded up, and k, the number of strips, is
  // the pad count divided by q. Ten pads spread over 1200000 give q = 3 and k = 3. If they spread
  // over 1000 the other way, h is 333 and three strips reach 999, so a fourth is added.
  std::int64_t q = across / kStripSpan;
  if (q * kStripSpan < across) ++q;
  if (q == 0) q = 1;
  std::int64_t k = static_cast<std::int64_t>(pads.size()) / q;
  if (k == 0) k = 1;
  const std::int64_t along = static_cast<std::int64_t>(gb) - lb;
  const std::int64_t h = along / k;
  if (lb + k * h < gb) ++k;
  for (std::int64_t g = 0; g < k && !pads.empty(); ++g) {
    const std::int64_t upper = g == k - 1 ? std::max<std::int64_t>(lb + (g + 1) * h, gb) : lb + (g + 1) * h;
    TLengthMin_Net::TakeStrip(strips, lb + g * h, mode, pads, upper);
  }
}

}  // namespace

void TLengthMin_Net::SplitIntoRows(TPadRefs& pads, TPadStrips& strips) { SplitIntoStrips(pads, strips, 0); }

void TLengthMin_Net::SplitIntoColumns(TPadRefs& pads, TPadStrips& strips) { SplitIntoStrips(pads, strips, 1); }

void TLengthMin_Net::FindClosestPairBetween(const TPadRefs& a, const TPadRefs& b, TElecPad*& padOfA,
                                            TElecPad*& padOfB) {
  padOfA = padOfB = nullptr;
  std::int32_t best = 0;
  for (TElecPad* pa : a)
    for (TElecPad* pb : b) {
      const std::int32_t d = Distance(pa, pb->GetPosition());
      if (padOfA == nullptr || d < best) {
        best = d;
        padOfA = pa;
        padOfB = pb;
      }
    }
}

// The hub is the pad nearest the middle of the box around the pads' own boxes, so the pads' sizes
// count, not just their positions.
TElecPad* TLengthMin_Net::FindHubPad(const TPadRefs& pads) {
  if (pads.size() < 2) return nullptr;
  TRect box = pads.front()->GetBox();
  for (const TElecPad* p : pads) box = UniteBoxes(box, p->GetBox());
  const auto half = [](std::int64_t sum) {
    return static_cast<std::int32_t>(platform::Round(static_cast<platform::Extended>(sum) / 2));
  };
  const TPoint centre{half(static_cast<std::int64_t>(box.Left) + box.Right),
                      half(static_cast<std::int64_t>(box.Top) + box.Bottom)};
  return pads[static_cast<std::size_t>(NearestIndex(pads, centre))];
}

// ---- connections ----

void TLengthMin_Net::Relink(TTrack* track, TElecPad* a, TElecPad* b) {
  // A nil argument changes nothing, so callers can pass on the nil that TakeTrackFor returns for
  // an exhausted group. Pads, track points and fly line change together, or the drawn line would
  // no longer match the pads.
  if (track == nullptr || a == nullptr || b == nullptr) return;
  track->SetStartPad(a);
  track->SetEndPad(b);
  track->SetStartPoint(a->GetPosition());
  track->SetEndPoint(b->GetPosition());
  if (TSigFly* fly = track->GetFly(0)) {
    fly->SetStartPoint(a->GetPosition());
    fly->SetEndPoint(b->GetPosition());
    fly->UpdateOutline();
  }
}

void TLengthMin_Net::Connect(TElecPad* a, TElecPad* b, std::int32_t trackID) {
  auto track = std::make_unique<TTrack>();
  Relink(track.get(), a, b);
  track->SetNetID(NetID);
  track->SetTrackID(trackID);
  TrackList.push_back(std::move(track));
}

// Numbers from the track count, which gives 1, 2, 3 for a list that starts empty, and leaves
// LastTrackID where NewConnect can go on.
void TLengthMin_Net::FirstConnect(TElecPad* a, TElecPad* b) {
  if (a == nullptr || b == nullptr) return;
  Connect(a, b, GetTrackCount() + 1);
  LastTrackID = GetTrackCount();
}

void TLengthMin_Net::NewConnect(TElecPad* a, TElecPad* b) {
  if (a == nullptr || b == nullptr) return;
  ++LastTrackID;
  Connect(a, b, LastTrackID);
}

// ---- first builds ----

void TLengthMin_Net::FirstBuildShortest() {
  // The result is a star, not a tree: the other pads are linked straight to the corner pad that
  // MovePadNearestToFront put first. A tree is grown only in rework.
  if (PadList.empty()) return;
  MovePadNearestToFront(PadList, 0);
  TElecPad* root = PadList.front();
  const TPadRefs pads = PadList;
  for (std::size_t i = 1; i < pads.size(); ++i) FirstConnect(pads[i], root);
}

// Links the pads inside a strip, then bridges to the next strip by their closest pair of pads.
// Strips of 3 and 2 pads get 2 + 1 links and one bridge, 4 links for 5 pads. The connector decides
// how the tracks are numbered.
void TLengthMin_Net::ConnectStrips(TPadStrips& strips, bool tree, Connector connect) {
  for (std::size_t s = 0; s < strips.size(); ++s) {
    TPadRefs& strip = strips[s];
    if (strip.size() >= 2) {
      ChainOrder(strip);
      if (tree) {
        // Each pad joins the nearest pad of the strip's tree grown so far.
        TPadRefs grown{strip.front()};
        for (std::size_t i = 1; i < strip.size(); ++i) {
          (this->*connect)(strip[i], FindNearestPadIn(strip[i], grown));
          grown.push_back(strip[i]);
        }
      } else {
        for (std::size_t i = 0; i + 1 < strip.size(); ++i) (this->*connect)(strip[i], strip[i + 1]);
      }
    }
    if (s + 1 < strips.size()) {
      TElecPad* a = nullptr;
      TElecPad* b = nullptr;
      FindClosestPairBetween(strips[s + 1], strip, a, b);
      (this->*connect)(a, b);
    }
  }
}

void TLengthMin_Net::FirstBuildStrips(bool rows) {
  if (PadList.empty()) return;
  // Splitting empties the list it is given, so it works on a copy and PadList stays whole.
  TPadRefs copy = PadList;
  TPadStrips strips;
  rows ? SplitIntoRows(copy, strips) : SplitIntoColumns(copy, strips);
  ConnectStrips(strips, false, &TLengthMin_Net::FirstConnect);
}

void TLengthMin_Net::FirstBuildHorizontal() { FirstBuildStrips(true); }

void TLengthMin_Net::FirstBuildVertical() { FirstBuildStrips(false); }

void TLengthMin_Net::FirstBuildDaisy() {
  ChainOrder(PadList);
  const TPadRefs pads = PadList;
  for (std::size_t i = 0; i + 1 < pads.size(); ++i) FirstConnect(pads[i], pads[i + 1]);
}

void TLengthMin_Net::FirstBuildStarburst() {
  if (PadList.size() < 2) return;
  const TPadRefs pads = PadList;
  TElecPad* hub = FindHubPad(pads);
  if (hub == nullptr) return;
  for (TElecPad* p : pads)
    if (!hub->IsSamePad(p)) FirstConnect(p, hub);
}

// ---- rework ----

TPadEndCounts::TPadEndCounts(std::vector<std::uint64_t> keys) : Keys(std::move(keys)) {
  std::sort(Keys.begin(), Keys.end());
}

// The width of the run of equal keys: with 4, 7, 7, Of(7) is 2 and Of(5) is 0. It needs the sort
// done in the constructor.
std::int32_t TPadEndCounts::Of(std::uint64_t key) const {
  const auto [from, to] = std::equal_range(Keys.begin(), Keys.end(), key);
  return static_cast<std::int32_t>(to - from);
}

// Counts the ends of routed and unrouted tracks alike, and a track with both ends on one pad adds
// two. It is a snapshot: connections made later do not show in it.
TPadEndCounts TLengthMin_Net::TrackEndCounts() const {
  std::vector<std::uint64_t> keys;
  keys.reserve(2 * TrackList.size());
  for (const auto& t : TrackList) {
    if (t->GetStartPad() != nullptr) keys.push_back(PadKey(t->GetStartPad()));
    if (t->GetEndPad() != nullptr) keys.push_back(PadKey(t->GetEndPad()));
  }
  return TPadEndCounts(std::move(keys));
}

// The pointers in unrouted are borrowed from TrackList, so they hold only as long as those tracks
// are not removed. A pad at a routed track is not loose.
void TLengthMin_Net::SplitForRework(TTrackRefs& unrouted, TPadRefs& loose) const {
  unrouted.clear();
  loose.clear();
  for (const auto& t : TrackList)
    if (IsUnrouted(*t)) unrouted.push_back(t.get());
  const auto ends = TrackEndCounts();
  for (TElecPad* pad : PadList)
    if (pad != nullptr && ends.Of(PadKey(pad)) == 0) loose.push_back(pad);
}

TPadRefs TLengthMin_Net::ConnectedPads() const {
  const auto ends = TrackEndCounts();
  TPadRefs connected;
  for (TElecPad* pad : PadList)
    if (pad != nullptr && ends.Of(PadKey(pad)) != 0) connected.push_back(pad);
  return connected;
}

// Splits the connections into groups linked through shared pads. With 0: A-B, 1: C-D and 2: B-C,
// taking 0 queues 2 for the next pass; taking 2 brings in pad C and queues 1 for the same pass, as
// 1 is below 2. The group is 0, 2, 1, and TConnectionGroup later prefers tracks in that order.
void TLengthMin_Net::GroupConnected(std::vector<TTrackRefs>& groups, const TTrackRefs& connections) {
  // The passes are replayed from the pads: once a pad joins the group, the
  // connections at it that the pass has still to reach (below the one that
  // brought the pad) are taken in this pass, from the last to the first; those
  // it has passed wait for the next pass. Each connection is looked at once per
  // pad it has, whatever the number of passes.
  const std::size_t n = connections.size();
  // The ends of all connections sorted by pad: the connections at a pad are one
  // run. A pad joins one group only, so a run is marked once for all groups.
  std::vector<std::pair<std::uint64_t, std::size_t>> ends;
  ends.reserve(2 * n);
  for (std::size_t i = 0; i < n; ++i)
    for (const TElecPad* pad : {connections[i]->GetStartPad(), connections[i]->GetEndPad()})
      if (pad != nullptr) ends.emplace_back(PadKey(pad), i);
  std::sort(ends.begin(), ends.end());
  std::vector<std::uint8_t> padJoined(ends.size(), 0);
  std::vector<std::uint8_t> grouped(n, 0);
  std::priority_queue<std::size_t> thisPass;
  std::vector<std::size_t> nextPass;
  std::size_t first = 0;
  for (;;) {
    while (first < n && grouped[first] != 0) ++first;
    if (first == n) break;
    TTrackRefs group;
    const auto take = [&](std::size_t i) {
      grouped[i] = 1;
      group.push_back(connections[i]);
      for (const TElecPad* pad : {connections[i]->GetStartPad(), connections[i]->GetEndPad()}) {
        if (pad == nullptr) continue;
        const std::uint64_t key = PadKey(pad);
        // Index 0 finds the first entry of the pad's run, where its joined flag is kept. The key
        // is sure to be there, since ends was filled from the same tracks.
        auto e = std::lower_bound(ends.begin(), ends.end(), std::make_pair(key, std::size_t{0}));
        std::uint8_t& joined = padJoined[static_cast<std::size_t>(e - ends.begin())];
        if (joined != 0) continue;
        joined = 1;
        for (; e != ends.end() && e->first == key; ++e)
          if (grouped[e->second] == 0) e->second < i ? thisPass.push(e->second) : nextPass.push_back(e->second);
      }
    };
    // Fills nextPass alone, because the connections below first are already grouped.
    take(first);
    while (!nextPass.empty()) {
      for (const std::size_t j : nextPass) thisPass.push(j);
      nextPass.clear();
      while (!thisPass.empty()) {
        const std::size_t i = thisPass.top();
        thisPass.pop();
        // A connection can be queued once for each of its pads, so it may already be grouped when
        // it comes up.
        if (grouped[i] == 0) take(i);
      }
    }
    groups.push_back(std::move(group));
  }
}

namespace {

// Trees of fewer pads are grown by the walk, which costs less than a grid there.
constexpr std::size_t kWalkedTree = 12;

// Repeated FindClosestPadPair, for few pads and for pads the grid cannot take.
void GrowTreeByWalk(const TPadRefs& pads, TPadPairs& joins) {
  TPadRefs remaining(pads.begin() + 1, pads.end());
  TPadRefs tree{pads.front()};
  while (!remaining.empty()) {
    TElecPad* q = nullptr;
    TElecPad* r = nullptr;
    TSingleNet::FindClosestPadPair(&remaining, &tree, 1, q, r);
    if (q == nullptr || r == nullptr) break;
    joins.emplace_back(r, q);
  }
}

}  // namespace

// Grows a tree from the first pad, adding the closest remaining pad each time, so n pads yield at
// most n - 1 joins. A join names the new pad first, then the tree pad it hangs on.
void TLengthMin_Net::GrowShortestTree(const TPadRefs& pads, TPadPairs& joins) {
  joins.clear();
  if (pads.size() < 2) return;
  if (pads.size() < kWalkedTree) {
    GrowTreeByWalk(pads, joins);
    return;
  }
  // Each tree pad keeps one candidate edge: (distance, list position of its
  // nearest remaining pad, its own place in the tree), the nearest found by the
  // grid with the earliest listed pad among equals. The least edge is the pair
  // the walk would take. An edge whose remaining pad has joined since is stale:
  // the true edge of its tree pad can only be longer or later, so it is looked
  // up again when it comes to the top, never before.
  TNearestPadGrid grid(pads);
  using TEdge = std::tuple<std::int32_t, std::int32_t, std::int32_t>;
  // std::greater puts the least edge on top. Between (5, 3, 0) and (5, 2, 1) the second wins:
  // equal distance, earlier list position.
  std::priority_queue<TEdge, std::vector<TEdge>, std::greater<>> edges;
  TPadRefs tree{pads.front()};
  std::vector<std::uint8_t> joined(pads.size(), 0);
  joined[0] = 1;
  grid.Leave(pads, 0);
  std::size_t left = pads.size() - 1;
  const auto findEdge = [&](std::int32_t q) {
    TElecPad* nearest = nullptr;
    std::int32_t at = -1;
    const TElecPad* from = tree[static_cast<std::size_t>(q)];
    if (!grid.FindNearestOther(pads, from, nearest, &at)) return false;
    if (nearest != nullptr) edges.emplace(Distance(from, nearest->GetPosition()), at, q);
    return true;
  };
  // The grid is tried on the root first; if it refuses, joins is still empty and the walk can
  // start afresh.
  if (!findEdge(0)) {
    GrowTreeByWalk(pads, joins);
    return;
  }
  while (left > 0 && !edges.empty()) {
    const auto [distance, r, q] = edges.top();
    edges.pop();
    if (joined[static_cast<std::size_t>(r)] == 0) {
      TElecPad* pad = pads[static_cast<std::size_t>(r)];
      joined[static_cast<std::size_t>(r)] = 1;
      --left;
      grid.Leave(pads, static_cast<std::size_t>(r));
      joins.emplace_back(pad, tree[static_cast<std::size_t>(q)]);
      tree.push_back(pad);
      if (left == 0) break;
      findEdge(static_cast<std::int32_t>(tree.size() - 1));
    }
    // The edge just popped is used up, stale or not, so its tree pad needs a new one or would drop
    // out of the search.
    findEdge(q);
  }
}

// Lays out the links as ConnectStrips does for chains, but with tracks from the group. Where the
// connections form a loop there are more tracks than links, and the surplus keeps its old ends.
void TLengthMin_Net::RelinkStrips(TConnectionGroup& group, TPadStrips& strips) {
  for (std::size_t s = 0; s < strips.size(); ++s) {
    TPadRefs& strip = strips[s];
    if (strip.size() >= 2) {
      ChainOrder(strip);
      for (std::size_t i = 0; i + 1 < strip.size(); ++i)
        Relink(group.TakeTrackFor(strip[i], strip[i + 1]), strip[i], strip[i + 1]);
    }
    if (s + 1 < strips.size()) {
      TElecPad* a = nullptr;
      TElecPad* b = nullptr;
      FindClosestPairBetween(strip, strips[s + 1], a, b);
      if (a != nullptr) Relink(group.TakeTrackFor(a, b), a, b);
    }
  }
}

void TLengthMin_Net::Regroup(std::uint8_t topology, const TTrackRefs& unrouted) {
  std::vector<TTrackRefs> groups;
  GroupConnected(groups, unrouted);
  for (std::size_t g = groups.size(); g-- > 0;) {
    TPadRefs pads;
    CollectEndPads(pads, groups[g]);
    switch (topology) {
      case kShortest: {
        if (pads.size() <= 2) break;
        MovePadNearestToFront(pads, 0);
        TPadPairs joins;
        GrowShortestTree(pads, joins);
        // Filed while the tracks still have their old ends; the loop then changes a track only
        // after it has been taken.
        TConnectionGroup group(groups[g]);
        for (const auto& [r, q] : joins) Relink(group.TakeTrackFor(r, q), r, q);
        break;
      }
      case kHorizontal:
      case kVertical: {
        if (pads.size() <= 2) break;
        TPadStrips strips;
        topology == kHorizontal ? SplitIntoRows(pads, strips) : SplitIntoColumns(pads, strips);
        TConnectionGroup group(groups[g]);
        RelinkStrips(group, strips);
        break;
      }
      case kDaisy: {
        ChainOrder(pads);
        if (pads.size() < 3) break;
        TConnectionGroup group(groups[g]);
        // The chain is laid only if some neighbouring pair in the new order already has a track;
        // otherwise the group stays as it was. With A-C, C-B and the order A, B, C, the pair B-C
        // qualifies. A-C is then taken for A-B, and C-B serves B-C.
        bool shares = false;
        for (std::size_t i = 0; i + 1 < pads.size() && !shares; ++i)
          shares = group.HasTrackBetween(pads[i], pads[i + 1]);
        if (!shares) break;
        for (std::size_t i = 0; i + 1 < pads.size(); ++i)
          Relink(group.TakeTrackFor(pads[i], pads[i + 1]), pads[i], pads[i + 1]);
        break;
      }
      case kStarburst: {
        MovePadNearestToFront(pads, 4);
        if (pads.empty()) break;
        TConnectionGroup group(groups[g]);
        TElecPad* hub = pads.front();
        for (std::size_t i = 1; i < pads.size(); ++i) Relink(group.TakeTrackFor(hub, pads[i]), hub, pads[i]);
        break;
      }
      default:
        break;
    }
  }
}

void TLengthMin_Net::JoinLoose(std::uint8_t topology, TPadRefs loose) {
  const std::size_t n = loose.size();
  if (n == 0) return;
  // Listed before any new track is made, so the loose pads cannot appear among the targets.
  const TPadRefs connected = ConnectedPads();
  if (n == 1) {
    NewConnect(loose[0], FindNearestPadIn(loose[0], connected));
    return;
  }
  if (n == 2) {
    // The pair is joined to each other and, through its second pad, to the net's
    // connected pads, so it does not stay an island of its own.
    NewConnect(loose[0], loose[1]);
    NewConnect(loose[1], FindNearestPadIn(loose[1], connected));
    return;
  }
  TElecPad* first = loose[0];
  TPadStrips strips;
  topology == kVertical ? SplitIntoColumns(loose, strips) : SplitIntoRows(loose, strips);
  // Shortest goes by rows too, but links each strip as a tree rather than a chain.
  ConnectStrips(strips, topology == kShortest, &TLengthMin_Net::NewConnect);
  NewConnect(first, FindNearestPadIn(first, connected));
}

// Chains the loose pads and hangs the chain on the net by its first pad, preferably at a pad with
// exactly one track end, so that an existing chain is prolonged rather than branched. If there is
// none, as in a ring, it takes the nearest connected pad.
void TLengthMin_Net::JoinLooseDaisy(TPadRefs loose) {
  const std::size_t n = loose.size();
  if (n == 0) return;
  if (n > 2) ChainOrder(loose);
  const auto endCount = TrackEndCounts();
  TPadRefs chainEnds;
  TPadRefs connected;
  for (TElecPad* pad : PadList) {
    if (endCount.Of(PadKey(pad)) == 1) chainEnds.push_back(pad);
  }
  for (auto it = PadList.rbegin(); it != PadList.rend(); ++it)
    if (endCount.Of(PadKey(*it)) != 0) connected.push_back(*it);
  for (std::size_t i = 0; i + 1 < n; ++i) NewConnect(loose[i], loose[i + 1]);
  TElecPad* target = FindNearestPadIn(loose[0], chainEnds);
  if (target == nullptr) target = FindNearestPadIn(loose[0], connected);
  NewConnect(loose[0], target);
}

// The hub is the pad with the most track ends, the earliest listed on a tie: with counts 1, 3, 3
// the second pad is taken.
void TLengthMin_Net::JoinLooseStarburst(const TPadRefs& loose) {
  if (loose.empty() || PadList.empty()) return;
  const auto endCount = TrackEndCounts();
  TElecPad* hub = PadList.front();
  std::int32_t most = 0;
  for (TElecPad* pad : PadList) {
    if (const std::int32_t ends = endCount.Of(PadKey(pad)); ends > most) {
      most = ends;
      hub = pad;
    }
  }
  for (TElecPad* pad : loose) NewConnect(hub, pad);
}

// Loose pads are found before regrouping, which re-points tracks only among pads that already have
// one, so the list stays right. Joining comes last because its end counts must see the re-pointed
// tracks.
void TLengthMin_Net::Rework(std::uint8_t topology) {
  TTrackRefs unrouted;
  TPadRefs loose;
  SplitForRework(unrouted, loose);
  if (!unrouted.empty()) Regroup(topology, unrouted);
  switch (topology) {
    case kDaisy: JoinLooseDaisy(std::move(loose)); break;
    case kStarburst: JoinLooseStarburst(loose); break;
    default: JoinLoose(topology, std::move(loose)); break;
  }
}

void TLengthMin_Net::ReworkShortest() { Rework(kShortest); }
void TLengthMin_Net::ReworkHorizontal() { Rework(kHorizontal); }
void TLengthMin_Net::ReworkVertical() { Rework(kVertical); }
void TLengthMin_Net::ReworkDaisy() { Rework(kDaisy); }
void TLengthMin_Net::ReworkStarburst() { Rework(kStarburst); }

}  // namespace board
