#include "platform/LargeBlockArena.h"

#include <cstdint>

#include "platform/LargeBlock.h"

namespace platform {

namespace {

// Shared blocks of 32 MiB; an array of half that or more gets a block of its own,
// so that little of a shared block is left unused when the next array does not fit.
constexpr std::size_t kSharedBlock = std::size_t{32} << 20;
constexpr std::size_t kAlignment = alignof(std::max_align_t);

std::size_t Aligned(std::size_t bytes) { return (bytes + kAlignment - 1) / kAlignment * kAlignment; }

}  // namespace

LargeBlockArena::~LargeBlockArena() {
  for (auto it = Blocks.rbegin(); it != Blocks.rend(); ++it) {
    if (it->Large) {
      FreeLargeBlock(it->Start, it->Bytes);
    } else {
      ::operator delete(it->Start);
    }
  }
}

void* LargeBlockArena::NewBlock(std::size_t bytes) {
  Blocks.reserve(Blocks.size() + 1);
  void* start = AllocateLargeBlock(bytes);
  const bool large = start != nullptr;
  // Without huge pages on request the room still comes, from the ordinary heap.
  if (start == nullptr) start = ::operator new(bytes);
  Blocks.push_back(Block{start, bytes, large});
  return start;
}

void* LargeBlockArena::Allocate(std::size_t bytes) {
  if (bytes > static_cast<std::size_t>(-1) / 2) throw std::bad_alloc();
  const std::size_t size = Aligned(bytes == 0 ? 1 : bytes);
  if (size >= kSharedBlock / 2) return NewBlock(size);
  if (size > Left) {
    Next = static_cast<std::byte*>(NewBlock(kSharedBlock));
    Left = kSharedBlock;
  }
  void* room = Next;
  Next += size;
  Left -= size;
  return room;
}

}  // namespace platform
