// Copper blocks grown from a net's arrows, and logical blocks joined by flying
// lines and partly routed chains.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/editor/connectivity/LogicBlock.h"
#include "board/editor/connectivity/tests/ConnectivityFixtures.h"

namespace board {
namespace {

// The copper blocks of a prepared net after the first chain loading, as
// "b0[n pads, m tracks] ..." with the representative pads' component ids.
struct Grown {
  TPhyCoppSys Copper;
  std::string Shape;
  std::vector<std::int32_t> Representatives;

  explicit Grown(Prepared& run) {
    run.Arrows.LoadChains(run.Chains, 1);
    for (std::int32_t i = 0; i < run.Arrows.GetTrackArrowCount(); ++i)
      Copper.AddTrackArrow(run.Arrows.GetTrackArrow(i));
    for (std::int32_t i = 0; i < run.Arrows.GetPadArrowCount(); ++i) Copper.AddPadArrow(run.Arrows.GetPadArrow(i));
    for (std::int32_t i = 0; i < Copper.GetBlockCount(); ++i) {
      const TCoppBlock& b = *Copper.GetBlock(i);
      Shape += (Shape.empty() ? "" : " ") + std::to_string(b.GetPadArrows().size()) + "p" +
               std::to_string(b.GetTrackArrows().size()) + "t" + std::to_string(b.GetOpen().size()) + "o";
    }
    std::vector<TElecPad*> pads;
    Copper.CollectRepresentativePads(pads);
    for (const TElecPad* p : pads) Representatives.push_back(p->GetComponentID());
  }
};

TEST(CopperBlocks, GrowFromTheArrowsOfSmallNets) {
  struct Row {
    const char* name;
    void (*build)(NetBoard&);
    const char* shape;  // per block: pad arrows, track arrows, open chains
    std::vector<std::int32_t> representatives;
  };
  const Row rows[] = {
      {"star: one junction pad with three tracks",
       [](NetBoard& b) {
         TElecPad* j = b.Pad(At(0, 0));
         b.Track(j, b.Pad(At(2, 0)), {{'S', At(0, 0), At(2, 0)}});
         b.Track(j, b.Pad(At(0, 2)), {{'S', At(0, 0), At(0, 2)}});
         b.Track(j, b.Pad(At(-2, 0)), {{'S', At(0, 0), At(-2, 0)}});
       },
       "1p0t0o",
       {1}},
      {"chain: two junction pads joined by one routed chain through a pass pad",
       [](NetBoard& b) {
         TElecPad* j = b.Pad(At(0, 0));
         TElecPad* k = b.Pad(At(4, 0));
         TElecPad* m = b.Pad(At(2, 0));
         b.Track(j, m, {{'S', At(0, 0), At(2, 0)}});
         b.Track(m, k, {{'S', At(2, 0), At(4, 0)}});
         for (std::int32_t y : {2, -2}) {
           b.Track(j, b.Pad(At(0, y)), {{'S', At(0, 0), At(0, y)}});
           b.Track(k, b.Pad(At(4, y)), {{'S', At(4, 0), At(4, y)}});
         }
       },
       "2p0t0o",
       {2}},  // the later pad arrow's block absorbed the earlier one
      {"two stars apart",
       [](NetBoard& b) {
         for (std::int32_t x : {0, 10}) {
           TElecPad* j = b.Pad(At(x, 0));
           for (std::int32_t y : {2, -2, 4})
             b.Track(j, b.Pad(At(x + 1, y)), {{'S', At(x, 0), At(x + 1, y)}});
         }
       },
       "1p0t0o 1p0t0o",
       {1, 5}},
      {"T-contact: a track ends at a via on another track",
       [](NetBoard& b) {
         TElecPad* a = b.Pad(At(0, 0));
         TElecPad* c = b.Pad(At(4, 0));
         b.Track(a, c, {{'S', At(0, 0), At(2, 0)}, {'V', At(2, 0)}, {'S', At(2, 0), At(4, 0), 48}});
         b.Track(b.Pad(At(2, 3)), b.Pad(At(2, 9)), {{'S', At(2, 3), At(2, 0)}});
       },
       "0p1t0o",  // the touching track's chain hangs off a leaf pad: not open
       {1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NetBoard board;
    row.build(board);
    Prepared run(board.Net);
    Grown grown(run);
    EXPECT_EQ(grown.Shape, row.shape);
    EXPECT_EQ(grown.Representatives, row.representatives);
  }
}

TEST(CopperBlocks, EveryBlockIsOneGroupOfJunctionPadsJoinedByCopper) {
  // A row of junction pads, each with three leaf tracks; neighbours are joined
  // through a pass pad by a fixed pattern. The groups are computed here from the
  // tracks alone.
  NetBoard board;
  constexpr std::int32_t kJunctions = 40;
  std::vector<TElecPad*> junctions;
  std::vector<std::int32_t> group(kJunctions);
  for (std::int32_t i = 0; i < kJunctions; ++i) {
    const std::int32_t x = 10 * i;
    junctions.push_back(board.Pad(At(x, 0)));
    for (std::int32_t y : {3, -3, 5})
      board.Track(junctions[i], board.Pad(At(x + 1, y)), {{'S', At(x, 0), At(x + 1, y)}});
    group[i] = i;
    if (i > 0 && (i * 7) % 5 < 3) {
      TElecPad* pass = board.Pad(At(x - 5, 0));
      board.Track(junctions[i - 1], pass, {{'S', At(x - 10, 0), At(x - 5, 0)}});
      board.Track(pass, junctions[i], {{'S', At(x - 5, 0), At(x, 0)}});
      group[i] = group[i - 1];
    }
  }
  Prepared run(board.Net);
  Grown grown(run);
  std::vector<std::vector<TElecPad*>> expected(kJunctions);
  for (std::int32_t i = 0; i < kJunctions; ++i) expected[group[i]].push_back(junctions[i]);
  std::erase_if(expected, [](const auto& g) { return g.empty(); });
  ASSERT_EQ(grown.Copper.GetBlockCount(), static_cast<std::int32_t>(expected.size()));
  std::vector<std::vector<TElecPad*>> actual;
  for (std::int32_t b = 0; b < grown.Copper.GetBlockCount(); ++b) {
    std::vector<TElecPad*> pads;
    for (const TPadArrow* a : grown.Copper.GetBlock(b)->GetPadArrows()) pads.push_back(a->GetPad());
    std::sort(pads.begin(), pads.end(), [](auto* l, auto* r) { return l->GetComponentID() < r->GetComponentID(); });
    EXPECT_TRUE(grown.Copper.GetBlock(b)->GetOpen().empty());
    actual.push_back(pads);
  }
  std::sort(actual.begin(), actual.end(), [](const auto& l, const auto& r) {
    return l.front()->GetComponentID() < r.front()->GetComponentID();
  });
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(grown.Representatives.size(), expected.size());
}

// Hand-made arrows and chains for the joining rules.
struct Kit {
  NetBoard Board;
  std::vector<std::unique_ptr<TChain>> ChainStore;
  std::vector<std::unique_ptr<TPadArrow>> PadStore;

  TChain* Chain(std::int32_t id, std::uint8_t fresh = 0) {
    ChainStore.push_back(std::make_unique<TChain>());
    ChainStore.back()->SetId(id);
    ChainStore.back()->SetNewTrack(fresh);
    return ChainStore.back().get();
  }
  // A pad arrow on a new pad whose open list holds the chains.
  TPadArrow* Arrow(std::vector<TChain*> open, std::uint8_t fresh = 0) {
    PadStore.push_back(std::make_unique<TPadArrow>());
    TPadArrow* a = PadStore.back().get();
    a->SetPad(Board.Pad(At(static_cast<std::int32_t>(PadStore.size()), 0)));
    for (TChain* c : open) a->Add(c, blOpen);
    a->SetNewTrack(fresh);
    return a;
  }
};

TEST(CopperBlocks, TrackArrowJoinsABlockThroughAPadOrALinkWithoutSharedChains) {
  NetBoard board;
  TElecPad* a = board.Pad(At(0, 0));
  TElecPad* b = board.Pad(At(4, 0));
  TElecPad* c = board.Pad(At(0, 4));
  TTrack* t1 = board.Track(a, b, {{'S', At(0, 0), At(4, 0)}});
  TTrack* t2 = board.Track(a, c, {{'S', At(0, 0), At(0, 4)}});
  TTrack* t3 = board.Track(c, b, {{'S', At(0, 4), At(2, 4)}, {'F', At(2, 4), At(4, 4)}, {'S', At(4, 4), At(4, 0)}});
  t1->SetJoinedFlags(1, 0);
  t2->SetJoinedFlags(1, 0);  // t2 starts on t1's joined start pad a
  t3->SetJoinedFlags(0, 0);
  TAllGroupSys arrows;
  TConnFactorRefs matched;
  std::vector<TSigFly*> flies;
  for (TTrack* t : {t1, t2, t3}) arrows.AddTrack(t, matched, flies);
  ASSERT_EQ(arrows.GetTrackArrowCount(), 4);
  TTrackArrow& p1 = *arrows.GetTrackArrow(2);  // t3's pieces, split at its flying line
  TTrackArrow& p2 = *arrows.GetTrackArrow(3);
  p2.AddLinkedId(arrows.GetTrackArrow(0)->GetId());  // p2 reaches t1

  TPhyCoppSys copper;
  for (std::int32_t i = 0; i < 4; ++i) copper.AddTrackArrow(arrows.GetTrackArrow(i));
  // t1 + t2 by pad a, then p2 by its link; p1 stands alone.
  ASSERT_EQ(copper.GetBlockCount(), 2);
  EXPECT_EQ(copper.GetBlock(0)->GetTrackArrows().ToVector(), (std::vector<TTrackArrow*>{&p1}));
  EXPECT_EQ(copper.GetBlock(1)->GetTrackArrows().size(), 3u);
  EXPECT_EQ(p2.GetLinkedId(0), -1);  // the link is used up
  std::vector<TElecPad*> pads;
  copper.CollectRepresentativePads(pads);
  EXPECT_EQ(pads, (std::vector<TElecPad*>{a}));  // p1 has no pad: no representative

  // The flying line lies next to both pieces of t3: in different blocks it joins
  // them logically; then the joined blocks give one representative.
  TSigFly& line = *flies.at(0);
  TLogicSys logic;
  EXPECT_EQ(logic.FindBlocksOfFly(line), 0);
  TCoppBlockRefs found;
  copper.FindBlocksOfFly(found, line, 0);
  ASSERT_EQ(found.size(), 2u);
  logic.Join(found);
  EXPECT_EQ(logic.GetBlockCount(), 1);
  EXPECT_EQ(line.GetCopperConnected(), 0);
  pads.clear();
  copper.CollectRepresentativePads(pads);
  EXPECT_TRUE(pads.empty());
  logic.CollectRepresentativePads(pads);
  EXPECT_EQ(pads, (std::vector<TElecPad*>{a}));

  // Once both pieces are in one copper block, the line is joined by copper.
  TPhyCoppSys one;
  p2.AddLinkedId(p1.GetId());
  one.AddTrackArrow(&p1);
  one.AddTrackArrow(&p2);
  ASSERT_EQ(one.GetBlockCount(), 1);
  found.clear();
  one.FindBlocksOfFly(found, line, 0);
  EXPECT_TRUE(found.empty());
  EXPECT_EQ(line.GetCopperConnected(), 1);
}

TEST(LogicalBlocks, ChainsJoinCopperBlocksOnceAndMarkTheRedundant) {
  Kit kit;
  TChain* twice = kit.Chain(9);
  TChain* x = kit.Chain(1);
  TChain* y = kit.Chain(2);
  TChain* z = kit.Chain(3);
  TChain* lone = kit.Chain(4);
  TPhyCoppSys copper;
  copper.AddPadArrow(kit.Arrow({twice, twice, x, z, lone}));  // A
  copper.AddPadArrow(kit.Arrow({x}));                          // B, shares x: absorbs A
  ASSERT_EQ(copper.GetBlockCount(), 1);
  EXPECT_EQ(Describe(copper.GetBlock(0)->GetOpen()), "9: 0/0, 9: 0/0, 3: 0/0, 4: 0/0");
  copper.AddPadArrow(kit.Arrow({y}));  // C
  copper.AddPadArrow(kit.Arrow({}));   // D: no chain, a block of its own
  copper.AddPadArrow(kit.Arrow({y, z}));  // E: shares z with A+B
  ASSERT_EQ(copper.GetBlockCount(), 2);   // D, and E with C (by y) and A+B (by z)
  TLogicSys logic;
  TCoppBlockRefs found;

  // A chain standing twice in one block is redundant and joins nothing.
  EXPECT_EQ(logic.FindBlocksOfChain(*twice), 0);
  copper.FindBlocksOfChain(found, *twice, 0);
  EXPECT_TRUE(found.empty());
  EXPECT_EQ(twice->GetRedundant(), 1);
  // A chain reaching one copper block and no logical block joins nothing.
  EXPECT_EQ(logic.FindBlocksOfChain(*lone), 0);
  copper.FindBlocksOfChain(found, *lone, 0);
  ASSERT_EQ(found.size(), 1u);
  logic.Join(found);
  EXPECT_EQ(logic.GetBlockCount(), 0);
  EXPECT_EQ(lone->GetRedundant(), 0);
  EXPECT_EQ(copper.GetBlock(1)->GetInLogicBlock(), 0);
}

TEST(LogicalBlocks, SecondLogicalBlockReachedMergesIntoTheFirst) {
  Kit kit;
  TChain* ab = kit.Chain(1);
  TChain* cd = kit.Chain(2);
  TChain* join = kit.Chain(3);
  TChain* more = kit.Chain(4);
  // Five lone copper blocks; the partly routed chains reach their arrows in the
  // second loading and are collected into the blocks afterwards.
  TPhyCoppSys copper;
  std::vector<TPadArrow*> arrows;
  for (std::int32_t i = 0; i < 5; ++i) {
    arrows.push_back(kit.Arrow({}));
    copper.AddPadArrow(arrows.back());
  }
  const std::vector<std::vector<TChain*>> second = {{ab}, {ab, join}, {cd, join}, {cd}, {}};
  for (std::size_t i = 0; i < 5; ++i)
    for (TChain* c : second[i]) arrows[i]->Add(c, blOpen);
  copper.CollectArrowChains();
  ASSERT_EQ(copper.GetBlockCount(), 5);
  EXPECT_EQ(Describe(copper.GetBlock(1)->GetOpen()), "1: 0/0, 3: 0/0");
  TLogicSys logic;
  for (TChain* c : {ab, cd}) {
    TCoppBlockRefs found;
    ASSERT_EQ(logic.FindBlocksOfChain(*c), 0);
    copper.FindBlocksOfChain(found, *c, 0);
    ASSERT_EQ(found.size(), 2u);
    logic.Join(found);
  }
  ASSERT_EQ(logic.GetBlockCount(), 2);
  EXPECT_EQ(logic.FindBlocksOfChain(*join), 2);
  ASSERT_EQ(logic.GetBlockCount(), 1);
  EXPECT_EQ(logic.GetBlock(0)->GetCopperBlocks().size(), 4u);
  EXPECT_EQ(logic.GetBlock(0)->GetJoiningChains(), (std::vector<TChain*>{join}));
  EXPECT_EQ(logic.GetRemembered(), nullptr);
  // A chain reaching the logical block once and one free copper block adds it.
  copper.GetBlock(4)->Add(more, blOpen);
  logic.GetBlock(0)->Add(more, blOpen);
  TCoppBlockRefs found;
  EXPECT_EQ(logic.FindBlocksOfChain(*more), 1);
  copper.FindBlocksOfChain(found, *more, 1);
  ASSERT_EQ(found.size(), 1u);
  logic.Join(found);
  EXPECT_EQ(logic.GetBlock(0)->GetCopperBlocks().size(), 5u);
  std::vector<TElecPad*> pads;
  copper.CollectRepresentativePads(pads);
  EXPECT_TRUE(pads.empty());
  logic.CollectRepresentativePads(pads);
  EXPECT_EQ(pads.size(), 1u);
}

TEST(LoopSearch, NewTrackClosingABlockOnItselfIsALoop) {
  Kit kit;
  TChain* fresh = kit.Chain(1, 1);
  TChain* old = kit.Chain(2);
  {
    // The arrow reaches a block through the new track's chain and an old one.
    TPhyCoppSys copper;
    copper.AddPadArrow(kit.Arrow({fresh, old}));
    std::vector<TChain*> loop;
    EXPECT_TRUE(copper.AddPadArrowChecked(kit.Arrow({fresh, old}), loop));
    EXPECT_EQ(loop, (std::vector<TChain*>{old}));
    EXPECT_EQ(copper.GetBlockCount(), 1);  // left as it was
    EXPECT_EQ(copper.GetBlock(0)->GetOpen().size(), 2u);
  }
  {
    // Through the new track's chain alone: no loop, the block is absorbed.
    TPhyCoppSys copper;
    copper.AddPadArrow(kit.Arrow({fresh}, 1));
    std::vector<TChain*> loop;
    EXPECT_FALSE(copper.AddPadArrowChecked(kit.Arrow({fresh, old}), loop));
    EXPECT_TRUE(loop.empty());
    ASSERT_EQ(copper.GetBlockCount(), 1);
    EXPECT_EQ(Describe(copper.GetBlock(0)->GetOpen()), "2: 0/0");
    EXPECT_EQ(copper.GetBlock(0)->GetNewTrack(), 1);
    // A chain standing twice in the new track's block closes a loop; elsewhere it
    // is redundant.
    TChain* partly = kit.Chain(7);
    copper.GetBlock(0)->Add(partly, blOpen);
    copper.GetBlock(0)->Add(partly, blOpen);
    TCoppBlockRefs found;
    EXPECT_TRUE(copper.FindBlocksOfChainChecked(found, *partly, 0));
    EXPECT_EQ(partly->GetRedundant(), 0);
    TLogicSys logic;
    bool loopFound = true;
    EXPECT_EQ(logic.FindBlocksOfChainChecked(*partly, loopFound), 0);
    EXPECT_FALSE(loopFound);
    TPhyCoppSys plain;
    plain.AddPadArrow(kit.Arrow({partly, partly}));
    EXPECT_FALSE(plain.FindBlocksOfChainChecked(found, *partly, 0));
    EXPECT_EQ(partly->GetRedundant(), 1);
  }
}

}  // namespace
}  // namespace board
