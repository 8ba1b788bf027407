#include <gtest/gtest.h>

#include "board/model/check/tests/CommitFixtures.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/tracks/tests/TrackFixtures.h"

namespace board {
namespace {

using Strings = std::vector<std::string>;

// U1 at (0,0) and U2 at (200,0), joined by a track through (100,0); one of the
// two is dragged and takes its end of the track along.
struct OneEndRow {
  const char* name;
  bool moveEnd;  // drag U2 (the track's end pad) instead of U1
  TPoint drag;
  std::uint8_t mode;
  std::uint8_t stretch;
  bool flyTrack;  // the track is one flying line
  Strings elements;
  std::vector<int> codes;
};

TEST(EditCommit, OneEndOfATrackFollowsItsPad) {
  const OneEndRow rows[] = {
      {"stretch off: a flying line to the pad's new place", false, {0, 50}, kOnlineIgnore, 0, false,
       {"f1 (0,50)-(0,0)", "s2 (0,0)-(100,0)", "s3 (100,0)-(200,0)"}, {51, 146, 144, 43}},
      // The new segment's corner is then smoothed to 45 degrees.
      {"stretch on, prevent: a new segment, smoothed, the track recorded whole", false, {0, 50}, kOnlinePrevent, 1,
       false, {"s1 (0,50)-(0,37)", "s2 (0,37)-(37,0)", "s3 (37,0)-(200,0)"}, {53}},
      {"stretch on, ignore: the new segment recorded by itself", false, {0, 50}, kOnlineIgnore, 1, false,
       {"s1 (0,50)-(0,0)", "s2 (0,0)-(100,0)", "s3 (100,0)-(200,0)"}, {51, 146, 144, 47}},
      {"cut back to the segment that ends at the pad", false, {100, 0}, kOnlineIgnore, 1, false,
       {"s1 (100,0)-(200,0)"}, {51, 46, 144}},
      {"cut back to nothing: a zero-length flying line at the pad", false, {200, 0}, kOnlineIgnore, 1, false,
       {"f1 (200,0)-(200,0)"}, {51, 46, 46, 43}},
      {"a segment through the pad starts there", false, {50, 0}, kOnlineIgnore, 1, false,
       {"s1 (50,0)-(100,0)", "s2 (100,0)-(200,0)"}, {51, 146}},
      {"the end pad gains a flying line after the last element", true, {0, 50}, kOnlineIgnore, 0, false,
       {"s1 (0,0)-(100,0)", "s2 (100,0)-(200,0)", "f3 (200,0)-(200,50)"}, {51, 146, 43}},
      {"a flying line moves its end", false, {0, 50}, kOnlineWarn, 1, true, {"f1 (0,50)-(200,0)"}, {51, 145}},
  };
  for (const OneEndRow& r : rows) {
    SCOPED_TRACE(r.name);
    CommitBoard b;
    const auto j = r.flyTrack ? b.JoinTwo({{0, 0}, {200, 0}}, true) : b.JoinTwo();
    TTrack* t = j.track;
    TPCBComponent* moved = r.moveEnd ? j.u2 : j.u1;
    b.Link(t, moved->GetPad(0));
    b.Drag(moved, r.drag.X, r.drag.Y);
    ASSERT_EQ(b.Commit(r.mode, r.stretch), 1);
    EXPECT_EQ(Elements(t), r.elements);
    EXPECT_EQ(t->GetFigCount(), static_cast<std::int32_t>(r.elements.size()));
    EXPECT_EQ(r.moveEnd ? t->GetEndPoint() : t->GetStartPoint(), moved->GetPad(0)->GetPosition());
    EXPECT_EQ(b.Codes(), r.codes);
    EXPECT_TRUE(b.moves.empty());
  }
}

TEST(EditCommit, RecordsTakeTheNumbersTheirElementsHaveNow) {
  CommitBoard b;
  const auto [u1, u2, net, t] = b.JoinTwo();
  b.Link(t, u1->GetPad(0));
  b.Link(t, u2->GetPad(0));
  b.Drag(u1, 0, 50);
  b.Drag(u2, 0, 50);
  ASSERT_EQ(b.Commit(kOnlineIgnore, 0), 1);
  // Both pads moved and neither end reached: each end gained a flying line.
  EXPECT_EQ(Elements(t), (Strings{"f1 (0,50)-(0,0)", "s2 (0,0)-(100,0)", "s3 (100,0)-(200,0)", "f4 (200,0)-(200,50)"}));
  EXPECT_EQ(b.Codes(), (std::vector<int>{51, 146, 144, 43, 146, 43}));
  EXPECT_EQ(b.log.GetCommand(3)->GetFly()->GetSeqNo(), 1);
  EXPECT_EQ(b.log.GetCommand(5)->GetFly()->GetSeqNo(), 4);
}

// Both pads of a two-pad part move 50 mils up; the track between them already
// reaches the new places at both, one or neither end.
TEST(EditCommit, ATrackMovedWithBothItsPadsIsLeftForRenumbering) {
  struct Row {
    const char* name;
    std::vector<TPoint> points;  // the track (mils) as the drag left it
    Strings elements;
    TPoint start;
    TPoint end;
    std::vector<int> codes;
  };
  const Row rows[] = {
      {"both ends reach", {{-20, 50}, {20, 50}}, {"s-1 (-20,50)-(20,50)"}, {-20, 50}, {20, 50}, {53}},
      {"only the start reaches: a flying line to the end pad", {{-20, 50}, {0, 0}, {20, 0}},
       {"s-2 (-20,50)-(0,0)", "s-1 (0,0)-(20,0)", "f3 (20,0)-(20,50)"}, {-20, 50}, {20, 50}, {53}},
      {"only the end reaches: a flying line from the start pad, numbered 1", {{-20, 0}, {0, 0}, {20, 50}},
       {"s-1 (-20,0)-(0,0)", "s0 (0,0)-(20,50)", "f1 (-20,50)-(-20,0)"}, {-20, 50}, {20, 50}, {53}},
      {"neither reaches: both ends re-aimed", {{-20, 0}, {20, 0}},
       {"f1 (-20,50)-(-20,0)", "s2 (-20,0)-(20,0)", "f3 (20,0)-(20,50)"}, {-20, 50}, {20, 50},
       {51, 146, 144, 43, 146, 43}},
      // A segment on a layer the pads have no shape on does not reach them:
      // the ends are re-aimed, and as the segment already ends at each pad's
      // place no link is added.
      {"a segment off the pads' layer does not reach", {{-20, 50}, {20, 50}},
       {"s1 (-20,50)-(20,50)"}, {-20, 50}, {20, 50}, {51, 146, 146}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CommitBoard b;
    TPCBComponent* p = b.Place({0, 0}, 10, b.pair);
    std::vector<TPoint> at;
    for (TPoint q : r.points) at.push_back(Mil(q.X, q.Y));
    TTrack* t = b.Track(b.Net({p->GetPad(0), p->GetPad(1)}), p->GetPad(0), p->GetPad(1), at);
    if (std::string_view(r.name).starts_with("a segment off")) t->FindSegBySeqNo(1)->SetLayer(32);
    b.Link(t, p->GetPad(0));
    b.Link(t, p->GetPad(1));
    b.Drag(p, 0, 50);
    ASSERT_EQ(b.Commit(kOnlineIgnore, 0), 1);
    EXPECT_EQ(Elements(t), r.elements);
    EXPECT_EQ(t->GetStartPoint(), Mil(r.start.X, r.start.Y));
    EXPECT_EQ(t->GetEndPoint(), Mil(r.end.X, r.end.Y));
    EXPECT_EQ(b.Codes(), r.codes);
    EXPECT_TRUE(b.moves.empty());
  }
}

TEST(EditCommit, AFixedLinkIsLaidFromTheFarPadAndKeptWhole) {
  CommitBoard b;
  const auto [u1, u2, net, t] = b.JoinTwo({{0, 0}, {200, 0}}, true);
  net->SetName("GND");
  TLayer* plane = b.doc.GetLayerStack().GetLayer(2);
  plane->SetEnabled(1);
  plane->SetLayerType(3);
  plane->AddNetName("GND");
  // Pads find their inner-layer shapes through the current layer stack.
  struct StackInContext {
    const TLayerStack* previous = DrawingContext.CurrentLayerStack;
    ~StackInContext() { DrawingContext.CurrentLayerStack = previous; }
  } restore;
  DrawingContext.CurrentLayerStack = &b.doc.GetLayerStack();
  b.Link(t, u1->GetPad(0), kLinkFixed, u2->GetPad(0))->SetDisplayFlag(0);
  b.Drag(u1, 0, 50);
  ASSERT_EQ(b.Commit(kOnlineIgnore, 1), 1);
  EXPECT_EQ(Elements(t), (Strings{"f1 (200,0)-(0,50)"}));
  EXPECT_EQ(t->GetStartPad(), u2->GetPad(0));
  EXPECT_EQ(t->GetEndPad(), u1->GetPad(0));
  EXPECT_EQ(t->GetFly(0)->GetVisible(), 0);
  ASSERT_TRUE(u1->GetPad(0)->HasShapeOn(2));
  EXPECT_EQ(t->GetFly(0)->GetPlaneConnected(), 1);
  // Only the copy taken before the link was laid is recorded: element records
  // after it would undo the track into its re-laid state.
  ASSERT_EQ(b.Codes(), (std::vector<int>{53}));
  EXPECT_EQ(b.log.GetCommand(0)->GetTrack()->GetStartPoint(), Mil(0, 0));
}

// A later component's refusal fails the commit after an earlier one laid its
// fixed link: the track comes back whole from the copy taken before the link.
TEST(EditCommit, AFailedCommitGivesBackATrackReLaidThroughItsLink) {
  CommitBoard b;
  const auto [u1, u2, net, t] = b.JoinTwo();
  b.Link(t, u1->GetPad(0), kLinkFixed, u2->GetPad(0));
  TPCBComponent* near = b.Place({0, -300});
  TPCBComponent* later = b.Place({0, -600});
  b.Drag(u1, 0, 50);
  b.Drag(later, 0, 290);
  b.box.Push(platform::MsgResult::No);
  EXPECT_EQ(b.Commit(kOnlinePrevent, 1), 0);
  EXPECT_EQ(Elements(t), (Strings{"s1 (0,0)-(100,0)", "s2 (100,0)-(200,0)"}));
  EXPECT_EQ(t->GetFigCount(), 2);
  EXPECT_EQ(t->GetStartPad(), u1->GetPad(0));
  EXPECT_EQ(t->GetEndPad(), u2->GetPad(0));
  EXPECT_EQ(t->GetStartPoint(), Mil(0, 0));
  EXPECT_EQ(t->GetEndPoint(), Mil(200, 0));
  EXPECT_EQ(near->GetPad(0)->GetPosition(), Mil(0, -300));
}

TEST(EditCommit, AFailedPushPutsTheChangedTracksBack) {
  CommitBoard b;
  const auto [u1, u2, net, t] = b.JoinTwo();
  b.Link(t, u1->GetPad(0));
  TPCBComponent* locked = b.Place({0, -300});
  locked->SetLocked(1);
  TPCBComponent* moved = b.Place({0, -600});
  b.Drag(u1, 0, 50);
  b.Drag(moved, 0, 290);
  EXPECT_EQ(b.Commit(kOnlinePrevent, 1, 1), 0);
  EXPECT_EQ(Elements(t), (Strings{"s1 (0,0)-(100,0)", "s2 (100,0)-(200,0)"}));
  EXPECT_EQ(t->GetFigCount(), 2);
  EXPECT_EQ(t->GetStartPoint(), Mil(0, 0));
  EXPECT_EQ(t->GetEndPoint(), Mil(200, 0));
}

}  // namespace
}  // namespace board

namespace board {
namespace {

// Tracks with a via: the via is met at the moved end, or the cut-back ends on it.
TEST(EditCommit, ViasAtTheMovedEnd) {
  struct Row {
    const char* name;
    std::vector<TPoint> segments;  // segment ends (mils) around the via
    std::int32_t viaAfter;         // the via follows this many segments
    TPoint viaAt;
    TPoint drag;
    Strings elements;
    std::vector<int> codes;
  };
  const Row rows[] = {
      {"a via first gains a segment of the default width", {{0, 0}, {200, 0}}, 0, {0, 0}, {0, 50},
       {"s1 (0,50)-(0,0)", "v2 (0,0)", "s3 (0,0)-(200,0)"}, {51, 144, 47}},
      {"the cut-back takes the via whose centre the pad reaches", {{0, 0}, {100, 0}, {200, 0}}, 1, {100, 0}, {100, 0},
       {"s1 (100,0)-(200,0)"}, {51, 46, 71, 144}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CommitBoard b;
    ViaTable vias{Shapes(Shape(0, 30 * kMil, 30 * kMil, kPanRectangle))};
    const auto [u1, u2, net, t] = b.JoinTwo(r.segments);
    t->ShiftSeqNos(r.viaAfter + 1, 1);
    auto via = vias.Via(Mil(r.viaAt.X, r.viaAt.Y));
    via->SetNetID(net->GetNetID());
    via->SetTrackID(t->GetTrackID());
    via->SetSeqNo(r.viaAfter + 1);
    t->AddViaObject(std::move(via));
    t->SetFigCount(t->GetFigCount());
    b.Link(t, u1->GetPad(0));
    b.Drag(u1, r.drag.X, r.drag.Y);
    ASSERT_EQ(b.Commit(kOnlineIgnore, 1), 1);
    EXPECT_EQ(Elements(t), r.elements);
    EXPECT_EQ(b.Codes(), r.codes);
    if (r.viaAfter == 0) {
      const TTrackSeg defaults;
      EXPECT_EQ(t->FindSegBySeqNo(1)->GetWidth(), defaults.GetWidth());
    }
  }
}

TEST(EditCommit, CuttingBackRejoinsAnotherTracksLooseEndToItsPad) {
  CommitBoard b;
  const auto [u1, u2, net, t] = b.JoinTwo();
  TPCBComponent* u3 = b.Place({0, -100});
  net->AddPad(u3->GetPad(0));
  // A track from U3 whose first segment starts at U1's old place, off its own pad.
  TTrack* loose = b.Track(net, u3->GetPad(0), u2->GetPad(0), {Mil(0, 0), Mil(200, 0)});
  b.Link(t, u1->GetPad(0));
  b.Drag(u1, 100, 0);
  ASSERT_EQ(b.Commit(kOnlineIgnore, 1), 1);
  EXPECT_EQ(Elements(t), (Strings{"s1 (100,0)-(200,0)"}));
  EXPECT_EQ(Elements(loose), (Strings{"f1 (0,-100)-(0,0)", "s2 (0,0)-(200,0)"}));
  EXPECT_EQ(loose->GetStartPoint(), Mil(0, -100));
  EXPECT_EQ(b.Codes(), (std::vector<int>{51, 51, 144, 43, 46, 144}));
}

}  // namespace
}  // namespace board

namespace board {
namespace {

// A free pad of the edit: the track that ends on it follows through the
// attached-tracks list the drag collected.
struct FreePadBoard : CommitBoard {
  TPCBComponent* u2 = Place({200, 0});
  TElecPad* free = nullptr;
  TSingleNet* net = nullptr;
  TTrack* track = nullptr;
  FreePadBoard() {
    doc.AddPad(u2->GetPad(0), 1);
    TPCBComponent* holder = doc.GetComponentSystem().AllComponents()->FindComponentByID(0);
    free = holder->GetPad(holder->GetPadCount() - 1);
    free->SetPosition(Mil(0, 0));
    free->UpdateOutline();
    net = Net({free, u2->GetPad(0)});
    track = Track(net, free, u2->GetPad(0), {Mil(0, 0), Mil(100, 0), Mil(200, 0)});
    free->SetSelected(1);
    sel.AddSelectedPad(free);
    checker.BeginMove(&doc, &sel);
    checker.CollectMoveLinks(&moves, 0);
  }
};

TEST(EditCommit, AMovedFreePadTakesItsTrackAlong) {
  FreePadBoard b;
  ASSERT_EQ(b.checker.GetAttachedTracks().size(), 1u);
  b.free->MoveBy(50 * kMil, 0);
  ASSERT_EQ(b.Commit(kOnlineIgnore, 1), 1);
  EXPECT_EQ(Elements(b.track), (Strings{"s1 (50,0)-(100,0)", "s2 (100,0)-(200,0)"}));
  EXPECT_EQ(b.Codes(), (std::vector<int>{51, 146}));
}

TEST(EditCommit, AStretchedSegmentTooCloseToAnotherNetFailsTheCommit) {
  FreePadBoard b;
  TPCBComponent* u3 = b.Place({60, 100});
  TPCBComponent* u4 = b.Place({90, 100});
  TSingleNet* other = b.Net({u3->GetPad(0), u4->GetPad(0)});
  b.Track(other, u3->GetPad(0), u4->GetPad(0), {Mil(60, 5), Mil(90, 5)});
  b.free->MoveBy(50 * kMil, 0);
  // Warn Errors: nothing smooths the stretched segment away before its test.
  EXPECT_EQ(b.Commit(kOnlineWarn, 1), 0);
  EXPECT_EQ(Elements(b.track), (Strings{"s1 (0,0)-(100,0)", "s2 (100,0)-(200,0)"}));
  EXPECT_EQ(b.track->GetStartPoint(), Mil(0, 0));
}

TEST(EditCommit, ATrackEndingOnAMovedNetLineFollowsItsStart) {
  struct Row {
    const char* name;
    TPoint shift;  // the line's move (mils)
    Strings elements;
    std::vector<int> codes;
  };
  const Row rows[] = {
      {"the last segment stretches to the line's start", {0, 30}, {"s1 (0,0)-(100,0)", "s2 (100,0)-(200,30)"},
       {51, 146}},
      // The first element starts at the line's new start: the cut takes every
      // element, and a zero-length flying line keeps the track.
      {"a cut that takes every element", {-200, 0}, {"f1 (0,0)-(0,0)"}, {51, 46, 46, 43}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CommitBoard b;
    TPCBComponent* u1 = b.Place({0, 0});
    TSingleNet* net = b.Net({u1->GetPad(0)});
    TPCBLine line;
    line.SetLayer(1);
    line.SetStartPoint(Mil(200, 0));
    line.SetEndPoint(Mil(200, 100));
    line.SetWidth(10 * kMil);
    line.SetNetID(net->GetNetID());
    TPCBLine* live = net->AddLine(&line, 0);
    TTrack* t = b.Track(net, u1->GetPad(0), nullptr, {Mil(0, 0), Mil(100, 0), Mil(200, 0)});
    t->SetEndLine(live);
    live->SetSelected(1);
    b.sel.AddLineRef(live);
    b.checker.BeginMove(&b.doc, &b.sel);
    b.checker.CollectMoveLinks(&b.moves, 0);
    ASSERT_EQ(b.checker.GetAttachedTracks().size(), 1u);
    live->MoveBy(r.shift.X * kMil, r.shift.Y * kMil);
    ASSERT_EQ(b.Commit(kOnlineIgnore, 1), 1);
    EXPECT_EQ(Elements(t), r.elements);
    EXPECT_EQ(t->GetFigCount(), static_cast<std::int32_t>(r.elements.size()));
    EXPECT_EQ(t->GetEndPoint(), live->GetStartPoint());
    EXPECT_EQ(b.Codes(), r.codes);
  }
}

TEST(EditCommit, ATrackWhoseTwoEndPadsMoveTogetherFollowsAtBothEnds) {
  for (const std::uint8_t stretch : {std::uint8_t{1}, std::uint8_t{0}}) {
    SCOPED_TRACE(stretch == 1 ? "stretch on" : "stretch off");
    CommitBoard b;
    const auto [u1, u2, net, t] = b.JoinTwo();
    for (TPCBComponent* c : {u1, u2}) {
      c->SetSelected(1);
      b.sel.AddSelectedComponent(c);
    }
    b.checker.BeginMove(&b.doc, &b.sel);
    b.checker.CollectMoveLinks(&b.moves, 0);
    ASSERT_EQ(b.moves.size(), 2u);  // one link at each end of the one track
    for (TPCBComponent* c : {u1, u2}) {
      c->MoveBy(0, 50 * kMil);
      c->UpdateOutlines();
    }
    ASSERT_EQ(b.checker.CheckEdit(&b.doc, &b.sel, &b.log, &b.moves, kOnlineWarn, stretch), 1);
    EXPECT_EQ(t->GetStartPoint(), Mil(0, 50));
    EXPECT_EQ(t->GetEndPoint(), Mil(200, 50));
    const std::vector<std::string> elements = Elements(t);
    ASSERT_FALSE(elements.empty());
    EXPECT_NE(elements.front().find("(0,50)-"), std::string::npos) << elements.front();
    EXPECT_NE(elements.back().find("-(200,50)"), std::string::npos) << elements.back();
  }
}

}  // namespace
}  // namespace board
