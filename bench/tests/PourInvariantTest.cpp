// The pour's promises on whole boards, seen by the independent checker: no
// copper of another net within its clearance, every pad of the pour's net
// joined as its rule asks, every piece inside its outline. On the kept
// 1,000-part synthetic board and on a small hand-built board that holds what
// the synthetic one lacks (turned, bottom-side and oblong pads, square vias,
// arcs in tracks, a second pour of another net on the layer, an island to
// remove). The checker's own distances are tested on hand-made pieces, and a
// pad moved under the copper after pouring must be seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <functional>
#include <numbers>
#include <string>

#include <unistd.h>

#include "board/editor/testing/PourInvariant.h"
#include "bench/SynthBoard.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/document/OpenBoard.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/LengthMin_Net.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/Pan.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/tracks/DataElecVia.h"
#include "board/model/tracks/DataTrackSeg.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"

namespace bench {
namespace {

using board::testing::CheckPourInvariants;
using board::testing::TPourInvariantOptions;
using board::testing::TPourInvariantReport;

using board::TBrevanDatabase;

constexpr std::int32_t kMil = 10000;
TPoint Mil(double x, double y) {
  return {static_cast<std::int32_t>(std::lround(x * kMil)), static_cast<std::int32_t>(std::lround(y * kMil))};
}

// The board's own layer stack answers which copper a bottom-side pad has, as
// in the editor; the drawing context is the one global that says so.
struct LayerStackInUse {
  explicit LayerStackInUse(const TBrevanDatabase& db) : Kept(board::DrawingContext.CurrentLayerStack) {
    board::DrawingContext.CurrentLayerStack = &db.GetLayerStack();
  }
  ~LayerStackInUse() { board::DrawingContext.CurrentLayerStack = Kept; }
  const board::TLayerStack* Kept;
};

board::TSmartCopper* AddPour(TBrevanDatabase& db, const board::TSingleNet& net, std::int32_t layer, TPoint a, TPoint b,
                             std::int32_t width) {
  board::TSmartCopper pour;
  board::TSmartCopperSystem& pours = db.GetSmartCopperSystem();
  pour.SetId(pours.GetSmartCopperCount() + 1);
  pour.SetLayer(layer);
  pour.SetNetId(net.GetNetID());
  pour.SetNetName(net.GetName());
  pour.SetTrackWidth(width);
  pour.SetGridSize(width);
  AddRectangle(*pour.GetOutLine(), a, b);
  pour.CopyOutLineToPourOutLine();
  pours.AddSmartCopper(&pour);
  return pours.GetSmartCopper(pours.GetSmartCopperCount() - 1);
}

// A pad of the footprint: surface (on the top copper) or through-hole.
void AddFootprintPad(board::TFootprint& footprint, const char* name, TPoint at, std::uint8_t shape, std::int32_t x,
                     std::int32_t y, std::int32_t hole) {
  board::TPad* p = footprint.AddNewPad();
  p->SetLocation(at);
  p->SetDesignator(name);
  if (hole > 0) {
    p->SetHoleSize(hole);
    p->SetHoleYSize(hole);
  } else {
    p->SetSMD(1);
  }
  board::TPan* pan = p->GetLayerPan(board::kTopLayer, 1);
  pan->SetXSize(x);
  pan->SetYSize(y);
  pan->SetShape(shape);
}

// A component of the footprint turned by `rotation` (1/10000 degree) on a
// side, its pads on the nets in pad order.
void PlaceComponent(TBrevanDatabase& db, const char* ref, TPoint at, std::int32_t rotation, std::uint8_t side,
                    std::int32_t footprintID, std::initializer_list<board::TSingleNet*> padNets) {
  board::TPCBComponent* c = db.GetComponentSystem().FindClassByID(0)->AddNewComponent();
  c->SetPosition(at);
  c->SetRotation(rotation);
  c->SetSide(side);
  c->GetDesignator().SetText(ref);
  c->SetFootprintID(footprintID);
  c->UpdateOutlines();
  std::int32_t i = 0;
  for (board::TSingleNet* net : padNets) {
    board::TElecPad* pad = c->GetPad(i++);
    pad->SetNetID(net->GetNetID());
    pad->SetNetName(net->GetName());
    net->AddPad(pad);
  }
}

// A segment of 10 mil on the layer appended to the net's track.
void AddTrackSeg(board::TTrack& track, const board::TSingleNet& net, std::int32_t layer, board::TDataTrackSeg& seg) {
  seg.SetLayer(layer);
  seg.SetWidth(10 * kMil);
  seg.SetNetID(net.GetNetID());
  seg.SetTrackID(track.GetTrackID());
  seg.SetSeqNo(track.GetFigCount() + 1);
  track.AddSeg(&seg);
}

void TrackLine(board::TTrack& track, const board::TSingleNet& net, std::int32_t layer, TPoint a, TPoint b) {
  board::TDataTrackSeg seg;
  seg.SetStartPoint(a);
  seg.SetEndPoint(b);
  AddTrackSeg(track, net, layer, seg);
}

// An arc about `centre`, counter-clockwise from a to b (direction 0) or from b
// to a (direction 1).
void TrackArc(board::TTrack& track, const board::TSingleNet& net, std::int32_t layer, TPoint a, TPoint b,
              TPoint centre, std::uint8_t direction) {
  board::TDataTrackSeg seg;
  seg.SetStartPoint(a);
  seg.SetEndPoint(b);
  seg.SetIsArc(1);
  seg.SetArcCenter(centre);
  seg.SetRadius(static_cast<std::int32_t>(std::lround(std::hypot(a.X - centre.X, a.Y - centre.Y))));
  seg.SetArcDirection(direction);
  AddTrackSeg(track, net, layer, seg);
}

void TrackVia(board::TTrack& track, const board::TSingleNet& net, TPoint at) {
  board::TDataElecVia via;
  via.SetPosition(at);
  via.SetNetID(net.GetNetID());
  via.SetTrackID(track.GetTrackID());
  via.SetSeqNo(track.GetFigCount() + 1);
  track.AddVia(&via);
}

// A second via style of the board: a square of `side`.
std::int32_t AddSquareViaStyle(TBrevanDatabase& db, std::int32_t side) {
  board::TViaGroup& vias = db.GetViaGroup();
  const std::int32_t id = vias.AddNew();
  board::TVia* style = vias.FindViaByID(id);
  style->SetHoleSize(side / 2);
  for (std::int32_t i = 0; i < style->GetPanCount(); ++i) {
    style->GetPan(i)->SetXSize(side);
    style->GetPan(i)->SetYSize(side);
    style->GetPan(i)->SetShape(board::kPanRectangle);
  }
  return id;
}

// A 1000 x 800 mil board with GND pours on both sides and a PWR pour inside
// the top one. One footprint holds a 60 x 30 mil rectangle, a 60 x 30 mil
// oblong (both surface pads) and a 50 mil round through-hole pad; it is placed
// turned by 30 and 90 degrees on either side, and once on the top across the
// lower edge of the pours, the centre of its GND rectangle 4 mil outside them,
// so that its spokes would leave the outline. SIG1 runs an arc and a straight
// segment to a square via and has a square via apart; SIG2 closes a square
// loop on the top, whose inside is an island that nothing of GND reaches, and
// runs an arc between a round and a square via on the bottom. Clearance 10 mil,
// pour width 8 mil, relief spokes 10 mil.
struct HandBoard {
  TBrevanDatabase db;
  LayerStackInUse stack{db};
  board::TSingleNet *gnd = nullptr, *pwr = nullptr, *sig1 = nullptr, *sig2 = nullptr;
  board::TSmartCopper *gndTop = nullptr, *gndBottom = nullptr, *pwrTop = nullptr;

  explicit HandBoard(std::uint8_t connectStyle) {
    board::TPCBDesignRuleSet& rules = db.GetDesignRuleSet();
    rules.GetDefaultClearance()->SetGap(10 * kMil);
    board::TPolygonConnect* connect = rules.GetDefaultPolygonConnect();
    connect->SetConnectStyle(connectStyle);
    connect->SetReliefAngle(1);
    connect->SetConductorCount(4);
    connect->SetConductorWidth(10 * kMil);

    AddRectangle(*db.GetBoardSystem().GetBoardOutLine(), Mil(0, 0), Mil(1000, 800));
    board::TNetClass& all = *db.GetNetSystem().FindClassByID(0);
    const auto net = [&](const char* name) {
      board::TSingleNet* n = all.AddNewNet();
      n->SetName(name);
      return n;
    };
    gnd = net("GND");
    pwr = net("PWR");
    sig1 = net("SIG1");
    sig2 = net("SIG2");

    board::TFotrelDatabase& library = db.GetFootprintLibrary();
    const std::int32_t footprintID = library.NewFootprint();
    board::TFootprint& footprint = *library.FindFootprintByID(footprintID);
    footprint.SetName("MIX");
    AddFootprintPad(footprint, "1", Mil(-60, 0), board::kPanRectangle, 60 * kMil, 30 * kMil, 0);
    AddFootprintPad(footprint, "2", Mil(60, 0), board::kPanRound, 60 * kMil, 30 * kMil, 0);
    AddFootprintPad(footprint, "3", Mil(0, 60), board::kPanRound, 50 * kMil, 50 * kMil, 28 * kMil);

    PlaceComponent(db, "U1", Mil(170, 170), 300000, 1, footprintID, {gnd, sig1, gnd});
    PlaceComponent(db, "U2", Mil(170, 420), 900000, 1, footprintID, {gnd, gnd, sig2});
    PlaceComponent(db, "U3", Mil(170, 650), 300000, 0, footprintID, {sig2, gnd, sig1});
    PlaceComponent(db, "U4", Mil(430, 650), 900000, 0, footprintID, {gnd, sig1, gnd});
    PlaceComponent(db, "U5", Mil(810, 620), 0, 1, footprintID, {pwr, gnd, pwr});
    PlaceComponent(db, "U6", Mil(510, 16), 0, 1, footprintID, {gnd, sig1, gnd});

    const std::int32_t square = AddSquareViaStyle(db, 30 * kMil);
    board::TTrack& one = *sig1->AddNewTrack();
    TrackLine(one, *sig1, board::kTopLayer, Mil(330, 150), Mil(330, 250));
    TrackArc(one, *sig1, board::kTopLayer, Mil(330, 250), Mil(430, 350), Mil(430, 250), 1);
    TrackLine(one, *sig1, board::kTopLayer, Mil(430, 350), Mil(500, 350));
    TrackVia(one, *sig1, Mil(500, 350));
    TrackVia(one, *sig1, Mil(500, 200));
    board::TTrack& two = *sig2->AddNewTrack();
    const TPoint loop[4] = {Mil(560, 300), Mil(680, 300), Mil(680, 420), Mil(560, 420)};
    for (int i = 0; i < 4; ++i) TrackLine(two, *sig2, board::kTopLayer, loop[i], loop[(i + 1) % 4]);
    TrackArc(two, *sig2, board::kBottomLayer, Mil(300, 350), Mil(400, 450), Mil(300, 450), 0);
    TrackVia(two, *sig2, Mil(300, 350));
    TrackVia(two, *sig2, Mil(400, 450));
    TrackVia(two, *sig2, Mil(560, 300));
    for (board::TTrack* track : {&one, &two}) {
      track->SetViaGroup(&db.GetViaGroup());
      track->SetFigCount(track->GetFigCount());
    }
    one.GetVia(0)->SetViaStyleID(square);
    one.GetVia(1)->SetViaStyleID(square);
    two.GetVia(1)->SetViaStyleID(square);
    for (board::TTrack* track : {&one, &two}) track->UpdateOutlines();

    gndTop = AddPour(db, *gnd, board::kTopLayer, Mil(20, 20), Mil(980, 780), 8 * kMil);
    gndTop->SetRemoveIslands(1);
    gndTop->SetIslandArea(1e9);
    gndBottom = AddPour(db, *gnd, board::kBottomLayer, Mil(20, 20), Mil(980, 780), 8 * kMil);
    pwrTop = AddPour(db, *pwr, board::kTopLayer, Mil(640, 500), Mil(970, 770), 8 * kMil);
    db.ApplyRules();
  }

  board::TElecPad* PadOf(const char* ref, const char* name) {
    return db.GetComponentSystem().FindClassByID(0)->FindComponentByDesignator(ref)->FindPadByName(name);
  }
};

TEST(PourInvariant, KeptSyntheticBoardPoursCleanly) {
  TSynthDescription d;
  std::string error;
  ASSERT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", d, error)) << error;
  TBrevanDatabase db;
  BuildSynthBoard(d, db);
  board::TDealSmartCopper(&db).RepourBoard(2);
  const TPourInvariantReport r = CheckPourInvariants(db);
  // Something was looked at: both pours, their copper and the pads of GND.
  EXPECT_EQ(r.Pours, 2);
  EXPECT_GT(r.Elements, 10000);
  EXPECT_GT(r.OwnPads, 100);
  EXPECT_EQ(r.Clearance, 0) << r.Text();
  EXPECT_EQ(r.OwnPadGap, 0) << r.Text();
  EXPECT_EQ(r.Unjoined, 0) << r.Text();
  EXPECT_EQ(r.Outside, 0) << r.Text();
}

TEST(PourInvariant, HandBoardPoursCleanlyForEachConnectStyle) {
  const struct {
    const char* Name;
    std::uint8_t Style;
  } cases[] = {{"relief", 0}, {"direct", 1}, {"no connect", 2}};
  for (const auto& c : cases) {
    HandBoard b(c.Style);
    board::TDealSmartCopper(&b.db).RepourBoard(2);
    EXPECT_GT(b.gndBottom->GetSmallCopperCount(), 0) << c.Name;
    EXPECT_GT(b.pwrTop->GetSmallCopperCount(), 0) << c.Name;
    // The top GND pour removes its islands: without a connection every region
    // is one; otherwise the inside of the SIG2 loop is, and no copper is left there.
    if (c.Style == 2) EXPECT_EQ(b.gndTop->GetSmallCopperCount(), 0) << c.Name;
    else EXPECT_GT(b.gndTop->GetSmallCopperCount(), 0) << c.Name;
    for (std::int32_t p = 0; p < b.gndTop->GetSmallCopperCount(); ++p) {
      const board::TSmallCopper& piece = *b.gndTop->GetSmallCopper(p);
      for (std::int32_t i = 0; i < piece.GetLineCount(); ++i) {
        const TPoint s = piece.GetLine(i)->GetStartPoint();
        EXPECT_FALSE(s.X > Mil(565, 0).X && s.X < Mil(675, 0).X && s.Y > Mil(0, 305).Y && s.Y < Mil(0, 415).Y)
            << c.Name << ": piece " << p + 1 << " at (" << s.X << ", " << s.Y << ")";
      }
    }
    const TPourInvariantReport r = CheckPourInvariants(b.db);
    EXPECT_EQ(r.Pours, c.Style == 2 ? 2 : 3) << c.Name;
    // GND: 5 pads on the top (a sixth lies in the PWR pour), 4 on the bottom; PWR: 2.
    EXPECT_EQ(r.OwnPads, c.Style == 2 ? 0 : 11) << c.Name;
    EXPECT_EQ(r.Faults(), 0) << c.Name << ": " << r.Text();
  }
}

// The board written to a board file by the snapshot writer and opened again by
// the model alone.
std::unique_ptr<TBrevanDatabase> SavedAndOpened(TBrevanDatabase& db) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("pour-relief-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  board::TPureBrevanDatabase snapshot;
  board::CopyDatabaseToSnapshot(&db, &snapshot);
  std::string error;
  std::unique_ptr<TBrevanDatabase> opened;
  if (board::SaveBoardFile(snapshot, (folder / "relief.Brevan").string(), &error))
    opened = board::OpenBoardFile(folder.string() + "/", "relief.Brevan");
  else
    ADD_FAILURE() << error;
  std::filesystem::remove_all(folder);
  return opened;
}

// Poured copper saved to the board file and opened again is the copper that
// was poured: the same pieces, element for element, and the relief spokes
// still told from the fill, so that the fill keeps its gap around the pads
// the spokes join.
TEST(PourInvariant, HandBoardPourKeepsItsReliefsThroughTheBoardFile) {
  HandBoard b(0);
  // GND and PWR get their connections, as a board's nets have them when it is saved.
  for (board::TSingleNet* net : {b.gnd, b.pwr}) {
    board::TLengthMin_Net work;
    work.Assign(net);
    work.SetRouteTopology(net->GetRouteTopology());
    work.ApplyTopology();
    net->Assign(&work);
    ASSERT_GE(net->GetTrackCount(), net->GetPadCount() - 1);
  }
  board::TDealSmartCopper(&b.db).RepourBoard(2);
  const TPourInvariantReport before = CheckPourInvariants(b.db);
  ASSERT_EQ(before.Faults(), 0) << before.Text();
  ASSERT_EQ(before.OwnPads, 11);

  std::unique_ptr<TBrevanDatabase> opened = SavedAndOpened(b.db);
  ASSERT_NE(opened, nullptr);
  LayerStackInUse stack(*opened);

  board::TSmartCopperSystem& saved = b.db.GetSmartCopperSystem();
  board::TSmartCopperSystem& read = opened->GetSmartCopperSystem();
  ASSERT_EQ(read.GetSmartCopperCount(), saved.GetSmartCopperCount());
  std::int32_t spokes = 0;
  for (std::int32_t p = 0; p < saved.GetSmartCopperCount(); ++p) {
    board::TSmartCopper& a = *saved.GetSmartCopper(p);
    board::TSmartCopper& c = *read.GetSmartCopper(p);
    ASSERT_EQ(c.GetSmallCopperCount(), a.GetSmallCopperCount()) << "pour " << p + 1;
    for (std::int32_t i = 0; i < a.GetSmallCopperCount(); ++i) {
      const board::TSmallCopper& x = *a.GetSmallCopper(i);
      const board::TSmallCopper& y = *c.GetSmallCopper(i);
      SCOPED_TRACE("pour " + std::to_string(p + 1) + ", piece " + std::to_string(i + 1));
      EXPECT_EQ(y.GetConnection(), x.GetConnection());
      EXPECT_EQ(y.GetLineWidth(), x.GetLineWidth());
      ASSERT_EQ(y.GetLineCount(), x.GetLineCount());
      for (std::int32_t e = 0; e < x.GetLineCount(); ++e) {
        EXPECT_EQ(y.GetLine(e)->GetStartPoint(), x.GetLine(e)->GetStartPoint());
        EXPECT_EQ(y.GetLine(e)->GetEndPoint(), x.GetLine(e)->GetEndPoint());
        EXPECT_EQ(y.GetLine(e)->GetIsArc(), x.GetLine(e)->GetIsArc());
      }
      if (x.GetConnection() == 1) ++spokes;
    }
  }
  EXPECT_GT(spokes, 0);
  const TPourInvariantReport after = CheckPourInvariants(*opened);
  EXPECT_EQ(after.OwnPads, before.OwnPads);
  EXPECT_EQ(after.Elements, before.Elements);
  EXPECT_EQ(after.Faults(), 0) << after.Text();
}

// The kept 1,000-part synthetic board, its nets connected, poured, saved and
// opened: its GND pads stay joined by spokes and kept clear of the fill.
TEST(PourInvariant, SyntheticBoardPourKeepsItsReliefsThroughTheBoardFile) {
  TSynthDescription d;
  std::string error;
  ASSERT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", d, error)) << error;
  TBrevanDatabase db;
  BuildSynthBoard(d, db);
  db.OptimizeNetConnections();
  board::TDealSmartCopper(&db).RepourBoard(2);
  const TPourInvariantReport before = CheckPourInvariants(db);
  ASSERT_EQ(before.Faults(), 0) << before.Text();
  std::unique_ptr<TBrevanDatabase> opened = SavedAndOpened(db);
  ASSERT_NE(opened, nullptr);
  const TPourInvariantReport after = CheckPourInvariants(*opened);
  EXPECT_EQ(after.Elements, before.Elements);
  EXPECT_EQ(after.OwnPads, before.OwnPads);
  EXPECT_EQ(after.Faults(), 0) << after.Text();
}

// The checker's distances, on pieces made by hand: a pour of net A holds one
// 8 mil element (a line through the origin at an angle, or a quarter arc of
// 200 mil about it), and one object of net B lies so that its copper comes
// within `gap` of the element's; the clearance is 10 mil.
struct GapCase {
  const char* Name;
  enum { kPad, kVia, kArcSegment } Kind;
  std::uint8_t Shape;
  double SizeX, SizeY;      // mil
  double Turn;              // degrees
  std::uint8_t Side;        // 1 top, 0 bottom
  double LineAngle;         // degrees; the element is a line through the origin
  bool ArcElement;          // the element is the arc instead; the object lies at LineAngle about its centre
  bool NeverNear;           // the object lies beyond the arc's end, far from its copper
};

// How far a centred symmetric shape reaches along the unit vector u.
double Reach(const GapCase& c, double ux, double uy) {
  const double t = c.Turn * std::numbers::pi / 180;
  double ax = std::cos(t), ay = std::sin(t), bx = -std::sin(t), by = std::cos(t);
  if (c.Side == 0) {
    ax = -ax;
    bx = -bx;
  }
  const double hx = c.SizeX / 2, hy = c.SizeY / 2;
  if (c.Shape == board::kPanRectangle) return hx * std::abs(ux * ax + uy * ay) + hy * std::abs(ux * bx + uy * by);
  const double r = std::min(hx, hy);
  return hx >= hy ? r + (hx - r) * std::abs(ux * ax + uy * ay) : r + (hy - r) * std::abs(ux * bx + uy * by);
}

TEST(PourInvariant, ChecksTheTrueShapesAtTheClearance) {
  const GapCase cases[] = {
      {"round pad", GapCase::kPad, board::kPanRound, 50, 50, 0, 1, 0, false, false},
      {"rectangle turned 30, diagonal line", GapCase::kPad, board::kPanRectangle, 60, 30, 30, 1, 45, false, false},
      {"rectangle turned 30 on the bottom", GapCase::kPad, board::kPanRectangle, 60, 30, 30, 0, 45, false, false},
      {"rectangle turned 90", GapCase::kPad, board::kPanRectangle, 60, 30, 90, 1, 0, false, false},
      {"oblong turned 30 on the bottom", GapCase::kPad, board::kPanRound, 60, 30, 30, 0, 45, false, false},
      {"standing oblong", GapCase::kPad, board::kPanRound, 30, 60, 0, 1, 0, false, false},
      {"square via, diagonal line", GapCase::kVia, board::kPanRectangle, 30, 30, 0, 1, 45, false, false},
      {"arc segment", GapCase::kArcSegment, board::kPanRound, 0, 0, 0, 1, 0, false, false},
      {"round pad by a piece's arc", GapCase::kPad, board::kPanRound, 50, 50, 0, 1, 45, true, false},
      {"round pad beyond the arc's end", GapCase::kPad, board::kPanRound, 50, 50, 0, 1, 180, true, true},
  };
  const double width = 8, clearance = 10;
  for (const GapCase& c : cases) {
    for (const double gap : {clearance - 1, clearance + 1}) {
      const std::string name = std::string(c.Name) + (gap < clearance ? ", 1 mil too near" : ", 1 mil clear");
      TBrevanDatabase db;
      LayerStackInUse stack(db);
      db.GetDesignRuleSet().GetDefaultClearance()->SetGap(static_cast<std::int32_t>(clearance * kMil));
      board::TNetClass& all = *db.GetNetSystem().FindClassByID(0);
      board::TSingleNet* a = all.AddNewNet();
      a->SetName("A");
      board::TSingleNet* b = all.AddNewNet();
      b->SetName("B");
      const std::int32_t layer = c.Side == 0 ? board::kBottomLayer : board::kTopLayer;
      board::TSmartCopper* pour = AddPour(db, *a, layer, Mil(-1000, -1000), Mil(1000, 1000), 8 * kMil);

      board::TSmallCopper piece;
      piece.SetLineWidth(static_cast<std::int32_t>(width * kMil));
      board::TBasicLine element;
      const double angle = c.LineAngle * std::numbers::pi / 180;
      double ux = -std::sin(angle), uy = std::cos(angle);  // towards the object
      double base = width / 2;                              // the element's copper edge along u
      if (c.ArcElement) {
        element.SetStartPoint(Mil(200, 0));
        element.SetEndPoint(Mil(0, 200));
        element.SetIsArc(1);
        element.SetCenterPoint(Mil(0, 0));
        element.SetRadius(200 * kMil);
        element.SetArcDirection(board::TDataBasicLine::kCounterClockwise);
        ux = std::cos(angle);
        uy = std::sin(angle);
        base = 200 + width / 2;
      } else {
        element.SetStartPoint(Mil(-400 * std::cos(angle), -400 * std::sin(angle)));
        element.SetEndPoint(Mil(400 * std::cos(angle), 400 * std::sin(angle)));
      }
      piece.AddLine(&element);
      pour->AddSmallCopper(&piece);

      if (c.Kind == GapCase::kArcSegment) {
        // A quarter arc of 50 mil and 10 mil width whose middle faces the line.
        const double d = base + 5 + 50 + gap;
        board::TTrack& track = *b->AddNewTrack();
        TrackArc(track, *b, layer, Mil(-50 * std::sqrt(0.5), d - 50 * std::sqrt(0.5)),
                 Mil(50 * std::sqrt(0.5), d - 50 * std::sqrt(0.5)), Mil(0, d), 0);
        track.UpdateOutlines();
      } else if (c.Kind == GapCase::kVia) {
        const double d = base + Reach(c, ux, uy) + gap;
        board::TTrack& track = *b->AddNewTrack();
        TrackVia(track, *b, Mil(ux * d, uy * d));
        track.SetViaGroup(&db.GetViaGroup());
        track.GetVia(0)->SetViaStyleID(AddSquareViaStyle(db, static_cast<std::int32_t>(c.SizeX * kMil)));
        track.UpdateOutlines();
      } else {
        const double d = base + Reach(c, ux, uy) + gap;
        board::TFotrelDatabase& library = db.GetFootprintLibrary();
        const std::int32_t id = library.NewFootprint();
        AddFootprintPad(*library.FindFootprintByID(id), "1", Mil(0, 0), c.Shape,
                        static_cast<std::int32_t>(c.SizeX * kMil), static_cast<std::int32_t>(c.SizeY * kMil), 0);
        PlaceComponent(db, "P1", Mil(ux * d, uy * d), static_cast<std::int32_t>(c.Turn * 10000), c.Side, id, {b});
      }
      db.ApplyRules();

      const TPourInvariantReport r = CheckPourInvariants(db);
      EXPECT_EQ(r.Clearance, !c.NeverNear && gap < clearance ? 1 : 0) << name << ": " << r.Text();
      EXPECT_EQ(r.Faults(), r.Clearance) << name << ": " << r.Text();
    }
  }
}

// Faults put into a poured board by hand are each seen, once per layer, and
// named where they are: pads moved into open copper (of another net, and of
// GND with relief spokes, which then also lacks its spokes), a relief pad's
// spokes taken away, a piece of copper beyond the outline. Counted by the
// examples that name the place, so faults the pour itself left elsewhere do
// not matter.
TEST(PourInvariant, SeesFaultsPutIntoAPouredBoard) {
  const auto move = [](const char* ref, const char* pad) {
    // To open copper of both GND pours, far from every other object.
    return [=](HandBoard& b) { b.PadOf(ref, pad)->SetPosition(Mil(820, 200)); };
  };
  const struct {
    const char* Name;
    std::function<void(HandBoard&)> Change;
    const char* Named;  // how the examples begin
    std::int64_t Clearance, OwnPadGap, Unjoined, Outside;
  } cases[] = {
      {"a rectangle turned by 30 degrees on the bottom", move("U3", "1"), "pad U3-1 of SIG2 at (820.00, 200.00)", 1, 0,
       0, 0},
      {"an oblong turned by 30 degrees on the top", move("U1", "2"), "pad U1-2 of SIG1 at (820.00, 200.00)", 1, 0, 0,
       0},
      {"an oblong turned by 90 degrees on the bottom", move("U4", "2"), "pad U4-2 of SIG1 at (820.00, 200.00)", 1, 0, 0,
       0},
      {"a round through-hole pad", move("U2", "3"), "pad U2-3 of SIG2 at (820.00, 200.00)", 2, 0, 0, 0},
      {"a relief pad of GND", move("U1", "3"), "pad U1-3 of GND at (820.00, 200.00)", 0, 2, 2, 0},
      {"a relief pad's spokes taken away",
       [](HandBoard& b) {
         const TPoint at = b.PadOf("U1", "3")->GetPosition();
         for (std::int32_t p = b.gndTop->GetSmallCopperCount() - 1; p >= 0; --p) {
           const board::TSmallCopper& piece = *b.gndTop->GetSmallCopper(p);
           if (piece.GetConnection() == 1 && piece.GetLine(0)->GetEndPoint() == at)
             b.gndTop->DeleteSmallCopper(piece.GetOutlineNumber());
         }
       },
       "pad U1-3 of GND", 0, 0, 1, 0},
      {"copper beyond the outline",
       [](HandBoard& b) {
         board::TSmallCopper piece;
         piece.SetLineWidth(8 * kMil);
         board::TBasicLine element;
         element.SetStartPoint(Mil(986, 400));
         element.SetEndPoint(Mil(994, 400));
         piece.AddLine(&element);
         b.gndTop->AddSmallCopper(&piece);
       },
       "fill element of piece", 0, 0, 0, 1},
  };
  const auto named = [](const std::vector<std::string>& examples, const char* prefix) {
    return std::count_if(examples.begin(), examples.end(),
                         [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
  };
  for (const auto& c : cases) {
    HandBoard b(0);
    board::TDealSmartCopper(&b.db).RepourBoard(2);
    TPourInvariantOptions options;
    options.Examples = 1000;
    const TPourInvariantReport before = CheckPourInvariants(b.db, options);
    c.Change(b);
    const TPourInvariantReport after = CheckPourInvariants(b.db, options);
    const std::string text = std::string(c.Name) + ": " + after.Text();
    EXPECT_EQ(named(after.ClearanceExamples, c.Named) - named(before.ClearanceExamples, c.Named), c.Clearance) << text;
    EXPECT_EQ(named(after.OwnPadGapExamples, c.Named) - named(before.OwnPadGapExamples, c.Named), c.OwnPadGap) << text;
    EXPECT_EQ(named(after.UnjoinedExamples, c.Named) - named(before.UnjoinedExamples, c.Named), c.Unjoined) << text;
    EXPECT_EQ(named(after.OutsideExamples, c.Named) - named(before.OutsideExamples, c.Named), c.Outside) << text;
  }
}

}  // namespace
}  // namespace bench
