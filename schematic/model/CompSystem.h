#pragma once
// The components of one sheet as the netlist compiler gathers them. The sheet database
// creates, clears and frees it; the compiler fills it.

namespace schematic {

class TCompSystem {
 public:
  // Forgets every component entry.
  void Clear() {}
};

}  // namespace schematic
