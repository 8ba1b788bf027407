/*
 * Builds the contents of the bill-of-materials files as strings and hands finished bytes to the
 * platform layer to be saved. ReportText, PlainCsvText and TemplateExportText touch no file;
 * WriteReportFile is the step that reaches the disk. The date and time come in as a TReportStamp,
 * so the same input gives the same text. A TExportTemplate is filled first, by ParseText or
 * ParseLine, and TemplateExportText then matches its column names against the table's captions.
 */
#include "plugins/reports/BomFiles.h"

#include <chrono>
#include <ctime>
#include <span>

#include "platform/RecordWriter.h"
#include "platform/Texts.h"

namespace reports {

namespace {
constexpr std::string_view kEol = "\r\n";

// Only lengthens: a line already at or beyond `length` stays uncut.
void PadTo(std::string& line, std::size_t length) {
  if (line.size() < length) line.append(length - line.size(), ' ');
}

void AppendPadded(std::string& out, const std::vector<std::string>& cells, std::size_t width) {
  std::string line;
  for (std::size_t k = 0; k < cells.size(); ++k) {
    line += cells[k];
    // Pads to the end of column k counted from the start of the line, not by a fixed amount per
    // cell. With width 8, "R1" is filled up to 8, "10k" starts at 8 and the line is filled up to
    // 16.
    PadTo(line, (k + 1) * width);
  }
  out += line;
  out += kEol;
}
}  // namespace

TReportStamp TReportStamp::Now() {
  // The clock is read once, so that the date and the time belong to the same moment even around
  // midnight.
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char date[32] = {};
  char time[32] = {};
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  std::strftime(time, sizeof time, "%H:%M:%S", &local);
  return {date, time};
}

std::size_t ColumnWidth(const TBomTable& table) {
  // Without captions the width is 0 even if rows hold text, and ReportText takes that as nothing
  // to report.
  if (table.Captions.empty()) return 0;
  std::size_t width = 0;
  for (const std::string& caption : table.Captions) width = std::max(width, caption.size());
  for (const auto& row : table.Rows)
    for (const std::string& cell : row) width = std::max(width, cell.size());
  return width;
}

std::string ReportText(const TBomTable& table, const std::vector<std::vector<std::string>>& rows,
                       std::string_view documentPath, const TReportStamp& stamp) {
  const std::size_t longest = ColumnWidth(table);
  if (longest == 0) return {};
  // Five more than the longest text keeps neighbouring columns apart: with a longest cell of 10
  // the width is 15, so even that cell is followed by five spaces.
  const std::size_t width = longest + 5;
  std::string out;
  // Each empty string becomes a blank line after the heading line before it.
  for (const std::string& line : {"Date=" + stamp.Date, std::string(), "Time=" + stamp.Time, std::string(),
                                  "Path=" + std::string(documentPath), std::string(),
                                  std::string("Report Generated From Zentrio"), std::string()}) {
    out += line;
    out += kEol;
  }
  AppendPadded(out, table.Captions, width);
  out += kEol;
  for (const auto& row : rows) AppendPadded(out, row, width);
  return out;
}

std::string PlainCsvText(const std::vector<std::string>& captions, const std::vector<std::vector<std::string>>& rows) {
  std::string out;
  // Captions "A", "B" and "C" give "A","B",C. A single caption is therefore written bare.
  for (std::size_t k = 0; k < captions.size(); ++k)
    out += k + 1 < captions.size() ? "\"" + captions[k] + "\"," : captions[k];
  out += kEol;
  // As many fields a row as the header has: no comma after the last, and a quote
  // inside a cell doubled, so that a reader splits the row where the cells end.
  for (const auto& row : rows) {
    for (std::size_t k = 0; k < row.size(); ++k) {
      if (k > 0) out += ',';
      out += '"';
      // A cell holding 3" pipe is written as "3"" pipe".
      for (const char c : row[k]) out += c == '"' ? std::string("\"\"") : std::string(1, c);
      out += '"';
    }
    out += kEol;
  }
  return out;
}

void TExportTemplate::Clear() {
  Title.clear();
  Keys.clear();
  Columns.clear();
}

std::size_t TExportTemplate::CountAssignments(std::string_view line) {
  std::size_t count = 0;
  // The search resumes two characters on, past the whole mark, so no mark is counted twice.
  for (std::size_t at = line.find(":="); at != std::string_view::npos; at = line.find(":=", at + 2)) ++count;
  return count;
}

namespace {
// The key of the mark at `mark`: the text after the last "," before it.
std::string_view KeyBefore(std::string_view line, std::size_t mark) {
  // The search for the comma starts just before the mark. In "A:=1,Clomumns:=Pins" the second mark
  // is at 13 and the comma at 4, so the key is the text from 5 to 12, "Clomumns". Without a comma
  // the key starts at the beginning of the line.
  const std::size_t comma = line.rfind(',', mark == 0 ? 0 : mark - 1);
  const std::size_t start = (comma == std::string_view::npos || comma >= mark) ? 0 : comma + 1;
  return line.substr(start, mark - start);
}
}  // namespace

bool TExportTemplate::HasColumnsKey(std::string_view line) {
  for (std::size_t at = line.find(":="); at != std::string_view::npos; at = line.find(":=", at + 2))
    if (platform::SameText(KeyBefore(line, at), "Clomumns")) return true;
  return false;
}

std::string TExportTemplate::KeyOfLine(std::string_view line) { return std::string(line.substr(0, line.find(":="))); }

// Takes the text after each mark up to the next comma or the end of the line.
// "Clomumns:=Comment,Clomumns:=Pins" adds "Comment" and then "Pins"; an empty name is skipped and
// a repeated one is added again.
void TExportTemplate::AddColumnsOfLine(std::string_view line) {
  for (std::size_t at = line.find(":="); at != std::string_view::npos; at = line.find(":=", at + 2)) {
    const std::size_t start = at + 2;
    const std::size_t end = line.find(',', start);
    const std::string_view name = line.substr(start, end == std::string_view::npos ? line.npos : end - start);
    if (!name.empty()) Columns.emplace_back(name);
  }
}

void TExportTemplate::ParseLine(std::string_view line) {
  if (line.empty()) return;
  if (platform::SameText(line, "Bill of Materials")) {
    Title = std::string(line);
    return;
  }
  // The column test has to come first: a line naming a single column also holds exactly one mark
  // and would otherwise end up among the header keys. A line that passes neither test is ignored.
  if (HasColumnsKey(line))
    AddColumnsOfLine(line);
  else if (CountAssignments(line) == 1)
    Keys.push_back(KeyOfLine(line));
}

// Adds to what the template already holds, so call Clear before reading another template into the
// same object.
void TExportTemplate::ParseText(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // A carriage return left on the line would become part of the last column name and keep it
    // from matching a caption.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ParseLine(line);
    // Steps over the line feed. After a last line without one, this goes past the end of the text
    // and the loop stops.
    start = end + 1;
  }
}

// An index outside the list gives an empty string; the sign is tested before the cast to an
// unsigned type.
std::string TExportTemplate::GetKey(std::int32_t index) const {
  return index >= 0 && index < GetKeyCount() ? Keys[static_cast<std::size_t>(index)] : std::string();
}

std::string TExportTemplate::GetColumn(std::int32_t index) const {
  return index >= 0 && index < GetColumnCount() ? Columns[static_cast<std::size_t>(index)] : std::string();
}

std::string TemplateExportText(const TExportTemplate& layout, const TBomTable& table, std::string_view filePath,
                               const TReportStamp& stamp) {
  std::string out;
  if (!layout.Title.empty()) {
    out += layout.Title;
    out += kEol;
  }
  // Every key is written, in template order; one that matches none of the names below gets an
  // empty value.
  for (const std::string& key : layout.Keys) {
    std::string value;
    if (platform::SameText(key, "Source Data From")) value = std::string(filePath);
    else if (platform::SameText(key, "Project")) value = FileNameOnly(filePath);
    else if (platform::SameText(key, "Date") || platform::SameText(key, "DateTime")) value = stamp.Date;
    else if (platform::SameText(key, "Time")) value = stamp.Time;
    out += key + ":" + value;
    out += kEol;
  }
  std::vector<std::ptrdiff_t> source;  // the shown column of each template column, or -1
  for (const std::string& column : layout.Columns) {
    out += "\"" + column + "\",";
    // The first caption that matches wins. A template column the table lacks keeps -1 and is still
    // written as an empty quoted cell, so that later cells stay under their headings.
    std::ptrdiff_t found = -1;
    for (std::size_t c = 0; c < table.Captions.size() && found < 0; ++c)
      if (platform::SameText(table.Captions[c], column)) found = static_cast<std::ptrdiff_t>(c);
    source.push_back(found);
  }
  out += kEol;
  for (const auto& row : table.Rows) {
    for (const std::ptrdiff_t c : source) {
      out += '"';
      // A row may have fewer cells than there are captions; the cells it lacks come out empty.
      if (c >= 0 && static_cast<std::size_t>(c) < row.size()) out += row[static_cast<std::size_t>(c)];
      out += "\",";
    }
    out += kEol;
  }
  return out;
}

bool WriteReportFile(const std::string& path, std::string_view content, std::string* error) {
  // The characters are passed on as raw bytes, so the line ends reach the file just as they were
  // built.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(content.data());
  return platform::SaveFileAtomic(path, std::span<const std::uint8_t>(bytes, content.size()), error);
}

// Cuts after the last slash of either kind: "out/Board.csv" gives "Board.csv", and a path ending
// in a slash gives an empty name.
std::string FileNameOnly(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace reports
