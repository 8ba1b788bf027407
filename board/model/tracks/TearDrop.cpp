/*
 * Turns a teardrop record into the geometry of its two flanks, the strokes that run from the base
 * points at the pad to the tip on the segment. FlankPoints works out the base points, and the arc
 * centres where needed, from the stored points, Width and the half width of the stroke.
 * GetFlankBox and BuildFlankOutline both start from that result, so a box and an outline asked for
 * with the same half width describe the same stroke. The outline is a snapshot: moving, turning,
 * assigning or reading the record does not refresh it, and BuildFlankOutline has to be called
 * again.
 */
#include "board/model/tracks/TearDrop.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "board/model/ModelHelpers.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/tracks/TrackGeometry.h"
#include "geometry/Geomira.h"
#include "platform/Numerics.h"
#include "platform/RecordReader.h"

namespace board {

void TDataTearDrop::SetPresent(std::uint8_t flag) { StoreChanged(Present, flag); }
void TDataTearDrop::SetLength(std::int32_t value) { StoreChanged(Length, value); }
void TDataTearDrop::SetWidth(std::int32_t value) { StoreChanged(Width, value); }
void TDataTearDrop::SetKind(std::uint8_t kind) { StoreChanged(Kind, kind); }
void TDataTearDrop::SetVisible(std::uint8_t flag) { StoreChanged(Visible, flag); }
void TDataTearDrop::SetStartPoint(TPoint p) { StoreChanged(StartPoint, p); }
void TDataTearDrop::SetEndPoint(TPoint p) { StoreChanged(EndPoint, p); }
void TDataTearDrop::SetAnchor(TPoint p) { StoreChanged(Anchor, p); }

void TDataTearDrop::Assign(const TDataTearDrop& source) {
  Spare = source.Spare;
  Length = source.Length;
  Width = source.Width;
  Kind = source.Kind;
  Present = source.Present;
  StartPoint = source.StartPoint;
  EndPoint = source.EndPoint;
  Anchor = source.Anchor;
  Visible = source.Visible;
}

void TDataTearDrop::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  StartPoint = OffsetPoint(StartPoint, dx, dy);
  EndPoint = OffsetPoint(EndPoint, dx, dy);
  Anchor = OffsetPoint(Anchor, dx, dy);
}

void TDataTearDrop::Rotate(std::int32_t cx, std::int32_t cy, double angle) {
  const TTurn turn(angle);
  StartPoint = turn.Apply(StartPoint, cx, cy);
  EndPoint = turn.Apply(EndPoint, cx, cy);
  Anchor = turn.Apply(Anchor, cx, cy);
}

// p1 and p2 go into the helpers holding StartPoint and EndPoint and come back as the base points.
// The straight case leaves c1 and c2 as the caller set them. Every kind other than straight is
// treated as an arc here, so callers sort out unknown kinds themselves.
bool TDataTearDrop::FlankPoints(std::int32_t a, TPoint& p1, TPoint& p2, TPoint& c1, TPoint& c2) const {
  p1 = StartPoint;
  p2 = EndPoint;
  if (Kind == kTearDropStraight) {
    GetTearDropCrossCirclePoint(Anchor.X, Anchor.Y, &p1, &p2, Width, a);
    return true;
  }
  return GetTearDropCrossCircleaArcPoint(Anchor.X, Anchor.Y, &p1, &p2, Width, a, &c1, &c2) != 0;
}

void TDataTearDrop::GetFlankBox(std::int32_t a, std::uint8_t flank, TRect& box) const {
  if ((Kind != kTearDropStraight && Kind != kTearDropArc) || (flank != 1 && flank != 2)) return;
  TPoint p1, p2, c1{0, 0}, c2{0, 0};
  FlankPoints(a, p1, p2, c1, c2);
  if (Kind == kTearDropStraight) {
    const TPoint from = flank == 1 ? p1 : p2;
    GetPointStartAndPointEndBox(&box, from.X, from.Y, EndPoint.X, EndPoint.Y, a);
    return;
  }
  TRect arcBox{};
  // Flank 1 runs from p1 to the tip and flank 2 from the tip to p2. BuildFlankOutline uses the
  // same order for its angles, so the two must be changed together.
  if (flank == 1) {
    const std::int32_t r = platform::RoundToInt(GetDistance(c1.X, c1.Y, EndPoint.X, EndPoint.Y));
    GetArcBox(&arcBox, p1.X, p1.Y, EndPoint.X, EndPoint.Y, c1.X, c1.Y, r);
  } else {
    const std::int32_t r = platform::RoundToInt(GetDistance(c2.X, c2.Y, EndPoint.X, EndPoint.Y));
    GetArcBox(&arcBox, EndPoint.X, EndPoint.Y, p2.X, p2.Y, c2.X, c2.Y, r);
  }
  // arcBox covers only the centre line of the stroke; growing it by a takes in the stroke's half
  // width.
  GetExtendDistanceBox(&box, arcBox.Left, arcBox.Top, arcBox.Right, arcBox.Bottom, a);
}

bool TDataTearDrop::ReadFromStream(platform::RecordReader& reader) {
  if (!reader.OpenRecord("teardrop")) return false;
  // A short body leaves the missing bytes zero, as the stored files expect.
  std::array<std::uint8_t, kBodySize> body{};
  // The body is read into a local array and the fields are set only after the reader is known to
  // be good, which is what keeps the record unchanged on failure.
  const std::size_t take = std::min(reader.BytesLeft(), body.size());
  reader.Bytes(std::span(body.data(), take));
  const std::uint8_t closing[] = {kStartCloseTag, kEndCloseTag};
  reader.CloseRecord(closing);
  if (reader.Failed()) return false;
  // Stored integers are little-endian: the bytes 0x10 0x27 0x00 0x00 give 10000.
  auto i32 = [&](std::size_t at) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(body[at]) | (static_cast<std::uint32_t>(body[at + 1]) << 8) |
                                     (static_cast<std::uint32_t>(body[at + 2]) << 16) |
                                     (static_cast<std::uint32_t>(body[at + 3]) << 24));
  };
  // The layout has no padding: one byte, three integers, the kind at 13, then six coordinates from
  // 14 to 37, which makes kBodySize 38. A body shorter than 14 bytes leaves Kind 0, for which
  // neither flank method does anything.
  Visible = body[0];
  Spare = i32(1);
  Length = i32(5);
  Width = i32(9);
  Kind = body[13];
  Anchor = {i32(14), i32(18)};
  StartPoint = {i32(22), i32(26)};
  EndPoint = {i32(30), i32(34)};
  return true;
}

void TTearDrop::BuildFlankOutline(std::int32_t a, std::uint8_t flank) {
  TPoint p1, p2, c1{0, 0}, c2{0, 0};
  if (Kind == kTearDropStraight) {
    FlankPoints(a, p1, p2, c1, c2);
    Outline.resize(5);
    if (flank == 1 || flank == 2) {
      const TPoint from = flank == 1 ? p1 : p2;
      LineToAnyAngleRectangle(from.X, from.Y, EndPoint.X, EndPoint.Y, a, Outline.data(), 3);
    }
    // The fifth point repeats the first to close the rectangle.
    Outline[4] = Outline[0];
    return;
  }
  if (Kind != kTearDropArc) return;
  FlankPoints(a, p1, p2, c1, c2);
  // Turning by -g about Anchor lays the axis along X, so the difference in Y between r2 and r1 is
  // the distance of p1 from the axis. With a = 5000, a p1 at 4000 gives -1000 and ends here, while
  // one at 12000 gives 7000 and goes on. Only p1 is tested, whichever flank is asked for.
  const double g = GetAngle(Anchor.X, Anchor.Y, EndPoint.X, EndPoint.Y);
  TPoint r1, r2;
  RotatePoint(&r1, StartPoint.X, StartPoint.Y, Anchor.X, Anchor.Y, -g);
  RotatePoint(&r2, p1.X, p1.Y, Anchor.X, Anchor.Y, -g);
  if (static_cast<std::int64_t>(r2.Y) - a < r1.Y) return;
  // The arc takes its angles as integers in 1/10000 of GetAngle's unit, so 45.5 becomes 455000.
  auto angle = [](TPoint c, TPoint p) { return platform::RoundToInt(GetAngle(c.X, c.Y, p.X, p.Y) * 10000.0); };
  TPCBArc arc;
  // Doubled in 64 bits and then clamped, since 2a can exceed the 32-bit range.
  arc.SetWidth(platform::ClampToInt32(2LL * a));
  const TPoint centre = flank == 1 ? c1 : c2;
  arc.MoveCenterTo(centre);
  arc.SetRadius(GetDistance(centre.X, centre.Y, EndPoint.X, EndPoint.Y));
  arc.SetStartAngle(flank == 1 ? angle(centre, p1) : angle(centre, EndPoint));
  arc.SetEndAngle(flank == 1 ? angle(centre, EndPoint) : angle(centre, p2));
  arc.UpdateOutline(0);
  Outline = arc.GetOutlinePoints();
}

}  // namespace board
