#pragma once
// The view transform of a print preview pane: a window of world units (y up) shown
// on a client of pixels, one scale for both axes. A window handed in is widened
// about its centre to the client's aspect ratio, so the whole of it shows. Screen y
// counts pixels above the client's bottom edge (a row is ClientHeight - y).

#include <cstdint>

namespace output {

class TPreviewView {
 public:
  double Left = 0;
  double Right = 0;
  double Top = 0;
  double Bottom = 0;
  double Scale = 1;       // pixels per world unit
  double ZoomFactor = 1;  // product of the zoom steps since the owner last reset it to 1
  std::int32_t ClientWidth = 0;
  std::int32_t ClientHeight = 0;

  void Init(std::int32_t width, std::int32_t height);
  // Shows a world rectangle (any corner order), widened to the client's aspect.
  void SetViewArea(double left, double top, double right, double bottom);
  // Refits the last rectangle asked for (through SetViewArea or ZoomAt) to a new
  // client, so all of it still shows.
  void SetClientSize(std::int32_t width, std::int32_t height);
  // Zooms by `factor` about a world point, which becomes the window's centre; a step
  // that would take the zoom to 0.05 or below or to 20 or above keeps the window.
  void ZoomAt(double x, double y, double factor);

  double Width() const { return Right - Left; }
  double Height() const { return Top - Bottom; }
  std::int32_t ToScreenX(double x) const;
  std::int32_t ToScreenY(double y) const;  // above the bottom edge
  double ToWorldX(std::int32_t pixel) const;
  double ToWorldY(std::int32_t pixel) const;  // `pixel` above the bottom edge

 private:
  void Fit(double left, double top, double right, double bottom);
  // The rectangle last asked for, before it was widened to the client's aspect.
  double askedLeft_ = 0, askedTop_ = 0, askedRight_ = 0, askedBottom_ = 0;
};

}  // namespace output
