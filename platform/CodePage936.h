#pragma once
// Code page 936 (GBK), the byte encoding of the binary files and of the text files
// kept in the GB2312 code page. Texts in memory are UTF-8; these two functions are
// the only conversion between the two. Neither throws: bad input is replaced and
// the conversion goes on. Safe to call from any thread.

#include <string>
#include <string_view>

namespace platform {

// Code page 936 bytes to UTF-8. ASCII passes unchanged. A byte pair that is well
// formed but has no character, a byte that cannot start a character, and a lead
// byte cut off by the end of the input each become U+FFFD.
std::string Cp936ToUtf8(std::string_view bytes);

// UTF-8 to code page 936 bytes. ASCII passes unchanged. A character that code page
// 936 cannot represent, and each byte that is not part of a valid UTF-8 sequence,
// becomes '?'. A length-prefixed text is measured on the returned bytes.
std::string Utf8ToCp936(std::string_view text);

}  // namespace platform
