/*
 * Makes the list of apertures a Gerber output needs and finds the entry to use for a given shape.
 * The Want functions turn a stroke, pad, rectangle, relief or clearance into a TApertureWant,
 * which is the common currency of the rest. BuildAperturesFromBoard collects the wants of the
 * whole board and appends a D-code for each one that has no exact fit yet; MergeApertures can then
 * thin the list by the tolerances of the setup. TApertureMatcher looks wants up in the finished
 * list and marks the entries it uses. It remembers list positions, so building and merging must be
 * done before matching starts.
 */
#include "board/editor/outputs/ApertureList.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "board/editor/outputs/GerberBoardWalk.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/RunSmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"

namespace board {

namespace {

// Angles are in ten-thousandths of a degree, so 1800000 is 180 degrees. Both tests expect an angle
// already reduced to one turn: -900000 would not count as a quarter.
bool Straight(std::int32_t a) { return a == 0 || a == 1800000; }
bool Quarter(std::int32_t a) { return a == 900000 || a == 2700000; }

// Both ends belong to the range: wanted 1000 with plus 20 and minus 10 accepts 990 to 1020. The
// 64-bit operands keep the sums from overflowing.
bool Within(std::int64_t value, std::int64_t wanted, std::int32_t plus, std::int32_t minus) {
  return wanted - minus <= value && value <= wanted + plus;
}

void Append(TGerberSetup& setup, const TApertureWant& want, std::int32_t& lastDCode) {
  auto a = std::make_unique<TDCode>();
  a->SetShape(want.Relief ? 'C' : want.Shape);
  a->SetXSize(want.XSize);
  a->SetYSize(want.YSize);
  // A plain rectangle keeps the default diameter of a new TDCode. The diameter in its want is a
  // filler that no fit test for rectangles looks at.
  if (want.Shape != 'R' || want.Relief) a->SetDiameter(want.Diameter);
  a->SetIsRelief(want.Relief ? 1 : 0);
  a->SetReliefSpokes(want.Spokes);
  a->SetReliefBarLength(want.BarLength);
  // The number is raised before use, so the caller passes the last one taken, not the next free
  // one.
  a->SetDCodeNumber(++lastDCode);
  setup.Apertures().push_back(std::move(a));
}

// Tolerant selects what is compared: 0 the diameter alone, 4 diameter and both sizes, the others
// both sizes. For a relief, 0 wanted spokes accept any number, and the bar length counts only with
// two spokes.
bool ExactFit(const TDCode& a, const TApertureWant& w) {
  if (w.Relief) {
    return a.GetIsRelief() == 1 && a.GetDiameter() == w.Diameter && a.GetXSize() == w.XSize &&
           a.GetYSize() == w.YSize && (w.Spokes == 0 || a.GetReliefSpokes() == w.Spokes) &&
           (w.Spokes != 2 || a.GetReliefBarLength() == w.BarLength);
  }
  if (a.GetIsRelief() != 0 || a.GetShape() != w.Shape) return false;
  if (w.Tolerant == 0) return a.GetDiameter() == w.Diameter;
  if (w.Tolerant == 4) return a.GetDiameter() == w.Diameter && a.GetXSize() == w.XSize && a.GetYSize() == w.YSize;
  return a.GetXSize() == w.XSize && a.GetYSize() == w.YSize;
}

// Adds the want unless an aperture of the list fits it exactly.
void AddWant(TGerberSetup& setup, const TApertureWant& want, std::int32_t& lastDCode) {
  for (const auto& a : setup.Apertures()) {
    if (ExactFit(*a, want)) return;
  }
  Append(setup, want, lastDCode);
}

}  // namespace

// Recovers the upright rectangle by turning both corners back about their midpoint. Corners (0,0)
// and (200,100) with a quarter turn have the centre (100,50) and end up 100 apart in X and 200 in
// Y.
TRectangleFrame RectangleFrameOf(const TDataPCBRectangle& r) {
  const TPoint c1 = r.GetCorner1(), c2 = r.GetCorner2();
  TRectangleFrame frame;
  // Two 32-bit coordinates can overflow when added, so the sum is made in 64 bits and narrowed
  // after halving.
  frame.Centre = {static_cast<std::int32_t>((static_cast<std::int64_t>(c1.X) + c2.X) / 2),
                  static_cast<std::int32_t>((static_cast<std::int64_t>(c1.Y) + c2.Y) / 2)};
  RotatePoint(&frame.A, c1.X, c1.Y, frame.Centre.X, frame.Centre.Y, -r.GetRotation() / 10000.0);
  RotatePoint(&frame.B, c2.X, c2.Y, frame.Centre.X, frame.Centre.Y, -r.GetRotation() / 10000.0);
  return frame;
}

std::int32_t ReduceTurn(std::int64_t angle) {
  // The remainder keeps the sign of the angle in C++, so a negative one is lifted by a full turn:
  // -900000 becomes 2700000. The result is always from 0 to 3599999.
  angle %= 3600000;
  if (angle < 0) angle += 3600000;
  return static_cast<std::int32_t>(angle);
}

TApertureWant StrokeWant(std::int32_t width) {
  TApertureWant w;
  w.Shape = 'C';
  w.XSize = w.YSize = w.Diameter = width;
  w.Tolerant = 0;
  return w;
}

// The expansion counts on both sides, and a quarter turn swaps the sizes: 600 by 200 with
// expansion 50 is 700 by 300, and at 90 degrees 300 by 700. At angles that are no multiple of 90
// degrees a circle is wanted instead, as wide as the shorter side for a round pad and half of it
// for others.
TApertureWant PadShapeWant(std::int32_t sx, std::int32_t sy, std::uint8_t kind, std::int32_t rotation,
                           std::int32_t expansion) {
  const std::int32_t a = ReduceTurn(rotation);
  const std::int32_t ex = sx + 2 * expansion, ey = sy + 2 * expansion;
  const bool round = kind == kPanRound;
  TApertureWant w;
  if (Straight(a) || Quarter(a)) {
    const std::int32_t x = Straight(a) ? ex : ey, y = Straight(a) ? ey : ex;
    w.Shape = round ? (ex == ey ? 'C' : 'O') : 'R';
    w.XSize = x;
    w.YSize = y;
    // RectangleWant uses the same filler diameter, so a rectangular pad and a drawn rectangle of
    // equal size give equal wants.
    w.Diameter = round ? ex : 100000;
    w.Tolerant = (round && ex == ey) ? 1 : 2;
    return w;
  }
  const std::int32_t m = std::min(ex, ey), n = std::max(ex, ey);
  const std::int32_t s = round ? m : m / 2;
  w.Shape = 'C';
  w.XSize = w.YSize = w.Diameter = s;
  w.Tolerant = 3;
  w.TolerantY = n / 2;
  return w;
}

TApertureWant RectangleWant(std::int32_t width, std::int32_t height, std::int32_t rotation) {
  const std::int32_t a = ReduceTurn(rotation);
  TApertureWant w;
  if (Straight(a) || Quarter(a)) {
    w.Shape = 'R';
    w.XSize = Straight(a) ? width : height;
    w.YSize = Straight(a) ? height : width;
    w.Diameter = 100000;
    w.Tolerant = 2;
    return w;
  }
  w.Shape = 'C';
  // A rectangle at an odd angle asks for a circle of a third of its shorter side: 900 by 300 gives
  // 100.
  w.XSize = w.YSize = w.Diameter = std::min(width, height) / 3;
  w.Tolerant = 3;
  w.TolerantY = std::max(width, height) / 3;
  return w;
}

// Diameter is the outer edge of the relief, XSize the inner one and YSize the spoke width. Hole
// 300, gap 100 and expansion 20 give 540 outside, 340 inside and a bar length of (150 + 100 + 20)
// * 3 = 810.
TApertureWant ReliefWant(std::int32_t hole, std::int32_t width, std::uint8_t spokes, std::int32_t gap,
                         std::int32_t expansion) {
  TApertureWant w;
  w.Relief = true;
  w.Diameter = hole + 2 * gap + 2 * expansion;
  w.XSize = hole + 2 * expansion;
  w.YSize = width;
  w.Spokes = spokes;
  w.BarLength = static_cast<std::int32_t>(platform::Round((hole / 2.0 + gap + expansion) * 3));
  w.Tolerant = 4;
  return w;
}

TApertureWant ClearanceWant(std::int32_t hole, std::int32_t clearance) {
  TApertureWant w;
  w.Shape = 'C';
  w.XSize = w.YSize = w.Diameter = hole + 2 * clearance;
  // With 4 the matcher takes an exact fit or none, so the tolerances do not apply when a clearance
  // is looked up.
  w.Tolerant = 4;
  return w;
}

// The order of the tests matters: the connect rule is consulted only for a connected, net-listed
// item whose kind is not 4. A missing net or rule gives the plain shape; style 0 gives a relief
// and style 1 nothing.
TPlaneUse PlaneUseOf(const TSingleNet* net, bool connected, bool netListed, std::uint8_t kind) {
  if (kind == 4) {
    if (connected && !netListed) return TPlaneUse::Nothing;
    return TPlaneUse::Shape;
  }
  if (!connected) return TPlaneUse::Clearance;
  if (!netListed) return TPlaneUse::Shape;
  const auto* rule = net != nullptr ? static_cast<const TPlaneConnect*>(net->GetLink(15)) : nullptr;
  if (rule == nullptr) return TPlaneUse::Shape;
  if (rule->GetConnectStyle() == 0) return TPlaneUse::Relief;
  if (rule->GetConnectStyle() == 1) return TPlaneUse::Nothing;
  return TPlaneUse::Shape;
}

void BuildAperturesFromBoard(const TBrevanDatabase& board, TGerberSetup& setup) {
  setup.ClearApertures();
  // A default entry takes position 0, the index Match also returns when nothing fits. Counting
  // starts from 10, so the first aperture added below becomes D11.
  setup.Apertures().push_back(std::make_unique<TDCode>());
  std::int32_t last = 10;
  // A want met before has its exact fit in the list already (the list only grows):
  // each distinct want is looked up once.
  std::unordered_set<TApertureWant, TApertureWantHash> seen;
  const auto add = [&](const TApertureWant& want) {
    if (seen.insert(want).second) AddWant(setup, want, last);
  };
  const TGerberBoardWalk walk(board, setup);
  // Arcs and lines by width, circles, rectangles: of the free shapes, of each
  // footprint (its rectangles turned with the component) and of each net.
  const auto addShapeWants = [&](const auto& shapes, std::int32_t extraRotation) {
    for (std::int32_t i = 0; i < shapes.GetArcCount(); ++i) add(StrokeWant(shapes.GetArc(i)->GetWidth()));
    for (std::int32_t i = 0; i < shapes.GetLineCount(); ++i)
      add(StrokeWant(shapes.GetLine(i)->GetWidth()));
    for (std::int32_t i = 0; i < shapes.GetCircleCount(); ++i) {
      const auto* c = shapes.GetCircle(i);
      // A circle asks for an aperture of its full diameter, so radius 250 wants 500. Keepout
      // circles and rectangles ask for none.
      if (c->GetKeepout() == 0) add(StrokeWant(2 * c->GetRadius()));
    }
    for (std::int32_t i = 0; i < shapes.GetRectangleCount(); ++i) {
      const auto* r = shapes.GetRectangle(i);
      if (r->GetKeepout() != 0) continue;
      const TRectangleFrame frame = RectangleFrameOf(*r);
      // The frame gives the upright size and the angle is passed apart from it. The two rotations
      // are added in 64 bits and reduced: 2700000 plus 1800000 becomes 900000.
      add(RectangleWant(frame.Width(), frame.Height(),
                        ReduceTurn(static_cast<std::int64_t>(r->GetRotation()) + extraRotation)));
    }
  };
  addShapeWants(board.GetPlanarSystem(), 0);
  const TSmartCopperSystem& pours = board.GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    TSmartCopper* pour = pours.GetSmartCopper(i);
    add(StrokeWant(pour->GetTrackWidth()));
  }
  // Split planes are poured for the output with the narrowest pour width.
  if (board.GetSplitMixPlaneSystem().GetPlaneCount() > 0)
    add(StrokeWant(TDataSmartCopper::kMinimumWidth));
  // Pads and vias on every plotted or enabled layer, with the same choice the writer
  // makes: each layer's wants gathered on a thread of its own, first met first,
  // then added in layer order (the pads' before the graphics, the vias' last).
  const std::vector<const TLayer*>& layers = walk.Layers();
  // Each layer has its own slot, and the outer vectors are sized before the threads start, so the
  // threads fill them without a lock.
  std::vector<std::vector<TApertureWant>> padWants(layers.size()), viaWants(layers.size());
  RunInParallel(layers.size(), 0, [&](std::size_t i, unsigned) {
    std::unordered_set<TApertureWant, TApertureWantHash> met;
    const auto into = [&met](std::vector<TApertureWant>& wants) {
      return [&met, out = &wants](const TApertureWant& want) {
        if (met.insert(want).second) out->push_back(want);
      };
    };
    walk.ForEachPadWant(*layers[i], into(padWants[i]));
    // The via list starts afresh and may repeat wants of the pads; the shared set drops those when
    // the lists are added.
    met.clear();
    walk.ForEachViaWant(*layers[i], into(viaWants[i]));
  });
  // D-code numbers follow the order of adding. Doing that here, after the parallel part, keeps
  // them independent of which thread finishes first.
  for (const auto& wants : padWants)
    for (const TApertureWant& want : wants) add(want);
  // The graphics of every placed footprint, which the writer draws with the component.
  const TComponentSystem& components = board.GetComponentSystem();
  // Only class 0 is walked. With no class the pointer is null and the loop does not run.
  const TPCBComponentClass* all = components.GetClassCount() > 0 ? components.GetClass(0) : nullptr;
  for (std::int32_t c = 0; all != nullptr && c < all->GetComponentCount(); ++c) {
    const TPCBComponent* component = all->GetComponent(c);
    if (component->GetFootprint() != nullptr) addShapeWants(*component->GetFootprint(), component->GetRotation());
  }
  walk.ForEachNet([&](const TSingleNet& net) { addShapeWants(TNetShapes(net), 0); });
  walk.ForEachTrack([&](const TTrack& track) {
    for (std::int32_t s = 0; s < track.GetSegCount(); ++s) add(StrokeWant(track.GetSeg(s)->GetWidth()));
  });
  for (const auto& wants : viaWants)
    for (const TApertureWant& want : wants) add(want);
}

// The earlier of two entries within tolerance survives and keeps its D-code number, so the numbers
// may have gaps afterwards. Candidates are measured against the survivor, not against each other:
// with 10 either way, sizes 100, 108 and 116 become 100 and 116.
void MergeApertures(TGerberSetup& setup) {
  const std::int32_t p = setup.GetAperturePlusTolerance(), m = setup.GetApertureMinusTolerance();
  auto& list = setup.Apertures();
  for (std::size_t i = 0; i < list.size(); ++i) {
    // This reference stays valid through the erasing below, which removes only entries behind
    // position i.
    const TDCode& a = *list[i];
    for (std::size_t j = i + 1; j < list.size();) {
      const TDCode& b = *list[j];
      bool match = false;
      if (a.GetIsRelief() == 1 && b.GetIsRelief() == 1) {
        match = Within(b.GetDiameter(), a.GetDiameter(), p, m) && Within(b.GetXSize(), a.GetXSize(), p, m) &&
                Within(b.GetYSize(), a.GetYSize(), p, m);
      } else if (a.GetIsRelief() == 0 && b.GetIsRelief() == 0 && a.GetShape() == b.GetShape()) {
        if (a.GetShape() == 'C') match = Within(b.GetXSize(), a.GetXSize(), p, m);
        if (a.GetShape() == 'R' || a.GetShape() == 'O')
          match = Within(b.GetXSize(), a.GetXSize(), p, m) && Within(b.GetYSize(), a.GetYSize(), p, m);
      }
      if (match) {
        // The next entry moves into position j, so j must not advance here or that entry would be
        // skipped.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
      } else {
        ++j;
      }
    }
  }
}

// Equal wants must give equal hashes, so a field may be mixed in only if the comparison of wants
// also looks at it.
std::size_t TApertureWantHash::operator()(const TApertureWant& w) const {
  std::size_t h = static_cast<std::size_t>(w.Shape) * 1000003u;
  for (std::int64_t v : {std::int64_t{w.XSize}, std::int64_t{w.YSize}, std::int64_t{w.Diameter},
                         std::int64_t{w.Relief}, std::int64_t{w.Spokes}, std::int64_t{w.BarLength},
                         std::int64_t{w.Tolerant}, std::int64_t{w.TolerantY}})
    h = h * 1315423911u + static_cast<std::size_t>(v);
  return h;
}

TApertureMatcher::TApertureMatcher(TGerberSetup& setup) : Setup(setup) {}

// Tolerances are tried after the exact test, and only between plain apertures of the same shape. A
// stroke of 200 with plus 10 and minus 5 accepts diameters from 195 to 210.
bool TApertureMatcher::Fits(const TDCode& a, const TApertureWant& w) const {
  if (ExactFit(a, w)) return true;
  if (w.Relief || w.Tolerant == 4 || a.GetIsRelief() != 0 || a.GetShape() != w.Shape) return false;
  const std::int32_t p = Setup.GetAperturePlusTolerance(), m = Setup.GetApertureMinusTolerance();
  switch (w.Tolerant) {
    case 0: return Within(a.GetDiameter(), w.Diameter, p, m);
    case 1: return a.GetXSize() == a.GetYSize() && Within(a.GetXSize(), w.XSize, p, m);
    case 2: return Within(a.GetXSize(), w.XSize, p, m) && Within(a.GetYSize(), w.YSize, p, m);
    case 3: return Within(a.GetXSize(), w.XSize, p, m) && Within(a.GetYSize(), w.TolerantY, p, m);
    default: return false;
  }
}

// Returns a position in the list, not a D-code number: -1 for an empty list, 0 when nothing fits.
// A 0 can also be a real fit of the first entry.
std::int32_t TApertureMatcher::Match(const TApertureWant& want) {
  auto& list = Setup.Apertures();
  if (list.empty()) return -1;
  if (auto it = Cache.find(want); it != Cache.end()) return it->second;
  std::int32_t found = 0;
  // A list with a single entry is not searched: that entry serves any want and is not marked as
  // used.
  if (list.size() > 1) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      // The first fit wins, not the closest, so an earlier entry within tolerance is taken before
      // a later exact one.
      if (Fits(*list[i], want)) {
        // Matchers of several layers mark the shared list at once.
        static std::mutex marking;
        const std::lock_guard<std::mutex> guard(marking);
        list[i]->SetUsed(1);
        found = static_cast<std::int32_t>(i);
        break;
      }
    }
  }
  // Misses are remembered as well. A repeated want skips the search and the marking, so used marks
  // cleared during the life of a matcher would not come back for wants it already knows.
  Cache.emplace(want, found);
  return found;
}

}  // namespace board
