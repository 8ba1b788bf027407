#pragma once
// The board's two text reports, both written to the document's path followed by
// ".txt", one replacing the other: the component list grouped by footprint and
// the net report of each net's routed length. Every line ends in a space and
// CR LF. A board with nothing to list still gets the report's head, so the text
// editor never shows an older report as if it were current.

#include <string>
#include <string_view>

#include "board/model/shapes/ShapeOwnership.h"
#include "plugins/reports/BomFiles.h"

namespace board {
template <TShapeOwnership Ownership>
class TBrevanDatabaseOf;
using TBrevanDatabase = TBrevanDatabaseOf<TShapeOwnership::Owns>;
}

namespace reports {

// The report file of a document: its path followed by ".txt".
std::string BoardReportPath(std::string_view documentPath);

// The component list: the report path and the stamp as head, the header, then one
// line per footprint group (seed first, then its matches in reverse list order).
std::string ComponentListText(const board::TBrevanDatabase& database, std::string_view reportPath,
                              const TReportStamp& stamp);

// The net report: each net but "No Net", by name without regard to case, with its
// routed length in the board's unit.
std::string NetReportText(const board::TBrevanDatabase& database, const TReportStamp& stamp);

// Writes the report text to `reportPath` and opens it in the text editor. A file
// that cannot be written is reported in an error box and not opened; false then.
bool WriteAndOpenReport(const std::string& reportPath, std::string_view text);

}  // namespace reports
