/*
 * Finds the caption file of one language and program family, turns its text into a sorted list of
 * ids and captions, and hands the wanted captions to the caller. ApplyCaptions drives the whole
 * path: LoadCaptionTable builds the file name, resolves and reads it, CaptionTable::Parse checks
 * and stores the entries, and Find looks each id up. A failure at any step leaves the table empty
 * and comes back as a CaptionLoad value, which also decides the message box.
 */
#include "platform/CaptionTable.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/CodePage936.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordReader.h"

namespace platform {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The caption as kept: undecodable bytes replaced, at most kCaptionMaxChars characters.
std::string KeptCaption(std::string_view text) {
  std::string kept;
  // Only a first estimate: a bad byte grows from one byte to the three of U+FFFD, so the string
  // may still have to grow.
  kept.reserve(std::min(text.size(), kCaptionMaxChars * 4));
  std::size_t chars = 0;
  while (!text.empty() && chars < kCaptionMaxChars) {
    const std::size_t length = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    if (length == 0) {
      kept += kReplacement;
      // Dropping a single byte lets the next one be tried as a start, so each bad byte costs one
      // character of the limit.
      text.remove_prefix(1);
    } else {
      kept.append(text.substr(0, length));
      text.remove_prefix(length);
    }
    ++chars;
  }
  return kept;
}

bool ParseId(std::string_view digits, std::uint16_t& id) {
  // Five digits reach at most 99999, so the sum below cannot overflow. Leading zeros count as
  // digits: "00007" is 7, but "000007" is refused.
  if (digits.empty() || digits.size() > 5) return false;
  std::uint32_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (value > 0xFFFF) return false;
  id = static_cast<std::uint16_t>(value);
  return true;
}

}  // namespace

bool CaptionTable::Parse(std::string_view bytes) {
  entries_.clear();
  if (bytes.size() > kCaptionTableMaxBytes) return false;
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  std::vector<std::pair<std::uint16_t, std::string>> entries;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // A last line without LF takes all that is left, which ends the loop.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t tab = line.find('\t');
    std::uint16_t id = 0;
    if (tab == std::string_view::npos || !ParseId(line.substr(0, tab), id)) return false;
    // The first tab separates, so later tabs belong to the caption. A tab at the end of the line
    // gives an empty caption, which is still an entry.
    entries.emplace_back(id, KeptCaption(line.substr(tab + 1)));
  }
  // Find's binary search needs this order, and it puts equal ids side by side for the duplicate
  // check below.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < entries.size(); ++i)
    if (entries[i - 1].first == entries[i].first) return false;
  entries_ = std::move(entries);
  return true;
}

// The id is compared at its full 32 bits, so 65537 finds nothing rather than matching entry 1. The
// pointer is good only until the next Parse or Clear.
const std::string* CaptionTable::Find(std::uint32_t id) const {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                   [](const auto& entry, std::uint32_t key) { return entry.first < key; });
  return it != entries_.end() && it->first == id ? &it->second : nullptr;
}

bool IsPlainLanguageName(std::string_view language) {
  if (language.empty() || language.size() > 64) return false;
  return std::all_of(language.begin(), language.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

std::string CaptionTableName(CaptionFamily family, std::string_view language) {
  if (!IsPlainLanguageName(language)) return std::string();
  std::string name = family == CaptionFamily::Board ? "Tessaravonk_" : "Orvellianth_";
  name += language;
  name += ".cap";
  return name;
}

CaptionLoad LoadCaptionTable(CaptionFamily family, std::string_view language, CaptionTable& table,
                             std::string* path) {
  table.Clear();
  if (path) path->clear();
  const std::string name = CaptionTableName(family, language);
  if (name.empty()) return CaptionLoad::BadName;
  const std::optional<std::string> resolved = ResolvePath(std::string(kCaptionFolder) + name);
  if (!resolved) return CaptionLoad::BadName;
  // Set before the file is looked for, so that a Missing result can still name the path.
  if (path) *path = *resolved;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(*resolved, error);
  if (!std::filesystem::exists(status)) return CaptionLoad::Missing;
  if (!std::filesystem::is_regular_file(status)) return CaptionLoad::Unreadable;
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(*resolved, bytes)) return CaptionLoad::Unreadable;
  // The view borrows `bytes`; Parse copies the captions into its own strings, so the buffer may go
  // at return.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return table.Parse(text) ? CaptionLoad::Loaded : CaptionLoad::Unreadable;
}

std::string MissingCaptionTableMessage(std::string_view path) {
  return std::string(path) + std::string(kDefaultCaptionFailures.MissingSuffix);
}

namespace {

// The box `failures` gives for a load result (nothing for Loaded or BadName).
void ShowCaptionFailure(CaptionLoad result, std::string_view path, const CaptionFailureTexts& failures) {
  if (result == CaptionLoad::Missing) {
    const std::string text = std::string(path) + std::string(failures.MissingSuffix);
    if (failures.MissingAsError) {
      ShowMessageBox(text, "Error", MsgIcon::Error, MsgButtons::OK);
    } else {
      ShowMessage(text);
    }
  } else if (result == CaptionLoad::Unreadable && !failures.Unreadable.empty()) {
    ShowMessageBox(failures.Unreadable, "Error", MsgIcon::Error, MsgButtons::OK);
  }
}

}  // namespace

CaptionLoad ApplyCaptions(CaptionFamily family, std::string_view language, std::span<const std::uint32_t> ids,
                          const std::function<void(std::size_t, const std::string&)>& apply,
                          const CaptionFailureTexts& failures) {
  CaptionTable table;
  std::string path;
  const CaptionLoad result = LoadCaptionTable(family, language, table, &path);
  ShowCaptionFailure(result, path, failures);
  if (result != CaptionLoad::Loaded) return result;
  // An id listed twice is applied twice, once per index. The caption belongs to the local table,
  // so `apply` must copy what it wants to keep.
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (const std::string* caption = table.Find(ids[i])) apply(i, *caption);
  return result;
}

}  // namespace platform
