/*
 * Copies, exchanges and stores the plain values of a pad without looking at a pad-stack table. The
 * pad-stack id moves as a bare number, so a live pad has to look up its stack again afterwards.
 */
#include "board/model/pads/BasePad.h"

#include <utility>

#include "platform/Texts.h"

namespace board {

// The assignment reaches the base fields only, so a live pad's binding to its table stays as it
// was.
void TBasePad::Clear() { *this = TBasePad{}; }

void TBasePad::Assign(const TBasePad* source) {
  if (source == nullptr || source == this) return;
  Id = source->Id;
  Selected = source->Selected;
  LocationX = source->LocationX;
  LocationY = source->LocationY;
  Number = source->Number;
  Designator = source->Designator;
  PadStackId = source->PadStackId;
}

void TBasePad::Swap(TBasePad* other) {
  if (other == nullptr || other == this) return;
  std::swap(Id, other->Id);
  std::swap(Selected, other->Selected);
  std::swap(LocationX, other->LocationX);
  std::swap(LocationY, other->LocationY);
  std::swap(Number, other->Number);
  std::swap(Designator, other->Designator);
  std::swap(PadStackId, other->PadStackId);
}

void TBasePad::SetId(std::int32_t value) {
  if (Id != value) Id = value;
}

void TBasePad::SetSelected(std::uint8_t value) {
  if (Selected != value) Selected = value;
}

void TBasePad::SetLocation(const TPoint& point) {
  if (LocationX != point.X || LocationY != point.Y) {
    LocationX = point.X;
    LocationY = point.Y;
  }
}

void TBasePad::SetNumber(std::int32_t value) {
  if (Number != value) Number = value;
}

void TBasePad::SetDesignator(std::string_view value) {
  // With "A1" stored, "a1" leaves "A1" in place.
  if (!platform::SameText(Designator, value)) Designator = value;
}

}  // namespace board
