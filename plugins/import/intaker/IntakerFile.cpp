/*
 * Reads a schematic file into memory, cuts it into lines and feeds them to the reader chosen by
 * the format. ImportSchematicFile loads the bytes and passes them to ImportSchematicBytes, which
 * drives the loop, moves the progress bar and turns an exception into a message.
 */
#include "plugins/import/intaker/IntakerFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Numerics.h"
#include "plugins/import/intaker/ReadAsciiStream.h"
#include "plugins/import/intaker/ReadSCHStream.h"

namespace intaker {

bool TSCHFileStream::ReadLine(std::string_view& line) {
  if (Next >= Bytes.size()) return false;
  std::size_t end = Next;
  while (end < Bytes.size() && Bytes[end] != '\n' && Bytes[end] != '\r') ++end;
  line = Bytes.substr(Next, end - Next);
  const bool crlf = end + 1 < Bytes.size() && Bytes[end] == '\r' && Bytes[end + 1] == '\n';
  // A last line without a line end puts Next one past the size, which the test at the top accepts.
  // "A\r\nB" gives "A" with Next 3, then "B" with Next 5, then false.
  Next = end + (crlf ? 2 : 1);
  return true;
}

TIntakerResult ImportSchematicBytes(std::string_view bytes, std::uint8_t format, TIntakerProgress* progress) {
  TIntakerResult result;
  result.Database = std::make_unique<schematic::TBaseToldanDataBase>();
  if (progress != nullptr) {
    // Positions count line bytes without line ends, so they stay below this maximum: 1000 bytes
    // give a range of 1200.
    progress->SetRange(0, platform::Round(static_cast<platform::Extended>(bytes.size()) * 1.2L));
    progress->SetPosition(0);
  }
  try {
    TReadSCHStream records(result.Database.get());
    TReadAsciiStream tokens(result.Database.get());
    TSCHFileStream stream(bytes);
    std::int64_t done = 0;
    std::int64_t lineNumber = 0;
    std::string_view line;
    while (stream.ReadLine(line)) {
      if (line.empty()) continue;
      ++lineNumber;
      if (line.size() > kMaxLineBytes)
        throw TIntakerError("Line " + std::to_string(lineNumber) + " is longer than " +
                            std::to_string(kMaxLineBytes) + " bytes: the file is not a schematic");
      done += static_cast<std::int64_t>(line.size());
      if (progress != nullptr) progress->SetPosition(done);
      // The token reader returns true for each line, so an early stop comes from the record reader
      // alone.
      const bool more = format == 0 ? records.ReadRecordLine(line) : tokens.ReadAsciiLine(line);
      if (!more) break;
    }
  } catch (const std::exception& error) {
    result.Database = std::make_unique<schematic::TBaseToldanDataBase>();
    result.Message = error.what();
  }
  return result;
}

TIntakerResult ImportSchematicFile(const std::string& path, std::uint8_t format, TIntakerProgress* progress) {
  std::error_code ignored;
  std::ifstream in;
  // The error code overload reports a bad path as false instead of throwing, and a directory is
  // not opened.
  if (std::filesystem::is_regular_file(path, ignored)) in.open(path, std::ios::binary);
  std::ostringstream bytes;
  const bool opened = in.is_open();
  if (opened) bytes << in.rdbuf();
  if (!opened || in.bad()) {
    TIntakerResult result;
    result.Database = std::make_unique<schematic::TBaseToldanDataBase>();
    result.Message = std::string(kFileIOException);
    return result;
  }
  // The temporary string outlives the call, so the views into it stay valid.
  return ImportSchematicBytes(bytes.str(), format, progress);
}

}  // namespace intaker
