#pragma once
// The user's runtime folder, where the programs of the suite meet: the instance
// locks and the link sockets of the main windows.
//
// It is the folder "suite" under $XDG_RUNTIME_DIR when that is a folder of ours,
// otherwise /tmp/suite-<uid>. Either is created with mode 0700 and, before it is
// used, must be a real folder (never a symbolic link), owned by us and of mode
// 0700, so only the same user can lock, listen or connect in it.

#include <optional>
#include <string>

namespace platform {

// Puts `text` into the optional `error` out-parameter that the functions here and
// the runtime folder's users (instance locks, link sockets, shared blocks) take.
inline void SayError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// The folder, created when missing; nullopt (and `error`, when given, says why)
// when it cannot be made or fails the checks. Read anew on each call, so a test
// may point $XDG_RUNTIME_DIR elsewhere.
std::optional<std::string> RuntimeFolder(std::string* error = nullptr);

// Whether the folder at `path` is a real folder (not a link) owned by the user
// `uid`, of mode 0700. `error` says what is wrong.
bool IsPrivateFolder(const std::string& path, unsigned uid, std::string* error = nullptr);

// The writable folder the library editors' text reports go to, ended by a
// separator: $XDG_DATA_HOME/Fotrel/Library/ (or ~/.local/share/Fotrel/Library/),
// created when missing, as the program folder may not be writable. Empty, with the
// reason in `error`, when there is no such folder and it cannot be made.
std::string UserReportFolder(std::string* error = nullptr);

}  // namespace platform
