// Lining up the selected objects against the box of the whole selection.
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/ToldanDataBase.h"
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
#include "schematic/model/Wire.h"


namespace schematic {

namespace {

constexpr std::uint8_t kAlignGraphics = TBaseToldanDataBase::kSheetGraphics;

// Each selected object alone in a set of its own, for its box and its move.
void ForEachSelected(TToldanDataBase& selection, const std::function<void(TToldanDataBase&)>& visit) {
  TToldanDataBase single;
#define SCH_ALIGN_GRAPHIC(Word, Class)                                  \
  for (std::int32_t i = 0; i < selection.GetSheet##Word##Count(); ++i) { \
    single.Attach##Word(kAlignGraphics, selection.GetGraphic##Word(kAlignGraphics, i));  \
    visit(single);                                                       \
    single.DetachAll();                                                  \
  }
  TOLDAN_GRAPHIC_KINDS(SCH_ALIGN_GRAPHIC)
#undef SCH_ALIGN_GRAPHIC
#define SCH_ALIGN_KIND(Word, Plural, Class)                        \
  for (std::int32_t i = 0; i < selection.Get##Word##Count(); ++i) { \
    single.Attach##Word(selection.Get##Word(i));                    \
    visit(single);                                                  \
    single.DetachAll();                                             \
  }
  TOLDAN_DATABASE_KINDS(SCH_ALIGN_KIND)
#undef SCH_ALIGN_KIND
}

}  // namespace

void TSchPCBFrame::Align(std::uint8_t kind, std::uint8_t value) {
  if (SheetDatabase == nullptr) return;
  TToldanDataBase& selection = *SelectionSet;
  std::int32_t count = 0;
  ForEachSelected(selection, [&](TToldanDataBase&) { ++count; });
  if (count > 0) {
    TRect box{0, 0, 0, 0};
    selection.GetBoundRect(box);
    if (value == 1) {
#define SCH_RECORD_GRAPHIC(Word, Class) \
  for (std::int32_t i = 0; i < selection.GetSheet##Word##Count(); ++i) \
    UndoLog->RecordChanged(selection.GetGraphic##Word(kAlignGraphics, i), count);
      TOLDAN_GRAPHIC_KINDS(SCH_RECORD_GRAPHIC)
#undef SCH_RECORD_GRAPHIC
#define SCH_RECORD_KIND(Word, Plural, Class) \
  for (std::int32_t i = 0; i < selection.Get##Word##Count(); ++i) UndoLog->RecordChanged(selection.Get##Word(i), count);
      TOLDAN_DATABASE_KINDS(SCH_RECORD_KIND)
#undef SCH_RECORD_KIND
      UndoBudget = UndoLog->GetUndoLimit();
    }
    if (kind >= 1 && kind <= 6) {
      ForEachSelected(selection, [&](TToldanDataBase& single) {
        TRect own{0, 0, 0, 0};
        single.GetBoundRect(own);
        switch (kind) {
          case 1: if (own.Left != box.Left) single.MoveAllBy(box.Left - own.Left, 0); break;
          case 2: if (own.Right != box.Right) single.MoveAllBy(box.Right - own.Right, 0); break;
          case 3:
            single.MoveAllBy(box.Left + (box.Right - box.Left) / 2 - (own.Left + (own.Right - own.Left) / 2), 0);
            break;
          case 4: if (own.Top != box.Top) single.MoveAllBy(0, box.Top - own.Top); break;
          case 5: if (own.Bottom != box.Bottom) single.MoveAllBy(0, box.Bottom - own.Bottom); break;
          default:
            single.MoveAllBy(0, box.Bottom + (box.Top - box.Bottom) / 2 - (own.Bottom + (own.Top - own.Bottom) / 2));
            break;
        }
      });
      SheetDatabase->RefreshBusDots();
      SheetDatabase->RefreshWireDots();
      SheetDatabase->RefreshPinDots();
      SheetDatabase->BuildConnectionIndex();
    }
  }
  Redraw();
}

}  // namespace schematic
