#pragma once
// The string routine that the design-rule records take the count of a stored
// short text from. Exported with C linkage, as the callers bind it by name.

#include <cstdint>

#define WORDANE_API extern "C" __attribute__((visibility("default")))

// Size of a counted text: a length byte and up to 255 characters.
constexpr std::int32_t kWordaneCountedTextSize = 256;

// `text` is a counted text (a length byte n, then n characters, in a buffer of
// kWordaneCountedTextSize bytes). Returns the count of its stored image, n + 1,
// the number of bytes from the length byte to the last character. A text of 255
// characters, whose count would not fit in a byte, is first cut to 254 (its length
// byte becomes 254) and gives 255. A null text gives 0.
WORDANE_API std::uint8_t GetStrLen(std::uint8_t* text);
