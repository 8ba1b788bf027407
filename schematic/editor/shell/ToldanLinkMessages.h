#pragma once
// The messages the schematic editor's main window answers on its link socket.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/LinkFrame.h"

namespace schematic {

// The link query of where a menu title or an item of an open menu is, for a
// program driving the window from outside (the real-display tests): wParam is
// MenuNameParam of the object name of the menu ("Place") or of the item
// ("PlaceWire1"); the answer is its centre in screen pixels, x in the high 32 bits
// and y in the low 32, or -1 when the menu bar shows no such menu and no open menu
// such an item.
inline constexpr std::uint32_t kMenuItemAtMessage = platform::kWmUser + 8;
// wParam of that query for an object name (64-bit FNV-1a of its bytes).
constexpr std::int64_t MenuNameParam(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return static_cast<std::int64_t>(hash);
}

}  // namespace schematic
