#include <gtest/gtest.h>

#include <algorithm>

#include "board/model/check/tests/CommitFixtures.h"

namespace board {
namespace {

TPoint Where(const TPCBComponent* c) { return {c->GetPosition().X / kMil, c->GetPosition().Y / kMil}; }

// Components of 40 mil square boxes keeping 10 mil; the moved one lands on A.
// Boxes only ever touch at the places below when a push is wrong.
struct PushCase {
  const char* name;
  TPoint movedTo;                  // where the moved component lands (mils)
  std::vector<TPoint> others;      // A first, then its neighbours
  std::vector<TPoint> expected;    // every other component's place after the push
  std::int32_t clearance = 10;
};

TEST(ComponentPush, DirectionAndCascadeOnARow) {
  const PushCase cases[] = {
      {"away from the pusher's centre", {-30, 0}, {{0, 0}}, {{20, 0}}},
      {"up when the centres differ most in y", {5, -30}, {{0, 0}}, {{0, 20}}},
      // Right would hit B; left is free, so the opposite is taken.
      {"the opposite when the first direction is blocked", {-30, 0}, {{0, 0}, {45, 0}}, {{-80, 0}, {45, 0}}},
      // Every way is blocked once: right stays and B is pushed on from A's new box.
      {"a chain of three in one direction",
       {-30, 0},
       {{0, 0}, {45, 0}, {-110, 0}, {0, 55}, {0, -55}},
       {{20, 0}, {70, 0}, {-110, 0}, {0, 55}, {0, -55}}},
      // Coinciding centres: up, down and right each disturb one neighbour.
      {"coinciding centres take the freest direction",
       {0, 0},
       {{0, 0}, {45, 0}, {0, 45}, {0, -45}},
       {{-50, 0}, {45, 0}, {0, 45}, {0, -45}}},
      {"coinciding centres, all equal: right", {0, 0}, {{0, 0}}, {{50, 0}}},
      // Without clearance a pushed box ends touching its pusher, which it does
      // not push back.
      {"a chain without clearance",
       {-30, 0},
       {{0, 0}, {45, 0}, {-110, 0}, {0, 55}, {0, -55}},
       {{10, 0}, {50, 0}, {-110, 0}, {0, 55}, {0, -55}},
       0},
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(c.name);
    CommitBoard b;
    std::vector<TPCBComponent*> others;
    for (TPoint p : c.others) others.push_back(b.Place(p, c.clearance));
    TPCBComponent* moved = b.Place({-300, -300}, c.clearance);
    b.Drag(moved, c.movedTo.X + 300, c.movedTo.Y + 300);
    ASSERT_EQ(b.Commit(kOnlinePrevent, 1, 1), 1);
    std::vector<TPoint> places;
    for (const TPCBComponent* o : others) places.push_back(Where(o));
    EXPECT_EQ(places, c.expected);
    EXPECT_EQ(Where(moved), c.movedTo);
    // One component move (52) per pushed component, with its offset.
    std::int32_t pushed = 0;
    for (std::size_t i = 0; i < others.size(); ++i) pushed += c.others[i] != c.expected[i] ? 1 : 0;
    EXPECT_EQ(b.Codes(), std::vector<int>(static_cast<std::size_t>(pushed), 52));
    EXPECT_TRUE(b.box.Asked().empty());
  }
}

TEST(ComponentPush, ALockedComponentInTheChainStopsEverything) {
  CommitBoard b;
  TPCBComponent* a = b.Place({0, 0});
  TPCBComponent* locked = b.Place({45, 0});
  for (TPoint p : {TPoint{-110, 0}, TPoint{0, 55}, TPoint{0, -55}}) b.Place(p);
  locked->SetLocked(1);
  TPCBComponent* moved = b.Place({-300, 0});
  b.Drag(moved, 270, 0);
  EXPECT_EQ(b.Commit(kOnlinePrevent, 1, 1), 0);
  EXPECT_EQ(Where(a), (TPoint{0, 0}));
  EXPECT_EQ(Where(locked), (TPoint{45, 0}));
  EXPECT_EQ(b.log.GetCommandCount(), 0);
}

TEST(ComponentPush, PushedPadsDragTheirTracksAlong) {
  CommitBoard b;
  const auto [a, far, net, t] = b.JoinTwo();
  TPCBComponent* moved = b.Place({-300, 0});
  b.Drag(moved, 270, 0);
  ASSERT_EQ(b.Commit(kOnlinePrevent, 1, 1), 1);
  EXPECT_EQ(Where(a), (TPoint{20, 0}));
  // The pushed pad lies inside the first segment, which now starts there; the
  // smoothing of the changed track then joins the two straight segments.
  EXPECT_EQ(Elements(t), (std::vector<std::string>{"s1 (20,0)-(200,0)"}));
  EXPECT_EQ(t->GetStartPoint(), Mil(20, 0));
  EXPECT_EQ(b.Codes(), (std::vector<int>{52, 53}));
}

TEST(ComponentPush, QuestionsOfTheSpacingTest) {
  const std::string promote = "The operation violated design rules, whether or not to promote other objects ?";
  const std::string cancel = "The operation violated design rules, whether to cancel this operation ?";
  struct Row {
    const char* name;
    std::uint8_t mode;
    platform::MsgResult answer;
    std::string question;
    std::int32_t result;
    TPoint a;  // A's place afterwards
  };
  const Row rows[] = {
      {"prevent, Yes pushes", kOnlinePrevent, platform::MsgResult::Yes, promote, 1, {20, 0}},
      {"prevent, No refuses", kOnlinePrevent, platform::MsgResult::No, promote, 0, {0, 0}},
      {"warn, Yes cancels", kOnlineWarn, platform::MsgResult::Yes, cancel, 0, {0, 0}},
      {"warn, No keeps without pushing", kOnlineWarn, platform::MsgResult::No, cancel, 1, {0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CommitBoard b;
    TPCBComponent* a = b.Place({0, 0});
    TPCBComponent* moved = b.Place({-300, 0});
    b.Drag(moved, 270, 0);
    b.box.Push(r.answer);
    EXPECT_EQ(b.Commit(r.mode), r.result);
    ASSERT_EQ(b.box.Asked().size(), 1u);
    EXPECT_EQ(b.box.Asked()[0].Text, r.question);
    EXPECT_EQ(b.box.Asked()[0].Buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(Where(a), r.a);
  }
}

TEST(ComponentPush, SpacingTestSkipsSurfaceMountPartsOnOppositeSides) {
  for (std::uint8_t side : {0, 1}) {
    CommitBoard b;
    TPCBComponent* a = b.Place({0, 0});
    TPCBComponent* moved = b.Place({-300, 0});
    a->GetPad(0)->SetSurfaceMount(1);  // the footprint's one pad stack: both are surface-mount
    a->SetSide(side);
    a->UpdateOutlines();
    b.Drag(moved, 290, 0);
    b.box.Push(platform::MsgResult::No);
    EXPECT_EQ(b.Commit(kOnlinePrevent), side == 0 ? 1 : 0) << int(side);
    EXPECT_EQ(b.box.Asked().size(), side == 0 ? 0u : 1u);
  }
}

}  // namespace
}  // namespace board

namespace board {
namespace {

// Two moved components each push a neighbour; the second push meets a locked
// component, so the commit fails and the first push is undone too.
TEST(ComponentPush, AFailedCommitMovesEarlierPushedComponentsBack) {
  CommitBoard b;
  TPCBComponent* a = b.Place({0, 0});
  TPCBComponent* locked = b.Place({0, 300});
  locked->SetLocked(1);
  TPCBComponent* first = b.Place({-300, 0});
  TPCBComponent* second = b.Place({-300, 300});
  b.Drag(first, 270, 0);
  b.Drag(second, 270, 0);
  EXPECT_EQ(b.Commit(kOnlinePrevent, 1, 1), 0);
  EXPECT_EQ(Where(a), (TPoint{0, 0}));
  EXPECT_EQ(Where(locked), (TPoint{0, 300}));
}

TEST(ComponentPush, APushOutOfTheBoardFails) {
  for (std::int32_t edge : {100, 120}) {
    CommitBoard b;
    TPCBBoardOption& area = b.doc.GetBoardOption();
    area.SetSheetX(-edge * kMil);
    area.SetSheetY(-edge * kMil);
    area.SetSheetWidth(2 * edge * kMil);
    area.SetSheetHeight(2 * edge * kMil);
    b.doc.RefreshBoardExtents();
    TPCBComponent* a = b.Place({70, 0});
    TPCBComponent* moved = b.Place({-60, 0});
    b.Drag(moved, 100, 0);
    // A would be pushed to 70..110 mils.
    EXPECT_EQ(b.Commit(kOnlinePrevent, 1, 1), edge == 100 ? 0 : 1) << edge;
    EXPECT_EQ(Where(a), (edge == 100 ? TPoint{70, 0} : TPoint{90, 0}));
  }
}

}  // namespace
}  // namespace board
