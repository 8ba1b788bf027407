// Normalising a track's string of figures and binding its ends to the pads
// under them.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/editor/connectivity/TrackNormalise.h"
#include "board/editor/connectivity/tests/ConnectivityFixtures.h"
#include "board/model/shapes/PCBLine.h"

namespace board {
namespace {

// Dividing by the fixture's own grid step turns stored coordinates back into the small numbers
// passed to At, so expected strings read like the figures. The division drops any remainder, so a
// point off the grid would print as a grid point.
std::string Pt(TPoint p) { return std::to_string(p.X / At(1, 0).X) + "," + std::to_string(p.Y / At(0, 1).Y); }

// The figures by number as "S0,0-1,0 V1,0 F1,0-2,0", then the track's ends.
std::string Figures(const TTrack& t) {
  // Walks the numbers 1 to the stored count, not the figures themselves. A number without a figure
  // prints "?", a figure numbered 0 does not appear, and where two kinds share a number the
  // segment hides the via and the via hides the flying line.
  std::string text;
  for (std::int32_t n = 1; n <= t.GetStoredFigCount(); ++n) {
    if (!text.empty()) text += " ";
    if (const TTrackSeg* s = t.FindSegBySeqNo(n))
      text += "S" + Pt(s->GetStartPoint()) + "-" + Pt(s->GetEndPoint());
    else if (const TElecVia* v = t.FindViaBySeqNo(n))
      text += "V" + Pt(v->GetPosition());
    else if (const TSigFly* f = t.FindFlyBySeqNo(n))
      text += "F" + Pt(f->GetStartPoint()) + "-" + Pt(f->GetEndPoint());
    else
      text += "?";
  }
  return text + " | " + Pt(t.GetStartPoint()) + ">" + Pt(t.GetEndPoint());
}

// Each row builds one track, normalises it and compares the whole string, so a wrong number, a
// wrong end and a missing or surplus flying line all show as a text difference.
TEST(NormaliseTrack, StringsFiguresBackIntoShape) {
  struct Row {
    const char* name;
    std::vector<Fig> figures;
    const char* expected;
  };
  // A bridge is a flying line, and it may have no length: segments on layers 1 and 2 that meet at
  // (1,0) get "F1,0-1,0" between them, because equal points alone do not join copper on different
  // layers.
  const Row rows[] = {
      {"in shape already",
       {{'S', At(0, 0), At(1, 0)}, {'V', At(1, 0)}, {'S', At(1, 0), At(2, 0), 2}},
       "S0,0-1,0 V1,0 S1,0-2,0 | 0,0>2,0"},
      {"three flying lines in a row merge",
       {{'S', At(0, 0), At(1, 0)},
        {'F', At(1, 0), At(2, 0)},
        {'F', At(2, 0), At(3, 0)},
        {'F', At(3, 0), At(4, 0)},
        {'S', At(4, 0), At(5, 0)}},
       "S0,0-1,0 F1,0-4,0 S4,0-5,0 | 0,0>5,0"},
      {"gap between segments is bridged",
       {{'S', At(0, 0), At(1, 0)}, {'S', At(2, 0), At(3, 0)}},
       "S0,0-1,0 F1,0-2,0 S2,0-3,0 | 0,0>3,0"},
      {"layer change without a via is bridged",
       {{'S', At(0, 0), At(1, 0), 1}, {'S', At(1, 0), At(2, 0), 2}},
       "S0,0-1,0 F1,0-1,0 S1,0-2,0 | 0,0>2,0"},
      {"via away from the next figure is bridged",
       {{'S', At(0, 0), At(1, 0)}, {'V', At(1, 0)}, {'S', At(2, 0), At(3, 0)}},
       "S0,0-1,0 V1,0 F1,0-2,0 S2,0-3,0 | 0,0>3,0"},
      {"flying line's end follows the next figure",
       {{'S', At(0, 0), At(1, 0)}, {'F', At(1, 0), At(7, 7)}, {'S', At(2, 0), At(3, 0)}},
       "S0,0-1,0 F1,0-2,0 S2,0-3,0 | 0,0>3,0"},
      {"existing line at the gap is moved, not doubled",
       {{'S', At(0, 0), At(1, 0)}, {'F', At(4, 4), At(2, 0)}, {'S', At(2, 0), At(3, 0)}},
       "S0,0-1,0 F1,0-2,0 S2,0-3,0 | 0,0>3,0"},
  };
  for (const Row& row : rows) {
    NetBoard board;
    TElecPad* a = board.Pad(At(0, 0));
    // Pad B lies at (9,0), away from the last figure in every row, yet the expected ends stop at
    // the figures. Normalising thus takes the track's ends from its string; moving them to pads is
    // left to the rebind functions tested below.
    TElecPad* b = board.Pad(At(9, 0));
    TTrack* t = board.Track(a, b, row.figures);
    t->SetStartPoint(At(8, 8));  // stale ends are taken from the figures
    EXPECT_TRUE(NormaliseTrack(*t)) << row.name;
    EXPECT_EQ(Figures(*t), row.expected) << row.name;
    // Figures reads no further than the stored count, so a figure numbered beyond it would go
    // unseen in the text. Comparing the two counts covers that case.
    EXPECT_EQ(t->GetStoredFigCount(), t->GetFigCount()) << row.name;
  }
}

TEST(NormaliseTrack, UnnumberedViaTakesTheNumberOfTheSegmentStartingAtIt) {
  NetBoard board;
  TElecPad* a = board.Pad(At(0, 0));
  TElecPad* b = board.Pad(At(3, 0));
  TTrack* t = board.Track(a, b,
                          {{'S', At(0, 0), At(1, 0)},
                           {'S', At(1, 0), At(2, 0)},
                           {'V', At(2, 0)},
                           {'S', At(2, 0), At(3, 0), 2}});
  // Taking the via to 0 and moving number 4 down leaves segments 1, 2 and 3 while the stored count
  // is still 4, which is why the string asserted next ends in "?".
  t->FindViaBySeqNo(3)->SetSeqNo(0);
  t->ShiftSeqNos(4, -1);  // the segment after it is now number 3
  ASSERT_EQ(Figures(*t), "S0,0-1,0 S1,0-2,0 S2,0-3,0 ? | 0,0>3,0");
  // The via must go in before the segment that starts at (2,0), which becomes number 4 again. That
  // segment is on layer 2, so without the via the layer change would need a flying line.
  EXPECT_TRUE(NormaliseTrack(*t));
  EXPECT_EQ(Figures(*t), "S0,0-1,0 S1,0-2,0 V2,0 S2,0-3,0 | 0,0>3,0");
}

// A segment numbered 0 (as a file may hold one) is kept in the string: before
// the figure starting at its end, else after the figure ending at its start, else
// after the last figure with a flying line over the gap.
TEST(NormaliseTrack, SegmentsNumberedZeroJoinTheString) {
  struct Row {
    const char* name;
    std::vector<Fig> figures;
    std::vector<std::int32_t> zeroed;  // the numbers taken to 0, the later ones moved down
    const char* expected;
  };
  // In the "another layer" row the zeroed segment ends at (1,0), where the other one starts, but
  // on layer 2. It therefore goes last: the remaining string ends at (2,0), a line bridges from
  // there to (0,0), and the track's ends both become (1,0).
  const Row rows[] = {
      {"the track's only segment", {{'S', At(0, 0), At(9, 0)}}, {1}, "S0,0-9,0 | 0,0>9,0"},
      {"before the figure starting at its end",
       {{'S', At(0, 0), At(1, 0)}, {'S', At(1, 0), At(2, 0)}},
       {1},
       "S0,0-1,0 S1,0-2,0 | 0,0>2,0"},
      {"between two figures",
       {{'S', At(0, 0), At(1, 0)}, {'S', At(1, 0), At(2, 0)}, {'S', At(2, 0), At(3, 0)}},
       {2},
       "S0,0-1,0 S1,0-2,0 S2,0-3,0 | 0,0>3,0"},
      {"after the figure ending at its start",
       {{'S', At(0, 0), At(1, 0)}, {'V', At(1, 0)}, {'S', At(1, 0), At(2, 0), 2}},
       {3},
       "S0,0-1,0 V1,0 S1,0-2,0 | 0,0>2,0"},
      {"meeting no figure: after the last, bridged",
       {{'S', At(0, 0), At(1, 0)}, {'S', At(5, 5), At(6, 5)}},
       {2},
       "S0,0-1,0 F1,0-5,5 S5,5-6,5 | 0,0>6,5"},
      {"another layer at its end: not before that figure",
       {{'S', At(0, 0), At(1, 0), 2}, {'S', At(1, 0), At(2, 0)}},
       {1},
       "S1,0-2,0 F2,0-0,0 S0,0-1,0 | 1,0>1,0"},
      {"two of them", {{'S', At(0, 0), At(1, 0)}, {'S', At(1, 0), At(2, 0)}}, {2, 1}, "S0,0-1,0 S1,0-2,0 | 0,0>2,0"},
  };
  for (const Row& row : rows) {
    NetBoard board;
    TTrack* t = board.Track(board.Pad(At(0, 0)), board.Pad(At(9, 0)), row.figures);
    // Numbers are zeroed in the order listed, and each step closes the hole it leaves. With two of
    // them the higher comes first: zeroing 1 first would turn segment 2 into number 1, and the
    // lookup of 2 would find nothing.
    for (const std::int32_t n : row.zeroed) {
      t->FindSegBySeqNo(n)->SetSeqNo(0);
      t->ShiftSeqNos(n + 1, -1);
    }
    EXPECT_TRUE(NormaliseTrack(*t)) << row.name;
    EXPECT_EQ(Figures(*t), row.expected) << row.name;
    // Flying lines may be added while joining, so only segments are counted: as many must come out
    // as the row put in, none dropped or doubled.
    EXPECT_EQ(t->GetSegCount(), static_cast<std::int32_t>(std::count_if(row.figures.begin(), row.figures.end(),
                                                                          [](const Fig& f) { return f.Kind == 'S'; })))
        << row.name;
    EXPECT_EQ(t->GetStoredFigCount(), t->GetFigCount()) << row.name;
  }
}

// Unlike a figure numbered 0, a hole in the numbers is not repaired. The function returns false
// and replaces the string with one flying line from pad to pad, which is why it ends at (4,0) and
// not at (3,0), where the last segment ended.
TEST(NormaliseTrack, MissingNumberResetsToOneShownFlyingLine) {
  NetBoard board;
  TElecPad* a = board.Pad(At(0, 0));
  TElecPad* b = board.Pad(At(4, 0));
  TTrack* t = board.Track(a, b, {{'S', At(0, 0), At(1, 0)}, {'S', At(1, 0), At(2, 0)}, {'S', At(2, 0), At(3, 0)}});
  t->DeleteSegBySeqNo(2);  // numbers 1 and 3 remain
  EXPECT_FALSE(NormaliseTrack(*t));
  EXPECT_EQ(Figures(*t), "F0,0-4,0 | 0,0>4,0");
  EXPECT_EQ(t->FindFlyBySeqNo(1)->GetVisible(), 1);
}

// The line is hidden by hand before normalising. It must be shown again on a track without an end
// shape and stay hidden on one that ends on a shape.
TEST(NormaliseTrack, MergedLinesAreShownUnlessTheTrackEndsOnAShape) {
  for (bool onShape : {false, true}) {
    NetBoard board;
    TElecPad* a = board.Pad(At(0, 0));
    TTrack* t = board.Track(a, nullptr, {{'S', At(0, 0), At(1, 0)}, {'F', At(1, 0), At(2, 0)}});
    TPCBLine line;
    if (onShape) t->SetEndLine(&line);
    t->FindFlyBySeqNo(2)->SetVisible(0);
    EXPECT_TRUE(NormaliseTrack(*t));
    EXPECT_EQ(t->FindFlyBySeqNo(2)->GetVisible(), onShape ? 0 : 1) << onShape;
    // The line is declared after the board and so is destroyed before it. Clearing the end shapes
    // first keeps the track from referring to a dead line while the board is torn down.
    t->ClearEndShapes();
  }
}

// Whatever the string was, a normalised track runs unbroken: numbers 1..n each
// hold one figure, each figure starts where the one before ends, copper meets
// copper on a shared layer, no two flying lines follow each other, and the
// track's ends are its figures' ends.
TEST(NormaliseTrack, ScrambledStringsComeOutUnbroken) {
  // A figure reduced to what the joining rules need: its two points and the range of layers First
  // to Last on which it can meet a neighbour.
  struct End {
    TPoint Start, Finish;
    std::int32_t First, Last;
    bool Fly;
  };
  // Fills e for number n and returns false when no figure has that number. A flying line gets the
  // full range 1 to 48, so the layer test passes next to any segment.
  auto figure = [](const TTrack& t, std::int32_t n, End& e) {
    if (const TTrackSeg* s = t.FindSegBySeqNo(n)) {
      e = {s->GetStartPoint(), s->GetEndPoint(), s->GetLayer(), s->GetLayer(), false};
    } else if (const TElecVia* v = t.FindViaBySeqNo(n)) {
      e = {v->GetPosition(), v->GetPosition(), 1, 48, false};  // the fixture's vias are through vias
    } else if (const TSigFly* f = t.FindFlyBySeqNo(n)) {
      e = {f->GetStartPoint(), f->GetEndPoint(), 1, 48, true};
    } else {
      return false;
    }
    return true;
  };
  // The fixed seed makes a failing round come up again on the next run, and the unsigned
  // arithmetic wraps by definition. The result is taken from the upper 16 bits because the low
  // bits of such a generator repeat quickly.
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % range;
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<Fig> figures;
    // The running point where the next figure starts. Segments and flying lines move it to their
    // end, a via leaves it in place, and about one figure in four jumps elsewhere first to make a
    // gap.
    TPoint at = At(0, 0);
    const std::uint32_t count = 1 + next(8);
    for (std::uint32_t i = 0; i < count; ++i) {
      if (next(4) == 0) at = At(static_cast<std::int32_t>(next(9)), static_cast<std::int32_t>(next(9)));  // a gap
      const TPoint to = At(static_cast<std::int32_t>(next(9)), static_cast<std::int32_t>(next(9)));
      const std::uint32_t kind = next(3);
      const std::int32_t layers[] = {1, 2, 48};
      if (kind == 0) {
        figures.push_back({'S', at, to, layers[next(3)]});
        at = to;
      } else if (kind == 1) {
        figures.push_back({'V', at});
      } else {
        figures.push_back({'F', at, to});
        at = to;
      }
    }
    NetBoard board;
    TElecPad* a = board.Pad(At(0, 0));
    TElecPad* b = board.Pad(At(9, 9));
    TTrack* t = board.Track(a, b, figures);
    // Taken before the call because normalising changes the track in place; the failure messages
    // need the string that went in.
    const std::string before = Figures(*t);
    ASSERT_TRUE(NormaliseTrack(*t)) << before;
    const std::int32_t n = t->GetStoredFigCount();
    ASSERT_EQ(n, t->GetFigCount()) << before;
    End prev{}, cur{};
    for (std::int32_t k = 1; k <= n; ++k) {
      ASSERT_TRUE(figure(*t, k, cur)) << before << " -> " << Figures(*t);
      if (k == 1) {
        EXPECT_EQ(cur.Start, t->GetStartPoint()) << before;
      } else {
        EXPECT_EQ(prev.Finish, cur.Start) << before << " -> " << Figures(*t);
        EXPECT_FALSE(prev.Fly && cur.Fly) << before << " -> " << Figures(*t);
        // Two layer ranges overlap when each begins no later than the other ends. Segments on 1
        // and 2 fail, since 2 <= 1 is false, while a via of 1 to 48 followed by a segment on 2
        // passes.
        EXPECT_TRUE(cur.First <= prev.Last && prev.First <= cur.Last) << before << " -> " << Figures(*t);
      }
      prev = cur;
    }
    // After the loop prev holds the last figure, so this closes the chain that began with the
    // start check at k == 1.
    EXPECT_EQ(prev.Finish, t->GetEndPoint()) << before;
  }
}

// Two of the four tracks have no figures, one between the others and one at the end. The third
// must survive as the same object and move to index 1 with ID 2, as IDs count from 1. The first
// shows that the remaining tracks are normalised too.
TEST(NormaliseNetTracks, EmptyTracksAreDeletedAndTheNetRenumbered) {
  NetBoard board;
  TElecPad* a = board.Pad(At(0, 0));
  TElecPad* b = board.Pad(At(2, 0));
  board.Track(a, b, {{'S', At(0, 0), At(1, 0)}, {'S', At(1, 5), At(2, 0)}});
  board.Net.AddNewTrack();
  TTrack* third = board.Track(a, b, {{'F', At(0, 0), At(2, 0)}});
  board.Net.AddNewTrack();
  NormaliseNetTracks(board.Net);
  ASSERT_EQ(board.Net.GetTrackCount(), 2);
  EXPECT_EQ(board.Net.GetTrack(1), third);
  EXPECT_EQ(third->GetTrackID(), 2);
  EXPECT_EQ(Figures(*board.Net.GetTrack(0)), "S0,0-1,0 F1,0-1,5 S1,5-2,0 | 0,0>2,0");
}

// A track from pad A at (0,0) whose far end lies at (1,0), first bound to pad B
// at (5,0); a pad C may lie at the end.
TEST(RebindTrackEnd, EndPadFollowsTheCopperAtTheEnd) {
  struct Row {
    const char* name;
    bool padAtEnd;
    std::int32_t layer;  // of the last segment
    bool bindEnd;        // the end starts bound to B
    const char* expected;  // the bound end pad: "A", "B" or "C"
  };
  // In the last row the end at (1,0) is 1 step from A and 4 from B, yet B is expected, because a
  // track may not end on the pad it starts from. In the layer 2 row C lies at the very point but
  // does not count as covering it.
  const Row rows[] = {
      {"covering pad replaces the moved one", true, 1, true, "C"},
      {"nothing covers the end: the old pad stays", false, 1, true, "B"},
      {"pad at the end without copper on the layer", true, 2, true, "B"},
      {"unbound end takes the covering pad", true, 1, false, "C"},
      {"unbound end takes the nearest pad but not the start's", false, 2, false, "B"},
  };
  for (const Row& row : rows) {
    NetBoard board;
    TElecPad* a = board.Pad(At(0, 0));
    TElecPad* b = board.Pad(At(5, 0));
    TElecPad* c = row.padAtEnd ? board.Pad(At(1, 0)) : nullptr;
    TTrack* t = board.Track(a, row.bindEnd ? b : nullptr, {{'S', At(0, 0), At(1, 0), row.layer}});
    RebindNetTrackEnds(board.Net);
    EXPECT_EQ(t->GetStartPad(), a) << row.name;
    const TElecPad* end = t->GetEndPad();
    EXPECT_EQ(end == a ? "A" : end == b ? "B" : end == c ? "C" : "-", std::string(row.expected)) << row.name;
  }
}

// An end flying line that no pad covers moves onto the nearest pad; left
// without length it goes when the figure before it meets that pad in copper.
TEST(RebindTrackEnd, EndFlyingLineMovesOntoTheNearestPad) {
  struct Row {
    const char* name;
    std::vector<Fig> figures;
    const char* expected;
  };
  // In the first row (3,3) is nearer to the pad at (4,0) than to A, so the line's end moves there.
  // In the others the move leaves the line from (4,0) to (4,0); it is dropped after layer 1 copper
  // or a through via, but kept after layer 2, where it is the only link to the pad.
  const Row rows[] = {
      {"line moves", {{'S', At(0, 0), At(1, 0)}, {'F', At(1, 0), At(3, 3)}}, "S0,0-1,0 F1,0-4,0 | 0,0>4,0"},
      {"zero-length line after a segment on the pad's copper goes",
       {{'S', At(0, 0), At(4, 0), 1}, {'F', At(4, 0), At(4, 1)}},
       "S0,0-4,0 | 0,0>4,0"},
      {"zero-length line after a segment off the pad's copper stays",
       {{'S', At(0, 0), At(4, 0), 2}, {'F', At(4, 0), At(4, 1)}},
       "S0,0-4,0 F4,0-4,0 | 0,0>4,0"},
      {"zero-length line after a through via goes",
       {{'S', At(0, 0), At(4, 0), 1}, {'V', At(4, 0)}, {'F', At(4, 0), At(4, 1)}},
       "S0,0-4,0 V4,0 | 0,0>4,0"},
  };
  for (const Row& row : rows) {
    NetBoard board;
    TElecPad* a = board.Pad(At(0, 0));
    TElecPad* d = board.Pad(At(4, 0));
    TTrack* t = board.Track(a, nullptr, row.figures);
    RebindTrackEnd(*t, board.Net, kTrackEndEnd, a);
    EXPECT_EQ(t->GetEndPad(), d) << row.name;
    EXPECT_EQ(Figures(*t), row.expected) << row.name;
    // Dropping the line must lower the stored count as well, or the string would end in an empty
    // number.
    EXPECT_EQ(t->GetStoredFigCount(), t->GetFigCount()) << row.name;
  }
}

TEST(RebindNetTrackEnds, TrackEndingOnAShapeKeepsItsEnd) {
  NetBoard board;
  TElecPad* a = board.Pad(At(0, 0));
  // This pad is one step from the track's end and would attract an unbound end. The shape must
  // prevent that: the end stays without a pad and the flying line keeps its point (3,0), while the
  // start still binds to A.
  board.Pad(At(2, 0));
  TPCBLine line;
  TTrack* t = board.Track(nullptr, nullptr, {{'S', At(0, 0), At(1, 0)}, {'F', At(1, 0), At(3, 0)}});
  t->SetEndLine(&line);
  RebindNetTrackEnds(board.Net);
  EXPECT_EQ(t->GetStartPad(), a);
  EXPECT_EQ(t->GetEndPad(), nullptr);
  EXPECT_EQ(Figures(*t), "S0,0-1,0 F1,0-3,0 | 0,0>3,0");
  EXPECT_EQ(t->FindFlyBySeqNo(2)->GetCopperConnected(), 1);
  t->ClearEndShapes();
}

}  // namespace
}  // namespace board
