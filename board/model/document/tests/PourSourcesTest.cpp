// The index of the board's obstacle sources, on a board with every kind of
// source (pads round, oval and rectangular, turned and on either side; tracks
// with a bend, an arc, a via and a teardrop; free circle, line, turned
// rectangle, spiked polygon and arc of a net; keep-out lines, circle, polygon,
// rectangle and arc; an outline cut): a pour over a small window finds every
// obstacle that a pour over the whole board finds there, in the same order,
// checked against the whole board's obstacles kept by their own crossing of the
// window; and a re-pour of the board's pours on one thread and on eight gives,
// element by element, what preparing them one by one in board order and
// filling copies gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/model/document/DealSmartCopper.h"
#include "board/model/document/tests/DatabaseFixtures.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/Obstacle.h"
#include "board/model/pour/RunSmartCopper.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/DataElecVia.h"
#include "board/model/tracks/DataTrackSeg.h"
#include "board/model/tracks/Track.h"
#include "geometry/PolygonGeometry.h"
#include "platform/MessageBox.h"
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include "board/model/tracks/tests/TrackFixtures.h"
#pragma GCC diagnostic pop

namespace board {
namespace {

constexpr std::int32_t kKeepOut = 73;

struct SourceBoard {
  TBrevanDatabase db;
  TSingleNet* gnd = nullptr;
  TSingleNet* sig = nullptr;
  std::vector<std::unique_ptr<FootprintPad>> footprints;
  std::vector<std::unique_ptr<TElecPad>> pads;

  SourceBoard() {
    TNetClass& all = *db.GetNetSystem().FindClassByID(0);
    gnd = all.AddNewNet();
    gnd->SetName("GND");
    sig = all.AddNewNet();
    sig->SetName("SIG");
    db.GetDesignRuleSet().GetDefaultClearance()->SetGap(100000);
    TPan* via = db.GetViaGroup().FindViaByID(1)->GetPan(0);
    via->SetShape(kPanRound);
    via->SetXSize(400000);
    via->SetYSize(400000);

    // Pads of components 7 to 11 (a net holds a component's pad once) and a
    // free pad of component 0.
    Pad(sig, {700000, 700000}, 400000, 400000, kPanRound, 0, 1, 7);
    Pad(sig, {1800000, 700000}, 300000, 700000, kPanRound, 300000, 1, 8);
    Pad(sig, {2900000, 700000}, 600000, 300000, kPanRectangle, 300000, 0, 9);
    Pad(sig, {4000000, 700000}, 600000, 300000, kPanRectangle, 0, 1, 0);
    Pad(gnd, {5100000, 700000}, 500000, 300000, kPanRectangle, 450000, 1, 10);
    Pad(gnd, {5100000, 1800000}, 400000, 400000, kPanRound, 0, 0, 11);
    // Two pads far off make the board wide, so that the sources above are filed
    // by place rather than handed to every pour as spanning much of the board.
    Pad(sig, {-30000000, -30000000}, 400000, 400000, kPanRound, 0, 1, 12);
    Pad(sig, {36000000, 36000000}, 400000, 400000, kPanRound, 0, 1, 13);

    TTrack* routed = Track(sig, {{{1000000, 2600000}, {2000000, 2600000}}, {{2000000, 2600000}, {2600000, 3200000}}});
    TDataElecVia at;
    at.SetPosition({2600000, 3200000});
    at.SetNetID(sig->GetNetID());
    at.SetSeqNo(3);
    routed->AddVia(&at);
    TTrackSeg* first = routed->GetSeg(0);
    first->SetTearDropAtStart(1);
    TDataTearDrop* drop = first->GetTearDrop(1);
    drop->SetKind(kTearDropStraight);
    drop->SetWidth(300000);
    drop->SetAnchor({1000000, 2600000});
    drop->SetStartPoint({1100000, 2600000});
    drop->SetEndPoint({1300000, 2600000});
    routed->UpdateOutlines();
    TTrack* arc = Track(sig, {{{5000000, 2600000}, {4500000, 3100000}}});
    arc->GetSeg(0)->SetIsArc(1);
    arc->GetSeg(0)->SetArcCenter({4500000, 2600000});
    arc->GetSeg(0)->SetRadius(500000);
    arc->UpdateOutlines();
    Track(gnd, {{{3500000, 4200000}, {5500000, 4200000}}});

    TPCBCircle circle;
    circle.SetLayer(1);
    circle.SetCenter({1000000, 4600000});
    circle.SetRadius(200000);
    circle.UpdateOutline();
    sig->AddCircle(&circle, 0);
    TPCBLine line = LineOn(1, {1500000, 5300000}, {2600000, 5300000});
    sig->AddLine(&line, 0);
    TPCBRectangle turned = Rectangle4(1, {3000000, 5000000}, {3346410, 5200000}, {3246410, 5373205}, {2900000, 5173205});
    sig->AddRectangle(&turned, 0);
    // A spike of 21 degrees: its grown point reaches about 1000000 beyond it.
    TPCBPolygon spike = Polygon(1, {{4200000, 4600000}, {5000000, 4750000}, {4200000, 4900000}});
    sig->AddPolygon(&spike, 0);
    TPCBArc bow;
    bow.SetLayer(1);
    bow.SetWidth(100000);
    bow.SetGeometry({1200000, 3600000}, 300000, 0, 1800000);
    bow.SetEndPoints({1500000, 3600000}, {900000, 3600000});
    bow.UpdateBox();
    sig->AddArc(&bow, 0);

    TPCBPlanarSystem& free = db.GetPlanarSystem();
    for (const auto& [a, b] : {std::pair<TPoint, TPoint>{{300000, 5900000}, {1500000, 5900000}},
                               std::pair<TPoint, TPoint>{{1000000, 5900000}, {2200000, 5900000}}}) {
      TPCBLine keep = LineOn(kKeepOut, a, b);
      free.AddLine(&keep, 0);
    }
    TPCBCircle ring;
    ring.SetLayer(kKeepOut);
    ring.SetCenter({2800000, 5900000});
    ring.SetRadius(150000);
    ring.UpdateOutline();
    free.AddCircle(&ring, 0);
    TPCBPolygon area = Polygon(kKeepOut, {{3500000, 5600000}, {4000000, 5700000}, {3600000, 6000000}});
    free.AddPolygon(&area, 0);
    TPCBRectangle box = Rectangle4(kKeepOut, {4500000, 5600000}, {4900000, 5600000}, {4900000, 5900000}, {4500000, 5900000});
    free.AddRectangle(&box, 0);
    TPCBArc quarter;
    quarter.SetLayer(kKeepOut);
    quarter.SetWidth(20000);
    quarter.SetGeometry({5500000, 5800000}, 200000, 0, 900000);
    quarter.SetEndPoints({5700000, 5800000}, {5500000, 6000000});
    quarter.UpdateBox();
    free.AddArc(&quarter, 0);

    TPCBBoardOutLine cut;
    Rectangle(cut, {2800000, 1800000}, {3300000, 2300000});
    db.GetBoardSystem().AddCut(&cut);
    db.ApplyRules();
  }

  void Pad(TSingleNet* net, TPoint at, std::int32_t x, std::int32_t y, std::uint8_t shape, std::int32_t rotation,
           std::uint8_t side, std::int32_t component) {
    footprints.push_back(std::make_unique<FootprintPad>(TPoint{0, 0}, x, y, shape));
    pads.push_back(std::make_unique<TElecPad>());
    TElecPad& pad = *pads.back();
    Place(pad, footprints.back()->pad, at, rotation, side);
    pad.SetComponentID(component);
    pad.SetNetID(net->GetNetID());
    net->AddPad(&pad);
  }
  TTrack* Track(TSingleNet* net, const std::vector<std::pair<TPoint, TPoint>>& segments) {
    TTrack* track = net->AddNewTrack();
    std::int32_t seq = 0;
    for (const auto& [a, b] : segments) {
      TDataTrackSeg seg;
      seg.SetLayer(1);
      seg.SetWidth(100000);
      seg.SetNetID(net->GetNetID());
      seg.SetStartPoint(a);
      seg.SetEndPoint(b);
      seg.SetSeqNo(++seq);
      track->AddSeg(&seg);
    }
    track->SetViaGroup(&db.GetViaGroup());
    track->UpdateOutlines();
    return track;
  }
  static TPCBRectangle Rectangle4(std::int32_t layer, TPoint c1, TPoint c3, TPoint c2, TPoint c4) {
    TPCBRectangle rectangle;
    rectangle.SetLayer(layer);
    rectangle.SetCorner(c1, 1);
    rectangle.SetCorner(c2, 2);
    rectangle.SetCorner(c3, 3);
    rectangle.SetCorner(c4, 4);
    rectangle.UpdateOutline();
    return rectangle;
  }
  static TPCBPolygon Polygon(std::int32_t layer, const std::vector<TPoint>& points) {
    TPCBPolygon polygon;
    polygon.SetLayer(layer);
    polygon.SetPointCount(static_cast<std::int32_t>(points.size()));
    polygon.GetPoints() = points;
    polygon.UpdateBox();
    return polygon;
  }
};

// A GND pour on the top layer over the box with corners a and b, 20 mil wide.
std::unique_ptr<TSmartCopper> PourOver(const SourceBoard& board, TPoint a, TPoint b) {
  auto pour = std::make_unique<TSmartCopper>();
  pour->SetLayer(1);
  pour->SetNetId(board.gnd->GetNetID());
  pour->SetTrackWidth(200000);
  pour->SetGridSize(200000);
  Rectangle(*pour->GetOutLine(), a, b);
  pour->CopyOutLineToPourOutLine();
  return pour;
}

bool Crosses(const TObstacle& obstacle, const TSmartCopper& pour) {
  const std::vector<TPoint>& a = obstacle.GetVertices();
  const std::vector<TPoint>& b = const_cast<TSmartCopper&>(pour).GetOutLine()->GetVertices();
  return a.size() >= 2 && b.size() >= 2 &&
         IsPolygonCrossPolygon(a.data(), static_cast<std::int32_t>(a.size()) - 1, b.data(),
                               static_cast<std::int32_t>(b.size()) - 1) != 0;
}

TEST(PourSources, AWindowFindsWhatTheWholeBoardFindsThere) {
  SourceBoard board;
  TDealSmartCopper driver(&board.db);
  const auto whole = PourOver(board, {-2000000, -2000000}, {8000000, 8000000});
  ASSERT_EQ(driver.PreparePour(whole.get()), 1);
  // Every source near the board made its obstacle: 6 pads, 3 track runs (the
  // via taken into one), the teardrop, 5 free shapes, the cut and 5 keep-out
  // shapes (the two lines merged).
  ASSERT_EQ(whole->GetObstacleCount(), 21);

  std::int32_t found = 0, spikeTip = 0;
  for (std::int32_t x = -400000; x < 7000000; x += 450000) {
    for (std::int32_t y = -400000; y < 7000000; y += 450000) {
      const auto window = PourOver(board, {x, y}, {x + 500000, y + 500000});
      ASSERT_EQ(driver.PreparePour(window.get()), 1);
      std::vector<const TObstacle*> expected;
      for (std::int32_t i = 0; i < whole->GetObstacleCount(); ++i)
        if (Crosses(*whole->GetObstacle(i), *window)) expected.push_back(whole->GetObstacle(i));
      const std::string where = "window at " + std::to_string(x) + ", " + std::to_string(y);
      ASSERT_EQ(window->GetObstacleCount(), static_cast<std::int32_t>(expected.size())) << where;
      for (std::size_t i = 0; i < expected.size(); ++i) {
        const TObstacle& got = *window->GetObstacle(static_cast<std::int32_t>(i));
        EXPECT_EQ(got.GetVertices(), expected[i]->GetVertices()) << where << ", obstacle " << i;
        EXPECT_EQ(got.GetOwnNet(), expected[i]->GetOwnNet()) << where << ", obstacle " << i;
      }
      found += window->GetObstacleCount();
      // The spike's grown point lies beyond the polygon's own box.
      if (x > 5400000 && y > 4300000 && y < 5200000) spikeTip += window->GetObstacleCount();
    }
  }
  EXPECT_GT(found, 21);
  EXPECT_GT(spikeTip, 0);
}

// The board's pours: GND and SIG side by side (each an obstacle of the other,
// their outlines drawn counter-clockwise, one with a side of no length), a GND
// pour inside SIG's grown outline, a SIG pour whose outline crosses itself and
// which has copper from before, a pour on the bottom layer, one on a layer
// that is not copper, and a SIG plane under the GND pour.
void AddPours(SourceBoard& board) {
  TSmartCopperSystem& pours = board.db.GetSmartCopperSystem();
  const auto add = [&](TSmartCopper& pour) { pours.AddSmartCopper(&pour); };
  std::int32_t id = 0;
  const auto pour = [&](TSingleNet* net, std::int32_t layer, TPoint a, TPoint b) {
    auto made = PourOver(board, a, b);
    made->SetId(++id);
    made->SetNetId(net->GetNetID());
    made->SetLayer(layer);
    return made;
  };
  add(*pour(board.gnd, 1, {-500000, -500000}, {3000000, 6500000}));
  auto sig = pour(board.sig, 1, {3000000, -500000}, {6500000, 6500000});
  TBasicLine none;
  none.SetStartPoint({6500000, 6500000});
  none.SetEndPoint({6500000, 6500000});
  sig->GetOutLine()->AddLine(&none);
  sig->CopyOutLineToPourOutLine();
  add(*sig);
  add(*pour(board.gnd, 1, {4000000, 3000000}, {4600000, 3600000}));
  auto crossing = pour(board.sig, 1, {0, 0}, {10, 10});
  crossing->GetOutLine()->ClearAndFree();
  const TPoint bow[4] = {{1000000, 1000000}, {2000000, 2000000}, {2000000, 1000000}, {1000000, 2000000}};
  for (int i = 0; i < 4; ++i) {
    TBasicLine side;
    side.SetStartPoint(bow[i]);
    side.SetEndPoint(bow[(i + 1) % 4]);
    crossing->GetOutLine()->AddLine(&side);
  }
  crossing->CopyOutLineToPourOutLine();
  TSmallCopper before;
  Rectangle(before, {1200000, 1200000}, {1300000, 1300000});
  crossing->AddSmallCopper(&before);
  add(*crossing);
  add(*pour(board.sig, kBottomLayer, {0, 0}, {6000000, 6000000}));
  add(*pour(board.gnd, 69, {0, 0}, {6000000, 6000000}));
  TPCBSplitMixPlane plane;
  plane.SetLayer(1);
  plane.SetNetId(board.sig->GetNetID());
  Rectangle(plane, {200000, 5000000}, {900000, 5700000});
  board.db.GetSplitMixPlaneSystem().AddPlane(&plane);
}

// Whether two pours hold the same copper: counters, outlines, and every
// piece with its flags, number and elements.
std::string Difference(TSmartCopper& a, TSmartCopper& b) {
  const auto elements = [](const TPCBBoardOutLine& x, const TPCBBoardOutLine& y) -> std::string {
    if (x.GetLineCount() != y.GetLineCount()) return "element count";
    for (std::int32_t k = 0; k < x.GetLineCount(); ++k) {
      const TBasicLine& e = *x.GetLine(k);
      const TBasicLine& f = *y.GetLine(k);
      if (e.GetNumber() != f.GetNumber() || e.GetStartPoint() != f.GetStartPoint() ||
          e.GetEndPoint() != f.GetEndPoint() || e.GetIsArc() != f.GetIsArc() ||
          e.GetCenterPoint() != f.GetCenterPoint() || e.GetRadius() != f.GetRadius() ||
          e.GetArcDirection() != f.GetArcDirection() || e.GetFillDirection() != f.GetFillDirection())
        return "element " + std::to_string(k);
    }
    return "";
  };
  if (a.GetPieceCounter() != b.GetPieceCounter() || a.GetObstacleCounter() != b.GetObstacleCounter())
    return "counters";
  if (a.GetObstacleCount() != b.GetObstacleCount()) return "obstacles";
  for (const auto& [x, y] : {std::pair{a.GetOutLine(), b.GetOutLine()}, std::pair{a.GetPourOutLine(), b.GetPourOutLine()}})
    if (const std::string d = elements(*x, *y); !d.empty()) return "outline, " + d;
  if (a.GetSmallCopperCount() != b.GetSmallCopperCount()) return "piece count";
  for (std::int32_t i = 0; i < a.GetSmallCopperCount(); ++i) {
    const TSmallCopper& p = *a.GetSmallCopper(i);
    const TSmallCopper& q = *b.GetSmallCopper(i);
    const std::string piece = "piece " + std::to_string(i);
    if (p.GetOutlineNumber() != q.GetOutlineNumber() || p.GetFirstFlag() != q.GetFirstFlag() ||
        p.GetSecondFlag() != q.GetSecondFlag() || p.GetThirdFlag() != q.GetThirdFlag() ||
        p.GetConnection() != q.GetConnection() || p.GetLineWidth() != q.GetLineWidth())
      return piece;
    if (const std::string d = elements(p, q); !d.empty()) return piece + ", " + d;
  }
  return "";
}

TEST(RepourBoard, OneThreadAndEightPourWhatPreparingOneByOnePours) {
  platform::ScriptedMessageBox box;
  platform::ScopedMessageBoxHandler handler(&box);
  // Preparing the pours one by one in board order, each copied as soon as it
  // is prepared (its work lists handed to the copy), then filling the copies.
  SourceBoard serial;
  AddPours(serial);
  {
    TDealSmartCopper driver(&serial.db);
    TSmartCopperSystem& pours = serial.db.GetSmartCopperSystem();
    std::vector<std::pair<TSmartCopper*, std::unique_ptr<TRun_SmartCopper>>> copies;
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
      TSmartCopper* pour = pours.GetSmartCopper(i);
      if (driver.PreparePour(pour) == 0) continue;
      copies.emplace_back(pour, std::make_unique<TRun_SmartCopper>());
      copies.back().second->Assign(pour);
      copies.back().second->TakeWorkLists(*pour);
    }
    for (auto& [pour, copy] : copies) {
      TDealSmartCopper::FillPourCopy(*copy, nullptr);
      pour->Assign(copy.get());
    }
  }
  ASSERT_EQ(box.Asked().size(), 1u);  // the crossing outline
  for (const unsigned threads : {1u, 8u}) {
    SourceBoard board;
    AddPours(board);
    TDealSmartCopper(&board.db).RepourBoard(threads);
    EXPECT_EQ(box.Asked().size(), threads == 1 ? 2u : 3u) << threads << " threads";
    TSmartCopperSystem& a = serial.db.GetSmartCopperSystem();
    TSmartCopperSystem& b = board.db.GetSmartCopperSystem();
    ASSERT_EQ(a.GetSmartCopperCount(), b.GetSmartCopperCount());
    for (std::int32_t i = 0; i < a.GetSmartCopperCount(); ++i)
      EXPECT_EQ(Difference(*a.GetSmartCopper(i), *b.GetSmartCopper(i)), "") << threads << " threads, pour " << i;
  }
  // Every pour but the refused one is filled; the refused one keeps its piece
  // from before.
  TSmartCopperSystem& pours = serial.db.GetSmartCopperSystem();
  for (const std::int32_t i : {0, 1, 2, 4, 5}) EXPECT_GT(pours.GetSmartCopper(i)->GetSmallCopperCount(), 0) << i;
  ASSERT_EQ(pours.GetSmartCopper(3)->GetSmallCopperCount(), 1);
  EXPECT_EQ(pours.GetSmartCopper(3)->GetSmallCopper(0)->GetLine(0)->GetStartPoint(), (TPoint{1200000, 1200000}));
}

}  // namespace
}  // namespace board
