#pragma once
// A named block of memory shared between the programs of one user ("SPFINDCOMP",
// "FotrelMapName", "BrevanMapUpdateLib", ...).
//
// POSIX shared memory named "/suite-<uid>-<session>-<name>" (the session: a hash
// of the user's runtime folder, so programs meet where their locks and sockets
// meet), mode 0600, of the block's fixed
// size; opening a block that exists maps it with its contents, otherwise it starts
// as zeros. A block that belongs to another user is refused. The block outlives
// the processes that open it, as the programs expect to find what a peer wrote.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class SharedBlock {
 public:
  // Opens or creates the block `name` of `size` bytes (at least 1). nullopt, with
  // `error` when given, when the name is no plain name or the block cannot be had.
  static std::optional<SharedBlock> Open(std::string_view name, std::size_t size, std::string* error = nullptr);
  // Removes the block's name (a mapped block stays valid until it is closed).
  static bool Remove(std::string_view name);

  SharedBlock(SharedBlock&& other) noexcept;
  SharedBlock& operator=(SharedBlock&& other) noexcept;
  SharedBlock(const SharedBlock&) = delete;
  SharedBlock& operator=(const SharedBlock&) = delete;
  ~SharedBlock();

  std::span<std::uint8_t> Bytes() { return {data_, size_}; }
  std::span<const std::uint8_t> Bytes() const { return {data_, size_}; }
  std::size_t Size() const { return size_; }

  // Writes `text` with its terminating zero, cut to size - 1 bytes so the zero fits.
  void WriteText(std::string_view text);
  // The bytes up to the first zero, or the whole block when it holds none.
  std::string ReadText() const;

 private:
  SharedBlock(std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace platform
