// The *ROUTE* section: each signal becomes a net of the board; each pin pair a
// track from its first pad to its second, rebuilt from the corners through a
// tree, because a route that branches repeats the corner it continues from.
// The branches become further tracks of the same net.
#include <memory>
#include <string>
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

std::string TokenAt(const std::vector<std::string>& tokens, std::size_t index) {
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

// A node of the corner tree: a corner (not owned) and its children in the order added.
class TPADSPathNodeTree {
 public:
  explicit TPADSPathNodeTree(TPointNode* corner) : Corner(corner) {}

  // Depth first, a node before its children: the first node whose corner is the same.
  TPADSPathNodeTree* FindNode(const TPointNode* corner) {
    if (IsSameCorner(*Corner, corner)) return this;
    for (auto& child : Children) {
      if (TPADSPathNodeTree* found = child->FindNode(corner)) return found;
    }
    return nullptr;
  }

  TPADSPathNodeTree* AddChild(TPointNode* corner) {
    Children.push_back(std::make_unique<TPADSPathNodeTree>(corner));
    LastChild = Children.back().get();
    return LastChild;
  }

  // The corners in file order; this node holds the first. A corner the tree
  // already has moves the walk back to it; any other hangs under the current one.
  void BuildFromCorners(std::vector<TPointNode>& corners) {
    TPADSPathNodeTree* current = this;
    for (std::size_t i = 1; i < corners.size(); ++i) {
      if (corners.size() > 2) {
        if (TPADSPathNodeTree* found = FindNode(&corners[i])) {
          current = found;
          continue;
        }
      }
      corners[i].ArrivingLayer = corners[i - 1].Layer;
      current = current->AddChild(&corners[i]);
    }
  }

  // Every path from this node to a leaf, leaves in depth-first order.
  void CollectPaths(std::vector<TCornerPath>& paths) const {
    paths.emplace_back();
    Collect(paths, paths.size() - 1);
  }

 private:
  void Collect(std::vector<TCornerPath>& paths, std::size_t index) const {
    paths[index].push_back(Corner);
    if (Children.empty()) return;
    const TCornerPath sofar = paths[index];
    Children.front()->Collect(paths, index);
    for (std::size_t c = 1; c < Children.size(); ++c) {
      paths.push_back(sofar);
      Children[c]->Collect(paths, paths.size() - 1);
    }
  }

  TPointNode* Corner;
  std::vector<std::unique_ptr<TPADSPathNodeTree>> Children;
  TPADSPathNodeTree* LastChild = nullptr;
};

// A track being drawn, with what it holds so far for the tests of the adders.
class TRouteTrack {
 public:
  TRouteTrack(TSingleNet& net, TTrack& track, TViaGroup& vias) : Net(net), Track(track), Vias(vias) {}

  TTrack& GetTrack() { return Track; }
  bool IsEmpty() const { return Items.empty(); }

  void AddSegment(std::int32_t layer, std::int32_t width, TPoint p, TPoint q) {
    for (const TItem& item : Items) {
      if (item.Kind == kVia && item.Start == q && layer >= item.FirstLayer && layer <= item.LastLayer) return;
      if (item.Kind == kFly && item.Start == q) return;
      if (item.Kind == kSeg && item.Layer == layer && item.Start == q) return;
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
    Items.push_back({kSeg, p, q, layer, 0, 0});
  }

  void AddFly(TPoint p, TPoint q) {
    for (const TItem& item : Items) {
      if (item.Kind == kVia && item.Start == q) return;
      if (item.Kind != kVia && item.Start == q) return;
    }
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
    Items.push_back({kFly, p, q, 0, 0, 0});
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
    Items.push_back({kVia, corner.Point, corner.Point, 0, via->GetStartLayer(), via->GetEndLayer()});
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

  TSingleNet& Net;
  TTrack& Track;
  TViaGroup& Vias;
  std::vector<TItem> Items;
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

void DrawBranch(TSingleNet& net, TViaGroup& vias, const TTrack& main, const TCornerPath& run) {
  std::size_t s = 0;
  for (std::size_t k = 0; k < run.size(); ++k) {
    if (run[k]->Used != 0) s = k;
  }
  if (run.size() < s + 2) return;
  TTrack* added = net.AddNewTrack();
  if (added == nullptr) return;
  if (run[s]->PadMark == 1) added->SetStartPad(main.GetStartPad());
  if (run[s]->PadMark == 2) added->SetStartPad(main.GetEndPad());
  TRouteTrack track(net, *added, vias);
  for (std::size_t k = s; k + 1 < run.size(); ++k) {
    TPointNode& p = *run[k];
    TPointNode& q = *run[k + 1];
    const bool last = k + 2 == run.size();
    if (p.Point != q.Point) {
      if (IsViaCorner(p) && k != s && p.Used == 0) track.AddVia(p);
      DrawStep(track, p, q);
      p.Used = 1;
      if (last && IsViaCorner(q) && q.Used == 0) track.AddVia(q);
      if (last) q.Used = 1;
    }
    if (k == s) added->SetStartPoint(p.Point);
    if (last) added->SetEndPoint(q.Point);
  }
  if (track.IsEmpty()) {
    net.DeleteTrack(net.GetTrackCount() - 1);
    net.ResetLastTrackID();
  }
}

// The first corner of the paths at the pad's location on a layer the pad has a
// shape on (or no copper layer) gets the mark.
void MarkPad(std::vector<TCornerPath>& paths, const TElecPad* pad, std::uint8_t mark) {
  for (TCornerPath& path : paths) {
    for (TPointNode* corner : path) {
      if (corner->Point != pad->GetPosition()) continue;
      if (corner->Layer == 0 || corner->Layer > 48 || pad->HasShapeOn(corner->Layer)) {
        corner->PadMark = mark;
        return;
      }
    }
  }
}

// Longest first, by exchanging an earlier list with any later, longer one.
void SortLongestFirst(std::vector<TCornerPath>& runs) {
  for (std::size_t i = 0; i < runs.size(); ++i) {
    for (std::size_t j = i + 1; j < runs.size(); ++j) {
      if (runs[j].size() > runs[i].size()) std::swap(runs[i], runs[j]);
    }
  }
}

void BuildRoute(TSingleNet& net, TViaGroup& vias, TTrack& track, std::vector<TPointNode>& corners) {
  TPADSPathNodeTree root(&corners.front());
  root.BuildFromCorners(corners);
  std::vector<TCornerPath> paths;
  root.CollectPaths(paths);

  track.GetStartPad()->SetPosition(corners.front().Point);
  track.GetEndPad()->SetPosition(corners.back().Point);
  MarkPad(paths, track.GetStartPad(), 1);
  MarkPad(paths, track.GetEndPad(), 2);

  std::vector<std::size_t> endAt(paths.size(), 0);
  std::size_t main = 0;
  for (std::size_t k = 0; k < paths.size(); ++k) {
    for (std::size_t c = 0; c < paths[k].size(); ++c) {
      if (paths[k][c]->PadMark == 2) {
        endAt[k] = c;
        break;
      }
    }
    if (endAt[k] > endAt[main]) main = k;
  }
  const TCornerPath& mainPath = paths[main];
  const TCornerPath mainRun(mainPath.begin(), mainPath.begin() + static_cast<std::ptrdiff_t>(endAt[main]) + 1);
  std::vector<TCornerPath> spurs;
  std::vector<TCornerPath> tails;
  if (endAt[main] + 1 < mainPath.size()) {
    tails.emplace_back(mainPath.begin() + static_cast<std::ptrdiff_t>(endAt[main]), mainPath.end());
  }
  for (std::size_t k = 0; k < paths.size(); ++k) {
    if (k == main) continue;
    if (endAt[k] >= 1) {
      tails.emplace_back(paths[k].begin() + static_cast<std::ptrdiff_t>(endAt[k]), paths[k].end());
    } else {
      spurs.push_back(paths[k]);
    }
  }
  TRouteTrack drawn(net, track, vias);
  DrawMainRun(drawn, mainRun);
  SortLongestFirst(spurs);
  SortLongestFirst(tails);
  for (const TCornerPath& run : spurs) DrawBranch(net, vias, track, run);
  for (const TCornerPath& run : tails) DrawBranch(net, vias, track, run);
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
  const auto findPad = [allComponents](const std::string& pin) -> TElecPad* {
    const std::size_t dot = pin.rfind('.');
    if (dot == std::string::npos) return nullptr;
    const TPCBComponent* component = allComponents->FindComponentByDesignator(pin.substr(0, dot));
    return component != nullptr ? component->FindPadByName(pin.substr(dot + 1)) : nullptr;
  };

  std::size_t i = 0;
  while (i < lines.size()) {
    if (lines[i].compare(0, 8, "*SIGNAL*") != 0) {
      ++i;
      continue;
    }
    const std::string name = TokenAt(LineTokens(lines[i]), 1);
    ++i;
    // A second block of a known net goes on that net.
    TSingleNet* net = allNets->FindNetByName(name);
    if (net == nullptr || net->GetNetID() == 0) {
      net = allNets->AddNewNet();
      if (net == nullptr) return;
      net->SetName(name);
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
      corner.Point = {length(TokenAt(t, 0)), length(TokenAt(t, 1))};
      std::int32_t level = 0;
      std::int32_t code = 0;
      if (platform::TryStrToInt(TokenAt(t, 2), level) && PadsLevelToLayer(level, code)) corner.Layer = code;
      if (t.size() > 3) corner.Width = length(t[3]);
      if (t.size() > 5 && !platform::SameText(t[5], "TEARDROP")) corner.ViaName = t[5];
      corners.push_back(corner);
    }
    finishPair();
  }
}

}  // namespace board
