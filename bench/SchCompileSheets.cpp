/*
 * Fills sheets with generated circuits whose nets follow from a few numbers. Components, wires and
 * labels are built as local objects and passed by address, so the fillers rely on the sheet
 * keeping copies of its own. In the chain and on the top sheet, neighbours are joined by equal
 * label text or power names, not by wires that meet; in the star the wires meet at one centre and
 * carry no labels.
 */
#include "bench/SchCompileSheets.h"

#include "schematic/model/NetLabel.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schbench {

using namespace schematic;

namespace {

constexpr std::int32_t M = 1000000;
// Wide enough that a chain wire, reaching 6 M left of its pin, stays 14 M clear of the pins in the
// cell before it.
constexpr std::int32_t kCell = 20 * M;

void AddWire(TToldanDataBase& sheet, TPoint a, TPoint b) {
  TWire wire;
  TBaseSeg segment;
  segment.SetStartPoint(a);
  segment.SetEndPoint(b);
  wire.AppendSegmentCopy(&segment);
  sheet.AddWire(&wire);
}

void AddLabel(TToldanDataBase& sheet, TPoint at, const std::string& text) {
  TNetLabel label;
  label.SetLocation(at);
  label.SetNetName(text);
  sheet.AddNetLabel(&label);
}

}  // namespace

void FillChainSheet(TToldanDataBase& sheet, std::int32_t components, const std::string& prefix, bool ports) {
  for (std::int32_t i = 0; i < components; ++i) {
    // With 100 components to a row, cx ends at 99 * 20 M = 1980 M, below the 32-bit limit of about
    // 2147 M; cy stays below it through row 107, so at most 10,800 components fit.
    const std::int32_t cx = (i % 100) * kCell;
    const std::int32_t cy = (i / 100) * kCell;
    TPart part;
    for (std::int32_t k = 0; k < 2; ++k) {
      TPin pin;
      pin.SetLocation({cx, cy + k * 4 * M});
      pin.GetDesignatorText().SetText(k == 0 ? "1" : "2");
      part.AddCopyPin(&pin);
    }
    TSchComponent component;
    component.AddPartCopy(&part);
    component.SetPartCount(1);
    component.SetCurrentPart(1);
    component.GetDesignatorText().SetText("R" + std::to_string(i + 1));
    component.SetLibraryRef("RES");
    sheet.AddComponent(&component);

    // Pin 1 on link i, pin 2 on link i + 1: a wire to the left of each pin, named at
    // its far end. Every tenth link is one of eight power nets (a net of every pin of
    // a large sheet would outgrow the netlist reader's record).
    for (std::int32_t k = 0; k < 2; ++k) {
      const std::int32_t link = i + k;
      const TPoint at{cx, cy + k * 4 * M};
      const TPoint end{cx - 6 * M, at.Y};
      AddWire(sheet, at, end);
      const bool first = link == 0;
      const bool last = link == components;
      // Ports are tested before power nets: with 125 components the last link is 125, which also
      // passes the % 10 == 5 test, yet a sheet with ports needs its OUT there.
      if (ports && (first || last)) {
        TPort port;
        port.SetLocation(end);
        port.GetNameText().SetText(first ? "IN" : "OUT");
        sheet.AddPort(&port);
      } else if (link % 10 == 5) {
        TPowerPort power;
        power.SetLocation(end);
        // Link 5 gives GND0, link 15 GND1, and link 85 GND0 again, as 85 / 10 % 8 is 0.
        power.GetNameText().SetText("GND" + std::to_string(link / 10 % 8));
        sheet.AddPowerPort(&power);
      } else {
        AddLabel(sheet, end, prefix + "N" + std::to_string(link));
      }
    }
  }
}

void FillTopSheet(TToldanDataBase& sheet, std::int32_t symbols, const std::string& child,
                  const std::string& extension) {
  for (std::int32_t i = 0; i < symbols; ++i) {
    const std::int32_t x = i * kCell;
    TSheetSymbol symbol;
    symbol.SetLocation({x, 10 * M});
    symbol.SetBottomRight({x + 8 * M, 0});
    symbol.GetDesignatorText().SetText("S" + std::to_string(i + 1));
    symbol.GetFileNameText().SetText(child + std::to_string(i + 1) + extension);
    for (std::int32_t k = 0; k < 2; ++k) {
      TSheetEntry entry;
      entry.GetNameText().SetText(k == 0 ? "IN" : "OUT");
      const TPoint at{k == 0 ? x : x + 8 * M, 5 * M};
      entry.SetLocation(at);
      symbol.AddEntryCopy(&entry);
      const TPoint end{k == 0 ? x - 4 * M : x + 12 * M, at.Y};
      AddWire(sheet, at, end);
      // Symbol 0's OUT wire ends at 12 M and symbol 1's IN wire at 16 M, so they don't touch; both
      // get L1 (0 + 1 and 1 + 0), and that name links them.
      AddLabel(sheet, end, "L" + std::to_string(i + k));
    }
    sheet.AddSheetSymbol(&symbol);
  }
}

void FillStarSheet(TBaseToldanDataBase& sheet, std::int32_t wires) {
  constexpr std::int32_t kCentre = 50000000, kHalf = 40000000;
  // A multiple of 4 keeps side within 0..3 below; a count of 1 to 3 would make this zero and the
  // remainder below undefined.
  const std::int32_t perSide = wires / 4;
  TWire wire;
  TBaseSeg segment;
  segment.SetStartPoint({kCentre, kCentre});
  wire.AppendSegmentCopy(&segment);
  for (std::int32_t i = 0; i < wires; ++i) {
    // Along one side of the square, evenly apart.
    const std::int32_t along = -kHalf + static_cast<std::int32_t>(static_cast<std::int64_t>(i % perSide) * 2 * kHalf / perSide);
    const std::int32_t side = i / perSide;
    // Each side starts at a corner and stops one step before the next, so no end point repeats.
    // With 10,000 wires, wire 2501 has side 1 and along -39,968,000, ending at (90,000,000,
    // 10,032,000).
    const TPoint end = side == 0   ? TPoint{kCentre + along, kCentre - kHalf}
                       : side == 1 ? TPoint{kCentre + kHalf, kCentre + along}
                       : side == 2 ? TPoint{kCentre - along, kCentre + kHalf}
                                   : TPoint{kCentre - kHalf, kCentre - along};
    wire.GetSegment(0)->SetEndPoint(end);
    sheet.AddWire(&wire);
  }
}

}  // namespace schbench
