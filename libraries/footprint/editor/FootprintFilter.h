#pragma once
// The footprint list's rows and its filter: a pattern with "*" pieces matched
// against each footprint's name, or its pad count written as decimal text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fotrel {

// One footprint of the active library as the list shows it.
struct TFootprintRow {
  std::string Name;
  std::string Pads;        // pad count, decimal
  std::string Primitives;  // pads plus planar objects, decimal
  std::string Code;        // footprint identifier, decimal
  bool operator==(const TFootprintRow&) const = default;
};

// The part of `text` after the first occurrence of `piece` (letter case ignored),
// or "*" when there is none.
std::string CutMatchedPart(std::string_view piece, std::string_view text);

// Whether the row is listed for the pattern. An empty pattern or "*" lists every
// row. Otherwise the pattern's pieces between stars are matched in order: the
// first non-empty piece chooses the text judged (the name when it matches, else
// the pad count) and must begin it, or occur in it when the pattern begins with a
// star; every later non-empty piece must occur after the previous one's first
// occurrence. The end of the text is free.
bool FootprintRowMatches(std::string_view pattern, const TFootprintRow& row);

// The positions of the rows the pattern lists, in row order.
std::vector<std::size_t> FilterFootprintRows(std::string_view pattern, const std::vector<TFootprintRow>& rows);

}  // namespace fotrel
