/*
 * Holds a rectangular window of world coordinates and the single scale that maps it onto a drawing
 * surface. Setting an area or zooming changes the window only, pre-shaped to the last known client
 * size; SetClientSize then derives the scale and stretches the window to match the surface
 * exactly. A caller that changes the window therefore needs a SetClientSize call before converting
 * coordinates. Differences and quotients are formed in Extended and narrowed to double when
 * stored.
 */
#include "board/model/display/PCBView.h"

#include <cmath>
#include <cstdlib>

#include "platform/Numerics.h"

namespace board {

using platform::Extended;
using platform::Round;

namespace {
// A zoom step's factor must stay inside this open range.
constexpr double kMinZoomStep = 0.05;
constexpr double kMaxZoomStep = 20.0;

double AsRounded(Extended value) { return static_cast<double>(Round(value)); }
}  // namespace

TSchPCBView::TSchPCBView(std::uint8_t boardMode) : BoardMode(boardMode) {}

// LastFit is left alone: SetClientSize compares it with the live window and scales, so values
// reset here normally differ from it and cause a new fit.
void TSchPCBView::Init(std::int32_t clientWidth, std::int32_t clientHeight) {
  HomeLeft = 0;
  HomeRight = kBoardEdge;
  HomeTop = kBoardEdge;
  HomeBottom = 0;
  HomeWidth = kBoardEdge;
  HomeHeight = kBoardEdge;
  Left = 0;
  Right = kBoardEdge;
  Top = kBoardEdge;
  Bottom = 0;
  ScaleY = 1;
  ScaleX = 1;
  Zoom = 1;
  ViewWidth = kBoardEdge;
  ViewHeight = kBoardEdge;
  ClientWidth = clientWidth;
  ClientHeight = clientHeight;
  Centred = false;
}

// The home fields keep the area exactly as asked, while the window receives the fitted version, so
// the two usually differ.
void TSchPCBView::SetViewArea(double left, double top, double right, double bottom) {
  HomeLeft = left;
  HomeTop = top;
  HomeRight = right;
  HomeBottom = bottom;
  HomeWidth = static_cast<double>(static_cast<Extended>(right) - left);
  HomeHeight = static_cast<double>(static_cast<Extended>(top) - bottom);
  Window window = FitAreaToClient(left, top, right, bottom);
  if (BoardMode == 1) KeepAreaOnBoard(window);
  SetWindow(window);
  Centred = false;
}

// SetViewArea runs first for its home fields; its window may have been shifted, so the plain fit
// is stored over it. Centred must be set last because SetViewArea clears it.
void TSchPCBView::SetViewAreaCentred(double left, double top, double right, double bottom) {
  SetViewArea(left, top, right, bottom);
  SetWindow(FitAreaToClient(left, top, right, bottom));
  Centred = true;
}

TSchPCBView::Window TSchPCBView::FitAreaToClient(double left, double top, double right,
                                                 double bottom) const {
  // Without a surface there is no aspect to fit to: the area is shown as asked.
  if (ClientWidth <= 0 || ClientHeight <= 0) return {left, top, right, bottom};
  // The fit works on whole world units, and absolute extents let it measure an area whose edges
  // arrive in reverse order.
  const std::int64_t l = Round(left);
  const std::int64_t t = Round(top);
  const std::int64_t r = Round(right);
  const std::int64_t b = Round(bottom);
  const std::int64_t w = std::llabs(r - l);
  const std::int64_t h = std::llabs(t - b);
  const std::int64_t cx = (l + r) / 2;  // div: toward zero
  const std::int64_t cy = (t + b) / 2;
  const Extended cw = ClientWidth;
  const Extended ch = ClientHeight;
  // Keep the height when the area is relatively taller than the client. An area
  // of no width counts as taller than any client unless it has no height either.
  // A wide area on a tall client keeps its width, so the whole area stays visible.
  const bool keepHeight = w == 0 ? h > 0 : static_cast<Extended>(h) / w > ch / cw;
  if (keepHeight) {
    // An area 0..1000 on both axes and a 200 x 100 client: 1 > 0.5 keeps the height, halfWidth is
    // 200 / 100 * 1000 / 2 = 1000, and the window becomes -500..1500 across.
    const Extended halfWidth = cw / ch * h / 2;
    return {AsRounded(cx - halfWidth), static_cast<double>(t), AsRounded(cx + halfWidth),
            static_cast<double>(b)};
  }
  // Reached with w == 0 only if h is 0 as well; the result is then a single point, which
  // SetClientSize refuses to scale.
  const Extended halfHeight = ch / cw * w / 2;
  return {static_cast<double>(l), AsRounded(cy + halfHeight), static_cast<double>(r),
          AsRounded(cy - halfHeight)};
}

// Shifts without resizing: -500..1500 becomes 0..2000. Only the low edges are tested here. The far
// edge must move before the near one is zeroed, since the near edge holds the distance.
void TSchPCBView::KeepAreaOnBoard(Window& window) {
  if (window.Left < 0) {
    window.Right = static_cast<double>(static_cast<Extended>(window.Right) - window.Left);
    window.Left = 0;
  }
  if (window.Bottom < 0) {
    window.Top = static_cast<double>(static_cast<Extended>(window.Top) - window.Bottom);
    window.Bottom = 0;
  }
}

void TSchPCBView::SetWindow(const Window& window) {
  Left = window.Left;
  Top = window.Top;
  Right = window.Right;
  Bottom = window.Bottom;
  ViewWidth = static_cast<double>(std::fabs(static_cast<Extended>(Right) - Left));
  ViewHeight = static_cast<double>(std::fabs(static_cast<Extended>(Top) - Bottom));
  // Restarting at 1 makes the zoom limits apply to each step from the current window, not to the
  // product of successive steps.
  Zoom = 1;
}

void TSchPCBView::SetClientSize(std::int32_t width, std::int32_t height) {
  // Exact comparison of doubles works because LastFit holds copies of the very values the previous
  // fit stored.
  if (LastFit && LastFit->Width == width && LastFit->Height == height && LastFit->Centred == Centred &&
      LastFit->Area.Left == Left && LastFit->Area.Top == Top && LastFit->Area.Right == Right &&
      LastFit->Area.Bottom == Bottom && LastFit->Scale == ScaleY && ScaleX == ScaleY)
    return;
  // Recorded even when the size turns out unusable, so FitAreaToClient sees the empty surface and
  // returns areas unfitted.
  ClientWidth = width;
  ClientHeight = height;
  ViewWidth = static_cast<double>(std::fabs(static_cast<Extended>(Right) - Left));
  ViewHeight = static_cast<double>(std::fabs(static_cast<Extended>(Top) - Bottom));
  // An empty surface or a window without extent has no finite scale: the window
  // and the scales stay as they are until a usable size or area arrives.
  if (width <= 0 || height <= 0 || (ViewWidth <= 0 && ViewHeight <= 0)) return;

  double s;
  // Window 0..2000 by 0..500 on a 1000 x 500 client: s = 0.5, the surface shows 500 / 0.5 = 1000
  // units of height, d = 250, giving -250..750. A flatter client makes d negative and trims the
  // height instead.
  if (ViewWidth > ViewHeight) {
    s = static_cast<double>(static_cast<Extended>(width) / ViewWidth);
    const double d = static_cast<double>((height / static_cast<Extended>(s) - ViewHeight) / 2);
    Bottom = static_cast<double>(static_cast<Extended>(Bottom) - d);
    Top = static_cast<double>(static_cast<Extended>(Top) + d);
    if (BoardMode == 1 && !Centred) {
      if (Top > kBoardEdge) {
        Bottom = static_cast<double>(Bottom - (static_cast<Extended>(Top) - kBoardEdge));
        Top = kBoardEdge;
      }
      // Tested after the top so that the bottom edge wins: a window taller than the board starts
      // at 0 and reaches past kBoardEdge. In the example above, -250..750 moves to 0..1000.
      if (Bottom < 0) {
        Top = static_cast<double>(static_cast<Extended>(Top) - Bottom);
        Bottom = 0;
      }
    }
  } else {
    // Equal extents also come here. ViewHeight cannot be zero, because both extents being zero has
    // already returned.
    s = static_cast<double>(static_cast<Extended>(height) / ViewHeight);
    const double d = static_cast<double>((width / static_cast<Extended>(s) - ViewWidth) / 2);
    Left = static_cast<double>(static_cast<Extended>(Left) - d);
    Right = static_cast<double>(static_cast<Extended>(Right) + d);
    if (BoardMode == 1 && !Centred) {
      if (Right > kBoardEdge) {
        Left = static_cast<double>(Left - (static_cast<Extended>(Right) - kBoardEdge));
        Right = kBoardEdge;
      }
      if (Left < 0) {
        Right = static_cast<double>(static_cast<Extended>(Right) - Left);
        Left = 0;
      }
    }
  }
  ScaleX = s;
  ScaleY = s;
  ViewWidth = static_cast<double>(std::fabs(static_cast<Extended>(Right) - Left));
  ViewHeight = static_cast<double>(std::fabs(static_cast<Extended>(Top) - Bottom));
  // Stored after the shifts, so an identical next call matches the final window and returns at
  // once.
  LastFit = TFit{{Left, Top, Right, Bottom}, s, width, height, Centred};
}

// A factor above 1 narrows the window: 400000 units at factor 2 become 200000 around the point.
// `result` is written only on success.
bool TSchPCBView::CalcZoomWindow(const TPoint& point, double factor, Window& result) const {
  if (factor == 0) return false;
  const double zoom = static_cast<double>(static_cast<Extended>(Zoom) * factor);
  // Written as a range test so that a NaN factor is refused too.
  if (!(zoom > kMinZoomStep && zoom < kMaxZoomStep)) return false;
  const Extended halfWidth = ViewWidth / static_cast<Extended>(factor) / 2;
  const Extended halfHeight = ViewHeight / static_cast<Extended>(factor) / 2;
  double l = static_cast<double>(point.X - halfWidth);
  double r = static_cast<double>(point.X + halfWidth);
  double b = static_cast<double>(point.Y - halfHeight);
  double t = static_cast<double>(point.Y + halfHeight);
  const double w = static_cast<double>(static_cast<Extended>(r) - l);
  const double h = static_cast<double>(static_cast<Extended>(t) - b);
  // An axis that outgrows the board shows its full range while the other axis keeps the present
  // window. If both outgrow it, the height case runs last and decides all four edges.
  if (BoardMode == 1) {
    if (w > kBoardEdge) {
      l = 0;
      r = kBoardEdge;
      b = Bottom;
      t = Top;
    }
    if (h > kBoardEdge) {
      b = 0;
      t = kBoardEdge;
      l = Left;
      r = Right;
    }
  }
  // Uses the extents from before any board limit: a 300000-unit side at factor 10 would be 30000,
  // so the step is refused.
  if (w < kMinZoomWindow || h < kMinZoomWindow) return false;
  result = {AsRounded(l), AsRounded(t), AsRounded(r), AsRounded(b)};
  return true;
}

bool TSchPCBView::ZoomAt(const TPoint& point, double factor) {
  // In board mode, zooming out stops once either side already spans the board.
  if (BoardMode == 1 && factor < 1 && (ViewWidth >= kBoardEdge || ViewHeight >= kBoardEdge)) {
    return false;
  }
  Window window;
  if (!CalcZoomWindow(point, factor, window)) return false;
  Zoom = static_cast<double>(static_cast<Extended>(Zoom) * factor);
  Left = window.Left;
  Top = window.Top;
  Right = window.Right;
  Bottom = window.Bottom;
  ViewWidth = static_cast<double>(std::fabs(static_cast<Extended>(Right) - Left));
  ViewHeight = static_cast<double>(std::fabs(static_cast<Extended>(Top) - Bottom));
  // Makes the zoomed window the home area, refits it to the client's aspect and ends any centred
  // state.
  SetViewArea(Left, Top, Right, Bottom);
  return true;
}

// Inverse of ToScreenXFloat, so the steps are undone in reverse: with scale 0.5, Left 1000 and no
// offset, pixel 100 is 100 / 0.5 + 1000 = 1200. The scale cannot be zero, as it starts at 1 and is
// replaced only by a quotient of positive sizes.
double TSchPCBView::ToWorldX(std::int32_t px) const {
  return static_cast<double>(px / static_cast<Extended>(ScaleX) + Left - OffsetX);
}

double TSchPCBView::ToWorldY(std::int32_t py) const {
  return static_cast<double>(py / static_cast<Extended>(ScaleY) + Bottom - OffsetY);
}

// A length has no origin, so neither the window edge nor the offset enters.
double TSchPCBView::ToWorldLength(std::int32_t pixels) const {
  return static_cast<double>(pixels / static_cast<Extended>(ScaleY));
}

std::int32_t TSchPCBView::GetLeft() const { return platform::RoundToInt(Left); }
std::int32_t TSchPCBView::GetRight() const { return platform::RoundToInt(Right); }
std::int32_t TSchPCBView::GetBottom() const { return platform::RoundToInt(Bottom); }
std::int32_t TSchPCBView::GetTop() const { return platform::RoundToInt(Top); }

}  // namespace board
