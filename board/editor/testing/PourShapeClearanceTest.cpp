// The online check of an edit against poured copper, as a property: on a
// synthetic board with a filled pour, free copper shapes of another net of
// every kind are laid at many places over, about and away from the pour, each
// alone in the edited selection. Every one whose copper comes within the
// clearance of the pour's copper, measured by the checkers' own geometry, must
// be refused by the check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/testing/CopperGeometry.h"
#include "board/editor/testing/TestBoards.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"

namespace board::testing {
namespace {

using namespace copper;

TSingleNet& PourShapeNet(TBrevanDatabase& db, const char* name) {
  const TNetClass& all = *db.GetNetSystem().AllNets();
  for (std::int32_t i = 0; i < all.GetNetCount(); ++i)
    if (all.GetNet(i)->GetName() == name) return *all.GetNet(i);
  ADD_FAILURE() << "no net " << name;
  return *all.GetNet(0);
}

// A small fixed generator: the same shapes on every run.
struct TPourShapeRandom {
  std::uint64_t State = 0x9E3779B97F4A7C15ull;
  double Next() {
    State = State * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(State >> 11) / static_cast<double>(1ull << 53);
  }
  double Between(double a, double b) { return a + (b - a) * Next(); }
};

// The copper of one shape as the checkers' geometry takes it: figures, and
// for a polygon the region it fills.
struct TShapeCopper {
  std::vector<TCore> Cores;
  std::vector<TVec> Region;
};

// The smallest gap between the shape's copper and the copper of the pours of
// other nets than `net` on `layer`.
double GapToOtherPours(TBrevanDatabase& db, std::int32_t net, std::int32_t layer, const TShapeCopper& shape) {
  double gap = 1e300;
  TSmartCopperSystem& pours = db.GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    const TSmartCopper* pour = pours.GetSmartCopper(i);
    if (pour->GetLayer() != layer || pour->GetNetId() == net) continue;
    for (std::int32_t p = 0; p < pour->GetSmallCopperCount(); ++p) {
      const TSmallCopper& piece = *pour->GetSmallCopper(p);
      for (std::int32_t e = 0; e < piece.GetLineCount(); ++e) {
        const TCore element = ElementCore(*piece.GetLine(e), piece.GetLineWidth() / 2.0);
        if (!shape.Region.empty() && InPolygon(shape.Region, Middle(element))) return 0;
        for (const TCore& core : shape.Cores) gap = std::min(gap, Gap(core, element));
      }
    }
  }
  return gap;
}

TEST(PourShapeClearance, NoCopperShapeWithinTheClearanceOfAnotherNetsPourPassesTheOnlineCheck) {
  // The route field with a pour of W2 over its right lower part (description
  // x 24 to 38, y 2 to 12), filled before the shapes are laid.
  std::string text = kRouteFieldBoard;
  text += "pour top W2 24 2 38 12\n";
  bench::TSynthDescription description;
  std::string error;
  ASSERT_TRUE(bench::ReadSynthDescription(text, description, error)) << error;
  TBrevanDatabase db;
  bench::BuildSynthBoard(description, db);
  db.GetNetSystem().ApplyTopologies();
  TDealSmartCopper(&db).RepourBoard(1);
  ASSERT_GT(db.GetSmartCopperSystem().GetSmartCopperCount(), 0);
  ASSERT_GT(db.GetSmartCopperSystem().GetSmartCopper(0)->GetSmallCopperCount(), 0);
  TSingleNet& sig = PourShapeNet(db, "SIG");
  const TSingleNet& w2 = PourShapeNet(db, "W2");
  const double clearance = db.GetNetPairClearance(&sig, &w2);
  ASSERT_GT(clearance, 0);
  constexpr std::int32_t kTop = 1;
  const auto mm = [](double v) { return bench::MmToUnits(v); };

  TPourShapeRandom random;
  int tooNear = 0, refused = 0, clearAndPassed = 0, clearButRefused = 0;
  std::vector<std::string> missed;
  constexpr int kShapes = 150;
  for (int n = 0; n < kShapes; ++n) {
    // Centres over the pour, about its edges and beside it, away from the
    // other copper of the board (the W1 wall at x 20.8, R2 at y 15).
    const TPoint at = MmPoint(random.Between(22.5, 39.5), random.Between(0.5, 13));
    const double size = random.Between(0.2, 1.5);
    auto& planar = db.GetPlanarSystem();
    TBrevanSelection selection;
    TShapeCopper copper;
    std::string what;
    switch (n % 5) {
      case 0: {
        TPCBLine line;
        const double a = random.Between(0, 2 * M_PI);
        const TPoint to{at.X + static_cast<std::int32_t>(mm(size) * std::cos(a)),
                        at.Y + static_cast<std::int32_t>(mm(size) * std::sin(a))};
        line.SetLayer(kTop);
        line.SetNetID(sig.GetNetID());
        line.SetWidth(mm(random.Between(0.1, 0.5)));
        line.SetStartPoint(at);
        line.SetEndPoint(to);
        line.UpdateOutline();
        planar.AddLine(&line, 0);
        TPCBLine* added = planar.GetLine(planar.GetLineCount() - 1);
        selection.GetPlanarSystem().AttachLine(added);
        copper.Cores.push_back(Segment(ToVec(at), ToVec(to), added->GetWidth() / 2.0));
        what = "line";
        break;
      }
      case 1: {
        TPCBArc arc;
        const std::int32_t start = static_cast<std::int32_t>(random.Between(0, 360)) * 10000;
        const std::int32_t sweep = static_cast<std::int32_t>(random.Between(20, 340)) * 10000;
        arc.SetLayer(kTop);
        arc.SetNetID(sig.GetNetID());
        arc.SetWidth(mm(random.Between(0.1, 0.4)));
        arc.SetCenter(at);
        arc.SetRadius(mm(size));
        arc.SetStartAngle(start);
        arc.SetEndAngle((start + sweep) % 3600000);
        planar.AddArc(&arc, 0);
        TPCBArc* added = planar.GetArc(planar.GetArcCount() - 1);
        added->UpdateBox();
        added->UpdateOutline(0);
        selection.GetPlanarSystem().AttachArc(added);
        const TVec c = ToVec(at);
        const double r = added->GetRadius();
        const auto point = [&](std::int32_t angle) {
          const double t = angle / 10000.0 * M_PI / 180;
          return TVec{c.X + r * std::cos(t), c.Y + r * std::sin(t)};
        };
        copper.Cores.push_back(Arc(c, r, point(added->GetStartAngle()), point(added->GetEndAngle()),
                                   added->GetWidth() / 2.0, true));
        what = "arc";
        break;
      }
      case 2: {
        TPCBCircle circle;
        circle.SetLayer(kTop);
        circle.SetNetID(sig.GetNetID());
        circle.SetCenter(at);
        circle.SetRadius(mm(size / 2));
        planar.AddCircle(&circle, 0);
        TPCBCircle* added = planar.GetCircle(planar.GetCircleCount() - 1);
        added->UpdateOutline();
        added->UpdateBox();
        selection.GetPlanarSystem().AttachCircle(added);
        copper.Cores.push_back(Segment(ToVec(at), ToVec(at), added->GetRadius()));
        what = "disc";
        break;
      }
      case 3: {
        TPCBRectangle rectangle;
        const TPoint far{at.X + mm(size), at.Y + mm(random.Between(0.2, 1.5))};
        rectangle.SetLayer(kTop);
        rectangle.SetNetID(sig.GetNetID());
        rectangle.SetCorner(at, 1);
        rectangle.SetCorner(far, 2);
        rectangle.SetCorner({at.X, far.Y}, 3);
        rectangle.SetCorner({far.X, at.Y}, 4);
        planar.AddRectangle(&rectangle, 0);
        TPCBRectangle* added = planar.GetRectangle(planar.GetRectangleCount() - 1);
        added->UpdateOutline();
        selection.GetPlanarSystem().AttachRectangle(added);
        TCore quad;
        quad.Kind = TCore::kQuad;
        quad.Q = {ToVec(at), ToVec({far.X, at.Y}), ToVec(far), ToVec({at.X, far.Y})};
        copper.Cores.push_back(quad);
        what = "rectangle";
        break;
      }
      default: {
        TPCBPolygon polygon;
        std::vector<TPoint> points;
        for (int k = 0; k < 3; ++k) {
          const double a = 2 * M_PI * k / 3 + random.Between(-0.4, 0.4);
          points.push_back({at.X + static_cast<std::int32_t>(mm(size) * std::cos(a)),
                            at.Y + static_cast<std::int32_t>(mm(size) * std::sin(a))});
        }
        polygon.SetLayer(kTop);
        polygon.SetNetID(sig.GetNetID());
        polygon.SetPointCount(3);
        polygon.GetPoints() = points;
        planar.AddPolygon(&polygon, 0);
        TPCBPolygon* added = planar.GetPolygon(planar.GetPolygonCount() - 1);
        added->UpdateBox();
        selection.GetPlanarSystem().AttachPolygon(added);
        for (std::size_t k = 0; k < points.size(); ++k) {
          copper.Region.push_back(ToVec(points[k]));
          copper.Cores.push_back(Segment(ToVec(points[k]), ToVec(points[(k + 1) % points.size()]), 0));
        }
        what = "polygon";
        break;
      }
    }
    const double gap = GapToOtherPours(db, sig.GetNetID(), kTop, copper);
    TErrorSystem checker;
    checker.BeginMove(&db, &selection);
    const bool passed = checker.CheckEditedClearances() == 1;
    // A hair of rounding either way of the clearance is no finding.
    if (gap < clearance - 10) {
      ++tooNear;
      if (passed)
        missed.push_back(what + " " + std::to_string(n) + " at " + At(ToVec(at)) + ", gap " + Mil(gap));
      else
        ++refused;
    } else if (gap > clearance + 10) {
      ++(passed ? clearAndPassed : clearButRefused);
    }
    selection.ClearLists(0);
    planar.FreeObjects();
  }
  std::printf("[ SHAPES ] %d laid: %d too near the pour, %d of them refused; %d clear, %d of them refused\n", kShapes,
              tooNear, refused, clearAndPassed + clearButRefused, clearButRefused);
  EXPECT_TRUE(missed.empty()) << missed.size() << " shapes too near passed, the first: " << missed.front();
  // Both outcomes are met, so the property is not held by an empty side.
  EXPECT_GT(tooNear, kShapes / 5);
  EXPECT_GT(clearAndPassed, kShapes / 10);
}

}  // namespace
}  // namespace board::testing
