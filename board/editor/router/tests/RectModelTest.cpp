// Rectangle models of each kind of board object, their per-layer lists, the
// two-leg path and the router's state objects.
#include <gtest/gtest.h>

#include "board/editor/router/CreatDrawFigData.h"
#include "board/editor/router/RectModel.h"
#include "board/editor/router/RectModelDataBase.h"
#include "board/editor/router/RouteIntegrationData.h"
#include "board/editor/router/RouteUndoSystem.h"
#include "board/editor/router/RectModelSys.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {
namespace {

// The default width of 100000 gives a radius of 50000. No track ID is set here, so a test that
// looks models up by track must set one itself.
TTrackSeg Seg(TPoint a, TPoint b, std::int32_t width = 100000) {
  TTrackSeg s;
  s.SetStartPoint(a);
  s.SetEndPoint(b);
  s.SetWidth(width);
  return s;
}

TPan Pan(std::int32_t x, std::int32_t y, std::uint8_t kind) {
  TPan p;
  p.SetXSize(x);
  p.SetYSize(y);
  p.SetShape(kind);
  return p;
}

TEST(RectModel, TrackSegments) {
  TSingleNet net;
  struct Case {
    const char* name;
    TPoint a, b;
    std::int32_t width;
    std::uint8_t shape;
    // In ten-thousandths of a degree, so 45 degrees is 450000.
    std::int32_t angle;
    // The end the model starts from, whatever way the segment was drawn: the lower one in these
    // rows, or the left one when the segment is level.
    TPoint start;
    // Left, top, right, bottom, with top the larger Y. From (0, 0) to (100, 100) the length is
    // 141.4, cut to 141. The dot reaches one unit past its radius, 50001 for 50000.
    TRect body;
  };
  const Case cases[] = {
      {"dot", {0, 0}, {0, 0}, 100000, kModelCircle, 0, {0, 0}, {-50001, 50001, 50001, -50001}},
      {"45 degrees", {0, 0}, {100, 100}, 0, kModelLine, 450000, {0, 0}, {0, 0, 141, 0}},
      {"135 degrees", {100, 0}, {0, 100}, 0, kModelLine, 1350000, {100, 0}, {100, 0, 241, 0}},
      {"vertical", {5, 10}, {5, 2}, 0, kModelLine, 900000, {5, 2}, {5, 2, 13, 2}},
      {"horizontal, reversed", {10, 3}, {0, 3}, 0, kModelLine, 0, {0, 3}, {0, 3, 10, 3}},
      {"down-left starts at the lower point", {0, 10}, {10, 0}, 0, kModelLine, 1350000, {10, 0}, {10, 0, 24, 0}},
  };
  for (const Case& c : cases) {
    TRectModel m;
    TTrackSeg s = Seg(c.a, c.b, c.width);
    m.SetFromTrackSeg(0, &s, &net);
    EXPECT_EQ(m.GetKind(), kModelSeg) << c.name;
    EXPECT_EQ(m.GetShape(), c.shape) << c.name;
    EXPECT_EQ(m.GetAngle(), c.angle) << c.name;
    EXPECT_EQ(m.GetStartPoint(), c.start) << c.name;
    EXPECT_EQ(m.GetBody(), c.body) << c.name;
    EXPECT_EQ(m.GetRadius(), c.width / 2) << c.name;
    EXPECT_EQ(m.GetOwner(), &net) << c.name;
  }
  TRectModel dot;
  TTrackSeg s = Seg({0, 0}, {0, 0});
  dot.SetFromTrackSeg(0, &s, &net);
  // The dot has no angle to turn the body by, so the two boxes agree.
  EXPECT_EQ(dot.GetBoundBox(), dot.GetBody());
  // Nil owner: nothing.
  TRectModel untouched;
  untouched.SetFromTrackSeg(0, &s, nullptr);
  EXPECT_EQ(untouched.GetKind(), 0);
}

// Quarter turns are folded into the body and the stored angle becomes 0: a 100 by 40 pad at 900000
// gets half sizes 20 and 50. Another angle, such as 300000, is kept beside the unturned body.
TEST(RectModel, PadShapes) {
  TSingleNet net;
  struct Case {
    const char* name;
    TPan pan;
    std::int32_t angle;
    std::uint8_t side;
    std::uint8_t shape;
    std::int32_t storedAngle;
    TRect body;
    // Half the shorter side of a round pad, so 20 for 40 by 60; rectangles have 0.
    std::int32_t radius;
  };
  const Case cases[] = {
      {"full turn", Pan(100, 40, kPanRectangle), 3600000, 1, kModelRectangle, 0, {-50, 20, 50, -20}, 0},
      {"mirrored at 0", Pan(100, 40, kPanRectangle), 0, 0, kModelRectangle, 0, {-50, 20, 50, -20}, 0},
      {"quarter turn", Pan(100, 40, kPanRectangle), 900000, 1, kModelRectangle, 0, {-20, 50, 20, -50}, 0},
      {"30 degrees", Pan(100, 40, kPanRectangle), 300000, 1, kModelRectangle, 300000, {-50, 20, 50, -20}, 0},
      {"round", Pan(60, 60, kPanRound), 0, 1, kModelCircle, 0, {-30, 30, 30, -30}, 30},
      {"oblong upright", Pan(40, 60, kPanRound), 0, 1, kModelLine, 0, {-20, 30, 20, -30}, 20},
  };
  for (const Case& c : cases) {
    TRectModel m;
    // Set before the shape call, which must leave the kind as it finds it; the last check of the
    // loop relies on this.
    m.SetKind(kModelPad);
    m.SetFromPadShape(0, c.angle, &net, &c.pan, c.side, 0, 0, {0, 0});
    EXPECT_EQ(m.GetShape(), c.shape) << c.name;
    EXPECT_EQ(m.GetAngle(), c.storedAngle) << c.name;
    EXPECT_EQ(m.GetBody(), c.body) << c.name;
    EXPECT_EQ(m.GetRadius(), c.radius) << c.name;
    EXPECT_EQ(m.GetKind(), kModelPad) << c.name;
  }
  TRectModel oblong;
  TPan upright = Pan(40, 60, kPanRound);
  oblong.SetFromPadShape(0, 0, &net, &upright, 1, 0, 0, {0, 0});
  // An oblong pad is a thick line along its longer axis. The half length is (60 - 40) / 2 = 10,
  // and the round ends of radius 20 bring it out to 30, half the pad's height.
  EXPECT_EQ(oblong.GetStartPoint(), (TPoint{0, -10}));
  EXPECT_EQ(oblong.GetEndPoint(), (TPoint{0, 10}));
  EXPECT_EQ(oblong.GetWidth(), 40);
}

TEST(RectModel, OutlineAndPolygonEdgesAndCopies) {
  TSingleNet net;
  TBasicLine straight;
  straight.SetStartPoint({0, 0});
  straight.SetEndPoint({100, 0});
  TRectModel m;
  m.SetFromOutlineElement(0, &straight, &net);
  EXPECT_EQ(m.GetWidth(), 0);
  EXPECT_EQ(m.GetKind(), kModelLineShape);
  TBasicLine arc;
  arc.SetStartPoint({100, 0});
  arc.SetEndPoint({0, 100});
  arc.SetIsArc(1);
  arc.SetCenterPoint({0, 0});
  arc.SetRadius(100);
  TRectModel a;
  a.SetFromOutlineElement(0, &arc, &net);
  // Neither element is given a width here, yet the arc gets 10000 where the straight edge got 0.
  EXPECT_EQ(a.GetWidth(), 10000);
  EXPECT_EQ(a.GetShape(), kModelLine);

  TRectModel copy;
  // The two contact points differ on purpose: Assign must keep the target's own, and both
  // comparisons below must still hold although these points are unequal.
  copy.SetContactPoint({7, 7});
  a.SetContactPoint({1, 2});
  copy.Assign(&a);
  EXPECT_EQ(copy.GetContactPoint(), (TPoint{7, 7}));
  EXPECT_TRUE(TRectModel::Equals(&copy, &a));
  EXPECT_TRUE(TRectModel::IsSameFigure(&copy, &a));

  // A polygon of two points gives two edges, one each way.
  TPCBPolygon polygon;
  polygon.GetPoints() = {{0, 0}, {10, 0}};
  TLayerRectModel list;
  list.AddPolygonEdges(0, &polygon, &net);
  // Stops the test here on a wrong count, since the checks below dereference the first model.
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetModel(0)->GetTrackID(), -9);
  EXPECT_EQ(list.GetModel(0)->GetKind(), kModelPolygonEdge);
}

TEST(LayerRectModel, UniqueAddsExtractionAndLookups) {
  TSingleNet a;
  TSingleNet b;
  b.SetNetID(a.GetNetID() + 1);
  TTrackSeg s = Seg({0, 0}, {100, 0});
  // Must come before the models are filled, as they take the track ID from the segment and the
  // extraction below looks for 4.
  s.SetTrackID(4);
  TRectModel first;
  first.SetFromTrackSeg(0, &s, &a);
  TRectModel same;
  same.SetFromTrackSeg(0, &s, &a);
  TRectModel otherNet;
  otherNet.SetFromTrackSeg(0, &s, &b);
  TLayerRectModel refs;
  refs.AddUnique(&first);
  refs.AddUnique(&same);
  refs.AddUnique(&otherNet);
  // The second model equals the first and is dropped; the third has the same geometry but another
  // net, so it stays.
  EXPECT_EQ(refs.GetCount(), 2);
  EXPECT_EQ(refs.GetModel(2), nullptr);
  EXPECT_EQ(refs.GetModel(-1), nullptr);
  // The list points at local models, so they have to be dropped without being deleted.
  refs.ClearRefs();

  // Extraction takes straight segments (1) and vias (3) only.
  TLayerRectModel owned;
  owned.AddCopy(&first);
  TRectModel pad;
  pad.SetKind(kModelPad);
  TPan p = Pan(10, 10, kPanRound);
  pad.SetFromPadShape(0, 0, &a, &p, 1, 0, 0, {0, 0});
  // The pad gets the same track ID as the segment, so that only its kind can save it from the
  // extraction.
  pad.SetTrack(4, 0);
  owned.AddCopy(&pad);
  // No model belongs to net -1, so a matching track ID alone takes nothing out.
  owned.ExtractTrack(-1, 4);
  EXPECT_EQ(owned.GetCount(), 2);
  // Extraction unlinks the model without freeing it. The pointer is fetched while the list still
  // holds it, and the test deletes it at the end.
  TRectModel* kept = owned.GetModel(0);
  owned.ExtractTrack(a.GetNetID(), 4);
  ASSERT_EQ(owned.GetCount(), 1);
  EXPECT_EQ(owned.GetModel(0)->GetKind(), kModelPad);
  delete kept;

  TRectModelDataBase db;
  TLayerRectModel one;
  one.SetLayer(1);
  db.AddLayerCopy(&one);
  db.AddLayerCopy(&one);
  // Adding the same layer twice is allowed, and the lookup by layer returns the earlier entry.
  EXPECT_EQ(db.FindLayer(1), db.GetLayerByIndex(0));
  EXPECT_EQ(db.GetLayerByIndex(2), nullptr);
}

// In orthogonal mode, order 1 bends at the start's X and the end's Y. In diagonal mode the slanted
// leg covers the smaller of the two distances: for (10, 4) it is 4, so the bend is (4, 4), or (10
// - 4, 0) = (6, 0) with the straight leg first.
TEST(CreatDrawFigData, CornersInEachModeAndLegOrder) {
  struct Case {
    const char* name;
    TPoint end;
    std::uint8_t mode, order, corner;
    // The bend, or the end point itself when a single leg is enough.
    TPoint point2;
  };
  const Case cases[] = {
      {"orthogonal, vertical first", {10, 4}, kCornerOrthogonal, 1, 1, {0, 4}},
      {"orthogonal, horizontal first", {10, 4}, kCornerOrthogonal, 0, 1, {10, 0}},
      {"diagonal first", {10, 4}, kCornerDiagonal, 1, 1, {4, 4}},
      {"straight first", {10, 4}, kCornerDiagonal, 0, 1, {6, 0}},
      {"diagonal, left and below", {-10, -4}, kCornerDiagonal, 1, 1, {-4, -4}},
      {"diagonal, left and above, straight first", {-10, 4}, kCornerDiagonal, 0, 1, {-6, 0}},
      {"exact 45 degrees", {4, 4}, kCornerDiagonal, 1, 0, {4, 4}},
      {"vertical in any mode", {0, 7}, kCornerOrthogonal, 1, 0, {0, 7}},
      {"direct", {10, 4}, kCornerDirect, 1, 0, {10, 4}},
  };
  for (const Case& c : cases) {
    TCreatDrawFigData f;
    f.SetPoints({0, 0}, c.end, c.order, c.mode);
    EXPECT_EQ(f.HasCorner, c.corner) << c.name;
    EXPECT_EQ(f.Point2, c.point2) << c.name;
    EXPECT_EQ(f.Point1, (TPoint{0, 0})) << c.name;
  }
  TCreatDrawFigData f;
  std::int32_t r = 0;
  EXPECT_FALSE(f.SetArc({0, 0}, {0, 0}, {5, 0}, r));
  // Three points on one line give no arc, nor do the repeated points above; moving the last one to
  // (5, 5) makes it possible.
  EXPECT_FALSE(f.SetArc({-5, 0}, {0, 0}, {5, 0}, r));
  EXPECT_TRUE(f.SetArc({-5, 0}, {0, 0}, {5, 5}, r));
  EXPECT_EQ(f.HasCorner, 1);
}

TEST(RouteState, DefaultsResetsAndSwaps) {
  TRouteInnerData d;
  EXPECT_EQ(d.Width, 100000);
  EXPECT_EQ(d.ActiveFlag, 0);
  EXPECT_TRUE(d.JoinedPoints.empty());
  TTrackSeg s1, s2;
  d.StartSeg = &s1;
  d.EndSeg = &s2;
  // Swapping twice restores the original ends.
  d.SwapEnds();
  EXPECT_EQ(d.StartSeg, &s2);
  d.SwapEnds();
  EXPECT_EQ(d.StartSeg, &s1);
  d.Start({5, 6}, 70000);
  d.LastLeg[0] = 9;
  d.JoinedPoints.push_back({1, 1});
  // Reset puts the width back from 70000 to 100000 and empties the joined points, but the anchor
  // and the last leg survive it.
  d.Reset();
  EXPECT_EQ(d.Anchor, (TPoint{5, 6}));
  EXPECT_EQ(d.LastLeg[0], 9);
  EXPECT_EQ(d.Width, 100000);
  EXPECT_TRUE(d.JoinedPoints.empty());
  EXPECT_EQ(d.StartSeg, nullptr);

  TRouteContactFig r;
  r.ContactPoint = {3, 4};
  r.Index = 7;
  r.Clear();
  EXPECT_EQ(r.Index, -1);
  // Clear resets the index only as far as the point is concerned: the old contact point stays
  // readable.
  EXPECT_EQ(r.ContactPoint, (TPoint{3, 4}));

  TPCBiniData settings(0, "/nonexistent-router-settings/");
  TRouteOuterNeadle needle;
  for (std::uint8_t mode : {0, 1, 2, 3}) {
    settings.SetOnlineDRCMode(mode);
    // Bound again after each mode change, so every answer comes from a fresh binding; modes 0 and
    // 1 count as on, 2 and 3 as off.
    needle.Bind(nullptr, nullptr, &settings, nullptr);
    EXPECT_EQ(needle.IsOnlineDrcOn(), mode <= 1) << int(mode);
  }

  TRouteInnerSys inner;
  TSingleNet net;
  inner.RoutedNet = &net;
  EXPECT_TRUE(inner.IsActive());
  inner.Reset(nullptr);
  EXPECT_FALSE(inner.IsActive());
  // The flying line object exists even with no active route.
  EXPECT_NE(inner.FlyLine, nullptr);
}

}  // namespace
}  // namespace board
