#pragma once
// Via tables, footprint pads and their placement shared by the track tests.

#include <memory>
#include <vector>

#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModuleSystem.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "geometry/Geomira.h"

namespace board {
namespace {

std::unique_ptr<TPan> Shape(std::int32_t layer, std::int32_t x, std::int32_t y, std::uint8_t kind = kPanRound) {
  auto pan = std::make_unique<TPan>();
  pan->SetLayer(layer);
  pan->SetXSize(x);
  pan->SetYSize(y);
  pan->SetShape(kind);
  return pan;
}

// A table whose style 1 is "Standard" with the given shapes.
struct ViaTable {
  TViaGroup table;
  explicit ViaTable(std::vector<std::unique_ptr<TPan>> shapes) {
    TVia* style = table.FindViaByID(1);
    style->ClearPans();
    for (auto& s : shapes) style->AddPan(std::move(s));
  }
  std::unique_ptr<TElecVia> Via(TPoint at) {
    auto via = std::make_unique<TElecVia>();
    via->SetViaGroup(&table);
    via->SetPosition(at);
    via->UpdateOutline();
    return via;
  }
};

std::vector<std::unique_ptr<TPan>> Shapes(std::unique_ptr<TPan> a, std::unique_ptr<TPan> b = nullptr) {
  std::vector<std::unique_ptr<TPan>> list;
  list.push_back(std::move(a));
  if (b) list.push_back(std::move(b));
  return list;
}

// A footprint pad at `offset` with one shape of the given kind and sizes.
struct FootprintPad {
  TPadModuleSystem table;
  TPad pad{&table};
  FootprintPad(TPoint offset, std::int32_t w, std::int32_t h, std::uint8_t kind, std::int32_t hole = 100000) {
    const std::int32_t id = table.AddNew();
    TPadModule* stack = table.FindById(id);
    stack->ClearPans();
    TPan shape;
    shape.SetXSize(w);
    shape.SetYSize(h);
    shape.SetShape(kind);
    stack->AddPan(&shape, 0);
    stack->SetHoleSize(hole);
    pad.SetPadStackId(id);
    pad.SetLocation(offset);
  }
};

// A component at `origin` placing the footprint pad turned by `rotation` (1/10000
// degree) on `side`, as components place their pads.
void Place(TElecPad& placed, TPad& footprintPad, TPoint origin, std::int32_t rotation, std::uint8_t side) {
  placed.BindPad(&footprintPad);
  TPoint p{origin.X + footprintPad.GetLocationX(), origin.Y + footprintPad.GetLocationY()};
  if (rotation != 0) RotatePoint(&p, p.X, p.Y, origin.X, origin.Y, rotation / 10000.0);
  placed.SetPosition(p);
  placed.SetRotation(footprintPad.GetRotation() + rotation);
  placed.SetSide(side, origin);
  placed.UpdateOutline();
}

}  // namespace
}  // namespace board
