#pragma once
// A file written as a stream and put in place whole. The bytes go to a temporary
// file in the target's folder; Commit flushes it to disk and renames it over the
// target, so a reader sees either the old file or the complete new one, never a
// part. Any failure (the temporary file cannot be made, a write, the flush, the
// close or the rename fails) is kept with its reason, the temporary file is
// removed and the target stays as it was. A writer destroyed before Commit
// discards what it wrote.
//
// The new file takes the old file's permissions (a new one: 0666 less umask).
// Writes are not buffered here: callers hand over large pieces.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Starts a new file for `path` (a file still open is discarded first). False
  // when the temporary file cannot be made or given its permissions.
  bool Open(const std::string& path);
  // Appends the bytes. After the first failure nothing more is written and false
  // is returned.
  bool Write(std::string_view bytes);
  bool Write(std::span<const std::uint8_t> bytes);
  // Flushes what was written so far to disk now, so that the writing thread
  // bears it and Commit only flushes what is written after. False when this or
  // an earlier step failed.
  bool Flush();
  // Whether Commit makes the rename durable itself (a flush of the folder) or
  // leaves that to the caller, which commits several files into one folder and
  // flushes it once after the last (SyncFolderOf).
  enum class FolderSync : std::uint8_t { Now, ByCaller };
  // Flushes, closes and renames the file into place. False when this or any
  // earlier step failed; the target is then untouched and no temporary file stays.
  bool Commit(FolderSync folder = FolderSync::Now);
  // Closes and removes the temporary file; the target stays as it was.
  void Discard();

  bool IsOpen() const { return Fd >= 0; }
  bool Failed() const { return !Reason.empty(); }
  // The first failure as "<step>: <system's reason>", e.g. "cannot write: No space
  // left on device"; empty while nothing failed.
  const std::string& Error() const { return Reason; }
  // The system's error number of the first failure (0 while nothing failed).
  int ErrorCode() const { return Code; }
  // The bytes written since Open.
  std::uint64_t Size() const { return Written; }
  const std::string& Path() const { return Target; }

 private:
  bool Fail(const char* step, int code);

  int Fd = -1;
  std::string Target;
  std::string Temporary;
  std::string Reason;
  int Code = 0;
  std::uint64_t Written = 0;
  bool Flushed = false;  // nothing written since the last flush
};

// Flushes the folder of `path` to disk, making the renames into it durable.
void SyncFolderOf(const std::string& path);

// Writes a whole file through an AtomicFileWriter: either the new bytes or the old
// file, never a mixture. On failure `error` receives the step and the system's
// reason ("cannot create a temporary file: ...", "cannot write: ...",
// "cannot replace the file: ...").
bool SaveFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace platform
