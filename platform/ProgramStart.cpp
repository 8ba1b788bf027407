#include "platform/ProgramStart.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace platform {
namespace {

// The programs started and not yet ended. Never destroyed: a waiter may end
// after the statics of an ending process are gone.
std::mutex& gStartedMutex = *new std::mutex;
std::vector<pid_t>& gStarted = *new std::vector<pid_t>;  // guarded by gStartedMutex

// A started program is reaped by a thread of its own that waits for its end, so
// that it leaves no zombie behind whenever it ends. That thread alone reaps it:
// no other wait may take its id, which the system could by then have handed to
// another child.
void Watch(pid_t pid) {
  {
    std::lock_guard<std::mutex> lock(gStartedMutex);
    gStarted.push_back(pid);
  }
  try {
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      std::lock_guard<std::mutex> lock(gStartedMutex);
      std::erase(gStarted, pid);
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the program stays listed as running, unreaped.
  }
}

// posix_spawn(p) of the program with its arguments: the process id, or -1.
pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> texts{program};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const bool bare = program.find('/') == std::string::npos;
  const int started = bare ? posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ)
                           : posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  return started == 0 ? pid : -1;
}

}  // namespace

pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
  const pid_t pid = Spawn(program, arguments);
  if (pid < 0) return -1;
  Watch(pid);
  return pid;
}

int RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
  // Not listed among the started programs: this call reaps it itself.
  const pid_t pid = Spawn(program, arguments);
  if (pid < 0) return -1;
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

pid_t OpenWithDesktop(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error || path.empty()) return -1;
  return StartProgram("xdg-open", {absolute.string()});
}

bool ShowWithDesktop(const std::string& path, int waitMilliseconds) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error || path.empty()) return false;
  const pid_t pid = Spawn("xdg-open", {absolute.string()});
  if (pid < 0) return false;
  constexpr int kStepMilliseconds = 20;
  for (int waited = 0;; waited += kStepMilliseconds) {
    int status = 0;
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (ended < 0 && errno != EINTR) return false;
    if (waited >= waitMilliseconds) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(kStepMilliseconds));
  }
  Watch(pid);
  return true;
}

std::size_t ReapStartedPrograms() {
  std::lock_guard<std::mutex> lock(gStartedMutex);
  return gStarted.size();
}

}  // namespace platform
