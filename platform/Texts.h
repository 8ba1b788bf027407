#pragma once
// Delphi-style text helpers shared by the whole suite.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Equal ignoring the letter case of ASCII letters (the suite's name lookups).
bool SameText(std::string_view a, std::string_view b);
// The text with its ASCII letters lowered: equal for texts SameText finds equal,
// the key of hashed name lookups.
std::string FoldedText(std::string_view text);

// The text without the blanks and tabs at its two ends.
std::string_view TrimBlanks(std::string_view text);

// The longest leading part of a UTF-8 text whose code page 936 form fits in
// maxBytes; a character is never split.
std::string CutShortText(std::string_view text, std::size_t maxBytes);

}  // namespace platform
