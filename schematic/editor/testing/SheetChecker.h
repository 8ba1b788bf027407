#pragma once
// Independent checks of a whole schematic sheet, by code of their own (no Qt):
// ids unique and positive within each kind, every wire and bus made of joined
// segments, the sheet box as the sheet options give it.
#include <string>
#include <vector>

namespace schematic {
class TBaseToldanDataBase;
class TToldanDataBase;
}

namespace schematic::testing {

struct TSheetReport {
  std::vector<std::string> Faults;
  bool Clean() const { return Faults.empty(); }
  // The faults, one a line.
  std::string Text() const;
};

TSheetReport CheckSheet(const TBaseToldanDataBase& sheet);
// As above, and the live database's sheet box against the options' sizes.
TSheetReport CheckSheet(const TToldanDataBase& sheet);

}  // namespace schematic::testing
