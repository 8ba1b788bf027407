/*
 * Gives the import tests their plug-ins, scratch files and generated drawings. One lazily made
 * temporary folder underlies both the scratch files and the drawings. A Python child process
 * writes the drawings there on first request, and the resulting path is kept for later calls.
 */
#include "plugins/import/tests/ImportTestSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ProgramFolder.h"

extern char** environ;

namespace importtest {

std::optional<platform::PluginLibrary> LoadPlugin(const char* name) {
  platform::SetProgramFolder(SUITE_PROGRAM_DIR);
  std::string error;
  auto library = platform::PluginLibrary::Load(std::string("System\\") + name, &error);
  return library;
}

namespace {

struct TScratch {
  TScratch() {
    // mkdtemp overwrites the X's in place, so this must be a writable array.
    char pattern[] = "/tmp/import-tests-XXXXXX";
    if (mkdtemp(pattern) != nullptr) Path = pattern;
  }
  ~TScratch() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!Path.empty()) std::filesystem::remove_all(Path, ignored);
  }
  std::string Path;
};

TScratch& Scratch() {
  static TScratch scratch;
  return scratch;
}

}  // namespace

std::string ScratchFolder() { return Scratch().Path; }

std::string WriteScratch(const std::string& name, const std::string& bytes) {
  const std::string path = ScratchFolder() + "/" + name;
  // Truncation lets a test reuse one name in a loop without leftover bytes from a longer earlier
  // file.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return path;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::string& EzdxfFolder() {
  // The static runs this once, so a failure is remembered as well and not retried.
  static const std::string folder = [] {
    const std::string out = ScratchFolder() + "/ezdxf";
    // Debian's python3, which carries python3-ezdxf, by an argument vector.
    std::string python = "/usr/bin/python3", script = IMPORT_TEST_DATA "/make_dxf.py", target = out;
    char* argv[] = {python.data(), script.data(), target.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, python.c_str(), nullptr, nullptr, argv, environ) != 0) return std::string();
    int status = 0;
    // Waiting ensures the drawings are complete before use; a signal or nonzero exit yields the
    // empty path.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::string();
    return out;
  }();
  return folder;
}

std::string Dxf(const std::vector<std::string>& codesAndValues) {
  std::string bytes;
  for (const std::string& line : codesAndValues) bytes += line + "\n";
  return bytes;
}

}  // namespace importtest
