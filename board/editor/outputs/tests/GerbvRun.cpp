/*
 * Finds and runs the gerbv program as a child process. Its error output goes to a temporary file
 * beside the PNG, which is read back into the caller's string and then removed.
 */
#include "board/editor/outputs/tests/GerbvRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace board::testing {

bool HaveGerbv() {
  for (const char* dir : {"/usr/bin/", "/usr/local/bin/"})
    if (std::filesystem::exists(std::string(dir) + "gerbv")) return true;
  return false;
}

int RunGerbv(const std::string& file, const std::string& png, int dpi, const std::string& origin,
             const std::string& sizeFlag, const std::string& size, std::string& messages) {
  const std::string errPath = png + ".err";
  std::vector<std::string> args = {"gerbv", "-x", "png", "-B", "0", "-D", std::to_string(dpi), "-O", origin,
                                   sizeFlag, size, "-b", "#000000", "-f", "#FFFFFFFF", "-o", png, file};
  // These pointers refer to the strings in args, which must stay unchanged until the spawn. The
  // list has to end in a null pointer.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "gerbv", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Nothing was started, so there is no child to wait for and messages keeps its old value.
  if (spawned != 0) return -1;
  int status = 0;
  // Waiting first ensures the child has finished writing its messages before they are read.
  waitpid(pid, &status, 0);
  std::ifstream in(errPath);
  std::stringstream s;
  s << in.rdbuf();
  messages = s.str();
  in.close();
  std::error_code ignored;
  std::filesystem::remove(errPath, ignored);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace board::testing
