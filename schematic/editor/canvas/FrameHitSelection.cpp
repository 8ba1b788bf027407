// Whether a press lies on the selection: each selected object by its own shape's
// box, a wire or bus by each of its segments, a component by its shown part.
#include <algorithm>
#include <cstdint>

#include "geometry/GeoBasic.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/model/Arc.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/Elliptical.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/Junction.h"
#include "schematic/model/Line.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/Part.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

// A shape's box, whichever way the kind gives it (marks of labels and ports left out).
template <class T>
TRect ShapeBox(const T& object) {
  TRect r{0, 0, 0, 0};
  if constexpr (requires { { object.GetBoundRect() } -> std::same_as<TRect>; })
    r = object.GetBoundRect();
  else if constexpr (requires(TRect& out) { object.GetBoundRect(out); })
    object.GetBoundRect(r);
  else
    r = object.GetBoundRect(0);
  return r;
}

// The point in the box, edges included, whichever corners the box names.
bool Holds(const TRect& r, const TPoint& p) {
  return std::min(r.Left, r.Right) <= p.X && p.X <= std::max(r.Left, r.Right) && std::min(r.Top, r.Bottom) <= p.Y &&
         p.Y <= std::max(r.Top, r.Bottom);
}

// Any segment's box, from its start to its end, holds the point.
bool SegmentsHold(const TSegmentedLine& line, const TPoint& p) {
  for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i) {
    const TBaseSeg& segment = *line.GetSegment(i);
    const TPoint a = segment.GetStartPoint(), b = segment.GetEndPoint();
    if (Holds({a.X, a.Y, b.X, b.Y}, p)) return true;
  }
  return false;
}

}  // namespace

bool TSchPCBFrame::HitSelection(const TPoint& point) {
  const TToldanDataBase& set = *SelectionSet;
  for (std::int32_t i = 0; i < set.GetComponentCount(); ++i) {
    TRect box{0, 0, 0, 0};
    const TPart* part = set.GetComponent(i)->GetCurrentPart();
    if (part == nullptr) continue;
    part->GetBoundRect(box);
    if (Holds(box, point)) return true;
  }
  for (std::int32_t i = 0; i < set.GetSheetSymbolCount(); ++i)
    if (Holds(ShapeBox(*set.GetSheetSymbol(i)), point)) return true;
  for (std::int32_t i = 0; i < set.GetBusCount(); ++i)
    if (SegmentsHold(*set.GetBus(i), point)) return true;
  for (std::int32_t i = 0; i < set.GetWireCount(); ++i)
    if (SegmentsHold(*set.GetWire(i), point)) return true;
#define SCH_HIT_KIND(Word) \
  for (std::int32_t i = 0; i < set.Get##Word##Count(); ++i) \
    if (Holds(ShapeBox(*set.Get##Word(i)), point)) return true;
  SCH_HIT_KIND(NetLabel)
  SCH_HIT_KIND(Port)
  SCH_HIT_KIND(PowerPort)
  SCH_HIT_KIND(BusEntry)
#undef SCH_HIT_KIND
  constexpr std::uint8_t kSheet = TBaseToldanDataBase::kSheetGraphics;
#define SCH_HIT_GRAPHIC(Word) \
  for (std::int32_t i = 0; i < set.GetSheet##Word##Count(); ++i) \
    if (Holds(ShapeBox(*set.GetGraphic##Word(kSheet, i)), point)) return true;
  SCH_HIT_GRAPHIC(Line)
  SCH_HIT_GRAPHIC(Arc)
  SCH_HIT_GRAPHIC(EllipticalArc)
  SCH_HIT_GRAPHIC(Elliptical)
  SCH_HIT_GRAPHIC(PieChart)
  SCH_HIT_GRAPHIC(Rectangle)
  SCH_HIT_GRAPHIC(RoundRectangle)
  SCH_HIT_GRAPHIC(Polygon)
  SCH_HIT_GRAPHIC(Text)
#undef SCH_HIT_GRAPHIC
  // Junctions, no-ERC marks and a picked text or sheet entry keep the selection
  // too: a press on any selected object must not break up the selection.
  for (std::int32_t i = 0; i < set.GetJunctionCount(); ++i)
    if (Holds(ShapeBox(*set.GetJunction(i)), point)) return true;
  for (std::int32_t i = 0; i < set.GetNoERCCount(); ++i)
    if (Holds(ShapeBox(*set.GetNoERC(i)), point)) return true;
  for (const TText* text : {set.PickedComment, set.PickedDesignator, set.PickedFileName, set.PickedSymbolDesignator})
    if (text != nullptr && Holds(text->GetBoundRect(), point)) return true;
  return set.PickedSheetEntry != nullptr && Holds(set.PickedSheetEntry->GetBoundRect(), point);
}

}  // namespace schematic
