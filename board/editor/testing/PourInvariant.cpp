/*
 * Measures the poured copper of a board against the clearance, joining and outline rules and
 * counts what breaks them. CheckPourInvariants makes one TChecker, whose Run goes through the
 * pours in order: a pour's elements go into a grid, the pads, vias, tracks and keep-outs of its
 * layer are gathered once per layer, and gaps are taken between the two. Two pours are compared
 * when the later one is reached, so the earlier one's copper has to be kept until then. The checks
 * share the report, the per-layer object lists and a clearance table that holds for a single pour.
 */
#include "board/editor/testing/PourInvariant.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <unordered_map>

#include "board/editor/testing/CopperGeometry.h"
#include "board/model/display/BoxGrid.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/NumberText.h"

namespace board::testing {
namespace {

using board::TBrevanDatabase;
using namespace copper;

// Free lines and arcs on this layer are taken as keep-outs.
constexpr std::int32_t kKeepOutLayer = 73;
// Numbers passed to GetLink for the two rules read here. The result is cast to the rule's class
// without a check, so number and class must change together.
constexpr std::uint8_t kPolygonConnectLink = 16;
constexpr std::uint8_t kClearanceToOutlineLink = 13;
// Keep-out clearance where no enabled rule gives one other than 0: 100000 units, that is 10 mil.
constexpr std::int32_t kFallbackClearance = 100000;
// Long piece lines are indexed in pieces of this length, so that a line is
// found only where it runs.
constexpr double kChunk = 400000;

// ---- the board's copper ----

struct TObject {
  enum TKind : std::uint8_t { kPad, kVia, kSegment, kKeepOut };
  TKind Kind = kPad;
  // Stays -1 for keep-outs, which belong to no net.
  std::int32_t NetID = 0;
  // The board's own object, not owned. Kind alone tells its type, so a cast must look at Kind
  // first; a keep-out may be a line or an arc, and its text is made from Core instead.
  const void* Source = nullptr;
  TCore Core;
  TBox Box;
};

struct TElement {
  TCore Core;
  // Index of the piece in its pour, from 0; the report's text adds 1.
  std::int32_t Piece = 0;
  // True for a relief spoke, false for fill. The gap check of relief pads and the joining checks
  // depend on this split.
  bool Connection = false;
};

// The elements of a pour's pieces and a grid over them.
struct TPourCopper {
  std::vector<TElement> Elements;
  // For each box in the grid, the index of its element; a long line has several entries here. It
  // must grow in step with the boxes given to Grid.Build, as a query returns box numbers.
  std::vector<std::int32_t> ChunkElement;
  board::TBoxGrid Grid;
  TBox Box;
  bool Empty() const { return Elements.empty(); }
};

// Flattens the pieces into one element list and indexes it. The grid is built once at the end, so
// elements added afterwards would not be found by a query.
void CollectCopper(board::TSmartCopper& pour, TPourCopper& copper) {
  std::vector<TRect> chunks;
  for (std::int32_t p = 0; p < pour.GetSmallCopperCount(); ++p) {
    const board::TSmallCopper& piece = *pour.GetSmallCopper(p);
    const double half = piece.GetLineWidth() / 2.0;
    for (std::int32_t i = 0; i < piece.GetLineCount(); ++i) {
      TElement e{ElementCore(*piece.GetLine(i), half), p, piece.GetConnection() == 1};
      const std::int32_t index = static_cast<std::int32_t>(copper.Elements.size());
      const TBox whole = CopperBox(e.Core);
      // The first element sets the box, so that the box's default value does not count towards the
      // extent.
      if (copper.Elements.empty()) copper.Box = whole;
      else copper.Box.Join(whole);
      const double length = e.Core.Kind == TCore::kSegment ? Length(e.Core.B - e.Core.A) : 0;
      // A line of 1000000 units gives ceil(2.5) = 3 parts of about 333333 each. A line of no
      // length gives 0, raised to 1 so that it is still indexed. Arcs come in with length 0 and
      // keep one box around the whole of them.
      const int n = std::max(1, static_cast<int>(std::ceil(length / kChunk)));
      if (n == 1) {
        chunks.push_back(whole.Rect());
        copper.ChunkElement.push_back(index);
      } else {
        for (int k = 0; k < n; ++k) {
          // The part's box is spanned by its two ends on the centre line and then grown by half
          // the line width, so a slanting line is covered by a row of small boxes and not by one
          // large, mostly empty one.
          TBox part = BoxOf(e.Core.A + (e.Core.B - e.Core.A) * (static_cast<double>(k) / n));
          part.Take(e.Core.A + (e.Core.B - e.Core.A) * (static_cast<double>(k + 1) / n));
          chunks.push_back(part.Grown(half).Rect());
          copper.ChunkElement.push_back(index);
        }
      }
      copper.Elements.push_back(e);
    }
  }
  copper.Grid.Build(chunks, 4);
}

// Visits each element whose indexed box meets the box, once.
class TNearElements {
 public:
  // Holds a reference to the copper, which must outlive this object, and sizes Seen by the
  // elements present now.
  explicit TNearElements(const TPourCopper& copper) : Copper(copper), Seen(copper.Elements.size(), 0) {}
  template <class Visit>
  void Each(const TBox& box, const Visit& visit) {
    // An empty pour has no box worth testing, so that is asked first.
    if (Copper.Empty() || !box.Meets(Copper.Box)) return;
    Copper.Grid.Query(box.Rect(), Scratch, Chunks);
    // A new stamp makes the marks of earlier queries stale without clearing Seen. The marks start
    // at 0 and the first query uses 1, so nothing counts as seen beforehand.
    ++Stamp;
    for (const std::int32_t chunk : Chunks) {
      const std::int32_t e = Copper.ChunkElement[static_cast<std::size_t>(chunk)];
      if (Seen[static_cast<std::size_t>(e)] == Stamp) continue;
      Seen[static_cast<std::size_t>(e)] = Stamp;
      // A visitor returns false to end the search early. Chunks and Seen are in use while it runs,
      // so it must not start another query on the same object.
      if (!visit(Copper.Elements[static_cast<std::size_t>(e)])) return;
    }
  }

 private:
  const TPourCopper& Copper;
  board::TBoxGrid::TScratch Scratch;
  std::vector<std::int32_t> Chunks;
  std::vector<std::uint32_t> Seen;
  std::uint32_t Stamp = 0;
};

class TChecker {
 public:
  // Keeps references to the board, options and report, so the caller's objects must outlive the
  // checker. The component class may be null; its users test for that.
  TChecker(TBrevanDatabase& db, const TPourInvariantOptions& options, TPourInvariantReport& report)
      : Db(db), Driver(&db), Options(options), Report(report) {
    Components = db.GetComponentSystem().FindClassByID(0);
  }

  void Run() {
    board::TSmartCopperSystem& pours = Db.GetSmartCopperSystem();
    const std::int32_t n = pours.GetSmartCopperCount();
    // A pour's copper is kept for the later pours it must keep clear of; the
    // others' is let go once the pour is checked.
    std::vector<std::uint8_t> keep(static_cast<std::size_t>(n), 0);
    // Marks pour j when a later pour i on its layer has to keep clear of it. With pours 0 and 2
    // paired, pour 0's copper survives until pour 2 is checked, while an unpaired pour 1 is let go
    // at once.
    for (std::int32_t i = 0; i < n; ++i)
      for (std::int32_t j = 0; j < i; ++j)
        if (Paired(pours.GetSmartCopper(j), pours.GetSmartCopper(i))) keep[static_cast<std::size_t>(j)] = 1;
    std::vector<std::unique_ptr<TPourCopper>> copper(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
      board::TSmartCopper* pour = pours.GetSmartCopper(i);
      // A skipped pour leaves a null entry in the copper list, which the pair loop below tests
      // for.
      if (pour == nullptr || pour->GetLayer() < 1 || pour->GetLayer() > board::kBottomLayer) continue;
      auto& own = copper[static_cast<std::size_t>(i)];
      own = std::make_unique<TPourCopper>();
      CollectCopper(*pour, *own);
      if (!own->Empty()) ++Report.Pours;
      Report.Pieces += pour->GetSmallCopperCount();
      Report.Elements += static_cast<std::int64_t>(own->Elements.size());
      CheckPour(*pour, *own);
      // Looking back at earlier pours only means that a pair is compared once, when both have
      // their copper collected.
      for (std::int32_t j = 0; j < i; ++j)
        if (copper[static_cast<std::size_t>(j)] != nullptr && Paired(pours.GetSmartCopper(j), pour))
          CheckPourPair(*pours.GetSmartCopper(j), *copper[static_cast<std::size_t>(j)], *pour, *own);
      if (keep[static_cast<std::size_t>(i)] == 0) own.reset();
    }
  }

 private:
  // Gathers the copper of one layer on first use and keeps it for later pours there. The reference
  // handed out stays valid when other layers are added, since an unordered_map does not move its
  // elements. The list is not refreshed, so the board must not change during a run.
  const std::vector<TObject>& ObjectsOn(std::int32_t layer) {
    auto it = Objects.find(layer);
    if (it != Objects.end()) return it->second;
    std::vector<TObject>& list = Objects[layer];
    // One object is reused for all entries and copied into the list, so each branch has to set all
    // five fields, or values of the previous entry would remain.
    TObject o;
    for (std::int32_t c = 0; Components != nullptr && c < Components->GetComponentCount(); ++c) {
      const board::TPCBComponent* component = Components->GetComponent(c);
      for (std::int32_t p = 0; p < component->GetPadCount(); ++p) {
        const board::TElecPad* pad = component->GetPad(p);
        // As the pad is drawn: a bottom pad is mirrored, whoever owns it.
        if (!ShapeCore(PadShapeOn(*pad, layer, Db.GetLayerStack()), PadCentre(*pad), pad->GetRotation(),
                       pad->GetSide() == 0, o.Core))
          continue;
        o.Kind = TObject::kPad;
        o.NetID = pad->GetNetID();
        o.Source = pad;
        o.Box = CopperBox(o.Core);
        list.push_back(o);
      }
    }
    const board::TNetClass* all = Db.GetNetSystem().FindClassByID(0);
    for (std::int32_t n = 0; all != nullptr && n < all->GetNetCount(); ++n) {
      const board::TSingleNet* net = all->GetNet(n);
      for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
        const board::TTrack* track = net->GetTrack(t);
        for (std::int32_t s = 0; s < track->GetSegCount(); ++s) {
          const board::TTrackSeg* seg = track->GetSeg(s);
          if (seg->GetLayer() != layer) continue;
          o.Kind = TObject::kSegment;
          o.NetID = net->GetNetID();
          o.Source = seg;
          o.Core = SegmentCore(*seg);
          o.Box = CopperBox(o.Core);
          list.push_back(o);
        }
        for (std::int32_t v = 0; v < track->GetViaCount(); ++v) {
          const board::TElecVia* via = track->GetVia(v);
          // Asked per layer, as a via's shape may differ between layers.
          if (!ShapeCore(via->GetLayerPan(layer, Db.GetLayerStack()), ToVec(via->GetPosition()), 0, false, o.Core))
            continue;
          o.Kind = TObject::kVia;
          o.NetID = net->GetNetID();
          o.Source = via;
          o.Box = CopperBox(o.Core);
          list.push_back(o);
        }
      }
    }
    const auto& free = Db.GetPlanarSystem();
    for (std::int32_t i = 0; i < free.GetLineCount(); ++i) {
      const board::TPCBLine* line = free.GetLine(i);
      if (line->GetLayer() != kKeepOutLayer) continue;
      o.Kind = TObject::kKeepOut;
      o.NetID = -1;
      o.Source = line;
      o.Core = Segment(ToVec(line->GetStartPoint()), ToVec(line->GetEndPoint()), line->GetWidth() / 2.0);
      o.Box = CopperBox(o.Core);
      list.push_back(o);
    }
    for (std::int32_t i = 0; i < free.GetArcCount(); ++i) {
      const board::TPCBArc* arc = free.GetArc(i);
      if (arc->GetLayer() != kKeepOutLayer) continue;
      o.Kind = TObject::kKeepOut;
      o.NetID = -1;
      o.Source = arc;
      const TVec c = ToVec(arc->GetCenter());
      const double r = arc->GetRadius();
      const auto at = [&](std::int32_t angle) {
        // Arc angles are in 1/10000 degree: 900000 is 90 degrees and gives the point straight
        // above the centre, at c.Y + r.
        const double a = angle / 10000.0 * std::numbers::pi / 180.0;
        return TVec{c.X + r * std::cos(a), c.Y + r * std::sin(a)};
      };
      const TVec from = at(arc->GetStartAngle());
      // A full circle gets the same point as start and end, whatever its stored end angle is.
      o.Core = Arc(c, r, from, arc->IsFullCircle() ? from : at(arc->GetEndAngle()), arc->GetWidth() / 2.0, true);
      o.Box = CopperBox(o.Core);
      list.push_back(o);
    }
    return list;
  }

  // Falls back to the number, as in "net 7", so that a fault on an unknown net can still be
  // reported.
  std::string NetName(std::int32_t id) const {
    const board::TSingleNet* net = Db.FindNetById(id);
    return net != nullptr ? net->GetName() : "net " + platform::IntToStr(id);
  }

  // Names an object for the example lines. Pads without a component found for them are given by
  // pad name alone.
  std::string Describe(const TObject& o) const {
    switch (o.Kind) {
      case TObject::kPad: {
        const auto* pad = static_cast<const board::TElecPad*>(o.Source);
        const board::TPCBComponent* component =
            Components != nullptr ? Components->FindComponentByID(pad->GetComponentID()) : nullptr;
        const std::string owner = component != nullptr ? component->GetDesignator().GetText() + "-" : std::string();
        return "pad " + owner + pad->GetName() + " of " + NetName(o.NetID) + " at " + At(PadCentre(*pad));
      }
      case TObject::kVia:
        return "via of " + NetName(o.NetID) + " at " +
               At(ToVec(static_cast<const board::TElecVia*>(o.Source)->GetPosition()));
      case TObject::kSegment: {
        const auto* seg = static_cast<const board::TTrackSeg*>(o.Source);
        return std::string(seg->GetIsArc() == 1 ? "arc" : "segment") + " of " + NetName(o.NetID) + " from " +
               At(ToVec(seg->GetStartPoint())) + " to " + At(ToVec(seg->GetEndPoint()));
      }
      case TObject::kKeepOut:
        return "keep-out from " + At(o.Core.A) + " to " + At(o.Core.B);
    }
    return {};
  }

  std::string PourName(board::TSmartCopper& pour) const {
    return "pour " + platform::IntToStr(pour.GetId()) + " (" + NetName(pour.GetNetId()) + ", layer " +
           platform::IntToStr(pour.GetLayer()) + ")";
  }

  // Drops the text once the list is full. Callers raise the fault counters separately, so the
  // counts go on past the number of examples kept.
  void Note(std::vector<std::string>& examples, const std::string& text) {
    if (static_cast<std::int32_t>(examples.size()) < Options.Examples) examples.push_back(text);
  }

  // Looks a clearance up once per net and pour. The table is keyed by the other net alone, so it
  // is right only for the pour it was filled for, and CheckPour clears it before starting.
  std::int32_t ClearanceTo(std::int32_t netID, const board::TSingleNet* pourNet, std::int32_t n0) {
    auto it = Clearances.find(netID);
    if (it != Clearances.end()) return it->second;
    const std::int32_t c = Driver.GetNetClearance(Db.FindNetById(netID), pourNet, n0);
    Clearances.emplace(netID, c);
    return c;
  }

  std::int32_t KeepOutClearance(const board::TSingleNet* pourNet) const {
    std::int32_t c = 0;
    if (pourNet != nullptr)
      if (const auto* rule = static_cast<const board::TClearanceToOutLine*>(pourNet->GetLink(kClearanceToOutlineLink));
          rule != nullptr && rule->GetEnabled() == 1)
        c = rule->GetMinClearance();
    // A missing net, a missing or disabled rule and a rule of 0 end alike in the fallback.
    return c == 0 ? kFallbackClearance : c;
  }

  // The connect style of a pad of the pour's net: its component's enabled
  // polygon-connect rule, else its net's.
  std::uint8_t ConnectStyle(const board::TElecPad& pad, const board::TSingleNet* net) const {
    // The net's rule is the default that an enabled rule of the component replaces; a component id
    // of 0 means there is no component to ask.
    const board::TPolygonConnect* rule = Driver.NetPolygonConnect(net);
    if (Components != nullptr && pad.GetComponentID() != 0)
      if (const board::TPCBComponent* component = Components->FindComponentByID(pad.GetComponentID()))
        if (const auto* own = static_cast<const board::TPolygonConnect*>(component->GetLink(kPolygonConnectLink));
            own != nullptr && own->GetEnabled() == 1)
          rule = own;
    // With no rule at all the style is 0, which CheckPour treats as relief.
    return rule != nullptr ? rule->GetConnectStyle() : 0;
  }

  // The smallest gap between the object's copper and the elements within
  // `reach` of it that `take` admits.
  template <class Take>
  double NearestGap(TNearElements& near, const TCore& core, const TBox& box, double reach, const Take& take,
                    TVec* where = nullptr) {
    // Remains at this maximum when nothing admitted lies in reach, so a caller's test for "too
    // near" then fails as it should.
    double best = std::numeric_limits<double>::max();
    near.Each(box.Grown(reach), [&](const TElement& e) {
      if (!take(e)) return true;
      const double g = Gap(core, e.Core);
      if (g < best) {
        best = g;
        // The place reported is the middle of the nearest element, not the point where the gap is
        // smallest; on a long line the two can be far apart.
        if (where != nullptr) *where = Middle(e.Core);
      }
      // Touching or overlapping copper settles the matter, so the search ends at a gap of 0 or
      // less.
      return best > 0;
    });
    return best;
  }

  // Checks one pour in two passes: first the objects of its layer, for clearance and for the
  // joining of own pads, then the pour's elements against the outline and the cuts. A pour without
  // copper is left out, so its pads are not counted as unjoined.
  void CheckPour(board::TSmartCopper& pour, const TPourCopper& copper) {
    if (copper.Empty()) return;
    const std::int32_t n0 = pour.GetNetId();
    const board::TSingleNet* pourNet = Db.FindNetById(n0);
    const double tol = Options.Tolerance;
    const double width = pour.GetTrackWidth();
    // The entries belong to the previous pour's net.
    Clearances.clear();
    const std::vector<TVec> outline = ContourPolygon(*pour.GetPourOutLine());
    std::vector<std::vector<TVec>> cuts;
    board::TBoardSystem& boardSystem = Db.GetBoardSystem();
    for (std::int32_t i = 0; i < boardSystem.GetOutLineCutCount(); ++i)
      cuts.push_back(ContourPolygon(*boardSystem.GetOutLineCut(i)));
    // Outlines the pour keeps away from as from an obstacle: the board's cuts and
    // the outlines of other nets' pours on the layer, unless the pour lies
    // inside one (the inner pour is filled, the outer one keeps away from it).
    std::vector<std::vector<TVec>> barriers = cuts;
    board::TSmartCopperSystem& pours = Db.GetSmartCopperSystem();
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
      board::TSmartCopper* other = pours.GetSmartCopper(i);
      // Pours of the same net are no barrier, but two pours without a net are barriers to each
      // other, as id 0 does not count as a shared net.
      if (other == nullptr || other == &pour || other->GetLayer() != pour.GetLayer() ||
          (n0 != 0 && other->GetNetId() == n0))
        continue;
      std::vector<TVec> barrier = ContourPolygon(*other->GetPourOutLine());
      if (barrier.empty() || std::all_of(outline.begin(), outline.end(), [&](TVec p) { return InPolygon(barrier, p); }))
        continue;
      barriers.push_back(std::move(barrier));
    }
    TNearElements near(copper);
    // A second searcher, because the relief check looks for fill near a spoke from inside a visit
    // of the first one, whose result list is still being walked.
    TNearElements spokeNear(copper);
    // Neither lambda captures anything. The choice between them further down relies on that: both
    // turn into the same function pointer type, which lambdas with captures would not.
    const auto any = [](const TElement&) { return true; };
    const auto fill = [](const TElement& e) { return !e.Connection; };

    // Own pads are looked for over the whole outline, since one that no copper
    // comes near is unjoined too.
    TBox reach = copper.Box;
    for (const TVec& p : outline) reach.Take(p);
    for (const TObject& o : ObjectsOn(pour.GetLayer())) {
      // A pour without a net has no own pads, so it must keep clear of pads without a net too.
      const bool own = n0 != 0 && o.NetID == n0;
      // Vias and segments of the pour's own net may touch its copper and have no joining rule
      // here.
      if (own && o.Kind != TObject::kPad) continue;
      const double c = o.Kind == TObject::kKeepOut ? KeepOutClearance(pourNet) : ClearanceTo(o.NetID, pourNet, n0);
      // Cheap rejection by boxes. An own pad is measured against the outline's extent as well, so
      // one far from the copper still reaches the joining check.
      if (!o.Box.Meets((own ? reach : copper.Box).Grown(c))) continue;
      ++Report.ObjectsNear;
      if (!own) {
        TVec where;
        const double g = NearestGap(near, o.Core, o.Box, c, any, &where);
        // With a clearance of 100000 and a tolerance of 100, a gap of 99900 passes and 99899 is a
        // fault.
        if (g < c - tol) {
          ++Report.Clearance;
          ++(o.Kind == TObject::kPad       ? Report.NearPads
             : o.Kind == TObject::kVia     ? Report.NearVias
             : o.Kind == TObject::kSegment ? Report.NearSegments
                                           : Report.NearKeepOuts);
          Note(Report.ClearanceExamples, Describe(o) + ": copper of " + PourName(pour) + " at " + At(where) + " " +
                                             Mil(g) + " mil away, clearance " + Mil(c) + " mil");
        }
        continue;
      }
      // The cast holds because own objects of other kinds were skipped above.
      const auto& pad = *static_cast<const board::TElecPad*>(o.Source);
      const std::uint8_t style = ConnectStyle(pad, pourNet);
      // Style 0 is relief, 1 direct and 2 no connection. Relief spokes have to touch the pad, so
      // there only fill is measured; for style 2 spokes count as well. A direct pad is meant to
      // touch the fill and has no gap to keep.
      if (style == 0 || style == 2) {
        TVec where;
        const double g = NearestGap(near, o.Core, o.Box, c, style == 0 ? fill : any, &where);
        if (g < c - tol) {
          ++Report.OwnPadGap;
          Note(Report.OwnPadGapExamples, Describe(o) + (style == 0 ? " (relief)" : " (no connect)") + ": copper of " +
                                             PourName(pour) + " at " + At(where) + " " + Mil(g) +
                                             " mil away, clearance " + Mil(c) + " mil");
        }
      }
      if (style != 0 && style != 1) continue;
      // Only a pad with room for copper all around it, inside the outline and
      // away from the outlines it keeps clear of, must be joined.
      const TVec centre = PadCentre(pad);
      // For a pad box of 600000 by 300000, a clearance of 100000 and a track width of 80000, room
      // is 600000 + 100000 + 160000 = 860000, measured from the pad's centre to the outline. A
      // barrier must be 100000 + 80000 further off, at 1040000, because the pour keeps its own
      // distance from it.
      const double room = std::max(o.Box.Right - o.Box.Left, o.Box.Top - o.Box.Bottom) + c + 2 * width;
      if (!InPolygon(outline, centre) || ToBoundary(outline, centre) < room) continue;
      if (std::any_of(barriers.begin(), barriers.end(), [&](const std::vector<TVec>& barrier) {
            return !barrier.empty() && (InPolygon(barrier, centre) || ToBoundary(barrier, centre) < room + c + width);
          }))
        continue;
      ++Report.OwnPads;
      bool joined = false;
      if (style == 1) {
        // Fill has to come within the tolerance of the pad; a spoke does not count for a direct
        // connection.
        joined = NearestGap(near, o.Core, o.Box, tol, fill) <= tol;
      } else {
        near.Each(o.Box.Grown(tol), [&](const TElement& e) {
          // Passes over fill and over spokes that do not reach this pad, and goes on searching.
          if (!e.Connection || Gap(o.Core, e.Core) > tol) return true;
          // The spoke touches the pad, so now it must touch fill too; one that ends in nothing
          // leaves the pad unjoined. The first spoke that reaches both ends the search.
          joined = NearestGap(spokeNear, e.Core, CopperBox(e.Core), tol, fill) <= tol;
          return !joined;
        });
      }
      if (!joined)
        Note(Report.UnjoinedExamples, Describe(o) + (style == 0 ? " (relief)" : " (direct)") + ": not joined to " +
                                          PourName(pour));
      if (!joined) ++Report.Unjoined;
    }

    // Tests both ends and the middle of an element, without its line width. The first bad point
    // decides, so an element adds at most one fault, and the outline is asked before the cuts.
    for (const TElement& e : copper.Elements) {
      const TVec points[3] = {e.Core.A, e.Core.B, Middle(e.Core)};
      const char* where = nullptr;
      TVec at;
      double depth = 0;
      for (const TVec& p : points) {
        // A point just across the outline is let through up to the tolerance, which absorbs
        // rounding to whole units.
        if (!InPolygon(outline, p) && ToBoundary(outline, p) > tol) {
          where = "outside the pour outline";
          depth = ToBoundary(outline, p);
        }
        for (const std::vector<TVec>& cut : cuts)
          if (where == nullptr && !cut.empty() && InPolygon(cut, p) && ToBoundary(cut, p) > tol) {
            where = "in a board outline cut";
            depth = ToBoundary(cut, p);
          }
        if (where != nullptr) {
          at = p;
          break;
        }
      }
      if (where == nullptr) continue;
      ++Report.Outside;
      Note(Report.OutsideExamples, std::string(e.Connection ? "spoke" : "fill") + " element of piece " +
                                       platform::IntToStr(e.Piece + 1) + " of " + PourName(pour) + " at " + At(at) +
                                       " lies " + Mil(depth) + " mil " + where);
    }
  }

  // Two pours on one layer whose copper keeps the clearance between their
  // nets: nets of both found, and not one net (unless both have none).
  bool Paired(board::TSmartCopper* a, board::TSmartCopper* b) const {
    if (a == nullptr || b == nullptr || a->GetLayer() != b->GetLayer()) return false;
    // Two pours with id 0 pass this test and are paired if that id can be looked up.
    if (a->GetNetId() != 0 && a->GetNetId() == b->GetNetId()) return false;
    return Db.FindNetById(a->GetNetId()) != nullptr && Db.FindNetById(b->GetNetId()) != nullptr;
  }

  // Copper of two paired pours keeps the clearance between their nets; each
  // element of the later pour that comes too near is one fault.
  void CheckPourPair(board::TSmartCopper& first, const TPourCopper& firstCopper, board::TSmartCopper& second,
                     const TPourCopper& secondCopper) {
    if (firstCopper.Empty() || secondCopper.Empty()) return;
    const double c = Db.GetNetPairClearance(Db.FindNetById(first.GetNetId()), Db.FindNetById(second.GetNetId()));
    // Pours too far apart as a whole need no search by element.
    if (!firstCopper.Box.Meets(secondCopper.Box.Grown(c))) return;
    TNearElements near(firstCopper);
    const auto any = [](const TElement&) { return true; };
    for (const TElement& e : secondCopper.Elements) {
      const TBox box = CopperBox(e.Core);
      if (!box.Meets(firstCopper.Box.Grown(c))) continue;
      TVec where;
      // The grid is that of the earlier pour, and the later pour's elements are the probes; spokes
      // count on both sides.
      const double g = NearestGap(near, e.Core, box, c, any, &where);
      if (g < c - Options.Tolerance) {
        ++Report.Clearance;
        ++Report.NearPours;
        Note(Report.ClearanceExamples, "copper of " + PourName(second) + " at " + At(Middle(e.Core)) +
                                           ": copper of " + PourName(first) + " at " + At(where) + " " + Mil(g) +
                                           " mil away, clearance " + Mil(c) + " mil");
      }
    }
  }

  TBrevanDatabase& Db;
  // Used here only to look up rules, so that the clearances and connect styles are those the pour
  // itself works with.
  board::TDealSmartCopper Driver;
  const TPourInvariantOptions& Options;
  TPourInvariantReport& Report;
  const board::TPCBComponentClass* Components = nullptr;
  // Copper by layer, filled by ObjectsOn and kept for the whole run.
  std::unordered_map<std::int32_t, std::vector<TObject>> Objects;
  // Clearance by the other net's id, for the pour being checked at the moment.
  std::unordered_map<std::int32_t, std::int32_t> Clearances;
};

}  // namespace

std::string TPourInvariantReport::Text() const {
  using platform::IntToStr;
  // The counters in brackets split the clearance faults by what came too near, so they add up to
  // the clearance count.
  std::string text = "pours " + IntToStr(Pours) + ", pieces " + IntToStr(Pieces) + ", elements " + IntToStr(Elements) +
                     ", objects near " + IntToStr(ObjectsNear) + ", own pads to join " + IntToStr(OwnPads) +
                     "; clearance " + IntToStr(Clearance) + ", own pad gap " + IntToStr(OwnPadGap) + ", unjoined " +
                     IntToStr(Unjoined) + ", outside " + IntToStr(Outside) + " (too near: pads " + IntToStr(NearPads) +
                     ", vias " + IntToStr(NearVias) + ", segments " + IntToStr(NearSegments) + ", keep-outs " +
                     IntToStr(NearKeepOuts) + ", other pours " + IntToStr(NearPours) + ")\n";
  for (const auto* list : {&ClearanceExamples, &OwnPadGapExamples, &UnjoinedExamples, &OutsideExamples})
    for (const std::string& line : *list) text += "  " + line + "\n";
  return text;
}

// Makes a new checker for each call, so a board changed between two calls is read afresh.
TPourInvariantReport CheckPourInvariants(TBrevanDatabase& db, const TPourInvariantOptions& options) {
  TPourInvariantReport report;
  TChecker(db, options, report).Run();
  return report;
}

}  // namespace board::testing
