/*
 * Lets the report tests run without a board or schematic and removes their files afterwards.
 * PlainComponents offers PlainPart values through the TBomComponents interface, so
 * TBomCellSys::Build takes them like any other source, while TempFolder provides the directory in
 * which WriteFile and ReadFile handle exact bytes.
 */
#pragma once
// Shared pieces of the report tests: components given as plain property rows,
// temporary folders and file reading.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "plugins/reports/BomCell.h"
#include "plugins/reports/ReportListView.h"

namespace reports::testing {

// Components given by their property values; the rest of the fixed catalogue
// holds "No Proterty", Quantity "1".
struct PlainPart {
  std::string Designator;
  std::string Comment;
  std::string FootPrint;
};

class PlainComponents final : public TBomComponents {
 public:
  explicit PlainComponents(std::vector<PlainPart> parts) : parts_(std::move(parts)) {}
  std::int32_t Count() const override { return static_cast<std::int32_t>(parts_.size()); }
  bool IsNil(std::int32_t) const override { return false; }
  std::string Designator(std::int32_t index) const override { return parts_[static_cast<std::size_t>(index)].Designator; }
  // Adds a cell for each fixed column, in catalogue order, so a test can group by a column that
  // PlainPart does not carry.
  void Fill(std::int32_t index, TBomCellGroup& row) const override {
    const PlainPart& part = parts_[static_cast<std::size_t>(index)];
    for (std::size_t i = 0; i < kFixedColumnCount; ++i) {
      const std::string_view name = kFixedColumnNames[i];
      std::string value(kNoProperty);
      if (name == "Designator") value = part.Designator;
      else if (name == "Comment") value = part.Comment;
      else if (name == "FootPrint") value = part.FootPrint;
      else if (name == "Quantity") value = "1";
      // Cell numbers start at 1, one above the index in the name table.
      row.AddCell(static_cast<std::int32_t>(i + 1), name, value);
    }
  }

 private:
  std::vector<PlainPart> parts_;
};

struct TempFolder {
  std::filesystem::path Path;
  TempFolder() {
    char pattern[] = "/tmp/reports-test-XXXXXX";
    Path = mkdtemp(pattern);
  }
  ~TempFolder() {
    // With an error code the removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
  std::string operator/(const std::string& name) const { return (Path / name).string(); }
};

inline std::string ReadFile(const std::string& path) {
  // A file that cannot be opened reads as an empty string, so a missing report shows up as a
  // failed comparison.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes can be read back at
  // once.
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace reports::testing
