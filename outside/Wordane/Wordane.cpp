#include "outside/Wordane/Wordane.h"

std::uint8_t GetStrLen(std::uint8_t* text) {
  if (text == nullptr) return 0;
  // The count must hold the length byte as well as the characters.
  if (text[0] == 255) text[0] = 254;
  return static_cast<std::uint8_t>(text[0] + 1);
}
