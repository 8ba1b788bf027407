/*
 * Holds the values that describe a via: ID, name, hole size, layer span, mask expansion and
 * tenting. Each setter writes one field without checking it against the others, so a start layer
 * greater than the end layer is stored as given.
 */
#include "board/model/DataVia.h"

namespace board {

namespace {

template <class T>
void Store(T& field, const T& value) {
  if (field != value) field = value;
}

}  // namespace

void TDataVia::SetID(std::int32_t value) { Store(ID, value); }
void TDataVia::SetThrough(std::uint8_t value) { Store(Through, value); }
void TDataVia::SetHoleSize(std::int32_t value) { Store(HoleSize, value); }
void TDataVia::SetStartLayer(std::int32_t value) { Store(StartLayer, value); }
void TDataVia::SetEndLayer(std::int32_t value) { Store(EndLayer, value); }
void TDataVia::SetSpareFlag1(std::uint8_t value) { Store(SpareFlag1, value); }
void TDataVia::SetSpareFlag2(std::uint8_t value) { Store(SpareFlag2, value); }
void TDataVia::SetSolderMaskExpansion(std::int32_t value) { Store(SolderMaskExpansion, value); }
void TDataVia::SetTentTop(std::uint8_t value) { Store(TentTop, value); }
void TDataVia::SetTentBottom(std::uint8_t value) { Store(TentBottom, value); }
// SetStartLayer and SetEndLayer do not raise these two flags; the caller has to set them.
void TDataVia::SetStartLayerChanged(std::uint8_t value) { Store(StartLayerChanged, value); }
void TDataVia::SetEndLayerChanged(std::uint8_t value) { Store(EndLayerChanged, value); }

// Store wants one type for field and value, which a string_view and the text field do not share.
void TDataVia::SetName(std::string_view value) {
  if (Name != value) Name = value;
}

// The ID is copied too, so both have the same one until SetID is called.
void TDataVia::Assign(const TDataVia* source) {
  if (source == nullptr) return;
  ID = source->ID;
  TentTop = source->TentTop;
  TentBottom = source->TentBottom;
  EndLayer = source->EndLayer;
  HoleSize = source->HoleSize;
  StackMode = source->StackMode;
  SpareFlag1 = source->SpareFlag1;
  SpareFlag2 = source->SpareFlag2;
  // A source without a name leaves the name here in place.
  if (!source->Name.empty()) Name = source->Name;
  SolderMaskExpansion = source->SolderMaskExpansion;
  StartLayer = source->StartLayer;
  Through = source->Through;
  StartLayerChanged = source->StartLayerChanged;
  EndLayerChanged = source->EndLayerChanged;
}

}  // namespace board
