/*
 * Replays a schematic sheet as drawing calls on a PDF page. DrawSheet is the entry: it sizes the
 * page to the view's client area and walks the object kinds in a fixed order, which matters
 * because later shapes cover earlier ones. World coordinates pass through the view's screen
 * conversion and have y flipped, so the page shows what the view is set to show. Each drawing
 * method sets the colours, line width and fill mode it depends on, since the page keeps them from
 * one shape to the next. Bookmarks for components, pins and ports are added along the way.
 */
#include "schematic/editor/print/SchPDF.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "output/PDF.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/ParameterText.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchPCBView.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

using output::TPDFPoint;
using platform::Extended;

// World widths of the width codes.
std::int32_t FigureWidth(std::uint8_t code) {
  // At 10000 units per mil these are 5, 10, 20 and 40 mil. A code above 3 falls back to the
  // thinnest.
  constexpr std::int32_t kWidths[4] = {50000, 100000, 200000, 400000};
  return code < 4 ? kWidths[code] : 50000;
}
// Wires have a table of their own: 1, 10, 30 and 50 mil. A code above 3 gives 50000, or 5 mil,
// which is none of the four.
std::int32_t WireWidth(std::uint8_t code) {
  constexpr std::int32_t kWidths[4] = {10000, 100000, 300000, 500000};
  return code < 4 ? kWidths[code] : 50000;
}

// The unit direction of an orientation in degrees (0 +x, 90 +y, 180 -x, 270 -y)
// and its normal, turned a quarter counter-clockwise.
struct TAxes {
  std::int32_t UX, UY, NX, NY;
  // p + a*u + b*n
  TPoint At(TPoint p, std::int64_t a, std::int64_t b) const {
    // The sums are formed in 64 bits and only the result is narrowed, so it must fit 32 bits. For
    // orientation 90 the axes are (0, 1) and (-1, 0), so a = 500000 and b = 200000 move p by
    // (-200000, +500000).
    return {static_cast<std::int32_t>(p.X + a * UX + b * NX), static_cast<std::int32_t>(p.Y + a * UY + b * NY)};
  }
};
TAxes AxesOf(std::int32_t orientation) {
  // The double remainder brings negative and large angles into 0 to 3: -90 gives -1 and then 3,
  // the same as 270, and 450 gives 1. Angles between the quarters are cut toward zero, so 135
  // counts as 90.
  switch (((orientation / 90) % 4 + 4) % 4) {
    case 1:
      return {0, 1, -1, 0};
    case 2:
      return {-1, 0, 0, -1};
    case 3:
      return {0, -1, 1, 0};
    default:
      return {1, 0, 0, 1};
  }
}

// Turns "R\D\" into "RD". DrawText and DrawNetLabel apply it to what they draw; bookmark titles
// and parameter texts keep their backslashes.
std::string WithoutBackslashes(const std::string& text) {
  std::string shown;
  shown.reserve(text.size());
  for (char ch : text)
    if (ch != '\\') shown += ch;
  return shown;
}

// The em height the screen gives a text: its screen length taken as points at the
// font's pixels per inch, as the sheet window sets its fonts; on the page one
// pixel is one point.
Extended ShownFontSize(const platform::CanvasFont& textFont, std::int32_t screenLength) {
  // A scratch font does the conversion, so the text's own font is left as it is. Twelve points at
  // 96 pixels per inch, for example, are 16 pixels. Height can carry a sign, hence the absolute
  // value.
  platform::CanvasFont font;
  font.PixelsPerInch = textFont.PixelsPerInch;
  font.SetSize(screenLength);
  return std::abs(static_cast<Extended>(font.Height));
}

// Model angles (tenths of a thousandth of a degree, counter-clockwise, y up)
// as the page's clockwise angles of the same curve.
Extended PageStart(std::int32_t endAngle) { return -static_cast<Extended>(endAngle) / 10000; }
// Negating an angle reverses the direction of travel, so the ends change places as well: a model
// arc from 0 to 900000, a quarter turn, becomes a page arc from -90 to 0. Callers must pass the
// end angle to PageStart and the start angle to PageEnd.
Extended PageEnd(std::int32_t startAngle) { return -static_cast<Extended>(startAngle) / 10000; }

}  // namespace

// GetSheetGraphics is dereferenced here, so the sheet must already have its graphics. The client
// size is read once; X, Y and the lengths still go through the view.
TSchPDF::TSchPDF(output::TPDFPage& page, const TSchPCBView& view, TToldanDataBase& sheet)
    : Page(page),
      View(view),
      Sheet(sheet),
      SheetGraphics(*sheet.GetSheetGraphics()),
      ViewHeight(view.ClientHeight),
      ViewWidth(view.ClientWidth) {}

Extended TSchPDF::X(double x) const { return View.ToScreenXReal(x); }
// Screen y grows downward and page y upward: with a client height of 800, screen y 100 becomes
// page y 700.
Extended TSchPDF::Y(double y) const { return ViewHeight - static_cast<Extended>(View.ToScreenYReal(y)); }
Extended TSchPDF::Len(double length) const { return View.ToScreenLengthReal(length); }
// The whole-number counterpart of Len. Text sizes and offsets, junction radii and the circle power
// port use it, while most line widths keep their fractions through Len.
std::int32_t TSchPDF::RLen(double length) const { return View.ToScreenLength(length); }

// Red is the lowest byte of a TColor and blue the third, so 0x800000 is passed on as (0, 0, 128).
void TSchPDF::Colors(platform::TColor c) { Page.SetColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
void TSchPDF::Stroke(platform::TColor c) { Page.SetStrokeColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
void TSchPDF::Fill(platform::TColor c) { Page.SetFillColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

void TSchPDF::Line(TPoint a, TPoint b) { Page.Line(X(a.X), Y(a.Y), X(b.X), Y(b.Y)); }

// Converts the corners into a temporary list that lives only until the call returns; the page gets
// a view of it, not the list itself.
void TSchPDF::Polygon(const TPoint* points, std::size_t count) {
  std::vector<TPDFPoint> list;
  list.reserve(count);
  for (std::size_t i = 0; i < count; ++i) list.push_back({X(points[i].X), Y(points[i].Y)});
  Page.Polygon(std::span<const TPDFPoint>(list));
}

// Only a visibility of exactly 1 draws. Nearly all the sheet's texts come through here; net labels
// and component parameters take their own routes.
void TSchPDF::DrawText(const TText& text) {
  if (text.GetVisible() != 1) return;
  DrawShapeString(text, WithoutBackslashes(text.GetText()));
}

// Checks neither visibility nor backslashes; the caller decides what is shown and hands over the
// finished string.
void TSchPDF::DrawShapeString(const TTextShape& shape, const std::string& string) {
  Colors(shape.GetColor());
  Page.SetFont(shape.GetFont().Name, shape.GetFont().Style, ShownFontSize(shape.GetFont(), RLen(shape.GetSize())));
  const TPoint at = shape.GetLocation();
  // The anchor is raised by 200000 units on the page, whatever the text's orientation.
  Page.TextOut(string, X(at.X), Y(at.Y) + RLen(200000), shape.GetOrientation());
}

void TSchPDF::DrawNetLabel(const TNetLabel& label) {
  if (label.GetVisible() != 1) return;
  Colors(label.GetColor());
  Page.SetFont(label.GetFont().Name, label.GetFont().Style, ShownFontSize(label.GetFont(), RLen(label.GetSize())));
  const TPoint at = label.GetLocation();
  // Net labels are shifted the other way from other texts: 700000 units down the page.
  Page.TextOut(WithoutBackslashes(label.GetNetName()), X(at.X), Y(at.Y) - RLen(700000), label.GetOrientation());
}

// ---- the simple kinds of the graphics containers ----

void TSchPDF::Figure(const TRectangle& r) {
  Fill(r.GetFillColor());
  Stroke(r.GetBorderColor());
  Page.SetLineWidth(Len(FigureWidth(r.GetLineWidth())));
  // Only a DrawSolid of exactly 1 selects fill mode 1. The mode is set in both cases, so one left
  // by an earlier shape does not carry over; the other outlined figures follow the same pattern.
  Page.SetFillMode(r.GetDrawSolid() == 1 ? 1 : 0);
  Page.Rectangle(X(r.GetLocation().X), Y(r.GetLocation().Y), X(r.GetCorner().X), Y(r.GetCorner().Y));
}

void TSchPDF::Figure(const TText& t) { DrawText(t); }

void TSchPDF::Figure(const TElliptical& e) {
  Fill(e.GetFillColor());
  Stroke(e.GetBorderColor());
  Page.SetLineWidth(Len(FigureWidth(e.GetLineWidth())));
  Page.SetFillMode(e.GetDrawSolid() == 1 ? 1 : 0);
  Page.Ellipse(X(e.GetCenter().X), Y(e.GetCenter().Y), Len(e.GetXRadius()), Len(e.GetYRadius()));
}

void TSchPDF::Figure(const TEllipticalArc& a) {
  Colors(a.GetColor());
  Page.SetLineWidth(Len(FigureWidth(a.GetLineWidth())));
  Page.Arc(X(a.GetCenter().X), Y(a.GetCenter().Y), Len(a.GetXRadius()), Len(a.GetYRadius()),
           PageStart(a.GetEndAngle()), PageEnd(a.GetStartAngle()));
}

void TSchPDF::Figure(const TArc& a) {
  Colors(a.GetColor());
  Page.SetLineWidth(Len(FigureWidth(a.GetLineWidth())));
  // A circular arc is an elliptical one with the same radius given twice; the angles are swapped
  // as in the elliptical case.
  Page.Arc(X(a.GetCenter().X), Y(a.GetCenter().Y), Len(a.GetRadius()), Len(a.GetRadius()),
           PageStart(a.GetEndAngle()), PageEnd(a.GetStartAngle()));
}

void TSchPDF::Figure(const TRoundRectangle& r) {
  Fill(r.GetFillColor());
  Stroke(r.GetBorderColor());
  Page.SetLineWidth(Len(FigureWidth(r.GetLineWidth())));
  Page.SetFillMode(r.GetDrawSolid() == 1 ? 1 : 0);
  Page.RoundRect(X(r.GetLocation().X), Y(r.GetLocation().Y), X(r.GetCorner().X), Y(r.GetCorner().Y),
                 Len(r.GetXRadius()), Len(r.GetYRadius()));
}

void TSchPDF::Figure(const TPolygon& p) {
  Fill(p.GetFillColor());
  Stroke(p.GetBorderColor());
  Page.SetLineWidth(Len(FigureWidth(p.GetLineWidth())));
  Page.SetFillMode(p.GetDrawSolid() == 1 ? 1 : 0);
  // A negative count is treated as zero, because converted to size_t it would ask for an enormous
  // vector.
  std::vector<TPoint> points(static_cast<std::size_t>(std::max(0, p.GetVertexCount())));
  for (std::int32_t v = 0; v < p.GetVertexCount(); ++v) p.GetVertex(v, points[static_cast<std::size_t>(v)]);
  Polygon(points.data(), points.size());
}

void TSchPDF::Figure(const TLine& l) {
  Colors(l.GetColor());
  Page.SetLineWidth(Len(FigureWidth(l.GetLineWidth())));
  Line(l.GetStartPoint(), l.GetEndPoint());
}

void TSchPDF::Figure(const TPieChart& p) {
  Fill(p.GetFillColor());
  Stroke(p.GetBorderColor());
  Page.SetLineWidth(Len(FigureWidth(p.GetLineWidth())));
  Page.SetFillMode(p.GetDrawSolid() == 1 ? 1 : 0);
  Page.Pie(X(p.GetCenter().X), Y(p.GetCenter().Y), X(p.GetEndPoint().X), Y(p.GetEndPoint().Y), Len(p.GetRadius()),
           PageStart(p.GetEndAngle()), PageEnd(p.GetStartAngle()));
}

// The overload of Figure is chosen from the list's element type at compile time, so a new kind of
// shape needs an overload before its list can be passed. The pointers are dereferenced unchecked
// and must not be null.
template <class List>
void TSchPDF::Figures(const List& list) {
  for (const auto* object : list) Figure(*object);
}

void TSchPDF::DrawJunction(const TJunction& junction) {
  // World radii by size index. An index above 3 gives radius 0 instead of reading past the table.
  constexpr std::int32_t kRadii[4] = {150000, 300000, 450000, 900000};
  const std::uint8_t size = junction.GetSizeIndex();
  const Extended r = size < 4 ? RLen(kRadii[size]) : 0;
  Colors(junction.GetColor());
  Page.SetFillMode(1);
  Page.Ellipse(X(junction.GetLocation().X), Y(junction.GetLocation().Y), r, r);
}

// Draws wires and buses alike, apart from two things the flag decides: only a wire shows the
// junction at its end node, and each has its own width table. Junctions on the segments are drawn
// for both.
void TSchPDF::DrawSegmentedLine(const TSegmentedLine& line, bool wire) {
  if (wire && line.GetEndNode().GetVisible() == 1) DrawJunction(line.GetEndNode());
  const std::uint8_t code = line.GetWidth();
  for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i) {
    const TBaseSeg* segment = line.GetSegment(i);
    if (segment->GetNode().GetVisible() == 1) DrawJunction(segment->GetNode());
    // Colour and width are set again for each segment because a junction drawn just before changes
    // the page's colours.
    Stroke(line.GetColor());
    if (wire)
      Page.SetLineWidth(Len(WireWidth(code)));
    else if (code < 4)
      Page.SetLineWidth(Len(BusWidthValue(code)));
    else
      Page.SetLineWidth(code);
    Line(segment->GetStartPoint(), segment->GetEndPoint());
  }
}

// ---- ports, sheet entries, pins, power ports ----

void TSchPDF::DrawPort(const TPort& port) {
  const std::uint8_t type = port.GetIOType();
  // A type above 3 has no outline, but the name after this block is still drawn.
  if (type <= 3) {
    constexpr std::int32_t d = 500000;
    const TAxes axes = AxesOf(port.GetOrientation());
    // The first side s1 is the normal turned back: -n.
    const bool arrowP = type == 2 || type == 3;
    // Type 1 points the far end q, type 2 the near end p, type 3 both, and type 0 leaves a plain
    // rectangle.
    const bool arrowQ = type == 1 || type == 3;
    const TPoint p = port.GetLocation(), q = port.GetEndPoint();
    // Six points are used in all cases; at an end without an arrow the middle one lies on the
    // straight edge. For orientation 0, p (0, 0), q (3000000, 0) and type 1 they are (0, 0), (0,
    // -500000), (2500000, -500000), (3000000, 0), (2500000, 500000) and (0, 500000).
    PortOutline[0] = p;
    PortOutline[1] = axes.At(p, arrowP ? d : 0, -d);
    PortOutline[2] = axes.At(q, arrowQ ? -d : 0, -d);
    PortOutline[3] = q;
    PortOutline[4] = axes.At(q, arrowQ ? -d : 0, d);
    PortOutline[5] = axes.At(p, arrowP ? d : 0, d);
    Fill(port.GetFillColor());
    Stroke(port.GetBorderColor());
    Page.SetLineWidth(Len(10000));
    Page.SetFillMode(1);
    Polygon(PortOutline, 6);
  }
  DrawText(port.GetNameText());
}

void TSchPDF::DrawSheetEntry(const TSheetEntry& entry) {
  const std::uint8_t type = entry.GetIOType();
  if (type <= 3) {
    // Direction into the symbol and first side, by the side of the symbol.
    TAxes axes{};
    // AxesOf does not fit here: for the right, top and bottom sides the normal is the opposite of
    // the one it gives. The outline is symmetric about its axis, so this affects only the order of
    // the corners. A side other than the three named is handled as the bottom.
    switch (entry.GetSide()) {
      case kSideLeft:
        axes = {1, 0, 0, 1};
        break;
      case kSideRight:
        axes = {-1, 0, 0, 1};
        break;
      case kSideTop:
        axes = {0, -1, -1, 0};
        break;
      default:
        axes = {0, 1, 1, 0};
        break;
    }
    const std::int64_t a = entry.GetLength(), b = entry.GetHalfHeight();
    // The reverse of a port: type 1 points the end at the entry's location, type 2 the end inside
    // the symbol.
    const bool arrowL = type == 1 || type == 3;
    const bool arrowF = type == 2 || type == 3;
    const TPoint l = entry.GetLocation();
    // The entry is its length plus two half heights long. With length 1000000 and half height
    // 500000 on the left side, the far point is 2000000 to the right, and an arrow takes up 500000
    // of that.
    const TPoint f = axes.At(l, a + 2 * b, 0);
    EntryOutline[0] = l;
    EntryOutline[1] = axes.At(l, arrowL ? b : 0, b);
    EntryOutline[2] = axes.At(f, arrowF ? -b : 0, b);
    EntryOutline[3] = f;
    EntryOutline[4] = axes.At(f, arrowF ? -b : 0, -b);
    EntryOutline[5] = axes.At(l, arrowL ? b : 0, -b);
    Fill(entry.GetFillColor());
    Stroke(entry.GetBorderColor());
    Page.SetLineWidth(Len(10000));
    Page.SetFillMode(1);
    Polygon(EntryOutline, 6);
  }
  DrawText(entry.GetNameText());
}

void TSchPDF::DrawPinMark(const TPin& pin) {
  const std::uint8_t type = pin.GetElectricalType();
  // Electrical types above 2 have no mark.
  if (type > 2) return;
  const TAxes axes = AxesOf(pin.GetOrientation() == 360 ? 0 : pin.GetOrientation());
  const TPoint e = pin.GetEndPoint();
  Page.SetFillColor(255, 255, 255);
  Page.SetStrokeColor(0, 0, 0);
  Page.SetFillMode(1);
  // Type 0 gets a hairline of 0.1 page units that does not scale with the view; the other two
  // types scale with it.
  Page.SetLineWidth(type == 0 ? Extended(0.1) : Len(10000));
  // The base is 400000 wide, centred on the given point; the caller's choice of tip and base sets
  // which way the triangle points.
  auto triangle = [this, &axes](TPoint tip, TPoint base) {
    const TPoint points[3] = {tip, axes.At(base, 0, 200000), axes.At(base, 0, -200000)};
    Polygon(points, 3);
  };
  // Type 2 is the triangle of type 0 turned round: its base sits on the pin's end and its tip
  // 750000 back along the axis.
  if (type == 2) {
    triangle(axes.At(e, -750000, 0), e);
    return;
  }
  triangle(e, axes.At(e, -750000, 0));
  // Type 1 adds a second triangle behind the first, pointing the opposite way. Its base lies at
  // 850000, leaving a gap of 100000 between the two.
  if (type == 1) triangle(axes.At(e, -1600000, 0), axes.At(e, -850000, 0));
}

void TSchPDF::DrawPin(const TPin& pin) {
  DrawText(pin.GetNameText());
  DrawText(pin.GetDesignatorText());
  if (pin.GetJunction().GetVisible() == 1) DrawJunction(pin.GetJunction());
  // Set after the texts and the junction, which leave their own colours on the page. The line is
  // black, and the mark is drawn last so that its white fill lies on top.
  Page.SetStrokeColor(0, 0, 0);
  Page.SetLineWidth(Len(100000));
  const TPoint p = pin.GetLocation(), e = pin.GetEndPoint();
  Page.PinLine(X(p.X), Y(p.Y), X(e.X), Y(e.Y));
  DrawPinMark(pin);
}

void TSchPDF::DrawPowerPort(const TPowerPort& port) {
  const std::uint8_t style = port.GetStyle();
  // Styles numbered after kWave get no name text.
  if (style <= TBasePowerPort::kWave) DrawText(port.GetNameText());
  const TAxes axes = AxesOf(port.GetOrientation());
  const TPoint l = port.GetLocation();
  Stroke(port.GetColor());
  Page.SetLineWidth(style == TBasePowerPort::kCircle ? Extended(RLen(100000)) : Len(100000));
  // A stem of 500000 ending in a closed triangle: its base `half` across each way,
  // its tip `length` on along the axis (drawn from the base's middle).
  auto stemAndTriangle = [&](std::int32_t half, std::int32_t length) {
    const TPoint s = axes.At(l, 500000, 0);
    Line(l, s);
    Page.SetFillMode(0);
    const TPoint points[4] = {s, axes.At(s, 0, half), axes.At(s, length, 0), axes.At(s, 0, -half)};
    Polygon(points, 4);
  };
  switch (style) {
    case TBasePowerPort::kCircle: {
      // The stem runs to the circle's centre, so its last 450000 units lie inside the unfilled
      // ring.
      const TPoint s = axes.At(l, 1000000, 0);
      const Extended r = RLen(450000);
      Page.Arc(X(s.X), Y(s.Y), r, r, 0, 360);
      Line(l, s);
      break;
    }
    case TBasePowerPort::kArrow: stemAndTriangle(250000, 800000); break;
    case TBasePowerPort::kBar: {
      const TPoint s = axes.At(l, 1000000, 0);
      Line(l, s);
      Line(axes.At(s, 0, 500000), axes.At(s, 0, -500000));
      break;
    }
    case TBasePowerPort::kWave: {
      const TPoint s = axes.At(l, 500000, 0);
      Line(l, s);
      const TPoint w1 = axes.At(s, -400000, 250000), w2 = axes.At(s, 400000, -250000);
      // Each half wave fills the box between S and its end: 400000 along the axis
      // by 250000 across.
      const bool alongX = axes.UX != 0;
      // The radii are half of the 400000 by 250000 box. They belong to the page's x and y, not to
      // the port's axis, so they trade places when the port stands upright.
      const Extended rx = Len(alongX ? 200000 : 125000), ry = Len(alongX ? 125000 : 200000);
      // Both arcs are half turns with the same two angles in opposite order, so they take opposite
      // halves of their ellipses and meet at s, each centred midway between s and its outer end.
      Page.Arc((X(s.X) + X(w1.X)) / 2, (Y(s.Y) + Y(w1.Y)) / 2, rx, ry, -135, -315);
      Page.Arc((X(s.X) + X(w2.X)) / 2, (Y(s.Y) + Y(w2.Y)) / 2, rx, ry, -315, -135);
      break;
    }
    case TBasePowerPort::kPowerGround: {
      Line(l, axes.At(l, 1000000, 0));
      // Four bars a third of 1000000 apart, their half lengths falling by 300000 from 1000000 to
      // 100000, so the symbol tapers away from the port.
      constexpr std::int32_t kAt[4] = {1000000, 1333333, 1666666, 1999999};
      constexpr std::int32_t kHalf[4] = {1000000, 700000, 400000, 100000};
      for (int i = 0; i < 4; ++i) Line(axes.At(l, kAt[i], kHalf[i]), axes.At(l, kAt[i], -kHalf[i]));
      break;
    }
    case TBasePowerPort::kSignalGround: stemAndTriangle(700000, 500000); break;
    case TBasePowerPort::kEarth: {
      const TPoint s = axes.At(l, 1000000, 0);
      Line(l, s);
      Line(axes.At(s, 0, 1000000), axes.At(s, 0, -1000000));
      // From both ends and the middle of the bar a slanted stroke runs 1000000 further along the
      // axis while moving 250000 sideways.
      for (std::int32_t across : {1000000, 0, -1000000})
        Line(axes.At(s, 0, across), axes.At(s, 1000000, across - 250000));
      break;
    }
    default:
      break;
  }
}

// ---- components ----

void TSchPDF::DrawComponents() {
  // Leaving early keeps an empty "Components" branch out of the bookmarks.
  if (Sheet.GetComponentCount() == 0) return;
  output::TPDFOutLines* branch = Page.GetOutLine()->AddChild("Components");
  for (std::int32_t i = 0; i < Sheet.GetComponentCount(); ++i) {
    const TSchComponent& component = *Sheet.GetComponent(i);
    const TText& designator = component.GetDesignatorText();
    output::TPDFOutLines* entry = branch->AddChild(designator.GetText());
    // Destinations receive the view's whole-number screen position, without the flip that Y
    // applies to drawn coordinates.
    entry->SetDestination(View.ToScreenX(designator.GetLocation().X), View.ToScreenY(designator.GetLocation().Y));
    DrawText(component.GetCommentText());
    DrawText(designator);
    // The parameters the sheet shows, as it shows them ("name:value" with the
    // name shown).
    for (std::int32_t p = 0; p < component.GetParameterCount(); ++p) {
      const TParameterText& parameter = *component.GetParameter(p);
      // The value's flag decides alone: a parameter with a visible name but a hidden value is not
      // drawn.
      if (parameter.GetValueVisible() != 1) continue;
      DrawShapeString(parameter, parameter.GetNameVisible() == 1 ? parameter.GetName() + ":" + parameter.GetValue()
                                                                 : parameter.GetValue());
    }
    const TPart* part = component.GetCurrentPart();
    // A component without a current part still has its bookmark and its texts; only the body and
    // pins are skipped.
    if (part == nullptr) continue;
    const TSchPlanarSystem& g = part->GetPlanarSystem();
    Figures(g.GetRectangleRectangles());
    Figures(g.GetTextTexts());
    Figures(g.GetEllipticalEllipticals());
    Figures(g.GetEllipticalArcEllipticalArcs());
    Figures(g.GetArcArcs());
    Figures(g.GetRoundRectangleRoundRectangles());
    Figures(g.GetPolygonPolygons());
    Figures(g.GetLineLines());
    Figures(g.GetPieChartPieCharts());
    for (const TPin* pin : part->GetPins()) {
      // Added before the hidden test, so hidden pins appear in the bookmarks although they are not
      // drawn.
      output::TPDFOutLines* pinEntry = entry->AddChild(pin->GetDesignatorText().GetText());
      pinEntry->SetDestination(View.ToScreenX(pin->GetLocation().X), View.ToScreenY(pin->GetLocation().Y));
      if (pin->GetHidden() == 1) continue;
      DrawPin(*pin);
    }
  }
}

// ---- sheet border and reference zones ----

void TSchPDF::DrawBorder() {
  // The box has to be computed before its four edges are read. They are stored even when the
  // option hides the border and the method returns early.
  Sheet.ComputeSheetBox();
  SheetLeft = Sheet.GetSheetLeft();
  SheetRight = Sheet.GetSheetRight();
  SheetBottom = Sheet.GetSheetBottom();
  SheetTop = Sheet.GetSheetTop();
  const TToldanOption& option = *Sheet.GetOption();
  if (option.GetShowBorder() != 1) return;
  const TZoneBand band = ZoneBandOf(option);
  const std::int32_t l = SheetLeft, r = SheetRight, b = SheetBottom, t = SheetTop, w = band.Width;
  Page.SetColor(0, 0, 0);
  Page.SetLineWidth(Len(10000));
  Page.SetFillMode(0);
  const TPoint outer[4] = {{l, b}, {r, b}, {r, t}, {l, t}};
  Polygon(outer, 4);
  if (option.GetShowReferenceZones() != 1) return;
  const TPoint inner[4] = {{l + w, t - w}, {r - w, t - w}, {r - w, b + w}, {l + w, b + w}};
  Polygon(inner, 4);
  if (band.CountY > 0) {
    // The test above also prevents a division by zero. The step is cut to a whole number, so the
    // topmost zone takes the remainder: a height of 1000 in 3 zones gives ticks at 333 and 666 and
    // a last zone of 334.
    const std::int32_t step = (t - b) / band.CountY;
    for (std::int32_t k = 1; k < band.CountY; ++k) {
      const std::int32_t y = b + k * step;
      Line({l, y}, {l + w, y});
      Line({r, y}, {r - w, y});
    }
  }
  if (band.CountX > 0) {
    const std::int32_t step = (r - l) / band.CountX;
    for (std::int32_t k = 1; k < band.CountX; ++k) {
      // Columns are counted from the right edge, so here the remainder goes to the leftmost zone.
      const std::int32_t x = r - k * step;
      Line({x, t}, {x, t - w});
      Line({x, b + w}, {x, b});
    }
  }
}

// ---- the whole sheet ----

void TSchPDF::DrawSheet() {
  // The page takes the view's client size, so one screen pixel is one page unit. The height must
  // be the one Y subtracts from, or the drawing would shift vertically.
  Page.SetWidth(ViewWidth);
  Page.SetHeight(ViewHeight);
  // The sheet's own rectangles come first, so that a filled one lies behind the circuit instead of
  // covering it.
  Figures(SheetGraphics.GetRectangleRectangles());
  DrawComponents();
  for (std::int32_t i = 0; i < Sheet.GetWireCount(); ++i) DrawSegmentedLine(*Sheet.GetWire(i), true);
  for (std::int32_t i = 0; i < Sheet.GetBusCount(); ++i) DrawSegmentedLine(*Sheet.GetBus(i), false);
  for (std::int32_t i = 0; i < Sheet.GetBusEntryCount(); ++i) {
    const TBusEntry& e = *Sheet.GetBusEntry(i);
    Page.SetLineWidth(Len(FigureWidth(e.GetLineWidth())));
    Stroke(e.GetColor());
    Line(e.GetStartPoint(), e.GetEndPoint());
  }
  for (std::int32_t i = 0; i < Sheet.GetSheetSymbolCount(); ++i) {
    const TSheetSymbol& s = *Sheet.GetSheetSymbol(i);
    // The symbol's two texts precede its rectangle and its entries follow, so a solid rectangle
    // does not cover the entries.
    DrawText(s.GetDesignatorText());
    DrawText(s.GetFileNameText());
    Page.SetLineWidth(Len(FigureWidth(s.GetLineWidth())));
    Stroke(s.GetBorderColor());
    Fill(s.GetFillColor());
    Page.SetFillMode(s.GetDrawSolid() == 1 ? 1 : 0);
    Page.Rectangle(X(s.GetLocation().X), Y(s.GetLocation().Y), X(s.GetBottomRight().X), Y(s.GetBottomRight().Y));
    for (std::int32_t k = 0; k < s.GetEntryCount(); ++k) DrawSheetEntry(*s.GetEntry(k));
  }
  for (std::int32_t i = 0; i < Sheet.GetNetLabelCount(); ++i) DrawNetLabel(*Sheet.GetNetLabel(i));
  for (std::int32_t i = 0; i < Sheet.GetNoERCCount(); ++i) {
    const TNoERC& mark = *Sheet.GetNoERC(i);
    // One length serves as both the line width and the reach of the cross, whose strokes extend
    // 80000 world units from the mark's location in x and y.
    const Extended d = Len(80000);
    const Extended x = X(mark.GetLocation().X), y = Y(mark.GetLocation().Y);
    Page.SetLineWidth(d);
    Colors(mark.GetColor());
    Page.Line(x - d, y + d, x + d, y - d);
    Page.Line(x - d, y - d, x + d, y + d);
  }
  // As with the components, the branch is created only when there is something to list.
  if (Sheet.GetPortCount() > 0) {
    output::TPDFOutLines* branch = Page.GetOutLine()->AddChild("Port");
    for (std::int32_t i = 0; i < Sheet.GetPortCount(); ++i) {
      const TPort& port = *Sheet.GetPort(i);
      DrawPort(port);
      const TText& name = port.GetNameText();
      branch->AddChild(name.GetText())
          ->SetDestination(View.ToScreenX(name.GetLocation().X), View.ToScreenY(name.GetLocation().Y));
    }
  }
  for (std::int32_t i = 0; i < Sheet.GetPowerPortCount(); ++i) DrawPowerPort(*Sheet.GetPowerPort(i));
  // Free-standing junctions come after the wires and buses, so their dots lie on top of the lines
  // they join.
  for (std::int32_t i = 0; i < Sheet.GetJunctionCount(); ++i) DrawJunction(*Sheet.GetJunction(i));
  DrawBorder();
  Figures(SheetGraphics.GetPieChartPieCharts());
  // The template's texts and lines, whatever the sheet's switch for showing them.
  const TSchPlanarSystem& templ = *Sheet.GetTemplateGraphics();
  Figures(templ.GetTextTexts());
  Figures(templ.GetLineLines());
  const TSchPlanarSystem& g = SheetGraphics;
  // The remaining kinds of the sheet's own graphics. Rectangles and pie charts were drawn above
  // and are left out here, so each kind is drawn once.
  Figures(g.GetRoundRectangleRoundRectangles());
  Figures(g.GetEllipticalEllipticals());
  Figures(g.GetPolygonPolygons());
  Figures(g.GetArcArcs());
  Figures(g.GetEllipticalArcEllipticalArcs());
  Figures(g.GetLineLines());
  Figures(g.GetTextTexts());
}

}  // namespace schematic
