// The loose-end index of a net: which ends of its tracks stay off their pads, and
// which figure of another track each of them lands on.
#include <gtest/gtest.h>

#include <random>

#include "board/editor/connectivity/PadCellSystem.h"
#include "board/editor/connectivity/tests/ConnectivityFixtures.h"

namespace board {
namespace {

// A blind via style spanning layers 3..4 for the span tests.
struct BlindVias {
  ViaTable table{Shapes(Shape(3, 200000, 200000), Shape(4, 200000, 200000))};
  BlindVias() {
    TVia* style = table.table.FindViaByID(1);
    style->SetThrough(0);
    style->SetStartLayer(3);
    style->SetEndLayer(4);
  }
  void AddTo(TTrack& track, TPoint at, std::int32_t seqNo) {
    auto via = table.Via(at);
    via->SetSeqNo(seqNo);
    track.AddVia(static_cast<const TBaseElecVia*>(via.get()));
  }
};

TDuanPointInfo End(TPoint p, std::int32_t first, std::int32_t last) {
  TDuanPointInfo r;
  r.Point = p;
  r.StartLayer = first;
  r.EndLayer = last;
  r.Active = 1;
  return r;
}

TEST(LooseEndSearch, SequenceAndAnyEndSearchOnOneTrack) {
  NetBoard b;
  TElecPad* p0 = b.Pad(At(0, 0));
  TElecPad* p1 = b.Pad(At(12, 0));
  // 1 S 0,0-2,0 L1 | 2 V 2,0 | 3 S 2,0-4,0 L2 | 4 S 4,0-6,0 L2 | 5 F 6,0-8,0 |
  // 6 S 8,0-10,0 L1 | 7 blind via 10,0 (3..4) | 8 S 10,0-12,0 L3
  TTrack* t = b.Track(p0, p1,
                      {{'S', At(0, 0), At(2, 0), 1}, {'V', At(2, 0)}, {'S', At(2, 0), At(4, 0), 2},
                       {'S', At(4, 0), At(6, 0), 2}, {'F', At(6, 0), At(8, 0)}, {'S', At(8, 0), At(10, 0), 1}});
  BlindVias blind;
  blind.AddTo(*t, At(10, 0), 7);
  TTrackSeg s;
  s.SetSeqNo(8);
  s.SetStartPoint(At(10, 0));
  s.SetEndPoint(At(12, 0));
  s.SetLayer(3);
  t->AddSeg(static_cast<const TBaseTrackSeg*>(&s));

  struct Row {
    const char* name;
    TPoint point;
    std::int32_t first, last;
    std::int32_t sequence, anyEnd;  // found number, -1 none
  };
  const Row rows[] = {
      {"start of segment 4; any-end meets segment 3's end first", At(4, 0), 2, 2, 4, 3},
      {"segment ends on another layer", At(4, 0), 1, 1, -1, -1},
      {"through via whatever the span", At(2, 0), 5, 5, 2, 2},
      {"flying line after a segment ending there", At(6, 0), 2, 2, 5, 4},
      {"flying line, segment on another layer", At(6, 0), 1, 1, -1, -1},
      {"end point of the last segment: any-end only", At(12, 0), 3, 3, -1, 8},
      {"blind via, overlapping span", At(10, 0), 4, 6, 7, 7},
      {"blind via, span apart; the segment end on layer 1", At(10, 0), 1, 2, -1, 6},
      {"flying-line span 1..48 at the track start", At(0, 0), 1, 48, 1, 1},
      {"nothing at the point", At(3, 0), 1, 48, -1, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TDuanPointInfo seq = End(row.point, row.first, row.last);
    EXPECT_EQ(seq.SearchTrack(t), row.sequence != -1);
    EXPECT_EQ(seq.FoundNumber, row.sequence == -1 ? 0 : row.sequence);
    EXPECT_EQ(seq.FoundTrackID, row.sequence == -1 ? -1 : t->GetTrackID());
    TDuanPointInfo any = End(row.point, row.first, row.last);
    EXPECT_EQ(any.SearchTrackAnyEnd(*t), row.anyEnd != -1);
    EXPECT_EQ(any.FoundNumber, row.anyEnd == -1 ? 0 : row.anyEnd);
    // A found end is not searched again.
    if (row.sequence != -1) {
      EXPECT_FALSE(seq.SearchTrack(t));
    }
  }
  TDuanPointInfo none = End(At(4, 0), 2, 2);
  EXPECT_FALSE(none.SearchTrack(nullptr));
  EXPECT_EQ(none.FoundTrackID, -1);
}

TEST(LooseEndIndex, LoadSearchAndFind) {
  NetBoard b;
  TElecPad* p0 = b.Pad(At(0, 0));
  TElecPad* p1 = b.Pad(At(10, 0));
  TElecPad* p2 = b.Pad(At(5, 5));
  TElecPad* p3 = b.Pad(At(0, 9));
  // 1: both ends on their pads.
  TTrack* t1 = b.Track(p0, p1, {{'S', At(0, 0), At(5, 0)}, {'S', At(5, 0), At(10, 0)}});
  // 2: starts on segment ends of track 1 (and on its own segment), ends on p2.
  TTrack* t2 = b.Track(p0, p2, {{'S', At(5, 0), At(5, 5)}});
  // 3: starts on p3, ends loose on track 4's via, listed after it.
  TTrack* t3 = b.Track(p3, p2, {{'S', At(0, 9), At(3, 9)}});
  // 4: a via on the way; 5: both ends loose on nothing.
  TTrack* t4 = b.Track(p3, p2, {{'S', At(0, 9), At(3, 9)}, {'V', At(3, 9)}, {'S', At(3, 9), At(5, 5), 48}});
  TTrack* t5 = b.Track(p0, p1, {{'S', At(1, 1), At(2, 1)}});

  TPadCellSystem cells;
  cells.LoadAndSearch(b.Net);
  ASSERT_EQ(cells.GetCount(), 5);
  EXPECT_EQ(cells.GetRecord(5), nullptr);
  EXPECT_EQ(cells.GetRecord(-1), nullptr);
  EXPECT_EQ(cells.GetNet(), &b.Net);

  const TTrackDuanInfo& r1 = *cells.GetRecord(0);
  EXPECT_EQ(r1.GetLooseEnds(), 0);
  EXPECT_EQ(r1.GetStart()->Active, 0);
  EXPECT_EQ(r1.GetEnd()->Active, 0);
  EXPECT_EQ(r1.GetStart()->OwnerTrackID, -1);

  const TDuanPointInfo* s2 = cells.FindEnd(t2->GetTrackID(), 1);
  ASSERT_NE(s2, nullptr);
  EXPECT_EQ(cells.GetRecord(1)->GetLooseEnds(), 1);
  EXPECT_EQ(s2->WhichEnd, 1);
  EXPECT_EQ(s2->OwnerTrackID, t2->GetTrackID());
  EXPECT_EQ(s2->FoundTrackID, t1->GetTrackID());
  EXPECT_EQ(s2->FoundNumber, 1);  // segment 1's end comes first in list order
  EXPECT_EQ(cells.FindEnd(t2->GetTrackID(), 2)->Active, 0);

  const TDuanPointInfo* e3 = cells.FindEnd(t3->GetTrackID(), 2);
  EXPECT_EQ(cells.GetRecord(2)->GetLooseEnds(), 2);
  EXPECT_EQ(e3->FoundTrackID, t4->GetTrackID());
  EXPECT_EQ(e3->FoundNumber, 2);  // the via before the segment ending there

  EXPECT_EQ(cells.GetRecord(4)->GetLooseEnds(), 3);
  EXPECT_EQ(cells.FindEnd(t5->GetTrackID(), 1)->FoundTrackID, -1);
  std::int32_t id = 0;
  EXPECT_FALSE(cells.GetRecord(4)->SameFoundTrack(id));
  EXPECT_EQ(cells.FindEnd(99, 1), nullptr);
  EXPECT_EQ(cells.FindEnd(t1->GetTrackID(), 3), nullptr);

  // The sequence search from a plain load: only the track searched is met.
  cells.Load(b.Net, t4);
  EXPECT_EQ(cells.GetCurrentTrack(), t4);
  EXPECT_EQ(cells.FindEnd(t2->GetTrackID(), 1)->FoundTrackID, -1);
  cells.SearchTrack(*t1);
  EXPECT_EQ(cells.FindEnd(t2->GetTrackID(), 1)->FoundNumber, 2);  // segment 2 starts at 5,0
  EXPECT_EQ(cells.FindEnd(t3->GetTrackID(), 2)->FoundTrackID, -1);

  // Refresh: without a track, an unsearched end searches the net in order.
  TTrackDuanInfo fresh;
  fresh.Load(*t3);
  EXPECT_TRUE(fresh.Refresh(nullptr, b.Net));
  EXPECT_EQ(fresh.GetEnd()->FoundTrackID, t4->GetTrackID());
  EXPECT_FALSE(fresh.Refresh(nullptr, b.Net));  // already found: nothing to do

  cells.Clear();
  EXPECT_EQ(cells.GetCount(), 0);
  EXPECT_EQ(cells.GetNet(), nullptr);
}

TEST(LooseEndIndex, SameFoundTrackAndUnselectedLoad) {
  NetBoard b;
  TElecPad* p0 = b.Pad(At(0, 0));
  TElecPad* p1 = b.Pad(At(10, 0));
  TTrack* base = b.Track(p0, p1, {{'S', At(0, 0), At(4, 0)}, {'S', At(4, 0), At(6, 0)}, {'S', At(6, 0), At(10, 0)}});
  TTrack* bridge = b.Track(p0, p1, {{'S', At(4, 0), At(4, 3)}, {'S', At(4, 3), At(6, 0)}});
  TTrackDuanInfo info;
  info.Load(*bridge);
  EXPECT_EQ(info.GetLooseEnds(), 3);
  EXPECT_TRUE(info.Refresh(base, b.Net));
  std::int32_t id = -5;
  EXPECT_TRUE(info.SameFoundTrack(id));
  EXPECT_EQ(id, base->GetTrackID());
  EXPECT_EQ(info.GetStart()->FoundNumber, 2);
  EXPECT_EQ(info.GetEnd()->FoundNumber, 3);

  // A selected end figure leaves its end out of the unselected load.
  bridge->FindSegBySeqNo(1)->SetSelected(1);
  TTrackDuanInfo unselected;
  unselected.LoadUnselected(*bridge);
  EXPECT_EQ(unselected.GetLooseEnds(), 2);
  EXPECT_EQ(unselected.GetStart()->Active, 0);
  EXPECT_EQ(unselected.GetNetID(), bridge->GetNetID());
}

// The indexed search of LoadAndSearch against the plain definition: every loose
// end tries every other track in the net's order with the any-end search.
TEST(LooseEndIndex, IndexedSearchMatchesTheWalkOnGeneratedNets) {
  std::mt19937 random(31);
  std::int32_t found = 0;
  std::int32_t missed = 0;
  for (int round = 0; round < 20; ++round) {
    NetBoard b;
    BlindVias blind;
    std::vector<TElecPad*> pads;
    for (int i = 0; i < 6; ++i) pads.push_back(b.Pad(At(i * 10, 20)));
    const auto grid = [&] { return At(static_cast<std::int32_t>(random() % 5), static_cast<std::int32_t>(random() % 5)); };
    for (int k = 0; k < 40; ++k) {
      std::vector<Fig> figs;
      TPoint p = grid();
      const int n = 1 + static_cast<int>(random() % 4);
      for (int j = 0; j < n; ++j) {
        const unsigned kind = random() % 4;
        if (kind == 0) {
          figs.push_back({'V', p});
        } else if (kind == 1) {
          const TPoint q = grid();
          figs.push_back({'F', p, q});
          p = q;
        } else {
          const TPoint q = grid();
          figs.push_back({'S', p, q, static_cast<std::int32_t>(1 + random() % 4)});
          p = q;
        }
      }
      TTrack* t = b.Track(pads[random() % pads.size()], pads[random() % pads.size()], figs);
      if (random() % 3 == 0) blind.AddTo(*t, grid(), n + 1);
    }
    TPadCellSystem cells;
    cells.LoadAndSearch(b.Net);
    for (std::int32_t i = 0; i < b.Net.GetTrackCount(); ++i) {
      TTrackDuanInfo walked;
      walked.Load(*b.Net.GetTrack(i));
      for (TDuanPointInfo* r : {walked.GetStart(), walked.GetEnd()}) {
        if (r->Active != 1) continue;
        for (std::int32_t j = 0; j < b.Net.GetTrackCount(); ++j)
          if (j != i) r->SearchTrackAnyEnd(*b.Net.GetTrack(j));
      }
      const TTrackDuanInfo& indexed = *cells.GetRecord(i);
      ASSERT_EQ(indexed.GetLooseEnds(), walked.GetLooseEnds());
      EXPECT_EQ(indexed.GetStart()->FoundTrackID, walked.GetStart()->FoundTrackID) << round << "/" << i;
      EXPECT_EQ(indexed.GetStart()->FoundNumber, walked.GetStart()->FoundNumber) << round << "/" << i;
      EXPECT_EQ(indexed.GetEnd()->FoundTrackID, walked.GetEnd()->FoundTrackID) << round << "/" << i;
      EXPECT_EQ(indexed.GetEnd()->FoundNumber, walked.GetEnd()->FoundNumber) << round << "/" << i;
      for (const TDuanPointInfo* r : {walked.GetStart(), walked.GetEnd()})
        if (r->Active == 1) ++(r->FoundTrackID == -1 ? missed : found);
    }
  }
  EXPECT_GT(found, 100);
  EXPECT_GT(missed, 100);
}

}  // namespace
}  // namespace board
