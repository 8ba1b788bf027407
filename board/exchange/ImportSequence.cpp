#include "board/exchange/ImportSequence.h"

#include <vector>

#include "board/exchange/PCBFileStream.h"

namespace board {

TImportResult ReadProtelStream(TPCBFileStream& stream, TReadPCBStream& reader) {
  stream.Seek(0);
  std::vector<std::uint8_t> line;
  std::uint8_t byte = 0;
  while (!stream.AtEnd()) {
    const bool lineEnd = stream.ReadChar(byte);
    if (!lineEnd) {
      line.push_back(byte);
      continue;
    }
    // A line end ends a line only after more than five bytes: empty lines, the
    // LF of a CR LF pair and very short lines never reach the reader.
    if (line.size() <= 5) continue;
    reader.SetLine(line.data(), static_cast<std::int32_t>(line.size()), line[0] == '|' ? 1 : 0);
    reader.ReadProtelLine();
    line.clear();
  }
  reader.FinishProtelImport();
  return {true, {}};
}

}  // namespace board
