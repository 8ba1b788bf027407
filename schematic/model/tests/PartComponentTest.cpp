/*
 * Checks the drawing-object set, the part built from such objects, and the component that holds
 * several parts, by small scenes with literal coordinates. TextOf, RectangleOf, FillPart and
 * FillComponent build the scenes. The expected numbers depend on the order in which objects are
 * added, because ids are given out in that order. Tests on the PartDraw fixture share a canvas and
 * view, where 10000 world units make one pixel, world (0, 0) is pixel (500, 500) and world y grows
 * upwards. Selections go into a second set that refers to the objects of the first, so the owning
 * set has to outlive it.
 */
#include <gtest/gtest.h>

#include <string>

#include "schematic/model/FoundText.h"
#include "schematic/model/Part.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/tests/SchTestView.h"

namespace {

using namespace schematic;
using schtest::HasLine;

using PartDraw = schtest::SchDrawTest;

TText TextOf(std::string_view string) {
  TText text;
  text.SetText(string);
  return text;
}

TRectangle RectangleOf(TPoint a, TPoint b) {
  TRectangle r;
  r.SetLocation(a);
  r.SetCorner(b);
  return r;
}

// Ids come from a counter per kind of object that only moves forward, whether objects are added,
// cleared or assigned.
TEST(PlanarSystem, IdsAddsAndAssign) {
  TSchPlanarSystem planar;
  TLine line;
  planar.AddLine(&line);
  // The same line goes in twice and comes out under two ids, so the set keeps its own copies and
  // numbers those.
  planar.AddLine(&line);
  EXPECT_EQ(planar.GetLine(0)->GetId(), 1);
  EXPECT_EQ(planar.GetLine(1)->GetId(), 2);
  // Clear drops the lines but not the counter, which stands at 2, so the next line gets 3.
  planar.Clear();
  planar.AddLine(&line);
  EXPECT_EQ(planar.GetLine(0)->GetId(), 3) << "ids are never given twice";
  EXPECT_EQ(planar.GetLine(-1), nullptr);
  EXPECT_EQ(planar.GetLine(1), nullptr);

  TSchPlanarSystem source;
  TText text = TextOf("a");
  // The ids fall from 4 to 2, so the counter of the copy has to follow the highest id and not the
  // last one copied. The heap texts are left to the set, which owns what is attached to it.
  for (int id : {4, 2}) {
    source.AttachText(new TText(TextOf(id == 4 ? "four" : "two")));
    source.GetText(source.GetTextCount() - 1)->SetId(id);
  }
  TSchPlanarSystem copy;
  copy.Assign(&source);
  ASSERT_EQ(copy.GetTextCount(), 2);
  EXPECT_EQ(copy.GetText(0)->GetId(), 4);
  EXPECT_EQ(copy.GetText(1)->GetId(), 2);
  EXPECT_EQ(copy.GetText(0)->GetText(), "four");
  EXPECT_EQ(copy.GetLastTextId(), 4);

  // Copies bearing ids 2 and 3 once left the counter at 2, so the next add gave 3 twice.
  TSchPlanarSystem twoThree;
  for (int id : {2, 3}) {
    twoThree.AttachRectangle(new TRectangle());
    twoThree.GetRectangle(twoThree.GetRectangleCount() - 1)->SetId(id);
  }
  TSchPlanarSystem target;
  target.Assign(&twoThree);
  TRectangle r;
  target.AddRectangle(&r);
  // The copies hold ids 2 and 3, so the counter must stand at 3 after Assign and the added
  // rectangle, third in the list, gets 4.
  EXPECT_EQ(target.GetRectangle(2)->GetId(), 4);

  // Assigning null empties the set, yet the counter stays at 4 just as it does after Clear.
  target.Assign(nullptr);
  EXPECT_EQ(target.GetObjectCount(), 0);
  EXPECT_EQ(target.GetLastRectangleId(), 4);
}

TEST(PlanarSystem, LookupsExchangeAndReferringSets) {
  TSchPlanarSystem planar;
  TText a = TextOf("alpha");
  planar.AddText(&a);
  planar.AddText(&a);
  TText other = TextOf("beta");
  other.SetId(2);
  // The exchange finds its partner by id. Here id 2 is the second text, so the set takes "beta"
  // and the caller's object is left holding the old "alpha".
  planar.ExchangeText(other);
  EXPECT_EQ(planar.FindTextById(2)->GetText(), "beta");
  EXPECT_EQ(other.GetText(), "alpha");
  other.SetId(7);
  planar.ExchangeText(other);
  EXPECT_EQ(other.GetText(), "alpha") << "no partner, no change";
  {
    // A referring set holds pointers to texts that planar owns. Deleting id 1 here just drops the
    // pointer, which is why planar can still read its first text after the block.
    TSchPlanarSystem selection(TListOwnership::Refers);
    selection.AttachText(planar.GetText(0));
    selection.AttachText(planar.GetText(1));
    selection.DeleteTextById(1);
    EXPECT_EQ(selection.GetTextCount(), 1);
  }  // the selection set frees nothing
  EXPECT_EQ(planar.GetText(0)->GetText(), "alpha");
  planar.DeleteTextById(1);
  ASSERT_EQ(planar.GetTextCount(), 1);
  // One text is left, so position 5 is out of range and the call changes nothing.
  planar.DetachTextAt(5);
  EXPECT_EQ(planar.GetTextCount(), 1);

  TFindTextsys found;
  TText big = TextOf("VOLTAGE REGULATOR");
  planar.AddText(&big);
  // With 0 as second argument a part of the text is enough, with 1 the whole text must match, and
  // case is ignored in both. The middle call therefore finds nothing, and three searches give two
  // records.
  planar.FindText("regulator", 0, 3, 1, found);
  planar.FindText("regulator", 1, 3, 1, found);
  planar.FindText("voltage regulator", 1, 3, 1, found);
  ASSERT_EQ(found.GetCount(), 2);
  EXPECT_EQ(found.GetItem(0)->Kind, 16);
  EXPECT_EQ(found.GetItem(0)->ObjectId, 3);
  EXPECT_EQ(found.GetItem(0)->SecondaryNo, 3);
  EXPECT_EQ(found.GetItem(1)->DocumentIndex, 1);
  EXPECT_EQ(found.GetItem(-1), nullptr);
  EXPECT_EQ(found.GetItem(2), nullptr);

  // The box starts with ones to prove that an empty set writes zeros into it. A part with nothing
  // shown behaves differently and leaves the box alone.
  TRect box{1, 1, 1, 1};
  TSchPlanarSystem().GetBoundRect(box);
  EXPECT_EQ(box, (TRect{0, 0, 0, 0}));
}

TEST_F(PartDraw, PlanarSelection) {
  TSchPlanarSystem planar;
  planar.SetCanvas(&canvas, &view);
  // The rectangles overlap from 500000 to 1000000 on both axes, so one click can hit both. The
  // text lies far off and shows what happens to objects that are not hit.
  TRectangle r1 = RectangleOf({0, 1000000}, {1000000, 0});
  TRectangle r2 = RectangleOf({500000, 1500000}, {1500000, 500000});
  planar.AddRectangle(&r1);
  planar.AddRectangle(&r2);
  TText t = TextOf("x");
  t.SetLocation({-3000000, 3000000});
  planar.AddText(&t);
  TSchPlanarSystem selection(TListOwnership::Refers);

  planar.ClickSelect(selection, 1, 0, 0, 0);
  EXPECT_EQ(selection.GetObjectCount(), 3) << "mode 1 with exclusive 0 selects everything once";
  // Pixel (560, 440) is world (600000, 600000), inside both rectangles: exclusive 0 toggles.
  planar.ClickSelect(selection, 0, 0, 560, 440);
  EXPECT_EQ(planar.GetRectangle(0)->GetSelected(), 0);
  EXPECT_EQ(planar.GetRectangle(1)->GetSelected(), 0);
  EXPECT_EQ(planar.GetText(0)->GetSelected(), 1);
  EXPECT_EQ(selection.GetTextCount(), 1);
  EXPECT_EQ(selection.GetRectangleCount(), 0);
  // Both rectangles were switched off by the click before, so this one brings them back, while the
  // text loses its mark.
  planar.ClickSelect(selection, 0, 1, 560, 440);
  EXPECT_EQ(selection.GetRectangleCount(), 2);
  EXPECT_EQ(planar.GetText(0)->GetSelected(), 0) << "exclusive 1 keeps only the hit";

  planar.SelectAll(1);
  // The point lies in both rectangles and the set still held two, so a count of one shows that the
  // pick replaces the old contents and stops at the first hit.
  planar.PickAt(selection, 560, 440);
  ASSERT_EQ(selection.GetRectangleCount(), 1);
  EXPECT_EQ(selection.GetRectangle(0)->GetId(), 1) << "a pick takes the first of a kind";

  planar.SelectAll(1);
  // The box has its left edge at x 0, where the first rectangle also begins, so that one is not
  // strictly inside and id 2 remains. Moving the edge to -1 in the next call takes in both.
  planar.AreaSelect(selection, 0, 1, 1, -100, 2000000, 2000000);
  ASSERT_EQ(selection.GetRectangleCount(), 1) << "a box touching the edge is not inside";
  EXPECT_EQ(selection.GetRectangle(0)->GetId(), 2);
  planar.AreaSelect(selection, -1, 1, 1, -1, 2000000, 2000000);
  EXPECT_EQ(selection.GetRectangleCount(), 2);
  planar.AreaSelect(selection, -1, 0, 0, -1, 2000000, 2000000);
  EXPECT_EQ(selection.GetRectangleCount(), 2) << "the selected ones on the other side stay in the set";
  EXPECT_EQ(planar.GetText(0)->GetSelected(), 0);

  planar.GetText(0)->SetEditReady(1);
  // A move by nothing has to be a full no-op, down to leaving the edit-ready mark in place.
  planar.MoveBy(0, 0);
  EXPECT_EQ(planar.GetText(0)->GetEditReady(), 1);
  TRect box{};
  // The box joins all three objects: the right edge comes from the second rectangle, the bottom
  // from the first and the left from the text. Bottom is the lowest y, since y grows upwards.
  planar.GetBoundRect(box);
  EXPECT_EQ(box.Right, 1500000);
  EXPECT_EQ(box.Bottom, 0);
  EXPECT_EQ(box.Left, -3000000);
}

// A part of a 4000000-square body with one pin on each side, each pointing inward.
void FillPart(TBasePart& part) {
  TRectangle body = RectangleOf({0, 2000000}, {4000000, -2000000});
  part.AddCopyRectangle(&body);
  // A pin's location is its outer end, and the orientation points from there along its length. IN
  // starts at x -3000000 and with length 3000000 ends at 0, the left edge of the body; VCC goes
  // down from y 5000000 to the top edge at 2000000.
  const struct {
    TPoint at;
    std::int32_t orientation;
    const char* name;
  } pins[] = {{{-3000000, 1000000}, 0, "IN"},
              {{7000000, 1000000}, 180, "OUT"},
              {{2000000, 5000000}, 270, "VCC"},
              {{2000000, -5000000}, 90, "GND"}};
  // The pins get ids 1 to 4 in table order. The tests below count on that, with IN as 1, OUT as 2,
  // VCC as 3 and GND as 4.
  for (const auto& p : pins) {
    TPin pin;
    pin.SetLocation(p.at);
    pin.SetOrientation(p.orientation);
    pin.SetLength(3000000);
    pin.GetNameText().SetText(p.name);
    part.AddCopyPin(&pin);
  }
}

TEST(Part, CopiesRenumberPinsAndRotate) {
  TPart source;
  FillPart(source);
  // DeletePin takes an id, not a position: IN and VCC go, OUT (2) and GND (4) stay, and the extra
  // pin gets 5 because freed ids are not used again.
  source.DeletePin(1);
  source.DeletePin(3);
  TPin extra;
  source.AddCopyPin(&extra);
  ASSERT_EQ(source.GetPinCount(), 3);
  EXPECT_EQ(source.GetPin(2)->GetId(), 5);
  TPart copy;
  copy.Assign(&source);
  ASSERT_EQ(copy.GetPinCount(), 3);
  // A part numbers its copied pins afresh, so 2, 4, 5 become 1, 2, 3. This differs from
  // TSchPlanarSystem, whose copies keep their ids.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(copy.GetPin(i)->GetId(), i + 1);
  EXPECT_EQ(copy.GetPinCounter(), 3);
  EXPECT_EQ(copy.GetPin(1)->GetNameText().GetText(), "GND");
  EXPECT_EQ(copy.GetRectangleCount(), 1);
  EXPECT_EQ(copy.GetRectangle(0)->GetId(), 1);
  EXPECT_EQ(copy.ObjectCount(), 4);

  TPart part;
  part.SetPlacement({10, 0}, 270);
  // With 0 as last argument the part turns about the given point, counterclockwise: (10, 0) goes
  // to (0, 10), and 270 + 90 wraps round to 0. With 1 the point is ignored and just the
  // orientation changes.
  part.Rotate({0, 0}, 90, 0);
  EXPECT_EQ(part.GetLocation(), (TPoint{0, 10}));
  EXPECT_EQ(part.GetOrientation(), 0);
  part.Rotate({0, 0}, 90, 1);
  EXPECT_EQ(part.GetLocation(), (TPoint{0, 10})) << "about its own origin";
  part.SetOrientation(270);
  part.Rotate({0, 0}, 180, 1);
  EXPECT_EQ(part.GetOrientation(), 90);
  part.MoveBy(0, 0);
  EXPECT_EQ(part.GetLocation(), (TPoint{0, 10}));

  TPin stranger;
  stranger.SetId(42);
  stranger.SetLength(7);
  copy.UpdatePin(stranger);
  EXPECT_EQ(stranger.GetLength(), 7) << "no pin of that id: nothing swapped";
  stranger.SetId(2);
  // UpdatePin swaps by id as ExchangeText does, so the caller gets the old data back and could
  // swap it in again.
  copy.UpdatePin(stranger);
  EXPECT_EQ(stranger.GetNameText().GetText(), "GND") << "the caller's pin now holds the part's former data";
}

TEST(Part, BoxesHitsAndSnapping) {
  TPart part;
  TPin hidden;
  hidden.SetHidden(1);
  hidden.SetLocation({100000000, 0});
  part.AddCopyPin(&hidden);
  // The 9 is a value the call would not give, so reading 0 afterwards proves that the flag was
  // written.
  std::uint8_t found = 9;
  TRect pins{};
  part.GetPinsBoundRect(found, pins);
  EXPECT_EQ(found, 0);
  TRect box{1, 2, 3, 4};
  part.GetBoundRect(box);
  EXPECT_EQ(box, (TRect{1, 2, 3, 4})) << "nothing shown leaves the caller's rectangle";
  EXPECT_TRUE(part.HitTest(100000000, 0)) << "the hit test counts hidden pins";
  // Once hidden pins are shown, the same pin counts for the pin box, although it did not a moment
  // ago.
  part.SetShowHiddenPins(1);
  part.GetPinsBoundRect(found, pins);
  EXPECT_EQ(found, 1);

  TPart gate;
  FillPart(gate);
  gate.GetPin(0)->SetHidden(1);
  gate.GetPin(0)->SetConnectTo("VDD");
  gate.GetPin(1)->SetConnectTo("X");
  gate.GetPin(1)->SetReported(1);
  // The reset clears the net name and the reported mark of the visible pin, but a hidden pin's net
  // name is part of its definition and has to survive.
  gate.ResetPinsCheckState();
  EXPECT_EQ(gate.GetPin(0)->GetConnectTo(), "VDD") << "hidden pins keep the net they join by name";
  EXPECT_EQ(gate.GetPin(1)->GetConnectTo(), "");
  EXPECT_EQ(gate.GetPin(1)->GetReported(), 0);
  gate.GetPin(0)->SetHidden(0);

  struct Case {
    TPoint point;
    std::int32_t distance;
    bool snaps;
    std::int32_t pin;
  };
  // The second point is 50 off the OUT pin and within the distance of 100, so it snaps. The last
  // one lies inside the body with no pin end near, so the pin number keeps its preset 0.
  const Case cases[] = {
      {{-3000000, 1000000}, 0, true, 1},   {{7000050, 1000000}, 100, true, 2},
      {{2000000, -5000000}, 0, true, 4},   {{2000000, -5400100}, 100, false, 0},  // beyond the part's box
      {{1000000, 1000000}, 100, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.X << "," << c.point.Y);
    TPoint p = c.point;
    std::int32_t pin = 0;
    EXPECT_EQ(gate.Snap(p, pin, c.distance, 1, 6), c.snaps);
    EXPECT_EQ(pin, c.pin);
  }
}

TEST_F(PartDraw, PartSelectionAndSearch) {
  TPart part;
  FillPart(part);
  part.SetCanvas(&canvas, &view);
  TPart selection(TListOwnership::Refers);
  // The IN pin runs from (-3000000, 1000000) to (0, 1000000): pixel (300..500, 400).
  part.SelectAt(selection, 0, 350, 400, 0);
  ASSERT_EQ(selection.GetPinCount(), 1);
  EXPECT_EQ(part.GetPin(0)->GetSelected(), 1);
  part.SelectAt(selection, 0, 350, 400, 0);
  EXPECT_EQ(part.GetPin(0)->GetSelected(), 0) << "a second click toggles it off";
  EXPECT_EQ(selection.GetPinCount(), 0);
  part.SelectInRect(selection, -9000000, 9000000, 9000000, -9000000, 1, 1);
  EXPECT_EQ(selection.GetPinCount(), 4);
  EXPECT_EQ(selection.GetRectangleCount(), 1);
  part.DeselectAll();
  EXPECT_EQ(part.GetPin(3)->GetSelected(), 0);
  EXPECT_EQ(part.GetRectangle(0)->GetSelected(), 0);

  TFindTextsys found;
  part.FindPinTexts("vcc", 1, 1, 0, found);
  ASSERT_EQ(found.GetCount(), 1);
  EXPECT_EQ(found.GetItem(0)->Kind, 46);
  EXPECT_EQ(found.GetItem(0)->ObjectId, 3);
  EXPECT_EQ(found.GetItem(0)->WhichText, 2);
  // The results are added to those already in the list: one from the search for VCC plus two from
  // this one makes three.
  part.FindPinTexts("N", 0, 1, 0, found);
  EXPECT_EQ(found.GetCount(), 3) << "IN and GND contain it";
  EXPECT_EQ(found.GetItem(1)->WhichText, 0);

  part.DrawFull(kModeNormal, 0, 0, 0);
  // The body from (0, 2000000) to (4000000, -2000000) is 400 pixels on a side, which puts its
  // corners at (500, 300) and (900, 700).
  EXPECT_TRUE(HasLine(Log(), "Rectangle 500 300 900 700"));
  EXPECT_EQ(part.GetDrawMode(), kModeNormal);
}

TEST(SchComponent, DefaultsFootprintsAndCopies) {
  TSchComponent component;
  EXPECT_EQ(component.GetLibraryRef(), "Component_1");
  EXPECT_EQ(component.GetDescription(), "100");
  EXPECT_EQ(component.GetPartListCount(), 0);
  EXPECT_EQ(component.GetCurrentFootprintName(), "");
  EXPECT_EQ(component.GetDesignatorText().GetSize(), 500000);

  component.AddFootprint("DIP14", "");
  // A footprint counts as a duplicate when its name, whatever the case, and its second string both
  // match. So "dip14" is dropped while "DIP14" with "alt" is kept.
  component.AddFootprint("dip14", "");
  component.AddFootprint("DIP14", "alt");
  EXPECT_EQ(component.GetFootprintCount(), 2);
  // Footprints are counted from 1. Numbers 0 and 3 are out of range with two entries, and the
  // current one stays at 0, meaning none chosen.
  component.SetCurrentFootprint(0);
  component.SetCurrentFootprint(3);
  EXPECT_EQ(component.GetCurrentFootprint(), 0);
  component.SetCurrentFootprint(2);
  EXPECT_EQ(component.GetCurrentFootprintName(), "DIP14");
  EXPECT_EQ(component.GetFootprintSecond(2), "alt");
  EXPECT_EQ(component.GetFootprint(0), "");
  for (int i = 0; i < 300; ++i) component.AddFootprint("F" + std::to_string(i), "");
  EXPECT_EQ(component.GetFootprintCount(), 255) << "the count is a byte";

  TParameterText parameter;
  parameter.SetName("Value");
  component.AddParameterCopy(&parameter);
  // A new id is passed on to the component's texts, which name their owner by it.
  component.SetId(8);
  EXPECT_EQ(component.GetCommentText().GetOwnerId(), 8);

  TSchComponent copy;
  copy.SetId(3);
  copy.Assign(&component);
  EXPECT_EQ(copy.GetPartListCount(), 1) << "a source without parts gives one empty part";
  EXPECT_EQ(copy.GetPart(0)->GetId(), 1);
  EXPECT_EQ(copy.GetCurrentPartNo(), 1);
  EXPECT_EQ(copy.GetCurrentPart(), copy.GetPart(0));
  EXPECT_EQ(copy.GetPartCount(), 1);
  EXPECT_EQ(copy.GetId(), 3) << "the copy keeps its own id";
  EXPECT_EQ(copy.GetFootprintCount(), 255);
  EXPECT_EQ(copy.GetParameter(0)->GetName(), "Value");
  EXPECT_EQ(copy.GetParameter(1), nullptr);
}

TEST(SchComponent, PartsNumberingAndDeletion) {
  TSchComponent component;
  for (int i = 0; i < 3; ++i) component.AddNewPart();
  EXPECT_EQ(component.GetPartCount(), 3);
  EXPECT_EQ(component.GetCurrentPartNo(), 3);
  // The call returns the number of parts left. The former part 3 moves up and is renumbered to 2,
  // and the first part becomes the current one.
  EXPECT_EQ(component.DeletePart(2), 2);
  EXPECT_EQ(component.GetPart(1)->GetId(), 2);
  EXPECT_EQ(component.GetPartCount(), 2);
  EXPECT_EQ(component.GetCurrentPart(), component.GetPart(0));
  EXPECT_EQ(component.FindPart(-1), nullptr);
  // A number past the end is not refused: it leaves the component without a current part, and
  // callers must expect null.
  component.SetCurrentPart(9);
  EXPECT_EQ(component.GetCurrentPart(), nullptr);
  component.GetCommentText().SetText("");
  component.GetDesignatorText().SetVisible(0);
  EXPECT_EQ(component.GetBoundRect(), (TRect{0, 0, 0, 0})) << "no current part, no text shown";
}

// A placed two-part component: parts with pins on every side, at (10000000, 0).
void FillComponent(TSchComponent& component) {
  TPart gate;
  FillPart(gate);
  component.AddPartCopy(&gate);
  component.AddPartCopy(&gate);
  component.SetPartCount(2);
  component.SetCurrentPart(2);
  component.GetDesignatorText().SetText("U1");
  component.GetCommentText().SetText("7400");
  // The location is set last so that the parts already inside move along. The OUT pin goes from x
  // 7000000 to 17000000.
  component.SetLocation({10000000, 0});
}

TEST_F(PartDraw, ComponentTurnsSnapsAndDraws) {
  TSchComponent component;
  FillComponent(component);
  EXPECT_EQ(component.GetPart(0)->GetLocation(), (TPoint{10000000, 0}));
  EXPECT_EQ(component.GetPart(1)->GetPin(1)->GetLocation(), (TPoint{17000000, 1000000}));

  TPoint p{16999990, 1000010};
  std::int32_t pin = 0;
  // The point is 10 off on both axes, and a successful snap moves it onto the pin end as well as
  // giving the pin's id.
  EXPECT_TRUE(component.Snap(p, pin, 100, 1, 6));
  EXPECT_EQ(pin, 2);
  EXPECT_EQ(p, (TPoint{17000000, 1000000}));

  const TPoint pinStart = component.GetPart(1)->GetPin(0)->GetLocation();
  // The pin end lies (-3000000, 1000000) from the component's origin. A quarter turn makes that
  // (-1000000, -3000000), hence (9000000, -3000000) on the sheet.
  component.Rotate({0, 0}, 90, 1);
  EXPECT_EQ(component.GetOrientation(), 90);
  EXPECT_EQ(component.GetLocation(), (TPoint{10000000, 0}));
  EXPECT_EQ(component.GetPart(1)->GetPin(0)->GetLocation(), (TPoint{9000000, -3000000}));
  EXPECT_EQ(component.GetPart(1)->GetPin(0)->GetOrientation(), 90);
  TRect b{};
  component.GetCurrentPart()->GetBoundRect(b);
  // The texts are placed anew after a turn: at 90 the designator stands at the middle of the right
  // side, at 0 above the middle of the top.
  EXPECT_EQ(component.GetDesignatorText().GetLocation(), (TPoint{b.Right, (b.Top + b.Bottom) / 2}));
  // Three more quarter turns close the circle, and the pin must come back to the exact start with
  // no rounding drift.
  for (int i = 0; i < 3; ++i) component.Rotate({0, 0}, 90, 1);
  EXPECT_EQ(component.GetOrientation(), 0);
  EXPECT_EQ(component.GetPart(1)->GetPin(0)->GetLocation(), pinStart);
  component.GetCurrentPart()->GetBoundRect(b);
  EXPECT_EQ(component.GetDesignatorText().GetLocation(), (TPoint{(b.Left + b.Right) / 2, b.Top}));
  EXPECT_EQ(component.GetCommentText().GetLocation(), (TPoint{(b.Left + b.Right) / 2, b.Bottom}));
  EXPECT_EQ(component.GetCommentText().GetLinkPoint(), component.GetLocation());

  component.SetOrientation(270);
  EXPECT_EQ(component.GetOrientation(), 270);
  component.SetOrientation(90);
  EXPECT_EQ(component.GetOrientation(), 90) << "a smaller orientation turns on the other way";
  component.SetOrientation(0);
  // The mirror line runs through the component's own x 10000000, not the given point. The pin end
  // goes from 7000000 to 13000000, and the body, 10000000 to 14000000, now begins at 6000000.
  component.Flip({0, 0}, 1, 0);
  EXPECT_EQ(component.GetLocation(), (TPoint{10000000, 0}));
  EXPECT_EQ(component.GetPart(1)->GetPin(0)->GetLocation(), (TPoint{13000000, 1000000}))
      << "the left pin mirrored about the own origin";
  EXPECT_EQ(component.GetPart(1)->GetPin(0)->GetOrientation(), 180) << "and still pointing at the body";
  EXPECT_EQ(component.GetPart(0)->GetRectangle(0)->GetBoundRect().Left, 6000000);
  component.Flip({0, 0}, 1, 0);
  component.Assign(&component);
  EXPECT_EQ(component.GetPartListCount(), 2) << "copying onto itself keeps the parts";

  component.NormaliseToLibrary();
  EXPECT_EQ(component.GetLocation(), (TPoint{0, 0}));
  EXPECT_EQ(component.GetOrientation(), 0);
  EXPECT_EQ(component.GetPart(0)->GetLocation(), (TPoint{0, 0}));

  // Part 2 is current, so the suffix is the letter B with argument 1 and ":2" with 0.
  EXPECT_EQ(component.DesignatorShown(1), "U1B");
  EXPECT_EQ(component.DesignatorShown(0), "U1:2");
  component.SetCanvas(&canvas, &view);
  component.Draw(kModeNormal, 1, 0);
  bool letter = false;
  for (const auto& line : Log()) letter = letter || (line.find("TextOut") == 0 && line.find(" U1B") != std::string::npos);
  EXPECT_TRUE(letter);
  EXPECT_EQ(component.GetDesignatorText().GetText(), "U1") << "the suffix is only drawn";

  component.SetSelected(1);
  // The selection reaches part 1 too, although part 2 is the current one.
  EXPECT_EQ(component.GetPart(0)->GetPin(3)->GetSelected(), 1);
  EXPECT_EQ(component.GetDesignatorText().GetSelected(), 1);
}

}  // namespace
