#pragma once
// The settings of the serpentine (meander) track: the size of one meander and the
// shape of its corners. Each board frame owns one, its set-up dialog edits it and
// the serpentine generator reads it. Lengths are in 1/10000 mil.

#include <cstdint>

namespace board {

class TSnakeTrackSetup {
 public:
  // 0 orthogonal corners, 1 diagonal corners, 2 half-circle meander tops (built,
  // not offered by the dialog).
  static constexpr std::uint8_t kOrthogonal = 0;
  static constexpr std::uint8_t kDiagonal = 1;
  static constexpr std::uint8_t kHalfCircle = 2;
  // 0 left or up, 1 right or down.
  static constexpr std::uint8_t kLeftUp = 0;
  static constexpr std::uint8_t kRightDown = 1;

  std::int32_t GetWidth() const { return Width; }
  std::int32_t GetHeight() const { return Height; }
  std::int32_t GetGap() const { return Gap; }
  std::uint8_t GetAngleMode() const { return AngleMode; }
  std::uint8_t GetDirection() const { return Direction; }

  // Each setter stores only a value that differs from the stored one.
  void SetWidth(std::int32_t value);
  void SetHeight(std::int32_t value);
  void SetGap(std::int32_t value);
  void SetAngleMode(std::uint8_t value);
  void SetDirection(std::uint8_t value);

 private:
  std::int32_t Width = 800000;   // 80 mil
  std::int32_t Height = 500000;  // 50 mil
  std::int32_t Gap = 400000;     // 40 mil
  std::uint8_t AngleMode = kOrthogonal;
  std::uint8_t Direction = kLeftUp;
};

}  // namespace board
