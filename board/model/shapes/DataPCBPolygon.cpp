/*
 * Keeps a polygon's vertex count and vertex array together when resizing and copying.
 */
#include "board/model/shapes/DataPCBPolygon.h"

#include <algorithm>

namespace board {

TDataPCBPolygon::TDataPCBPolygon() : PointCount(1), Points{TPoint{0, 0}} {}

void TDataPCBPolygon::SetPointCount(std::int32_t count) {
  count = std::max(count, 0);
  if (count == PointCount) return;
  PointCount = count;
  Points.resize(static_cast<std::size_t>(count), TPoint{0, 0});
}

void TDataPCBPolygon::AssignData(const TDataPCBPolygon* source) {
  if (source == nullptr) return;
  AssignClosed(source);
  SetPointCount(source->PointCount);
  // GetPoints lets callers change an array's length without its count, so both lengths limit the
  // copy: count 5 with 3 source vertices copies 3.
  const std::size_t n = std::min<std::size_t>(source->CountedVertices(), Points.size());
  std::copy_n(source->Points.begin(), n, Points.begin());
}

std::int32_t TDataPCBPolygon::CountedVertices() const {
  return std::clamp(PointCount, 0, static_cast<std::int32_t>(Points.size()));
}

}  // namespace board
