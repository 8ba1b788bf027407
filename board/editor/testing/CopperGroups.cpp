/*
 * Sorts one net's copper into connected groups with a union-find forest and checks the flying
 * lines on show against them. The constructor gives pads, segments, vias and pour pieces a node
 * each, breaks them into parts by layer and links the nodes whose parts meet. Parent and At then
 * hold a snapshot that the queries only read, so a board edited afterwards needs a new object.
 */
#include "board/editor/testing/CopperGroups.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board::testing {

namespace {

// Copper this near counts as meeting: rounding of board units.
constexpr double kTouching = 100;

TPoint Spot(const copper::TCore& core) {
  const copper::TVec m = copper::Middle(core);
  return {static_cast<std::int32_t>(std::lround(m.X)), static_cast<std::int32_t>(std::lround(m.Y))};
}

}  // namespace

bool OnPieceCopper(const TSmallCopper& piece, TPoint at) {
  std::int32_t covering = 0;
  std::vector<copper::TVec> loop;
  TPoint first{0, 0};
  for (std::int32_t k = 0; k < piece.GetLineCount(); ++k) {
    const TBasicLine& line = *piece.GetLine(k);
    if (loop.empty()) first = line.GetStartPoint();
    loop.push_back(copper::ToVec(line.GetStartPoint()));
    // A loop closes when an element ends exactly where the loop began; points of a loop that never
    // closes are not counted.
    if (line.GetEndPoint() != first) continue;
    if (loop.size() > 2 && copper::InPolygon(loop, copper::ToVec(at))) ++covering;
    loop.clear();
  }
  // A point inside the border alone is covered once and is on copper; inside a hole it is covered
  // twice, which is even, so it is off.
  return covering % 2 == 1;
}

TCopperGroups::TCopperGroups(TBrevanDatabase& db, const TSingleNet& net) {
  const TLayerStack& stack = db.GetLayerStack();
  std::vector<TPart> parts;
  const auto add = [&parts](std::int32_t node, std::int32_t layer, const copper::TCore& core,
                            const TSmallCopper* piece) {
    parts.push_back({node, layer, core, copper::CopperBox(core), piece, false});
  };
  for (std::int32_t i = 0; i < net.GetPadCount(); ++i) {
    const TElecPad& pad = *net.GetPad(i);
    // One node serves the pad's shapes on all layers, which is what joins copper from layer to
    // layer.
    const std::int32_t node = Add(pad.GetPosition());
    for (std::int32_t layer = kTopLayer; layer <= kBottomLayer; ++layer) {
      copper::TCore core;
      // As the pad is drawn: a bottom pad is mirrored.
      if (copper::ShapeCore(copper::PadShapeOn(pad, layer, stack), copper::PadCentre(pad), pad.GetRotation(),
                            pad.GetSide() == 0, core))
        add(node, layer, core, nullptr);
    }
  }
  // Pads were added first, so nodes 0 to Pads - 1 are exactly the pads; PadGroups relies on this
  // order.
  Pads = static_cast<std::int32_t>(Parent.size());
  for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
    const TTrack& track = *net.GetTrack(t);
    for (const auto& seg : track.Segments()) {
      const std::int32_t node = Add(seg->GetStartPoint());
      At.emplace_back(seg->GetEndPoint(), node);
      add(node, seg->GetLayer(), copper::SegmentCore(*seg), nullptr);
    }
    for (const auto& via : track.ViaFigures()) {
      const std::int32_t node = Add(via->GetPosition());
      for (std::int32_t layer = kTopLayer; layer <= kBottomLayer; ++layer) {
        copper::TCore core;
        if (copper::ShapeCore(via->GetLayerPan(layer, stack), copper::ToVec(via->GetPosition()), 0, false, core))
          add(node, layer, core, nullptr);
      }
    }
  }
  TSmartCopperSystem& pours = db.GetSmartCopperSystem();
  for (std::int32_t p = 0; p < pours.GetSmartCopperCount(); ++p) {
    const TSmartCopper& pour = *pours.GetSmartCopper(p);
    if (pour.GetNetId() != net.GetNetID()) continue;
    for (std::int32_t i = 0; i < pour.GetSmallCopperCount(); ++i) {
      const TSmallCopper& piece = *pour.GetSmallCopper(i);
      if (piece.GetLineCount() == 0) continue;
      // Made without Add: a piece gets no entry in At, so NodeAt never answers with one.
      const std::int32_t node = static_cast<std::int32_t>(Parent.size());
      Parent.push_back(node);
      copper::TBox area = copper::BoxOf(copper::ToVec(piece.GetLine(0)->GetStartPoint()));
      for (std::int32_t e = 0; e < piece.GetLineCount(); ++e) {
        add(node, pour.GetLayer(), copper::ElementCore(*piece.GetLine(e), 0), &piece);
        area.Join(parts.back().Box);
      }
      // The area part carries an empty core, so Meet must test Area before it measures a gap.
      parts.push_back({node, pour.GetLayer(), {}, area, &piece, true});
    }
  }
  // Pairs whose boxes meet, swept from left to right.
  std::sort(parts.begin(), parts.end(), [](const TPart& a, const TPart& b) { return a.Box.Left < b.Box.Left; });
  for (std::size_t a = 0; a < parts.size(); ++a) {
    const copper::TBox reach = parts[a].Box.Grown(kTouching);
    // With parts sorted by left edge, the first one starting beyond the reach ends the scan, as
    // later ones start no nearer: with a right edge at 1000, a part starting at 1101 stops it.
    for (std::size_t b = a + 1; b < parts.size() && parts[b].Box.Left <= reach.Right; ++b) {
      const TPart& x = parts[a];
      const TPart& y = parts[b];
      if (x.Layer != y.Layer || !reach.Meets(y.Box) || Find(x.Node) == Find(y.Node) || !Meet(x, y)) continue;
      // Root is linked to root, and only when they differ, so no cycle can form and Find ends.
      Parent[static_cast<std::size_t>(Find(x.Node))] = Find(y.Node);
    }
  }

}

// An area is tested against the middle point of the other copper, since a pad well inside a piece
// comes near no edge. Copper that crosses the outline with its middle outside is found through the
// piece's edge parts.
bool TCopperGroups::Meet(const TPart& a, const TPart& b) {
  // Pieces meet by their edges only.
  if (a.Area) return b.Piece == nullptr && OnPieceCopper(*a.Piece, Spot(b.Core));
  if (b.Area) return a.Piece == nullptr && OnPieceCopper(*b.Piece, Spot(a.Core));
  return copper::Gap(a.Core, b.Core) <= kTouching;
}

std::int32_t TCopperGroups::PadGroups() const {
  std::set<std::int32_t> roots;
  for (std::int32_t i = 0; i < Pads; ++i) roots.insert(Find(i));
  return static_cast<std::int32_t>(roots.size());
}

std::string TCopperGroups::FlyingLineFaults(const TSingleNet& net) const {
  // Lines are joined in a copy, so the copper groups stay as built and PadGroups below still
  // counts by copper alone.
  std::vector<std::int32_t> joined = Parent;
  const auto root = [&joined](std::int32_t i) {
    while (joined[static_cast<std::size_t>(i)] != i) i = joined[static_cast<std::size_t>(i)];
    return i;
  };
  std::string faults;
  std::int32_t lines = 0;
  for (std::int32_t t = 0; t < net.GetTrackCount(); ++t)
    for (const auto& fly : net.GetTrack(t)->FlyLines()) {
      if (fly->GetPlaneConnected() != 0 || fly->GetCopperConnected() != 0) continue;
      ++lines;
      const std::int32_t a = NodeAt(fly->GetStartPoint()), b = NodeAt(fly->GetEndPoint());
      const std::string where =
          copper::At(copper::ToVec(fly->GetStartPoint())) + " - " + copper::At(copper::ToVec(fly->GetEndPoint()));
      if (a < 0 || b < 0)
        faults += "a line ends on no copper of its net: " + where + "\n";
      else if (root(Find(a)) == root(Find(b)))
        faults += "a line joins what is joined already: " + where + "\n";
      else
        joined[static_cast<std::size_t>(root(Find(a)))] = root(Find(b));
    }
  const std::int32_t groups = PadGroups();
  // Joining groups without a loop takes one line fewer than there are groups: pads in three groups
  // need two lines.
  if (lines != groups - 1)
    faults += std::to_string(lines) + " flying lines shown for " + std::to_string(groups) + " groups\n";
  return faults;
}

std::int32_t TCopperGroups::Add(TPoint at) {
  const std::int32_t node = static_cast<std::int32_t>(Parent.size());
  Parent.push_back(node);
  At.emplace_back(at, node);
  return node;
}

std::int32_t TCopperGroups::Find(std::int32_t i) const {
  while (Parent[static_cast<std::size_t>(i)] != i) i = Parent[static_cast<std::size_t>(i)];
  return i;
}

// The match is exact, and the first entry wins, so a pad comes before a segment end at the same
// point. A point one unit off gives -1, reported as a line ending on no copper.
std::int32_t TCopperGroups::NodeAt(TPoint p) const {
  for (const auto& [point, node] : At)
    if (point == p) return node;
  return -1;
}

}  // namespace board::testing
