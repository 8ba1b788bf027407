/*
 * Maps named POSIX shared memory into the process and moves zero-terminated text through it. Open
 * turns the plain name into a per-user, per-session object name, checks owner, mode and length,
 * and hands the mapping to a SharedBlock, which unmaps it when destroyed. Remove builds the same
 * object name, so it reaches the same block. Nothing here locks the memory, so programs that share
 * a block must agree on their turns by other means.
 */
#include "platform/SharedBlock.h"

#include "platform/RoundTripRequest.h"
#include "platform/RuntimeFolder.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {
namespace {

// Builds the system-wide object name, or nullopt for a name that cannot be one. With a uid of ten
// digits and a 200-byte name the result is 7 + 10 + 1 + 17 + 200 = 235 bytes, within the 255 that
// Linux allows. Programs meet only if std::hash gives them the same value for the folder.
std::optional<std::string> ObjectName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name.find('/') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return std::nullopt;
  // The blocks belong to the user's session as the locks and sockets in the
  // runtime folder do: a session of another runtime folder (a test's own) meets
  // none of them.
  std::string session;
  // Asking for the folder also creates it when missing. If it cannot be had, the session part is
  // simply left out.
  if (const std::optional<std::string> folder = RuntimeFolder()) {
    char text[17];
    std::snprintf(text, sizeof text, "%016zx", std::hash<std::string>{}(*folder));
    session = std::string(text) + "-";
  }
  return "/suite-" + std::to_string(getuid()) + "-" + session + std::string(name);
}

}  // namespace

std::optional<SharedBlock> SharedBlock::Open(std::string_view name, std::size_t size, std::string* error) {
  const auto object = ObjectName(name);
  if (!object || size == 0) {
    SayError(error, "\"" + std::string(name) + "\" is no shared block name of a size");
    return std::nullopt;
  }
  const int fd = shm_open(object->c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    SayError(error, "cannot open the shared block " + std::string(name) + ": " + std::strerror(errno));
    return std::nullopt;
  }
  // A block is only ever grown, never shrunk, since a peer may have mapped it at a larger size.
  // Opening a 4096-byte block with size 256 leaves its length alone and maps the first 256 bytes;
  // growing one adds zeros.
  struct stat st {};
  std::string problem;
  if (fstat(fd, &st) != 0) problem = std::strerror(errno);
  else if (st.st_uid != getuid()) problem = "it belongs to another user";
  else if ((st.st_mode & 0777) != 0600 && fchmod(fd, 0600) != 0) problem = std::strerror(errno);
  else if (static_cast<std::size_t>(st.st_size) < size && ftruncate(fd, static_cast<off_t>(size)) != 0)
    problem = std::strerror(errno);
  void* data = MAP_FAILED;
  if (problem.empty()) {
    data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) problem = std::strerror(errno);
  }
  // The mapping stays valid without the descriptor, so it is closed on success and failure alike.
  close(fd);
  if (!problem.empty()) {
    SayError(error, "cannot use the shared block " + std::string(name) + ": " + problem);
    return std::nullopt;
  }
  return SharedBlock(static_cast<std::uint8_t*>(data), size);
}

bool SharedBlock::Remove(std::string_view name) {
  const auto object = ObjectName(name);
  return object && shm_unlink(object->c_str()) == 0;
}

// The source is left with a null pointer, which its destructor skips, so each mapping is unmapped
// once.
SharedBlock::SharedBlock(SharedBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

SharedBlock& SharedBlock::operator=(SharedBlock&& other) noexcept {
  if (this != &other) {
    if (data_) munmap(data_, size_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

SharedBlock::~SharedBlock() {
  if (data_) munmap(data_, size_);
}

void SharedBlock::WriteText(std::string_view text) {
  const std::size_t count = std::min(text.size(), size_ - 1);
  std::memcpy(data_, text.data(), count);
  data_[count] = 0;
}

std::string SharedBlock::ReadText() const {
  const std::uint8_t* end = std::find(data_, data_ + size_, std::uint8_t{0});
  return std::string(reinterpret_cast<const char*>(data_), static_cast<std::size_t>(end - data_));
}

namespace {

std::string RequestText(const SharedBlock& block) {
  std::string text = block.ReadText();
  // A block of 8 bytes without a zero reads as 8 bytes and is cut to 7, the most WriteText could
  // have put there.
  if (block.Size() > 0 && text.size() > block.Size() - 1) text.resize(block.Size() - 1);
  return text;
}

}  // namespace

bool ReadRoundTripRequest(const SharedBlock& pathBlock, const SharedBlock& nameBlock, std::string& path,
                          std::string& name) {
  path = RequestText(pathBlock);
  name = RequestText(nameBlock);
  if (!path.empty() && !name.empty()) return true;
  path.clear();
  name.clear();
  return false;
}

}  // namespace platform
