#pragma once
// The records of a sheet's electrical objects other than components: buses and wires
// with their segments, bus entries, junctions, power ports, net labels, sheet symbols
// with their entries, no-ERC marks and ports. None stores an id, a selected flag or a
// visible flag; the loader rebuilds the hidden junctions and marks.

#include "platform/RecordReader.h"
#include "schematic/model/Junction.h"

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

}  // namespace schematic::files
