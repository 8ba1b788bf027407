// The twelve generators against the worked examples and edge cases of their
// kinds: pads (designator, number, place), outline lines and arcs, and the pad
// stacks the pads end on.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/model/pads/PadModule.h"
#include "libraries/footprint/wizards/tests/WorkedExamples.h"

namespace fotrel {
namespace {

using namespace fotrel::testing;

// Carries no state of its own. Each row of Examples() becomes one test that generates a fresh
// footprint from its Kind and Setup, so the rows do not depend on each other.
class WorkedExample : public ::testing::TestWithParam<TExample> {};

TEST_P(WorkedExample, PadsAndOutline) {
  const TExample& example = GetParam();
  const auto footprint = Generated(example.Kind, example.Setup);
  // Fatal on purpose: the loop below dereferences GetPad(index), and an index from the example may
  // not exist when the count is wrong.
  ASSERT_EQ(footprint->GetPadCount(), example.PadCount);
  for (const auto& [index, place] : example.Pads) {
    EXPECT_EQ(PlaceOf(*footprint->GetPad(index)), place) << "pad index " << index;
  }
  // Lines and arcs are compared as whole results, so an extra one fails as well as a missing one.
  // Pads are only compared at the indexes the example lists.
  EXPECT_EQ(LinesOf(*footprint), example.Lines);
  EXPECT_EQ(ArcsOf(*footprint), example.Arcs);
  // The expected width is fixed here and not taken from the example, so a Setup has to leave the
  // outline at 10 mil. The edge connector is the exception because its record starts with an
  // outline width of 0.
  for (std::int32_t i = 0; i < footprint->GetLineCount(); ++i) {
    EXPECT_EQ(footprint->GetLine(i)->GetWidth(), example.Kind == wkEdgeConnector ? 0 : Mil(10));
  }
}

// The row's Name becomes the last part of the test name, so gtest needs it unique in the table and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Generators, WorkedExample, ::testing::ValuesIn(Examples()),
                         [](const ::testing::TestParamInfo<TExample>& info) { return info.param.Name; });

// ---- pad stacks ----

// A pad's shape on a layer as "XxY kind" in mil, "-" without one.
std::string ShapeText(const board::TPad& pad, std::int32_t layer) {
  // A missing shape and a shape of size zero are different results: an SMD pad reads "-" on the
  // bottom, while an edge connector pad reads "0x0" on the side it does not use.
  const board::TPan* shape = pad.GetLayerPan(layer, 1);
  if (shape == nullptr) return "-";
  // Sizes are stored at 10000 units to the mil, and the integer division drops a fraction: 1000000
  // reads "100", but 255000 would read "25". Every shape other than kPanRectangle reads "round".
  return std::to_string(shape->GetXSize() / 10000) + "x" + std::to_string(shape->GetYSize() / 10000) +
         (shape->GetShape() == board::kPanRectangle ? " rect" : " round");
}

// Stack mode, SMD flag, hole sizes in mil, rotation, and the top, middle and
// bottom shapes of a pad.
std::string StackText(const board::TPad& pad) {
  // Layers 1, 0 and 48 are read in that order, which gives top, middle, bottom. The rotation is
  // printed as stored, without the division used for sizes, so a turned quad pad reads "rot
  // 900000".
  return "mode " + std::to_string(pad.GetStackMode()) + (pad.GetIsSMD() ? " smd" : "") + " hole " +
         std::to_string(pad.GetHoleSize() / 10000) + "x" + std::to_string(pad.GetHoleYSize() / 10000) + " rot " +
         std::to_string(pad.GetRotation()) + " | " + ShapeText(pad, 1) + " | " + ShapeText(pad, 0) + " | " +
         ShapeText(pad, 48);
}

// One row of the pad stack table. An empty Setup keeps the record's defaults, and an empty Pads
// map leaves only StackCount and the binding of the pads to be checked.
struct TStackCase {
  std::string Name;
  std::int32_t Kind;
  TSetup Setup;
  std::int32_t StackCount;
  std::map<std::int32_t, std::string> Pads;  // by list index
};

// Stateless like WorkedExample; it is a separate class because a gtest fixture is tied to one
// parameter type.
class PadStacks : public ::testing::TestWithParam<TStackCase> {};

// Checks three things for a row: how many stacks the footprint's table holds, how selected pads
// look, and that each pad's pointer and stack id lead to the same stack.
TEST_P(PadStacks, ShapesHolesAndSharing) {
  const TStackCase& row = GetParam();
  const auto footprint = Generated(row.Kind, row.Setup);
  // The count shows that equal pads share a stack. The ten DIP pads need two, a rectangular one
  // for pad 1 and a round one for the other nine; a stack for each pad would give ten.
  EXPECT_EQ(footprint->GetPadModuleSystem().GetCount(), row.StackCount);
  for (const auto& [index, text] : row.Pads) EXPECT_EQ(StackText(*footprint->GetPad(index)), text) << index;
  // Every pad stays bound to a pad stack of its own footprint's table.
  for (std::int32_t i = 0; i < footprint->GetPadCount(); ++i) {
    const board::TPad* pad = footprint->GetPad(i);
    // Null has to be ruled out first, since a lookup that also gave null would compare equal on
    // the next line.
    ASSERT_NE(pad->GetPadModule(), nullptr) << i;
    EXPECT_EQ(footprint->GetPadModuleSystem().FindById(pad->GetPadStackId()), pad->GetPadModule()) << i;
  }
}

// The stack counts follow from how pads differ. The quad needs three: the first pad, the other
// turned pads and the unturned ones; with OtherPadShape "Rounded" the first pad no longer differs
// and two remain. The edge connector needs four, because first and other pads differ on each side;
// with 25 pads a side, list index 25 is the first pad of the bottom side.
const std::vector<TStackCase> kStackCases = {
    {"Dip", wkDIP, {}, 2,
     {{0, "mode 2 hole 25x25 rot 0 | 100x50 rect | 100x50 rect | 100x50 rect"},
      {9, "mode 2 hole 25x25 rot 0 | 100x50 round | 100x50 round | 100x50 round"}}},
    // A hole size other than the pad stack's default still gives round drills.
    {"DipHoleOfThirtyMil", wkDIP, [](TWizardComp& w) { w.GetDIP().SetHoleSize(Mil(30)); }, 2,
     {{0, "mode 2 hole 30x30 rot 0 | 100x50 rect | 100x50 rect | 100x50 rect"},
      {1, "mode 2 hole 30x30 rot 0 | 100x50 round | 100x50 round | 100x50 round"}}},
    {"Sop", wkSOP, {}, 2,
     {{0, "mode 1 smd hole 0x0 rot 0 | 100x50 rect | 100x50 rect | -"},
      {5, "mode 1 smd hole 0x0 rot 0 | 100x50 round | 100x50 round | -"}}},
    {"EdgeConnector", wkEdgeConnector, {}, 4,
     {{0, "mode 2 hole 0x0 rot 0 | 50x200 round | 0x0 round | 0x0 round"},
      {1, "mode 2 hole 0x0 rot 0 | 50x200 rect | 0x0 rect | 0x0 rect"},
      {10, "mode 2 hole 0x0 rot 0 | 50x200 rect | 0x0 rect | 0x0 rect"},
      {25, "mode 2 hole 0x0 rot 0 | 0x0 round | 0x0 round | 50x200 round"},
      {26, "mode 2 hole 0x0 rot 0 | 0x0 rect | 0x0 rect | 50x200 rect"}}},
    {"Bga", wkBGA, {}, 1, {{0, "mode 1 smd hole 0x0 rot 0 | 50x50 round | 50x50 round | -"}}},
    {"Sbga", wkSBGA, {}, 1, {{47, "mode 1 smd hole 0x0 rot 0 | 50x50 round | 50x50 round | -"}}},
    {"Pga", wkPGA, {}, 2,
     {{0, "mode 2 hole 25x25 rot 0 | 50x50 rect | 50x50 rect | 50x50 rect"},
      {55, "mode 2 hole 25x25 rot 0 | 50x50 round | 50x50 round | 50x50 round"}}},
    {"PgaHoleOfThirtyMil", wkPGA, [](TWizardComp& w) { w.GetPGA().SetHoleSize(Mil(30)); }, 2,
     {{0, "mode 2 hole 30x30 rot 0 | 50x50 rect | 50x50 rect | 50x50 rect"},
      {1, "mode 2 hole 30x30 rot 0 | 50x50 round | 50x50 round | 50x50 round"}}},
    {"Spga", wkSPGA, {}, 2,
     {{0, "mode 2 hole 25x25 rot 0 | 50x50 rect | 50x50 round | 50x50 round"},
      {47, "mode 2 hole 25x25 rot 0 | 50x50 round | 50x50 round | 50x50 round"}}},
    {"Quad", wkQUAD, {}, 3,
     {{0, "mode 1 smd hole 0x0 rot 900000 | 25x100 round | 25x100 round | -"},
      {1, "mode 1 smd hole 0x0 rot 900000 | 25x100 rect | 25x100 rect | -"},
      {10, "mode 1 smd hole 0x0 rot 0 | 25x100 rect | 25x100 rect | -"}}},
    {"QuadAllRounded", wkQUAD, [](TWizardComp& w) { w.GetQUAD().SetOtherPadShape("Rounded"); }, 2, {}},
    {"Lcc", wkLCC, {}, 3, {{0, "mode 1 smd hole 0x0 rot 900000 | 25x100 round | 25x100 round | -"}}},
    {"CapacitorThroughHole", wkCapacitor, {}, 1,
     {{1, "mode 2 hole 28x28 rot 0 | 50x50 round | 50x50 round | 50x50 round"}}},
    {"CapacitorSurfaceMount", wkCapacitor, [](TWizardComp& w) { w.SetMounting(kSurfaceMount); }, 1,
     {{1, "mode 1 smd hole 0x0 rot 0 | 100x50 rect | 100x50 rect | -"}}},
    {"DiodeMidPadWidest", wkDiode, [](TWizardComp& w) { w.GetDiodeThroughHole().SetMidPadXSize(Mil(60)); }, 1,
     {{1, "mode 2 hole 28x28 rot 0 | 50x50 round | 60x50 round | 50x50 round"}}},
    {"DiodeSurfaceMount", wkDiode, [](TWizardComp& w) { w.SetMounting(kSurfaceMount); }, 1,
     {{0, "mode 1 smd hole 0x0 rot 0 | 100x50 rect | 100x50 rect | -"}}},
    {"ResistorThroughHole", wkResistor, {}, 1,
     {{1, "mode 2 hole 25x25 rot 0 | 50x50 round | 50x50 round | 50x50 round"}}},
    {"ResistorSurfaceMountHasNoHole", wkResistor,
     [](TWizardComp& w) {
       // Selects the surface mount variant; under the default "Through Hole" the record changed on
       // the next line would not be the one in use.
       w.SetMounting(kSurfaceMount);
       // Each record has a HoleSize field, even one for pads without holes. The 30 mil set here
       // must not reach the pads, which are expected with hole 0x0.
       w.GetResistorSurfaceMount().SetHoleSize(Mil(30));
     },
     1, {{0, "mode 1 smd hole 0x0 rot 0 | 100x50 rect | 100x50 rect | -"},
         {1, "mode 1 smd hole 0x0 rot 0 | 100x50 rect | 100x50 rect | -"}}},
};

// The prefix is the same for each suite in this file; the fixture name keeps them apart, as in
// Generators/PadStacks.ShapesHolesAndSharing/Dip.
INSTANTIATE_TEST_SUITE_P(Generators, PadStacks, ::testing::ValuesIn(kStackCases),
                         [](const ::testing::TestParamInfo<TStackCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace fotrel

namespace fotrel {
namespace {

// ---- grid-array layouts: cut-out, kept corners and centres, naming ----

struct TGridCase {
  std::string Name;
  std::int32_t Kind;
  TSetup Setup;
  // The exact total, which catches a pad too many at a place that neither Pads nor Empty mentions.
  std::int32_t PadCount;
  std::map<std::int32_t, TPadPlace> Pads;          // by list index
  // Pad 1 is at the origin and rows run downwards, so y is zero or negative.
  std::vector<std::pair<double, double>> Empty;    // places (mil) without a pad
};

class GridLayout : public ::testing::TestWithParam<TGridCase> {};

TEST_P(GridLayout, PadsOfTheGrid) {
  const TGridCase& row = GetParam();
  const auto footprint = Generated(row.Kind, row.Setup);
  ASSERT_EQ(footprint->GetPadCount(), row.PadCount);
  for (const auto& [index, place] : row.Pads) EXPECT_EQ(PlaceOf(*footprint->GetPad(index)), place) << index;
  for (const auto& [x, y] : row.Empty) {
    // Only locations are compared, after conversion from mil, so a pad of whatever name at that
    // place fails the row.
    for (const TPadPlace& pad : PadsOf(*footprint)) EXPECT_NE(pad.Location, (TPoint{Mil(x), Mil(y)})) << pad;
  }
}

// A grid-array record's layout values.
TSetup Layout(TWizardComp::TRecord record, std::int32_t rows, std::int32_t cutout, std::int32_t corner,
              std::int32_t centre, const char* naming = nullptr) {
  // Captures by value because the setup runs after Layout has returned. For naming that copies
  // only the pointer, so the text must outlive the table, as a constant does.
  return [=](TWizardComp& w) {
    TWizardCompParameter& r = w.Record(record);
    // For grid arrays PadCount is the number of rows, not of pads. Ten rows make 100 places on a
    // square grid; eleven rows on a staggered grid make 6x6 plus 5x5, which is 61.
    r.SetPadCount(rows);
    // Side of the emptied square. An odd difference puts it nearer pad 1: with 10 rows and 7 cut,
    // places 1 to 7 of each direction go and 51 pads stay. Zero or less cuts nothing, and pad 1
    // stays even when all rows are cut.
    r.SetCutoutSize(cutout);
    // Corner pads come back only on the outer ring of the cut-out. With 10 rows, a cut-out of 3
    // and a corner of 5, the eight ring places are filled again and just the middle one stays
    // empty, giving 99.
    r.SetCornerSize(corner);
    // Centre pads come back in the middle of each ring side. With 10 rows, a cut-out of 8 and
    // corner and centre both 2: 36 pads outside, 3 for each corner and 2 for each side make 56.
    r.SetCenterSize(centre);
    // Null keeps the record's own default, which is "Alpha Numeric" for BGA and "Numeric" for PGA,
    // SBGA and SPGA.
    if (naming != nullptr) r.SetPadNaming(naming);
  };
}

// Names count removed places too: in the first row the place at (300, -100) would be 14, so the
// pad after 13 is called 15. On staggered grids the list holds the main grid first and then the
// offset one, which is why B2 at (50, -50) has index 32: a cut-out of 5 leaves 36 - 4 pads before
// it.
const std::vector<TGridCase> kGridCases = {
    {"BgaNumericNamesKeepTheGaps", wkBGA, Layout(TWizardComp::wrBGA, 10, 8, 2, 2, kNumeric), 56,
     {{10, P("11", 11, 0, -100)}, {11, P("12", 12, 100, -100)}, {12, P("13", 13, 200, -100)},
      {13, P("15", 15, 400, -100)}, {14, P("16", 16, 500, -100)}, {15, P("18", 18, 700, -100)},
      {16, P("19", 19, 800, -100)}, {17, P("20", 20, 900, -100)}},
     {{300, -100}, {600, -100}, {300, -300}}},
    {"BgaCutoutOfAllRowsLeavesThePadOne", wkBGA, Layout(TWizardComp::wrBGA, 10, 10, 2, 2), 1, {}, {}},
    {"BgaCutoutOneLessLeavesLastRowAndColumn", wkBGA, Layout(TWizardComp::wrBGA, 10, 9, 2, 2), 20,
     {{1, P("A10", 10, 900, 0)}, {9, P("J10", 90, 900, -800)}, {10, P("K1", 91, 0, -900)}}, {{100, 0}}},
    {"BgaOddDifferenceSitsNearerPadOne", wkBGA, Layout(TWizardComp::wrBGA, 10, 7, 0, 0), 51, {},
     {{100, -100}, {700, -700}}},
    {"BgaNoCutout", wkBGA, Layout(TWizardComp::wrBGA, 10, 0, 2, 2), 100, {{99, P("K10", 100, 900, -900)}}, {}},
    {"BgaNegativeCutout", wkBGA, Layout(TWizardComp::wrBGA, 10, -3, 2, 2), 100, {}, {}},
    {"BgaCornersLimitedToTheCutout", wkBGA, Layout(TWizardComp::wrBGA, 10, 3, 5, 0), 99, {}, {{400, -400}}},
    {"PgaAlphaNumericNames", wkPGA, Layout(TWizardComp::wrPGA, 10, 0, 0, 0, kAlphaNumeric), 100,
     {{0, P("A1", 1, 0, 0)}, {23, P("C4", 24, 300, -200)}, {99, P("K10", 100, 900, -900)}}, {}},
    {"PgaOneRow", wkPGA, Layout(TWizardComp::wrPGA, 1, 1, 0, 0), 1, {{0, P("1", 1, 0, 0)}}, {}},
    {"SbgaAlphaNumericNames", wkSBGA, Layout(TWizardComp::wrSBGA, 11, 5, 0, 0, kAlphaNumeric), 48,
     {{0, P("A1", 1, 0, 0)}, {1, P("A3", 3, 100, 0)}, {5, P("A11", 11, 500, 0)}, {6, P("C1", 12, 0, -100)},
      {32, P("B2", 2, 50, -50)}, {33, P("B4", 4, 150, -50)}},
     {}},
    {"SbgaEmptiesGridRowsFourToEight", wkSBGA, {}, 48, {},
     {{150, -150}, {200, -200}, {250, -250}, {300, -300}, {350, -350}, {350, -150}, {150, -350}}},
    {"SbgaOneRow", wkSBGA, Layout(TWizardComp::wrSBGA, 1, 1, 0, 0), 1, {}, {}},
    {"SbgaCutoutOfOneTakesTheCentreBall", wkSBGA, Layout(TWizardComp::wrSBGA, 11, 1, 0, 0), 60, {}, {{250, -250}}},
    {"SbgaCutoutOfTwoTakesTheCentreBall", wkSBGA, Layout(TWizardComp::wrSBGA, 11, 2, 0, 0), 60, {}, {{250, -250}}},
    {"SbgaFullCutoutLeavesThePadOne", wkSBGA, Layout(TWizardComp::wrSBGA, 11, 11, 0, 0), 1, {}, {}},
    {"SbgaFullCutoutCornersComeBackOnTheRing", wkSBGA, Layout(TWizardComp::wrSBGA, 11, 11, 1, 0), 4,
     {{1, P("11", 11, 500, 0)}, {2, P("56", 56, 0, -500)}, {3, P("66", 66, 500, -500)}}, {}},
    {"SpgaCutoutOfOneOnTheOffsetGrid", wkSPGA, Layout(TWizardComp::wrSPGA, 11, 1, 0, 0), 60, {}, {{250, -250}}},
    {"SpgaCutoutOfOneOnTheMainGrid", wkSPGA, Layout(TWizardComp::wrSPGA, 9, 1, 0, 0), 40, {}, {{200, -200}}},
    {"SpgaCornersOfTheEdgeBlock", wkSPGA, Layout(TWizardComp::wrSPGA, 11, 5, 1, 0), 52, {},
     {{250, -250}, {150, -250}, {250, -150}}},
    {"SpgaCentresOfTheEdgeBlock", wkSPGA, Layout(TWizardComp::wrSPGA, 11, 5, 0, 1), 52, {},
     {{250, -250}, {150, -150}, {350, -350}}},
    {"SpgaAlphaNumericNames", wkSPGA, Layout(TWizardComp::wrSPGA, 11, 5, 0, 0, kAlphaNumeric), 48,
     {{0, P("A1", 1, 0, 0)}, {1, P("A3", 3, 100, 0)}, {32, P("B2", 2, 50, -50)}}, {}},
};

INSTANTIATE_TEST_SUITE_P(Generators, GridLayout, ::testing::ValuesIn(kGridCases),
                         [](const ::testing::TestParamInfo<TGridCase>& info) { return info.param.Name; });

TEST(GenerateWizardFootprint, NothingWithoutAFootprintOrForAnUnknownKind) {
  TWizardComp wizard;
  // Without a footprint the check is simply that each of the twelve generators returns without
  // touching the null pointer.
  for (std::int32_t kind = 0; kind < 12; ++kind) {
    wizard.SetKind(kind);
    GenerateWizardFootprint(nullptr, wizard);
  }
  board::TFootprint footprint;
  // The nearest values outside the valid range 0 to 11, one on each side.
  for (std::int32_t kind : {-1, 12}) {
    wizard.SetKind(kind);
    GenerateWizardFootprint(&footprint, wizard);
  }
  EXPECT_EQ(footprint.GetObjectCount(), 0);
  EXPECT_EQ(footprint.GetName(), "");
}

TEST(GenerateWizardFootprint, EmptyNameIsGiven) {
  // An empty name is a valid input: it replaces "BGA" in the record, and no default is put back
  // during generation.
  const auto footprint = Generated(wkBGA, [](TWizardComp& w) { w.GetBGA().SetFootprintName(""); });
  EXPECT_EQ(footprint->GetName(), "");
  EXPECT_EQ(Generated(wkEdgeConnector)->GetName(), "Edge Connector");
}

}  // namespace
}  // namespace fotrel
