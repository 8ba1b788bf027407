// The status text of the one selected object, kind by kind, and the area the
// pan buffer covers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/editor/frame/FrameStatus.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {
namespace {

// U1 (comment LM358, footprint SO8) with pad 3 on net "GND"; GND has that pad
// and one track of two segments, 1000 mil and 500.5 mil long; a free pad of No
// Net; free shapes on the top layer (copper, net GND) and a mechanical layer.
struct StatusBoard {
  // Declared first, so it is destroyed last, after the shapes below it. The pointers that follow
  // refer to objects obtained from this board and are not deleted here.
  TBrevanDatabase board;
  TPCBComponent* u1 = nullptr;
  TElecPad* pad = nullptr;
  TSingleNet* gnd = nullptr;
  TTrack* track = nullptr;
  // From here on the objects are members held by value and are never added to the board. A net id
  // is all that ties them to GND, so the name has to be found through the board.
  TPCBLine line, mechLine;
  TPCBArc arc, mechArc;
  TPCBCircle circle;
  TPCBRectangle fill;
  TPCBPolygon polygon, mechPolygon;
  TPCBText text;
  // Given neither a net id nor a component, so its status text shows blank names and "No Net".
  TElecPad freePad;
  TSigFly fly;
  TElecVia via;

  StatusBoard() {
    u1 = board.AddNewComponent();
    u1->GetDesignator().SetText("U1");
    u1->GetComment().SetText("LM358");
    u1->GetFootprint()->SetName("SO8");
    pad = u1->AddNewFreePad();
    pad->SetPadName("3");
    // Class 0 is used without a null check, so a newly constructed database must already hold it.
    // The net has to exist before the steps below can copy its id.
    gnd = board.GetNetSystem().FindClassByID(0)->AddNewNet();
    gnd->SetName("GND");
    // The link is made from both sides: the pad carries the net's id, and the net lists the pad.
    // That one listed pad matches the NodeCount 1 expected for the net.
    pad->SetNetID(gnd->GetNetID());
    gnd->AddPad(pad);
    track = gnd->AddNewTrack();
    // Coordinates run at 10000 units to the mil: 10000000 is 1000 mil and 5005000 is 500.5 mil, so
    // the track totals 1500.5. Three points give two segments joined end to end.
    const TPoint points[] = {{0, 0}, {10000000, 0}, {10000000, 5005000}};
    for (int i = 0; i < 2; ++i) {
      TTrackSeg* seg = track->AppendNewSeg();
      seg->SetStartPoint(points[i]);
      seg->SetEndPoint(points[i + 1]);
      seg->SetWidth(120000);
      seg->SetLayer(1);
      seg->SetNetID(gnd->GetNetID());
    }
    // Legs of 300 and 400 mil make the length exactly 500. Both lines carry the GND id, so the
    // mechanical one losing its net in the text depends on the layer and not on a missing id.
    for (TPCBLine* l : {&line, &mechLine}) {
      l->SetStartPoint({0, 0});
      l->SetEndPoint({3000000, 4000000});
      l->SetWidth(80000);
      l->SetNetID(gnd->GetNetID());
    }
    line.SetLayer(1);
    mechLine.SetLayer(57);
    for (TPCBArc* a : {&arc, &mechArc}) {
      // Angles are scaled by 10000 as well: 900000 reads as 90 degrees, and the radius of 2000000
      // as 200 mil.
      a->SetGeometry({0, 0}, 2000000, 0, 900000);
      a->SetWidth(100000);
      a->SetNetID(gnd->GetNetID());
    }
    arc.SetLayer(1);
    mechArc.SetLayer(57);
    circle.SetLayer(57);
    circle.SetRadius(250000);
    fill.SetLayer(1);
    fill.SetNetID(gnd->GetNetID());
    fill.MoveFirstCornerTo({0, 0});
    // The sides differ, 200 mil by 100 mil, so exchanging XSize and YSize would fail the
    // comparison.
    fill.SetSecondCorner({2000000, 1000000});
    polygon.SetLayer(1);
    polygon.SetNetID(gnd->GetNetID());
    mechPolygon.SetLayer(57);
    text.SetText("REV A");
    fly.SetNetID(gnd->GetNetID());
    // Only the net is set, so the empty KindName and the HoleSize of 0 in the expected text come
    // from the via's initial state.
    via.SetNetID(gnd->GetNetID());
  }
};

TEST(FrameStatusTest, HoverTextOfEachKind) {
  StatusBoard b;
  struct Case {
    const char* Label;
    // Puts the case's objects straight into the selection's lists; the objects' own selected flags
    // are not set.
    std::function<void(TBrevanSelection&)> Select;
    std::string Text;
  };
  const Case cases[] = {
      {"component", [&](TBrevanSelection& s) { s.AddSelectedComponent(b.u1); },
       "   Component:   Designator  U1;   Comment  LM358;   FootPrint  SO8;"},
      {"designator", [&](TBrevanSelection& s) { s.AddSelectedDesignator(&b.u1->GetDesignator()); },
       "   Component Designator:  U1;"},
      {"comment", [&](TBrevanSelection& s) { s.AddSelectedComment(&b.u1->GetComment()); },
       "   Component Comment:  LM358;"},
      {"pad in a net", [&](TBrevanSelection& s) { s.AddSelectedPad(b.pad); },
       "   Component:   U1;   Designator  3;   Net  GND"},
      {"free pad", [&](TBrevanSelection& s) { s.AddSelectedPad(&b.freePad); },
       "   Component:   ;   Designator  ;   Net  No Net"},
      {"net", [&](TBrevanSelection& s) { s.AddSelectedNet(b.gnd); },
       "   Net:  GND;   NodeCount  1;   Routed  1500.5;"},
      {"track", [&](TBrevanSelection& s) { s.AddSelectedTrack(b.track); }, "   Net:  GND;   Routed  1500.5;"},
      {"segment", [&](TBrevanSelection& s) { s.AddSelectedTrackSeg(b.track->GetSeg(1)); },
       "   Net:  GND;   Width  12;   Routed  500.5;"},
      {"via", [&](TBrevanSelection& s) { s.AddSelectedVia(&b.via); }, "   Net:  GND;   KindName  ;   HoleSize  0;"},
      {"flying line", [&](TBrevanSelection& s) { s.AddSelectedSigFly(&b.fly); }, "   Net:  GND;"},
      {"copper line", [&](TBrevanSelection& s) { s.AddLineRef(&b.line); },
       "   Net:  GND;   Width  8;   Routed  500;"},
      {"mechanical line", [&](TBrevanSelection& s) { s.AddLineRef(&b.mechLine); }, "   Width  8;   Routed  500;"},
      {"copper arc", [&](TBrevanSelection& s) { s.AddArcRef(&b.arc); },
       "   Net:  GND;   Width  10;   Radius  200;   StartAngle  0;   EndAngle  90;"},
      {"mechanical arc", [&](TBrevanSelection& s) { s.AddArcRef(&b.mechArc); },
       "   Width  10;   Radius  200;   StartAngle  0;   EndAngle  90;"},
      {"circle off copper", [&](TBrevanSelection& s) { s.AddCircleRef(&b.circle); }, "   Radius  25;"},
      {"copper fill", [&](TBrevanSelection& s) { s.AddRectangleRef(&b.fill); },
       "   Net:  GND;   XSize  200;   YSize  100;"},
      {"copper polygon", [&](TBrevanSelection& s) { s.AddPolygonRef(&b.polygon); }, "   Net:  GND;"},
      {"polygon off copper", [&](TBrevanSelection& s) { s.AddPolygonRef(&b.mechPolygon); }, ""},
      {"free text", [&](TBrevanSelection& s) { s.AddTextRef(&b.text); }, "   Text:  REV A;"},
      {"two objects",
       [&](TBrevanSelection& s) {
         // Each of these two gives text when selected alone; together they must give an empty
         // string.
         s.AddTextRef(&b.text);
         s.AddLineRef(&b.line);
       },
       ""},
      {"nothing", [](TBrevanSelection&) {}, ""},
  };
  for (const Case& c : cases) {
    // A new selection for each case keeps objects of an earlier case from turning a single
    // selection into a multiple one.
    TBrevanSelection set;
    c.Select(set);
    EXPECT_EQ(BuildHoverText(b.board, set), c.Text) << c.Label;
    set.ClearLists(0);
  }
}

TEST(FrameStatusTest, PanAreaAboutTheAnchor) {
  // The two sizes are reaches to either side of the anchor, not full widths: 1000 - 300 = 700 and
  // 1000 + 300 = 1300. Bottom is the smaller Y, 2000 - 100 = 1900.
  const TPanArea area = PanAreaAbout({1000, 2000}, 300, 100);
  EXPECT_EQ(area.Left, 700);
  EXPECT_EQ(area.Right, 1300);
  EXPECT_EQ(area.Bottom, 1900);
  EXPECT_EQ(area.Top, 2100);
  // The same window again matches the area edge for edge, so touching edges count as covered.
  EXPECT_TRUE(PanAreaCovers(area, {1000, 2000}, 300, 100));
  EXPECT_TRUE(PanAreaCovers(area, {1000, 2000}, 150, 50));
  // A wider window, or an anchor that moved, leaves the covered area.
  EXPECT_FALSE(PanAreaCovers(area, {1000, 2000}, 301, 100));
  // One unit to the right needs 701 to 1301, which passes the right edge at 1300 by one.
  EXPECT_FALSE(PanAreaCovers(area, {1001, 2000}, 300, 100));
  // Far out at the world's edge the sums stay in range.
  const TPanArea edge = PanAreaAbout({2147483000, -2147483000}, 1000000, 1000000);
  // 2147483000 + 1000000 is 2148483000, past the largest 32-bit value, so the edge stops at that
  // limit instead of wrapping to a negative number. Bottom stops at the smallest value in the same
  // way.
  EXPECT_EQ(edge.Right, 2147483647);
  EXPECT_EQ(edge.Bottom, -2147483648);
}

}  // namespace
}  // namespace board
