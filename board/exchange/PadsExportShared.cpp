// The names, places and corner lines that the sections of the PADS export share.
#include "board/exchange/PadsExportShared.h"

#include <vector>

#include "board/exchange/ExportPcbToAsscii.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/pads/Pad.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "platform/NumberText.h"

namespace board {

namespace {

std::string IntText(std::int64_t value) { return platform::IntToStr(value); }

}  // namespace

// C++ division rounds towards zero, so a negative remainder is first turned into floor division
// with a remainder from 0 to den - 1. For -5 / 2 that gives quotient -3 and remainder 1, an exact
// half; -3 is odd, so the result is -2. In the same way 5 / 2 gives 2 and 7 / 2 gives 4.
std::int64_t RoundedQuotient(std::int64_t num, std::int64_t den) {
  std::int64_t q = num / den;
  std::int64_t r = num % den;
  if (r < 0) {
    r += den;
    --q;
  }
  if (2 * r > den || (2 * r == den && (q & 1) != 0)) ++q;
  return q;
}

std::int64_t PadsBasicUnits(std::int64_t value, const std::string& unitName) {
  // A mil is 10000 internal units, so 10000 * 381 / 100 = 38100. Multiplying before dividing
  // leaves one rounding, at the end.
  if (unitName == "mil") return RoundedQuotient(value * 381, 100);
  if (unitName == "mm") return RoundedQuotient(value * 15000, 3937);
  return value;
}

// ---- names ----

const std::string& TPadsExportNames::DesignatorOf(const TPCBComponent& component) const {
  if (component.GetID() == 0 && HasFreeComponent) return FreeDesignator;
  return component.GetDesignator().GetText();
}

std::string TPadsExportNames::FootprintNameOf(const TFootprint& footprint) const {
  // A name prepared in advance wins over the free-pad name, and that one wins over the footprint's
  // own.
  auto it = FootprintNames.find(footprint.GetId());
  if (it != FootprintNames.end()) return it->second;
  if (footprint.GetId() == FreeFootprintID) return FreeFootprintName;
  return TExportPcbToAsscii::StripSpaces(footprint.GetName());
}

TPoint TPadsExportNames::PadPlace(const TPad& pad) const {
  // The map is keyed by the pad's address, so it answers only for the very pad objects it was
  // filled with; other pads give their own location.
  auto it = FreePadPlaces.find(&pad);
  return it != FreePadPlaces.end() ? it->second : pad.GetLocation();
}

std::string TPadsShapeWriter::U(std::int64_t value) const { return IntText(Writer.ToPadsUnits(value)); }
std::string TPadsShapeWriter::XY(TPoint p) const { return U(p.X) + " " + U(p.Y); }
void TPadsShapeWriter::Line(std::string_view text) const { TExportPcbToAsscii::WritePadsLine(File, text); }
void TPadsShapeWriter::Empty() const { TExportPcbToAsscii::WritePadsLine(File, "", true); }

void TPadsShapeWriter::LineCorners(const TPCBLine& line) const {
  Line(XY(line.GetStartPoint()));
  Line(XY(line.GetEndPoint()));
}

void TPadsShapeWriter::ArcCorners(const TPCBArc& arc, std::int64_t begin, std::int64_t delta) const {
  // Taken as 64-bit values so that centre plus or minus radius cannot overflow before the
  // conversion.
  const std::int64_t cx = arc.GetCenterX(), cy = arc.GetCenterY(), r = arc.GetRadius();
  const TPoint start = arc.GetStartPoint();
  Line(U(start.X) + " " + U(start.Y) + " " + IntText(begin) + " " + IntText(delta) + " " + U(cx - r) + " " + U(cy - r) + " " +
       U(cx + r) + " " + U(cy + r) + " ");
  Line(XY(arc.GetEndPoint()));
}

void TPadsShapeWriter::CircleCorners(std::int64_t cx, std::int64_t cy, std::int64_t r) const {
  // Writes the two ends of the horizontal diameter, from which a reader gets both centre and
  // radius.
  Line(U(cx - r) + " " + U(cy));
  Line(U(cx + r) + " " + U(cy));
}

void TPadsShapeWriter::RectangleCorners(const TPCBRectangle& rectangle) const {
  for (TPoint p : {rectangle.GetCorner3(), rectangle.GetCorner2(), rectangle.GetCorner4(), rectangle.GetCorner1(),
                   rectangle.GetCorner3()})
    Line(XY(p));
}

void TPadsShapeWriter::PolygonCorners(const TPCBPolygon& polygon) const {
  const std::vector<TPoint>& points = polygon.GetPoints();
  if (points.empty()) return;
  for (TPoint p : points) Line(XY(p) + " ");
  Line(XY(points.front()));
}

void PadsArcAngles(const TPCBArc& arc, std::int64_t& begin, std::int64_t& delta) {
  // Angles are held in 1/10000 degree, so dividing by 1000 gives tenths. An arc from 270 to 90
  // degrees has begin 2700 and end 900, and delta 900 - 2700 + 3600 = 1800.
  begin = RoundedQuotient(arc.GetStartAngle(), 1000);
  const std::int64_t end = RoundedQuotient(arc.GetEndAngle(), 1000);
  delta = begin < end ? end - begin : end - begin + 3600;
}

}  // namespace board
