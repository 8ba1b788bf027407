/*
 * Turns board objects into obstacle models, compares models and tests a point against one.
 * Straight objects go through SetLine, while arcs fill their own fields and then let SetArcOrDot
 * settle the shape. A setter writes only the fields its object needs, and the others keep what the
 * model held, which is the defaults on a new one. Body is the shape before its rotation by Angle,
 * whereas BoundBox is the upright box around the final position, so Angle has to be settled before
 * BoundBox is derived.
 */
#include "board/editor/router/RectModel.h"

#include <cstdlib>

#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/Geomira.h"
#include "outside/Pathorn/Pathorn.h"
#include "platform/Numerics.h"

namespace board {

namespace {

constexpr std::int32_t kFullTurn = 3600000;

TRect Grown(const TRect& box, std::int32_t d) {
  if (d == 0) return box;
  TRect out{};
  GetExtendDistanceBox(&out, box.Left, box.Top, box.Right, box.Bottom, d);
  return out;
}

// The arc's box; the first point passed is where the counter-clockwise run starts.
TRect ArcBox(TPoint first, TPoint second, TPoint centre, std::int32_t radius) {
  TRect box{};
  GetArcBox(&box, first.X, first.Y, second.X, second.Y, centre.X, centre.Y, radius);
  return box;
}

// The cast reads the number through the TBaseRuteFig base, whereas Equals asks TSingleNet itself.
// Do not swap one call for the other.
std::int32_t FigureNetOf(const TSingleNet* net) { return static_cast<const TBaseRuteFig*>(net)->GetNetID(); }

}  // namespace

// Kept says who owns this very object, so the target's own flag survives the copy. Taking it from
// a stored source would make a list leave this object alone when clearing. The owner net is
// shared, not copied.
void TRectModel::Assign(const TRectModel* source) {
  if (source == nullptr) return;
  TPoint keep = ContactPoint;
  const bool kept = Kept;
  *this = *source;
  ContactPoint = keep;
  Kept = kept;
}

// A line's Body is its centre line laid flat: from the start to the right over the full length,
// with Top equal to Bottom. The thickness is in Width and Radius, and only BoundBox includes it.
// Width is overwritten here, so a caller that wants another value must set it afterwards.
void TRectModel::SetLine(TPoint p, TPoint q, std::int32_t h) {
  if (p == q) {
    Shape = kModelCircle;
    IsArc = 0;
    Centre = StartPoint = EndPoint = p;
    Angle = 0;
    // The box of a dot reaches one unit past h on each side: h = 5 at (100, 100) gives left 94,
    // top 106, right 106, bottom 94. Even h = 0 therefore gives a box with some area.
    Body = {p.X - h - 1, p.Y + h + 1, p.X + h + 1, p.Y - h - 1};
    BoundBox = Body;
  } else {
    Shape = kModelLine;
    Angle = 0;
    // The start becomes the left end of a horizontal line and the lower end of any other. The same
    // line given from either end thus yields the same model, which the comparisons of StartPoint
    // and EndPoint rely on, and the angle stays below 180 degrees.
    TPoint start = p;
    TPoint end = q;
    if (p.Y == q.Y) {
      if (q.X < p.X) std::swap(start, end);
      Body = {start.X, start.Y, end.X, end.Y};
    } else if (p.X == q.X) {
      if (q.Y < p.Y) std::swap(start, end);
      Angle = 900000;
      // A vertical line from (0, 0) to (0, 50) is stored as a flat one from (0, 0) to (50, 0) with
      // Angle 900000.
      Body = {start.X, start.Y, start.X + std::abs(end.Y - start.Y), start.Y};
    } else {
      if (q.Y < p.Y) std::swap(start, end);
      // The differences are taken in 64 bits because two far-apart 32-bit coordinates can differ
      // by more than 32 bits hold.
      std::int64_t dx = std::int64_t(end.X) - start.X;
      std::int64_t dy = std::int64_t(end.Y) - start.Y;
      double degrees = 0;
      // Exact diagonals skip the floating-point angle, so they get exactly 450000 or 1350000. From
      // (0, 0) to (-30, 30) the result is 1350000.
      if (std::llabs(dx) == std::llabs(dy)) {
        Angle = start.X < end.X ? 450000 : 1350000;
        degrees = start.X < end.X ? 45.0 : 135.0;
      } else {
        degrees = ::GetAngle(start.X, start.Y, end.X, end.Y);
        if (degrees >= 360.0) degrees -= 360.0;
        Angle = static_cast<std::int32_t>(platform::Round(degrees * 10000.0));
      }
      TPoint turned{};
      // Turning the far end back by the line's own angle about the start lays it on the horizontal
      // through the start, the form Body needs.
      RotatePoint(&turned, end.X, end.Y, start.X, start.Y, -degrees);
      Body = {start.X, start.Y, turned.X, turned.Y};
    }
    Centre = start;
    StartPoint = start;
    EndPoint = end;
    TRect box{};
    GetBox(&box, start.X, start.Y, end.X, end.Y, 0);
    BoundBox = Grown(box, h);
  }
  Radius = h;
  Width = 2 * h;
}

// Half the width is rounded and the clearance added: width 60000 with clearance 80000 gives half =
// 110000 and a straight model 220000 wide. For an arc, Radius stays the radius of the arc and is
// not the half width.
void TRectModel::SetFromTrackSeg(std::int32_t clearance, const TTrackSeg* segment, TSingleNet* owner) {
  if (segment == nullptr || owner == nullptr) return;
  Kind = kModelSeg;
  TrackID = segment->GetTrackID();
  SeqNo = segment->GetSeqNo();
  Width = 2 * clearance + segment->GetWidth();
  std::int32_t half = static_cast<std::int32_t>(platform::Round(segment->GetWidth() * 0.5)) + clearance;
  IsArc = segment->GetIsArc();
  if (IsArc != 1) {
    SetLine(segment->GetStartPoint(), segment->GetEndPoint(), half);
    Width = 2 * half;
  } else {
    Kind = kModelArcSeg;
    // ArcBox wants the end where the counter-clockwise run starts, so a nonzero direction passes
    // the ends swapped.
    TRect box = segment->GetArcDirection() != 0
                    ? ArcBox(segment->GetEndPoint(), segment->GetStartPoint(), segment->GetArcCenter(),
                             segment->GetRadius())
                    : ArcBox(segment->GetStartPoint(), segment->GetEndPoint(), segment->GetArcCenter(),
                             segment->GetRadius());
    box = Grown(box, half);
    ArcDirection = segment->GetArcDirection();
    Centre = segment->GetArcCenter();
    Radius = segment->GetRadius();
    Angle = 0;
    StartPoint = segment->GetStartPoint();
    EndPoint = segment->GetEndPoint();
    Body = BoundBox = box;
    SetArcOrDot();
  }
  Owner = owner;
}

// Has to come last, as it reads the ends and Width and may overwrite Radius, Centre and IsArc. An
// arc has no shape code of its own: it is a line shape whose IsArc is still 1. With Width 20000
// and coinciding ends the result is a circle of radius 10000 on that point.
void TRectModel::SetArcOrDot() {
  if (StartPoint == EndPoint) {
    Shape = kModelCircle;
    Radius = Width / 2;
    Centre = StartPoint;
    IsArc = 0;
  } else {
    Shape = kModelLine;
  }
}

// Unlike the other setters that take an owner, this one accepts a null owner and stores it; such a
// model then never compares equal. The angle is expected to be 0 or more, since only whole turns
// above the range are taken off.
void TRectModel::SetFromPadShape(std::int32_t clearance, std::int32_t angle, TSingleNet* owner, const TPan* shape,
                                 std::uint8_t side, std::int32_t offsetY, std::int32_t offsetX, TPoint centre) {
  if (shape == nullptr) return;
  const std::int32_t sx = shape->GetXSize();
  const std::int32_t sy = shape->GetYSize();
  TRect body{centre.X - sx / 2, centre.Y + sy / 2, centre.X + sx / 2, centre.Y - sy / 2};
  body = Grown(body, clearance);
  body.Left += offsetX;
  body.Right += offsetX;
  body.Top += offsetY;
  body.Bottom += offsetY;
  while (angle >= kFullTurn) angle -= kFullTurn;
  // The offset is already in the box, so flipping the box about the pad centre mirrors the offset
  // too. GetBox then puts the swapped corners back in order.
  if (side == 0) {
    TPoint a{};
    TPoint b{};
    FlipPoint(&a, body.Left, body.Top, centre.X, centre.Y);
    FlipPoint(&b, body.Right, body.Bottom, centre.X, centre.Y);
    GetBox(&body, a.X, a.Y, b.X, b.Y, 0);
    // A mirrored pad turns the other way: 300000 becomes 3300000. An angle of 0 becomes a full
    // turn, which the loop below brings back to 0.
    angle = kFullTurn - angle;
    while (angle >= kFullTurn) angle -= kFullTurn;
  }
  Body = body;
  Angle = angle;
  Centre = centre;
  if (angle == 0) {
    BoundBox = body;
  } else {
    GetMaxBoxOfRotationBox(&BoundBox, body.Left, body.Top, body.Right, body.Bottom, angle / 10000.0);
  }
  if (shape->GetShape() == kPanRound) {
    if (sx == sy) {
      Shape = kModelCircle;
      Radius = sx / 2;
      // The centre comes from the box and not from the pad centre, so that the offset counts.
      Centre = {(body.Left + body.Right) / 2, (body.Top + body.Bottom) / 2};
    } else if (sx < sy) {
      // The ends are drawn in by half the box width, so the round caps finish at the box edge. A
      // 40 by 100 pad at (0, 0) without clearance or offset runs from (0, -30) to (0, 30) with
      // Radius 20.
      Shape = kModelLine;
      std::int32_t w = body.Right - body.Left;
      std::int32_t m = (body.Left + body.Right) / 2;
      StartPoint = {m, body.Bottom + w / 2};
      EndPoint = {m, body.Top - w / 2};
      Width = sx;
      Radius = Width / 2;
    } else {
      Shape = kModelLine;
      std::int32_t g = body.Top - body.Bottom;
      std::int32_t m = (body.Top + body.Bottom) / 2;
      StartPoint = {body.Left + g / 2, m};
      EndPoint = {body.Right - g / 2, m};
      Width = sy;
      Radius = Width / 2;
    }
  } else if (shape->GetShape() == kPanRectangle) {
    Shape = kModelRectangle;
    // After a quarter, half or three-quarter turn the rotated rectangle is its own bounding box.
    // Body can take that box with Angle 0, so a 20 by 60 pad at 900000 becomes a plain 60 by 20
    // one. BoundBox must be ready by now.
    if (Angle == 900000 || Angle == 1800000 || Angle == 2700000) {
      Body = BoundBox;
      Angle = 0;
    }
  }
  Owner = owner;
}

void TRectModel::SetFromLine(std::int32_t clearance, const TPCBLine* line, TSingleNet* owner) {
  if (line == nullptr || owner == nullptr) return;
  Kind = kModelLineShape;
  SetLine({line->GetX1(), line->GetY1()}, {line->GetX2(), line->GetY2()}, clearance + line->GetWidth() / 2);
  Owner = owner;
}

void TRectModel::SetFromArc(std::int32_t clearance, const TPCBArc* arc, TSingleNet* owner) {
  if (arc == nullptr || owner == nullptr) return;
  SeqNo = arc->GetNetID();
  Kind = kModelArcShape;
  Width = 2 * clearance + arc->GetWidth();
  IsArc = 1;
  StartPoint = arc->GetStartPoint();
  EndPoint = arc->GetEndPoint();
  ArcDirection = 0;
  Centre = arc->GetCenter();
  Radius = arc->GetRadius();
  Angle = 0;
  Body = BoundBox = Grown(arc->GetBox(), clearance);
  // SetArcOrDot changes the shape but not the kind, so a closed arc gets its kind here.
  if (StartPoint == EndPoint) Kind = kModelCircleShape;
  SetArcOrDot();
  Owner = owner;
}

void TRectModel::SetFromCircle(std::int32_t clearance, const TPCBCircle* circle, TSingleNet* owner) {
  if (circle == nullptr || owner == nullptr) return;
  Shape = kModelCircle;
  Kind = kModelCircleShape;
  SeqNo = circle->GetNetID();
  Body = BoundBox = Grown(circle->GetBox(), clearance);
  IsArc = 0;
  Radius = circle->GetRadius();
  Centre = circle->GetCenter();
  Angle = 0;
  Width = 2 * Radius + clearance;
  // Both ends sit on the centre, as in the dot that SetLine makes.
  StartPoint = EndPoint = Centre;
  Owner = owner;
}

void TRectModel::SetFromRectangle(std::int32_t clearance, const TPCBRectangle* rectangle, TSingleNet* owner) {
  if (rectangle == nullptr || owner == nullptr) return;
  Kind = kModelRectShape;
  SeqNo = rectangle->GetNetID();
  Angle = rectangle->GetRotation();
  TPoint a = rectangle->GetCorner1();
  TPoint b = rectangle->GetCorner2();
  // The sum is formed in 64 bits: two coordinates of 1500000000 add up to 3000000000, past the
  // 32-bit limit, though their mean fits.
  Centre = {static_cast<std::int32_t>((std::int64_t(a.X) + b.X) / 2),
            static_cast<std::int32_t>((std::int64_t(a.Y) + b.Y) / 2)};
  if (Angle == 0 || Angle == 900000 || Angle == 1800000 || Angle == 2700000) {
    Body = rectangle->GetBox();
    Angle = 0;
  } else {
    TPoint ra{};
    TPoint rb{};
    // The corners are turned back about the centre by the rectangle's own angle, which recovers
    // the unrotated box that Body and Angle describe together.
    RotatePoint(&ra, a.X, a.Y, Centre.X, Centre.Y, -Angle / 10000.0);
    RotatePoint(&rb, b.X, b.Y, Centre.X, Centre.Y, -Angle / 10000.0);
    GetBox(&Body, ra.X, ra.Y, rb.X, rb.Y, 0);
  }
  Width = 0;
  if (Angle == 0) {
    BoundBox = Body;
  } else {
    GetMaxBoxOfRotationBox(&BoundBox, Body.Left, Body.Top, Body.Right, Body.Bottom, Angle / 10000.0);
  }
  BoundBox = Grown(BoundBox, clearance);
  Shape = kModelRectangle;
  Owner = owner;
}

// The edge gets half width 0, so distances count from the edge itself. SetLine leaves TrackID and
// SeqNo alone.
void TRectModel::SetFromPolygonEdge(TPoint p, TPoint q, TSingleNet* owner, std::int32_t trackID,
                                    std::int32_t seqNo) {
  if (owner == nullptr) return;
  Kind = kModelPolygonEdge;
  Width = 0;
  SetLine(p, q, 0);
  TrackID = trackID;
  SeqNo = seqNo;
  Owner = owner;
}

void TRectModel::SetFromOutlineElement(std::int32_t clearance, const TBasicLine* element, TSingleNet* owner) {
  if (element == nullptr || owner == nullptr) return;
  Kind = kModelLineShape;
  Width = 10000;
  IsArc = element->GetIsArc();
  if (IsArc == 1) {
    TRect box = element->GetArcDirection() == 1
                    ? ArcBox(element->GetStartPoint(), element->GetEndPoint(), element->GetCenterPoint(),
                             element->GetRadius())
                    : ArcBox(element->GetEndPoint(), element->GetStartPoint(), element->GetCenterPoint(),
                             element->GetRadius());
    ArcDirection = element->GetArcDirection();
    Centre = element->GetCenterPoint();
    Radius = element->GetRadius();
    StartPoint = element->GetStartPoint();
    EndPoint = element->GetEndPoint();
    Angle = 0;
    Body = BoundBox = Grown(box, clearance);
    // For an element whose ends coincide, the Width of 10000 set above gives a dot of radius 5000.
    SetArcOrDot();
  } else {
    SetLine(element->GetStartPoint(), element->GetEndPoint(), 0);
  }
  Owner = owner;
}

void TRectModel::SetBox(const TRect& box, TSingleNet* owner) {
  if (owner == nullptr) return;
  Kind = kModelRectShape;
  Shape = kModelRectangle;
  Angle = 0;
  Width = 0;
  IsArc = 0;
  Centre = {static_cast<std::int32_t>((std::int64_t(box.Left) + box.Right) / 2),
            static_cast<std::int32_t>((std::int64_t(box.Top) + box.Bottom) / 2)};
  Body = BoundBox = box;
  Owner = owner;
}

void TRectModel::SetFromPourElement(const TBasicLine* element, std::int32_t width, TSingleNet* owner) {
  if (element == nullptr || owner == nullptr) return;
  SetFromOutlineElement(0, element, owner);
  Poured = true;
  // An element whose ends coincide was already turned into a dot with IsArc 0 by the call above.
  // It takes the other branch, where SetLine makes the dot again with half the piece's line width
  // as its radius.
  if (IsArc == 1) {
    Kind = kModelArcShape;
    Width = width;
    Body = BoundBox = Grown(Body, width / 2);
    SetArcOrDot();
  } else {
    Width = 0;
    SetLine(element->GetStartPoint(), element->GetEndPoint(), width / 2);
  }
}

// A model without an owner is not equal even to itself. Poured and Kept are not compared either.
// Since the boxes count, models of one figure built with different clearances differ.
bool TRectModel::Equals(const TRectModel* a, const TRectModel* b) {
  if (a == nullptr || b == nullptr || a->Owner == nullptr || b->Owner == nullptr) return false;
  return a->Kind == b->Kind && a->Owner->GetNetID() == b->Owner->GetNetID() && a->TrackID == b->TrackID &&
         a->SeqNo == b->SeqNo && a->Angle == b->Angle && a->FlagA == b->FlagA && a->Width == b->Width &&
         a->StartPoint == b->StartPoint && a->EndPoint == b->EndPoint && a->IsArc == b->IsArc &&
         a->ArcDirection == b->ArcDirection && a->Radius == b->Radius && a->Centre == b->Centre &&
         a->Shape == b->Shape && a->Body == b->Body && a->BoundBox == b->BoundBox;
}

// The boxes are left out, but Width still counts, and several setters build the clearance into it.
// Compare models made with the same clearance.
bool TRectModel::IsSameFigure(const TRectModel* a, const TRectModel* b) {
  if (a == nullptr || b == nullptr || a->Owner == nullptr || b->Owner == nullptr) return false;
  return FigureNetOf(a->Owner) == FigureNetOf(b->Owner) && a->TrackID == b->TrackID && a->SeqNo == b->SeqNo &&
         a->Kind == b->Kind && a->Shape == b->Shape && a->Angle == b->Angle && a->Width == b->Width &&
         a->StartPoint == b->StartPoint && a->EndPoint == b->EndPoint && a->IsArc == b->IsArc &&
         a->ArcDirection == b->ArcDirection && a->Radius == b->Radius && a->Centre == b->Centre;
}

// The width goes in whole, not halved. The clearance is applied at the time of the test, so one
// already built into the model would count in addition.
std::uint8_t IsPointInModel(TPoint p, std::int32_t width, std::int32_t clearance, const TRectModel* model) {
  if (model == nullptr) return 0;
  const TRect& body = model->GetBody();
  return IsPoint2Obstacle(p.X, p.Y, width, clearance, body.Left, body.Top, body.Right, body.Bottom,
                          model->GetAngle(), model->GetCentre().X, model->GetCentre().Y, model->GetShape(),
                          model->GetStartPoint().X, model->GetStartPoint().Y, model->GetEndPoint().X,
                          model->GetEndPoint().Y, model->GetWidth(), model->GetIsArc(), model->GetRadius(),
                          model->GetArcDirection());
}

}  // namespace board
