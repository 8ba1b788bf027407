#pragma once
// A runtime folder of a test's own: XDG_RUNTIME_DIR, where the link sockets and
// the instance locks live, points at a fresh private folder for the life of the
// object, so that tests and their peers meet there and nowhere else; the folder
// goes, with all it holds, and the old value comes back afterwards.
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

namespace testing_links {

class ScopedRuntimeFolder {
 public:
  ScopedRuntimeFolder() {
    char pattern[] = "/tmp/links-test-XXXXXX";
    if (mkdtemp(pattern)) path_ = pattern;
    const char* old = getenv("XDG_RUNTIME_DIR");
    if (old) old_ = old;
    setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
  }
  ~ScopedRuntimeFolder() {
    if (old_) setenv("XDG_RUNTIME_DIR", old_->c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  ScopedRuntimeFolder(const ScopedRuntimeFolder&) = delete;
  ScopedRuntimeFolder& operator=(const ScopedRuntimeFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::optional<std::string> old_;
};

}  // namespace testing_links
