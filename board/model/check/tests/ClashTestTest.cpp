/*
 * Builds small boards in memory and checks which copper of two nets is recorded as a clash and
 * which is left alone. Each test places its figures through Board, runs CheckNetPair,
 * CheckNetAgainstClass or NetsTouch with the settings of TwoLayers, and reads the result or the
 * records gathered in a TErrorSystem. CheckNetPair marks its second net as checked, so a test that
 * repeats a check resets that flag first. A figure that is moved also gets its outline and box
 * updated before the next check.
 */
#include <gtest/gtest.h>

#include "board/model/check/ClashTest.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/tracks/tests/TrackFixtures.h"

namespace board {
namespace {

// Layers 1 and 48 enabled, mils.
TCheckSettings TwoLayers() {
  TCheckSettings s;
  s.CopperEnabled[1] = 1;
  s.CopperEnabled[48] = 1;
  // Coordinates run at 10000 units to the mil, so x 150000 appears in a message as 15mils.
  s.Unit = ErrorUnitOfScale(10000);
  return s;
}

// Square 10 mil pads and vias (shapes on every layer), placed into nets.
struct Board {
  TNetSystem nets;
  FootprintPad square{{0, 0}, 100000, 100000, kPanRectangle};
  ViaTable vias{Shapes(Shape(0, 100000, 100000, kPanRectangle))};
  // Owns the pads, while the nets are handed plain pointers. Holding each pad by unique_ptr keeps
  // its address the same when the vector grows.
  std::vector<std::unique_ptr<TElecPad>> pads;

  TSingleNet* Net() { return nets.AddNewNet(); }
  TElecPad* Pad(TSingleNet* net, std::int32_t component, TPoint at) {
    pads.push_back(std::make_unique<TElecPad>());
    TElecPad* p = pads.back().get();
    p->SetComponentID(component);
    p->SetPadID(1);
    Place(*p, square.pad, at, 0, 1);
    net->AddPad(p);
    return p;
  }
  TElecVia* Via(TSingleNet* net, TPoint at) {
    TTrack* t = net->AddNewTrack();
    auto v = vias.Via(at);
    v->SetNetID(net->GetNetID());
    v->UpdateBox();
    // The pointer is taken before the move, because v is empty afterwards and the track holds the
    // via.
    TElecVia* raw = v.get();
    t->AddViaObject(std::move(v));
    return raw;
  }
  TTrackSeg* Seg(TSingleNet* net, TPoint a, TPoint b, std::int32_t layer, std::int32_t width = 100000) {
    TTrack* t = net->AddNewTrack();
    TTrackSeg* s = t->AppendNewSeg();
    s->SetStartPoint(a);
    s->SetEndPoint(b);
    s->SetLayer(layer);
    s->SetWidth(width);
    // Outline and box follow from the points and the width, so they are updated after those are
    // set.
    s->UpdateOutline();
    s->UpdateBox();
    return s;
  }
};

TEST(ClashTest, PadAndViaAtTheClearanceDoNotClashOneUnitNearerOnEachLayer) {
  Board b;
  TSingleNet* a = b.Net();
  TSingleNet* c = b.Net();
  b.Pad(a, 1, {0, 0});
  TElecVia* via = b.Via(c, {150000, 0});  // edges 50000 apart
  const TCheckSettings s = TwoLayers();
  TErrorSystem errors;
  CheckNetPair(s, errors, a, c, 50000);
  EXPECT_EQ(errors.GetViolationCount(), 0);
  EXPECT_EQ(c->GetClearanceChecked(), 1);

  // One unit nearer leaves 149999 - 50000 - 50000 = 49999 between the edges, just under 50000. Pad
  // and via both have copper on layers 1 and 48, hence two records.
  via->SetPosition({149999, 0});
  via->UpdateOutline();
  via->UpdateBox();
  c->SetClearanceChecked(0);
  CheckNetPair(s, errors, a, c, 50000);
  ASSERT_EQ(errors.GetViolationCount(), 2);
  const TErrorInfo* first = errors.GetViolation(0);
  EXPECT_EQ(first->GetKind(), kErrorPad);
  EXPECT_EQ(first->GetLayer(), 1);
  EXPECT_EQ(errors.GetViolation(1)->GetLayer(), 48);
  EXPECT_EQ(first->Via2, via);
  EXPECT_EQ(first->GetMarker(), (TPoint{75000, 0}));  // 74999.5 to even
  EXPECT_EQ(first->GetMessage(),
            "Pad:(0mils,0mils)Via:Standard(15mils,0mils)Between Distance Less than5milsat1layer");
  EXPECT_EQ(via->GetErrorMark(), 1);

  // The via's net first: still the pad's record.
  errors.ClearViolations();
  // The nets are swapped, so a is now the second net and its flag is the one that would stop the
  // check.
  a->SetClearanceChecked(0);
  CheckNetPair(s, errors, c, a, 50000);
  ASSERT_EQ(errors.GetViolationCount(), 2);
  EXPECT_EQ(errors.GetViolation(0)->GetKind(), kErrorPad);

  // A second call finds b checked and records nothing.
  CheckNetPair(s, errors, c, a, 50000);
  EXPECT_EQ(errors.GetViolationCount(), 2);
}

TEST(ClashTest, SameNetNeverNoNetAgainstItself) {
  Board b;
  TSingleNet* a = b.Net();
  // Net 0 collects pads that belong to no net. Its pads are not connected to each other, so it is
  // checked against itself, unlike net a with its two coinciding pads.
  TSingleNet* noNet = b.nets.FindNetByID(0);
  b.Pad(a, 1, {0, 0});
  b.Pad(a, 2, {0, 0});
  const TCheckSettings s = TwoLayers();
  TErrorSystem errors;
  CheckNetPair(s, errors, a, a, 10000);
  EXPECT_EQ(errors.GetViolationCount(), 0);

  b.Pad(noNet, 3, {500000, 0});
  b.Pad(noNet, 4, {500000, 0});
  CheckNetPair(s, errors, noNet, noNet, 10000);
  // Each pad against the other on both layers; never a pad against itself.
  ASSERT_EQ(errors.GetViolationCount(), 4);
  EXPECT_NE(errors.GetViolation(0)->Pad1->GetComponentID(), errors.GetViolation(0)->Pad2->GetComponentID());
}

TEST(ClashTest, SegmentsOnlyOnEnabledSharedLayers) {
  Board b;
  TSingleNet* a = b.Net();
  TSingleNet* c = b.Net();
  b.Seg(a, {0, 0}, {1000000, 0}, 2);
  b.Seg(c, {500000, -500000}, {500000, 500000}, 2);  // crossing, on a disabled layer
  TCheckSettings s = TwoLayers();
  EXPECT_FALSE(NetsTouch(s, a, c));
  s.CopperEnabled[2] = 1;
  EXPECT_TRUE(NetsTouch(s, a, c));

  Board near;
  TSingleNet* x = near.Net();
  TSingleNet* y = near.Net();
  near.Seg(x, {0, 0}, {1000000, 0}, 1, 100000);
  TTrackSeg* other = near.Seg(y, {0, 100001}, {1000000, 100001}, 1, 100000);  // 1 unit apart
  EXPECT_FALSE(NetsTouch(s, x, y));
  other->SetLayer(48);
  // The start now lies within half a width of the first segment's edge, so the two would overlap
  // in the plane. The differing layers 1 and 48 alone keep them apart.
  other->SetStartPoint({0, 50000});
  other->UpdateOutline();
  other->UpdateBox();
  EXPECT_FALSE(NetsTouch(s, x, y));
}

TEST(ClashTest, NetAgainstClassRecordsEachPairOnce) {
  Board b;
  TSingleNet* a = b.Net();
  TSingleNet* c = b.Net();
  TSingleNet* d = b.Net();
  b.Seg(a, {0, 0}, {1000000, 0}, 1);
  TTrackSeg* sc = b.Seg(c, {200000, -500000}, {200000, 500000}, 1);
  TTrackSeg* sd = b.Seg(d, {400000, -500000}, {400000, 500000}, 1);
  TErrorSystem errors;
  const TCheckSettings s = TwoLayers();
  // The class of all nets holds a as well. A net is not checked against itself, so the records are
  // the two crossings with c and d.
  CheckNetAgainstClass(s, errors, a, b.nets.AllNets(), 10000);
  ASSERT_EQ(errors.GetViolationCount(), 2);
  EXPECT_EQ(errors.GetViolation(0)->Segment2, sc);
  EXPECT_EQ(errors.GetViolation(1)->Segment2, sd);
  EXPECT_EQ(errors.GetViolation(1)->GetSequenceNumber(), 2);
  EXPECT_EQ(errors.GetViolation(0)->GetMessage(),
            "TrackSeg:[(0mils,0mils),(100mils,0mils)]TrackSeg:[(20mils,-50mils),(20mils,50mils)]Between Distance "
            "Less  than 1milsat 1Layer");
}

TEST(ClashTest, PrimitivesOnlyOnTheSameLayer) {
  Board b;
  TSingleNet* a = b.Net();
  TSingleNet* c = b.Net();
  TPCBLine line;
  line.SetStartPoint({0, 0});
  line.SetEndPoint({1000000, 0});
  line.SetLayer(1);
  TPCBRectangle rect;
  rect.SetCorner({0, 50000}, 1);
  rect.SetCorner({1000000, 50000}, 2);
  rect.SetCorner({1000000, 150000}, 3);
  rect.SetCorner({0, 150000}, 4);
  rect.UpdateOutline();
  rect.SetLayer(2);
  TPCBLine* l = a->AddLine(&line, 0);
  TPCBRectangle* r = c->AddRectangle(&rect, 0);
  TCheckSettings s = TwoLayers();
  TErrorSystem errors;
  CheckNetPair(s, errors, a, c, 10000);
  EXPECT_EQ(errors.GetViolationCount(), 0);
  // The layer is changed through the pointer that AddRectangle returned, because that is the
  // figure the check reads: the record's Rectangle2 is compared with it.
  r->SetLayer(1);
  c->SetClearanceChecked(0);
  CheckNetPair(s, errors, a, c, 10000);
  ASSERT_EQ(errors.GetViolationCount(), 1);
  const TErrorInfo* e = errors.GetViolation(0);
  EXPECT_EQ(e->GetKind(), kErrorLine);
  EXPECT_EQ(e->Line1, l);
  EXPECT_EQ(e->Rectangle2, r);
  EXPECT_EQ(e->GetLayer(), 1);
}

}  // namespace
}  // namespace board
