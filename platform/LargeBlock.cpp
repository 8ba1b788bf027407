#include "platform/LargeBlock.h"

#include <sys/mman.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace platform {

namespace {

// The huge page size of x86-64 and of arm64 with 4 KiB pages.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundedSize(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

#if defined(__GLIBC__)
// The allocator's own pad above the heap's top (its documented default).
constexpr int kUsualTopPad = 128 * 1024;
// Requests this small never get a mapping of their own, whatever the allocator's
// threshold has become.
constexpr std::size_t kProbeBytes = 64 * 1024;
// Room beyond this is not worth a second heap growth on a small board.
constexpr std::size_t kLeastRoom = std::size_t{16} << 20;
constexpr std::size_t kMostRoom = std::size_t{1} << 30;
// The largest request the allocator's own tuning keeps on the heap (64-bit).
constexpr int kLargestHeapRequest = 32 * 1024 * 1024;
#endif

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

PagesInAdvance::PagesInAdvance(void* start, std::size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
  if (start == nullptr || bytes == 0) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(start) / page * page;
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(start) + bytes;
  try {
    Worker = std::thread([this, first, end] {
      // A huge page at a time, so that a stop is seen soon.
      for (std::uintptr_t at = first; at < end && !Stop.load(std::memory_order_relaxed);) {
        const std::uintptr_t next = std::min(end, (at / kHugePage + 1) * kHugePage);
        // Fails for a part no longer mapped (given back meanwhile) or where the
        // system has no such request: the rest is left to the filling thread.
        if (madvise(reinterpret_cast<void*>(at), next - at, MADV_POPULATE_WRITE) != 0) break;
        at = next;
      }
    });
  } catch (const std::system_error&) {
  }
#else
  (void)start;
  (void)bytes;
#endif
}

PagesInAdvance::~PagesInAdvance() {
  Stop.store(true, std::memory_order_relaxed);
  if (Worker.joinable()) Worker.join();
}

LargeHeapRoom::LargeHeapRoom(std::size_t bytes) {
#if defined(__GLIBC__)
  // Beyond a gigabyte the heap grows in steps of that.
  bytes = std::min(bytes, kMostRoom);
  if (bytes < kLeastRoom) return;
  // The heap grows by `bytes` beyond what a request needs, and a free keeps that
  // much on top rather than giving it back.
  if (mallopt(M_TOP_PAD, static_cast<int>(bytes)) != 1) return;
  Active = true;
  // Setting the pad ends the allocator's own tuning of when a request gets a
  // mapping of its own (it raises the bar to the size of the largest such mapping
  // freed): the bar and the heap's trimming are set where that tuning ends, so
  // requests of a few megabytes keep reusing the heap's pages.
  mallopt(M_MMAP_THRESHOLD, kLargestHeapRequest);
  mallopt(M_TRIM_THRESHOLD, 2 * kLargestHeapRequest);
  // Requests taken until the heap grows (they come from its free room first, then
  // from its top); the room it grows by is asked for huge pages. A heap whose free
  // room already holds `bytes` is left as it is.
  const struct mallinfo2 heap = mallinfo2();
  if (heap.keepcost >= bytes) return;
  const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::size_t most = heap.fordblks / kProbeBytes + 4;
  std::vector<void*> probes;
  std::uintptr_t after = before;
  for (std::size_t i = 0; i < most && after == before; ++i) {
    void* probe = std::malloc(kProbeBytes);
    if (probe == nullptr) break;
    probes.push_back(probe);
    after = reinterpret_cast<std::uintptr_t>(sbrk(0));
  }
  for (auto it = probes.rbegin(); it != probes.rend(); ++it) std::free(*it);
  if (after <= before) return;
  const std::uintptr_t first = (before + kHugePage - 1) / kHugePage * kHugePage;
  const std::uintptr_t last = after / kHugePage * kHugePage;
  if (last > first && madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE) == 0)
    Advised = last - first;
#else
  (void)bytes;
#endif
}

LargeHeapRoom::~LargeHeapRoom() {
#if defined(__GLIBC__)
  if (Active) mallopt(M_TOP_PAD, kUsualTopPad);
#endif
}

void ReturnFreeHeap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace platform
