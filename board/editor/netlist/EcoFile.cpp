/*
 * Turns ECO entries into file bytes and back. Writing joins small pieces, each encoded and ended
 * by the same helper, without checking the texts, so CheckEcoRecord has to pass first. Reading
 * pulls decoded lines from a cursor, lets the layout found for a keyword decide how many fields
 * the argument line has, and stops at the first fault with its line number. Both directions rely
 * on the same record layouts.
 */
#include "board/editor/netlist/EcoFile.h"

#include <cstdint>
#include <utility>

#include "platform/CodePage936.h"
#include "platform/RecordReader.h"
#include "platform/Texts.h"

namespace board {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string Line(std::string_view text) { return platform::Utf8ToCp936(text) + std::string(kLineEnd); }

// The file's lines, one at a time: the text of a line (decoded, without its line
// end), the end of the file, or bytes that end without a line end.
class LineCursor {
 public:
  // End is reported only at a line boundary; Damaged means that bytes were left but did not form a
  // proper line.
  enum class Got : std::uint8_t { Line, End, Damaged };

  explicit LineCursor(std::string_view bytes) : bytes_(bytes) {}

  Got Next(std::string& line) {
    if (start_ >= bytes_.size()) return Got::End;
    ++number_;
    // Searching the undecoded bytes is sound here, because the second byte of a code page 936
    // character is never below 0x40 and so cannot look like a line feed or carriage return.
    const std::size_t end = bytes_.find('\n', start_);
    if (end == std::string_view::npos) {
      reason_ = "the file ends inside the line";
      return Got::Damaged;
    }
    std::string_view raw = bytes_.substr(start_, end - start_);
    start_ = end + 1;
    // Only one carriage return belongs to the line end. A line ending in two keeps the first,
    // which the next test refuses.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (raw.find('\r') != std::string_view::npos) {
      reason_ = "a carriage return inside the line";
      return Got::Damaged;
    }
    line = platform::Cp936ToUtf8(raw);
    return Got::Line;
  }

  std::size_t Number() const { return number_; }
  const std::string& Reason() const { return reason_; }

 private:
  // A view only: the caller's bytes must outlive the cursor.
  std::string_view bytes_;
  std::size_t start_ = 0;
  std::size_t number_ = 0;
  std::string reason_;
};

// Gives one field more than there are bars: "a||b" yields "a", "" and "b", and an empty line
// yields one empty field. The views point into `line`, which must stay unchanged while they are
// used.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t bar = line.find('|');
    fields.push_back(line.substr(0, bar));
    if (bar == std::string_view::npos) return fields;
    line.remove_prefix(bar + 1);
  }
}

// Always returns false, so a caller can report and leave in one statement.
bool Fail(const LineCursor& lines, const std::string& reason, std::string* error) {
  if (error) *error = "line " + std::to_string(lines.Number()) + ": " + reason;
  return false;
}

// Fills the record of the layout from its argument line; false when the line has
// another number of fields.
bool FillRecord(const TEcoRecordLayout& layout, std::string_view line, TEcoModifyData& record) {
  const auto fields = SplitFields(line);
  // The count is checked before the record is touched and before it serves as an index into the
  // layout's fields.
  if (fields.size() != layout.FieldCount) return false;
  record.ClearRecord();
  record.SetObjectKind(layout.ObjectKind);
  record.SetChangeKind(layout.ChangeKind);
  for (std::size_t i = 0; i < fields.size(); ++i) record.SetField(layout.Fields[i], fields[i]);
  return true;
}

std::string FieldCountReason(const TEcoRecordLayout& layout, std::string_view what) {
  return std::string(what) + " needs " + std::to_string(layout.FieldCount) + " fields separated by '|'";
}

// The prefix must match exactly, letter case included, unlike the keywords of the records.
bool ParseHeader(std::string_view line, TEcoFile& file) {
  if (line.substr(0, kEcoHeadPrefix.size()) != kEcoHeadPrefix || line.size() <= kEcoHeadPrefix.size() ||
      line.back() != '|') {
    return false;
  }
  const std::string_view rest = line.substr(kEcoHeadPrefix.size(), line.size() - kEcoHeadPrefix.size() - 1);
  // The last mark is taken, so a document path that itself contains "|DateTime=" stays whole. From
  // "a|DateTime=b|DateTime=c" the path is "a|DateTime=b" and the date "c".
  const std::size_t mark = rest.rfind(kEcoDateMark);
  if (mark == std::string_view::npos) return false;
  file.DocumentPath.assign(rest.substr(0, mark));
  file.DateTime.assign(rest.substr(mark + kEcoDateMark.size()));
  return true;
}

}  // namespace

bool IsEcoFieldText(std::string_view text) { return text.find_first_of("|\r\n") == std::string_view::npos; }

// Only the fields named by the layout are examined, and the first unfit one ends the check with
// its text in the error.
bool CheckEcoRecord(const TEcoModifyData& record, std::string* error) {
  const TEcoRecordLayout* layout = FindEcoLayout(record.GetObjectKind(), record.GetChangeKind());
  if (!layout) {
    if (error) {
      *error = "no ECO record has object kind " + std::to_string(record.GetObjectKind()) + " and change kind " +
               std::to_string(record.GetChangeKind());
    }
    return false;
  }
  for (std::uint8_t i = 0; i < layout->FieldCount; ++i) {
    const std::string& text = record.GetField(layout->Fields[i]);
    if (!IsEcoFieldText(text)) {
      if (error) *error = "the text \"" + text + "\" holds a '|' or a line break, which an ECO field cannot hold";
      return false;
    }
  }
  return true;
}

std::string EcoHeaderBytes(std::string_view documentPath, std::string_view date) {
  return Line(std::string(kEcoHeadPrefix) + std::string(documentPath) + std::string(kEcoDateMark) + std::string(date) +
              "|");
}

std::string EcoRecordBytes(const TEcoModifyData& record) {
  const std::string keyword = record.GetKeyword();
  // A record without a keyword is a line of a renumbering block. It gets no empty line, since the
  // block is closed as a whole by EcoSortEndBytes.
  if (keyword.empty()) return Line(record.GetArguments());
  return Line(keyword) + Line(record.GetArguments()) + std::string(kLineEnd);
}

std::string EcoSortStartBytes() { return Line(kEcoSortStart); }

std::string EcoSortEndBytes() { return Line(kEcoSortEnd) + std::string(kLineEnd); }

// Entries are written in list order, and nothing is checked on the way.
std::string EcoFileBytes(const TEcoFile& file) {
  std::string bytes = EcoHeaderBytes(file.DocumentPath, file.DateTime);
  for (const TEcoEntry& entry : file.Entries) {
    if (!entry.IsSortBlock) {
      bytes += EcoRecordBytes(entry.Record);
      continue;
    }
    bytes += EcoSortStartBytes();
    for (const TEcoModifyData& line : entry.SortLines) bytes += EcoRecordBytes(line);
    bytes += EcoSortEndBytes();
  }
  return bytes;
}

bool ParseEcoFile(std::string_view bytes, TEcoFile& file, std::string* error) {
  using Got = LineCursor::Got;
  LineCursor lines(bytes);
  // Everything is collected here and moved to the caller only at the end, so a refusal leaves
  // `file` untouched.
  TEcoFile read;
  std::string line;
  Got got = lines.Next(line);
  if (got == Got::End) return Fail(lines, "the file is empty, it has no ECO header", error);
  if (got == Got::Damaged) return Fail(lines, lines.Reason(), error);
  if (!ParseHeader(line, read)) return Fail(lines, "no ECO header (\"" + std::string(kEcoHeadPrefix) + "...\")", error);

  // The empty line that closes a record or a block.
  const auto closing = [&](std::string_view what) {
    // This overwrites `line`, so nothing may need the previous line's text after the call.
    const Got next = lines.Next(line);
    if (next == Got::Damaged) return Fail(lines, lines.Reason(), error);
    if (next == Got::End)
      return Fail(lines, "the file ends before the empty line that closes the " + std::string(what), error);
    if (!line.empty()) return Fail(lines, "the " + std::string(what) + " is not closed by an empty line", error);
    return true;
  };

  for (;;) {
    got = lines.Next(line);
    if (got == Got::End) break;
    if (got == Got::Damaged) return Fail(lines, lines.Reason(), error);
    // Empty lines are skipped only here, between entries; inside a record or a block they count.
    if (line.empty()) continue;

    TEcoEntry entry;
    if (platform::SameText(line, kEcoSortStart)) {
      entry.IsSortBlock = true;
      // One layout serves every line of the block, and the direct dereference relies on the lookup
      // finding this pair of kinds.
      const TEcoRecordLayout& layout = *FindEcoLayout(kEcoComponent, kEcoDesignatorSortLine);
      for (;;) {
        got = lines.Next(line);
        if (got == Got::Damaged) return Fail(lines, lines.Reason(), error);
        if (got == Got::End) {
          return Fail(lines, "the file ends inside a renumbering block, before \"" + std::string(kEcoSortEnd) + "\"",
                      error);
        }
        // The end mark is tested before the fields are split, as it would otherwise be refused as
        // a renumbering line. An empty line gets no such exception: it gives one field where
        // "old|new" needs two.
        if (platform::SameText(line, kEcoSortEnd)) break;
        TEcoModifyData record;
        if (!FillRecord(layout, line, record))
          return Fail(lines, FieldCountReason(layout, "a renumbering line"), error);
        entry.SortLines.push_back(std::move(record));
      }
      if (!closing("renumbering block")) return false;
    } else {
      const TEcoRecordLayout* layout = FindEcoLayoutByKeyword(line);
      if (!layout) return Fail(lines, "\"" + line + "\" is no ECO record", error);
      // Taken from the layout because `line` is about to receive the arguments; messages therefore
      // show the layout's spelling, not the file's.
      const std::string keyword(layout->Keyword);
      got = lines.Next(line);
      if (got == Got::Damaged) return Fail(lines, lines.Reason(), error);
      if (got == Got::End) return Fail(lines, "the file ends before the argument line of " + keyword, error);
      if (!FillRecord(*layout, line, entry.Record)) return Fail(lines, FieldCountReason(*layout, keyword), error);
      // The empty line is required even after the last record, so a file cut off right behind an
      // argument line is refused.
      if (!closing(keyword + " record")) return false;
    }
    read.Entries.push_back(std::move(entry));
  }
  file = std::move(read);
  return true;
}

bool ReadEcoFile(const std::string& path, TEcoFile& file, std::string* error) {
  std::vector<std::uint8_t> bytes;
  std::string why;
  if (!platform::ReadFileBytes(path, bytes, &why)) {
    if (error) *error = path + ": " + why;
    return false;
  }
  // The view borrows the vector's bytes, which live until the parse has finished. The parser's
  // reason goes to `why` first so that the path can be put before it.
  if (!ParseEcoFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file, &why)) {
    if (error) *error = path + ": " + why;
    return false;
  }
  return true;
}

}  // namespace board
