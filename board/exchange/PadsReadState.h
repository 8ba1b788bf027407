#pragma once
// The PADS side's state inside the foreign board reader, and the PADS import
// sequence that feeds a file to it.

#include <memory>
#include <string>

#include "board/exchange/ImportSequence.h"
#include "board/exchange/PadsIntake.h"

namespace board {

class TPCBFileStream;
class TReadPCBStream;

struct TPadsReadState {
  explicit TPadsReadState(TBrevanDatabase& database) : Intake(database) {}
  TPadsIntake Intake;
};

// The reader's PADS state; null before its first PADS line.
TPadsReadState* PadsStateOf(TReadPCBStream& reader);

// PADS: every line but those starting "*REMARK*" goes to ParsePadsLine, empty
// ones too, then the finishing step; an empty file reads nothing. A file with a
// line longer than the stream's line capacity is refused before any line is
// read, so the database is left untouched.
TImportResult ReadPadsStream(TPCBFileStream& stream, TReadPCBStream& reader);

// A PADS file read into a new database and finished. Nil with the reason in
// message when the file cannot be opened, holds binary bytes, has a line over
// the stream's capacity, or ends before a layer block closes (a truncated file,
// of which nothing would be converted); no database is left half-filled.
std::unique_ptr<TBrevanDatabase> ImportPadsFile(const std::string& fileName, std::string& message);

}  // namespace board
