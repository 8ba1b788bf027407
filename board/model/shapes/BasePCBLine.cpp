/*
 * Copies a line with its cached outline and moves either end point on its own; after a move the
 * outline still shows the old position until rebuilt.
 */
#include "board/model/shapes/BasePCBLine.h"

#include "geometry/GeoBasic.h"

namespace board {

void TBasePCBLine::Assign(const TBasePCBLine* source) {
  if (source == nullptr) return;
  AssignData(source);
  Outline.Assign(&source->Outline);
}

void TBasePCBLine::SetStartPoint(const TPoint& point) {
  if (IsPointEquel(X1, Y1, point.X, point.Y) != 0) return;
  X1 = point.X;
  Y1 = point.Y;
}

void TBasePCBLine::SetEndPoint(const TPoint& point) {
  if (IsPointEquel(X2, Y2, point.X, point.Y) != 0) return;
  X2 = point.X;
  Y2 = point.Y;
}

}  // namespace board
