#include "board/editor/frame/MoveMacroBox.h"

#include "board/model/check/PushRecords.h"
#include "board/model/display/ExtendPolygon.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPadOutLine.h"
#include "board/model/tracks/SigFly.h"

namespace board {

TMoveMacroBox::TMoveMacroBox(TBrevanDatabase* document, TBrevanSelection* selection)
    : Document(document), Selection(selection), Box(std::make_unique<TPCBRectangle>()) {}

TMoveMacroBox::~TMoveMacroBox() {
  Clear();
  ClearFlyRecords();
}

void TMoveMacroBox::Load(TBrevanSelection*) {}
void TMoveMacroBox::Clear() {}
void TMoveMacroBox::MoveBy(std::int32_t, std::int32_t) {}
void TMoveMacroBox::RotateBy(double) {}
void TMoveMacroBox::ClearFlyRecords() {
  while (!FlyRecords.empty()) FlyRecords.pop_back();
}
TRect TMoveMacroBox::GetDrawBox() const { return {0, 0, 0, 0}; }
bool TMoveMacroBox::GetFlyBox(TRect&) const { return false; }
void TMoveMacroBox::EraseNetFlyLines() {}
void TMoveMacroBox::EraseFlyLines() {}
void TMoveMacroBox::RestoreNetFlyLines() {}
void TMoveMacroBox::Drop() {}
void TMoveMacroBox::DrawCopies() const {}
void TMoveMacroBox::MoveFlyLines(std::int32_t, std::int32_t, bool, double) {}
TSigFly* TMoveMacroBox::NetFlyLineOf(const TPadLocRecord&) const { return nullptr; }

}  // namespace board
