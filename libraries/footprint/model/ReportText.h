#pragma once
// The text of the footprint editor's reports: lines of 8-bit characters (code
// page 936), each ended by one space and CR LF, saved atomically so that a failed
// write never leaves a partial report.

#include <ctime>
#include <string>
#include <string_view>

namespace fotrel {

class TReportText {
 public:
  // The text, one space and the line break.
  void Line(std::string_view text);
  // The text alone, without an ending.
  void Append(std::string_view text);
  // The text followed by spaces up to the width; nothing added to a text as long
  // as the width or longer (lengths in code page 936 bytes).
  void Cell(std::string_view text, std::size_t width);
  // The report so far, UTF-8.
  const std::string& Text() const { return Content; }
  // Writes the report in code page 936 to the path, replacing the file atomically.
  bool Save(const std::string& path, std::string* error) const;

 private:
  std::string Content;
};

// Length of a UTF-8 text in code page 936 bytes, as the reports count columns.
std::size_t StoredLength(std::string_view text);

// The local time now, and its date and time texts as the reports show them.
std::tm LocalNow();
std::string ShortDate(const std::tm& when);
std::string LongTime(const std::tm& when);

}  // namespace fotrel
