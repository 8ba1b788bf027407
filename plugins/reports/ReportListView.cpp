/*
 * Sets up the column catalogue and lets callers read and extend it. The constructor copies the
 * fixed names into the slots from 1 on and marks the few shown at first. AddNames then grows all
 * four arrays together, so they keep one length.
 */
#include "plugins/reports/ReportListView.h"

#include "platform/Texts.h"

namespace reports {

// Entry i becomes slot i + 1, and the constructor picks its shown columns by slot number, so
// inserting or moving a name here means changing those numbers too.
const std::array<std::string_view, kFixedColumnCount> kFixedColumnNames = {
    "Capacitance", "Center-X(mm)", "Center-X(Mil)", "Center-Y(mm)", "Center-Y(Mil)", "Comment", "CommentKind",
    "Description", "Designator", "Component Kind", "Designator-X(Mil)", "Designator-X(mm)", "Designator-Y(Mil)",
    "Designator-Y(mm)", "Current Rating", "Document", "FootPrint", "Frequency", "Height(Mil)", "Height(mm)",
    "Index", "Layer", "Library Name", "Library Reference", "LibRef", "Load Capacitance", "LogicalDesignator",
    "Manufactuer", "Manufactuer p/N", "Model:FootPin", "Models", "Pad-X(Mil)", "Pad-X(mm)", "Pad-Y(Mil)",
    "Pad-Y(mm)", "Part Number", "Part Type", "PCB 3D", "PhysicalPath", "Pins", "Power", "Project", "Quantity",
    "Ref-X(Mil)", "Ref-X(mm)", "Ref-Y(Mil)", "Ref-Y(mm)", "Resistance", "Rotation", "Signal Integnity",
    "SimModel", "SourceDesignator", "SourceHierarchicalPatl", "SourceLibraryName", "SourceUniqueld", "Sub-Parts",
    "Text Field1", "Title", "Tolerance", "UniqueldName", "UniqueldPath", "Variant", "Voltage-Rated"};

TReportListView::TReportListView()
    : ColumnNames(kFixedColumnCount + 1),
      ColumnChecked(kFixedColumnCount + 1, false),
      GroupNames(kFixedColumnCount + 1),
      GroupChecked(kFixedColumnCount + 1, false) {
  for (std::size_t i = 0; i < kFixedColumnCount; ++i) ColumnNames[i + 1] = std::string(kFixedColumnNames[i]);
  // Slot numbers are one above the table position: 9 is entry 8, "Designator", and 43 is entry 42,
  // "Quantity".
  for (const std::size_t shown : {9u, 17u, 25u, 43u}) ColumnChecked[shown] = true;
}

std::string TReportListView::GetColumnName(std::int32_t index) const {
  if (index < 0 || index >= GetColumnCount()) return {};
  return ColumnNames[static_cast<std::size_t>(index)];
}

void TReportListView::AddNames(const std::vector<std::string>* names) {
  if (names == nullptr) return;
  // Taken before the loop, so names appended by this call are not compared with later ones.
  const std::size_t present = ColumnNames.size();
  for (const std::string& name : *names) {
    bool known = false;
    for (std::size_t i = 1; i < present && !known; ++i) known = platform::SameText(ColumnNames[i], name);
    if (known) continue;
    ColumnNames.push_back(name);
    ColumnChecked.push_back(false);
    GroupNames.emplace_back();
    GroupChecked.push_back(false);
  }
}

}  // namespace reports
