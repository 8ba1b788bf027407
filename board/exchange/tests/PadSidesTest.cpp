/*
 * Checks that FlipPadStackShapes exchanges the pad shapes of a component on the bottom side, layer
 * by layer, and leaves those of a top-side one alone. The tests give each layer its own shape
 * size, flip the stack and look the sizes up again by layer. The layer stack supplies the partner
 * of each inner layer, so inner layers are enabled before it is asked.
 */
#include <gtest/gtest.h>

#include <map>

#include "board/exchange/PadSides.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/pads/BaseVia.h"

namespace board {
namespace {

// Shape X size by the layer a lookup finds it under: 1 and 48 by position.
std::map<std::int32_t, std::int32_t> SizesByLayer(const TBaseVia& stack) {
  std::map<std::int32_t, std::int32_t> sizes;
  sizes[1] = stack.GetPan(1)->GetXSize();
  sizes[48] = stack.GetPan(2)->GetXSize();
  for (std::int32_t i = 3; i < stack.GetPanCount(); ++i) sizes[stack.GetPan(i)->GetLayer()] = stack.GetPan(i)->GetXSize();
  return sizes;
}

TEST(PadSides, FullStackShapesOfABottomComponentAreFlippedOnce) {
  TBrevanDatabase db;
  TLayerStack& layers = db.GetLayerStack();
  // With four inner layers in use, layer 2 has a partner other than itself; the asserts below make
  // sure of it, as a swap of a layer with itself would prove nothing.
  for (std::int32_t code = 2; code <= 5; ++code) layers.GetLayer(code)->SetEnabled(1);
  const std::int32_t flip2 = layers.GetFlipLayer(2);
  ASSERT_NE(flip2, 2);
  ASSERT_GE(flip2, 2);
  ASSERT_LE(flip2, 47);

  TBaseVia stack;
  // In this mode shapes 1 and 2 are the outer ones and further shapes are added by layer. Each
  // size is 100 times its layer code (48 gives 4800), so a size found later tells which layer it
  // came from.
  stack.SetStackMode(3);
  stack.GetPan(1)->SetXSize(100);
  stack.GetPan(2)->SetXSize(4800);
  TPan mid;
  mid.SetXSize(200);
  stack.AddPanCopyAtLayer(&mid, 2);
  mid.SetXSize(flip2 * 100);
  stack.AddPanCopyAtLayer(&mid, flip2);
  const auto before = SizesByLayer(stack);

  FlipPadStackShapes(stack, 1, layers);  // a top-side component keeps its shapes
  EXPECT_EQ(SizesByLayer(stack), before);

  FlipPadStackShapes(stack, 0, layers);
  auto after = SizesByLayer(stack);
  EXPECT_EQ(after[1], before.at(48));
  EXPECT_EQ(after[48], before.at(1));
  EXPECT_EQ(after[2], before.at(flip2));
  EXPECT_EQ(after[flip2], before.at(2));
  // The shapes change places but the layer codes of the two outer positions must not.
  EXPECT_EQ(stack.GetPan(1)->GetLayer(), 1);
  EXPECT_EQ(stack.GetPan(2)->GetLayer(), 48);

  FlipPadStackShapes(stack, 0, layers);
  EXPECT_EQ(SizesByLayer(stack), before);
}

TEST(PadSides, TopMiddleBottomExchangesTopAndBottomAndSimpleStaysPut) {
  TBrevanDatabase db;
  TBaseVia layered;
  layered.SetStackMode(2);
  layered.GetPan(1)->SetXSize(100);
  layered.GetPan(2)->SetXSize(4800);
  FlipPadStackShapes(layered, 0, db.GetLayerStack());
  EXPECT_EQ(layered.GetPan(1)->GetXSize(), 4800);
  EXPECT_EQ(layered.GetPan(2)->GetXSize(), 100);
  TBaseVia simple;
  simple.GetPan(0)->SetXSize(300);
  FlipPadStackShapes(simple, 0, db.GetLayerStack());
  EXPECT_EQ(simple.GetPanCount(), 1);
  EXPECT_EQ(simple.GetPan(0)->GetXSize(), 300);
}

}  // namespace
}  // namespace board
