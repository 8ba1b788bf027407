#pragma once
// The schematic view transform: maps sheet world coordinates (signed 32-bit, y up)
// to the pixels of one drawing surface and back. Screen y counts pixels above the
// client's bottom edge: a canvas row is ClientHeight - ToScreenY(y).
//
// ToScreenX, ToScreenY and ToScreenLength are inline so that the geometry library
// can use a view without linking the schematic model.

#include <cstdint>
#include <limits>

#include "geometry/GeoTypes.h"
#include "platform/Numerics.h"

namespace schematic {

class TSchPCBView {
 public:
  // Visible world window (Top is the larger y).
  double Left = 0;
  double Right = 0;
  double Top = 0;
  double Bottom = 0;
  double ViewWidth = 0;   // Right - Left, as of the last Init, SetClientSize or ZoomAt
  double ViewHeight = 0;  // Top - Bottom, likewise
  double ScaleY = 0;      // pixels per world unit for y and for lengths
  double ScaleX = 0;      // pixels per world unit for x; always set together with ScaleY
  double ZoomFactor = 0;  // relative to the home window
  double HomeLeft = 0;
  double HomeRight = 0;
  double HomeTop = 0;
  double HomeBottom = 0;
  double HomeWidth = 0;   // HomeRight - HomeLeft
  double HomeHeight = 0;  // HomeBottom - HomeTop after ResetToHome (negative); callers rely on the sign
  std::int32_t ClientWidth = 0;   // pixels
  std::int32_t ClientHeight = 0;  // pixels
  double OriginShiftX = 0;  // added to world coordinates before scaling
  double OriginShiftY = 0;

  TSchPCBView() = default;

  // Window and home window (0, 0)-(1e9, 1e9), scales and zoom 1; the origin shift is kept.
  void Init(std::int32_t width, std::int32_t height);
  // Shows a world rectangle, fitted to the client's aspect; call SetClientSize before drawing.
  void SetViewArea(double left, double top, double right, double bottom);
  // Widens or narrows the rectangle to the client's aspect ratio, in integer world units.
  void FitToClientAspect(double& left, double& top, double& right, double& bottom) const;
  void ResetToHome();
  // Stores the client size; the longer world side of the window fills its client side.
  void SetClientSize(std::int32_t width, std::int32_t height);

  std::int32_t ToScreenX(double x) const {
    return ToPixel(static_cast<double>(
        (static_cast<platform::Extended>(x) - Left + OriginShiftX) * ScaleX));
  }
  // Pixels above the client's bottom edge.
  std::int32_t ToScreenY(double y) const {
    return ToPixel(static_cast<double>(
        (static_cast<platform::Extended>(y) - Bottom + OriginShiftY) * ScaleY));
  }
  // Pen widths, font sizes, radii and marker sizes.
  std::int32_t ToScreenLength(double length) const {
    return ToPixel(static_cast<double>(static_cast<platform::Extended>(length) * ScaleY));
  }

  // The same values unrounded, for output that takes fractional positions.
  double ToScreenXReal(double x) const;
  double ToScreenYReal(double y) const;
  double ToScreenLengthReal(double length) const;

  double ToWorldX(std::int32_t pixel) const;
  // `pixel` counts from the client's bottom edge.
  double ToWorldY(std::int32_t pixel) const;
  double ToWorldLength(std::int32_t pixels) const;

  // Zooms by `factor` about a world point; a step that would take the zoom factor
  // to 0.05 or below, or 20 or above, keeps the window. Either way the window is
  // shown again through SetViewArea. A factor of 0 changes nothing at all.
  void ZoomAt(const TPoint& point, double factor);

 private:
  // Round halves to even. A value beyond the 32-bit range gives the nearest
  // 32-bit limit, so a far-away point stays off the surface; NaN gives 0.
  static std::int32_t ToPixel(double value) {
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    if (!(value == value)) return 0;
    if (value <= kMin) return std::numeric_limits<std::int32_t>::min();
    if (value >= kMax) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(platform::Round(value));
  }
};

}  // namespace schematic
