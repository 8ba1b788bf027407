/*
 * Compares, folds, trims and shortens texts byte by byte, with no locale involved. SameText and
 * FoldedText share one folding rule, which keeps their results in step for hashed lookups.
 */
#include "platform/Texts.h"

#include <algorithm>

#include "platform/CodePage936.h"

namespace platform {

namespace {

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Bytes of the UTF-8 sequence that starts at text[pos]; 1 for a byte that starts none.
std::size_t SequenceLength(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // A sequence cut off by the end of the text counts as a single byte, which also keeps the loop
  // below from reading past the end.
  if (pos + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

}  // namespace

bool SameText(std::string_view a, std::string_view b) {
  // Folding never changes a text's length, so unequal sizes settle the answer and keep std::equal
  // within `b`.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string FoldedText(std::string_view text) {
  std::string folded(text);
  std::transform(folded.begin(), folded.end(), folded.begin(), FoldCase);
  return folded;
}

// Measures each character in code page 936 but advances in UTF-8 bytes. With maxBytes 3, "a中中"
// stores 1 + 2 bytes, the next character would make 5, and the result is "a中", 4 bytes of UTF-8.
std::string CutShortText(std::string_view text, std::size_t maxBytes) {
  std::size_t stored = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t length = SequenceLength(text, pos);
    const std::size_t bytes = length == 1 ? 1 : Utf8ToCp936(text.substr(pos, length)).size();
    if (stored + bytes > maxBytes) break;
    stored += bytes;
    pos += length;
  }
  return std::string(text.substr(0, pos));
}

}  // namespace platform
