// Copying a scratch board into a document: layer codes kept or remapped along
// the stack's chain, origins, and the per-system copies.
#include <gtest/gtest.h>

#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BoardCopy.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/PCBBoardOption.h"

namespace board {
namespace {

// The line is a local that dies on return, so the tests that read lines back later depend on
// AddLine keeping its own copy.
void AddLineOn(TBrevanDatabase& db, std::int32_t layer) {
  TPCBLine line;
  line.SetLayer(layer);
  line.SetEndPoint({1000, 0});
  db.GetPlanarSystem().AddLine(&line, 0);
}

// Sets only the upward link. A stack is therefore described by each layer naming the code above
// it, and the caller has to make those links meet at layer 1 for a layer to be on the chain.
void UseLayer(TBrevanDatabase& db, std::int32_t code, std::int32_t above, std::uint8_t type) {
  TLayer* layer = db.GetLayerStack().GetLayer(code);
  layer->SetEnabled(1);
  layer->SetPrevLayer(above);
  layer->SetLayerType(type);
}

// The links give the chain 1, 9, 5, so 9 becomes code 2 and 5 becomes code 3, although 5 is the
// lower code. Layer 52 names 0 as its upper neighbour, stands outside the chain and keeps its
// code.
TEST(BoardCopy, RemapFollowsTheStackChain) {
  TBrevanDatabase source;
  UseLayer(source, 9, 1, 2);
  UseLayer(source, 5, 9, 3);
  UseLayer(source, 52, 0, 49);
  source.GetLayerStack().GetLayer(52)->SetName("Assembly");
  source.GetBoardOption().SetSheetX(-5);
  source.GetBoardOption().SetSheetY(7);
  source.SetOrigin({1000, 2000});
  AddLineOn(source, 9);
  AddLineOn(source, 5);

  TBrevanDatabase destination;
  // Read before the copy, because the remapped layers must keep the destination's colours while
  // taking over other settings.
  const TColorValue colour2 = destination.GetLayerStack().GetLayer(2)->GetColor();
  const TColorValue colour3 = destination.GetLayerStack().GetLayer(3)->GetColor();
  CopyBoardRemapLayers(destination, source);
  ASSERT_EQ(destination.GetLineCount(), 2);
  EXPECT_EQ(destination.GetLine(0)->GetLayer(), 2);  // from layer 9, first below the top
  EXPECT_EQ(destination.GetLine(1)->GetLayer(), 3);  // from layer 5
  EXPECT_EQ(destination.GetLine(0)->GetId(), 1);
  const TLayer* second = destination.GetLayerStack().GetLayer(2);
  EXPECT_EQ(second->GetEnabled(), 1);
  EXPECT_EQ(second->GetColor(), colour2);
  // The type arrives one higher than it was set in the source: 2 on layer 9 becomes 3 here, and 3
  // on layer 5 becomes 4 below.
  EXPECT_EQ(second->GetLayerType(), 3);
  EXPECT_EQ(destination.GetLayerStack().GetLayer(3)->GetColor(), colour3);
  EXPECT_EQ(destination.GetLayerStack().GetLayer(3)->GetLayerType(), 4);
  EXPECT_EQ(destination.GetLayerStack().GetLayer(52)->GetEnabled(), 1);
  EXPECT_EQ(destination.GetLayerStack().GetLayer(52)->GetName(), "Assembly");
  // The -5 given as sheet X already reads as 1000000 in the source, so the copy only carries that
  // number over; the 7 given for Y passes unchanged.
  EXPECT_EQ(source.GetBoardOption().GetAreaX(), 1000000);
  EXPECT_EQ(destination.GetBoardOption().GetAreaX(), 1000000);
  EXPECT_EQ(destination.GetBoardOption().GetAreaY(), 7);
  EXPECT_EQ(destination.GetOrigin(), (TPoint{0, 0}));  // remapping leaves the origin

  TBrevanDatabase kept;
  CopyBoard(kept, source);
  EXPECT_EQ(kept.GetOrigin(), (TPoint{1000, 2000}));
}

// Only layer 7 hangs from layer 1, so it takes code 2. Layers 4 and 3 name neighbours that are not
// in use, and come after the chain in rising code order, whatever order they were set up in.
TEST(BoardCopy, LayersOffTheChainFollowByCode) {
  TBrevanDatabase source;
  UseLayer(source, 7, 1, 2);
  UseLayer(source, 4, 30, 2);  // names a layer that is not in use
  UseLayer(source, 3, 40, 2);
  AddLineOn(source, 3);
  AddLineOn(source, 4);
  AddLineOn(source, 7);
  TBrevanDatabase destination;
  CopyBoardRemapLayers(destination, source);
  // Lines keep the order they were added in, so index 2 is the line from layer 7.
  EXPECT_EQ(destination.GetLine(2)->GetLayer(), 2);
  EXPECT_EQ(destination.GetLine(0)->GetLayer(), 3);
  EXPECT_EQ(destination.GetLine(1)->GetLayer(), 4);
}

}  // namespace
}  // namespace board

namespace board {
namespace {

// A class holds references to nets owned by class 0. The copy has to look each net up again in the
// destination, or "Power" would point into the source board.
TEST(BoardCopy, NetClassesAreRebuiltByNameAndPoursAppended) {
  TBrevanDatabase source;
  TNetSystem& nets = source.GetNetSystem();
  TSingleNet* vcc = nets.FindClassByID(0)->AddNewNet();
  vcc->SetName("VCC");
  TSingleNet* gnd = nets.FindClassByID(0)->AddNewNet();
  gnd->SetName("GND");
  TNetClass* power = nets.AddNewClass();
  power->SetName("Power");
  power->AddNetRef(vcc);
  power->AddNetRef(gnd);
  TSmartCopper pour;
  pour.SetNetId(gnd->GetNetID());
  source.GetSmartCopperSystem().AddSmartCopper(&pour);

  TBrevanDatabase destination;
  CopyBoard(destination, source);
  const TNetClass* copied = destination.GetNetSystem().FindClassByName("Power");
  ASSERT_NE(copied, nullptr);
  ASSERT_EQ(copied->GetNetCount(), 2);
  const TSingleNet* destVcc = destination.GetNetSystem().FindClassByID(0)->FindNetByName("VCC");
  ASSERT_NE(destVcc, nullptr);
  EXPECT_NE(destVcc, vcc);
  // Compares addresses, not names: the class must refer to the very net object that the
  // destination's class 0 holds.
  EXPECT_EQ(copied->FindNetByName("VCC"), destVcc);
  EXPECT_EQ(destination.GetSmartCopperSystem().GetSmartCopperCount(), 1);
}

}  // namespace
}  // namespace board
