/*
 * Collects whatever in the board can become an obstacle to a pour and indexes it by box, so that a
 * pour need only look at sources near it. The constructor does all the building: it finds the
 * largest clearance, records each source with a box meant to hold its obstacle, and finally files
 * the boxes. Small boxes go into a grid and wide ones into a list handed to every query. A
 * source's id is its position in the order of adding, and queries return ids ascending, so that
 * order carries through to the caller. An oversized box only costs time, whereas one too small
 * would lose an obstacle, so doubtful cases are given unlimited boxes.
 */
#include "board/model/document/PourSources.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>

#include "board/model/document/KeepOutLines.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/ContourPolygon.h"
#include "board/model/pour/Obstacle.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/Numerics.h"

namespace board {
namespace {

constexpr std::int32_t kKeepOutLayer = 73;
// The clearance bound starts from this value, so rules can raise it but not lower it.
constexpr std::int32_t kSourcesFallbackClearance = 100000;
constexpr std::uint8_t kSourcesClearanceToOutlineLink = 13;
// A box wider or higher than this bounds nothing worth indexing.
constexpr std::int64_t kUnbounded = std::int64_t{1} << 30;
// Nor does one wider or higher than this share of the area of the others.
constexpr std::int64_t kWideShare = 8;
// Arcs of an obstacle's contour are approximated by polygons circumscribed about
// them, at most 1/cos(22.5 degrees) of the radius out; this covers it.
constexpr double kCircumscribed = 1.1;
// What rounding and the snapping of near-straight line ends may add.
constexpr std::int64_t kSlack = 10000 + 100;

// Y grows upward, so Top is the larger value; the widths and joins below rely on that order.
TRect NormalisedSourceBox(const TRect& box) {
  return {std::min(box.Left, box.Right), std::max(box.Top, box.Bottom), std::max(box.Left, box.Right),
          std::min(box.Top, box.Bottom)};
}

// Saturates at the 32-bit limits, so widening a box that already covers the whole range leaves it
// as it is.
TRect Around(const TRect& box, std::int64_t reach) {
  return {platform::ClampToInt32(std::int64_t{box.Left} - reach), platform::ClampToInt32(std::int64_t{box.Top} + reach),
          platform::ClampToInt32(std::int64_t{box.Right} + reach),
          platform::ClampToInt32(std::int64_t{box.Bottom} - reach)};
}

TRect Joined(const TRect& a, const TRect& b) {
  return {std::min(a.Left, b.Left), std::max(a.Top, b.Top), std::max(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

// A radius of 1000 gives 1100 + 10100 = 11200.
std::int64_t Circumscribing(std::int64_t radius) {
  return static_cast<std::int64_t>(std::ceil(kCircumscribed * static_cast<double>(radius))) + kSlack;
}

// A round shape of the radius about the centre grown by up to `growth`.
TRect DiscBox(TPoint centre, std::int64_t radius, std::int64_t growth) {
  const TRect point{centre.X, centre.Y, centre.X, centre.Y};
  // The growth is added before the factor, because it is the grown circle that gets approximated
  // by a polygon.
  return Around(point, Circumscribing(std::llabs(radius) + growth));
}

// A slot of the width along the line from `a` to `b`, grown by up to `growth`.
TRect SlotBox(TPoint a, TPoint b, std::int64_t width, std::int64_t growth) {
  // The extra unit makes up for the truncated half: a width of 101 gives 50 + 1, which covers
  // 50.5.
  return Around(BoxOfPoints(std::array<TPoint, 2>{a, b}), Circumscribing(std::llabs(width) / 2 + 1 + growth));
}

// A polygon of the points grown with mitred corners by any distance up to
// `growth` in either sign: every corner moves along its own line in proportion
// to the distance, so the polygons built with -growth and +growth and the points
// themselves bound it. An offset the geometry gives up on (a spike, a corner
// pushed out of range) leaves no bound.
template <class Build>
bool PolygonBox(const std::vector<TPoint>& points, std::int64_t growth, const Build& build, TRect& box) {
  // On every false return the box is left untouched. Callers preset it to the full range, so a
  // shape without a bound ends up in the list given to every query.
  if (points.empty()) return false;
  const TRect own = BoxOfPoints(points);
  // Capped so that both g and its negative fit in 32 bits.
  const auto g = static_cast<std::int32_t>(std::min<std::int64_t>(growth, std::numeric_limits<std::int32_t>::max()));
  TRect bound = own;
  if (g != 0) {
    for (const std::int32_t distance : {g, -g}) {
      TObstacle grown;
      build(grown, distance);
      const std::vector<TPoint>& vertices = grown.GetVertices();
      if (vertices.empty()) return false;
      const TRect built = BoxOfPoints(vertices);
      // A nonzero offset has to move the box, so a box equal to the original means that the offset
      // was not carried out and proves nothing about the grown shape.
      if (built.Left == own.Left && built.Right == own.Right && built.Top == own.Top && built.Bottom == own.Bottom)
        return false;
      bound = Joined(bound, built);
    }
  }
  box = Around(bound, kSlack);
  return true;
}

}  // namespace

// Only the last rule in the net's list counts; none is returned when the list is empty or its last
// entry is null.
std::int32_t LastLinkedGap(const TSingleNet& net, std::int32_t none) {
  const std::int32_t n = net.GetClearanceCount();
  const TClearance* rule = n > 0 ? net.GetClearance(n - 1) : nullptr;
  return rule != nullptr ? rule->GetGap() : none;
}

// Defined here, where TObstacle and TPCBLine are complete types, as destroying the unique_ptr
// lists of them requires.
TPourSources::~TPourSources() = default;

// Sources and Boxes grow in step; the shared index is the source's id.
void TPourSources::Add(const TSource& source, const TRect& box) {
  Sources.push_back(source);
  Boxes.push_back(NormalisedSourceBox(box));
}

void TPourSources::File() {
  // Boxes spanning much of the board would be filed in most cells of the grid;
  // they are handed to every pour instead.
  TRect area{0, 0, 0, 0};
  bool first = true;
  for (const TRect& b : Boxes) {
    // Unlimited boxes would stretch the area until no other box counted as wide.
    if (std::int64_t{b.Right} - b.Left > kUnbounded || std::int64_t{b.Top} - b.Bottom > kUnbounded) continue;
    area = first ? b : Joined(area, b);
    first = false;
  }
  // In an area 800000 wide the limit is 100000, so a box of 100001 goes to every query. The area
  // spans at most 2^32, which keeps the limit at or below 2^29, so the boxes skipped above always
  // exceed it.
  const std::int64_t wide = (std::int64_t{area.Right} - area.Left) / kWideShare;
  const std::int64_t high = (std::int64_t{area.Top} - area.Bottom) / kWideShare;
  std::vector<TRect> filed;
  for (std::size_t id = 0; id < Boxes.size(); ++id) {
    const TRect& b = Boxes[id];
    // Exceeding the limit in one direction is enough. The minimum of 1 lets point-sized boxes be
    // filed even when the area itself has no extent.
    if (std::int64_t{b.Right} - b.Left > std::max<std::int64_t>(wide, 1) ||
        std::int64_t{b.Top} - b.Bottom > std::max<std::int64_t>(high, 1)) {
      // Ids are visited in ascending order, so Everywhere and Filed both come out sorted, which
      // the merge in Query needs.
      Everywhere.push_back(static_cast<std::int32_t>(id));
      continue;
    }
    // The grid knows a box by its position in this list, and Filed at the same position holds the
    // source's id.
    filed.push_back(b);
    Filed.push_back(static_cast<std::int32_t>(id));
  }
  // The boxes are needed only for filing. Once they are gone, a further Add would no longer keep
  // Boxes in step with Sources.
  Boxes.clear();
  Boxes.shrink_to_fit();
  Grid.Build(filed);
}

TPourSources::TPourSources(const TBrevanDatabase& database, std::int32_t widestPour) {
  const TRect everywhere{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                         std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()};
  // Without this class there are no nets to walk, and only the outline cuts and keep-out shapes
  // are collected.
  Nets = database.GetNetSystem().FindClassByID(0);
  const std::int32_t nets = Nets != nullptr ? Nets->GetNetCount() : 0;
  ClearanceBound = kSourcesFallbackClearance;
  for (std::int32_t n = 0; n < nets; ++n) {
    const TSingleNet& net = *Nets->GetNet(n);
    // Gaps count by magnitude, so a negative gap widens the bound as much as a positive one.
    for (std::int32_t i = 0; i < net.GetClearanceCount(); ++i)
      if (const TClearance* rule = net.GetClearance(i))
        ClearanceBound = std::max<std::int64_t>(ClearanceBound, std::llabs(rule->GetGap()));
    if (const auto* rule = static_cast<const TClearanceToOutLine*>(net.GetLink(kSourcesClearanceToOutlineLink)))
      ClearanceBound = std::max<std::int64_t>(ClearanceBound, std::llabs(rule->GetMinClearance()));
  }
  // Free and keep-out shapes grow by a clearance and half the pour's width.
  const std::int64_t growth = ClearanceBound + std::llabs(std::int64_t{widestPour}) / 2 + 1;
  // Each source records its kind, the teardrop end or 0, the net, the track and the index within
  // its owner, with -1 where a field does not apply. Pads of all nets come before any other
  // source, so they get the lowest ids.
  for (std::int32_t n = 0; n < nets; ++n) {
    const TSingleNet& net = *Nets->GetNet(n);
    for (std::int32_t i = 0; i < net.GetPadCount(); ++i)
      if (const TElecPad* pad = net.GetPad(i)) Add({kPad, 0, n, -1, i}, pad->GetBox());
  }
  for (std::int32_t n = 0; n < nets; ++n) {
    const TSingleNet& net = *Nets->GetNet(n);
    for (std::int32_t i = 0; i < net.GetShapeCount(3); ++i)
      if (const TPCBCircle* s = net.GetCircle(i))
        Add({kNetCircle, 0, n, -1, i}, DiscBox(s->GetCenter(), s->GetRadius(), growth));
    for (std::int32_t i = 0; i < net.GetShapeCount(1); ++i)
      if (const TPCBLine* s = net.GetLine(i))
        Add({kNetLine, 0, n, -1, i}, SlotBox(s->GetStartPoint(), s->GetEndPoint(), s->GetWidth(), growth));
    for (std::int32_t i = 0; i < net.GetShapeCount(4); ++i) {
      const TPCBRectangle* s = net.GetRectangle(i);
      if (s == nullptr) continue;
      // Stays at the full range if PolygonBox finds no bound.
      TRect box = everywhere;
      PolygonBox({s->GetCorner1(), s->GetCorner2(), s->GetCorner3(), s->GetCorner4()}, growth,
                 [&](TObstacle& o, std::int32_t d) { o.BuildRectangle(d, 0, s); }, box);
      Add({kNetRectangle, 0, n, -1, i}, box);
    }
    for (std::int32_t i = 0; i < net.GetShapeCount(5); ++i) {
      const TPCBPolygon* s = net.GetPolygon(i);
      if (s == nullptr) continue;
      std::vector<TPoint> points = s->GetPoints();
      // Cuts the list to the polygon's own point count. A count of zero or less leaves it empty,
      // which PolygonBox rejects, so the polygon keeps the full range.
      points.resize(static_cast<std::size_t>(std::max(s->GetPointCount(), 0)));
      TRect box = everywhere;
      PolygonBox(points, growth, [&](TObstacle& o, std::int32_t d) { o.BuildPolygon(d, 0, s); }, box);
      Add({kNetPolygon, 0, n, -1, i}, box);
    }
    // A track makes obstacles only of its segments: one without (a connection
    // not yet routed, whose box may span the board) is left out.
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t)
      if (const TTrack* track = net.GetTrack(t); track != nullptr && track->GetSegCount() > 0)
        Add({kTrack, 0, n, t, -1}, track->GetBox());
    // Unlike the pass above, this one does not ask for segments, so vias of a track without any
    // are still collected.
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
      const TTrack* track = net.GetTrack(t);
      if (track == nullptr) continue;
      for (std::int32_t v = 0; v < track->GetViaCount(); ++v) Add({kTrackVia, 0, n, t, v}, track->GetVia(v)->GetBox());
    }
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
      const TTrack* track = net.GetTrack(t);
      if (track == nullptr) continue;
      for (std::int32_t i = 0; i < track->GetSegCount(); ++i) {
        const TTrackSeg* seg = track->GetSeg(i);
        if (seg == nullptr) continue;
        // The end number is stored in the source, which tells apart the two teardrops one segment
        // may have.
        for (const std::uint8_t end : {std::uint8_t{1}, std::uint8_t{2}}) {
          if ((end == 1 ? seg->GetTearDropAtStart() : seg->GetTearDropAtEnd()) != 1) continue;
          const TDataTearDrop& drop = *seg->GetTearDrop(end);
          // The driver grows the box of the three points by the growth, the
          // teardrop's width and the segment's.
          const std::int64_t widths = std::max<std::int64_t>(0, std::int64_t{drop.GetWidth()} + seg->GetWidth());
          // The sum of widths is held at zero or more, because a negative reach would shrink the
          // box.
          Add({kTearDrop, end, n, t, i},
              Around(NormalisedSourceBox(BoxOfPoints(std::array<TPoint, 3>{drop.GetAnchor(), drop.GetStartPoint(), drop.GetEndPoint()})), widths));
        }
      }
    }
  }
  // Arcs follow in a pass of their own after the other shapes of all nets, last to first within
  // each net, so a higher index gets the lower id.
  for (std::int32_t n = 0; n < nets; ++n) {
    const TSingleNet& net = *Nets->GetNet(n);
    for (std::int32_t i = net.GetShapeCount(2) - 1; i >= 0; --i)
      if (const TPCBArc* arc = net.GetArc(i)) Add({kNetArc, 0, n, -1, i}, arc->GetBox());
  }
  const TBoardSystem& board = database.GetBoardSystem();
  for (std::int32_t i = 0; i < board.GetOutLineCutCount(); ++i) {
    auto cut = std::make_unique<TObstacle>();
    // Works on a copy, so preparing the contour leaves the board's own cut unchanged.
    cut->TPCBBoardOutLine::Assign(board.GetOutLineCut(i));
    BuildVertices(*cut);
    cut->PrepareArcs();
    cut->MakeClockwise(0);
    // The vertices are built again after the arcs and direction have been dealt with, and the box
    // is taken from this second set.
    BuildVertices(*cut);
    const std::vector<TPoint>& vertices = cut->GetVertices();
    // A cut without vertices is still added, with a point box at the origin, so that index i
    // matches its place in OutlineCuts.
    Add({kOutlineCut, 0, -1, -1, i}, vertices.empty() ? TRect{0, 0, 0, 0} : BoxOfPoints(vertices));
    OutlineCuts.push_back(std::move(cut));
  }
  const TPCBPlanarSystem& free = database.GetPlanarSystem();
  for (std::int32_t i = 0; i < free.GetLineCount(); ++i) {
    if (free.GetLine(i)->GetLayer() != kKeepOutLayer) continue;
    // Lines are copied because the merge below works on the list itself, and the database is const
    // here.
    KeepOutLines.push_back(std::make_unique<TPCBLine>());
    KeepOutLines.back()->Assign(free.GetLine(i));
  }
  MergeKeepOutLines(KeepOutLines);
  // The size is read after the merge, and the stored index refers to KeepOutLines, not to the
  // database's own lines. The other keep-out kinds store the index in the planar system.
  for (std::int32_t i = static_cast<std::int32_t>(KeepOutLines.size()) - 1; i >= 0; --i) {
    TPCBLine& line = *KeepOutLines[static_cast<std::size_t>(i)];
    line.UpdateOutline();
    Add({kKeepOutLine, 0, -1, -1, i}, SlotBox(line.GetStartPoint(), line.GetEndPoint(), line.GetWidth(), growth));
  }
  for (std::int32_t i = 0; i < free.GetCircleCount(); ++i)
    if (const TPCBCircle* s = free.GetCircle(i); s->GetLayer() == kKeepOutLayer)
      Add({kKeepOutCircle, 0, -1, -1, i}, DiscBox(s->GetCenter(), s->GetRadius(), growth));
  for (std::int32_t i = 0; i < free.GetPolygonCount(); ++i) {
    const TPCBPolygon* s = free.GetPolygon(i);
    if (s->GetLayer() != kKeepOutLayer) continue;
    std::vector<TPoint> points = s->GetPoints();
    // Trimmed as for net polygons, with the same result for an empty list.
    points.resize(static_cast<std::size_t>(std::max(s->GetPointCount(), 0)));
    TRect box = everywhere;
    PolygonBox(points, growth, [&](TObstacle& o, std::int32_t d) { o.BuildPolygon(d, 0, s); }, box);
    Add({kKeepOutPolygon, 0, -1, -1, i}, box);
  }
  for (std::int32_t i = 0; i < free.GetRectangleCount(); ++i) {
    const TPCBRectangle* s = free.GetRectangle(i);
    if (s->GetLayer() != kKeepOutLayer) continue;
    TRect box = everywhere;
    PolygonBox({s->GetCorner1(), s->GetCorner2(), s->GetCorner3(), s->GetCorner4()}, growth,
               [&](TObstacle& o, std::int32_t d) { o.BuildRectangle(d, 0, s); }, box);
    Add({kKeepOutRectangle, 0, -1, -1, i}, box);
  }
  // An arc is boxed as the full disc out to its outer edge, whatever part of the circle it covers.
  // Radius 1000 and width 101 give 1000 + 50 + 1 = 1051 before growth.
  for (std::int32_t i = free.GetArcCount() - 1; i >= 0; --i)
    if (const TPCBArc* s = free.GetArc(i); s->GetLayer() == kKeepOutLayer)
      Add({kKeepOutArc, 0, -1, -1, i},
          DiscBox(s->GetCenter(), std::int64_t{s->GetRadius()} + std::llabs(s->GetWidth()) / 2 + 1, growth));
  // Has to come last, since it files the boxes added so far and then drops them.
  File();
}

// Replaces the contents of ids with the candidates for the box. Wide sources are included without
// a test, so a returned id does not prove that its box meets the query.
void TPourSources::Query(const TRect& box, TBoxGrid::TScratch& scratch, std::vector<std::int32_t>& ids) const {
  std::vector<std::int32_t> filed;
  Grid.Query(box, scratch, filed);
  // Turns grid positions into source ids. Filed is ascending, so sorted positions give sorted ids.
  for (std::int32_t& k : filed) k = Filed[static_cast<std::size_t>(k)];
  ids.clear();
  ids.reserve(filed.size() + Everywhere.size());
  // Both inputs have to be sorted, and an id is in only one of the two lists. With Filed {1, 4,
  // 6}, positions {0, 2} become {1, 6}; merged with Everywhere {0, 2, 3, 5} they give {0, 1, 2, 3,
  // 5, 6}.
  std::merge(filed.begin(), filed.end(), Everywhere.begin(), Everywhere.end(), std::back_inserter(ids));
}

}  // namespace board
