// The whole-board checker finds each kind of fault put into a clean hand-made
// board: copper of two nets too near (segment, arc, via, pads of each shape,
// poured copper, free copper), an open segment end, and list entries that
// refer to freed or doubly listed objects. The clean board and the kept
// 1,000-part board report nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bench/SynthBoard.h"
#include "board/editor/testing/BoardChecker.h"
#include "board/editor/testing/TestBoards.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board::testing {
namespace {

// An oblong through-hole pad and a round one, beside the route field.
constexpr const char* kExtraFootprints = R"(footprint OBL
  pad 1 0 0 circle 1.6 0.8 0 0.5
end
footprint RND
  pad 1 0 0 circle 1.0 1.0 0 0.5
end
)";

std::unique_ptr<TBrevanDatabase> Build(const std::string& extra, bool pour = true) {
  std::string text = kRouteFieldBoard;
  // The extra footprints go before the nets, the extra records at the end.
  const std::size_t nets = text.find("net SIG");
  text.insert(nets, kExtraFootprints);
  text += extra;
  bench::TSynthDescription description;
  std::string error;
  EXPECT_TRUE(bench::ReadSynthDescription(text, description, error)) << error;
  auto db = std::make_unique<TBrevanDatabase>();
  bench::BuildSynthBoard(description, *db);
  db->GetNetSystem().ApplyTopologies();
  if (pour) TDealSmartCopper(db.get()).RepourBoard(1);
  return db;
}

TSingleNet& Net(TBrevanDatabase& db, const char* name) {
  const TNetClass& all = *db.GetNetSystem().AllNets();
  for (std::int32_t i = 0; i < all.GetNetCount(); ++i)
    if (all.GetNet(i)->GetName() == name) return *all.GetNet(i);
  ADD_FAILURE() << "no net " << name;
  return *all.GetNet(0);
}

TEST(BoardChecker, TheHandMadeBoardIsClean) {
  const auto db = Build("");
  const TBoardCheckReport r = CheckBoard(*db);
  EXPECT_TRUE(r.Clean()) << r.Text();
  EXPECT_GT(r.Objects, 10);
  EXPECT_EQ(r.SegmentEnds, 4);
}

TEST(BoardChecker, TheKeptSyntheticBoardIsClean) {
  bench::TSynthDescription description;
  std::string error;
  ASSERT_TRUE(bench::ReadSynthFile(SUITE_SYNTH_DATA_DIR "/synth-1000-tiles1.txt", description, error)) << error;
  TBrevanDatabase db;
  bench::BuildSynthBoard(description, db);
  db.GetNetSystem().ApplyTopologies();
  TDealSmartCopper(&db).RepourBoard(1);
  const TBoardCheckReport r = CheckBoard(db);
  EXPECT_TRUE(r.Clean()) << r.Text();
  EXPECT_GT(r.Objects, 5000);
  EXPECT_GT(r.SegmentEnds, 2000);
}

// Copper of two nets too near, each kind of object once; the description
// records are added to the clean board.
TEST(BoardChecker, CopperOfTwoNetsTooNearIsFound) {
  struct Case {
    const char* Name;
    const char* Extra;
  };
  const Case cases[] = {
      // A W2 segment 0.3 mm beside the SIG pad of R1 (its edge at 5.825 + 0.4):
      // 0.3 - 0.125 - 0.4 < 0.2 apart, ends on W2's track.
      {"segment by a rectangular pad", "seg 6.5 9 6.5 21 top 0.25 W2\nseg 6.5 9 12.825 9 top 0.25 W2\n"
                                       "seg 6.5 21 12.825 21 top 0.25 W2\n"},
      {"via by a rectangular pad", "via 5.825 15.9 0.6 0.3 W1\n"},
      {"two oblong pads", "part O1 OBL 30 5\npin O1 1 W1\npart O2 OBL 31.7 5\npin O2 1 W2\n"},
      {"round pad by an oblong one", "part O3 OBL 30 10\npin O3 1 W1\npart O4 RND 30 11.05\npin O4 1 W2\n"},
      {"two segments", "seg 20.6 10 20.6 12 top 0.25 SIG\n"},
  };
  for (const Case& c : cases) {
    const auto db = Build(c.Extra);
    const TBoardCheckReport r = CheckBoard(*db);
    EXPECT_GT(r.Clearance, 0) << c.Name << "\n" << r.Text();
  }
}

// A segment of another net laid through a pour after it was filled.
TEST(BoardChecker, PouredCopperTooNearIsFound) {
  const auto db = Build("pour top W2 24 2 38 12\n");
  const TBoardCheckReport clean = CheckBoard(*db);
  ASSERT_TRUE(clean.Clean()) << clean.Text();
  ASSERT_GT(clean.PourReport.Elements, 0);
  TTrack* track = Net(*db, "SIG").AddNewTrack();
  TTrackSeg seg;
  seg.SetLayer(1);
  seg.SetWidth(bench::MmToUnits(0.25));
  seg.SetStartPoint(MmPoint(30, 7));
  seg.SetEndPoint(MmPoint(32, 7));
  track->AddSeg(&seg);
  const TBoardCheckReport r = CheckBoard(*db);
  EXPECT_GT(r.Clearance, 0) << r.Text();
}

// A free copper line of W1 across SIG's pad, and an arc of W2 through the
// W1 wall.
TEST(BoardChecker, FreeCopperAndArcsTooNearAreFound) {
  {
    const auto db = Build("");
    TPCBLine line;
    line.SetLayer(1);
    line.SetNetID(Net(*db, "W1").GetNetID());
    line.SetWidth(bench::MmToUnits(0.2));
    line.SetStartPoint(MmPoint(5, 14));
    line.SetEndPoint(MmPoint(7, 16));
    db->GetPlanarSystem().AddLine(&line, 0);
    const TBoardCheckReport r = CheckBoard(*db);
    EXPECT_GT(r.Clearance, 0) << r.Text();
  }
  {
    const auto db = Build("");
    TTrack* track = Net(*db, "W2").GetTrack(0);
    ASSERT_NE(track, nullptr);
    // A half circle from W2's wall end over to the far side of the W1 wall
    // and back: it crosses x 20.825.
    TTrackSeg arc;
    arc.SetLayer(1);
    arc.SetWidth(bench::MmToUnits(0.25));
    arc.SetIsArc(1);
    arc.SetStartPoint(MmPoint(12.825, 21));
    arc.SetEndPoint(MmPoint(12.825, 9));
    arc.SetArcCenter(MmPoint(12.825, 15));
    arc.SetRadius(bench::MmToUnits(9));
    track->AddSeg(&arc);
    const TBoardCheckReport r = CheckBoard(*db);
    EXPECT_GT(r.Clearance, 0) << r.Text();
  }
}

TEST(BoardChecker, AnOpenSegmentEndIsFound) {
  const auto db = Build("seg 5.825 15 8 15 top 0.25 SIG\n");
  const TBoardCheckReport r = CheckBoard(*db);
  EXPECT_EQ(r.OpenEnds, 1) << r.Text();
  EXPECT_EQ(r.Clearance, 0) << r.Text();
}

// A component freed from class 0 while a user class still lists it, a net
// listed twice by a net class, a pad listed by two nets: each found by
// address, without reading what it points at.
TEST(BoardChecker, ListsReferringToFreedOrDoubledObjectsAreFound) {
  {
    const auto db = Build("");
    TComponentSystem& components = db->GetComponentSystem();
    TPCBComponentClass* all = components.FindClassByID(0);
    TPCBComponentClass* user = components.AddClass();
    user->SetName("Mine");
    user->AddMember(all->GetComponent(0));
    all->DeleteComponentByID(all->GetComponent(0)->GetID());
    const TBoardCheckReport r = CheckBoard(*db);
    EXPECT_EQ(r.Lists, 1) << r.Text();
    // The user class lets go of the freed entry before the board goes.
    user->ForgetMembers();
  }
  {
    const auto db = Build("");
    TNetClass* user = db->GetNetSystem().AddNewClass();
    user->AddNetRef(&Net(*db, "W1"));
    user->AddNetRef(&Net(*db, "W1"));
    const TBoardCheckReport r = CheckBoard(*db);
    EXPECT_EQ(r.Lists, 1) << r.Text();
  }
  {
    const auto db = Build("");
    Net(*db, "W2").AddPad(Net(*db, "W1").GetPad(0));
    const TBoardCheckReport r = CheckBoard(*db);
    EXPECT_GE(r.Lists, 1) << r.Text();
  }
}

}  // namespace
}  // namespace board::testing
