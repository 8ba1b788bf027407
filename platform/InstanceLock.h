#pragma once
// The single-instance lock of a program ("BREVAN", "Toldan", "FOTREL", "Symvar").
//
// A lock file in the runtime folder, held with flock for the life of the process.
// The kernel drops the lock when the process ends in any way, so a crashed first
// instance never blocks the next start. The file is opened close-on-exec, so a
// program started from this one does not inherit the lock.

#include <string>
#include <string_view>

namespace platform {

enum class InstanceState {
  kFirst,           // this process holds the lock
  kAlreadyRunning,  // another process holds it: the program ends silently
  kUnchecked,       // no lock could be taken (no runtime folder, bad name): see Error()
};

class InstanceLock {
 public:
  // Takes the lock `name` without waiting.
  static InstanceLock Acquire(std::string_view name);

  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();

  InstanceState State() const { return state_; }
  const std::string& Error() const { return error_; }

 private:
  InstanceLock() = default;
  int fd_ = -1;
  InstanceState state_ = InstanceState::kUnchecked;
  std::string error_;
};

}  // namespace platform
