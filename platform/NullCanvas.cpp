/*
 * Measures text without a font engine, from the character count and font height alone.
 */
#include "platform/NullCanvas.h"

#include <cstdlib>

namespace platform {

CanvasSize FixedTextExtent(const CanvasFont& font, std::string_view text) {
  std::int32_t chars = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;  // count code points, not bytes
  // Widened first, because INT32_MIN has no positive 32-bit counterpart; its height becomes
  // INT32_MAX.
  const std::int64_t height = std::llabs(static_cast<std::int64_t>(font.Height));
  return {chars * kFixedCharWidth, static_cast<std::int32_t>(height > INT32_MAX ? INT32_MAX : height)};
}

}  // namespace platform
