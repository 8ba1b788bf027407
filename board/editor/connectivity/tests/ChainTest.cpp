// Loose track ends and their partners, chains filed by their ends, joined through
// pass-through pads, sorted, and the redundant ones reduced.
#include <gtest/gtest.h>

#include "board/editor/connectivity/tests/ConnectivityFixtures.h"

namespace board {
namespace {

// Filing of a one-track chain by the joined flags and the joined counts of its
// pads (before any joining); "same" rows end on one pad.
TEST(ChainFiling, ByJoinedEndsAndPadCounts) {
  // The flags say whether each track end sits on its pad; a and b are the joined counts given to
  // the start and end pad, where a negative count marks a pad that has become an arrow.
  struct Row {
    const char* name;
    std::int32_t startJoined, endJoined, a, b;
    bool samePad;
    // Expected text is the list name, then chain id, tracks and start/end kind. An empty string
    // means the chain is dropped and stands in no list.
    const char* lists;
  };
  // The kinds follow from the counts: a loose end gives 0, a count of 1 gives 5, 2 gives 6, and 3
  // or 4 give 7. Negative counts give 0 for -1, 3 for -2, and 4 from -3 down. So a start counted 2
  // and an end counted -2 read 6/3, and the 6 makes the chain wait for a neighbour.
  const Row rows[] = {
      {"both loose", 0, 0, 0, 0, false, "open[0:t1 0/0]"},
      {"end on leaf", 0, 1, 0, 1, false, "dangling[0:t1 0/5]"},
      {"end on pass-through", 0, 1, 0, 2, false, "waiting[0:t1 0/6]"},
      {"end on junction", 0, 1, 0, 3, false, "open[0:t1 0/7]"},
      {"end on arrow junction", 0, 1, 0, -4, false, "open[0:t1 0/4]"},
      {"end on pad counted 0 is dropped", 0, 1, 0, 0, false, ""},
      {"start on arrow leaf is dropped", 1, 0, -1, 0, false, ""},
      {"start on leaf", 1, 0, 1, 0, false, "dangling[0:t1 5/0]"},
      {"leaf to leaf", 1, 1, 1, 1, false, "complete[0:t1 5/5]"},
      {"pass-through both ends", 1, 1, 2, 2, false, "double[0:t1 6/6]"},
      {"pass-through back to itself", 1, 1, 2, 2, true, "closed[0:t1 6/6]"},
      {"leaf to pass-through", 1, 1, 1, 2, false, "waiting[0:t1 5/6]"},
      {"pass-through to arrow pass-through", 1, 1, 2, -2, false, "waiting[0:t1 6/3]"},
      {"pass-through to arrow leaf", 1, 1, 2, -1, false, "open[0:t1 6/0]"},
      {"junction to junction", 1, 1, 3, 4, false, "open[0:t1 7/7]"},
      {"junction back to itself", 1, 1, 3, 3, true, "closed[0:t1 7/7]"},
      {"arrow junctions", 1, 1, -3, -5, false, "open[0:t1 4/4]"},
      {"junction to arrow junction", 1, 1, 3, -3, false, "open[0:t1 7/4]"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NetBoard board;
    TElecPad* p = board.Pad(At(0, 0));
    TElecPad* q = row.samePad ? p : board.Pad(At(4, 0));
    TTrack* t = board.Track(p, q, {{'S', At(0, 0), At(2, 1)}, {'S', At(2, 1), q->GetPosition()}});
    // Flags and counts are set by hand instead of being collected from the figures, so a row can
    // hold a combination the geometry would not give, such as a joined end on a pad counted 0.
    t->SetJoinedFlags(row.startJoined, row.endJoined);
    p->SetJoinCount(row.a);
    // With samePad both pointers name one pad, so its count comes from a alone.
    if (!row.samePad) q->SetJoinCount(row.b);
    TChainSystem chains;
    chains.AddTrack(t);
    // The id is still 0 because adding a track files its chain without numbering it.
    EXPECT_EQ(Lists(chains), row.lists);
    const TChainList& closed = chains.GetClosedList();
    if (!closed.empty()) {
      EXPECT_EQ(closed[0]->GetState(), csClosed);
    }
  }
}

// The code depends on the pair of end kinds: 5/5 gives 2, 6/6 gives 1, and a 5 facing 0, 2 or 7
// gives 3, while 5/6 falls back to 0. Two ends on the same partner give 4, as 7/6 shows, except
// when both are loose.
TEST(ChainFiling, SortingCodesOfOpenChains) {
  struct Row {
    std::uint8_t s, e;
    bool samePartner;
    std::uint8_t code;
  };
  const Row rows[] = {
      {5, 5, false, 2}, {6, 6, false, 1}, {5, 0, false, 3}, {2, 5, false, 3}, {5, 7, false, 3},
      {5, 6, false, 0}, {7, 7, true, 4},  {7, 7, false, 0}, {3, 4, true, 4},  {0, 0, true, 0},
      {7, 6, true, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.s) + "/" + std::to_string(row.e));
    TChain c;
    c.StartEnd().Kind = row.s;
    c.EndEnd().Kind = row.e;
    c.StartEnd().PartnerA = 3;
    // Only the partner number differs between the rows 7/7 with code 4 and 7/7 with code 0, which
    // shows that equal kinds alone are not enough for code 4.
    c.EndEnd().PartnerA = row.samePartner ? 3 : 4;
    EXPECT_EQ(c.Classify(), row.code);
    // Classifying only returns a code; even a chain with code 4 keeps the open state.
    EXPECT_EQ(c.GetState(), csOpen);
  }
}

TEST(ChainFiling, LooseEndsNeverCloseAChain) {
  // Two loose ends have no partner to compare: such a chain is neither closed nor
  // redundant, so the reduction never deletes its tracks.
  TChain c;
  EXPECT_FALSE(c.IsClosed());
  // Only the kinds change here. The partner fields keep their equal defaults, so the chain now
  // counts as closed, and it was the loose kind alone that prevented this before.
  c.StartEnd().Kind = cekVia;
  c.EndEnd().Kind = cekSegment;
  EXPECT_TRUE(c.IsClosed());
  EXPECT_EQ(c.GetStoredRouteKind(), crkRouted);
}

TEST(LooseEnds, RecordsOfEndsThatMissTheirPads) {
  NetBoard board;
  TElecPad* a = board.Pad(At(0, 0));
  TElecPad* b = board.Pad(At(4, 0));
  TElecPad* c = board.Pad(At(2, 3));
  // t1 a -> b through a via at (2, 0); t2 leaves c and stops on that via.
  TTrack* t1 = board.Track(a, b, {{'S', At(0, 0), At(2, 0)}, {'V', At(2, 0)}, {'S', At(2, 0), At(4, 0)}});
  // The end pad of t2 is a, but its copper stops at (2, 0). That end is therefore loose and adds
  // nothing to the count of a, which stays at 1 from the start of t1.
  TTrack* t2 = board.Track(c, a, {{'S', At(2, 3), At(2, 0)}});
  TLooseEnds ends;
  CollectLooseEnds(board.Net, ends);
  EXPECT_EQ(a->GetJoinCount(), 1);
  EXPECT_EQ(b->GetJoinCount(), 1);
  EXPECT_EQ(c->GetJoinCount(), 1);
  EXPECT_EQ(t1->GetStartJoined(), 1);
  EXPECT_EQ(t1->GetEndJoined(), 1);
  EXPECT_EQ(t2->GetStartJoined(), 1);
  EXPECT_EQ(t2->GetEndJoined(), 0);
  ASSERT_TRUE(ends.Starts.empty());
  ASSERT_EQ(ends.Ends.size(), 1u);
  const TConnFactor& r = *ends.Ends[0];
  EXPECT_EQ(r.Id, 1);
  EXPECT_EQ(r.Own.TrackID, t2->GetTrackID());
  // An end flag of 0 marks the end of a track or figure and 1 marks a start. Sequence numbers
  // count figures from 1, so the only segment of t2 is number 1.
  EXPECT_EQ(r.Own.EndFlag, 0);
  EXPECT_EQ(r.Own.SeqNo, 1);
  EXPECT_EQ(r.Own.Kind, kFactorSeg);
  EXPECT_EQ(r.Own.Point, At(2, 0));
  EXPECT_EQ(r.Own.StartLayer, 1);
  EXPECT_EQ(r.Own.EndLayer, 1);

  // The via wins over the segment ends at the same point; the own track is skipped.
  TConnFactorRefs out;
  EXPECT_FALSE(MatchLooseEndsToTrack(*t2, ends, out));
  // The match is written into the record held by ends, and out only refers to it, which is why r
  // can be read below without fetching it again.
  ASSERT_TRUE(MatchLooseEndsToTrack(*t1, ends, out));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(r.Matched, 1);
  EXPECT_EQ(r.Partner.TrackID, t1->GetTrackID());
  EXPECT_EQ(r.Partner.Kind, kFactorVia);
  // The via is the second of the three figures of t1. It spans layers 1 to 48, so it can meet a
  // loose end on either outer layer, whereas a segment offers only its own layer.
  EXPECT_EQ(r.Partner.SeqNo, 2);
  EXPECT_EQ(r.Partner.StartLayer, 1);
  EXPECT_EQ(r.Partner.EndLayer, 48);
  EXPECT_EQ(r.Partner.FigCount, 3);

  // A new track taken first numbers its records from 1 and is not counted twice.
  auto fresh = board.LooseTrack(c, b, {{'F', At(2, 3), At(3, 3)}});
  // Clearing the counts makes the final count of c come from this collection alone: one for the
  // start of fresh and one for the start of t2.
  for (TElecPad* p : {a, b, c}) p->SetJoinCount(0);
  TLooseEnds again;
  CollectLooseEndsForTrack(board.Net, *fresh, again);
  ASSERT_EQ(again.Starts.size(), 0u);
  // Both tracks end away from their end pads: fresh stops at (3, 3) and t2 at (2, 0). The record
  // of fresh comes first and carries track id 0, as the track is not in the net.
  ASSERT_EQ(again.Ends.size(), 2u);
  EXPECT_EQ(again.Ends[0]->Own.TrackID, 0);
  EXPECT_EQ(again.Ends[0]->Id, 1);
  EXPECT_EQ(again.Ends[0]->Own.Kind, kFactorFly);
  EXPECT_EQ(again.Ends[0]->Own.StartLayer, 1);
  EXPECT_EQ(again.Ends[0]->Own.EndLayer, 48);
  EXPECT_EQ(again.Ends[1]->Id, 2);
  EXPECT_EQ(c->GetJoinCount(), 2);
}

// A partner must have a figure that starts or ends at the loose point on a matching layer. Flying
// lines are passed over, and a point in the middle of a segment does not count as touching it.
TEST(LooseEnds, PartnerSearchByFigureAndLayer) {
  struct Row {
    const char* name;
    std::vector<Fig> other;  // figures of the touched track, from (0,0) to (4,0)
    std::int32_t looseLayer;
    bool found;
    std::uint8_t kind;
    std::int32_t seq;
    std::uint8_t endFlag;
  };
  const Row rows[] = {
      {"segment start", {{'F', At(0, 0), At(2, 0)}, {'S', At(2, 0), At(4, 0)}}, 1, true, kFactorSeg, 2, 1},
      {"segment end", {{'S', At(0, 0), At(2, 0)}, {'F', At(2, 0), At(4, 0)}}, 1, true, kFactorSeg, 1, 0},
      {"via before segment", {{'S', At(0, 0), At(2, 0)}, {'V', At(2, 0)}, {'S', At(2, 0), At(4, 0)}}, 1, true,
       kFactorVia, 2, 0},
      {"segment on another layer", {{'S', At(0, 0), At(2, 0), 48}, {'F', At(2, 0), At(4, 0)}}, 1, false, 0, -1, 0},
      {"only flying lines there", {{'F', At(0, 0), At(2, 0)}, {'F', At(2, 0), At(4, 0)}}, 1, false, 0, -1, 0},
      {"middle of a segment", {{'S', At(0, 0), At(4, 0)}}, 1, false, 0, -1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NetBoard board;
    TElecPad* a = board.Pad(At(0, 0));
    TElecPad* b = board.Pad(At(4, 0));
    TElecPad* c = board.Pad(At(2, 3));
    std::vector<Fig> other = row.other;
    TTrack* touched = board.Track(a, b, other);
    // This track is meant for b at (4, 0) but stops at (2, 0), so it yields the single loose end.
    // The touched track reaches both of its pads and yields none.
    board.Track(c, b, {{'S', At(2, 3), At(2, 0), row.looseLayer}});
    TLooseEnds ends;
    CollectLooseEnds(board.Net, ends);
    ASSERT_EQ(ends.Ends.size(), 1u);
    TConnFactorRefs out;
    EXPECT_EQ(MatchLooseEndsToTrack(*touched, ends, out), row.found);
    const TConnFactor& r = *ends.Ends[0];
    EXPECT_EQ(r.Matched, row.found ? 1 : 0);
    // Without a match the partner keeps its defaults, kind 0 and sequence number -1. Since 0 is
    // also a valid end flag, Matched is the field that tells the cases apart.
    EXPECT_EQ(r.Partner.Kind, row.kind);
    EXPECT_EQ(r.Partner.SeqNo, row.seq);
    EXPECT_EQ(r.Partner.EndFlag, row.endFlag);
  }
}

TEST(Chains, LeafToLeafNetGivesOnlyCompleteChains) {
  NetBoard board;
  TElecPad* a = board.Pad(At(0, 0));
  TElecPad* b = board.Pad(At(4, 0));
  TElecPad* c = board.Pad(At(0, 2));
  TElecPad* d = board.Pad(At(4, 2));
  board.Track(a, b, {{'S', At(0, 0), At(4, 0)}});
  // The second track finishes with a flying line and is still filed as complete: the list is
  // chosen by the end pads, not by how much is routed.
  board.Track(c, d, {{'S', At(0, 2), At(2, 2)}, {'F', At(2, 2), At(4, 2)}});
  Prepared run(board.Net);
  EXPECT_TRUE(run.Ends.Starts.empty());
  EXPECT_TRUE(run.Ends.Ends.empty());
  EXPECT_EQ(Lists(run.Chains), "complete[1:t1 5/5, 2:t2 5/5]");
  std::vector<TElecPad*> pads;
  run.Chains.CollectRepresentativePads(pads);
  // Each complete chain gives one representative, here the pad at its start.
  EXPECT_EQ(pads, (std::vector<TElecPad*>{a, c}));
}

TEST(Chains, JoinThroughPassThroughPads) {
  // a - b - c: b holds exactly two tracks, the chain runs a to c.
  {
    NetBoard board;
    TElecPad* a = board.Pad(At(0, 0));
    TElecPad* b = board.Pad(At(2, 0));
    TElecPad* c = board.Pad(At(4, 0));
    board.Track(a, b, {{'S', At(0, 0), At(2, 0)}});
    board.Track(b, c, {{'S', At(2, 0), At(4, 0)}});
    Prepared run(board.Net);
    // The tracks read t2+t1 although the chain starts at a, so their order in the list must not be
    // taken as the order from start to end.
    EXPECT_EQ(Lists(run.Chains), "complete[1:t2+t1 5/5]");
    const TChain& chain = *run.Chains.GetCompleteList()[0];
    EXPECT_TRUE(chain.GetStart().IsPad(a->GetComponentID(), 1));
    EXPECT_TRUE(chain.GetEnd().IsPad(c->GetComponentID(), 1));
  }
  // a - b - c - d with c - b in the middle running backwards: the double
  // pass-through chain goes into a waiting one first.
  {
    NetBoard board;
    TElecPad* a = board.Pad(At(0, 0));
    TElecPad* b = board.Pad(At(2, 0));
    TElecPad* c = board.Pad(At(4, 0));
    TElecPad* d = board.Pad(At(6, 0));
    board.Track(a, b, {{'S', At(0, 0), At(2, 0)}});
    // Pads b and c each hold two track ends, so this track is 6/6 and has no fixed end of its own.
    // Its direction is against its neighbours, so joining has to match pads whichever end of a
    // track lies on them.
    board.Track(c, b, {{'S', At(4, 0), At(2, 0)}});
    board.Track(c, d, {{'S', At(4, 0), At(5, 1)}, {'F', At(5, 1), At(6, 0)}});
    Prepared run(board.Net);
    EXPECT_EQ(Lists(run.Chains), "complete[1:t3+t1+t2 5/5]");
    // The flying line in t3 does not show here: the stored route kind of this complete chain has
    // not been worked out after preparation, unlike that of the closed chains in the tests below.
    EXPECT_EQ(run.Chains.GetCompleteList()[0]->GetStoredRouteKind(), crkUnknown);
  }
}

TEST(Chains, ClosedChainsAndRepresentatives) {
  // A track that leaves p and comes back to it: p holds two joined ends.
  NetBoard board;
  TElecPad* p = board.Pad(At(0, 0));
  board.Track(p, p, {{'S', At(0, 0), At(2, 2)}, {'S', At(2, 2), At(0, 0)}});
  Prepared run(board.Net);
  // Both ends of the one track are counted at p, which makes it a pass-through pad whose two ends
  // belong to the same chain.
  EXPECT_EQ(p->GetJoinCount(), 2);
  EXPECT_EQ(Lists(run.Chains), "closed[1:t1 6/6]");
  EXPECT_EQ(run.Chains.GetClosedList()[0]->GetState(), csClosed);
  EXPECT_EQ(run.Chains.GetClosedList()[0]->GetStoredRouteKind(), crkRouted);
  // A ring is one link more than it needs (of copper only, nothing to take).
  EXPECT_EQ(run.Chains.GetClosedList()[0]->GetRedundant(), 1);
  std::vector<TElecPad*> pads;
  run.Chains.CollectRepresentativePads(pads);
  EXPECT_EQ(pads, std::vector<TElecPad*>{p});
}

TEST(Chains, StarHangsItsLeavesOffTheJunction) {
  NetBoard board;
  TElecPad* j = board.Pad(At(2, 2));
  for (TPoint leaf : {At(0, 2), At(4, 2), At(2, 4)}) board.Track(j, board.Pad(leaf), {{'S', At(2, 2), leaf}});
  // A fourth track leaves its leaf towards j and stops short, touching nothing.
  board.Track(board.Pad(At(0, 0)), j, {{'S', At(0, 0), At(1, 1)}});
  Prepared run(board.Net);
  EXPECT_EQ(run.Arrows.GetPadArrowCount(), 1);
  // Three joined ends make j a junction, and the sign turns negative once it has its pad arrow.
  // This is why the leaf chains show kind 4 at j rather than 7.
  EXPECT_EQ(j->GetJoinCount(), -3);
  // The leaves hang off the junction; a chain filed dangling at once is never
  // numbered. None gives a representative pad.
  EXPECT_EQ(Lists(run.Chains), "dangling[0:t4 5/0, 3:t3 4/5, 2:t2 4/5, 1:t1 4/5]");
  std::vector<TElecPad*> pads;
  run.Chains.CollectRepresentativePads(pads);
  EXPECT_TRUE(pads.empty());
}

// What is removed depends on the route kind. A closing track made of one flying line is deleted,
// leaving one track of two. In a partly routed ring both tracks stay and its flying line is marked
// as connected by copper. A ring of copper is left untouched and keeps the closed state.
TEST(Chains, RedundantRingsAreReduced) {
  struct Row {
    const char* name;
    std::vector<Fig> back;  // q -> p
    std::uint8_t routeKind;
    std::int32_t tracksLeft;
    std::int32_t hiddenFlies;
  };
  const Row rows[] = {
      {"ring closed by one flying line", {{'F', At(4, 0), At(0, 0)}}, crkFly, 1, 0},
      {"ring closed by a partly routed track", {{'S', At(4, 0), At(2, 2)}, {'F', At(2, 2), At(0, 0)}}, crkPartly, 2,
       1},
      {"ring of copper", {{'S', At(4, 0), At(2, 2)}, {'S', At(2, 2), At(0, 0)}}, crkRouted, 2, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NetBoard board;
    TElecPad* p = board.Pad(At(0, 0));
    TElecPad* q = board.Pad(At(4, 0));
    board.Track(p, q, {{'S', At(0, 0), At(4, 0)}});
    std::vector<Fig> back = row.back;
    board.Track(q, p, back);
    Prepared run(board.Net);
    ASSERT_EQ(Lists(run.Chains), "closed[1:t2+t1 6/6]");
    // The reference is used again after the reduction, so the reduced chain has to stay in the
    // closed list and only change its state.
    const TChain& ring = *run.Chains.GetClosedList()[0];
    EXPECT_EQ(ring.GetRedundant(), 1);
    EXPECT_EQ(ring.GetStoredRouteKind(), row.routeKind);
    run.Chains.RemoveRedundant(board.Net);
    EXPECT_EQ(board.Net.GetTrackCount(), row.tracksLeft);
    EXPECT_EQ(ring.GetState(), row.routeKind == crkRouted ? csClosed : csReduced);
    std::int32_t hidden = 0;
    for (std::int32_t i = 0; i < board.Net.GetTrackCount(); ++i) {
      // Track ids have to equal the position in the net plus one, also after a track has been
      // deleted.
      EXPECT_EQ(board.Net.GetTrack(i)->GetTrackID(), i + 1);
      // The flag is 0 or 1, so the sum is the number of flying lines hidden in the tracks that are
      // left.
      for (const auto& f : board.Net.GetTrack(i)->FlyLines()) hidden += f->GetCopperConnected();
    }
    EXPECT_EQ(hidden, row.hiddenFlies);
    EXPECT_TRUE(run.Chains.GetDeleteList().empty());
  }
}

TEST(Chains, LoopCandidatesOfANewTrack) {
  struct Row {
    const char* name;
    std::vector<Fig> old;  // p -> q, already in the net
    bool found;
  };
  const Row rows[] = {
      {"old connection is a flying line", {{'F', At(0, 0), At(4, 0)}}, true},
      {"old connection is copper", {{'S', At(0, 0), At(4, 0)}}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NetBoard board;
    TElecPad* p = board.Pad(At(0, 0));
    TElecPad* q = board.Pad(At(4, 0));
    std::vector<Fig> old = row.old;
    TTrack* existing = board.Track(p, q, old);
    auto fresh = board.LooseTrack(p, q, {{'S', At(0, 0), At(2, 2)}, {'S', At(2, 2), At(4, 0)}});
    TLooseEnds ends;
    // This has to run before the chains are built, because the joined flags and pad counts it sets
    // decide how the tracks are filed. With both tracks counted, p and q hold two ends each and
    // the tracks close into a ring.
    CollectLooseEndsForTrack(board.Net, *fresh, ends);
    TChainSystem chains;
    std::vector<TTrack*> out;
    EXPECT_EQ(chains.BuildForLoopSearch({fresh.get(), existing}, board.Net, out), row.found);
    ASSERT_NE(chains.GetNewTrackChain(), nullptr);
    // The chain of the new track holds both tracks, but the candidates name only the existing one:
    // the new track is never offered as its own loop.
    EXPECT_EQ(chains.GetNewTrackChain()->GetTrackCount(), 2);
    EXPECT_EQ(out, std::vector<TTrack*>{existing});
  }
  // A new track that closes nothing: no candidates, the chains are sorted.
  NetBoard board;
  TElecPad* p = board.Pad(At(0, 0));
  TElecPad* q = board.Pad(At(4, 0));
  auto fresh = board.LooseTrack(p, q, {{'S', At(0, 0), At(4, 0)}});
  TLooseEnds ends;
  CollectLooseEndsForTrack(board.Net, *fresh, ends);
  TChainSystem chains;
  std::vector<TTrack*> out;
  EXPECT_FALSE(chains.BuildForLoopSearch({fresh.get()}, board.Net, out));
  // With no other track at p and q both are leaf pads, so the chain is complete. The t0 is the id
  // of a track that is not in the net.
  EXPECT_EQ(Lists(chains), "complete[1:t0 5/5]");
  EXPECT_EQ(chains.GetNewTrackChain(), chains.GetCompleteList()[0].get());
}

}  // namespace
}  // namespace board
