#pragma once
// Independent checks of a whole schematic sheet, by code of their own (no Qt):
// ids unique and positive within each kind, every wire and bus made of joined
// segments, the sheet box as the sheet options give it.
#include <set>
#include <string>
#include <vector>

namespace schematic {
class TBaseToldanDataBase;
class TToldanDataBase;
}

namespace schematic::testing {

struct TSheetReport {
  std::vector<std::string> Faults;
  bool Clean() const { return Faults.empty(); }
  // The faults, one a line.
  std::string Text() const;
};

TSheetReport CheckSheet(const TBaseToldanDataBase& sheet);
// As above, and the live database's sheet box against the options' sizes.
TSheetReport CheckSheet(const TToldanDataBase& sheet);

}  // namespace schematic::testing

namespace schematic::testing {

// Junction dots, by code of its own: a dot stands where three or more ends meet
// and nowhere else. At each point where a wire ends or turns, a pin, a power port,
// a port or a sheet entry stands, every wire end, pin, power port, port and sheet
// entry there counts one and a wire running through counts two; the point shows a
// dot (a visible connection junction of a wire, pin, power port, port or sheet
// entry) exactly when the count is three or more, or where two wires meet (two
// wires joined end to end show a dot, as a wire's end on another wire does).
// Free junctions placed by the user and the buses are not judged.
TSheetReport CheckDots(const TBaseToldanDataBase& sheet);

// What is connected to what, worked out from the geometry alone: each pin (by
// component id and pin index), net label and power port (by id) with every other
// one it reaches through wires, wire ends lying on wires, and shared points. One
// text per connected pair.
std::set<std::string> SheetConnections(const TBaseToldanDataBase& sheet);
// The connections of `before` missing from `after`, one a line; `cut` lists the
// pairs the command was meant to break.
TSheetReport KeptConnections(const std::set<std::string>& before, const std::set<std::string>& after,
                             const std::set<std::string>& cut = {});

// The whole sheet as text, to compare a sheet before a command with the sheet
// after its undo: every object of every kind with every field the sheet file
// keeps (the sheet written through the sheet saver, byte for byte), then every
// connection junction's dot.
std::string WholeSheet(TBaseToldanDataBase& sheet);

}  // namespace schematic::testing
