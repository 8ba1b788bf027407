/*
 * Checks where tracks, arcs, connections and texts end up: in a net's track, among the free planar
 * shapes, or in a component's footprint. ReadConnectionLines first creates the nets and then feeds
 * the test's lines to the same reader, since a piece is attached to an owner that already exists.
 * Ids in the model are one above those in the file, for nets and components alike. Pieces of a
 * component are stored relative to its position and mirrored on the bottom side.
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
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {
namespace {

// A database with nets 0..7 of the file (board ids 1..8).
void ReadConnectionLines(TBrevanDatabase& db, const std::vector<std::string>& lines) {
  TReadPCBStream reader(db);
  // The nets must come first: a line that names an unknown net has nothing to attach its piece to.
  for (std::int32_t i = 0; i < 8; ++i) {
    reader.SetProtelLine("|RECORD=Net|ID=" + std::to_string(i) + "|NAME=N" + std::to_string(i));
    reader.ReadProtelLine();
  }
  for (const std::string& line : lines) {
    reader.SetProtelLine(line);
    reader.ReadProtelLine();
  }
}

// Track 0 comes with the net itself. Neither lookup is checked, so netID must be one of the ids 1
// to 8 that ReadConnectionLines creates.
TTrack& Track0(TBrevanDatabase& db, std::int32_t netID) {
  return *db.GetNetSystem().AllNets()->FindNetByID(netID)->FindTrackByID(0);
}

TEST(ProtelNetPieces, TrackSegmentsOfNets) {
  TBrevanDatabase db;
  // The lines cover a normal segment, one of zero length, and one with a bad Y1.
  ReadConnectionLines(db, {"|RECORD=Track|NET=5|LAYER=TOP|X1=10mil|Y1=20mil|X2=1.23456|Y2=20mil|WIDTH=10mil|SELECTION=true",
                 "|RECORD=Track|NET=5|LAYER=BOTTOM|X1=0|Y1=0|X2=0|Y2=0|WIDTH=10",
                 "|RECORD=Track|NET=5|X1=1mil|Y1=oops|X2=3mil|Y2=4mil|WIDTH=10"});
  const TTrack& track = Track0(db, 6);
  // All three lines leave a segment, even the one whose reading broke off.
  ASSERT_EQ(track.GetSegCount(), 3);
  const TTrackSeg& first = *track.GetSeg(0);
  EXPECT_EQ(first.GetNetID(), 6);
  EXPECT_EQ(first.GetLayer(), 1);
  EXPECT_EQ(first.GetStartPoint(), (TPoint{100000, 200000}));
  // X2=1.23456 has no unit and counts as mils: 12345.6 units, with the fraction cut rather than
  // rounded.
  EXPECT_EQ(first.GetEndPoint(), (TPoint{12345, 200000}));
  EXPECT_EQ(first.GetWidth(), 100000);
  EXPECT_EQ(first.GetSelected(), 1);
  EXPECT_EQ(track.GetSeg(1)->GetWidth(), 100000);  // a length without a unit is in mils
  EXPECT_EQ(track.GetSeg(1)->GetStartPoint(), track.GetSeg(1)->GetEndPoint());  // taken as it is
  // A bad value stops the reading: the segment keeps what was read before it.
  EXPECT_EQ(track.GetSeg(2)->GetStartPoint(), (TPoint{10000, 0}));
  EXPECT_EQ(track.GetSeg(2)->GetEndPoint(), (TPoint{0, 0}));
  // Segments of one track must stay distinguishable by their sequence number.
  EXPECT_NE(track.GetSeg(0)->GetSeqNo(), track.GetSeg(1)->GetSeqNo());
}

TEST(ProtelNetPieces, ArcsOfNetsBecomeSegmentsOrCopperArcs) {
  struct TCase {
    const char* Angles;
    // True when the arc must land in the net's track, false when it must become a copper arc of
    // the net.
    bool Segment;
    std::uint8_t IsArc;
  };
  // At this radius a sweep of 9 degrees is stored as a straight segment. 350 to 5 runs through
  // zero and sweeps 15 degrees, enough to stay an arc. A full circle has no two distinct ends to
  // serve as a segment, so it goes to the net's arcs.
  const TCase cases[] = {
      {"|STARTANGLE=0|ENDANGLE=90", true, 1},
      {"|STARTANGLE=0|ENDANGLE=9", true, 0},
      {"|STARTANGLE=350|ENDANGLE=5", true, 1},
      {"|STARTANGLE=0|ENDANGLE=360", false, 0},
  };
  for (const TCase& c : cases) {
    TBrevanDatabase db;
    ReadConnectionLines(db, {std::string("|RECORD=Arc|NET=2|LAYER=TOP|LOCATION.X=100mil|LOCATION.Y=100mil|RADIUS=50mil"
                               "|WIDTH=8mil|INDEXFORSAVE=3") + c.Angles});
    TSingleNet* net = db.GetNetSystem().AllNets()->FindNetByID(3);
    const TTrack& track = Track0(db, 3);
    ASSERT_EQ(track.GetSegCount(), c.Segment ? 1 : 0) << c.Angles;
    // The arc may be in one place only: either the track has the segment or the net has the arc.
    EXPECT_EQ(net->GetArc(0) != nullptr, !c.Segment) << c.Angles;
    if (!c.Segment) continue;
    const TTrackSeg& segment = *track.GetSeg(0);
    EXPECT_EQ(segment.GetIsArc(), c.IsArc) << c.Angles;
    EXPECT_EQ(segment.GetWidth(), 80000);
    EXPECT_EQ(segment.GetNetID(), 3);
    // Centre and radius are checked only where the segment kept its arc form.
    if (c.IsArc == 1) {
      EXPECT_EQ(segment.GetArcCenter(), (TPoint{1000000, 1000000}));
      EXPECT_EQ(segment.GetRadius(), 500000);
    }
  }
}

TEST(ProtelNetPieces, FreeArcsTeardropsAndDroppedArcs) {
  TBrevanDatabase db;
  ReadConnectionLines(db, {"|RECORD=Arc|LAYER=MECHANICAL1|LOCATION.X=0|LOCATION.Y=0|RADIUS=10mil|STARTANGLE=0|ENDANGLE=90"
                 "|LOCKED=false",
                 "|RECORD=Arc|NET=1|LAYER=TOPOVERLAY|LOCATION.X=0|LOCATION.Y=0|RADIUS=10mil|ENDANGLE=90|LOCKED=TRUE",
                 "|RECORD=Arc|LAYER=MECHANICAL1|RADIUS=0|ENDANGLE=90",
                 "|RECORD=Arc|LAYER=MECHANICAL1|RADIUS=10mil|ENDANGLE=bad",
                 "|RECORD=Track|NET=7|TEARDROP=True|LAYER=TOP|X1=0|Y1=0|X2=5mil|Y2=5mil|WIDTH=5mil"});
  const auto& planar = db.GetPlanarSystem();
  // Two of the four arcs remain: a zero radius and an unreadable end angle each drop the arc. This
  // differs from a track, which keeps what was read.
  ASSERT_EQ(planar.GetArcCount(), 2);
  EXPECT_EQ(planar.GetArc(0)->GetLocked(), 0);  // only "TRUE" locks an arc
  EXPECT_EQ(planar.GetArc(1)->GetNetID(), 0);   // a net's arc off copper is free
  EXPECT_EQ(planar.GetArc(1)->GetLocked(), 1);
  // An end angle of 90 degrees on a 10 mil radius lies straight above the centre, at (0, 100000).
  EXPECT_EQ(planar.GetArc(0)->GetEndPoint(), (TPoint{0, 100000}));
  // The teardrop line joins "No Net" when there is one, never its own net.
  EXPECT_EQ(Track0(db, 8).GetSegCount(), 0);
}

TEST(ProtelNetPieces, ConnectionsBecomeFlyingLines) {
  TBrevanDatabase db;
  ReadConnectionLines(db, {"|RECORD=Connection|NET=1|SELECTION=FALSE|X1=1mil|Y1=2mil|X2=3mil|Y2=4mil|LAYER1=TOP|LAYER2=TOP",
                 "|RECORD=Connection|NET=1|X1=1mil|Y1=2mil|X2=bad|Y2=4mil",
                 "|RECORD=Connection|NET=99|X1=1mil|Y1=2mil|X2=3mil|Y2=4mil"});
  const TTrack& track = Track0(db, 2);
  // The connection of net 99 finds no net and is dropped; the other two stay.
  ASSERT_EQ(track.GetFlyCount(), 2);
  EXPECT_EQ(track.GetFly(0)->GetSelected(), 0);
  EXPECT_EQ(track.GetFly(0)->GetStartPoint(), (TPoint{10000, 20000}));
  EXPECT_EQ(track.GetFly(0)->GetEndPoint(), (TPoint{30000, 40000}));
  EXPECT_EQ(track.GetFly(1)->GetSelected(), 0);  // without SELECTION
  // X1 and Y1 were readable, yet they are not used: the points are set together or not at all.
  EXPECT_EQ(track.GetFly(1)->GetStartPoint(), (TPoint{0, 0}));  // default points kept
  EXPECT_EQ(track.GetFly(1)->GetEndPoint(), (TPoint{0, 0}));
}

TEST(ProtelComponentPrimitives, LinesAndArcsGoIntoTheFootprint) {
  struct TCase {
    const char* Side;
    TPoint End;
    // The expected layer of the line, which the file puts on TOP in both cases; on a bottom
    // component it becomes 48.
    std::int32_t Layer;
    std::int32_t ArcStart, ArcEnd;
  };
  // The line runs from 100mil to 200mil and the component sits at 100mil, so its end is 100mil
  // away, or -100mil once mirrored. Mirroring turns an angle a into 180 - a and swaps the ends: 0
  // to 90 becomes 90 to 180.
  const TCase cases[] = {
      {"TOP|ROTATION=0", {1000000, 0}, 1, 0, 900000},
      // Stored at rotation 0 (file rotation 180 on the bottom side).
      {"BOTTOM|ROTATION=180", {-1000000, 0}, 48, 900000, 1800000},
  };
  for (const TCase& c : cases) {
    TBrevanDatabase db;
    // The first track names both a net and a component, and the component wins. The last one names
    // component 5, which does not exist.
    ReadConnectionLines(db, {std::string("|RECORD=Component|ID=0|X=100mil|Y=0|LAYER=") + c.Side,
                   "|RECORD=Track|NET=1|COMPONENT=0|LAYER=TOP|X1=100mil|Y1=0|X2=200mil|Y2=0|WIDTH=10mil",
                   "|RECORD=Arc|COMPONENT=0|LAYER=TOP|LOCATION.X=100mil|LOCATION.Y=0|RADIUS=50mil|STARTANGLE=0"
                   "|ENDANGLE=90",
                   "|RECORD=Track|COMPONENT=5|LAYER=TOP|X1=0|Y1=0|X2=200mil|Y2=0|WIDTH=10mil"});
    const TPCBComponent* component = db.GetComponentSystem().FindComponentByID(1);
    const TFootprint* footprint = component->GetFootprint();
    // Exactly one line shows that the track of the unknown component was not put here.
    ASSERT_EQ(footprint->GetLineCount(), 1) << c.Side;
    EXPECT_EQ(footprint->GetLine(0)->GetStartPoint(), (TPoint{0, 0})) << c.Side;
    EXPECT_EQ(footprint->GetLine(0)->GetEndPoint(), c.End) << c.Side;
    EXPECT_EQ(footprint->GetLine(0)->GetLayer(), c.Layer) << c.Side;
    ASSERT_EQ(footprint->GetArcCount(), 1) << c.Side;
    EXPECT_EQ(footprint->GetArc(0)->GetStartAngle(), c.ArcStart) << c.Side;
    EXPECT_EQ(footprint->GetArc(0)->GetEndAngle(), c.ArcEnd) << c.Side;
    // The arc's centre equals the component's position, so it is the origin on either side.
    EXPECT_EQ(footprint->GetArc(0)->GetCenter(), (TPoint{0, 0})) << c.Side;
  }
}

TEST(ProtelComponentPrimitives, OtherTextsGoIntoTheFootprint) {
  struct TCase {
    const char* Side;
    TPoint Location;
    std::int32_t Layer;
  };
  // The location is mirrored on the bottom side as for lines, but the expected text layer is 69 on
  // both sides.
  const TCase cases[] = {
      {"TOP|ROTATION=0", {1000000, 0}, 69},
      {"BOTTOM|ROTATION=180", {-1000000, 0}, 69},
  };
  for (const TCase& c : cases) {
    TBrevanDatabase db;
    // The texts are a plain one with zero height, the designator, and one for a component that
    // does not exist.
    ReadConnectionLines(db, {std::string("|RECORD=Component|ID=0|X=100mil|Y=0|LAYER=") + c.Side,
                   "|RECORD=Text|COMPONENT=0|LAYER=TOPOVERLAY|X=200mil|Y=0|HEIGHT=0|TEXT=VALUE",
                   "|RECORD=Text|COMPONENT=0|DESIGNATOR=True|LAYER=TOPOVERLAY|X=200mil|Y=0|TEXT=R1",
                   "|RECORD=Text|COMPONENT=4|LAYER=TOPOVERLAY|X=200mil|Y=0|TEXT=LOST"});
    const TPCBComponent* component = db.GetComponentSystem().FindComponentByID(1);
    const TFootprint* footprint = component->GetFootprint();
    // A height of 0 does not drop the text; the designator and the lost text are not counted here.
    ASSERT_EQ(footprint->GetTextCount(), 1) << c.Side;
    EXPECT_EQ(footprint->GetText(0)->GetText(), "VALUE");
    EXPECT_EQ(footprint->GetText(0)->GetLocation(), c.Location) << c.Side;
    EXPECT_EQ(footprint->GetText(0)->GetLayer(), c.Layer) << c.Side;
    // A text marked DESIGNATOR fills the component's own designator instead of joining the
    // footprint.
    EXPECT_EQ(component->GetDesignator().GetText(), "R1");
  }
}

}  // namespace
}  // namespace board
