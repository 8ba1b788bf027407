/*
 * Passes text through unchanged, either behind a length byte or as bounded characters; a null
 * source counts as empty.
 */
#include "outside/Hushel/Hushel.h"

#include <cstring>

void DecryptMess(const char* source, std::uint8_t* destination) {
  if (destination == nullptr) return;
  std::size_t length = source == nullptr ? 0 : ::strnlen(source, kHushelShortBufferSize - 1);
  destination[0] = static_cast<std::uint8_t>(length);
  if (length > 0) std::memcpy(destination + 1, source, length);
}

void DecryptMessByArrayChar(const char* source, char* destination, std::int32_t size) {
  if (destination == nullptr || size <= 0) return;
  std::size_t length = source == nullptr ? 0 : ::strnlen(source, static_cast<std::size_t>(size));
  if (length > 0) std::memcpy(destination, source, length);
  // A text that fills `size` gets no terminator: "ABCD" with size 4 writes four characters only.
  if (length < static_cast<std::size_t>(size)) destination[length] = '\0';
}
