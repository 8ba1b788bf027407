#pragma once
// The per-layer census of the library report: counters of the objects of a
// footprint on each layer code 1..73.

#include <array>
#include <cstdint>
#include <string>

#include "board/model/footprints/Footprint.h"

namespace board {

class TLayerStack;

// Counter of layer code c at index c - 1.
using TLayerCounters = std::array<std::int32_t, 73>;

// Adds 1 to the counter of a code 1..73; other codes change nothing.
void AddToLayerCounter(TLayerCounters& counters, std::int32_t code);
// Every pad counts on layer code 1, whatever its pad stack.
void CountPadsPerLayer(const TFootprint& footprint, TLayerCounters& counters);
// Every primitive of the kind counts on its own layer code.
void CountArcsPerLayer(const TFootprint& footprint, TLayerCounters& counters);
void CountLinesPerLayer(const TFootprint& footprint, TLayerCounters& counters);
void CountTextsPerLayer(const TFootprint& footprint, TLayerCounters& counters);
void CountPolygonsPerLayer(const TFootprint& footprint, TLayerCounters& counters);
void CountCirclesPerLayer(const TFootprint& footprint, TLayerCounters& counters);
void CountRectanglesPerLayer(const TFootprint& footprint, TLayerCounters& counters);
// The name of the stack's layer of that code into `text`; for a code outside
// 1..73, or one the stack does not hold, `text` stays as it was.
void GetLayerNameOfCode(std::int32_t code, std::string& text, const TLayerStack& layerStack);

}  // namespace board
