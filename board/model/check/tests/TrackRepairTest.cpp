// Track repair after an edit: runs of selected elements, every side case of a
// run with the undo records written and undone, open ends of whole tracks and
// their anchored flags, dangling ends joined again; the loose-end records.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/model/check/tests/RepairFixtures.h"

namespace board {
namespace {

using Figs = std::vector<Fig>;
using Edit = std::function<void(RepairBoard&)>;

// Three segments on layer 1 from pad A (0,0) to pad B (300,0), the first one on
// `firstLayer`.
Figs ThreeSegments(std::int32_t firstLayer = 1) {
  // With 48 as `firstLayer` the joint at (100,0) lies between two layers, so stretching cannot
  // close it and a flying line is expected there, while the joint at (200,0) still stretches.
  return {{'S', M(0, 0), M(100, 0), firstLayer}, {'S', M(100, 0), M(200, 0)}, {'S', M(200, 0), M(300, 0)}};
}

// A track from pad A (0,0) of component 1 to pad B of component 2 at the last
// figure's end.
TTrack* PadToPad(RepairBoard& b, const Figs& figures) {
  // A via is placed by its point A alone, so a track that ends in a via gets its end pad there.
  // The list must not be empty, because `back()` is called on it.
  const Fig& last = figures.back();
  return b.Track(figures, b.Pad(M(0, 0), 1), b.Pad(last.Kind == 'V' ? last.A : last.B, 2));
}

// The edit: figures `numbers` of such a track selected and moved by `by`.
Edit Moved(const Figs& figures, const std::vector<std::int32_t>& numbers, TPoint by) {
  // Captured by copy, because the edit runs long after the lists passed in, often temporaries, are
  // gone.
  return [=](RepairBoard& b) { RepairBoard::SelectAndMove(*PadToPad(b, figures), numbers, by); };
}

// The whole track selected and moved with the pads that move with it (a free
// pad by its own flag, a pad of a missing component always); the track's start
// and end points follow unless held.
void MoveWholeTrack(RepairBoard& b, TTrack& t, TPoint by) {
  t.SetSelected(1);
  // Figures are numbered from 1 up to and including the figure count.
  for (std::int32_t n = 1; n <= t.GetFigCount(); ++n) RepairBoard::SelectAndMove(t, {n}, by);
  // Either pad may be null: a track that ends on a shape has no end pad, and nothing is moved for
  // that end.
  for (TElecPad* pad : {t.GetStartPad(), t.GetEndPad()}) {
    if (pad == nullptr) continue;
    const TPCBComponent* c = b.Component(pad->GetComponentID());
    const bool moves = pad->GetComponentID() == 0 ? pad->GetSelected() == 1 : c == nullptr || c->GetSelected() == 1;
    if (moves) pad->SetPosition({pad->GetPosition().X + by.X, pad->GetPosition().Y + by.Y});
  }
  // With the start held, a move by (0,50) leaves the start point at (0,0) while an end that is not
  // held goes from (300,0) to (300,50). A held flag therefore has to be set before this call to
  // have an effect on the points.
  if (t.GetStartHeld() == 0) t.SetStartPoint({t.GetStartPoint().X + by.X, t.GetStartPoint().Y + by.Y});
  if (t.GetEndHeld() == 0) t.SetEndPoint({t.GetEndPoint().X + by.X, t.GetEndPoint().Y + by.Y});
}

// A track of three segments from pad A (0,0) to an end shape on layer 1 whose
// reference point is (300,0) and whose other points lie elsewhere.
using ShapeLink = std::function<void(RepairBoard&, TTrack&)>;
const std::vector<std::pair<const char*, ShapeLink>>& EndShapes() {
  // Every entry puts its reference point on (300,0), so one expected text serves all kinds of
  // shape. The list is built once and lives until the program ends, so references into it stay
  // valid.
  static const std::vector<std::pair<const char*, ShapeLink>> shapes = {
      {"line: its start point",
       [](RepairBoard& b, TTrack& t) {
         TPCBLine* s = b.EndShape<TPCBLine>(1);
         s->SetStartPoint(M(300, 0));
         s->SetEndPoint(M(400, 0));
         t.SetEndLine(s);
       }},
      {"arc: its first end point",
       [](RepairBoard& b, TTrack& t) {
         TPCBArc* s = b.EndShape<TPCBArc>(1);
         // The centre and the start point are given by their X alone; the arc's other end is at
         // (350,50), away from the track.
         s->SetCenterX(M(350, 0).X);
         s->SetStartX(M(300, 0).X);
         s->SetEndX(M(350, 0).X);
         s->SetEndY(M(0, 50).Y);
         t.SetEndArc(s);
       }},
      {"circle: its leftmost point",
       [](RepairBoard& b, TTrack& t) {
         TPCBCircle* s = b.EndShape<TPCBCircle>(1);
         // The leftmost point is the centre less the radius: 350 - 50 = 300.
         s->SetCenter(M(350, 0));
         s->SetRadius(50 * kMil);
         t.SetEndCircle(s);
       }},
      {"rectangle: its first corner",
       [](RepairBoard& b, TTrack& t) {
         TPCBRectangle* s = b.EndShape<TPCBRectangle>(1);
         // The corners are set out of order, so corner 1 has to be found by its number and not by
         // being set first.
         s->SetCorner(M(400, 100), 3);
         s->SetCorner(M(300, 0), 1);
         s->SetCorner(M(400, 0), 2);
         s->SetCorner(M(300, 100), 4);
         t.SetEndRectangle(s);
       }},
      {"polygon: its first vertex",
       [](RepairBoard& b, TTrack& t) {
         TPCBPolygon* s = b.EndShape<TPCBPolygon>(1);
         // The point count is set apart from the list and has to agree with its three vertices.
         s->SetPointCount(3);
         s->GetPoints() = {M(300, 0), M(400, 0), M(400, 100)};
         t.SetEndPolygon(s);
       }},
  };
  return shapes;
}

// Figure 2 of such a track moved up, and with it a free stub of another track
// whose loose start lay on (100,0) and now meets whatever of that track's run
// lies at (100,50).
Edit StubOnMovedFigure(const Figs& figures) {
  return [=](RepairBoard& b) {
    TTrack* t1 = PadToPad(b, figures);
    TTrack* t2 = b.Track({{'S', M(100, 0), M(100, -100)}}, nullptr, b.Pad(M(100, -100), 0));
    // Figure and stub move by the same (0,50), so the stub's start stays in contact with whatever
    // the figure has at (100,50). Its other end goes from (100,-100) to (100,-50) and leaves its
    // pad, which is why a flying line is expected there in each case.
    RepairBoard::SelectAndMove(*t1, {2}, M(0, 50));
    RepairBoard::SelectAndMove(*t2, {1}, M(0, 50));
  };
}

// A segment, then a flying line shrunk onto its end at (100,0), then the end of
// the track on a line of `layer` starting there; the segment selected in place.
Edit ShrunkFlyBeforeEndLine(std::int32_t layer) {
  return [=](RepairBoard& b) {
    TTrack* t = b.Track({{'S', M(0, 0), M(100, 0)}, {'F', M(100, 0), M(100, 0)}}, b.Pad(M(0, 0), 1), nullptr);
    TPCBLine* line = b.EndShape<TPCBLine>(layer);
    line->SetStartPoint(M(100, 0));
    line->SetEndPoint(M(200, 0));
    t->SetEndLine(line);
    // A move by nothing selects the segment without opening a gap, so the outcome depends on the
    // zero-length flying line and the layer of the line beyond it.
    RepairBoard::SelectAndMove(*t, {1}, {0, 0});
  };
}

// One edit and what the repair has to make of it. `After` lists the tracks separated by " | ": S,
// V and F for segment, via and flying line, start>end, the layer after @, and the track's own
// start and end points in brackets. `Stretch` 1 lets neighbours on the run's layers be pulled to
// the moved run; with 0 the gaps are bridged by flying lines. `Codes` are the undo records' codes
// in the order they are written.
struct RepairCase {
  const char* Name;
  Edit Make;  // builds the tracks and makes the edit
  std::uint8_t Stretch;
  std::string After;
  std::vector<int> Codes;
  std::string Held = "";  // "start,end" anchored flags of the first track; empty: not checked
};

// Each case goes through the same steps on its own board: make the edit, run the repair, compare
// text, codes and anchored flags, then undo and redo everything. Comparing the codes in order also
// pins the sequence in which the repair makes its changes, not just the result.
TEST(TrackRepair, EveryRepairCase) {
  // The edits below capture this by reference, which holds because they are run by the loop at the
  // end of this same test.
  const TPoint up = M(0, 50);
  std::vector<RepairCase> cases = {
      // The edge cases the repair is known by come first.
      {"middle segment moved without stretch", Moved(ThreeSegments(), {2}, up), 0,
       "S 0,0>100,0@1 F 100,0>100,50 S 100,50>200,50@1 F 200,50>200,0 S 200,0>300,0@1 [0,0 300,0]",
       {144, 43, 144, 43}},
      {"middle segment moved with stretch", Moved(ThreeSegments(), {2}, up), 1,
       "S 0,0>100,50@1 S 100,50>200,50@1 S 200,50>300,0@1 [0,0 300,0]", {146, 146}},
      {"flying line shrunk onto the run removed, element beyond on the layer",
       Moved({{'S', M(0, 0), M(100, 0)}, {'F', M(100, 0), M(100, 0)}, {'S', M(100, 0), M(300, 0)}}, {3}, {0, 0}), 0,
       "S 0,0>100,0@1 S 100,0>300,0@1 [0,0 300,0]", {50, 144}},
      {"flying line shrunk onto the run kept, element beyond on another layer",
       Moved({{'S', M(0, 0), M(100, 0), 48}, {'F', M(100, 0), M(100, 0)}, {'S', M(100, 0), M(300, 0)}}, {3}, {0, 0}),
       0, "S 0,0>100,0@48 F 100,0>100,0 S 100,0>300,0@1 [0,0 300,0]", {145}},
      {"selected whole track, start pad not selected: open start, anchored",
       [&](RepairBoard& b) {
         TTrack* t = PadToPad(b, ThreeSegments());
         // Component 2 carries the end pad along to (300,50), so that end stays closed; the start
         // pad remains at (0,0), and the gap to (0,50) needs a flying line.
         b.Component(2)->SetSelected(1);
         // Set before the move, so the start point stays on the pad at (0,0) and does not follow
         // the track.
         t->SetStartHeld(1);
         MoveWholeTrack(b, *t, up);
       },
       0, "F 0,0>0,50 S 0,50>100,50@1 S 100,50>200,50@1 S 200,50>300,50@1 [0,0 300,50]", {144, 43}, "1,0"},
      {"selected whole track with both pads selected: closed, flags cleared",
       [&](RepairBoard& b) {
         TTrack* t = PadToPad(b, ThreeSegments());
         b.Component(1)->SetSelected(1);
         b.Component(2)->SetSelected(1);
         MoveWholeTrack(b, *t, up);
         // Set after the move, so both end points have already followed the pads. The expected
         // "0,0" shows that the repair clears the flags of ends it finds closed.
         t->SetStartHeld(1);
         t->SetEndHeld(1);
       },
       0, "S 0,50>100,50@1 S 100,50>200,50@1 S 200,50>300,50@1 [0,50 300,50]", {}, "0,0"},
      {"free end pad selected by its own flag, start pad of a missing component counts as selected",
       [&](RepairBoard& b) {
         TTrack* t = PadToPad(b, ThreeSegments());
         // No component has the number 7, so the pad is moved as if it were selected. The end pad
         // gets component 0, which makes it a free pad that goes by its own flag.
         t->GetStartPad()->SetComponentID(7);
         t->GetEndPad()->SetComponentID(0);
         t->GetEndPad()->SetSelected(1);
         MoveWholeTrack(b, *t, up);
       },
       0, "S 0,50>100,50@1 S 100,50>200,50@1 S 200,50>300,50@1 [0,50 300,50]", {}, "0,0"},
      {"end pad without a shape on the run's layers",
       [&](RepairBoard& b) {
         // The end pad lies exactly on the run's end at (200,0) but has no shape on layer 48.
         // Meeting in the plane is not enough to connect, so a flying line of zero length is
         // expected between them.
         TTrack* t = b.Track({{'S', M(0, 0), M(100, 0), 48}, {'S', M(100, 0), M(200, 0), 48}}, b.Pad(M(0, 0), 1),
                             b.Pad(M(200, 0), 2, true));
         RepairBoard::SelectAndMove(*t, {2}, {0, 0});
       },
       0, "S 0,0>100,0@48 S 100,0>200,0@48 F 200,0>200,0 [0,0 200,0]", {51, 43}},
      {"stretch only on the run's layers", Moved(ThreeSegments(48), {2}, up), 1,
       "S 0,0>100,0@48 F 100,0>100,50 S 100,50>200,50@1 S 200,50>300,0@1 [0,0 300,0]", {144, 43, 146}},
      {"teardrop at the facing end cleared, recorded first",
       [&](RepairBoard& b) {
         TTrack* t = PadToPad(b, ThreeSegments());
         // Both ends of segment 1 get a teardrop, but only its end at (100,0) faces the moved run.
         // The single mark left after @1 in the expected text is the one at the start. The codes
         // are those of the plain middle-segment case with one more in front.
         t->FindSegBySeqNo(1)->SetTearDropAtEnd(1);
         t->FindSegBySeqNo(1)->SetTearDropAtStart(1);
         RepairBoard::SelectAndMove(*t, {2}, up);
       },
       0, "S 0,0>100,0@1< F 100,0>100,50 S 100,50>200,50@1 F 200,50>200,0 S 200,0>300,0@1 [0,0 300,0]",
       {146, 144, 43, 144, 43}},
      {"flying line still bridging a gap kept although it ends on the run",
       Moved({{'S', M(0, 0), M(100, 0)}, {'F', M(100, 0), M(100, 50)}, {'S', M(100, 50), M(300, 50)}}, {3}, {0, 0}),
       0, "S 0,0>100,0@1 F 100,0>100,50 S 100,50>300,50@1 [0,0 300,50]", {145}},
      {"flying-line neighbour re-aimed at the moved run",
       Moved({{'S', M(0, 0), M(100, 0)}, {'F', M(100, 0), M(100, 0)}, {'S', M(100, 0), M(300, 0)}}, {3}, up), 0,
       "S 0,0>100,0@1 F 100,0>100,50 S 100,50>300,50@1 F 300,50>300,0 [0,0 300,0]", {145, 43}},
      {"via neighbour joined by a flying line",
       Moved({{'S', M(0, 0), M(100, 0)}, {'V', M(100, 0)}, {'S', M(100, 0), M(300, 0), 48}}, {3}, up), 0,
       "S 0,0>100,0@1 V 100,0 F 100,0>100,50 S 100,50>300,50@48 F 300,50>300,0 [0,0 300,0]", {144, 43, 43}},
      {"moved via stretches both neighbours",
       Moved({{'S', M(0, 0), M(100, 0)}, {'V', M(100, 0)}, {'S', M(100, 0), M(300, 0), 48}}, {2}, up), 1,
       "S 0,0>100,50@1 V 100,50 S 100,50>300,0@48 [0,0 300,0]", {146, 146}},
      {"first element a flying line: re-aimed at element 2",
       Moved({{'F', M(0, 0), M(100, 0)}, {'S', M(100, 0), M(200, 0)}, {'S', M(200, 0), M(300, 0)}}, {1, 2}, up), 0,
       "F 0,0>100,50 S 100,50>200,50@1 F 200,50>200,0 S 200,0>300,0@1 [0,0 300,0]", {145, 144, 43}},
      {"last element a flying line: re-aimed at element N-1",
       Moved({{'S', M(0, 0), M(100, 0)}, {'S', M(100, 0), M(200, 0)}, {'F', M(200, 0), M(300, 0)}}, {2, 3}, up), 0,
       "S 0,0>100,0@1 F 100,0>100,50 S 100,50>200,50@1 F 200,50>300,0 [0,0 300,0]", {144, 43, 145}},
      {"selected whole track left its pads: ends joined again and anchored",
       [&](RepairBoard& b) { MoveWholeTrack(b, *PadToPad(b, ThreeSegments()), up); }, 0,
       "F 0,0>0,50 S 0,50>100,50@1 S 100,50>200,50@1 S 200,50>300,50@1 F 300,50>300,0 [0,0 300,0]",
       {51, 144, 43, 43}, "1,1"},
      {"run start on a selected run of another track stays closed",
       StubOnMovedFigure(ThreeSegments()),
       0,
       "S 0,0>100,0@1 F 100,0>100,50 S 100,50>200,50@1 F 200,50>200,0 S 200,0>300,0@1 [0,0 300,0]"
       " | S 100,50>100,-50@1 F 100,-50>100,-100 [100,0 100,-100]",
       {43, 144, 43, 144, 43}},
      {"dangling start of an unselected track joined to its pad",
       [&](RepairBoard& b) {
         TTrack* t1 = PadToPad(b, {{'S', M(0, 0), M(100, 0), 48}, {'V', M(100, 0)}, {'S', M(100, 0), M(300, 0), 48}});
         TTrack* t2 = b.Track({{'S', M(100, 0), M(100, 100)}}, b.Pad(M(50, -50), 0), b.Pad(M(100, 100), 0));
         // The start is placed on t1's via at (100,0), away from its own pad at (50,-50). Once the
         // via moves to (100,50) nothing holds the start, so a flying line from the pad is put in
         // front of the segment and the track's start point becomes the pad's position.
         t2->SetStartPoint(M(100, 0));
         RepairBoard::SelectAndMove(*t1, {2}, up);
       },
       1,
       "S 0,0>100,50@48 V 100,50 S 100,50>300,0@48 [0,0 300,0]"
       " | F 50,-50>100,0 S 100,0>100,100@1 [50,-50 100,100]",
       {146, 146, 51, 144, 43}},
      {"dangling end of an unselected track: its last flying line re-aimed at the end pad",
       [&](RepairBoard& b) {
         TTrack* t1 = PadToPad(b, ThreeSegments());
         TTrack* t2 = b.Track({{'S', M(100, 100), M(100, 20)}, {'F', M(100, 20), M(100, 0)}}, b.Pad(M(100, 100), 0),
                              b.Pad(M(50, -50), 0));
         // The end rests on t1's joint at (100,0), not on its pad at (50,-50). When elements 1 and
         // 2 of t1 move away, the flying line that is already last is turned from (100,0) to the
         // pad, and no second one is added.
         t2->SetEndPoint(M(100, 0));
         RepairBoard::SelectAndMove(*t1, {1, 2}, up);
       },
       0,
       "F 0,0>0,50 S 0,50>100,50@1 S 100,50>200,50@1 F 200,50>200,0 S 200,0>300,0@1 [0,0 300,0]"
       " | S 100,100>100,20@1 F 100,20>50,-50 [100,100 50,-50]",
       {144, 43, 144, 43, 51, 145}},
      {"run start on a through via inside another track's run stays closed",
       StubOnMovedFigure({{'S', M(0, 0), M(100, 0)}, {'V', M(100, 0)}, {'S', M(100, 0), M(300, 0)}}),
       0,
       "S 0,0>100,0@1 F 100,0>100,50 V 100,50 F 100,50>100,0 S 100,0>300,0@1 [0,0 300,0]"
       " | S 100,50>100,-50@1 F 100,-50>100,-100 [100,0 100,-100]",
       {43, 144, 43, 144, 43}},
      {"run start on the last element of another track's run stays open",
       StubOnMovedFigure({{'S', M(0, 0), M(100, 0)}, {'V', M(100, 0)}}),
       0,
       "S 0,0>100,0@1 F 100,0>100,50 V 100,50 F 100,50>100,0 [0,0 100,0]"
       " | F 100,0>100,50 S 100,50>100,-50@1 F 100,-50>100,-100 [100,0 100,-100]",
       {51, 144, 43, 43, 144, 43, 43}},
      {"flying line shrunk onto the run removed, start pad beyond on the layer",
       Moved({{'F', M(0, 0), M(0, 0)}, {'S', M(0, 0), M(100, 0)}, {'S', M(100, 0), M(200, 0)}}, {2}, {0, 0}), 0,
       "S 0,0>100,0@1 S 100,0>200,0@1 [0,0 200,0]", {50, 144}},
      {"flying line shrunk onto the run kept, start pad beyond without a shape on the layer",
       [&](RepairBoard& b) {
         // Start pad and segment meet at (0,0), but the pad has no shape on layer 48. The
         // zero-length flying line is then the sole link between them and has to stay, unlike in
         // the case before, where the pad reaches the layer.
         TTrack* t = b.Track({{'F', M(0, 0), M(0, 0)}, {'S', M(0, 0), M(100, 0), 48}, {'S', M(100, 0), M(200, 0), 48}},
                             b.Pad(M(0, 0), 1, true), b.Pad(M(200, 0), 2));
         RepairBoard::SelectAndMove(*t, {2}, {0, 0});
       },
       0, "F 0,0>0,0 S 0,0>100,0@48 S 100,0>200,0@48 [0,0 200,0]", {145}},
      {"flying line shrunk onto the run removed, end shape beyond on the layer",
       ShrunkFlyBeforeEndLine(1),
       0, "S 0,0>100,0@1 [0,0 100,0]", {50, 144}},
      {"flying line shrunk onto the run kept, end shape beyond on another layer",
       ShrunkFlyBeforeEndLine(48),
       0, "S 0,0>100,0@1 F 100,0>100,0 [0,0 100,0]", {145}},
      {"two runs: a flying line removed before the first, lines added after it and around the second",
       Moved({{'S', M(0, 0), M(100, 50)},
              {'F', M(100, 50), M(100, 50)},
              {'S', M(100, 0), M(200, 0)},
              {'S', M(200, 0), M(300, 0)},
              {'S', M(300, 0), M(400, 0)},
              {'S', M(400, 0), M(500, 0)}},
             {3, 5}, up),
       0,
       "S 0,0>100,50@1 S 100,50>200,50@1 F 200,50>200,0 S 200,0>300,0@1 F 300,0>300,50 S 300,50>400,50@1"
       " F 400,50>400,0 S 400,0>500,0@1 [0,0 500,0]",
       {50, 144, 144, 43, 144, 43, 144, 43}},
      {"a lone flying line at 1 and N with no element beside it stays, recorded",
       Moved({{'F', M(0, 0), M(100, 0)}}, {1}, {0, 0}), 0, "F 0,0>100,0 [0,0 100,0]", {145, 145}},
      {"dangling end appended to its pad, dangling start's flying line re-aimed at its pad",
       [&](RepairBoard& b) {
         TTrack* t1 = PadToPad(b, ThreeSegments());
         TTrack* t2 = b.Track({{'S', M(100, 100), M(100, 0)}}, b.Pad(M(100, 100), 0), b.Pad(M(50, -50), 0));
         // This track ends in a segment, so joining the end to its pad takes a new flying line
         // from (100,0) to (50,-50).
         t2->SetEndPoint(M(100, 0));
         TTrack* t3 = b.Track({{'F', M(0, 0), M(0, -20)}, {'S', M(0, -20), M(0, -100)}}, b.Pad(M(50, -50), 0),
                              b.Pad(M(0, -100), 0));
         // This track begins with a flying line, so joining the start takes no new element: the
         // line's first point goes from (0,0) to the pad at (50,-50) and its other end stays at
         // (0,-20).
         t3->SetStartPoint(M(0, 0));
         RepairBoard::SelectAndMove(*t1, {1, 2}, up);
       },
       0,
       "F 0,0>0,50 S 0,50>100,50@1 S 100,50>200,50@1 F 200,50>200,0 S 200,0>300,0@1 [0,0 300,0]"
       " | S 100,100>100,0@1 F 100,0>50,-50 [100,100 50,-50]"
       " | F 50,-50>0,-20 S 0,-20>0,-100@1 [50,-50 0,-100]",
       {144, 43, 144, 43, 51, 145, 51, 43}},
  };
  // A whole track dragged off its end shape comes back to the shape's
  // reference point, whatever the kind of shape.
  for (const auto& [name, link] : EndShapes()) {
    // `link` is copied into the edit by an init capture, since C++17 does not let a lambda capture
    // a structured binding directly. `name` points to a literal and stays valid in the stored
    // case.
    cases.push_back({name,
                     [&, link = link](RepairBoard& b) {
                       // There is no end pad, so the shape linked on the next line is what the
                       // track's end belongs to. The shape does not move with the track, which
                       // leaves the end at (300,50) and the shape's reference point at (300,0).
                       TTrack* t = b.Track(ThreeSegments(), b.Pad(M(0, 0), 1), nullptr);
                       link(b, *t);
                       MoveWholeTrack(b, *t, up);
                     },
                     0,
                     "F 0,0>0,50 S 0,50>100,50@1 S 100,50>200,50@1 S 200,50>300,50@1 F 300,50>300,0 [0,0 300,0]",
                     {51, 144, 43, 43}, "1,1"});
  }
  for (const RepairCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh board for each case, so that selections, moved pads and undo records do not carry
    // over.
    RepairBoard b;
    c.Make(b);
    // Taken after the edit and before the repair: undoing has to lead back to the moved figures
    // with their gaps, not to the track before the move.
    const std::string before = b.Text();
    b.Run(c.Stretch);
    EXPECT_EQ(b.Text(), c.After);
    EXPECT_EQ(b.Codes(), c.Codes);
    // Track 0 is the first one a case creates, so cases that check flags must create the track in
    // question first.
    const TTrack& first = *b.Net().GetTrack(0);
    if (!c.Held.empty()) {
      EXPECT_EQ(std::to_string(first.GetStartHeld()) + "," + std::to_string(first.GetEndHeld()), c.Held);
    }
    // A run has to leave no collected runs or dangling ends behind, or the next edit would be
    // repaired with stale entries.
    EXPECT_EQ(b.Repair().GetLoopCount(), 0);
    EXPECT_EQ(b.Repair().GetDanglingCount(), 0);
    // Asserted, because comparing texts or redoing makes no sense after a failed undo. A failure
    // here ends the whole test, so the cases after it are not run.
    ASSERT_TRUE(b.UndoAll());
    EXPECT_EQ(b.Text(), before);
    ASSERT_TRUE(b.RedoAll());
    // Redo has to give the same text as the repair itself, so the records must hold the new state
    // as well as the old one.
    EXPECT_EQ(b.Text(), c.After);
  }
}

// Many loose ends in one net are answered from an index of the copper by point
// rather than by a walk per end: every copy of one scene, far apart in one net,
// is repaired as the scene alone is. Per copy: a run end that touches a moved
// via and one that touches nothing, a loose end left dangling and one that
// still lands on a segment.
TEST(TrackRepair, ManyLooseEndsRepairedAsOne) {
  const auto scene = [](RepairBoard& b, TPoint o) {
    // The offset is already in board units and is added after `M` has converted the scene's own
    // coordinates.
    const auto at = [o](std::int32_t x, std::int32_t y) { return TPoint{M(x, y).X + o.X, M(x, y).Y + o.Y}; };
    TTrack* t1 = b.Track({{'S', at(0, 0), at(100, 0)}, {'V', at(100, 0)}, {'S', at(100, 0), at(300, 0)}},
                         b.Pad(at(0, 0), 1), b.Pad(at(300, 0), 2));
    // Its start follows the via from (100,0) to (100,50) and stays closed, while its other end
    // leaves the pad at (100,-100).
    TTrack* t2 = b.Track({{'S', at(100, 0), at(100, -100)}}, nullptr, b.Pad(at(100, -100), 0));
    // Moved up to run from (300,100) to (300,150), this segment touches nothing at its start and
    // no longer reaches its pad, so it gets a flying line at both ends.
    TTrack* t3 = b.Track({{'S', at(300, 50), at(300, 100)}}, nullptr, b.Pad(at(300, 100), 0));
    TTrack* t4 = b.Track({{'S', at(0, -100), at(100, 50)}}, b.Pad(at(0, -100), 0), b.Pad(at(50, -150), 0));
    // The end point is put on the segment's end, away from the pad at (50,-150). This is the
    // dangling end, and it is expected to be joined to that pad by a flying line.
    t4->SetEndPoint(at(100, 50));
    TTrack* t5 = b.Track({{'S', at(300, -100), at(300, 0)}}, b.Pad(at(300, -100), 0), b.Pad(at(250, -150), 0));
    // This end is away from its pad at (250,-150) too, but it lies on the end of t1's third
    // segment, which does not move. It therefore counts as connected and gets no flying line.
    t5->SetEndPoint(at(300, 0));
    RepairBoard::SelectAndMove(*t1, {2}, M(0, 50));
    RepairBoard::SelectAndMove(*t2, {1}, M(0, 50));
    RepairBoard::SelectAndMove(*t3, {1}, M(0, 50));
  };
  // The number of tracks one scene creates; the comparison at the end uses it to find each copy's
  // tracks, so it has to change with the scene.
  constexpr std::int32_t kTracks = 5;
  RepairBoard alone;
  scene(alone, {0, 0});
  alone.Run(0);
  const std::string expected = alone.Text();
  // The reference is itself checked against a literal, so the copies cannot agree with a wrong
  // result unnoticed.
  EXPECT_EQ(expected,
            "S 0,0>100,0@1 F 100,0>100,50 V 100,50 F 100,50>100,0 S 100,0>300,0@1 [0,0 300,0]"
            " | S 100,50>100,-50@1 F 100,-50>100,-100 [100,0 100,-100]"
            " | F 300,50>300,100 S 300,100>300,150@1 F 300,150>300,100 [300,50 300,100]"
            " | S 0,-100>100,50@1 F 100,50>50,-150 [0,-100 50,-150]"
            " | S 300,-100>300,0@1 [300,-100 300,0]");

  // A scene spans 300 in x and the copies start 1000 apart, so copper of one copy cannot touch the
  // next although all share one net.
  constexpr std::int32_t kCopies = 40;
  RepairBoard many;
  for (std::int32_t k = 0; k < kCopies; ++k) scene(many, M(1000 * k, 0));
  // One run for all copies: their loose ends have to be handled together, since a run per copy
  // would not put many ends in the net's queue at once.
  many.Run(0);
  // Forty times the records of the lone scene: no copy is skipped and none is repaired twice.
  EXPECT_EQ(many.Codes().size(), alone.Codes().size() * kCopies);
  // Copy k owns tracks 5k to 5k + 4, and its text is taken relative to its own origin. Copy 3, for
  // example, is tracks 15 to 19 seen from (3000,0), which reads like the scene at (0,0).
  for (std::int32_t k = 0; k < kCopies; ++k)
    EXPECT_EQ(many.Text(k * kTracks, k * kTracks + kTracks - 1, M(1000 * k, 0)), expected) << "copy " << k;
}

// The answers of a run to an offered element: before it (-1), one before (1),
// inside (0), one after with the merge of a run that now follows on (2), further
// after (3).
TEST(TrackRepair, RunsGrowMergeAndSplitAsElementsAreOffered) {
  RepairBoard b;
  std::vector<Fig> figures;
  // Element n runs from 10(n - 1) to 10n along x, so the end points of a run tell which elements
  // it took them from.
  for (std::int32_t i = 0; i < 12; ++i) figures.push_back({'S', M(i * 10, 0), M(i * 10 + 10, 0)});
  TTrack* t = b.Track(figures, b.Pad(M(0, 0), 1), b.Pad(M(120, 0), 2));
  // Gives the runs as "first-last" in list order. It may be called only once an element has been
  // offered, because it reads loop 0 without checking that there is one.
  const auto runs = [&] {
    std::string text;
    const TFigLoop* loop = b.Repair().GetLoop(0);
    for (const auto& g : loop->Groups) {
      if (!text.empty()) text += " ";
      text += std::to_string(g->GetFirst()) + "-" + std::to_string(g->GetLast());
    }
    return text;
  };
  // The rows build on each other, so their order matters. Offering 4 fills the gap between 3-3 and
  // 5-5; 2 and 8 extend a run downwards and 6 upwards; 7 then joins 2-6 and 8-9. The second 4 and
  // the second 3 are already inside and change nothing, and 11 starts a run of its own because 10
  // is missing.
  const std::vector<std::pair<std::int32_t, std::string>> offers = {
      {5, "5-5"},        {3, "3-3 5-5"},      {9, "3-3 5-5 9-9"},     {4, "3-5 9-9"},
      {2, "2-5 9-9"},    {8, "2-5 8-9"},      {6, "2-6 8-9"},         {7, "2-9"},
      {4, "2-9"},        {11, "2-9 11-11"},   {3, "2-9 11-11"},
  };
  for (const auto& [n, expected] : offers) {
    b.Repair().AddSegment(t, t->FindSegBySeqNo(n));
    EXPECT_EQ(runs(), expected) << "after offering " << n;
  }
  // The first run is 2-9, so its ends must come from elements 2 and 9: 10 * (2 - 1) = 10 and 10 *
  // 9 = 90. The end had belonged to the separate run 8-9 until element 7 was offered.
  const TFigGroup& merged = *b.Repair().GetLoop(0)->Groups.front();
  EXPECT_EQ(merged.Start.Point, M(10, 0));  // element 2's start
  EXPECT_EQ(merged.End.Point, M(90, 0));    // element 9's end, taken over in the merge
  EXPECT_EQ(merged.End.WhichEnd, 2);
  // Two runs are left, 2-9 and 11-11, but both are of the same track and share one loop.
  EXPECT_EQ(b.Repair().GetLoopCount(), 1);
  b.Repair().Clear();
  EXPECT_EQ(b.Repair().GetLoopCount(), 0);
}

TEST(TrackRepair, LooseEndRecordsOfATrack) {
  RepairBoard b;
  TTrack* joined = b.Track({{'S', M(0, 0), M(100, 0)}}, b.Pad(M(0, 0), 1), b.Pad(M(100, 0), 2));
  // Loose at both ends: there is no start pad, and the end pad has no shape on layer 48 and lies
  // at (100,0), not at the segment's end (100,50).
  TTrack* loose = b.Track({{'V', M(0, 50)}, {'S', M(0, 50), M(100, 50), 48}}, nullptr, b.Pad(M(100, 0), 2, true));
  TTrackDuanInfo none;
  none.Load(*joined);
  // A closed end leaves its record inactive, with -1 in place of an owner track.
  EXPECT_EQ(none.GetLooseEnds(), 0);
  EXPECT_EQ(none.GetStart()->Active, 0);
  EXPECT_EQ(none.GetStart()->OwnerTrackID, -1);

  TTrackDuanInfo both;
  both.Load(*loose);
  // The two ends add up as bits, 1 for the start and 2 for the end, the same values the records
  // carry in `WhichEnd`.
  EXPECT_EQ(both.GetLooseEnds(), 3);
  const TDuanPointInfo& s = *both.GetStart();
  EXPECT_EQ(s.OwnerTrackID, loose->GetTrackID());
  EXPECT_EQ(s.Point, M(0, 50));
  EXPECT_EQ(s.StartLayer, 1);  // a through via
  EXPECT_EQ(s.EndLayer, 48);
  EXPECT_EQ(s.WhichEnd, 1);
  // Loading describes the end and does not look for a track to connect it to, so the found track
  // is still -1.
  EXPECT_EQ(s.FoundTrackID, -1);
  const TDuanPointInfo& e = *both.GetEnd();
  EXPECT_EQ(e.SeqNo, 2);
  EXPECT_EQ(e.Point, M(100, 0));  // the track's end point, not the segment's
  EXPECT_EQ(e.StartLayer, 48);
  EXPECT_EQ(e.WhichEnd, 2);
  // `Load` leaves the net at 0, whereas `LoadUnselected` below fills in the track's net.
  EXPECT_EQ(both.GetNetID(), 0);

  // The via is the element at the track's start. Selecting it takes the start out of the
  // unselected loose ends, so 2, the end alone, remains of the 3 above.
  loose->FindViaBySeqNo(1)->SetSelected(1);
  TTrackDuanInfo unselected;
  unselected.LoadUnselected(*loose);
  EXPECT_EQ(unselected.GetLooseEnds(), 2);
  EXPECT_EQ(unselected.GetNetID(), b.Net().GetNetID());
}

}  // namespace
}  // namespace board
