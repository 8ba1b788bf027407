/*
 * Decides whether a text matches a search, builds the replaced text and keeps the list of hits.
 * Replaced asks Matches first and trims through the same Core, so it changes only texts that the
 * search finds.
 */
#include "schematic/model/FoundText.h"

#include "platform/Texts.h"

namespace schematic {

namespace {

// Control characters count as blanks too. Without the cast, bytes from 128 up could be negative
// and pass as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The text without the blanks around it, and where that part starts.
std::string_view Core(std::string_view text, bool trim, std::size_t& start) {
  start = 0;
  if (!trim) return text;
  while (start < text.size() && IsBlank(text[start])) ++start;
  // For a text of blanks only, start has reached the size and the result is empty.
  std::size_t end = text.size();
  while (end > start && IsBlank(text[end - 1])) --end;
  return text.substr(start, end - start);
}

}  // namespace

bool TTextSearch::Matches(std::string_view text) const {
  std::size_t at = 0;
  const std::string_view core = Core(text, Trim, at);
  const std::string_view wanted = Core(Search, Trim, at);
  if (Whole == 1) return platform::SameText(core, wanted);
  // An empty search is found at position 0 of any text, so it matches everything.
  return platform::FoldedText(core).find(platform::FoldedText(wanted)) != std::string::npos;
}

std::string TTextSearch::Replaced(std::string_view text, std::string_view replacement) const {
  if (!Matches(text)) return std::string(text);
  std::size_t start = 0;
  const std::string_view core = Core(text, Trim, start);
  std::size_t unused = 0;
  const std::string_view wanted = Core(Search, Trim, unused);
  // The blanks around the core are kept: replacing R1 by R2 in "  R1 " gives "  R2 ".
  std::string result(text.substr(0, start));
  // An empty search would never move from forward and the loop would not end, so the core goes
  // back unchanged.
  if (Whole == 1 || wanted.empty()) {
    result.append(Whole == 1 ? replacement : core);
  } else {
    // Folding keeps every byte where it is, so positions found in the folded text
    // are those of the text itself.
    const std::string folded = platform::FoldedText(core);
    const std::string foldedWanted = platform::FoldedText(wanted);
    std::size_t from = 0;
    for (std::size_t hit = folded.find(foldedWanted); hit != std::string::npos;
         hit = folded.find(foldedWanted, from)) {
      result.append(core.substr(from, hit - from));
      result.append(replacement);
      // Continues behind the hit in the source, so the replacement is not searched: "aaa" with
      // "aa" replaced by "b" gives "ba".
      from = hit + wanted.size();
    }
    result.append(core.substr(from));
  }
  result.append(text.substr(start + core.size()));
  return result;
}

void TFindTextsys::Add(const TFoundText* record) {
  if (record != nullptr) Items.push_back(*record);
}

const TFoundText* TFindTextsys::GetItem(std::int32_t index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  // Points into the vector, so it is valid only until the next Add or Clear.
  return &Items[static_cast<std::size_t>(index)];
}

}  // namespace schematic
