/*
 * Walks a board layer by layer and decides how each pad and via appears in that layer's Gerber
 * output: not at all, as its own shape, or as a relief or clearance about its hole. PadPlot and
 * ViaPlot make the decision for one object, and the ForEach methods run them over the board and
 * pass each accepted plot to a callback. Both lean on a per-layer index of listed nets and copper,
 * which IndexOf builds on first use under a lock and then keeps. The index is not rebuilt, so the
 * board must not change during the walk. The functions at the end turn a plot into corners or pen
 * strokes.
 */
#include "board/editor/outputs/GerberBoardWalk.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_set>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/GeoBasic.h"

namespace board {

namespace {

// Angles are in 1/10000 degree, so 900000 is 90 degrees: 2700000 passes and 450000 does not.
// Negative quarter turns pass too, as their remainder is also 0.
bool QuarterTurn(std::int32_t a) { return a % 900000 == 0; }

// Paste and solder layers carry no pad shapes of their own here, so their codes are swapped for
// the outer copper layer of the same side before a pad stack is asked. Other codes pass through
// unchanged.
std::int32_t ShapeLayer(std::int32_t code) {
  if (code == kTopPaste || code == kTopSolder) return kTopLayer;
  if (code == kBottomPaste || code == kBottomSolder) return kBottomLayer;
  return code;
}

// A point in the frame of an area: about its centre, turned back by its rotation.
struct TFrame {
  // Cos and Sin belong to the area's own rotation, and Hx and Hy are half its sides, so in this
  // frame the area is an upright rectangle centred on 0,0.
  double Cx, Cy, Cos, Sin, Hx, Hy;
  std::pair<double, double> Of(TPoint p) const {
    // This is a rotation by minus the area's angle. For an area turned 90 degrees (Cos 0, Sin 1) a
    // point 10 above the centre becomes (10, 0), on the area's own x axis.
    const double dx = p.X - Cx, dy = p.Y - Cy;
    return {dx * Cos + dy * Sin, -dx * Sin + dy * Cos};
  }
};

// The distance from a point (in the frame) to the area's rectangle, 0 inside.
double BoxDistance(const TFrame& f, double x, double y) {
  // The absolute values fold the four quadrants into one, and the clamp to 0 drops an axis on
  // which the point lies within the rectangle. With Hx 50 and Hy 20 the point (53, 24) gives 3 and
  // 4, so a distance of 5.
  const double dx = std::max(std::abs(x) - f.Hx, 0.0), dy = std::max(std::abs(y) - f.Hy, 0.0);
  return std::hypot(dx, dy);
}

// The distance from the segment ab (in the frame) to the area's rectangle.
double SegmentBoxDistance(const TFrame& f, std::pair<double, double> a, std::pair<double, double> b) {
  // Crossing the rectangle: clipped against its four sides (Liang-Barsky).
  double t0 = 0, t1 = 1;
  const double dx = b.first - a.first, dy = b.second - a.second;
  bool inside = true;
  // Each pair states one side as p * t <= q along the segment. With Hx 50 and a segment from
  // (-100, 0) to (100, 0), the left side gives -50 / -200 = 0.25 and the right side 150 / 200 =
  // 0.75, so the part between them lies inside.
  for (const auto& [p, q] : {std::pair{-dx, a.first + f.Hx}, std::pair{dx, f.Hx - a.first},
                             std::pair{-dy, a.second + f.Hy}, std::pair{dy, f.Hy - a.second}}) {
    // The segment runs parallel to this side, so no t can be worked out: it is either wholly
    // beyond the side or not limited by it.
    if (p == 0) {
      if (q < 0) inside = false;
    } else {
      const double t = q / p;
      // A negative p means the segment enters across this side and raises the start; a positive p
      // means it leaves and lowers the end. Nothing is left inside once t0 passes t1.
      if (p < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
    }
  }
  if (inside && t0 <= t1) return 0;
  // Apart: the nearest of the ends to the rectangle and of its corners to the segment.
  double best = std::min(BoxDistance(f, a.first, a.second), BoxDistance(f, b.first, b.second));
  // Two convex shapes that do not meet are nearest at a corner or end of one of them, so two ends
  // and four corners are enough to check.
  const double len2 = dx * dx + dy * dy;
  for (const double cx : {-f.Hx, f.Hx}) {
    for (const double cy : {-f.Hy, f.Hy}) {
      // The foot of the perpendicular from the corner, as a fraction of the segment. A segment of
      // no length takes t = 0, which avoids a division by zero, and the clamp below keeps the foot
      // between the ends.
      double t = len2 > 0 ? ((cx - a.first) * dx + (cy - a.second) * dy) / len2 : 0;
      t = std::clamp(t, 0.0, 1.0);
      best = std::min(best, std::hypot(a.first + t * dx - cx, a.second + t * dy - cy));
    }
  }
  return best;
}

// Even-odd rule: counts the edges that a ray from the point towards larger x crosses. The ring
// closes itself, since j starts at the last point; an empty ring never enters the loop and gives
// false.
bool InsideRing(const std::vector<TPoint>& ring, double x, double y) {
  bool in = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const TPoint a = ring[i], b = ring[j];
    // Comparing one end's Y strictly on both sides counts a shared corner once and skips level
    // edges, so the division never sees a zero height. The casts to double come before the
    // subtraction so that far apart coordinates cannot overflow.
    if ((a.Y > y) != (b.Y > y) && x < a.X + (static_cast<double>(b.X) - a.X) * (y - a.Y) / (static_cast<double>(b.Y) - a.Y))
      in = !in;
  }
  return in;
}

// The points of an arc from angle a0 to a1 (counter-clockwise, radians) in short chords.
void AddArcPoints(std::vector<TPoint>& out, double cx, double cy, double r, double a0, double a1) {
  while (a1 <= a0) a1 += 2 * kGerberPi;
  // A chord spans at most pi/16, or 11.25 degrees, so a quarter turn makes 8 chords and 9 points.
  // The loop above has already raised a1 past a0, which turns equal angles into a full circle. At
  // least two steps, and both ends included, mean that three or more points are added.
  const int steps = std::max(2, static_cast<int>(std::ceil((a1 - a0) / (kGerberPi / 16))));
  for (int k = 0; k <= steps; ++k) {
    const double a = a0 + (a1 - a0) * k / steps;
    out.push_back({static_cast<std::int32_t>(std::lround(cx + r * std::cos(a))),
                   static_cast<std::int32_t>(std::lround(cy + r * std::sin(a)))});
  }
}

// The angle in radians of p seen from c, between -pi and pi. The subtraction is done in double so
// that it cannot overflow 32 bits.
double Direction(TPoint c, TPoint p) { return std::atan2(static_cast<double>(p.Y) - c.Y, static_cast<double>(p.X) - c.X); }

// The points of a contour, its arcs in short chords.
std::vector<TPoint> ContourRing(const TPCBBoardOutLine& contour) {
  std::vector<TPoint> ring;
  for (std::int32_t i = 0; i < contour.GetLineCount(); ++i) {
    const TBasicLine* e = contour.GetLine(i);
    // An arc without a radius has no usable centre distance, so it is taken as a straight edge.
    if (e->GetIsArc() != 0 && e->GetRadius() > 0) {
      const TPoint c = e->GetCenterPoint();
      std::vector<TPoint> arc;
      // AddArcPoints runs counter-clockwise only. A clockwise edge is therefore built from its end
      // to its start and then reversed, so that the ring keeps the contour's own order.
      const bool forward = e->GetArcDirection() == TDataBasicLine::kCounterClockwise;
      const TPoint from = forward ? e->GetStartPoint() : e->GetEndPoint();
      const TPoint to = forward ? e->GetEndPoint() : e->GetStartPoint();
      AddArcPoints(arc, c.X, c.Y, e->GetRadius(), Direction(c, from), Direction(c, to));
      if (!forward) std::reverse(arc.begin(), arc.end());
      // The arc's last point is left out because the next edge starts there; a straight edge
      // likewise adds only its start.
      ring.insert(ring.end(), arc.begin(), arc.end() - 1);
    } else {
      ring.push_back(e->GetStartPoint());
    }
  }
  return ring;
}

// A relief or a clearance about a hole, flashed unturned; false for any other use.
bool PlaneHoleWant(TPlaneUse use, const TSingleNet* net, std::int32_t hole, TPadPlot& plot) {
  if (use == TPlaneUse::Relief) {
    // The net and its link 15 are read without a check, so a caller may pass Relief only for a net
    // that carries this rule.
    const auto* rule = static_cast<const TPlaneConnect*>(net->GetLink(15));
    plot.Want = ReliefWant(hole, rule->GetConductorWidth(), rule->GetConductorCount(), rule->GetAirGap(),
                           rule->GetExpansion());
  } else if (use == TPlaneUse::Clearance) {
    // Without a net, or without a rule at link 17, the clearance is 0 and the aperture is as wide
    // as the hole itself.
    const auto* rule = net != nullptr ? static_cast<const TPlaneClearance*>(net->GetLink(17)) : nullptr;
    plot.Want = ClearanceWant(hole, rule != nullptr ? rule->GetMinClearance() : 0);
  } else {
    // The plot is left as it was, so the caller can go on to fill in the object's own shape.
    return false;
  }
  plot.Rotation = 0;
  plot.Flash = true;
  return true;
}

}  // namespace

// Per layer, built once: the nets the layer lists (planes) and, on mid signal and
// split plane layers, the layer's copper in cells of a grid.
struct TGerberBoardWalk::LayerIndex {
  // A piece of copper: a stroke (a polyline of a width), a filled ring, or a
  // filled circle; own-net copper (pours, split regions) reaches only the pads and
  // vias of its net.
  struct Copper {
    enum Kind : std::uint8_t { Stroke, Ring, Disc } What = Stroke;
    std::vector<TPoint> Points;  // a disc: its centre
    std::int32_t Width = 0;      // a stroke's width, a disc's diameter
    std::int32_t OwnNet = -1;    // -1: any net's
    // Set on the shapes of vias only, so that a via's test can pass over them.
    bool Via = false;
    TRect Box{};                 // Left <= Right, Bottom <= Top, grown by half the width
  };
  static constexpr std::int64_t kCell = 2000000;  // 200 mil
  // Ids of the nets that the layer lists by name; filled for every layer type, unlike the copper
  // below.
  std::unordered_set<std::int32_t> Listed;
  std::vector<Copper> Pieces;
  // Maps a cell to positions in Pieces. A piece is entered in every cell its box covers, so one
  // query can meet it several times; Seen filters out the repeats.
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> Cells;
  mutable std::vector<std::uint32_t> Seen;  // the query that last met a piece
  mutable std::uint32_t Query = 0;

  // Packs two cell numbers into one key. Negative numbers wrap to large unsigned ones but stay
  // distinct, since 32-bit coordinates divided by kCell give numbers of about a thousand at most.
  static std::uint64_t Key(std::int64_t i, std::int64_t j) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(i)) << 32) | static_cast<std::uint32_t>(j);
  }
  // Rounds down, not toward zero as plain division would: -1 falls in cell -1 and 1999999 in cell
  // 0. Otherwise the cells on both sides of zero would share one number.
  static std::int64_t CellOf(std::int64_t v) { return v >= 0 ? v / kCell : -((-v + kCell - 1) / kCell); }
  void Add(Copper piece) {
    if (piece.Points.empty()) return;
    const std::int64_t grow = piece.Width / 2;
    std::int64_t l = piece.Points[0].X, r = l, b = piece.Points[0].Y, t = b;
    for (TPoint p : piece.Points) l = std::min<std::int64_t>(l, p.X), r = std::max<std::int64_t>(r, p.X),
                                  b = std::min<std::int64_t>(b, p.Y), t = std::max<std::int64_t>(t, p.Y);
    // The grown box is worked out in 64 bits and cut to the 32-bit range, so copper at the edge of
    // the coordinate range does not wrap round.
    piece.Box = {static_cast<std::int32_t>(std::max<std::int64_t>(l - grow, INT32_MIN)),
                 static_cast<std::int32_t>(std::min<std::int64_t>(t + grow, INT32_MAX)),
                 static_cast<std::int32_t>(std::min<std::int64_t>(r + grow, INT32_MAX)),
                 static_cast<std::int32_t>(std::max<std::int64_t>(b - grow, INT32_MIN))};
    // Taken before the piece is appended, so it is the position the piece is about to get.
    const auto index = static_cast<std::uint32_t>(Pieces.size());
    for (std::int64_t i = CellOf(piece.Box.Left); i <= CellOf(piece.Box.Right); ++i)
      for (std::int64_t j = CellOf(piece.Box.Bottom); j <= CellOf(piece.Box.Top); ++j) Cells[Key(i, j)].push_back(index);
    Pieces.push_back(std::move(piece));
  }
};

// The layer and net pointers gathered here belong to the board, which must outlive the walk.
TGerberBoardWalk::TGerberBoardWalk(const TBrevanDatabase& board, const TGerberSetup& setup)
    : Board(board), StackInUse(board.GetLayerStack()), Setup(setup) {
  const TLayerStack& stack = board.GetLayerStack();
  for (std::int32_t i = 0; i < stack.GetCount(); ++i) {
    const TLayer* layer = stack.GetLayerByIndex(i);
    if (layer != nullptr && layer->GetPlot() != 0) LayerList.push_back(layer);
  }
  // With no layer marked for plotting, the enabled layers are walked instead.
  if (LayerList.empty()) {
    for (std::int32_t i = 0; i < stack.GetCount(); ++i) {
      const TLayer* layer = stack.GetLayerByIndex(i);
      if (layer != nullptr && layer->GetEnabled() != 0) LayerList.push_back(layer);
    }
  }
  const TNetSystem& nets = board.GetNetSystem();
  if (nets.GetClassCount() > 0) {
    // Class 0 is read as the list of all nets, here and in the other walks. If two nets share an
    // id, emplace keeps the first.
    const TNetClass* all = nets.GetClass(0);
    for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
      const TSingleNet* net = all->GetNet(i);
      NetsById.emplace(net->GetNetID(), net);
    }
  }
}

// Defined here because LayerIndex is complete only in this source; the pointers that own the
// indexes need the full type to destroy it.
TGerberBoardWalk::~TGerberBoardWalk() = default;

// Unlike the constructor's list this has no fallback: it is empty when no layer is marked for
// plotting.
std::vector<const TLayer*> TGerberBoardWalk::PlottedLayers() const {
  std::vector<const TLayer*> list;
  const TLayerStack& stack = Board.GetLayerStack();
  for (std::int32_t i = 0; i < stack.GetCount(); ++i) {
    const TLayer* layer = stack.GetLayerByIndex(i);
    if (layer != nullptr && layer->GetPlot() != 0) list.push_back(layer);
  }
  return list;
}

const TGerberBoardWalk::LayerIndex& TGerberBoardWalk::IndexOf(const TLayer& layer) const {
  // Layers are walked on several threads at once; each layer's index is then
  // used by the one thread that walks that layer.
  const std::lock_guard<std::mutex> guard(IndexLock);
  // The lock is held for the whole build, so nothing called below may come back to IndexOf, as the
  // mutex is not recursive. Each index sits behind a pointer, so a reference handed out earlier
  // stays good when another layer is added.
  auto& slot = Indexes[layer.GetCode()];
  if (slot != nullptr) return *slot;
  slot = std::make_unique<LayerIndex>();
  const TNetSystem& nets = Board.GetNetSystem();
  const TNetClass* all = nets.GetClassCount() > 0 ? nets.GetClass(0) : nullptr;
  std::string name;
  for (std::int32_t i = 0; i < layer.GetNetCount() && all != nullptr; ++i) {
    layer.GetNetName(i, name);
    // Names are turned into ids once, here, so that later tests are plain id lookups; a name that
    // matches no net is dropped.
    if (const TSingleNet* net = all->FindNetByName(name)) slot->Listed.insert(net->GetNetID());
  }
  // Only layer types 2 and 4 need their copper, as KeptOnMidLayer answers for the others before it
  // looks at any piece.
  if (layer.GetLayerType() != 2 && layer.GetLayerType() != 4) return *slot;
  using Copper = LayerIndex::Copper;
  const std::int32_t code = layer.GetCode();
  const auto stroke = [&](std::vector<TPoint> points, std::int32_t width) {
    Copper piece;
    piece.Points = std::move(points);
    piece.Width = width;
    slot->Add(std::move(piece));
  };
  const auto ring = [&](std::vector<TPoint> points, std::int32_t ownNet) {
    // Fewer than three points enclose nothing.
    if (points.size() < 3) return;
    Copper piece;
    piece.What = Copper::Ring;
    piece.Points = std::move(points);
    piece.OwnNet = ownNet;
    slot->Add(std::move(piece));
  };
  const auto disc = [&](TPoint centre, std::int32_t diameter, bool via) {
    Copper piece;
    piece.What = Copper::Disc;
    piece.Points = {centre};
    // The diameter goes in as the width, so Add grows the box round the centre by the radius.
    piece.Width = diameter;
    piece.Via = via;
    slot->Add(std::move(piece));
  };
  // Tracks of every net with an id: segments (arcs in short chords) and the vias
  // with a shape on the layer.
  ForEachNet([&](const TSingleNet& net) {
    if (net.GetNetID() == 0) return;
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
      const TTrack& track = *net.GetTrack(t);
      for (std::int32_t s = 0; s < track.GetSegCount(); ++s) {
        const TTrackSeg* seg = track.GetSeg(s);
        if (seg->GetLayer() != code) continue;
        if (seg->GetIsArc() != 0 && seg->GetRadius() > 0) {
          const TPoint c = seg->GetArcCenter();
          TPoint a = seg->GetStartPoint(), b = seg->GetEndPoint();
          // A non-zero direction means the arc runs the other way, so its ends are swapped for
          // AddArcPoints. The points need no reversing afterwards, because a stroke covers the
          // same copper from either end.
          if (seg->GetArcDirection() != 0) std::swap(a, b);
          std::vector<TPoint> points;
          AddArcPoints(points, c.X, c.Y, seg->GetRadius(), Direction(c, a), Direction(c, b));
          stroke(std::move(points), seg->GetWidth());
        } else {
          stroke({seg->GetStartPoint(), seg->GetEndPoint()}, seg->GetWidth());
        }
      }
      for (std::int32_t v = 0; v < track.GetViaCount(); ++v) {
        const TElecVia* via = track.GetVia(v);
        const TPan* pan = via->GetLayerPan(code);
        // The via's shape is taken as a circle of its larger side: a 60 x 40 shape counts as a
        // disc 60 across.
        if (pan != nullptr && pan->IsValid()) disc(via->GetPosition(), std::max(pan->GetXSize(), pan->GetYSize()), true);
      }
    }
  });
  // The copper shapes of every net.
  ForEachNet([&](const TSingleNet& net) {
    // Net id 0 is not skipped here, unlike with the tracks above.
    const TNetShapes shapes(net);
    for (std::int32_t i = 0; i < shapes.GetLineCount(); ++i) {
      const TPCBLine* l = shapes.GetLine(i);
      if (l->GetLayer() == code) stroke({l->GetStartPoint(), l->GetEndPoint()}, l->GetWidth());
    }
    for (std::int32_t i = 0; i < shapes.GetArcCount(); ++i) {
      const TPCBArc* a = shapes.GetArc(i);
      if (a->GetLayer() != code || a->GetRadius() <= 0) continue;
      std::vector<TPoint> points;
      // From 1/10000 degree to radians: 900000 is 90 degrees, or about 1.571.
      const double a0 = a->GetStartAngle() / 10000.0 * kGerberPi / 180, a1 = a->GetEndAngle() / 10000.0 * kGerberPi / 180;
      // Equal start and end angles stand for a full circle, so the end is set one whole turn on.
      AddArcPoints(points, a->GetCenter().X, a->GetCenter().Y, a->GetRadius(), a0,
                   a->GetStartAngle() == a->GetEndAngle() ? a0 + 2 * kGerberPi : a1);
      stroke(std::move(points), a->GetWidth());
    }
    for (std::int32_t i = 0; i < shapes.GetCircleCount(); ++i) {
      const TPCBCircle* c = shapes.GetCircle(i);
      if (c->GetLayer() == code && c->GetKeepout() == 0) disc(c->GetCenter(), 2 * c->GetRadius(), false);
    }
    for (std::int32_t i = 0; i < shapes.GetRectangleCount(); ++i) {
      const TPCBRectangle* r = shapes.GetRectangle(i);
      // Corners 1 and 2 are opposite each other, so 3 has to come between them; in the order 1, 2,
      // 3, 4 the outline would cross itself.
      if (r->GetLayer() == code && r->GetKeepout() == 0)
        ring({r->GetCorner1(), r->GetCorner3(), r->GetCorner2(), r->GetCorner4()}, -1);  // round the edge
    }
    for (std::int32_t i = 0; i < shapes.GetPolygonCount(); ++i) {
      const TPCBPolygon* g = shapes.GetPolygon(i);
      if (g->GetLayer() == code && g->GetKeepout() == 0) ring(g->GetPoints(), -1);
    }
  });
  const auto netIdOf = [&](const std::string& name, std::int32_t fallback) {
    const TSingleNet* net = all != nullptr ? all->FindNetByName(name) : nullptr;
    return net != nullptr ? net->GetNetID() : fallback;
  };
  // Poured copper joins the pads and vias of its own net that lie within its pieces' boxes.
  const TSmartCopperSystem& pours = Board.GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    TSmartCopper* pour = pours.GetSmartCopper(i);
    if (pour->GetLayer() != code) continue;
    const std::int32_t net = netIdOf(pour->GetNetName(), -1);
    // A pour whose net is not found must be skipped, since an OwnNet of -1 would let it reach the
    // pads and vias of every net.
    if (net < 0) continue;
    for (std::int32_t k = 0; k < pour->GetSmallCopperCount(); ++k) {
      TRect box{};
      if (!pour->GetSmallCopper(k)->GetBoundRect(box)) continue;
      ring({{box.Left, box.Top}, {box.Right, box.Top}, {box.Right, box.Bottom}, {box.Left, box.Bottom}}, net);
    }
  }
  // A split plane's regions are poured for its file over their own net's pads and vias.
  if (layer.GetLayerType() == 4) {
    const TSplitMixPlaneSystem& planes = Board.GetSplitMixPlaneSystem();
    for (std::int32_t i = 0; i < planes.GetPlaneCount(); ++i) {
      const TPCBSplitMixPlane* region = planes.GetPlane(i);
      if (region == nullptr || region->GetLayer() != code) continue;
      // The region's net name decides, and its stored id is used only when no net has that name.
      ring(ContourRing(*region), netIdOf(region->GetNetName(), region->GetNetId()));
    }
  }
  // Sized only now, when all pieces are in. Query is raised before each search, so the first one
  // runs as 1 and no piece looks already seen.
  slot->Seen.assign(slot->Pieces.size(), 0);
  return *slot;
}

bool TGerberBoardWalk::NetListed(const TLayer& layer, std::int32_t netId) const {
  return IndexOf(layer).Listed.contains(netId);
}

// Tells whether a pad or via shape stays on the layer. It stays when the set-up includes
// unconnected pads, when the layer is not of type 2 or 4, or when a piece of the layer's copper
// touches the area.
bool TGerberBoardWalk::KeptOnMidLayer(const TLayer& layer, std::int32_t netId, const Area& area, bool isVia) const {
  if (Setup.GetIncludeUnconnectedMidLayerPads() != 0) return true;
  if (layer.GetLayerType() != 2 && layer.GetLayerType() != 4) return true;
  const LayerIndex& index = IndexOf(layer);
  const double turn = area.Rotation / 10000.0 * kGerberPi / 180;
  const TFrame frame{static_cast<double>(area.Centre.X), static_cast<double>(area.Centre.Y), std::cos(turn),
                     std::sin(turn), static_cast<double>(area.HalfX), static_cast<double>(area.HalfY)};
  // Half the diagonal reaches the corners at any rotation: half sides of 30 and 40 give 50, so the
  // window runs 51 either side of the centre. The extra 1 makes up for the fractions dropped here
  // and in the halved width of a piece's box.
  const double reach = std::hypot(frame.Hx, frame.Hy);
  const std::int64_t left = static_cast<std::int64_t>(area.Centre.X) - static_cast<std::int64_t>(reach) - 1;
  const std::int64_t right = static_cast<std::int64_t>(area.Centre.X) + static_cast<std::int64_t>(reach) + 1;
  const std::int64_t bottom = static_cast<std::int64_t>(area.Centre.Y) - static_cast<std::int64_t>(reach) - 1;
  const std::int64_t top = static_cast<std::int64_t>(area.Centre.Y) + static_cast<std::int64_t>(reach) + 1;
  ++index.Query;
  const auto touches = [&](const LayerIndex::Copper& piece) {
    if (piece.Box.Right < left || piece.Box.Left > right || piece.Box.Top < bottom || piece.Box.Bottom > top)
      return false;
    // Halved as a double, so that an odd width keeps its last half unit in the exact tests.
    const double half = piece.Width / 2.0;
    switch (piece.What) {
      case LayerIndex::Copper::Disc: {
        const auto [x, y] = frame.Of(piece.Points[0]);
        return BoxDistance(frame, x, y) <= half;
      }
      case LayerIndex::Copper::Stroke:
        if (piece.Points.size() == 1) {
          const auto [x, y] = frame.Of(piece.Points[0]);
          return BoxDistance(frame, x, y) <= half;
        }
        for (std::size_t k = 1; k < piece.Points.size(); ++k)
          if (SegmentBoxDistance(frame, frame.Of(piece.Points[k - 1]), frame.Of(piece.Points[k])) <= half) return true;
        return false;
      case LayerIndex::Copper::Ring:
        // The centre test finds an area lying wholly inside the ring, which no edge touches. The
        // edge tests find a partial overlap as well as a ring lying wholly inside the area.
        if (InsideRing(piece.Points, area.Centre.X, area.Centre.Y)) return true;
        for (std::size_t k = 0; k < piece.Points.size(); ++k)
          if (SegmentBoxDistance(frame, frame.Of(piece.Points[k]), frame.Of(piece.Points[(k + 1) % piece.Points.size()])) <= 0)
            return true;
        return false;
    }
    return false;
  };
  for (std::int64_t i = LayerIndex::CellOf(left); i <= LayerIndex::CellOf(right); ++i) {
    for (std::int64_t j = LayerIndex::CellOf(bottom); j <= LayerIndex::CellOf(top); ++j) {
      const auto cell = index.Cells.find(LayerIndex::Key(i, j));
      if (cell == index.Cells.end()) continue;
      for (const std::uint32_t k : cell->second) {
        // A piece that spans several cells is tested once per query, at the first cell that holds
        // it.
        if (index.Seen[k] == index.Query) continue;
        index.Seen[k] = index.Query;
        const LayerIndex::Copper& piece = index.Pieces[k];
        if (piece.OwnNet >= 0 && piece.OwnNet != netId) continue;
        // The via's own disc is among the pieces and would always touch it, so vias do not count
        // for one another. A pad is still kept by a via that touches it.
        if (isVia && piece.Via) continue;
        if (touches(piece)) return true;
      }
    }
  }
  return false;
}

bool TGerberBoardWalk::PadPlot(const TPCBComponent& component, const TElecPad& pad, const TLayer& layer,
                               TPadPlot& plot) const {
  const std::int32_t code = layer.GetCode();
  const TPan* pan = pad.GetLayerPan(ShapeLayer(code));
  if (pan == nullptr) return false;
  const std::uint8_t kind = layer.GetLayerType();
  // A drilled pad with no copper on an internal plane still needs its relief or
  // its clearance there, or the drill would join it to the plane.
  const bool holeOnly = kind == 3 && !pan->IsValid() && pad.GetHoleSize() > 0;
  if (!pan->IsValid() && !holeOnly) return false;
  if ((code == kTopPaste || code == kBottomPaste) && pad.GetSurfaceMount() == 0 && pad.GetHoleSize() > 0) {
    // Through-hole pads take no paste.
    return false;
  }
  plot.Centre = pad.GetPosition();
  const std::int32_t rotation = pad.GetRotation();
  // A pad on side 0 turns the opposite way: 900000 becomes -900000 and is reduced to 2700000. The
  // negation is done in 64 bits so that it cannot overflow.
  plot.Rotation = ReduceTurn(pad.GetSide() == 0 ? -static_cast<std::int64_t>(rotation) : rotation);
  std::int32_t expansion = 0;
  if (kind == 3 || kind == 4) {
    const TSingleNet* net = nullptr;
    // A pad whose id matches no net leaves net null, and PlaneUseOf is asked with that.
    if (auto it = NetsById.find(pad.GetNetID()); it != NetsById.end()) net = it->second;
    const bool connected = pad.GetPlaneFlag(static_cast<std::uint32_t>(code)) != 0;
    TPlaneUse use = PlaneUseOf(net, connected, NetListed(layer, pad.GetNetID()), kind);
    if (use == TPlaneUse::Nothing) return false;
    // Its own shape would clear nothing about the drill: it is cleared instead.
    if (holeOnly && use == TPlaneUse::Shape) use = TPlaneUse::Clearance;
    // Returns before the offset is added, so a relief or clearance stays centred on the drill. A
    // pad with only a hole always ends here, because its Shape use has just become Clearance; the
    // code below can therefore count on a valid pan.
    if (PlaneHoleWant(use, net, pad.GetHoleSize(), plot)) return true;
  } else if (code == kTopPaste || code == kBottomPaste) {
    // The pad's own value, or the component's rule when the pad follows the rules.
    expansion = -(pad.GetPasteFromRules() == 1 ? component.GetPasteExpansion() : pad.GetPasteMaskExpansion());
  } else if (code == kTopSolder || code == kBottomSolder) {
    expansion = pad.GetSolderFromRules() == 1 ? component.GetSolderExpansion() : pad.GetSolderMaskExpansion();
  }
  // The copper lies off the hole by the pad stack's offset.
  plot.Centre = {static_cast<std::int32_t>(static_cast<std::int64_t>(plot.Centre.X) + pad.GetOffsetX()),
                 static_cast<std::int32_t>(static_cast<std::int64_t>(plot.Centre.Y) + pad.GetOffsetY())};
  // Tested with the offset centre and the bare copper sizes, as a mask expansion has no part in
  // whether copper touches.
  if (!KeptOnMidLayer(layer, pad.GetNetID(), {plot.Centre, pan->GetXSize() / 2, pan->GetYSize() / 2, plot.Rotation},
                      false))
    return false;
  plot.Want = PadShapeWant(pan->GetXSize(), pan->GetYSize(), pan->GetShape(), plot.Rotation, expansion);
  // The expansion applies on both sides: a pad 600 wide with a paste value of 40 has -40 here and
  // gets (600 - 80) / 2 = 260.
  plot.HalfX = (pan->GetXSize() + 2 * expansion) / 2;
  plot.HalfY = (pan->GetYSize() + 2 * expansion) / 2;
  // Only a pad at a quarter turn is flashed; one at 45 degrees, for example, has Flash false and
  // its real angle in Rotation.
  plot.Flash = QuarterTurn(plot.Rotation);
  plot.Square = pan->GetShape() == kPanRectangle;
  // A negative expansion can use up the whole pad: 100 wide with -50 leaves 0, and the pad is then
  // left off the layer.
  return plot.HalfX > 0 && plot.HalfY > 0;
}

bool TGerberBoardWalk::ViaPlot(const TElecVia& via, const TLayer& layer, TPadPlot& plot) const {
  const std::int32_t code = layer.GetCode();
  if (code == kTopPaste || code == kBottomPaste) return false;
  // A via stays under the solder mask unless it is a test point of that side or
  // its style opens it there, as the board draws the mask layers.
  if (code == kTopSolder && via.GetTestPointTop() != 1 && via.GetTentingTop() != 1) return false;
  if (code == kBottomSolder && via.GetTestPointBottom() != 1 && via.GetTentingBottom() != 1) return false;
  const TPan* pan = via.GetLayerPan(ShapeLayer(code));
  if (pan == nullptr) return false;
  const std::uint8_t kind = layer.GetLayerType();
  // As for pads: a drill without copper on an internal plane is still relieved or cleared.
  const bool holeOnly = kind == 3 && !pan->IsValid() && via.GetHoleSize() > 0;
  if (!pan->IsValid() && !holeOnly) return false;
  plot.Centre = via.GetPosition();
  plot.Rotation = 0;
  plot.Flash = true;
  if (kind == 3 || kind == 4) {
    const TSingleNet* net = nullptr;
    if (auto it = NetsById.find(via.GetNetID()); it != NetsById.end()) net = it->second;
    const bool connected = via.GetPlaneFlag(static_cast<std::uint32_t>(code)) != 0;
    TPlaneUse use = PlaneUseOf(net, connected, NetListed(layer, via.GetNetID()), kind);
    if (use == TPlaneUse::Nothing) return false;
    if (holeOnly && use == TPlaneUse::Shape) use = TPlaneUse::Clearance;
    // As with pads, a via with only a hole never gets past this line.
    if (PlaneHoleWant(use, net, via.GetHoleSize(), plot)) return true;
  }
  if (!KeptOnMidLayer(layer, via.GetNetID(), {plot.Centre, pan->GetXSize() / 2, pan->GetYSize() / 2, 0}, true))
    return false;
  // A via has no rotation, and it gets no expansion, so on a solder layer its opening is as large
  // as the outer copper shape.
  plot.Want = PadShapeWant(pan->GetXSize(), pan->GetYSize(), pan->GetShape(), 0, 0);
  plot.HalfX = pan->GetXSize() / 2;
  plot.HalfY = pan->GetYSize() / 2;
  return true;
}

namespace {

// Pad and via shapes lie on the copper layers only (paste and solder mask take the
// outer copper's): a pad stack answers no shape for any other code, turned to the
// bottom side or not, so such a layer need not look at any pad or via.
bool MayHoldPadShapes(const TLayer& layer) {
  const std::int32_t code = ShapeLayer(layer.GetCode());
  return code >= 0 && code <= kBottomLayer;
}

}  // namespace

void TGerberBoardWalk::ForEachPad(const TLayer& layer, const std::function<void(const TPadPlot&)>& fn) const {
  if (!MayHoldPadShapes(layer)) return;
  const TComponentSystem& components = Board.GetComponentSystem();
  if (components.GetClassCount() == 0) return;
  const TPCBComponentClass* all = components.GetClass(0);
  TPadPlot plot;
  for (std::int32_t c = 0; c < all->GetComponentCount(); ++c) {
    const TPCBComponent* component = all->GetComponent(c);
    for (std::int32_t p = 0; p < component->GetPadCount(); ++p) {
      // Cleared for each pad, because PadPlot fills only some fields on its relief and clearance
      // path and would otherwise leave the last pad's sizes behind. The callback gets a reference
      // to this one plot and must copy what it wants to keep.
      plot = TPadPlot{};
      if (PadPlot(*component, *component->GetPad(p), layer, plot)) fn(plot);
    }
  }
}

void TGerberBoardWalk::ForEachVia(const TLayer& layer, const std::function<void(const TPadPlot&)>& fn) const {
  if (!MayHoldPadShapes(layer)) return;
  TPadPlot plot;
  ForEachTrack([&](const TTrack& track) {
    for (std::int32_t v = 0; v < track.GetViaCount(); ++v) {
      plot = TPadPlot{};
      if (ViaPlot(*track.GetVia(v), layer, plot)) fn(plot);
    }
  });
}

void TGerberBoardWalk::ForEachPadWant(const TLayer& layer, const std::function<void(const TApertureWant&)>& fn) const {
  // Goes through the same decisions as the plots themselves, so the sizes collected are those that
  // ForEachPad reports for the layer.
  ForEachPad(layer, [&](const TPadPlot& plot) { fn(plot.Want); });
}

void TGerberBoardWalk::ForEachViaWant(const TLayer& layer, const std::function<void(const TApertureWant&)>& fn) const {
  ForEachVia(layer, [&](const TPadPlot& plot) { fn(plot.Want); });
}

void TGerberBoardWalk::ForEachTrack(const std::function<void(const TTrack&)>& fn) const {
  const TNetSystem& nets = Board.GetNetSystem();
  if (nets.GetClassCount() == 0) return;
  const TNetClass* all = nets.GetClass(0);
  for (std::int32_t n = 0; n < all->GetNetCount(); ++n) {
    const TSingleNet* net = all->GetNet(n);
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) fn(*net->GetTrack(t));
  }
}

void TGerberBoardWalk::ForEachNet(const std::function<void(const TSingleNet&)>& fn) const {
  const TNetSystem& nets = Board.GetNetSystem();
  if (nets.GetClassCount() == 0) return;
  const TNetClass* all = nets.GetClass(0);
  for (std::int32_t n = 0; n < all->GetNetCount(); ++n) fn(*all->GetNet(n));
}

// Writes the count and the getter of one shape kind, both passing straight on to the net. The list
// macro below repeats it for each kind, so a kind added to that list gets its two methods here.
#define BOARD_NET_SHAPES_READ(Word, Live, Data, Code)                                                   \
  std::int32_t TNetShapes::Get##Word##Count() const { return Net.GetShapeCount(Code); }               \
  const Live* TNetShapes::Get##Word(std::int32_t i) const { return Net.Get##Word(i); }
BOARD_NET_SHAPE_KINDS(BOARD_NET_SHAPES_READ)
#undef BOARD_NET_SHAPES_READ

std::vector<TPoint> TurnedPadCorners(const TPadPlot& plot) {
  const std::int32_t cx = plot.Centre.X, cy = plot.Centre.Y;
  const double angle = plot.Rotation / 10000.0;
  std::vector<TPoint> corners;
  // The signs go round the edge in order, so joining the corners gives the outline; the first
  // corner is not repeated. Centre 0,0 with halves 50 and 20, unturned, gives (-50, 20), (50, 20),
  // (50, -20), (-50, -20).
  for (const auto& [sx, sy] : {std::pair{-1, 1}, std::pair{1, 1}, std::pair{1, -1}, std::pair{-1, -1}}) {
    TPoint p{};
    RotatePoint(&p, cx + sx * plot.HalfX, cy + sy * plot.HalfY, cx, cy, angle);
    corners.push_back(p);
  }
  return corners;
}

std::vector<std::vector<TPoint>> PaintedPadRuns(const TPadPlot& plot, std::int32_t stroke) {
  const std::int32_t b = stroke / 2;
  const std::int32_t cx = plot.Centre.X, cy = plot.Centre.Y;
  // The pen's path is drawn in by half its width so that the painted edge meets the pad's edge:
  // halves of 100 and 40 with a stroke of 40 give 80 and 20. A pen wider than the pad is held at
  // the centre line instead of turning the outline inside out.
  const std::int32_t ix = std::max(plot.HalfX - b, 0), iy = std::max(plot.HalfY - b, 0);
  const double angle = plot.Rotation / 10000.0;
  const auto turned = [&](std::int32_t x, std::int32_t y) {
    TPoint p{};
    RotatePoint(&p, x, y, cx, cy, angle);
    return p;
  };
  std::vector<std::vector<TPoint>> runs;
  // The outline, with its first corner repeated to close it. In the example above it paints to 100
  // and 40 outside and leaves no gap at the middle.
  runs.push_back({turned(cx - ix, cy + iy), turned(cx + ix, cy + iy), turned(cx + ix, cy - iy),
                  turned(cx - ix, cy - iy), turned(cx - ix, cy + iy)});
  // A second run follows the middle of the longer side to fill what the outline leaves open; equal
  // sides take the upright one.
  if (plot.HalfY < plot.HalfX) {
    runs.push_back({turned(cx - ix, cy), turned(cx + ix, cy)});
  } else {
    runs.push_back({turned(cx, cy + iy), turned(cx, cy - iy)});
  }
  return runs;
}

}  // namespace board
