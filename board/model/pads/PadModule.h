#pragma once
// The live pad stack of the editors: TPan shapes with outlines, copies between the
// two forms, the hole figure, drawing on the current layer and boxes.

#include <cstdint>

#include "board/model/display/Layer.h"
#include "board/model/pads/Pan.h"
#include "board/model/pads/PurePadModule.h"
#include "geometry/GeoTypes.h"

namespace board {

extern template class TPadModuleCommon<TPan>;

// Arguments of TPadModule::Draw and DrawWithExpansions.
struct TPadStackDrawArgs {
  std::uint8_t Target = 1;          // canvas selector: 1 BufferCanvas, else WindowCanvas
  std::uint8_t Selected = 0;
  std::uint8_t NoHole = 0;          // 1: no hole drawn
  std::uint8_t UseOwnRotation = 0;  // 1: the stack's Rotation and HoleRotation; else Rotation below
  std::uint8_t MaskMode = 0;        // Draw: 0 other layers stand in, 1 mask layers take mask figures
  std::int32_t Rotation = 0;        // 1/10000 degree, used when UseOwnRotation is not 1
  TPoint Location{0, 0};            // of the hole; the copper is offset from it
  std::uint8_t AsIs = 1;            // 0: placed on the other side (shapes looked up flipped, figures mirrored)
};

class TPadModule : public TPadModuleCommon<TPan> {
 public:
  TPadModule() = default;

  // False for nil, and when skipDuplicate is 1 and a shape of equal kind and sizes
  // (any layer) is already there; else appends a new shape with the source's Layer,
  // sizes and Shape, its outline built.
  bool AddPan(const TBasePan* shape, std::uint8_t skipDuplicate);
  // Some shape has equal Shape, XSize and YSize. False for nil or an empty list.
  bool HasSameShape(const TBasePan* shape) const;

  // Clear the shapes, copy every field but Id (Name only when the source's is not
  // empty), then AddPan(shape, 0) of every source shape. Nothing for nil.
  void AssignFromPure(const TPurePadModule* source);
  void Assign(const TPadModule* source);
  // As Assign, the shapes through AddPanForLayer with their own layers.
  void CopyFrom(const TPadModule* source);
  // Fills a data-only pad stack through its setters (shapes cleared first; Id not
  // copied; SetSMD makes a surface-mount target Simple without hole), then appends
  // each shape with its AddPan. Nothing for nil.
  void ConvertToPure(TPurePadModule* target) const;

  // The hole figure at `location`: HoleSize x HoleYSize of HoleShape, a round hole
  // always as an obround (equal sizes: length 0, both end centres at the location).
  TPadFigure ComputeHolePoints(std::int32_t rotation, std::uint8_t notMirrored, std::uint8_t boardMirror,
                               TPoint location) const;
  // The hole in the pad-hole colour through the drawing layer. Nothing when pads
  // are hidden, a hole size is not positive, holes are switched off, or the hole is
  // less than 2 pixels wide on screen.
  void DrawHole(std::uint8_t target, TPoint location, std::uint8_t notMirrored, std::uint8_t selected,
                std::int32_t rotation) const;
  // The hole straight onto the back buffer in white (filled in draw mode 0,
  // outlined in draw mode 1), when its box crosses the view.
  void DrawHoleOnCanvas(TPoint location, std::uint8_t notMirrored, std::int32_t rotation) const;
  // DrawHoleOnCanvas with rotation + HoleRotation - Rotation brought into
  // [0, 3600000) by one step.
  void DrawHoleAt(TPoint location, std::int32_t rotation) const;

  // Draws the stack on the current layer of the current layer stack: its shape
  // there, or (MaskMode 0) the first other copper layer's shape, or (MaskMode 1,
  // on a paste or solder layer) the mask figure, the copper shape with each edge
  // moved by the expansion; then the hole when something was drawn.
  void Draw(const TPadStackDrawArgs& args) const;
  // The current layer only: on a mask layer the mask figure, with the caller's
  // paste or solder amount when usePaste or useSolder is 1; elsewhere its shape.
  // The hole follows whether or not copper was drawn. MaskMode is not read.
  void DrawWithExpansions(const TPadStackDrawArgs& args, std::int32_t pasteValue, std::int32_t solderValue,
                          std::uint8_t usePaste, std::uint8_t useSolder) const;
  // The stack's shape on the given layer alone, in the given colour with that
  // layer's mirror, without hole: nothing when the stack has no shape of size
  // there or the layer is not shown. True when the shape was drawn.
  bool DrawShapeOnLayer(const TPadStackDrawArgs& args, std::int32_t layer, TColorValue colour) const;

  // The box of the hole (at `location`, not widened by the clearance) joined with
  // that of every shape (layer 0) or of GetLayerPan(layer, 1), all moved by the
  // copper offset. False, with `box` not to be used, when nothing was boxed.
  bool GetBox(std::int32_t clearance, std::int32_t layer, std::uint8_t notMirrored, TPoint location,
              TRect& box) const;
};

}  // namespace board
