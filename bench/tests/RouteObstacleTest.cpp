// The router's obstacle areas that list their models when first read answer as
// the whole build answers: on the kept 1,000-part synthetic board, the same areas
// with the same models in the same order, the same box queries before and after
// track refreshes, and routes in "Prevent Errors" mode (manual and dynamic) that
// lay the same legs, hit the same obstacles and are refused at the same corners.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/editor/router/RectModel.h"
#include "board/editor/router/RectModelSys.h"
#include "board/editor/router/RouteLayers.h"
#include "board/editor/router/RouteUndoSystem.h"
#include "board/editor/router/RouteIntegrationData.h"
#include "board/editor/router/SplitAreaModel.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/tracks/DataTrackSeg.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace bench {
namespace {

constexpr std::int32_t kStep = 49213;  // 0.125 mm

std::unique_ptr<board::TBrevanDatabase> NewBoard() {
  static TSynthDescription description;
  static bool read = false;
  if (!read) {
    std::string error;
    EXPECT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", description, error)) << error;
    read = true;
  }
  auto db = std::make_unique<board::TBrevanDatabase>();
  BuildSynthBoard(description, *db);
  db->GetNetSystem().ApplyTopologies();
  board::TLogicalPBDataBase(db.get()).Process(nullptr, 1);
  return db;
}

// Every area's list as places in the obstacle lists ("L<layer> <row>,<column>:
// i i i"), areas in order, so two systems built apart compare.
std::vector<std::string> AreaLists(board::TRectModelSys& system) {
  std::vector<std::string> lines;
  board::TRectModelDataBase& obstacles = system.GetObstacles();
  for (std::int32_t k = 0; k < obstacles.GetLayerCount(); ++k) {
    const board::TLayerRectModel* list = obstacles.GetLayerByIndex(k);
    std::map<const board::TRectModel*, std::int32_t> place;
    for (std::int32_t i = 0; i < list->GetCount(); ++i) place[list->GetModel(i)] = i;
    const std::int32_t n = system.GetAreaModel().GetDivisions(list->GetLayer());
    for (std::int32_t r = 0; r < n; ++r)
      for (std::int32_t c = 0; c < n; ++c) {
        std::string line = "L" + std::to_string(list->GetLayer()) + " " + std::to_string(r) + "," +
                           std::to_string(c) + ":";
        board::TSplitAreaModel* area = system.GetAreaModel().FindArea(r, c, list->GetLayer());
        if (area == nullptr) {
          lines.push_back(line + " none");
          continue;
        }
        board::TLayerRectModel& models = area->GetModels();
        for (std::int32_t i = 0; i < models.GetCount(); ++i) {
          const auto it = place.find(models.GetModel(i));
          line += " " + (it == place.end() ? std::string("?") : std::to_string(it->second));
        }
        lines.push_back(line);
      }
  }
  return lines;
}

// A box query's answer as places in the layer's obstacle list.
std::string Query(board::TRectModelSys& system, const TRect& box, std::int32_t layer) {
  const board::TLayerRectModel* list = system.GetObstacles().FindLayer(layer);
  board::TLayerRectModel* found = system.GetObstaclesInBox(box, layer);
  if (list == nullptr || found == nullptr) return "none";
  std::map<const board::TRectModel*, std::int32_t> place;
  for (std::int32_t i = 0; i < list->GetCount(); ++i) place[list->GetModel(i)] = i;
  std::string answer;
  for (std::int32_t i = 0; i < found->GetCount(); ++i) {
    const auto it = place.find(found->GetModel(i));
    answer += " " + (it == place.end() ? std::string("?") : std::to_string(it->second));
  }
  return answer;
}

std::vector<board::TSingleNet*> SomeNets(board::TBrevanDatabase& db, std::int32_t every) {
  std::vector<board::TSingleNet*> nets;
  board::TNetClass* all = db.GetNetSystem().AllNets();
  for (std::int32_t i = 1; i < all->GetNetCount(); i += every) nets.push_back(all->GetNet(i));
  return nets;
}

double Milliseconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

TEST(RouteObstacles, AreasListWhatTheWholeBuildLists) {
  const auto db = NewBoard();
  const TRect board = db->GetBoardRect();
  const std::vector<board::TSingleNet*> nets = SomeNets(*db, 97);
  ASSERT_GE(nets.size(), 5u);
  double whole = 0, waiting = 0;
  std::int32_t refreshed = 0;
  for (board::TSingleNet* net : nets) {
    SCOPED_TRACE(net->GetName());
    board::TRectModelSys a, b;
    a.Bind(db.get());
    b.Bind(db.get());
    a.SetWholeBuild(true);
    auto t0 = std::chrono::steady_clock::now();
    a.Build(net, nullptr);
    whole += Milliseconds(t0);
    t0 = std::chrono::steady_clock::now();
    b.Build(net, nullptr);
    waiting += Milliseconds(t0);
    ASSERT_GT(a.GetAreaModel().GetDivisions(1), 2);
    // Queries read a few areas first: small boxes, one across the edge, one
    // beyond the board, then one over the whole board.
    const std::int32_t w = board.Right - board.Left, h = board.Top - board.Bottom;
    const TRect boxes[] = {
        {board.Left + w / 3, board.Top - h / 3, board.Left + w / 3 + 40 * kStep, board.Top - h / 3 - 20 * kStep},
        {board.Left - 10 * kStep, board.Top - h / 2, board.Left + 10 * kStep, board.Top - h / 2 - 8 * kStep},
        {board.Right + 100 * kStep, board.Bottom - 50 * kStep, board.Right + 120 * kStep, board.Bottom - 70 * kStep},
        {board.Left, board.Top, board.Right, board.Bottom}};
    for (const std::int32_t layer : {1, 32})
      for (const TRect& box : boxes) EXPECT_EQ(Query(b, box, layer), Query(a, box, layer));
    // Tracks of other nets refreshed as the push and shove refreshes them, some
    // in areas not read yet.
    board::TNetClass* all = db->GetNetSystem().AllNets();
    for (std::int32_t i = 1; i < all->GetNetCount(); i += 61) {
      board::TSingleNet* other = all->GetNet(i);
      if (other == net || other->GetTrackCount() == 0) continue;
      const std::int32_t track = other->GetTrack(0)->GetTrackID();
      a.RefreshTrack(other->GetNetID(), track);
      b.RefreshTrack(other->GetNetID(), track);
      ++refreshed;
    }
    EXPECT_EQ(Query(b, boxes[0], 1), Query(a, boxes[0], 1));
    const std::vector<std::string> expected = AreaLists(a);
    const std::vector<std::string> listed = AreaLists(b);
    ASSERT_EQ(listed.size(), expected.size());
    for (std::size_t i = 0; i < listed.size(); ++i) ASSERT_EQ(listed[i], expected[i]);
  }
  EXPECT_GT(refreshed, 0);
  std::printf("obstacle system build per net: whole %.2f ms, waiting %.2f ms\n", whole / nets.size(),
              waiting / nets.size());
}

// A model told by what it is, so that the models of two systems compare.
std::string Describe(const board::TRectModel* m) {
  if (m == nullptr) return "nil";
  const TRect& b = m->GetBoundBox();
  const TRect& d = m->GetBody();
  char text[256];
  std::snprintf(text, sizeof text, "%d/%d net %d track %d/%d box %d %d %d %d body %d %d %d %d angle %d width %d",
                m->GetKind(), m->GetShape(), m->GetOwner() != nullptr ? m->GetOwner()->GetNetID() : -1,
                m->GetTrackID(), m->GetSeqNo(), b.Left, b.Top, b.Right, b.Bottom, d.Left, d.Top, d.Right, d.Bottom,
                m->GetAngle(), m->GetWidth());
  return text;
}

std::string Contents(const board::TLayerRectModel* list) {
  if (list == nullptr) return "none";
  std::string text;
  for (std::int32_t i = 0; i < list->GetCount(); ++i) text += Describe(list->GetModel(i)) + "\n";
  return text;
}

// Nets that await their models until an area their boxes reach is first read:
// box queries and every area (read last to first) list the same models in the
// same order as the whole build, while nets still await; so do the areas after
// a refresh has modelled every net. The system is kept between routed nets
// (the nets modelled before listed with those still awaiting) and bound afresh
// for every other one; each build follows one for another net.
TEST(RouteObstacles, AwaitingNetsListWhatTheWholeBuildLists) {
  const auto db = NewBoard();
  const TRect board = db->GetBoardRect();
  const std::int32_t w = board.Right - board.Left, h = board.Top - board.Bottom;
  const TRect boxes[] = {
      {board.Left + w / 2, board.Top - h / 4, board.Left + w / 2 + 30 * kStep, board.Top - h / 4 - 30 * kStep},
      {board.Right - 10 * kStep, board.Bottom + h / 3, board.Right + 10 * kStep, board.Bottom + h / 3 - 8 * kStep},
      {board.Left - 120 * kStep, board.Top + 90 * kStep, board.Left - 100 * kStep, board.Top + 70 * kStep}};
  board::TCommandManger log;
  board::TRectModelSys awaiting;
  awaiting.SetUndoLog(&log);
  awaiting.SetAwaitFrom(0);
  const std::vector<board::TSingleNet*> nets = SomeNets(*db, 131);
  ASSERT_GE(nets.size(), 4u);
  for (std::size_t n = 0; n < nets.size(); ++n) {
    board::TSingleNet* net = nets[n];
    SCOPED_TRACE(net->GetName());
    board::TRectModelSys whole;
    whole.Bind(db.get());
    whole.SetWholeBuild(true);
    whole.Build(net, nullptr);
    if (n % 2 == 0) awaiting.Bind(db.get());
    // A start on another net far from this one first, that reads only the
    // areas at this net's first pad (modelling this net): on a system bound
    // afresh the start on this net swaps the two nets in the awaiting areas.
    board::TSingleNet* other = nets[(n + 1) % nets.size()];
    const TPoint at = net->GetPadCount() > 0 ? net->GetPad(0)->GetPosition() : TPoint{board.Left, board.Top};
    for (board::TSingleNet* far : nets) {
      if (far == net || far->GetPadCount() == 0) continue;
      const TPoint p = far->GetPad(0)->GetPosition();
      if (std::abs(static_cast<double>(p.X) - at.X) + std::abs(static_cast<double>(p.Y) - at.Y) > (w + h) / 3.0) {
        other = far;
        break;
      }
    }
    awaiting.NoteRouteStart();
    awaiting.Build(other, nullptr);
    awaiting.GetObstaclesInBox({at.X - kStep, at.Y + kStep, at.X + kStep, at.Y - kStep}, 1);
    awaiting.NoteRouteStart();
    awaiting.Build(net, nullptr);
    ASSERT_TRUE(awaiting.IsAwaiting());
    if (n % 2 == 0) EXPECT_TRUE(awaiting.GetLastKeptAreas());
    for (const std::int32_t layer : {1, 32})
      for (const TRect& box : boxes)
        EXPECT_EQ(Contents(awaiting.GetObstaclesInBox(box, layer)), Contents(whole.GetObstaclesInBox(box, layer)));
    EXPECT_TRUE(awaiting.IsAwaiting());
    ASSERT_EQ(awaiting.GetAreaModel().GetGridCount(), whole.GetAreaModel().GetGridCount());
    for (std::int32_t k = 0; k < whole.GetAreaModel().GetGridCount(); ++k) {
      const board::TLayerSplitAreaModel* mine = awaiting.GetAreaModel().GetGrid(k);
      const board::TLayerSplitAreaModel* theirs = whole.GetAreaModel().GetGrid(k);
      ASSERT_EQ(mine->GetDivisions(), theirs->GetDivisions()) << "layer " << theirs->GetLayer();
      for (std::int32_t a = theirs->GetAreaCount(); a-- > 0;)
        ASSERT_EQ(Contents(&mine->GetArea(a)->GetModels()), Contents(&theirs->GetArea(a)->GetModels()))
            << "layer " << theirs->GetLayer() << " area " << a;
    }
    // A refresh needs every net modelled: the lists and areas are then the whole build's.
    board::TNetClass* all = db->GetNetSystem().AllNets();
    for (std::int32_t i = 3; i < all->GetNetCount(); i += 89) {
      board::TSingleNet* other = all->GetNet(i);
      if (other == net || other->GetTrackCount() == 0) continue;
      whole.RefreshTrack(other->GetNetID(), other->GetTrack(0)->GetTrackID());
      awaiting.RefreshTrack(other->GetNetID(), other->GetTrack(0)->GetTrackID());
      break;
    }
    EXPECT_FALSE(awaiting.IsAwaiting());
    ASSERT_EQ(AreaLists(awaiting), AreaLists(whole));
  }
}

// One route step's record: what the step answered, the obstacle flag, the two
// legs and the segments laid.
std::string Record(const board::TPCBRouteModule& router, const std::string& step, std::int32_t answer) {
  std::string r = step + " -> " + std::to_string(answer) + " hit " + std::to_string(router.GetObstacleHit()) +
                  " active " + std::to_string(router.IsActive() ? 1 : 0) + " contact " +
                  std::to_string(router.GetData().ContactCode) + " pushes " +
                  std::to_string(router.GetInner().UndoSystem->GetGroupCount());
  const auto leg = [&](const char* name, const board::TTrackSeg* s) {
    if (s == nullptr) return;
    r += std::string(" ") + name + " " + std::to_string(s->GetLayer()) + " (" +
         std::to_string(s->GetStartPoint().X) + "," + std::to_string(s->GetStartPoint().Y) + ")-(" +
         std::to_string(s->GetEndPoint().X) + "," + std::to_string(s->GetEndPoint().Y) + ")";
  };
  leg("first", router.GetInner().FirstLeg.get());
  leg("second", router.GetInner().SecondLeg.get());
  if (const board::TTrack* t = router.GetTrack()) {
    r += " laid";
    for (std::int32_t i = 0; i < t->GetSavedSegCount(); ++i) {
      const board::TTrackSeg* s = t->GetSavedSeg(i);
      r += " (" + std::to_string(s->GetEndPoint().X) + "," + std::to_string(s->GetEndPoint().Y) + ")";
    }
    r += " segs " + std::to_string(t->GetSegCount());
  }
  return r;
}

// Routes from the pads of unrouted two-pin nets spread over the board: the cursor goes
// out in a spiral of corners, each reached over a few moves, a corner fixed at
// each (refused or not), then the route is taken back.
// fresh: the obstacle system forgets its kept models before each route, so
// that every start models the whole board. awaitAll: every start lets the nets
// await their models, on a board of any size.
std::vector<std::string> RouteLegs(board::TBrevanDatabase& db, bool wholeBuild, bool fresh, std::uint8_t routeMode,
                                   double& startMs, bool awaitAll = false) {
  board::TBrevanDatabase hits;
  board::TCommandManger undo;
  board::TPCBiniData settings(0);
  settings.SetOnlineDRCMode(board::odPreventErrors);
  board::TPCBRouteModule router;
  router.Bind(&db, &hits, &undo, &settings);
  router.GetInner().RectSystem->SetWholeBuild(wholeBuild);
  if (awaitAll) router.GetInner().RectSystem->SetAwaitFrom(0);
  std::uint8_t legOrder = 1;
  router.SetLegOrderByte(&legOrder);
  router.SetRouteMode(routeMode);
  router.SetCornerMode(1);
  db.GetLayerStack().SetCurrentLayer(1);
  std::vector<std::string> records;
  board::TNetClass* all = db.GetNetSystem().AllNets();
  std::int32_t routes = 0;
  for (std::int32_t i = 1; i < all->GetNetCount() && routes < 12; i += 7) {
    board::TSingleNet* net = all->GetNet(i);
    // Two-pin nets without copper: a route from a net's track ends on it at once.
    bool copper = false;
    for (std::int32_t t = 0; t < net->GetTrackCount() && !copper; ++t) copper = net->GetTrack(t)->GetSegCount() > 0;
    if (net->GetPadCount() != 2 || copper) continue;
    board::TElecPad* pad = net->GetPad(0);
    const TPoint start = pad->GetPosition();
    legOrder = 1;
    hits.AddSelectedPad(pad);
    if (fresh) router.GetInner().RectSystem->Bind(&db);
    const auto t0 = std::chrono::steady_clock::now();
    const std::int32_t started = router.StartRoute(start);
    startMs += Milliseconds(t0);
    hits.ClearSelectedPads();
    records.push_back("route " + net->GetName() + " started " + std::to_string(started));
    if (started != 1) continue;
    ++routes;
    const TPoint offsets[] = {{8, 24}, {-30, 30}, {-36, -12}, {20, -40}, {60, 10}, {0, 70}};
    TPoint from = start;
    for (const TPoint& o : offsets) {
      const TPoint to{start.X + o.X * kStep, start.Y + o.Y * kStep};
      for (std::int32_t m = 1; m <= 4; ++m) {
        const TPoint at{from.X + (to.X - from.X) / 4 * m, from.Y + (to.Y - from.Y) / 4 * m};
        const bool moved = router.MoveCursor(at);
        records.push_back(Record(router, "move", moved ? 1 : 0));
      }
      records.push_back(Record(router, "corner", router.AddCorner()));
      if (!router.IsActive()) break;
      from = to;
    }
    router.Cancel();
  }
  return records;
}

// The models of a net and track id on the list, by the list's own test.
std::int32_t TrackModelCount(const board::TLayerRectModel& list, std::int32_t netID, std::int32_t trackID) {
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < list.GetCount(); ++i) {
    const board::TRectModel* m = list.GetModel(i);
    n += m->GetOwner() != nullptr && m->GetOwner()->GetNetID() == netID && m->GetTrackID() == trackID &&
                 (m->GetKind() == board::kModelSeg || m->GetKind() == board::kModelVia)
             ? 1
             : 0;
  }
  return n;
}

// Models every net but the routed one into the system's lists, one net after
// the other (its copper, then its poured pieces), after the board outlines.
void WalkNets(board::TBrevanDatabase& db, board::TRectModelSys& walked, const board::TSingleNet* routed) {
  walked.Bind(&db);
  walked.AddBoardOutlines();
  walked.IndexPours();
  board::TNetClass* all = db.GetNetSystem().AllNets();
  for (std::int32_t i = 0; i < all->GetNetCount(); ++i)
    if (all->GetNet(i)->GetNetID() != routed->GetNetID()) {
      walked.AddNetObstacles(all->GetNet(i), 1, 1, 1, 1);
      walked.AddPoursOf(all->GetNet(i));
    }
}

// Two sets of obstacle lists alike layer by layer, model by model: the same
// owners, equal models, equal boxes for the outlines'.
void ExpectSameLists(board::TRectModelDataBase& a, board::TRectModelDataBase& b) {
  ASSERT_EQ(a.GetLayerCount(), b.GetLayerCount());
  for (std::int32_t k = 0; k < a.GetLayerCount(); ++k) {
    const board::TLayerRectModel* la = a.GetLayerByIndex(k);
    const board::TLayerRectModel* lb = b.GetLayerByIndex(k);
    ASSERT_EQ(la->GetLayer(), lb->GetLayer());
    ASSERT_EQ(la->GetCount(), lb->GetCount()) << "layer " << la->GetLayer();
    for (std::int32_t i = 0; i < la->GetCount(); ++i) {
      const board::TRectModel* ma = la->GetModel(i);
      const board::TRectModel* mb = lb->GetModel(i);
      ASSERT_EQ(ma->GetOwner(), mb->GetOwner()) << "layer " << la->GetLayer() << " model " << i;
      if (ma->GetOwner() != nullptr)
        ASSERT_TRUE(board::TRectModel::Equals(ma, mb)) << "layer " << la->GetLayer() << " model " << i;
      else
        ASSERT_EQ(ma->GetBoundBox(), mb->GetBoundBox()) << "layer " << la->GetLayer() << " model " << i;
    }
  }
}

// A board with nets enough to be modelled in slices side by side: each layer
// lists the models one walk over the nets lists, in its order and with the same
// owners, and a refresh of a track finds every model of it whichever slice made
// it.
TEST(RouteObstacles, SlicedBuildListsWhatOneWalkLists) {
  const TSynthDescription description = GenerateSynthDescription(10000, 1);
  // The board needs the generator script, which a bare checkout may lack.
  if (description.Parts.empty()) GTEST_SKIP() << "synthetic board of 10000 parts: not generated";
  auto db = std::make_unique<board::TBrevanDatabase>();
  BuildSynthBoard(description, *db);
  db->GetNetSystem().ApplyTopologies();
  board::TLogicalPBDataBase(db.get()).Process(nullptr, 1);
  board::TNetClass* all = db->GetNetSystem().AllNets();
  ASSERT_GE(all->GetNetCount(), 8192);  // four slices
  board::TSingleNet* routed = all->GetNet(all->GetNetCount() / 2);
  board::TRectModelSys sliced;
  sliced.Bind(db.get());
  sliced.Build(routed, nullptr);
  board::TRectModelSys walked;
  WalkNets(*db, walked, routed);
  board::TRectModelDataBase& a = sliced.GetObstacles();
  board::TRectModelDataBase& b = walked.GetObstacles();
  ExpectSameLists(a, b);
  if (HasFatalFailure()) return;
  std::int32_t models = 0;
  for (std::int32_t k = 0; k < a.GetLayerCount(); ++k) models += a.GetLayerByIndex(k)->GetCount();
  EXPECT_GT(models, 10000);
  // Tracks with segments from every part of the net list, refreshed unchanged:
  // each layer keeps its count and holds each track's models once.
  std::int32_t refreshed = 0;
  for (std::int32_t i = 1; i < all->GetNetCount(); i += all->GetNetCount() / 40) {
    board::TSingleNet* net = all->GetNet(i);
    if (net->GetNetID() == routed->GetNetID()) continue;
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const board::TTrack* track = net->GetTrack(t);
      if (track->GetSegCount() + track->GetViaCount() == 0) continue;
      sliced.RefreshTrack(net->GetNetID(), track->GetTrackID());
      ++refreshed;
      for (std::int32_t k = 0; k < a.GetLayerCount(); ++k) {
        EXPECT_EQ(a.GetLayerByIndex(k)->GetCount(), b.GetLayerByIndex(k)->GetCount());
        EXPECT_EQ(TrackModelCount(*a.GetLayerByIndex(k), net->GetNetID(), track->GetTrackID()),
                  TrackModelCount(*b.GetLayerByIndex(k), net->GetNetID(), track->GetTrackID()));
      }
      break;
    }
  }
  EXPECT_GT(refreshed, 10);
}

// The obstacle lists of a system built for the routed net against one walk
// over the board's nets as they are now.
void ExpectListsOfOneWalk(board::TBrevanDatabase& db, board::TRectModelSys& kept, const board::TSingleNet* routed) {
  board::TRectModelSys walked;
  WalkNets(db, walked, routed);
  ExpectSameLists(kept.GetObstacles(), walked.GetObstacles());
}

// Models kept between builds: each build lists what one walk over the board
// lists, after builds for other nets, after the router's own edit (only the
// edited net modelled again), after a refresh of a pushed track, and after an
// edit the undo log or the document's change count tells of (every net
// modelled again); a net whose objects were added behind the signals' back is
// modelled again by its counts, and a net whose poured pieces changed (a pour
// poured again tells no signal) by their print.
TEST(RouteObstacles, KeptModelsListWhatOneWalkLists) {
  const auto db = NewBoard();
  board::TCommandManger log;
  board::TRectModelSys kept;
  kept.Bind(db.get());
  kept.SetUndoLog(&log);
  const std::vector<board::TSingleNet*> nets = SomeNets(*db, 53);
  ASSERT_GE(nets.size(), 6u);
  board::TNetClass* all = db->GetNetSystem().AllNets();
  const std::int32_t others = all->GetNetCount() - 1;
  // A segment of a net with copper, for the edits below.
  const auto firstSeg = [&](std::int32_t from, board::TSingleNet*& owner) -> board::TTrackSeg* {
    for (std::int32_t i = from; i < all->GetNetCount(); ++i)
      if (std::find(nets.begin(), nets.end(), all->GetNet(i)) == nets.end())
        for (std::int32_t t = 0; t < all->GetNet(i)->GetTrackCount(); ++t)
        if (all->GetNet(i)->GetTrack(t)->GetSegCount() > 0) {
          owner = all->GetNet(i);
          return all->GetNet(i)->GetTrack(t)->GetSeg(0);
        }
    return nullptr;
  };
  struct TStep {
    const char* name;
    std::function<void()> edit;
    board::TSingleNet* routed;
    std::int32_t modelled;  // -1: not checked
  };
  board::TSingleNet* edited = nullptr;
  board::TTrackSeg* seg = firstSeg(1, edited);
  ASSERT_NE(seg, nullptr);
  board::TSingleNet* pushedNet = nullptr;
  board::TTrackSeg* pushed = firstSeg(all->GetNetCount() / 2, pushedNet);
  ASSERT_NE(pushed, nullptr);
  ASSERT_NE(pushedNet, edited);
  const std::vector<TStep> steps = {
      {"first build", [] {}, nets[0], others},
      {"another routed net", [] {}, nets[1], 1},
      {"the same net again", [] {}, nets[1], 0},
      {"the first net again: the two nets change places in the lists", [] {}, nets[0], 0},
      {"a net at the end of the list", [] {}, all->GetNet(all->GetNetCount() - 1), 0},
      {"a net at the head of the list", [] {}, all->GetNet(0), 0},
      {"and another", [] {}, nets[1], 0},
      {"the router's own edit of its net",
       [&] {
         kept.NoteRouteStart();
         seg->MoveBy(3 * kStep, 0);
         log.RecordSegMove(seg, 3 * kStep, 0, 0, 0, 0, 1);
         db->SetModified(1);
         kept.NoteOwnEdit(edited->GetNetID());
       },
       nets[2], 1},
      {"a pushed track refreshed",
       [&] {
         pushed->MoveBy(0, 2 * kStep);
         kept.RefreshTrack(pushedNet->GetNetID(), pushed->GetTrackID());
       },
       nets[2], 1},
      {"an edit in the undo log",
       [&] {
         seg->MoveBy(-3 * kStep, 0);
         log.RecordSegMove(seg, -3 * kStep, 0, 0, 0, 0, 1);
       },
       nets[3], others},
      {"an undo", [&] { log.StepBack(); }, nets[3], others},
      {"an edit the change count tells of", [&] { db->SetModified(1); }, nets[4], others},
      {"an own edit after another edit",
       [&] {
         db->SetModified(1);
         kept.NoteRouteStart();
         kept.NoteOwnEdit(edited->GetNetID());
       },
       nets[4], others},
      {"a track added behind the signals' back",
       [&] {
         board::TTrack* track = nets[5]->AddNewTrack();
         board::TDataTrackSeg added;
         added.SetStartPoint(nets[5]->GetPad(0)->GetPosition());
         added.SetEndPoint({nets[5]->GetPad(0)->GetPosition().X + 40 * kStep, nets[5]->GetPad(0)->GetPosition().Y});
         added.SetLayer(1);
         added.SetWidth(2 * kStep);
         added.SetNetID(nets[5]->GetNetID());
         added.SetTrackID(track->GetTrackID());
         added.SetSeqNo(track->GetFigCount() + 1);
         track->AddSeg(&added);
       },
       nets[4], 1},
      {"a pour poured behind the signals' back, as the frame pours one again",
       [&] {
         board::TSmartCopperSystem& pours = db->GetSmartCopperSystem();
         for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
           board::TSmartCopper* pour = pours.GetSmartCopper(i);
           if (pour->GetNetId() == nets[4]->GetNetID()) continue;
           board::TDealSmartCopper driver(db.get());
           ASSERT_EQ(driver.PreparePour(pour), 1);
           driver.FillPour(pour);
           ASSERT_GT(pour->GetSmallCopperCount(), 0);
           return;
         }
         ADD_FAILURE() << "no pour on the board";
       },
       nets[4], 1},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.name);
    step.edit();
    kept.Build(step.routed, nullptr);
    if (step.modelled >= 0) EXPECT_EQ(kept.GetLastModelledNets(), step.modelled);
    ExpectListsOfOneWalk(*db, kept, step.routed);
    if (HasFatalFailure()) return;
  }
  // A refresh after the kept build replaces the kept models of the track: each
  // layer keeps its count and the track's models are listed once.
  std::vector<std::int32_t> counts;
  for (std::int32_t k = 0; k < kept.GetObstacles().GetLayerCount(); ++k)
    counts.push_back(kept.GetObstacles().GetLayerByIndex(k)->GetCount());
  kept.RefreshTrack(edited->GetNetID(), seg->GetTrackID());
  for (std::int32_t k = 0; k < kept.GetObstacles().GetLayerCount(); ++k)
    EXPECT_EQ(kept.GetObstacles().GetLayerByIndex(k)->GetCount(), counts[static_cast<std::size_t>(k)]);
  // And the next build models that net again.
  kept.Build(nets[4], nullptr);
  EXPECT_EQ(kept.GetLastModelledNets(), 1);
  ExpectListsOfOneWalk(*db, kept, nets[4]);
}

// Areas kept between builds: a build whose lists are unchanged, or whose lists
// only swap the net left out (the one routed before modelled again after its
// route at most), keeps the areas laid before when the routed net keeps the
// same clearances, and every build's areas list what a system built afresh
// lists: after queries that filled some areas, after a clearance rule changed
// with no signal (the areas laid anew), after builds for other nets, after the
// route's own edit, and after a refresh of a track.
TEST(RouteObstacles, KeptAreasListWhatAFreshBuildLists) {
  const auto db = NewBoard();
  board::TCommandManger log;
  board::TRectModelSys kept;
  kept.Bind(db.get());
  kept.SetUndoLog(&log);
  const std::vector<board::TSingleNet*> nets = SomeNets(*db, 53);
  ASSERT_GE(nets.size(), 3u);
  board::TClearance* rule = db->GetDesignRuleSet().GetDefaultClearance();
  ASSERT_NE(rule, nullptr);
  const std::int32_t gap = rule->GetGap();
  const TRect board = db->GetBoardRect();
  // A track of a net routed in none of the steps, for the refresh.
  board::TNetClass* all = db->GetNetSystem().AllNets();
  const board::TTrack* other = nullptr;
  for (std::int32_t i = all->GetNetCount() - 2; i > 0 && other == nullptr; --i)
    for (std::int32_t t = 0; t < all->GetNet(i)->GetTrackCount() && other == nullptr; ++t)
      if (all->GetNet(i)->GetTrack(t)->GetSegCount() > 0 &&
          std::find(nets.begin(), nets.begin() + 3, all->GetNet(i)) == nets.begin() + 3)
        other = all->GetNet(i)->GetTrack(t);
  ASSERT_NE(other, nullptr);
  struct TStep {
    const char* name;
    std::function<void()> edit;
    board::TSingleNet* routed;
    bool keeps;
  };
  const std::vector<TStep> steps = {
      {"first build", [] {}, nets[0], false},
      {"the same net again", [] {}, nets[0], true},
      {"again, after queries filled some areas",
       [&] {
         for (const std::int32_t layer : {1, 32})
           kept.GetObstaclesInBox({board.Left, board.Top, board.Left + (board.Right - board.Left) / 3,
                                   board.Top - (board.Top - board.Bottom) / 3},
                                  layer);
       },
       nets[0], true},
      {"a clearance rule widened with no signal", [&] { rule->SetGap(gap + 2000000); }, nets[0], false},
      {"the same net again under the wide rule", [] {}, nets[0], true},
      {"another net under the wide rule", [] {}, nets[1], true},
      {"the rule back, routed from the first net again", [&] { rule->SetGap(gap); }, nets[0], false},
      {"another net", [] {}, nets[1], true},
      {"the first net again", [] {}, nets[0], true},
      {"and again", [] {}, nets[0], true},
      {"a net at the end of the list", [] {}, all->GetNet(all->GetNetCount() - 1), true},
      {"the route's own edit of its net, then another net",
       [&] {
         board::TSingleNet* routed = all->GetNet(all->GetNetCount() - 1);
         kept.NoteRouteStart();
         for (std::int32_t t = 0; t < routed->GetTrackCount(); ++t)
           if (routed->GetTrack(t)->GetSegCount() > 0) {
             board::TTrackSeg* seg = routed->GetTrack(t)->GetSeg(0);
             seg->MoveBy(3 * kStep, 0);
             log.RecordSegMove(seg, 3 * kStep, 0, 0, 0, 0, 1);
             break;
           }
         db->SetModified(1);
         kept.NoteOwnEdit(routed->GetNetID());
       },
       nets[2], true},
      {"the first net again", [] {}, nets[0], true},
      {"a track of a third net refreshed",
       [&] { kept.RefreshTrack(other->GetNetID(), other->GetTrackID()); }, nets[0], false},
      {"and again after it", [] {}, nets[0], true},
  };
  std::vector<std::string> previous;
  bool widened = false;
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.name);
    step.edit();
    kept.Build(step.routed, nullptr);
    EXPECT_EQ(kept.GetLastKeptAreas(), step.keeps);
    board::TRectModelSys fresh;
    fresh.Bind(db.get());
    fresh.Build(step.routed, nullptr);
    ExpectSameLists(kept.GetObstacles(), fresh.GetObstacles());
    if (HasFatalFailure()) return;
    const std::vector<std::string> listed = AreaLists(kept);
    const std::vector<std::string> expected = AreaLists(fresh);
    ASSERT_EQ(listed.size(), expected.size());
    for (std::size_t i = 0; i < listed.size(); ++i) ASSERT_EQ(listed[i], expected[i]);
    // The wide rule lists models in more areas: areas kept from before it would differ.
    if (rule->GetGap() != gap && !previous.empty()) widened = widened || listed != previous;
    previous = listed;
  }
  EXPECT_TRUE(widened);
}

TEST(RouteObstacles, PreventErrorsRoutesAsWithTheWholeBuild) {
  for (const std::uint8_t mode : {std::uint8_t{1}, std::uint8_t{2}}) {
    SCOPED_TRACE(mode == 1 ? "manual" : "dynamic");
    // A board each: a route that pushes or lays copper leaves the other's alone.
    const auto boardA = NewBoard();
    const auto boardB = NewBoard();
    double wholeMs = 0, waitingMs = 0;
    // The whole board modelled at every start against the kept models (the
    // pushes of the dynamic routes refresh tracks that the next start models
    // again).
    const std::vector<std::string> expected = RouteLegs(*boardA, true, true, mode, wholeMs);
    const std::vector<std::string> routed = RouteLegs(*boardB, false, false, mode, waitingMs);
    ASSERT_EQ(routed.size(), expected.size());
    if (std::getenv("ROUTE_DUMP") != nullptr) for (const auto& r : routed) std::printf("%s\n", r.c_str());
    std::int32_t hits = 0, refused = 0, pushes = 0;
    // Nets awaiting their models until the route reads near them, each start
    // afresh and with the models kept between starts.
    for (const bool fresh : {true, false}) {
      SCOPED_TRACE(fresh ? "awaiting, fresh" : "awaiting, kept");
      const auto boardC = NewBoard();
      double awaitingMs = 0;
      const std::vector<std::string> awaited = RouteLegs(*boardC, false, fresh, mode, awaitingMs, true);
      ASSERT_EQ(awaited.size(), expected.size());
      for (std::size_t i = 0; i < awaited.size(); ++i) ASSERT_EQ(awaited[i], expected[i]) << "step " << i;
    }
    for (std::size_t i = 0; i < routed.size(); ++i) {
      ASSERT_EQ(routed[i], expected[i]) << "step " << i;
      hits += routed[i].find(" hit 1") != std::string::npos || routed[i].find(" contact 0") == std::string::npos ? 1 : 0;
      pushes += routed[i].find(" pushes 0") == std::string::npos ? 1 : 0;
      refused += routed[i].rfind("corner -> 2", 0) == 0 ? 1 : 0;
    }
    // The routes meet obstacles, or the comparison shows little.
    EXPECT_GT(hits, 0);
    std::printf("%s: %zu steps, %d meeting an obstacle, %d with pushes, %d corners refused; starts whole %.1f ms, "
                "waiting %.1f ms\n",
                mode == 1 ? "manual" : "dynamic", routed.size(), hits, pushes, refused, wholeMs, waitingMs);
  }
}

}  // namespace
}  // namespace bench
