#pragma once
// Starting the suite's programs and opening files with the desktop's program,
// always by argument vector, never through a shell line.

#include <cstddef>
#include <string>
#include <vector>

#include <sys/types.h>

namespace platform {

// Starts `program` (a path; a bare name is looked up in PATH) with the arguments
// `arguments` (argv[1..]), without waiting for it. The process id, or -1 when it
// could not be started. A started program is reaped as soon as it ends, so none
// is left as a zombie while the caller runs on.
pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments);

// Starts `program` as StartProgram does and waits for it to end: its exit status,
// or -1 when it could not be started or did not end normally.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments);

// Opens `path` with xdg-open. A relative path is made absolute first, so the
// opener never takes it for one of its options.
pid_t OpenWithDesktop(const std::string& path);

// Opens `path` as OpenWithDesktop does and waits up to `waitMilliseconds` for
// the opener's answer: false when it could not be started or ended with a
// failure (no program on the desktop opens files of the kind, the program failed
// to start); true when it ended well, or still runs after the wait (it is then
// reaped as a started program).
bool ShowWithDesktop(const std::string& path, int waitMilliseconds);

// How long a shown file waits for the desktop's opener: it answers at once when
// no program opens files of the kind.
inline constexpr int kDesktopOpenerAnswerMilliseconds = 3000;

// How many started programs are still running (not yet reaped).
std::size_t ReapStartedPrograms();

}  // namespace platform
