/*
 * Checks the default objects that TPCBfigParameter keeps as templates for new board items. The
 * first test hands templates to a footprint and reads the results back from the footprint, so it
 * covers both the default values and their transfer. The second reads the dimension templates
 * directly, then changes two settings and restores them with SetDefaults. Sizes are in board units
 * and angles in ten-thousandths of a degree.
 */
#include "board/model/document/FigParameter.h"

#include <gtest/gtest.h>

#include "board/model/dimensions/Angular.h"
#include "board/model/dimensions/Baseline.h"
#include "board/model/dimensions/Coordinate.h"
#include "board/model/dimensions/Dimension.h"
#include "board/model/dimensions/Leader.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/tracks/ElecPad.h"

namespace board {
namespace {

TEST(FigParameter, NewObjectsTakeTheTemplates) {
  TPCBfigParameter templates;
  TFootprint footprint;

  // Only the end point is set here, so the width and the layer checked below come from the
  // template's defaults.
  templates.GetLine().SetEndPoint({500000, 0});
  footprint.AddLine(&templates.GetLine());
  const TPCBLine& line = *footprint.GetLine(0);
  EXPECT_EQ(line.GetWidth(), 100000);
  EXPECT_EQ(line.GetLayer(), 1);
  EXPECT_EQ(line.GetSelected(), 0);
  EXPECT_EQ(line.GetId(), 1);  // numbered by the footprint

  footprint.AddText(&templates.GetText());
  const TPCBText& text = *footprint.GetText(0);
  EXPECT_EQ(text.GetText(), "Text");
  EXPECT_EQ(text.GetHeight(), 500000);
  EXPECT_EQ(text.GetFont().Name, "Times New Roman");
  EXPECT_EQ(text.GetFont().Charset, 50);
  EXPECT_EQ(text.GetLayer(), 1);

  footprint.AddArc(&templates.GetArc());
  const TPCBArc& arc = *footprint.GetArc(0);
  // Start and end are 30 and 160 degrees, stored as 300000 and 1600000.
  EXPECT_EQ(arc.GetRadius(), 1000000);
  EXPECT_EQ(arc.GetStartAngle(), 300000);
  EXPECT_EQ(arc.GetEndAngle(), 1600000);
  EXPECT_EQ(arc.GetWidth(), 100000);
  // The end points follow the angles (30 and 160 degrees).
  EXPECT_EQ(arc.GetStartPoint(), (TPoint{866025, 500000}));
  // With radius 1000000 around the origin, cos 160° gives -939692.6 and sin 160° gives 342020.1.
  // The expected -939693 shows rounding to the nearest unit; cutting off the fraction would give
  // -939692.
  EXPECT_EQ(arc.GetEndPoint(), (TPoint{-939693, 342020}));

  // The pad template: pad 1 on a pad stack "Standard" of the pad footprint; the
  // placed pad refers to it under the designator "0".
  TPad& pad = templates.GetPad();
  EXPECT_EQ(pad.GetId(), 1);
  // Stops the test before the pad stack is dereferenced in the next check.
  ASSERT_NE(pad.GetPadModule(), nullptr);
  EXPECT_EQ(pad.GetPadModule()->GetName(), "Standard");
  // Addresses are compared, not values: the pad template, the first pad of the pad footprint and
  // the pad behind the placed pad must be one object, so that a change to the template shows in
  // all three places.
  EXPECT_EQ(templates.GetPadFootprint().GetPad(0), &pad);
  EXPECT_EQ(templates.GetPlacedPad().GetPad(), &pad);
  EXPECT_EQ(templates.GetPlacedPad().GetPadName(), "0");
  TPad* placed = footprint.AddNewPad();
  placed->Assign(&pad);
  EXPECT_EQ(placed->GetHoleSize(), pad.GetHoleSize());
  // Assign copies the pad's settings but must leave the new pad tied to the pad stack table of its
  // own footprint, not to that of the template's footprint.
  EXPECT_EQ(placed->GetPadStackTable(), &footprint.GetPadStackTable());
}

TEST(FigParameter, DimensionTemplates) {
  TPCBfigParameter templates;
  const TLinear& linear = templates.GetLinear();
  EXPECT_EQ(linear.GetLayer(), 1);
  EXPECT_EQ(linear.GetArrow1().GetSize(), 2000000);
  EXPECT_EQ(linear.GetArrow1().GetWidth(), 50000);
  EXPECT_EQ(linear.GetArrow1().GetArrowFlag(), 1);
  EXPECT_EQ(linear.GetExtensionLine1().GetWidth(), 100000);

  // A placed dimension takes the stored settings of its template (AssignData).
  EXPECT_EQ(templates.GetCoordinate().GetLineWidth(), 200000);
  EXPECT_EQ(templates.GetCoordinate().GetArrowFlag(), 1);
  EXPECT_EQ(templates.GetDimension().GetLineWidth(), 200000);
  EXPECT_EQ(templates.GetAngular().GetArrow1().GetWidth(), 100000);
  EXPECT_EQ(templates.GetRadial().GetArrowLineWidth(), 200000);
  const TLeader& leader = templates.GetLeader();
  // The leader is the one dimension template here whose text and point count are checked; it
  // starts with a single point.
  EXPECT_EQ(leader.GetText()->GetText(), "String");
  EXPECT_EQ(leader.GetPointCount(), 1);
  EXPECT_EQ(leader.GetDotSize(), 400000);
  EXPECT_EQ(leader.GetHeight(), 9000000);
  // The baseline keeps its arrows in an inner object, so its width is reached through GetInner.
  EXPECT_EQ(templates.GetBaseline().GetInner().GetArrow1().GetWidth(), 150000);
  EXPECT_EQ(templates.GetLinearDiameter().GetArrow1().GetSize(), 2000000);
  EXPECT_EQ(templates.GetRadialDiameter().GetArrow1().GetWidth(), 100000);

  // A dialog changes a template in place; SetDefaults puts every setting back.
  templates.GetLine().SetWidth(7);
  templates.GetLinear().SetArrowSize(5);
  templates.SetDefaults();
  EXPECT_EQ(templates.GetLine().GetWidth(), 100000);
  EXPECT_EQ(templates.GetLinear().GetArrow1().GetSize(), 2000000);
}

}  // namespace
}  // namespace board
