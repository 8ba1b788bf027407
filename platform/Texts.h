#pragma once
// Delphi-style text helpers shared by the whole suite.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Equal ignoring the letter case of ASCII letters (the suite's name lookups).
bool SameText(std::string_view a, std::string_view b);

// The longest leading part of a UTF-8 text whose code page 936 form fits in
// maxBytes; a character is never split.
std::string CutShortText(std::string_view text, std::size_t maxBytes);

}  // namespace platform
