/*
 * Matches footprint rows against a star pattern, ignoring the case of ASCII letters, and returns
 * the indexes of the rows that pass. The pattern is cut at its stars into views of the caller's
 * text. The first non-empty piece settles whether the name or the pad count is judged, and later
 * pieces are searched from where the previous match ended. CutMatchedPart shares the folded search
 * but takes no part in the row matching.
 */
#include "libraries/footprint/editor/FootprintFilter.h"

#include <algorithm>
#include <optional>

namespace fotrel {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The first position at or after `from` where `piece` occurs in `text`, letter
// case ignored.
std::optional<std::size_t> FindFolded(std::string_view text, std::string_view piece, std::size_t from) {
  // Testing `from` first keeps the unsigned subtraction from wrapping around.
  if (from > text.size() || piece.size() > text.size() - from) return std::nullopt;
  const auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), piece.begin(), piece.end(),
                              [](char a, char b) { return Lower(a) == Lower(b); });
  // An empty piece matches at `from`, which may itself be the end, so the end iterator means a
  // miss only for a non-empty piece.
  if (it == text.end() && !piece.empty()) return std::nullopt;
  return static_cast<std::size_t>(it - text.begin());
}

std::vector<std::string_view> SplitAtStars(std::string_view pattern) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t star = pattern.find('*', start);
    // Leading, trailing and doubled stars give empty pieces: "*a**b" becomes "", "a", "", "b".
    if (star == std::string_view::npos) {
      pieces.push_back(pattern.substr(start));
      return pieces;
    }
    pieces.push_back(pattern.substr(start, star - start));
    start = star + 1;
  }
}

// The end of the first piece's match in the text, or none.
std::optional<std::size_t> MatchFirst(std::string_view text, std::string_view piece, bool anchored) {
  if (anchored) {
    // With the text cut to the piece's length, position 0 is the one place a match can start.
    const auto at = FindFolded(text.substr(0, std::min(text.size(), piece.size())), piece, 0);
    if (!at || *at != 0) return std::nullopt;
    return piece.size();
  }
  const auto at = FindFolded(text, piece, 0);
  if (!at) return std::nullopt;
  return *at + piece.size();
}

}  // namespace

std::string CutMatchedPart(std::string_view piece, std::string_view text) {
  const auto at = FindFolded(text, piece, 0);
  if (!at) return "*";
  return std::string(text.substr(*at + piece.size()));
}

bool FootprintRowMatches(std::string_view pattern, const TFootprintRow& row) {
  if (pattern.empty() || pattern == "*") return true;
  const std::vector<std::string_view> pieces = SplitAtStars(pattern);
  const bool anchored = pattern.front() != '*';
  std::size_t first = 0;
  while (first < pieces.size() && pieces[first].empty()) ++first;
  if (first == pieces.size()) return true;  // stars only
  std::string_view text = row.Name;
  std::optional<std::size_t> end = MatchFirst(text, pieces[first], anchored);
  if (!end) {
    text = row.Pads;
    end = MatchFirst(text, pieces[first], anchored);
    if (!end) return false;
  }
  // With "r*5" on the name "R0505", "r" ends at 1 and "5" is found at 2, so `end` becomes 3. A
  // miss here rejects the row without turning to the pad count.
  for (std::size_t i = first + 1; i < pieces.size(); ++i) {
    if (pieces[i].empty()) continue;
    const auto at = FindFolded(text, pieces[i], *end);
    if (!at) return false;
    end = *at + pieces[i].size();
  }
  return true;
}

std::vector<std::size_t> FilterFootprintRows(std::string_view pattern, const std::vector<TFootprintRow>& rows) {
  std::vector<std::size_t> listed;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (FootprintRowMatches(pattern, rows[i])) listed.push_back(i);
  return listed;
}

}  // namespace fotrel
