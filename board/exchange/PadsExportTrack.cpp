/*
 * Turns the tracks of one net into PADS route text. WriteNet runs the steps in a fixed order:
 * repeated tracks are dropped, tracks with an end pad become roots, tracks without one are hung on
 * the roots, open root ends are bridged, and the roots are put in an order that follows shared
 * pads. Each root is then laid out as a tree of points, and the walk over that tree gives the
 * corner lines. The steps pass their work on through the member lists of tracks and roots, which
 * live for one net only.
 */
#include "board/exchange/PadsExportTrack.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <queue>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "board/exchange/PadsExportShared.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/NumberText.h"

namespace board {

namespace {

using TKey = std::uint64_t;

// X fills the upper half and Y the lower one. The casts through 32 unsigned bits matter: a
// negative Y widened directly would set the upper bits and spoil X. The point (1, -1) gives
// 0x00000001FFFFFFFF.
TKey PointKey(TPoint p) {
  return (static_cast<TKey>(static_cast<std::uint32_t>(p.X)) << 32) | static_cast<std::uint32_t>(p.Y);
}

std::string TrackInt(std::int64_t value) { return platform::IntToStr(value); }

enum TFigKind : std::uint8_t { kNoFigure = 0, kSegment = 1, kVia = 2, kFly = 3 };

// A figure of a track found by its sequence number: a segment before a via before
// a flying line of the same number, as the track's own lookups answer.
struct TFig {
  TFigKind Kind = kNoFigure;
  const TTrackSeg* Seg = nullptr;
  const TElecVia* Via = nullptr;
  const TSigFly* Fly = nullptr;

  TPoint Start() const {
    if (Seg != nullptr) return Seg->GetStartPoint();
    if (Fly != nullptr) return Fly->GetStartPoint();
    return Via != nullptr ? Via->GetPosition() : TPoint{0, 0};
  }
  TPoint End() const {
    if (Seg != nullptr) return Seg->GetEndPoint();
    if (Fly != nullptr) return Fly->GetEndPoint();
    return Via != nullptr ? Via->GetPosition() : TPoint{0, 0};
  }
};

// The figures of a track by sequence number 1..figure count (entry 0 unused).
std::vector<TFig> FigureTable(const TTrack& track) {
  const std::int32_t n = track.GetFigCount();
  std::vector<TFig> table(static_cast<std::size_t>(std::max(n, 0)) + 1);
  auto slot = [&](std::int32_t seq) -> TFig* {
    // A slot is given out only for a number from 1 to the figure count that is still free. The
    // first figure to claim a number keeps it, so the order of the three loops below gives
    // segments precedence over vias and vias over flying lines. Numbers nobody claims stay
    // kNoFigure with null pointers.
    return seq >= 1 && seq <= n && table[static_cast<std::size_t>(seq)].Kind == kNoFigure
               ? &table[static_cast<std::size_t>(seq)]
               : nullptr;
  };
  for (const auto& s : track.Segments())
    if (TFig* f = slot(s->GetSeqNo())) *f = {kSegment, s.get(), nullptr, nullptr};
  for (const auto& v : track.ViaFigures())
    if (TFig* f = slot(v->GetSeqNo())) *f = {kVia, nullptr, v.get(), nullptr};
  for (const auto& l : track.FlyLines())
    if (TFig* f = slot(l->GetSeqNo())) *f = {kFly, nullptr, nullptr, l.get()};
  return table;
}

// The layer of the track's figure 1 taken as a segment; 0 when it is none.
std::int32_t FirstSegmentLayer(const TTrack& track) {
  const TTrackSeg* seg = track.FindSegBySeqNo(1);
  return seg != nullptr ? seg->GetLayer() : 0;
}

// Every point where TTrack::IsPointOnTrack can answer true on some layer.
std::vector<TPoint> TouchPoints(const TTrack& track) {
  std::vector<TPoint> points;
  for (const auto& v : track.ViaFigures()) points.push_back(v->GetPosition());
  for (const auto& s : track.Segments()) {
    points.push_back(s->GetStartPoint());
    points.push_back(s->GetEndPoint());
  }
  for (const auto& f : track.FlyLines()) {
    points.push_back(f->GetStartPoint());
    points.push_back(f->GetEndPoint());
  }
  for (const TElecPad* pad : {track.GetStartPad(), track.GetEndPad()})
    if (pad != nullptr) points.push_back(pad->GetPosition());
  // Sorting by key puts equal points side by side for the removal of duplicates. The point indexes
  // depend on this: a track then enters the list of each point once.
  std::sort(points.begin(), points.end(), [](TPoint a, TPoint b) { return PointKey(a) < PointKey(b); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

bool SamePad(const TElecPad* a, const TElecPad* b) { return a != nullptr && a->IsSamePad(b); }

bool FullyConnected(const TTrack& track) {
  return track.GetEndPad() != nullptr && track.IsEndConnected(1) && track.IsEndConnected(2);
}

// Appends a copy of the figure numbered with the track's new figure count;
// reversed, a segment or flying line runs from its end to its start.
void AddFigureCopy(TTrack& track, const TFig& figure, bool reversed) {
  // Each branch adds the figure and then edits the last one of its kind, so it relies on the track
  // appending at the end. The order of calls becomes the order of the figures along the new track.
  if (figure.Seg != nullptr) {
    track.AddSeg(figure.Seg);
    TTrackSeg* copy = track.GetSeg(track.GetSegCount() - 1);
    if (reversed) {
      // Both points are read from the source figure. Read from the copy, the second assignment
      // would see the start that the first one had just changed.
      copy->SetStartPoint(figure.Seg->GetEndPoint());
      copy->SetEndPoint(figure.Seg->GetStartPoint());
    }
    copy->SetSeqNo(track.GetFigCount());
  } else if (figure.Via != nullptr) {
    track.AddVia(figure.Via);
    track.GetVia(track.GetViaCount() - 1)->SetSeqNo(track.GetFigCount());
  } else if (figure.Fly != nullptr) {
    track.AddFly(figure.Fly);
    TSigFly* copy = track.GetFly(track.GetFlyCount() - 1);
    if (reversed) {
      copy->SetStartPoint(figure.Fly->GetEndPoint());
      copy->SetEndPoint(figure.Fly->GetStartPoint());
    }
    copy->SetSeqNo(track.GetFigCount());
  }
}

void AddFlyingLine(TTrack& track, TPoint from, TPoint to, std::int32_t seqNo) {
  TDataSigFly fly;
  fly.SetStartPoint(from);
  fly.SetEndPoint(to);
  fly.SetNetID(track.GetNetID());
  fly.SetTrackID(track.GetTrackID());
  fly.SetSeqNo(seqNo);
  track.AddFly(&fly);
}

template <class Map>
const typename Map::mapped_type* Find(const Map& map, TKey key) {
  // Looks up without inserting, so asking for an unknown key leaves the map as it was.
  auto it = map.find(key);
  return it != map.end() ? &it->second : nullptr;
}

}  // namespace

// ---- the lookups of one net ----

struct TPADSExportTrack::TNetIndex {
  // The net's tracks that have the pad at an end, in list order.
  std::unordered_map<TKey, std::vector<const TTrack*>> TracksByPad;
};

// ---- the point tree of one root ----

class TPADSExportTrack::TTree {
 public:
  TPADSExportNode* Root() const { return RootNode; }

  TPADSExportNode* PlaceRoot(TPoint at) {
    RootNode = NewNode(nullptr, at);
    return RootNode;
  }

  TPADSExportNode* AddChild(TPADSExportNode* parent, TPoint at) {
    TPADSExportNode* node = NewNode(parent, at);
    parent->ChildNodes.push_back(node);
    return node;
  }

  // The first node at the point in depth-first order (a node before its
  // children, children in list order).
  TPADSExportNode* FindNodeAt(TPoint at) const {
    // The point index settles the usual cases of no node or one node. With several nodes at one
    // point the list is in creation order, which may differ from depth-first order, so the tree
    // itself is searched.
    const std::vector<TPADSExportNode*>* nodes = Find(ByPoint, PointKey(at));
    if (nodes == nullptr || nodes->empty()) return nullptr;
    if (nodes->size() == 1 || RootNode == nullptr) return nodes->front();
    std::vector<TPADSExportNode*> stack{RootNode};
    while (!stack.empty()) {
      TPADSExportNode* node = stack.back();
      stack.pop_back();
      if (node->PosX == at.X && node->PosY == at.Y) return node;
      // Children are pushed in reverse so that the first child is popped first. The explicit stack
      // also keeps long chains of points from causing deep recursion.
      for (auto it = node->ChildNodes.rbegin(); it != node->ChildNodes.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
  }

  // Hangs the track's points below the node; returns the node of its end point.
  TPADSExportNode* AppendTrack(TPADSExportNode* node, const TTrack& track) {
    // Each node describes the copper that arrives at it: layer, width and the via at the point. A
    // track of segment, via, segment adds two nodes below the given one, the via's point with the
    // first segment's layer, and the end point with the second segment's layer. A track without
    // figures adds nothing and gives back the node it was handed.
    const std::vector<TFig> figures = FigureTable(track);
    const std::int32_t n = static_cast<std::int32_t>(figures.size()) - 1;
    // The segment arriving at figure k's end (itself, or the one before a via), or nil.
    auto arrivingSeg = [&](std::int32_t k) -> const TTrackSeg* {
      // Looks at figure k and, when that is a via, at the one before it. A flying line, or two
      // vias in a row, gives no segment, which the callers turn into layer 0 and width 0.
      for (std::int32_t step = 0; step < 2 && k >= 1; ++step, --k) {
        const TFig& f = figures[static_cast<std::size_t>(k)];
        if (f.Kind == kFly) return nullptr;
        if (f.Kind == kSegment) return f.Seg;
      }
      return nullptr;
    };
    auto arriving = [&](std::int32_t k) -> std::int32_t {
      const TTrackSeg* seg = arrivingSeg(k);
      return seg != nullptr ? seg->GetLayer() : 0;
    };
    auto arrivingWidth = [&](std::int32_t k) -> std::int32_t {
      const TTrackSeg* seg = arrivingSeg(k);
      return seg != nullptr ? seg->GetWidth() : 0;
    };
    auto viaName = [&](std::int32_t k) {
      const TFig& f = figures[static_cast<std::size_t>(k)];
      return f.Kind == kVia ? f.Via->GetStyleName() : std::string();
    };
    TPADSExportNode* current = node;
    for (std::int32_t i = 1; i <= n; ++i) {
      const TFig& f = figures[static_cast<std::size_t>(i)];
      // Figure 1 starts at the node passed in, so it makes no node for its start. A via makes none
      // either: the next segment or flying line places the point and takes the via's name from
      // figure i - 1.
      if (i > 1 && (f.Kind == kFly || f.Kind == kSegment)) {
        current = AddChild(current, f.Start());
        current->ViaName = viaName(i - 1);
        current->LayerCode = arriving(i - 1);
        current->Width = arrivingWidth(i - 1);
      }
      if (i == n) {
        current = AddChild(current, track.GetEndPoint());
        current->LayerCode = arriving(i);
        current->Width = arrivingWidth(i);
        current->ViaName = viaName(i);
      }
    }
    return current;
  }

  // The nodes in walking order: depth first, returning over drawn branches, until
  // the end pad is reached with every node visited.
  std::vector<const TPADSExportNode*> Walk() {
    // Going back to a parent records that parent again, so the result is one unbroken path. With
    // root A, end pad E below it and F below E, the visits are A, E, F, E; the walk stops there
    // because all nodes are visited, and the way back to A is not recorded. The visited marks and
    // child cursors stay set, so a tree can be walked once.
    std::vector<const TPADSExportNode*> visits;
    std::size_t unvisited = Nodes.size();
    TPADSExportNode* node = RootNode;
    while (node != nullptr) {
      if (node->IsVisited == 0) {
        node->IsVisited = 1;
        --unvisited;
      }
      visits.push_back(node);
      if (node->IsEndPad == 1 && unvisited == 0) break;
      TPADSExportNode* next = nullptr;
      // The cursor is kept in the node, so a return to it goes on where the last visit stopped
      // instead of testing its first children again.
      while (node->NextChild < node->ChildNodes.size()) {
        TPADSExportNode* child = node->ChildNodes[node->NextChild];
        if (child->IsVisited == 0) {
          next = child;
          break;
        }
        ++node->NextChild;
      }
      node = next != nullptr ? next : node->ParentNode;
    }
    return visits;
  }

  // The nodes made since the last call.
  std::vector<TPADSExportNode*> TakeCreated() { return std::exchange(Created, {}); }

 private:
  TPADSExportNode* NewNode(TPADSExportNode* parent, TPoint at) {
    TPADSExportNode& node = Nodes.emplace_back();
    node.PosX = at.X;
    node.PosY = at.Y;
    node.ParentNode = parent;
    ByPoint[PointKey(at)].push_back(&node);
    Created.push_back(&node);
    return &node;
  }

  // A deque keeps its elements in place when it grows at the end. The parent, child and index
  // pointers into it depend on that; a vector would invalidate them.
  std::deque<TPADSExportNode> Nodes;
  TPADSExportNode* RootNode = nullptr;
  std::unordered_map<TKey, std::vector<TPADSExportNode*>> ByPoint;
  std::vector<TPADSExportNode*> Created;
};

// ---- roots ----

TPADSTrackRoot::TPADSTrackRoot() = default;
TPADSTrackRoot::~TPADSTrackRoot() = default;

// ---- the writer of one net ----

TPADSExportTrack::TPADSExportTrack() = default;
TPADSExportTrack::~TPADSExportTrack() = default;

void TPADSExportTrack::Setup(const TPCBComponentClass* componentClass, const std::vector<const TLayer*>* padsLayers,
                             const std::string* unitName) {
  // A null argument keeps the earlier setting. The component class and the layer list are held by
  // pointer and must outlive the writing, while the unit name is copied.
  if (componentClass != nullptr) ComponentClass = componentClass;
  if (padsLayers != nullptr) PadsLayerList = padsLayers;
  if (unitName != nullptr) UnitName = *unitName;
}

std::int64_t TPADSExportTrack::ToPadsUnits(std::int64_t value) const { return PadsBasicUnits(value, UnitName); }

std::int32_t TPADSExportTrack::PadsLevel(std::int32_t code) const {
  if (PadsLayerList == nullptr) return 1;
  // Levels are one-based places in the layer list, so the third layer gives 3. An unknown layer
  // code gives 1, as does a missing list.
  for (std::size_t i = 0; i < PadsLayerList->size(); ++i) {
    const TLayer* layer = (*PadsLayerList)[i];
    if (layer != nullptr && layer->GetCode() == code) return static_cast<std::int32_t>(i) + 1;
  }
  return 1;
}

void TPADSExportTrack::WriteNet(const TSingleNet& net, std::string& file) {
  Net = &net;
  // This index holds the net's whole track list, including tracks that CollectNetTracks later
  // drops, because BridgeGap may borrow the route of any of them.
  NetIndex = std::make_unique<TNetIndex>();
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) {
    const TTrack* track = net.GetTrack(i);
    if (track == nullptr) continue;
    const TElecPad* start = track->GetStartPad();
    const TElecPad* end = track->GetEndPad();
    if (start != nullptr) NetIndex->TracksByPad[start->SamePadKey()].push_back(track);
    // A track that starts and ends on the same pad is listed once under that pad.
    if (end != nullptr && !SamePad(end, start)) NetIndex->TracksByPad[end->SamePadKey()].push_back(track);
  }
  CollectNetTracks(net);
  BuildRoots();
  PrepareRoots();
  if (!Roots.empty()) {
    ChainRoots();
    for (auto& root : Roots) WriteRoot(*root, file);
  }
  // The lists point into the net that was passed in, so they are emptied before the call returns.
  Roots.clear();
  Tracks.clear();
  NetIndex.reset();
  Net = nullptr;
}

// Keeps one track for each pair of pads. A better track does not overwrite the one it replaces:
// the old entry is marked dead and the new one goes to the end. The positions stored in byPair
// therefore stay valid while the list grows.
void TPADSExportTrack::CollectNetTracks(const TSingleNet& net) {
  struct TEntry {
    const TTrack* Track;
    bool Alive;
  };
  std::vector<TEntry> entries;
  // Collected tracks with both pads, by the pair of their pads (lower key first).
  std::unordered_map<TKey, std::vector<std::size_t>> byPair;
  auto pairKey = [](const TElecPad* a, const TElecPad* b) {
    TKey x = a->SamePadKey(), y = b->SamePadKey();
    // Ordering the two keys makes the pair the same for a track drawn from A to B and one drawn
    // from B to A.
    if (x > y) std::swap(x, y);
    return std::hash<TKey>()(x) * 1000003u ^ y;  // bucket key; candidates are checked again
  };
  auto append = [&](const TTrack* track) {
    entries.push_back({track, true});
    if (track->GetStartPad() != nullptr && track->GetEndPad() != nullptr)
      byPair[pairKey(track->GetStartPad(), track->GetEndPad())].push_back(entries.size() - 1);
  };
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) {
    const TTrack* track = net.GetTrack(i);
    if (track == nullptr) continue;
    if (track->GetEndPad() == nullptr) {
      // Without an end pad, a track made of flying lines alone, or of nothing, is left out.
      if (track->GetSegCount() == 0 && track->GetViaCount() == 0) continue;
      append(track);
      continue;
    }
    // The first collected track with an end pad whose two pads are both ends of
    // this one: its pads are among this track's pads.
    std::vector<const TElecPad*> own;
    if (track->GetStartPad() != nullptr) own.push_back(track->GetStartPad());
    own.push_back(track->GetEndPad());
    std::size_t duplicate = entries.size();
    // All pairs of the track's own pads are tried, a pad with itself included, so an earlier track
    // that begins and ends on one of these pads is found too. The position lists are ascending, so
    // each scan can stop at the best match so far, and the lowest position wins.
    for (const TElecPad* a : own) {
      for (const TElecPad* b : own) {
        const std::vector<std::size_t>* list = Find(byPair, pairKey(a, b));
        if (list == nullptr) continue;
        for (std::size_t at : *list) {
          if (at >= duplicate) break;
          const TEntry& e = entries[at];
          if (e.Alive && track->GetPadEnd(e.Track->GetStartPad()) != 0 && track->GetPadEnd(e.Track->GetEndPad()) != 0) {
            duplicate = at;
            break;
          }
        }
      }
    }
    if (duplicate == entries.size()) {
      append(track);
      continue;
    }
    const TTrack& old = *entries[duplicate].Track;
    const bool newFull = FullyConnected(*track);
    const bool oldFull = FullyConnected(old);
    // A track connected at both ends beats one that is not. Between two connected tracks the one
    // with more figures wins, and between two others the one with more segments and vias. On a tie
    // the earlier track stays: 5 connected figures against 5 change nothing, against 6 the newer
    // one takes over.
    const bool replace = (newFull && !oldFull) || (newFull && oldFull && track->GetFigCount() > old.GetFigCount()) ||
                         (!newFull && !oldFull &&
                          track->GetSegCount() + track->GetViaCount() > old.GetSegCount() + old.GetViaCount());
    if (replace) {
      entries[duplicate].Alive = false;
      append(track);
    }
  }
  Tracks.clear();
  for (const TEntry& e : entries)
    if (e.Alive) Tracks.push_back(e.Track);
}

void TPADSExportTrack::BuildRoots() {
  Roots.clear();
  // When each track has an end pad, the roots are taken from the last track to the first and
  // nothing has to be attached. Otherwise the roots keep list order, because the attaching steps
  // prefer the lowest root.
  const bool allPadTracks =
      std::all_of(Tracks.begin(), Tracks.end(), [](const TTrack* t) { return t->GetEndPad() != nullptr; });
  auto newRoot = [&](const TTrack* track) {
    auto root = std::make_unique<TPADSTrackRoot>();
    root->RootTrack = track;
    Roots.push_back(std::move(root));
  };
  if (allPadTracks) {
    for (auto it = Tracks.rbegin(); it != Tracks.rend(); ++it) newRoot(*it);
    return;
  }
  std::vector<const TTrack*> loose;
  for (const TTrack* track : Tracks) {
    if (track->GetEndPad() != nullptr)
      newRoot(track);
    else
      loose.push_back(track);
  }
  AttachLooseTracks(loose);
}

void TPADSExportTrack::AttachLooseTracks(const std::vector<const TTrack*>& loose) {
  // The number of roots also serves as the answer "no root found" in the searches below, so each
  // result is compared with it before it is used as an index.
  const std::size_t rootCount = Roots.size();
  const std::size_t looseCount = loose.size();
  std::vector<bool> attached(looseCount, false);
  std::vector<bool> startConnected(looseCount);
  std::vector<std::int32_t> layerOf(looseCount);
  for (std::size_t i = 0; i < looseCount; ++i) {
    startConnected[i] = loose[i]->IsEndConnected(1);
    layerOf[i] = FirstSegmentLayer(*loose[i]);
  }

  // Roots by the points of their tracks, by their pads and by their end points;
  // each list holds root places in ascending order.
  std::unordered_map<TKey, std::vector<std::size_t>> rootTouch, byStartPad, byEndPad, byStartPoint, byEndPoint;
  std::vector<bool> rootEndConnected(rootCount);
  for (std::size_t r = 0; r < rootCount; ++r) {
    const TTrack& track = *Roots[r]->RootTrack;
    for (TPoint p : TouchPoints(track)) rootTouch[PointKey(p)].push_back(r);
    if (track.GetStartPad() != nullptr) byStartPad[track.GetStartPad()->SamePadKey()].push_back(r);
    // The end pad needs no null test here, since BuildRoots makes a root only from a track that
    // has one.
    byEndPad[track.GetEndPad()->SamePadKey()].push_back(r);
    byStartPoint[PointKey(track.GetStartPoint())].push_back(r);
    byEndPoint[PointKey(track.GetEndPoint())].push_back(r);
    rootEndConnected[r] = track.IsEndConnected(2);
  }

  // Attached tracks by their points: RootTaps apart, and the start (0) and end (1)
  // lists together.
  struct TAttachment {
    std::size_t Root;
    std::uint8_t Side;
    const TTrack* Track;
  };
  std::unordered_map<TKey, std::vector<TAttachment>> tapIndex, sideIndex;
  auto attach = [&](std::size_t i, std::size_t r, std::vector<const TTrack*>& list, std::uint8_t side,
                    std::unordered_map<TKey, std::vector<TAttachment>>& index) {
    // Attaching also enters the track's points in the index, so that tracks examined later can
    // hang on this one and not just on the root track.
    list.push_back(loose[i]);
    attached[i] = true;
    for (TPoint p : TouchPoints(*loose[i])) index[PointKey(p)].push_back({r, side, loose[i]});
  };
  // The first root (lowest place) of the index entries whose track touches the
  // point on the layer and that the filter accepts; rootCount when none.
  auto firstByIndex = [&](const std::unordered_map<TKey, std::vector<TAttachment>>& index, TPoint p,
                          std::int32_t layer, const auto& accept) {
    // The index narrows the search to tracks with a point at this place, and IsPointOnTrack then
    // decides for the layer. Comparing the root's place first spares that test for roots that
    // could not win.
    std::size_t best = rootCount;
    if (const auto* list = Find(index, PointKey(p)))
      for (const TAttachment& a : *list)
        if (a.Root < best && accept(a) && a.Track->IsPointOnTrack(p, layer)) best = a.Root;
    return best;
  };
  auto firstRootTouching = [&](TPoint p, std::int32_t layer) {
    if (const auto* list = Find(rootTouch, PointKey(p)))
      for (std::size_t r : *list)
        if (Roots[r]->RootTrack->IsPointOnTrack(p, layer)) return r;
    return rootCount;
  };
  auto any = [](const TAttachment&) { return true; };

  // 1 and 2: starts that are not connected, on a root track or on its taps.
  for (std::size_t i = 0; i < looseCount; ++i) {
    if (attached[i] || startConnected[i]) continue;
    const std::size_t r = firstRootTouching(loose[i]->GetStartPoint(), layerOf[i]);
    if (r < rootCount) attach(i, r, Roots[r]->RootTaps, 0, tapIndex);
  }
  for (std::size_t i = 0; i < looseCount; ++i) {
    // The tap index grows during this loop, so a track can hang on one attached a moment ago, but
    // a track already passed is not tried again here.
    if (attached[i] || startConnected[i]) continue;
    const std::size_t r = firstByIndex(tapIndex, loose[i]->GetStartPoint(), layerOf[i], any);
    if (r < rootCount) attach(i, r, Roots[r]->RootTaps, 0, tapIndex);
  }

  // 3: connected starts, at a root's start or end.
  for (std::size_t i = 0; i < looseCount; ++i) {
    if (attached[i] || !startConnected[i]) continue;
    const TTrack& t = *loose[i];
    std::vector<std::size_t> candidates;
    auto gather = [&](const std::unordered_map<TKey, std::vector<std::size_t>>& index, TKey key) {
      if (const auto* list = Find(index, key)) candidates.insert(candidates.end(), list->begin(), list->end());
    };
    if (const TElecPad* pad = t.GetStartPad()) {
      gather(byStartPad, pad->SamePadKey());
      gather(byEndPad, pad->SamePadKey());
    }
    for (TPoint p : TouchPoints(t)) {
      gather(byStartPoint, PointKey(p));
      gather(byEndPoint, PointKey(p));
    }
    // Sorted and without repeats, the candidates are tried from the lowest root up, each once,
    // however many of the four indexes named it.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (std::size_t r : candidates) {
      const TTrack& root = *Roots[r]->RootTrack;
      bool toStart = false, toEnd = false;
      // These tests exclude each other, so a track joins one side only. A root whose start is
      // connected is compared by its start pad alone. Otherwise the end pad is tried, then whether
      // the loose track passes through the root's start point, then through its end point.
      if (root.IsEndConnected(1)) {
        toStart = SamePad(root.GetStartPad(), t.GetStartPad());
      } else if (SamePad(root.GetEndPad(), t.GetStartPad())) {
        toEnd = true;
      } else if (t.IsPointOnTrack(root.GetStartPoint(), FirstSegmentLayer(root))) {
        toStart = true;
      } else if (const TTrackSeg* seg = root.FindSegBySeqNo(root.GetFigCount())) {
        toEnd = t.IsPointOnTrack(root.GetEndPoint(), seg->GetLayer());
      } else if (const TElecVia* via = root.FindViaBySeqNo(root.GetFigCount())) {
        // A root that ends in a via can be met on each layer the via spans, so the layers are
        // tried in turn until one fits.
        for (std::int32_t code = via->GetStartLayer(); code <= via->GetEndLayer() && !toEnd; ++code)
          toEnd = t.IsPointOnTrack(root.GetEndPoint(), code);
      }
      if (toStart) attach(i, r, Roots[r]->StartTracks, 0, sideIndex);
      if (toEnd) attach(i, r, Roots[r]->EndTracks, 1, sideIndex);
      if (toStart || toEnd) break;
    }
  }

  // 4: starts that are not connected, on tracks of a root's start side (or, when
  // it has none, of its end side).
  auto sideOf = [&](std::size_t r) -> std::uint8_t {
    // The side is judged by what the root holds now: a root without start tracks and start taps
    // answers 1, so its taps go to the end side.
    const TPADSTrackRoot& root = *Roots[r];
    return root.StartTracks.empty() && root.StartTaps.empty() ? 1 : 0;
  };
  for (std::size_t i = 0; i < looseCount; ++i) {
    if (attached[i] || startConnected[i]) continue;
    const std::size_t r = firstByIndex(sideIndex, loose[i]->GetStartPoint(), layerOf[i],
                                       [&](const TAttachment& a) { return a.Side == sideOf(a.Root); });
    if (r == rootCount) continue;
    if (sideOf(r) == 0)
      attach(i, r, Roots[r]->StartTaps, 0, sideIndex);
    else
      attach(i, r, Roots[r]->EndTaps, 1, sideIndex);
  }

  // 5a and 5b: connected starts on a root's end pad, roots whose end is
  // connected first.
  for (const bool endConnected : {true, false}) {
    for (std::size_t i = 0; i < looseCount; ++i) {
      if (attached[i] || !startConnected[i] || loose[i]->GetStartPad() == nullptr) continue;
      const auto* list = Find(byEndPad, loose[i]->GetStartPad()->SamePadKey());
      if (list == nullptr) continue;
      for (std::size_t r : *list) {
        if (rootEndConnected[r] != endConnected) continue;
        attach(i, r, Roots[r]->EndTracks, 1, sideIndex);
        break;
      }
    }
  }

  // 5c: the rest, on a root track or its end side, the last track first and
  // again from the last after each move. Moving a track only adds points, so the
  // tracks that can move are kept in an ordered set and refreshed from the points
  // of each moved track.
  auto endRootOf = [&](std::size_t i) {
    // Searches the root tracks and the tracks already on an end side, and takes the lower root of
    // the two answers. Because rootCount means none, the minimum is also right when just one
    // search succeeds.
    const TPoint p = loose[i]->GetStartPoint();
    const std::size_t byRoot = firstRootTouching(p, layerOf[i]);
    const std::size_t byList = firstByIndex(sideIndex, p, layerOf[i], [](const TAttachment& a) { return a.Side == 1; });
    return std::min(byRoot, byList);
  };
  std::set<std::size_t> ready;
  std::unordered_map<TKey, std::vector<std::size_t>> waiting;
  // Sorts the remaining tracks into those that can be moved now and those that wait, the latter
  // filed under their start point so that a new track at that point finds them.
  for (std::size_t i = 0; i < looseCount; ++i) {
    if (attached[i]) continue;
    if (endRootOf(i) < rootCount)
      ready.insert(i);
    else
      waiting[PointKey(loose[i]->GetStartPoint())].push_back(i);
  }
  while (!ready.empty()) {
    const std::size_t i = *ready.rbegin();
    ready.erase(i);
    // The root is searched again at the moment of the move, since tracks attached after this one
    // became ready may have brought a lower root within reach.
    const std::size_t r = endRootOf(i);
    attach(i, r, Roots[r]->EndTaps, 1, sideIndex);
    // Only tracks that wait at a point of the track just moved can have gained a root, so the
    // others need no new test.
    for (TPoint p : TouchPoints(*loose[i])) {
      auto it = waiting.find(PointKey(p));
      if (it == waiting.end()) continue;
      std::vector<std::size_t> still;
      for (std::size_t j : it->second) {
        if (attached[j]) continue;
        if (endRootOf(j) < rootCount)
          ready.insert(j);
        else
          still.push_back(j);
      }
      if (still.empty())
        waiting.erase(it);
      else
        it->second = std::move(still);
    }
  }
}

void TPADSExportTrack::PrepareRoots() {
  // Runs before roots are compared because it can replace a root's track by a completed copy. The
  // copy keeps both pads, on which the comparison rests.
  for (auto& root : Roots) CompleteRootTrack(*root);
  if (Roots.size() < 2) return;
  // A root without attached tracks is dropped when a root that already stayed,
  // also without attached tracks, has both its pads as ends.
  std::vector<std::unique_ptr<TPADSTrackRoot>> kept;
  // The first root is kept without a test and the others follow from the last to the second. Four
  // roots 0, 1, 2, 3 of which none is dropped come out as 0, 3, 2, 1.
  kept.push_back(std::move(Roots.front()));
  std::unordered_set<TKey> keptPads;                      // pads of the plain roots kept
  std::set<std::pair<TKey, TKey>> keptPairs;              // their pad pairs, lower key first
  auto remember = [&](const TPADSTrackRoot& root) {
    const TTrack& t = *root.RootTrack;
    // Roots with attached tracks are not remembered, so they never cause another root to be
    // dropped.
    if (root.AttachedCount() != 0 || t.GetEndPad() == nullptr) return;
    const TKey e = t.GetEndPad()->SamePadKey();
    keptPads.insert(e);
    if (t.GetStartPad() == nullptr) return;
    const TKey s = t.GetStartPad()->SamePadKey();
    keptPads.insert(s);
    keptPairs.insert({std::min(s, e), std::max(s, e)});
  };
  remember(*kept.front());
  for (std::size_t i = Roots.size() - 1; i >= 1; --i) {
    std::unique_ptr<TPADSTrackRoot>& root = Roots[i];
    const TTrack& t = *root->RootTrack;
    bool drop = false;
    if (root->AttachedCount() == 0 && t.GetEndPad() != nullptr && t.GetStartPad() != nullptr) {
      const TKey s = t.GetStartPad()->SamePadKey(), e = t.GetEndPad()->SamePadKey();
      // A root that starts and ends on the same pad needs only that pad among the kept ones. For
      // two different pads the same pair must have been kept; finding each pad on a different root
      // is not enough.
      drop = s == e ? keptPads.count(s) != 0 : keptPairs.count({std::min(s, e), std::max(s, e)}) != 0;
    }
    if (drop) continue;
    remember(*root);
    kept.push_back(std::move(root));
  }
  Roots = std::move(kept);
}

void TPADSExportTrack::ChainRoots() {
  const std::size_t count = Roots.size();
  if (count < 2) return;
  // The first remaining root (lowest place) that shares a pad with a chained one;
  // when none does, the first remaining root, so the chaining always ends.
  std::unordered_map<TKey, std::vector<std::size_t>> byPad;
  auto padsOf = [&](std::size_t r) {
    std::vector<TKey> keys;
    for (const TElecPad* pad : {Roots[r]->RootTrack->GetStartPad(), Roots[r]->RootTrack->GetEndPad()})
      if (pad != nullptr) keys.push_back(pad->SamePadKey());
    return keys;
  };
  for (std::size_t r = 0; r < count; ++r)
    for (TKey key : padsOf(r)) byPad[key].push_back(r);
  std::vector<bool> chained(count, false);
  std::unordered_set<TKey> chainedPads;
  // The smallest place comes out first. A root can be entered once for each of its pads, or be
  // chained in the meantime, so stale entries are skipped when the queue is read.
  std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> sharing;
  std::vector<std::unique_ptr<TPADSTrackRoot>> chain;
  std::size_t firstRemaining = 0;
  auto add = [&](std::size_t r) {
    chained[r] = true;
    for (TKey key : padsOf(r)) {
      // Each pad pushes its roots once, when it first joins the chain. Roots with pads A-B, C-D
      // and B-C come out in the order 0, 2, 1: root 2 shares B with root 0, and then brings in
      // root 1 through C.
      if (!chainedPads.insert(key).second) continue;
      for (std::size_t other : byPad[key])
        if (!chained[other]) sharing.push(other);
    }
    // The move comes last because padsOf reads the root through this slot, which is empty
    // afterwards.
    chain.push_back(std::move(Roots[r]));
  };
  add(0);
  while (chain.size() < count) {
    while (!sharing.empty() && chained[sharing.top()]) sharing.pop();
    if (!sharing.empty()) {
      add(sharing.top());
      continue;
    }
    while (chained[firstRemaining]) ++firstRemaining;
    add(firstRemaining);
  }
  Roots = std::move(chain);
}

void TPADSExportTrack::CompleteRootTrack(TPADSTrackRoot& root) {
  const TTrack& track = *root.RootTrack;
  const bool attached = root.AttachedCount() != 0;
  const bool startConnected = track.IsEndConnected(1);
  const bool endConnected = track.IsEndConnected(2);
  // A root that stands alone has each open end closed. With attached tracks just the end matters,
  // and only if something hangs on the end side. In all other cases the root keeps the net's own
  // track.
  const bool closeEnds = !attached && (!startConnected || !endConnected);
  const bool closeEnd = attached && (!root.EndTracks.empty() || !root.EndTaps.empty()) && !endConnected;
  if (!closeEnds && !closeEnd) return;
  // The net is only read, so the bridges go into a new track that the root will own. It takes over
  // the pads and runs from pad position to pad position where there are pads.
  auto copy = std::make_unique<TTrack>(kEmptyTrack);
  TElecPad* startPad = track.GetStartPad();
  TElecPad* endPad = track.GetEndPad();
  copy->SetStartPad(startPad);
  copy->SetEndPad(endPad);
  copy->SetStartPoint(startPad != nullptr ? startPad->GetPosition() : track.GetStartPoint());
  copy->SetEndPoint(endPad != nullptr ? endPad->GetPosition() : track.GetEndPoint());
  copy->SetTrackID(track.GetTrackID());
  copy->SetNetID(track.GetNetID());
  // The order of the three parts sets the figure numbers: first the bridge from the start pad,
  // then the track's own figures, then the bridge to the end pad. Exchanging them would break the
  // path.
  if (closeEnds && !startConnected) {
    BridgeGap(root, *copy, 1);
    if (root.SignalOnly) return;
  }
  const std::vector<TFig> figures = FigureTable(track);
  for (std::size_t i = 1; i < figures.size(); ++i) AddFigureCopy(*copy, figures[i], false);
  if (!endConnected) {
    BridgeGap(root, *copy, 2);
    if (root.SignalOnly) return;
  }
  // The root is switched to the copy only after both bridges are built, because BridgeGap reads
  // the gaps from root.RootTrack. When a bridge fails, the copy is discarded and the root still
  // points to the net's track.
  root.OwnTrack = std::move(copy);
  root.RootTrack = root.OwnTrack.get();
  root.OwnsTrack = 1;
}

// Closes the gap between an open end and its pad. It looks for another track of the net that is
// connected to the same pad and touches the open end, and copies the part of it between the two.
// If that yields nothing, a flying line spans the gap.
void TPADSExportTrack::BridgeGap(TPADSTrackRoot& root, TTrack& copy, std::int32_t end) {
  const TTrack& track = *root.RootTrack;
  const std::vector<TFig> own = FigureTable(track);
  const bool atStart = end == 1;
  const TPoint gap = atStart ? track.GetStartPoint() : track.GetEndPoint();
  const TElecPad* pad = atStart ? track.GetStartPad() : track.GetEndPad();
  // The edge is figure 1 at the start and the last figure at the end. A track without figures has
  // just the unused entry 0, so both choices fall on it and its kind sends the code to the
  // signal-only case.
  const TFig& edge = own[atStart ? std::min<std::size_t>(1, own.size() - 1) : own.size() - 1];
  std::int32_t low = 0, high = 0;
  if (edge.Kind == kSegment) {
    // The layers on which another track may meet the gap: one layer for a segment, the whole span
    // for a via at the end.
    low = high = edge.Seg->GetLayer();
  } else if (edge.Kind == kVia && !atStart) {
    low = std::min(edge.Via->GetStartLayer(), edge.Via->GetEndLayer());
    high = std::max(edge.Via->GetStartLayer(), edge.Via->GetEndLayer());
  } else {
    root.SignalOnly = true;  // no copper at this end to bridge from
    return;
  }
  if (pad == nullptr) {
    root.SignalOnly = true;
    return;
  }
  auto inRange = [&](std::int32_t layer) { return layer >= low && layer <= high; };
  // Where a figure of the other track meets the gap point, by the point given.
  auto meets = [&](const TFig& f, TPoint at) {
    if (f.Kind == kSegment) return inRange(f.Seg->GetLayer()) && at == gap;
    if (f.Kind == kFly) return at == gap;
    if (f.Kind == kVia) {
      const std::int32_t a = std::min(f.Via->GetStartLayer(), f.Via->GetEndLayer());
      const std::int32_t b = std::max(f.Via->GetStartLayer(), f.Via->GetEndLayer());
      // Two layer spans overlap unless one ends before the other begins. A via over layers 1 to 8
      // meets a gap on layer 5; one over 1 to 4 does not.
      return !(b < low || a > high) && f.Via->GetPosition() == gap;
    }
    return false;
  };

  const TTrack* other = nullptr;
  std::uint8_t padEnd = 0;
  if (const auto* list = Find(NetIndex->TracksByPad, pad->SamePadKey())) {
    for (const TTrack* x : *list) {
      // Tracks are told apart by their identifier, which keeps the track from being used to bridge
      // its own gap.
      if (x->GetTrackID() == track.GetTrackID()) continue;
      const std::uint8_t e = x->GetPadEnd(pad);
      if (e == 0 || !x->IsEndConnected(e)) continue;
      bool touches = false;
      for (std::int32_t layer = low; layer <= high && !touches; ++layer) touches = x->IsPointOnTrack(gap, layer);
      if (touches) {
        other = x;
        padEnd = e;
        break;
      }
    }
  }

  if (other != nullptr) {
    const std::vector<TFig> figures = FigureTable(*other);
    const std::size_t n = figures.size() - 1;
    if (atStart) {
      // The copy has to run from the pad to the gap. If the other track starts at the pad, its
      // figures are copied forwards up to the one that ends at the gap. If it ends there, they are
      // copied backwards and reversed: with four figures and the gap at the start of figure 3,
      // that is 4 and then 3.
      if (padEnd == 1) {
        for (std::size_t i = 1; i <= n; ++i) {
          AddFigureCopy(copy, figures[i], false);
          if (meets(figures[i], figures[i].End())) break;
        }
      } else {
        for (std::size_t i = n; i >= 1; --i) {
          AddFigureCopy(copy, figures[i], true);
          if (meets(figures[i], figures[i].Start())) break;
        }
      }
      return;
    }
    // At the end the copy runs from the gap to the pad, so the meeting figure has to be known
    // before anything is copied. With the pad at the other track's start and figure 3 found,
    // figures 3, 2 and 1 are added, each reversed; with the pad at its end, figures 3 to n follow
    // as they are.
    std::size_t found = 0;
    for (std::size_t i = 1; i <= n && found == 0; ++i)
      if (meets(figures[i], padEnd == 1 ? figures[i].End() : figures[i].Start())) found = i;
    if (found != 0) {
      if (padEnd == 1) {
        for (std::size_t i = found; i >= 1; --i) AddFigureCopy(copy, figures[i], true);
      } else {
        for (std::size_t i = found; i <= n; ++i) AddFigureCopy(copy, figures[i], false);
      }
      return;
    }
  }
  // At the start the copy is still empty, so the line takes number 1 and the track's own figures
  // count on from 2. At the end it takes the number after the last figure.
  if (atStart)
    AddFlyingLine(copy, pad->GetPosition(), gap, 1);
  else
    AddFlyingLine(copy, gap, pad->GetPosition(), copy.GetFigCount() + 1);
}

// Lays out a root without attached tracks as a single line of nodes. The first node is marked as a
// branch start and the last as the end pad, which makes WriteRoot put THERMAL on both.
void TPADSExportTrack::BuildChain(TPADSTrackRoot& root, TTree& tree) {
  TPADSExportNode* start = tree.PlaceRoot(root.RootTrack->GetStartPoint());
  start->IsBranchStart = 1;
  tree.AppendTrack(start, *root.RootTrack)->IsEndPad = 1;
}

// Builds the tree in the order in which the parts depend on each other: the start side, the root
// track, the taps on it, then the end tracks and their taps. A track is hung on a node that exists
// at its start point, so its support has to be placed before it. Tracks that find no node stay in
// their lists.
void TPADSExportTrack::BuildTree(TPADSTrackRoot& root, TTree& tree) {
  // Places the tracks of a list at the nodes their starts lie on, from the last
  // to the first. In passes (`restart` false) a pass goes down the list once,
  // placing each track whose start has a node by then, and passes repeat while
  // one places a track; restarting, the search starts again from the last track
  // after each placement. The tracks whose start has a node are kept in an
  // ordered set, refreshed from the nodes each placement makes, so a long chain
  // of tracks costs no scan of the list per pass.
  auto place = [&](std::vector<const TTrack*>& list, bool restart) {
    std::set<std::size_t> ready;
    std::unordered_map<TKey, std::vector<std::size_t>> waiting;
    std::vector<bool> placed(list.size(), false);
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (tree.FindNodeAt(list[i]->GetStartPoint()) != nullptr)
        ready.insert(i);
      else
        waiting[PointKey(list[i]->GetStartPoint())].push_back(i);
    }
    // Throws away the record of nodes made so far. The scan above has already taken them into
    // account, and only new nodes can release a waiting track.
    tree.TakeCreated();
    while (!ready.empty()) {
      std::size_t below = list.size();
      // Takes the highest ready track below the bound. With 1 and 4 ready, 4 is placed first; if
      // that makes 5 ready, a pass goes on to 1 and leaves 5 for the next pass. With restart set
      // the bound stays at the list's end, so 5 comes next.
      for (auto it = ready.lower_bound(below); it != ready.begin(); it = ready.lower_bound(below)) {
        const std::size_t i = *--it;
        ready.erase(it);
        // A node is certain to be found, because a track becomes ready only when one lies at its
        // start and nodes are not removed.
        TPADSExportNode* node = tree.FindNodeAt(list[i]->GetStartPoint());
        node->IsBranchStart = 1;
        tree.AppendTrack(node, *list[i]);
        placed[i] = true;
        for (const TPADSExportNode* created : tree.TakeCreated()) {
          auto found = waiting.find(PointKey({created->PosX, created->PosY}));
          if (found == waiting.end()) continue;
          ready.insert(found->second.begin(), found->second.end());
          waiting.erase(found);
        }
        if (!restart) below = i;
      }
    }
    std::vector<const TTrack*> rest;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (!placed[i]) rest.push_back(list[i]);
    list = std::move(rest);
  };

  const TTrack& track = *root.RootTrack;
  if (!root.StartTracks.empty()) {
    TPADSExportNode* start = tree.PlaceRoot(root.StartTracks.front()->GetStartPoint());
    start->IsBranchStart = 1;
    for (const TTrack* t : root.StartTracks) tree.AppendTrack(start, *t);
    place(root.StartTaps, false);
  } else {
    tree.PlaceRoot(track.GetStartPoint())->IsBranchStart = 1;
  }
  TPADSExportNode* endNode = nullptr;
  // A root track with a connected start hangs on the tree's root node. One that starts in the open
  // has to find a node at its start point; without start tracks that is the root node, which was
  // placed there just before.
  if (track.IsEndConnected(1)) {
    endNode = tree.AppendTrack(tree.Root(), track);
  } else {
    TPADSExportNode* at = tree.FindNodeAt(track.GetStartPoint());
    if (at == nullptr) {
      root.SignalOnly = true;  // nothing of the tree lies where the root track starts
      return;
    }
    at->IsBranchStart = 1;
    endNode = tree.AppendTrack(at, track);
  }
  // Only a connected end is marked as the end pad. Without the mark, Walk goes back to the root
  // node before it stops.
  if (track.IsEndConnected(2)) endNode->IsEndPad = 1;
  // The taps come after the root track because their starts lie on its points or on those of other
  // taps.
  place(root.RootTaps, false);

  bool placedOne = true;
  while (!root.EndTracks.empty() && placedOne) {
    placedOne = false;
    std::vector<const TTrack*> rest;
    // Goes from the last track to the first, so those that stay behind are collected in reverse
    // and turned round again below. A pass that places nothing ends the outer loop.
    for (std::size_t i = root.EndTracks.size(); i-- > 0;) {
      const TTrack* t = root.EndTracks[i];
      if (t->IsEndConnected(1)) {
        endNode->IsBranchStart = 1;
        tree.AppendTrack(endNode, *t);
        placedOne = true;
      } else {
        rest.push_back(t);
      }
    }
    std::reverse(rest.begin(), rest.end());
    root.EndTracks = std::move(rest);
  }

  // EndTaps: again and again the last track whose start has a node.
  place(root.EndTaps, true);
}

std::string TPADSExportTrack::PadName(const TTrack& track, std::int32_t end) const {
  const TElecPad* pad = end == 1 ? track.GetStartPad() : track.GetEndPad();
  if (pad == nullptr) return std::string();
  std::string designator;
  const TPCBComponent* component =
      ComponentClass != nullptr ? ComponentClass->FindComponentByID(pad->GetComponentID()) : nullptr;
  // The designator comes from the names worked out for the export when they are set, otherwise
  // from the component. Component U1 and pad number 3 give "U1.3".
  if (component != nullptr)
    designator = Names != nullptr ? Names->DesignatorOf(*component) : component->GetDesignator().GetText();
  return designator + "." + TrackInt(pad->GetPadNumber());
}

void TPADSExportTrack::WriteRoot(TPADSTrackRoot& root, std::string& file) {
  // Decided before the tree is built, because BuildTree takes the tracks it places out of these
  // lists.
  const bool attached = !root.RootTaps.empty() || !root.StartTracks.empty() || !root.EndTracks.empty() ||
                        !root.EndTaps.empty();
  file += "*SIGNAL* " + Net->GetName() + " " + (attached ? "3" : "2") + " -2\r\n";
  if (!root.SignalOnly) {
    TTree tree;
    if (root.AttachedCount() == 0)
      BuildChain(root, tree);
    else
      BuildTree(root, tree);
    // BuildTree can itself find that the root has no drawable route, so the flag is tested again;
    // the block then consists of its head line and the closing empty line.
    const std::vector<const TPADSExportNode*> visits =
        root.SignalOnly ? std::vector<const TPADSExportNode*>() : tree.Walk();
    // A route needs at least two corners; with fewer, neither the pad names nor any corner line is
    // written.
    if (visits.size() >= 2) {
      file += PadName(*root.RootTrack, 1) + std::string(28, ' ') + PadName(*root.RootTrack, 2) + "\r\n";
      for (std::size_t i = 0; i < visits.size(); ++i) {
        const TPADSExportNode& node = *visits[i];
        std::int32_t level = 65;
        // The width of the copper to the next corner, which a reader gives the
        // segment from this corner; 12 where no segment follows.
        std::int64_t width = 12;
        if (i + 1 < visits.size()) {
          // Layer and width are stored in the node where the copper arrives, while a corner line
          // describes the copper that leaves it, so they are read from the next visit. Layer 0
          // means no copper and is written as level 0. The last corner has no next visit and keeps
          // 65 and 12.
          const std::int32_t code = visits[i + 1]->LayerCode;
          level = code == 0 ? 0 : PadsLevel(code);
          if (code != 0 && visits[i + 1]->Width > 0) width = ToPadsUnits(visits[i + 1]->Width);
        }
        std::string line = TrackInt(ToPadsUnits(node.PosX)) + "  " + TrackInt(ToPadsUnits(node.PosY)) + "  " +
                           TrackInt(level) + " " + TrackInt(width) + " 1280 ";
        // A corner with a via writes the via's name before THERMAL, even when a branch also starts
        // there. The other corners get the bare word if they begin a branch or are the end pad,
        // and nothing otherwise.
        if (!node.ViaName.empty())
          line += node.ViaName + " THERMAL";
        else if (node.IsBranchStart == 1 || node.IsEndPad == 1)
          line += "THERMAL";
        file += line + "\r\n";
      }
    }
  }
  file += "\r\n";
}

}  // namespace board
