#pragma once
// The files of the bill of materials: the fixed-width text report, the plain CSV
// and the CSV shaped by an export template. Each takes the table as the dialog's
// main list shows it (shown columns in order, rows after grouping). Lines end in
// CR LF. Files are written whole to a temporary file and renamed over the old
// one, so a failed write leaves the old file as it was.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace reports {

// A table as shown: the column captions and the rows of texts (cell 0 is the
// row's caption, cell k its k-th sub-item).
struct TBomTable {
  std::vector<std::string> Captions;
  std::vector<std::vector<std::string>> Rows;
};

// The date and time texts a file is stamped with.
struct TReportStamp {
  std::string Date;
  std::string Time;
  // The local date and time now, in the suite's short date and long time forms.
  static TReportStamp Now();
};

// The field width of the text report less its 5 spaces: the longest caption or
// cell text of the whole table; 0 when there is none or all are empty.
std::size_t ColumnWidth(const TBomTable& table);

// The text report of `rows` (all rows, or the selected one), the width taken over
// the whole table. Empty when the table has no columns or no text.
std::string ReportText(const TBomTable& table, const std::vector<std::vector<std::string>>& rows,
                       std::string_view documentPath, const TReportStamp& stamp);

// The plain CSV: the captions, quoted and separated by "," but the last one bare;
// then each row, every cell quoted and followed by ",". Lines of any length.
std::string PlainCsvText(const std::vector<std::string>& captions, const std::vector<std::vector<std::string>>& rows);

// An export template: an optional title, header keys and the names of the
// columns to export.
class TExportTemplate {
 public:
  std::string Title;
  std::vector<std::string> Keys;
  std::vector<std::string> Columns;

  void Clear();
  // Takes one line of a template file.
  void ParseLine(std::string_view line);
  // Takes a whole template file's bytes, line by line (CR LF, LF or CR).
  void ParseText(std::string_view text);
  std::int32_t GetKeyCount() const { return static_cast<std::int32_t>(Keys.size()); }
  std::string GetKey(std::int32_t index) const;
  std::int32_t GetColumnCount() const { return static_cast<std::int32_t>(Columns.size()); }
  std::string GetColumn(std::int32_t index) const;
  std::int32_t GetEntryCount() const { return GetKeyCount() + GetColumnCount(); }

 private:
  static std::size_t CountAssignments(std::string_view line);
  static bool HasColumnsKey(std::string_view line);
  static std::string KeyOfLine(std::string_view line);
  void AddColumnsOfLine(std::string_view line);
};

// The template export of `table` to the file `filePath`.
std::string TemplateExportText(const TExportTemplate& layout, const TBomTable& table, std::string_view filePath,
                               const TReportStamp& stamp);

// Writes `content` as the file `path`, atomically; false with the system's reason.
bool WriteReportFile(const std::string& path, std::string_view content, std::string* error);

// The file name of a path without its folder.
std::string FileNameOnly(std::string_view path);

}  // namespace reports
