#pragma once
// Code page 936 (GBK as Windows has it), the byte encoding of the binary files and
// of the text files kept in the GB2312 code page. Texts in memory are UTF-8; these
// two functions are the only conversion between the two. Neither throws: bad input
// is replaced and the conversion goes on. Safe to call from any thread.
//
// Both directions go through one decode table of all 23,940 double-byte codes (lead
// byte 0x81-0xFE, trail byte 0x40-0x7E or 0x80-0xFE), built once per process:
//  - the character glibc's "CP936" converter gives for the code, where it gives one;
//  - else a private-use character, numbered on from U+E000 as the code page does:
//    the user-defined areas AAA1-AFFE (U+E000..), F8A1-FEFE (U+E234..) and
//    A140-A7A0 (U+E4C6..), then the codes GBK leaves unassigned (A2AB-A2B0 ..
//    FE50-FEA0, U+E766..U+E864), each area row by row with its trail bytes in
//    order, 0x7F skipped.
// The table is one-to-one, and no code in it stands for a character that a single
// byte stands for (ASCII, and U+20AC for 0x80); the encoder is its exact inverse.
// So every code page 936 text decodes without a replacement and encodes back to
// the same bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Code page 936 bytes to UTF-8. ASCII passes unchanged and 0x80 is U+20AC. A byte
// that cannot start a character (0xFF, a lead byte whose next byte is no trail
// byte, and a lead byte cut off by the end of the input) becomes U+FFFD.
std::string Cp936ToUtf8(std::string_view bytes);

// UTF-8 to code page 936 bytes. ASCII passes unchanged. A character that is not in
// the decode table (nor U+20AC), and each byte that is not part of a valid UTF-8
// sequence, becomes '?'. A length-prefixed text is measured on the returned bytes.
std::string Utf8ToCp936(std::string_view text);

// The length of the well-formed UTF-8 character at p (shortest form, no surrogates,
// at most U+10FFFF), of at most `left` bytes; 0 when the bytes there start none.
// `left` is at least 1.
std::size_t Utf8SequenceLength(const unsigned char* p, std::size_t left);

}  // namespace platform
