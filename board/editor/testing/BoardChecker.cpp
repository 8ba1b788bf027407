/*
 * Checks a whole board for faults and reports them as counts with a few example texts. The lists
 * of components, nets and shapes are checked first; then the copper of each enabled layer is
 * turned into a flat list of pieces, filed in a grid of square cells, and searched for pairs too
 * close together and for track ends that join nothing. The grid holds positions in the current
 * layer's list, so it has to be rebuilt before either search on a new layer. The pour check runs
 * last, once for the board, and can also be run alone.
 */
#include "board/editor/testing/BoardChecker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "board/editor/testing/CopperGeometry.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/NumberText.h"

namespace board::testing {
namespace {

using namespace copper;

TPourInvariantOptions PourOptions(const TBoardCheckOptions& options) {
  TPourInvariantOptions pourOptions;
  pourOptions.Tolerance = options.Tolerance;
  pourOptions.Examples = options.Examples;
  return pourOptions;
}

// Objects are indexed in square cells of this side (about 2 mm).
constexpr double kCell = 800000;
// Pairs are looked for this far apart (200 mil), past any clearance rule.
constexpr double kReach = 2000000;

// One piece of copper: a figure, or for a free polygon its edges and the
// polygon itself (whose inside is copper too).
struct TPiece {
  // The kind tells what Source points to: a TElecPad, a TElecVia or a TTrackSeg for the first
  // three. For kPour it is the whole pour and for kFree a shape of varying type, so code that
  // casts Source has to look at the kind first.
  enum TKind : std::uint8_t { kPad, kVia, kSegment, kPour, kFree };
  TKind Kind = kPad;
  std::int32_t NetID = 0;
  std::int32_t Component = 0;  // a pad's component, to leave two pads of one part of no net alone
  const void* Source = nullptr;
  TCore Core;
  TBox Box;
  std::vector<TVec> Region;  // a free polygon's corners (the core is one edge)
};

std::string Describe(const TPiece& p, const TBrevanDatabase& db) {
  const auto netName = [&](std::int32_t id) {
    const TSingleNet* net = db.FindNetById(id);
    return net != nullptr ? net->GetName() : "net " + platform::IntToStr(id);
  };
  switch (p.Kind) {
    case TPiece::kPad: {
      const auto* pad = static_cast<const TElecPad*>(p.Source);
      const TPCBComponentClass* all = db.GetComponentSystem().FindClassByID(0);
      const TPCBComponent* owner = all != nullptr ? all->FindComponentByID(pad->GetComponentID()) : nullptr;
      return "pad " + (owner != nullptr ? owner->GetDesignator().GetText() + "-" : std::string()) + pad->GetName() +
             " of " + netName(p.NetID) + " at " + At(PadCentre(*pad));
    }
    case TPiece::kVia:
      return "via of " + netName(p.NetID) + " at " + At(ToVec(static_cast<const TElecVia*>(p.Source)->GetPosition()));
    case TPiece::kSegment: {
      const auto* seg = static_cast<const TTrackSeg*>(p.Source);
      return std::string(seg->GetIsArc() == 1 ? "arc" : "segment") + " of " + netName(p.NetID) + " from " +
             At(ToVec(seg->GetStartPoint())) + " to " + At(ToVec(seg->GetEndPoint()));
    }
    case TPiece::kPour:
      return "poured copper of " + netName(p.NetID) + " at " + At(Middle(p.Core));
    case TPiece::kFree:
      return "free copper of " + netName(p.NetID) + " at " + At(Middle(p.Core));
  }
  return {};
}

// Does one run over one board. It keeps references to the board, the options and the report, so
// all three have to outlive it.
class TWholeBoardChecker {
 public:
  TWholeBoardChecker(TBrevanDatabase& db, const TBoardCheckOptions& options, TBoardCheckReport& report)
      : Db(db), Options(options), Report(report) {}

  // The lists are checked whatever the options say; the clearance, end and pour checks each have a
  // switch. Layers are handled one at a time because copper on different layers is not compared.
  void Run() {
    CheckLists();
    for (std::int32_t layer = kTopLayer; layer <= kBottomLayer; ++layer) {
      const TLayer* l = Db.GetLayerStack().GetLayer(layer);
      if (l == nullptr || l->GetEnabled() != 1) continue;
      std::vector<TPiece> pieces;
      // The layers hold pieces in like numbers: the list grows in place.
      pieces.reserve(LastPieceCount);
      Collect(layer, pieces);
      LastPieceCount = std::max(LastPieceCount, pieces.size());
      if (pieces.empty()) continue;
      Report.Objects += static_cast<std::int64_t>(pieces.size());
      Index(pieces);
      if (Options.Clearances) CheckClearances(pieces);
      if (Options.Ends) CheckEnds(layer, pieces);
    }
    if (Options.Pours) Report.PourReport = CheckPourInvariants(Db, PourOptions(Options));
  }

 private:
  // Keeps at most Options.Examples texts. The counters are raised apart from this, so the totals
  // stay right when the texts stop.
  void Note(std::vector<std::string>& examples, const std::string& text) {
    if (static_cast<std::int32_t>(examples.size()) < Options.Examples) examples.push_back(text);
  }
  void ListFault(const std::string& text) {
    ++Report.Lists;
    Note(Report.ListExamples, text);
  }

  // ---- lists ----

  void CheckLists() {
    TComponentSystem& components = Db.GetComponentSystem();
    const TPCBComponentClass* all = components.FindClassByID(0);
    std::unordered_set<const TPCBComponent*> owned;
    std::unordered_set<const TElecPad*> pads;
    if (all == nullptr) ListFault("no component class 0");
    for (std::int32_t i = 0; all != nullptr && i < all->GetComponentCount(); ++i) {
      const TPCBComponent* c = all->GetComponent(i);
      if (!owned.insert(c).second) ListFault("component listed twice in class 0");
    }
    // The pads are gathered from the set of distinct components, so a component listed twice gives
    // one fault and not another for each of its pads.
    for (const TPCBComponent* c : owned)
      for (std::int32_t p = 0; p < c->GetPadCount(); ++p)
        if (!pads.insert(c->GetPad(p)).second) ListFault("a pad belongs to two components or twice to one");
    for (std::int32_t k = 0; k < components.GetClassCount(); ++k) {
      const TPCBComponentClass* cls = components.GetClass(k);
      if (cls == nullptr || cls->GetID() == 0) continue;
      // A class other than 0 may name a component once at most, but the same component may stand
      // in several classes, so the set starts afresh for each class.
      std::unordered_set<const TPCBComponent*> seen;
      for (std::int32_t i = 0; i < cls->GetComponentCount(); ++i) {
        const TPCBComponent* c = cls->GetComponent(i);
        // The pointer is looked up and not followed, so a component that no longer exists can be
        // reported without reading it.
        if (owned.count(c) == 0)
          ListFault("component class \"" + cls->GetName() + "\" lists a component that class 0 no longer holds");
        else if (!seen.insert(c).second)
          ListFault("component class \"" + cls->GetName() + "\" lists a component twice");
      }
    }

    TNetSystem& nets = Db.GetNetSystem();
    const TNetClass* allNets = nets.FindClassByID(0);
    std::unordered_set<const TSingleNet*> ownedNets;
    // One set for all nets: a pad listed by two nets is a fault just as one listed twice by the
    // same net.
    std::unordered_set<const TElecPad*> listedPads;
    // Tracks, segments and vias share one set across the nets, so a segment held by two tracks is
    // caught too.
    std::unordered_set<const void*> figures;
    if (allNets == nullptr) ListFault("no net class 0");
    for (std::int32_t n = 0; allNets != nullptr && n < allNets->GetNetCount(); ++n) {
      const TSingleNet* net = allNets->GetNet(n);
      if (!ownedNets.insert(net).second) {
        ListFault("net listed twice in class 0");
        // A second walk over the same net would report each of its pads and tracks again.
        continue;
      }
      for (std::int32_t p = 0; p < net->GetPadCount(); ++p) {
        const TElecPad* pad = net->GetPad(p);
        // The pads set was filled from the components above, so that pass has to come first.
        if (pads.count(pad) == 0)
          ListFault("net " + net->GetName() + " lists a pad that no component holds");
        else if (!listedPads.insert(pad).second)
          ListFault("a pad is listed twice among the nets (again by " + net->GetName() + ")");
      }
      for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
        const TTrack* track = net->GetTrack(t);
        if (!figures.insert(track).second) {
          ListFault("a track is listed twice among the nets (again by " + net->GetName() + ")");
          continue;
        }
        for (std::int32_t s = 0; s < track->GetSegCount(); ++s)
          if (!figures.insert(track->GetSeg(s)).second)
            ListFault("a segment of " + net->GetName() + " is listed twice");
        for (std::int32_t v = 0; v < track->GetViaCount(); ++v)
          if (!figures.insert(track->GetVia(v)).second) ListFault("a via of " + net->GetName() + " is listed twice");
      }
    }
    for (std::int32_t k = 0; k < nets.GetClassCount(); ++k) {
      const TNetClass* cls = nets.GetClass(k);
      if (cls == nullptr || cls->GetID() == 0) continue;
      std::unordered_set<const TSingleNet*> seen;
      for (std::int32_t i = 0; i < cls->GetNetCount(); ++i) {
        const TSingleNet* net = cls->GetNet(i);
        if (ownedNets.count(net) == 0)
          ListFault("net class \"" + cls->GetName() + "\" lists a net that class 0 no longer holds");
        else if (!seen.insert(net).second)
          ListFault("net class \"" + cls->GetName() + "\" lists a net twice");
      }
    }

    std::unordered_set<const void*> shapes;
    const auto once = [&](const void* shape, const char* what) {
      if (!shapes.insert(shape).second) ListFault(std::string(what) + " listed twice");
    };
    const auto& planar = Db.GetPlanarSystem();
    for (std::int32_t i = 0; i < planar.GetLineCount(); ++i) once(planar.GetLine(i), "a line");
    for (std::int32_t i = 0; i < planar.GetArcCount(); ++i) once(planar.GetArc(i), "an arc");
    for (std::int32_t i = 0; i < planar.GetCircleCount(); ++i) once(planar.GetCircle(i), "a circle");
    for (std::int32_t i = 0; i < planar.GetRectangleCount(); ++i) once(planar.GetRectangle(i), "a rectangle");
    for (std::int32_t i = 0; i < planar.GetPolygonCount(); ++i) once(planar.GetPolygon(i), "a polygon");
    for (std::int32_t i = 0; i < planar.GetTextCount(); ++i) once(planar.GetText(i), "a text");
    TSmartCopperSystem& pours = Db.GetSmartCopperSystem();
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) once(pours.GetSmartCopper(i), "a pour");
  }

  // ---- copper ----

  void Add(std::vector<TPiece>& pieces, TPiece piece) {
    // The box is worked out from the core here, so the core has to be complete before the call.
    // What is set afterwards, such as Region, does not affect the box.
    piece.Box = CopperBox(piece.Core);
    pieces.push_back(std::move(piece));
  }

  // Gathers the layer's copper in a fixed order: pads, segments and vias, pours, then free shapes.
  // Components and nets are taken from class 0, so membership in other classes does not add a
  // piece twice.
  void Collect(std::int32_t layer, std::vector<TPiece>& pieces) {
    const TPCBComponentClass* all = Db.GetComponentSystem().FindClassByID(0);
    for (std::int32_t c = 0; all != nullptr && c < all->GetComponentCount(); ++c) {
      const TPCBComponent* component = all->GetComponent(c);
      for (std::int32_t p = 0; p < component->GetPadCount(); ++p) {
        const TElecPad* pad = component->GetPad(p);
        TPiece piece;
        // As the pad is drawn: a bottom pad is mirrored, whoever owns it.
        if (!ShapeCore(PadShapeOn(*pad, layer, Db.GetLayerStack()), PadCentre(*pad), pad->GetRotation(),
                       pad->GetSide() == 0, piece.Core))
          continue;
        piece.Kind = TPiece::kPad;
        piece.NetID = pad->GetNetID();
        // Components with ID 0 get a number of their own from their place in the list: the first
        // becomes -1, the third -3. Without it, pads of no net on two such parts would look like
        // pads of one part and their gap would go unchecked.
        piece.Component = component->GetID() != 0 ? component->GetID() : -1 - c;
        piece.Source = pad;
        Add(pieces, std::move(piece));
      }
    }
    const TNetClass* nets = Db.GetNetSystem().FindClassByID(0);
    for (std::int32_t n = 0; nets != nullptr && n < nets->GetNetCount(); ++n) {
      const TSingleNet* net = nets->GetNet(n);
      for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
        const TTrack* track = net->GetTrack(t);
        for (std::int32_t s = 0; s < track->GetSegCount(); ++s) {
          const TTrackSeg* seg = track->GetSeg(s);
          if (seg->GetLayer() != layer) continue;
          TPiece piece;
          piece.Kind = TPiece::kSegment;
          piece.NetID = net->GetNetID();
          piece.Source = seg;
          piece.Core = SegmentCore(*seg);
          Add(pieces, std::move(piece));
        }
        for (std::int32_t v = 0; v < track->GetViaCount(); ++v) {
          // A via is not compared by layer as a segment is: it is asked for its shape on this
          // layer, and is skipped when ShapeCore makes no core of it.
          const TElecVia* via = track->GetVia(v);
          TPiece piece;
          if (!ShapeCore(via->GetLayerPan(layer, Db.GetLayerStack()), ToVec(via->GetPosition()), 0, false, piece.Core))
            continue;
          piece.Kind = TPiece::kVia;
          piece.NetID = net->GetNetID();
          piece.Source = via;
          Add(pieces, std::move(piece));
        }
      }
    }
    TSmartCopperSystem& pours = Db.GetSmartCopperSystem();
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
      TSmartCopper* pour = pours.GetSmartCopper(i);
      if (pour == nullptr || pour->GetLayer() != layer) continue;
      for (std::int32_t p = 0; p < pour->GetSmallCopperCount(); ++p) {
        const TSmallCopper& small = *pour->GetSmallCopper(p);
        const double half = small.GetLineWidth() / 2.0;
        for (std::int32_t e = 0; e < small.GetLineCount(); ++e) {
          TPiece piece;
          piece.Kind = TPiece::kPour;
          piece.NetID = pour->GetNetId();
          piece.Source = pour;
          piece.Core = ElementCore(*small.GetLine(e), half);
          Add(pieces, std::move(piece));
        }
      }
    }
    const auto& planar = Db.GetPlanarSystem();
    const auto free = [&](const TBasePCBShape& shape, TCore core, const void* source) {
      TPiece piece;
      piece.Kind = TPiece::kFree;
      piece.NetID = shape.GetNetID();
      piece.Source = source;
      piece.Core = core;
      Add(pieces, std::move(piece));
    };
    for (std::int32_t i = 0; i < planar.GetLineCount(); ++i) {
      const TPCBLine* line = planar.GetLine(i);
      if (line->GetLayer() != layer) continue;
      free(*line, Segment(ToVec(line->GetStartPoint()), ToVec(line->GetEndPoint()), line->GetWidth() / 2.0), line);
    }
    for (std::int32_t i = 0; i < planar.GetArcCount(); ++i) {
      const TPCBArc* arc = planar.GetArc(i);
      if (arc->GetLayer() != layer) continue;
      const TVec c = ToVec(arc->GetCenter());
      const double r = arc->GetRadius();
      const auto at = [&](std::int32_t angle) {
        // Angles are in 1/10000 degree: 900000 is 90 degrees, which puts the point at X, Y + r.
        const double a = angle / 10000.0 * 3.14159265358979323846 / 180.0;
        return TVec{c.X + r * std::cos(a), c.Y + r * std::sin(a)};
      };
      const TVec from = at(arc->GetStartAngle());
      // For a full circle the very same point is passed as start and end, with no rounding between
      // the two.
      free(*arc, Arc(c, r, from, arc->IsFullCircle() ? from : at(arc->GetEndAngle()), arc->GetWidth() / 2.0, true),
           arc);
    }
    for (std::int32_t i = 0; i < planar.GetCircleCount(); ++i) {
      const TPCBCircle* circle = planar.GetCircle(i);
      if (circle->GetLayer() != layer) continue;
      const TVec c = ToVec(circle->GetCenter());
      // A segment of no length with the radius as half width is a filled disc.
      free(*circle, Segment(c, c, circle->GetRadius()), circle);
    }
    for (std::int32_t i = 0; i < planar.GetRectangleCount(); ++i) {
      const TPCBRectangle* rectangle = planar.GetRectangle(i);
      if (rectangle->GetLayer() != layer) continue;
      std::vector<TPoint> corners;
      rectangle->GetOutlinePoints(corners);
      if (corners.size() < 4) continue;
      TCore quad;
      quad.Kind = TCore::kQuad;
      for (std::size_t k = 0; k < 4; ++k) quad.Q[k] = ToVec(corners[k]);
      free(*rectangle, quad, rectangle);
    }
    for (std::int32_t i = 0; i < planar.GetPolygonCount(); ++i) {
      const TPCBPolygon* polygon = planar.GetPolygon(i);
      if (polygon->GetLayer() != layer) continue;
      const std::vector<TPoint>& points = polygon->GetPoints();
      std::vector<TVec> region;
      for (const TPoint& p : points) region.push_back(ToVec(p));
      // The modulo closes the outline: three corners give the edges 0-1, 1-2 and 2-0. The edges
      // have no width, and each carries a copy of the corners so that PieceGap can test for the
      // inside.
      for (std::size_t k = 0; k < region.size(); ++k) {
        free(*polygon, Segment(region[k], region[(k + 1) % region.size()], 0), polygon);
        pieces.back().Region = region;
      }
    }
  }

  // Looks a clearance up once per pair of nets and keeps it for the rest of the run, over all
  // layers. The key puts the smaller ID first, so 3 with 7 and 7 with 3 share an entry. The rules
  // must not change during a run.
  std::int32_t PairClearance(std::int32_t a, std::int32_t b) {
    const auto key = std::make_pair(std::min(a, b), std::max(a, b));
    const auto found = Clearances.find(key);
    if (found != Clearances.end()) return found->second;
    const std::int32_t c = Db.GetNetPairClearance(Db.FindNetById(a), Db.FindNetById(b));
    Clearances.emplace(key, c);
    return c;
  }

  // The gap between two pieces' copper, a free polygon's inside included.
  static double PieceGap(const TPiece& a, const TPiece& b) {
    // An edge of a polygon measures as a thin line, so copper inside the polygon shows a positive
    // gap to it. A point of the other piece is then tested against the corners, and a hit counts
    // as touching: gap 0.
    double g = Gap(a.Core, b.Core);
    if (g > 0 && !a.Region.empty() && InPolygon(a.Region, b.Kind == TPiece::kSegment ? b.Core.A : Middle(b.Core)))
      g = 0;
    if (g > 0 && !b.Region.empty() && InPolygon(b.Region, a.Kind == TPiece::kSegment ? a.Core.A : Middle(a.Core)))
      g = 0;
    return g;
  }

  // Whether two pieces must keep their rule clearance: of different nets, or
  // both of "No Net" unless two pads of one part or pieces of one free shape.
  static bool Apart(const TPiece& a, const TPiece& b) {
    if (a.NetID != b.NetID) return true;
    if (a.NetID != 0) return false;
    if (a.Source == b.Source) return false;
    if (a.Kind == TPiece::kPad && b.Kind == TPiece::kPad) return a.Component != b.Component;
    // What is left is No Net copper of two sources; two pours among these are let be.
    return a.Kind != TPiece::kPour || b.Kind != TPiece::kPour;
  }

  template <class Visit>
  void EachCell(const TBox& box, const Visit& visit) const {
    // Rounding down keeps cells the same width on both sides of zero: -1 falls in cell -1, 0 in
    // cell 0 and 900000 in cell 1.
    const auto lo = [](double v) { return static_cast<std::int64_t>(std::floor(v / kCell)); };
    // The key has x in its upper 32 bits and y in its lower 32; the mask keeps the sign bits of a
    // negative y out of the upper half.
    for (std::int64_t x = lo(box.Left); x <= lo(box.Right); ++x)
      for (std::int64_t y = lo(box.Bottom); y <= lo(box.Top); ++y) visit((x << 32) ^ (y & 0xffffffff));
  }

  // A piece is filed under each cell its box touches. Going through the list in order leaves the
  // numbers in each cell rising, which Near needs for its binary search.
  void Index(const std::vector<TPiece>& pieces) {
    Cells.clear();
    for (std::size_t i = 0; i < pieces.size(); ++i)
      EachCell(pieces[i].Box, [&](std::int64_t cell) { Cells[cell].push_back(static_cast<std::int32_t>(i)); });
  }

  // The pieces after `after` in the list whose boxes meet `box`, each once (a
  // cell lists its pieces in the list's order).
  template <class Visit>
  void Near(const std::vector<TPiece>& pieces, const TBox& box, std::vector<std::uint32_t>& seen, std::uint32_t stamp,
            std::int64_t after, const Visit& visit) const {
    EachCell(box, [&](std::int64_t cell) {
      const auto found = Cells.find(cell);
      if (found == Cells.end()) return;
      const std::vector<std::int32_t>& listed = found->second;
      // Skips to the first number above after: with 4, 9, 12 listed and after 9, only 12 is
      // visited. An after of -1 visits the whole cell.
      for (auto k = std::upper_bound(listed.begin(), listed.end(), after); k != listed.end(); ++k) {
        const std::int32_t j = *k;
        // A piece lying in several cells is met several times; the caller's stamp marks it as done
        // for this search, so seen need not be cleared between searches.
        if (seen[static_cast<std::size_t>(j)] == stamp) continue;
        seen[static_cast<std::size_t>(j)] = stamp;
        if (pieces[static_cast<std::size_t>(j)].Box.Meets(box)) visit(j);
      }
    });
  }

  void CheckClearances(const std::vector<TPiece>& pieces) {
    std::vector<std::uint32_t> seen(pieces.size(), 0);
    std::uint32_t stamp = 0;
    // A free polygon's pieces stand for one object: one fault per pair of objects.
    std::set<std::pair<const void*, const void*>> reported;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const TPiece& a = pieces[i];
      ++stamp;
      // Each pair once, from its first piece.
      Near(pieces, a.Box.Grown(kReach), seen, stamp, static_cast<std::int64_t>(i), [&](std::int32_t j) {
        const TPiece& b = pieces[static_cast<std::size_t>(j)];
        if (!Apart(a, b)) return;
        // The search went out to kReach because the clearance is known only once both nets are;
        // now the boxes are compared with the real one before the costlier gap is measured.
        const double c = PairClearance(a.NetID, b.NetID);
        if (!a.Box.Grown(c).Meets(b.Box)) return;
        ++Report.PairsNear;
        const double g = PieceGap(a, b);
        // With a clearance of 80000 and a tolerance of 10, a gap of 79990 passes and 79989 is a
        // fault.
        if (g >= c - Options.Tolerance) return;
        // The two addresses are put in a fixed order, so the pair is the same whichever piece
        // comes first. The check for repeats is limited to pairs with free or poured copper; pads,
        // vias and segments are reported pair by pair.
        const auto key = std::minmax(a.Source, b.Source);
        if ((a.Kind == TPiece::kFree || b.Kind == TPiece::kFree || a.Kind == TPiece::kPour ||
             b.Kind == TPiece::kPour) &&
            !reported.insert(key).second)
          return;
        ++Report.Clearance;
        Note(Report.ClearanceExamples, Describe(a, Db) + " and " + Describe(b, Db) + ": " + Mil(g) +
                                           " mil apart, clearance " + Mil(c) + " mil");
      });
    }
  }

  // Looks through the flying lines of the segment's own track for one that starts or ends within
  // slack of this end. Without the net or the track there is nothing to look through, and the end
  // does not count as joined.
  bool EndsOnOwnFlyLine(const TTrackSeg& seg, TVec end, double slack) const {
    const TSingleNet* net = Db.FindNetById(seg.GetNetID());
    const TTrack* track = net != nullptr ? net->FindTrackByID(seg.GetTrackID()) : nullptr;
    if (track == nullptr) return false;
    for (std::int32_t i = 0; i < track->GetFlyCount(); ++i)
      for (const TPoint p : {track->GetFly(i)->GetStartPoint(), track->GetFly(i)->GetEndPoint()})
        if (std::hypot(double(p.X) - end.X, double(p.Y) - end.Y) <= slack) return true;
    return false;
  }

  // Tests both ends of each segment on the layer. Poured and free copper does not count as a join,
  // so an end that lies on nothing else is open.
  void CheckEnds(std::int32_t layer, const std::vector<TPiece>& pieces) {
    std::vector<std::uint32_t> seen(pieces.size(), 0);
    std::uint32_t stamp = 0;
    const double slack = Options.Tolerance;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const TPiece& a = pieces[i];
      if (a.Kind != TPiece::kSegment) continue;
      const auto* seg = static_cast<const TTrackSeg*>(a.Source);
      for (const TVec end : {ToVec(seg->GetStartPoint()), ToVec(seg->GetEndPoint())}) {
        ++Report.SegmentEnds;
        bool joined = false;
        // A new stamp for each end: a piece passed over at the first end may join the second.
        ++stamp;
        // The -1 lets earlier pieces take part as well, unlike the clearance search, where a pair
        // is met from one side.
        Near(pieces, BoxOf(end).Grown(slack), seen, stamp, -1, [&](std::int32_t j) {
          if (joined || static_cast<std::size_t>(j) == i) return;
          const TPiece& b = pieces[static_cast<std::size_t>(j)];
          if (b.NetID != a.NetID || b.Kind == TPiece::kPour || b.Kind == TPiece::kFree) return;
          // On a pad or via: anywhere on its copper; on another segment:
          // anywhere along its line or arc.
          const TCore line = [&] {
            // Half is set to 0 for a segment so that the end has to meet its centre line; being
            // within the track's width is not enough.
            TCore c = b.Core;
            if (b.Kind == TPiece::kSegment) c.Half = 0;
            return c;
          }();
          joined = OnCopper(line, end, slack);
        });
        // An end left where a moved object was stays joined to it by a flying
        // line of its own track: a connection not routed, not an open end.
        if (joined || EndsOnOwnFlyLine(*seg, end, slack)) continue;
        ++Report.OpenEnds;
        Note(Report.OpenEndExamples, Describe(a, Db) + " on layer " + platform::IntToStr(layer) + ": the end at " +
                                         At(end) + " is on no pad, via or segment of its net");
      }
    }
  }

  TBrevanDatabase& Db;
  const TBoardCheckOptions& Options;
  TBoardCheckReport& Report;
  std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> Clearances;
  std::unordered_map<std::int64_t, std::vector<std::int32_t>> Cells;
  // The largest piece count so far, used to reserve room for the next layer.
  std::size_t LastPieceCount = 0;
};

}  // namespace

std::string TBoardCheckReport::Text() const {
  using platform::IntToStr;
  std::string text = "objects " + IntToStr(Objects) + ", pairs near " + IntToStr(PairsNear) + ", segment ends " +
                     IntToStr(SegmentEnds) + "; clearance " + IntToStr(Clearance) + ", open ends " +
                     IntToStr(OpenEnds) + ", lists " + IntToStr(Lists) + ", pours " + IntToStr(PourFaults()) + "\n";
  // The examples follow in the order clearances, open ends, lists, indented under the line of
  // totals.
  for (const auto* list : {&ClearanceExamples, &OpenEndExamples, &ListExamples})
    for (const std::string& line : *list) text += "  " + line + "\n";
  if (PourFaults() > 0) text += "  pours: " + PourReport.Text();
  return text;
}

TBoardCheckReport CheckBoard(TBrevanDatabase& db, const TBoardCheckOptions& options) {
  TBoardCheckReport report;
  TWholeBoardChecker(db, options, report).Run();
  return report;
}

// Runs the pour check alone and without regard to options.Pours; the lists and the copper pieces
// are not looked at.
std::int64_t CheckPourFaults(TBrevanDatabase& db, const TBoardCheckOptions& options) {
  TBoardCheckReport report;
  report.PourReport = CheckPourInvariants(db, PourOptions(options));
  return report.PourFaults();
}

}  // namespace board::testing
