// Blocks of chains: track arrows split at flying lines, the records their runs
// accept, chains loaded into pad, run and track arrows, and the links between
// track arrows.
#include <gtest/gtest.h>

#include "board/editor/connectivity/tests/ConnectivityFixtures.h"

namespace board {
namespace {

// The pieces of the arrows as "P W[1..6] P | ...": P a pad arrow, [lo..hi] the
// run (W for the whole track).
std::string Pieces(const TAllGroupSys& arrows) {
  std::string text;
  for (std::int32_t i = 0; i < arrows.GetTrackArrowCount(); ++i) {
    const TTrackArrow& a = *arrows.GetTrackArrow(i);
    std::string piece;
    const auto add = [&](const std::string& token) { piece += (piece.empty() ? "" : " ") + token; };
    if (a.GetStartPadArrow() != nullptr) add("P");
    if (const TAloneTrackArrow* run = a.GetRunArrow()) {
      const TAloneTrackJoint& j = run->GetJoint();
      add((j.WholeTrack == 1 ? "W[" : "[") + std::to_string(j.Lowest) + ".." + std::to_string(j.Highest) + "]");
    }
    if (a.GetEndPadArrow() != nullptr) add("P");
    text += (text.empty() ? "" : " | ") + piece;
  }
  return text;
}

// A track p -> q whose figures follow the pattern ("SSFS"): figure i runs from
// (i - 1, 0) to (i, 0).
TTrack* PatternTrack(NetBoard& board, TElecPad* p, TElecPad* q, const std::string& pattern) {
  std::vector<Fig> figures;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const auto x = static_cast<std::int32_t>(i);
    figures.push_back({pattern[i], At(x, 0), At(x + 1, 0)});
  }
  return board.Track(p, q, figures);
}

TEST(TrackArrows, SplitAtFlyingLines) {
  struct Row {
    const char* pattern;
    std::int32_t startJoined, endJoined;
    const char* pieces;
    std::vector<std::int32_t> flies;
  };
  const Row rows[] = {
      {"SSSSSS", 1, 1, "P W[1..6] P", {}},
      {"SSFFSS", 1, 1, "P [1..2] | [4..3] | [5..6] P", {3, 4}},
      {"FSS", 1, 1, "P | [2..3] P", {1}},
      {"SSF", 1, 1, "P [1..2] | P", {3}},
      {"F", 1, 1, "P | P", {1}},
      {"SFS", 0, 1, "[1..1] | [3..3] P", {2}},
      {"SSS", 0, 0, "W[1..3]", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pattern);
    NetBoard board;
    TElecPad* p = board.Pad(At(0, 0));
    TElecPad* q = board.Pad(At(static_cast<std::int32_t>(std::string(row.pattern).size()), 0));
    TTrack* t = PatternTrack(board, p, q, row.pattern);
    t->SetJoinedFlags(row.startJoined, row.endJoined);
    p->SetJoinCount(2);
    q->SetJoinCount(1);
    TAllGroupSys arrows;
    TConnFactorRefs matched;
    std::vector<TSigFly*> flies;
    arrows.AddTrack(t, matched, flies);
    EXPECT_EQ(Pieces(arrows), row.pieces);
    std::vector<std::int32_t> numbers;
    for (const TSigFly* f : flies) numbers.push_back(f->GetSeqNo());
    EXPECT_EQ(numbers, row.flies);
    EXPECT_EQ(arrows.GetCounter(), arrows.GetTrackArrowCount());
    // A pad taken into an arrow has its count negated, once.
    EXPECT_EQ(p->GetJoinCount(), row.startJoined == 1 ? -2 : 2);
    EXPECT_EQ(q->GetJoinCount(), row.endJoined == 1 ? -1 : 1);
  }
  TAllGroupSys arrows;
  TTrack empty(kEmptyTrack);
  TConnFactorRefs matched;
  std::vector<TSigFly*> flies;
  arrows.AddTrack(&empty, matched, flies);
  EXPECT_EQ(arrows.GetTrackArrowCount(), 0);
}

TEST(TrackArrows, PiecesTakeTheRecordsOfTheirRunsAndTouchTheirFlyingLines) {
  NetBoard board;
  TElecPad* p = board.Pad(At(0, 0));
  TElecPad* q = board.Pad(At(6, 0));
  TTrack* t = PatternTrack(board, p, q, "SSFFSS");
  t->SetJoinedFlags(1, 1);
  std::vector<std::unique_ptr<TConnFactor>> records;
  TConnFactorRefs matched;
  for (std::int32_t seq : {1, 3, 4, 5, 6, 2}) {
    records.push_back(std::make_unique<TConnFactor>());
    records.back()->Partner.SeqNo = seq;
    matched.push_back(records.back().get());
  }
  TAllGroupSys arrows;
  std::vector<TSigFly*> flies;
  arrows.AddTrack(t, matched, flies);
  ASSERT_EQ(arrows.GetTrackArrowCount(), 3);
  const auto seqs = [](const std::vector<TConnFactor*>& list) {
    std::vector<std::int32_t> out;
    for (const TConnFactor* r : list) out.push_back(r->Partner.SeqNo);
    return out;
  };
  // Each piece takes the records of its run, scanning the matched list from the last.
  EXPECT_EQ(seqs(arrows.GetTrackArrow(0)->GetRunArrow()->GetJoint().Factors), (std::vector<std::int32_t>{2, 1}));
  EXPECT_TRUE(arrows.GetTrackArrow(1)->GetRunArrow()->GetJoint().Factors.empty());
  EXPECT_EQ(seqs(arrows.GetTrackArrow(2)->GetRunArrow()->GetJoint().Factors), (std::vector<std::int32_t>{6, 5}));
  // Records on flying lines fit no piece and stay.
  EXPECT_EQ(seqs(matched), (std::vector<std::int32_t>{3, 4}));

  struct Touch {
    std::int32_t arrow, fly;
    bool touches;
  };
  const Touch touches[] = {{0, 0, true}, {0, 1, false}, {1, 0, true}, {1, 1, true}, {2, 0, false}, {2, 1, true}};
  for (const Touch& row : touches) {
    SCOPED_TRACE(std::to_string(row.arrow) + " " + std::to_string(row.fly));
    EXPECT_EQ(arrows.GetTrackArrow(row.arrow)->TouchesFly(*flies[static_cast<std::size_t>(row.fly)]), row.touches);
  }
  TSigFly foreign;
  foreign.SetTrackID(t->GetTrackID() + 1);
  foreign.SetSeqNo(3);
  EXPECT_FALSE(arrows.GetTrackArrow(0)->TouchesFly(foreign));
  EXPECT_EQ(arrows.GetTrackArrow(0)->GetPad(), p);
  EXPECT_TRUE(arrows.GetTrackArrow(2)->HasPad(q));
  EXPECT_FALSE(arrows.GetTrackArrow(1)->HasPad(q));

  // A whole track takes every record and touches no flying line.
  NetBoard other;
  TTrack* whole = PatternTrack(other, other.Pad(At(0, 0)), other.Pad(At(2, 0)), "SS");
  TConnFactor far;
  far.Partner.SeqNo = 40;
  TConnFactorRefs all{&far};
  TAllGroupSys wholeArrows;
  wholeArrows.AddTrack(whole, all, flies);
  EXPECT_TRUE(all.empty());
  EXPECT_FALSE(wholeArrows.GetTrackArrow(0)->TouchesFly(*flies[0]));
}

TEST(ChainBlocks, OpenChainsMetTwiceClose) {
  TChain a, b;
  a.SetId(1);
  b.SetId(2);
  a.SetState(csOpen);
  b.SetState(csReduced);
  TChainBlock block;
  EXPECT_TRUE(block.FileChain(&a));
  EXPECT_TRUE(block.FileChain(&b));
  TChain none;
  EXPECT_FALSE(block.FileChain(&none));
  EXPECT_EQ(block.CountChain(1), 1);
  EXPECT_TRUE(block.AddOpenOrClose(&a));
  EXPECT_EQ(block.CountChain(1), 0);
  EXPECT_EQ(block.GetClosed(), std::vector<TChain*>{&a});
  EXPECT_EQ(block.GetReduced(), std::vector<TChain*>{&b});
  a.SetNewTrack(1);
  EXPECT_TRUE(block.AddOpenOrClose(&a));
  EXPECT_FALSE(block.AddOpenOrClose(&a));  // the loop holds the new track
  block.Add(&b, 4);
  EXPECT_EQ(block.GetReduced().size(), 1u);
}

TEST(ArrowLoading, BridgeBetweenTwoTracksReachesBoth) {
  // t2 runs from a via of t1 to a segment end of t3; neither of its ends is on a pad.
  NetBoard board;
  TElecPad* a = board.Pad(At(0, 0));
  TElecPad* b = board.Pad(At(4, 0));
  TElecPad* c = board.Pad(At(0, 4));
  TElecPad* d = board.Pad(At(4, 4));
  board.Track(a, b, {{'S', At(0, 0), At(2, 0)}, {'V', At(2, 0)}, {'S', At(2, 0), At(4, 0)}});
  board.Track(a, c, {{'S', At(2, 0), At(2, 4)}});
  board.Track(c, d, {{'S', At(0, 4), At(2, 4)}, {'S', At(2, 4), At(4, 4)}});
  Prepared run(board.Net);
  EXPECT_EQ(Lists(run.Chains), "open[1:t2 0/0]");
  ASSERT_EQ(Pieces(run.Arrows), "P W[1..3] P | P W[1..2] P");
  for (TElecPad* pad : {a, b, c, d}) EXPECT_EQ(pad->GetJoinCount(), -1);
  run.Arrows.LoadChains(run.Chains, 1);
  EXPECT_EQ(Describe(run.Arrows.GetTrackArrow(0)->GetOpen()), "1:t2 2/1");
  EXPECT_EQ(Describe(run.Arrows.GetTrackArrow(1)->GetOpen()), "1:t2 2/1");
  const TChain& bridge = *run.Chains.GetOpenList()[0];
  EXPECT_EQ(bridge.GetStart().PartnerA, 1);
  EXPECT_EQ(bridge.GetStart().PartnerB, 2);  // t1's via
  EXPECT_EQ(bridge.GetEnd().PartnerA, 3);
  EXPECT_EQ(bridge.GetEnd().PartnerB, 1);  // t3's first segment
  // Each end binds once: a second load finds nothing more.
  run.Arrows.LoadChains(run.Chains, 1);
  EXPECT_EQ(run.Arrows.GetTrackArrow(0)->GetOpen().size(), 1u);
}

TEST(ArrowLoading, ChainThroughStartPadAndRunOfOnePieceCloses) {
  // u leaves a (t's start pad) and ends on t's first segment: a loop in one piece.
  NetBoard board;
  TElecPad* a = board.Pad(At(0, 0));
  TElecPad* b = board.Pad(At(4, 0));
  board.Track(a, b, {{'S', At(0, 0), At(2, 0)}, {'S', At(2, 0), At(4, 0)}});
  board.Track(a, b, {{'S', At(0, 0), At(1, 2)}, {'S', At(1, 2), At(2, 0)}});
  Prepared run(board.Net);
  EXPECT_EQ(a->GetJoinCount(), -2);
  EXPECT_EQ(Lists(run.Chains), "open[1:t2 3/0]");
  run.Arrows.LoadChains(run.Chains, 1);
  const TTrackArrow& arrow = *run.Arrows.GetTrackArrow(0);
  EXPECT_TRUE(arrow.GetOpen().empty());
  EXPECT_EQ(Describe(arrow.GetClosed()), "1:t2 3/1");
  EXPECT_EQ(arrow.GetStartPadArrow()->GetOpen().size(), 1u);
}

TEST(ArrowLoading, SecondPassAddsPartlyRoutedChainsOnly) {
  NetBoard board;
  TElecPad* a = board.Pad(At(0, 0));
  TElecPad* b = board.Pad(At(4, 0));
  TElecPad* e = board.Pad(At(2, 3));
  TElecPad* f = board.Pad(At(0, 6));
  TElecPad* g = board.Pad(At(6, -6));
  board.Track(a, b, {{'S', At(0, 0), At(2, 0)}, {'S', At(2, 0), At(4, 0)}});
  board.Track(e, b, {{'S', At(2, 3), At(2, 0)}});                                 // touches t1
  board.Track(a, f, {{'S', At(0, 0), At(0, 2)}});                                 // loose end
  board.Track(a, g, {{'S', At(0, 0), At(1, -2)}, {'F', At(1, -2), At(1, -3)}});  // partly routed
  Prepared run(board.Net);
  EXPECT_EQ(a->GetJoinCount(), -3);
  EXPECT_EQ(run.Arrows.GetPadArrowCount(), 0);
  EXPECT_EQ(Lists(run.Chains), "open[1:t3 4/0] partly[2:t4 4/0] dangling[0:t2 5/0]");
  const TTrackArrow& arrow = *run.Arrows.GetTrackArrow(0);
  run.Arrows.LoadChains(run.Chains, 1);
  EXPECT_EQ(Describe(arrow.GetOpen()), "1:t3 4/0");
  EXPECT_EQ(arrow.GetLinkedIdCount(), 0);  // t2 is a chain, not split into arrows
  run.Arrows.LoadChains(run.Chains, 0);
  EXPECT_EQ(Describe(arrow.GetOpen()), "1:t3 4/0, 2:t4 4/0");
  EXPECT_TRUE(arrow.GetClosed().empty());
  std::vector<TChain*> open;
  arrow.CollectOpen(open);
  EXPECT_EQ(Describe(open), "1:t3 4/0, 2:t4 4/0");
}

TEST(ArrowLoading, LooseEndOfASplitTrackLinksItsArrow) {
  // t2's loose end touches t1, t3's loose end touches t2: t1 and t2 are split
  // into arrows, and t1's arrow reaches t2's.
  NetBoard board;
  TElecPad* a = board.Pad(At(0, 0));
  TElecPad* b = board.Pad(At(4, 0));
  TElecPad* c = board.Pad(At(2, 3));
  TElecPad* e = board.Pad(At(0, 3));
  board.Track(a, b, {{'S', At(0, 0), At(2, 0)}, {'S', At(2, 0), At(4, 0)}});
  board.Track(c, a, {{'S', At(2, 3), At(2, 0)}});
  board.Track(e, b, {{'S', At(0, 3), At(1, 3)}, {'S', At(1, 3), At(2, 3)}});
  Prepared run(board.Net);
  ASSERT_EQ(run.Arrows.GetTrackArrowCount(), 2);
  run.Arrows.LoadChains(run.Chains, 1);
  TTrackArrow& first = *run.Arrows.GetTrackArrow(0);
  TTrackArrow& second = *run.Arrows.GetTrackArrow(1);
  EXPECT_EQ(first.GetTrackID(), 1);
  EXPECT_EQ(second.GetTrackID(), 2);
  ASSERT_EQ(first.GetLinkedIdCount(), 1);
  EXPECT_EQ(first.GetLinkedId(0), second.GetId());
  EXPECT_EQ(second.GetLinkedIdCount(), 0);  // t3 is a dangling chain
  EXPECT_EQ(first.GetLinkedId(1), -1);
  EXPECT_TRUE(first.TakeLinkedId(second.GetId()));
  EXPECT_FALSE(first.TakeLinkedId(second.GetId()));
  EXPECT_EQ(first.GetLinkedId(0), -1);
}

TEST(ArrowLoading, LoopSearchSetsNewArrowsAsideUntilThePartlyPass) {
  // The new track (id 0) leaves the junction j and stops short; t4 elsewhere is a
  // partly routed piece with both ends loose.
  NetBoard board;
  TElecPad* j = board.Pad(At(2, 2));
  board.Track(j, board.Pad(At(0, 2)), {{'S', At(2, 2), At(0, 2)}});
  board.Track(j, board.Pad(At(4, 2)), {{'S', At(2, 2), At(4, 2)}});
  TTrack* fresh = board.Track(j, board.Pad(At(2, 6)), {{'S', At(2, 2), At(2, 4)}});
  fresh->SetTrackID(0);
  board.Track(board.Pad(At(8, 0)), board.Pad(At(8, 4)), {{'S', At(9, 0), At(9, 1)}, {'F', At(9, 1), At(9, 3)}});
  Prepared run(board.Net);
  EXPECT_EQ(Lists(run.Chains), "open[3:t0 4/0] partly[4:t4 0/0] dangling[2:t2 4/5, 1:t1 4/5]");
  EXPECT_EQ(run.Chains.GetNewTrackChain(), run.Chains.GetOpenList()[0].get());
  run.Arrows.SetLoopSearch(1);
  run.Arrows.LoadChains(run.Chains, 1);
  EXPECT_EQ(run.Arrows.GetPadArrowCount(), 0);
  ASSERT_EQ(run.Arrows.GetSetAsidePadCount(), 1);
  EXPECT_EQ(run.Arrows.GetSetAsidePad(0)->GetNewTrack(), 1);
  EXPECT_EQ(Describe(run.Arrows.GetSetAsidePad(0)->GetOpen()), "3:t0 4/0");
  run.Arrows.LoadChains(run.Chains, 0);
  EXPECT_EQ(run.Arrows.GetSetAsidePadCount(), 0);
  ASSERT_EQ(run.Arrows.GetPadArrowCount(), 1);
  EXPECT_EQ(run.Arrows.GetPadArrow(0)->GetPad(), j);
  EXPECT_EQ(Describe(run.Arrows.GetPadArrow(0)->GetOpen()), "3:t0 4/0");
}

}  // namespace
}  // namespace board
