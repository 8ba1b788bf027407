/*
 * Sets up and tears down the reader, loads each line into the buffer from which the field readers
 * take their data, and writes the pad report at the end.
 */
#include "board/exchange/ReadPCBStream.h"

#include "board/exchange/ImportPcbAssciiReport.h"

namespace board {

TReadPCBStream::TReadPCBStream(TBrevanDatabase& database)
    : Db(database), ImportReport(std::make_unique<TImportPcbAssciiReport>()) {}

TReadPCBStream::~TReadPCBStream() {
  if (PadsState != nullptr && PadsStateRelease != nullptr) PadsStateRelease(PadsState);
}

void TReadPCBStream::SetLine(const std::uint8_t* bytes, std::int32_t length, std::int32_t cursor) {
  // A negative length counts as zero: the buffer is then empty and LastIndex becomes -1, one below
  // the first valid index.
  LineBytes.assign(bytes, bytes + (length > 0 ? length : 0));
  LastIndex = static_cast<std::int32_t>(LineBytes.size()) - 1;
  Cursor = cursor;
}

void TReadPCBStream::SetProtelLine(std::string_view line) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(line.data());
  SetLine(bytes, static_cast<std::int32_t>(line.size()), !line.empty() && line[0] == '|' ? 1 : 0);
}

bool TReadPCBStream::WriteImportReport(const std::string& fileName) {
  if (ImportReport->GetCount() == 0) return true;
  return ImportReport->SaveToFile(fileName);
}

}  // namespace board
