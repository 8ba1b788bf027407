/*
 * Keeps the state common to board primitives: default values, setters that pass field and value to
 * StoreChanged, and copying from another shape. The line class builds on the base and adds a
 * width, with its own reset and its own step in Assign.
 */
#include "board/model/shapes/BasePCBShape.h"

#include "board/model/display/LayerStack.h"
#include "board/model/ModelHelpers.h"

namespace board {

// Reset repeats the in-class initial values, so a changed default has to be changed in both
// places.
TBasePCBShape::TBasePCBShape() { Reset(); }

void TBasePCBShape::Reset() {
  Id = 0;
  Selected = 0;
  Layer = 1;
  Locked = 0;
  NetID = 0;
  ApertureCode = 0;
  Marked = 0;
  ErrorMark = 0;
}

void TBasePCBShape::SetId(std::int32_t value) { StoreChanged(Id, value); }
void TBasePCBShape::SetSelected(std::uint8_t value) { StoreChanged(Selected, value); }
void TBasePCBShape::SetLayer(std::int32_t code) { StoreChanged(Layer, code); }
void TBasePCBShape::SetLocked(std::uint8_t value) { StoreChanged(Locked, value); }
void TBasePCBShape::SetNetID(std::int32_t value) { StoreChanged(NetID, value); }
void TBasePCBShape::SetApertureCode(std::int32_t value) { StoreChanged(ApertureCode, value); }
void TBasePCBShape::SetMarked(std::uint8_t value) { StoreChanged(Marked, value); }
void TBasePCBShape::SetErrorMark(std::uint8_t value) { StoreChanged(ErrorMark, value); }

// Both ends count: the default layer 1 is copper, and so is 48, while 49 is not.
bool TBasePCBShape::IsOnCopperLayer() const { return Layer >= kTopLayer && Layer <= kBottomLayer; }

void TBasePCBShape::Assign(const TBasePCBShape* source) {
  if (source == nullptr) return;
  Id = source->Id;
  Layer = source->Layer;
  Locked = source->Locked;
  NetID = source->NetID;
  ApertureCode = source->ApertureCode;
  Marked = source->Marked;
  ErrorMark = source->ErrorMark;
  Box = source->Box;
}

TLinePCBShape::TLinePCBShape() { ResetWidth(); }

// Separate from Reset, which leaves a line's width as it is.
void TLinePCBShape::ResetWidth() { Width = kDefaultWidth; }

void TLinePCBShape::SetWidth(std::int32_t value) { StoreChanged(Width, value); }

void TLinePCBShape::Assign(const TLinePCBShape* source) {
  // The base call has its own null check, but Width is read from the source here too.
  if (source == nullptr) return;
  TBasePCBShape::Assign(source);
  Width = source->Width;
}

}  // namespace board
