/*
 * Checks how an error record turns the board objects it points to into a message, compares objects
 * with them and draws its marker. A record is filled first with unit, value, layer and object
 * pointers; the Text helper then sets the kind and builds the message, so whatever the text shows
 * must be in place before that call. Expected strings are compared whole, with their uneven
 * spacing and wording. Lengths are integers, 10000 to the mil and 393700 to the millimetre. The
 * marker test also depends on the global DrawingContext, which it fills and resets itself.
 */
#include <gtest/gtest.h>

#include "board/model/check/ErrorInfo.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/PCBsystemColor.h"
#include "platform/RecordingCanvas.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {
namespace {

// Objects at simple points, so that the texts are short: pad at (100, 200) mil,
// via at (300, 400) mil, segments (0,0)-(10,0) and (0,5)-(10,5) mil.
struct Objects {
  TElecPad pad, pad2;
  TElecVia via;
  TTrackSeg seg, seg2;
  TPCBLine line;
  TPCBCircle circle;
  TPCBArc arc;
  TPCBRectangle rect;
  TPCBComponent comp, comp2;
  // Whatever is not set here shows its default in the messages: the arc gets no Y and comp2 no
  // position, and both print 0 there.
  Objects() {
    pad.SetPosition({1000000, 2000000});
    pad2.SetPosition({0, 0});
    via.SetPosition({3000000, 4000000});
    seg.SetStartPoint({0, 0});
    seg.SetEndPoint({100000, 0});
    seg2.SetStartPoint({0, 50000});
    seg2.SetEndPoint({100000, 50000});
    // The line ends at 1 mil, the circle sits at 2 and the arc at 3, so a message that read the
    // wrong shape would show a different number.
    line.SetStartPoint({0, 0});
    line.SetEndPoint({10000, 0});
    circle.SetCenter({20000, 0});
    arc.SetCenterX(30000);
    // Corners a few units from the origin, far below a mil, make the rectangle's coordinates
    // exercise the rounding: 5 units are 0.0005 mil and print as 0, 6 units print as 0.001.
    rect.SetCorner({1, 2}, 1);
    rect.SetCorner({5, 6}, 3);
    comp.SetPosition({10000, 20000});
    comp.GetDesignator().SetText("U1");
    comp2.GetDesignator().SetText("U2");
  }
};

// Changes the caller's record and returns its message. The severity is expected to be "Error" even
// where the message stays empty, as in the last rows of the family table.
std::string Text(TErrorInfo& e, std::uint8_t kind, std::int32_t sub) {
  e.SetKind(kind);
  e.BuildText(sub);
  EXPECT_EQ(e.GetSeverity(), "Error");
  return e.GetMessage();
}

TEST(ErrorInfo, NumbersRoundHalfToEvenInTheRunUnit) {
  struct Row {
    std::int32_t value;
    TErrorUnit unit;
    const char* shown;
  };
  // Mils are rounded to three decimals and millimetres to four. 15 and 25 units are 0.0015 and
  // 0.0025 mil, both ties that go to the even 0.002; 59 units are 0.00014986 mm, just under the
  // half, and give 0.0001.
  const TErrorUnit mils = ErrorUnitOfScale(10000), mm = ErrorUnitOfScale(393700);
  const Row rows[] = {
      {123456, mils, "12.346mils"}, {5, mils, "0mils"},          {15, mils, "0.002mils"},
      {25, mils, "0.002mils"},      {-15, mils, "-0.002mils"},   {100000, TErrorUnit{}, "10Mil"},
      {393700, mm, "1mm"},          {78740, mm, "0.2mm"},        {19, mm, "0mm"},
      {59, mm, "0.0001mm"},
  };
  for (const Row& r : rows) {
    TErrorInfo e;
    e.SetUnit(r.unit);
    e.SetValue(r.value);
    // Left at its default place, the via prints as zeros in either unit, so the distance at the
    // end is the only number that varies between rows.
    TElecVia via;
    e.Via1 = &via;
    EXPECT_EQ(Text(e, kErrorVia, 4), std::string("Via:(0") + r.unit.Text + ",0" + r.unit.Text +
                                         ")Between To BoardOutLine  Distance Less Than+" + r.shown)
        << r.value;
  }
}

TEST(ErrorInfo, MessagesOfEveryFamily) {
  Objects o;
  struct Row {
    std::uint8_t kind;
    std::int32_t sub;
    // Sets just the pointers this kind and sub-number read. The lambdas hold the shared objects by
    // reference, so those must outlive the table.
    std::function<void(TErrorInfo&)> fill;
    const char* text;
  };
  const std::string segText = "[(0mils,0mils),(10mils,0mils)]";
  const Row rows[] = {
      {kErrorSegment, 1, [&](TErrorInfo& e) { e.Segment1 = &o.seg; },
       "TrackSeg:[(0mils,0mils),(10mils,0mils)] LayerCode2Has not in Routing Layer"},
      {kErrorSegment, 3, [&](TErrorInfo& e) { e.Segment1 = &o.seg; e.Segment2 = &o.seg2; },
       "TrackSeg:[(0mils,0mils),(10mils,0mils)]TrackSeg:[(0mils,5mils),(10mils,5mils)]Between Distance Less  than "
       "8milsat 2Layer"},
      {kErrorSegment, 5, [&](TErrorInfo& e) { e.Segment1 = &o.seg; e.Line2 = &o.line; },
       "TrackSeg:[(0mils,0mils),(10mils,0mils)]With CopperLine:[(0mils,0mils),(1mils,0mils)]Less  than8mils"},
      {kErrorSegment, 8, [&](TErrorInfo& e) { e.Segment1 = &o.seg; e.Rectangle2 = &o.rect; },
       "TrackSeg:[(0mils,0mils),(10mils,0mils)] With CopperRectangle:(0mils,0mils)Distance Less  than 8mils"},
      {kErrorPad, 1, [&](TErrorInfo& e) { e.Pad1 = &o.pad; e.Segment2 = &o.seg; },
       "Pad:(100mils,200mils)TrackSeg:[(0mils,0mils),(10mils,0mils)]Between Distance Less  than 8milsat2layer"},
      {kErrorPad, 3, [&](TErrorInfo& e) { e.Pad1 = &o.pad; e.Pad2 = &o.pad2; },
       "Pad:(100mils,200mils)Pad:(0mils,0mils)Between Distance Less Than 8mils at 2layer"},
      {kErrorPad, 8, [&](TErrorInfo& e) { e.Pad1 = &o.pad; e.Segment2 = &o.seg; },
       "Pad:(100mils,200mils)TrackSeg:[(0mils,0mils),(10mils,0mils)]Between Distance Less than 8mils And Not accord "
       "With SMDToCorner"},
      {kErrorPad, 12, [&](TErrorInfo& e) { e.Pad1 = &o.pad; e.Circle2 = &o.circle; },
       "Pad:(100mils,200mils) And CopperCircle:(2mils,0mils)Between Distance Less than8mils"},
      {kErrorVia, 1, [&](TErrorInfo& e) { e.Via1 = &o.via; }, "this  Via:(300mils,400mils)Is  not StandBy In This  Net"},
      {kErrorVia, 7, [&](TErrorInfo& e) { e.Via1 = &o.via; e.Arc2 = &o.arc; },
       "Via:(300mils,400mils)And CopperArc:(3mils,0mils)Between Distance Less Than 8mils"},
      {kErrorComponent, 1, [&](TErrorInfo& e) { e.Component1 = &o.comp; e.Component2 = &o.comp2; },
       "Component:U1(1mils,2mils)Component:U2(0mils,0mils)Between Distance Less than  8mils"},
      {kErrorComponent, 2, [&](TErrorInfo& e) { e.Component1 = &o.comp; },
       "Component:U1(1mils,2mils)Between To BoardOutLine Distance Less than 8mils"},
      {kErrorLine, 1, [&](TErrorInfo& e) { e.Line1 = &o.line; e.Rectangle2 = &o.rect; },
       // Corner 3 at (0.0005, 0.0006) mil: the half goes to the even 0.
       "CopperLine[(0mils,0mils),(1mils,0mils)] And CopperRectangle[(0mils,0mils),(0mils,0.001mils)]Between "
       "Distance Less than  8mils"},
      {kErrorArc, 1, [&](TErrorInfo& e) { e.Arc1 = &o.arc; e.Circle2 = &o.circle; },
       "CopperArc(3mils,0mils) and CopperCircle[(2mils,0mils)]Between Distance Less Than 8mils"},
      {kErrorPolygon, 2, [&](TErrorInfo& e) { e.Polygon1 = nullptr; },
       "CopperPolygonBetween To BoardOutline Less than 8mils"},
      {kErrorCircle, 2, [&](TErrorInfo& e) { e.Circle1 = &o.circle; },
       "CopperCircle(2mils,0mils)Between To BoardOutLine  Distance Less than 8mils"},
      {kErrorPad, 4, [&](TErrorInfo& e) { e.Pad1 = &o.pad; }, ""},
      {kErrorUnrouted, 1, [&](TErrorInfo&) {}, ""},
  };
  for (const Row& r : rows) {
    // A new record for each row keeps pointers set by an earlier row out of this one.
    TErrorInfo e;
    e.SetUnit(ErrorUnitOfScale(10000));
    // 80000 units are the 8mils seen in the texts, and layer 2 shows only in the rows whose
    // wording names a layer.
    e.SetValue(80000);
    e.SetLayer(2);
    r.fill(e);
    // The kind is an 8-bit number, which a stream would print as a character; the cast makes a
    // failure show its value.
    EXPECT_EQ(Text(e, r.kind, r.sub), r.text) << int(r.kind) << "/" << r.sub;
  }
}

TEST(ErrorInfo, RowsThatDoNotRoundOrUseTheRecordDefaults) {
  Objects o;
  TErrorInfo width;  // no unit set: mils with "Mil"
  width.Segment1 = &o.seg;
  // Value and maximum serve as the lower and upper limit here: 10000 and 500000 units become
  // 1Mil-50Mil.
  width.SetValue(10000);
  width.SetMaxValue(500000);
  EXPECT_EQ(Text(width, kErrorSegment, 2), "TrackSeg:[(0Mil,0Mil),(10Mil,0Mil)]Width Has Not in  Between 1Mil-50Mil");

  TErrorInfo neck;
  neck.SetUnit(ErrorUnitOfScale(393700));
  neck.Pad1 = &o.pad2;
  neck.Segment2 = &o.seg;
  // For this sub-number the value is a share in hundredths of a percent, not a length: 5000 gives
  // 50%, untouched by the millimetre unit that the coordinates follow.
  neck.SetValue(5000);
  EXPECT_EQ(Text(neck, kErrorPad, 9),
            "Pad:(0mm,0mm)TrackSeg:[(0mm,0mm),(0.254mm,0mm)]Between Distance Less than 50% And Not accord With "
            "SMDToNeckDown");

  TErrorInfo outline;  // the distance in mils, unrounded, whatever the unit
  outline.SetUnit(ErrorUnitOfScale(393700));
  outline.Pad1 = &o.pad2;
  // 12345 units keep all four decimals as 1.2345, where the usual mil rounding would leave three,
  // and no unit text follows.
  outline.SetValue(12345);
  EXPECT_EQ(Text(outline, kErrorPad, 10), "Pad:(0mm,0mm)Between To BoardOutLine  Distance Less than 1.2345");
}

// Two conditions are separated here: a kind other than unrouted leaves message and severity both
// empty, while an unrouted record without a track still gets its severity but no message.
TEST(ErrorInfo, NetTextOnlyForUnroutedRecords) {
  TTrack track;
  TErrorInfo pad;
  pad.SetKind(kErrorPad);
  pad.BuildNetText(1, "GND");
  EXPECT_EQ(pad.GetMessage(), "");
  EXPECT_EQ(pad.GetSeverity(), "");

  TErrorInfo none;
  none.SetKind(kErrorUnrouted);
  none.BuildNetText(1, "GND");
  EXPECT_EQ(none.GetMessage(), "");
  EXPECT_EQ(none.GetSeverity(), "Error");

  TErrorInfo net;
  net.SetKind(kErrorUnrouted);
  net.Track = &track;
  // The sub-number without a text goes first, while the message is still empty; after the
  // successful call, an old message could be mistaken for a result.
  net.BuildNetText(2, "GND");
  EXPECT_EQ(net.GetMessage(), "");
  net.BuildNetText(1, "GND");
  EXPECT_EQ(net.GetMessage(), "Net GND Has Not Routed");
}

// A match needs equal identifiers, not the same object: component and pad number for pads; net,
// track and sequence number are set alike for segments. The matching track and line share only the
// net number that is set here.
TEST(ErrorInfo, InvolvesComparesIdentifiers) {
  TElecPad pad, samePad, otherPad;
  pad.SetComponentID(3);
  pad.SetPadID(4);
  samePad.SetComponentID(3);
  samePad.SetPadID(4);
  otherPad.SetComponentID(3);
  otherPad.SetPadID(5);
  TTrackSeg seg, copy, other;
  for (TTrackSeg* s : {&seg, &copy, &other}) {
    s->SetNetID(7);
    s->SetTrackID(2);
    s->SetSeqNo(1);
  }
  // Only the sequence number differs now, so a comparison of net and track alone would wrongly
  // match.
  other.SetSeqNo(2);
  TTrack track, sameNetTrack, otherTrack;
  track.SetNetID(7);
  sameNetTrack.SetNetID(7);
  otherTrack.SetNetID(8);
  TPCBLine line, sameNetLine;
  line.SetNetID(7);
  sameNetLine.SetNetID(7);
  TPCBText text;

  // The pad fills a first slot, the segment and line second ones, so the lookup has to search both
  // sides of the record.
  TErrorInfo e;
  e.Pad1 = &pad;
  e.Segment2 = &seg;
  e.Track = &track;
  e.Line2 = &line;
  EXPECT_TRUE(e.Involves(&samePad));
  EXPECT_FALSE(e.Involves(&otherPad));
  EXPECT_TRUE(e.Involves(&copy));
  EXPECT_FALSE(e.Involves(&other));
  EXPECT_TRUE(e.Involves(&sameNetTrack));
  EXPECT_FALSE(e.Involves(&otherTrack));
  EXPECT_TRUE(e.Involves(&sameNetLine));
  // The record's own circle pointers are unset, and a null argument must not count as equal to
  // them. The cast gives the null a type, which selects the circle overload.
  EXPECT_FALSE(e.Involves(static_cast<const TPCBCircle*>(nullptr)));
  EXPECT_FALSE(e.Involves(&text));
}

// A file name of 300 characters keeps 255, while the short folder comes back unchanged.
TEST(ErrorInfo, ShortTextsAreCut) {
  TErrorInfo e;
  e.SetFileName(std::string(300, 'a'));
  e.SetFolder("/boards/");
  EXPECT_EQ(e.GetFileName().size(), 255u);
  EXPECT_EQ(e.GetFolder(), "/boards/");
}

}  // namespace
}  // namespace board

namespace board {
namespace {

TEST(ErrorInfo, MarkerIsACircleOf20MilAndThePenComesBack) {
  TSchPCBView view(1);
  view.Init(200, 100);
  // The 2000000 by 1000000 unit area on 200 by 100 pixels puts the marker at pixel (100,50). A
  // radius of 20 mil is 200000 units or 20 pixels, hence the ellipse from (80,30) to (120,70); 20
  // mil is the radius, not the diameter.
  view.SetViewArea(0, 1000000, 2000000, 0);  // 10000 units a pixel
  view.SetClientSize(200, 100);
  platform::RecordingCanvas canvas(200, 100);
  TPCBsystemColor colors;
  colors.SetDRCErrorMarkersColor(RGB(0, 128, 0));
  // Starts from an empty context, so the first draw below really has no canvas, whatever ran
  // before.
  DrawingContext = TDrawingContext{};
  TErrorInfo e;
  e.SetMarker({1000000, 500000});
  e.DrawMarker(RGB(255, 0, 0), 1);  // no canvas: nothing
  DrawingContext.CurrentCanvas = &canvas;
  DrawingContext.CurrentView = &view;
  DrawingContext.CurrentColors = &colors;
  // Pen width and brush style are set before drawing so that the checks at the end can tell
  // whether the marker put them back.
  canvas.SetPenWidth(3);
  canvas.SetBrushStyle(platform::BrushStyle::Solid);
  canvas.Clear();
  e.DrawMarker(RGB(255, 0, 0), 0);
  const std::string drawn = canvas.Text();
  EXPECT_NE(drawn.find("Ellipse 80 30 120 70"), std::string::npos) << drawn;
  EXPECT_EQ(canvas.GetPenWidth(), 3);
  EXPECT_EQ(canvas.GetBrushStyle(), platform::BrushStyle::Solid);
  // The context points at the local canvas, view and colors; without this reset those pointers
  // would dangle once the test returns. The checks above use EXPECT, which does not leave the
  // function, so a failure still reaches this line.
  DrawingContext = TDrawingContext{};
}

}  // namespace
}  // namespace board
