#include "board/model/shapes/PCBText.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/ShowAllDoc.h"
#include "geometry/AnyAngleRect.h"
#include "geometry/GeoBasic.h"
#include "geometry/LineGeometry.h"
#include "geometry/PolygonGeometry.h"
#include "platform/Numerics.h"

namespace board {

using platform::Canvas;
using platform::CanvasFont;
using platform::CanvasPoint;
using platform::Extended;
using platform::TColor;

namespace {

// A sum kept in its low 32 bits, as the stored integer fields take it.
std::int32_t WrapTextValue(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

bool IsQuarterTurn(std::int32_t rotation) {
  return rotation == 0 || rotation == 900000 || rotation == 1800000 || rotation == 2700000 || rotation == 3600000;
}

}  // namespace

CanvasFont TPCBText::MeasureFont(const Canvas& canvas) const {
  CanvasFont font = canvas.GetFont();
  font.Name = Font.Name;
  font.Style = Font.Style;
  font.PixelsPerInch = Font.PixelsPerInch;
  font.SetSize(kMeasureSize);
  return font;
}

void TPCBText::Measure(Canvas& canvas, const TSchPCBView& view) {
  // Measured at a fixed size and scaled to Height: the font is drawn at the
  // view's screen length of Height, so its extents grow with that length, and
  // the box is the same at any zoom. Measured at the view's own size instead, a
  // view zoomed far out (as before the first fit) gives a font of a pixel or
  // two whose cell is far larger than the text drawn later.
  canvas.SetFont(MeasureFont(canvas));
  const platform::CanvasSize extent = canvas.TextExtent(Text);
  const auto toWorld = [this](std::int32_t pixels) {
    return platform::ClampToInt32(platform::Round(static_cast<Extended>(pixels) * Height / kMeasureSize));
  };
  SetBoxWidth(toWorld(extent.Width));
  SetBoxHeight(toWorld(extent.Height));
  SetTextWidth(platform::ClampToInt32(view.ToScreenLength(BoxWidth)));
  SetTextHeight(platform::ClampToInt32(view.ToScreenLength(BoxHeight)));
  // The outline and box follow the new extents: a text is culled, picked and
  // swept by them, and one left with an old (or never built) outline would be
  // drawn or picked where it is not.
  LayOut(0, 0);
}

void TPCBText::GetCorners(TPoint* points, std::int32_t last) const {
  if (points == nullptr || last < 0) return;
  const std::int32_t n = std::min(last, 3);
  const std::int32_t right = WrapTextValue(std::int64_t{LocationX} + BoxWidth);
  const std::int32_t bottom = WrapTextValue(std::int64_t{LocationY} - BoxHeight);
  const TPoint box[4] = {{LocationX, LocationY}, {right, LocationY}, {right, bottom}, {LocationX, bottom}};
  const double angle = static_cast<double>(static_cast<Extended>(Rotation) / 10000);
  for (std::int32_t i = 0; i <= n; ++i) {
    TPoint p = box[i];
    if (Mirror == 1) FlipPoint(&p, p.X, p.Y, LocationX, LocationY);
    // An unturned text (most of them: every pad number drawn) keeps its corners
    // as they are, which is what a turn by 0 gives, without the sine and cosine.
    if (Rotation == 0)
      points[i] = p;
    else
      RotatePoint(&points[i], p.X, p.Y, LocationX, LocationY, angle);
  }
}

std::array<TPoint, 4> TPCBText::GetCorners() const {
  std::array<TPoint, 4> corners{};
  GetCorners(corners.data(), 3);
  return corners;
}

void TPCBText::UpdateOutline(Canvas* canvas, const TSchPCBView* view, std::int32_t dx, std::int32_t dy) {
  if (canvas != nullptr && view != nullptr) {
    Measure(*canvas, *view);
    if (dx == 0 && dy == 0) return;  // laid out in place by the measure
  }
  LayOut(dx, dy);
}

void TPCBText::LayOut(std::int32_t dx, std::int32_t dy) {
  const std::array<TPoint, 4> corners = GetCorners();
  Outline.SetPointCount(4);
  for (std::int32_t i = 0; i < 4; ++i)
    Outline.SetPoint(i + 1, {WrapTextValue(std::int64_t{corners[i].X} + dx), WrapTextValue(std::int64_t{corners[i].Y} + dy)});
  UpdateBox();
}

TRect TPCBText::GetShiftedBox(std::int32_t dx, std::int32_t dy) const {
  const std::array<TPoint, 4> c = GetCorners();
  TRect box{c[0].X, c[0].Y, c[0].X, c[0].Y};
  for (const TPoint& p : c) {
    box.Left = std::min(box.Left, p.X);
    box.Right = std::max(box.Right, p.X);
    box.Top = std::max(box.Top, p.Y);
    box.Bottom = std::min(box.Bottom, p.Y);
  }
  return {WrapTextValue(std::int64_t{box.Left} + dx), WrapTextValue(std::int64_t{box.Top} + dy), WrapTextValue(std::int64_t{box.Right} + dx),
          WrapTextValue(std::int64_t{box.Bottom} + dy)};
}

TPoint TPCBText::TransformAnchor(const TShapeDrawArgs& args) const {
  TPoint anchor = TransformShapePoint({LocationX, LocationY}, args);
  if (IsShapeLayerMirrored(Layer)) anchor = BoardMirrorPoint(anchor);
  return anchor;
}

TRect TPCBText::GetTransformedBox(std::int32_t dx, std::int32_t dy, std::int32_t rotation, std::uint8_t flip) const {
  TShapeDrawArgs args;
  args.DX = dx;
  args.DY = dy;
  args.Rotation = rotation;
  args.Flip = flip;
  const TPoint a = TransformAnchor(args);
  return {WrapTextValue(std::int64_t{a.X} - BoxWidth), WrapTextValue(std::int64_t{a.Y} + BoxHeight), WrapTextValue(std::int64_t{a.X} + BoxWidth),
          WrapTextValue(std::int64_t{a.Y} - BoxHeight)};
}

bool TPCBText::HitTest(const TPoint& point, std::int32_t extend) const {
  // The four corners are grown as a rectangle (last index 3): with the closing point
  // in the list the rectangle would always count as axis-parallel and a turned text
  // would grow to its bounding box. Closed again after the growing.
  std::array<TPoint, 5> polygon{};
  for (std::int32_t i = 0; i < 4; ++i) Outline.GetPoint(i + 1, polygon[i]);
  PolygonExtendDistance(polygon.data(), 3, extend);
  polygon[4] = polygon[0];
  return IsPiontInPolygon(point.X, point.Y, polygon.data(), 4) == 1;
}

void TPCBText::Draw(const TShapeDrawArgs& args, std::uint8_t direct) {
  std::uint8_t overlay = 0;
  const TLayer* layer = GetShapeDrawLayer(Layer, args, &overlay);
  if (layer == nullptr) return;
  const TDrawingContext& dc = DrawingContext;
  if (dc.CurrentDrawMode == nullptr || dc.CurrentView == nullptr) return;
  if (dc.CurrentView->ToScreenLength(Height) <= 1) return;
  const TPoint anchor = TransformAnchor(args);
  const std::int32_t angle = WrapTextValue(std::int64_t{args.Rotation} + Rotation);
  if (direct != 0) {
    DrawDirect(args.CanvasSel == 1 ? dc.BufferCanvas : dc.WindowCanvas, dc.CurrentView, anchor, angle);
    return;
  }
  // Culled against the frame's view edges, never the strip window: by the
  // stored Box, or, drawn elsewhere than it stands (a footprint's text at its
  // component, a text of a mirrored layer), by the drawn anchor grown by the
  // box's extents both ways, which holds the text at any angle and mirror.
  if (args.Force != 1 && dc.ViewEdges != nullptr) {
    TRect cull = Box;
    if (args.IsTransformed() || anchor.X != LocationX || anchor.Y != LocationY) {
      const std::int64_t reach = std::int64_t{std::abs(BoxWidth)} + std::abs(BoxHeight);
      cull = {platform::ClampToInt32(anchor.X - reach), platform::ClampToInt32(anchor.Y + reach),
              platform::ClampToInt32(anchor.X + reach), platform::ClampToInt32(anchor.Y - reach)};
    }
    const TRect& edges = *dc.ViewEdges;
    if (IsRectCrossRectExcludeOnLine(cull.Left, cull.Top, cull.Right, cull.Bottom, edges.Left, edges.Top,
                                     edges.Right, edges.Bottom) != 1)
      return;
  }
  TDrawArgs style;
  style.CanvasSel = args.CanvasSel;
  style.Mode = dc.CurrentDrawMode->GetStringsMode();
  style.Colour = layer->GetColor();
  style.Selected = Selected;
  style.AltColour = args.AltColour;
  style.UseAlt = args.UseAlt;
  style.Ghost = args.Ghost;
  style.Overlay = overlay;
  // The leader to the link point is drawn only while the text itself is
  // selected, as DrawOnCanvas and RefreshScreenArea have it: a selected
  // component's texts are not, and a leader drawn for them would outlast the
  // erase of a lifted selection (it is always black) wherever it crosses
  // something else than the board's area.
  DrawText(style, Text, anchor, angle, Mirror, Height, Font, IsLinked == 1 && Selected == 1 ? 1 : 0,
           GetLinkPoint());
}

std::int64_t TPCBText::SetCanvasFont(Canvas& canvas, const TSchPCBView& view, TColor color) const {
  CanvasFont font = canvas.GetFont();
  font.Pitch = Font.Pitch;
  font.Charset = Font.Charset;
  font.Name = Font.Name;
  font.Color = color;
  font.Style = Font.Style;
  const std::int64_t length = view.ToScreenLength(Height);
  std::int64_t size = length;
  // The point size is meant at the text font's resolution; a canvas font without
  // one takes it unscaled.
  if (Font.PixelsPerInch != font.PixelsPerInch && font.PixelsPerInch != 0)
    size = platform::Round(static_cast<Extended>(length) * Font.PixelsPerInch / font.PixelsPerInch);
  font.SetSize(platform::ClampToInt32(size));
  canvas.SetFont(font);
  return length;
}

void TPCBText::DrawDirect(Canvas* canvas, const TSchPCBView* view, const TPoint& anchor, std::int32_t angle) {
  if (canvas == nullptr || view == nullptr) return;
  const CanvasPoint pixel = WorldToPixel(*view, anchor.X, anchor.Y);
  canvas->SetBkMode(platform::BkMode::Transparent);
  if (SetCanvasFont(*canvas, *view, Font.Color) <= 0) return;
  DrawRotatedText(*canvas, Text, pixel.X, pixel.Y, angle, Mirror);
  // The text font keeps what the canvas font had, its screen size included.
  CanvasFont drawn = canvas->GetFont();
  drawn.Escapement = 0;
  drawn.Orientation = 0;
  Font = drawn;
}

void TPCBText::DrawLink(Canvas& canvas, const TSchPCBView& view, const TPoint& anchor) const {
  const CanvasPoint from = WorldToPixel(view, anchor.X, anchor.Y);
  const CanvasPoint to = WorldToPixel(view, LinkX, LinkY);
  canvas.SetPenColor(platform::clBlack);
  canvas.SetPenStyle(platform::PenStyle::Dot);
  canvas.SetPenWidth(1);
  canvas.MoveTo(from.X, from.Y);
  canvas.LineTo(to.X, to.Y);
}

void TPCBText::DrawOnCanvas(Canvas* canvas, const TSchPCBView* view, std::uint8_t flip, std::uint8_t mode,
                            const TPoint& anchor, std::int32_t angle, TColorValue altColour, std::uint8_t useAlt,
                            std::uint8_t ghost) {
  if (canvas == nullptr || view == nullptr || DrawingContext.CurrentDrawMode == nullptr) return;
  TShapeDrawArgs layerArgs;
  layerArgs.Flip = flip;
  const TLayer* layer = GetShapeDrawLayer(Layer, layerArgs, nullptr);
  if (layer == nullptr) return;
  TColor color = Selected == 1 ? CurrentSelectionColor() : ToCanvasColor(useAlt == 1 ? altColour : layer->GetColor());
  const TColor savedBrushColor = canvas->GetBrushColor();
  const TColor savedPenColor = canvas->GetPenColor();
  const std::int32_t savedPenWidth = canvas->GetPenWidth();
  const platform::BrushStyle savedBrushStyle = canvas->GetBrushStyle();
  const platform::PenStyle savedPenStyle = canvas->GetPenStyle();
  if (mode == 0 || mode == 1) canvas->SetPenWidth(1);
  if (ghost == 1) color = useAlt == 1 ? ToCanvasColor(altColour) : platform::clWhite;
  const std::int64_t length = SetCanvasFont(*canvas, *view, color);
  canvas->SetPenColor(color);
  canvas->SetPenStyle(platform::PenStyle::Solid);
  canvas->SetBkMode(platform::BkMode::Transparent);
  if (length > 0) {
    const CanvasPoint pixel = WorldToPixel(*view, anchor.X, anchor.Y);
    DrawRotatedText(*canvas, Text, pixel.X, pixel.Y, angle, Mirror);
  }
  if (IsLinked == 1 && Selected == 1) DrawLink(*canvas, *view, anchor);
  canvas->SetBrushColor(savedBrushColor);
  canvas->SetPenColor(savedPenColor);
  canvas->SetPenWidth(savedPenWidth);
  canvas->SetBrushStyle(savedBrushStyle);
  canvas->SetPenStyle(savedPenStyle);
}

void TPCBText::RefreshScreenArea(std::int32_t clientHeight, std::int32_t dx, std::int32_t dy, std::int32_t rotation,
                                 std::uint8_t flip) {
  const TRect shifted = GetShiftedBox(0, 0);
  TRect box{};
  GetExtendDistanceBox(&box, shifted.Left, shifted.Top, shifted.Right, shifted.Bottom, kRefreshMargin);
  RefreshShapeArea(box, clientHeight, dx, dy, rotation, flip);
  if (IsLinked == 1 && Selected == 1) {
    TRect link{};
    ::GetBox(&link, LocationX, LocationY, LinkX, LinkY, 0);
    RefreshShapeArea(link, clientHeight, 0, 0, 0, 0);
  }
}

void TPCBText::MoveBy(std::int32_t dx, std::int32_t dy) {
  SetLocation({WrapTextValue(std::int64_t{LocationX} + dx), WrapTextValue(std::int64_t{LocationY} + dy)});
  Outline.MoveBy(dx, dy);
  UpdateBox();
}

void TPCBText::Rotate(std::int32_t x, std::int32_t y, double angle, std::uint8_t aboutAnchor) {
  if (angle == 0) return;
  if (aboutAnchor != 0) {
    x = LocationX;
    y = LocationY;
  }
  TPoint anchor{};
  RotatePoint(&anchor, LocationX, LocationY, x, y, angle);
  SetLocation(anchor);
  SetRotation(WrapTextValue(platform::Round(static_cast<Extended>(angle) * 10000) + Rotation));
  const Extended radians = static_cast<Extended>(angle) / 180 * kShapePi;
  Outline.Rotate(x, y, static_cast<double>(platform::Cos(radians)), static_cast<double>(platform::Sin(radians)));
  UpdateBox();
}

void TPCBText::Flip(const TPoint& axis) {
  SetLayer(GetShapeFlipLayer(Layer));
  if (!IsQuarterTurn(Rotation)) SetRotation(WrapTextValue(1800000 - std::int64_t{Rotation}));
  TPoint anchor{};
  FlipPoint(&anchor, LocationX, LocationY, axis.X, axis.Y);
  SetLocation(anchor);
  SetMirror(Mirror == 0 ? 1 : 0);
  // Laid out with the new mirror: the text is drawn on the other side of its
  // anchor now, and its outline goes with it.
  LayOut(0, 0);
}

}  // namespace board
