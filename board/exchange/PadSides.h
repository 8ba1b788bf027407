#pragma once
// Putting the shapes of a pad stack or via style on the other side of the board,
// for pads and vias of a bottom-side component read from a Protel file.

#include <cstdint>

namespace board {

class TLayerStack;
class TBaseVia;
class TPadModule;

// For a bottom-side component (side 0) only. Top-middle-bottom: the top and
// bottom shapes exchange their contents. Full stack: the same, and every
// mid-layer shape moves to its flip layer, each exactly once (so a pair of
// layers exchanges its shapes instead of being exchanged back). A shape whose
// flip layer lies beyond the used layers stays where it is.
void FlipPadStackShapes(TPadModule& stack, std::uint8_t side, const TLayerStack& layers);
void FlipPadStackShapes(TBaseVia& stack, std::uint8_t side, const TLayerStack& layers);

}  // namespace board
