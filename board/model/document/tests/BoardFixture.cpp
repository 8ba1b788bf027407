/*
 * Builds boards in memory for tests and reads one result back from them. The snapshot builder
 * fills local records and hands most of them to Add...Copy calls, so a record has to be complete
 * before it is added. The live builder goes through the database instead: footprint first, then
 * the components that take their pads from it, then nets and tracks that point at those pads.
 * AddStalePlaneMarks extends a live board with a ground net whose stored plane marks contradict
 * its geometry, and GroundPlaneMarks reads those marks back. The place list returned by the former
 * is the key the latter needs to name the lines.
 */
#include "board/model/document/tests/BoardFixture.h"

#include <algorithm>
#include <string>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SmartCopper.h"

namespace board::testing {

namespace {

// A track whose ends the fixture sets.
class TTestTrack : public TPureTrack {
 public:
  // Writes the two end flags directly, which needs a derived class. A value of 1 means that end
  // sits on a pad, and the component and pad ids are set separately.
  void SetEnds(std::uint8_t startPad, std::uint8_t endPad) {
    HasStartPad = startPad;
    HasEndPad = endPad;
  }
};

}  // namespace

std::unique_ptr<TPureBrevanDatabase> EveryKindBoard() {
  auto board = std::make_unique<TPureBrevanDatabase>();
  board->SetOrigin({100, -200});
  board->GetLayerStack().GetLayer(3)->SetColor(0x123456);
  board->GetSystemColor().SetCopperColor(0x654321);
  board->GetSystemColor().SetCopperColorEnable(1);
  TDFont font;
  font.SetDFontID(2);
  board->GetFontSystem().AddCopy(&font);

  // This one element, ending at (1000, 0), serves as contour for the outline, the cut, the pour,
  // its obstacle and the split plane.
  TDataBasicLine element;
  element.SetEndPoint({1000, 0});
  board->GetBoardSystem().GetBoardOutLine().AddLineCopy(&element);
  TPurePCBBoardOutLine cut;
  cut.AddLineCopy(&element);
  board->GetBoardSystem().AddCutCopy(&cut);

  TPureVia blind;
  blind.SetName("Blind");
  blind.SetThrough(0);
  board->GetViaGroup().AddViaCopy(&blind);

  TPureFootprint footprint;
  footprint.SetName("R0805");
  board->GetFootprintLibrary().AddFootprintCopy(&footprint);

  TPurePCBComponentClass& components = *board->GetComponentSystem().GetClass(0);
  for (int c = 0; c < 2; ++c) {
    TPurePCBComponent& component = *components.NewComponent();
    // The first component lands at (0, 500) with rotation 0, the second at (1000, 500) with
    // rotation 900000, so the two differ in place and angle.
    component.SetPosition({c * 1000, 500});
    component.SetRotation(900000 * c);
    component.GetDesignator().SetText("R" + std::to_string(c + 1));
    component.GetComment().SetText(std::string(200, 'x'));  // longer than the short field
    for (int p = 1; p <= 2; ++p) {
      TDataElecPad pad;
      pad.SetPadID(p);
      pad.SetComponentID(component.GetId());
      // The pad number doubles as the net id: pad 1 of both components names net 1 and pad 2 names
      // net 2. Those nets are made further down.
      pad.SetNetID(p);
      pad.SetAllPlaneFlags(0);
      component.AddPadCopy(&pad);
    }
  }
  board->GetComponentSystem().NewClass()->AddComponentRef(components.GetComponent(1));

  TPureNetClass& nets = *board->GetNetSystem().GetClass(0);
  // Goes in before N1 and N2, so that counting from 0 they take places 1 and 2, the net ids the
  // pads already carry.
  nets.NewNet()->SetDataName("No Net");
  for (int n = 1; n <= 2; ++n) {
    TPureSingleNet& net = *nets.NewNet();
    net.SetDataName("N" + std::to_string(n));
    TDataPCBArc arc;
    arc.SetLayer(1);
    net.AddArcCopy(&arc);
    // N1 gets copper of each kind while N2 has an arc alone, so a net with empty copper lists is
    // covered too.
    if (n == 1) {
      TDataPCBLine copperLine;
      net.AddLineCopy(&copperLine);
      TDataPCBRectangle copperRectangle;
      net.AddRectangleCopy(&copperRectangle);
      TDataPCBCircle copperCircle;
      net.AddCircleCopy(&copperCircle);
      TDataPCBPolygon copperPolygon;
      copperPolygon.SetPointCount(3);
      net.AddPolygonCopy(&copperPolygon);
    }
    TPureTrack* made = net.NewTrack();
    TTestTrack track;
    // Starts from what NewTrack set up, so that the Assign at the end of the loop does not wipe
    // it.
    track.Assign(made);
    // The start is on a pad and the end is on a shape. Net 1 starts at component 0, pad 1, and net
    // 2 at component 1, pad 2, which matches the net ids of those pads.
    track.SetEnds(1, 0);
    track.SetStartComponentID(n - 1);
    track.SetStartPadID(n);
    track.SetEndShapeKind(2);
    track.SetEndShapeID(1);
    TDataTrackSeg segment;
    // Segment, via and flying line share one numbering within the track: 1, 2 and 3.
    segment.SetSeqNo(1);
    segment.SetTearDropAtStart(1);
    // Index 1 is the teardrop at the start, the one whose flag is set on the line before.
    segment.GetTearDrop(1)->SetLength(77);
    track.AddSeg(&segment);
    TDataElecVia via;
    via.SetSeqNo(2);
    track.AddVia(&via);
    TDataSigFly fly;
    fly.SetSeqNo(3);
    track.AddFly(&fly);
    made->Assign(&track);
  }
  board->GetNetSystem().NewClass()->AddNetRef(nets.GetNet(2));

  TDataPCBText text;
  text.SetText("TOP");
  board->GetPlanarSystem().AddText(&text);
  TDataPCBLine line;
  board->GetPlanarSystem().AddLine(&line);
  TDataPCBArc freeArc;
  freeArc.SetStoredEndAngle(900000);
  board->GetPlanarSystem().AddArc(&freeArc);
  TDataPCBCircle circle;
  board->GetPlanarSystem().AddCircle(&circle);
  TDataPCBRectangle rectangle;
  board->GetPlanarSystem().AddRectangle(&rectangle);
  TDataPCBPolygon polygon;
  polygon.SetPointCount(3);
  board->GetPlanarSystem().AddPolygon(&polygon);

// The list macro expands this once for each dimension kind. The braces give each expansion its own
// scope, so the name dimension can repeat.
#define FIXTURE_ADD_DIMENSION(Name, Class) \
  {                                        \
    Class dimension;                       \
    board->GetDimensionSystem().Add##Name##Copy(&dimension); \
  }
  BOARD_PURE_DIMENSION_KINDS(FIXTURE_ADD_DIMENSION)
#undef FIXTURE_ADD_DIMENSION

  TPureSmartCopper pour;
  pour.SetNetId(1);
  pour.GetOutLine().AddLineCopy(&element);
  // The contour of the board cut is reused as the poured piece. Piece and obstacle go in before
  // AddPourCopy takes the pour.
  pour.AddPieceFromContour(&cut);
  TPureObstacle obstacle;
  obstacle.AddLineCopy(&element);
  pour.AddObstacleCopy(&obstacle);
  board->GetSmartCopperSystem().AddPourCopy(&pour);
  TPurePCBSplitMixPlane plane;
  plane.SetNetId(2);
  plane.SetLayer(40);
  plane.AddLineCopy(&element);
  board->GetSplitMixPlaneSystem().AddPlaneCopy(&plane);
  return board;
}


std::unique_ptr<TBrevanDatabase> SmallLiveBoard() {
  auto db = std::make_unique<TBrevanDatabase>();
  TFotrelDatabase& library = db->GetFootprintLibrary();
  const std::int32_t footprint = library.NewFootprint();
  TFootprint* f = library.FindFootprintByID(footprint);
  f->SetName("R");
  // Both pads are named before a component takes the footprint, because the components get no pads
  // of their own here and FindPadByName later looks for these names.
  for (const char* name : {"1", "2"}) f->AddNewPad()->SetDesignator(name);
  TPCBComponentClass& components = *db->GetComponentSystem().AllComponents();
  TPCBComponent* parts[2];
  for (int i = 0; i < 2; ++i) {
    parts[i] = components.AddNewComponent();
    parts[i]->SetFootprintID(footprint);
    // The parts stand at x = 0 and x = 1000000, the two ends of the segment routed below.
    parts[i]->MoveTo({i * 1000000, 0});
    parts[i]->GetDesignator().SetText("R" + std::to_string(i + 1));
  }
  TNetClass& nets = *db->GetNetSystem().AllNets();
  TSingleNet& a = *nets.AddNewNet();
  a.SetName("A");
  a.AddPad(parts[0]->FindPadByName("1"));
  a.AddPad(parts[1]->FindPadByName("1"));
  TTrack& track = *a.AddNewTrack();
  track.SetStartPad(parts[0]->FindPadByName("1"));
  track.SetEndPad(parts[1]->FindPadByName("1"));
  // One routed segment on the top layer from pad centre to pad centre, numbered as
  // a track numbers its figures (from 1); the track's ends are its figure's ends.
  TDataTrackSeg segment;
  segment.SetSeqNo(1);
  segment.SetLayer(kTopLayer);
  segment.SetStartPoint({0, 0});
  segment.SetEndPoint({1000000, 0});
  track.AddSeg(&segment);
  track.SetStartPoint({0, 0});
  track.SetEndPoint({1000000, 0});
  TSingleNet& b = *nets.AddNewNet();
  b.SetName("B");
  b.AddPad(parts[0]->FindPadByName("2"));
  TVia blind;
  blind.SetName("Blind");
  db->GetViaGroup().AddCopy(&blind);
  db->SetDocumentName("small.Brevan");
  return db;
}

std::vector<TPoint> AddStalePlaneMarks(TBrevanDatabase& board) {
  TFotrelDatabase& library = board.GetFootprintLibrary();
  TFootprint* footprint = library.FindFootprintByID(library.NewFootprint());
  footprint->SetName("P1");
  footprint->AddNewPad()->SetDesignator("1");
  // U1 and U2 at x = 2000000 and 3000000 lie inside the pour outline, which spans 1500000 to
  // 3500000. U3 at 7000000 lies outside.
  const std::vector<TPoint> at = {{2000000, 2000000}, {3000000, 2000000}, {7000000, 2000000}};
  TSingleNet& gnd = *board.GetNetSystem().AllNets()->AddNewNet();
  gnd.SetName("GND");
  TElecPad* pads[3];
  for (int i = 0; i < 3; ++i) {
    TPCBComponent* part = board.AddNewComponent();
    part->SetFootprintID(footprint->GetId());
    part->MoveTo(at[static_cast<std::size_t>(i)]);
    part->GetDesignator().SetText("U" + std::to_string(i + 1));
    pads[i] = part->FindPadByName("1");
    gnd.AddPad(pads[i]);
  }
  // Joins pad from to pad from + 1, so from may be 0 or 1 with three pads. The mark is stored as
  // given, without a look at the pour.
  const auto flyingLine = [&](int from, std::uint8_t stored) {
    TTrack& track = *gnd.AddNewTrack();
    track.SetStartPad(pads[from]);
    track.SetEndPad(pads[from + 1]);
    TDataSigFly fly;
    fly.SetSeqNo(1);
    fly.SetStartPoint(at[static_cast<std::size_t>(from)]);
    fly.SetEndPoint(at[static_cast<std::size_t>(from + 1)]);
    fly.SetPlaneConnected(stored);
    track.AddFly(&fly);
    track.SetStartPoint(at[static_cast<std::size_t>(from)]);
    track.SetEndPoint(at[static_cast<std::size_t>(from + 1)]);
  };
  flyingLine(0, 0);
  flyingLine(1, 1);
  TSmartCopper pour;
  pour.SetLayer(1);
  pour.SetNetId(gnd.GetNetID());
  pour.SetNetName("GND");
  pour.SetPourOverSameNet(1);
  const TPoint corners[4] = {{1500000, 1500000}, {3500000, 1500000}, {3500000, 2500000}, {1500000, 2500000}};
  for (int i = 0; i < 4; ++i) {
    TBasicLine side;
    side.SetStartPoint(corners[i]);
    // The modulo closes the outline: side 3 runs from corner 3 back to corner 0.
    side.SetEndPoint(corners[(i + 1) % 4]);
    pour.GetOutLine()->AddLine(&side);
  }
  // The piece is a single line from the centre of U1 to the centre of U2, so it touches both pads
  // and stays clear of U3.
  TSmallCopper piece;
  TBasicLine fill;
  fill.SetStartPoint(at[0]);
  fill.SetEndPoint(at[1]);
  piece.AddLine(&fill);
  pour.AddSmallCopper(&piece);
  board.GetSmartCopperSystem().AddSmartCopper(&pour);
  return at;
}

// A line is named by its left end alone, so its direction does not matter: one stored from 3000000
// to 2000000 still reads as U1-U2. Lines with the same left end share a key and the last one wins.
// The list needs at least two places.
std::map<std::string, int> GroundPlaneMarks(const TBrevanDatabase& board, const std::vector<TPoint>& at) {
  std::map<std::string, int> marks;
  const TSingleNet* gnd = board.GetNetSystem().AllNets()->FindNetByName("GND");
  if (gnd == nullptr) return marks;
  for (std::int32_t t = 0; t < gnd->GetTrackCount(); ++t)
    for (const auto& fly : gnd->GetTrack(t)->FlyLines()) {
      const std::int32_t left = std::min(fly->GetStartPoint().X, fly->GetEndPoint().X);
      marks[left == at[0].X ? "U1-U2" : left == at[1].X ? "U2-U3" : "?"] = fly->GetPlaneConnected();
    }
  return marks;
}

}  // namespace board::testing
