/*
 * Holds the steps between raw DXF groups and finished shapes. ReadDXFHeader collects the variables
 * that ScaleLength later needs, so the header has to be read before lengths are converted.
 * FitInt32 and the angle functions then turn scaled values into 32-bit integers. BuildPolyline
 * decides which lines, arcs, circles or closed figures a vertex list becomes, and passes them to
 * the caller's TPolylinePieces, using BulgeToArc for the curved segments.
 */
#include "plugins/import/dxf/DXFDrawing.h"

#include <cmath>
#include <string>

#include <utility>

#include "platform/MessageBox.h"
#include "platform/Texts.h"

namespace dxfimport {

namespace {

constexpr platform::Extended kPi = 3.14159265358979323846264338327950288L;

// Ends the section walk at the end of the file: the drawing is cut.
void RequireMore(const TDXF_FileRead& reader) {
  if (reader.AtEnd()) throw TDXFImportError(std::string(messages::kTruncated));
}

// "$EXTMIN" / "$EXTMAX": groups up to the one of code "20".
void ReadPoint(TDXF_FileRead& reader, double& x, double& y) {
  // Returns as soon as y is read. A following z group is left to the header loop, which skips it
  // because its code is not "9".
  for (;;) {
    reader.ReadPair();
    RequireMore(reader);
    if (reader.IsCode("10")) x = static_cast<double>(reader.NumberValue());
    if (reader.IsCode("20")) {
      y = static_cast<double>(reader.NumberValue());
      return;
    }
  }
}

std::uint8_t ByteValue(const TDXF_FileRead& reader) {
  return static_cast<std::uint8_t>(reader.IntegerValue());
}

}  // namespace

bool TDXFHeaderInfo::OldMetricDrawing() const {
  // Version is also 0 when the header names none, so the extents then decide alone. Without
  // extents both differences are 0 and the result is false.
  return Version <= 1 && (std::fabs(ExtMaxX - ExtMinX) > 100 || std::fabs(ExtMaxY - ExtMinY) > 100);
}

bool ReadDXFHeader(TDXF_FileRead& reader, TDXFHeaderInfo& info) {
  static constexpr std::string_view kVersions[] = {"AC1009", "AC1012", "AC1014", "AC1015", "AC1018"};
  // The caller arrives with "2"/"HEADER" as the current group, so the test fails at first and the
  // loop reads on from there. Code "9" groups name a variable, and the groups after one hold its
  // value.
  while (!reader.Is("0", "ENDSEC")) {
    reader.ReadPair();
    RequireMore(reader);
    if (!reader.IsCode("9")) continue;
    const std::string name = reader.GetValue();
    if (platform::SameText(name, "$ACADVER")) {
      reader.ReadPair();
      RequireMore(reader);
      if (!reader.IsCode("1")) continue;
      const std::string version = reader.GetValue();
      bool known = false;
      for (std::uint8_t i = 0; i < 5; ++i) {
        if (platform::SameText(version, kVersions[i])) {
          info.Version = i;
          known = true;
        }
      }
      if (!known) {
        platform::ShowMessageBox(kVersionRefused, {}, platform::MsgIcon::None, platform::MsgButtons::OK);
        return false;
      }
    } else if (platform::SameText(name, "$EXTMIN")) {
      ReadPoint(reader, info.ExtMinX, info.ExtMinY);
    } else if (platform::SameText(name, "$EXTMAX")) {
      ReadPoint(reader, info.ExtMaxX, info.ExtMaxY);
    } else if (platform::SameText(name, "$MEASUREMENT")) {
      reader.ReadPair();
      RequireMore(reader);
      if (reader.IsCode("70")) info.Measurement = ByteValue(reader);
    } else if (platform::SameText(name, "$INSUNITS")) {
      reader.ReadPair();
      RequireMore(reader);
      if (reader.IsCode("70")) info.InsUnits = ByteValue(reader);
    }
  }
  return true;
}

platform::Extended ScaleLength(platform::Extended value, const TDXFHeaderInfo& info, bool reducedScale) {
  // One unit with Measurement 0 gives 1 * 100 * 100000 = 10000000, which is 1000 mil or one inch.
  // Two units with Measurement 1 give 200 / 25.4 * 100000, about 787402, which is 2 mm. At reduced
  // scale both come out 100 times smaller.
  if (info.OldMetricDrawing()) value = value / 25.4L;
  if (!reducedScale) value = value * 100;
  if (info.Measurement == 0)
    value = value / 1.0L;
  else if (info.Measurement == 1)
    value = value / 25.4L;
  return value * 100000;
}

bool FitInt32(platform::Extended value, std::int32_t& result) {
  // NaN fails both comparisons; the bounds keep Round inside its range.
  if (!(value > -2147483648.5L && value < 2147483647.5L)) return false;
  const std::int64_t rounded = platform::Round(value);
  if (rounded < INT32_MIN || rounded > INT32_MAX) return false;
  // Written only on success, so a caller that gets false still has its old value.
  result = static_cast<std::int32_t>(rounded);
  return true;
}

std::int32_t DegreesValue(platform::Extended degrees) {
  // The angle is not brought into one turn, unlike in RadiansValue: 45.5 gives 455000 and -90
  // gives -900000.
  return static_cast<std::int32_t>(static_cast<std::uint64_t>(platform::Round(degrees * 10000)));
}

std::int32_t RadiansValue(platform::Extended radians) {
  // 7 radians round to 4010705 and come out as 410705. Taking 1 off before the remainder and
  // adding it back keeps whole turns at 3600000 instead of 0, so 7200000 gives 3600000 and a full
  // ellipse can still be told from an empty one.
  std::int64_t value = platform::Round(radians * 10000 * 180 / 3.14159265357L);
  // Brought into range by whole turns, as the loops of subtracting and adding
  // turns would, without walking a huge value turn by turn.
  if (value > 3600000) value = (value - 1) % 3600000 + 1;
  // The remainder of a negative number is negative or zero in C++, so one turn is added when
  // needed: -900000 becomes 2700000, and -3600000 becomes 0.
  if (value < 0) {
    value %= 3600000;
    if (value < 0) value += 3600000;
  }
  return static_cast<std::int32_t>(value);
}

std::int32_t Direction(platform::Extended dx, platform::Extended dy) {
  return static_cast<std::int32_t>(platform::Round(std::atan2(dy, dx) * 180 / kPi * 10000));
}

TBulgeArc BulgeToArc(const TPoint& p1, const TPoint& p2, double bulge) {
  TBulgeArc arc;
  // A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle. Its centre is
  // the midpoint of the chord and its radius half the chord, found here without the general
  // formula. The sums use 64 bits because two 32-bit coordinates can overflow when added.
  if (std::fabs(bulge - 1) < 1e-7) {
    const std::int64_t cx = (static_cast<std::int64_t>(p1.X) + p2.X) / 2;
    const std::int64_t cy = (static_cast<std::int64_t>(p1.Y) + p2.Y) / 2;
    arc.Centre = {static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy)};
    arc.Start = Direction(static_cast<platform::Extended>(p1.X - cx), static_cast<platform::Extended>(p1.Y - cy));
    arc.End = Direction(static_cast<platform::Extended>(p2.X - cx), static_cast<platform::Extended>(p2.Y - cy));
    const platform::Extended dx = static_cast<platform::Extended>(p2.X) - p1.X;
    const platform::Extended dy = static_cast<platform::Extended>(p2.Y) - p1.Y;
    arc.Radius = static_cast<std::int32_t>(platform::Round(std::sqrt(dx * dx + dy * dy) / 2));
    return arc;
  }
  const platform::Extended x1 = p1.X / 100000.0L, y1 = p1.Y / 100000.0L;
  const platform::Extended x2 = p2.X / 100000.0L, y2 = p2.Y / 100000.0L;
  const platform::Extended c = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  // Coincident vertices have no arc between them: a point.
  if (c == 0) {
    arc.Centre = p1;
    return arc;
  }
  const platform::Extended b = std::fabs(static_cast<platform::Extended>(bulge));
  // From (0, 0) to (200000, 0) with bulge 0.5 the chord c is 2, the radius 1.25 and the sagitta
  // 0.5. The normal is (0, 1), so the centre is (1, 0.75), stored as (100000, 75000). The arc runs
  // from -1431301 to -368699 and passes below the chord.
  const platform::Extended radius = c * (1 + b * b) / (4 * b);
  const platform::Extended sagitta = c * b / 2;
  // The unit normal points to the left of the direction from p1 to p2, where the centre lies for a
  // positive bulge below 1. Above 1, radius - sagitta turns negative and moves the centre to the
  // other side by itself.
  platform::Extended nx = (y1 - y2) / c, ny = (x2 - x1) / c;
  if (bulge < 0) {
    nx = -nx;
    ny = -ny;
  }
  const platform::Extended cx = (x1 + x2) / 2 + (radius - sagitta) * nx;
  const platform::Extended cy = (y1 + y2) / 2 + (radius - sagitta) * ny;
  arc.Start = Direction(x1 - cx, y1 - cy);
  arc.End = Direction(x2 - cx, y2 - cy);
  // A negative bulge runs clockwise from p1 to p2. Swapping the ends describes the same curve
  // counter-clockwise, as TBulgeArc requires.
  if (bulge < 0) std::swap(arc.Start, arc.End);
  arc.Radius = static_cast<std::int32_t>(platform::Round(radius * 100000));
  arc.Centre = {static_cast<std::int32_t>(platform::Round(cx * 100000)),
                static_cast<std::int32_t>(platform::Round(cy * 100000))};
  return arc;
}

void BuildPolyline(const std::vector<TDXFVertex>& vertices, bool closed, bool bulged, TPolylinePieces& pieces) {
  const std::size_t n = vertices.size();
  if (n == 2) {
    const TDXFVertex& v0 = vertices[0];
    const TDXFVertex& v1 = vertices[1];
    // Two vertices on the same spot draw nothing, whether closed or bulged.
    if (v0.Point == v1.Point) return;
    if (!bulged) {
      pieces.Line(v0.Point, v1.Point);
    } else if (v0.Bulge != 0 && v1.Bulge != 0) {
      // Vertices (0, 0) and (200000, 0) give the centre (100000, 0) and the radius 100000: the
      // distance between the vertices is the diameter.
      const TPoint mid{static_cast<std::int32_t>((static_cast<std::int64_t>(v0.Point.X) + v1.Point.X) / 2),
                       static_cast<std::int32_t>((static_cast<std::int64_t>(v0.Point.Y) + v1.Point.Y) / 2)};
      const platform::Extended dx = static_cast<platform::Extended>(mid.X) - v0.Point.X;
      const platform::Extended dy = static_cast<platform::Extended>(mid.Y) - v0.Point.Y;
      pieces.FullCircle(mid, static_cast<std::int32_t>(platform::Round(std::sqrt(dx * dx + dy * dy))));
    } else if (v0.Bulge == 0) {
      pieces.Arc(BulgeToArc(v1.Point, v0.Point, v1.Bulge));
      if (closed) pieces.Line(v1.Point, v0.Point);
    } else {
      pieces.Arc(BulgeToArc(v0.Point, v1.Point, v0.Bulge));
      // The arc covers the way out and this chord the way back, so an open polyline leaves it out.
      if (closed) pieces.Line(v0.Point, v1.Point);
    }
    return;
  }
  // An open polyline of four vertices without bulges gives three lines. A closed one with bulges
  // gives four pieces, the last returning to vertex 0. With no vertices the loop body does not
  // run, so vertex 0 is not touched.
  if (bulged || !closed) {
    for (std::size_t j = 0; j < n; ++j) {
      const bool last = j + 1 == n;
      const TPoint& next = vertices[last ? 0 : j + 1].Point;
      if (vertices[j].Bulge != 0)
        pieces.Arc(BulgeToArc(vertices[j].Point, next, vertices[j].Bulge));
      else if (!last || closed)
        pieces.Line(vertices[j].Point, next);
    }
    return;
  }
  // An empty closed polyline draws nothing.
  if (n > 0) pieces.ClosedFigure(vertices);
}

}  // namespace dxfimport
