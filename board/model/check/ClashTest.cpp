/*
 * Tests pairs of copper objects for a clearance and writes a record for each clash found. A net's
 * objects are first gathered into a TNetCopper, which also prepares the shape polygons that the
 * tests later read. Each test then goes from cheap to dear: boxes and layers first, exact polygons
 * after, and a record only at the end. Poured pieces take a path of their own, with queries on the
 * piece in place of a polygon pair. The functions at the end run whole nets against each other and
 * use a flag on the net to avoid testing it twice.
 */
#include "board/model/check/ClashTest.h"

#include "board/model/check/ErrorSystem.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/ExtendPolygon.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/pour/Obstacle.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/TrackGeometry.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/AnyAngleRect.h"
#include "geometry/GeoBasic.h"
#include "geometry/PolygonGeometry.h"
#include "platform/Numerics.h"

namespace board {

namespace {

// Both ends are included in the layer loops below.
constexpr std::int32_t kFirstCopper = 1;
constexpr std::int32_t kLastCopper = 48;

TPoint SegMidpoint(const TTrackSeg* s) { return Midpoint(s->GetStartPoint(), s->GetEndPoint()); }

// The geometry routine takes the index of the last point, not the count: the five points of a
// straight segment, whose last repeats the first, are passed as 4. An empty polygon would give -1,
// so it is answered here as no clash.
bool Clash(const std::vector<TPoint>& a, const std::vector<TPoint>& b, std::int32_t clearance) {
  if (a.empty() || b.empty()) return false;
  return IsTwoPolygonLessThanMinClearance(a.data(), static_cast<std::int32_t>(a.size()) - 1, b.data(),
                                          static_cast<std::int32_t>(b.size()) - 1, clearance) != 0;
}

// Sub-type offsets of a primitive partner: line, arc, circle, rectangle, polygon
// (pads add 6 to the via and segment numbers).
std::int32_t PartnerSubType(TPrimitiveKind kind) {
  switch (kind) {
    case TPrimitiveKind::Line: return 5;
    case TPrimitiveKind::Circle: return 6;
    case TPrimitiveKind::Arc: return 7;
    case TPrimitiveKind::Rectangle: return 8;
    default: return 9;
  }
}

// Builds the shape polygons ahead of the tests, because PadLayerPolygon only reads what is stored
// in the pan. Layers that are off are left out, as the tests skip them too.
void BuildPanPolygons(const TElecPad* pad, const TCheckSettings& settings) {
  for (std::int32_t layer = kFirstCopper; layer <= kLastCopper; ++layer) {
    if (!settings.IsCopperEnabled(layer)) continue;
    if (TPan* pan = pad->GetLayerPan(layer); pan != nullptr && pan->IsValid()) pan->BuildShapePolygon();
  }
}

void BuildPanPolygons(const TElecVia* via, const TCheckSettings& settings) {
  for (std::int32_t layer = kFirstCopper; layer <= kLastCopper; ++layer) {
    if (!settings.IsCopperEnabled(layer)) continue;
    if (TPan* pan = via->GetLayerPan(layer); pan != nullptr && pan->IsValid()) pan->BuildShapePolygon();
  }
}

}  // namespace

// Caches one flag per copper layer, so the tests need no walk through the stack. The flags are
// cleared first: without a stack each of them stays 0, and the tests that ask for an enabled layer
// find nothing.
void TCheckSettings::SetLayers(const TLayerStack* stack) {
  CopperEnabled.fill(0);
  Stack = stack;
  if (stack == nullptr) return;
  for (std::int32_t layer = kFirstCopper; layer <= kLastCopper; ++layer) {
    const TLayer* l = stack->GetLayer(layer);
    CopperEnabled[static_cast<std::size_t>(layer)] = l != nullptr && l->GetEnabled() == 1 ? 1 : 0;
  }
}

// Fills in what is common to the records of a run; the caller adds the objects, and Record or
// RecordAt the value, place and text.
std::unique_ptr<TErrorInfo> TCheckSettings::NewRecord(std::uint8_t kind) const {
  auto record = std::make_unique<TErrorInfo>();
  record->SetKind(kind);
  record->SetUnit(Unit);
  record->SetFileName(FileName);
  record->SetFolder(Folder);
  return record;
}

// Primitive is an untyped pointer, so Kind alone decides the cast and must match the object it was
// stored with. The flag main chooses the first or the second slot of the record.
void TCopperOutline::PutInto(TErrorInfo& record, bool main) const {
  switch (Kind) {
    case TPrimitiveKind::Line: (main ? record.Line1 : record.Line2) = static_cast<TPCBLine*>(Primitive); break;
    case TPrimitiveKind::Arc: (main ? record.Arc1 : record.Arc2) = static_cast<TPCBArc*>(Primitive); break;
    case TPrimitiveKind::Circle: (main ? record.Circle1 : record.Circle2) = static_cast<TPCBCircle*>(Primitive); break;
    case TPrimitiveKind::Rectangle:
      (main ? record.Rectangle1 : record.Rectangle2) = static_cast<TPCBRectangle*>(Primitive);
      break;
    case TPrimitiveKind::Polygon:
      (main ? record.Polygon1 : record.Polygon2) = static_cast<TPCBPolygon*>(Primitive);
      break;
  }
}

// The point that stands for the primitive when the marker is placed: the middle of a line, the
// centre of an arc or circle, the point halfway between corners 1 and 3 of a rectangle. A polygon
// gives its first point, or the origin when it has none.
TPoint TCopperOutline::ReferencePoint() const {
  switch (Kind) {
    case TPrimitiveKind::Line: {
      const auto* l = static_cast<const TPCBLine*>(Primitive);
      return Midpoint(l->GetStartPoint(), l->GetEndPoint());
    }
    case TPrimitiveKind::Arc: return static_cast<const TPCBArc*>(Primitive)->GetCenter();
    case TPrimitiveKind::Circle: return static_cast<const TPCBCircle*>(Primitive)->GetCenter();
    case TPrimitiveKind::Rectangle: {
      const auto* r = static_cast<const TPCBRectangle*>(Primitive);
      return Midpoint(r->GetCorner1(), r->GetCorner3());
    }
    case TPrimitiveKind::Polygon: {
      const auto& points = static_cast<const TPCBPolygon*>(Primitive)->GetPoints();
      return points.empty() ? TPoint{0, 0} : points.front();
    }
  }
  return {0, 0};
}

std::uint8_t TCopperOutline::RecordKind() const {
  switch (Kind) {
    case TPrimitiveKind::Line: return kErrorLine;
    case TPrimitiveKind::Arc: return kErrorArc;
    case TPrimitiveKind::Circle: return kErrorCircle;
    case TPrimitiveKind::Rectangle: return kErrorRectangle;
    default: return kErrorPolygon;
  }
}

// Refills the lists from the net. Pieces is only cleared here, so poured copper has to be attached
// after this call, as TBoardCopper does. A null net leaves the lists empty.
void TNetCopper::Gather(TSingleNet* net, const TCheckSettings& settings, bool wholeNoNet) {
  Net = net;
  Pads.clear();
  Vias.clear();
  Segs.clear();
  Outlines.clear();
  Pieces.clear();
  if (net == nullptr) return;
  for (TElecPad* pad : net->GetPadList()) {
    if (pad == nullptr) continue;
    Pads.push_back(pad);
    BuildPanPolygons(pad, settings);
  }
  // Net identifier 0 contributes only its pads unless wholeNoNet asks for its tracks and shapes as
  // well.
  if (net->GetNetID() == 0 && !wholeNoNet) return;
  for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
    const TTrack* track = net->GetTrack(t);
    for (const auto& via : track->ViaFigures()) {
      Vias.push_back(via.get());
      BuildPanPolygons(via.get(), settings);
    }
  }
  for (std::int32_t t = 0; t < net->GetTrackCount(); ++t)
    for (const auto& seg : net->GetTrack(t)->Segments()) Segs.push_back(seg.get());

  // The net builds one outline per primitive in kind order, skipping lines of no
  // half width; the same walk finds the primitive behind each.
  std::vector<std::unique_ptr<TExtendPolygon>> outlines;
  net->GetShapeOutlines(outlines);
  std::vector<std::pair<TPrimitiveKind, void*>> owners;
  for (std::int32_t i = 0; i < net->GetShapeCount(1); ++i) {
    TPCBLine* line = net->GetLine(i);
    // This condition has to match the one by which the net skips lines. If one side dropped a line
    // and the other kept it, each later outline would be paired with the wrong primitive.
    if (platform::Round(static_cast<platform::Extended>(line->GetWidth()) / 2) > 0)
      owners.emplace_back(TPrimitiveKind::Line, line);
  }
  for (std::int32_t i = 0; i < net->GetShapeCount(2); ++i) owners.emplace_back(TPrimitiveKind::Arc, net->GetArc(i));
  for (std::int32_t i = 0; i < net->GetShapeCount(3); ++i)
    owners.emplace_back(TPrimitiveKind::Circle, net->GetCircle(i));
  for (std::int32_t i = 0; i < net->GetShapeCount(4); ++i)
    owners.emplace_back(TPrimitiveKind::Rectangle, net->GetRectangle(i));
  for (std::int32_t i = 0; i < net->GetShapeCount(5); ++i)
    owners.emplace_back(TPrimitiveKind::Polygon, net->GetPolygon(i));
  // Pairing is by position, so the shorter list sets the end and neither is read past its last
  // entry.
  const std::size_t n = std::min(owners.size(), outlines.size());
  for (std::size_t i = 0; i < n; ++i) {
    TCopperOutline o;
    o.Points = outlines[i]->GetPoints();
    o.Layer = outlines[i]->GetLayer();
    o.Kind = owners[i].first;
    o.Primitive = owners[i].second;
    // An outline without points keeps its default box and still takes its place in the list; Clash
    // answers false for it.
    if (!o.Points.empty())
      GetExtendRect(&o.Box, o.Points.data(), static_cast<std::int32_t>(o.Points.size()) - 1);
    Outlines.push_back(std::move(o));
  }
}

// The sum is formed in 64 bits, so large coordinates do not overflow: 2000000000 and 2100000000
// add up to 4100000000, and the half, 2050000000, fits 32 bits again.
TPoint Midpoint(TPoint a, TPoint b) {
  const auto half = [](std::int64_t u, std::int64_t v) {
    return platform::ClampToInt32(platform::Round(static_cast<platform::Extended>(u + v) / 2));
  };
  return {half(a.X, b.X), half(a.Y, b.Y)};
}

// Y grows upwards here, so Top gains d and Bottom loses it. With d 10, Left 100 and Bottom 50
// become 90 and 40. Results beyond the 32-bit range are clamped instead of wrapping round.
TRect GrownBox(const TRect& box, std::int32_t d) {
  return {platform::ClampToInt32(static_cast<std::int64_t>(box.Left) - d),
          platform::ClampToInt32(static_cast<std::int64_t>(box.Top) + d),
          platform::ClampToInt32(static_cast<std::int64_t>(box.Right) + d),
          platform::ClampToInt32(static_cast<std::int64_t>(box.Bottom) - d)};
}

// A quick filter before the polygon tests, with the limit included: a.Right 100 and b.Left 110
// pass at clearance 10 (100 >= 100) and fail at 9 (100 >= 101). Each axis is judged alone, so
// boxes set diagonally may pass although they are farther apart than the clearance; the exact test
// decides then.
bool BoxesWithin(const TRect& a, const TRect& b, std::int32_t clearance) {
  const std::int64_t c = clearance;
  return static_cast<std::int64_t>(a.Left) <= b.Right + c && a.Right >= b.Left - c &&
         static_cast<std::int64_t>(a.Bottom) <= b.Top + c && a.Top >= b.Bottom - c;
}

// Places the pan's shape on the board: moved to the pad's position, then turned about it, then, if
// asked, mirrored about it for a pad on side 0. The order matters, since the turn and the flip
// both use the placed centre. On false, points keeps its former content, so callers must look at
// the result before using it.
bool PadLayerPolygon(const TElecPad* pad, std::int32_t layer, std::vector<TPoint>& points, bool mirrorBottom) {
  const TPan* pan = pad->GetLayerPan(layer);
  if (pan == nullptr || !pan->IsValid()) return false;
  const TPoint c = pad->GetPosition();
  points = pan->GetShapePolygon();
  const std::int32_t rotation = pad->GetRotation();
  if (rotation == 0) {
    for (TPoint& p : points) p = OffsetPoint(p, c.X, c.Y);
  } else {
    // The stored rotation counts ten-thousandths, so 900000 becomes 90.0.
    const TTurn turn(rotation / 10000.0);
    for (TPoint& p : points) p = turn.Apply(OffsetPoint(p, c.X, c.Y), c.X, c.Y);
  }
  if (mirrorBottom && pad->GetSide() == 0)
    for (TPoint& p : points) FlipPoint(&p, p.X, p.Y, c.X, c.Y);
  return true;
}

// As for pads, but a via's shape is only moved, with no turn or mirroring. Again points is
// untouched when the result is false.
bool ViaLayerPolygon(const TElecVia* via, std::int32_t layer, std::vector<TPoint>& points) {
  const TPan* pan = via->GetLayerPan(layer);
  if (pan == nullptr || !pan->IsValid()) return false;
  const TPoint c = via->GetPosition();
  points = pan->GetShapePolygon();
  for (TPoint& p : points) p = OffsetPoint(p, c.X, c.Y);
  return true;
}

// An arc brings its own stored outline; a straight segment is turned into a rectangle reaching
// half the width to either side of its line.
void SegmentPolygon(const TTrackSeg* seg, std::vector<TPoint>& points) {
  if (seg->GetIsArc() == 1) {
    points = seg->GetOutline().GetPoints();
    return;
  }
  const std::int32_t h = platform::ClampToInt32(platform::Round(static_cast<platform::Extended>(seg->GetWidth()) / 2));
  points.resize(5);
  const TPoint s = seg->GetStartPoint();
  const TPoint e = seg->GetEndPoint();
  LineToAnyAngleRectangle(s.X, s.Y, e.X, e.Y, h, points.data(), 3);
  // Repeats the first corner to close the polygon, which Clash relies on when it passes the last
  // index.
  points[4] = points[0];
}

// Finishes a record for two objects that each have a reference point and puts the marker halfway
// between them. The text is built last, once value, marker and layer are set.
void TClashTester::Record(std::unique_ptr<TErrorInfo> record, std::int32_t subType, std::int32_t clearance, TPoint a,
                          TPoint b, std::int32_t layer) {
  record->SetValue(clearance);
  record->SetMarker(Midpoint(a, b));
  record->SetLayer(layer);
  record->BuildText(subType);
  Out.push_back(std::move(record));
}

namespace {

// The placed shape polygon of a pad or via on a layer.
bool LayerPolygon(const TElecPad* pad, std::int32_t layer, std::vector<TPoint>& points) {
  return PadLayerPolygon(pad, layer, points);
}
bool LayerPolygon(const TElecVia* via, std::int32_t layer, std::vector<TPoint>& points) {
  return ViaLayerPolygon(via, layer, points);
}

}  // namespace

// For two objects that may exist on many layers. It adds one record per layer on which they clash,
// so a pair that is too close on three enabled layers gives three records.
template <class A, class B, class Fill>
void TClashTester::EveryLayer(A* a, B* b, std::int32_t clearance, std::uint8_t kind, std::int32_t subType,
                              const Fill& fill) {
  if (!BoxesWithin(a->GetBox(), b->GetBox(), clearance)) return;
  // The polygon buffers belong to the tester and are reused from pair to pair to save allocations.
  // One tester must therefore not serve two threads at once.
  std::vector<TPoint>& pa = PolyA;
  std::vector<TPoint>& pb = PolyB;
  for (std::int32_t layer = kFirstCopper; layer <= kLastCopper; ++layer) {
    if (!Settings.IsCopperEnabled(layer)) continue;
    // The order of the conditions matters: Clash may read the buffers only after both polygons
    // have been filled for this layer. If either object has no valid pan here, the buffer could
    // still hold an earlier shape.
    if (!LayerPolygon(a, layer, pa) || !LayerPolygon(b, layer, pb) || !Clash(pa, pb, clearance)) continue;
    auto r = Settings.NewRecord(kind);
    fill(*r);
    Record(std::move(r), subType, clearance, a->GetPosition(), b->GetPosition(), layer);
  }
}

// A segment lies on one layer, so at most one record results, and the pad or via needs a polygon
// on that layer only.
template <class A, class Fill>
void TClashTester::AgainstSeg(A* a, TTrackSeg* b, std::int32_t clearance, std::uint8_t kind, std::int32_t subType,
                              const Fill& fill) {
  const std::int32_t layer = b->GetLayer();
  if (!BoxesWithin(a->GetBox(), b->GetBox(), clearance) || !Settings.IsCopperEnabled(layer)) return;
  std::vector<TPoint>& pa = PolyA;
  std::vector<TPoint>& pb = PolyB;
  if (!LayerPolygon(a, layer, pa)) return;
  SegmentPolygon(b, pb);
  if (!Clash(pa, pb, clearance)) return;
  auto r = Settings.NewRecord(kind);
  fill(*r);
  Record(std::move(r), subType, clearance, a->GetPosition(), SegMidpoint(b), layer);
}

// The outline already carries its points, so only the pad or via needs a buffer. PutInto adds the
// primitive in the second slot, since fill knows only the first object.
template <class A, class Fill>
void TClashTester::AgainstPrimitive(A* a, const TCopperOutline& b, std::int32_t clearance, std::uint8_t kind,
                                    std::int32_t subType, const Fill& fill) {
  if (!BoxesWithin(a->GetBox(), b.Box, clearance) || !Settings.IsCopperEnabled(b.Layer)) return;
  std::vector<TPoint>& pa = PolyA;
  if (!LayerPolygon(a, b.Layer, pa) || !Clash(pa, b.Points, clearance)) return;
  auto r = Settings.NewRecord(kind);
  fill(*r);
  b.PutInto(*r, false);
  Record(std::move(r), subType, clearance, a->GetPosition(), b.ReferencePoint(), b.Layer);
}

void TClashTester::PadPad(TElecPad* a, TElecPad* b, std::int32_t clearance) {
  // The kind follows the first object and the sub-type tells the partner: for pads 3 is a pad, 2 a
  // via and 1 a segment. The other tests number their partners differently, so a sub-type means
  // something only together with its kind.
  EveryLayer(a, b, clearance, kErrorPad, 3, [&](TErrorInfo& r) {
    r.Pad1 = a;
    r.Pad2 = b;
  });
}

void TClashTester::PadVia(TElecPad* a, TElecVia* b, std::int32_t clearance) {
  EveryLayer(a, b, clearance, kErrorPad, 2, [&](TErrorInfo& r) {
    r.Pad1 = a;
    r.Via2 = b;
  });
}

void TClashTester::PadSeg(TElecPad* a, TTrackSeg* b, std::int32_t clearance) {
  AgainstSeg(a, b, clearance, kErrorPad, 1, [&](TErrorInfo& r) {
    r.Pad1 = a;
    r.Segment2 = b;
  });
}

void TClashTester::PadPrimitive(TElecPad* a, const TCopperOutline& b, std::int32_t clearance) {
  // The shift by 6 keeps pad sub-types apart from those of vias: a circle gives 6 + 6 = 12 here
  // and plain 6 in ViaPrimitive.
  AgainstPrimitive(a, b, clearance, kErrorPad, PartnerSubType(b.Kind) + 6, [&](TErrorInfo& r) { r.Pad1 = a; });
}

void TClashTester::ViaVia(TElecVia* a, TElecVia* b, std::int32_t clearance) {
  EveryLayer(a, b, clearance, kErrorVia, 3, [&](TErrorInfo& r) {
    r.Via1 = a;
    r.Via2 = b;
  });
}

void TClashTester::ViaSeg(TElecVia* a, TTrackSeg* b, std::int32_t clearance) {
  AgainstSeg(a, b, clearance, kErrorVia, 2, [&](TErrorInfo& r) {
    r.Via1 = a;
    r.Segment2 = b;
  });
}

void TClashTester::ViaPrimitive(TElecVia* a, const TCopperOutline& b, std::int32_t clearance) {
  AgainstPrimitive(a, b, clearance, kErrorVia, PartnerSubType(b.Kind), [&](TErrorInfo& r) { r.Via1 = a; });
}

// Both segments must lie on the same enabled layer, so the polygons are built only after the box
// and layer conditions hold.
void TClashTester::SegSeg(TTrackSeg* a, TTrackSeg* b, std::int32_t clearance) {
  const std::int32_t layer = a->GetLayer();
  if (!BoxesWithin(a->GetBox(), b->GetBox(), clearance)) return;
  if (b->GetLayer() != layer || !Settings.IsCopperEnabled(layer)) return;
  std::vector<TPoint>& pa = PolyA;
  std::vector<TPoint>& pb = PolyB;
  SegmentPolygon(a, pa);
  SegmentPolygon(b, pb);
  if (!Clash(pa, pb, clearance)) return;
  auto r = Settings.NewRecord(kErrorSegment);
  r->Segment1 = a;
  r->Segment2 = b;
  Record(std::move(r), 3, clearance, SegMidpoint(a), SegMidpoint(b), layer);
}

// The segment's polygon goes into the buffer while the outline's points are used directly. The
// primitive takes the second slot, and its kind sets the sub-type.
void TClashTester::SegPrimitive(TTrackSeg* a, const TCopperOutline& b, std::int32_t clearance) {
  if (!BoxesWithin(a->GetBox(), b.Box, clearance)) return;
  if (b.Layer != a->GetLayer() || !Settings.IsCopperEnabled(b.Layer)) return;
  std::vector<TPoint>& pa = PolyA;
  SegmentPolygon(a, pa);
  if (!Clash(pa, b.Points, clearance)) return;
  auto r = Settings.NewRecord(kErrorSegment);
  r->Segment1 = a;
  b.PutInto(*r, false);
  Record(std::move(r), PartnerSubType(b.Kind), clearance, SegMidpoint(a), b.ReferencePoint(), b.Layer);
}

// The record takes its kind and its first slot from a, so exchanging the arguments changes how the
// clash is reported.
void TClashTester::PrimitivePrimitive(const TCopperOutline& a, const TCopperOutline& b, std::int32_t clearance) {
  if (!BoxesWithin(a.Box, b.Box, clearance) || a.Layer != b.Layer) return;
  if (!Clash(a.Points, b.Points, clearance)) return;
  auto r = Settings.NewRecord(a.RecordKind());
  a.PutInto(*r, true);
  b.PutInto(*r, false);
  Record(std::move(r), 1, clearance, a.ReferencePoint(), b.ReferencePoint(), b.Layer);
}

// Like Record, but with the marker given directly: the poured-copper tests deliver the place of
// the clash themselves, and a piece has no single reference point to take a midpoint from.
void TClashTester::RecordAt(std::unique_ptr<TErrorInfo> record, std::int32_t subType, std::int32_t clearance,
                            TPoint at, std::int32_t layer) {
  record->SetValue(clearance);
  record->SetMarker(at);
  record->SetLayer(layer);
  record->BuildText(subType);
  Out.push_back(std::move(record));
}

// Defined here because TObstacle is a complete type in this file, which deleting the shape held in
// LastGrown requires.
TClashTester::~TClashTester() = default;

// Remembers the last grown outline by object, layer and clearance, so a pad tested against many
// pieces of one layer in a row has its outline built once. A null result is remembered as well and
// not tried again. The pointer returned belongs to the tester and is good only until a call with
// another key replaces the shape.
TObstacle* TClashTester::Grown(const void* object, std::int32_t layer, std::int32_t clearance,
                               const std::function<std::unique_ptr<TObstacle>()>& make) {
  if (LastGrown.Object != object || LastGrown.Layer != layer || LastGrown.Clearance != clearance) {
    LastGrown = {object, layer, clearance, make()};
    if (LastGrown.Shape != nullptr) LastGrown.Shape->UpdateBox();
  }
  return LastGrown.Shape.get();
}

// The clearance is already contained in the grown outline, which is why NearContour is not given
// one; here it only goes into the record. A null outline counts as no clash.
template <class Fill>
void TClashTester::AgainstPiece(TObstacle* grown, const TPouredPiece& b, std::int32_t clearance, std::uint8_t kind,
                                std::int32_t subType, const Fill& fill) {
  TPoint at{0, 0};
  if (grown == nullptr || !b.NearContour(*grown, PieceQuery, at)) return;
  auto r = Settings.NewRecord(kind);
  fill(*r);
  r->Pour2 = b.GetPour();
  RecordAt(std::move(r), subType, clearance, at, b.GetLayer());
}

// Three filters in rising cost: the boxes as a whole, then whether anything of the piece lies near
// the pad's box grown by the clearance, and only then the grown outline and the exact test. The
// outline is the dear part, so pads far from the piece's copper never have one built.
void TClashTester::PadPiece(TElecPad* a, const TPouredPiece& b, std::int32_t clearance) {
  const std::int32_t layer = b.GetLayer();
  if (!BoxesWithin(a->GetBox(), b.GetBox(), clearance) || !Settings.IsCopperEnabled(layer)) return;
  if (!b.AnyNear(GrownBox(a->GetBox(), clearance), PieceQuery)) return;
  TObstacle* grown = Grown(a, layer, clearance, [&] {
    return TSmartCopper::MakePadOutLine(a, layer, clearance, Settings.Stack);
  });
  // A pour is reported as a polygon partner, so the sub-type is 9 + 6 = 15 for a pad and 9 for a
  // via.
  AgainstPiece(grown, b, clearance, kErrorPad, PartnerSubType(TPrimitiveKind::Polygon) + 6,
               [&](TErrorInfo& r) { r.Pad1 = a; });
}

// The same steps as for a pad, but the via's outline is made without the layer stack.
void TClashTester::ViaPiece(TElecVia* a, const TPouredPiece& b, std::int32_t clearance) {
  const std::int32_t layer = b.GetLayer();
  if (!BoxesWithin(a->GetBox(), b.GetBox(), clearance) || !Settings.IsCopperEnabled(layer)) return;
  if (!b.AnyNear(GrownBox(a->GetBox(), clearance), PieceQuery)) return;
  TObstacle* grown = Grown(a, layer, clearance, [&] { return TSmartCopper::MakeViaOutLine(a, layer, clearance); });
  AgainstPiece(grown, b, clearance, kErrorVia, PartnerSubType(TPrimitiveKind::Polygon),
               [&](TErrorInfo& r) { r.Via1 = a; });
}

// Needs no outline: the distance is measured from the segment's centre line or arc, and half the
// width is added to the clearance. With width 200 and clearance 150, copper is looked for within
// 250 of the core.
void TClashTester::SegPiece(TTrackSeg* a, const TPouredPiece& b, std::int32_t clearance) {
  const std::int32_t layer = b.GetLayer();
  if (a->GetLayer() != layer || !Settings.IsCopperEnabled(layer)) return;
  if (!BoxesWithin(a->GetBox(), b.GetBox(), clearance)) return;
  const bool arc = a->GetIsArc() == 1;
  // An arc takes its ends from FirstEnd and SecondEnd, a straight segment from its start and end
  // points.
  const TStrokeCore core = StrokeCoreOf(arc ? a->FirstEnd() : a->GetStartPoint(),
                                        arc ? a->SecondEnd() : a->GetEndPoint(), arc, a->GetArcCenter(),
                                        a->GetRadius());
  TPoint at{0, 0};
  // The half width rounded as the segment's outline and the pour's obstacles round it.
  const double half = static_cast<double>(platform::Round(static_cast<platform::Extended>(a->GetWidth()) / 2));
  if (!b.NearCore(core, clearance + half, PieceQuery, at)) return;
  auto r = Settings.NewRecord(kErrorSegment);
  r->Segment1 = a;
  r->Pour2 = b.GetPour();
  RecordAt(std::move(r), PartnerSubType(TPrimitiveKind::Polygon), clearance, at, layer);
}

// The outline's points already describe the full shape of the primitive, so the clearance is
// passed on unchanged, without a half width.
void TClashTester::PrimitivePiece(const TCopperOutline& a, const TPouredPiece& b, std::int32_t clearance) {
  if (a.Layer != b.GetLayer() || !Settings.IsCopperEnabled(a.Layer) || !BoxesWithin(a.Box, b.GetBox(), clearance))
    return;
  TPoint at{0, 0};
  if (!b.NearPolygon(a.Points, clearance, PieceQuery, at)) return;
  auto r = Settings.NewRecord(a.RecordKind());
  a.PutInto(*r, true);
  r->Pour2 = b.GetPour();
  RecordAt(std::move(r), 1, clearance, at, a.Layer);
}

// Both sides are poured copper, so the record names a pour in each slot and has the polygon kind.
void TClashTester::PiecePiece(const TPouredPiece& a, const TPouredPiece& b, std::int32_t clearance) {
  if (a.GetLayer() != b.GetLayer() || !Settings.IsCopperEnabled(a.GetLayer())) return;
  TPoint at{0, 0};
  if (!a.NearPiece(b, clearance, PieceQuery, at)) return;
  auto r = Settings.NewRecord(kErrorPolygon);
  r->Pour1 = a.GetPour();
  r->Pour2 = b.GetPour();
  RecordAt(std::move(r), 1, clearance, at, a.GetLayer());
}

// Sends a pair to the test for its two types. Mixed pairs are turned so that the earlier type in
// the order pad, via, segment, outline, poured comes first: a segment of a and a pad of b go to
// PadSeg with the pad in front. The first slot of such a record may therefore hold an object of
// net b. The indices must be valid in the lists of their types.
void TClashTester::Pair(const TNetCopper& a, TCopperType typeA, std::int32_t indexA, const TNetCopper& b,
                        TCopperType typeB, std::int32_t indexB, std::int32_t clearance) {
  const auto ia = static_cast<std::size_t>(indexA);
  const auto ib = static_cast<std::size_t>(indexB);
  switch (typeA) {
    case TCopperType::Pad:
      switch (typeB) {
        case TCopperType::Pad: return PadPad(a.Pads[ia], b.Pads[ib], clearance);
        case TCopperType::Via: return PadVia(a.Pads[ia], b.Vias[ib], clearance);
        case TCopperType::Seg: return PadSeg(a.Pads[ia], b.Segs[ib], clearance);
        case TCopperType::Outline: return PadPrimitive(a.Pads[ia], b.Outlines[ib], clearance);
        case TCopperType::Poured: return PadPiece(a.Pads[ia], *b.Pieces[ib], clearance);
      }
      return;
    case TCopperType::Via:
      switch (typeB) {
        case TCopperType::Pad: return PadVia(b.Pads[ib], a.Vias[ia], clearance);
        case TCopperType::Via: return ViaVia(a.Vias[ia], b.Vias[ib], clearance);
        case TCopperType::Seg: return ViaSeg(a.Vias[ia], b.Segs[ib], clearance);
        case TCopperType::Outline: return ViaPrimitive(a.Vias[ia], b.Outlines[ib], clearance);
        case TCopperType::Poured: return ViaPiece(a.Vias[ia], *b.Pieces[ib], clearance);
      }
      return;
    case TCopperType::Seg:
      switch (typeB) {
        case TCopperType::Pad: return PadSeg(b.Pads[ib], a.Segs[ia], clearance);
        case TCopperType::Via: return ViaSeg(b.Vias[ib], a.Segs[ia], clearance);
        case TCopperType::Seg: return SegSeg(a.Segs[ia], b.Segs[ib], clearance);
        case TCopperType::Outline: return SegPrimitive(a.Segs[ia], b.Outlines[ib], clearance);
        case TCopperType::Poured: return SegPiece(a.Segs[ia], *b.Pieces[ib], clearance);
      }
      return;
    case TCopperType::Outline:
      switch (typeB) {
        case TCopperType::Pad: return PadPrimitive(b.Pads[ib], a.Outlines[ia], clearance);
        case TCopperType::Via: return ViaPrimitive(b.Vias[ib], a.Outlines[ia], clearance);
        case TCopperType::Seg: return SegPrimitive(b.Segs[ib], a.Outlines[ia], clearance);
        case TCopperType::Outline: return PrimitivePrimitive(a.Outlines[ia], b.Outlines[ib], clearance);
        case TCopperType::Poured: return PrimitivePiece(a.Outlines[ia], *b.Pieces[ib], clearance);
      }
      return;
    case TCopperType::Poured:
      switch (typeB) {
        case TCopperType::Pad: return PadPiece(b.Pads[ib], *a.Pieces[ia], clearance);
        case TCopperType::Via: return ViaPiece(b.Vias[ib], *a.Pieces[ia], clearance);
        case TCopperType::Seg: return SegPiece(b.Segs[ib], *a.Pieces[ia], clearance);
        case TCopperType::Outline: return PrimitivePiece(b.Outlines[ib], *a.Pieces[ia], clearance);
        case TCopperType::Poured: return PiecePiece(*a.Pieces[ia], *b.Pieces[ib], clearance);
      }
      return;
  }
}

// Tests each object of a with each of b, without a grid, so the work grows with the product of the
// two counts. Poured pieces are not part of it. The loop numbers are cast to TCopperType, so the
// two arrays must keep the enumeration's order.
void TClashTester::NetPair(const TNetCopper& a, const TNetCopper& b, std::int32_t clearance) {
  const std::size_t countA[] = {a.Pads.size(), a.Vias.size(), a.Segs.size(), a.Outlines.size()};
  const std::size_t countB[] = {b.Pads.size(), b.Vias.size(), b.Segs.size(), b.Outlines.size()};
  for (std::uint8_t ta = 0; ta < 4; ++ta)
    for (std::size_t ia = 0; ia < countA[ta]; ++ia)
      for (std::uint8_t tb = 0; tb < 4; ++tb)
        for (std::size_t ib = 0; ib < countB[tb]; ++ib) {
          // A pad found in both nets would otherwise be reported as clashing with itself.
          if (ta == 0 && tb == 0 && a.Pads[ia]->IsSamePad(b.Pads[ib])) continue;
          Pair(a, static_cast<TCopperType>(ta), static_cast<std::int32_t>(ia), b, static_cast<TCopperType>(tb),
               static_cast<std::int32_t>(ib), clearance);
        }
}

// Checks netB against netA unless netB is already flagged as checked. Nets with the same
// identifier are left out, except that two nets with identifier 0 are still tested, since sharing
// that number does not make them connected.
void CheckNetPair(const TCheckSettings& settings, TErrorSystem& target, TSingleNet* netA, TSingleNet* netB,
                  std::int32_t clearance) {
  if (netA == nullptr || netB == nullptr) return;
  if (netA->GetNetID() == netB->GetNetID() && netA->GetNetID() != 0) return;
  if (netB->GetClearanceChecked() == 1) return;
  TNetCopper a, b;
  a.Gather(netA, settings);
  b.Gather(netB, settings);
  // Records are first gathered in a local list and then passed on in the order found, so the
  // target numbers them in that order.
  TErrorList found;
  TClashTester(settings, found).NetPair(a, b, clearance);
  for (auto& record : found) target.AddNumbered(std::move(record));
  // Set whether or not a clash was found; further calls with this net as netB return at once until
  // the flag is cleared.
  netB->SetClearanceChecked(1);
}

void CheckNetAgainstClass(const TCheckSettings& settings, TErrorSystem& target, TSingleNet* net,
                          const TNetClass* netClass, std::int32_t clearance) {
  if (netClass == nullptr) return;
  for (std::int32_t i = 0; i < netClass->GetNetCount(); ++i) {
    TSingleNet* m = netClass->GetNet(i);
    if (m == nullptr) continue;
    CheckNetPair(settings, target, net, m, clearance);
    // Also flags members that CheckNetPair left early, such as the net itself. The flags stay set
    // afterwards, so they must be cleared before another net is checked against the same class, or
    // its members are all skipped.
    m->SetClearanceChecked(1);
  }
}

// Answers by running the ordinary check at clearance 0 into a list that is thrown away. Both flags
// are cleared first, because a set flag on netB would end the check early and read as no contact.
// Their former values are not restored, so this must not be called in the middle of a pass that
// relies on them. Two nets with the same identifier other than 0 give false, as they are never
// compared.
bool NetsTouch(const TCheckSettings& settings, TSingleNet* netA, TSingleNet* netB) {
  if (netA == nullptr || netB == nullptr) return false;
  TErrorSystem scratch;
  netA->SetClearanceChecked(0);
  netB->SetClearanceChecked(0);
  CheckNetPair(settings, scratch, netA, netB, 0);
  return scratch.GetViolationCount() > 0;
}

}  // namespace board
