/*
 * Places a test point and draws its mark. SetPlace derives two further points from centre and
 * size, which Draw passes on unchanged.
 */
#include "board/model/TestPoint.h"

#include <algorithm>
#include <limits>

#include "board/model/DrawingLayer.h"
#include "board/model/PCBView.h"
#include "platform/Numerics.h"

namespace board {

namespace {

std::int32_t Clamp32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void TTestPoint::SetPlace(TPoint center, std::int32_t size) {
  Center = center;
  Size = size;
  // Dividing by 1.414, about the square root of 2, puts the point on the diagonal: size 100 gives
  // 71 along each axis.
  const std::int64_t s = platform::Round(static_cast<platform::Extended>(size) / 1.414L);
  LowPoint = {center.X, Clamp32(static_cast<std::int64_t>(center.Y) - size)};
  SlantPoint = {Clamp32(center.X + s), Clamp32(center.Y + s)};
}

void TTestPoint::Draw(std::uint8_t canvasSel) const {
  const TSchPCBView* view = DrawingContext.CurrentView;
  // A mark 2 or less long on the screen is left out.
  if (view == nullptr || view->ToScreenLength(Size) <= 2) return;
  DrawTestPointMark(canvasSel, dmFinal, Center, Size, SlantPoint, LowPoint);
}

}  // namespace board
