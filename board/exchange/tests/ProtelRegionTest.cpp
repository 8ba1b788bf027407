/*
 * Feeds text records one at a time through TReadPCBStream into a TBrevanDatabase and checks which
 * shapes come out and what holds them. Regions and fills on a mechanical layer become free shapes
 * of the planar system, those on copper go to a net, and those with a COMPONENT key go to that
 * component's footprint. Polygon records become pours or split planes. The tests share
 * ReadRegionLines, which reads three nets first so that NET values have something to refer to.
 * Record numbers lie one below model identifiers: NET=1 is the net with identifier 2.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/exchange/ReadPCBStream.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/PCBPlanarSystem.h"

namespace board {
namespace {

// One reader takes the nets and then the caller's lines in order, so a record can refer by number
// to a net, component or pour that came before it.
void ReadRegionLines(TBrevanDatabase& db, const std::vector<std::string>& lines) {
  TReadPCBStream reader(db);
  for (std::int32_t i = 0; i < 3; ++i) {
    reader.SetProtelLine("|RECORD=Net|ID=" + std::to_string(i) + "|NAME=N" + std::to_string(i));
    reader.ReadProtelLine();
  }
  for (const std::string& line : lines) {
    reader.SetProtelLine(line);
    reader.ReadProtelLine();
  }
}

// Starts at (0, 5) on purpose, because a list whose first vertex is (0, 0) is expected to yield no
// polygon. These coordinates are not scaled: MVX1=100 means 100 board units. The leading bar lets
// the text be appended to any record.
constexpr const char* kSquare = "|MVX0=0|MVY0=5|MVX1=100|MVY1=5|MVX2=100|MVY2=100|MVX3=0|MVY3=100";

TEST(ProtelRegionRecord, VertexListsAndDroppedRegions) {
  struct TCase {
    std::string Line;
    std::int32_t Points;  // of the free polygon made; 0 when dropped
  };
  // A POLYGON key keeps a region from becoming a free polygon. One unreadable value drops the
  // whole region: 1.5E3 and NET=x both give 0 points, while the plain 1500 gives 3.
  const TCase cases[] = {
      {std::string("|RECORD=Region|LAYER=MECHANICAL1") + kSquare, 4},
      {std::string("|RECORD=Region|LAYER=MECHANICAL1|POLYGON=0") + kSquare, 0},
      {"|RECORD=Region|LAYER=MECHANICAL1|MVX0=0|MVY0=0|MVX1=100|MVY1=5|MVX2=100|MVY2=100", 0},
      {"|RECORD=Region|LAYER=MECHANICAL1|MVX0=1.5E3|MVY0=5|MVX1=100|MVY1=5|MVX2=100|MVY2=100", 0},
      {"|RECORD=Region|LAYER=MECHANICAL1|MVX0=1500|MVY0=5|MVX1=100|MVY1=5|MVX2=100|MVY2=100", 3},
      // Index 1 skipped: only vertex 0 is kept.
      {"|RECORD=Region|LAYER=MECHANICAL1|MVX0=1|MVY0=5|MVX2=100|MVY2=5|MVX3=100|MVY3=100", 0},
      // Damaged indexes grow nothing.
      {"|RECORD=Region|LAYER=MECHANICAL1|MVX-5=1|MVX2000000000=1|MVY99999999=1" + std::string(kSquare), 4},
      {"|RECORD=Region|LAYER=MECHANICAL1|NET=x" + std::string(kSquare), 0},
      // From KIND0 on the vertices are read one by one, in board units x 10000.
      {"|RECORD=Region|LAYER=MECHANICAL1|KIND0=0|VX0=1|VY0=1|CX0=5|VX1=2|VY1=1|VX2=2|VX3=9|VY2=2", 3},
  };
  for (const TCase& c : cases) {
    // A new database for each case keeps the polygon count at 0 or 1.
    TBrevanDatabase db;
    ReadRegionLines(db, {c.Line});
    const auto& planar = db.GetPlanarSystem();
    ASSERT_EQ(planar.GetPolygonCount(), c.Points == 0 ? 0 : 1) << c.Line;
    if (c.Points == 0) continue;
    EXPECT_EQ(planar.GetPolygon(0)->GetPointCount(), c.Points) << c.Line;
  }
  TBrevanDatabase db;
  // In this form a point is completed when its VY arrives, using the VX read last. VX1=2 with
  // VY1=1 therefore gives (20000, 10000) after scaling, and VX2=2 is replaced before any VY uses
  // it.
  ReadRegionLines(db, {"|RECORD=Region|LAYER=MECHANICAL1|KIND0=0|VX0=1|VY0=1|VX1=2|VY1=1|VX2=2|VX3=9|VY2=2"});
  const auto& points = db.GetPlanarSystem().GetPolygon(0)->GetPoints();
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[1], (TPoint{20000, 10000}));
  EXPECT_EQ(points[2], (TPoint{90000, 20000}));  // VX3 then VY2 gives (9, 2)
}

TEST(ProtelRegionRecord, CopperRegionsJoinTheirNet) {
  TBrevanDatabase db;
  ReadRegionLines(db, {std::string("|RECORD=Region|LAYER=TOP|NET=1") + kSquare});
  EXPECT_EQ(db.GetPlanarSystem().GetPolygonCount(), 0);
  // NET=1 leads to identifier 2, and the region is held by that net instead of the planar system.
  EXPECT_NE(db.GetNetSystem().AllNets()->FindNetByID(2)->GetPolygon(0), nullptr);
}

TEST(ProtelPolygonRecord, PoursAndSplitPlanes) {
  TBrevanDatabase db;
  ReadRegionLines(db, {"|RECORD=Polygon|ID=5|LAYER=TOP|NET=1|HATCHSTYLE=45Degree|TRACKWIDTH=8mil|VX0=0.00007mil|VY0=0.00007mil"
                 "|VX1=100mil|VY1=0|VX2=0|VY2=0|VX3=100mil|VY3=100mil",
                 "|RECORD=Polygon|ID=9|LAYER=BOTTOM|VX0=0|VY0=0|VX1=1mil|VY1=0|VX2=1mil|VY2=1mil",
                 "|RECORD=Polygon|ID=11|LAYER=BOTTOM|POLYGONTYPE=Hatched|VX0=0|VY0=0|VX1=1mil|VY1=0|VX2=1|VY2=1",
                 "|RECORD=Track|POLYGON=0|LAYER=TOP|X1=0|Y1=0|X2=1mil|Y2=1mil|WIDTH=12mil",
                 "|RECORD=Arc|POLYGON=0|LAYER=TOP|LOCATION.X=0|LOCATION.Y=0|RADIUS=1mil|STARTANGLE=0|ENDANGLE=360",
                 "|RECORD=Polygon|POLYGONTYPE=split plane|Net=2|LAYER=PLANE2|VX0=0|VY0=0|VX1=1|VY1=0|VX2=1|VY2=1",
                 "|RECORD=Polygon|POLYGONTYPE=Split Plane|LAYER=PLANE2|Net=1|VX0=0|VY0=0|VX1=1|VY1=0|VX2=1|VY2=1",
                 "|RECORD=Polygon|POLYGONTYPE=Split Plane|LAYER=PLANE2|VX0=0|VY0=0|VX1=1|VY1=0|VX2=1|VY2=1"});
  const TSmartCopperSystem& pours = db.GetSmartCopperSystem();
  // Three polygon records here are not split planes, but two pours are expected. Their identifiers
  // are 1 and 2, not the ID values of the records, and POLYGON=0 on the track and arc means the
  // first pour.
  ASSERT_EQ(pours.GetSmartCopperCount(), 2);
  TSmartCopper& first = *pours.GetSmartCopper(0);
  EXPECT_EQ(first.GetId(), 1);
  EXPECT_EQ(pours.GetSmartCopper(1)->GetId(), 2);
  EXPECT_EQ(first.GetNetName(), "N1");
  EXPECT_EQ(first.GetHatchMode(), 1);
  EXPECT_EQ(first.GetLayer(), 1);
  // (0.7, 0.7) rounds x to 1 and truncates y to 0; the repeated (0, 0) is
  // skipped: four distinct points, four elements.
  const TPCBBoardOutLine& outline = *first.GetOutLine();
  ASSERT_EQ(outline.GetLineCount(), 4);
  EXPECT_EQ(outline.GetLine(0)->GetStartPoint(), (TPoint{1, 0}));
  EXPECT_EQ(first.GetPourOutLine()->GetLineCount(), 4);
  // The pour's own track and circle went to its first piece: one element and
  // two half circles.
  ASSERT_GE(first.GetSmallCopperCount(), 1);
  EXPECT_EQ(first.GetSmallCopper(0)->GetLineCount(), 3);
  // The width comes from the pour's 12mil track, not from TRACKWIDTH=8mil, which would give 80000.
  EXPECT_EQ(first.GetTrackWidth(), 120000);
  const auto& planes = db.GetSplitMixPlaneSystem();
  // The split plane record without a net makes no plane. The type text matches in either case, and
  // the planes keep record order, so N2 comes before N1.
  ASSERT_EQ(planes.GetPlaneCount(), 2);
  EXPECT_EQ(planes.GetPlane(0)->GetNetName(), "N2");
  EXPECT_EQ(planes.GetPlane(1)->GetNetName(), "N1");
  EXPECT_EQ(planes.GetPlane(0)->GetLineCount(), 3);
}

TEST(ProtelFillRecord, RectanglesOnNetsBoardAndFootprints) {
  TBrevanDatabase db;
  // The component record must precede the shapes that name it, since lines are handled in order.
  ReadRegionLines(db, {"|RECORD=Fill|LAYER=MECHANICAL1|X1=0|Y1=0|X2=100|Y2=50|ROTATION=90",
                 "|RECORD=Fill|LAYER=TOP|X1=0|Y1=0|X2=100|Y2=50",
                 "|RECORD=Fill|LAYER=TOP|NET=1|X1=0|Y1=0|X2=100|Y2=bad",
                 "|RECORD=Component|ID=0|X=0|Y=0|LAYER=BOTTOM|ROTATION=180",
                 "|RECORD=Fill|COMPONENT=0|LAYER=TOPOVERLAY|X1=0|Y1=0|X2=100|Y2=50|ROTATION=45",
                 std::string("|RECORD=Region|COMPONENT=0|LAYER=TOPOVERLAY") + kSquare});
  const auto& planar = db.GetPlanarSystem();
  ASSERT_EQ(planar.GetRectangleCount(), 1);
  const TPCBRectangle& free = *planar.GetRectangle(0);
  EXPECT_EQ(free.GetRotation(), 900000);
  // Turned by 90 degrees about the centre (500000, 250000).
  EXPECT_EQ(free.GetCorner1(), (TPoint{750000, -250000}));
  // Copper without a NET key is kept by the net with identifier 0.
  EXPECT_NE(db.GetNetSystem().AllNets()->FindNetByID(0)->GetRectangle(0), nullptr);
  // Y2=bad drops the whole fill, so net N1 gets no rectangle.
  EXPECT_EQ(db.GetNetSystem().AllNets()->FindNetByID(2)->GetRectangle(0), nullptr);
  const TFootprint* footprint = db.GetComponentSystem().FindComponentByID(1)->GetFootprint();
  ASSERT_EQ(footprint->GetRectangleCount(), 1);
  // The fill's 45 degrees combine with the component's 180 to 225, in units of 1/10000 degree.
  EXPECT_EQ(footprint->GetRectangle(0)->GetRotation(), 2250000);
  EXPECT_EQ(footprint->GetRectangle(0)->GetLayer(), 70);
  ASSERT_EQ(footprint->GetPolygonCount(), 1);
  // The record has (100, 5). A half turn gives (-100, -5), and flipping y for the bottom side
  // gives (-100, 5).
  EXPECT_EQ(footprint->GetPolygon(0)->GetPoints()[1], (TPoint{-100, 5}));
}

}  // namespace
}  // namespace board
