#pragma once
// The report column catalogue: the property names a bill of materials can show,
// which of them are shown, and the group columns. Four parallel arrays indexed
// from 0, slot 0 left empty. The schematic project keeps one and appends its
// parameter names after the fixed ones; the board reports make one per dialog.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace reports {

// The 63 fixed property names, catalogue slots 1 to 63 in this order.
inline constexpr std::size_t kFixedColumnCount = 63;
extern const std::array<std::string_view, kFixedColumnCount> kFixedColumnNames;

class TReportListView {
 public:
  // 64 slots: the fixed names in 1..63, "Designator", "FootPrint", "LibRef" and
  // "Quantity" shown, no group columns.
  TReportListView();

  std::vector<std::string> ColumnNames;
  std::vector<bool> ColumnChecked;
  std::vector<std::string> GroupNames;
  std::vector<bool> GroupChecked;

  // The length of ColumnNames, slot 0 included.
  std::int32_t GetColumnCount() const { return static_cast<std::int32_t>(ColumnNames.size()); }
  // The name at `index`, or the empty text outside the array.
  std::string GetColumnName(std::int32_t index) const;
  // Appends each name of the list in order, not shown and without group column,
  // unless a column of that name (without regard to ASCII case) was there when
  // the call began: a name twice in one list is appended twice. Nil is ignored.
  void AddNames(const std::vector<std::string>* names);
};

}  // namespace reports
