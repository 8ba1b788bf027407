/*
 * Handles a row of measures that share one base point by loading them, one at a time, into a
 * single inner linear dimension. The setters store a value and pass it on to Inner, so the
 * measures share one group of settings. HitTest and CollectLines load each measure in turn and let
 * Inner do the work, which leaves Inner on the last one loaded; code that needs a particular
 * measure must call SetUpMeasure first.
 */
#include "board/model/dimensions/BaseBaseline.h"

#include <algorithm>

namespace board {

TBaseBaseline::TBaseBaseline() {
  Id = 0;
  SetLocked(0);
  SetArrowLength(3000000);
  SetArrowLineWidth(150000);
  SetArrowSize(2000000);
  SetLayer(1);
  Angle = 0;
  SetExtensionLineWidth(100000);
  SetSelected(0);
  ArrowFlag = 1;
  Precision = 2;
  Unit = 0;
  // Unit and Precision were written straight to the fields above, so Inner has to be given them
  // separately.
  Inner.SetUnit(0);
  Inner.SetPrecision(2);
}

void TBaseBaseline::SetExtensionLineWidth(std::int32_t value) {
  TDataBaseline::SetExtensionLineWidth(value);
  Inner.SetExtensionLineWidth(value);
}

void TBaseBaseline::SetArrowLength(std::int32_t value) {
  TDataBaseline::SetArrowLength(value);
  Inner.SetArrowLength(value);
}

void TBaseBaseline::SetArrowLineWidth(std::int32_t value) {
  TDataBaseline::SetArrowLineWidth(value);
  Inner.SetArrowLineWidth(value);
}

void TBaseBaseline::SetArrowSize(std::int32_t value) {
  TDataBaseline::SetArrowSize(value);
  Inner.SetArrowSize(value);
}

void TBaseBaseline::SetAngle(std::int32_t value) {
  TDataBaseline::SetAngle(value);
  Inner.SetAngle(value);
}

// The base setter is not virtual: called through a TBaseDimenShape pointer, it stores the layer
// without telling Inner.
void TBaseBaseline::SetLayer(std::uint16_t value) {
  TBaseDimenShape::SetLayer(value);
  Inner.SetLayer(value);
}

void TBaseBaseline::SetUnit(std::uint8_t value) {
  TBaseDimenShape::SetUnit(value);
  Inner.SetUnit(value);
}

void TBaseBaseline::SetPrecision(std::uint8_t value) {
  TDataBaseline::SetPrecision(value);
  Inner.SetPrecision(value);
}

void TBaseBaseline::SetLocked(std::uint8_t value) {
  TBaseDimenShape::SetLocked(value);
  Inner.SetLocked(value);
}

void TBaseBaseline::SetArrowFlag(std::uint8_t value) {
  TBaseDimenShape::SetArrowFlag(value);
  Inner.SetArrowFlag(value);
}

void TBaseBaseline::SetSelected(std::uint8_t value) {
  TBaseDimenShape::SetSelected(value);
  Inner.SetSelected(value);
}

void TBaseBaseline::SetPointCount(std::uint16_t value) {
  TDataBaseline::SetPointCount(value);
  const std::int32_t n = value;
  // One mark per point plus one per measure: 5 points give 5 + 4 / 2 = 7, the base point and three
  // marks for each of two measures. For 0 points, -1 / 2 truncates to 0 and no marks remain.
  MarkCount = static_cast<std::uint16_t>(n + (n - 1) / 2);
  Marks.resize(MarkCount);
}

std::int32_t TBaseBaseline::GetMeasureCount() const {
  // The smaller of the stored count and the real vector size bounds the indexes. 5 points give 2
  // measures, 4 give 1, and 1 or 2 give none.
  const std::int32_t n = std::min<std::int32_t>(PointCount, static_cast<std::int32_t>(Points.size()));
  return n > 0 ? (n - 1) / 2 : 0;
}

// Points[i + 1] must exist and is not checked here; loops bounded by GetMeasureCount ensure it.
// With 5 points the last i is 3, which reads Points[4].
void TBaseBaseline::SetUpMeasure(std::int32_t i) {
  Inner.SetPoint1(Points[0]);
  Inner.SetPoint2(Points[i]);
  Inner.SetLocation(Points[i + 1]);
}

bool TBaseBaseline::HitTest(const TPoint& point, std::int32_t distance) {
  for (std::int32_t k = 0; k < GetMeasureCount(); ++k) {
    SetUpMeasure(2 * k + 1);
    // Inner held another measure until now, so its outlines are rebuilt before the test.
    Inner.UpdateOutline(nullptr, nullptr);
    if (Inner.HitTest(point, distance)) return true;
  }
  return false;
}

void TBaseBaseline::CollectLines(std::vector<std::unique_ptr<TExtendPolygon>>& list) {
  for (std::int32_t k = 0; k < GetMeasureCount(); ++k) {
    SetUpMeasure(2 * k + 1);
    Inner.CollectLines(list);
  }
}

void TBaseBaseline::AssignData(const TDataBaseline* source) {
  if (source == nullptr) return;
  Assign(source);
  Inner.GetText()->Assign(source->GetText());
  // A TDataBaseline has no inner dimension to copy, so the settings go through the setters, which
  // also reach Inner.
  SetArrowLength(source->GetArrowLength());
  SetArrowLineWidth(source->GetArrowLineWidth());
  SetArrowSize(source->GetArrowSize());
  SetAngle(source->GetAngle());
  SetUnit(source->GetUnit());
  SetPrecision(source->GetPrecision());
  SetLocked(source->GetLocked());
  SetExtensionLineWidth(source->GetExtensionLineWidth());
  SetLayer(source->GetLayer());
  SetPointCount(source->GetPointCount());
  SetArrowFlag(source->GetArrowFlag());
}

void TBaseBaseline::AssignAll(const TBaseBaseline* source) {
  if (source == nullptr) return;
  Assign(source);
  MarkCount = source->MarkCount;
  Marks = source->Marks;
  Inner.AssignAll(&source->Inner);
}

}  // namespace board
