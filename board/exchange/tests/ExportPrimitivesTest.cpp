// Golden lines of the Protel/Altium writer's primitive sections (arcs, pads, vias,
// tracks), written by hand from the record layouts, on small boards built here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/exchange/ExportPcbToAsscii.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/Pan.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {
namespace {

using TSection = void (TExportPcbToAsscii::*)(TAsciiOutput&);

// The lines one section writes, without their CR LF.
std::vector<std::string> SectionLines(const TBrevanDatabase& db, TSection section) {
  // A new writer for each call, so nothing carries over from a section written earlier.
  TExportPcbToAsscii writer(&db);
  TAsciiOutput out;
  (writer.*section)(out);
  std::vector<std::string> lines;
  const std::string& text = out.GetText();
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "a line without CR LF";
    // Without the break, npos + 2 would wrap round to 1 and the loop would start over near the
    // front of the text.
    if (end == std::string::npos) break;
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Lengths are in 1/10000 mil and angles in 1/10000 degree. The width is not set; the arcs made
// here are expected with the default, WIDTH=10.
TPCBArc MakeArc(std::int32_t layer, TPoint centre, std::int32_t radius, std::int32_t start, std::int32_t end) {
  TPCBArc arc;
  arc.SetLayer(layer);
  arc.SetCenter(centre);
  arc.SetRadius(radius);
  arc.SetStartAngle(start);
  arc.SetEndAngle(end);
  return arc;
}

TPCBCircle MakeCircle(std::int32_t layer, TPoint centre, std::int32_t radius) {
  TPCBCircle circle;
  circle.SetLayer(layer);
  circle.SetCenter(centre);
  circle.SetRadius(radius);
  return circle;
}

// The sense picks one of the two arcs between the same ends: from (100, 0) to (0, 100) about the
// origin, 0 is expected as the quarter from 0 to 90 and 1 as the rest, from 90 to 360. The width
// of 80000 comes out as 8.
TDataTrackSeg ArcSegment(std::int32_t layer, TPoint start, TPoint end, TPoint centre, std::uint8_t sense) {
  TDataTrackSeg seg;
  seg.SetLayer(layer);
  seg.SetWidth(80000);
  seg.SetStartPoint(start);
  seg.SetEndPoint(end);
  seg.SetIsArc(1);
  seg.SetArcCenter(centre);
  seg.SetArcDirection(sense);
  return seg;
}

TSingleNet& NewNet(TBrevanDatabase& db, const std::string& name) {
  TSingleNet& net = *db.GetNetSystem().AllNets()->AddNewNet();
  net.SetName(name);
  return net;
}

// A component of a footprint made by `fill`, at the location, side and rotation.
template <class Fill>
TPCBComponent& NewComponent(TBrevanDatabase& db, TPoint at, std::uint8_t side, std::int32_t rotation, Fill fill) {
  // The footprint gets its shapes before the component takes its ID. The pad test then reaches,
  // through the component, pads that were added only to the footprint.
  TFotrelDatabase& library = db.GetFootprintLibrary();
  const std::int32_t id = library.NewFootprint();
  TFootprint& footprint = *library.FindFootprintByID(id);
  fill(footprint);
  TPCBComponent& component = *db.GetComponentSystem().AllComponents()->AddNewComponent();
  component.SetFootprintID(id);
  component.MoveTo(at);
  component.SetSide(side);
  component.SetRotation(rotation);
  return component;
}

// Sources are expected in a fixed order: free arcs, free circles, then the net's arcs and its arc
// segments, then component arcs and pour edges. INDEXFORSAVE runs through them from 0 to 6 without
// restarting.
TEST(ExportArcRecords, EverySourceInOrderWithOneCounter) {
  TBrevanDatabase db;
  // The start angle 1234567 stands for 123.4567 and must come out rounded to three decimals,
  // 123.457; the whole end angle 270 is written with none.
  const TPCBArc free = MakeArc(69, {1000000, 2000000}, 500000, 1234567, 2700000);
  db.GetPlanarSystem().AddArc(&free, 0);
  db.GetPlanarSystem().GetArc(0)->SetSelected(1);
  // The circle is written as an arc: radius 25 and width 50 cover 25 - 25 = 0 to 25 + 25 = 50, the
  // full disc.
  const TPCBCircle circle = MakeCircle(69, {0, 0}, 500000);
  db.GetPlanarSystem().AddCircle(&circle, 0);

  TSingleNet& net = NewNet(db, "N1");
  TPCBArc copper = MakeArc(1, {0, 0}, 200000, 0, 900000);
  copper.SetNetID(net.GetNetID());
  net.AddArc(&copper, 0);
  TTrack& track = *net.AddNewTrack();
  TDataTrackSeg clockwise = ArcSegment(1, {1000000, 0}, {0, 1000000}, {0, 0}, 0);
  TDataTrackSeg counter = ArcSegment(1, {1000000, 0}, {0, 1000000}, {0, 0}, 1);
  clockwise.SetNetID(net.GetNetID());
  counter.SetNetID(net.GetNetID());
  // The order matters to the expected lines: the segment with sense 0 takes index 3 and the one
  // with sense 1 takes index 4.
  track.AddSeg(&clockwise);
  track.AddSeg(&counter);
  // Arc segments of the net with id 0 are written by no section.
  TTrack& loose = *db.GetNetSystem().AllNets()->FindNetByID(0)->AddNewTrack();
  loose.AddSeg(&clockwise);

  // Side 0 is the bottom. The mirror turns each angle a into 180 - a and swaps the ends, so 0 to
  // 90 becomes 90 to 180, and code 69 comes out as BOTTOMOVERLAY. The centre lies on the
  // component's origin, so it stays at (100, 100).
  const TPCBComponent& part = NewComponent(db, {1000000, 1000000}, 0, 0, [](TFootprint& f) {
    TPCBArc arc = MakeArc(69, {0, 0}, 100000, 0, 900000);
    f.GetPlanarSystem().AddArc(&arc, 0);
  });

  TSmartCopper pour;
  // The edge below sets neither layer nor width; its record is expected with LAYER=TOP and
  // WIDTH=10, the values given to the pour.
  pour.SetLayer(1);
  pour.SetTrackWidth(100000);
  db.GetSmartCopperSystem().AddSmartCopper(&pour);
  TSmallCopper piece;
  TBasicLine edge;
  edge.SetStartPoint({1000000, 0});
  // The end point lies off the circle of radius 100, so only its direction from the centre counts:
  // atan(300 / 100) is about 71.565 degrees.
  edge.SetEndPoint({1000000, 3000000});
  edge.SetIsArc(1);
  edge.SetCenterPoint({0, 0});
  edge.SetRadius(1000000);
  // Direction 1 on this line type is expected as 0 to 71.565, the way a track segment runs with
  // sense 0; the two numbers are not interchangeable.
  edge.SetArcDirection(1);
  piece.AddLine(&edge);
  db.GetSmartCopperSystem().GetSmartCopper(0)->AddSmallCopper(&piece);

  // File references are database IDs less one, for components as for nets.
  const std::string component = std::to_string(part.GetID() - 1);
  const std::string netIndex = std::to_string(net.GetNetID() - 1);
  const std::vector<std::string> expected = {
      "|RECORD=Arc|INDEXFORSAVE=0|SELECTION=TRUE|LAYER=TOPOVERLAY|LOCKED=FALSE|LOCATION.X=100|LOCATION.Y=200"
      "|RADIUS=50|STARTANGLE=123.457|ENDANGLE=270|WIDTH=10",
      // The circle of radius 50 as a full turn that covers it to its centre.
      "|RECORD=Arc|INDEXFORSAVE=1|SELECTION=FALSE|LAYER=TOPOVERLAY|LOCKED=FALSE|LOCATION.X=0|LOCATION.Y=0"
      "|RADIUS=25|STARTANGLE=0|ENDANGLE=360|WIDTH=50",
      "|RECORD=Arc|Net=" + netIndex +
          "|INDEXFORSAVE=2|SELECTION=FALSE|LAYER=TOP|LOCKED=FALSE|LOCATION.X=0|LOCATION.Y=0|RADIUS=20"
          "|STARTANGLE=0|ENDANGLE=90|WIDTH=10",
      "|RECORD=Arc|Net=" + netIndex +
          "|INDEXFORSAVE=3|SELECTION=FALSE|LAYER=TOP|LOCKED=FALSE|LOCATION.X=0|LOCATION.Y=0|RADIUS=100"
          "|STARTANGLE=0|ENDANGLE=90|WIDTH=8",
      "|RECORD=Arc|Net=" + netIndex +
          "|INDEXFORSAVE=4|SELECTION=FALSE|LAYER=TOP|LOCKED=FALSE|LOCATION.X=0|LOCATION.Y=0|RADIUS=100"
          "|STARTANGLE=90|ENDANGLE=360|WIDTH=8",
      // The footprint arc from 0 to 90 degrees, mirrored on the bottom side.
      "|RECORD=Arc|COMPONENT=" + component +
          "|INDEXFORSAVE=5|SELECTION=FALSE|LAYER=BOTTOMOVERLAY|LOCKED=FALSE|LOCATION.X=100|LOCATION.Y=100"
          "|RADIUS=10|STARTANGLE=90|ENDANGLE=180|WIDTH=10",
      // A pour's arc edge keeps the direction unrounded: atan(3) in the geometry
      // library's degrees (pi taken as 3.14159265357), 71.56505117752887.
      "|RECORD=Arc|POLYGON=0|INDEXFORSAVE=6|SELECTION=FALSE|LAYER=TOP|LOCKED=FALSE|POLYGONOUTLINE=TRUE"
      "|USERROUTED=TRUE|LOCATION.X=0|LOCATION.Y=0|RADIUS=100|STARTANGLE=0|ENDANGLE=71.5650511775289|WIDTH=10"
      "|SUBPOLYINDEX=0",
  };
  EXPECT_EQ(SectionLines(db, &TExportPcbToAsscii::WriteArcs), expected);
}

// PrimitiveIndex must agree with the INDEXFORSAVE that WriteArcs gives. Arcs take 0 to 3, circles
// 4 to 6, the arc segment of N1 takes 7 and the arc of N2 takes 8.
TEST(ExportArcRecords, PrimitiveIndexIsThePlaceOfTheArcRecord) {
  TBrevanDatabase db;
  for (std::int32_t i = 0; i < 4; ++i) {
    const TPCBArc arc = MakeArc(69, {i * 100000, 0}, 50000, 0, 900000);
    db.GetPlanarSystem().AddArc(&arc, 0);
  }
  for (std::int32_t i = 0; i < 3; ++i) {
    const TPCBCircle circle = MakeCircle(69, {i * 100000, 0}, 50000);
    db.GetPlanarSystem().AddCircle(&circle, 0);
  }
  // An earlier net whose track holds an arc segment: its Arc record comes before
  // the next net's arc.
  TSingleNet& first = NewNet(db, "N1");
  TDataTrackSeg seg = ArcSegment(1, {1000000, 0}, {0, 1000000}, {0, 0}, 0);
  seg.SetNetID(first.GetNetID());
  first.AddNewTrack()->AddSeg(&seg);
  TSingleNet& second = NewNet(db, "N2");
  TPCBArc copper = MakeArc(1, {0, 0}, 200000, 0, 900000);
  copper.SetNetID(second.GetNetID());
  // PrimitiveIndex is asked below with the pointer that AddArc returns, not with the address of
  // the local arc.
  const TPCBArc* measured = second.AddArc(&copper, 0);

  TExportPcbToAsscii writer(&db);
  EXPECT_EQ(writer.PrimitiveIndex(nullptr, db.GetPlanarSystem().GetCircle(2)), 6);
  EXPECT_EQ(writer.PrimitiveIndex(db.GetPlanarSystem().GetArc(1), nullptr), 1);
  EXPECT_EQ(writer.PrimitiveIndex(measured, nullptr), 8);
  // With neither an arc nor a circle there is no record to refer to, and the answer is -1.
  EXPECT_EQ(writer.PrimitiveIndex(nullptr, nullptr), -1);
  const std::vector<std::string> arcs = SectionLines(db, &TExportPcbToAsscii::WriteArcs);
  ASSERT_EQ(arcs.size(), 9u);
  const std::string record = "|RECORD=Arc|Net=" + std::to_string(second.GetNetID() - 1) + "|INDEXFORSAVE=8|";
  EXPECT_EQ(arcs[8].rfind(record, 0), 0u) << arcs[8];
}

// A footprint pad of a new stack of the mode, its shapes round 60 x 50 mil.
TPad& SetPadStack(TPad& pad, const char* name, std::uint8_t mode, std::uint8_t smd) {
  pad.SetDesignator(name);
  TPadModule& stack = *pad.GetPadModule();
  stack.SetSMD(smd);
  // The mode is set before the loop, which sizes as many shapes as the stack then reports; the
  // mode 2 pad below needs at least three.
  stack.SetStackMode(mode);
  // The lengths reappear in the pad records: 300000 as HOLESIZE=30 and, further down, the solder
  // mask 40000 as CSE=4.
  stack.SetHoleSize(300000);
  stack.SetPlated(1);
  stack.SetPasteMaskExpansion(0);
  stack.SetSolderMaskExpansion(40000);
  for (std::int32_t i = 0; i < stack.GetPanCount(); ++i) {
    TPan& shape = *stack.GetPan(i);
    shape.SetXSize(600000);
    shape.SetYSize(500000);
    shape.SetShape(1);
  }
  return pad;
}

TPad& AddFootprintPad(TFootprint& footprint, const char* name, std::uint8_t mode, std::uint8_t smd) {
  return SetPadStack(*footprint.AddNewPad(), name, mode, smd);
}

// The pads cover stack modes 1, 2 and 3, surface pads on both sides and a free pad. The expected
// PADMODE is the mode less one: 0, 1 and 2.
TEST(ExportPadRecords, StackModesSidesAndRotations) {
  TBrevanDatabase db;
  // A global is pointed at this test's own layer stack and must be set back to null at the end,
  // since the database goes with the test.
  DrawingContext.CurrentLayerStack = &db.GetLayerStack();
  for (std::int32_t code : {2, 3, 40}) {
    db.GetLayerStack().GetLayer(code)->SetLayerType(2);
    db.GetLayerStack().GetLayer(code)->SetEnabled(1);
  }
  TSingleNet& n1 = NewNet(db, "N1");
  TSingleNet& n2 = NewNet(db, "N2");
  TPCBComponent& top = NewComponent(db, {0, 0}, 1, 450000, [](TFootprint& f) {
    AddFootprintPad(f, "1", 1, 0);
    // Shape 0 is the middle, 1 the top and 2 the bottom: the widths 60, 70 and 80 come out as
    // MIDXSIZE, TOPXSIZE and BOTXSIZE.
    TPadModule& layered = *AddFootprintPad(f, "2", 2, 0).GetPadModule();
    layered.GetPan(1)->SetXSize(700000);
    layered.GetPan(2)->SetXSize(800000);
    layered.GetPan(2)->SetShape(2);
    TPadModule& full = *AddFootprintPad(f, "3", 3, 0).GetPadModule();
    TPan mid;
    mid.SetXSize(200000);
    mid.SetYSize(100000);
    for (std::int32_t code : {2, 3, 40}) full.AddPanForLayer(&mid, code);
    // A surface pad keeps the hole of 30 in its stack, yet its record is expected with HOLESIZE=0
    // and the layer of its side in place of MULTILAYER.
    AddFootprintPad(f, "4", 1, 1);
  });
  TPCBComponent& bottom = NewComponent(db, {0, 0}, 0, 0, [](TFootprint& f) { AddFootprintPad(f, "B", 1, 1); });
  // Side, rotation and place are set pad by pad, so the expected X, Y and ROTATION come from these
  // values and not from the component's own location.
  for (std::int32_t i = 0; i < top.GetPadCount(); ++i) {
    TElecPad& pad = *top.GetPad(i);
    pad.SetSide(1, {0, 0});
    pad.SetRotation(450000);
    pad.SetPosition({1000000, 2000000});
  }
  top.GetPad(0)->SetNetID(n1.GetNetID());
  top.GetPad(0)->SetSelected(1);
  // Only this pad takes its paste expansion from the rules, which shows as CPEV=1; the others are
  // expected with 2.
  top.GetPad(0)->SetPasteFromRules(1);
  // A free pad belongs to the placeholder component 0: no COMPONENT key.
  TPCBComponent& placeholder = *db.GetComponentSystem().FindComponentByID(0);
  ASSERT_NE(placeholder.AddNewFreePad(), nullptr);
  // The free pad just added is the last one. Its record still comes first, with index 0, because
  // the placeholder component is written ahead of the others.
  TElecPad& loose = *placeholder.GetPad(placeholder.GetPadCount() - 1);
  SetPadStack(*loose.GetPad(), "F", 1, 0);
  loose.SetSide(1, {0, 0});
  loose.SetPosition({-500000, 0});
  TElecPad& under = *bottom.GetPad(0);
  under.SetSide(0, {0, 0});
  under.SetRotation(0);
  under.SetPosition({0, 0});
  under.SetNetID(n2.GetNetID());

  const std::string c1 = "|COMPONENT=" + std::to_string(top.GetID() - 1);
  const std::string tail = "|HOLESIZE=30|ROTATION=45|PLATED=TRUE|CPEV=2|CSEV=2|CPE=0|CSE=4";
  const std::vector<std::string> expected = {
      "|RECORD=Pad|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=MULTILAYER|LOCKED=False|NAME=F|X=-50|Y=0|XSIZE=60"
      "|YSIZE=50|SHAPE=ROUND|HOLESIZE=30|ROTATION=0|PLATED=TRUE|CPEV=2|CSEV=2|CPE=0|CSE=4|PADMODE=0",
      "|RECORD=Pad|NET=" + std::to_string(n1.GetNetID() - 1) + c1 +
          "|INDEXFORSAVE=1|SELECTION=TRUE|LAYER=MULTILAYER|LOCKED=False|NAME=1|X=100|Y=200|XSIZE=60|YSIZE=50"
          "|SHAPE=ROUND|HOLESIZE=30|ROTATION=45|PLATED=TRUE|CPEV=1|CSEV=2|CPE=0|CSE=4|PADMODE=0",
      "|RECORD=Pad" + c1 +
          "|INDEXFORSAVE=2|SELECTION=FALSE|LAYER=MULTILAYER|LOCKED=False|NAME=2|X=100|Y=200|TOPXSIZE=70"
          "|TOPYSIZE=50|SHAPE=ROUND|MIDXSIZE=60|MIDYSIZE=50|SHAPE=ROUND|BOTXSIZE=80|BOTYSIZE=50|SHAPE=RECTANGLE" +
          tail + "|PADMODE=1",
      // Mid shapes of codes 2 and 3 only: the file numbers mid layers up to 30.
      "|RECORD=Pad" + c1 +
          "|INDEXFORSAVE=3|SELECTION=FALSE|LAYER=MULTILAYER|LOCKED=False|NAME=3|X=100|Y=200|TOPXSIZE=60"
          "|TOPYSIZE=50|SHAPE=ROUND|BOTXSIZE=60|BOTYSIZE=50|SHAPE=ROUND|MID1XSIZE=20|MID1YSIZE=10|MID2XSIZE=20"
          "|MID2YSIZE=10" +
          tail + "|PADMODE=2",
      "|RECORD=Pad" + c1 +
          "|INDEXFORSAVE=4|SELECTION=FALSE|LAYER=TOP|LOCKED=False|NAME=4|X=100|Y=200|XSIZE=60|YSIZE=50"
          "|SHAPE=ROUND|HOLESIZE=0|ROTATION=45|PLATED=TRUE|CPEV=2|CSEV=2|CPE=0|CSE=4|PADMODE=0",
      // A bottom pad of rotation 0 on a bottom component of rotation 0: 180.
      "|RECORD=Pad|NET=" + std::to_string(n2.GetNetID() - 1) + "|COMPONENT=" + std::to_string(bottom.GetID() - 1) +
          "|INDEXFORSAVE=5|SELECTION=FALSE|LAYER=BOTTOM|LOCKED=False|NAME=B|X=0|Y=0|XSIZE=60|YSIZE=50"
          "|SHAPE=ROUND|HOLESIZE=0|ROTATION=180|PLATED=TRUE|CPEV=2|CSEV=2|CPE=0|CSE=4|PADMODE=0",
  };
  EXPECT_EQ(SectionLines(db, &TExportPcbToAsscii::WritePads), expected);
  DrawingContext.CurrentLayerStack = nullptr;
}

TEST(ExportViaRecords, StylesAndTheViaWithoutStyle) {
  TBrevanDatabase db;
  // Via style 0 is taken from the new group without being added, and becomes the through style by
  // its span, codes 1 to 48.
  TVia& through = *db.GetViaGroup().GetVia(0);
  through.SetHoleSize(300000);
  through.SetStartLayer(1);
  through.SetEndLayer(48);
  through.SetSolderMaskExpansion(0);
  // The diameter comes from shape 0, so one is added when the style has none; 600000 then gives
  // DIAMETER=60.
  if (through.GetPan(0) == nullptr) {
    TPan shape;
    through.AddPanCopy(&shape);
  }
  through.GetPan(0)->SetXSize(600000);
  TVia blind;
  blind.SetName("Blind");
  blind.SetHoleSize(200000);
  blind.SetStartLayer(1);
  blind.SetEndLayer(10);
  blind.SetSolderMaskExpansion(20000);
  db.GetViaGroup().AddCopy(&blind);
  // The style just added is fetched back as the last of the group, and its ID is what the vias are
  // bound to.
  TVia& blindStyle = *db.GetViaGroup().GetVia(db.GetViaGroup().GetCount() - 1);
  const std::int32_t blindID = blindStyle.GetID();
  if (blindStyle.GetPan(0) == nullptr) {
    TPan shape;
    blindStyle.AddPanCopy(&shape);
  }
  blindStyle.GetPan(0)->SetXSize(400000);

  // Each via gets a track of its own, which takes over ownership. With bound false neither group
  // nor style is set, and the style argument goes unused.
  auto place = [&](TSingleNet& net, TPoint at, std::int32_t style, bool bound) {
    auto via = std::make_unique<TElecVia>();
    if (bound) {
      via->SetViaGroup(&db.GetViaGroup());
      via->SetViaStyleID(style);
    }
    via->SetNetID(net.GetNetID());
    via->SetPosition(at);
    net.AddNewTrack()->AddViaObject(std::move(via));
  };
  TSingleNet& noNet = *db.GetNetSystem().AllNets()->FindNetByID(0);
  TSingleNet& n1 = NewNet(db, "N1");
  TSingleNet& n2 = NewNet(db, "N2");
  // The net with ID 0 does give its via, with no NET key, unlike the arc and track sections, where
  // its segments are left out.
  place(noNet, {0, 0}, through.GetID(), true);
  place(n1, {1000000, 0}, blindID, true);
  place(n2, {2000000, 0}, through.GetID(), true);
  place(n2, {3000000, 0}, 0, false);

  const std::vector<std::string> expected = {
      "|RECORD=Via|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=MULTILAYER|LOCKED=FALSE|X=0|Y=0|DIAMETER=60|HOLESIZE=30"
      "|STARTLAYER=TOP|ENDLAYER=BOTTOM|CSE=0",
      // A style that ends on a mid layer is written with the bottom end.
      "|RECORD=Via|NET=" + std::to_string(n1.GetNetID() - 1) +
          "|INDEXFORSAVE=1|SELECTION=FALSE|LAYER=MULTILAYER|LOCKED=FALSE|X=100|Y=0|DIAMETER=40|HOLESIZE=20|STARTLAYER=TOP|ENDLAYER=BOTTOM|CSE=2",
      "|RECORD=Via|NET=" + std::to_string(n2.GetNetID() - 1) +
          "|INDEXFORSAVE=2|SELECTION=FALSE|LAYER=MULTILAYER|LOCKED=FALSE|X=200|Y=0|DIAMETER=60|HOLESIZE=30"
          "|STARTLAYER=TOP|ENDLAYER=BOTTOM|CSE=0",
      // Bound to no style: no diameter, the hole and span of a new style.
      "|RECORD=Via|NET=" + std::to_string(n2.GetNetID() - 1) +
          "|INDEXFORSAVE=3|SELECTION=FALSE|LAYER=MULTILAYER|LOCKED=FALSE|X=300|Y=0|HOLESIZE=30"
          "|STARTLAYER=TOP|ENDLAYER=BOTTOM|CSE=0",
  };
  EXPECT_EQ(SectionLines(db, &TExportPcbToAsscii::WriteVias), expected);
}

// The expected order is free line, net line, net segment, component lines, pour edges and the
// plane's outline, with one INDEXFORSAVE from 0 to 10.
TEST(ExportTrackRecords, FiveSourcesShareOneCounter) {
  TBrevanDatabase db;
  TPCBLine free;
  free.SetLayer(69);
  free.SetWidth(100000);
  free.SetStartPoint({0, 0});
  free.SetEndPoint({1000000, 0});
  db.GetPlanarSystem().AddLine(&free, 0);
  TSingleNet& n1 = NewNet(db, "N1");
  TPCBLine copper;
  copper.SetLayer(1);
  copper.SetWidth(100000);
  copper.SetNetID(n1.GetNetID());
  copper.SetStartPoint({0, 0});
  copper.SetEndPoint({0, 1000000});
  n1.AddLine(&copper, 0);
  TDataTrackSeg straight;
  straight.SetNetID(n1.GetNetID());
  straight.SetLayer(48);
  straight.SetWidth(80000);
  // Locking the segment alone shows that LOCKED follows the object: index 2 is the only record
  // with TRUE.
  straight.SetLocked(1);
  straight.SetStartPoint({0, 0});
  straight.SetEndPoint({500000, 500000});
  TDataTrackSeg curved = ArcSegment(48, {500000, 500000}, {0, 1000000}, {0, 500000}, 0);
  curved.SetNetID(n1.GetNetID());
  TTrack& track = *n1.AddNewTrack();
  track.AddSeg(&straight);
  // The curved segment gives no Track record and uses up no number: index 2 is the straight one
  // and 3 already belongs to a component.
  track.AddSeg(&curved);
  // The net with id 0 gives its lines but not its segments.
  db.GetNetSystem().AllNets()->FindNetByID(0)->AddNewTrack()->AddSeg(&straight);

  auto footprintLine = [](TFootprint& f) {
    TPCBLine line;
    line.SetLayer(1);
    line.SetWidth(100000);
    line.SetStartPoint({100000, 0});
    line.SetEndPoint({200000, 0});
    f.GetPlanarSystem().AddLine(&line, 0);
  };
  // On the bottom side X is mirrored about the component at 100: 100 - 10 = 90 and 100 - 20 = 80,
  // and TOP becomes BOTTOM.
  const TPCBComponent& under = NewComponent(db, {1000000, 1000000}, 0, 0, footprintLine);
  // A quarter turn takes (10, 0) to (0, 10), so the line runs from (100, 110) to (100, 120).
  const TPCBComponent& turned = NewComponent(db, {1000000, 1000000}, 1, 900000, footprintLine);

  TSmartCopper pour;
  pour.SetLayer(1);
  pour.SetTrackWidth(120000);
  db.GetSmartCopperSystem().AddSmartCopper(&pour);
  // Two pieces of one edge each; both are expected with SUBPOLYINDEX=0, so the number does not
  // count the pieces.
  for (std::int32_t y : {0, 1000000}) {
    TSmallCopper piece;
    TBasicLine edge;
    edge.SetStartPoint({0, y});
    edge.SetEndPoint({500000, y});
    piece.AddLine(&edge);
    db.GetSmartCopperSystem().GetSmartCopper(0)->AddSmallCopper(&piece);
  }

  // An enabled plane layer brings four tracks of its own, round the sheet rectangle from (0, 0) to
  // (2000, 1000) and back to the start. Their width is expected as 10mil, with the unit that the
  // other records leave out.
  TLayer& plane = *db.GetLayerStack().GetLayer(2);
  plane.SetEnabled(1);
  plane.SetLayerType(3);
  plane.AddNetName("n1");
  TPCBBoardOption& option = db.GetBoardOption();
  option.SetSheetX(0);
  option.SetSheetY(0);
  option.SetSheetWidth(20000000);
  option.SetSheetHeight(10000000);

  const std::string net = "|NET=" + std::to_string(n1.GetNetID() - 1);
  const std::string side = "|INDEXFORSAVE=";
  const std::vector<std::string> expected = {
      "|RECORD=Track|INDEXFORSAVE=0|SELECTION=False|LAYER=TOPOVERLAY|LOCKED=FALSE|X1=0|Y1=0|X2=100|Y2=0|WIDTH=10",
      "|RECORD=Track" + net + "|INDEXFORSAVE=1|SELECTION=False|LAYER=TOP|LOCKED=FALSE|X1=0|Y1=0|X2=0|Y2=100|WIDTH=10",
      "|RECORD=Track" + net +
          "|INDEXFORSAVE=2|SELECTION=False|LAYER=BOTTOM|LOCKED=TRUE|X1=0|Y1=0|X2=50|Y2=50|WIDTH=8",
      "|RECORD=Track|COMPONENT=" + std::to_string(under.GetID() - 1) +
          "|INDEXFORSAVE=3|SELECTION=False|LAYER=BOTTOM|LOCKED=FALSE|X1=90|Y1=100|X2=80|Y2=100|WIDTH=10",
      "|RECORD=Track|COMPONENT=" + std::to_string(turned.GetID() - 1) +
          "|INDEXFORSAVE=4|SELECTION=False|LAYER=TOP|LOCKED=FALSE|X1=100|Y1=110|X2=100|Y2=120|WIDTH=10",
      "|RECORD=Track|POLYGON=0|INDEXFORSAVE=5|SELECTION=FALSE|LAYER=TOP|LOCKED=FALSE|POLYGONOUTLINE=TRUE"
      "|USERROUTED=TRUE|X1=0|Y1=0|X2=50|Y2=0|WIDTH=12|SUBPOLYINDEX=0",
      "|RECORD=Track|POLYGON=0|INDEXFORSAVE=6|SELECTION=FALSE|LAYER=TOP|LOCKED=FALSE|POLYGONOUTLINE=TRUE"
      "|USERROUTED=TRUE|X1=0|Y1=100|X2=50|Y2=100|WIDTH=12|SUBPOLYINDEX=0",
      "|RECORD=Track|POLYGON=0|INDEXFORSAVE=7|SELECTION=FALSE|LAYER=PLANE1|LOCKED=FALSE|POLYGONOUTLINE=FALSE"
      "|USERROUTED=TRUE|X1=0|Y1=0|X2=2000|Y2=0|WIDTH=10mil",
      "|RECORD=Track|POLYGON=0|INDEXFORSAVE=8|SELECTION=FALSE|LAYER=PLANE1|LOCKED=FALSE|POLYGONOUTLINE=FALSE"
      "|USERROUTED=TRUE|X1=2000|Y1=0|X2=2000|Y2=1000|WIDTH=10mil",
      "|RECORD=Track|POLYGON=0|INDEXFORSAVE=9|SELECTION=FALSE|LAYER=PLANE1|LOCKED=FALSE|POLYGONOUTLINE=FALSE"
      "|USERROUTED=TRUE|X1=2000|Y1=1000|X2=0|Y2=1000|WIDTH=10mil",
      "|RECORD=Track|POLYGON=0|INDEXFORSAVE=10|SELECTION=FALSE|LAYER=PLANE1|LOCKED=FALSE|POLYGONOUTLINE=FALSE"
      "|USERROUTED=TRUE|X1=0|Y1=1000|X2=0|Y2=0|WIDTH=10mil",
  };
  EXPECT_EQ(SectionLines(db, &TExportPcbToAsscii::WriteTracks), expected);
}

}  // namespace
}  // namespace board
