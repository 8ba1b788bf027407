#pragma once
// The whole import of one foreign schematic file: its lines read, each handed to the
// reader of its format, into a new sheet database. A file that cannot be read or is
// refused gives an empty database and the message the user is shown; nothing
// half-read is returned.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "schematic/model/BaseToldanDataBase.h"

namespace intaker {

// The caller's progress bar: its range and position.
class TIntakerProgress {
 public:
  virtual ~TIntakerProgress() = default;
  virtual void SetRange(std::int64_t minimum, std::int64_t maximum) = 0;
  virtual void SetPosition(std::int64_t position) = 0;
};

// The message of a read error, shown as the original did.
inline constexpr std::string_view kFileIOException = "File I/O Exception";

struct TIntakerResult {
  std::unique_ptr<schematic::TBaseToldanDataBase> Database;  // never nil
  std::string Message;  // empty when there is nothing to tell
};

// A schematic file's bytes handed out one text line at a time. A line ends at a
// line feed or a carriage return, neither stored; the empty line between a CR and
// its LF is passed over.
class TSCHFileStream {
 public:
  explicit TSCHFileStream(std::string_view bytes) : Bytes(bytes) {}
  // The next line, which may be empty; false at the end of the bytes.
  bool ReadLine(std::string_view& line);
  // The bytes passed so far, line ends included.
  std::size_t Position() const { return Next; }

 private:
  std::string_view Bytes;
  std::size_t Next = 0;
};

// Format 0 the record format, any other value the token format.
TIntakerResult ImportSchematicBytes(std::string_view bytes, std::uint8_t format, TIntakerProgress* progress);
TIntakerResult ImportSchematicFile(const std::string& path, std::uint8_t format, TIntakerProgress* progress);

}  // namespace intaker
