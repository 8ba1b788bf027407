#pragma once
// A short-lived pass over a sheet on behalf of its document entry. Its only pass with
// an effect clears the marks a compile left on the sheet's objects, so that a sheet
// compiled as part of a project starts clean; wires and buses keep their net names.

#include <cstdint>

namespace schematic {

class TToldanDataBase;

class TLogicalSCHDataBase {
 public:
  // The sheet is borrowed, never freed here.
  explicit TLogicalSCHDataBase(TToldanDataBase* sheet) : Sheet(sheet) {}
  // Mode 0 an empty step, mode 1 ClearMarks, any other mode nothing; the argument is
  // not used.
  void Run(std::int32_t argument, std::int32_t mode);
  // From each list's last object to its first: net labels, components, wires, buses,
  // bus entries, power ports, ports, sheet symbols, no-ERC markers.
  void ClearMarks();

 private:
  TToldanDataBase* Sheet;
};

}  // namespace schematic
