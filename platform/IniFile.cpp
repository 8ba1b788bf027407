/*
 * Holds an INI document as a list of sections, each a list of key and value pairs, and turns it to
 * and from text. Loading clears the document, reads the file and parses it through the same
 * WriteString that callers use, so lookups and duplicates follow one rule. Saving builds the whole
 * text and hands it to the atomic writer. Comments, blank lines and ignored lines are not kept, so
 * a load followed by a save drops them.
 */
#include "platform/IniFile.h"

#include <cstdint>
#include <fstream>
#include <span>
#include <utility>

#include "platform/AtomicFileWriter.h"
#include "platform/Texts.h"

namespace platform {

void TIniFile::Parse(std::string_view text) {
  sections_.clear();
  Section* current = nullptr;
  std::size_t start = 0;
  // Skips a UTF-8 byte order mark, which would otherwise stand before the '[' of the first line
  // and keep it from being seen as a section.
  if (text.starts_with("\xEF\xBB\xBF")) start = 3;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view bare = TrimBlanks(line);
    if (bare.empty() || bare.front() == ';' || bare.front() == '#') continue;
    if (bare.front() == '[') {
      const std::size_t close = bare.find(']');
      // A '[' line without a ']' is passed over and `current` stays, so the keys after it go to
      // the section before.
      if (close == std::string_view::npos) continue;
      const std::string_view name = TrimBlanks(bare.substr(1, close - 1));
      current = FindSection(name);
      if (!current) {
        sections_.push_back({std::string(name), {}});
        current = &sections_.back();
      }
      continue;
    }
    // Split at the first '=' of the untrimmed line: " a = b=c" gives the key "a" and the value "
    // b=c".
    const std::size_t equals = line.find('=');
    if (!current || equals == std::string_view::npos) continue;
    const std::string_view key = TrimBlanks(line.substr(0, equals));
    if (key.empty()) continue;
    // WriteString replaces the value of a key already in the section, so the last of two lines
    // wins, at the place of the first.
    WriteString(current->Name, key, line.substr(equals + 1));
    current = FindSection(current->Name);
  }
}

const TIniFile::Section* TIniFile::FindSection(std::string_view name) const {
  for (const Section& section : sections_)
    if (SameText(section.Name, name)) return &section;
  return nullptr;
}

TIniFile::Section* TIniFile::FindSection(std::string_view name) {
  // The const overload does the search; casting its result back is allowed because this object is
  // not const.
  return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  if (const Section* found = FindSection(section))
    for (const auto& [name, value] : found->Entries)
      if (SameText(name, key)) return value;
  return std::string(fallback);
}

bool TIniFile::HasKey(std::string_view section, std::string_view key) const {
  if (const Section* found = FindSection(section))
    for (const auto& entry : found->Entries)
      if (SameText(entry.first, key)) return true;
  return false;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  Section* found = FindSection(section);
  if (!found) {
    sections_.push_back({std::string(section), {}});
    found = &sections_.back();
  }
  // A line break in a value would start a new line of the file: the value ends there.
  const std::string_view stored = value.substr(0, value.find_first_of("\r\n"));
  for (auto& entry : found->Entries)
    if (SameText(entry.first, key)) {
      entry.second = std::string(stored);
      return;
    }
  found->Entries.emplace_back(std::string(key), std::string(stored));
}

void TIniFile::EraseKey(std::string_view section, std::string_view key) {
  if (Section* found = FindSection(section))
    std::erase_if(found->Entries, [&](const auto& entry) { return SameText(entry.first, key); });
}

std::vector<std::pair<std::string, std::string>> TIniFile::Entries(std::string_view section) const {
  const Section* found = FindSection(section);
  return found ? found->Entries : std::vector<std::pair<std::string, std::string>>{};
}

std::string TIniFile::Text() const {
  std::string out;
  for (const Section& section : sections_) {
    out += "[" + section.Name + "]\r\n";
    for (const auto& [key, value] : section.Entries) out += key + "=" + value + "\r\n";
    out += "\r\n";
  }
  return out;
}

bool TIniFile::Load(const std::string& path) {
  // Cleared first, so that each failing return leaves an empty document rather than the one held
  // before.
  sections_.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // Read in pieces: the files are small, the limit is not.
  std::string text;
  char piece[1 << 14];
  // The last piece is usually short: the read then fails, but gcount still tells how many bytes to
  // append. The loop ends when a read brings none.
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    text.append(piece, static_cast<std::size_t>(in.gcount()));
    // Checked after each piece, so the text held never exceeds the limit by more than one piece.
    if (text.size() > kIniFileMaxBytes) return false;
  }
  Parse(text);
  return true;
}

bool TIniFile::Save(const std::string& path, std::string* error) const {
  const std::string text = Text();
  return SaveFileAtomic(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

std::string IniFilePath(std::string_view folder, std::string_view fileName) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  return path + std::string(fileName);
}

std::string ReadIniValue(std::string_view section, std::string_view key, std::string_view folder,
                         std::string_view fileName) {
  TIniFile ini;
  ini.Load(IniFilePath(folder, fileName));
  return ini.ReadString(section, key);
}

bool WriteIniValue(std::string_view section, std::string_view key, std::string_view value, std::string_view fileName,
                   std::string_view folder, std::string* error) {
  const std::string path = IniFilePath(folder, fileName);
  TIniFile ini;
  ini.Load(path);
  ini.WriteString(section, key, value);
  return ini.Save(path, error);
}

}  // namespace platform
