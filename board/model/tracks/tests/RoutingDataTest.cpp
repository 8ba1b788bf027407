// Stored data of routing figures, teardrop records, pad and via outline shapes,
// track groups, end snapshots and chains of segments and flying lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "board/model/testing/FillShapeTestContext.h"
#include "board/model/testing/RecordBytes.h"
#include "board/model/tracks/DataElecVia.h"
#include "board/model/tracks/DataTrack.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecPadOutLine.h"
#include "board/model/tracks/SegFlyChain.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackRecord.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/AnyAngleRect.h"
#include "geometry/PolygonGeometry.h"
#include "platform/RecordReader.h"

namespace board {
namespace {

// Checks what setters, copies and stored bytes leave in the routing figures, and how tracks and
// segments are gathered into groups and chains. Much of it pins down what does not happen: a
// setter does not rebuild an outline, a copy does not share teardrop records, a failed read does
// not change its target. Teardrop records are read from hand-built bytes, and flank and pad
// outlines are compared with worked coordinates. The flying line's hit test is measured against a
// slower reference that builds the whole outline polygon.
TEST(RoutingData, SegmentTearDropRecordsAndAssign) {
  TTrackSeg a;
  EXPECT_EQ(a.GetLayer(), 1);
  EXPECT_EQ(a.GetWidth(), 100000);
  // Repeated calls give the same record. Index 1 is the start's and both 0 and 2 reach the end's,
  // so callers may name the end either way.
  EXPECT_EQ(a.GetTearDrop(1), a.GetTearDrop(1));
  EXPECT_NE(a.GetTearDrop(1), a.GetTearDrop(0));
  EXPECT_EQ(a.GetTearDrop(0), a.GetTearDrop(2));

  TTrackSeg b;
  b.SetSelected(1);
  a.SetLayer(48);
  a.SetSeqNo(7);
  a.GetTearDrop(1)->SetWidth(123);
  a.GetTearDrop(0)->SetKind(kTearDropArc);
  // The address is noted before the copy to prove that Assign copies the contents and does not
  // make both segments share one record.
  const TDataTearDrop* ownStart = b.GetTearDrop(1);
  b.Assign(static_cast<const TDataTrackSeg*>(&a));
  EXPECT_EQ(b.GetTearDrop(1), ownStart);  // the record stays b's own
  EXPECT_EQ(b.GetTearDrop(1)->GetWidth(), 123);
  EXPECT_EQ(b.GetTearDrop(0)->GetKind(), kTearDropArc);
  EXPECT_EQ(b.GetLayer(), 48);
  EXPECT_EQ(b.GetSeqNo(), 7);
  EXPECT_EQ(b.GetSelected(), 1);  // selection is never copied
}

// Moving an end does not refresh the box; UpdateOutline has to follow. Afterwards the left edge is
// the new start at -500000 less half the default width of 100000, so -550000.
TEST(RoutingData, SetterLeavesBoxUntilOutlineIsRebuilt) {
  TTrackSeg s;
  s.SetEndPoint({100000, 0});
  s.UpdateOutline();
  const TRect before = s.TBaseRuteFig::GetBox();
  s.SetStartPoint({-500000, 0});
  EXPECT_EQ(s.TBaseRuteFig::GetBox(), before);
  s.UpdateOutline();
  EXPECT_EQ(s.TBaseRuteFig::GetBox().Left, -550000);
}

// An empty name does not erase the stored one, and a name differing only in case does not replace
// it. Setting all plane flags covers layer 48, while the out-of-range indexes 0 and 49 still read
// 0.
TEST(RoutingData, ViaNetNameAndPlaneFlags) {
  TDataElecVia via;
  via.SetNetName("GND");
  via.SetNetName("");
  EXPECT_EQ(via.GetNetName(), "GND");
  via.SetNetName("gnd");
  EXPECT_EQ(via.GetNetName(), "GND");
  via.SetAllPlaneFlags(1);
  EXPECT_EQ(via.GetPlaneFlag(0), 0);
  EXPECT_EQ(via.GetPlaneFlag(49), 0);
  EXPECT_EQ(via.GetPlaneFlag(48), 1);
  EXPECT_EQ(via.GetViaStyleID(), 1);
  EXPECT_EQ(via.GetSpareID(), 1);
}

// Storing a pad ID does not mark the end as having a pad; the two flags must be set separately by
// whoever needs them.
TEST(RoutingData, TrackIdSettersStoreAlwaysAndLeaveHasPadFlags) {
  TDataTrack track;
  track.SetEndShapeKind(0);
  track.SetStartPadID(5);
  track.SetEndPadID(6);
  track.SetStartComponentID(7);
  EXPECT_EQ(track.GetStartPadID(), 5);
  EXPECT_EQ(track.GetHasStartPad(), 0);
  EXPECT_EQ(track.GetHasEndPad(), 0);
}

TEST(TearDropRecord, MoveAndRotate) {
  TDataTearDrop t;
  t.SetStartPoint({10, 0});
  t.SetEndPoint({20, 0});
  // A zero move changes nothing. The next one shifts all three points, including the anchor, which
  // was never set and so goes from (0, 0) to (5, -5).
  t.MoveBy(0, 0);
  EXPECT_EQ(t.GetStartPoint(), (TPoint{10, 0}));
  t.MoveBy(5, -5);
  EXPECT_EQ(t.GetStartPoint(), (TPoint{15, -5}));
  EXPECT_EQ(t.GetEndPoint(), (TPoint{25, -5}));
  EXPECT_EQ(t.GetAnchor(), (TPoint{5, -5}));

  TDataTearDrop r;
  r.SetAnchor({1000, 2000});
  r.SetStartPoint({1010, 2000});
  // The start lies 10 to the right of the centre of rotation; a 90 degree turn puts it 10 above,
  // at (1000, 2010).
  r.Rotate(1000, 2000, 90);
  EXPECT_EQ(r.GetStartPoint(), (TPoint{1000, 2010}));
}

// A stored teardrop after its opening tag, written out byte by byte.
testing::TRecordBytes TearDropBytes(std::uint16_t length, std::uint8_t kind) {
  testing::TRecordBytes b;
  // After the 16-bit length come visibility, spare, length, width, kind and then the anchor, start
  // and end points. That makes 1 + 4 + 4 + 4 + 1 + 24 = 38 bytes, the length the callers pass.
  b.U16(length).U8(1).I32(9).I32(300000).I32(400000).U8(kind).I32(11).I32(12).I32(21).I32(22).I32(31).I32(32);
  return b;
}

TEST(TearDropRecord, ReadsStoredBodyAndStopsAtFirstClosingTag) {
  auto bytes = TearDropBytes(38, 2);
  bytes.U8(0x55).U8(0xAE).U8(0xAC);  // stray byte, then the first closing tag
  platform::RecordReader reader(bytes.Data, "The File Format Is Error ");
  TDataTearDrop t;
  ASSERT_TRUE(t.ReadFromStream(reader));
  EXPECT_EQ(t.GetKind(), kTearDropArc);
  EXPECT_EQ(t.GetVisible(), 1);
  EXPECT_EQ(t.GetSpare(), 9);
  EXPECT_EQ(t.GetLength(), 300000);
  EXPECT_EQ(t.GetWidth(), 400000);
  EXPECT_EQ(t.GetAnchor(), (TPoint{11, 12}));
  EXPECT_EQ(t.GetStartPoint(), (TPoint{21, 22}));
  EXPECT_EQ(t.GetEndPoint(), (TPoint{31, 32}));
  // The stored body has no field for presence, so reading leaves it 0; whoever reads the record
  // has to set it.
  EXPECT_EQ(t.GetPresent(), 0);
  EXPECT_EQ(reader.U8(), 0xAC);  // the reader stopped after the first tag
}

// A body may end early: these 9 bytes hold visibility, spare and length only. The width set to 5
// beforehand must come out as 0, so a successful read does not leave old values in fields the body
// lacks.
TEST(TearDropRecord, ShortBodyLeavesFieldsZeroAndDamageFails) {
  testing::TRecordBytes shortBody;
  shortBody.U16(9).U8(1).I32(9).I32(77).U8(0xAC);
  platform::RecordReader reader(shortBody.Data, "The File Format Is Error ");
  TDataTearDrop t;
  t.SetWidth(5);
  ASSERT_TRUE(t.ReadFromStream(reader));
  EXPECT_EQ(t.GetLength(), 77);
  EXPECT_EQ(t.GetWidth(), 0);
  EXPECT_EQ(t.GetKind(), 0);

  // With no closing tag the read fails and the width stays 5, so values reach the record only once
  // the whole read has succeeded.
  testing::TRecordBytes noTag = TearDropBytes(38, 1);  // ends before any closing tag
  platform::RecordReader damaged(noTag.Data, "The File Format Is Error ");
  TDataTearDrop u;
  u.SetWidth(5);
  EXPECT_FALSE(u.ReadFromStream(damaged));
  EXPECT_EQ(u.GetWidth(), 5);
  // A length of 10241 is announced with no bytes behind it, which has to end in failure too.
  testing::TRecordBytes tooLong;
  tooLong.U16(10241);
  platform::RecordReader overlong(tooLong.Data, "The File Format Is Error ");
  EXPECT_FALSE(u.ReadFromStream(overlong));
}

// The two widths sit either side of the limit. 199998 / 2 - 50000 is 49999, one short of the half
// width, and no outline is built; 200000 / 2 - 50000 is exactly 50000, which is enough.
TEST(TearDropFlanks, ArcFlankNeedsFirstBasePointBeyondHalfWidth) {
  const std::int32_t a = 50000;
  for (const auto& [width, built] : {std::pair{4 * a - 2, false}, std::pair{4 * a, true}}) {
    TTearDrop t;
    TDataTearDrop data;
    data.SetKind(kTearDropArc);
    data.SetAnchor({0, 0});
    data.SetStartPoint({100000, 0});
    data.SetEndPoint({600000, 0});
    data.SetWidth(width);
    t.Assign(data);
    t.BuildFlankOutline(a, 1);
    EXPECT_EQ(!t.GetOutline().empty(), built) << width;
  }
}

TEST(TearDropFlanks, StraightFlankOutlineAndBox) {
  TTearDrop t;
  TDataTearDrop data;
  data.SetAnchor({0, 0});
  data.SetStartPoint({100000, 0});
  data.SetEndPoint({600000, 0});
  data.SetWidth(400000);
  t.Assign(data);
  t.BuildFlankOutline(10000, 1);
  ASSERT_EQ(t.GetOutline().size(), 5u);
  // The fifth point repeats the first, so the outline is closed explicitly.
  EXPECT_EQ(t.GetOutline()[4], t.GetOutline()[0]);
  TRect box{};
  t.GetFlankBox(10000, 1, box);
  // Flank 1 runs from (100000, 190000) to the tip, widened by the half width.
  EXPECT_EQ(box, (TRect{90000, 200000, 610000, -10000}));
  // There is no flank 3, so the caller's box must be left exactly as passed in.
  TRect untouched{1, 2, 3, 4};
  t.GetFlankBox(10000, 3, untouched);
  EXPECT_EQ(untouched, (TRect{1, 2, 3, 4}));
}

// One row of the build table: the sizes, side and shape passed to Build, followed by the expected
// result. The rows show kind 1 for a circle, 2 for an obround, 3 for a rectangle and 0 when
// nothing is built.
struct OutlineCase {
  const char* name;
  std::int32_t w, h;
  std::uint8_t side, shape;
  std::uint8_t kind, vertical;
  std::int32_t radius;
  TPoint c1, c2;
  std::array<TPoint, 4> corners;
};

TEST(ElecPadOutLine, BuildTable) {
  // The obround of 400000 by 800000 has radius 200000, half the short side, and cap centres 400000
  // - 200000 = 200000 from the middle. Side 0 mirrors the corners in X. An odd width of 300001
  // halves to 150000, dropping the remainder.
  const OutlineCase cases[] = {
      {"circle", 600000, 600000, 0, 1, 1, 0, 300000, {0, 0}, {0, 0}, {}},
      {"upright obround", 400000, 800000, 1, 1, 2, 1, 200000, {0, 200000}, {0, -200000},
       {TPoint{-200000, 200000}, {-200000, -200000}, {200000, 200000}, {200000, -200000}}},
      {"bottom obround", 400000, 800000, 0, 1, 2, 1, 200000, {0, 200000}, {0, -200000},
       {TPoint{200000, 200000}, {200000, -200000}, {-200000, 200000}, {-200000, -200000}}},
      {"odd rectangle", 300001, 100000, 1, 2, 3, 0, 0, {0, 0}, {0, 0},
       {TPoint{-150000, 50000}, {150000, 50000}, {150000, -50000}, {-150000, -50000}}},
      {"unknown shape", 300000, 300000, 1, 7, 0, 0, 0, {0, 0}, {0, 0}, {}},
  };
  for (const auto& c : cases) {
    TElecPadOutLine o;
    // The angle is 30 degrees for circles and 0 for the rest, as the comparison multiplies it by 1
    // or 0. A turned circle must still give the plain expected values.
    o.Build({0, 0}, c.w, c.h, 30.0 * (c.shape == 1 && c.w == c.h), c.side, c.shape);
    EXPECT_EQ(o.GetKind(), c.kind) << c.name;
    EXPECT_EQ(o.GetVertical(), c.vertical) << c.name;
    EXPECT_EQ(o.GetRadius(), c.radius) << c.name;
    // Centres and corners carry meaning only for some kinds, so the checks narrow from here: an
    // unbuilt outline has none, a circle one centre, and only an obround two.
    if (c.kind == 0) continue;
    EXPECT_EQ(o.GetCenter1(), c.c1) << c.name;
    if (c.kind == 2) EXPECT_EQ(o.GetCenter2(), c.c2) << c.name;
    if (c.kind >= 2) EXPECT_EQ(o.GetCorners(), c.corners) << c.name;
  }
  // An outline of unknown shape ignores its position, moves and turns alike. Had any of them been
  // applied, the centre would have left (0, 0).
  TElecPadOutLine none;
  none.Build({5, 5}, 10, 10, 0, 1, 9);
  none.MoveBy(3, 3);
  none.Rotate({0, 0}, 90);
  EXPECT_EQ(none.GetCenter1(), (TPoint{0, 0}));
}

// The records only refer to the tracks, which are locals here, and indexes outside the list give
// null. Merging pending tracks takes the last one first: a then b becomes b then a, with the null
// entry never counted.
TEST(TrackRecord, GroupsAndPendingTracks) {
  TTrack a, b, c, d, e;
  TTrackRecord group;
  EXPECT_EQ(group.GetTrack(0), nullptr);
  group.AddTrack(&a);
  group.AddTrack(&b);
  group.AddTrack(&c);
  EXPECT_EQ(group.GetTrack(-1), nullptr);
  EXPECT_EQ(group.GetTrack(3), nullptr);
  EXPECT_EQ(group.GetTrack(2), &c);

  TTrackRecord pending;
  pending.AddPendingTrack(&a);
  pending.AddPendingTrack(nullptr);
  pending.AddPendingTrack(&b);
  pending.MergePendingTracks();
  EXPECT_EQ(pending.GetPendingCount(), 0);
  ASSERT_EQ(pending.GetTrackCount(), 2);
  EXPECT_EQ(pending.GetTrack(0), &b);
  EXPECT_EQ(pending.GetTrack(1), &a);

  TTrackRecord other;
  other.AddTrack(&c);
  other.AddTrack(&d);
  other.AddPendingTrack(&e);
  TTrackRecord target;
  target.AppendRecord(nullptr);
  EXPECT_EQ(target.GetTrackCount(), 0);
  // Appending copies both lists and leaves the source intact, so afterwards the two records refer
  // to the same tracks.
  target.AppendRecord(&other);
  EXPECT_EQ(target.GetTrack(1), &d);
  EXPECT_EQ(target.GetPendingTrack(0), &e);
  EXPECT_EQ(other.GetTrackCount(), 2);
  EXPECT_EQ(other.GetPendingCount(), 1);
}

TEST(TrackStartAndEndInfo, SnapshotsFromPadAndShapeEnds) {
  TElecPad start, end;
  start.SetPadID(3);
  start.SetComponentID(30);
  end.SetPadID(4);
  end.SetComponentID(40);
  TTrack padTrack;
  padTrack.SetStartPad(&start);
  padTrack.SetEndPad(&end);
  // A pad at the end outranks the shape fields, so this leftover kind and ID must not reach the
  // snapshot. The second track has no end pad, and there the shape is taken and the pad fields
  // stay 0.
  padTrack.SetEndShapeKind(eskArc);  // stale kind: a pad end takes no shape
  padTrack.SetEndShapeID(9);
  TTrackStartAndEndInfo info;
  info.FillFromLinks(padTrack);
  EXPECT_EQ(info.GetEndPadID(), 4);
  EXPECT_EQ(info.GetEndComponentID(), 40);
  EXPECT_EQ(info.GetEndShapeKind(), 0);
  EXPECT_EQ(info.GetEndShapeID(), 0u);

  TTrack shapeTrack;
  shapeTrack.SetStartPad(&start);
  shapeTrack.SetEndShapeKind(eskCircle);
  shapeTrack.SetEndShapeID(6);
  shapeTrack.SetEndPoint({1, 2});
  TTrackStartAndEndInfo shapeInfo;
  shapeInfo.FillFromLinks(shapeTrack);
  EXPECT_EQ(shapeInfo.GetEndPadID(), 0);
  EXPECT_EQ(shapeInfo.GetEndComponentID(), 0);
  EXPECT_EQ(shapeInfo.GetEndShapeKind(), eskCircle);

  TTrackStartAndEndInfo copy;
  // Assigning from null is accepted and leaves the snapshot at its defaults.
  copy.Assign(nullptr);
  EXPECT_EQ(copy.GetEndShapeKind(), 0);
  copy.Assign(&shapeInfo);
  EXPECT_EQ(copy.GetEndPoint(), (TPoint{1, 2}));
  EXPECT_EQ(copy.GetEndShapeKind(), eskCircle);
  EXPECT_EQ(copy.GetStartPadID(), 3);
}

TEST(SigFly, ConnectedLinesAreNeverDrawnAndHitsFollowMoves) {
  FillShapeTestContext context;
  TSigFly fly;
  fly.SetStartPoint({100000, 500000});
  fly.SetEndPoint({900000, 500000});
  fly.UpdateOutline();
  EXPECT_EQ(fly.GetBox().Top, fly.GetBox().Bottom);  // a horizontal line has a flat box
  context.buffer_.Clear();
  fly.Draw(255, 1, 1, 1);
  EXPECT_FALSE(context.buffer_.Lines().empty());
  // Each pass sets one of the two connection flags on a fresh copy, showing that either alone
  // suppresses drawing.
  for (std::int32_t which = 0; which < 2; ++which) {
    TSigFly joined;
    joined.Assign(static_cast<const TBaseSigFly*>(&fly));
    if (which == 0) joined.SetPlaneConnected(1);
    if (which == 1) joined.SetCopperConnected(1);
    context.buffer_.Clear();
    joined.Draw(255, 1, 1, 1);
    EXPECT_TRUE(context.buffer_.Lines().empty());
  }
  // No UpdateOutline follows the move: MoveBy itself must carry the hit area from Y 500000 to
  // 700000.
  fly.MoveBy(0, 200000);
  EXPECT_TRUE(fly.IsPointOnFly({500000, 700000}, 0));
  EXPECT_FALSE(fly.IsPointOnFly({500000, 500000}, 0));
}

// The hit test as the flying line's whole outline gives it: the rectangle
// reaching beyond the line on every side, grown by the distance, and the point
// tested against that polygon.
bool HitByWholeOutline(TPoint a, TPoint b, TPoint p, std::int32_t distance) {
  TPoint corners[5];
  LineToAnyAngleRectangle(a.X, a.Y, b.X, b.Y, TSigFly::kOutlineReach, corners, 3);
  // Growing comes before the closing copy. The other way round, the fifth point would keep the
  // position of the corner before it was grown.
  PolygonExtendDistance(corners, 3, distance);
  corners[4] = corners[0];
  return IsPiontInPolygon(p.X, p.Y, corners, 4) != 0;
}

TEST(SigFly, HitTestMatchesTheWholeOutlineNearAndFarFromTheLine) {
  struct TLine {
    TPoint A, B;
  };
  const std::vector<TLine> lines = {
      {{100000, 500000}, {900000, 500000}},           // horizontal
      {{300000, 900000}, {300000, 100000}},           // vertical, drawn downwards
      {{0, 0}, {700000, 700000}},                     // diagonal
      {{0, 0}, {-700000, 700000}},                    // the other diagonal
      {{250000, 250000}, {250000, 250000}},           // a single point
      {{0, 0}, {3, 900000}},                          // nearly vertical
      {{0, 0}, {900000, 7}},                          // nearly flat
      {{-123457, 98765}, {654321, -345678}},          // oblique
      {{-400000000, -300000000}, {450000000, 390000000}},  // across a large board
      {{2140000000, 2140000000}, {2100000000, 2000000000}},  // at the coordinate range's end
  };
  // Negative distances shrink the outline, and -30000 goes beyond the 10000 it reaches around the
  // line, so the case where it turns inside out is compared too.
  const std::vector<std::int32_t> distances = {0, 1, 5000, 100000, -5000, -30000};
  // The counters guard the sample itself: if nearly all points were hits, or nearly all misses,
  // agreement would prove little.
  std::int32_t compared = 0, hits = 0;
  for (const TLine& line : lines) {
    // Widening to double first keeps the difference of two far-apart ends from overflowing 32
    // bits.
    const double dx = double(line.B.X) - line.A.X, dy = double(line.B.Y) - line.A.Y;
    const double length = std::hypot(dx, dy);
    // Along the line and across it, as units of the line's own directions.
    const double ux = length > 0 ? dx / length : 1, uy = length > 0 ? dy / length : 0;
    for (const std::int32_t distance : distances) {
      const double reach = TSigFly::kOutlineReach + std::abs(distance);
      // The midpoint is summed in 64 bits because 2140000000 + 2100000000 does not fit into 32.
      std::vector<TPoint> points = {line.A, line.B, {std::int32_t((std::int64_t(line.A.X) + line.B.X) / 2), std::int32_t((std::int64_t(line.A.Y) + line.B.Y) / 2)}};
      // About the ends and the middle: along and across by shares of the reach
      // about the outline's edge and corners, and far off.
      for (const double along : {-2.0, -1.5, -1.0, -0.5, 0.0, 0.5, 1.0, 1.42, 2.0})
        for (const double across : {0.0, 0.5, 0.99, 1.0, 1.01, 1.2, 1.41, 1.415, 1.5, 3.0, 50.0})
          for (const double at : {0.0, 0.5, 1.0})
            for (const double side : {-1.0, 1.0}) {
              // At either end a positive share points outwards: for the start with share 1.0 the
              // base is -reach, one reach before A, and for the end it is length + reach.
              const double base = at * length + (at == 1.0 ? along : at == 0.0 ? -along : along) * reach;
              const double x = line.A.X + ux * base - uy * side * across * reach;
              const double y = line.A.Y + uy * base + ux * side * across * reach;
              // Points past 2.1e9 are left out so that the cast to 32 bits stays in range; near
              // the coordinate limit this drops many samples, but the ends and midpoint remain.
              if (std::abs(x) < 2.1e9 && std::abs(y) < 2.1e9)
                points.push_back({static_cast<std::int32_t>(std::lround(x)), static_cast<std::int32_t>(std::lround(y))});
            }
      // A sweep about the outline's edge, unit by unit where the rounding lies.
      for (std::int32_t k = -40; k <= 40; ++k) {
        // Steps of 7 from -40 to 40 cover 280 units either side of the edge, three tenths of the
        // way along the line.
        const double across = reach + k * 7;
        const double x = line.A.X + ux * length * 0.3 - uy * across, y = line.A.Y + uy * length * 0.3 + ux * across;
        if (std::abs(x) < 2.1e9 && std::abs(y) < 2.1e9)
          points.push_back({static_cast<std::int32_t>(std::lround(x)), static_cast<std::int32_t>(std::lround(y))});
      }
      for (const TPoint p : points) {
        // Only the ends are set, without UpdateOutline, so the hit test must answer correctly from
        // them alone.
        TSigFly fly;
        fly.SetStartPoint(line.A);
        fly.SetEndPoint(line.B);
        const bool expected = HitByWholeOutline(line.A, line.B, p, distance);
        EXPECT_EQ(fly.IsPointOnFly(p, distance), expected)
            << "line (" << line.A.X << "," << line.A.Y << ")-(" << line.B.X << "," << line.B.Y << ") point (" << p.X
            << "," << p.Y << ") distance " << distance;
        ++compared;
        hits += expected ? 1 : 0;
      }
    }
  }
  // Both answers were met many times.
  EXPECT_GT(hits, compared / 5);
  EXPECT_LT(hits, compared * 4 / 5);
}

TEST(SegFlyChains, MergeAndHeadFirst) {
  auto seg = [](TPoint a, TPoint b) {
    auto s = std::make_unique<TTrackSeg>();
    s->SetStartPoint(a);
    s->SetEndPoint(b);
    return s;
  };
  const TPoint A{0, 0}, B{10, 0}, C{20, 0}, D{30, 0};
  // The first two segments share no point and form separate chains; the third touches both at B
  // and C and must join them into one.
  auto ab = seg(A, B), cd = seg(C, D), bc = seg(B, C);
  TExSegFlyChainSystem system;
  system.AddSegment(ab.get());
  system.AddSegment(cd.get());
  system.AddSegment(bc.get());
  ASSERT_EQ(system.GetCount(), 1);
  TExSegFlyChain* chain = system.GetChain(0);
  EXPECT_EQ(chain->GetStartPoint(), A);
  EXPECT_EQ(chain->GetEndPoint(), D);
  ASSERT_EQ(chain->GetLinks().size(), 3u);
  // The links run from D's end back to A's, although the chain's start point is A, so list order
  // must not be read as start to end.
  EXPECT_EQ(chain->GetLinks()[0]->GetSegment(), cd.get());
  EXPECT_EQ(chain->GetLinks()[1]->GetSegment(), bc.get());
  EXPECT_EQ(chain->GetLinks()[2]->GetSegment(), ab.get());

  // Touching both free ends extends the head; an interior point starts a new chain.
  auto loop = seg(D, A);
  // The segment touches both D and A. It is added at the head, so the start moves from A to the
  // segment's other end, D.
  EXPECT_EQ(chain->AddSegment(loop.get()), 1);
  EXPECT_EQ(chain->GetStartPoint(), D);
  auto spur = seg(B, {10, 10});
  system.AddSegment(spur.get());
  EXPECT_EQ(system.GetCount(), 2);

  // Going backwards keeps the remaining indexes valid as chains are removed. TakeLinks hands the
  // links to the caller, who deletes them; DeleteChain then drops the entry, and the chain is
  // freed separately. The segments still belong to their unique pointers.
  for (std::int32_t i = system.GetCount() - 1; i >= 0; --i) {
    TExSegFlyChain* c = system.GetChain(i);
    for (TExtendTrackSegFly* link : c->TakeLinks()) delete link;
    system.DeleteChain(i);
    delete c;
  }
}

}  // namespace
}  // namespace board
