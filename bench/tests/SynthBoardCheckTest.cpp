// The batch rule check on the kept 1,000-part synthetic board, pours filled and
// connections built: the generator keeps 0.2 mm between the copper of different
// nets, so the check finds no clearance fault, only the connections left
// unrouted; a track moved onto a pad of another net is then exactly one clash,
// seen from each net, and a track moved over the copper of another net's pour
// is one clash with that pour, as a distance measured here to the pieces'
// elements says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ClearanceLookup.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"

namespace bench {
namespace {

// A record of copper too near another net's copper: a partner object and the
// copper layer of the clash (the SMD and outline records name no layer or no
// partner).
bool IsClearanceRecord(const board::TErrorInfo& e) {
  const bool partner = e.Pad2 != nullptr || e.Via2 != nullptr || e.Segment2 != nullptr || e.Line2 != nullptr ||
                       e.Arc2 != nullptr || e.Circle2 != nullptr || e.Rectangle2 != nullptr || e.Polygon2 != nullptr ||
                       e.Pour2 != nullptr;
  return partner && e.GetLayer() != 0;
}

struct PouredBoard {
  board::TBrevanDatabase db;
  PouredBoard() {
    TSynthDescription d;
    std::string error;
    EXPECT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", d, error)) << error;
    BuildSynthBoard(d, db);
    board::TDealSmartCopper(&db).RepourBoard(2);
    // The connections, as the connection builder makes them once a board is open:
    // the routed tracks stay, the pads they leave apart get flying lines.
    db.GetNetSystem().ApplyTopologies();
    board::TPCBDesignRuleSet& rules = db.GetDesignRuleSet();
    rules.SetCheckRoute(1);
    rules.SetCheckUnrouted(1);
    rules.SetMaxErrors(1000000);
  }
  std::vector<const board::TErrorInfo*> Clearance(board::TErrorSystem& errors) {
    errors.StartBatchCheck(db, 2);
    std::vector<const board::TErrorInfo*> found;
    for (std::int32_t i = 0; i < errors.GetViolationCount(); ++i)
      if (IsClearanceRecord(*errors.GetViolation(i))) found.push_back(errors.GetViolation(i));
    return found;
  }
};

// The first routed segment on the top layer.
board::TTrackSeg* FirstTopSegment(const board::TNetClass& nets) {
  for (std::int32_t n = 1; n < nets.GetNetCount(); ++n)
    for (std::int32_t t = 0; t < nets.GetNet(n)->GetTrackCount(); ++t)
      for (const auto& s : nets.GetNet(n)->GetTrack(t)->Segments())
        if (s->GetLayer() == 1) return s.get();
  return nullptr;
}

TEST(SynthBoardCheck, NoClearanceFaultOnlyUnroutedConnections) {
  PouredBoard b;
  board::TErrorSystem errors;
  EXPECT_TRUE(b.Clearance(errors).empty());
  std::int32_t unrouted = 0, open = 0;
  for (std::int32_t i = 0; i < errors.GetViolationCount(); ++i)
    if (errors.GetViolation(i)->GetKind() == board::kErrorUnrouted) ++unrouted;
  const board::TNetClass& nets = *b.db.GetNetSystem().AllNets();
  for (std::int32_t n = 1; n < nets.GetNetCount(); ++n)
    for (std::int32_t t = 0; t < nets.GetNet(n)->GetTrackCount(); ++t)
      for (const auto& fly : nets.GetNet(n)->GetTrack(t)->FlyLines())
        if (fly->GetPlaneConnected() != 1 && fly->GetCopperConnected() != 1) ++open;
  EXPECT_GT(unrouted, 0);
  EXPECT_EQ(unrouted, open);
}

TEST(SynthBoardCheck, ATrackMovedOntoAnotherNetsPadIsThatOneClash) {
  PouredBoard b;
  const board::TNetClass& nets = *b.db.GetNetSystem().AllNets();
  // The first routed segment on the top layer and a top pad of another net.
  board::TTrackSeg* seg = FirstTopSegment(nets);
  board::TElecPad* pad = nullptr;
  ASSERT_NE(seg, nullptr);
  for (std::int32_t n = 1; n < nets.GetNetCount() && pad == nullptr; ++n) {
    const board::TSingleNet* net = nets.GetNet(n);
    if (net->GetNetID() == seg->GetNetID()) continue;
    for (std::int32_t p = 0; p < net->GetPadCount(); ++p)
      if (net->GetPad(p)->HasShapeOn(1)) {
        pad = net->GetPad(p);
        break;
      }
  }
  ASSERT_NE(pad, nullptr);
  // A stub of the track's width lying inside the pad.
  seg->SetStartPoint(pad->GetPosition());
  seg->SetEndPoint(pad->GetPosition());
  seg->UpdateOutline();
  seg->UpdateBox();
  board::TErrorSystem errors;
  const auto found = b.Clearance(errors);
  ASSERT_EQ(found.size(), 2u);  // from the segment's net and from the pad's
  for (const board::TErrorInfo* e : found) {
    EXPECT_EQ(e->GetKind(), board::kErrorPad);
    EXPECT_EQ(e->Pad1, pad);
    EXPECT_EQ(e->Segment2, seg);
    EXPECT_EQ(e->GetLayer(), 1);
  }
}

// The least distance from the point to the centre line of a piece's element,
// an arc walked in steps of a tenth of a mil.
double DistanceToElement(const board::TBasicLine& line, double x, double y) {
  const auto toSegment = [&](double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay, l = dx * dx + dy * dy;
    const double t = l > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / l, 0.0, 1.0) : 0.0;
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
  };
  const TPoint s = line.GetStartPoint(), e = line.GetEndPoint();
  if (line.GetIsArc() != 1) return toSegment(s.X, s.Y, e.X, e.Y);
  const TPoint c = line.GetCenterPoint();
  const double r = std::abs(static_cast<double>(line.GetRadius()));
  const bool ccw = line.GetArcDirection() == board::TDataBasicLine::kCounterClockwise;
  const TPoint from = ccw ? s : e, to = ccw ? e : s;
  const double a0 = std::atan2(from.Y - c.Y, from.X - c.X);
  double sweep = std::atan2(to.Y - c.Y, to.X - c.X) - a0;
  while (sweep <= 0) sweep += 2 * std::numbers::pi;
  if (from == to) sweep = 2 * std::numbers::pi;
  const int steps = std::max(1, static_cast<int>(std::ceil(r * sweep / 1000)));
  double least = std::hypot(x - to.X, y - to.Y);
  for (int i = 0; i < steps; ++i) {
    const double a = a0 + sweep * i / steps;
    least = std::min(least, std::hypot(x - c.X - r * std::cos(a), y - c.Y - r * std::sin(a)));
  }
  return least;
}

TEST(SynthBoardCheck, ATrackMovedOverAnotherNetsPourIsOneClashWithThatPour) {
  PouredBoard b;
  board::TErrorSystem errors;
  ASSERT_TRUE(b.Clearance(errors).empty());
  // The first top segment, and top pieces of pours of other nets.
  const board::TNetClass& nets = *b.db.GetNetSystem().AllNets();
  board::TTrackSeg* seg = FirstTopSegment(nets);
  ASSERT_NE(seg, nullptr);
  const board::TScopeSystems systems{&b.db.GetNetSystem(), &b.db.GetComponentSystem()};
  board::TSmartCopperSystem& pours = b.db.GetSmartCopperSystem();
  // The places tried: the middle of three elements of the largest top piece of
  // another net's pour, points off each element's start inside the piece's box,
  // and pads of other nets.
  std::int32_t tried = 0, clashes = 0, clear = 0;
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    board::TSmartCopper* pour = pours.GetSmartCopper(i);
    if (pour->GetLayer() != 1 || pour->GetNetId() == seg->GetNetID() || pour->GetSmallCopperCount() == 0) continue;
    board::TSmallCopper* largest = pour->GetSmallCopper(0);
    for (std::int32_t p = 1; p < pour->GetSmallCopperCount(); ++p)
      if (pour->GetSmallCopper(p)->GetLineCount() > largest->GetLineCount()) largest = pour->GetSmallCopper(p);
    const std::int32_t count = largest->GetLineCount();
    std::vector<TPoint> places;
    for (const std::int32_t k : {count / 3, count / 2, 2 * count / 3}) {
      const board::TBasicLine& line = *largest->GetLine(k);
      const TPoint s = line.GetStartPoint(), e = line.GetEndPoint();
      places.push_back({s.X + (e.X - s.X) / 2, s.Y + (e.Y - s.Y) / 2});
      places.push_back({s.X + 23 * 10000, s.Y + 17 * 10000});
    }
    // And the middle of top pads of other nets, in the holes the pour cleared.
    for (std::int32_t n = 1; n < nets.GetNetCount() && places.size() < 10; ++n) {
      const board::TSingleNet* net = nets.GetNet(n);
      if (net->GetNetID() == pour->GetNetId() || net->GetPadCount() == 0 || !net->GetPad(0)->HasShapeOn(1)) continue;
      places.push_back(net->GetPad(0)->GetPosition());
    }
    const std::int32_t clearance =
        board::GetNetClearance(systems, b.db.FindNetById(pour->GetNetId()), b.db.FindNetById(seg->GetNetID()));
    for (const TPoint& at : places) {
      ++tried;
      seg->SetStartPoint(at);
      seg->SetEndPoint({at.X + 10 * 10000, at.Y});
      seg->UpdateOutline();
      seg->UpdateBox();
      // Measured here: the segment's copper (a square-ended rectangle, along x)
      // against each element's stroke, sampled along the segment's sides and middle.
      const double h = seg->GetWidth() / 2.0;
      const double left = at.X - h, right = at.X + 10 * 10000 + h, bottom = at.Y - h, top = at.Y + h;
      std::vector<std::pair<double, double>> samples;  // its outline and middle line
      for (double x = left; x <= right; x += 1000)
        for (const double y : {bottom, static_cast<double>(at.Y), top}) samples.emplace_back(x, y);
      for (double y = bottom; y <= top; y += 1000)
        for (const double x : {left, right}) samples.emplace_back(x, y);
      double least = 1e300;
      for (std::int32_t p = 0; p < pour->GetSmallCopperCount(); ++p) {
        const board::TSmallCopper& pc = *pour->GetSmallCopper(p);
        for (std::int32_t k = 0; k < pc.GetLineCount(); ++k) {
          const board::TBasicLine& line = *pc.GetLine(k);
          const double reach = clearance + pc.GetLineWidth() + 50000.0 +
                               (line.GetIsArc() == 1 ? std::abs(static_cast<double>(line.GetRadius())) : 0.0);
          const TPoint c = line.GetIsArc() == 1 ? line.GetCenterPoint() : line.GetStartPoint();
          const TPoint e = line.GetIsArc() == 1 ? c : line.GetEndPoint();
          if (std::max(c.X, e.X) + reach < left || std::min(c.X, e.X) - reach > right ||
              std::max(c.Y, e.Y) + reach < bottom || std::min(c.Y, e.Y) - reach > top)
            continue;
          for (const auto& [x, y] : samples)
            least = std::min(least, DistanceToElement(line, x, y) - pc.GetLineWidth() / 2.0);
        }
      }
      const bool inside = least < 0;  // a point of the segment's copper on the pour's
      const bool near = inside || least < clearance;
      if (!inside && std::abs(least - clearance) < 2000) continue;  // too near the limit to tell
      const auto found = b.Clearance(errors);
      std::int32_t named = 0;
      for (const board::TErrorInfo* e : found)
        if (e->Pour2 == pour && e->Segment1 == seg) ++named;
      EXPECT_EQ(named, near ? 1 : 0) << "pour " << pour->GetId() << " at " << at.X << "," << at.Y << ": " << least;
      clashes += named;
      if (!near) ++clear;
    }
  }
  EXPECT_GT(clashes, 0);
  EXPECT_GT(clear, 0);
}

}  // namespace
}  // namespace bench
