/*
 * Stores the serpentine settings field by field, with no range check and no notice to other code,
 * so a getter returns exactly what its setter last received.
 */
#include "board/model/check/SnakeTrackSetup.h"

namespace board {

void TSnakeTrackSetup::SetWidth(std::int32_t value) {
  if (Width != value) Width = value;
}

void TSnakeTrackSetup::SetHeight(std::int32_t value) {
  if (Height != value) Height = value;
}

void TSnakeTrackSetup::SetGap(std::int32_t value) {
  if (Gap != value) Gap = value;
}

void TSnakeTrackSetup::SetAngleMode(std::uint8_t value) {
  if (AngleMode != value) AngleMode = value;
}

void TSnakeTrackSetup::SetDirection(std::uint8_t value) {
  if (Direction != value) Direction = value;
}

}  // namespace board
