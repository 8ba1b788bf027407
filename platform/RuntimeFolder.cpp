/*
 * Picks the folders where a user's programs meet and leave their reports, from environment
 * variables with fixed fallbacks. RuntimeFolder chooses a path and hands it to PrivateFolder,
 * which makes the folder if needed and lets IsPrivateFolder judge it. UserReportFolder stands
 * apart from those checks and only needs its folder to exist. Failure comes back as nullopt, false
 * or an empty string, with the reason in the optional error text.
 */
#include "platform/RuntimeFolder.h"

#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Makes `path` with mode 0700 unless it exists, then checks it.
std::optional<std::string> PrivateFolder(const std::string& path, std::string* error) {
  // EEXIST is let through because the check below judges a folder that was already there exactly
  // as it judges a new one.
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    SayError(error, "cannot create " + path + ": " + std::strerror(errno));
    return std::nullopt;
  }
  if (!IsPrivateFolder(path, getuid(), error)) return std::nullopt;
  return path;
}

}  // namespace

bool IsPrivateFolder(const std::string& path, unsigned uid, std::string* error) {
  // Opened without following a link, so a link planted in the folder's place is refused.
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    SayError(error, path + " is not a folder of its own: " + std::strerror(errno));
    return false;
  }
  struct stat st {};
  const bool read = fstat(fd, &st) == 0;
  close(fd);
  if (!read || !S_ISDIR(st.st_mode)) {
    SayError(error, path + " is not a folder");
    return false;
  }
  if (st.st_uid != uid) {
    SayError(error, path + " belongs to another user");
    return false;
  }
  // The mask 07777 also takes in the setuid, setgid and sticky bits, so 02700 is refused just as
  // 0755 is.
  if ((st.st_mode & 07777) != 0700) {
    SayError(error, path + " is open to other users (its mode is not 0700)");
    return false;
  }
  return true;
}

std::optional<std::string> RuntimeFolder(std::string* error) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // Once the session's folder is accepted, a failure of "suite" inside it is returned as it is,
  // without turning to /tmp.
  if (runtime && runtime[0] == '/') {
    struct stat st {};
    // The session's folder is used only when it is ours; its own mode is the session's business.
    if (lstat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid())
      return PrivateFolder(std::string(runtime) + "/suite", error);
  }
  return PrivateFolder("/tmp/suite-" + std::to_string(getuid()), error);
}

std::string UserReportFolder(std::string* error) {
  std::filesystem::path base;
  // A relative XDG_DATA_HOME is passed over as if unset, and HOME is tried next.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
    base = data;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    if (error != nullptr) *error = "no home folder to keep the reports in";
    return {};
  }
  const std::filesystem::path folder = base / "Fotrel" / "Library";
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  if (failure || !std::filesystem::is_directory(folder)) {
    if (error != nullptr) *error = folder.string() + ": " + (failure ? failure.message() : "not a folder");
    return {};
  }
  return folder.string() + "/";
}

}  // namespace platform
