#pragma once
// The process's peak resident memory, for the benchmarks' counters.
#include <sys/resource.h>

namespace bench {

inline double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace bench
