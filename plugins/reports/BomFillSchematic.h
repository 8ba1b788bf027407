#pragma once
// Bill-of-materials rows of schematic components: the fixed cells, then one cell
// per parameter column of the catalogue.

#include <string>
#include <vector>

#include "plugins/reports/BomCell.h"

namespace schematic {
class TSchComponent;
}

namespace reports {

// Fills a row from a schematic component; `parameterColumns` are the catalogue
// names after the fixed 63, numbered from 64 on.
void FillSchematicRow(const schematic::TSchComponent& component, const std::vector<std::string>& parameterColumns,
                      TBomCellGroup& row);

class TSchematicBomComponents final : public TBomComponents {
 public:
  TSchematicBomComponents(std::vector<const schematic::TSchComponent*> components,
                          std::vector<std::string> parameterColumns)
      : components_(std::move(components)), parameterColumns_(std::move(parameterColumns)) {}
  std::int32_t Count() const override { return static_cast<std::int32_t>(components_.size()); }
  bool IsNil(std::int32_t index) const override { return components_[static_cast<std::size_t>(index)] == nullptr; }
  std::string Designator(std::int32_t index) const override;
  void Fill(std::int32_t index, TBomCellGroup& row) const override;
  const std::vector<const schematic::TSchComponent*>& Components() const { return components_; }

 private:
  std::vector<const schematic::TSchComponent*> components_;
  std::vector<std::string> parameterColumns_;
};

// Drops from `components` every one whose designator string equals, without
// regard to ASCII case, that of one kept before it (a multi-part component
// counts once), then returns the kept ones sorted by designator. A designator
// not yet annotated (holding a "?") names no one part: each such part counts.
std::vector<const schematic::TSchComponent*> DistinctByDesignator(
    std::vector<const schematic::TSchComponent*>& components);

}  // namespace reports
