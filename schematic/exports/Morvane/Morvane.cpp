/*
 * Turns a prepared planar container into DXF text and stores it at a path. TSheetDxf::Write goes
 * through the container one shape kind at a time and appends to Entities, while Layer picks each
 * shape's layer name and notes whether a hidden one was met. Layers() reads that note, so
 * SheetToDxf asks for it after Write. ExportAutoCadInfo wraps this for callers outside the library
 * and answers 1 or 0.
 */
#include "schematic/exports/Morvane/Morvane.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "output/DxfWriter.h"
#include "platform/AtomicFileWriter.h"
#include "platform/Numerics.h"
#include "schematic/exports/OutsideExports.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/ToldanOption.h"

namespace morvane {

namespace {

using schematic::TBaseSchPlanarSystem;

constexpr std::int64_t kFullTurn = 3600000;  // 1/10000 degree

// Brings an angle into 0 .. 3599999. The % of a negative number keeps the minus sign, so a turn is
// added before the second %: -900000 becomes 2700000, and 900000 stays as it is.
std::int64_t Turn(std::int64_t angle) { return ((angle % kFullTurn) + kFullTurn) % kFullTurn; }

// The counter-clockwise sweep from start to end; equal angles are a full turn.
std::int64_t Sweep(std::int64_t start, std::int64_t end) {
  // From 2700000 to 900000 the difference is -1800000, which Turn makes 1800000, the sweep across
  // the zero angle.
  const std::int64_t sweep = Turn(end - start);
  return sweep == 0 ? kFullTurn : sweep;
}

// Points of the ellipse outline from the start angle over the sweep, one at least
// every 10 degrees, both ends included.
void OutlinePoints(std::vector<TPoint>& points, TPoint centre, std::int32_t rx, std::int32_t ry, std::int64_t start,
                   std::int64_t sweep) {
  // Rounded up: a quarter of 900000 gives 9 steps and so 10 points. At least 2 steps keep a middle
  // point on very short sweeps.
  const std::int64_t steps = std::max<std::int64_t>(2, (sweep + 99999) / 100000);
  for (std::int64_t i = 0; i <= steps; ++i) {
    // Multiplying before dividing makes the last step land exactly on start + sweep.
    const auto angle = static_cast<std::int32_t>(Turn(start + sweep * i / steps));
    points.push_back(schematic::EllipsePoint(centre, rx, ry, angle));
  }
}

class TSheetDxf {
 public:
  explicit TSheetDxf(const TBaseSchPlanarSystem& container) : Container(container) {}

  void Write() {
    for (const schematic::TLine* line : Container.GetLineLines())
      Entities.Polyline(Layer(*line), {line->GetStartPoint(), line->GetEndPoint()},
                        schematic::LineWidthValue(line->GetLineWidth()), false);
    for (const schematic::TArc* arc : Container.GetArcArcs()) {
      const std::int64_t start = Turn(arc->GetStartAngle());
      // Equal end angles alone could not tell a full turn from an empty arc, so that case becomes
      // a circle.
      if (Sweep(start, arc->GetEndAngle()) == kFullTurn)
        Entities.Circle(Layer(*arc), arc->GetCenter(), arc->GetRadius());
      else
        Entities.Arc(Layer(*arc), arc->GetCenter(), arc->GetRadius(), start / 10000.0L,
                     Turn(arc->GetEndAngle()) / 10000.0L);
    }
    for (const schematic::TEllipticalArc* arc : Container.GetEllipticalArcEllipticalArcs()) {
      std::vector<TPoint> points;
      OutlinePoints(points, arc->GetCenter(), arc->GetXRadius(), arc->GetYRadius(), arc->GetStartAngle(),
                    Sweep(arc->GetStartAngle(), arc->GetEndAngle()));
      Entities.Polyline(Layer(*arc), points, schematic::LineWidthValue(arc->GetLineWidth()), false);
    }
    for (const schematic::TElliptical* ellipse : Container.GetEllipticalEllipticals()) {
      if (ellipse->GetXRadius() == ellipse->GetYRadius()) {
        Entities.Circle(Layer(*ellipse), ellipse->GetCenter(), ellipse->GetXRadius());
        continue;
      }
      std::vector<TPoint> points;
      OutlinePoints(points, ellipse->GetCenter(), ellipse->GetXRadius(), ellipse->GetYRadius(), 0, kFullTurn);
      // A full turn gives 36 steps and 37 points, the last one equal to the first. The closed
      // polyline joins its ends itself, so the repeat is dropped.
      points.pop_back();
      Entities.Polyline(Layer(*ellipse), points, 0, true);
    }
    for (const schematic::TPieChart* pie : Container.GetPieChartPieCharts()) {
      // With the centre as first point, closing the polyline draws both straight edges of the pie.
      std::vector<TPoint> points{pie->GetCenter()};
      OutlinePoints(points, pie->GetCenter(), pie->GetRadius(), pie->GetRadius(), pie->GetStartAngle(),
                    Sweep(pie->GetStartAngle(), pie->GetEndAngle()));
      Entities.Polyline(Layer(*pie), points, 0, true);
    }
    for (const schematic::TRectangle* box : Container.GetRectangleRectangles()) {
      const TPoint a = box->GetLocation(), c = box->GetCorner();
      Entities.Polyline(Layer(*box), {a, {c.X, a.Y}, c, {a.X, c.Y}}, 0, true);
    }
    for (const schematic::TRoundRectangle* box : Container.GetRoundRectangleRoundRectangles())
      Entities.Polyline(Layer(*box), RoundedOutline(*box), 0, true);
    for (const schematic::TPolygon* polygon : Container.GetPolygonPolygons()) {
      // A negative count is raised to 0 first, as the conversion to size_t would make it huge.
      std::vector<TPoint> points(static_cast<std::size_t>(std::max(0, polygon->GetVertexCount())));
      for (std::size_t i = 0; i < points.size(); ++i) polygon->GetVertex(static_cast<std::int32_t>(i), points[i]);
      Entities.Polyline(Layer(*polygon), points, 0, true);
    }
    for (const schematic::TText* text : Container.GetTextTexts()) {
      if (text->GetText().empty()) continue;
      const std::int32_t height = text->GetSize() > 0 ? text->GetSize() : 1000000;
      // The anchor is the cell's top-left corner; DXF places a text by its baseline.
      const long double radians = text->GetOrientation() * 3.14159265358979323846L / 180;
      const TPoint at = text->GetLocation();
      // At 0 degrees the baseline lies one height below the anchor, at 90 degrees one height to
      // its right. The sums are 64-bit and are clamped back into the coordinate range.
      const TPoint baseline{platform::ClampToInt32(at.X + std::llround(height * std::sin(radians))),
                            platform::ClampToInt32(at.Y - std::llround(height * std::cos(radians)))};
      Entities.Text(Layer(*text), baseline, height, text->GetText(), Turn(text->GetOrientation() * 10000LL) / 10000.0L);
    }
  }

  // Valid only after Write, which sets AnyHidden through Layer. The negative colour number is how
  // DXF marks a layer as switched off.
  std::vector<output::TDxfLayer> Layers() const {
    if (!AnyHidden) return {};
    return {{"Hidden", -7}};
  }

  const output::TDxfEntities& GetEntities() const { return Entities; }

 private:
  template <class Shape>
  const char* Layer(const Shape& shape) {
    if (shape.GetVisible() != 0) return "0";
    AnyHidden = true;
    return "Hidden";
  }

  // The rectangle with each corner rounded by a quarter of the corner ellipse (its
  // radii half the stored width and height, at most half the rectangle's sides).
  static std::vector<TPoint> RoundedOutline(const schematic::TRoundRectangle& box) {
    // Location and corner may be any two opposite corners. The 64-bit sides keep right - left from
    // overflowing for far apart coordinates.
    const std::int64_t left = std::min(box.GetLocation().X, box.GetCorner().X);
    const std::int64_t right = std::max(box.GetLocation().X, box.GetCorner().X);
    const std::int64_t bottom = std::min(box.GetLocation().Y, box.GetCorner().Y);
    const std::int64_t top = std::max(box.GetLocation().Y, box.GetCorner().Y);
    // A stored width of 400000 gives a radius of 200000, but a box 300000 wide limits it to
    // 150000, where the two corner arcs meet.
    const auto rx = static_cast<std::int32_t>(std::clamp<std::int64_t>(box.GetXRadius() / 2, 0, (right - left) / 2));
    const auto ry = static_cast<std::int32_t>(std::clamp<std::int64_t>(box.GetYRadius() / 2, 0, (top - bottom) / 2));
    std::vector<TPoint> points;
    if (rx == 0 || ry == 0) {
      const auto l = static_cast<std::int32_t>(left), r = static_cast<std::int32_t>(right);
      const auto b = static_cast<std::int32_t>(bottom), t = static_cast<std::int32_t>(top);
      return {{l, b}, {r, b}, {r, t}, {l, t}};
    }
    // Top right, top left, bottom left, bottom right: the order matches quarters starting at 0,
    // 90, 180 and 270 degrees, so the outline runs round counter-clockwise without crossing
    // itself.
    const TPoint centres[] = {{static_cast<std::int32_t>(right - rx), static_cast<std::int32_t>(top - ry)},
                              {static_cast<std::int32_t>(left + rx), static_cast<std::int32_t>(top - ry)},
                              {static_cast<std::int32_t>(left + rx), static_cast<std::int32_t>(bottom + ry)},
                              {static_cast<std::int32_t>(right - rx), static_cast<std::int32_t>(bottom + ry)}};
    for (int corner = 0; corner < 4; ++corner)
      OutlinePoints(points, centres[corner], rx, ry, corner * 900000LL, 900000);
    return points;
  }

  const TBaseSchPlanarSystem& Container;
  output::TDxfEntities Entities;
  bool AnyHidden = false;
};

}  // namespace

std::string SheetToDxf(const schematic::TBaseSchPlanarSystem& container, std::int32_t sheetStyle) {
  TSheetDxf sheet(container);
  sheet.Write();
  output::TDxfLimits limits;
  // The range is tested before the cast, which would turn a style of 256 into 0.
  if (sheetStyle >= 0 && sheetStyle < schematic::kStandardStyleCount)
    limits.Given = schematic::TakeStandardSize(static_cast<std::uint8_t>(sheetStyle), limits.Width, limits.Height);
  return output::DxfDocument(sheet.Layers(), sheet.GetEntities(), limits);
}

}  // namespace morvane

extern "C" __attribute__((visibility("default"))) std::int32_t ExportAutoCadInfo(
    const char* path, std::int32_t sheetStyle, const schematic::TBaseSchPlanarSystem* container) {
  static_assert(std::is_same_v<decltype(ExportAutoCadInfo), schematic::outside::TExportAutoCadInfoExport>);
  if (path == nullptr) return 0;
  try {
    const schematic::TBaseSchPlanarSystem empty;
    const std::string text = morvane::SheetToDxf(container != nullptr ? *container : empty, sheetStyle);
    // Written beside the target and put in place whole: a failed export leaves the
    // old file as it was.
    platform::AtomicFileWriter file;
    // Commit is reached only after Open and Write have succeeded.
    return file.Open(path) && file.Write(text) && file.Commit() ? 1 : 0;
  } catch (...) {
    return 0;
  }
}
