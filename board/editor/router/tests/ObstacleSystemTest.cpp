// The area split, the obstacle rectangle system with its queries and refreshes,
// and the leg contact search.
#include <gtest/gtest.h>

#include "board/editor/router/LegContact.h"
#include "board/editor/router/RectModel.h"
#include "board/editor/router/RectModelSys.h"
#include "board/editor/router/RouteIntegrationData.h"
#include "board/editor/router/SplitAreaModel.h"
#include "board/editor/router/tests/RouterFixtures.h"
#include "board/model/display/LayerStack.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"

namespace board {
namespace {

TEST(AreaSplit, DivisionsGridAndSharedEdges) {
  TSingleNet net;
  TTrackSeg s;
  s.SetEndPoint({10, 0});
  s.SetWidth(2);
  TRectModel model;
  model.SetFromTrackSeg(0, &s, &net);
  struct Case {
    std::int32_t models;
    std::uint8_t divisions;
  };
  for (const Case& c : {Case{0, 2}, Case{500, 2}, Case{501, 4}, Case{1000, 4}, Case{1001, 6}, Case{3001, 10},
                        Case{5000, 12}, Case{5001, 14}}) {
    TLayerRectModel list;
    for (std::int32_t i = 0; i < c.models; ++i) list.AddRef(&model);
    TLayerSplitAreaModel grid;
    grid.Build(nullptr, &list, &net, {0, 1000, 1000, 0});
    EXPECT_EQ(grid.GetDivisions(), c.divisions) << c.models;
    EXPECT_EQ(grid.GetAreaCount(), c.divisions * c.divisions) << c.models;
    list.ClearRefs();
  }
  // 1001 models: 6 x 6 over 1000 units, columns 166 wide and the last 170.
  TLayerRectModel list;
  for (int i = 0; i < 1001; ++i) list.AddRef(&model);
  TLayerSplitAreaModel grid;
  grid.Build(nullptr, &list, &net, {0, 1000, 1000, 0});
  list.ClearRefs();
  EXPECT_EQ(grid.FindArea(0, 0)->GetBox(), (TRect{0, 1000, 166, 834}));
  EXPECT_EQ(grid.FindArea(5, 5)->GetBox(), (TRect{830, 170, 1000, 0}));
  std::int32_t row = -1, column = -1;
  ASSERT_TRUE(grid.FindAreaAt({166, 834}, row, column));
  EXPECT_EQ(row, 0);
  EXPECT_EQ(column, 0);
  EXPECT_FALSE(grid.FindAreaAt({2000, 0}, row, column));
  // The model (0,0)-(10,0) lies in the bottom-left area only... and in none above.
  EXPECT_GT(grid.FindArea(5, 0)->GetModels().GetCount(), 0);
  EXPECT_EQ(grid.FindArea(0, 0)->GetModels().GetCount(), 0);
  EXPECT_EQ(grid.FindArea(5, 0)->GetModels().GetCount(), 1);  // listed once though added 1001 times
}

TEST(AreaSplit, SlantedModelsByTheirOutline) {
  TSingleNet net;
  TTrackSeg s;
  s.SetStartPoint({0, 0});
  s.SetEndPoint({1000, 300});  // not a multiple of 45 degrees
  s.SetWidth(20);
  TRectModel model;
  model.SetFromTrackSeg(0, &s, &net);
  TLayerRectModel top_left;
  // Inside the bounding box but far from the line: not listed.
  TLayerSplitAreaModel::AddRotatedModel(top_left, &model, {0, 300, 200, 200}, 0);
  EXPECT_EQ(top_left.GetCount(), 0);
  TLayerRectModel on_line;
  TLayerSplitAreaModel::AddRotatedModel(on_line, &model, {450, 200, 550, 100}, 0);
  EXPECT_EQ(on_line.GetCount(), 1);
  top_left.ClearRefs();
  on_line.ClearRefs();
}

struct SystemBoard : RouterBoard {
  TSingleNet* routed = Net();
  TSingleNet* other = Net();
  TTrack* routedTrack = Track(routed, {{0, 0}, {100 * kMil, 0}});
  TTrack* otherTrack = Track(other, {{0, 50 * kMil}, {100 * kMil, 50 * kMil}, {100 * kMil, 90 * kMil}}, 10 * kMil, 1, 1);
  TElecPad* otherPad = Pad(other, {200 * kMil, 0});
  TElecPad* routedPad = Pad(routed, {-50 * kMil, 0});
  TRectModelSys system;
  TTrack route;

  SystemBoard() {
    route.SetNetID(routed->GetNetID());
    system.Bind(&db);
    system.Build(routed, &route);
  }
  std::int32_t CountOwnedBy(const TSingleNet* net) {
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < system.GetObstacles().GetLayerCount(); ++i) {
      TLayerRectModel* l = system.GetObstacles().GetLayerByIndex(i);
      for (std::int32_t k = 0; k < l->GetCount(); ++k) n += l->GetModel(k)->GetOwner() == net ? 1 : 0;
    }
    return n;
  }
};

TEST(RectModelSys, RoutedNetGivesNoObstaclesAndBoxQueries) {
  SystemBoard b;
  // The fixture lies below and left of the board's working area: the rim areas
  // hold it all the same.
  EXPECT_GT(b.db.GetBoardRect().Left, 100 * kMil);
  EXPECT_EQ(b.CountOwnedBy(b.routed), 0);
  EXPECT_GT(b.CountOwnedBy(b.other), 0);
  // A box around the other net's first segment on layer 1 finds it; one far away
  // from everything finds nothing of that net.
  TLayerRectModel* near = b.system.GetObstaclesInBox({40 * kMil, 55 * kMil, 60 * kMil, 45 * kMil}, 1);
  ASSERT_NE(near, nullptr);
  bool found = false;
  for (std::int32_t i = 0; i < near->GetCount(); ++i)
    found = found || (near->GetModel(i)->GetKind() == kModelSeg && near->GetModel(i)->GetSeqNo() == 1);
  EXPECT_TRUE(found);
  for (std::int32_t i = 0; i < near->GetCount(); ++i)
    for (std::int32_t k = i + 1; k < near->GetCount(); ++k) EXPECT_NE(near->GetModel(i), near->GetModel(k));
  // A layer without a list.
  EXPECT_EQ(b.system.GetObstaclesInBox({0, 10, 10, 0}, 30), nullptr);
}

TEST(RectModelSys, BoxBeyondTheGridVisitsOnlyTheAreasAtItsEdge) {
  RouterBoard b;
  TSingleNet* routed = b.Net();
  TSingleNet* other = b.Net();
  const TRect w = b.db.GetBoardRect();
  // 75 x 75 short segments spread over the working area (a 14 x 14 grid) and
  // one beyond its left edge, level with the bottom row.
  constexpr std::int32_t kSide = 75;
  const std::int32_t stepX = (w.Right - w.Left) / kSide;
  const std::int32_t stepY = (w.Top - w.Bottom) / kSide;
  for (std::int32_t i = 0; i < kSide; ++i)
    for (std::int32_t k = 0; k < kSide; ++k) {
      const TPoint a{w.Left + stepX * i + stepX / 4, w.Bottom + stepY * k + stepY / 4};
      b.Track(other, {a, {a.X + stepX / 4, a.Y}});
    }
  const TPoint outside{w.Left - 500 * kMil, w.Bottom + stepY / 4};
  b.Track(other, {outside, {outside.X + 10 * kMil, outside.Y}});
  TRectModelSys system;
  TTrack route;
  route.SetNetID(routed->GetNetID());
  system.Bind(&b.db);
  system.Build(routed, &route);
  ASSERT_EQ(system.GetAreaModel().GetDivisions(1), 14);
  // A box from far beyond the bottom-left corner up to just inside it: only the
  // corner area is visited, and it lists the segment beyond the edge.
  const TRect box{w.Left - 1000 * kMil, w.Bottom + 5 * kMil, w.Left + 5 * kMil, w.Bottom - 1000 * kMil};
  TLayerRectModel* q = system.GetObstaclesInBox(box, 1);
  ASSERT_NE(q, nullptr);
  TSplitAreaModel* corner = system.GetAreaModel().FindArea(13, 0, 1);
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(q->GetCount(), corner->GetModels().GetCount());
  EXPECT_LT(q->GetCount(), kSide * kSide / 100);
  bool beyond = false;
  for (std::int32_t i = 0; i < q->GetCount(); ++i) beyond = beyond || q->GetModel(i)->GetBoundBox().Right < w.Left;
  EXPECT_TRUE(beyond);
  // Wholly beyond the right edge: the rim column only, never the whole grid.
  q = system.GetObstaclesInBox({w.Right + 100 * kMil, w.Top + 100 * kMil, w.Right + 200 * kMil, w.Bottom - 100 * kMil}, 1);
  ASSERT_NE(q, nullptr);
  EXPECT_LT(q->GetCount(), kSide * kSide / 7);
  EXPECT_GT(q->GetCount(), 0);
}

TEST(RectModelSys, RefreshLeavesNoGhostViasOrArcs) {
  SystemBoard b;
  // An arc segment joins the other track.
  TTrackSeg arc;
  arc.SetSeqNo(4);
  arc.SetIsArc(1);
  arc.SetStartPoint({100 * kMil, 90 * kMil});
  arc.SetEndPoint({90 * kMil, 100 * kMil});
  arc.SetArcCenter({90 * kMil, 90 * kMil});
  arc.SetRadius(10 * kMil);
  arc.SetTrackID(b.otherTrack->GetTrackID());
  b.otherTrack->AddSeg(static_cast<const TBaseTrackSeg*>(&arc));
  b.system.Build(b.routed, &b.route);
  const std::int32_t before = b.CountOwnedBy(b.other);
  for (int round = 0; round < 3; ++round) {
    b.system.RefreshTracks({b.otherTrack});
    EXPECT_EQ(b.CountOwnedBy(b.other), before) << round;
  }
  // The track loses its via: its models go with it.
  b.otherTrack->UnlinkViaAt(0);
  b.system.RefreshTracks({b.otherTrack});
  EXPECT_LT(b.CountOwnedBy(b.other), before);
  std::int32_t vias = 0;
  for (std::int32_t i = 0; i < b.system.GetObstacles().GetLayerCount(); ++i) {
    TLayerRectModel* l = b.system.GetObstacles().GetLayerByIndex(i);
    for (std::int32_t k = 0; k < l->GetCount(); ++k) vias += l->GetModel(k)->GetKind() == kModelVia ? 1 : 0;
  }
  EXPECT_EQ(vias, 0);
  // Nor do the areas still list it: a query at the via's place finds no via.
  TLayerRectModel* there = b.system.GetObstaclesInBox({95 * kMil, 55 * kMil, 105 * kMil, 45 * kMil}, 1);
  ASSERT_NE(there, nullptr);
  for (std::int32_t i = 0; i < there->GetCount(); ++i) EXPECT_NE(there->GetModel(i)->GetKind(), kModelVia);
  // A moved track is found where it went, not where it was.
  b.otherTrack->GetSeg(0)->SetStartPoint({0, 300 * kMil});
  b.otherTrack->GetSeg(0)->SetEndPoint({100 * kMil, 300 * kMil});
  b.system.RefreshTracks({b.otherTrack});
  bool atNew = false;
  TLayerRectModel* moved = b.system.GetObstaclesInBox({40 * kMil, 305 * kMil, 60 * kMil, 295 * kMil}, 1);
  for (std::int32_t i = 0; i < moved->GetCount(); ++i) atNew = atNew || moved->GetModel(i)->GetOwner() == b.other;
  EXPECT_TRUE(atNew);
}

// Poured copper is copper of its net: a leg of another net stops in front of a
// pour's piece at the clearance (its contour drawn with the piece's line width),
// and a pour of the routed net is no obstacle.
TEST(LegContact, PouredCopperOfAnotherNetStopsALeg) {
  RouterBoard b;
  TSingleNet* routed = b.Net();
  TSingleNet* other = b.Net();
  b.Pad(routed, {-50 * kMil, 0});
  b.Pad(other, {200 * kMil, 0});
  const auto pour = [&](const TSingleNet* net, std::int32_t x) {
    auto p = std::make_unique<TSmartCopper>();
    p->SetNetId(net->GetNetID());
    p->SetLayer(1);
    TSmallCopper piece;
    piece.SetLineWidth(10 * kMil);
    const std::vector<TPoint> corners = {{x, 50 * kMil}, {x + 100 * kMil, 50 * kMil}, {x + 100 * kMil, 100 * kMil},
                                         {x, 100 * kMil}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
      TBasicLine e;
      e.SetStartPoint(corners[i]);
      e.SetEndPoint(corners[(i + 1) % corners.size()]);
      piece.AddLine(&e);
    }
    p->AddSmallCopper(&piece);
    b.db.GetSmartCopperSystem().AdoptSmartCopper(std::move(p));
  };
  pour(other, 0);
  pour(routed, 200 * kMil);
  TTrack route;
  route.SetNetID(routed->GetNetID());
  TRectModelSys system;
  system.Bind(&b.db);
  system.Build(routed, &route);
  b.db.GetLayerStack().SetCurrentLayer(1);
  TLegContactContext context;
  context.Document = &b.db;
  context.LayerStack = &b.db.GetLayerStack();
  context.RoutedNet = routed;
  for (const std::int32_t x : {50 * kMil, 250 * kMil}) {
    TTrackSeg leg;
    leg.SetLayer(1);
    leg.SetWidth(10 * kMil);
    leg.SetStartPoint({x, 10 * kMil});
    leg.SetEndPoint({x, 80 * kMil});
    std::uint8_t code = 0;
    TRectModel* hit = ClipLegAtObstacles(context, &leg, routed, 0, code, system);
    if (x == 50 * kMil) {
      ASSERT_NE(hit, nullptr);
      EXPECT_EQ(hit->GetOwner(), other);
      // 5 mil of the piece's edge, 8 mil of clearance and 5 mil of the leg below y = 50 mil.
      EXPECT_EQ(leg.GetEndPoint(), (TPoint{x, 32 * kMil}));
    } else {
      EXPECT_EQ(hit, nullptr);
      EXPECT_EQ(leg.GetEndPoint(), (TPoint{x, 80 * kMil}));
    }
  }
}

TEST(LegContact, ObstaclesOwnTrackAndModels) {
  SystemBoard b;
  b.db.GetLayerStack().SetCurrentLayer(1);
  TLegContactContext context;
  context.Document = &b.db;
  context.LayerStack = &b.db.GetLayerStack();
  context.RoutedNet = b.routed;
  // A leg of the routed net running north towards the other net's track at
  // y = 50 mil: it stops where its 10 mil copper keeps 8 mil from the 10 mil track.
  TTrackSeg leg;
  leg.SetLayer(1);
  leg.SetStartPoint({50 * kMil, 10 * kMil});
  leg.SetEndPoint({50 * kMil, 80 * kMil});
  std::uint8_t code = 0;
  TRectModel* hit = ClipLegAtObstacles(context, &leg, b.routed, 0, code, b.system);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->GetOwner(), b.other);
  EXPECT_EQ(leg.GetEndPoint(), (TPoint{50 * kMil, 32 * kMil}));
  EXPECT_EQ(code, 1);
  // The routed net's own copper is never an obstacle.
  TTrackSeg own;
  own.SetLayer(1);
  own.SetStartPoint({-50 * kMil, 20 * kMil});
  own.SetEndPoint({-50 * kMil, -20 * kMil});
  EXPECT_EQ(ClipLegAtObstacles(context, &own, b.routed, 0, code, b.system), nullptr);
  EXPECT_EQ(own.GetEndPoint(), (TPoint{-50 * kMil, -20 * kMil}));

  // Own track: a laid leg crossed, then a committed segment crossed.
  TTrack route(kEmptyTrack);
  TTrackSeg laid;
  laid.SetLayer(1);
  laid.SetStartPoint({0, 10});
  laid.SetEndPoint({0, -10});
  route.AddSavedSeg(&laid);
  TTrackSeg l2;
  l2.SetLayer(1);
  l2.SetStartPoint({-10, 0});
  l2.SetEndPoint({10, 0});
  std::int32_t index = -5;
  EXPECT_EQ(ClipLegAtOwnTrack(&l2, &route, index), 3);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(l2.GetEndPoint(), (TPoint{0, 0}));
  l2.SetEndPoint({0, 0});
  EXPECT_EQ(ClipLegAtOwnTrack(&l2, &route, index), 2);
  TTrackSeg committed;
  committed.SetLayer(1);
  committed.SetSeqNo(1);
  committed.SetStartPoint({-5, 10});
  committed.SetEndPoint({-5, -10});
  route.AddSeg(static_cast<const TBaseTrackSeg*>(&committed));
  route.SetFigCount(1);
  l2.SetEndPoint({10, 0});
  EXPECT_EQ(ClipLegAtOwnTrack(&l2, &route, index), 1);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(l2.GetEndPoint(), (TPoint{-5, 0}));

  // A model list: the leg's end stays, the model carries the contact point and
  // leaves the list; a leg starting inside a model is caught by the second pass.
  TLayerRectModel list;
  TRectModel wall;
  TTrackSeg wallSeg;
  wallSeg.SetStartPoint({-100 * kMil, 100 * kMil});
  wallSeg.SetEndPoint({100 * kMil, 100 * kMil});
  wall.SetFromTrackSeg(0, &wallSeg, b.other);
  list.AddRef(&wall);
  TTrackSeg up;
  up.SetStartPoint({0, 0});
  up.SetEndPoint({0, 200 * kMil});
  EXPECT_EQ(ClipLegAtModels(&up, b.routed, &b.db, &list), &wall);
  EXPECT_EQ(up.GetEndPoint(), (TPoint{0, 200 * kMil}));
  EXPECT_EQ(wall.GetContactPoint(), (TPoint{0, 82 * kMil}));
  EXPECT_EQ(list.GetCount(), 0);
  list.AddRef(&wall);
  TTrackSeg away;
  away.SetStartPoint({0, 95 * kMil});
  away.SetEndPoint({0, 95 * kMil});
  EXPECT_EQ(ClipLegAtModels(&away, b.routed, &b.db, &list), &wall);
  TLayerRectModel empty;
  EXPECT_EQ(ClipLegAtModels(&away, b.routed, &b.db, &empty), nullptr);
}

}  // namespace
}  // namespace board
