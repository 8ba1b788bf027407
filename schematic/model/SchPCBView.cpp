#include "schematic/model/SchPCBView.h"

#include <cmath>

namespace schematic {

using platform::Extended;

namespace {

constexpr double kInitSize = 1000000000.0;

// Round halves to even, the product held as a double first.
double RoundStored(Extended value) {
  return static_cast<double>(platform::Round(static_cast<double>(value)));
}

// Far beyond any world coordinate; keeps the integer steps of FitToClientAspect exact.
bool IsUsableCoordinate(double value) { return std::fabs(value) < 4.0e18; }

}  // namespace

void TSchPCBView::Init(std::int32_t width, std::int32_t height) {
  Left = 0;
  Bottom = 0;
  HomeLeft = 0;
  HomeBottom = 0;
  Right = kInitSize;
  Top = kInitSize;
  HomeRight = kInitSize;
  HomeTop = kInitSize;
  ViewWidth = kInitSize;
  ViewHeight = kInitSize;
  HomeWidth = kInitSize;
  HomeHeight = kInitSize;
  ScaleX = 1.0;
  ScaleY = 1.0;
  ZoomFactor = 1.0;
  ClientWidth = width;
  ClientHeight = height;
}

void TSchPCBView::FitToClientAspect(double& left, double& top, double& right,
                                    double& bottom) const {
  const std::int32_t cw = ClientWidth;
  const std::int32_t ch = ClientHeight;
  // A client without an aspect ratio (a zero side) has nothing to fit to.
  if (cw == 0 || ch == 0) return;
  if (!IsUsableCoordinate(left) || !IsUsableCoordinate(top) || !IsUsableCoordinate(right) ||
      !IsUsableCoordinate(bottom))
    return;
  const std::int64_t l = platform::Round(left);
  const std::int64_t t = platform::Round(top);
  const std::int64_t r = platform::Round(right);
  const std::int64_t b = platform::Round(bottom);
  const std::int64_t w = r > l ? r - l : l - r;
  const std::int64_t h = t > b ? t - b : b - t;
  const std::int64_t cx = platform::Half64(l + r);
  const std::int64_t cy = platform::Half64(t + b);
  if (w == 0) return;
  const double rh = static_cast<double>(h) / static_cast<double>(w);
  const double rc = static_cast<double>(ch) / static_cast<double>(cw);
  bool keepHeight;  // branch A; otherwise the width is kept (branch B)
  if (w > h)
    keepHeight = cw < ch || !(rh <= rc);
  else
    keepHeight = ch < cw || !(rh <= rc);
  if (keepHeight) {
    const Extended half = static_cast<Extended>(cw) / ch * h / 2;
    top = static_cast<double>(t);
    bottom = static_cast<double>(b);
    left = RoundStored(cx - half);
    right = RoundStored(cx + half);
  } else {
    const Extended half = static_cast<Extended>(ch) / cw * w / 2;
    left = static_cast<double>(l);
    right = static_cast<double>(r);
    top = RoundStored(cy + half);
    bottom = RoundStored(cy - half);
  }
}

void TSchPCBView::SetViewArea(double left, double top, double right, double bottom) {
  FitToClientAspect(left, top, right, bottom);
  HomeLeft = 0;
  HomeBottom = 0;
  OriginShiftX = -left;
  OriginShiftY = -bottom;
  HomeRight = static_cast<double>(static_cast<Extended>(right) - left);
  HomeTop = static_cast<double>(static_cast<Extended>(top) - bottom);
  ResetToHome();
}

void TSchPCBView::ResetToHome() {
  Left = HomeLeft;
  Right = HomeRight;
  Top = HomeTop;
  Bottom = HomeBottom;
  HomeWidth = static_cast<double>(static_cast<Extended>(HomeRight) - HomeLeft);
  HomeHeight = static_cast<double>(static_cast<Extended>(HomeBottom) - HomeTop);
  ZoomFactor = 1.0;
}

namespace {
// A window already fitted to its client comes back from the fit with a rounding
// residue of a billionth of a unit: moving it by that residue on every redraw
// would walk the window, and a line on a pixel's edge would change rows between
// two draws of the same view.
bool NegligibleViewShift(double d) { return d > -1e-6 && d < 1e-6; }
}  // namespace

void TSchPCBView::SetClientSize(std::int32_t width, std::int32_t height) {
  ClientWidth = width;
  ClientHeight = height;
  ViewWidth = static_cast<double>(static_cast<Extended>(Right) - Left);
  ViewHeight = static_cast<double>(static_cast<Extended>(Top) - Bottom);
  if (ViewWidth == 0) return;
  // A zero divisor below would make the scale or the window infinite: the scales
  // and the window stay as they were, as for a zero-width window.
  if (ViewWidth > ViewHeight) {
    if (width == 0) return;
    const double s = static_cast<double>(static_cast<Extended>(width) / ViewWidth);
    ScaleX = s;
    ScaleY = s;
    const double d = static_cast<double>((static_cast<Extended>(height) / s - ViewHeight) / 2);
    if (!NegligibleViewShift(d)) {
      Bottom = static_cast<double>(static_cast<Extended>(Bottom) - d);
      Top = static_cast<double>(static_cast<Extended>(Top) + d);
    }
  } else {
    if (ViewHeight == 0 || height == 0) return;
    const double s = static_cast<double>(static_cast<Extended>(height) / ViewHeight);
    ScaleX = s;
    ScaleY = s;
    const double d = static_cast<double>((static_cast<Extended>(width) / s - ViewWidth) / 2);
    if (!NegligibleViewShift(d)) {
      Left = static_cast<double>(static_cast<Extended>(Left) - d);
      Right = static_cast<double>(static_cast<Extended>(Right) + d);
    }
  }
  ViewWidth = static_cast<double>(static_cast<Extended>(Right) - Left);
  ViewHeight = static_cast<double>(static_cast<Extended>(Top) - Bottom);
}

double TSchPCBView::ToScreenXReal(double x) const {
  return static_cast<double>((static_cast<Extended>(x) - Left + OriginShiftX) * ScaleX);
}

double TSchPCBView::ToScreenYReal(double y) const {
  return static_cast<double>((static_cast<Extended>(y) - Bottom + OriginShiftY) * ScaleY);
}

double TSchPCBView::ToScreenLengthReal(double length) const {
  return static_cast<double>(static_cast<Extended>(length) * ScaleY);
}

double TSchPCBView::ToWorldX(std::int32_t pixel) const {
  return static_cast<double>(static_cast<Extended>(pixel) / ScaleX + Left - OriginShiftX);
}

double TSchPCBView::ToWorldY(std::int32_t pixel) const {
  return static_cast<double>(static_cast<Extended>(pixel) / ScaleY + Bottom - OriginShiftY);
}

double TSchPCBView::ToWorldLength(std::int32_t pixels) const {
  return static_cast<double>(static_cast<Extended>(pixels) / ScaleY);
}

void TSchPCBView::ZoomAt(const TPoint& point, double factor) {
  // A factor of 0 would divide the zoom by zero when it is refused: nothing changes.
  if (factor == 0) return;
  const double zoom = ZoomFactor * factor;
  if (zoom > 0.05 && zoom < 20 && factor != 0) {
    ZoomFactor = zoom;
    // The window fields are shifted coordinates; the point and the new window are world ones.
    const Extended w = static_cast<Extended>(Right) - Left;
    const Extended h = static_cast<Extended>(Top) - Bottom;
    Left = static_cast<double>(point.X - w / factor / 2);
    Right = static_cast<double>(point.X + w / factor / 2);
    Bottom = static_cast<double>(point.Y - h / factor / 2);
    Top = static_cast<double>(point.Y + h / factor / 2);
    ViewWidth = static_cast<double>(static_cast<Extended>(Right) - Left);
    ViewHeight = static_cast<double>(static_cast<Extended>(Top) - Bottom);
    SetViewArea(Left, Top, Right, Bottom);
  } else {
    // A refused step shows the current window again, in world coordinates.
    SetViewArea(static_cast<double>(static_cast<Extended>(Left) - OriginShiftX),
                static_cast<double>(static_cast<Extended>(Top) - OriginShiftY),
                static_cast<double>(static_cast<Extended>(Right) - OriginShiftX),
                static_cast<double>(static_cast<Extended>(Bottom) - OriginShiftY));
  }
}

}  // namespace schematic
