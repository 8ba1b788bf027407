/*
 * Takes a named lock by opening a file in the runtime folder and asking flock for it exclusively,
 * without waiting. The object owns the descriptor and the lock goes when it is closed, so
 * Acquire's result must be kept for as long as the program counts as running. Moving hands the
 * descriptor over and leaves -1 behind, so that one object closes it.
 */
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/RuntimeFolder.h"

namespace platform {

InstanceLock InstanceLock::Acquire(std::string_view name) {
  InstanceLock lock;
  if (name.empty() || name.find('/') != std::string_view::npos || name.front() == '.') {
    lock.error_ = "the instance name \"" + std::string(name) + "\" is no file name";
    return lock;
  }
  const auto folder = RuntimeFolder(&lock.error_);
  if (!folder) return lock;
  const std::string path = *folder + "/" + std::string(name) + ".instance";
  lock.fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lock.fd_ < 0) {
    lock.error_ = "cannot open " + path + ": " + std::strerror(errno);
    return lock;
  }
  int result;
  do result = flock(lock.fd_, LOCK_EX | LOCK_NB);
  while (result != 0 && errno == EINTR);
  if (result == 0) {
    lock.state_ = InstanceState::kFirst;
    return lock;
  }
  // Saved before close, which may change errno.
  const int cause = errno;
  close(std::exchange(lock.fd_, -1));
  // EWOULDBLOCK means that another open of the file holds the lock; other causes leave the state
  // at kUnchecked.
  if (cause == EWOULDBLOCK) lock.state_ = InstanceState::kAlreadyRunning;
  else lock.error_ = "cannot lock " + path + ": " + std::strerror(cause);
  return lock;
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(other.state_), error_(std::move(other.error_)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    state_ = other.state_;
    error_ = std::move(other.error_);
  }
  return *this;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace platform
