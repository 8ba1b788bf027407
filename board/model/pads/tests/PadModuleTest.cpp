/*
 * Checks a single pad stack: its defaults, how stack mode and surface mount reshape its list of
 * shapes, which shape serves a layer, copying to and from the pure form, drawing, and the bounding
 * box. Once the mode has left simple, the list holds the middle shape at position 0, the top at 1
 * and the bottom at 2, with added shapes behind them. The layer context is shared by the rows of a
 * test, so loops whose rows change it reset it before each row. Drawing is checked through the
 * text log of the back buffer, at 10000 board units per pixel.
 */
#include "board/model/pads/PadModule.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/model/display/PCBDrawMode.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "geometry/tests/GeoTestUtil.h"

namespace board {
namespace {

// The decimal values are noted because the back buffer's log prints colours that way. RGB keeps
// red in the lowest byte, so (128, 0, 128) is 128 x 65536 + 128 = 8388736.
constexpr TColorValue kHoleColour = RGB(0, 255, 0);        // 65280
constexpr TColorValue kSolderColour = RGB(128, 0, 128);    // 8388736
constexpr TColorValue kPasteColour = RGB(128, 128, 128);   // 8421504

// Layer codes of the shapes, in list order.
template <class Stack>
std::vector<std::int32_t> Layers(const Stack& stack) {
  std::vector<std::int32_t> layers;
  for (std::int32_t i = 0; i < stack.GetPanCount(); ++i) layers.push_back(stack.GetPan(i)->GetLayer());
  return layers;
}

// List position of a shape of the stack; -1 for nil.
std::int32_t PositionOf(const TPadModule& stack, const TPan* shape) {
  // Compares addresses, not contents, so two shapes that look alike are still told apart. Null
  // equals no entry and falls through to -1.
  for (std::int32_t i = 0; i < stack.GetPanCount(); ++i) {
    if (stack.GetPan(i) == shape) return i;
  }
  return -1;
}

TPan Shape(std::uint8_t kind, std::int32_t x, std::int32_t y, std::int32_t layer) {
  TPan pan;
  pan.SetShape(kind);
  pan.SetXSize(x);
  pan.SetYSize(y);
  pan.SetLayer(layer);
  return pan;
}

// A Full Stack pad stack with shapes for layers 0, 1, 48 and 5, each of its own size.
void MakeFullStack(TPadModule& stack) {
  // The mode has to be set first, since the switch creates the shapes at positions 1 and 2 that
  // are resized next. The mid-layer shape then lands at position 3.
  stack.SetStackMode(kStackFull);
  stack.GetPan(1)->SetXSize(100000);
  stack.GetPan(2)->SetXSize(200000);
  const TPan mid = Shape(kPanRectangle, 300000, 300000, 5);
  stack.AddPan(&mid, 0);
}

// Base of the tests here. The context is built anew for each test, but not for each row inside
// one.
class PadModuleTest : public ::testing::Test {
 protected:
  FillShapeTestContext context_;  // layers 1 and 48 in use and shown, the others not
};

// Pins the defaults from which later expectations are worked out: copper 620000 across gives the
// 310000 in boxes and outlines, and a hole of 250000 gives the radius 125000.
TEST_F(PadModuleTest, NewStack) {
  const TPadModule stack;
  EXPECT_EQ(stack.GetName(), "Standard");
  EXPECT_EQ(stack.GetId(), 0);
  EXPECT_EQ(stack.GetStackMode(), kStackSimple);
  EXPECT_EQ(stack.GetHoleSize(), 250000);
  EXPECT_EQ(stack.GetHoleYSize(), 250000);
  EXPECT_EQ(stack.GetHoleShape(), kPanRound);
  EXPECT_EQ(stack.GetPlated(), 1);
  EXPECT_EQ(stack.GetTestpointTop(), 1);
  EXPECT_EQ(stack.GetTestpointBottom(), 1);
  EXPECT_EQ(stack.GetSolderMaskExpansion(), 40000);
  EXPECT_EQ(stack.GetPasteMaskExpansion(), 0);
  EXPECT_EQ(stack.GetIsSMD(), 0);
  // A fatal check, because the lines after it read shape 0 and need it to exist.
  ASSERT_EQ(Layers(stack), (std::vector<std::int32_t>{0}));
  EXPECT_EQ(stack.GetPan(0)->GetXSize(), 620000);
  EXPECT_EQ(stack.GetPan(0)->GetShape(), kPanRound);

  const TPurePadModule pure;
  EXPECT_EQ(pure.GetName(), "Standard");
  EXPECT_EQ(Layers(pure), (std::vector<std::int32_t>{0}));
}

// Modes 1, 2 and 3 are simple, top-middle-bottom and full. Leaving simple adds shapes for layers 1
// and 48, and going back drops them. The shape of a mid layer is dropped only while the board uses
// that layer.
TEST_F(PadModuleTest, StackModeAddsAndDropsShapes) {
  struct Row {
    const char* name;
    std::function<void(TPadModule&)> change;
    std::vector<std::int32_t> layers;
    std::uint8_t mode;
  };
  const Row rows[] = {
      {"simple to top-middle-bottom", [](TPadModule& s) { s.SetStackMode(2); }, {0, 1, 48}, 2},
      {"and back to simple", [](TPadModule& s) { s.SetStackMode(2), s.SetStackMode(1); }, {0}, 1},
      {"simple to full", [](TPadModule& s) { s.SetStackMode(3); }, {0, 1, 48}, 3},
      {"top-middle-bottom to full adds nothing", [](TPadModule& s) { s.SetStackMode(2), s.SetStackMode(3); },
       {0, 1, 48}, 3},
      {"full to top-middle-bottom drops a used mid layer",
       [this](TPadModule& s) {
         // Puts layer 5 in use, which is what makes the switch to mode 2 drop its shape.
         context_.ShowLayer(5, kTopColour);
         MakeFullStack(s);
         s.SetStackMode(2);
       },
       {0, 1, 48}, 2},
      {"full to simple keeps an unused mid layer",
       [](TPadModule& s) {
         // Layer 5 is not in use here, so its shape outlives the switch while those of layers 1
         // and 48 go.
         MakeFullStack(s);
         s.SetStackMode(1);
       },
       {0, 5}, 1},
      {"without shapes only the mode is stored",
       [](TPadModule& s) {
         // With no middle shape to copy from, the switch cannot add any and just records the mode.
         s.ClearPans();
         s.SetStackMode(3);
       },
       {}, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // An earlier row may have put layer 5 in use in the shared context. Without this reset the row
    // that needs it unused would lose the shape it expects to keep.
    context_.stack_.GetLayer(5)->SetEnabled(0);
    TPadModule stack;
    stack.GetPan(0)->SetXSize(123456);
    row.change(stack);
    EXPECT_EQ(Layers(stack), row.layers);
    EXPECT_EQ(stack.GetStackMode(), row.mode);
    // Only rows that end with three shapes have a position 2. Its height is the default 620000, as
    // no row changes heights.
    if (row.layers.size() == 3) {
      EXPECT_EQ(stack.GetPan(2)->GetYSize(), 620000);
    }
  }
  // Added shapes are copies of the middle shape, with outlines.
  TPadModule stack;
  stack.GetPan(0)->SetXSize(123456);
  stack.SetStackMode(2);
  EXPECT_EQ(stack.GetPan(1)->GetXSize(), 123456);
  // The first outline point is half the width to the left and half the height up: 123456 / 2 =
  // 61728 and 620000 / 2 = 310000.
  EXPECT_EQ(stack.GetPan(2)->GetOutlinePolygon().GetPoints()[0], (TPoint{-61728, 310000}));
}

// The mode decides how a shape is found. Simple gives the middle shape for copper layers in use,
// and top-middle-bottom goes by list position. Full looks for a shape of the layer's own and falls
// back to the middle one. Surface mount serves just layer 0 and the top.
TEST_F(PadModuleTest, LayerPanLookup) {
  struct Row {
    const char* name;
    std::function<void(TPadModule&)> setup;
    std::int32_t layer;
    // 0 asks for the layer as seen from the other side, which swaps 1 and 48: in top-middle-bottom
    // mode layer 1 then yields position 2 instead of 1.
    std::uint8_t asIs;
    std::int32_t position;  // -1: none
  };
  const auto simple = [](TPadModule&) {};
  const auto tmb = [](TPadModule& s) { s.SetStackMode(2); };
  const auto tmbTopRelabelled = [](TPadModule& s) {
    s.SetStackMode(2);
    // Gives the top shape a different layer code. It must still be found for layer 1, which shows
    // that this mode ignores the codes.
    s.GetPan(1)->SetLayer(7);
  };
  // Both mid layers are in use but only 5 has its own shape, so layer 6 falls back to position 0.
  const auto full = [this](TPadModule& s) {
    context_.ShowLayer(5, kTopColour);
    context_.ShowLayer(6, kTopColour);
    MakeFullStack(s);
  };
  // Layer 5 has its own shape but is not in use, and that alone makes the lookup return none.
  const auto fullLayer5Unused = [this](TPadModule& s) {
    context_.ShowLayer(6, kTopColour);
    MakeFullStack(s);
  };
  const auto smd = [](TPadModule& s) { s.SetSMD(1); };
  const Row rows[] = {
      {"simple: top", simple, 1, 1, 0},
      {"simple: bottom", simple, 48, 1, 0},
      {"simple: unused mid layer", simple, 5, 1, -1},
      {"simple: mechanical", simple, 49, 1, -1},
      {"tmb: top by position", tmbTopRelabelled, 1, 1, 1},
      {"tmb: bottom", tmb, 48, 1, 2},
      {"tmb: top seen from the other side", tmb, 1, 0, 2},
      {"tmb: bottom seen from the other side", tmb, 48, 0, 1},
      {"full: own mid shape", full, 5, 1, 3},
      {"full: used mid layer without own shape", full, 6, 1, 0},
      {"full: own shape of an unused layer", fullLayer5Unused, 5, 1, -1},
      {"smd: layer 0", smd, 0, 1, 0},
      {"smd: top", smd, 1, 1, 0},
      {"smd: bottom", smd, 48, 1, -1},
      {"smd: bottom flipped is top", smd, 48, 0, 0},
      {"smd: mid layer", smd, 5, 1, -1},
      {"smd: negative code", smd, -1, 1, -1},
      {"unknown mode: top", [](TPadModule& s) { s.SetStackMode(4); }, 1, 1, -1},
      {"unknown mode: layer 0", [](TPadModule& s) { s.SetStackMode(4); }, 0, 1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The full-stack setups put these layers in use in the shared context, while other rows rely
    // on them being unused.
    context_.stack_.GetLayer(5)->SetEnabled(0);
    context_.stack_.GetLayer(6)->SetEnabled(0);
    TPadModule stack;
    row.setup(stack);
    EXPECT_EQ(PositionOf(stack, stack.GetLayerPan(row.layer, row.asIs)), row.position);
  }
  TPadModule empty;
  empty.ClearPans();
  // Without shapes even layer 0, which finds the middle shape in the other modes, gives null.
  EXPECT_EQ(empty.GetLayerPan(0, 1), nullptr);
}

TEST_F(PadModuleTest, SurfaceMountForcesSimpleWithoutHole) {
  TPadModule stack;
  // Starts with shapes for layers 0, 1 and 48, so that the effect on the list can be seen.
  stack.SetStackMode(2);
  stack.SetSMD(1);
  EXPECT_EQ(stack.GetStackMode(), kStackSimple);
  EXPECT_EQ(stack.GetHoleSize(), 0);
  EXPECT_EQ(stack.GetHoleYSize(), 0);
  EXPECT_EQ(Layers(stack), (std::vector<std::int32_t>{0, 48}));  // only the top shape is dropped
  EXPECT_EQ(stack.GetLayerPan(1, 1), stack.GetPan(0));
  // The list still holds a shape for layer 48, but the lookup does not offer it while the stack is
  // surface mount. Code that walks the list therefore sees more than GetLayerPan returns.
  EXPECT_EQ(stack.GetLayerPan(48, 1), nullptr);

  // Gives the stack a hole again, so that the next call can show it leaves the hole alone.
  stack.SetHoleSize(100000);
  stack.SetSMD(0);  // clearing changes nothing else
  EXPECT_EQ(stack.GetHoleSize(), 100000);
  EXPECT_EQ(stack.GetStackMode(), kStackSimple);
  EXPECT_EQ(Layers(stack), (std::vector<std::int32_t>{0, 48}));
}

TEST_F(PadModuleTest, NameKeepsItsCase) {
  TPadModule stack;
  // The current name is "Standard". A name that differs from it only in case is not taken over, so
  // the old spelling stays.
  stack.SetName("standard");
  EXPECT_EQ(stack.GetName(), "Standard");
  stack.SetName("Via20");
  EXPECT_EQ(stack.GetName(), "Via20");
}

// The second argument asks AddPan to skip a shape the stack already has, and the result tells
// whether one was added. Null is refused in either form.
TEST_F(PadModuleTest, AddPanSkipsDuplicates) {
  TPadModule stack;
  // Equal to the default shape except for the layer, 48 instead of 0. It still counts as a
  // duplicate, so the layer plays no part in that check.
  const TPan same = Shape(kPanRound, 620000, 620000, 48);
  const TPan other = Shape(kPanRectangle, 620000, 620000, 48);
  EXPECT_FALSE(stack.AddPan(&same, 1));
  EXPECT_FALSE(stack.AddPan(nullptr, 0));
  EXPECT_TRUE(stack.HasSameShape(&same));
  EXPECT_FALSE(stack.HasSameShape(&other));
  EXPECT_TRUE(stack.AddPan(&other, 1));
  // The same shape that was refused above goes in once the duplicate check is switched off.
  EXPECT_TRUE(stack.AddPan(&same, 0));
  EXPECT_EQ(Layers(stack), (std::vector<std::int32_t>{0, 48, 48}));
  EXPECT_EQ(stack.GetPan(1)->GetShape(), kPanRectangle);
  // The source shape had only its kind, sizes and layer set; the stored one has its outline,
  // starting at half of 620000 to the left and up.
  EXPECT_EQ(stack.GetPan(1)->GetOutlinePolygon().GetPoints()[0], (TPoint{-310000, 310000}));

  TPurePadModule pure;
  EXPECT_FALSE(pure.AddPan(nullptr));
  EXPECT_TRUE(pure.AddPan(&same));  // the data-only form never skips
  EXPECT_EQ(Layers(pure), (std::vector<std::int32_t>{0, 48}));
}

// A pad stack with every field away from its default.
void Customise(TPadModule& stack) {
  stack.SetId(7);
  stack.SetName("Slot");
  stack.SetHoleSize(300000);
  stack.SetHoleYSize(100000);
  stack.SetHoleRotation(450000);
  stack.SetHoleShape(kPanRectangle);
  // Has to precede the two lines below, since the shape at position 1 is created by this switch.
  stack.SetStackMode(kStackTopMiddleBottom);
  stack.GetPan(1)->SetShape(kPanRectangle);
  stack.GetPan(1)->SetXSize(800000);
  stack.SetOffsetX(1000);
  stack.SetOffsetY(-2000);
  stack.SetRotation(900000);
  stack.SetTestpointTop(0);
  stack.SetTestpointBottom(0);
  stack.SetPlated(0);
  stack.SetPasteMaskExpansion(5000);
  stack.SetSolderMaskExpansion(6000);
  stack.SetTentingTop(1);
  stack.SetTentingBottom(1);
}

// Works across the live and the pure form. The Id is left out because the copying functions do not
// carry it over. It returns void, as the ASSERT inside requires, and a fatal failure there ends
// just this helper and not the calling test.
template <class A, class B>
void ExpectSameFields(const A& a, const B& b) {
  EXPECT_EQ(a.GetName(), b.GetName());
  EXPECT_EQ(a.GetHoleSize(), b.GetHoleSize());
  EXPECT_EQ(a.GetHoleYSize(), b.GetHoleYSize());
  EXPECT_EQ(a.GetHoleRotation(), b.GetHoleRotation());
  EXPECT_EQ(a.GetHoleShape(), b.GetHoleShape());
  EXPECT_EQ(a.GetStackMode(), b.GetStackMode());
  EXPECT_EQ(a.GetOffsetX(), b.GetOffsetX());
  EXPECT_EQ(a.GetOffsetY(), b.GetOffsetY());
  EXPECT_EQ(a.GetRotation(), b.GetRotation());
  EXPECT_EQ(a.GetTestpointTop(), b.GetTestpointTop());
  EXPECT_EQ(a.GetTestpointBottom(), b.GetTestpointBottom());
  EXPECT_EQ(a.GetPlated(), b.GetPlated());
  EXPECT_EQ(a.GetPasteMaskExpansion(), b.GetPasteMaskExpansion());
  EXPECT_EQ(a.GetSolderMaskExpansion(), b.GetSolderMaskExpansion());
  EXPECT_EQ(a.GetTentingTop(), b.GetTentingTop());
  EXPECT_EQ(a.GetTentingBottom(), b.GetTentingBottom());
  EXPECT_EQ(a.GetIsSMD(), b.GetIsSMD());
  // Equal layer lists also mean equal shape counts, so the loop below can use the same index in
  // both stacks.
  ASSERT_EQ(Layers(a), Layers(b));
  for (std::int32_t i = 0; i < a.GetPanCount(); ++i) {
    EXPECT_TRUE(TBasePan::IsSameShape(a.GetPan(i), b.GetPan(i))) << "shape " << i;
  }
}

TEST_F(PadModuleTest, CopiesBetweenForms) {
  TPadModule source;
  Customise(source);

  TPadModule assigned;
  // An Id different from the source's 7, so that a copied Id would show.
  assigned.SetId(3);
  assigned.Assign(&source);
  ExpectSameFields(assigned, source);
  EXPECT_EQ(assigned.GetId(), 3);  // the Id is not copied

  TPadModule copied;
  copied.CopyFrom(&source);
  ExpectSameFields(copied, source);
  // Shape 1 was customised to 800000 x 620000, so its outline starts at (-400000, 310000). The
  // copy has to have the outline as well as the sizes.
  EXPECT_EQ(copied.GetPan(1)->GetOutlinePolygon().GetPoints()[0], (TPoint{-400000, 310000}));

  TPurePadModule pure;
  source.ConvertToPure(&pure);
  ExpectSameFields(pure, source);
  // The source has Id 7; the pure stack keeps the 0 it was created with.
  EXPECT_EQ(pure.GetId(), 0);

  TPurePadModule pureCopy;
  pureCopy.AssignPure(&pure);
  ExpectSameFields(pureCopy, pure);

  TPadModule back;
  back.AssignFromPure(&pure);
  ExpectSameFields(back, source);
  // Coming back from the pure form, the live shape has a usable outline again, equal to the one a
  // direct copy has.
  EXPECT_EQ(back.GetPan(1)->GetOutlinePolygon().GetPoints()[0], (TPoint{-400000, 310000}));

  // An empty source name leaves the own name.
  TPadModule unnamed;
  // Setting an empty name directly does work; it is only when copying from another stack that an
  // empty name is passed over.
  unnamed.SetName("");
  EXPECT_EQ(unnamed.GetName(), "");
  TPadModule named;
  named.SetName("Keep");
  named.Assign(&unnamed);
  EXPECT_EQ(named.GetName(), "Keep");
  named.CopyFrom(&unnamed);
  EXPECT_EQ(named.GetName(), "Keep");
}

TEST_F(PadModuleTest, ConvertToPureMakesSurfaceMountSimple) {
  TPadModule source;
  source.SetStackMode(kStackFull);
  source.SetSMD(1);  // keeps the layer-0 and layer-48 shapes
  TPurePadModule pure;
  // Starts from the opposite value, so that the 1 expected below can only come from the
  // conversion.
  pure.SetSMD(0);
  source.ConvertToPure(&pure);
  EXPECT_EQ(pure.GetIsSMD(), 1);
  EXPECT_EQ(pure.GetStackMode(), kStackSimple);
  EXPECT_EQ(pure.GetHoleSize(), 0);
  EXPECT_EQ(Layers(pure), (std::vector<std::int32_t>{0, 48}));
}

class PadModuleDrawTest : public PadModuleTest {
 protected:
  // Prepares what the drawing tests share: a visible hole colour and the two mask layers, each in
  // a colour of its own so that the log tells them apart. The draw mode is reached through a
  // global pointer, which has to be set before anything is drawn.
  PadModuleDrawTest() {
    context_.colors_.SetPadHoleShow(1);
    context_.colors_.SetPadHoleColor(kHoleColour);
    context_.ShowLayer(kTopSolder, kSolderColour);
    context_.ShowLayer(kTopPaste, kPasteColour);
    DrawingContext.CurrentDrawMode = &drawMode_;
  }

  // Figures drawn into the back buffer, each with its pen colour and brush.
  std::vector<std::string> Drawn() const {
    // The log records pen and brush changes apart from figures, so the latest of each is
    // remembered and attached to the next figure. A "?" in the result means a figure was drawn
    // before any pen or brush was set.
    std::string pen = "?", brush = "?";
    std::vector<std::string> drawn;
    for (const std::string& line : context_.buffer_.Lines()) {
      // From "Pen 65280 1 Solid Copy" only the colour "65280" is kept, up to the second space. A
      // brush line keeps its style too, as in "65280 Solid".
      if (line.rfind("Pen ", 0) == 0) pen = line.substr(4, line.find(' ', 4) - 4);
      else if (line.rfind("Brush ", 0) == 0) brush = line.substr(6);
      else if (line.rfind("Polygon", 0) == 0 || line.rfind("Ellipse", 0) == 0)
        drawn.push_back(line + " | " + pen + " | " + brush);
    }
    return drawn;
  }

  TPCBDrawMode drawMode_;
};

TEST_F(PadModuleDrawTest, Draw) {
  // At the view's centre (100, 50): copper r 310000 = 31 pixels, hole r 125000 =
  // 12.5 pixels, drawn as 12.
  const std::string hole = "Ellipse 88 38 112 62 | 65280 | 65280 Solid";
  struct Row {
    const char* name;
    std::function<void(TPadModule&)> setup;
    std::int32_t current;
    // With 1 a solder or paste layer shows the shape changed by its expansion; with 0 a copper
    // shape stands in for it. On a copper layer it makes no difference.
    std::uint8_t maskMode;
    std::vector<std::string> drawn;
  };
  // Surface mount also zeroes the hole, which is why the rows that use this setup expect no hole
  // figure.
  const auto smd = [](TPadModule& s) {
    s.SetSMD(1);
    s.SetPasteMaskExpansion(20000);
  };
  // Solder grows the copper and paste shrinks it, on each side: 310000 + 40000 is 35 pixels, so 65
  // to 135, and 310000 - 20000 is 29 pixels, so 71 to 129. An offset of 100000 moves the copper 10
  // pixels but not the hole. Where no copper figure is expected, no hole is either.
  const Row rows[] = {
      {"copper and hole", [](TPadModule&) {}, kTopLayer, 0, {"Ellipse 69 19 131 81 | 255 | 255 Solid", hole}},
      {"copper offset from the hole", [](TPadModule& s) { s.SetOffsetX(100000); }, kTopLayer, 0,
       {"Ellipse 79 19 141 81 | 255 | 255 Solid", hole}},
      // Each edge moves by the expansion: 620000 + 2 x 40000 across.
      {"solder mask enlarged", [](TPadModule&) {}, kTopSolder, 1,
       {"Ellipse 65 15 135 85 | 8388736 | 8388736 Solid", hole}},
      {"no paste on a through-hole stack", [](TPadModule&) {}, kTopPaste, 1, {}},
      {"paste of a surface-mount stack reduced", smd, kTopPaste, 1, {"Ellipse 71 21 129 79 | 8421504 | 8421504 Solid"}},
      {"paste shrunk to nothing: no figure",
       [](TPadModule& s) {
         s.SetSMD(1);
         // As much as the copper's radius: 310000 - 310000 leaves nothing to draw.
         s.SetPasteMaskExpansion(310000);
       },
       kTopPaste, 1, {}},
      {"mask layer without mask mode: another copper layer stands in", smd, kTopSolder, 0,
       {"Ellipse 69 19 131 81 | 255 | 255 Solid"}},
      {"surface mount on the bottom: the top layer stands in", smd, kBottomLayer, 0,
       {"Ellipse 69 19 131 81 | 255 | 255 Solid"}},
      {"zero-sized shape counts as none", [](TPadModule& s) { s.GetPan(0)->SetXSize(0); }, kTopLayer, 1, {}},
      {"mask mode off a mask layer: the own shape", [](TPadModule&) {}, kTopLayer, 1,
       {"Ellipse 69 19 131 81 | 255 | 255 Solid", hole}},
      {"hidden current layer: nothing, no hole",
       [this](TPadModule&) { context_.stack_.GetLayer(kTopLayer)->SetVisible(0); }, kTopLayer, 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // One row hides the top layer in the shared context; showing it again keeps rows independent
    // of their order.
    context_.stack_.GetLayer(kTopLayer)->SetVisible(1);
    // The log keeps growing until cleared, so without this the figures of earlier rows would be
    // counted again.
    context_.buffer_.Clear();
    context_.stack_.SetCurrentLayer(row.current);
    TPadModule stack;
    row.setup(stack);
    TPadStackDrawArgs args;
    args.Location = {1000000, 500000};
    args.MaskMode = row.maskMode;
    stack.Draw(args);
    EXPECT_EQ(Drawn(), row.drawn);
  }
}

TEST_F(PadModuleDrawTest, DrawWithExpansionsAndHoles) {
  context_.stack_.SetCurrentLayer(kTopSolder);
  TPadModule stack;
  TPadStackDrawArgs args;
  args.Location = {1000000, 500000};
  // The given 60000 replaces the stack's own 40000: 310000 + 60000 is 37 pixels, so the mask runs
  // from 63 to 137.
  stack.DrawWithExpansions(args, 0, 60000, 0, 1);  // the caller's solder amount, on each side
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"Ellipse 63 13 137 87 | 8388736 | 8388736 Solid",
                                               "Ellipse 88 38 112 62 | 65280 | 65280 Solid"}));

  // The hole is drawn even where no copper is.
  context_.buffer_.Clear();
  // Hiding the current layer removes the copper figure. Draw would then leave out the hole too,
  // but this method does not.
  context_.stack_.GetLayer(kTopSolder)->SetVisible(0);
  stack.DrawWithExpansions(args, 0, 0, 0, 0);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"Ellipse 88 38 112 62 | 65280 | 65280 Solid"}));

  // A slot turned with the placed pad: rotation + HoleRotation - Rotation.
  context_.buffer_.Clear();
  context_.stack_.SetCurrentLayer(kTopLayer);
  stack.SetHoleSize(400000);
  stack.SetHoleYSize(200000);
  stack.SetHoleRotation(900000);
  stack.SetRotation(1800000);
  args.Rotation = 1800000;  // 1800000 + 900000 - 1800000: a standing slot
  // Makes the angle given in the arguments count, rather than the stack's own.
  args.UseOwnRotation = 0;
  stack.Draw(args);
  const std::vector<std::string> drawn = Drawn();
  // Copper, the slot's body and its two round ends. The check is fatal because the next line reads
  // the second figure.
  ASSERT_EQ(drawn.size(), 4u);
  // The body is 400000 - 200000 = 200000 long and 200000 wide, a square of 20 pixels, so its angle
  // shows only in the corner it starts from: (90, 60) for a quarter turn, against (110, 60) for
  // the half turn in HoleOnBackBuffer.
  EXPECT_EQ(drawn[1], "Polygon 90 60 110 60 110 40 90 40 | 65280 | 65280 Solid");

  // Holes are left out when switched off, too small, or for pads hidden.
  context_.colors_.SetPadHoleShow(0);
  context_.buffer_.Clear();
  stack.DrawHole(1, {1000000, 500000}, 1, 0, 0);
  EXPECT_TRUE(Drawn().empty());
  // Switched on again so that the hole's size alone is the reason for the empty result below.
  context_.colors_.SetPadHoleShow(1);
  stack.SetHoleSize(14000);  // 1.4 pixels
  stack.DrawHole(1, {1000000, 500000}, 1, 0, 0);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(PadModuleDrawTest, HoleOnBackBuffer) {
  // Straight onto the back buffer in white, then the pen and brush it had.
  TPadModule stack;
  stack.SetHoleSize(400000);
  stack.SetHoleYSize(200000);
  stack.SetHoleRotation(900000);
  stack.SetRotation(900000);  // 1800000 + 900000 - 900000: half a turn
  stack.DrawHoleAt({1000000, 500000}, 1800000);
  // The whole log is compared, not just the figures, so that the restored pen and brush are
  // checked too. The ends are circles 20 pixels across, centred 10 pixels either side of the
  // middle, and the half turn puts the right one first. A change in how often pen or brush is set
  // breaks this list.
  EXPECT_EQ(context_.buffer_.Lines(),
            (std::vector<std::string>{"Brush 16777215 Solid", "Brush 16777215 Solid", "Pen 16777215 1 Solid Copy",
                                      "Pen 16777215 1 Solid Copy", "Pen 16777215 1 Solid Copy",
                                      "Polygon 110 60 110 40 90 40 90 60", "Ellipse 100 40 120 60",
                                      "Ellipse 80 40 100 60", "Pen 0 1 Solid Copy", "Pen 0 1 Solid Copy",
                                      "Pen 0 1 Solid Copy", "Brush 16777215 Solid", "Brush 16777215 Solid"}));

  // A round hole of equal sizes: no body, both circles; outlined in draft mode.
  context_.buffer_.Clear();
  drawMode_.SetPadsMode(dmDraft);
  // With both sizes at 400000 the body has length 0 and is left out, and the two end circles fall
  // on the same place, 20 pixels around the centre.
  stack.SetHoleYSize(400000);
  stack.DrawHoleOnCanvas({1000000, 500000}, 1, 0);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"Ellipse 80 30 120 70 | 16777215 | 16777215 Clear",
                                               "Ellipse 80 30 120 70 | 16777215 | 16777215 Clear"}));

  // Nothing outside the view.
  context_.buffer_.Clear();
  // At 10000 units per pixel this lies at pixel 500, far from the view's centre at 100.
  stack.DrawHoleOnCanvas({5000000, 500000}, 1, 0);
  EXPECT_TRUE(Drawn().empty());
}

// The box covers the hole together with the shape asked for, and the result is false when there is
// neither. Rectangles are written left, top, right, bottom with y pointing up, so top is the
// larger value.
TEST_F(PadModuleTest, Box) {
  struct Row {
    const char* name;
    std::function<void(TPadModule&)> setup;
    // The clearance widens shapes but not the hole: 10000 turns 310000 into 320000, while a hole
    // alone stays at 125000.
    std::int32_t clearance, layer;
    bool boxed;
    TRect box;
  };
  const auto noShapes = [](TPadModule& s) { s.ClearPans(); };
  const Row rows[] = {
      {"shape beyond the hole", [](TPadModule&) {}, 0, 0, true, {-310000, 310000, 310000, -310000}},
      {"clearance on the shapes", [](TPadModule&) {}, 10000, 0, true, {-320000, 320000, 320000, -320000}},
      {"round hole with its ends", noShapes, 10000, 0, true, {-125000, 125000, 125000, -125000}},
      {"turned slot",
       [](TPadModule& s) {
         // Without its shapes the stack's box is that of the hole, which the larger copper would
         // otherwise hide. The quarter turn swaps the sides: 400000 x 100000 reaches 50000
         // sideways and 200000 up.
         s.ClearPans();
         s.SetHoleSize(400000);
         s.SetHoleYSize(100000);
         s.SetHoleRotation(900000);
       },
       0, 0, true, {-50000, 200000, 50000, -200000}},
      {"rectangular hole",
       [](TPadModule& s) {
         s.ClearPans();
         s.SetHoleShape(kPanRectangle);
         s.SetHoleSize(200000);
         s.SetHoleYSize(100000);
       },
       0, 0, true, {-100000, 50000, 100000, -50000}},
      {"everything moved by the offset",
       [](TPadModule& s) {
         s.ClearPans();
         // The offset shifts the box of the hole as well: 125000 either way becomes -124000 to
         // 126000 across, and 123000 down to -127000.
         s.SetOffsetX(1000);
         s.SetOffsetY(-2000);
       },
       0, 0, true, {-124000, 123000, 126000, -127000}},
      {"the shape of one layer",
       [](TPadModule& s) {
         // Takes the hole away, as its radius of 125000 would cover the 50000 reach of the layer's
         // shape.
         s.SetHoleSize(0);
         s.SetStackMode(2);
         s.GetPan(1)->SetXSize(100000);
         s.GetPan(1)->SetYSize(100000);
       },
       0, 1, true, {-50000, 50000, 50000, -50000}},
      {"no hole, no shape on the layer", [](TPadModule& s) { s.SetHoleSize(0); }, 0, 5, false, {}},
      {"no hole, no shapes", [](TPadModule& s) { s.SetHoleYSize(0), s.ClearPans(); }, 0, 0, false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPadModule stack;
    row.setup(stack);
    // Filled with values no row expects, so a box that was never written cannot pass as a result.
    TRect box{1, 2, 3, 4};
    EXPECT_EQ(stack.GetBox(row.clearance, row.layer, 1, {0, 0}, box), row.boxed);
    // The rectangle is checked only when a box was reported; after false its content is left open.
    if (row.boxed) {
      EXPECT_EQ(box, row.box);
    }
  }
}

}  // namespace
}  // namespace board
