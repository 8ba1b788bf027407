/*
 * Checks how a pad reaches its pad stack: through a table and a stored id and, for a property
 * change, through an edit mode that decides whether the stack is changed, copied or left alone.
 * The first tests work on tables and pads alone, with a scripted message box answering wherever a
 * setter may ask. The later ones draw and select a pad on recording canvases and compare the
 * recorded lines; their fixture sets the shared DrawingContext before a test body draws. Many
 * expected numbers come from a new stack's defaults: a 620000 shape, a 250000 hole and a 40000
 * solder expansion.
 */
#include "board/model/pads/Pad.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/model/display/PCBDrawMode.h"
#include "board/model/pads/PadModuleSystem.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "geometry/tests/GeoTestUtil.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

using platform::MsgResult;

// A table with one default pad stack (id 1) and two pads bound to it.
struct SharedStack {
  // Declared before the pads because both take its address in their initialisers, and members are
  // built in declaration order and destroyed in reverse.
  TPadModuleSystem table;
  TPad pad{&table};
  TPad other{&table};
  SharedStack() {
    // The table is empty at this point, so the new id is 1; the tests below rely on that number.
    const std::int32_t id = table.AddNew();
    pad.SetPadStackId(id);
    other.SetPadStackId(id);
  }
};

// The pad has a table but no id was set, so the getters have no stack to forward to. They answer
// zero or null, and GetBox reports failure through its result.
TEST(PadBinding, NewPadHasNoStackAndAnswersZero) {
  TPadModuleSystem table;
  TPad pad(&table);
  EXPECT_EQ(pad.GetEditMode(), pemDirect);
  EXPECT_EQ(pad.GetPadModule(), nullptr);
  EXPECT_EQ(pad.GetPadStackId(), 0);
  EXPECT_EQ(pad.GetLayerPan(0, 1), nullptr);
  EXPECT_EQ(pad.GetHoleSize(), 0);
  EXPECT_EQ(pad.GetSolderMaskExpansion(), 0);
  EXPECT_EQ(pad.GetPlated(), 0);
  EXPECT_EQ(pad.GetStackMode(), 0);
  TRect box{};
  EXPECT_FALSE(pad.GetBox(0, 0, 0, 0, box));
  pad.SetPlated(0);  // no stack: nothing to change, nothing asked
}

TEST(PadBinding, BindsByIdAndForwardsThePadStack) {
  TPadModuleSystem table;
  table.AddNew();
  // Ids count up from 1, so this one is 2. Changing its solder expansion below makes it
  // distinguishable from stack 1, and a pad bound to the wrong stack would fail the check.
  const std::int32_t second = table.AddNew();
  table.FindById(second)->SetSolderMaskExpansion(55000);
  TPad pad(&table);
  pad.SetPadStackId(second);
  EXPECT_EQ(pad.GetPadModule(), table.FindById(second));
  EXPECT_EQ(pad.GetPadStackId(), 2);
  EXPECT_EQ(pad.GetSolderMaskExpansion(), 55000);
  EXPECT_EQ(pad.GetHoleSize(), 250000);
  EXPECT_EQ(pad.GetLayerPan(0, 1), table.FindById(second)->GetPan(0));
  // Binding to an id the table lacks is accepted: the resolved stack becomes null while the stored
  // id stays 7. GetStoredPadStackId reads that kept number without needing a stack.
  pad.SetPadStackId(7);  // no such pad stack
  EXPECT_EQ(pad.GetPadModule(), nullptr);
  EXPECT_EQ(pad.GetStoredPadStackId(), 7);

  // Without a table there is nothing to look the id up in, so even id 1 resolves to null.
  TPad loose(nullptr);
  loose.SetPadStackId(1);
  EXPECT_EQ(loose.GetPadModule(), nullptr);
}

// A property change through a pad in each edit mode, with the user's answer in mode 1.
struct EditCase {
  // Also becomes part of the generated test name, so it must be unique among the rows and made of
  // letters and digits.
  const char* name;
  std::uint8_t mode;
  std::optional<MsgResult> answer;  // set: the question must be asked
  std::uint8_t modeAfter;
  // Number of stacks in the table after the change. It rises from 1 to 2 when the answer makes a
  // private copy.
  std::int32_t stacksAfter;
  std::uint8_t sharedPlatedAfter;  // the pad stack both pads started with
  // Stack id of the pad that was edited; the other pad is expected to stay on 1 in each row.
  std::int32_t boundIdAfter;
};

class PadEditMode : public ::testing::TestWithParam<EditCase> {};

// Runs one change through the first pad and then looks at four things: the question asked, the
// edit mode left behind, the table, and the second pad, which shows whether the shared stack was
// touched.
TEST_P(PadEditMode, ReachesThePadStackAsTheModeSays) {
  const EditCase& c = GetParam();
  SharedStack s;
  s.pad.SetEditMode(c.mode);
  // The box is declared before the scope that holds its address, so it outlives the scope. Both
  // must be in place before the setter runs, since the question is asked inside it.
  platform::ScriptedMessageBox box;
  platform::ScopedMessageBoxHandler scope(&box);
  // The answer has to be queued before the change, because the setter asks and acts on the reply
  // in the same call.
  if (c.answer) box.Push(*c.answer);

  // A new stack has plated set to 1, so 0 is a real change and not one that is skipped as equal.
  s.pad.SetPlated(0);

  // ASSERT rather than EXPECT, because the next block reads entry 0 and must not run on an empty
  // list.
  ASSERT_EQ(box.Asked().size(), c.answer ? 1u : 0u);
  if (c.answer) {
    const platform::MessageRequest expected{"Do you Want to Replace All Or New PadModule Or Cancel ", "",
                                            platform::MsgIcon::Information, platform::MsgButtons::YesNoCancel};
    EXPECT_EQ(box.Asked()[0], expected);
  }
  EXPECT_EQ(s.pad.GetEditMode(), c.modeAfter);
  EXPECT_EQ(s.table.GetCount(), c.stacksAfter);
  // Plated on stack 1 reads 0 if the change reached the shared stack and 1 if it went to a copy or
  // was dropped.
  EXPECT_EQ(s.table.FindById(1)->GetPlated(), c.sharedPlatedAfter);
  EXPECT_EQ(s.pad.GetPadStackId(), c.boundIdAfter);
  EXPECT_EQ(s.other.GetPadStackId(), 1);
  EXPECT_EQ(s.other.GetPlated(), c.sharedPlatedAfter);

  // A later change asks nothing more and goes where the first one went.
  s.pad.SetHoleSize(300000);
  EXPECT_EQ(box.Asked().size(), c.answer ? 1u : 0u);
  // By now the answer has replaced the ask mode. After No the mode is pemShared and the pad sits
  // on its own stack 2, so the hole becomes 300000 there; after Cancel the mode is pemIgnore and
  // the hole keeps its default 250000.
  const bool changes = c.modeAfter == pemShared || c.modeAfter == pemDirect;
  EXPECT_EQ(s.pad.GetHoleSize(), changes ? 300000 : 250000);
}

// Reading the row for No: the pad asks once, the table grows to 2 stacks, stack 1 keeps plated 1,
// and the edited pad ends on id 2. For Yes the table stays at 1 stack and stack 1 takes plated 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PadEditMode,
    ::testing::Values(EditCase{"DirectChangesTheSharedStack", pemDirect, std::nullopt, pemDirect, 1, 0, 1},
                      EditCase{"SharedChangesTheSharedStack", pemShared, std::nullopt, pemShared, 1, 0, 1},
                      EditCase{"IgnoreChangesNothing", pemIgnore, std::nullopt, pemIgnore, 1, 1, 1},
                      EditCase{"YesChangesTheSharedStack", pemAsk, MsgResult::Yes, pemShared, 1, 0, 1},
                      EditCase{"NoGivesThePadItsOwnStack", pemAsk, MsgResult::No, pemShared, 2, 1, 2},
                      EditCase{"CancelIgnoresThisAndLaterChanges", pemAsk, MsgResult::Cancel, pemIgnore, 1, 1, 1}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(PadEditModeAsk, NoCopiesTheStackWithItsNameAndChangesOnlyTheCopy) {
  SharedStack s;
  // Name and rotation are set on the stack through the table, before the pad enters ask mode, so
  // they involve no question and give the copy something to carry over.
  s.table.FindById(1)->SetName("Pin");
  s.table.FindById(1)->SetRotation(900000);
  s.pad.SetEditMode(pemAsk);
  platform::ScriptedMessageBox box;
  platform::ScopedMessageBoxHandler scope(&box);
  box.Push(MsgResult::No);
  // The value 1 differs from the default 40000, so the change is real and consumes the queued No.
  s.pad.SetSolderMaskExpansion(1);
  const TPadModule* own = s.pad.GetPadModule();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->GetName(), "Pin");
  EXPECT_EQ(own->GetRotation(), 900000);
  EXPECT_EQ(own->GetSolderMaskExpansion(), 1);
  EXPECT_EQ(s.table.FindById(1)->GetSolderMaskExpansion(), 40000);
}

// Both values equal what a new stack already holds. The comparison has to come before the
// question, so no answer is queued, and the pad must still be in ask mode afterwards.
TEST(PadEditModeAsk, AnUnchangedValueAsksNothing) {
  SharedStack s;
  s.pad.SetEditMode(pemAsk);
  platform::ScriptedMessageBox box;
  platform::ScopedMessageBoxHandler scope(&box);
  s.pad.SetPlated(1);
  s.pad.SetSolderMaskExpansion(40000);
  EXPECT_TRUE(box.Asked().empty());
  EXPECT_EQ(s.pad.GetEditMode(), pemAsk);
}

// Shared mode lets plated and hole changes through, as the cases above show, but the stack mode
// stays simple until the pad is in direct mode.
TEST(PadEditModeAsk, StackModeChangesOnlyInDirectMode) {
  SharedStack s;
  s.pad.SetEditMode(pemShared);
  s.pad.SetStackMode(kStackTopMiddleBottom);
  EXPECT_EQ(s.pad.GetStackMode(), kStackSimple);
  s.pad.SetEditMode(pemDirect);
  s.pad.SetStackMode(kStackTopMiddleBottom);
  EXPECT_EQ(s.pad.GetStackMode(), kStackTopMiddleBottom);
  // One shape for the middle plus one each for top and bottom.
  EXPECT_EQ(s.pad.GetPadModule()->GetPanCount(), 3);
  // Turning the pad into a surface pad also clears its hole, from 250000 to 0.
  s.pad.SetSMD(1);
  EXPECT_EQ(s.pad.GetIsSMD(), 1);
  EXPECT_EQ(s.pad.GetHoleSize(), 0);
}

// Two pads, each in its own table, the second moved and optionally changed.
struct SameCase {
  const char* name;
  // Offset of the second pad from the first. One mil is 10000 units.
  std::int32_t dx, dy;
  // 40000 is the default that the first stack keeps, so another value makes the stacks differ.
  std::int32_t solder;  // the second pad stack's solder expansion
  bool secondBound;
  bool same;
};

class PadIsSamePad : public ::testing::TestWithParam<SameCase> {};

// Each pad has its own table, so equality cannot come from sharing a stack pointer; the contents
// have to be compared.
TEST_P(PadIsSamePad, ComparesLocationsWithinOneMilAndStacks) {
  const SameCase& c = GetParam();
  TPadModuleSystem tableA, tableB;
  TPad a(&tableA), b(&tableB);
  a.SetPadStackId(tableA.AddNew());
  const std::int32_t idB = tableB.AddNew();
  tableB.FindById(idB)->SetSolderMaskExpansion(c.solder);
  if (c.secondBound) b.SetPadStackId(idB);
  a.SetLocation({100000, 200000});
  b.SetLocation({100000 + c.dx, 200000 + c.dy});
  EXPECT_EQ(a.IsSamePad(&b), c.same);
  // Asked from both sides, because the answer must not depend on which pad is the receiver. For
  // the unbound row this covers a missing stack on either side.
  EXPECT_EQ(b.IsSamePad(&a), c.same);
}

// The limit is exclusive and applies to the size of the offset: 9999 still counts as the same
// place, while 10000 and -10000 do not.
INSTANTIATE_TEST_SUITE_P(Cases, PadIsSamePad,
                         ::testing::Values(SameCase{"SameSpot", 0, 0, 40000, true, true},
                                           SameCase{"Off9999InX", 9999, 0, 40000, true, true},
                                           SameCase{"Off10000InX", 10000, 0, 40000, true, false},
                                           SameCase{"OffMinus10000InY", 0, -10000, 40000, true, false},
                                           SameCase{"OtherStack", 0, 0, 50000, true, false},
                                           SameCase{"SecondWithoutStack", 0, 0, 40000, false, false}),
                         [](const ::testing::TestParamInfo<SameCase>& info) { return std::string(info.param.name); });

// The pad is bound here, so the false answer comes from the null argument and not from a missing
// stack.
TEST(PadIsSamePad, NilIsNeverTheSame) {
  TPadModuleSystem table;
  TPad pad(&table);
  pad.SetPadStackId(table.AddNew());
  EXPECT_FALSE(pad.IsSamePad(nullptr));
}

// Assign copies the pad's own fields and then finds a stack in the receiver's table, since ids of
// the source's table mean nothing there. The three steps build on each other, with the table
// growing from 1 to 2 to 3 stacks.
TEST(PadAssign, BindsAnEqualStackOrAddsOne) {
  TPadModuleSystem sourceTable;
  TPad source(&sourceTable);
  source.SetPadStackId(sourceTable.AddNew());
  source.SetLocation({5, 6});
  source.SetNumber(4);
  source.SetDesignator("A4");

  TPadModuleSystem table;
  table.AddNew();
  TPad pad(&table);
  pad.Assign(&source);  // the default pad stack is already there
  EXPECT_EQ(table.GetCount(), 1);
  EXPECT_EQ(pad.GetPadStackId(), 1);
  EXPECT_EQ(pad.GetLocation(), (TPoint{5, 6}));
  EXPECT_EQ(pad.GetNumber(), 4);
  EXPECT_EQ(pad.GetDesignator(), "A4");

  // A 400000 hole no longer matches stack 1 of the receiver, which keeps 250000, so the next
  // Assign has to add a stack.
  sourceTable.FindById(1)->SetHoleSize(400000);
  sourceTable.FindById(1)->SetName("Big");
  pad.Assign(&source);  // no equal one: a copy under the source's name
  EXPECT_EQ(table.GetCount(), 2);
  EXPECT_EQ(pad.GetPadStackId(), 2);
  EXPECT_EQ(pad.GetPadModule()->GetName(), "Big");
  EXPECT_EQ(pad.GetHoleSize(), 400000);

  // Stack 1 is still an untouched default, yet a third stack is expected: a source without a stack
  // gets a new one instead of being matched to an equal one.
  TPad unbound(nullptr);
  pad.Assign(&unbound);  // the source has no pad stack: a new default one
  EXPECT_EQ(table.GetCount(), 3);
  EXPECT_EQ(pad.GetPadStackId(), 3);
  EXPECT_EQ(pad.GetHoleSize(), 250000);
}

// Stored ids change places, but each pad resolves the id it receives in its own table. Pad a gets
// id 1 and finds it in tableA; pad b gets id 2, which tableB cannot resolve.
TEST(PadExchange, SwapsStoredFieldsAndRebindsInOwnTables) {
  TPadModuleSystem tableA, tableB;
  tableA.AddNew();
  tableA.AddNew();
  tableB.AddNew();
  TPad a(&tableA), b(&tableB);
  a.SetPadStackId(2);
  a.SetDesignator("A");
  b.SetPadStackId(1);
  b.SetDesignator("B");
  a.Exchange(&b);
  EXPECT_EQ(a.GetDesignator(), "B");
  EXPECT_EQ(a.GetPadModule(), tableA.FindById(1));
  EXPECT_EQ(b.GetDesignator(), "A");
  EXPECT_EQ(b.GetPadModule(), nullptr);  // tableB has no pad stack 2
  EXPECT_EQ(b.GetStoredPadStackId(), 2);
}

TEST(PadMergeDuplicateStack, TakesTheEqualStack) {
  TPadModuleSystem table;
  table.AddNew();
  // A second default stack, equal to stack 1 in content, so the pad can move to stack 1 and its
  // own stack can go.
  const std::int32_t own = table.AddNew();
  TPad pad(&table);
  pad.SetPadStackId(own);
  pad.MergeDuplicateStack(1);
  EXPECT_EQ(table.GetCount(), 1);
  EXPECT_EQ(pad.GetPadStackId(), 1);
  EXPECT_EQ(pad.GetPadModule(), table.FindById(1));
}

TEST(PadBox, IsThePadStackBoxAtTheOffsetLocation) {
  TPadModuleSystem table;
  TPad pad(&table);
  pad.SetPadStackId(table.AddNew());
  pad.SetLocation({100000, 200000});
  TRect box{};
  ASSERT_TRUE(pad.GetBox(0, 0, 10, 20, box));
  // Half of the 620000 default shape is 310000 on each side of the location plus the offset (10,
  // 20). The rectangle lists left, top, right, bottom, with top the larger y.
  EXPECT_EQ(box, (TRect{100010 - 310000, 200020 + 310000, 100010 + 310000, 200020 - 310000}));
  // The first argument is a clearance that widens each side, so 310000 becomes 311000.
  ASSERT_TRUE(pad.GetBox(1000, 0, 0, 0, box));
  EXPECT_EQ(box, (TRect{100000 - 311000, 200000 + 311000, 100000 + 311000, 200000 - 311000}));
  pad.MoveBy(-100000, 1);
  EXPECT_EQ(pad.GetLocation(), (TPoint{0, 200001}));
}

// ---- drawing and selection on the recording canvases ----

class PadDrawing : public ::testing::Test {
 protected:
  // Drawing reads the global DrawingContext, so the draw mode and current layer are set before any
  // test body runs. At 10000 units a pixel the pad's location lands on pixel (100, 50), on which
  // the expected lines are based.
  PadDrawing() {
    DrawingContext.CurrentDrawMode = &mode_;
    ctx_.stack_.SetCurrentLayer(kTopLayer);
    pad_.SetPadStackId(table_.AddNew());
    pad_.SetLocation({1000000, 500000});
    pad_.SetDesignator("A1");
  }
  // Keeps the text output alone, so tests of the designator are not disturbed by shapes or font
  // changes recorded around it.
  std::vector<std::string> TextsOn(const platform::RecordingCanvas& canvas) const {
    std::vector<std::string> texts;
    for (const std::string& line : canvas.Lines())
      if (line.rfind("TextOut", 0) == 0) texts.push_back(line);
    return texts;
  }

  FillShapeTestContext ctx_;
  TPCBDrawMode mode_;
  // Must precede pad_, whose initialiser takes this table's address.
  TPadModuleSystem table_;
  TPad pad_{&table_};
};

TEST_F(PadDrawing, RelativeDrawShowsCopperHoleAndCentredDesignator) {
  pad_.Draw(1, 0, 0, 1, 0, 0, {0, 0}, 1);
  // Copper: a 62-pixel circle about (100, 50); the hole; the designator "A1" in
  // white, its corner half its size left of and above the pad's centre. The test
  // canvas gives a character 8 pixels at any font size, so measured at the fixed
  // measuring size and scaled to its 3-pixel height the text is under a pixel
  // wide and starts at the centre.
  const std::string font =
      "Font \"Times New Roman\" h=-3 ppi=96 style=- esc=0 orient=0 color=16777215 pitch=Default charset=1";
  // The 250000 hole has a half size of 12.5 pixels, which is drawn as 12: columns 88 to 112 about
  // 100.
  EXPECT_EQ(FillShapeTestContext::Drawn(ctx_.buffer_),
            (std::vector<std::string>{"Ellipse 69 19 131 81", "Ellipse 88 38 112 62", "BkMode Transparent", font,
                                      font, "TextOut 100 49 A1"}));
  EXPECT_TRUE(TextsOn(ctx_.window_).empty());
}

// The text needs visible pads and numbers switched on. With the check on, a surface pad is also
// skipped when the current layer is not its own; with the check off it is drawn there too.
TEST_F(PadDrawing, DesignatorFollowsTheSwitchesAndTheLayer) {
  struct Case {
    const char* name;
    std::uint8_t padsMode, showNumbers, check;
    std::int32_t currentLayer;
    bool smd;
    bool drawn;
  };
  const Case cases[] = {
      {"Shown", dmFinal, 1, 1, kTopLayer, false, true},
      {"NumbersSwitchedOff", dmFinal, 0, 1, kTopLayer, false, false},
      {"PadsHidden", dmHidden, 1, 1, kTopLayer, false, false},
      {"CheckedOffTheSmdLayer", dmFinal, 1, 1, kBottomLayer, true, false},
      {"UncheckedOffTheSmdLayer", dmFinal, 1, 0, kBottomLayer, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row sets every switch it depends on, because the fixture's state carries over from the
    // row before.
    mode_.SetPadsMode(c.padsMode);
    mode_.SetDisplayPadsNumber(c.showNumbers);
    ctx_.stack_.SetCurrentLayer(c.currentLayer);
    table_.FindById(1)->SetSMD(c.smd ? 1 : 0);
    ctx_.buffer_.Clear();
    pad_.DrawDesignator(1, 1, c.check);
    EXPECT_EQ(TextsOn(ctx_.buffer_).size(), c.drawn ? 1u : 0u);
  }
}

// Hiding pads suppresses the copper, the hole and the designator together.
TEST_F(PadDrawing, HiddenPadsDrawNothing) {
  mode_.SetPadsMode(dmHidden);
  pad_.Draw(1, 0, 0, 1, 0, 0, {0, 0}, 1);
  EXPECT_TRUE(FillShapeTestContext::Drawn(ctx_.buffer_).empty());
}

// Click selection of a pad whose box is (69..131, 19..81) pixels, i.e. world
// (690000..1310000, 190000..810000).
struct SelectCase {
  const char* name;
  // With select set the point does not matter, as the rows using kOutside show. With single set a
  // hit selects and a miss deselects; without it a hit toggles and a miss keeps the state.
  std::uint8_t select, single, selectedBefore;
  TPoint point;
  std::uint8_t selectedAfter;
  // Whether the pad was added to the caller's list. In the rows this agrees with selectedAfter: a
  // pad that ends selected is listed, including one that merely stayed selected.
  bool listed;
};

// PadDrawing is already a gtest Test, so the parameter comes from the interface class;
// TestWithParam would add a second Test base.
class PadSelectAtPoint : public PadDrawing, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(PadSelectAtPoint, FollowsTheSelectionTable) {
  const SelectCase& c = GetParam();
  pad_.SetSelected(c.selectedBefore);
  std::vector<TPad*> list;
  pad_.SelectAtPoint(c.select, c.point, c.single, list, 0, 100);
  EXPECT_EQ(pad_.GetSelected(), c.selectedAfter);
  EXPECT_EQ(list.size(), c.listed ? 1u : 0u);
  EXPECT_FALSE(ctx_.window_.Lines().empty());  // redrawn on the window
}

constexpr TPoint kInside{1310000, 810000};  // the box's corner: edges count
// One unit past the right edge at 1310000, with y well inside, so x alone decides the miss.
constexpr TPoint kOutside{1310001, 500000};

INSTANTIATE_TEST_SUITE_P(
    Cases, PadSelectAtPoint,
    ::testing::Values(SelectCase{"AllReplaceDeselects", 1, 1, 1, kOutside, 0, false},
                      SelectCase{"AllSelectsAndLists", 1, 0, 0, kOutside, 1, true},
                      SelectCase{"HitReplaceSelects", 0, 1, 1, kInside, 1, true},
                      SelectCase{"HitTogglesOn", 0, 0, 0, kInside, 1, true},
                      SelectCase{"HitTogglesOff", 0, 0, 1, kInside, 0, false},
                      SelectCase{"MissReplaceDeselects", 0, 1, 1, kOutside, 0, false},
                      SelectCase{"MissKeepsAndLists", 0, 0, 1, kOutside, 1, true},
                      SelectCase{"MissLeavesUnselected", 0, 0, 0, kOutside, 0, false}),
    [](const ::testing::TestParamInfo<SelectCase>& info) { return std::string(info.param.name); });

// The pad has no stack and therefore no box. The same arguments deselect a bound pad in the first
// row above, but here the selection stays at 1 and nothing is redrawn.
TEST_F(PadDrawing, SelectionWithoutABoxDoesNothing) {
  TPad loose(&table_);
  loose.SetSelected(1);
  std::vector<TPad*> list;
  loose.SelectAtPoint(1, {0, 0}, 1, list, 0, 100);
  EXPECT_EQ(loose.GetSelected(), 1);
  EXPECT_TRUE(ctx_.window_.Lines().empty());
}

}  // namespace
}  // namespace board
