/*
 * Pins down the default values of the Gerber settings and of a single aperture, along with how
 * apertures are copied, the output folder is stored, layer pairs are looked up and the lists are
 * emptied. Each test builds its own objects, so the tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "board/editor/outputs/GerberSetup.h"

namespace board {
namespace {

TEST(GerberSetupTest, NewApertureIsD10RoundAnyUse) {
  TDCode code;
  EXPECT_EQ(code.GetDCodeNumber(), 10);
  EXPECT_EQ(code.GetShape(), 'C');
  EXPECT_EQ(code.GetUsage(), 'A');
  // Sizes are in board units of 1/10000 mil, so 100000 is 10 mil.
  EXPECT_EQ(code.GetXSize(), 100000);
  EXPECT_EQ(code.GetYSize(), 100000);
  EXPECT_EQ(code.GetDiameter(), 100000);
  EXPECT_EQ(code.GetHoleSize(), 0);
  EXPECT_EQ(code.GetReliefEntries(), 4);
}

TEST(GerberSetupTest, AssignCopiesTheReliefFields) {
  TDCode relief;
  relief.SetIsRelief(1);
  relief.SetReliefSpokes(2);
  relief.SetReliefBarLength(123456);
  relief.SetDCodeNumber(17);
  TDCode copy;
  copy.Assign(&relief);
  EXPECT_EQ(copy.GetIsRelief(), 1);
  EXPECT_EQ(copy.GetReliefSpokes(), 2);
  EXPECT_EQ(copy.GetReliefBarLength(), 123456);
  EXPECT_EQ(copy.GetDCodeNumber(), 17);
  // A null source must leave the target as it was, so the D code copied above is still 17.
  copy.Assign(nullptr);
  EXPECT_EQ(copy.GetDCodeNumber(), 17);
}

TEST(GerberSetupTest, CamPathKeepsItsSpellingAgainstACaseChange) {
  TGerberSetup setup;
  setup.SetCamPath("/home/u/Board/CamFiles/");
  // This path differs from the stored one only in letter case, so the first spelling has to
  // survive. The next path differs in its letters and does replace it.
  setup.SetCamPath("/HOME/U/board/camfiles/");
  EXPECT_EQ(setup.GetCamPath(), "/home/u/Board/CamFiles/");
  setup.SetCamPath("/tmp/Other/");
  EXPECT_EQ(setup.GetCamPath(), "/tmp/Other/");
}

TEST(GerberSetupTest, LayerPairsAreFoundInEitherOrderAndListsEmpty) {
  TGerberSetup setup;
  EXPECT_FALSE(setup.HasLayerPair(1, 48));
  auto pair = std::make_unique<TGerberLayerPairs>();
  pair->SetFirstLayer(1);
  pair->SetSecondLayer(48);
  setup.DrillDrawingPairs().push_back(std::move(pair));
  EXPECT_TRUE(setup.HasLayerPair(48, 1));
  EXPECT_TRUE(setup.HasLayerPair(1, 48));
  EXPECT_FALSE(setup.HasLayerPair(1, 2));
  // The guide pairs are not searched.
  auto guide = std::make_unique<TGerberLayerPairs>();
  guide->SetFirstLayer(1);
  guide->SetSecondLayer(2);
  setup.DrillGuidePairs().push_back(std::move(guide));
  EXPECT_FALSE(setup.HasLayerPair(1, 2));
  // With this entry all three lists hold something, so the empty checks below depend on the Clear
  // calls.
  setup.Apertures().push_back(std::make_unique<TDCode>());
  setup.ClearApertures();
  setup.ClearDrillDrawingPairs();
  setup.ClearDrillGuidePairs();
  EXPECT_TRUE(setup.Apertures().empty());
  EXPECT_TRUE(setup.DrillDrawingPairs().empty());
  EXPECT_TRUE(setup.DrillGuidePairs().empty());
}

TEST(GerberSetupTest, DefaultsOfTheScalarSettings) {
  TGerberSetup setup;
  EXPECT_EQ(setup.GetUnits(), 0);
  EXPECT_EQ(setup.GetFormat(), 1);
  // In board units 1000000 is 100 mil, and the film size below, 210000000, is 21 inches.
  EXPECT_EQ(setup.GetMaxApertureSize(), 1000000);
  EXPECT_EQ(setup.GetFilmSizeX(), 210000000);
  EXPECT_EQ(setup.GetZeroSuppression(), 2);
  EXPECT_EQ(setup.GetDrillSymbolSize(), 500000);
  EXPECT_EQ(setup.GetLayerStack(), nullptr);
  EXPECT_TRUE(setup.GetCamPath().empty());
}

}  // namespace
}  // namespace board
