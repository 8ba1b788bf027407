// The connections of the kept 1,000-part synthetic board built a second time, as
// after a pour or a netlist import: every track keeps its place, identifier and
// net, routed tracks keep their figures, each bare connection's flying line runs
// between its pads, the pads stay joined as they were, and every group of bare
// connections of a "Shortest" net becomes a minimum spanning tree of its pads
// (its length checked against Kruskal's tree, built here from the distances).
// The build that hands each net's tracks to its working net and back gives what
// the build through copies of them gave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/LengthMin_Net.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "geometry/GeoBasic.h"

namespace bench {
namespace {

using board::TElecPad;
using board::TSingleNet;
using board::TTrack;

bool IsBare(const TTrack& t) {
  return t.GetEndPad() != nullptr && t.GetSegCount() == 0 && t.GetViaCount() == 0 && t.GetFlyCount() == 1;
}

std::string PadText(const TElecPad* p) {
  return p == nullptr ? "-" : std::to_string(p->GetComponentID()) + "/" + std::to_string(p->GetPadID());
}

std::string Point(TPoint p) { return std::to_string(p.X) + "," + std::to_string(p.Y); }

// A track as text: identifier, net, pads, ends and every figure.
std::string TrackText(const TTrack& t) {
  std::string text = std::to_string(t.GetTrackID()) + " net " + std::to_string(t.GetNetID()) + " " +
                     PadText(t.GetStartPad()) + ">" + PadText(t.GetEndPad()) + " " + Point(t.GetStartPoint()) + ">" +
                     Point(t.GetEndPoint());
  for (std::int32_t i = 0; i < t.GetSegCount(); ++i)
    text += " seg " + Point(t.GetSeg(i)->GetStartPoint()) + ">" + Point(t.GetSeg(i)->GetEndPoint());
  for (std::int32_t i = 0; i < t.GetViaCount(); ++i) text += " via " + Point(t.GetVia(i)->GetPosition());
  for (const auto& fly : t.FlyLines()) text += " fly " + Point(fly->GetStartPoint()) + ">" + Point(fly->GetEndPoint());
  return text;
}

// Union-find over pad keys.
struct TJoined {
  std::map<std::uint64_t, std::uint64_t> Parent;
  std::uint64_t Find(std::uint64_t k) {
    auto it = Parent.emplace(k, k).first;
    while (it->second != it->first) it = Parent.find(it->second);
    return it->first;
  }
  void Join(std::uint64_t a, std::uint64_t b) {
    a = Find(a);
    b = Find(b);
    if (a != b) Parent[std::max(a, b)] = std::min(a, b);
  }
};

// Each pad of the net that a track reaches: the least key of the pads joined to it.
std::map<std::uint64_t, std::uint64_t> JoinedPads(const TSingleNet& net) {
  TJoined joined;
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) {
    const TTrack* t = net.GetTrack(i);
    if (t->GetStartPad() != nullptr) joined.Find(t->GetStartPad()->SamePadKey());
    if (t->GetEndPad() != nullptr) joined.Find(t->GetEndPad()->SamePadKey());
    if (t->GetStartPad() != nullptr && t->GetEndPad() != nullptr)
      joined.Join(t->GetStartPad()->SamePadKey(), t->GetEndPad()->SamePadKey());
  }
  std::map<std::uint64_t, std::uint64_t> roots;
  for (const auto& [key, parent] : joined.Parent) roots[key] = joined.Find(key);
  return roots;
}

std::int64_t Distance(TPoint a, TPoint b) { return GetDistance(a.X, a.Y, b.X, b.Y); }

// Kruskal's minimum spanning tree of the points: its length.
std::int64_t SpanningTreeLength(const std::vector<TPoint>& points) {
  std::vector<std::tuple<std::int64_t, std::size_t, std::size_t>> edges;
  for (std::size_t i = 0; i < points.size(); ++i)
    for (std::size_t j = i + 1; j < points.size(); ++j) edges.emplace_back(Distance(points[i], points[j]), i, j);
  std::sort(edges.begin(), edges.end());
  std::vector<std::size_t> parent(points.size());
  std::iota(parent.begin(), parent.end(), 0);
  const auto find = [&](std::size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  std::int64_t length = 0;
  for (const auto& [d, i, j] : edges) {
    const std::size_t a = find(i), b = find(j);
    if (a == b) continue;
    parent[a] = b;
    length += d;
  }
  return length;
}

struct TBoard {
  board::TBrevanDatabase Db;
  TBoard() {
    TSynthDescription d;
    std::string error;
    EXPECT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", d, error)) << error;
    BuildSynthBoard(d, Db);
  }
  const board::TNetClass& Nets() const { return *Db.GetNetSystem().AllNets(); }
  std::vector<std::string> Text() const {
    std::vector<std::string> text;
    for (std::int32_t n = 0; n < Nets().GetNetCount(); ++n) {
      const TSingleNet* net = Nets().GetNet(n);
      text.push_back("net " + std::to_string(net->GetNetID()) + " last " + std::to_string(net->GetLastTrackID()));
      for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) text.push_back(TrackText(*net->GetTrack(t)));
    }
    return text;
  }
};

TEST(SynthBoardConnections, ASecondBuildRepointsTheBareConnectionsIntoTrees) {
  TBoard b;
  b.Db.GetNetSystem().ApplyTopologies();
  const std::vector<std::string> once = b.Text();
  std::vector<std::map<std::uint64_t, std::uint64_t>> joinedOnce;
  for (std::int32_t n = 0; n < b.Nets().GetNetCount(); ++n) joinedOnce.push_back(JoinedPads(*b.Nets().GetNet(n)));
  std::vector<std::vector<std::int32_t>> idsOnce;
  for (std::int32_t n = 0; n < b.Nets().GetNetCount(); ++n) {
    idsOnce.emplace_back();
    for (std::int32_t t = 0; t < b.Nets().GetNet(n)->GetTrackCount(); ++t)
      idsOnce.back().push_back(b.Nets().GetNet(n)->GetTrack(t)->GetTrackID());
  }
  std::map<std::string, bool> routedOnce;
  for (const std::string& line : once)
    if (line.find(" seg ") != std::string::npos || line.find(" via ") != std::string::npos) routedOnce[line] = true;

  b.Db.GetNetSystem().ApplyTopologies();
  std::int32_t trees = 0, largest = 0, routed = 0;
  for (std::int32_t n = 0; n < b.Nets().GetNetCount(); ++n) {
    const TSingleNet& net = *b.Nets().GetNet(n);
    SCOPED_TRACE(net.GetName());
    std::vector<std::int32_t> ids;
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
      const TTrack& track = *net.GetTrack(t);
      ids.push_back(track.GetTrackID());
      EXPECT_EQ(track.GetNetID(), net.GetNetID());
      if (!IsBare(track)) {
        EXPECT_TRUE(routedOnce.count(TrackText(track))) << "a routed track changed: " << TrackText(track);
        ++routed;
        continue;
      }
      const TPoint from = track.GetStartPad()->GetPosition();
      const TPoint to = track.GetEndPad()->GetPosition();
      EXPECT_EQ(track.GetStartPoint(), from);
      EXPECT_EQ(track.GetEndPoint(), to);
      EXPECT_EQ(track.GetFly(0)->GetStartPoint(), from);
      EXPECT_EQ(track.GetFly(0)->GetEndPoint(), to);
    }
    EXPECT_EQ(ids, idsOnce[static_cast<std::size_t>(n)]);
    EXPECT_EQ(JoinedPads(net), joinedOnce[static_cast<std::size_t>(n)]);

    const board::TRouteTopology* rule = net.GetRouteTopology();
    if (rule == nullptr || rule->GetTopology() != 0) continue;
    // The groups of bare connections: each a tree as long as Kruskal's.
    TJoined groups;
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
      const TTrack& track = *net.GetTrack(t);
      if (IsBare(track) && track.GetStartPad() != nullptr)
        groups.Join(track.GetStartPad()->SamePadKey(), track.GetEndPad()->SamePadKey());
    }
    std::map<std::uint64_t, std::vector<TPoint>> padsOf;
    std::map<std::uint64_t, std::int64_t> lengthOf, tracksOf;
    std::map<std::uint64_t, bool> seen;
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
      const TTrack& track = *net.GetTrack(t);
      if (!IsBare(track) || track.GetStartPad() == nullptr) continue;
      const std::uint64_t group = groups.Find(track.GetStartPad()->SamePadKey());
      lengthOf[group] += Distance(track.GetStartPad()->GetPosition(), track.GetEndPad()->GetPosition());
      ++tracksOf[group];
      for (const TElecPad* pad : {track.GetStartPad(), track.GetEndPad()})
        if (!seen[pad->SamePadKey()]) {
          seen[pad->SamePadKey()] = true;
          padsOf[group].push_back(pad->GetPosition());
        }
    }
    for (const auto& [group, points] : padsOf) {
      if (points.size() <= 2 || tracksOf[group] + 1 != static_cast<std::int64_t>(points.size())) continue;
      EXPECT_EQ(lengthOf[group], SpanningTreeLength(points)) << points.size() << " pads";
      ++trees;
      largest = std::max(largest, static_cast<std::int32_t>(points.size()));
    }
  }
  EXPECT_GT(trees, 10);
  EXPECT_GT(largest, 300) << "the ground net's connections are one group";
  EXPECT_GT(routed, 100);

  // Built again, the trees stay as they are.
  const std::vector<std::string> twice = b.Text();
  b.Db.GetNetSystem().ApplyTopologies();
  EXPECT_EQ(b.Text(), twice);
}

// The connections built as they were before the working net took the tracks
// over: each net copied into the working net and the result copied back.
void ApplyTopologiesByCopies(board::TNetClass& nets) {
  board::TLengthMin_Net working;
  for (std::int32_t i = nets.GetNetCount(); i-- > 0;) {
    TSingleNet* net = nets.GetNet(i);
    if (net == nullptr || net->GetNetID() == 0) continue;
    working.Assign(net);
    working.SetRouteTopology(net->GetRouteTopology());
    working.ApplyTopology();
    net->Assign(&working);
  }
}

// Built once from the description and again over the first build's connections,
// with some tracks selected and saved figures on them between the builds: every
// net's tracks, identifiers, counters, boxes, marks and end shapes are those of
// the build through copies.
TEST(SynthBoardConnections, TakingTheTracksOverGivesWhatTheCopiesGave) {
  TBoard taken, copied;
  const auto mark = [](board::TNetClass& nets) {
    for (std::int32_t n = 1; n < nets.GetNetCount(); n += 7)
      for (std::int32_t t = 0; t < nets.GetNet(n)->GetTrackCount(); t += 2) {
        TTrack& track = *nets.GetNet(n)->GetTrack(t);
        track.SetSelected(1);
        track.SaveFigures();
      }
  };
  const auto details = [](const TBoard& b) {
    std::vector<std::string> text = b.Text();
    for (std::int32_t n = 0; n < b.Nets().GetNetCount(); ++n) {
      const TSingleNet& net = *b.Nets().GetNet(n);
      std::string line = net.GetName() + " shapes " + std::to_string(net.GetShapeCount(0)) + " pads " +
                         std::to_string(net.GetPadCount());
      for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
        const TTrack& track = *net.GetTrack(t);
        const TRect& box = track.GetBox();
        TPoint end{0, 0};
        std::int32_t layer = 0;
        const bool shape = track.GetEndShapePoint(end, layer);
        line += " [" + std::to_string(track.GetFigCount()) + " " + std::to_string(track.GetSelected()) +
                std::to_string(track.IsAllSelected() ? 1 : 0) + " saved " + std::to_string(track.GetSavedSegCount()) +
                " box " + Point({box.Left, box.Top}) + ">" + Point({box.Right, box.Bottom}) + " shape " +
                (shape ? Point(end) + "@" + std::to_string(layer) : "-") + "]";
      }
      text.push_back(line);
    }
    return text;
  };
  taken.Db.GetNetSystem().ApplyTopologies();
  ApplyTopologiesByCopies(*copied.Db.GetNetSystem().AllNets());
  EXPECT_EQ(details(taken), details(copied));
  mark(*taken.Db.GetNetSystem().AllNets());
  mark(*copied.Db.GetNetSystem().AllNets());
  taken.Db.GetNetSystem().ApplyTopologies();
  ApplyTopologiesByCopies(*copied.Db.GetNetSystem().AllNets());
  EXPECT_EQ(details(taken), details(copied));
}

}  // namespace
}  // namespace bench
