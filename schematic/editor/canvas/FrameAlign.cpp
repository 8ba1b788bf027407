// Lining up the selected objects against the box of the whole selection, and
// the "Align Objects" dialog that chooses a horizontal and a vertical line-up.
#include <algorithm>
#include <cstdint>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/EditDialogs.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/model/Arc.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/Elliptical.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/Junction.h"
#include "schematic/model/Line.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

constexpr std::uint8_t kAlignSheet = TBaseToldanDataBase::kSheetGraphics;

// An object's own box, y growing upward: Top the larger y.
template <class T>
TRect AlignBoxOf(const T& object) {
  TRect r{0, 0, 0, 0};
  if constexpr (requires { { object.GetBoundRect() } -> std::same_as<TRect>; })
    r = object.GetBoundRect();
  else if constexpr (requires(TRect& out) { object.GetBoundRect(out); })
    object.GetBoundRect(r);
  else
    r = object.GetBoundRect(0);
  return {std::min(r.Left, r.Right), std::max(r.Top, r.Bottom), std::max(r.Left, r.Right), std::min(r.Top, r.Bottom)};
}

TRect AlignUnite(const TRect& a, const TRect& b) {
  return {std::min(a.Left, b.Left), std::max(a.Top, b.Top), std::max(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

// The reference of a box in the mode: an x for modes 1 to 3, a y for 4 to 6.
std::int32_t AlignReference(const TRect& r, std::int16_t mode) {
  switch (mode) {
    case 1: return r.Left;
    case 2: return r.Right;
    case 3: return r.Left + static_cast<std::int32_t>((static_cast<std::int64_t>(r.Right) - r.Left) / 2);
    case 4: return r.Top;
    case 5: return r.Bottom;
    default: return r.Bottom + static_cast<std::int32_t>((static_cast<std::int64_t>(r.Top) - r.Bottom) / 2);
  }
}

}  // namespace

void TSchPCBFrame::AlignSelection(std::int16_t mode, std::uint8_t record) {
  if (SheetDatabase == nullptr) return;
  // A carry under way has recorded nothing yet: it goes back to where it was
  // picked up, so that the line-up's undo step gives the sheet back as it was.
  PutBackPendingEdit();
  TToldanDataBase& set = *SelectionSet;
  bool any = false;
  TRect box{0, 0, 0, 0};
  auto unite = [&](const auto& object) {
    const TRect r = AlignBoxOf(object);
    box = any ? AlignUnite(box, r) : r;
    any = true;
  };
#define SCH_BOX_GRAPHIC(Word, Class) \
  for (std::int32_t i = 0; i < set.GetSheet##Word##Count(); ++i) unite(*set.GetGraphic##Word(kAlignSheet, i));
#define SCH_BOX_KIND(Word, Plural, Class) \
  for (std::int32_t i = 0; i < set.Get##Word##Count(); ++i) unite(*set.Get##Word(i));
  TOLDAN_GRAPHIC_KINDS(SCH_BOX_GRAPHIC)
  TOLDAN_DATABASE_KINDS(SCH_BOX_KIND)
#undef SCH_BOX_GRAPHIC
#undef SCH_BOX_KIND
  if (any && record == 1) RecordSelectionSnapshot(1);
  if (any && mode >= 1 && mode <= 6) {
    const bool horizontal = mode <= 3;
    const bool centre = mode == 3 || mode == 6;
    const std::int32_t target = AlignReference(box, mode);
    // Moves the object when its reference differs from the box's (centres every
    // time); true when it was moved.
    auto align = [&](auto& object) {
      const std::int32_t offset =
          static_cast<std::int32_t>(static_cast<std::int64_t>(target) - AlignReference(AlignBoxOf(object), mode));
      if (offset == 0 && !centre) return false;
      if (horizontal)
        object.MoveBy(offset, 0);
      else
        object.MoveBy(0, offset);
      return true;
    };
#define SCH_ALIGN_GRAPHIC(Word) \
  for (std::int32_t i = 0; i < set.GetSheet##Word##Count(); ++i) align(*set.GetGraphic##Word(kAlignSheet, i));
#define SCH_ALIGN_KIND(Word) \
  for (std::int32_t i = 0; i < set.Get##Word##Count(); ++i) align(*set.Get##Word(i));
    SCH_ALIGN_GRAPHIC(Line)
    SCH_ALIGN_GRAPHIC(Arc)
    SCH_ALIGN_GRAPHIC(PieChart)
    SCH_ALIGN_GRAPHIC(Elliptical)
    SCH_ALIGN_GRAPHIC(EllipticalArc)
    SCH_ALIGN_GRAPHIC(RoundRectangle)
    SCH_ALIGN_GRAPHIC(Rectangle)
    SCH_ALIGN_GRAPHIC(Polygon)
    SCH_ALIGN_GRAPHIC(Text)
    SCH_ALIGN_KIND(Bus)
    SCH_ALIGN_KIND(Wire)
    SCH_ALIGN_KIND(Component)
    SCH_ALIGN_KIND(BusEntry)
    SCH_ALIGN_KIND(Junction)
    SCH_ALIGN_KIND(Port)
    SCH_ALIGN_KIND(PowerPort)
    SCH_ALIGN_KIND(NetLabel)
    SCH_ALIGN_KIND(SheetSymbol)
    SCH_ALIGN_KIND(NoERC)
#undef SCH_ALIGN_GRAPHIC
#undef SCH_ALIGN_KIND
    // Once everything stands where it goes: lines, pins, ports, power ports and
    // sheet entries may all meet others now, or no longer.
    SheetDatabase->RefreshAllDots();
    SheetDatabase->SetModified(1);
  }
  Redraw();
}

void TSchPCBFrame::Align(std::uint8_t kind, std::uint8_t value) { AlignSelection(kind, value); }

void TSchPCBFrame::ShowAlignDialog() {
  if (SheetDatabase == nullptr || DocumentAttached == 0) return;
  std::int32_t horizontal = 0, vertical = 0;
  std::uint8_t toGrid = 0;
  bool accepted = false;
  if (AlignDialogHook) {
    accepted = AlignDialogHook(horizontal, vertical, toGrid);
  } else {
    TFrmAlign dialog(static_cast<QWidget*>(WindowHandle));
    dialog.InitInfo(&horizontal, &vertical, Workspace != nullptr ? Workspace->GetLanguageName() : std::string("English"),
                    &toGrid);
    accepted = dialog.ShowModal() == mrOk;
  }
  if (!accepted) return;
  // The dialog's order: left / top, centre, right / bottom.
  static constexpr std::int16_t kHorizontal[4] = {0, 1, 3, 2};
  static constexpr std::int16_t kVertical[4] = {0, 4, 6, 5};
  const std::int16_t h = horizontal >= 1 && horizontal <= 3 ? kHorizontal[horizontal] : 0;
  const std::int16_t v = vertical >= 1 && vertical <= 3 ? kVertical[vertical] : 0;
  // Both directions are one step: only the first records the selection.
  if (h != 0) AlignSelection(h, 1);
  if (v != 0) AlignSelection(v, h != 0 ? 0 : 1);
  if (toGrid == 1) AlignSelection(7, 1);
}

}  // namespace schematic
