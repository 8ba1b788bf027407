/*
 * Checks the list of board layers: its default contents, lookup by code, position and name, the
 * stepping and flipping between layers, and copying, sorting and saving. A layer has a code, which
 * can be changed, and a position in the list; in a new stack the code is the position plus one,
 * and several cases break that link to see which of the two a method follows. kDefaults is the
 * reference table for the new stack and for the default colours. The save case reads the written
 * records back through TLayer, since the stack writes them one after another.
 */
#include "board/model/display/LayerStack.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {
namespace {

// The expected state of one layer in a new stack. The layer type is shared within a family: 2 for
// the MidLayers and 49 for the Mechanical ones, while the other layers have their own code as
// type.
struct DefaultRow {
  std::int32_t code;
  const char* name;
  std::uint8_t layerType, enabled, visible;
  TColorValue color;
};

// Red is the lowest byte and blue the third, so Rgb(0, 0, 255) is 255 x 65536 = 16711680.
constexpr TColorValue Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
// Marks an indexed colour by 0xFF in the top byte, with the index below it: Sys(4) is 0xFF000004.
constexpr TColorValue Sys(int index) { return static_cast<TColorValue>(0xFF000000u + index); }

// Rows stand in list order, so row i describes code i + 1. Enabled and visible are independent:
// the unused MidLayers are visible but not enabled, and the paste and solder layers are enabled
// but not visible. Colours repeat, so a colour does not identify a layer.
const DefaultRow kDefaults[] = {
    {1, "TopLayer", 1, 1, 1, Rgb(255, 0, 0)},
    {2, "MidLayer1", 2, 0, 1, Rgb(255, 0, 255)},
    {3, "MidLayer2", 2, 0, 1, Rgb(255, 255, 0)},
    {4, "MidLayer3", 2, 0, 1, Sys(4)},
    {5, "MidLayer4", 2, 0, 1, Sys(3)},
    {6, "MidLayer5", 2, 0, 1, Rgb(128, 128, 0)},
    {7, "MidLayer6", 2, 0, 1, Rgb(192, 192, 192)},
    {8, "MidLayer7", 2, 0, 1, Rgb(166, 202, 240)},
    {9, "MidLayer8", 2, 0, 1, Rgb(0, 128, 128)},
    {10, "MidLayer9", 2, 0, 1, Rgb(192, 220, 192)},
    {11, "MidLayer10", 2, 0, 1, Sys(11)},
    {12, "MidLayer11", 2, 0, 1, Sys(12)},
    {13, "MidLayer12", 2, 0, 1, Sys(30)},
    {14, "MidLayer13", 2, 0, 1, Sys(29)},
    {15, "MidLayer14", 2, 0, 1, Sys(28)},
    {16, "MidLayer15", 2, 0, 1, Sys(27)},
    {17, "MidLayer16", 2, 0, 1, Sys(26)},
    {18, "MidLayer17", 2, 0, 1, Sys(24)},
    {19, "MidLayer18", 2, 0, 1, Sys(23)},
    {20, "MidLayer19", 2, 0, 1, Sys(22)},
    {21, "MidLayer20", 2, 0, 1, Sys(21)},
    {22, "MidLayer21", 2, 0, 1, Sys(12)},
    {23, "MidLayer22", 2, 0, 1, Sys(13)},
    {24, "MidLayer23", 2, 0, 1, Sys(14)},
    {25, "MidLayer24", 2, 0, 1, Sys(15)},
    {26, "MidLayer25", 2, 0, 1, Sys(16)},
    {27, "MidLayer26", 2, 0, 1, Sys(17)},
    {28, "MidLayer27", 2, 0, 1, Sys(18)},
    {29, "MidLayer28", 2, 0, 1, Sys(19)},
    {30, "MidLayer29", 2, 0, 1, Sys(20)},
    {31, "MidLayer30", 2, 0, 1, Rgb(0, 0, 0)},
    {32, "MidLayer31", 2, 0, 1, Rgb(128, 0, 0)},
    {33, "MidLayer32", 2, 0, 1, Rgb(0, 128, 0)},
    {34, "MidLayer33", 2, 0, 1, Rgb(128, 128, 0)},
    {35, "MidLayer34", 2, 0, 1, Rgb(0, 0, 128)},
    {36, "MidLayer35", 2, 0, 1, Rgb(128, 0, 128)},
    {37, "MidLayer36", 2, 0, 1, Rgb(0, 128, 128)},
    {38, "MidLayer37", 2, 0, 1, Rgb(128, 128, 128)},
    {39, "MidLayer38", 2, 0, 1, Rgb(160, 160, 164)},
    {40, "MidLayer39", 2, 0, 1, Rgb(255, 251, 240)},
    {41, "MidLayer40", 2, 0, 1, Rgb(166, 202, 240)},
    {42, "MidLayer41", 2, 0, 1, Rgb(192, 192, 192)},
    {43, "MidLayer42", 2, 0, 1, Rgb(255, 255, 255)},
    {44, "MidLayer43", 2, 0, 1, Rgb(128, 128, 128)},
    {45, "MidLayer44", 2, 0, 1, Rgb(192, 192, 192)},
    {46, "MidLayer45", 2, 0, 1, Rgb(0, 255, 255)},
    {47, "MidLayer46", 2, 0, 1, Rgb(255, 0, 255)},
    {48, "BottomLayer", 48, 1, 1, Rgb(0, 0, 255)},
    {49, "Mechanical1", 49, 1, 1, Rgb(255, 0, 255)},
    {50, "Mechanical2", 49, 0, 0, Rgb(255, 0, 0)},
    {51, "Mechanical3", 49, 0, 0, Rgb(0, 255, 0)},
    {52, "Mechanical4", 49, 0, 0, Sys(0)},
    {53, "Mechanical5", 49, 0, 0, Sys(1)},
    {54, "Mechanical6", 49, 0, 0, Sys(4)},
    {55, "Mechanical7", 49, 0, 0, Sys(3)},
    {56, "Mechanical8", 49, 0, 0, Sys(6)},
    {57, "Mechanical9", 49, 0, 0, Sys(7)},
    {58, "Mechanical10", 49, 0, 0, Sys(8)},
    {59, "Mechanical11", 49, 0, 0, Sys(9)},
    {60, "Mechanical12", 49, 0, 0, Sys(10)},
    {61, "Mechanical13", 49, 0, 0, Rgb(0, 0, 0)},
    {62, "Mechanical14", 49, 0, 0, Rgb(128, 0, 0)},
    {63, "Mechanical15", 49, 0, 0, Rgb(0, 128, 0)},
    {64, "Mechanical16", 49, 0, 0, Rgb(128, 128, 0)},
    {65, "Top Paste", 65, 1, 0, Rgb(128, 128, 128)},
    {66, "Bottom Paste", 66, 1, 0, Rgb(128, 0, 0)},
    {67, "Top Solder", 67, 1, 0, Rgb(128, 0, 128)},
    {68, "Bottom Solder", 68, 1, 0, Rgb(255, 0, 255)},
    {69, "Top Overlay", 69, 1, 1, Rgb(255, 255, 0)},
    {70, "Bottom Overlay", 70, 1, 1, Rgb(128, 128, 0)},
    {71, "Drill Guide", 71, 1, 0, Rgb(128, 0, 0)},
    {72, "Drill Drawing", 72, 1, 0, Rgb(255, 0, 42)},
    {73, "Keepout Layer", 73, 1, 1, Rgb(255, 0, 255)},
};
// The loop over positions below uses the literal 73 to index this table, so a dropped row must
// stop the build.
static_assert(std::size(kDefaults) == 73);

TEST(LayerStackTest, NewStackHoldsTheSeventyThreeDefaultLayers) {
  const TLayerStack stack;
  ASSERT_EQ(stack.GetCount(), 73);
  for (std::int32_t index = 0; index < 73; ++index) {
    const DefaultRow& row = kDefaults[index];
    SCOPED_TRACE(row.name);
    const TLayer* layer = stack.GetLayerByIndex(index);
    ASSERT_NE(layer, nullptr);
    // Both lookups must lead to the same object, not to equal copies.
    EXPECT_EQ(stack.GetLayer(row.code), layer);
    EXPECT_EQ(layer->GetCode(), row.code);
    EXPECT_EQ(layer->GetName(), row.name);
    EXPECT_EQ(layer->GetLayerType(), row.layerType);
    EXPECT_EQ(layer->GetEnabled(), row.enabled);
    EXPECT_EQ(layer->GetVisible(), row.visible);
    EXPECT_EQ(layer->GetColor(), row.color);
    EXPECT_EQ(layer->GetSelectable(), 1);
    EXPECT_EQ(layer->GetPlot(), 0);
    EXPECT_EQ(layer->GetMirror(), 0);
    EXPECT_EQ(layer->GetLayerClass(), 0);
    EXPECT_EQ(layer->GetNetCount(), 0);
  }
  EXPECT_EQ(stack.GetCurrentLayerCode(), 1);
  EXPECT_EQ(stack.GetCurrentLayer(), stack.GetLayer(1));
  EXPECT_EQ(stack.GetOption(), 0);
}

TEST(LayerStackTest, Lookups) {
  TLayerStack stack;
  EXPECT_EQ(stack.GetLayer(0), nullptr);
  // 74 is one past the highest default code, as position 73 below is one past the last position.
  EXPECT_EQ(stack.GetLayer(74), nullptr);
  EXPECT_EQ(stack.GetLayerByIndex(-1), nullptr);
  EXPECT_EQ(stack.GetLayerByIndex(73), nullptr);
  EXPECT_EQ(stack.GetLayerByIndex(72)->GetName(), "Keepout Layer");
  // TopLayer and BottomLayer are the copper layers enabled at first; the first one free is
  // therefore code 2, MidLayer1.
  EXPECT_EQ(stack.GetUsedCopperCount(), 2);
  EXPECT_EQ(stack.GetFirstUnusedCopper(), 2);

  // Layer names are matched with regard to case, unlike the net names a layer holds.
  EXPECT_EQ(stack.FindLayerByName("toplayer"), nullptr);
  EXPECT_EQ(stack.FindLayerByName("TopLayer"), stack.GetLayer(1));
  EXPECT_EQ(stack.FindCodeByName("TopLayer"), 1);
  EXPECT_EQ(stack.FindCodeByName("Top Overlay"), 69);
  // Zero means not found, which cannot be mistaken for a default layer because their codes start
  // at 1.
  EXPECT_EQ(stack.FindCodeByName("Nowhere"), 0);
  // The text is cut to 32 bytes before it is compared.
  stack.GetLayer(50)->SetName(std::string(32, 'm'));
  EXPECT_EQ(stack.FindCodeByName(std::string(32, 'm') + "ore"), 50);

  // A code that no layer has is not refused with an error; the current layer is then simply null.
  stack.SetCurrentLayer(99);
  EXPECT_EQ(stack.GetCurrentLayer(), nullptr);
  stack.SetOption(3);
  EXPECT_EQ(stack.GetOption(), 3);
}

// GetLayer gives the first layer of the code in list order, also while a
// renumbering leaves two layers with one code or a code away from its list position.
TEST(LayerStackTest, GetLayerGivesTheFirstOfTheCode) {
  // Renumberings are applied in the order given. In CodeAtItsPositionAfterAnEarlierOne, positions
  // 1 and 2 both end with code 3; taking position code - 1 directly would give 2, but the first
  // match in the list is 1. CodeMovedAway leaves no layer with code 5, so the lookup must give
  // null even though position 4 exists.
  struct Row {
    const char* name;
    std::vector<std::pair<std::int32_t, std::int32_t>> renumber;  // list position, new code
    std::int32_t code;
    std::int32_t position;  // expected list position, -1 for none
  } rows[] = {
      {"Unchanged", {}, 5, 4},
      {"EarlierLayerTakesTheCode", {{0, 5}}, 5, 0},
      {"LaterLayerTakesTheCode", {{9, 5}}, 5, 4},
      {"CodeAtItsPositionAfterAnEarlierOne", {{2, 3}, {1, 3}}, 3, 1},
      {"CodeMovedAway", {{4, 80}}, 5, -1},
      {"CodeMovedElsewhere", {{4, 80}, {60, 5}}, 5, 60},
      {"OutsideTheDefaultCodes", {{72, 80}}, 80, 72},
      {"Zero", {}, 0, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TLayerStack stack;
    // Layers are picked by position, because a lookup by code would itself depend on the
    // renumberings already made.
    for (const auto& [position, code] : row.renumber) stack.GetLayerByIndex(position)->SetCode(code);
    EXPECT_EQ(stack.GetLayer(row.code), row.position < 0 ? nullptr : stack.GetLayerByIndex(row.position));
  }
}

TEST(LayerStackTest, CopperCountsWithAllLayersEnabled) {
  TLayerStack stack;
  for (std::int32_t code = 1; code <= 48; ++code) stack.GetLayer(code)->SetEnabled(1);
  EXPECT_EQ(stack.GetUsedCopperCount(), 48);
  // With no copper layer free, the result is 49, one past BottomLayer's code and already a
  // mechanical layer, so a caller has to check the range.
  EXPECT_EQ(stack.GetFirstUnusedCopper(), 49);
}

// Outer layers swap in pairs, and mechanical, drill, keepout and unknown codes map to themselves.
// With n MidLayers enabled, a used one maps to n + 3 - code: for n = 4, code 2 gives 5 and code 3
// gives 4. A MidLayer beyond the used ones gives -1.
TEST(LayerStackTest, FlipLayers) {
  struct Row {
    const char* name;
    std::int32_t enabledMids;  // MidLayer1..n enabled
    std::int32_t code, flipped;
  };
  const Row rows[] = {
      {"TopToBottom", 0, 1, 48},      {"BottomToTop", 0, 48, 1},
      {"TopPaste", 0, 65, 66},        {"BottomPaste", 0, 66, 65},
      {"TopSolder", 0, 67, 68},       {"BottomSolder", 0, 68, 67},
      {"TopOverlay", 0, 69, 70},      {"BottomOverlay", 0, 70, 69},
      {"MechanicalStays", 0, 55, 55}, {"FirstMechanical", 0, 49, 49},
      {"LastMechanical", 0, 64, 64},  {"DrillGuideStays", 0, 71, 71},
      {"DrillDrawingStays", 0, 72, 72}, {"KeepoutStays", 0, 73, 73},
      {"UnusedMid", 0, 2, -1},        {"FourMids2", 4, 2, 5},
      {"FourMids3", 4, 3, 4},         {"FourMids5", 4, 5, 2},
      {"BeyondUsedMids", 4, 6, -1},   {"TwoMidsSwap", 2, 2, 3},
      {"TwoMidsSwapBack", 2, 3, 2},   {"AllMidsFirst", 46, 2, 47},
      {"AllMidsLast", 46, 47, 2},     {"UnknownCodeStays", 0, 0, 0},
      {"UnknownHighCodeStays", 0, 80, 80},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TLayerStack stack;
    // Enables codes 2 to n + 1 without a gap.
    for (std::int32_t code = 2; code < 2 + row.enabledMids; ++code) stack.GetLayer(code)->SetEnabled(1);
    EXPECT_EQ(stack.GetFlipLayer(row.code), row.flipped);
  }
}

TEST(LayerStackTest, NextCopperLayer) {
  struct Row {
    const char* name;
    std::int32_t current;
    bool midLayer1Enabled;
    std::int32_t next;
  };
  // The step goes from TopLayer through the used MidLayers to BottomLayer and back to the top.
  // Code 2 as the last used MidLayer leads to 48, and a layer that is not copper, such as 60, also
  // leads to 48.
  for (const Row& row : {Row{"TopWithoutMids", 1, false, 48}, Row{"TopWithMid", 1, true, 2},
                         Row{"BottomWrapsToTop", 48, false, 1}, Row{"LastUsedMid", 2, true, 48},
                         Row{"MechanicalGoesToBottom", 60, false, 48}}) {
    SCOPED_TRACE(row.name);
    TLayerStack stack;
    stack.GetLayer(2)->SetEnabled(row.midLayer1Enabled ? 1 : 0);
    stack.SetCurrentLayer(row.current);
    EXPECT_EQ(stack.GetNextCopperLayer(), row.next);
  }
}

TEST(LayerStackTest, ShownAndSelectable) {
  TLayerStack stack;
  EXPECT_TRUE(stack.IsLayerShown(1));
  EXPECT_FALSE(stack.IsLayerShown(2));   // not enabled
  EXPECT_FALSE(stack.IsLayerShown(65));  // not visible
  EXPECT_FALSE(stack.IsLayerShown(74));
  EXPECT_EQ(stack.IsLayerSelectable(74), 0);

  stack.SetAllSelectable(0);
  EXPECT_EQ(stack.IsLayerSelectable(1), 0);
  EXPECT_EQ(stack.IsLayerSelectable(73), 0);
  EXPECT_EQ(stack.IsLayerSelectable(2), 1);  // only enabled layers change
  // Runs after everything enabled was made unselectable, so the copper layers coming back while 49
  // stays off shows how far this call reaches.
  stack.SetCopperSelectable(1);
  EXPECT_EQ(stack.IsLayerSelectable(1), 1);
  EXPECT_EQ(stack.IsLayerSelectable(48), 1);
  EXPECT_EQ(stack.IsLayerSelectable(49), 0);
}

TEST(LayerStackTest, DefaultColorSetChangesOnlyMechanical1) {
  TLayerStack stack;
  stack.SetDefaultColors();
  for (const DefaultRow& row : kDefaults) {
    SCOPED_TRACE(row.name);
    // Mechanical1 is the exception: a new stack gives it Rgb(255, 0, 255), but the default colour
    // set gives it Rgb(255, 255, 0).
    EXPECT_EQ(stack.GetLayer(row.code)->GetColor(), row.code == 49 ? Rgb(255, 255, 0) : row.color);
  }
  // A changed colour must be overwritten, which the loop above could not show for layers that
  // already had their default.
  stack.GetLayer(1)->SetColor(Rgb(1, 2, 3));
  stack.SetDefaultColors();
  EXPECT_EQ(stack.GetLayer(1)->GetColor(), Rgb(255, 0, 0));

  TLayerStack empty;
  // Setting colours on an emptied stack must neither fail nor bring layers back.
  empty.Clear();
  empty.SetDefaultColors();
  EXPECT_EQ(empty.GetCount(), 0);
}

TEST(LayerStackTest, AssignCopyColorsAndSort) {
  TLayerStack source;
  source.GetLayer(3)->SetColor(Rgb(9, 9, 9));
  source.GetLayer(3)->SetEnabled(1);
  source.GetLayer(3)->AddNetName("GND");
  source.SetCurrentLayer(48);
  source.SetOption(1);
  TLayerStack target;
  target.SetCurrentLayer(2);
  target.Assign(&source);
  ASSERT_EQ(target.GetCount(), 73);
  // The copy owns separate layer objects, so later changes to one stack do not show in the other.
  EXPECT_NE(target.GetLayer(3), source.GetLayer(3));
  EXPECT_EQ(target.GetLayer(3)->GetColor(), Rgb(9, 9, 9));
  EXPECT_EQ(target.GetLayer(3)->GetEnabled(), 1);
  EXPECT_TRUE(target.GetLayer(3)->HasNetName("gnd"));
  // The copied layers replace the old list instead of being appended: the count stays 73 and the
  // last code is still 73.
  EXPECT_EQ(target.GetLayerByIndex(72)->GetCode(), 73);
  // The current layer and the option belong to the target and are not copied; source had 48 and 1.
  EXPECT_EQ(target.GetCurrentLayerCode(), 2);
  EXPECT_EQ(target.GetOption(), 0);

  TLayerStack colours;
  colours.GetLayer(3)->SetColor(Rgb(1, 1, 1));
  colours.GetLayer(70)->SetColor(Rgb(7, 7, 7));
  TLayerStack painted;
  painted.GetLayer(3)->SetName("Renamed");
  painted.CopyColors(&colours);
  EXPECT_EQ(painted.GetLayer(3)->GetColor(), Rgb(1, 1, 1));
  EXPECT_EQ(painted.GetLayer(70)->GetColor(), Rgb(7, 7, 7));
  EXPECT_EQ(painted.GetLayer(3)->GetName(), "Renamed");
  // A null source is accepted.
  painted.CopyColors(nullptr);

  TLayerStack sorted;
  // TopLayer gets the highest code and MidLayer5, at position 5, gets the lowest, so sorting must
  // move them to opposite ends. Code 2 then stands at position 1, right after code 0.
  sorted.GetLayerByIndex(0)->SetCode(80);
  sorted.GetLayerByIndex(5)->SetCode(0);
  sorted.SortByCode();
  EXPECT_EQ(sorted.GetLayerByIndex(0)->GetName(), "MidLayer5");
  EXPECT_EQ(sorted.GetLayerByIndex(1)->GetCode(), 2);
  EXPECT_EQ(sorted.GetLayerByIndex(72)->GetName(), "TopLayer");
}

TEST(LayerStackTest, SavesOnlyEnabledLayersInListOrder) {
  TLayerStack stack;
  // Enabling code 5 adds a MidLayer between TopLayer and BottomLayer, so the order of the saved
  // codes is tested as well as the selection.
  stack.GetLayer(5)->SetEnabled(1);
  platform::RecordWriter writer;
  stack.SaveToFile(writer);
  ASSERT_FALSE(writer.Failed());

  TLayerStack read;
  // Blank names make sure that a name matching at the end came from a record and not from the
  // defaults.
  for (std::int32_t code = 1; code <= 73; ++code) read.GetLayer(code)->SetName("");
  platform::RecordReader reader(writer.Data(), "The File Format Is Error ");
  std::vector<std::int32_t> codes;
  while (!reader.AtEnd()) {
    // The caller consumes the opening tag, as LoadFromFile starts at the body length that follows
    // it.
    ASSERT_EQ(reader.U8(), TLayer::kOpenTag);
    TLayer layer;
    ASSERT_TRUE(layer.LoadFromFile(reader)) << reader.ErrorDetail();
    codes.push_back(layer.GetCode());
    // The target is found by the loaded code, since Assign copies a layer's settings but leaves
    // its code alone.
    read.GetLayer(layer.GetCode())->Assign(&layer);
  }
  EXPECT_EQ(codes, (std::vector<std::int32_t>{1, 5, 48, 49, 65, 66, 67, 68, 69, 70, 71, 72, 73}));
  for (std::int32_t code : codes) {
    EXPECT_EQ(read.GetLayer(code)->GetName(), stack.GetLayer(code)->GetName());
    EXPECT_EQ(read.GetLayer(code)->GetColor(), stack.GetLayer(code)->GetColor());
  }
}

}  // namespace
}  // namespace board
