/*
 * Resets the state left on a sheet's objects by walking its nine object lists, once Run is given
 * mode 1. The sheet is only borrowed, so it must outlive this object.
 */
#include "schematic/model/LogicalSCHDataBase.h"

#include "schematic/model/BusEntry.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic {

void TLogicalSCHDataBase::Run(std::int32_t /*argument*/, std::int32_t mode) {
  if (mode == 1) ClearMarks();
}

// Without a sheet there is nothing to do. Each count is read once, before its loop, and the index
// runs down to 0, so an empty list starts at -1 and is skipped. Components and sheet symbols are
// reset through ResetCheckState, the other kinds by a plain visited flag of 0.
void TLogicalSCHDataBase::ClearMarks() {
  if (Sheet == nullptr) return;
  TToldanDataBase& s = *Sheet;
  for (std::int32_t i = s.GetNetLabelCount() - 1; i >= 0; --i) s.GetNetLabel(i)->SetVisited(0);
  for (std::int32_t i = s.GetComponentCount() - 1; i >= 0; --i) s.GetComponent(i)->ResetCheckState();
  for (std::int32_t i = s.GetWireCount() - 1; i >= 0; --i) s.GetWire(i)->SetVisited(0);
  for (std::int32_t i = s.GetBusCount() - 1; i >= 0; --i) s.GetBus(i)->SetVisited(0);
  for (std::int32_t i = s.GetBusEntryCount() - 1; i >= 0; --i) s.GetBusEntry(i)->SetVisited(0);
  for (std::int32_t i = s.GetPowerPortCount() - 1; i >= 0; --i) s.GetPowerPort(i)->SetVisited(0);
  for (std::int32_t i = s.GetPortCount() - 1; i >= 0; --i) s.GetPort(i)->SetVisited(0);
  for (std::int32_t i = s.GetSheetSymbolCount() - 1; i >= 0; --i) s.GetSheetSymbol(i)->ResetCheckState();
  for (std::int32_t i = s.GetNoERCCount() - 1; i >= 0; --i) s.GetNoERC(i)->SetVisited(0);
}

}  // namespace schematic
