#include "platform/ProgramStart.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <thread>

extern char** environ;

namespace platform {
namespace {

std::mutex gStartedMutex;
std::vector<pid_t> gStarted;  // guarded by gStartedMutex

std::size_t ReapLocked() {
  std::erase_if(gStarted, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
  return gStarted.size();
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
  std::lock_guard<std::mutex> lock(gStartedMutex);
  ReapLocked();
  if (pid < 0) return -1;
  gStarted.push_back(pid);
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
  std::lock_guard<std::mutex> lock(gStartedMutex);
  gStarted.push_back(pid);
  return true;
}

std::size_t ReapStartedPrograms() {
  std::lock_guard<std::mutex> lock(gStartedMutex);
  return ReapLocked();
}

}  // namespace platform
