/*
 * Keeps an arc's geometry as plain stored values and copies or sets them without any calculation.
 * Centre, radius, end points and angles describe the same arc more than once, and nothing here
 * brings them back into agreement after one of them changes.
 */
#include "board/model/shapes/DataPCBArc.h"

#include "board/model/ModelHelpers.h"

namespace board {

TDataPCBArc::TDataPCBArc() = default;

// The copy agrees with itself just as far as the source does, since derived values such as the end
// points are taken over and not worked out again.
void TDataPCBArc::AssignData(const TDataPCBArc* source) {
  if (source == nullptr) return;
  TLinePCBShape::Assign(source);
  CenterX = source->CenterX;
  CenterY = source->CenterY;
  RadiusPointX = source->RadiusPointX;
  RadiusPointY = source->RadiusPointY;
  StartX = source->StartX;
  StartY = source->StartY;
  EndX = source->EndX;
  EndY = source->EndY;
  Radius = source->Radius;
  StartAngle = source->StartAngle;
  EndAngle = source->EndAngle;
}

void TDataPCBArc::SetCenterX(std::int32_t value) { StoreChanged(CenterX, value); }
void TDataPCBArc::SetCenterY(std::int32_t value) { StoreChanged(CenterY, value); }
void TDataPCBArc::SetRadiusPointX(std::int32_t value) { StoreChanged(RadiusPointX, value); }
void TDataPCBArc::SetRadiusPointY(std::int32_t value) { StoreChanged(RadiusPointY, value); }
void TDataPCBArc::SetStartX(std::int32_t value) { StoreChanged(StartX, value); }
void TDataPCBArc::SetStartY(std::int32_t value) { StoreChanged(StartY, value); }
void TDataPCBArc::SetEndX(std::int32_t value) { StoreChanged(EndX, value); }
void TDataPCBArc::SetEndY(std::int32_t value) { StoreChanged(EndY, value); }
// With the centre at 0,0 and StartX 100, storing a radius of 200 leaves StartX at 100; the caller
// must store matching end points too.
void TDataPCBArc::SetStoredRadius(std::int32_t value) { StoreChanged(Radius, value); }
void TDataPCBArc::SetStoredStartAngle(std::int32_t value) { StoreChanged(StartAngle, value); }
void TDataPCBArc::SetStoredEndAngle(std::int32_t value) { StoreChanged(EndAngle, value); }

}  // namespace board
