#include "board/model/display/DrawingLayer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/model/display/KeptDrawing.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/PCBsystemColor.h"
#include "geometry/LineGeometry.h"
#include "platform/Numerics.h"

namespace board {

using platform::Canvas;
using platform::CanvasPoint;
using platform::TColor;

TDrawingContext DrawingContext;

namespace {
// The canvas of the innermost TQuietDrawing, nil without one.
const platform::Canvas* QuietCanvas = nullptr;
bool IsQuiet(const platform::Canvas* canvas) { return canvas != nullptr && canvas == QuietCanvas; }
}  // namespace

TQuietDrawing::TQuietDrawing()
    : Window(DrawingContext.WindowCanvas),
      Buffer(DrawingContext.BufferCanvas),
      Current(DrawingContext.CurrentCanvas),
      Outer(QuietCanvas) {
  DrawingContext.WindowCanvas = &Null;
  DrawingContext.BufferCanvas = &Null;
  DrawingContext.CurrentCanvas = &Null;
  QuietCanvas = &Null;
}

TQuietDrawing::~TQuietDrawing() {
  DrawingContext.WindowCanvas = Window;
  DrawingContext.BufferCanvas = Buffer;
  DrawingContext.CurrentCanvas = Current;
  QuietCanvas = Outer;
}

namespace {

// System colours by COLOR_ index: the classic Windows defaults, as no colour scheme
// of the platform stands behind them.
constexpr std::array<TColor, 31> kSystemColors = {
    platform::RGBColor(200, 200, 200),  // 0 scroll bar
    platform::RGBColor(0, 0, 0),        // 1 background
    platform::RGBColor(153, 180, 209),  // 2 active caption
    platform::RGBColor(191, 205, 219),  // 3 inactive caption
    platform::RGBColor(240, 240, 240),  // 4 menu
    platform::RGBColor(255, 255, 255),  // 5 window
    platform::RGBColor(100, 100, 100),  // 6 window frame
    platform::RGBColor(0, 0, 0),        // 7 menu text
    platform::RGBColor(0, 0, 0),        // 8 window text
    platform::RGBColor(0, 0, 0),        // 9 caption text
    platform::RGBColor(180, 180, 180),  // 10 active border
    platform::RGBColor(244, 247, 252),  // 11 inactive border
    platform::RGBColor(171, 171, 171),  // 12 application workspace
    platform::RGBColor(0, 120, 215),    // 13 highlight
    platform::RGBColor(255, 255, 255),  // 14 highlight text
    platform::RGBColor(240, 240, 240),  // 15 button face
    platform::RGBColor(160, 160, 160),  // 16 button shadow
    platform::RGBColor(109, 109, 109),  // 17 grey text
    platform::RGBColor(0, 0, 0),        // 18 button text
    platform::RGBColor(0, 0, 0),        // 19 inactive caption text
    platform::RGBColor(255, 255, 255),  // 20 button highlight
    platform::RGBColor(105, 105, 105),  // 21 3D dark shadow
    platform::RGBColor(227, 227, 227),  // 22 3D light
    platform::RGBColor(0, 0, 0),        // 23 info text
    platform::RGBColor(255, 255, 225),  // 24 info background
    platform::RGBColor(0, 0, 0),        // 25 (unused)
    platform::RGBColor(0, 102, 204),    // 26 hot light
    platform::RGBColor(185, 209, 234),  // 27 gradient active caption
    platform::RGBColor(215, 228, 242),  // 28 gradient inactive caption
    platform::RGBColor(51, 153, 255),   // 29 menu highlight
    platform::RGBColor(240, 240, 240),  // 30 menu bar
};

// Minimum distance in pixels, on either axis, at which an open arc is drawn as an arc.
constexpr std::int64_t kArcAsLineBelow = 5;

bool IsRecording() { return DrawingContext.Recording == 1; }

TShowAllDoc* List() { return DrawingContext.CurrentList.get(); }

// Checks shared by every Draw routine; false: draw nothing.
bool Begin(std::uint8_t canvasSel, std::uint8_t mode) {
  TDrawingContext& dc = DrawingContext;
  if (mode == dmHidden || dc.CurrentView == nullptr) return false;
  if (IsRecording()) return dc.CurrentList != nullptr;
  SelectCanvas(canvasSel);
  return dc.CurrentCanvas != nullptr && !IsQuiet(dc.CurrentCanvas);
}

void End() {
  if (!IsRecording()) RestoreDrawStyle();
}

const TSchPCBView& View() { return *DrawingContext.CurrentView; }

// The view's rounded screen coordinate of a world coordinate, (v - origin +
// offset) * scale carried in extended precision, brought to a double and
// rounded halves to even, worked out in double arithmetic where that gives the
// same integer. The two values differ by a few units in the last place of the
// largest of the terms, times the scale: a value farther than a wide bound of
// that from a half rounds to the same integer; nearer a half (a view whose
// scale puts points on halves), or out of range, the view's own is taken. The
// extended arithmetic cost a third of the drawing of a board's pours.
template <typename Exact>
inline std::int64_t ScreenCoordinate(double v, double origin, double offset, double scale, Exact exact) {
  const double f = (v - origin + offset) * scale;
  const double bound = (std::abs(f) + (std::abs(v) + std::abs(origin) + std::abs(offset)) * std::abs(scale)) * 0x1p-45;
  const double whole = std::floor(f);
  const double fromHalf = f - whole - 0.5;
  if (std::abs(f) < 0x1p40 && std::abs(fromHalf) > bound)
    return static_cast<std::int64_t>(fromHalf < 0 ? whole : whole + 1);
  return exact();
}

// WorldToPixel, inline for the drawing routines here (every figure's points).
inline std::int32_t PixelX(const TSchPCBView& view, std::int32_t x) {
  return platform::ClampToInt32(ScreenCoordinate(x, view.GetLeftEdge(), view.GetOffsetX(), view.GetScaleX(),
                                                 [&] { return view.ToScreenX(x); }));
}
inline std::int32_t PixelY(const TSchPCBView& view, std::int32_t y) {
  return platform::ClampToInt32(
      static_cast<std::int64_t>(view.GetClientHeight()) -
      ScreenCoordinate(y, view.GetBottomEdge(), view.GetOffsetY(), view.GetScaleY(), [&] { return view.ToScreenY(y); }));
}
inline CanvasPoint PixelOf(const TSchPCBView& view, std::int32_t x, std::int32_t y) {
  return {PixelX(view, x), PixelY(view, y)};
}

CanvasPoint Pixel(TPoint p) { return PixelOf(View(), p.X, p.Y); }

// The pixels of a line's two ends, a coordinate they share converted once (a
// pour's hatching, millions of elements at a board's fit, runs along the axes).
std::array<CanvasPoint, 2> PixelEnds(TPoint start, TPoint end) {
  const TSchPCBView& view = View();
  const CanvasPoint s = PixelOf(view, start.X, start.Y);
  return {s, CanvasPoint{end.X == start.X ? s.X : PixelX(view, end.X), end.Y == start.Y ? s.Y : PixelY(view, end.Y)}};
}

// A length's pixels depend on the view's scale alone; the last length asked
// for at the last scale is kept (the elements of a contour share their width).
std::int32_t PixelLength(std::int32_t length) {
  struct TKept {
    double Scale = 0;
    std::int32_t Length = 0;
    std::int32_t Pixels = 0;
    bool Valid = false;
  };
  thread_local TKept kept;
  const TSchPCBView& view = View();
  if (!kept.Valid || kept.Scale != view.GetScaleY() || kept.Length != length)
    kept = {view.GetScaleY(), length, platform::ClampToInt32(view.ToScreenLength(length)), true};
  return kept.Pixels;
}

bool EndsClose(CanvasPoint a, CanvasPoint b) {
  return std::llabs(static_cast<std::int64_t>(a.X) - b.X) < kArcAsLineBelow &&
         std::llabs(static_cast<std::int64_t>(a.Y) - b.Y) < kArcAsLineBelow;
}

// The colour of a figure that is not a ghost.
TColor ChosenColor(std::uint8_t selected, TColorValue altColour, std::uint8_t useAlt, TColorValue colour) {
  if (selected == 1) return CurrentSelectionColor();
  return ToCanvasColor(useAlt == 1 ? altColour : colour);
}

void SaveStyle(const Canvas& canvas) {
  TSavedStyle& s = DrawingContext.SavedStyle;
  s.BrushColor = canvas.GetBrushColor();
  s.PenColor = canvas.GetPenColor();
  s.PenWidth = canvas.GetPenWidth();
  s.BrushStyle = canvas.GetBrushStyle();
  s.PenStyle = canvas.GetPenStyle();
}

// The figures, drawn on CurrentCanvas or recorded.
void FigLine(std::uint8_t overlay, CanvasPoint a, CanvasPoint b) {
  if (IsRecording()) {
    List()->AddLine(overlay, a.X, a.Y, b.X, b.Y);
    return;
  }
  Canvas& canvas = *DrawingContext.CurrentCanvas;
  canvas.MoveTo(a.X, a.Y);
  canvas.LineTo(b.X, b.Y);
}

std::array<CanvasPoint, 2> SquareAbout(CanvasPoint c, std::int32_t r) {
  return {CanvasPoint{platform::ClampToInt32(static_cast<std::int64_t>(c.X) - r), platform::ClampToInt32(static_cast<std::int64_t>(c.Y) - r)},
          CanvasPoint{platform::ClampToInt32(static_cast<std::int64_t>(c.X) + r), platform::ClampToInt32(static_cast<std::int64_t>(c.Y) + r)}};
}

void FigArc(std::uint8_t overlay, CanvasPoint centre, std::int32_t r, CanvasPoint from, CanvasPoint to) {
  const auto box = SquareAbout(centre, r);
  if (IsRecording()) {
    List()->AddArc(overlay, box[0].X, box[0].Y, box[1].X, box[1].Y, from.X, from.Y, to.X, to.Y);
    return;
  }
  DrawingContext.CurrentCanvas->Arc(box[0].X, box[0].Y, box[1].X, box[1].Y, from.X, from.Y, to.X, to.Y);
}

void FigEllipse(std::uint8_t overlay, CanvasPoint centre, std::int32_t r) {
  const auto box = SquareAbout(centre, r);
  if (IsRecording()) {
    List()->AddEllipse(overlay, box[0].X, box[0].Y, box[1].X, box[1].Y);
    return;
  }
  DrawingContext.CurrentCanvas->Ellipse(box[0].X, box[0].Y, box[1].X, box[1].Y);
}

void FigPolygon(std::uint8_t overlay, std::span<const TPoint> points) {
  // Pads and small shapes, the most of the polygons, convert on the stack.
  constexpr std::size_t kOnStack = 16;
  std::array<CanvasPoint, kOnStack> few;
  std::vector<CanvasPoint> many;
  std::span<CanvasPoint> pixels(few.data(), points.size());
  if (points.size() > kOnStack) {
    many.resize(points.size());
    pixels = many;
  }
  for (std::size_t i = 0; i < points.size(); ++i) pixels[i] = Pixel(points[i]);
  if (IsRecording()) {
    List()->AddPolygon(overlay, pixels);
    return;
  }
  DrawingContext.CurrentCanvas->Polygon(pixels);
}

// A line when isArc is 0 or the ends nearly meet, else the arc from `from` to `to`.
void LineOrArc(std::uint8_t overlay, TPoint start, TPoint end, TPoint centre, std::uint8_t isArc,
               std::int32_t radius, bool backwards) {
  const auto [s, e] = PixelEnds(start, end);
  if (isArc == 0 || EndsClose(s, e)) {
    FigLine(overlay, s, e);
    return;
  }
  if (backwards)
    FigArc(overlay, Pixel(centre), PixelLength(radius), e, s);
  else
    FigArc(overlay, Pixel(centre), PixelLength(radius), s, e);
}

}  // namespace

TColor ToCanvasColor(TColorValue color) {
  const auto value = static_cast<std::uint32_t>(color);
  if (platform::IsSystemColor(value)) {
    const std::uint32_t index = value & 0xFF;
    return index < kSystemColors.size() ? kSystemColors[index] : platform::clBlack;
  }
  return value & 0xFFFFFF;
}

TColor CurrentSelectionColor() {
  const TPCBsystemColor* colors = DrawingContext.CurrentColors;
  return colors != nullptr ? ToCanvasColor(colors->GetSelectionsColor()) : platform::clWhite;
}

CanvasPoint WorldToPixel(const TSchPCBView& view, std::int32_t x, std::int32_t y) { return PixelOf(view, x, y); }

void SelectCanvas(std::uint8_t canvasSel) {
  TDrawingContext& dc = DrawingContext;
  dc.CurrentCanvas = canvasSel == 1 ? dc.BufferCanvas : dc.WindowCanvas;
}

void SetDrawStyle(std::uint8_t mode, TColorValue colour, std::uint8_t selected, TColorValue altColour,
                  std::uint8_t fillable, std::uint8_t hollow, std::int32_t penPixels, std::uint8_t useAlt,
                  std::uint8_t ghost) {
  TDrawingContext& dc = DrawingContext;
  const bool recording = IsRecording();
  if (recording ? dc.CurrentList == nullptr : dc.CurrentCanvas == nullptr) return;

  // Start from what the target has, so that what a step leaves alone stays.
  std::int32_t penWidth;
  TColor penColor, brushColor;
  platform::BrushStyle brushStyle;
  if (recording) {
    penWidth = dc.CurrentList->GetPenWidth();
    penColor = dc.CurrentList->GetPenColor();
    brushColor = dc.CurrentList->GetBrushColor();
    brushStyle = dc.CurrentList->GetBrushStyle();
  } else {
    const Canvas& canvas = *dc.CurrentCanvas;
    SaveStyle(canvas);
    penWidth = canvas.GetPenWidth();
    penColor = canvas.GetPenColor();
    brushColor = canvas.GetBrushColor();
    brushStyle = canvas.GetBrushStyle();
  }

  if (ghost == 1) {
    penWidth = 1;
    penColor = useAlt == 1 ? ToCanvasColor(altColour) : platform::clWhite;
    if (fillable == 1) brushStyle = platform::BrushStyle::Clear;
  } else {
    const TColor c = ChosenColor(selected, altColour, useAlt, colour);
    if (mode == dmFinal) {
      penWidth = penPixels;
      penColor = c;
      brushColor = c;
      if (fillable == 1) brushStyle = hollow == 1 ? platform::BrushStyle::Clear : platform::BrushStyle::Solid;
    } else if (mode == dmDraft) {
      penWidth = 1;
      penColor = c;
      brushColor = c;
      brushStyle = platform::BrushStyle::Clear;
    }
  }

  if (recording) {
    dc.CurrentList->SetPenStyle(penWidth, penColor, brushColor, brushStyle);
    return;
  }
  Canvas& canvas = *dc.CurrentCanvas;
  canvas.SetPenWidth(penWidth);
  canvas.SetPenColor(penColor);
  canvas.SetBrushColor(brushColor);
  canvas.SetBrushStyle(brushStyle);
}

void SetTextStyle(std::uint8_t mode, TColorValue colour, std::uint8_t selected, TColorValue altColour,
                  std::uint8_t useAlt, std::uint8_t ghost, std::int32_t height, const platform::CanvasFont& font) {
  TDrawingContext& dc = DrawingContext;
  const bool recording = IsRecording();
  if (dc.CurrentView == nullptr || (recording ? dc.CurrentList == nullptr : dc.CurrentCanvas == nullptr)) return;

  const TColor c = ghost == 1 ? (useAlt == 1 ? ToCanvasColor(altColour) : platform::clWhite)
                              : ChosenColor(selected, altColour, useAlt, colour);
  const std::int32_t size = PixelLength(height);  // taken as the font's Size
  if (recording) {
    dc.CurrentList->SetTextStyle(size, c, c, font.PixelsPerInch, font.Style, c, font.Name, font.Charset, font.Pitch);
    return;
  }
  Canvas& canvas = *dc.CurrentCanvas;
  SaveStyle(canvas);
  if (mode == dmFinal || mode == dmDraft) canvas.SetPenWidth(1);
  platform::CanvasFont f = canvas.GetFont();
  f.SetSize(size);  // at the canvas font's resolution, before it takes the given one
  canvas.SetPenColor(c);
  canvas.SetPenStyle(platform::PenStyle::Solid);
  canvas.SetBkMode(platform::BkMode::Transparent);
  f.Pitch = font.Pitch;
  f.Charset = font.Charset;
  f.Name = font.Name;
  f.Color = c;
  f.Style = font.Style;
  f.PixelsPerInch = font.PixelsPerInch;
  f.Escapement = 0;
  f.Orientation = 0;
  canvas.SetFont(f);
}

void RestoreDrawStyle() {
  Canvas* canvas = DrawingContext.CurrentCanvas;
  if (canvas == nullptr) return;
  const TSavedStyle& s = DrawingContext.SavedStyle;
  canvas->SetBrushColor(s.BrushColor);
  canvas->SetPenColor(s.PenColor);
  canvas->SetPenWidth(s.PenWidth);
  canvas->SetBrushStyle(s.BrushStyle);
  // The pen style is saved with the rest; leaving it out left later lines dotted.
  canvas->SetPenStyle(s.PenStyle);
}

void SetMarkerStyle() {
  TDrawingContext& dc = DrawingContext;
  if (IsRecording()) {
    if (dc.CurrentList != nullptr)
      dc.CurrentList->SetPenStyle(5, platform::clWhite, platform::clWhite, platform::BrushStyle::Clear);
    return;
  }
  if (dc.CurrentCanvas == nullptr) return;
  Canvas& canvas = *dc.CurrentCanvas;
  SaveStyle(canvas);
  canvas.SetBrushColor(platform::clWhite);
  canvas.SetBrushStyle(platform::BrushStyle::Clear);
  canvas.SetPenColor(platform::clWhite);
  canvas.SetPenWidth(5);
  canvas.SetPenStyle(platform::PenStyle::Solid);
}

void DrawLine(const TDrawArgs& args, TPoint start, TPoint end, std::int32_t width) {
  if (!Begin(args.CanvasSel, args.Mode)) return;
  SetDrawStyle(args.Mode, args.Colour, args.Selected, args.AltColour, 0, 0, PixelLength(width), args.UseAlt,
               args.Ghost);
  FigLine(args.Overlay, Pixel(start), Pixel(end));
  End();
}

void DrawArc(const TDrawArgs& args, TPoint start, TPoint end, TPoint centre, std::int32_t radius,
             std::uint8_t partialArc, std::int32_t width) {
  if (!Begin(args.CanvasSel, args.Mode)) return;
  SetDrawStyle(args.Mode, args.Colour, args.Selected, args.AltColour, 0, 0, PixelLength(width), args.UseAlt,
               args.Ghost);
  const CanvasPoint s = Pixel(start);
  const CanvasPoint e = Pixel(end);
  if (partialArc == 1 && EndsClose(s, e))
    FigLine(args.Overlay, s, e);
  else
    FigArc(args.Overlay, Pixel(centre), PixelLength(radius), s, e);
  End();
}

void DrawCircle(const TDrawArgs& args, TPoint centre, std::int32_t radius, std::int32_t width, std::uint8_t hollow) {
  if (!Begin(args.CanvasSel, args.Mode)) return;
  SetDrawStyle(args.Mode, args.Colour, args.Selected, args.AltColour, 1, hollow, PixelLength(width), args.UseAlt,
               args.Ghost);
  FigEllipse(args.Overlay, Pixel(centre), PixelLength(radius));
  End();
}

void DrawQuad(const TDrawArgs& args, std::span<const TPoint, 4> corners, std::uint8_t hollow) {
  if (!Begin(args.CanvasSel, args.Mode)) return;
  SetDrawStyle(args.Mode, args.Colour, args.Selected, args.AltColour, 1, hollow, 1, args.UseAlt, args.Ghost);
  FigPolygon(args.Overlay, corners);
  End();
}

void DrawPolygon(const TDrawArgs& args, std::span<const TPoint> points, std::uint8_t hollow) {
  if (!Begin(args.CanvasSel, args.Mode)) return;
  SetDrawStyle(args.Mode, args.Colour, args.Selected, args.AltColour, 1, hollow, 1, args.UseAlt, args.Ghost);
  FigPolygon(args.Overlay, points);
  End();
}

void DrawTrackSegment(const TDrawArgs& args, TPoint start, TPoint end, TPoint centre, std::uint8_t isArc,
                      std::int32_t radius, std::uint8_t reverse, std::int32_t width) {
  if (!Begin(args.CanvasSel, args.Mode)) return;
  SetDrawStyle(args.Mode, args.Colour, args.Selected, args.AltColour, 0, 0, PixelLength(width), args.UseAlt,
               args.Ghost);
  LineOrArc(args.Overlay, start, end, centre, isArc, radius, reverse == 1);
  End();
}

void DrawPadQuad(const TDrawArgs& args, std::span<const TPoint, 4> corners) {
  if (!Begin(args.CanvasSel, args.Mode)) return;
  SetDrawStyle(args.Mode, args.Colour, args.Selected, args.Colour, 1, 0, 1, args.UseAlt, 0);
  FigPolygon(args.Overlay, corners);
  End();
}

void DrawRoundedPad(const TDrawArgs& args, std::span<const TPoint, 4> corners, TPoint end1, TPoint end2,
                    std::int32_t sizeX, std::int32_t sizeY) {
  if (!Begin(args.CanvasSel, args.Mode)) return;
  SetDrawStyle(args.Mode, args.Colour, args.Selected, args.Colour, 1, 0, 1, args.UseAlt, 0);
  const std::int32_t r = PixelLength(platform::Half(std::min(sizeX, sizeY)));
  if (sizeX != sizeY) {
    FigPolygon(args.Overlay, corners);
    FigEllipse(args.Overlay, Pixel(end2), r);
  }
  FigEllipse(args.Overlay, Pixel(end1), r);
  End();
}

void DrawText(const TDrawArgs& args, std::string_view text, TPoint anchor, std::int32_t angle, std::uint8_t mirror,
              std::int32_t height, const platform::CanvasFont& font, std::uint8_t link, TPoint linkPoint) {
  if (!Begin(args.CanvasSel, args.Mode)) return;
  const CanvasPoint a = Pixel(anchor);
  SetTextStyle(args.Mode, args.Colour, args.Selected, args.AltColour, args.UseAlt, args.Ghost, height, font);
  if (IsRecording()) {
    List()->AddText(args.Overlay, text, a.X, a.Y, angle, mirror);
    return;
  }
  Canvas& canvas = *DrawingContext.CurrentCanvas;
  DrawRotatedText(canvas, text, a.X, a.Y, angle, mirror);
  if (link == 1) {
    const CanvasPoint l = Pixel(linkPoint);
    canvas.SetPenColor(platform::clBlack);
    canvas.SetPenStyle(platform::PenStyle::Dot);
    canvas.SetPenWidth(1);
    canvas.MoveTo(a.X, a.Y);
    canvas.LineTo(l.X, l.Y);
  }
  RestoreDrawStyle();
}

void DrawContourElement(const TDrawArgs& args, TPoint start, TPoint end, TPoint centre, std::uint8_t isArc,
                        std::int32_t radius, std::uint8_t forward, std::int32_t width, std::uint8_t thin) {
  if (!Begin(args.CanvasSel, args.Mode)) return;
  // An element wholly outside the cull window is left out: pours are drawn as
  // thousands of hatch elements, and a zoomed view shows few of them. The box is
  // the ends' (or the whole circle's for an arc), grown by half the width and by
  // the widest pen a thin element takes, with a pixel to spare.
  // The widest pen in world units, kept for the last scale.
  struct TKeptReach {
    double Scale = 0;
    std::int64_t Reach = 0;
    bool Valid = false;
  };
  thread_local TKeptReach kept;
  const double scale = View().GetScaleY();
  if (!kept.Valid || kept.Scale != scale) {
    const double perPixel = scale > 0 ? 1.0 / scale : 0.0;
    kept = {scale, static_cast<std::int64_t>(7.0 * perPixel), true};
  }
  const std::int64_t grow = std::int64_t{width} / 2 + kept.Reach + 1;
  const std::int64_t left = isArc == 1 ? std::int64_t{centre.X} - radius : std::min(start.X, end.X);
  const std::int64_t right = isArc == 1 ? std::int64_t{centre.X} + radius : std::max(start.X, end.X);
  const std::int64_t bottom = isArc == 1 ? std::int64_t{centre.Y} - radius : std::min(start.Y, end.Y);
  const std::int64_t top = isArc == 1 ? std::int64_t{centre.Y} + radius : std::max(start.Y, end.Y);
  const TRect box{platform::ClampToInt32(left - grow), platform::ClampToInt32(top + grow),
                  platform::ClampToInt32(right + grow), platform::ClampToInt32(bottom - grow)};
  if (!IsBoxInView(box)) return;
  const std::int32_t pen = thin == 1 ? 5 : PixelLength(width);
  SetDrawStyle(args.Mode == dmDraft ? dmDraft : dmFinal, args.AltColour, 0, args.AltColour, 0, 0, pen, 1, args.Ghost);
  LineOrArc(args.Overlay, start, end, centre, isArc, radius, forward != 1);
  End();
}

void DrawTestPointMark(std::uint8_t canvasSel, std::uint8_t mode, TPoint centre, std::int32_t radius, TPoint a,
                       TPoint b) {
  if (!Begin(canvasSel, mode)) return;
  SetMarkerStyle();
  const CanvasPoint c = Pixel(centre);
  FigEllipse(1, c, PixelLength(radius));
  FigLine(1, Pixel(a), c);
  FigLine(1, c, Pixel(b));
  End();
}

std::uint8_t OverlayOf(std::int32_t layerCode) {
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  return stack != nullptr && stack->GetCurrentLayerCode() == layerCode ? 1 : 0;
}

bool IsBoxInView(const TRect& box) {
  const TDrawingContext& dc = DrawingContext;
  const TRect* window = dc.StripMode == 1 ? &dc.StripWindow : dc.ViewEdges;
  if (window == nullptr) return true;
  // The two common answers first, without the call (every contour element of a
  // board's pours asks): a box apart from the window misses it, and a box of some
  // area strictly inside it crosses it, as the full test finds.
  if (window->Right < box.Left || window->Left > box.Right || box.Top < window->Bottom || box.Bottom > window->Top)
    return false;
  if (window->Left < box.Left && box.Left < box.Right && box.Right < window->Right && window->Bottom < box.Bottom &&
      box.Bottom < box.Top && box.Top < window->Top)
    return true;
  return IsRectCrossRectExcludeOnLine(box.Left, box.Top, box.Right, box.Bottom, window->Left, window->Top,
                                      window->Right, window->Bottom) == 1;
}

bool IsLineInView(TPoint a, TPoint b) {
  const TDrawingContext& dc = DrawingContext;
  const TRect* window = dc.StripMode == 1 ? &dc.StripWindow : dc.ViewEdges;
  if (window == nullptr) return true;
  const TRect box{std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)};
  if (!IsBoxInView(box)) return false;
  const double dx = static_cast<double>(b.X) - a.X, dy = static_cast<double>(b.Y) - a.Y;
  bool above = false, below = false;
  for (const std::int32_t x : {window->Left, window->Right})
    for (const std::int32_t y : {window->Top, window->Bottom}) {
      const double side = dx * (static_cast<double>(y) - a.Y) - dy * (static_cast<double>(x) - a.X);
      above = above || side >= 0;
      below = below || side <= 0;
    }
  return above && below;
}

void CopyScreenArea(const TRect& box, std::int32_t clientHeight, const TSchPCBView* view, Canvas* dest,
                    const Canvas* source) {
  if (view == nullptr || dest == nullptr || source == nullptr || IsQuiet(dest)) return;
  using platform::Extended;
  const auto scaled = [](std::int64_t pixel, Extended factor) {
    return platform::ClampToInt32(platform::Round(static_cast<Extended>(pixel) * factor));
  };
  const std::int64_t height = clientHeight;
  platform::CanvasRect rect{scaled(view->ToScreenX(box.Left), 0.9L), scaled(height - view->ToScreenY(box.Top), 0.9L),
                            scaled(view->ToScreenX(box.Right), 1.1L),
                            scaled(height - view->ToScreenY(box.Bottom), 1.1L)};
  if (rect.Left <= 10) rect.Left = 0;
  if (rect.Top <= 10) rect.Top = 0;
  dest->CopyRect(rect, *source, rect);
}

namespace {

// A step's figures as it appended them, each with the list it went to.
struct TKeptFigure {
  TFigDraw Figure;  // FirstPoint counts in the step's points
  std::uint8_t Overlay = 0;
};

struct TKeptStep {
  TRecordingKey Key;
  std::vector<TKeptFigure> Figures;
  std::vector<CanvasPoint> Points;
  // The list's pen and brush after the step.
  std::int32_t PenWidth = 1;
  TColor PenColor = platform::clBlack;
  TColor BrushColor = platform::clWhite;
  platform::BrushStyle BrushStyle = platform::BrushStyle::Solid;
  std::uint64_t Pass = 0;  // the last recording that kept or replayed it
};

struct TStepPlace {
  const void* Owner;
  std::int32_t First;
  std::int32_t Count;
  bool operator==(const TStepPlace&) const = default;
};

struct TStepPlaceHash {
  std::size_t operator()(const TStepPlace& p) const {
    TDrawingDigest d;
    d.Add(reinterpret_cast<std::uintptr_t>(p.Owner));
    d.Add((std::uint64_t{static_cast<std::uint32_t>(p.First)} << 32) | static_cast<std::uint32_t>(p.Count));
    return static_cast<std::size_t>(d.Value());
  }
};

// The steps a place keeps: one for each of the last few drawing contexts it was
// drawn in (a zoom and the zoom back, Fit Board after zooming in, find the
// figures of the view they return to), the least recently used giving way.
constexpr std::size_t kKeptViews = 8;
using TKeptSteps = std::vector<TKeptStep>;

// What is kept, by place.
struct TKeptDrawing {
  std::unordered_map<TStepPlace, TKeptSteps, TStepPlaceHash> Steps;
  std::uint64_t Pass = 0;  // recordings of a whole view begun
  bool On = true;
  int FreshScopes = 0;
};

TKeptDrawing& Kept() {
  static TKeptDrawing kept;
  return kept;
}

// Steps neither kept nor replayed in this many whole-view recordings are
// dropped: their objects are gone or changed, or their view is left (long
// enough for a few zooms and the way back).
constexpr std::uint64_t kKeptPasses = 16;
// The sweep walks every place kept (hundreds of thousands of a large board's
// pour runs, a good share of a new view's redraw when it ran at every one): it
// runs at every few recordings, which drops an old step that many later at most.
constexpr std::uint64_t kSweepEvery = 4;

void DropOldSteps() {
  TKeptDrawing& kept = Kept();
  if (kept.Pass % kSweepEvery != 0) return;
  for (auto it = kept.Steps.begin(); it != kept.Steps.end();) {
    std::erase_if(it->second, [&](const TKeptStep& step) { return step.Pass + kKeptPasses < kept.Pass; });
    it = it->second.empty() ? kept.Steps.erase(it) : std::next(it);
  }
}

}  // namespace

void TDrawingDigest::AddDouble(double value) { Add(std::bit_cast<std::uint64_t>(value)); }

bool DrawKeeping() {
  const TDrawingContext& dc = DrawingContext;
  return Kept().On && IsRecording() && dc.CurrentList != nullptr && dc.StripMode == 0 && dc.CurrentView != nullptr;
}

void SetDrawKeeping(bool on) {
  Kept().On = on;
  if (!on) Kept().Steps.clear();
}

void AddDrawingContext(TDrawingDigest& digest) {
  const TDrawingContext& dc = DrawingContext;
  if (const TSchPCBView* view = dc.CurrentView) {
    for (const double v : {view->GetLeftEdge(), view->GetBottomEdge(), view->GetOffsetX(), view->GetOffsetY(),
                           view->GetScaleX(), view->GetScaleY()})
      digest.AddDouble(v);
    digest.Add(static_cast<std::uint64_t>(view->GetClientHeight()));
  }
  digest.Add(dc.StripMode);
  const TRect* window = dc.StripMode == 1 ? &dc.StripWindow : dc.ViewEdges;
  digest.Add(window != nullptr ? 1 : 0);
  if (window != nullptr) {
    digest.Add(TPoint{window->Left, window->Top});
    digest.Add(TPoint{window->Right, window->Bottom});
  }
  digest.Add(CurrentSelectionColor());
  if (const TShowAllDoc* list = dc.CurrentList.get()) {
    digest.Add(static_cast<std::uint32_t>(list->GetPenWidth()));
    digest.Add(list->GetPenColor());
    digest.Add(list->GetBrushColor());
    digest.Add(static_cast<std::uint64_t>(list->GetBrushStyle()));
  }
}

bool ReplayKeptFigures(const TRecordingKey& key) {
  TKeptDrawing& kept = Kept();
  TShowAllDoc* list = DrawingContext.CurrentList.get();
  if (kept.FreshScopes > 0 || list == nullptr) return false;
  const auto it = kept.Steps.find({key.Owner, key.First, key.Count});
  if (it == kept.Steps.end()) return false;
  TKeptSteps& steps = it->second;
  const auto found = std::find_if(steps.begin(), steps.end(), [&](const TKeptStep& s) { return s.Key == key; });
  if (found == steps.end()) return false;
  TKeptStep& step = *found;
  // Each figure in its own pen and brush; lines join as they joined when recorded.
  for (const TKeptFigure& kf : step.Figures) {
    const TFigDraw& f = kf.Figure;
    const CanvasPoint* p = step.Points.data() + f.FirstPoint;
    list->SetPenStyle(f.PenWidth, f.PenColor, f.BrushColor, f.BrushStyle);
    switch (f.Kind) {
      case fkLine:
        for (std::uint32_t i = 0; i + 1 < f.Count; i += 2)
          list->AddLine(kf.Overlay, p[i].X, p[i].Y, p[i + 1].X, p[i + 1].Y);
        break;
      case fkArc:
        list->AddArc(kf.Overlay, p[0].X, p[0].Y, p[1].X, p[1].Y, p[2].X, p[2].Y, p[3].X, p[3].Y);
        break;
      case fkEllipse:
        list->AddEllipse(kf.Overlay, p[0].X, p[0].Y, p[1].X, p[1].Y);
        break;
      default:
        list->AddPolygon(kf.Overlay, {p, f.Count});
        break;
    }
  }
  list->SetPenStyle(step.PenWidth, step.PenColor, step.BrushColor, step.BrushStyle);
  step.Pass = kept.Pass;
  return true;
}

namespace {

// The figure count of a list and the points of its last figure.
std::pair<std::size_t, std::uint32_t> FigureMark(const TFigureList& figures) {
  return {figures.size(), figures.empty() ? 0 : figures[figures.size() - 1].Count};
}

// Appends what a list got since the mark to the step: the points lines added
// to the mark's last figure as a line figure of its style, then the figures
// after it.
void CopySince(const TFigureList& figures, std::size_t mark, std::uint32_t lastPoints, std::uint8_t overlay,
               TKeptStep& step) {
  // Room for all of it at once: a step kept for a new key starts empty.
  std::size_t addedFigures = 0, addedPoints = 0;
  if (mark > 0 && mark <= figures.size() && figures[mark - 1].Count > lastPoints) {
    ++addedFigures;
    addedPoints += figures[mark - 1].Count - lastPoints;
  }
  for (std::size_t i = mark; i < figures.size(); ++i) {
    ++addedFigures;
    addedPoints += figures[i].Count;
  }
  step.Figures.reserve(step.Figures.size() + addedFigures);
  step.Points.reserve(step.Points.size() + addedPoints);
  const auto take = [&](const TFigDraw& figure, std::span<const CanvasPoint> points) {
    TKeptFigure& copy = step.Figures.emplace_back(TKeptFigure{figure, overlay});
    copy.Figure.PointBlock = 0;
    copy.Figure.FirstPoint = static_cast<std::uint32_t>(step.Points.size());
    copy.Figure.Count = static_cast<std::uint32_t>(points.size());
    step.Points.insert(step.Points.end(), points.begin(), points.end());
  };
  if (mark > 0 && mark <= figures.size()) {
    const TFigDraw& last = figures[mark - 1];
    if (last.Count > lastPoints) take(last, figures.Points(last).subspan(lastPoints));
  }
  for (std::size_t i = mark; i < figures.size(); ++i) take(figures[i], figures.Points(figures[i]));
}

}  // namespace

TFigureCapture::TFigureCapture(const TRecordingKey& key) : Key(key), List(DrawingContext.CurrentList.get()) {
  if (List == nullptr) return;
  std::tie(BaseFigures, BaseLastPoints) = FigureMark(List->GetBaseFigures());
  std::tie(TopFigures, TopLastPoints) = FigureMark(List->GetTopFigures());
  Texts = List->GetBaseTexts().size() + List->GetTopTexts().size();
}

void TFigureCapture::Keep() {
  TKeptDrawing& kept = Kept();
  if (!kept.On || List == nullptr || DrawingContext.CurrentList.get() != List ||
      List->GetBaseTexts().size() + List->GetTopTexts().size() != Texts)
    return;
  TKeptSteps& steps = kept.Steps[{Key.Owner, Key.First, Key.Count}];
  // The step kept under the same key is taken anew; else a new one, or the one
  // least recently drawn or replayed when the place holds its most.
  auto at = std::find_if(steps.begin(), steps.end(), [&](const TKeptStep& s) { return s.Key == Key; });
  if (at == steps.end() && steps.size() < kKeptViews) at = steps.emplace(steps.end());
  if (at == steps.end())
    at = std::min_element(steps.begin(), steps.end(),
                          [](const TKeptStep& a, const TKeptStep& b) { return a.Pass < b.Pass; });
  TKeptStep& step = *at;
  step.Key = Key;
  step.Figures.clear();
  step.Points.clear();
  CopySince(List->GetBaseFigures(), BaseFigures, BaseLastPoints, 0, step);
  CopySince(List->GetTopFigures(), TopFigures, TopLastPoints, 1, step);
  step.PenWidth = List->GetPenWidth();
  step.PenColor = List->GetPenColor();
  step.BrushColor = List->GetBrushColor();
  step.BrushStyle = List->GetBrushStyle();
  step.Pass = kept.Pass;
}

TFreshDrawing::TFreshDrawing() { ++Kept().FreshScopes; }
TFreshDrawing::~TFreshDrawing() { --Kept().FreshScopes; }

void ToggleRecording() {
  TDrawingContext& dc = DrawingContext;
  if (dc.Recording != 1) {
    dc.Recording = 1;
    dc.CurrentList = dc.SpareList != nullptr ? std::move(dc.SpareList) : std::make_unique<TShowAllDoc>();
    if (dc.StripMode == 0) ++Kept().Pass;
    return;
  }
  if (dc.StripMode == 0) DropOldSteps();
  dc.Recording = 0;
  std::unique_ptr<TShowAllDoc> list = std::move(dc.CurrentList);
  if (list == nullptr) return;
  list->DrawAll(dc.StripMode == 1 ? dc.WindowCanvas : dc.BufferCanvas);
  list->Reset();
  dc.SpareList = std::move(list);
}

}  // namespace board
