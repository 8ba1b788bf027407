/*
 * Turns board components into bill-of-materials rows. TBoardBomComponents holds the component
 * pointers without owning them, so the board must outlive it, and it addresses them by index. Fill
 * passes one component and the origin to FillBoardRow, which writes one cell for each fixed
 * column. Entries may be null, and sorting changes which component an index stands for.
 */
#include "plugins/reports/BomFillBoard.h"

#include <algorithm>

#include "board/model/components/PCBComponent.h"
#include "plugins/reports/ReportListView.h"

namespace reports {

void FillBoardRow(const board::TPCBComponent& component, TPoint origin, TBomCellGroup& row) {
  const TPoint centre = component.GetPosition();
  const TPoint label = component.GetDesignator().GetLocation();
  // The cast comes before the subtraction, so that the difference is taken in double. A centre at
  // 1500 with the origin at 1000 gives 500.
  const double cx = static_cast<double>(centre.X) - origin.X;
  const double cy = static_cast<double>(centre.Y) - origin.Y;
  const board::TFootprint* footprint = component.GetFootprint();
  for (std::size_t i = 0; i < kFixedColumnCount; ++i) {
    const std::string_view name = kFixedColumnNames[i];
    // A column whose name matches no branch below keeps this text, so each row has a cell for
    // every fixed column.
    std::string value(kNoProperty);
    if (name == "Center-X(mm)") value = LengthMmText(cx);
    else if (name == "Center-X(Mil)") value = LengthMilText(cx);
    else if (name == "Center-Y(mm)") value = LengthMmText(cy);
    else if (name == "Center-Y(Mil)") value = LengthMilText(cy);
    else if (name == "Comment") value = component.GetComment().GetText();
    else if (name == "Description") value = footprint ? footprint->GetDescription() : std::string();
    else if (name == "Designator") value = component.GetDesignator().GetText();
    else if (name == "Designator-X(Mil)") value = LengthMilText(label.X);
    else if (name == "Designator-X(mm)") value = LengthMmText(label.X);
    else if (name == "Designator-Y(Mil)") value = LengthMilText(label.Y);
    else if (name == "Designator-Y(mm)") value = LengthMmText(label.Y);
    else if (name == "FootPrint") value = component.GetFootprintName();
    else if (name == "Part Number") value = "1";
    else if (name == "Pins") value = std::to_string(component.GetPadCount());
    else if (name == "Quantity") value = "1";
    // Cells are numbered from 1, so column i of the name table is cell i + 1.
    row.AddCell(static_cast<std::int32_t>(i + 1), name, value);
  }
}

std::string TBoardBomComponents::Designator(std::int32_t index) const {
  const board::TPCBComponent* component = components_[static_cast<std::size_t>(index)];
  return component ? component->GetDesignator().GetText() : std::string();
}

// Dereferences the entry, so ask IsNil first; Designator, in contrast, answers a null entry with
// an empty text.
void TBoardBomComponents::Fill(std::int32_t index, TBomCellGroup& row) const {
  FillBoardRow(*components_[static_cast<std::size_t>(index)], origin_, row);
}

void TBoardBomComponents::SortByDesignator() {
  // Null entries are compared as empty designators, and components with equal designators keep
  // their order.
  std::stable_sort(components_.begin(), components_.end(), [](const auto* a, const auto* b) {
    return DesignatorLess(a ? a->GetDesignator().GetText() : "", b ? b->GetDesignator().GetText() : "");
  });
}

}  // namespace reports
