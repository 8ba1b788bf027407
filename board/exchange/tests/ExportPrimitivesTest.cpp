// Golden lines of the Protel/Altium writer's primitive sections (arcs, pads, vias,
// tracks), written by hand from the record layouts, on small boards built here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/exchange/ExportPcbToAsscii.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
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
  TExportPcbToAsscii writer(&db);
  TAsciiOutput out;
  (writer.*section)(out);
  std::vector<std::string> lines;
  const std::string& text = out.GetText();
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "a line without CR LF";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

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

TEST(ExportArcRecords, EverySourceInOrderWithOneCounter) {
  TBrevanDatabase db;
  const TPCBArc free = MakeArc(69, {1000000, 2000000}, 500000, 1234567, 2700000);
  db.GetPlanarSystem().AddArc(&free, 0);
  db.GetPlanarSystem().GetArc(0)->SetSelected(1);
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
  track.AddSeg(&clockwise);
  track.AddSeg(&counter);
  // Arc segments of the net with id 0 are written by no section.
  TTrack& loose = *db.GetNetSystem().AllNets()->FindNetByID(0)->AddNewTrack();
  loose.AddSeg(&clockwise);

  const TPCBComponent& part = NewComponent(db, {1000000, 1000000}, 0, 0, [](TFootprint& f) {
    TPCBArc arc = MakeArc(69, {0, 0}, 100000, 0, 900000);
    f.GetPlanarSystem().AddArc(&arc, 0);
  });

  TSmartCopper pour;
  pour.SetLayer(1);
  pour.SetTrackWidth(100000);
  db.GetSmartCopperSystem().AddSmartCopper(&pour);
  TSmallCopper piece;
  TBasicLine edge;
  edge.SetStartPoint({1000000, 0});
  edge.SetEndPoint({1000000, 3000000});
  edge.SetIsArc(1);
  edge.SetCenterPoint({0, 0});
  edge.SetRadius(1000000);
  edge.SetArcDirection(1);
  piece.AddLine(&edge);
  db.GetSmartCopperSystem().GetSmartCopper(0)->AddSmallCopper(&piece);

  const std::string component = std::to_string(part.GetID() - 1);
  const std::string netIndex = std::to_string(net.GetNetID() - 1);
  const std::vector<std::string> expected = {
      "|RECORD=Arc|INDEXFORSAVE=0|SELECTION=TRUE|LAYER=TOPOVERLAY|LOCKED=FALSE|LOCATION.X=100|LOCATION.Y=200"
      "|RADIUS=50|STARTANGLE=123.457|ENDANGLE=270|WIDTH=10",
      "|RECORD=Arc|INDEXFORSAVE=1|SELECTION=FALSE|LAYER=TOPOVERLAY|LOCKED=FALSE|LOCATION.X=0|LOCATION.Y=0"
      "|RADIUS=50|STARTANGLE=0|ENDANGLE=360|WIDTH=10",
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

}  // namespace
}  // namespace board
