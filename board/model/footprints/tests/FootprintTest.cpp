/*
 * Exercises a footprint from its first pad to whole copies, then its boxes, name check, layer
 * counts, picking and drawing, and finally the data-only form. A pad comes in with a stored stack
 * number, takes the next id from the footprint's counter and is bound to a stack in the
 * footprint's own table. The id counters are the state that links many of these tests: they go on
 * after deletions and after clearing, so the expected ids depend on what was added earlier.
 * Picking works through a separate selection that lists pads without owning them, next to a
 * selected flag on each pad.
 */
#include "board/model/footprints/Footprint.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/model/display/PCBDrawMode.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "geometry/tests/GeoTestUtil.h"
#include "board/model/footprints/LayerCensus.h"
#include "board/model/footprints/PureFootprint.h"

namespace board {
namespace {

// Such a pad knows its stack only by number and has no table behind it. Adding it to a footprint
// resolves the number and replaces the id given here.
TBasePad StoredPad(std::int32_t id, std::int32_t padStackId, const char* designator = "",
                   TPoint location = {0, 0}) {
  TBasePad pad;
  pad.SetId(id);
  pad.StorePadModuleID(padStackId);
  pad.SetDesignator(designator);
  pad.SetLocation(location);
  return pad;
}

// Returns ids in list order, which shows both the numbering and the position of each pad.
std::vector<std::int32_t> PadIds(const TFootprint& footprint) {
  std::vector<std::int32_t> ids;
  for (std::int32_t i = 0; i < footprint.GetPadCount(); ++i) ids.push_back(footprint.GetPad(i)->GetId());
  return ids;
}

// The outline is updated last, once both ends and the width are set, since the box tests below
// read the box of the finished line.
TPCBLine MakeLine(TPoint start, TPoint end, std::int32_t width) {
  TPCBLine line;
  line.SetStartPoint(start);
  line.SetEndPoint(end);
  line.SetWidth(width);
  line.UpdateOutline();
  return line;
}

// ---- pads ----

TEST(FootprintAddPad, NumbersPadsInOrderAndBindsTheirStacks) {
  // The rows run one after another on the same footprint, so the expected ids 1 to 4 depend on
  // their order.
  struct Row {
    const char* name;
    std::int32_t sourceId, stackId;
    std::int32_t id, boundStack;
  };
  const Row rows[] = {
      {"KeepsAnExistingStack", 7, 1, 1, 1},
      {"MissingStackTakesTheLastId", 0, 5, 2, 2},
      {"StackZeroTakesTheLastId", 3, 0, 3, 2},
      {"NegativeStackTakesTheLastId", 3, -1, 4, 2},
  };
  TFootprint footprint;
  // The table holds the stacks 1 and 2. A pad asking for 5, 0 or -1 finds none and is bound to 2,
  // the last id.
  footprint.GetPadModuleSystem().AddNew();
  footprint.GetPadModuleSystem().AddNew();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TBasePad source = StoredPad(row.sourceId, row.stackId, "P");
    TPad* pad = footprint.AddPad(&source);
    ASSERT_NE(pad, nullptr);
    // The source's own id is ignored: 7 turns into 1, simply because this is the first pad.
    EXPECT_EQ(pad->GetId(), row.id);
    EXPECT_EQ(pad->GetPadStackId(), row.boundStack);
    EXPECT_EQ(pad->GetPadStackTable(), &footprint.GetPadModuleSystem());
    EXPECT_EQ(pad->GetDesignator(), "P");
  }
  EXPECT_EQ(footprint.AddPad(nullptr), nullptr);
  // The null pad neither joined the list nor used up a number.
  EXPECT_EQ(footprint.GetPadCounter(), 4);

  TFootprint empty;
  const TBasePad source = StoredPad(1, 1);
  EXPECT_EQ(empty.AddPad(&source)->GetPadModule(), nullptr);  // an empty table binds nothing
}

TEST(FootprintAddPad, NewPadsTakeNewUniquelyNamedStacks) {
  TFootprint footprint;
  // Each new pad brings a stack of its own. The first takes the plain name and the later ones a
  // counting suffix, which keeps the names unique within the table.
  TPad* first = footprint.AddNewPad();
  TPad* second = footprint.AddNewPad();
  TPad* third = footprint.AddNewPad();
  EXPECT_EQ(PadIds(footprint), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(first->GetPadModule()->GetName(), "Standard");
  EXPECT_EQ(second->GetPadModule()->GetName(), "Standard1");
  EXPECT_EQ(third->GetPadModule()->GetName(), "Standard2");
  EXPECT_EQ(third->GetPadStackId(), 3);
  EXPECT_EQ(third->GetEditMode(), pemDirect);
  // The argument is a stack id. Only the second pad uses stack 2, as no two new pads share one.
  EXPECT_EQ(footprint.CountPadsOfPadModule(2), 1);
}

TEST(FootprintAddPad, CopiesFindEqualStacksOrBringTheirOwn) {
  TFootprint source;
  TPad* plain = source.AddNewPad();
  TPad* big = source.AddNewPad();
  // The hole size makes this stack unlike the default one. Copying the plain pad therefore reuses
  // the target's stack 1, while this pad has to bring its stack along, which becomes 2.
  big->SetHoleSize(500000);
  TFootprint target;
  target.GetPadModuleSystem().AddNew();  // equal to the source's first pad stack
  EXPECT_EQ(target.AddPadCopy(plain)->GetPadStackId(), 1);
  EXPECT_EQ(target.AddPadCopy(big)->GetPadStackId(), 2);
  EXPECT_EQ(target.GetPadModuleSystem().GetCount(), 2);
  EXPECT_EQ(PadIds(target), (std::vector<std::int32_t>{1, 2}));
  // The stack passed in belongs to the source's table, so the target cannot be finding it by
  // address.
  EXPECT_EQ(target.GetPadModuleId(big->GetPadModule()), 2);
}

TEST(FootprintPads, LookupsMovesAndDeletes) {
  TFootprint footprint;
  for (const char* name : {"A1", "B2", "c3"}) footprint.AddNewPad()->SetDesignator(name);
  // Gives the pad a number that differs from its id 2, so the two lookups cannot be mistaken for
  // each other.
  footprint.GetPad(1)->SetNumber(20);
  EXPECT_EQ(footprint.FindPadById(2), footprint.GetPad(1));
  EXPECT_EQ(footprint.FindPadByNumber(20), footprint.GetPad(1));
  // Designators compare without regard to case, but trailing blanks count: "C3" with 40 spaces
  // finds nothing.
  EXPECT_EQ(footprint.FindPadByDesignator("C3"), footprint.GetPad(2));
  EXPECT_EQ(footprint.FindPadByDesignator("C3" + std::string(40, ' ')), nullptr);
  EXPECT_EQ(footprint.FindPadById(9), nullptr);
  EXPECT_EQ(footprint.GetPad(3), nullptr);

  // The third argument chooses the direction: 0 adds the distances and 1 subtracts them. From the
  // origin, x goes 0 + 100 - 10 = 90 and y goes 0 + 200 - 20 = 180.
  footprint.MovePadById(1, 100, 0, 200);
  footprint.MovePadById(1, 10, 1, 20);
  EXPECT_EQ(footprint.GetPad(0)->GetLocation(), (TPoint{90, 180}));
  // A quarter turn about the origin takes (x, y) to (-y, x), so (90, 180) becomes (-180, 90). With
  // 1 as third argument the turn goes the other way and leads back.
  footprint.RotatePadById(1, 0, 0, 90.0, 0);
  EXPECT_EQ(footprint.GetPad(0)->GetLocation(), (TPoint{-180, 90}));
  footprint.RotatePadById(1, 0, 1, 90.0, 0);
  EXPECT_EQ(footprint.GetPad(0)->GetLocation(), (TPoint{90, 180}));

  // The other pads keep their ids, so a gap stays where pad 2 was.
  footprint.DeletePadById(2);
  EXPECT_EQ(PadIds(footprint), (std::vector<std::int32_t>{1, 3}));
  // The pad leaves the list together with its ownership. Appending puts it at the end and keeps
  // its id, which gives the order 3, 1.
  std::unique_ptr<TPad> taken = footprint.RemovePadAt(0);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(PadIds(footprint), (std::vector<std::int32_t>{3}));
  footprint.AppendPad(std::move(taken));
  EXPECT_EQ(PadIds(footprint), (std::vector<std::int32_t>{3, 1}));
  EXPECT_EQ(footprint.AddNewPad()->GetId(), 4);  // a deletion never lowers the counter
}

TEST(FootprintPads, ReplacePadSwapsWithThePadOfItsId) {
  TFootprint footprint;
  footprint.AddNewPad()->SetDesignator("old");
  footprint.AddNewPad();
  // Works on the same stack table as the footprint, so that its stack id 2 means the same stack
  // after the swap.
  TPad logged(&footprint.GetPadModuleSystem());
  logged.SetId(1);
  logged.SetDesignator("new");
  logged.SetPadStackId(2);
  footprint.ReplacePad(&logged);
  EXPECT_EQ(footprint.GetPad(0)->GetDesignator(), "new");
  EXPECT_EQ(footprint.GetPad(0)->GetPadStackId(), 2);
  // The replaced state is not lost: it now sits in the pad passed in, including the old stack
  // binding.
  EXPECT_EQ(logged.GetDesignator(), "old");
  EXPECT_EQ(logged.GetPadStackId(), 1);
}

// ---- primitives ----

TEST(FootprintPrimitives, AddRemembersTheKindsLastId) {
  TFootprint footprint;
  const TPCBLine line = MakeLine({0, 0}, {100000, 0}, 10000);
  // Adding stores a copy under the next id, so one local line can be added twice and yields the
  // ids 1 and 2.
  footprint.AddLine(&line);
  footprint.AddLine(&line);
  EXPECT_EQ(footprint.GetLastLineId(), 2);
  EXPECT_EQ(footprint.GetLineCount(), 2);
  EXPECT_EQ(footprint.FindLineById(2), footprint.GetLine(1));
  footprint.DeleteLineById(1);
  // The id of the deleted line is not reused: the new line gets 3 although only two lines exist.
  // The object count goes by what is present, pads included.
  footprint.AddLine(&line);
  EXPECT_EQ(footprint.GetLastLineId(), 3);
  EXPECT_EQ(footprint.GetObjectCount(), 2);
  footprint.AddNewPad();
  EXPECT_EQ(footprint.GetObjectCount(), 3);
}

// ---- whole footprints ----

// A footprint with texts, two pad stacks and the pads 1 and 3 (pad 2 deleted).
struct Filled {
  TFootprint footprint;
  Filled() {
    footprint.SetId(4);
    footprint.SetName("DIP8");
    footprint.SetLibraryPath("lib.Fotrel");
    footprint.SetDescription("dual in line");
    footprint.SetHeight(30);
    TPad* first = footprint.AddNewPad();
    first->SetDesignator("1");
    first->SetLocation({0, 0});
    // Added only to be deleted below. That leaves a gap in the pad ids, so a copy that renumbers
    // can be told from one that keeps them.
    footprint.AddNewPad();
    TPad* third = footprint.AddNewPad();
    third->SetDesignator("3");
    third->SetLocation({1000000, 0});
    third->SetPadStackId(2);
    // A distinctive hole size by which the tests recognise this pad's stack after copying.
    third->SetHoleSize(400000);
    footprint.DeletePadById(2);
    const TPCBLine line = MakeLine({0, 500000}, {1000000, 500000}, 10000);
    footprint.AddLine(&line);
    footprint.AddLine(&line);
    // The remaining line has id 2, so keeping ids and numbering afresh give different results for
    // primitives too.
    footprint.DeleteLineById(1);
  }
};

TEST(FootprintCopy, ClearFreesContentsButKeepsTextsAndCounters) {
  Filled f;
  f.footprint.Clear();
  EXPECT_EQ(f.footprint.GetObjectCount(), 0);
  EXPECT_EQ(f.footprint.GetPadModuleSystem().GetCount(), 0);
  EXPECT_EQ(f.footprint.GetName(), "DIP8");
  EXPECT_EQ(f.footprint.GetId(), 4);
  // Three pads were numbered before the clearing, so the next one is 4 even though the list is
  // empty.
  EXPECT_EQ(f.footprint.AddNewPad()->GetId(), 4);
}

TEST(FootprintCopy, AssignCopiesTablePadsAndPrimitivesNumberedOnward) {
  Filled f;
  // Renumbering the table leaves the pads bound to their stack, whose id goes 2 -> 1.
  f.footprint.GetPad(0)->SetPadStackId(2);
  f.footprint.GetPadModuleSystem().DeleteById(1, 1);
  TPad* third = f.footprint.FindPadById(3);
  // The stored number still says 2, while the id read through the binding is already 1. Code that
  // trusts the stored number here would pick another stack.
  ASSERT_EQ(third->GetStoredPadStackId(), 2);
  ASSERT_EQ(third->GetPadStackId(), 1);

  TFootprint target;
  // This text is replaced because the source has a description. The extra text survives only
  // because the source's is empty.
  target.SetDescription("kept");
  target.SetExtraText("kept too");
  target.AddNewPad();
  target.Assign(&f.footprint);
  EXPECT_EQ(target.GetId(), 4);
  EXPECT_EQ(target.GetName(), "DIP8");
  EXPECT_EQ(target.GetDescription(), "dual in line");
  EXPECT_EQ(target.GetExtraText(), "kept too");  // an empty source text leaves it
  EXPECT_EQ(target.GetHeight(), 30);
  EXPECT_EQ(target.GetPadModuleSystem().GetCount(), 2);
  // The target's own pad used id 1 before the copy removed it, so the numbering goes on with 2.
  EXPECT_EQ(PadIds(target), (std::vector<std::int32_t>{2, 3}));  // every pad, ids after the one given
  EXPECT_EQ(target.GetPad(1)->GetHoleSize(), 400000);
  EXPECT_EQ(target.GetPad(0)->GetPadStackId(), 1);
  EXPECT_EQ(third->GetStoredPadStackId(), 1);             // the source pad's stored id follows its binding
  EXPECT_EQ(target.GetLineCount(), 1);
  EXPECT_EQ(target.GetLine(0)->GetId(), 1);
  // A null source leaves the target untouched instead of clearing it.
  target.Assign(nullptr);
  EXPECT_EQ(target.GetPadCount(), 2);
}

TEST(FootprintCopy, CopyWithIdsRenumbersPadsAndCanKeepPrimitiveIds) {
  // The pad ids expected depend only on how many pads the target had numbered before; the flag
  // affects the ids of primitives alone.
  struct Row {
    const char* name;
    std::int32_t padsGivenBefore;
    std::uint8_t keepIds;
    std::vector<std::int32_t> padIds;
    std::int32_t lineId;
  };
  const Row rows[] = {
      {"IntoANewFootprint", 0, 0, {1, 2}, 1},
      {"AfterFivePads", 5, 0, {6, 7}, 1},
      {"KeepingPrimitiveIds", 0, 1, {1, 2}, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Filled f;
    f.footprint.SetExtraText("");
    // Fills the source's stored box first, so that the comparison below has a computed box to
    // copy.
    f.footprint.UpdateBoundingBox(0);
    TFootprint target;
    target.SetExtraText("replaced by the empty one");
    // These pads are removed by the copy but leave the counter at 5, which makes the copied pads 6
    // and 7.
    for (std::int32_t i = 0; i < row.padsGivenBefore; ++i) target.AddNewPad();
    target.CopyWithIds(f.footprint, row.keepIds);
    EXPECT_EQ(PadIds(target), row.padIds);
    // Differs from Assign: here an empty source text overwrites what the target had.
    EXPECT_EQ(target.GetExtraText(), "");
    EXPECT_EQ(target.GetName(), "DIP8");
    EXPECT_EQ(target.GetStoredBox(), f.footprint.GetStoredBox());
    EXPECT_EQ(target.GetPadModuleSystem().GetCount(), 2);
    EXPECT_EQ(target.GetPad(1)->GetHoleSize(), 400000);
    ASSERT_EQ(target.GetLineCount(), 1);
    EXPECT_EQ(target.GetLine(0)->GetId(), row.lineId);
  }
}

TEST(FootprintCopy, SetSelectedReachesPadsAndEveryPrimitive) {
  Filled f;
  TPCBText text;
  f.footprint.AddText(&text);
  f.footprint.SetSelected(1);
  EXPECT_EQ(f.footprint.GetPad(0)->GetSelected(), 1);
  EXPECT_EQ(f.footprint.GetLine(0)->GetSelected(), 1);
  EXPECT_EQ(f.footprint.GetText(0)->GetSelected(), 1);
}

// ---- boxes ----

TEST(FootprintBox, TextsWidenGetBoxButNotTheStoredBox) {
  TFootprint footprint;
  TRect box{};
  // A footprint without objects has no box, and the call says so by returning false.
  EXPECT_FALSE(footprint.GetBox(box));
  const TPCBLine line = MakeLine({0, 0}, {100000, 0}, 10000);
  footprint.AddLine(&line);
  TPCBText text;
  text.SetLocation({500000, 500000});
  footprint.AddText(&text);
  footprint.UpdateBoundingBox(0);
  // The text far up and to the right is left out here, so the stored box equals that of the line
  // alone.
  EXPECT_EQ(footprint.GetStoredBox(), line.GetBox());
  ASSERT_TRUE(footprint.GetBox(box));
  EXPECT_EQ(box.Left, line.GetBox().Left);
  // Y grows upwards, so the text raises the top. Its box starts at its location and extends right
  // by the fixed placeholder size.
  EXPECT_EQ(box.Top, 500000);
  EXPECT_EQ(box.Right, 500000 + TDataPCBText::kPlaceholderSize);
}

TEST(FootprintBox, OnlyTextsLeaveTheStoredBoxAndPadsJoinIt) {
  TFootprint footprint;
  TPCBText text;
  footprint.AddText(&text);
  footprint.UpdateBoundingBox(1);
  // With only a text there is nothing to measure, and the stored box is all zero.
  EXPECT_EQ(footprint.GetStoredBox(), (TRect{0, 0, 0, 0}));
  TPad* pad = footprint.AddNewPad();
  pad->SetLocation({1000000, 0});
  footprint.UpdateBoundingBox(0);
  // The new pad reaches 310000 units to each side of its centre: 1000000 - 310000 = 690000 on the
  // left and 1310000 on the right.
  EXPECT_EQ(footprint.GetStoredBox(), (TRect{690000, 310000, 1310000, -310000}));
  TRect pads{};
  ASSERT_TRUE(footprint.GetPadsBox(pads));
  EXPECT_EQ(pads, footprint.GetStoredBox());
  TRect shifted{};
  ASSERT_TRUE(footprint.GetShiftedBox(10, 20, 0, shifted));
  // The shift is applied only to the box returned: 1310000 + 10. The footprint itself stays in
  // place, as the move that follows starts from the old box.
  EXPECT_EQ(shifted.Right, 1310010);
  footprint.MoveBy(5, 6);
  // Moving carries the stored box along without a new update, so the bottom goes from -310000 to
  // -309994. Pads and texts move by the same amounts.
  EXPECT_EQ(footprint.GetStoredBox(), (TRect{690005, 310006, 1310005, -309994}));
  EXPECT_EQ(pad->GetLocation(), (TPoint{1000005, 6}));
  EXPECT_EQ(footprint.GetText(0)->GetLocation(), (TPoint{5, 6}));
}

// ---- duplicate pad names ----

TEST(FootprintCheck, DuplicatePadNamesPairTheFirstPadWithEachLaterOne) {
  TFootprint footprint;
  footprint.SetName("SO8");
  const TPoint locations[] = {{0, 0}, {15000, -393700}, {1968500, 5}};
  for (const TPoint& location : locations) {
    TPad* pad = footprint.AddNewPad();
    // Comparing addresses picks out the second location, which works because the loop variable is
    // a reference into the array. The lower-case name has to count as a duplicate too.
    pad->SetDesignator(&location == &locations[1] ? "a" : "A");
    pad->SetLocation(location);
  }
  std::vector<std::unique_ptr<TCheckRuleError>> findings;
  findings.push_back(std::make_unique<TCheckRuleError>());  // never emptied
  // Coordinates are divided by the factor and shown with up to three decimals: 15000 / 393700
  // gives 0.038, -393700 gives -1, 1968500 gives 5, and 5 units vanish to 0.
  footprint.CheckDuplicatePadNames(393700, "mm", findings);
  // One entry was there before and two are appended, for the pairs first-second and first-third.
  // The second and third pads are not paired with each other.
  ASSERT_EQ(findings.size(), 3u);
  EXPECT_EQ(findings[1]->FootprintName, "SO8");
  EXPECT_EQ(findings[1]->Message,
            "Duplicate Pad Name On Pads Pad Free-A(0mm,0mm)And Pad Free-a(0.038mm,-1mm)");
  EXPECT_EQ(findings[2]->Message,
            "Duplicate Pad Name On Pads Pad Free-A(0mm,0mm)And Pad Free-A(5mm,0mm)");

  TFootprint distinct;
  distinct.AddNewPad()->SetDesignator("1");
  distinct.AddNewPad()->SetDesignator("2");
  distinct.CheckDuplicatePadNames(10000, "mil", findings);
  TFootprint empty;
  empty.CheckDuplicatePadNames(10000, "mil", findings);
  EXPECT_EQ(findings.size(), 3u);

  // The raw units appear in the message, and two more findings follow the three already held.
  footprint.CheckDuplicatePadNames(0, "", findings);  // a zero factor divides by nothing
  ASSERT_EQ(findings.size(), 5u);
  EXPECT_EQ(findings[3]->Message, "Duplicate Pad Name On Pads Pad Free-A(0,0)And Pad Free-a(15000,-393700)");
}

// ---- census ----

TEST(FootprintCensus, PadsCountOnTheTopLayerPrimitivesOnTheirOwn) {
  TFootprint footprint;
  TPad* smd = footprint.AddNewPad();
  smd->SetSMD(1);
  TPCBLine line = MakeLine({0, 0}, {1, 1}, 1);
  line.SetLayer(kBottomOverlay);
  footprint.AddLine(&line);
  TLayerCounters counters{};
  CountPadsPerLayer(footprint, counters);
  CountLinesPerLayer(footprint, counters);
  CountArcsPerLayer(footprint, counters);
  // A counter sits at the layer code minus one. The pad counts on the top layer, the line on the
  // layer set for it.
  EXPECT_EQ(counters[kTopLayer - 1], 1);
  EXPECT_EQ(counters[kBottomOverlay - 1], 1);
  // Codes 0 and 74 fall outside the range and are ignored; 73 is still counted, at index 72.
  AddToLayerCounter(counters, 0);
  AddToLayerCounter(counters, 74);
  AddToLayerCounter(counters, 73);
  EXPECT_EQ(counters[72], 1);

  TLayerStack stack;
  std::string name = "unchanged";
  // An unknown code leaves the caller's text alone, so a caller that reuses the string sees its
  // earlier content.
  GetLayerNameOfCode(74, name, stack);
  EXPECT_EQ(name, "unchanged");
  GetLayerNameOfCode(kTopLayer, name, stack);
  EXPECT_EQ(name, stack.GetLayer(kTopLayer)->GetName());
}

// ---- picking and drawing ----

class FootprintPicking : public ::testing::Test {
 protected:
  FootprintPicking() {
    // The shared drawing context points at a member of this fixture, so the pointer is good only
    // while the test object lives.
    DrawingContext.CurrentDrawMode = &mode_;
    ctx_.stack_.SetCurrentLayer(kTopLayer);
    left_ = footprint_.AddNewPad();
    left_->SetLocation({500000, 500000});
    left_->SetDesignator("1");
    right_ = footprint_.AddNewPad();
    right_->SetLocation({1500000, 500000});
    right_->SetDesignator("2");
  }

  FillShapeTestContext ctx_;
  TPCBDrawMode mode_;
  TFootprint footprint_;
  // Plain pointers for the tests to compare with; the footprint owns both pads.
  TPad* left_;
  TPad* right_;
};

TEST_F(FootprintPicking, ClickReplacesOrTogglesTheSelection) {
  TFootprintSelection selection;
  // The first flag makes the call apply to all pads, and the point is then of no account.
  // Otherwise the second flag decides: 1 replaces the selection and 0 adds to it.
  footprint_.PickAtPoint(selection, 0, 1, {500000, 500000}, 0);
  ASSERT_EQ(selection.GetPadCount(), 1);
  EXPECT_EQ(selection.GetPad(0), left_);
  footprint_.PickAtPoint(selection, 0, 0, {1500000, 500000}, 0);  // shift-click adds
  EXPECT_EQ(selection.GetPadCount(), 2);
  footprint_.PickAtPoint(selection, 1, 1, {0, 0}, 0);  // deselect all
  EXPECT_EQ(selection.GetPadCount(), 0);
  EXPECT_EQ(left_->GetSelected() + right_->GetSelected(), 0);
  footprint_.PickAtPoint(selection, 1, 0, {0, 0}, 0);  // select all
  EXPECT_EQ(selection.GetPadCount(), 2);
  // Only the list is dropped; the pads stay with the footprint.
  selection.ForgetAll();
  EXPECT_EQ(footprint_.GetPadCount(), 2);
}

TEST_F(FootprintPicking, BoxTakesPadsWhollyInsideOrOutside) {
  TFootprintSelection selection;
  // Given as left, top, right, bottom, with the top above the bottom. The left pad spans 190000 to
  // 810000 and fits inside, while the right one begins at 1190000 and lies wholly outside.
  const TRect aroundLeft{100000, 900000, 900000, 100000};
  footprint_.PickInBox(selection, aroundLeft, 1, 1);
  ASSERT_EQ(selection.GetPadCount(), 1);
  EXPECT_EQ(selection.GetPad(0), left_);
  footprint_.PickInBox(selection, aroundLeft, 1, 0);  // everything outside
  ASSERT_EQ(selection.GetPadCount(), 1);
  EXPECT_EQ(selection.GetPad(0), right_);
  // The list now names only the right pad, yet the left one still has its flag from the call
  // before. List and flag can thus differ.
  EXPECT_EQ(left_->GetSelected(), 1);
  footprint_.PickInBox(selection, aroundLeft, 0, 1);  // deselect inside; the selected right pad stays listed
  ASSERT_EQ(selection.GetPadCount(), 1);
  EXPECT_EQ(selection.GetPad(0), right_);
  EXPECT_EQ(left_->GetSelected(), 0);
}

TEST_F(FootprintPicking, DrawPadsDrawsEachPadWithItsDesignator) {
  // Other drawing calls are filtered out below, which leaves one ellipse and one text for each
  // pad, in pad order.
  footprint_.DrawPads(1, 1, 0);
  std::vector<std::string> drawn;
  for (const std::string& line : ctx_.buffer_.Lines())
    if (line.rfind("Ellipse", 0) == 0 || line.rfind("TextOut", 0) == 0) drawn.push_back(line);
  // The designators at the pads' centres: the test canvas's 8-pixel characters,
  // measured at the fixed measuring size, scale to under a pixel.
  EXPECT_EQ(drawn, (std::vector<std::string>{"Ellipse 19 19 81 81", "TextOut 50 49 1", "Ellipse 119 19 181 81",
                                             "TextOut 150 49 2"}));
}

// ---- the data-only footprint ----

TEST(PureFootprint, AddsPadsNumberedInOrderAndCopiesWhole) {
  TPureFootprint source;
  source.SetName("R0603");
  // Writes the text that GetExtraText reads back below.
  source.SetDefaultName("extra");
  // Both carry the id 9, which is replaced by 1 and 2 on adding; the null pad is passed over.
  const TBasePad a = StoredPad(9, 1, "1"), b = StoredPad(9, 1, "2");
  source.AddPad(&a);
  source.AddPad(&b);
  source.AddPad(nullptr);
  EXPECT_EQ(source.GetPad(0)->GetId(), 1);
  EXPECT_EQ(source.GetPad(1)->GetId(), 2);
  EXPECT_EQ(source.FindPadById(2), source.GetPad(1));
  EXPECT_EQ(source.GetPad(2), nullptr);
  TPurePadModule stack;
  // Adds the stack through one accessor, while the copy is counted through the other; both lead to
  // the same table.
  source.GetPadModuleSystem().AddCopy(&stack);
  TDataPCBLine line;
  source.GetPlanarSystem().AddLine(&line);

  TPureFootprint copy;
  copy.SetDescription("kept");
  copy.Assign(&source);
  EXPECT_EQ(copy.GetName(), "R0603");
  EXPECT_EQ(copy.GetExtraText(), "extra");
  // The source has no description, so the one already in the copy stays.
  EXPECT_EQ(copy.GetDescription(), "kept");
  EXPECT_EQ(copy.GetPadCount(), 2);
  EXPECT_EQ(copy.GetPad(1)->GetDesignator(), "2");
  EXPECT_EQ(copy.GetPadStackTable().GetCount(), 1);
  EXPECT_EQ(copy.GetPlanarSystem().GetLineCount(), 1);

  // Empties the pads and stacks but leaves the texts.
  copy.Clear();
  EXPECT_EQ(copy.GetPadCount(), 0);
  EXPECT_EQ(copy.GetPadModuleSystem().GetCount(), 0);
  EXPECT_EQ(copy.GetName(), "R0603");
  copy.AddPad(&a);
  EXPECT_EQ(copy.GetPad(0)->GetId(), 3);  // the counter survives Clear
}

}  // namespace
}  // namespace board
