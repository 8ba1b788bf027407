// Export templates of the bill of materials. Whatever the file holds, every
// template column is a non-empty name without ",", the title is a "Bill of
// Materials" line, and the export of a small table writes one line per key, one
// column line and one line per row with one quoted field per template column.
#include <string>
#include <string_view>

#include "fuzz/FuzzContract.h"
#include "platform/Texts.h"
#include "plugins/reports/BomFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  reports::TExportTemplate layout;
  layout.ParseText(text);
  fuzz::Check(layout.Title.empty() || platform::SameText(layout.Title, "Bill of Materials"), "a title of another text");
  for (const std::string& column : layout.Columns)
    fuzz::Check(!column.empty() && column.find(',') == std::string::npos, "a column name is empty or holds a comma");
  for (const std::string& key : layout.Keys)
    fuzz::Check(key.find(":=") == std::string::npos && key.find('\n') == std::string::npos, "a key holds a mark");
  const reports::TBomTable table{{"Designator", "Comment"}, {{"R1", "10k"}, {"C1", "1u"}}};
  const std::string out = reports::TemplateExportText(layout, table, "/out/bom.csv", {"d", "t"});
  std::size_t lines = 0;
  for (std::size_t at = out.find("\r\n"); at != std::string::npos; at = out.find("\r\n", at + 2)) ++lines;
  const std::size_t titleLines = layout.Title.empty() ? 0 : 1;
  fuzz::Check(lines >= titleLines + layout.Keys.size() + 1 + table.Rows.size(), "the export lacks lines");
  const std::string lastRow = out.substr(out.rfind("\r\n", out.size() - 3) + 2);
  std::size_t quotes = 0;
  for (const char c : lastRow) quotes += c == '"';
  fuzz::Check(quotes == 2 * layout.Columns.size(), "a row has another number of fields than the template columns");
  return 0;
}
