#include <cstring>
#include <vector>

#include "board/exchange/PCBFileStream.h"
#include "board/exchange/PadsReadState.h"
#include "board/exchange/ReadPCBStream.h"
#include "platform/NumberText.h"

namespace board {

namespace {

// The 1-based number of the first line longer than the capacity, or 0. Runs over
// the bytes alone, so a refused file never reaches the reader.
std::int64_t FirstOverlongLine(TPCBFileStream& stream, std::vector<std::uint8_t>& buffer) {
  stream.Seek(0);
  std::int64_t number = 0;
  while (!stream.AtEnd()) {
    ++number;
    stream.ReadLine(buffer.data(), TPCBFileStream::kLineCapacity);
    if (stream.Overlong()) return number;
  }
  return 0;
}

}  // namespace

TImportResult ReadPadsStream(TPCBFileStream& stream, TReadPCBStream& reader) {
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(TPCBFileStream::kLineCapacity) + 1);
  const std::int64_t overlong = FirstOverlongLine(stream, buffer);
  if (overlong != 0) {
    return {false, "Line " + platform::IntToStr(overlong) + " is longer than " +
                       platform::IntToStr(TPCBFileStream::kLineCapacity) +
                       " bytes: the file is not a PADS ASCII file this reader can take."};
  }
  stream.Seek(0);
  if (stream.AtEnd()) return {true, {}};
  while (!stream.AtEnd()) {
    const std::int32_t count = stream.ReadLine(buffer.data(), TPCBFileStream::kLineCapacity);
    if (count >= 8 && std::memcmp(buffer.data(), "*REMARK*", 8) == 0) continue;
    reader.ParsePadsLine(buffer.data(), count);
  }
  reader.FinishPadsRead();
  return {true, {}};
}

}  // namespace board
