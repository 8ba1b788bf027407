/*
 * Turns a polyline, a label and a set of sizes into the shapes of a leader: an arrow or a dot at
 * the first point, lines along the further segments, and the label, framed or not, at the last
 * point. TDataLeader holds the points and settings, TBaseLeader mirrors the settings into its
 * parts and places them in Update, and TLeader tests, measures, moves and draws the result.
 * Segments after the first have no stored shape; a scratch line is filled from FirstSegment
 * whenever one is needed. Plain setters such as SetPoint and SetShape leave the parts where they
 * were, so Update has to follow them.
 */
#include "board/model/dimensions/Leader.h"

#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/display/DrawingLayer.h"
#include "geometry/AnyAngleRect.h"
#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

using platform::Extended;

namespace {

// Round(value / 2), halves to the even neighbour.
std::int32_t RoundHalf(std::int32_t value) { return ClampShapeCoord(platform::Round(value / 2.0L)); }

// Treats the segment as a rectangle turned to its direction, so a slanted line is hit as precisely
// as a level one.
bool InRectangle(const TPoint& point, const TPoint& from, const TPoint& to, std::int32_t halfWidth) {
  TPoint corners[4]{};
  LineToAnyAngleRectangle(from.X, from.Y, to.X, to.Y, halfWidth, corners, 3);
  return CheckPointAndPolygonRelation(point.X, point.Y, corners, 3, 0) != 0;
}

}  // namespace

// ---- TDataLeader ----

TDataLeader::TDataLeader() {
  LabelText.SetHeight(kDefaultTextHeight);
  LabelText.SetRotation(0);
  LabelText.SetText(kDefaultString);
}

void TDataLeader::SetDot(std::uint8_t value) { StoreChanged(Dot, value); }
void TDataLeader::SetTextGap(std::int32_t value) { StoreChanged(TextGap, value); }
void TDataLeader::SetPickGap(std::int32_t value) { StoreChanged(PickGap, value); }
void TDataLeader::SetShape(std::uint8_t value) { StoreChanged(Shape, value); }
void TDataLeader::SetTextPosition(std::uint8_t value) { StoreChanged(TextPosition, value); }

// Keeps PointCount equal to Points.size(). Update indexes Points through PointCount, so the two
// must change together.
void TDataLeader::SetPointCount(std::uint16_t count) {
  if (PointCount == count) return;
  PointCount = count;
  Points.resize(count, TPoint{0, 0});
}

// Indexes are 1-based: with three points, index 3 writes Points[2]. The arrow, dot, frame and
// label stay put until Update runs.
void TDataLeader::SetPoint(const TPoint& point, std::int32_t index) {
  if (PointCount == 0 || index < 1 || index > static_cast<std::int32_t>(Points.size())) return;
  TPoint& stored = Points[static_cast<std::size_t>(index - 1)];
  if (stored != point) stored = point;
}

TPoint TDataLeader::GetPoint(std::int32_t index) const {
  if (index < 1 || index > static_cast<std::int32_t>(Points.size())) return {0, 0};
  return Points[static_cast<std::size_t>(index - 1)];
}

void TDataLeader::SetString(std::string_view value) {
  if (!platform::SameText(value, LabelText.GetText())) LabelText.SetText(value);
}

// Writes the fields directly, past the setters, so the parts of a derived leader learn nothing of
// the new values. AssignData makes up for that with PassSettingsToParts, AssignAll by copying the
// parts.
void TDataLeader::Assign(const TDataLeader* source) {
  if (source == nullptr) return;
  TBaseDimenShape::Assign(source);
  ArrowSize = source->ArrowSize;
  Dot = source->Dot;
  DotSize = source->DotSize;
  TextGap = source->TextGap;
  PickGap = source->PickGap;
  ArrowLineWidth = source->ArrowLineWidth;
  Shape = source->Shape;
  Height = source->Height;
  TextPosition = source->TextPosition;
  PointCount = source->PointCount;
  Points = source->Points;
  LabelText.Assign(&source->LabelText);
}

// ---- TBaseLeader ----

TBaseLeader::TBaseLeader() {
  SetFontKind(0);
  // The setters return early on an unchanged value, so SetDotSize or SetHeight with the default
  // would never reach the part. The radii therefore have to match the defaults from the start:
  // 400000 gives 200000 and 9000000 gives 4500000.
  DotCircle.SetRadius(RoundHalf(kDefaultDotSize));
  FrameArc.SetRadius(RoundHalf(kDefaultHeight));
  FrameArc.SetStartAngle(0);
  // The sweep from 0 to 3600000 is the full circle, which makes the angle unit a ten-thousandth of
  // a degree.
  FrameArc.SetEndAngle(3600000);
  FrameRect.SetKeepout(1);
}

void TBaseLeader::SetArrowSize(std::int32_t value) {
  if (ArrowSize == value) return;
  ArrowSize = value;
  Arrow.SetSize(value);
}

void TBaseLeader::SetHeight(std::int32_t value) {
  if (Height == value) return;
  Height = value;
  FrameArc.SetRadius(RoundHalf(value));
}

void TBaseLeader::SetDotSize(std::int32_t value) {
  if (DotSize == value) return;
  DotSize = value;
  DotCircle.SetRadius(RoundHalf(value));
}

void TBaseLeader::SetArrowLineWidth(std::int32_t value) {
  if (ArrowLineWidth == value) return;
  ArrowLineWidth = value;
  // FirstSegment needs the width even when an arrow is shown, because SetScratchSegment copies it
  // to the later segments and HitHalfWidth reads it.
  FirstSegment.SetWidth(value);
  Arrow.SetWidth(value);
  FrameArc.SetWidth(value);
}

void TBaseLeader::SetLocked(std::uint8_t value) {
  if (Locked == value) return;
  Locked = value;
  LabelText.SetLocked(value);
  DotCircle.SetLocked(value);
  FrameArc.SetLocked(value);
  FrameRect.SetLocked(value);
  FirstSegment.SetLocked(value);
}

void TBaseLeader::SetArrowFlag(std::uint8_t value) {
  if (ArrowFlag == value) return;
  ArrowFlag = value;
  Arrow.SetArrowFlag(value);
}

void TBaseLeader::SetSelected(std::uint8_t value) {
  if (Selected == value) return;
  Selected = value;
  LabelText.SetSelected(value);
  // The later segments take their selection from FirstSegment through SetScratchSegment, so this
  // call covers them too.
  FirstSegment.SetSelected(value);
  Arrow.SetSelected(value);
  DotCircle.SetSelected(value);
  FrameArc.SetSelected(value);
  FrameRect.SetSelected(value);
}

// Has no early return for an equal value. PassSettingsToParts relies on this when it passes the
// stored Layer back in to reach the parts.
void TBaseLeader::SetLayer(std::uint16_t value) {
  TBaseDimenShape::SetLayer(value);
  LabelText.SetLayer(value);
  FirstSegment.SetLayer(value);
  Arrow.SetLayer(value);
  DotCircle.SetLayer(value);
  FrameArc.SetLayer(value);
  FrameRect.SetLayer(value);
}

// Places the parts from the points, Height, Shape and the label's current box size; a change to
// one of these shows only after another call. With two points, the last point is also p2 and the
// one before it is p1.
void TBaseLeader::Update() {
  if (PointCount < 2 || Points.size() < 2) return;
  const TPoint p1 = Points[0];
  const TPoint p2 = Points[1];
  const TPoint pn = Points[PointCount - 1];
  const TPoint before = Points[PointCount - 2];
  // Only the chosen pointer is placed. With an arrow, FirstSegment keeps its old end points and
  // serves just as the source of line settings.
  if (Dot == 0) {
    Arrow.SetTail(p2);
    Arrow.SetTip(p1);
  } else {
    DotCircle.SetCenter(p1);
    FirstSegment.SetStartPoint(p2);
    FirstSegment.SetEndPoint(p1);
  }
  // The frame and label go on the side the polyline does not come from.
  const double g = GetAngle(pn.X, pn.Y, before.X, before.Y);
  // Taken from Height even without a frame, though then only the anchor is used. The additions
  // below are done in 64 bits, so they cannot overflow before ClampShapeCoord returns a 32-bit
  // coordinate.
  const std::int32_t half = RoundHalf(Height);
  TPoint centre{};
  TPoint anchor{};
  // The angle looks back from the last point to the one before it. For a last point (10000000, 0)
  // reached from (0, 0) it is 180, so with a half of 4500000 the centre is (14500000, 0). Exactly
  // 90 falls to the other branch, exactly 270 to this one.
  if (g > 90 && g <= 270) {  // arriving from the left
    centre = {ClampShapeCoord(std::int64_t{pn.X} + half), pn.Y};
    anchor = pn;
  } else {
    centre = {ClampShapeCoord(std::int64_t{pn.X} - half), pn.Y};
    // Shifted by the full box width so that the unframed label ends at the last point instead of
    // running back over the line.
    anchor = {ClampShapeCoord(std::int64_t{pn.X} - LabelText.GetBoxWidth()), pn.Y};
  }
  // Centred in the frame.
  const TPoint framed{ClampShapeCoord(std::int64_t{centre.X} - RoundHalf(LabelText.GetBoxWidth())),
                      ClampShapeCoord(std::int64_t{centre.Y} + RoundHalf(LabelText.GetBoxHeight()))};
  if (Shape == kLeaderFrameRound) {
    FrameArc.MoveCenterTo(centre);
    LabelText.SetLocation(framed);
  } else if (Shape == kLeaderFrameSquare) {
    // With centre (14500000, 0) and half 4500000 the corners are (10000000, 4500000) and
    // (19000000, -4500000), so the near side of the square passes through the last point.
    FrameRect.SetCorner(
        {ClampShapeCoord(std::int64_t{centre.X} - half), ClampShapeCoord(std::int64_t{centre.Y} + half)}, 1);
    FrameRect.SetSecondCorner(
        {ClampShapeCoord(std::int64_t{centre.X} + half), ClampShapeCoord(std::int64_t{centre.Y} - half)});
    LabelText.SetLocation(framed);
  } else {
    LabelText.SetLocation(anchor);
  }
}

// Must call the parts directly: this class's own setters compare with fields that already hold the
// value and would do nothing. A new setting that is mirrored into a part has to be added here as
// well as in its setter.
void TBaseLeader::PassSettingsToParts() {
  Arrow.SetSize(ArrowSize);
  FrameArc.SetRadius(RoundHalf(Height));
  DotCircle.SetRadius(RoundHalf(DotSize));
  FirstSegment.SetWidth(ArrowLineWidth);
  Arrow.SetWidth(ArrowLineWidth);
  FrameArc.SetWidth(ArrowLineWidth);
  SetLayer(Layer);
  LabelText.SetLocked(Locked);
  DotCircle.SetLocked(Locked);
  FrameArc.SetLocked(Locked);
  FrameRect.SetLocked(Locked);
  FirstSegment.SetLocked(Locked);
  Arrow.SetArrowFlag(ArrowFlag);
}

void TBaseLeader::AssignData(const TDataLeader* source) {
  if (source == nullptr) return;
  Assign(source);
  // The setters would skip the values Assign has already stored and leave the
  // frame, the dot and the widths as they were; hand them over directly.
  PassSettingsToParts();
  Update();
}

// Takes the parts from the source's parts rather than rebuilding them from the settings, which is
// why PassSettingsToParts is not called.
void TBaseLeader::AssignAll(const TBaseLeader* source) {
  if (source == nullptr) return;
  Assign(source);
  FirstSegment.Assign(&source->FirstSegment);
  Arrow.Assign(&source->Arrow);
  DotCircle.Assign(&source->DotCircle);
  FrameArc.Assign(&source->FrameArc);
  FrameRect.Assign(&source->FrameRect);
  Update();
}

// The caller must keep the index between 1 and the point count less one, as nothing is checked
// here. Index 2 gives the line from Points[1] to Points[2].
void TBaseLeader::SetScratchSegment(TPCBLine& line, std::int32_t index) const {
  line.Assign(&FirstSegment);
  line.SetSelected(FirstSegment.GetSelected());
  line.SetStartPoint(Points[static_cast<std::size_t>(index - 1)]);
  line.SetEndPoint(Points[static_cast<std::size_t>(index)]);
}

// ---- TLeader ----

void TLeader::SetPointAndUpdate(const TPoint& point, std::int32_t index) {
  SetPoint(point, index);
  Update();
}

void TLeader::GetPartOutline(std::int32_t part, std::vector<TPoint>& points) const {
  if (part == 1) {
    LabelText.GetOutlinePoints(points);
  } else if (part >= 2 && part <= 4) {
    // Part 1 is the label, so the arrow's own numbering starts one lower: part 2 here is arrow
    // part 1. Other numbers leave the points untouched.
    Arrow.GetPartOutline(part - 1, points);
  }
}

// Half the line width is added so that the distance counts from the drawn edge, not the centre
// line: distance 50000 with width 100000 gives 100000.
std::int32_t TLeader::HitHalfWidth(std::int32_t distance) const {
  return ClampShapeCoord(std::int64_t{distance} + RoundHalf(FirstSegment.GetWidth()));
}

bool TLeader::HitTest(const TPoint& point, std::int32_t distance) const {
  std::vector<TPoint> outline;
  LabelText.GetOutlinePoints(outline);
  if (outline.size() >= 4) {
    // Works on a copy of the first four outline points, since the corners are pushed outwards by
    // the distance.
    TPoint corners[4] = {outline[0], outline[1], outline[2], outline[3]};
    PolygonExtendDistance(corners, 3, distance);
    if (CheckPointAndPolygonRelation(point.X, point.Y, corners, 3, 0) != 0) return true;
  }
  const std::int32_t count = static_cast<std::int32_t>(Points.size());
  const std::int32_t halfWidth = HitHalfWidth(distance);
  if (Dot == 1) {
    if (count >= 2 && InRectangle(point, Points[1], Points[0], halfWidth)) return true;
  } else {
    std::vector<TPoint> part;
    for (std::int32_t i = 2; i <= 4; ++i) {
      part.clear();
      GetPartOutline(i, part);
      if (HitTestDimensionPart(part, point, distance)) return true;
    }
  }
  // Segment 1 was tested above as part of the dot or arrow. With four points this covers segments
  // 2 and 3; with two it does not run.
  for (std::int32_t i = 2; i <= count - 1; ++i) {
    if (InRectangle(point, Points[static_cast<std::size_t>(i - 1)], Points[static_cast<std::size_t>(i)], halfWidth))
      return true;
  }
  return false;
}

TRect TLeader::GetBox() {
  TRect box{};
  if (Dot == 1) {
    // Starts from a real part's box, because joining onto the zero rectangle would stretch the
    // result to the origin.
    box = DotCircle.GetUpdatedBox();
    ConnectDimensionBox(box, FirstSegment.GetUpdatedBox());
  } else {
    box = Arrow.GetBox();
  }
  TPCBLine scratch;
  // The size is made signed before the subtraction, so an empty list gives -1 and no pass, not a
  // huge unsigned limit.
  for (std::int32_t i = 2; i <= static_cast<std::int32_t>(Points.size()) - 1; ++i) {
    SetScratchSegment(scratch, i);
    ConnectDimensionBox(box, scratch.GetUpdatedBox());
  }
  if (Shape == kLeaderFrameRound) {
    ConnectDimensionBox(box, FrameArc.GetBoundRect());
  } else if (Shape == kLeaderFrameSquare) {
    ConnectDimensionBox(box, FrameRect.GetUpdatedBox());
  }
  return box;
}

TRect TLeader::GetDrawnBox() {
  TRect box = GetBox();
  // With fewer than two points Update never places the label and Draw shows nothing, so its box
  // would not belong to the leader.
  if (Points.size() >= 2) ConnectDimensionBox(box, LabelText.GetShiftedBox(0, 0));
  return box;
}

// Does not reposition anything; Update reads the label's box width and height, so centring follows
// a new measurement only when Update is called again.
void TLeader::UpdateOutline(platform::Canvas* canvas, const TSchPCBView* view) {
  LabelText.UpdateOutline(canvas, view, 0, 0);
  if (Dot == 0) Arrow.UpdateOutline();
}

// The contour is appended even when there are fewer than two points, and is then empty. The list
// takes ownership of it.
void TLeader::CollectLines(std::vector<std::unique_ptr<TPCBBoardOutLine>>& list) const {
  auto contour = std::make_unique<TPCBBoardOutLine>();
  TBasicLine element;
  for (std::size_t i = 1; i < Points.size(); ++i) {
    element.SetStartPoint(Points[i - 1]);
    element.SetEndPoint(Points[i]);
    contour->AddLine(&element);
  }
  list.push_back(std::move(contour));
}

// Shifts the points and the parts alike, hidden ones included, so they stay in step without
// Update.
void TLeader::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  for (TPoint& p : Points) p = OffsetShapePoint(p, dx, dy);
  LabelText.MoveBy(dx, dy);
  FirstSegment.MoveBy(dx, dy);
  Arrow.MoveBy(dx, dy);
  DotCircle.MoveBy(dx, dy);
  FrameArc.MoveBy(dx, dy);
  FrameRect.MoveBy(dx, dy);
}

// Turns the parts themselves and leaves Update out: Update offsets the frame along X only, so it
// would undo the turned position of the frame beside the last point.
void TLeader::Rotate(std::int32_t cx, std::int32_t cy, double degrees) {
  for (TPoint& p : Points) p = TurnedDimensionPoint(p, cx, cy, degrees);
  LabelText.Rotate(cx, cy, degrees, 0);
  FirstSegment.Rotate(cx, cy, degrees, 0);
  Arrow.Rotate(cx, cy, degrees);
  DotCircle.Rotate(cx, cy, degrees, 0);
  FrameArc.Rotate(cx, cy, degrees, 0);
  FrameRect.Rotate(cx, cy, degrees, 0);
}

void TLeader::Draw(std::uint8_t target, std::uint8_t direct) {
  if (Points.size() < 2) return;
  const TShapeDrawArgs args = DimensionDrawArgs(target);
  if (Dot == 1) {
    // A separate copy keeps the changed mode to the dot; the segments, frame and label still use
    // the original arguments.
    TShapeDrawArgs dotArgs = args;
    const TPCBDrawMode* mode = DrawingContext.CurrentDrawMode;
    dotArgs.Mode = mode != nullptr ? mode->GetCoordinatesMode() : 0;
    DotCircle.Draw(dotArgs);
    FirstSegment.Draw(args);
  } else {
    Arrow.Draw(target);
  }
  TPCBLine scratch;
  for (std::int32_t i = 2; i <= static_cast<std::int32_t>(Points.size()) - 1; ++i) {
    SetScratchSegment(scratch, i);
    scratch.Draw(args);
  }
  if (Shape == kLeaderFrameRound) {
    FrameArc.Draw(args);
  } else if (Shape == kLeaderFrameSquare) {
    FrameRect.Draw(args);
  }
  LabelText.Draw(args, direct);
}

// Follows the same choice of parts as Draw, so a part added there needs its area refreshed here
// too.
void TLeader::RefreshScreenArea(std::int32_t clientHeight) {
  if (Points.size() < 2) return;
  if (Dot == 1) {
    DotCircle.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
    FirstSegment.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  } else {
    Arrow.RefreshScreenArea(clientHeight);
  }
  TPCBLine scratch;
  for (std::int32_t i = 2; i <= static_cast<std::int32_t>(Points.size()) - 1; ++i) {
    SetScratchSegment(scratch, i);
    scratch.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  }
  if (Shape == kLeaderFrameRound) {
    FrameArc.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  } else if (Shape == kLeaderFrameSquare) {
    FrameRect.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  }
  LabelText.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
}

}  // namespace board
