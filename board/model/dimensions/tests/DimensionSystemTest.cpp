/*
 * Tests the dimension container in its two forms: TPCBDimensionSystem, which copies what is added
 * and owns it, and TPCBDimensionSelection, which holds pointers to dimensions owned elsewhere.
 * Compile-time checks pin down which operations the two forms and the separate kinds offer; the
 * tests then cover numbering, list access, assignment, undo exchange, font registration, drawing,
 * selection, bounding boxes and transforms. Most behaviour is described by tables of rows, run in
 * a loop against one expected outcome per row. The drawing tests share a fixture that records
 * canvas calls as text lines, so a picture is checked by comparing logs. The expected values often
 * come from doing the same work on a lone dimension.
 */
#include "board/model/dimensions/DimensionSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/DFont.h"
#include "board/model/display/ExtendPolygon.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "geometry/tests/GeoTestUtil.h"

namespace board {
namespace {

// Ownership shows in the type: only the owning form creates and frees dimensions.
template <class System>
concept CreatesAndFrees = requires(System& system, const TLinear* linear) {
  system.AddLinear(linear);
  system.DeleteLinearById(1);
  system.FreeObjects();
};
// Paired with the concept above, so that the two forms exclude each other: a type that can clear
// its lists without freeing must not also create and free.
template <class System>
concept OnlyClears = requires(System& system) { system.ClearLists(); };
// These fail the build, not a test run, as soon as an operation appears on the wrong form.
static_assert(CreatesAndFrees<TPCBDimensionSystem> && !OnlyClears<TPCBDimensionSystem>);
static_assert(!CreatesAndFrees<TPCBDimensionSelection> && OnlyClears<TPCBDimensionSelection>);
// The return type carries the ownership rule: removing from the owning form yields a unique_ptr
// the caller must keep or let go, while a selection yields a plain pointer to something it did not
// own. decltype leaves the calls unevaluated, so no object is needed.
static_assert(
    std::is_same_v<decltype(std::declval<TPCBDimensionSystem&>().RemoveLinearAt(0)), std::unique_ptr<TLinear>>);
static_assert(std::is_same_v<decltype(std::declval<TPCBDimensionSelection&>().RemoveLinearAt(0)), TLinear*>);

// Radial, linear diameter, radial diameter and TOriginal have no exchange; a
// TOriginal is only listed, counted and added.
template <class S>
concept ExchangesLinears = requires(S& s, TLinear* d) { s.ExchangeLinear(d); };
// One concept per kind is needed because the kind is part of the method name; a missing method
// makes the concept false instead of breaking the build.
template <class S>
concept ExchangesCenters = requires(S& s, TCenter* d) { s.ExchangeCenter(d); };
template <class S>
concept ExchangesRadials = requires(S& s, TRadial* d) { s.ExchangeRadial(d); };
template <class S>
concept ExchangesLinearDiameters = requires(S& s, TLinearDiameter* d) { s.ExchangeLinearDiameter(d); };
template <class S>
concept ExchangesRadialDiameters = requires(S& s, TRadialDiameter* d) { s.ExchangeRadialDiameter(d); };
template <class S>
concept ExchangesOriginals = requires(S& s, TOriginal* d) { s.ExchangeOriginal(d); };
template <class S>
concept FindsOriginals = requires(S& s) { s.FindOriginalById(1); };
template <class S>
concept RemovesOriginals = requires(S& s) { s.RemoveOriginalAt(0); };
// A half-built dimension is no source.
template <class S>
concept AddsBaseLinears = requires(S& s, const TBaseLinear* d) { s.AddLinear(d); };
static_assert(ExchangesLinears<TPCBDimensionSystem> && ExchangesCenters<TPCBDimensionSystem>);
static_assert(!ExchangesRadials<TPCBDimensionSystem> && !ExchangesLinearDiameters<TPCBDimensionSystem> &&
              !ExchangesRadialDiameters<TPCBDimensionSystem>);
// With no find by id for a TOriginal, the tests below reach one by index, and the kind-by-kind
// check leaves it out.
static_assert(!ExchangesOriginals<TPCBDimensionSystem> && !FindsOriginals<TPCBDimensionSystem> &&
              !RemovesOriginals<TPCBDimensionSystem>);
// Passing a TBaseLinear pointer must not compile against any AddLinear overload, so a source has
// to be a stored or a complete linear.
static_assert(!AddsBaseLinears<TPCBDimensionSystem>);

// Point 1 (0, 0) and point 2 (length, 0) measured on a dimension line at
// y = 5000000, vertical extension lines; text box 2000000 x 1000000.
void PlaceLinear(TLinear& linear, std::int32_t length = 10000000, std::uint16_t layer = kTopLayer) {
  linear.SetTextBoxWidth(2000000);
  linear.SetTextBoxHeight(1000000);
  // The calls name the base class, so the stored-data setters run even where TLinear has members
  // of the same name. They must come before Update, which lays out the parts from these fields.
  linear.TDataLinear::SetPoint1({0, 0});
  linear.TDataLinear::SetPoint2({length, 0});
  linear.TDataLinear::SetLocation({0, 5000000});
  linear.TDataLinear::SetAngle(900000);
  linear.SetLayer(layer);
  // With the default length the second arrow tip comes out at (10000000, 5000000): the x of point
  // 2 and the y of the dimension line. Later tests rely on that point.
  linear.Update();
  // No canvas is passed, and the text box width this leaves differs from the one measured on a
  // canvas; the UpdateOutlines test depends on that difference.
  linear.UpdateOutline(nullptr, nullptr);
}

// Returns the ids in list order, so comparing the result checks order and count along with the
// ids.
std::vector<std::int32_t> LinearIds(const TPCBDimensionSystem& system) {
  std::vector<std::int32_t> ids;
  for (std::int32_t i = 0; i < system.GetLinearCount(); ++i) ids.push_back(system.GetLinear(i)->GetId());
  return ids;
}

// The id of a new dimension comes from a counter per system, not from the list length. Each row
// runs its steps on an empty system and compares both the ids left and the counter.
TEST(DimensionSystemIds, OnlyGrow) {
  TLinear live;
  PlaceLinear(live);
  TDataLinear stored;
  // An id the source already carries must not leak into the system; the row that adds this one
  // expects 1, not 9.
  stored.SetId(9);
  stored.SetPoint2({4000000, 0});
  struct Row {
    const char* name;
    std::function<void(TPCBDimensionSystem&)> steps;
    std::vector<std::int32_t> ids;
    std::int32_t lastId;
  } rows[] = {
      {"numbered from one", [&](TPCBDimensionSystem& s) {
         s.AddLinear(&live);
         s.AddLinear(&live);
       },
       {1, 2},
       2},
      {"a deleted id is not handed out again",
       [&](TPCBDimensionSystem& s) {
         s.AddLinear(&live);
         s.AddLinear(&live);
         // Ids 1 and 2 are handed out, then 1 goes and one linear is left. Numbering by list
         // length would give 2 again; the counter stands at 2 and gives 3.
         s.DeleteLinearById(1);
         s.AddLinear(&live);
       },
       {2, 3},
       3},
      {"a stored-data source is numbered too, whatever its id", [&](TPCBDimensionSystem& s) { s.AddLinear(&stored); },
       {1}, 1},
      {"a nil source leaves the counter",
       [&](TPCBDimensionSystem& s) { s.AddLinear(static_cast<const TLinear*>(nullptr)); }, {}, 0},
      {"FreeObjects keeps the counter",
       [&](TPCBDimensionSystem& s) {
         s.AddLinear(&live);
         s.AddLinear(&live);
         // The list is empty here while the counter stays at 2, so the next linear gets 3. An id
         // seen earlier thus cannot come to mean another dimension.
         s.FreeObjects();
         s.AddLinear(&live);
       },
       {3},
       3},
      {"deleting an id no dimension has changes nothing",
       [&](TPCBDimensionSystem& s) {
         s.AddLinear(&live);
         // No linear has id 7, so the list keeps id 1 and the counter stays at 1.
         s.DeleteLinearById(7);
       },
       {1},
       1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Built anew for each row, since the counter would otherwise carry over and shift the expected
    // ids.
    TPCBDimensionSystem system;
    r.steps(system);
    EXPECT_EQ(LinearIds(system), r.ids);
    EXPECT_EQ(system.GetLastLinearId(), r.lastId);
  }
}

// AddLinear is overloaded on the pointer type, so the declared type of the source, TLinear or
// TDataLinear, decides between copying the finished parts and laying them out afresh.
TEST(DimensionSystemIds, CopiesFollowTheSourcesStaticType) {
  TPCBDimensionSystem system;
  TLinear live;
  PlaceLinear(live, 6000000);
  // Set on the source so that the copy's 0 below shows the flag was left out, not that it was 0 to
  // begin with.
  live.SetSelected(1);
  TDataLinear stored;
  stored.SetPoint1({0, 0});
  stored.SetPoint2({4000000, 0});
  stored.SetLocation({0, 3000000});
  stored.SetAngle(900000);
  stored.SetLayer(kBottomLayer);
  system.AddLinear(&live);
  system.AddLinear(&stored);

  // A live source is copied whole, parts included; the selected flag stays behind.
  const TLinear* whole = system.GetLinear(0);
  // The system must hold an object of its own; the test's local linear would otherwise be freed by
  // a system that does not own it.
  ASSERT_NE(whole, &live);
  EXPECT_EQ(whole->GetArrow2Tip(), live.GetArrow2Tip());
  EXPECT_EQ(whole->GetText()->GetText(), live.GetText()->GetText());
  EXPECT_EQ(whole->GetSelected(), 0);
  // A stored-data source gives its fields, and the parts are laid out from them.
  const TLinear* laidOut = system.GetLinear(1);
  // The tip takes its x from point 2 (4000000) and its y from the location (3000000). The source
  // had no parts, so this can come only from a layout done while adding.
  EXPECT_EQ(laidOut->GetArrow2Tip(), (TPoint{4000000, 3000000}));
  EXPECT_EQ(laidOut->GetExtensionLine1().GetLayer(), kBottomLayer);
  EXPECT_EQ(laidOut->GetId(), 2);
}

TEST(DimensionSystemIds, OriginalMarkersAreNumberedAndCopiedFieldByField) {
  TOriginal marker;
  // Overwritten by the system's numbering: the copy below has id 1.
  marker.SetId(9);
  marker.SetStartPoint({5, 6});
  marker.SetFontName("Arial");
  TPCBDimensionSystem system;
  system.AddOriginal(&marker);
  // A nil source adds nothing and uses up no id, hence the count of 1 and the counter of 1 below.
  system.AddOriginal(nullptr);
  ASSERT_EQ(system.GetOriginalCount(), 1);
  EXPECT_EQ(system.GetOriginal(0)->GetId(), 1);
  EXPECT_EQ(system.GetOriginal(0)->GetStartPoint(), (TPoint{5, 6}));
  EXPECT_EQ(system.GetOriginal(0)->GetFontName(), "Arial");
  EXPECT_EQ(system.GetLastOriginalId(), 1);
}

TEST(DimensionSystemLists, EveryKindIsListedCountedAndFound) {
  TPCBDimensionSystem system;
  EXPECT_EQ(system.GetObjectCount(), 0);
  // Index 0 of an empty list is already outside it and gives nil.
  EXPECT_EQ(system.GetOriginal(0), nullptr);
  EXPECT_EQ(system.GetCenterCount(), 0);

  const TDataCoordinate coordinate;
  const TDataDimension dimension;
  const TDataLinear linear;
  const TDataAngular angular;
  const TDataRadial radial;
  const TDataLeader leader;
  const TDataDatum datum;
  const TDataBaseline baseline;
  const TDataCenter center;
  const TOriginal original;
  const TDataLinearDiameter linearDiameter;
  const TDataRadialDiameter radialDiameter;
  system.AddCoordinate(&coordinate);
  system.AddDimension(&dimension);
  system.AddLinear(&linear);
  system.AddAngular(&angular);
  system.AddRadial(&radial);
  system.AddLeader(&leader);
  system.AddDatum(&datum);
  system.AddBaseline(&baseline);
  system.AddCenter(&center);
  // The second centre makes one list longer than the others, so a count taken from the wrong list
  // shows up. Twelve kinds with one of them twice give the 13 objects expected below.
  system.AddCenter(&center);
  system.AddOriginal(&original);
  system.AddLinearDiameter(&linearDiameter);
  system.AddRadialDiameter(&radialDiameter);
  EXPECT_EQ(system.GetObjectCount(), 13);
  EXPECT_EQ(system.GetCenterCount(), 2);
  EXPECT_EQ(system.GetOriginalCount(), 1);

  // Get by index (nil outside the list) and find by id agree, kind by kind.
  auto check = [](auto get, auto find, std::int32_t count) {
    EXPECT_EQ(get(-1), nullptr);
    EXPECT_EQ(get(count), nullptr);
    // Id i + 1 sits at index i because this system numbered its dimensions from one and none was
    // deleted. The comparison is between pointers, so both lookups must reach the same object.
    for (std::int32_t i = 0; i < count; ++i) EXPECT_EQ(find(i + 1), get(i));
    EXPECT_EQ(find(count + 1), nullptr);
  };
// The kind is pasted into the method names because the twelve lists have no common accessor.
// TOriginal has no FindOriginalById and so cannot go through this macro.
#define CHECK_KIND(Kind)                                                                               \
  check([&](std::int32_t i) { return system.Get##Kind(i); },                                          \
        [&](std::int32_t id) { return system.Find##Kind##ById(id); }, system.Get##Kind##Count())
  CHECK_KIND(Coordinate);
  CHECK_KIND(Dimension);
  CHECK_KIND(Linear);
  CHECK_KIND(Angular);
  CHECK_KIND(Radial);
  CHECK_KIND(Leader);
  CHECK_KIND(Datum);
  CHECK_KIND(Baseline);
  CHECK_KIND(Center);
  CHECK_KIND(LinearDiameter);
  CHECK_KIND(RadialDiameter);
#undef CHECK_KIND
}

TEST(DimensionSystemLists, FindAndDeleteTakeTheFirstOfAnId) {
  TPCBDimensionSystem system;
  // Adding would give two different ids, so the twins are attached with id 4 already set. Their
  // sizes, 1000000 and 2000000, tell them apart.
  for (int i = 0; i < 2; ++i) {
    auto twin = std::make_unique<TCenter>();
    twin->SetId(4);
    twin->TDataCenter::SetSize(1000000 * (i + 1));
    system.AttachCenter(std::move(twin));
  }
  EXPECT_EQ(system.FindCenterById(4), system.GetCenter(0));
  // One call removes one dimension even when the id occurs twice: the first twin goes and the one
  // of size 2000000 remains.
  system.DeleteCenterById(4);
  ASSERT_EQ(system.GetCenterCount(), 1);
  EXPECT_EQ(system.GetCenter(0)->GetSize(), 2000000);
  // Attaching takes the dimension as it is: no copy, no id, no counter.
  EXPECT_EQ(system.GetLastCenterId(), 0);
}

TEST(DimensionSystemLists, SelectionSetsReferAndFreeNothing) {
  TPCBDimensionSystem board;
  TLinear linear;
  PlaceLinear(linear);
  board.AddLinear(&linear);
  board.AddLinear(&linear);

  TPCBDimensionSelection selection;
  selection.AttachLinear(board.GetLinear(1));
  // A nil pointer is not listed, so the count below stays at 1 and the lists hold no empty
  // entries.
  selection.AttachLinear(nullptr);
  ASSERT_EQ(selection.GetLinearCount(), 1);
  // The board's second linear keeps its id 2 in the selection, where it stands at index 0;
  // position and id are unrelated here.
  EXPECT_EQ(selection.FindLinearById(2), board.GetLinear(1));
  // With one linear listed, index 1 is just past the end and yields nil, leaving the list as it
  // is.
  EXPECT_EQ(selection.RemoveLinearAt(1), nullptr);
  EXPECT_EQ(selection.RemoveLinearAt(0), board.GetLinear(1));
  selection.AttachLinear(board.GetLinear(0));
  selection.ClearLists();
  EXPECT_EQ(selection.GetObjectCount(), 0);
  EXPECT_EQ(board.GetLinear(0)->GetId(), 1);  // still there, unfreed

  // The owning form hands a removed dimension back with its ownership.
  std::unique_ptr<TLinear> removed = board.RemoveLinearAt(0);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->GetId(), 1);
  EXPECT_EQ(board.GetLinearCount(), 1);
  // Outside the list the owning form returns an empty unique_ptr, so a caller has to test the
  // result before using it.
  EXPECT_EQ(board.RemoveLinearAt(5), nullptr);
}

// Assign replaces the contents of the target with copies that keep their ids, unlike AddLinear,
// which numbers anew. Both rows start from a target that already holds dimensions, so leftovers
// and counter resets would show.
TEST(DimensionSystemAssign, CopiesKeepTheSourcesIds) {
  TLinear linear;
  PlaceLinear(linear);
  TPCBDimensionSystem source;
  for (int i = 0; i < 3; ++i) source.AddLinear(&linear);
  source.DeleteLinearById(1);  // linears 2 and 3 are left, in that order
  auto radial = std::make_unique<TRadial>();
  // Attached with an id of its own, so the source's radial has id 7 without any radial having been
  // numbered. The copy must show 7 while the target's radial counter rises just to 1.
  radial->SetId(7);
  source.AttachRadial(std::move(radial));
  TOriginal marker;
  source.AddOriginal(&marker);  // id 1
  TPCBDimensionSelection referring;
  // Attached in reverse: index 1 is id 3 and index 0 is id 2, which makes the order {3, 2}
  // expected below come from the selection and not from the source.
  referring.AttachLinear(source.GetLinear(1));
  referring.AttachLinear(source.GetLinear(0));

  struct Row {
    const char* name;
    std::function<void(TPCBDimensionSystem&)> assign;
    std::vector<std::int32_t> linearIds;
    std::int32_t radialCount;
  } rows[] = {
      {"from an owning system", [&](TPCBDimensionSystem& s) { s.Assign(source); }, {2, 3}, 1},
      {"from a selection set, in its list order", [&](TPCBDimensionSystem& s) { s.Assign(referring); }, {3, 2}, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBDimensionSystem target;
    for (int i = 0; i < 4; ++i) target.AddOriginal(&marker);  // freed by Assign; the counter stays at 4
    // Takes the linear counter to 1 before Assign; the two linears copied then bring it to 3.
    target.AddLinear(&linear);
    r.assign(target);
    EXPECT_EQ(LinearIds(target), r.linearIds);
    // The target owns copies. Sharing a pointer with the source would have both systems free the
    // same linear.
    EXPECT_NE(target.GetLinear(0), source.GetLinear(0));
    // The counters are not reset and grow by the number of dimensions copied.
    EXPECT_EQ(target.GetLastLinearId(), 1 + 2);
    ASSERT_EQ(target.GetRadialCount(), r.radialCount);
    if (r.radialCount == 1) {
      EXPECT_EQ(target.GetRadial(0)->GetId(), 7);
      EXPECT_EQ(target.GetLastRadialId(), 1);
      // A TOriginal is numbered onward instead of keeping its id.
      ASSERT_EQ(target.GetOriginalCount(), 1);
      // The four markers added above used ids 1 to 4, so the one copied is number 5 although it
      // was number 1 in the source.
      EXPECT_EQ(target.GetOriginal(0)->GetId(), 5);
    } else {
      // The selection lists no TOriginal, and the target's own four are gone, so nothing is left.
      EXPECT_EQ(target.GetOriginalCount(), 0);
    }
  }
}

// The exchange finds the live dimension by the id of the logged copy and swaps the contents in
// place. Calling it twice with the same copy is therefore undo followed by redo.
TEST(DimensionSystemExchange, UndoSwapsTheLoggedCopyWithTheLiveDimension) {
  TPCBDimensionSystem board;
  TLinear linear;
  PlaceLinear(linear);
  board.AddLinear(&linear);
  // The pointer stays usable throughout because the exchange changes what the object holds, not
  // which object is in the list.
  TLinear* live = board.GetLinear(0);
  live->SetSelected(1);

  // The user moves the dimension; the log keeps its state before the move.
  TLinear logged;
  // AssignAll brings the id along, which the exchange needs to find its partner, but not the
  // selected flag: the copy stays at 0 while the live one is at 1.
  logged.AssignAll(live);
  board.MoveBy(1000000, -2000000);
  const TPoint moved = live->GetArrow2Tip();
  ASSERT_EQ(moved, (TPoint{11000000, 3000000}));

  board.ExchangeLinear(&logged);  // undo
  EXPECT_EQ(live->GetArrow2Tip(), (TPoint{10000000, 5000000}));
  EXPECT_EQ(live->GetPoint2(), (TPoint{10000000, 0}));
  EXPECT_EQ(logged.GetArrow2Tip(), moved);
  EXPECT_EQ(live->GetSelected(), 1);  // the flags stay where they were
  EXPECT_EQ(logged.GetSelected(), 0);
  board.ExchangeLinear(&logged);  // redo
  EXPECT_EQ(live->GetArrow2Tip(), moved);

  // A copy whose id no dimension has, or none at all, changes nothing.
  TLinear stranger;
  PlaceLinear(stranger, 3000000);
  // The board numbered its one linear 1, so id 5 matches nothing and neither side may change.
  stranger.SetId(5);
  board.ExchangeLinear(&stranger);
  board.ExchangeLinear(nullptr);
  EXPECT_EQ(live->GetArrow2Tip(), moved);
  EXPECT_EQ(stranger.GetPoint2(), (TPoint{3000000, 0}));
}

TEST(DimensionSystemFonts, EachDistinctFontIsAppendedOnce) {
  TPCBDimensionSystem system;
  const TDataLinear linear;  // Times New Roman, 1000000 high
  system.AddLinear(&linear);
  TDataLinear sansSerif;
  sansSerif.SetFontKind(1);
  system.AddLinear(&sansSerif);
  // A nil source adds no radial, so the next one stands at index 0, where its font id is read
  // below.
  system.AddRadial(static_cast<const TDataRadial*>(nullptr));
  const TDataRadial radial;  // Times New Roman, 2000000 high
  system.AddRadial(&radial);
  const TDataCoordinate coordinate;  // the linear's font
  system.AddCoordinate(&coordinate);
  // A centre and a TOriginal bring no font into the table; the count of 3 below would otherwise be
  // higher.
  const TDataCenter center;
  system.AddCenter(&center);
  const TOriginal original;
  system.AddOriginal(&original);

  TDFontSystem fonts;
  // The first linear appends font 1, the second font 2, the radial with its larger height font 3,
  // and the coordinate finds the first linear's font again and takes 1. The texts are given these
  // ids as the table fills.
  system.RegisterFonts(fonts);
  // Linears before radials before coordinates; a new font's id is the table's new count.
  ASSERT_EQ(fonts.GetCount(), 3);
  EXPECT_EQ(system.GetLinear(0)->GetText()->GetFontID(), 1);
  EXPECT_EQ(system.GetLinear(1)->GetText()->GetFontID(), 2);
  EXPECT_EQ(system.GetRadial(0)->GetText()->GetFontID(), 3);
  EXPECT_EQ(system.GetCoordinate(0)->GetText()->GetFontID(), 1);
  // GetFont counts from 0 while ids count from 1, so index 1 is the font with id 2.
  EXPECT_EQ(fonts.GetFont(1)->Name, "Ms Sans Serif");
  EXPECT_EQ(fonts.GetFont(2)->GetDFontSize(), 2000000);
  // Registering again finds the fonts already present and appends nothing.
  system.RegisterFonts(fonts);
  EXPECT_EQ(fonts.GetCount(), 3);
}

TEST(DimensionSystemFonts, FindFontId) {
  TDFontSystem fonts;
  std::unique_ptr<TDFont> standard = CreateDefaultFont();
  // An id other than 1 shows that the search returns the id stored with the font and not its place
  // in the table.
  standard->SetDFontID(6);
  fonts.AddCopy(standard.get());
  TDFont other;
  other.AssignFromText(3000000, *standard);
  struct Row {
    const char* name;
    const TDFont* font;
    const TDFontSystem* fonts;
    bool found;
    std::int32_t id;
  } rows[] = {
      {"equal font: its id", standard.get(), &fonts, true, 6},
      {"no equal font", &other, &fonts, false, -1},
      {"nil table", standard.get(), nullptr, false, -1},
      {"nil font", nullptr, &fonts, false, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Preset to a value no row expects, so the -1 of a failed search has to have been written by
    // the call.
    std::int32_t id = 99;
    EXPECT_EQ(TPCBDimensionSystem::FindFontId(r.font, r.fonts, id), r.found);
    EXPECT_EQ(id, r.id);
  }
}

// A board with a coordinate marker and two linear dimensions, layers 1 and
// Mechanical1 shown, the draw mode reset ("Final") and the filter on.
class DimensionSystemDrawing : public ::testing::Test, protected FillShapeTestContext {
 protected:
  void SetUp() override {
    // The context keeps a pointer to this member, so a test can change the mode and the next draw
    // sees it. The mode lives as long as the fixture.
    DrawingContext.CurrentDrawMode = &drawMode;
    ShowLayer(kFirstMechanical, RGB(0, 255, 0));
    TDataCoordinate marker;
    marker.SetSize(2000000);
    marker.SetLocation({-20000000, 0});
    marker.SetLayer(kTopLayer);
    board.AddCoordinate(&marker);
    TLinear linear;
    PlaceLinear(linear);
    board.AddLinear(&linear);
    // The same local linear can be reused because adding took a copy; the board's first linear
    // keeps its length and layer.
    PlaceLinear(linear, 20000000, kFirstMechanical);
    board.AddLinear(&linear);
    TOriginal original;  // drawn, hit and boxed never
    original.SetLayer(kTopLayer);
    original.SetArrowFlag(1);
    board.AddOriginal(&original);
    board.UpdateOutlines(nullptr, nullptr);
    // These pointers refer to the board's own dimensions, not to the locals above, which end with
    // SetUp. They let the rows name dimensions by identity.
    coordinate = board.GetCoordinate(0);
    top = board.GetLinear(0);
    mechanical = board.GetLinear(1);
    original_ = board.GetOriginal(0);
  }

  // What drawing does on the window, both canvases cleared first.
  std::vector<std::string> WindowLog(const std::function<void()>& draw) {
    // Clearing first limits the log to this one draw call, so two logs can be compared however
    // many draws came before.
    window_.Clear();
    buffer_.Clear();
    draw();
    return window_.Lines();
  }
  // The window log of the named dimensions drawn one by one, in that order.
  std::vector<std::string> Expected(const std::vector<TBaseDimenShape*>& drawn) {
    return WindowLog([&] {
      for (TBaseDimenShape* d : drawn) {
        // The list holds base pointers, so comparing them picks the typed pointer to call Draw on.
        // Nil or unknown entries draw nothing.
        if (d == coordinate) coordinate->Draw(0, 0);
        if (d == top) top->Draw(0, 0);
        if (d == mechanical) mechanical->Draw(0, 0);
      }
    });
  }

  TPCBDrawMode drawMode;
  TPCBDimensionSystem board;
  TCoordinate* coordinate = nullptr;
  TLinear* top = nullptr;
  TLinear* mechanical = nullptr;
  TOriginal* original_ = nullptr;
};

TEST_F(DimensionSystemDrawing, UpdateOutlinesMeasuresTheValueTextsOnTheCanvas) {
  TLinear alone;
  alone.AssignAll(top);
  alone.UpdateOutline(&window_, &view_);
  // Without a difference beforehand, the equality checked after the board's update would hold even
  // if that update did nothing.
  ASSERT_NE(alone.GetTextBoxWidth(), top->GetTextBoxWidth());
  board.UpdateOutlines(&window_, &view_);
  EXPECT_EQ(top->GetTextBoxWidth(), alone.GetTextBoxWidth());
  EXPECT_EQ(top->GetTextBoxHeight(), alone.GetTextBoxHeight());
}

TEST_F(DimensionSystemDrawing, DrawModeEntriesGateTheKinds) {
  // These three guard the tables below: if a dimension drew nothing, or both linears drew alike, a
  // missing or swapped one would go unnoticed.
  ASSERT_FALSE(Expected({coordinate}).empty());
  ASSERT_FALSE(Expected({top}).empty());
  ASSERT_NE(Expected({top}), Expected({mechanical}));
  stack_.SetCurrentLayer(kTopLayer);
  // Coordinate markers obey the coordinates entry and the other kinds the dimensions entry. The
  // order in drawn counts as well, because the logs are compared line by line.
  struct Row {
    const char* name;
    std::uint8_t dimensions, coordinates;
    std::vector<TBaseDimenShape*> drawn;
  } rows[] = {
      {"both final: markers first", dmFinal, dmFinal, {coordinate, top, mechanical}},
      {"draft draws as well", dmDraft, dmDraft, {coordinate, top, mechanical}},
      {"dimensions hidden: only the markers", dmHidden, dmFinal, {coordinate}},
      {"coordinates hidden: only the dimensions", dmFinal, dmHidden, {top, mechanical}},
      {"a stray mode above hidden hides too", 3, 3, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    drawMode.SetDimensionsMode(r.dimensions);
    drawMode.SetCoordinatesMode(r.coordinates);
    EXPECT_EQ(WindowLog([&] { board.Draw({}); }), Expected(r.drawn));
  }
}

TEST_F(DimensionSystemDrawing, SingleLayerAndSkipSelected) {
  // SingleLayer leaves what is on the current layer, plus what a mechanical layer in single-layer
  // mode lets through. That mode acts in both directions: on such a current layer the top-layer
  // marker appears although the top linear does not, and with the top layer current the mechanical
  // linear appears beside it.
  struct Row {
    const char* name;
    std::int32_t current;
    std::uint8_t mechanicalSingle, singleLayer, skipSelected;
    std::vector<TLinear*> selected;
    std::vector<TBaseDimenShape*> drawn;
  } rows[] = {
      {"single layer on a single-layer mechanical layer: every marker, no dimension off it", kFirstMechanical, 1, 1,
       0, {}, {coordinate, mechanical}},
      {"single layer on a plain mechanical layer", kFirstMechanical, 0, 1, 0, {}, {mechanical}},
      {"single layer on top: a single-layer mechanical layer shows beside it", kTopLayer, 1, 1, 0, {},
       {coordinate, top, mechanical}},
      {"single layer skips the selected, on the current layer too", kTopLayer, 0, 1, 1, {top}, {coordinate}},
      {"otherwise a selected one is skipped only off the current layer", kTopLayer, 0, 0, 1, {top, mechanical},
       {coordinate, top}},
      {"without skipping everything is drawn", kTopLayer, 0, 0, 0, {top, mechanical},
       {coordinate, top, mechanical}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    stack_.SetCurrentLayer(r.current);
    stack_.GetLayer(kFirstMechanical)->SetSingleLayerMode(r.mechanicalSingle);
    // The dimensions live through the whole loop, so a selection from the row before must be
    // undone first.
    top->SetSelected(0);
    mechanical->SetSelected(0);
    for (TLinear* linear : r.selected) linear->SetSelected(1);
    TDimensionDrawArgs args;
    args.SkipSelected = r.skipSelected;
    args.SingleLayer = r.singleLayer;
    // The reference is drawn while the same flags are set, so a dimension that is drawn selected
    // is compared with a selected one.
    EXPECT_EQ(WindowLog([&] { board.Draw(args); }), Expected(r.drawn));
  }
}

TEST_F(DimensionSystemDrawing, ClickSelection) {
  const TPoint onTop{0, 2500000};  // on the top linear's first extension line
  const TPoint nowhere{90000000, 90000000};
  // Where the click drew: at once on the window, or into the back buffer and
  // then copied to the window.
  enum Drawn { kNone, kWindow, kBuffer };
  auto drewOn = [](const platform::RecordingCanvas& canvas) {
    // CopyRect lines are left out because they merely carry over a finished picture; any other
    // line counts as drawing.
    for (const std::string& line : canvas.Lines())
      if (line.rfind("CopyRect", 0) != 0) return true;
    return false;
  };
  auto copiedTo = [](const platform::RecordingCanvas& canvas) {
    for (const std::string& line : canvas.Lines())
      if (line.rfind("CopyRect", 0) == 0) return true;
    return false;
  };
  mechanical->SetArrowFlag(0);  // takes no part: only the top linear is clicked
  // Read a row as the flags and point of the click, the state before it, and then the state,
  // listing and drawing expected after it. Selecting draws straight on the window; deselecting
  // redraws in the back buffer and copies the result over.
  struct Row {
    const char* name;
    std::uint8_t all, single;
    TPoint point;
    std::uint8_t before;
    std::function<void()> prepare;
    std::uint8_t after;
    bool appended;
    Drawn drawn;
  } rows[] = {
      // With the all flag every one takes the state, but only a change is drawn:
      // a picture drawn over itself darkens its anti-aliased text.
      {"all, single: a selected one deselected", 1, 1, nowhere, 1, {}, 0, false, kBuffer},
      {"all, single: an unselected one left undrawn", 1, 1, nowhere, 0, {}, 0, false, kNone},
      {"all, not single: an unselected one selected and appended", 1, 0, nowhere, 0, {}, 1, true, kWindow},
      {"all, not single: a selected one appended again, undrawn", 1, 0, nowhere, 1, {}, 1, true, kNone},
      {"hit, not selected: selected", 0, 0, onTop, 0, {}, 1, true, kWindow},
      {"hit, selected, single: stays selected and appended", 0, 1, onTop, 1, {}, 1, true, kWindow},
      {"hit, selected, not single: toggled off", 0, 0, onTop, 1, {}, 0, false, kBuffer},
      {"missed, selected, single: deselected", 0, 1, nowhere, 1, {}, 0, false, kBuffer},
      {"missed, selected, not single: appended again", 0, 0, nowhere, 1, {}, 1, true, kNone},
      {"missed, selected, single flag 2: appended again", 0, 2, nowhere, 1, {}, 1, true, kNone},
      {"missed, not selected: nothing", 0, 0, nowhere, 0, {}, 0, false, kNone},
      {"hit within the extend only", 0, 0, {180000, 2500000}, 0, {}, 1, true, kWindow},
      {"ArrowFlag 0 takes no part", 0, 0, onTop, 0, [&] { top->SetArrowFlag(0); }, 0, false, kNone},
      {"a layer not selectable takes no part", 0, 0, onTop, 0,
       [&] { stack_.GetLayer(kTopLayer)->SetSelectable(0); }, 0, false, kNone},
      {"a hidden layer takes no part", 0, 0, onTop, 0, [&] { stack_.GetLayer(kTopLayer)->SetVisible(0); }, 0, false,
       kNone},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TLayer* topLayer = stack_.GetLayer(kTopLayer);
    // A row's prepare step may have switched these off, so they are restored before the next row;
    // prepare runs last to have the final say.
    topLayer->SetSelectable(1);
    topLayer->SetVisible(1);
    top->SetArrowFlag(1);
    top->SetSelected(r.before);
    if (r.prepare) r.prepare();
    TPCBDimensionSelection selection;
    selection.AttachLinear(mechanical);  // emptied by the linear selector first
    window_.Clear();
    buffer_.Clear();
    // The last argument widens the hit. In the row at x = 180000 the point is further than 150000
    // from the extension line's axis at x = 0, so the line's own width has to count too.
    board.SelectLinearsAt(selection, r.all, r.point, r.single, 150000);
    EXPECT_EQ(top->GetSelected(), r.after);
    // The count is tested first because an empty selection is a valid outcome in several rows.
    const bool appended = selection.GetLinearCount() > 0 && selection.GetLinear(0) == top;
    EXPECT_EQ(appended, r.appended);
    // The mechanical linear was listed beforehand and takes no part in the click, so finding it
    // here would mean the old list was not emptied.
    EXPECT_NE(selection.GetLinear(0), mechanical);
    EXPECT_EQ(drewOn(window_), r.drawn == kWindow);
    EXPECT_EQ(drewOn(buffer_), r.drawn == kBuffer);
    // A window copy must go with back-buffer drawing and with nothing else; otherwise the screen
    // would show a stale picture or copy without need.
    EXPECT_EQ(copiedTo(window_), r.drawn == kBuffer);
  }
}

TEST_F(DimensionSystemDrawing, FilterAndDrawModeGateBothSelections) {
  // Foreign dimensions fill the set in advance, so a list that was skipped can be told from one
  // that was emptied and refilled.
  TPCBDimensionSystem others;  // what the set held before
  TLinear linear;
  PlaceLinear(linear);
  others.AddLinear(&linear);
  const TDataCoordinate marker;
  others.AddCoordinate(&marker);
  const TRect everything{-100000000, 100000000, 100000000, -100000000};
  struct Row {
    const char* name;
    std::uint8_t filter, dimensions, coordinates;
    bool linearsVisited, coordinatesVisited;
  } rows[] = {
      {"all on", 1, dmFinal, dmFinal, true, true},
      {"filter off: every list as it was", 0, dmFinal, dmFinal, false, false},
      {"dimensions hidden: only the markers", 1, dmHidden, dmFinal, false, true},
      {"coordinates hidden: only the dimensions", 1, dmDraft, dmHidden, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    filter_.SetDimensionEn(r.filter);
    drawMode.SetDimensionsMode(r.dimensions);
    drawMode.SetCoordinatesMode(r.coordinates);
    // A visited linear list holds the board's two linears, a skipped one the single foreign
    // linear. The coordinate list has one entry either way, so there the pointer decides. A
    // failing ASSERT leaves this lambda only, not the test.
    auto check = [&](const TPCBDimensionSelection& set) {
      ASSERT_EQ(set.GetLinearCount(), r.linearsVisited ? 2 : 1);
      EXPECT_EQ(set.GetLinear(0), r.linearsVisited ? top : others.GetLinear(0));
      ASSERT_EQ(set.GetCoordinateCount(), 1);
      EXPECT_EQ(set.GetCoordinate(0), r.coordinatesVisited ? coordinate : others.GetCoordinate(0));
    };
    auto fresh = [&](TPCBDimensionSelection& set) {
      // The flags left by the previous selection would change what the next one does with each
      // dimension, so they are cleared before the set is filled.
      board.SetSelectedAll(0);
      set.AttachLinear(others.GetLinear(0));
      set.AttachCoordinate(others.GetCoordinate(0));
    };
    {
      SCOPED_TRACE("select all by click");
      TPCBDimensionSelection set;
      fresh(set);
      // The all flag is 1, so the point and the zero extend have no bearing on what is selected.
      board.SelectAt(set, 1, {0, 0}, 0, 0);
      check(set);
      // A TOriginal with ArrowFlag 1 goes with a select-all, flag only.
      EXPECT_EQ(set.GetOriginalCount(), r.linearsVisited ? 1 : 0);
      // The flag follows the dimensions entry of the draw mode, not the coordinates entry: it
      // stays 0 in the row that hides the dimensions and turns 1 in the row that hides the
      // markers.
      EXPECT_EQ(original_->GetSelected(), r.linearsVisited ? 1 : 0);
    }
    {
      SCOPED_TRACE("rubber band around everything");
      TPCBDimensionSelection set;
      fresh(set);
      board.SelectInRect(set, everything, 1, 1);
      check(set);
      EXPECT_EQ(set.GetOriginalCount(), 0);
    }
  }
}

TEST_F(DimensionSystemDrawing, RubberBandLeavesTheSetsOriginalsAlone) {
  TPCBDimensionSelection set;
  board.SelectAt(set, 1, {0, 0}, 0, 0);
  ASSERT_EQ(set.GetOriginalCount(), 1);
  // The band empties and refills the linear list, giving 2 again and not 4, but passes over the
  // list of originals, which keeps its entry from the click.
  board.SelectInRect(set, {-100000000, 100000000, 100000000, -100000000}, 1, 1);
  EXPECT_EQ(set.GetOriginalCount(), 1);
  EXPECT_EQ(set.GetLinearCount(), 2);
  // Only what lies wholly inside: the top linear, not the longer one.
  board.SelectInRect(set, {-1000000, 8000000, 12000000, -1000000}, 1, 1);
  ASSERT_EQ(set.GetLinearCount(), 1);
  EXPECT_EQ(set.GetLinear(0), top);
  // The wider band before had selected it, so the 0 shows that a band also deselects what it no
  // longer encloses.
  EXPECT_EQ(mechanical->GetSelected(), 0);
}

TEST_F(DimensionSystemDrawing, SetSelectedAllDrawsOnBothCanvasesWhateverTheMode) {
  // Both gates that stop the click and the band are closed here, and the flags must still change
  // and be drawn.
  drawMode.SetDimensionsMode(dmHidden);
  filter_.SetDimensionEn(0);
  window_.Clear();
  buffer_.Clear();
  board.SetSelectedAll(1);
  EXPECT_EQ(coordinate->GetSelected(), 1);
  EXPECT_EQ(top->GetSelected(), 1);
  EXPECT_EQ(original_->GetSelected(), 1);
  EXPECT_FALSE(window_.Lines().empty());
  // Equal logs mean both canvases received the same drawing, so the back buffer stays in step with
  // the window.
  EXPECT_EQ(window_.Lines(), buffer_.Lines());
  board.SetSelectedAll(0);
  EXPECT_EQ(mechanical->GetSelected(), 0);
  EXPECT_EQ(original_->GetSelected(), 0);
}

TEST(DimensionSystemBox, PiecesAreCollectedOnlyWithTheListsEachKindNeeds) {
  TPCBDimensionSystem board;
  TLinear linear;
  PlaceLinear(linear);
  board.AddLinear(&linear);
  TAngular angular;
  angular.SetRef0({0, 0});
  angular.SetRef1({10000000, 0});
  angular.SetRef2({0, 0});
  angular.SetRef3({0, 10000000});
  angular.SetLocation({5000000, 5000000});
  angular.Update();
  board.AddAngular(&angular);
  TDatum datum;
  // The number of points is set before the points themselves, which are numbered from 1.
  datum.SetPointCount(2);
  datum.SetPoint({0, 0}, 1);
  datum.SetPoint({10000000, 5000000}, 2);
  datum.SetAngle(900000);
  board.AddDatum(&datum);
  TLeader leader;
  leader.SetPointCount(2);
  leader.SetPoint({-30000000, 0}, 1);
  leader.SetPoint({-20000000, -9000000}, 2);
  leader.Update();
  board.AddLeader(&leader);
  TOriginal far;
  // Far outside the other dimensions, so the box would grow visibly if a TOriginal were counted.
  far.SetStartPoint({900000000, 900000000});
  board.AddOriginal(&far);

  // Each kind's own pieces and boxes.
  std::vector<std::unique_ptr<TExtendPolygon>> linearPieces, angularPieces;
  std::vector<std::unique_ptr<TPCBBoardOutLine>> arcs;
  // Collected from the lone dimensions as a reference; the rows compare the sizes of these lists
  // with what the system gathers.
  board.GetLinear(0)->CollectLines(linearPieces);
  board.GetAngular(0)->CollectLines(angularPieces, arcs);
  ASSERT_FALSE(linearPieces.empty());
  ASSERT_FALSE(angularPieces.empty());
  TRect expected = board.GetLinear(0)->GetBox();
  // Widens expected in place, starting from the linear's box, so the result spans the four kinds
  // that have one.
  ConnectDimensionBox(expected, board.GetAngular(0)->GetBox());
  ConnectDimensionBox(expected, board.GetDatum(0)->GetBox());
  ConnectDimensionBox(expected, board.GetLeader(0)->GetBox());

  struct Row {
    const char* name;
    bool segments, contours;
    std::size_t segmentCount, contourCount;
  } rows[] = {
      {"no lists: the box alone", false, false, 0, 0},
      {"segments only: the linear's pieces, nothing of angular, datum or leader", true, false,
       linearPieces.size(), 0},
      {"contours only: nothing", false, true, 0, 0},
      {"both: the angular's lines and arcs, the datum's and leader's contours", true, true,
       linearPieces.size() + angularPieces.size(), arcs.size() + 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<std::unique_ptr<TExtendPolygon>> segments;
    std::vector<std::unique_ptr<TPCBBoardOutLine>> contours;
    // The starting values must not take part in the union; the box is the same in all rows,
    // whichever lists are passed.
    TRect box{1, 2, 3, 4};
    EXPECT_TRUE(board.GetBoundRect(r.segments ? &segments : nullptr, r.contours ? &contours : nullptr, box));
    EXPECT_EQ(box, expected);
    EXPECT_EQ(segments.size(), r.segmentCount);
    EXPECT_EQ(contours.size(), r.contourCount);
  }
}

TEST(DimensionSystemBox, NoBoxWithoutADimensionThatHasOne) {
  TPCBDimensionSystem board;
  TRect box{1, 2, 3, 4};
  EXPECT_FALSE(board.GetBoundRect(nullptr, nullptr, box));
  const TOriginal marker;
  board.AddOriginal(&marker);
  // A TOriginal has no box, so a board holding nothing else counts as empty. The caller's box is
  // then left as it was, and the result has to be tested before the box is used.
  EXPECT_FALSE(board.GetBoundRect(nullptr, nullptr, box));
  EXPECT_EQ(box, (TRect{1, 2, 3, 4}));
}

TEST(DimensionSystemTransform, MovingOrTurningTheSystemOrASelectionMovesEachDimensionAlike) {
  TPCBDimensionSystem board;
  TLinear linear;
  PlaceLinear(linear);
  board.AddLinear(&linear);
  // A second linear of the same shape serves below as the one that is selected, while the first
  // must stay in place.
  board.AddLinear(&linear);
  TDataCoordinate marker;
  marker.SetLocation({3000000, 4000000});
  board.AddCoordinate(&marker);
  TDataCenter center;
  center.SetCenter({-5000000, 0});
  board.AddCenter(&center);
  TOriginal original;
  original.SetStartPoint({5, 6});
  board.AddOriginal(&original);

  // Each dimension on its own, as the reference.
  TLinear linearAlone;
  // The copies are taken before the board moves, so both start from the same state and go through
  // the same steps.
  linearAlone.AssignAll(board.GetLinear(0));
  TCoordinate markerAlone;
  markerAlone.AssignAll(board.GetCoordinate(0));
  TCenter centerAlone;
  centerAlone.AssignAll(board.GetCenter(0));

  board.MoveBy(1000000, 2000000);
  linearAlone.MoveBy(1000000, 2000000);
  markerAlone.MoveBy(1000000, 2000000);
  centerAlone.MoveBy(1000000, 2000000);
  board.Rotate(1000000, -1000000, 1, 90);
  linearAlone.Rotate(1000000, -1000000, 90);
  markerAlone.Rotate(1000000, -1000000, 90, 0);  // about the centre given, not its own location
  centerAlone.Rotate(1000000, -1000000, 90);

  EXPECT_EQ(board.GetLinear(0)->GetBox(), linearAlone.GetBox());
  EXPECT_EQ(board.GetLinear(0)->GetPoint2(), linearAlone.GetPoint2());
  EXPECT_EQ(board.GetCoordinate(0)->GetLocation(), markerAlone.GetLocation());
  // Moving takes (3000000, 4000000) to (4000000, 6000000), which is (3000000, 7000000) from the
  // centre (1000000, -1000000). A counterclockwise quarter turn makes that (-7000000, 3000000),
  // and adding the centre gives (-6000000, 2000000).
  EXPECT_EQ(board.GetCoordinate(0)->GetLocation(), (TPoint{-6000000, 2000000}));
  EXPECT_EQ(board.GetCenter(0)->GetCenter(), centerAlone.GetCenter());
  // Neither the move nor the turn touches a TOriginal, so its start point is still the one it was
  // added with.
  EXPECT_EQ(board.GetOriginal(0)->GetStartPoint(), (TPoint{5, 6}));

  // A selection set moves the dimensions it refers to, and only those.
  TPCBDimensionSelection selection;
  selection.AttachLinear(board.GetLinear(1));
  // Both points are read before the selection moves, since the board's linear is changed through
  // the selection's pointer.
  const TPoint first = board.GetLinear(0)->GetPoint2();
  const TPoint second = board.GetLinear(1)->GetPoint2();
  selection.MoveBy(-1000000, 0);
  selection.Rotate(0, 0, 0, 180);
  EXPECT_EQ(board.GetLinear(0)->GetPoint2(), first);
  // The move gives second.X - 1000000, and the half turn about the origin negates both
  // coordinates, hence 1000000 - second.X and -second.Y.
  EXPECT_EQ(board.GetLinear(1)->GetPoint2(), (TPoint{1000000 - second.X, -second.Y}));
}

}  // namespace
}  // namespace board
