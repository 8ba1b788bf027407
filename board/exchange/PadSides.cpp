#include "board/exchange/PadSides.h"

#include "board/model/display/LayerStack.h"
#include "board/model/pads/BaseVia.h"
#include "board/model/pads/PadModule.h"

namespace board {

namespace {

// Pans[1] is the top shape and Pans[2] the bottom one in both layered modes;
// they are found by position, so their layer codes stay put.
template <class Stack>
void FlipShapes(Stack& stack, std::uint8_t side, const TLayerStack& layers) {
  const std::uint8_t mode = stack.GetStackMode();
  if (side != 0 || (mode != 2 && mode != 3)) return;
  auto* top = stack.GetPan(1);
  auto* bottom = stack.GetPan(2);
  if (top != nullptr && bottom != nullptr) {
    const std::int32_t topLayer = top->GetLayer();
    const std::int32_t bottomLayer = bottom->GetLayer();
    top->Swap(bottom);
    top->SetLayer(topLayer);
    bottom->SetLayer(bottomLayer);
  }
  if (mode != 3) return;
  for (std::int32_t i = 3; i < stack.GetPanCount(); ++i) {
    auto* pan = stack.GetPan(i);
    const std::int32_t layer = pan->GetLayer();
    if (layer < 2 || layer > 47) continue;
    const std::int32_t flip = layers.GetFlipLayer(layer);
    if (flip >= 2 && flip <= 47) pan->SetLayer(flip);
  }
}

}  // namespace

void FlipPadStackShapes(TPadModule& stack, std::uint8_t side, const TLayerStack& layers) {
  FlipShapes(stack, side, layers);
}

void FlipPadStackShapes(TBaseVia& stack, std::uint8_t side, const TLayerStack& layers) {
  FlipShapes(stack, side, layers);
}

}  // namespace board
