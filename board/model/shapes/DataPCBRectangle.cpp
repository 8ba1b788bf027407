/*
 * Normalises a rectangle's stored angle and copies rectangles; setting the angle leaves the four
 * corners as they are.
 */
#include "board/model/shapes/DataPCBRectangle.h"

namespace board {

namespace {
constexpr std::int32_t kDataRectangleFullTurn = 3600000;
}  // namespace

void TDataPCBRectangle::SetRotation(std::int32_t angle) {
  if (angle == Rotation) return;
  while (angle >= kDataRectangleFullTurn) angle -= kDataRectangleFullTurn;
  // Reduced by whole turns: 7300000 is stored as 100000, and 3600000 as 0.
  Rotation = angle;
}

void TDataPCBRectangle::AssignData(const TDataPCBRectangle* source) {
  if (source == nullptr) return;
  AssignClosed(source);
  Rotation = source->Rotation;
  Corner1X = source->Corner1X;
  Corner1Y = source->Corner1Y;
  Corner2X = source->Corner2X;
  Corner2Y = source->Corner2Y;
  Corner3X = source->Corner3X;
  Corner3Y = source->Corner3Y;
  Corner4X = source->Corner4X;
  Corner4Y = source->Corner4Y;
}

}  // namespace board
