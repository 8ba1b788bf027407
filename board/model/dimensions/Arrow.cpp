/*
 * Builds an arrow head from three lines whose end points follow from a tail, a tip, a size and a
 * half angle. A changed tail, tip or size goes through Update, which rewrites those end points;
 * width, layer and selection are handed straight to the lines because they move no end point.
 * MoveBy and Rotate bypass Update and shift the lines and the stored points alike, so the two stay
 * in step.
 */
#include "board/model/dimensions/Arrow.h"

#include "board/model/dimensions/BaseDimenShape.h"
#include "board/model/display/ExtendPolygon.h"
#include "geometry/GeoBasic.h"

namespace board {

using platform::Extended;

// Copies the fields directly, without the setters, so Update does not run; the copy relies on the
// source's lines already matching its tail, tip and size.
void TArrow::Assign(const TArrow* source) {
  if (source == nullptr) return;
  TailX = source->TailX;
  TailY = source->TailY;
  TipX = source->TipX;
  TipY = source->TipY;
  Width = source->Width;
  Size = source->Size;
  HalfAngle = source->HalfAngle;
  Selected = source->Selected;
  ArrowFlag = source->ArrowFlag;
  Layer = source->Layer;
  Shaft.Assign(&source->Shaft);
  Barb1.Assign(&source->Barb1);
  Barb2.Assign(&source->Barb2);
}

void TArrow::SetTail(const TPoint& point) {
  if (IsPointEquel(point.X, point.Y, TailX, TailY) != 0) return;
  TailX = point.X;
  TailY = point.Y;
  Update();
}

void TArrow::SetTip(const TPoint& point) {
  if (IsPointEquel(point.X, point.Y, TipX, TipY) != 0) return;
  TipX = point.X;
  TipY = point.Y;
  Update();
}

void TArrow::SetSize(std::int32_t value) {
  if (Size == value) return;
  Size = value;
  Update();
}

void TArrow::SetWidth(std::int32_t value) {
  Width = value;
  Shaft.SetWidth(value);
  Barb1.SetWidth(value);
  Barb2.SetWidth(value);
}

void TArrow::SetLayer(std::uint16_t code) {
  Layer = code;
  Shaft.SetLayer(code);
  Barb1.SetLayer(code);
  Barb2.SetLayer(code);
}

void TArrow::SetSelected(std::uint8_t value) {
  Selected = value;
  Shaft.SetSelected(value);
  Barb1.SetSelected(value);
  Barb2.SetSelected(value);
}

void TArrow::SetArrowFlag(std::uint8_t value) { ArrowFlag = value; }

void TArrow::Update() {
  const TPoint tail{TailX, TailY};
  const TPoint tip{TipX, TipY};
  // The angle is taken from the tip back to the tail, so the barbs open towards the shaft; with
  // the points swapped they would stick out ahead of the tip.
  const Extended t = GetAngle(TipX, TipY, TailX, TailY);
  const Extended h = static_cast<Extended>(HalfAngle) / 10000;
  // Size is measured along the shaft, so the slanted barb is longer by 1 / cos h. With the tip at
  // (0, 0), t = 0, Size 2000000 and 15 degrees, the length is about 2070552 and the barbs start
  // near (2000000, -535898) and (2000000, 535898).
  const Extended barbLength = Size / platform::Cos(DimensionDegToRad(h));
  const TPoint end1 = DimensionOffsetPoint(tip, barbLength, t - h);
  const TPoint end2 = DimensionOffsetPoint(tip, barbLength, t + h);
  Shaft.SetStartPoint(tail);
  Shaft.SetEndPoint(tip);
  Barb1.SetStartPoint(end1);
  Barb1.SetEndPoint(tip);
  Barb2.SetStartPoint(end2);
  Barb2.SetEndPoint(tip);
}

TRect TArrow::GetBox() {
  // Starts from a real line's box, since a zero rectangle would pull the origin into the union.
  TRect box = Barb1.GetUpdatedBox();
  ConnectDimensionBox(box, Barb2.GetUpdatedBox());
  ConnectDimensionBox(box, Shaft.GetUpdatedBox());
  return box;
}

void TArrow::GetPartOutline(std::int32_t part, std::vector<TPoint>& points) const {
  switch (part) {
    case 1: Shaft.GetOutlinePoints(points); break;
    case 2: Barb1.GetOutlinePoints(points); break;
    case 3: Barb2.GetOutlinePoints(points); break;
    default: break;
  }
}

void TArrow::UpdateOutline() {
  Shaft.UpdateOutline();
  Barb1.UpdateOutline();
  Barb2.UpdateOutline();
}

void TArrow::CollectLines(std::vector<std::unique_ptr<TExtendPolygon>>& list) const {
  Shaft.AddSegmentTo(list);
  Barb1.AddSegmentTo(list);
  Barb2.AddSegmentTo(list);
}

void TArrow::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  Shaft.MoveBy(dx, dy);
  Barb1.MoveBy(dx, dy);
  Barb2.MoveBy(dx, dy);
  // Tail and tip must follow the lines, here and in Rotate, or the next Update would put the lines
  // back in the old place.
  MoveDimensionPoint(TailX, TailY, dx, dy);
  MoveDimensionPoint(TipX, TipY, dx, dy);
}

void TArrow::Rotate(std::int32_t cx, std::int32_t cy, double degrees) {
  Shaft.Rotate(cx, cy, degrees, 0);
  Barb1.Rotate(cx, cy, degrees, 0);
  Barb2.Rotate(cx, cy, degrees, 0);
  TurnDimensionPoint(TailX, TailY, cx, cy, degrees);
  TurnDimensionPoint(TipX, TipY, cx, cy, degrees);
}

void TArrow::Draw(std::uint8_t target) {
  const TShapeDrawArgs args = DimensionDrawArgs(target);
  Shaft.Draw(args);
  Barb1.Draw(args);
  Barb2.Draw(args);
}

void TArrow::RefreshScreenArea(std::int32_t clientHeight) {
  Shaft.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  Barb1.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  Barb2.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
}

}  // namespace board
