/*
 * Turns schematic components into bill-of-materials rows and removes repeated parts from a
 * component list. FillSchematicRow writes the fixed cells first and the parameter cells after
 * them, so the order of the parameter names decides their cell numbers. TSchematicBomComponents
 * keeps those names and the component pointers, which it does not own, and fills rows by index.
 * DistinctByDesignator is meant to run before that, as it also drops the null entries that Fill
 * cannot take.
 */
#include "plugins/reports/BomFillSchematic.h"

#include <algorithm>
#include <unordered_set>

#include "platform/Texts.h"
#include "plugins/reports/ReportListView.h"
#include "schematic/model/ParameterText.h"
#include "schematic/model/Part.h"
#include "schematic/model/SchComponent.h"

namespace reports {

void FillSchematicRow(const schematic::TSchComponent& component, const std::vector<std::string>& parameterColumns,
                      TBomCellGroup& row) {
  // Positions are used as the component gives them; unlike on the board, no origin is subtracted.
  const TPoint centre = component.GetLocation();
  const TPoint label = component.GetDesignatorText().GetLocation();
  for (std::size_t i = 0; i < kFixedColumnCount; ++i) {
    const std::string_view name = kFixedColumnNames[i];
    std::string value(kNoProperty);
    if (name == "Center-X(mm)") value = LengthMmText(centre.X);
    else if (name == "Center-X(Mil)") value = LengthMilText(centre.X);
    else if (name == "Center-Y(mm)") value = LengthMmText(centre.Y);
    else if (name == "Center-Y(Mil)") value = LengthMilText(centre.Y);
    else if (name == "Comment") value = component.GetCommentText().GetText();
    else if (name == "Description") value = component.GetDescription();
    else if (name == "Designator") value = component.GetDesignatorText().GetText();
    else if (name == "Designator-X(Mil)") value = LengthMilText(label.X);
    else if (name == "Designator-X(mm)") value = LengthMmText(label.X);
    else if (name == "Designator-Y(Mil)") value = LengthMilText(label.Y);
    else if (name == "Designator-Y(mm)") value = LengthMmText(label.Y);
    else if (name == "FootPrint") {
      // Footprints are counted from 1 here. A component without one keeps kNoProperty.
      if (component.GetFootprintCount() >= 1) value = component.GetFootprint(1);
    } else if (name == "LibRef") value = component.GetLibraryRef();
    else if (name == "Part Number") value = std::to_string(component.GetCurrentPartNo());
    else if (name == "Pins") {
      const schematic::TPart* part = component.GetCurrentPart();
      // A component without a current part shows 0 pins.
      value = std::to_string(part ? part->GetPinCount() : 0);
    } else if (name == "Quantity") value = "1";
    row.AddCell(static_cast<std::int32_t>(i + 1), name, value);
  }
  for (std::size_t k = 0; k < parameterColumns.size(); ++k) {
    std::string value;
    // The loop runs through all parameters without stopping, so of several with the same name the
    // last one's value is shown.
    for (std::int32_t p = 0; p < component.GetParameterCount(); ++p) {
      const schematic::TParameterText* parameter = component.GetParameter(p);
      if (parameter && platform::SameText(parameter->GetName(), parameterColumns[k])) value = parameter->GetValue();
    }
    // A parameter that is missing and one with an empty value look the same in the row.
    if (value.empty()) value = std::string(kNoProperty);
    // Numbering goes on after the fixed cells: with 63 of them, k = 0 gives cell 64 and k = 1
    // gives cell 65.
    row.AddCell(static_cast<std::int32_t>(kFixedColumnCount + 1 + k), parameterColumns[k], value);
  }
}

std::string TSchematicBomComponents::Designator(std::int32_t index) const {
  const schematic::TSchComponent* component = components_[static_cast<std::size_t>(index)];
  return component ? component->GetDesignatorText().GetText() : std::string();
}

// The entry must not be null; Designator accepts a null one.
void TSchematicBomComponents::Fill(std::int32_t index, TBomCellGroup& row) const {
  FillSchematicRow(*components_[static_cast<std::size_t>(index)], parameterColumns_, row);
}

std::vector<const schematic::TSchComponent*> DistinctByDesignator(
    std::vector<const schematic::TSchComponent*>& components) {
  std::unordered_set<std::string> seen;
  // From "U1", "u1", "R?" and "R?" this keeps "U1" and both "R?". The question mark is tested
  // before the set is touched, since the second "R?" would otherwise count as a repeat.
  std::erase_if(components, [&](const schematic::TSchComponent* component) {
    if (!component) return true;
    if (component->GetDesignatorText().GetText().find('?') != std::string::npos) return false;
    return !seen.insert(platform::FoldedText(component->GetDesignatorText().GetText())).second;
  });
  // Sorting works on a copy, so `components` keeps its original order for the caller. The
  // comparison needs no null test because the null entries are gone by now.
  std::vector<const schematic::TSchComponent*> sorted = components;
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) {
    return DesignatorLess(a->GetDesignatorText().GetText(), b->GetDesignatorText().GetText());
  });
  return sorted;
}

}  // namespace reports
