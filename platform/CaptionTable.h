#pragma once
// Caption tables: the numbered captions of the programs' windows and dialogs in
// one interface language. There is one table per language and program family in
// System/languages/ of the program folder, "Tessaravonk_<language>.cap" for the
// board programs and "Orvellianth_<language>.cap" for the schematic programs.
// A table is data only: it is read, never loaded or run.
//
// The table is a UTF-8 text. Lines end in LF (a CR before it is dropped); a
// UTF-8 byte-order mark at the very start is skipped. Each line is one of
//   - empty, or a comment whose first byte is '#';
//   - an entry: the id in decimal digits (0..65535, no sign, no blanks), one tab,
//     and the caption, which is the rest of the line as it stands (leading and
//     trailing blanks included; a caption cannot hold a line break).
// Anything else (a line without the tab, an id that is no such number, an id
// given twice, a file over kCaptionTableMaxBytes) makes the whole table damaged:
// nothing of it is read. Bytes that are not UTF-8 become U+FFFD. A caption is cut
// to its first kCaptionMaxChars characters, never inside a character.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class CaptionFamily : std::uint8_t { Board, Schematic };

// The most characters (code points) of one caption.
inline constexpr std::size_t kCaptionMaxChars = 253;
inline constexpr std::size_t kCaptionTableMaxBytes = 4u << 20;
// The folder of the tables, relative to the program folder.
inline constexpr std::string_view kCaptionFolder = "System\\languages\\";

class CaptionTable {
 public:
  // Reads a table's bytes. False for a damaged table, which then holds nothing.
  bool Parse(std::string_view bytes);
  // The caption of an id, or nullptr when the table has none.
  const std::string* Find(std::uint32_t id) const;
  std::size_t Count() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  std::vector<std::pair<std::uint16_t, std::string>> entries_;  // sorted by id
};

// A language name that may form a table's path: 1..64 ASCII letters and digits,
// as the language list shows them ("English", "SimpleChinese"). Names with a path
// separator, a dot or anything else form no path.
bool IsPlainLanguageName(std::string_view language);

// "Tessaravonk_English.cap" / "Orvellianth_English.cap"; empty for a name that is
// not plain.
std::string CaptionTableName(CaptionFamily family, std::string_view language);

enum class CaptionLoad : std::uint8_t {
  Loaded,      // the table was read
  BadName,     // the language name is not plain: no path formed, nothing read
  Missing,     // no file of that name
  Unreadable,  // the file is there but cannot be read, or is damaged
};

// Reads the family's table of the language from the program folder into `table`
// (left empty unless Loaded). `path` receives the path on disk (the path looked
// for when the file is missing; empty for a bad name).
CaptionLoad LoadCaptionTable(CaptionFamily family, std::string_view language, CaptionTable& table,
                             std::string* path = nullptr);

// The message of a missing table: its path and
// " Not Find! The Dialog will use the default language".
std::string MissingCaptionTableMessage(std::string_view path);

// The boxes a dialog shows when its table cannot be taken. A missing table shows
// its path followed by `MissingSuffix`, in an error box with an OK button (the
// caption "Error") or, when `MissingAsError` is false, in a plain message. An
// unreadable table shows `Unreadable` in an error box, or nothing when it is
// empty. A bad name is always silent.
struct CaptionFailureTexts {
  std::string_view MissingSuffix;
  bool MissingAsError = true;
  std::string_view Unreadable;
};
// Most dialogs: the missing table named with MissingCaptionTableMessage, an
// unreadable one silent.
inline constexpr CaptionFailureTexts kDefaultCaptionFailures{" Not Find! The Dialog will use the default language",
                                                             true, {}};

// What a dialog does to take its captions: reads the table, and for each id of
// `ids` that the table holds, in their order, calls apply(index in ids, caption).
// An id the table lacks leaves its control's built-in caption. A table that
// cannot be taken keeps every built-in caption and shows the box of
// `failures`. The table is released before the call returns.
CaptionLoad ApplyCaptions(CaptionFamily family, std::string_view language, std::span<const std::uint32_t> ids,
                          const std::function<void(std::size_t, const std::string&)>& apply,
                          const CaptionFailureTexts& failures = kDefaultCaptionFailures);

}  // namespace platform
