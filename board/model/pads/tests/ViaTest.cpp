/*
 * Checks via styles and the table that holds them. A style owns a list of shapes by layer, and its
 * stack mode and span decide which shape a layer shows; lookup, comparison, boxes and drawing all
 * build on that. The table numbers styles by list position, so adding, deleting and merging
 * renumber what follows. The drawing tests run on recording canvases and compare figures together
 * with their pen and brush. They share the fixture's layer stack, colours and draw mode, so tests
 * looping over rows restore what a row may change.
 */
#include "board/model/pads/ViaGroup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/model/display/PCBDrawMode.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "geometry/tests/GeoTestUtil.h"

namespace board {
namespace {

// RGB keeps red in the low byte and green in the next, so full green is 255 * 256. The recorded
// pen and brush lines show colours as these decimal numbers.
constexpr TColorValue kViaHoleColour = RGB(0, 255, 0);  // 65280
constexpr TColorValue kGivenColour = RGB(0, 128, 0);  // 32768

using Edit = std::function<void(TVia&)>;

// The optional edit turns a default style into the one a test needs. A unique_ptr is returned so
// the style can be handed to a table that takes ownership.
std::unique_ptr<TVia> MakeVia(const Edit& edit = nullptr) {
  auto via = std::make_unique<TVia>();
  if (edit) edit(*via);
  return via;
}

void SetPanSize(TPan* pan, std::int32_t x, std::int32_t y) {
  pan->SetXSize(x);
  pan->SetYSize(y);
}

// Lists the layers in stored order, so the assertions below check the order of the shapes as well
// as which ones are there.
std::vector<std::int32_t> PanLayers(const TBaseVia& via) {
  std::vector<std::int32_t> layers;
  for (std::int32_t i = 0; i < via.GetPanCount(); ++i) layers.push_back(via.GetPan(i)->GetLayer());
  return layers;
}

// Writes each style as id and name, such as 2:B, so one comparison catches wrong order, numbering
// and naming together.
std::vector<std::string> Names(const TViaGroup& group) {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < group.GetCount(); ++i) {
    const TVia* via = group.GetVia(i);
    names.push_back(std::to_string(via->GetID()) + ":" + via->GetName());
  }
  return names;
}

// Layers 1 (red) and 48 (blue) shown, every other layer disabled; mid layers are
// enabled per test. Vias in draw mode Final, via holes shown in green.
class ViaTest : public ::testing::Test, public FillShapeTestContext {
 protected:
  ViaTest() {
    // Drawing code reads the draw mode through this global, so it must point at the fixture's own
    // object before a test draws.
    DrawingContext.CurrentDrawMode = &mode_;
    colors_.SetViaHoleShow(1);
    colors_.SetViaHoleColor(kViaHoleColour);
  }

  // Layers are named by code here, and the setting lasts for the rest of the test.
  void Enable(std::int32_t code, std::uint8_t enabled = 1) { stack_.GetLayer(code)->SetEnabled(enabled); }

  // Figures on a canvas with the pen and brush they were drawn with.
  static std::vector<std::string> Figures(const platform::RecordingCanvas& canvas) {
    // Style lines are replayed in order and the latest pen and brush are attached to each figure.
    // The question marks show up in the result if a figure was drawn before either had been set.
    std::string pen = "Pen ?", brush = "Brush ?";
    std::vector<std::string> drawn;
    for (const std::string& line : canvas.Lines()) {
      if (line.rfind("Pen ", 0) == 0) pen = line;
      else if (line.rfind("Brush ", 0) == 0) brush = line;
      else drawn.push_back(line + " | " + pen + " | " + brush);
    }
    return drawn;
  }

 public:
  // Public because the row setups reach it through a ViaTest reference, and a test body, which
  // belongs to a derived class, may not use a protected member that way.
  TPCBDrawMode mode_;
};

// ---- stored fields and the table ----

TEST_F(ViaTest, NewTableHoldsOneStandardThroughStyle) {
  const TViaGroup group;
  ASSERT_EQ(group.GetCount(), 1);
  const TVia* via = group.GetCurrentVia();
  // The current style is the first one without any call to SetCurrentID.
  ASSERT_NE(via, nullptr);
  EXPECT_EQ(via, group.GetVia(0));
  EXPECT_EQ(via->GetName(), "Standard");
  EXPECT_EQ(via->GetID(), 1);
  EXPECT_EQ(via->GetThrough(), 1);
  EXPECT_EQ(via->GetHoleSize(), 300000);
  EXPECT_EQ(via->GetStartLayer(), 1);
  EXPECT_EQ(via->GetEndLayer(), 48);
  EXPECT_EQ(via->GetStackMode(), kStackSimple);
  EXPECT_EQ(via->GetSolderMaskExpansion(), 0);
  // The simple mode needs one shape, stored under layer 0, which serves all copper layers.
  EXPECT_EQ(PanLayers(*via), (std::vector<std::int32_t>{0}));
  EXPECT_EQ(via->GetPan(0)->GetXSize(), 620000);
}

TEST_F(ViaTest, AssignCopiesEveryFieldButAnEmptyName) {
  const auto source = MakeVia([](TVia& v) {
    v.SetID(7);
    v.SetThrough(0);
    v.SetHoleSize(120000);
    v.SetStartLayer(2);
    v.SetEndLayer(9);
    v.SetSpareFlag1(1);
    v.SetSpareFlag2(1);
    v.SetSolderMaskExpansion(5000);
    v.SetTentTop(1);
    v.SetTentBottom(1);
    v.SetStartLayerChanged(1);
    v.SetEndLayerChanged(1);
    // Adds shapes for layers 1 and 48 to the one on layer 0, so the copy has a list of three to
    // take over.
    v.SetStackMode(kStackFull);
    // The receiver already has a name of its own, and an empty source name must not overwrite it.
    v.SetName("");
  });
  TVia copy;
  copy.SetName("Mine");
  copy.Assign(source.get());
  EXPECT_EQ(copy.GetName(), "Mine");
  EXPECT_EQ(copy.GetID(), 7);
  EXPECT_EQ(copy.GetThrough(), 0);
  EXPECT_EQ(copy.GetHoleSize(), 120000);
  EXPECT_EQ(copy.GetStartLayer(), 2);
  EXPECT_EQ(copy.GetEndLayer(), 9);
  // Both flags are 1 in the source, so the sum is 2 only if both were copied. The other sums below
  // work the same way.
  EXPECT_EQ(copy.GetSpareFlag1() + copy.GetSpareFlag2(), 2);
  EXPECT_EQ(copy.GetSolderMaskExpansion(), 5000);
  EXPECT_EQ(copy.GetTentTop() + copy.GetTentBottom(), 2);
  EXPECT_EQ(copy.GetStartLayerChanged() + copy.GetEndLayerChanged(), 2);
  EXPECT_EQ(copy.GetStackMode(), kStackFull);
  EXPECT_EQ(PanLayers(copy), (std::vector<std::int32_t>{0, 1, 48}));
  // The outline is derived state, so it is compared on its own and not assumed from the sizes.
  EXPECT_EQ(copy.GetPan(1)->GetOutlinePolygon().GetPoints(), source->GetPan(1)->GetOutlinePolygon().GetPoints());
  copy.SetName("standard");
  EXPECT_EQ(copy.GetName(), "standard") << "names compare with letter case";
  // Null leaves the copied fields standing.
  copy.Assign(nullptr);
  EXPECT_EQ(copy.GetHoleSize(), 120000);
}

TEST_F(ViaTest, IdsFollowListPositionThroughAddsAndDeletes) {
  TViaGroup group;
  group.Add(MakeVia([](TVia& v) { v.SetName("B"); }));
  group.AddCopy(MakeVia([](TVia& v) { v.SetName("C"); }).get());
  EXPECT_EQ(group.AddNew(), 4);
  // Null styles are skipped, so they take up neither a place nor an id.
  group.Add(nullptr);
  group.AddCopy(nullptr);
  EXPECT_EQ(Names(group), (std::vector<std::string>{"1:Standard", "2:B", "3:C", "4:Standard"}));

  // Removing id 2 closes the gap: C moves from 3 to 2 and the last style from 4 to 3. An id held
  // from before the delete may therefore mean another style or none.
  group.DeleteByID(2);
  EXPECT_EQ(Names(group), (std::vector<std::string>{"1:Standard", "2:C", "3:Standard"}));
  group.DeleteByID(9);
  EXPECT_EQ(group.GetCount(), 3);

  EXPECT_EQ(group.FindViaByID(2)->GetName(), "C");
  EXPECT_EQ(group.FindViaByID(4), nullptr);
  EXPECT_EQ(group.GetVia(-1), nullptr);
  EXPECT_EQ(group.GetVia(3), nullptr);
  // Ids start at 1 and the table has three styles, so these lie just outside on both sides. The id
  // is accepted, but the current style then resolves to null.
  for (std::int32_t id : {0, -1, 4}) {
    group.SetCurrentID(id);
    EXPECT_EQ(group.GetCurrentVia(), nullptr) << id;
  }
  group.SetCurrentID(2);
  EXPECT_EQ(group.GetCurrentVia()->GetName(), "C");

  TViaGroup copy;
  copy.Assign(&group);
  EXPECT_EQ(Names(copy), Names(group));
  // Different addresses show that the copy made its own styles rather than sharing them.
  EXPECT_NE(copy.GetVia(0), group.GetVia(0));

  // Clear hands the styles to the caller, and the vector keeps them alive to the end of the test
  // while the table is already empty.
  const std::vector<std::unique_ptr<TVia>> taken = group.Clear();
  EXPECT_EQ(group.GetCount(), 0);
  EXPECT_EQ(taken.size(), 3u);
  EXPECT_EQ(group.FindViaByID(1), nullptr);
}

// Two rules live side by side: finding a style needs the exact letters, while the test for a taken
// name ignores case. MICRO is therefore taken without being found. Part of a name, such as Micr,
// matches neither.
TEST_F(ViaTest, NameLookups) {
  TViaGroup group;
  group.Add(MakeVia([](TVia& v) { v.SetName("Micro"); }));
  struct Row {
    const char* name;
    bool byName;  // FindViaByName: letter case counts
    bool exists;  // NameExists: letter case ignored
  } rows[] = {
      {"Micro", true, true},
      {"MICRO", false, true},
      {"standard", false, true},
      {"Micr", false, false},
      {"", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(group.FindViaByName(row.name) != nullptr, row.byName);
    EXPECT_EQ(group.NameExists(row.name), row.exists);
  }
}

// An equal style is reused whatever it is called. Otherwise a copy is added under a free name,
// where a taken name leads to Standard and then to a counter. For MICRO with Micro present, the
// name is taken, Standard is taken by style 1, and Standard1 is free, so style 3 gets that.
TEST_F(ViaTest, AddOrFindReusesTheSameStyleOrAddsUnderAFreeName) {
  const std::string longName(70, 'x');
  struct Row {
    const char* name;
    std::vector<std::string> existing;  // names of styles 2.. (style 1 is a default "Standard")
    std::string incoming;
    std::int32_t hole;                  // 300000: the same style as style 1
    std::int32_t id;
    std::string addedName;              // empty: nothing added
  } rows[] = {
      {"same style is found, whatever its name", {}, "Other", 300000, 1, ""},
      {"free name kept", {}, "Micro", 200000, 2, "Micro"},
      {"Standard taken", {}, "Standard", 200000, 2, "Standard1"},
      {"Standard1 taken too", {"Standard1"}, "Standard", 200000, 3, "Standard2"},
      {"taken name ignoring case falls back to Standard, then counts", {"Micro"}, "MICRO", 200000, 3, "Standard1"},
      {"long name cut to 64", {}, longName, 200000, 2, std::string(64, 'x')},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TViaGroup group;
    for (const std::string& name : row.existing)
      group.Add(MakeVia([&](TVia& v) {
        v.SetName(name);
        // A hole of 1 keeps these styles unlike any incoming one, so they occupy names without
        // being found as equal.
        v.SetHoleSize(1);
      }));
    const std::int32_t before = group.GetCount();
    const auto incoming = MakeVia([&](TVia& v) {
      v.SetName(row.incoming);
      v.SetHoleSize(row.hole);
    });
    // A value no table would give out, so it is clear that the call wrote the id.
    std::int32_t id = -5;
    group.AddOrFind(incoming.get(), id);
    EXPECT_EQ(id, row.id);
    if (row.addedName.empty()) {
      EXPECT_EQ(group.GetCount(), before);
    } else {
      // Exactly one style may be added, and ASSERT stops the test before the new id is looked up
      // if it was not.
      ASSERT_EQ(group.GetCount(), before + 1);
      EXPECT_EQ(group.FindViaByID(id)->GetName(), row.addedName);
      EXPECT_EQ(group.FindViaByID(id)->GetHoleSize(), row.hole);
    }
  }
  TViaGroup group;
  std::int32_t id = -5;
  // With no style to add, the id must keep the value the caller gave.
  group.AddOrFind(nullptr, id);
  EXPECT_EQ(id, -5);
}

// A default style changed by `edit` against a default style.
TEST_F(ViaTest, SameStyleComparesWhatEachLayerShows) {
  // Adds an enabled mid layer to top and bottom, so a comparison layer by layer has one to look
  // at.
  Enable(5);
  struct Row {
    const char* name;
    Edit edit;
    bool same;
  } rows[] = {
      {"name and tenting differ only", [](TVia& v) { v.SetName("Other"); v.SetTentTop(1); v.SetTentBottom(1); }, true},
      {"Top-Middle-Bottom of equal copies", [](TVia& v) { v.SetStackMode(kStackTopMiddleBottom); }, true},
      {"hole size", [](TVia& v) { v.SetHoleSize(300001); }, false},
      {"partial", [](TVia& v) { v.SetThrough(0); }, false},
      {"start layer", [](TVia& v) { v.SetStartLayer(2); }, false},
      {"end layer", [](TVia& v) { v.SetEndLayer(16); }, false},
      {"solder expansion", [](TVia& v) { v.SetSolderMaskExpansion(1); }, false},
      {"first shape's size", [](TVia& v) { v.GetPan(0)->SetYSize(620001); }, false},
      // Styles that the first shape's sizes alone called equal.
      {"first shape's kind", [](TVia& v) { v.GetPan(0)->SetShape(kPanRectangle); }, false},
      {"top shape", [](TVia& v) { v.SetStackMode(kStackTopMiddleBottom); v.GetPan(1)->SetXSize(700000); }, false},
      {"bottom shape's kind",
       [](TVia& v) { v.SetStackMode(kStackTopMiddleBottom); v.GetPan(2)->SetShape(kPanRectangle); }, false},
      {"a mid layer's own shape",
       [](TVia& v) {
         // Layer 20 is not among the layers enabled in this test, yet the row expects a smaller
         // shape stored for it to make the styles different.
         v.SetStackMode(kStackFull);
         auto pan = std::make_unique<TPan>();
         pan->SetLayer(20);
         pan->SetXSize(400000);
         v.AddPan(std::move(pan));
       },
       false},
      {"no shapes at all", [](TVia& v) { v.ClearPans(); }, false},
  };
  const auto base = MakeVia();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto other = MakeVia(row.edit);
    EXPECT_EQ(base->IsSameStyle(other.get()), row.same);
    // Compared from both sides, since the two styles may hold different numbers of shapes and the
    // answer must not depend on which one is asked. The table's own comparison has to agree.
    EXPECT_EQ(other->IsSameStyle(base.get()), row.same);
    EXPECT_EQ(TViaGroup::IsSameVia(base.get(), other.get()), row.same);
  }
  // Two styles without shapes are equal, while one without shapes differs from one with them, as
  // the last row shows.
  const auto bare = MakeVia([](TVia& v) { v.ClearPans(); });
  EXPECT_TRUE(bare->IsSameStyle(MakeVia([](TVia& v) { v.ClearPans(); }).get()));
  EXPECT_FALSE(base->IsSameStyle(nullptr));
  EXPECT_FALSE(TViaGroup::IsSameVia(nullptr, base.get()));
}

// Merging deletes the given style and returns the id of an equal one. In the first row style 2
// equals 1, 3 and 4; the last match is 4, and removing 2 moves it down, so the result is 3. In the
// second row 4 differs, so 3 merges into 2, which does not move.
TEST_F(ViaTest, MergeDuplicateKeepsTheLastEqualStyle) {
  struct Row {
    const char* name;
    Edit fourth;         // style 4; styles 2 and 3 equal style 1 apart from names
    std::int32_t id;     // merged style
    std::int32_t result;
    std::vector<std::string> names;
  } rows[] = {
      {"last equal style wins", nullptr, 2, 3, {"1:Standard", "2:C", "3:D"}},
      {"the style itself is skipped", [](TVia& v) { v.SetHoleSize(1); }, 3, 2, {"1:Standard", "2:B", "3:D"}},
      {"a round and a square shape of one size are not merged",
       [](TVia& v) { v.GetPan(0)->SetShape(kPanRectangle); }, 4, 4, {"1:Standard", "2:B", "3:C", "4:D"}},
      {"unknown id", nullptr, 9, 9, {"1:Standard", "2:B", "3:C", "4:D"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TViaGroup group;
    group.Add(MakeVia([](TVia& v) { v.SetName("B"); }));
    group.Add(MakeVia([](TVia& v) { v.SetName("C"); }));
    group.Add(MakeVia([&](TVia& v) {
      v.SetName("D");
      if (row.fourth) row.fourth(v);
    }));
    // Passed by reference and overwritten with the surviving id, so the row's own value is copied
    // first. Without a match it stays as it was.
    std::int32_t id = row.id;
    group.MergeDuplicate(id);
    EXPECT_EQ(id, row.result);
    EXPECT_EQ(Names(group), row.names);
  }
  // A lone style has only itself to match, so it must not be deleted.
  TViaGroup single;
  std::int32_t id = 1;
  single.MergeDuplicate(id);
  EXPECT_EQ(single.GetCount(), 1);
}

TEST_F(ViaTest, MakeNameUniqueAppendsCountLessOneOnce) {
  TViaGroup group;
  group.Add(MakeVia([](TVia& v) { v.SetName("STANDARD"); }));
  group.Add(MakeVia([](TVia& v) { v.SetName("Standard2"); }));
  // STANDARD clashes with Standard because case is ignored. The suffix is the table's count less
  // one, 3 - 1 = 2, and the result is not checked again.
  group.MakeNameUnique(2);
  EXPECT_EQ(Names(group), (std::vector<std::string>{"1:Standard", "2:STANDARD2", "3:Standard2"}))
      << "renamed once, even onto a taken name";
  // An unknown id changes nothing, and below, a single style does not clash with its own name.
  group.MakeNameUnique(9);
  TViaGroup single;
  single.MakeNameUnique(1);
  EXPECT_EQ(single.GetVia(0)->GetName(), "Standard");
}

// ---- layer lookup and stack modes ----

TEST_F(ViaTest, LayerLookupFollowsModeSpanAndEnabledLayers) {
  Enable(5);
  Enable(6);
  TVia full;
  full.SetStackMode(kStackFull);
  // Full Stack mode has already added layers 1 and 48 at places 1 and 2, so this shape lands at
  // place 3, the index its row expects.
  full.AddPanCopyAtLayer(full.GetPan(0), 5);
  TVia tmb;
  tmb.SetStackMode(kStackTopMiddleBottom);
  TVia partial;
  // Clearing the through flag and ending at 16 limits the span to layers 1 to 16, so 30 and 48
  // fall outside.
  partial.SetThrough(0);
  partial.SetEndLayer(16);
  struct Row {
    const char* name;
    const TVia* via;
    // Unsigned, so a negative code arrives as a very large number and has to fail the range check.
    std::uint32_t layer;
    std::int32_t index;  // -1: nil
  } rows[] = {
      {"simple: top", &partial, 1, 0},
      {"simple: enabled mid layer", &partial, 5, 0},
      {"simple: mid layer not enabled", &partial, 7, -1},
      {"partial: outside the span", &partial, 30, -1},
      {"partial: bottom outside the span", &partial, 48, -1},
      {"partial: layer 0 for any span", &partial, 0, 0},
      {"Top-Middle-Bottom: top", &tmb, 1, 1},
      {"Top-Middle-Bottom: bottom", &tmb, 48, 2},
      {"Top-Middle-Bottom: mid layer", &tmb, 6, 0},
      {"full: own mid layer", &full, 5, 3},
      {"full: other mid layer", &full, 6, 0},
      {"not copper", &full, 67, -1},
      {"negative code as unsigned", &full, static_cast<std::uint32_t>(-1), -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Compares addresses, so an equal shape from another place would not pass. Index -1 makes
    // GetPan return null, which covers the rows that expect none.
    EXPECT_EQ(row.via->GetLayerPan(row.layer), row.via->GetPan(row.index));
  }
  // The style still stores its own shape for layer 5, but a disabled layer shows none.
  Enable(5, 0);
  EXPECT_EQ(full.GetLayerPan(5), nullptr);
  TVia empty;
  empty.ClearPans();
  EXPECT_EQ(empty.GetLayerPan(0), nullptr);
  // A mode outside the three known ones finds nothing for a real layer, while layer 0 still
  // answers with the first shape.
  TVia odd;
  odd.SetStackMode(7);
  EXPECT_EQ(odd.GetLayerPan(1), nullptr);
  EXPECT_EQ(odd.GetLayerPan(0), odd.GetPan(0));
}

// Going up to a richer mode appends copies for layers 1 and 48; going down drops shapes the new
// mode does not use, but only for enabled layers. From Full Stack to Top-Middle-Bottom the list 0,
// 5, 30, 1, 48 loses 5 and keeps 30, which is not enabled.
TEST_F(ViaTest, StackModeChangesAddAndDropShapes) {
  struct Row {
    const char* name;
    std::vector<std::uint8_t> modes;
    std::vector<std::int32_t> layers;  // layers of the shapes afterwards
  } rows[] = {
      {"to Top-Middle-Bottom", {2}, {0, 5, 30, 1, 48}},
      {"and back to Simple drops enabled layers", {2, 1}, {0, 30}},
      {"to Full Stack", {3}, {0, 5, 30, 1, 48}},
      {"Full Stack to Top-Middle-Bottom drops enabled mid layers", {3, 2}, {0, 30, 1, 48}},
      {"Full Stack to Simple keeps layers not enabled", {3, 1}, {0, 30}},
      {"Top-Middle-Bottom to Full Stack adds nothing", {2, 3}, {0, 5, 30, 1, 48}},
      {"same mode changes nothing", {1}, {0, 5, 30}},
  };
  Enable(5);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TVia via;
    // Shapes of layers 5 (enabled) and 30 (not enabled) wait for Full Stack.
    via.AddPanCopyAtLayer(via.GetPan(0), 5);
    via.AddPanCopyAtLayer(via.GetPan(0), 30);
    for (std::uint8_t mode : row.modes) via.SetStackMode(mode);
    EXPECT_EQ(via.GetStackMode(), row.modes.back());
    EXPECT_EQ(PanLayers(via), row.layers);
  }
  TVia partial;
  // Ends the span at 16, so on the way back to Simple the copy for layer 1 is dropped and the one
  // for 48 stays.
  partial.SetEndLayer(16);
  partial.SetStackMode(kStackTopMiddleBottom);
  partial.SetStackMode(kStackSimple);
  EXPECT_EQ(PanLayers(partial), (std::vector<std::int32_t>{0, 48})) << "outside the span nothing is dropped";
}

TEST_F(ViaTest, PanListOperations) {
  TVia via;
  TPan source;
  source.SetLayer(7);
  SetPanSize(&source, 100000, 200000);
  // This copy keeps the source's layer 7, whereas the next call files the same shape under layer
  // 9.
  via.AddPanCopy(&source);
  via.AddPanCopyAtLayer(&source, 9);
  via.AddPanCopy(nullptr);
  via.AddPanCopyAtLayer(nullptr, 3);
  via.AddPan(nullptr);
  EXPECT_EQ(PanLayers(via), (std::vector<std::int32_t>{0, 7, 9}));
  std::vector<TPoint> outline;
  via.GetPan(1)->GetOutline(outline);
  EXPECT_EQ(outline.front(), (TPoint{-310000, 310000})) << "the plain copy keeps the default outline";
  via.GetPan(2)->GetOutline(outline);
  EXPECT_EQ(outline.front(), (TPoint{-50000, 100000}));

  // The list is now 0, 7, 9, 7. Deleting layer 7 takes the later entry, and the width of 100000 at
  // place 1 shows that the earlier one stayed.
  via.AddPanCopyAtLayer(via.GetPan(0), 7);
  via.DeletePanOfLayer(7);
  EXPECT_EQ(PanLayers(via), (std::vector<std::int32_t>{0, 7, 9})) << "the last shape of the layer goes";
  EXPECT_EQ(via.GetPan(1)->GetXSize(), 100000);
  via.DeletePanOfLayer(40);
  EXPECT_EQ(via.GetPanCount(), 3);
  EXPECT_EQ(via.GetPan(3), nullptr);
  EXPECT_EQ(via.GetPan(-1), nullptr);
  via.ClearPans();
  EXPECT_EQ(via.GetPanCount(), 0);
  // There is no first shape to copy from, so the list must stay empty.
  via.AddTopBottomFromFirst();
  EXPECT_EQ(via.GetPanCount(), 0);
}

// ---- boxes ----

TEST_F(ViaTest, BoxOfHoleAndShapes) {
  struct Row {
    const char* name;
    Edit edit;
    std::int32_t clearance;
    std::uint8_t includeShapes;
    std::uint32_t layer;
    bool result;
    TRect box;
  } rows[] = {
      {"hole only", nullptr, 0, 0, 0, true, {850000, 2150000, 1150000, 1850000}},
      {"hole halved toward zero", [](TVia& v) { v.SetHoleSize(300001); }, 0, 0, 0, true,
       {850000, 2150000, 1150000, 1850000}},
      {"with the shapes", nullptr, 0, 1, 0, true, {690000, 2310000, 1310000, 1690000}},
      {"widened by the clearance", nullptr, 10000, 1, 0, true, {680000, 2320000, 1320000, 1680000}},
      {"no hole, no shapes asked", [](TVia& v) { v.SetHoleSize(0); }, 0, 0, 0, false,
       {1000000, 2000000, 1000000, 2000000}},
      {"no hole, shapes", [](TVia& v) { v.SetHoleSize(0); }, 0, 1, 48, true, {690000, 2310000, 1310000, 1690000}},
      {"layer 1 takes layers 0 and 1, not 48",
       [](TVia& v) {
         v.SetStackMode(kStackTopMiddleBottom);
         SetPanSize(v.GetPan(0), 100000, 100000);
         SetPanSize(v.GetPan(1), 400000, 200000);
         SetPanSize(v.GetPan(2), 900000, 900000);
       },
       0, 1, 1, true, {800000, 2150000, 1200000, 1850000}},
      {"outside the span", [](TVia& v) { v.SetEndLayer(16); }, 0, 1, 30, false, {1, 2, 3, 4}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto via = MakeVia(row.edit);
    // Odd starting values, so the row outside the span can show that the caller's box was not
    // written at all.
    TRect box{1, 2, 3, 4};
    EXPECT_EQ(via->GetBox(row.clearance, row.includeShapes, row.layer, box, 1000000, 2000000), row.result);
    EXPECT_EQ(box, row.box);
  }
  TVia far;
  TRect box{};
  // The centre is 10 units from the int32 limits and the hole reaches 150000 further, so right and
  // bottom would overflow without the limit, while left and top still fit.
  EXPECT_TRUE(far.GetBox(0, 0, 0, box, INT32_MAX - 10, INT32_MIN + 10));
  EXPECT_EQ(box, (TRect{INT32_MAX - 150010, INT32_MIN + 150010, INT32_MAX, INT32_MIN})) << "held at the int32 ends";
}

// ---- drawing ----

// The via at (1000000, 500000) is pixel (100, 50): its 620000 pad a circle of 31
// pixels radius, its 300000 hole one of 15.
constexpr std::int32_t kX = 1000000;
constexpr std::int32_t kY = 500000;
// Colours are decimal with red in the low byte: 255 is red and 16711680 blue. Pads use a pen of
// width 1 and filled holes one of width 0, which tells the two apart beyond their size.
const std::string kRedPad = "Ellipse 69 19 131 81 | Pen 255 1 Solid Copy | Brush 255 Solid";
const std::string kBluePad = "Ellipse 69 19 131 81 | Pen 16711680 1 Solid Copy | Brush 16711680 Solid";
const std::string kBlackPad = "Ellipse 69 19 131 81 | Pen 0 1 Solid Copy | Brush 0 Solid";
const std::string kHole = "Ellipse 85 35 115 65 | Pen 65280 0 Solid Copy | Brush 65280 Solid";
const std::string kBlackHole = "Ellipse 85 35 115 65 | Pen 0 0 Solid Copy | Brush 0 Solid";

// Each row starts from a plain via on the top layer and changes one thing. Without currentOnly a
// missing shape on the current layer is replaced by that of another shown copper layer; with it
// the current layer alone counts, and visibility is ignored. The hole is drawn on its own terms:
// it needs a size that rounds to at least 2 pixels and the hole display switched on.
TEST_F(ViaTest, DrawsThePadOfTheLayerAndTheHole) {
  struct Row {
    const char* name;
    // Receives the fixture and the via, so a row can alter the layer stack, colours or modes as
    // well as the style.
    std::function<void(ViaTest&, TVia&)> setup;
    std::uint8_t currentOnly;
    TColorValue colour;
    // The colour applies only when this is 1, since 0 is also a valid colour, black, as the bottom
    // solder row uses it.
    std::uint8_t useColour;
    std::vector<std::string> figures;
  } rows[] = {
      {"current layer", nullptr, 0, 0, 0, {kRedPad, kHole}},
      {"current layer without a shape: first shown copper layer",
       [](ViaTest& t, TVia&) { t.stack_.SetCurrentLayer(kTopOverlay); }, 0, 0, 0, {kRedPad, kHole}},
      {"partial via: a later copper layer stands in",
       [](ViaTest& t, TVia& v) {
         v.SetStartLayer(2);
         t.stack_.SetCurrentLayer(kTopLayer);
       },
       0, 0, 0, {kBluePad, kHole}},
      {"current layer hidden: no pad",
       [](ViaTest& t, TVia&) { t.stack_.GetLayer(kTopLayer)->SetVisible(0); }, 0, 0, 0, {kHole}},
      {"given colour",
       nullptr, 0, kGivenColour, 1,
       {"Ellipse 69 19 131 81 | Pen 32768 1 Solid Copy | Brush 32768 Solid",
        "Ellipse 85 35 115 65 | Pen 32768 0 Solid Copy | Brush 32768 Solid"}},
      {"top solder: the black opening of the top shape",
       [](ViaTest& t, TVia&) { t.stack_.SetCurrentLayer(kTopSolder); }, 1, 0, 0, {kBlackPad, kHole}},
      {"bottom solder, as the via's mask drawing asks",
       [](ViaTest& t, TVia&) { t.stack_.SetCurrentLayer(kBottomSolder); }, 1, 0, 1, {kBlackPad, kBlackHole}},
      {"current only on a hidden layer still draws",
       [](ViaTest& t, TVia&) { t.stack_.GetLayer(kTopLayer)->SetVisible(0); }, 1, 0, 0, {kRedPad, kHole}},
      {"current only on an overlay: nothing but the hole",
       [](ViaTest& t, TVia&) { t.stack_.SetCurrentLayer(kTopOverlay); }, 1, 0, 0, {kHole}},
      {"current only on a copper layer the partial via misses: nothing",
       [](ViaTest& t, TVia& v) {
         // Layer 48 lies beyond the span now, so not even the hole is drawn.
         v.SetEndLayer(16);
         t.stack_.SetCurrentLayer(kBottomLayer);
       },
       1, 0, 0, {}},
      {"via holes switched off", [](ViaTest& t, TVia&) { t.colors_.SetViaHoleShow(0); }, 0, 0, 0, {kRedPad}},
      {"hole under 2 pixels", [](ViaTest&, TVia& v) { v.SetHoleSize(14999); }, 0, 0, 0, {kRedPad}},
      {"no hole", [](ViaTest&, TVia& v) { v.SetHoleSize(0); }, 0, 0, 0, {kRedPad}},
      {"vias hidden", [](ViaTest& t, TVia&) { t.mode_.SetViasMode(dmHidden); }, 0, 0, 0, {}},
      {"rectangular pad",
       [](ViaTest&, TVia& v) { v.GetPan(0)->SetShape(kPanRectangle); }, 0, 0, 0,
       {"Polygon 69 19 131 19 131 81 69 81 | Pen 255 1 Solid Copy | Brush 255 Solid", kHole}},
      {"mirrored layer moves the pad, not the hole",
       [](ViaTest& t, TVia&) {
         t.stack_.GetLayer(kTopLayer)->SetMirror(1);
         // Mirroring about 800000 takes x from 1000000 to 600000, which is pixel 60, so the pad
         // covers columns 29 to 91.
         t.option_.SetSheetWidth(1600000);  // mirror line x = 800000
       },
       0, 0, 0, {"Ellipse 29 19 91 81 | Pen 255 1 Solid Copy | Brush 255 Solid", kHole}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Setups change the fixture, which all rows share, so everything they touch is put back before
    // the next setup runs. The via is new for each row and needs no reset.
    stack_.SetCurrentLayer(kTopLayer);
    stack_.GetLayer(kTopLayer)->SetVisible(1);
    stack_.GetLayer(kTopLayer)->SetMirror(0);
    option_.SetSheetWidth(2000000);
    colors_.SetViaHoleShow(1);
    mode_.SetViasMode(dmFinal);
    buffer_.Clear();
    TVia via;
    if (row.setup) row.setup(*this, via);
    via.Draw(1, 0, kX, kY, row.currentOnly, row.colour, row.useColour);
    EXPECT_EQ(Figures(buffer_), row.figures);
  }
  EXPECT_TRUE(window_.Lines().empty());
}

// Being selected overrides both the layer's colour and the hole's with 65535, red plus green.
// Draft mode keeps the normal colours but clears the brush, and the hole's pen goes from width 0
// to 1 so that its outline shows.
TEST_F(ViaTest, SelectedViaTakesTheSelectionColourAndDraftOutlines) {
  TVia via;
  via.Draw(0, 1, kX, kY, 0, 0, 0);
  EXPECT_EQ(Figures(window_),
            (std::vector<std::string>{"Ellipse 69 19 131 81 | Pen 65535 1 Solid Copy | Brush 65535 Solid",
                                      "Ellipse 85 35 115 65 | Pen 65535 0 Solid Copy | Brush 65535 Solid"}));
  window_.Clear();
  mode_.SetViasMode(dmDraft);
  via.Draw(0, 0, kX, kY, 0, 0, 0);
  EXPECT_EQ(Figures(window_),
            (std::vector<std::string>{"Ellipse 69 19 131 81 | Pen 255 1 Solid Copy | Brush 255 Clear",
                                      "Ellipse 85 35 115 65 | Pen 65280 1 Solid Copy | Brush 65280 Clear"}));
}

// Flipping mirrors x about the board area's centre at 1000000, so 300000 becomes 1700000 and the
// circle is centred on column 170. At x -150000 the circle ends at column 0, which already counts
// as out of view.
TEST_F(ViaTest, HoleCircleOnTheBackBuffer) {
  const std::string white = "Pen 16777215 1 Solid Copy | Brush 16777215 ";
  struct Row {
    const char* name;
    std::uint8_t viasMode;
    std::int32_t x;
    std::uint8_t flip;
    std::vector<std::string> figures;
  } rows[] = {
      {"final: filled white", dmFinal, kX, 0, {"Ellipse 85 35 115 65 | " + white + "Solid"}},
      {"draft: outlined", dmDraft, kX, 0, {"Ellipse 85 35 115 65 | " + white + "Clear"}},
      {"flipped about the board area's centre", dmFinal, 300000, 1, {"Ellipse 155 35 185 65 | " + white + "Solid"}},
      {"not flipped", dmFinal, 300000, 0, {"Ellipse 15 35 45 65 | " + white + "Solid"}},
      {"out of view", dmFinal, -150000, 0, {}},
      {"hidden", dmHidden, kX, 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    mode_.SetViasMode(row.viasMode);
    // The buffer's own style, which must come back.
    buffer_.SetBrushColor(platform::clBlack);
    buffer_.SetBrushStyle(platform::BrushStyle::Clear);
    buffer_.SetPenColor(platform::clBlack);
    buffer_.SetPenWidth(3);
    buffer_.SetPenStyle(platform::PenStyle::Dash);
    // Cleared after the style has been set, so those settings are not part of the recording.
    buffer_.Clear();
    TVia via;
    via.DrawHoleAt(row.x, kY, row.flip);
    std::vector<std::string> figures;
    for (const std::string& figure : Figures(buffer_))
      if (figure.rfind("Ellipse", 0) == 0) figures.push_back(figure);
    EXPECT_EQ(figures, row.figures);
    // Checked for every row, including those that draw nothing, so the buffer's style has to
    // survive each path.
    EXPECT_EQ(buffer_.GetBrushColor(), platform::clBlack);
    EXPECT_EQ(buffer_.GetBrushStyle(), platform::BrushStyle::Clear);
    EXPECT_EQ(buffer_.GetPenColor(), platform::clBlack);
    EXPECT_EQ(buffer_.GetPenWidth(), 3);
    EXPECT_EQ(buffer_.GetPenStyle(), platform::PenStyle::Dash);
  }
  EXPECT_TRUE(window_.Lines().empty());
}

// Source and target rectangles are the same, so the pixels return to where they were drawn. The
// copied area, columns 62 to 144 and rows 17 to 89, encloses the pad's 69 to 131 and 19 to 81. The
// buffer is read but not drawn on.
TEST_F(ViaTest, RepaintCopiesTheWholeStyleFromTheBuffer) {
  TVia via;
  via.RepaintFromBuffer(100, kX, kY);
  EXPECT_EQ(window_.Lines(), (std::vector<std::string>{"CopyRect 62 17 144 89 from 62 17 144 89"}));
  EXPECT_TRUE(buffer_.Lines().empty());
}

}  // namespace
}  // namespace board
