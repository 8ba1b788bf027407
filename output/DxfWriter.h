#pragma once
// Drawing-exchange (DXF) writing that the board and the sheet exporters share: an
// AutoCAD R12 text file in millimetres (393700 world units to the millimetre), with
// a header, the line type and layer tables and the entities. Texts outside printable
// ASCII are written as \U+XXXX escapes. The entity writers know nothing of boards or
// sheets; each exporter walks its own primitives and calls them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/GeoTypes.h"

namespace output {

// World units as millimetres, up to six decimals ("1.5", "-0.000254").
std::string DxfMillimetres(std::int64_t units);
// Degrees, up to four decimals.
std::string DxfDegrees(long double degrees);
// A text as DXF holds it: printable ASCII kept, control characters dropped, every
// other character of the UTF-8 text as \U+XXXX (U+FFFD for a broken sequence).
std::string DxfText(std::string_view utf8);

// The entities of one file, in the order written.
class TDxfEntities {
 public:
  void Pair(int code, std::string_view value);
  // The point's x, y and z (0) under the codes base, base + 10 and base + 20.
  void Point(int base, std::int32_t x, std::int32_t y);

  // A polyline through the points of the given width (0: a hair line); closed
  // joins the last point back to the first. Nothing without points.
  void Polyline(std::string_view layer, const std::vector<TPoint>& points, std::int32_t width, bool closed);
  void Circle(std::string_view layer, TPoint centre, std::int32_t radius);
  // Counter-clockwise from the start to the end angle, in degrees.
  void Arc(std::string_view layer, TPoint centre, std::int32_t radius, long double startDegrees,
           long double endDegrees);
  // A text line at its insertion point; the text as DxfText writes it. A backward
  // text is mirrored about the vertical line through its insertion point before
  // it is turned: it runs back from there and reads from right to left.
  void Text(std::string_view layer, TPoint at, std::int32_t height, std::string_view text, long double degrees,
            bool backward = false);

  const std::string& GetText() const { return Out; }

 private:
  std::string Out;
};

// A layer of the table: its name and its colour number (a negative colour is a layer
// switched off).
struct TDxfLayer {
  std::string Name;
  int Colour = 7;
};

// The whole file: the header (R12, code page ANSI_1252, and the drawing limits when
// limits is true), the continuous line type, the layer "0" and the given layers,
// then the entities.
struct TDxfLimits {
  bool Given = false;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};
std::string DxfDocument(const std::vector<TDxfLayer>& layers, const TDxfEntities& entities,
                        const TDxfLimits& limits = {});

}  // namespace output
