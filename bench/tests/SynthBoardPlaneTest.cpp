// Flying lines joined through poured copper on the kept 1,000-part synthetic
// board, its pours filled: after the copper connectivity refresh of every net, a
// flying line is marked plane-connected exactly when the copper on its two sides
// is one through the net's poured pieces, pads and routed tracks. The copper is
// joined here by code of its own: pieces meet pads, vias, segments and each other
// where their elements (arcs as chords) cross or lie inside, tested with integer
// orientation tests over a grid of cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/SynthBoard.h"
#include "bench/tests/CopperJoin.h"
#include "board/editor/connectivity/ConnSystem.h"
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
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"

namespace bench {
namespace {

using board::TElecPad;
using board::TSingleNet;
using board::TTrack;

// One poured piece in the union: its node, and its elements as paths in the piece's own line
// order, so that a pair of piece and element numbers kept in a cell leads back to the path.
struct TPieceElements {
  std::int32_t Node;
  std::vector<TPath> Paths;
};

// The expected flag of every flying line of the net, computed from the copper.
std::vector<std::uint8_t> ExpectedFlies(TSingleNet& net, const std::vector<board::TSmartCopper*>& pours) {
  TUnion u;
  std::unordered_map<std::uint64_t, std::int32_t> padNode;
  // Pads with equal keys share the node of the first one. For a later one emplace keeps the old
  // entry, and the node just added stays alone and joins nothing.
  for (std::int32_t i = 0; i < net.GetPadCount(); ++i) padNode.emplace(net.GetPad(i)->SamePadKey(), u.Add());
  // A missing pad gives -1, which must not reach the union. A pad whose key is not among the net's
  // own pads makes at() throw.
  const auto pad = [&](const TElecPad* p) { return p == nullptr ? -1 : padNode.at(p->SamePadKey()); };
  // Copper runs of the tracks between flying lines; the run of every figure.
  struct TRun {
    std::vector<std::int32_t> Of;  // by number; -1 for flying lines
  };
  std::vector<TRun> runs(static_cast<std::size_t>(net.GetTrackCount()));
  for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
    TTrack& track = *net.GetTrack(t);
    const std::int32_t n = track.GetFigCount();
    TRun& run = runs[static_cast<std::size_t>(t)];
    // Slot 0 stands for the track's start and slot n + 1 for its end, with the figures at 1 to n
    // between them. For a segment, a flying line, a segment and a via, n is 4 and the slots read
    // A, A, -1, B, B, B.
    run.Of.assign(static_cast<std::size_t>(n + 2), -1);
    std::int32_t current = u.Add();
    run.Of[0] = current;
    for (std::int32_t k = 1; k <= n; ++k) {
      if (track.FindFlyBySeqNo(k) != nullptr) {
        // A flying line carries no copper, so the figures after it begin a new run. Its own slot
        // keeps -1.
        current = u.Add();
      } else {
        run.Of[static_cast<std::size_t>(k)] = current;
      }
    }
    run.Of[static_cast<std::size_t>(n + 1)] = current;
    if (track.IsEndConnected(1) && track.GetStartPad() != nullptr) u.Join(run.Of[0], pad(track.GetStartPad()));
    // After the loop current is the run behind the last flying line, the same node as slot n + 1.
    // In a track without flying lines it is also the run of slot 0, so both pads end up joined
    // through it.
    if (track.IsEndConnected(2) && track.GetEndPad() != nullptr) u.Join(current, pad(track.GetEndPad()));
  }
  // A loose end joins the copper of another track at its point on a shared layer.
  for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
    TTrack& track = *net.GetTrack(t);
    for (const std::int32_t end : {1, 2}) {
      if (track.IsEndConnected(end)) continue;
      const TPoint p = end == 1 ? track.GetStartPoint() : track.GetEndPoint();
      for (std::int32_t o = 0; o < net.GetTrackCount(); ++o) {
        if (o == t) continue;
        const TTrack& other = *net.GetTrack(o);
        for (const auto& v : other.ViaFigures())
          if (v->GetPosition() == p)
            u.Join(runs[t].Of[end == 1 ? 0 : track.GetFigCount() + 1], runs[o].Of[v->GetSeqNo()]);
        for (const auto& s : other.Segments())
          if (s->GetStartPoint() == p || s->GetEndPoint() == p)
            u.Join(runs[t].Of[end == 1 ? 0 : track.GetFigCount() + 1], runs[o].Of[s->GetSeqNo()]);
      }
    }
  }
  // Pieces against the pads (and, over same-net objects, vias and segments) and
  // against each other.
  for (board::TSmartCopper* pour : pours) {
    const std::int32_t layer = pour->GetLayer();
    std::vector<TPieceElements> pieces;
    // From a grid cell to the piece and element numbers that pass through it. Elements are
    // compared just with those sharing a cell, which avoids testing each element of the pour
    // against all the others.
    std::unordered_map<std::int64_t, std::vector<std::pair<std::int32_t, std::int32_t>>> cells;
    for (std::int32_t i = 0; i < pour->GetSmallCopperCount(); ++i) {
      board::TSmallCopper& piece = *pour->GetSmallCopper(i);
      pieces.push_back({u.Add(), {}});
      for (std::int32_t e = 0; e < piece.GetLineCount(); ++e) {
        pieces.back().Paths.push_back(ElementPath(*piece.GetLine(e)));
        ForCells(pieces.back().Paths.back(), [&](std::int64_t c) { cells[c].push_back({i, e}); });
      }
    }
    for (const auto& [cell, list] : cells)
      for (std::size_t a = 0; a < list.size(); ++a)
        for (std::size_t b = a + 1; b < list.size(); ++b) {
          const auto [pa, ea] = list[a];
          const auto [pb, eb] = list[b];
          // Skips elements of one piece, which share a node, and pieces already joined. The latter
          // matters because long elements can share several cells and the same pair then comes up
          // again.
          if (u.Find(pieces[pa].Node) == u.Find(pieces[pb].Node)) continue;
          if (PathsMeet(pieces[pa].Paths[ea], pieces[pb].Paths[eb])) u.Join(pieces[pa].Node, pieces[pb].Node);
        }
    // Joins the node to the pieces with an element that meets the shape. A closed shape is tested
    // as an outline, for pads and vias; an open one as a plain path, for segments.
    const auto touch = [&](const TPath& shape, std::int32_t node, bool closed) {
      if (shape.size() < 2) return;
      std::vector<char> seen(pieces.size(), 0);
      ForCells(shape, [&](std::int64_t c) {
        const auto found = cells.find(c);
        if (found == cells.end()) return;
        for (const auto& [p, e] : found->second) {
          if (seen[p] != 0) continue;
          const TPath& path = pieces[p].Paths[e];
          if (closed ? PathMeetsOutline(path, shape) : PathsMeet(path, shape)) {
            // Set on a hit alone: after a miss the piece's other elements still have to be tried.
            seen[p] = 1;
            u.Join(node, pieces[p].Node);
          }
        }
      });
    };
    for (std::int32_t i = 0; i < net.GetPadCount(); ++i) {
      TElecPad* p = net.GetPad(i);
      touch(OutlinePath(board::TSmartCopper::MakePadOutLine(p, layer, 0).get()), pad(p), true);
    }
    // Without this setting the pour's pieces are joined to pads and to each other, and a via or
    // segment reaches them just through its run's other joins.
    if (pour->GetPourOverSameNet() != 1) continue;
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
      const TTrack& track = *net.GetTrack(t);
      for (const auto& v : track.ViaFigures())
        touch(OutlinePath(board::TSmartCopper::MakeViaOutLine(v.get(), layer, 0).get()),
              runs[t].Of[v->GetSeqNo()], true);
      for (const auto& s : track.Segments())
        if (s->GetLayer() == layer && s->GetIsArc() != 1)
          touch({s->GetStartPoint(), s->GetEndPoint()}, runs[t].Of[s->GetSeqNo()], false);
    }
  }
  std::vector<std::uint8_t> expected;
  for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
    const TTrack& track = *net.GetTrack(t);
    const std::int32_t n = track.GetFigCount();
    // The flags go out track by track in FlyLines order, the order MarkedFlies uses too, because
    // the test compares the two lists by position.
    for (const auto& f : track.FlyLines()) {
      const std::int32_t a = f->GetSeqNo();
      // A flying line that is the first or last figure takes the pad itself as its side, whether
      // or not the track's end counts as connected. Elsewhere the side is the neighbouring
      // figure's run, or -1 if that is a flying line too. For a bare connection n and a are both
      // 1, so the two pads are compared.
      const std::int32_t before = a == 1 ? pad(track.GetStartPad()) : runs[t].Of[a - 1];
      const std::int32_t after = a == n ? (track.GetEndPad() != nullptr ? pad(track.GetEndPad()) : -1)
                                        : runs[t].Of[a + 1];
      // A side of -1 gives 0, and the checks before the comparison keep it out of Find.
      expected.push_back(before >= 0 && after >= 0 && u.Find(before) == u.Find(after) ? 1 : 0);
    }
  }
  return expected;
}

// Reads the flags the refresh left on the net's flying lines, so it has to run after
// UpdateNetClass.
std::vector<std::uint8_t> MarkedFlies(const TSingleNet& net) {
  std::vector<std::uint8_t> marked;
  for (std::int32_t t = 0; t < net.GetTrackCount(); ++t)
    for (const auto& f : net.GetTrack(t)->FlyLines()) marked.push_back(f->GetPlaneConnected());
  return marked;
}


TEST(SynthBoardPlanes, FlyingLinesArePlaneConnectedExactlyWhenThePourJoinsTheirSides) {
  TSynthDescription d;
  std::string error;
  ASSERT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", d, error)) << error;
  struct Row {
    const char* name;
    TSynthDescription board;
    std::uint8_t overSameNet;
  };
  // Tiles of two nets make islands of ground copper that join some of the ground
  // pads and not others.
  const Row rows[] = {{"whole ground pours", d, 0},
                      {"tiles of two nets over same-net objects", TileSynthPours(d), 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    board::TBrevanDatabase db;
    BuildSynthBoard(row.board, db);
    db.GetNetSystem().ApplyTopologies();
    std::vector<board::TSmartCopper*> pours;
    board::TSmartCopperSystem& system = db.GetSmartCopperSystem();
    for (std::int32_t i = 0; i < system.GetSmartCopperCount(); ++i) {
      pours.push_back(system.GetSmartCopper(i));
      // Set before the repour, so the pour is filled with the setting that ExpectedFlies later
      // reads back from it.
      pours.back()->SetPourOverSameNet(row.overSameNet);
    }
    board::TDealSmartCopper(&db).RepourBoard(2);
    const board::TLayerStack* before = board::DrawingContext.CurrentLayerStack;
    // The current layer stack is shared state outside this board, so the earlier pointer is kept
    // and put back at the end of the round.
    board::DrawingContext.CurrentLayerStack = &db.GetLayerStack();

    board::TConnSystem conn(&db.GetLayerStack());
    board::TNetClass& nets = *db.GetNetSystem().AllNets();
    const auto start = std::chrono::steady_clock::now();
    conn.UpdateNetClass(nets, pours, 1, {});
    // The time is printed for information and not checked.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::int32_t flies = 0, joined = 0, netsJoined = 0;
    for (std::int32_t i = 0; i < nets.GetNetCount(); ++i) {
      TSingleNet& net = *nets.GetNet(i);
      if (net.GetNetID() == 0) continue;
      std::vector<board::TSmartCopper*> own;
      // ExpectedFlies joins whatever pieces it is given without looking at their net, so it must
      // get this net's pours alone.
      for (board::TSmartCopper* p : pours)
        if (p->GetNetId() == net.GetNetID()) own.push_back(p);
      const std::vector<std::uint8_t> marked = MarkedFlies(net);
      EXPECT_EQ(marked, ExpectedFlies(net, own)) << net.GetName();
      const auto count = std::count(marked.begin(), marked.end(), 1);
      flies += static_cast<std::int32_t>(marked.size());
      joined += static_cast<std::int32_t>(count);
      netsJoined += count > 0 ? 1 : 0;
    }
    std::printf("%s: %d of %d flying lines plane-connected, on %d nets; refresh of all nets %.3f s\n", row.name,
                joined, flies, netsJoined, seconds);
    // Some flying lines must be joined and some not, in both rows. Otherwise the comparison could
    // pass on boards where all the flags are alike and would show little.
    EXPECT_GT(joined, 0);
    EXPECT_LT(joined, flies);
    // The board is destroyed when this round ends, and the pointer to its layer stack would
    // dangle. The checks above are EXPECT, which carry on after a failure; an ASSERT there would
    // return before this line.
    board::DrawingContext.CurrentLayerStack = before;
  }
}

}  // namespace
}  // namespace bench
