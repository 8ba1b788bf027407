/*
 * Tallies a footprint's pads and primitives by layer code, with AddToLayerCounter doing the adding
 * for every counting function. Counts are added to what the counters already hold, so a caller can
 * gather several kinds or footprints in one set and must zero it first.
 */
#include "board/model/footprints/LayerCensus.h"

#include "board/model/display/LayerStack.h"

namespace board {

void AddToLayerCounter(TLayerCounters& counters, std::int32_t code) {
  // Code 73 lands on index 72, the last one; 0 and 74 are dropped instead of writing outside the
  // array.
  if (code >= 1 && code <= static_cast<std::int32_t>(counters.size())) ++counters[static_cast<std::size_t>(code - 1)];
}

void CountPadsPerLayer(const TFootprint& footprint, TLayerCounters& counters) {
  for (std::int32_t i = 0; i < footprint.GetPadCount(); ++i) AddToLayerCounter(counters, kTopLayer);
}

// Kind is pasted into both getters, so Arc yields GetArcCount() and GetArc(i).
#define COUNT_KIND_PER_LAYER(Function, Kind)                                        \
  void Function(const TFootprint& footprint, TLayerCounters& counters) {           \
    for (std::int32_t i = 0; i < footprint.Get##Kind##Count(); ++i)                 \
      AddToLayerCounter(counters, footprint.Get##Kind(i)->GetLayer());              \
  }
COUNT_KIND_PER_LAYER(CountArcsPerLayer, Arc)
COUNT_KIND_PER_LAYER(CountLinesPerLayer, Line)
COUNT_KIND_PER_LAYER(CountTextsPerLayer, Text)
COUNT_KIND_PER_LAYER(CountPolygonsPerLayer, Polygon)
COUNT_KIND_PER_LAYER(CountCirclesPerLayer, Circle)
COUNT_KIND_PER_LAYER(CountRectanglesPerLayer, Rectangle)
#undef COUNT_KIND_PER_LAYER

void GetLayerNameOfCode(std::int32_t code, std::string& text, const TLayerStack& layerStack) {
  if (code < 1 || code > kKeepoutLayer) return;
  const TLayer* layer = layerStack.GetLayer(code);
  if (layer != nullptr) text = layer->GetName();
}

}  // namespace board
