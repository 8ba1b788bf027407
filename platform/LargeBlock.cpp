#include "platform/LargeBlock.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

namespace {

// The huge page size of x86-64 and of arm64 with 4 KiB pages.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundedSize(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

void* AllocateLargeBlock(std::size_t bytes) {
  if (bytes == 0 || bytes > SIZE_MAX / 2) return nullptr;
  const std::size_t size = RoundedSize(bytes);
  // Mapped one huge page larger and trimmed, so that the block starts on a huge page
  // boundary and every one of its huge pages can be backed whole.
  void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
  if (aligned > start) munmap(mapped, aligned - start);
  const std::size_t tail = kHugePage - (aligned - start);
  if (tail > 0) munmap(reinterpret_cast<void*>(aligned + size), tail);
  // Only a request: without huge pages the block is plain pages.
  madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void FreeLargeBlock(void* block, std::size_t bytes) {
  if (block == nullptr) return;
  munmap(block, RoundedSize(bytes));
}

}  // namespace platform
