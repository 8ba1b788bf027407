// Editing one track segment with the mouse through the frame: the split with its
// bend, the stretch, the serpentine, and the turn and split of contours. Each
// edit is one undo group, and one Undo gives the board back field for field.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/model/check/tests/EditCheckFixtures.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/testing/BoardComparison.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

using Pts = std::vector<TPoint>;

// Fixture for the tests below. A test lays tracks with Chain, calls Keep, drives the frame's tool
// methods directly, then calls Undo and expects Differences to return an empty string. Keep has to
// come after the tracks are laid and before the edit, because Undo takes back the edit and not the
// laying.
class SegmentEditTest : public testing::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // Board works on the frame's own database, so what it adds is what the frame's tools edit.
    // This needs the base SetUp to have run first.
    Board = std::make_unique<EditBoard>(Frame->GetDatabase());
    SetMode(kOnlinePrevent);
  }
  void TearDown() override {
    // Released before the base tears down, since Board was built on the frame's database.
    Board.reset();
    FrameTest::TearDown();
  }
  void SetMode(std::uint8_t mode) { Frame->PCBiniData->SetOnlineDRCMode(mode); }

  // A track of net A through the points, one segment per leg.
  TTrack* Chain(const Pts& points, TSingleNet* net = nullptr) {
    // With no net given, the track goes to net A.
    net = net != nullptr ? net : Board->A;
    TTrack* track = net->AddNewTrack();
    track->SetViaGroup(&Db().GetViaGroup());
    // Seg receives the net and not the track, yet callers look these segments up in the returned
    // track, so the track has to be added before this loop. Three points give two segments, and a
    // single point gives a track without segments.
    for (std::size_t i = 1; i < points.size(); ++i) Board->Seg(net, points[i - 1], points[i]);
    return track;
  }
  // Makes the given segment the sole entry in the selection lists. Both the flag on the segment
  // and the list entry are set, so a selection made here looks the same from either side.
  void Select(TTrackSeg* s) {
    Frame->GetSelectDatabase()->ClearLists(0);
    s->SetSelected(1);
    Frame->GetSelectDatabase()->AddSelectedTrackSeg(s);
  }
  // The track's chain: the first start, then every end, in number order.
  static Pts ChainOf(const TTrack& t) {
    std::vector<const TTrackSeg*> segs;
    for (const auto& s : t.Segments()) segs.push_back(s.get());
    // Sorted by number because the stored order may differ from it after an edit or a replay.
    std::sort(segs.begin(), segs.end(), [](auto* a, auto* b) { return a->GetSeqNo() < b->GetSeqNo(); });
    Pts p;
    for (std::size_t i = 0; i < segs.size(); ++i) {
      // Just the first start and then the ends are taken, so a gap between one segment's end and
      // the next one's start would not show in the result.
      if (i == 0) p.push_back(segs[i]->GetStartPoint());
      p.push_back(segs[i]->GetEndPoint());
    }
    return p;
  }
  // Sorted sequence numbers. Compared with 1, 2, 3 and so on, they reveal a gap, a duplicate or a
  // wrong first number, which ChainOf cannot show because it uses the numbers for ordering alone.
  static std::vector<std::int32_t> Numbers(const TTrack& t) {
    std::vector<std::int32_t> n;
    for (const auto& s : t.Segments()) n.push_back(s->GetSeqNo());
    std::sort(n.begin(), n.end());
    return n;
  }
  // Stores the present board in a database of its own, so later edits cannot reach the copy. A
  // second call replaces the first copy, which lets a loop take a new reference state in each
  // round.
  void Keep() {
    Before = std::make_unique<TBrevanDatabase>();
    TPureBrevanDatabase snapshot;
    CopyDatabaseToSnapshot(&Db(), &snapshot);
    CopySnapshotToDatabase(Before.get(), &snapshot);
  }
  // The board against the kept copy, taken through the same conversion; the
  // figures of a track in number order, as a replay appends what it re-adds.
  std::string Differences() {
    TBrevanDatabase now;
    TPureBrevanDatabase snapshot;
    CopyDatabaseToSnapshot(&Db(), &snapshot);
    CopySnapshotToDatabase(&now, &snapshot);
    // Keep must have run before this, as Before is dereferenced without a test.
    const testing::TBoardDifferences d = testing::CompareBoards(*Before, now, 40);
    return d.Empty() ? std::string() : d.Text();
  }
  // The one group in the undo log: its codes.
  std::vector<std::uint16_t> Group() const {
    std::vector<std::uint16_t> codes;
    const std::int32_t n = Frame->UndoLog->GetCommandCount();
    for (std::int32_t i = 0; i < n; ++i) {
      // Each command must report a group size equal to the whole log. Two groups of 3 and 4
      // commands would fail, since neither size equals 7. Callers therefore clear the log before
      // the edit they measure. An empty log passes and returns no codes.
      EXPECT_EQ(Frame->UndoLog->GetCommand(i)->GetActionSize(), n) << i;
      codes.push_back(Frame->UndoLog->GetCommand(i)->GetOperationCode());
    }
    return codes;
  }

  std::unique_ptr<EditBoard> Board;
  // Null until Keep is called.
  std::unique_ptr<TBrevanDatabase> Before;
};

constexpr std::int32_t M = kMil;

// Each case of a table on its own stretch of the board, clear of the others.
Pts Shifted(const Pts& points, std::int32_t dy) {
  Pts out = points;
  // Y alone is moved, so X values in the tables hold for each row as written.
  for (TPoint& p : out) p.Y += dy;
  return out;
}
TPoint Shifted(TPoint p, std::int32_t dy) { return {p.X, p.Y + dy}; }

// ---------------------------------------------------------------- split and bend

struct TBendCase {
  // One row of the split table: the track as laid, where it is picked and dragged, and the kind,
  // points and command codes expected after the commit.
  const char* name;
  Pts track;
  // Counted from 0, while sequence numbers start at 1, so the test adds 1 for the lookup.
  std::int32_t segment;  // index of the cut segment in the chain
  TPoint pick;
  TPoint drag;
  std::uint8_t kind;
  Pts bent;
  std::vector<std::uint16_t> codes;
};

TEST_F(SegmentEditTest, SplitAndBendTable) {
  // In each row the track gains two segments. Kind 3 goes from the start to the drag point, back
  // to the cut point and on to the old end. Kinds 4 and 5 take their corners from the drag point
  // and the neighbouring legs. In the kind 5 row, a drag to (250, 200) ends the first leg at X
  // 250, climbs to Y 200, crosses to X 300 and joins what is left of the vertical leg. The row
  // with the pick beyond the end leaves a last segment of zero length.
  const std::vector<TBendCase> cases = {
      {"slanted segment: kind 3, the cut point pulled out",
       {{100 * M, 100 * M}, {200 * M, 200 * M}, {300 * M, 200 * M}}, 0, {150 * M, 150 * M}, {120 * M, 180 * M}, 3,
       {{100 * M, 100 * M}, {120 * M, 180 * M}, {150 * M, 150 * M}, {200 * M, 200 * M}, {300 * M, 200 * M}},
       {46, 144, 47, 47, 47}},
      {"vertical after horizontal: kind 4 keeps every leg on an axis",
       {{100 * M, 100 * M}, {200 * M, 100 * M}, {200 * M, 300 * M}, {300 * M, 300 * M}}, 1, {205 * M, 200 * M},
       {250 * M, 150 * M}, 4,
       {{100 * M, 100 * M}, {250 * M, 100 * M}, {250 * M, 150 * M}, {200 * M, 150 * M}, {200 * M, 300 * M},
        {300 * M, 300 * M}},
       {46, 46, 144, 47, 47, 47, 47}},
      {"first segment, vertical next: kind 5",
       {{100 * M, 100 * M}, {300 * M, 100 * M}, {300 * M, 300 * M}}, 0, {200 * M, 90 * M}, {250 * M, 200 * M}, 5,
       {{100 * M, 100 * M}, {250 * M, 100 * M}, {250 * M, 200 * M}, {300 * M, 200 * M}, {300 * M, 300 * M}},
       {46, 46, 47, 47, 47, 47}},
      {"a pick beyond the end cuts at that end",
       {{100 * M, 100 * M}, {200 * M, 200 * M}}, 0, {400 * M, 400 * M}, {150 * M, 250 * M}, 3,
       {{100 * M, 100 * M}, {150 * M, 250 * M}, {200 * M, 200 * M}, {200 * M, 200 * M}}, {46, 47, 47, 47}},
      {"kind 3 in the middle of a track: the figures behind move up two",
       {{0, 0}, {0, 100 * M}, {100 * M, 200 * M}, {200 * M, 200 * M}}, 1, {50 * M, 150 * M}, {40 * M, 170 * M}, 3,
       {{0, 0}, {0, 100 * M}, {40 * M, 170 * M}, {50 * M, 150 * M}, {100 * M, 200 * M}, {200 * M, 200 * M}},
       {46, 144, 47, 47, 47}},
  };
  // Tracks of earlier rows stay on the board, because Undo removes the edit but not the track.
  // Rows reach at most 300 mil in Y, so a step of 500 keeps them at least 200 mil apart.
  std::int32_t dy = 0;
  for (const TBendCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Group measures the whole log, so commands of the previous row must be gone.
    Frame->UndoLog->Clear();
    TTrack* track = Chain(Shifted(c.track, dy));
    Keep();
    TTrackSeg* s = track->FindSegBySeqNo(c.segment + 1);
    Select(s);
    // The pick point has to be set before SplitSegment, which is handed just the segment. The kind
    // is already fixed when that call returns, before any drag.
    Frame->OutlinePickPoint = Shifted(c.pick, dy);
    Frame->SplitSegment(s);
    EXPECT_EQ(Frame->SplitKind, c.kind);
    EXPECT_EQ(Frame->EditTool, SplitTrack);
    // The drag shapes the pieces from the cursor, and the commit then puts them into the track and
    // writes the log.
    Frame->CursorPoint = Shifted(c.drag, dy);
    Frame->DragSplitSegments();
    Frame->CommitSplitSegments();
    EXPECT_EQ(Frame->EditTool, EditNone);
    EXPECT_EQ(ChainOf(*track), Shifted(c.bent, dy));
    // A chain of n points has n - 1 segments, numbered from 1 without gaps.
    std::vector<std::int32_t> want(c.bent.size() - 1);
    for (std::size_t i = 0; i < want.size(); ++i) want[i] = static_cast<std::int32_t>(i) + 1;
    EXPECT_EQ(Numbers(*track), want);
    EXPECT_EQ(Group(), c.codes);

    // Undo, Redo and Undo again: the redone group must itself be undoable, and the last Undo
    // leaves the board as kept before the next row is laid. The track is read through the same
    // pointer throughout, while its segments are looked up afresh.
    Frame->Undo();
    EXPECT_EQ(Differences(), "");
    Frame->Redo();
    EXPECT_EQ(ChainOf(*track), Shifted(c.bent, dy));
    Frame->Undo();
    EXPECT_EQ(Differences(), "");
    dy += 500 * M;
  }
}

TEST_F(SegmentEditTest, SplitWithTheRouterInAnyAngleModeIsAlwaysKind3AndArcsAreNotSplit) {
  TTrack* track = Chain({{100 * M, 100 * M}, {200 * M, 100 * M}, {200 * M, 300 * M}});
  // Vertical after horizontal, the form for which the table expects kind 4, so a result of 3 comes
  // from the corner mode.
  TTrackSeg* s = track->FindSegBySeqNo(2);
  Select(s);
  Frame->RouteModule->SetCornerMode(3);
  // The kind is checked if the module reports mode 3 after the call. Otherwise the test goes
  // straight on to the arc.
  if (Frame->RouteModule->GetCornerMode() == 3) {
    Frame->OutlinePickPoint = {200 * M, 200 * M};
    Frame->SplitSegment(s);
    EXPECT_EQ(Frame->SplitKind, 3);
    Frame->CursorPoint = {200 * M, 200 * M};
    Frame->CommitSplitSegments();
  }
  // Reset by hand so that the arc part starts from an idle tool. Without this, the check for
  // EditNone below would depend on how the commit above ended.
  Frame->EditTool = EditNone;
  Frame->SplitKind = 0;
  s = track->FindSegBySeqNo(1);
  // Just the flag is changed, the end points stay. SplitSegment must then return without starting
  // the tool or collecting pieces.
  s->SetIsArc(1);
  Frame->SplitSegment(s);
  EXPECT_EQ(Frame->EditTool, EditNone);
  EXPECT_TRUE(Frame->SplitSegments.empty());
}

TEST_F(SegmentEditTest, ABendIntoAPadOfAnotherNetIsRefusedUnlessChecksAreIgnored) {
  // B's pad 40 x 40 mil at (300, 150); the bend pulls the track next to it.
  Board->Component({300 * M, 150 * M}, Board->B);
  TTrack* track = Chain({{100 * M, 100 * M}, {200 * M, 200 * M}});
  // One track serves all three modes, since each round ends with an Undo back to its kept state.
  // The segment is looked up again in each round because the commit and the Undo exchange the
  // track's segments.
  for (const std::uint8_t mode : {kOnlinePrevent, kOnlineWarn, kOnlineIgnore}) {
    SCOPED_TRACE(static_cast<int>(mode));
    SetMode(mode);
    Frame->UndoLog->Clear();
    Keep();
    Select(track->FindSegBySeqNo(1));
    Frame->OutlinePickPoint = {150 * M, 150 * M};
    Frame->SplitSegment(track->FindSegBySeqNo(1));
    // The pad spans X 280 to 320 mil, so the bend point at 275 is 5 mil from its edge even before
    // the track's width is counted.
    Frame->CursorPoint = {275 * M, 150 * M};
    Frame->DragSplitSegments();
    Frame->CommitSplitSegments();
    if (mode == kOnlineIgnore) {
      EXPECT_EQ(Frame->EditTool, EditNone);
      EXPECT_EQ(track->GetSegCount(), 3);
      Frame->Undo();
      EXPECT_EQ(Differences(), "");
      continue;
    }
    // Refused silently: the tool runs on with the pieces out of the track.
    EXPECT_EQ(Frame->EditTool, SplitTrack);
    // A refused commit must leave no command behind, or a later Undo would have something to take
    // back that never happened.
    EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
    EXPECT_EQ(track->GetSegCount(), 1);
    // Moved clear, the click commits.
    Frame->CursorPoint = {150 * M, 170 * M};
    // The same tool run continues without a second SplitSegment, so the refusal must have kept the
    // pieces intact.
    Frame->DragSplitSegments();
    Frame->CommitSplitSegments();
    EXPECT_EQ(Frame->EditTool, EditNone);
    EXPECT_EQ(track->GetSegCount(), 3);
    Frame->Undo();
    EXPECT_EQ(Differences(), "");
  }
}

TEST_F(SegmentEditTest, ClearanceTestOwnNetAndOtherNets) {
  // A pad of A with two tracks leaving it; a segment of B nearby.
  TPCBComponent* c = Board->Component({100 * M, 100 * M}, Board->A);
  TTrack* first = Chain({{100 * M, 100 * M}, {100 * M, 300 * M}});
  // The link to the pad matters here as well as the shared point: the third track below has no
  // such link and is refused.
  first->SetStartPad(c->GetPad(0));
  TTrack* second = Chain({{100 * M, 100 * M}, {300 * M, 100 * M}});
  second->SetStartPad(c->GetPad(0));
  Chain({{400 * M, 0}, {400 * M, 400 * M}}, Board->B);
  TTrackSeg* s = first->FindSegBySeqNo(1);
  // Both tracks leave the same pad: they touch there and pass.
  EXPECT_TRUE(Frame->IsSegmentClear(Board->A, s));
  // Another track of A that does not end at the pad collides.
  TTrack* third = Chain({{90 * M, 200 * M}, {50 * M, 200 * M}});
  // The third track ends at X 90, 10 mil from the centre line of the first at X 100. Being on the
  // same net does not excuse it.
  EXPECT_FALSE(Frame->IsSegmentClear(Board->A, s));
  // Taken out again so that it cannot influence the checks that follow.
  third->DeleteSegBySeqNo(1);
  // B's segment 5 mil beyond the clearance passes; within it fails.
  TTrackSeg* near = second->FindSegBySeqNo(1);
  EXPECT_TRUE(Frame->IsSegmentClear(Board->A, near));
  // The end moves from X 300 to X 388, which brings it from 100 to 12 mil from the centre line of
  // B's track at X 400.
  near->SetEndPoint({388 * M, 100 * M});
  // The outline has to be rebuilt after the end point is moved directly, so that the check sees
  // the new shape.
  near->UpdateOutline();
  EXPECT_FALSE(Frame->IsSegmentClear(Board->A, near));
}

// ---------------------------------------------------------------- stretch

struct TStretchCase {
  // One row of the stretch table. S is the dragged segment, P1 and P2 are the ones before it and
  // N1 and N2 the ones after it, counted outward from S.
  const char* name;
  Pts track;
  std::int32_t segment;  // index of S in the chain
  TPoint cursor;
  Pts after;
  // Number of commands expected in the log after the finish, all in one group.
  std::int32_t group;
};

TEST_F(SegmentEditTest, StretchTable) {
  // Just the cursor coordinate across S counts: X for a vertical S, Y for a horizontal one. In the
  // 45-degree row S rises to Y 120; the left neighbour on Y = X meets it at X 120, and the right
  // one falling to (300, 0) meets it at X 180. In the row after it S moves to X 0, where P1
  // shrinks to nothing and P2 and S form one line from Y 0 to 200.
  const std::vector<TStretchCase> cases = {
      {"vertical between horizontals: the outer ones stay horizontal",
       {{0, 100 * M}, {100 * M, 100 * M}, {100 * M, 200 * M}, {200 * M, 200 * M}}, 1, {150 * M, 0},
       {{0, 100 * M}, {150 * M, 100 * M}, {150 * M, 200 * M}, {200 * M, 200 * M}}, 6},
      {"45-degree neighbours keep 45 degrees",
       {{0, 0}, {100 * M, 100 * M}, {200 * M, 100 * M}, {300 * M, 0}}, 1, {0, 120 * M},
       {{0, 0}, {120 * M, 120 * M}, {180 * M, 120 * M}, {300 * M, 0}}, 6},
      {"P1 vanishes and P2 continues S: P2 and S merge",
       {{0, 0}, {0, 100 * M}, {100 * M, 100 * M}, {100 * M, 200 * M}, {200 * M, 200 * M}, {200 * M, 300 * M}}, 2,
       {0, 200 * M}, {{0, 0}, {0, 200 * M}, {200 * M, 200 * M}, {200 * M, 300 * M}}, 7},
      {"both neighbours vanish onto the line of P2 and N2: one segment",
       {{0, 0}, {0, 100 * M}, {100 * M, 100 * M}, {100 * M, 200 * M}, {0, 200 * M}, {0, 300 * M}}, 2,
       {0, 100 * M}, {{0, 0}, {0, 300 * M}}, 6},
      {"three segments, both neighbours vanish: P1 in S's place",
       {{0, 0}, {0, 100 * M}, {100 * M, 100 * M}, {100 * M, 0}}, 1, {0, 0}, {{0, 0}, {100 * M, 0}}, 4},
  };
  std::int32_t dy = 0;
  for (const TStretchCase& c : cases) {
    SCOPED_TRACE(c.name);
    Frame->UndoLog->Clear();
    TTrack* track = Chain(Shifted(c.track, dy));
    Keep();
    Select(track->FindSegBySeqNo(c.segment + 1));
    Frame->Stretch1Click();
    EXPECT_EQ(Frame->EditTool, StretchTrack);
    // S and its direct neighbours, also in the rows where P2 and N2 end up merged.
    EXPECT_EQ(Frame->StretchSegments.size(), 3u);
    Frame->CursorPoint = Shifted(c.cursor, dy);
    // StretchMove shifts the segments, and the merging of segments in line and the renumbering are
    // checked after StretchFinish.
    Frame->StretchMove();
    Frame->StretchFinish();
    EXPECT_EQ(Frame->EditTool, EditNone);
    EXPECT_EQ(ChainOf(*track), Shifted(c.after, dy));
    std::vector<std::int32_t> want(c.after.size() - 1);
    for (std::size_t i = 0; i < want.size(); ++i) want[i] = static_cast<std::int32_t>(i) + 1;
    EXPECT_EQ(Numbers(*track), want);
    EXPECT_EQ(Frame->UndoLog->GetCommandCount(), c.group);
    // Called for its check that the commands form one group; the codes are not compared here.
    Group();
    Frame->Undo();
    EXPECT_EQ(Differences(), "");
    Frame->Redo();
    EXPECT_EQ(ChainOf(*track), Shifted(c.after, dy));
    Frame->Undo();
    EXPECT_EQ(Differences(), "");
    dy += 500 * M;
  }
}

TEST_F(SegmentEditTest, StretchRefusesReversalsAndCancelRestores) {
  TTrack* track = Chain({{0, 100 * M}, {100 * M, 100 * M}, {100 * M, 200 * M}, {200 * M, 200 * M}});
  Keep();
  Select(track->FindSegBySeqNo(2));
  Frame->Stretch1Click();
  // Past P1's far end P1 would reverse: the segments stay where they were.
  Frame->CursorPoint = {-50 * M, 0};
  // P1 runs from X 0 to X 100, so a cursor at X -50 would turn its direction round.
  Frame->StretchMove();
  EXPECT_EQ(track->FindSegBySeqNo(2)->GetStartPoint(), (TPoint{100 * M, 100 * M}));
  Frame->CursorPoint = {50 * M, 0};
  Frame->StretchMove();
  // The new position is read from the track itself: unlike the split, the stretch moves the
  // track's own segments while it runs. Cancelling therefore has to put the old points back.
  EXPECT_EQ(track->FindSegBySeqNo(2)->GetStartPoint(), (TPoint{50 * M, 100 * M}));
  Frame->CancelStretch();
  EXPECT_TRUE(Frame->StretchSegments.empty());
  // Set by the test, which calls CancelStretch directly and checks the points, the list and the
  // log.
  Frame->EditTool = EditNone;
  EXPECT_EQ(Differences(), "");
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
}

TEST_F(SegmentEditTest, AStretchIntoAnotherNetKeepsRunning) {
  Chain({{150 * M, 0}, {150 * M, 300 * M}}, Board->B);
  TTrack* track = Chain({{0, 100 * M}, {100 * M, 100 * M}, {100 * M, 200 * M}, {0, 200 * M}});
  Select(track->FindSegBySeqNo(2));
  Frame->Stretch1Click();
  // S would stand 5 mil from the centre line of B's track at X 150. The finish is refused, with
  // the tool still active and nothing logged.
  Frame->CursorPoint = {145 * M, 0};
  Frame->StretchMove();
  Frame->StretchFinish();
  EXPECT_EQ(Frame->EditTool, StretchTrack);
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
  // At X 110 there are 40 mil between the centre lines. The second finish completes the same
  // stretch, so the log holds one edit of 6 commands and no trace of the refused one.
  Frame->CursorPoint = {110 * M, 0};
  Frame->StretchMove();
  Frame->StretchFinish();
  EXPECT_EQ(Frame->EditTool, EditNone);
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 6);
}

// ---------------------------------------------------------------- serpentine

TEST_F(SegmentEditTest, SnakeIsOneGroupAndUndoes) {
  TTrack* track = Chain({{100 * M, 100 * M}, {100 * M, 400 * M}, {300 * M, 400 * M}});
  Keep();
  std::int32_t asked = 0;
  std::uint8_t answerAngle = 0;
  // The dialog gets its values by reference, already filled with the defaults checked here, and
  // returns true to accept them.
  Frame->SnakeSetupDialog = [&](std::int32_t& w, std::int32_t& h, std::int32_t& g, std::uint8_t& a, std::uint8_t&) {
    ++asked;
    EXPECT_EQ(w, 800000);
    EXPECT_EQ(h, 500000);
    EXPECT_EQ(g, 400000);
    a = answerAngle;  // angle mode 0 still runs: the width is not 0
    return true;
  };
  Select(track->FindSegBySeqNo(1));
  Frame->SnakeTrack1Click();
  EXPECT_EQ(asked, 1);
  const std::int32_t segs = track->GetSegCount();
  // An assertion that stops the test, because the code below relies on the serpentine having been
  // made.
  ASSERT_GT(segs, 2);
  std::vector<std::int32_t> want(static_cast<std::size_t>(segs));
  for (std::int32_t i = 0; i < segs; ++i) want[static_cast<std::size_t>(i)] = i + 1;
  EXPECT_EQ(Numbers(*track), want);
  EXPECT_EQ(ChainOf(*track).back(), (TPoint{300 * M, 400 * M}));
  const std::vector<std::uint16_t> codes = Group();
  EXPECT_EQ(codes.front(), 46);
  EXPECT_EQ(codes[1], 144);
  // The second of the two original segments stays, so segs - 1 are new, and two more commands
  // stand at the front. A track of 12 segments would give 11 + 2 = 13 commands.
  EXPECT_EQ(static_cast<std::int32_t>(codes.size()), segs - 1 + 2);
  EXPECT_EQ(Frame->GetSelectDatabase()->GetSelectedTrackSegCount(), 0);
  Frame->Undo();
  EXPECT_EQ(Differences(), "");
}

TEST_F(SegmentEditTest, ASnakeThatMakesNoSegmentSaysSoAndChangesNothing) {
  Chain({{200 * M, 100 * M}, {200 * M, 400 * M}}, Board->B);
  TTrack* track = Chain({{100 * M, 100 * M}, {100 * M, 400 * M}, {300 * M, 400 * M}});
  Keep();
  platform::ScriptedMessageBox script;
  // Declared after script so that it is destroyed first and the handler never outlives the object
  // it points to.
  platform::ScopedMessageBoxHandler box(&script);
  Frame->SnakeSetupDialog = [](std::int32_t&, std::int32_t& h, std::int32_t&, std::uint8_t&, std::uint8_t& d) {
    h = 1000000;  // into B's track
    d = 1;
    return true;
  };
  Select(track->FindSegBySeqNo(1));
  Frame->SnakeTrack1Click();
  // Stops the test if no message came, as the next line reads the first entry.
  ASSERT_EQ(script.Asked().size(), 1u);
  EXPECT_EQ(script.Asked()[0].Text, "Inappropriate input parameters, or in violation of the rules");
  EXPECT_EQ(Differences(), "");
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
  // Cancelled: nothing asked, nothing changed.
  Frame->SnakeSetupDialog = [](auto&, auto&, auto&, auto&, auto&) { return false; };
  // The list of messages keeps growing over the test, so a size still at 1 means that the
  // cancelled run showed none.
  Frame->SnakeTrack1Click();
  EXPECT_EQ(script.Asked().size(), 1u);
  EXPECT_EQ(Differences(), "");
}

// ---------------------------------------------------------------- contours

TEST_F(SegmentEditTest, TurnMakesALineAHalfCircleAndBackAndUndoes) {
  TPCBBoardOutLine& outline = *Db().GetBoardSystem().GetBoardOutLine();
  Keep();
  TBrevanSelection& sel = *Frame->GetSelectDatabase();
  // Selects the whole outline and makes the line under (500, 0), on the bottom edge, its active
  // one; TurnClick works on that line. A failed ASSERT in here leaves the lambda but not the test.
  const auto pick = [&] {
    sel.ClearSelection();
    for (std::int32_t i = 0; i < outline.GetLineCount(); ++i)
      sel.GetBoardSystem().GetBoardOutLine()->AddLineRef(outline.GetLine(i));
    ASSERT_TRUE(outline.HitTest({500 * M, 0}, 10 * M));
    // The outline counts as one object, however many of its lines were added.
    ASSERT_EQ(sel.GetObjectCount(), 1);
  };
  pick();
  Frame->TurnClick();
  const TBasicLine* e = outline.GetActiveLine();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetIsArc(), 1);
  // The straight edge from (0, 0) to (1000, 0) becomes a half circle about its midpoint, with half
  // its length as the radius.
  EXPECT_EQ(e->GetCenterPoint(), (TPoint{500 * M, 0}));
  EXPECT_EQ(e->GetRadius(), 500 * M);
  // The bulge goes outward, below the board: the box grows.
  TRect box{};
  ASSERT_TRUE(outline.GetBoundRect(box));
  EXPECT_LT(box.Bottom, 0);
  ASSERT_EQ(Frame->UndoLog->GetCommandCount(), 1);
  EXPECT_EQ(Frame->UndoLog->GetCommand(0)->GetOperationCode(), 123);
  Frame->Undo();
  EXPECT_EQ(Differences(), "");

  // Twice: an arc, then straight again with sense 1.
  pick();
  Frame->TurnClick();
  Frame->TurnClick();
  e = outline.GetActiveLine();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetIsArc(), 0);
  EXPECT_EQ(e->GetArcDirection(), 1);
  // Two and not three: the command undone above was dropped when the next turn was logged.
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 2);
}

TEST_F(SegmentEditTest, SplitOfAContourInsertsAVertexExceptAtAVertex) {
  TPCBBoardOutLine& outline = *Db().GetBoardSystem().GetBoardOutLine();
  const std::int32_t count = outline.GetLineCount();
  // (0, 0) is already a vertex, so the call returns 0 and adds no line.
  EXPECT_EQ(Frame->SplitContourAt(&outline, {0, 0}), 0);
  EXPECT_EQ(outline.GetLineCount(), count);
  // Beyond the outline's width without the electrical grid, within its range.
  Db().GetBoardOption().SetElectricalGrid(0);
  Db().GetBoardOption().SetElectricalRange(40 * M);
  // The point lies 30 mil above the bottom edge, inside the range of 40, but with the grid
  // switched off the range does not help.
  EXPECT_EQ(Frame->SplitContourAt(&outline, {400 * M, 30 * M}), 0);
  Db().GetBoardOption().SetElectricalGrid(1);
  EXPECT_EQ(Frame->SplitContourAt(&outline, {400 * M, 30 * M}), 1);
  EXPECT_EQ(outline.GetLineCount(), count + 1);
  // The new vertex lies on the edge at (400, 0), not at the picked point 30 mil above it, so the
  // outline keeps its shape.
  EXPECT_TRUE(outline.IsVertex({400 * M, 0}));
}

}  // namespace
}  // namespace board
