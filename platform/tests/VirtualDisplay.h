#pragma once
// What the tests of the built programs on a virtual X display share: finding a
// program on the PATH, starting a process by argument vector with some
// environment entries replaced, waiting for its end, and a fixture that starts
// Xvfb on a free display with a runtime folder of its own and ends it afterwards.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace suite_testing {

inline std::optional<std::string> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  const std::string folders = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= folders.size()) {
    const std::size_t colon = folders.find(':', start);
    const std::string folder = folders.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    const std::string candidate = folder + "/" + name;
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return std::nullopt;
}

// Starts the program arguments[0] with this process's environment, the entries
// of `environment` ("NAME=value") put in place of those of the same names; its
// standard output goes to /dev/null; `passFd`, when not -1, is handed on as
// descriptor `asFd`. -1 when it could not start.
inline pid_t SpawnProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                          int passFd = -1, int asFd = -1) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> names;
  for (const std::string& entry : environment) names.push_back(entry.substr(0, entry.find('=') + 1));
  std::vector<std::string> kept;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    bool replaced = false;
    for (const std::string& name : names) replaced = replaced || text.rfind(name, 0) == 0;
    if (!replaced) kept.push_back(text);
  }
  kept.insert(kept.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (std::string& entry : kept) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (passFd >= 0) posix_spawn_file_actions_adddup2(&actions, passFd, asFd);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The exit status once the process ended within `limit`, nullopt while it runs.
inline std::optional<int> WaitForProcess(pid_t pid, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  do {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return std::nullopt;
}

// Starts Xvfb on a display it chooses itself (skips the test when Xvfb is not
// installed) and ends it, and every process started on it that still runs,
// after the test. The server takes the first free display under its own lock
// and names it once it accepts connections, so tests started side by side
// never share or steal one another's display.
class VirtualDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace std::chrono_literals;
    const std::optional<std::string> xvfb = FindProgram("Xvfb");
    if (!xvfb) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): the real-display test is skipped";
    Runtime = std::filesystem::temp_directory_path() / ("suite-display-" + std::to_string(::getpid()));
    std::filesystem::remove_all(Runtime);
    std::filesystem::create_directories(Runtime);
    ::chmod(Runtime.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", Runtime.c_str(), 1);
    for (int attempt = 0; attempt < 3 && Xvfb < 0; ++attempt) {
      int pipeEnds[2];
      if (::pipe2(pipeEnds, O_CLOEXEC) != 0) break;
      const int childFd = pipeEnds[1] == 3 ? 4 : 3;  // dup2 onto itself would keep close-on-exec
      const pid_t server = SpawnProcess({*xvfb, "-displayfd", std::to_string(childFd), "-screen", "0", "1280x900x24",
                                         "-nolisten", "tcp"},
                                        {}, pipeEnds[1], childFd);
      ::close(pipeEnds[1]);
      std::string number;
      const auto end = std::chrono::steady_clock::now() + 15s;
      while (server > 0 && number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
        pollfd ready{pipeEnds[0], POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) continue;
        char buffer[32];
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) break;  // the server ended without naming a display
        number.append(buffer, static_cast<std::size_t>(got));
      }
      ::close(pipeEnds[0]);
      if (number.find('\n') != std::string::npos && number.find_first_not_of("0123456789\n") == std::string::npos &&
          number[0] != '\n') {
        Display = ":" + number.substr(0, number.find('\n'));
        Xvfb = server;
        return;
      }
      if (server > 0) {
        ::kill(server, SIGTERM);
        if (!WaitForProcess(server, 2s)) {
          ::kill(server, SIGKILL);
          WaitForProcess(server, 2s);
        }
      }
    }
    FAIL() << "no virtual display could be started";
  }
  void TearDown() override {
    using namespace std::chrono_literals;
    if (Xvfb > 0) Started.push_back(Xvfb);
    for (pid_t pid : Started)
      if (pid > 0 && !WaitForProcess(pid, 0ms)) {
        ::kill(pid, SIGKILL);
        WaitForProcess(pid, 5s);
      }
    if (!Runtime.empty()) std::filesystem::remove_all(Runtime);
  }
  // WaitForProcess, and a process that ended leaves the list that TearDown ends.
  std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds limit) {
    const std::optional<int> status = WaitForProcess(pid, limit);
    if (status) std::erase(Started, pid);
    return status;
  }
  // Starts a program on the display; TearDown ends it if it still runs.
  pid_t StartOnDisplay(const std::vector<std::string>& arguments) {
    const pid_t pid =
        SpawnProcess(arguments, {"DISPLAY=" + Display, "QT_QPA_PLATFORM=xcb", "XDG_RUNTIME_DIR=" + Runtime.string()});
    Started.push_back(pid);
    return pid;
  }

  std::filesystem::path Runtime;
  std::string Display;
  pid_t Xvfb = -1;
  std::vector<pid_t> Started;
};

}  // namespace suite_testing
