#pragma once
// Stored part of a pad shape: the copper figure of a pad or via on one layer, a
// round figure (circle, or obround when the sizes differ) or a rectangle. It has no
// position and no rotation; whoever draws or boxes it gives those. Sizes in
// coordinate units (1/10000 mil).

#include <cstdint>

namespace board {

// Shape kinds of pad shapes, pad-stack holes and via styles.
constexpr std::uint8_t kPanRound = 1;
constexpr std::uint8_t kPanRectangle = 2;

class TBasePan {
 public:
  TBasePan() = default;

  std::int32_t GetLayer() const { return Layer; }
  std::int32_t GetXSize() const { return XSize; }
  std::int32_t GetYSize() const { return YSize; }
  std::uint8_t GetShape() const { return Shape; }

  // Each stores only a different value. SetShape leaves a TPan's outline alone: a
  // round and a rectangular shape of equal sizes have the same outline.
  void SetLayer(std::int32_t code);
  void SetShape(std::uint8_t kind);

  // Copies Layer, XSize, YSize and Shape only (a TPan's outline is not rebuilt).
  // Nothing for nil.
  void AssignBase(const TBasePan* source);

  // Both sizes are positive.
  bool IsValid() const { return XSize > 0 && YSize > 0; }
  // Equal Shape, XSize and YSize; the layer is not compared. False when either is nil.
  static bool IsSameShape(const TBasePan* a, const TBasePan* b);

 protected:
  std::int32_t Layer = 0;        // 0: every layer, or the middle layers of a Top-Middle-Bottom stack
  std::int32_t XSize = 620000;   // 62 mil
  std::int32_t YSize = 620000;
  std::uint8_t Shape = kPanRound;
};

}  // namespace board
