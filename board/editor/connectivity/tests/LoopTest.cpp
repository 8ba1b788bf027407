// Loop chains: the loop search of a new track, the stretch trimmed to the track's
// figures, and the cutting edits recorded in a log that replays them back.
#include <gtest/gtest.h>

#include <cmath>

#include "board/editor/connectivity/LoopCut.h"
#include "board/editor/connectivity/NetComb.h"
#include "board/editor/connectivity/tests/ConnectivityFixtures.h"
#include "board/model/document/CommandManger.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "board/model/tracks/TrackRecord.h"

namespace board {
namespace {

// The loop chains found as "track lower..upper".
std::string Loops(const TLoopChainList& list) {
  std::string text;
  // The list is walked in its own order, so an expected text pins the order of the chains as well
  // as their bounds: "2 1..1, 1 1..1" means track 2 was listed before track 1.
  for (const auto& c : list)
    text += (text.empty() ? "" : ", ") + std::to_string(c->GetTrackID()) + " " + std::to_string(c->GetLower()) + ".." +
            std::to_string(c->GetUpper());
  return text;
}

// Each row builds its own net and holds the new track apart from it. The search is judged by its
// answer, by the chains it lists, and by leaving the tracks and the pads' join counts as they
// were.
TEST(LoopSearch, NewTracksOnSmallNets) {
  struct Row {
    const char* name;
    // Builds the net and gives the new track (not in the net, id 0).
    std::unique_ptr<TTrack> (*build)(NetBoard&);
    bool found;
    // Compared with the text from Loops, so it is empty exactly when no chain may be listed.
    const char* loops;
  };
  const Row rows[] = {
      {"a new track beside a routed connection of the same pads: the old one is the loop",
       LoopNetRoutedTwice,
       true, "1 1..1"},
      {"a new track from a junction pad to a pad of its own closes nothing",
       [](NetBoard& b) {
         // Tracks are numbered in the order they are added, from 1, which is how the expected
         // texts name them. Here p2 carries both routed tracks, while p3 has none, so the net
         // offers no second way round to p3.
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(4, 0));
         TElecPad* p3 = b.Pad(At(8, 0));
         b.Track(p1, p2, {{'S', At(0, 0), At(4, 0)}});
         b.Track(p2, b.Pad(At(4, 4)), {{'S', At(4, 0), At(4, 4)}});
         return b.LooseTrack(p2, p3, {{'S', At(4, 0), At(8, 0)}});
       },
       false, ""},
      {"a new track across a routed triangle's open side: the copper around is the loop",
       LoopNetTriangle,
       true, "2 1..1, 1 1..1"},
      {"a new track from a pad joined to a track, ending on that track's via: the stretch between",
       [](NetBoard& b) {
         // Track 1 has the via as its figure 2, and track 2 joins p3 to p1.
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(8, 0));
         TElecPad* p3 = b.Pad(At(0, 6));
         b.Track(p1, p2, {{'S', At(0, 0), At(4, 0)}, {'V', At(4, 0)}, {'S', At(4, 0), At(8, 0), 48}});
         b.Track(p3, p1, {{'S', At(0, 6), At(0, 0)}});
         // The end pad is p2, yet the copper stops at (4, 0), on the via of track 1, so the end
         // has to be found by its position and not by its pad.
         return b.LooseTrack(p3, p2, {{'S', At(0, 6), At(4, 0)}});
       },
       true, "2 1..1"},  // found by the chain stage: the branch shares the new track's pad
      {"a new track routing a single flying line: the line is the loop",
       [](NetBoard& b) {
         // A flying line counts as a figure: track 1 consists of figure 1 alone, which gives 1..1.
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(4, 0));
         b.Track(p1, p2, {{'F', At(0, 0), At(4, 0)}});
         return b.LooseTrack(p1, p2, {{'S', At(0, 0), At(4, 0)}});
       },
       true, "1 1..1"},
      {"a new track extending a routed daisy chain to a pad of its own, no line in the net: no loop",
       [](NetBoard& b) {
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(4, 0));
         TElecPad* p3 = b.Pad(At(8, 0));
         // Only the new track reaches p4, so the chain p1-p2-p3 is merely made longer and no pad
         // gets a second route.
         TElecPad* p4 = b.Pad(At(12, 0));
         b.Track(p1, p2, {{'S', At(0, 0), At(4, 0)}});
         b.Track(p2, p3, {{'S', At(4, 0), At(8, 0)}});
         return b.LooseTrack(p3, p4, {{'S', At(8, 0), At(12, 0)}});
       },
       false, ""},
      {"a new track from the end of a routed daisy chain back to its start, no line in the net: the chain is the loop",
       [](NetBoard& b) {
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(4, 0));
         TElecPad* p3 = b.Pad(At(8, 0));
         b.Track(p1, p2, {{'S', At(0, 0), At(4, 0)}});
         b.Track(p2, p3, {{'S', At(4, 0), At(8, 0)}});
         // The new track returns by way of (4, 4). Both old tracks together make the other route
         // between p1 and p3, so each is listed whole, the one at the new track's start pad first.
         return b.LooseTrack(p3, p1, {{'S', At(8, 0), At(4, 4)}, {'S', At(4, 4), At(0, 0)}});
       },
       true, "2 1..1, 1 1..1"},
      {"a new track from a pad of a partly routed connection to a pad of its own: no loop",
       LoopNetPartlyRoutedBranch,
       false, ""},
      {"a new track from a pad with a flying line to a pad of its own: no loop",
       [](NetBoard& b) {
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(4, 0));
         // The flying line leads from p1 to a third pad. It does not join p1 to p2, so the new
         // track leaves it standing.
         b.Track(b.Pad(At(0, 8)), p1, {{'F', At(0, 8), At(0, 0)}});
         return b.LooseTrack(p1, p2, {{'S', At(0, 0), At(4, 0)}});
       },
       false, ""},
      {"a new track beside a partly routed connection of the same pads: the old one is the loop",
       [](NetBoard& b) {
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(4, 0));
         // The routed half is figure 1 and the flying line figure 2. The loop covers both, hence
         // 1..2 and not just the copper.
         b.Track(p1, p2, {{'S', At(0, 0), At(2, 0)}, {'F', At(2, 0), At(4, 0)}});
         return b.LooseTrack(p1, p2, {{'S', At(0, 0), At(2, 3)}, {'S', At(2, 3), At(4, 0)}});
       },
       true, "1 1..2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh board for each row starts the track numbers at 1 again and keeps the rows
    // independent.
    NetBoard board;
    board.Net.SetNetID(2);
    auto fresh = row.build(board);
    // The text holds the end pads and the figure kinds of each track, as in "3-1 SS". A figure
    // added, removed or changed in kind shows up here, but a moved point would not.
    const std::string before = [&] {
      std::string text;
      for (std::int32_t i = 0; i < board.Net.GetTrackCount(); ++i) text += FigureKinds(*board.Net.GetTrack(i)) + ";";
      return text;
    }();
    TLoopChainList loops;
    TNetComb comb;
    EXPECT_EQ(comb.FindLoops(loops, &board.Net, fresh.get()), row.found);
    EXPECT_EQ(Loops(loops), row.loops);
    std::string after;
    for (std::int32_t i = 0; i < board.Net.GetTrackCount(); ++i) after += FigureKinds(*board.Net.GetTrack(i)) + ";";
    EXPECT_EQ(after, before);  // the search changes no track
    // Whatever joins the search counts on the pads must be back at 0 when it returns, whether or
    // not it found a loop.
    for (const TElecPad* p : board.Net.GetPadList()) EXPECT_EQ(p->GetJoinCount(), 0);
  }
}

// Trim takes two landing numbers and turns them into the first and last figure of the stretch. The
// track has n = 4 figures, so the numbers 0 and 5 stand for its open ends.
TEST(LoopChains, TrimFitsTheStretchToTheFigures) {
  NetBoard board;
  TElecPad* p1 = board.Pad(At(0, 0));
  TElecPad* p2 = board.Pad(At(6, 0));
  TTrack* t = board.Track(p1, p2,
                          {{'S', At(0, 0), At(2, 0)}, {'V', At(2, 0)}, {'S', At(2, 0), At(4, 0), 48},
                           {'F', At(4, 0), At(6, 0)}});
  struct Row {
    std::int32_t lower, upper;
    bool fits;
    // Read only when the row fits; the zeros in the refused rows are fillers.
    std::int32_t trimmedLower, trimmedUpper;
  };
  // Worked through for {4, 2}: the ends are ordered to 2 and 4, the lower one is on the via and
  // moves to 3, and the upper one stops before 4, leaving 3..3. For {4, 4} the result 4..3 is an
  // empty stretch, and Trim still accepts it.
  const Row rows[] = {
      {0, 5, true, 1, 4},    // open ends: the whole track
      {2, 5, true, 3, 4},    // a lower end on the via starts after it
      {4, 2, true, 3, 3},    // ends given the wrong way round are ordered first
      {4, 4, true, 4, 3},    // the last figure is no via: the lower end stands; the upper stops before it
      {-1, 3, false, 0, 0},  // a lower number below 0
      {1, 6, false, 0, 0},   // an upper number beyond n + 1
      {1, 1, false, 0, 0},   // an upper number of 1 below n
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.lower) + ".." + std::to_string(row.upper));
    TLoopChain chain;
    chain.Setup(*t, nullptr, row.lower, row.upper);
    EXPECT_EQ(chain.Trim(board.Net), row.fits);
    if (!row.fits) continue;
    EXPECT_EQ(chain.GetLower(), row.trimmedLower);
    EXPECT_EQ(chain.GetUpper(), row.trimmedUpper);
  }
  // Here the bounds are set directly and both count as part of the stretch: 1..4 includes the
  // flying line, figure 4, while 1..3 ends just before it.
  TLoopChain whole;
  whole.Setup(*t, nullptr, 1, 4);
  EXPECT_FALSE(whole.IsFlyFree(board.Net));
  whole.SetUpper(3);
  EXPECT_TRUE(whole.IsFlyFree(board.Net));
}

// The chain's bounds are taken from the branches that land nearest on either side of a given
// figure. The loose ends must be collected and matched to the spine first, because
// SetEndsFromTrack reads the lists filled by those two steps.
TEST(LoopChains, EndsFromTheLooseEndsLandingOnTheTrack) {
  NetBoard board;
  TElecPad* p1 = board.Pad(At(0, 0));
  TElecPad* p2 = board.Pad(At(8, 0));
  TTrack* spine = board.Track(p1, p2,
                              {{'S', At(0, 0), At(2, 0)}, {'V', At(2, 0)}, {'S', At(2, 0), At(6, 0)},
                               {'S', At(6, 0), At(8, 0), 48}});
  // Two branches end loose on the spine: at the via (2) and at the start of 4.
  TTrack* low = board.Track(board.Pad(At(2, 5)), p2, {{'S', At(2, 5), At(2, 0)}});
  // The branch names p1 as its end pad although its copper stops at (6, 0), which is what makes
  // the end loose. It carries 48 like figure 4, not like figure 3 that ends at the same point, and
  // so it is found on 4.
  TTrack* high = board.Track(board.Pad(At(6, 5)), p1, {{'S', At(6, 5), At(6, 0), 48}});
  TLooseEnds ends;
  CollectLooseEnds(board.Net, ends);
  TConnFactorRefs touching;
  ASSERT_TRUE(MatchLooseEndsToTrack(*spine, ends, touching));

  TLoopChain chain;
  chain.Setup(*spine, nullptr, 1, 4);
  // Seen from figure 3, the nearest landing below is the via, 2, and the nearest above is 4. The
  // upper bound was loaded as 4 already, so the upper track id is what proves that the landing was
  // found.
  chain.SetEndsFromTrack(spine->GetTrackID(), 3, ends.Ends, ends.Starts);
  EXPECT_EQ(chain.GetLower(), 3);  // after the via the branch lands on
  EXPECT_EQ(chain.GetLowerTrackID(), low->GetTrackID());
  EXPECT_EQ(chain.GetLowerFlag(), 0);  // the branch's end meets the stretch
  EXPECT_EQ(chain.GetUpper(), 4);
  EXPECT_EQ(chain.GetUpperTrackID(), high->GetTrackID());

  TLoopChain none;
  none.Setup(*spine, nullptr, 1, 4);
  none.SetEndsFromTrack(spine->GetTrackID(), 2, ends.Ends, ends.Starts);
  EXPECT_EQ(none.GetLower(), 1);  // nothing lands below 2: the loaded value stays
  EXPECT_EQ(none.GetUpper(), 4);

  // A track whose two loose ends both land on the chain's track.
  TTrack* both = board.Track(p1, p2, {{'S', At(2, 0), At(2, -3)}, {'S', At(2, -3), At(6, 0), 48}});
  TTrackDuanInfo record;
  // Both was added after the loose ends were collected, so it is not in those lists. Its record is
  // loaded on its own and then refreshed against the spine to find where its ends land.
  record.Load(*both);
  record.Refresh(spine, board.Net);
  // Neither outcome below gives 9, so a flag left unwritten would fail the check.
  std::uint8_t flag = 9;
  std::vector<TDuanPointInfo*> list;
  chain.CollectLooseEndsOn(board.Net, nullptr, flag, list, record);
  EXPECT_EQ(flag, 1);
  EXPECT_TRUE(list.empty());
  // The single branch landing at 4 inside 0..4 is collected.
  TTrackDuanInfo branch;
  branch.Load(*high);
  branch.Refresh(spine, board.Net);
  TLoopChain open;
  open.Setup(*spine, nullptr, 0, 4);
  // The flag still holds 1 from the call before and must be written back to 0 here.
  open.CollectLooseEndsOn(board.Net, nullptr, flag, list, branch);
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->FoundNumber, 4);
}

TEST(LoopCut, SplitSegmentsAndReplayTheLog) {
  NetBoard board;
  TElecPad* p1 = board.Pad(At(0, 0));
  TElecPad* p2 = board.Pad(At(10, 0));
  std::vector<Fig> figures;
  // Figure n runs from (n - 1, 0) to (n, 0), so figure 3 covers 2 to 3.
  for (std::int32_t x = 0; x < 10; ++x) figures.push_back({'S', At(x, 0), At(x + 1, 0)});
  TTrack* t = board.Track(p1, p2, figures);
  TCommandManger log;

  TTrackSeg* third = t->FindSegBySeqNo(3);
  // A cut at an end point would leave a piece of no length, so nothing is split and nothing is
  // logged.
  SplitSegmentAt(board.Net, *third, At(3, 0), log);  // its own end point
  EXPECT_EQ(t->GetFigCount(), 10);
  EXPECT_EQ(log.GetCommandCount(), 0);

  // Five mils past the start of figure 3, which keeps the first piece under its old number. The
  // rest becomes figure 4 and every later figure moves up by one.
  const TPoint middle{At(2, 0).X + 5 * kMil, 0};
  SplitSegmentAt(board.Net, *third, middle, log);
  ASSERT_EQ(t->GetFigCount(), 11);
  EXPECT_EQ(t->FindSegBySeqNo(3)->GetEndPoint(), middle);
  EXPECT_EQ(t->FindSegBySeqNo(4)->GetStartPoint(), middle);
  EXPECT_EQ(t->FindSegBySeqNo(4)->GetEndPoint(), At(3, 0));
  EXPECT_EQ(t->FindSegBySeqNo(11)->GetEndPoint(), At(10, 0));  // old 10 is now 11
  EXPECT_EQ(log.GetCommandCount(), 1);

  SplitSegmentAt(board.Net, *t->FindSegBySeqNo(6), {At(5, 0).X + kMil, 0}, log);
  EXPECT_EQ(log.GetCommandCount(), 1);  // the log already opens with this track
  EXPECT_EQ(t->GetFigCount(), 12);

  // The single command holds the track as it was before the first split, so one replay takes back
  // both splits and brings 12 figures down to 10.
  ReplayLog(log, nullptr, board.Net);
  EXPECT_EQ(log.GetCommandCount(), 0);
  // The track is fetched again by its id, and t is not used after the replay: the test does not
  // count on the same object coming back.
  TTrack* back = board.Net.FindTrackByID(1);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetFigCount(), 10);
  EXPECT_EQ(back->FindSegBySeqNo(3)->GetEndPoint(), At(3, 0));
  EXPECT_EQ(back->GetStartPad(), p1);
  EXPECT_EQ(back->GetEndPad(), p2);
}

// The two cut points are handed over in the wrong order, and the straight-line distance from the
// start would confirm that wrong order. Only the distance along the arc, in its direction, sorts
// them correctly.
TEST(LoopCut, SplitAnArcTwiceAlongItsDirection) {
  NetBoard board;
  TElecPad* p1 = board.Pad(At(0, 0));
  TElecPad* p2 = board.Pad(At(9, 9));
  const std::int32_t r = 100 * kMil;
  const auto onCircle = [&](double degrees) {
    const double a = degrees * 3.14159265357 / 180.0;
    // Rounded to whole units, so a point can lie a fraction of a unit off the true circle.
    return TPoint{static_cast<std::int32_t>(std::lround(r * std::cos(a))),
                  static_cast<std::int32_t>(std::lround(r * std::sin(a)))};
  };
  for (std::uint8_t direction : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(direction));
    // Counter-clockwise (0) from 0 to 300 degrees, or clockwise (1) from 300 to 0.
    const TPoint start = direction == 0 ? onCircle(0) : onCircle(300);
    const TPoint end = direction == 0 ? onCircle(300) : onCircle(0);
    TTrack* t = board.Track(p1, p2, {{'S', start, end}});
    TTrackSeg* arc = t->FindSegBySeqNo(1);
    // The fixture makes a straight segment. The arc's centre, radius and direction are added
    // afterwards and agree with the end points, which were both taken from the same circle.
    arc->SetIsArc(1);
    arc->SetArcCenter({0, 0});
    arc->SetRadius(r);
    arc->SetArcDirection(direction);
    // Near the start in a straight line but late along the arc, and the other way.
    const TPoint late = direction == 0 ? onCircle(290) : onCircle(10);
    // With direction 0, late is 290 degrees along the arc but only 70 degrees from the start the
    // short way, so its chord is shorter than that of early at 90. Direction 1 mirrors this: 300
    // down to 10 is 290 degrees, and 300 down to 210 is 90.
    const TPoint early = direction == 0 ? onCircle(90) : onCircle(210);
    TCommandManger log;
    SplitSegmentTwice(board.Net, *arc, late, early, log);
    ASSERT_EQ(t->GetFigCount(), 3);
    EXPECT_EQ(t->FindSegBySeqNo(1)->GetEndPoint(), early);
    EXPECT_EQ(t->FindSegBySeqNo(2)->GetStartPoint(), early);
    EXPECT_EQ(t->FindSegBySeqNo(2)->GetEndPoint(), late);
    EXPECT_EQ(t->FindSegBySeqNo(3)->GetEndPoint(), end);
  }
}

TEST(LoopCut, MergeAChainAwayAndUndoIt) {
  // The loop U runs p1 - X - Y - p2; branch L from p3 ends loose at X, branch R
  // from p4 ends loose at Y. Cutting figure 2 (X..Y) out gives U's first figure
  // to L (turned round) and its last to R.
  NetBoard board;
  TElecPad* p1 = board.Pad(At(0, 0));
  TElecPad* p2 = board.Pad(At(9, 0));
  TElecPad* p3 = board.Pad(At(3, 5));
  TElecPad* p4 = board.Pad(At(6, 5));
  TTrack* u = board.Track(p1, p2, {{'S', At(0, 0), At(3, 0)}, {'S', At(3, 0), At(6, 0)}, {'S', At(6, 0), At(9, 0)}});
  // L names p2 and R names p1 as end pad, though their copper stops at X and Y. The merge has to
  // replace these pads with the ones really reached.
  TTrack* l = board.Track(p3, p2, {{'S', At(3, 5), At(3, 0)}});
  TTrack* r = board.Track(p4, p1, {{'S', At(6, 5), At(6, 0)}});
  TLoopChainList chains;
  // A flag of 0 says that the branch meets the stretch with its end, not its start.
  AddLoopChain(chains, *u, 2, 2, l, 0, r, 0);
  TCommandManger log;
  EXPECT_TRUE(MergeLoopChainAway(*chains[0], log, board.Net, nullptr));
  // L gains U's first figure reversed, from X back to (0, 0), so its end pad changes from 2 to 1.
  EXPECT_EQ(FigureKinds(*l), "3-1 SS");
  EXPECT_EQ(l->GetEndPoint(), At(0, 0));
  // R gains U's last figure as it runs, from Y to (9, 0), so its end pad changes from 1 to 2.
  EXPECT_EQ(FigureKinds(*r), "4-2 SS");
  EXPECT_EQ(r->GetEndPoint(), At(9, 0));
  EXPECT_EQ(FigureKinds(*u), "1-2 SSS");  // removing the stretch is the caller's
  // Three tracks take part, U and the two branches, and each is logged once.
  EXPECT_EQ(log.GetCommandCount(), 3);

  // A second merge records no track again.
  AddLoopChain(chains, *u, 2, 2, nullptr, 0, nullptr, 0);
  EXPECT_TRUE(MergeLoopChainAway(*chains[1], log, board.Net, nullptr));
  EXPECT_EQ(log.GetCommandCount(), 3);

  ReplayLog(log, nullptr, board.Net);
  EXPECT_EQ(FigureKinds(*board.Net.FindTrackByID(2)), "3-2 S");
  EXPECT_EQ(FigureKinds(*board.Net.FindTrackByID(3)), "4-1 S");
  EXPECT_EQ(board.Net.FindTrackByID(3)->GetEndPoint(), At(6, 0));

  std::int32_t id = 0;
  // The track's id is handed out through the last argument before the chain is reset to -1, so the
  // caller still learns which track the chain belonged to.
  ClearLoopChain(*chains[0], nullptr, board.Net, id);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(chains[0]->GetTrackID(), -1);
  EXPECT_EQ(chains[0]->GetLowerTrackID(), -1);
  FreeLoopChains(chains);
  EXPECT_TRUE(chains.empty());
}

TEST(LoopCut, ReplayedEndRecordSwapsWithTheTrack) {
  NetBoard board;
  TElecPad* p1 = board.Pad(At(0, 0));
  TElecPad* p2 = board.Pad(At(4, 0));
  TElecPad* p3 = board.Pad(At(4, 4));
  TTrack* t = board.Track(p1, p2, {{'S', At(0, 0), At(4, 0)}});
  TCommandManger log;
  // The record has to be made before the ends are changed, since it keeps the pads and points of
  // that moment.
  log.RecordTrackEnds(t, 1);
  t->SetEndPad(p3);
  t->SetEndPoint(At(4, 4));
  ReplayLog(log, nullptr, board.Net);
  EXPECT_EQ(t->GetEndPad(), p2);
  EXPECT_EQ(t->GetEndPoint(), At(4, 0));
  EXPECT_EQ(log.GetCommandCount(), 0);

  // The duplicate is recorded as added, under the next id.
  const std::int32_t copy = DuplicateTrack(*t, board.Net, log);
  EXPECT_EQ(copy, 2);
  // The replay emptied the log, so the duplicate is its only command.
  ASSERT_EQ(log.GetCommandCount(), 1);
  EXPECT_EQ(log.GetCommand(0)->GetOperationCode(), 41);
  EXPECT_EQ(FigureKinds(*board.Net.FindTrackByID(copy)), "1-2 S");
}

}  // namespace
}  // namespace board

namespace board {
namespace {

std::int64_t Pens(const platform::RecordingCanvas& canvas, TColorValue colour) {
  // The closing space keeps a colour from matching a longer number that begins with the same
  // digits: "Pen 65280 " does not match a pen of 652801.
  const std::string pen = "Pen " + std::to_string(colour) + " ";
  return std::count_if(canvas.Lines().begin(), canvas.Lines().end(),
                       [&](const std::string& line) { return line.rfind(pen, 0) == 0; });
}

// The context supplies the two canvases, buffer_ and window_, and each step counts the pens of one
// colour on them. The canvases are cleared between steps so that earlier drawing cannot satisfy a
// later check.
TEST(LoopCut, StretchesAndDuplicatesAreDrawnOnBothCanvases) {
  FillShapeTestContext context;
  NetBoard board;
  board.Net.SetNetID(2);
  TElecPad* p1 = board.Pad({100000, 500000});
  TElecPad* p2 = board.Pad({1900000, 500000});
  TTrack* t = board.Track(p1, p2,
                          {{'S', {100000, 500000}, {700000, 500000}},
                           {'S', {700000, 500000}, {1300000, 500000}},
                           {'S', {1300000, 500000}, {1900000, 500000}}});
  for (std::int32_t i = 0; i < 3; ++i) t->FindSegBySeqNo(i + 1)->SetWidth(20000);
  // Differs from the board colour and from the duplicate's colour below, so the counts cannot be
  // mixed up.
  constexpr TColorValue kMark = 0x0000FF00;
  TLoopChain chain;
  chain.Setup(*t, nullptr, 2, 1);  // no figure in the stretch
  chain.Draw(kMark, 1, nullptr, board.Net);
  EXPECT_EQ(Pens(context.buffer_, kMark), 0);
  // Figures 2 and 3 are now in the stretch, and the same call that drew nothing before must draw.
  chain.SetLower(2);
  chain.SetUpper(3);
  chain.Draw(kMark, 1, nullptr, board.Net);  // 1: the back buffer
  EXPECT_GT(Pens(context.buffer_, kMark), 0);
  EXPECT_TRUE(context.window_.Lines().empty());

  context.buffer_.Clear();
  // Clearing a chain paints its stretch over in the board area colour, so the colour is set to a
  // value that can be recognised in the recorded pens.
  context.colors_.SetBoardAreaColor(0x00102030);
  std::int32_t id = 0;
  ClearLoopChain(chain, nullptr, board.Net, id);
  EXPECT_EQ(id, 1);
  EXPECT_GT(Pens(context.buffer_, 0x00102030), 0);
  EXPECT_GT(Pens(context.window_, 0x00102030), 0);

  context.buffer_.Clear();
  context.window_.Clear();
  TCommandManger log;
  EXPECT_EQ(DuplicateTrack(*t, board.Net, log), 2);
  // Collected only to show the recorded lines if the next check fails.
  std::string drawn;
  for (const auto& line : context.buffer_.Lines()) drawn += line + "\n";
  EXPECT_GT(Pens(context.buffer_, 0x00FFFFFF), 0) << drawn;
  EXPECT_GT(Pens(context.window_, 0x00FFFFFF), 0);
}

}  // namespace
}  // namespace board
