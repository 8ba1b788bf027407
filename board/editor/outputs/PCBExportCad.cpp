/*
 * Flattens a whole board into one planar system of plain shapes and hands it to an exporter
 * function loaded from a plug-in library. ExportBoardToCad looks for that function first, so a
 * missing library costs no flattening. FlattenBoard starts from the board's own planar shapes and
 * appends component pads, texts and footprint shapes, then the nets' shapes, tracks and vias, then
 * outlines, cuts and copper pours. Tracks, pads and contours are built by small Add helpers, while
 * footprint shapes pass through AddPlaced, which edits the copy just added.
 */
#include "board/editor/outputs/PCBExportCad.h"

#include <algorithm>
#include <vector>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/TearDrop.h"
#include "board/model/tracks/TearDropRounds.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/ArcGeometry.h"
#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"
#include "platform/PluginLibrary.h"

namespace board {

namespace {

// Angles are kept as integers in ten-thousandths of a degree, so a quarter turn is 900000; the
// component and pad rotations below are divided by the same 10000 before use.
std::int32_t AngleOf(TPoint centre, TPoint p) {
  return platform::RoundToInt(GetAngle(centre.X, centre.Y, p.X, p.Y) * 10000.0);
}

TPoint Turned(TPoint p, TPoint about, double degrees) {
  TPoint r{};
  RotatePoint(&r, p.X, p.Y, about.X, about.Y, degrees);
  return r;
}

// The shape is a local that ends with the call, so the planar system has to keep a copy of its own
// rather than the pointer. The other Add helpers rest on the same rule.
void AddLine(TPCBPlanarSystem& planar, TPoint a, TPoint b, std::int32_t width, std::int32_t layer) {
  TPCBLine line;
  line.SetLayer(layer);
  line.SetWidth(width);
  line.SetStartPoint(a);
  line.SetEndPoint(b);
  planar.AddLine(&line, 0);
}

void AddArc(TPCBPlanarSystem& planar, TPoint centre, std::int32_t radius, std::int32_t start, std::int32_t end,
            std::int32_t width, std::int32_t layer) {
  TPCBArc arc;
  arc.SetLayer(layer);
  arc.SetWidth(width);
  arc.SetGeometry(centre, radius, start, end);
  planar.AddArc(&arc, 0);
}

void AddCircle(TPCBPlanarSystem& planar, TPoint centre, std::int32_t radius, std::int32_t layer) {
  TPCBCircle circle;
  circle.SetLayer(layer);
  circle.SetCenter(centre);
  circle.SetRadius(radius);
  planar.AddCircle(&circle, 0);
}

void AddPolygon(TPCBPlanarSystem& planar, const std::vector<TPoint>& points, std::int32_t layer) {
  TPCBPolygon polygon;
  polygon.SetLayer(layer);
  polygon.GetPoints() = points;
  polygon.SetPointCount(static_cast<std::int32_t>(points.size()));
  planar.AddPolygon(&polygon, 0);
}

// One element of a closed contour: a line, or an arc whose angles run from the
// start point when its sense flag is 1 and from the end point otherwise.
void AddContour(TPCBPlanarSystem& planar, const TPCBBoardOutLine& contour, std::int32_t width, std::int32_t layer,
                bool visibleOnly) {
  if (layer == 0) layer = kTopLayer;
  for (std::int32_t i = 0; i < contour.GetLineCount(); ++i) {
    const TBasicLine* e = contour.GetLine(i);
    if (visibleOnly && e->GetVisible() != 1) continue;
    if (e->GetIsArc() == 0) {
      AddLine(planar, e->GetStartPoint(), e->GetEndPoint(), width, layer);
      continue;
    }
    TPoint s = e->GetStartPoint(), t = e->GetEndPoint();
    if (e->GetArcDirection() != 1) std::swap(s, t);
    AddArc(planar, e->GetCenterPoint(), e->GetRadius(), AngleOf(e->GetCenterPoint(), s),
           AngleOf(e->GetCenterPoint(), t), width, layer);
  }
}

// A copy of a footprint primitive, added, then placed in the result: moved by the
// component's position, turned about it and, on the bottom side, mirrored.
template <class Shape, class Add, class Get>
void AddPlaced(TPCBPlanarSystem& planar, const Shape& shape, const TPCBComponent& component, Add add, Get last) {
  add(&shape);
  // The copy is fetched as the last element, so add and last must serve the same kind of shape,
  // with nothing appended between them.
  Shape* copy = last();
  const TPoint at = component.GetPosition();
  // Footprint shapes are relative to the component, so the move comes first and the turn is then
  // about the component's position. A point at (100, 0) on a component at (1000, 0) moves to
  // (1100, 0), and a half turn takes it to (900, 0). Turning before the move would swing it about
  // a distant centre.
  copy->MoveBy(at.X, at.Y);
  copy->Rotate(at.X, at.Y, component.GetRotation() / 10000.0, 0);
  if (component.GetSide() == 0) copy->Flip(at);
}

}  // namespace

// Draws one pad or via shape centred on c: kind 1 as a bar with round ends, kind 2 as a rectangle,
// and nothing for another kind or for a zero size on either axis.
void TPCBExportCad::AddPadShape(TPCBPlanarSystem& planar, std::uint8_t kind, std::int32_t xSize, std::int32_t ySize,
                                TPoint c, std::int32_t rotation, std::uint8_t side, std::int32_t layer) {
  if (xSize == 0 || ySize == 0) return;
  const double degrees = rotation / 10000.0;
  const auto place = [&](TPoint p) {
    // The turn comes before the mirror, the same order as in AddPlaced, so that pads stay aligned
    // with their footprint's drawing on a mirrored component. Swapping the two would reverse the
    // direction of the turn.
    if (rotation != 0) p = Turned(p, c, degrees);
    if (side == 0) {
      TPoint m{};
      FlipPoint(&m, p.X, p.Y, c.X, c.Y);
      p = m;
    }
    return p;
  };
  if (kind == 1) {
    const std::int32_t s = std::min(xSize, ySize), l = std::max(xSize, ySize);
    // A 600 by 200 pad gives d = 200 and hs = 100: a rectangle from -200 to 200 along the pad,
    // with end circles of radius 100 reaching out to 300. Measuring along and across the longer
    // axis lets one set of formulas serve both orientations.
    const std::int32_t d = l / 2 - s / 2, hs = s / 2;
    const bool alongX = xSize >= ySize;
    const auto at = [&](std::int32_t along, std::int32_t across) {
      return place(alongX ? TPoint{c.X + along, c.Y + across} : TPoint{c.X + across, c.Y + along});
    };
    const TPoint end1 = at(-d, 0), end2 = at(d, 0);
    if (xSize != ySize) AddPolygon(planar, {at(-d, -hs), at(d, -hs), at(d, hs), at(-d, hs)}, layer);
    AddCircle(planar, end1, hs, layer);
    // Compared by position, not by size: 101 by 100 halves to d = 0, so both ends coincide and one
    // circle is enough.
    if (!(end1 == end2)) AddCircle(planar, end2, hs, layer);
  } else if (kind == 2) {
    const std::int32_t hx = platform::RoundToInt(xSize / 2.0L), hy = platform::RoundToInt(ySize / 2.0L);
    AddPolygon(planar,
               {place({c.X - hx, c.Y - hy}), place({c.X + hx, c.Y - hy}), place({c.X + hx, c.Y + hy}),
                place({c.X - hx, c.Y + hy})},
               layer);
  }
}

// Draws a tear drop as the outline of its rounds, which ForEachTearDropRound works out and passes
// to the callback. For each round a straight drop gives two lines from its end point, and other
// kinds give two arcs that meet there. h is both an input to that calculation and the line width
// of the arcs.
void TPCBExportCad::AddTearDrop(TPCBPlanarSystem& planar, const TDataTearDrop& drop, std::int32_t h,
                                std::int32_t layer) {
  if (drop.GetPresent() == 0) return;
  const TPoint c = drop.GetEndPoint();
  const std::uint8_t kind = drop.GetKind();
  auto add = [&](const TTearDropRound& round) {
    if (kind == kTearDropStraight) {
      AddLine(planar, c, round.Edge1, TLinePCBShape::kDefaultWidth, layer);
      AddLine(planar, c, round.Edge2, TLinePCBShape::kDefaultWidth, layer);
      return;
    }
    const std::int32_t radius = platform::RoundToInt(GetDistance(round.Centre1.X, round.Centre1.Y, c.X, c.Y));
    AddArc(planar, round.Centre1, radius, AngleOf(round.Centre1, round.Edge1), AngleOf(round.Centre1, c), h, layer);
    AddArc(planar, round.Centre2, radius, AngleOf(round.Centre2, c), AngleOf(round.Centre2, round.Edge2), h, layer);
  };
  ForEachTearDropRound(drop, kind, h, add);
}

void TPCBExportCad::FlattenBoard(const TBrevanDatabase* board, TPCBPlanarSystem* planar) const {
  if (board == nullptr || planar == nullptr) return;
  TPCBPlanarSystem& out = *planar;
  // This comes first because the shapes added later are appended to what Assign leaves in the
  // planar system.
  out.Assign(board->GetPlanarSystem(), 0);
  const TLayerStack& stack = board->GetLayerStack();
  // The pads' shapes of each layer through this board's stack, window or none.
  const TLayerStackInUse inUse(stack);

  const TComponentSystem& components = board->GetComponentSystem();
  const TPCBComponentClass* all = components.GetClassCount() > 0 ? components.GetClass(0) : nullptr;
  for (std::int32_t i = 0; all != nullptr && i < all->GetComponentCount(); ++i) {
    const TPCBComponent& component = *all->GetComponent(i);
    for (std::int32_t p = 0; p < component.GetPadCount(); ++p) {
      const TElecPad& pad = *component.GetPad(p);
      for (std::int32_t l = 0; l < stack.GetCount(); ++l) {
        const TLayer* layer = stack.GetLayerByIndex(l);
        if (layer == nullptr || layer->GetEnabled() == 0) continue;
        // The call passes just the layer code; inUse supplies the stack, and therefore has to live
        // through this loop and the loop over the vias.
        const TPan* pan = pad.GetLayerPan(layer->GetCode());
        if (pan == nullptr) continue;
        AddPadShape(out, pan->GetShape(), pan->GetXSize(), pan->GetYSize(), pad.GetPosition(), pad.GetRotation(),
                    pad.GetSide(), layer->GetCode());
      }
    }
    // A component with ID 0 gives its pads and no more, so this test has to stay after the pad
    // loop.
    if (component.GetID() == 0) continue;
    // These two texts are added where they stand, while texts inside the footprint are moved and
    // turned by AddPlaced.
    out.AddText(&component.GetDesignator(), 0);
    out.AddText(&component.GetComment(), 0);
    const TFootprint* footprint = component.GetFootprint();
    if (footprint == nullptr) continue;
    const auto& fp = footprint->GetPlanarSystem();
    for (std::int32_t k = 0; k < fp.GetLineCount(); ++k)
      AddPlaced(out, *fp.GetLine(k), component, [&](const TPCBLine* s) { out.AddLine(s, 0); },
                [&] { return out.GetLine(out.GetLineCount() - 1); });
    for (std::int32_t k = 0; k < fp.GetArcCount(); ++k)
      AddPlaced(out, *fp.GetArc(k), component, [&](const TPCBArc* s) { out.AddArc(s, 0); },
                [&] { return out.GetArc(out.GetArcCount() - 1); });
    for (std::int32_t k = 0; k < fp.GetCircleCount(); ++k)
      AddPlaced(out, *fp.GetCircle(k), component, [&](const TPCBCircle* s) { out.AddCircle(s, 0); },
                [&] { return out.GetCircle(out.GetCircleCount() - 1); });
    for (std::int32_t k = 0; k < fp.GetRectangleCount(); ++k)
      AddPlaced(out, *fp.GetRectangle(k), component, [&](const TPCBRectangle* s) { out.AddRectangle(s, 0); },
                [&] { return out.GetRectangle(out.GetRectangleCount() - 1); });
    for (std::int32_t k = 0; k < fp.GetPolygonCount(); ++k)
      AddPlaced(out, *fp.GetPolygon(k), component, [&](const TPCBPolygon* s) { out.AddPolygon(s, 0); },
                [&] { return out.GetPolygon(out.GetPolygonCount() - 1); });
    for (std::int32_t k = 0; k < fp.GetTextCount(); ++k)
      AddPlaced(out, *fp.GetText(k), component, [&](const TPCBText* s) { out.AddText(s, 0); },
                [&] { return out.GetText(out.GetTextCount() - 1); });
  }

  const TNetSystem& nets = board->GetNetSystem();
  const TNetClass* allNets = nets.GetClassCount() > 0 ? nets.GetClass(0) : nullptr;
  for (std::int32_t n = 0; allNets != nullptr && n < allNets->GetNetCount(); ++n) {
    const TSingleNet& net = *allNets->GetNet(n);
    // The number given to GetShapeCount picks the shape kind, 1 to 5 for lines, arcs, circles,
    // rectangles and polygons, and must match the getter beside it.
    for (std::int32_t i = 0; i < net.GetShapeCount(1); ++i) out.AddLine(net.GetLine(i), 0);
    for (std::int32_t i = 0; i < net.GetShapeCount(2); ++i) out.AddArc(net.GetArc(i), 0);
    for (std::int32_t i = 0; i < net.GetShapeCount(3); ++i) out.AddCircle(net.GetCircle(i), 0);
    for (std::int32_t i = 0; i < net.GetShapeCount(4); ++i) out.AddRectangle(net.GetRectangle(i), 0);
    for (std::int32_t i = 0; i < net.GetShapeCount(5); ++i) out.AddPolygon(net.GetPolygon(i), 0);
    // Net ID 0 gives its loose shapes but no tracks or vias.
    if (net.GetNetID() == 0) continue;
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
      const TTrack& track = *net.GetTrack(t);
      for (std::int32_t s = 0; s < track.GetSegCount(); ++s) {
        const TTrackSeg& seg = *track.GetSeg(s);
        if (seg.GetIsArc() == 0) {
          AddLine(out, seg.GetStartPoint(), seg.GetEndPoint(), seg.GetWidth(), seg.GetLayer());
        } else {
          const TPoint c = seg.GetArcCenter();
          TPoint a = seg.GetStartPoint(), b = seg.GetEndPoint();
          // Here sense 1 swaps the ends, while in AddContour the other values do, so the two
          // cannot share one rule. The radius below is measured from the segment's own start point
          // and is not affected by the swap.
          if (seg.GetArcDirection() == 1) std::swap(a, b);
          AddArc(out, c, platform::RoundToInt(GetDistance(c.X, c.Y, seg.GetStartPoint().X, seg.GetStartPoint().Y)),
                 AngleOf(c, a), AngleOf(c, b), seg.GetWidth(), seg.GetLayer());
        }
        const std::int32_t h = seg.GetWidth() / 2;
        if (seg.GetTearDropAtStart() != 0) AddTearDrop(out, *seg.GetTearDrop(1), h, seg.GetLayer());
        if (seg.GetTearDropAtEnd() != 0) AddTearDrop(out, *seg.GetTearDrop(2), h, seg.GetLayer());
      }
      for (std::int32_t v = 0; v < track.GetViaCount(); ++v) {
        const TElecVia& via = *track.GetVia(v);
        for (std::int32_t l = 0; l < stack.GetCount(); ++l) {
          const TLayer* layer = stack.GetLayerByIndex(l);
          if (layer == nullptr || layer->GetEnabled() == 0) continue;
          const TPan* pan = via.GetLayerPan(layer->GetCode());
          if (pan == nullptr) continue;
          AddPadShape(out, pan->GetShape(), pan->GetXSize(), pan->GetYSize(), via.GetPosition(), 0, 0,
                      layer->GetCode());
        }
      }
    }
  }

  TBoardSystem& outlines = board->GetBoardSystem();
  const TPCBBoardOutLine* main = outlines.GetBoardOutLine();
  if (main->GetLineCount() > 0) AddContour(out, *main, main->GetLineWidth(), kTopLayer, true);
  for (std::int32_t i = 0; i < outlines.GetOutLineCutCount(); ++i) {
    const TPCBBoardOutLine* cut = outlines.GetOutLineCut(i);
    AddContour(out, *cut, cut->GetLineWidth(), kTopLayer, true);
  }

  const TSmartCopperSystem& pours = board->GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    TSmartCopper* pour = pours.GetSmartCopper(i);
    for (std::int32_t k = 0; k < pour->GetSmallCopperCount(); ++k) {
      const TSmallCopper* piece = pour->GetSmallCopper(k);
      // The pieces of a pour are drawn as border lines and arcs, not as filled areas, on the
      // pour's layer and whether or not an element is visible.
      AddContour(out, *piece, piece->GetLineWidth(), pour->GetLayer(), false);
    }
  }
}

// Loads the exporter, flattens the board and writes the result to path. exporterFound is cleared
// at once and set when the function has been found, so a caller can tell a missing exporter from a
// failed write. Both output pointers may be null.
bool ExportBoardToCad(const TBrevanDatabase& board, const std::string& path, std::string* error,
                      bool* exporterFound) {
  if (exporterFound != nullptr) *exporterFound = false;
  std::string why;
  auto library = platform::PluginLibrary::Load("System\\Skarvel.dll", &why);
  if (!library) {
    if (error != nullptr) *error = why;
    return false;
  }
  // Lookup by name cannot check the type, so ExportPCBtoCadInfoFn must match the library's
  // function. library stays in scope until the call is over, because exporter points into it.
  auto* exporter = library->Find<ExportPCBtoCadInfoFn>(kExportPCBtoCadInfo);
  if (exporter == nullptr) {
    if (error != nullptr) *error = library->Path() + " has no " + kExportPCBtoCadInfo;
    return false;
  }
  if (exporterFound != nullptr) *exporterFound = true;
  TPCBPlanarSystem planar;
  TPCBExportCad().FlattenBoard(&board, &planar);
  // A result other than 1 counts as failure. The planar system and the layer stack are passed by
  // address, so the library must share their class layout, and the planar system lives only until
  // this function returns.
  if (exporter(path.c_str(), &planar, &board.GetLayerStack()) != 1) {
    if (error != nullptr) *error = "Cannot write file \"" + path + "\".";
    return false;
  }
  return true;
}

}  // namespace board
