// The *ROUTE* section: each signal becomes a net of the board; each pin pair a
// track from its first pad to its second, rebuilt from the corners through a
// tree, because a route that branches repeats the corner it continues from.
// The branches become further tracks of the same net.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/exchange/PadsIntake.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/NumberText.h"
#include "platform/Texts.h"

namespace board {

namespace {

std::string RouteTokenAt(const std::vector<std::string>& tokens, std::size_t index) {
  return index < tokens.size() ? tokens[index] : std::string();
}

// One corner line of a route.
struct TPointNode {
  TPoint Point{0, 0};
  std::int32_t StartAngle = 0;
  std::int32_t EndAngle = 0;
  std::int32_t Sweep = 0;
  TPoint ArcBox1{0, 0};
  TPoint ArcBox2{0, 0};
  std::int32_t Layer = 0;          // board layer code, 0 none
  std::int32_t ArrivingLayer = 0;  // the layer of the corner before it in the file
  std::string ViaName;             // via style name, or "THERMAL"
  std::int32_t Width = 100000;
  std::uint8_t IsArc = 0;
  std::uint8_t PadMark = 0;  // 1 at the start pad, 2 at the end pad
  std::uint8_t Used = 0;     // drawn from
};

bool IsSameCorner(const TPointNode& a, const TPointNode* b) {
  if (b == nullptr) return true;
  if (!a.ViaName.empty() && platform::SameText(a.ViaName, b->ViaName) && a.Point == b->Point) return true;
  return a.Point == b->Point && a.StartAngle == b->StartAngle && a.EndAngle == b->EndAngle &&
         a.ArcBox1 == b->ArcBox1 && a.ArcBox2 == b->ArcBox2 && platform::SameText(a.ViaName, b->ViaName) &&
         a.Width == b->Width && a.IsArc == b->IsArc && (a.Layer == b->Layer || a.Layer == 0 || b->Layer == 0);
}

bool IsViaCorner(const TPointNode& corner) {
  return !corner.ViaName.empty() && !platform::SameText(corner.ViaName, "THERMAL");
}

using TCornerPath = std::vector<TPointNode*>;

std::uint64_t RoutePointKey(TPoint p) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.X)) << 32) | static_cast<std::uint32_t>(p.Y);
}

// The corner tree of one pin pair, in flat arrays: node 0 holds the first corner,
// a node's children keep the order they were added in. Corners are not owned.
//
// A corner the tree already has moves the build back to that node; the first such
// node in depth-first order (a node before its children) wins. Only nodes at the
// corner's point can be the same corner, so they are found through a point index
// and, where several match, ordered through jump pointers (an ancestor at any depth
// in logarithmic steps), so a route of n corners builds in about n log n steps
// instead of searching the whole tree at every corner.
class TPADSPathNodeTree {
 public:
  // The corners in file order; any other corner hangs under the current node.
  explicit TPADSPathNodeTree(std::vector<TPointNode>& corners) {
    Nodes.reserve(corners.size());
    Nodes.push_back({&corners.front(), -1, 0, 0, 0, {}});
    ByPoint[RoutePointKey(corners.front().Point)].push_back(0);
    std::int32_t current = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) {
      if (corners.size() > 2) {
        const std::int32_t found = FindNode(corners[i]);
        if (found >= 0) {
          current = found;
          continue;
        }
      }
      corners[i].ArrivingLayer = corners[i - 1].Layer;
      current = AddChild(current, &corners[i]);
    }
    Number();
  }

  std::int32_t Root() const { return 0; }
  TPointNode& Corner(std::int32_t node) const { return *Nodes[node].Corner; }
  std::int32_t Parent(std::int32_t node) const { return Nodes[node].Parent; }
  std::int32_t Depth(std::int32_t node) const { return Nodes[node].Depth; }
  // All nodes, a node before its children.
  const std::vector<std::int32_t>& Preorder() const { return Order; }
  // The leaves in depth-first order: one path from the root to each.
  const std::vector<std::int32_t>& Leaves() const { return LeafList; }
  bool InSubtree(std::int32_t node, std::int32_t top) const {
    return Entry[node] >= Entry[top] && Entry[node] < Exit[top];
  }

 private:
  struct TNode {
    TPointNode* Corner;
    std::int32_t Parent;
    std::int32_t Jump;   // an ancestor (the node itself for the root)
    std::int32_t Depth;
    std::int32_t Rank;   // place among its parent's children
    std::vector<std::int32_t> Children;
  };

  std::int32_t FindNode(const TPointNode& corner) const {
    const auto at = ByPoint.find(RoutePointKey(corner.Point));
    if (at == ByPoint.end()) return -1;
    std::int32_t found = -1;
    for (const std::int32_t node : at->second)
      if (IsSameCorner(*Nodes[node].Corner, &corner) && (found < 0 || Precedes(node, found))) found = node;
    return found;
  }

  std::int32_t AddChild(std::int32_t parent, TPointNode* corner) {
    const auto id = static_cast<std::int32_t>(Nodes.size());
    // A jump pointer skips as far as its parent's jump twice when the two skips are
    // equal, else it is the parent: every ancestor is reached in O(log depth) jumps.
    const std::int32_t j = Nodes[parent].Jump;
    const std::int32_t jj = Nodes[j].Jump;
    const std::int32_t jump =
        Nodes[parent].Depth - Nodes[j].Depth == Nodes[j].Depth - Nodes[jj].Depth ? jj : parent;
    const auto rank = static_cast<std::int32_t>(Nodes[parent].Children.size());
    Nodes.push_back({corner, parent, jump, Nodes[parent].Depth + 1, rank, {}});
    Nodes[parent].Children.push_back(id);
    ByPoint[RoutePointKey(corner->Point)].push_back(id);
    return id;
  }

  std::int32_t AncestorAt(std::int32_t node, std::int32_t depth) const {
    while (Nodes[node].Depth > depth)
      node = Nodes[Nodes[node].Jump].Depth >= depth ? Nodes[node].Jump : Nodes[node].Parent;
    return node;
  }

  // Whether `a` comes before `b` depth first: an ancestor before its descendants,
  // else by the order of the children of their lowest common ancestor.
  bool Precedes(std::int32_t a, std::int32_t b) const {
    if (a == b) return false;
    const std::int32_t depth = std::min(Nodes[a].Depth, Nodes[b].Depth);
    std::int32_t x = AncestorAt(a, depth);
    std::int32_t y = AncestorAt(b, depth);
    if (x == y) return Nodes[a].Depth < Nodes[b].Depth;
    // Jump pointers depend on depth only, so x and y jump alike.
    while (Nodes[x].Parent != Nodes[y].Parent) {
      if (Nodes[x].Jump != Nodes[y].Jump) {
        x = Nodes[x].Jump;
        y = Nodes[y].Jump;
      } else {
        x = Nodes[x].Parent;
        y = Nodes[y].Parent;
      }
    }
    return Nodes[x].Rank < Nodes[y].Rank;
  }

  // Depth-first numbering without recursion (routes run to many thousand corners).
  void Number() {
    Entry.assign(Nodes.size(), 0);
    Exit.assign(Nodes.size(), 0);
    Order.reserve(Nodes.size());
    std::vector<std::pair<std::int32_t, std::size_t>> stack{{0, 0}};
    Entry[0] = 0;
    Order.push_back(0);
    while (!stack.empty()) {
      auto& [node, next] = stack.back();
      const TNode& n = Nodes[node];
      if (n.Children.empty()) LeafList.push_back(node);
      if (next < n.Children.size()) {
        const std::int32_t child = n.Children[next++];
        Entry[child] = static_cast<std::int32_t>(Order.size());
        Order.push_back(child);
        stack.push_back({child, 0});
      } else {
        Exit[node] = static_cast<std::int32_t>(Order.size());
        stack.pop_back();
      }
    }
  }

  std::vector<TNode> Nodes;
  std::unordered_map<std::uint64_t, std::vector<std::int32_t>> ByPoint;
  std::vector<std::int32_t> Order;
  std::vector<std::int32_t> LeafList;
  std::vector<std::int32_t> Entry;
  std::vector<std::int32_t> Exit;
};

// A track being drawn, with what it holds so far for the tests of the adders.
class TRouteTrack {
 public:
  TRouteTrack(TSingleNet& net, TTrack& track, TViaGroup& vias) : Net(net), Track(track), Vias(vias) {}

  TTrack& GetTrack() { return Track; }
  bool IsEmpty() const { return Items.empty(); }

  void AddSegment(std::int32_t layer, std::int32_t width, TPoint p, TPoint q) {
    if (const auto at = Starts.find(RoutePointKey(q)); at != Starts.end()) {
      for (const std::size_t index : at->second) {
        const TItem& item = Items[index];
        if (item.Kind == kVia && layer >= item.FirstLayer && layer <= item.LastLayer) return;
        if (item.Kind == kFly) return;
        if (item.Kind == kSeg && item.Layer == layer) return;
      }
    }
    if (!Items.empty() && Items.back().Kind != kVia && Items.back().End == q &&
        (Items.back().Kind == kFly || Items.back().Layer == layer)) {
      return;
    }
    TDataTrackSeg segment;
    segment.SetStartPoint(p);
    segment.SetEndPoint(q);
    segment.SetLayer(layer);
    segment.SetWidth(width);
    segment.SetNetID(Net.GetNetID());
    segment.SetTrackID(Track.GetTrackID());
    segment.SetSeqNo(NextSeqNo());
    Track.AddSeg(&segment);
    Add({kSeg, p, q, layer, 0, 0});
  }

  void AddFly(TPoint p, TPoint q) {
    if (Starts.count(RoutePointKey(q)) != 0) return;
    if (!Items.empty() && Items.back().Kind != kVia && Items.back().End == q) return;
    if (!Items.empty() && Items.back().Kind == kFly) {
      Track.GetFly(Track.GetFlyCount() - 1)->SetEndPoint(q);
      Items.back().End = q;
      return;
    }
    TDataSigFly fly;
    fly.SetStartPoint(p);
    fly.SetEndPoint(q);
    fly.SetNetID(Net.GetNetID());
    fly.SetTrackID(Track.GetTrackID());
    fly.SetSeqNo(NextSeqNo());
    Track.AddFly(&fly);
    Add({kFly, p, q, 0, 0, 0});
  }

  void AddVia(const TPointNode& corner) {
    if (!Items.empty() && Items.back().Kind == kVia) return;
    const TVia* style = Vias.FindViaByName(corner.ViaName);
    if (style == nullptr) style = Vias.GetVia(0);
    TDataElecVia data;
    data.SetPosition(corner.Point);
    data.SetNetID(Net.GetNetID());
    data.SetTrackID(Track.GetTrackID());
    data.SetSeqNo(NextSeqNo());
    Track.AddVia(&data);
    TElecVia* via = Track.GetVia(Track.GetViaCount() - 1);
    via->SetViaGroup(&Vias);
    if (style != nullptr) via->SetViaStyleID(style->GetID());
    Add({kVia, corner.Point, corner.Point, 0, via->GetStartLayer(), via->GetEndLayer()});
  }

 private:
  enum TKind : std::uint8_t { kSeg, kFly, kVia };
  struct TItem {
    TKind Kind;
    TPoint Start;
    TPoint End;
    std::int32_t Layer;
    std::int32_t FirstLayer;  // the layer span of a via
    std::int32_t LastLayer;
  };
  std::int32_t NextSeqNo() const { return static_cast<std::int32_t>(Items.size()) + 1; }
  void Add(const TItem& item) {
    Starts[RoutePointKey(item.Start)].push_back(Items.size());
    Items.push_back(item);
  }

  TSingleNet& Net;
  TTrack& Track;
  TViaGroup& Vias;
  std::vector<TItem> Items;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> Starts;  // items by their start point
};

// A via corner draws on the layer the next corner arrives on.
std::int32_t StepLayer(const TPointNode& p, const TPointNode& q) { return IsViaCorner(p) ? q.ArrivingLayer : p.Layer; }

void DrawStep(TRouteTrack& track, const TPointNode& p, const TPointNode& q) {
  const std::int32_t layer = StepLayer(p, q);
  if (layer != 0) {
    track.AddSegment(layer, p.Width, p.Point, q.Point);
  } else {
    track.AddFly(p.Point, q.Point);
  }
}

void DrawMainRun(TRouteTrack& track, const TCornerPath& run) {
  for (std::size_t k = 0; k + 1 < run.size(); ++k) {
    TPointNode& p = *run[k];
    TPointNode& q = *run[k + 1];
    p.Used = 1;
    q.Used = 1;
    if (p.Point != q.Point) {
      if (IsViaCorner(p)) track.AddVia(p);
      DrawStep(track, p, q);
    }
    if (k == 0) track.GetTrack().SetStartPoint(p.Point);
    if (k + 2 == run.size()) track.GetTrack().SetEndPoint(q.Point);
  }
}

// A run of one path: from `Start` (an ancestor of the leaf, or the leaf) down to `Leaf`.
struct TRun {
  std::int32_t Leaf;
  std::int32_t Start;
  std::int32_t Length;  // corners
};

// The corners of the tree from `top` down to `node`.
TCornerPath ChainTo(const TPADSPathNodeTree& tree, std::int32_t node, std::int32_t top) {
  TCornerPath chain;
  for (;; node = tree.Parent(node)) {
    chain.push_back(&tree.Corner(node));
    if (node == top) break;
  }
  std::reverse(chain.begin(), chain.end());
  return chain;
}

// Draws a run from its last corner that is already drawn from (its first when
// none) as a further track. Only the corners below that one are visited, and
// those are drawn here, so all branches together visit each corner about once.
void DrawBranch(TSingleNet& net, TViaGroup& vias, const TTrack& main, const TPADSPathNodeTree& tree, const TRun& branch) {
  std::int32_t from = branch.Leaf;
  while (from != branch.Start && tree.Corner(from).Used == 0) from = tree.Parent(from);
  if (from == branch.Leaf) return;
  const TCornerPath run = ChainTo(tree, branch.Leaf, from);
  TTrack* added = net.AddNewTrack();
  if (added == nullptr) return;
  if (run.front()->PadMark == 1) added->SetStartPad(main.GetStartPad());
  if (run.front()->PadMark == 2) added->SetStartPad(main.GetEndPad());
  TRouteTrack track(net, *added, vias);
  for (std::size_t k = 0; k + 1 < run.size(); ++k) {
    TPointNode& p = *run[k];
    TPointNode& q = *run[k + 1];
    const bool last = k + 2 == run.size();
    if (p.Point != q.Point) {
      if (IsViaCorner(p) && k != 0 && p.Used == 0) track.AddVia(p);
      DrawStep(track, p, q);
      p.Used = 1;
      if (last && IsViaCorner(q) && q.Used == 0) track.AddVia(q);
      if (last) q.Used = 1;
    }
    if (k == 0) added->SetStartPoint(p.Point);
    if (last) added->SetEndPoint(q.Point);
  }
  if (track.IsEmpty()) {
    net.DeleteTrack(net.GetTrackCount() - 1);
    net.ResetLastTrackID();
  }
}

// The first corner, depth first, at the pad's location on a layer the pad has a
// shape on (or no copper layer) gets the mark; that is the first such corner of
// the paths taken in order, each from its first corner. Returns its node, or -1.
std::int32_t MarkPad(const TPADSPathNodeTree& tree, const TElecPad* pad, std::uint8_t mark) {
  for (const std::int32_t node : tree.Preorder()) {
    TPointNode& corner = tree.Corner(node);
    if (corner.Point != pad->GetPosition()) continue;
    if (corner.Layer == 0 || corner.Layer > 48 || pad->HasShapeOn(corner.Layer)) {
      corner.PadMark = mark;
      return node;
    }
  }
  return -1;
}

// Longest first, by exchanging an earlier run with any later, longer one.
void SortLongestFirst(std::vector<TRun>& runs) {
  for (std::size_t i = 0; i < runs.size(); ++i) {
    for (std::size_t j = i + 1; j < runs.size(); ++j) {
      if (runs[j].Length > runs[i].Length) std::swap(runs[i], runs[j]);
    }
  }
}

// Each path from the root to a leaf: the main path is the first that reaches the
// end pad's corner (the first path when none does) and is drawn on the pin pair's
// track up to that corner; what follows it there, and every other path below that
// corner, is a tail from it; the other paths are spurs from the root.
void BuildRoute(TSingleNet& net, TViaGroup& vias, TTrack& track, std::vector<TPointNode>& corners) {
  const TPADSPathNodeTree tree(corners);
  track.GetStartPad()->SetPosition(corners.front().Point);
  track.GetEndPad()->SetPosition(corners.back().Point);
  MarkPad(tree, track.GetStartPad(), 1);
  const std::int32_t endNode = MarkPad(tree, track.GetEndPad(), 2);
  // A path's end-pad position is its depth when the path passes the mark, else 0.
  const std::int32_t endAt = endNode >= 0 ? tree.Depth(endNode) : 0;
  const auto reaches = [&](std::int32_t leaf) { return endAt > 0 && tree.InSubtree(leaf, endNode); };

  const std::vector<std::int32_t>& leaves = tree.Leaves();
  std::size_t main = 0;
  if (endAt > 0) {
    while (!reaches(leaves[main])) ++main;
  }
  const std::int32_t mainEnd = endAt > 0 ? endNode : tree.Root();
  std::vector<TRun> spurs;
  std::vector<TRun> tails;
  const auto runFrom = [&](std::int32_t leaf, std::int32_t start) {
    return TRun{leaf, start, tree.Depth(leaf) - tree.Depth(start) + 1};
  };
  if (leaves[main] != mainEnd) tails.push_back(runFrom(leaves[main], mainEnd));
  for (std::size_t k = 0; k < leaves.size(); ++k) {
    if (k == main) continue;
    if (reaches(leaves[k])) {
      tails.push_back(runFrom(leaves[k], endNode));
    } else {
      spurs.push_back(runFrom(leaves[k], tree.Root()));
    }
  }
  TRouteTrack drawn(net, track, vias);
  DrawMainRun(drawn, ChainTo(tree, mainEnd, tree.Root()));
  SortLongestFirst(spurs);
  SortLongestFirst(tails);
  for (const TRun& run : spurs) DrawBranch(net, vias, track, tree, run);
  for (const TRun& run : tails) DrawBranch(net, vias, track, tree, run);
}

}  // namespace

void TPadsIntake::ReadPadsRoutes() {
  std::vector<std::string> lines = SectionLines[psRoute];
  if (lines.empty()) return;
  // The last line is the next section's header: every signal ends there at the latest.
  lines.back().clear();
  TNetClass* allNets = Database.GetNetSystem().AllNets();
  const TPCBComponentClass* allComponents = Database.GetComponentSystem().AllComponents();
  if (allNets == nullptr || allComponents == nullptr) return;
  TViaGroup& vias = Database.GetViaGroup();
  const auto length = [this](const std::string& text) { return PadsToBoardUnits(text, 0); };
  // Parts by designator (letter case ignored, the first of a designator wins) and
  // nets by name, each looked up once per pin or signal: an index rather than a
  // walk of every part or net.
  std::unordered_map<std::string, const TPCBComponent*> byDesignator;
  byDesignator.reserve(static_cast<std::size_t>(allComponents->GetComponentCount()));
  for (std::int32_t c = 0; c < allComponents->GetComponentCount(); ++c) {
    const TPCBComponent* component = allComponents->GetComponent(c);
    byDesignator.try_emplace(platform::FoldedText(component->GetDesignator().GetText()), component);
  }
  std::unordered_map<std::string, TSingleNet*> byName;
  for (std::int32_t n = 0; n < allNets->GetNetCount(); ++n)
    byName.try_emplace(platform::FoldedText(allNets->GetNet(n)->GetName()), allNets->GetNet(n));
  const auto findPad = [&byDesignator](const std::string& pin) -> TElecPad* {
    const std::size_t dot = pin.rfind('.');
    if (dot == std::string::npos) return nullptr;
    const auto found = byDesignator.find(platform::FoldedText(pin.substr(0, dot)));
    return found != byDesignator.end() ? found->second->FindPadByName(pin.substr(dot + 1)) : nullptr;
  };

  std::size_t i = 0;
  while (i < lines.size()) {
    if (lines[i].compare(0, 8, "*SIGNAL*") != 0) {
      ++i;
      continue;
    }
    const std::string name = RouteTokenAt(LineTokens(lines[i]), 1);
    ++i;
    // A second block of a known net goes on that net.
    const auto known = byName.find(platform::FoldedText(name));
    TSingleNet* net = known != byName.end() ? known->second : nullptr;
    if (net == nullptr || net->GetNetID() == 0) {
      net = allNets->AddNewNet();
      if (net == nullptr) return;
      net->SetName(name);
      byName.insert_or_assign(platform::FoldedText(name), net);
    }
    TTrack* track = nullptr;
    std::vector<TPointNode> corners;
    const auto finishPair = [&]() {
      if (track != nullptr && corners.size() > 1) BuildRoute(*net, vias, *track, corners);
      corners.clear();
      track = nullptr;
    };
    bool skipping = false;
    for (; i < lines.size() && !lines[i].empty(); ++i) {
      const std::vector<std::string> t = LineTokens(lines[i]);
      if (t.size() == 2) {
        finishPair();
        TElecPad* start = findPad(t[0]);
        TElecPad* end = findPad(t[1]);
        skipping = start == nullptr || end == nullptr;
        if (skipping) continue;
        track = net->AddNewTrack();
        if (track == nullptr) return;
        track->SetStartPad(start);
        track->SetEndPad(end);
        net->AddPad(start);
        net->AddPad(end);
        continue;
      }
      if (skipping || track == nullptr) continue;
      TPointNode corner;
      corner.Point = {length(RouteTokenAt(t, 0)), length(RouteTokenAt(t, 1))};
      std::int32_t level = 0;
      std::int32_t code = 0;
      if (platform::TryStrToInt(RouteTokenAt(t, 2), level) && PadsLevelToLayer(level, code)) corner.Layer = code;
      if (t.size() > 3) corner.Width = length(t[3]);
      if (t.size() > 5 && !platform::SameText(t[5], "TEARDROP")) corner.ViaName = t[5];
      corners.push_back(corner);
    }
    finishPair();
  }
}

}  // namespace board
