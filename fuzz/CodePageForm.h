#pragma once
// The settings files are kept in code page 936: a text is saved and read back in
// the form that code page gives it. A character the code page lacks is saved as
// '?', U+FFFD among them, which the bytes that stand for no character load as.
#include <string>
#include <string_view>

#include "platform/CodePage936.h"

namespace fuzz {

inline std::string AsCodePageKeepsIt(std::string_view text) {
  return platform::Cp936ToUtf8(platform::Utf8ToCp936(text));
}

}  // namespace fuzz
