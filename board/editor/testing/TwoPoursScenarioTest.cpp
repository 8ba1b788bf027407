// Two pours of other nets added to the poured 1,000-part board, whose top GND
// pour is cut back to the left of the board: one of +3V3 inside the GND pour,
// one of BUS_1 across its right edge. Added through the model and poured all
// together; and placed through the window (Place > Smart Polygon Copper, the
// net chosen, OK, the corners clicked, a right click), then each pour of the
// layer picked and poured again. Checked by the test's own geometry
// (CopperGeometry.h; no routine of the pour): no copper of one net nearer than
// the clearance to copper, pads, vias or tracks of another (the whole-board
// checker), every poured element's line inside its pour's own outline, the
// inner pour poured, no GND copper inside it and the GND pour's copper all
// round it. In the window each close ends the history; a via put down
// afterwards on the GND pour beside the inner pour is undone to the board as
// it was, compared whole.
#include <gtest/gtest.h>

#include <QDialog>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/dialogs/ChooseDialog.h"
#include "board/editor/dialogs/PolygonPourDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/testing/BoardChecker.h"
#include "board/editor/testing/CopperGeometry.h"
#include "board/editor/testing/Scenario.h"
#include "board/editor/testing/ScenarioBoards.h"
#include "board/editor/testing/TestBoards.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/document/OpenBoard.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/testing/BoardComparison.h"
#include "platform/MessageBox.h"

namespace board::testing {
namespace {

namespace cg = copper;

// A pour of the description, in its millimetres (y down), to be added.
struct TAddedPour {
  const char* Net;
  double X0, Y0, X1, Y1;
};
// The top GND pour ends at x 140; the board runs from 20 20 to 201 156.5.
constexpr double kGndRight = 140;
constexpr TAddedPour kInner{"+3V3", 45, 50, 80, 90};
constexpr TAddedPour kAcross{"BUS_1", 125, 70, 160, 110};
// Beside the inner pour, on the GND pour: where a via of GND is put down.
constexpr TAddedPour kBesideInner{"GND", 82, 50, 95, 90};
// The part of the pour across the edge that lies beyond the GND pour.
constexpr TAddedPour kAcrossBeyond{"BUS_1", 143, 70, 160, 110};

// The kept 1,000-part board with its top GND pour cut back to x 140, so that a
// pour can be drawn across its edge inside the board.
bench::TSynthDescription TwoPoursDescription() {
  bench::TSynthDescription d;
  std::string error;
  EXPECT_TRUE(bench::ReadSynthFile(SUITE_SYNTH_DATA_DIR "/synth-1000-tiles1.txt", d, error)) << error;
  for (bench::TSynthPour& pour : d.Pours)
    if (pour.Layer == "top") pour.X1 = kGndRight;
  return d;
}

TPoint DescriptionPoint(const bench::TSynthDescription& d, double x, double y) {
  return MmPoint(x, y, d.OutlineY0 + d.OutlineY1);
}

// The pour's copper elements, each stroked with its piece's half width.
std::vector<cg::TCore> PouredCopper(TSmartCopper& pour, bool fillOnly = false) {
  std::vector<cg::TCore> cores;
  for (std::int32_t p = 0; p < pour.GetSmallCopperCount(); ++p) {
    const TSmallCopper& piece = *pour.GetSmallCopper(p);
    if (fillOnly && piece.GetConnection() == 1) continue;
    for (std::int32_t i = 0; i < piece.GetLineCount(); ++i)
      cores.push_back(cg::ElementCore(*piece.GetLine(i), piece.GetLineWidth() / 2.0));
  }
  return cores;
}

// Points along a figure's line, at most a tenth of a millimetre apart.
std::vector<cg::TVec> AlongCore(const cg::TCore& c) {
  const double step = bench::MmToUnits(0.1);
  std::vector<cg::TVec> points;
  if (c.Kind == cg::TCore::kArc) {
    const int n = std::max(1, static_cast<int>(std::ceil(c.R * c.Sweep / step)));
    for (int k = 0; k <= n; ++k) points.push_back(cg::ArcPoint(c, c.Start + c.Sweep * k / n));
  } else {
    const int n = std::max(1, static_cast<int>(std::ceil(cg::Length(c.B - c.A) / step)));
    for (int k = 0; k <= n; ++k) points.push_back(c.A + (c.B - c.A) * (static_cast<double>(k) / n));
  }
  return points;
}

// Copper of the pour beyond its own outline: the elements whose copper reaches
// out of the outline by more than their half width (the fill's border runs
// along the outline, its copper half a width either side) and the rounding of
// board units.
std::int64_t CopperOutsideItsOutline(TSmartCopper& pour, std::string& example) {
  const std::vector<cg::TVec> outline = cg::ContourPolygon(*pour.GetOutLine());
  constexpr double kRounding = 100;
  std::int64_t outside = 0;
  for (const cg::TCore& c : PouredCopper(pour)) {
    for (const cg::TVec p : AlongCore(c)) {
      const double depth = cg::ToBoundary(outline, p);
      const double reach = cg::InPolygon(outline, p) ? c.Half - depth : c.Half + depth;
      if (reach <= c.Half + kRounding) continue;
      if (outside++ == 0) example = "copper at " + cg::At(p) + " reaches " + cg::Mil(reach) + " mil out";
      break;
    }
  }
  return outside;
}

// The legs of a contour's polygon.
std::vector<cg::TCore> Legs(const TPCBBoardOutLine& contour) {
  const std::vector<cg::TVec> poly = cg::ContourPolygon(contour);
  std::vector<cg::TCore> legs;
  for (std::size_t i = 0; i < poly.size(); ++i) legs.push_back(cg::Segment(poly[i], poly[(i + 1) % poly.size()], 0));
  return legs;
}

struct TTwoPours {
  TSmartCopper* Gnd = nullptr;
  TSmartCopper* Inner = nullptr;
  TSmartCopper* Across = nullptr;
};

TSmartCopper* PourOf(TBrevanDatabase& db, const char* net, std::int32_t layer) {
  TSmartCopperSystem& pours = db.GetSmartCopperSystem();
  const TSingleNet* found = db.GetNetSystem().AllNets()->FindNetByName(net);
  if (found == nullptr) return nullptr;
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i)
    if (TSmartCopper* pour = pours.GetSmartCopper(i);
        pour->GetLayer() == layer && pour->GetNetId() == found->GetNetID())
      return pour;
  return nullptr;
}

// What a user relies on after the two pours are poured.
void ExpectTwoPoursHold(TBrevanDatabase& db) {
  const TTwoPours p{PourOf(db, "GND", kTopLayer), PourOf(db, kInner.Net, kTopLayer),
                    PourOf(db, kAcross.Net, kTopLayer)};
  ASSERT_NE(p.Gnd, nullptr);
  ASSERT_NE(p.Inner, nullptr);
  ASSERT_NE(p.Across, nullptr);
  // Copper of each net away from every other net's copper, pads, vias and
  // tracks, by the clearance of the rules.
  const TBoardCheckReport check = CheckBoard(db);
  EXPECT_TRUE(check.Clean()) << check.Text();
  EXPECT_EQ(check.PourReport.Clearance, 0) << check.PourReport.Text();

  const struct {
    const char* Name;
    TSmartCopper* Pour;
  } rows[] = {{"GND", p.Gnd}, {"inner", p.Inner}, {"across", p.Across}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_GT(PouredCopper(*row.Pour, true).size(), 0u) << "the pour has no fill copper";
    std::string example;
    EXPECT_EQ(CopperOutsideItsOutline(*row.Pour, example), 0) << example;
  }

  // The GND pour keeps copper all round the inner pour: along each of its
  // legs, outside it and within a millimetre of it.
  const std::vector<cg::TVec> inner = cg::ContourPolygon(*p.Inner->GetOutLine());
  const std::vector<cg::TCore> gnd = PouredCopper(*p.Gnd, true);
  const double reach = bench::MmToUnits(1.0);
  std::int64_t within = 0;
  std::string example;
  for (const cg::TCore& c : gnd)
    for (const cg::TVec at : AlongCore(c))
      if (cg::InPolygon(inner, at)) {
        if (within++ == 0) example = cg::At(at);
        break;
      }
  EXPECT_EQ(within, 0) << "GND copper inside the inner pour's outline, at " << example;
  for (const cg::TCore& leg : Legs(*p.Inner->GetOutLine())) {
    const bool flanked = std::any_of(gnd.begin(), gnd.end(), [&](const cg::TCore& c) {
      return !cg::InPolygon(inner, cg::Middle(c)) && cg::Gap(c, leg) <= reach;
    });
    EXPECT_TRUE(flanked) << "no GND copper beside the inner pour's leg from " << cg::At(leg.A) << " to "
                         << cg::At(leg.B);
  }
}

TEST(TwoPours, AddedThroughTheModelAndPouredAllHoldTheirCopperApart) {
  const bench::TSynthDescription d = TwoPoursDescription();
  ASSERT_FALSE(d.Parts.empty());
  auto db = std::make_unique<TBrevanDatabase>();
  bench::BuildSynthBoard(d, *db);
  db->GetNetSystem().ApplyTopologies();
  TDealSmartCopper(db.get()).RepourBoard(3);
  TSmartCopperSystem& pours = db->GetSmartCopperSystem();
  const TSmartCopper& gnd = *PourOf(*db, "GND", kTopLayer);
  for (const TAddedPour& added : {kInner, kAcross}) {
    const TSingleNet* net = db->GetNetSystem().AllNets()->FindNetByName(added.Net);
    ASSERT_NE(net, nullptr) << added.Net;
    TSmartCopper pour;
    pour.SetLayer(kTopLayer);
    pour.SetNetId(net->GetNetID());
    pour.SetNetName(net->GetName());
    pour.SetTrackWidth(gnd.GetTrackWidth());
    pour.SetGridSize(gnd.GetGridSize());
    bench::AddRectangle(*pour.GetOutLine(), DescriptionPoint(d, added.X0, added.Y1),
                        DescriptionPoint(d, added.X1, added.Y0));
    pour.CopyOutLineToPourOutLine();
    pours.AddSmartCopper(&pour);
  }
  TDealSmartCopper(db.get()).RepourBoard(3);
  ExpectTwoPoursHold(*db);
}

// The board as it is, copied as a save and an open copy it.
std::unique_ptr<TBrevanDatabase> CopiedBoard(TBrevanDatabase& db) {
  TPureBrevanDatabase snapshot;
  CopyDatabaseToSnapshot(&db, &snapshot);
  auto copy = std::make_unique<TBrevanDatabase>();
  CopySnapshotToDatabase(copy.get(), &snapshot);
  PrepareOpenedDatabase(*copy);
  return copy;
}

// The point of the rectangle, a millimetre inside it, farthest from the
// description's pads (each taken as the circle round its shape), track
// segments and vias on either side, and from the board's flying lines and
// component boxes (their texts included): room for a via there, or a click
// that takes the copper alone. The room in `room`, millimetres.
TPoint RoomiestPoint(const bench::TSynthDescription& d, TBrevanDatabase& board, const TAddedPour& r, double& room) {
  // What comes within 3 mm of the rectangle: lines (or points) with their
  // reach, and boxes.
  struct TNear {
    cg::TVec A, B;
    double Reach;
  };
  std::vector<TNear> near;
  std::vector<cg::TBox> boxes;
  const auto meets = [&](const cg::TBox& box) { return box.Meets({r.X0 - 3, r.Y0 - 3, r.X1 + 3, r.Y1 + 3}); };
  const auto keep = [&](cg::TVec a, cg::TVec b, double reach) {
    cg::TBox box = cg::BoxOf(a);
    box.Take(b);
    if (meets(box)) near.push_back({a, b, reach});
  };
  for (const bench::TSynthPart& part : d.Parts)
    for (const bench::TSynthFootprint& footprint : d.Footprints)
      if (footprint.Name == part.Footprint)
        for (const bench::TSynthPad& pad : footprint.Pads) {
          const cg::TVec centre{part.X + pad.X, part.Y + pad.Y};
          keep(centre, centre, std::hypot(pad.SizeX, pad.SizeY) / 2);
        }
  for (const bench::TSynthVia& via : d.Vias) keep({via.X, via.Y}, {via.X, via.Y}, via.Diameter / 2);
  for (const bench::TSynthSeg& seg : d.Segs) keep({seg.X1, seg.Y1}, {seg.X2, seg.Y2}, seg.Width / 2);
  const double mm = bench::MmToUnits(1);
  const auto inMm = [&](TPoint p) { return cg::TVec{p.X / mm, d.OutlineY0 + d.OutlineY1 - p.Y / mm}; };
  const TNetClass& nets = *board.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets.GetNetCount(); ++n)
    for (std::int32_t t = 0; t < nets.GetNet(n)->GetTrackCount(); ++t) {
      const TTrack& track = *nets.GetNet(n)->GetTrack(t);
      for (std::int32_t f = 0; f < track.GetFlyCount(); ++f)
        keep(inMm(track.GetFly(f)->GetStartPoint()), inMm(track.GetFly(f)->GetEndPoint()), 0);
    }
  const TPCBComponentClass& parts = *board.GetComponentSystem().AllComponents();
  for (std::int32_t i = 0; i < parts.GetComponentCount(); ++i) {
    TRect rect{};
    parts.GetComponent(i)->GetBoxWithTexts(rect);
    cg::TBox box = cg::BoxOf(inMm({rect.Left, rect.Top}));
    box.Take(inMm({rect.Right, rect.Bottom}));
    if (meets(box)) boxes.push_back(box);
  }
  room = -std::numeric_limits<double>::infinity();
  TPoint best{0, 0};
  for (double x = r.X0 + 1; x <= r.X1 - 1; x += 0.1)
    for (double y = r.Y0 + 1; y <= r.Y1 - 1; y += 0.1) {
      // A point nearer than the best so far to anything is left at once.
      double gap = std::numeric_limits<double>::infinity();
      for (const cg::TBox& b : boxes) {
        const double dx = std::max({b.Left - x, 0.0, x - b.Right}), dy = std::max({b.Bottom - y, 0.0, y - b.Top});
        gap = std::min(gap, dx == 0 && dy == 0 ? -1.0 : std::hypot(dx, dy));
        if (gap <= room) break;
      }
      for (std::size_t i = 0; i < near.size() && gap > room; ++i)
        gap = std::min(gap, cg::PointSegment({x, y}, near[i].A, near[i].B) - near[i].Reach);
      if (gap > room) {
        room = gap;
        best = DescriptionPoint(d, x, y);
      }
    }
  return best;
}

// A click on the pour's copper at `at` picks one of its pieces alone (on the
// list of what lies there, the pour's piece clicked, when the bottom GND pour's
// lies there too); Place > Smart Polygon Copper opens its dialog, OK, and Yes
// to pouring it again.
void PourAgain(TScenario& s, TPoint at, const TSmartCopper& pour) {
  s.OnDialog([&pour](QDialog& dialog) {
    auto* list = dynamic_cast<TFormChooseDialog*>(&dialog);
    if (list == nullptr) return int(QDialog::Rejected);
    QListWidget& lines = *list->SelectedListBox;
    for (int row = 0; row < lines.count(); ++row)
      for (std::int32_t k = 0; k < pour.GetSmallCopperCount(); ++k)
        if (list->Entries()[static_cast<std::size_t>(row)].Object == pour.GetSmallCopper(k)) {
          QTest::mouseClick(lines.viewport(), Qt::LeftButton, Qt::NoModifier,
                            lines.visualItemRect(lines.item(row)).center());
          return int(QDialog::Accepted);
        }
    return int(QDialog::Rejected);
  });
  s.Click(at);
  s.Pause(600);
  const TBrevanSelection& picked = *s.Frame().GetSelectDatabase();
  ASSERT_EQ(picked.GetObjectCount(), 1) << "the click picked more or less than a piece";
  ASSERT_EQ(picked.GetSelectedPourPieceCount(), 1);
  ASSERT_EQ(picked.GetSelectedPourPiece(0)->GetOwnerId(), pour.GetId()) << "a piece of another pour was picked";
  s.OnDialog([](QDialog& dialog) {
    if (dynamic_cast<TPolygonPourForm*>(&dialog) == nullptr) return int(QDialog::Rejected);
    TScenario::ClickChild(dialog, "OkButton");
    return dialog.result();
  });
  s.Boxes().Push(platform::MsgResult::Yes);
  ASSERT_TRUE(s.Trigger("Place", "Smart Polygon Copper"));
  ASSERT_TRUE(s.WaitForRepour(240)) << "a pour is still being poured";
  EXPECT_EQ(s.Boxes().Pending(), 0u) << "the question to pour again was not asked";
}

TEST(TwoPoursScenario, PlacedThroughTheWindowHoldTheirCopperApart) {
  const bench::TSynthDescription d = TwoPoursDescription();
  ASSERT_FALSE(d.Parts.empty());
  const std::string file = bench::ScratchFolder("board-scenario") + "two-pours.Brevan";
  std::string error;
  ASSERT_TRUE(WriteSynthBoard(d, file, error)) << error;
  TScenario s(file);
  ASSERT_TRUE(s.Open());
  TSmartCopperSystem& pours = s.Board().GetSmartCopperSystem();
  for (const TAddedPour& added : {kInner, kAcross}) {
    SCOPED_TRACE(added.Net);
    const std::int32_t count = pours.GetSmartCopperCount();
    bool chosen = false;
    s.OnDialog([&](QDialog& dialog) {
      auto* form = dynamic_cast<TPolygonPourForm*>(&dialog);
      if (form == nullptr) return int(QDialog::Rejected);
      const int row = form->ConnectNetComboBox->findText(QString::fromUtf8(added.Net));
      chosen = row >= 0;
      form->ConnectNetComboBox->setCurrentIndex(row);
      TScenario::ClickChild(dialog, "OkButton");
      return dialog.result();
    });
    ASSERT_TRUE(s.Trigger("Place", "Smart Polygon Copper"));
    ASSERT_TRUE(chosen) << "the pour dialog does not list the net";
    const TPoint corners[] = {DescriptionPoint(d, added.X0, added.Y1), DescriptionPoint(d, added.X1, added.Y1),
                              DescriptionPoint(d, added.X1, added.Y0), DescriptionPoint(d, added.X0, added.Y0)};
    for (const TPoint corner : corners) s.Click(corner);
    s.Click(corners[3], Qt::RightButton);
    ASSERT_TRUE(s.WaitForRepour(240)) << "a pour is still being poured";
    ASSERT_EQ(pours.GetSmartCopperCount(), count + 1) << "the pour was not added";
    EXPECT_EQ(pours.GetSmartCopper(count)->GetLayer(), kTopLayer);
    // A new pour cannot be undone: its close ends the history.
    EXPECT_FALSE(s.Enabled("Edit", "Undo"));
  }
  ExpectTwoPoursHold(s.Board());
  EXPECT_TRUE(s.CheckScreen("after the pours"));

  // Each pour of the top layer poured again, picked on its copper where no
  // pad, track or via lies: the GND pour, then the inner pour (which clears
  // the GND pour, to be poured round it again), then the pour across the edge.
  {
    SCOPED_TRACE("poured again");
    const struct {
      const char* Net;
      const TAddedPour& Where;
    } order[] = {{"GND", kBesideInner}, {kInner.Net, kInner}, {kAcross.Net, kAcrossBeyond}};
    for (const auto& row : order) {
      SCOPED_TRACE(row.Net);
      double room = 0;
      const TPoint at = RoomiestPoint(d, s.Board(), row.Where, room);
      ASSERT_GT(room, 0.3) << "no bare copper to click";
      const TSmartCopper* pour = PourOf(s.Board(), row.Net, kTopLayer);
      ASSERT_NE(pour, nullptr);
      PourAgain(s, at, *pour);
      if (HasFatalFailure()) return;
    }
    ExpectTwoPoursHold(s.Board());
    EXPECT_TRUE(s.CheckScreen("after the pours poured again"));
  }

  // A via put down on the GND pour beside the inner pour, then Edit > Undo:
  // the board as poured.
  double room = 0;
  const TPoint spot = RoomiestPoint(d, s.Board(), kBesideInner, room);
  ASSERT_GT(room, 0.5) << "no room for a via beside the inner pour";
  const std::unique_ptr<TBrevanDatabase> poured = CopiedBoard(s.Board());
  const auto gndVias = [&s] {
    const TSingleNet& gnd = *s.Board().GetNetSystem().AllNets()->FindNetByName("GND");
    std::int32_t count = 0;
    for (std::int32_t t = 0; t < gnd.GetTrackCount(); ++t) count += gnd.GetTrack(t)->GetViaCount();
    return count;
  };
  const std::int32_t vias = gndVias();
  ASSERT_TRUE(s.Trigger("Place", "Via"));
  s.MoveTo(spot);
  s.Click(spot);
  s.Key(Qt::Key_Escape);
  s.Key(Qt::Key_Escape);
  EXPECT_EQ(gndVias(), vias + 1) << "the via did not join GND";
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  // The board compared whole with the one checked after the pours.
  const std::unique_ptr<TBrevanDatabase> undone = CopiedBoard(s.Board());
  const TBoardDifferences differences = CompareBoards(*poured, *undone);
  EXPECT_TRUE(differences.Empty()) << differences.Text();
  EXPECT_TRUE(s.CheckScreen("after the undo"));
}

}  // namespace
}  // namespace board::testing
