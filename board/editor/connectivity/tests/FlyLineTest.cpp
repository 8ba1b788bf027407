// The flying lines of a net rebuilt: repaired track ends, copper-duplicating
// lines deleted or hidden, a star of new lines over the groups that stand apart.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "board/editor/connectivity/NetComb.h"
#include "board/editor/connectivity/TrackNormalise.h"
#include "board/editor/connectivity/tests/ConnectivityFixtures.h"
#include "board/model/nets/NetClass.h"

namespace board {
namespace {

// Joins the FigureKinds text of each track with "; " in list order, so a net without tracks gives
// the empty string, which the "one pad" row expects. A change in track order, pads or hidden flags
// shows up as a different string.
std::string Describe(const TSingleNet& net) {
  std::string text;
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i)
    text += (text.empty() ? "" : "; ") + FigureKinds(*net.GetTrack(i));
  return text;
}

// What every run leaves: ids 1..n in list order, the counter n, no join counts
// or joined flags, and figure numbers 1..count on every track.
void ExpectSettled(const TSingleNet& net) {
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) {
    const TTrack& t = *net.GetTrack(i);
    EXPECT_EQ(t.GetTrackID(), i + 1);
    EXPECT_EQ(t.GetStartJoined(), 0);
    EXPECT_EQ(t.GetEndJoined(), 0);
    for (std::int32_t n = 1; n <= t.GetFigCount(); ++n) {
      // The three lookups add up to the number of figure kinds that use n. Numbers 1, 2, 2 on a
      // segment, a via and a line fail twice: 2 is found in two kinds and 3 in none. Two segments
      // both numbered 1 pass at 1 but leave 2 unfound.
      const bool one = (t.FindSegBySeqNo(n) != nullptr) + (t.FindViaBySeqNo(n) != nullptr) +
                       (t.FindFlyBySeqNo(n) != nullptr) == 1;
      EXPECT_TRUE(one) << "track " << i + 1 << " number " << n;
    }
  }
  EXPECT_EQ(net.GetLastTrackID(), net.GetTrackCount());
  for (const TElecPad* p : net.GetPadList()) EXPECT_EQ(p->GetJoinCount(), 0);
}

// Three leaf tracks on the pad make it a junction.
void Junction(NetBoard& b, TElecPad* pad, std::int32_t x, std::int32_t y) {
  // Each call adds three pads, which take the next three component ids, so where a builder calls
  // this decides the ids in its expected string. With pads 1 to 3 placed first, the leaves of the
  // first junction are 4 to 6 and those of the second 7 to 9. Three tracks are the least that
  // count, as the fixture's Prepared also asks for a join count above 2.
  for (std::int32_t dy : {3, 4, 5}) b.Track(pad, b.Pad(At(x + 1, y + dy)), {{'S', At(x, y), At(x + 1, y + dy)}});
}

TEST(FlyLines, RebuildSmallNets) {
  struct Row {
    const char* name;
    // A plain function pointer, so the lambdas below capture nothing and build the whole net from
    // the board they are given.
    void (*build)(NetBoard&);
    const char* tracks;  // the net's tracks afterwards, in list order
  };
  // Pad ids in the expected strings are component ids, counted from 1 in the order of the Pad
  // calls. Reordering those calls, or adding a pad in the middle, changes the strings even when
  // the net is the same.
  const Row rows[] = {
      {"one pad", [](NetBoard& b) { b.Pad(At(0, 0)); }, ""},
      {"three pads without tracks: a star from the first",
       [](NetBoard& b) {
         b.Pad(At(0, 0));
         b.Pad(At(5, 0));
         b.Pad(At(0, 5));
       },
       "1-2 F; 1-3 F"},
      {"chain joined by copper: nothing new",
       [](NetBoard& b) {
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(2, 0));
         TElecPad* p3 = b.Pad(At(4, 0));
         b.Track(p1, p2, {{'S', At(0, 0), At(2, 0)}});
         b.Track(p2, p3, {{'S', At(2, 0), At(4, 0)}});
       },
       "1-2 S; 2-3 S"},
      {"two chains apart and an isolated pad: the isolated pad leads the star",
       [](NetBoard& b) {
         // Three groups, {1 2}, {3 4} and {5}, need two lines. Pad 5 starts both although it was
         // added last. The line to the second group ends on pad 3 at (0 9), not on pad 4 at (2 9),
         // which is nearer to (9 9), so the end is not picked by distance.
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(2, 0));
         TElecPad* p3 = b.Pad(At(0, 9));
         TElecPad* p4 = b.Pad(At(2, 9));
         b.Pad(At(9, 9));
         b.Track(p1, p2, {{'S', At(0, 0), At(2, 0)}});
         b.Track(p3, p4, {{'S', At(0, 9), At(2, 9)}});
       },
       "1-2 S; 3-4 S; 5-1 F; 5-3 F"},
      {"star: a junction pad and an isolated pad",
       [](NetBoard& b) {
         TElecPad* j = b.Pad(At(0, 0));
         Junction(b, j, 0, 0);
         b.Pad(At(20, 0));
       },
       "1-2 S; 1-3 S; 1-4 S; 5-1 F"},
      {"loop of copper with a single line across it: the line goes",
       [](NetBoard& b) {
         // Copper joins pads 1 and 2 twice, directly and over pad 3. The tenth track is nothing
         // but a line between them, so the whole track goes and nine remain.
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(4, 0));
         TElecPad* p3 = b.Pad(At(2, 3));
         Junction(b, p1, 0, 0);
         Junction(b, p2, 4, 0);
         b.Track(p1, p3, {{'S', At(0, 0), At(2, 3)}});
         b.Track(p3, p2, {{'S', At(2, 3), At(4, 0)}});
         b.Track(p1, p2, {{'S', At(0, 0), At(4, 0)}});
         b.Track(p1, p2, {{'F', At(0, 0), At(4, 0)}});
       },
       "1-4 S; 1-5 S; 1-6 S; 2-7 S; 2-8 S; 2-9 S; 1-3 S; 3-2 S; 1-2 S"},
      {"single line between pads that copper joins: deleted",
       [](NetBoard& b) {
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(4, 0));
         Junction(b, p1, 0, 0);
         Junction(b, p2, 4, 0);
         b.Track(p1, p2, {{'S', At(0, 0), At(4, 0)}});
         b.Track(p1, p2, {{'F', At(0, 0), At(4, 0)}});
       },
       "1-3 S; 1-4 S; 1-5 S; 2-6 S; 2-7 S; 2-8 S; 1-2 S"},
      {"partly routed connection that copper already joins: its line is hidden",
       [](NetBoard& b) {
         // Unlike a single line, this line shares its track with a segment. The track and the line
         // both stay, and the line is only marked as copper connected, which FigureKinds prints as
         // h.
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(4, 0));
         Junction(b, p1, 0, 0);
         Junction(b, p2, 4, 0);
         b.Track(p1, p2, {{'S', At(0, 0), At(4, 0)}});
         b.Track(p1, p2, {{'S', At(0, 0), At(2, -2)}, {'F', At(2, -2), At(4, 0)}});
       },
       "1-3 S; 1-4 S; 1-5 S; 2-6 S; 2-7 S; 2-8 S; 1-2 S; 1-2 Sh"},
      {"partly routed loop from a pad back to it: its line is hidden",
       [](NetBoard& b) {
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(4, 0));
         b.Track(p1, p1, {{'S', At(0, 0), At(2, 2)}, {'F', At(2, 2), At(0, 0)}});
         b.Track(p1, p2, {{'S', At(0, 0), At(4, 0)}});
       },
       "1-1 Sh; 1-2 S"},
      {"single line from a junction pad back to it: deleted",
       [](NetBoard& b) {
         TElecPad* p1 = b.Pad(At(0, 0));
         Junction(b, p1, 0, 0);
         b.Track(p1, p1, {{'F', At(0, 0), At(0, 0)}});
       },
       "1-2 S; 1-3 S; 1-4 S"},
      {"two partly routed links from a pass-through pad to a junction: one line is hidden",
       [](NetBoard& b) {
         // The copper of the two links stops at (4 1) and (4 -1), so with both lines showing pads
         // 1 and 2 would be joined in a ring. The first track in the list keeps its line and the
         // second one's is hidden. Pad 3 has no other connection, so its single line stays.
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(8, 0));
         TElecPad* p3 = b.Pad(At(4, 8));
         b.Track(p1, p2, {{'S', At(0, 0), At(4, 1)}, {'F', At(4, 1), At(8, 0)}});
         b.Track(p1, p2, {{'S', At(0, 0), At(4, -1)}, {'F', At(4, -1), At(8, 0)}});
         b.Track(p3, p2, {{'F', At(4, 8), At(8, 0)}});
       },
       "1-2 SF; 1-2 Sh; 3-2 F"},
      {"old line beside a branch ending at a via of a partly routed track: deleted",
       [](NetBoard& b) {
         // The branch names pad 1 as its end, but its copper stops on the via at (4 0). Through
         // that via copper already joins pads 3 and 1, which makes the old 3-1 line needless. The
         // line from the via to (8 0) is still the one way to pad 2.
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(8, 0));
         TElecPad* p3 = b.Pad(At(4, 6));
         b.Track(p1, p2, {{'S', At(0, 0), At(4, 0)}, {'V', At(4, 0)}, {'F', At(4, 0), At(8, 0)}});
         b.Track(p3, p1, {{'S', At(4, 6), At(4, 0)}});
         b.Track(p3, p1, {{'F', At(4, 6), At(0, 0)}});
       },
       "1-2 SVF; 3-1 S"},
      {"old line and the branch's own pad beyond the partly routed track's line: the old line goes, the needed one stays",
       [](NetBoard& b) {
         // Here the branch names pad 2, which lies beyond the line of the first track. What counts
         // is where the copper ends: the via at (4 0) is on pad 1's side, so the 3-1 line goes
         // while the line inside the first track must stay.
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(8, 0));
         TElecPad* p3 = b.Pad(At(4, 6));
         b.Track(p1, p2, {{'S', At(0, 0), At(4, 0)}, {'V', At(4, 0)}, {'F', At(4, 0), At(8, 0)}});
         b.Track(p3, p2, {{'S', At(4, 6), At(4, 0)}});
         b.Track(p3, p1, {{'F', At(4, 6), At(0, 0)}});
       },
       "1-2 SVF; 3-2 S"},
      {"old lines beside a partly routed track and its branch: both go",
       [](NetBoard& b) {
         // The single 1-2 line runs beside the first track's own line to pad 2, and one of them is
         // enough. The one inside the partly routed track is kept, so it still reads SVF, and the
         // track that is only a line is removed.
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(8, 0));
         TElecPad* p3 = b.Pad(At(4, 6));
         b.Track(p1, p2, {{'S', At(0, 0), At(4, 0)}, {'V', At(4, 0)}, {'F', At(4, 0), At(8, 0)}});
         b.Track(p3, p2, {{'S', At(4, 6), At(4, 0)}});
         b.Track(p1, p2, {{'F', At(0, 0), At(8, 0)}});
         b.Track(p3, p1, {{'F', At(4, 6), At(0, 0)}});
       },
       "1-2 SVF; 3-2 S"},
      {"track stopping short of its pad: a line to the pad closes it",
       [](NetBoard& b) {
         // The copper ends at (3 0) and the pad is at (4 0). The gap is closed by a flying line
         // added to the same track as figure 2, not by a new track.
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(4, 0));
         b.Track(p1, p2, {{'S', At(0, 0), At(3, 0)}});
       },
       "1-2 SF"},
      {"track start short of its pad: the line goes in front",
       [](NetBoard& b) {
         // The added line takes number 1, so the existing segment has to move up to 2 for the
         // figure numbers to stay in running order.
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(4, 0));
         b.Track(p1, p2, {{'S', At(1, 0), At(4, 0)}});
       },
       "1-2 FS"},
      {"track short of its pad, another pad nearer: that pad becomes its end",
       [](NetBoard& b) {
         // The copper ends at (4 0), one unit from pad 3 at (4 1) but five from its own pad 2 at
         // (9 0). The track is re-ended on pad 3 with a line over the gap. That leaves pad 2
         // isolated, hence the new 2-1 line.
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(9, 0));
         b.Pad(At(4, 1));
         b.Track(p1, p2, {{'S', At(0, 0), At(4, 0)}});
       },
       "1-3 SF; 2-1 F"},
      {"newly routed track absorbs the partly routed twin it ends on",
       [](NetBoard& b) {
         // The second track ends at (2 2), exactly where the first one's line stops and its copper
         // begins. The new segment takes the place of that line, and one fully routed track
         // remains of the two.
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(4, 0));
         b.Track(p1, p2, {{'F', At(0, 0), At(2, 2)}, {'S', At(2, 2), At(4, 0)}});
         b.Track(p1, p2, {{'S', At(0, 0), At(2, 2)}});
       },
       "1-2 SS"},
      {"newly routed track from the far pad absorbs the twin's copper before its line",
       [](NetBoard& b) {
         // The second track starts at (2 2) on layer 48, under the via that ends the twin's
         // copper. The merged track keeps the twin's three copper figures in order, drops its line
         // and puts the new segment fourth.
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(4, 0));
         b.Track(p1, p2,
                 {{'S', At(0, 0), At(1, 1)}, {'S', At(1, 1), At(2, 2)}, {'V', At(2, 2)}, {'F', At(2, 2), At(4, 0)}});
         b.Track(p1, p2, {{'S', At(2, 2), At(4, 0), 48}});
       },
       "1-2 SSVS"},
      {"track ending at a via of another track: the via joins them",
       [](NetBoard& b) {
         // The second track names pad 4 at (2 9) but its copper ends on the via at (2 0). An end
         // resting on a via gets no closing line, so the track stays a bare S. Pad 4 is then
         // reached by nothing and gets a line of its own to pad 1.
         TElecPad* p1 = b.Pad(At(0, 0));
         TElecPad* p2 = b.Pad(At(4, 0));
         TElecPad* p3 = b.Pad(At(2, 4));
         TElecPad* p4 = b.Pad(At(2, 9));
         b.Track(p1, p2, {{'S', At(0, 0), At(2, 0)}, {'V', At(2, 0)}, {'S', At(2, 0), At(4, 0), 48}});
         b.Track(p3, p4, {{'S', At(2, 4), At(2, 0)}});
       },
       "1-2 SVS; 3-4 S; 4-1 F"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NetBoard board;
    board.Net.SetNetID(3);
    row.build(board);
    RebuildNet(&board.Net);
    EXPECT_EQ(Describe(board.Net), row.tracks);
    ExpectSettled(board.Net);
  }
}

TEST(FlyLines, LineHiddenByCopperShowsAgainOnceTheCopperIsGone) {
  NetBoard board;
  board.Net.SetNetID(3);
  TElecPad* p1 = board.Pad(At(0, 0));
  TElecPad* p2 = board.Pad(At(4, 0));
  Junction(board, p1, 0, 0);
  Junction(board, p2, 4, 0);
  board.Track(p1, p2, {{'S', At(0, 0), At(4, 0)}});
  board.Track(p1, p2, {{'S', At(0, 0), At(2, -2)}, {'F', At(2, -2), At(4, 0)}});
  RebuildNet(&board.Net);
  // Index 7 is the eighth track: six junction leaves, the routed twin, then the partly routed one.
  // The rebuild has numbered ids from 1 in list order, so the twin at index 6 has id 7, which the
  // deletion below relies on.
  ASSERT_EQ(FigureKinds(*board.Net.GetTrack(7)), "1-2 Sh");
  board.Net.DeleteTrackByID(7);  // the routed twin
  RebuildNet(&board.Net);
  EXPECT_EQ(Describe(board.Net), "1-3 S; 1-4 S; 1-5 S; 2-6 S; 2-7 S; 2-8 S; 1-2 SF");
}

TEST(FlyLines, CopiedFiguresRunForwardOrTurnedRound) {
  NetBoard board;
  TElecPad* p1 = board.Pad(At(0, 0));
  TElecPad* p2 = board.Pad(At(9, 0));
  TTrack* source = board.Track(p1, p2,
                               {{'F', At(0, 0), At(1, 0)}, {'S', At(1, 0), At(3, 0)}, {'V', At(3, 0)},
                                {'S', At(3, 0), At(9, 0), 48}});
  source->FindSegBySeqNo(2)->SetIsArc(1);
  TTrack* target = board.Track(p1, p2, {{'S', At(9, 5), At(9, 0)}});
  // Source figures 2 to 4 go in from number 2 on, turned round because the direction argument is
  // 0. Source 4 becomes target 2, running (9 0) to (3 0), the via stays in the middle, and source
  // 2 becomes target 4, running (3 0) to (1 0).
  CopyTrackFigures(*target, *source, 2, 0, 2, 4);
  EXPECT_EQ(FigureKinds(*target), "1-2 SSVS");
  EXPECT_EQ(target->FindSegBySeqNo(2)->GetStartPoint(), At(9, 0));
  EXPECT_EQ(target->FindSegBySeqNo(2)->GetEndPoint(), At(3, 0));
  EXPECT_EQ(target->FindSegBySeqNo(4)->GetEndPoint(), At(1, 0));
  // Only SetIsArc was called on the source, yet the copy has direction 1: an arc run backwards has
  // to turn the other way to keep its shape.
  EXPECT_EQ(target->FindSegBySeqNo(4)->GetArcDirection(), 1);
  EXPECT_EQ(target->FindSegBySeqNo(4)->GetTrackID(), target->GetTrackID());
  // Figures added behind the existing one move the track's end point to the last copied end, (1
  // 0), and leave its start alone.
  EXPECT_EQ(target->GetStartPoint(), At(9, 5));
  EXPECT_EQ(target->GetEndPoint(), At(1, 0));

  TTrack* forward = board.Track(p1, p2, {{'S', At(0, 5), At(0, 0)}});
  // Makes room first: the track's own segment moves from number 1 to 3, so the two copied figures
  // can take 1 and 2 without a clash. Copied in front, they set the start point and leave the end
  // point as it was.
  forward->ShiftSeqNos(1, 2);
  CopyTrackFigures(*forward, *source, 1, 1, 1, 2);
  EXPECT_EQ(FigureKinds(*forward), "1-2 FSS");
  EXPECT_EQ(forward->GetStartPoint(), At(0, 0));
  EXPECT_EQ(forward->GetEndPoint(), At(0, 0));
}

TEST(FlyLines, RefreshNetClassNormalisesNoNetButNeverRebuildsIt) {
  NetBoard board;
  TNetClass all;
  all.AddNoNet();
  TSingleNet* noNet = all.GetNet(0);
  TSingleNet* net = all.AddNewNet();
  for (TSingleNet* n : {noNet, net}) {
    TElecPad* a = board.Pad(At(0, 0), n);
    board.Pad(At(5, 0), n);
    TElecPad* c = board.Pad(At(0, 5), n);
    // Two flying lines in a row are one line once normalised.
    board.Track(a, c, {{'F', At(0, 0), At(0, 2)}, {'F', At(0, 2), At(0, 5)}}, n);
  }
  RefreshNetClass(all);
  // The two lines are merged into one, but pad 2 still has no line to it. A rebuild would have
  // added one, as it does for pad 5 in the other net.
  EXPECT_EQ(Describe(*noNet), "1-3 F");
  EXPECT_EQ(Describe(*net), "4-6 F; 5-4 F");  // the isolated pad leads
  ExpectSettled(*net);
}

// A class of many generated nets (more than are refreshed in order), each net's
// pads and tracks made from the seed; with `crossing`, a track of the fifth net
// ends on a pad of the sixth.
void ManyNets(NetBoard& board, TNetClass& all, std::uint32_t seed, bool crossing) {
  std::mt19937 random(seed);
  // Gives 0 to n-1, so n must be above zero. The engine's sequence is fixed by the standard and
  // the remainder is plain arithmetic, so two calls of ManyNets with one seed build equal classes,
  // which the comparison below depends on.
  const auto pick = [&](std::int32_t n) { return static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(n)); };
  all.AddNoNet();
  std::vector<std::vector<TElecPad*>> padsOf;
  for (std::int32_t n = 1; n < 300; ++n) {
    TSingleNet* net = all.AddNewNet();
    std::vector<TElecPad*>& pads = padsOf.emplace_back();
    // One net far larger than the others, as a board's ground is.
    const std::int32_t padCount = n == 7 ? 400 : 2 + pick(8);
    // Each net has a cell of its own, 40 units wide and 45 high, with 19 pads in a row. Even the
    // net of 400 pads fits: its last column is at 18 * 2 = 36 and its last row at 399 / 19 * 2 =
    // 42. Larger pad counts would need a larger cell, or pads of different nets would meet.
    for (std::int32_t k = 0; k < padCount; ++k) pads.push_back(board.Pad(At(n % 20 * 40 + k % 19 * 2, n / 20 * 45 + k / 19 * 2), net));
    for (std::int32_t k = pick(2 * padCount); k > 0; --k) {
      TElecPad* a = pads[static_cast<std::size_t>(pick(padCount))];
      TElecPad* b = pads[static_cast<std::size_t>(pick(padCount))];
      if (a == b) continue;
      const TPoint pa = a->GetPosition(), pb = b->GetPosition();
      const TPoint m{(pa.X + pb.X) / 2 + 7 * kMil, (pa.Y + pb.Y) / 2 + 3 * kMil};
      switch (pick(5)) {
        case 0: board.Track(a, b, {{'S', pa, pb}}, net); break;
        case 1: board.Track(a, b, {{'S', pa, m}, {'F', m, pb}}, net); break;
        case 2: board.Track(a, b, {{'F', pa, pb}}, net); break;
        case 3: board.Track(a, b, {{'F', pa, m}, {'F', m, pb}}, net); break;  // one line once normalised
        default: board.Track(a, b, {{'S', pa, m}}, net); break;
      }
    }
  }
  if (crossing) {
    // padsOf has no entry for the no-net at index 0, so padsOf[4] belongs to GetNet(5) and
    // padsOf[5] to GetNet(6).
    TElecPad* own = padsOf[4][0];
    TElecPad* other = padsOf[5][0];
    board.Track(own, other, {{'S', own->GetPosition(), other->GetPosition()}}, all.GetNet(5));
  }
}

// The nets of a large class are refreshed side by side: each ends as it does
// refreshed alone (normalised, re-bound, rebuilt), and a class where a track ends
// on another net's pad ends as refreshed in order.
TEST(FlyLines, RefreshNetClassOfManyNetsEndsAsEachNetAlone) {
  for (const bool crossing : {false, true}) {
    SCOPED_TRACE(crossing ? "a track ends on another net's pad" : "every net apart");
    // The boards own the pads while the nets hold plain pointers to them, so the boards are
    // declared first and outlive both classes.
    NetBoard board, alone;
    TNetClass all, expected;
    ManyNets(board, all, 11, crossing);
    ManyNets(alone, expected, 11, crossing);
    RefreshNetClass(all);
    // Each step is finished for the whole class before the next begins. The no-net at index 0 is
    // normalised only, so the other two loops start at 1, and it is also left out of the settled
    // check below.
    for (std::int32_t i = 0; i < expected.GetNetCount(); ++i) NormaliseNetTracks(*expected.GetNet(i));
    for (std::int32_t i = 1; i < expected.GetNetCount(); ++i) RebindNetTrackEnds(*expected.GetNet(i));
    for (std::int32_t i = 1; i < expected.GetNetCount(); ++i) RebuildNet(expected.GetNet(i));
    ASSERT_EQ(all.GetNetCount(), expected.GetNetCount());
    for (std::int32_t i = 0; i < all.GetNetCount(); ++i) {
      EXPECT_EQ(Describe(*all.GetNet(i)), Describe(*expected.GetNet(i))) << "net " << i;
      if (!crossing && i > 0) ExpectSettled(*all.GetNet(i));
    }
  }
}

// Generated nets checked by code that knows nothing of chains and blocks: pads
// and figures are joined where their points meet (through pads and vias only, so
// points meeting are copper meeting), flying lines only where not hidden.
class Joins {
 public:
  // The index of a new point is the current size of Parent, and the entry pushed makes it its own
  // root, so map and vector must grow together. Layers are not part of the key: points above each
  // other are one node.
  std::int32_t Node(TPoint p) {
    auto [it, added] = Nodes.try_emplace({p.X, p.Y}, static_cast<std::int32_t>(Parent.size()));
    if (added) Parent.push_back(it->second);
    return it->second;
  }
  // Walks to the root and halves the path on the way by pointing each visited node at its
  // grandparent. With 0>1>2>3, Find(0) sets the parent of 0 to 2, steps there, and returns 3.
  std::int32_t Find(std::int32_t n) {
    while (Parent[n] != n) n = Parent[n] = Parent[Parent[n]];
    return n;
  }
  // Either Node call may grow Parent. C++17 works out the right side of an assignment first, so
  // the reference on the left is taken after Node(b) has done its push_back.
  void Join(TPoint a, TPoint b) { Parent[Find(Node(a))] = Find(Node(b)); }
  // A point not seen before is added as a group of its own, so a pad that no figure touches counts
  // as apart from the rest.
  bool Joined(TPoint a, TPoint b) { return Find(Node(a)) == Find(Node(b)); }

 private:
  std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> Nodes;
  std::vector<std::int32_t> Parent;
};

void JoinCopper(const TSingleNet& net, Joins& joins, bool withLines) {
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) {
    const TTrack& t = *net.GetTrack(i);
    // Vias need no join of their own: the segments on both layers end at the via's point, and that
    // is already one node.
    for (const auto& s : t.Segments()) joins.Join(s->GetStartPoint(), s->GetEndPoint());
    if (!withLines) continue;
    for (const auto& f : t.FlyLines())
      if (f->GetCopperConnected() == 0) joins.Join(f->GetStartPoint(), f->GetEndPoint());
  }
}

TEST(FlyLines, GeneratedNetsEndJoinedWithoutLinesOverCopper) {
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    const auto pick = [&](std::int32_t n) { return static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(n)); };
    NetBoard board;
    board.Net.SetNetID(1);
    std::vector<TElecPad*> pads;
    const std::int32_t padCount = 2 + pick(14);
    // Keeps every pad on a point of its own, as two pads on one point would count as joined. The
    // 144 lattice points far exceed the 15 pads at most, so the loop ends.
    std::set<std::pair<std::int32_t, std::int32_t>> used;
    while (static_cast<std::int32_t>(pads.size()) < padCount) {
      const std::int32_t x = pick(12) * 4;
      const std::int32_t y = pick(12) * 4;
      if (used.insert({x, y}).second) pads.push_back(board.Pad(At(x, y)));
    }
    const std::int32_t trackCount = pick(2 * padCount);
    std::int32_t bend = 0;
    for (std::int32_t k = 0; k < trackCount; ++k) {
      TElecPad* a = pads[pick(padCount)];
      TElecPad* b = pads[pick(padCount)];
      if (a == b) continue;
      const TPoint pa = a->GetPosition();
      const TPoint pb = b->GetPosition();
      // A bend point of its own, off the pad grid.
      ++bend;
      // Midpoints fall on multiples of 200 mil. The 3 mil in Y keep a bend off every pad, and the
      // 7 mil per track keep bends apart, since fewer than 30 tracks cannot add up to a 200 mil
      // step. Otherwise Joins would take tracks that merely share a bend for connected ones.
      const TPoint m{(pa.X + pb.X) / 2 + 7 * kMil * bend, (pa.Y + pb.Y) / 2 + 3 * kMil};
      switch (pick(6)) {
        case 0: board.Track(a, b, {{'S', pa, pb}}); break;
        case 1: board.Track(a, b, {{'S', pa, m}, {'V', m}, {'S', m, pb, 48}}); break;
        case 2: board.Track(a, b, {{'S', pa, m}, {'F', m, pb}}); break;
        case 3: board.Track(a, b, {{'F', pa, pb}}); break;
        case 4: board.Track(a, b, {{'S', pa, m}}); break;  // stops short of its pad
        default: board.Track(a, b, {{'F', pa, m}, {'S', m, pb}}); break;
      }
    }
    // Taken before the rebuild, which may delete these tracks. It serves only to mark a failing
    // line as old in the message.
    std::set<std::pair<const TElecPad*, const TElecPad*>> oldLines;
    for (std::int32_t i = 0; i < board.Net.GetTrackCount(); ++i) {
      const TTrack& t = *board.Net.GetTrack(i);
      if (t.IsSingleFly()) oldLines.insert({t.GetStartPad(), t.GetEndPad()});
    }

    RebuildNet(&board.Net);
    ExpectSettled(board.Net);

    Joins all;
    JoinCopper(board.Net, all, true);
    for (const TElecPad* p : pads) EXPECT_TRUE(all.Joined(p->GetPosition(), pads[0]->GetPosition())) << Describe(board.Net);
    // An edit deletes a routed track, and the net is rebuilt once more.
    std::vector<std::int32_t> routed;
    for (std::int32_t i = 0; i < board.Net.GetTrackCount(); ++i)
      if (board.Net.GetTrack(i)->GetSegCount() > 0) routed.push_back(board.Net.GetTrack(i)->GetTrackID());
    if (!routed.empty()) {
      // The deleted copper may be what hid a line or made one needless, so the second rebuild has
      // to show or add lines again. The joins are then gathered afresh, as Joins cannot take a
      // connection back.
      board.Net.DeleteTrackByID(routed[pick(static_cast<std::int32_t>(routed.size()))]);
      RebuildNet(&board.Net);
      ExpectSettled(board.Net);
      Joins again;
      JoinCopper(board.Net, again, true);
      for (const TElecPad* p : pads)
        EXPECT_TRUE(again.Joined(p->GetPosition(), pads[0]->GetPosition())) << "after the edit: " << Describe(board.Net);
    }
    // Every line left showing joins two groups that copper and the lines
    // before it leave apart: none lies over copper, old ones included, and none
    // closes a ring of lines.
    Joins forest;
    // Starts from copper alone and adds the showing lines one by one, each after its own check. As
    // all pads also end up joined, three copper groups for example must show exactly two lines.
    JoinCopper(board.Net, forest, false);
    for (std::int32_t i = 0; i < board.Net.GetTrackCount(); ++i) {
      const TTrack& t = *board.Net.GetTrack(i);
      for (const auto& f : t.FlyLines()) {
        if (f->GetCopperConnected() != 0) continue;
        EXPECT_FALSE(forest.Joined(f->GetStartPoint(), f->GetEndPoint()))
            << (t.IsSingleFly() && oldLines.count({t.GetStartPad(), t.GetEndPad()}) > 0 ? "old " : "") << "line "
            << FigureKinds(t) << " in " << Describe(board.Net);
        forest.Join(f->GetStartPoint(), f->GetEndPoint());
      }
    }
  }
}

}  // namespace
}  // namespace board
