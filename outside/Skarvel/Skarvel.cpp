#include "outside/Skarvel/Skarvel.h"

#include <cmath>
#include <map>
#include <numbers>
#include <string_view>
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
#include "output/DxfWriter.h"
#include "platform/AtomicFileWriter.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace skarvel {

namespace {

// The ascent per em of the faces the programs draw board texts with (the fonts
// metric-compatible with Times New Roman, Courier New and Arial; any other face as
// Arial's).
long double AscentPerEm(std::string_view face) {
  if (platform::SameText(face, "Times New Roman") || platform::SameText(face, "Liberation Serif"))
    return 1825.0L / 2048;
  if (platform::SameText(face, "Courier New") || platform::SameText(face, "Liberation Mono")) return 1705.0L / 2048;
  return 1854.0L / 2048;
}

// The editor draws a text's glyph cells from its anchor, the top-left corner of
// the text's box, downward, the font's em being the text's height taken as points
// at 96 pixels to the inch; a DXF text stands on its baseline, which thus lies the
// face's ascent below the anchor, turned with the text.
TPoint Baseline(const board::TPCBText& text, std::int32_t height) {
  const long double drop = AscentPerEm(text.GetFont().Name) * 96 / 72 * height;
  const long double turn = text.GetRotation() / 10000.0L * std::numbers::pi_v<long double> / 180;
  return {platform::RoundToInt(text.GetLocationX() + drop * std::sin(turn)),
          platform::RoundToInt(text.GetLocationY() - drop * std::cos(turn))};
}

}  // namespace

std::string DxfLayerName(const std::string& name, std::int32_t code) {
  std::string cleaned;
  for (char c : name) {
    static constexpr std::string_view kBad = "<>/\\\":;?*|=`,";
    cleaned += kBad.find(c) != std::string_view::npos ? '_' : c;
  }
  cleaned = output::DxfText(cleaned);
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
  output::TDxfEntities entities;
  for (std::int32_t i = 0; i < planar.GetLineCount(); ++i) {
    const board::TPCBLine& l = *planar.GetLine(i);
    entities.Polyline(layerName(l.GetLayer()), {l.GetStartPoint(), l.GetEndPoint()}, l.GetWidth(), false);
  }
  for (std::int32_t i = 0; i < planar.GetArcCount(); ++i) {
    const board::TPCBArc& a = *planar.GetArc(i);
    const TPoint centre{a.GetCenterX(), a.GetCenterY()};
    if (a.IsFullCircle())
      entities.Circle(layerName(a.GetLayer()), centre, a.GetRadius());
    else
      entities.Arc(layerName(a.GetLayer()), centre, a.GetRadius(), a.GetStartAngle() / 10000.0L,
                   a.GetEndAngle() / 10000.0L);
  }
  for (std::int32_t i = 0; i < planar.GetCircleCount(); ++i) {
    const board::TPCBCircle& c = *planar.GetCircle(i);
    entities.Circle(layerName(c.GetLayer()), {c.GetCenterX(), c.GetCenterY()}, c.GetRadius());
  }
  for (std::int32_t i = 0; i < planar.GetRectangleCount(); ++i) {
    const board::TPCBRectangle& r = *planar.GetRectangle(i);
    entities.Polyline(layerName(r.GetLayer()), {r.GetCorner1(), r.GetCorner2(), r.GetCorner3(), r.GetCorner4()}, 0,
                      true);
  }
  for (std::int32_t i = 0; i < planar.GetPolygonCount(); ++i) {
    const board::TPCBPolygon& p = *planar.GetPolygon(i);
    entities.Polyline(layerName(p.GetLayer()), p.GetPoints(), 0, true);
  }
  for (std::int32_t i = 0; i < planar.GetTextCount(); ++i) {
    const board::TPCBText& t = *planar.GetText(i);
    if (t.GetText().empty()) continue;
    const std::int32_t height = t.GetHeight() > 0 ? t.GetHeight() : 600000;
    // The board mirrors a text about its anchor's vertical line before turning it,
    // as DXF does a backward text; the baseline's start stays where it is.
    entities.Text(layerName(t.GetLayer()), Baseline(t, height), height, t.GetText(), t.GetRotation() / 10000.0L,
                  t.GetMirror() == 1);
  }

  std::vector<output::TDxfLayer> table;
  for (const auto& [code, name] : names) table.push_back({name, 1 + code % 254});
  return output::DxfDocument(table, entities);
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
