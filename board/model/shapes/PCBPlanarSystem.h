#pragma once
// The planar system: the container of free primitives (BasePCBPlanarSystem.h) with
// the operations that act on its shapes rather than on its lists: exchange for
// undo, renumbering, layer remapping, font registration, and drawing, selection,
// boxes and transforms of all shapes at once.
//
// Drawing and selection are gated by the drawing context (DrawingLayer.h): the
// current draw mode (one display mode per kind; a kind whose mode is "Hidden" is
// neither drawn nor selected), the object filter (one switch per kind) and the
// layer stack. Without a draw mode every kind counts as "Final", without a filter
// every kind as switched on; without a layer stack nothing is drawn or selected.
//
//   kind       gated by the draw mode's   display mode handed on   filter switch
//   text       Strings                    Strings                  Text
//   arc        Arcs                       Arcs                     Arc
//   circle     Fills                      the circle entry         Circle
//   line       Lines                      Lines                    Line
//   rectangle  Fills                      Fills                    Rectangle
//   polygon    Polygons                   Polygons                 Polygon
//
// Locked shapes are drawn, selected, moved and rotated like the others.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/shapes/BasePCBPlanarSystem.h"
#include "board/model/shapes/PCBShapeProtocol.h"
#include "geometry/GeoTypes.h"

namespace platform {
class Canvas;
}

namespace board {

class TDFontSystem;
class TExtendPolygon;
class TPCBBoardOutLine;
class TSchPCBView;

// The arguments of drawing a whole planar system.
struct TPlanarDrawArgs {
  // CanvasSel (the target), Force, DX, DY, Rotation, AltColour (the colour), UseAlt,
  // Flip and Ghost (thin) go to every shape as they are; Mode is the kind's.
  TShapeDrawArgs Shape;
  // 1: selected shapes are not drawn, except on the current layer outside single-layer mode.
  std::uint8_t SkipSelected = 0;
  std::uint8_t Direct = 0;       // handed to the texts: straight onto the canvas
  std::uint8_t SingleLayer = 0;  // 1: only the current layer and single-layer mechanical layers
};

template <TShapeOwnership Ownership>
class TPCBPlanarSystemOf : public TBasePCBPlanarSystemOf<Ownership> {
 public:
  using Selection = TPCBPlanarSystemOf<TShapeOwnership::Refers>;

  TPCBPlanarSystemOf() = default;

  // Finds this container's shape with the given shape's id and swaps the whole
  // contents of the two (not their selected flags); list positions stay. Undo
  // swaps a logged copy with the live shape this way. Nothing when no shape has
  // the id or for nil.
  void ExchangeText(TPCBText* shape);
  void ExchangeArc(TPCBArc* shape);
  void ExchangeCircle(TPCBCircle* shape);
  void ExchangeLine(TPCBLine* shape);
  void ExchangeRectangle(TPCBRectangle* shape);
  void ExchangePolygon(TPCBPolygon* shape);

  // Lines, arcs, circles, polygons, rectangles. Each per-kind renumbering gives a
  // non-empty list the ids 1, 2, 3 ... in list order and sets its counter to the
  // count; an empty list keeps its counter. Texts are never renumbered.
  void Renumber();
  void RenumberLines();
  void RenumberArcs();
  void RenumberCircles();
  void RenumberPolygons();
  void RenumberRectangles();

  // The Marked byte of every shape: lines, arcs, circles, rectangles, polygons, texts.
  void SetLayerMarks(std::uint8_t value);
  // Every unmarked shape on layer `from` goes to layer `to` and is marked, so a
  // later call never moves it again (texts, lines, arcs, circles, rectangles,
  // polygons). Reordering a layer stack clears the marks once, then calls this
  // per moved layer.
  void ChangeLayer(std::int32_t from, std::int32_t to);

  // Gives every text, in list order, the id of its font (height and face) in the
  // table: the first equal font, or a copy appended to the table whose id is the
  // table's new count (its low byte). The table stays the caller's.
  void RegisterFonts(TDFontSystem& fonts);

  // Measures the texts on the canvas with the view and rebuilds their corners;
  // rebuilds the arcs' and polygons' boxes and the outlines and boxes of circles,
  // lines and rectangles. Texts, arcs, circles, lines, rectangles, polygons.
  void UpdateOutlines(platform::Canvas* canvas, const TSchPCBView* view);

  // Texts, circles, lines, arcs, rectangles, polygons, each kind only when its gate
  // is not "Hidden", each list in order. A shape is drawn when its layer (its flip
  // layer for Flip 1) is current; off the current layer it is skipped when
  // SkipSelected is 1 and it is selected, and in single-layer mode skipped unless
  // the layer is a mechanical layer (type 49) with SingleLayerMode 1. Shown layers
  // and culling are each shape's own.
  void Draw(const TPlanarDrawArgs& args);
  // One kind, in the given display mode, without the gate.
  void DrawTexts(std::uint8_t mode, const TPlanarDrawArgs& args);
  void DrawArcs(std::uint8_t mode, const TPlanarDrawArgs& args);
  void DrawCircles(std::uint8_t mode, const TPlanarDrawArgs& args);
  void DrawLines(std::uint8_t mode, const TPlanarDrawArgs& args);
  void DrawRectangles(std::uint8_t mode, const TPlanarDrawArgs& args);
  void DrawPolygons(std::uint8_t mode, const TPlanarDrawArgs& args);

  // Click selection into the selection set, whose lists the caller has emptied:
  // lines, texts, rectangles, polygons, circles, arcs; a kind only when its filter
  // switch is on and its gate is not "Hidden"; a shape only when its display mode
  // is not "Hidden" and its layer is shown and selectable. Each shape gets its own
  // click selection (PCBShapeProtocol.h), which appends the shapes it leaves
  // selected to the set's list of the kind. Texts are tested with extend 0.
  void SelectAt(Selection& selection, std::uint8_t allFlag, const TPoint& point, std::uint8_t singleFlag,
                std::int32_t extend);
  void SelectLinesAt(Selection& selection, std::uint8_t allFlag, const TPoint& point, std::uint8_t singleFlag,
                     std::int32_t extend);
  void SelectTextsAt(Selection& selection, std::uint8_t allFlag, const TPoint& point, std::uint8_t singleFlag,
                     std::int32_t extend);
  void SelectRectanglesAt(Selection& selection, std::uint8_t allFlag, const TPoint& point, std::uint8_t singleFlag,
                          std::int32_t extend);
  void SelectPolygonsAt(Selection& selection, std::uint8_t allFlag, const TPoint& point, std::uint8_t singleFlag,
                        std::int32_t extend);
  void SelectCirclesAt(Selection& selection, std::uint8_t allFlag, const TPoint& point, std::uint8_t singleFlag,
                       std::int32_t extend);
  void SelectArcsAt(Selection& selection, std::uint8_t allFlag, const TPoint& point, std::uint8_t singleFlag,
                    std::int32_t extend);

  // Rubber-band selection: lines, texts, arcs, rectangles, polygons, circles, each
  // kind only when its filter switch is on and its gate is not "Hidden". A visited
  // kind's list in the selection set is emptied first; then every shape gets its
  // own rectangle selection. Lists of kinds not visited keep what they held.
  void SelectInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode, std::uint8_t selectMode);
  void SelectLinesInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode, std::uint8_t selectMode);
  void SelectTextsInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode, std::uint8_t selectMode);
  void SelectArcsInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode, std::uint8_t selectMode);
  void SelectRectanglesInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode,
                              std::uint8_t selectMode);
  void SelectPolygonsInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode, std::uint8_t selectMode);
  void SelectCirclesInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode, std::uint8_t selectMode);

  // The union of the boxes of all shapes, each refreshed first: lines, circles,
  // arcs, rectangles, polygons, then texts when includeTexts is 1 (measured on the
  // drawing context's current canvas with its view, when both are there), every
  // list from its last entry to its first. False, with `box` untouched, when no
  // box was taken. Each list given receives new pieces that the caller owns:
  // segments the two-point segments of lines and the outlines of rectangles and
  // polygons; contours those of circles and arcs (a full-turn arc as a circle);
  // texts a whole copy of every text taken.
  bool GetBoundRect(TRect& box, std::vector<std::unique_ptr<TExtendPolygon>>* segments,
                    std::vector<std::unique_ptr<TPCBBoardOutLine>>* contours,
                    std::vector<std::unique_ptr<TPCBText>>* texts, std::uint8_t includeTexts);
  // The same over the lines, circles, arcs, rectangles and polygons on one layer
  // (no texts); `box` is written only when one matched.
  bool GetLayerBox(std::int32_t layer, TRect& box);

  // Every shape by the offset: lines, arcs, rectangles, polygons, texts, circles.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // Every shape by the angle (degrees) about (x, y), or each about its own anchor
  // when aboutOwnAnchor is not 0: lines, arcs, circles, rectangles, polygons, texts.
  void Rotate(std::int32_t x, std::int32_t y, std::uint8_t aboutOwnAnchor, double angle);

  // Replays (undo 0) or undoes (undo 1) a move by (dx, dy) followed by a turn by
  // `angle` degrees about the centre, on the first shape of the kind with the id.
  // Undo turns by 360 - angle, then moves back. A zero angle turns nothing.
  void MoveRotateText(std::int32_t id, std::int32_t dx, std::int32_t dy, const TPoint& centre, double angle,
                      std::uint8_t undo);
  void MoveRotateArc(std::int32_t id, std::int32_t dx, std::int32_t dy, const TPoint& centre, double angle,
                     std::uint8_t undo);
  void MoveRotateCircle(std::int32_t id, std::int32_t dx, std::int32_t dy, const TPoint& centre, double angle,
                        std::uint8_t undo);
  void MoveRotateLine(std::int32_t id, std::int32_t dx, std::int32_t dy, const TPoint& centre, double angle,
                      std::uint8_t undo);
  void MoveRotateRectangle(std::int32_t id, std::int32_t dx, std::int32_t dy, const TPoint& centre, double angle,
                           std::uint8_t undo);
  void MoveRotatePolygon(std::int32_t id, std::int32_t dx, std::int32_t dy, const TPoint& centre, double angle,
                         std::uint8_t undo);

  // Turns the first shape of the kind with the id about (x, y) by `angle` degrees
  // for undo 0 and by -angle for undo 1 (other values do nothing).
  void RotateTextById(std::int32_t id, std::int32_t x, std::int32_t y, double angle, std::uint8_t undo);
  void RotateArcById(std::int32_t id, std::int32_t x, std::int32_t y, double angle, std::uint8_t undo);
  void RotateCircleById(std::int32_t id, std::int32_t x, std::int32_t y, double angle, std::uint8_t undo);
  void RotateLineById(std::int32_t id, std::int32_t x, std::int32_t y, double angle, std::uint8_t undo);
  void RotateRectangleById(std::int32_t id, std::int32_t x, std::int32_t y, double angle, std::uint8_t undo);
  void RotatePolygonById(std::int32_t id, std::int32_t x, std::int32_t y, double angle, std::uint8_t undo);

  // The selected flag of every arc, circle, polygon, rectangle and line; texts
  // keep theirs.
  void SetSelectedAll(std::uint8_t value);
};

// A board's, a footprint's or a clipboard's planar system: owns its shapes.
using TPCBPlanarSystem = TPCBPlanarSystemOf<TShapeOwnership::Owns>;
// A selection or rule-check set: refers to shapes another planar system owns.
using TPCBPlanarSelection = TPCBPlanarSystemOf<TShapeOwnership::Refers>;

extern template class TPCBPlanarSystemOf<TShapeOwnership::Owns>;
extern template class TPCBPlanarSystemOf<TShapeOwnership::Refers>;

}  // namespace board
