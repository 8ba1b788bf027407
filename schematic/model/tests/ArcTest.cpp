/*
 * Tests of the arc, pie, ellipse and elliptical arc shapes: defaults, setters, boxes, hit tests,
 * transformations and drawing. Angles are in ten-thousandths of a degree, counterclockwise with y
 * upwards, so 400000 is 40 degrees, while Rotate takes whole degrees. Boxes are written left, top,
 * right, bottom, the top being the larger y. The drawing tests share a fixture whose canvas logs
 * its calls as text; there a world length of 1000000 spans 100 pixels around (500, 500), with y
 * downwards.
 */
#include <gtest/gtest.h>

#include "schematic/model/Arc.h"
#include "schematic/model/Elliptical.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/tests/SchTestView.h"

namespace {

using namespace schematic;
using schtest::HasInOrder;
using schtest::HasLine;

using ArcDraw = schtest::SchDrawTest;

TEST(Arc, DefaultsAndAngleNormalisation) {
  TArc arc;
  EXPECT_EQ(arc.GetCenter(), (TPoint{0, 0}));
  EXPECT_EQ(arc.GetRadius(), 1000000);
  EXPECT_EQ(arc.GetStartAngle(), 400000);
  EXPECT_EQ(arc.GetEndAngle(), 1600000);
  EXPECT_EQ(arc.GetStartPoint(), (TPoint{766044, 642788}));
  EXPECT_EQ(arc.GetColor(), kBlue);
  EXPECT_EQ(arc.GetLineWidth(), 1);
  struct Case {
    std::int32_t given, start, end;
  };
  // Whole turns are taken off: 7300000 is two turns and 100000. Giving 0 or 3600000 to both ends
  // reads back as 0 to 3600000, a whole circle and not an empty sweep.
  const Case cases[] = {{3600000, 0, 3600000},   {0, 0, 3600000},       {7300000, 100000, 100000},
                        {900000, 900000, 900000}, {7200000, 3600000, 3600000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    TArc a;
    a.SetStartAngle(c.given);
    a.SetEndAngle(c.given);
    EXPECT_EQ(a.GetStartAngle(), c.start);
    EXPECT_EQ(a.GetEndAngle(), c.end);
  }
  arc.SetRadius(0);
  EXPECT_EQ(arc.GetRadius(), 1000000) << "a radius of 0 is refused";
  // The radius becomes the distance from the centre, still (0, 0), to this point. The end point
  // moves out with it: 2000000 at 160 degrees gives x = -1879385.
  arc.SetRadiusPoint({0, 2000000});
  EXPECT_EQ(arc.GetRadius(), 2000000);
  EXPECT_EQ(arc.GetEndPoint(), (TPoint{-1879385, 684040}));
  arc.SetCenter({10, 20});
  EXPECT_EQ(arc.GetEndPoint(), (TPoint{-1879375, 684060}));
  EXPECT_EQ(arc.GetRadiusPoint(), (TPoint{0, 2000000})) << "the radius point stays";
}

TEST(Arc, BoundsFollowTheSweep) {
  struct Case {
    std::int32_t start, end;
    TRect box;
  };
  // A side of the box lies at the full radius only where the sweep reaches that axis; otherwise an
  // end point sets it. From 350 to 260 degrees the sweep crosses 0, 90 and 180 but not 270, so the
  // bottom is the sine of 260 degrees, -0.984808 of the radius.
  const Case cases[] = {
      {400000, 1600000, {-939693, 1000000, 766044, 342020}},  // over 90 degrees
      {3500000, 2600000, {-1000000, 1000000, 1000000, -984808}},  // wraps; its bottom is the end point
      {0, 900000, {0, 1000000, 1000000, 0}},
      {1000000, 1000000, {-1000000, 1000000, 1000000, -1000000}},  // equal: the whole circle
      {0, 3600000, {-1000000, 1000000, 1000000, -1000000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " to " << c.end);
    TArc arc;
    arc.SetStartAngle(c.start);
    arc.SetEndAngle(c.end);
    EXPECT_EQ(arc.GetBoundRect(), c.box);
  }
}

TEST(Arc, HitTest) {
  TArc arc;  // 40 to 160 degrees, width index 1 (half width 50000)
  EXPECT_FALSE(arc.HitTest({0, -1000000}, 0)) << "270 degrees";
  EXPECT_TRUE(arc.HitTest({0, 1000000}, 0)) << "90 degrees";
  // The point is 40000 from the circle, under the half width of 50000. At 940000 the distance is
  // 60000, a miss until a tolerance of 20000 widens the reach to 70000.
  EXPECT_TRUE(arc.HitTest({0, 960000}, 0)) << "within half the width";
  EXPECT_FALSE(arc.HitTest({0, 940000}, 0));
  EXPECT_TRUE(arc.HitTest({0, 940000}, 20000));
  EXPECT_FALSE(arc.HitTest({0, 1040000}, 0)) << "above the box";
  // On the circle just outside the box (above its top), within the tolerance: not hit.
  arc.SetStartAngle(0);
  arc.SetEndAngle(800000);
  EXPECT_FALSE(arc.HitTest({173648, 1000010}, 100000));
  // A wrapping sweep.
  arc.SetStartAngle(3000000);
  // The end, 60 degrees, is now smaller than the start, 300. A plain test for an angle between
  // start and end would reject the point at 0 degrees.
  arc.SetEndAngle(600000);
  EXPECT_TRUE(arc.HitTest({1000000, 0}, 0));
  EXPECT_FALSE(arc.HitTest({-1000000, 0}, 0));
}

TEST(Arc, MoveRotateFlip) {
  TArc arc;
  // 40 + 270 is 310, and 160 + 270 is 430, which wraps to 70.
  arc.Rotate({0, 0}, 270);
  EXPECT_EQ(arc.GetStartAngle(), 3100000);
  EXPECT_EQ(arc.GetEndAngle(), 700000);
  arc.MoveBy(1000, -1000);
  EXPECT_EQ(arc.GetCenter(), (TPoint{1000, -1000}));
  TArc flip;
  // A mirror reverses the sense of the sweep, so the ends change places to keep it
  // counterclockwise: the start is 180 - 160 = 20, the end 180 - 40 = 140. The mirror in y
  // likewise gives 360 - 140 = 220 and 360 - 20 = 340.
  flip.Flip({0, 0}, 0);  // 40..160 mirrored in x: 20..140
  EXPECT_EQ(flip.GetStartAngle(), 200000);
  EXPECT_EQ(flip.GetEndAngle(), 1400000);
  flip.Flip({0, 0}, 1);  // mirrored in y: 220..340
  EXPECT_EQ(flip.GetStartAngle(), 2200000);
  EXPECT_EQ(flip.GetEndAngle(), 3400000);
  // The value 5 names neither mirror and leaves the start angle alone.
  flip.Flip({0, 0}, 5);
  EXPECT_EQ(flip.GetStartAngle(), 2200000);
}

TEST_F(ArcDraw, ArcInEachMode) {
  TArc arc;
  // The start point (766044, 642788) lands on pixel (577, 436), y being turned over: 500 - 64 =
  // 436. The world width of 100000 becomes a pen of 10.
  arc.Draw(canvas, view, kModeNormal);
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 16711680 10 Solid Copy", "Arc 400 600 600 400 577 436 406 466"}));
  canvas.Clear();
  arc.SetSelected(1);
  arc.Draw(canvas, view, kModeHatch);
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 16776960 10 Solid Copy", "Arc 400 600 600 400 577 436 406 466",
                                 "Brush 16777215 DiagCross", "FloodFill 577 436 16776960"}));
  canvas.Clear();
  // The arc is still selected here, yet black mode draws it with colour 0.
  arc.Draw(canvas, view, kModeBlack);
  EXPECT_TRUE(HasInOrder(Log(), {"Brush 0 Solid", "Pen 0 10 Solid Copy"}));
}

TEST(PieChart, DefaultsRadiusAndBox) {
  TPieChart pie;
  EXPECT_EQ(pie.GetStartPoint(), (TPoint{1000000, 0}));
  EXPECT_EQ(pie.GetEndPoint(), (TPoint{0, 1000000}));
  EXPECT_EQ(pie.GetFillColor(), kRed);
  EXPECT_EQ(pie.GetDrawSolid(), 1);
  EXPECT_EQ(pie.GetBoundRect(), (TRect{0, 1000000, 1000000, 0}));
  pie.SetStartAngle(1800000);  // 180 to 90 wraps through 270 and 0
  EXPECT_EQ(pie.GetBoundRect(), (TRect{-1000000, 1000000, 1000000, -1000000}));
  pie.SetRadius(0);
  EXPECT_EQ(pie.GetRadius(), 1000000);
  EXPECT_EQ(pie.GetStartPoint(), (TPoint{0, 0}));
  EXPECT_EQ(pie.GetEndPoint(), (TPoint{0, 0}));
  TPieChart dragged;
  dragged.SetRadiusPoint({0, 3000000});
  EXPECT_EQ(dragged.GetRadius(), 3000000);
  EXPECT_EQ(dragged.GetStartPoint(), (TPoint{1000000, 0})) << "the points are not recomputed";
}

TEST_F(ArcDraw, PieIsNeverCulledAndHatchesFromThreePoints) {
  TPieChart pie;
  // The window begins at 5000000 and the pie ends at 1000000, so a culled pie would log none of
  // these calls. The three fills start at the centre, the start point and the end point.
  SetDrawWindowRect({5000000, 6000000, 6000000, 5000000});
  pie.Draw(canvas, view, kModeHatch);
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 16711680 10 Solid Copy", "Brush 255 Solid", "Pie 400 600 600 400 600 500 500 400",
                                 "FloodFill 500 500 16711680", "FloodFill 600 500 16711680",
                                 "FloodFill 500 400 16711680"}));
}

TEST(Ellipse, DefaultsRadiiRotationAndBox) {
  TElliptical e;
  EXPECT_EQ(e.GetFillColor(), kGrey);
  EXPECT_EQ(e.GetDrawSolid(), 1);
  // Only the horizontal distance counts for this shape; TEllipticalArc takes the straight distance
  // to the same point, 500000.
  e.SetXRadiusPoint({300000, 400000});
  EXPECT_EQ(e.GetXRadius(), 300000);
  e.SetXRadius(2000000);
  e.Rotate({0, 0}, 90);
  EXPECT_EQ(e.GetXRadius(), 1000000);
  EXPECT_EQ(e.GetYRadius(), 2000000);
  e.Rotate({0, 0}, 180);
  EXPECT_EQ(e.GetXRadius(), 1000000);
  e.SetXRadius(0);
  const TRect box = e.GetBoundRect();
  EXPECT_EQ(box.Right - box.Left, 800000);
  e.SetCenter({5, 5});
  e.Flip({0, 0}, 0);
  EXPECT_EQ(e.GetCenter(), (TPoint{-5, 5}));
}

TEST(EllipticalArc, DefaultsAnglesAndRadii) {
  TEllipticalArc arc;
  EXPECT_EQ(arc.GetStartPoint(), (TPoint{1000000, 0}));
  EXPECT_EQ(arc.GetEndPoint(), (TPoint{-1000000, 0}));
  EXPECT_EQ(arc.GetEndAngle(), 1800000);
  arc.SetXRadius(2000000);
  arc.SetStartAngle(900000);
  EXPECT_EQ(arc.GetStartPoint(), (TPoint{0, 1000000}));
  EXPECT_EQ(arc.GetEndPoint(), (TPoint{-2000000, 0}));
  // Points between lie on the ellipse (to the precision of the ellipse search), in
  // the direction of the angle.
  arc.SetStartAngle(450000);
  // The angle is the real direction from the centre, not the ellipse's parameter: at 45 degrees x
  // equals y, and x² / 4 + y² = 1 (in millions) gives 0.894427 for both. The parameter form would
  // give (1414214, 707107).
  const TPoint p = arc.GetStartPoint();
  EXPECT_NEAR(p.X, 894427, 60);
  EXPECT_NEAR(p.Y, 894427, 60);
  EXPECT_EQ(p.X, p.Y);
  // Next to 90 degrees the seed would leave the 32-bit range; the point stays right.
  arc.SetStartAngle(899999);
  EXPECT_NEAR(arc.GetStartPoint().X, 0, 60);
  EXPECT_NEAR(arc.GetStartPoint().Y, 1000000, 60);
  arc.SetEndAngle(2700001);
  EXPECT_NEAR(arc.GetEndPoint().Y, -1000000, 60);
  arc.SetXRadius(0);
  EXPECT_EQ(arc.GetStartPoint(), (TPoint{0, 0}));
  EXPECT_EQ(arc.GetEndPoint(), (TPoint{0, 0}));
  TEllipticalArc dragged;
  dragged.SetXRadiusPoint({300000, 400000});
  EXPECT_EQ(dragged.GetXRadius(), 500000);
  // A turn by 90 exchanges the radii and adds to the angles.
  TEllipticalArc turned;
  turned.SetXRadius(2000000);
  turned.Rotate({0, 0}, 90);
  EXPECT_EQ(turned.GetXRadius(), 1000000);
  EXPECT_EQ(turned.GetYRadius(), 2000000);
  EXPECT_EQ(turned.GetStartAngle(), 900000);
  EXPECT_EQ(turned.GetStartPoint(), (TPoint{0, 2000000}));
  // The box is that of the whole ellipse, although the sweep from 90 to 270 degrees covers only
  // its left half.
  EXPECT_EQ(turned.GetBoundRect(), (TRect{-1000000, 2000000, 1000000, -2000000}));
}

TEST_F(ArcDraw, EllipseAndEllipticalArcDraw) {
  TElliptical e;
  e.SetTransparent(1);
  // The transparent outline uses a NotXor pen; a Copy pen follows before the hatch, whose fill
  // starts at the leftmost point (-1000000, 0), pixel (400, 500).
  e.Draw(canvas, view, kModeHatch);
  EXPECT_TRUE(HasInOrder(Log(), {"BkMode Transparent", "Pen 16711680 10 Solid NotXor", "Ellipse 400 400 600 600",
                                 "Pen 16711680 10 Solid Copy", "FloodFill 400 500 16711680"}));
  canvas.Clear();
  TEllipticalArc arc;
  // Half the height brings the rectangle to 550 and 450, while the end points at 0 and 180 degrees
  // depend on the x radius and stay at 600 and 400.
  arc.SetYRadius(500000);
  arc.Draw(canvas, view, kModeNormal);
  EXPECT_TRUE(HasLine(Log(), "Arc 400 550 600 450 600 500 400 500"));
}

}  // namespace
