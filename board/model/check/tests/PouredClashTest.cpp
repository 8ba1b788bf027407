// The batch check takes the poured copper of a pour as its net's copper: copper
// of another net laid over the pieces after pouring is a clash, one record
// naming the pour; copper the pour cleared, sitting in its hole, is not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

#include "board/model/check/BatchCheck.h"
#include "board/model/check/PouredCopper.h"
#include "board/model/check/tests/EditCheckFixtures.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {
namespace {

// Mils in board units.
constexpr std::int32_t InMils(std::int32_t mils) { return mils * kMil; }

// A pour of net A over 200..800 mil on the top layer, poured round a pad of net
// B at the middle.
struct PouredPadBoard : EditBoard {
  TSmartCopper* Pour = nullptr;
  TPCBComponent* Part = nullptr;

  PouredPadBoard() {
    Part = Component({InMils(500), InMils(500)}, B);
    TSmartCopper pour;
    pour.SetLayer(kTopLayer);
    pour.SetNetId(A->GetNetID());
    pour.SetNetName(A->GetName());
    pour.SetTrackWidth(InMils(10));
    pour.SetGridSize(InMils(10));
    TBasicLine element;
    const TPoint corners[4] = {{InMils(200), InMils(200)}, {InMils(800), InMils(200)}, {InMils(800), InMils(800)}, {InMils(200), InMils(800)}};
    for (int i = 0; i < 4; ++i) {
      element.SetStartPoint(corners[i]);
      element.SetEndPoint(corners[(i + 1) % 4]);
      pour.GetOutLine()->AddLine(&element);
    }
    pour.CopyOutLineToPourOutLine();
    TSmartCopperSystem& pours = db.GetSmartCopperSystem();
    pours.AddSmartCopper(&pour);
    Pour = pours.GetSmartCopper(pours.GetSmartCopperCount() - 1);
    db.GetDesignRuleSet().SetCheckRoute(1);
    db.GetDesignRuleSet().SetMaxErrors(1000);
    Repour();
  }

  void Repour() { TDealSmartCopper(&db).RepourBoard(1); }

  // The records of the check that name a pour.
  std::vector<const TErrorInfo*> PourRecords(TErrorSystem& errors) {
    errors.StartBatchCheck(db, 2);
    std::vector<const TErrorInfo*> found;
    for (std::int32_t i = 0; i < errors.GetViolationCount(); ++i)
      if (errors.GetViolation(i)->Pour1 != nullptr || errors.GetViolation(i)->Pour2 != nullptr)
        found.push_back(errors.GetViolation(i));
    return found;
  }
};

// The marker lies within the box, ends included.
bool MarkerWithin(TPoint p, TPoint low, TPoint high) {
  return p.X >= low.X && p.X <= high.X && p.Y >= low.Y && p.Y <= high.Y;
}

TEST(PouredClash, CopperOfAnotherNetOverThePiecesAfterPouring) {
  struct Row {
    const char* name;
    // Adds copper of net B; returns the object the record names (or nil).
    std::function<const void*(PouredPadBoard&)> add;
    bool pourAgain;
    std::uint8_t kind;  // 0: no record
    TPoint low, high;   // where the marker lies
  };
  const Row rows[] = {
      {"the pad of B in the hole the pour cleared round it", [](PouredPadBoard&) -> const void* { return nullptr; },
       false, 0, {}, {}},
      {"a track of B laid across the copper",
       [](PouredPadBoard& b) -> const void* { return b.Seg(b.B, {InMils(300), InMils(100)}, {InMils(300), InMils(900)}); }, false,
       kErrorSegment, {InMils(290), InMils(200)}, {InMils(310), InMils(800)}},
      {"the same track, poured again", [](PouredPadBoard& b) -> const void* {
         return b.Seg(b.B, {InMils(300), InMils(100)}, {InMils(300), InMils(900)});
       },
       true, 0, {}, {}},
      {"the track on the bottom layer, under the pour",
       [](PouredPadBoard& b) -> const void* {
         return b.Seg(b.B, {InMils(300), InMils(100)}, {InMils(300), InMils(900)}, InMils(10), kBottomLayer);
       },
       false, 0, {}, {}},
      {"a via of B set on the copper", [](PouredPadBoard& b) -> const void* { return b.Via(b.B, {InMils(650), InMils(350)}); },
       false, kErrorVia, {InMils(620), InMils(320)}, {InMils(680), InMils(380)}},
      {"a track of B beside the pour, clear of its edge",
       [](PouredPadBoard& b) -> const void* { return b.Seg(b.B, {InMils(100), InMils(820)}, {InMils(900), InMils(820)}); }, false, 0, {},
       {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    PouredPadBoard board;
    ASSERT_GT(board.Pour->GetSmallCopperCount(), 0);
    const void* object = r.add(board);
    if (r.pourAgain) board.Repour();
    TErrorSystem errors;
    const auto found = board.PourRecords(errors);
    if (r.kind == 0) {
      EXPECT_TRUE(found.empty()) << (found.empty() ? "" : found.front()->GetMessage());
      continue;
    }
    ASSERT_EQ(found.size(), 1u);
    const TErrorInfo& e = *found.front();
    EXPECT_EQ(e.GetKind(), r.kind);
    EXPECT_EQ(e.Pour2, board.Pour);
    EXPECT_EQ(e.GetLayer(), kTopLayer);
    EXPECT_EQ(e.GetValue(), kGap);
    if (r.kind == kErrorSegment) EXPECT_EQ(e.Segment1, object);
    if (r.kind == kErrorVia) EXPECT_EQ(e.Via1, object);
    EXPECT_TRUE(MarkerWithin(e.GetMarker(), r.low, r.high)) << e.GetMarker().X << "," << e.GetMarker().Y;
    // The polygon row names the pour by the first vertex of its outline.
    EXPECT_NE(e.GetMessage().find("CopperPolygon:(200mils,200mils)"), std::string::npos) << e.GetMessage();
  }
}

// A via and a pad of B that the pour cleared, moved after pouring: the pour's
// copper rings each at the clearance, so a move of a unit or two is the
// rounding, and a move of a few mils towards the copper is one clash.
TEST(PouredClash, CopperTheHoleRingsMovedAfterPouring) {
  struct Row {
    const char* name;
    bool pad;  // the middle pad, else a via of B
    std::int32_t dx, dy;
    bool clash;
  };
  const Row rows[] = {
      {"the via where it was poured", false, 0, 0, false},
      {"the via a unit over, within the rounding", false, 1, 0, false},
      {"the via 3 mils to the right", false, InMils(3), 0, true},
      {"the via 3 mils down and left", false, -InMils(2), -InMils(2), true},
      {"the pad where it was poured", true, 0, 0, false},
      {"the pad a unit up", true, 0, 1, false},
      {"the pad 3 mils up", true, 0, InMils(3), true},
      {"the pad 3 mils to the left", true, -InMils(3), 0, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    PouredPadBoard board;
    TElecVia* via = r.pad ? nullptr : board.Via(board.B, {InMils(350), InMils(350)});
    board.Repour();
    if (via != nullptr) via->MoveBy(r.dx, r.dy);
    else board.Part->MoveBy(r.dx, r.dy);
    TErrorSystem errors;
    const auto found = board.PourRecords(errors);
    if (!r.clash) {
      EXPECT_TRUE(found.empty()) << (found.empty() ? "" : found.front()->GetMessage());
      continue;
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front()->GetKind(), r.pad ? kErrorPad : kErrorVia);
  }
}

// The box of a centre line holds every point of it and no more than its
// extent: the piece tests skip a measure when two boxes lie apart by the reach,
// so a box short of an arc would let a clash through.
TEST(PouredClash, CentreLineBoxHoldsTheArcAndNoMore) {
  struct Row {
    const char* name;
    TPoint from, to;
    std::int32_t radius;
  };
  // Arcs about the origin, counter-clockwise from `from` to `to`.
  const Row rows[] = {
      {"a quarter within the first quadrant's edges", {1000, 0}, {0, 1000}, 1000},
      {"a small arc crossing no axis", {866, 500}, {500, 866}, 1000},
      {"an arc over the top, past north", {707, 707}, {-707, 707}, 1000},
      {"an arc through east, across the start of the angles", {707, -707}, {707, 707}, 1000},
      {"three quarters, from north round to east", {0, 1000}, {1000, 0}, 1000},
      {"a whole circle", {1000, 0}, {1000, 0}, 1000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const TStrokeCore core = StrokeCoreOf(r.from, r.to, true, {0, 0}, r.radius);
    const TCoreBox box = CoreBoxOf(core);
    TCoreBox seen{core.AX, core.AY, core.AX, core.AY};
    for (int i = 0; i <= 4096; ++i) {
      const double a = core.From + core.Sweep * i / 4096;
      const double x = core.CX + core.R * std::cos(a), y = core.CY + core.R * std::sin(a);
      EXPECT_GE(x, box.Left - 1e-6);
      EXPECT_LE(x, box.Right + 1e-6);
      EXPECT_GE(y, box.Bottom - 1e-6);
      EXPECT_LE(y, box.Top + 1e-6);
      seen = {std::min(seen.Left, x), std::min(seen.Bottom, y), std::max(seen.Right, x), std::max(seen.Top, y)};
    }
    EXPECT_NEAR(box.Left, seen.Left, 1.0);
    EXPECT_NEAR(box.Bottom, seen.Bottom, 1.0);
    EXPECT_NEAR(box.Right, seen.Right, 1.0);
    EXPECT_NEAR(box.Top, seen.Top, 1.0);
  }
}

// No two centre lines measure nearer than their boxes (and arcs' rings) lie
// apart, straight or arcs, over a spread of lines about one another.
TEST(PouredClash, CentreLinesNoNearerThanTheirBoxes) {
  std::mt19937 random(7);
  std::uniform_int_distribution<std::int32_t> place(-3000, 3000), size(50, 2000);
  std::bernoulli_distribution arc(0.6);
  const auto make = [&](TPoint centre) {
    if (!arc(random)) return StrokeCoreOf(centre, {centre.X + place(random) / 2, centre.Y + place(random) / 2});
    const std::int32_t r = size(random);
    std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi);
    const double a = angle(random), b = angle(random);
    const TPoint from{centre.X + static_cast<std::int32_t>(std::lround(r * std::cos(a))),
                      centre.Y + static_cast<std::int32_t>(std::lround(r * std::sin(a)))};
    const TPoint to{centre.X + static_cast<std::int32_t>(std::lround(r * std::cos(b))),
                    centre.Y + static_cast<std::int32_t>(std::lround(r * std::sin(b)))};
    return StrokeCoreOf(from, to, true, centre, r);
  };
  for (int i = 0; i < 20000; ++i) {
    // A quarter of the pairs about one centre, as a via's ring and the hole round it.
    const TPoint centre{place(random), place(random)};
    const TStrokeCore a = make(centre), b = make(i % 4 == 0 ? centre : TPoint{place(random), place(random)});
    double mx, my;
    ASSERT_GE(CoreDistance(a, b, mx, my), CoreBoxGap(CoreBoxOf(a), CoreBoxOf(b)) - 1e-6) << "pair " << i;
  }
}

}  // namespace
}  // namespace board
