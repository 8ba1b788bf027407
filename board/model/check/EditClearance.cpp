// Containment and clearance tests of the objects of an edit, at their new places.
// Both answer pass (1) or fail (0) at the first failure and make no records.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <unordered_map>

#include "board/model/display/BoxGrid.h"
#include "board/model/check/ClashTest.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ClearanceLookup.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/Pan.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/pour/ContourPolygon.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/TrackGeometry.h"
#include "geometry/AnyAngleRect.h"
#include "geometry/ArcGeometry.h"
#include "geometry/GeoBasic.h"
#include "geometry/LineGeometry.h"
#include "geometry/PolygonGeometry.h"
#include "platform/Numerics.h"

namespace board {

namespace {

constexpr std::int32_t kQuarterTurn = 900000;

bool IsOrthogonal(std::int32_t angle) {
  return angle == 0 || angle == kQuarterTurn || angle == 2 * kQuarterTurn || angle == 3 * kQuarterTurn ||
         angle == 4 * kQuarterTurn;
}

bool OnCopper(std::int32_t layer) { return layer >= 1 && layer <= 48; }

std::int32_t HalfRounded(std::int32_t width) {
  return platform::ClampToInt32(platform::Round(static_cast<platform::Extended>(width) / 2));
}

std::int32_t Sum(std::int32_t a, std::int32_t b) { return platform::ClampToInt32(static_cast<std::int64_t>(a) + b); }

TRect Ordered(TRect box) {
  if (box.Left > box.Right) std::swap(box.Left, box.Right);
  if (box.Bottom > box.Top) std::swap(box.Bottom, box.Top);
  return box;
}

TRect BoxOf(TPoint a, TPoint b) {
  return {std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)};
}

// Strict overlap: boxes that only touch do not meet.
bool Meet(const TRect& a, const TRect& b) {
  return IsRectCrossRectExcludeOnLine(a.Left, a.Top, a.Right, a.Bottom, b.Left, b.Top, b.Right, b.Bottom) != 0;
}

// The corners of the box from the top left clockwise, turned about the box's
// centre by the angle (1/10000 degree); closed by a fifth point equal to the first.
std::array<TPoint, 5> TurnedCorners(const TRect& box, std::int32_t angle) {
  std::array<TPoint, 5> c{{{box.Left, box.Top}, {box.Right, box.Top}, {box.Right, box.Bottom}, {box.Left, box.Bottom}}};
  if (angle != 0) {
    const TPoint centre = Midpoint({box.Left, box.Top}, {box.Right, box.Bottom});
    for (int i = 0; i < 4; ++i) RotatePoint(&c[i], c[i].X, c[i].Y, centre.X, centre.Y, angle / 10000.0);
  }
  c[4] = c[0];
  return c;
}

bool PolygonsCross(const TPoint* a, std::size_t countA, const TPoint* b, std::size_t countB) {
  if (countA == 0 || countB == 0) return false;
  return IsPolygonCrossPolygon(a, static_cast<std::int32_t>(countA) - 1, b, static_cast<std::int32_t>(countB) - 1) != 0;
}

// The centre line from a to b crosses or lies in the turned box.
bool LineInTurnedBox(TPoint a, TPoint b, const TRect& box, std::int32_t angle) {
  const std::array<TPoint, 5> c = TurnedCorners(box, angle);
  std::int32_t code = 0;
  return IsLineCrossAnyAngleBox(a.X, a.Y, b.X, b.Y, c.data(), 3, &code, 1) != 0;
}

// Whole degrees of the direction from a to b, below 360.
std::int32_t WholeDegrees(TPoint a, TPoint b) {
  const std::int64_t d = platform::Round(static_cast<platform::Extended>(GetAngle(a.X, a.Y, b.X, b.Y)));
  return static_cast<std::int32_t>(((d % 360) + 360) % 360);
}

// The window of a straight piece of copper from p1 to p2: axis-aligned pieces
// keep angle 0; others are turned into their own frame about the midpoint.
}  // namespace

TCheckWindow GetStraightWindow(TPoint p1, TPoint p2, std::int32_t width, std::int32_t layer) {
  TCheckWindow w;
  w.Layer = layer;
  w.PadFlag = 1;
  const std::int64_t dx = static_cast<std::int64_t>(p2.X) - p1.X;
  const std::int64_t dy = static_cast<std::int64_t>(p2.Y) - p1.Y;
  if (dx == 0 || dy == 0) {
    w.Box = BoxOf(p1, p2);
  } else {
    if (std::llabs(dx) == std::llabs(dy)) {
      if (p1.Y < p2.Y) w.Angle = p1.X >= p2.X ? 3 * kQuarterTurn / 2 : kQuarterTurn / 2;
      else w.Angle = p1.X >= p2.X ? kQuarterTurn / 2 : 3 * kQuarterTurn / 2;
    } else {
      const TPoint upper = p1.Y > p2.Y ? p1 : p2;
      w.Angle = WholeDegrees(Midpoint(p1, p2), upper) * 10000;
    }
    const TPoint mid = Midpoint(p1, p2);
    TPoint a, b;
    RotatePoint(&a, p1.X, p1.Y, mid.X, mid.Y, -w.Angle / 10000.0);
    RotatePoint(&b, p2.X, p2.Y, mid.X, mid.Y, -w.Angle / 10000.0);
    w.Box = BoxOf(a, b);
  }
  const std::int32_t half = HalfRounded(width);
  if (half != 0) w.Box = GrownBox(w.Box, half);
  return w;
}

namespace {

std::vector<TPoint> CornerPolygon(const TRect& b) {
  return {{b.Left, b.Top}, {b.Right, b.Top}, {b.Right, b.Bottom}, {b.Left, b.Bottom}};
}

}  // namespace

// The objects of every net of "All Nets" in the order the window test visits
// them (nets in class order; per net lines, arcs, circles, rectangles, polygons,
// pads, then per track its vias and segments), with a grid over their boxes: the
// kept box of a primitive or segment (the one its test reads), for a pad or via
// its box on every layer where it lies now (holding its box on each layer, which
// its test reads). A net's clearance against another is one of its own rules'
// gaps (or 0), so every object whose test can clash has its index box touching
// the window's hull grown by the largest gap: the index hands out a superset of those objects, in visit
// order, and the answer (and the first clash) stays that of the full walk.
struct TEditIndex {
  enum TKind : std::uint8_t { kLine, kArc, kCircle, kRectangle, kPolygon, kPad, kVia, kSeg };
  struct TItem {
    std::int32_t Net;  // position in "All Nets"
    TKind Kind;
    void* Object;
  };
  const TNetClass* Nets = nullptr;
  std::int32_t NetCount = 0;
  std::int32_t LargestGap = 0;
  std::vector<TItem> Items;
  std::vector<TRect> Boxes;
  TBoxGrid Grid;
  bool Gridded = false;      // the grid is built over the present boxes
  std::int32_t Queries = 0;  // windows asked about in this check
  bool Built = false;        // kept (with its storage) between checks, used only while set
  TBoxGrid::TScratch Scratch;
  std::vector<std::int32_t> Found;
  // How far a pad stack's copper and hole reach from the pad's place, whatever
  // its rotation, by stack, side and layer side; asked once per stack in a check.
  std::unordered_map<const void*, std::int64_t> Reach[2][2];

  void Near(const TRect& box);
};

// ---------------------------------------------------------------- containment

void TErrorSystem::BuildBoardPolygon(std::vector<TPoint>& polygon) const {
  TPCBBoardOutLine* outline = Document->GetBoardSystem().GetBoardOutLine();
  if (outline->GetLineCount() > 0) {
    BuildVertices(*outline);
    polygon = outline->GetVertices();
  } else {
    polygon = CornerPolygon(Document->GetBoardRect());
  }
}

bool TErrorSystem::IsPolygonInsideBoard(const std::vector<TPoint>& polygon) {
  if (Document == nullptr) return true;
  std::vector<TPoint> board;
  BuildBoardPolygon(board);
  return InsideBoard(polygon, board);
}

bool TErrorSystem::InsideBoard(const std::vector<TPoint>& polygon, const std::vector<TPoint>& board) {
  if (polygon.empty() || board.empty()) return true;
  return IsTwoPolygonLessThanMinWithOneInPolygon(polygon.data(), static_cast<std::int32_t>(polygon.size()) - 1,
                                                 board.data(), static_cast<std::int32_t>(board.size()) - 1, 0) == 0;
}

std::int32_t TErrorSystem::CheckBoardContainment() {
  if (Document == nullptr || SelectionSet == nullptr || SelectionSet->GetObjectCount() == 0) return 1;
  std::vector<TPoint> board;
  BuildBoardPolygon(board);
  TBrevanSelection& s = *SelectionSet;
  std::vector<TPoint> p;
  const auto inside = [&](const std::vector<TPoint>& polygon) { return InsideBoard(polygon, board); };
  const auto boxInside = [&](const TRect& box) { return inside(CornerPolygon(box)); };

  for (std::int32_t i = 0; i < s.GetSelectedComponentCount(); ++i) {
    TRect box{};
    if (s.GetSelectedComponent(i)->GetOutlineBox(0, box) && !boxInside(box)) return 0;
  }
  const std::int32_t current = Document->GetLayerStack().GetCurrentLayerCode();
  for (std::int32_t i = 0; i < s.GetSelectedPadCount(); ++i) {
    // The corners of the shape as its copper lies, not of its box: a turned pad
    // beside a concave corner of the outline may have its box reach out.
    std::array<TPoint, 5> corners{};
    if (s.GetSelectedPad(i)->GetShapeCorners(corners, current, 0) && !inside({corners.begin(), corners.begin() + 4}))
      return 0;
  }
  for (std::int32_t i = 0; i < s.GetSelectedTrackSegCount(); ++i) {
    SegmentPolygon(s.GetSelectedTrackSeg(i), p);
    if (!inside(p)) return 0;
  }
  for (std::int32_t i = 0; i < s.GetSelectedViaCount(); ++i) {
    // The via's box as it lies now (the kept box may be left behind by a position
    // set alone): the small square about its place joined with its shapes.
    const TElecVia* via = s.GetSelectedVia(i);
    TRect box = BoxAbout(via->GetPosition(), 10000);
    if (TRect shapes{}; via->GetLayerBox(0, 1, shapes, 0)) box = UniteBoxes(box, shapes);
    if (!boxInside(box)) return 0;
  }
  for (std::int32_t i = 0; i < s.GetLineCount(); ++i) {
    TPCBLine* line = s.GetLine(i);
    line->UpdateOutline();
    line->GetOutlinePoints(p);
    if (!inside(p)) return 0;
  }
  for (std::int32_t i = 0; i < s.GetArcCount(); ++i) {
    TPCBArc* arc = s.GetArc(i);
    arc->UpdateOutline(0);
    if (!inside(arc->GetOutlinePoints())) return 0;
  }
  for (std::int32_t i = 0; i < s.GetCircleCount(); ++i) {
    TPCBCircle* circle = s.GetCircle(i);
    circle->UpdatePoints();
    if (!inside(circle->GetPoints())) return 0;
  }
  for (std::int32_t i = 0; i < s.GetRectangleCount(); ++i) {
    const TPCBRectangle* r = s.GetRectangle(i);
    if (!inside({r->GetCorner1(), r->GetCorner3(), r->GetCorner2(), r->GetCorner4()})) return 0;
  }
  for (std::int32_t i = 0; i < s.GetPolygonCount(); ++i)
    if (!inside(s.GetPolygon(i)->GetPoints())) return 0;
  for (std::int32_t i = 0; i < s.GetSelectedPourOutlineCount(); ++i) {
    TPCBBoardOutLine* outline = s.GetSelectedPourOutline(i);
    BuildVertices(*outline);
    if (!inside(outline->GetVertices())) return 0;
  }
  for (std::int32_t i = 0; i < s.GetSelectedSplitPlaneCount(); ++i) {
    TPCBSplitMixPlane* plane = s.GetSelectedSplitPlane(i);
    BuildVertices(*plane);
    if (!inside(plane->GetVertices())) return 0;
  }
  return 1;
}

// ---------------------------------------------------------------- clearance

namespace {

// The poured copper of every pour: each element of each piece is a stroke of
// the piece's line width. An edited pad, via or segment must keep the clearance
// from the strokes of other nets' pours on the layers it has copper on. The
// strokes within reach of the edit are filed in a grid by their boxes.
class TPouredCopper {
 public:
  explicit TPouredCopper(TBrevanDatabase& board) : Board(board) {
    const TSmartCopperSystem& pours = board.GetSmartCopperSystem();
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
      const TSmartCopper* pour = pours.GetSmartCopper(i);
      if (pour == nullptr || pour->GetSmallCopperCount() == 0) continue;
      if (std::find(Layers.begin(), Layers.end(), pour->GetLayer()) == Layers.end()) Layers.push_back(pour->GetLayer());
    }
  }

  // The layers of the pours that hold poured copper, each once.
  const std::vector<std::int32_t>& PouredLayers() const { return Layers; }

  // Files the strokes whose boxes meet the area.
  void Gather(const TRect& area) {
    const TSmartCopperSystem& pours = Board.GetSmartCopperSystem();
    std::vector<TRect> boxes;
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
      const TSmartCopper* pour = pours.GetSmartCopper(i);
      if (pour == nullptr) continue;
      for (std::int32_t p = 0; p < pour->GetSmallCopperCount(); ++p) {
        TSmallCopper& piece = *pour->GetSmallCopper(p);
        const std::int32_t half = HalfRounded(std::abs(piece.GetLineWidth()));
        TRect bound{};
        if (!piece.GetBoundRect(bound) || !BoxesWithin(GrownBox(bound, half), area, 0)) continue;
        for (std::int32_t e = 0; e < piece.GetLineCount(); ++e) {
          const TBasicLine* line = piece.GetLine(e);
          const TRect box = GrownBox(StrokeCoreBox(*line), half);
          if (!BoxesWithin(box, area, 0)) continue;
          Strokes.push_back({line, pour, half});
          boxes.push_back(box);
        }
      }
    }
    if (!boxes.empty()) Grid.Build(boxes);
  }

  // The box a window test reaches: the window's hull grown by the largest
  // clearance between `net` and a pour's net.
  TRect Reach(const TSingleNet* net, const TCheckWindow& window) {
    TRect outer{};
    GetMaxBoxOfRotationBox(&outer, window.Box.Left, window.Box.Top, window.Box.Right, window.Box.Bottom,
                           window.Angle / 10000.0);
    return GrownBox(outer, LargestClearance(net));
  }

  // The box a test of the copper in `box` reaches: grown by the largest
  // clearance between `net` and a pour's net.
  TRect Reach(const TSingleNet* net, const TRect& box) { return GrownBox(box, LargestClearance(net)); }

  // A stroke of another net than `net` on the layer meets the window grown by
  // the clearance between the two nets.
  bool Clashes(const TSingleNet* net, std::int32_t layer, const TCheckWindow& window) {
    return ClashesNear(net, layer, Reach(net, window), [&window](TPoint a, TPoint b, std::int32_t reach) {
      return LineInTurnedBox(a, b, GrownBox(window.Box, reach), window.Angle);
    });
  }

  // A stroke of another net than `net` on the layer, filed within `area`, comes
  // near the edited copper: `near(a, b, reach)` is asked of each straight piece
  // a-b of the stroke's centre line (an arc's chords, the reach grown by their
  // sagitta), the reach being the stroke's half width and the clearance
  // between the two nets.
  template <class Near>
  bool ClashesNear(const TSingleNet* net, std::int32_t layer, const TRect& area, const Near& near) {
    if (Strokes.empty()) return false;
    Grid.Query(area, Scratch, Found);
    for (const std::int32_t id : Found) {
      const TStroke& stroke = Strokes[static_cast<std::size_t>(id)];
      if (stroke.Pour->GetLayer() != layer || (net != nullptr && stroke.Pour->GetNetId() == net->GetNetID())) continue;
      const std::int32_t c = Clearance(stroke.Pour, net);
      if (ChordsNear(*stroke.Line, Sum(stroke.Half, c), near)) return true;
    }
    return false;
  }

 private:
  struct TStroke {
    const TBasicLine* Line;
    const TSmartCopper* Pour;
    std::int32_t Half;
  };

  // The box of the stroke's centre line (the whole circle for an arc).
  static TRect StrokeCoreBox(const TBasicLine& line) {
    if (line.GetIsArc() != 1) return BoxOf(line.GetStartPoint(), line.GetEndPoint());
    const TPoint c = line.GetCenterPoint();
    const std::int32_t r = std::abs(line.GetRadius());
    return {Sum(c.X, -r), Sum(c.Y, r), Sum(c.X, r), Sum(c.Y, -r)};
  }

  // `near` holds for a piece of the centre line, as chords for an arc (the
  // reach grown by their sagitta).
  template <class Near>
  static bool ChordsNear(const TBasicLine& line, std::int32_t reach, const Near& near) {
    if (line.GetIsArc() != 1) return near(line.GetStartPoint(), line.GetEndPoint(), reach);
    const TPoint c = line.GetCenterPoint();
    const double r = std::abs(line.GetRadius());
    const bool forward = line.GetArcDirection() == TDataBasicLine::kCounterClockwise;
    const TPoint from = forward ? line.GetStartPoint() : line.GetEndPoint();
    const TPoint to = forward ? line.GetEndPoint() : line.GetStartPoint();
    const double a0 = std::atan2(double(from.Y) - c.Y, double(from.X) - c.X);
    double sweep = std::atan2(double(to.Y) - c.Y, double(to.X) - c.X) - a0;
    while (sweep <= 0) sweep += 2 * M_PI;
    const int steps = std::max(1, static_cast<int>(std::ceil(sweep / (M_PI / 12))));
    const double step = sweep / steps;
    const std::int32_t sagitta = static_cast<std::int32_t>(std::ceil(r * (1 - std::cos(step / 2))));
    const std::int32_t grown = Sum(reach, sagitta);
    TPoint previous = from;
    for (int i = 1; i <= steps; ++i) {
      const double a = a0 + step * i;
      const TPoint next = i == steps ? to
                                     : TPoint{platform::ClampToInt32(std::llround(c.X + r * std::cos(a))),
                                              platform::ClampToInt32(std::llround(c.Y + r * std::sin(a)))};
      if (near(previous, next, grown)) return true;
      previous = next;
    }
    return false;
  }

  std::int32_t Clearance(const TSmartCopper* pour, const TSingleNet* net) {
    const auto found = Clearances.find(pour);
    if (found != Clearances.end()) return found->second;
    const TScopeSystems systems{&Board.GetNetSystem(), &Board.GetComponentSystem()};
    const std::int32_t c = GetNetClearance(systems, Board.FindNetById(pour->GetNetId()), net);
    Clearances[pour] = c;
    return c;
  }

  std::int32_t LargestClearance(const TSingleNet* net) {
    if (net != ClearancesOf) {
      Clearances.clear();
      ClearancesOf = net;
    }
    std::int32_t largest = 0;
    const TSmartCopperSystem& pours = Board.GetSmartCopperSystem();
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i)
      if (const TSmartCopper* pour = pours.GetSmartCopper(i)) largest = std::max(largest, Clearance(pour, net));
    return largest;
  }

  TBrevanDatabase& Board;
  std::vector<TStroke> Strokes;
  std::vector<std::int32_t> Layers;
  TBoxGrid Grid;
  TBoxGrid::TScratch Scratch;
  std::vector<std::int32_t> Found;
  std::unordered_map<const TSmartCopper*, std::int32_t> Clearances;
  const TSingleNet* ClearancesOf = nullptr;
};

// Edited copper on a poured layer: its window and its net.
struct TEditedWindow {
  const TSingleNet* Net;
  TCheckWindow Window;
};

// Edited copper that no window fits closely (a disc, a polygon): its net, its
// layer, a box holding it, and whether a straight piece a-b comes within a
// reach of it.
struct TEditedOutline {
  const TSingleNet* Net;
  std::int32_t Layer;
  TRect Box;
  std::function<bool(TPoint, TPoint, std::int32_t)> Near;
};

// Distances in board units, in doubles (the products of board coordinates
// overflow 32 bits).
double PourPointSegmentGap(TPoint p, TPoint a, TPoint b) {
  const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y;
  const double px = double(p.X) - a.X, py = double(p.Y) - a.Y;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(px - t * dx, py - t * dy);
}

double PourSegmentGap(TPoint a, TPoint b, TPoint c, TPoint d) {
  const auto side = [](TPoint o, TPoint p, TPoint q) {
    const double cross = (double(p.X) - o.X) * (double(q.Y) - o.Y) - (double(p.Y) - o.Y) * (double(q.X) - o.X);
    return (cross > 0) - (cross < 0);
  };
  const int s1 = side(a, b, c), s2 = side(a, b, d), s3 = side(c, d, a), s4 = side(c, d, b);
  if (s1 * s2 < 0 && s3 * s4 < 0) return 0;
  return std::min({PourPointSegmentGap(a, c, d), PourPointSegmentGap(b, c, d), PourPointSegmentGap(c, a, b),
                   PourPointSegmentGap(d, a, b)});
}

// The window of a free line, as the clearance tests take it.
TCheckWindow LineWindow(const TPCBLine& line) {
  return GetStraightWindow({line.GetX1(), line.GetY1()}, {line.GetX2(), line.GetY2()}, line.GetWidth(),
                           line.GetLayer());
}

// The window of a rectangle: its box in its own frame, turned by its rotation.
TCheckWindow RectangleWindow(const TPCBRectangle& rectangle) {
  TCheckWindow w;
  w.Layer = rectangle.GetLayer();
  const std::int32_t rotation = rectangle.GetRotation();
  if (rotation != 0) {
    const TPoint c1 = rectangle.GetCorner1();
    const TPoint c2 = rectangle.GetCorner2();
    const TPoint mid = Midpoint(c1, c2);
    TPoint a, b;
    RotatePoint(&a, c1.X, c1.Y, mid.X, mid.Y, -rotation / 10000.0);
    RotatePoint(&b, c2.X, c2.Y, mid.X, mid.Y, -rotation / 10000.0);
    w.Box = BoxOf(a, b);
    w.Angle = rotation;
  } else {
    w.Box = rectangle.GetBox();
  }
  return w;
}

// The windows of an arc's chords, each no more than 15 degrees of it, as wide
// as the arc and twice the chord's sagitta.
void AddArcChordWindows(const TSingleNet* net, const TPCBArc& arc, std::vector<TEditedWindow>& edited) {
  const TPoint c = arc.GetCenter();
  const double r = std::abs(double(arc.GetRadius()));
  const double a0 = arc.GetStartAngle() / 10000.0 * M_PI / 180;
  double sweep = arc.IsFullCircle() ? 2 * M_PI : (arc.GetEndAngle() - arc.GetStartAngle()) / 10000.0 * M_PI / 180;
  while (sweep <= 0) sweep += 2 * M_PI;
  const int steps = std::max(1, static_cast<int>(std::ceil(sweep / (M_PI / 12))));
  const double step = sweep / steps;
  const std::int32_t sagitta = static_cast<std::int32_t>(std::ceil(r * (1 - std::cos(step / 2))));
  const auto at = [&](double a) {
    return TPoint{platform::ClampToInt32(std::llround(c.X + r * std::cos(a))),
                  platform::ClampToInt32(std::llround(c.Y + r * std::sin(a)))};
  };
  TPoint previous = at(a0);
  for (int i = 1; i <= steps; ++i) {
    const TPoint next = at(a0 + step * i);
    edited.push_back({net, GetStraightWindow(previous, next, Sum(arc.GetWidth(), Sum(sagitta, sagitta)), arc.GetLayer())});
    previous = next;
  }
}

// A filled circle: within reach when the piece comes within its radius and
// the reach of its centre.
TEditedOutline DiscOutline(const TSingleNet* net, const TPCBCircle& circle) {
  const TPoint c = circle.GetCenter();
  const double r = std::abs(double(circle.GetRadius()));
  const std::int32_t reach = platform::ClampToInt32(std::llround(std::ceil(r)));
  return {net, circle.GetLayer(), TRect{Sum(c.X, -reach), Sum(c.Y, reach), Sum(c.X, reach), Sum(c.Y, -reach)},
          [c, r](TPoint a, TPoint b, std::int32_t reach) { return PourPointSegmentGap(c, a, b) <= r + reach; }};
}

// A filled polygon: within reach when the piece has an end inside it or comes
// within the reach of one of its sides.
TEditedOutline PolygonOutline(const TSingleNet* net, const TPCBPolygon& polygon) {
  std::vector<TPoint> closed = polygon.GetPoints();
  if (!closed.empty() && (closed.front().X != closed.back().X || closed.front().Y != closed.back().Y))
    closed.push_back(closed.front());
  TRect box{};
  if (!closed.empty()) GetExtendRect(&box, closed.data(), static_cast<std::int32_t>(closed.size()) - 1);
  return {net, polygon.GetLayer(), box, [closed = std::move(closed)](TPoint a, TPoint b, std::int32_t reach) {
            if (closed.size() < 2) return false;
            const std::int32_t last = static_cast<std::int32_t>(closed.size()) - 1;
            if (closed.size() > 3 && (IsPiontInPolygon(a.X, a.Y, closed.data(), last) != 0 ||
                                      IsPiontInPolygon(b.X, b.Y, closed.data(), last) != 0))
              return true;
            for (std::size_t k = 0; k + 1 < closed.size(); ++k)
              if (PourSegmentGap(a, b, closed[k], closed[k + 1]) <= reach) return true;
            return false;
          }};
}

// The window of a segment as the pour test takes it.
TCheckWindow PourWindowOf(const TTrackSeg& g) {
  return g.GetIsArc() == 1 ? TCheckWindow{g.GetBox(), 0, g.GetLayer(), 1}
                           : GetStraightWindow(g.GetStartPoint(), g.GetEndPoint(), g.GetWidth(), g.GetLayer());
}

// 1 when no window or outline comes within the clearance of another net's
// poured copper on its layer, else 0.
std::int32_t WindowsClearOfPours(TPouredCopper& copper, const std::vector<TEditedWindow>& edited,
                                 const std::vector<TEditedOutline>& outlines = {}) {
  if (edited.empty() && outlines.empty()) return 1;
  std::vector<TRect> reaches;
  for (const TEditedWindow& e : edited) reaches.push_back(copper.Reach(e.Net, e.Window));
  for (const TEditedOutline& o : outlines) reaches.push_back(copper.Reach(o.Net, o.Box));
  TRect area = reaches.front();
  for (const TRect& r : reaches) area = UniteBoxes(area, r);
  copper.Gather(area);
  for (const TEditedWindow& e : edited)
    if (copper.Clashes(e.Net, e.Window.Layer, e.Window)) return 0;
  for (const TEditedOutline& o : outlines)
    if (copper.ClashesNear(o.Net, o.Layer, copper.Reach(o.Net, o.Box), o.Near)) return 0;
  return 1;
}

// 1 when no edited pad, via or segment comes within the clearance of another
// net's poured copper, else 0.
std::int32_t EditedCopperClearOfPours(TBrevanDatabase& board, const TBrevanSelection& s) {
  TPouredCopper copper(board);
  const std::vector<std::int32_t>& layers = copper.PouredLayers();
  if (layers.empty()) return 1;
  // The windows of the edited copper on the poured layers, with their nets.
  std::vector<TEditedWindow> edited;
  const auto netOf = [&](std::int32_t id) { return board.FindNetById(id); };
  const auto pad = [&](const TElecPad* p) {
    for (const std::int32_t layer : layers) {
      TCheckWindow w;
      if (p->GetLayerPan(layer) == nullptr || !p->GetLayerBox(layer, w.Box)) continue;
      w.Layer = layer;
      edited.push_back({netOf(p->GetNetID()), w});
    }
  };
  const auto via = [&](const TElecVia* v) {
    for (const std::int32_t layer : layers) {
      TCheckWindow w;
      if (v->GetLayerPan(layer) == nullptr || !v->GetLayerBox(0, 1, w.Box, layer)) continue;
      w.Layer = layer;
      edited.push_back({netOf(v->GetNetID()), w});
    }
  };
  const auto seg = [&](const TTrackSeg* g) {
    if (std::find(layers.begin(), layers.end(), g->GetLayer()) == layers.end()) return;
    edited.push_back({netOf(g->GetNetID()), PourWindowOf(*g)});
  };
  for (std::int32_t n = 0; n < s.GetSelectedNetCount(); ++n) {
    const TSingleNet* net = s.GetSelectedNet(n);
    for (std::int32_t i = 0; i < net->GetPadCount(); ++i) pad(net->GetPad(i));
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const TTrack* track = net->GetTrack(t);
      for (std::int32_t i = 0; i < track->GetSegCount(); ++i) seg(track->GetSeg(i));
      for (std::int32_t i = 0; i < track->GetViaCount(); ++i) via(track->GetVia(i));
    }
  }
  for (std::int32_t c = 0; c < s.GetSelectedComponentCount(); ++c) {
    const TPCBComponent* component = s.GetSelectedComponent(c);
    for (std::int32_t i = 0; i < component->GetPadCount(); ++i) pad(component->GetPad(i));
  }
  for (std::int32_t i = 0; i < s.GetSelectedPadCount(); ++i) pad(s.GetSelectedPad(i));
  for (std::int32_t i = 0; i < s.GetSelectedViaCount(); ++i) via(s.GetSelectedVia(i));
  for (std::int32_t i = 0; i < s.GetSelectedTrackSegCount(); ++i) seg(s.GetSelectedTrackSeg(i));
  // The free copper shapes.
  const auto poured = [&](std::int32_t layer) { return std::find(layers.begin(), layers.end(), layer) != layers.end(); };
  std::vector<TEditedOutline> outlines;
  for (std::int32_t i = 0; i < s.GetLineCount(); ++i)
    if (const TPCBLine* l = s.GetLine(i); poured(l->GetLayer())) edited.push_back({netOf(l->GetNetID()), LineWindow(*l)});
  for (std::int32_t i = 0; i < s.GetRectangleCount(); ++i)
    if (const TPCBRectangle* r = s.GetRectangle(i); poured(r->GetLayer()))
      edited.push_back({netOf(r->GetNetID()), RectangleWindow(*r)});
  for (std::int32_t i = 0; i < s.GetArcCount(); ++i)
    if (const TPCBArc* a = s.GetArc(i); poured(a->GetLayer())) AddArcChordWindows(netOf(a->GetNetID()), *a, edited);
  for (std::int32_t i = 0; i < s.GetCircleCount(); ++i)
    if (const TPCBCircle* c = s.GetCircle(i); poured(c->GetLayer()))
      outlines.push_back(DiscOutline(netOf(c->GetNetID()), *c));
  for (std::int32_t i = 0; i < s.GetPolygonCount(); ++i)
    if (const TPCBPolygon* p = s.GetPolygon(i); poured(p->GetLayer()))
      outlines.push_back(PolygonOutline(netOf(p->GetNetID()), *p));
  return WindowsClearOfPours(copper, edited, outlines);
}

}  // namespace

std::int32_t TErrorSystem::CheckEditedClearances() {
  if (Document == nullptr || SelectionSet == nullptr || SelectionSet->GetObjectCount() == 0) return 1;
  NearNets->ClearSelection();
  BuildEditIndex();
  std::int32_t clear = CheckEditedObjects();
  if (EditIndex != nullptr) EditIndex->Built = false;
  if (clear == 1) clear = EditedCopperClearOfPours(*Document, *SelectionSet);
  return clear;
}

std::int32_t TErrorSystem::CheckEditedObjects() {
  TBrevanSelection& s = *SelectionSet;
  for (std::int32_t n = 0; n < s.GetSelectedNetCount(); ++n) {
    TSingleNet* net = s.GetSelectedNet(n);
    for (std::int32_t i = 0; i < net->GetPadCount(); ++i)
      if (CheckPad(net, net->GetPad(i), 1) == 0) return 0;
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const TTrack* track = net->GetTrack(t);
      for (std::int32_t i = 0; i < track->GetSegCount(); ++i)
        if (CheckSeg(net, track->GetSeg(i)) == 0) return 0;
      for (std::int32_t i = 0; i < track->GetViaCount(); ++i)
        if (CheckVia(net, track->GetVia(i)) == 0) return 0;
    }
  }
  const auto netOf = [&](std::int32_t id) { return Document->FindNetById(id); };
  for (std::int32_t c = 0; c < s.GetSelectedComponentCount(); ++c) {
    const TPCBComponent* component = s.GetSelectedComponent(c);
    for (std::int32_t i = 0; i < component->GetPadCount(); ++i) {
      const TElecPad* pad = component->GetPad(i);
      if (CheckPad(netOf(pad->GetNetID()), pad, 0) == 0) return 0;
    }
  }
  for (std::int32_t i = 0; i < s.GetSelectedPadCount(); ++i) {
    const TElecPad* pad = s.GetSelectedPad(i);
    if (CheckPad(netOf(pad->GetNetID()), pad, 1) == 0) return 0;
  }
  for (std::int32_t i = 0; i < s.GetSelectedViaCount(); ++i) {
    const TElecVia* via = s.GetSelectedVia(i);
    if (CheckVia(netOf(via->GetNetID()), via) == 0) return 0;
  }
  for (std::int32_t i = 0; i < s.GetSelectedTrackSegCount(); ++i) {
    const TTrackSeg* seg = s.GetSelectedTrackSeg(i);
    if (CheckSeg(netOf(seg->GetNetID()), seg) == 0) return 0;
  }
  for (std::int32_t i = 0; i < s.GetArcCount(); ++i)
    if (const TPCBArc* arc = s.GetArc(i); OnCopper(arc->GetLayer()) && CheckArc(netOf(arc->GetNetID()), arc) == 0)
      return 0;
  for (std::int32_t i = 0; i < s.GetLineCount(); ++i)
    if (const TPCBLine* l = s.GetLine(i); OnCopper(l->GetLayer()) && CheckLine(netOf(l->GetNetID()), l) == 0)
      return 0;
  for (std::int32_t i = 0; i < s.GetPolygonCount(); ++i)
    if (const TPCBPolygon* p = s.GetPolygon(i); OnCopper(p->GetLayer()) && CheckPolygon(netOf(p->GetNetID()), p) == 0)
      return 0;
  for (std::int32_t i = 0; i < s.GetRectangleCount(); ++i)
    if (const TPCBRectangle* r = s.GetRectangle(i);
        OnCopper(r->GetLayer()) && CheckRectangle(netOf(r->GetNetID()), r) == 0)
      return 0;
  for (std::int32_t i = 0; i < s.GetCircleCount(); ++i)
    if (const TPCBCircle* c = s.GetCircle(i); OnCopper(c->GetLayer()) && CheckCircle(netOf(c->GetNetID()), c) == 0)
      return 0;
  return 1;
}

// ---------------------------------------------------------------- object windows

std::int32_t TErrorSystem::CheckSeg(const TSingleNet* net, const TTrackSeg* segment) {
  if (net == nullptr || segment == nullptr) return 0;
  TCheckWindow w;
  if (segment->GetIsArc() == 1) {
    const TPoint a = segment->FirstEnd();
    const TPoint b = segment->SecondEnd();
    const TPoint c = segment->GetArcCenter();
    GetArcBox(&w.Box, a.X, a.Y, b.X, b.Y, c.X, c.Y, segment->GetRadius());
    w.Box = Ordered(w.Box);
    const std::int32_t half = HalfRounded(segment->GetWidth());
    if (half != 0) w.Box = GrownBox(w.Box, half);
    w.Layer = segment->GetLayer();
  } else {
    w = GetStraightWindow(segment->GetStartPoint(), segment->GetEndPoint(), segment->GetWidth(), segment->GetLayer());
  }
  return CheckWindow(net, w);
}

std::int32_t TErrorSystem::CheckSegAgainstPours(const TSingleNet* net, const TTrackSeg* segment) {
  if (Document == nullptr || segment == nullptr) return 1;
  TPouredCopper copper(*Document);
  const std::vector<std::int32_t>& layers = copper.PouredLayers();
  if (std::find(layers.begin(), layers.end(), segment->GetLayer()) == layers.end()) return 1;
  return WindowsClearOfPours(copper, {{net, PourWindowOf(*segment)}});
}

std::int32_t TErrorSystem::CheckLine(const TSingleNet* net, const TPCBLine* line) {
  if (net == nullptr || line == nullptr) return 0;
  return CheckWindow(net, LineWindow(*line));
}

std::int32_t TErrorSystem::CheckVia(const TSingleNet* net, const TElecVia* via) {
  if (net == nullptr || via == nullptr) return 0;
  TCheckWindow w;
  if (!via->GetLayerBox(0, 1, w.Box, 0)) return 0;
  return CheckWindow(net, w);
}

std::int32_t TErrorSystem::CheckPad(const TSingleNet* net, const TElecPad* pad, std::uint8_t padFlag) {
  if (net == nullptr || pad == nullptr) return 0;
  TCheckWindow w;
  if (!pad->GetLayerBox(0, w.Box)) return 0;
  w.PadFlag = padFlag;
  return CheckWindow(net, w);
}

namespace {

// The window of a shape tested by its kept box on its own layer.
template <class Shape>
TCheckWindow ShapeBoxWindow(const Shape& shape) {
  TCheckWindow w;
  w.Box = shape.GetBox();
  w.Layer = shape.GetLayer();
  return w;
}

}  // namespace

std::int32_t TErrorSystem::CheckArc(const TSingleNet* net, const TPCBArc* arc) {
  return net != nullptr && arc != nullptr ? CheckWindow(net, ShapeBoxWindow(*arc)) : 0;
}

std::int32_t TErrorSystem::CheckCircle(const TSingleNet* net, const TPCBCircle* circle) {
  return net != nullptr && circle != nullptr ? CheckWindow(net, ShapeBoxWindow(*circle)) : 0;
}

std::int32_t TErrorSystem::CheckRectangle(const TSingleNet* net, const TPCBRectangle* rectangle) {
  if (net == nullptr || rectangle == nullptr) return 0;
  return CheckWindow(net, RectangleWindow(*rectangle));
}

std::int32_t TErrorSystem::CheckPolygon(const TSingleNet* net, const TPCBPolygon* polygon) {
  if (net == nullptr || polygon == nullptr) return 0;
  const std::vector<TPoint>& points = polygon->GetPoints();
  if (points.empty()) return 0;
  TCheckWindow w;
  GetExtendRect(&w.Box, points.data(), static_cast<std::int32_t>(points.size()) - 1);
  w.Layer = polygon->GetLayer();
  return CheckWindow(net, w);
}

// ---------------------------------------------------------------- the window test

void TEditIndexRelease::operator()(TEditIndex* index) const noexcept { delete index; }

namespace {

const TRect& KeptBox(const TEditIndex::TItem& item) {
  switch (item.Kind) {
    case TEditIndex::kLine: return static_cast<const TPCBLine*>(item.Object)->GetBox();
    case TEditIndex::kArc: return static_cast<const TPCBArc*>(item.Object)->GetBox();
    case TEditIndex::kCircle: return static_cast<const TPCBCircle*>(item.Object)->GetBox();
    case TEditIndex::kRectangle: return static_cast<const TPCBRectangle*>(item.Object)->GetBox();
    case TEditIndex::kPolygon: return static_cast<const TPCBPolygon*>(item.Object)->GetBox();
    case TEditIndex::kPad: return static_cast<const TElecPad*>(item.Object)->GetBox();
    case TEditIndex::kVia: return static_cast<const TElecVia*>(item.Object)->GetBox();
    default: return static_cast<const TTrackSeg*>(item.Object)->GetBox();
  }
}

// A box holding the pad's box on each layer where it lies now. Every shape and
// the hole of a stack are centred on one point, so each layer's box turned about
// that centre lies in the box of all of them turned; two units more on each side
// takes up the rounding of odd sizes.
// A box sure to hold the pad's box on every layer: its stack's box about the
// origin reaches at most R from the pad's place however the pad is turned (the
// stack's box is moved with the place, then turned about its centre). Reading
// the stack once per side is what keeps indexing a large board cheap.
TRect PadReach(const TElecPad& pad, TEditIndex& index) {
  const TPadModule* stack = pad.GetPad() != nullptr ? pad.GetPad()->GetPadModule() : nullptr;
  const TPoint at = pad.GetPosition();
  if (stack == nullptr) return BoxAbout(at, 0);
  const std::int32_t layerSide = pad.MapLayerToSide(0);
  auto& cache = index.Reach[pad.GetSide() != 0 ? 1 : 0][layerSide != 0 ? 1 : 0];
  auto [entry, added] = cache.try_emplace(stack, -1);
  if (added) {
    TRect b{};
    if (stack->GetBox(0, layerSide, pad.GetSide(), TPoint{0, 0}, b)) {
      const double cx = (static_cast<double>(b.Left) + b.Right) / 2, cy = (static_cast<double>(b.Top) + b.Bottom) / 2;
      const double half = std::hypot((static_cast<double>(b.Right) - b.Left) / 2, (static_cast<double>(b.Top) - b.Bottom) / 2);
      entry->second = static_cast<std::int64_t>(std::ceil(std::hypot(cx, cy) + half)) + 4;
    }
  }
  if (entry->second < 0) return BoxAbout(at, 0);
  const std::int64_t r = entry->second;
  return TRect{platform::ClampToInt32(at.X - r), platform::ClampToInt32(at.Y + r), platform::ClampToInt32(at.X + r),
               platform::ClampToInt32(at.Y - r)};
}

// The box the index keeps for an object: its kept box, or for pads and vias the
// box on every layer where they lie now (the test reads those, not the kept box).
TRect IndexBox(const TEditIndex::TItem& item, TEditIndex& index) {
  switch (item.Kind) {
    case TEditIndex::kPad: return PadReach(*static_cast<const TElecPad*>(item.Object), index);
    case TEditIndex::kVia: {
      const auto* via = static_cast<const TElecVia*>(item.Object);
      TRect box{};
      return via->GetLayerBox(0, 1, box, 0) ? box : BoxAbout(via->GetPosition(), 0);
    }
    default: return KeptBox(item);
  }
}

// Hands the net's objects to visit(kind, object) in the window test's order
// until visit answers true; whether it did.
template <class Visit>
bool VisitNetObjects(TSingleNet& net, const Visit& visit) {
  for (std::int32_t i = 0; i < net.GetShapeCount(1); ++i)
    if (visit(TEditIndex::kLine, net.GetLine(i))) return true;
  for (std::int32_t i = 0; i < net.GetShapeCount(2); ++i)
    if (visit(TEditIndex::kArc, net.GetArc(i))) return true;
  for (std::int32_t i = 0; i < net.GetShapeCount(3); ++i)
    if (visit(TEditIndex::kCircle, net.GetCircle(i))) return true;
  for (std::int32_t i = 0; i < net.GetShapeCount(4); ++i)
    if (visit(TEditIndex::kRectangle, net.GetRectangle(i))) return true;
  for (std::int32_t i = 0; i < net.GetShapeCount(5); ++i)
    if (visit(TEditIndex::kPolygon, net.GetPolygon(i))) return true;
  for (TElecPad* pad : net.GetPadList())
    if (pad != nullptr && visit(TEditIndex::kPad, pad)) return true;
  for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
    const TTrack* track = net.GetTrack(t);
    for (const auto& via : track->ViaFigures())
      if (visit(TEditIndex::kVia, via.get())) return true;
    for (const auto& seg : track->Segments())
      if (visit(TEditIndex::kSeg, seg.get())) return true;
  }
  return false;
}

}  // namespace

void TErrorSystem::BuildEditIndex() {
  const TNetClass* all = Document->GetNetSystem().AllNets();
  if (all == nullptr) {
    EditIndex.reset();
    return;
  }
  if (EditIndex == nullptr) EditIndex.reset(new TEditIndex);
  TEditIndex& index = *EditIndex;
  index.Nets = all;
  index.NetCount = all->GetNetCount();
  index.LargestGap = 0;
  index.Items.clear();
  for (auto& bySide : index.Reach)
    for (auto& cache : bySide) cache.clear();
  // First the objects in visit order (only the lists are read), then their boxes:
  // reading the boxes of the flat list lets the next objects be fetched ahead,
  // which is most of what the walk costs on a large board.
  for (std::int32_t n = 0; n < all->GetNetCount(); ++n) {
    TSingleNet* net = all->GetNet(n);
    if (net == nullptr) continue;
    VisitNetObjects(*net, [&](TEditIndex::TKind kind, void* object) {
      index.Items.push_back({n, kind, object});
      return false;
    });
    for (std::int32_t i = 0; i < net->GetClearanceCount(); ++i)
      if (const TClearance* rule = net->GetClearance(i)) index.LargestGap = std::max(index.LargestGap, rule->GetGap());
  }
  constexpr std::size_t kAhead = 16;
  const std::size_t count = index.Items.size();
  index.Boxes.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) __builtin_prefetch(index.Items[i + kAhead].Object);
    index.Boxes[i] = Ordered(IndexBox(index.Items[i], index));
  }
  index.Gridded = false;
  index.Queries = 0;
  index.Built = true;
}

// The objects whose kept box touches or overlaps the box, in visit order. The
// first few windows of a check scan the boxes; the grid pays from the next on.
void TEditIndex::Near(const TRect& box) {
  constexpr std::int32_t kScans = 4;
  if (!Gridded && ++Queries > kScans) {
    Grid.Build(Boxes);
    Gridded = true;
  }
  if (Gridded) {
    Grid.Query(box, Scratch, Found);
    return;
  }
  Found.clear();
  for (std::size_t i = 0; i < Boxes.size(); ++i) {
    const TRect& b = Boxes[i];
    if (b.Left <= box.Right && b.Right >= box.Left && b.Bottom <= box.Top && b.Top >= box.Bottom)
      Found.push_back(static_cast<std::int32_t>(i));
  }
}

std::int32_t TErrorSystem::CheckWindow(const TSingleNet* net, const TCheckWindow& window) {
  if (net == nullptr || Document == nullptr) return 0;
  const TNetClass* all = Document->GetNetSystem().AllNets();
  if (all == nullptr || all->GetNetCount() == 0) return 1;
  TWindowTest test = StartWindowTest(window);
  const TScopeSystems systems{&Document->GetNetSystem(), &Document->GetComponentSystem()};
  const auto clearance = [&](const TSingleNet* other) { return GetNetClearance(systems, other, net); };

  if (EditIndex != nullptr && EditIndex->Built && EditIndex->Nets == all && EditIndex->NetCount == all->GetNetCount()) {
    TEditIndex& index = *EditIndex;
    index.Near(GrownBox(test.Outer, index.LargestGap));
    std::int32_t netOfGap = -1;
    for (const std::int32_t found : index.Found) {
      const TEditIndex::TItem& item = index.Items[static_cast<std::size_t>(found)];
      const TSingleNet* other = all->GetNet(item.Net);
      if (other == nullptr || other->GetNetID() == net->GetNetID()) continue;
      if (item.Net != netOfGap) {
        netOfGap = item.Net;
        test.Clearance = clearance(other);
      }
      if (ObjectClashes(test, item.Kind, item.Object)) return 0;
    }
    return 1;
  }
  for (std::int32_t n = 0; n < all->GetNetCount(); ++n) {
    TSingleNet* other = all->GetNet(n);
    if (other == nullptr || other->GetNetID() == net->GetNetID()) continue;
    test.Clearance = clearance(other);
    if (VisitNetObjects(*other, [&](TEditIndex::TKind kind, void* object) { return ObjectClashes(test, kind, object); }))
      return 0;
  }
  return 1;
}

TErrorSystem::TWindowTest TErrorSystem::StartWindowTest(const TCheckWindow& window) {
  TWindowTest test;
  test.Window = &window;
  GetMaxBoxOfRotationBox(&test.Outer, window.Box.Left, window.Box.Top, window.Box.Right, window.Box.Bottom,
                         window.Angle / 10000.0);
  test.Orthogonal = IsOrthogonal(window.Angle);
  return test;
}

bool TErrorSystem::SegmentClashes(const TCheckWindow& window, const TTrackSeg& segment, std::int32_t clearance) {
  TWindowTest test = StartWindowTest(window);
  test.Clearance = clearance;
  return ObjectClashes(test, TEditIndex::kSeg, const_cast<TTrackSeg*>(&segment));
}

// One object of another net against the window, in the steps of its kind.
bool TErrorSystem::ObjectClashes(const TWindowTest& test, std::uint8_t kind, void* object) {
  const TCheckWindow& window = *test.Window;
  const std::int32_t c = test.Clearance;
  const bool orthogonal = test.Orthogonal;
  const auto takesPart = [&](std::int32_t layer) { return window.Layer == 0 || window.Layer == layer; };
  const auto near = [&](const TRect& box) { return Meet(GrownBox(box, c), test.Outer); };

  switch (kind) {
    case TEditIndex::kLine: {
      const auto* line = static_cast<const TPCBLine*>(object);
      if (!takesPart(line->GetLayer()) || !near(line->GetBox())) return false;
      const TPoint a{line->GetX1(), line->GetY1()}, b{line->GetX2(), line->GetY2()};
      if (!orthogonal && (a.X == b.X || a.Y == b.Y)) return true;
      return LineInTurnedBox(a, b, GrownBox(window.Box, Sum(line->GetWidth(), c)), window.Angle);
    }
    case TEditIndex::kArc: {
      auto* arc = static_cast<TPCBArc*>(object);
      if (!takesPart(arc->GetLayer()) || !near(arc->GetBox())) return false;
      const std::array<TPoint, 5> box = TurnedCorners(GrownBox(window.Box, Sum(arc->GetWidth(), c)), window.Angle);
      arc->UpdateOutline(0);
      const std::vector<TPoint>& outline = arc->GetOutlinePoints();
      return PolygonsCross(box.data(), box.size(), outline.data(), outline.size());
    }
    case TEditIndex::kCircle: {
      const auto* circle = static_cast<const TPCBCircle*>(object);
      if (!takesPart(circle->GetLayer()) || !near(circle->GetBox())) return false;
      if (orthogonal) return true;
      const std::vector<TPoint> grown = CornerPolygon(GrownBox(circle->GetBox(), c));
      const std::array<TPoint, 5> box = TurnedCorners(GrownBox(window.Box, c), window.Angle);
      return PolygonsCross(grown.data(), grown.size(), box.data(), box.size());
    }
    case TEditIndex::kRectangle: {
      const auto* r = static_cast<const TPCBRectangle*>(object);
      if (!takesPart(r->GetLayer()) || !near(r->GetBox())) return false;
      const std::int32_t rotation = r->GetRotation();
      if (!orthogonal && rotation != 4 * kQuarterTurn && IsOrthogonal(rotation)) return true;
      const TPoint corners[4] = {r->GetCorner1(), r->GetCorner3(), r->GetCorner2(), r->GetCorner4()};
      const std::array<TPoint, 5> box = TurnedCorners(GrownBox(window.Box, c), window.Angle);
      return PolygonsCross(corners, 4, box.data(), box.size());
    }
    case TEditIndex::kPolygon: {
      const auto* polygon = static_cast<const TPCBPolygon*>(object);
      return takesPart(polygon->GetLayer()) && near(polygon->GetBox());
    }
    case TEditIndex::kPad: {
      const auto* pad = static_cast<const TElecPad*>(object);
      TRect box{};
      // The box where the pad lies now: its kept box may be left behind by an edit
      // that set its position alone.
      if (window.PadFlag != 1 || !pad->GetLayerBox(window.Layer, box) || !near(box)) return false;
      if (IsOrthogonal(pad->GetRotation()) && orthogonal) return true;
      return PadShapeCrosses(*pad, window, c);
    }
    case TEditIndex::kVia: {
      const auto* via = static_cast<const TElecVia*>(object);
      TRect box{};
      return via->GetLayerBox(0, 1, box, window.Layer) && near(box);
    }
    case TEditIndex::kSeg: {
      const auto* seg = static_cast<const TTrackSeg*>(object);
      if (!takesPart(seg->GetLayer()) || !near(seg->GetBox())) return false;
      const TPoint a = seg->GetStartPoint(), b = seg->GetEndPoint();
      if (!orthogonal && WholeDegrees(a, b) % 90 == 0) return true;
      return LineInTurnedBox(a, b, GrownBox(window.Box, Sum(HalfRounded(seg->GetWidth()), c)), window.Angle);
    }
    default: return false;
  }
}

// The pad's shape rectangle grown by the clearance on every side, turned by the
// pad's rotation as its copper lies and mirrored for a bottom pad, against the
// window box turned by its angle (not grown). Turning it the other way would
// test the mirror image of a turned top pad's copper.
bool TErrorSystem::PadShapeCrosses(const TElecPad& pad, const TCheckWindow& window, std::int32_t c) {
  std::array<TPoint, 5> corners{};
  if (!pad.GetShapeCorners(corners, window.Layer, platform::ClampToInt32(2 * static_cast<std::int64_t>(c))))
    return false;
  const std::array<TPoint, 5> box = TurnedCorners(window.Box, window.Angle);
  return PolygonsCross(corners.data(), corners.size(), box.data(), box.size());
}

}  // namespace board
