#include "outside/Skarvel/Skarvel.h"

#include <cstdio>
#include <map>
#include <vector>

#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "platform/AtomicFileWriter.h"
#include "platform/NumberText.h"

namespace skarvel {

namespace {

constexpr long double kUnitsPerMm = 393700.0L;

std::string Mm(std::int64_t units) { return platform::FormatFloat("0.######", units / kUnitsPerMm); }
std::string Deg(long double degrees) { return platform::FormatFloat("0.####", degrees); }

// DXF text: printable ASCII as it is, every other character as \U+XXXX.
std::string DxfText(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b >= 0x20 && b < 0x7F) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    std::size_t n = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : 9;
    char32_t c = 0xFFFD;
    if (n >= 1 && n <= 3 && i + n < utf8.size()) {
      c = b & (0x3F >> n);
      for (std::size_t k = 1; k <= n; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
      i += n + 1;
    } else {
      ++i;
    }
    if (c < 0x20) continue;
    char code[16];
    std::snprintf(code, sizeof code, "\\U+%04X", static_cast<unsigned>(c > 0xFFFF ? 0xFFFD : c));
    out += code;
  }
  return out;
}

class Writer {
 public:
  void Pair(int code, std::string_view value) {
    Out += std::to_string(code);
    Out += "\r\n";
    Out.append(value);
    Out += "\r\n";
  }
  void Point(int base, std::int32_t x, std::int32_t y) {
    Pair(base, Mm(x));
    Pair(base + 10, Mm(y));
    Pair(base + 20, "0");
  }
  std::string Out;
};

}  // namespace

std::string DxfLayerName(const std::string& name, std::int32_t code) {
  std::string cleaned;
  for (char c : name) {
    static constexpr std::string_view kBad = "<>/\\\":;?*|=`,";
    cleaned += kBad.find(c) != std::string_view::npos ? '_' : c;
  }
  cleaned = DxfText(cleaned);
  if (cleaned.empty()) cleaned = "Layer" + std::to_string(code);
  return cleaned;
}

std::string BoardToDxf(const board::TPCBPlanarSystem& planar, const board::TLayerStack& layers) {
  // The layers that hold primitives, in code order, each named once.
  std::map<std::int32_t, std::string> names;
  std::map<std::string, std::int32_t> taken;
  const auto layerName = [&](std::int32_t code) -> const std::string& {
    auto it = names.find(code);
    if (it != names.end()) return it->second;
    const board::TLayer* layer = layers.GetLayer(code);
    std::string name = DxfLayerName(layer != nullptr ? layer->GetName() : std::string(), code);
    // Two board layers never share one DXF layer.
    for (std::string base = name; taken.contains(name);) name = base + "_" + std::to_string(code);
    taken[name] = code;
    return names.emplace(code, name).first->second;
  };
  Writer entities;
  for (std::int32_t i = 0; i < planar.GetLineCount(); ++i) {
    const board::TPCBLine& l = *planar.GetLine(i);
    entities.Pair(0, "POLYLINE");
    entities.Pair(8, layerName(l.GetLayer()));
    entities.Pair(66, "1");
    entities.Point(10, 0, 0);
    entities.Pair(40, Mm(l.GetWidth()));
    entities.Pair(41, Mm(l.GetWidth()));
    for (const TPoint p : {l.GetStartPoint(), l.GetEndPoint()}) {
      entities.Pair(0, "VERTEX");
      entities.Pair(8, layerName(l.GetLayer()));
      entities.Point(10, p.X, p.Y);
    }
    entities.Pair(0, "SEQEND");
    entities.Pair(8, layerName(l.GetLayer()));
  }
  for (std::int32_t i = 0; i < planar.GetArcCount(); ++i) {
    const board::TPCBArc& a = *planar.GetArc(i);
    const bool full = a.IsFullCircle();
    entities.Pair(0, full ? "CIRCLE" : "ARC");
    entities.Pair(8, layerName(a.GetLayer()));
    entities.Point(10, a.GetCenterX(), a.GetCenterY());
    entities.Pair(40, Mm(a.GetRadius()));
    if (!full) {
      entities.Pair(50, Deg(a.GetStartAngle() / 10000.0L));
      entities.Pair(51, Deg(a.GetEndAngle() / 10000.0L));
    }
  }
  for (std::int32_t i = 0; i < planar.GetCircleCount(); ++i) {
    const board::TPCBCircle& c = *planar.GetCircle(i);
    entities.Pair(0, "CIRCLE");
    entities.Pair(8, layerName(c.GetLayer()));
    entities.Point(10, c.GetCenterX(), c.GetCenterY());
    entities.Pair(40, Mm(c.GetRadius()));
  }
  const auto closed = [&](std::int32_t code, const std::vector<TPoint>& points) {
    if (points.empty()) return;
    entities.Pair(0, "POLYLINE");
    entities.Pair(8, layerName(code));
    entities.Pair(66, "1");
    entities.Point(10, 0, 0);
    entities.Pair(70, "1");
    for (const TPoint& p : points) {
      entities.Pair(0, "VERTEX");
      entities.Pair(8, layerName(code));
      entities.Point(10, p.X, p.Y);
    }
    entities.Pair(0, "SEQEND");
    entities.Pair(8, layerName(code));
  };
  for (std::int32_t i = 0; i < planar.GetRectangleCount(); ++i) {
    const board::TPCBRectangle& r = *planar.GetRectangle(i);
    closed(r.GetLayer(), {r.GetCorner1(), r.GetCorner2(), r.GetCorner3(), r.GetCorner4()});
  }
  for (std::int32_t i = 0; i < planar.GetPolygonCount(); ++i) {
    const board::TPCBPolygon& p = *planar.GetPolygon(i);
    closed(p.GetLayer(), p.GetPoints());
  }
  for (std::int32_t i = 0; i < planar.GetTextCount(); ++i) {
    const board::TPCBText& t = *planar.GetText(i);
    if (t.GetText().empty()) continue;
    entities.Pair(0, "TEXT");
    entities.Pair(8, layerName(t.GetLayer()));
    entities.Point(10, t.GetLocationX(), t.GetLocationY());
    entities.Pair(40, Mm(t.GetHeight() > 0 ? t.GetHeight() : 600000));
    entities.Pair(1, DxfText(t.GetText()));
    entities.Pair(50, Deg(t.GetRotation() / 10000.0L));
  }

  Writer dxf;
  dxf.Pair(0, "SECTION");
  dxf.Pair(2, "HEADER");
  dxf.Pair(9, "$ACADVER");
  dxf.Pair(1, "AC1009");
  dxf.Pair(9, "$DWGCODEPAGE");
  dxf.Pair(3, "ANSI_1252");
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
  dxf.Pair(70, std::to_string(names.size() + 1));
  const auto layerEntry = [&](const std::string& name, int colour) {
    dxf.Pair(0, "LAYER");
    dxf.Pair(2, name);
    dxf.Pair(70, "0");
    dxf.Pair(62, std::to_string(colour));
    dxf.Pair(6, "CONTINUOUS");
  };
  layerEntry("0", 7);
  for (const auto& [code, name] : names) layerEntry(name, 1 + code % 254);
  dxf.Pair(0, "ENDTAB");
  dxf.Pair(0, "ENDSEC");
  dxf.Pair(0, "SECTION");
  dxf.Pair(2, "ENTITIES");
  dxf.Out += entities.Out;
  dxf.Pair(0, "ENDSEC");
  dxf.Pair(0, "EOF");
  return dxf.Out;
}

}  // namespace skarvel

extern "C" __attribute__((visibility("default"))) std::int32_t ExportPCBtoCadInfo(
    const char* path, const board::TPCBPlanarSystem* planar, const board::TLayerStack* layers) {
  if (path == nullptr || planar == nullptr || layers == nullptr) return 0;
  try {
    const std::string text = skarvel::BoardToDxf(*planar, *layers);
    // Written beside the target and put in place whole: a failed export leaves the
    // old file as it was.
    platform::AtomicFileWriter file;
    return file.Open(path) && file.Write(text) && file.Commit() ? 1 : 0;
  } catch (...) {
    return 0;
  }
}
