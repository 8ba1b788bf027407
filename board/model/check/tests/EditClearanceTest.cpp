/*
 * Checks the clearance and board containment tests of TErrorSystem on small boards that are built
 * afresh for the table rows. A row places objects on an EditBoard, describes a window or fills a
 * selection, hands board and selection to BeginMove, and then compares one check's answer with 1
 * for clear or 0 for a clash. The helpers up front turn mils into board units and put copper
 * primitives on a net. Objects have to be on the board, with their nets joined, before a check
 * runs. The last test sets the indexed check of a selection against the plain per-object checks on
 * a random board.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "board/model/check/tests/EditCheckFixtures.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/tracks/tests/TrackFixtures.h"

namespace board {
namespace {

// Mils to board units, 10000 to the mil, so M(2.5) is 25000. The cast drops what is left below one
// unit, toward zero, and the result fits 32 bits up to about 214748 mils.
constexpr std::int32_t M(double mils) { return static_cast<std::int32_t>(mils * kMil); }

// The box is given as left, top, right, bottom with y growing upward, so Top is the larger y. The
// angle counts ten-thousandths of a degree and describes how the box is turned; the box itself is
// stated unturned.
TCheckWindow Window(TRect box, std::int32_t angle = 0, std::int32_t layer = kTopLayer, std::uint8_t padFlag = 1) {
  TCheckWindow w;
  w.Box = box;
  w.Angle = angle;
  w.Layer = layer;
  w.PadFlag = padFlag;
  return w;
}

// A square window of side s (mils) centred on the point.
TCheckWindow Square(TPoint centre, double s, std::int32_t angle = 0, std::int32_t layer = kTopLayer,
                    std::uint8_t padFlag = 1) {
  // Half the side, so a 40 mil square reaches 200000 units from its centre in each direction
  // before it is turned.
  const std::int32_t h = M(s / 2);
  return Window({centre.X - h, centre.Y + h, centre.X + h, centre.Y - h}, angle, layer, padFlag);
}

// The two distances are truncated to units one by one, which may put a diagonal offset off by less
// than one unit in x and in y.
TPoint Offset(TPoint p, double dx, double dy) { return {p.X + M(dx), p.Y + M(dy)}; }

// Checks the window laid around a straight piece: its direction folded into 0 to 180 degrees and
// rounded to whole degrees, its box grown by half the width. A 100000 wide piece from 0 to 1000000
// therefore gets a box from -50000 to 1050000, and the order of the ends makes no difference.
TEST(EditClearance, StraightWindows) {
  struct Row {
    const char* name;
    TPoint a, b;
    std::int32_t width;
    std::int32_t angle;
    TRect box;
  };
  const Row rows[] = {
      {"horizontal", {0, 0}, {1000000, 0}, 100000, 0, {-50000, 50000, 1050000, -50000}},
      {"vertical, ends reversed", {0, 1000000}, {0, 0}, 100000, 0, {-50000, 1050000, 50000, -50000}},
      {"half width rounds to even", {0, 0}, {1000000, 0}, 30001, 0, {-15000, 15000, 1015000, -15000}},
      {"45 rising", {0, 0}, {1000000, 1000000}, 0, 450000, {-207107, 500000, 1207107, 500000}},
      {"45 falling back", {1000000, 1000000}, {0, 0}, 0, 450000, {-207107, 500000, 1207107, 500000}},
      {"135 rising to the left", {1000000, 0}, {0, 1000000}, 0, 1350000, {-207107, 500000, 1207107, 500000}},
      {"135 falling to the right", {0, 1000000}, {1000000, 0}, 0, 1350000, {-207107, 500000, 1207107, 500000}},
      {"30.4 degrees is 30", {0, 0}, {1000000, 586697}, 0, 300000, {-76906, 293349, 1076904, 293348}},
      {"30.6 degrees is 31", {0, 0}, {1000000, 591398}, 0, 310000, {-80920, 294637, 1080920, 296761}},
      {"149.6 degrees is 150", {0, 0}, {-1000000, 586697}, 0, 1500000, {-1076906, 293349, 76904, 293348}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The 7 is an arbitrary layer that must come back unchanged in the window.
    const TCheckWindow w = GetStraightWindow(r.a, r.b, r.width, 7);
    EXPECT_EQ(w.Angle, r.angle);
    EXPECT_EQ(w.Layer, 7);
    EXPECT_EQ(w.PadFlag, 1);
    // The box in the piece's own frame: as long as the piece, centred on its midpoint.
    EXPECT_GE(w.Box.Top, w.Box.Bottom);
    EXPECT_LE(w.Box.Left, w.Box.Right);
    // An unturned window is compared exactly, which also pins the rounding: width 30001 halves to
    // 15000.5 and has to give 15000. Turned windows are measured against the piece's geometry
    // instead, with 2 units of tolerance for rounded box sides.
    if (r.angle == 0) {
      EXPECT_EQ(w.Box, r.box);
    } else {
      // Turned back by the window's angle the piece lies along the box, off by
      // what the rounding of its direction left over.
      const double dx = double(r.b.X) - r.a.X, dy = double(r.b.Y) - r.a.Y;
      const double length = std::hypot(dx, dy);
      // Adding 360 before the remainder keeps the value positive: a piece running from (1000000,
      // 1000000) back to (0, 0) has -135 degrees, becomes 225, and folds to 45, like the same
      // piece drawn the other way.
      const double direction = std::fmod(std::atan2(dy, dx) * 180 / M_PI + 360, 180);  // of the line, 0..180
      // What the rounding to whole degrees left over, in radians. For the 30.4 degree row it is
      // 0.4 degrees, so the zero-width piece, about 1159400 units long, still needs a box some
      // 8100 units high.
      const double rest = (direction - r.angle / 10000.0) * M_PI / 180;
      EXPECT_NEAR(w.Box.Right - w.Box.Left, length * std::cos(rest), 2.0);
      EXPECT_NEAR(w.Box.Top - w.Box.Bottom, length * std::fabs(std::sin(rest)), 2.0);
      // Turning the box about its own centre must not shift it, so its centre has to stay on the
      // midpoint of the piece whatever the angle is.
      EXPECT_NEAR((w.Box.Left + w.Box.Right) / 2.0, (r.a.X + r.b.X) / 2.0, 2.0);
      EXPECT_NEAR((w.Box.Top + w.Box.Bottom) / 2.0, (r.a.Y + r.b.Y) / 2.0, 2.0);
    }
  }
}

// One object of net B (or A) and a window of net A: clear (1) or clash (0).
struct WindowRow {
  const char* name;
  // Places the row's object on the fresh board and returns the window to test. Both happen in one
  // function because many windows are derived from the box or position of the object just placed.
  std::function<TCheckWindow(EditBoard&)> make;
  std::int32_t expected;
};

// The local line only carries the values; callers must use the pointer the net hands back, because
// the local ends with this function. The outline is refreshed on that returned object, after its
// ends and width are set.
TPCBLine* AddLine(TSingleNet* net, TPoint a, TPoint b, std::int32_t width, std::int32_t layer = kTopLayer) {
  TPCBLine line;
  line.SetLayer(layer);
  line.SetStartPoint(a);
  line.SetEndPoint(b);
  line.SetWidth(width);
  line.SetNetID(net->GetNetID());
  TPCBLine* added = net->AddLine(&line, 0);
  added->UpdateOutline();
  return added;
}

// Both outline and box are refreshed here, since some rows read GetBox from the returned circle to
// position their window.
TPCBCircle* AddCircle(TSingleNet* net, TPoint centre, std::int32_t radius) {
  TPCBCircle circle;
  circle.SetLayer(kTopLayer);
  circle.SetCenter(centre);
  circle.SetRadius(radius);
  circle.SetNetID(net->GetNetID());
  TPCBCircle* added = net->AddCircle(&circle, 0);
  added->UpdateOutline();
  added->UpdateBox();
  return added;
}

// Takes two opposite corners. Corners 1 and 2 are the ends of one diagonal and 3 and 4 those of
// the other, so the numbers do not run around the outline: (100, 100) and (200, 200) give (100,
// 200) as corner 3 and (200, 100) as corner 4.
TPCBRectangle* AddRectangle(TSingleNet* net, TPoint a, TPoint b) {
  TPCBRectangle r;
  r.SetLayer(kTopLayer);
  r.SetCorner(a, 1);
  r.SetCorner(b, 2);
  r.SetCorner({a.X, b.Y}, 3);
  r.SetCorner({b.X, a.Y}, 4);
  r.SetNetID(net->GetNetID());
  TPCBRectangle* added = net->AddRectangle(&r, 0);
  added->UpdateOutline();
  return added;
}

// Makes a quarter circle from 0 to 90 degrees, the part to the upper right of the centre. The
// copper lies half the width to both sides of the radius: radius 50 and width 10 cover distances
// from 45 to 55 mil.
TPCBArc* AddArc(TSingleNet* net, TPoint centre, std::int32_t radius, std::int32_t width) {
  TPCBArc arc;
  arc.SetLayer(kTopLayer);
  arc.SetWidth(width);
  arc.SetCenter(centre);
  arc.SetRadius(radius);
  arc.SetStartAngle(0);
  arc.SetEndAngle(900000);
  arc.SetNetID(net->GetNetID());
  TPCBArc* added = net->AddArc(&arc, 0);
  added->UpdateBox();
  added->UpdateOutline(0);
  return added;
}

// The point count is set from the same vector that then replaces the points, so the two agree. The
// points are taken in the order given, and the polygon closes from the last back to the first.
TPCBPolygon* AddPolygon(TSingleNet* net, const std::vector<TPoint>& points) {
  TPCBPolygon p;
  p.SetLayer(kTopLayer);
  p.SetPointCount(static_cast<std::int32_t>(points.size()));
  p.GetPoints() = points;
  p.SetNetID(net->GetNetID());
  TPCBPolygon* added = net->AddPolygon(&p, 0);
  added->UpdateBox();
  return added;
}

// The square 40 mil window centred 35 mil off the box's top-right corner along
// the diagonal, turned 45 degrees: its axis-aligned hull reaches within the
// 10 mil clearance of the box, its turned outline stays beyond twice that.
TCheckWindow DiagonalOffCorner(const TRect& box) {
  // Turned by 45 degrees, the 40 mil square reaches 28.3 mil along x and y, so its hull stays 35 -
  // 28.3 = 6.7 mil from the box, inside the clearance. Its flat side faces the corner at 35 *
  // 1.414 - 20 = 29.5 mil. A test of hulls therefore reports a clash and a test of the turned
  // outline does not, which is how the rows tell the two apart.
  return Square(Offset({box.Right, box.Top}, 35, 35), 40, 450000);
}

// A point at distance d (mils) to the lower right of the 45-degree centre line through p.
TPoint BesideDiagonal(TPoint p, double d) { return Offset(p, d / std::sqrt(2.0), -d / std::sqrt(2.0)); }

// Pins down which shape decides for each kind of object: its box, its grown outline or its true
// copper. The distances are chosen so that a different rule would flip the answer. For the via row
// with overlapping boxes, the 30 mil via ends 15 mil from its centre and the window starts at 23,
// so the boxes meet only once the 10 mil clearance is added.
TEST(EditClearance, WindowAgainstEachKind) {
  const WindowRow rows[] = {
      {"same net never clashes",
       [](EditBoard& b) { return Square(b.Via(b.A, {M(300), M(300)})->GetPosition(), 10); }, 1},
      {"via of another net, boxes overlap",
       [](EditBoard& b) { return Square(Offset(b.Via(b.B, {M(300), M(300)})->GetPosition(), 28, 0), 10); }, 0},
      {"via moved by its position alone: its box where it lies now, not the kept one",
       [](EditBoard& b) {
         // The fixture refreshes the track's outlines before the via is moved, so the kept box
         // still lies at (200, 200). A check reading that box would find nothing at (500, 500) and
         // answer 1.
         b.Via(b.B, {M(200), M(200)})->SetPosition({M(500), M(500)});
         return Square({M(500), M(500)}, 4);
       },
       0},
      {"pad moved by its position alone",
       [](EditBoard& b) {
         b.Component({M(200), M(200)}, b.B)->GetPad(0)->SetPosition({M(500), M(500)});
         return Square({M(500), M(500)}, 4);
       },
       0},
      {"via at exactly the clearance",
       [](EditBoard& b) {
         // The window starts exactly 10 mil right of the via's box. The limit itself counts as
         // clear, so the comparison has to be strict.
         const TRect v = b.Via(b.B, {M(300), M(300)})->GetBox();
         return Window({v.Right + kGap, v.Top, v.Right + kGap + M(10), v.Bottom});
       },
       1},
      {"polygon: grown box overlap is a clash, outline far away",
       [](EditBoard& b) {
         // An L with arms 50 mil wide. The window's nearest side is 190 mil from the copper, yet
         // it lies inside the polygon's 400 mil box, and for polygons that alone is a clash.
         AddPolygon(b.B, {{0, 0}, {M(400), 0}, {M(400), M(50)}, {M(50), M(50)}, {M(50), M(400)}, {0, M(400)}});
         return Square({M(250), M(250)}, 20);
       },
       0},
      {"circle against an orthogonal window: the boxes decide",
       [](EditBoard& b) {
         // The window is 5 mil beside the box, level with its top right corner. Measured to the
         // disc itself, the nearest point (355, 340) is about 68 mil from the centre and so 18 mil
         // from the copper; the clash comes from the boxes.
         const TRect c = AddCircle(b.B, {M(300), M(300)}, M(50))->GetBox();
         return Window({c.Right + M(5), c.Top, c.Right + M(15), c.Top - M(10)});
       },
       0},
      {"circle against a turned window: grown square against grown window",
       [](EditBoard& b) { return DiagonalOffCorner(AddCircle(b.B, {M(300), M(300)}, M(50))->GetBox()); }, 1},
      {"horizontal line near a turned window clashes from the boxes",
       [](EditBoard& b) { return DiagonalOffCorner(AddLine(b.B, {M(100), M(100)}, {M(300), M(100)}, M(10))->GetBox()); },
       0},
      {"horizontal line near an orthogonal window",
       [](EditBoard& b) {
         // The line's upper edge is at 105 mil and the window starts at 112, leaving 7 of the
         // required 10 mil.
         AddLine(b.B, {M(100), M(100)}, {M(300), M(100)}, M(10));
         return Window({M(200), M(122), M(210), M(112)});
       },
       0},
      {"diagonal line, window within its full width plus clearance (not half of it)",
       [](EditBoard& b) {
         // Grown by the clearance, the window has a half side of 15 mil and its corner reaches
         // 21.2 mil toward the line, ending 30 - 21.2 = 8.8 mil from the centre line. That is
         // under the full width of 10 but over half of it, so a check using half the width would
         // answer 1.
         AddLine(b.B, {M(100), M(100)}, {M(300), M(300)}, M(10));
         return Square(BesideDiagonal({M(200), M(200)}, 30), 10);
       },
       0},
      {"diagonal line, window beyond full width plus clearance",
       [](EditBoard& b) {
         // At 40 mil the grown window's corner stays 18.8 mil from the centre line, beyond the
         // full width of 10.
         AddLine(b.B, {M(100), M(100)}, {M(300), M(300)}, M(10));
         return Square(BesideDiagonal({M(200), M(200)}, 40), 10);
       },
       1},
      {"line on another layer",
       [](EditBoard& b) {
         // The window is 3 mil above the line, so the differing layer is the one reason for the
         // answer 1.
         AddLine(b.B, {M(100), M(100)}, {M(300), M(100)}, M(10), 2);
         return Square({M(200), M(110)}, 4);
       },
       1},
      {"line on another layer against a window of every layer",
       [](EditBoard& b) {
         AddLine(b.B, {M(100), M(100)}, {M(300), M(100)}, M(10), 2);
         // Same place as in the row before, but the window's layer is 0, which matches copper on
         // whatever layer it lies.
         return Square({M(200), M(110)}, 4, 0, 0);
       },
       0},
      {"rectangle at angle 0 near a turned window clashes from the boxes",
       [](EditBoard& b) { return DiagonalOffCorner(AddRectangle(b.B, {M(100), M(100)}, {M(200), M(200)})->GetBox()); },
       0},
      {"rectangle against an orthogonal window: corners against the grown window",
       [](EditBoard& b) {
         AddRectangle(b.B, {M(100), M(100)}, {M(200), M(200)});
         return Window({M(205), M(150), M(215), M(140)});
       },
       0},
      {"rectangle beyond the clearance",
       [](EditBoard& b) {
         AddRectangle(b.B, {M(100), M(100)}, {M(200), M(200)});
         return Window({M(215), M(150), M(225), M(140)});
       },
       1},
      {"arc: near its copper",
       [](EditBoard& b) {
         // The window's nearest corner, (362, 308), is 62.5 mil from the arc's centre and the
         // copper ends at 55, which leaves about 7.5 mil.
         AddArc(b.B, {M(300), M(300)}, M(50), M(10));
         return Square({M(300) + M(64), M(310)}, 4);
       },
       0},
      {"arc: inside its box, away from its copper",
       [](EditBoard& b) {
         // The window stays within 10 mil of the centre while the copper begins at 45, so about 35
         // mil are free although the boxes overlap.
         AddArc(b.B, {M(300), M(300)}, M(50), M(10));
         return Square({M(305), M(305)}, 4);
       },
       1},
      {"segment: a turned window near a horizontal segment clashes from the boxes",
       [](EditBoard& b) { return DiagonalOffCorner(b.Seg(b.B, {M(100), M(100)}, {M(300), M(100)})->GetBox()); }, 0},
      {"segment: a diagonal one near an orthogonal window, close",
       [](EditBoard& b) {
         // The grown window's corner ends 25 - 21.2 = 3.8 mil from the centre line, under half the
         // segment's 10 mil width.
         b.Seg(b.B, {M(100), M(100)}, {M(300), M(300)});
         return Square(BesideDiagonal({M(200), M(200)}, 25), 10);
       },
       0},
      {"segment: a diagonal one near an orthogonal window, beyond half its width plus clearance",
       [](EditBoard& b) {
         // The same distance at which the copper line of equal width clashes. Segments count half
         // their width, and 8.8 mil is more than 5, so this one is clear.
         b.Seg(b.B, {M(100), M(100)}, {M(300), M(300)});
         return Square(BesideDiagonal({M(200), M(200)}, 30), 10);
       },
       1},
      {"segment on another layer",
       [](EditBoard& b) {
         b.Seg(b.B, {M(100), M(100)}, {M(300), M(100)}, M(10), 2);
         return Square({M(200), M(110)}, 4);
       },
       1},
      {"pad of another net, pad flag 1",
       [](EditBoard& b) {
         // The pad reaches 20 mil from its centre and the window starts at 23, so 3 mil remain.
         b.Component({M(500), M(500)}, b.B);
         return Square({M(500) + M(25), M(500)}, 4);
       },
       0},
      {"pad of another net, pad flag 0",
       [](EditBoard& b) {
         // The geometry of the row before with the pad flag at 0: pads are then left out of the
         // test, and the overlap with the clearance goes unreported.
         b.Component({M(500), M(500)}, b.B);
         return Square({M(500) + M(25), M(500)}, 4, 0, kTopLayer, 0);
       },
       1},
  };
  for (const WindowRow& r : rows) {
    SCOPED_TRACE(r.name);
    EditBoard board;
    // Runs before BeginMove, so that the object is on the board by the time the checker is given
    // it. The selection stays empty, as the window alone is under test.
    const TCheckWindow window = r.make(board);
    TBrevanSelection selection;
    TErrorSystem checker;
    checker.BeginMove(&board.db, &selection);
    EXPECT_EQ(checker.CheckWindow(board.A, window), r.expected);
  }
}

// A 60 x 20 mil pad of net B turned 30 degrees: the window lies on its copper
// when the pad is on top, and beside it when the pad is mirrored to the bottom.
TEST(EditClearance, TurnedPadOnEitherSide) {
  // Side 1 is the top and 0 the bottom. The pad at 30 degrees on top lies at 150 degrees when
  // mirrored, so the two window places swap their answers between the passes.
  for (const std::uint8_t side : {std::uint8_t{1}, std::uint8_t{0}}) {
    SCOPED_TRACE(side == 1 ? "top" : "bottom");
    EditBoard board;
    FootprintPad shape{{0, 0}, M(60), M(20), kPanRectangle, 0};
    TElecPad pad;
    const TPoint at{M(500), M(500)};
    Place(pad, shape.pad, at, 300000, side);
    pad.SetComponentID(77);
    EditBoard::Join(&pad, board.B);
    TErrorSystem checker;
    TBrevanSelection selection;
    checker.BeginMove(&board.db, &selection);
    // 38 mil from the centre along the pad's long axis as the top pad lies.
    const TPoint onAxis = Offset(at, 38 * std::cos(M_PI / 6), 38 * std::sin(M_PI / 6));
    // The pad ends 30 mil from its centre along its axis and the small window begins at about
    // 36.6, which leaves 6.6 mil. Both windows ask about the top layer, and the pad placed on the
    // bottom is still found there at its mirrored place.
    EXPECT_EQ(checker.CheckWindow(board.A, Square(onAxis, 2, 0, kTopLayer)), side == 1 ? 0 : 1);
    // Mirroring flips the x offset alone. Seen from the unmirrored pad, this point lies about 33
    // mil off the long axis, far outside its 10 mil half width plus clearance.
    const TPoint mirrored = Offset(at, -38 * std::cos(M_PI / 6), 38 * std::sin(M_PI / 6));
    EXPECT_EQ(checker.CheckWindow(board.A, Square(mirrored, 2, 0, kTopLayer)), side == 1 ? 1 : 0);
  }
}

// One of the checker's tests over the objects `select` puts into a selection set.
std::int32_t OnSelection(EditBoard& board, const std::function<void(EditBoard&, TBrevanSelection&)>& select,
                         std::int32_t (TErrorSystem::*test)()) {
  TBrevanSelection selection;
  // Builds the row's objects as well as selecting them, so it has to run before BeginMove. The
  // board is passed in by the caller and may already hold obstacles such as a pad or a pour.
  select(board, selection);
  TErrorSystem checker;
  checker.BeginMove(&board.db, &selection);
  return (checker.*test)();
}

// Covers the kinds of selected objects that are tested and whether each is held against pads. A
// component's pads are not, while pads reached through a selected net or selected singly are,
// although all three rows use the same two pads.
TEST(EditClearance, EditedObjectsInOrderWithTheirPadFlags) {
  // A pad of net A 45 mil from a pad of net B (5 mil apart, clearance 10).
  struct Row {
    const char* name;
    std::function<void(EditBoard&, TBrevanSelection&)> select;
    std::int32_t expected;
  };
  // The pad of net B ends at 520 mil and a pad placed here starts at 525.
  const TPoint near{M(545), M(500)};
  const Row rows[] = {
      {"empty selection", [](EditBoard&, TBrevanSelection&) {}, 1},
      {"a moved component's pad is not tested against pads",
       [&](EditBoard& b, TBrevanSelection& s) { s.AddSelectedComponent(b.Component(near, b.A)); }, 1},
      {"the pad of an edited net is",
       [&](EditBoard& b, TBrevanSelection& s) {
         b.Component(near, b.A);
         s.AddSelectedNet(b.A);
       },
       0},
      {"a free pad is",
       [&](EditBoard& b, TBrevanSelection& s) { s.AddSelectedPad(b.Component(near, b.A)->GetPad(0)); }, 0},
      {"a net with tracks and no pads: its segment",
       [&](EditBoard& b, TBrevanSelection& s) {
         // The 10 mil wide segment has its left edge at 523 mil, 3 mil from the pad of net B.
         b.Seg(b.A, {M(528), M(400)}, {M(528), M(600)});
         s.AddSelectedNet(b.A);
       },
       0},
      {"a net with tracks and no pads: its via",
       [&](EditBoard& b, TBrevanSelection& s) {
         // The via's 30 mil pan starts at 525 mil, 5 mil from the pad.
         b.Via(b.A, {M(540), M(500)});
         s.AddSelectedNet(b.A);
       },
       0},
      {"a net far away",
       [&](EditBoard& b, TBrevanSelection& s) {
         b.Seg(b.A, {M(800), M(400)}, {M(800), M(600)});
         s.AddSelectedNet(b.A);
       },
       1},
      {"a via of another net moved by its position alone, near an edited segment",
       [&](EditBoard& b, TBrevanSelection& s) {
         // The segment's right edge is at 805 mil and the via now starts there too, so they touch.
         // Its kept box is still at (200, 200); looking up neighbours by kept boxes would miss it.
         b.Via(b.B, {M(200), M(200)})->SetPosition({M(820), M(500)});
         s.AddSelectedTrackSeg(b.Seg(b.A, {M(800), M(400)}, {M(800), M(600)}));
       },
       0},
      {"a pad of another net moved by its position alone, near an edited segment",
       [&](EditBoard& b, TBrevanSelection& s) {
         // The moved pad starts at 810 mil, 5 mil from the segment's edge, while its kept box was
         // left at (200, 200).
         b.Component({M(200), M(200)}, b.B)->GetPad(0)->SetPosition({M(830), M(500)});
         s.AddSelectedTrackSeg(b.Seg(b.A, {M(800), M(400)}, {M(800), M(600)}));
       },
       0},
      {"a selected via", [&](EditBoard& b, TBrevanSelection& s) { s.AddSelectedVia(b.Via(b.A, {M(540), M(500)})); },
       0},
      {"a selected segment",
       [&](EditBoard& b, TBrevanSelection& s) { s.AddSelectedTrackSeg(b.Seg(b.A, {M(528), M(400)}, {M(528), M(600)})); },
       0},
      {"a copper line", [&](EditBoard& b, TBrevanSelection& s) {
         s.AddLineRef(AddLine(b.A, {M(528), M(400)}, {M(528), M(600)}, M(10)));
       },
       0},
      {"a line off the copper layers is not tested",
       [&](EditBoard& b, TBrevanSelection& s) {
         // Same place and width as the clashing line above, so the layer alone decides here.
         s.AddLineRef(AddLine(b.A, {M(528), M(400)}, {M(528), M(600)}, M(10), kFirstMechanical));
       },
       1},
      {"a via whose net is gone",
       [&](EditBoard& b, TBrevanSelection& s) {
         // Nothing lies near (800, 800), so the 0 comes from the net ID that matches no net: an
         // object whose net cannot be found is refused rather than passed.
         TElecVia* via = b.Via(b.A, {M(800), M(800)});
         via->SetNetID(99);
         s.AddSelectedVia(via);
       },
       0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EditBoard board;
    // The obstacle of net B goes in before the row's own objects. Distances in the rows are
    // measured from its right edge at 520 mil.
    board.Component({M(500), M(500)}, board.B);
    EXPECT_EQ(OnSelection(board, r.select, &TErrorSystem::CheckEditedClearances), r.expected);
  }
}

// A pour of net B poured over 400..600 mil square on one layer: its piece's
// contour and horizontal strokes 10 mil apart, 12 mil wide.
void PourOfB(EditBoard& b, std::int32_t layer) {
  // Builds the poured copper directly from strokes instead of running a pour. The 12 mil strokes
  // lie 10 mil apart and overlap by 2, leaving no gaps, and the contour carries the copper 6 mil
  // past the square, to 394 and 606 mil.
  TSmartCopper pour;
  pour.SetLayer(layer);
  pour.SetNetId(b.B->GetNetID());
  pour.SetNetName(b.B->GetName());
  TSmallCopper piece;
  TBasicLine element;
  const auto stroke = [&](TPoint from, TPoint to) {
    element.SetStartPoint(from);
    element.SetEndPoint(to);
    piece.AddLine(&element);
  };
  const TPoint corners[4] = {{M(400), M(400)}, {M(600), M(400)}, {M(600), M(600)}, {M(400), M(600)}};
  for (int i = 0; i < 4; ++i) stroke(corners[i], corners[(i + 1) % 4]);
  // Strokes at 410 to 590 mil; the contour already covers 400 and 600.
  for (int y = 410; y < 600; y += 10) stroke({M(400), M(y)}, {M(600), M(y)});
  pour.AddSmallCopper(&piece);
  pour.SetTrackWidth(M(12));
  b.db.GetSmartCopperSystem().AddSmartCopper(&pour);
}

// Edited copper keeps the clearance from the poured copper of other nets on
// the layers it has copper on; the pour's own net is not tested.
TEST(EditClearance, EditedCopperAgainstPouredCopper) {
  // The pour reaches 606 mil and a 40 mil pad starts 20 mil before its centre, so a pad at 632 is
  // 6 mil off and one at 640 is 14 mil off. The segment and via rows with a bottom pour differ
  // because a segment has copper on its own layer alone, while a via also meets the pour on the
  // bottom.
  struct Row {
    const char* name;
    std::int32_t pourLayer;
    std::function<void(EditBoard&, TBrevanSelection&)> select;
    std::int32_t expected;
  };
  const Row rows[] = {
      {"a component's pad onto the pour", kTopLayer,
       [](EditBoard& b, TBrevanSelection& s) { s.AddSelectedComponent(b.Component({M(500), M(500)}, b.A)); }, 0},
      {"within the clearance of its edge (6 mil apart)", kTopLayer,
       [](EditBoard& b, TBrevanSelection& s) { s.AddSelectedComponent(b.Component({M(632), M(500)}, b.A)); }, 0},
      {"clear of its edge (14 mil apart)", kTopLayer,
       [](EditBoard& b, TBrevanSelection& s) { s.AddSelectedComponent(b.Component({M(640), M(500)}, b.A)); }, 1},
      {"a pad of the pour's own net", kTopLayer,
       [](EditBoard& b, TBrevanSelection& s) { s.AddSelectedComponent(b.Component({M(500), M(500)}, b.B)); }, 1},
      {"a top pad over a bottom pour", kBottomLayer,
       [](EditBoard& b, TBrevanSelection& s) { s.AddSelectedComponent(b.Component({M(500), M(500)}, b.A)); }, 1},
      {"a free pad", kTopLayer,
       [](EditBoard& b, TBrevanSelection& s) { s.AddSelectedPad(b.Component({M(500), M(500)}, b.A)->GetPad(0)); }, 0},
      {"a segment across it", kTopLayer,
       [](EditBoard& b, TBrevanSelection& s) { s.AddSelectedTrackSeg(b.Seg(b.A, {M(300), M(505)}, {M(700), M(505)})); },
       0},
      {"a segment on the other side", kBottomLayer,
       [](EditBoard& b, TBrevanSelection& s) { s.AddSelectedTrackSeg(b.Seg(b.A, {M(300), M(505)}, {M(700), M(505)})); },
       1},
      {"a via under a bottom pour", kBottomLayer,
       [](EditBoard& b, TBrevanSelection& s) { s.AddSelectedVia(b.Via(b.A, {M(500), M(500)})); }, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EditBoard board;
    PourOfB(board, r.pourLayer);
    EXPECT_EQ(OnSelection(board, r.select, &TErrorSystem::CheckEditedClearances), r.expected);
  }
}

// Free copper shapes keep the clearance from other nets' poured copper as the
// copper of tracks does: each by its own outline, so that a disc or an arc
// whose box, not its copper, reaches the pour stays clear.
TEST(EditClearance, CopperShapesAgainstPouredCopper) {
  using TPick = std::function<void(EditBoard&, TBrevanSelection&)>;
  // These helpers return a function that runs later, once the row's board exists, so the
  // coordinates are captured by value; references to the parameters would dangle by then.
  const auto line = [](std::int32_t y) {
    return TPick([y](EditBoard& b, TBrevanSelection& s) {
      s.GetPlanarSystem().AttachLine(AddLine(b.A, {M(300), M(y)}, {M(700), M(y)}, M(10)));
    });
  };
  // The net is named by a pointer to the EditBoard member, because the table is built before the
  // boards whose nets it means. With radius 30, a disc at (500, 640) ends at 610, 4 mil from the
  // pour. At (640, 640) its box is just as near in x and y, but the disc itself stays at least 18
  // mil from the pour's corner.
  const auto disc = [](TSingleNet* EditBoard::*net, std::int32_t x, std::int32_t y) {
    return TPick([=](EditBoard& b, TBrevanSelection& s) {
      s.GetPlanarSystem().AttachCircle(AddCircle(b.*net, {M(x), M(y)}, M(30)));
    });
  };
  const auto rectangle = [](std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    return TPick([=](EditBoard& b, TBrevanSelection& s) {
      s.GetPlanarSystem().AttachRectangle(AddRectangle(b.A, {M(x1), M(y1)}, {M(x2), M(y2)}));
    });
  };
  // The arc about (600, 600) with radius 40 has its inner edge 35 mil out, while the pour's corner
  // reaches at most 8.5 mil past that centre. More than 26 mil stay free although the arc's box
  // comes within the clearance.
  const auto arc = [](std::int32_t x, std::int32_t y, std::int32_t radius) {
    return TPick([=](EditBoard& b, TBrevanSelection& s) {
      s.GetPlanarSystem().AttachArc(AddArc(b.A, {M(x), M(y)}, M(radius), M(10)));
    });
  };
  // The points come in plain mils and are scaled inside the returned function. The polygon over
  // the whole pour has its outline 44 mil outside the copper, so it shows that enclosing a pour
  // clashes even where no edges come near.
  const auto polygon = [](std::vector<TPoint> mils) {
    return TPick([mils](EditBoard& b, TBrevanSelection& s) {
      std::vector<TPoint> points;
      for (const TPoint& p : mils) points.push_back({M(p.X), M(p.Y)});
      s.GetPlanarSystem().AttachPolygon(AddPolygon(b.A, points));
    });
  };
  struct Row {
    const char* name;
    TPick select;
    std::int32_t expected;
  };
  // The pour's copper reaches 606 mil; the clearance is 10 mil.
  const Row rows[] = {
      {"a line across the pour", line(505), 0},
      {"a line 4 mil from its edge", line(615), 0},
      {"a line 14 mil from its edge", line(625), 1},
      {"a disc on the pour", disc(&EditBoard::A, 500, 500), 0},
      {"a disc 4 mil from its edge", disc(&EditBoard::A, 500, 640), 0},
      {"a disc 14 mil from its edge", disc(&EditBoard::A, 500, 650), 1},
      {"a disc off its corner, its box within reach, its copper not", disc(&EditBoard::A, 640, 640), 1},
      {"a disc of the pour's own net", disc(&EditBoard::B, 500, 500), 1},
      {"a rectangle on the pour", rectangle(480, 480, 520, 520), 0},
      {"a rectangle 14 mil from its edge", rectangle(480, 620, 520, 660), 1},
      {"an arc on the pour", arc(500, 500, 50), 0},
      {"an arc about its corner, its box within reach, its copper not", arc(600, 600, 40), 1},
      {"a polygon on the pour", polygon({{450, 450}, {550, 450}, {500, 550}}), 0},
      {"a polygon over the whole pour", polygon({{350, 350}, {650, 350}, {650, 650}, {350, 650}}), 0},
      {"a polygon 14 mil from its edge", polygon({{620, 400}, {700, 400}, {700, 600}, {620, 600}}), 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EditBoard board;
    PourOfB(board, kTopLayer);
    EXPECT_EQ(OnSelection(board, r.select, &TErrorSystem::CheckEditedClearances), r.expected);
  }
}

// A segment alone, as the segment edits (split, stretch) test their pieces:
// against the poured copper of other nets on its layer, as the check of a
// moved selection holding the segment finds it.
TEST(EditClearance, ASegmentAgainstPouredCopper) {
  struct Row {
    const char* name;
    bool pourNet;  // the segment is of the pour's own net
    std::int32_t layer;
    std::int32_t y;  // mil; the segment runs from x 300 to 700, 10 mil wide
    std::int32_t expected;
  };
  const Row rows[] = {
      {"across the pour", false, kTopLayer, 505, 0},
      {"beside its edge, 4 mil apart", false, kTopLayer, 615, 0},
      {"beside its edge, 14 mil apart", false, kTopLayer, 625, 1},
      {"of the pour's own net", true, kTopLayer, 505, 1},
      {"on the other side", false, kBottomLayer, 505, 1},
  };
  // The pour is the sole other copper on the board, so the single-segment check and the check of
  // the selection must give the same answer.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EditBoard board;
    PourOfB(board, kTopLayer);
    TSingleNet* net = r.pourNet ? board.B : board.A;
    TTrackSeg* seg = board.Seg(net, {M(300), M(r.y)}, {M(700), M(r.y)}, 10 * kMil, r.layer);
    TBrevanSelection selection;
    TErrorSystem checker;
    checker.BeginMove(&board.db, &selection);
    EXPECT_EQ(checker.CheckSegAgainstPours(net, seg), r.expected);
    // The selection was still empty when BeginMove received it. The checker has to see this later
    // addition: an empty selection would give 1 and fail the rows that expect 0.
    selection.AddSelectedTrackSeg(seg);
    EXPECT_EQ(checker.CheckEditedClearances(), r.expected);
  }
}

// Checks that selected objects lie inside the board outline, or inside the board rectangle when
// there is none. Unlike the clearance test it also covers mechanical layers, and it judges by an
// object's corner points, not by its kept box or hull.
TEST(EditClearance, BoardContainment) {
  // The outline: a 1000 mil square, an L (the square without its top-right
  // quarter), or none (the board rectangle of 1000 mil then stands in).
  enum Outline { kSquare, kL, kNone };
  struct Row {
    const char* name;
    Outline outline;
    std::function<void(EditBoard&, TBrevanSelection&)> select;
    std::int32_t expected;
  };
  const Row rows[] = {
      {"nothing selected", kSquare, [](EditBoard&, TBrevanSelection&) {}, 1},
      {"via inside", kSquare, [](EditBoard& b, TBrevanSelection& s) { s.AddSelectedVia(b.Via(b.A, {M(500), M(500)})); },
       1},
      {"via across the edge", kSquare,
       [](EditBoard& b, TBrevanSelection& s) { s.AddSelectedVia(b.Via(b.A, {M(5), M(500)})); }, 0},
      {"component inside", kSquare,
       [](EditBoard& b, TBrevanSelection& s) { s.AddSelectedComponent(b.Component({M(500), M(500)}, b.A)); }, 1},
      {"component outside", kSquare,
       [](EditBoard& b, TBrevanSelection& s) { s.AddSelectedComponent(b.Component({M(1100), M(500)}, b.A)); }, 0},
      {"free pad outside", kSquare,
       [](EditBoard& b, TBrevanSelection& s) { s.AddSelectedPad(b.Component({M(-100), M(500)}, b.A)->GetPad(0)); }, 0},
      {"free pad outside without a shape on the current layer", kSquare,
       [](EditBoard& b, TBrevanSelection& s) {
         // The pad has a shape on the top layer alone. The test takes its shape on the current
         // layer, and with the bottom current there is none to find outside, so the place that
         // fails in the row before passes.
         b.db.GetLayerStack().SetCurrentLayer(kBottomLayer);
         s.AddSelectedPad(b.Component({M(-100), M(500)}, b.A)->GetPad(0));
       },
       1},
      {"segment body reaching out", kSquare,
       [](EditBoard& b, TBrevanSelection& s) {
         // The end point at 997 mil is inside; half the 10 mil width carries the body to 1002,
         // past the edge at 1000.
         s.AddSelectedTrackSeg(b.Seg(b.A, {M(500), M(500)}, {M(500), M(997)}));
       },
       0},
      {"line on a mechanical layer outside", kSquare,
       [](EditBoard& b, TBrevanSelection& s) {
         TPCBLine line;
         line.SetLayer(kFirstMechanical);
         line.SetStartPoint({M(900), M(900)});
         line.SetEndPoint({M(1200), M(900)});
         line.SetWidth(M(10));
         b.db.AddLine(&line);
         // The line is added to the board itself, not to a net, and is fetched back as the last
         // one so that the selection refers to the board's object and not to the local.
         TPCBLine* added = b.db.GetLine(b.db.GetLineCount() - 1);
         s.AddLineRef(added);
       },
       0},
      {"polygon with one vertex outside", kSquare,
       [](EditBoard& b, TBrevanSelection& s) {
         s.AddPolygonRef(AddPolygon(b.A, {{M(100), M(100)}, {M(200), M(100)}, {M(150), M(1001)}}));
       },
       0},
      {"segment across the notch of an L, ends inside: only vertices count", kL,
       [](EditBoard& b, TBrevanSelection& s) {
         // The middle of the segment, (550, 550), lies in the cut-out quarter, but both ends with
         // their narrow 2 mil width are inside, and crossings between them are not looked for.
         s.AddSelectedTrackSeg(b.Seg(b.A, {M(300), M(800)}, {M(800), M(300)}, M(2)));
       },
       1},
      {"via in the notch of an L", kL,
       [](EditBoard& b, TBrevanSelection& s) { s.AddSelectedVia(b.Via(b.A, {M(800), M(800)})); }, 0},
      {"pad turned 45 degrees by the notch of an L: its corners inside, its hull reaching in", kL,
       [](EditBoard& b, TBrevanSelection& s) {
         // Turned, the pad's corners reach 28.3 mil along x and y. The ones at (518.3, 490) and
         // (490, 518.3) are still inside the L, while the hull's corner at (518.3, 518.3) would
         // already be in the notch.
         TElecPad* pad = b.Component({M(490), M(490)}, b.A)->GetPad(0);
         pad->SetRotation(450000);
         s.AddSelectedPad(pad);
       },
       1},
      {"pad turned 45 degrees with a corner in the notch", kL,
       [](EditBoard& b, TBrevanSelection& s) {
         // Here the upper corner lands at (520, 508.3), past 500 in both x and y and so in the
         // notch.
         TElecPad* pad = b.Component({M(520), M(480)}, b.A)->GetPad(0);
         pad->SetRotation(450000);
         s.AddSelectedPad(pad);
       },
       0},
      {"via set to a place across the edge alone (its kept box left inside)", kSquare,
       [](EditBoard& b, TBrevanSelection& s) {
         // Moved after its outlines were updated, the via now spans -10 to 20 mil in x. A check of
         // the box kept from (500, 500) would pass it.
         TElecVia* via = b.Via(b.A, {M(500), M(500)});
         via->SetPosition({M(5), M(500)});
         s.AddSelectedVia(via);
       },
       0},
      {"no outline: the board rectangle, inside", kNone,
       [](EditBoard& b, TBrevanSelection& s) { s.AddSelectedVia(b.Via(b.A, {M(500), M(500)})); }, 1},
      {"no outline: the board rectangle, outside", kNone,
       [](EditBoard& b, TBrevanSelection& s) { s.AddSelectedVia(b.Via(b.A, {M(1020), M(500)})); }, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Without an outline the board still has its 1000 mil sheet. The L replaces the square the
    // fixture has drawn, since Outline clears the old elements first.
    EditBoard board(r.outline != kNone);
    if (r.outline == kL)
      board.Outline({{0, 0}, {M(1000), 0}, {M(1000), M(500)}, {M(500), M(500)}, {M(500), M(1000)}, {0, M(1000)}});
    EXPECT_EQ(OnSelection(board, r.select, &TErrorSystem::CheckBoardContainment), r.expected);
  }
}

// The edited objects' test visits only the objects its index finds near each
// window; on a crowded board it answers as the walk over every net does.
TEST(EditClearance, IndexAnswersAsTheFullWalk) {
  // A fixed seed, so a failing case comes back on the next run.
  std::mt19937 random(7);
  // A whole number of mils from 0 to span - 1; span must be above zero. Subtracting half the span,
  // as below, gives offsets to both sides.
  const auto at = [&](std::int32_t span) { return M(static_cast<double>(random() % span)); };
  EditBoard board;
  std::vector<TSingleNet*> nets{board.A, board.B, board.NewNet("C"), board.NewNet("D")};
  // Sixty objects with base points between 100 and 899 mil, dense enough for neighbours to come
  // within the clearance by chance. No pour is placed, so both answers rest on the objects of the
  // nets.
  for (int i = 0; i < 60; ++i) {
    TSingleNet* net = nets[random() % nets.size()];
    const TPoint p{M(100) + at(800), M(100) + at(800)};
    switch (random() % 5) {
      // Some vias and pads are then set to a new position alone, leaving their kept box behind.
      case 0: {
        TElecVia* via = board.Via(net, p);
        if (random() % 2 == 0) via->SetPosition({p.X + at(60) - M(30), p.Y + at(60) - M(30)});
        break;
      }
      case 1: board.Seg(net, p, {p.X + at(80) - M(40), p.Y + at(80) - M(40)}, M(4) + at(10)); break;
      case 2: {
        TElecPad* pad = board.Component(p, net)->GetPad(0);
        if (random() % 2 == 0) pad->SetPosition({p.X + at(60) - M(30), p.Y + at(60) - M(30)});
        break;
      }
      // Lines and circles serve as obstacles; the comparison below selects segments, vias and
      // pads.
      case 3: AddLine(net, p, {p.X + at(60), p.Y + at(60) - M(30)}, M(5)); break;
      default: AddCircle(net, p, M(5) + at(20)); break;
    }
  }
  int clashes = 0, cases = 0;
  // The object alone in the selection set, against its own window walked over every net.
  const auto compare = [&](const std::function<void(TBrevanSelection&)>& select,
                           const std::function<std::int32_t(TErrorSystem&)>& walk) {
    // A new selection and checker for each object, so nothing an earlier case found or indexed can
    // carry over into this answer.
    TBrevanSelection selection;
    select(selection);
    TErrorSystem checker;
    checker.BeginMove(&board.db, &selection);
    const std::int32_t walked = walk(checker);
    EXPECT_EQ(checker.CheckEditedClearances(), walked);
    clashes += walked == 0;
    ++cases;
  };
  for (TSingleNet* net : nets) {
    // The objects are looked up again from their nets once the board is complete. The lambdas may
    // capture the loop variables by reference because compare calls them before it returns.
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const TTrack* track = net->GetTrack(t);
      for (std::int32_t i = 0; i < track->GetSegCount(); ++i) {
        TTrackSeg* seg = track->GetSeg(i);
        compare([&](TBrevanSelection& s) { s.AddSelectedTrackSeg(seg); },
                [&](TErrorSystem& c) { return c.CheckSeg(net, seg); });
      }
      for (std::int32_t i = 0; i < track->GetViaCount(); ++i) {
        TElecVia* via = track->GetVia(i);
        compare([&](TBrevanSelection& s) { s.AddSelectedVia(via); }, [&](TErrorSystem& c) { return c.CheckVia(net, via); });
      }
    }
    for (std::int32_t i = 0; i < net->GetPadCount(); ++i) {
      TElecPad* pad = net->GetPad(i);
      // The last argument asks for the test against other pads, matching how a singly selected pad
      // is checked; with 0 the two answers could differ.
      compare([&](TBrevanSelection& s) { s.AddSelectedPad(pad); }, [&](TErrorSystem& c) { return c.CheckPad(net, pad, 1); });
    }
  }
  // Both answers occur, so the comparison means something.
  EXPECT_GT(clashes, 5);
  // Another seed, object count or size range has to keep both kinds of answer above this floor.
  EXPECT_GT(cases - clashes, 5);
}

}  // namespace
}  // namespace board
