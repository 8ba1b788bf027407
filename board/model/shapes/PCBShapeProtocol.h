#pragma once
// What the six graphic primitives (arc, circle, line, text, rectangle, polygon)
// share: the arguments of their Draw, the layer, transform and culling steps of
// drawing, the refresh of the screen area under a shape, click and rubber-band
// selection, the layer a flipped shape takes, and the swap of two shapes.
// Everything reads the global drawing context (current layer stack, view,
// board options, canvases); without one, drawing and selection do nothing.

#include <cstdint>
#include <vector>

#include "board/model/display/Layer.h"
#include "geometry/GeoTypes.h"
#include "platform/Numerics.h"

namespace board {

// The primitives turn angles into radians with the full pi of the processor,
// not the geometry library's shortened one.
inline constexpr platform::Extended kShapePi = 3.14159265358979323846264338327950288L;

// Arguments of every primitive's Draw, in the order the callers give them.
struct TShapeDrawArgs {
  std::uint8_t CanvasSel = 0;  // 1 = BufferCanvas, any other value = WindowCanvas
  std::uint8_t Force = 0;      // 1 = skip the culling test
  std::uint8_t Mode = 0;       // display mode: 0 final (filled), 1 draft (outline), 2 hidden
  std::int32_t DX = 0;         // offset added to every point
  std::int32_t DY = 0;
  std::int32_t Rotation = 0;   // 1/10000 degree, about (DX, DY)
  TColorValue AltColour = 0;   // replaces the layer colour when UseAlt is 1
  std::uint8_t UseAlt = 0;
  std::uint8_t Flip = 0;       // 1 = mirrored about the vertical line through (DX, DY), on the flip layer
  std::uint8_t Ghost = 0;      // 1 = a one-pixel outline in AltColour (UseAlt 1) or white, no fill

  // Any of DX, DY, Rotation or Flip set: the culling box is then formed from
  // the transformed points instead of the cached Box.
  bool IsTransformed() const { return DX != 0 || DY != 0 || Rotation != 0 || Flip != 0; }
};

// The red that selection redraws pass as AltColour (not used, UseAlt is 0).
inline constexpr TColorValue kSelectionAltColour = RGB(255, 0, 0);

// Step 1 of Draw. The code drawn on is `layer`, or its flip layer when args.Flip
// is 1. Returns that layer of the current stack, or null when Draw must return
// (no stack, no such layer, or the layer not both Enabled and Visible).
// *overlay is 1 when the code is the stack's current layer.
const TLayer* GetShapeDrawLayer(std::int32_t layer, const TShapeDrawArgs& args, std::uint8_t* overlay);

// Step 2, first half: moved by (DX, DY), turned about (DX, DY) by Rotation / 10000
// degrees (skipped for 0), mirrored about the vertical line through (DX, DY)
// when Flip is 1.
TPoint TransformShapePoint(const TPoint& point, const TShapeDrawArgs& args);

// Step 2, second half: the shape's own layer (not the flip layer) has its Mirror
// flag set and board options are current, so its transformed points are mirrored
// about the centre of the board area (BoardMirrorPoint).
bool IsShapeLayerMirrored(std::int32_t layer);
// The point mirrored about the vertical line through (AreaX + AreaWidth div 2,
// AreaY + AreaHeight div 2) of the current board options; unchanged without them.
TPoint BoardMirrorPoint(const TPoint& point);

// Step 3: true when Force is 1 or the box crosses the cull window (IsBoxInView).
// The caller passes its cached Box, or the box of its transformed points when
// args.IsTransformed().
bool IsShapeInView(const TShapeDrawArgs& args, const TRect& box);

// Refresh of the screen area under a shape: `box` (the kind's untransformed box)
// is shifted by (dx, dy), its corners (left, top) and (right, bottom) turned about
// (dx, dy) by rotation / 10000 degrees when rotation is not 0 and mirrored about
// (dx, dy) when flip is 1, ordered again, and copied from BufferCanvas to
// WindowCanvas with the current view (CopyScreenArea). Nothing without a view.
void RefreshShapeArea(const TRect& box, std::int32_t clientHeight, std::int32_t dx, std::int32_t dy,
                      std::int32_t rotation, std::uint8_t flip);

// The layer a shape on `code` takes when flipped to the other side: the flip map
// of the current layer stack, or, when there is none, of a new stack of the 73
// default layers (so the top and bottom overlays 69 and 70 always swap, as do the
// copper sides, pastes and solder masks). The code is kept when the map has no
// layer for it (a mid layer beyond the used ones, an unknown code), so flipping
// twice always restores the layer.
std::int32_t GetShapeFlipLayer(std::int32_t code);

// Both selection operations act only on a shape whose layer is selectable
// (IsLayerSelectable of the current stack is 1).
bool IsShapeLayerSelectable(std::int32_t layer);
// Client height of the current view; 0 without one.
std::int32_t GetCurrentClientHeight();
// Arguments of a selection redraw into the back buffer: CanvasSel 1, Force 1,
// the given display mode, AltColour red, UseAlt 0, no transform.
TShapeDrawArgs SelectionRedrawArgs(std::uint8_t mode);
// Arguments of drawing a shape just selected by a click at once on the window:
// CanvasSel 0, Force 1, the given display mode, AltColour red, UseAlt 0.
TShapeDrawArgs SelectionShowArgs(std::uint8_t mode);

// The value clamped into int32, so a coordinate pushed past the plane's edge stays on it.
std::int32_t ClampShapeCoord(std::int64_t value);
// p + (dx, dy), each component clamped into int32.
TPoint OffsetShapePoint(const TPoint& p, std::int64_t dx, std::int64_t dy);
// (px, py) turned about (x, y) by the angle of cosine c and sine s:
// (Round(rx·c − ry·s + x), Round(ry·c + rx·s + y)) with r = p − (x, y), clamped into int32.
TPoint RotateShapePoint(std::int32_t px, std::int32_t py, std::int32_t x, std::int32_t y, double c, double s);

// Number of sides of the polygon that stands for a full circle of radius r:
// 8 up to 100000, 16 up to 500000, then 8 more for each further 500000 begun.
std::int32_t GetSegmentCount(std::int32_t radius);
// The regular polygon of GetSegmentCount(radius) vertices circumscribed about the
// circle, vertex 0 on the positive x axis and the others clockwise; appended to
// `points` (vertex 0 is not repeated).
void AppendCircumscribedPolygon(std::vector<TPoint>& points, const TPoint& centre, std::int32_t radius);

// The shape API the selection templates rely on (all of the six kinds have it):
//   std::int32_t GetLayer() const;  std::uint8_t GetSelected() const;
//   void SetSelected(std::uint8_t);  void Draw(const TShapeDrawArgs&);
//   void RefreshScreenArea(std::int32_t clientHeight, std::int32_t dx, std::int32_t dy,
//                          std::int32_t rotation, std::uint8_t flip);
//   bool HitTest(const TPoint& point, std::int32_t extend);   (SelectShapeAtPoint only)
// A list is any container of Shape* with push_back (the selection set's list of
// the kind; it refers and owns nothing). `mode` is the display mode of the
// redraws: 0, or the draw mode's entry for circles.

// Deselect: clear the flag, draw into the back buffer and refresh the screen area.
template <class Shape>
void DeselectShape(Shape& shape, std::uint8_t mode) {
  shape.SetSelected(0);
  shape.Draw(SelectionRedrawArgs(mode));
  shape.RefreshScreenArea(GetCurrentClientHeight(), 0, 0, 0, 0);
}

// Rubber-band selection. `shapeBox` is the kind's box (the arc's GetBoundRect,
// the text's corner box, ...). The shape matches when `rect` contains the box
// (edges included) for insideMode 1, and when it does not for any other value.
// selectMode 1: a match is selected (and redrawn when it was not) and appended
// to the list; any other shape is deselected when selected. selectMode not 1: a
// match is deselected when selected; others are left.
template <class Shape, class List>
void SelectShapeInRect(Shape& shape, List& list, const TRect& shapeBox, const TRect& rect,
                       std::uint8_t insideMode, std::uint8_t selectMode, std::uint8_t mode);

// Click selection. *select* sets the flag, appends the shape to the list and draws
// it at once on the window (SelectionShowArgs, no refresh); *deselect* as above.
//   allFlag 1, singleFlag 1: deselect when selected.
//   allFlag 1, singleFlag not 1: select when not selected.
//   allFlag not 1, no hit: a selected shape is deselected for singleFlag 1, else
//     appended to the list again (it stays selected).
//   allFlag not 1, hit: select, except that singleFlag 0 toggles (a selected
//     shape is deselected).
// The hit test is the kind's HitTest(point, extend), asked only when allFlag is not 1.
template <class Shape, class List>
void SelectShapeAtPoint(Shape& shape, List& list, std::uint8_t allFlag, const TPoint& point,
                        std::uint8_t singleFlag, std::int32_t extend, std::uint8_t mode);

// Swaps the contents of two shapes of one kind through a temporary (Assign three
// times). Assign never copies the selected flag, so each keeps its own. Nothing
// for nil.
template <class Shape>
void ExchangeShapes(Shape& shape, Shape* other) {
  if (other == nullptr) return;
  Shape temporary;
  temporary.Assign(&shape);
  shape.Assign(other);
  other->Assign(&temporary);
}

// ---- template definitions ----

bool IsBoxInsideSelectionRect(const TRect& shapeBox, const TRect& rect);

template <class Shape, class List>
void SelectShapeInRect(Shape& shape, List& list, const TRect& shapeBox, const TRect& rect,
                       std::uint8_t insideMode, std::uint8_t selectMode, std::uint8_t mode) {
  if (!IsShapeLayerSelectable(shape.GetLayer())) return;
  const bool inside = IsBoxInsideSelectionRect(shapeBox, rect);
  const bool matches = insideMode == 1 ? inside : !inside;
  if (selectMode == 1) {
    if (matches) {
      if (shape.GetSelected() == 0) {
        shape.SetSelected(1);
        shape.Draw(SelectionRedrawArgs(mode));
        shape.RefreshScreenArea(GetCurrentClientHeight(), 0, 0, 0, 0);
      }
      list.push_back(&shape);
    } else if (shape.GetSelected() != 0) {
      DeselectShape(shape, mode);
    }
  } else if (matches && shape.GetSelected() != 0) {
    DeselectShape(shape, mode);
  }
}

template <class Shape, class List>
void SelectShapeAtPoint(Shape& shape, List& list, std::uint8_t allFlag, const TPoint& point,
                        std::uint8_t singleFlag, std::int32_t extend, std::uint8_t mode) {
  if (!IsShapeLayerSelectable(shape.GetLayer())) return;
  const bool selected = shape.GetSelected() != 0;
  auto select = [&] {
    shape.SetSelected(1);
    list.push_back(&shape);
    shape.Draw(SelectionShowArgs(mode));
  };
  if (allFlag == 1) {
    if (singleFlag == 1) {
      if (selected) DeselectShape(shape, mode);
    } else if (!selected) {
      select();
    }
    return;
  }
  if (!shape.HitTest(point, extend)) {
    if (!selected) return;
    if (singleFlag == 1) {
      DeselectShape(shape, mode);
    } else {
      list.push_back(&shape);  // stays selected
    }
    return;
  }
  if (singleFlag != 0 || !selected) {
    select();
  } else {
    DeselectShape(shape, mode);
  }
}

}  // namespace board
