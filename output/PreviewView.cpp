/*
 * Converts between world units and client pixels for a preview pane. The window changes only
 * through Fit, which derives the edges and Scale that the four conversions read, and remembers the
 * rectangle it was handed so that SetClientSize can refit it.
 */
#include "output/PreviewView.h"

#include <algorithm>
#include <cmath>

#include "platform/Numerics.h"

namespace output {

namespace {

std::int32_t ToPixel(double value) {
  // NaN would pass through std::clamp unchanged, so it becomes 0 here; the clamp keeps huge values
  // within 64 bits for the rounding.
  if (!(value == value)) return 0;
  return platform::ClampToInt32(platform::Round(std::clamp(value, -4.0e18, 4.0e18)));
}

}  // namespace

void TPreviewView::Init(std::int32_t width, std::int32_t height) {
  ClientWidth = width;
  ClientHeight = height;
  ZoomFactor = 1;
  Fit(0, 1000000000.0, 1000000000.0, 0);
}

void TPreviewView::Fit(double left, double top, double right, double bottom) {
  askedLeft_ = left, askedTop_ = top, askedRight_ = right, askedBottom_ = bottom;
  const double l = std::min(left, right), r = std::max(left, right);
  const double b = std::min(top, bottom), t = std::max(top, bottom);
  double w = r - l, h = t - b;
  const double cx = (l + r) / 2, cy = (t + b) / 2;
  // An empty client or a rectangle without area leaves the window unwidened and Scale as it was.
  if (ClientWidth > 0 && ClientHeight > 0 && w > 0 && h > 0) {
    // Widen the side that is short for the client's aspect ratio.
    const double aspect = static_cast<double>(ClientHeight) / ClientWidth;
    // A 100 x 100 rectangle on a 200 x 100 client: 1 is not below 0.5, so w becomes 200 and Scale
    // 1.
    if (h / w < aspect)
      h = w * aspect;
    else
      w = h / aspect;
    Scale = ClientWidth / w;
  }
  Left = cx - w / 2;
  Right = cx + w / 2;
  Bottom = cy - h / 2;
  Top = cy + h / 2;
}

void TPreviewView::SetViewArea(double left, double top, double right, double bottom) {
  Fit(left, top, right, bottom);
}

void TPreviewView::SetClientSize(std::int32_t width, std::int32_t height) {
  if (width == ClientWidth && height == ClientHeight) return;
  ClientWidth = width;
  ClientHeight = height;
  // Refitting the widened window instead would let it grow with successive resizes.
  Fit(askedLeft_, askedTop_, askedRight_, askedBottom_);
}

void TPreviewView::ZoomAt(double x, double y, double factor) {
  if (factor <= 0) return;
  const double zoom = ZoomFactor * factor;
  // The negated test also refuses a NaN zoom.
  if (!(zoom > 0.05 && zoom < 20)) return;
  ZoomFactor = zoom;
  const double w = Width() / factor, h = Height() / factor;
  Fit(x - w / 2, y + h / 2, x + w / 2, y - h / 2);
}

std::int32_t TPreviewView::ToScreenX(double x) const { return ToPixel((x - Left) * Scale); }
std::int32_t TPreviewView::ToScreenY(double y) const { return ToPixel((y - Bottom) * Scale); }
double TPreviewView::ToWorldX(std::int32_t pixel) const { return Left + pixel / Scale; }
double TPreviewView::ToWorldY(std::int32_t pixel) const { return Bottom + pixel / Scale; }

}  // namespace output
