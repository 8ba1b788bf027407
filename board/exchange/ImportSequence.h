#pragma once
// The import sequences: a foreign file fed line by line into a reader over a
// board database. The caller gives a fresh database and keeps it only when the
// import succeeds, so a file that cannot be read leaves no document behind.

#include <memory>
#include <string>

#include "board/exchange/ReadPCBStream.h"

namespace board {

class TPCBFileStream;

struct TImportResult {
  bool Ok = false;
  std::string Message;  // why the file was refused when Ok is false
};

// Protel/Altium: lines of more than five bytes go to ReadProtelLine (shorter
// ones run on into the next line); the bytes after the last line end are not
// read; then the finishing pass.
TImportResult ReadProtelStream(TPCBFileStream& stream, TReadPCBStream& reader);

}  // namespace board

namespace board {

// Leaves a database as a Protel/Altium import expects to find it: one default
// via style, the built-in default rule of every kind and nothing else, the
// placeholder component 0 alone in "All Components" and "No Net" alone in
// "All Nets".
void PrepareProtelImport(TBrevanDatabase& database);

// A Protel/Altium file read into a new database, finished, and (when asked and
// a pad designator changed) its report written next to the file with the
// extension ".txt". Nil with the reason in message when the file cannot be read
// or holds binary bytes; no database is left half-filled.
std::unique_ptr<TBrevanDatabase> ImportProtelFile(const std::string& fileName, bool createReport,
                                                  std::string& message);

}  // namespace board
