#pragma once
// The records of a sheet's electrical objects other than components: buses and wires
// with their segments, bus entries, junctions, power ports, net labels, sheet symbols
// with their entries, no-ERC marks and ports. None stores an id, a selected flag or a
// visible flag; the loader rebuilds the hidden junctions and marks.

#include "platform/RecordReader.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Wire.h"

namespace schematic::files {

class TSchFileWriter;

// Location, colour, size index (13 bytes).
class TSave_Junction : public TBaseJunction {
 public:
  void SaveToStream(TSchFileWriter& stream) const;
};

class TOpen_Junction : public TBaseJunction {
 public:
  TOpen_Junction() { Init(); }
  void LoadFromStream(platform::RecordReader& in);
};

// Start and end point (16 bytes), the child records of a bus and of a wire.
class TSave_BusSeg : public TBusSeg {
 public:
  void SaveToStream(TSchFileWriter& stream) const;
};
class TOpen_BusSeg : public TBusSeg {
 public:
  void LoadFromStream(platform::RecordReader& in);
};
class TSave_WireSeg : public TWireSeg {
 public:
  void SaveToStream(TSchFileWriter& stream) const;
};
class TOpen_WireSeg : public TWireSeg {
 public:
  void LoadFromStream(platform::RecordReader& in);
};

// Colour and width index (5 bytes), then a segment record per segment.
class TSave_Bus : public TBaseBus {
 public:
  void SaveToStream(TSchFileWriter& stream) const;
};
class TOpen_Bus : public TBaseBus {
 public:
  // Segments are appended in file order, numbered 1, 2, 3.
  void LoadFromStream(platform::RecordReader& in);
};
class TSave_Wire : public TBaseWire {
 public:
  void SaveToStream(TSchFileWriter& stream) const;
};
class TOpen_Wire : public TBaseWire {
 public:
  void LoadFromStream(platform::RecordReader& in);
};

// Start point, end point, colour, width index (21 bytes).
class TSave_BusEntry : public TBaseBusEntry {
 public:
  void SaveToStream(TSchFileWriter& stream) const;
};
class TOpen_BusEntry : public TBaseBusEntry {
 public:
  TOpen_BusEntry() { Init(); }
  void LoadFromStream(platform::RecordReader& in);
};

// Colour, location, orientation code, style, font id, net name (18 + n bytes).
class TSave_PowerPort : public TBasePowerPort {
 public:
  void SaveToStream(TSchFileWriter& stream) const;
};
class TOpen_PowerPort : public TBasePowerPort {
 public:
  void LoadFromStream(platform::RecordReader& in);
};

// Colour, font id, location, orientation code, net name (17 + n bytes).
class TSave_NetLabel : public TBaseNetLabel {
 public:
  void SaveToStream(TSchFileWriter& stream) const;
};
class TOpen_NetLabel : public TBaseNetLabel {
 public:
  void LoadFromStream(platform::RecordReader& in);
};

// Location, side, I/O type, three colours, position, font id, name (30 + n bytes).
class TSave_SheetEntry : public TSheetEntry {
 public:
  void SaveToStream(TSchFileWriter& stream) const;
};
class TOpen_SheetEntry : public TSheetEntry {
 public:
  void LoadFromStream(platform::RecordReader& in);
};

// The box, its size, the two texts' font ids and anchors and their strings (59 + n1 +
// n2 bytes), then a sheet entry record per entry. The reader applies the size after
// the corner, so that the corner follows the size; a stored corner of (0, 0) stays,
// with the stored size.
class TSave_SheetSymbol : public TBaseSheetSymbol {
 public:
  // The symbol's copy, with the two font ids that the symbol's own Assign leaves out.
  void Assign(const TBaseSheetSymbol* source);
  void SaveToStream(TSchFileWriter& stream) const;
};
class TOpen_SheetSymbol : public TBaseSheetSymbol {
 public:
  void LoadFromStream(platform::RecordReader& in);
};

// Colour, location (12 bytes).
class TSave_NoERC : public TBaseNoERC {
 public:
  void SaveToStream(TSchFileWriter& stream) const;
};
class TOpen_NoERC : public TBaseNoERC {
 public:
  void LoadFromStream(platform::RecordReader& in);
};

// Length, location, orientation code, colours, I/O type, alignment, the name text's
// colour and font id, style, name (32 + n bytes). The reader applies the length after
// location and orientation, so that the far end follows from them.
class TSave_Port : public TBasePort {
 public:
  // The port's copy, with the font id that the port's own Assign leaves out.
  void Assign(const TBasePort* source);
  void SaveToStream(TSchFileWriter& stream) const;
};
class TOpen_Port : public TBasePort {
 public:
  void LoadFromStream(platform::RecordReader& in);
};

}  // namespace schematic::files
