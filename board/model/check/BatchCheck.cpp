/*
 * Runs a whole design rule check over a board and adds the violations to an error system.
 * RunBatchCheck builds one TBatchRun, which walks the components, then the nets, then the unrouted
 * connections, as far as the rule set's switches ask. The tables the passes share are built before
 * RunInOrder hands out the items; its workers only read them and write to one list per item. The
 * lists are merged in item order, so the records come out the same for one thread or several,
 * until the error limit stops the merging.
 */
#include "board/model/check/BatchCheck.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <unordered_map>

#include "board/model/check/BoardCopper.h"
#include "board/model/check/PouredCopper.h"
#include "board/model/components/ClearanceLookup.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/display/BoxGrid.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/pads/Pan.h"
#include "board/model/pour/ContourPolygon.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/PlacementRules.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/rules/SMTRules.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/TrackGeometry.h"
#include "geometry/GeoBasic.h"
#include "geometry/PolygonGeometry.h"
#include "geometry/SegmentCrossing.h"
#include "platform/LargeBlock.h"
#include "platform/Numerics.h"

namespace board {

namespace {

// Each thread's query scratches, kept from object to object through a check.
thread_local TBoxGrid::TScratch tComponentScratch;
thread_local TBoxGrid::TScratch tCopperScratch;
thread_local TPieceQuery tPieceQuery;

// Rule-link codes the check reads.
constexpr std::uint8_t kLinkWidth = 2;
constexpr std::uint8_t kLinkLayers = 5;
constexpr std::uint8_t kLinkVias = 7;
constexpr std::uint8_t kLinkNeckDown = 10;
constexpr std::uint8_t kLinkCorner = 11;
constexpr std::uint8_t kLinkNetOutline = 13;
constexpr std::uint8_t kLinkComponentOutline = 14;

// Gives null for a missing link and for a disabled one, so a caller has one test to make. The cast
// is unchecked: the Rule type named by the caller must be the one that the link code holds.
template <class Rule>
const Rule* EnabledLink(const TRuleFrame* link) {
  return link != nullptr && link->GetEnabled() == 1 ? static_cast<const Rule*>(link) : nullptr;
}

// The first corner is repeated at the end, since the polygon tests here take closed rings: a box
// gives five points.
std::vector<TPoint> BoxPolygon(const TRect& b) {
  return {{b.Left, b.Top}, {b.Right, b.Top}, {b.Right, b.Bottom}, {b.Left, b.Bottom}, {b.Left, b.Top}};
}

// Gives the index of the last point, which the polygon tests take in place of a count; a closed
// box gives 4. An empty polygon answers false and must not reach those tests.
bool Last(const std::vector<TPoint>& p, std::int32_t& last) {
  last = static_cast<std::int32_t>(p.size()) - 1;
  return !p.empty();
}

// A rule's answer for the partners it pairs: the scope kind and what it names.
struct TPairRule {
  std::uint8_t Kind;
  // Read only for a single partner or a component class. The "all" kinds match without it, and net
  // classes are reached through a list kept beside the rules.
  std::int32_t ID;
  std::int32_t Gap;
};

// Where a partner stands among the pairs an object owes: the rule (in the order
// tried) that first covers it, and its place in that rule's class.
struct TCoverage {
  // Stays -1 when no rule covers the partner, and the pair is then not tested.
  std::int32_t Rule = -1;
  std::int32_t Rank = 0;
  std::int32_t Gap = 0;
};

// Sorts the pairs of one object by rule, then by place within the rule, then by the two positions.
// A pair under rule 0 at place 7 comes before one under rule 1 at place 0. Gap is only carried
// along and takes no part in the order.
struct TPairKey {
  std::int32_t Rule;
  std::int32_t Rank;
  std::int32_t A;
  std::int32_t B;
  std::int32_t Gap;
  bool operator<(const TPairKey& o) const {
    if (Rule != o.Rule) return Rule < o.Rule;
    if (Rank != o.Rank) return Rank < o.Rank;
    if (A != o.A) return A < o.A;
    return B < o.B;
  }
};

// The progress of a whole check: the objects of every pass are counted ahead, and
// each item merged (or skipped by the error limit) moves it on.
class TBatchSteps {
 public:
  TBatchSteps(const TBatchProgress* progress, std::int32_t total) : Progress(progress), Total(total) {}
  // Called only from the thread that merges the lists, so Done needs no lock and the callback runs
  // on the thread that started the check. Done is held at Total, and a null pointer and an empty
  // function both mean no reports.
  void Step(std::int32_t items = 1) {
    Done = std::min(Total, Done + items);
    if (Progress != nullptr && *Progress) (*Progress)(Done, Total);
  }
  // Moves on by whatever is left, which covers the items an error limit skipped, and reports once
  // more even when nothing is left.
  void Finish() { Step(Total - Done); }

 private:
  const TBatchProgress* Progress;
  std::int32_t Total;
  std::int32_t Done = 0;
};

// Runs work(i, list) for i in 0..count-1, on `threads` workers when more than
// one, and adds each list to the target in order, stopping before an item once
// the target holds `limit` records (the workers then stop too).
template <class Work>
void RunInOrder(std::int32_t count, unsigned threads, std::int32_t limit, TErrorSystem& target, TBatchSteps& steps,
                const Work& work) {
  if (count <= 0) return;
  if (threads <= 1) {
    TErrorList list;
    // The limit is tested between items, not between records, so the total can pass it. With a
    // limit of 100 and 99 records held, an item that finds 5 still adds them all and leaves 104.
    for (std::int32_t i = 0; i < count && target.GetViolationCount() < limit; ++i) {
      work(i, list);
      for (auto& record : list) target.AddNumbered(std::move(record));
      list.clear();
      steps.Step();
    }
    return;
  }
  // Each item has its own list, so no two workers write to the same one and the lists need no
  // lock.
  std::vector<TErrorList> lists(static_cast<std::size_t>(count));
  std::unique_ptr<std::atomic<std::uint8_t>[]> done(new std::atomic<std::uint8_t>[static_cast<std::size_t>(count)]);
  for (std::int32_t i = 0; i < count; ++i) done[static_cast<std::size_t>(i)].store(0);
  std::atomic<std::int32_t> next{0};
  std::atomic<bool> stop{false};
  auto run = [&] {
    // Each worker claims the next free index, so a slow item holds up only its own worker. An
    // index claimed after the stop is dropped without its flag being set, which is harmless
    // because the merging loop has ended by then.
    for (std::int32_t i = next++; i < count && !stop.load(std::memory_order_relaxed); i = next++) {
      work(i, lists[static_cast<std::size_t>(i)]);
      // The release store pairs with the acquire in the wait below: once the merging thread sees
      // 1, it also sees the finished list.
      done[static_cast<std::size_t>(i)].store(1, std::memory_order_release);
      done[static_cast<std::size_t>(i)].notify_one();
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(run);
  for (std::int32_t i = 0; i < count; ++i) {
    // The test stands before the wait, so that a full target does not wait for an item whose
    // records would not be taken.
    if (target.GetViolationCount() >= limit) break;
    std::atomic<std::uint8_t>& flag = done[static_cast<std::size_t>(i)];
    // Sleeps until item i is done, even when later items are ready, because the records are
    // numbered in the order they are added.
    flag.wait(0, std::memory_order_acquire);
    for (auto& record : lists[static_cast<std::size_t>(i)]) target.AddNumbered(std::move(record));
    lists[static_cast<std::size_t>(i)].clear();
    steps.Step();
  }
  // Set before the joins so that workers quit after their current item instead of running through
  // the rest. The joins must come before the return, as the workers use the lists, flags and
  // counters of this call.
  stop = true;
  for (std::thread& th : pool) th.join();
}

// Holds the state of one check. The tables are filled by the non-const methods before the workers
// start; the const methods run on the workers, read those tables and put their findings only into
// the list they are given.
class TBatchRun {
 public:
  TBatchRun(const TBatchBoard& board, TErrorSystem& target, unsigned threads, const TBatchProgress* progress)
      : Board(board), Target(target), Threads(threads), Systems{board.Nets, board.Components},
        Steps(progress, StepCount(board)) {
    Settings.SetLayers(board.Layers);
    Settings.Unit = ErrorUnitOfScale(board.UnitScale);
    Settings.FileName = board.FileName;
    Settings.Folder = board.Folder;
    if (board.Outline != nullptr) {
      // The vertices are built before they are copied. Without a board outline the copy stays
      // empty, and the outline rules then find nothing.
      BuildVertices(*board.Outline);
      Outline = board.Outline->GetVertices();
    }
    // The limit counts all records in the target, so the passes share it, and records the target
    // already held use it up too.
    Limit = board.Rules != nullptr ? board.Rules->GetMaxErrors() : 0;
  }

  void CheckComponentRules();
  void CheckNetRules();
  void Finish() { Steps.Finish(); }

 private:
  // The components and nets the passes of the rule set's switches walk.
  static std::int32_t StepCount(const TBatchBoard& board) {
    // Counts the nets once for each pass that walks them. With 40 components, 100 nets and both
    // switches on, the total is 40 + 100 + 100 = 240.
    if (board.Rules == nullptr) return 0;
    const TPCBComponentClass* components = board.Components != nullptr ? board.Components->AllComponents() : nullptr;
    const TNetClass* nets = board.Nets != nullptr ? board.Nets->AllNets() : nullptr;
    const std::int32_t c = components != nullptr ? components->GetComponentCount() : 0;
    const std::int32_t n = nets != nullptr ? nets->GetNetCount() : 0;
    return (board.Rules->GetCheckRoute() == 1 ? c + n : 0) + (board.Rules->GetCheckUnrouted() == 1 ? n : 0);
  }

  // ---- components ----
  void CheckComponent(std::int32_t c, TErrorList& out) const;
  void ComponentPair(std::int32_t c, std::int32_t d, std::int32_t gap, TErrorList& out) const;
  void SmdRules(const TPCBComponent* c, TErrorList& out) const;
  // ---- nets ----
  void NetClearance(std::int32_t n, TErrorList& out) const;
  void NetWidth(const TSingleNet* net, const TRouteWidth* rule, TErrorList& out) const;
  void NetLayers(const TSingleNet* net, const TRouteLayer* rule, TErrorList& out) const;
  void NetVias(const TSingleNet* net, const TRouteVia* rule, TErrorList& out) const;
  void NetOutline(std::int32_t n, std::int32_t gap, TErrorList& out) const;
  void Unrouted(const TSingleNet* net, TErrorList& out) const;
  void NetlessCopper(const TSingleNet* noNet, TErrorList& out) const;
  bool OutsideOutline(const std::vector<TPoint>& polygon, std::int32_t gap) const;

  const TBatchBoard& Board;
  TErrorSystem& Target;
  unsigned Threads;
  TScopeSystems Systems;
  TCheckSettings Settings;
  std::vector<TPoint> Outline;
  std::int32_t Limit = 0;
  TBatchSteps Steps;

  // Components in "All Components" order, their boxes with texts, closed
  // outline rectangles and whether all their pads are surface-mount.
  const TPCBComponentClass* Components = nullptr;
  // This table and the next two are filled together, one entry per component, and share the
  // positions of the component list. The grid's answers are positions in them as well.
  std::vector<TRect> ComponentBoxes;
  std::vector<std::vector<TPoint>> ComponentOutlines;
  std::vector<std::uint8_t> AllSmd;
  TBoxGrid ComponentGrid;
  // Segments of a net ending at a point, in track order: key (net, x, y).
  struct TEndKey {
    std::int32_t Net, X, Y;
    bool operator==(const TEndKey&) const = default;
  };
  struct TEndHash {
    // Mixes the three numbers into 64 bits. Different keys may get the same hash; the full compare
    // in TEndKey keeps them apart.
    std::size_t operator()(const TEndKey& k) const {
      return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.X)) << 32) ^
                                        static_cast<std::uint32_t>(k.Y) ^
                                        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.Net)) << 17));
    }
  };
  // Filled before the component workers start and only read afterwards, so they search it without
  // a lock.
  std::unordered_map<TEndKey, std::vector<TTrackSeg*>, TEndHash> SegEnds;

  TBoardCopper Copper;
};

// ---------------------------------------------------------------- components

void TBatchRun::CheckComponentRules() {
  // Leaving here also leaves the component tables empty, which is fine because only this pass
  // reads them.
  if (Board.Rules == nullptr || Board.Rules->GetCheckRoute() != 1 || Board.Components == nullptr) return;
  Components = Board.Components->AllComponents();
  if (Components == nullptr || Components->GetComponentCount() == 0) return;
  const std::int32_t count = Components->GetComponentCount();
  for (std::int32_t i = 0; i < count; ++i) {
    const TPCBComponent* c = Components->GetComponent(i);
    // A text never measured keeps the zero box; it would stretch the box to the origin.
    TRect box = c->GetBox();
    for (const TPCBText* text : {&c->GetDesignator(), &c->GetComment()})
      if (!(text->GetBox() == TRect{0, 0, 0, 0})) box = UniteBoxes(box, text->GetBox());
    ComponentBoxes.push_back(box);
    std::vector<TPoint> outline;
    // Repeats the first point to close the ring, so that the edge back to the start is tested too.
    if (c->GetOutlinePoints(outline)) outline.push_back(outline.front());
    ComponentOutlines.push_back(std::move(outline));
    // One pad that is not surface-mount clears the flag. A component without pads keeps 1 and so
    // counts as surface-mount.
    std::uint8_t smd = 1;
    for (std::int32_t p = 0; p < c->GetPadCount(); ++p)
      if (c->GetPad(p)->GetSurfaceMount() != 1) smd = 0;
    AllSmd.push_back(smd);
  }
  ComponentGrid.Build(ComponentBoxes);
  // Segment ends for the SMD rules.
  if (const TNetClass* nets = Board.Nets != nullptr ? Board.Nets->AllNets() : nullptr) {
    for (std::int32_t n = 0; n < nets->GetNetCount(); ++n) {
      const TSingleNet* net = nets->GetNet(n);
      // Copper on net 0 is left out, and the lookup in SmdRules turns away pads on net 0 to match.
      if (net->GetNetID() == 0) continue;
      for (std::int32_t t = 0; t < net->GetTrackCount(); ++t)
        for (const auto& seg : net->GetTrack(t)->Segments()) {
          const TPoint s = seg->GetStartPoint(), e = seg->GetEndPoint();
          SegEnds[{net->GetNetID(), s.X, s.Y}].push_back(seg.get());
          // A segment that starts and ends at the same point is entered once; a second entry would
          // report it twice.
          if (!(s == e)) SegEnds[{net->GetNetID(), e.X, e.Y}].push_back(seg.get());
        }
    }
  }
  RunInOrder(count, Threads, Limit, Target, Steps, [&](std::int32_t i, TErrorList& out) { CheckComponent(i, out); });
}

// Collects the clearance rules that concern the component, finds the neighbours in reach, gives
// each neighbour the first rule that covers it, and tests the pairs in sorted order. The
// surface-mount rules and the distance to the board outline follow, so the records of one
// component keep that order.
void TBatchRun::CheckComponent(std::int32_t ci, TErrorList& out) const {
  const TPCBComponent* c = Components->GetComponent(ci);
  if (c->GetID() == 0) return;
  // Component clearance: the partners each rule pairs, the first rule tried
  // deciding a partner's gap.
  std::vector<TPairRule> rules;
  std::int32_t reach = 0;
  // The rules are tried from the last in the list to the first, so of two rules that cover the
  // same partner the later one decides.
  for (std::int32_t i = c->GetClearanceRuleCount() - 1; i >= 0; --i) {
    const auto* r = static_cast<const TCompClearance*>(c->GetClearanceRule(i));
    if (r == nullptr || r->GetEnabled() != 1) continue;
    // The answer is the scope the partner has to meet. Null means the rule does not concern this
    // component.
    const TRuteObject* q = MatchScopePair(Systems, r->GetFirstScope(), r->GetSecondScope(), c->GetID());
    if (q == nullptr) continue;
    const std::uint8_t kind = q->GetKind();
    if (kind == kScopeAllComponents)
      rules.push_back({kind, 0, r->GetGap()});
    else if (kind == kScopeComponent)
      rules.push_back({kind, q->GetComponentId(), r->GetGap()});
    else if (kind == kScopeComponentClass && Board.Components->FindClassByID(q->GetCompClassId()) != nullptr)
      rules.push_back({kind, q->GetCompClassId(), r->GetGap()});
    else
      continue;
    // The largest gap sets how far to search, so one grid query serves all rules. Gaps of 10 and
    // 25 search 25 around the box, yet each pair is tested against its own gap.
    reach = std::max(reach, r->GetGap());
  }
  // Without an outline a component has nothing to clash with.
  if (!rules.empty() && !ComponentOutlines[static_cast<std::size_t>(ci)].empty()) {
    TBoxGrid::TScratch& scratch = tComponentScratch;
    std::vector<std::int32_t> near;
    ComponentGrid.Query(GrownBox(ComponentBoxes[static_cast<std::size_t>(ci)], reach), scratch, near);
    std::vector<TPairKey> keys;
    for (std::int32_t d : near) {
      const TPCBComponent* other = Components->GetComponent(d);
      // Leaves out the component itself, entries with ID 0 and any other entry with the same ID.
      if (d == ci || other->GetID() == 0 || other->GetID() == c->GetID()) continue;
      if (ComponentOutlines[static_cast<std::size_t>(d)].empty()) continue;
      for (std::size_t k = 0; k < rules.size(); ++k) {
        const TPairRule& r = rules[k];
        std::int32_t rank = -1;
        if (r.Kind == kScopeAllComponents) {
          // Under a rule for all components the place in the list serves as the rank, which keeps
          // the pairs in list order.
          rank = d;
        } else if (r.Kind == kScopeComponent) {
          if (other->GetID() == r.ID) rank = 0;
        } else if (const TPCBComponentClass* cls = Board.Components->FindClassByID(r.ID)) {
          for (std::int32_t j = 0; j < cls->GetComponentCount() && rank < 0; ++j)
            if (cls->GetComponent(j) == other) rank = j;
        }
        if (rank < 0) continue;
        keys.push_back({static_cast<std::int32_t>(k), rank, ci, d, r.Gap});
        // The first rule that covers the partner settles the gap, even if a later one asks for
        // more. When the rule tried first gives 10 and the next gives 25, the pair is tested at
        // 10.
        break;
      }
    }
    // The grid's order of answers must not show in the records, so the pairs are sorted before
    // they are tested.
    std::sort(keys.begin(), keys.end());
    for (const TPairKey& k : keys) ComponentPair(ci, k.B, k.Gap, out);
  }
  SmdRules(c, out);
  if (const auto* rule = EnabledLink<TCompClearanceToOutLine>(c->GetLink(kLinkComponentOutline))) {
    const auto& rect = ComponentOutlines[static_cast<std::size_t>(ci)];
    if (!rect.empty() && OutsideOutline(rect, rule->GetMinClearance())) {
      auto r = Settings.NewRecord(kErrorComponent);
      r->Component1 = const_cast<TPCBComponent*>(c);
      r->SetValue(rule->GetMinClearance());
      r->SetMarker(c->GetPosition());
      r->BuildText(2);
      out.push_back(std::move(r));
    }
  }
}

void TBatchRun::ComponentPair(std::int32_t ci, std::int32_t di, std::int32_t gap, TErrorList& out) const {
  const auto c = static_cast<std::size_t>(ci), d = static_cast<std::size_t>(di);
  TPCBComponent* a = Components->GetComponent(ci);
  TPCBComponent* b = Components->GetComponent(di);
  // Two components with nothing but surface-mount pads cannot clash from opposite sides of the
  // board. One pad of another kind on either of them is enough to have the pair tested.
  if (AllSmd[c] == 1 && AllSmd[d] == 1 && a->GetSide() != b->GetSide()) return;
  // The neighbours were searched with the largest gap of all rules, so this cheap test with the
  // pair's own gap drops many before the polygon test. A neighbour found at reach 25 may be too
  // far away for a gap of 10.
  if (!BoxesWithin(ComponentBoxes[c], ComponentBoxes[d], gap)) return;
  const auto& pa = ComponentOutlines[c];
  const auto& pb = ComponentOutlines[d];
  std::int32_t la, lb;
  if (!Last(pa, la) || !Last(pb, lb) || IsTwoPolygonLessThanMinClearance(pa.data(), la, pb.data(), lb, gap) == 0)
    return;
  auto r = Settings.NewRecord(kErrorComponent);
  r->Component1 = a;
  r->Component2 = b;
  r->SetValue(gap);
  r->SetMarker(Midpoint(a->GetPosition(), b->GetPosition()));
  r->BuildText(1);
  out.push_back(std::move(r));
}

// Checks the tracks that leave surface-mount pads: how soon they reach their far end after the
// pad's edge, and how narrow they are against the pad. Both checks take their segments from
// padSegments, so a track has to end exactly on the pad's centre to be looked at.
void TBatchRun::SmdRules(const TPCBComponent* c, TErrorList& out) const {
  const auto* corner = EnabledLink<TSMDtoCorner>(c->GetLink(kLinkCorner));
  const auto* neck = EnabledLink<TSMDNeckDown>(c->GetLink(kLinkNeckDown));
  if (corner == nullptr && neck == nullptr) return;
  auto record = [&](TElecPad* pad, TTrackSeg* seg, std::int32_t subType, std::int32_t value) {
    auto r = Settings.NewRecord(kErrorPad);
    r->Pad1 = pad;
    r->Segment2 = seg;
    r->SetValue(value);
    // The marker lies halfway between the pad's centre and the middle of the segment, so it points
    // at both.
    r->SetMarker(Midpoint(pad->GetPosition(), Midpoint(seg->GetStartPoint(), seg->GetEndPoint())));
    r->BuildText(subType);
    out.push_back(std::move(r));
  };
  // The pads with a net that are surface-mount, and the net's segments ending
  // at the pad's centre on a layer where the pad has a shape.
  auto padSegments = [&](TElecPad* pad, std::vector<TTrackSeg*>& segs) {
    segs.clear();
    const std::int32_t netID = pad->GetNetID();
    if (netID == 0 || pad->GetSurfaceMount() != 1 || Board.Nets->FindNetByID(netID) == nullptr) return;
    const TPoint at = pad->GetPosition();
    // The match is on exact coordinates: a segment that ends one unit off the centre is not found.
    auto it = SegEnds.find({netID, at.X, at.Y});
    if (it == SegEnds.end()) return;
    for (TTrackSeg* s : it->second)
      if (pad->HasShapeOn(s->GetLayer())) segs.push_back(s);
  };
  std::vector<TTrackSeg*> segs;
  if (corner != nullptr) {
    const std::int32_t d = corner->GetDistance();
    for (std::int32_t p = 0; p < c->GetPadCount(); ++p) {
      TElecPad* pad = c->GetPad(p);
      padSegments(pad, segs);
      for (TTrackSeg* s : segs) {
        const TPan* pan = pad->GetLayerPan(s->GetLayer());
        const TPoint centre = pad->GetPosition();
        // Half of each side, measured from the centre. A pad of 60 by 40 gives 30 and 20, and its
        // corners lie at plus and minus those values before they are moved and turned.
        const auto hx = platform::ClampToInt32(platform::Round(static_cast<platform::Extended>(pan->GetXSize()) / 2));
        const auto hy = platform::ClampToInt32(platform::Round(static_cast<platform::Extended>(pan->GetYSize()) / 2));
        TPoint k[4] = {{-hx, hy}, {hx, hy}, {hx, -hy}, {-hx, -hy}};
        // The rotation is stored in ten-thousandths, so 900000 becomes a turn of 90.
        const TTurn turn(pad->GetRotation() / 10000.0);
        for (TPoint& q : k) {
          q = OffsetPoint(q, centre.X, centre.Y);
          // The turn is around the pad's centre, so it has to follow the shift. A pad without
          // rotation keeps its exact corners.
          if (pad->GetRotation() != 0) q = turn.Apply(q, centre.X, centre.Y);
        }
        const TPoint edges[4][2] = {{k[0], k[3]}, {k[0], k[1]}, {k[1], k[2]}, {k[2], k[3]}};
        const TPoint a = s->GetStartPoint(), b = s->GetEndPoint();
        for (const auto& e : edges) {
          TPoint cross{0, 0};
          if (GetIntersectPoint(a.X, a.Y, b.X, b.Y, e[0].X, e[0].Y, e[1].X, e[1].Y, &cross) == 0) continue;
          const bool startAtCentre = a == centre, endAtCentre = b == centre;
          if (startAtCentre || endAtCentre) {
            // What counts is the stretch from the pad's edge to the segment's far end. With the
            // centre at 0, the edge at 30 and the far end at 50, the stretch is 20, which breaks a
            // distance of 25 but not one of 20.
            const TPoint far = startAtCentre ? b : a;
            if (GetDistance(cross.X, cross.Y, far.X, far.Y) < d) record(pad, s, 8, d);
          }
          // Only the first edge crossed is used, so a segment gives one record at most, even when
          // it passes through a corner and meets two edges. A segment that crosses no edge gives
          // none.
          break;
        }
      }
    }
  }
  if (neck != nullptr) {
    const double ratio = neck->GetNeckDown();
    for (std::int32_t p = 0; p < c->GetPadCount(); ++p) {
      TElecPad* pad = c->GetPad(p);
      padSegments(pad, segs);
      for (TTrackSeg* s : segs) {
        const TPan* pan = pad->GetLayerPan(s->GetLayer());
        // The cast keeps the fraction that whole-number division would lose: a width of 10 on a
        // pad size of 40 gives 0.25, which breaks a ratio of 0.3. The record holds the ratio times
        // 10000, here 3000, since its value is a whole number.
        if (static_cast<double>(s->GetWidth()) / pan->GetYSize() < ratio)
          record(pad, s, 9, platform::ClampToInt32(platform::Round(static_cast<platform::Extended>(ratio) * 10000)));
      }
    }
  }
}

// Answers false when either ring is empty, so a missing outline is never reported as a violation.
bool TBatchRun::OutsideOutline(const std::vector<TPoint>& polygon, std::int32_t gap) const {
  std::int32_t la, lb;
  if (!Last(polygon, la) || !Last(Outline, lb)) return false;
  return IsTwoPolygonLessThanMinWithOneInPolygon(polygon.data(), la, Outline.data(), lb, gap) != 0;
}

// ---------------------------------------------------------------- nets

void TBatchRun::CheckNetRules() {
  const TNetClass* nets = Board.Nets != nullptr ? Board.Nets->AllNets() : nullptr;
  if (nets == nullptr || nets->GetNetCount() == 0 || Board.Rules == nullptr) return;
  if (Board.Rules->GetCheckRoute() == 1) {
    // The copper of all nets has to be gathered before the workers start, because NetClearance and
    // NetOutline look up partners and shapes in it. Positions passed to those two are positions in
    // Copper.
    Copper.Gather(nets, Settings, false, Board.Pours, Threads);
    RunInOrder(Copper.GetNetCount(), Threads, Limit, Target, Steps, [&](std::int32_t n, TErrorList& out) {
      const TSingleNet* net = Copper.GetNet(n).Net;
      // On a board with nets, copper left on "No Net" is a fault of its own:
      // it ties nothing and no clearance of a net is owed to it.
      if (net->GetNetID() == 0 && nets->GetNetCount() > 1) NetlessCopper(net, out);
      NetClearance(n, out);
      if (const auto* r = EnabledLink<TRouteWidth>(net->GetLink(kLinkWidth))) NetWidth(net, r, out);
      if (const auto* r = EnabledLink<TRouteLayer>(net->GetLink(kLinkLayers))) NetLayers(net, r, out);
      if (const auto* r = EnabledLink<TRouteVia>(net->GetLink(kLinkVias))) NetVias(net, r, out);
      if (const auto* r = EnabledLink<TClearanceToOutLine>(net->GetLink(kLinkNetOutline)))
        NetOutline(n, r->GetMinClearance(), out);
    });
  }
  // Runs as a pass of its own after the routing rules, so its records come last and there may be
  // none if the limit was reached before.
  if (Board.Rules->GetCheckUnrouted() == 1) {
    RunInOrder(nets->GetNetCount(), Threads, Limit, Target, Steps, [&](std::int32_t n, TErrorList& out) {
      const TSingleNet* net = nets->GetNet(n);
      if (net->GetNetID() != 0) Unrouted(net, out);
    });
  }
}

// Works in three steps: list the rules that concern this net, pair each of its copper items with
// nearby items of other nets, then sort the pairs and test them. Sorting first puts the records in
// the order of the rules and not in that of the grid.
void TBatchRun::NetClearance(std::int32_t n, TErrorList& out) const {
  const TNetCopper& own = Copper.GetNet(n);
  const TSingleNet* net = own.Net;
  const std::int32_t id = net->GetNetID();
  std::vector<TPairRule> rules;
  std::vector<const TNetClass*> classes;
  std::int32_t reach = 0;
  // As with components, the last rule in the list is tried first and the first one that covers a
  // partner decides.
  for (std::int32_t i = net->GetClearanceCount() - 1; i >= 0; --i) {
    const TClearance* r = net->GetClearance(i);
    if (r == nullptr || r->GetEnabled() != 1) continue;
    const TRuteObject* q = MatchScopePair(Systems, r->GetFirstScope(), r->GetSecondScope(), id);
    if (q == nullptr) continue;
    const std::uint8_t kind = q->GetKind();
    const TNetClass* cls = nullptr;
    if (kind == kScopeNetClass) {
      cls = Board.Nets->FindClassByID(q->GetNetClassId());
      // A class that is gone, or one that stands for all nets, drops the rule here; the scope for
      // all nets has a kind of its own.
      if (cls == nullptr || cls->IsAllNets()) continue;
    } else if (kind != kScopeAllNets && kind != kScopeNet) {
      continue;
    }
    rules.push_back({kind, kind == kScopeNet ? q->GetNetId() : q->GetNetClassId(), r->GetGap()});
    // Grows in step with the rules, with null for those that name no class, so that one index
    // serves both lists.
    classes.push_back(cls);
    reach = std::max(reach, r->GetGap());
  }
  if (rules.empty()) return;

  std::unordered_map<std::int32_t, TCoverage> coverage;  // by the partner's position
  // The answer depends only on the partner's net, so it is worked out once and kept, including the
  // answer that no rule covers it. A net with hundreds of items nearby then costs one walk through
  // the classes.
  auto cover = [&](std::int32_t m) {
    auto it = coverage.find(m);
    if (it != coverage.end()) return it->second;
    TCoverage found;
    const TSingleNet* other = Copper.GetNet(m).Net;
    for (std::size_t k = 0; k < rules.size() && found.Rule < 0; ++k) {
      const TPairRule& r = rules[k];
      std::int32_t rank = -1;
      if (r.Kind == kScopeAllNets) {
        rank = m;
      } else if (r.Kind == kScopeNet) {
        if (other->GetNetID() == r.ID) rank = 0;
      } else {
        for (std::int32_t j = 0; j < classes[k]->GetNetCount() && rank < 0; ++j)
          if (classes[k]->GetNet(j) == other) rank = j;
      }
      if (rank >= 0) found = {static_cast<std::int32_t>(k), rank, r.Gap};
    }
    coverage.emplace(m, found);
    return found;
  };

  std::int32_t begin, end;
  Copper.ItemRange(n, begin, end);
  const auto& items = Copper.GetItems();
  TBoxGrid::TScratch& scratch = tCopperScratch;
  std::vector<std::int32_t> near;
  std::vector<TPairKey> keys;
  for (std::int32_t a = begin; a < end; ++a) {
    const TCopperItem& ia = items[static_cast<std::size_t>(a)];
    // Searches once per item with the largest gap; the gap that applies to the pair is tested
    // later by the tester.
    Copper.Query(scratch, GrownBox(Copper.ItemBox(a), reach), near);
    for (std::int32_t b : near) {
      const TCopperItem& ib = items[static_cast<std::size_t>(b)];
      const TNetCopper& other = Copper.GetNet(ib.Net);
      // Copper of the same net may touch. Net 0 is exempt from this test, because items without a
      // net do not belong together.
      if (id != 0 && other.Net->GetNetID() == id) continue;
      if (b == a) continue;  // a "No Net" pad against itself
      // Poured copper is tested from the pass of the other net's object, and
      // between two nets' pours from the pass of the net listed first, so that
      // each clash is one record.
      if (ia.Type == TCopperType::Poured && (ib.Type != TCopperType::Poured || ib.Net < n)) continue;
      const TCoverage c = cover(ib.Net);
      if (c.Rule < 0) continue;
      keys.push_back({c.Rule, c.Rank, a, b, c.Gap});
    }
  }
  std::sort(keys.begin(), keys.end());
  // Writes its records straight to this item's list and works with the scratch of the thread it
  // runs on, so it must not be handed to another thread.
  TClashTester tester(Settings, out, &tPieceQuery);
  for (const TPairKey& k : keys) {
    const TCopperItem& ia = items[static_cast<std::size_t>(k.A)];
    const TCopperItem& ib = items[static_cast<std::size_t>(k.B)];
    const TNetCopper& other = Copper.GetNet(ib.Net);
    // Two entries that stand for the same pad are not a clash, though they come from different
    // nets.
    if (ia.Type == TCopperType::Pad && ib.Type == TCopperType::Pad &&
        own.Pads[static_cast<std::size_t>(ia.Index)]->IsSamePad(other.Pads[static_cast<std::size_t>(ib.Index)]))
      continue;
    tester.Pair(own, ia.Type, ia.Index, other, ib.Type, ib.Index, k.Gap);
  }
}

void TBatchRun::NetWidth(const TSingleNet* net, const TRouteWidth* rule, TErrorList& out) const {
  const std::int32_t low = rule->GetWidthRange()->GetMinimum(), high = rule->GetWidthRange()->GetMaximum();
  for (std::int32_t t = 0; t < net->GetTrackCount(); ++t)
    for (const auto& seg : net->GetTrack(t)->Segments()) {
      // Both limits are allowed widths: in a range of 10 to 40, a width of 10 or 40 passes and 9
      // or 41 is reported.
      if (seg->GetWidth() >= low && seg->GetWidth() <= high) continue;
      auto r = Settings.NewRecord(kErrorSegment);
      r->SetUnit(TErrorUnit{});  // this row reads in the record's own unit
      r->Segment1 = seg.get();
      r->SetValue(low);
      r->SetMaxValue(high);
      r->SetMarker(Midpoint(seg->GetStartPoint(), seg->GetEndPoint()));
      r->BuildText(2);
      out.push_back(std::move(r));
    }
}

void TBatchRun::NetLayers(const TSingleNet* net, const TRouteLayer* rule, TErrorList& out) const {
  for (std::int32_t t = 0; t < net->GetTrackCount(); ++t)
    for (const auto& seg : net->GetTrack(t)->Segments()) {
      // The sign is tested before the cast, which would turn -1 into a very large layer number. A
      // negative layer is always reported.
      if (seg->GetLayer() >= 0 && rule->HasLayer(static_cast<std::uint32_t>(seg->GetLayer()))) continue;
      auto r = Settings.NewRecord(kErrorSegment);
      r->Segment1 = seg.get();
      r->SetLayer(seg->GetLayer());
      r->SetMarker(Midpoint(seg->GetStartPoint(), seg->GetEndPoint()));
      r->BuildText(1);
      out.push_back(std::move(r));
    }
}

void TBatchRun::NetVias(const TSingleNet* net, const TRouteVia* rule, TErrorList& out) const {
  for (std::int32_t t = 0; t < net->GetTrackCount(); ++t)
    for (const auto& via : net->GetTrack(t)->ViaFigures()) {
      // Stays false when the rule lists no styles, so every via of the net is then reported.
      bool allowed = false;
      for (std::int32_t i = 0; i < rule->GetViaStyleCount() && !allowed; ++i)
        allowed = rule->GetViaStyle(i) == via->GetViaStyleID();
      if (allowed) continue;
      auto r = Settings.NewRecord(kErrorVia);
      r->Via1 = via.get();
      r->SetMarker(via->GetPosition());
      r->BuildText(1);
      out.push_back(std::move(r));
    }
}

// Reports each via and each segment of the tracks without a net, one record apiece. Pads are not
// looked at here.
void TBatchRun::NetlessCopper(const TSingleNet* noNet, TErrorList& out) const {
  for (std::int32_t t = 0; t < noNet->GetTrackCount(); ++t) {
    const TTrack* track = noNet->GetTrack(t);
    for (const auto& via : track->ViaFigures()) {
      auto r = Settings.NewRecord(kErrorVia);
      r->Via1 = via.get();
      r->SetMarker(via->GetPosition());
      r->BuildText(10);
      out.push_back(std::move(r));
    }
    for (const auto& seg : track->Segments()) {
      auto r = Settings.NewRecord(kErrorSegment);
      r->Segment1 = seg.get();
      r->SetMarker(Midpoint(seg->GetStartPoint(), seg->GetEndPoint()));
      r->SetLayer(seg->GetLayer());
      r->BuildText(10);
      out.push_back(std::move(r));
    }
  }
}

// Tests the net's vias, segments, pads and copper outlines, in that order, against the board
// outline. Vias and pads are tested by the box around them, segments and copper outlines by their
// own polygons.
void TBatchRun::NetOutline(std::int32_t n, std::int32_t gap, TErrorList& out) const {
  if (Outline.empty()) return;
  const TNetCopper& own = Copper.GetNet(n);
  const TSingleNet* net = own.Net;
  // Takes over the record and completes it with what the four kinds share; the caller has set the
  // object it points to.
  auto add = [&](std::unique_ptr<TErrorInfo> r, TPoint marker, std::int32_t layer, std::int32_t subType) {
    r->SetValue(gap);
    r->SetMarker(marker);
    r->SetLayer(layer);
    r->BuildText(subType);
    out.push_back(std::move(r));
  };
  std::vector<TPoint> points;
  // Vias and segments without a net are passed over here, while pads are tested for every net, net
  // 0 included.
  if (net->GetNetID() != 0) {
    for (TElecVia* via : own.Vias) {
      if (!OutsideOutline(BoxPolygon(via->GetBox()), gap)) continue;
      auto r = Settings.NewRecord(kErrorVia);
      r->Via1 = via;
      add(std::move(r), via->GetPosition(), 0, 4);
    }
    for (TTrackSeg* seg : own.Segs) {
      SegmentPolygon(seg, points);
      if (!OutsideOutline(points, gap)) continue;
      auto r = Settings.NewRecord(kErrorSegment);
      r->Segment1 = seg;
      add(std::move(r), Midpoint(seg->GetStartPoint(), seg->GetEndPoint()), seg->GetLayer(), 4);
    }
  }
  for (TElecPad* pad : own.Pads) {
    if (!OutsideOutline(BoxPolygon(pad->GetBox()), gap)) continue;
    auto r = Settings.NewRecord(kErrorPad);
    r->Pad1 = pad;
    add(std::move(r), pad->GetPosition(), 0, 10);
  }
  // Copper outlines are tested only for a real net that has at least one track.
  if (net->GetNetID() == 0 || net->GetTrackCount() == 0) return;
  for (const TCopperOutline& o : own.Outlines) {
    if (!OutsideOutline(o.Points, gap)) continue;
    // The kind of record comes from the outline itself, as the list can hold more than one kind of
    // copper.
    auto r = Settings.NewRecord(o.RecordKind());
    o.PutInto(*r, true);
    add(std::move(r), o.ReferencePoint(), o.Layer, 2);
  }
}

// Gives one record for each connection line still open, so a net with three open lines gives
// three. The marker stands at the start of the line and the text carries the net's name.
void TBatchRun::Unrouted(const TSingleNet* net, TErrorList& out) const {
  for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
    TTrack* track = net->GetTrack(t);
    for (const auto& fly : track->FlyLines()) {
      // Joined through a plane or through poured copper, the connection is made.
      if (fly->GetPlaneConnected() == 1 || fly->GetCopperConnected() == 1) continue;
      auto r = Settings.NewRecord(kErrorUnrouted);
      r->Track = track;
      r->SetMarker(fly->GetStartPoint());
      r->BuildNetText(1, net->GetName());
      out.push_back(std::move(r));
    }
  }
}

}  // namespace

void RunBatchCheck(const TBatchBoard& board, TErrorSystem& target, unsigned threads, const TBatchProgress* progress) {
  // The system may answer 0 when it does not know its processors, so the result is raised to at
  // least 1. It is also held at 8; a count given by the caller is used as it is.
  if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  {
    // The block ends the run's life, and with it the tables, before the heap is handed back below.
    TBatchRun run(board, target, threads, progress);
    run.CheckComponentRules();
    run.CheckNetRules();
    // Brings the progress to its total even when the limit ended a pass early.
    run.Finish();
  }
  // The workers' scratches went with their threads; this thread's goes too, and
  // the room the check took (the poured pieces' grids) goes back to the system.
  tComponentScratch = {};
  tCopperScratch = {};
  tPieceQuery.Release();
  platform::ReturnFreeHeap();
}

}  // namespace board
