/*
 * Checks the model's wiring items: wires and buses built from chained segments, bus entries, net
 * labels and no-ERC markers. Plain TEST cases exercise numbering, hit tests, snapping, rotation
 * and copying on the objects alone. The TEST_F cases draw on the fixture's canvas and compare the
 * log it records, so they clear the canvas before a draw that is to be judged by itself. Expected
 * pixels follow from 10000 model units per pixel, with the origin at pixel (500, 500) and Y
 * growing upward in the model but downward on the canvas.
 */
#include <gtest/gtest.h>

#include <memory>

#include "schematic/model/BusEntry.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/Wire.h"
#include "schematic/model/tests/SchTestView.h"

namespace {

using namespace schematic;
using schtest::HasInOrder;
using schtest::HasLine;

using WiringDraw = schtest::SchDrawTest;

// Hands ownership to the caller. InsertSegment takes the pointer over, while AppendSegmentCopy
// gets only a raw pointer and copies, so a temporary from here may die at the end of that
// statement.
std::unique_ptr<TBaseSeg> Seg(TPoint a, TPoint b) {
  auto s = std::make_unique<TBaseSeg>();
  s->SetStartPoint(a);
  s->SetEndPoint(b);
  return s;
}

// A wire of three segments (0,0)-(1000000,0)-(1000000,1000000)-(2000000,1000000).
void FillWire(TSegmentedLine& wire) {
  const TPoint p[] = {{0, 0}, {1000000, 0}, {1000000, 1000000}, {2000000, 1000000}};
  // Neighbours share a point: p[i + 1] ends one segment and starts the next, so four points give
  // three joined segments.
  for (int i = 0; i < 3; ++i) wire.AppendSegmentCopy(Seg(p[i], p[i + 1]).get());
}

TEST(Wire, DefaultsAndSegmentNumbering) {
  TWire wire;
  EXPECT_EQ(wire.GetWidth(), 1);
  EXPECT_EQ(wire.GetColor(), 0x800000u);
  EXPECT_EQ(wire.GetSegmentCount(), 0);
  EXPECT_EQ(wire.GetBoundRect(), (TRect{0, 0, 0, 0}));
  // A node carries the kind of the item it belongs to, 6 for a wire and 1 for a bus. Segment nodes
  // follow the same rule, as checked further down.
  EXPECT_EQ(wire.GetEndNode().GetOwnerKind(), 6);
  EXPECT_EQ(wire.GetEndNode().GetColor(), 255u);
  TBus bus;
  EXPECT_EQ(bus.GetWidth(), 2);
  EXPECT_EQ(bus.GetEndNode().GetOwnerKind(), 1);

  FillWire(wire);
  ASSERT_EQ(wire.GetSegmentCount(), 3);
  // Ids count from 1 while GetSegment indexes from 0, so the id is the index plus one.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(wire.GetSegment(i)->GetId(), i + 1);
  EXPECT_EQ(wire.GetSegment(0)->GetNode().GetOwnerKind(), 6);
  EXPECT_EQ(wire.GetSegment(1)->GetNode().GetLocation(), (TPoint{1000000, 0})) << "the node stands at the start";
  // The argument is an id, not an index: 2 removes the middle segment. The former third one moves
  // to index 1 and is renumbered to 2. The remaining segments are not joined up, so a gap stays
  // between (1000000, 0) and (1000000, 1000000).
  wire.DeleteSegment(2);
  ASSERT_EQ(wire.GetSegmentCount(), 2);
  EXPECT_EQ(wire.GetSegment(1)->GetId(), 2);
  EXPECT_EQ(wire.GetSegment(1)->GetStartPoint(), (TPoint{1000000, 1000000}));
  EXPECT_EQ(wire.GetEndNode().GetLocation(), (TPoint{2000000, 1000000}));
  // Two segments remain, so 2 is the first index past the end. Both out-of-range lookups must give
  // null.
  EXPECT_EQ(wire.GetSegment(2), nullptr);
  EXPECT_EQ(wire.GetSegment(-1), nullptr);

  wire.InsertSegment(Seg({5, 5}, {6, 6}), 3);
  EXPECT_EQ(wire.GetSegmentCount(), 2) << "count + 1 is refused";
  // Position 1 puts the new segment in front, and the two already there shift to ids 2 and 3.
  wire.InsertSegment(Seg({5, 5}, {6, 6}), 1);
  ASSERT_EQ(wire.GetSegmentCount(), 3);
  EXPECT_EQ(wire.GetSegment(0)->GetId(), 1);
  EXPECT_EQ(wire.GetSegment(1)->GetId(), 2);
  EXPECT_EQ(wire.GetSegment(2)->GetId(), 3);

  TWire empty;
  auto lone = Seg({0, 0}, {7, 0});
  // An id that differs from position 1 shows whether the insert renumbers the segment.
  lone->SetId(9);
  empty.InsertSegment(std::move(lone), 1);
  ASSERT_EQ(empty.GetSegmentCount(), 1);
  EXPECT_EQ(empty.GetSegment(0)->GetId(), 9) << "an empty list appends, keeping the id";
  EXPECT_EQ(empty.GetEndNode().GetLocation(), (TPoint{7, 0}));
  // Deletion goes by the kept id 9. The end node must not fall back to the origin when its segment
  // goes.
  empty.DeleteSegment(9);
  EXPECT_EQ(empty.GetEndNode().GetLocation(), (TPoint{7, 0})) << "the end node stays";
}

TEST(Wire, HitTestReachesHalfWidthPlusWidth) {
  TWire wire;
  wire.AppendSegmentCopy(Seg({0, 0}, {2000000, 0}).get());  // width index 1: 100000
  struct Case {
    TPoint point;
    std::int32_t tolerance;
    bool hit;
  };
  // Tolerance is scaled along with the width: 1.5 x (20000 + 100000) = 180000, so 180000 off the
  // axis still hits and 181000 misses. The ends reach equally far: -150000 hits, while 2151000
  // lies 151000 past the end at 2000000.
  const Case cases[] = {
      {{1000000, 150000}, 0, true},       {{1000000, 151000}, 0, false},  // 1.5 x (0 + 100000)
      {{1000000, -180000}, 20000, true},  {{1000000, 181000}, 20000, false},
      {{-150000, 0}, 0, true},            {{2151000, 0}, 0, false},  // beyond the ends
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.X << "," << c.point.Y << " t " << c.tolerance);
    EXPECT_EQ(wire.HitTest(c.point, c.tolerance), c.hit);
  }
  TBus bus;  // width index 2: 500000, so 750000 from the axis
  bus.AppendSegmentCopy(Seg({0, 0}, {0, 2000000}).get());
  EXPECT_TRUE(bus.HitTest({750000, 1000000}, 0));
  EXPECT_FALSE(bus.HitTest({760000, 1000000}, 0));
}

TEST(Wire, SnappingToSegments) {
  TWire wire;
  FillWire(wire);
  // The slanted case below uses the midpoint of this segment, so its refusal comes from the slope
  // and not from distance.
  wire.AppendSegmentCopy(Seg({2000000, 1000000}, {3000000, 2000000}).get());  // slanted
  struct Case {
    const char* name;
    TPoint point;
    std::uint8_t kind;
    std::uint8_t flag;
    std::int32_t grid, distance;
    bool snaps;
    std::int32_t segment;
    TPoint after;
  };
  // With flag 1 the distance is the reach and the position along the segment is rounded to the
  // grid, then clamped. In the third case 1040000 rounds to 1200000 on a 400000 grid, past the
  // segment's end, and comes back to 1000000. In the last case segment 1 is within reach too, but
  // segment 2 is only 50000 away and wins. With flag 0 the point stays as given, even for a label
  // 290000 off the line.
  const Case cases[] = {
      {"onto the line, rounded to the grid", {430000, 40000}, 6, 1, 100000, 50000, true, 1, {400000, 0}},
      {"beyond the reach", {430000, 120000}, 6, 1, 100000, 50000, false, 0, {430000, 120000}},
      {"kept within the segment", {1040000, 1040000}, 6, 1, 400000, 50000, true, 2, {1000000, 1000000}},
      {"slanted never", {2500000, 1500000}, 6, 1, 0, 50000, false, 0, {2500000, 1500000}},
      {"flag off: exactly on", {300000, 0}, 6, 0, 0, 0, true, 1, {300000, 0}},
      {"flag off: off the line", {300000, 1}, 6, 0, 0, 0, false, 0, {300000, 1}},
      {"flag off: a label within 300000", {300000, 290000}, 7, 0, 0, 0, true, 1, {300000, 290000}},
      {"flag off: a label too far", {300000, 310000}, 7, 0, 0, 0, false, 0, {300000, 310000}},
      {"another flag", {300000, 0}, 6, 2, 0, 0, false, 0, {300000, 0}},
      {"a corner: the first segment there", {1000000, 0}, 6, 0, 0, 0, true, 1, {1000000, 0}},
      {"the far end", {2000000, 1000000}, 6, 0, 0, 0, true, 3, {2000000, 1000000}},
      {"a T-joint on the vertical segment", {1000000, 500000}, 1, 0, 0, 0, true, 2, {1000000, 500000}},
      {"a T-joint snapped onto it", {1030000, 520000}, 6, 1, 100000, 50000, true, 2, {1000000, 500000}},
      {"80 mil up from a bend: the segment it is on, not the bend", {1000000, 800000}, 6, 1, 100000, 1000000, true,
       2, {1000000, 800000}},
      {"off a segment near a bend: onto the nearest", {1050000, 300000}, 6, 1, 100000, 1000000, true, 2,
       {1000000, 300000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPoint p = c.point;
    // Ids start at 1, so 0 stands for no segment, and a miss must leave it untouched.
    std::int32_t segment = 0;
    // Snap writes its results into p and segment, so the two checks after it depend on this call.
    EXPECT_EQ(wire.Snap(p, segment, c.kind, c.flag, c.grid, c.distance), c.snaps);
    EXPECT_EQ(segment, c.segment);
    EXPECT_EQ(p, c.after);
  }
}

TEST(Wire, MovesRotatesAndExchanges) {
  TWire a;
  FillWire(a);
  a.MoveBy(100, -100);
  EXPECT_EQ(a.GetSegment(0)->GetNode().GetLocation(), (TPoint{100, -100}));
  EXPECT_EQ(a.GetEndNode().GetLocation(), (TPoint{2000100, 999900}));
  // A quarter turn maps an offset (dx, dy) from the pivot to (-dy, dx). The wire's end lies
  // (2000000, 1000000) from the pivot, so it goes to (-1000000, 2000000), which is (-999900,
  // 1999900) once the pivot is added back.
  a.Rotate({100, -100}, 90);
  EXPECT_EQ(a.GetSegment(0)->GetEndPoint(), (TPoint{100, 999900}));
  EXPECT_EQ(a.GetSegment(1)->GetNode().GetLocation(), (TPoint{100, 999900}));
  EXPECT_EQ(a.GetEndNode().GetLocation(), (TPoint{-999900, 1999900}));

  TWire b;
  b.AppendSegmentCopy(Seg({0, 0}, {5, 0}).get());
  b.SetColor(255);
  b.SetWidth(3);
  // The explicit length 8 carries the embedded NUL and the text behind it into the call. The
  // stored name must stop at the NUL, as the check for VCC after the exchange shows.
  b.SetNetNameFixed(std::string_view("VCC\0junk", 8), 1);
  a.SetId(4);
  a.SetSelected(1);
  EXPECT_EQ(a.GetSegment(2)->GetSelected(), 1) << "a wire passes its flag to its segments";
  // A copy that cleared its own list before reading the source would lose the segments here.
  a.Assign(&a);
  EXPECT_EQ(a.GetSegmentCount(), 3) << "copying onto itself keeps the segments";
  // Contents trade places but identity does not: a takes b's segment, colour, width and net name,
  // yet keeps id 4. The three segments that move to b still count from 1.
  a.Exchange(b);
  EXPECT_EQ(a.GetSegmentCount(), 1);
  EXPECT_EQ(a.GetColor(), 255u);
  EXPECT_EQ(a.GetWidth(), 3);
  EXPECT_EQ(a.GetNetName(), "VCC");
  EXPECT_EQ(a.GetNameFixed(), 1);
  EXPECT_EQ(a.GetId(), 4);
  ASSERT_EQ(b.GetSegmentCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(b.GetSegment(i)->GetId(), i + 1);
  EXPECT_EQ(b.GetNetName(), "");
}

TEST_F(WiringDraw, WireModes) {
  TWire wire;
  wire.AppendSegmentCopy(Seg({0, 0}, {1000000, 0}).get());
  wire.SetSelected(1);
  wire.Draw(canvas, view, kModeNormal, 0, 0);
  // Width index 1 is 100000, 10 pixels; selected in mode 0: the colour plus one, hatched ends.
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 8388609 10 Solid Copy", "MoveTo 500 500", "LineTo 600 500",
                                 "FloodFill 500 500 8388609", "FloodFill 600 500 8388609"}));
  canvas.Clear();
  wire.SetSelected(0);
  // Dotted mode starts from the colour already in the canvas pen rather than the wire's own, so 41
  // is logged as 42.
  canvas.SetPenColor(41);
  wire.Draw(canvas, view, kModeDotted, 0, 0);
  EXPECT_TRUE(HasLine(Log(), "Pen 42 10 Dot Copy"));
  EXPECT_FALSE(HasLine(Log(), "FloodFill 500 500 42"));
  canvas.Clear();
  // Width and extra add up before scaling: (100000 + 200000) / 10000 = 30 pixels.
  wire.Draw(canvas, view, kModeBlack, 0, 200000);
  EXPECT_TRUE(HasLine(Log(), "Pen 0 30 Solid Copy")) << "mode 1 widens by the extra";
  canvas.Clear();
  wire.Draw(canvas, view, kModeHatch, 0, 0);
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 16776960 10 Solid Copy", "LineTo 600 500", "FloodFill 500 500 16776960"}));
  canvas.Clear();
  // Rectangles list left, top, right, bottom, with top above bottom. This window lies well away
  // from the wire, so drawing must be skipped altogether and the log stays empty.
  SetDrawWindowRect({3000000, 4000000, 4000000, 3000000});
  wire.Draw(canvas, view, kModeNormal, 0, 0);
  EXPECT_TRUE(Log().empty());
}

TEST(BusEntry, DefaultsOffsetAndSnap) {
  TBusEntry entry;
  EXPECT_EQ(entry.GetEndPoint(), (TPoint{0, 0}));
  EXPECT_EQ(entry.GetColor(), 0u);
  EXPECT_EQ(entry.GetLineWidth(), 0);
  EXPECT_EQ(entry.GetStartNode().GetVisible(), 1);
  EXPECT_EQ(entry.GetStartNode().GetOwnerKind(), 2);
  // A fresh entry is a zero-length, colourless point with visible nodes. Init gives it the
  // diagonal, the colour and width index 1, and hides both nodes.
  entry.Init();
  EXPECT_EQ(entry.GetEndPoint(), (TPoint{1000000, -1000000}));
  EXPECT_EQ(entry.GetOffset(), (TPoint{1000000, -1000000}));
  EXPECT_EQ(entry.GetColor(), 0x800000u);
  EXPECT_EQ(entry.GetLineWidth(), 1);
  EXPECT_EQ(entry.GetStartNode().GetVisible(), 0);
  EXPECT_EQ(entry.GetEndNode().GetVisible(), 0);
  EXPECT_EQ(entry.GetEndNode().GetLocation(), (TPoint{1000000, -1000000}));
  // The box is the diagonal from (0, 0) to (1000000, -1000000) grown by 600000 on each side.
  EXPECT_EQ(entry.GetBoundRect(), (TRect{-600000, 600000, 1600000, -1600000}));

  struct Case {
    TPoint point;
    std::uint8_t kind, flag;
    bool snaps;
    std::int32_t end;
  };
  // Flag 0 demands the exact end point, so (1, 0) misses; flag 1 accepts it within the tolerance
  // of 10. Kinds 7 and 44 are refused even right on the start. The last field is 1 for the start,
  // 2 for the end and 0 for a miss.
  const Case cases[] = {
      {{0, 0}, 6, 0, true, 1},        {{1000000, -1000000}, 6, 0, true, 2}, {{1, 0}, 6, 0, false, 0},
      {{1, 0}, 6, 1, true, 1},        {{0, 0}, 7, 1, false, 0},             {{0, 0}, 44, 0, false, 0},
      {{1000000, -1000000}, 48, 1, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.X << " kind " << int(c.kind) << " flag " << int(c.flag));
    TPoint p = c.point;
    std::int32_t end = 0;
    EXPECT_EQ(entry.Snap(p, end, c.kind, c.flag, 10), c.snaps);
    EXPECT_EQ(end, c.end);
  }
  TBusEntry dot;
  dot.Init();
  dot.SetEndPoint({0, 0});
  TPoint p{0, 0};
  std::int32_t end = 0;
  EXPECT_TRUE(dot.Snap(p, end, 1, 0, 0));
  EXPECT_EQ(end, 1) << "a zero-length entry reports its start";

  // Width index 1 (100000) with tolerance 0: 50000 from the axis and the ends.
  TBusEntry flat;
  flat.Init();
  flat.SetEndPoint({1000000, 0});
  EXPECT_TRUE(flat.HitTest({500000, 50000}, 0));
  EXPECT_FALSE(flat.HitTest({500000, 51000}, 0));
  EXPECT_TRUE(flat.HitTest({-50000, 0}, 0));
  EXPECT_FALSE(flat.HitTest({1051000, 0}, 0));
  // Here the tolerance adds to half the width unscaled: 50000 + 20000 = 70000. A wire multiplies
  // its tolerance by 1.5 instead.
  EXPECT_TRUE(flat.HitTest({500000, 70000}, 20000));

  entry.SetStartPoint({100, 200});
  // The start was moved alone, so the offset must be taken again: (1000000, -1000000) minus (100,
  // 200) is (999900, -1000200), which the quarter turn makes (1000200, 999900).
  entry.UpdateOffset();
  entry.Rotate({100, 200}, 90);
  EXPECT_EQ(entry.GetStartPoint(), (TPoint{100, 200}));
  EXPECT_EQ(entry.GetOffset(), (TPoint{1000200, 999900})) << "(dx, dy) turns into (-dy, dx)";
  // Clearing the end first proves that it is rebuilt from start plus offset: (100, 200) +
  // (1000200, 999900). The start is then cleared and recovered the other way, as end minus offset.
  entry.SetEndPoint({0, 0});
  entry.MoveEndToOffset();
  EXPECT_EQ(entry.GetEndMark().GetLocation(), (TPoint{1000300, 1000100}));
  entry.SetStartPoint({0, 0});
  entry.MoveStartToOffset();
  EXPECT_EQ(entry.GetStartPoint(), (TPoint{100, 200}));
}

TEST(BusEntry, AssignCopiesTheEditorState) {
  TBusEntry a, b;
  a.Init();
  a.SetStartConnected(1);
  a.SetEndAttachKind(48);
  a.SetEndAttachSubId(3);
  a.SetEndAttachOwnerId(7);
  a.SetId(5);
  b.SetId(9);
  // Swaps everything set on a except the id. What b held, the state before Init, ends up in a,
  // hence the zero attach kind and line width there.
  b.Exchange(a);
  EXPECT_EQ(b.GetStartMark().GetMarked(), 1);
  EXPECT_EQ(b.GetEndAttachOwnerId(), 7);
  EXPECT_EQ(b.GetEndNode().GetVisible(), 0);
  EXPECT_EQ(b.GetId(), 9);
  EXPECT_EQ(a.GetEndAttachKind(), 0);
  EXPECT_EQ(a.GetLineWidth(), 0);
}

TEST_F(WiringDraw, BusEntryHatchesItsWidenedOutline) {
  TBusEntry entry;
  entry.Init();
  entry.SetSelected(1);
  // The mode comes last here, whereas a wire takes it right after the view. A selected entry keeps
  // its plain colour 8388608, and the hatched outline marks the selection instead.
  entry.Draw(canvas, view, 0, 0, kModeNormal);
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 8388608 10 Solid Copy", "MoveTo 500 500", "LineTo 600 600",
                                 "Brush 16777215 DiagCross", "BeginPath", "EndPath", "WidenPath", "FillPath"}));
  canvas.Clear();
  // The entry is still selected, so the missing WidenPath shows that black mode leaves the
  // selection mark out.
  entry.Draw(canvas, view, 0, 0, kModeBlack);
  EXPECT_TRUE(HasLine(Log(), "Pen 0 10 Solid Copy"));
  EXPECT_FALSE(HasLine(Log(), "WidenPath"));
}

TEST(NetLabel, DefaultsLocationAndRotation) {
  TNetLabel label;
  EXPECT_EQ(label.GetNetName(), "No Name");
  EXPECT_EQ(label.GetSize(), 800000);
  EXPECT_EQ(label.GetColor(), 0x000080u);
  EXPECT_EQ(label.GetFont().Name, "Times New Roman");
  EXPECT_EQ(label.GetOrientation(), 0);
  EXPECT_EQ(label.GetNode().GetVisible(), 0);
  EXPECT_EQ(label.GetNode().GetOwnerKind(), 7);
  label.SetLocation({300, 400});
  EXPECT_EQ(label.GetBoundRect(0), (TRect{300, 400, 300, 400})) << "a point until drawn";
  EXPECT_TRUE(label.IsAtLocation({300, 400}, 7));
  EXPECT_FALSE(label.IsAtLocation({300, 400}, 6));
  EXPECT_FALSE(label.IsAtLocation({300, 401}, 7));

  struct Case {
    std::int32_t angle;
    TPoint from;
    std::int32_t orientation;
    TPoint to;
    std::int32_t turned;
  };
  // Orientation adds up modulo 360: 90 + 270 and 270 + 90 both give 0. At 270 degrees (x, y)
  // becomes (y, -x). An angle of 45 changes neither place nor orientation.
  const Case cases[] = {
      {270, {300, 400}, 90, {400, -300}, 0},  {90, {300, 400}, 270, {-400, 300}, 0},
      {180, {300, 400}, 0, {-300, -400}, 180}, {45, {300, 400}, 0, {300, 400}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    // Location and orientation are set afresh for each case, since the previous turn changed them.
    label.SetLocation(c.from);
    label.SetOrientation(c.orientation);
    label.Rotate({0, 0}, c.angle);
    EXPECT_EQ(label.GetLocation(), c.to);
    EXPECT_EQ(label.GetMark().GetLocation(), c.to);
    EXPECT_EQ(label.GetOrientation(), c.turned);
  }
}

TEST_F(WiringDraw, NetLabelMeasuresAndBoxesByOrientation) {
  TNetLabel label;
  label.SetLocation({1000000, 1000000});  // pixel (600, 400)
  // Drawing is what measures the text, so it has to come before the pixel sizes and the box are
  // read.
  label.Draw(canvas, view, 0, kModeNormal);
  // Size 800000 is 80 points, 107 pixels high; "No Name" is 7 characters of 8 pixels.
  EXPECT_EQ(label.GetPixelHeight(), 107);
  EXPECT_EQ(label.GetPixelWidth(), 56);
  EXPECT_TRUE(HasLine(Log(), "TextOut 600 293 No Name"));
  // Pixels turn back into model units at 10000 each: 56 wide gives 1000000 + 560000 and 107 high
  // gives 1000000 + 1070000. The text starts at 400 - 107 = 293 because the label's location is
  // its bottom left corner.
  EXPECT_EQ(label.GetBoundRect(0), (TRect{1000000, 2070000, 1560000, 1000000}));
  struct Case {
    std::int32_t orientation;
    TRect box;
    const char* text;
  };
  // The box turns around the fixed location. At 90 degrees the height runs left, 1000000 - 1070000
  // = -70000, and the width runs up to 1560000; the text then starts at 600 - 107 = 493.
  const Case cases[] = {
      {90, {-70000, 1560000, 1000000, 1000000}, "TextOut 493 400 No Name"},
      {180, {440000, 1000000, 1000000, -70000}, "TextOut 600 507 No Name"},
      {270, {1000000, 1000000, 2070000, 440000}, "TextOut 707 400 No Name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    canvas.Clear();
    label.SetOrientation(c.orientation);
    label.Draw(canvas, view, 0, kModeNormal);
    EXPECT_EQ(label.GetBoundRect(0), c.box);
    EXPECT_TRUE(HasLine(Log(), c.text));
  }
  canvas.Clear();
  label.SetOrientation(0);
  label.SetSelected(1);
  label.SetSize(1000);  // 0 pixels: no text, but the node and the box
  label.Draw(canvas, view, 1, kModeNormal);
  bool wrote = false;
  // Searching backwards from position 0 can only match at the start of the line, so this finds a
  // TextOut at any coordinates.
  for (const auto& line : Log()) wrote = wrote || line.rfind("TextOut", 0) == 0;
  EXPECT_FALSE(wrote);
  EXPECT_TRUE(HasLine(Log(), "Rectangle 600 400 656 400")) << "the text is 0 pixels high";
}

TEST_F(WiringDraw, NoERCMarker) {
  TNoERC marker;
  EXPECT_EQ(marker.GetColor(), 255u);
  EXPECT_EQ(marker.GetBoundRect(), (TRect{-440000, 440000, 440000, -440000}));
  EXPECT_EQ(marker.GetNode().GetOwnerKind(), 44);
  // The marker accepts kinds 43, 44 and 46 and refuses 6, even on the exact point.
  for (const std::uint8_t kind : {43, 44, 46, 6}) {
    SCOPED_TRACE(int(kind));
    TPoint exact{0, 0}, near{1, 0};
    EXPECT_EQ(marker.Snap(exact, kind, 10, 0), kind != 6);
    EXPECT_FALSE(marker.Snap(near, kind, 10, 0)) << "only the exact point with the flag off";
    EXPECT_EQ(marker.Snap(near, kind, 10, 1), kind != 6);
  }
  marker.SetSelected(1);
  marker.Draw(canvas, view, kModeNormal);
  // The cross reaches 40 pixels from the centre at (500, 500). The dotted selection frame reaches
  // 44, which matches the 440000 of the bounding box.
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 255 8 Solid Copy", "MoveTo 460 460", "LineTo 540 540", "MoveTo 540 460",
                                 "LineTo 460 540", "Pen 32768 1 Dot Copy", "Rectangle 456 456 544 544"}));
  canvas.Clear();
  // Still selected, yet black mode drops the dotted frame and draws with a 10 pixel pen instead of
  // 8.
  marker.Draw(canvas, view, kModeBlack);
  EXPECT_TRUE(HasLine(Log(), "Pen 0 10 Solid Copy"));
  EXPECT_FALSE(HasLine(Log(), "Pen 32768 1 Dot Copy"));
  marker.MoveBy(5, 5);
  // The quarter turn about the origin takes (5, 5) to (-5, 5), and the node must follow the marker
  // through both the move and the turn.
  marker.Rotate({0, 0}, 90);
  EXPECT_EQ(marker.GetLocation(), (TPoint{-5, 5}));
  EXPECT_EQ(marker.GetNode().GetLocation(), (TPoint{-5, 5}));
}

}  // namespace
