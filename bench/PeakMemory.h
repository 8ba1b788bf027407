#pragma once
// The process's resident memory, for the benchmarks' counters.
#include <malloc.h>
#include <sys/resource.h>

#include <fstream>
#include <string>

namespace bench {

// The peak over the process's whole life.
inline double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A "Vm...:  N kB" line of /proc/self/status in MiB; 0 when it cannot be read.
inline double StatusMegabytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
  return 0.0;
}

// The memory resident now.
inline double ResidentMB() { return StatusMegabytes("VmRSS"); }

// Gives the heap's free room back and starts the peak over from what is resident
// then (Linux keeps it as VmHWM and resets it when 5 is written to clear_refs),
// so that each run reports its own peak rather than the process's.
inline void ResetPeakResident() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}
// The peak resident size since the last ResetPeakResident.
inline double PeakResidentSinceResetMB() { return StatusMegabytes("VmHWM"); }

}  // namespace bench
