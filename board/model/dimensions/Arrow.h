#pragma once
// The arrow head most dimension kinds draw: a shaft from tail to tip and two
// barbs that end at the tip. Coordinates in 1/10000 mil, HalfAngle in 1/10000
// degree. The lines are recomputed only by Update; MoveBy and Rotate move them
// directly.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/shapes/PCBLine.h"
#include "geometry/GeoTypes.h"

namespace board {

class TExtendPolygon;

class TArrow {
 public:
  static constexpr std::int32_t kDefaultWidth = 100000;
  static constexpr std::int32_t kDefaultSize = 2000000;      // 200 mil along the shaft
  static constexpr std::int32_t kDefaultHalfAngle = 150000;  // 15 degrees

  TArrow() = default;  // the three lines with the line defaults
  TArrow(const TArrow&) = delete;
  TArrow& operator=(const TArrow&) = delete;

  TPoint GetTail() const { return {TailX, TailY}; }
  TPoint GetTip() const { return {TipX, TipY}; }
  std::int32_t GetWidth() const { return Width; }
  std::int32_t GetSize() const { return Size; }
  std::int32_t GetHalfAngle() const { return HalfAngle; }
  std::uint8_t GetSelected() const { return Selected; }
  std::uint8_t GetArrowFlag() const { return ArrowFlag; }
  std::uint16_t GetLayer() const { return Layer; }
  const TPCBLine& GetShaft() const { return Shaft; }
  const TPCBLine& GetBarb1() const { return Barb1; }
  const TPCBLine& GetBarb2() const { return Barb2; }

  // Every field and the three lines. Nothing for nil.
  void Assign(const TArrow* source);

  // Store a changed point or size, then Update.
  void SetTail(const TPoint& point);
  void SetTip(const TPoint& point);
  void SetSize(std::int32_t value);
  // Stores the width and gives it to the three lines, changed or not.
  void SetWidth(std::int32_t value);
  // Store and hand to the three lines.
  void SetLayer(std::uint16_t code);
  void SetSelected(std::uint8_t value);
  void SetArrowFlag(std::uint8_t value);

  // The shaft from tail to tip; the barbs from Tip + L·dir(t ∓ h) to the tip,
  // with t the direction tip->tail, h the half angle and L = Size / cos h.
  void Update();

  // Union of the recomputed boxes of Barb1, Barb2 and Shaft.
  TRect GetBox();
  // The outline points of part 1 Shaft, 2 Barb1, 3 Barb2; nothing for any other.
  void GetPartOutline(std::int32_t part, std::vector<TPoint>& points) const;
  void UpdateOutline();
  // A two-point polygon for each line: shaft, first barb, second barb.
  void CollectLines(std::vector<std::unique_ptr<TExtendPolygon>>& list) const;
  // Nothing for (0, 0); else the lines, tail and tip by the offset.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // The lines, tail and tip turned about (cx, cy) by `degrees`.
  void Rotate(std::int32_t cx, std::int32_t cy, double degrees);
  // Shaft, Barb1, Barb2 with the dimension drawing arguments (target 1 = back buffer).
  void Draw(std::uint8_t target);
  void RefreshScreenArea(std::int32_t clientHeight);

 private:
  std::int32_t TailX = 0;  // where the shaft starts
  std::int32_t TailY = 0;
  std::int32_t TipX = 0;   // the point the arrow points at
  std::int32_t TipY = 0;
  std::int32_t Width = kDefaultWidth;  // of all three lines
  std::int32_t Size = kDefaultSize;
  std::int32_t HalfAngle = kDefaultHalfAngle;
  std::uint8_t Selected = 0;
  std::uint8_t ArrowFlag = 1;  // given by the owning dimension
  std::uint16_t Layer = 0;     // set by the owner's SetLayer
  TPCBLine Shaft;
  TPCBLine Barb1;
  TPCBLine Barb2;
};

}  // namespace board
