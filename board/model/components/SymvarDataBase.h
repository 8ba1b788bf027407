#pragma once
// The board editor's symbol library: what an installed-library entry of a symbol
// library holds. The board programs never read symbols, so it stays empty.

#include <string_view>

namespace board {

class TSymvarDataBase {
 public:
  // Loads nothing: the board editor has no symbol reader.
  void LoadFromFile(std::string_view /*path*/) {}
};

}  // namespace board
