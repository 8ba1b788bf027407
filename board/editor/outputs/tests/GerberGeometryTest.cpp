// The layer files read back by a reader of their own and set against the board:
// footprint graphics with apertures of their own sizes, mask openings by the pads'
// choice of rules, vias opened in the solder masks, reliefs and clearances of
// drills without plane copper, pads of the bottom side and pads whose copper lies
// off the hole, arcs too short for the file's digits, and the head of an embedded
// file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/editor/outputs/GerberWriter.h"
#include "board/editor/outputs/tests/GerberTestReader.h"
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
#include "board/model/nets/RuleLinks.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/Pan.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/rules/MaskRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/DataTrackSeg.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"

namespace board {
namespace {

using testing::ReadGerber;
using testing::TGerberImage;
using testing::TReadAperture;

constexpr std::int32_t kGeometryMil = 10000;

bool Near(TPoint a, TPoint b, std::int64_t tolerance) {
  return std::llabs(static_cast<std::int64_t>(a.X) - b.X) <= tolerance &&
         std::llabs(static_cast<std::int64_t>(a.Y) - b.Y) <= tolerance;
}

std::string Describe(const TReadAperture& a) {
  return std::string(1, a.Shape ? a.Shape : '?') + " " + std::to_string(a.X) + " x " + std::to_string(a.Y);
}

class GerberGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Board = std::make_unique<TBrevanDatabase>();
    Board->SetDocumentName("geometry.Brevan");
    // Pad shapes of mid layers are looked up through the current layer stack.
    SavedStack = DrawingContext.CurrentLayerStack;
    DrawingContext.CurrentLayerStack = &Board->GetLayerStack();
    Setup.SetFormat(2);  // 2:5 inch digits, 0.01 mil
  }
  void TearDown() override { DrawingContext.CurrentLayerStack = SavedStack; }

  TFootprint& NewFootprint(const char* name) {
    TFotrelDatabase& library = Board->GetFootprintLibrary();
    const std::int32_t id = library.NewFootprint();
    TFootprint* footprint = library.FindFootprintByID(id);
    footprint->SetName(name);
    return *footprint;
  }
  TPad* AddPad(TFootprint& footprint, const char* name, TPoint at) {
    TPad* pad = footprint.AddNewPad();
    pad->SetDesignator(name);
    pad->SetLocation(at);
    return pad;
  }
  TPCBComponent* Place(const TFootprint& footprint, const char* designator, TPoint at) {
    TPCBComponent* part = Board->GetComponentSystem().AllComponents()->AddNewComponent();
    part->SetFootprintID(footprint.GetId());
    part->MoveTo(at);
    part->GetDesignator().SetText(designator);
    return part;
  }
  TSingleNet& NewNet(const char* name) {
    TSingleNet& net = *Board->GetNetSystem().AllNets()->AddNewNet();
    net.SetName(name);
    return net;
  }
  // A rule of the kind that a link code binds, made the only one of its kind.
  template <class Rule>
  Rule& OnlyRule(std::uint8_t code) {
    TPCBDesignRuleSet& rules = Board->GetDesignRuleSet();
    const std::int32_t kind = RuleSetKindOfLink(code);
    rules.ClearRuleList(kind);
    rules.AddNewRule(kind);
    return *static_cast<Rule*>(rules.GetRuleByPriority(kind, 1));
  }

  // The layer's file as another reader sees it; a file it would refuse fails the test.
  TGerberImage Read(std::int32_t code) {
    TWriteGerberFiles writer;
    const std::string text = writer.LayerFileText(*Board, Setup, *Board->GetLayerStack().GetLayer(code));
    TGerberImage image = ReadGerber(text);
    for (const std::string& fault : image.Faults) ADD_FAILURE() << "layer " << code << ": " << fault;
    return image;
  }

  std::unique_ptr<TBrevanDatabase> Board;
  TGerberSetup Setup;
  const TLayerStack* SavedStack = nullptr;
};

// Lines, arcs, circles and rectangles of a footprint, placed with a component
// turned a quarter: each drawn with an aperture of its own size at its placed spot.
TEST_F(GerberGeometryTest, FootprintGraphicsDrawWithAperturesOfTheirOwnSizes) {
  TFootprint& footprint = NewFootprint("G");
  TPCBLine line;
  line.SetLayer(kTopOverlay);
  line.SetWidth(6 * kGeometryMil);
  line.SetStartPoint({0, 0});
  line.SetEndPoint({100 * kGeometryMil, 0});
  footprint.AddLine(&line);
  TPCBArc arc;
  arc.SetLayer(kTopOverlay);
  arc.SetWidth(7 * kGeometryMil);
  arc.SetGeometry({0, 0}, 50 * kGeometryMil, 0, 900000);
  footprint.AddArc(&arc);
  TPCBCircle circle;
  circle.SetLayer(kTopOverlay);
  circle.SetCenter({200 * kGeometryMil, 0});
  circle.SetRadius(15 * kGeometryMil);
  footprint.AddCircle(&circle);
  TPCBRectangle rectangle;  // 30 wide, 90 high about (300, 0) mil
  rectangle.SetLayer(kTopOverlay);
  rectangle.SetCorner({285 * kGeometryMil, -45 * kGeometryMil}, 1);
  rectangle.SetSecondCorner({315 * kGeometryMil, 45 * kGeometryMil});  // the opposite corner, as the editor sets it
  footprint.AddRectangle(&rectangle);
  TPCBComponent* part = Place(footprint, "G1", {1000 * kGeometryMil, 1000 * kGeometryMil});
  part->SetRotation(900000);
  Board->GetLayerStack().GetLayer(kTopOverlay)->SetPlot(1);
  const TGerberImage image = Read(kTopOverlay);

  // A quarter turn about the component: (x, y) goes to (-y, x).
  const auto placed = [](std::int32_t x, std::int32_t y) { return TPoint{1000 * kGeometryMil - y, 1000 * kGeometryMil + x}; };
  const auto round = [](std::int64_t d) { return TReadAperture{'C', d, d}; };
  const auto same = [](const TReadAperture& a, const TReadAperture& b) {
    return a.Shape == b.Shape && std::llabs(a.X - b.X) <= 10 && std::llabs(a.Y - b.Y) <= 10;
  };
  bool lineSeen = false, arcSeen = false, circleSeen = false, rectangleSeen = false;
  for (const auto& s : image.Strokes) {
    if (!Near(s.From, placed(0, 0), 100) || !Near(s.To, placed(100 * kGeometryMil, 0), 100)) continue;
    lineSeen = true;
    EXPECT_TRUE(same(image.ApertureOf(s.D), round(6 * kGeometryMil))) << Describe(image.ApertureOf(s.D));
  }
  for (const auto& a : image.Arcs) {
    if (!Near(a.From, placed(50 * kGeometryMil, 0), 100) || !Near(a.To, placed(0, 50 * kGeometryMil), 100)) continue;
    arcSeen = true;
    EXPECT_TRUE(same(image.ApertureOf(a.D), round(7 * kGeometryMil))) << Describe(image.ApertureOf(a.D));
  }
  for (const auto& f : image.Flashes) {
    const TReadAperture& a = image.ApertureOf(f.D);
    if (Near(f.At, placed(200 * kGeometryMil, 0), 100)) {
      circleSeen = true;
      EXPECT_TRUE(same(a, round(30 * kGeometryMil))) << "circle: " << Describe(a);
    }
    if (Near(f.At, placed(300 * kGeometryMil, 0), 100)) {
      rectangleSeen = true;
      EXPECT_TRUE(same(a, TReadAperture{'R', 90 * kGeometryMil, 30 * kGeometryMil})) << "rectangle: " << Describe(a);
    }
  }
  EXPECT_TRUE(lineSeen && arcSeen && circleSeen && rectangleSeen)
      << lineSeen << arcSeen << circleSeen << rectangleSeen;
}

// Mask openings of 60 mil round pads: one follows the rules (the component's
// solder rule of 7 mil and paste rule of 3 mil), one keeps its own values (solder
// 4 mil, paste 2 mil). Each side of the opening moves by the expansion.
TEST_F(GerberGeometryTest, MaskOpeningsTakeTheComponentsRulesWhereThePadFollowsThem) {
  TFootprint& footprint = NewFootprint("M");
  for (const auto& [name, x] : {std::pair{"1", 0}, std::pair{"2", 200 * kGeometryMil}}) {
    TPad* pad = AddPad(footprint, name, {x, 0});
    pad->SetSMD(1);
    pad->GetPadModule()->GetPan(0)->SetXSize(60 * kGeometryMil);
    pad->GetPadModule()->GetPan(0)->SetYSize(60 * kGeometryMil);
    pad->SetSolderMaskExpansion(4 * kGeometryMil);
    pad->SetPasteMaskExpansion(2 * kGeometryMil);
  }
  TPCBComponent* part = Place(footprint, "U1", {1000 * kGeometryMil, 1000 * kGeometryMil});
  OnlyRule<TSolderMaskExp>(9).SetExpansion(7 * kGeometryMil);
  OnlyRule<TPasteMaskExp>(8).SetExpansion(3 * kGeometryMil);
  part->LinkRule(&Board->GetDesignRuleSet(), 9, 1);
  part->LinkRule(&Board->GetDesignRuleSet(), 8, 1);
  TElecPad* follows = part->FindPadByName("1");
  follows->SetSolderFromRules(1);
  follows->SetPasteFromRules(1);
  for (std::int32_t code : {kTopSolder, kTopPaste}) Board->GetLayerStack().GetLayer(code)->SetPlot(1);

  struct Case {
    std::int32_t Layer;
    const char* Pad;
    std::int32_t Diameter;
  };
  for (const Case& c : {Case{kTopSolder, "1", 74 * kGeometryMil}, Case{kTopSolder, "2", 68 * kGeometryMil},
                        Case{kTopPaste, "1", 54 * kGeometryMil}, Case{kTopPaste, "2", 56 * kGeometryMil}}) {
    SCOPED_TRACE(std::to_string(c.Layer) + " pad " + c.Pad);
    const TGerberImage image = Read(c.Layer);
    const TPoint at = part->FindPadByName(c.Pad)->GetPosition();
    int seen = 0;
    for (const auto& f : image.Flashes) {
      if (!Near(f.At, at, 100)) continue;
      ++seen;
      const TReadAperture& a = image.ApertureOf(f.D);
      EXPECT_EQ(a.Shape, 'C');
      EXPECT_NEAR(a.X, c.Diameter, 10) << Describe(a);
    }
    EXPECT_EQ(seen, 1);
  }
}

// An internal plane (negative) where two drilled pads and a via have no copper
// (their shapes there are 0 x 0): the pad of another net and the via are cleared
// by hole + 2 x the plane clearance, the pad of the plane's net is relieved.
TEST_F(GerberGeometryTest, DrillsWithoutPlaneCopperAreClearedOrRelievedOnThePlane) {
  constexpr std::int32_t kPlane = 40;
  TLayer& plane = *Board->GetLayerStack().GetLayer(kPlane);
  plane.SetLayerType(3);
  plane.SetEnabled(1);
  plane.SetPlot(1);
  plane.AddNetName("GND");
  TSingleNet& gnd = NewNet("GND");
  TSingleNet& signal = NewNet("S");
  TPlaneClearance& clearance = OnlyRule<TPlaneClearance>(17);
  clearance.SetMinClearance(20 * kGeometryMil);
  TPlaneConnect& connect = OnlyRule<TPlaneConnect>(15);
  connect.SetConnectStyle(0);
  connect.SetConductorWidth(10 * kGeometryMil);
  connect.SetConductorCount(4);
  connect.SetAirGap(10 * kGeometryMil);
  connect.SetExpansion(10 * kGeometryMil);
  for (TSingleNet* net : {&gnd, &signal}) {
    net->LinkRule(&Board->GetDesignRuleSet(), 17, 1);
    net->LinkRule(&Board->GetDesignRuleSet(), 15, 1);
  }
  TFootprint& footprint = NewFootprint("TH");
  for (const auto& [name, x] : {std::pair{"1", 0}, std::pair{"2", 300 * kGeometryMil}}) {
    TPad* pad = AddPad(footprint, name, {x, 0});
    pad->SetSMD(0);
    pad->SetHoleSize(30 * kGeometryMil);
    pad->SetHoleYSize(30 * kGeometryMil);
    TPadModule& stack = *pad->GetPadModule();
    stack.SetStackMode(kStackFull);
    TPan none;
    none.SetXSize(0);
    none.SetYSize(0);
    stack.AddPanForLayer(&none, kPlane);
  }
  TPCBComponent* part = Place(footprint, "J1", {1000 * kGeometryMil, 1000 * kGeometryMil});
  TElecPad* other = part->FindPadByName("1");
  TElecPad* own = part->FindPadByName("2");
  signal.AddPad(other);
  gnd.AddPad(own);
  // Joined to the plane as a board file may hold it (the editor sets the flag only
  // where the pad has a shape).
  own->SetAllPlaneFlags(1);
  // A through via of net S whose middle shape is 0 x 0.
  TVia style;
  style.SetName("Drill only");
  style.SetHoleSize(30 * kGeometryMil);
  style.SetStartLayer(kTopLayer);
  style.SetEndLayer(kBottomLayer);
  style.SetThrough(1);
  style.SetStackMode(kStackTopMiddleBottom);
  style.GetPan(0)->SetXSize(0);
  style.GetPan(0)->SetYSize(0);
  Board->GetViaGroup().AddCopy(&style);
  auto via = std::make_unique<TElecVia>();
  via->SetViaGroup(&Board->GetViaGroup());
  via->SetViaStyleID(Board->GetViaGroup().GetCount());
  via->SetPosition({1600 * kGeometryMil, 1000 * kGeometryMil});
  via->SetNetID(signal.GetNetID());
  signal.AddNewTrack()->AddViaObject(std::move(via));
  ASSERT_EQ(signal.GetTrack(0)->GetVia(0)->GetHoleSize(), 30 * kGeometryMil);

  const TGerberImage image = Read(kPlane);
  const auto flashAt = [&](TPoint at) -> const TReadAperture* {
    for (const auto& f : image.Flashes)
      if (Near(f.At, at, 100)) return &image.ApertureOf(f.D);
    return nullptr;
  };
  const TReadAperture* cleared = flashAt(other->GetPosition());
  ASSERT_NE(cleared, nullptr) << "the pad of another net is not cleared";
  EXPECT_EQ(cleared->Shape, 'C');
  EXPECT_NEAR(cleared->X, 70 * kGeometryMil, 10);
  const TReadAperture* relieved = flashAt(own->GetPosition());
  ASSERT_NE(relieved, nullptr) << "the pad of the plane's net has no relief";
  EXPECT_EQ(relieved->Shape, 'M');
  const TReadAperture* viaCleared = flashAt({1600 * kGeometryMil, 1000 * kGeometryMil});
  ASSERT_NE(viaCleared, nullptr) << "the via is not cleared";
  EXPECT_EQ(viaCleared->Shape, 'C');
  EXPECT_NEAR(viaCleared->X, 70 * kGeometryMil, 10);
}

// Vias in the solder masks: covered unless the via is a test point of that side or
// its style opens it there; the style's flags open every via of the style.
TEST_F(GerberGeometryTest, ViasAreOpenedInASolderMaskOnlyAsTestPointsOrByTheirStyle) {
  const auto addStyle = [&](const char* name, std::uint8_t top, std::uint8_t bottom) {
    TVia style;
    style.SetName(name);
    style.SetHoleSize(12 * kGeometryMil);
    style.SetThrough(1);
    style.GetPan(0)->SetShape(kPanRound);
    style.GetPan(0)->SetXSize(24 * kGeometryMil);
    style.GetPan(0)->SetYSize(24 * kGeometryMil);
    style.SetTentTop(top);
    style.SetTentBottom(bottom);
    Board->GetViaGroup().AddCopy(&style);
    return Board->GetViaGroup().GetCount();
  };
  const std::int32_t plain = addStyle("Plain", 0, 0), openTop = addStyle("Open top", 1, 0);
  TSingleNet& net = NewNet("S");
  TTrack& track = *net.AddNewTrack();
  struct Case {
    const char* Name;
    std::int32_t Style;
    std::uint8_t TestTop, TestBottom;
    bool Top, Bottom;  // opened in that mask
  };
  const Case cases[] = {
      {"plain", plain, 0, 0, false, false},
      {"style open on top", openTop, 0, 0, true, false},
      {"test point on top", plain, 1, 0, true, false},
      {"test point on the bottom", plain, 0, 1, false, true},
      {"both", openTop, 0, 1, true, true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    auto via = std::make_unique<TElecVia>();
    via->SetViaGroup(&Board->GetViaGroup());
    via->SetViaStyleID(cases[i].Style);
    via->SetPosition({static_cast<std::int32_t>(1000 + 100 * i) * kGeometryMil, 1000 * kGeometryMil});
    via->SetNetID(net.GetNetID());
    via->SetTestPointTop(cases[i].TestTop);
    via->SetTestPointBottom(cases[i].TestBottom);
    track.AddViaObject(std::move(via));
  }
  for (std::int32_t code : {kTopSolder, kBottomSolder}) Board->GetLayerStack().GetLayer(code)->SetPlot(1);
  const TGerberImage top = Read(kTopSolder), bottom = Read(kBottomSolder);
  const auto opened = [&](const TGerberImage& image, TPoint at) {
    for (const auto& f : image.Flashes) {
      if (!Near(f.At, at, 100)) continue;
      const TReadAperture& a = image.ApertureOf(f.D);
      EXPECT_TRUE(a.Shape == 'C' && std::llabs(a.X - 24 * kGeometryMil) <= 10) << Describe(a);
      return true;
    }
    return false;
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].Name);
    const TPoint at = track.GetVia(static_cast<std::int32_t>(i))->GetPosition();
    EXPECT_EQ(opened(top, at), cases[i].Top);
    EXPECT_EQ(opened(bottom, at), cases[i].Bottom);
  }
}

// 80 x 40 mil rectangular pads whose copper lies 50 mil right of the hole, on
// components of either side at odd and straight angles: the file draws each where
// the board draws it (the pad shape's own drawing points, at the hole moved by the
// offset, turned and mirrored as on the screen).
TEST_F(GerberGeometryTest, PadsOfEitherSideAndOffsetCopperStandWhereTheBoardDrawsThem) {
  TFootprint& footprint = NewFootprint("P");
  TPad* pad = AddPad(footprint, "1", {0, 0});
  pad->SetSMD(1);
  TPadModule& stack = *pad->GetPadModule();
  stack.GetPan(0)->SetShape(kPanRectangle);
  stack.GetPan(0)->SetXSize(80 * kGeometryMil);
  stack.GetPan(0)->SetYSize(40 * kGeometryMil);
  stack.SetOffsetX(50 * kGeometryMil);
  struct Case {
    std::uint8_t Side;
    double Turn;  // degrees
  };
  const Case cases[] = {{1, 150}, {0, 30}, {0, 150}, {1, 0}, {0, 90}};
  std::vector<TPCBComponent*> parts;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    TPCBComponent* part = Place(footprint, "P", {1000 * kGeometryMil, static_cast<std::int32_t>(1000 + 500 * i) * kGeometryMil});
    part->Rotate(0, 0, 1, cases[i].Turn);
    if (cases[i].Side == 0) part->SetSide(0);
    parts.push_back(part);
  }
  for (std::int32_t code : {kTopLayer, kBottomLayer}) Board->GetLayerStack().GetLayer(code)->SetPlot(1);
  const TGerberImage top = Read(kTopLayer), bottom = Read(kBottomLayer);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("side " + std::to_string(cases[i].Side) + " at " + std::to_string(cases[i].Turn));
    const TElecPad& placed = *parts[i]->GetPad(0);
    const TGerberImage& image = placed.GetSide() == 1 ? top : bottom;
    const TPoint copper{placed.GetPosition().X + 50 * kGeometryMil, placed.GetPosition().Y};
    TPadFigure figure;
    stack.GetPan(0)->ComputeDrawPoints(copper, placed.GetRotation(), placed.GetSide(), 0, figure);
    const auto& p = figure.Points;
    if (std::fmod(cases[i].Turn, 90) == 0) {
      // Flashed at the copper's centre, the rectangle's sides as drawn.
      const std::int64_t w = std::max({p[0].X, p[1].X, p[2].X, p[3].X}) - std::min({p[0].X, p[1].X, p[2].X, p[3].X});
      const std::int64_t h = std::max({p[0].Y, p[1].Y, p[2].Y, p[3].Y}) - std::min({p[0].Y, p[1].Y, p[2].Y, p[3].Y});
      bool seen = false;
      for (const auto& f : image.Flashes) {
        if (!Near(f.At, copper, 100)) continue;
        seen = true;
        const TReadAperture& a = image.ApertureOf(f.D);
        EXPECT_EQ(a.Shape, 'R');
        EXPECT_NEAR(a.X, w, 10);
        EXPECT_NEAR(a.Y, h, 10);
      }
      EXPECT_TRUE(seen) << "no flash at the copper";
      continue;
    }
    // Filled as a region of the drawn corners: square, as the board draws it.
    const auto region = std::find_if(image.Regions.begin(), image.Regions.end(), [&](const auto& r) {
      return !r.Points.empty() && Near(r.Points.front(), copper, 100 * kGeometryMil);
    });
    ASSERT_NE(region, image.Regions.end()) << "no region at the copper";
    EXPECT_EQ(region->Points.size(), 5u);  // four corners, closed
    for (int k = 0; k < 4; ++k) {
      const bool found = std::any_of(region->Points.begin(), region->Points.end(),
                                     [&](TPoint e) { return Near(e, p[k], 20); });
      EXPECT_TRUE(found) << "corner " << k << " at " << p[k].X << ", " << p[k].Y;
    }
  }
}

// Written without a window (no layer stack set up for drawing, as a program that
// opens a board only to write its outputs): a surface-mount pad of a bottom-side
// component lands in the bottom copper, mask and paste files only, and one of the
// top side in the top files only, straight or turned.
TEST_F(GerberGeometryTest, BottomPadsWrittenWithoutAWindowStayOnTheBottom) {
  DrawingContext.CurrentLayerStack = nullptr;
  TFootprint& footprint = NewFootprint("S");
  TPad* pad = AddPad(footprint, "1", {0, 0});
  pad->SetSMD(1);
  pad->GetPadModule()->GetPan(0)->SetShape(kPanRectangle);
  pad->GetPadModule()->GetPan(0)->SetXSize(80 * kGeometryMil);
  pad->GetPadModule()->GetPan(0)->SetYSize(40 * kGeometryMil);
  struct Case {
    std::uint8_t Side;
    double Turn;
  };
  const Case cases[] = {{1, 0}, {0, 0}, {1, 30}, {0, 30}};
  std::vector<TPoint> at;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    TPCBComponent* part = Place(footprint, "S", {1000 * kGeometryMil, static_cast<std::int32_t>(1000 + 500 * i) * kGeometryMil});
    part->Rotate(0, 0, 1, cases[i].Turn);
    if (cases[i].Side == 0) part->SetSide(0);
    at.push_back(part->GetPad(0)->GetPosition());
  }
  const std::int32_t top[] = {kTopLayer, kTopSolder, kTopPaste};
  const std::int32_t bottom[] = {kBottomLayer, kBottomSolder, kBottomPaste};
  for (std::int32_t code : top) Board->GetLayerStack().GetLayer(code)->SetPlot(1);
  for (std::int32_t code : bottom) Board->GetLayerStack().GetLayer(code)->SetPlot(1);
  // Whether the file draws something about the point: a flash or a region corner.
  const auto drawsAt = [&](const TGerberImage& image, TPoint p) {
    const auto close = [&](TPoint q) { return Near(q, p, 60 * kGeometryMil); };
    return std::any_of(image.Flashes.begin(), image.Flashes.end(), [&](const auto& f) { return close(f.At); }) ||
           std::any_of(image.Regions.begin(), image.Regions.end(),
                       [&](const auto& r) { return std::any_of(r.Points.begin(), r.Points.end(), close); });
  };
  for (int side = 0; side < 2; ++side) {
    for (std::int32_t code : side == 1 ? top : bottom) {
      const TGerberImage image = Read(code);
      for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(drawsAt(image, at[i]), cases[i].Side == side)
            << "layer " << code << ", side " << int(cases[i].Side) << " at " << cases[i].Turn;
    }
  }
  EXPECT_EQ(DrawingContext.CurrentLayerStack, nullptr) << "the writer left its layer stack behind";
}

// Arcs whose ends the 2:4 digits make one point: a 0.1 degree track arc, a
// 0.008 degree arc of the board outline and a 1 degree free arc of 2 mil radius.
// None may read as a full circle; each still joins its ends. A quarter track arc
// stays an arc; the file sets linear interpolation before its first draw.
TEST_F(GerberGeometryTest, ArcsShorterThanTheDigitsAreNoFullCircles) {
  Setup.SetFormat(1);  // 2:4, 0.1 mil
  TSingleNet& net = NewNet("A");
  TTrack& track = *net.AddNewTrack();
  const TPoint c{10000000, 10000000};
  TDataTrackSeg tiny;
  tiny.SetSeqNo(1);
  tiny.SetLayer(kTopLayer);
  tiny.SetWidth(8 * kGeometryMil);
  tiny.SetIsArc(1);
  tiny.SetArcCenter(c);
  tiny.SetRadius(20 * kGeometryMil);
  tiny.SetStartPoint({c.X + 20 * kGeometryMil, c.Y});
  tiny.SetEndPoint({c.X + 20 * kGeometryMil, c.Y + 349});  // 0.1 degree
  track.AddSeg(&tiny);
  TDataTrackSeg quarter;
  quarter.SetSeqNo(2);
  quarter.SetLayer(kTopLayer);
  quarter.SetWidth(8 * kGeometryMil);
  quarter.SetIsArc(1);
  quarter.SetArcCenter(c);
  quarter.SetRadius(20 * kGeometryMil);
  quarter.SetStartPoint({c.X + 20 * kGeometryMil, c.Y + 349});
  quarter.SetEndPoint({c.X, c.Y + 20 * kGeometryMil});
  track.AddSeg(&quarter);
  TPCBBoardOutLine& outline = *Board->GetBoardSystem().GetBoardOutLine();
  TBasicLine edge;
  edge.SetStartPoint({0, 0});
  edge.SetEndPoint({5000000, 0});
  outline.AddLine(&edge);
  TBasicLine corner;
  corner.SetIsArc(1);
  corner.SetCenterPoint({5000000, 3000000});
  corner.SetRadius(3000000);
  corner.SetArcDirection(TDataBasicLine::kCounterClockwise);
  corner.SetStartPoint({5000000, 0});
  corner.SetEndPoint({5000400, 0});  // 0.008 degree on a 300 mil radius
  outline.AddLine(&corner);
  TPCBArc free;
  free.SetLayer(kTopLayer);
  free.SetWidth(5 * kGeometryMil);
  free.SetGeometry({20000000, 20000000}, 2 * kGeometryMil, 0, 10000);
  Board->GetPlanarSystem().AddArc(&free, 0);
  Board->GetLayerStack().GetLayer(kTopLayer)->SetPlot(1);
  const TGerberImage image = Read(kTopLayer);

  int quarters = 0;
  for (const auto& a : image.Arcs) {
    EXPECT_FALSE(a.From == a.To) << "a full circle at " << a.From.X << ", " << a.From.Y;
    quarters += Near(a.From, {c.X + 20 * kGeometryMil, c.Y}, 1000) && Near(a.To, {c.X, c.Y + 20 * kGeometryMil}, 1000);
  }
  EXPECT_EQ(quarters, 1);
  const auto joined = [&](TPoint from, TPoint to) {
    return std::any_of(image.Strokes.begin(), image.Strokes.end(), [&](const auto& s) {
      return (Near(s.From, from, 1000) && Near(s.To, to, 1000)) || (Near(s.From, to, 1000) && Near(s.To, from, 1000));
    });
  };
  EXPECT_TRUE(joined(tiny.GetStartPoint(), tiny.GetEndPoint()));
  EXPECT_TRUE(joined({5000000, 0}, {5000400, 0}));
  EXPECT_TRUE(joined({20000000 + 2 * kGeometryMil, 20000000}, {20000000 + 2 * kGeometryMil, 20000349}));
}

// Through-hole pads of net A on a mid signal layer and a split plane layer without
// "include unconnected mid-layer pads": kept where copper of the layer reaches
// them (a track of their net passing through, a line of another net, a track of
// another net ending on them, a split region of their own net that the layer does
// not list), left off where nothing does.
TEST_F(GerberGeometryTest, MidLayerPadsStayWhereTheLayersCopperReachesThem) {
  constexpr std::int32_t kMid = 5, kSplit = 6;
  TLayerStack& layers = Board->GetLayerStack();
  for (const auto& [code, type] : {std::pair{kMid, 2}, std::pair{kSplit, 4}}) {
    TLayer& layer = *layers.GetLayer(code);
    layer.SetLayerType(static_cast<std::uint8_t>(type));
    layer.SetEnabled(1);
    layer.SetPlot(1);
  }
  layers.GetLayer(kSplit)->AddNetName("B");
  TSingleNet& a = NewNet("A");
  TSingleNet& b = NewNet("B");
  TFootprint& footprint = NewFootprint("TH");
  TPad* pad = AddPad(footprint, "1", {0, 0});
  pad->SetSMD(0);
  pad->SetHoleSize(30 * kGeometryMil);
  pad->SetHoleYSize(30 * kGeometryMil);
  pad->GetPadModule()->GetPan(0)->SetXSize(60 * kGeometryMil);
  pad->GetPadModule()->GetPan(0)->SetYSize(60 * kGeometryMil);
  std::vector<TPoint> at;
  for (int k = 0; k < 5; ++k) {
    at.push_back({(1000 + 500 * k) * kGeometryMil, 1000 * kGeometryMil});
    a.AddPad(Place(footprint, "K", at.back())->GetPad(0));
  }
  const auto segment = [&](TSingleNet& net, TPoint from, TPoint to) {
    TDataTrackSeg seg;
    seg.SetSeqNo(1);
    seg.SetLayer(kMid);
    seg.SetWidth(8 * kGeometryMil);
    seg.SetStartPoint(from);
    seg.SetEndPoint(to);
    net.AddNewTrack()->AddSeg(&seg);
  };
  segment(a, {at[0].X - 100 * kGeometryMil, at[0].Y}, {at[0].X + 100 * kGeometryMil, at[0].Y});  // through pad 0
  TPCBLine line;  // a line of net B ending on pad 1
  line.SetLayer(kMid);
  line.SetWidth(8 * kGeometryMil);
  line.SetStartPoint({at[1].X, at[1].Y + 200 * kGeometryMil});
  line.SetEndPoint(at[1]);
  b.AddLine(&line, 0);
  segment(b, {at[2].X, at[2].Y - 200 * kGeometryMil}, at[2]);  // a track of net B ending on pad 2
  TPCBSplitMixPlane region;  // net A's region round pad 4 on the split plane
  region.SetLayer(kSplit);
  region.SetNetName("A");
  region.SetNetId(a.GetNetID());
  const TPoint corners[] = {{at[4].X - 100 * kGeometryMil, at[4].Y - 100 * kGeometryMil}, {at[4].X + 100 * kGeometryMil, at[4].Y - 100 * kGeometryMil},
                            {at[4].X + 100 * kGeometryMil, at[4].Y + 100 * kGeometryMil}, {at[4].X - 100 * kGeometryMil, at[4].Y + 100 * kGeometryMil}};
  for (int k = 0; k < 4; ++k) {
    TBasicLine edge;
    edge.SetStartPoint(corners[k]);
    edge.SetEndPoint(corners[(k + 1) % 4]);
    region.AddLine(&edge);
  }
  Board->GetSplitMixPlaneSystem().AddPlane(&region);

  const auto flashed = [](const TGerberImage& image, TPoint p) {
    return std::any_of(image.Flashes.begin(), image.Flashes.end(), [&](const auto& f) { return Near(f.At, p, 100); });
  };
  const TGerberImage mid = Read(kMid), split = Read(kSplit);
  const bool onMid[] = {true, true, true, false, false};
  const bool onSplit[] = {false, false, false, false, true};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(flashed(mid, at[k]), onMid[k]) << "pad " << k << " on the mid layer";
    EXPECT_EQ(flashed(split, at[k]), onSplit[k]) << "pad " << k << " on the split plane";
  }
}

}  // namespace
}  // namespace board
