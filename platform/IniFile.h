#pragma once
// INI files with the semantics the suite's INI files were written for: "[section]"
// lines and "key=value" lines, section and key names matched without regard to
// ASCII case, values kept raw (as they stand after the '='), a missing value
// reading as empty (or as the caller's fallback). Used by "MailSet.Ini" of the
// report mail and by the installer's "SetUp.Ini" and "UnInstall.Ini".

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The most bytes of an INI file that are read; a larger file is taken as empty.
inline constexpr std::size_t kIniFileMaxBytes = 16u << 20;

// A small INI document held in memory; the order of the file is kept on writing.
class TIniFile {
 public:
  // Reads INI text: "[section]" lines, "key=value" lines (blanks around the key
  // dropped, the value as it stands), comments starting with ';' or '#'. Lines of
  // no such form, and keys before the first section, are ignored. A section named
  // twice is one section; a key named twice keeps its last value.
  void Parse(std::string_view text);
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
  bool HasKey(std::string_view section, std::string_view key) const;
  // Sets the value (a new key goes to the end of its section, a new section to the
  // end of the document). A value is cut at its first line break.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void EraseKey(std::string_view section, std::string_view key);
  // The keys and values of a section in file order (none without the section).
  std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;
  // The document as INI text, CR LF line ends.
  std::string Text() const;

  // Reads `path`; false (and an empty document) when it is missing, unreadable or
  // larger than kIniFileMaxBytes.
  bool Load(const std::string& path);
  // Writes the document atomically (a new file beside the old, renamed over it).
  bool Save(const std::string& path, std::string* error = nullptr) const;

 private:
  struct Section {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Entries;
  };
  const Section* FindSection(std::string_view name) const;
  Section* FindSection(std::string_view name);
  std::vector<Section> sections_;
};

// The path of `fileName` in `folder`: a '/' is put between them unless the folder
// ends with one; an empty folder leaves the name as it is.
std::string IniFilePath(std::string_view folder, std::string_view fileName);

// Opens folder + file name, reads one value and closes it: the value, or an empty
// text when the file, the section or the key is missing.
std::string ReadIniValue(std::string_view section, std::string_view key, std::string_view folder,
                         std::string_view fileName);

// Opens folder + file name (an empty document when it is missing), sets one value
// and writes the file back atomically. False, with the reason in `error`, when the
// file cannot be written.
bool WriteIniValue(std::string_view section, std::string_view key, std::string_view value, std::string_view fileName,
                   std::string_view folder, std::string* error = nullptr);

}  // namespace platform
