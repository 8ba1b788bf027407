/*
 * Compares via styles, measures them and paints them at a position that the caller passes in. Draw
 * picks a copper shape with the help of the current layer stack and ends with DrawHole, so the
 * hole lies over the copper. DrawHoleAt goes through DrawHoleCircle, which paints straight onto
 * the back buffer. The view, layer stack, colours and draw mode come from the shared
 * DrawingContext, which must be set up before any drawing. RepaintFromBuffer paints nothing new:
 * it takes its area from GetBox and copies what the buffer already holds.
 */
#include "board/model/pads/Via.h"

#include <algorithm>
#include <limits>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/shapes/PCBShapeProtocol.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/PCBsystemColor.h"
#include "geometry/GeoBasic.h"
#include "geometry/LineGeometry.h"
#include "platform/Canvas.h"
#include "platform/Numerics.h"

namespace board {

namespace {

constexpr TColorValue kMaskOpeningColour = RGB(0, 0, 0);

// Without a current draw mode vias count as final, so the callers need no nil test of their own.
std::uint8_t ViasMode() {
  const TPCBDrawMode* mode = DrawingContext.CurrentDrawMode;
  return mode != nullptr ? mode->GetViasMode() : std::uint8_t{dmFinal};
}

// The square of half side `half` about (x, y); Top is the larger y.
TRect SquareAbout(std::int64_t x, std::int64_t y, std::int64_t half) {
  // The sums are made in 64 bits and then clamped, so a square at the edge of the coordinate range
  // is cut off and does not wrap: x 2147483600 with half 100 gives a right edge of 2147483647.
  return {platform::ClampToInt32(x - half), platform::ClampToInt32(y + half), platform::ClampToInt32(x + half), platform::ClampToInt32(y - half)};
}

// Two missing shapes count as the same and one missing shape as a difference, so IsSameShape is
// reached only with two real shapes.
bool SamePan(const TPan* a, const TPan* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return TBasePan::IsSameShape(a, b);
}

}  // namespace

bool TVia::IsSameStyle(const TVia* other) const {
  if (other == nullptr) return false;
  if (Through != other->Through || HoleSize != other->HoleSize || StartLayer != other->StartLayer ||
      EndLayer != other->EndLayer || SolderMaskExpansion != other->SolderMaskExpansion)
    return false;
  // Comparing the first shapes' sizes alone merged styles whose kind, top, bottom or
  // mid-layer shapes differ; compare what each copper layer of the span shows.
  if (!SamePan(GetStackPan(0), other->GetStackPan(0))) return false;
  // The span is cut to the copper codes, because the loop asks for one shape per copper layer.
  // When nothing is left of it, the loop does not run and the earlier tests alone decide.
  const std::int32_t first = std::max(StartLayer, kTopLayer);
  const std::int32_t last = std::min(EndLayer, kBottomLayer);
  for (std::int32_t code = first; code <= last; ++code) {
    if (!SamePan(GetStackPan(code), other->GetStackPan(code))) return false;
  }
  return true;
}

bool TVia::GetBox(std::int32_t clearance, std::uint8_t includeShapes, std::uint32_t layer, TRect& box,
                  std::int32_t x, std::int32_t y) const {
  // A signed 64-bit copy holds every unsigned code, so the comparison with the signed span limits
  // is not made in unsigned arithmetic, where a negative limit would turn into a huge one.
  const std::int64_t code = layer;
  if (code != 0 && (code < StartLayer || code > EndLayer)) return false;
  // With a hole of 0 this is the bare point (x, y), and the joins below still stretch the result
  // from there, so the box takes in the via's centre.
  TRect result = SquareAbout(x, y, platform::Half(HoleSize));
  bool boxed = HoleSize > 0;
  if (includeShapes == 1) {
    for (const auto& pan : Pans) {
      // Shapes stored for layer 0 are kept for any requested layer, as they are not tied to a
      // single one.
      if (code != 0 && pan->GetLayer() != 0 && pan->GetLayer() != code) continue;
      const TRect part = pan->GetBox(0, x, y, 0, 1);
      ConnectRect(&result, result.Left, result.Top, result.Right, result.Bottom, part.Left, part.Top, part.Right,
                  part.Bottom, 0);
      boxed = true;
    }
  }
  // Widening comes after all the joins, so the clearance is added once around the whole figure.
  if (clearance != 0)
    GetExtendDistanceBox(&result, result.Left, result.Top, result.Right, result.Bottom, clearance);
  // The box is written even when neither hole nor shape was boxed; only the return value tells the
  // caller that it is empty.
  box = result;
  return boxed;
}

void TVia::Draw(std::uint8_t canvasSel, std::uint8_t selected, std::int32_t x, std::int32_t y,
                std::uint8_t currentOnly, TColorValue colour, std::uint8_t useColour) const {
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  if (stack == nullptr) return;
  const std::int32_t current = stack->GetCurrentLayerCode();
  const TLayer* layer = stack->GetLayer(current);
  const TPoint at{x, y};
  TDrawArgs style;
  style.CanvasSel = canvasSel;
  style.Mode = ViasMode();
  style.Selected = selected;
  // A via has no rotation; the drawn layer's output mirror flag moves it.
  auto drawOn = [&](const TPan& shape, const TLayer& on, TColorValue c, std::uint8_t overlay) {
    // The one style record is shared by all calls of this lambda, so the colour and overlay flag
    // are set anew for each shape.
    style.Colour = c;
    style.Overlay = overlay;
    shape.Draw(style, 1, 0, on.GetMirror(), at);
  };
  auto colourOf = [&](const TLayer& on) { return useColour == 1 ? colour : on.GetColor(); };

  const TPan* shape = GetLayerPan(static_cast<std::uint32_t>(current));
  if (currentOnly != 0) {
    if (layer != nullptr && shape != nullptr) {
      drawOn(*shape, *layer, colourOf(*layer), 1);
    } else if (layer != nullptr && (current == kTopSolder || current == kBottomSolder)) {
      // A solder layer for which GetLayerPan gave no shape borrows that of the copper layer on its
      // side. It is painted black even when the caller passed a colour of its own.
      const TPan* opening = GetLayerPan(current == kTopSolder ? kTopLayer : kBottomLayer);
      if (opening != nullptr) drawOn(*opening, *layer, kMaskOpeningColour, 1);
    }
  } else if (shape != nullptr) {
    // A shape on a hidden current layer is not replaced by one from another layer; just the hole
    // can still appear.
    if (layer != nullptr && layer->GetVisible() == 1) drawOn(*shape, *layer, colourOf(*layer), 1);
  } else {
    for (std::int32_t code = kTopLayer; code <= kBottomLayer; ++code) {
      if (code == current) continue;
      const TLayer* other = stack->GetLayer(code);
      if (other == nullptr || other->GetEnabled() != 1 || other->GetVisible() != 1) continue;
      const TPan* otherShape = GetLayerPan(static_cast<std::uint32_t>(code));
      if (otherShape == nullptr) continue;
      drawOn(*otherShape, *other, colourOf(*other), 0);
      break;
    }
  }
  // Comes last so that the copper does not cover the hole, and is reached even when no shape was
  // found.
  DrawHole(canvasSel, at, selected, currentOnly, colour, useColour);
}

void TVia::DrawHole(std::uint8_t canvasSel, TPoint position, std::uint8_t selected, std::uint8_t currentOnly,
                    TColorValue colour, std::uint8_t useColour) const {
  const TDrawingContext& dc = DrawingContext;
  const std::uint8_t mode = ViasMode();
  if (mode == dmHidden || HoleSize <= 0) return;
  if (dc.CurrentColors == nullptr || dc.CurrentColors->GetViaHoleShow() != 1) return;
  // A hole of exactly 2 pixels is still drawn. The view is tested first because the scale comes
  // from it.
  if (dc.CurrentView == nullptr || dc.CurrentView->ToScreenLength(HoleSize) < 2) return;
  if (currentOnly != 0 && dc.CurrentLayerStack != nullptr) {
    // The drill of a partial via does not reach the copper layers outside its span.
    const std::int32_t current = dc.CurrentLayerStack->GetCurrentLayerCode();
    // The span matters only while a copper layer is current: a via from 1 to 2 shows no hole on
    // layer 5, but on a layer that is not copper this test lets it through.
    if (current >= kTopLayer && current <= kBottomLayer && (current < StartLayer || current > EndLayer)) return;
  }
  TDrawArgs style;
  style.CanvasSel = canvasSel;
  style.Mode = mode;
  style.Colour = dc.CurrentColors->GetViaHoleColor();
  style.Selected = selected;
  style.AltColour = colour;
  style.UseAlt = useColour;
  style.Overlay = 1;
  DrawCircle(style, position, platform::Half(HoleSize), 1, 0);
}

void TVia::DrawHoleCircle(TPoint position) const {
  const TDrawingContext& dc = DrawingContext;
  platform::Canvas* canvas = dc.BufferCanvas;
  const std::uint8_t mode = ViasMode();
  if (mode == dmHidden || HoleSize < 1 || canvas == nullptr || dc.CurrentView == nullptr) return;
  const TRect box = SquareAbout(position.X, position.Y, platform::Half(HoleSize));
  const TRect* edges = dc.ViewEdges;
  // Without view edges there is nothing to clip against, so the hole counts as in view.
  const bool inView = edges == nullptr || IsRectCrossRectExcludeOnLine(box.Left, box.Top, box.Right, box.Bottom,
                                                                       edges->Left, edges->Top, edges->Right,
                                                                       edges->Bottom) == 1;

  // The pen and brush belong to a canvas that other drawing uses too, so their state is saved here
  // and put back at the end.
  const platform::TColor brushColor = canvas->GetBrushColor();
  const platform::BrushStyle brushStyle = canvas->GetBrushStyle();
  const platform::TColor penColor = canvas->GetPenColor();
  const std::int32_t penWidth = canvas->GetPenWidth();
  const platform::PenStyle penStyle = canvas->GetPenStyle();
  // In a mode other than these two the ellipse takes whatever pen and brush the canvas already
  // has.
  if (mode == dmFinal || mode == dmDraft) {
    canvas->SetBrushColor(platform::clWhite);
    canvas->SetBrushStyle(mode == dmFinal ? platform::BrushStyle::Solid : platform::BrushStyle::Clear);
    canvas->SetPenColor(platform::clWhite);
    canvas->SetPenStyle(platform::PenStyle::Solid);
    canvas->SetPenWidth(1);
  }
  if (inView) {
    const platform::CanvasPoint a = WorldToPixel(*dc.CurrentView, box.Left, box.Top);
    const platform::CanvasPoint b = WorldToPixel(*dc.CurrentView, box.Right, box.Bottom);
    canvas->Ellipse(a.X, a.Y, b.X, b.Y);
  }
  canvas->SetBrushColor(brushColor);
  canvas->SetBrushStyle(brushStyle);
  canvas->SetPenColor(penColor);
  canvas->SetPenWidth(penWidth);
  canvas->SetPenStyle(penStyle);
}

void TVia::DrawHoleAt(std::int32_t x, std::int32_t y, std::uint8_t flip) const {
  const TPoint at{x, y};
  DrawHoleCircle(flip == 1 ? BoardMirrorPoint(at) : at);
}

void TVia::RepaintFromBuffer(std::int32_t clientHeight, std::int32_t x, std::int32_t y) const {
  TRect box{};
  // The box is measured about the origin and moved afterwards in 64 bits: a left edge of -140000
  // placed at x 1000000 becomes 860000. Layer 0 takes in every shape, so the area does not depend
  // on the current layer.
  if (!GetBox(0, 1, 0, box, 0, 0)) return;
  box = {platform::ClampToInt32(static_cast<std::int64_t>(box.Left) + x), platform::ClampToInt32(static_cast<std::int64_t>(box.Top) + y),
         platform::ClampToInt32(static_cast<std::int64_t>(box.Right) + x), platform::ClampToInt32(static_cast<std::int64_t>(box.Bottom) + y)};
  const TDrawingContext& dc = DrawingContext;
  CopyScreenArea(box, clientHeight, dc.CurrentView, dc.WindowCanvas, dc.BufferCanvas);
}

}  // namespace board
