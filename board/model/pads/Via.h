#pragma once
// A via style: layer lookup, comparison, box and drawing of the vias placed in it.
// Coordinates and lengths in coordinate units (1/10000 mil), y up.

#include <cstdint>

#include "board/model/pads/BaseVia.h"
#include "board/model/display/Layer.h"
#include "geometry/GeoTypes.h"

namespace board {

class TVia : public TBaseVia {
 public:
  TVia() = default;

  // Equal Through, HoleSize, span and SolderMaskExpansion, and on layer 0 and every
  // copper layer of the span the same pad shape (kind and sizes) or none on both.
  // Name, tenting and how the stack mode lays the shapes out are not compared.
  // False for nil.
  bool IsSameStyle(const TVia* other) const;

  // The hole's square (half side HoleSize div 2) about (x, y), joined with the box of
  // every shape of layer 0 or of `layer` (every shape for layer 0) when includeShapes
  // is 1, widened by a non-zero clearance. True when the hole is positive or a shape
  // was boxed; false, with `box` not written, for a layer other than 0 outside the span.
  bool GetBox(std::int32_t clearance, std::uint8_t includeShapes, std::uint32_t layer, TRect& box, std::int32_t x,
              std::int32_t y) const;

  // Draws the style at (x, y) on the current layer of the current layer stack, then
  // its hole. currentOnly 1: the current layer's shape, or on a solder layer the
  // black opening of the top or bottom shape. currentOnly 0: the current layer's
  // shape when that layer is visible, else the shape of the first other shown
  // copper layer that has one. The colour is the layer's, or `colour` when
  // useColour is 1.
  void Draw(std::uint8_t canvasSel, std::uint8_t selected, std::int32_t x, std::int32_t y, std::uint8_t currentOnly,
            TColorValue colour, std::uint8_t useColour) const;
  // The filled hole in the via-hole colour (AltColour `colour` when useColour is 1).
  // Nothing when vias are hidden, via holes are switched off, the hole is not
  // positive or under 2 pixels, or, with currentOnly 1, the current layer is a
  // copper layer outside the span.
  void DrawHole(std::uint8_t canvasSel, TPoint position, std::uint8_t selected, std::uint8_t currentOnly,
                TColorValue colour, std::uint8_t useColour) const;
  // The hole straight onto the back buffer in white (filled for vias in draw mode 0,
  // outlined in draw mode 1), when its square crosses the view.
  void DrawHoleCircle(TPoint position) const;
  // DrawHoleCircle at (x, y), first mirrored about the board area's centre when
  // flip is 1.
  void DrawHoleAt(std::int32_t x, std::int32_t y, std::uint8_t flip) const;
  // Copies the screen area of the whole style placed at (x, y) from the back buffer
  // to the window.
  void RepaintFromBuffer(std::int32_t clientHeight, std::int32_t x, std::int32_t y) const;
};

}  // namespace board
