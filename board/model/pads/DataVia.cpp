/*
 * Stores and copies the plain fields of a via style. Each setter changes its own value and checks
 * it against no other field, so keeping StartLayer, EndLayer and Through consistent is up to the
 * caller.
 */
#include "board/model/pads/DataVia.h"

#include "board/model/ModelHelpers.h"

namespace board {

void TDataVia::SetID(std::int32_t value) { StoreChanged(ID, value); }
void TDataVia::SetThrough(std::uint8_t value) { StoreChanged(Through, value); }
void TDataVia::SetHoleSize(std::int32_t value) { StoreChanged(HoleSize, value); }
void TDataVia::SetStartLayer(std::int32_t value) { StoreChanged(StartLayer, value); }
void TDataVia::SetEndLayer(std::int32_t value) { StoreChanged(EndLayer, value); }
void TDataVia::SetSpareFlag1(std::uint8_t value) { StoreChanged(SpareFlag1, value); }
void TDataVia::SetSpareFlag2(std::uint8_t value) { StoreChanged(SpareFlag2, value); }
void TDataVia::SetSolderMaskExpansion(std::int32_t value) { StoreChanged(SolderMaskExpansion, value); }
void TDataVia::SetTentTop(std::uint8_t value) { StoreChanged(TentTop, value); }
void TDataVia::SetTentBottom(std::uint8_t value) { StoreChanged(TentBottom, value); }
void TDataVia::SetStartLayerChanged(std::uint8_t value) { StoreChanged(StartLayerChanged, value); }
void TDataVia::SetEndLayerChanged(std::uint8_t value) { StoreChanged(EndLayerChanged, value); }

void TDataVia::SetName(std::string_view value) {
  if (Name != value) Name = value;
}

// Copying a style onto itself changes nothing, so nil is the only case to test for.
void TDataVia::Assign(const TDataVia* source) {
  if (source == nullptr) return;
  ID = source->ID;
  TentTop = source->TentTop;
  TentBottom = source->TentBottom;
  EndLayer = source->EndLayer;
  HoleSize = source->HoleSize;
  // Only the mode is copied here. TBaseVia::Assign adds the matching shapes after this call; used
  // alone on a TBaseVia, this would leave the shapes in the layout of the old mode.
  StackMode = source->StackMode;
  SpareFlag1 = source->SpareFlag1;
  SpareFlag2 = source->SpareFlag2;
  // A new style that copies an unnamed one is therefore still called "Standard".
  if (!source->Name.empty()) Name = source->Name;
  SolderMaskExpansion = source->SolderMaskExpansion;
  StartLayer = source->StartLayer;
  Through = source->Through;
  StartLayerChanged = source->StartLayerChanged;
  EndLayerChanged = source->EndLayerChanged;
}

}  // namespace board
