/*
 * Finds the electrical point a cursor should jump to and reports what kind of object it hit.
 * FindElectricalPoint walks the document in a fixed order and hands each candidate to a helper,
 * which overwrites the point and returns true on a hit. The search stops at the first hit, not the
 * nearest, so the order of the loops decides which object wins. When nothing is in range, the
 * point keeps its value.
 */
#include "board/editor/frame/CursorSnap.h"

#include <algorithm>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/LineGeometry.h"

namespace board {

namespace {

// Works in doubles because coordinate differences can reach about 4.3e9, whose square would
// overflow 64-bit integers. A point exactly at the range counts as within it.
bool WithinRange(TPoint a, TPoint b, std::int32_t range) {
  const double dx = static_cast<double>(a.X) - b.X;
  const double dy = static_cast<double>(a.Y) - b.Y;
  const double r = range;
  return dx * dx + dy * dy <= r * r;
}

bool OnLayer(std::int32_t shapeLayer, std::int32_t layer, bool anyLayer) { return anyLayer || shapeLayer == layer; }

// Vias are tried before segments, so near a via the cursor takes its centre and not a point along
// the copper that meets it. Arc segments are passed over. The line the track ends on comes last.
bool SnapToTrack(const TTrack& track, TPoint& point, std::int32_t range, std::int32_t layer, bool anyLayer) {
  for (std::int32_t i = 0; i < track.GetViaCount(); ++i) {
    const TElecVia* via = track.GetVia(i);
    if (!anyLayer && !via->HasShapeOn(layer)) continue;
    if (WithinRange(via->GetPosition(), point, range)) {
      point = via->GetPosition();
      return true;
    }
  }
  for (std::int32_t i = 0; i < track.GetSegCount(); ++i) {
    const TTrackSeg* seg = track.GetSeg(i);
    if (seg->GetIsArc() != 0 || !OnLayer(seg->GetLayer(), layer, anyLayer)) continue;
    if (SnapToSegment(point, seg->GetStartPoint(), seg->GetEndPoint(), range)) return true;
  }
  if (const TPCBLine* end = track.GetEndLine())
    if (OnLayer(end->GetLayer(), layer, anyLayer) &&
        SnapToSegment(point, end->GetStartPoint(), end->GetEndPoint(), range))
      return true;
  return false;
}

bool SnapToComponentPads(const TBrevanDatabase& doc, TPoint& point, std::int32_t range, std::int32_t layer,
                         bool anyLayer) {
  const TPCBComponentClass* all = doc.GetComponentSystem().FindClassByID(0);
  if (all == nullptr) return false;
  for (std::int32_t c = 0; c < all->GetComponentCount(); ++c) {
    const TPCBComponent* component = all->GetComponent(c);
    if (component->GetID() != 0) {
      TRect box;
      if (!component->GetOutlineBox(range, box)) continue;
      // A cheap rejection before the pads are walked. The sides are ordered with min and max
      // because the box may hold Top above or below Bottom. The component with id 0 skips this
      // test, so its pads are always tried.
      if (point.X < std::min(box.Left, box.Right) || point.X > std::max(box.Left, box.Right) ||
          point.Y < std::min(box.Top, box.Bottom) || point.Y > std::max(box.Top, box.Bottom))
        continue;
    }
    for (std::int32_t p = 0; p < component->GetPadCount(); ++p) {
      const TElecPad* pad = component->GetPad(p);
      if (!anyLayer && pad->GetLayerPan(layer) == nullptr) continue;
      if (WithinRange(pad->GetPosition(), point, range)) {
        point = pad->GetPosition();
        return true;
      }
    }
  }
  return false;
}

}  // namespace

bool SnapToSegment(TPoint& point, TPoint start, TPoint end, std::int32_t range) {
  // Widened to 64 bits so that subtracting or adding the range cannot wrap near the ends of the
  // 32-bit coordinates.
  const std::int64_t r = range;
  if (point.X < std::min(start.X, end.X) - r || point.X > std::max(start.X, end.X) + r ||
      point.Y < std::min(start.Y, end.Y) - r || point.Y > std::max(start.Y, end.Y) + r)
    return false;
  // No distance is measured here. With ends (0,0) and (100,0) and range 10, the point (108,8)
  // passes the box test and goes to (100,0), although that is more than 11 away. A segment of zero
  // length also ends up here, so the perpendicular below is never asked for with two equal ends.
  if (start.Y == end.Y) {
    point = {std::clamp(point.X, std::min(start.X, end.X), std::max(start.X, end.X)), start.Y};
    return true;
  }
  if (start.X == end.X) {
    point = {start.X, std::clamp(point.Y, std::min(start.Y, end.Y), std::max(start.Y, end.Y))};
    return true;
  }
  if (WithinRange(end, point, range)) {
    point = end;
    return true;
  }
  if (WithinRange(start, point, range)) {
    point = start;
    return true;
  }
  TPoint foot{0, 0};
  GetVerCrossPoint(&foot, point.X, point.Y, start.X, start.Y, end.X, end.Y);
  if (!WithinRange(foot, point, range)) return false;
  point = foot;
  return true;
}

std::uint8_t FindElectricalPoint(const TBrevanDatabase& doc, TPoint& point, std::int32_t range, std::int32_t layer,
                                 bool anyLayer, const TTrack* routeTrack) {
  // The routed track goes first, so its own vias and segments win over pads and other nets at the
  // same spot.
  if (routeTrack != nullptr && SnapToTrack(*routeTrack, point, range, layer, anyLayer)) return kElecHitFigure;
  if (SnapToComponentPads(doc, point, range, layer, anyLayer)) return kElecHitFigure;
  if (const TNetClass* nets = doc.GetNetSystem().FindClassByID(0)) {
    for (std::int32_t n = 0; n < nets->GetNetCount(); ++n) {
      const TSingleNet* net = nets->GetNet(n);
      for (std::int32_t t = 0; t < net->GetTrackCount(); ++t)
        if (SnapToTrack(*net->GetTrack(t), point, range, layer, anyLayer)) return kElecHitFigure;
      for (std::int32_t i = 0; i < net->GetShapeCount(1); ++i) {
        const TPCBLine* line = net->GetLine(i);
        if (OnLayer(line->GetLayer(), layer, anyLayer) &&
            SnapToSegment(point, line->GetStartPoint(), line->GetEndPoint(), range))
          return kElecHitLine;
      }
    }
  }
  for (std::int32_t i = 0; i < doc.GetLineCount(); ++i) {
    const TPCBLine* line = doc.GetLine(i);
    if (OnLayer(line->GetLayer(), layer, anyLayer) &&
        SnapToSegment(point, line->GetStartPoint(), line->GetEndPoint(), range))
      return kElecHitLine;
  }
  return kElecHitNone;
}

}  // namespace board
