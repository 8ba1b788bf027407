#pragma once
// The engineering-change (ECO) file that the board editor writes while a board is
// edited and the schematic editor applies to its sheets: the one definition of its
// layout, the bytes of each of its parts, and its reader.
//
// A text file in code page 936, every line ended by CR LF:
//   - the header line "ECOHEAD=Zentrio Eco File|FileName=<document path>|DateTime=<date>|";
//   - records: the keyword line, the argument line (the fields of the kind joined by
//     '|', none before the first or after the last) and an empty line;
//   - renumbering blocks: "STARTSORTCOMPONENTDESIGNATOR", one line "old|new" per
//     renamed component, "ENDSORTCOMPONENTDESIGNATOR" and an empty line.
// A field cannot hold '|' or a line break: the writer refuses such a text rather than
// write a line that reads back as other fields or other records. Fields are split
// after the line is decoded, since a double-byte character of code page 936 may have
// '|' (0x7C) as its second byte.

#include <string>
#include <string_view>
#include <vector>

#include "board/editor/netlist/EcoModifyData.h"

namespace board {

inline constexpr std::string_view kEcoHeadPrefix = "ECOHEAD=Zentrio Eco File|FileName=";
inline constexpr std::string_view kEcoDateMark = "|DateTime=";
inline constexpr std::string_view kEcoSortStart = "STARTSORTCOMPONENTDESIGNATOR";
inline constexpr std::string_view kEcoSortEnd = "ENDSORTCOMPONENTDESIGNATOR";

// One unit of the file after its header: a keyword record, or a renumbering block.
struct TEcoEntry {
  bool IsSortBlock = false;
  TEcoModifyData Record;                  // a keyword record (IsSortBlock false)
  std::vector<TEcoModifyData> SortLines;  // a block's lines, kinds (component, designator sort line)
  bool operator==(const TEcoEntry&) const = default;
};

struct TEcoFile {
  std::string DocumentPath;
  std::string DateTime;
  std::vector<TEcoEntry> Entries;
  bool operator==(const TEcoFile&) const = default;
};

// A text that can stand as a field: no '|', no carriage return, no line feed.
bool IsEcoFieldText(std::string_view text);
// Whether the record is a kind of the file whose fields are all field texts; else
// false with the reason in `error`.
bool CheckEcoRecord(const TEcoModifyData& record, std::string* error = nullptr);

// The bytes of each part as the file holds them (code page 936, CR LF). The texts
// must be fit (IsEcoFieldText, a document path without a line break).
std::string EcoHeaderBytes(std::string_view documentPath, std::string_view date);
// A keyword record's three lines; a renumbering line's line alone.
std::string EcoRecordBytes(const TEcoModifyData& record);
std::string EcoSortStartBytes();
std::string EcoSortEndBytes();  // the end line and the empty line
std::string EcoFileBytes(const TEcoFile& file);

// Reads a whole file's bytes. Keywords are matched without regard to letter case;
// lines may end in LF alone; empty lines between records are passed over. Refused,
// with the line and the reason in `error` and `file` left as it was: a first line
// that is no header, a line where a record should start that is no keyword, an
// argument line with another number of fields than its kind has, a record not closed
// by its empty line, a block without its end line, a carriage return inside a line,
// and a file that ends inside a line or a record.
bool ParseEcoFile(std::string_view bytes, TEcoFile& file, std::string* error = nullptr);
// The same for a file on disk; the error names the file.
bool ReadEcoFile(const std::string& path, TEcoFile& file, std::string* error = nullptr);

}  // namespace board
