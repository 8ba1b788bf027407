#pragma once
// The cross-hair that follows the mouse in a board or footprint editing window, with
// an optional small octagon that marks a snapped electrical point. It draws on the
// window's canvas in pixels (y downward) and erases itself by copying the covered
// area back from the back buffer, which holds the drawing without the cursor.

#include <array>
#include <cstdint>

#include "board/model/display/Layer.h"
#include "platform/Canvas.h"

namespace board {

class TSchPCBView;

class TCursorCross {
 public:
  // Cross styles.
  static constexpr std::uint8_t kFullCross = 0;      // lines across the limits
  static constexpr std::uint8_t kSmallCross = 1;     // Width x Height about the position
  static constexpr std::uint8_t kDiagonalCross = 2;  // the small cross turned by 45 degrees
  // Marker kinds: 0 none, 1 an octagon of size 15, 3 one of size 10; others size 0.
  static constexpr std::uint8_t kNoMarker = 0;

  // Each stores only a different value.
  void SetPosition(platform::CanvasPoint position);
  void SetMinX(std::int32_t value);
  void SetMaxX(std::int32_t value);
  void SetMinY(std::int32_t value);
  void SetMaxY(std::int32_t value);
  void SetColor(TColorValue value);
  void SetStyle(std::uint8_t value);
  // Neither is owned.
  void SetCanvases(platform::Canvas* windowCanvas, platform::Canvas* bufferCanvas);
  // The same kind again moves the octagon to the position; another kind builds it anew there.
  void SetMarkerKind(std::uint8_t kind);

  std::int32_t GetX() const { return X; }
  std::int32_t GetY() const { return Y; }
  std::uint8_t GetStyle() const { return Style; }
  std::uint8_t GetMarkerKind() const { return MarkerKind; }
  const std::array<platform::CanvasPoint, 8>& GetMarker() const { return Marker; }

  // The cross of the current style with a solid one-pixel pen of Color, then the
  // octagon when a view is given and there is a marker. The canvas keeps the pen.
  void Draw(platform::Canvas* canvas, const TSchPCBView* view) const;
  // Copies the cursor's area from the back buffer to the window canvas, where
  // the cross is placed and where it was last drawn on the window.
  void Erase() const;

 private:
  void BuildMarker();
  void MoveMarker();
  void DrawMarker(platform::Canvas& canvas) const;
  void EraseAt(std::int64_t x, std::int64_t y) const;
  void SetPen(platform::Canvas& canvas) const;
  // Half the small cross, and its 45-degree projections.
  std::int32_t HalfWidth() const;
  std::int32_t HalfHeight() const;
  std::int32_t DiagonalX() const;
  std::int32_t DiagonalY() const;

  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Width = 100;   // size of the small and the diagonal cross, pixels
  std::int32_t Height = 100;
  std::int32_t MinX = 0;      // extent of the full cross-hair lines
  std::int32_t MaxX = 0;
  std::int32_t MinY = 0;
  std::int32_t MaxY = 0;
  TColorValue Color = RGB(255, 255, 255);
  std::uint8_t Style = kSmallCross;  // other values than the three draw nothing
  platform::Canvas* WindowCanvas = nullptr;
  platform::Canvas* BufferCanvas = nullptr;
  std::array<platform::CanvasPoint, 8> Marker{};  // the octagon about (MarkerX, MarkerY)
  std::int32_t MarkerX = 0;
  std::int32_t MarkerY = 0;
  std::uint8_t MarkerKind = kNoMarker;
  // Where the cross was last drawn on the window canvas, until an erase.
  mutable bool Drawn = false;
  mutable std::int32_t DrawnX = 0;
  mutable std::int32_t DrawnY = 0;
};

}  // namespace board
