// The grid-array generators: ball and pin grid arrays on a square grid (BGA, PGA)
// and on a staggered one (SBGA, SPGA). Each plans every position first (TGAMode),
// empties a square cut-out in the middle, brings back runs of positions at the
// cut-out's corners and edge middles, and makes the pads from the plan.

#include <algorithm>
#include <functional>
#include <vector>

#include "board/model/pads/PadModule.h"
#include "libraries/footprint/wizards/GeneratorSupport.h"
#include "libraries/footprint/wizards/PCBTGAMode.h"
#include "libraries/footprint/wizards/WizardComp.h"
#include "libraries/footprint/wizards/WizardGenerators.h"
#include "platform/NumberText.h"
#include "platform/Texts.h"

namespace fotrel {

using namespace wizard;

namespace {

// A position of a plan by row and column; nil outside the plan.
using TPositionAt = std::function<TGAMode*(std::int64_t row, std::int64_t column)>;

// Marks every position of the square block [first, last] x [first, last].
void MarkBlock(const TPositionAt& at, std::int64_t first, std::int64_t last, std::uint8_t removed) {
  for (std::int64_t row = first; row <= last; ++row) {
    for (std::int64_t column = first; column <= last; ++column) {
      if (TGAMode* position = at(row, column)) position->SetRemoved(removed);
    }
  }
}

// Keeps (marks not removed) on the four edges of the block [first, last]: the
// first and the last `corner` positions of each edge, and `centre` positions in
// the middle of each edge. Counts of 0 or less keep nothing.
void KeepEdgeRuns(const TPositionAt& at, std::int64_t first, std::int64_t last, std::int64_t corner,
                  std::int64_t centre) {
  auto keep = [&](std::int64_t row, std::int64_t column) {
    if (TGAMode* position = at(row, column)) position->SetRemoved(0);
  };
  auto keepOnEdges = [&](std::int64_t along) {
    keep(first, along);
    keep(last, along);
    keep(along, first);
    keep(along, last);
  };
  for (std::int64_t k = 0; k < corner; ++k) {
    keepOnEdges(first + k);
    keepOnEdges(last - k);
  }
  const std::int64_t start = first + (last - first + 1 - centre) / 2;
  for (std::int64_t k = 0; k < centre; ++k) keepOnEdges(start + k);
}

// The chamfered outline around a grid whose first pad is at `origin` and whose
// last column and row lie extentX right and extentY below it, with margin m: down
// the left side, along the bottom, up the right side, back along the top and a
// 45-degree cut at the corner next to the first pad.
void ChamferedOutline(TOutlinePen& pen, const TPoint& origin, std::int32_t margin, std::int64_t extentX,
                      std::int64_t extentY) {
  const std::int64_t x0 = origin.X;
  const std::int64_t y0 = origin.Y;
  const std::int32_t h = RoundHalf(margin);
  const std::int64_t left = x0 - margin;
  const std::int64_t right = x0 + extentX + margin;
  const std::int64_t top = y0 + margin;
  const std::int64_t bottom = y0 - extentY - margin;
  pen.Path({At(left, y0 + h), At(left, bottom), At(right, bottom), At(right, top), At(x0 - h, top)}, true);
}

// Outline margin of the grid arrays: half a pad and a pad.
std::int32_t GridMargin(const TWizardCompParameter& record) {
  return Coord(static_cast<std::int64_t>(RoundHalf(record.GetPadXSize())) + record.GetPadXSize());
}

bool IsAlphaNumeric(const TWizardCompParameter& record) {
  return platform::SameText(record.GetPadNaming(), kAlphaNumeric);
}

// ---- square grids ----

// The N x N grid but its first position, row by row from the first pad, each named
// and numbered with its sequence number (i - 1) x N + j; the cut-out and the kept
// corner and centre positions marked.
std::vector<TGAMode> PlanSquareGrid(const TWizardCompParameter& record, const TPoint& origin) {
  const std::int64_t n = record.GetPadCount();
  std::vector<TGAMode> plan;
  for (std::int64_t row = 0; row < n; ++row) {
    for (std::int64_t column = row == 0 ? 1 : 0; column < n; ++column) {
      TGAMode& position = plan.emplace_back();
      const std::int64_t sequence = row * n + column + 1;
      position.SetNumber(Coord(sequence));
      position.SetName(platform::IntToStr(sequence));
      position.SetLocation(At(origin.X + column * record.GetPadSpacingX(), origin.Y - row * record.GetPadSpacingY()));
    }
  }
  // Positions are found by their sequence number, 1-based row and column; the
  // first pad's position is not in the plan.
  const TPositionAt at = [&](std::int64_t row, std::int64_t column) -> TGAMode* {
    const std::int64_t sequence = (row - 1) * n + column;
    if (sequence < 2 || sequence > n * n) return nullptr;
    return &plan[static_cast<std::size_t>(sequence - 2)];
  };
  const std::int64_t cutout = record.GetCutoutSize();
  const std::int64_t first = (n - cutout) / 2 + 1;
  const std::int64_t last = first + cutout - 1;
  MarkBlock(at, first, last, 1);
  if (first > 1) {
    KeepEdgeRuns(at, first, last, std::min<std::int64_t>(record.GetCornerSize(), cutout),
                 std::min<std::int64_t>(record.GetCenterSize(), cutout));
  }
  return plan;
}

// The square-grid generators after their first pad: the planned pads, their
// letter-number names in the "Alpha Numeric" style, and the outline.
void MakeSquareGrid(TFootprint& footprint, const TWizardCompParameter& record, const TPoint& origin,
                    TOutlinePen& pen, const std::function<void(TPad&, const TGAMode&)>& makePad) {
  std::vector<TGAMode> plan = PlanSquareGrid(record, origin);
  for (const TGAMode& position : plan) {
    if (position.GetRemoved() == 0) makePad(*footprint.AddNewPad(), position);
  }
  plan.clear();
  if (IsAlphaNumeric(record)) {
    for (std::int32_t i = 0; i < footprint.GetPadCount(); ++i) {
      TPad* pad = footprint.GetPad(i);
      std::string name = pad->GetDesignator();
      GridArrayPadName(name, record.GetPadCount(), 1);
      pad->SetDesignator(name);
    }
  }
  const std::int64_t extent = static_cast<std::int64_t>(record.GetPadCount()) - 1;
  ChamferedOutline(pen, origin, GridMargin(record), extent * record.GetPadSpacingX(),
                   extent * record.GetPadSpacingY());
}

// ---- staggered grids ----

// The two lattices of a staggered grid: lattice 1 at the even grid rows and
// columns (its first slot is the first pad's and stays empty), lattice 2 at the
// odd ones, each row-major.
struct TStaggeredPlan {
  std::int64_t SideA = 0;  // lattice 1 is SideA x SideA
  std::int64_t SideB = 0;  // lattice 2 is SideB x SideB
  std::vector<TGAMode> Lattice1;
  std::vector<TGAMode> Lattice2;
};

// Positions numbered zig-zag through each pair of grid rows (i x N + 2j + 1 in
// lattice 1, i x N + 2j + 2 in lattice 2, N = 2A - 1), named by number or, in the
// "Alpha Numeric" style, by the letters of the grid row and the grid column; the
// cut-out split between the lattices and the kept runs on the larger block.
TStaggeredPlan PlanStaggeredGrid(const TWizardCompParameter& record, const TPoint& origin) {
  TStaggeredPlan plan;
  const std::int64_t a = (static_cast<std::int64_t>(record.GetPadCount()) + 1) / 2;
  const std::int64_t b = a - 1;
  plan.SideA = std::max<std::int64_t>(a, 0);
  plan.SideB = std::max<std::int64_t>(b, 0);
  const std::int64_t px = record.GetPadSpacingX();
  const std::int64_t py = record.GetPadSpacingY();
  const bool alpha = IsAlphaNumeric(record);
  auto fill = [&](std::vector<TGAMode>& lattice, std::int64_t side, std::int64_t offset) {
    lattice.resize(static_cast<std::size_t>(side * side));
    for (std::int64_t i = 0; i < side; ++i) {
      for (std::int64_t j = 0; j < side; ++j) {
        if (offset == 0 && i == 0 && j == 0) continue;
        TGAMode& position = lattice[static_cast<std::size_t>(i * side + j)];
        const std::int64_t number = i * (2 * a - 1) + 2 * j + 1 + offset;
        position.SetNumber(Coord(number));
        position.SetLocation(At(origin.X + (2 * j + offset) * px, origin.Y - (2 * i + offset) * py));
        if (!alpha) {
          position.SetName(platform::IntToStr(number));
          continue;
        }
        std::string name;
        GridArrayPadName(name, Coord(2 * i + 1 + offset), 0);
        position.SetName(name + platform::IntToStr(2 * j + 1 + offset));
      }
    }
  };
  fill(plan.Lattice1, plan.SideA, 0);
  fill(plan.Lattice2, plan.SideB, 1);

  auto positionAt = [](std::vector<TGAMode>& lattice, std::int64_t side, bool skipFirst) -> TPositionAt {
    return [&lattice, side, skipFirst](std::int64_t row, std::int64_t column) -> TGAMode* {
      if (row < 0 || column < 0 || row >= side || column >= side) return nullptr;
      // The first pad's slot is never marked.
      if (skipFirst && row == 0 && column == 0) return nullptr;
      return &lattice[static_cast<std::size_t>(row * side + column)];
    };
  };
  const TPositionAt at1 = positionAt(plan.Lattice1, plan.SideA, true);
  const TPositionAt at2 = positionAt(plan.Lattice2, plan.SideB, false);

  const std::int64_t cutout = record.GetCutoutSize();
  const std::int64_t halfCut = (cutout + 1) / 2;
  const bool sameParity = (halfCut % 2 == 0) == (a % 2 == 0);
  const std::int64_t block1 = sameParity ? halfCut : halfCut - 1;
  const std::int64_t block2 = sameParity ? halfCut - 1 : halfCut;
  const std::int64_t first1 = (a - block1) / 2;
  const std::int64_t first2 = (b - block2) / 2;
  if (block1 > 0) MarkBlock(at1, first1, first1 + block1 - 1, 1);
  if (block2 > 0) MarkBlock(at2, first2, first2 + block2 - 1, 1);

  const bool second = block2 > block1;
  const TPositionAt& edgeAt = second ? at2 : at1;
  const std::int64_t side = second ? block2 : block1;
  const std::int64_t first = second ? first2 : first1;
  const std::int64_t limit = std::min<std::int64_t>(cutout / 2 + 1, side);
  const std::int64_t corner = std::min<std::int64_t>(record.GetCornerSize(), limit);
  const std::int64_t centre = std::min<std::int64_t>(record.GetCenterSize(), limit);
  KeepEdgeRuns(edgeAt, first, first + side - 1, corner, centre);
  return plan;
}

// The staggered-grid generators after their first pad: the planned pads of
// lattice 1 (its first slot passed over), then of lattice 2, and the outline.
void MakeStaggeredGrid(TFootprint& footprint, const TWizardCompParameter& record, const TPoint& origin,
                       TOutlinePen& pen, const std::function<void(TPad&, const TGAMode&)>& makePad) {
  TStaggeredPlan plan = PlanStaggeredGrid(record, origin);
  for (std::size_t i = 1; i < plan.Lattice1.size(); ++i) {
    if (plan.Lattice1[i].GetRemoved() == 0) makePad(*footprint.AddNewPad(), plan.Lattice1[i]);
  }
  for (const TGAMode& position : plan.Lattice2) {
    if (position.GetRemoved() == 0) makePad(*footprint.AddNewPad(), position);
  }
  const std::int64_t extent = 2 * (plan.SideA - 1);
  ChamferedOutline(pen, origin, GridMargin(record), extent * record.GetPadSpacingX(),
                   extent * record.GetPadSpacingY());
}

void NamePlanned(TPad& pad, const TGAMode& position) { NamePad(pad, position.GetName(), position.GetNumber()); }

}  // namespace

void GenerateBGA(board::TFootprint* footprint, const TWizardComp& wizard) {
  const TWizardCompParameter& bga = wizard.GetBGA();
  const std::int32_t hole = bga.GetHoleSize();
  FillFootprint(footprint, bga, [&](TFootprint& target, TPad& first, TOutlinePen& pen) {
    first.SetSMD(1);
    // Set after the surface-mount flag, which a second SetSMD(1) does not repeat,
    // so the first pad keeps this hole.
    SetHole(first, hole);
    first.SetDesignator("1");
    if (IsAlphaNumeric(bga)) first.SetDesignator("A1");
    first.SetNumber(1);
    first.SetSMD(1);
    SetPadShape(first, kTopLayer, bga.GetPadXSize(), bga.GetPadYSize(), kKeepShape);
    MakeSquareGrid(target, bga, first.GetLocation(), pen, [&](TPad& pad, const TGAMode& position) {
      NamePlanned(pad, position);
      SetHole(pad, hole);
      pad.SetSMD(1);
      SetPadShape(pad, kTopLayer, bga.GetPadXSize(), bga.GetPadYSize(), kKeepShape);
      ShareEqualPadModule(pad);
      pad.SetLocation(position.GetLocation());
    });
  });
}

void GeneratePGA(board::TFootprint* footprint, const TWizardComp& wizard) {
  const TWizardCompParameter& pga = wizard.GetPGA();
  const std::int32_t hole = pga.GetHoleSize();
  // All three layer groups take the top-layer size.
  auto shapes = [&](TPad& pad, std::uint8_t kind) {
    for (std::int32_t layer : {kTopLayer, kBottomLayer, kMiddleLayers}) {
      SetPadShape(pad, layer, pga.GetPadXSize(), pga.GetPadYSize(), kind);
    }
  };
  FillFootprint(footprint, pga, [&](TFootprint& target, TPad& first, TOutlinePen& pen) {
    first.SetStackMode(board::kStackTopMiddleBottom);
    SetHole(first, hole);
    NamePad(first, "1", 1);
    if (IsAlphaNumeric(pga)) first.SetDesignator("A1");
    shapes(first, board::kPanRectangle);
    MakeSquareGrid(target, pga, first.GetLocation(), pen, [&](TPad& pad, const TGAMode& position) {
      pad.SetStackMode(board::kStackTopMiddleBottom);
      SetHole(pad, hole);
      NamePlanned(pad, position);
      shapes(pad, kKeepShape);
      ShareEqualPadModule(pad);
      pad.SetLocation(position.GetLocation());
    });
  });
}

void GenerateSBGA(board::TFootprint* footprint, const TWizardComp& wizard) {
  const TWizardCompParameter& sbga = wizard.GetSBGA();
  FillFootprint(footprint, sbga, [&](TFootprint& target, TPad& first, TOutlinePen& pen) {
    SetHole(first, 0);
    NamePad(first, IsAlphaNumeric(sbga) ? "A1" : "1", 1);
    first.SetSMD(1);
    SetPadShape(first, kTopLayer, sbga.GetPadXSize(), sbga.GetPadYSize(), kKeepShape);
    MakeStaggeredGrid(target, sbga, first.GetLocation(), pen, [&](TPad& pad, const TGAMode& position) {
      SetHole(pad, 0);
      NamePlanned(pad, position);
      pad.SetSMD(1);
      SetPadShape(pad, kTopLayer, sbga.GetPadXSize(), sbga.GetPadYSize(), kKeepShape);
      pad.SetLocation(position.GetLocation());
      ShareEqualPadModule(pad);
    });
  });
}

void GenerateSPGA(board::TFootprint* footprint, const TWizardComp& wizard) {
  const TWizardCompParameter& spga = wizard.GetSPGA();
  const std::int32_t hole = spga.GetHoleSize();
  // All three layer groups take the top-layer size; only the top shape's kind is set.
  auto shapes = [&](TPad& pad, std::uint8_t topKind) {
    SetPadShape(pad, kTopLayer, spga.GetPadXSize(), spga.GetPadYSize(), topKind);
    SetPadShape(pad, kMiddleLayers, spga.GetPadXSize(), spga.GetPadYSize(), kKeepShape);
    SetPadShape(pad, kBottomLayer, spga.GetPadXSize(), spga.GetPadYSize(), kKeepShape);
  };
  FillFootprint(footprint, spga, [&](TFootprint& target, TPad& first, TOutlinePen& pen) {
    SetHole(first, hole);
    first.SetStackMode(board::kStackTopMiddleBottom);
    shapes(first, board::kPanRectangle);
    NamePad(first, IsAlphaNumeric(spga) ? "A1" : "1", 1);
    MakeStaggeredGrid(target, spga, first.GetLocation(), pen, [&](TPad& pad, const TGAMode& position) {
      pad.SetStackMode(board::kStackTopMiddleBottom);
      SetHole(pad, hole);
      shapes(pad, kKeepShape);
      NamePlanned(pad, position);
      pad.SetLocation(position.GetLocation());
      ShareEqualPadModule(pad);
    });
  });
}

}  // namespace fotrel
