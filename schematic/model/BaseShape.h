#pragma once
// The root of every object of a sheet or symbol: an id that its container gives, a
// selected flag and a visible flag. Kinds keep their class chains (TBase+kind data
// class, editor class) as plain inheritance without virtual methods; containers call
// the operations of the kind they hold.

#include <cstdint>

namespace schematic {

class TBaseShape {
 public:
  // Selected 0, visible 1; every kind's Init starts with it.
  void InitFlags() {
    Selected = 0;
    Visible = 1;
  }
  // The same, for sheet symbols.
  void ResetFlags() { InitFlags(); }

  std::int32_t GetId() const { return Id; }
  void SetId(std::int32_t value) { Id = value; }
  std::uint8_t GetSelected() const { return Selected; }
  void SetSelected(std::uint8_t value) { Selected = value; }
  std::uint8_t GetVisible() const { return Visible; }
  void SetVisible(std::uint8_t value) { Visible = value; }

  // Copies the visible flag only; never the id or the selected flag. Nothing for nil.
  void Assign(const TBaseShape* source) {
    if (source != nullptr) Visible = source->Visible;
  }

 protected:
  std::int32_t Id = 0;       // from the container's per-kind counter
  std::uint8_t Selected = 0;  // 1 draws in the selection colour
  std::uint8_t Visible = 1;   // 0 hides texts and junctions
};

// Swaps the whole contents of two objects of one kind through a temporary one, as
// the sheet's undo log does; Assign keeps each object's id and selected flag.
template <class Shape>
void ExchangeShapes(Shape& self, Shape& other) {
  Shape temp;
  temp.Assign(&self);
  self.Assign(&other);
  other.Assign(&temp);
}

}  // namespace schematic
