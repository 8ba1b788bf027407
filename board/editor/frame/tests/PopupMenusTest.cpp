// The selection popup's items for each kind of selection: one table of
// selections with the items that must be shown, hidden or disabled, and the facts
// a real selection gives the rules (the stretchable segment, the outline, the
// shared footprint).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/editor/frame/PopupMenus.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {
namespace {

// An expectation "Name+" shown and enabled, "Name!" shown but disabled, "Name-"
// hidden (enabled), "Name_" hidden and disabled.
void ExpectItems(const TPopupMenu& menu, const std::vector<std::string>& expected, const std::string& label) {
  for (const std::string& e : expected) {
    // The last character is the state and the rest is the item's name, so "Stretch1_" splits into
    // "Stretch1" and '_'. An entry therefore needs at least its state character.
    const std::string name = e.substr(0, e.size() - 1);
    const char state = e.back();
    // Item throws for a name the menu lacks, so a misspelt expectation ends the test instead of
    // passing unnoticed.
    const TPopupItem& item = menu.Item(name);
    // The two checks read the state independently: '_' is in neither set and so expects both flags
    // false. They are EXPECT checks, so one run reports each mismatch of a case, with its label.
    EXPECT_EQ(item.Visible, state == '+' || state == '!') << label << ": " << name;
    EXPECT_EQ(item.Enabled, state == '+' || state == '-') << label << ": " << name;
  }
}

// A case lists only the items that matter for its selection; items left out are not checked.
TEST(PopupMenusTest, ItemsBySelection) {
  struct Case {
    const char* Label;
    TObjectMenuFacts Facts;
    std::vector<std::string> Expected;
  };
  // Starts from default facts and lets the case change them, so each row shows just what sets its
  // selection apart.
  auto facts = [](auto set) {
    TObjectMenuFacts f;
    set(f);
    return f;
  };
  const Case cases[] = {
      {"one component, check off",
       facts([](TObjectMenuFacts& f) { f.Total = f.Components = 1; }),
       {"QueryModify1+", "EditFootPrint1+", "OpenFotrel+", "FindCompInSch1+", "QMTeardrop1-", "Route1-",
        "SelectComponent1-", "Align1!", "Nudge1!", "Smooth1-", "SnakeTrack1-", "Stretch1-", "Move1+", "N9-",
        "Turn-", "SelecSmartShape-"}},
      {"one component, prevent errors",
       facts([](TObjectMenuFacts& f) {
         // Only the check mode differs from the case above, and it alone turns Nudge1 from
         // disabled to enabled. Align1 stays disabled, as it takes a second component to enable
         // it.
         f.Total = f.Components = 1;
         f.OnlineCheckMode = 0;
       }),
       {"Nudge1+", "Smooth1-", "Align1!"}},
      {"two components, two footprints",
       facts([](TObjectMenuFacts& f) { f.Total = f.Components = 2; }),
       {"EditFootPrint1!", "Align1+", "Nudge1!", "ShowRules1!", "SelectRelativeComponent1!", "OpenFotrel-",
        "FindCompInSch1_"}},
      {"two components, one footprint",
       facts([](TObjectMenuFacts& f) {
         // The shared footprint is the one difference from the case above, and it turns
         // EditFootPrint1 from "!" to "+".
         f.Total = f.Components = 2;
         f.ComponentsShareFootprint = true;
       }),
       {"EditFootPrint1+", "Align1+"}},
      {"two components of one footprint and a via",
       facts([](TObjectMenuFacts& f) {
         // Total is 3 but Components is 2, so the selection is mixed. EditFootPrint1 and Align1
         // are then hidden and disabled even though the two components share a footprint.
         f.Total = 3;
         f.Components = 2;
         f.Vias = 1;
         f.ComponentsShareFootprint = true;
       }),
       {"EditFootPrint1_", "Align1_", "Route1-", "DynamicRoute1_"}},
      {"pads of a component, warn errors",
       facts([](TObjectMenuFacts& f) {
         // PadInComponent is what hides Delete1 and Copy2 here; the free pad in the next case
         // shows both.
         f.Total = f.Pads = 2;
         f.PadInComponent = true;
         f.OnlineCheckMode = 1;
       }),
       {"Delete1-", "Copy2-", "Cut2-", "DynamicRoute1!", "Route1!", "RouteLoop1!", "Smooth1-", "SelectComponent1+",
        "SelectNet1+"}},
      {"one free pad, warn errors",
       facts([](TObjectMenuFacts& f) {
         // With a single pad Route1 is enabled, while the two pads above leave it shown but
         // disabled. DynamicRoute1 is disabled in both cases.
         f.Total = f.Pads = 1;
         f.OnlineCheckMode = 1;
       }),
       {"Delete1+", "Copy2+", "DynamicRoute1!", "Route1+", "Smooth1-", "SelectComponent1!", "ShowRules1-"}},
      {"two tracks",
       facts([](TObjectMenuFacts& f) { f.Total = f.Tracks = 2; }),
       {"Copy2-", "Route1-", "AddVia2!", "AddTestPoint1!", "Delete1+", "UnRoute1+", "OpenFotrel-"}},
      {"two nets",
       facts([](TObjectMenuFacts& f) { f.Total = f.Nets = 2; }),
       {"QueryModify1!", "Route1!", "Split1!", "AddVia2!", "SelectNet1-", "FindCompInSch1_"}},
      {"one straight segment between turns",
       facts([](TObjectMenuFacts& f) {
         // The collector derives these three facts from the track's geometry; here they are set by
         // hand so that the item rules are tested alone.
         f.Total = f.Segments = 1;
         f.SingleSegment = f.SegmentAxisAligned = f.SegmentStretchable = true;
       }),
       {"Stretch1+", "Split1+", "SnakeTrack1+", "UnRoute1-", "Route1+", "DynamicRoute1!"}},
      {"one diagonal segment that cannot stretch",
       facts([](TObjectMenuFacts& f) {
         // The aligned and stretchable facts keep their defaults, which hides Stretch1 and
         // SnakeTrack1. Split1 stays enabled because it does not depend on them.
         f.Total = f.Segments = 1;
         f.SingleSegment = true;
       }),
       {"Stretch1-", "Split1+", "SnakeTrack1-"}},
      {"two segments",
       facts([](TObjectMenuFacts& f) { f.Total = f.Segments = 2; }),
       {"Route1!", "Split1!", "Stretch1_", "SnakeTrack1-"}},
      {"two vias",
       facts([](TObjectMenuFacts& f) { f.Total = f.Vias = 2; }),
       {"Route1!", "ShowRules1!", "AddVia2-", "Delete1+"}},
      {"two flying lines",
       facts([](TObjectMenuFacts& f) { f.Total = f.FlyLines = 2; }),
       {"Delete1-", "Route1!", "AddVia2!", "AddTestPoint1!", "SelectNet1+"}},
      {"a line off copper",
       facts([](TObjectMenuFacts& f) { f.Total = f.NonCopperPrimitives = 1; }),
       {"Route1-", "SelectNet1-", "Delete1+", "Copy2+", "Spin2-", "FlipSide1-"}},
      {"a copper line whose net is gone",
       facts([](TObjectMenuFacts& f) {
         f.Total = f.CopperPrimitives = 1;
         f.CopperNetFound = false;
       }),
       {"Route1!", "UnRoute1!", "SelectNet1_", "Disperse1-"}},
      {"a dimension",
       facts([](TObjectMenuFacts& f) { f.Total = f.Dimensions = 1; }),
       {"Rotate2+", "Spin2+", "Route1-", "EditFootPrint1-", "QueryModify1+"}},
      {"the board outline alone",
       facts([](TObjectMenuFacts& f) { f.Total = f.BoardOutlines = 1; }),
       {"Turn+", "QueryModify1-", "Split1+", "Copy2-", "Delete1+", "ShowRules1-"}},
      {"an outline cut and a line",
       facts([](TObjectMenuFacts& f) {
         // Turn and Split1 are shown for an outline selected alone; the additional line must hide
         // both.
         f.Total = 2;
         f.OutlineCuts = 1;
         f.NonCopperPrimitives = 1;
       }),
       {"Turn-", "QueryModify1-", "Split1-"}},
      {"one pour outline",
       facts([](TObjectMenuFacts& f) { f.Total = f.PourOutlines = 1; }),
       {"Turn+", "QueryModify1+", "Split1+"}},
      {"one split plane",
       facts([](TObjectMenuFacts& f) { f.Total = f.SplitPlanes = 1; }),
       {"Turn+", "Split1+"}},
      {"a poured piece",
       facts([](TObjectMenuFacts& f) { f.Total = f.Pours = 1; }),
       {"SelecSmartShape+", "QueryModify1+", "Turn-"}},
      {"designators only",
       facts([](TObjectMenuFacts& f) { f.Total = f.Texts = f.Designators = 2; }),
       {"Rotate2+", "RotateComp1-", "Delete1-", "Move1+", "QueryModify1+"}},
      {"a comment text",
       facts([](TObjectMenuFacts& f) { f.Total = f.Texts = 1; }),
       {"Rotate2-", "Delete1-", "Move1+"}},
  };
  // Each case gets a newly built menu, so no state carries over from the case before. Updating one
  // menu repeatedly is covered by the next test.
  for (const Case& c : cases) {
    TPopupMenu menu = MakeObjectMenu();
    UpdatePopupItems(menu, c.Facts);
    ExpectItems(menu, c.Expected, c.Label);
  }
}

// One menu goes through three updates. The text selection hides Delete1, and the component
// selection after it must show it again, so an update has to set items back as well as hide them.
TEST(PopupMenusTest, RotateCaptionAndResetAfterAnotherSelection) {
  TPopupMenu menu = MakeObjectMenu();
  TObjectMenuFacts f;
  f.Total = f.Texts = 1;
  UpdatePopupItems(menu, f);
  EXPECT_FALSE(menu.Item("Delete1").Visible);
  // Without this reset Texts would still be 1 beside the one component, which describes no real
  // selection with a Total of 1.
  f = {};
  f.Total = f.Components = 1;
  // The step counts ten-thousandths of a degree: 900000 / 10000 gives the 90 in the caption.
  f.RotationStep = 900000;
  UpdatePopupItems(menu, f);
  EXPECT_TRUE(menu.Item("Delete1").Visible);
  EXPECT_EQ(menu.Item("Rotate2").Caption, "Rotate 90 Degree");
  // 225000 is 22.5 degrees, which checks that the caption keeps the fraction.
  f.RotationStep = 450000 / 2;
  UpdatePopupItems(menu, f);
  EXPECT_EQ(menu.Item("Rotate2").Caption, "Rotate 22.5 Degree");
  EXPECT_THROW(menu.Item("NoSuchItem"), std::logic_error);
}

TEST(PopupMenusTest, TrackMenuByCheckMode) {
  struct Case {
    bool Dynamic;
    std::uint8_t Mode;
    bool IgnoreVisible, IgnoreChecked, IgnoreEnabled, TeardropEnabled;
  };
  // In the first row mode 2 would check IgnoreOnlineDRC, but dynamic routing hides it and leaves
  // it unchecked. Without dynamic routing it is shown, checked in mode 2 only, and mode 3 disables
  // both items.
  const Case cases[] = {
      {true, 2, false, false, true, true},
      {false, 2, true, true, true, true},
      {false, 0, true, false, true, true},
      {false, 3, true, false, false, false},
  };
  for (const Case& c : cases) {
    TPopupMenu menu = MakeTrackMenu();
    UpdateTrackMenuChecks(menu, c.Dynamic, c.Mode);
    // The mode is cast because a std::uint8_t streams as a character, which would make the failure
    // text unreadable.
    EXPECT_EQ(menu.Item("IgnoreOnlineDRC").Visible, c.IgnoreVisible) << int(c.Mode);
    EXPECT_EQ(menu.Item("IgnoreOnlineDRC").Checked, c.IgnoreChecked) << int(c.Mode);
    EXPECT_EQ(menu.Item("IgnoreOnlineDRC").Enabled, c.IgnoreEnabled) << int(c.Mode);
    EXPECT_EQ(menu.Item("IgnoreTeardrop1").Enabled, c.TeardropEnabled) << int(c.Mode);
  }
}

// A track of three segments (0,0)-(100000,0)-(100000,100000)-(200000,100000) in a
// new net of the board; the middle one is vertical and turns at both ends.
TTrack* ThreeLegTrack(TBrevanDatabase& board, TPoint thirdEnd) {
  TSingleNet* net = board.GetNetSystem().FindClassByID(0)->AddNewNet();
  TTrack* track = net->AddNewTrack();
  // Leg i runs from points[i] to points[i + 1], so neighbours share an end point. Only the last
  // point varies: (200000,100000) makes the third leg turn, (100000,200000) makes it go straight
  // on.
  const TPoint points[] = {{0, 0}, {100000, 0}, {100000, 100000}, thirdEnd};
  for (int i = 0; i < 3; ++i) {
    TDataTrackSeg seg;
    seg.SetLayer(1);
    seg.SetWidth(10000);
    seg.SetStartPoint(points[i]);
    seg.SetEndPoint(points[i + 1]);
    // Sequence numbers start at 1, so the middle leg is number 2 and the last is number 3, as the
    // lookups below expect.
    seg.SetSeqNo(i + 1);
    seg.SetNetID(net->GetNetID());
    seg.SetTrackID(track->GetTrackID());
    track->AddSeg(&seg);
  }
  return track;
}

TEST(PopupMenusTest, FactsOfARealSelection) {
  {
    TBrevanDatabase board;
    TTrack* track = ThreeLegTrack(board, {200000, 100000});
    TBrevanSelection set;
    set.AddSelectedTrackSeg(track->FindSegBySeqNo(2));
    TObjectMenuFacts f = CollectObjectMenuFacts(board, set, 0, 900000);
    EXPECT_TRUE(f.SingleSegment);
    EXPECT_TRUE(f.SegmentAxisAligned);
    EXPECT_TRUE(f.SegmentStretchable);
    // The end segment has no neighbour after it.
    set.ClearLists(0);
    set.AddSelectedTrackSeg(track->FindSegBySeqNo(3));
    f = CollectObjectMenuFacts(board, set, 0, 900000);
    EXPECT_TRUE(f.SingleSegment);
    EXPECT_FALSE(f.SegmentStretchable);
    set.ClearLists(0);
  }
  {
    // The third leg goes on along the middle one's line: no stretch.
    TBrevanDatabase board;
    TTrack* track = ThreeLegTrack(board, {100000, 200000});
    TBrevanSelection set;
    set.AddSelectedTrackSeg(track->FindSegBySeqNo(2));
    // The third leg now runs from (100000,100000) to (100000,200000), vertical like the middle
    // one, so there is no turn at that end.
    EXPECT_FALSE(CollectObjectMenuFacts(board, set, 0, 900000).SegmentStretchable);
    set.ClearLists(0);
  }
  {
    // A copper line of net 7, which the board does not have; a free pad.
    TBrevanDatabase board;
    TPCBLine line;
    line.SetLayer(1);
    line.SetNetID(7);
    TBrevanSelection set;
    set.AddLineRef(&line);
    TElecPad pad;
    set.AddSelectedPad(&pad);
    const TObjectMenuFacts f = CollectObjectMenuFacts(board, set, 3, 900000);
    // Total counts the line and the pad together, while the line on layer 1 also counts as a
    // copper primitive.
    EXPECT_EQ(f.Total, 2);
    EXPECT_EQ(f.CopperPrimitives, 1);
    EXPECT_FALSE(f.CopperNetFound);
    EXPECT_FALSE(f.PadInComponent);
    EXPECT_FALSE(f.SingleSegment);
    // The pad is declared after the set and so is destroyed before it. Emptying the set here keeps
    // it from holding a pointer to a dead pad.
    set.ClearLists(0);
  }
}

}  // namespace
}  // namespace board
