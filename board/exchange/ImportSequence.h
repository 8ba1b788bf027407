#pragma once
// The import sequences: a foreign file fed line by line into a reader over a
// board database. The caller gives a fresh database and keeps it only when the
// import succeeds, so a file that cannot be read leaves no document behind.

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
