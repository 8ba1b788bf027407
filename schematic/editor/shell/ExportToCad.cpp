/*
 * Turns a schematic sheet into plain drawing primitives inside one planar container. Prepare first
 * makes the container a copy of the sheet's own graphics, then runs a short-lived flattener over
 * the template and each kind of electrical object. The flattener computes outlines from an
 * object's location, its direction as a unit step and fixed sizes in sheet units, and adds them
 * through a few helpers for lines, polygons, arcs and texts. Visibility is mostly passed on as a
 * flag; only hidden pins and the hidden texts of pins and components are left out.
 */
#include "schematic/editor/shell/ExportToCad.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

// A unit step along one of the four axes.
struct TStep {
  std::int32_t X = 1;
  std::int32_t Y = 0;
};

// The direction of a rotation in degrees; any other angle points along +x.
TStep Direction(std::int32_t rotation) {
  // Only the exact values match: 270 gives (0, -1), while -90 or 450 falls to the default and
  // points along +x.
  switch (rotation) {
    case 90: return {0, 1};
    case 180: return {-1, 0};
    case 270: return {0, -1};
    default: return {1, 0};
  }
}

// At right angles to the axis direction d: (dy, dx).
TStep Across(TStep d) { return {d.Y, d.X}; }

// Saturates instead of wrapping, so a shape at the edge of the range is flattened against it
// rather than thrown to the opposite side.
std::int32_t Clamp(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// p + k·step, held inside the coordinate range.
TPoint Along(TPoint p, std::int64_t k, TStep step) {
  // k is 64 bits wide, so the product and the sum are formed in 64 bits and cannot overflow before
  // Clamp sees them.
  return {Clamp(p.X + k * step.X), Clamp(p.Y + k * step.Y)};
}

// The primitives go into the container one by one: each is a temporary, set up,
// copied in under the next id of its kind, and freed.
class TFlattener {
 public:
  // Only a reference is kept, so the container must outlive the flattener.
  explicit TFlattener(TBaseSchPlanarSystem& target) : Target(target) {}

  void Line(TPoint from, TPoint to, std::uint8_t width, std::uint8_t visible) {
    TLine line;
    line.SetStartPoint(from);
    line.SetEndPoint(to);
    line.SetLineWidth(width);
    line.SetVisible(visible);
    Target.AddLine(&line);
  }

  void Polygon(std::initializer_list<TPoint> points, std::uint8_t visible) {
    TPolygon polygon;
    polygon.SetLineWidth(0);
    // The count is set before the vertices so that each index filled below has its place.
    polygon.SetVertexCount(static_cast<std::int32_t>(points.size()));
    std::int32_t index = 0;
    for (const TPoint& p : points) polygon.SetVertex(index++, p);
    polygon.SetVisible(visible);
    Target.AddPolygon(&polygon);
  }

  void Text(const TText& text) { Target.AddText(&text); }
  // Leaves a hidden text out altogether, whereas Text copies it with its flag cleared.
  void TextWhenVisible(const TText& text) {
    if (text.GetVisible() != 0) Text(text);
  }

  // The graphics of a part or template, kind by kind in the order given.
  void Graphics(const TBaseSchPlanarSystem& source, bool partOrder) {
    // The lambdas below only capture; nothing is copied until one of the two sequences at the end
    // calls them.
    const auto copy = [](const auto& list, auto add) {
      for (const auto* object : list) add(object);
    };
    const auto lines = [&] { copy(source.GetLineLines(), [&](const TLine* o) { Target.AddLine(o); }); };
    const auto arcs = [&] { copy(source.GetArcArcs(), [&](const TArc* o) { Target.AddArc(o); }); };
    const auto texts = [&] { copy(source.GetTextTexts(), [&](const TText* o) { Target.AddText(o); }); };
    const auto ellipses = [&] {
      copy(source.GetEllipticalEllipticals(), [&](const TElliptical* o) { Target.AddElliptical(o); });
    };
    const auto polygons = [&] { copy(source.GetPolygonPolygons(), [&](const TPolygon* o) { Target.AddPolygon(o); }); };
    const auto ellipticalArcs = [&] {
      copy(source.GetEllipticalArcEllipticalArcs(), [&](const TEllipticalArc* o) { Target.AddEllipticalArc(o); });
    };
    const auto pies = [&] { copy(source.GetPieChartPieCharts(), [&](const TPieChart* o) { Target.AddPieChart(o); }); };
    const auto rectangles = [&] {
      copy(source.GetRectangleRectangles(), [&](const TRectangle* o) { Target.AddRectangle(o); });
    };
    const auto roundRectangles = [&] {
      copy(source.GetRoundRectangleRoundRectangles(), [&](const TRoundRectangle* o) { Target.AddRoundRectangle(o); });
    };
    // Both branches copy the same nine kinds and differ only in sequence: texts come last for a
    // part but third for a template. A new kind has to be added to both.
    if (partOrder) {
      lines(); arcs(); ellipses(); ellipticalArcs(); polygons(); rectangles(); roundRectangles(); pies(); texts();
    } else {
      lines(); arcs(); texts(); ellipses(); polygons(); ellipticalArcs(); pies(); rectangles(); roundRectangles();
    }
  }

  // Serves buses and wires alike. The width belongs to the whole line but visibility to each
  // segment, so one bus can yield both shown and hidden lines; a line without segments adds
  // nothing.
  void Segments(const TSegmentedLine& line) {
    for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i) {
      const TBaseSeg& segment = *line.GetSegment(i);
      Line(segment.GetStartPoint(), segment.GetEndPoint(), line.GetWidth(), segment.GetVisible());
    }
  }

  void BusEntry(const TBusEntry& entry) {
    Line(entry.GetStartPoint(), entry.GetEndPoint(), entry.GetLineWidth(), entry.GetVisible());
  }

  // The net name becomes an ordinary text at the label's place. The flag is passed on, not tested,
  // so a hidden label still adds a hidden text.
  void NetLabel(const TNetLabel& label) {
    TText text;
    text.SetText(label.GetNetName());
    text.SetSize(label.GetSize());
    text.SetFont(label.GetFont());
    text.SetOrientation(label.GetOrientation());
    text.SetLocation(label.GetLocation());
    text.SetPixelHeight(label.GetPixelHeight());
    text.SetPixelWidth(label.GetPixelWidth());
    text.SetVisible(label.GetVisible());
    Text(text);
  }

  // Two diagonals crossing at the location. For a mark at (1000000, 1000000) the first runs from
  // (600000, 1400000) to (1400000, 600000), the second from (1400000, 1400000) to (600000,
  // 600000).
  void NoERC(const TNoERC& mark) {
    constexpr std::int32_t kHalf = 400000;
    const TPoint at = mark.GetLocation();
    Line(Along(Along(at, -kHalf, {1, 0}), kHalf, {0, 1}), Along(Along(at, kHalf, {1, 0}), -kHalf, {0, 1}), 0,
         mark.GetVisible());
    Line(Along(Along(at, kHalf, {1, 0}), kHalf, {0, 1}), Along(Along(at, -kHalf, {1, 0}), -kHalf, {0, 1}), 0,
         mark.GetVisible());
  }

  void SheetSymbol(const TSheetSymbol& symbol) {
    Text(symbol.GetDesignatorText());
    Text(symbol.GetFileNameText());
    TRectangle box;
    box.SetLocation(symbol.GetLocation());
    box.SetCorner(symbol.GetBottomRight());
    box.SetBorderColor(symbol.GetBorderColor());
    box.SetLineWidth(symbol.GetLineWidth());
    box.SetFillColor(symbol.GetFillColor());
    box.SetDrawSolid(symbol.GetDrawSolid());
    box.SetSelected(symbol.GetSelected());
    box.SetVisible(symbol.GetVisible());
    Target.AddRectangle(&box);
    // Entries follow their own visible flags, not the symbol's, and are drawn at their own
    // locations without an offset from the box.
    for (std::int32_t i = 0; i < symbol.GetEntryCount(); ++i) SheetEntry(*symbol.GetEntry(i));
  }

  // Builds a six-point outline from p, the entry's location, to q, 1200000 further along the axis.
  // The axis runs away from the side the entry sits on, so a left entry extends towards +x and a
  // top one towards -y. With neither direction set, p and q lie in the middle of the two short
  // edges and the outline is a plain rectangle.
  void SheetEntry(const TSheetEntry& entry) {
    constexpr std::int32_t kLength = 1200000, kHalf = 300000, kPoint = 300000;
    TStep axis;
    switch (entry.GetSide()) {
      case kSideLeft: axis = {1, 0}; break;
      case kSideRight: axis = {-1, 0}; break;
      case kSideTop: axis = {0, -1}; break;
      default: axis = {0, 1}; break;
    }
    const TStep side = Across(axis);
    const TPoint p = entry.GetLocation();
    const TPoint q = Along(p, kLength, axis);
    TPoint pPlus = Along(p, kHalf, side), pMinus = Along(p, -kHalf, side);
    TPoint qPlus = Along(q, kHalf, side), qMinus = Along(q, -kHalf, side);
    const std::uint8_t io = entry.GetIOType();
    // Moving the two corners next to p inwards leaves p as a tip, so an output points out of the
    // symbol.
    if (io == kIOOutPut || io == kIOBidirectional) {
      pPlus = Along(pPlus, kPoint, axis);
      pMinus = Along(pMinus, kPoint, axis);
    }
    // The same at the other end. A left input at (0, 0) keeps corners at (0, ±300000), gets
    // (900000, ±300000) and has its tip at (1200000, 0); a bidirectional entry is pointed at both
    // ends.
    if (io == kIOInPut || io == kIOBidirectional) {
      qPlus = Along(qPlus, -kPoint, axis);
      qMinus = Along(qMinus, -kPoint, axis);
    }
    Polygon({p, pPlus, qPlus, q, qMinus, pMinus}, entry.GetVisible());
    Text(entry.GetNameText());
  }

  // The same six-point outline as a sheet entry, but its length comes from the port's two end
  // points. The corners move along the orientation, so that must agree with the direction from p
  // to q for the tips to point outwards.
  void Port(const TPort& port) {
    constexpr std::int32_t kHalf = 500000, kPoint = 500000;
    const TStep d = Direction(port.GetOrientation());
    const TStep n = Across(d);
    const TPoint p = port.GetLocation();
    const TPoint q = port.GetEndPoint();
    TPoint pPlus = Along(p, kHalf, n), pMinus = Along(p, -kHalf, n);
    TPoint qPlus = Along(q, kHalf, n), qMinus = Along(q, -kHalf, n);
    const std::uint8_t io = port.GetIOType();
    // Here an output points at q and an input at p, the reverse of a sheet entry. An output from
    // (0, 0) to (3000000, 0) at orientation 0 gets its q corners at (2500000, ±500000).
    if (io == kIOOutPut || io == kIOBidirectional) {
      qPlus = Along(qPlus, -kPoint, d);
      qMinus = Along(qMinus, -kPoint, d);
    }
    if (io == kIOInPut || io == kIOBidirectional) {
      pPlus = Along(pPlus, kPoint, d);
      pMinus = Along(pMinus, kPoint, d);
    }
    Polygon({p, pPlus, qPlus, q, qMinus, pMinus}, port.GetVisible());
    Text(port.GetNameText());
  }

  void PowerPort(const TPowerPort& power) {
    const std::uint8_t style = power.GetStyle();
    // The style indexes kStem below, so this test has to come first; a style beyond the last one
    // adds nothing, not even its name.
    if (style > TBasePowerPort::kEarth) return;
    constexpr std::int32_t kStem[] = {1000000, 500000, 1000000, 600000, 1000000, 500000, 1000000};
    const std::uint8_t visible = power.GetVisible();
    const std::int32_t r = power.GetOrientation();
    const TStep d = Direction(r);
    const TStep n = Across(d);
    const TPoint l = power.GetLocation();
    // The stem's far end is the anchor from which every symbol below is built.
    const TPoint s = Along(l, kStem[style], d);
    Line(l, s, 0, visible);
    switch (style) {
      case TBasePowerPort::kCircle: {
        TElliptical circle;
        // Centred on the stem's end, so the last 450000 of the stem runs inside the circle.
        circle.SetCenter(s);
        circle.SetXRadius(450000);
        circle.SetYRadius(450000);
        circle.SetLineWidth(0);
        circle.SetVisible(visible);
        Target.AddElliptical(&circle);
        break;
      }
      case TBasePowerPort::kArrow:
        // A triangle 500000 wide at the stem's end with its tip 800000 beyond; the signal ground
        // below is the same shape, wider and flatter.
        Polygon({Along(s, 250000, n), Along(s, -250000, n), Along(s, 800000, d)}, visible);
        break;
      case TBasePowerPort::kBar: Line(Along(s, 500000, n), Along(s, -500000, n), 0, visible); break;
      case TBasePowerPort::kWave:
        // Two quarter arcs that meet at the stem's end and bend opposite ways, forming an S. At
        // orientation 0 the first is centred 400000 ahead and runs from -180 to -90 degrees, the
        // second 400000 behind from 0 to 90; both start at s. The LL factors keep the products in
        // 64 bits until Clamp.
        Arc(Along(s, 400000, d), Clamp((r - 180LL) * 10000), Clamp((r - 90LL) * 10000), visible);
        Arc(Along(s, -400000, d), Clamp(r * 10000LL), Clamp((r + 90LL) * 10000), visible);
        break;
      case TBasePowerPort::kPowerGround: {
        constexpr std::int32_t kBeyond[] = {0, 333333, 666666, 999999};
        constexpr std::int32_t kHalfLength[] = {1000000, 700000, 400000, 100000};
        // Four parallel bars that shrink away from the stem; the third lies 666666 beyond it and
        // is 800000 long.
        for (int i = 0; i < 4; ++i) {
          const TPoint at = Along(s, kBeyond[i], d);
          Line(Along(at, kHalfLength[i], n), Along(at, -kHalfLength[i], n), 0, visible);
        }
        break;
      }
      case TBasePowerPort::kSignalGround:
        Polygon({Along(s, 700000, n), Along(s, -700000, n), Along(s, 500000, d)}, visible);
        break;
      default: {
        Line(Along(s, 1000000, n), Along(s, -1000000, n), 0, visible);
        // A true quarter turn of d, unlike Across, which only swaps the components and so changes
        // hand between orientations. The strokes therefore lean to the same side at every
        // rotation: at 0 the middle one ends 1000000 along +x and 250000 along -y.
        const TStep slant{d.Y, -d.X};
        for (const TPoint from : {s, Along(s, 1000000, n), Along(s, -1000000, n)})
          Line(from, Along(Along(from, 1000000, d), 250000, slant), 0, visible);
        break;
      }
    }
    // Styles numbered above kWave go without their name text.
    if (style <= TBasePowerPort::kWave) Text(power.GetNameText());
  }

  // No offset is applied, so the part's graphics and pins must already be in sheet coordinates. A
  // component without a current part still adds its visible designator and comment.
  void Component(const TSchComponent& component) {
    if (const TPart* part = component.GetCurrentPart()) {
      Graphics(part->GetPlanarSystem(), true);
      for (const TPin* pin : part->GetPins())
        if (pin->GetHidden() == 0) Pin(*pin);
    }
    TextWhenVisible(component.GetDesignatorText());
    TextWhenVisible(component.GetCommentText());
  }

  // Draws the pin from its location p to b, one pin length along its orientation, and marks the
  // signal direction at b. Types other than input, output and IO get the bare line.
  void Pin(const TPin& pin) {
    constexpr std::int32_t kBack = 750000, kHalf = 200000;
    const TStep d = Direction(pin.GetOrientation());
    const TStep n = Across(d);
    const std::uint8_t visible = pin.GetVisible();
    const TPoint p = pin.GetLocation();
    const TPoint b = Along(p, pin.GetLength(), d);
    Line(p, b, 1, visible);
    const std::uint8_t type = pin.GetElectricalType();
    if (type == TBasePin::kInput || type == TBasePin::kIO) {
      // The input triangle has its tip at b and its base 750000 back towards p.
      const TPoint base = Along(b, -kBack, d);
      const TPoint plus = Along(base, kHalf, n), minus = Along(base, -kHalf, n);
      Polygon({b, plus, minus}, visible);
      // The second triangle points back towards p: its base is 850000 from b and its tip 1600000,
      // so it is as long as the first with a gap of 100000 between them.
      if (type == TBasePin::kIO)
        Polygon({Along(b, -1600000, d), Along(plus, -100000, d), Along(minus, -100000, d)}, visible);
    } else if (type == TBasePin::kOutPut) {
      // The output triangle is turned round: base at b, tip 750000 back.
      Polygon({Along(b, -kBack, d), Along(b, kHalf, n), Along(b, -kHalf, n)}, visible);
    }
    TextWhenVisible(pin.GetNameText());
    TextWhenVisible(pin.GetDesignatorText());
  }

 private:
  // Radius 400000, width 0, angles in 1/10000 degree.
  void Arc(TPoint centre, std::int32_t start, std::int32_t end, std::uint8_t visible) {
    TArc arc;
    arc.SetCenter(centre);
    arc.SetRadius(400000);
    arc.SetStartAngle(start);
    arc.SetEndAngle(end);
    arc.SetLineWidth(0);
    arc.SetVisible(visible);
    Target.AddArc(&arc);
  }

  TBaseSchPlanarSystem& Target;
};

}  // namespace

void TExportToCad::Prepare(const TBaseToldanDataBase* sheet, TBaseSchPlanarSystem* container,
                           std::uint8_t withTemplate) const {
  if (sheet == nullptr || container == nullptr) return;
  // Has to come first: it replaces whatever the container held, and the primitives added later
  // take their ids after those of the sheet's graphics.
  container->Assign(sheet->GetSheetGraphics());
  TFlattener out(*container);
  // A sheet may have no template, so the request alone is not enough.
  if (withTemplate != 0 && sheet->GetTemplateGraphics() != nullptr) out.Graphics(*sheet->GetTemplateGraphics(), false);
  for (std::int32_t i = 0; i < sheet->GetBusCount(); ++i) out.Segments(*sheet->GetBus(i));
  for (std::int32_t i = 0; i < sheet->GetBusEntryCount(); ++i) out.BusEntry(*sheet->GetBusEntry(i));
  for (std::int32_t i = 0; i < sheet->GetWireCount(); ++i) out.Segments(*sheet->GetWire(i));
  for (std::int32_t i = 0; i < sheet->GetNetLabelCount(); ++i) out.NetLabel(*sheet->GetNetLabel(i));
  for (std::int32_t i = 0; i < sheet->GetNoERCCount(); ++i) out.NoERC(*sheet->GetNoERC(i));
  for (std::int32_t i = 0; i < sheet->GetSheetSymbolCount(); ++i) out.SheetSymbol(*sheet->GetSheetSymbol(i));
  for (std::int32_t i = 0; i < sheet->GetPortCount(); ++i) out.Port(*sheet->GetPort(i));
  for (std::int32_t i = 0; i < sheet->GetPowerPortCount(); ++i) out.PowerPort(*sheet->GetPowerPort(i));
  for (std::int32_t i = 0; i < sheet->GetComponentCount(); ++i) out.Component(*sheet->GetComponent(i));
}

}  // namespace schematic
