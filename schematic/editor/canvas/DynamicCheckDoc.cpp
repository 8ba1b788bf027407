#include "schematic/editor/canvas/DynamicCheckDoc.h"

namespace schematic {

struct TDynamicCheckDoc::TStaticIndex {};

TDynamicCheckDoc::TDynamicCheckDoc() = default;
TDynamicCheckDoc::~TDynamicCheckDoc() = default;

void TDynamicCheckDoc::Clear() {}
void TDynamicCheckDoc::LoadStatic(TToldanDataBase* /*sheet*/) {}
void TDynamicCheckDoc::StartMove(TToldanDataBase* /*floating*/, TToldanDataBase* /*sheet*/, std::uint8_t /*mode*/) {}
void TDynamicCheckDoc::StartComponent(TSchComponent* /*component*/, TToldanDataBase* /*sheet*/) {}
void TDynamicCheckDoc::StartJunction(TJunction* /*junction*/, TToldanDataBase* /*sheet*/) {}
void TDynamicCheckDoc::StartPowerPort(TPowerPort* /*port*/, TToldanDataBase* /*sheet*/) {}
void TDynamicCheckDoc::StartPort(TPort* /*port*/, TToldanDataBase* /*sheet*/) {}
void TDynamicCheckDoc::StartNetLabel(TNetLabel* /*label*/, TToldanDataBase* /*sheet*/) {}
void TDynamicCheckDoc::StartBusEntry(TBusEntry* /*entry*/, TToldanDataBase* /*sheet*/) {}
void TDynamicCheckDoc::StartWireSegment(TBaseSeg* /*segment*/, std::int32_t /*width*/, TToldanDataBase* /*sheet*/) {}
void TDynamicCheckDoc::StartBusSegment(TBaseSeg* /*segment*/, std::int32_t /*width*/, TToldanDataBase* /*sheet*/) {}
bool TDynamicCheckDoc::FindConnection(std::int32_t /*dx*/, std::int32_t /*dy*/, std::int32_t& sx, std::int32_t& sy) {
  sx = 0;
  sy = 0;
  return false;
}
void TDynamicCheckDoc::MarkConnections(platform::Canvas* /*canvas*/, const TSchPCBView* /*view*/) {}

}  // namespace schematic
