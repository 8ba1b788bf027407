/*
 * Stores an arc as separate numbers: centre, radius point, both end points, radius and two angles.
 * Nothing here works out one from another, so a caller that changes one has to set the rest to
 * match.
 */
#include "board/model/DataPCBArc.h"

namespace board {

namespace {

void Store(std::int32_t& field, std::int32_t value) {
  if (field != value) field = value;
}

}  // namespace

TDataPCBArc::TDataPCBArc() = default;

// Copies the whole set together, so points, radius and angles fit one another as well as they did
// in the source. Null changes nothing.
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

void TDataPCBArc::SetCenterX(std::int32_t value) { Store(CenterX, value); }
void TDataPCBArc::SetCenterY(std::int32_t value) { Store(CenterY, value); }
void TDataPCBArc::SetRadiusPointX(std::int32_t value) { Store(RadiusPointX, value); }
void TDataPCBArc::SetRadiusPointY(std::int32_t value) { Store(RadiusPointY, value); }
void TDataPCBArc::SetStartX(std::int32_t value) { Store(StartX, value); }
void TDataPCBArc::SetStartY(std::int32_t value) { Store(StartY, value); }
void TDataPCBArc::SetEndX(std::int32_t value) { Store(EndX, value); }
void TDataPCBArc::SetEndY(std::int32_t value) { Store(EndY, value); }
// Writes the number alone: with CenterX 0 and StartX 100, storing 50 leaves StartX at 100.
void TDataPCBArc::SetStoredRadius(std::int32_t value) { Store(Radius, value); }
void TDataPCBArc::SetStoredStartAngle(std::int32_t value) { Store(StartAngle, value); }
void TDataPCBArc::SetStoredEndAngle(std::int32_t value) { Store(EndAngle, value); }

}  // namespace board
