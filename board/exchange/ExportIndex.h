#pragma once
// Lookups that the section walks of the Protel/Altium writer repeat, built once
// per export from the board (which is only read): nets and components by
// identifier, so that a walk stays linear in the board's size.

#include <cstdint>
#include <vector>

#include "board/exchange/ExportPcbToAsscii.h"

namespace board {

struct TExportIndex {
  explicit TExportIndex(const TBrevanDatabase* database);

  // The net of an identifier in "All Nets", null when none.
  TSingleNet* NetByID(std::uint32_t id) const;
  // The component of an identifier in "All Components", null when none.
  TPCBComponent* ComponentByID(std::uint32_t id) const;

  std::vector<TSingleNet*> Nets;            // by identifier
  std::vector<TPCBComponent*> Components;   // by identifier
};

}  // namespace board
