#pragma once
// The prototypes of placement: one object of every schematic kind whose properties
// (widths, colours, font, pin length and so on) the next placed object of its kind
// takes. The prototypes are handed out, not copied: a placement tool turns, edits and
// numbers them in place, so they live as long as this holder and are reset in place.

#include <cstdint>
#include <memory>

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
#include "schematic/model/Pin.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Text.h"
#include "schematic/model/Wire.h"

namespace symvar {

// The prototypes with their reset codes (the object kind codes; 12 resets both lines)
// and whether they are handed out (the part's is not: no tool places a bare part).
#define SYMVAR_PROTOTYPES(X)                                      \
  X(TextProto, schematic::TText, 16, Shown)                       \
  X(ArcProto, schematic::TArc, 8, Shown)                          \
  X(EllipticalArcProto, schematic::TEllipticalArc, 9, Shown)      \
  X(EllipseProto, schematic::TElliptical, 10, Shown)              \
  X(PieProto, schematic::TPieChart, 11, Shown)                    \
  X(LineProto, schematic::TLine, 12, Shown)                       \
  X(SecondLineProto, schematic::TLine, 12, Shown)                 \
  X(RectangleProto, schematic::TRectangle, 14, Shown)             \
  X(RoundRectangleProto, schematic::TRoundRectangle, 13, Shown)   \
  X(PolygonProto, schematic::TPolygon, 15, Shown)                 \
  X(BusProto, schematic::TBus, 1, Shown)                          \
  X(BusEntryProto, schematic::TBusEntry, 2, Shown)                \
  X(PartProto, schematic::TPart, 17, Hidden)                      \
  X(ComponentProto, schematic::TSchComponent, 3, Shown)           \
  X(PinProto, schematic::TPin, 46, Shown)                         \
  X(JunctionProto, schematic::TJunction, 4, Shown)                \
  X(PowerPortProto, schematic::TPowerPort, 5, Shown)              \
  X(WireProto, schematic::TWire, 6, Shown)                        \
  X(NetLabelProto, schematic::TNetLabel, 7, Shown)                \
  X(PortProto, schematic::TPort, 41, Shown)                       \
  X(SheetSymbolProto, schematic::TSheetSymbol, 42, Shown)         \
  X(SheetEntryProto, schematic::TSheetEntry, 43, Shown)           \
  X(NoErcProto, schematic::TNoERC, 44, Shown)

class TSchfigParameter {
 public:
  // Reset code of every prototype.
  static constexpr std::uint8_t kResetAll = 50;

  // All 23 prototypes with their kinds' defaults.
  TSchfigParameter();
  TSchfigParameter(const TSchfigParameter&) = delete;
  TSchfigParameter& operator=(const TSchfigParameter&) = delete;
  ~TSchfigParameter();

#define SYMVAR_GETTER_Shown(Name, Type) Type* Get##Name() const { return Name.get(); }
#define SYMVAR_GETTER_Hidden(Name, Type)
#define SYMVAR_DECLARE_GET(Name, Type, Code, Access) SYMVAR_GETTER_##Access(Name, Type)
  SYMVAR_PROTOTYPES(SYMVAR_DECLARE_GET)
#undef SYMVAR_DECLARE_GET
#undef SYMVAR_GETTER_Hidden
#undef SYMVAR_GETTER_Shown

  // Each prototype takes the data of the source's prototype of the same kind.
  void Assign(const TSchfigParameter* source);
  // The prototype of the kind back to its defaults (code 12 both lines, 50 all);
  // another code changes nothing.
  void Reset(std::uint8_t code);

 private:
#define SYMVAR_DECLARE_FIELD(Name, Type, Code, Access) std::unique_ptr<Type> Name;
  SYMVAR_PROTOTYPES(SYMVAR_DECLARE_FIELD)
#undef SYMVAR_DECLARE_FIELD
};

}  // namespace symvar
