#pragma once
// What the board and sheet DXF readers share above the group reader: the HEADER
// section's variables and their reading, the conversion of drawing values into
// 1/10000-mil units and 1/10000-degree angles, and the arc of a polyline bulge.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/GeoTypes.h"
#include "platform/Numerics.h"
#include "plugins/import/dxf/DXFFileRead.h"

namespace dxfimport {

// The message boxes of a refused version: first the first, then the second.
inline constexpr std::string_view kVersionRefused = "该版本不能导入";
inline constexpr std::string_view kHeaderRefused = "读入header错误！！";

struct TDXFHeaderInfo {
  std::uint8_t Measurement = 0;  // 0 imperial, 1 metric
  std::uint8_t InsUnits = 0;     // stored, not used
  std::uint8_t Version = 0;      // 0 AC1009, 1 AC1012, 2 AC1014, 3 AC1015, 4 AC1018
  double ExtMinX = 0, ExtMinY = 0, ExtMaxX = 0, ExtMaxY = 0;  // drawing units

  // Old drawings (AC1009, AC1012) wider or taller than 100 units were drawn in
  // millimetres: their lengths are divided by 25.4 first.
  bool OldMetricDrawing() const;
};

// Reads the HEADER section from its "2"/"HEADER" group to its "0"/"ENDSEC".
// A version other than the five accepted shows kVersionRefused and gives false.
// Throws TDXFImportError when the file ends inside the section or a number is
// not one.
bool ReadDXFHeader(TDXF_FileRead& reader, TDXFHeaderInfo& info);

// A length in drawing units brought to 1/10000 mil before rounding: the old-drawing
// division, the factor 100 (left out at reduced scale), the measurement division
// and the factor 100000.
platform::Extended ScaleLength(platform::Extended value, const TDXFHeaderInfo& info, bool reducedScale);
// Rounded (halves to even) when it fits 32 signed bits; false otherwise.
bool FitInt32(platform::Extended value, std::int32_t& result);
// Degrees times 10000, rounded, stored in 32 bits as the value's low 32 bits.
std::int32_t DegreesValue(platform::Extended degrees);
// Radians to 1/10000 degree, rounded, brought into 0..3600000 (3600000 stays).
std::int32_t RadiansValue(platform::Extended radians);
// The direction of a vector: atan2 in 1/10000 degree, rounded, in -1800000..1800000.
std::int32_t Direction(platform::Extended dx, platform::Extended dy);

// The arc of a bulge from p1 to p2, counter-clockwise from Start to End.
struct TBulgeArc {
  TPoint Centre{0, 0};
  std::int32_t Radius = 0;
  std::int32_t Start = 0;
  std::int32_t End = 0;
};
TBulgeArc BulgeToArc(const TPoint& p1, const TPoint& p2, double bulge);

// The vertices of a polyline as both DXF readers gather them.
struct TDXFVertex {
  TPoint Point{0, 0};
  double Bulge = 0;
};

// A vertex group of LWPOLYLINE or VERTEX: "10" starts a vertex, "20" its y, "42"
// its bulge (a polyline with any "42" is bulged). Groups before the first vertex
// have no vertex to go to. False for other codes; `length` converts a length.
template <class Length>
bool ReadVertexGroup(const TDXF_FileRead& file, const std::string& code, Length&& length,
                     std::vector<TDXFVertex>& vertices, bool& bulged) {
  if (code == "10") {
    vertices.push_back({{length(), 0}, 0});
  } else if (code == "20") {
    const std::int32_t y = length();
    if (!vertices.empty()) vertices.back().Point.Y = y;
  } else if (code == "42") {
    const double bulge = static_cast<double>(file.NumberValue());
    bulged = true;
    if (!vertices.empty()) vertices.back().Bulge = bulge;
  } else {
    return false;
  }
  return true;
}

// What a polyline becomes, piece by piece; the two readers differ in the two-vertex
// full circle and in the closed figure.
class TPolylinePieces {
 public:
  virtual ~TPolylinePieces() = default;
  virtual void Line(const TPoint& from, const TPoint& to) = 0;
  virtual void Arc(const TBulgeArc& arc) = 0;
  // Two vertices with both bulges non-zero: the circle about their midpoint.
  virtual void FullCircle(const TPoint& centre, std::int32_t radius) = 0;
  // Closed without bulges, not two vertices: the whole figure (at least one vertex).
  virtual void ClosedFigure(const std::vector<TDXFVertex>& vertices) = 0;
};

// The polyline rule both readers share: closed means a flags value of exactly 1.
void BuildPolyline(const std::vector<TDXFVertex>& vertices, bool closed, bool bulged, TPolylinePieces& pieces);

}  // namespace dxfimport
