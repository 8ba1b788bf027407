/*
 * Streams bytes into a temporary file beside the target and renames it into place. Open makes the
 * file, Write and Flush work on its descriptor, and Commit or Discard gives it up. The first
 * failure, kept by Fail, blocks each later step until the next Open; the destructor discards
 * whatever was not committed.
 */
#include "platform/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Read without changing it: umask(2) would have to set it, racing other threads.
mode_t CurrentUmask() {
  // Stays in force when the status file cannot be opened or has no such line.
  mode_t mask = 022;
  if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status))
      if (std::strncmp(line, "Umask:", 6) == 0) {
        mask = static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8));
        break;
      }
    std::fclose(status);
  }
  return mask & 0777;
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

// Keeps only the first failure, since later ones tend to follow from it. The result is false every
// time, so a caller can return it directly.
bool AtomicFileWriter::Fail(const char* step, int code) {
  if (Reason.empty()) {
    Code = code;
    Reason = std::string(step) + ": " + std::strerror(code);
  }
  return false;
}

bool AtomicFileWriter::Open(const std::string& path) {
  Discard();
  Target = path;
  Reason.clear();
  Code = 0;
  Written = 0;
  Flushed = false;
  // The same folder means the same file system, which rename needs. mkstemp replaces the X
  // characters in place, so the string then holds the real name.
  Temporary = path + ".XXXXXX";
  Fd = mkstemp(Temporary.data());
  if (Fd < 0) {
    Temporary.clear();
    return Fail("cannot create a temporary file", errno);
  }
  // The new file takes the old one's permissions; a new file those of open(2) with 0666.
  struct stat old {};
  const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~CurrentUmask());
  if (::fchmod(Fd, mode) != 0) {
    // Saved first, because the close and unlink in Discard can change errno.
    const int code = errno;
    Discard();
    return Fail("cannot set the permissions", code);
  }
  return true;
}

bool AtomicFileWriter::Write(std::string_view bytes) {
  if (Fd < 0 || Failed()) return Failed() ? false : Fail("cannot write", EBADF);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(Fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail("cannot write", errno);
    }
    // write may take only part of the bytes; the loop goes on with the rest.
    done += static_cast<std::size_t>(n);
  }
  Written += done;
  if (done > 0) Flushed = false;
  return true;
}

bool AtomicFileWriter::Write(std::span<const std::uint8_t> bytes) {
  return Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool AtomicFileWriter::Flush() {
  if (Fd < 0 || Failed()) return Failed() ? false : Fail("cannot write", EBADF);
  if (Flushed) return true;
  if (::fsync(Fd) != 0) return Fail("cannot flush to disk", errno);
  Flushed = true;
  return true;
}

bool AtomicFileWriter::Commit(FolderSync folder) {
  if (Fd < 0) return Failed() ? false : Fail("cannot write", EBADF);
  if (!Failed() && !Flushed && ::fsync(Fd) != 0) Fail("cannot flush to disk", errno);
  if (::close(Fd) != 0) Fail("cannot write", errno);
  // Cleared even when close failed, so that Discard does not close the same number again.
  Fd = -1;
  if (!Failed() && std::rename(Temporary.c_str(), Target.c_str()) != 0) Fail("cannot replace the file", errno);
  if (Failed()) {
    Discard();
    return false;
  }
  // The name is gone after the rename; clearing it keeps the destructor from unlinking it.
  Temporary.clear();
  // Make the rename itself durable.
  if (folder == FolderSync::Now) SyncFolderOf(Target);
  return true;
}

void SyncFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x".
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

void AtomicFileWriter::Discard() {
  if (Fd >= 0) {
    ::close(Fd);
    Fd = -1;
  }
  if (!Temporary.empty()) {
    ::unlink(Temporary.c_str());
    Temporary.clear();
  }
}

bool SaveFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error) {
  AtomicFileWriter file;
  if (file.Open(path) && file.Write(bytes) && file.Commit()) return true;
  if (error) *error = file.Error();
  return false;
}

}  // namespace platform
