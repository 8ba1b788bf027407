#pragma once
// The board view transform: maps board world coordinates (int32, 1/10000 mil,
// y up) to the pixels of one drawing surface and back. Screen y counts pixels
// above the surface's bottom edge: a canvas row is ClientHeight - ToScreenY(y).
// A board-mode view keeps its window inside the board square 0..kBoardEdge.

#include <cstdint>
#include <optional>

#include "geometry/GeoTypes.h"
#include "platform/Numerics.h"

namespace board {

class TSchPCBView {
 public:
  // Edge of the board square in board mode, and the initial extent in both modes.
  static constexpr double kBoardEdge = 1000000000.0;
  // Smallest window a zoom step may give, in world units on each side (4 mil).
  static constexpr double kMinZoomWindow = 40000.0;

  explicit TSchPCBView(std::uint8_t boardMode);

  // Home area and window 0..kBoardEdge on both axes, scales and zoom 1, the given
  // client size. The offsets are kept.
  void Init(std::int32_t clientWidth, std::int32_t clientHeight);
  // Makes the area the home area and shows it fitted to the client's aspect;
  // the scales follow only with the next SetClientSize.
  void SetViewArea(double left, double top, double right, double bottom);
  // The same for an area that must stand in the middle of the client (a fit
  // of the whole board): the window is not shifted onto the board square,
  // here or by the SetClientSize calls that follow, until the next
  // SetViewArea or zoom. A board at the square's corner keeps its room on
  // every side.
  void SetViewAreaCentred(double left, double top, double right, double bottom);
  // Takes the size of the surface in pixels: the longer world side of the window
  // fills its side of the surface, the other side grows or shrinks about its centre.
  void SetClientSize(std::int32_t width, std::int32_t height);
  // Zooms by `factor` about a world point and makes the new window the home area.
  // False, with the view unchanged, when the step is refused.
  bool ZoomAt(const TPoint& point, double factor);

  // Rounded halves to even; callers narrow to 32 bits. Inline: a board's drawing
  // converts millions of points. The unrounded value is brought to a double before
  // it is rounded, and every caller must keep that step.
  std::int64_t ToScreenX(double x) const { return platform::Round(ToScreenXFloat(x)); }
  std::int64_t ToScreenY(double y) const { return platform::Round(ToScreenYFloat(y)); }  // above the bottom edge
  std::int64_t ToScreenLength(double length) const { return platform::Round(ToScreenLengthFloat(length)); }
  // The same values unrounded, for outputs that take fractional positions.
  double ToScreenXFloat(double x) const {
    return static_cast<double>((static_cast<platform::Extended>(x) - Left + OffsetX) * ScaleX);
  }
  double ToScreenYFloat(double y) const {
    return static_cast<double>((static_cast<platform::Extended>(y) - Bottom + OffsetY) * ScaleY);
  }
  double ToScreenLengthFloat(double length) const {
    return static_cast<double>(static_cast<platform::Extended>(length) * ScaleY);
  }

  double ToWorldX(std::int32_t px) const;
  double ToWorldY(std::int32_t py) const;  // py counts from the bottom edge
  double ToWorldLength(std::int32_t pixels) const;

  double GetViewWidth() const { return ViewWidth; }
  double GetViewHeight() const { return ViewHeight; }
  std::int32_t GetClientWidth() const { return ClientWidth; }
  std::int32_t GetClientHeight() const { return ClientHeight; }
  // The window edges rounded to integers: the saved view of a board frame.
  std::int32_t GetLeft() const;
  std::int32_t GetRight() const;
  std::int32_t GetBottom() const;
  std::int32_t GetTop() const;

  std::uint8_t GetBoardMode() const { return BoardMode; }
  double GetHomeLeft() const { return HomeLeft; }
  double GetHomeRight() const { return HomeRight; }
  double GetHomeTop() const { return HomeTop; }
  double GetHomeBottom() const { return HomeBottom; }
  double GetHomeWidth() const { return HomeWidth; }
  double GetHomeHeight() const { return HomeHeight; }
  // The window edges unrounded.
  double GetLeftEdge() const { return Left; }
  double GetRightEdge() const { return Right; }
  double GetTopEdge() const { return Top; }
  double GetBottomEdge() const { return Bottom; }
  double GetOffsetX() const { return OffsetX; }
  double GetOffsetY() const { return OffsetY; }
  double GetScaleX() const { return ScaleX; }
  double GetScaleY() const { return ScaleY; }
  double GetZoom() const { return Zoom; }

 private:
  struct Window {
    double Left, Top, Right, Bottom;
  };

  Window FitAreaToClient(double left, double top, double right, double bottom) const;
  static void KeepAreaOnBoard(Window& window);
  void SetWindow(const Window& window);
  bool CalcZoomWindow(const TPoint& point, double factor, Window& result) const;

  std::uint8_t BoardMode;
  // Set by SetViewAreaCentred: the window may reach past the board square.
  bool Centred = false;
  double HomeLeft = 0;
  double HomeRight = kBoardEdge;
  double HomeTop = kBoardEdge;
  double HomeBottom = 0;
  double HomeWidth = kBoardEdge;   // HomeRight - HomeLeft, signed
  double HomeHeight = kBoardEdge;  // HomeTop - HomeBottom, signed
  double Left = 0;
  double Right = kBoardEdge;
  double Top = kBoardEdge;         // the larger world y
  double Bottom = 0;
  double OffsetX = 0;              // world shift added before scaling
  double OffsetY = 0;
  double ScaleY = 1;               // pixels per world unit for y and lengths
  double ScaleX = 1;               // pixels per world unit for x; always equal to ScaleY
  double Zoom = 1;
  double ViewWidth = kBoardEdge;   // abs(Right - Left)
  double ViewHeight = kBoardEdge;  // abs(Top - Bottom)
  std::int32_t ClientWidth = 0;    // pixels
  std::int32_t ClientHeight = 0;   // pixels
  // What the last fit to the client left: a fit asked again of the same window
  // for the same client leaves the view as it is (fitted again, the window
  // would creep by the rounding of the fit's own arithmetic at every call).
  struct TFit {
    Window Area;
    double Scale;
    std::int32_t Width, Height;
    bool Centred;
  };
  std::optional<TFit> LastFit;
};

}  // namespace board
