// The unrouted connections of the 1,000-part synthetic board, its pours filled
// (the kept board, and the board with its pours in touching tiles): once the
// flying lines of every net are rebuilt and the copper connectivity of every pour
// and split plane is refreshed, the batch check names exactly the connections
// that no copper makes. Per net, the records must be one
// fewer than the groups of pads that copper joins, the groups found here by code
// of its own: a union-find over the net's pads, segments, vias and poured pieces,
// figure by figure, whatever track holds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include "bench/SynthBoard.h"
#include "bench/tests/CopperJoin.h"
#include "board/editor/connectivity/ConnSystem.h"
#include "board/editor/connectivity/ConnectGroup.h"
#include "board/editor/connectivity/NetComb.h"
#include "board/model/check/ErrorInfo.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/ContourPolygon.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace bench {
namespace {

using board::TElecPad;
using board::TSingleNet;

// The copper of one net as numbered objects; only pads matter in the count.
struct TNetCopperJoin {
  TUnion U;
  std::vector<std::int32_t> PadNodes;
  // Objects by layer: their node and their shape (an outline, or a segment's
  // centre line).
  struct TShape {
    std::int32_t Node;
    TPath Path;
    bool Closed;
  };
  std::map<std::int32_t, std::vector<TShape>> Layers;

  void Add(std::int32_t layer, std::int32_t node, TPath path, bool closed) {
    if (path.size() >= 2) Layers[layer].push_back({node, std::move(path), closed});
  }
  static bool Meet(const TShape& a, const TShape& b) {
    if (a.Closed && b.Closed) return PathMeetsOutline(a.Path, b.Path) || PathMeetsOutline(b.Path, a.Path);
    if (a.Closed) return PathMeetsOutline(b.Path, a.Path);
    if (b.Closed) return PathMeetsOutline(a.Path, b.Path);
    return PathsMeet(a.Path, b.Path);
  }
  // Joins every two shapes of a layer that meet, through a grid of cells.
  void JoinLayers() {
    for (auto& [layer, shapes] : Layers) {
      std::unordered_map<std::int64_t, std::vector<std::int32_t>> cells;
      for (std::int32_t i = 0; i < static_cast<std::int32_t>(shapes.size()); ++i)
        ForCells(shapes[i].Path, [&](std::int64_t c) { cells[c].push_back(i); });
      for (const auto& [cell, list] : cells)
        for (std::size_t a = 0; a < list.size(); ++a)
          for (std::size_t b = a + 1; b < list.size(); ++b) {
            const TShape& x = shapes[list[a]];
            const TShape& y = shapes[list[b]];
            if (U.Find(x.Node) != U.Find(y.Node) && Meet(x, y)) U.Join(x.Node, y.Node);
          }
    }
  }
  std::int32_t PadGroups() {
    std::vector<std::int32_t> roots;
    for (std::int32_t p : PadNodes) roots.push_back(U.Find(p));
    std::sort(roots.begin(), roots.end());
    return static_cast<std::int32_t>(std::unique(roots.begin(), roots.end()) - roots.begin());
  }
};

// The groups of the net's pads that its copper joins. A poured piece is one
// node over all its elements; a through-hole pad or a via one node over every
// layer it has a shape on.
std::int32_t CopperGroups(const TSingleNet& net, const std::vector<board::TSmartCopper*>& pours,
                          const std::vector<std::int32_t>& layers) {
  TNetCopperJoin j;
  for (std::int32_t i = 0; i < net.GetPadCount(); ++i) {
    const TElecPad* pad = net.GetPad(i);
    const std::int32_t node = j.U.Add();
    j.PadNodes.push_back(node);
    for (std::int32_t layer : layers)
      if (pad->HasShapeOn(layer))
        j.Add(layer, node, OutlinePath(board::TSmartCopper::MakePadOutLine(pad, layer, 0).get()), true);
  }
  for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
    const board::TTrack& track = *net.GetTrack(t);
    for (const auto& s : track.Segments()) {
      const std::int32_t node = j.U.Add();
      // The board's segments are straight.
      j.Add(s->GetLayer(), node, {s->GetStartPoint(), s->GetEndPoint()}, false);
    }
    for (const auto& v : track.ViaFigures()) {
      const std::int32_t node = j.U.Add();
      for (std::int32_t layer : layers)
        if (v->GetStartLayer() <= layer && layer <= v->GetEndLayer())
          j.Add(layer, node, OutlinePath(board::TSmartCopper::MakeViaOutLine(v.get(), layer, 0).get()), true);
    }
  }
  for (board::TSmartCopper* pour : pours) {
    for (std::int32_t i = 0; i < pour->GetSmallCopperCount(); ++i) {
      board::TSmallCopper& piece = *pour->GetSmallCopper(i);
      const std::int32_t node = j.U.Add();
      for (std::int32_t e = 0; e < piece.GetLineCount(); ++e)
        j.Add(pour->GetLayer(), node, ElementPath(*piece.GetLine(e)), false);
    }
  }
  j.JoinLayers();
  return j.PadGroups();
}

std::string Family(const std::string& name) {
  if (name == "GND" || name == "+3V3") return name;
  if (name.rfind("BUS_", 0) == 0) return "BUS";
  return "chain";
}

void CheckUnrouted(const TSynthDescription& d) {
  board::TBrevanDatabase db;
  BuildSynthBoard(d, db);
  board::TDealSmartCopper(&db).RepourBoard(2);
  const board::TLayerStack* before = board::DrawingContext.CurrentLayerStack;
  board::DrawingContext.CurrentLayerStack = &db.GetLayerStack();

  // The connections as a board is saved with them (the routed tracks and a
  // flying line for every link of each net's topology), then rebuilt as after
  // opening it.
  db.GetNetSystem().ApplyTopologies();
  board::TNetClass& nets = *db.GetNetSystem().AllNets();
  board::RefreshNetClass(nets);
  std::vector<board::TSmartCopper*> pours;
  board::TSmartCopperSystem& system = db.GetSmartCopperSystem();
  for (std::int32_t i = 0; i < system.GetSmartCopperCount(); ++i) pours.push_back(system.GetSmartCopper(i));
  board::TSplitPlaneRefs planes;
  db.GetSplitMixPlaneSystem().CollectByNet(planes, 0, 1);
  board::TConnSystem(&db.GetLayerStack()).UpdateNetClass(nets, pours, 1, planes);

  board::TPCBDesignRuleSet& rules = db.GetDesignRuleSet();
  rules.SetCheckRoute(1);
  rules.SetCheckUnrouted(1);
  rules.SetMaxErrors(1000000);
  board::TErrorSystem errors;
  errors.StartBatchCheck(db, 2);
  std::map<std::string, std::int32_t> recordsOfNet;
  std::map<std::string, std::int32_t> family;
  std::int32_t total = 0;
  for (std::int32_t i = 0; i < errors.GetViolationCount(); ++i) {
    const board::TErrorInfo& e = *errors.GetViolation(i);
    if (e.GetKind() != board::kErrorUnrouted) continue;
    ASSERT_NE(e.Track, nullptr);
    const std::string name = nets.FindNetByID(e.Track->GetNetID())->GetName();
    ++recordsOfNet[name];
    ++family[Family(name)];
    ++total;
  }
  std::printf("unrouted records: %d (chain %d, +3V3 %d, BUS %d, GND %d)\n", total, family["chain"],
              family["+3V3"], family["BUS"], family["GND"]);
  EXPECT_EQ(family["chain"], 224);
  EXPECT_EQ(family["+3V3"], 201);
  EXPECT_EQ(family["BUS"], 141);
  EXPECT_EQ(family["GND"], 0);
  EXPECT_EQ(total, 566);

  const std::vector<std::int32_t> layers = {1, 48};
  std::int32_t wrong = 0;
  for (std::int32_t n = 1; n < nets.GetNetCount(); ++n) {
    const TSingleNet& net = *nets.GetNet(n);
    std::vector<board::TSmartCopper*> own;
    for (board::TSmartCopper* p : pours)
      if (p->GetNetId() == net.GetNetID()) own.push_back(p);
    const std::int32_t groups = net.GetPadCount() == 0 ? 1 : CopperGroups(net, own, layers);
    const std::int32_t records = recordsOfNet[net.GetName()];
    if (records != groups - 1 && ++wrong <= 20)
      ADD_FAILURE() << net.GetName() << ": " << records << " unrouted records, " << groups << " copper groups";
  }
  EXPECT_EQ(wrong, 0);
  board::DrawingContext.CurrentLayerStack = before;
}

// The kept board with its one pour a layer, and the 1,000-part board generated
// with its pours in 3 x 3 tiles a layer, whose tiles touch: the same connections
// stay unrouted, none of GND, which the touching tiles join.
TEST(SynthBoardUnrouted, RecordsNameExactlyTheConnectionsWithoutCopper) {
  TSynthDescription kept;
  std::string error;
  ASSERT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", kept, error)) << error;
  const std::pair<const char*, TSynthDescription> boards[] = {{"one pour a layer", kept},
                                                              {"3 x 3 tiles a layer", GenerateSynthDescription(1000, 3)}};
  for (const auto& [name, d] : boards) {
    SCOPED_TRACE(name);
    // The generated board needs the generator script, which a bare checkout may lack.
    if (d.Parts.empty()) {
      std::printf("%s: not generated, not checked\n", name);
      continue;
    }
    CheckUnrouted(d);
  }
}

}  // namespace
}  // namespace bench
