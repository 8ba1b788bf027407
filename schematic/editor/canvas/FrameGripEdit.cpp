// Reshaping the one selected object by its grips: the markers drawn over it, the
// grip that follows the cursor, and the undo record of the object as it was
// before the press.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/qt/QtCanvas.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/canvas/SweepMiddle.h"
#include "schematic/model/Arc.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/Elliptical.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/GridGroup.h"
#include "schematic/model/Line.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/Port.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

// What a grip can reshape of the one object of a set, as a row of numbers: two
// rows differ exactly when a grip edit changed the object.
std::vector<std::int64_t> GripShape(const TToldanDataBase& set) {
  // The kinds are tried one after another, which works because the set holds a single object. A
  // kind that a grip can reshape must have a branch here: without one both rows come out empty and
  // equal, and RecordGripEdit would take the edit for a plain click.
  std::vector<std::int64_t> row;
  const auto put = [&row](const TPoint& p) {
    row.push_back(p.X);
    row.push_back(p.Y);
  };
  // Both ends of each segment go in, so a wire of two segments gives eight numbers.
  const auto putSegments = [&](const TSegmentedLine& line) {
    for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i) {
      put(line.GetSegment(i)->GetStartPoint());
      put(line.GetSegment(i)->GetEndPoint());
    }
  };
  const TSchPlanarSystem& g = *set.GetSheetGraphics();
  if (g.GetLineCount() == 1) {
    put(g.GetLine(0)->GetStartPoint());
    put(g.GetLine(0)->GetEndPoint());
  } else if (g.GetArcCount() == 1) {
    const TArc& a = *g.GetArc(0);
    put(a.GetCenter());
    row.insert(row.end(), {a.GetRadius(), a.GetStartAngle(), a.GetEndAngle()});
  } else if (g.GetRectangleCount() == 1) {
    put(g.GetRectangle(0)->GetLocation());
    put(g.GetRectangle(0)->GetCorner());
  } else if (g.GetRoundRectangleCount() == 1) {
    put(g.GetRoundRectangle(0)->GetLocation());
    put(g.GetRoundRectangle(0)->GetCorner());
  } else if (g.GetEllipticalArcCount() == 1) {
    const TEllipticalArc& a = *g.GetEllipticalArc(0);
    put(a.GetCenter());
    row.insert(row.end(), {a.GetXRadius(), a.GetYRadius(), a.GetStartAngle(), a.GetEndAngle()});
  } else if (g.GetEllipticalCount() == 1) {
    put(g.GetElliptical(0)->GetCenter());
    row.insert(row.end(), {g.GetElliptical(0)->GetXRadius(), g.GetElliptical(0)->GetYRadius()});
  } else if (g.GetPieChartCount() == 1) {
    const TPieChart& pie = *g.GetPieChart(0);
    put(pie.GetCenter());
    row.insert(row.end(), {pie.GetRadius(), pie.GetStartAngle(), pie.GetEndAngle()});
  } else if (g.GetPolygonCount() == 1) {
    const TPolygon& polygon = *g.GetPolygon(0);
    for (std::int32_t i = 0; i < polygon.GetVertexCount(); ++i) {
      TPoint v{};
      polygon.GetVertex(i, v);
      put(v);
    }
  } else if (set.GetPortCount() == 1) {
    put(set.GetPort(0)->GetLocation());
    // Location and length are enough for a port, since its grip changes only the length.
    row.push_back(set.GetPort(0)->GetLength());
  } else if (set.GetSheetSymbolCount() == 1) {
    const TSheetSymbol& symbol = *set.GetSheetSymbol(0);
    put(symbol.GetLocation());
    put(symbol.GetBottomRight());
    // Entries move along with the edge they sit on, so their places belong to the shape as well.
    for (std::int32_t i = 0; i < symbol.GetEntryCount(); ++i) put(symbol.GetEntry(i)->GetLocation());
  } else if (set.GetBusCount() == 1) {
    putSegments(*set.GetBus(0));
  } else if (set.GetWireCount() == 1) {
    putSegments(*set.GetWire(0));
  }
  return row;
}

// Marks the two ends of a line, wire or bus; the other markers are green.
constexpr platform::TColor kGripRed = 0x0000FF;
constexpr platform::TColor kGripGreen = 0x008000;

// The four corners and the four edge midpoints of a box.
std::vector<TPoint> BoxMarkers(const TPoint& a, const TPoint& b) {
  // Corners come first and edge midpoints after them. This is not the grip numbering of
  // MoveBoxGrip, which goes round the box from corner to edge to corner. The order has no effect
  // here, because the markers are all drawn alike.
  const std::int32_t mx = frame::MidCoordinate(a.X, b.X);
  const std::int32_t my = frame::MidCoordinate(a.Y, b.Y);
  return {a, {a.X, b.Y}, b, {b.X, a.Y}, {a.X, my}, {mx, b.Y}, {b.X, my}, {mx, a.Y}};
}

// Angles are stored as whole numbers of ten-thousandths, so an angle of 45.5 from AngleOfPoint
// becomes 455000.
std::int32_t AngleUnits(const TPoint& point, const TPoint& centre) {
  return static_cast<std::int32_t>(std::lround(TSchPCBFrame::AngleOfPoint(point, centre) * 10000.0));
}

// The subtraction is done in double, since the difference of two 32-bit coordinates can be too
// large for 32 bits. Offsets of 3 and 4 give 5.
std::int32_t Distance(const TPoint& a, const TPoint& b) {
  const double dx = static_cast<double>(a.X) - b.X, dy = static_cast<double>(a.Y) - b.Y;
  return static_cast<std::int32_t>(std::lround(std::sqrt(dx * dx + dy * dy)));
}


}  // namespace

// The rectangle grips 0..7 (45..52, 68..75) on the first corner a and the second b.
void TSchPCBFrame::MoveBoxGrip(std::int32_t grip, TPoint& a, TPoint& b, const TPoint& s) {
  // Even numbers are corners and odd ones are edges; an edge takes one coordinate from the cursor
  // and ignores the other. With a (0, 100), b (200, 0) and the cursor at (50, 20), grip 2 gives a
  // (50, 100) and b (200, 20). The corners may pass each other: nothing here puts them back in
  // order.
  switch (grip) {
    case 0: a = s; break;
    case 1: a.X = s.X; break;
    case 2: a.X = s.X; b.Y = s.Y; break;
    case 3: b.Y = s.Y; break;
    case 4: b = s; break;
    case 5: b.X = s.X; break;
    case 6: a.Y = s.Y; b.X = s.X; break;
    case 7: a.Y = s.Y; break;
    default: break;
  }
}

// Collects markers, guides and dotted outlines in sheet coordinates according to the kind of
// object, then draws them in one go. Nothing on the object changes.
void TSchPCBFrame::DrawGrips() {
  // Set before the tests below, so it is 1 even when the selection turns out to have no markers to
  // draw.
  GripsShown = 1;
  if (SelectionSet->GetSelectionCount() != 1) return;
  struct TMarker {
    TPoint At;
    platform::TColor Color;
  };
  std::vector<TMarker> markers;
  std::vector<std::pair<TPoint, TPoint>> guides;
  // A dotted outline under the guides: the whole ellipse of an elliptical arc
  // (centre and radii), the arc of a pie (centre, radius, start and end points).
  std::optional<std::pair<TPoint, TPoint>> dottedEllipse;
  struct TDottedArc {
    TPoint Centre;
    std::int32_t Radius;
    TPoint Start;
    TPoint End;
  };
  std::optional<TDottedArc> dottedArc;
  const auto green = [&](const std::vector<TPoint>& points) {
    for (const TPoint& p : points) markers.push_back({p, kGripGreen});
  };
  const TSchPlanarSystem& g = *SelectionSet->GetSheetGraphics();
  if (g.GetLineCount() == 1) {
    const TLine& line = *g.GetLine(0);
    const TPoint a = line.GetStartPoint(), b = line.GetEndPoint();
    markers.push_back({a, kGripRed});
    markers.push_back({b, kGripRed});
    // The sum is taken in double: two coordinates of 2000000000 add up to 4000000000, which a
    // 32-bit integer cannot hold.
    markers.push_back({{static_cast<std::int32_t>(std::lround((static_cast<double>(a.X) + b.X) / 2)),
                        static_cast<std::int32_t>(std::lround((static_cast<double>(a.Y) + b.Y) / 2))},
                       kGripGreen});
  } else if (SelectionSet->GetWireCount() == 1 || SelectionSet->GetBusCount() == 1) {
    // The casts give both branches of the conditional the same type; a wire and a bus have only
    // their base class in common.
    const TSegmentedLine& line = SelectionSet->GetWireCount() == 1
                                     ? static_cast<const TSegmentedLine&>(*SelectionSet->GetWire(0))
                                     : static_cast<const TSegmentedLine&>(*SelectionSet->GetBus(0));
    // Only the free ends of the whole run are marked, the start of the first segment and the end
    // of the last. These are the two points DragGrip can move; inner corners get no marker.
    if (line.GetSegmentCount() > 0) {
      markers.push_back({line.GetSegment(0)->GetStartPoint(), kGripRed});
      markers.push_back({line.GetSegment(line.GetSegmentCount() - 1)->GetEndPoint(), kGripRed});
    }
  } else if (g.GetArcCount() == 1) {
    const TArc& arc = *g.GetArc(0);
    const TPoint middle =
        frame::SweepMiddle(arc.GetCenter(), arc.GetRadius(), arc.GetStartAngle(), arc.GetEndAngle());
    green({arc.GetStartPoint(), arc.GetEndPoint(), middle});
    for (const TPoint& p : {arc.GetStartPoint(), arc.GetEndPoint(), middle}) guides.push_back({arc.GetCenter(), p});
  } else if (g.GetRectangleCount() == 1) {
    green(BoxMarkers(g.GetRectangle(0)->GetLocation(), g.GetRectangle(0)->GetCorner()));
  } else if (g.GetRoundRectangleCount() == 1) {
    green(BoxMarkers(g.GetRoundRectangle(0)->GetLocation(), g.GetRoundRectangle(0)->GetCorner()));
  } else if (SelectionSet->GetSheetSymbolCount() == 1) {
    const TSheetSymbol& symbol = *SelectionSet->GetSheetSymbol(0);
    green(BoxMarkers(symbol.GetLocation(), symbol.GetBottomRight()));
  } else if (g.GetEllipticalCount() == 1) {
    const TElliptical& e = *g.GetElliptical(0);
    const TPoint c = e.GetCenter();
    // The radius markers sit straight along the axes from the centre, one at plus the X radius and
    // one at plus the Y radius. A centre of (500, 400) with radii 200 and 100 gives (700, 400) and
    // (500, 500).
    green({{c.X + e.GetXRadius(), c.Y}, {c.X, c.Y + e.GetYRadius()}});
    guides.push_back({c, {c.X + e.GetXRadius(), c.Y}});
    guides.push_back({c, {c.X, c.Y + e.GetYRadius()}});
  } else if (g.GetEllipticalArcCount() == 1) {
    const TEllipticalArc& e = *g.GetEllipticalArc(0);
    const TPoint c = e.GetCenter();
    const TPoint rx{c.X + e.GetXRadius(), c.Y}, ry{c.X, c.Y + e.GetYRadius()};
    green({e.GetStartPoint(), e.GetEndPoint(), rx, ry});
    for (const TPoint& p : {e.GetStartPoint(), e.GetEndPoint(), rx, ry}) guides.push_back({c, p});
    dottedEllipse = {c, {e.GetXRadius(), e.GetYRadius()}};
  } else if (g.GetPolygonCount() == 1) {
    const TPolygon& polygon = *g.GetPolygon(0);
    for (std::int32_t i = 0; i < polygon.GetVertexCount(); ++i) {
      TPoint v;
      polygon.GetVertex(i, v);
      markers.push_back({v, kGripGreen});
    }
  } else if (g.GetPieChartCount() == 1) {
    const TPieChart& pie = *g.GetPieChart(0);
    const TPoint middle =
        frame::SweepMiddle(pie.GetCenter(), pie.GetRadius(), pie.GetStartAngle(), pie.GetEndAngle());
    green({pie.GetStartPoint(), pie.GetEndPoint(), middle});
    guides.push_back({pie.GetCenter(), middle});
    dottedArc = {pie.GetCenter(), pie.GetRadius(), pie.GetStartPoint(), pie.GetEndPoint()};
  } else if (SelectionSet->GetPortCount() == 1) {
    green({SelectionSet->GetPort(0)->GetEndPoint()});
  }
  // Leaving here, before the editor is touched, is what keeps it open for a text.
  if (markers.empty()) return;
  // An object with grips hides the in-place editor; a text, which has none, keeps
  // the editor its second click opened.
  if (TextMemo.Visible) {
    TextMemo.Visible = false;
    Host->TextMemoChanged();
  }
  // On the canvas only: the next repair from the back image takes them away.
  DrawOnFront([&](platform::Canvas& canvas, const TSchPCBView&) {
    // Guides and outlines are drawn thin and dotted with a clear brush, so that the ellipse does
    // not paint over the sheet inside it.
    canvas.SetPenWidth(1);
    canvas.SetPenStyle(platform::PenStyle::Dot);
    canvas.SetPenColor(kGripGreen);
    canvas.SetBrushStyle(platform::BrushStyle::Clear);
    if (dottedEllipse) {
      const auto& [c, r] = *dottedEllipse;
      // The box is given by its upper left and lower right corners. Y grows upwards on the sheet,
      // so the upper corner adds the radius: centre (500, 400) with radii 200 and 100 gives (300,
      // 500) and (700, 300).
      const platform::CanvasPoint a = SheetToClient({c.X - r.X, c.Y + r.Y}), b = SheetToClient({c.X + r.X, c.Y - r.Y});
      canvas.Ellipse(a.X, a.Y, b.X, b.Y);
    }
    if (dottedArc) {
      const TDottedArc& arc = *dottedArc;
      // The full circle's box comes first; the start and end points then pick the part of it that
      // is drawn.
      const platform::CanvasPoint a = SheetToClient({arc.Centre.X - arc.Radius, arc.Centre.Y + arc.Radius});
      const platform::CanvasPoint b = SheetToClient({arc.Centre.X + arc.Radius, arc.Centre.Y - arc.Radius});
      const platform::CanvasPoint s = SheetToClient(arc.Start), e = SheetToClient(arc.End);
      canvas.Arc(a.X, a.Y, b.X, b.Y, s.X, s.Y, e.X, e.Y);
    }
    for (const auto& [from, to] : guides) {
      const platform::CanvasPoint a = SheetToClient(from), b = SheetToClient(to);
      canvas.MoveTo(a.X, a.Y);
      canvas.LineTo(b.X, b.Y);
    }
    // Markers come after the guides, so that they lie on top of the lines that end in them. The
    // wide pen around a box reaching one pixel each way closes up into a solid block, with no
    // brush needed. The size is in pixels and so stays the same at each zoom.
    canvas.SetPenStyle(platform::PenStyle::Solid);
    canvas.SetPenWidth(5);
    canvas.SetBrushStyle(platform::BrushStyle::Clear);
    for (const TMarker& m : markers) {
      const platform::CanvasPoint p = SheetToClient(m.At);
      canvas.SetPenColor(m.Color);
      canvas.Rectangle(p.X - 1, p.Y - 1, p.X + 1, p.Y + 1);
    }
  });
}

// Moves the point to a connection spot the sheet finds near it. Without a sheet, with the
// electrical grid switched off or with no spot found, the point keeps its value. The bus and wire
// grips pass different kinds.
void TSchPCBFrame::SnapToConnection(TPoint& point, std::uint8_t kind) {
  if (SheetDatabase == nullptr) return;
  if (SheetDatabase->GetOption()->GetGridGroup()->GetElectricalEnabled() == 0) return;
  std::uint8_t found = 0;
  TPoint snapped = point;
  std::int32_t objectId = 0, subId = 0;
  std::uint8_t code = 0;
  // Only `found` and `snapped` are used afterwards; the last three arguments are there because the
  // call fills them in.
  SheetDatabase->FindHotSpot(point, found, snapped, -1, 1, kind, objectId, subId, code);
  if (found == 1) point = snapped;
}

// Reshapes the object in SelectionSet to follow the cursor. Both the grip code and the kind of
// object must fit, so a code left from another kind of object changes nothing. No undo record is
// made here: RecordGripEdit does that by comparing with EditSnapshot.
void TSchPCBFrame::DragGrip() {
  if (SelectionSet->GetSelectionCount() != 1) return;
  const TPoint s = CursorPoint;
  const TSchPlanarSystem& g = *SelectionSet->GetSheetGraphics();
  const std::uint8_t code = GripCode;
  if (code == 3 && g.GetPolygonCount() == 1) {
    TPolygon& polygon = *g.GetPolygon(0);
    const std::int32_t number = polygon.GetEditVertex();
    // The edited vertex is numbered from 1 while SetVertex counts from 0, so number 3 moves the
    // vertex at index 2. A number outside the polygon is ignored.
    if (number >= 1 && number <= polygon.GetVertexCount()) polygon.SetVertex(number - 1, s);
  } else if ((code == 11 || code == 12) && SelectionSet->GetBusCount() == 1) {
    TBus& bus = *SelectionSet->GetBus(0);
    // A copy, because SnapToConnection may move the point it is given.
    TPoint p = s;
    SnapToConnection(p, 1);
    // Without segments there is no end to move, and the last index would come out as -1.
    if (bus.GetSegmentCount() > 0) {
      if (code == 11)
        bus.SetSegmentStart(0, p);
      else
        bus.SetSegmentEnd(bus.GetSegmentCount() - 1, p);
    }
  } else if ((code == 22 || code == 23) && SelectionSet->GetWireCount() == 1) {
    TWire& wire = *SelectionSet->GetWire(0);
    TPoint p = s;
    SnapToConnection(p, 6);
    // The same guard as for the bus: the last index exists only when there is a segment.
    if (wire.GetSegmentCount() > 0) {
      if (code == 22)
        wire.SetSegmentStart(0, p);
      else
        wire.SetSegmentEnd(wire.GetSegmentCount() - 1, p);
    }
  } else if ((code == 25 || code == 26) && g.GetLineCount() == 1) {
    if (code == 25)
      g.GetLine(0)->SetStartPoint(s);
    else
      g.GetLine(0)->SetEndPoint(s);
  } else if (code == 27 && SelectionSet->GetPortCount() == 1) {
    TPort& port = *SelectionSet->GetPort(0);
    const TPoint l = port.GetLocation();
    // Measured from the location in the direction the port points, in 64 bits because the
    // difference may not fit in 32. With orientation 180, location X 500 and the cursor at X 200,
    // the length is 300; with the cursor at 600 it is -100, which the clamp below turns into 0. An
    // orientation not listed leaves it at 0.
    std::int64_t length = 0;
    switch (port.GetOrientation()) {
      case 0: length = std::int64_t{s.X} - l.X; break;
      case 180: length = std::int64_t{l.X} - s.X; break;
      case 90: length = std::int64_t{s.Y} - l.Y; break;
      case 270: length = std::int64_t{l.Y} - s.Y; break;
      default: break;
    }
    // Behind its location the port ends at the location itself.
    port.SetLength(static_cast<std::int32_t>(std::clamp<std::int64_t>(length, 0, INT32_MAX)));
  } else if (code >= 28 && code <= 35 && SelectionSet->GetSheetSymbolCount() == 1) {
    DragSheetSymbolGrip(*SelectionSet->GetSheetSymbol(0), code, s);
  } else if ((code == 36 || code == 37 || code == 38) && g.GetArcCount() == 1) {
    TArc& arc = *g.GetArc(0);
    // Only the direction from the centre to the cursor counts, so the cursor need not be on the
    // arc and the radius stays as it is.
    if (code == 36) arc.SetStartAngle(AngleUnits(s, arc.GetCenter()));
    if (code == 37) arc.SetEndAngle(AngleUnits(s, arc.GetCenter()));
    if (code == 38) {
      const std::int32_t r = Distance(s, arc.GetCenter());
      // With the cursor exactly on the centre the arc keeps its last radius, so it cannot shrink
      // to nothing.
      if (r != 0) arc.SetRadius(r);
    }
  } else if (code >= 45 && code <= 52 && g.GetRectangleCount() == 1) {
    TRectangle& r = *g.GetRectangle(0);
    // Both corners are worked on as copies and written back together, since one grip may change a
    // coordinate of each. Subtracting 45 turns the codes 45 to 52 into the grips 0 to 7.
    TPoint a = r.GetLocation(), b = r.GetCorner();
    MoveBoxGrip(code - 45, a, b, s);
    r.SetLocation(a);
    r.SetCorner(b);
  } else if (code >= 68 && code <= 75 && g.GetRoundRectangleCount() == 1) {
    TRoundRectangle& r = *g.GetRoundRectangle(0);
    // The same steps as for the plain rectangle, with the codes starting at 68.
    TPoint a = r.GetLocation(), b = r.GetCorner();
    MoveBoxGrip(code - 68, a, b, s);
    r.SetLocation(a);
    r.SetCorner(b);
  } else if (code >= 55 && code <= 58 && g.GetEllipticalArcCount() == 1) {
    TEllipticalArc& arc = *g.GetEllipticalArc(0);
    if (code == 55) arc.SetStartAngle(AngleUnits(s, arc.GetCenter()));
    if (code == 56) arc.SetEndAngle(AngleUnits(s, arc.GetCenter()));
    if (code == 57 || code == 58) {
      // The radius is the distance on screen from the centre to the cursor, in whatever direction,
      // laid out along the horizontal and turned back into sheet units. With the centre at pixel
      // (100, 100) and the cursor at (130, 140) it is 50 pixels, so the sheet point under (150,
      // 100) sets the radius. X and Y radius are measured the same way.
      const platform::CanvasPoint c = SheetToClient(arc.GetCenter());
      const platform::CanvasPoint m = SheetToClient(s);
      const double pixels = std::hypot(static_cast<double>(m.X) - c.X, static_cast<double>(m.Y) - c.Y);
      const TPoint far = ClientToSheet(c.X + static_cast<std::int32_t>(std::lround(pixels)), c.Y);
      const std::int32_t r = std::abs(static_cast<std::int32_t>(std::int64_t{far.X} - arc.GetCenter().X));
      if (code == 57)
        arc.SetXRadius(r);
      else
        arc.SetYRadius(r);
    }
  } else if ((code == 62 || code == 63) && g.GetEllipticalCount() == 1) {
    TElliptical& e = *g.GetElliptical(0);
    const TPoint c = e.GetCenter();
    // Unlike the elliptical arc, each radius here takes only the distance along its own axis. The
    // absolute value lets the cursor cross the centre: 300 to the left gives the same radius as
    // 300 to the right. The cap keeps a distance over 32 bits from wrapping.
    if (code == 62) e.SetXRadius(static_cast<std::int32_t>(std::min<std::int64_t>(std::abs(std::int64_t{s.X} - c.X), INT32_MAX)));
    if (code == 63) e.SetYRadius(static_cast<std::int32_t>(std::min<std::int64_t>(std::abs(std::int64_t{s.Y} - c.Y), INT32_MAX)));
  } else if ((code == 64 || code == 65) && g.GetPieChartCount() == 1) {
    TPieChart& pie = *g.GetPieChart(0);
    if (code == 64)
      pie.SetStartAngle(AngleUnits(s, pie.GetCenter()));
    else
      pie.SetEndAngle(AngleUnits(s, pie.GetCenter()));
  } else {
    // Nothing was reshaped, so nothing is drawn again.
    return;
  }
  // The sheet is painted first and the reshaped selection on top of it, so that the shape from the
  // previous cursor position does not stay visible.
  Repaint(true);
  const std::uint8_t letter = 0;
  DrawSetOnFront(*SelectionSet, letter);
}

// Moves one or two edges of the symbol to the cursor and takes the entries on them along. The new
// place is checked first and is either taken whole or refused whole.
void TSchPCBFrame::DragSheetSymbolGrip(TSheetSymbol& symbol, std::uint8_t code, const TPoint& s) {
  const TPoint tl = symbol.GetLocation();
  const TPoint br = symbol.GetBottomRight();
  // Widened to 64 bits, so that the differences and limits below cannot overflow.
  const std::int64_t x1 = tl.X, y1 = tl.Y, x2 = br.X, y2 = br.Y, sx = s.X, sy = s.Y;
  // The extreme entries: on the top or bottom edge the leftmost and rightmost, on
  // the left or right edge the highest and lowest; the first found wins a tie.
  const TSheetEntry* lmin = nullptr;
  const TSheetEntry* lmax = nullptr;
  const TSheetEntry* stop = nullptr;
  const TSheetEntry* sbot = nullptr;
  for (std::int32_t i = 0; i < symbol.GetEntryCount(); ++i) {
    const TSheetEntry* e = symbol.GetEntry(i);
    const TPoint at = e->GetLocation();
    // Relies on the order of the side values: kSideTop and the values above it are the horizontal
    // edges, the lower ones are left and right. A new side value would have to respect this split.
    if (e->GetSide() >= kSideTop) {
      if (lmin == nullptr || at.X < lmin->GetLocation().X) lmin = e;
      if (lmax == nullptr || at.X > lmax->GetLocation().X) lmax = e;
    } else {
      if (stop == nullptr || at.Y > stop->GetLocation().Y) stop = e;
      if (sbot == nullptr || at.Y < sbot->GetLocation().Y) sbot = e;
    }
  }
  // Half the height of an entry is the clearance used on both axes, whichever edge the entry is
  // on.
  const auto h = [](const TSheetEntry* e) { return std::int64_t{e->GetHalfHeight()}; };
  const bool none = symbol.GetEntryCount() == 0;
  // These four tests keep the moving edge clear of the outermost entry, and each fails when there
  // is no such entry. With the leftmost entry at X 3000000 and a half height of 500000, the left
  // edge may go no further right than 2500000.
  const auto leftOk = [&] { return lmin != nullptr && sx <= lmin->GetLocation().X - h(lmin); };
  const auto rightOk = [&] { return lmax != nullptr && sx >= lmax->GetLocation().X + h(lmax); };
  const auto topOk = [&] { return stop != nullptr && sy >= stop->GetLocation().Y + h(stop); };
  const auto bottomOk = [&] { return sbot != nullptr && sy <= sbot->GetLocation().Y - h(sbot); };
  // A corner: both entry limits, or one of them and the plain limit of the other edge.
  const auto corner = [&](bool horizontal, bool hasH, bool hasV, bool vertical, bool plainWidth, bool plainHeight,
                          bool emptyWidth, bool emptyHeight) {
    // For grip 28 on a symbol with entries only at its left or right side, the top must clear the
    // highest of them and the width must be at least 2000000. With entries only on the top or
    // bottom edge, the left edge must clear them and the height must be at least 2000000. Each
    // entry counts for one of the two directions, so a symbol with entries has at least one flag
    // set.
    if (none) return emptyWidth && emptyHeight;
    if (hasH && hasV) return horizontal && vertical;
    if (hasV) return plainWidth && vertical;
    if (hasH) return horizontal && plainHeight;
    return false;
  };
  bool allowed = false;
  // These say which edges follow the cursor; a corner grip sets two of them. They take effect only
  // if the place is allowed.
  bool moveLeft = false, moveRight = false, moveTop = false, moveBottom = false;
  switch (code) {
    case 28:
      // The last two limits are for a symbol without entries, which may be as low as 500000, while
      // one with entries on one pair of edges needs 2000000.
      allowed = corner(leftOk(), lmin != nullptr, stop != nullptr, topOk(), x2 - sx >= 2000000, sy - y2 >= 2000000,
                       x2 - sx >= 2000000, sy - y2 >= 500000);
      moveLeft = moveTop = true;
      break;
    case 29:
      allowed = none ? (x2 - sx >= 2000000 && sy - y2 >= 500000) : (leftOk() && sy - y2 >= 2000000);
      moveLeft = true;
      break;
    case 30:
      allowed = corner(leftOk(), lmin != nullptr, sbot != nullptr, bottomOk(), x2 - sx >= 2000000,
                       y1 - sy >= 2000000, x2 - sx >= 2000000, y1 - sy >= 500000);
      moveLeft = moveBottom = true;
      break;
    case 31:
      allowed = none ? y1 - sy >= 500000 : (bottomOk() && y1 - sy >= 2000000);
      moveBottom = true;
      break;
    case 32:
      allowed = corner(rightOk(), lmax != nullptr, sbot != nullptr, bottomOk(), sx - x1 >= 2000000,
                       y1 - sy >= 2000000, sx - x1 >= 2000000, y1 - sy >= 500000);
      moveRight = moveBottom = true;
      break;
    case 33:
      allowed = none ? (sx - x1 >= 2000000 && y1 - sy >= 500000) : (rightOk() && y1 - sy >= 2000000);
      moveRight = true;
      break;
    case 34:
      allowed = corner(rightOk(), lmax != nullptr, stop != nullptr, topOk(), sx - x1 >= 2000000, sy - y2 >= 2000000,
                       sx - x1 >= 2000000, sy - y2 >= 500000);
      moveRight = moveTop = true;
      break;
    case 35:
      allowed = none ? sy - y2 >= 500000 : topOk();
      moveTop = true;
      break;
    default: break;
  }
  // A refused place leaves the symbol as the last allowed cursor position made it, so the edge
  // stops at the limit while the cursor moves on.
  if (!allowed) return;
  // Starts from the old corners, so that the edges that are not dragged stay where they were.
  TPoint newTl = tl, newBr = br;
  if (moveLeft) newTl.X = s.X;
  if (moveTop) newTl.Y = s.Y;
  if (moveRight) newBr.X = s.X;
  if (moveBottom) newBr.Y = s.Y;
  symbol.SetLocation(newTl);
  symbol.SetBottomRight(newBr);
  // An entry follows only when its own edge moved, and only across that edge; its place along the
  // edge stays. When the left edge goes from X 1000000 to 800000, a left entry at (1000000,
  // 3000000) moves to (800000, 3000000) and an entry on the top edge keeps its place.
  for (std::int32_t i = 0; i < symbol.GetEntryCount(); ++i) {
    TSheetEntry* e = symbol.GetEntry(i);
    TPoint at = e->GetLocation();
    switch (e->GetSide()) {
      case kSideLeft: if (moveLeft) at.X = newTl.X; break;
      case kSideRight: if (moveRight) at.X = newBr.X; break;
      case kSideTop: if (moveTop) at.Y = newTl.Y; break;
      default: if (moveBottom) at.Y = newBr.Y; break;
    }
    e->SetLocation(at);
  }
}

// Ends a grip edit. EditSnapshot must hold the object as it was before the press; it is compared
// with the selection and, if the two differ, the old object goes into the undo log.
void TSchPCBFrame::RecordGripEdit() {
  // A press on a grip released without reshaping the object (a click) is no step.
  if (SelectionSet->GetSelectionCount() == 1 && EditSnapshot->GetSelectionCount() == 1 && SheetDatabase != nullptr &&
      GripShape(*EditSnapshot) != GripShape(*SelectionSet)) {
    TCommandManger& log = *UndoLog;
    const TToldanDataBase& was = *EditSnapshot;
    const TSchPlanarSystem& g = *was.GetSheetGraphics();
    // The kinds are tested in the same order as in GripShape. Exactly one branch records, always
    // the snapshot's object and never the reshaped one, with group 1 so that one undo takes the
    // edit back.
    if (g.GetLineCount() == 1) log.RecordChanged(g.GetLine(0), 1);
    else if (g.GetArcCount() == 1) log.RecordChanged(g.GetArc(0), 1);
    else if (g.GetRectangleCount() == 1) log.RecordChanged(g.GetRectangle(0), 1);
    else if (g.GetRoundRectangleCount() == 1) log.RecordChanged(g.GetRoundRectangle(0), 1);
    else if (g.GetEllipticalArcCount() == 1) log.RecordChanged(g.GetEllipticalArc(0), 1);
    else if (g.GetEllipticalCount() == 1) log.RecordChanged(g.GetElliptical(0), 1);
    else if (g.GetPieChartCount() == 1) log.RecordChanged(g.GetPieChart(0), 1);
    else if (g.GetPolygonCount() == 1) log.RecordChanged(g.GetPolygon(0), 1);
    else if (was.GetPortCount() == 1) log.RecordChanged(was.GetPort(0), 1);
    else if (was.GetSheetSymbolCount() == 1) log.RecordChanged(was.GetSheetSymbol(0), 1);
    else if (was.GetBusCount() == 1) {
      log.RecordChanged(was.GetBus(0), 1);
      // A moved bus end can change where buses meet, so the sheet's bus dots are refreshed along
      // with the record; the wire branch does the same for its own dots.
      SheetDatabase->RefreshBusDots();
    } else if (was.GetWireCount() == 1) {
      log.RecordChanged(was.GetWire(0), 1);
      SheetDatabase->RefreshWireDots();
    }
    UndoBudget = log.GetUndoLimit();
  }
  // Done after a plain click too, so that the next press does not find an object left over from
  // this one.
  EditSnapshot->ClearAll();
}

}  // namespace schematic
