#pragma once
// What the real-display tests of the schematic editor share: finding the sheet's
// canvas in a picture of the display, and the view that fits the whole sheet into
// a canvas of a size (the one the editor opens a sheet with).
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/qt/QtCanvas.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchPCBView.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

constexpr QRgb kCanvasFace = qRgb(0xF0, 0xF0, 0xF0);
constexpr QRgb kBorder = qRgb(0, 0, 0);

inline QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

// The canvas on the screen: the sheet's outer border is the longest black line
// with the canvas's face above it, its left end the canvas's left edge (the fit view puts the
// sheet's left side on the canvas's first column); the canvas's face runs from
// just above that line up, down below the sheet and right to the canvas's edges.
inline std::optional<QRect> FindCanvas(const QImage& picture) {
  int bestRun = 0, borderY = -1, borderX = -1;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0, run = 0; x < picture.width(); ++x) {
      run = At(picture, x, y) == kBorder ? run + 1 : 0;
      // (the desktop's black around the window has no canvas face above it)
      if (run > bestRun && y > 0 && At(picture, x - run + 1, y - 1) == kCanvasFace) {
        bestRun = run;
        borderY = y;
        borderX = x - run + 1;
      }
    }
  if (bestRun < 200) return std::nullopt;
  const int x = borderX, y = borderY - 1;
  int top = y, left = x, right = x;
  while (top > 0 && At(picture, x, top - 1) == kCanvasFace) --top;
  while (left > 0 && At(picture, left - 1, y) == kCanvasFace) --left;
  while (right + 1 < picture.width() && At(picture, right + 1, y) == kCanvasFace) ++right;
  // Below the sheet: down the sheet's left border, then the face under it.
  int bottom = borderY;
  while (bottom + 1 < picture.height() && At(picture, x, bottom + 1) == kBorder) ++bottom;
  while (bottom + 1 < picture.height() && At(picture, x, bottom + 1) == kCanvasFace) ++bottom;
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The window (sheet units) that fits the whole sheet into a canvas of the size: its
// longer side across the canvas, centred the other way.
struct TFitWindow {
  double Left, Top, Right, Bottom;
};
inline TFitWindow FitSheetWindow(const TToldanDataBase& sheet, int width, int height) {
  const double w = width, h = height;
  double left, right, top, bottom;
  const double e = sheet.GetSheetRight() - static_cast<double>(sheet.GetSheetLeft());
  const double f = sheet.GetSheetTop() - static_cast<double>(sheet.GetSheetBottom());
  if (f < e) {
    left = sheet.GetSheetLeft();
    right = sheet.GetSheetRight();
    bottom = sheet.GetSheetBottom() - std::nearbyint((h / w * e - f) / 2);
    top = std::nearbyint(h / w * e) + bottom;
  } else {
    bottom = sheet.GetSheetBottom();
    top = sheet.GetSheetTop();
    left = sheet.GetSheetLeft() - std::nearbyint((w / h * f - e) / 2);
    right = std::nearbyint(w / h * f) + left;
  }
  return {left, top, right, bottom};
}

// The view of that window on the canvas: the window first, then the canvas size,
// which sets the scale from it.
inline void SetFitView(TSchPCBView& view, const TToldanDataBase& sheet, int width, int height) {
  const TFitWindow fit = FitSheetWindow(sheet, width, height);
  view.SetClientSize(width, height);
  view.SetViewArea(fit.Left, fit.Top, fit.Right, fit.Bottom);
  view.SetClientSize(width, height);
}

// The sheet drawn by the model into an image of the canvas's size at the fit view.
inline QImage DrawFitSheet(TToldanDataBase& sheet, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(kCanvasFace);
  const TFitWindow fit = FitSheetWindow(sheet, width, height);
  const double left = fit.Left, top = fit.Top, right = fit.Right, bottom = fit.Bottom;
  TSchPCBView view;
  SetFitView(view, sheet, width, height);
  SetDrawWindowRect({static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                     static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)});
  {
    platform::QtCanvas canvas(image);
    sheet.DrawTo(&canvas, &view, 0);
    canvas.Flush();
    sheet.DrawTo(nullptr, nullptr, 0);
  }
  ClearDrawWindowRect();
  return image;
}

}  // namespace schematic
