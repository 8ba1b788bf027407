// The pour driver on a small board: relief spokes and direct connection for
// pads of the pour's net, plain obstacles for other nets, merged keep-out
// lines, other pours as obstacles, the self-crossing refusal, a net without a
// polygon-connect link, and a fill through the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/BackgroundPourFill.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/document/tests/DatabaseFixtures.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/pour/Obstacle.h"
#include "board/model/pour/tests/ObstacleProbe.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "board/model/tracks/Track.h"
#include "platform/MessageBox.h"
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include "board/model/tracks/tests/TrackFixtures.h"
#pragma GCC diagnostic pop

namespace board {
namespace {

// A 2000000 square board with the nets GND and SIG, a round pad of 400000 at
// (1000000, 1000000) and a GND pour on the top layer over the whole board.
struct PourBoard {
  TBrevanDatabase db;
  FootprintPad footprint{{0, 0}, 400000, 400000, kPanRound, 200000};
  TElecPad pad;
  TSingleNet* gnd = nullptr;
  TSingleNet* sig = nullptr;

  PourBoard() {
    TNetClass& all = *db.GetNetSystem().FindClassByID(0);
    gnd = all.AddNewNet();
    gnd->SetName("GND");
    sig = all.AddNewNet();
    sig->SetName("SIG");
    Place(pad, footprint.pad, {1000000, 1000000}, 0, 1);
    db.GetDesignRuleSet().GetDefaultClearance()->SetGap(100000);
  }
  void PadOn(TSingleNet* net) {
    pad.SetNetID(net->GetNetID());
    net->AddPad(&pad);
  }
  TSmartCopper* AddPour(std::int32_t netID, TPoint a, TPoint b) {
    TSmartCopper pour;
    pour.SetLayer(1);
    pour.SetNetId(netID);
    pour.SetTrackWidth(100000);
    pour.SetGridSize(100000);
    Rectangle(*pour.GetOutLine(), a, b);
    pour.CopyOutLineToPourOutLine();
    TSmartCopperSystem& pours = db.GetSmartCopperSystem();
    pours.AddSmartCopper(&pour);
    return pours.GetSmartCopper(pours.GetSmartCopperCount() - 1);
  }
  void Relief(std::uint8_t style, std::uint8_t angle, std::uint8_t count) {
    TPolygonConnect* rule = db.GetDesignRuleSet().GetDefaultPolygonConnect();
    rule->SetConnectStyle(style);
    rule->SetReliefAngle(angle);
    rule->SetConductorCount(count);
    rule->SetConductorWidth(50000);
    db.ApplyRules();
  }
  // The rules applied, and the pad of the board's via style on the pour's layer.
  void ViaShape(std::uint8_t shape, std::int32_t x, std::int32_t y) {
    db.ApplyRules();
    TPan* style = db.GetViaGroup().FindViaByID(1)->GetPan(0);
    style->SetShape(shape);
    style->SetXSize(x);
    style->SetYSize(y);
  }
  static std::int32_t Connections(const TSmartCopper& pour) {
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < pour.GetSmallCopperCount(); ++i) n += pour.GetSmallCopper(i)->GetConnection();
    return n;
  }
};

TEST(DealSmartCopper, PadsOfThePoursNet) {
  struct Case {
    const char* Name;
    std::uint8_t Style, Angle, Count;
    std::int32_t Obstacles, Pieces, Lines;
  };
  const Case cases[] = {
      {"relief, 90 degrees, 4 spokes", 0, 1, 4, 1, 1, 4},
      {"relief, 45 degrees, 2 spokes", 0, 0, 2, 1, 1, 2},
      {"direct connection", 1, 1, 4, 0, 1, -1},
      {"no connection", 2, 1, 4, 1, 0, 0},
  };
  for (const Case& c : cases) {
    PourBoard board;
    board.PadOn(board.gnd);
    board.Relief(c.Style, c.Angle, c.Count);
    TSmartCopper* pour = board.AddPour(board.gnd->GetNetID(), {0, 0}, {2000000, 2000000});
    TDealSmartCopper driver(&board.db);
    ASSERT_EQ(driver.PreparePour(pour), 1) << c.Name;
    EXPECT_EQ(pour->GetObstacleCount(), c.Obstacles) << c.Name;
    ASSERT_EQ(pour->GetSmallCopperCount(), c.Pieces) << c.Name;
    if (c.Lines > 0) {
      const TSmallCopper* spokes = pour->GetSmallCopper(0);
      EXPECT_EQ(spokes->GetConnection(), 1) << c.Name;
      EXPECT_EQ(spokes->GetLineCount(), c.Lines) << c.Name;
      const TPoint end = spokes->GetLine(0)->GetStartPoint();
      if (c.Angle == 1) {
        EXPECT_EQ(end.Y, 1000000) << c.Name;  // on the axis
      } else {
        EXPECT_EQ(end.X - 1000000, end.Y - 1000000) << c.Name;  // on a diagonal
      }
    }
  }
}

// Every pad, via and track obstacle the driver builds, measured against the
// object's true outline with distance code of the test's own: the clearance
// obstacle and the check obstacle (1 mil tighter) lie at least their growth from
// the object and at most that (times the square root of 2 at a rectangle's
// mitred corners); a direct connection's piece is the pad grown by the
// clearance; every relief spoke runs from the pad's centre to the relief's
// edge and no further. Pads round, rectangular and oval, turned by 0, 30 and
// 90 degrees, on the top and on the bottom side (mirrored), of another net (held
// by a component or free) and of the pour's net.
using testing::P;
constexpr double kPourGrowth = 100000 + 100000 / 2;  // clearance + pour width / 2 on the PourBoard
const P kCentre{1000000, 1000000};

TEST(DealSmartCopper, PadObstaclesHoldTheGrownPad) {
  const P c = kCentre;
  struct Kind {
    const char* Name;
    std::uint8_t Shape;
    std::int32_t X, Y;
  };
  const Kind kinds[] = {{"round", kPanRound, 400000, 400000},
                        {"rectangle", kPanRectangle, 600000, 300000},
                        {"oval", kPanRound, 300000, 700000}};
  enum Role { kOther, kOtherFree, kRelief90, kRelief45, kDirect };
  const char* roleNames[] = {"other net", "other net, free pad", "relief 90", "relief 45", "direct"};
  for (const Kind& kind : kinds)
    for (const std::int32_t degrees : {0, 30, 90})
      for (const std::uint8_t side : {std::uint8_t{1}, std::uint8_t{0}})
        for (const Role role : {kOther, kOtherFree, kRelief90, kRelief45, kDirect}) {
          const std::string name = std::string(kind.Name) + ", " + std::to_string(degrees) + " degrees, " +
                                   (side == 1 ? "top" : "bottom") + ", " + roleNames[role];
          PourBoard board;
          FootprintPad footprint{{0, 0}, kind.X, kind.Y, kind.Shape};
          TElecPad pad;
          Place(pad, footprint.pad, {1000000, 1000000}, degrees * 10000, side);
          pad.SetComponentID(role == kOtherFree ? 0 : 7);
          TSingleNet* net = role == kOther || role == kOtherFree ? board.sig : board.gnd;
          pad.SetNetID(net->GetNetID());
          net->AddPad(&pad);
          board.Relief(role == kDirect ? 1 : 0, role == kRelief45 ? 0 : 1, 4);
          ASSERT_NE(pad.GetLayerPan(1), nullptr) << name;
          TSmartCopper* pour = board.AddPour(board.gnd->GetNetID(), {0, 0}, {2000000, 2000000});
          TDealSmartCopper driver(&board.db);
          ASSERT_EQ(driver.PreparePour(pour), 1) << name;

          const bool mirror = side == 0;
          testing::TShapeDistance shape;
          double most = 1;
          if (kind.X == kind.Y) {
            shape = testing::CircleShape(c, kind.X / 2.0);
          } else if (kind.Shape == kPanRectangle) {
            shape = testing::PolygonShape(testing::TurnedRectangle(c, kind.X / 2.0, kind.Y / 2.0, degrees, mirror));
            most = std::numbers::sqrt2;
          } else {
            const double half = (kind.Y - kind.X) / 2.0;
            shape = testing::SlotShape(testing::Turned({c.X, c.Y + half}, c, degrees, mirror),
                                       testing::Turned({c.X, c.Y - half}, c, degrees, mirror), kind.X / 2.0);
          }
          const auto expectGrown = [&](const TPCBBoardOutLine& contour, double growth, const char* what) {
            EXPECT_EQ(testing::GrownFault(contour, shape, c, growth, most), "") << name << ", " << what;
          };
          if (role == kDirect) {
            ASSERT_EQ(pour->GetObstacleCount(), 0) << name;
            ASSERT_EQ(pour->GetSmallCopperCount(), 1) << name;
            expectGrown(*pour->GetSmallCopper(0), kPourGrowth, "direct piece");
            continue;
          }
          ASSERT_EQ(pour->GetObstacleCount(), 1) << name;
          ASSERT_EQ(pour->GetCheckObstacleCount(), 1) << name;
          const TObstacle& relief = *pour->GetObstacle(0);
          expectGrown(relief, kPourGrowth, "obstacle");
          expectGrown(*pour->GetCheckObstacle(0), kPourGrowth - 10000, "check obstacle");
          if (role != kRelief90 && role != kRelief45) {
            EXPECT_EQ(pour->GetSmallCopperCount(), 0) << name;
            continue;
          }
          ASSERT_EQ(pour->GetSmallCopperCount(), 1) << name;
          const TSmallCopper& spokes = *pour->GetSmallCopper(0);
          ASSERT_EQ(spokes.GetLineCount(), 4) << name;
          for (std::int32_t i = 0; i < 4; ++i) {
            const TBasicLine& spoke = *spokes.GetLine(i);
            // Spokes run from an end to the centre or from the centre to an end.
            const TPoint end = spoke.GetStartPoint() == pad.GetPosition() ? spoke.GetEndPoint() : spoke.GetStartPoint();
            EXPECT_LE(testing::ContourDistance(relief, testing::At(end)), 3) << name << ", spoke " << i;
            EXPECT_GT(testing::Length(testing::At(end), c), 0) << name << ", spoke " << i;
          }
          // Reaching the relief's edge, every spoke meets the copper and stays.
          driver.FillPour(pour);
          std::int32_t kept = 0;
          for (std::int32_t i = 0; i < pour->GetSmallCopperCount(); ++i)
            if (pour->GetSmallCopper(i)->GetConnection() == 1) kept += pour->GetSmallCopper(i)->GetLineCount();
          EXPECT_EQ(kept, 4) << name;
        }
}

// A relief pad at the pour outline's left edge (round, radius 200000, relief
// reaching 350000, at x = 1000000): each spoke keeps only its stretch inside
// the outline that starts over the pad. With the centre inside, the left spoke
// ends at the edge (inside the relief, so the fill prunes it); with the centre
// outside but the pad reaching in, only the right spoke is left, from the edge
// into the copper; with the pad outside and only the relief reaching in, no
// spoke is made. No spoke element lies outside the outline, and each starts
// over the pad.
TEST(DealSmartCopper, SpokesStayWithinThePourOutline) {
  const struct {
    const char* Name;
    std::int32_t Left;  // the pour outline's left edge
    std::int32_t Laid, Kept;
  } cases[] = {
      {"centre 10 mil inside the edge", 900000, 4, 3},
      {"centre 10 mil outside, the pad reaching in", 1100000, 1, 1},
      {"the pad outside, its relief reaching in", 1300000, 0, 0},
      {"far inside", 300000, 4, 4},
  };
  for (const auto& c : cases) {
    PourBoard board;
    board.PadOn(board.gnd);
    board.Relief(0, 1, 4);
    TSmartCopper* pour = board.AddPour(board.gnd->GetNetID(), {c.Left, 0}, {2000000, 2000000});
    TDealSmartCopper driver(&board.db);
    ASSERT_EQ(driver.PreparePour(pour), 1) << c.Name;
    ASSERT_EQ(pour->GetObstacleCount(), 1) << c.Name;  // the relief crosses the pour
    std::int32_t laid = 0;
    for (std::int32_t p = 0; p < pour->GetSmallCopperCount(); ++p) {
      const TSmallCopper& piece = *pour->GetSmallCopper(p);
      for (std::int32_t i = 0; i < piece.GetLineCount(); ++i, ++laid) {
        const TPoint a = piece.GetLine(i)->GetStartPoint(), b = piece.GetLine(i)->GetEndPoint();
        EXPECT_GE(std::min(a.X, b.X), c.Left) << c.Name << ", spoke " << i;
        EXPECT_LE(std::min(testing::Length(testing::At(a), kCentre), testing::Length(testing::At(b), kCentre)),
                  200000)
            << c.Name << ", spoke " << i;
      }
    }
    EXPECT_EQ(laid, c.Laid) << c.Name;
    driver.FillPour(pour);
    std::int32_t kept = 0;
    for (std::int32_t p = 0; p < pour->GetSmallCopperCount(); ++p)
      if (pour->GetSmallCopper(p)->GetConnection() == 1) kept += pour->GetSmallCopper(p)->GetLineCount();
    EXPECT_EQ(kept, c.Kept) << c.Name;
  }
}

// Vias round, rectangular and oblong, and tracks of one straight segment, of
// a bend of two and of an arc, measured as the pads are.
TEST(DealSmartCopper, ViaAndTrackObstaclesHoldTheGrownCopper) {
  const P c = kCentre;
  struct Via {
    const char* Name;
    std::uint8_t Shape;
    std::int32_t X, Y;
    testing::TShapeDistance True;
    double Most;
  };
  const Via vias[] = {
      {"round via", kPanRound, 600000, 600000, testing::CircleShape(c, 300000), 1},
      {"rectangular via", kPanRectangle, 600000, 400000,
       testing::PolygonShape(testing::TurnedRectangle(c, 300000, 200000, 0, false)), std::numbers::sqrt2},
      {"oblong via", kPanRound, 600000, 300000, testing::SlotShape({850000, 1000000}, {1150000, 1000000}, 150000), 1},
  };
  for (const Via& v : vias) {
    PourBoard board;
    board.ViaShape(v.Shape, v.X, v.Y);
    TTrack* track = board.sig->AddNewTrack();
    TDataElecVia via;
    via.SetPosition({1000000, 1000000});
    via.SetNetID(board.sig->GetNetID());
    via.SetSeqNo(1);
    track->AddVia(&via);
    track->SetViaGroup(&board.db.GetViaGroup());
    track->UpdateOutlines();
    TSmartCopper* pour = board.AddPour(board.gnd->GetNetID(), {0, 0}, {2000000, 2000000});
    TDealSmartCopper driver(&board.db);
    ASSERT_EQ(driver.PreparePour(pour), 1) << v.Name;
    ASSERT_EQ(pour->GetObstacleCount(), 1) << v.Name;
    ASSERT_EQ(pour->GetCheckObstacleCount(), 1) << v.Name;
    EXPECT_EQ(testing::GrownFault(*pour->GetObstacle(0), v.True, c, kPourGrowth, v.Most), "") << v.Name;
    EXPECT_EQ(testing::GrownFault(*pour->GetCheckObstacle(0), v.True, c, kPourGrowth - 10000, v.Most), "") << v.Name;
  }

  struct Seg {
    TPoint Start, End;
    std::uint8_t IsArc = 0;
    std::int32_t Radius = 0;
  };
  struct Track {
    const char* Name;
    std::vector<Seg> Segs;
    std::vector<testing::TShapeDistance> True;  // one per segment
  };
  const Track tracks[] = {
      {"straight segment", {{{600000, 900000}, {1500000, 1300000}}},
       {testing::SlotShape({600000, 900000}, {1500000, 1300000}, 50000)}},
      {"bend of two segments",
       {{{500000, 1000000}, {1000000, 1000000}}, {{1000000, 1000000}, {1000000, 1500000}}},
       {testing::SlotShape({500000, 1000000}, {1000000, 1000000}, 50000),
        testing::SlotShape({1000000, 1000000}, {1000000, 1500000}, 50000)}},
      {"arc segment of 90 degrees", {{{1500000, 1000000}, {1000000, 1500000}, 1, 500000}},
       {testing::ArcShape(c, 500000, 0, 90, 50000)}},
      {"arc segment of 200 degrees", {{{1500000, 1000000}, {530154, 828990}, 1, 500000}},
       {testing::ArcShape(c, 500000, 0, 200, 50000)}},
  };
  for (const Track& t : tracks) {
    PourBoard board;
    board.db.ApplyRules();
    TTrack* track = board.sig->AddNewTrack();
    std::int32_t seq = 0;
    for (const Seg& s : t.Segs) {
      TDataTrackSeg seg;
      seg.SetLayer(1);
      seg.SetWidth(100000);
      seg.SetNetID(board.sig->GetNetID());
      seg.SetStartPoint(s.Start);
      seg.SetEndPoint(s.End);
      seg.SetIsArc(s.IsArc);
      seg.SetArcCenter({1000000, 1000000});
      seg.SetRadius(s.Radius);
      seg.SetSeqNo(++seq);
      track->AddSeg(&seg);
    }
    track->SetViaGroup(&board.db.GetViaGroup());
    track->UpdateOutlines();
    TSmartCopper* pour = board.AddPour(board.gnd->GetNetID(), {0, 0}, {2000000, 2000000});
    TDealSmartCopper driver(&board.db);
    ASSERT_EQ(driver.PreparePour(pour), 1) << t.Name;
    ASSERT_EQ(pour->GetObstacleCount(), 1) << t.Name;  // a run is one outline
    ASSERT_EQ(pour->GetCheckObstacleCount(), static_cast<std::int32_t>(t.Segs.size())) << t.Name;
    // The inner point: the middle of the first segment's copper.
    const Seg& s = t.Segs.front();
    const P inner = s.IsArc == 1 ? testing::Turned(testing::At(s.Start), c, 45, false)
                                 : P{(s.Start.X + s.End.X) / 2.0, (s.Start.Y + s.End.Y) / 2.0};
    EXPECT_EQ(testing::GrownFault(*pour->GetObstacle(0), testing::UnionOf(t.True), inner, kPourGrowth), "") << t.Name;
    // One check obstacle for each segment, in track order; each goes round its
    // segment's end.
    for (std::size_t i = 0; i < t.Segs.size(); ++i)
      EXPECT_EQ(testing::GrownFault(*pour->GetCheckObstacle(static_cast<std::int32_t>(i)), t.True[i],
                                    testing::At(t.Segs[i].End), kPourGrowth - 10000),
                "")
          << t.Name << ", check " << i;
  }
}

// A via at the end of a run of straight segments, or at a joint after its
// second, is taken into the run's outline only when it is round: the outline
// holds it as a circle of half its X size grown. Square and oblong vias reach
// farther (at their corners, along their length) and keep an obstacle of their
// own. Every point nearer than the growth to the via or the track must lie in
// some obstacle: sampled on a grid around the via, in the band just inside the
// growth, where a round cap on a square via leaves its corners uncovered.
TEST(DealSmartCopper, ViasOfARunKeepTheirShapeGrown) {
  const P v{1000000, 1000000};
  struct Case {
    const char* Name;
    std::uint8_t Shape;
    std::int32_t X, Y;
    bool AtJoint;  // the via sits at the joint of the second and third segments
    std::int32_t Obstacles;
  };
  const Case cases[] = {
      {"square via at the run's end", kPanRectangle, 300000, 300000, false, 2},
      {"square via at a joint", kPanRectangle, 300000, 300000, true, 2},
      {"rectangular via at the run's end", kPanRectangle, 200000, 400000, false, 2},
      {"standing oblong via at the run's end", kPanRound, 200000, 500000, false, 2},
      {"round via at the run's end", kPanRound, 300000, 300000, false, 1},
  };
  for (const Case& c : cases) {
    PourBoard board;
    board.ViaShape(c.Shape, c.X, c.Y);
    // Segments of 10 mil: a diagonal, then along x to the via at (1000000,
    // 1000000); at a joint the run goes on from there along y.
    std::vector<std::pair<TPoint, TPoint>> segs = {{{300000, 700000}, {500000, 1000000}},
                                                   {{500000, 1000000}, {1000000, 1000000}}};
    if (c.AtJoint) segs.push_back({{1000000, 1000000}, {1000000, 1600000}});
    TTrack* track = board.sig->AddNewTrack();
    std::vector<testing::TShapeDistance> copper;
    std::int32_t seq = 0;
    for (const auto& [a, b] : segs) {
      TDataTrackSeg seg;
      seg.SetLayer(1);
      seg.SetWidth(100000);
      seg.SetNetID(board.sig->GetNetID());
      seg.SetStartPoint(a);
      seg.SetEndPoint(b);
      seg.SetSeqNo(++seq);
      track->AddSeg(&seg);
      copper.push_back(testing::SlotShape(testing::At(a), testing::At(b), 50000));
    }
    TDataElecVia via;
    via.SetPosition({1000000, 1000000});
    via.SetNetID(board.sig->GetNetID());
    via.SetSeqNo(++seq);
    track->AddVia(&via);
    track->SetViaGroup(&board.db.GetViaGroup());
    track->UpdateOutlines();
    if (c.Shape == kPanRectangle) {
      copper.push_back(testing::PolygonShape(testing::TurnedRectangle(v, c.X / 2.0, c.Y / 2.0, 0, false)));
    } else {
      const double half = (std::max(c.X, c.Y) - std::min(c.X, c.Y)) / 2.0;
      copper.push_back(testing::SlotShape({v.X, v.Y - half}, {v.X, v.Y + half}, std::min(c.X, c.Y) / 2.0));
    }
    const testing::TShapeDistance shape = testing::UnionOf(copper);
    TSmartCopper* pour = board.AddPour(board.gnd->GetNetID(), {0, 0}, {2000000, 2000000});
    TDealSmartCopper driver(&board.db);
    ASSERT_EQ(driver.PreparePour(pour), 1) << c.Name;
    EXPECT_EQ(pour->GetObstacleCount(), c.Obstacles) << c.Name;
    std::vector<std::vector<P>> rings;
    for (std::int32_t i = 0; i < pour->GetObstacleCount(); ++i)
      rings.push_back(testing::SampleContour(*pour->GetObstacle(i), 256));
    std::int32_t uncovered = 0;
    P first{};
    for (double x = v.X - 500000; x <= v.X + 500000; x += 5000)
      for (double y = v.Y - 500000; y <= v.Y + 500000; y += 5000) {
        const P p{x, y};
        const double d = shape(p);
        if (d < kPourGrowth - 30000 || d > kPourGrowth - 500) continue;
        if (std::none_of(rings.begin(), rings.end(), [&](const std::vector<P>& r) { return testing::InsideRing(r, p); }))
          if (uncovered++ == 0) first = p;
      }
    EXPECT_EQ(uncovered, 0) << c.Name << ": first at (" << first.X << ", " << first.Y << ")";
  }
}

TEST(DealSmartCopper, OtherNetsKeepClearAndFill) {
  PourBoard board;
  board.PadOn(board.sig);
  board.db.ApplyRules();
  TSmartCopper* pour = board.AddPour(board.gnd->GetNetID(), {0, 0}, {2000000, 2000000});
  // Two overlapping keep-out lines of one width become one obstacle.
  TPCBLine line;
  line.SetLayer(73);
  line.SetWidth(20000);
  line.SetStartPoint({100000, 1800000});
  line.SetEndPoint({900000, 1800000});
  board.db.GetPlanarSystem().AddLine(&line, 0);
  line.SetStartPoint({600000, 1800000});
  line.SetEndPoint({1600000, 1800000});
  board.db.GetPlanarSystem().AddLine(&line, 0);
  TDealSmartCopper driver(&board.db);
  ASSERT_EQ(driver.PreparePour(pour), 1);
  EXPECT_EQ(pour->GetObstacleCount(), 2);  // the pad and the merged keep-out line
  EXPECT_EQ(PourBoard::Connections(*pour), 0);
  EXPECT_EQ(pour->GetCheckObstacleCount(), 2);

  driver.FillPour(pour);
  EXPECT_GT(pour->GetSmallCopperCount(), 0);
  EXPECT_EQ(pour->GetObstacleCount(), 0);
}

TEST(DealSmartCopper, OtherPoursAndNetsWithoutLinks) {
  PourBoard board;
  board.PadOn(board.gnd);
  // No rules applied: the net has no polygon-connect link; the rule set's
  // default rule answers for it.
  TSmartCopper* outer = board.AddPour(board.gnd->GetNetID(), {0, 0}, {2000000, 2000000});
  TSmartCopper* other = board.AddPour(board.sig->GetNetID(), {1500000, 0}, {2000000, 500000});
  TSmartCopper* unknown = board.AddPour(4711, {0, 1500000}, {500000, 2000000});  // a pour of an unknown net
  TDealSmartCopper driver(&board.db);
  ASSERT_EQ(driver.PreparePour(outer), 1);
  EXPECT_EQ(PourBoard::Connections(*outer), 1);
  EXPECT_EQ(outer->GetObstacleCount(), 2);  // the pad and the SIG pour
  EXPECT_NE(other, nullptr);
  // The unknown net's own pour is prepared too: other nets keep the fallback
  // clearance, other pours and keep-outs are not asked for.
  EXPECT_EQ(driver.PreparePour(unknown), 1);
  EXPECT_EQ(unknown->GetObstacleCount(), 0);

  TSmartCopper* off = board.AddPour(board.gnd->GetNetID(), {0, 0}, {1000, 1000});
  off->SetLayer(69);  // not copper: no obstacles
  EXPECT_EQ(driver.PreparePour(off), 1);
  EXPECT_EQ(off->GetObstacleCount(), 0);
}

TEST(DealSmartCopper, KeepOutRingsGoToTheRingLists) {
  PourBoard board;
  board.db.ApplyRules();
  TSmartCopper* pour = board.AddPour(board.gnd->GetNetID(), {0, 0}, {2000000, 2000000});
  TPCBArc ring;
  ring.SetLayer(73);
  ring.SetWidth(20000);
  ring.SetGeometry({1000000, 1000000}, 300000, 0, 3600000);
  ring.SetEndPoints({1300000, 1000000}, {1300000, 1000000});
  board.db.GetPlanarSystem().AddArc(&ring, 0);
  TDealSmartCopper driver(&board.db);
  ASSERT_EQ(driver.PreparePour(pour), 1);
  EXPECT_EQ(pour->GetRingObstacleCount(), 1);
  EXPECT_EQ(pour->GetRingIslandCount(), 1);
  EXPECT_EQ(pour->GetObstacleCount(), 0);
}

// Every way of filling a pour keeps its copper off a keep-out ring that lies
// within it: the ring lists collected for the pour reach the engine's fill.
TEST(DealSmartCopper, EveryFillKeepsOffAKeepOutRing) {
  const TPoint centre{1000000, 1000000};
  const std::int32_t radius = 300000, width = 20000;
  struct Case {
    const char* Name;
    void (*Fill)(TBrevanDatabase& db, TSmartCopper* pour);
  };
  const Case cases[] = {
      {"fill", [](TBrevanDatabase& db, TSmartCopper* pour) {
         TDealSmartCopper driver(&db);
         ASSERT_EQ(driver.PreparePour(pour), 1);
         driver.FillPour(pour);
       }},
      {"background fill", [](TBrevanDatabase& db, TSmartCopper* pour) {
         ASSERT_EQ(TDealSmartCopper(&db).PreparePour(pour), 1);
         TBackgroundPourFill fill(&db);
         ASSERT_TRUE(fill.Start(pour));
         while (!fill.Poll(nullptr)) std::this_thread::yield();
       }},
      {"board re-pour", [](TBrevanDatabase& db, TSmartCopper*) { TDealSmartCopper(&db).RepourBoard(2); }},
      {"re-pour of a list", [](TBrevanDatabase& db, TSmartCopper* pour) { TDealSmartCopper(&db).RepourAll({pour}); }},
  };
  for (const Case& c : cases) {
    PourBoard board;
    board.db.ApplyRules();
    TSmartCopper* pour = board.AddPour(board.gnd->GetNetID(), {0, 0}, {2000000, 2000000});
    TPCBArc ring;
    ring.SetLayer(73);
    ring.SetWidth(width);
    ring.SetGeometry(centre, radius, 0, 3600000);
    ring.SetEndPoints({centre.X + radius, centre.Y}, {centre.X + radius, centre.Y});
    board.db.GetPlanarSystem().AddArc(&ring, 0);
    c.Fill(board.db, pour);
    ASSERT_GT(pour->GetSmallCopperCount(), 0) << c.Name;
    // The least gap between the pieces' copper (elements stroked with the
    // line width) and the ring's band, measured on points along the elements.
    double gap = std::numeric_limits<double>::max();
    for (std::int32_t i = 0; i < pour->GetSmallCopperCount(); ++i) {
      const TSmallCopper& piece = *pour->GetSmallCopper(i);
      for (const testing::P p : testing::SampleContour(piece, 256))
        gap = std::min(gap, std::fabs(testing::Length(p, testing::At(centre)) - radius) - width / 2.0 -
                                piece.GetLineWidth() / 2.0);
    }
    // The clearance of 100000, less the rounding of the grown ring's contour.
    EXPECT_GE(gap, 100000 - 100) << c.Name;
    EXPECT_EQ(pour->GetRingObstacleCount() + pour->GetRingIslandCount() + pour->GetCheckObstacleCount(), 0)
        << c.Name;
  }
}

TEST(DealSmartCopper, InnerPoursFirst) {
  PourBoard board;
  board.db.ApplyRules();
  TSmartCopper* outer = board.AddPour(board.gnd->GetNetID(), {0, 0}, {2000000, 2000000});
  TSmartCopper* inner = board.AddPour(board.sig->GetNetID(), {500000, 500000}, {1500000, 1500000});
  std::vector<TSmartCopper*> list = {outer, inner};
  std::vector<TSmartCopper*> working = list;
  EXPECT_EQ(TDealSmartCopper::TakeNextPour(working, list), inner);
  // While the inner pour has no copper the outer one waits.
  EXPECT_EQ(TDealSmartCopper::TakeNextPour(working, list), nullptr);
  EXPECT_EQ(working.size(), 1u);

  TDealSmartCopper driver(&board.db);
  driver.RepourAll(list);
  EXPECT_GT(inner->GetSmallCopperCount(), 0);
  EXPECT_GT(outer->GetSmallCopperCount(), 0);
  EXPECT_EQ(outer->GetObstacleCount(), 0);
}

// The least gap between the copper of one pour's pieces and the other's (each
// piece its contour stroked with its line width and filled inside), measured from
// points along the contours of both; negative where they overlap.
double LeastCopperGap(const TSmartCopper& a, const TSmartCopper& b) {
  double gap = std::numeric_limits<double>::max();
  for (const auto& [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}})
    for (std::int32_t i = 0; i < to->GetSmallCopperCount(); ++i) {
      const TSmallCopper& piece = *to->GetSmallCopper(i);
      const testing::TShapeDistance copper = testing::PolygonShape(testing::SampleContour(piece, 16));
      for (std::int32_t k = 0; k < from->GetSmallCopperCount(); ++k) {
        const TSmallCopper& near = *from->GetSmallCopper(k);
        for (const testing::P p : testing::SampleContour(near, 16))
          gap = std::min(gap, copper(p) - piece.GetLineWidth() / 2.0 - near.GetLineWidth() / 2.0);
      }
    }
  return gap;
}

void PourAndFill(TBrevanDatabase& db, TSmartCopper* pour) {
  TDealSmartCopper driver(&db);
  ASSERT_EQ(driver.PreparePour(pour), 1);
  driver.FillPour(pour);
}

// Two pours of different nets, each inside the other's outline grown by the
// clearance and the half widths: the later in the board's list takes the place,
// whichever way they are poured; the earlier is poured around it and is left
// without copper.
TEST(PourEachInside, TheLaterPourTakesThePlaceAndTheOtherIsPouredAroundIt) {
  struct Case {
    const char* Name;
    void (*Pour)(TBrevanDatabase& db, TSmartCopper* earlier, TSmartCopper* later);
  };
  const Case cases[] = {
      {"poured in board order", [](TBrevanDatabase& db, TSmartCopper* earlier, TSmartCopper* later) {
         PourAndFill(db, earlier);
         PourAndFill(db, later);
       }},
      {"poured the other way round", [](TBrevanDatabase& db, TSmartCopper* earlier, TSmartCopper* later) {
         PourAndFill(db, later);
         PourAndFill(db, earlier);
       }},
      {"the board re-poured", [](TBrevanDatabase& db, TSmartCopper*, TSmartCopper*) {
         TDealSmartCopper(&db).RepourBoard(2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PourBoard board;
    board.db.ApplyRules();
    TSmartCopper* earlier = board.AddPour(board.gnd->GetNetID(), {0, 0}, {2000000, 2000000});
    TSmartCopper* later = board.AddPour(board.sig->GetNetID(), {50000, 30000}, {1950000, 2000000});
    c.Pour(board.db, earlier, later);
    EXPECT_GT(later->GetSmallCopperCount(), 0);
    EXPECT_EQ(earlier->GetSmallCopperCount(), 0);
    // The clearance of 100000, less the rounding of the grown outline.
    EXPECT_GE(LeastCopperGap(*earlier, *later), 100000 - 100);
  }
}

TEST(DealSmartCopper, SelfCrossingOutlineIsRefused) {
  PourBoard board;
  board.db.GetBoardOption().SetUnit(1);
  TSmartCopper* pour = board.AddPour(board.gnd->GetNetID(), {0, 0}, {10, 10});
  TPCBBoardOutLine& outline = *pour->GetPourOutLine();
  outline.ClearAndFree();
  // A bow tie; the location named is where the second element of the first
  // crossing pair starts, (2469134, 0).
  const TPoint corners[4] = {{0, 0}, {2469134, 4000000}, {2469134, 0}, {0, 4000000}};
  for (int i = 0; i < 4; ++i) {
    TBasicLine side;
    side.SetStartPoint(corners[i]);
    side.SetEndPoint(corners[(i + 1) % 4]);
    outline.AddLine(&side);
  }
  platform::ScriptedMessageBox box;
  platform::ScopedMessageBoxHandler handler(&box);
  TDealSmartCopper driver(&board.db);
  EXPECT_EQ(driver.PreparePour(pour), 0);
  ASSERT_EQ(box.Asked().size(), 1u);
  EXPECT_EQ(box.Asked()[0].Text,
            "Sorroy  SmartCopper OutLine Cross Error ,Can not SmartCopper!Location: X= 246mil, Location: Y= 0mil, ");
  EXPECT_EQ(box.Asked()[0].Icon, platform::MsgIcon::Question);
  EXPECT_EQ(pour->GetObstacleCount(), 0);
}

// A 10-mil segment of the net from (1000000, 1000000) to (1500000, 1000000) on
// the top layer, with a teardrop at each end chosen by the flags: the start's
// from the pad centre at the start, its base 100000 along, its tip at 1300000;
// the end's mirrored.
void AddSegmentWithTearDrops(TSingleNet& net, std::uint8_t atStart, std::uint8_t atEnd, std::uint8_t kind) {
  TDataTrackSeg seg;
  seg.SetLayer(1);
  seg.SetWidth(100000);
  seg.SetNetID(net.GetNetID());
  seg.SetStartPoint({1000000, 1000000});
  seg.SetEndPoint({1500000, 1000000});
  seg.SetTearDropAtStart(atStart);
  seg.SetTearDropAtEnd(atEnd);
  const struct { std::uint8_t Which; std::int32_t Pad, Base, Tip; } drops[] = {{1, 1000000, 1100000, 1300000},
                                                                              {2, 1500000, 1400000, 1200000}};
  for (const auto& d : drops) {
    TDataTearDrop* drop = seg.GetTearDrop(d.Which);
    drop->SetKind(kind);
    drop->SetWidth(300000);
    drop->SetAnchor({d.Pad, 1000000});
    drop->SetStartPoint({d.Base, 1000000});
    drop->SetEndPoint({d.Tip, 1000000});
  }
  net.AddNewTrack()->AddSeg(&seg);
}

TEST(DealSmartCopper, TearDropsGetObstaclesOfTheirOwn) {
  struct Case {
    const char* Name;
    bool OwnNet;
    std::uint8_t AtStart, AtEnd, Kind, PourOverSameNet;
    std::int32_t Obstacles, Checks;
  };
  // One obstacle for the run of the segment, one per teardrop; check obstacles
  // only for segments.
  const Case cases[] = {
      {"no teardrop flags", false, 0, 0, kTearDropStraight, 0, 1, 1},
      {"start teardrop", false, 1, 0, kTearDropStraight, 0, 2, 1},
      {"both ends, arc teardrops", false, 1, 1, kTearDropArc, 0, 3, 1},
      {"outline kind 0", false, 1, 1, 0, 0, 1, 1},
      {"own net poured over", true, 1, 1, kTearDropStraight, 1, 0, 0},
  };
  for (const Case& c : cases) {
    PourBoard board;
    board.db.ApplyRules();
    AddSegmentWithTearDrops(c.OwnNet ? *board.gnd : *board.sig, c.AtStart, c.AtEnd, c.Kind);
    TSmartCopper* pour = board.AddPour(board.gnd->GetNetID(), {0, 0}, {2000000, 2000000});
    pour->SetPourOverSameNet(c.PourOverSameNet);
    TDealSmartCopper driver(&board.db);
    ASSERT_EQ(driver.PreparePour(pour), 1) << c.Name;
    EXPECT_EQ(pour->GetObstacleCount(), c.Obstacles) << c.Name;
    EXPECT_EQ(pour->GetCheckObstacleCount(), c.Checks) << c.Name;
    for (std::int32_t i = 1; i < pour->GetObstacleCount(); ++i) {
      const TObstacle& drop = *pour->GetObstacle(i);
      for (std::int32_t k = 0; k < drop.GetLineCount(); ++k) EXPECT_EQ(drop.GetLine(k)->GetIsArc(), 0) << c.Name;
    }
  }
}

TEST(DealSmartCopper, ProgressNamesEachNetCollectedFrom) {
  PourBoard board;
  board.db.ApplyRules();
  TSmartCopper* pour = board.AddPour(board.gnd->GetNetID(), {0, 0}, {2000000, 2000000});
  std::vector<std::string> texts;
  const TRun_SmartCopper::TProgress progress = [&](const std::string& text) { texts.push_back(text); };
  TDealSmartCopper driver(&board.db);
  ASSERT_EQ(driver.PreparePour(pour, &progress), 1);
  // The free shapes, tracks, vias and teardrops, then the arcs: two passes.
  const std::vector<std::string> all = {"Processing Net(1 of 3)No Net", "Processing Net(2 of 3)GND",
                                        "Processing Net(3 of 3)SIG"};
  std::vector<std::string> twice = all;
  twice.insert(twice.end(), all.begin(), all.end());
  EXPECT_EQ(texts, twice);

  // Pouring over its own net skips that net, and its number.
  texts.clear();
  pour->SetPourOverSameNet(1);
  ASSERT_EQ(driver.PreparePour(pour, &progress), 1);
  const std::vector<std::string> skipped = {"Processing Net(1 of 3)No Net", "Processing Net(3 of 3)SIG",
                                            "Processing Net(1 of 3)No Net", "Processing Net(3 of 3)SIG"};
  EXPECT_EQ(texts, skipped);
}

bool Draws(const platform::RecordingCanvas& canvas, TColorValue colour) { return PensOf(canvas, colour) > 0; }

// Preparing erases the pour in the board-area colour on both canvases, lending
// its layer that colour only meanwhile; a fill with redraw draws it again.
TEST(DealSmartCopper, PrepareErasesAndFillRedraws) {
  FillShapeTestContext context;
  PourBoard board;
  board.db.ApplyRules();
  constexpr TColorValue kArea = RGB(0, 64, 0);
  constexpr TColorValue kCopper = RGB(200, 0, 0);
  board.db.GetSystemColor().SetBoardAreaColor(kArea);
  TLayer* top = board.db.GetLayerStack().GetLayer(1);
  top->SetEnabled(1);
  top->SetVisible(1);
  top->SetColor(kCopper);
  DrawingContext.CurrentLayerStack = &board.db.GetLayerStack();
  TSmartCopper* pour = board.AddPour(board.gnd->GetNetID(), {0, 0}, {2000000, 2000000});
  TDealSmartCopper driver(&board.db);
  ASSERT_EQ(driver.PreparePour(pour), 1);
  for (const platform::RecordingCanvas* canvas : {&context.window_, &context.buffer_}) {
    EXPECT_TRUE(Draws(*canvas, kArea));
    EXPECT_FALSE(Draws(*canvas, kCopper));
  }
  EXPECT_EQ(top->GetColor(), kCopper);

  context.window_.Clear();
  context.buffer_.Clear();
  driver.FillPour(pour, nullptr, 1);
  ASSERT_GT(pour->GetSmallCopperCount(), 0);
  for (const platform::RecordingCanvas* canvas : {&context.window_, &context.buffer_}) {
    EXPECT_TRUE(Draws(*canvas, kCopper));
    EXPECT_FALSE(Draws(*canvas, kArea));
  }
}

// The refill of one pour on a worker: the live pour stays hidden and untouched
// until the window thread takes the result over; the texts reach the window
// thread's callback in the order they were posted, and only inside Poll.
TEST(DealSmartCopper, BackgroundFillPostsToTheWindowThread) {
  struct Case {
    const char* Name;
    std::int32_t Layer;
    bool EngineTexts;
  };
  const Case cases[] = {{"copper layer", 1, true}, {"keep-out layer", 73, false}};
  for (const Case& c : cases) {
    PourBoard board;
    board.PadOn(board.sig);
    board.db.ApplyRules();
    TSmartCopper* pour = board.AddPour(board.gnd->GetNetID(), {0, 0}, {2000000, 2000000});
    pour->SetLayer(c.Layer);
    TDealSmartCopper driver(&board.db);
    ASSERT_EQ(driver.PreparePour(pour), 1) << c.Name;
    const std::int32_t obstacles = pour->GetObstacleCount();

    TBackgroundPourFill fill(&board.db);
    ASSERT_TRUE(fill.Start(pour)) << c.Name;
    EXPECT_FALSE(fill.Start(pour)) << c.Name;  // one fill at a time
    EXPECT_EQ(fill.GetPourId(), pour->GetId()) << c.Name;
    EXPECT_EQ(pour->GetShown(), 0) << c.Name;

    const std::thread::id window = std::this_thread::get_id();
    bool polling = false;
    std::vector<std::string> texts;
    const auto show = [&](const std::string& text) {
      EXPECT_TRUE(polling);
      EXPECT_EQ(std::this_thread::get_id(), window);
      texts.push_back(text);
    };
    bool done = false;
    while (!done) {
      // Until the result is taken over the live pour keeps its prepared state.
      EXPECT_EQ(pour->GetSmallCopperCount(), 0);
      EXPECT_EQ(pour->GetObstacleCount(), obstacles);
      polling = true;
      done = fill.Poll(show);
      polling = false;
      if (!done) std::this_thread::yield();
    }
    EXPECT_FALSE(fill.IsBusy()) << c.Name;
    EXPECT_EQ(pour->GetShown(), 1) << c.Name;
    EXPECT_GT(pour->GetSmallCopperCount(), 0) << c.Name;
    EXPECT_EQ(pour->GetObstacleCount(), 0) << c.Name;
    ASSERT_GE(texts.size(), 2u) << c.Name;
    EXPECT_EQ(texts[texts.size() - 2], " Draw Smart ....") << c.Name;
    EXPECT_EQ(texts.back(), "Analysing Nets ") << c.Name;
    EXPECT_EQ(texts.size() > 2, c.EngineTexts) << c.Name;
    // The engine's fill lines count down in order.
    std::vector<std::string> fillLines;
    std::copy_if(texts.begin(), texts.end(), std::back_inserter(fillLines),
                 [](const std::string& t) { return t.rfind("Processing Fill Line(", 0) == 0; });
    for (std::size_t i = 1; i < fillLines.size(); ++i) EXPECT_NE(fillLines[i - 1], fillLines[i]) << c.Name;
  }
}

TEST(DealSmartCopper, BackgroundFillOfADeletedPourIsDropped) {
  PourBoard board;
  board.db.ApplyRules();
  TSmartCopper* pour = board.AddPour(board.gnd->GetNetID(), {0, 0}, {2000000, 2000000});
  TDealSmartCopper driver(&board.db);
  ASSERT_EQ(driver.PreparePour(pour), 1);
  TBackgroundPourFill fill(&board.db);
  ASSERT_TRUE(fill.Start(pour));
  board.db.GetSmartCopperSystem().DeleteSmartCopper(pour->GetId());
  while (!fill.Poll(nullptr)) std::this_thread::yield();
  EXPECT_EQ(board.db.GetSmartCopperSystem().GetSmartCopperCount(), 0);
  EXPECT_FALSE(fill.IsBusy());
  EXPECT_FALSE(fill.Start(nullptr));
}

}  // namespace
}  // namespace board
