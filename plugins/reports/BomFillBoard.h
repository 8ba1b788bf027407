#pragma once
// Bill-of-materials rows of board components: positions against the board
// origin, footprint name and description, pad count.

#include <vector>

#include "geometry/GeoTypes.h"
#include "plugins/reports/BomCell.h"

namespace board {
class TPCBComponent;
}

namespace reports {

// Fills a row from a board component; the origin is subtracted from its centre.
void FillBoardRow(const board::TPCBComponent& component, TPoint origin, TBomCellGroup& row);

class TBoardBomComponents final : public TBomComponents {
 public:
  TBoardBomComponents(std::vector<const board::TPCBComponent*> components, TPoint origin)
      : components_(std::move(components)), origin_(origin) {}
  std::int32_t Count() const override { return static_cast<std::int32_t>(components_.size()); }
  bool IsNil(std::int32_t index) const override { return components_[static_cast<std::size_t>(index)] == nullptr; }
  std::string Designator(std::int32_t index) const override;
  void Fill(std::int32_t index, TBomCellGroup& row) const override;
  // Orders the components by designator text (ASCII, without regard to case).
  void SortByDesignator();

 private:
  std::vector<const board::TPCBComponent*> components_;
  TPoint origin_;
};

}  // namespace reports
