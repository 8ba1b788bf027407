// Caption tables of the interface languages. A table is taken exactly when every
// line is blank, a comment or a decimal id up to 65535 with a tab, and no id comes
// twice; a refused table holds nothing. A taken table holds one caption for each
// entry line, each well-formed UTF-8 of at most 253 characters.
#include <set>
#include <string>
#include <string_view>

#include "fuzz/FuzzContract.h"
#include "platform/CaptionTable.h"
#include "platform/CodePage936.h"

namespace {

// The ids of the entry lines, or false when a line is neither entry, comment nor blank
// or an id comes twice.
bool EntryIds(std::string_view text, std::set<std::uint32_t>& ids) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0 || tab > 5) return false;
    std::uint32_t id = 0;
    for (char c : line.substr(0, tab)) {
      if (c < '0' || c > '9') return false;
      id = id * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (id > 0xFFFF || !ids.insert(id).second) return false;
  }
  return true;
}

std::size_t Characters(const std::string& caption) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < caption.size(); ++count) {
    const std::size_t length =
        platform::Utf8SequenceLength(reinterpret_cast<const unsigned char*>(caption.data()) + i, caption.size() - i);
    fuzz::Check(length != 0, "a caption is not well-formed UTF-8");
    i += length;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::CaptionTable table;
  const bool ok = table.Parse(text);
  std::set<std::uint32_t> ids;
  const bool form = EntryIds(text, ids);
  fuzz::Check(ok == form, "the table was taken or refused against its form");
  if (!ok) {
    fuzz::Check(table.Count() == 0, "a refused table holds captions");
    return 0;
  }
  fuzz::Check(table.Count() == ids.size(), "the table holds another number of captions than it has entries");
  for (std::uint32_t id : ids) {
    const std::string* caption = table.Find(id);
    fuzz::Check(caption != nullptr, "an entry's id finds no caption");
    fuzz::Check(Characters(*caption) <= platform::kCaptionMaxChars, "a caption is longer than 253 characters");
  }
  return 0;
}
