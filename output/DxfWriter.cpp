/*
 * Builds a DXF drawing as text, made of pairs of lines: a group code, then its value. TDxfEntities
 * collects the drawn shapes in its own string, and DxfDocument then wraps that string with the
 * header, the line type and layer tables and the end mark. Both write through TPairs, and the
 * helpers turn units into millimetres, degrees into short decimals and UTF-8 into plain ASCII. The
 * entities must therefore be complete before DxfDocument is called.
 */
#include "output/DxfWriter.h"

#include <cstdio>

#include "platform/NumberText.h"

namespace output {

namespace {

// Being long double, it makes the division in DxfMillimetres a floating one; 1000000 units give
// 2.540005 and not a whole 2.
constexpr long double kUnitsPerMm = 393700.0L;

class TPairs {
 public:
  explicit TPairs(std::string& out) : Out(out) {}
  void Pair(int code, std::string_view value) {
    Out += std::to_string(code);
    Out += "\r\n";
    Out.append(value);
    Out += "\r\n";
  }
  // Borrowed: the string must outlive the writer.
  std::string& Out;
};

}  // namespace

std::string DxfMillimetres(std::int64_t units) { return platform::FormatFloat("0.######", units / kUnitsPerMm); }
std::string DxfDegrees(long double degrees) { return platform::FormatFloat("0.####", degrees); }

std::string DxfText(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b >= 0x20 && b < 0x7F) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    // The number of bytes that follow the lead byte; 9 marks a byte that cannot start a character.
    std::size_t n = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : 9;
    char32_t c = 0xFFFD;
    // A sequence cut short by the end of the text is not read past it; its bytes are taken singly,
    // each as FFFD.
    if (n >= 1 && n <= 3 && i + n < utf8.size()) {
      // The mask keeps the lead byte's payload bits. For the bytes C2 B5, n is 1: C2 & 1F = 2,
      // then 2 << 6 | 35 = B5, written as \U+00B5.
      c = b & (0x3F >> n);
      for (std::size_t k = 1; k <= n; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
      i += n + 1;
    } else {
      ++i;
    }
    if (c < 0x20) continue;
    char code[16];
    // The escape has four hex digits, so a character above FFFF becomes FFFD.
    std::snprintf(code, sizeof code, "\\U+%04X", static_cast<unsigned>(c > 0xFFFF ? 0xFFFD : c));
    out += code;
  }
  return out;
}

void TDxfEntities::Pair(int code, std::string_view value) { TPairs(Out).Pair(code, value); }

// x, y and z lie ten codes apart: base 10 writes 10, 20 and 30.
void TDxfEntities::Point(int base, std::int32_t x, std::int32_t y) {
  Pair(base, DxfMillimetres(x));
  Pair(base + 10, DxfMillimetres(y));
  Pair(base + 20, "0");
}

void TDxfEntities::Polyline(std::string_view layer, const std::vector<TPoint>& points, std::int32_t width,
                            bool closed) {
  // Without points there is no entity at all, not an empty one.
  if (points.empty()) return;
  Pair(0, "POLYLINE");
  Pair(8, layer);
  Pair(66, "1");
  // A placeholder point; the real positions come with the vertices, which run until SEQEND.
  Point(10, 0, 0);
  if (closed) Pair(70, "1");
  if (width > 0) {
    Pair(40, DxfMillimetres(width));
    Pair(41, DxfMillimetres(width));
  }
  for (const TPoint& p : points) {
    Pair(0, "VERTEX");
    Pair(8, layer);
    Point(10, p.X, p.Y);
  }
  Pair(0, "SEQEND");
  Pair(8, layer);
}

void TDxfEntities::Circle(std::string_view layer, TPoint centre, std::int32_t radius) {
  Pair(0, "CIRCLE");
  Pair(8, layer);
  Point(10, centre.X, centre.Y);
  Pair(40, DxfMillimetres(radius));
}

void TDxfEntities::Arc(std::string_view layer, TPoint centre, std::int32_t radius, long double startDegrees,
                       long double endDegrees) {
  Pair(0, "ARC");
  Pair(8, layer);
  Point(10, centre.X, centre.Y);
  Pair(40, DxfMillimetres(radius));
  Pair(50, DxfDegrees(startDegrees));
  Pair(51, DxfDegrees(endDegrees));
}

void TDxfEntities::Text(std::string_view layer, TPoint at, std::int32_t height, std::string_view text,
                        long double degrees, bool backward) {
  Pair(0, "TEXT");
  Pair(8, layer);
  Point(10, at.X, at.Y);
  Pair(40, DxfMillimetres(height));
  // Only the text is escaped. Layer names go out as given and have to match those in the layer
  // table.
  Pair(1, DxfText(text));
  Pair(50, DxfDegrees(degrees));
  // The text generation flags: 2 mirrors the text in its own x.
  if (backward) Pair(71, "2");
}

std::string DxfDocument(const std::vector<TDxfLayer>& layers, const TDxfEntities& entities,
                        const TDxfLimits& limits) {
  std::string out;
  TPairs dxf(out);
  dxf.Pair(0, "SECTION");
  dxf.Pair(2, "HEADER");
  dxf.Pair(9, "$ACADVER");
  dxf.Pair(1, "AC1009");
  dxf.Pair(9, "$DWGCODEPAGE");
  dxf.Pair(3, "ANSI_1252");
  if (limits.Given) {
    dxf.Pair(9, "$LIMMIN");
    dxf.Pair(10, "0");
    dxf.Pair(20, "0");
    dxf.Pair(9, "$LIMMAX");
    dxf.Pair(10, DxfMillimetres(limits.Width));
    dxf.Pair(20, DxfMillimetres(limits.Height));
  }
  dxf.Pair(0, "ENDSEC");
  dxf.Pair(0, "SECTION");
  dxf.Pair(2, "TABLES");
  dxf.Pair(0, "TABLE");
  dxf.Pair(2, "LTYPE");
  dxf.Pair(70, "1");
  dxf.Pair(0, "LTYPE");
  dxf.Pair(2, "CONTINUOUS");
  dxf.Pair(70, "0");
  dxf.Pair(3, "Solid line");
  dxf.Pair(72, "65");
  dxf.Pair(73, "0");
  dxf.Pair(40, "0");
  dxf.Pair(0, "ENDTAB");
  dxf.Pair(0, "TABLE");
  dxf.Pair(2, "LAYER");
  // One more than the given layers, for layer "0" written first: three layers give 4.
  dxf.Pair(70, std::to_string(layers.size() + 1));
  const auto layerEntry = [&](const std::string& name, int colour) {
    dxf.Pair(0, "LAYER");
    dxf.Pair(2, name);
    dxf.Pair(70, "0");
    dxf.Pair(62, std::to_string(colour));
    dxf.Pair(6, "CONTINUOUS");
  };
  layerEntry("0", 7);
  for (const TDxfLayer& layer : layers) layerEntry(layer.Name, layer.Colour);
  dxf.Pair(0, "ENDTAB");
  dxf.Pair(0, "ENDSEC");
  dxf.Pair(0, "SECTION");
  dxf.Pair(2, "ENTITIES");
  // Already finished pairs, so they are appended as they are.
  out += entities.GetText();
  dxf.Pair(0, "ENDSEC");
  dxf.Pair(0, "EOF");
  return out;
}

}  // namespace output
