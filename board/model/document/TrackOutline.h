#pragma once
// The outline of a run of joined straight track segments as one closed contour,
// the geometry the pour driver turns tracks into obstacles with: the segments'
// sides offset by their half width plus the growth, crossing points or round
// joints at bends, round caps at both ends, and vias at an end or a bend taken
// in as larger round caps or bulges. Coordinates in 1/10000 mil.

#include <cstdint>
#include <vector>

#include "geometry/GeoTypes.h"

namespace board {

class TPCBBoardOutLine;
class TPCBArc;
class TDataTrackSeg;
class TDataTearDrop;

// A point of a side list: a plain corner, or a point on a circle about Centre
// that an arc of that circle leaves (clockwise, Sense 0).
struct TSidePoint {
  TPoint Point{0, 0};
  std::uint8_t ArcFlag = 0;
  std::uint8_t Sense = 1;
  std::int32_t Radius = 0;
  TPoint Centre{0, 0};
};

// One straight piece of a run: its ends and its copper width.
struct TRunLine {
  TPoint Start{0, 0};
  TPoint End{0, 0};
  std::int32_t Width = 0;
};

// A via a run may take in: its position, its grown radius (the growth plus half
// its pad's X size on the run's layer) and its pour mark, set when a run takes
// it in (then it needs no obstacle of its own). Only a round via is offered: the
// run outline holds it as a circle.
struct TRunVia {
  TPoint Position{0, 0};
  std::int32_t GrownRadius = 0;
  std::uint8_t PourMark = 0;
};

// The four offsets of a segment: its start and end moved `distance` to the left
// and to the right of its direction.
struct TSideOffsets {
  TPoint LeftStart{0, 0};
  TPoint LeftEnd{0, 0};
  TPoint RightStart{0, 0};
  TPoint RightEnd{0, 0};
};
TSideOffsets SideOffsets(TPoint start, TPoint end, std::int32_t distance);

// True when the three points share an x or a y, or when their cross product,
// taken in mils, rounds to 0.
bool IsCollinear(TPoint p1, TPoint p2, TPoint p3);

// Where the line through p1 and p2 meets the circle (centre, radius): on p2's
// side of the foot of the perpendicular from the centre (side 1) or on p1's
// side (side 0). A line that misses the circle gives the foot's neighbourhood
// as if it touched.
TPoint PointOnCircleAlong(TPoint p1, TPoint p2, std::uint8_t side, TPoint centre, std::int32_t radius);

// Marks the segments at odd joints, which the run outline cannot follow: where a
// segment ends at the next one's start, the joint is neither a straight
// continuation nor crossed by the two left or the two right side segments. The
// first segment of such a joint is marked, or the second when the one before
// the first is unmarked. `marks` holds one byte per line (the pour marks).
void MarkOddJoints(const std::vector<TRunLine>& lines, std::int32_t growth, std::vector<std::uint8_t>& marks);

// Lines within 1 mil of vertical or horizontal are made exactly so (the far end
// moves and the next line starts there); lines that become points are dropped.
void SegmentsToLines(std::vector<TRunLine>& run);

// Splits lines into runs in list order: a run grows while the next line starts
// at its last line's end.
std::vector<std::vector<TRunLine>> SplitIntoChains(const std::vector<TRunLine>& lines);

// The left and right side lists of a run, with `growth` added to every half
// width. With vias (may be nil), a via at the run's ends or at a joint after a
// middle segment is taken in as the Part's rule says, its pour mark set.
void ChainSides(const std::vector<TRunLine>& run, std::int32_t growth, std::vector<TRunVia>* vias,
                std::vector<TSidePoint>& left, std::vector<TSidePoint>& right);

// An arc segment handed on as an arc: its centre, radius, width and layer; its
// ends the segment's start and end (end and start when it runs reversed), the
// angles of those ends about the centre in 1/10000 degree.
void SegmentToArc(const TDataTrackSeg& segment, TPCBArc& arc);

// Appends the closed clockwise outline of the two side lists to the contour:
// along the left list, the end cap, back along the right list, the start cap.
// False, and nothing appended, when either list is empty.
bool BuildRunOutline(const std::vector<TSidePoint>& left, const std::vector<TSidePoint>& right,
                     TPCBBoardOutLine& contour);

// The outline of a teardrop at a segment of width `segmentWidth`, grown by
// `growth`: two lines of the segment's width from the flank base points (half
// the teardrop's width, rounded, less half the segment's width off the axis from
// the pad centre to the tip) to the tip, their run outline with every arc made
// straight. False, and nothing appended, for a teardrop of kind 0 or one whose
// lines have no length.
bool TearDropOutline(const TDataTearDrop& drop, std::int32_t segmentWidth, std::int32_t growth,
                     TPCBBoardOutLine& contour);

}  // namespace board
