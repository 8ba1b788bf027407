#pragma once
// The seeds of the schematic file harnesses, written by the schematic saver.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fuzz {

// Takes a seed: the harness, the seed's name and its bytes.
using SeedSink = std::function<void(const std::string&, const std::string&, const std::vector<std::uint8_t>&)>;

// A sheet with objects of every kind and an empty one, a symbol library, and the
// template of the sheet saved from its template graphics and from its own graphics;
// preferences files of the default and of edited settings, and one cut short.
void SchematicFileSeeds(const SeedSink& add);

}  // namespace fuzz
