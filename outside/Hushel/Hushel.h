#pragma once
// Deciphering of the names that stored records hold in enciphered form. The
// cipher of the outside deciphering library is not known, so both routines hand back the
// stored bytes unchanged; the suite's own writers never set the enciphered flag.
// Both are exported with C linkage, as the readers bind them by name.

#include <cstdint>

#define HUSHEL_API extern "C" __attribute__((visibility("default")))

// Size of the destination of DecryptMess: a length byte and up to 255 characters.
constexpr std::int32_t kHushelShortBufferSize = 256;
// Largest long text, and the size argument of DecryptMessByArrayChar.
constexpr std::int32_t kHushelLongTextSize = 102400;

// A short name: `source` is a zero-terminated text of at most 255 bytes;
// `destination` (256 bytes) receives a short text, a length byte followed by the
// characters. Bytes of `source` past the 255th are not read.
HUSHEL_API void DecryptMess(const char* source, std::uint8_t* destination);

// A long name: `source` is a zero-terminated text; `destination` receives at most
// `size` bytes of the result, followed by a zero byte when fewer than `size` bytes
// were written. Callers pass a zeroed buffer of size + 1 bytes and take the result
// up to its first zero byte. Nothing is written for a size of 0 or less.
HUSHEL_API void DecryptMessByArrayChar(const char* source, char* destination, std::int32_t size);
