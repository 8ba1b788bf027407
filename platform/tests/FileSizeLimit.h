#pragma once
// For tests of failed writes: while a FileSizeLimit lives, a write that would
// take any file of the process past `bytes` bytes fails with EFBIG ("File too
// large"), as on a full disk, whoever runs the test (a full folder or a
// read-only one cannot be made for root). The signal such a write raises is
// ignored meanwhile.

#include <sys/resource.h>

#include <csignal>

namespace platform::testing {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &Old);
    Handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = Old;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &Old);
    std::signal(SIGXFSZ, Handler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit Old{};
  void (*Handler)(int) = SIG_DFL;
};

}  // namespace platform::testing
