#pragma once
// A board written by the Protel/Altium writer and read back by the import, for the
// tests that count every object kind on both sides and compare positions.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/model/document/BrevanDatabase.h"

namespace board::testing {

// The objects of a board by kind: nets (without "No Net"), components (without the
// free-pad component), pads, vias, net segments and arc segments of tracks, the
// free and net lines, arcs, circles, fills and regions, free texts, pours, split
// planes, rules of the kinds the file carries, dimensions.
std::map<std::string, std::int64_t> CountObjects(const TBrevanDatabase& db);

// The places of a kind of object ("component", "pad", "via"), sorted.
std::vector<TPoint> Places(const TBrevanDatabase& db, const std::string& kind);

// The count of the file's record lines by kind ("Track", "DXPRule", ...).
std::map<std::string, std::int64_t> CountRecords(const std::string& fileBytes);

// Writes the board into the folder and imports the file; the file's bytes are
// kept in `fileBytes`. Nil with the reason in `message` when either step fails.
std::unique_ptr<TBrevanDatabase> ExportAndImport(const TBrevanDatabase& db, const std::string& folder,
                                                 std::string& fileBytes, std::string& message);

// Pairs of sorted places that differ by more than `tolerance` units in x or y, and
// a count mismatch, as lines for a failure message; empty when all match.
std::string PlaceDifferences(const std::vector<TPoint>& source, const std::vector<TPoint>& read,
                             std::int32_t tolerance);

}  // namespace board::testing
