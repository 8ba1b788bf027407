/*
 * Turns drawing entities into board primitives and later stamps the buffered blocks onto the
 * board. The Add methods fill a local primitive and pass its address to the planar system or to
 * the block chosen last, so a block must be selected before primitives or insert data can reach
 * it. SetBlockInserted and SetInsertParams record on that block whether and where it is to appear.
 * PlaceInsertedBlocks reads this back and sends a moved copy of each buffered primitive to the
 * planar system, so it has to run after the blocks and their placements are complete.
 */
#include "plugins/import/dxf/PCBEntityFill.h"

#include <cmath>

#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"

namespace dxfimport {

void TPCBEntityFill::AddLine(std::int32_t target, const TPoint& start, const TPoint& end, std::int32_t layer,
                             std::int32_t width) {
  board::TPCBLine line;
  line.SetStartPoint(start);
  line.SetEndPoint(end);
  line.SetWidth(width);
  line.SetLayer(layer);
  line.SetSelected(0);
  line.SetNetID(0);
  // The address is that of a local which ends with this call, so the receiver has to copy the line
  // and not keep the pointer. The same holds for the other builders.
  if (target == 0) Planar->AddLine(&line, 0);
  if (target == 1 && CurrentBlock() != nullptr) CurrentBlock()->AddLine(&line);
}

void TPCBEntityFill::AddArc(std::int32_t target, const TPoint& centre, std::int32_t radius, std::int32_t startAngle,
                            std::int32_t endAngle, std::int32_t layer, std::int32_t width) {
  board::TPCBArc arc;
  // Angles are in 1/10000 degree, the unit in which PlaceInsertedBlocks adds its turn to them.
  arc.SetCenter(centre);
  arc.SetRadius(radius);
  arc.SetStartAngle(startAngle);
  arc.SetEndAngle(endAngle);
  arc.SetWidth(width);
  arc.SetLayer(layer);
  arc.SetSelected(0);
  arc.SetNetID(0);
  if (target == 0) Planar->AddArc(&arc, 0);
  if (target == 1 && CurrentBlock() != nullptr) CurrentBlock()->AddArc(&arc);
}

void TPCBEntityFill::AddCircle(std::int32_t target, const TPoint& centre, std::int32_t radius, std::int32_t layer) {
  board::TPCBCircle circle;
  circle.SetCenter(centre);
  circle.SetRadius(radius);
  circle.SetLayer(layer);
  circle.SetSelected(0);
  circle.SetNetID(0);
  if (target == 0) Planar->AddCircle(&circle, 0);
  if (target == 1 && CurrentBlock() != nullptr) CurrentBlock()->AddCircle(&circle);
}

void TPCBEntityFill::AddRectangle(std::int32_t target, const TPoint (&corners)[4], std::int32_t layer) {
  board::TPCBRectangle rectangle;
  rectangle.SetRotation(0);
  // A SOLID runs 1, 2, 4, 3 around; the rectangle's first corner is its third
  // point and the opposite corner its second.
  rectangle.MoveFirstCornerTo(corners[2]);
  // Points 3 and 2 are one diagonal of the ring 1, 2, 4, 3, so the third and fourth corners take
  // the other one, points 4 and 1.
  rectangle.SetSecondCorner(corners[1]);
  rectangle.SetThirdCorner(corners[3]);
  rectangle.SetFourthCorner(corners[0]);
  rectangle.SetLayer(layer);
  rectangle.SetSelected(0);
  rectangle.SetNetID(0);
  if (target == 0) Planar->AddRectangle(&rectangle, 0);
  if (target == 1 && CurrentBlock() != nullptr) CurrentBlock()->AddRectangle(&rectangle);
}

void TPCBEntityFill::AddPolygon(std::int32_t target, const std::vector<TPoint>& vertices, std::int32_t layer) {
  board::TPCBPolygon polygon;
  // Count and points come from the same vector so that they agree.
  polygon.SetPointCount(static_cast<std::int32_t>(vertices.size()));
  polygon.GetPoints() = vertices;
  polygon.SetLayer(layer);
  polygon.SetSelected(0);
  polygon.SetNetID(0);
  if (target == 0) Planar->AddPolygon(&polygon, 0);
  if (target == 1 && CurrentBlock() != nullptr) CurrentBlock()->AddPolygon(&polygon);
}

void TPCBEntityFill::AddText(std::int32_t target, const TPoint& position, const std::string& text,
                             std::int32_t height, std::int32_t rotation, std::uint8_t mirrored, std::int32_t layer) {
  // The board height is 1.15 times the one read: 100000 becomes 115000. The shift below uses this
  // enlarged height, not the one passed in.
  const std::int32_t h = platform::RoundToInt(1.15L * height);
  // The DXF position is the text's base line; the board text hangs from its top,
  // one height further along the text's upward direction.
  TPoint location = position;
  // The quarter turns are exact integer shifts, so they avoid the rounding of the general case.
  switch (rotation) {
    case 0: location.Y += h; break;
    case 900000: location.X -= h; break;
    case 1800000: location.Y -= h; break;
    case 2700000: location.X += h; break;
    default: {
      // Converts 1/10000 degree to radians, then moves by h at right angles to the base line. With
      // h 115000 and rotation 450000 (45 degrees) both shifts are 81317: X goes down by it and Y
      // up.
      const platform::Extended theta = rotation / 10000.0L * 3.14159265358979323846L / 180;
      location.X -= static_cast<std::int32_t>(platform::Round(platform::Sin(theta) * h));
      location.Y += static_cast<std::int32_t>(platform::Round(platform::Cos(theta) * h));
    }
  }
  board::TPCBText shape;
  shape.SetLocation(location);
  shape.SetText(text);
  shape.SetHeight(h);
  shape.SetRotation(rotation);
  shape.SetMirror(mirrored);
  shape.SetLayer(layer);
  shape.SetSelected(0);
  if (target == 0) Planar->AddText(&shape, 0);
  if (target == 1 && CurrentBlock() != nullptr) CurrentBlock()->AddText(&shape);
}

void TPCBEntityFill::SetBlockInserted(std::uint8_t flag) {
  // PlaceInsertedBlocks passes over a block whose flag is 0, even when it has placements.
  if (CurrentBlock() != nullptr) CurrentBlock()->SetInserted(flag);
}

void TPCBEntityFill::SetInsertParams(std::int32_t x, std::int32_t y, std::int32_t z, double scaleX, double scaleY,
                                     double scaleZ, double rotation) {
  TBufferBlock* block = CurrentBlock();
  if (block == nullptr) return;
  block->SetInsertX(x);
  block->SetInsertY(y);
  block->SetInsertZ(z);
  block->SetScaleX(scaleX);
  block->SetScaleY(scaleY);
  block->SetScaleZ(scaleZ);
  block->SetRotation(rotation);
  // Has to follow the setters: it appends the values they have just stored, so one block inserted
  // several times gathers one placement for each call.
  block->AddPlacement(block->GetLatest());
}

namespace {

// The block point moved by the insertion point and turned about it.
TPoint Placed(const TPoint& p, const TBlockPlacement& at, double degrees) {
  TPoint result{0, 0};
  // The shift comes first, so the block's origin lands on the insertion point, which is also the
  // centre of the turn and stays put. Point (100, 0) placed at (1000, 500) is (1100, 500) before
  // turning. The sums are made in 64 bits so that they cannot overflow before the narrowing.
  const std::int64_t x = static_cast<std::int64_t>(p.X) + at.X;
  const std::int64_t y = static_cast<std::int64_t>(p.Y) + at.Y;
  RotatePoint(&result, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), at.X, at.Y, degrees);
  return result;
}

}  // namespace

void TPCBEntityFill::PlaceInsertedBlocks() {
  for (std::int32_t b = 0; b < Blocks.GetCount(); ++b) {
    const TBufferBlock& block = *Blocks.GetBlock(b);
    if (block.GetInserted() == 0) continue;
    for (const TBlockPlacement& at : block.GetPlacements()) {
      // Rotation is rounded to whole degrees. Points are turned by that value, arc angles by its
      // remainder in 1/10000 degree: 450 gives a turn of 900000, and -90 gives -900000. Taking the
      // remainder first keeps the product within 32 bits.
      const std::int64_t whole = platform::Round(at.Rotation);
      const double r = static_cast<double>(whole);
      const std::int32_t turn = static_cast<std::int32_t>((whole % 360) * 10000);
      for (std::int32_t i = 0; i < block.GetLineCount(); ++i) {
        board::TPCBLine line;
        // Works on a copy, since the buffered line is needed unchanged for the block's next
        // placement.
        line.Assign(block.GetLine(i));
        line.SetStartPoint(Placed(line.GetStartPoint(), at, r));
        line.SetEndPoint(Placed(line.GetEndPoint(), at, r));
        Planar->AddLine(&line, 0);
      }
      for (std::int32_t i = 0; i < block.GetArcCount(); ++i) {
        board::TPCBArc arc;
        arc.Assign(block.GetArc(i));
        arc.MoveCenterTo(Placed(arc.GetCenter(), at, r));
        // Both angles get the same turn, which keeps the sweep. The sums are not folded back into
        // one circle: 3000000 turned by 900000 is stored as 3900000.
        arc.SetStartAngle(arc.GetStartAngle() + turn);
        arc.SetEndAngle(arc.GetEndAngle() + turn);
        Planar->AddArc(&arc, 0);
      }
      for (std::int32_t i = 0; i < block.GetCircleCount(); ++i) {
        board::TPCBCircle circle;
        circle.Assign(block.GetCircle(i));
        circle.SetCenter(Placed(circle.GetCenter(), at, r));
        Planar->AddCircle(&circle, 0);
      }
      for (std::int32_t i = 0; i < block.GetRectangleCount(); ++i) {
        board::TPCBRectangle rectangle;
        rectangle.Assign(block.GetRectangle(i));
        // Computed before the first corner moves, so it rests on the buffered corner whatever that
        // move does to the others.
        const TPoint opposite = Placed(rectangle.GetCorner2(), at, r);
        rectangle.MoveFirstCornerTo(Placed(rectangle.GetCorner1(), at, r));
        rectangle.SetSecondCorner(opposite);
        Planar->AddRectangle(&rectangle, 0);
      }
      for (std::int32_t i = 0; i < block.GetPolygonCount(); ++i) {
        board::TPCBPolygon polygon;
        polygon.Assign(block.GetPolygon(i));
        for (TPoint& vertex : polygon.GetPoints()) vertex = Placed(vertex, at, r);
        Planar->AddPolygon(&polygon, 0);
      }
      for (std::int32_t i = 0; i < block.GetTextCount(); ++i) {
        board::TPCBText text;
        text.Assign(block.GetText(i));
        text.SetLocation(Placed(text.GetLocation(), at, r));
        Planar->AddText(&text, 0);
      }
    }
  }
}

}  // namespace dxfimport
