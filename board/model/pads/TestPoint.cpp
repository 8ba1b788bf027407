/*
 * Works out the end points of a round marker's two radii and draws it; SetPlace has to run before
 * Draw, which uses the stored points.
 */
#include "board/model/pads/TestPoint.h"

#include <algorithm>
#include <limits>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/PCBView.h"
#include "platform/Numerics.h"

namespace board {

namespace {

}  // namespace

void TTestPoint::SetPlace(TPoint center, std::int32_t size) {
  Center = center;
  Size = size;
  // 1.414 stands near the square root of 2, so the slanted radius ends about on the circle: size
  // 1000 gives s = 707.
  const std::int64_t s = platform::Round(static_cast<platform::Extended>(size) / 1.414L);
  LowPoint = {center.X, platform::ClampToInt32(static_cast<std::int64_t>(center.Y) - size)};
  SlantPoint = {platform::ClampToInt32(center.X + s), platform::ClampToInt32(center.Y + s)};
}

void TTestPoint::Draw(std::uint8_t canvasSel) const {
  const TSchPCBView* view = DrawingContext.CurrentView;
  if (view == nullptr || view->ToScreenLength(Size) <= 2) return;
  DrawTestPointMark(canvasSel, dmFinal, Center, Size, SlantPoint, LowPoint);
}

}  // namespace board
