/*
 * Checks the dimension records, which each turn one line into one object of the dimension system
 * or into nothing. The tests are tables: RunCases reads each line into a new database and passes
 * it to the check stored beside the line. Lengths are stored at 10000 units per mil and angles at
 * 10000 units per degree. Angle handling, unit words and the treatment of bad values differ
 * between the kinds, so an expectation for one kind does not carry over to another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/exchange/ReadPCBStream.h"
#include "board/model/dimensions/Angular.h"
#include "board/model/dimensions/Baseline.h"
#include "board/model/dimensions/Center.h"
#include "board/model/dimensions/Coordinate.h"
#include "board/model/dimensions/Datum.h"
#include "board/model/dimensions/Dimension.h"
#include "board/model/dimensions/DimensionSystem.h"
#include "board/model/dimensions/Leader.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/shapes/PCBText.h"

namespace board {
namespace {

// The reader lives for this one line only; what remains to be checked is in db.
void ReadLine(TBrevanDatabase& db, const std::string& line) {
  TReadPCBStream reader(db);
  reader.SetProtelLine(line);
  reader.ReadProtelLine();
}

// Pairs one record with the checks on the database it leaves behind.
struct TDimensionCase {
  std::string Line;
  std::function<void(const TBrevanDatabase&)> Check;
};

// A new database per case lets the checks expect a count of 1 and use index 0. The trace adds the
// line to a failure message, and a failed ASSERT inside a check ends that check only, so the
// remaining cases still run.
void RunCases(const std::vector<TDimensionCase>& cases) {
  for (const TDimensionCase& c : cases) {
    SCOPED_TRACE(c.Line);
    TBrevanDatabase db;
    ReadLine(db, c.Line);
    c.Check(db);
  }
}

// Cases that expect a record to be refused look at this count rather than at that of a single
// kind.
std::int32_t Total(const TBrevanDatabase& db) { return db.GetDimensionSystem().GetObjectCount(); }

TEST(ProtelDimensionRecord, DimensionAndCoordinate) {
  // A bad value drops a whole dimension here, even when it is an extra key such as LX behind four
  // good coordinates. Keys are matched with letter case, so x1 is not X1.
  RunCases({
      {"|RECORD=Dimension|DIMENSIONLAYER=MECHANICAL4|X1=100mil|Y1=200mil|X2=600mil|Y2=200mil|HEIGHT=50mil"
       "|LINEWIDTH=8mil|STYLE=Brackets|TEXTHEIGHT=60mil|SELECTION=false|DIMENSIONLOCKED=TRUE|FONT=SERIF",
       [](const TBrevanDatabase& db) {
         ASSERT_EQ(db.GetDimensionSystem().GetDimensionCount(), 1);
         const TDimension& d = *db.GetDimensionSystem().GetDimension(0);
         // Mechanical layers are numbered from 49, so MECHANICAL4 is 48 + 4 = 52.
         EXPECT_EQ(d.GetLayer(), 52);
         EXPECT_EQ(d.GetStart(), (TPoint{1000000, 2000000}));
         EXPECT_EQ(d.GetEnd(), (TPoint{6000000, 2000000}));
         EXPECT_EQ(d.GetHeight(), 500000);
         EXPECT_EQ(d.GetLineWidth(), 80000);
         EXPECT_EQ(d.GetStyle(), 2);
         // TEXTHEIGHT goes to the text object the dimension holds, while HEIGHT stays with the
         // dimension.
         EXPECT_EQ(d.GetText()->GetTextHeight(), 600000);
         EXPECT_EQ(d.GetSelected(), 0);
         EXPECT_EQ(d.GetLocked(), 1);
         // The unit text comes from the database, as the record has no key for it.
         EXPECT_EQ(d.GetUnitText(), db.GetUnitText());
       }},
      {"|RECORD=Dimension|DIMENSIONLAYER=TOPOVERLAY|X1=0|Y1=0|X2=100mil|Y2=0|STYLE=normal",
       [](const TBrevanDatabase& db) {
         ASSERT_EQ(db.GetDimensionSystem().GetDimensionCount(), 1);
         // A dimension on a layer that is not mechanical is moved to 49, the first mechanical
         // layer.
         EXPECT_EQ(db.GetDimensionSystem().GetDimension(0)->GetLayer(), 49);
         EXPECT_EQ(db.GetDimensionSystem().GetDimension(0)->GetText()->GetTextHeight(), 0);
         // The layer that receives the dimension must be enabled and visible afterwards.
         const TLayer& layer = *db.GetLayerStack().GetLayer(49);
         EXPECT_EQ(layer.GetEnabled(), 1);
         EXPECT_EQ(layer.GetVisible(), 1);
       }},
      {"|RECORD=Dimension|X1=0|Y1=0|X2=100mil|Y2=0|LX=wide",
       [](const TBrevanDatabase& db) { EXPECT_EQ(Total(db), 0); }},
      {"|RECORD=Dimension|x1=0|X1=1mil|X2=bad|Y2=0", [](const TBrevanDatabase& db) { EXPECT_EQ(Total(db), 0); }},
      {"|RECORD=Coordinate|LAYER=MECHANICAL2|X=100mil|Y=-50mil|SIZE=20mil|LINEWIDTH=2mil|STYLE=Nomal|LOCKED=true",
       [](const TBrevanDatabase& db) {
         ASSERT_EQ(db.GetDimensionSystem().GetCoordinateCount(), 1);
         const TCoordinate& c = *db.GetDimensionSystem().GetCoordinate(0);
         EXPECT_EQ(c.GetLayer(), 50);
         EXPECT_EQ(c.GetLocation(), (TPoint{1000000, -500000}));
         EXPECT_EQ(c.GetSize(), 200000);
         EXPECT_EQ(c.GetLineWidth(), 20000);
         EXPECT_EQ(c.GetStyle(), 1);
         EXPECT_EQ(c.GetLocked(), 1);
       }},
      {"|RECORD=Coordinate|LAYER=TOP|X=0|Y=0|STYLE=Normal", [](const TBrevanDatabase& db) {
         ASSERT_EQ(db.GetDimensionSystem().GetCoordinateCount(), 1);
         const TCoordinate& c = *db.GetDimensionSystem().GetCoordinate(0);
         // Compared with a new object, so the check means "left untouched" and follows the default
         // if that changes.
         EXPECT_EQ(c.GetStyle(), TCoordinate().GetStyle());  // "Normal" is not the word the format writes
         // TOP is not a mechanical layer either and falls back to 49.
         EXPECT_EQ(c.GetLayer(), 49);
       }},
  });
}

TEST(ProtelDimensionRecord, EmbeddedKinds) {
  // DIMENSIONKIND picks the type: 1 linear, 2 angular, 3 radial, 4 leader, 5 datum, 6 baseline, 7
  // centre, 9 linear diameter, 10 radial diameter. Kind 8, a missing kind and a key in small
  // letters add nothing. An unreadable sector, reference or point count drops the record.
  RunCases({
      {"|RECORD=Embedded|DIMENSIONKIND=1|DIMENSIONLAYER=MECHANICAL3|TEXTX=10mil|TEXTY=20mil|REFERENCE0POINTX=0"
       "|REFERENCE0POINTY=0|REFERENCE1POINTX=100mil|REFERENCE1POINTY=0|ANGLE=300|TEXTPOSITION=Aligned - Top"
       "|TEXTDIMENSIONUNIT=millimeters|ARROWPOSITION=inside|TEXTPRECISION=3|TEXTPREFIX=L=|TEXTHEIGHT=50mil",
       [](const TBrevanDatabase& db) {
         ASSERT_EQ(db.GetDimensionSystem().GetLinearCount(), 1);
         const TLinear& d = *db.GetDimensionSystem().GetLinear(0);
         EXPECT_EQ(d.GetLayer(), 51);
         EXPECT_EQ(d.GetAngle(), 300000);  // 300 + 90, less a whole turn
         // The text position of the record becomes the location; the reference points are kept
         // apart from it.
         EXPECT_EQ(d.GetLocation(), (TPoint{100000, 200000}));
         EXPECT_EQ(d.GetPoint2(), (TPoint{1000000, 0}));
         EXPECT_EQ(d.GetTextPosition(), 2);
         EXPECT_EQ(d.GetUnit(), 1);
         EXPECT_EQ(d.GetArrowPosition(), 1);  // only "Inside" gives 0
         EXPECT_EQ(d.GetPrecision(), 3);
         EXPECT_EQ(d.GetPrefix(), "L=");
         EXPECT_EQ(d.GetText()->GetTextHeight(), 500000);
       }},
      {"|RECORD=Embedded|DIMENSIONKIND=1|ANGLE=0", [](const TBrevanDatabase& db) {
         ASSERT_EQ(db.GetDimensionSystem().GetLinearCount(), 1);
         // The quarter turn is added to an angle of 0 as well, which gives 90 degrees.
         EXPECT_EQ(db.GetDimensionSystem().GetLinear(0)->GetAngle(), 900000);
       }},
      {"|RECORD=Embedded|DIMENSIONKIND=2|REFERENCE0POINTX=1mil|REFERENCE0POINTY=2mil|REFERENCE1POINTX=3mil"
       "|REFERENCE1POINTY=4mil|REFERENCE2POINTX=5mil|REFERENCE2POINTY=6mil|REFERENCE3POINTX=7mil"
       "|REFERENCE3POINTY=8mil|RADIUS=30mil|SECTOR=2|TEXTDIMENSIONUNIT=Radians|TEXTHEIGHT=40mil",
       [](const TBrevanDatabase& db) {
         ASSERT_EQ(db.GetDimensionSystem().GetAngularCount(), 1);
         const TAngular& d = *db.GetDimensionSystem().GetAngular(0);
         EXPECT_EQ(d.GetRef0(), (TPoint{10000, 20000}));
         EXPECT_EQ(d.GetRef1(), (TPoint{30000, 40000}));
         EXPECT_EQ(d.GetRef2(), (TPoint{50000, 60000}));
         EXPECT_EQ(d.GetRef3(), (TPoint{70000, 80000}));
         // The record has no TEXTX or TEXTY, and the location equals the fourth reference point.
         EXPECT_EQ(d.GetLocation(), (TPoint{70000, 80000}));
         EXPECT_EQ(d.GetRadius(), 300000);
         EXPECT_EQ(d.GetSector(), 2);
         // Unit numbers belong to the kind: 1 stands for radians here and for millimeters in a
         // linear dimension.
         EXPECT_EQ(d.GetUnit(), 1);
         EXPECT_EQ(d.GetText()->GetTextHeight(), 400000);
         // Without DIMENSIONLAYER the object still goes to layer 49.
         EXPECT_EQ(d.GetLayer(), 49);
       }},
      {"|RECORD=Embedded|DIMENSIONKIND=2|SECTOR=two", [](const TBrevanDatabase& db) { EXPECT_EQ(Total(db), 0); }},
      {"|RECORD=Embedded|DIMENSIONKIND=3|REFERENCE0PRIM=12|ANGLESTEP=15|TEXTX=5mil|TEXTY=6mil"
       "|REFERENCE1POINTX=9mil|REFERENCE1POINTY=1mil|TEXTDIMENSIONUNIT=mils",
       [](const TBrevanDatabase& db) {
         ASSERT_EQ(db.GetDimensionSystem().GetRadialCount(), 1);
         const TRadial& d = *db.GetDimensionSystem().GetRadial(0);
         // This reference is taken as written, without the one that is added to net and component
         // ids.
         EXPECT_EQ(d.GetReference(), 12);
         EXPECT_EQ(d.GetAngleStep(), 150000);
         EXPECT_EQ(d.GetTextPoint(), (TPoint{50000, 60000}));
         // The pick point comes from reference 1, since reference 0 is given as an object and not
         // as a point.
         EXPECT_EQ(d.GetPickPoint(), (TPoint{90000, 10000}));
         EXPECT_EQ(d.GetUnit(), TRadial().GetUnit());  // unit words compare with letter case here
       }},
      {"|RECORD=Embedded|DIMENSIONKIND=3|REFERENCE0PRIM=x", [](const TBrevanDatabase& db) { EXPECT_EQ(Total(db), 0); }},
      {"|RECORD=Embedded|DIMENSIONKIND=4|REFERENCE0POINTX=10mil|REFERENCES_COUNT=2|REFERENCE0POINTY=20mil"
       "|REFERENCE1POINTX=30mil|REFERENCE1POINTY=40mil|REFERENCE2POINTX=1mil|REFERENCE2POINTY=1mil"
       "|TEXTFORMAT=Note|SHAPE=Square|DOT=false|HEIGHT=10mil",
       [](const TBrevanDatabase& db) {
         ASSERT_EQ(db.GetDimensionSystem().GetLeaderCount(), 1);
         const TLeader& d = *db.GetDimensionSystem().GetLeader(0);
         // REFERENCES_COUNT sets the size of the list, so the coordinates of REFERENCE2 fall
         // outside it and are ignored.
         ASSERT_EQ(d.GetPointCount(), 2);
         EXPECT_EQ(d.GetPoint(1), (TPoint{0, 200000}));  // the x came before the count
         // Points are numbered from 1 here, so REFERENCE1 of the file is point 2.
         EXPECT_EQ(d.GetPoint(2), (TPoint{300000, 400000}));
         EXPECT_EQ(d.GetString(), "Note");
         EXPECT_EQ(d.GetShape(), 2);
         EXPECT_EQ(d.GetDot(), 0);
       }},
      {"|RECORD=Embedded|DIMENSIONKIND=4|REFERENCES_COUNT=many", [](const TBrevanDatabase& db) { EXPECT_EQ(Total(db), 0); }},
      {"|RECORD=Embedded|DIMENSIONKIND=5|ANGLE=300|REFERENCES_COUNT=1|REFERENCE0POINTX=1mil|REFERENCE0POINTY=2mil"
       "|TEXTX=3mil|TEXTY=4mil",
       [](const TBrevanDatabase& db) {
         ASSERT_EQ(db.GetDimensionSystem().GetDatumCount(), 1);
         const TDatum& d = *db.GetDimensionSystem().GetDatum(0);
         // 300 + 90 = 390 goes past a whole turn and is brought back to 30.
         EXPECT_EQ(d.GetAngle(), 300000);
         EXPECT_EQ(d.GetPoint(1), (TPoint{10000, 20000}));
         // TEXTX and TEXTY give a datum its base point.
         EXPECT_EQ(d.GetBase(), (TPoint{30000, 40000}));
       }},
      {"|RECORD=Embedded|DIMENSIONKIND=5|ANGLE=270", [](const TBrevanDatabase& db) {
         ASSERT_EQ(db.GetDimensionSystem().GetDatumCount(), 1);
         // 270 + 90 is exactly 360 and stays so: a turn is taken off only above 360, not at it.
         EXPECT_EQ(db.GetDimensionSystem().GetDatum(0)->GetAngle(), 3600000);
       }},
      {"|RECORD=Embedded|DIMENSIONKIND=6|ANGLE=300|REFERENCES_COUNT=3|TEXTLOCATIONS_COUNT=2"
       "|REFERENCE0POINTX=1mil|REFERENCE0POINTY=1mil|REFERENCE1POINTX=2mil|REFERENCE1POINTY=2mil"
       "|REFERENCE2POINTX=3mil|REFERENCE2POINTY=3mil|TEXTLOCATIONSX0=4mil|TEXTLOCATIONSY0=4mil"
       "|TEXTLOCATIONSX1=5mil|TEXTLOCATIONSY1=5mil|TEXTHEIGHT=30mil",
       [](const TBrevanDatabase& db) {
         ASSERT_EQ(db.GetDimensionSystem().GetBaselineCount(), 1);
         TBaseline& d = *db.GetDimensionSystem().GetBaseline(0);
         EXPECT_EQ(d.GetAngle(), 3900000);  // not reduced
         // Three reference points and two text locations share one list of five.
         ASSERT_EQ(d.GetPointCount(), 5);
         // After the first two references, text locations and references take turns: reference 0,
         // reference 1, text 0, reference 2, text 1. The values 1 to 5 mil in the record make each
         // source recognisable.
         const std::int32_t order[] = {10000, 20000, 40000, 30000, 50000};
         for (std::int32_t i = 0; i < 5; ++i) EXPECT_EQ(d.GetPoint(i + 1), (TPoint{order[i], order[i]})) << i;
         EXPECT_EQ(d.GetLinearText()->GetTextHeight(), 300000);
       }},
      {"|RECORD=Embedded|DIMENSIONKIND=6|REFERENCES_COUNT=2|TEXTLOCATIONS_COUNT=2", [](const TBrevanDatabase& db) {
         ASSERT_EQ(db.GetDimensionSystem().GetBaselineCount(), 1);  // added with its own points
         // With equal counts of 2 and no coordinates, the object keeps the points a new TBaseline
         // has.
         EXPECT_EQ(db.GetDimensionSystem().GetBaseline(0)->GetPointCount(), TBaseline().GetPointCount());
       }},
      {"|RECORD=Embedded|DIMENSIONKIND=7|REFERENCE0POINTX=10mil|REFERENCE0POINTY=20mil|ANGLE=oblique|HEIGHT=40mil"
       "|LINEWIDTH=2mil|DIMENSIONLAYER=MECHANICAL16",
       [](const TBrevanDatabase& db) {
         ASSERT_EQ(db.GetDimensionSystem().GetCenterCount(), 1);
         const TCenter& d = *db.GetDimensionSystem().GetCenter(0);
         // ANGLE=oblique does not matter to a centre mark: the record is kept although the word is
         // no number.
         EXPECT_EQ(d.GetCenter(), (TPoint{100000, 200000}));
         // HEIGHT is the size of the mark for this kind.
         EXPECT_EQ(d.GetSize(), 400000);
         // The highest mechanical layer used here follows the same rule: 48 + 16 = 64.
         EXPECT_EQ(d.GetLayer(), 64);
       }},
      {"|RECORD=Embedded|DIMENSIONKIND=9|ANGLE=90|REFERENCE0POINTX=0|REFERENCE0POINTY=0|TEXTX=0.01|TEXTY=0.05"
       "|REFERENCE0PRIM=4",
       [](const TBrevanDatabase& db) {
         ASSERT_EQ(db.GetDimensionSystem().GetLinearDiameterCount(), 1);
         const TLinearDiameter& d = *db.GetDimensionSystem().GetLinearDiameter(0);
         EXPECT_EQ(d.GetAngle(), 1800000);
         EXPECT_EQ(d.GetCenter(), (TPoint{0, 0}));
         // TEXTX=0.01 is 100 units and TEXTY=0.05 is 500. At a stored angle of 180 only the x of
         // the text is used, and y is that of the centre.
         EXPECT_EQ(d.GetLocation(), (TPoint{100, 0}));
         EXPECT_EQ(d.GetReference(), 4);
       }},
      {"|RECORD=Embedded|DIMENSIONKIND=9|ANGLE=0|TEXTX=0.01|TEXTY=0.05", [](const TBrevanDatabase& db) {
         ASSERT_EQ(db.GetDimensionSystem().GetLinearDiameterCount(), 1);
         const TLinearDiameter& d = *db.GetDimensionSystem().GetLinearDiameter(0);
         EXPECT_EQ(d.GetAngle(), 900000);
         // At a stored angle of 90 it is the other way round: y comes from the text and x from the
         // centre.
         EXPECT_EQ(d.GetLocation(), (TPoint{0, 500}));
       }},
      {"|RECORD=Embedded|DIMENSIONKIND=10|ANGLESTEP=15|REFERENCE0PRIM=3|TEXTX=1mil|TEXTY=1mil",
       [](const TBrevanDatabase& db) {
         ASSERT_EQ(db.GetDimensionSystem().GetRadialDiameterCount(), 1);
         const TRadialDiameter& d = *db.GetDimensionSystem().GetRadialDiameter(0);
         // The step is a difference between angles, so it is scaled (15 gives 150000) without the
         // added quarter turn.
         EXPECT_EQ(d.GetAngleStep(), 150000);
         EXPECT_EQ(d.GetReference(), 3);
         EXPECT_EQ(d.GetTextPoint(), (TPoint{10000, 10000}));
       }},
      {"|RECORD=Embedded|DIMENSIONKIND=8|TEXTX=1mil", [](const TBrevanDatabase& db) { EXPECT_EQ(Total(db), 0); }},
      {"|RECORD=Embedded|TEXTX=1mil", [](const TBrevanDatabase& db) { EXPECT_EQ(Total(db), 0); }},
      {"|RECORD=Embedded|dimensionkind=1", [](const TBrevanDatabase& db) { EXPECT_EQ(Total(db), 0); }},
  });
}

}  // namespace
}  // namespace board
