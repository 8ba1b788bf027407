/*
 * Imports a PADS ASCII board in two passes over one stream. The first pass only measures line
 * lengths, so an overlong line refuses the file before anything is converted. The second hands the
 * lines to the reader, which fills the database it was built on. The caller gets that database, or
 * null with the reason in the message.
 */
#include <cstring>
#include <vector>

#include "board/exchange/PCBFileStream.h"
#include "board/exchange/PadsReadState.h"
#include "board/exchange/ReadPCBStream.h"
#include "board/model/document/BrevanDatabase.h"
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
  // The length check leaves the stream at its end; without this rewind a good file would pass for
  // an empty one.
  stream.Seek(0);
  if (stream.AtEnd()) return {true, {}};
  while (!stream.AtEnd()) {
    const std::int32_t count = stream.ReadLine(buffer.data(), TPCBFileStream::kLineCapacity);
    // The buffer is reused, so the count test keeps a shorter line from matching bytes left by an
    // earlier one. Empty lines must go through, since they close sections.
    if (count >= 8 && std::memcmp(buffer.data(), "*REMARK*", 8) == 0) continue;
    reader.ParsePadsLine(buffer.data(), count);
  }
  reader.FinishPadsRead();
  return {true, {}};
}

std::unique_ptr<TBrevanDatabase> ImportPadsFile(const std::string& fileName, std::string& message) {
  message.clear();
  TPCBFileStream stream;
  if (!stream.Open(fileName)) {
    message = stream.Error();
    return nullptr;
  }
  // A PADS ASCII board holds no zero byte; one that does is damaged or no text.
  if (stream.HoldsZeroByte()) {
    message = "The file " + fileName + " is not a PADS ASCII board: it holds binary bytes.";
    return nullptr;
  }
  // Declared before the reader that refers to it, so it is destroyed after it; an early return
  // frees a partial import.
  auto database = std::make_unique<TBrevanDatabase>();
  TReadPCBStream reader(*database);
  const TImportResult read = ReadPadsStream(stream, reader);
  if (!read.Ok) {
    message = read.Message;
    return nullptr;
  }
  const TPadsReadState* state = PadsStateOf(reader);
  // Also catches the empty file, which ReadPadsStream reports as a success.
  if (state == nullptr || state->Intake.GetLayerBlocksRead() == 0) {
    message = "The file " + fileName +
              " is not a complete PADS ASCII board: it ends before its layer definitions close, so none of its "
              "sections can be placed.";
    return nullptr;
  }
  return database;
}

}  // namespace board
